#include <gtest/gtest.h>

#include "platform/rt/texto.h"

using namespace korvane;

TEST(Texto, PalabrasDeAnchoFijo) {
  EXPECT_TRUE(mismaPalabra("TODO    ", "TODO"));
  EXPECT_TRUE(mismaPalabra("TODO", "TODO  "));
  EXPECT_FALSE(mismaPalabra(" TODO", "TODO"));
  EXPECT_FALSE(mismaPalabra("TODOS", "TODO"));
  EXPECT_TRUE(mismaPalabra(">COORDENADAS", ">COO", 4));
  EXPECT_FALSE(mismaPalabra(">CO", ">COO", 4));
  EXPECT_EQ(rellena("AB", 4), "AB  ");
  EXPECT_EQ(rellena("ABCDEF", 4), "ABCD");
  EXPECT_EQ(recortaAmbos("  x y  "), "x y");
}

// The program's literals are CP1252 bytes; files and streams carry UTF-8.
TEST(Texto, Cp1252YUtf8) {
  struct Caso {
    std::string cp;
    std::string utf8;
  };
  const Caso casos[] = {
      {"P\xE1gina", "P\xC3\xA1gina"},
      {"Cimentaci\xF3n", "Cimentaci\xC3\xB3n"},
      {"\xBA", "\xC2\xBA"},
      {"\x80", "\xE2\x82\xAC"},  // euro sign
      {"abc", "abc"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(cp1252AUtf8(c.cp), c.utf8) << c.cp;
    EXPECT_EQ(utf8ACp1252(c.utf8), c.cp) << c.cp;
  }
  // A literal of this source comes out as one byte per character.
  EXPECT_EQ(std::string("Página"), "P\xE1gina");
  // Invalid UTF-8 is taken as CP1252 bytes as it stands.
  EXPECT_EQ(utf8ACp1252("Cimentaci\xF3n"), "Cimentaci\xF3n");
  EXPECT_EQ(utf8ACp1252("\xC3"), "\xC3");
  // A valid UTF-8 character that CP1252 cannot hold leaves the line as bytes.
  EXPECT_EQ(utf8ACp1252("\xE2\x88\x9E"), "\xE2\x88\x9E");
}

TEST(Texto, Mayusculas) {
  EXPECT_EQ(mayusculas("kp/cm2"), "KP/CM2");
  EXPECT_EQ(mayusculas("cimentaci\xF3n"), "CIMENTACI\xD3N");
}

// A file name stays the file system's bytes; what the user is shown is CP1252 text, with "?"
// for each character the code page lacks, each byte that is no UTF-8 and each control byte.
TEST(Texto, NombresDeArchivoMostrados) {
  struct Caso {
    std::string nombre;
    std::string visible;
  };
  const Caso casos[] = {
      {"/tmp/celosia.kvz", "/tmp/celosia.kvz"},
      {"/tmp/Cimentaci\xC3\xB3n.kvz", "/tmp/Cimentaci\xF3n.kvz"},
      {"/tmp/\xE2\x82\xAC.kvz", "/tmp/\x80.kvz"},                          // euro sign
      {"/tmp/\xD0\x9F\xD1\x80\xD0\xBE/c.kvz", "/tmp/???" "/c.kvz"},       // Cyrillic
      {"/tmp/\xE6\xA8\xA1\xE5\x9E\x8B.kvz", "/tmp/??.kvz"},               // CJK
      {"/tmp/\xF0\x9F\x98\x80.kvz", "/tmp/?.kvz"},                        // outside the BMP
      {"/tmp/Cimentaci\xF3n.kvz", "/tmp/Cimentaci?n.kvz"},                // Latin-1 bytes
      {"/tmp/\xC3", "/tmp/?"},                                            // cut character
      {"/tmp/\xC0\xAF", "/tmp/??"},                                       // overlong
      {"/tmp/\xED\xA0\x80", "/tmp/???"},                                  // surrogate
      {"/tmp/a\nb\x7F\xC2\x81", "/tmp/a?b??"},                            // controls
  };
  for (const auto& c : casos) EXPECT_EQ(textoDeNombre(c.nombre), c.visible) << c.nombre;
}

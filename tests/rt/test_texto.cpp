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

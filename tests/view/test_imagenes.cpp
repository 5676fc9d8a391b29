// Window images: every format decodes to the window's size and colours; PostScript keeps the
// drawing's text; bad names fail with a message naming the file.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "rt/carpeta.h"
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

// A file that cannot be opened gives an empty string, which the size checks of the readers below
// turn into an undecoded result. Binary mode keeps every byte at its offset.
std::string bytesArchivo(const std::string& nombre) {
  std::ifstream f(nombre, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Each byte passes through unsigned char because plain char may be signed: C8 00 must give 200,
// not a value with its high bits filled. The caller makes sure that i + 1 lies within b.
unsigned le16(const std::string& b, size_t i) {
  return static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8;
}
unsigned le32(const std::string& b, size_t i) { return le16(b, i) | le16(b, i + 2) << 16; }

// Takes 24-bit pictures only; on a short file, another signature or another depth it returns
// before reading a size or pixel.
Decodificada leeBMP(const std::string& nombre) {
  const std::string b = bytesArchivo(nombre);
  Decodificada d;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || le16(b, 28) != 24) return d;
  d.ancho = static_cast<int>(le32(b, 18));
  d.alto = static_cast<int>(le32(b, 22));
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as (15 + 3) & ~3 =
  // 16.
  const size_t fila = (static_cast<size_t>(d.ancho) * 3 + 3) & ~size_t{3};
  const size_t datos = le32(b, 10);
  d.rgb.resize(static_cast<size_t>(d.ancho) * d.alto * 3);
  for (int y = 0; y < d.alto; ++y)
    for (int x = 0; x < d.ancho; ++x) {
      // Rows are stored from the bottom up, so with 100 rows y = 0 reads stored row 99 and d.rgb
      // starts at the top.
      const size_t o = datos + static_cast<size_t>(d.alto - 1 - y) * fila + x * 3;
      const size_t i = (static_cast<size_t>(y) * d.ancho + x) * 3;
      // Pixels are stored blue, green, red; the offsets 2, 1, 0 turn them into RGB.
      d.rgb[i] = b[o + 2];
      d.rgb[i + 1] = b[o + 1];
      d.rgb[i + 2] = b[o];
    }
  return d;
}

Decodificada leePCX(const std::string& nombre) {
  const std::string b = bytesArchivo(nombre);
  Decodificada d;
  if (b.size() < 128 || b[0] != 10 || b[3] != 8 || b[65] != 3) return d;
  // The header holds the first and last column, both included: 0 and 199 make 200 pixels.
  d.ancho = static_cast<int>(le16(b, 8) - le16(b, 4) + 1);
  d.alto = static_cast<int>(le16(b, 10) - le16(b, 6) + 1);
  // Bytes of one plane's line, which can exceed the width through padding; the planes are
  // therefore stepped by this and not by ancho.
  const unsigned porLinea = le16(b, 66);
  std::vector<unsigned char> planos;
  for (size_t i = 128; i < b.size();) {
    unsigned char c = b[i++];
    int n = 1;
    // Two high bits set mark a run, its length in the low six: C5 10 stands for five bytes of 10.
    // A single value of C0 or more has to be written as a run too, FF as C1 FF.
    if ((c & 0xC0) == 0xC0) {
      n = c & 0x3F;
      c = b[i++];
    }
    planos.insert(planos.end(), n, c);
  }
  d.rgb.resize(static_cast<size_t>(d.ancho) * d.alto * 3);
  // Each row holds its whole red line, then green, then blue; the loops interleave them into RGB
  // triples.
  for (int y = 0; y < d.alto; ++y)
    for (int p = 0; p < 3; ++p)
      for (int x = 0; x < d.ancho; ++x)
        d.rgb[(static_cast<size_t>(y) * d.ancho + x) * 3 + p] =
            planos[(static_cast<size_t>(y) * 3 + p) * porLinea + x];
  return d;
}

class Imagenes : public Dibujo {
 protected:
  void SetUp() override {
    Dibujo::SetUp();
    // The window draws its background, a red square on its left half and a text.
    gl::fijaDibujo(ventana, [this](bool terminar) {
      // Viewport and window take the same ranges, so the coordinates below are pixels from the
      // bottom left.
      kvM_Viewport(0, static_cast<float>(ancho), 0, static_cast<float>(alto));
      kvM_Ventana2D(0, static_cast<float>(ancho), 0, static_cast<float>(alto));
      gl::MatrixMode(gl::MODELVIEW);
      gl::LoadIdentity();
      limpia(FondoM);
      EstadoInterfaz.modeloSolido = 1;
      const int rojo[4] = {ROJO_B, ROJO_B, ROJO_B, ROJO_B};
      // Grouped by coordinate: four x, four y, four z, giving corners (10, 10), (90, 10), (90,
      // 90), (10, 90).
      const float c[12] = {10, 90, 90, 10, 10, 10, 90, 90, 0, 0, 0, 0};
      kvM_Poligono(rojo, c, 4, 4, 0, "peri");
      kvM_creaFuente(3, NEGRO, 1, 5, 0.0f, 0.15f, 0.5f);
      kvM_Texto2D(110, 40, "Página", 6);
      if (terminar) gl::terminaCuadro();
    });
  }
  // GoogleTest builds a new fixture for each test, so files of the same name in two tests do not
  // meet.
  CarpetaTemporal carpeta_;
};

TEST_F(Imagenes, EveryRasterFormatDecodesToTheWindowsSizeAndColours) {
  struct Caso {
    const char* nombre;
    Decodificada (*lee)(const std::string&);
    // Largest accepted difference in colour: 0 for the lossless formats, 12 for JPEG, whose
    // compression alters values.
    int tolerancia;
  };
  for (const Caso c : {Caso{"v.png", leePNG, 0}, Caso{"v.bmp", leeBMP, 0}, Caso{"v.pcx", leePCX, 0},
                       Caso{"v.JPG", leeJPEG, 12}, Caso{"v.jpeg", leeJPEG, 12}}) {
    const std::string f = carpeta_.archivo(c.nombre);
    ASSERT_EQ(kit::guardaImagen(ventana, f), 0) << c.nombre << ": " << imagenes::ultimoError();
    const Decodificada d = c.lee(f);
    ASSERT_EQ(d.ancho, ancho) << c.nombre;
    ASSERT_EQ(d.alto, alto) << c.nombre;
    // Rows from the top: the square spans rows 10..89 from the bottom.
    EXPECT_TRUE(cerca(d.en(2, 2), rgb(FondoM), c.tolerancia)) << c.nombre;
    // Row 50 from the top is row 49 from the bottom, well inside the square and away from edges
    // that JPEG blurs.
    EXPECT_TRUE(cerca(d.en(50, 50), rgb(ROJO_B), c.tolerancia)) << c.nombre;
    EXPECT_TRUE(cerca(d.en(195, 95), rgb(FondoM), c.tolerancia)) << c.nombre;
  }
}

TEST_F(Imagenes, PostScriptHoldsTheDrawingAndItsText) {
  for (const char* nombre : {"v.eps", "v.ps"}) {
    const std::string f = carpeta_.archivo(nombre);
    ASSERT_EQ(kit::guardaImagen(ventana, f), 0) << imagenes::ultimoError();
    const std::string b = bytesArchivo(f);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(b.rfind("%!PS-Adobe", 0), 0u) << nombre;
    // The text in a copy of the font that knows the program's letters, "á" as its code 0xE1.
    EXPECT_NE(b.find("(P\\341gina) "), std::string::npos) << nombre;
    EXPECT_NE(b.find("/Helvetica-CP1252 S"), std::string::npos) << nombre;
    EXPECT_NE(b.find("/Helvetica-CP1252 /Helvetica KvRecodifica"), std::string::npos) << nombre;
    // Without the cast, a signed char would never reach 128 and the count would be 0 for any file.
    EXPECT_EQ(std::count_if(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; }), 0)
        << nombre << ": 7-bit clean";
  }
  EXPECT_NE(bytesArchivo(carpeta_.archivo("v.eps")).find("%%BoundingBox: 0 0 200 100"), std::string::npos);
}

TEST_F(Imagenes, BadNamesFailWithAMessageNamingTheFile) {
  // The name does have an extension, but one that guardaImagen is expected to refuse.
  const std::string sinExtension = carpeta_.archivo("v.gif");
  EXPECT_EQ(kit::guardaImagen(ventana, sinExtension), 1);
  EXPECT_NE(imagenes::ultimoError().find(sinExtension), std::string::npos);
  const std::string sinCarpeta = carpeta_.archivo("no/existe/v.png");
  EXPECT_EQ(kit::guardaImagen(ventana, sinCarpeta), 1);
  EXPECT_NE(imagenes::ultimoError().find(sinCarpeta), std::string::npos);
  // The PostScript path must report a missing folder too; only its status is checked here.
  EXPECT_EQ(kit::guardaImagen(ventana, carpeta_.archivo("no/v.eps")), 1);
}

}  // namespace
}  // namespace korvane::prueba

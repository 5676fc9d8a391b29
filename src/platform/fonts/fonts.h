// Glyph display lists of the drawing windows: characters 32 to 255 of the program's CP1252,
// rendered by FreeType from faces that fontconfig finds, as bitmaps (glBitmap, turned by the
// angle) or as outlines tessellated with GLU and extruded.
//
// Faces by index: 1 "Roman" and 4 "Times New Roman" are DejaVu Serif, 2 "Courier" DejaVu Sans
// Mono, 3 "Arial" DejaVu Sans; a face that is not installed is replaced by DejaVu Sans (said
// once). Faces are loaded once per run and rendered glyphs kept, so that building a font
// again costs only its lists.
#pragma once
#include <string>
#include <string_view>

namespace korvane::fuentes {

struct Fuente {
  int cara = 3;          // face index 1..4
  bool negrita = false;  // weight 700
  int alto = 12;         // character cell height, pixels
  int ancho = 0;         // average character width, pixels (0: the face's own)
  int decimas = 0;       // escapement, tenths of degrees
  bool contorno = false; // outline glyphs instead of bitmaps
};

// Outline glyphs are in units of the character cell height (the cell is 1 high), extruded by
// this depth towards negative z; the baseline is at y = 0 and each glyph moves the origin by
// its advance.
constexpr float ProfundidadContorno = 0.1f;

// The face name of an index (the program's own name, "Arial" ...); "" outside 1..4.
std::string nombreCara(int cara);

// Builds the 224 glyphs of characters 32..255 into the lists base .. base + 223 of the current
// context. 0 done; 1 failed (the lists keep what they had; the reason in ultimoError()). While a
// display list is being compiled nothing is built (they are built when first drawn after).
int construyeGlifos(const Fuente& f, unsigned int base);
// Draws the codes (32..255) in the font: through the glyph lists (built first when the font
// differs); while a display list is being compiled, through glyph lists of the font's own (the
// shared ones are rebuilt by every other font), which are reserved then and built by
// construyePendientes when the compilation ends. 0 done, 1 failed.
int dibujaGlifos(const Fuente& f, unsigned int base, std::string_view codigos);
// Builds the fonts' own glyph lists reserved during a compilation; nothing while one is going
// on. The drawing kit calls it after each list is closed.
void construyePendientes();
const std::string& ultimoError();
// A note the caller should pass on once (a face replaced by DejaVu Sans); empty when none.
std::string tomaAviso();

// The smallest ink height, in pixels, of the digits and capitals of every text of the drawing
// windows at the default settings: below it a number cannot be read.
constexpr int AltoLegible = 11;
// The smallest character cell height at which the digits of the face, as bitmap glyphs, are at
// least `pixeles` rows high (the capitals are as high).
int celdaLegible(int cara, bool negrita, int pixeles = AltoLegible);
// The rows that the tallest digit of a font's bitmap glyphs takes (0 when it cannot be rendered).
int altoDigitos(const Fuente& f);

// Width in pixels of a CP1252 text in the bitmap glyphs of the font (sum of the advances).
float anchoTexto(const Fuente& f, std::string_view texto);

}  // namespace korvane::fuentes

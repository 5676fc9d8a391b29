// The colour table of the drawing windows, the palettes and the colours of the range levels.
#include <algorithm>
#include <cmath>

#include "files/files.h"
#include "platform/rt/texto.h"
#include "view/view.h"

namespace korvane {

// Fills the colour table that the drawing code addresses by entry number, and builds the ramps for
// the range levels. ColoresIniciales writes the fixed entries from 1 to 37 and the greys.
// PaletaColores writes a ramp into TablaPaleta, and PaletaModelo asks it for one, copies the
// components into TablaColores from PrimeraEntradaRango on and points the slots of RangoColores at
// them. Everything here counts from 1, so position 0 of the colour arrays is left alone.
TablaColoresKorvane TablaColores;
TablaPaletaKorvane TablaPaleta;

int NEGRO = 1, BLANCO = 2, GRIS_B = 3, GRIS_M = 4, GRIS_O = 5, ROJO_B = 6, ROJO_M = 7, ROJO_O = 8,
    OCRE_B = 9, OCRE_M = 10, OCRE_O = 11, VERDE_B = 12, VERDE_M = 13, VERDE_O = 14, CIANO_B = 15,
    CIANO_M = 16, CIANO_O = 17, AZUL_B = 18, AZUL_M = 19, AZUL_O = 20, MAGEN_B = 21, MAGEN_M = 22,
    MAGEN_O = 23, MARRON_B = 24, MARRON_M = 25, MARRON_O = 26, NARANJA = 27, AZUL_C = 28,
    VERDE_OO = 29, CIANO_OO = 30, FondoVM = 31, FondoM = 32, FondoF = 33, FondoT = 34,
    TextoM = 35, Nudos = 36, Elemento = 37;

namespace {

struct Nombrado {
  const char* nombre;
  float r, g, b;
};

constexpr Nombrado Nombrados[30] = {
    {"NEGRO", 0, 0, 0},           {"BLANCO", 1, 1, 1},          {"GRIS-B", 0.75f, 0.75f, 0.75f},
    {"GRIS-M", 0.45f, 0.45f, 0.45f}, {"GRIS-O", 0.3f, 0.3f, 0.3f}, {"ROJO-B", 1, 0, 0},
    {"ROJO-M", 0.8f, 0, 0},       {"ROJO-O", 0.5f, 0, 0},       {"OCRE-B", 1, 1, 0},
    {"OCRE-M", 0.8f, 0.8f, 0},    {"OCRE-O", 0.5f, 0.5f, 0},    {"VERDE-B", 0, 1, 0},
    {"VERDE-M", 0, 0.75f, 0},     {"VERDE-O", 0, 0.5f, 0},      {"CIANO-B", 0, 1, 1},
    {"CIANO-M", 0, 0.8f, 0.8f},   {"CIANO-O", 0, 0.5f, 0.5f},   {"AZUL-B", 0, 0, 1},
    {"AZUL-M", 0, 0, 0.8f},       {"AZUL-O", 0, 0, 0.5f},       {"MAGEN-B", 1, 0, 1},
    {"MAGEN-M", 0.8f, 0, 0.8f},   {"MAGEN-O", 0.5f, 0, 0.5f},   {"MARRON-B", 1, 0.8f, 0.5f},
    {"MARRON-M", 0.8f, 0.64f, 0.4f}, {"MARRON-O", 0.5f, 0.4f, 0.25f}, {"NARANJA", 1, 0.5f, 0},
    {"AZUL-C", 0.85686f, 0.90980f, 1}, {"VERDE-OO", 0, 0.45f, 0}, {"CIANO-OO", 0, 0.45f, 0.5f}};

// The cast truncates instead of rounding: 0.75 becomes 191.25 and is packed as 191.
int empaqueta(float r, float g, float b) {
  return EmpaquetaColor(static_cast<int>(r * 255.0f), static_cast<int>(g * 255.0f),
                        static_cast<int>(b * 255.0f));
}

// Copies the components as they stand at the call, so the source entry must already be filled, and
// a later change to it does not reach the copy.
void copia(int destino, int origen, const char* nombre) {
  auto& t = TablaColores;
  t.R[destino] = t.R[origen];
  t.G[destino] = t.G[origen];
  t.B[destino] = t.B[origen];
  t.nombres[destino] = nombre;
  t.kit[destino] = empaqueta(t.R[destino], t.G[destino], t.B[destino]);
}

}  // namespace

void ColoresIniciales() {
  auto& t = TablaColores;
  // Position i of Nombrados becomes entry i + 1, so its order must match the index variables:
  // AZUL-C is at position 27 and AZUL_C is 28.
  for (int i = 0; i < 30; ++i) {
    t.R[i + 1] = Nombrados[i].r;
    t.G[i + 1] = Nombrados[i].g;
    t.B[i + 1] = Nombrados[i].b;
    t.nombres[i + 1] = Nombrados[i].nombre;
  }
  int* indices[] = {&NEGRO,   &BLANCO,   &GRIS_B,   &GRIS_M,  &GRIS_O,   &ROJO_B,  &ROJO_M,
                    &ROJO_O,  &OCRE_B,   &OCRE_M,   &OCRE_O,  &VERDE_B,  &VERDE_M, &VERDE_O,
                    &CIANO_B, &CIANO_M,  &CIANO_O,  &AZUL_B,  &AZUL_M,   &AZUL_O,  &MAGEN_B,
                    &MAGEN_M, &MAGEN_O,  &MARRON_B, &MARRON_M, &MARRON_O, &NARANJA, &AZUL_C,
                    &VERDE_OO, &CIANO_OO, &FondoVM, &FondoM,  &FondoF,   &FondoT,  &TextoM,
                    &Nudos,   &Elemento};
  // The indices are plain variables, so each one is set back to its place in this list. This comes
  // before the calls to copia below, which use them as table positions.
  for (int i = 0; i < 37; ++i) *indices[i] = i + 1;
  // The frame's background is the kit's own (218, 232, 255), its reals the pale blue.
  t.R[31] = 0.85686f;
  t.G[31] = 0.90980f;
  t.B[31] = 1.0f;
  t.nombres[31] = "FondoVM";
  // Packed from whole numbers because the reals would lose a unit by truncation: 0.90980 * 255 is
  // 231.999, which empaqueta would turn into 231.
  t.kit[31] = EmpaquetaColor(218, 232, 255);
  copia(32, AZUL_C, "FondoM");
  copia(33, AZUL_C, "FondoF");
  copia(34, BLANCO, "FondoT");
  copia(35, NEGRO, "TextoM");
  copia(36, VERDE_O, "Nudos");
  copia(37, VERDE_M, "Elemento");
  // The first 16 positions hold the plain multiples 0, 16, ... 240. The 256 packed greys start at
  // position 16, and nGrises counts only those.
  for (int i = 0; i < 16; ++i) t.grises[i] = 16 * i;
  for (int i = 0; i < 256; ++i) t.grises[16 + i] = EmpaquetaColor(i, i, i);
  t.nGrises = 256;
}

namespace {
std::vector<int>& paletaKit() {
  static std::vector<int> p;
  return p;
}
}  // namespace

const std::vector<int>& PaletaKit() { return paletaKit(); }

// Returns 0 when the word is known, and 1 after a warning when it is not. A count outside 0 to 256
// is clamped, and with 0 the loops write nothing.
int PaletaColores(int n, std::string_view palabra) {
  n = std::clamp(n, 0, 256);
  auto& p = TablaPaleta;
  if (mismaPalabra(palabra, "Colores")) {
    const float paso = 1.0f / static_cast<float>(n);
    for (int i = 1; i <= n; ++i) {
      // t runs through four stretches: red to yellow, to green, to cyan, to blue. With n = 4, i =
      // 1 gives t = 0.9 and the colour (1, 0.9, 0), while i = 4 gives t = 3.9 and (0, 0.1, 1). The
      // 0.1 taken off keeps t below 4.
      const float t = static_cast<float>(i) * paso * 4.0f - 0.1f;
      const int s = static_cast<int>(t);
      // The first colours of a long ramp have t just below 0: the fraction is kept to 0..1,
      // so that no component leaves the range of a colour.
      const float f = std::clamp(t - static_cast<float>(s), 0.0f, 1.0f);
      float r = 0, g = 0, b = 0;
      switch (s) {
        case 0: r = 1; g = f; b = 0; break;
        case 1: r = 1 - f; g = 1; b = 0; break;
        case 2: r = 0; g = 1; b = f; break;
        default: r = 0; g = 1 - f; b = 1; break;
      }
      // The ramp is stored backwards: the red end goes to entry n and the blue end to entry 1.
      const int k = n - i + 1;
      p.R[k] = r;
      p.G[k] = g;
      p.B[k] = b;
      p.kit[k] = empaqueta(r, g, b);
    }
    return 0;
  }
  if (mismaPalabra(palabra, "Grises")) {
    const float paso = 1.0f / static_cast<float>(n);
    float g = 0.0f;
    for (int i = 1; i <= n; ++i) {
      // Black goes to entry n and the lightest grey to entry 1. White is not reached: with n = 4
      // the lightest is 0.75.
      const int k = n - i + 1;
      p.R[k] = p.G[k] = p.B[k] = g;
      g += paso;
    }
    return 0;
  }
  if (mismaPalabra(palabra, "ColoresW")) {
    // Builds no ramp: it copies the packed colours already held in entries 1 to n, so entry 1
    // becomes element 0 of the vector that PaletaKit returns.
    paletaKit().assign(p.kit.begin() + 1, p.kit.begin() + 1 + n);
    return 0;
  }
  AVISOT("ATENCION_NoA", "Tipo de paleta: " + std::string(palabra) + ", no válida");
  return 1;
}

void PaletaModelo() {
  const int n = NivelesEnUso();
  auto& slots = RangoColores.ColoresRango;
  slots[1] = BLANCO;
  // With fewer than two levels the count is negative, and PaletaColores clamps it to 0.
  PaletaColores(n - 2, OpcionesDibujo.GamaGrises ? "Grises" : "Colores");
  for (int k = 1; k <= n - 2; ++k) {
    const int e = PrimeraEntradaRango + k - 1;
    TablaColores.R[e] = TablaPaleta.R[k];
    TablaColores.G[e] = TablaPaleta.G[k];
    TablaColores.B[e] = TablaPaleta.B[k];
  }
  // Ramp entry k was copied to PrimeraEntradaRango + k - 1, so this sum finds it only while that
  // constant is 40. With n = 12, slots 2 to 10 take entries 41 to 49, slot 11 the light grey and
  // slot 12 black.
  for (int k = 2; k <= n - 2; ++k) slots[k] = k + 39;
  // Written last, so the end colours win when levels are few: with n = 2, slot 1 changes from
  // white to light grey.
  if (n >= 2) slots[n - 1] = GRIS_B;
  if (n >= 1) slots[n] = NEGRO;
}

}  // namespace korvane

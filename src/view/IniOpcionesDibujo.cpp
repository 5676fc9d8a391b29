// The drawing options of the model window.
#include <algorithm>

#include "view/view.h"

namespace korvane {

// Holds the drawing options shared by the view code. IniOpcionesDibujo resets them, TamSimbolos
// rescales the symbol and text sizes together, and NivelesEnUso reads the colour level count
// within its bounds.
OpcionesDibujoKorvane OpcionesDibujo;

void IniOpcionesDibujo() {
  auto& o = OpcionesDibujo;
  // Saved first because the next assignment replaces the whole struct with its defaults.
  const int reajustar = o.ReajustarVista;
  o = OpcionesDibujoKorvane{};
  o.ReajustarVista = reajustar;
  o.NombreVista = "Vista???" + std::string(8, ' ');
  o.NombreVistaInicial = o.NombreVista;
  o.ColorElementos = Elemento;
  o.ColorNoDeformada = Elemento;
  o.ColorMarcado = o.ColorMarcadoPuntos = ROJO_B;
  o.ColorMostrado = o.ColorMostradoPuntos = AZUL_B;
  o.ColorBordes = VERDE_O;
  o.ColorElementosModelo = Elemento;
  o.ColorDiagramas = AZUL_O;
  o.ColorCargas = AZUL_O;
  o.ColorTitulo = GRIS_O;
  o.ColorRango = NEGRO;
  o.ColorMalla = AZUL_B;
  o.ColorNumerosPuntos = ROJO_M;
  o.ColorNumerosElementos = AZUL_M;
  o.ColorEtiquetasPuntos = ROJO_M;
  o.ColorEtiquetasElementos = AZUL_M;
  o.ColoresTextosDialogo = {GRIS_O, GRIS_O};
  o.TextoModelo.fill(std::string(200, ' '));
}

void TamSimbolos(int valor) {
  auto& o = OpcionesDibujo;
  // The casts keep the ratio fractional: valor equal to TamReferencia gives 0.015, half of it
  // 0.0075.
  const float t = 0.015f * static_cast<float>(valor) / static_cast<float>(o.TamReferencia);
  o.TamDiagramas = o.TamCargas = o.TamNumerosPuntos = o.TamNumerosElementos = o.TamEtiquetas = t;
  o.TamActual = valor;
}

// A count of 0 or less reads as 1; the stored option itself stays as it was.
int NivelesEnUso() { return std::clamp(OpcionesDibujo.NivelesColor, 1, MaxNiveles); }

}  // namespace korvane

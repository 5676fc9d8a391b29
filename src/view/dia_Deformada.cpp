// The deformed shape of the model window: the dialog of its factor with the automatic factor,
// and the dialogs of the view's colours (the legend's texts; the undeformed shape, title,
// legend and grid).
#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

namespace {

// The choices of the colour dialogs, as the numbering dialog lists them.
const int* const ColoresEleccion[9] = {&NEGRO, &GRIS_O, &ROJO_M, &OCRE_M, &VERDE_M,
                                       &CIANO_M, &AZUL_M, &MAGEN_M, &MARRON_M};

std::string textoFactor(double f) { return TextoFactorDeformada(f); }

}  // namespace

int ColorDeEleccion(int k) { return k >= 1 && k <= 9 ? *ColoresEleccion[k - 1] : 0; }

int EleccionDeColor(int color) {
  if (color < 1 || color > EntradasColor) return 0;
  const auto& t = TablaColores;
  for (int k = 1; k <= 9; ++k) {
    const int c = ColorDeEleccion(k);
    if (t.R[c] == t.R[color] && t.G[c] == t.G[color] && t.B[c] == t.B[color]) return k;
  }
  return 0;
}

double FactorDeformadaAutomatico(int estado) {
  if (HayResultados == 0 || estado < 1 || estado > NHC()) return 0;
  ParPropietarioMD par("Pemo", "90  ");
  if (!par.ok()) return 0;
  std::string nDE;
  if (NOMBRE("DE", estado, nDE) != 0 || !vista::mira(nDE).hay) return 0;
  const vista::ArregloMD coor = vista::mira("COOR"), nudi = vista::mira("NUDI");
  if (!coor.hay || !nudi.hay || coor.n1 < 1) return 0;
  // The size is that of the undeformed model, as the view's box is kept.
  double lado = 0;
  for (int k = 1; k <= std::min(3, std::min(NDIM, coor.n2)); ++k) {
    double mn = 0, mx = 0;
    for (int f = 1; f <= coor.n1; ++f) {
      const double c = dobleMD(coor.p + (f - 1) + coor.n1 * (k - 1));
      if (f == 1) mn = mx = c;
      mn = std::min(mn, c);
      mx = std::max(mx, c);
    }
    lado = std::max(lado, mx - mn);
  }
  double mayor = 0;
  for (int nudo = 1; nudo <= nudi.n1; ++nudo) {
    const int fila = enteroMD(nudi.p + nudo - 1);
    if (fila < 1 || fila > coor.n1) continue;
    int n[NGDL] = {0};
    double d[NGDL] = {0};
    if (inf_desp(nudo, estado, "DESN", n, d) != 0) return 0;
    mayor = std::max(mayor, std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
  }
  if (!(mayor > 0) || !(lado > 0) || !std::isfinite(mayor)) return 0;
  return FraccionDeformadaAutomatica * lado / mayor;
}

std::string TextoFactorDeformada(double f) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", f);
  return b;
}

void SigueFactorDeformada(int antes, int despues) {
  auto& x = ExtensionModelo;
  if (!(x.FactorDeformada > 0) || antes == despues) return;
  if (x.FactorDeformada != x.factorDelMultiplo) {
    const double a = FactorDeformadaAutomatico(antes);
    if (!(a > 0)) return;
    x.multiploDeformada = x.FactorDeformada / a;
  }
  // A state without an automatic factor (an envelope, null displacements) keeps the factor and
  // the multiple for the next state that has one.
  if (const double b = FactorDeformadaAutomatico(despues); b > 0) x.FactorDeformada = x.multiploDeformada * b;
  x.factorDelMultiplo = x.FactorDeformada;
}

void dia_Deformada() {
  constexpr int D = DialogoFactorDeformada;
  auto& o = OpcionesDibujo;
  auto& x = ExtensionModelo;
  // A refused deformed shape fails the command, as a result map asked before an analysis does.
  if (HayResultados == 0) {
    AVISOT("ATENCION", "No hay resultados del análisis");
    EstadoProceso = 1;
    return;
  }
  const int estado = o.EstadoCarga;
  const double automatico = FactorDeformadaAutomatico(estado);
  kit::cargaDialogo(D);
  // The factor in force, or the automatic one to start from.
  kit::ponCampo(D, CampoFactorDeformada, textoFactor(x.FactorDeformada > 0 ? x.FactorDeformada : automatico));
  o.DialogoDeformada = 1;
  const int boton = kit::muestraDialogoTecleado(D, {CampoFactorDeformada}, 10);
  o.DialogoDeformada = 0;
  double factor = 0;
  if (boton == BotonFactorAutomatico) {
    if (!(automatico > 0)) {
      AVISOT("ATENCION", "Los desplazamientos del estado de carga " + std::to_string(estado) +
                             " son nulos: no hay factor automático");
      EstadoProceso = 1;
      return;
    }
    factor = automatico;
  } else if (boton == 10) {
    const std::string t(recortaAmbos(kit::campoTexto(D, CampoFactorDeformada)));
    char* fin = nullptr;
    factor = std::strtod(t.c_str(), &fin);
    if (t.empty() || fin == t.c_str() || *fin != '\0' || !(factor >= 0) || !std::isfinite(factor)) {
      AVISOT("ATENCION", "Factor de amplificación no válido: " + t);
      EstadoProceso = 1;
      return;
    }
  } else {
    return;
  }
  kit::ponCampo(D, CampoFactorDeformada, textoFactor(factor));
  x.FactorDeformada = factor;
  RedibujaModelo();
}

void dia_ColoresVista(bool soloLeyenda) {
  auto& o = OpcionesDibujo;
  const int D = soloLeyenda ? DialogoColorLeyenda : DialogoColoresVista;
  int* const todos[4] = {&o.ColorNoDeformada, &o.ColorTitulo, &o.ColorRango, &o.ColorMalla};
  int* const leyenda[1] = {&o.ColorRango};
  int* const* colores = soloLeyenda ? leyenda : todos;
  const int n = soloLeyenda ? 1 : 4;
  kit::cargaDialogo(D);
  for (int k = 0; k < n; ++k) kit::ponCampo(D, k + 1, EleccionDeColor(*colores[k]));
  const int boton = soloLeyenda ? kit::muestraDialogoTecleado(D, {1}, 10)
                                : kit::muestraDialogoTecleado(D, {1, 2, 3, 4}, 10);
  if (boton != 10) return;
  for (int k = 0; k < n; ++k)
    if (const int c = ColorDeEleccion(kit::campoEntero(D, k + 1))) *colores[k] = c;
  RedibujaModelo();
}

}  // namespace korvane

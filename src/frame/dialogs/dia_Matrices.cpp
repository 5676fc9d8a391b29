// The dialog "Matrices de elementos y estructura": the stiffness matrices of an element in
// local and global axes, its transformation, the stiffness matrix and the load vectors of the
// structure, each as InfMatrices gives it, in a grid that saves as text or HTML.
#include <cstdio>
#include <vector>

#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "info/info.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"

namespace korvane {

namespace {

std::string numero(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.10g", v);
  return t;
}

}  // namespace

int MuestraMatriz(std::string_view palabra, int elemento) {
  kit::ponCampo(DialogoMatrices, CampoMatTabla, "");
  kit::ponCampo(DialogoMatrices, CampoMatTamano, "");
  const int estado = EstadoProceso;
  int m = 0, n = 0;
  DimensionesMatriz(palabra, m, n);
  if (m < 1 || n < 1) {
    // Nothing of it in memory: the query itself says what is missing.
    double a = 0.0;
    InfMatrices(elemento, palabra, &a, 1, 1);
    EstadoProceso = estado;
    kit::ponCampo(DialogoMatrices, CampoMatTamano, "No disponible");
    return 1;
  }
  std::vector<double> A(static_cast<std::size_t>(m) * n);
  EstadoProceso = 0;
  InfMatrices(elemento, palabra, A.data(), m, n);
  const bool rehusada = EstadoProceso != 0;
  EstadoProceso = estado;
  if (rehusada) {
    kit::ponCampo(DialogoMatrices, CampoMatTamano, "No disponible");
    return 1;
  }
  std::string t;
  // Appended piece by piece: the grid of a large structure holds some 60,000 cells.
  for (int j = 1; j <= n; ++j) (t += '\t') += std::to_string(j);
  for (int i = 1; i <= m; ++i) {
    (t += '\n') += std::to_string(i);
    for (int j = 1; j <= n; ++j) (t += '\t') += numero(A[(i - 1) + static_cast<std::size_t>(m) * (j - 1)]);
  }
  kit::ponCampo(DialogoMatrices, CampoMatTabla, std::string_view(t));
  kit::ponCampo(DialogoMatrices, CampoMatTamano, std::to_string(m) + " × " + std::to_string(n));
  return 0;
}

void dia_Matrices() {
  kit::cargaDialogo(DialogoMatrices);
  if (kit::campoEntero(DialogoMatrices, CampoMatMatriz) < 1) kit::ponCampo(DialogoMatrices, CampoMatMatriz, 1);
  if (kit::campoEntero(DialogoMatrices, CampoMatElemento) < 1)
    kit::ponCampo(DialogoMatrices, CampoMatElemento, 1);
  kit::muestraDialogoNoModal(DialogoMatrices);
  for (;;) {
    const int b = kit::esperaBotonDialogo(DialogoMatrices, BotonMatCerrar);
    if (b == BotonMatMostrar) {
      const int k = kit::campoEntero(DialogoMatrices, CampoMatMatriz);
      // A matrix that cannot be shown has said why and left the grid empty; the dialog stays.
      if (k >= 1 && k <= 5)
        static_cast<void>(MuestraMatriz(PalabrasMatrices[k - 1], kit::campoEntero(DialogoMatrices, CampoMatElemento)));
    } else if (b == BotonMatTexto || b == BotonMatHtml) {
      frame::GuardaRejillaElegida(DialogoMatrices, CampoMatTabla, b == BotonMatHtml);
    } else {
      break;
    }
  }
  kit::cierraDialogo(DialogoMatrices);
}

}  // namespace korvane

// End forces of the frame bars under large displacements: the bar's local stiffness applied to
// the deformation of the bar alone, what is left of its end rotations once the turn of the bar
// as a whole is taken out, in the axes the bar has now.
#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/almacen.h"
#include "analysis/elements/archivo_elementos.h"
#include "analysis/nonlinear/trayectoria.h"
#include "analysis/nucleo.h"
#include "files/files.h"
#include "info/info.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane::analisis {

namespace {

// Walks the frame bars of every group on the element matrices at hand (the file IERI, or the
// block arrays kept in the store), passing each to `f` with its element number, equation numbers
// (12), axes (9: row a of the rotation, local axis a in global components, at r[a + 3c]) and
// local stiffness (78, packed by rows). False when the file cannot be read or `f` says so.
template <class F>
bool recorreBarrasRigidas(F f) {
  const bool archivo = !matricesEnMemoria();
  int unidad = 0;
  if (archivo && ABRE("IERI", "U", unidad) != 0) return false;
  bool bien = true;
  int ultimo = 0;
  for (int grupo = 1; grupo <= Contadores.NGE && bien; ++grupo) {
    const int* igru = filaGrupo(grupo);
    const int tipo = igru[0], cuenta = igru[1];
    const int primero = ultimo + 1;
    ultimo += cuenta;
    if (!grupoRigido(tipo)) {
      bien = !archivo || saltaRegistros(unidad, cuenta) == 0;
      continue;
    }
    CursorBloques c = cursorBarrasRigidas(unidad, archivo, cuenta);
    for (int e = primero; e <= ultimo && bien; ++e)
      bien = c.siguiente() == 0 && f(e, c.ml(), c.cola(1), c.cola(2));
  }
  if (archivo && CIERRA("IERI") != 0) bien = false;
  return bien;
}

// The rotation vector (axis times angle) of a rotation matrix q (q[i + 3j] = Q(i, j)).
void vectorDeGiro(const double* q, double* w) {
  const double s[3] = {0.5 * (q[2 + 3 * 1] - q[1 + 3 * 2]), 0.5 * (q[0 + 3 * 2] - q[2 + 3 * 0]),
                       0.5 * (q[1 + 3 * 0] - q[0 + 3 * 1])};
  const double seno = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  const double coseno = std::clamp(0.5 * (q[0] + q[4] + q[8] - 1.0), -1.0, 1.0);
  const double angulo = std::atan2(seno, coseno);
  const double f = seno > 1e-12 ? angulo / seno : 1.0;
  for (int k = 0; k < 3; ++k) w[k] = f * s[k];
}

}  // namespace

bool capturaEjesBarrasRigidas(Almacen& a) {
  if (!Contadores.hayBNRE) return true;
  if (!creaC("EJES_0", "D", 9, std::max(Contadores.NE, 1), 1, a.rutina)) return a.mal(1);
  return recorreBarrasRigidas([](int e, const int*, const double* r, const double*) {
    double* destino = D(busca("EJES_0")) + 9 * static_cast<std::size_t>(e - 1);
    std::copy(r, r + 9, destino);
    return true;
  });
}

bool fuerzasCorrotacionales() {
  if (!Contadores.hayBNRE) return true;
  const int nv = extension1("ESF_A"), puntos = extension2("ESF_A");
  if (nv < 12 || !existe("EJES_0")) return false;
  return recorreBarrasRigidas([&](int e, const int* ml, const double* r, const double* ril) {
    const double* r0 = D(busca("EJES_0")) + 9 * static_cast<std::size_t>(e - 1);
    const double* u = D(busca("DESP_A"));
    // The turn of the bar's axes since the start: Q = R' R0 in global components.
    double q[9], giro[3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double v = 0.0;
        for (int k = 0; k < 3; ++k) v += r[k + 3 * i] * r0[k + 3 * j];
        q[i + 3 * j] = v;
      }
    vectorDeGiro(q, giro);
    // The rotations of the ends less that turn, in the bar's axes; no relative translation but
    // the change of length, whose axial force comes from the length itself.
    double d[12] = {};
    for (int extremo = 0; extremo < 2; ++extremo) {
      double t[3];
      for (int k = 0; k < 3; ++k) {
        const int eq = ml[6 * extremo + 3 + k];
        t[k] = (eq > 0 ? u[eq - 1] : 0.0) - giro[k];
      }
      for (int a = 0; a < 3; ++a) {
        double v = 0.0;
        for (int c = 0; c < 3; ++c) v += r[a + 3 * c] * t[c];
        d[6 * extremo + 3 + a] = v;
      }
    }
    double* es = D(busca("ESF_A")) + static_cast<std::size_t>(e - 1) * nv * puntos;
    const double axil = es[6];
    for (int i = 1; i <= 12; ++i) {
      double v = 0.0;
      for (int j = 1; j <= 12; ++j) v += ril[posicionTriangulo(i, j, 12) - 1] * d[j - 1];
      es[i - 1] = v;
    }
    es[0] = -axil;
    es[6] = axil;
    return true;
  });
}

}  // namespace korvane::analisis

// Element matrices of a group of frame bars, block by block to the element-matrix file.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/elements/archivo_elementos.h"
#include "analysis/elements/frame/barra_comun.h"
#include "analysis/elements/frame/barras.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

using namespace analisis;
using barras::DatosBarra;
using barras::GrupoBarras;

namespace {

// The geometric stiffness of the accumulated forces applies in the nonlinear analysis with the
// axial-force option.
bool condicionRigidezGeometrica() {
  return (mismaPalabra(Params.TIPAN, "NOLI") || mismaPalabra(Params.TIPAN, "ESTG")) &&
         (mismaPalabra(Params.GFA, "FEST", 4) || mismaPalabra(Params.GFA, "MRG", 4));
}

// The bar's length between its nodes in the coordinates before the nonlinear analysis.
double longitudInicial(const DatosBarra& d) {
  const double* x0 = D(busca("COOR_0"));
  const int nu = extension1("COOR_0");
  double s = 0.0;
  for (int j = 0; j < 3; ++j) {
    const double dx = x0[(d.filaJ - 1) + nu * j] - x0[(d.filaI - 1) + nu * j];
    s += dx * dx;
  }
  return std::sqrt(s);
}

constexpr const char* kBloques[5] = {"ML", "RIG", "STRI", "ST", "RIL"};

// Checks and local stiffness of one bar into column b of RIL, then STRI and RIG. 0 done, 1
// failed after its message (the bar keeps zero columns, or its matrix with a released degree of
// freedom left uncondensed).
int mrBNRE2(const DatosBarra& d, int b, double longitud, double n1, double n2) {
  SeccionBarraRigida s;
  if (!barras::seccionBarra(d, s)) return 1;
  if (compruebaSeccionBarraRigida(IFERR, s, d.elemento) != 0) return 1;
  const bool estabilidad = mismaPalabra(Params.GFA, "FEST", 4);
  const bool elastica = !mismaPalabra(Params.GFA, "MRG", 4);
  const double axil = estabilidad ? 0.5 * (n1 + n2) : 0.0;  // positive in compression
  double k[144];
  if (rigidezLocalBarraRigida(s, longitud, estabilidad, axil, elastica, k) != 0) {
    mensajeFuncionesSingulares(IFERR, d.elemento, axil);
    return 1;
  }
  int resultado = 0;
  std::vector<LiberacionSinRigidez> fallos;
  if (condensaLiberaciones(k, nullptr, d.mascaraI, d.mascaraJ, &fallos) != 0) {
    for (const auto& f : fallos)
      mensajeSolidoRigido(IFERR, d.elemento, f.posicion, f.extremo == 1 ? d.nudoI : d.nudoJ);
    resultado = 1;
  }
  constexpr FormaBloqueBarra f = kBloqueBarraRigida;
  double* ril = D(busca("RIL")) + f.ril * (b - 1);
  empaqueta12(k, ril);
  transformaBarraRigida(ril, D(busca("ST")) + f.st * (b - 1), D(busca("STRI")) + f.stri * (b - 1),
                        D(busca("RIG")) + f.rig * (b - 1));
  return resultado;
}

}  // namespace

int MRBNRE(int grupo, int primero, int ultimo, int unidad, int archivo) {
  GrupoBarras g;
  g.ca = nombre("CA", grupo);
  g.ln = nombre("LN", grupo);
  if (g.ca.empty() || g.ln.empty()) {
    ErrorIrrecuperable("MRBNRE");
    return 0;
  }
  const int cuenta = ultimo - primero + 1;
  if (!existe(g.ca) || extension1(g.ca) < cuenta) {
    errores({" ** ERROR ** en datos para análisis",
             "    Falta información de coordenadas auxiliares del grupo" + ent(grupo, 4)});
    return 1;
  }
  if (!existe(g.ln) || extension1(g.ln) < cuenta) {
    errores({" ** ERROR ** en datos para análisis",
             "    Falta información de liberación de nudos del grupo" + ent(grupo, 4)});
    return 1;
  }
  if (!barras::nombraGrupo(grupo, primero, ultimo, true, g, " ** ERROR ** en datos para analisis"))
    return 1;
  const int nblox = Contadores.NBLOX;
  constexpr FormaBloqueBarra f = kBloqueBarraRigida;
  const int filas[5] = {f.ml, f.rig, f.stri, f.st, f.ril};
  for (int i = 0; i < 5; ++i)
    if (!creaC(kBloques[i], i == 0 ? "E" : "D", filas[i], nblox, 1, "MRBNRE")) return 0;
  const bool geometrica = condicionRigidezGeometrica() && existe("ESF_A");
  const int n1 = geometrica ? std::max(1, extension1("ESF_A")) : 1;
  const int n2 = geometrica ? std::max(1, extension2("ESF_A")) : 1;
  bool fallo = false;
  int b = 0;
  for (int e = primero; e <= ultimo; ++e) {
    ++b;
    double axilI = 0.0, axilJ = 0.0;
    if (geometrica) {
      const double* esf = D(busca("ESF_A")) + static_cast<std::size_t>(e - 1) * n1 * n2;
      axilI = esf[0];
      axilJ = n1 * n2 >= 7 ? -esf[6] : 0.0;
    }
    DatosBarra d;
    if (!barras::leeBarra(g, e, d)) return 1;
    barras::ecuacionesBarra(d, E(busca("ML")) + f.ml * (b - 1));
    double longitud = 0.0;
    if (barras::ejesBarra(g, d, D(busca("ST")) + f.st * (b - 1), longitud) != FalloEjes::Ninguno)
      return 1;
    // A nonlinear analysis turns the bar with its nodes but measures its strains on the length
    // it had before the analysis, as its truss bars do: the local stiffness keeps that length.
    if (existe("COOR_0")) longitud = longitudInicial(d);
    if (mrBNRE2(d, b, longitud, axilI, axilJ) != 0) fallo = true;
    if (archivo == 1 && (b == nblox || e == ultimo)) {
      const int s = escribeRegistroIERI(unidad, b, e, f.ml, f.rig, nblox, E(busca("ML")),
                                        D(busca("RIG")), D(busca("STRI")), f.stri, D(busca("ST")),
                                        f.st, D(busca("RIL")), f.ril);
      switch (cierraBloqueIERI(s, "MRBNRE", unidad, b, e, ultimo, kBloques)) {
        case FinBloque::FalloEscritura: return 1;
        case FinBloque::FalloAlmacen: return 0;
        case FinBloque::Sigue: break;
      }
    }
  }
  if (archivo == 1 && !borraBloquesIERI("MRBNRE", kBloques)) return 0;
  return fallo ? 1 : 0;
}

}  // namespace korvane

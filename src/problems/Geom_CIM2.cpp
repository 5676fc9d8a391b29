// Geom_CIM2 and Costes_CIM2: the two steps, the rotation and the stubs of a CIM2 design, its
// quantities and weighted cost with their listing.
#include <cmath>

#include "files/files.h"
#include "platform/rt/texto.h"
#include "problems/bloque.h"
#include "problems/problemas_interno.h"

namespace korvane {

using namespace problemas;

namespace {

// Turns the design variables of a two-step foundation into its sizes and then prices it. Geom_CIM2
// leaves sides, depths, rotation and stub length in the shared comunCIM. Costes_CIM2 reads them
// from there and not from X, so the geometry of the same design must be in place first. Volumes,
// formwork and partial costs stay in this record, which feeds the listing and is handed out by
// reference, so the next costing overwrites what a caller sees.
CantidadesCIM2 cantidades;

void lista(const ComunCIM& c, const CantidadesCIM2& q, double coste, int u) {
  int lineas = 0;
  CabeceraPagina(u, lineas, 0);
  escribe(u, "");
  escribe(u, "  RESULTADOS CIMENTACION ESCALONADA (CIM2)");
  escribe(u, "  " + std::string(40, '='));
  escribe(u, "");
  const struct {
    const char* et;
    double v;
    const char* un;
  } geometria[] = {{"Longitud escalón inferior (a1)", c.a1, " m"}, {"Anchura escalón inferior  (b1)", c.b1, " m"},
                   {"Altura escalón inferior   (t1)", c.t1, " m"}, {"Longitud escalón superior (a2)", c.a2, " m"},
                   {"Anchura escalón superior  (b2)", c.b2, " m"}, {"Altura escalón superior   (t2)", c.t2, " m"},
                   {"Giro cimentación          (alfa)", c.ALFA, " rad."}};
  for (const auto& g : geometria) escribe(u, lineaEco(g.et, F(g.v, 10, 3), g.un, 38));
  escribe(u, "");
  const struct {
    const char* et;
    double v;
    const char* un;
  } cantidad[] = {{"Volumen de hormigón", q.Vc, " m3"},     {"Volumen de excavación", q.Ve, " m3"},
                  {"Metros de anclaje", c.LANC, " m"},      {"Volumen de compactación", q.Vk, " m3"},
                  {"Superficie de encofrado", q.Af, " m2"}, {"Coste del Hormigón", q.Ch, " uc"},
                  {"Coste de la excavación", q.Ce, " uc"},  {"Coste del anclaje", q.Ca, " uc"},
                  {"Coste de la compactación", q.Ck, " uc"}, {"Coste del encofrado", q.Cf, " uc"},
                  {"Coste Total", q.Ct, " uc"},             {"Coste Total Ponderado", coste, " uc"}};
  for (const auto& g : cantidad) escribe(u, lineaEco(g.et, F(g.v, 12, 3), g.un, 36));
}

}  // namespace

// The two branches meet smoothly: at d = 0.02 the curve gives 2 - 1 = 1 with zero slope, and at d
// = 0 it gives 0. Halfway, d = 0.01 gives 1 - 0.25 = 0.75.
double FactorEncofradoCIM2(double d) {
  if (d > 0.02) return 1.0;
  return d / 0.01 - (d / 0.02) * (d / 0.02);
}

void Geom_CIM2(int nvdis, const double* X) {
  (void)nvdis;
  ComunCIM& c = comunCIM;
  // X holds half sizes: X[3] is half the upper side and X[0] the ledge beside it. With X[0] = 0.3
  // and X[3] = 0.5, a1 = 1.6 and a2 = 1.0.
  c.a1 = 2 * (X[0] + X[3]);
  c.b1 = 2 * (X[1] + X[4]);
  c.t1 = X[2];
  c.a2 = 2 * X[3];
  c.b2 = 2 * X[4];
  c.t2 = X[5];
  c.ALFA = X[6];
  c.HTOT = c.t1 + c.t2;
  c.LANC = mismaPalabra(c.TIPANC, "TOTAL")
               ? (c.HSOBRE + c.HTOT - c.RMINBASE) / std::cos(c.ANCXZ) / std::cos(c.ANCYZ)
               : c.LANCMIN;
}

void Costes_CIM2(double& COSTE, const double* X, int modo, int unidad) {
  (void)X;
  const ComunCIM& c = comunCIM;
  CantidadesCIM2& q = cantidades;
  const double A1 = c.a1 * c.b1, A2 = c.a2 * c.b2;
  q.Vc = (c.HPIRAM / 3 + c.HSOBRE + c.t2) * A2 + c.t1 * A1;
  q.Ve = c.HTOT * A1;
  // Equals the excavation less the buried concrete, that is, the ring above the ledge of the lower
  // step.
  q.Vk = (A1 - A2) * c.t2;
  q.ka = FactorEncofradoCIM2(c.a1 - c.a2);
  q.kb = FactorEncofradoCIM2(c.b1 - c.b2);
  // Each factor depends on the ledge in front of its face: the b2 faces fade out as a1 - a2 goes
  // to 0, the a2 faces as b1 - b2 does.
  q.Af = 2 * (c.a2 + c.b2) * c.HSOBRE + 2 * c.t2 * c.b2 * q.ka + 2 * c.t2 * c.a2 * q.kb;
  q.Ch = c.CUHOR * q.Vc;
  q.Ce = c.CUEXC * q.Ve;
  // One stub, as the cost of the problem has always counted it.
  q.Ca = c.CUANC * c.LANC;
  q.Ck = c.CUCOMP * q.Vk;
  q.Cf = c.CUENC * q.Af;
  q.Ct = q.Ce + q.Ch + q.Ca + q.Ck + q.Cf;
  COSTE = c.FCOSTE * q.Ct;
  comunCIM.COSTECIM = COSTE;
  if (modo == 1 || modo == 3 || modo == 4) lista(c, q, COSTE, unidad);
}

const CantidadesCIM2& UltimasCantidadesCIM2() { return cantidades; }

}  // namespace korvane

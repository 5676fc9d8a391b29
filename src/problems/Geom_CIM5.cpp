// Geom_CIM5 and Costes_CIM5: the bodies of a CIM5 design (plate, step, chimney), its
// reinforcement, angles and anchorage, the quantities and the weighted cost with their listing.
#include <cmath>

#include "files/files.h"
#include "platform/rt/texto.h"
#include "problems/bloque.h"
#include "problems/problemas_interno.h"

namespace korvane {

using namespace problemas;

namespace {

// Builds a plate, step and chimney foundation from its design variables and prices it. Geom_CIM5
// fills comunCIM with sizes, steel areas and angles, and Costes_CIM5 works from that state and
// ignores X, so a geometry call for the same design has to come first. The costing keeps its
// volumes, weights and partial costs in this record, prints them in the listing modes and stores
// the weighted cost in comunCIM. Callers get the record by reference and see it change with the
// next costing.
CantidadesCIM5 cantidades;

// With TOTAL the stub runs from its top down to RMINBASE above the base, and dividing by both
// cosines turns that vertical height into a length along the slope. With another word the length
// is LANCMIN, whatever the depth.
double longitudAnclaje(const ComunCIM& c) {
  if (mismaPalabra(c.TIPANC, "TOTAL"))
    return (c.HSOBRE + c.HTOT - c.RMINBASE) / std::cos(c.ANCXZ) / std::cos(c.ANCYZ);
  return c.LANCMIN;
}

// A cost rounded to a whole number, written with its decimal point.
std::string entero(double v, int w) { return F(std::round(v), w, 0); }

void lista(const ComunCIM& c, const CantidadesCIM5& q, double coste, int u) {
  int lineas = 0;
  CabeceraPagina(u, lineas, 0);
  auto l = [&](std::string_view et, const std::string& v, std::string_view un) {
    escribe(u, lineaEco(et, v, un, 42));
  };
  escribe(u, "");
  escribe(u, "  RESULTADOS CIMENTACION FUSTE-PLACA (CIM5)");
  escribe(u, "  " + std::string(41, '='));
  escribe(u, "");
  const struct {
    const char* et;
    double v;
  } dimensiones[] = {{"Longitud placa base (a1)", c.a1}, {"Anchura placa base  (b1)", c.b1},
                     {"Altura placa base   (t1)", c.t1}, {"Longitud escalón    (a2)", c.a2},
                     {"Anchura escalón     (b2)", c.b2}, {"Altura escalón      (t2)", c.t2},
                     {"Longitud fuste      (a3)", c.a3}, {"Anchura fuste       (b3)", c.b3},
                     {"Altura fuste        (t3)", c.t3}};
  for (const auto& d : dimensiones) l(d.et, F(d.v, 10, 3), " m.");
  l("Area armadura longitudinal fuste", F(c.AS3, 10, 6), " m2");
  l("Area armadura transversal del fuste", F(c.AT3, 10, 6), " m2/m");
  l("Area armadura escalón paralela lado a", F(c.Aa2s, 10, 6), " m2");
  l("Area armadura escalón paralela lado b", F(c.Ab2s, 10, 6), " m2");
  l("Area armadura sup. placa paralela lado a", F(c.Aa1s, 10, 6), " m2");
  l("Area armadura sup. placa paralela lado b", F(c.Ab1s, 10, 6), " m2");
  l("Area armadura inf. placa paralela lado a", F(c.Aa1i, 10, 6), " m2");
  l("Area armadura inf. placa paralela lado b", F(c.Ab1i, 10, 6), " m2");
  // The angles are kept in radians, so they are divided back to the degrees in which X gives them.
  l("Angulo eje x local con eje X de la linea", F(c.ANGLIN / GradosARadianes, 10, 6), " º sex");
  l("Angulo fuste (con vertical) en plano xz", F(c.ANGXZ / GradosARadianes, 10, 6), " º sex");
  l("Angulo fuste (con vertical) en plano yz", F(c.ANGYZ / GradosARadianes, 10, 6), " º sex");
  escribe(u, "");
  l("Volumen de hormigón", F(q.Vh, 12, 3), " m3.");
  l("Volumen de excavación", F(q.Ve, 12, 3), " m3.");
  l("Volumen de compactación", F(q.Vc, 12, 3), " m3.");
  l("Metros de anclaje", F(c.LANC, 12, 3), " m.");
  l("Superficie de encofrado", F(q.Se, 12, 3), " m2.");
  l("Peso armaduras longitudinales", F(q.WL, 12, 3), " kp.");
  l("Peso armaduras transversales fuste", F(q.WT, 12, 3), " kp.");
  escribe(u, "");
  l("Coste del Hormigón", entero(q.Ch, 12), " uc.");
  l("Coste de la excavación", entero(q.Ce, 12), " uc.");
  l("Coste de la compactación", entero(q.Cc, 12), " uc.");
  l("Coste del anclaje", entero(q.Ca, 12), " uc.");
  l("Coste del encofrado", entero(q.Cf, 12), " uc.");
  l("Coste armaduras longitudinales", entero(q.CL, 12), " uc.");
  l("Coste armaduras transversales", entero(q.CT, 12), " uc.");
  // This total covers all NPATAS supports, while the partial costs listed above it are for one, so
  // they add up to it only when NPATAS is 1.
  escribe(u, "  Coste total (" + I(c.NPATAS, 1) + " apoyos)" + std::string(20, ' ') +
                 entero(q.Ct, 12) + " uc.");
  l("Coste Total Ponderado", entero(coste, 12), " uc.");
}

}  // namespace

void Geom_CIM5(int nvdis, const double* X) {
  (void)nvdis;
  ComunCIM& c = comunCIM;
  c.t1 = X[2];
  c.t2 = X[5];
  c.a3 = 2 * X[6];
  c.b3 = 2 * X[7];
  c.t3 = X[8];
  c.AS3 = X[9];
  c.AT3 = X[10];
  c.Aa2s = X[11];
  c.Ab2s = X[12];
  c.Aa1s = X[13];
  c.Ab1s = X[14];
  c.Aa1i = X[15];
  c.Ab1i = X[16];
  c.ANGLIN = X[17] * GradosARadianes;
  c.ANGXZ = X[18] * GradosARadianes;
  c.ANGYZ = X[19] * GradosARadianes;
  // The bodies are nested: X[6] is half the chimney, X[3] the ledge of the step and X[0] that of
  // the plate. With 0.4, 0.3 and 0.5 the sides are a3 = 0.8, a2 = 1.4 and a1 = 2.4.
  c.a1 = 2 * (X[0] + X[3] + X[6]);
  c.b1 = 2 * (X[1] + X[4] + X[7]);
  c.a2 = 2 * (X[3] + X[6]);
  c.b2 = 2 * (X[4] + X[7]);
  c.HTOT = c.t1 + c.t2 + c.t3;
  // The anchorage follows the chimney: the angles of the data are those of the design.
  c.ANCXZ = c.ANGXZ;
  c.ANCYZ = c.ANGYZ;
  // Must come after HTOT and the two stub angles, since the TOTAL length is taken from them.
  c.LANC = longitudAnclaje(c);
}

void Costes_CIM5(double& COSTE, const double* X, int modo, int unidad) {
  (void)X;
  ComunCIM& c = comunCIM;
  CantidadesCIM5& q = cantidades;
  // Divides vertical heights to give lengths along the inclined chimney; it is 1 when the chimney
  // is vertical.
  const double g = std::cos(c.ANGXZ) * std::cos(c.ANGYZ);
  q.Vb = c.a1 * c.b1 * c.t1 + c.a2 * c.b2 * c.t2 + c.a3 * c.b3 * c.t3;
  q.Vh = q.Vb + c.a3 * c.b3 * (c.HSOBRE + c.HPIRAM / 3);
  q.Ch = c.CUHOR * q.Vh;
  q.Ve = c.a1 * c.b1 * c.HTOT;
  q.Ce = c.CUEXC * q.Ve;
  c.LANC = longitudAnclaje(c);
  q.Ca = c.CUANC * c.LANC;
  // Vb holds just the buried concrete, so the difference is the soil put back. Using Vh here would
  // also subtract the part above ground.
  q.Vc = q.Ve - q.Vb;
  q.Cc = c.CUCOMP * q.Vc;
  q.Se = 2 * ((c.a2 + c.b2) * c.t2 + (c.a3 + c.b3) * (c.HSOBRE + c.t3));
  q.Cf = c.CUENC * q.Se;
  // Each term is a steel area times a bar length, and PESACE turns the sum into weight. The
  // chimney bars follow the slope through g; the plate and step bars take their side plus depths.
  q.WL = c.PESACE * (c.AS3 * (0.15 + (c.HTOT + c.HSOBRE) / g) +
                     c.Aa2s * (c.a2 + c.t1 + 2 * c.t2 + 0.15) + c.Ab2s * (c.b2 + c.t1 + 2 * c.t2 + 0.15) +
                     (c.Aa1s + c.Aa1i) * (c.a1 + c.t1) + (c.Ab1s + c.Ab1i) * (c.b1 + c.t1));
  q.CL = c.CUARL * q.WL;
  // AT3 is an area per metre, so it is multiplied by the sloping length and then by the section
  // term. For a vertical chimney with a3 = b3 = 0.8 and RMECF = 0.05 that term is 1.6 - 0.2 = 1.4.
  q.WT = c.PESACE * c.AT3 * (c.HTOT + c.HSOBRE) / g *
         (c.a3 * std::cos(c.ANGXZ) + c.b3 * std::cos(c.ANGYZ) - 4 * c.RMECF);
  q.CT = c.CUART * q.WT;
  q.Ct = c.NPATAS * (q.Ce + q.Ch + q.Cc + q.Ca + q.Cf + q.CL + q.CT);
  COSTE = c.FCOSTE * q.Ct;
  c.COSTECIM = COSTE;
  if (modo == 1 || modo == 3 || modo == 4) lista(c, q, COSTE, unidad);
}

const CantidadesCIM5& UltimasCantidadesCIM5() { return cantidades; }

}  // namespace korvane

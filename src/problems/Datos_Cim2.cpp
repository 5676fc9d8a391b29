// Datos_Cim2: the data of the stepped foundation, its echo and the size of the problem.
#include <string>

#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "problems/bloque.h"
#include "problems/problemas_interno.h"

namespace korvane {

using namespace problemas;

namespace {

constexpr const char* kRutina = "Datos_Cim2";

// Fills c and q by reading the block strictly forwards: d and every LecturaLinea work on the same
// b, so the order of the calls is the order of the data. It returns at the first read that fails
// and leaves c and q half filled, which is why the caller passes locals and not the shared
// structures.
bool leeSecciones(BloqueDatos& b, ComunCIM& c, CargasCIM& q, std::string& reduccion) {
  LectorCIM d(b, kRutina);
  if (!d.seccion(">ESTRUCTURA")) return false;
  {
    // The pattern and the getters go together: the L fields have no getter, and the I, R and R
    // fields are taken by l.i(), l.r() and l.r() in that order. A field added to the pattern needs
    // its call at the same place.
    LecturaLinea l(b, "LILRLR");
    if (!l.ok()) return d.falla();
    c.NPATAS = l.i();
    c.LADOA0 = l.r();
    c.LADOB0 = l.r();
  }
  if (!d.reales({&c.X0, &c.Y0, &c.Z0})) return false;
  // The || chain stops at the first failure, so no later read runs on a block that is already out
  // of step. The pointers in each list are filled in their written order; swapping two of them
  // swaps the data without any error.
  if (!d.seccion(">GEOMETRIA DE LA CIMENTACION") || !d.palabraReal(c.TIPANC, c.LANCMIN) ||
      !d.reales({&c.ANCXZ, &c.ANCYZ}) || !d.reales({&c.HSOBRE, &c.HPIRAM}) ||
      !d.reales({&c.RECINFXZ, &c.RECSUPXZ}) || !d.reales({&c.RECINFYZ, &c.RECSUPYZ}) ||
      !d.reales({&c.RMINBASE}))
    return false;
  if (!d.seccion(">MATERIALES") || !d.reales({&c.PESHOR})) return false;
  if (!d.seccion(">TERRENO") || !d.palabraReal(c.TIPTER, c.PESTER) ||
      !d.reales({&c.SADM1, &c.SADM05, &c.PHITER}))
    return false;
  {
    LecturaLinea l(b, "LRLRLW");
    if (!l.ok()) return d.falla();
    c.CCOMP2 = l.r();
    c.CCOMPC = l.r();
    c.FORMAC = l.w(8);
  }
  if (!d.seccion(">CARGAS") || !d.entero(q.NHIPOT)) return false;
  // The count is checked before the loop uses it to index CARGAS. The last argument is 1 because a
  // case has one row of loads here, where Datos_Cim5 passes the number of legs.
  if (!compruebaCasos(kRutina, q.NHIPOT, 1)) return false;
  q.NCASOS = q.NHIPOT;
  for (int i = 0; i < q.NHIPOT; ++i) {
    // Load rows carry no label, so the pattern has only reals. They are stored as Fx, Fy, Fz, Mx,
    // My, Mz at indices 0 to 5, the order which the plane test below and the echo's heading rely
    // on.
    LecturaLinea l(b, "RRRRRR");
    if (!l.ok()) return d.falla();
    auto& f = q.CARGAS[static_cast<std::size_t>(i)];
    for (double& v : f) v = l.r();
    // The block's checks of slenderness, stability and soil pressure are those of a load in one
    // plane, xz (Fx, My) or yz (Fy, Mx): a case with actions in both would be left unchecked.
    const bool xz = f[0] != 0 || f[4] != 0, yz = f[1] != 0 || f[3] != 0;
    // The comparison with zero is exact. A row with Fx = 500 and My = 1200 gives xz true and yz
    // false and is accepted; the same row with Mx = 0.1 sets both and is refused. Fz counts for
    // neither plane, so it may go with either.
    if (xz && yz) {
      AVISOT("IFERR", " **ERROR** en Datos_Cim2: la carga " + std::to_string(i + 1) +
                          " actúa en los dos planos (Fx o My, y Fy o Mx, no nulos)\n"
                          "    Las comprobaciones de la cimentación escalonada son de cargas en un plano:\n"
                          "    xz (Fx, My) o yz (Fy, Mx)");
      // One such case refuses the whole block, not just its own row: the caller then keeps the
      // data it had before.
      return false;
    }
  }
  if (!d.palabra(reduccion, 4)) return false;
  if (!d.seccion(">FUNCION OBJETIVO") || !d.reales({&c.FCOSTE, &c.CUHOR, &c.CUEXC}) ||
      !d.reales({&c.CUANC, &c.CUCOMP, &c.CUENC}))
    return false;
  return d.seccion(">RESTRICCIONES") && leeLimitesEscalones(d, c) && d.reales({&c.TMAX, &c.TMIN}) &&
         d.palabra(c.AGRUP, 4);
}

void eco(const ComunCIM& c, const CargasCIM& q, const std::string& reduccion) {
  const int u = IFSAL;
  int lineas = 0;
  CabeceraPagina(u, lineas, 0);
  auto m = [](double v) { return F(v, 10, 3); };
  // Words are filled to the ten columns that m gives to numbers, so that both kinds of value line
  // up in the echo.
  auto w = [](const std::string& t) { return rellena(t, 10); };
  escribe(u, "");
  escribe(u, "  Datos Cimentación Escalonada (CIM2)");
  escribe(u, "  " + std::string(35, '*'));
  escribeEco(u, {
      {"Número de patas de la torre", I(c.NPATAS, 10)},
      {"Separación de patas en el plano xz", m(c.LADOA0), " m."},
      {"Separación de patas en el plano yz", m(c.LADOB0), " m."},
      {"Coordenada x, punto anclaje", m(c.X0), " m."},
      {"Coordenada y, punto anclaje", m(c.Y0), " m."},
      {"Coordenada z, punto anclaje", m(c.Z0), " m."},
      {},
      {"Altura sobre el terreno", m(c.HSOBRE), " m."},
      {"Altura de la zona piramidal", m(c.HPIRAM), " m."},
      {},
      {"Recubrimiento lateral inf. plano xz", m(c.RECINFXZ), " m."},
      {"Recubrimiento lateral sup. plano xz", m(c.RECSUPXZ), " m."},
      {"Recubrimiento lateral inf. plano yz", m(c.RECINFYZ), " m."},
      {"Recubrimiento lateral sup. plano yz", m(c.RECSUPYZ), " m."},
      {"Recubrimiento en la base", m(c.RMINBASE), " m."},
      {"Tipo de anclaje de la torre", w(c.TIPANC)},
      {"Longitud mínima de anclaje", m(c.LANCMIN), " m."},
      {"Angulo del anclaje en el plano xz", m(c.ANCXZ), " rad."},
      {"Angulo del anclaje en el plano yz", m(c.ANCYZ), " rad."},
      {},
      {"Peso Específico del hormigón", m(c.PESHOR), " kp/m3."},
      {},
      {"Tipo de terreno", w(c.TIPTER)},
      {"Peso específico del terreno", m(c.PESTER), " kp/m3."},
      {"Presión admisible del terreno (1 O 1.5)", m(c.SADM1), " kp/m2."},
      {"Presión admisible del terreno (0.5)", m(c.SADM05), " kp/m2."},
      {"Angulo de rozamiento del terreno", m(c.PHITER), " rad."},
  });
  escribe(u, "  Coeficiente de compresibilidad terreno");
  // Exponent form is used for the two soil coefficients, as three fixed decimals in ten columns
  // leave only six digits before the point.
  escribe(u, lineaEco("   a 2 metros de profundidad", rt::formatea1("D12.5", {c.CCOMP2}), " kp/m3."));
  escribe(u, "  Coeficiente de compresibilidad terreno");
  escribeEco(u, {
      {"   compactado", rt::formatea1("D12.5", {c.CCOMPC}), " kp/m3."},
      {"Forma de variación coef. comp. terreno", w(c.FORMAC)},
  });
  escribe(u, "");
  escribe(u, "");
  escribe(u, "");
  CabeceraTablaCargas(u, "Número de Estados de Carga", q.NHIPOT, ", a nivel cero",
                      "EC     Fx         Fy         Fz         Mx         My         Mz", 68);
  for (int i = 0; i < q.NHIPOT; ++i) {
    // Each row is two blanks, two columns of case number and six fields of eleven. The names in
    // the heading above are spaced eleven apart too, so a change of field width must be made in
    // both.
    std::string t = "  " + I(i + 1, 2);
    for (double v : q.CARGAS[static_cast<std::size_t>(i)]) t += F(v, 11, 1);
    escribe(u, t);
  }
  escribe(u, "");
  escribeEco(u, {
      {"Reducción de estados de carga \"iguales\"", w(reduccion)},
      {},
      {"Factor de coste de la cimentación", m(c.FCOSTE)},
      {"coste unitario del hormigón", m(c.CUHOR), " uc/m3."},
      {"coste unitario de la excavación", m(c.CUEXC), " uc/m3."},
      {"coste unitario del anclaje", m(c.CUANC), " uc/m."},
      {"coste unitario de la compactación", m(c.CUCOMP), " uc/m3."},
      {"coste unitario del encofrado", m(c.CUENC), " uc/m2."},
      {},
      {},
      {"Agrupamiento de restricciones", w(c.AGRUP)},
      {},
      {"Longitud máxima escalón inferior", m(c.A1MAX), " m"},
      {"Longitud mínima escalón inferior", m(c.A1MIN), " m"},
      {"Anchura máxima escalón inferior", m(c.B1MAX), " m"},
      {"Anchura mínima escalón inferior", m(c.B1MIN), " m"},
      {"Longitud máxima escalón superior", m(c.A2MAX), " m"},
      {"Longitud mínima escalón superior", m(c.A2MIN), " m"},
      {"Anchura máxima escalón superior", m(c.B2MAX), " m"},
      {"Anchura mínima escalón superior", m(c.B2MIN), " m"},
      {},
      {"Relación máxima entre lados a1 y b1", m(c.R1MAX)},
      {"Relación máxima entre lados a2 y b2", m(c.R2MAX)},
      {"Relación mínima entre lados a1 y b1", m(c.R1MIN)},
      {"Relación mínima entre lados a2 y b2", m(c.R2MIN)},
      {},
      {"Altura máxima de la cimentación", m(c.TMAX), " m"},
      {"Altura mínima de la cimentación", m(c.TMIN), " m"},
  });
}

}  // namespace

// Loads a CIM2 problem in four steps: read into locals, copy them to comunCIM and cargasCIM, echo
// them, then fix the size of the problem from them. A block that cannot be opened or read returns
// before the copy, so the shared structures keep their former contents.
void Datos_Cim2() {
  BloqueDatos b;
  if (!abreBloqueCIM(b, kRutina)) return;
  ComunCIM c;
  CargasCIM q;
  std::string reduccion;
  if (!leeSecciones(b, c, q, reduccion)) {
    // The line and what it lacks are said; the load stops as a failed load.
    EstadoProceso = 1;
    return;
  }
  comunCIM = c;
  cargasCIM = q;
  eco(comunCIM, cargasCIM, reduccion);
  // Grouped restrictions give a fixed 27, whatever the number of cases. Ungrouped, each load case
  // adds 4 to a base of 23: three cases give 23 + 4 * 3 = 35, and a single case gives 27, the same
  // as the grouped problem.
  const int nrest = mismaPalabra(comunCIM.AGRUP, "SI") ? 27 : 23 + 4 * cargasCIM.NHIPOT;
  // The size has to be accepted before st_memoria_repfuns is called, and both calls must get the
  // same count and the same number of variables.
  if (!FijaICPD(nrest, VariablesCIM2)) return ErrorIrrecuperable(kRutina);
  st_memoria_repfuns(nrest, VariablesCIM2);
}

}  // namespace korvane

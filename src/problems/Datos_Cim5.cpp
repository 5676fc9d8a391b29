// Datos_Cim5: the data of the separate-leg foundation, its echo, the loads in the foundation's
// own axes, the removal of equal load cases and the size of the problem.
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "problems/bloque.h"
#include "problems/problems.h"
#include "problems/problemas_interno.h"

namespace korvane {

using namespace problemas;

namespace {

constexpr const char* kRutina = "Datos_Cim5";

// Reads the part that describes the tower. Unlike leeSecciones, it does not read b line by line:
// it takes the block as const, has the lines between two patterns copied out and passes them to
// leeVariablesEstructura to fill c.
bool leeEstructura(const BloqueDatos& b, ComunCIM& c) {
  std::vector<std::string> lineas;
  if (!b.subbloque(".>ESTRUCTURA.", ".*.>.EOF.", lineas)) {
    AVISOT("IFERR", " **ERROR** en Datos_Cim5: bloque .>ESTRUCTURA. ... .*.>.EOF. no encontrado");
    return false;
  }
  return leeVariablesEstructura(kRutina, lineas, c);
}

// Reads the remaining sections in the order they have in the block, stopping at the first failure.
// It needs c.NPATAS already set, since it never reads it and the number of load rows depends on
// it.
bool leeSecciones(BloqueDatos& b, ComunCIM& c, CargasCIM& q, std::string& reduccion) {
  LectorCIM d(b, kRutina);
  if (!d.seccion(">GEOMETRIA DE LA CIMENTACION") || !d.palabraReal(c.TIPANC, c.LANCMIN) ||
      !d.reales({&c.ANCXZ, &c.ANCYZ}) || !d.reales({&c.BPATXZ, &c.BPATYZ}) ||
      !d.reales({&c.HSOBRE, &c.HPIRAM}) || !d.reales({&c.RMINPA, &c.RMINPB}) ||
      !d.reales({&c.RMINEA, &c.RMINEB}) || !d.reales({&c.RMINFA, &c.RMINFB, &c.RMINBASE}) ||
      !d.reales({&c.RMECF, &c.RMECE, &c.RMECP}))
    return false;
  {
    LecturaLinea l9(b, "LILI");
    if (!l9.ok()) return d.falla();
    c.NREDA3 = l9.i();
    c.NREDB3 = l9.i();
  }
  if (!d.seccion(">MATERIALES") || !d.reales({&c.EHOR, &c.PESHOR, &c.FCK, &c.GAMC}) ||
      !d.reales({&c.EACE, &c.PESACE, &c.FYK, &c.GAMS}))
    return false;
  if (!d.seccion(">MODELO DE ANALISIS") || !d.reales({&c.FEMPAS}) || !d.palabra(c.METPRE, 8) ||
      !d.reales({&c.FARCE, &c.FARCP}) || !d.reales({&c.FDFLE, &c.FDFLP}) ||
      !d.reales({&c.DIVVC, &c.DIVVA}) || !d.reales({&c.FEXCM}))
    return false;
  if (!d.seccion(">TERRENO") || !d.palabraReal(c.TIPTER, c.PESTER) ||
      !d.reales({&c.PHITER, &c.COHTER, &c.SADM}))
    return false;
  {
    // HCONO is kept as a word, not as a number, so the echo prints it with W10 and not with m.
    LecturaLinea l3(b, "LRLW");
    if (!l3.ok()) return d.falla();
    c.ANGCONO = l3.r();
    c.HCONO = l3.w(8);
  }
  // NFREAT is a real in spite of its initial N: it is a level in metres, not a count like NPATAS
  // or NREDA3.
  if (!d.reales({&c.NFREAT, &c.PESTSUM, &c.PESHSUM})) return false;
  if (!d.seccion(">CARGAS") || !d.entero(q.NHIPOT)) return false;
  // The check takes the legs as well as the hypotheses, because the rows to be stored are NHIPOT *
  // NPATAS.
  if (!compruebaCasos(kRutina, q.NHIPOT, c.NPATAS)) return false;
  int k = 0;
  // k runs on through both loops, so the row of hypothesis h and leg j is h * NPATAS + j. With
  // four legs, h = 1 and j = 2 give row 6. TablaCargasCIM5 depends on this order to get the
  // hypothesis back from the row.
  for (int h = 0; h < q.NHIPOT; ++h)
    for (int j = 0; j < c.NPATAS; ++j, ++k) {
      LecturaLinea l(b, "IRRRRRR");
      if (!l.ok()) return d.falla();
      // The leg code comes from the data and not from j, so the legs of a hypothesis may be given
      // in any order. SignosCargasCim5 goes by this code alone.
      q.CODPATA[static_cast<std::size_t>(k)] = l.i();
      for (double& v : q.CARGAS[static_cast<std::size_t>(k)]) v = l.r();
    }
  if (!d.palabra(reduccion, 4)) return false;
  if (!d.seccion(">COEFICIENTES DE SEGURIDAD") || !d.reales({&c.CSEST}) ||
      !d.reales({&c.CSARR, &c.CSCOMP}) || !d.reales({&c.CSVARR, &c.CSVCOMP}))
    return false;
  if (!d.seccion(">FUNCION OBJETIVO") || !d.reales({&c.FCOSTE, &c.CUHOR, &c.CUEXC, &c.CUCOMP}) ||
      !d.reales({&c.CUANC, &c.CUENC, &c.CUARL, &c.CUART}))
    return false;
  return d.seccion(">RESTRICCIONES") && leeLimitesEscalones(d, c) && d.reales({&c.R3MAX, &c.R3MIN}) &&
         d.reales({&c.CGMINP, &c.CGMINE, &c.CGMINF}) && d.palabra(c.AGRUP, 4);
}

// Prints the data as they were read, so it must run before SignosCargasCim5 changes the loads in
// place. The load table it calls takes the number of legs from comunCIM and not from c, so
// comunCIM must be filled first.
void eco(const ComunCIM& c, const CargasCIM& q, const std::string& reduccion) {
  const int u = IFSAL;
  int lineas = 0;
  CabeceraPagina(u, lineas, 0);
  auto m = [](double v) { return F(v, 10, 3); };
  escribe(u, "");
  escribe(u, "  Datos Cimentación patas separadas fuste-placa (CIM5)");
  escribe(u, "  " + std::string(52, '*'));
  escribe(u, "");
  escribe(u, "");
  escribeEco(u, {
      {"Número de patas de la torre", I(c.NPATAS, 10)},
      {"Separación de patas plano XZ global", m(c.LADOA0), " m."},
      {"Separación de patas plano YZ global", m(c.LADOB0), " m."},
      {"Coordenada x, en S.C.C3, punto anclaje", m(c.X0), " m."},
      {"Coordenada y, en S.C.C3, punto anclaje", m(c.Y0), " m."},
      {"Coordenada z, en S.C.C3, punto anclaje", m(c.Z0), " m."},
      {"Tipo de anclaje de las patas", W10(c.TIPANC)},
      {"Longitud mínima de anclaje", m(c.LANCMIN), " m."},
      {"Angulo del anclaje en el plano xz", m(c.ANCXZ), " rad."},
      {"Angulo del anclaje en el plano yz", m(c.ANCYZ), " rad."},
      {"Ancho del perfil de la pata, par. xz", m(c.BPATXZ), " m."},
      {"Ancho del perfil de la pata, par. yz", m(c.BPATYZ), " m."},
      {},
      {"Altura sobre el terreno", m(c.HSOBRE), " m."},
      {"Altura de la zona piramidal", m(c.HPIRAM), " m."},
      {"Recubrimiento mínimo placa, lado a", m(c.RMINPA), " m."},
      {"Recubrimiento mínimo placa, lado b", m(c.RMINPB), " m."},
      {"Recubrimiento mínimo escalón, lado a", m(c.RMINEA), " m."},
      {"Recubrimiento mínimo escalón, lado b", m(c.RMINEB), " m."},
      {"Recubrimiento mínimo fuste, lado a", m(c.RMINFA), " m."},
      {"Recubrimiento mínimo fuste, lado b", m(c.RMINFB), " m."},
      {"Recubrimiento mínimo en la base", m(c.RMINBASE), " m."},
      {},
      {"Recubrimiento mecánico arm. fuste", m(c.RMECF), " m."},
      {"Recubrimiento mecánico arm. escalón", m(c.RMECE), " m."},
      {"Recubrimiento mecánico arm. placa", m(c.RMECP), " m."},
      {"Núm. redondos fuste paralelos lado a3", I(c.NREDA3, 10)},
      {"Núm. redondos fuste paralelos lado b3", I(c.NREDB3, 10)},
      {},
      {"Módulo de deformación lineal hormigón", E(c.EHOR, 12, 5), " Kp/m2."},
      {"Peso Específico del hormigón", m(c.PESHOR), " Kp/m3."},
      {"Resistencia de proyecto del hormigón", E(c.FCK, 12, 5), " Kp/m2."},
      {"Coeficiente de minoración del hormigón", m(c.GAMC)},
      {"Módulo de elasticidad lineal del acero", E(c.EACE, 12, 5), " Kp/m2."},
      {"Peso específico del acero", m(c.PESACE), " Kp/m3."},
      {"Límite elástico característico acero", E(c.FYK, 12, 5), " Kp/m2."},
      {"Coeficiente de minoración del acero", m(c.GAMS)},
      {},
      {"Factor para empuje pasivo del terreno", m(c.FEMPAS)},
      {"Método de evaluación presiones terreno", W10(c.METPRE)},
      {"Factor consideración arm. comp. escalón", m(c.FARCE)},
      {"Factor consideración arm. comp. placa", m(c.FARCP)},
      {"Factor distancia comprob. flexión esc.", m(c.FDFLE)},
      {"Factor distancia comprob. flexión placa", m(c.FDFLP)},
      {"Divisor voladizo canto comp. esc.(comp)", m(c.DIVVC)},
      {"Divisor voladizo canto comp. esc.(arr.)", m(c.DIVVA)},
      {"Factor para excentricidad máxima (comp)", m(c.FEXCM)},
      {},
      {"Tipo de terreno", W10(c.TIPTER)},
      {"Peso específico del terreno", m(c.PESTER), " Kp/m3."},
      {"Peso específico del terreno sumergido", m(c.PESTSUM), " Kp/m3."},
      {"Angulo de rozamiento interno terreno", m(c.PHITER), " grad. s."},
      {"Cohesión del terreno", m(c.COHTER), " Kp/m2."},
      {"Angulo del cono de tierras", m(c.ANGCONO), " grad. s."},
      {"Presión admisible del terreno", m(c.SADM), " Kp/m2."},
      {"Nivel freático del terreno", m(c.NFREAT), " m."},
      {"Peso Específico del hormigón sumergido", m(c.PESHSUM), " Kp/m3."},
      {"Altura del cono de tierras", W10(c.HCONO)},
  });
  TablaCargasCIM5(u, q, "Número de hipótesis de carga", q.NHIPOT, "S.C.G.", false);
  escribe(u, "");
  escribeEco(u, {
      {"Reducción de estados de carga \"iguales\"", W10(reduccion)},
      {"Coef. seguridad diseño estructural", m(c.CSEST)},
      {"Coef. seguridad terreno arrancamiento", m(c.CSARR)},
      {"Coef. seguridad terreno a compresión", m(c.CSCOMP)},
      {"Coef. seguridad terreno a vuelco (arr.)", m(c.CSVARR)},
      {"Coef. seguridad terreno a vuelco (comp)", m(c.CSVCOMP)},
      {},
      {"Factor de coste de la cimentación", m(c.FCOSTE)},
      {"coste unitario del hormigón", m(c.CUHOR), " uc/m3."},
      {"coste unitario de la excavación", m(c.CUEXC), " uc/m3."},
      {"coste unitario de la compactación", m(c.CUCOMP), " uc/m3."},
      {"coste unitario del anclaje", m(c.CUANC), " uc/m."},
      {"coste unitario del encofrado", m(c.CUENC), " uc/m2."},
      {"coste unitario armadura longitudinal", m(c.CUARL), " uc/kp."},
      {"coste unitario armadura transversal", m(c.CUART), " uc/kp."},
      {},
      {"Agrupamiento de restricciones", W10(c.AGRUP)},
      {},
      {"Longitud máxima placa base", m(c.A1MAX), " m."},
      {"Longitud mínima placa base", m(c.A1MIN), " m."},
      {"Anchura máxima placa base", m(c.B1MAX), " m."},
      {"Anchura mínima placa base", m(c.B1MIN), " m."},
      {"Longitud máxima escalón", m(c.A2MAX), " m."},
      {"Longitud mínima escalón", m(c.A2MIN), " m."},
      {"Anchura máxima escalón", m(c.B2MAX), " m."},
      {"Anchura mínima escalón", m(c.B2MIN), " m."},
      {},
      {"Relación máxima entre lados a1 y b1", m(c.R1MAX)},
      {"Relación mínima entre lados a1 y b1", m(c.R1MIN)},
      {"Relación máxima entre lados a2 y b2", m(c.R2MAX)},
      {"Relación mínima entre lados a2 y b2", m(c.R2MIN)},
      {"Relación máxima entre lados a3 y b3", m(c.R3MAX)},
      {"Relación mínima entre lados a3 y b3", m(c.R3MIN)},
      {},
      {"Cuantía geométrica mínima acero placa", m(c.CGMINP)},
      {"Cuantía geométrica mínima acero escalón", m(c.CGMINE)},
      {"Cuantía geométrica mínima acero fuste", m(c.CGMINF)},
  });
}

}  // namespace

// Prints the load rows in either of two layouts. With corrido false the rows are still the full
// set of hypotheses by legs; with corrido true equal rows have been removed and the cases are
// numbered one after another. The argument numero goes only into the heading: the rows printed are
// counted from q.
void TablaCargasCIM5(int u, const CargasCIM& q, std::string_view titulo, int numero,
                     std::string_view ejes, bool corrido) {
  escribe(u, "");
  CabeceraTablaCargas(u, titulo, numero, ". " + std::string(ejes),
                      "EC  PA   Fx         Fy         Fz         Mx         My         Mz", 70);
  // The lower bound of 1 only protects the division below. The row count uses NPATAS itself, so
  // with no legs nothing is printed.
  const int npatas = std::max(1, comunCIM.NPATAS);
  const int n = corrido ? q.NCASOS : q.NHIPOT * comunCIM.NPATAS;
  for (int k = 0; k < n && k < MaxCasosCIM; ++k) {
    // In the full set with four legs, row 6 belongs to hypothesis 6 / 4 + 1 = 2. Once rows have
    // been removed this division no longer finds the hypothesis, so the row's own number, 7, is
    // printed.
    const int ec = corrido ? k + 1 : k / npatas + 1;
    std::string t = "  " + I(ec, 2) + "  " + I(q.CODPATA[static_cast<std::size_t>(k)], 2);
    for (double v : q.CARGAS[static_cast<std::size_t>(k)]) t += F(v, 10, 1);
    escribe(u, t);
  }
}

// Turns each row into the foundation's own axes by changing signs according to its leg code. It
// works in place on cargasCIM, and a second call would undo the first, so it must run exactly once
// after each load of data.
void SignosCargasCim5(int NPATAS) {
  auto& q = cargasCIM;
  const int n = std::min(q.NHIPOT * NPATAS, MaxCasosCIM);
  for (int k = 0; k < n; ++k) {
    auto& c = q.CARGAS[static_cast<std::size_t>(k)];
    switch (q.CODPATA[static_cast<std::size_t>(k)]) {
      case 1:
        // Half a turn about z: both horizontal forces and both horizontal moments change sign,
        // while Fz and Mz stay.
        for (int i : {0, 1, 3, 4}) c[static_cast<std::size_t>(i)] = -c[static_cast<std::size_t>(i)];
        break;
      case 2:
        // A mirror image in the xz plane: Fy changes sign and, moments being axial vectors, so do
        // Mx and Mz, while My stays.
        for (int i : {1, 3, 5}) c[static_cast<std::size_t>(i)] = -c[static_cast<std::size_t>(i)];
        break;
      case 4:
        for (int i : {0, 4}) c[static_cast<std::size_t>(i)] = -c[static_cast<std::size_t>(i)];
        break;
      // Rows with leg code 3 come here and keep their signs: its axes are the reference for the
      // others.
      default:
        break;
    }
  }
}

// Removes each row that equals an earlier one and returns in NCASOS how many remain, packed at the
// front in their original order. The leg code is not compared, so a row of one leg can stand for
// that of another; this makes sense only after SignosCargasCim5 has put all rows in the same axes.
// NHIPOT is not changed.
void CargasIgualesCim5(int NPATAS, int& NCASOS) {
  auto& q = cargasCIM;
  NCASOS = std::min(NPATAS * q.NHIPOT, MaxCasosCIM);
  if (NCASOS < 2) return;
  // One absolute tolerance serves forces and moments alike, and all six components must be within
  // it. Values of 1250 and 1350 differ by exactly 100 and count as equal; 1250 and 1351 do not.
  constexpr double tolerancia = 100.0;
  for (int i = 0; i < NCASOS - 1; ++i) {
    int j = i + 1;
    // Rows are compared with the kept row i, not with those already removed. If three rows differ
    // only in Fx, with 0, 80 and 160, the second is dropped against the first, but the third is
    // 160 away from it and stays.
    while (j < NCASOS) {
      bool igual = true;
      for (int c = 0; c < 6; ++c)
        if (std::fabs(q.CARGAS[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)] -
                      q.CARGAS[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)]) > tolerancia)
          igual = false;
      if (!igual) {
        ++j;
        continue;
      }
      // The later rows move down one place, and the leg codes must move with them or they would no
      // longer match their loads. Then j is not advanced, because an untested row now stands
      // there: in A, B, A, C the second A goes and C is tested next at the same index.
      for (int k = j; k < NCASOS - 1; ++k) {
        q.CARGAS[static_cast<std::size_t>(k)] = q.CARGAS[static_cast<std::size_t>(k + 1)];
        q.CODPATA[static_cast<std::size_t>(k)] = q.CODPATA[static_cast<std::size_t>(k + 1)];
      }
      --NCASOS;
    }
  }
}

// Loads a CIM5 problem. The order matters: the tower data come before the sections that need
// NPATAS, the echo before the change of signs, and the removal of equal rows after it. The size of
// the problem comes last because it depends on the cases that remain.
void Datos_Cim5() {
  BloqueDatos b;
  if (!abreBloqueCIM(b, kRutina)) return;
  // Read into copies: a block that fails half-way leaves nothing of it in use.
  ComunCIM c;
  CargasCIM q;
  std::string reduccion;
  if (!leeEstructura(b, c) || !leeSecciones(b, c, q, reduccion)) {
    // The line and what it lacks are said; the load stops as a failed load.
    EstadoProceso = 1;
    return;
  }
  comunCIM = c;
  cargasCIM = q;
  // Drops the sheet laid out for the former data, so that the next drawing sets its views and
  // frame from the new design instead of reusing the old positions.
  NuevaHojaCIM5();
  eco(comunCIM, cargasCIM, reduccion);
  SignosCargasCim5(comunCIM.NPATAS);
  // The same rows as in the echo, now with the signs of the foundation's axes; nothing has been
  // removed yet, so they are still numbered by hypothesis.
  TablaCargasCIM5(IFSAL, cargasCIM, "Número de casos de carga en cimentación", cargasCIM.NHIPOT,
                  "S.C.D.", false);
  // Both branches must set NCASOS, since the size below is computed from it. Without reduction
  // every leg of every hypothesis is a case: 3 hypotheses on 4 legs give 12.
  if (mismaPalabra(reduccion, "SI")) {
    CargasIgualesCim5(comunCIM.NPATAS, cargasCIM.NCASOS);
    TablaCargasCIM5(IFSAL, cargasCIM, "Número de casos de carga en cimentación", cargasCIM.NCASOS,
                    "S.C.D.", true);
  } else {
    cargasCIM.NCASOS = comunCIM.NPATAS * cargasCIM.NHIPOT;
  }
  // Grouped restrictions give a fixed 56. Ungrouped, each remaining case adds 17 to a base of 39:
  // six cases give 17 * 6 + 39 = 141, and one case gives 56, as when grouped. Each equal row
  // removed thus makes the ungrouped problem 17 restrictions smaller.
  const int nrest = mismaPalabra(comunCIM.AGRUP, "SI") ? 56 : 17 * cargasCIM.NCASOS + 39;
  if (!FijaICPD(nrest, VariablesCIM5)) return ErrorIrrecuperable(kRutina);
  st_memoria_repfuns(nrest, VariablesCIM5);
}

}  // namespace korvane

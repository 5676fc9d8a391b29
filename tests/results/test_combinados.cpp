// Combined load states and envelopes after a linear analysis of a triangle truss, against the
// truss worked by hand, and the failures of the combination step on arrays in the store.
//
// The truss: nodes 1 (0,0), 2 (4,0), 3 (4,3); node 1 pinned, node 2 on a roller in Y; bars
// 1-2, 2-3 and 1-3 of EA = 2.1e5. A load (Px, Py) at node 3 gives N13 = 1.25 Px,
// N23 = Py - 0.75 Px, N12 = 0; u3y = 3 N23 / EA, u3x = (5 N13 / EA - 0.6 u3y) / 0.8, u2x = 0;
// reactions R1x = -Px, R2y = (3 Px - 4 Py) / 4, R1y = -Py - R2y.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "estados_prueba.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/resultados.h"
#include "platform/rt/globals.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

constexpr std::array<double, 8> kAcero{2.1e8, 0, 0.3, 78.5, 1.2e-5, 2.75e5, 0, 0};
constexpr double kEA = 2.1e8 * 1e-3;

struct Carga3 {
  double px, py;
};

// Three simple states loading node 3; combined state 4 = 1.5 S1 + 0 S2 - 1 S3; envelope 5 of
// states (4, 1) with the criteria "MAXI MINI" (the other columns blank).
Modelo celosia(const std::vector<Carga3>& cargas) {
  Modelo m;
  m.nudos = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  m.restricciones = {{1, traslaciones(1, 1, 1)}, {2, traslaciones(0, 1, 1)},
                     {3, traslaciones(0, 0, 1)}};
  m.materiales = {kAcero};
  m.areas = {1e-3};
  m.grupos = {{{1, 2}, {2, 3}, {1, 3}}};
  for (const Carga3& c : cargas) m.estados.push_back(EstadoCarga{{{3, {c.px, c.py, 0, 0, 0, 0}}}});
  return m;
}

const std::vector<Carga3> kCargas = {{10, -20}, {7, 3}, {2, 4}};

class Combinados : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    IniArchivosLogicos();
    AvisosAnalisis = AvisosPivote = 1;
    LimiteMatrizMemoria = 60000;
    PonPresupuestoMemoriaAnalisis(-1);
    RegistraPasosEstados();
  }
  void TearDown() override {
    CierraArchivosLogicos();
    ConArchivos::TearDown();
  }
  // The truss with the combination and the envelope as the model reader leaves them.
  void coloca() {
    colocaModelo(celosia(kCargas));
    Contadores.NECC = 1;
    Contadores.NECE = 1;
    ponDobles("ESCO", 1, 3, 1, {1.5, 0.0, -1.0});
    ponCriterios({{"MAXI", "MINI"}});
    ponEnteros("LE05", {4, 1});
  }
  void analiza() {
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << contenido(".avs") << contenido(".err");
  }
  static int ent(const char* nombre, int i) {
    int p = 0;
    EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
    return p ? enteroMD(p + i - 1) : 0;
  }
  static int ecuacion(int n, int j) { return ent("NECU", ent("NUDI", n) + Contadores.NU * (j - 1)); }
  static double en(const std::string& a, int i) { return dobles(a).at(i - 1); }
};

// The hand results of the truss under (Px, Py) at node 3.
struct Mano {
  double u3x, u3y, n23, n13, r1x, r1y, r2y;
};
Mano mano(Carga3 c) {
  Mano m;
  m.n13 = 1.25 * c.px;
  m.n23 = c.py - 0.75 * c.px;
  m.u3y = 3 * m.n23 / kEA;
  m.u3x = (5 * m.n13 / kEA - 0.6 * m.u3y) / 0.8;
  m.r1x = -c.px;
  m.r2y = (3 * c.px - 4 * c.py) / 4;
  m.r1y = -c.py - m.r2y;
  return m;
}

TEST_F(Combinados, CombinacionYEnvolventeDeLaCelosia) {
  coloca();
  analiza();
  // 1.5 S1 - S3 is the truss under (13, -34).
  const Mano c = mano({13, -34});
  EXPECT_NEAR(en("DE04", ecuacion(3, 1)), c.u3x, 1e-15);
  EXPECT_NEAR(en("DE04", ecuacion(3, 2)), c.u3y, 1e-15);
  EXPECT_NEAR(en("DE04", ecuacion(2, 1)), 0.0, 1e-15);
  EXPECT_NEAR(en("ES04", 4 * 1 + 3), c.n23, 1e-9);
  EXPECT_NEAR(en("ES04", 4 * 2 + 3), c.n13, 1e-9);
  EXPECT_NEAR(en("RE04", -ecuacion(1, 1)), c.r1x, 1e-9);
  EXPECT_NEAR(en("RE04", -ecuacion(1, 2)), c.r1y, 1e-9);
  EXPECT_NEAR(en("RE04", -ecuacion(2, 2)), c.r2y, 1e-9);
  for (int r = 1; r <= Contadores.NR; ++r)
    EXPECT_EQ(en("FU04", Contadores.NEQ + r), en("RE04", r));
  // The envelope of states 4 and 1: DX by "MAXI", DY by "MINI", DZ blank.
  const Mano s1 = mano(kCargas[0]);
  EXPECT_NEAR(en("DE05", ecuacion(3, 1)), std::max(c.u3x, s1.u3x), 1e-15);
  EXPECT_NEAR(en("DE05", ecuacion(3, 2)), std::min(c.u3y, s1.u3y), 1e-15);
  EXPECT_NEAR(en("RE05", -ecuacion(1, 1)), std::max(c.r1x, s1.r1x), 1e-9);
  EXPECT_NEAR(en("RE05", -ecuacion(1, 2)), std::min(c.r1y, s1.r1y), 1e-9);
  EXPECT_NEAR(en("RE05", -ecuacion(2, 2)), std::min(c.r2y, s1.r2y), 1e-9);
  EXPECT_EQ(en("RE05", -ecuacion(1, 3)), 0.0);
  // The program's force table holds the combined and envelope states after the simple ones.
  const int ne = Contadores.NE;
  EXPECT_NEAR(en("ESF", 2 + 2 * ne * 3), -c.n23, 1e-9);  // ESF(2, 1, 4)
  EXPECT_EQ(contenido(".err").find("ERROR"), std::string::npos);
}

TEST_F(Combinados, SinLosArreglosDelEstadoDePesoCero) {
  coloca();
  analiza();
  const std::vector<std::string> familias = {"DE", "ES", "FU", "RE"};
  for (const auto& r : familias) ASSERT_EQ(BORRA(nombreDe(r.c_str(), 2)), 0);
  EstadoProceso = 0;
  ASSERT_EQ(COMBI(0), 0) << contenido(".err");
  for (const auto& r : familias) {
    const auto c = dobles(nombreDe(r.c_str(), 4)), a = dobles(nombreDe(r.c_str(), 1)),
               b = dobles(nombreDe(r.c_str(), 3));
    ASSERT_EQ(c.size(), a.size()) << r;
    for (std::size_t i = 0; i < c.size(); ++i)
      EXPECT_NEAR(c[i], 1.5 * a[i] - b[i], 1e-12 * (1 + std::fabs(c[i]))) << r << " " << i;
  }
}

TEST_F(Combinados, UnSegundoAnalisisDaLosMismosArreglos) {
  coloca();
  analiza();
  std::vector<std::vector<double>> antes;
  for (const char* a : {"DE04", "ES04", "FU04", "RE04", "DE05", "ES05", "FU05", "RE05"})
    antes.push_back(dobles(a));
  analiza();
  int i = 0;
  for (const char* a : {"DE04", "ES04", "FU04", "RE04", "DE05", "ES05", "FU05", "RE05"})
    EXPECT_EQ(dobles(a), antes[i++]) << a;
}

TEST_F(Combinados, SinCoeficientesElPasoFalla) {
  coloca();
  ASSERT_EQ(BORRA("ESCO"), 0);
  EstadoProceso = 0;
  ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
  PEMOAN(1);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string err = contenido(".err");
  EXPECT_NE(err.find(" ** ERROR ** En estados combinados\n"
                     "    Falta informacion de coeficientes de ponderacion\n"
                     "    durante el calculo de desplazamientos"),
            std::string::npos)
      << err;
  for (const char* a : {"DE04", "ES04", "FU04", "RE04", "DE05"}) EXPECT_FALSE(hayArreglo(a)) << a;
}

// Combination step on arrays in the store: one node, three equations, three restraints.
class CombinadosEnAlmacen : public ConArchivos, public UnNudo {};

TEST_F(CombinadosEnAlmacen, CoeficientesNulosYFaltaDeUnEstado) {
  coloca(2, 2, 0);
  estado(1, 2);
  estado(2, 5);
  ponDobles("ESCO", 2, 2, 1, {0.0, 0.0, 0.0, -2.0});  // state 3: nothing; state 4: -2 S2
  ASSERT_EQ(COMBI(1), 0);
  for (const char* a : {"DE03", "ES03", "FU03", "RE03"})
    for (double v : dobles(a)) EXPECT_EQ(v, 0.0) << a;
  EXPECT_DOUBLE_EQ(dobles("RE04")[2], -10.0 * escala(2));
  EXPECT_FALSE(hayArreglo("TE03"));
  // A state with a weight must have its arrays: the reactions of state 2 missing.
  ASSERT_EQ(BORRA("RE02"), 0);
  EXPECT_EQ(COMBI(1), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".err").find(" ** ERROR ** En estados combinados\n"
                                   "    Falta informacion de reacciones\n"
                                   "    Para el estado          2"),
            std::string::npos);
}

TEST_F(CombinadosEnAlmacen, FalloDelAlmacenFallaElPaso) {
  // A store too small for the combined arrays: the creation fails and so does the step, in
  // the menu mode as in the direct one.
  for (int flag : {1, 0}) {
    reiniciaMensajes();
    coloca(1, 1, 0, 600);
    estado(1, 1);
    ponDobles("ESCO", 1, 1, 1, {1.0});
    int cabe = 0, p = 0;
    ASSERT_EQ(HUECO("D", cabe, p), 0);
    ponDobles("RELLENO", cabe - 2, 1, 1, {});
    EXPECT_EQ(COMBI(flag), 1) << flag;
    EXPECT_EQ(EstadoProceso, 1);
    EXPECT_NE(contenido(".err").find("MSDESE"), std::string::npos);
  }
}

TEST_F(CombinadosEnAlmacen, SinEstadosCombinados) {
  coloca(1, 0, 0);
  EXPECT_EQ(COMBI(0), 0);
  EXPECT_EQ(contenido(".evd").find("No existen estados combinados"), std::string::npos);
  EXPECT_EQ(COMBI(1), 0);
  EXPECT_NE(contenido(".evd").find(" * ATENCION * No existen estados combinados"),
            std::string::npos);
}

}  // namespace

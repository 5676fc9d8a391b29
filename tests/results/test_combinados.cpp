// Combined load states and envelopes after a linear analysis of a triangle truss, against the
// truss worked by hand, and the failures of the combination step on arrays in the store.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "celosia_prueba.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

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

namespace {

// One plane element (9 points) pulled by sx = 1000 in state 1 and by sy = 500 in state 2;
// state 3 = S1 - S2 has sx 1000, sy -500: s1 1000, s2 -500, R 750, s1 along X, von Mises
// sqrt(1000^2 + 500^2 + 1000 x 500) = 1322.876, energy (1000^2 + 500^2) x the point's factor.
TEST_F(CombinadosEnAlmacen, TensionesPlanasSeDerivanDeLasComponentesCombinadas) {
  coloca(2, 1, 0);
  auto& c = Contadores;
  c.NE = 1;
  c.NGE = 1;
  c.hayBNRE = 0;
  c.hayEPTP = 1;
  ponEnteros("IGRU", {3, 1, 1, 4}, 4);
  const double factor = 2e-6;
  for (int s : {1, 2}) {
    estado(s, 0);
    std::vector<double> te(10 * 9);
    for (int j = 0; j < 9; ++j) {
      double* v = te.data() + 10 * j;
      v[s == 1 ? 0 : 1] = s == 1 ? 1000 : 500;
      valoresTension(v, 0, factor);
    }
    ponDobles(nombreDe("TE", s), 10, 9, 1, te);
  }
  ponDobles("ESCO", 1, 2, 1, {1.0, -1.0});
  ASSERT_EQ(COMBI(1), 0);
  const std::vector<double> te = dobles("TE03");
  ASSERT_EQ(te.size(), 90u);
  for (int j = 0; j < 9; ++j) {
    const double* v = te.data() + 10 * j;
    EXPECT_DOUBLE_EQ(v[0], 1000);
    EXPECT_DOUBLE_EQ(v[1], -500);
    EXPECT_DOUBLE_EQ(v[3], 1000);
    EXPECT_DOUBLE_EQ(v[4], -500);
    EXPECT_DOUBLE_EQ(v[6], 750);
    EXPECT_NEAR(v[7], 0, 1e-12);
    EXPECT_NEAR(v[8], 1322.8757, 1e-4);
    EXPECT_NEAR(v[9], 1.25e6 * factor, 1e-12);
  }
}

}  // namespace

// The nonlinear incremental analysis on models read from their data text: the Euler load of a
// pinned column in one block and in several, the bisection with moving coordinates, the linear
// truss worked by hand, the other load states left linear, the interrupt command at an
// increment and from the input of a headless run, the critical factor of a new model, and the
// refused nonlinear parameters.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iomanip>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "files/files.h"
#include "info/resultados.h"
#include "input/modelo2.h"
#include "noli/noli_prueba.h"
#include "reader/entorno.h"
#include "results/estados_prueba.h"

namespace korvane {
namespace {

using namespace prueba;

// Occurrences of a text.
std::size_t veces(const std::string& en, const std::string& que) {
  std::size_t n = 0;
  for (std::size_t i = en.find(que); i != std::string::npos; i = en.find(que, i + 1)) ++n;
  return n;
}

TEST_F(NoLineal, ColumnaBiarticuladaDaLaCargaDeEuler) {
  // Pcr = pi^2 E Iz / L^2 = 6476.88, so the critical load factor under P = 1000 is 6.47688.
  // The bars use the exact stability functions of the axial force, so every subdivision gives
  // the Euler load up to the smallest increment TOLC x FACM / NINC = 1e-4 (from below).
  const double critico = std::numbers::pi * std::numbers::pi * kE * kIz / (kL * kL) / kP;
  for (int n : {1, 2, 4, 8}) {
    SCOPED_TRACE(n);
    nuevaCarga();
    analiza(columna(n, {}));
    ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
    EXPECT_LE(FactorCargaCritica, critico + 1e-9);
    EXPECT_GT(FactorCargaCritica, critico - 1e-4);
    // The state holds the accumulated shortening at the critical factor: P L / (E A) each.
    EXPECT_NEAR(u(n + 1, 1), -FactorCargaCritica * kP * kL / (kE * 0.01), 1e-12);
    // Back to the coordinates before the analysis, the load vector at factor 1, no work array.
    const auto x = dobles("COOR");
    for (int i = 0; i <= n; ++i) EXPECT_DOUBLE_EQ(x[i], kL * i / n);
    EXPECT_DOUBLE_EQ(dobles("VC01")[ecuacion(n + 1, 1) - 1], -kP);
    for (const char* a : {"CARGA_T", "VC_A", "VC_A0", "DESP_A", "ESF_A", "ESF_A0", "COOR_0"})
      EXPECT_FALSE(existe(a)) << a;
    EXPECT_EQ(HayResultados, 1);
    std::printf("  columna de %d barras: factor crítico %.6f (Euler %.6f)\n", n, FactorCargaCritica,
                critico);
  }
}

TEST_F(NoLineal, ColumnaEnVariosBloques) {
  // 400 bars, 1200 equations: a small heap budget splits the band matrix into blocks, and the
  // increments find the same critical factor as with one block, below the Euler load by less
  // than the smallest increment 1e-2.
  const double critico = std::numbers::pi * std::numbers::pi * kE * kIz / (kL * kL) / kP;
  Parametros p;
  p.tolc = 1e-2;
  PonPresupuestoMemoriaAnalisis(20000);
  analiza(columna(400, p));
  ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
  EXPECT_GT(Contadores.NBLOQS, 1);
  const double enBloques = FactorCargaCritica;
  EXPECT_LE(enBloques, critico + 1e-9);
  EXPECT_GT(enBloques, critico - 1e-2);
  nuevaCarga();
  PonPresupuestoMemoriaAnalisis(-1);
  analiza(columna(400, p));
  ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
  EXPECT_EQ(Contadores.NBLOQS, 1);
  EXPECT_EQ(FactorCargaCritica, enBloques);
}

TEST_F(NoLineal, BiseccionConCoordenadasActualizadas) {
  // "INC1" and "INC2" always follow the displacements with the coordinates; the bars turn with
  // their nodes but keep the length their strains are measured on, so the column buckles at
  // Pcr = pi^2 E Iz / L^2 of its length before the analysis. The bisection halves the increment
  // at every iteration after the first loss of stability, from the last state with a stable
  // tangent, down to 1e-6 of the first increment.
  const double ea = kE * 0.01;
  const double critico = std::numbers::pi * std::numbers::pi * kE * kIz / (kL * kL) / kP;
  for (const char* metodo : {"INC1", "INC2"}) {
    SCOPED_TRACE(metodo);
    nuevaCarga();
    Parametros p;
    p.metan = metodo;
    analiza(columna(2, p));
    ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
    std::printf("  %s: factor crítico %.6f (Euler %.6f)\n", metodo, FactorCargaCritica, critico);
    EXPECT_NEAR(FactorCargaCritica, critico, p.tolc * critico);
    EXPECT_GT(FactorCargaCritica, critico - 2e-6);
    EXPECT_NE(avisos().find("factor de carga crítico =  "), std::string::npos) << avisos();
    const auto x = dobles("COOR");
    for (int i = 0; i <= 2; ++i) EXPECT_DOUBLE_EQ(x[i], kL * i / 2);
    for (const char* a : {"CARGA_T", "VC_A", "VC_AV", "DESP_A", "DESP_AV", "ESF_A", "ESF_AV",
                          "COOR_0", "COOR_AV"})
      EXPECT_FALSE(existe(a)) << a;
    // The shortening of the whole column: Pcr L0 / (E A).
    EXPECT_NEAR(-u(3, 1), kL * FactorCargaCritica * kP / ea, 1e-9);
  }
}

TEST_F(NoLineal, CargaPequenaIgualAlAnalisisLineal) {
  // The triangle truss: u3 = (1/1500, -11/28000) under (10, -20) at node 3, EA = 2.1e5.
  const std::string modelo =
      ">COORDENADAS\n1 0.0 0.0\n2 4.0 0.0\n3 4.0 3.0\n>RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n"
      "2 DY\n>MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 1.0E-3\n>ELEMENTOS\n"
      "GRUPO 1 BNA\n1 1 2 1 1\n2 2 3 1 1\n3 1 3 1 1\n>CARGAS\nESTADO 1 \"S1\"\nCARGAS EN NUDOS\n"
      "3 10.0 -20.0\n";
  Parametros lin;
  lin.tipan = "LINE";
  analiza(prueba::kControl + bloqueAnalisis(lin) + modelo);
  ASSERT_EQ(EstadoProceso, 0);
  const std::vector<double> de = dobles("DE01"), es = dobles("ES01"), re = dobles("RE01");
  EXPECT_NEAR(u(3, 1), 1.0 / 1500.0, 1e-15);
  EXPECT_NEAR(u(3, 2), -11.0 / 28000.0, 1e-15);
  // Without large displacements or axial-force effects every increment is linear: ten
  // increments of 0.1 add up to the linear answer.
  nuevaCarga();
  Parametros p;
  p.gfa = "NO";
  p.facm = 1.0;
  p.ninc = 10;
  analiza(prueba::kControl + bloqueAnalisis(p) + modelo);
  ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
  EXPECT_DOUBLE_EQ(FactorCargaCritica, 1.0);
  auto igual = [](const std::vector<double>& a, const std::vector<double>& b, const char* n) {
    ASSERT_EQ(a.size(), b.size()) << n;
    for (std::size_t i = 0; i < a.size(); ++i)
      EXPECT_NEAR(a[i], b[i], 1e-9 * std::fabs(b[i]) + 1e-18) << n << " " << i;
  };
  igual(dobles("DE01"), de, "DE01");
  // The axial forces of the bars (values 1 of each end); the second value of a truss end is
  // an energy density, quadratic in the force, which a sum of increments does not give.
  const auto es2 = dobles("ES01");
  ASSERT_EQ(es2.size(), es.size());
  for (std::size_t i = 0; i < es.size(); i += 2) EXPECT_NEAR(es2[i], es[i], 1e-9 * std::fabs(es[i])) << i;
  igual(dobles("RE01"), re, "RE01");
}

TEST_F(NoLineal, LosDemasEstadosConservanSusResultadosLineales) {
  // Two states on the triangle truss; the nonlinear analysis of state 2 leaves state 1 with its
  // linear answer u3 = (1/1500, -11/28000) under (10, -20), not with a solution of the tangent
  // stiffness of the last increment.
  const std::string modelo =
      ">COORDENADAS\n1 0.0 0.0\n2 4.0 0.0\n3 4.0 3.0\n>RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n"
      "2 DY\n>MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 1.0E-3\n>ELEMENTOS\n"
      "GRUPO 1 BNA\n1 1 2 1 1\n2 2 3 1 1\n3 1 3 1 1\n>CARGAS\nESTADO 1 \"S1\"\nCARGAS EN NUDOS\n"
      "3 10.0 -20.0\nESTADO 2 \"S2\"\nCARGAS EN NUDOS\n3 500.0 -1000.0\n";
  Parametros p;
  p.nec = 2;
  p.gd = "SI";
  p.facm = 1.0;
  analiza(prueba::kControl + bloqueAnalisis(p) + modelo);
  ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
  EXPECT_NEAR(u(3, 1), 1.0 / 1500.0, 1e-15);
  EXPECT_NEAR(u(3, 2), -11.0 / 28000.0, 1e-15);
  // State 2 is fifty times state 1: with large displacements the answer is no longer fifty
  // times the linear one, but close to it.
  EXPECT_NE(u(3, 1, "DE02"), 50.0 / 1500.0);
  EXPECT_NEAR(u(3, 1, "DE02"), 50.0 / 1500.0, 0.05 * 50.0 / 1500.0);
  EXPECT_DOUBLE_EQ(FactorCargaCritica, 1.0);
  for (const char* a : {"LDE01", "LES01", "LFU01", "LRE01"}) EXPECT_FALSE(existe(a)) << a;
}

TEST_F(NoLineal, InterrupcionEnUnIncrementoNoDejaResultados) {
  // The command arrives while the results of the third increment are drawn up: the next
  // increment's checkpoint stops the run.
  int llamadas = 0;
  FijaPasoResultados("LeyesEsfuerzos", [&llamadas](int) {
    if (++llamadas == 4) {
      kit::Mensaje m;
      m.tipo = kit::MsjMenu;
      m.valor = 4001;
      kit::publicaMensaje(m);
    }
    return 0;
  });
  Parametros p;
  p.gd = "SI";
  analiza(columna(2, p));
  EXPECT_EQ(EstadoProceso, 10);
  EXPECT_EQ(llamadas, 4);
  EXPECT_EQ(HayResultados, 0);
  EXPECT_EQ(Resultados.desplazamientos, 0);
  EXPECT_EQ(Resultados.esfuerzos, 0);
  EXPECT_EQ(FactorCargaCritica, 0.0);
  for (const char* a : {"DE01", "ES01", "TE01", "FU01", "RE01", "CARGA_T", "DESP_A", "ESF_A",
                        "VC_A0", "COOR_0", "COOR_A0"})
    EXPECT_FALSE(existe(a)) << a;
  EXPECT_TRUE(existe("VC01"));
  const auto x = dobles("COOR");
  for (int i = 0; i <= 2; ++i) EXPECT_DOUBLE_EQ(x[i], kL * i / 2);
  EXPECT_DOUBLE_EQ(dobles("VC01")[ecuacion(3, 1) - 1], -kP);
  EXPECT_EQ(avisos().find("** ERROR ** en el an"), std::string::npos);
}

#ifdef KORVANE_EXE
// Headless, the interrupt command typed while a long nonlinear analysis runs stops it at its
// next checkpoint, and the command queued behind it (leaving) is carried out afterwards. The
// interrupt is typed once the evolution file shows accepted increments (the file is written in
// blocks, so by then some hundred of the 20,000 have run), however slowly the machine goes.
TEST(NoLinealSinVentanas, LaInterrupcionDesdeLaEntradaDetieneElAnalisisYLuegoSeSale) {
  CarpetaTemporal dir;
  Parametros p;
  p.ninc = 20000;
  p.facm = 6.0;
  {
    std::ofstream f(dir.archivo("largo.kvz"), std::ios::binary);
    f << columna(100, p) << ">ESCRITURA RESULTADOS\n";
  }
  // A bound of ten minutes on the wait, so that a program that never writes cannot hold the
  // suite; the count below then tells what went wrong.
  const std::string orden =
      "cd '" + dir.archivo("") + "' && (echo 40120; n=0; until grep -q ' ANL. Incremento' "
      "largo.evd 2>/dev/null || [ $n -ge 12000 ]; do sleep 0.05; n=$((n + 1)); done; "
      "echo 4001; echo 40124) | XDG_CONFIG_HOME='" + dir.archivo("conf") +
      "' KORVANE_KIT=headless '" KORVANE_EXE "' largo.kvz > salida.txt 2> errores.txt";
  const int r = std::system(orden.c_str());
  ASSERT_TRUE(WIFEXITED(r));
  // The run was interrupted (status 3), and the analysis says so.
  const std::string errores = bytesDe(dir.archivo("errores.txt"));
  EXPECT_EQ(WEXITSTATUS(r), 3) << errores;
  EXPECT_NE(errores.find("* ATENCION * En Analizar\nProceso interrumpido por la orden 4001 "
                         "(Finalizar proceso actual).\nEstado de salida 3: proceso interrumpido\n"),
            std::string::npos)
      << errores;
  const std::string evd = bytesDe(dir.archivo("largo.evd"));
  std::size_t incrementos = 0;
  for (std::size_t i = evd.find(" ANL. Incremento"); i != std::string::npos;
       i = evd.find(" ANL. Incremento", i + 1))
    ++incrementos;
  EXPECT_GT(incrementos, 0u) << evd;
  EXPECT_LT(incrementos, 20000u / 2);
  EXPECT_EQ(evd.find("Finalizado el an"), std::string::npos);
  // The results listing is not written for an interrupted analysis.
  EXPECT_EQ(bytesDe(dir.archivo("largo.rst")).find("Desplazamientos"), std::string::npos);
}

// A user's runs of the nonlinear analysis, headless: the shallow arch of the data file, whose
// limit point (8.0028, the closed form of noli_prueba.h) ten increments of 1 used to leap over to
// report 10.000, and the Euler column of the examples by every method. The evolution file names
// the analysis and its increments.
TEST(NoLinealSinVentanas, ElArcoSeDetieneEnSuPuntoLimiteYLaColumnaEnLaCargaDeEuler) {
  double w = 0.0;
  const double limite = CelosiaRebajada{}.limiteCerrado(w) / kF;
  const double euler = std::numbers::pi * std::numbers::pi * kE * kIz / (kL * kL) / kP;
  const std::string arco = bytesDe(std::string(KORVANE_TEST_DATA) + "/noli/arco.kvz");
  const std::string columna = bytesDe(std::string(KORVANE_SOURCE_DIR) + "/examples/euler.kvz");
  const struct {
    const std::string& modelo;
    const char* metodo;
    double critico;
  } casos[] = {{arco, "INCR", limite}, {arco, "INC1", limite}, {arco, "INC2", limite},
               {columna, "INCR", euler}, {columna, "INC1", euler}, {columna, "INC2", euler}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.metodo) + (&c.modelo == &arco ? " arco" : " columna"));
    CarpetaTemporal dir;
    std::string modelo = c.modelo;
    modelo.replace(modelo.find("METAN = INCR"), 12, std::string("METAN = ") + c.metodo);
    escribeBytes(dir.archivo("m.kvz"), modelo);
    ASSERT_EQ(ejecutaKorvane(dir, "m.kvz", "40120\n"), 0) << bytesDe(dir.archivo("errores.txt"));
    const std::string evd = bytesDe(dir.archivo("m.evd"));
    for (const std::string& linea :
         {std::string(" Tipo de analisis       : NOLI\n"),
          std::string(" Metodo de analisis     : ") + c.metodo + "\n",
          std::string(" Numero de incrementos  :   10\n")})
      EXPECT_NE(evd.find(linea), std::string::npos) << linea << evd;
    // The increments report no pivot; the column's missing section sizes are said once, in the
    // warnings file and on standard error (the warnings window of a run without windows).
    const std::string err = bytesDe(dir.archivo("m.err")), salida = bytesDe(dir.archivo("errores.txt"));
    EXPECT_EQ(err.find("Pivote"), std::string::npos) << err;
    EXPECT_EQ(salida.find("Pivote"), std::string::npos) << salida;
    if (&c.modelo == &columna) {
      const std::string aviso = "**AVISO No hay datos suficientes (falta b y/o h y/o De";
      EXPECT_EQ(veces(bytesDe(dir.archivo("m.avs")), aviso), 1u);
      EXPECT_EQ(veces(salida, aviso), 1u) << salida;
    }
    // FACM 10 in 10 increments: resolved to TOLC of the first increment, 1e-4.
    const double resolucion = 1e-4 * 10.0 / 10;
    if (std::string(c.metodo) == "INCR") {
      const std::string clave = "Factor de carga cr\xC3\xADtico: ";
      const std::size_t p = evd.find(clave);
      ASSERT_NE(p, std::string::npos) << evd;
      EXPECT_NEAR(std::stod(evd.substr(p + clave.size(), 10)), c.critico, resolucion);
      // As many increments said done as the evolution file lists.
      std::size_t lineas = 0;
      for (std::size_t i = evd.find(" ANL. Incremento"); i != std::string::npos;
           i = evd.find(" ANL. Incremento", i + 1))
        ++lineas;
      std::ostringstream realizados;
      realizados << "Realizados: " << std::setw(4) << lineas << " incrementos de carga";
      EXPECT_NE(evd.find(realizados.str()), std::string::npos) << evd;
    } else {
      // The message of the bisecting methods gives the factor with three decimals.
      const std::string salida = bytesDe(dir.archivo("errores.txt"));
      const std::string clave = "factor de carga cr\xC3\xADtico =  ";
      const std::size_t p = salida.find(clave);
      ASSERT_NE(p, std::string::npos) << salida;
      EXPECT_NEAR(std::stod(salida.substr(p + clave.size(), 8)), c.critico, 5e-4 + resolucion);
    }
  }
}

// The Euler column of the examples without its support across at node 2 turns about node 1: a
// user's nonlinear run of it, by every method, is a failed analysis (exit status 4) whose errors
// file names the zero pivot of node 2's rotation once.
TEST(NoLinealSinVentanas, UnMecanismoEsUnAnalisisFallidoQueNombraSuNudo) {
  std::string columna = bytesDe(std::string(KORVANE_SOURCE_DIR) + "/examples/euler.kvz");
  columna.replace(columna.find("\n2 DY\n"), 6, "\n");
  for (const char* metodo : {"INCR", "INC1", "INC2"}) {
    SCOPED_TRACE(metodo);
    CarpetaTemporal dir;
    std::string modelo = columna;
    modelo.replace(modelo.find("METAN = INCR"), 12, std::string("METAN = ") + metodo);
    escribeBytes(dir.archivo("m.kvz"), modelo);
    const int r = ejecutaKorvane(dir, "m.kvz", "40120\n");
    const std::string salida = bytesDe(dir.archivo("errores.txt")), err = bytesDe(dir.archivo("m.err"));
    EXPECT_TRUE(WIFEXITED(r) && WEXITSTATUS(r) == 4) << salida;
    EXPECT_EQ(veces(err, "   Pivote <= 0 ("), 1u) << err;
    EXPECT_NE(err.find("   Corresponde al GDL GZ del nudo      2"), std::string::npos) << err;
    EXPECT_EQ(salida.find("factor de carga cr"), std::string::npos) << salida;
  }
}
#endif

// The tangent that stops being positive definite is what the increments look for: no pivot is
// reported while they run, whatever the method, and what the results of every increment warn of
// (the frame bar's section has no b, h or De for its bending stresses) is said once a run, in
// the warnings file and the warnings window alike. A mechanism is still a fault of the model,
// its zero pivot and node reported once, and the analysis fails: the linear one after a
// nonlinear run, and a nonlinear one by any method (a bisecting method used to halve its way
// down to a critical factor 0 and end as a success). The column pinned at node 1 alone (node 2 free
// across) turns about node 1: GZ1 = GZ2 = theta, DY2 = L theta. Its equations are GZ of node 1,
// then DX, DY, GZ of node 2; the null vector's last entry, GZ of node 2 (equation 4), is where
// the elimination meets the zero pivot.
TEST_F(NoLineal, LosIncrementosNoInformanPivotesYAvisanUnaVez) {
  const std::string avisoB = "**AVISO No hay datos suficientes (falta b y/o h y/o De";
  RegistraPasosLeyes();
  for (const char* metodo : {"INCR", "INC1", "INC2"}) {
    SCOPED_TRACE(metodo);
    nuevaCarga();
    ReiniciaAvisos();
    Parametros p;
    p.metan = metodo;
    analiza(columna(1, p));
    ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
    ASSERT_GT(FactorCargaCritica, 6.0);
    ASSERT_LT(FactorCargaCritica, 7.0);
    const std::string err = errores(), avs = avisos();
    EXPECT_EQ(err.find("Pivote"), std::string::npos) << err;
    EXPECT_EQ(err.find("** ERROR"), std::string::npos) << err;
    EXPECT_EQ(avs.find("Pivote"), std::string::npos) << avs;
    EXPECT_EQ(veces(avs, avisoB), 1u) << avs;
    std::string ventana;
    for (const std::string& l : LineasVentanaAvisos()) ventana += l + "\n";
    EXPECT_EQ(veces(ventana, avisoB), 1u) << ventana;
    EXPECT_EQ(ventana.find("Pivote"), std::string::npos) << ventana;
    // The bisecting methods' last line, with the switches as they were before the run.
    if (std::string(metodo) != "INCR") {
      EXPECT_EQ(veces(ventana, "Iter: "), 1u) << ventana;
    }
  }
  Parametros mecanismo;
  mecanismo.tipan = "LINE";
  std::string suelta = columna(1, mecanismo);
  suelta.replace(suelta.find("\n2 DY\n"), 6, "\n");
  for (const char* metodo : {"LINE", "INCR", "INC1", "INC2"}) {
    SCOPED_TRACE(metodo);
    nuevaCarga();
    ReiniciaAvisos();
    std::string modelo = suelta;
    if (std::string(metodo) != "LINE") {
      modelo.replace(modelo.find("TIPAN = LINE"), 12, "TIPAN = NOLI");
      modelo.replace(modelo.find("METAN = INCR"), 12, std::string("METAN = ") + metodo);
    }
    analiza(modelo);
    // A failed analysis, whatever the method, with no factor found.
    EXPECT_EQ(EstadoProceso, 1);
    EXPECT_EQ(HayResultados, 0);
    EXPECT_FALSE(existe("DE01"));
    EXPECT_EQ(avisos().find("Iter: "), std::string::npos);
    const std::string err = errores();
    EXPECT_EQ(veces(err, "   Pivote <= 0 ("), 1u) << err;
    EXPECT_NE(err.find("   Ecuación     4 global."), std::string::npos) << err;
    EXPECT_NE(err.find("   Corresponde al GDL GZ del nudo      2"), std::string::npos) << err;
  }
}

TEST_F(NoLineal, UnModeloNuevoNoTieneFactorDeCargaCritico) {
  analiza(columna(2, {}));
  ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
  ASSERT_GT(FactorCargaCritica, 6.0);
  // The next model, linear or not, answers 0 until its own nonlinear analysis has run.
  for (const char* tipo : {"LINE", "NOLI"}) {
    SCOPED_TRACE(tipo);
    nuevaCarga();
    Parametros p;
    p.tipan = tipo;
    ASSERT_EQ(lee(columna(1, p)), 0) << avisos();
    double factor = -1.0;
    AvisoFccrit(1, factor);
    EXPECT_EQ(factor, 0.0);
  }
}

TEST_F(NoLineal, ParametrosNoValidos) {
  struct Caso {
    std::function<void(Parametros&)> cambia;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {[](Parametros& p) { p.metan = "INC3"; }, "Método de análisis No Lineal:INC3* no válido"},
      {[](Parametros& p) { p.ninc = 0; }, "Número de incrementos de carga:"},
      {[](Parametros& p) { p.nec = 0; }, "Estado de carga del análisis No Lineal:"},
      {[](Parametros& p) { p.nec = 2; }, "Estado de carga del análisis No Lineal: 2, no válido"},
      {[](Parametros& p) { p.tolc = 0.0; }, "Tolerancia del análisis No Lineal:"},
      {[](Parametros& p) { p.gd = "SIN"; }, "Opción de grandes desplazamientos:SIN * no válida"},
      {[](Parametros& p) { p.gfa = "MRG"; }, "Opción de esfuerzo axil:MRG * no válida"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    nuevaCarga();
    Parametros p;
    c.cambia(p);
    EXPECT_EQ(lee(columna(1, p)), 1);
    EXPECT_NE(avisos().find(c.mensaje), std::string::npos) << avisos();
  }
  // A method word that reaches the analysis unchecked is refused there.
  nuevaCarga();
  ASSERT_EQ(lee(columna(1, {})), 0);
  Params.METAN = "XXXX";
  EstadoProceso = 0;
  ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
  PEMOAN(1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("** ERROR **\n   Método de análisis *XXXX* no válido"), std::string::npos)
      << errores();
}

// The sums of the increments: a state's displacements DEnn (element forces ESnn) copied into
// DESP_A (ESF_A) the first time and added to it after; a state without them is warned of and
// gives 1, leaving the sums as they were. DE01 = (1, 2, 3) twice gives (2, 4, 6), then DE02 =
// (0.5, -4, 10) gives (2.5, 0, 16).
using Acumulados = ConAnalisis;

TEST_F(Acumulados, LosIncrementosSeSumanEstadoAEstado) {
  const struct {
    const char *raiz, *destino, *falta;
    int (*acumula)(int);
  } casos[] = {{"DE", "DESP_A", "** ATENCION Faltan desplazamientos (DE03)", &MDESP_A},
               {"ES", "ESF_A", "** ATENCION Faltan esfuerzos (ES03)", &MESF_A}};
  ASSERT_EQ(INICMD(100'000), 0);
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.destino);
    ponDobles(nombreDe(c.raiz, 1), 3, 1, 1, {1, 2, 3});
    ponDobles(nombreDe(c.raiz, 2), 3, 1, 1, {0.5, -4, 10});
    ASSERT_EQ(c.acumula(1), 0);
    EXPECT_EQ(dobles(c.destino), (std::vector<double>{1, 2, 3}));
    ASSERT_EQ(c.acumula(1), 0);
    EXPECT_EQ(dobles(c.destino), (std::vector<double>{2, 4, 6}));
    ASSERT_EQ(c.acumula(2), 0);
    EXPECT_EQ(dobles(c.destino), (std::vector<double>{2.5, 0, 16}));
    EXPECT_EQ(c.acumula(3), 1);
    EXPECT_EQ(dobles(c.destino), (std::vector<double>{2.5, 0, 16}));
    EXPECT_NE(contenido(".avs").find(c.falta), std::string::npos) << contenido(".avs");
  }
}

}  // namespace
}  // namespace korvane

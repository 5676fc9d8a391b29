// Shape designs run headless as a user runs them: the L plate of model m1 (thickness and both
// control points, weight under a displacement limit) by the automatic design, direct and
// approximate, and by the genetic algorithm, each to its final listing on the mesh of its last
// design; and a strip whose best height follows from the elongation of a bar.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rt/texto.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

std::string datos(const std::string& nombre) { return bytesDe(std::string(KORVANE_TEST_DATA) + "/shape/" + nombre); }

std::string cambia(std::string t, const std::string& de, const std::string& a) {
  const std::size_t p = t.find(de);
  EXPECT_NE(p, std::string::npos) << de;
  if (p != std::string::npos) t.replace(p, de.size(), a);
  return t;
}

int cuenta(const std::string& t, const std::string& s) {
  int n = 0;
  for (std::size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++n;
  return n;
}

// Start weight of m1: 78.5 x 0.01 x the area of the file's mesh (13530.06, the sum of its
// triangles), and the displacement limit of node 175.
constexpr double kPesoInicial = 78.5 * 0.01 * 13530.06;
constexpr double kLimite = 2.5e-5;

// The mesh of a data listing: the nodes of a coordinate section and the node lists of the
// element section that follows it.
struct Malla {
  std::map<int, std::pair<double, double>> nudos;
  std::map<int, std::vector<int>> elementos;
};

// Every mesh listed in the data-and-results file, in its order.
std::vector<Malla> mallasListadas(const std::string& rst) {
  std::vector<Malla> mallas;
  enum { Nada, Nudos, Elementos } seccion = Nada;
  for (const std::string& l : lineasDe(rst)) {
    if (l.find("C O O R D E N A D A S   D E   L O S   N U D O S") != std::string::npos) {
      mallas.emplace_back();
      seccion = Nudos;
      continue;
    }
    if (l.find("E L E M E N T O S   D E L   G R U P O") != std::string::npos && !mallas.empty()) {
      seccion = Elementos;
      continue;
    }
    for (const char* otra : {"R E S T R I C C I O N E S", "M A T E R I A L E S", "P R O P I E D A D E S", "C A R G A S",
                             "D E S P L A Z A M I E N T O S"})
      if (l.find(otra) != std::string::npos) seccion = Nada;
    std::istringstream in(l);
    if (seccion == Nudos) {
      int n = 0;
      double x = 0, y = 0, z = 0;
      if (in >> n >> x >> y >> z && l.find('E') != std::string::npos) mallas.back().nudos[n] = {x, y};
    } else if (seccion == Elementos) {
      // Number, material, property set, local axes, design element, then the four nodes.
      std::vector<int> v;
      int k = 0;
      while (in >> k) v.push_back(k);
      if (v.size() == 9) mallas.back().elementos[v[0]] = {v[5], v[6], v[7], v[8]};
    }
  }
  return mallas;
}

// The area of a listed mesh, each triangle's (its fourth node repeats the first) counted with
// its sign; the smallest triangle in `menor`.
double area(const Malla& m, double& menor) {
  double total = 0;
  menor = 1e300;
  for (const auto& [e, n] : m.elementos) {
    const auto [x1, y1] = m.nudos.at(n[0]);
    const auto [x2, y2] = m.nudos.at(n[1]);
    const auto [x3, y3] = m.nudos.at(n[2]);
    const double a = 0.5 * ((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1));
    total += a;
    menor = std::min(menor, a);
  }
  return total;
}

// The iterations of the evolution file: design variables and objective of each listing.
struct Iteracion {
  std::vector<double> variables;
  double objetivo = 0, restriccion = 0;
};
std::vector<Iteracion> iteraciones(const std::string& evd) {
  std::vector<Iteracion> it;
  for (std::size_t p = evd.find(" Variables de Diseño:"); p != std::string::npos;
       p = evd.find(" Variables de Diseño:", p + 1)) {
    Iteracion r;
    const std::size_t a = evd.find('\n', evd.find('\n', p) + 1) + 1, b = evd.find('\n', a);
    std::istringstream in(evd.substr(a, b - a));
    int k = 0;
    std::string nombre;
    double v = 0;
    while (in >> k >> nombre >> v) r.variables.push_back(v);
    const std::size_t f = evd.find(" Funcion Objetivo:", p);
    const std::size_t rm = evd.find("  Restricción más violada", p);
    if (f == std::string::npos || rm == std::string::npos) break;
    r.objetivo = std::stod(evd.substr(f + 18, 20));
    r.restriccion = std::stod(evd.substr(rm + 26, 20));
    it.push_back(r);
  }
  return it;
}

// The final listing of a run on m1: the second mesh of the file (the first is the load's) is a
// mesh of the same 175 nodes and 288 triangles, none turned over, moved from the first, and its
// weight at the final thickness is the final objective; the last displacement of node 175 keeps
// to its limit.
void mallaFinal(const std::string& rst, double espesor, double objetivo) {
  const std::vector<Malla> m = mallasListadas(rst);
  ASSERT_EQ(m.size(), 2u);
  double menor0 = 0, menor = 0;
  const double a0 = area(m[0], menor0), a = area(m[1], menor);
  EXPECT_NEAR(a0, 13530.06, 0.01);
  EXPECT_EQ(m[1].nudos.size(), 175u);
  EXPECT_EQ(m[1].elementos.size(), 288u);
  EXPECT_GT(menor, 0.0);
  EXPECT_GT(std::fabs(a - a0), 1.0);
  // The listing's coordinates carry seven digits.
  EXPECT_NEAR(78.5 * espesor * a, objetivo, 2e-5 * objetivo);
  const std::size_t d = rst.find("\n    175 ", rst.rfind("D E S P L A Z A M I E N T O S"));
  ASSERT_NE(d, std::string::npos);
  EXPECT_LE(std::stod(rst.substr(d + 9, 12)), kLimite * (1 + 1e-3));
}

// The approximate run also under each of OpenBLAS's kernels that the processor can run: their
// matrix products differ in the last bits, and the run must reach the same design on each, without
// an error on the way.
TEST(DisenoFormaPrograma, TheLPlateIsDesignedToALighterShapeThatHoldsItsDisplacement) {
  struct Caso {
    const char* metodo;
    std::string de, a, nucleo;
  };
  std::vector<Caso> casos = {{"DIEX", "", "", ""}, {"DIAP SHA", " METODO = DIEX\n", " METODO = DIAP\n", ""}};
  __builtin_cpu_init();
  for (const char* nucleo : {"Haswell", "Sandybridge", "Zen"})
    if (std::string(nucleo) == "Sandybridge" ? __builtin_cpu_supports("avx") : __builtin_cpu_supports("avx2"))
      casos.push_back({"DIAP SHA", " METODO = DIEX\n", " METODO = DIAP\n", nucleo});
  std::vector<std::vector<double>> finalesAproximada;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.metodo) + " " + c.nucleo);
    CarpetaTemporal dir;
    std::string modelo = datos("m1_diseno.kvz");
    if (!c.de.empty()) modelo = cambia(modelo, c.de, c.a);
    escribeBytes(dir.archivo("m1.kvz"), modelo);
    const std::string entorno = c.nucleo.empty() ? "" : "OPENBLAS_CORETYPE=" + c.nucleo + " ";
    ASSERT_EQ(ejecutaKorvane(dir, "m1.kvz", "40118\n40124\n", entorno), 0);
    const std::string err = utf8ACp1252(bytesDe(dir.archivo("m1.err")));
    EXPECT_EQ(err.find("ERROR"), std::string::npos) << err;
    const std::string evd = utf8ACp1252(bytesDe(dir.archivo("m1.evd")));
    // The approximate method says when its cycles settle.
    if (!c.de.empty()) {
      EXPECT_NE(evd.find("Satisfecho el criterio de convergencia"), std::string::npos);
    }
    const std::vector<Iteracion> it = iteraciones(evd);
    ASSERT_GE(it.size(), 3u);
    EXPECT_NEAR(it.front().objetivo, kPesoInicial, 0.1);
    const Iteracion& fin = it.back();
    ASSERT_EQ(fin.variables.size(), 3u);
    // Lighter, the constraint held to the optimiser's tolerance, the last two designs settled.
    EXPECT_LT(fin.objetivo, 0.75 * kPesoInicial);
    EXPECT_GE(fin.restriccion, -1e-3);
    EXPECT_NEAR(fin.objetivo, it[it.size() - 2].objetivo, 1e-3 * fin.objetivo);
    // The shape moved: both control points left their start (20 and 30).
    EXPECT_LT(fin.variables[1], 19.0);
    EXPECT_LT(fin.variables[2], 29.0);
    mallaFinal(utf8ACp1252(bytesDe(dir.archivo("m1.rst"))), fin.variables[0], fin.objetivo);
    if (!c.de.empty()) finalesAproximada.push_back(fin.variables);
  }
  // The same final design whatever the kernel, to the rounding of the listing.
  for (std::size_t k = 1; k < finalesAproximada.size(); ++k)
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(finalesAproximada[k][i], finalesAproximada[0][i], 1e-4 * std::fabs(finalesAproximada[0][i]))
          << "variable " << i + 1 << ", run " << k;
}

// The finite differences with their built-in step (no EPSD in the file): the step of the shape
// variables is one the single-precision mesh resolves, so the shape moves. With the thickness the
// run reaches the optimum of the fixture's step within 0.1 %; with the shape alone (the thickness
// fixed) the displacement limit does not bind and the lighter shape has both control points at
// their lower bounds.
TEST(DisenoFormaPrograma, TheLPlateMovesWithTheBuiltInStep) {
  const std::string base = cambia(datos("m1_diseno.kvz"), " EPSD = 1.0E-3\n", "");
  struct Caso {
    const char* nombre;
    std::string modelo;
    bool soloForma;
  } casos[] = {{"thickness and shape", base, false},
               {"shape alone", cambia(base, " 1 ESPESOR  0.005  0.01  0.02", " 1 ESPESOR  0.01  0.01  0.01"), true}};
  // The optimum of the fixture's own step, run here.
  double optimoPasoFijo = 0;
  {
    CarpetaTemporal dir;
    escribeBytes(dir.archivo("m1.kvz"), datos("m1_diseno.kvz"));
    ASSERT_EQ(ejecutaKorvane(dir, "m1.kvz", "40118\n40124\n"), 0);
    const std::vector<Iteracion> it = iteraciones(utf8ACp1252(bytesDe(dir.archivo("m1.evd"))));
    ASSERT_FALSE(it.empty());
    optimoPasoFijo = it.back().objetivo;
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CarpetaTemporal dir;
    escribeBytes(dir.archivo("m1.kvz"), c.modelo);
    ASSERT_EQ(ejecutaKorvane(dir, "m1.kvz", "40118\n40124\n"), 0);
    const std::string err = utf8ACp1252(bytesDe(dir.archivo("m1.err")));
    EXPECT_EQ(err.find("ERROR"), std::string::npos) << err;
    const std::string evd = utf8ACp1252(bytesDe(dir.archivo("m1.evd")));
    EXPECT_NE(evd.find(" Variables de forma: paso de diferencias finitas de al menos"), std::string::npos);
    const std::vector<Iteracion> it = iteraciones(evd);
    ASSERT_GE(it.size(), 2u);
    EXPECT_NEAR(it.front().objetivo, kPesoInicial, 0.1);
    const Iteracion& fin = it.back();
    ASSERT_EQ(fin.variables.size(), 3u);
    EXPECT_GE(fin.restriccion, -1e-3);
    if (c.soloForma) {
      EXPECT_LT(fin.objetivo, kPesoInicial - 100);
      EXPECT_NEAR(fin.variables[1], 5.0, 1e-3);
      EXPECT_NEAR(fin.variables[2], 5.0, 1e-3);
      EXPECT_GT(fin.restriccion, 0.1) << "the limit does not bind";
    } else {
      EXPECT_NEAR(fin.objetivo, optimoPasoFijo, 1e-3 * optimoPasoFijo);
      EXPECT_LT(fin.variables[1], 19.0);
      EXPECT_LT(fin.variables[2], 29.0);
    }
    mallaFinal(utf8ACp1252(bytesDe(dir.archivo("m1.rst"))), fin.variables[0], fin.objetivo);
  }
}

TEST(DisenoFormaPrograma, TheGeneticAlgorithmOnTheLPlateEndsWithItsBestDesign) {
  CarpetaTemporal dir;
  std::string modelo = cambia(datos("m1_diseno.kvz"), " TIPEJ = OPTIM\n", " TIPEJ = OPT_AG\n");
  modelo += "&GA NPOPSIZ = 6, MAXGEN = 3, IDUM = -777, NPOSIBL = 3*8 /\n";
  escribeBytes(dir.archivo("m1.kvz"), modelo);
  ASSERT_EQ(ejecutaKorvane(dir, "m1.kvz", "40121\n40124\n"), 0);
  const std::string err = utf8ACp1252(bytesDe(dir.archivo("m1.err")));
  EXPECT_EQ(err.find("ERROR"), std::string::npos) << err;
  const std::string avs = utf8ACp1252(bytesDe(dir.archivo("m1.avs")));
  const std::size_t r = avs.find("Resultados del diseño óptimo válido");
  ASSERT_NE(r, std::string::npos) << avs;
  EXPECT_NE(avs.find("Variables de geometría", r), std::string::npos) << avs.substr(r);
  const std::size_t f = avs.find("Función objetivo=", r);
  ASSERT_NE(f, std::string::npos);
  const double objetivo = std::stod(avs.substr(f + 17, 12));
  EXPECT_LT(objetivo, kPesoInicial);
  // The final listing is the best design's: its mesh whole, every triangle the right way round.
  const std::vector<Malla> m = mallasListadas(utf8ACp1252(bytesDe(dir.archivo("m1.rst"))));
  ASSERT_EQ(m.size(), 2u);
  double menor = 0;
  area(m[1], menor);
  EXPECT_EQ(m[1].nudos.size(), 175u);
  EXPECT_EQ(m[1].elementos.size(), 288u);
  EXPECT_GT(menor, 0.0);
}

// Control points free to cross the region: some trials of the genetic algorithm fold it, their
// meshes have elements turned over. Each such trial is penalised as a design that cannot be
// analysed, said once as a warning; the run goes on to its best design, whose mesh is whole, and
// ends with status 0.
TEST(DisenoFormaPrograma, TheGeneticAlgorithmPenalisesTrialsWhoseMeshTurnsOver) {
  CarpetaTemporal dir;
  std::string modelo = cambia(datos("m1_diseno.kvz"), " TIPEJ = OPTIM\n", " TIPEJ = OPT_AG\n");
  modelo = cambia(modelo, " 2 CTRL1  5.0  20.0  40.0", " 2 CTRL1  -60.0  20.0  100.0");
  modelo = cambia(modelo, " 3 CTRL2  5.0  30.0  40.0", " 3 CTRL2  -60.0  30.0  100.0");
  modelo += "&GA NPOPSIZ = 6, MAXGEN = 3, IDUM = -777, NPOSIBL = 3*8 /\n";
  escribeBytes(dir.archivo("m1.kvz"), modelo);
  ASSERT_EQ(ejecutaKorvane(dir, "m1.kvz", "40121\n40124\n"), 0);
  const std::string aviso = "* ATENCION * La malla de un diseño tiene elementos de área negativa o nula";
  const std::string err = utf8ACp1252(bytesDe(dir.archivo("m1.err")));
  EXPECT_EQ(err.find("irrecuperable"), std::string::npos) << err;
  const std::string avs = utf8ACp1252(bytesDe(dir.archivo("m1.avs")));
  EXPECT_EQ(cuenta(avs, aviso), 1) << avs;
  EXPECT_EQ(cuenta(utf8ACp1252(bytesDe(dir.archivo("errores.txt"))), aviso), 1);
  ASSERT_NE(avs.find("Resultados del diseño óptimo válido"), std::string::npos) << avs;
  const std::vector<Malla> m = mallasListadas(utf8ACp1252(bytesDe(dir.archivo("m1.rst"))));
  ASSERT_EQ(m.size(), 2u);
  double menor = 0;
  area(m[1], menor);
  EXPECT_GT(menor, 0.0);
}

// The strip of the fixture: elongation P L / (E t h) = 40 / (2e6 h) limited to 2e-5 gives the
// least weight 78.5 t L h at h = 1 m, weight 3.14.
TEST(DisenoFormaPrograma, TheStripReachesTheHeightOfTheBarFormula) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("tira.kvz"), datos("tira_altura.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "tira.kvz", "40118\n40124\n"), 0);
  const std::string err = utf8ACp1252(bytesDe(dir.archivo("tira.err")));
  EXPECT_EQ(err.find("ERROR"), std::string::npos) << err;
  const std::vector<Iteracion> it = iteraciones(utf8ACp1252(bytesDe(dir.archivo("tira.evd"))));
  ASSERT_GE(it.size(), 2u);
  EXPECT_NEAR(it.front().objetivo, 78.5 * 0.01 * 4 * 2.0, 1e-6);
  const double P = 10, L = 4, E = 2e8, t = 0.01, d = 2e-5;
  const double h = P * L / (E * t * d);
  EXPECT_NEAR(it.back().variables[0], h, 0.01 * h);
  EXPECT_NEAR(it.back().objetivo, 78.5 * t * L * h, 0.01 * 78.5 * t * L * h);
  EXPECT_GE(it.back().restriccion, -1e-3);
}

}  // namespace
}  // namespace korvane::prueba

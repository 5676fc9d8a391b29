// Fixed-end forces, equivalent nodal loads, the lists of loaded bars, release codes, messages.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "framebars/modelo_denso.h"
#include "input/modelo2.h"
#include "platform/rt/unidades.h"
#include "rt/carpeta.h"

namespace korvane {
namespace {

// Checks the load side of frame bars against closed formulas, statics and exact message texts. A
// load is a 12-entry vector, its values first and then the distances from ends i and j to the
// loaded stretch; the fixed-end force routine turns it into 12 local end forces, i first. Those
// forces are followed through condensation of released ends and through rotation into the global
// load vector. The remaining tests cover the sorted list of loaded bars, the decoding of release
// codes and the error lines, which are written to a unit in a temporary folder and read back.
std::array<double, 12> carga(std::array<double, 6> v, double a = 0, double b = 0) {
  std::array<double, 12> fb{};
  for (int i = 0; i < 6; ++i) fb[i] = v[i];
  fb[6] = a;
  fb[7] = b;
  return fb;
}

// The status check does not stop the test: on a fault the caller still gets f, which starts at
// zero, and its own comparisons then fail under the same trace.
std::array<double, 12> empotramiento(int codigo, const std::array<double, 12>& fb, double L) {
  std::array<double, 12> f{};
  EXPECT_EQ(fuerzasEmpotramiento(codigo, fb.data(), L, f.data()), FalloCarga::Ninguno);
  return f;
}

TEST(FuerzasEmpotramiento, ValoresCerrados) {
  // With these values the uniform load gives -q L / 2 = -15 at both ends and moments of -15 and
  // +15. Clamp forces oppose the load, hence the minus signs; the moments change sign for a load
  // along z because of the right-hand rule.
  const double L = 6, q = 5, P = 8;
  struct Caso {
    const char* nombre;
    int codigo;
    std::array<double, 12> fb;
    std::vector<std::pair<int, double>> esperado;  // (entry 1..12, value)
  } const casos[] = {
      {"uniforme en y", 2, carga({0, q, 0, 0, 0, 0}),
       {{2, -q * L / 2}, {8, -q * L / 2}, {6, -q * L * L / 12}, {12, q * L * L / 12}}},
      {"uniforme en z", 2, carga({0, 0, q, 0, 0, 0}),
       {{3, -q * L / 2}, {9, -q * L / 2}, {5, q * L * L / 12}, {11, -q * L * L / 12}}},
      {"uniforme axil y torsor", 2, carga({q, 0, 0, 2, 0, 0}),
       {{1, -q * L / 2}, {7, -q * L / 2}, {4, -L}, {10, -L}}},
      {"puntual centrada", 1, carga({0, P, 0, 0, 0, 0}, L / 2, L / 2),
       {{2, -P / 2}, {8, -P / 2}, {6, -P * L / 8}, {12, P * L / 8}}},
      {"triangular creciente", 3, carga({0, q, 0, 0, 0, 0}),
       {{2, -3 * q * L / 20}, {8, -7 * q * L / 20}, {6, -q * L * L / 30}, {12, q * L * L / 20}}},
      {"triangular decreciente", 4, carga({0, q, 0, 0, 0, 0}),
       {{2, -7 * q * L / 20}, {8, -3 * q * L / 20}, {6, -q * L * L / 20}, {12, q * L * L / 30}}},
      // A distributed moment over the whole clamped bar works only through the ends' shear
      // displacements: the clamps take the shears alone.
      {"momentos repartidos", 2, carga({0, 0, 0, 0, 3, q}), {{2, q}, {8, -q}, {3, -3}, {9, 3}}},
      {"trapecial igual a uniforme", 5, carga({0, q, 0, 0, q, 0}),
       {{2, -q * L / 2}, {8, -q * L / 2}, {6, -q * L * L / 12}, {12, q * L * L / 12}}},
      {"sin tramo cargado", 2, carga({1, q, q, 1, 0, 0}, 2, 4), {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto f = empotramiento(c.codigo, c.fb, L);
    // Entries a case does not list must come out zero, so a load leaking into another component
    // fails too. The last case lists none: 2 from i and 4 from j leave 6 - 2 - 4 = 0 of loaded
    // length.
    std::array<double, 12> e{};
    for (auto [i, v] : c.esperado) e[i - 1] = v;
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(f[i], e[i], 1e-12) << "entry " << i + 1;
  }
  // Given fixed-end forces are taken as they are.
  std::array<double, 12> fb;
  // Twelve distinct values, 1.5 to 12.5, show up any swapped entry. Entries 7 and 8 are 7.5 and
  // 8.5, beyond L = 6, so code 6 must not read them as positions. The comparison is exact.
  for (int i = 0; i < 12; ++i) fb[i] = i + 1.5;
  EXPECT_EQ(empotramiento(6, fb, L), fb);
}

TEST(FuerzasEmpotramiento, EquilibrioDeCadaForma) {
  // The clamp forces balance the applied load: forces, and moments about end i.
  const double L = 5;
  struct Caso {
    int codigo;
    std::array<double, 12> fb;
  } const casos[] = {
      {1, carga({1.5, -2, 3, 0.7, -1.1, 0.4}, 1.2, 0)},
      {2, carga({1.5, -2, 3, 0.7, -1.1, 0.4}, 0.8, 1.3)},
      {3, carga({1.5, -2, 3, 0, 0, 0}, 0.8, 1.3)},
      {4, carga({1.5, -2, 3, 0, 0, 0}, 0.5, 0.7)},
      {5, carga({1.5, -2, 3, -1, 4, 2}, 0.4, 1.1)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const auto f = empotramiento(c.codigo, c.fb, L);
    // The second distance is measured back from end j, so x2 is where the load ends, seen from i.
    // For code 2: x2 = 5 - 1.3 = 3.7 and l = 3.7 - 0.8 = 2.9. The point load uses a alone.
    const double a = c.fb[6], x2 = L - c.fb[7], l = x2 - a;
    // Resultants of the applied load (R: force per component, X: its position from end i).
    double R[3], X[3], Mx = 0, My = 0, Mz = 0;
    for (int d = 0; d < 3; ++d) {
      const double v = c.fb[d];
      switch (c.codigo) {
        case 1: R[d] = v, X[d] = a; break;
        case 2: R[d] = v * l, X[d] = a + l / 2; break;
        // The given value is the peak, at the far end here and at the near end for code 4, so the
        // resultant lies two thirds or one third of l along the stretch.
        case 3: R[d] = v * l / 2, X[d] = a + 2 * l / 3; break;
        case 4: R[d] = v * l / 2, X[d] = a + l / 3; break;
        default: {
          // For code 5 entries 4 to 6 are the force values at the far end. First component: 1.5
          // falling to -1 over l = 3.5 gives w = -2.5 and R = 5.25 - 4.375 = 0.875.
          const double w = c.fb[d + 3] - v;  // uniform v plus a rising triangle w
          R[d] = v * l + w * l / 2;
          X[d] = R[d] != 0 ? (v * l * (a + l / 2) + w * l / 2 * (a + 2 * l / 3)) / R[d] : 0;
        }
      }
    }
    // Only codes 1 and 2 carry applied moments here; adding entries 4 to 6 for code 5 would count
    // its end forces as moments.
    if (c.codigo == 1) Mx = c.fb[3], My = c.fb[4], Mz = c.fb[5];
    if (c.codigo == 2) Mx = c.fb[3] * l, My = c.fb[4] * l, Mz = c.fb[5] * l;
    for (int d = 0; d < 3; ++d) EXPECT_NEAR(f[d] + f[6 + d] + R[d], 0.0, 1e-12);
    EXPECT_NEAR(f[3] + f[9] + Mx, 0.0, 1e-12);
    // Moment about y of a force along z at x is -x F; about z of a force along y, +x F.
    EXPECT_NEAR(f[4] + f[10] - L * f[8] - X[2] * R[2] + My, 0.0, 1e-12);
    // The shear at j acts at x = L, while the one at i has no arm. A full uniform load with L = 6
    // and q = 5 gives -15 + 15 - 6 * 15 + 3 * 30 = 0.
    EXPECT_NEAR(f[5] + f[11] + L * f[7] + X[1] * R[1] + Mz, 0.0, 1e-12);
  }
}

TEST(FuerzasEmpotramiento, FallosDePosicionYTipo) {
  const double L = 4;
  std::array<double, 12> f;
  // 2.5 + 2 = 4.5 exceeds L = 4, so the stretch would have negative length. A stretch of exactly
  // zero length, 2 + 2 = 4, is accepted below.
  const auto fb = carga({0, 1, 0, 0, 0, 0}, 2.5, 2);
  EXPECT_EQ(fuerzasEmpotramiento(2, fb.data(), L, f.data()), FalloCarga::PosicionIncoherente);
  const auto lejos = carga({0, 1, 0, 0, 0, 0}, 4.5, 0);
  EXPECT_EQ(fuerzasEmpotramiento(1, lejos.data(), L, f.data()), FalloCarga::PosicionIncoherente);
  const auto justa = carga({0, 1, 0, 0, 0, 0}, 2, 2);
  EXPECT_EQ(fuerzasEmpotramiento(3, justa.data(), L, f.data()), FalloCarga::Ninguno);
  // fb still holds the incoherent positions, so this also fixes the order of the checks: the type
  // is judged before the positions.
  for (int codigo : {0, 7, -1})
    EXPECT_EQ(fuerzasEmpotramiento(codigo, fb.data(), L, f.data()), FalloCarga::TipoFueraDeRango);
}

SeccionBarraRigida seccion() { return prueba::seccionPrueba(8.0e7); }

TEST(FuerzasEmpotramiento, LiberacionesCondensanLasFuerzas) {
  const double L = 6, q = 5;
  double k[144];
  // theta z released at j under a uniform load along y: the propped cantilever.
  auto f = empotramiento(2, carga({0, q, 0, 0, 0, 0}), L);
  EXPECT_EQ(rigidezLocalBarraRigida(seccion(), L, false, 0, true, k), 0);
  // Mask 1 at j releases the last component, theta z. The moment at i grows from -15 to -22.5 and
  // the shears become -18.75 and -11.25, which still add up to -30.
  ASSERT_EQ(condensaLiberaciones(k, f.data(), 0, 1, nullptr), 0);
  EXPECT_NEAR(f[11], 0.0, 1e-12);
  EXPECT_NEAR(f[5], -q * L * L / 8, 1e-12);
  EXPECT_NEAR(f[1], -5 * q * L / 8, 1e-12);
  EXPECT_NEAR(f[7], -3 * q * L / 8, 1e-12);
  // A heated bar released axially at j has no fixed-end force left.
  fuerzasEmpotramientoTermicas(63.0, f.data());
  EXPECT_EQ(f[0], 63.0);
  EXPECT_EQ(f[6], -63.0);
  // The stiffness is built again so that the axial release starts from an unreleased bar, whatever
  // the first condensation left in k.
  EXPECT_EQ(rigidezLocalBarraRigida(seccion(), L, false, 0, true, k), 0);
  // The leftmost of the six mask digits is the axial component. Releasing it at j removes the -63
  // there, and the 63 at i has nothing left to push against.
  ASSERT_EQ(condensaLiberaciones(k, f.data(), 0, 100000, nullptr), 0);
  for (double v : f) EXPECT_NEAR(v, 0.0, 1e-9);
}

TEST(CargasEquivalentes, GiradasAEjesGlobalesConSignoContrario) {
  // Bar along global Y: local x = Y, y = -X, z = Z.
  const double r[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  std::array<double, 12> f{};
  f[1] = -2;   // local y force at i
  f[5] = -3;   // local moment about z at i
  f[6] = 4;    // local x force at j
  f[10] = 7;   // local moment about y at j
  // Positive entries are equation numbers counted from 1; the 0 and the -1 at end j must add
  // nothing to vc. The moment of 7 lands on the -1 and so vanishes from the expected vector.
  const int ml[12] = {1, 2, 3, 4, 5, 6, 7, 8, 0, -1, 9, 10};
  std::vector<double> vc(10, 0.0);
  sumaCargasEquivalentes(r, f.data(), ml, vc.data());
  // -(local y = -X) * (-2) -> X = -2; -(z) * (-3) -> GZ = 3; -(x = Y) * 4 -> Y at j = -4;
  // local y moment at j -> global -X: GX at j = 7, but that equation is restrained.
  const std::vector<double> esperado = {-2, 0, 0, 0, 0, 3, 0, -4, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(vc[i] + 0.0, esperado[i]) << i;
}

TEST(ListaBarrasCargadas, OrdenAscendenteYSumas) {
  int lista[4];
  // Left uninitialised on purpose of the check: the sums below come out right only if each new
  // column is cleared when its bar enters.
  double col[8];
  int n = 0;
  for (int e : {9, 3, 9, 1}) {
    // The result is a position counted from 0, valid only until the next insertion: bar 9 enters
    // at 0, is found at 1 after bar 3 goes in before it, and ends at 2 after bar 1.
    const int p = entradaBarraCargada(e, lista, col, 2, n, 4);
    ASSERT_GE(p, 0);
    col[2 * p] += e;
    col[2 * p + 1] -= 1;
  }
  ASSERT_EQ(n, 3);
  EXPECT_EQ(lista[0], 1);
  EXPECT_EQ(lista[1], 3);
  EXPECT_EQ(lista[2], 9);
  EXPECT_EQ(col[0], 1);
  EXPECT_EQ(col[2], 3);
  EXPECT_EQ(col[4], 18);
  EXPECT_EQ(col[5], -2);
  // Bar 5 goes between 3 and 9, so the column of 9 must move along with its number: its 18 passes
  // from col[4] to col[6] and the freed column is zeroed.
  EXPECT_EQ(entradaBarraCargada(5, lista, col, 2, n, 4), 2);
  EXPECT_EQ(lista[3], 9);
  EXPECT_EQ(col[6], 18);
  EXPECT_EQ(col[4], 0);
  EXPECT_EQ(entradaBarraCargada(2, lista, col, 2, n, 4), -1);  // full
            EXPECT_EQ(entradaBarraCargada(3, lista, col, 2, n, 4), 1);   // found, even when full
          }
          
          // Lines written on a unit of a file in a temporary folder.
          class Salida {
           public:
            static constexpr int kUnidad = 77;
  Salida() : archivo_(carpeta_.archivo("err.txt")) {
    EXPECT_EQ(rt::abreUnidad(kUnidad, archivo_, rt::Forma::Formateado, rt::Estado::Nuevo), 0);
  }
  // The unit is closed in the body, before the members are destroyed, so the file is no longer
  // open when the temporary folder goes.
  ~Salida() { static_cast<void>(rt::cierraUnidad(kUnidad)); }
  std::vector<std::string> lineas() {
    // Closing first completes the file; reopening it as an existing one starts the reading at its
    // first line.
    EXPECT_EQ(rt::cierraUnidad(kUnidad), 0);
    std::vector<std::string> v;
    EXPECT_EQ(rt::abreUnidad(kUnidad, archivo_, rt::Forma::Formateado, rt::Estado::Viejo), 0);
    std::string l;
    while (rt::leeLinea(kUnidad, l) == 0) v.push_back(l);
    return v;
  }

 private:
  // Must stay declared before archivo_: members are initialised in this order, and the path is
  // taken from the folder.
  prueba::CarpetaTemporal carpeta_;
  std::string archivo_;
};

TEST(CodigoLiberacion, MascarasYAvisos) {
  // Digit d of a code sets the d-th mask digit from the left, in whatever order the digits come:
  // 56 gives 11 and 4 gives 100. A repeated digit counts one fault and keeps its mask, so 556
  // still gives 11; 78 has two digits out of range and gives 0.
  struct Caso {
    double codigo;
    int mascara, faltas;
  } const casos[] = {{0, 0, 0},         {56, 11, 0},  {4, 100, 0},   {123456, 111111, 0},
                     {654321, 111111, 0}, {556, 11, 1}, {78, 0, 2},    {1, 100000, 0}};
  for (const auto& c : casos) {
    // A new file for each code, so that the line count, two per fault, belongs to that code alone.
    Salida s;
    int mascara = -1, faltas = 0;
    EXPECT_EQ(DECLIB(Salida::kUnidad, c.codigo, mascara, faltas), 0);
    EXPECT_EQ(mascara, c.mascara) << c.codigo;
    EXPECT_EQ(faltas, c.faltas) << c.codigo;
    EXPECT_EQ(static_cast<int>(s.lineas().size()), 2 * c.faltas);
  }
  Salida s;
  int mascara = 0, faltas = 0;
  EXPECT_EQ(DECLIB(Salida::kUnidad, 556, mascara, faltas), 0);
  EXPECT_EQ(DECLIB(Salida::kUnidad, 7, mascara, faltas), 0);
  const auto l = s.lineas();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], " * ATENCION * Codigo de liberacion repetido (          5)");
  EXPECT_EQ(l[1], "   Se omite el dato erróneo");
  EXPECT_EQ(l[2], " * ATENCION * Codigo de liberacion fuera de rango (          7)");
}

TEST(MensajesBarraRigida, TextosDelArchivoDeErrores) {
  Salida s;
  mensajeEjesBarraRigida(Salida::kUnidad, FalloEjes::PuntoAuxiliar, 12, 3, 4, 2.5);
  mensajeEjesBarraRigida(Salida::kUnidad, FalloEjes::NudosCoincidentes, 1, 5, 5, 0.0);
  mensajeSolidoRigido(Salida::kUnidad, 7, 1, 20);
  SeccionBarraRigida sec = seccion();
  sec.Iy = -1;
  EXPECT_EQ(compruebaSeccionBarraRigida(Salida::kUnidad, sec, 3), 1);
  // Restored so that the next check meets a sound section, which must write nothing, and the one
  // after it a wrong G alone.
  sec = seccion();
  EXPECT_EQ(compruebaSeccionBarraRigida(Salida::kUnidad, sec, 3), 0);
  sec.G = -2;
  EXPECT_EQ(compruebaSeccionBarraRigida(Salida::kUnidad, sec, 4), 1);
  mensajeNumeroFueraDeRango(Salida::kUnidad, "MATE", 0, 9);
  const auto l = s.lineas();
  const std::vector<std::string> esperado = {
      " ** ERROR ** en datos para el analisis",
      "    Existe un elemento (         12)",
      "    conectado a los nudos    3 y    4",
      "    con problemas con el punto auxiliar",
      "    (Longitud del elemento=   2.5000000E+00)",
      " ** ERROR ** en datos para el analisis",
      "    Existe un elemento (          1)",
      "    conectado a los nudos    5 y    5",
      "    que son coincidentes o muy proximos",
      "    (Longitud del elemento=   0.0000000E+00)",
      " ** ERROR ** en cálculo de matrices de rigidez.",
      "    Movimiento de sólido rígido para el elemento      7, ",
      "    posiblemente la liberación  1 del nudo extremo     20.",
      " ** ERROR ** en cálculo de matrices de rigidez.",
      "    Hay una Inercia Y          no positiva ( -1.0000000E+00)",
      "    para el elemento      3.",
      " ** ERROR ** en cálculo de matrices de rigidez.",
      "    Hay un módulo de elasticidad transversal G no positivo ( -2.0000000E+00), ",
      "    para el elemento      4.",
      " ** ERROR ** en cálculo de matrices de rigidez.",
      "    Hay un número de grupo de material fuera de rango (     0), ",
      "    para el elemento      9.",
  };
  // The whole list is compared, so an extra, missing or reordered line fails as well as a changed
  // text.
  EXPECT_EQ(l, esperado);
}

}  // namespace
}  // namespace korvane

// Models that mix plane elements and bars: a bar hung from the corner of a plate has the forces,
// laws and stresses of the same bar alone under the same end forces, whether it is a truss bar
// or a frame bar and whether the node numbers have a gap or not (the bars' stresses used to read
// 0 when the plate was group 1, and a frame bar's self weight failed on a node number beyond the
// count of nodes); and the program, headless, lists them so.
//
// The bar runs from the plate's corner node 6 at (2, 1) to node 7, or 9 with the gap, at (3, 1),
// A = 1e-3, rho = 78.5, under the self weight (0, -1, 0), q = A rho = 0.0785 downwards:
// - a truss bar, node 7 on a roller in Y, pulled by 10 along X: N = 10 by the equilibrium of
//   node 7, sigma = N / A = 1e4;
// - a frame bar clamped at node 6 (its rotation held; the plate carries no moment), loaded at
//   its free end by (10, -1): a cantilever, statically determinate, N = 10, the shear 1 at the
//   tip and 1 + q L = 1.0785 at the clamp, the moment 0 at the tip and 1 L + q L^2 / 2 = 1.03925
//   at the clamp.
// The bar alone is the same bar with node 6 held in every direction.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "files/files.h"
#include "info/resultados.h"
#include "input/modelo2.h"
#include "platform/rt/unidades.h"
#include "reader/entorno.h"
#include "rt/carpeta.h"

namespace korvane {
namespace {

using namespace prueba;

constexpr double kN = 10.0, kQ = 1e-3 * 78.5, kL = 1.0, kArea = 1e-3;

struct Caso {
  bool rigida, hueco;
};

std::string modelo(const Caso& c, bool placa) {
  const int j = c.hueco ? 9 : 7;
  std::ostringstream o;
  o << kControl << "*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n.*.>.EOF.\n"
    << ">COORDENADAS\n";
  if (placa)
    o << "1 0.0 0.0 0.0\n2 1.0 0.0 0.0\n3 2.0 0.0 0.0\n4 0.0 1.0 0.0\n5 1.0 1.0 0.0\n";
  o << "6 2.0 1.0 0.0\n" << j << " 3.0 1.0 0.0\n>RESTRICCIONES\nTODO DZ GX GY\n";
  if (placa) o << "1 DX DY GZ\n2 GZ\n3 GZ\n4 DX DY GZ\n5 GZ\n6 GZ\n";
  else o << "6 DX DY GZ\n";
  o << j << (c.rigida ? "\n" : " DY GZ\n");
  o << ">MATERIALES\n1 2.0E8 8.0E7 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 0.01\n"
    << "2 1.0E-3 0 0 2.0E-8 1.0E-8 1.0E-8\n>ELEMENTOS\n";
  if (placa) o << "GRUPO 1 EPTP 4\n1 1 2 5 4 1 1\n2 2 3 6 5 1 1\n";
  o << "GRUPO " << (placa ? 2 : 1) << (c.rigida ? " BNR\n" : " BNA\n") << (placa ? 3 : 1) << " 6 " << j
    << " 1 2\n>CARGAS\nESTADO 1 \"Tiro\"\nCARGAS EN NUDOS\n"
    << j << " " << kN << (c.rigida ? " -1.0" : " 0.0") << "\nPESO\n0.0 -1.0 0.0\n"
    << ">ESCRITURA RESULTADOS\n";
  return o.str();
}

class Mixtos : public ConModelo {
 protected:
  void SetUp() override {
    ConModelo::SetUp();
    ASSERT_EQ(IniArchivosLogicos(), 0);
    PonPresupuestoMemoriaAnalisis(-1);
    RegistraPasosEstados();
  }
  void TearDown() override {
    for (const char* p : {"COMBI", "ENVOL", "LeyesEsfuerzos", "LeyesTensiones"})
      FijaPasoResultados(p, {});
    LiberaLeyes();
    static_cast<void>(CierraArchivosLogicos());
    ConModelo::TearDown();
  }
  void analiza(const std::string& texto) {
    RegistraLectorModelo2();
    RegistraLectoresBarras();
    ASSERT_EQ(carga(texto), 0) << avisos() << errores();
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
  }
  // The bar's six force components and 24 corner stresses at the 21 law points.
  struct Leyes {
    std::vector<std::array<double, 6>> f;
    std::vector<std::array<double, 24>> t;
  };
  static Leyes leyes(int e) {
    Leyes l;
    for (int p = 1; p <= kPuntosLey; ++p) {
      std::array<double, 6> f{};
      std::array<double, 24> t{};
      double x = -1.0;
      ValorLeyEsfs(e, 1, p, kPuntosLey, f.data(), x);
      EXPECT_NEAR(x, kL * (p - 1) / (kPuntosLey - 1), 1e-12);
      ValorLeyTens(e, 1, p, kPuntosLey, 4, t.data(), x);
      l.f.push_back(f);
      l.t.push_back(t);
    }
    return l;
  }
};

TEST_F(Mixtos, LaBarraJuntoAUnaPlacaTieneLasLeyesYTensionesDeLaBarraSola) {
  for (const Caso c : {Caso{false, false}, Caso{false, true}, Caso{true, false}, Caso{true, true}}) {
    SCOPED_TRACE(std::string(c.rigida ? "barra rígida" : "barra articulada") +
                 (c.hueco ? " con hueco en la numeración" : ""));
    nuevaCarga();
    analiza(modelo(c, false));
    const Leyes sola = leyes(1);
    nuevaCarga();
    analiza(modelo(c, true));
    ASSERT_EQ(LeyesTensionesCalculadas, 1);
    const Leyes mixta = leyes(3);
    for (int p = 0; p < kPuntosLey; ++p) {
      SCOPED_TRACE(p + 1);
      const double x = kL * p / (kPuntosLey - 1);
      // The hand values: the axial force, and the cantilever's shear and moment.
      EXPECT_NEAR(mixta.f[p][0], kN, 1e-6);
      if (c.rigida) {
        EXPECT_NEAR(std::fabs(mixta.f[p][1]), 1.0 + kQ * (kL - x), 1e-6);
        EXPECT_NEAR(std::fabs(mixta.f[p][5]),
                    1.0 * (kL - x) + kQ * (kL - x) * (kL - x) / 2.0, 1e-6);
      }
      for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(mixta.f[p][k], sola.f[p][k], 1e-6 * (1.0 + std::fabs(sola.f[p][k]))) << k;
      // The normal stress N / A at every corner (the section gives no fibre for bending).
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(mixta.t[p][6 * k], kN / kArea, 1e-2) << k;
      for (int k = 0; k < 24; ++k)
        EXPECT_NEAR(mixta.t[p][k], sola.t[p][k], 1e-2 + 1e-6 * std::fabs(sola.t[p][k])) << k;
    }
    // The end values that the listing of stresses reads: the first two points of the bar's
    // block in TE01, whose shape is that of the plate's stresses.
    const auto te = dobles("TE01");
    const int n1 = analisis::extension1("TE01"), n2 = analisis::extension2("TE01");
    const std::size_t base = static_cast<std::size_t>(n1) * n2 * 2;
    EXPECT_NEAR(te[base], kN / kArea, 1e-2);
    EXPECT_NEAR(te[base + n1], kN / kArea, 1e-2);
  }
}

// Each record read of the analysis of the plate with its two bars fails in its turn, as the
// system's read would: the analysis fails every time. With three groups the element matrices
// are on file, and the steps that have nothing to do with a group pass over its records, which
// a failed read would leave for the next group to read as its own.
TEST_F(Mixtos, CadaLecturaQueFallaHaceFallarElAnalisis) {
  const std::string texto = bytesDe(std::string(KORVANE_TEST_DATA) + "/results/placa_barras.kvz");
  auto corre = [&](long n) {
    nuevaCarga();
    RegistraLectorModelo2();
    RegistraLectoresBarras();
    EXPECT_EQ(carga(texto), 0) << avisos() << errores();
    EstadoProceso = 0;
    EXPECT_EQ(OrdenAnalisis("ANALISIS"), 0);
    rt::InyectaFallo(rt::Operacion::Lectura, n, EIO);
    PEMOAN(1);
    const long lecturas = rt::OperacionesContadas(rt::Operacion::Lectura);
    rt::InyectaFallo(rt::Operacion::Lectura, 0, 0);
    return lecturas;
  };
  const long total = corre(0);
  ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
  ASSERT_GT(total, 3);
  for (long n = 1; n <= total; ++n) {
    SCOPED_TRACE("read " + std::to_string(n) + " of " + std::to_string(total));
    ASSERT_GE(corre(n), n);
    EXPECT_NE(EstadoProceso, 0) << avisos() << errores();
    EstadoProceso = 0;
  }
}

#ifdef KORVANE_EXE
// A user's run: the plate of two elements with a truss bar and a frame bar, node numbers with a
// gap, self weight, a combined state; "Analizar" lists the bars' forces and stresses, with no
// error and no warning on the errors file.
TEST(ProgramaMixto, ListaLasTensionesDeLasBarrasJuntoALaPlaca) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("mixta.kvz"),
               bytesDe(std::string(KORVANE_TEST_DATA) + "/results/placa_barras.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "mixta.kvz", "40120\n"), 0) << bytesDe(dir.archivo("errores.txt"));
  EXPECT_EQ(bytesDe(dir.archivo("mixta.err")), "");
  const std::string rst = bytesDe(dir.archivo("mixta.rst"));
  // State 1 and the combined state 2 x state 1: the truss bar 6-9 and the frame bar 3-11 carry
  // N = 10 (20), sigma = 1e4 (2e4) at both ends, tension positive under "(Tracción +)". The
  // forces are those on end i in the bar's axes: -N.
  for (const char* linea : {"      3    6    9  -1.000E+01\n", "      3    6    9  -2.000E+01\n",
                            "      3    6    9   1.000E+04   1.000E+04   1.000E+04   1.000E+04\n",
                            "      3    6    9   2.000E+04   2.000E+04   2.000E+04   2.000E+04\n",
                            "    4    3   11   1.000E+04   1.000E+04   1.000E+04   1.000E+04\n",
                            "    4    3   11   2.000E+04   2.000E+04   2.000E+04   2.000E+04\n"})
    EXPECT_NE(rst.find(linea), std::string::npos) << linea << rst;
  // The frame bar's end forces: N = 10 along its axis at both ends, -N at end i.
  EXPECT_NE(rst.find("     4    3  -1.000E+01"), std::string::npos) << rst;
  EXPECT_NE(rst.find("         11   1.000E+01"), std::string::npos) << rst;
}

// A plate alone with a combined state: no element forces to combine and nothing to warn about.
TEST(ProgramaMixto, UnaPlacaConEstadoCombinadoNoAvisaDeEsfuerzosQueNoTiene) {
  CarpetaTemporal dir;
  std::string placa = bytesDe(std::string(KORVANE_SOURCE_DIR) + "/examples/placa.kvz");
  placa.replace(placa.find(">ESCRITURA DATOS"), std::string::npos,
                ">COMBINACIONES\nESTADO 2 \"Doble\"\n1 2.0\n>ESCRITURA RESULTADOS\n");
  escribeBytes(dir.archivo("placa.kvz"), placa);
  ASSERT_EQ(ejecutaKorvane(dir, "placa.kvz", "40120\n"), 0) << bytesDe(dir.archivo("errores.txt"));
  EXPECT_EQ(bytesDe(dir.archivo("placa.err")), "");
  // The combined state has its plate stresses: twice those of state 1 at the centre of element
  // 1, sigma-x = 2 x 5 / (1 x 0.01) = 1000 under the pull of 5 + 5 on the right edge.
  const std::string rst = bytesDe(dir.archivo("placa.rst"));
  EXPECT_NE(rst.find(" Estado de cargas  2: Doble"), std::string::npos) << rst;
  EXPECT_NE(rst.find("      1 M.  2.000E+03"), std::string::npos) << rst;
}
#endif

}  // namespace
}  // namespace korvane

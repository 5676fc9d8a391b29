// Node renumbering requested by the data file: models read through the model reader, their rows
// before and after, the band measure of the element rows, and the analysis with and without the
// request.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "reader/entorno.h"

namespace korvane::prueba {
namespace {

const std::string kCabecera =
    "*CONTROL DEL PROBLEMA\nTITU = \"Renumeracion\"\nTIPEJ = AMEF\nPAEF = PEMO\nSISUNI = mkN\n"
    "TIPEST = EP_EF_XY\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n.*.>.EOF.\n";

// A strip of m plane elements of 1 x 1 along X (nodes at x = 0..m, y = 0 and 1), the node at
// position k (bottom 2i, top 2i + 1) numbered numeros[k]; held at x = 0 (DX at both nodes, DY at
// the bottom one), 5 kN along X at both nodes of x = m.
std::string tira(int m, const std::vector<int>& numeros, bool renumera) {
  std::string t = kCabecera + ">COORDENADAS\n";
  for (int i = 0; i <= m; ++i)
    for (int f = 0; f < 2; ++f)
      t += std::to_string(numeros[2 * i + f]) + " " + std::to_string(i) + ".0 " + std::to_string(f) + ".0\n";
  t += ">RESTRICCIONES\nTODO DZ GX GY GZ\n" + std::to_string(numeros[0]) + " DX DY\n" +
       std::to_string(numeros[1]) + " DX\n";
  t += ">MATERIALES\n1 2.0E8 0 0.3\n>PROPIEDADES\n1 0.01\n>ELEMENTOS\nGRUPO 1 EPTP 4\n";
  for (int i = 0; i < m; ++i)
    t += std::to_string(i + 1) + " " + std::to_string(numeros[2 * i]) + " " +
         std::to_string(numeros[2 * i + 2]) + " " + std::to_string(numeros[2 * i + 3]) + " " +
         std::to_string(numeros[2 * i + 1]) + " 1 1\n";
  t += ">CARGAS\nESTADO 1 \"Traccion\"\nCARGAS EN NUDOS\n" + std::to_string(numeros[2 * m]) +
       " 5.0\n" + std::to_string(numeros[2 * m + 1]) + " 5.0\n";
  if (renumera) t += ">RENUMERACION\n";
  return t + ">FIN\n";
}

std::vector<int> permutacion(int n) {
  std::vector<int> v(n);
  std::iota(v.begin(), v.end(), 1);
  std::mt19937 g(12345);
  std::shuffle(v.begin(), v.end(), g);
  return v;
}

class Renumeracion : public ConModelo {
 protected:
  void SetUp() override {
    ConModelo::SetUp();
    RegistraLectorModelo2();
    RegistraPasosAnalisis();
    IniArchivosLogicos();
    PonPresupuestoMemoriaAnalisis(-1);
  }
  void TearDown() override {
    CierraArchivosLogicos();
    ConModelo::TearDown();
  }
  int lee(const std::string& texto) {
    nuevaCarga();
    RegistraLectorModelo2();
    RegistraPasosAnalisis();
    const int r = carga(texto);
    PONPREF("Pemo", "90");
    return r;
  }
  static std::vector<int> enteros(const char* nombre) {
    int n1 = 0, n2 = 0, n3 = 0, w = 0, p = 0;
    std::string t;
    if (TAMANO(nombre, n1, n2, n3, t, w) != 0 || BUSCA(nombre, p) != 0) return {};
    std::vector<int> v(static_cast<std::size_t>(n1) * n2 * n3);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = enteroMD(p + static_cast<int>(i));
    return v;
  }
  static int fila(int nudo) { return enteros("NUDI")[nudo - 1]; }
  static std::array<double, 2> coordenadas(int nudo) {
    int p = 0, n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    BUSCA("COOR", p);
    TAMANO("COOR", n1, n2, n3, t, w);
    return {dobleMD(p + fila(nudo) - 1), dobleMD(p + fila(nudo) - 1 + n1)};
  }
  // Band measure of the rows of the elements of group 1.
  static int medida() {
    const std::vector<int> ie = enteros("IE01"), nudi = enteros("NUDI");
    int n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    TAMANO("IE01", n1, n2, n3, t, w);
    const int k = enteros("IGRU")[3];
    std::vector<int> filas, inicio{0};
    for (int r = 0; r < n1; ++r) {
      for (int j = 0; j < k; ++j) filas.push_back(nudi[ie[r + n1 * j] - 1]);
      inicio.push_back(static_cast<int>(filas.size()));
    }
    return MedidaBanda(filas, inicio, {});
  }
  double u(int nudo, int gdl) {
    const std::vector<int> necu = enteros("NECU");
    const int q = necu[(fila(nudo) - 1) + Contadores.NU * (gdl - 1)];
    int p = 0;
    BUSCA("DE01", p);
    return q > 0 ? dobleMD(p + q - 1) : 0.0;
  }
  void analiza() {
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << errores() << avisos();
  }
};

// Nodes 1, 3, 2, 4 along a chain of bars: rows in number order give the measure 2; renumbered the
// rows follow the chain (measure 1); every node keeps its coordinates.
TEST_F(Renumeracion, CadenaEnElOrdenDeLaCadena) {
  const std::string datos = kCabecera +
                            ">COORDENADAS\n1 0.0 0.0\n3 1.0 0.0\n2 2.0 0.0\n4 3.0 0.0\n"
                            ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n>MATERIALES\n1 2.1E8 0 0.3\n"
                            ">PROPIEDADES\n1 1.0E-3\n>ELEMENTOS\nGRUPO 1 BNA\n1 1 3 1 1\n2 3 2 1 1\n"
                            "3 2 4 1 1\n>FIN\n";
  ASSERT_EQ(lee(datos), 0) << avisos() << errores();
  EXPECT_EQ(medida(), 2);
  ASSERT_EQ(lee(datos + ">RENUMERACION\n"), 0) << avisos() << errores();
  EXPECT_EQ(medida(), 1);
  const std::array<int, 4> orden = {1, 3, 2, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::abs(fila(orden[i]) - fila(orden[(i + 1) % 4])) , i == 3 ? 3 : 1) << orden[i];
    EXPECT_DOUBLE_EQ(coordenadas(orden[i])[0], i);
  }
}

// A strip of 50 elements numbered at random has a band measure near 100; the level numbering from
// a corner goes section by section and gives 3, the least four nodes of an element can have. The
// strip numbered pair by pair across (3) and a 10 x 10 grid numbered row by row (12) keep their rows.
TEST_F(Renumeracion, BandaDeLaTiraYModelosYaOrdenados) {
  ASSERT_EQ(lee(tira(50, permutacion(102), false)), 0) << avisos() << errores();
  EXPECT_GT(medida(), 80);
  ASSERT_EQ(lee(tira(50, permutacion(102), true)), 0) << avisos() << errores();
  EXPECT_EQ(medida(), 3);
  std::vector<int> ordenados(102);
  std::iota(ordenados.begin(), ordenados.end(), 1);
  ASSERT_EQ(lee(tira(50, ordenados, true)), 0);
  EXPECT_EQ(medida(), 3);
  for (int n = 1; n <= 102; ++n) EXPECT_EQ(fila(n), n);
  std::string malla = kCabecera + ">COORDENADAS\n";
  for (int j = 0; j <= 10; ++j)
    for (int i = 0; i <= 10; ++i)
      malla += std::to_string(11 * j + i + 1) + " " + std::to_string(i) + ".0 " + std::to_string(j) + ".0\n";
  malla += ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n2 DY\n>MATERIALES\n1 2.0E8 0 0.3\n"
           ">PROPIEDADES\n1 0.01\n>ELEMENTOS\nGRUPO 1 EPTP 4\n";
  for (int j = 0, e = 1; j < 10; ++j)
    for (int i = 0; i < 10; ++i, ++e) {
      const int a = 11 * j + i + 1;
      malla += std::to_string(e) + " " + std::to_string(a) + " " + std::to_string(a + 1) + " " +
               std::to_string(a + 12) + " " + std::to_string(a + 11) + " 1 1\n";
    }
  ASSERT_EQ(lee(malla + ">RENUMERACION\n>FIN\n"), 0) << avisos() << errores();
  EXPECT_EQ(medida(), 12);
  for (int n = 1; n <= 121; ++n) EXPECT_EQ(fila(n), n);
}

// What cannot be renumbered keeps its rows, says why, and is read as usual.
TEST_F(Renumeracion, CasosQueNoSeRenumeran) {
  const std::string nudos = ">COORDENADAS\n1 0.0 0.0\n3 1.0 0.0\n2 2.0 0.0\n4 3.0 0.0\n5 9.0 0.0\n"
                            ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n5 DX DY\n>MATERIALES\n"
                            "1 2.1E8 0 0.3\n>PROPIEDADES\n1 1.0E-3\n>ELEMENTOS\nGRUPO 1 BNA\n";
  const struct {
    const char* nombre;
    std::string elementos;
    std::vector<std::string> avisos, errores;
  } casos[] = {
      {"nudo sin elementos", "1 1 3 1 1\n2 3 2 1 1\n3 2 4 1 1\n",
       {"Nudo      5 no conectado a elementos", "No se renumeran los nudos de la estructura"}, {}},
      {"dos estructuras", "1 1 3 1 1\n2 3 2 1 1\n3 4 5 1 1\n", {},
       {" ** ERROR ** en renumeracion", "    Incoherencia en la conexion de nudos:",
        "    Ultimo nudo renumerado ="}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_EQ(lee(kCabecera + nudos + c.elementos + ">RENUMERACION\n>FIN\n"), 0) << avisos() << errores();
    EXPECT_EQ(EstadoProceso, 0);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(fila(n), n);
    const std::string a = avisos(), e = errores();
    for (const auto& l : c.avisos) EXPECT_NE(a.find(l), std::string::npos) << l << "\n" << a;
    for (const auto& l : c.errores) EXPECT_NE(e.find(l), std::string::npos) << l << "\n" << e;
  }
}

// The strip in uniform tension (E 2e8, Nu 0.3, t 0.01, 5 kN at both nodes of the free end):
// ux = F L / (E t H) = 10 x 50 / (2e8 x 0.01) = 2.5e-4 at the loaded end and uy = -Nu sigma H / E
// = -1.5e-6 at every top node, with the random numbering read as it is and renumbered.
TEST_F(Renumeracion, TiraATraccionConYSinRenumeracion) {
  const std::vector<int> numeros = permutacion(102);
  for (bool renumera : {false, true}) {
    SCOPED_TRACE(renumera);
    ASSERT_EQ(lee(tira(50, numeros, renumera)), 0) << avisos() << errores();
    analiza();
    EXPECT_NEAR(u(numeros[100], 1), 2.5e-4, 1e-12);
    EXPECT_NEAR(u(numeros[101], 1), 2.5e-4, 1e-12);
    for (int i = 1; i <= 50; ++i) EXPECT_NEAR(u(numeros[2 * i + 1], 2), -1.5e-6, 1e-13) << i;
    EXPECT_LE(Contadores.ANCHOBANDA, renumera ? 8 : 1000);
    if (renumera) {
      EXPECT_EQ(medida(), 3);
    }
  }
}

}  // namespace
}  // namespace korvane::prueba

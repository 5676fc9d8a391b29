// Fixtures of the drawable model's tests: small models placed in the store as the reader and
// the analysis leave them (nodes, groups of any family, properties, results), the program run
// in this process on a data file with the commands of a user, and the drawable arrays read
// back.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/analysis.h"
#include "files/entorno.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "info/seleccion.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "memory/modelo_almacen.h"
#include "optdata/optdata.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "view/view.h"

namespace korvane::prueba {

// ---- Reading the drawable arrays (under any pair: they live under "####") -----------------

struct Forma {
  int n1 = 0, n2 = 0, n3 = 0;
  bool hay = false;
};
inline Forma forma(const std::string& nombre) {
  Forma f;
  int existe = 0;
  EXPECT_EQ(EXISTE(nombre, existe), 0) << nombre;
  if (!existe) return f;
  std::string t;
  int w = 0;
  f.hay = TAMANO(nombre, f.n1, f.n2, f.n3, t, w) == 0;
  return f;
}
inline int inicio(const std::string& nombre) {
  int p = 0;
  EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
  return p;
}
// Element (i, j) of a 2-D array, 1-based.
inline int ent(const std::string& a, int i, int j = 1) {
  return enteroMD(inicio(a) + (i - 1) + forma(a).n1 * (j - 1));
}
inline float real(const std::string& a, int i, int j = 1) {
  return realMD(inicio(a) + (i - 1) + forma(a).n1 * (j - 1));
}
inline std::string texto(const std::string& a, int i, int j = 1) {
  return std::string(textoMD(inicio(a) + (i - 1) + forma(a).n1 * (j - 1), 8), 8);
}
// The colour of range level k.
inline int K(int k) { return RangoColores.ColoresRango[k]; }

// ---- Small models placed in the store -------------------------------------------------------

struct GrupoSintetico {
  int familia = 1;  // 1 truss bars, 2 frame bars, 3 plane elements
  int K = 2;        // nodes per element
  std::vector<std::vector<int>> elementos;  // K nodes, material, property
};
struct ModeloSintetico {
  std::vector<int> numeros;  // node numbers (empty: 1..n)
  std::vector<std::array<double, 3>> nudos;
  std::vector<GrupoSintetico> grupos;
  std::vector<double> areas{1.0};
  std::vector<std::array<std::string, 2>> nombres;  // names of the property sets
  int materiales = 1;
  int estados = 0;  // simple load states (results are placed by the test)
};

inline int creaArreglo(const char* nombre, const char* tipo, int n1, int n2 = 1, int n3 = 1) {
  int p = 0;
  EXPECT_EQ(CREA(nombre, tipo, n1, n2, n3, p), 0) << nombre;
  return p;
}

// The model in a fresh store under the analysis pair, its element section read, every node
// and element in the drawn set, the view's options and attributes as after a load.
inline void colocaSintetico(const ModeloSintetico& m, int palabras = 2'000'000) {
  almacenNuevo(palabras);
  if (::testing::Test::HasFatalFailure()) return;
  auto& c = Contadores;
  const std::vector<int> numeros = colocaNudos(m.nudos, m.numeros);
  {
    // The converted copy of the coordinates that the node service reads.
    ParPropietarioMD par("####", "####");
    const int nu = c.NU, q = creaArreglo("COOR", "D", nu, 3);
    for (int i = 0; i < nu; ++i)
      for (int k = 0; k < 3; ++k) dobleMD(q + i + nu * k) = m.nudos[i][k];
  }
  c.NGE = static_cast<int>(m.grupos.size());
  int p = creaArreglo("IGRU", "E", 4, std::max(1, c.NGE));
  int ne = 0;
  for (int g = 0; g < c.NGE; ++g) {
    const auto& G = m.grupos[g];
    const int n = static_cast<int>(G.elementos.size());
    enteroMD(p + 4 * g) = G.familia;
    enteroMD(p + 4 * g + 1) = n;
    enteroMD(p + 4 * g + 3) = G.K;
    c.tipoGrupo[g] = G.familia;
    c.mayorGrupo = std::max(c.mayorGrupo, n);
    if (G.familia == 1) c.hayBNAE = 1;
    if (G.familia == 2) c.hayBNRE = 1;
    if (G.familia == 3) c.hayEPTP = 1;
    ne += n;
    std::string ie;
    ASSERT_EQ(NOMBRE("IE", g + 1, ie), 0);
    const int q = creaArreglo(ie.c_str(), "E", n, G.K + 4);
    for (int r = 0; r < n; ++r)
      for (int k = 0; k < G.K + 2; ++k) enteroMD(q + r + n * k) = G.elementos[r][k];
  }
  c.NE = ne;
  c.NPG = static_cast<int>(m.areas.size());
  c.NIP = 22;
  c.NPM = m.materiales;
  c.NIM = 8;
  c.NECS = m.estados;
  p = creaArreglo("EPRE", "A8", std::max(c.NPG, 1), 2);
  for (int i = 0; i < c.NPG; ++i)
    for (int j = 0; j < 2; ++j) {
      std::string t = i < static_cast<int>(m.nombres.size()) ? m.nombres[i][j] : "-";
      t.resize(8, ' ');
      for (int k = 0; k < 8; ++k) textoMD(p + i + c.NPG * j, 8)[k] = t[k];
    }
  p = creaArreglo("PROE", "D", std::max(c.NPG, 1), 22);
  for (int i = 0; i < c.NPG; ++i) dobleMD(p + i) = m.areas[i];
  creaArreglo("PROM", "D", std::max(c.NPM, 1), 8);
  flagsModelo.SinElementos = 1;
  ModeloDibujable = 1;
  paramsControl.IDPU = "TOEF";
  IniEstadoInteraccion();
  IniOpcionesDibujo();
  IniAtributosModelo();
  EstadoProceso = 0;
}

// A model placed in the store and its drawable model built for a map type.
inline void colocaYConstruye(const ModeloSintetico& m, const char* mapa) {
  colocaSintetico(m);
  EstadoInterfaz.TipoMapa = mapa;
  EstadoProceso = 0;
  CreaModeloDibujo();
  ASSERT_EQ(EstadoProceso, 0);
}

// A result array "RRnn" of doubles placed under the analysis pair.
inline int colocaResultado(const char* raiz, int estado, int n1, int n2 = 1, int n3 = 1) {
  std::string nombre;
  EXPECT_EQ(NOMBRE(raiz, estado, nombre), 0) << raiz << estado;
  return creaArreglo(nombre.c_str(), "D", n1, n2, n3);
}

// The drawing fixture's files, and the colour table and palette of a start-up.
class ConModelo : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ColoresIniciales();
    IniOpcionesDibujo();
    PaletaModelo();
  }
  void TearDown() override {
    HayResultados = 0;
    paramsControl.IDPU = "TOEF";
    ConArchivos::TearDown();
  }
  // Builds the drawable model of a map; EstadoProceso afterwards.
  static int construye(const char* tipo) {
    EstadoInterfaz.TipoMapa = tipo;
    EstadoProceso = 0;
    CreaModeloDibujo();
    return EstadoProceso;
  }
  static bool ningunArregloDibujo() {
    for (const char* a : {"CPUN", "COPC", "NUPU", "ICPU", "ITPU", "IEPU", "PUVI", "EPUN", "LINS",
                          "ELIN", "ITLI", "ICLI", "IELI", "VALI", "NULI", "IPOL", "INPO", "EPOL",
                          "ICPO", "VAPO", "NUPO"})
      if (forma(a).hay) return false;
    return true;
  }
};

// ---- The program in this process -----------------------------------------------------------

namespace fs = std::filesystem;

class EnProceso : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("korvane_vista_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    ::setenv("XDG_CONFIG_HOME", (dir / "conf").c_str(), 1);
    kit::reiniciaKit();
    EnlazaSubsistemas();
    PalabrasAlmacen = 2'000'000;
    ASSERT_EQ(IniKorvane(), 0);
  }
  void TearDown() override {
    CierreKorvane();
    kit::reiniciaKit();
    // What the run leaves that the other tests of the program would take for theirs.
    ModeloDibujable = 0;
    Mp_Ventanas = VentanasKorvane{};
    IniVistaModelo();
    EstadoProceso = 0;
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(dir, ec);
  }
  // Loads a data file (an example or a fixture, copied into the test's folder).
  void carga(const fs::path& origen) {
    const fs::path destino = dir / origen.filename();
    fs::copy_file(origen, destino, fs::copy_options::overwrite_existing);
    ArchivoDatos = destino.string();
    EstadoProceso = -5;
    orden(40145);
    ASSERT_EQ(EstadoProceso, 0);
    ASSERT_EQ(ModeloDibujable, 1);
  }
  // The warnings file of the model loaded from `base`, as program text.
  std::string avisos(const std::string& base) const {
    if (IFAVS != 0) {
      EXPECT_EQ(rt::confirma(IFAVS), 0);
    }
    std::ifstream f(dir / (base + ".avs"), std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(f)), {});
    return utf8ACp1252(t);
  }
  static void orden(int numero) {
    RegistroMensaje r;
    r.comando = numero;
    ProcesaMensajesMenu(r);
  }
};

inline fs::path ejemplo(const char* nombre) { return fs::path(KORVANE_SOURCE_DIR) / "examples" / nombre; }
inline fs::path fixture(const char* nombre) { return fs::path(KORVANE_TEST_DATA) / nombre; }

}  // namespace korvane::prueba

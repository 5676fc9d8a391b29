// A design problem's data file loaded as the load command does it, with the option set built
// first, and the design arrays read back under the design pair.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "frame/frame.h"
#include "input/modelo2.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "reader/entorno.h"

namespace korvane::prueba {

class ConDiseno : public ConModelo {
 protected:
  void SetUp() override {
    ConModelo::SetUp();
    conf_ = dir_.archivo("conf");
    std::filesystem::create_directories(conf_);
    ::setenv("XDG_CONFIG_HOME", conf_.c_str(), 1);
    Configuracion = ConfiguracionKorvane{};
    enganchesDiseno = EnganchesDiseno{};
    RegistraMapeoDiseno();
  }
  void TearDown() override {
    Configuracion = ConfiguracionKorvane{};
    enganchesDiseno = EnganchesDiseno{};
    ConModelo::TearDown();
  }
  // The steps of a load up to the end of a design problem's steps; the final EstadoProceso.
  int cargaDiseno(const std::string& texto) {
    RegistraLectorModelo2();
    empiezaCarga(texto);
    EscrituraDatos = EscrituraResultados = 0;
    CONFOPT();
    if (EstadoProceso != 0) return EstadoProceso;
    LecParamsCP();
    if (EstadoProceso != 0) return EstadoProceso;
    IniEstadoControl();
    LecParamsG("INIP");
    if (EstadoProceso != 0) return EstadoProceso;
    if (ModoPrograma == "DISE") datos_kv();
    return EstadoProceso;
  }
  // Only the option set and the option blocks of the file, as a design load reads them.
  int cargaOpciones(const std::string& texto) {
    abre(texto);
    IniParamsControl();
    CONFOPT();
    if (EstadoProceso != 0) return EstadoProceso;
    int leido = 0;
    LECCONF(NombreArchivoGlobal("NFENT"), leido);
    return EstadoProceso;
  }
  void escribeConfiguracion(const std::string& nombre, const std::string& texto) {
    std::filesystem::create_directories(conf_ + "/korvane");
    escribeBytes(conf_ + "/korvane/" + nombre, texto);
  }

  static void parDiseno() { ASSERT_EQ(PONPREF(kPrefDiseno1, kPrefDiseno2), 0); }
  static std::vector<double> dD(const char* n) {
    parDiseno();
    return valoresBajoPar<double, LECMDD>(n);
  }
  static std::vector<int> dE(const char* n) {
    parDiseno();
    return valoresBajoPar<int, LECMDE>(n);
  }
  static std::vector<std::string> dA(const char* n, int ancho = 0) {
    parDiseno();
    return textosBajoPar(n, ancho);
  }
  static std::vector<float> dR(const char* n) {
    parDiseno();
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0, p = 0;
    std::string tipo;
    if (TAMANO(n, n1, n2, n3, tipo, palabras) != 0 || BUSCA(n, p) != 0) return {};
    std::vector<float> v(static_cast<std::size_t>(n1) * n2 * n3);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = realMD(p + static_cast<int>(i));
    return v;
  }
  static double d1(const char* n) {
    parDiseno();
    double v = 0;
    EXPECT_EQ(LECMDD1(n, v), 0);
    return v;
  }
  static int e1(const char* n) {
    parDiseno();
    int v = 0;
    EXPECT_EQ(LECMDE1(n, v), 0);
    return v;
  }
  static std::string a1(const char* n) {
    parDiseno();
    std::string v;
    EXPECT_EQ(LECMDA1(n, v), 0);
    return v;
  }
  // The design loaded from `texto`, mapped into the sections and analysed, as before the first
  // evaluation of a design.
  void cargaMapeaYAnaliza(const std::string& texto) {
    ASSERT_EQ(cargaDiseno(texto), 0) << avisos() << errores();
    parDiseno();
    intOA();
    ASSERT_EQ(EstadoProceso, 0) << errores();
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << errores();
    parDiseno();
  }
  // The arrays the optimisation drivers make for an evaluation (FOBJ, REST, I_REST, every entry of
  // IRES to be evaluated, an empty OIAO), and the orders written into OIAO.
  static void arreglosEvaluacion(int nrest) {
    parDiseno();
    int p = 0;
    ASSERT_EQ(CREA("FOBJ", "D8", 1, 1, 1, p), 0);
    ASSERT_EQ(CREA("REST", "D8", nrest, 1, 1, p), 0);
    ASSERT_EQ(CREA("I_REST", "E4", nrest, 4, 1, p), 0);
    ASSERT_EQ(CREA("IRES", "E4", nrest, 1, 1, p), 0);
    ASSERT_EQ(CREA_0("OIAO", "A4", 15, 1, 1, p), 0);
    EXPECT_EQ(ESCMDE("IRES", std::vector<int>(static_cast<std::size_t>(nrest), 1)), 0);
  }
  static void ordenesEvaluacion(std::vector<std::string> o) {
    parDiseno();
    o.resize(15, "****");
    EXPECT_EQ(ESCMDA("OIAO", o, 4), 0);
  }
  static bool existeDiseno(const char* n) {
    parDiseno();
    int e = 0;
    EXPECT_EQ(EXISTE(n, e), 0) << n;
    return e == 1;
  }
  std::string evd() {
    if (IFEVD != 0) {
      EXPECT_EQ(rt::confirma(IFEVD), 0);
    }
    return utf8ACp1252(bytesDe(base_ + ".evd"));
  }
  std::string rst() {
    if (IFSAL != 0) {
      EXPECT_EQ(rt::confirma(IFSAL), 0);
    }
    return utf8ACp1252(bytesDe(base_ + ".rst"));
  }
  static bool contiene(const std::string& texto, const std::string& fragmento) {
    return texto.find(fragmento) != std::string::npos;
  }

  std::string conf_;
};

// A "TOEF" design problem around a three-bar truss: the control block and the model; the
// design blocks are added by each test.
inline std::string problema(const std::string& diseno, const std::string& tipej = "OPTIM",
                            const std::string& idpu = "TOEF") {
  return "*CONTROL DEL PROBLEMA\nTITU = \"Diseno\"\nIDPU = " + idpu + "\nTIPEJ = " + tipej +
         "\nPAEF = PEMO\nSISUNI = mkN\nTIPEST = EP_NA_XY\n"
         ">COORDENADAS\n1 0 0\n2 4 0\n3 4 3\n"
         ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n2 DY\n"
         ">MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n"
         ">PROPIEDADES\n1 1.0E-3\n2 1.0E-3\n3 1.0E-3\n"
         ">ELEMENTOS\nGRUPO 1 BNA\n1 1 2 1 1\n2 2 3 1 2\n3 1 3 1 3\n"
         ">CARGAS\nESTADO 1 \"S1\"\nCARGAS EN NUDOS\n3 10 0\n>FIN\n" +
         diseno;
}

}  // namespace korvane::prueba

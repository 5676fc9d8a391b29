// The three-bar truss of examples/celosia_ag.kvz loaded as the load command does it, with a
// stand-in of the drivers' evaluation processor: the truss is statically determinate, so its bar
// forces do not depend on the areas (N = 0, -27.5, 12.5 kN for the load 10, -20 at node 3), and
// the processor gives the weight sum(rho L A) and the stress constraints 1 - |N| / (A sigma_a) in
// closed form.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "genetic/entorno_ag.h"
#include "optdata/diseno_prueba.h"
#include "optimisation/optimisation.h"

namespace korvane::prueba {

class ConCelosiaAG : public ConDiseno {
 protected:
  static constexpr double kN[3] = {0.0, -27.5, 12.5};
  static constexpr double kL[3] = {4.0, 3.0, 5.0};
  static constexpr double kRho = 78.5, kSigma = 2.75e5;

  void SetUp() override {
    ConDiseno::SetUp();
    reiniciaAG();
    resultados_ = CarpetaResultados;
    imagenes_ = CarpetaImagenes;
    CarpetaResultados = dir_.archivo("Resultados") + "/";
    CarpetaImagenes = dir_.archivo("Imagenes") + "/";
    RegistraPasosAG();
    enganchesAG = EnganchesAG{};
    procesadorAG = ProcesadorAG{};
    dibujable_ = ModeloDibujable;
  }
  void TearDown() override {
    CierraTrazaAG();
    procesadorAG = ProcesadorAG{};
    reiniciaAG();
    CarpetaResultados = resultados_;
    CarpetaImagenes = imagenes_;
    ModeloDibujable = dibujable_;  // a run may set it to draw its designs
    ConDiseno::TearDown();
  }
  // Loads the example with the group's text replaced (when given) and installs the processor.
  int cargaEjemplo(const std::string& grupo = {},
                   const std::vector<std::pair<std::string, std::string>>& cambios = {}) {
    std::string datos = bytesDe(std::string(KORVANE_TEST_DATA) + "/../../examples/celosia_ag.kvz");
    if (!grupo.empty()) datos = datos.substr(0, datos.find("&GA")) + grupo + "\n";
    for (const auto& [de, a] : cambios) {
      const std::size_t p = datos.find(de);
      EXPECT_NE(p, std::string::npos) << de;
      if (p != std::string::npos) datos.replace(p, de.size(), a);
    }
    const int e = cargaDiseno(datos);
    if (e != 0) return e;
    instala();
    return 0;
  }
  void instala() {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    int i = 0;
    for (const char* n : {"IFOB", "ILLA"}) EXPECT_EQ(CREA_C(n, "E4", 1, 1, 1, i), 0);
    EXPECT_EQ(CREA_C("FOBJ", "D8", 1, 1, 1, i), 0);
    EXPECT_EQ(CREA_C("REST", "D8", 3, 1, 1, i), 0);
    // The constraint vector's codes (stress constraints, numbers 1..3, load state 1).
    EXPECT_EQ(CREA_C("I_REST", "E4", 3, 4, 1, i), 0);
    EXPECT_EQ(CREA_C("IRES", "E4", 3, 1, 1, i), 0);
    EXPECT_EQ(ESCMDE("I_REST", std::vector<int>{1, 1, 1, 1, 2, 3, 1, 1, 1, 1, 2, 3}), 0);
    procesadorAG.ORDPRO = [this](std::string_view, std::string_view o, std::string_view a) {
      ordenes_.push_back(std::string(o) + " " + std::string(a));
    };
    // The set-up of a run builds the transformation and evaluates the initial design.
    procesadorAG.M_FUNCS = [this](int) {
      MTRSVO();
      evalua(false);
    };
    procesadorAG.MRESTI = [](std::string_view) {};
    procesadorAG.MP_RESU = [this](int& estado) {
      ++resultadosFinales_;
      estado = 0;
    };
    // The initial design ("MDIN") is the design as loaded; the others come from VOPT.
    procesadorAG.MPEFDA = [this] { evalua(ordenes_.empty() || ordenes_.back() != "MDIN PO"); };
  }
  void evalua(bool deVOPT) {
    ++evaluaciones_;
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    if (deVOPT) intOA();  // the design into the model, as the drivers' mapping does
    std::vector<double> A(3);
    EXPECT_EQ(LECMDD("VDIS", A), 0);
    areas_ = A;
    if (falla_ && falla_(A)) {
      EstadoProceso = 1;
      return;
    }
    double w = 0.0;
    std::vector<double> g(3);
    for (int i = 0; i < 3; ++i) {
      w += kRho * kL[i] * A[static_cast<std::size_t>(i)];
      g[static_cast<std::size_t>(i)] = 1.0 - std::fabs(kN[i]) / (A[static_cast<std::size_t>(i)] * sigma_);
    }
    EXPECT_EQ(ESCMDD1("FOBJ", w), 0);
    EXPECT_EQ(ESCMDD("REST", g), 0);
  }
  static double peso(double a1, double a2, double a3) {
    return kRho * (kL[0] * a1 + kL[1] * a2 + kL[2] * a3);
  }

  std::vector<std::string> ordenes_;
  std::vector<double> areas_;
  std::function<bool(const std::vector<double>&)> falla_;
  int evaluaciones_ = 0, resultadosFinales_ = 0;
  double sigma_ = kSigma;  // the stress limit of the stand-in
  std::string resultados_, imagenes_;
  int dibujable_ = 0;
};

}  // namespace korvane::prueba

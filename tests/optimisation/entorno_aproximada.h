// The approximate optimisation on a problem without structure: the options of a design load,
// the arrays of the problem and a stand-in for the evaluation of the design (the dispatcher's
// steps) that evaluates a small programme at VOPT.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "optdata/opciones.h"
#include "optdata/diseno_prueba.h"
#include "optimisation/optimisation.h"
#include "solvers/entorno_solvers.h"

namespace korvane::prueba {

inline double* dd(const char* nombre) {
  int p = 0;
  EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
  return &dobleMD(p);
}
inline int& icon(int k) {
  int p = 0;
  EXPECT_EQ(BUSCA("ICON", p), 0);
  return enteroMD(p + k - 1);
}

// min x1 + x2 + x3 with 1/x1 + 4/x2 + 9/x3 <= 1 (g = 1 - sum c_i/x_i >= 0), bounds [0.1, 100],
// from (10, 10, 10): x_i = sqrt(c_i) sum sqrt(c_j) = (6, 12, 18), f 36, multiplier 36.
inline Programa reciprocos() {
  Programa p;
  p.N = 3;
  p.M = 1;
  p.x0 = {10, 10, 10};
  p.xl = {0.1, 0.1, 0.1};
  p.xu = {100, 100, 100};
  p.valores = [](const double* x, double& f, double* g) {
    f = x[0] + x[1] + x[2];
    g[0] = 1 - 1 / x[0] - 4 / x[1] - 9 / x[2];
  };
  p.gradientes = [](const double* x, double* df, double* dg, int) {
    df[0] = df[1] = df[2] = 1;
    dg[0] = 1 / (x[0] * x[0]);
    dg[1] = 4 / (x[1] * x[1]);
    dg[2] = 9 / (x[2] * x[2]);
  };
  return p;
}

class ConAproximada : public ConDiseno {
 protected:
  void SetUp() override {
    ConDiseno::SetUp();
    ASSERT_EQ(cargaOpciones(problema("")), 0);
    parDiseno();
    pasosAproximada = PasosAproximada{};
    NITSUB = NITOPT = 0;
    banderasOptimizacion.IEVPEN = 1;
    creaSiFalta("SCBO", 1000.0);
  }
  void TearDown() override {
    pasosAproximada = PasosAproximada{};
    ConDiseno::TearDown();
  }
  static void creaSiFalta(const char* nombre, double valor) {
    int e = 0, p = 0;
    ASSERT_EQ(EXISTE(nombre, e), 0) << nombre;
    if (!e) {
      ASSERT_EQ(CREA(nombre, "D", 1, 1, 1, p), 0);
    }
    EXPECT_EQ(ESCMDD1(nombre, valor), 0);
  }
  static void opcion(const char* nombre, const std::string& valor) {
    parDiseno();
    ASSERT_TRUE(diseno::escA(nombre, valor)) << nombre;
  }
  static void opcion(const char* nombre, double valor) {
    parDiseno();
    ASSERT_TRUE(diseno::escD(nombre, valor)) << nombre;
  }
  static void opcionE(const char* nombre, int valor) {
    parDiseno();
    ASSERT_TRUE(diseno::escE(nombre, valor)) << nombre;
  }

  // The arrays of a problem of N variables (each its own design variable, of kind `tipo`) and M
  // constraints, as the design input and the set-up leave them.
  void creaProblema(const Programa& p, int tipo = 1) {
    parDiseno();
    prog_ = p;
    const int N = p.N, M = p.M;
    int q = 0;
    for (const char* n : {"ICON", "ICPD"}) {
      ASSERT_EQ(CREA(n, "E", 6, 1, 1, q), 0);
      enteroMD(q) = M;
      enteroMD(q + 2) = N;
    }
    int maxi = 0;
    EXPECT_EQ(LECMDE1("MAXI", maxi), 0);
    icon(5) = -5;
    icon(6) = maxi;
    ASSERT_EQ(CREA("VOPT", "D", N, 1, 1, q), 0);
    ASSERT_EQ(CREA("XLV", "D", N, 1, 1, q), 0);
    ASSERT_EQ(CREA("XUV", "D", N, 1, 1, q), 0);
    ASSERT_EQ(CREA("FOBJ", "D", 1, 1, 1, q), 0);
    ASSERT_EQ(CREA("INDV", "E", N, 1, 1, q), 0);
    for (int i = 0; i < N; ++i) enteroMD(q + i) = i + 1;
    ASSERT_EQ(CREA("I_VDIS", "E", N, 4, 1, q), 0);
    for (int i = 0; i < N; ++i) {
      enteroMD(q + i) = tipo;
      enteroMD(q + i + N) = i + 1;
      enteroMD(q + i + 2 * N) = 1;
      enteroMD(q + i + 3 * N) = i + 1;
    }
    std::vector<std::string> txvd;
    for (int i = 0; i < N; ++i) txvd.push_back(std::string("X").append(std::to_string(i + 1)));
    ASSERT_EQ(CREA("TXVD", "A8", N, 1, 1, q), 0);
    ASSERT_EQ(ESCMDA("TXVD", txvd, 8), 0);
    for (int i = 0; i < N; ++i) {
      dd("VOPT")[i] = p.x0[i];
      dd("XLV")[i] = p.xl[i];
      dd("XUV")[i] = p.xu[i];
    }
    ponPasos();
  }

  // The stand-in of the dispatcher's steps: F, G, DF, DG of the programme at VOPT, unscaled.
  void valores() {
    parDiseno();
    const int M = prog_.M;
    std::vector<double> g(std::max(1, M));
    double f = 0;
    prog_.valores(dd("VOPT"), f, g.data());
    *dd("F") = f;
    *dd("FOBJ") = f;
    for (int j = 0; j < M; ++j) dd("G")[j] = g[j];
    ++evaluaciones_;
  }
  void derivadas() {
    parDiseno();
    const int N = prog_.N, M = prog_.M, mmax = std::max(1, M);
    std::vector<double> dg(static_cast<std::size_t>(mmax) * N);
    prog_.gradientes(dd("VOPT"), dd("DF"), dg.data(), mmax);
    for (int j = 0; j < M; ++j)
      for (int i = 0; i < N; ++i) dd("DG")[j + i * mmax] = dg[j + i * mmax];
    ++gradientes_;
  }
  void ponPasos() {
    PasosAproximada& s = pasosAproximada;
    s.M_FUNCS = [this](int modo) {
      ++preparaciones_;
      if (modo == 1) ASMEAP(preparaciones_ == 1 ? 1 : 0);
      if (EstadoProceso == 0) valores();
    };
    s.intFUN = [this] { valores(); };
    s.intDER = [this] { derivadas(); };
    s.imprime = [] {};
    s.objetivo = [this] { valores(); };
    s.restricciones = [this] {
      valores();
      ++restricciones_;
    };
    s.MREVRE = [this](int& violada, int& excesiva, double& v) {
      parDiseno();
      double acc = accRevision_;
      if (acc <= 0) {
        EXPECT_EQ(LECMDD1("ACC", acc), 0);
      }
      violada = excesiva = 0;
      v = 0;
      for (int j = 0; j < prog_.M; ++j) {
        const double g = dd("G")[j];
        if (g < -acc) violada = excesiva = 1;
        v = std::min(v, g);
      }
      if (violacionesForzadas_ > 0 && restricciones_ > 0) {
        --violacionesForzadas_;
        violada = excesiva = 1;
      }
    };
    s.MOSCILA = [this](int init, int, int& codigo) {
      codigo = init ? 0 : codigoOscilacion_;
    };
    s.RepMF = [] {};
    s.RefrescoFunciones = [] {};
  }
  // A run from the start point with the method, solver and approximation; the end code.
  int corre(const std::string& meto, const std::string& algo, const std::string& apro) {
    opcion("METO", meto);
    opcion("ALGO", algo);
    opcion("APRO", apro);
    parDiseno();
    // A run of its own, as each optimisation command's: without the reason an earlier run stopped.
    ReiniciaDesenlaceDiseno();
    MP_OPTIM_APRO();
    parDiseno();
    return icon(5);
  }
  std::vector<double> x() {
    parDiseno();
    return {dd("VOPT"), dd("VOPT") + prog_.N};
  }
  // The current text of an output file of the model as a command that ended leaves it, as program text.
  std::string contenido(const char* extension) {
    for (int u : {IFSAL, IFEVD, IFERR, IFAVS})
      if (u) {
        EXPECT_EQ(rt::confirma(u), 0) << u;
      }
    return utf8ACp1252(bytesDe(base_ + extension));
  }
  std::string err() { return contenido(".err"); }
  std::string evdTexto() { return contenido(".evd"); }

  Programa prog_;
  int evaluaciones_ = 0, gradientes_ = 0, preparaciones_ = 0, restricciones_ = 0;
  int violacionesForzadas_ = 0, codigoOscilacion_ = 0;
  double accRevision_ = 0;  // the revision's tolerance; 0: ACC
};

}  // namespace korvane::prueba

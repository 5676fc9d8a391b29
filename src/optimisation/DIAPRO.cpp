// The separable approximations of the approximate subproblem in the primal variables: linear,
// reciprocal and hybrid terms (DIASHA), generalised powers (DIAGPA), moving asymptotes (DIAMMA),
// and their evaluation at the solver's point on the work store (DIAPRO, ASMEDI).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

// The moving-asymptote coefficients are built once per subproblem, at its first evaluation: a
// restart of the solver inside the subproblem (NITOPT 0 again) must not move the asymptotes a
// second time nor shift the expansion history.
bool coeficientesPendientes = true;

double* localiza(std::string_view nombre, bool& ok) {
  int p = 0;
  if (!ok || BUSCA(nombre, p) != 0) {
    ok = false;
    return nullptr;
  }
  return &dobleMD(p);
}

// Whether the kind has terms in 1/x or x^(1-p) for some sign of the derivative.
bool necesitaPositivos(const DatosAproximacion& a) {
  if (mismaPalabra(a.APRO, "SLA")) return false;
  if (mismaPalabra(a.APRO, "GPA")) return a.P1 != 0.0;
  if (mismaPalabra(a.APRO, "GHA")) return a.P1 != 0.0 || a.P2 != 0.0;
  return true;
}

}  // namespace

void PreparaCoeficientesMMA() { coeficientesPendientes = true; }

void DIASHA(bool valores, bool gradientes, std::string_view apro, int N, int M, int MMAX,
            const double* x, const double* xo, double F, const double* DF, const double* G,
            const double* DG, double& FA, double* DFA, double* GA, double* DGA) {
  const bool lineal = mismaPalabra(apro, "SLA"), reciproca = mismaPalabra(apro, "SIA");
  // Linear d (x - x0), derivative d; reciprocal (x - x0)(x0 d / x), derivative d x0 x0 / x / x.
  auto termino = [&](bool esReciproco, double c, int i, double& v, double& dv) {
    if (esReciproco) {
      v = (x[i] - xo[i]) * (xo[i] * c / x[i]);
      dv = c * xo[i] * xo[i] / x[i] / x[i];
    } else {
      v = c * (x[i] - xo[i]);
      dv = c;
    }
  };
  double fa = F;
  for (int i = 0; i < N; ++i) {
    const double d = DF[i];
    const bool r = reciproca || (!lineal && x[i] * d < 0);
    double v = 0, dv = 0;
    termino(r, d, i, v, dv);
    fa += v;
    if (gradientes) DFA[i] = dv;
  }
  if (valores) FA = fa;
  for (int j = 0; j < M; ++j) {
    double ga = G[j];
    for (int i = 0; i < N; ++i) {
      const double a = DG[j + static_cast<long>(i) * MMAX];
      const bool r = reciproca || (!lineal && x[i] * a > 0);
      double v = 0, dv = 0;
      termino(r, a, i, v, dv);
      ga += v;
      if (gradientes) DGA[i + static_cast<long>(j) * N] = dv;
    }
    if (valores) GA[j] = ga;
  }
}

void DIAGPA(bool valores, bool gradientes, double P1, double P2, int N, int M, int MMAX,
            const double* x, const double* xo, double F, const double* DF, const double* G,
            const double* DG, double& FA, double* DFA, double* GA, double* DGA) {
  // The numerator c (x0 - x0^p x^(1-p)) of a term (or c x0 ln(x / x0) when p is 1) and its
  // derivative c (x0 / x)^p.
  auto numerador = [&](double p, double c, int i) {
    if (p == 1.0) return c * xo[i] * std::log(x[i] / xo[i]);
    return c * (xo[i] - std::pow(xo[i], p) * std::pow(x[i], 1.0 - p));
  };
  auto derivada = [&](double p, double c, int i) { return c * std::pow(xo[i] / x[i], p); };
  // Each group of terms of one exponent is divided once by p - 1 (a group of exponent 1 is in
  // logarithmic form and is added as it is).
  auto suma = [](double base, double s1, double p1, double s2, double p2) {
    return base + (p1 == 1.0 ? s1 : s1 / (p1 - 1.0)) + (p2 == 1.0 ? s2 : s2 / (p2 - 1.0));
  };
  double s1 = 0, s2 = 0;
  for (int i = 0; i < N; ++i) {
    const double d = DF[i];
    const double p = d > 0 ? P1 : P2;
    if (valores) (d > 0 ? s1 : s2) += numerador(p, d, i);
    if (gradientes) DFA[i] = derivada(p, d, i);
  }
  if (valores) FA = suma(F, s1, P1, s2, P2);
  for (int j = 0; j < M; ++j) {
    s1 = s2 = 0;
    for (int i = 0; i < N; ++i) {
      const double a = DG[j + static_cast<long>(i) * MMAX];
      const double p = a > 0 ? P2 : P1;
      if (valores) (a > 0 ? s2 : s1) += numerador(p, a, i);
      if (gradientes) DGA[i + static_cast<long>(j) * N] = derivada(p, a, i);
    }
    if (valores) GA[j] = suma(G[j], s1, P1, s2, P2);
  }
}

void COEMMA(const DatosDuales& d) { ASIMMA(d); }

void DIAMMA(bool valores, bool gradientes, bool primera, const DatosDuales& d, const double* x,
            double& FA, double* DFA, double* GA, double* DGA) {
  const int N = d.N, M = d.M;
  if (primera) COEMMA(d);
  for (int i = 0; i < N; ++i) {
    d.W1MM[i] = d.UMM[i] - x[i];
    d.W2MM[i] = x[i] - d.LMM[i];
  }
  const double* W1 = d.W1MM;
  const double* W2 = d.W2MM;
  if (valores) {
    double fa = *d.RFMM;
    for (int i = 0; i < N; ++i) fa += d.PFMM[i] / W1[i] + d.QFMM[i] / W2[i];
    FA = fa;
    for (int j = 0; j < M; ++j) {
      double ga = d.RGMM[j];
      for (int i = 0; i < N; ++i) {
        const long k = i + static_cast<long>(j) * N;
        ga -= d.PGMM[k] / W1[i] + d.QGMM[k] / W2[i];
      }
      GA[j] = ga;
    }
  }
  if (gradientes) {
    for (int i = 0; i < N; ++i)
      DFA[i] = d.PFMM[i] / (W1[i] * W1[i]) - d.QFMM[i] / (W2[i] * W2[i]);
    for (int j = 0; j < M; ++j)
      for (int i = 0; i < N; ++i) {
        const long k = i + static_cast<long>(j) * N;
        DGA[k] = d.QGMM[k] / (W2[i] * W2[i]) - d.PGMM[k] / (W1[i] * W1[i]);
      }
  }
}

int ASMEDI(DatosAproximacion& a) {
  a = DatosAproximacion{};
  bool ok = true;
  int icon = 0;
  std::string apro, limov;
  if (BUSCA("ICON", icon) != 0 || LECMDA1("APRO", apro) != 0 || LECMDA1("LIMOV", limov) != 0) ok = false;
  if (ok) {
    a.M = enteroMD(icon);
    // While an elastic subproblem is solved the solver's arrays hold s after the variables.
    a.N = enteroMD(icon + 2) - (optim::elastico.activo ? 1 : 0);
    a.MMAX = std::max(1, a.M);
    a.APRO = rellena(apro, 4);
    a.LIMOV = rellena(limov, 4);
    a.NITSUB = NITSUB;
  }
  a.VOPT = localiza("VOPT", ok);
  a.XO = localiza("XO", ok);
  a.F = localiza("F", ok);
  a.DF = localiza("DF", ok);
  a.G = localiza("G", ok);
  a.DG = localiza("DG", ok);
  a.FA = localiza("FA", ok);
  a.DFA = localiza("DFA", ok);
  a.GA = localiza("GA", ok);
  a.DGA = localiza("DGA", ok);
  a.XAMI = localiza("XAMI", ok);
  a.XAMA = localiza("XAMA", ok);
  if (ok && mismaPalabra(a.APRO, "GPA")) {
    ok = LECMDD1("PGPA", a.P1) == 0 && LECMDD1("PMIN", a.PMIN) == 0 && LECMDD1("PMAX", a.PMAX) == 0;
    a.P2 = a.P1;
  } else if (ok && mismaPalabra(a.APRO, "GHA")) {
    ok = LECMDD1("PMIN", a.PMIN) == 0 && LECMDD1("PMAX", a.PMAX) == 0;
    a.P1 = a.PMIN;
    a.P2 = a.PMAX;
  } else if (ok && mismaPalabra(a.APRO, "MMA")) {
    DatosDuales& m = a.mma;
    m.N = a.N;
    m.M = a.M;
    m.LDG = a.MMAX;
    m.NITSUB = a.NITSUB;
    m.APRO = a.APRO;
    m.LIMOV = a.LIMOV;
    m.mma = true;
    ok = LECMDD1("TMM", m.TMM) == 0 && LECMDD1("STMM", m.STMM) == 0 && LECMDD1("RLMM", m.RLMM) == 0;
    m.VOPT = a.VOPT;
    m.F = a.F;
    m.G = a.G;
    m.DF = a.DF;
    m.DG = a.DG;
    m.XO = a.XO;
    m.XAMI = a.XAMI;
    m.XAMA = a.XAMA;
    m.XUMI = localiza("XUMI", ok);
    m.XUMA = localiza("XUMA", ok);
    m.XO1 = localiza("XO1", ok);
    m.XO2 = localiza("XO2", ok);
    m.LMM = localiza("LMM", ok);
    m.UMM = localiza("UMM", ok);
    m.PFMM = localiza("PFMM", ok);
    m.QFMM = localiza("QFMM", ok);
    m.RFMM = localiza("RFMM", ok);
    m.PGMM = localiza("PGMM", ok);
    m.QGMM = localiza("QGMM", ok);
    m.RGMM = localiza("RGMM", ok);
    m.W1MM = localiza("W1MM", ok);
    m.W2MM = localiza("W2MM", ok);
  }
  if (!ok) {
    ErrorIrrecuperable("ASMEDI");
    return 1;
  }
  return 0;
}

void DIAPRO(int IREQ) {
  diseno::ParDiseno par;
  DatosAproximacion a;
  if (ASMEDI(a) != 0) return;
  const bool valores = IREQ < 2, gradientes = IREQ == 0 || IREQ == 2;
  const bool sla = mismaPalabra(a.APRO, "SLA"), sia = mismaPalabra(a.APRO, "SIA"),
             sha = mismaPalabra(a.APRO, "SHA"), gpa = mismaPalabra(a.APRO, "GPA"),
             gha = mismaPalabra(a.APRO, "GHA"), mma = mismaPalabra(a.APRO, "MMA");
  if (!(sla || sia || sha || gpa || gha || mma)) {
    rt::escribeLinea(IFERR, rt::listaLibre({std::string_view(" ** ERROR **")}));
    rt::escribeLinea(IFERR, rt::listaLibre({std::string_view(" Aproximacion "), std::string_view(a.APRO),
                                            std::string_view(" no implementada.")}));
    return ErrorIrrecuperable("DIAPRO");
  }
  const int N = a.N;
  // The reciprocal and power terms are functions of positive variables only: a box that reaches
  // zero or below (bounds not positive, with or without move limits) would divide by zero or
  // take the power of a negative number.
  const bool primeraMMA = mma && coeficientesPendientes;
  if (necesitaPositivos(a)) {
    for (int i = 0; i < N; ++i) {
      const bool fuera = mma ? !(a.XO[i] > 0) : !(a.XAMI[i] > 0 && a.XO[i] > 0);
      if (!fuera) continue;
      rt::escribeLinea(IFERR, rt::listaLibre({std::string_view(" ** ERROR **")}));
      rt::escribeLinea(
          IFERR, rt::listaLibre({std::string_view(" Aproximacion "), std::string_view(a.APRO),
                                 std::string_view(" sin valores positivos de la variable "),
                                 static_cast<long long>(i + 1)}));
      rt::escribeLinea(IFERR, rt::listaLibre({std::string_view(" xmin= "), a.XAMI[i],
                                              std::string_view("  x0= "), a.XO[i]}));
      return ErrorIrrecuperable("DIAPRO");
    }
  }
  if (primeraMMA) {
    // The box of the subproblem comes from the asymptotes: built before the point is held
    // inside it, and always within [0.9 L + 0.1 x0, 0.9 U + 0.1 x0], so that the solver never
    // reaches an asymptote, also without move limits (where the box would be the bounds).
    COEMMA(a.mma);
    coeficientesPendientes = false;
    for (int i = 0; i < N; ++i) {
      a.XAMI[i] = std::max(a.XAMI[i], 0.9 * a.mma.LMM[i] + 0.1 * a.XO[i]);
      a.XAMA[i] = std::min(a.XAMA[i], 0.9 * a.mma.UMM[i] + 0.1 * a.XO[i]);
    }
  }
  // The point evaluated is held inside the subproblem's box, so that a solver step that ends a
  // rounding error outside it never reaches a pole of the approximation.
  std::vector<double> x(a.VOPT, a.VOPT + N);
  for (int i = 0; i < N; ++i) {
    double& xi = x[static_cast<std::size_t>(i)];
    if (xi > a.XAMA[i]) xi = a.XAMA[i];
    if (xi < a.XAMI[i]) xi = a.XAMI[i];
  }
  // The elastic subproblem: the approximation of the design's variables into work arrays, then
  // the term c s of the objective and w_j s of each constraint around it.
  const optim::SubproblemaElastico& e = optim::elastico;
  const int M = a.M;
  std::vector<double> dfa, ga, dga;
  double fa = 0;
  double *FA = a.FA, *DFA = a.DFA, *GA = a.GA, *DGA = a.DGA;
  if (e.activo) {
    dfa.assign(static_cast<std::size_t>(std::max(N, 1)), 0.0);
    ga.assign(static_cast<std::size_t>(std::max(M, 1)), 0.0);
    dga.assign(static_cast<std::size_t>(std::max(N, 1)) * std::max(M, 1), 0.0);
    FA = &fa;
    DFA = dfa.data();
    GA = ga.data();
    DGA = dga.data();
  }
  if (sla || sia || sha) {
    DIASHA(valores, gradientes, a.APRO, N, M, a.MMAX, x.data(), a.XO, *a.F, a.DF, a.G, a.DG, *FA, DFA, GA,
           DGA);
  } else if (gpa || gha) {
    DIAGPA(valores, gradientes, a.P1, a.P2, N, M, a.MMAX, x.data(), a.XO, *a.F, a.DF, a.G, a.DG, *FA, DFA,
           GA, DGA);
  } else {
    DIAMMA(valores, gradientes, false, a.mma, x.data(), *FA, DFA, GA, DGA);
  }
  if (!e.activo) return;
  const double sv = std::clamp(a.VOPT[N], 0.0, 1.0);
  if (valores) {
    *a.FA = fa + e.c * sv;
    for (int j = 0; j < M; ++j) a.GA[j] = ga[static_cast<std::size_t>(j)] + e.w[static_cast<std::size_t>(j)] * sv;
  }
  if (gradientes) {
    for (int i = 0; i < N; ++i) a.DFA[i] = dfa[static_cast<std::size_t>(i)];
    a.DFA[N] = e.c;
    for (int j = 0; j < M; ++j) {
      double* columna = a.DGA + static_cast<long>(j) * (N + 1);
      for (int i = 0; i < N; ++i) columna[i] = dga[static_cast<std::size_t>(i + static_cast<long>(j) * N)];
      columna[N] = e.w[static_cast<std::size_t>(j)];
    }
  }
}

}  // namespace korvane

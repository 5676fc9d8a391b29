// PMRCAD: sequential quadratic programming by reverse communication, with an L1 merit function
// whose weights adapt, a damped BFGS matrix and a watchdog that returns to the best point when
// three accepted steps in a row leave the merit function above its best value.
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/unidades.h"
#include "solvers/solvers.h"

namespace korvane {

// Minimizes F under constraints C >= 0, the first MEQ of them equalities, by returning to the
// caller whenever values at a new point are needed. INFO = 0 on return asks for F, G, C and CN at
// the X just set; any other value ends the run. Each call resumes from this global state and from
// the segments of W, so W must stay untouched between calls and two runs cannot be interleaved.
// Within a call, PMRCQP gives the direction and the multipliers, the merit function judges the
// trial point, and an accepted step updates the matrix b before the next subproblem.
EstadoPMRCADDatos EstadoPMRCAD;

namespace {

using rt::Valor;

// Unit 0 means no output, which is how a silenced report passes through here.
void linea(int unidad, std::string_view texto) {
  if (unidad) rt::escribeLinea(unidad, texto);
}

// Up to five values after a label, the rest five to a line after 5 blanks, each D20.10.
void valores(int unidad, std::string_view etiqueta, const double* v, int n, int mostrados) {
  auto grupo = [&](int desde, int hasta) {
    std::vector<Valor> x;
    for (int k = desde; k < hasta; ++k) x.emplace_back(v[k]);
    std::string r;
    for (const std::string& l : rt::formatea("(5D20.10)", std::span<const Valor>(x))) r += l;
    return r;
  };
  linea(unidad, std::string(etiqueta) + grupo(0, mostrados));
  for (int i = mostrados; i < n; i += 5) linea(unidad, "     " + grupo(i, std::min(n, i + 5)));
}

}  // namespace

// The product is even for any N, so the halving is exact. The segments ahead of wq take N*N + 11N
// + 5 + 5M and the rest is left to wq: for N = 2 and M = 1, 36 of 73.
int LongitudWPMRCAD(int N, int M) { return (5 * N + 43) * N / 2 + 6 * M + 14; }

void PMRCAD(int N, int M, int MEQ, double* X, double F, const double* G, const double* C,
            double* CN, int IA, int MAXFUN, double ACC, int IPRINT, int& INFO, double* W,
            int LW, int* IW, int LIW) {
  EstadoPMRCADDatos& e = EstadoPMRCAD;
  e.unidad = IFERR;
  // A negative IPRINT silences the error messages too; the trace on IFEVD does not depend on it.
  const int iferr = IPRINT >= 0 ? e.unidad : 0;
  const int necesaria = LongitudWPMRCAD(N, M);
  if (LW < necesaria || (N >= 1 && LIW < N + 1)) {
    INFO = 7;
    if (iferr) {
      if (LW < necesaria)
        linea(iferr, rt::formatea1("(' ERROR return FROM PMRCAD BECAuse W SHOULD HAVE',' LENGTH AT LEAST',I8)",
                                   {static_cast<long long>(necesaria)}));
      else
        linea(iferr, rt::formatea1("(' ERROR return FROM PMRCAD BECAuse IW SHOULD HAVE',' LENGTH AT LEAST',I8)",
                                   {static_cast<long long>(N + 1)}));
    }
    return;
  }
  if (N < 1 || M < MEQ || MEQ < 0 || IA < N + 1) {
    INFO = 8;
    if (iferr) {
      if (IA < N + 1 && N >= 1 && M >= MEQ && MEQ >= 0)
        linea(iferr, rt::formatea1("(' ERROR return FROM PMRCAD BECAuse IA=',I6,'   N=',I6)",
                                   {static_cast<long long>(IA), static_cast<long long>(N)}));
      else
        linea(iferr, rt::formatea1("(' ERROR return FROM PMRCAD BECAuse N=',I6,'   M=',I6,'   MEQ=',I6)",
                                   {static_cast<long long>(N), static_cast<long long>(M),
                                    static_cast<long long>(MEQ)}));
    }
    return;
  }

  const int n = N, m = M, np = n + 1;
  // The segments of W.
  double* peso = W;
  double* xu = peso + m;
  double* xl = xu + np;
  double* lambda = xl + np;
  double* xb = lambda + m;
  double* cb = xb + n;
  double* b = cb + m;
  double* rr = b + static_cast<long>(np) * np;  // predicted reductions, then c0
  double* ad = rr + m;
  double* gl0 = ad + m;  // gradient of the Lagrangian at the start of the search, then gamma
  double* gl = gl0 + n;
  double* x0 = gl + n;
  double* bd = x0 + n;
  double* d = bd + n;
  double* cl = d + np;
  double* wq = cl + np;
  auto cn = [&](int i, int j) -> double& { return CN[(i - 1) + static_cast<long>(j - 1) * IA]; };
  auto bm = [&](int i, int j) -> double& { return b[(i - 1) + static_cast<long>(j - 1) * np]; };
  // An equality is violated on either side of zero, an inequality only below it: c = 0.3 counts
  // 0.3 for the first and nothing for the second.
  auto violacion = [&](int i, double c) { return i < MEQ ? std::fabs(c) : std::fmax(0.0, -c); };
  auto merito = [&](double f, const double* c) {
    double phi = f;
    for (int i = 0; i < m; ++i) phi += peso[i] * violacion(i, c[i]);
    return phi;
  };
  auto gradienteLagrangiana = [&](double* destino) {
    for (int j = 0; j < n; ++j) destino[j] = G[j];
    for (int i = 0; i < m; ++i)
      if (lambda[i] != 0)
        for (int j = 0; j < n; ++j) destino[j] -= lambda[i] * cn(j + 1, i + 1);
  };
  auto lagrangiana = [&](double f, const double* c) {
    double l = f;
    for (int i = 0; i < m; ++i) l -= lambda[i] * c[i];
    return l;
  };
  // The base is the best point known under the current weights. e.phi must already belong to X
  // when this is called.
  auto guardaBase = [&]() {
    for (int j = 0; j < n; ++j) xb[j] = X[j];
    for (int i = 0; i < m; ++i) cb[i] = C[i];
    e.Fb = F;
    e.phib = e.phi;
  };
  // Only prepares the return: the caller of this lambda must itself return at once, so that the
  // new X gets evaluated.
  auto cuentaYVuelve = [&]() {
    ++e.nf;
    INFO = 0;
  };
  auto impresionValores = [&](int u, const double* x, double f, const double* c) {
    linea(u, "");
    valores(u, "  X =", x, n, e.mostrarX);
    valores(u, "  F =", &f, 1, 1);
    if (m > 0) valores(u, "  C =", c, m, e.mostrarC);
  };
  auto lineaContadores = [&](int u) {
    linea(u, "");
    linea(u, rt::formatea1("(5X,'ITERATIONS =',I5,5X,'CALLS OF PMRCAD =',I5)",
                           {static_cast<long long>(e.k), static_cast<long long>(e.nf)}));
  };

  // Step 1: a new run.
  if (INFO != 0) {
    const int codigo = INFO;
    // Codes -110 and -111 keep the weights already in W; with any other code they start almost at
    // zero and grow as the multipliers require.
    if (codigo != -111 && codigo != -110)
      for (int i = 0; i < m; ++i) peso[i] = 1e-20;
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) bm(i, j) = i == j ? 1 : 0;
    e.k = 0;
    e.nf = 1;
    e.estricto = 1;
    // Ten below the first iteration, so that the strict period after a watchdog return is not in
    // force at the start.
    e.reinicio = -10;
    e.proximaImpresion = IPRINT < 2 ? IPRINT - 1 : 0;
    e.mostrarX = std::min(n, 5);
    e.mostrarC = std::min(m, 5);
    // A value below -1 marks the first call, when there is no base point yet.
    e.estado = (codigo == -101 || codigo == -110 || codigo == -111) ? codigo : -2;
    INFO = 0;
  }

  enum class Paso { Subproblema, Busqueda, Ensayo, NuevoPunto, Aceptado, Error, Final, Volver };
  Paso paso;
  int codigoError = 0;

  // Values that are not finite end the run: back to the base point when there is one.
  auto itemNoFinito = [&]() -> std::string {
    if (!std::isfinite(F)) return "F";
    for (int j = 0; j < n; ++j)
      if (!std::isfinite(G[j])) return "G(" + std::to_string(j + 1) + ")";
    for (int i = 0; i < m; ++i) {
      if (!std::isfinite(C[i])) return "C(" + std::to_string(i + 1) + ")";
      for (int j = 1; j <= n; ++j)
        if (!std::isfinite(cn(j, i + 1)))
          return "CN(" + std::to_string(j) + "," + std::to_string(i + 1) + ")";
    }
    return "";
  };

  // A positive state was set on an earlier call that sent X back to the base point. Its values
  // have now arrived, so the run can end with that code.
  if (e.estado > 0) {
    paso = Paso::Final;
  } else if (std::string malo = itemNoFinito(); !malo.empty()) {
    if (iferr) {
      linea(iferr, "");
      linea(iferr, "     ERROR return FROM PMRCAD BECAuse " + malo + " IS NOT FINITE");
    }
    // At the first call there is nothing to go back to. Later, X returns to the base point and one
    // more evaluation is asked for, so that F, G, C and CN agree with it.
    const bool inicio = e.estado < -1;
    e.estado = kFalloValorPMRCAD;
    if (inicio) {
      paso = Paso::Final;
    } else {
      for (int j = 0; j < n; ++j) X[j] = xb[j];
      cuentaYVuelve();
      return;
    }
  } else if (e.estado == -1) {
    // The watchdog has put X back and already set e.phi, so only the index of the base has to
    // follow.
    e.estado = 0;
    e.kb = e.k;
    paso = Paso::Subproblema;
  } else {
    e.phi = merito(F, C);
    // The first call's values become the base; state 0 means that they belong to a trial of the
    // line search.
    if (e.estado < 0) {
      e.kb = e.k;
      guardaBase();
      paso = Paso::Subproblema;
    } else {
      paso = Paso::Ensayo;
    }
  }

  for (;;) {
    switch (paso) {
      case Paso::Subproblema: {
        PMRCQP(n, m, MEQ, G, C, CN, IA, np, 2 * np, lambda, b, d, xu, xl, cl, lambda, wq, IW, e.estado);
        if (e.estado == 5) {
          codigoError = 5;
          paso = Paso::Error;
          break;
        }
        // Trace line.
        int imin = 0, nra = 0, nneg = 0;
        double cmin = 0, suma = 0;
        for (int i = 0; i < m; ++i) {
          if (C[i] <= 0) ++nra;
          if (C[i] < 0) {
            ++nneg;
            suma += C[i];
            if (C[i] < cmin) {
              cmin = C[i];
              imin = i + 1;
            }
          }
        }
        if (IFEVD)
          rt::escribeLinea(IFEVD, rt::formatea1("(1X,I3,'  F=',D15.8,'  R(',I3,')=',D15.8,'  nra=',I3,'  S(',I3,')Rv=',D15.8)",
                                                {static_cast<long long>(e.k), F, static_cast<long long>(imin), cmin,
                                                 static_cast<long long>(nra), static_cast<long long>(nneg), suma}));
        // Convergence.
        double gd = 0;
        for (int j = 0; j < n; ++j) gd += G[j] * d[j];
        e.gd = gd;
        // A small slope along d and small products of multiplier and constraint are both needed.
        double complementario = std::fabs(gd);
        for (int i = 0; i < m; ++i) complementario += std::fabs(lambda[i] * C[i]);
        // The complementarity weighs a violation by its multiplier: a constraint with a small one
        // (a thousandth over its limit at a multiplier of 0.05) would pass within ACC. The point
        // is a solution only when every constraint holds within ACC too.
        double violacion = 0;
        for (int i = 0; i < m; ++i) violacion = std::fmax(violacion, i < MEQ ? std::fabs(C[i]) : -C[i]);
        if (complementario <= ACC && violacion <= ACC) {
          // When the point converged but its merit is above the base's, the run goes on: the
          // weights may still change in its favour below, and otherwise the search clears this
          // state.
          e.estado = 1;
          if (e.phi <= e.phib) {
            paso = Paso::Final;
            break;
          }
        }
        // Predicted reductions of the violations, B d and d'Bd.
        double swr = 0;
        for (int i = 0; i < m; ++i) {
          double t = 0;
          for (int j = 1; j <= n; ++j) t += cn(j, i + 1) * d[j - 1];
          ad[i] = t;
          const double c1 = C[i] + t;
          // How much the linearized constraint reduces its violation over a full step, never below
          // zero. An inequality at -2 with t = 1.5 gains 1.5; with t = 3 it gains only 2, since
          // passing zero earns nothing more.
          rr[i] = i < MEQ ? std::fmax(0.0, std::fabs(C[i]) - std::fabs(c1)) : std::fmax(0.0, std::fmin(c1, 0.0) - C[i]);
          swr += peso[i] * rr[i];
        }
        e.swr = swr;
        double dbd = 0;
        for (int i = 1; i <= n; ++i) {
          double t = 0;
          for (int j = 1; j <= n; ++j) t += bm(i, j) * d[j - 1];
          bd[i - 1] = t;
          dbd += d[i - 1] * t;
        }
        e.dBd = dbd;
        // Written as a negation so that a NaN also ends here; the matrix update divides by this
        // value.
        if (!(dbd > 0)) {
          codigoError = 6;
          paso = Paso::Error;
          break;
        }
        // Penalty weights.
        if (gd + 0.5 * dbd > 0 && swr < 1.5 * std::fabs(gd)) {
          // With g'd = 3, one multiplier of 2, a reduction of 1 and a weight of 1: t1 = 6, sm = 2,
          // t2 = 3, and the weight rises to 6, which gives 6 * 1 = 2 * 3.
          double t1 = 2 * std::fabs(gd), sm = 0;
          for (int i = 0; i < m; ++i) {
            if (lambda[i] == 0) {
              t1 -= peso[i] * rr[i];
              rr[i] = 0;
            } else {
              sm += std::fabs(rr[i] * lambda[i]);
            }
          }
          double t2 = 0;
          while (sm > 0) {
            t2 = t1 / sm;
            bool cambio = false;
            for (int i = 0; i < m; ++i) {
              // A weight already above its proposed value stays, and its share leaves both sums,
              // which changes t2 for the rest; hence the repetition until nothing moves. A zero in
              // rr marks the weights to leave alone, so none is lowered here.
              if (rr[i] != 0 && peso[i] > std::fabs(lambda[i]) * t2) {
                t1 -= peso[i] * rr[i];
                sm -= std::fabs(rr[i] * lambda[i]);
                rr[i] = 0;
                cambio = true;
              }
            }
            if (!cambio) break;
          }
          if (sm > 0)
            for (int i = 0; i < m; ++i)
              if (rr[i] > 0) peso[i] = std::fabs(lambda[i]) * t2;
          e.T1 = t1;
          e.T2 = t2;
          // Both merits must be taken again with the new weights before they are compared.
          e.phib = merito(e.Fb, cb);
          e.phi = merito(F, C);
          if (e.kb != e.k) {
            e.phiRef = e.phib;
            // Under the new weights the current point can overtake the base; it then ends the run
            // if it had converged, or becomes the base.
            if (e.phi <= e.phib) {
              if (e.estado == 1) {
                paso = Paso::Final;
                break;
              }
              guardaBase();
              e.kb = e.k;
            }
          }
        }
        paso = Paso::Busqueda;
        break;
      }

      case Paso::Busqueda: {
        e.estado = 0;
        if (e.k == e.proximaImpresion && IPRINT > 0) {
          lineaContadores(iferr);
          linea(iferr, "");
          linea(iferr, "     THE CURRENT VALUES OF F, X AND C ARE AS FOLLOWS");
          if (e.k == e.kb) linea(iferr, "     THESE VALUES ARE ALSO THE OPTIMAL ONES");
          impresionValores(iferr, X, F, C);
          if (e.k != e.kb) {
            linea(iferr, "");
            linea(iferr, "     AND THE OPTIMAL VALUES ARE THE FOLLOWING ONES");
            impresionValores(iferr, xb, e.Fb, cb);
          }
          e.proximaImpresion = e.k + IPRINT;
        }
        // The calls spent in this search are counted from here.
        e.n0 = e.nf;
        // Taken with the new multipliers, so that the difference formed after acceptance uses the
        // same lambda at both ends.
        gradienteLagrangiana(gl);
        e.F0 = F;
        for (int j = 0; j < n; ++j) {
          gl0[j] = gl[j];
          x0[j] = X[j];
        }
        e.L0 = lagrangiana(F, C);
        // The predicted reductions are no longer needed; from here on rr holds the constraints at
        // the start of the search, which the trial step reads.
        for (int i = 0; i < m; ++i) rr[i] = C[i];
        e.phi0 = e.phi;
        e.alfa = 1;
        paso = Paso::NuevoPunto;
        break;
      }

      case Paso::Ensayo: {
        // The merit predicted at this step length, with F and the constraints replaced by their
        // linear models.
        double pred = e.F0 + e.alfa * e.gd;
        for (int i = 0; i < m; ++i) pred += peso[i] * violacion(i, rr[i] + e.alfa * ad[i]);
        e.phiPred = pred;
        // Without a predicted decrease the direction is of no use, and the ratio below would have
        // no positive divisor.
        if (pred >= e.phi0) {
          codigoError = 4;
          paso = Paso::Error;
          break;
        }
        const double rho = (e.phi0 - e.phi) / (e.phi0 - pred);
        bool acepta = rho >= 0.1;
        // In the relaxed state a step may raise the merit if the Lagrangian does not rise; the
        // watchdog bounds how long that can last.
        if (!acepta && e.estricto == 0) acepta = e.phi <= e.phi0 || lagrangiana(F, C) <= e.L0;
        if (acepta) {
          paso = Paso::Aceptado;
          break;
        }
        if (e.nf >= e.n0 + 20) {
          codigoError = 3;
          paso = Paso::Error;
          break;
        }
        // The minimum of a parabola through the start and the trial, never less than a tenth of
        // the step: rho = -1 gives a factor of 0.25, and rho = -9 gives 0.1 instead of 0.05.
        e.alfa *= std::fmax(0.1, 0.5 / (1 - rho));
        paso = Paso::NuevoPunto;
        break;
      }

      case Paso::NuevoPunto:
        if (e.nf >= MAXFUN) {
          codigoError = 2;
          paso = Paso::Error;
          break;
        }
        // Measured from x0 and not from the rejected X, since alfa is the whole step length.
        for (int j = 0; j < n; ++j) X[j] = x0[j] + e.alfa * d[j];
        cuentaYVuelve();
        return;

      case Paso::Aceptado: {
        gradienteLagrangiana(gl);
        const double dbd = e.dBd;
        double eta = 0;
        for (int j = 0; j < n; ++j) {
          // Divided by the step length so that gamma belongs to the full d, for which bd and dBd
          // were computed.
          gl0[j] = (gl[j] - gl0[j]) / e.alfa;
          eta += gl0[j] * d[j];
        }
        // Damping keeps eta at no less than a tenth of d'Bd, and with it b positive definite. With
        // d'Bd = 1 and eta = -0.8, theta is 0.9 / 1.8 = 0.5 and the mixed value is -0.4 + 0.5 =
        // 0.1.
        if (eta < 0.1 * dbd) {
          const double theta = 0.9 * dbd / (dbd - eta);
          for (int j = 0; j < n; ++j) gl0[j] = theta * gl0[j] + (1 - theta) * bd[j];
          eta = 0.1 * dbd;
        }
        for (int j = 1; j <= n; ++j)
          for (int i = 1; i <= j; ++i) {
            // Only the upper triangle is computed and then mirrored, so b stays exactly symmetric.
            bm(i, j) += -bd[i - 1] * bd[j - 1] / dbd + gl0[i - 1] * gl0[j - 1] / eta;
            bm(j, i) = bm(i, j);
          }
        // Watchdog.
        if (e.kb == e.k) e.phiRef = e.phi0 - 0.1 * (e.phi0 - e.phiPred);
        e.estricto = e.phi <= e.phiRef ? 0 : 1;
        // For ten iterations after a watchdog return the relaxed acceptance stays off.
        if (e.k < e.reinicio + 10) e.estricto = 1;
        ++e.k;
        if (e.phi <= e.phib) {
          e.kb = e.k;
          guardaBase();
          // With base 4, reaching k = 7 without a better merit triggers the return to the base
          // point.
          paso = Paso::Subproblema;
        } else if (e.k > e.kb + 2) {
          e.reinicio = e.k;
          e.estado = -1;
          for (int j = 0; j < n; ++j) X[j] = xb[j];
          // Set here because the next call, in state -1, goes straight to the subproblem without
          // computing the merit.
          e.phi = e.phib;
          cuentaYVuelve();
          return;
        } else {
          paso = Paso::Subproblema;
        }
        break;
      }

      case Paso::Error: {
        if (iferr) {
          linea(iferr, "");
          switch (codigoError) {
            case 2:
              linea(iferr, rt::formatea1("(5X,'ERROR return FROM PMRCAD DUE TO',I5,' CALLS OF PMRCAD')",
                                         {static_cast<long long>(e.nf)}));
              break;
            case 3:
              linea(iferr, rt::formatea1("(5X,'ERROR return FROM PMRCAD DUE TO',I5,' CALLS OF PMRCAD IN A LINE SEARCH')",
                                         {20LL}));
              break;
            case 4:
              linea(iferr, "     ERROR return FROM PMRCAD DUE to AN UPHILL SEARCH DIRECTION");
              break;
            case 5:
              linea(iferr, "     ERROR return FROM PMRCAD BECAuse THE CONSTRAINTS SEEM to BE INCONSISTENT");
              break;
            default:
              linea(iferr, "     ERROR return FROM PMRCAD DUE to LOSS OF");
              linea(iferr, "     POSITIVE DEFINITENESS.  THE SOLUTION MAY BE UNBOUNDED");
              break;
          }
        }
        // The code waits in the state: if the base is better than the current point, X returns
        // there and the next call ends the run with this code.
        e.estado = codigoError;
        if (e.phi > e.phib) {
          for (int j = 0; j < n; ++j) X[j] = xb[j];
          cuentaYVuelve();
          return;
        }
        paso = Paso::Final;
        break;
      }

      case Paso::Final:
        if (IPRINT > 0) {
          linea(iferr, "");
          linea(iferr, "     THE FOLLOWING VALUES OF F, X AND C ARE returnED BY PMRCAD");
          lineaContadores(iferr);
          impresionValores(iferr, X, F, C);
        }
        // The state is not 0 here, which is how the caller knows that no further evaluation is
        // wanted.
        INFO = e.estado;
        return;

      case Paso::Volver:
        return;
    }
  }
}

}  // namespace korvane

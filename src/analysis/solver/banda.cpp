// Band blocks: element add, profile, the L D Lt reduction of one block column by column, and the
// two sweeps.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analysis/nucleo.h"
#include "analysis/solver/pivotes.h"

namespace korvane {

namespace {

// Entry (i, j) of a block stored by columns with leading dimension ld (1-based).
inline double& en(double* a, int ld, int i, int j) { return a[(i - 1) + ld * (j - 1)]; }
inline double en(const double* a, int ld, int i, int j) { return a[(i - 1) + ld * (j - 1)]; }

// Every 5000th equation and the last one report progress; false stops the work.
inline bool avanza(const Progreso& progreso, int q, int ultima) {
  if (!progreso || q < 5000) return true;
  if (q % 5000 != 0 && q != ultima) return true;
  return progreso(q);
}

}  // namespace

int sumaElementoBloques(int k, double* rga, double* rgb, int neqb, int banda, const int* ml, int n,
                        const double* rig) {
  const int lo = (k - 1) * neqb;
  const int hi = (k + 1) * neqb;
  int hecho = 1;
  for (int a = 1; a <= n; ++a) {
    const int q = ml[a - 1];
    if (q <= 0) continue;
    if (q <= lo || q > hi) {
      hecho = 0;
      continue;
    }
    double* destino = q <= k * neqb ? rga : rgb;
    const int fila = q <= k * neqb ? q - lo : q - k * neqb;
    for (int b = 1; b <= n; ++b) {
      const int r = ml[b - 1];
      if (r <= 0 || r < q) continue;
      const int col = r - q + 1;
      if (col > banda) continue;  // outside the band the plan measured: cannot happen
      en(destino, neqb, fila, col) += rig[posicionTriangulo(a, b, n) - 1];
    }
  }
  return hecho;
}

void perfilBloque(const double* a, int neqb, int banda, int* loco) {
  const int columnas = neqb + banda - 1;
  loco[0] = 1;
  for (int i = 2; i <= columnas; ++i) {
    int r = i - banda + 1;
    if (r < 1) r = 1;
    const int ultima = i < neqb ? i : neqb;
    for (; r < ultima; ++r)
      if (en(a, neqb, r, i - r + 1) != 0.0) break;
    loco[i - 1] = r;
  }
}

int factorizaBloqueColumnas(double* a, int neqb, int banda, int neq, const int* loco,
                            const double* diag0, double tol, int informarTodos, double& pivMin,
                            bool& singular, char* malo, const InformePivote& informe,
                            const Progreso& progreso, int inicio) {
  const int n = std::min(neqb, neq - inicio);
  if (n < 1) return kHecho;
  // Window columns beyond the block: equations of the following blocks that its rows reach.
  const int columnas = std::min(neqb + banda - 1, neq - inicio);
  analisis::JuezPivotes juez(a, n, diag0, tol, informarTodos, pivMin, singular, malo, informe);
  auto prueba = [&](int j) { juez(j, en(a, neqb, j, 1)); };
  // Entries of column j from row r0 down (to row j - 1 for a column of the block, to its last
  // row for a column beyond it) reduced against the columns already done, then turned into
  // multipliers; returns the sum of a(r, j) L(r, j) that the pivot of j loses.
  auto reduceColumna = [&](int j, int r0, int hasta) {
    for (int i = r0 + 1; i <= hasta; ++i) {
      if (malo[i - 1]) continue;
      const int ri = loco[i - 1] > r0 ? loco[i - 1] : r0;
      double s = 0.0;
      for (int r = ri; r < i; ++r)
        if (!malo[r - 1]) s += en(a, neqb, r, i - r + 1) * en(a, neqb, r, j - r + 1);
      en(a, neqb, i, j - i + 1) -= s;
    }
    double s = 0.0;
    for (int r = r0; r <= hasta; ++r) {
      if (malo[r - 1]) continue;  // its entries stay as they are
      double& arj = en(a, neqb, r, j - r + 1);
      const double l = arj / en(a, neqb, r, 1);
      s += arj * l;
      arj = l;
    }
    return s;
  };
  prueba(1);
  for (int j = 2; j <= n; ++j) {
    const int r0 = loco[j - 1];
    // Nothing above the diagonal: the pivot is its diagonal as it stands.
    if (r0 < j) en(a, neqb, j, 1) -= reduceColumna(j, r0, j - 1);
    prueba(j);
    if (r0 < j && !avanza(progreso, j, n)) return kInterrumpido;
  }
  // The block's rows in the columns of the following blocks become multipliers too, so that
  // the block is final when it is written.
  for (int j = n + 1; j <= columnas; ++j) reduceColumna(j, loco[j - 1], n);
  return kHecho;
}

int acoplaBloqueColumnas(const double* rga, double* rgb, int neqb, int banda, int neq,
                         const int* loco, const char* malo, int inicio, int distancia,
                         const Progreso& progreso) {
  const int n = std::min(neqb, neq - inicio);
  const int columnas = std::min(neqb + banda - 1, neq - inicio);
  // Rows of the following block that the factorised block reaches (window columns p).
  const int desde = distancia * neqb + 1;
  const int hasta = std::min(columnas, (distancia + 1) * neqb);
  // A row without a usable pivot holds no multipliers: its D counts as 0.
  std::vector<double> ld(static_cast<std::size_t>(n) + 1);
  for (int r = 1; r <= n; ++r) ld[r] = malo[r - 1] ? 0.0 : en(rga, neqb, r, 1);
  for (int p = desde; p <= hasta; ++p) {
    const int fila = p - distancia * neqb;
    const int lp = loco[p - 1];
    for (int q = p; q <= columnas && q - p + 1 <= banda; ++q) {
      const int r0 = std::max(lp, loco[q - 1]);
      double s = 0.0;
      for (int r = r0; r <= n; ++r) {
        const double d = ld[r];
        if (d == 0.0) continue;
        s += en(rga, neqb, r, p - r + 1) * d * en(rga, neqb, r, q - r + 1);
      }
      en(rgb, neqb, fila, q - p + 1) -= s;
    }
    if (!avanza(progreso, fila, hasta - distancia * neqb)) return kInterrumpido;
  }
  return kHecho;
}

int barridoAdelante(const double* a, int neqb, int banda, int neq, const int* loco, double* x,
                    const Progreso& progreso, int inicio) {
  (void)loco;  // entries above the profile are zero and stay zero
  const int n = std::min(neqb, neq - inicio);
  for (int i = 1; i <= n; ++i) {
    const int r = inicio + i;
    const double xr = x[r - 1];
    const int ultima = std::min(banda, neq - r + 1);
    if (xr != 0.0)
      for (int j = 2; j <= ultima; ++j) x[r + j - 2] -= en(a, neqb, i, j) * xr;
    const double d = en(a, neqb, i, 1);
    if (d != 0.0) x[r - 1] = xr / d;
    if (!avanza(progreso, r, inicio + n)) return kInterrumpido;
  }
  return kHecho;
}

int barridoAtras(const double* a, int neqb, int banda, int neq, const int* loco, double* x,
                 const Progreso& progreso, int inicio) {
  (void)loco;
  const int n = std::min(neqb, neq - inicio);
  for (int i = n; i >= 1; --i) {
    const int r = inicio + i;
    const int ultima = std::min(banda, neq - r + 1);
    double s = 0.0;
    for (int j = 2; j <= ultima; ++j) s += en(a, neqb, i, j) * x[r + j - 2];
    x[r - 1] -= s;
    if (!avanza(progreso, r, inicio + n)) return kInterrumpido;
  }
  return kHecho;
}


namespace {

// Right-hand sides swept together: their values of one equation lie side by side, so that every
// multiplier of the factor, read once, acts on all of them in one run over contiguous memory
// (the factor is read once per group instead of once per vector). Each vector goes through the
// operations of its own sweep in the same order, so the results are those of one sweep at a time.
constexpr int kVectoresPorPasada = 32;

// y := y - l x and s := s + l y over the m vectors of a pass (the rows never overlap).
inline void restaFila(double* __restrict y, const double* __restrict x, double l, int m) {
  for (int v = 0; v < m; ++v) y[v] -= l * x[v];
}
inline void sumaFila(double* __restrict s, const double* __restrict y, double l, int m) {
  for (int v = 0; v < m; ++v) s[v] += l * y[v];
}

// The two sweeps over one whole pass of M vectors, M known when they are built: the vectors'
// values of the row at hand stay in registers (those that the forward sweep subtracts from the
// rows below, the sums of the backward sweep) instead of being read and written for every
// multiplier. The same operations in the same order as the passes of any width below.
template <int M>
[[gnu::always_inline]] inline int adelantePasada(const double* a, int neqb, int banda, int neq, double* base,
                                                 std::size_t ldx, const Progreso& progreso, int inicio, int n) {
  for (int i = 1; i <= n; ++i) {
    const int r = inicio + i;
    double* const xr = base + static_cast<std::size_t>(r - 1) * ldx;
    // Zero in every vector: no bit but the sign's set in any value (told apart without a
    // comparison per value).
    std::uint64_t bits = 0;
    for (int v = 0; v < M; ++v) {
      std::uint64_t b;
      std::memcpy(&b, xr + v, sizeof b);
      bits |= b;
    }
    if (bits << 1 != 0) {
      double x[M];
      for (int v = 0; v < M; ++v) x[v] = xr[v];
      const int ultima = std::min(banda, neq - r + 1);
      for (int j = 2; j <= ultima; ++j) {
        const double l = en(a, neqb, i, j);
        if (l == 0.0) continue;
        double* const y = xr + static_cast<std::size_t>(j - 1) * ldx;
        for (int v = 0; v < M; ++v) y[v] -= l * x[v];
      }
      const double d = en(a, neqb, i, 1);
      if (d != 0.0)
        for (int v = 0; v < M; ++v) xr[v] = x[v] / d;
    }
    if (!avanza(progreso, r, inicio + n)) return kInterrumpido;
  }
  return kHecho;
}

template <int M>
[[gnu::always_inline]] inline int atrasPasada(const double* a, int neqb, int banda, int neq, double* base,
                                              std::size_t ldx, const Progreso& progreso, int inicio, int n) {
  for (int i = n; i >= 1; --i) {
    const int r = inicio + i;
    double* const xr = base + static_cast<std::size_t>(r - 1) * ldx;
    const int ultima = std::min(banda, neq - r + 1);
    double s[M];
    for (int v = 0; v < M; ++v) s[v] = 0.0;
    for (int j = 2; j <= ultima; ++j) {
      const double l = en(a, neqb, i, j);
      if (l == 0.0) continue;
      const double* const y = xr + static_cast<std::size_t>(j - 1) * ldx;
      for (int v = 0; v < M; ++v) s[v] += l * y[v];
    }
    for (int v = 0; v < M; ++v) xr[v] -= s[v];
    if (!avanza(progreso, r, inicio + n)) return kInterrumpido;
  }
  return kHecho;
}

}  // namespace

// The sweeps over groups are built for the widest vectors of the processor, chosen when the
// program starts. Products and sums stay apart (no fused multiply-add, as in every build of the
// program), so each width rounds as one vector at a time does.
#if defined(__clang__)
// clang has no optimize attribute: the same rule comes from its pragma, for the rest of the file.
#pragma clang fp contract(off)
#define KORVANE_VECTORES_ANCHOS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define KORVANE_VECTORES_ANCHOS \
  __attribute__((target_clones("avx512f", "avx2", "default"), optimize("fp-contract=off")))
#endif

KORVANE_VECTORES_ANCHOS
int barridoAdelanteVarios(const double* a, int neqb, int banda, int neq, double* x, int nv,
                          std::size_t ldx, const Progreso& progreso, int inicio) {
  const int n = std::min(neqb, neq - inicio);
  for (int v0 = 0; v0 < nv; v0 += kVectoresPorPasada) {
    const int m = std::min(kVectoresPorPasada, nv - v0);
    double* const base = x + v0;
    if (m == kVectoresPorPasada) {
      if (adelantePasada<kVectoresPorPasada>(a, neqb, banda, neq, base, ldx, progreso, inicio, n) != kHecho)
        return kInterrumpido;
      continue;
    }
    for (int i = 1; i <= n; ++i) {
      const int r = inicio + i;
      double* const xr = base + static_cast<std::size_t>(r - 1) * ldx;
      // A row that is zero in every vector changes nothing below it (a sparse right-hand side
      // is zero down to its first entry).
      bool nulo = true;
      for (int v = 0; v < m; ++v) nulo &= xr[v] == 0.0;
      if (!nulo) {
        const int ultima = std::min(banda, neq - r + 1);
        for (int j = 2; j <= ultima; ++j) {
          const double l = en(a, neqb, i, j);
          if (l != 0.0) restaFila(xr + static_cast<std::size_t>(j - 1) * ldx, xr, l, m);
        }
        const double d = en(a, neqb, i, 1);
        if (d != 0.0)
          for (int v = 0; v < m; ++v) xr[v] /= d;
      }
      if (!avanza(progreso, r, inicio + n)) return kInterrumpido;
    }
  }
  return kHecho;
}

KORVANE_VECTORES_ANCHOS
int barridoAtrasVarios(const double* a, int neqb, int banda, int neq, double* x, int nv,
                       std::size_t ldx, const Progreso& progreso, int inicio) {
  const int n = std::min(neqb, neq - inicio);
  alignas(64) double s[kVectoresPorPasada];
  for (int v0 = 0; v0 < nv; v0 += kVectoresPorPasada) {
    const int m = std::min(kVectoresPorPasada, nv - v0);
    double* const base = x + v0;
    if (m == kVectoresPorPasada) {
      if (atrasPasada<kVectoresPorPasada>(a, neqb, banda, neq, base, ldx, progreso, inicio, n) != kHecho)
        return kInterrumpido;
      continue;
    }
    for (int i = n; i >= 1; --i) {
      const int r = inicio + i;
      double* const xr = base + static_cast<std::size_t>(r - 1) * ldx;
      const int ultima = std::min(banda, neq - r + 1);
      for (int v = 0; v < m; ++v) s[v] = 0.0;
      for (int j = 2; j <= ultima; ++j) {
        const double l = en(a, neqb, i, j);
        if (l != 0.0) sumaFila(s, xr + static_cast<std::size_t>(j - 1) * ldx, l, m);
      }
      for (int v = 0; v < m; ++v) xr[v] -= s[v];
      if (!avanza(progreso, r, inicio + n)) return kInterrumpido;
    }
  }
  return kHecho;
}

namespace {
// Eight values in one register of the widest processors (two or four of narrower ones).
typedef double Ocho __attribute__((vector_size(64)));
// a := a + f y over the eight values from y.
[[gnu::always_inline]] inline void masProducto(Ocho& a, double f, const double* y) {
  Ocho v;
  std::memcpy(&v, y, sizeof v);
  a += f * v;
}
}  // namespace

KORVANE_VECTORES_ANCHOS
void sumaMultiplos(double* s, const double* x, std::size_t ldx, const int* ec, const double* l, std::size_t nt,
                   std::size_t m) {
  // The sums of 32 values stay in registers over every term (written as registers of eight, so
  // that the terms are not taken as the vectors' lanes).
  std::size_t v0 = 0;
  for (; v0 + 32 <= m; v0 += 32) {
    Ocho a0 = {}, a1 = {}, a2 = {}, a3 = {};
    for (std::size_t t = 0; t < nt; ++t) {
      const double* const y = x + static_cast<std::size_t>(ec[t]) * ldx + v0;
      const double f = l[t];
      masProducto(a0, f, y), masProducto(a1, f, y + 8), masProducto(a2, f, y + 16), masProducto(a3, f, y + 24);
    }
    std::memcpy(s + v0, &a0, sizeof a0), std::memcpy(s + v0 + 8, &a1, sizeof a1);
    std::memcpy(s + v0 + 16, &a2, sizeof a2), std::memcpy(s + v0 + 24, &a3, sizeof a3);
  }
  for (; v0 + 8 <= m; v0 += 8) {
    Ocho a = {};
    for (std::size_t t = 0; t < nt; ++t) masProducto(a, l[t], x + static_cast<std::size_t>(ec[t]) * ldx + v0);
    std::memcpy(s + v0, &a, sizeof a);
  }
  for (; v0 < m; ++v0) {
    double a = 0.0;
    for (std::size_t t = 0; t < nt; ++t) a += l[t] * x[static_cast<std::size_t>(ec[t]) * ldx + v0];
    s[v0] = a;
  }
}

}  // namespace korvane

// Band blocks: element add, profile, L D Lt reduction of one block and the two sweeps.
#include <vector>

#include "analysis/nucleo.h"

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

int factorizaBloque(double* a, int neqb, int banda, int neq, const int* loco, double tol,
                    int informarTodos, double& pivMin, bool& singular, const InformePivote& informe,
                    const Progreso& progreso) {
  (void)banda;  // the profile holds the reach of every column
  const int n = neq < neqb ? neq : neqb;
  if (n < 1) return kHecho;
  int informes = 0;
  auto informa = [&](double pivote, int ecuacion) {
    if (informes < 20 && informe) informe(pivote, ecuacion);
    ++informes;
  };
  // Columns whose pivot fell below the tolerance reduce no entry to their right.
  std::vector<char> pivoteMalo(static_cast<std::size_t>(n) + 1, 0);

  pivMin = en(a, neqb, 1, 1);
  if (pivMin < tol) {
    singular = true;
    pivoteMalo[1] = 1;
    informa(pivMin, 1);
  }
  for (int j = 2; j <= n; ++j) {
    const int r0 = loco[j - 1];
    if (r0 >= j) continue;  // nothing above the diagonal: the pivot stays as it is
    // Reduce the entries of column j against the columns already done (Crout over the profile).
    for (int i = r0 + 1; i < j; ++i) {
      if (pivoteMalo[i]) continue;
      const int ri = loco[i - 1] > r0 ? loco[i - 1] : r0;
      double s = 0.0;
      for (int r = ri; r < i; ++r)
        if (!pivoteMalo[r]) s += en(a, neqb, r, i - r + 1) * en(a, neqb, r, j - r + 1);
      en(a, neqb, i, j - i + 1) -= s;
    }
    double s = 0.0;
    for (int r = r0; r < j; ++r) {
      const double d = en(a, neqb, r, 1);
      if (d < pivMin) pivMin = d;
      double& arj = en(a, neqb, r, j - r + 1);
      if (d < tol) {
        singular = true;
        pivoteMalo[r] = 1;
        if (informarTodos || d == 0.0) informa(d, r);
        continue;
      }
      const double l = arj / d;
      s += arj * l;
      arj = l;
    }
    double& dj = en(a, neqb, j, 1);
    dj -= s;
    if (dj < pivMin) pivMin = dj;
    if (dj < tol) {
      singular = true;
      pivoteMalo[j] = 1;
      if (informarTodos) informa(dj, j);
    }
    if (!avanza(progreso, j, n)) return kInterrumpido;
  }
  return kHecho;
}

int barridoAdelante(const double* a, int neqb, int banda, int neq, const int* loco, double* x,
                    const Progreso& progreso) {
  (void)banda;
  const int n = neq < neqb ? neq : neqb;
  for (int q = 2; q <= n; ++q) {
    double s = 0.0;
    for (int r = loco[q - 1]; r < q; ++r) s += en(a, neqb, r, q - r + 1) * x[r - 1];
    x[q - 1] -= s;
    if (!avanza(progreso, q, n)) return kInterrumpido;
  }
  for (int q = 1; q <= n; ++q) {
    const double d = en(a, neqb, q, 1);
    if (d != 0.0) x[q - 1] /= d;
  }
  return kHecho;
}

int barridoAtras(const double* a, int neqb, int banda, int neq, const int* loco, double* x,
                 const Progreso& progreso) {
  (void)banda;
  const int n = neq < neqb ? neq : neqb;
  for (int q = n; q >= 2; --q) {
    const double xq = x[q - 1];
    for (int r = loco[q - 1]; r < q; ++r) x[r - 1] -= en(a, neqb, r, q - r + 1) * xq;
    if (!avanza(progreso, q, n)) return kInterrumpido;
  }
  return kHecho;
}

}  // namespace korvane

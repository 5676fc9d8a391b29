// PMRCAD on the work store: one step of the solver on the exact problem (PMRC) and on the
// approximated subproblem (DIREVF), the start of a step of the dual's maximiser (DUALVF), their
// workspaces, the copy of the problem into the solver's arrays and the listing of a step.
#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

struct Tamanos {
  int N = 0, M = 0, MMAX = 1, MV = 0, NP1 = 1;
};

bool tamanos(Tamanos& t) {
  int icon = 0;
  if (BUSCA("ICON", icon) != 0) return false;
  t.M = enteroMD(icon);
  t.N = enteroMD(icon + 2);
  t.MMAX = std::max(1, t.M);
  t.MV = t.M + 2 * t.N;
  t.NP1 = t.N + 1;
  return true;
}

bool borra(std::initializer_list<const char*> nombres) {
  for (const char* n : nombres) {
    int hay = 0;
    if (EXISTE(n, hay) != 0 || (hay && BORRA(n) != 0)) return false;
  }
  return true;
}

struct Localizador {
  bool ok = true;
  double* d(std::string_view n) {
    int p = 0;
    if (!ok || BUSCA(n, p) != 0) {
      ok = false;
      return nullptr;
    }
    return &dobleMD(p);
  }
  int* e(std::string_view n) {
    int p = 0;
    if (!ok || BUSCA(n, p) != 0) {
      ok = false;
      return nullptr;
    }
    return reinterpret_cast<int*>(&enteroMD(p));
  }
};

// The options of a step: the iteration limit, the accuracy and the listing level (IMRO word 1).
bool opciones(int& maxi, double& acc, int& nivel) {
  std::vector<int> imro(1, 0);
  return LECMDE1("MAXI", maxi) == 0 && LECMDD1("ACC", acc) == 0 && LECMDE("IMRO", imro) == 0 &&
         (nivel = imro[0], true);
}

// INF as an integer scalar, created when missing.
int* inf() {
  int p = 0;
  // Looked for only when it exists: a failed look-up reports an error of the store.
  int existe = 0;
  if (EXISTE("INF", existe) != 0) return nullptr;
  if (existe ? BUSCA("INF", p) != 0 : CREA("INF", "E", 1, 1, 1, p) != 0) return nullptr;
  return reinterpret_cast<int*>(&enteroMD(p));
}

std::string e16(double v) { return rt::formatea1("E16.8", {v}); }

void vector4(int u, const double* v, int n) {
  for (int k = 0; k < n; k += 4) {
    std::string l(5, ' ');
    for (int j = k; j < std::min(n, k + 4); ++j) l += e16(v[j]);
    rt::escribeLinea(u, l);
  }
}

// One step of the primal drivers: the exact problem, or the approximated subproblem.
void pasoPrimal(bool exacto, std::string_view rutina) {
  diseno::ParDiseno par;
  int* pinf = inf();
  if (pinf == nullptr) return ErrorIrrecuperable(rutina);
  if (exacto && NITOPT == 0) {
    ASDIVF("CREAR");
    if (EstadoProceso != 0) return;
    pinf = inf();
  }
  ++NITOPT;
  Tamanos t;
  Localizador l;
  int maxi = 0, nivel = 0;
  double acc = 0;
  if (!tamanos(t) || !opciones(maxi, acc, nivel)) return ErrorIrrecuperable(rutina);
  // The subproblem of a cycle is solved finer than ACC, as PMSQL solves it: its solver starts from
  // the unit matrix, whose first step is the gradient itself, so that a variable of a small share
  // of the objective (a bar that must still shrink) predicts a gain below ACC at once and the run
  // would stop there, the cycles taking that for convergence.
  if (!exacto && ComunQL.subproblemaFino) acc = PrecisionSubproblemaQL(acc);
  double* X = l.d("VOPT");
  double* F = l.d(exacto ? "F" : "FA");
  double* DF = l.d(exacto ? "DF" : "DFA");
  double* G = l.d(exacto ? "G" : "GA");
  double* DG = l.d(exacto ? "DG" : "DGA");
  double* LO1 = l.d(exacto ? "XLV" : "XUMI");
  double* UP1 = l.d(exacto ? "XUV" : "XUMA");
  double* LO2 = l.d(exacto ? "XLV" : "XAMI");
  double* UP2 = l.d(exacto ? "XUV" : "XAMA");
  double* FVF = l.d("FVF");
  double* DFVF = l.d("DFVF");
  double* GVF = l.d("GVF");
  double* DGVF = l.d("DGVF");
  double* W = l.d("W");
  int* IW = l.e("IW");
  if (!l.ok) return ErrorIrrecuperable("REDIVF");
  COPIVF(t.NP1, t.N, t.M, t.MV, X, *F, DF, G, DG, t.MMAX, exacto, FVF, DFVF, GVF, DGVF, LO1, UP1,
         LO2, UP2);
  if (nivel > 0 && IFSAL != 0)
    LISTVF(NITOPT, t.N, t.M, t.NP1, t.MV, X, *FVF, GVF, DFVF, DGVF, nivel, IFSAL);
  int info = *pinf;
  PMRCAD(t.N, t.MV, 0, X, *FVF, DFVF, GVF, DGVF, t.NP1, maxi, acc, 0, info, W,
         LongitudWPMRCAD(t.N, t.MV), IW, t.NP1);
  *pinf = info;
}

}  // namespace

void ASDIVF(std::string_view op) {
  diseno::ParDiseno par;
  const bool crear = mismaPalabra(op, "CREAR");
  if (!crear && !mismaPalabra(op, "BORRAR")) return;
  if (!borra({"IW", "W", "DGVF", "GVF", "DFVF", "FVF"})) return ErrorIrrecuperable("ASDIVF");
  if (!crear) return;
  Tamanos t;
  int p = 0;
  if (!tamanos(t) || CREA_0("FVF", "D", 1, 1, 1, p) != 0 || CREA_0("DFVF", "D", t.NP1, 1, 1, p) != 0 ||
      CREA_0("GVF", "D", std::max(1, t.MV), 1, 1, p) != 0 ||
      CREA_0("DGVF", "D", t.NP1, std::max(1, t.MV), 1, p) != 0 ||
      CREA_0("W", "D", LongitudWPMRCAD(t.N, t.MV), 1, 1, p) != 0 || CREA_0("IW", "E", t.NP1, 1, 1, p) != 0)
    return ErrorIrrecuperable("ASDIVF");
}

void ASDUVF(std::string_view op) {
  diseno::ParDiseno par;
  const bool crear = mismaPalabra(op, "CREAR");
  if (!crear && !mismaPalabra(op, "BORRAR")) return;
  // The dual's maximiser keeps mu >= 0 as bounds: of the solver's arrays only the values of the
  // multipliers' bounds are kept (for the listing). The arrays of an older workspace go too.
  if (!borra({"IW", "W", "DDUC", "DUC"})) return ErrorIrrecuperable("ASDUVF");
  if (!crear) return;
  Tamanos t;
  int p = 0;
  if (!tamanos(t) || CREA_0("DUC", "D", std::max(1, t.M), 1, 1, p) != 0) return ErrorIrrecuperable("ASDUVF");
}

void INDUVF() {
  diseno::ParDiseno par;
  Tamanos t;
  Localizador l;
  if (!tamanos(t)) return ErrorIrrecuperable("INDUVF");
  double* MUL = l.d("MUL");
  double* DUC = l.d("DUC");
  if (!l.ok) return ErrorIrrecuperable("INDUVF");
  for (int i = 0; i < t.M; ++i) MUL[i] = DUC[i] = 1.0;
}

void COPIVF(int NP1, int N, int M, int MV, const double* X, double F, const double* DF,
            const double* G, const double* DG, int MMAX, bool exacto, double* FVF, double* DFVF,
            double* GVF, double* DGVF, const double* LO1, const double* UP1, const double* LO2,
            const double* UP2) {
  auto cn = [&](int i, int j) -> double& { return DGVF[i + static_cast<long>(j) * NP1]; };
  *FVF = F;
  for (int i = 0; i < N; ++i) DFVF[i] = DF[i];
  for (int j = 0; j < M; ++j) {
    GVF[j] = G[j];
    for (int i = 0; i < N; ++i)
      cn(i, j) = exacto ? DG[j + static_cast<long>(i) * MMAX] : DG[i + static_cast<long>(j) * N];
  }
  for (int i = 0; i < N; ++i) {
    const double x = X[i], lo = std::max(LO1[i], LO2[i]), hi = std::min(UP1[i], UP2[i]);
    const int jl = M + 2 * i, ju = jl + 1;
    // Bounds above 1.0 enter relative to their size, so that the bound constraints are of the
    // order of the problem's own.
    if (lo > 1.0) {
      GVF[jl] = x / lo - 1.0;
      cn(i, jl) = 1.0 / lo;
    } else {
      GVF[jl] = x - lo;
      cn(i, jl) = 1.0;
    }
    if (hi > 1.0) {
      GVF[ju] = 1.0 - x / hi;
      cn(i, ju) = -1.0 / hi;
    } else {
      GVF[ju] = hi - x;
      cn(i, ju) = -1.0;
    }
  }
  for (int j = 0; j < MV; ++j) cn(N, j) = 0.0;
}

void LISTVF(int nitopt, int N, int M, int NP1, int MV, const double* X, double F, const double* C,
            const double* DF, const double* CN, int L, int u) {
  if (L < 1 || u == 0) return;
  int lineas = 0;
  CabeceraPagina(u, lineas, 0);
  auto titulo = [&](std::string_view t) {
    rt::escribeLinea(u, "");
    rt::escribeLinea(u, "    " + std::string(t));
    rt::escribeLinea(u, "");
  };
  rt::escribeLinea(u, "");
  rt::escribeLinea(u, "");
  rt::escribeLinea(u, rt::formatea1("4X,'ITERACION   ',I3", {static_cast<long long>(nitopt)}));
  rt::escribeLinea(u, "");
  if (L >= 2) {
    titulo("VARIABLES");
    vector4(u, X, N);
  }
  rt::escribeLinea(u, "");
  rt::escribeLinea(u, "    FUNCION OBJETIVO   " + e16(F));
  if (L >= 2 && M >= 1) {
    titulo("RESTRICCIONES");
    vector4(u, C, M);
    titulo("RESTRICCIONES (Limites variables)");
    vector4(u, C + M, MV - M);
  }
  if (L >= 3) {
    titulo("DERIVADAS FUNCION OBJETIVO");
    vector4(u, DF, N);
    titulo("DERIVADAS RESTRICCIONES");
    for (int j = 0; j < M; ++j) vector4(u, CN + static_cast<long>(j) * NP1, N);
    titulo("DERIVADAS RESTRICCIONES.(Limites variables)");
    for (int j = M; j < MV; ++j) vector4(u, CN + static_cast<long>(j) * NP1, N);
  }
}

void PMRC() { pasoPrimal(true, "PMRC  "); }

void DIREVF() { pasoPrimal(false, "DIREVF"); }

void DUALVF() {
  diseno::ParDiseno par;
  ++NITOPT;
  Tamanos t;
  Localizador l;
  int maxi = 0, nivel = 0;
  double acc = 0;
  if (!tamanos(t) || !opciones(maxi, acc, nivel)) return ErrorIrrecuperable("REDUVF");
  double* MUL = l.d("MUL");
  double* LG = l.d("LG");
  double* DLG = l.d("DLG");
  double* DUC = l.d("DUC");
  if (!l.ok) return ErrorIrrecuperable("REDUVF");
  const int M = t.M;
  // The step listed as the minimisation of -D over mu with mu >= 0 (the bounds' values are the
  // multipliers, their normals the identity).
  for (int j = 0; j < M; ++j) DUC[j] = MUL[j];
  if (nivel <= 0 || IFSAL == 0) return;
  std::vector<double> menosDLG(M), normales;
  for (int j = 0; j < M; ++j) menosDLG[j] = -DLG[j];
  if (nivel >= 3) {
    normales.assign(static_cast<std::size_t>(M + 1) * M, 0.0);
    for (int j = 0; j < M; ++j) normales[j + static_cast<std::size_t>(j) * (M + 1)] = 1.0;
  }
  LISTVF(NITOPT, M, M, M + 1, M, MUL, -*LG, DUC, menosDLG.data(), normales.data(), nivel, IFSAL);
}

}  // namespace korvane

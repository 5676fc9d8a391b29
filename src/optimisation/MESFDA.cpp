// Transfer of a design's values and derivatives to the solver: MTRSDA takes the derivatives
// from the design variables to the optimisation variables, MESFDA makes the scale factors and
// hands the scaled values to F, G and DF.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

// Per optimisation variable: -1 when MTRSDA has just put its objective derivative into DF
// (MESFDA then scales it once), 1 while a design variable behind it waits for its derivative.
std::vector<int> derivadaOpt;

bool busca(const char* nombre, int& p) { return BUSCA(nombre, p) == 0; }

// The runs over the columns of the tables are built for the widest vectors of the processor;
// products and quotients stay apart (no fused multiply-add), so every width gives the same values.
#if defined(__clang__)
// clang has no optimize attribute: the same rule comes from its pragma, for the rest of the file.
#pragma clang fp contract(off)
#define KORVANE_COLUMNAS_ANCHAS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define KORVANE_COLUMNAS_ANCHAS \
  __attribute__((target_clones("avx512f", "avx2", "default"), optimize("fp-contract=off")))
#endif

// The first position from i on of a column of n values whose value is not 0 (n when none is).
// Whole blocks are passed over on their bits: a value equals 0 (either sign) exactly when its bits
// but the sign are all clear, and an OR of bits goes through the wide registers where a chain of
// comparisons of doubles goes one value at a time.
KORVANE_COLUMNAS_ANCHAS
std::size_t noCero(const double* c, std::size_t i, std::size_t n) {
  constexpr std::size_t kBloque = 16;
  for (; i + kBloque <= n; i += kBloque) {
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < kBloque; ++k) bits |= std::bit_cast<std::uint64_t>(c[i + k]) << 1;
    if (bits != 0) break;
  }
  while (i < n && c[i] == 0.0) ++i;
  return i;
}

// destino[r] := (0 + t dres[r]) / escala[r] for every r < m whose derivative was asked for
// (hecha[r] == -1; every r when hecha is null): the transfer of a solver variable that one design
// variable makes. Without scales (escala null: every scale 1) the quotient is left out, the
// value being the same.
KORVANE_COLUMNAS_ANCHAS
void columnaDeUna(double* destino, const double* dres, double t, const double* escala, const std::int32_t* hecha,
                  std::size_t m) {
  bool todas = true;
  if (hecha)
    for (std::size_t r = 0; r < m; ++r) todas &= hecha[r] == -1;
  if (todas && !escala) {
    for (std::size_t r = 0; r < m; ++r) destino[r] = 0.0 + t * dres[r];
    return;
  }
  if (todas) {
    for (std::size_t r = 0; r < m; ++r) destino[r] = (0.0 + t * dres[r]) / escala[r];
    return;
  }
  if (!escala) {
    for (std::size_t r = 0; r < m; ++r)
      if (hecha[r] == -1) destino[r] = 0.0 + t * dres[r];
    return;
  }
  for (std::size_t r = 0; r < m; ++r)
    if (hecha[r] == -1) destino[r] = (0.0 + t * dres[r]) / escala[r];
}

}  // namespace

void MTRSDA(bool marcasTodas) {
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MTRSDA"); };
  std::vector<int> icpd, icon, indv, idfo, indr;
  std::vector<double> dfob, scre;
  if (!par.ok() || !optim::icpd(icpd) || !optim::icon(icon)) return falla();
  const int nvdis = icpd[2], n = icon[2], m = icon[0];
  int pdf = 0, pdg = 0, pmtrs = 0;
  if (!busca("DF", pdf) || !busca("DG", pdg) || !optim::leeE("INDV", indv) || !busca("MTRS", pmtrs) ||
      !optim::leeD("DFOB", dfob) || !optim::leeE("IDFO", idfo))
    return falla();
  const int filasM = optim::filas("MTRS"), mmax = optim::filas("DG");
  derivadaOpt.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
  // The constraint gradients' tables (with constraints): checked before any column is made.
  int pdres = 0, pidres = 0, filasR = 0;
  std::vector<double> escala;
  if (m >= 1) {
    if (!busca("DRES", pdres) || !busca("IDRES", pidres) || !optim::leeE("INDR", indr) || !optim::leeD("SCRE", scre))
      return falla();
    filasR = optim::filas("DRES");
    if (filasR < m || mmax < m || static_cast<int>(indr.size()) < m) return falla();
    // The gradients take the scale of their constraint, as G does.
    escala.resize(static_cast<std::size_t>(m));
    for (int r = 1; r <= m; ++r) {
      const int k = indr[static_cast<std::size_t>(r - 1)];
      escala[static_cast<std::size_t>(r - 1)] =
          k >= 1 && k <= static_cast<int>(scre.size()) && scre[static_cast<std::size_t>(k - 1)] != 0.0
              ? scre[static_cast<std::size_t>(k - 1)]
              : 1.0;
    }
  }
  // Unscaled constraints (every scale 1): a quotient by 1 leaves the value as it is.
  const bool sinEscalas = std::all_of(escala.begin(), escala.end(), [](double e) { return e == 1.0; });
  // The large tables are read where they stand: nothing below moves the arrays of the store.
  const double* mtrs = &dobleMD(pmtrs);
  auto T = [&](int i, int j) { return mtrs[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(filasM) * (j - 1)]; };
  double* const df = &dobleMD(pdf);
  const double* dres = m >= 1 ? &dobleMD(pdres) : nullptr;
  const std::int32_t* idres = m >= 1 ? &enteroMD(pidres) : nullptr;
  double* dg = &dobleMD(pdg);
  const auto columna = [](int ld, int i) { return static_cast<std::size_t>(ld) * static_cast<std::size_t>(i - 1); };
  // Column by column, each on its own (the columns shared by threads): the objective's derivative
  // from the variables that the pass over the transformation's column finds (it is mostly
  // diagonal), then the constraints' gradients from the same variables (the derivatives of a
  // variable lie together in DRES, IDRES and DG).
  const double valores = static_cast<double>(std::max(n, 0)) * (std::max(nvdis, 0) + std::max(m, 0));
  optim::porColumnas(n, valores, [&](int j) {
    int& flag = derivadaOpt[static_cast<std::size_t>(j - 1)];
    std::vector<int> de;
    if (nvdis < 1) {
      df[j - 1] = 0.0;
      flag = -1;
    } else {
      bool listas = true;
      double suma = 0.0;
      const double* columnaT = mtrs + static_cast<std::size_t>(filasM) * static_cast<std::size_t>(j - 1);
      const std::size_t nv = static_cast<std::size_t>(nvdis);
      for (std::size_t k = noCero(columnaT, 0, nv); k < nv; k = noCero(columnaT, k + 1, nv)) {
        const int i = static_cast<int>(k) + 1;
        de.push_back(i);
        if (idfo[static_cast<std::size_t>(i - 1)] != -1) listas = false;
        suma += T(i, j) * dfob[static_cast<std::size_t>(i - 1)];
      }
      if (listas) {
        df[j - 1] = suma;
        flag = -1;
      } else {
        flag = 1;
      }
    }
    if (m < 1) return;
    const int iv = indv[static_cast<std::size_t>(j - 1)];
    if (iv < 1 || iv > nvdis) return;
    const std::int32_t* hecha = idres + columna(filasR, iv);
    double* destino = dg + columna(mmax, j);
    if (de.size() == 1) {
      columnaDeUna(destino, dres + columna(filasR, de[0]), T(de[0], j), sinEscalas ? nullptr : escala.data(),
                   marcasTodas ? nullptr : hecha, static_cast<std::size_t>(m));
      return;
    }
    for (int r = 1; r <= m; ++r) {
      if (!marcasTodas && hecha[r - 1] != -1) continue;
      double suma = 0.0;
      for (int i : de) suma += T(i, j) * dres[static_cast<std::size_t>(r - 1) + columna(filasR, i)];
      destino[r - 1] = suma / escala[static_cast<std::size_t>(r - 1)];
    }
  });
}

void MESFDA(int nuevasEscalas, int transferencia) {
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MESFDA"); };
  std::vector<int> icpd, icon, indv, indr;
  int pfobj = 0, pifob = 0, pf = 0, pdf = 0, pidfo = 0;
  if (!par.ok() || !optim::icpd(icpd) || !optim::icon(icon) || !busca("FOBJ", pfobj) || !busca("IFOB", pifob) ||
      !busca("F", pf) || !busca("DF", pdf) || !busca("IDFO", pidfo) || !optim::leeE("INDV", indv))
    return falla();
  const int nrest = icpd[0], nvdis = icpd[2], m = icon[0], n = icon[2];
  std::string esfo, esre;
  double fe = 0.0, scfo = 1.0;
  if (!diseno::leeA("ESFO", esfo) || !diseno::leeA("ESRE", esre) || !diseno::leeD("FE_FO", fe) ||
      !diseno::leeD("SCFO", scfo))
    return falla();
  const bool escalaF = rellena(esfo, 4) == "SI  ", escalaR = rellena(esre, 4) == "SI  ";
  const double fobj = dobleMD(pfobj);
  if (nuevasEscalas) {
    scfo = 1.0;
    if (escalaF && enteroMD(pifob) > 0) scfo = fe != 0.0 ? 1.0 / fe : std::max(std::fabs(fobj), 1.0e-4);
    if (!diseno::escD("SCFO", scfo)) return falla();
  }
  if (transferencia) {
    if (enteroMD(pifob) > 0) {
      dobleMD(pf) = fobj / scfo;
      enteroMD(pifob) = 0;
    }
    for (int j = 1; j <= n && j <= static_cast<int>(derivadaOpt.size()); ++j) {
      int& flag = derivadaOpt[static_cast<std::size_t>(j - 1)];
      if (flag != -1) continue;
      dobleMD(pdf + j - 1) /= scfo;
      flag = 0;
      const int iv = indv[static_cast<std::size_t>(j - 1)];
      if (iv >= 1 && iv <= nvdis) enteroMD(pidfo + iv - 1) = 0;
    }
  }
  if (m <= 0) return;
  int prest = 0, pires = 0, pscre = 0, pg = 0;
  if (!busca("REST", prest) || !busca("IRES", pires) || !busca("SCRE", pscre) || !busca("G", pg) ||
      !optim::leeE("INDR", indr) || static_cast<int>(indr.size()) < m)
    return falla();
  if (nuevasEscalas) {
    const bool porValor = escalaR && enteroMD(pires) >= 1;
    for (int k = 0; k < nrest; ++k)
      dobleMD(pscre + k) = porValor ? std::max(std::fabs(dobleMD(prest + k)), 1.0e-4) : 1.0;
  }
  if (transferencia) {
    for (int j = 1; j <= m; ++j) {
      const int k = indr[static_cast<std::size_t>(j - 1)];
      if (k < 1 || k > nrest || enteroMD(pires + k - 1) <= 0) continue;
      const double s = dobleMD(pscre + k - 1);
      dobleMD(pg + j - 1) = s != 0.0 ? dobleMD(prest + k - 1) / s : dobleMD(prest + k - 1);
      enteroMD(pires + k - 1) = 0;
    }
  }
}

}  // namespace korvane

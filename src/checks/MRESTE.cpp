// The slenderness, displacement and global-stability blocks of the constraint vector.
#include <cmath>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/evaluacion.h"
#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane::evaluacion {

namespace {

// The evaluate flags of the vector (IRES), read once per block: an entry is computed when its
// flag is 1.
struct Banderas {
  // The whole array flattened, whatever its dimensions; entry k of the constraint vector is at
  // index k - 1.
  std::vector<int> ires;
  bool ok = false;
  // Either read failing leaves ok false, so whoever builds one must test ok before relying on
  // evalua.
  Banderas() {
    int n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string tipo;
    if (TAMANO("IRES", n1, n2, n3, tipo, w) != 0) return;
    ires.assign(static_cast<std::size_t>(n1) * n2 * n3, 0);
    ok = LECMDE("IRES", ires) == 0;
  }
  // An index outside the array counts as not to be evaluated, so callers need no range test of
  // their own against IRES.
  bool evalua(int k) const { return k >= 1 && static_cast<std::size_t>(k) <= ires.size() && ires[k - 1] == 1; }
};


// The load states whose flag is 1.
std::vector<int> marcados(const char* nombre, int nhc, bool& ok) {
  // Returns state numbers starting at 1 in ascending order: flags 1, 0, 1 give 1 and 3. A read
  // failure is reported through ok alone, so the returned list means nothing until ok has been
  // looked at.
  std::vector<int> f(static_cast<std::size_t>(nhc)), r;
  ok = LECMDE(nombre, f) == 0;
  for (int j = 1; j <= nhc; ++j)
    if (f[static_cast<std::size_t>(j - 1)] == 1) r.push_back(j);
  return r;
}

}  // namespace

// K enters as the number of entries already used and leaves advanced by one per row, or by one per
// property group when LREDE is set. All load states work on the same entries, so each keeps the
// smallest value found over the states. With no flagged state K does not move.
void MRESTE(Vector& v, int& K) {
  auto falla = [](const char* r) { ErrorIrrecuperable(r); };
  int npg = 0, nhc = 0, nre = 0, n1 = 0, n2 = 0, n3 = 0, w = 0;
  double d = 0;
  std::string t, tipo;
  if (inf_pc_a(0, "NPG", npg, d, t) != 0 || inf_pc_a(0, "NHC", nhc, d, t) != 0 || LECMDE1("NRE", nre) != 0 ||
      TAMANO("I_RE", n1, n2, n3, tipo, w) != 0)
    return falla("MRESTE");
  // Three columns of n1 rows stored one after another: element, governing load state, and
  // constraint code. Row i is therefore at i - 1, i - 1 + n1 and i - 1 + 2 * n1.
  std::vector<int> ire(static_cast<std::size_t>(n1) * 3);
  bool lrede = false, ok = true;
  if (LECMDE("I_RE", ire) != 0) return falla("MRESTE");
  if (LECMDL1("LREDE", lrede) != 0) return falla("MRESTE");
  const std::vector<int> estados = marcados("ESTC_RE", nhc, ok);
  if (!ok) return falla("MRESTE");
  std::vector<int> irede;
  if (lrede) {
    irede.assign(static_cast<std::size_t>(npg) * nhc, 0);
    if (LECMDE("IREDE", irede) != 0) return falla("MRESTE");
  }
  const Banderas banderas;
  if (!banderas.ok) return falla("MRESTE");
  const int k0 = K;
  for (int j : estados) {
    // Restarting from k0 for every state is what makes the states compete for the same entries.
    int k = k0;
    for (int i = 1; i <= nre; ++i) {
      const int e = ire[static_cast<std::size_t>(i - 1)];
      int g = 0;
      if (!elementoE(e, "KPG", g)) return falla("ERESTE");
      // The position moves before the skip test below, so a row that is not evaluated still keeps
      // its place. With k0 = 10, the third row goes to 13; under reduction an element of group 3
      // goes to 13 whatever its row.
      k = lrede ? k0 + g : k + 1;
      if (!v.dentro(k) || !banderas.evalua(k)) continue;
      const int codigo = ire[static_cast<std::size_t>(i - 1 + 2 * n1)];
      double valor = 0;
      if (codigo == 31) {
        double e1 = 0, e2 = 0, lim = 0, N = 0;
        std::string kind;
        // The compression limit only for a bar in compression: a bar without force, or with a
        // force within the noise of the analysis, takes the tension limit.
        if (!pandeoD(e, "ESB1", e1) || !pandeoD(e, "ESB2", e2) || AxialBarra(e, j, N, kind) != 0 ||
            !pandeoD(e, N < -1.0e-6 ? "ESBC" : "ESBT", lim) || lim <= 0.0)
          return falla("ERESTE");
        // The margin is relative to the limit: a slenderness of 150 against 200 gives 0.25, and
        // 250 gives -0.25, so a negative value is a violation. The test on lim above keeps the
        // divisor positive.
        valor = 1.0 - std::max(e1, e2) / lim;
      } else if (codigo == 32) {
        double esbt = 0, esbc = 0;
        if (!pandeoD(e, "ESBT", esbt) || !pandeoD(e, "ESBC", esbc)) return falla("ERESTE");
        if (!enganchesComprobaciones.RESTE_ASCE) return ComprobacionNoDisponible("RESTE_ASCE");
        if (enganchesComprobaciones.RESTE_ASCE(e, j, static_cast<float>(esbt), static_cast<float>(esbc), valor) != 0)
          return;
      } else {
        errores({" **ERROR", " Indice de restriccion esbeltez mal",
                 " Elemento " + std::to_string(e) + ". Indice " + std::to_string(codigo)});
        return falla("ERESTE");
      }
      if (v.menor(k, valor)) {
        v.pon(k, valor, codigo, lrede ? g : i, j);
        ire[static_cast<std::size_t>(i - 1 + n1)] = j;
        // The table has one row per group and one column per state, stored by columns: with 5
        // groups, group 3 in state 2 is at index 7. It is written when this element lowers the
        // group's entry.
        if (lrede && g >= 1 && g <= npg) irede[static_cast<std::size_t>(g - 1 + npg * (j - 1))] = e;
      }
    }
    K = lrede ? k0 + npg : k0 + nre;
  }
  // The governing states and elements are stored only after all states are done; the early returns
  // above leave the stored arrays untouched.
  if (ESCMDE("I_RE", ire) != 0 || (lrede && ESCMDE("IREDE", irede) != 0)) falla("MRESTE");
}

// Here a row carries its own load state, so every row of a flagged state has an entry to itself
// and nothing is minimised. Entries run by state first and by row second.
void MRESTD(Vector& v, int& K) {
  int nhc = 0, nrd = 0, n1 = 0, n2 = 0, n3 = 0, w = 0, p = 0;
  double d = 0;
  std::string t, tipo;
  if (inf_pc_a(0, "NHC", nhc, d, t) != 0 || LECMDE1("NRD", nrd) != 0 || TAMANO("I_RD", n1, n2, n3, tipo, w) != 0 ||
      BUSCA("DADM", p) != 0)
    return ErrorIrrecuperable("MRESTD");
  // The columns are node, displacement component from 1 to 6, and load state.
  std::vector<int> ird(static_cast<std::size_t>(n1) * 3);
  bool ok = true;
  if (LECMDE("I_RD", ird) != 0) return ErrorIrrecuperable("MRESTD");
  std::vector<float> dadm(static_cast<std::size_t>(n1) * 2);
  for (std::size_t i = 0; i < dadm.size(); ++i) dadm[i] = realMD(p + static_cast<int>(i));
  const Banderas banderas;
  if (!banderas.ok) return ErrorIrrecuperable("MRESTD");
  for (int j : marcados("ESTC_RD", nhc, ok)) {
    for (int i = 1; i <= nrd; ++i) {
      if (ird[static_cast<std::size_t>(i - 1 + 2 * n1)] != j) continue;
      // K advances before the skip test, so entries that are not evaluated still hold their
      // position; rows of unflagged states take none.
      ++K;
      if (!v.dentro(K) || !banderas.evalua(K)) continue;
      int n[2] = {};
      double u[6] = {};
      if (inf_desp(ird[static_cast<std::size_t>(i - 1)], j, "DESN", n, u) != 0) return ErrorIrrecuperable("ERESTD");
      const int c = ird[static_cast<std::size_t>(i - 1 + n1)];
      if (c < 1 || c > 6) return ErrorIrrecuperable("ERESTD");
      const double x = u[c - 1];
      // The first column of limits serves displacements of zero or more, the second negative ones.
      // The ratio is taken in absolute value, so the sign of the stored limit does not matter: -2
      // against 4 or -4 gives 0.5.
      const double lim = x >= 0.0 ? dadm[static_cast<std::size_t>(i - 1)] : dadm[static_cast<std::size_t>(i - 1 + n1)];
      v.pon(K, 1.0 - std::fabs(x / lim), 4, i, j);
    }
  }
  if (!ok) ErrorIrrecuperable("MRESTD");
}

// Adds one entry per flagged state, equal to the factor from AvisoFccrit less 1, so a factor of
// 1.25 gives 0.25 and one below 1 turns negative. K advances even when the entry falls outside the
// vector; only the write is guarded.
void MREST_EG(Vector& v, int& K) {
  int nhc = 0, nreg = 0;
  double d = 0;
  std::string t;
  bool ok = true;
  if (inf_pc_a(0, "NHC", nhc, d, t) != 0 || LECMDE1("NREG", nreg) != 0) return ErrorIrrecuperable("MREST_EG");
  for (int j : marcados("ESTC_REG", nhc, ok)) {
    if (nreg >= 2) {
      ErrorIrrecuperable("EREST_EG");
      continue;
    }
    double f = 0;
    AvisoFccrit(j, f);
    ++K;
    if (v.dentro(K)) v.pon(K, f - 1.0, 9, 1, j);
  }
  if (!ok) ErrorIrrecuperable("MREST_EG");
}

}  // namespace korvane::evaluacion

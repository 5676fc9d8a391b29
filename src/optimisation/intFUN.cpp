// The solver's callbacks on the design problem: FUNC queues the evaluation of the objective and
// of the constraints handed to the solver, GRAD marks the wanted derivatives and runs the
// derivative driver; intFUN and intDER call them on the solver vectors of the store.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

int direccion(const char* nombre) {
  int p = 0;
  return BUSCA(nombre, p) == 0 ? p : -1;
}

// The values of a store array into the solver's array, unless the solver's array is the store
// array itself (then the values are already in place, wherever the evaluation moved it).
void copia(const char* nombre, int antes, double* destino, std::size_t n) {
  const int p = direccion(nombre);
  if (p < 0 || !destino) return;
  if (destino == &dobleMD(p) || (antes >= 0 && destino == &dobleMD(antes))) return;
  std::copy_n(&dobleMD(p), n, destino);
}

}  // namespace

void FUNC_OPT(int M, double& F, double* G) {
  diseno::ParDiseno par;
  if (!par.ok() || !optim::existe("INDV") || !optim::existe("ICPD") ||
      (M > 0 && (!optim::existe("IRES") || !optim::existe("INDR"))))
    return ErrorIrrecuperable("FUNC");
  const int pf = direccion("F"), pg = direccion("G");
  ORDPRO("MPEFDA", "FOBJ", "PO");
  if (EstadoProceso == 0) ORDPRO("MPEFDA", "BORR", "PO");
  if (EstadoProceso != 0) return;
  if (ESCMDE1("IFOB", 1) != 0) return ErrorIrrecuperable("FUNC");
  if (M > 0) {
    ORDPRO("MPEFDA", "REST", "PO");
    if (EstadoProceso == 0) ORDPRO("MPEFDA", "BORR", "PO");
    if (EstadoProceso == 0) MRESTI("RESO");
    if (EstadoProceso != 0) return;
  } else {
    diseno::escribe(IFEVD, " * ATENCION * No hay restricciones de optimizacion. m = " + std::to_string(M));
  }
  MPEFDA();
  if (EstadoProceso != 0) return;
  diseno::ParDiseno otra;
  copia("F", pf, &F, 1);
  copia("G", pg, G, static_cast<std::size_t>(std::max(optim::filas("G"), 0)));
}

void GRAD_OPT(int M, int N, double* DF, double* DG, const std::int32_t* ACTIVE) {
  diseno::ParDiseno par;
  std::vector<int> idfo, indv;
  // The marks of the constraints' derivatives (a mark per constraint and variable: a large
  // table) are set where they stand.
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, pidres = 0;
  std::string tipo;
  if (!par.ok() || !optim::leeE("IDFO", idfo) || !optim::leeE("INDV", indv) || !optim::existe("ICPD") ||
      (M > 0 && (!optim::existe("INDR") || !optim::existe("IDRES") ||
                 TAMANO("IDRES", n1, n2, n3, tipo, palabras) != 0 || tipo.empty() || (tipo[0] != 'E' && tipo[0] != 'L') ||
                 BUSCA("IDRES", pidres) != 0)))
    return ErrorIrrecuperable("GRAD");
  const int pdf = direccion("DF"), pdg = direccion("DG");
  const std::size_t nvdis = idfo.size(), marcas = M > 0 ? static_cast<std::size_t>(n1) * n2 * n3 : 0;
  std::int32_t* idres = M > 0 ? &enteroMD(pidres) : nullptr;
  const int filas = std::max(optim::filas("IDRES"), 1);
  // The active constraints as runs of consecutive rows [first, end): a column's marks are set a
  // run at a time.
  std::vector<std::pair<std::size_t, std::size_t>> activas;
  for (int j = 1; j <= M && ACTIVE; ++j) {
    if (!ACTIVE[j - 1]) continue;
    const std::size_t r = static_cast<std::size_t>(j - 1);
    if (!activas.empty() && activas.back().second == r) ++activas.back().second;
    else activas.emplace_back(r, r + 1);
  }
  std::vector<char> pedida(nvdis, 0);  // the design variables behind the optimisation variables
  for (int k = 1; k <= N && k <= static_cast<int>(indv.size()); ++k) {
    const int v = indv[static_cast<std::size_t>(k - 1)];
    if (v < 1 || static_cast<std::size_t>(v) > nvdis) continue;
    idfo[static_cast<std::size_t>(v - 1)] = 1;
    pedida[static_cast<std::size_t>(v - 1)] = 1;
  }
  // The marks of one column of IDRES (at `destino`, where the table stands when they are written).
  const auto marca = [&](std::int32_t* destino, int v) {
    if (!pedida[static_cast<std::size_t>(v - 1)]) return;
    const std::size_t columna = static_cast<std::size_t>(filas) * static_cast<std::size_t>(v - 1);
    for (const auto& [desde, hasta] : activas) {
      const std::size_t a = columna + desde, b = std::min(columna + hasta, marcas);
      if (a < b) std::fill(destino + a, destino + b, 1);
    }
  };
  // Analytic objective and constraints: the driver marks the whole table computed before any
  // reader, so the marks wait for it (a large table written twice otherwise); whatever way the
  // run ends without that, they are written then, where the table stands by that time.
  std::vector<std::string> oder;
  const bool analiticas = !activas.empty() && rellena(paramsControl.IDPU, 4) == "TOEF" &&
                          diseno::leePalabras("ODER", oder) && oder.size() >= 2 && rellena(oder[0], 4) == "ANA " &&
                          rellena(oder[1], 4) == "ANA ";
  struct Pendientes {
    const std::function<void(std::int32_t*, int)>& marca;
    int columnas;
    std::size_t marcas;
    // Threads: the columns of a large table shared by the solver's threads, each by one thread.
    void escribe(bool hilos) const {
      if (!optim::marcasPorEscribir) return;
      optim::marcasPorEscribir = false;
      diseno::ParDiseno p;
      int n1 = 0, n2 = 0, n3 = 0, palabras = 0, pidres = 0;
      std::string tipo;
      if (!p.ok() || TAMANO("IDRES", n1, n2, n3, tipo, palabras) != 0 ||
          static_cast<std::size_t>(n1) * n2 * n3 < marcas || BUSCA("IDRES", pidres) != 0)
        return;
      std::int32_t* const destino = &enteroMD(pidres);
      if (hilos) optim::porColumnas(columnas, static_cast<double>(marcas), [&](int v) { marca(destino, v); });
      else
        for (int v = 1; v <= columnas; ++v) marca(destino, v);
    }
    ~Pendientes() { escribe(false); }
  };
  const std::function<void(std::int32_t*, int)> marcaF = marca;
  const Pendientes pendientes{marcaF, static_cast<int>(nvdis), marcas};
  if (analiticas) {
    optim::marcasPorEscribir = true;
  } else if (!activas.empty()) {
    optim::porColumnas(static_cast<int>(nvdis), static_cast<double>(marcas), [&](int v) { marca(idres, v); });
  }
  if (ESCMDE("IDFO", idfo) != 0) return ErrorIrrecuperable("GRAD");
  MP_EDER();
  pendientes.escribe(true);
  if (EstadoProceso != 0) return;
  diseno::ParDiseno otra;
  copia("DF", pdf, DF, static_cast<std::size_t>(std::max(optim::filas("DF"), 0)));
  int f = 0, c = 0, k = 0, w = 0;
  std::string t;
  if (TAMANO("DG", f, c, k, t, w) == 0) copia("DG", pdg, DG, static_cast<std::size_t>(f) * c);
}

void intFUN() {
  diseno::ParDiseno par;
  std::vector<int> icon;
  const int pf = direccion("F"), pg = direccion("G");
  if (!par.ok() || !optim::icon(icon) || pf < 0 || pg < 0) return ErrorIrrecuperable("intFUN");
  FUNC_OPT(icon[0], dobleMD(pf), &dobleMD(pg));
}

void intDER() {
  diseno::ParDiseno par;
  std::vector<int> icon;
  const int pdf = direccion("DF"), pdg = direccion("DG"), pa = direccion("ACTI");
  if (!par.ok() || !optim::icon(icon) || pdf < 0 || pdg < 0 || pa < 0) return ErrorIrrecuperable("intDER");
  // The activity flags are read before the evaluations can move them.
  std::vector<std::int32_t> acti(static_cast<std::size_t>(std::max(icon[0], 1)));
  for (std::size_t j = 0; j < acti.size(); ++j) acti[j] = logicoMD(pa + static_cast<int>(j));
  GRAD_OPT(icon[0], icon[2], &dobleMD(pdf), &dobleMD(pdg), acti.data());
  if (EstadoProceso != 0 || optim::derivadasComparadas) return;
  // COMPDER = SI: the derivatives of the starting design are checked against those of the other
  // kind, once a command. The check leaves the other kind in the solver's arrays: the solver goes
  // on with the user's.
  std::vector<std::string> oder;
  if (!diseno::leePalabras("ODER", oder) || oder.size() < 4 || rellena(oder[3], 4).substr(0, 2) != "SI") return;
  optim::derivadasComparadas = true;
  std::vector<double> df, dg;
  if (!optim::leeD("DF", df) || !optim::leeD("DG", dg)) return ErrorIrrecuperable("intDER");
  MP_COMPDER();
  if (EstadoProceso != 0) return;
  diseno::ParDiseno otra;
  if (ESCMDD("DF", df) != 0 || ESCMDD("DG", dg) != 0) ErrorIrrecuperable("intDER");
}

}  // namespace korvane

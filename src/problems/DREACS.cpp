// The coupling of a tower with its two foundations in the derivatives: the support values after
// each analysis (CR), their central differences over the optimisation variables (DREACS), the
// hand-over to the foundation design (ESTFOB) and the tables of the tower, foundation and
// combined objective sensitivities (TablasSensCim, through DERCON).
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "problems/problems.h"
#include "solvers/solvers.h"

namespace korvane {

// The coupling state shared by the functions below. DREACS fills the support actions and their
// derivatives, FOBCON sets Ftorre, and TablasSensCim joins the derivatives with PCIM, so DREACS
// must have covered every variable before DERCON runs. Fcimen and PCIM are only read here.
AcoplamientoCim acoplamientoCim;

namespace {

using L_ = long long;

// With unit IFEVD at 0 nothing is written, so callers need not test it.
void linea(std::initializer_list<rt::Valor> v) {
  if (IFEVD) rt::escribeLinea(IFEVD, rt::listaLibre(v));
}
void vacia() {
  if (IFEVD) rt::escribeLinea(IFEVD, "");
}

// One table: an empty line, the heading with the iteration, an empty line, the values four to a
// line.
void tabla(const std::string& titulo, int iteracion, const std::vector<std::vector<double>>& registros) {
  if (!IFEVD) return;
  rt::escribeLinea(IFEVD, "");
  // The caller's title ends with an open parenthesis that is closed here: iteration 7 gives "(
  // 7)".
  rt::escribeLinea(IFEVD, "    " + titulo + rt::formatea1("I2", {static_cast<L_>(iteracion)}) + ")");
  rt::escribeLinea(IFEVD, "");
  for (const std::vector<double>& r : registros) {
    std::vector<rt::Valor> v(r.begin(), r.end());
    if (!v.empty()) rt::escribeFormato(IFEVD, "5X,4D18.10", v);
  }
}

// The plane's horizontal and vertical components among X Y Z GX GY GZ: the structure type's
// plane ("XY", "XZ", "YZ"); a space structure has Z vertical.
void componentesPlano(int& h, int& v) {
  // The plane is read from characters 7 and 8 of the type; padding to 8 keeps substr in range for
  // shorter names.
  const std::string t = rellena(paramsControl.TIPEST, 8), plano = t.substr(6, 2);
  // Component numbers count from 1, so callers subtract 1 to index an array.
  if (plano == "XY") h = 1, v = 2;
  else if (plano == "YZ") h = 2, v = 3;
  else h = 1, v = 3;
}

// The whole of an array of the current pair.
template <typename T, typename Lector>
bool leeTodo(std::string_view nombre, std::vector<T>& v, Lector lee) {
  // The owner pair must already be current. The sizes come from the store, v is overwritten, and
  // false covers both an array that is not found and a failed read.
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0) return false;
  v.assign(static_cast<std::size_t>(n1) * n2 * n3, T{});
  return lee(nombre, std::span<T>(v)) == 0;
}

// A design without TFUN counts as "not COSC", not as an error.
bool esCOSC() {
  ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
  int existe = 0;
  std::string tfun;
  return par.ok() && EXISTE("TFUN", existe) == 0 && existe && LECMDA1("TFUN", tfun) == 0 &&
         rellena(tfun, 4) == "COSC";
}

// CR holds the first NEQ values of FU followed by two reactions per supported node, so neq is
// returned too: it is the offset of the first reaction.
bool leeCR(std::vector<double>& cr, int& neq) {
  double d = 0;
  std::string t;
  if (inf_pc_a(0, "NEQ", neq, d, t) != 0) return false;
  ParPropietarioMD par(kPrefModelo1, kPrefModelo2);
  int existe = 0;
  return par.ok() && EXISTE("CR", existe) == 0 && existe && leeTodo("CR", cr, LECMDD);
}

}  // namespace

// Rebuilds CR from the last analysis. Returns 0 without touching CR when the run is not TOEF with
// COSC, and 1 after reporting a failure. With NEQ = 120 and two supports CR gets 124 values, the
// length DREACS demands.
int ReaccionesCimentacion() {
  if (rellena(paramsControl.IDPU, 4) != "TOEF" || !esCOSC()) return 0;
  auto falla = [] {
    ErrorIrrecuperable("ReaccionesCimentacion");
    return 1;
  };
  int neq = 0;
  double d = 0;
  std::string t;
  if (inf_pc_a(0, "NEQ", neq, d, t) != 0) return falla();
  std::vector<double> cr;
  std::vector<int> nudi;  // the row of each node number, below 1 for a number not used
  {
    ParPropietarioMD par(kPrefModelo1, kPrefModelo2);
    std::string nombre;
    std::vector<double> fu;
    if (!par.ok() || NOMBRE("FU", 1, nombre) != 0 || !leeTodo(nombre, fu, LECMDD) || !leeTodo("NUDI", nudi, LECMDE))
      return falla();
    // The part taken from FU is cut or filled with zeros to exactly NEQ values, since readers find
    // the reactions by that offset.
    cr.assign(fu.begin(), fu.begin() + std::min<std::size_t>(fu.size(), static_cast<std::size_t>(std::max(neq, 0))));
    cr.resize(static_cast<std::size_t>(std::max(neq, 0)), 0.0);
  }
  int h = 1, v = 2;
  componentesPlano(h, v);
  for (int n = 1; n <= static_cast<int>(nudi.size()); ++n) {
    if (nudi[static_cast<std::size_t>(n - 1)] < 1) continue;
    int flags[NGDL] = {};
    double r[NGDL] = {};
    if (inf_funu(n, 1, "REAC", flags, r) != 0) return falla();
    // Both components are stored even if only one is restrained, which keeps two values per node.
    // A node restrained only outside the plane adds nothing. Pairs follow increasing node number.
    if (flags[h - 1] || flags[v - 1]) cr.insert(cr.end(), {r[h - 1], r[v - 1]});
  }
  ParPropietarioMD par(kPrefModelo1, kPrefModelo2);
  int existe = 0, p = 0, n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (!par.ok() || EXISTE("CR", existe) != 0) return falla();
  // CR is deleted only when its length has changed; existence is then asked again, so that it is
  // created only if absent.
  if (existe && (TAMANO("CR", n1, n2, n3, tipo, palabras) != 0 || n1 != static_cast<int>(cr.size())) &&
      BORRA("CR") != 0)
    return falla();
  if (EXISTE("CR", existe) != 0 || (!existe && CREA("CR", "D", static_cast<int>(cr.size()), 1, 1, p) != 0) ||
      ESCMDD("CR", cr) != 0)
    return falla();
  return 0;
}

// Called twice for each variable J: K = 1 stores the actions, K = 2 replaces them by (first -
// second) * FACTOR. The K = 1 call must come first, as the difference overwrites its own operand.
// With 1500, then 1400, and FACTOR 50, the derivative is 5000.
void DREACS(int K, double FACTOR, int J, int N) {
  AcoplamientoCim& a = acoplamientoCim;
  std::vector<int> icon;
  std::vector<double> cr;
  int neq = 0;
  {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    if (!par.ok() || !leeTodo("ICON", icon, LECMDE) || icon.size() < 3) return ErrorIrrecuperable("DREACS");
  }
  if (!leeCR(cr, neq)) return ErrorIrrecuperable("DREACS");
  // Exactly two supported nodes are accepted: with NEQ = 120, a CR of 126 values is reported as 3
  // nodes.
  if (static_cast<int>(cr.size()) != neq + 4) {
    AVISO1("IFERR", " **ERROR** Acciones sobre la cimentación:");
    AVISO1("IFERR", rt::formatea1("' la torre tiene ',I0,' nudos apoyados; se necesitan 2'",
                                  {static_cast<L_>((static_cast<int>(cr.size()) - neq) / 2)}));
    return ErrorIrrecuperable("DREACS");
  }
  // J selects a column of DACCIM, so it is checked before anything is stored.
  if (N > VariablesAcoplamientoCim || J < 1 || J > VariablesAcoplamientoCim) {
    AVISO1("IFERR", " **ERROR** Acciones sobre la cimentación:");
    AVISO1("IFERR", rt::formatea1("1X,I0,' variables de optimización; el máximo es ',I0",
                                  {static_cast<L_>(N), static_cast<L_>(VariablesAcoplamientoCim)}));
    return ErrorIrrecuperable("DREACS");
  }
  a.NACCIM = 4;
  a.NVOCIM = icon[2];
  const std::size_t e = static_cast<std::size_t>(neq);
  // The supports are swapped: the node with the higher number fills the first two places, hence
  // "Cim. 1 (2)" in the listing. PCIM must follow this same order.
  a.ACCIM = {cr[e + 2], cr[e + 3], cr[e], cr[e + 1]};
  if (J == 1 && K == 1) {
    linea({"."});
    linea({"ITERACION: ", static_cast<L_>(NITOPT)});
    linea({"*********"});
    vacia();
    linea({"   Ftorre= ", a.Ftorre});
    linea({"   Fcimen= ", a.Fcimen});
    linea({"   Ftotal= ", a.Ftorre + a.Fcimen});
    vacia();
    linea({" Acciones sobre la cimentación (N)"});
    linea({" =================================="});
    // The stored values are reactions on the tower; the actions on the foundation are their
    // opposites, so the sign is changed wherever they are listed or used.
    linea({" Cim. 1 (2): Fx= ", -a.ACCIM[0], "   Fz= ", -a.ACCIM[1]});
    linea({" Cim. 2 (1): Fx= ", -a.ACCIM[2], "   Fz= ", -a.ACCIM[3]});
    vacia();
  }
  for (int i = 0; i < 4; ++i) {
    double& d = a.DACCIM[static_cast<std::size_t>(i)][static_cast<std::size_t>(J - 1)];
    d = K == 1 ? a.ACCIM[static_cast<std::size_t>(i)] : (d - a.ACCIM[static_cast<std::size_t>(i)]) * FACTOR;
  }
  // The table is complete only if variable N is the last one processed.
  if (J == N && K == 2) {
    std::vector<std::vector<double>> r(4);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < N; ++j) r[static_cast<std::size_t>(i)].push_back(-a.DACCIM[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    tabla("Sensib. (X) Acciones sobre cim. (N) (", NITOPT, r);
  }
}

// Control returns to the caller even after the unrecoverable report, so DERCON and FOBCON go on
// and must preserve the status it leaves.
void ESTFOB(int iteracion) {
  int neq = 0;
  double d = 0;
  std::string t;
  if (inf_pc_a(0, "NEQ", neq, d, t) != 0) return ErrorIrrecuperable("ESTFOB");
  linea({" **AVISO**, Hacen falta sensibilidades"});
  linea({"            iteracion ", static_cast<L_>(iteracion)});
  std::vector<double> cr;
  if (!leeCR(cr, neq)) return ErrorIrrecuperable("ESTFOB");
  // The foundation cost and its sensitivities to the actions come from the foundation design,
  // run on the actions listed: this run stops here.
  AVISO1("IFERR", " ejecutar el diseño de la cimentación con las acciones listadas");
  ErrorIrrecuperable("ESTFOB");
}

// Adds the foundation's share to the tower gradient by the chain rule, in place. DF is stored
// divided by SCFO, which must not be zero: tables multiply by it and the added term is divided by
// it. With DACCIM = -200, PCIM = 0.03 and SCFO = 1000, DF grows by 0.006, shown as 6. Entries
// beyond nv stay unchanged.
void TablasSensCim(double* DF, int n, double SCFO) {
  const AcoplamientoCim& a = acoplamientoCim;
  const int nv = std::min(a.NVOCIM, std::min(n, VariablesAcoplamientoCim));
  // Reads DF at the moment of the call, so the same lambda lists the tower gradient before the
  // loop and the combined one after it.
  auto gradiente = [&] {
    std::vector<double> v;
    for (int j = 0; j < nv; ++j) v.push_back(DF[j] * SCFO);
    return std::vector<std::vector<double>>{v};
  };
  tabla("Sensibilidades (D) F. Obj. Torre  (", NITOPT, gradiente());
  tabla("Sensibilidades (P, en N) F. Obj. Cim. (", NITOPT, {{a.PCIM.begin(), a.PCIM.end()}});
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < 4; ++i)
      DF[j] += -a.DACCIM[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] * a.PCIM[static_cast<std::size_t>(i)] / SCFO;
  tabla("Sensibilidades (D) F. Obj. Conj. (", NITOPT, gradiente());
}

// DF is read, extended and written back, so each call needs a fresh tower gradient; a second call
// on the same DF would add the foundation term twice.
void DERCON() {
  std::vector<double> df;
  double scfo = 1.0;
  {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    if (!par.ok() || !leeTodo("DF", df, LECMDD) || LECMDD1("SCFO", scfo) != 0 || df.empty())
      return ErrorIrrecuperable("DERCON");
  }
  ESTFOB(NITOPT);
  // The hand-over reports the stop; the tables are written all the same.
  const int estado = EstadoProceso;
  TablasSensCim(df.data(), static_cast<int>(df.size()), scfo);
  ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
  if (!par.ok() || ESCMDD("DF", df) != 0) return ErrorIrrecuperable("DERCON");
  // The larger status wins, so the later steps cannot hide the stop reported by ESTFOB.
  EstadoProceso = std::max(EstadoProceso, estado);
}

// Ftorre keeps the tower's value alone while FOBJ becomes the sum. FOBJ must be recomputed before
// another call, or Fcimen would be counted again.
void FOBCON() {
  AcoplamientoCim& a = acoplamientoCim;
  {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    if (!par.ok() || LECMDD1("FOBJ", a.Ftorre) != 0) return ErrorIrrecuperable("FOBCON");
  }
  ESTFOB(NITOPT);
  const int estado = EstadoProceso;
  ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
  if (!par.ok() || ESCMDD1("FOBJ", a.Ftorre + a.Fcimen) != 0) return ErrorIrrecuperable("FOBCON");
  EstadoProceso = std::max(EstadoProceso, estado);
}

}  // namespace korvane

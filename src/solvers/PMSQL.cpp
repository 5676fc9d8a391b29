// PMSQL2 on the work store: the drivers of the exact run and of the approximated subproblem,
// the creation and deletion of the solver's work arrays, their look-up and the copy of the
// approximation.
#include <cmath>
#include <string>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

struct TamanosQL {
  int M = 0, ME = 0, N = 0, MMAX = 1, NMAX = 1, MNN2 = 0, MTOT = 0, MTOT3 = 0, LWA = 0, LKWA = 0,
      LACTIV = 0;
  int banderas = 6, reservaWA = 40;  // the six saved flags; the unused words beside WA
};

// The sizes from ICON; ICON missing or with N < 1, ME < 0 or ME > M ends in the unrecoverable
// error naming the routine.
bool tamanos(TamanosQL& t, std::string_view rutina) {
  int p = 0;
  if (BUSCA("ICON", p) != 0) {
    ErrorIrrecuperable(rutina);
    return false;
  }
  t.M = enteroMD(p);
  t.ME = enteroMD(p + 1);
  t.N = enteroMD(p + 2);
  if (t.N < 1 || t.M < 0 || t.ME < 0 || t.ME > t.M) {
    AVISO1("IFERR", rt::formatea1("(1X,'** ERROR ** ICON no valido: N =',I8,'  M =',I8,'  ME =',I8)",
                                  {static_cast<long long>(t.N), static_cast<long long>(t.M),
                                   static_cast<long long>(t.ME)}));
    ErrorIrrecuperable(rutina);
    return false;
  }
  t.MMAX = std::max(1, t.M);
  t.NMAX = t.N + 1;
  t.MNN2 = t.M + 2 * t.N + 2;
  t.MTOT = t.M + 2 * t.N;
  t.MTOT3 = t.M + 3 * t.N;
  t.LWA = LongitudWAQL(t.M, t.ME, t.N);
  t.LKWA = LongitudKWAQL(t.M, t.ME, t.N);
  t.LACTIV = t.MMAX + 5;
  return true;
}

struct ArregloQL {
  const char* nombre;
  const char* tipo;
  int TamanosQL::*n1;  // nullptr: one element
  int TamanosQL::*n2;
};

// The work arrays in creation order. The solver's constraint and objective scale factors are
// named apart from the option arrays SCG and SCF, which hold the user's explicit factors.
const ArregloQL kComunes[] = {
    {"WA", "D", &TamanosQL::LWA, nullptr},      {"KWA", "E", &TamanosQL::LKWA, nullptr},
    {"U", "D", &TamanosQL::MNN2, nullptr},      {"DCL", "D", &TamanosQL::NMAX, &TamanosQL::NMAX},
    {"CD", "D", &TamanosQL::NMAX, nullptr},     {"PHI", "D", nullptr, nullptr},
    {"DFDE", "D", nullptr, nullptr},            {"DBD", "D", nullptr, nullptr},
    {"ALFM", "D", nullptr, nullptr},            {"ALF0", "D", nullptr, nullptr},
    {"PROD", "D", nullptr, nullptr},            {"VMU", "D", &TamanosQL::MTOT, nullptr},
    {"DEL", "D", &TamanosQL::NMAX, nullptr},    {"DLA", "D", &TamanosQL::N, nullptr},
    {"CLF", "D", &TamanosQL::NMAX, nullptr},    {"BDEL", "D", &TamanosQL::N, nullptr},
    {"ETA", "D", &TamanosQL::N, nullptr},       {"XOLD", "D", &TamanosQL::N, nullptr},
    {"DLAO", "D", &TamanosQL::N, nullptr},      {"V", "D", &TamanosQL::NMAX, nullptr},
    {"WOP", "D", &TamanosQL::NMAX, nullptr},    {"VMUO", "D", &TamanosQL::MTOT, nullptr},
    {"DPHI", "D", &TamanosQL::MTOT3, nullptr},  {"PEN", "D", &TamanosQL::MTOT, nullptr},
    {"WAQL", "D", &TamanosQL::reservaWA, nullptr}, {"VLOG", "L", &TamanosQL::banderas, nullptr},
    {"NFUN", "E", nullptr, nullptr},            {"NGRA", "E", nullptr, nullptr},
    {"NQL", "E", nullptr, nullptr},             {"ILIN", "E", nullptr, nullptr},
    {"IFLI", "E", nullptr, nullptr},            {"NOPT", "E", nullptr, nullptr},
    {"INDE", "L", &TamanosQL::MMAX, nullptr},   {"SCGQL", "D", &TamanosQL::MMAX, nullptr},
    {"SCFQL", "D", nullptr, nullptr}};
const ArregloQL kAproximados[] = {
    {"FQL", "D", nullptr, nullptr},            {"GQL", "D", &TamanosQL::MMAX, nullptr},
    {"DFQL", "D", &TamanosQL::NMAX, nullptr},  {"DGQL", "D", &TamanosQL::MMAX, &TamanosQL::NMAX},
    {"XOMI", "D", &TamanosQL::N, nullptr},     {"XOMA", "D", &TamanosQL::N, nullptr}};

int extension(const TamanosQL& t, int TamanosQL::*campo) {
  if (campo == nullptr) return 1;
  const int n = t.*campo;
  return n > 0 ? n : 1;
}

bool aproximado(std::string_view clase) { return mismaPalabra(clase, "APROXI"); }

// Start indices of the arrays of one type, looked up by name; a missing array ends in the
// unrecoverable error naming the routine.
struct Buscador {
  std::string_view rutina;
  bool fallo = false;
  int posicion(std::string_view nombre) {
    int p = 0;
    if (fallo) return 0;
    if (BUSCA(nombre, p) != 0) {
      fallo = true;
      ErrorIrrecuperable(rutina);
    }
    return p;
  }
  double* d(std::string_view n) { int p = posicion(n); return fallo ? nullptr : &dobleMD(p); }
  int* e(std::string_view n) { int p = posicion(n); return fallo ? nullptr : reinterpret_cast<int*>(&enteroMD(p)); }
  std::int32_t* l(std::string_view n) { int p = posicion(n); return fallo ? nullptr : &logicoMD(p); }
};

bool continuacion(int ifail, int modo) {
  const bool inverso = modo == 2 || modo == 7;
  return ifail == 9 || (inverso && (ifail == -1 || ifail == -2));
}

// The user's explicit factors (option arrays SCF and SCG) taken by a run whose scaling bound is
// negative; missing entries stay 0, and the scaling computes them.
void copiaFactoresExplicitos(const ArreglosQL& a) {
  *a.SCF = 0;
  for (int j = 0; j < a.MMAX; ++j) a.SCG[j] = 0;
  int existe = 0;
  if (EXISTE("SCF", existe) == 0 && existe) {
    double f = 0;
    if (LECMDD1("SCF", f) == 0) *a.SCF = f;
  }
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (EXISTE("SCG", existe) == 0 && existe && TAMANO("SCG", n1, n2, n3, tipo, palabras) == 0 &&
      mismaPalabra(tipo, "D")) {
    int p = 0;
    if (BUSCA("SCG", p) == 0) {
      const long n = std::min<long>(static_cast<long>(n1) * n2 * n3, a.M);
      for (long j = 0; j < n; ++j) a.SCG[j] = dobleMD(p + static_cast<int>(j));
    }
  }
}

// One call of PMSQL2 on the arrays of the kind, with ComunQL loaded from the store and saved
// back after it.
void ejecuta(std::string_view clase, std::string_view rutina, bool& yaCorrio) {
  const bool aprox = aproximado(clase);
  if (NITOPT == 0 || !yaCorrio) {
    ASDIQL("CREAR", clase);
    if (EstadoProceso == 1) return;
    yaCorrio = true;
  }
  ArreglosQL a;
  if (REDIQL(a, clase, rutina) != 0) return;
  ComunQLDatos& c = ComunQL;
  int icon = 0, modo = 0;
  double scbo = 0;
  if (LECMDE1("MAXF", c.MAXF) != 0 || BUSCA("ICON", icon) != 0) return ErrorIrrecuperable(rutina);
  c.IFAIL = enteroMD(icon + 4);
  if (aprox) {
    if (LECMDE1("MAXI", c.MAXI) != 0) return ErrorIrrecuperable(rutina);
  } else {
    c.MAXI = enteroMD(icon + 5);
  }
  if (LECMDE1("IMRO", c.IMRO) != 0 || LECMDE1("MODE", modo) != 0 || LECMDD1("ACC", c.ACC) != 0 ||
      LECMDD1("SCBO", scbo) != 0)
    return ErrorIrrecuperable(rutina);
  c.MODE = modo >= 10 ? modo - 10 : modo;
  // The subproblem of a cycle is explicit and cheap, and its solution is the next design: solved
  // only to the accuracy asked of the design, it stops where its quasi-Newton model first
  // predicts a gain below ACC, often a few iterations from its start, and the cycles then take
  // that stop for convergence some tenths of a percent above the optimum. It is solved a hundred
  // times finer, though not below 1e-6 unless ACC itself is. Where rounding keeps it from that
  // (constraints of very different scales) the subproblem is solved again to ACC (PRIMAL).
  if (aprox && c.subproblemaFino) c.ACC = PrecisionSubproblemaQL(c.ACC);
  // A bound of 0 (no scaling block in the data) is the default bound.
  c.SCBO = scbo == 0 ? 1000.0 : scbo;
  int vlog = 0, nfun = 0, ngra = 0, nql = 0;
  if (BUSCA("VLOG", vlog) != 0 || LECMDE1("NFUN", nfun) != 0 || LECMDE1("NGRA", ngra) != 0 ||
      LECMDE1("NQL", nql) != 0)
    return ErrorIrrecuperable(rutina);
  for (int k = 0; k < 6; ++k) c.VLOG[k] = logicoMD(vlog + k) != 0;
  c.NFUN = nfun;
  c.NGRA = ngra;
  c.NQL = nql;

  if (aprox) {
    int pa = 0, pf = 0, pg = 0, pdf = 0, pdg = 0, pui = 0, pua = 0, pai = 0, paa = 0;
    if (BUSCA("FA", pf) || BUSCA("GA", pg) || BUSCA("DFA", pdf) || BUSCA("DGA", pdg) ||
        BUSCA("XUMI", pui) || BUSCA("XUMA", pua) || BUSCA("XAMI", pai) || BUSCA("XAMA", paa) ||
        BUSCA("ACTI", pa))
      return ErrorIrrecuperable(rutina);
    COPIQL(a.N, a.M, a.MMAX, &dobleMD(pf), &dobleMD(pg), &dobleMD(pdf), &dobleMD(pdg), a.F, a.G,
           a.DF, a.DG, &dobleMD(pui), &dobleMD(pua), &dobleMD(pai), &dobleMD(paa), a.XL, a.XU,
           &logicoMD(pa), c.IFAIL);
  }
  if (!continuacion(c.IFAIL, c.MODE) && c.SCBO < 0) copiaFactoresExplicitos(a);

  const std::string claseGuardada(clase), rutinaGuardada(rutina);
  a.reubica = [claseGuardada, rutinaGuardada](ArreglosQL& x) {
    return REDIQL(x, claseGuardada, rutinaGuardada) == 0;
  };
  PMSQL2(a);

  if (BUSCA("VLOG", vlog) != 0 || BUSCA("ICON", icon) != 0) return ErrorIrrecuperable(rutina);
  for (int k = 0; k < 6; ++k) logicoMD(vlog + k) = c.VLOG[k] ? 1 : 0;
  if (ESCMDE1("NFUN", c.NFUN) != 0 || ESCMDE1("NGRA", c.NGRA) != 0 || ESCMDE1("NQL", c.NQL) != 0)
    return ErrorIrrecuperable(rutina);
  enteroMD(icon + 4) = c.IFAIL;
}

bool corrioExacto = false, corrioAproximado = false;

}  // namespace

void PMSQL() { ejecuta("EXACTOS", "PMSQL", corrioExacto); }

void DIREQL() { ejecuta("APROXI", "DIREQL", corrioAproximado); }

void ASDIQL(std::string_view operacion, std::string_view clase) {
  TamanosQL t;
  if (!tamanos(t, "ASDIQL")) return;
  const bool crear = mismaPalabra(operacion, "CREAR");
  if (!crear && !mismaPalabra(operacion, "BORRAR")) return;
  int existe = 0;
  if (EXISTE("WA", existe) != 0) return ErrorIrrecuperable("ASDIQL");
  if (existe) {
    // Every array is looked for before it is deleted: a set made for the other kind, or left
    // short by a failure, is deleted whole and never ends the command.
    auto borra = [&](const ArregloQL& x) {
      int hay = 0;
      if (EXISTE(x.nombre, hay) != 0) return false;
      return !hay || BORRA(x.nombre) == 0;
    };
    for (int k = std::size(kAproximados) - 1; k >= 0; --k)
      if (!borra(kAproximados[k])) return ErrorIrrecuperable("ASDIQL");
    for (int k = std::size(kComunes) - 1; k >= 0; --k)
      if (!borra(kComunes[k])) return ErrorIrrecuperable("ASDIQL");
  }
  if (!crear) return;
  auto crea = [&](const ArregloQL& x) {
    int inicio = 0;
    return CREA(x.nombre, x.tipo, extension(t, x.n1), extension(t, x.n2), 1, inicio) == 0;
  };
  for (const ArregloQL& x : kComunes)
    if (!crea(x)) return ErrorIrrecuperable("ASDIQL");
  if (aproximado(clase))
    for (const ArregloQL& x : kAproximados)
      if (!crea(x)) return ErrorIrrecuperable("ASDIQL");
}

int REDIQL(ArreglosQL& a, std::string_view clase, std::string_view rutina) {
  TamanosQL t;
  if (!tamanos(t, rutina)) return 1;
  a.M = t.M;
  a.ME = t.ME;
  a.N = t.N;
  a.MMAX = t.MMAX;
  a.NMAX = t.NMAX;
  a.LWA = t.LWA;
  a.LKWA = t.LKWA;
  a.LACTIV = t.LACTIV;
  Buscador b{rutina};
  a.WA = b.d("WA");
  a.KWA = b.e("KWA");
  a.U = b.d("U");
  a.DCL = b.d("DCL");
  a.CD = b.d("CD");
  a.PHI = b.d("PHI");
  a.DFDE = b.d("DFDE");
  a.DBD = b.d("DBD");
  a.ALFM = b.d("ALFM");
  a.ALF0 = b.d("ALF0");
  a.PROD = b.d("PROD");
  a.VMU = b.d("VMU");
  a.DEL = b.d("DEL");
  a.DLA = b.d("DLA");
  a.CLF = b.d("CLF");
  a.BDEL = b.d("BDEL");
  a.ETA = b.d("ETA");
  a.XOLD = b.d("XOLD");
  a.DLAO = b.d("DLAO");
  a.V = b.d("V");
  a.WOP = b.d("WOP");
  a.VMUO = b.d("VMUO");
  a.DPHI = b.d("DPHI");
  a.PEN = b.d("PEN");
  a.ILIN = b.e("ILIN");
  a.IFLI = b.e("IFLI");
  a.NOPT = b.e("NOPT");
  a.ACTI = b.l("ACTI");
  a.INDE = b.l("INDE");
  a.SCG = b.d("SCGQL");
  a.SCF = b.d("SCFQL");
  a.X = b.d("VOPT");
  if (aproximado(clase)) {
    a.XL = b.d("XOMI");
    a.XU = b.d("XOMA");
    a.F = b.d("FQL");
    a.G = b.d("GQL");
    a.DF = b.d("DFQL");
    a.DG = b.d("DGQL");
  } else {
    a.XL = b.d("XLV");
    a.XU = b.d("XUV");
    a.F = b.d("F");
    a.G = b.d("G");
    a.DF = b.d("DF");
    a.DG = b.d("DG");
  }
  a.IFSAL = IFSAL;
  a.IFEVD = IFEVD;
  a.IFERR = IFERR;
  return b.fallo ? 1 : 0;
}

void COPIQL(int N, int M, int MMAX, const double* FA, const double* GA, const double* DFA,
            const double* DGA, double* FQL, double* GQL, double* DFQL, double* DGQL,
            const double* XUMI, const double* XUMA, const double* XAMI, const double* XAMA,
            double* XOMI, double* XOMA, const std::int32_t* ACTI, int CODE) {
  if (CODE == -1 || CODE == -5) {
    *FQL = *FA;
    for (int j = 0; j < M; ++j) GQL[j] = GA[j];
  }
  if (CODE == -2 || CODE == -5) {
    for (int i = 0; i < N; ++i) DFQL[i] = DFA[i];
    for (int j = 0; j < M; ++j)
      if (ACTI[j])
        for (int i = 0; i < N; ++i)
          DGQL[j + static_cast<long>(i) * MMAX] = DGA[static_cast<long>(j) * N + i];
  }
  for (int i = 0; i < N; ++i) {
    XOMI[i] = std::fmax(XUMI[i], XAMI[i]);
    XOMA[i] = std::fmin(XUMA[i], XAMA[i]);
  }
}

}  // namespace korvane

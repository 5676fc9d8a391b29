// IntAO: the evaluation step of a design: the orders of OIAO, the objective and the constraint
// vector block by block with its count check.
#include <cstdint>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/evaluacion.h"
#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"
#include "programa/programa.h"
#include "sections/sections.h"

namespace korvane {

EnganchesComprobaciones enganchesComprobaciones;

namespace evaluacion {

namespace {

// An answer of a service: its integer, its value and the first four characters of its text.
struct Respuesta {
  int entero = 0;
  double doble = 0.0;
  char texto[4] = {' ', ' ', ' ', ' '};
};
// A word of four characters, blank-padded, as one number.
std::uint32_t codigo(std::string_view w) {
  std::uint32_t c = 0;
  for (std::size_t i = 0; i < 4; ++i) c = (c << 8) | static_cast<unsigned char>(i < w.size() ? w[i] : ' ');
  return c;
}
struct Guardada {
  std::uint32_t palabra;
  int servicio;  // 0 the element service, 1 the buckling-data service
  Respuesta r;
};

// The answers of the element and buckling services per element, the element forces as the
// results keep them and the constraint flags, while an evaluation runs.
struct Memoria {
  int nivel = 0;
  std::vector<std::vector<Guardada>> elementos;
  // ESF (NE, NMES, NHC): start and extents; inicio 0 when it is not in the store.
  int esf = 0, ne = 0, nmes = 0, nhc = 0;
  const Respuesta* busca(int e, std::uint32_t w, int servicio) const {
    if (e < 1 || static_cast<std::size_t>(e) >= elementos.size()) return nullptr;
    for (const Guardada& g : elementos[static_cast<std::size_t>(e)])
      if (g.palabra == w && g.servicio == servicio) return &g.r;
    return nullptr;
  }
  void guarda(int e, std::uint32_t w, int servicio, const Respuesta& r) {
    // Elements far beyond the model (a bad request) are not kept.
    if (e < 1 || e > 50'000'000) return;
    if (static_cast<std::size_t>(e) >= elementos.size()) elementos.resize(static_cast<std::size_t>(e) + 1);
    elementos[static_cast<std::size_t>(e)].push_back({w, servicio, r});
  }
  double f(int e, int k, int j) const {
    if (k < 1 || k > nmes) return 0.0;
    return dobleMD(esf + (e - 1) + ne * ((k - 1) + nmes * (j - 1)));
  }
} memoria;

bool activa() { return memoria.nivel > 0; }

// The element service's answer, kept while an evaluation runs.
bool elemento(int e, std::string_view palabra, Respuesta& r) {
  const std::uint32_t w = codigo(palabra);
  if (activa())
    if (const Respuesta* g = memoria.busca(e, w, 0)) {
      r = *g;
      return true;
    }
  int n[4] = {};
  double d[8] = {};
  std::string t;
  if (Inf_elems(e, palabra, n, d, t) != 0) return false;
  r = Respuesta{};
  r.entero = n[0];
  r.doble = d[0];
  for (std::size_t i = 0; i < 4 && i < t.size(); ++i) r.texto[i] = t[i];
  if (activa()) memoria.guarda(e, w, 0, r);
  return true;
}

}  // namespace

MemoriaEvaluacion::MemoriaEvaluacion() {
  if (memoria.nivel++ > 0) return;
  memoria.elementos.clear();
  RefrescaEsfuerzos();
}
MemoriaEvaluacion::~MemoriaEvaluacion() {
  if (--memoria.nivel > 0) return;
  memoria.elementos.clear();
  memoria.elementos.shrink_to_fit();
  memoria.esf = 0;
}

void RefrescaEsfuerzos() {
  memoria.esf = 0;
  int p = 0, n1 = 0, n2 = 0, n3 = 0, w = 0, e = 0;
  std::string tipo;
  if (!activa() || EXISTE("ESF", e) != 0 || !e || BUSCA("ESF", p) != 0 ||
      TAMANO("ESF", n1, n2, n3, tipo, w) != 0 || tipo.compare(0, 1, "D") != 0)
    return;
  memoria.esf = p;
  memoria.ne = n1;
  memoria.nmes = n2;
  memoria.nhc = n3;
}

bool AxialGuardado(int e, int j, double& N, std::string& tipo) {
  if (!activa() || memoria.esf == 0 || e < 1 || e > memoria.ne || j < 1 || j > memoria.nhc) return false;
  Respuesta r;
  if (!elemento(e, "TIPA", r)) return false;
  const std::string_view t(r.texto, 4);
  const TipoElemento* clase = tipoDeElemento(t);
  if (clase == nullptr || !clase->barraEspacial()) return false;
  if (clase->articulada()) N = -memoria.f(e, 1, j);
  else N = (memoria.f(e, 7, j) - memoria.f(e, 1, j)) / 2;
  tipo = t;
  return true;
}

bool EsfuerzosGuardados(int e, int j, double* v) {
  if (!activa() || memoria.esf == 0 || e < 1 || e > memoria.ne || j < 1 || j > memoria.nhc) return false;
  Respuesta r;
  if (!elemento(e, "TIPA", r)) return false;
  const TipoElemento* clase = tipoDeElemento(std::string_view(r.texto, 4));
  if (clase == nullptr || !clase->barraEspacial()) return false;
  if (clase->articulada()) {
    v[0] = memoria.f(e, 1, j);
    v[1] = -v[0];
  } else {
    for (int k = 1; k <= 12; ++k) v[k - 1] = memoria.f(e, k, j);
  }
  return true;
}

bool elementoD(int e, std::string_view palabra, double& v) {
  Respuesta r;
  if (!elemento(e, palabra, r)) return false;
  v = r.doble;
  return true;
}
bool elementoE(int e, std::string_view palabra, int& v) {
  Respuesta r;
  if (!elemento(e, palabra, r)) return false;
  v = r.entero;
  return true;
}
bool elementoA(int e, std::string_view palabra, std::string& v) {
  Respuesta r;
  if (!elemento(e, palabra, r)) return false;
  v.assign(r.texto, 4);
  return true;
}
bool pandeoD(int e, std::string_view palabra, double& v) {
  const std::uint32_t w = codigo(palabra);
  if (activa())
    if (const Respuesta* g = memoria.busca(e, w, 1)) {
      v = g->doble;
      return true;
    }
  int ival = 0;
  std::string c;
  double d = 0;
  if (Inf_Pandeo(e, palabra, ival, d, c) != 0 || ival != 0) return false;
  v = d;
  if (activa()) {
    Respuesta r;
    r.doble = d;
    memoria.guarda(e, w, 1, r);
  }
  return true;
}
bool esfuerzo(int e, int estado, std::string_view palabra, double& v) {
  // A frame or truss bar's end forces straight from the results while an evaluation runs.
  if (activa() && memoria.esf != 0 && e >= 1 && e <= memoria.ne && estado >= 1 && estado <= memoria.nhc) {
    Respuesta r;
    if (elemento(e, "TIPA", r)) {
      const TipoElemento* clase = tipoDeElemento(std::string_view(r.texto, 4));
      const bool articulada = clase != nullptr && clase->barraEspacial() && clase->articulada();
      const bool rigida = clase != nullptr && clase->barraEspacial() && clase->rigida();
      const std::uint32_t w = codigo(palabra);
      struct Componente {
        const char* palabra;
        int marco, armadura;  // component of a frame bar; of a truss bar (negative: opposite)
      };
      static constexpr Componente kComponentes[] = {{"FX1", 1, 1}, {"FX2", 7, -1}, {"MY1", 5, 0},
                                                    {"MY2", 11, 0}, {"MZ1", 6, 0},  {"MZ2", 12, 0}};
      for (const Componente& c : kComponentes) {
        if (codigo(c.palabra) != w) continue;
        if (rigida) {
          v = memoria.f(e, c.marco, estado);
          return true;
        }
        if (articulada && c.armadura != 0) {
          v = c.armadura > 0 ? memoria.f(e, 1, estado) : -memoria.f(e, 1, estado);
          return true;
        }
        break;
      }
    }
  }
  int n = 0;
  double x[12] = {};
  if (inf_esfs(e, estado, palabra, n, x) != 0) return false;
  v = x[0];
  return true;
}
void errores(std::initializer_list<std::string> lineas) {
  for (const std::string& l : lineas) AVISO1("IFERR", l);
}
void ComprobacionNoDisponible(std::string_view nombre) {
  errores({" **ERROR**", "   La comprobación " + std::string(nombre) + " no está disponible en esta versión"});
  ErrorIrrecuperable(nombre);
}

}  // namespace evaluacion

namespace {

using namespace evaluacion;

// The phase timer of the constraint evaluation, closed on every return.
struct Fase {
  Fase() { TiemposFases("MRESTS"); }
  ~Fase() { TiemposFases("MRESTS"); }
};

// The information services the blocks ask, open for the time of one evaluation.
struct Servicios {
  bool ok = true;
  Servicios() {
    int i = 0, n = 0;
    double d[12] = {};
    std::string t;
    ok = Inf_Pandeo(0, "A_IM", i, d[0], t) == 0 && Inf_elems(0, "A_IM", &i, d, t) == 0 &&
         inf_esfs(0, 0, "A_IM", n, d) == 0 && inf_desp(0, 0, "A_IM", &n, d) == 0 &&
         inf_rests(0, 0, "A_IM", i, d[0], t) == 0 && INF_E_H(0, "A_IM", n, d[0], t) == 0;
    // The bar searches of lattice members read one index of the bars by node per evaluation.
    int e = 0;
    bool lasce = false;
    std::string norma;
    if (EXISTE("LASCE", e) == 0 && e && LECMDL1("LASCE", lasce) != 0) ok = false;
    if (EXISTE("NORMA", e) == 0 && e && LECMDA1("NORMA", norma) != 0) ok = false;
    if (ok && (lasce || norma.compare(0, 6, "NBE-MV") == 0)) ok = IndiceBarras("A_IM") == 0;
  }
  ~Servicios() {
    int i = 0, n = 0;
    double d[12] = {};
    std::string t;
    // "C_IM" gives each service's registration back at the end of the evaluations: a service
    // answers it without looking anything up, and a destructor has no one to tell.
    static_cast<void>(Inf_Pandeo(0, "C_IM", i, d[0], t));
    static_cast<void>(Inf_elems(0, "C_IM", &i, d, t));
    static_cast<void>(inf_esfs(0, 0, "C_IM", n, d));
    static_cast<void>(inf_desp(0, 0, "C_IM", &n, d));
    static_cast<void>(inf_rests(0, 0, "C_IM", i, d[0], t));
    static_cast<void>(INF_E_H(0, "C_IM", n, d[0], t));
    static_cast<void>(IndiceBarras("C_IM"));
  }
};

// A count of the design (0 when it has none); one that cannot be read is the evaluation's
// unrecoverable error.
int escalar(const char* nombre) {
  int v = 0, e = 0;
  if (EXISTE(nombre, e) == 0 && e && LECMDE1(nombre, v) != 0) {
    ErrorIrrecuperable("MRESTS");
    return 0;
  }
  return v;
}

}  // namespace

void OintAO(int& objetivo, int& restricciones) {
  objetivo = restricciones = 0;
  std::vector<std::string> ordenes;
  int p = 0;
  if (BUSCA("OIAO", p) != 0 || LECMDA("OIAO", ordenes, 4) != 0) return ErrorIrrecuperable("OintAO");
  bool borra = false, alguna = false;
  for (const std::string& o : ordenes) {
    if (o == "****") continue;
    if (o == "FUNV" || o == "FUND") objetivo = 1;
    else if (o == "RESV" || o == "RESD") restricciones = 1;
    else if (o == "BORR") borra = true;
    else {
      errores({" **ERROR**", "   Operacion *" + o + "* no definida"});
      return ErrorIrrecuperable("OintAO");
    }
    alguna = true;
  }
  if (!alguna) {
    errores({" **ERROR**", "   No se ha pedido ninguna operacion"});
    return ErrorIrrecuperable("OintAO");
  }
  if (borra && ESCMDA("OIAO", std::vector<std::string>(ordenes.size(), "****"), 4) != 0)
    ErrorIrrecuperable("OintAO");
}

void MRESTS() {
  Fase fase;
  MemoriaEvaluacion memoria;
  auto falla = [] { ErrorIrrecuperable("MRESTS"); };
  Servicios servicios;
  if (!servicios.ok) return falla();
  const int nrest = escalar("NREST");
  int pr = 0, pi = 0;
  if (BUSCA("REST", pr) != 0 || BUSCA("I_REST", pi) != 0) return falla();
  // The macro-element lengths follow the coordinates when they are design variables.
  if (escalar("NMEP") > 0) {
    int pl = 0;
    if (BUSCA("LMEP", pl) != 0) return falla();
    if (escalar("NCD") > 0 || dobleMD(pl) == 0.0) mLongsMacroElementosPandeo();
    if (EstadoProceso != 0) return;
  }
  int e = 0;
  bool ltor = false;
  // The bolts are those of the catalogue profiles: a design of continuous sections (no catalogue
  // range) has none to size, and its bars are checked on their whole section.
  int gamad = 0;
  if (EXISTE("LTOR", e) == 0 && e && LECMDL1("LTOR", ltor) == 0 && ltor && EXISTE("GAMAD", gamad) == 0 && gamad) {
    if (MTORNIL() != 0) return;
    if (ESCMDL1("LTOR", false) != 0) return falla();
  }
  ERESTS(nrest);
}

void ERESTS(int nrest) {
  int pr = 0, pi = 0;
  if (BUSCA("REST", pr) != 0 || BUSCA("I_REST", pi) != 0) return ErrorIrrecuperable("ERESTS");
  Vector v;
  v.rest = &dobleMD(pr);
  v.irest = &enteroMD(pi);
  v.nrest = nrest;
  v.puesta.assign(static_cast<std::size_t>(std::max(nrest, 0)), 0);
  for (int k = 0; k < nrest; ++k) v.rest[k] = 0.0;
  int K = 0;
  const int nrt = escalar("NRT"), nrpg = escalar("NRPG"), nrpl = escalar("NRPL"), nre = escalar("NRE"),
            nrd = escalar("NRD"), nreg = escalar("NREG");
  // The blocks may move the store; the vector and the forces are looked up again after each. A
  // block that deleted them leaves nothing to write into.
  auto vista = [&] {
    if (BUSCA("REST", pr) != 0 || BUSCA("I_REST", pi) != 0) {
      ErrorIrrecuperable("ERESTS");
      return false;
    }
    v.rest = &dobleMD(pr);
    v.irest = &enteroMD(pi);
    RefrescaEsfuerzos();
    return true;
  };
  if (nrt > 0) MRESTT(v, K);
  if (EstadoProceso != 0) return;
  if (!vista()) return;
  // The macro-element blocks compute every entry of their range.
  auto computadas = [&](int desde) {
    for (int k = desde + 1; k <= K && k <= nrest; ++k) v.puesta[static_cast<std::size_t>(k - 1)] = 1;
  };
  int desde = K;
  if (nrpg > 0 && MRESTPG_V(v.rest, v.irest, nrest, nrpg, K) != 0) return;
  computadas(desde);
  if (!vista()) return;
  desde = K;
  if (nrpl > 0 && mrestpl_v(v.rest, v.irest, nrest, nrpl, K) != 0) return;
  computadas(desde);
  if (!vista()) return;
  if (nre > 0) MRESTE(v, K);
  if (EstadoProceso != 0) return;
  if (!vista()) return;
  if (nrd > 0) MRESTD(v, K);
  if (EstadoProceso != 0) return;
  if (!vista()) return;
  if (nreg > 0) MREST_EG(v, K);
  if (EstadoProceso != 0) return;
  // Which entries this evaluation computed, for the drivers' completion of the vector (an
  // entry left out keeps no value, a computed 0.0 is an active constraint).
  int e = 0;
  if (EXISTE("REST_EV", e) == 0 && e) {
    std::vector<int> ev(static_cast<std::size_t>(std::max(nrest, 0)));
    for (int k = 0; k < nrest; ++k) ev[static_cast<std::size_t>(k)] = v.puesta[static_cast<std::size_t>(k)] ? 1 : 0;
    int n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string tipo;
    if (TAMANO("REST_EV", n1, n2, n3, tipo, w) == 0 && n1 >= nrest) {
      ev.resize(static_cast<std::size_t>(n1) * n2 * n3, 0);
      if (ESCMDE("REST_EV", ev) != 0) ErrorIrrecuperable("ERESTS");
    }
  }
  if (K != nrest) {
    AVISO1("IFERR", " ** ERROR **");
    AVISO1("IFERR", "    Numero de restricciones calculadas (" + std::to_string(K) +
                        ") distinto del numero definido (" + std::to_string(nrest) + ")");
    ErrorIrrecuperable("ERESTS");
  }
}

void IntAO() {
  ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
  if (!par.ok()) return ErrorIrrecuperable("IntAO");
  int objetivo = 0, restricciones = 0;
  OintAO(objetivo, restricciones);
  // The objective and the constraints ask the same element data.
  MemoriaEvaluacion memoria;
  // The first failure stops the step.
  if (EstadoProceso != 0) return;
  if (objetivo) {
    BarraEstado(6, "TEXTO", "IntAO: función objetivo");
    MFOBJ();
    if (EstadoProceso != 0) return;
  }
  if (restricciones) {
    BarraEstado(6, "TEXTO", "IntAO: restricciones");
    MRESTS();
  }
  BarraEstado(6, "TEXTO", "Fin de IntAO");
}

}  // namespace korvane

// The option set: its arrays, the built-in configuration and the three layers that CONFOPT
// applies at start-up and at every load.
#include <span>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "input/control_ejecucion.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using namespace diseno;

// One option: its array, its kind ('E' integer, 'D' double, 'L' logical, 'A' text of 4) and its
// built-in value.
struct Opcion {
  const char* nombre;
  char tipo;
  double valor = 0.0;
  const char* texto = "";
};

// The groups in the order in which DEFOPT_MO creates them, each with the routine names that its
// creation and its built-in values report on a failure.
struct Grupo {
  const char* defopt;
  const char* iniopt;
  std::span<const Opcion> opciones;
};

constexpr Opcion kSR[] = {{"NITSR0", 'E', 0},  {"MAXVSR", 'D', -1.0}, {"NITSR1", 'E', 0},
                          {"EXPRT", 'D', 0.75}, {"EXPRE", 'D', 0.75},  {"EXPRD", 'D', 0.75},
                          {"SRDISC", 'L', 0}};
constexpr Opcion kMO[] = {{"METO", 'A', 0, "DIEX"}};
// IMRO and IMRD, the listing levels of the solvers, are read by the solvers and their drivers:
// they exist from the start with the quiet level 0.
constexpr Opcion kPM[] = {{"ALGO", 'A', 0, "PMSQ"}, {"ACC", 'D', 0.001},     {"MAXF", 'E', 10},
                          {"MAXI", 'E', 40},        {"MODE", 'E', 12},       {"NRIT", 'E', 10},
                          {"COOS", 'A', 0, "SI"},   {"MCOOS", 'A', 0, "AUTO"}, {"MAXOS", 'E', -1},
                          {"IMRO", 'E', 0},         {"IMRD", 'E', 0}};
constexpr Opcion kAP[] = {
    {"APRO", 'A', 0, "SHA"}, {"ERFU", 'D', 1.0e-4},    {"ERVA", 'D', 1.0e-4},
    {"MAXS", 'E', 40},       {"LIMOV", 'A', 0, "SI"},  {"TLIMS", 'A', 0, "VMIN"},
    {"TLIMS2", 'A', 0, "VMIN"}, {"FACLV", 'D', 1.0},   {"EXPLV", 'D', 1.0},
    {"IMPLV", 'A', 0, "NO"}, {"IMPVV", 'A', 0, "NO"},  {"INCV", 'D', 0.1},
    {"INCI", 'D', 0.1},      {"INCV2", 'D', 0.1},      {"INCI2", 'D', 0.1},
    {"MINI", 'D', 0.0},      {"MINS", 'D', 0.0},       {"ESCALV", 'A', 0, "NO"},
    {"MAXVP", 'D', -0.3},    {"PGPA", 'D', 1.0},       {"PMIN", 'D', 0.0},
    {"PMAX", 'D', 2.0},      {"TMM", 'D', 0.25},       {"STMM", 'D', 0.75},
    {"RLMM", 'D', 0.75}};
constexpr Opcion kSD[] = {{"EPSD", 'D', 1.0e-7}, {"DDESP", 'A', 0, "NO"}, {"DREAC", 'A', 0, "NO"}};
constexpr Opcion kSO[] = {{"EPSO", 'D', 0.0}};

constexpr Grupo kGrupos[] = {{"DEFOPT_SR", "INIOPT_SR", kSR}, {"DEFOPT_MO", "INIOPT_MO", kMO},
                             {"DEFOPT_PM", "INIOPT_PM", kPM}, {"DEFOPT_AP", "INIOPT_AP", kAP},
                             {"DEFOPT_SD", "INIOPT_SD", kSD}, {"DEFOPT_SO", "INIOPT_SO", kSO}};

constexpr int kPalabrasLista = 15;

const char* tipoDe(char t) {
  switch (t) {
    case 'E': return "E4";
    case 'D': return "D8";
    case 'L': return "L4";
    default: return "A4";
  }
}

bool creaOpcion(const char* nombre, char tipo, int n) {
  int inicio = 0;
  if (CREA(nombre, tipoDe(tipo), n, 1, 1, inicio) != 0) return false;
  if (tipo == 'A') return ESCMDA(nombre, std::vector<std::string>(n, "    "), 4) == 0;
  return true;
}

bool valorIncorporado(const Opcion& o) {
  switch (o.tipo) {
    case 'E': return escE(o.nombre, static_cast<int>(o.valor));
    case 'D': return escD(o.nombre, o.valor);
    case 'L': return escL(o.nombre, o.valor != 0.0);
    default: return escA(o.nombre, o.texto);
  }
}

// The words given from the first; the others keep theirs (blank in a list just created).
bool escribePalabras(const char* nombre, std::initializer_list<const char*> palabras) {
  std::vector<std::string> v;
  if (!leePalabras(nombre, v) || v.size() < palabras.size()) return false;
  std::size_t i = 0;
  for (const char* p : palabras) v[i++] = rellena(p, 4);
  return escPalabras(nombre, v);
}

void escribeEvd(std::string_view linea) { escribe(IFEVD, linea); }

}  // namespace

void DEFOPT_MO() {
  ParDiseno par;
  if (!par.ok()) return ErrorIrrecuperable("DEFOPT_SR");
  for (const Grupo& g : kGrupos) {
    for (const Opcion& o : g.opciones)
      if (!creaOpcion(o.nombre, o.tipo, 1)) return ErrorIrrecuperable(g.defopt);
  }
  // The word lists of the derivative kinds and of the optimum sensitivities belong to the
  // frame's order tables; they are made here only when the start-up has not made them.
  int inicio = 0;
  for (const char* tabla : {"ODER", "OSOP"}) {
    int existe = 0;
    if (EXISTE(tabla, existe) != 0) return ErrorIrrecuperable("DEFOPT_SD");
    if (existe) continue;
    if (CREA(tabla, "A4", kPalabrasLista, 1, 1, inicio) != 0 ||
        ESCMDA(tabla, std::vector<std::string>(kPalabrasLista, "    "), 4) != 0)
      return ErrorIrrecuperable("DEFOPT_SD");
  }
  if (!creaOpcion("DAT_IRD", 'A', kPalabrasLista) || !creaOpcion("DAT_IRO", 'A', kPalabrasLista) ||
      !creaOpcion("TRAZAT", 'L', 1))
    return ErrorIrrecuperable("DEFCOE");
}

void INIOPT_MO() {
  if (Configuracion.idioma == 1) BarraEstado(6, "TEXTO", "Leyendo la configuración por defecto");
  else if (Configuracion.idioma == 2) BarraEstado(6, "TEXTO", "reading default configuration");
  ParDiseno par;
  if (!par.ok()) return ErrorIrrecuperable("INIOPT_SR");
  IniParamsControl();
  const ParamsAnalisis defecto;
  Params.TIPAN = defecto.TIPAN;
  Params.METAN = defecto.METAN;
  Params.NEC = defecto.NEC;
  Params.NINC = defecto.NINC;
  Params.GD = defecto.GD;
  Params.GFA = defecto.GFA;
  Params.FACM = defecto.FACM;
  Params.TOLC = defecto.TOLC;
  for (const Grupo& g : kGrupos) {
    for (const Opcion& o : g.opciones)
      if (!valorIncorporado(o)) return ErrorIrrecuperable(g.iniopt);
    if (g.opciones.data() == kSD && !escribePalabras("ODER", {"DFF", "DFF", "AUTO", "NO"}))
      return ErrorIrrecuperable("INIOPT_SD");
    if (g.opciones.data() == kSO && !escribePalabras("OSOP", {"NO", "DFC"}))
      return ErrorIrrecuperable("INIOPT_SO");
  }
  if (!escribePalabras("DAT_IRD", {"ITTO", "VDIS", "FOBJ", "REST"}) ||
      !escribePalabras("DAT_IRO", {"ITIF"}))
    return ErrorIrrecuperable("INIPCE");
  controlEjecucion = ControlEjecucion{};
}

void CONFOPT() {
  DEFOPT_MO();
  if (EstadoProceso != 0) return;
  const bool incorporada = mismaPalabra(Configuracion.configuracionPorDefecto, "SI");
  if (incorporada) {
    INIOPT_MO();
    if (EstadoProceso != 0) return;
    const std::string raya = " " + std::string(47, '=');
    escribeEvd(raya);
    escribeEvd(" Lectura PARAMETROS DE CONFIGURACION POR DEFECTO");
    escribeEvd(raya);
  }
  if (mismaPalabra(Configuracion.configuracionUsuario, "SI")) {
    int leido = 0;
    LECCONF(Configuracion.archivoConfiguracion, leido);
    if (leido != 1) return;
    const std::string raya = " " + std::string(46, '=');
    escribeEvd(raya);
    escribeEvd(" Lectura PARAMETROS DE CONFIGURACION DE USUARIO");
    escribeEvd(raya);
    ESCOPT_MO();
    return;
  }
  if (incorporada) ESCOPT_MO();
}

}  // namespace korvane

// The user configuration file and the option blocks of a file: LECCONF and its block readers.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "files/files.h"
#include "input/control_ejecucion.h"
#include "input/modelo.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using namespace diseno;

// The keys of one block into their options: each option is read, changed by its key when the
// block holds it with a value of the option's kind, and written back.
class Lector {
 public:
  explicit Lector(const char* rutina) : rutina_(rutina) {}
  bool fallo() const { return fallo_; }
  // A failure of the store or of the file: the program cannot go on with the reading.
  void falla() {
    if (!fallo_) ErrorIrrecuperable(rutina_);
    fallo_ = true;
  }
  void bloque(std::string_view titulo) { titulo_ = titulo; }
  // A value the file gives that its option does not take: a data error of the file, said with
  // the block and the file where it stands. The other keys of the block are still read, so that
  // one load says every wrong value of the block; the load stops after it.
  void rechazo(std::vector<std::string> lineas) {
    lineas.insert(lineas.begin(), "** ERROR ** Opción de optimización no válida en el bloque " + titulo_);
    lineas.push_back("    Archivo: " + textoDeNombre(NombreArchivoGlobal("NFENT")));
    ErrorDatosDiseno(lineas);
  }

  // A numeric option takes a number of its range. A number of the other kind (the integer -1
  // for a real) leaves the option as it was; a value that is no number at all (NaN, Inf, a
  // word) or one out of range is refused naming the key, the value and the range, since a run
  // would otherwise go on with the option it did not ask for.
  void entero(std::string_view clave, const char* opcion, int minimo = std::numeric_limits<int>::min(),
              int maximo = std::numeric_limits<int>::max(), std::string_view rango = {}) {
    int v = 0;
    if (!leeE(opcion, v)) return falla();
    if (!toma(clave, [&](std::string_view c, int aviso, int& no) {
          return VARBLQE(c, v, aviso, no, controlEjecucion.CHEDAT);
        })) {
      if (const std::string t = noNumero(clave); !t.empty()) rechaza(clave, t, rango.empty() ? "los enteros" : rango);
      return;
    }
    if (v < minimo || v > maximo) return rechaza(clave, std::to_string(v), rango);
    if (!escE(opcion, v)) falla();
  }
  void real(std::string_view clave, const char* opcion, double minimo = -std::numeric_limits<double>::max(),
            std::string_view rango = "los valores finitos", bool minimoIncluido = true) {
    double v = 0.0;
    if (!leeD(opcion, v)) return falla();
    if (!toma(clave, [&](std::string_view c, int aviso, int& no) {
          return VARBLQR(c, v, aviso, no, controlEjecucion.CHEDAT);
        })) {
      if (const std::string t = noNumero(clave); !t.empty()) rechaza(clave, t, rango);
      return;
    }
    if (!std::isfinite(v) || v < minimo || (!minimoIncluido && v == minimo))
      return rechaza(clave, textoReal(v), rango);
    if (!escD(opcion, v)) falla();
  }
  // The text value of a key, blank-padded to the width; false when the key is absent. A longer
  // word is refused: cut to the width it would pass for another (DIAPxx for DIAP).
  bool texto(std::string_view clave, std::string& v, std::size_t ancho) {
    std::string t;
    if (!toma(clave, [&](std::string_view c, int aviso, int& no) {
          return VARBLQA(c, t, aviso, no, controlEjecucion.CHEDAT);
        }))
      return false;
    if (recorta(t).size() > ancho) {
      rechaza(clave, std::string(recorta(t)), "las palabras de " + std::to_string(ancho) + " caracteres");
      return false;
    }
    v = rellena(t, ancho);
    return true;
  }
  void texto(std::string_view clave, const char* opcion) {
    std::string v;
    if (!leeA(opcion, v)) return falla();
    if (texto(clave, v, 4) && !escA(opcion, v)) falla();
  }

 private:
  static std::string textoReal(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    char t[32];
    std::snprintf(t, sizeof t, "%.7G", x);
    return t;
  }
  void rechaza(std::string_view clave, const std::string& valor, std::string_view rango) {
    rechazo({"    " + std::string(clave) + " = " + valor + " fuera de " + std::string(rango)});
  }
  // The word written after a numeric key when it is no number; empty when the key is absent
  // or holds a number.
  std::string noNumero(std::string_view clave) {
    if (fallo_) return {};
    const std::string mayus = mayusculas(clave);
    for (std::string_view c : {clave, std::string_view(mayus)}) {
      std::string t;
      int no = 1;
      if (VARBLQA(c, t, 0, no, 0) == 0 && no == 0) return t;
    }
    return {};
  }
  // Runs the block routine on the key; a key written in mixed case ("INCint") is also taken
  // in capitals. True when a value was taken.
  template <class F>
  bool toma(std::string_view clave, F&& lee) {
    if (fallo_) return false;
    const std::string mayus = mayusculas(clave);
    const bool dos = mayus != clave;
    int no = 1;
    if (lee(clave, dos ? 0 : controlEjecucion.VAVI, no) != 0) {
      falla();
      return false;
    }
    if (no != 0 && dos && lee(mayus, controlEjecucion.VAVI, no) != 0) {
      falla();
      return false;
    }
    return no == 0;
  }

  const char* rutina_;
  bool fallo_ = false;
  std::string titulo_;
};

constexpr int kSinFin = std::numeric_limits<int>::max();
constexpr const char* kNoNegativos = "los enteros >= 0";
constexpr const char* kPositivos = "los enteros >= 1";
constexpr const char* kRealesNoNegativos = "los valores finitos >= 0";

// Copies the block; false when it is absent or on a failure (then reported).
bool abreBloque(Lector& l, std::string_view titulo, std::string_view modo) {
  l.bloque(titulo);
  int noBloque = 0;
  if (CopiaBloque(titulo, modo, controlEjecucion.VAVI, noBloque) != 0) {
    l.falla();
    return false;
  }
  return noBloque == 0;
}

void cierraBloque(Lector& l) {
  int estado = 0;
  if (BORBLQ(0, estado) != 0 || estado != 0) l.falla();
}

// The words of ODER or OSOP given by keys; `clave(i)` null skips word i.
bool palabrasDeLista(Lector& l, const char* lista,
                     std::initializer_list<std::pair<const char*, int>> claves,
                     bool conImpresion = false) {
  std::vector<std::string> v;
  if (!leePalabras(lista, v) || v.size() < 5) {
    l.falla();
    return false;
  }
  for (auto [clave, i] : claves) {
    std::string t;
    if (!l.texto(clave, t, 4)) continue;
    if (conImpresion && i >= 2) {
      static const char* const kMarcas[] = {"IMPF", "IMPV", "IMPR"};
      v[static_cast<std::size_t>(i)] = mismaPalabra(t, "SI") ? kMarcas[i - 2] : "    ";
    } else {
      v[static_cast<std::size_t>(i)] = t;
    }
  }
  if (l.fallo()) return false;
  if (!escPalabras(lista, v)) {
    l.falla();
    return false;
  }
  return true;
}

// The user's configuration folder holds a user configuration file named without a folder.
std::string rutaDe(std::string_view archivo) {
  std::string n(recortaAmbos(archivo));
  std::filesystem::path p(cp1252AUtf8(n));
  if (p.is_relative()) p = std::filesystem::path(cp1252AUtf8(kit::carpetaConfiguracion())) / p;
  return utf8ACp1252(p.string());
}

}  // namespace

void LECCONF(std::string_view archivo, int& resultado) {
  resultado = 0;
  const std::string doce = rellena(archivo, 12);
  if (recorta(doce).empty() || doce.compare(0, 4, "nulo") == 0 || doce.compare(0, 4, "NULO") == 0)
    return;
  if (CompruebaNombre(archivo) != 0) return ErrorIrrecuperable("LECCONF");
  const std::string previo = NombreArchivoGlobal("NFENT");
  int estado = 0;
  if (ASIGES("NFENT", rutaDe(archivo), estado) != 0) return;
  const int idioma = Configuracion.idioma;
  if (idioma == 1) DiaTexto("ABRIR", "Leyendo configuracion", "del archivo " + doce, "ESPERE");
  else if (idioma == 2) DiaTexto("ABRIR", "reading configuration", "from file " + doce, "WAIT");

  // A wrong value of the analysis block stops the load; the other blocks are read all the same.
  const int antes = EstadoProceso;
  if (mismaPalabra(paramsControl.IDPU, "TOEF")) LECANA();
  const int analisis = EstadoProceso;
  EstadoProceso = antes;
  for (auto* lector : {LECOPT_SR, LECOPT_MO, LECOPT_PM, LECOPT_AP, LECOPT_SD, LECOPT_SO, LECCOE}) {
    lector();
    if (EstadoProceso != 0) break;
  }
  if (EstadoProceso == 0) EstadoProceso = analisis;

  if (idioma == 1 || idioma == 2) DiaTexto("CERRAR");
  // Before any model is loaded there is no data file to give back: the key is let go.
  if (previo.empty()) {
    resultado = LiberaArchivoGlobal("NFENT") == 0 ? 1 : 0;
  } else {
    resultado = ASIGES("NFENT", previo, estado) == 0 ? 1 : 0;
  }
}

void LECANA() {
  switch (LeeParametrosAnalisis()) {
    case 0: return;
    case 1: return ErrorIrrecuperable("LECANA");
    default: EstadoProceso = 1;
  }
}

void LECOPT_SR() {
  ParDiseno par;
  Lector l("LECOPT_SR");
  if (!par.ok()) return l.falla();
  if (!abreBloque(l, ".>STRESS RATIO.", "LINEA")) return;
  l.entero("NITSR0", "NITSR0", 0, kSinFin, kNoNegativos);
  l.entero("NITSR1", "NITSR1", 0, kSinFin, kNoNegativos);
  l.real("MAXVSR", "MAXVSR");
  l.real("EXPRT", "EXPRT");
  l.real("EXPRE", "EXPRE");
  l.real("EXPRD", "EXPRD");
  // Without the key the option keeps its value.
  std::string disc;
  if (l.texto("DISC", disc, 2) && !escL("SRDISC", disc == "SI")) l.falla();
  cierraBloque(l);
}

void LECOPT_MO() {
  ParDiseno par;
  Lector l("LECOPT_MO");
  if (!par.ok()) return l.falla();
  if (!abreBloque(l, ".>METODO DE OPTIMIZACION.", "LINEA")) return;
  std::string meto;
  if (!leeA("METO", meto)) return l.falla();
  const bool dado = l.texto("METODO", meto, 4);
  cierraBloque(l);
  if (l.fallo() || !dado) return;
  bool valido = false;
  for (const char* m : {"DIEX", "DIAP", "DUEX", "DUAP"}) valido = valido || mismaPalabra(meto, m);
  if (!valido) return l.rechazo({"    Método de optimización " + meto + " no válido",
                                  "    Métodos válidos: DIEX, DIAP y DUAP"});
  if (!escA("METO", meto)) l.falla();
}

void LECOPT_PM() {
  ParDiseno par;
  Lector l("LECOPT_PM");
  if (!par.ok()) return l.falla();
  if (!abreBloque(l, ".>PROGRAMACION MATEMATICA.", "LINEA")) return;
  std::string algo;
  if (!leeA("ALGO", algo)) return l.falla();
  if (l.texto("ALGO", algo, 4)) {
    if (!mismaPalabra(algo, "PMSQ") && !mismaPalabra(algo, "PMRC")) {
      l.rechazo({"    Algoritmo de optimizacion " + algo + " no valido", "    Algoritmos válidos: PMSQ y PMRC"});
      cierraBloque(l);
      return;
    }
    if (!escA("ALGO", algo)) return l.falla();
  }
  l.real("ACC", "ACC", 0.0, kRealesNoNegativos);
  l.entero("MAXFUN", "MAXF", 1, kSinFin, kPositivos);
  l.entero("MAXIT", "MAXI", 1, kSinFin, kPositivos);
  l.entero("MODO", "MODE");
  l.entero("NRITR", "NRIT", 0, kSinFin, kNoNegativos);
  l.texto("COOS", "COOS");
  l.texto("MCOOS", "MCOOS");
  l.entero("MAXOS", "MAXOS", -1, kSinFin, "los enteros >= -1");
  cierraBloque(l);
  if (l.fallo()) return;
  int modo = 0;
  if (!leeE("MODE", modo)) return l.falla();
  if (mismaPalabra(algo, "PMRC") && modo != 2 && modo != 7 && modo != 12)
    l.rechazo({"    Modo " + std::to_string(modo) + " no valido para PMRC", "    Modos validos: 2, 7 y 12"});
}

void LECOPT_AP() {
  ParDiseno par;
  Lector l("LECOPT_AP");
  if (!par.ok()) return l.falla();
  if (!abreBloque(l, ".>CONTROL DE LA OPTIMIZACION.", "LINEA")) return;
  std::string apro;
  if (!leeA("APRO", apro)) return l.falla();
  if (l.texto("APRO", apro, 4)) {
    if (!PalabraDe(apro, kAproximaciones))
      l.rechazo({"    Aproximación APRO = " + std::string(recorta(apro)) + " no válida",
                 "    Aproximaciones válidas: SLA, SIA, SHA, GPA, GHA y MMA"});
    else if (!escA("APRO", apro))
      return l.falla();
  }
  l.real("ERRFUN", "ERFU", 0.0, kRealesNoNegativos);
  l.real("ERRVAR", "ERVA", 0.0, kRealesNoNegativos);
  l.entero("MAXISU", "MAXS", 1, kSinFin, kPositivos);
  l.texto("LIMOV", "LIMOV");
  l.real("FACLV", "FACLV");
  l.real("EXPLV", "EXPLV");
  l.texto("TIPL", "TLIMS");
  l.texto("TIPL2", "TLIMS2");
  l.texto("IMPLV", "IMPLV");
  l.texto("IMPVV", "IMPVV");
  l.real("INCVAR", "INCV", 0.0, kRealesNoNegativos);
  l.real("INCint", "INCI", 0.0, kRealesNoNegativos);
  l.real("INCVAR2", "INCV2", 0.0, kRealesNoNegativos);
  l.real("INCint2", "INCI2", 0.0, kRealesNoNegativos);
  l.real("MIN_INF", "MINI");
  l.real("MIN_SUP", "MINS");
  l.texto("ESCV", "ESCALV");
  l.real("MAXVP", "MAXVP");
  // The parameters of the approximation in force only.
  if (mismaPalabra(apro, "GPA")) {
    l.real("P", "PGPA");
  } else if (mismaPalabra(apro, "GHA")) {
    l.real("PMIN", "PMIN");
    l.real("PMAX", "PMAX");
  } else if (mismaPalabra(apro, "MMA")) {
    l.real("T", "TMM");
    l.real("ST", "STMM");
    l.real("RL", "RLMM");
  }
  cierraBloque(l);
}

void LECOPT_SD() {
  ParDiseno par;
  Lector l("LECOPT_SD");
  if (!par.ok()) return l.falla();
  if (!abreBloque(l, ".>SENSIBILIDADES DEL DISE", "TEXTO")) return;
  if (!palabrasDeLista(l, "ODER", {{"TIPDFO", 0}, {"TIPDRE", 1}, {"TIPDANA", 2}, {"COMPDER", 3}}))
    return;
  // A kind that no derivative driver knows; whether the two kinds go together is decided once
  // every file is read.
  std::vector<std::string> oder;
  if (!leePalabras("ODER", oder) || oder.size() < 2) return l.falla();
  for (int i : {0, 1})
    if (!PalabraDe(oder[static_cast<std::size_t>(i)], kTiposDerivadas))
      l.rechazo({std::string(i == 0 ? "    TIPDFO" : "    TIPDRE") + " = " + std::string(recorta(oder[static_cast<std::size_t>(i)])) +
                     " no es un tipo de derivadas",
                 "    Tipos válidos: ANA, ANAF, ANAC, ANAX, DFF, DFC y DFX"});
  // The step of the finite differences divides their quotients.
  l.real("EPSD", "EPSD", 0.0, "los valores finitos > 0", false);
  l.texto("DDESP", "DDESP");
  l.texto("DREAC", "DREAC");
  cierraBloque(l);
}

void LECOPT_SO() {
  ParDiseno par;
  Lector l("LECOPT_SO");
  if (!par.ok()) return l.falla();
  if (!abreBloque(l, ".>SENSIBILIDADES DEL OPTIMO.", "LINEA")) return;
  if (!palabrasDeLista(l, "OSOP",
                       {{"ESOPT", 0}, {"TIPSO", 1}, {"IMPSFO", 2}, {"IMPSVD", 3}, {"IMPSRE", 4}},
                       true))
    return;
  l.real("EPSO", "EPSO", 0.0, kRealesNoNegativos);
  cierraBloque(l);
}

}  // namespace korvane

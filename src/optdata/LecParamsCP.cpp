// The problem control block of the data file and the unit labels of its unit system.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/files.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

constexpr std::array<const char*, 11> kTiposEjecucion = {
    "AMEF", "OPTIM", "OPTCON", "TEST", "VDISC", "VDISC_RU", "VINT", "OPTIMI", "VDISCI", "OPT_AG",
    "OPT_ISO"};
constexpr std::array<const char*, 12> kTiposEstructura = {
    "EP_NA_XY", "EP_NA_XZ", "EP_NA_YZ", "EP_NR_XY", "EP_NR_XZ", "EP_NR_YZ",
    "EM_NR_XY", "EM_NR_XZ", "EM_NR_YZ", "EE_NA",    "EE_NR",    "EP_EF_XY"};

struct EtiquetasSistema {
  const char* sistema;
  const char *longitud, *fuerza, *momento, *tension, *area, *inercia, *modulo, *peso;
};
constexpr std::array<EtiquetasSistema, 7> kSistemas = {{
    {"SI", "m", "N", "N*m", "N/m2", "m2", "m4", "m3", "N/m3"},
    {"mkN", "m", "kN", "kN*m", "kN/m2", "m2", "m4", "m3", "kN/m3"},
    {"mmkN", "mm", "kN", "kN*mm", "kN/mm2", "mm2", "mm4", "mm3", "kN/mm3"},
    {"mkp", "m", "kp", "kp*m", "kp/m2", "m2", "m4", "m3", "kp/m3"},
    {"cmkp", "cm", "kp", "kp*cm", "kp/cm2", "cm2", "cm4", "cm3", "kp/cm3"},
    {"mt", "m", "t", "t*m", "t/m2", "m2", "m4", "m3", "t/m3"},
    {"US-B", "in", "lb", "lb*in", "lb/in2", "in2", "in4", "in3", "lb/in3"},
}};

// Exact, case-sensitive comparison of a field with a word padded to the field's width.
template <std::size_t N>
bool entre(const std::string& campo, const std::array<const char*, N>& palabras) {
  for (const char* p : palabras)
    if (campo == rellena(p, campo.size())) return true;
  return false;
}

bool sistemaAceptado(const std::string& sisuni) {
  for (const auto& s : kSistemas)
    if (sisuni == rellena(s.sistema, 4)) return true;
  return false;
}

// The text value of a key of the block into a field of the given width; an absent key leaves
// the field as it was.
void leeClave(std::string_view clave, std::string& campo, std::size_t ancho) {
  std::string valor;
  int noEncontrado = 0;
  if (VARBLQA(clave, valor, 0, noEncontrado) == 0 && noEncontrado == 0) campo = rellena(valor, ancho);
}

// "una de las palabras A B C" of a table of words.
template <std::size_t N>
std::string unaDeLas(const std::array<const char*, N>& palabras) {
  std::string t = "una de las palabras";
  for (const char* p : palabras) t += std::string(" ") + p;
  return t;
}

// The word of a key whose value is one of a table: an absent key leaves the field as it was.
// A number, or a word longer than the field (no valid word cut to its width), is a data error
// of its line; false then, and the process fails.
template <std::size_t N>
bool leePalabra(std::string_view clave, std::string& campo, std::size_t ancho,
                const std::array<const char*, N>& validas) {
  std::string valor;
  const int r = PalabraDeBloque(clave, valor, unaDeLas(validas));
  if (r == 1) return true;
  if (r == 0 && valor.size() <= ancho) {
    campo = rellena(valor, ancho);
    return true;
  }
  if (r == 0)
    ErrorDatoBloque(clave, "El valor de " + std::string(clave) + " (" + valor + ") debe ser " + unaDeLas(validas));
  EstadoProceso = 1;
  return false;
}

// A refused value of a key: its line's place and text first (when the block gives the key),
// then what is wrong and the valid words; the process fails.
void rechazo(std::string_view modo, std::string_view clave, std::initializer_list<std::string> lineas) {
  std::vector<std::string> l;
  const std::string linea = LineaDeBloque(clave);
  if (!linea.empty()) {
    const std::string donde = DondeEnBloque(clave);
    l.push_back("** ERROR ** En la " + (donde.empty() ? std::string("línea") : donde) + ":");
    l.push_back("   " + linea);
    AnotaErrorDatos();
  }
  l.insert(l.end(), lineas);
  std::string texto;
  for (const std::string& x : l) texto += (texto.empty() ? "" : "\n") + x;
  AVISOT(modo, texto);
  EstadoProceso = 1;
}

}  // namespace

void IniParamsControl() {
  paramsControl = ParamsControl{};
  PalabraPrograma = "KORVANE ";
}

void LecParamsCP() {
  ParamsControl& pc = paramsControl;
  EstadoProceso = 0;
  int noBloque = 0;
  if (COPBLQ(NombreArchivoGlobal("NFENT"), "BLOQUE", ".*PARAMETROS_CONTROL_PROBLEMA.*CONTROL DEL PROBLEMA.",
             ".*.EOF.", "TEXTO", 0, noBloque) != 0) {
    // The data file could not be read (the file layer has said why): there is no block to read.
    EstadoProceso = 1;
  } else if (noBloque != 0) {
    AVISOT("ATENCION_NoA", "No hay instrucción *CONTROL DEL PROBLEMA");
    EstadoProceso = 1;
  } else {
    leeClave("IDPR", PalabraPrograma, 8);
    leeClave("TITU", pc.TITU, 80);
    leeClave("IDPU", pc.IDPU, 4);
    // The kind of design decides which evaluators the run takes: a word that is none of them is a
    // data error of its line, not a design read as another.
    constexpr std::array<const char*, 2> kOptimizaciones = {"PROP", "DOF"};
    if (leePalabra("TIPP_OPT", pc.TIPP_OPT, 4, kOptimizaciones) && !entre(pc.TIPP_OPT, kOptimizaciones))
      rechazo("ATENCION_NoA", "TIPP_OPT", {"** ERROR ** Tipo de optimización: " + std::string(recorta(pc.TIPP_OPT)) + " no válido",
                                           "            Tipos válidos: PROP DOF"});
    leeClave("ID_MOD", pc.ID_MOD, 8);
    if (leePalabra("TIPEJ", pc.TIPEJ, 8, kTiposEjecucion) && !entre(pc.TIPEJ, kTiposEjecucion)) {
      rechazo("SEGUIR", "TIPEJ", {"** ERROR ** en PARÁMETROS DE CONTROL",
                         "            Tipo de ejecución: " + pc.TIPEJ + " no válida",
                         "            Tipo válido para análisis: AMEF",
                         "            Tipos válidos para optimización: OPTIM, OPTCON, TEST, VDISC,",
                         std::string(45, ' ') + "VDISC_RU, VINT, OPTIMI, VDISCI,",
                         std::string(45, ' ') + "OPT_AG, OPT_ISO",
                         "            (en mayúsculas)"});
    }
    // A design problem's kind is judged by the reader of its data, which names the kinds of its
    // family; an analysis reads no such data, and a word that is no kind would be read as
    // another (the drawing, the listings) instead of refused.
    constexpr std::array<const char*, 4> kProblemas = {"TOEF", "CIM5", "CIM2", "VA10"};
    if (mismaPalabra(pc.TIPEJ, "AMEF") && !entre(pc.IDPU, kProblemas))
      rechazo("ATENCION_NoA", "IDPU", {"** ERROR ** Clase de problema: " + std::string(recorta(pc.IDPU)) + " no válida",
                                       "            Clases válidas: TOEF CIM5 CIM2 VA10"});
    if (leePalabra("TIPEST", pc.TIPEST, 8, kTiposEstructura) && !entre(pc.TIPEST, kTiposEstructura)) {
      const std::string sangria(27, ' ');
      rechazo("ATENCION_NoA", "TIPEST", {"** ERROR ** Tipo de estructura: " + pc.TIPEST + " no válido",
                               "            Tipos válidos: EP_NA_XY EP_NA_XZ EP_NA_YZ",
                               sangria + "EP_NR_XY EP_NR_XZ EP_NR_YZ",
                               sangria + "EM_NR_XY EM_NR_XZ EM_NR_YZ", sangria + "EE_NA    EE_NR",
                               sangria + "EP_EF_XY"});
    }
    constexpr std::array<const char*, 1> kProgramas = {"PEMO"};
    if (leePalabra("PAEF", pc.PAEF, 4, kProgramas) && pc.PAEF != "PEMO") {
      rechazo("ATENCION", "PAEF", {"** ERROR ** Programa de análisis: " + pc.PAEF + " no válido",
                                   "            Programa válido: PEMO"});
    }
    std::array<const char*, kSistemas.size()> sistemas{};
    for (std::size_t k = 0; k < kSistemas.size(); ++k) sistemas[k] = kSistemas[k].sistema;
    if (leePalabra("SISUNI", pc.SISUNI, 4, sistemas)) {
      if (sistemaAceptado(pc.SISUNI))
        EtiquetasUnidades();
      else
        rechazo("ATENCION_NoA", "SISUNI", {"Sistema de unidades: " + pc.SISUNI + " no válido",
                                           "Sistemas válidos: SI mkp cmkp mt mkN mmkN US-B"});
    }
  }
  PonTituloPaginas(pc.TITU);  // the problem title heads every listing page
  int estado = 0;
  if (BORBLQ(0, estado) != 0 || estado != 0) {
    ErrorIrrecuperable("LecParamsCP");
    return;
  }
  pc.TIPEJ = mayusculas(pc.TIPEJ);
  ModoPrograma = (pc.TIPEJ == rellena("AMEF", 8) || pc.TIPEJ.compare(0, 7, "OPT_ISO") == 0)
                     ? "ANAL"
                     : "DISE";
}

void EtiquetasUnidades() {
  EtiquetasUnidad& e = etiquetasUnidad;
  auto t = [](const char* s) { return rellena(s, 6); };
  e.angulo = t("rad");
  e.temperatura = t("ºC");
  e.dilatacion = t("m/m ºC");
  for (const auto& s : kSistemas) {
    if (paramsControl.SISUNI != rellena(s.sistema, 4)) continue;
    e.longitud = t(s.longitud);
    e.fuerza = t(s.fuerza);
    e.momento = t(s.momento);
    e.tension = t(s.tension);
    e.area = t(s.area);
    e.inercia = t(s.inercia);
    e.modulo = t(s.modulo);
    e.pesoEspecifico = t(s.peso);
    e.momento2 = t(s.momento);
    break;
  }
  e.esfuerzos = {e.fuerza, e.fuerza, e.fuerza, e.momento, e.momento, e.momento};
  e.fuerzasNodales = e.esfuerzos;
  e.desplazamientos = {e.longitud, e.longitud, e.longitud, e.angulo, e.angulo, e.angulo};
  e.propiedades = {e.area,    e.area,    e.area,    e.inercia,  e.inercia,  e.inercia,
                   e.inercia, e.modulo,  e.modulo,  e.modulo,   e.inercia,  e.inercia,
                   e.longitud, e.longitud, e.longitud, e.longitud};
  e.materiales = {e.tension, e.tension, t(""), e.pesoEspecifico, e.dilatacion, e.tension};
}

std::vector<std::string> PalabrasControlProblema() {
  std::vector<std::string> v(kTiposEjecucion.begin(), kTiposEjecucion.end());
  v.insert(v.end(), kTiposEstructura.begin(), kTiposEstructura.end());
  for (const EtiquetasSistema& s : kSistemas) v.emplace_back(s.sistema);
  return v;
}

}  // namespace korvane

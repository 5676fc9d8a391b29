// The drawable model of the model window: its build for the current map type and its deletion;
// the store helpers and the value texts that its builders share.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"
#include "view/vista_interno.h"

namespace korvane {

ModeloDibujoKorvane ModeloDibujo;

namespace vista {

ArregloMD mira(std::string_view nombre) {
  ArregloMD a;
  int existe = 0;
  if (EXISTE(nombre, existe) != 0 || !existe) return a;
  std::string tipo;
  int palabras = 0;
  if (BUSCA(nombre, a.p) != 0 || TAMANO(nombre, a.n1, a.n2, a.n3, tipo, palabras) != 0) return a;
  a.hay = true;
  return a;
}

std::string texto8(int i) { return std::string(textoMD(i, 8), 8); }

void ponTexto8(int i, std::string_view texto) {
  char* t = textoMD(i, 8);
  for (int k = 0; k < 8; ++k) t[k] = k < static_cast<int>(texto.size()) ? texto[k] : ' ';
}

namespace {
// v right-justified in `ancho` characters at t (asterisks when it does not fit).
void derecha(char* t, int v, int ancho) {
  char b[16];
  const auto r = std::to_chars(b, b + sizeof b, v);
  const int n = static_cast<int>(r.ptr - b);
  if (n > ancho) {
    std::memset(t, '*', static_cast<size_t>(ancho));
    return;
  }
  std::memset(t, ' ', static_cast<size_t>(ancho - n));
  std::memcpy(t + (ancho - n), b, static_cast<size_t>(n));
}
}  // namespace

std::string enteroDerecha(int v, int ancho) {
  std::string s(static_cast<size_t>(std::max(ancho, 0)), ' ');
  derecha(s.data(), v, ancho);
  return s;
}

void ponEnteroDerecha8(int i, int v) { derecha(textoMD(i, 8), v, 8); }

bool mapaDeValores(const std::string& tipo) {
  return tipo == "MATE" || tipo == "PROP" || tipo == "ESFU" || tipo == "TENS" || tipo == "REST";
}

}  // namespace vista

std::string TipoMapaDibujo() {
  // A special design problem has no finite-element model: its drawing is always the geometry
  // of its design, whatever map was asked (its constraints belong to no element).
  if (!mismaPalabra(paramsControl.IDPU, "TOEF")) return "GEOM";
  std::string tipo = rellena(EstadoInterfaz.TipoMapa, 4);
  if (tipo != "DISE") return tipo;
  ParPropietarioMD par("Korv", "ane ");
  int existe = 0;
  return par.ok() && EXISTE("REST", existe) == 0 && existe ? "REST" : "PROP";
}

std::string TextoValorDibujo(float valor, float limite) {
  const float a = std::fabs(valor);
  int decimales = a < 1.0f ? 6 : a < limite ? 3 : 1;
  // A negative value below 1 in six decimals takes nine characters: fewer decimals, so that
  // the text always holds a number.
  char b[64];
  for (; decimales >= 0 && a < 1e9f; --decimales) {
    const auto r = std::to_chars(b, b + sizeof b, static_cast<double>(valor), std::chars_format::fixed, decimales);
    const int n = static_cast<int>(r.ptr - b);
    if (n <= 8) return std::string(static_cast<size_t>(8 - n), ' ') + std::string(b, r.ptr);
  }
  std::snprintf(b, sizeof b, "%8.1E", static_cast<double>(valor));
  if (std::strlen(b) > 8) std::snprintf(b, sizeof b, "%8.0E", static_cast<double>(valor));
  return std::string(b).substr(0, 8);
}

void BorraModelo() {
  static constexpr const char* Arreglos[] = {"IEPU", "ICPU", "ITPU", "EPUN", "PUVI", "COPC",
                                             "CPUN", "NUPU", "NULI", "VALI", "IELI", "ICLI",
                                             "ITLI", "ELIN", "LINS", "VAPO", "NUPO", "ICPO",
                                             "EPOL", "INPO", "IPOL", "INPE", "ICPE", "ETPE"};
  for (const char* n : Arreglos) {
    int existe = 0;
    if (EXISTE(n, existe) != 0 || (existe && BORRA(n) != 0)) {
      ErrorIrrecuperable("BorraModelo");
      return;
    }
  }
  auto& m = ModeloDibujo;
  m.NPUN = m.NLIN = m.NPOL = m.NVPO = 0;
  m.NPE = 0;
}

void CreaModeloDibujo() {
  auto& m = ModeloDibujo;
  m.mensaje.assign(80, ' ');
  std::string p1, p2;
  if (COGPREF(p1, p2) != 0) {
    ErrorIrrecuperable("CreaModeloDibujo");
    return;
  }
  // A pair that cannot be set ends the drawing with the caller's pair back (a pair read from the
  // store is one that can be set again).
  auto fallaPar = [&] {
    ErrorIrrecuperable("CreaModeloDibujo");
    static_cast<void>(PONPREF(p1, p2));
  };
  std::string tipo = rellena(EstadoInterfaz.TipoMapa, 4);
  if (tipo == "GEOM") OpcionesDibujo.VerRango = 0;
  if (tipo == "DISE") {
    int existe = 0;
    if (PONPREF("Korv", "ane ") != 0 || EXISTE("REST", existe) != 0) return fallaPar();
    if (existe) {
      int n = 0;
      double d = 0;
      std::string t;
      // An element type that cannot be asked leaves no class, and the component of elements that
      // are not space bars.
      if (inf_pc_a(1, "T_EL", n, d, t) != 0) t.clear();
      const std::string clase = rellena(t, 4).substr(0, 4);
      const TipoElemento* k = tipoDeElemento(clase);
      ExtensionModelo.componenteTens = k != nullptr && k->barraEspacial() ? 1 : 9;
      tipo = "REST";
    } else {
      tipo = "PROP";
      OpcionesDibujo.IndicePropiedad = 1;
    }
  }
  // The loads' map word draws the geometry under them.
  if (tipo == "CARG") tipo = "GEOM";
  // The order of the range is that of the map, for the colours built now and the legend.
  TipoRangoCol(tipo);
  if (EstadoProceso != 0) {
    if (PONPREF(p1, p2) != 0) ErrorIrrecuperable("CreaModeloDibujo");
    return;
  }
  const bool resultados = tipo == "DESP" || tipo == "FUNU" || tipo == "REAC" || tipo == "ESFU" ||
                          tipo == "TENS";
  if (resultados && HayResultados == 0) {
    AVISOT("ATENCION_NoA", "No hay resultados del análisis");
    EstadoProceso = 1;
    if (PONPREF(p1, p2) != 0) ErrorIrrecuperable("CreaModeloDibujo");
    return;
  }
  if (PONPREF("Pemo", "90  ") != 0) return fallaPar();
  BorraModelo();
  const auto& c = Contadores;
  if (c.hayEPTP || c.hayEPDP)
    m.TipoNudo = 0;
  else if (OpcionesDibujo.NudosSolidos)
    m.TipoNudo = 2;
  else if (c.hayBNRE)
    m.TipoNudo = 3;
  else if (c.hayBNAE)
    m.TipoNudo = 2;
  int error = EstadoProceso != 0 ? 1 : vista::ModeloPuntos(tipo);
  if (error == 0 && EstadoProceso == 0 && flagsModelo.SinElementos) error = vista::MElems(tipo);
  if (error != 0 || EstadoProceso != 0) {
    EstadoProceso = 1;
    BorraModelo();
    EstadoProceso = 1;
  }
  if (PONPREF(p1, p2) != 0) ErrorIrrecuperable("CreaModeloDibujo");
  if (EstadoProceso == 0 && EstadoInterfaz.recalculaCaja) MCajaCentro();
}

}  // namespace korvane

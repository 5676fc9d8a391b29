// The driver of the model reader, the completeness warnings, the search of section titles and
// the model state that every load resets.
#include <filesystem>
#include <fstream>

#include "files/files.h"
#include "frame/frame.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "sections/sections.h"

namespace korvane {

int EscrituraDatos = 0;
int EscrituraResultados = 0;
FlagsModelo flagsModelo;
EnganchesLECDAT enganchesLECDAT;

void IniFlagsModelo() { flagsModelo = FlagsModelo{}; }

namespace {

bool esSeparador(char c) { return c == ' ' || c == '\t' || c == ','; }

// The line's first item begins with the title (and, for a whole word, ends with it); with
// sinDe the second word does not begin with "DE", so that the title of a model section never
// takes the design block of the same name (">PROPIEDADES DE DISEÑO").
bool lineaDeTitulo(std::string_view linea, std::string_view titulo, bool palabraCompleta,
                   bool sinDe) {
  std::size_t p = 0;
  while (p < linea.size() && esSeparador(linea[p])) ++p;
  if (linea.compare(p, titulo.size(), titulo) != 0) return false;
  std::size_t q = p + titulo.size();
  if (palabraCompleta && !(q >= linea.size() || esSeparador(linea[q]) || linea[q] == '!'))
    return false;
  if (!sinDe) return true;
  while (q < linea.size() && !esSeparador(linea[q]) && linea[q] != '!') ++q;
  while (q < linea.size() && esSeparador(linea[q])) ++q;
  return !(q + 1 < linea.size() && (linea[q] == 'D' || linea[q] == 'd') &&
           (linea[q + 1] == 'E' || linea[q + 1] == 'e'));
}

}  // namespace

int BuscaTituloSeccion(std::string_view titulo, bool palabraCompleta, int& encontrado,
                       bool sinDe) {
  encontrado = 0;
  const std::string archivo = NombreArchivoGlobal("NFENT");
  std::ifstream f(std::filesystem::path(archivo), std::ios::binary);
  if (!f || IFENT == 0) {
    lecdat::avisa("SEGUIR", {"** ERROR ** No se puede leer el archivo de datos", "   " + textoDeNombre(archivo),
                             "   buscando " + std::string(titulo)});
    return 1;
  }
  // Scanned apart from the input unit, so that a title that is absent leaves the reading where
  // it was; a title found repositions the unit just after its line.
  std::string registro;
  long numero = 0, hallado = 0;
  while (std::getline(f, registro)) {
    ++numero;
    if (!registro.empty() && registro.back() == '\r') registro.pop_back();
    if (numero == 1 && registro.compare(0, 3, "\xEF\xBB\xBF") == 0) registro.erase(0, 3);
    if (lineaDeTitulo(utf8ACp1252(registro), titulo, palabraCompleta, sinDe)) {
      hallado = numero;
      break;
    }
  }
  if (hallado == 0) return 0;
  if (rt::rebobina(IFENT) != 0) {
    lecdat::avisa("SEGUIR", {"** ERROR ** " + rt::ultimoError()});
    return 1;
  }
  std::string descartado;
  for (long k = 0; k < hallado; ++k) {
    if (rt::leeLinea(IFENT, descartado) != 0) {
      lecdat::avisa("SEGUIR", {"** ERROR ** No se puede leer el archivo de datos",
                               "   " + textoDeNombre(archivo)});
      return 1;
    }
  }
  encontrado = 1;
  return 0;
}

void AvisosCompletitud() {
  EstadoProceso = 0;
  const ContadoresModelo& c = Contadores;
  if (c.NU < 1) lecdat::avisaTexto("SEGUIR", "No se han definido Puntos Nodales");
  if (c.NNR < 1) lecdat::avisaTexto("SEGUIR", "No se han definido restricciones de gdl de Puntos Nodales");
  if (c.NE < 1) lecdat::avisaTexto("SEGUIR", "No se han definido Elementos");
  if (c.NPG < 1) lecdat::avisaTexto("SEGUIR", "No se han definido Propiedades Geométricas de Elementos");
  if (c.NPM < 1) lecdat::avisaTexto("SEGUIR", "No se han definido Materiales");
  if (c.NECS < 1) lecdat::avisaTexto("SEGUIR", "No se han definido Estados de Carga Simples");
  EstadoProceso = 0;
}

namespace {

// The load state of the nonlinear analysis must be one of the simple load states read.
bool compruebaEstadoNoLineal() {
  if (!mismaPalabra(Params.TIPAN, "NOLI")) return true;
  if (Params.NEC <= Contadores.NECS) return true;
  lecdat::avisa("SEGUIR", {"Estado de carga del análisis No Lineal: " +
                               std::to_string(Params.NEC) + ", no válido",
                           "   Estados de carga simples definidos: " +
                               std::to_string(Contadores.NECS)});
  EstadoProceso = 1;
  return false;
}

}  // namespace

void LECDAT() {
  auto falla = [] {
    EstadoProceso = 1;
    lecdat::avisaTexto("SEGUIR", "** ERROR ** En la lectura de datos de análisis");
  };
  std::string par1, par2;
  if (COGPREF(par1, par2) != 0 || PONPREF(kPrefModelo1, kPrefModelo2) != 0) return falla();

  EnganchesLECDAT& h = enganchesLECDAT;
  if (LeerModeloAnalisis == 1) {
    IniFlagsModelo();
    const std::function<void()> gestores[] = {MLTIPO, MLCOOR, MLREST, MLMATE, MLPROP,
                                             h.elementos, h.cargas, h.combinaciones,
                                             h.envolventes};
    for (const auto& gestor : gestores) {
      if (gestor) gestor();
      if (EstadoProceso != 0) return falla();
    }
    if (!compruebaEstadoNoLineal()) return falla();
  }

  int encontrado = 0;
  if (BuscaTituloSeccion(lecdat::titulo::kRenumeracion, true, encontrado) != 0) return falla();
  if (encontrado) {
    if (h.renumeracion) {
      if (h.renumeracion() != 0 || EstadoProceso != 0) return falla();
    } else {
      lecdat::avisaTexto("SEGUIR", "* ATENCION * La renumeración de nudos no está disponible");
    }
  }

  // A conversion that fails on a model with nodes and elements, or a failed redraw, ends the
  // read as a failure once the completeness warnings are written; a model that lacks its nodes
  // or elements is only incomplete, and its warnings say so.
  bool fallo = false;
  if (h.conversion) {
    const int r = h.conversion();
    if ((r != 0 || EstadoProceso != 0) && Contadores.NU >= 1 && Contadores.NE >= 1)
      fallo = true;
  }
  flagsModelo.VistaInicial = 1;
  if (h.redibujo) {
    EstadoProceso = 0;
    if (h.redibujo() != 0 || EstadoProceso != 0) fallo = true;
  }
  AvisosCompletitud();
  if (fallo) return falla();

  if (h.tiposNudo) h.tiposNudo();

  if (BuscaTituloSeccion(lecdat::titulo::kEscrituraDatos, false, encontrado) != 0) return falla();
  if (encontrado) EscrituraDatos = 1;
  if (BuscaTituloSeccion(lecdat::titulo::kEscrituraResultados, false, encontrado) != 0) return falla();
  if (encontrado) EscrituraResultados = 1;

  LeerModeloAnalisis = 0;
  if (COMPAD() != 0) return falla();
  if (PONPREF(par1, par2) != 0) return falla();
  BarraEstado(6, "TEXTO", "Fin de la entrada de datos");
}

void RegistraPasosLectura() {
  RegistraLectorModelo2();
  FijaPaso("IniEstadoModelo", [](const std::string&) {
    IniEstadoModelo();
    IniFlagsModelo();
    ReiniciaNivelCatalogo();
    return 0;
  });
  // The general parameters of the file are read right after its control block, so that every
  // later reader of either road sees the user variables.
  FijaPaso("LecParamsCP", [](const std::string&) {
    LecParamsCP();
    if (EstadoProceso != 0) return 1;
    IniEstadoControl();
    LecParamsG("INIP");
    return EstadoProceso != 0 ? 1 : 0;
  });
  FijaPaso("LECDAT", [](const std::string&) {
    LECDAT();
    return EstadoProceso != 0 ? 1 : 0;
  });
}

}  // namespace korvane

// The driver of the model reader, the completeness warnings, the search of section titles and
// the model state that every load resets.
#include <algorithm>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/files.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"

namespace korvane {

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

namespace {

// The data file read once for the searches of its section titles: its bytes and where each of
// its lines starts and ends. A load searches some twenty titles; reading the whole file again
// for each made a load of a large model read it many times over.
struct IndiceTitulos {
  std::string archivo;
  struct stat estado {};
  // The file's bytes, read as they are (no zeros written first).
  std::unique_ptr<char[]> datos;
  std::string_view bytes;
  std::vector<std::size_t> finales;  // the byte after each line's end of line
  // The lines by the first character of their first item: a title is looked for only among
  // the lines that begin as it does. The lines that begin with a digit (the data lines of a
  // large model) are not kept: a title that begins with one is looked for in every line.
  std::array<std::vector<std::uint32_t>, 256> porPrimera;
  bool valido = false;
};

IndiceTitulos& indiceTitulos() {
  static IndiceTitulos i;
  return i;
}

void olvidaIndiceTitulos() { indiceTitulos() = IndiceTitulos{}; }

bool mismoArchivo(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Line n of the file, from byte a to byte b: without its end of line, and the first without a
// byte-order mark.
std::string_view registroDe(std::string_view bytes, std::size_t a, std::size_t b, std::size_t n) {
  std::string_view registro = bytes.substr(a, b - a);
  if (!registro.empty() && registro.back() == '\n') registro.remove_suffix(1);
  if (!registro.empty() && registro.back() == '\r') registro.remove_suffix(1);
  if (n == 0 && registro.substr(0, 3) == "\xEF\xBB\xBF") registro.remove_prefix(3);
  return registro;
}

// The index of the file, read again when the file is another or has changed; nullptr when it
// cannot be read.
const IndiceTitulos* indiceDe(const std::string& archivo) {
  IndiceTitulos& i = indiceTitulos();
  struct stat st {};
  if (::stat(archivo.c_str(), &st) != 0) return nullptr;
  if (i.valido && i.archivo == archivo && mismoArchivo(i.estado, st)) return &i;
  olvidaIndiceTitulos();
  std::ifstream f(std::filesystem::path(archivo), std::ios::binary);
  if (!f) return nullptr;
  if (S_ISREG(st.st_mode)) {  // read at once, its size known
    const auto tam = static_cast<std::size_t>(st.st_size);
    i.datos.reset(new char[tam > 0 ? tam : 1]);
    f.read(i.datos.get(), static_cast<std::streamsize>(tam));
    if (f.bad() || f.gcount() != static_cast<std::streamsize>(tam)) return nullptr;
    i.bytes = std::string_view(i.datos.get(), tam);
  } else {
    const std::string todo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return nullptr;
    i.datos.reset(new char[todo.size() + 1]);
    todo.copy(i.datos.get(), todo.size());
    i.bytes = std::string_view(i.datos.get(), todo.size());
  }
  i.archivo = archivo;
  i.estado = st;
  const std::string_view todo = i.bytes;
  i.finales.reserve(todo.size() / 16 + 1);
  for (std::size_t p = 0; p < todo.size();) {
    const void* q = std::memchr(todo.data() + p, '\n', todo.size() - p);
    const std::size_t fin = q ? static_cast<std::size_t>(static_cast<const char*>(q) - todo.data()) + 1 : todo.size();
    // The first item's first character, of the line without its end of line (and the first
    // line without a byte-order mark), as registroDe gives it.
    std::size_t k = p, e = q ? fin - 1 : fin;
    if (e > p && todo[e - 1] == '\r') --e;
    if (i.finales.empty()) {
      const std::string_view r = registroDe(todo, p, fin, 0);
      k = static_cast<std::size_t>(r.data() - todo.data());
    }
    while (k < e && esSeparador(todo[k])) ++k;
    if (k < e && !(todo[k] >= '0' && todo[k] <= '9'))
      i.porPrimera[static_cast<unsigned char>(todo[k])].push_back(static_cast<std::uint32_t>(i.finales.size()));
    i.finales.push_back(fin);
    p = fin;
  }
  i.valido = true;
  return &i;
}

}  // namespace

int BuscaTituloSeccion(std::string_view titulo, bool palabraCompleta, int& encontrado,
                       bool sinDe) {
  encontrado = 0;
  const std::string archivo = NombreArchivoGlobal("NFENT");
  const IndiceTitulos* indice = IFENT == 0 ? nullptr : indiceDe(archivo);
  if (!indice) {
    lecdat::avisa("SEGUIR", {"** ERROR ** No se puede leer el archivo de datos", "   " + textoDeNombre(archivo),
                             "   buscando " + std::string(titulo)});
    return 1;
  }
  // Searched apart from the input unit, so that a title that is absent leaves the reading where
  // it was; a title found places the unit just after its line.
  const std::string_view bytes = indice->bytes;
  // A line can begin with the title only where its first item begins with the title's first
  // character (blanks, tabs and commas before it); the others are not converted.
  const char primera = titulo.empty() ? '\0' : titulo.front();
  const bool filtro = !titulo.empty() && static_cast<unsigned char>(primera) < 0x80 &&
                      !(primera >= '0' && primera <= '9');
  auto prueba = [&](std::size_t n) {
    const std::size_t inicio = n == 0 ? 0 : indice->finales[n - 1];
    const std::string_view registro = registroDe(bytes, inicio, indice->finales[n], n);
    return lineaDeTitulo(utf8ACp1252(registro), titulo, palabraCompleta, sinDe);
  };
  auto coloca = [&](std::size_t n) {
    if (rt::posicionaEn(IFENT, static_cast<long long>(indice->finales[n])) != 0) {
      lecdat::avisa("SEGUIR", {"** ERROR ** " + rt::ultimoError()});
      return 1;
    }
    encontrado = 1;
    return 0;
  };
  if (filtro) {
    for (const std::uint32_t n : indice->porPrimera[static_cast<unsigned char>(primera)])
      if (prueba(n)) return coloca(n);
  } else {
    for (std::size_t n = 0; n < indice->finales.size(); ++n)
      if (prueba(n)) return coloca(n);
  }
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
  // The file is read afresh for this load's searches (and let go at its end).
  olvidaIndiceTitulos();

  EnganchesLECDAT& h = enganchesLECDAT;
  if (LeerModeloAnalisis == 1) {
    IniFlagsModelo();
    const std::function<void()> gestores[] = {MLTIPO, MLCOOR, MLREST, MLMATE, MLPROP,
                                             h.elementos, h.cargas, h.combinaciones,
                                             h.envolventes};
    // A section whose data errors were said is read to its end; the model then goes no further.
    const int errores = ErroresDatos();
    for (const auto& gestor : gestores) {
      if (gestor) gestor();
      if (EstadoProceso != 0 || ErroresDatos() > errores) return falla();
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
  AvisosCompletitud();
  if (fallo) return falla();

  if (h.tiposNudo) h.tiposNudo();

  if (BuscaTituloSeccion(lecdat::titulo::kEscrituraDatos, false, encontrado) != 0) return falla();
  if (encontrado) EscrituraDatos = 1;
  if (BuscaTituloSeccion(lecdat::titulo::kEscrituraResultados, false, encontrado) != 0) return falla();
  if (encontrado) EscrituraResultados = 1;

  LeerModeloAnalisis = 0;
  olvidaIndiceTitulos();
  if (COMPAD() != 0) return falla();
  if (PONPREF(par1, par2) != 0) return falla();
  BarraEstado(6, "TEXTO", "Fin de la entrada de datos");
}

}  // namespace korvane

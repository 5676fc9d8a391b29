// The data language on the files and messages layer and on the work store.
#include "input/language/servicios.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "files/files.h"
#include "input/input.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane::lenguaje {

void avisa(std::string_view modo, std::span<const std::string> lineas, int ancho) {
  AVISOS(modo, lineas, ancho, static_cast<int>(lineas.size()));
}

void avisa(std::string_view modo, std::initializer_list<std::string> lineas, int ancho) {
  avisa(modo, std::span<const std::string>(lineas.begin(), lineas.size()), ancho);
}

void avisaTexto(std::string_view modo, std::string_view texto) { AVISOT(modo, texto); }

int leeRegistroEntrada(std::string_view& registro) {
  registro = {};
  if (IFENT == 0) return 1;
  const int r = rt::leeLinea(IFENT, registro);
  // A line that cannot be read is no end of the data: the reader that asked fails, and the
  // reason is said once here.
  if (r > 0) avisaTexto("SEGUIR", "** ERROR ** " + rt::ultimoError());
  return r;
}

std::string archivoEntrada() { return NombreArchivoGlobal("NFENT"); }

long long origenRegistroEntrada() { return IFENT == 0 ? -1 : rt::inicioUltimaLinea(IFENT); }

int lineaDeOrigen(long long byte) {
  if (byte < 0) return 0;
  // The line ends before the byte are counted once for a file: messages come in the order of
  // the lines read, so most counts go on from the last one.
  // A file written again under the same name (a model mended and loaded again) is counted anew.
  static std::string archivo;
  static std::filesystem::file_time_type hora;
  static std::uintmax_t tamano = 0;
  static long long hasta = 0;
  static int lineas = 0;
  const std::string nombre = archivoEntrada();
  std::error_code ec;
  const std::filesystem::path ruta(nombre);
  const auto h = std::filesystem::last_write_time(ruta, ec);
  const std::uintmax_t t = ec ? 0 : std::filesystem::file_size(ruta, ec);
  if (nombre != archivo || byte < hasta || h != hora || t != tamano) {
    archivo = nombre;
    hora = h;
    tamano = t;
    hasta = 0;
    lineas = 0;
  }
  std::ifstream f(ruta, std::ios::binary);
  if (!f || !f.seekg(hasta)) return 0;
  std::vector<char> trozo(1 << 16);
  while (hasta < byte) {
    const auto pide = static_cast<std::streamsize>(std::min<long long>(byte - hasta, static_cast<long long>(trozo.size())));
    f.read(trozo.data(), pide);
    const std::streamsize n = f.gcount();
    if (n <= 0) break;
    lineas += static_cast<int>(std::count(trozo.data(), trozo.data() + n, '\n'));
    hasta += n;
  }
  return lineas + 1;
}

int localizaTitulo(std::string_view titulo, int& encontrado) {
  encontrado = 0;
  if (IFENT == 0) return 0;
  int noEncontrado = 1;
  if (LOCTEXTO(archivoEntrada(), titulo, "//", "//", "TEXTO", IFENT, controlEjecucion.CHEDAT,
               noEncontrado) != 0)
    return 1;
  encontrado = noEncontrado == 0 ? 1 : 0;
  return 0;
}

int unidadErrores() { return IFERR; }
int unidadEvolucion() { return IFEVD; }
int unidadListado() { return IFSAL; }

void escribe(int unidad, std::string_view linea) {
  if (unidad != 0) rt::escribeLinea(unidad, linea);
}

void cabeceraListado() {
  int lineas = 0;
  if (IFSAL != 0) CabeceraPagina(IFSAL, lineas, 0);
}

namespace {

// The named lists live under the shared owner pair, whatever pair the caller works under, so
// that a list never touches an array of the caller's pair of the same name.
class ParCompartido {
 public:
  // The current pair can always be read, and both the shared pair and the one read back are
  // valid pairs: the switches cannot fail.
  ParCompartido() {
    static_cast<void>(COGPREF(p1_, p2_));
    static_cast<void>(PONPREF("####", "####"));
  }
  ~ParCompartido() { static_cast<void>(PONPREF(p1_, p2_)); }
  ParCompartido(const ParCompartido&) = delete;
  ParCompartido& operator=(const ParCompartido&) = delete;

 private:
  std::string p1_, p2_;
};

}  // namespace

int huecoEnteros() {
  if (capacidadMD() == 0) return 0;
  ParCompartido par;
  int cantidad = 0, inicio = 0;
  if (HUECO("E", cantidad, inicio) != 0) return 0;
  return cantidad;
}

bool existeArrayEnteros(std::string_view nombre) {
  if (capacidadMD() == 0) return false;
  ParCompartido par;
  int existe = 0;
  return EXISTE(nombre, existe) == 0 && existe == 1;
}

namespace {
unsigned long gCambios = 0;
}  // namespace

unsigned long cambiosDelAlmacen() { return gCambios; }

int guardaArrayEnteros(std::string_view nombre, std::span<const int> valores) {
  if (valores.empty()) return 1;
  ++gCambios;
  ParCompartido par;
  int inicio = 0;
  if (CREA(nombre, "E", static_cast<int>(valores.size()), 1, 1, inicio) != 0) return 1;
  return ESCMDE(nombre, valores);
}

int leeArrayEnteros(std::string_view nombre, std::vector<int>& valores) {
  valores.clear();
  if (!existeArrayEnteros(nombre)) return 1;
  ParCompartido par;
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0) return 1;
  valores.resize(static_cast<std::size_t>(n1) * n2 * n3);
  return LECMDE(nombre, valores);
}

void borraArrayEnteros(std::string_view nombre) {
  ++gCambios;
  ParCompartido par;
  // Called for a list that is there; one that is not is reported by the store.
  static_cast<void>(BORRA(nombre));
}

void errorIrrecuperable(std::string_view rutina) { ErrorIrrecuperable(rutina); }

}  // namespace korvane::lenguaje

// The data language on the files and messages layer and on the work store.
#include "input/language/servicios.h"

#include <map>

#include "files/files.h"
#include "input/input.h"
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

int leeRegistroEntrada(std::string& registro) {
  if (IFENT == 0) return 1;
  return rt::leeLinea(IFENT, registro);
}

int unidadEntrada() { return IFENT; }
std::string archivoEntrada() { return NombreArchivoGlobal("NFENT"); }

int localizaTitulo(std::string_view titulo, int& encontrado) {
  encontrado = 0;
  if (IFENT == 0) return 0;
  // Until the block search of the files layer is in place: the first line holding the title,
  // from the top of the file, leaves the unit after it.
  if (rt::rebobina(IFENT) != 0) return 1;
  std::string linea;
  while (rt::leeLinea(IFENT, linea) == 0) {
    if (linea.find(titulo) != std::string::npos) {
      encontrado = 1;
      return 0;
    }
  }
  if (controlEjecucion.CHEDAT)
    avisa("SEGUIR", {" * ATENCION * Texto " + std::string(titulo) + " no encontrado en el archivo:",
                     archivoEntrada()});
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

// Until the work store is in place the named lists keep their values here.
namespace {
std::map<std::string, std::vector<int>>& almacen() {
  static std::map<std::string, std::vector<int>> a;
  return a;
}
}  // namespace

int huecoEnteros() { return kMaxValoresLista; }

bool existeArrayEnteros(std::string_view nombre) {
  return almacen().count(rellena(nombre, 8)) > 0;
}

int guardaArrayEnteros(std::string_view nombre, std::span<const int> valores) {
  almacen()[rellena(nombre, 8)] = std::vector<int>(valores.begin(), valores.end());
  return 0;
}

int leeArrayEnteros(std::string_view nombre, std::vector<int>& valores) {
  auto it = almacen().find(rellena(nombre, 8));
  if (it == almacen().end()) return 1;
  valores = it->second;
  return 0;
}

void borraArrayEnteros(std::string_view nombre) { almacen().erase(rellena(nombre, 8)); }

void errorIrrecuperable(std::string_view rutina) { ErrorIrrecuperable(rutina); }

}  // namespace korvane::lenguaje

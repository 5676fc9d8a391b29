// Message lines and progress of the analysis.
#include "analysis/mensajes.h"

#include <vector>

#include "files/files.h"
#include "programa/programa.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"

namespace korvane::analisis {

void errores(std::initializer_list<std::string> lineas) {
  for (const auto& l : lineas) rt::escribeLinea(IFERR, l);
}

void avisos(std::string_view modo, std::initializer_list<std::string> lineas, int ancho) {
  std::vector<std::string> v(lineas);
  AVISOS(modo, v, ancho, static_cast<int>(v.size()));
}

std::string ent(long long valor, int ancho) {
  std::string s = std::to_string(valor);
  if (static_cast<int>(s.size()) > ancho) return std::string(static_cast<std::size_t>(ancho), '*');
  return std::string(static_cast<std::size_t>(ancho) - s.size(), ' ') + s;
}

std::string num(double valor, std::string_view item) {
  return rt::formatea1(item, {valor});
}

void estado(std::string_view texto) { BarraEstado(6, "TEXTO", texto); }

bool sigue() {
  ProcesarMensaje();
  return EstadoProceso == 0;
}

}  // namespace korvane::analisis

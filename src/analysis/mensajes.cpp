// Message lines and progress of the analysis.
#include "analysis/mensajes.h"

#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "programa/programa.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"

namespace korvane::analisis {

// Only writes the lines; it leaves EstadoProceso alone, so the caller has to signal the failure
// through its own result.
void errores(std::initializer_list<std::string> lineas) {
  for (const auto& l : lineas) rt::escribeLinea(IFERR, l);
}

int falloLecturaIERI(const std::string& cabecera, int unidad, int desde, int hasta) {
  errores({cabecera, "    Fallo en lectura del archivo IERI (unidad " + ent(unidad) + ")",
           "    Para los elementos " + ent(desde) + " a " + ent(hasta)});
  return 1;
}

void avisos(std::string_view modo, std::initializer_list<std::string> lineas, int ancho) {
  std::vector<std::string> v(lineas);
  AVISOS(modo, v, ancho, static_cast<int>(v.size()));
}

// A number too wide for the field becomes asterisks instead of breaking the column layout: ent(42,
// 5) gives three blanks and 42, ent(12345, 4) gives ****. A minus sign takes up a column too.
std::string ent(long long valor, int ancho) {
  std::string s = std::to_string(valor);
  if (static_cast<int>(s.size()) > ancho) return std::string(static_cast<std::size_t>(ancho), '*');
  return std::string(static_cast<std::size_t>(ancho) - s.size(), ' ') + s;
}

std::string num(double valor, std::string_view item) {
  return rt::formatea1(item, {valor});
}

std::string mecanismo(int ecuacion) {
  int nudo = 0, gdl = 0;
  mNudoGDLL(ecuacion, nudo, gdl);
  static const char* const nombres[6] = {"DX", "DY", "DZ", "GX", "GY", "GZ"};
  const std::string cabeza = "La estructura es un mecanismo o está mal sustentada: ";
  // This test also protects the index into nombres below. Both numbers start at 0, so an equation
  // for which no node is filled in ends up here.
  if (nudo < 1 || gdl < 1 || gdl > 6) return cabeza + "la ecuación " + std::to_string(ecuacion) + " no tiene rigidez";
  // Directions 1 to 3 are displacements and 4 to 6 rotations: gdl = 6 gives "gira" and GZ.
  return cabeza + "el nudo " + std::to_string(nudo) + (gdl > 3 ? " gira" : " se desplaza") + " libremente (" +
         nombres[gdl - 1] + ")";
}

void estado(std::string_view texto) { BarraEstado(6, "TEXTO", texto); }

// Also false when EstadoProceso was already non-zero before the call.
bool sigue() {
  ProcesarMensaje();
  return EstadoProceso == 0;
}

}  // namespace korvane::analisis

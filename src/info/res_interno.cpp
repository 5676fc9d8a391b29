// Context lines and messages of the result services.
#include "info/res_interno.h"

#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "info/services/protocolo.h"

namespace korvane::resultados {

// Small text helpers used by the result services, plus the release that makes all four of them
// look up their arrays again.
std::string contexto(std::string_view texto, std::string_view palabra) {
  std::string s = std::string(texto) + std::string(palabra);
  // Guarded by the size test, since resize would pad a shorter line with null characters.
  if (s.size() > 50) s.resize(50);
  return s;
}

void aviso(std::string_view modo, std::initializer_list<std::string> lineas, int ancho) {
  std::vector<std::string> v(lineas);
  // The line count comes from the list itself, so callers cannot pass a mismatched one.
  AVISOS(modo, v, ancho, static_cast<int>(v.size()));
}

bool una(const std::string& w, std::initializer_list<std::string_view> palabras) {
  for (std::string_view p : palabras)
    if (info::es(w, p)) return true;
  return false;
}

}  // namespace korvane::resultados

namespace korvane {

void RenuevaServiciosResultados() {
  for (PosicionInf p : {kPosEsfs, kPosTens, kPosDesp, kPosFunu}) info::libera(posiciones_inf[p]);
}

}  // namespace korvane

// Headless backend of the kit: no windows; boxes are written to standard error.
#include <cstdio>
#include <deque>

#include "platform/kit/kit.h"
#include "platform/rt/texto.h"

namespace korvane::kit {

namespace {
std::deque<Respuesta>& respuestas() {
  static std::deque<Respuesta> r;
  return r;
}
}  // namespace

std::vector<CajaRegistrada>& cajasRegistradas() {
  static std::vector<CajaRegistrada> cajas;
  return cajas;
}

void encolaRespuesta(Respuesta r) { respuestas().push_back(r); }

bool sinVentanas() { return true; }

Respuesta cajaMensaje(std::string_view titulo, std::string_view texto, Icono icono,
                      Botones botones, Respuesta porDefecto) {
  Respuesta r = porDefecto;
  if (!respuestas().empty()) {
    r = respuestas().front();
    respuestas().pop_front();
  }
  std::fprintf(stderr, "[%s]\n%s\n", cp1252AUtf8(titulo).c_str(), cp1252AUtf8(texto).c_str());
  cajasRegistradas().push_back({std::string(titulo), std::string(texto), icono, botones, r});
  return r;
}

}  // namespace korvane::kit

// COGPREF and PONPREF: the current owner pair.
#include <cstring>

#include "memory/almacen.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

int COGPREF(std::string& p1, std::string& p2) {
  const md::Clave& par = md::almacen().par;
  p1.assign(par.data(), 4);
  p2.assign(par.data() + 4, 4);
  return 0;
}

int PONPREF(std::string_view p1, std::string_view p2) {
  // The pairs of the program's services: two words of four characters, each beginning with a
  // character and holding no zero byte. Cut and padded again they are the same bytes.
  auto palabra4 = [](std::string_view p) {
    return p.size() == 4 && p[0] != ' ' && p[0] != '\0' && p.find('\0') == std::string_view::npos;
  };
  if (palabra4(p1) && palabra4(p2)) {
    md::Clave& par = md::almacen().par;
    std::memcpy(par.data(), p1.data(), 4);
    std::memcpy(par.data() + 4, p2.data(), 4);
    return 0;
  }
  std::string_view a = recorta(p1), b = recorta(p2);
  if (a.empty() || a.size() > 4 || b.empty() || b.size() > 4) {
    md::aviso("** ERROR ** En PONPREF. Prefijo no válido (" + std::string(p1) + ", " + std::string(p2) + ")");
    return 1;
  }
  md::Clave par;
  par.fill(' ');
  std::memcpy(par.data(), a.data(), a.size());
  std::memcpy(par.data() + 4, b.data(), b.size());
  md::almacen().par = par;
  return 0;
}

ParMD ParActualMD() { return md::almacen().par; }

void RestauraParMD(const ParMD& par) { md::almacen().par = par; }

ParPropietarioMD::ParPropietarioMD(std::string_view p1, std::string_view p2)
    : previo_(ParActualMD()), ok_(PONPREF(p1, p2) == 0) {}

ParPropietarioMD::~ParPropietarioMD() { RestauraParMD(previo_); }

}  // namespace korvane

// Store and message helpers of the combination and envelope steps.
#include "info/comb_interno.h"

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/unidades.h"

namespace korvane::estados {

std::string nombreEstado(std::string_view raiz, int n, std::string_view rutina) {
  std::string nombre;
  if (NOMBRE(raiz, n, nombre) != 0) {
    ErrorIrrecuperable(rutina);
    return {};
  }
  return nombre;
}

// `roto` is set on failure but never cleared, so callers start it at false; false with `roto`
// still false means the array is simply absent.
bool hay(std::string_view nombre, std::string_view rutina, bool& roto) {
  int existe = 0;
  if (EXISTE(nombre, existe) != 0) {
    ErrorIrrecuperable(rutina);
    roto = true;
    return false;
  }
  return existe != 0;
}

bool forma(std::string_view nombre, Forma& f) {
  std::string tipo;
  int palabras = 0;
  return TAMANO(nombre, f.n1, f.n2, f.n3, tipo, palabras) == 0;
}

int rehace(std::string_view nombre, const Forma& f, std::string_view rutina) {
  int existe = 0, p = 0;
  // The short-circuit order matters: BORRA runs only on an existing array, and CREA only once the
  // name is free. If CREA fails, the old array is already gone.
  if (EXISTE(nombre, existe) != 0 || (existe && BORRA(nombre) != 0) ||
      CREA(nombre, "D", f.n1, f.n2, f.n3, p) != 0) {
    ErrorIrrecuperable(rutina);
    return 0;
  }
  return p;
}

int inicio(std::string_view nombre, std::string_view rutina) {
  int p = 0;
  // Callers test for 0 as failure, so a valid start index has to be nonzero.
  if (BUSCA(nombre, p) != 0) {
    ErrorIrrecuperable(rutina);
    return 0;
  }
  return p;
}

void errores(std::initializer_list<std::string> lineas) {
  if (IFERR == 0) return;
  for (const std::string& l : lineas) rt::escribeLinea(IFERR, l);
}

void evolucion(std::string_view linea) {
  if (IFEVD != 0) rt::escribeLinea(IFEVD, linea);
}

std::string ent11(long long v) {
  std::string s = std::to_string(v);
  // 42 gets nine blanks in front. Longer numbers stay whole, and without the test the unsigned
  // subtraction would wrap.
  if (s.size() < 11) s.insert(0, 11 - s.size(), ' ');
  return s;
}

}  // namespace korvane::estados

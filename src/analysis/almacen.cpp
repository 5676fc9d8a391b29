// Store look-ups of the analysis under the current owner pair.
#include "analysis/almacen.h"

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"

namespace korvane::analisis {

int* E(int inicio) { return &enteroMD(inicio); }
double* D(int inicio) { return &dobleMD(inicio); }

// A failed query gives false just as an absent array does, so callers cannot tell the two apart.
bool existe(std::string_view n) {
  int e = 0;
  if (EXISTE(n, e) != 0) return false;
  return e == 1;
}

std::string nombre(std::string_view raiz, int numero) {
  std::string n;
  if (NOMBRE(raiz, numero, n) != 0) return {};
  return n;
}

int busca(std::string_view n) {
  int inicio = 0;
  if (BUSCA(n, inicio) != 0) return 0;
  return inicio;
}

// IGRU must already exist under the current pair. Groups count from 1 and columns lie one after
// another, so group 3 starts 8 integers past the array's start.
const int* filaGrupo(int g) { return E(busca("IGRU")) + kFilasGrupo * (g - 1); }

std::vector<TramoGrupo> tramosGrupos() {
  std::vector<TramoGrupo> t;
  int ultimo = 0;
  for (int g = 1; g <= Contadores.NGE; ++g) {
    const int* igru = filaGrupo(g);
    // Here ultimo is still the last element of the group before: groups of 5 and 3 elements get
    // the runs 1 to 5 and 6 to 8. A group without elements ends one below its first.
    TramoGrupo r{g, igru[kTipoGrupo], igru[kElementosGrupo], igru[kSubtipoGrupo], igru[kNudosGrupo], ultimo + 1, 0};
    ultimo += r.cuenta;
    r.ultimo = ultimo;
    t.push_back(r);
  }
  return t;
}

namespace {
bool tamano(std::string_view n, int& n1, int& n2, int& n3) {
  std::string tipo;
  int palabras = 0;
  return TAMANO(n, n1, n2, n3, tipo, palabras) == 0;
}
}  // namespace

int elementos(std::string_view n) {
  int n1 = 0, n2 = 0, n3 = 0;
  return tamano(n, n1, n2, n3) ? n1 * n2 * n3 : 0;
}

int extension1(std::string_view n) {
  int n1 = 0, n2 = 0, n3 = 0;
  return tamano(n, n1, n2, n3) ? n1 : 0;
}

int extension2(std::string_view n) {
  int n1 = 0, n2 = 0, n3 = 0;
  return tamano(n, n1, n2, n3) ? n2 : 0;
}

int creaC(std::string_view n, std::string_view tipo, int n1, int n2, int n3,
          std::string_view rutina) {
  int inicio = 0;
  // Extents below 1 are raised to 1, so a count of zero still asks for one element and a 0 result
  // is left to mean failure.
  if (CREA_C(n, tipo, n1 < 1 ? 1 : n1, n2 < 1 ? 1 : n2, n3 < 1 ? 1 : n3, inicio) != 0) {
    ErrorIrrecuperable(rutina);
    return 0;
  }
  return inicio;
}

}  // namespace korvane::analisis

// Helpers of the section managers of elements, loads and combinations.
#include <algorithm>
#include <cmath>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/lecelem_interno.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane::modelo2 {

// The result is always four characters long, so a short word compares with its blanks: "de" gives
// "DE  ".
std::string palabra4(int i) {
  std::string r(4, ' ');
  if (!hayItem(i)) return r;
  const std::string_view t = itemsLinea.Textos(i);
  for (std::size_t k = 0; k < std::min<std::size_t>(4, t.size()); ++k) r[k] = mayuscula(t[k]);
  return r;
}
bool esTituloSeccion() { return lecdat::finDeSeccion(); }
std::string lineaActual() { return lecdat::linea(); }

// Lets a reader hand on a line it has met but not used: with pendiente at 1 the current line
// counts as the next one and nothing is read.
int tomaLinea(int& pendiente) {
  if (pendiente == 1) {
    pendiente = 0;
    return 0;
  }
  return LeeLineaDatos();
}

// On a result of 1 noEncontrado stays 0, so callers must test the result before the flag.
int localizaSeccion(std::string_view prefijo, std::string_view titulo, std::string_view ausente,
                    int& noEncontrado) {
  noEncontrado = 0;
  if (!ausente.empty()) {
    const lecdat::Seccion s = lecdat::abreSeccion(prefijo, titulo, ausente);
    noEncontrado = s == lecdat::Seccion::Ausente ? 1 : 0;
    return s == lecdat::Seccion::Fallo ? 1 : 0;
  }
  if (lecdat::lineaActualEs(prefijo)) return 0;
  int encontrado = 0;
  if (BuscaTituloSeccion(titulo, false, encontrado) != 0) return 1;
  noEncontrado = encontrado == 1 ? 0 : 1;
  return 0;
}

void avisa(std::initializer_list<std::string> lineas) { lecdat::avisa("SEGUIR", lineas); }

void aErrores(std::string_view linea) {
  // Without an errors file open (unit 0) the line is dropped.
  if (IFERR != 0) rt::escribeLinea(IFERR, linea);
}

void avisaLineaIgnorada(std::string_view seccion) { lecdat::avisaLineaIgnorada(seccion); }

std::string campo(long long valor, int w) { return lecdat::enCampo(valor, w); }

// The current pair can always be read, and the pair read is a valid one to set back.
GuardaPar::GuardaPar() { static_cast<void>(COGPREF(p1_, p2_)); }
// Nested guards end innermost first, so each puts back the pair that it met.
GuardaPar::~GuardaPar() { static_cast<void>(PONPREF(p1_, p2_)); }

int ponTitulo(int estado, int item) {
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, p = 0;
  std::string tipo;
  if (TAMANO("TIHC", n1, n2, n3, tipo, palabras) != 0 || BUSCA("TIHC", p) != 0) return 1;
  // Twenty words of four characters hold the 80 of a title.
  if (estado < 1 || estado > n1 || n2 < 20) return 1;
  std::string titulo(80, ' ');
  const auto& il = itemsLinea;
  if (item >= 1 && item <= il.NItems && il.TipoItem[item] == "TIRA") {
    // A quoted item packs its place in the line into one real: length before the point, starting
    // column in the two decimals. 12.25 means 12 characters from column 25.
    const float r = il.RealItem[item];
    const int largo = static_cast<int>(r);
    const int desde = static_cast<int>(std::floor((r - static_cast<float>(largo)) * 100.0f));
    if (desde >= 1 && desde <= static_cast<int>(il.LineaDatos.size())) {
      const std::string t = il.LineaDatos.substr(desde - 1, largo);
      titulo = rellena(t, 80);
    }
  }
  for (int w = 1; w <= 20; ++w) {
    // Words of one title lie n1 apart, one column per word. With n1 = 3, word 3 of state 2 is at p
    // + 7 and takes characters 9 to 12.
    char* c = textoMD(p + (estado - 1) + n1 * (w - 1), 4);
    for (int k = 0; k < 4; ++k) c[k] = titulo[4 * (w - 1) + k];
  }
  return 0;
}

bool nudoDefinido(long long nudo) {
  const auto& c = Contadores;
  // The range is tested on the long value, before the cast to int below could cut it. A NUDI that
  // cannot be found makes every node count as undefined.
  if (nudo < 1 || nudo > c.NUMAX) return false;
  int pn = 0;
  if (BUSCA("NUDI", pn) != 0) return false;
  const int fila = enteroMD(pn + static_cast<int>(nudo) - 1);
  return fila >= 1 && fila <= c.NU;
}

}  // namespace korvane::modelo2

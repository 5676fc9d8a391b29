// Helpers of the section managers of elements, loads and combinations.
#include <cmath>
#include <vector>

#include "files/files.h"
#include "input/control_ejecucion.h"
#include "input/input.h"
#include "input/lecelem_interno.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane::modelo2 {

std::string palabra4(int i) {
  const auto& il = itemsLinea;
  if (i < 1 || i > il.NItems) return "    ";
  return mayusculas(rellena(il.Texto4Item[i], 4));
}

bool esPalabra(int i) { return i >= 1 && i <= itemsLinea.NItems && itemsLinea.TipoItem[i] == "ALFA"; }

bool esNumero(int i) {
  if (i < 1 || i > itemsLinea.NItems) return false;
  const std::string& t = itemsLinea.TipoItem[i];
  return t == "ENTE" || t == "REAL" || t == "DOBL";
}

bool esEntero(int i) { return i >= 1 && i <= itemsLinea.NItems && itemsLinea.TipoItem[i] == "ENTE"; }

bool esTituloSeccion() {
  const char c = itemsLinea.Texto4Item[1].empty() ? ' ' : itemsLinea.Texto4Item[1][0];
  return itemsLinea.NItems >= 1 && (c == '*' || c == '>');
}

std::string lineaActual() { return std::string(recorta(itemsLinea.LineaDatos)); }

int tomaLinea(int& pendiente) {
  if (pendiente == 1) {
    pendiente = 0;
    return 0;
  }
  return LeeLineaDatos();
}

int localizaSeccion(std::string_view titulo, std::string_view modo, int& noEncontrado) {
  noEncontrado = 0;
  // Always searched, even when the current line is the title: a section that was missing
  // before has left the file at its start, so the current line no longer tells where the
  // file stands.
  return LOCTEXTO(NombreArchivoGlobal("NFENT"), titulo, "//", "//", modo, IFENT,
                  controlEjecucion.CHEDAT, noEncontrado);
}

void avisa(std::initializer_list<std::string> lineas) {
  std::vector<std::string> v(lineas);
  AVISOS("SEGUIR", v, kAnchoAviso, static_cast<int>(v.size()));
}

void aErrores(std::string_view linea) {
  if (IFERR != 0) rt::escribeLinea(IFERR, linea);
}

void avisaLineaIgnorada(std::string_view seccion) {
  avisa({"* AVISO * En " + std::string(seccion) + ": línea no reconocida; se ignora:",
         "   " + lineaActual()});
}

std::string campo(long long valor, int w) {
  std::string formato(1, 'I');
  formato += std::to_string(w);
  return rt::formatea1(formato, {valor});
}

GuardaPar::GuardaPar() { COGPREF(p1_, p2_); }
GuardaPar::~GuardaPar() { PONPREF(p1_, p2_); }

int ponTitulo(int estado, int item) {
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, p = 0;
  std::string tipo;
  if (TAMANO("TIHC", n1, n2, n3, tipo, palabras) != 0 || BUSCA("TIHC", p) != 0) return 1;
  if (estado < 1 || estado > n1 || n2 < 20) return 1;
  std::string titulo(80, ' ');
  const auto& il = itemsLinea;
  if (item >= 1 && item <= il.NItems && il.TipoItem[item] == "TIRA") {
    const float r = il.RealItem[item];
    const int largo = static_cast<int>(r);
    const int desde = static_cast<int>(std::floor((r - static_cast<float>(largo)) * 100.0f));
    if (desde >= 1 && desde <= static_cast<int>(il.LineaDatos.size())) {
      const std::string t = il.LineaDatos.substr(desde - 1, largo);
      titulo = rellena(t, 80);
    }
  }
  for (int w = 1; w <= 20; ++w) {
    char* c = textoMD(p + (estado - 1) + n1 * (w - 1), 4);
    for (int k = 0; k < 4; ++k) c[k] = titulo[4 * (w - 1) + k];
  }
  return 0;
}

}  // namespace korvane::modelo2

// Shared helpers of the section managers of the model reader.
#include "input/lecdat_comun.h"

#include <span>

#include "files/files.h"
#include "input/input.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane::lecdat {

// Gives the section readers one way to look at the current data line, report trouble, find their
// section and reach the catalogue and the array store. The line sits in the shared itemsLinea, so
// a reader that moves on but must still report an earlier line has to keep its LugarLinea. Fatal
// failures set the shared EstadoProceso and return normally, so the caller itself must stop.
std::string t4(int i) { return mayusculas(itemsLinea.Texto4Item[i]); }

std::string texto(int i, int ancho) {
  const ItemsLinea& il = itemsLinea;
  switch (ancho) {
    case 4: return il.Texto4Item[i];
    case 8: return il.Texto8Item[i];
    case 12: return il.Texto12Item[i];
    case 24: return il.Texto24Item[i];
    case 48: return il.Texto48Item[i];
    // Any width not listed above, not just 80, falls through to the longest text.
    default: return il.Texto80Item[i];
  }
}

std::string linea() { return std::string(recorta(itemsLinea.LineaDatos)); }

bool finDeSeccion() {
  // The count is tested first, so an empty line never has the items of an earlier line taken for a
  // section end.
  if (nItems() < 1 || !esPalabra(1)) return false;
  const char c = itemsLinea.Texto4Item[1][0];
  return c == '*' || c == '>';
}

bool lineaActualEs(std::string_view prefijo) {
  return nItems() >= 1 && mismaPalabra(t4(1), prefijo, 4);
}

void avisa(std::string_view modo, const std::vector<std::string>& lineas) {
  AVISOS(modo, lineas, 80, static_cast<int>(lineas.size()));
}

void avisa(std::string_view modo, std::initializer_list<std::string> lineas) {
  avisa(modo, std::vector<std::string>(lineas));
}

void avisaTexto(std::string_view modo, std::string_view texto) { AVISOT(modo, texto); }

std::string lineaDelError(const LugarLinea& lugar) {
  if (lugar.donde.empty()) return "Línea: " + lugar.texto;
  // The first character of the place is replaced by a capital, so "línea 12" opens the message as
  // "Línea 12". The empty case has returned by now, which keeps substr(1) in range.
  return "L" + lugar.donde.substr(1) + ": " + lugar.texto;
}

std::string lineaDelError() { return lineaDelError(LugarLineaDatos()); }

void falloEnLinea(std::string_view texto) {
  EstadoProceso = 1;
  // One text, so that a long file name is kept whole on its line.
  avisaTexto("SEGUIR", std::string(texto) + "\n   " + lineaDelError());
}

bool exigeNumero(int i, std::string_view que) {
  if (esNumero(i)) return true;
  ErrorDatoItem(i, "un número", que);
  return false;
}

void avisaLineaIgnorada(std::string_view seccion) {
  // One text, so that a long file name is kept whole on its line.
  avisaTexto("SEGUIR", " * ATENCION * Línea no reconocida en " + std::string(seccion) + ". Se ignora\n   " +
                           lineaDelError());
}

int numerosDeLista(int item, std::vector<int>& numeros) {
  numeros.clear();
  ItemsLinea& il = itemsLinea;
  // Braced values are expanded into itemsLinea.ListaItem and copied out; every other kind is
  // looked up as a named list by its eight-character text.
  if (mismaPalabra(tipo(item), "LISA")) {
    int estado = 0;
    LeeListaLlaves(item, "SI", estado);
    if (estado != 0) {
      // A nonzero state already set is kept, so the first failure is not overwritten.
      if (EstadoProceso == 0) EstadoProceso = 1;
      return 1;
    }
    numeros.assign(il.ListaItem.begin(), il.ListaItem.begin() + il.NListaItem);
    return 0;
  }
  std::vector<int> buffer(kMaxValoresLista, 0);
  int n = 0;
  if (RecuperaLista(il.Texto8Item[item], buffer, n) != 0) return 1;
  numeros.assign(buffer.begin(), buffer.begin() + n);
  return 0;
}

Seccion abreSeccion(std::string_view prefijo, std::string_view titulo, std::string_view ausente) {
  // ">PROPIEDADES DE DISEÑO" and the like are design blocks, never the model's section.
  if (lineaActualEs(prefijo) && !(nItems() >= 2 && mismaPalabra(t4(2), "DE", 2))) return Seccion::Presente;
  int encontrado = 0;
  if (BuscaTituloSeccion(titulo, false, encontrado, true) != 0) return Seccion::Fallo;
  if (encontrado) return Seccion::Presente;
  avisaTexto("SEGUIR", ausente);
  return Seccion::Ausente;
}

void fallaGestor(std::string_view texto) {
  EstadoProceso = 1;
  avisaTexto("SEGUIR", texto);
}

void catalogo(std::string_view cat, std::string_view entrada, std::string_view prop, int& estado,
              double& valor, std::string_view tipo) {
  // Set before the hook test, so without a hook the caller gets 1 and valor stays untouched.
  estado = 1;
  if (enganchesLECDAT.catalogo)
    enganchesLECDAT.catalogo(cat, entrada, prop, paramsControl.SISUNI, "SI", estado, valor, tipo);
}

int abreCatalogo() { return enganchesLECDAT.perfil ? enganchesLECDAT.perfil("ABRE") : 0; }

int huecoDobles() {
  int libres = 0, inicio = 0;
  // A failed query counts as no room, so callers see 0 and not an error.
  if (HUECO("D", libres, inicio) != 0) return 0;
  return libres;
}

std::string enCampo(long long valor, int ancho) {
  std::string s = std::to_string(valor);
  // 42 in width 6 gets four leading blanks; 1234567 is returned whole.
  if (static_cast<int>(s.size()) < ancho) s.insert(0, static_cast<std::size_t>(ancho) - s.size(), ' ');
  return s;
}

int creaBajoPar(std::string_view p1, std::string_view p2, std::string_view nombre,
                std::string_view tipo, int n1, int n2, int& inicio) {
  std::string a1, a2;
  if (COGPREF(a1, a2) != 0) return 1;
  if (PONPREF(p1, p2) != 0) return 1;
  const int r = CREA(nombre, tipo, n1, n2, 1, inicio);
  // The caller's pair is restored before r is examined, so a failed CREA does not leave later
  // arrays under the wrong owner.
  if (PONPREF(a1, a2) != 0) return 1;
  return r;
}

}  // namespace korvane::lecdat

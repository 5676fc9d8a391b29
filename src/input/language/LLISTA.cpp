// Lists of integers with ranges and steps, written in place between braces or once under a
// name; the table of named lists, whose values live in the work store.
#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "files/files.h"
#include "input/input.h"
#include "input/language/interno.h"
#include "input/language/servicios.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

// A template line with the number written right-aligned into columns a..b (1-based).
std::string conNumero(std::string plantilla, int v, int a, int b) {
  eslii(v, a, b - a + 1, plantilla);
  return plantilla;
}

char mayuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool esEntero(int k) { return k >= 1 && k <= itemsLinea.NItems && itemsLinea.TipoItem[k] == "ENTE"; }

// The reading of a list; with continuacion false a list ends with its line (a list between
// braces cannot go on to the next line of the file).
void leeLista(int primero, std::span<int> valores, int& n, int menor, int mayor, bool informa,
              bool continuacion, int& estado) {
  auto& il = itemsLinea;
  std::fill(valores.begin(), valores.end(), 0);
  n = 0;
  estado = 0;
  const int hueco = static_cast<int>(valores.size());
  auto siguienteLinea = [&]() { return continuacion && LeeLineaDatos() == 0; };

  // Only an empty first item sends the list on to the next line; a line that has no item there
  // (a "LIST..." line of one or two items) gives an empty list, so that the next line, which
  // may be a section title, is not taken for the rest of it.
  int k = std::max(primero, 1);
  if (k > il.NItems) return;
  if (il.TipoItem[k] == "COMN") {
    if (!siguienteLinea()) return;  // the end of the file ends the list
    k = 1;
  }
  auto desborda = [&]() {
    n = hueco;
    estado = 6;
    if (informa)
      lenguaje::avisa("SEGUIR",
                      {"* ATENCION * Lista demasiado larga",
                       conNumero("  Solo caben       numeros", hueco, 14, 19)});
  };
  auto acota = [&](long long v) { return std::clamp<long long>(v, menor, mayor); };

  if (mayuscula(il.Texto4Item[k][0]) == 'T') {
    for (long long v = menor; v <= mayor; ++v) {
      if (n == hueco) return desborda();
      valores[n++] = static_cast<int>(v);
    }
    return;
  }

  int primeroLeido = k;
  for (; k <= il.NItems; ++k) {
    const std::string palabra(recorta(il.Texto8Item[k]));
    if (il.TipoItem[k] == "ENTE") {
      if (n == hueco) return desborda();
      valores[n++] = static_cast<int>(acota(il.EntItem[k]));
      continue;
    }
    if (il.TipoItem[k] == "ALFA" && (palabra == "a" || palabra == "A")) {
      if (k == primeroLeido || !esEntero(k - 1) || n == 0) {
        estado = 4;
        if (informa)
          lenguaje::avisa("SEGUIR", {conNumero("* ATENCION * Dato    no es entero", k, 19, 21)});
        continue;
      }
      if (k == il.NItems || !esEntero(k + 1)) {
        estado = 4;
        if (informa)
          lenguaje::avisa("SEGUIR", {conNumero("* ATENCION * Dato    no es entero.", k, 19, 21)});
        --n;
        continue;
      }
      const int palabraRango = k;
      const long long inicio = valores[n - 1];
      long long fin = il.EntItem[k + 1];
      long long paso = 1;
      int ultimo = k + 1;
      std::string paso4 = il.Texto4Item[k + 2 <= il.NItems ? k + 2 : 0];
      for (char& c : paso4) c = mayuscula(c);
      if (k + 2 <= il.NItems && paso4 == "SALT") {
        if (esEntero(k + 3)) {
          paso = il.EntItem[k + 3];
          ultimo = k + 3;
        } else {
          estado = 2;
          if (informa) lenguaje::avisa("SEGUIR", {"* ATENCION * Se asigna Salto = 1"});
        }
      }
      k = ultimo;
      // A step of 0 never reaches the end of the range: refused like a wrong direction.
      if (paso == 0 || !((fin >= inicio && paso > 0) || (fin <= inicio && paso < 0))) {
        estado = 3;
        if (informa)
          lenguaje::avisa("SEGUIR",
                          {conNumero("* ATENCION * Datos contiguos del    mal", palabraRango, 34, 36)});
        --n;
        continue;
      }
      fin = acota(fin);
      const long long cuantos = (fin - inicio) / paso;
      for (long long j = 1; j <= cuantos; ++j) {
        if (n == hueco) return desborda();
        valores[n++] = static_cast<int>(inicio + j * paso);
      }
      continue;
    }
    if (il.TipoItem[k] == "LIST") {
      // A named list stands for its values.
      std::vector<int> nombrada;
      if (lenguaje::leeArrayEnteros(il.Texto8Item[k], nombrada) == 0) {
        for (int v : nombrada) {
          if (n == hueco) return desborda();
          valores[n++] = static_cast<int>(acota(v));
        }
        continue;
      }
    }
    if (palabra[0] == '&' || palabra[0] == ':') {
      if (!siguienteLinea()) return;
      k = 0;  // item 1 of the new line comes next
      primeroLeido = 1;
      continue;
    }
    estado = 5;
    if (informa)
      lenguaje::avisa("SEGUIR",
                      {conNumero("* ATENCION * Dato    (", k, 18, 20) + il.TipoItem[k] +
                           ") no válido. Se omite.",
                       "Línea: " + std::string(recorta(il.LineaDatos))},
                      60);
  }
  if (n >= 2) std::stable_sort(valores.begin(), valores.begin() + n);
}

// Reads the list between the braces of the current line (or, without braces, from item
// `primero`) into valores; the current line and its items are left as they were.
void leeListaDeLinea(int primero, int primeroDentro, std::span<int> valores, int& n, int menor,
                     int mayor, bool informa, int& estado) {
  auto& il = itemsLinea;
  const std::size_t abre = il.LineaDatos.find('{');
  const std::size_t cierra =
      abre == std::string::npos ? std::string::npos : il.LineaDatos.find('}', abre);
  if (abre != std::string::npos && cierra == std::string::npos) {
    n = 0;
    estado = 5;
    lenguaje::avisa("SEGUIR", {"** ERROR ** Lista sin llave de cierre \"}\"",
                               "Línea: " + std::string(recorta(il.LineaDatos))}, 80);
    return;
  }
  if (abre == std::string::npos) {
    LLISTA(primero, valores, n, menor, mayor, informa ? "SI" : "NO", estado);
    return;
  }
  const int nItems = il.NItems;
  GuardaRecuperaLinea("GUARDAR");
  {
    lenguaje::SinEjecutar soloItems;
    il.LineaDatos = rellena(il.LineaDatos.substr(abre + 1, cierra - abre - 1), kLongLinea);
    InterpretaLinea();
    leeLista(primeroDentro, valores, n, menor, mayor, informa, false, estado);
  }
  GuardaRecuperaLinea("RECUPERAR");
  il.NItems = nItems;
}

}  // namespace

void LLISTA(int primero, std::span<int> valores, int& n, int menor, int mayor,
            std::string_view informa, int& estado) {
  leeLista(primero, valores, n, menor, mayor, mismaPalabra(informa, "SI"), true, estado);
}

void IniListas() {
  auto& ln = listasNombradas;
  ln.NListas = 0;
  ln.TamanoLista.fill(0);
}

void BuscaLista(std::string_view nombre, int& encontrada, int& indice, int& tamano) {
  const auto& ln = listasNombradas;
  encontrada = 0;
  const std::string n8 = rellena(nombre, 8);
  for (int i = 1; i <= ln.NListas; ++i) {
    if (ln.NombreLista[i] == n8) {
      encontrada = 1;
      indice = i;
      tamano = ln.TamanoLista[i];
      return;
    }
  }
}

void MLISTA(int primero, std::string_view nombre, int menor, int mayor, std::string_view informa,
            int& estado) {
  const std::string n8 = rellena(nombre, 8);
  if (lenguaje::existeArrayEnteros(n8)) lenguaje::borraArrayEnteros(n8);
  const int hueco = std::min(lenguaje::huecoEnteros(), kMaxValoresLista);
  std::vector<int> valores(std::max(hueco, 0));
  int n = 0;
  leeListaDeLinea(primero, 1, valores, n, menor, mayor, mismaPalabra(informa, "SI"), estado);
  if (n > 0 && lenguaje::guardaArrayEnteros(n8, std::span<const int>(valores.data(), n)) != 0) {
    lenguaje::errorIrrecuperable("MLISTA");
    return;
  }
}

bool NombreDeArregloDelModelo(std::string_view nombre) {
  // The arrays of the analysis model and of its results, by name and by the roots of those
  // numbered by group or by load state (two letters and two digits: IE01, DE03).
  static constexpr const char* kArreglos[] = {
      "COOR", "NUDI", "NUDR", "IGDR", "MATS", "PROM", "PROE", "EPRE", "IGRU", "LONG",
      "INFE", "CADY", "TIHC", "TICA", "NECS", "NECU", "VGRA", "ESCO", "CRIT"};
  static constexpr const char* kRaices[] = {"IE", "CA", "FN", "LE", "LN", "NC", "TN", "VC",
                                            "DE", "ES", "TE", "FU", "RE", "EN", "NN"};
  const std::string n(recorta(nombre));
  for (const char* a : kArreglos)
    if (n == a) return true;
  if (n.size() == 4 && std::isdigit(static_cast<unsigned char>(n[2])) &&
      std::isdigit(static_cast<unsigned char>(n[3])))
    for (const char* r : kRaices)
      if (n.compare(0, 2, r) == 0) return true;
  return false;
}

void DefineLista(std::string_view informa, int& estado) {
  auto& ln = listasNombradas;
  auto& il = itemsLinea;
  estado = 0;
  const std::string nombre = il.Texto8Item[1];
  // A refused definition: its message with the line, and the table as it was.
  auto rechaza = [&](const std::string& motivo) {
    lenguaje::avisa("SEGUIR", {"** ERROR ** " + motivo + std::string(recorta(nombre)),
                               "   Línea: " + std::string(recorta(il.LineaDatos))}, 80);
    estado = 1;
    lenguaje::marcaError();
  };
  if (NombreReservado(nombre)) return rechaza("Nombre de lista reservado: ");
  int indice = 0;
  for (int i = 1; i <= ln.NListas; ++i)
    if (ln.NombreLista[i] == nombre) indice = i;  // the last equal entry counts
  if (indice == 0 && ln.NListas >= kMaxListas) {
    lenguaje::avisaTexto("SEGUIR", "** ERROR ** Número excesivo de listas");
    estado = 1;
    lenguaje::marcaError();
    return;
  }
  // A new list must not take the name of an array the program keeps under the shared pair:
  // the list would delete it.
  if (indice == 0 && lenguaje::existeArrayEnteros(nombre))
    return rechaza("Nombre de lista ocupado por un dato del programa: ");
  // Lists live under the shared owner pair, where every reader finds them in place of its own
  // arrays of the same name: a list named as an array of the model would break the load.
  if (NombreDeArregloDelModelo(nombre))
    return rechaza("Nombre de lista reservado para un dato del modelo: ");
  MLISTA(3, nombre, INT_MIN, INT_MAX, informa, estado);
  std::vector<int> valores;
  if (lenguaje::leeArrayEnteros(nombre, valores) != 0 || valores.empty()) {
    lenguaje::avisa("SEGUIR", {"** ERROR ** Lista vacía: " + std::string(recorta(nombre)),
                               "   Línea: " + std::string(recorta(il.LineaDatos))}, 80);
    if (estado == 0) estado = 1;
    lenguaje::marcaError();
    return;
  }
  if (indice == 0) {
    indice = ++ln.NListas;
    ln.NombreLista[indice] = nombre;
  }
  ln.TamanoLista[indice] = static_cast<int>(valores.size());
}

int RecuperaLista(std::string_view nombre, std::span<int> buffer, int& n) {
  const std::string n8 = rellena(nombre, 8);
  auto falla = [&](std::string texto) {
    lenguaje::avisaTexto("SEGUIR", texto + std::string(recorta(n8)));
    lenguaje::avisaTexto("SEGUIR", "** ERROR ** En recuperación de listas");
    lenguaje::marcaError();
    return 1;
  };
  std::vector<int> valores;
  if (!lenguaje::existeArrayEnteros(n8) || lenguaje::leeArrayEnteros(n8, valores) != 0)
    return falla("No existe la lista:");
  n = static_cast<int>(valores.size());
  if (valores.size() > buffer.size()) return falla("Tamaño insuficiente para la lista:");
  std::copy(valores.begin(), valores.end(), buffer.begin());
  return 0;
}

void LeeListaLlaves(int primero, std::string_view informa, int& estado) {
  auto& il = itemsLinea;
  const bool conLlaves = il.LineaDatos.find('{') != std::string::npos;
  if (!conLlaves) {
    il.NListaItem = 0;
    estado = 5;
    lenguaje::avisa("SEGUIR", {"** ERROR ** Falta la lista entre llaves",
                               "Línea: " + std::string(recorta(il.LineaDatos))}, 80);
    return;
  }
  leeListaDeLinea(primero, primero, il.ListaItem, il.NListaItem, INT_MIN, INT_MAX, mismaPalabra(informa, "SI"),
                  estado);
}

}  // namespace korvane

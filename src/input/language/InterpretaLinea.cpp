// Splitting the logical line into typed items, with the assignments and named-list lines it
// executes on the spot; the save slot of the line; the text helpers of the items.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "input/input.h"
#include "input/language/interno.h"
#include "input/language/servicios.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

constexpr std::string_view kBlancos4 = "    ";

bool esSeparador(char c) { return c == ' ' || c == ',' || c == '\0' || c == '\t' || c == '!'; }
// The characters that end a word: the separators.
constexpr std::array<bool, 256> kCorta = [] {
  std::array<bool, 256> t{};
  for (const char c : {' ', ',', '\0', '\t', '!'}) t[static_cast<unsigned char>(c)] = true;
  return t;
}();
bool esComilla(char c) { return c == '"' || c == '\''; }

// Writes a text of exactly N characters in place (the buffers are reused line after line; a
// copy of a constant size is a few moves, where one of a variable size is a library call).
template <std::size_t N>
void pon(std::string& destino, const char* texto) {
  if (destino.size() != N) destino.resize(N);
  std::memcpy(destino.data(), texto, N);
}

// The text is the four-character word (a kind, a keyword): a compare of a constant size.
bool es4(const std::string& texto, const char (&palabra)[5]) {
  return texto.size() == 4 && std::memcmp(texto.data(), palabra, 4) == 0;
}

// The item's text at four characters (cut or blank-padded) is the word.
bool textoEs4(std::string_view texto, const char (&palabra)[5]) {
  for (std::size_t k = 0; k < 4; ++k)
    if ((k < texto.size() ? texto[k] : ' ') != palabra[k]) return false;
  return true;
}

// An item's kind and numbers blank; its texts are written next.
void limpiaValores(ItemsLinea& il, int i) {
  pon<4>(il.TipoItem[i], kBlancos4.data());
  pon<4>(il.ClaseNumItem[i], kBlancos4.data());
  pon<4>(il.MarcaNumItem[i], kBlancos4.data());
  il.EntItem[i] = 0;
  il.RealItem[i] = 0;
  il.DoblItem[i] = 0;
}

// Items beyond this one are blank already: a line clears only what the lines before it
// wrote (a data file of a million short lines would otherwise blank thirty items each time).
int gItemsEscritos = kMaxItems;

struct SlotGuardado {
  std::string LineaDatos;
  ItemsLinea::PorItem<std::string> TipoItem;
  TextosItems Textos;
  ItemsLinea::PorItem<int> EntItem{};
  ItemsLinea::PorItem<float> RealItem{};
  ItemsLinea::PorItem<double> DoblItem{};
};
SlotGuardado gSlot;

}  // namespace

namespace lenguaje {

void valoresDesdeDoble(int i, double v) {
  auto& il = itemsLinea;
  gItemsEscritos = std::max(gItemsEscritos, i);
  il.DoblItem[i] = v;
  il.RealItem[i] = std::fabs(v) < 3.4028234663852886E+38 ? static_cast<float>(v) : 0.0f;
  il.EntItem[i] = std::fabs(v) < 2147483647.0 ? static_cast<int>(std::trunc(v)) : 0;
}

bool esNumero(int i) { return mismaPalabra(itemsLinea.MarcaNumItem[i], "NUME"); }


}  // namespace lenguaje

void InterpretaLinea() {
  std::string& linea = itemsLinea.LineaDatos;
  if (linea.size() != static_cast<std::size_t>(kLongLinea)) linea = rellena(linea, kLongLinea);
  lenguaje::interpretaLinea(static_cast<int>(recorta(linea).size()));
}

namespace lenguaje {

void interpretaLinea(int largo) {
  auto& il = itemsLinea;
  auto& ec = estadoControl;
  std::string& linea = il.LineaDatos;

  const int escritos = std::min(gItemsEscritos, static_cast<int>(kMaxItems));
  il.NItems = 0;
  ec.LineaAsignada = 0;
  il.ItemFueraDeRango = 0;

  // Splitting: positions of the items (1-based, inclusive).
  // Written for every item found before they are read (no clearing: it is in the loop of every
  // line).
  std::array<int, kMaxItems + 1> ini, fin;
  enum class Estado { Fuera, Palabra, Comillas, Lista } estado = Estado::Fuera;
  char comilla = '"';
  bool demasiados = false;
  int n = 0;
  // Past the last character that is not blank nothing but blanks follows: the splitting
  // stops there (an item still open at the end is closed below as it would be by them).
  const int ultimo = largo;
  // The items that are plain integers (most items of a large model: node and element
  // numbers), read as the splitting passes over their digits, as enteroLlano reads them.
  std::uint32_t enteros = 0;
  std::array<int, kMaxItems + 1> valorEntero;
  // The characters inside an item are passed over in one tight loop each: only the one that
  // ends it (or a comment mark) goes through the states.
  int p = 1;
  while (p <= ultimo) {
    const char c = linea[p - 1];
    if (c == '!') break;  // the rest of the line is a comment, whatever the state
    if (estado != Estado::Fuera) {  // the character that ends the item
      fin[n] = p - 1;
      estado = Estado::Fuera;
      ++p;
      continue;
    }
    if (esSeparador(c)) {
      ++p;
      continue;
    }
    if (n == kMaxItems) {
      demasiados = true;
      break;
    }
    ++n;
    ini[n] = p++;
    if (esComilla(c)) {
      estado = Estado::Comillas;
      comilla = c;
      while (p <= ultimo && linea[p - 1] != comilla && linea[p - 1] != '!') ++p;
    } else if (c == '{') {
      estado = Estado::Lista;
      while (p <= ultimo && linea[p - 1] != '}' && linea[p - 1] != '!') ++p;
    } else {
      estado = Estado::Palabra;
      const bool signo = c == '+' || c == '-';
      if (signo || (c >= '0' && c <= '9')) {
        const int desde = signo ? p - 1 : p - 2;  // the first digit's place (from 0)
        int v = 0, k = desde;
        for (; k < ultimo && k - desde < 9; ++k) {
          const unsigned d = static_cast<unsigned char>(linea[k]) - unsigned{'0'};
          if (d > 9) break;
          v = v * 10 + static_cast<int>(d);
        }
        // Nine digits at most: a tenth one is no separator, and the item is no plain integer.
        if (k > desde && (k == ultimo || kCorta[static_cast<unsigned char>(linea[k])])) {
          valorEntero[n] = c == '-' ? -v : v;
          enteros |= std::uint32_t{1} << n;
        }
        p = k + 1;
      }
      while (p <= ultimo && !kCorta[static_cast<unsigned char>(linea[p - 1])]) ++p;
    }
  }
  if (estado == Estado::Palabra) fin[n] = ultimo;  // the blanks after it end a word
  else if (estado != Estado::Fuera) fin[n] = kLongLinea;  // a quote or a list runs to the end
  // Items that this line does not have are blank; those it has are written below.
  TextosItems& textos = il.Textos;
  std::memcpy(textos.linea.data(), linea.data(), kLongLinea);
  textos.largo.fill(0);
  // The line's own items are cleared one by one below, as they are read.
  for (int i = n + 1; i <= escritos; ++i) limpiaValores(il, i);
  gItemsEscritos = 0;
  if (demasiados)
    lenguaje::avisa("SEGUIR",
                    {" * ATENCION * En Lectura de línea",
                     "Demasiados datos (núm. máximo " + lenguaje::enCampo(kMaxItems, 3)},
                    60);
  if (n == 0) {
    il.NItems = 1;
    limpiaValores(il, 1);
    pon<4>(il.TipoItem[1], "COMN");
    gItemsEscritos = 1;
    return;
  }
  il.NItems = n;
  gItemsEscritos = n;

  int indiceAsignada = 0;  // the variable of item 1 of a three-item line
  for (int i = 1; i <= n; ++i) {
    const int s = ini[i], e = fin[i];
    textos.inicio[i] = static_cast<unsigned char>(s - 1);
    textos.largo[i] = static_cast<unsigned char>(std::min(e - s + 1, 80));
    const std::string_view texto = textos(i);
    const char c0 = texto[0];

    if (enteros & (std::uint32_t{1} << i)) {
      // Complete already, as the number reader would read it.
      const int v = valorEntero[i];
      pon<4>(il.TipoItem[i], "ENTE");
      pon<4>(il.ClaseNumItem[i], "ENTE");
      pon<4>(il.MarcaNumItem[i], "NUME");
      il.EntItem[i] = v;
      il.RealItem[i] = static_cast<float>(v);
      il.DoblItem[i] = static_cast<double>(v);
      continue;
    }
    if (c0 == '+' || c0 == '-' || c0 == '.' || (c0 >= '0' && c0 <= '9')) {
      limpiaValores(il, i);
      if (LeeNumero(lenguaje::unidadErrores(), linea, s, e, il.TipoItem[i], il.EntItem[i],
                    il.RealItem[i], il.DoblItem[i]) == 0) {
        if (lenguaje::numeroFueraDeRango() && il.ItemFueraDeRango == 0) il.ItemFueraDeRango = i;
        continue;
      }
    } else {
      limpiaValores(il, i);
      if (esComilla(c0)) {
        if (e > s + 1) {
          pon<4>(il.TipoItem[i], "TIRA");
          il.RealItem[i] = static_cast<float>(e - s) + static_cast<float>(s + 1.5) / 100.0f;
        } else {
          pon<4>(il.TipoItem[i], "COMN");
        }
        continue;
      }
      if (c0 == '{') {
        pon<4>(il.TipoItem[i], "LISA");
        continue;
      }
      if (c0 == '=') {
        pon<4>(il.TipoItem[i], "ALFA");
        continue;
      }
    }

    if (i == 1 && textoEs4(texto, "LIST")) {
      pon<4>(il.TipoItem[i], "LIST");
      ec.LineaLista = 1;
      continue;
    }
    int encontrada = 0, indice = 0, tamano = 0;
    BuscaLista(il.Texto8Item[i], encontrada, indice, tamano);
    if (encontrada) {
      pon<4>(il.TipoItem[i], "LIST");
      continue;
    }
    std::string tipo;
    double valor = 0;
    BuscaVariable(il.Texto12Item[i], encontrada, indice, tipo, valor);
    if (encontrada) {
      il.TipoItem[i] = tipo;
      lenguaje::valoresDesdeDoble(i, valor);
      if (n == 3 && i == 1) indiceAsignada = indice;
      continue;
    }
    if (e - s >= 79) continue;  // too long to be evaluated: kind stays blank

    // A word may be an expression. The attempt is silent and leaves the process state as
    // the caller had it, so that an error reported before this line stays visible.
    const int estadoAntes = EstadoProceso;
    int esExpresion = 0;
    InterpretaFuncs(texto, esExpresion, tipo, valor, 0);
    EstadoProceso = estadoAntes;
    if (!esExpresion) {
      pon<4>(il.TipoItem[i], "ALFA");
    } else {
      il.TipoItem[i] = tipo;
      lenguaje::valoresDesdeDoble(i, valor);
    }
  }

  // The plain integers have their classes already: a line of nothing else has no more to do.
  const std::uint32_t todos = (std::uint32_t{1} << (n + 1)) - 2;
  for (int i = 1; enteros != todos && i <= n; ++i) {
    if (enteros & (std::uint32_t{1} << i)) continue;
    const std::string& t = il.TipoItem[i];
    const bool entero = es4(t, "ENTE");
    const bool real = es4(t, "REAL") || es4(t, "DOBL");
    if (entero || real) {  // else both stay blank
      pon<4>(il.ClaseNumItem[i], entero ? "ENTE" : "REAL");
      pon<4>(il.MarcaNumItem[i], "NUME");
    }
  }

  // An assignment "name = value" (a line of a named list is defined below instead).
  const bool lineaLista = ec.LineaLista == 1 && textoEs4(textos(1), "LIST");
  if (n == 3 && ec.AsignacionPermitida == 1 && lenguaje::ejecutaLineas() &&
      textos(2)[0] == '=' && ec.SinAsignaciones == 0 && !lineaLista) {
    ec.LineaAsignada = 1;
    if (indiceAsignada > 0) {
      // A variable takes a number only: anything else would leave it silently at 0.
      if (lenguaje::esNumero(3)) {
        variablesUsuario.ValorVar[indiceAsignada] = il.DoblItem[3];
      } else {
        lenguaje::avisa("SEGUIR",
                        {"Error en Variable: " + std::string(recorta(il.Texto12Item[1])),
                         "   Línea: " + linea.substr(0, 70)},
                        80);
        lenguaje::marcaError();
      }
    } else {
      LecParamsG("VARS");
    }
  }

  // A named-list line; in a skipped region of the reader it is not executed.
  if (lenguaje::ejecutaLineas() && lineaLista && ec.LineasActivas == 1) {
    int estadoLista = 0;
    DefineLista("SI", estadoLista);
    if (estadoLista != 0) lenguaje::marcaError();
  }
}

}  // namespace lenguaje

void GuardaRecuperaLinea(std::string_view modo) {
  auto& il = itemsLinea;
  if (mismaPalabra(modo, "GUARDAR")) {
    gSlot.LineaDatos = il.LineaDatos;
    gSlot.TipoItem = il.TipoItem;
    gSlot.EntItem = il.EntItem;
    gSlot.RealItem = il.RealItem;
    gSlot.DoblItem = il.DoblItem;
    gSlot.Textos = il.Textos;
  } else if (mismaPalabra(modo, "RECUPERAR")) {
    if (gSlot.LineaDatos.empty()) return;  // nothing was kept yet
    gItemsEscritos = kMaxItems;
    il.LineaDatos = gSlot.LineaDatos;
    il.TipoItem = gSlot.TipoItem;
    il.EntItem = gSlot.EntItem;
    il.RealItem = gSlot.RealItem;
    il.DoblItem = gSlot.DoblItem;
    il.Textos = gSlot.Textos;
  }
}

void Mayusculas(std::string& texto) {
  for (char& c : texto)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void Minusculas(std::string& texto) {
  for (char& c : texto)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

int ComparaTextos(std::string_view frase, std::string_view linea, int& coincide) {
  auto& il = itemsLinea;
  if (linea.size() > static_cast<std::size_t>(kLongLinea)) {
    lenguaje::avisaTexto("SEGUIR", "** ERROR ** Linea demasiado larga");
    lenguaje::avisaTexto("SEGUIR", "   " + std::string(linea));
    return 1;
  }
  if (frase.size() > static_cast<std::size_t>(kLongLinea)) {
    lenguaje::avisaTexto("SEGUIR", "** ERROR ** Texto demasiado largo");
    lenguaje::avisaTexto("SEGUIR", "   " + std::string(frase));
    return 1;
  }
  const std::string copia = il.LineaDatos;
  const int nCopia = il.NItems;
  lenguaje::SinEjecutar sinEjecutar;  // the texts are only compared
  auto todasAlfa = [&](std::string_view referencia, std::string_view texto) {
    for (int i = 1; i <= il.NItems; ++i) {
      if (il.TipoItem[i] != "ALFA") {
        lenguaje::escribe(lenguaje::unidadErrores(),
                          " **ERROR** Dato " + std::to_string(i) + " no alfanumerico");
        lenguaje::escribe(lenguaje::unidadErrores(),
                          std::string(referencia) + std::string(recorta(texto)) + ")");
        return false;
      }
    }
    return true;
  };
  if (rellena(linea, kLongLinea) != il.LineaDatos) {
    il.LineaDatos = rellena(linea, kLongLinea);
    InterpretaLinea();
  }
  if (!todasAlfa("(Referencia=", linea)) return 1;
  std::vector<std::string> palabrasLinea;
  for (int i = 1; i <= il.NItems; ++i) palabrasLinea.push_back(il.Texto8Item[i]);

  il.LineaDatos = rellena(frase, kLongLinea);
  InterpretaLinea();
  if (!todasAlfa("(texto=", frase)) return 1;
  std::vector<std::string> palabrasFrase;
  for (int i = 1; i <= il.NItems; ++i) palabrasFrase.push_back(il.Texto8Item[i]);

  coincide = 0;
  if (palabrasLinea.size() >= palabrasFrase.size()) {
    coincide = 1;
    for (std::size_t i = 0; i < palabrasFrase.size(); ++i) {
      std::string a = palabrasFrase[i], b = palabrasLinea[i];
      Mayusculas(a);
      Mayusculas(b);
      if (a != b) coincide = 0;
    }
  }
  il.LineaDatos = copia;
  InterpretaLinea();
  il.NItems = nCopia;
  return 0;
}

}  // namespace korvane

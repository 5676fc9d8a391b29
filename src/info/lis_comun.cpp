// What the listings share.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <unordered_map>

#include "files/files.h"
#include "info/info.h"
#include "info/lis_interno.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane::listados {

// The pair in force is read into p1_ and p2_ before the new one is set; if that read fails,
// PONPREF is not reached and the pair stays as it was. ok_ is true only when both calls returned
// 0.
ParModelo::ParModelo() {
  ok_ = COGPREF(p1_, p2_) == 0 && PONPREF(kPrefModelo1, kPrefModelo2) == 0;
}

ParModelo::~ParModelo() {
  // The pair read at the start was a valid one, so it is set back without fail.
  if (!p1_.empty()) static_cast<void>(PONPREF(p1_, p2_));
}

bool hay(std::string_view nombre) {
  int existe = 0;
  return EXISTE(nombre, existe) == 0 && existe == 1;
}

// Each failure returns a fresh Arreglo, even when TAMANO has already filled the extents. Callers
// can therefore rely on p and the extents being 0 together: datosGrupo, for one, refuses every
// group through n2 == 0 when IGRU is missing.
Arreglo mira(std::string_view nombre) {
  Arreglo a;
  std::string tipo;
  int palabras = 0;
  if (!hay(nombre) || TAMANO(nombre, a.n1, a.n2, a.n3, tipo, palabras) != 0) return {};
  if (BUSCA(nombre, a.p) != 0) return {};
  return a;
}

std::string nombre(std::string_view raiz, int numero) {
  std::string n;
  if (NOMBRE(raiz, numero, n) != 0) return {};
  return n;
}

namespace {

// A rule such as 78('-') written as the literal it repeats: the formatter takes a group
// without fields after the last field for the place where the values would start again, and
// refuses the layout.
std::string reglasComoLiterales(std::string_view formato) {
  std::string r;
  std::size_t i = 0;
  while (i < formato.size()) {
    std::size_t j = i;
    while (j < formato.size() && std::isdigit(static_cast<unsigned char>(formato[j]))) ++j;
    // Digits count as a repeat only where a new item can begin. In A64 the 64 follows a letter, so
    // it is a width and is left alone.
    const bool inicio = i == 0 || formato[i - 1] == ',' || formato[i - 1] == '/' || formato[i - 1] == '(';
    if (inicio && j > i && j + 1 < formato.size() && formato[j] == '(' && formato[j + 1] == '\'') {
      const std::size_t cierre = formato.find('\'', j + 2);
      // The closing quote must be followed at once by the bracket, so a group that holds anything
      // besides one literal is copied unchanged. With 3('-'),I5 the digits end at j = 1 and the
      // quote closes at 4; the text is one character long, '---' is written and i goes on from 6.
      if (cierre != std::string_view::npos && cierre + 1 < formato.size() && formato[cierre + 1] == ')') {
        const int veces = std::stoi(std::string(formato.substr(i, j - i)));
        const std::string_view texto = formato.substr(j + 2, cierre - j - 2);
        r += '\'';
        for (int k = 0; k < veces; ++k) r += texto;
        r += '\'';
        i = cierre + 2;
        continue;
      }
    }
    // Copying it in one step keeps digits and brackets inside the text from being read as a rule.
    // A doubled quote passes as two adjoining literals, which gives the same characters; a literal
    // without its end runs to the end of the layout.
    if (formato[i] == '\'') {
      // A literal is copied whole.
      const std::size_t cierre = formato.find('\'', i + 1);
      const std::size_t fin = cierre == std::string_view::npos ? formato.size() : cierre + 1;
      r += formato.substr(i, fin - i);
      i = fin;
      continue;
    }
    r += formato.substr(i, j > i ? j - i : 1);
    i = j > i ? j : i + 1;
  }
  return r;
}

// The listings' formats are fixed texts written for millions of lines: each is rewritten once.
const std::string& formatoDe(std::string_view formato) {
  constexpr std::size_t kFormatosGuardados = 4096;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // The transparent hash and comparison let find take a string_view without building a string.
  // Growth of the map does not move its elements, so the pointer in ultimo survives later
  // insertions.
  static std::unordered_map<std::string, std::string, Hash, std::equal_to<>> tabla;
  // Lines of one kind come one after another: the last format is compared before any hashing.
  static std::string ultimoTexto;
  static const std::string* ultimo = nullptr;
  if (ultimo && formato == ultimoTexto) return *ultimo;
  auto it = tabla.find(formato);
  if (it == tabla.end()) {
    // A full table is emptied as a whole, which ends every reference returned before. Callers must
    // use the result at once and not keep it; ultimo is set again below, after the new entry is
    // in.
    if (tabla.size() >= kFormatosGuardados) tabla.clear();
    it = tabla.emplace(std::string(formato), reglasComoLiterales(formato)).first;
  }
  ultimoTexto.assign(formato);
  ultimo = &it->second;
  return *ultimo;
}

// Unit 0 stands for no listing: nothing is formatted and the count of lines is 0.
int escribeEn(int unidad, std::string_view formato, std::span<const rt::Valor> valores) {
  if (unidad == 0) return 0;
  return rt::escribeFormatoLineas(unidad, formatoDe(formato), valores);
}

void avisoEn(std::string_view modo, std::string_view formato,
             std::initializer_list<rt::Valor> valores) {
  const std::vector<std::string> lineas = rt::formatea(formatoDe(formato), valores);
  AVISOS(modo, lineas, kAnchoAviso, static_cast<int>(lineas.size()));
}

}  // namespace

int escribe(std::string_view formato, std::initializer_list<rt::Valor> valores) {
  return escribeEn(IFSAL, formato, std::span<const rt::Valor>(valores.begin(), valores.size()));
}

int escribe(std::string_view formato, const std::vector<rt::Valor>& valores) {
  return escribeEn(IFSAL, formato, valores);
}

void errores(std::string_view formato, std::initializer_list<rt::Valor> valores) {
  avisoEn("IFERR", formato, valores);
}

void evolucion(std::string_view formato, std::initializer_list<rt::Valor> valores) {
  avisoEn("IFEVD", formato, valores);
}

void errores(std::initializer_list<std::string> lineas) {
  std::vector<std::string> l(lineas);
  AVISOS("IFERR", l, kAnchoAviso, static_cast<int>(l.size()));
}

// The values of a group lie together, four to a column: group 3 is read from offsets 8 to 11. On
// false, dato is left untouched.
bool datosGrupo(int g, int (&dato)[4]) {
  const Arreglo igru = mira("IGRU");
  if (g < 1 || g > igru.n2 || igru.n1 < 4) return false;
  for (int k = 0; k < 4; ++k) dato[k] = enteroMD(igru.p + k + 4 * (g - 1));
  return true;
}

int dimensiones() {
  int n = NDIM;
  double d = 0.0;
  std::string t;
  // A failed query may have altered n, so NDIM is put back before the range is applied.
  if (inf_pc_a(0, "NDIM", n, d, t) != 0) n = NDIM;
  return std::clamp(n, 1, 3);
}

int pagina() {
  int lineas = 0;
  CabeceraPagina(IFSAL, lineas, 0);
  return lineas;
}

// The result has 4 * palabras characters whatever is found, with blanks where the state or a word
// is missing. The words of one state lie n1 apart: with n1 = 5, word 3 of state 2 is at offset 1 +
// 5 * 2 = 11.
std::string titulo(int estado, int palabras) {
  std::string t(4 * palabras, ' ');
  const Arreglo a = mira("TIHC");
  if (!a || estado < 1 || estado > a.n1) return t;
  for (int w = 1; w <= std::min(palabras, a.n2); ++w)
    t.replace(4 * (w - 1), 4, textoMD(a.p + (estado - 1) + a.n1 * (w - 1), 4), 4);
  return t;
}

std::string etiqueta(const std::string& texto) { return std::string(recorta(texto)); }

Seleccion::Seleccion(std::string_view lista, bool todo) {
  if (todo) return;
  const Arreglo a = mira(lista);
  if (!a) return;
  todos_ = false;
  for (int i = 0; i < a.n1; ++i) numeros_.push_back(enteroMD(a.p + i));
  // toma searches by halves and needs this order.
  std::sort(numeros_.begin(), numeros_.end());
  numeros_.erase(std::unique(numeros_.begin(), numeros_.end()), numeros_.end());
}

bool Seleccion::toma(int numero) const {
  return todos_ || std::binary_search(numeros_.begin(), numeros_.end(), numero);
}

void falta(std::string_view que) {
  errores("(' * ATENCION * Falta informacion de ',A31)", {rellena(que, 31)});
}

bool existen(std::initializer_list<Requisito> requisitos) {
  for (const Requisito& r : requisitos)
    if (!hay(r.arreglo)) {
      falta(r.texto);
      return false;
    }
  return true;
}

std::string columnas(std::initializer_list<Columna> lista, bool tras) {
  std::string linea;
  for (const Columna& c : lista) {
    linea.append(static_cast<std::size_t>(std::max(c.blancos, 0)), ' ');
    char digitos[24];
    const std::size_t largo =
        static_cast<std::size_t>(std::to_chars(digitos, digitos + sizeof digitos, c.valor).ptr - digitos);
    // A blank is forced only when text comes before and no blanks were asked. In width 5, 12345
    // then takes 6 columns and 123456 takes 7, while 1234 keeps its 5 because its padding already
    // separates it.
    const bool pegado = c.blancos <= 0 && (tras || !linea.empty());
    const std::size_t ancho = std::max<std::size_t>(static_cast<std::size_t>(std::max(c.ancho, 0)),
                                                    largo + (pegado ? 1 : 0));
    linea.append(ancho - largo, ' ');
    linea.append(digitos, largo);
  }
  return linea;
}

}  // namespace korvane::listados

// The table of contents, names and types, and the placement of blocks in the store.
#include <cstring>

#include "files/files.h"
#include "memory/almacen.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane::md {

namespace {

// Keeps named arrays and their table in one word store: data blocks grow up from the bottom and
// entries grow down from the top, so the two sides compete for the same free middle. coloca and
// libera handle the data side through the shared huecos and finDatos; tomaEntrada, escribeEntrada
// and borraEntrada handle the entries, the list of freed ones and the index by name. buscaEntrada
// looks names up through that index. The index key is read from the entry itself, so an entry must
// leave the index while it still holds its old name.
constexpr Clave kParComun = {'#', '#', '#', '#', '#', '#', '#', '#'};

struct CodigoTipo {
  std::string_view codigo;
  Tipo tipo;
};
// Bytes per element, then the alignment in words. The alignment equals the element's size in
// words, or 1 for E2, so an A12 block may start at words 1, 4, 7 and so on.
constexpr CodigoTipo kTipos[] = {
    {"E", {'E', 4, 1}},    {"E4", {'E', 4, 1}},   {"E2", {'H', 2, 1}},   {"R", {'R', 4, 1}},
    {"R4", {'R', 4, 1}},   {"D", {'D', 8, 2}},    {"D8", {'D', 8, 2}},   {"L", {'L', 4, 1}},
    {"L4", {'L', 4, 1}},   {"A", {'A', 4, 1}},    {"A4", {'A', 4, 1}},   {"A8", {'A', 8, 2}},
    {"A12", {'A', 12, 3}}, {"A40", {'A', 40, 10}}, {"A80", {'A', 80, 20}},
};

bool mismaClave(const std::int32_t* p, const Clave& c) { return std::memcmp(p, c.data(), 8) == 0; }

}  // namespace

Tipo tipoDe(std::string_view codigo) {
  // The table's codes carry no padding: the code without its own is compared once.
  const std::string_view t = recorta(codigo);
  for (const CodigoTipo& c : kTipos)
    if (t == c.codigo) return c.tipo;
  // An unknown code gives a default Tipo, not an error.
  return {};
}

// Entry 0 takes the last words of the store and higher numbers lie below it, so adding an entry
// moves none of the others.
std::int32_t* entrada(int e) {
  Almacen& a = almacen();
  return a.w + (a.capacidad - kPalabrasEntradaMD * (e + 1));
}

bool entradaLibre(int e) { return reinterpret_cast<const char*>(entrada(e))[0] == '*'; }

Clave nombreDe(int e) {
  Clave c;
  std::memcpy(c.data(), entrada(e) + kNombre, 8);
  return c;
}

Clave parDe(int e) {
  Clave c;
  std::memcpy(c.data(), entrada(e) + kPar, 8);
  return c;
}

std::string codigoTipo(int e) { return std::string(reinterpret_cast<const char*>(entrada(e) + kTipo), 4); }

// Asked by every look-up of an array: the entry's four characters read in place.
Tipo tipoEntrada(int e) { return tipoDe(std::string_view(reinterpret_cast<const char*>(entrada(e) + kTipo), 4)); }

// The cast comes before the first product, so the count is worked out in 64 bits: 50000 x 50000
// would already overflow an int.
std::int64_t elementos(int e) {
  return static_cast<std::int64_t>(campo(e, kN1)) * campo(e, kN2) * campo(e, kN3);
}

// Rounds up to whole words: 3 elements of 2 bytes are 6 bytes, and (6 + 3) / 4 gives 2 words.
int palabrasDe(const Tipo& t, std::int64_t n) {
  return static_cast<int>((n * t.bytes + 3) / 4);
}

int palabrasEntrada(int e) { return palabrasDe(tipoEntrada(e), elementos(e)); }

// Turns a 1-based start word into a 1-based element index for a view of that type. Word 5 is
// element 9 for 2-byte elements and element 3 for an alignment of 2. The division is exact only
// for starts that alinea could give.
int indiceVista(const Tipo& t, int palabra) {
  if (t.bytes == 2) return 2 * (palabra - 1) + 1;
  return (palabra - 1) / t.alineacion + 1;
}

bool claveNombre(std::string_view nombre, Clave& clave) {
  std::string_view s = recorta(nombre);
  // A leading '*' is refused because entradaLibre reads it as the mark of a free entry.
  if (s.empty() || s.size() > 8 || s[0] == ' ' || s[0] == '*') return false;
  clave.fill(' ');
  std::memcpy(clave.data(), s.data(), s.size());
  return true;
}

bool nombreReservado(const Clave& c) {
  std::string_view s(c.data(), 8);
  return mismaPalabra(s, "TODO") || mismaPalabra(s, "TCM") || mismaPalabra(s, "RTCM");
}

std::string texto(const Clave& c) { return std::string(c.data(), 8); }

std::string corto(const Clave& c) { return std::string(recorta(std::string_view(c.data(), 8))); }

namespace {
// The 8 characters of a name as one integer, used as the index key; memcpy lets p have any
// alignment.
std::uint64_t numero(const void* p) {
  std::uint64_t n;
  std::memcpy(&n, p, 8);
  return n;
}
}  // namespace

// Entries of the same name under different pairs share one list, so the pair is still to be
// compared after the look-up.
void indexa(int e) { almacen().indice[numero(entrada(e) + kNombre)].push_back(e); }

void desindexa(int e) {
  auto& m = almacen().indice;
  auto it = m.find(numero(entrada(e) + kNombre));
  if (it == m.end()) return;
  std::erase(it->second, e);
  if (it->second.empty()) m.erase(it);
}

void reindexa() {
  Almacen& a = almacen();
  a.indice.clear();
  for (int e = 0; e < a.nEntradas; ++e)
    if (!entradaLibre(e)) indexa(e);
}

// An entry of the current pair wins at once; one of the common pair is only remembered, since the
// current pair's may come later in the list. Gives -1 when neither exists.
int buscaEntrada(const Clave& nombre) {
  Almacen& a = almacen();
  auto it = a.indice.find(numero(nombre.data()));
  if (it == a.indice.end()) return -1;
  bool propio = a.par != kParComun;
  int comun = -1;
  for (int e : it->second) {
    const std::int32_t* p = entrada(e);
    if (mismaClave(p + kPar, a.par)) return e;
    if (propio && mismaClave(p + kPar, kParComun)) comun = e;
  }
  return comun;
}

// First word at or after w of the form k * alineacion + 1: with alignment 2, word 6 goes to 7 and
// word 7 stays.
int alinea(int w, int alineacion) {
  return ((w - 1 + alineacion - 1) / alineacion) * alineacion + 1;
}

// Only chooses and changes nothing; coloca carries the choice out. hueco stays 0 when the block
// goes at the end of the data.
Colocacion eligeSitio(int n, int alineacion, bool nuevaEntrada, int& ini, int& hueco) {
  Almacen& a = almacen();
  // A freed entry can be reused, so the table grows only when there is none.
  bool entradaNueva = nuevaEntrada && a.entradasLibres.empty();
  hueco = 0;
  ini = alinea(a.finDatos + 1, alineacion);
  // The data already reach the words that the extra entry would take, so no free block could help.
  if (a.finDatos > limiteDatos(entradaNueva)) return Colocacion::TablaLlena;
  // Best fit among the free blocks: the shortest that takes the block (the first of them by
  // start word); a block long enough for the words may still lose them to its alignment.
  for (auto it = a.huecos.porLargo.lower_bound({n, 0}); it != a.huecos.porLargo.end(); ++it) {
    auto [largo, b] = *it;
    int s = alinea(b, alineacion);
    if (static_cast<std::int64_t>(s) + n <= static_cast<std::int64_t>(b) + largo) {
      hueco = b;
      ini = s;
      break;
    }
  }
  if (hueco != 0) return Colocacion::Hecha;
  // End of the data area.
  if (static_cast<std::int64_t>(ini) + n - 1 > limiteDatos(entradaNueva)) return Colocacion::SinSitio;
  return Colocacion::Hecha;
}

// Last word the data may use, with room for one more entry when asked.
std::int64_t limiteDatos(bool entradaNueva) {
  Almacen& a = almacen();
  return static_cast<std::int64_t>(a.capacidad) -
         static_cast<std::int64_t>(kPalabrasEntradaMD) * (a.nEntradas + (entradaNueva ? 1 : 0));
}

Colocacion coloca(int n, int alineacion, bool nuevaEntrada, int& ini) {
  Almacen& a = almacen();
  int hueco = 0;
  Colocacion c = eligeSitio(n, alineacion, nuevaEntrada, ini, hueco);
  if (c != Colocacion::Hecha) return c;
  if (hueco != 0) {
    // The free block is taken out whole and what is left on either side goes back. For 4 words
    // aligned to 2 in a block of 10 at word 6, ini is 7, word 6 returns as a block of 1 and word
    // 11 as a block of 5.
    auto it = a.huecos.porInicio.find(hueco);
    int largo = it->second;
    a.huecos.quita(it);
    if (ini > hueco) a.huecos.pon(hueco, ini - hueco);
    int fin = ini + n;
    if (fin < hueco + largo) a.huecos.pon(fin, hueco + largo - fin);
    return c;
  }
  int libre = a.finDatos + 1;
  // finDatos must move before the gap is freed; otherwise libera would see the gap as the end of
  // the data and shrink the area instead of recording it.
  a.finDatos = ini + n - 1;
  libera(libre, ini - libre, true);  // the alignment gap, if any, is a free block of its own
  return c;
}

// Returns words to the free blocks, cleared unless the caller says they are zero already.
// Neighbouring free blocks are joined, so no two touch and none ends at finDatos.
void libera(int ini, int n, bool yaCero) {
  if (n <= 0) return;
  Almacen& a = almacen();
  if (!yaCero) ceros(ini, n);
  int b = ini, largo = n;
  auto& h = a.huecos.porInicio;
  auto sig = h.lower_bound(ini);
  if (sig != h.end() && sig->first == ini + n) {
    largo += sig->second;
    // The next position is taken first, because removing the block invalidates its iterator.
    auto siguiente = std::next(sig);
    a.huecos.quita(sig);
    sig = siguiente;
  }
  if (sig != h.begin()) {
    auto ant = std::prev(sig);
    if (ant->first + ant->second == ini) {
      b = ant->first;
      largo += ant->second;
      a.huecos.quita(ant);
    }
  }
  // With finDatos 20 and a free block at 11 to 14, freeing 15 to 20 joins them into 11 to 20 and
  // finDatos drops to 10.
  if (b + largo - 1 >= a.finDatos) {
    a.finDatos = b - 1;  // the block ends the data area: the area shrinks
  } else {
    a.huecos.pon(b, largo);
  }
}

// Makes no check for room: eligeSitio counts the extra entry under the same condition, an empty
// entradasLibres.
int tomaEntrada() {
  Almacen& a = almacen();
  if (!a.entradasLibres.empty()) {
    int e = a.entradasLibres.back();
    a.entradasLibres.pop_back();
    return e;
  }
  return a.nEntradas++;
}

void escribeEntrada(int e, const Clave& nombre, int inicio, int n1, int n2, int n3,
                    std::string_view codigo, const Clave& par) {
  std::int32_t* p = entrada(e);
  // Done before the new name is copied in, as desindexa finds the entry by the name it holds.
  // Under an unchanged name the index stays as it is, even if the pair changes.
  if (!entradaLibre(e) && numero(p + kNombre) != numero(nombre.data())) desindexa(e);
  // Must also be worked out before the copy below, which would make the names equal.
  bool nueva = entradaLibre(e) || numero(p + kNombre) != numero(nombre.data());
  std::memcpy(p + kNombre, nombre.data(), 8);
  p[kInicio] = inicio;
  p[kN1] = n1;
  p[kN2] = n2;
  p[kN3] = n3;
  std::string c = rellena(recorta(codigo), 4);
  std::memcpy(p + kTipo, c.data(), 4);
  std::memcpy(p + kPar, par.data(), 8);
  if (nueva) indexa(e);
}

// The block's size and the index key are read from the entry, so the '*' mark is written only
// after both have been used.
void borraEntrada(int e) {
  Almacen& a = almacen();
  libera(campo(e, kInicio), palabrasEntrada(e));
  desindexa(e);
  reinterpret_cast<char*>(entrada(e))[0] = '*';
  a.entradasLibres.push_back(e);
}

void aviso(std::string_view texto) { AVISOT("IFAVS", texto); }

void informa(std::string_view texto) { AVISOT("SEGUIR", texto); }

// Hands resultado back so that a caller can report and return in one statement.
int avisoNombre(std::string_view rutina, std::string_view nombre, int resultado) {
  aviso("** ERROR ** En " + std::string(rutina) + ". Nombre de variable no válido (" +
        std::string(nombre) + ")");
  return resultado;
}

int avisoNoExiste(std::string_view rutina, const Clave& nombre) {
  aviso("** ERROR ** En " + std::string(rutina) + ". No existe " + texto(nombre) + " " +
        texto(almacen().par));
  return 1;
}

}  // namespace korvane::md

// Inside of the work store: its state block and the helpers the routines share.
// Not for the rest of the program, which includes memory/memory.h.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvane::md {

// An element type of the store.
struct Tipo {
  char clase = 0;     // 'E' integer, 'H' 16-bit integer, 'R' real, 'D' double, 'L' logical, 'A' text
  int bytes = 0;      // bytes of one element
  int alineacion = 1; // words between possible start words (a start word w has (w-1) % alineacion == 0)
  bool valido() const { return clase != 0; }
  bool operator==(const Tipo&) const = default;
};
// The type of a code ("E", "E4", "D8", "A12", ...); an invalid Tipo for an unknown code.
Tipo tipoDe(std::string_view codigo);

// A name or owner word, blank-padded, as it lies in the table of contents.
using Clave = std::array<char, 8>;

// The free blocks inside the data area, by start word and by length.
struct Huecos {
  std::map<int, int> porInicio;            // start word -> words
  std::set<std::pair<int, int>> porLargo;  // (words, start word)
  void pon(int ini, int largo) {
    porInicio.emplace(ini, largo);
    porLargo.emplace(largo, ini);
  }
  void quita(std::map<int, int>::iterator it) {
    porLargo.erase({it->second, it->first});
    porInicio.erase(it);
  }
  void vacia() {
    porInicio.clear();
    porLargo.clear();
  }
};

struct Registro {
  int palabra = 0;
  bool movido = false;
};

struct Almacen {
  std::int32_t* w = nullptr;        // word i of the store is w[i - 1]
  std::size_t bytesMapa = 0;
  int capacidad = 0;
  int finDatos = 0;                 // last word of the data area; words beyond it are free
  int nEntradas = 0;                // entries of the table of contents, deleted ones included
  std::vector<int> entradasLibres;  // deleted entries that a new array can take
  Huecos huecos;                    // free blocks inside the data area
  // Live entries by name (the 8 characters as one number), whatever their owner pair.
  std::unordered_map<std::uint64_t, std::vector<int>> indice;
  Clave par{};                      // current owner pair
  // As many registrations as services hold open (a full table would fail an evaluation only
  // because services were left open elsewhere).
  std::vector<Registro> registro;
  int nRegistros = 0;
  std::int64_t memoriaDisponible = -1;  // MEMDISP budget set by the program; -1: not set
};
Almacen& almacen();
// Allocates (or clears) the words and empties the table, the free space and the registry.
int iniciaPalabras(int palabras);

// Fields of a table-of-contents entry (0-based entry number e).
enum Campo { kNombre = 0, kInicio = 2, kN1 = 3, kN2 = 4, kN3 = 5, kTipo = 6, kPar = 7 };
std::int32_t* entrada(int e);
inline int campo(int e, Campo c) { return entrada(e)[c]; }
bool entradaLibre(int e);
Clave nombreDe(int e);
Clave parDe(int e);
Tipo tipoEntrada(int e);
std::string codigoTipo(int e);   // the type code as created, 4 characters
std::int64_t elementos(int e);
int palabrasDe(const Tipo& t, std::int64_t elementos);
int palabrasEntrada(int e);
// Start index of a start word in the view of the type.
int indiceVista(const Tipo& t, int palabra);
std::uint8_t* bytesPalabra(int palabra);

// Name checks: a valid name has 1 to 8 characters and does not begin with a blank or "*".
bool claveNombre(std::string_view nombre, Clave& clave);
bool nombreReservado(const Clave& clave);
std::string texto(const Clave& c);  // the 8 characters
std::string corto(const Clave& c);  // without trailing blanks

// Keeps entry e in the index of names, or takes it out (before its name changes).
void indexa(int e);
void desindexa(int e);
// The index made again from the table (after the entries have been renumbered).
void reindexa();

// The entry that the name resolves to under the current pair: the current pair's own, else
// the shared "####"+"####" one; -1 when none.
int buscaEntrada(const Clave& nombre);

// The store's own failure message: warnings file only (the caller reports in its own words).
void aviso(std::string_view texto);
// A report that the user asked for (warnings file and window).
void informa(std::string_view texto);
// "Nombre no válido" message of a routine; returns its failure result.
int avisoNombre(std::string_view rutina, std::string_view nombre, int resultado = 1);
// "No existe" message of a routine (other than BUSCA's error 150); returns 1.
int avisoNoExiste(std::string_view rutina, const Clave& nombre);

// Zero-fills words [ini, ini + n).
void ceros(int ini, int n);
// A start word at or after w aligned for the type.
int alinea(int w, int alineacion);

// Room for a block of n words aligned as given: a free block (best fit) or the end of the data
// area. With nuevaEntrada the table of contents must also take one more entry.
enum class Colocacion { Hecha, SinSitio, TablaLlena };
// Where coloca would put the block (ini), and the free block it would take (0: the end area).
Colocacion eligeSitio(int n, int alineacion, bool nuevaEntrada, int& ini, int& hueco);
// Last word that data may take, with one more table entry or not.
std::int64_t limiteDatos(bool entradaNueva);
Colocacion coloca(int n, int alineacion, bool nuevaEntrada, int& ini);
// Gives the words [ini, ini + n) back to the free space, zero-filling them unless they are
// zero already.
void libera(int ini, int n, bool yaCero = false);

// A table-of-contents entry for a new array (a deleted one, else a new one at the bottom).
int tomaEntrada();
void escribeEntrada(int e, const Clave& nombre, int inicio, int n1, int n2, int n3,
                    std::string_view codigo, const Clave& par);
// Deletes the array of entry e: words zero and free, entry marked "*".
void borraEntrada(int e);

// The common body of CREA, CREA_C and CREA_0.
enum class ModoCrea { Nueva, Limpia, Conserva };
int crea(std::string_view rutina, ModoCrea modo, std::string_view nombre, std::string_view tipo,
         int n1, int n2, int n3, int& inicio);

// Rearranges the elements of an array of extents a into extents b in place (the kept elements
// keep their (i, j, k)); `destino` may equal `origen`. Words outside the kept elements are not
// touched.
void reordena(std::uint8_t* origen, std::uint8_t* destino, int bytes, const int a[3],
              const int b[3]);

}  // namespace korvane::md

// The work store: one block of 32-bit words that holds every named array of the program.
//
// An array has a name of up to 8 characters, an owner pair (two words of 4 characters), a type
// code and three extents (each at least 1). Element (i, j, k) of an array of extents
// (n1, n2, n3) with start index p lies at p + (i-1) + n1*(j-1) + n1*n2*(k-1) of the view of its
// own element type, 1-based:
//
//   type code            element             view             start index from start word w
//   "E"  "E4"            32-bit integer      enteroMD         w
//   "E2"                 16-bit integer      entero2MD        2*(w-1) + 1
//   "R"  "R4"            32-bit real         realMD           w
//   "D"  "D8"            64-bit real         dobleMD          (w-1)/2 + 1
//   "L"  "L4"            logical (0 / 1)     logicoMD         w
//   "A"  "A4"            text of 4           textoMD(p, 4)    w
//   "A8" "A12" "A40" "A80"  text of 8..80    textoMD(p, n)    (w-1)/(n/4) + 1
//
// Every start word is aligned so that the start index is whole in its own view.
//
// Names are found under the current owner pair (COGPREF / PONPREF); an array stored under
// "####"+"####" is seen under every pair, and one under the current pair wins over it. New
// arrays are always made under the current pair.
//
// The table of contents lies at the top of the store and grows downwards, 9 words an entry:
// name (2 words), start word, three extents, type code, owner pair (2 words); a deleted
// entry keeps its place with "*" as the first character of its name until COMPAD.
//
// Free space is always zero, so a new array reads as zeros without a sweep; the words are
// allocated once and the memory is only touched as it is used.
//
// Results: 0 success, 1 failure with the store's own message already written. Look-ups
// (BUSCA, TAMANO) give 0 found, 1 not found, 2 invalid name.
//
// A start index, and any reference or pointer obtained from the views, is valid only until the
// next call that can move arrays: CREA, CREA_C, CREA_0, BORRA, REDUCE, AMPLIA, CAMBIA, COPIMD,
// SUMAMD, MULFAMD, COMPAD, INICMD. Look the array up again after such a call (or learn of a
// compaction through MOVIMD).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

inline constexpr int kPalabrasMD = 40'000'000;   // default size of the store in words
inline constexpr int kPalabrasEntradaMD = 9;     // words of one table-of-contents entry

// Clears the whole store: every word 0, the table of contents and the move registry empty,
// the owner pair "####"+"####". The words are (re)allocated when the size changes.
[[nodiscard]] int INICMD(int palabras = kPalabrasMD);
// The size of the store in words (0 before INICMD).
[[nodiscard]] int capacidadMD();

// The smallest and largest store that the setting KORVANE_PALABRAS may ask for, in words (the
// largest keeps every start index of every view within a 32-bit integer).
inline constexpr int kPalabrasMinimasMD = 100'000;
inline constexpr int kPalabrasMaximasMD = 2'000'000'000;
// The store's size when nothing sets it: half the machine's physical memory, no less than
// kPalabrasMD and no more than kPalabrasMaximasMD words. Only the words in use take memory, so a
// large store costs nothing to a small model.
[[nodiscard]] int PalabrasPorDefectoMD();
// The size in words of the store for a new model: the whole number of words in the environment
// variable KORVANE_PALABRAS when it is set, else porDefecto. -1 when the variable holds anything
// else (a word, a fraction, a value out of range), with the message written.
[[nodiscard]] int PalabrasAlmacenMD(int porDefecto);
// The name of that setting, for the messages that tell what would make a model fit.
inline constexpr const char* kVariablePalabrasMD = "KORVANE_PALABRAS";

// Creates a zero-filled array under the current pair. Fails when the name already exists (as
// the look-up sees it), the name or type code is invalid, an extent is below 1, there is no
// room or no room for its table-of-contents entry.
[[nodiscard]] int CREA(std::string_view nombre, std::string_view tipo, int n1, int n2, int n3, int& inicio);
// As CREA; an existing array of the same type and extents is zero-filled and kept, one of
// another type or shape is replaced by a new one.
[[nodiscard]] int CREA_C(std::string_view nombre, std::string_view tipo, int n1, int n2, int n3, int& inicio);
// As CREA; an existing array of the same type and extents is returned unchanged, one of
// another type or shape is a failure.
[[nodiscard]] int CREA_0(std::string_view nombre, std::string_view tipo, int n1, int n2, int n3, int& inicio);

// Start index of an array in the view of its own type. Not found: 1 and the line
// "** ERROR (150). No existe ..." on the warnings file.
[[nodiscard]] int BUSCA(std::string_view nombre, int& inicio);
// existe 1 when the array is seen under the current pair, else 0; no message. Result 1 only
// for an invalid name.
[[nodiscard]] int EXISTE(std::string_view nombre, int& existe);
// Extents, type code (4 characters, as created) and size in words of an array; no message.
[[nodiscard]] int TAMANO(std::string_view nombre, int& n1, int& n2, int& n3, std::string& tipo, int& palabras);

// Deletes an array (its words zero-filled and free). "TODO" deletes every array and empties
// the move registry (so that every service looks its arrays up again); the pair stays.
[[nodiscard]] int BORRA(std::string_view nombre);
// Zero-fills the whole array in place.
[[nodiscard]] int LIMPIA(std::string_view nombre);
// Shrinks the array in place by d1, d2, d3 elements in its three extents (0 keeps one); the
// kept elements keep their (i, j, k); the released tail becomes free (zero) space.
[[nodiscard]] int REDUCE(std::string_view nombre, int d1, int d2, int d3);
// Enlarges the array by d1, d2, d3 (each at least 0); old elements keep their (i, j, k), new ones
// are zero. The array may move.
[[nodiscard]] int AMPLIA(std::string_view nombre, int d1, int d2, int d3);

// The largest number of elements of the type that a following CREA can place, and the start
// index they would have (end of the data area or the largest free block, whichever is larger).
[[nodiscard]] int HUECO(std::string_view tipo, int& cantidad, int& inicio);

// How much the run-time heap may still allocate for the analysis: in bytes for "B", in
// elements for "E", "R", "D". The budget is a setting, not a probe (under overcommit a probe
// says nothing): PonMemoriaDisponibleMD, else the environment variable
// KORVANE_MEMORIA_ANALISIS (bytes), else a quarter of the physical memory. With informe 1 the
// value is also written to the warnings file and window.
[[nodiscard]] int MEMDISP(std::int64_t& cantidad, std::string_view tipo, int informe);
// Sets the heap budget of MEMDISP in bytes; a negative value returns to the default.
void PonMemoriaDisponibleMD(std::int64_t bytes);
// True when the budget was given (by the program or the environment), not the default.
bool MemoriaDisponibleFijadaMD();
// Where the budget comes from: 1 given by the program, 2 the environment, 0 the default.
[[nodiscard]] int OrigenMemoriaDisponibleMD();

// The same budget in bytes, as the analysis's memory plan and the laws along the bars take it:
// the heap the band blocks may use, the value given by PonPresupuestoMemoriaAnalisis, else the
// environment variable KORVANE_MEMORIA_ANALISIS (bytes), else a quarter of the physical memory.
// Systems of NEQ x band up to 1,000,000 plan with 10,001,000 bytes unless a value was given.
double PresupuestoMemoriaAnalisis();
// A negative value returns to the environment or the default.
void PonPresupuestoMemoriaAnalisis(double bytes);

// Name of member `numero` (1 to 99) of a numbered family: the root's text before its first
// blank and the number in two digits ("DE", 3 -> "DE03"). Fails when the number is out of
// range or the name would pass 8 characters.
[[nodiscard]] int NOMBRE(std::string_view raiz, int numero, std::string& nombre);
// Renames an array; an array that already bears the new name is deleted first.
[[nodiscard]] int CAMBIA(std::string_view viejo, std::string_view nuevo);
// Copies a whole array; a missing target is created with the source's type and extents, a
// target of another type or shape is a failure.
[[nodiscard]] int COPIMD(std::string_view origen, std::string_view destino);
// destino := f1*a1 + f2*a2, element by element, on real ("R" or "D") arrays of one type and shape;
// a missing target is created like a1.
[[nodiscard]] int SUMAMD(double f1, std::string_view a1, double f2, std::string_view a2,
           std::string_view destino);
// destino := f*origen, as SUMAMD.
[[nodiscard]] int MULFAMD(double f, std::string_view origen, std::string_view destino);

// Named scalars and whole arrays between the store and the caller. Integer routines take "E"
// (and "L") arrays, double routines "D", text routines any text type. The one-value routines
// read or write the first element.
[[nodiscard]] int LECMDE1(std::string_view nombre, int& valor);
[[nodiscard]] int ESCMDE1(std::string_view nombre, int valor);
[[nodiscard]] int LECMDD1(std::string_view nombre, double& valor);
// Every value of a small double array (one value, or the three of a direction).
[[nodiscard]] int LECMDD1(std::string_view nombre, std::span<double> valores);
[[nodiscard]] int ESCMDD1(std::string_view nombre, double valor);
[[nodiscard]] int LECMDA1(std::string_view nombre, std::string& texto);
[[nodiscard]] int LECMDL1(std::string_view nombre, bool& valor);
[[nodiscard]] int ESCMDL1(std::string_view nombre, bool valor);
// The caller's span must hold at least the array's elements.
[[nodiscard]] int LECMDE(std::string_view nombre, std::span<int> valores);
[[nodiscard]] int LECMDD(std::string_view nombre, std::span<double> valores);
// The array's characters cut into texts of `largo` characters (0: the array's own width).
[[nodiscard]] int LECMDA(std::string_view nombre, std::vector<std::string>& textos, int largo = 0);
[[nodiscard]] int ESCMDE(std::string_view nombre, std::span<const int> valores);
[[nodiscard]] int ESCMDD(std::string_view nombre, std::span<const double> valores);
// Each text cut or blank-padded to `largo` characters (0: the array's own width), joined, fills
// the array; the texts must cover the whole array.
[[nodiscard]] int ESCMDA(std::string_view nombre, std::span<const std::string> textos, int largo = 0);

// Removes every free block, slides the later arrays down (keeping their alignment), drops the
// deleted table-of-contents entries and marks the MOVIMD registrations that the move reaches.
[[nodiscard]] int COMPAD();

// The current owner pair, two words of 4 characters.
[[nodiscard]] int COGPREF(std::string& p1, std::string& p2);
// Sets the current owner pair; each word has 1 to 4 characters.
[[nodiscard]] int PONPREF(std::string_view p1, std::string_view p2);
// The current owner pair as its eight characters, set back as they are: a service that gives
// its caller's pair back on every request does so without the checks of a new pair.
using ParMD = std::array<char, 8>;
ParMD ParActualMD();
void RestauraParMD(const ParMD& par);
// Sets an owner pair for the life of the object and gives the previous pair back at its end,
// whatever way the routine that holds it returns.
class ParPropietarioMD {
 public:
  ParPropietarioMD(std::string_view p1, std::string_view p2);
  ~ParPropietarioMD();
  ParPropietarioMD(const ParPropietarioMD&) = delete;
  ParPropietarioMD& operator=(const ParPropietarioMD&) = delete;
  // false when the pair could not be kept or set (the store has written why).
  bool ok() const { return ok_; }

 private:
  ParMD previo_;
  bool ok_ = false;
};

// Writes on a text unit: "TCM" the table of contents, "RTCM" its summary, "TODO" the table and
// every array, any other name that array's values. A name not found writes a notice instead
// and returns 0.
[[nodiscard]] int VUELCA(std::string_view nombre, int unidad);

// The memory-move registry of the services that keep start indices. Orders: "PPMD" registers
// the word (the highest start word of the service's arrays), "EMMD" marks its latest
// registration as current, "QPMD" removes it, "IMMD" sets flag 1 when a compaction has moved a
// block starting at or below the word since it was registered or marked, or when the word is
// not registered. flag 1 also for a word outside the store or an unknown order. The registry
// holds as many registrations as are made. The label is not interpreted; the result is 0.
int MOVIMD(std::string_view etiqueta, std::string_view orden, int palabra, int& flag);
// The registrations the registry holds now.
[[nodiscard]] int RegistrosMD();

// Typed views of the store, 1-based, indexed by the start index in the array's own view. Valid
// only until the next call that can move arrays (see above).
std::int32_t& enteroMD(int i);
std::int16_t& entero2MD(int i);
float& realMD(int i);
double& dobleMD(int i);
std::int32_t& logicoMD(int i);
// First character of element i of a text array of `ancho` characters (4, 8, 12, 40 or 80).
char* textoMD(int i, int ancho);

}  // namespace korvane

// The element-matrix file "IERI": its records, the closing of a written block and the walk of a
// group's elements block by block, from the file or from the block arrays kept in the store.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/almacen.h"

namespace korvane::analisis {

// ---- Element-matrix file --------------------------------------------------------------------

// One record of "IERI": nb, elast, n, m, then ML (n x nblox), RIG (m x nblox) and the tails
// (t1, t2, t3 values per column, nblox columns each).
//
// The record length the file is registered with, in the file table's units: an upper bound of
// kLongitudIERIElemento per element of a block and kLongitudIERICabecera for the record's head.
inline constexpr int kLongitudIERIElemento = 3872;
inline constexpr int kLongitudIERICabecera = 8;
constexpr int longitudRegistroIERI(int nblox) {
  return kLongitudIERIElemento * nblox + kLongitudIERICabecera;
}
// The values per element of a bar group's block arrays, in the order of a record: the rows of ML
// (the equation numbers of its degrees of freedom), the packed stiffness RIG and the tails STRI,
// ST and RIL. A plane element's follow from its nodes.
struct FormaBloqueBarra {
  int ml, rig, stri, st, ril;
};
inline constexpr FormaBloqueBarra kBloqueBarraArticulada{6, 21, 6, 6, 21};
inline constexpr FormaBloqueBarra kBloqueBarraRigida{12, 78, 144, 9, 78};
//
// A record of many elements is tens of megabytes, read again by every step that walks the
// elements: its arrays keep their storage from one reader to the next (a freed array of a size
// read again is handed back to the next reader) and are not cleared before a read fills them.
void* tomaMemoriaRegistro(std::size_t bytes);
void devuelveMemoriaRegistro(void* p, std::size_t bytes);
// Frees the storage kept for the next reader.
void liberaMemoriaRegistros();
template <class T>
struct AsignadorRegistro : ConstruccionSinValor {
  using value_type = T;
  AsignadorRegistro() = default;
  template <class U>
  AsignadorRegistro(const AsignadorRegistro<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(tomaMemoriaRegistro(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { devuelveMemoriaRegistro(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const AsignadorRegistro<U>&) const { return true; }
};
template <class T>
using VectorRegistro = std::vector<T, AsignadorRegistro<T>>;
struct RegistroIERI {
  int nb = 0, elast = 0, n = 0, m = 0;
  VectorRegistro<int> ml;
  VectorRegistro<double> rig, cola1, cola2, cola3;
};
// Writes the block arrays of the store as one record; the status of the file layer, or 0.
[[nodiscard]] int escribeRegistroIERI(int unidad, int nb, int elast, int n, int m, int nblox, const int* ml,
                        const double* rig, const double* t1, int l1, const double* t2, int l2,
                        const double* t3, int l3);
// What becomes of a routine that fills the block arrays element by element once a block is
// written.
enum class FinBloque { Sigue, FalloEscritura, FalloAlmacen };
// After the record of the block ending at element e (b elements) was written with status
// `escritura`: a failed write is reported naming the routine; when more elements follow the block
// arrays are cleared for the next block and b starts again at 0. A store that cannot clear them is
// reported as unrecoverable.
FinBloque cierraBloqueIERI(int escritura, std::string_view rutina, int unidad, int& b, int e,
                           int ultimo, std::span<const char* const> bloques);
// Deletes the block arrays once the group is done; false (reported as unrecoverable) when the
// store fails.
bool borraBloquesIERI(std::string_view rutina, std::span<const char* const> bloques);
// The parts of a record besides ML that a reader takes: a part left out is passed over in the
// file (a results step that reads the tails only reads a quarter of a truss record) and its
// array of the record is left empty.
enum PartesIERI : unsigned {
  kParteRigidez = 1u,
  kParteCola1 = 2u,
  kParteCola2 = 4u,
  kParteCola3 = 8u,
  kTodasLasPartes = 15u,
};
// Reads the next record of an element kind with n rows of ML, m packed values and tails of
// l1, l2, l3 values per column; 0 read, otherwise not 0 (also for a record of another kind).
[[nodiscard]] int leeRegistroIERI(int unidad, int nblox, int n, int m, int l1, int l2, int l3, RegistroIERI& r,
                    unsigned partes = kTodasLasPartes);

// Walks the elements of one group block by block: the records of the element file (of the
// group's shape: n rows of ML, m packed values, tails of colas[k] values per column), or the
// block arrays kept in the store (ML, RIG and the tails named in nombres) holding the whole
// group. The pointers are those of the current element.
struct CursorBloques {
  int unidad = 0;
  bool archivo = false;
  int nblox = 0, n = 0, m = 0, elementos = 0;
  int colas[3] = {0, 0, 0};
  const char* nombres[3] = {nullptr, nullptr, nullptr};
  // What the walk reads of each record of the file (rig() and cola(k) only of what it reads).
  unsigned partes = kTodasLasPartes;
  RegistroIERI reg;
  int p = 0, nb = 0;
  // To the next element of the group; 0, or the status of a failed read of the file.
  [[nodiscard]] int siguiente();
  const int* ml() const;
  const double* rig() const;
  const double* cola(int k) const;
  // The block arrays kept in the store are looked up once per walk, at their first use, not
  // for every element: a walker that calls what may move the store (an information service)
  // has them looked up again with this.
  void rebusca() { inicios[0] = inicios[1] = inicios[2] = inicios[3] = inicios[4] = -1; }

 private:
  mutable int inicios[5] = {-1, -1, -1, -1, -1};  // ML, RIG, the three tails; -1 not looked up
  int inicio(int k, const char* nombre) const;
};
// A cursor over a group of truss bars: the results of a truss bar need only ML and the tails
// STRI and ST (the stiffness RIG and the tail RIL are not read from the file).
CursorBloques cursorBarras(int unidad, bool archivo, int elementos);
// A cursor over a group of frame bars: ML and the tails STRI, ST, RIL of the frame-bar sizes
// (the stiffness RIG is not read from the file).
CursorBloques cursorBarrasRigidas(int unidad, bool archivo, int elementos);

// Degrees of freedom of one element (rows of ML) by element type and nodes per element: 6 truss
// bar, 12 frame bar, 3 per node of a plane element.
[[nodiscard]] int filasElemento(int tipo, int nudos);

// Passes over the records of a group of `cuenta` elements (one record per block); 1 when a
// record cannot be read (the file ends early or fails), so that what follows is not read from
// the wrong place.
[[nodiscard]] int saltaRegistros(int unidad, int cuenta);

// Whether the element matrices stay in the store instead of the file: fewer than two groups and
// one block of elements holds them all.
bool matricesEnMemoria();

}  // namespace korvane::analisis

// Store look-ups that the analysis files share, and the construction of large work arrays.
#pragma once
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "memory/asignador.h"

namespace korvane::analisis {

// The allocators of large work arrays (ConstruccionSinValor, AsignadorBloques) are the store's:
// memory/asignador.h.

// ---- Store ---------------------------------------------------------------------------------

// Pointers into the views at a start index (valid until the next call that can move arrays).
int* E(int inicio);
double* D(int inicio);
// 1 when the array is seen under the current pair.
bool existe(std::string_view nombre);
// Member of a numbered family ("DE", 3 -> "DE03"); "" when the name cannot be built.
std::string nombre(std::string_view raiz, int numero);
// Start index of an existing array, or 0 (with the store's message) when it is missing.
[[nodiscard]] int busca(std::string_view nombre);
// Total elements of an array (0 when it does not exist), and its first extent.
[[nodiscard]] int elementos(std::string_view nombre);
[[nodiscard]] int extension1(std::string_view nombre);
[[nodiscard]] int extension2(std::string_view nombre);
// ---- Element groups ------------------------------------------------------------------------

// The element groups' table IGRU (E, 4 x NGE): a column a group, holding its element type
// (1 space truss bar, 2 space frame bar, 3 plane element), its number of elements, its plane
// kind (1 plane stress, 2 plane strain) and its nodes per element, in that order.
inline constexpr int kFilasGrupo = 4;
inline constexpr int kTipoGrupo = 0, kElementosGrupo = 1, kSubtipoGrupo = 2, kNudosGrupo = 3;
// The column of group g (from 1), valid until the next call that can move arrays.
const int* filaGrupo(int g);

// A group and its run in the element order (the elements are numbered through the groups in
// order, from 1): its number, its IGRU column and its first and last element.
struct TramoGrupo {
  int g = 0;
  int tipo = 0, cuenta = 0, subtipo = 0, nudos = 0;
  int primero = 0, ultimo = 0;
};
// Every group's run, in order; a copy, so it stays valid whatever moves the store's arrays.
std::vector<TramoGrupo> tramosGrupos();

// Creates (or clears and reuses) an array; 0 with the unrecoverable-error report naming the
// routine when the store fails.
[[nodiscard]] int creaC(std::string_view nombre, std::string_view tipo, int n1, int n2, int n3,
          std::string_view rutina);

}  // namespace korvane::analisis

// The mesh generator's state block and its steps, shared by the files of the generator only.
#pragma once
#include <array>
#include <string>

namespace korvane::malla {

constexpr int kSuperMax = 20, kSupernudosMax = 200, kSistemasMax = 20, kLineasMax = 21;
constexpr int kNudosMax = 1000, kElementosMax = 1000;

struct Superelemento {
  int filas = 0, columnas = 0, paso = 0;
  std::array<int, 9> nodos{};  // slots 1..8; a 4-node superelement fills 1, 3, 5, 7
  int material = 0, geometria = 0, tipo = 0;
};

struct Elemento {
  std::array<int, 10> n{};  // node numbers 1..9 (one more place for the variable-order pass)
  int nn = 0, material = 0, geometria = 0, tipo = 0, borde = 0;
};

struct ComunMalla {
  // What the superelement file gives.
  int NSUP = 0, NNUD = 0, NSIST = 0, TIMP = 0, OREN = 0;
  std::string TSAL = "PEMO", titulo;
  std::array<float, kSupernudosMax + 1> XS{}, YS{};
  std::array<Superelemento, kSuperMax + 1> se{};
  int MAXADJ = 24;
  // The generated mesh.
  int NNOD = 0, NELE = 0, NBAND = 0;
  std::array<float, kNudosMax + 1> X{}, Y{};
  std::array<Elemento, kElementosMax + 1> el{};
  std::array<std::array<int, 5>, kSuperMax + 1> vecino{};
  std::array<int, kSuperMax + 1> contacto{};
  std::array<std::array<std::array<int, kLineasMax + 1>, 5>, kSuperMax + 1> lado{};
  std::array<std::array<int, 5>, kSuperMax + 1> ladoN{};  // entries of each side list
  // The renumbering: flag, old to new and new to old.
  int renumerado = 0;
  std::array<int, kNudosMax + 1> nuevo{}, viejo{};
};
extern ComunMalla comunMalla;

// Reads the superelement file into the block and opens the listing; false when it was refused
// (its message and the unrecoverable error given).
[[nodiscard]] bool LeeDatosMalla(const std::string& modo);
// The mesh of the ordered superelements, with the renumbering when OREN is on; false on a limit
// or an inconsistency (message given).
bool EDMALLA();
// The renumbering search (neighbour lists, trials from every node, then the numbering from far
// nodes and far levels when it is narrower still).
bool RenumeraMalla();

// The files of the generator: the superelement file in the run's scratch folder, the listing
// beside the model.
std::string ArchivoSuperelementos();
std::string ArchivoListadoMalla();
// The listing is begun anew at the next reading (a new model).
void ListadoMallaNuevo();

}  // namespace korvane::malla

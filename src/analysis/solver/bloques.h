// The heap blocks of the band solver, shared by the assembly, the factorisation and the solves.
#pragma once
#include <cstddef>
#include <vector>

#include "analysis/almacen.h"

namespace korvane::analisis {

// ---- Heap blocks of the band solver ----------------------------------------------------------

// rga and rgb: the two band blocks of the assembly and the factorisation. With one block rga
// keeps the factor until the next factorisation (the solution and the sensitivity solves read
// it); with several the factor is the file "RITB". factorValido says that a whole factor of
// nbloqs blocks of neqb x band is at hand.
// The band blocks are hundreds of megabytes: they take huge pages where the system gives them
// on request, so that filling one costs a few hundred page faults instead of a hundred thousand.
template <class T>
struct AsignadorBloques : ConstruccionSinValor {
  using value_type = T;
  AsignadorBloques() = default;
  template <class U>
  AsignadorBloques(const AsignadorBloques<U>&) {}
  T* allocate(std::size_t n);
  void deallocate(T* p, std::size_t n);
  template <class U>
  bool operator==(const AsignadorBloques<U>&) const { return true; }
};
using VectorBloque = std::vector<double, AsignadorBloques<double>>;

// The block v made n values long, all zero: a block on its own fresh mapping is zero already
// and is not written; a block kept from an earlier analysis is cleared.
void bloqueCeros(VectorBloque& v, std::size_t n);
// The block v made n values long for a read that fills it whole: its values are not set.
void bloqueParaLeer(VectorBloque& v, std::size_t n);

struct BloquesSolver {
  VectorBloque rga, rgb;
  bool factorValido = false;
  int neqb = 0, banda = 0, nbloqs = 0;
};
BloquesSolver& bloques();

// Gives the matrix products of the library the threads of HilosSolver for a factorisation of
// `trabajo` = equations x band^2, one thread below kTrabajoConHilos; fijaHilosBLAS sets them as
// given.
constexpr double kTrabajoConHilos = 2e8;
void aplicaHilosSolver(double trabajo);
void fijaHilosBLAS(int hilos);

// Solves the kept factor in place for one right-hand side x (NEQ values): kHecho, kFallo (no
// factor, or RITB not read; the read failure is written to the errors file) or kInterrumpido.
int resuelveConFactor(double* x);

}  // namespace korvane::analisis

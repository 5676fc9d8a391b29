// The heap blocks of the band solver, shared by the assembly, the factorisation and the solves.
#pragma once
#include <vector>

namespace korvane::analisis {

// ---- Heap blocks of the band solver ----------------------------------------------------------

// rga and rgb: the two band blocks of the assembly and the factorisation. With one block rga
// keeps the factor until the next factorisation (the solution and the sensitivity solves read
// it); with several the factor is the file "RITB". factorValido says that a whole factor of
// nbloqs blocks of neqb x band is at hand.
struct BloquesSolver {
  std::vector<double> rga, rgb;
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

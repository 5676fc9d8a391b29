// The heap blocks of the band solver, shared by the assembly, the factorisation and the solves.
#pragma once
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "analysis/almacen.h"

namespace korvane::analisis {

// ---- Heap blocks of the band solver ----------------------------------------------------------

// rga and rgb: the two band blocks of the assembly and the factorisation. With one block rga
// keeps the factor until the next factorisation (the solution and the sensitivity solves read
// it); with several the factor is the file "RITB". factorValido says that a whole factor of
// nbloqs blocks of neqb x band is at hand.
using VectorBloque = std::vector<double, AsignadorBloques<double>>;

// The block v made n values long, all zero: a block on its own fresh mapping is zero already
// and is not written; a block kept from an earlier analysis is cleared.
void bloqueCeros(VectorBloque& v, std::size_t n);
// The block v made n values long for a read that fills it whole: its values are not set.
void bloqueParaLeer(VectorBloque& v, std::size_t n);
// A new mapping's pages are taken by a thread of their own beside the caller (both routines above);
// this waits for it, before a block's storage is given back.
void esperaPaginasBloques();

// Gives a file that is being written in order its pages ahead of the writes: a thread of its
// own writes zeros over a range the file does not reach yet, through a descriptor of its own,
// while the caller computes what it will write there. Taking a page for a file costs the system
// as much as writing it several times over, and the writes of the band blocks then only copy.
// The zeros past the last record are cut with the file's end (a work file of the logical table
// is cut when its unit leaves writing). A failure here is no failure of the file: the write that
// follows meets it again and reports it. With no path, or a file it cannot open, it does nothing.
class PaginasAnticipadas {
 public:
  explicit PaginasAnticipadas(const std::string& archivo);
  ~PaginasAnticipadas();
  PaginasAnticipadas(const PaginasAnticipadas&) = delete;
  PaginasAnticipadas& operator=(const PaginasAnticipadas&) = delete;
  // Waits for the range asked before, then starts on [desde, hasta) (bytes from the start of the
  // file): nothing may be written there until espera() has returned.
  void pide(long long desde, long long hasta);
  void espera();

 private:
  int fd_ = -1;
  std::thread hilo_;
};

struct BloquesSolver {
  VectorBloque rga, rgb;
  bool factorValido = false;
  int neqb = 0, banda = 0, nbloqs = 0;
};
BloquesSolver& bloques();

// Gives the matrix products of the library the threads of HilosSolver for a factorisation of
// `trabajo` = equations x band^2 with half band `banda`: one thread below kTrabajoConHilos, and
// below kBandaConHilos, where each panel's products are too small for the library to share (with
// 4 threads: bands 200 to 700 measured 0.7-1.0 x the time of one thread, and much slower on a
// busy machine; a band of 1,000 1.3-1.45 x faster). fijaHilosBLAS sets them as given.
constexpr double kTrabajoConHilos = 2e8;
constexpr int kBandaConHilos = 800;
void aplicaHilosSolver(double trabajo, int banda);
void fijaHilosBLAS(int hilos);

// Solves the kept factor in place for one right-hand side x (NEQ values): kHecho, kFallo (no
// factor, or RITB not read; the read failure is written to the errors file) or kInterrumpido.
[[nodiscard]] int resuelveConFactor(double* x);

}  // namespace korvane::analisis

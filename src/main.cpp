// Entry point: the frame's main program runs here; the end of the program (message limits,
// run-time stops) is caught here, where the files are closed.
#include <cstdio>
#include <cstdlib>

#include "frame/frame.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#ifdef KORVANE_VENTANAS
#include "view/view.h"
#endif

namespace {

// The matrix library starts a worker for every core when it is loaded, and the workers spin for a
// while before they sleep: seconds of processor time at every start, whatever the run, though only
// the factorisation of a wide band uses them. It starts with none; the factorisation asks for the
// threads it uses (the pool then grows to them). This runs before the libraries are initialised;
// a count the user gave the library is kept.
void unHiloAlCargar() { setenv("OPENBLAS_NUM_THREADS", "1", 0); }
__attribute__((section(".preinit_array"), used)) void (*const antesDeLasBibliotecas)() = unHiloAlCargar;

}  // namespace

int main(int argc, char** argv) {
#ifdef KORVANE_VENTANAS
  // The windows and drawing, given before the kit starts; without them the program runs
  // headless and draws nothing.
  korvane::RegistraVentanas();
#endif
  try {
    return korvane::Korvane(argc, argv);
  } catch (const korvane::ProgramStop& fin) {
    std::fprintf(stderr, "%s\n", korvane::cp1252AUtf8(fin.motivo).c_str());
    try {
      korvane::CierreKorvane();
    } catch (const korvane::ProgramStop&) {
      // The message limits are past: what is left of the shut-down gives way to the end.
    }
    // The end of the program before its commands are done is an unrecoverable error.
    korvane::AnotaFallo(korvane::Fallo::Irrecuperable);
    return korvane::TerminaEstadoSalida();
  }
}

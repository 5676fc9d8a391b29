// Entry point: the frame's main program runs here; the end of the program (message limits,
// run-time stops) is caught here, where the files are closed.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "frame/frame.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#ifdef KORVANE_VENTANAS
#include "view/view.h"
#endif

int main(int argc, char** argv) {
  // The matrix library starts a worker for every core as it is loaded, before main, and the
  // workers spin for a while before they sleep: seconds of processor time at every start, though
  // only the factorisation of a wide band uses them. The program starts again at once with a
  // library of one thread (the factorisation asks for the threads it uses, and the pool grows to
  // them); a count the user gave the library is kept. Should that start fail, the program goes on.
  if (std::getenv("OPENBLAS_NUM_THREADS") == nullptr && setenv("OPENBLAS_NUM_THREADS", "1", 1) == 0) {
    // By its own path, so that it keeps its name among the processes.
    char propio[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", propio, sizeof propio - 1);
    if (n > 0) {
      propio[n] = '\0';
      execv(propio, argv);
    }
  }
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

// The program as its entry point runs it, with the clock fixed at one instant, so that two
// builds write the examples' outputs byte for byte alike wherever they stamp the date.
#include "frame/frame.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/reloj.h"
#ifdef KORVANE_VENTANAS
#include "view/view.h"
#endif

int main(int argc, char** argv) {
  korvane::rt::fijaRelojPrueba(korvane::rt::FechaHora{2026, 12, 27, 10, 30, 0, 0});
#ifdef KORVANE_VENTANAS
  korvane::RegistraVentanas();
#endif
  try {
    return korvane::Korvane(argc, argv);
  } catch (const korvane::ProgramStop&) {
    return 99;
  }
}

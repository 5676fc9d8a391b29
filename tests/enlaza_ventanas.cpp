// Linked into the test programs that draw: the windows and drawing library given to the
// program before any test runs, as the program's main does. An object named on the link line
// always runs its initialisers (one inside the static library might be left out).
#include "view/view.h"

namespace {
const bool registradas = (korvane::RegistraVentanas(), true);
}  // namespace

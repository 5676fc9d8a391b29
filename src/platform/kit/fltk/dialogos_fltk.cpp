// Dialogs of the window backend, built from the templates of the resources.
#include "platform/kit/fltk/fltk_interno.h"

namespace korvane::kit::fltk {

int esperaBotonFltk(int, int porDefecto) { return porDefecto; }
int botonPendienteFltk(int) { return 0; }

}  // namespace korvane::kit::fltk

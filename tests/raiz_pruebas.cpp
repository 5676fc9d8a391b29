// Every test program runs with the tests' own installation root (the build's catalogues and
// resources, and results and images folders of the tests), unless KORVANE_RAIZ names one: the
// files a test leaves never share a folder with a run of the program by hand from the build tree.
#include <cstdlib>

namespace {
const bool raizPuesta = [] { return ::setenv("KORVANE_RAIZ", KORVANE_RAIZ_PRUEBAS, 0) == 0; }();
}  // namespace

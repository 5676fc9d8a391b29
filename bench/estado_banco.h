// A step of a benchmark that fails stops the program with the step's name: figures measured
// on a store, a file or a model that was not set up would mean nothing.
#pragma once
#include <cstdio>
#include <cstdlib>

namespace korvane::banco {

inline void exige(int estado, const char* paso) {
  if (estado == 0) return;
  std::fprintf(stderr, "** ERROR ** El banco no se puede preparar: falla %s\n", paso);
  std::abort();
}

}  // namespace korvane::banco

// Process-wide state read and set by every subsystem, and the one way the program ends early.
#pragma once
#include <string>
#include <string_view>

namespace korvane {

// EstadoProceso: 0 idle or running, 1 error, 2 stopped without an error report, 3 stop,
// 10 interrupted by the user, -1 exit requested, -2 start-up argument "Error",
// -5 load a file whose name is already known.
extern int EstadoProceso;
// Error code stored by a routine just before an unrecoverable-error report; -1 after a load.
extern int nError;
// 1 Spanish, 2 English.
extern int Idioma;

// The end of the program (message limits, run-time stops). Thrown only by FinPrograma and
// caught only by main and the test harness, which close the files.
struct ProgramStop {
  std::string motivo;
  int codigo = 1;
};

[[noreturn]] void FinPrograma(std::string_view motivo, int codigo = 1);

}  // namespace korvane

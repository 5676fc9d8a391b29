/*
 * Holds the process state shared by the subsystems and throws ProgramStop.
 */
#include "platform/rt/globals.h"

namespace korvane {

int EstadoProceso = 0;
int nError = -1;
int Idioma = 1;

void FinPrograma(std::string_view motivo, int codigo) {
  throw ProgramStop{std::string(motivo), codigo};
}

}  // namespace korvane

// What every member check shares: the records of its diagnostics and its failure.
#pragma once
#include <initializer_list>

#include "platform/rt/formato.h"

namespace korvane::comprobacion {

// One list-directed record of texts and numbers on the errors file.
void registro(std::initializer_list<rt::Valor> valores);
// The failure of a check: its records written, the report naming it; result 1.
int falla(const char* rutina);

}  // namespace korvane::comprobacion

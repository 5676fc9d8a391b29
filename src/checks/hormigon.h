// What the concrete section checks share: the working units, the records of their diagnostics
// and the guard of the unit-system word while a check delegates to another.
#pragma once
#include <initializer_list>
#include <string>

#include "checks/comun.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"

namespace korvane::hormigon {

// The unit factors of the current system (kp and m as the working units).
struct Unidades {
  double l = 1, f = 1, a = 1, s = 1, m = 1;
  bool ok = false;
  Unidades();
};

using comprobacion::falla;
using comprobacion::registro;

// While a check works on data already converted, the checks it calls must not convert again:
// the unit-system word is "mkp " for the guard's life, and back on every return.
class SistemaKp {
 public:
  SistemaKp() : antes_(paramsControl.SISUNI) { paramsControl.SISUNI = "mkp "; }
  ~SistemaKp() { paramsControl.SISUNI = antes_; }
  SistemaKp(const SistemaKp&) = delete;
  SistemaKp& operator=(const SistemaKp&) = delete;

 private:
  std::string antes_;
};

constexpr double kEs = 2.1e10;  // kp/m2

}  // namespace korvane::hormigon

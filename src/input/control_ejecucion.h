// Execution control switches read by the line reader and the block searches. They belong to
// the design and optimisation input, which sets them from the option defaults and the
// control data of the file; until then they keep their defaults.
#pragma once

namespace korvane {

struct ControlEjecucion {
  int ECO = 0;     // 1: every record read by the line reader is echoed to the evolution file
  int CHEDAT = 0;  // 1: the block searches report a title they do not find
};
extern ControlEjecucion controlEjecucion;

}  // namespace korvane

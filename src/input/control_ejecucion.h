// Execution control switches read by the line reader and the block searches. They belong to
// the design and optimisation input, which sets them from the built-in configuration (all 0)
// and from the section "*CONTROL DE LA EJECUCION" of the configuration and data files.
#pragma once

namespace korvane {

struct ControlEjecucion {
  int ECO = 0;     // 1: every record read by the line reader is echoed to the evolution file
  int CHEDAT = 0;  // 1: the block searches report a title they do not find
  int VAVI = 0;    // 1: the block readers report a missing key, a wrong kind or a missing block
  int REPFU = 0;   // 1: interactive control (representation of the evolution functions)
};
extern ControlEjecucion controlEjecucion;

}  // namespace korvane

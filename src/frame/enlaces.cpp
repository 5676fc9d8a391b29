// Where the subsystems that exist fill the frame's steps: called once at the start of the
// program, before the start-up steps run.
#include "analysis/analysis.h"
#include "frame/frame.h"
#include "input/input.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"

namespace korvane {

void EnlazaSubsistemas() {
  FijaPaso("IniListas", [](const std::string&) {
    IniListas();
    return 0;
  });
  FijaPaso("LecParamsCP", [](const std::string&) {
    LecParamsCP();
    return EstadoProceso == 0 ? 0 : 1;
  });
  RegistraPasosAnalisis();
}

}  // namespace korvane

// Clocks: date and time, wall and CPU time, with a clock that tests can fix.
#pragma once
#include <optional>

namespace korvane::rt {

struct FechaHora {
  int anio = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, milesima = 0;
};

FechaHora fechaHora();
// Seconds of wall time since an arbitrary origin, and seconds of CPU time of the process.
double tiempoPared();
double tiempoCPU();

// Tests fix the date and the clocks; std::nullopt gives the real ones back. While fixed,
// tiempoPared and tiempoCPU return the fixed seconds (advanced by avanzaRelojPrueba).
void fijaRelojPrueba(std::optional<FechaHora> fecha, double segundos = 0.0);
void avanzaRelojPrueba(double segundos);

// The pace of a screen: while a command runs, a window is redrawn at most once a thirtieth of a
// second. It runs on tiempoPared, so that a test on the fixed clock decides when a thirtieth has
// passed instead of depending on the machine's speed.
class RitmoPantalla {
 public:
  // Whether a thirtieth of a second has passed since the last picture ended (or none was drawn).
  bool aTiempo() const { return !hubo_ || tiempoPared() - ultimo_ >= 1.0 / 30.0; }
  // A picture has just ended.
  void dibujado() {
    hubo_ = true;
    ultimo_ = tiempoPared();
  }

 private:
  bool hubo_ = false;
  double ultimo_ = 0.0;
};

// Pause of the given seconds (none while the test clock is fixed: it advances instead).
void pausa(double segundos);

}  // namespace korvane::rt

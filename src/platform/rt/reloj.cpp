/*
 * Gives the date, wall time and CPU time from the system, or from one shared fixed clock while a
 * test has set it. The three readers check the fixed flag first, and pausa then adds to the fixed
 * seconds instead of sleeping. The fixed date does not move with those seconds.
 */
#include "platform/rt/reloj.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace korvane::rt {

namespace {

struct RelojPrueba {
  bool fijo = false;
  FechaHora fecha;
  double segundos = 0.0;
};

RelojPrueba& prueba() {
  static RelojPrueba r;
  return r;
}

}  // namespace

FechaHora fechaHora() {
  if (prueba().fijo) return prueba().fecha;
  using namespace std::chrono;
  auto ahora = system_clock::now();
  std::time_t t = system_clock::to_time_t(ahora);
  std::tm tm{};
  localtime_r(&t, &tm);
  FechaHora f;
  // Years count from 1900 and months from 0: 124 and 0 become 2024 and 1.
  f.anio = tm.tm_year + 1900;
  f.mes = tm.tm_mon + 1;
  f.dia = tm.tm_mday;
  f.hora = tm.tm_hour;
  f.minuto = tm.tm_min;
  f.segundo = tm.tm_sec;
  f.milesima = static_cast<int>(duration_cast<milliseconds>(ahora.time_since_epoch()).count() % 1000);
  return f;
}

double tiempoPared() {
  if (prueba().fijo) return prueba().segundos;
  using namespace std::chrono;
  // A monotonic clock, so setting the system's date does not disturb a measured interval.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double tiempoCPU() {
  if (prueba().fijo) return prueba().segundos;
  std::timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void fijaRelojPrueba(std::optional<FechaHora> fecha, double segundos) {
  RelojPrueba& r = prueba();
  r.fijo = fecha.has_value();
  r.fecha = fecha.value_or(FechaHora{});
  r.segundos = segundos;
}

void avanzaRelojPrueba(double segundos) { prueba().segundos += segundos; }

void pausa(double segundos) {
  if (prueba().fijo) {
    avanzaRelojPrueba(segundos);
    return;
  }
  if (segundos > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
}

}  // namespace korvane::rt

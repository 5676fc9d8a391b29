#include "platform/rt/estado_salida.h"

#include <csignal>
#include <cstring>

namespace korvane {

namespace {
int codigoSalida = 0;
bool analisisFallido = false;
volatile std::sig_atomic_t senalRecibida = 0;

extern "C" void alRecibirSenal(int senal) {
  if (senalRecibida != 0) {
    // The run did not reach a checkpoint in time to stop by itself: end now, by the signal.
    std::signal(senal, SIG_DFL);
    std::raise(senal);
    return;
  }
  senalRecibida = senal;
}
}  // namespace

void AnotaFallo(Fallo fallo) {
  const int c = static_cast<int>(fallo);
  if (c > codigoSalida) codigoSalida = c;
}

void AnotaAnalisisFallido(bool fallido) { analisisFallido = fallido; }

bool AnalisisFallido() { return analisisFallido; }

int EstadoSalida() { return codigoSalida; }

std::string TextoEstadoSalida(int codigo) {
  switch (codigo) {
    case 1: return "orden fallida";
    case 2: return "diseño final no factible";
    case 3: return "proceso interrumpido";
    case 4: return "análisis fallido";
    case 5: return "carga de datos fallida";
    case 6: return "error irrecuperable";
    case 7: return "diseño detenido antes de converger";
    default: return "";
  }
}

std::string LineaEstadoSalida(int codigo) {
  if (codigo == 0) return "";
  return "Estado de salida " + std::to_string(codigo) + ": " + TextoEstadoSalida(codigo);
}

void ReiniciaEstadoSalida() {
  codigoSalida = 0;
  analisisFallido = false;
}

TramoEstadoSalida::TramoEstadoSalida() : previo_(codigoSalida) { codigoSalida = 0; }
TramoEstadoSalida::~TramoEstadoSalida() {
  if (aparte_ || codigoSalida < previo_) codigoSalida = previo_;
}
int TramoEstadoSalida::codigo() const { return codigoSalida; }

void InstalaSenalesParada() {
  struct sigaction accion;
  std::memset(&accion, 0, sizeof accion);
  accion.sa_handler = alRecibirSenal;
  sigemptyset(&accion.sa_mask);
  // No SA_RESTART: a wait for input ends with EINTR, so that the signal is seen at once.
  accion.sa_flags = 0;
  sigaction(SIGINT, &accion, nullptr);
  sigaction(SIGTERM, &accion, nullptr);
}

int SenalParada() { return senalRecibida; }


}  // namespace korvane

// Headless backend of the kit: the backend choice, messages from the input, message boxes
// to standard error, and the choosers.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/kit/kit.h"
#include "platform/kit/kit_headless_estado.h"
#include "platform/kit/kit_motor.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/texto.h"

namespace korvane::kit {

namespace headless {
EstadoKit& estado() {
  static EstadoKit e;
  return e;
}
}  // namespace headless

using headless::estado;

namespace {
EnganchesVentanas& enganches() {
  static EnganchesVentanas e;
  return e;
}
}  // namespace

void fijaVentanas(const EnganchesVentanas& e) { enganches() = e; }
const EnganchesVentanas& ventanas() { return enganches(); }
MotorVentanas* motor() { return enganches().motor ? enganches().motor() : nullptr; }
bool dibuja() { return enganches().tieneDibujo != nullptr; }
bool ventanaDeDibujo(Ventana v) { return enganches().tieneDibujo && enganches().tieneDibujo(v); }

Backend iniciaKit() {
  estado().backend = Backend::SinVentanas;
  const char* k = std::getenv("KORVANE_KIT");
  if (k && std::string_view(k) == "headless") return estado().backend;
  if (motor() || (enganches().creaMotor && enganches().creaMotor()))
    estado().backend = Backend::Ventanas;
  return estado().backend;
}

bool sinVentanas() { return estado().backend == Backend::SinVentanas; }

void reiniciaKit() {
  if (enganches().destruyeMotor) enganches().destruyeMotor();
  estado() = headless::EstadoKit{};
  // The contexts belonged to the windows just forgotten.
  if (enganches().liberaContextos) enganches().liberaContextos();
}

void pausa(double segundos) {
  if (auto* m = motor()) m->pausa(segundos);
}

int unidadesKit(int pixel, int tamano) {
  if (tamano <= 1) return 0;
  pixel = std::clamp(pixel, 0, tamano - 1);
  // Rounded up, so that the program's conversion back to pixels gives the same pixel.
  return static_cast<int>((10000LL * pixel + tamano - 2) / (tamano - 1));
}

int pixelDeUnidades(int unidades, int tamano) {
  if (tamano <= 1) return 0;
  return static_cast<int>((static_cast<long long>(tamano - 1) * unidades) / 10000);
}

// ---- Messages ----------------------------------------------------------------------------

void fijaEntrada(std::unique_ptr<std::istream> entrada) {
  estado().entrada = std::move(entrada);
  estado().finEntrada = false;
  estado().lineasEnEspera.clear();
}

void fijaEntrada(std::string_view guion) {
  fijaEntrada(std::make_unique<std::istringstream>(std::string(guion)));
}

namespace {

enum class Linea { Leida, NoHay, Fin };

// One read of standard input into the buffer: waiting for data when `esperar`, else only when
// some has arrived already. False when nothing was added.
bool leeDescriptor(bool esperar) {
  auto& e = estado();
  if (e.finDescriptor) return false;
  if (!esperar) {
    pollfd p{0, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
  }
  char datos[4096];
  for (;;) {
    const ssize_t n = ::read(0, datos, sizeof datos);
    // A stop signal ends the wait for input: the program then shuts down.
    if (n < 0 && errno == EINTR && SenalParada() == 0) continue;
    if (n <= 0) {
      e.finDescriptor = true;
      return false;
    }
    e.bufferEntrada.append(datos, static_cast<std::size_t>(n));
    return true;
  }
}

// The next raw line of the input. Without `esperar` only a line that has arrived whole is
// taken (NoHay otherwise); the end of the input is Fin.
Linea siguienteCruda(std::string& crudo, bool esperar) {
  auto& e = estado();
  if (e.entrada) {
    if (!esperar && e.entrada->rdbuf()->in_avail() <= 0)
      return e.entrada->good() ? Linea::NoHay : Linea::Fin;
    return std::getline(*e.entrada, crudo) ? Linea::Leida : Linea::Fin;
  }
  for (bool leido = true;;) {
    const std::size_t fin = e.bufferEntrada.find('\n');
    if (fin != std::string::npos) {
      crudo = e.bufferEntrada.substr(0, fin);
      e.bufferEntrada.erase(0, fin + 1);
      return Linea::Leida;
    }
    if (e.finDescriptor) {
      if (e.bufferEntrada.empty()) return Linea::Fin;
      crudo = std::move(e.bufferEntrada);
      e.bufferEntrada.clear();
      return Linea::Leida;
    }
    if (!leido) return Linea::NoHay;
    leido = leeDescriptor(esperar) || esperar;
  }
}

// A line without its CR; the bytes stay as they came (a file name is taken as its bytes).
std::string sinRetorno(std::string crudo) {
  if (!crudo.empty() && crudo.back() == '\r') crudo.pop_back();
  return crudo;
}

// A line that is a number (blanks around it allowed) is a menu command.
bool esNumeroDeOrden(std::string_view linea, int& numero) {
  std::string_view s = recortaAmbos(linea);
  if (s.empty() || s.size() > 9) return false;
  int n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  numero = n;
  return true;
}

// Takes the input lines that have arrived so far, without waiting, into the queue of lines in
// waiting.
void recogeEntrada() {
  auto& e = estado();
  if (e.finEntrada) return;
  std::string crudo;
  // A bound, so that an input that never ends cannot hold a checkpoint.
  for (int k = 0; k < 10000; ++k) {
    if (siguienteCruda(crudo, false) != Linea::Leida) return;
    e.lineasEnEspera.push_back(sinRetorno(std::move(crudo)));
  }
}

// The next input line as its bytes, without its line end.
bool leeLineaCruda(std::string& linea) {
  auto& e = estado();
  if (!e.lineasEnEspera.empty()) {
    linea = std::move(e.lineasEnEspera.front());
    e.lineasEnEspera.pop_front();
    return true;
  }
  if (e.finEntrada) return false;
  std::string crudo;
  if (siguienteCruda(crudo, true) != Linea::Leida) {
    e.finEntrada = true;
    return false;
  }
  linea = sinRetorno(std::move(crudo));
  return true;
}

}  // namespace

bool leeLineaEntrada(std::string& linea) {
  if (!leeLineaCruda(linea)) return false;
  linea = utf8ACp1252(linea);
  return true;
}

Mensaje esperaMensaje() {
  auto& e = estado();
  Mensaje m;
  if (auto* mv = motor()) {
    mv->esperaEventos();
    m = e.pendientes.front();
    e.pendientes.pop_front();
    return m;
  }
  if (!e.pendientes.empty()) {
    m = e.pendientes.front();
    e.pendientes.pop_front();
    return m;
  }
  std::string linea;
  if (!leeLineaEntrada(linea)) {
    m.tipo = MsjCierre;  // the end of the input asks to leave
    m.ventana = VentanaPrincipal;
    return m;
  }
  int numero = 0;
  if (esNumeroDeOrden(linea, numero)) {
    m.tipo = MsjMenu;
    m.valor = numero;
    m.ventana = VentanaPrincipal;
  } else {
    m.tipo = MsjLineaComando;
    m.texto = linea;
    m.ventana = existeVentana(e.editorComandos) ? e.editorComandos : VentanaPrincipal;
  }
  return m;
}

bool miraMensaje(Mensaje& m) {
  auto& e = estado();
  if (auto* mv = motor()) {
    if (e.pendientes.empty()) mv->miraEventos();
    if (e.pendientes.empty()) return false;
    m = e.pendientes.front();
    e.pendientes.pop_front();
    return true;
  }
  if (!e.pendientes.empty()) {
    m = e.pendientes.front();
    e.pendientes.pop_front();
    return true;
  }
  // The interrupt command acts now when it is the next line: it stops the command that runs.
  // Behind another line it belongs to a later command of the script (a script that loads, then
  // interrupts an analysis, must not lose its load), so every line waits in its order.
  recogeEntrada();
  int numero = 0;
  if (e.lineasEnEspera.empty() || !esNumeroDeOrden(e.lineasEnEspera.front(), numero) ||
      numero != kOrdenInterrupcion)
    return false;
  e.lineasEnEspera.pop_front();
  m = Mensaje{};
  m.tipo = MsjMenu;
  m.valor = kOrdenInterrupcion;
  m.ventana = VentanaPrincipal;
  return true;
}

void publicaMensaje(const Mensaje& m) { estado().pendientes.push_back(m); }

void iniciaTemporizador(int milisegundos) {
  estado().periodo = milisegundos > 0 ? milisegundos : 0;
  if (auto* m = motor()) m->temporizador(estado().periodo);
}
void paraTemporizador() {
  estado().periodo = 0;
  if (auto* m = motor()) m->temporizador(0);
}
int periodoTemporizador() { return estado().periodo; }
void fijaTicEnEspera(std::function<void()> f) { estado().ticEnEspera = std::move(f); }

// ---- Message boxes ------------------------------------------------------------------------

std::vector<CajaRegistrada>& cajasRegistradas() { return estado().cajas; }

void encolaRespuesta(Respuesta r) { estado().respuestas.push_back(r); }

Respuesta cajaMensaje(std::string_view titulo, std::string_view texto, Icono icono,
                      Botones botones, Respuesta porDefecto) {
  auto& e = estado();
  Respuesta r = porDefecto;
  if (!e.respuestas.empty()) {
    r = e.respuestas.front();
    e.respuestas.pop_front();
  } else if (auto* m = motor()) {
    r = m->caja(titulo, texto, icono, botones, porDefecto);
  }
  if (!motor())
    std::fprintf(stderr, "[%s]\n%s\n", cp1252AUtf8(titulo).c_str(), cp1252AUtf8(texto).c_str());
  e.cajas.push_back({std::string(titulo), std::string(texto), icono, botones, r});
  return r;
}

// ---- Choosers ------------------------------------------------------------------------------

bool eligeArchivo(std::string_view titulo, std::string_view filtro, std::string_view carpeta,
                  std::string& nombre, bool guardar) {
  if (auto* m = motor()) return m->eligeArchivo(titulo, filtro, carpeta, nombre, guardar);
  std::fprintf(stderr, "[%s]\n", cp1252AUtf8(titulo).c_str());
  // The line is a file name: its bytes go to the file system as they are.
  std::string linea;
  if (!leeLineaCruda(linea)) return false;
  std::string_view s = recortaAmbos(linea);
  if (s.empty()) return false;
  nombre = std::string(s);
  return true;
}

bool eligeCarpeta(std::string_view titulo, std::string& carpeta) {
  if (auto* m = motor()) return m->eligeCarpeta(titulo, carpeta);
  return !carpeta.empty();
}

bool eligeColor(int& rojo, int& verde, int& azul) {
  if (auto* m = motor()) return m->eligeColor(rojo, verde, azul);
  auto dentro = [](int c) { return c >= 0 && c <= 255; };
  return dentro(rojo) && dentro(verde) && dentro(azul);
}

}  // namespace korvane::kit

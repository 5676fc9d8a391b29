// Headless backend of the kit: the backend choice, messages from the input, message boxes
// to standard error, and the choosers.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/kit/kit.h"
#include "platform/kit/kit_headless_estado.h"
#include "platform/rt/texto.h"

namespace korvane::kit {

namespace headless {
EstadoKit& estado() {
  static EstadoKit e;
  return e;
}
}  // namespace headless

using headless::estado;

Backend iniciaKit() {
  // The selection point of the backend: KORVANE_KIT=headless (or no display) chooses the
  // headless backend. No window backend is built yet, so every run is headless.
  estado().backend = Backend::SinVentanas;
  return estado().backend;
}

bool sinVentanas() { return estado().backend == Backend::SinVentanas; }

void reiniciaKit() { estado() = headless::EstadoKit{}; }

// ---- Messages ----------------------------------------------------------------------------

void fijaEntrada(std::unique_ptr<std::istream> entrada) {
  estado().entrada = std::move(entrada);
  estado().finEntrada = false;
}

void fijaEntrada(std::string_view guion) {
  fijaEntrada(std::make_unique<std::istringstream>(std::string(guion)));
}

bool leeLineaEntrada(std::string& linea) {
  auto& e = estado();
  if (e.finEntrada) return false;
  std::istream& in = e.entrada ? *e.entrada : std::cin;
  std::string crudo;
  if (!std::getline(in, crudo)) {
    e.finEntrada = true;
    return false;
  }
  if (!crudo.empty() && crudo.back() == '\r') crudo.pop_back();
  linea = utf8ACp1252(crudo);
  return true;
}

namespace {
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
}  // namespace

Mensaje esperaMensaje() {
  auto& e = estado();
  Mensaje m;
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
  if (e.pendientes.empty()) return false;
  m = e.pendientes.front();
  e.pendientes.pop_front();
  return true;
}

void publicaMensaje(const Mensaje& m) { estado().pendientes.push_back(m); }

void iniciaTemporizador(int milisegundos) { estado().periodo = milisegundos > 0 ? milisegundos : 0; }
void paraTemporizador() { estado().periodo = 0; }
int periodoTemporizador() { return estado().periodo; }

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
  }
  std::fprintf(stderr, "[%s]\n%s\n", cp1252AUtf8(titulo).c_str(), cp1252AUtf8(texto).c_str());
  e.cajas.push_back({std::string(titulo), std::string(texto), icono, botones, r});
  return r;
}

// ---- Choosers ------------------------------------------------------------------------------

bool eligeArchivo(std::string_view titulo, std::string_view, std::string_view,
                  std::string& nombre, bool) {
  std::fprintf(stderr, "[%s]\n", cp1252AUtf8(titulo).c_str());
  std::string linea;
  if (!leeLineaEntrada(linea)) return false;
  std::string_view s = recortaAmbos(linea);
  if (s.empty()) return false;
  nombre = std::string(s);
  return true;
}

bool eligeCarpeta(std::string_view, std::string& carpeta) { return !carpeta.empty(); }

bool eligeColor(int& rojo, int& verde, int& azul) {
  auto dentro = [](int c) { return c >= 0 && c <= 255; };
  return dentro(rojo) && dentro(verde) && dentro(azul);
}

}  // namespace korvane::kit

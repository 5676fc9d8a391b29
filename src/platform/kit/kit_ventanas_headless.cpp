// Headless backend of the kit: windows, editors, dialogs, status bar, cursor, menus and tool
// buttons, kept as state that tests read.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/kit/kit.h"
#include "platform/kit/kit_headless_estado.h"

namespace korvane::kit {

using headless::estado;

namespace {
headless::VentanaHeadless* busca(Ventana v) {
  auto& vs = estado().ventanas;
  auto it = vs.find(v);
  return it == vs.end() ? nullptr : &it->second;
}

// The frame exists from the start; it is created the first time it is asked for.
headless::VentanaHeadless& principal() {
  auto& vs = estado().ventanas;
  auto it = vs.find(VentanaPrincipal);
  if (it == vs.end()) it = vs.emplace(VentanaPrincipal, headless::VentanaHeadless{}).first;
  return it->second;
}

headless::VentanaHeadless* buscaOPrincipal(Ventana v) {
  if (v == VentanaPrincipal) return &principal();
  return busca(v);
}
}  // namespace

// ---- Windows -------------------------------------------------------------------------------

Ventana abreVentana(std::string_view titulo, int, int, int, int) {
  auto& e = estado();
  Ventana v = e.siguiente++;
  headless::VentanaHeadless w;
  w.titulo = std::string(titulo);
  e.ventanas.emplace(v, std::move(w));
  e.orden.push_back(v);
  e.actual = v;
  return v;
}

void cierraVentana(Ventana v) {
  auto& e = estado();
  if (v == VentanaPrincipal || !busca(v)) return;
  e.ventanas.erase(v);
  std::erase(e.orden, v);
  if (e.actual == v) e.actual = VentanaPrincipal;
  if (e.editorComandos == v) e.editorComandos = NingunaVentana;
}

bool existeVentana(Ventana v) { return v == VentanaPrincipal || busca(v) != nullptr; }

void seleccionaVentana(Ventana v) {
  if (existeVentana(v)) estado().actual = v;
}

Ventana ventanaActual() { return estado().actual; }

void tituloVentana(Ventana v, std::string_view titulo) {
  if (auto* w = buscaOPrincipal(v)) w->titulo = std::string(titulo);
}

std::string tituloDeVentana(Ventana v) {
  auto* w = buscaOPrincipal(v);
  return w ? w->titulo : std::string();
}

void tamanoVentana(Ventana v, int& ancho, int& alto) {
  auto* w = buscaOPrincipal(v);
  ancho = w ? w->ancho : 0;
  alto = w ? w->alto : 0;
}

void fijaTamano(Ventana v, int ancho, int alto) {
  if (auto* w = buscaOPrincipal(v)) {
    w->ancho = ancho;
    w->alto = alto;
  }
}

std::vector<Ventana> ventanasAbiertas() { return estado().orden; }

// ---- Text-editor windows -------------------------------------------------------------------

Ventana abreEditor(std::string_view titulo, std::string_view indicador) {
  Ventana v = abreVentana(titulo);
  auto* w = busca(v);
  w->editor = true;
  w->indicador = std::string(indicador);
  w->conComando = !indicador.empty();
  if (w->conComando) estado().editorComandos = v;
  return v;
}

void ponTextoEditor(Ventana v, std::string_view texto) {
  if (auto* w = buscaOPrincipal(v)) w->texto = std::string(texto);
}

void anadeTextoEditor(Ventana v, std::string_view texto) {
  if (auto* w = buscaOPrincipal(v)) w->texto += texto;
}

std::string textoDeEditor(Ventana v) {
  auto* w = buscaOPrincipal(v);
  return w ? w->texto : std::string();
}

int lineasEditor(Ventana v) {
  auto* w = buscaOPrincipal(v);
  if (!w || w->texto.empty()) return 0;
  int n = 0;
  for (char c : w->texto) n += (c == '\n');
  return w->texto.back() == '\n' ? n : n + 1;
}

bool abreArchivoEnEditor(Ventana v, const std::string& archivo) {
  auto* w = buscaOPrincipal(v);
  if (!w) return false;
  std::ifstream in(archivo, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  w->texto = s.str();
  return true;
}

void ponComando(Ventana v, std::string_view comando) {
  if (auto* w = buscaOPrincipal(v)) w->comando = std::string(comando);
}

std::string comandoDeEditor(Ventana v) {
  auto* w = buscaOPrincipal(v);
  return w ? w->comando : std::string();
}

// ---- Dialogs -------------------------------------------------------------------------------

void cargaDialogo(int dialogo) { estado().dialogos[dialogo]; }

int muestraDialogo(int dialogo, int botonPorDefecto) {
  auto& e = estado();
  e.dialogos[dialogo].abierto = false;  // modal: closed again when it returns
  if (e.botonesDialogo.empty()) return botonPorDefecto;
  int b = e.botonesDialogo.front();
  e.botonesDialogo.pop_front();
  return b;
}

void muestraDialogoNoModal(int dialogo) { estado().dialogos[dialogo].abierto = true; }

void cierraDialogo(int dialogo) {
  auto& ds = estado().dialogos;
  if (auto it = ds.find(dialogo); it != ds.end()) it->second.abierto = false;
}

bool dialogoAbierto(int dialogo) {
  auto& ds = estado().dialogos;
  auto it = ds.find(dialogo);
  return it != ds.end() && it->second.abierto;
}

void encolaBotonDialogo(int boton) { estado().botonesDialogo.push_back(boton); }

void ponCampo(int dialogo, int campo, std::string_view texto) {
  estado().dialogos[dialogo].campos[campo] = std::string(texto);
}

void ponCampo(int dialogo, int campo, int valor) {
  ponCampo(dialogo, campo, std::string_view(std::to_string(valor)));
}

void ponCampo(int dialogo, int campo, double valor) {
  std::ostringstream s;
  s.precision(17);
  s << valor;
  ponCampo(dialogo, campo, std::string_view(s.str()));
}

std::string campoTexto(int dialogo, int campo) {
  auto& ds = estado().dialogos;
  auto it = ds.find(dialogo);
  if (it == ds.end()) return {};
  auto c = it->second.campos.find(campo);
  return c == it->second.campos.end() ? std::string() : c->second;
}

int campoEntero(int dialogo, int campo) {
  std::string t = campoTexto(dialogo, campo);
  char* fin = nullptr;
  long v = std::strtol(t.c_str(), &fin, 10);
  return (fin == t.c_str()) ? 0 : static_cast<int>(v);
}

double campoReal(int dialogo, int campo) {
  std::string t = campoTexto(dialogo, campo);
  char* fin = nullptr;
  double v = std::strtod(t.c_str(), &fin);
  return (fin == t.c_str()) ? 0.0 : v;
}

// ---- Status bar ----------------------------------------------------------------------------

void formatoBarraEstado(const std::vector<int>& anchos) {
  estado().barra.assign(anchos.size(), std::string());
}

int camposBarraEstado() { return static_cast<int>(estado().barra.size()); }

void textoBarraEstado(int campo, std::string_view texto) {
  auto& b = estado().barra;
  if (campo >= 1 && campo <= static_cast<int>(b.size())) b[campo - 1] = std::string(texto);
}

std::string textoDeBarraEstado(int campo) {
  auto& b = estado().barra;
  if (campo >= 1 && campo <= static_cast<int>(b.size())) return b[campo - 1];
  return {};
}

// ---- Cursor, menus, tool buttons, images ---------------------------------------------------

void fijaCursor(Cursor c) { estado().cursor = c; }
Cursor cursorActual() { return estado().cursor; }

void cargaMenu(int menu) {
  auto& e = estado();
  e.menu = menu;
  e.textosMenu.clear();
  e.menusInactivos.clear();
  e.menusMarcados.clear();
}

int menuActual() { return estado().menu; }

void textoMenu(int item, std::string_view texto) { estado().textosMenu[item] = std::string(texto); }

std::string textoDeMenu(int item) {
  auto& t = estado().textosMenu;
  auto it = t.find(item);
  return it == t.end() ? std::string() : it->second;
}

namespace {
void ponEn(std::set<int>& s, int id, bool dentro) {
  if (dentro)
    s.insert(id);
  else
    s.erase(id);
}
}  // namespace

void activaMenu(int item, bool activo) { ponEn(estado().menusInactivos, item, !activo); }
bool menuActivo(int item) { return !estado().menusInactivos.contains(item); }
void marcaMenu(int item, bool marcado) { ponEn(estado().menusMarcados, item, marcado); }
bool menuMarcado(int item) { return estado().menusMarcados.contains(item); }
void pulsaBoton(int boton, bool pulsado) { ponEn(estado().botonesPulsados, boton, pulsado); }
bool botonPulsado(int boton) { return estado().botonesPulsados.contains(boton); }

int guardaImagen(Ventana v, std::string_view archivo) {
  if (!existeVentana(v) || archivo.empty()) return 1;
  estado().imagenes.emplace_back(archivo);
  return 0;
}

const std::vector<std::string>& imagenesGuardadas() { return estado().imagenes; }

}  // namespace korvane::kit

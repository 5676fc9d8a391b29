// Headless backend of the kit: windows, editors, dialogs, status bar, cursor, menus and tool
// buttons, kept as state that tests read.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/kit/kit.h"
#include "platform/kit/kit_headless_estado.h"
#include "platform/kit/kit_motor.h"
#include "platform/rt/texto.h"

namespace korvane::kit {

using headless::estado;

namespace {
// The pointer leads into the map, whose entries stay where they are while others are added, so it
// holds until that window is erased. The frame gives null here until principal() has made its
// entry.
headless::VentanaHeadless* busca(Ventana v) {
  auto& vs = estado().ventanas;
  auto it = vs.find(v);
  return it == vs.end() ? nullptr : &it->second;
}

// The frame exists from the start; it is created the first time it is asked for.
headless::VentanaHeadless& principal() {
  // The entry is not added to `orden`, so ventanasAbiertas() does not list the frame.
  auto& vs = estado().ventanas;
  auto it = vs.find(VentanaPrincipal);
  if (it == vs.end()) it = vs.emplace(VentanaPrincipal, headless::VentanaHeadless{}).first;
  return it->second;
}

// Null means an unknown window and nothing else: the frame is made on demand. Functions that
// accept the frame use this one.
headless::VentanaHeadless* buscaOPrincipal(Ventana v) {
  if (v == VentanaPrincipal) return &principal();
  return busca(v);
}

// The first `bytes` bytes of the file as the editor's text, line by line: a line that is not
// UTF-8 shows as CP1252. The bytes are those the file had when it was shown, so that what the
// program appends to it afterwards is not taken for what was shown.
bool leeTextoArchivo(const std::string& archivo, std::uintmax_t bytes, std::string& texto) {
  // Binary mode keeps the bytes as stored, so that they agree with the size taken when the file
  // was shown.
  std::ifstream in(archivo, std::ios::binary);
  if (!in) return false;
  std::string crudo(static_cast<std::size_t>(bytes), '\0');
  in.read(crudo.data(), static_cast<std::streamsize>(crudo.size()));
  // A file that has become shorter since then gives fewer bytes; the zeros that filled the rest
  // are cut off.
  crudo.resize(static_cast<std::size_t>(in.gcount()));
  texto.clear();
  texto.reserve(crudo.size());
  // For "ab\ncd" the first pass finds q = 2, adds "ab" and a line end and goes on at p = 3; the
  // second finds no line end, adds "cd" and stops. A text that ends in a line end leaves the loop
  // by its condition, with no empty line added.
  for (std::size_t p = 0; p < crudo.size();) {
    const std::size_t q = crudo.find('\n', p);
    const std::string_view linea =
        std::string_view(crudo).substr(p, q == std::string::npos ? std::string::npos : q - p);
    // ASCII bytes are the same in UTF-8 and CP1252, so these lines need no conversion.
    if (esAscii(linea)) texto += linea;
    else texto += utf8ACp1252(linea);
    if (q == std::string::npos) break;
    texto += '\n';
    p = q + 1;
  }
  return true;
}

std::size_t saltosDe(std::string_view t) { return static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n')); }

// The text of an editor with a bound keeps its last lines. Lines come one at a time (the
// warnings window): the oldest go only once the text holds twice the bound, so that the text is
// not moved at every line; what is read is the bound exactly (`exacto`).
void limita(headless::VentanaHeadless& w, bool exacto) {
  // Needs `saltos` to equal the line ends that `texto` really holds: the loop below looks for that
  // many without checking that it finds them.
  if (w.limiteLineas <= 0) return;
  const std::size_t limite = static_cast<std::size_t>(w.limiteLineas);
  // With a bound of 100, an appended text is cut when it reaches 201 line ends, an exact one at
  // 101. Line ends are counted, so an unfinished last line is kept on top of the bound.
  if (w.saltos <= (exacto ? limite : 2 * limite)) return;
  std::size_t p = 0;
  // Steps over the surplus line ends: with 201 held and a bound of 100 it passes 101 of them, and
  // `p` ends at the first character of the oldest line kept.
  for (std::size_t k = w.saltos - limite; k > 0; --k) p = w.texto.find('\n', p) + 1;
  w.texto.erase(0, p);
  w.saltos = limite;
}

// The text replaced: its line ends counted again.
void textoNuevo(headless::VentanaHeadless& w) {
  // Without a bound `saltos` is not kept up to date, which is why setting a bound has to come
  // through here.
  if (w.limiteLineas <= 0) return;
  w.saltos = saltosDe(w.texto);
  limita(w, true);
}

// A file shown and not read yet is read now (once), before its text is read or changed.
void leePendiente(headless::VentanaHeadless& w) {
  if (w.archivoPendiente.empty()) return;
  const std::string archivo = std::move(w.archivoPendiente);
  // A moved-from string has no guaranteed value; clearing it is what marks the file as read.
  w.archivoPendiente.clear();
  // A file that can no longer be opened gives an empty text, and the attempt is not repeated.
  if (!leeTextoArchivo(archivo, w.bytesPendientes, w.texto)) w.texto.clear();
  textoNuevo(w);
}
}  // namespace

// ---- Windows -------------------------------------------------------------------------------

namespace {
// Common path of plain windows and editors: the state is complete before the window backend is
// told, so that it can already find the window by its number.
Ventana abre(std::string_view titulo, int x, int y, int ancho, int alto, bool editor,
             std::string_view indicador) {
  auto& e = estado();
  // Numbers only go up, so that of a closed window is not given to another until the kit's state
  // is reset.
  Ventana v = e.siguiente++;
  headless::VentanaHeadless w;
  w.titulo = std::string(titulo);
  w.x = x;
  w.y = y;
  w.anchoKit = ancho;
  w.altoKit = alto;
  w.editor = editor;
  w.indicador = std::string(indicador);
  w.conComando = editor && !indicador.empty();
  e.ventanas.emplace(v, std::move(w));
  e.orden.push_back(v);
  e.actual = v;
  // The latest editor opened with a prompt receives the typed lines: esperaMensaje() addresses
  // them to this window.
  if (editor && !indicador.empty()) e.editorComandos = v;
  if (auto* m = motor()) m->ventanaAbierta(v);
  return v;
}
}  // namespace

Ventana abreVentana(std::string_view titulo, int x, int y, int ancho, int alto) {
  return abre(titulo, x, y, ancho, alto, false, {});
}

void cierraVentana(Ventana v) {
  auto& e = estado();
  // The frame cannot be closed, and closing a window twice does nothing the second time.
  if (v == VentanaPrincipal || !busca(v)) return;
  // Told before the erase, while the window's state can still be looked up; its drawing context is
  // released after it.
  if (auto* m = motor()) m->ventanaCerrada(v);
  e.ventanas.erase(v);
  std::erase(e.orden, v);
  if (ventanas().liberaVentana) ventanas().liberaVentana(v);
  if (e.actual == v) e.actual = VentanaPrincipal;
  // Typed lines then go to the frame, until another editor with a prompt is opened.
  if (e.editorComandos == v) e.editorComandos = NingunaVentana;
}

// The frame counts as existing even before its entry is made.
bool existeVentana(Ventana v) { return v == VentanaPrincipal || busca(v) != nullptr; }

void seleccionaVentana(Ventana v) {
  if (!existeVentana(v)) return;
  estado().actual = v;
  if (auto* m = motor()) m->ventanaSeleccionada(v);
}

Ventana ventanaActual() { return estado().actual; }

void tituloVentana(Ventana v, std::string_view titulo) {
  auto* w = buscaOPrincipal(v);
  if (!w) return;
  w->titulo = std::string(titulo);
  if (auto* m = motor()) m->tituloCambiado(v);
}

std::string tituloDeVentana(Ventana v) {
  auto* w = buscaOPrincipal(v);
  return w ? w->titulo : std::string();
}

void tamanoVentana(Ventana v, int& ancho, int& alto) {
  auto* w = buscaOPrincipal(v);
  // The size on the screen comes first. The stored one answers when there is no window backend or
  // it cannot tell, and an unknown window measures 0 by 0.
  if (auto* m = motor(); m && w && m->tamano(v, ancho, alto)) return;
  ancho = w ? w->ancho : 0;
  alto = w ? w->alto : 0;
}

// Changes only the stored size; the window backend is not told.
void fijaTamano(Ventana v, int ancho, int alto) {
  if (auto* w = buscaOPrincipal(v)) {
    w->ancho = ancho;
    w->alto = alto;
  }
}

std::vector<Ventana> ventanasAbiertas() { return estado().orden; }

void colocaVentana(Ventana v, int x, int y, int ancho, int alto) {
  auto* w = busca(v);
  if (!w) return;
  w->x = x;
  w->y = y;
  w->anchoKit = ancho;
  w->altoKit = alto;
  if (auto* m = motor()) m->ventanaColocada(v);
}

void lugarDeVentana(Ventana v, int& x, int& y, int& ancho, int& alto) {
  // An unknown window reads as the default place: origin 0, 0 and 10000 by 10000 in kit units.
  x = y = 0;
  ancho = alto = 10000;
  if (auto* w = busca(v)) {
    x = w->x;
    y = w->y;
    ancho = w->anchoKit;
    alto = w->altoKit;
  }
}

// ---- Drawing panes -------------------------------------------------------------------------

void fijaDibujo(Ventana v, DibujoVentana dibujo) {
  auto* w = busca(v);
  if (!w) return;
  w->dibujo = std::move(dibujo);
  if (auto* m = motor()) m->dibujoCambiado(v);
}

void redibujaVentana(Ventana v) {
  if (auto* m = motor(); m && existeVentana(v)) m->redibuja(v);
}

bool contextoVentana(Ventana v) {
  auto* m = motor();
  // Without a window backend the answer is false for every window, so a caller must be ready to go
  // on with no context.
  return m && busca(v) && m->contexto(v);
}

void intercambiaBuffers(Ventana v) {
  if (auto* m = motor(); m && busca(v)) m->intercambia(v);
}

void sueltaContextoVentanas() {
  if (auto* m = motor()) m->sueltaContexto();
}

int grupoContextosPantalla() {
  auto* m = motor();
  return m ? m->grupoContextos() : 0;
}

// ---- Text-editor windows -------------------------------------------------------------------

Ventana abreEditor(std::string_view titulo, std::string_view indicador) {
  return abre(titulo, 0, 0, 10000, 10000, true, indicador);
}

void ponTextoEditor(Ventana v, std::string_view texto) {
  auto* w = buscaOPrincipal(v);
  if (!w) return;
  // A file still waiting would otherwise be read later, over the text put here.
  w->archivoPendiente.clear();
  w->texto = std::string(texto);
  textoNuevo(*w);
  if (auto* m = motor()) m->textoPuesto(v);
}

void anadeTextoEditor(Ventana v, std::string_view texto) {
  auto* w = buscaOPrincipal(v);
  if (!w) return;
  if (auto* m = motor()) {
    // The window holds the text (the user may have edited it); the kit keeps no copy.
    m->textoAnadido(v, texto);
    return;
  }
  // The waiting file has to come in first: read afterwards, it would replace the text and lose
  // what is added here.
  leePendiente(*w);
  w->texto += texto;
  if (w->limiteLineas > 0) {
    // Only the added part is counted, so the cost of a line does not grow with the text held.
    w->saltos += saltosDe(texto);
    limita(*w, false);
  }
}

void limitaLineasEditor(Ventana v, int lineas) {
  auto* w = buscaOPrincipal(v);
  if (!w) return;
  w->limiteLineas = std::max(lineas, 0);
  // The bound is set already, so a waiting file is cut as it is read. The call below covers text
  // that was there before, whose line ends were not being counted.
  leePendiente(*w);
  textoNuevo(*w);
  if (auto* m = motor()) m->lineasLimitadas(v, w->limiteLineas);
}

std::string textoDeEditor(Ventana v) {
  auto* w = buscaOPrincipal(v);
  if (!w) return {};
  std::string t;
  // The window's own text is preferred, as the user may have edited it; the kit's copy answers
  // when the backend gives none.
  if (auto* m = motor(); m && m->textoDe(v, t)) return t;
  leePendiente(*w);
  // Between reads the text may hold up to twice the bound; the surplus is removed from the stored
  // text too, not just from the result.
  limita(*w, true);
  return w->texto;
}

// A last line without its line end counts as well: "a\nb" and "a\nb\n" both give 2, "\n" gives 1
// and an empty text 0.
int lineasEditor(Ventana v) {
  const std::string t = textoDeEditor(v);
  if (t.empty()) return 0;
  int n = 0;
  for (char c : t) n += (c == '\n');
  return t.back() == '\n' ? n : n + 1;
}

bool abreArchivoEnEditor(Ventana v, const std::string& archivo) {
  auto* w = buscaOPrincipal(v);
  if (!w) return false;
  // A folder opens as a stream and reads as nothing: it is no text to show.
  std::error_code ec;
  // With `ec` a failed query does not throw; it reads as false, and the opening below decides.
  if (std::filesystem::is_directory(archivo, ec)) return false;
  // Opened at its end, so that tellg() gives the size without reading the content.
  std::ifstream in(archivo, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const auto fin = in.tellg();
  if (fin < 0) return false;
  if (motor()) {
    // A window on the screen shows the text at once.
    std::string texto;
    if (!leeTextoArchivo(archivo, static_cast<std::uintmax_t>(fin), texto)) return false;
    ponTextoEditor(v, texto);
    return true;
  }
  // `saltos` is left as it was: leePendiente() counts again when it reads the file, and it runs
  // before the stored text is read or extended.
  w->texto.clear();
  w->archivoPendiente = archivo;
  w->bytesPendientes = static_cast<std::uintmax_t>(fin);
  return true;
}

void ponComando(Ventana v, std::string_view comando) {
  auto* w = buscaOPrincipal(v);
  if (!w) return;
  w->comando = std::string(comando);
  if (auto* m = motor()) m->comandoPuesto(v);
}

std::string comandoDeEditor(Ventana v) {
  auto* w = buscaOPrincipal(v);
  return w ? w->comando : std::string();
}

// ---- Dialogs -------------------------------------------------------------------------------

void cargaDialogo(int dialogo) {
  // Indexing creates the dialog if it is new and leaves the fields of a known one as they are, so
  // fields may be set before loading.
  estado().dialogos[dialogo];
  if (auto* m = motor()) m->dialogoCargado(dialogo);
}

int muestraDialogo(int dialogo, int botonPorDefecto) {
  auto& e = estado();
  e.dialogos[dialogo].abierto = false;  // modal: closed again when it returns
  // A queued button answers before any window is shown, with either backend; with neither button
  // nor window the default is returned at once.
  if (e.botonesDialogo.empty()) {
    if (auto* m = motor()) return m->dialogoModal(dialogo, botonPorDefecto);
    return botonPorDefecto;
  }
  int b = e.botonesDialogo.front();
  e.botonesDialogo.pop_front();
  return b;
}

int muestraDialogoTecleado(int dialogo, std::initializer_list<int> campos, int botonPorDefecto) {
  // Lines are taken only when nothing else will answer the dialog. One line goes to each field in
  // the order of `campos`: with fields 1, 2, 3 and the input "5", a blank line and the end, field
  // 1 becomes "5" and the others keep their values.
  if (!motor() && estado().botonesDialogo.empty())
    for (int campo : campos) {
      std::string linea;
      if (!leeLineaEntrada(linea)) break;
      if (!recortaAmbos(linea).empty()) ponCampo(dialogo, campo, std::string_view(recortaAmbos(linea)));
    }
  return muestraDialogo(dialogo, botonPorDefecto);
}

void muestraDialogoNoModal(int dialogo) {
  estado().dialogos[dialogo].abierto = true;
  if (auto* m = motor()) m->dialogoMostrado(dialogo);
}

void cierraDialogo(int dialogo) {
  auto& ds = estado().dialogos;
  // Looked up without creating the dialog. Its fields stay, so their values can be read after
  // closing.
  if (auto it = ds.find(dialogo); it != ds.end()) it->second.abierto = false;
  if (auto* m = motor()) m->dialogoCerrado(dialogo);
}

bool dialogoAbierto(int dialogo) {
  auto& ds = estado().dialogos;
  auto it = ds.find(dialogo);
  return it != ds.end() && it->second.abierto;
}

void encolaBotonDialogo(int boton) { estado().botonesDialogo.push_back(boton); }

int esperaBotonDialogo(int dialogo, int botonPorDefecto) {
  auto& e = estado();
  // The queue is shared with muestraDialogo() and not divided by dialog: the next button goes to
  // whichever asks first.
  if (!e.botonesDialogo.empty()) {
    const int b = e.botonesDialogo.front();
    e.botonesDialogo.pop_front();
    return b;
  }
  // Waits only on an open dialog; for one that is not open the default comes back at once.
  if (auto* m = motor(); m && dialogoAbierto(dialogo)) return m->esperaBoton(dialogo, botonPorDefecto);
  return botonPorDefecto;
}

int botonDialogoPendiente(int dialogo) {
  auto* m = motor();
  // Queued buttons are not looked at here; without a window backend the answer is 0.
  return m ? m->botonPendiente(dialogo) : 0;
}

void ponCampo(int dialogo, int campo, std::string_view texto) {
  estado().dialogos[dialogo].campos[campo] = std::string(texto);
  if (auto* m = motor()) m->campoPuesto(dialogo, campo);
}

void ponCampo(int dialogo, int campo, int valor) {
  ponCampo(dialogo, campo, std::string_view(std::to_string(valor)));
}

void ponCampo(int dialogo, int campo, double valor) {
  std::ostringstream s;
  // 17 significant digits are enough for a double to come back unchanged through campoReal(); 0.1
  // is written as 0.10000000000000001.
  s.precision(17);
  s << valor;
  ponCampo(dialogo, campo, std::string_view(s.str()));
}

std::string campoTexto(int dialogo, int campo) {
  // With windows the user may have changed the field: the widget holds its value.
  if (std::string t; motor() && motor()->campoDe(dialogo, campo, t)) return t;
  // Looked up step by step so that reading creates nothing: an unknown dialog or field gives an
  // empty text.
  auto& ds = estado().dialogos;
  auto it = ds.find(dialogo);
  if (it == ds.end()) return {};
  auto c = it->second.campos.find(campo);
  return c == it->second.campos.end() ? std::string() : c->second;
}

// Takes the number at the start of the text: "12abc" gives 12 and "3.7" gives 3. Empty or
// non-numeric text gives 0, which cannot be told from a real 0.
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
  // Texts and widths are replaced together to keep one text per field; the old texts are lost.
  estado().barra.assign(anchos.size(), std::string());
  estado().anchosBarra = anchos;
  if (auto* m = motor()) m->barraFormateada();
}

int camposBarraEstado() { return static_cast<int>(estado().barra.size()); }

void textoBarraEstado(int campo, std::string_view texto) {
  auto& b = estado().barra;
  // Fields are numbered from 1, hence the `campo - 1` below; a number out of range is ignored.
  if (campo < 1 || campo > static_cast<int>(b.size())) return;
  if (b[campo - 1] == texto) return;  // the time field is written ten times a second
  b[campo - 1] = std::string(texto);
  if (auto* m = motor()) m->barraCambiada(campo);
}

std::string textoDeBarraEstado(int campo) {
  auto& b = estado().barra;
  if (campo >= 1 && campo <= static_cast<int>(b.size())) return b[campo - 1];
  return {};
}

// ---- Cursor, menus, tool buttons, images ---------------------------------------------------

void fijaCursor(Cursor c) {
  estado().cursor = c;
  if (auto* m = motor()) m->cursorCambiado();
}
Cursor cursorActual() { return estado().cursor; }

void cargaMenu(int menu) {
  auto& e = estado();
  e.menu = menu;
  // Texts, inactive items and marks belong to the menu being replaced. The pressed tool buttons
  // are kept.
  e.textosMenu.clear();
  e.menusInactivos.clear();
  e.menusMarcados.clear();
  if (auto* m = motor()) m->menuCargado();
}

int menuActual() { return estado().menu; }

void menuEmergente(Ventana v) {
  if (auto* m = motor(); m && existeVentana(v)) m->emergente(v);
}

void textoMenu(int item, std::string_view texto) {
  estado().textosMenu[item] = std::string(texto);
  if (auto* m = motor()) m->itemCambiado(item);
}

// Knows only the texts set since the menu was loaded; an item still with its original text gives
// an empty string.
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

void activaMenu(int item, bool activo) {
  // The set holds the inactive items, hence the negation: an item never mentioned is active.
  ponEn(estado().menusInactivos, item, !activo);
  if (auto* m = motor()) m->itemCambiado(item);
}
bool menuActivo(int item) { return !estado().menusInactivos.contains(item); }
void marcaMenu(int item, bool marcado) {
  ponEn(estado().menusMarcados, item, marcado);
  if (auto* m = motor()) m->itemCambiado(item);
}
bool menuMarcado(int item) { return estado().menusMarcados.contains(item); }
void pulsaBoton(int boton, bool pulsado) {
  ponEn(estado().botonesPulsados, boton, pulsado);
  if (auto* m = motor()) m->botonCambiado(boton);
}
bool botonPulsado(int boton) { return estado().botonesPulsados.contains(boton); }

namespace {
// Reason of the last guardaImagen(). motivoImagen() returns a reference to it, so a later call
// changes what the caller sees.
std::string& motivo() {
  static std::string m;
  return m;
}
}  // namespace

int guardaImagen(Ventana v, std::string_view archivo) {
  motivo().clear();
  if (!existeVentana(v) || archivo.empty()) return 1;
  // Noted before the attempt, so the list also holds names whose picture could not be written.
  estado().imagenes.emplace_back(archivo);
  if (!ventanas().guardaImagen) {
    motivo() = SinDibujo;
    return 1;
  }
  // The picture of a drawing window comes from its off-screen context.
  return ventanas().guardaImagen(v, std::string(archivo), motivo());
}

const std::string& motivoImagen() { return motivo(); }

const std::vector<std::string>& imagenesGuardadas() { return estado().imagenes; }

int imprimeVentana(Ventana v, std::string& motivo) {
  auto* m = motor();
  // The checks go from the backend to the window to its picture, each with its own reason and
  // result 2. Past them the result is that of the window backend, which can also be 1 for
  // cancelled.
  if (!m) {
    motivo = "Sin ventanas en pantalla no hay impresora; la imagen puede guardarse en un archivo";
    return 2;
  }
  if (!existeVentana(v)) {
    motivo = "La ventana no existe";
    return 2;
  }
  int ancho = 0, alto = 0;
  std::vector<unsigned char> rgb;
  std::string error;
  if (!ventanas().imagen) {
    motivo = SinDibujo;
    return 2;
  }
  if (!ventanas().imagen(v, ancho, alto, rgb, error)) {
    motivo = "La ventana no tiene imagen que imprimir (" + error + ")";
    return 2;
  }
  return m->imprime(ancho, alto, rgb.data(), motivo);
}

bool bandaElastica(Ventana v, bool elipse, int x0, int y0, int& x1, int& y1) {
  auto& e = estado();
  // A queued corner stands in for the user's drag with either backend. With no corner and no
  // window backend the result is false, and x1 and y1 keep their values.
  if (!e.bandas.empty()) {
    x1 = e.bandas.front().first;
    y1 = e.bandas.front().second;
    e.bandas.pop_front();
    return true;
  }
  auto* m = motor();
  return m && existeVentana(v) && m->banda(v, elipse, x0, y0, x1, y1);
}

void encolaBanda(int x, int y) { estado().bandas.emplace_back(x, y); }

void mensajesMovimiento(bool si) { estado().movimientos = si; }
bool hayMensajesMovimiento() { return estado().movimientos; }

}  // namespace korvane::kit

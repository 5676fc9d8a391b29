// The graphics command editor: a tree of plot kinds (dialog 116), a graph pane and a command
// pane with its prompt, its own message loop, the command language that changes ConfGraficos,
// its help, and the chooser of the kind of plot drawn.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/frame.h"
#include "input/input.h"
#include "platform/gl/gl.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "plots/graficos_interno.h"
#include "plots/plots.h"

namespace korvane {

// Runs a nested message loop that keeps control from the moment the editor's windows open until
// the shared state asks to leave. A typed line is first turned into an action, with any setting
// written straight to ConfGraficos, and then the action decides whether to draw, clear, print help
// or leave. Buttons and tree choices reach the same drawing function. A changed setting does not
// redraw by itself: the picture follows at "a", at the update button or at a new choice in the
// tree. A window number of zero in the state means that the pane is not open.
EstadoEditorGraficos EditorGraficosEstado;

namespace {

// Folds ASCII letters only; the bytes of accented letters pass unchanged, so the length stays the
// same.
std::string minusculas(std::string_view s) {
  std::string t(s);
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t;
}

// The word of a plot kind.
const char* palabraTipo(int item) {
  // 40316 and 40324 share a word because they draw the same plot; DibujaTipoGrafico adds the
  // choice of a file for the first. Some of these words are also the mode handed to SuperficiesAG
  // or GraficosFVOpt, so changing one changes more than the status bar.
  switch (item) {
    case 40239: return "SAXY";
    case 40240: return "SPXY";
    case 40241: return "SAGP";
    case 40242: return "SPGP";
    case 40316: return "FVOpt";
    case 40322: return "NIterDV";
    case 40324: return "FVOpt";
    case 40325: return "FPMedia";
    case 40326: return "MedFVOpt";
    case 40223: return "FObj";
    case 40225: return "Rests_";
    case 40230: return "Vars_M";
    case 40231: return "Rests_D";
    case 40232: return "Vars_U";
    case 40234: return "Vars_";
    case 40235: return "Vars_G";
    case 40236: return "Rests_U";
    default: return "Pasa";
  }
}

// The items of the plot-kind tree (menu 30004): their paths and numbers, in order.
struct ItemArbol {
  std::string camino;
  int orden;
};
// Walks the menu depth first, so the list keeps the menu's order. A submenu only lends its name to
// the path and is never an item itself: "&A" holding "B&c" gives the single path "A/Bc". Entries
// that are neither submenu nor order are dropped.
void itemsDe(const std::vector<kit::ItemMenu>& items, const std::string& padre, std::vector<ItemArbol>& out) {
  for (const auto& i : items) {
    std::string t;
    for (char c : i.texto)
      if (c != '&') t += c;
    const std::string camino = padre.empty() ? t : padre + "/" + t;
    if (i.tipo == kit::ItemMenu::Submenu) itemsDe(i.hijos, camino, out);
    else if (i.tipo == kit::ItemMenu::Orden) out.push_back({camino, i.orden});
  }
}
std::vector<ItemArbol> arbol() {
  std::vector<ItemArbol> out;
  // Without the menu resource the list stays empty, and seleccionArbol then falls back on a fixed
  // kind.
  if (const kit::MenuRecurso* m = kit::menuDeRecursos(30004)) itemsDe(m->items, "", out);
  return out;
}

// The item the tree shows selected: what its field holds with windows (the path or the label of
// the item); the first item otherwise.
int seleccionArbol() {
  const std::string t = kit::campoTexto(DialogoEditorGraficos, CampoArbolGraficos);
  const std::vector<ItemArbol> items = arbol();
  for (const ItemArbol& i : items) {
    const auto barra = i.camino.rfind('/');
    const std::string hoja = barra == std::string::npos ? i.camino : i.camino.substr(barra + 1);
    // The field may hold the whole path or just its last part. When two submenus hold the same
    // label, the label alone finds the first of them in menu order.
    if (t == i.camino || t == hoja) return i.orden;
  }
  return items.empty() ? 40223 : items.front().orden;
}

void anade(std::string_view t) {
  // With no command pane the text is dropped, which lets LineaEditorGraficos run without windows.
  const int v = EditorGraficosEstado.comandos;
  if (v > 0) kit::anadeTextoEditor(v, std::string(t) + "\n");
}

// The editor's windows closed; the surface window stays.
void cierraEditor() {
  auto& e = EditorGraficosEstado;
  // The text must be read before the loop below closes the pane that holds it.
  if (e.comandos > 0) e.textoComandos = kit::textoDeEditor(e.comandos);
  kit::cierraDialogo(DialogoEditorGraficos);
  for (int* v : {&e.panel, &e.comandos})
    if (*v > 0) {
      // The graph and its drawing are detached while the number still names an open window; the
      // zero stored afterwards makes the "> 0" tests elsewhere refuse it.
      OlvidaGraficoVentana(*v);
      gl::fijaDibujo(*v, {});
      gl::liberaVentana(*v);
      kit::cierraVentana(*v);
      *v = 0;
    }
  e.abierto = false;
}

// A closed pane is stored as 0, so without the first test a message for window 0 would pass as the
// editor's own.
bool esDelEditor(int v) {
  const auto& e = EditorGraficosEstado;
  return v > 0 && (v == e.panel || v == e.comandos);
}

}  // namespace

// Leaves the help in mensaje and prints nothing; LineaEditorGraficos writes it to the pane and
// clears it.
void AyudaGraficos() {
  struct Linea {
    const char* forma;
    const char* texto;
    bool corta;
  };
  static const Linea lineas[] = {
      {"ayuda/ay/?", "Mostrar esta ayuda ", false},
      {"vars,xi,xj", "Números de variables", false},
      {"filx,xmin,xmax", "Filtro valores x", false},
      {"fily,ymin,ymax", "Filtro valores y", false},
      {"filz,zmin,zmax", "Filtro valores z", false},
      {"fil0", "Todos los valores", true},
      {"filminz", "Filtro mínimos", true},
      {"filmaxz", "Filtro máximos", true},
      {"facz,val", "Factor valores z", false},
      {"escx,xmin,xmax", "Escala eje x", false},
      {"escy,ymin,ymax", "Escala eje y", false},
      {"escz,zmin,zmax", "Escala eje z", false},
      {"esc0", "Escala automática", true},
      {"g2d", "Gráficos2D", true},
      {"g3d", "Gráficos3D", true},
      {"gvp,ival", "Grado de interpolación", false},
      {"angrot,val", "Ángulo de rotación", false},
      {"angele,val", "Ángulo de elevación", false},
      {"incangrot,val", "Incremento angulo de rotación", false},
      {"incangele,val", "Incremento ángulo de elevación", false},
      {"ang0", "Ángulos iniciales", true},
      {"a", "Actualizar gráfico", true},
      {"salir/s", "Salir del editor de comandos", false},
  };
  std::string t = "Comandos:\r\n";
  for (size_t i = 0; i < std::size(lineas); ++i) {
    t += "\t";
    t += lineas[i].forma;
    // Forms marked corta take a second tab, which moves their description one column further.
    t += lineas[i].corta ? "\t\t" : "\t";
    t += lineas[i].texto;
    // No line end after the last entry, because anade adds its own.
    if (i + 1 < std::size(lineas)) t += "\r\n";
  }
  EditorGraficosEstado.mensaje = t;
}

// Whole-line words are compared exactly before the line is split, so "ang0" is not taken for "a".
// Every other order changes ConfGraficos and returns Ajuste, or changes nothing and returns
// Desconocido.
AccionEditor OrdenGraficos(std::string_view linea) {
  const std::string l = minusculas(recortaAmbos(linea));
  if (l.empty()) return AccionEditor::Nada;
  if (l == "a") return AccionEditor::Dibujar;
  if (l == "b") return AccionEditor::Borrar;
  if (l == "ayuda" || l == "ay" || l == "?") return AccionEditor::Ayuda;
  if (l == "salir" || l == "s") return AccionEditor::Salir;
  // The items as the data language splits a line (the reader's own line kept aside).
  GuardaRecuperaLinea("GUARDAR");
  auto& it = itemsLinea;
  it.LineaDatos = rellena(l, kLongLinea);
  InterpretaLinea();
  const int n = it.NItems;
  // The word and the numbers are copied out here because itemsLinea is shared with the reader and
  // gets its own line back below.
  const std::string w = n >= 1 ? std::string(it.Texto12Item[1]) : std::string();
  // One element more than there are items, so that the index is the item number: in "escx,0,10"
  // the word is item 1, r[2] is 0 and r[3] is 10.
  std::vector<float> r(static_cast<size_t>(n) + 1, 0.0f);
  std::vector<int> e(r.size(), 0);
  for (int i = 1; i <= n && i <= kMaxItems; ++i) {
    r[static_cast<size_t>(i)] = it.RealItem[static_cast<size_t>(i)];
    e[static_cast<size_t>(i)] = it.EntItem[static_cast<size_t>(i)];
  }
  GuardaRecuperaLinea("RECUPERAR");
  auto& c = ConfGraficos;
  // A fixed range or a value filter: its bounds (items 2 and 3) and its switch.
  auto intervalo = [&](int& activo, float& minimo, float& maximo) {
    // Reached only through orders that demand three items, so r[3] exists.
    minimo = r[2];
    maximo = r[3];
    activo = 1;
  };
  struct Orden {
    const char* palabra;
    // How many leading characters must agree; what follows them is ignored, so "v" accepts "vars"
    // too.
    size_t caracteres;
    // The count includes the word itself: "facz,2" has two items.
    int items;  // -1: any number
    // The effects hold references to r, e and c of this call, so the table must be built anew each
    // time and cannot be static.
    std::function<void()> efecto;
  };
  // In the order in which they are tried.
  const Orden ordenes[] = {
      {"v", 1, 3, [&] { c.VarX = e[2], c.VarY = e[3]; }},
      {"gvpx", 4, 2, [&] { c.GvpX = r[2]; }},
      {"gvpy", 4, 2, [&] { c.GvpY = r[2]; }},
      {"gvp", 3, 2, [&] { c.GvpX = c.GvpY = r[2]; }},
      {"g2d", 3, 1, [&] { c.G3D = 0; }},
      {"g3d", 3, 1, [&] { c.G3D = 1; }},
      {"escx", 4, 3, [&] { intervalo(c.EscX, c.EscXMin, c.EscXMax); }},
      {"escy", 4, 3, [&] { intervalo(c.EscY, c.EscYMin, c.EscYMax); }},
      {"escz", 4, 3, [&] { intervalo(c.EscZ, c.EscZMin, c.EscZMax); }},
      {"esc0", 4, -1, [&] { c.EscX = c.EscY = c.EscZ = 0; }},
      {"filx", 4, 3, [&] { intervalo(c.FilX, c.FilXMin, c.FilXMax); }},
      {"filminz", 7, 1, [&] { c.FilMinZ = 1; }},
      {"filmaxz", 7, 1, [&] { c.FilMaxZ = 1; }},
      {"fily", 4, 3, [&] { intervalo(c.FilY, c.FilYMin, c.FilYMax); }},
      {"filz", 4, 3, [&] { intervalo(c.FilZ, c.FilZMin, c.FilZMax); }},
      {"facz", 4, 2, [&] { c.FacZ = r[2]; }},
      {"fil0", 4, 1, [&] { c.FilX = c.FilY = c.FilZ = c.FilMinZ = c.FilMaxZ = 0; }},
      {"angrot", 6, 2, [&] { c.AngRot = r[2]; }},
      {"angele", 6, 2, [&] { c.AngEle = r[2]; }},
      {"incangrot", 8, 2, [&] { c.AngRot += r[2]; }},
      {"incangele", 8, 2, [&] { c.AngEle += r[2]; }},
      {"ang0", 4, 1, [&] { c.AngRot = 90.0f, c.AngEle = 22.5f; }},
  };
  // The first match wins, so gvpx and gvpy must stand before gvp, whose three characters they also
  // begin with: "gvpx,3" would otherwise set both degrees. A known word with the wrong number of
  // items matches no entry and ends as Desconocido.
  for (const Orden& o : ordenes)
    if ((o.items < 0 || n == o.items) && w.size() >= o.caracteres &&
        w.compare(0, o.caracteres, o.palabra, o.caracteres) == 0) {
      o.efecto();
      return AccionEditor::Ajuste;
    }
  return AccionEditor::Desconocido;
}

void DibujaTipoGrafico(int item) {
  auto& e = EditorGraficosEstado;
  const char* palabra = palabraTipo(item);
  const auto& c = ConfGraficos;
  // The kind last drawn is what a repaint of the pane draws again: the choice of a file is
  // not asked again.
  e.ultimoDibujado = item == 40316 ? 40324 : item;
  switch (item) {
    case 40239:
    case 40240:
    case 40241:
    case 40242: {
      const std::string modo = palabra;
      // Copied into the drawing by value, so it depends neither on this call's locals nor on a
      // later "vars" order; new variables show when the kind is drawn again.
      const int vx = c.VarX, vy = c.VarY;
      if (e.panel > 0) DibujaEnVentana(e.panel, [modo, vx, vy] { SuperficiesAG(modo, vx, vy); });
      break;
    }
    case 40316:
      // The file has to be chosen before the plot that reads it is drawn.
      GraficosFVOpt("SelFich");
      GraficosFVOpt("FVOpt");
      break;
    case 40322:
    case 40324:
    case 40325:
    case 40326:
      GraficosFVOpt(palabra);
      break;
    default:
      // Kinds with no plot of their own give the pane a drawing with nothing between its start and
      // its end.
      if (e.panel > 0) DibujaEnVentana(e.panel, [] {
        graficos::empieza(true);
        graficos::termina();
      });
      break;
  }
  // Eight characters hold the longest word, MedFVOpt, so the field keeps one width for every kind.
  BarraEstado(1, "TEXTO", "Función: " + rellena(palabra, 8));
}

void LineaEditorGraficos(std::string_view texto) {
  auto& e = EditorGraficosEstado;
  e.comando = rellena(texto, 80);
  const std::string t(recortaAmbos(e.comando));
  if (t.empty()) return;
  if (e.comandos > 0) kit::ponComando(e.comandos, "");
  // Echoed before it is carried out, so that any reply stands below the command.
  anade(t);
  switch (OrdenGraficos(t)) {
    case AccionEditor::Dibujar: DibujaTipoGrafico(e.tipo); break;
    case AccionEditor::Borrar:
      // The echo just added goes with the rest of the text.
      if (e.comandos > 0) kit::ponTextoEditor(e.comandos, "");
      e.mensaje.clear();
      break;
    case AccionEditor::Ayuda: AyudaGraficos(); break;
    case AccionEditor::Salir: e.salir = true; break;
    case AccionEditor::Desconocido: anade("Comando desconocido"); break;
    // Ajuste and Nada need nothing more: a setting waits in ConfGraficos for the next drawing.
    default: break;
  }
  // The message is shown once: a later command does not repeat it.
  if (!recorta(e.mensaje).empty()) {
    anade(recorta(e.mensaje));
    e.mensaje.clear();
  }
}

void EditorGraficos() {
  auto& e = EditorGraficosEstado;
  // The loop below handles messages for other windows too, so a second entry while the editor is
  // open must do nothing.
  if (e.abierto) return;
  // What "a" and the update button draw until a choice in the tree stores another kind.
  e.tipo = 40324;
  // Left true by the previous session; without this the loop would end at once.
  e.salir = false;
  e.abierto = true;
  // The window "Gráficos" over the work area: the tree of kinds, the graph pane and the
  // command pane tiled in it.
  const auto& m = Mp_Ventanas;
  // At least 1, since both are divisors below.
  const double W = std::max(1, m.W), H = std::max(1, m.H);
  const double x = std::trunc(0.1 * W + 0.5 * m.b), y = std::trunc(2.7 * m.t);
  const double w = std::trunc(0.8 * W - 2 * m.b), h = std::trunc(H - 1.75 * m.t - m.b);
  // Turns a length into ten-thousandths of the total, held between 0 and 10000: 200 of 800 gives
  // 2500.
  auto u = [](double p, double total) { return static_cast<int>(std::clamp(10000.0 * p / total, 0.0, 10000.0)); };
  const int ux = u(x, W), uy = u(y, H), uw = u(w, W), uh = u(std::max(1.0, h - y), H);
  kit::cargaDialogo(DialogoEditorGraficos);
  std::string lineas;
  for (const ItemArbol& i : arbol()) lineas += i.camino + "\n";
  kit::ponCampo(DialogoEditorGraficos, CampoArbolGraficos, lineas);
  kit::muestraDialogoNoModal(DialogoEditorGraficos);
  // The graph takes three quarters of the height and the commands the rest: 8000 becomes 6000 and
  // 2000.
  e.panel = kit::abreVentana("Gráficos", ux, uy, uw, uh * 3 / 4);
  e.comandos = kit::abreEditor("Comandos de gráficos", "Comando: ");
  kit::colocaVentana(e.comandos, ux, uy + uh * 3 / 4, uw, uh / 4);
  DibujaEnVentana(e.panel, [] {
    graficos::empieza(true);
    graficos::termina();
  });
  DibujaTipoGrafico(seleccionArbol());

  while (!e.salir) {
    kit::Mensaje msj;
    if (kit::sinVentanas()) {
      msj = kit::esperaMensaje();
    } else if (!kit::miraMensaje(msj)) {
      // The dialog is not modal, so its buttons are polled, and only when no message waits. A
      // press is recast as a message to share the switch below.
      if (const int b = kit::botonDialogoPendiente(DialogoEditorGraficos)) {
        msj.tipo = kit::MsjBotonDialogo;
        msj.valor = b;
      } else {
        // Keeps the idle poll from spinning without rest.
        kit::pausa(0.02);
        continue;
      }
    }
    RegistroMensaje r = RegistroDeMensaje(msj);
    switch (msj.tipo) {
      case kit::MsjBotonDialogo:
        if (msj.valor == BotonActualizarGraficos) {
          DibujaTipoGrafico(e.tipo);
        } else if (msj.valor == BotonSalirGraficos) {
          e.salir = true;
        } else {
          const int item = seleccionArbol();
          // 40316 is not stored: the update button would otherwise ask for the file again each
          // time.
          if (item != 40316) e.tipo = item;
          DibujaTipoGrafico(item);
        }
        break;
      case kit::MsjExposicion:
      case kit::MsjRedimension:
        // Other windows' repaints go to the general handler, so the rest of the program stays
        // painted while this loop holds control.
        if (msj.ventana == e.panel)
          gl::dibujaVentana(e.panel, true);
        else
          MensajePorVentana(r, msj.tipo);
        break;
      case kit::MsjCierre:
        // Closing either pane ends the whole editor; the windows themselves are closed after the
        // loop, so both numbers stay valid until then.
        if (esDelEditor(msj.ventana)) {
          e.salir = true;
        } else if (msj.ventana == kit::VentanaPrincipal) {
          // The program is asked to end: the editor closes and the request goes on.
          kit::publicaMensaje(msj);
          // Leaving now also keeps this loop from taking back the message it has just posted.
          e.salir = true;
        } else {
          MensajePorVentana(r, msj.tipo);
        }
        break;
      case kit::MsjLineaComando: LineaEditorGraficos(msj.texto); break;
      default: break;  // menu commands, keys, the mouse and the timer wait for the editor's end
    }
  }
  cierraEditor();
  ProcesarMensaje();
}

}  // namespace korvane

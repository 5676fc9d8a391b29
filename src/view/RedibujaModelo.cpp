// The model-window driver: the full redraw (drawable model rebuilt, every layer of every pane
// compiled into its list) and the fast redraw (the lists replayed under the view transform).
#include <array>
#include <cmath>
#include <map>

#include "files/files.h"
#include "info/info.h"
#include "info/seleccion.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/numeros.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

VentanaModeloKorvane VentanaModelo;
ExtensionModeloKorvane ExtensionModelo;
int VistaInicialPendiente = 1, CamaraPendiente = 0, ModeloDibujado = 0;

namespace {

// What a pane keeps between its full redraws: the projection of its last compilation and the
// list of its fixed parts (mark, footer, triad, legend, title), so that a replay repaints the
// whole pane.
struct EstadoPanel {
  bool proyectada = false;
  bool pendiente = false;  // to be compiled at its first repaint
  float vx0 = 0, vx1 = 1, vy0 = 0, vy1 = 1;
  bool ortogonal = true;
  double l = -1, b = -1, n = -1, fov = 1, aspecto = 1, pcerca = 0.1, plejos = 10;
  double tamPixel = 0;
  double pixelVista = 0;  // eye units of one pixel (at the target's plane in perspective)
  // Pixels of the pane that the model leaves to others: the legend's strip on the right, the
  // title lines and the mark at the top, the footer at the bottom. The model is fitted and
  // centred in the rest, which is the part that the replays draw into.
  double franja = 0, arriba = 0, abajo = 0;
  unsigned fija = 0;
  int generacion = -1;
};

std::array<EstadoPanel, 5>& paneles() {
  static std::array<EstadoPanel, 5> p;
  return p;
}

int& panelActual() {
  static int p = 0;
  return p;
}

int& ultimaLista() {
  static int l = 0;
  return l;
}

std::map<std::string, PasoDibujo, std::less<>>& pasosDibujo() {
  static std::map<std::string, PasoDibujo, std::less<>> p;
  return p;
}

bool hayPaso(std::string_view nombre) { return pasosDibujo().find(nombre) != pasosDibujo().end(); }

// A layer whose drawing routine does not exist yet is compiled empty, so that no list of an
// earlier model is replayed.
void capa(std::string_view paso, int lista, std::string_view modo = {}, std::string_view palabra = {}) {
  if (hayPaso(paso)) {
    PasoDibujoModelo(paso, modo, palabra);
    return;
  }
  gl::NewList(static_cast<unsigned>(lista), gl::COMPILE);
  gl::EndList();
}

bool esTOEF() { return mismaPalabra(paramsControl.IDPU, "TOEF"); }

void aplicaProyeccion(const EstadoPanel& p) {
  kvM_Viewport(p.vx0, p.vx1, p.vy0, p.vy1);
  gl::MatrixMode(gl::PROJECTION);
  gl::LoadIdentity();
  // The view's centre at the centre of the model's part: half the legend's strip to the left
  // and half the difference of the top and bottom bands down, in the normalised units of the
  // viewport (2 across it).
  const double w = std::max(1.0, static_cast<double>(p.vx1 - p.vx0));
  const double h = std::max(1.0, static_cast<double>(p.vy1 - p.vy0));
  if (p.franja > 0 || p.arriba != p.abajo) gl::Translated(-p.franja / w, (p.abajo - p.arriba) / h, 0.0);
  if (p.ortogonal)
    gl::Ortho(p.l, -p.l, p.b, -p.b, p.n, -p.n);
  else
    gl::Perspective(p.fov, p.aspecto, p.pcerca, p.plejos);
  gl::MatrixMode(gl::MODELVIEW);
  ExtensionModelo.TamPixel = p.tamPixel;
}

void marcasMenus();
void proyectaPanel(EstadoPanel& p);
void dibujaPanelDirecto(EstadoPanel& p);

// The model itself, as its list holds it: the drawing state, then the deformed model over the
// undeformed one when asked.
void dibujaModelo() {
  auto& x = ExtensionModelo;
  EstadoDibujo("Activar");
  if (esTOEF()) {
    auto& o2 = OpcionesDibujo;
    if (x.FactorDeformada > 0) {
      if (o2.VerNoDeformada) {
        auto& e = EstadoInterfaz;
        const int solido = e.modeloSolido, lineas = e.modeloLineas;
        e.modeloSolido = 0;
        e.modeloLineas = 1;
        const double factor = x.FactorDeformada;
        x.FactorDeformada = 0;
        CreaModeloDibujo();
        x.FactorDeformada = factor;
        mDiModel();
        e.modeloSolido = solido;
        e.modeloLineas = lineas;
      }
      CreaModeloDibujo();
    }
    const int ver = o2.VerNoDeformada;
    o2.VerNoDeformada = 0;
    mDiModel();
    o2.VerNoDeformada = ver;
  } else {
    mDiModel();
  }
}

// The model's part of the pane: what lies outside the legend, the footer and the title (x, y,
// width, height in window pixels).
std::array<int, 4> parteModelo() {
  const auto& v = VentanaModelo;
  const int sx = static_cast<int>(v.x0);
  const int sy = static_cast<int>(v.y0 + v.altoPie);
  const int sw = static_cast<int>(v.x1 - v.anchoLeyenda);
  const int sh = static_cast<int>(v.y1 - std::max(v.altoTitulo, v.altoMarca));
  return {sx, sy, std::max(0, sw), std::max(0, sh)};
}

void recortePanel() {
  const auto r = parteModelo();
  gl::Scissor(r[0], r[1], r[2], r[3]);
}

// Feedback knows no scissor: the direct drawing bounds the model's part by four clip planes on
// the scissor's edges as well, under the projection in force (a plane c of clip space is c P in
// eye space).
void planosRecorte(bool activos) {
  if (!activos) {
    for (unsigned k = 0; k < 4; ++k) gl::Disable(gl::CLIP_PLANE0 + k);
    return;
  }
  const auto r = parteModelo();
  int vp[4] = {0, 0, 1, 1};
  gl::GetIntegerv(gl::VIEWPORT, vp);
  double P[16];
  gl::GetDoublev(gl::PROJECTION_MATRIX, P);
  auto ndc = [](double w, int origen, int tam) { return 2.0 * (w - origen) / std::max(1, tam) - 1.0; };
  const double x0 = ndc(r[0], vp[0], vp[2]), x1 = ndc(r[0] + r[2], vp[0], vp[2]);
  const double y0 = ndc(r[1], vp[1], vp[3]), y1 = ndc(r[1] + r[3], vp[1], vp[3]);
  const double planos[4][4] = {{1, 0, 0, -x0}, {-1, 0, 0, x1}, {0, 1, 0, -y0}, {0, -1, 0, y1}};
  gl::MatrixMode(gl::MODELVIEW);
  gl::PushMatrix();
  gl::LoadIdentity();
  for (unsigned k = 0; k < 4; ++k) {
    double e[4];
    for (int j = 0; j < 4; ++j) {
      e[j] = 0;
      for (int i = 0; i < 4; ++i) e[j] += planos[k][i] * P[i + 4 * j];
    }
    gl::ClipPlane(gl::CLIP_PLANE0 + k, e);
    gl::Enable(gl::CLIP_PLANE0 + k);
  }
  gl::PopMatrix();
}

// The pane drawn again from the model, in the order a full repaint replays its lists (the fixed
// parts, the model, then each layer shown) and with what each list was compiled from, but with
// no list compiled or replayed: for the feedback passes of the PostScript pictures
// (gl::EnDibujoDirecto), where this driver cannot replay them. The lists keep their content. A
// pane not projected yet gets its projection as a full redraw would.
void dibujaPanelDirecto(EstadoPanel& p) {
  const auto& o = OpcionesDibujo;
  const auto& e = EstadoInterfaz;
  const auto& t = TablaColores;
  const int estado = EstadoProceso;
  EstadoProceso = 0;
  gl::ClearColor(t.R[FondoM], t.G[FondoM], t.B[FondoM], 1.0f);
  gl::Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
  PasoDibujoModelo("MarcaModelo");
  EjesGlobales();
  PasoDibujoModelo("RangoCol");
  PasoDibujoModelo("TituloModelo");
  std::string p1, p2;
  if (COGPREF(p1, p2) == 0 && PONPREF("####", "####") == 0) {
    if (p.proyectada)
      aplicaProyeccion(p);
    else
      proyectaPanel(p);
    TransformaVista();
    recortePanel();
    gl::Enable(gl::SCISSOR_TEST);
    planosRecorte(true);
    dibujaModelo();
    static_cast<void>(PONPREF(p1, p2));  // a pair read from the store can be set again
  }
  if (o.EjesModelo) DibujaTriedro("Modelo");
  if (o.PunteroNudos || e.numerarNudos) capa("MNUMPU", ListaNumerosPuntos, "TODO", "NUME");
  if (o.PunteroElementos || e.numerarElementos) capa("MNUMEL", ListaNumerosLineas, "TODO", "NUME");
  if (e.etiquetarNudos) capa("MNUMPU", ListaEtiquetasPuntos, "TODO", "ETIQ");
  if (e.etiquetarElementos) capa("MNUMEL", ListaEtiquetasLineas, "TODO", "ETIQ");
  MallaPuntos();
  if (o.VerCargas) capa("RepCargas", ListaCargas);
  if (o.DiagramasLineales || o.DiagramasSolidos || o.LineasGraduadas)
    capa("DiagramasModelo", ListaDiagramas, "Activos");
  if (o.EtiquetasRestricciones) PasoDibujoModelo("RepRestriccionesNudos");
  EstadoDibujo("Desactivar");
  gl::Disable(gl::SCISSOR_TEST);
  planosRecorte(false);
  EstadoProceso = estado;
}

}  // namespace

void dibujaPanel(int i, bool terminar);

namespace {

int& dibujosPanel() {
  static int n = 0;
  return n;
}

// Panes being drawn now: an owed pane is not drawn from inside another's drawing.
int& enDibujo() {
  static int n = 0;
  return n;
}

// The pane's routine, with which its window repaints from its lists: a repaint asked while a
// long command changes the arrays the drawing reads must not rebuild anything, and the lists
// are not touched then. A pane whose context did not exist yet at the full redraw (a window
// not shown yet) is compiled at its first repaint, unless a long command runs; without windows
// a pane is repainted only for its picture, which is then compiled when it is owed (a failed
// one, for want of room for the drawing's arrays, fails nothing but the picture: the drawer
// says why).
void rutinaPanel(int i) {
  const int h = Mp_Ventanas.hModelo[i - 1];
  if (h <= 0 || gl::tieneDibujo(h)) return;
  gl::fijaDibujo(h, [i](bool terminar) {
    EstadoPanel& q = paneles()[i];
    if (gl::EnDibujoDirecto()) {
      DimVentanaModelo(i);
      panelActual() = i;
      dibujaPanelDirecto(q);
      return;
    }
    if (q.pendiente && (OperacionEnCurso == 0 || kit::sinVentanas())) {
      const int estado = EstadoProceso;
      dibujaPanel(i, terminar);
      if (EstadoProceso != 10) EstadoProceso = estado;
      return;
    }
    DimVentanaModelo(i);
    panelActual() = i;
    RedibujaVista(2, -1, terminar ? 1 : 0);
  });
}

}  // namespace

// One pane: its context made current, every layer compiled into its list, the picture drawn.
void dibujaPanel(int i, bool terminar) {
  auto& o = OpcionesDibujo;
  const int h = Mp_Ventanas.hModelo[i - 1];
  if (h <= 0) return;
  DimVentanaModelo(i);
  EstadoPanel& p = paneles()[i];
  rutinaPanel(i);
  if (gl::WglSelect(1, h, o.DobleBuffer ? 2 : 0) != 0) {
    p.pendiente = true;
    kit::redibujaVentana(h);
    return;
  }
  p.pendiente = false;
  gl::fijaDebido(h, false);
  ++dibujosPanel();
  struct Dentro {
    Dentro() { ++enDibujo(); }
    ~Dentro() { --enDibujo(); }
  } dentro;
  panelActual() = i;
  const auto& t = TablaColores;
  gl::ClearColor(t.R[FondoM], t.G[FondoM], t.B[FondoM], 1.0f);
  gl::Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
  if (p.fija == 0 || p.generacion != gl::generacion() || !gl::IsList(p.fija)) {
    p.fija = gl::GenLists(1);
    p.generacion = gl::generacion();
  }
  PasoDibujoModelo("MarcaModelo");
  EjesGlobales();
  VISTASMODEL();
  // The layers are compiled under the view they are replayed with: the places of their values
  // are chosen on the screen.
  TransformaVista();
  capa("RepCargas", ListaCargas);
  if (o.PunteroNudos || EstadoInterfaz.numerarNudos) capa("MNUMPU", ListaNumerosPuntos, "TODO", "NUME");
  if (EstadoInterfaz.etiquetarNudos) capa("MNUMPU", ListaEtiquetasPuntos, "TODO", "ETIQ");
  if (o.PunteroElementos || EstadoInterfaz.numerarElementos) {
    capa("MNUMEL", ListaNumerosLineas, "TODO", "NUME");
    if (!hayPaso("MNUMEL")) capa("MNUMEL", ListaNumerosPoligonos);
  }
  if (EstadoInterfaz.etiquetarElementos) {
    capa("MNUMEL", ListaEtiquetasLineas, "TODO", "ETIQ");
    if (!hayPaso("MNUMEL")) capa("MNUMEL", ListaEtiquetasPoligonos);
  }
  PasoDibujoModelo("RepRestriccionesNudos");
  capa("DiagramasModelo", ListaDiagramas, "Activos");
  MallaPuntos();
  // The fixed parts of the pane, kept in a list of their own for the replays.
  gl::NewList(p.fija, gl::COMPILE);
  PasoDibujoModelo("MarcaModelo");
  EjesGlobales();
  PasoDibujoModelo("RangoCol");
  PasoDibujoModelo("TituloModelo");
  gl::EndList();
  PasoDibujoModelo("RangoCol");
  PasoDibujoModelo("TituloModelo");
  RedibujaVista(0, -1, terminar ? 1 : 0);
}



bool FijaPasoDibujo(std::string_view nombre, PasoDibujo paso) {
  static constexpr const char* Nombres[] = {
      "AtributosDibujo", "MarcaModelo", "TituloModelo", "RangoCol", "MNUMPU", "MNUMEL",
      "RepRestriccionesNudos", "RepCargas", "DiagramasModelo"};
  bool valido = false;
  for (const char* n : Nombres) valido = valido || nombre == n;
  if (!valido) return false;
  if (paso)
    pasosDibujo()[std::string(nombre)] = std::move(paso);
  else
    pasosDibujo().erase(std::string(nombre));
  return true;
}

void PasoDibujoModelo(std::string_view nombre, std::string_view modo, std::string_view palabra) {
  auto it = pasosDibujo().find(nombre);
  if (it != pasosDibujo().end()) it->second(modo, palabra);
}

int PanelActual() { return panelActual(); }

int PanelDeVentana(int ventana) {
  for (int i = 0; i < Mp_Ventanas.iMCount && i < 4; ++i)
    if (Mp_Ventanas.hModelo[i] == ventana) return i + 1;
  return 0;
}

bool PasoDibujoFijado(std::string_view nombre) { return hayPaso(nombre); }

bool PreparaPanel(int ventana) {
  const int panel = PanelDeVentana(ventana);
  // Who reads a pane's lists and projection (the selection, the zoom) reads them drawn.
  if (panel != 0 && gl::debido(ventana) && enDibujo() == 0 && gl::pasadaOrdinaria()) {
    const int estado = EstadoProceso;
    dibujaPanel(panel, true);
    if (EstadoProceso != 10) EstadoProceso = estado;
  }
  if (panel == 0 || gl::WglSelect(1, ventana, OpcionesDibujo.DobleBuffer ? 2 : 0) != 0) return false;
  DimVentanaModelo(panel);
  panelActual() = panel;
  EstadoPanel& p = paneles()[panel];
  if (!p.proyectada) return false;
  aplicaProyeccion(p);
  return true;
}

double PixelVista() { return paneles()[std::clamp(panelActual(), 0, 4)].pixelVista; }

std::array<double, 3> BandasVista() {
  const EstadoPanel& p = paneles()[std::clamp(panelActual(), 0, 4)];
  return {p.franja, p.arriba, p.abajo};
}

bool& RedibujoDebido() {
  static bool d = false;
  return d;
}

void RedibujaModelo() {
  RedibujoDebido() = false;
  if (!ModeloDibujable || !Mp_Ventanas.modeloAbierto) return;
  const kit::Cursor antes = kit::cursorActual();
  CursorOcupado();
  PreprocesoModelo();
  if (EstadoProceso == 0) DibujoModelo();
  kit::fijaCursor(antes);
}

void RedibujaModeloAlVerlo() {
  if (!kit::sinVentanas()) {
    RedibujaModelo();
    return;
  }
  RedibujoDebido() = false;
  if (!ModeloDibujable || !Mp_Ventanas.modeloAbierto) return;
  PreprocesoModelo();
  if (EstadoProceso != 0) return;
  // What the full redraw sets besides the picture: the camera of a new view (a change of the
  // view made before the picture is taken holds in it), the map's lines, the menus' state.
  if (CamaraPendiente) {
    VistaModelo();
    CamaraVista();
    CamaraPendiente = 0;
  }
  auto& o = OpcionesDibujo;
  if (!mismaPalabra(EstadoInterfaz.TipoMapa, "GEOM") && !o.DiagramasLineales && !o.DiagramasSolidos &&
      !o.LineasGraduadas)
    o.LineasGraduadas = 1;
  for (int i = 1; i <= Mp_Ventanas.iMCount && i <= 4; ++i) {
    if (Mp_Ventanas.hModelo[i - 1] <= 0) continue;
    rutinaPanel(i);
    paneles()[i].pendiente = true;
    gl::fijaDebido(Mp_Ventanas.hModelo[i - 1], true);
  }
  ModeloDibujado = 1;
  ActMenusDibujo("Actualizar");
  marcasMenus();
}

void DibujaPanelesDebidos() {
  if (enDibujo() > 0 || !gl::pasadaOrdinaria()) return;
  for (int i = 1; i <= Mp_Ventanas.iMCount && i <= 4; ++i)
    if (Mp_Ventanas.hModelo[i - 1] > 0 && gl::debido(Mp_Ventanas.hModelo[i - 1])) {
      const int estado = EstadoProceso;
      dibujaPanel(i, true);
      if (EstadoProceso != 10) EstadoProceso = estado;
    }
}

int DibujosPanel() { return dibujosPanel(); }

void PreprocesoModelo() {
  BarraEstado(6, "TEXTO", "Preproceso del modelo ...");
  auto& o = OpcionesDibujo;
  auto construye = [] { CreaModeloDibujo(); };
  if (VistaInicialPendiente) {
    CamaraPendiente = 1;
    if (esTOEF()) EstadoInterfaz.recalculaCaja = 1;
    IniAtributosModelo();
  }
  if (esTOEF()) {
    if (o.ReajustarVista == 0) {
      const double factor = ExtensionModelo.FactorDeformada;
      ExtensionModelo.FactorDeformada = 0;
      construye();
      if (EstadoProceso == 0) ExtensionModelo.FactorDeformada = factor;
    } else {
      if (!mismaPalabra(Params.TIPAN, "NOLI")) {
        CamaraPendiente = 1;
        EstadoInterfaz.recalculaCaja = 1;
      }
      construye();
    }
  } else {
    if (o.ReajustarVista) CamaraPendiente = 1;
    mg_PU();
  }
  VistaInicialPendiente = 0;
  BarraEstado(6, "TEXTO", "Fin Preproceso del modelo");
}

void DibujoModelo() {
  if (!Mp_Ventanas.modeloAbierto) return;
  BarraEstado(6, "TEXTO", "Dibujo del modelo ...");
  auto& o = OpcionesDibujo;
  if (!mismaPalabra(EstadoInterfaz.TipoMapa, "GEOM") && !o.DiagramasLineales && !o.DiagramasSolidos &&
      !o.LineasGraduadas)
    o.LineasGraduadas = 1;
  for (int i = 1; i <= Mp_Ventanas.iMCount && i <= 4; ++i) dibujaPanel(i, true);
  ModeloDibujado = 1;
  ActMenusDibujo("Actualizar");
  marcasMenus();
  BarraEstado(6, "TEXTO", "Fin de Dibujo del modelo");
}

void VISTASMODEL() {
  std::string p1, p2;
  if (COGPREF(p1, p2) != 0 || PONPREF("####", "####") != 0) {
    ErrorIrrecuperable("VISTASMODEL");
    return;
  }
  EstadoPanel& p = paneles()[std::clamp(panelActual(), 0, 4)];
  proyectaPanel(p);
  gl::NewList(ListaModelo, gl::COMPILE);
  dibujaModelo();
  gl::EndList();
  EstadoDibujo("Desactivar");
  if (OpcionesDibujo.EjesModelo) DibujaTriedro("Modelo");
  if (PONPREF(p1, p2) != 0) ErrorIrrecuperable("VISTASMODEL");
}

namespace {

// The camera when one is due, then the pane's projection from its size and the model's extent.
void proyectaPanel(EstadoPanel& p) {
  if (CamaraPendiente) {
    VistaModelo();
    CamaraVista();
    CamaraPendiente = 0;
  }
  const auto& v = VentanaModelo;
  const auto& o = OpcionesDibujo;
  auto& x = ExtensionModelo;
  const auto& t = TransformacionVista;
  p.vx0 = v.x0;
  p.vx1 = v.x1;
  p.vy0 = v.y0;
  p.vy1 = v.y1;
  // A pane of no size counts as one pixel.
  const double w = std::max(1.0, static_cast<double>(v.x1 - v.x0));
  const double h = std::max(1.0, static_cast<double>(v.y1 - v.y0));
  double theta = 0;
  if (!o.Ortogonal) KVM_ANGULO("COGER", theta);
  p.ortogonal = o.Ortogonal != 0;
  const double f = o.FactorMargen;
  // The model fits the part of the pane that the legend, the title lines, the mark and the
  // footer leave: those bands are kept out of every replay, and a model under them would lose
  // its edges and its labels.
  p.franja = std::min(static_cast<double>(AnchoFranjaRango()), w - 1);
  p.abajo = std::clamp(static_cast<double>(v.altoPie), 0.0, h - 1);
  // The mark is drawn already; the title lines are drawn after the model, whose range they may
  // name, and take the height their count gives.
  const float titulo = hayPaso("TituloModelo") ? AltoTituloPrevisto() : 0.0f;
  p.arriba = std::clamp(static_cast<double>(std::max(titulo, v.altoMarca)), 0.0, h - 1 - p.abajo);
  const double wm = w - p.franja;
  const double hm = h - p.arriba - p.abajo;
  if (o.Ortogonal) {
    if (x.Ex / wm >= x.Ey / hm) {
      x.S = f * x.Ex;
      p.pixelVista = x.S / wm;
      x.TamPixel = p.pixelVista / t.zoom[0];
    } else {
      x.S = f * x.Ey;
      p.pixelVista = x.S / hm;
      x.TamPixel = p.pixelVista / t.zoom[1];
    }
    // The whole model area at that pixel.
    x.izquierda = -p.pixelVista * w / 2;
    x.abajo = -p.pixelVista * h / 2;
    x.cerca = -(50 * x.S + t.D);
    p.l = x.izquierda;
    p.b = x.abajo;
    p.n = x.cerca;
  } else {
    // The field of view, which spans the pane's height, widened so that what it took across the
    // whole pane it takes across the model's part.
    const double escala = std::max(h / hm, w / wm);
    const double mitad = std::atan(std::tan(f * theta / 2) * escala);
    x.fov = 2 * mitad * 180 / kPi11;
    x.aspecto = w / h;
    x.pcerca = 0.001 * t.D;
    x.plejos = 100 * t.D;
    // The pixel of the target's plane: the field of view spans 2 D tan(fov / 2).
    p.pixelVista = 2 * t.D * std::tan(mitad) / h;
    x.TamPixel = p.pixelVista / t.zoom[0];
    p.fov = x.fov;
    p.aspecto = x.aspecto;
    p.pcerca = x.pcerca;
    p.plejos = x.plejos;
  }
  p.tamPixel = x.TamPixel;
  p.proyectada = true;
  aplicaProyeccion(p);
}

}  // namespace

void RedibujaVista(int modoBorrado, int lista, int destino) {
  const auto& o = OpcionesDibujo;
  const EstadoPanel& p = paneles()[std::clamp(panelActual(), 0, 4)];
  const auto& t = TablaColores;
  gl::ClearColor(t.R[FondoM], t.G[FondoM], t.B[FondoM], 1.0f);
  if (modoBorrado == 1 || modoBorrado == 2) {
    // The whole pane is drawn again in the back buffer: its fixed parts from their list, then
    // the layers (drawing into the front buffer is unreliable under compositing and has no
    // meaning off screen).
    gl::Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
    if (p.fija != 0 && p.generacion == gl::generacion()) gl::CallList(p.fija);
  }
  if (p.proyectada) aplicaProyeccion(p);
  TransformaVista();
  recortePanel();
  if (lista < 0) {
    gl::Enable(gl::SCISSOR_TEST);
    gl::CallList(ListaModelo);
    const int banderas[] = {o.EjesModelo,
                            o.NumerosPuntos || o.PunteroNudos || EstadoInterfaz.numerarNudos,
                            o.NumerosLineas || o.PunteroElementos || EstadoInterfaz.numerarElementos,
                            o.NumerosPoligonos || o.PunteroElementos || EstadoInterfaz.numerarElementos,
                            o.EtiquetasPuntos || EstadoInterfaz.etiquetarNudos,
                            o.EtiquetasLineas || EstadoInterfaz.etiquetarElementos,
                            o.EtiquetasPoligonos || EstadoInterfaz.etiquetarElementos,
                            o.MallaPuntos,
                            o.VerCargas,
                            o.DiagramasLineales || o.DiagramasSolidos || o.LineasGraduadas};
    for (int k = 0; k < 10; ++k)
      if (banderas[k]) gl::CallList(static_cast<unsigned>(ListaEjesModelo + k));
    if (o.EtiquetasRestricciones) gl::CallList(ListaRestricciones);
    gl::Disable(gl::SCISSOR_TEST);
  } else if (lista == 0) {
    gl::CallList(static_cast<unsigned>(ultimaLista()));
  } else {
    gl::CallList(static_cast<unsigned>(lista));
    ultimaLista() = lista;
  }
  if (destino == 1) {
    if (!o.DobleBuffer)
      gl::Flush();
    else
      gl::terminaCuadro();
  }
}

void DimVentanaModelo(int panel) {
  if (panel < 1 || panel > 4) return;
  const int h = Mp_Ventanas.hModelo[panel - 1];
  const kit::Ventana antes = kit::ventanaActual();
  if (h > 0) kit::seleccionaVentana(h);
  int W = 1, H = 1;
  if (h > 0) kit::tamanoVentana(h, W, H);
  W = std::max(1, W);
  H = std::max(1, H);
  auto& v = VentanaModelo;
  v.ancho = static_cast<float>(W);
  v.alto = static_cast<float>(H);
  v.margen = 0.0005f * static_cast<float>(W + H);
  v.x0 = v.margen;
  v.x1 = static_cast<float>(W) - v.margen;
  v.y0 = v.margen;
  v.y1 = static_cast<float>(H) - v.margen;
  v.factorH = 9999 / W;
  v.factorV = 9999 / H;
  v.pie = 0.0025f * static_cast<float>(W + H);
  kit::seleccionaVentana(antes);
}

void IniVistaModelo() {
  IniEstadoInteraccion();
  IniOpcionesDibujo();
  EjeVertical = "????";
  double x = 0, y = 0.1, z = 0;
  KVM_UP("PONER", x, y, z);
  IniModosRaton();
  kit::mensajesMovimiento(false);
  LiberaSeleccion();
  IniEscalasCargas();
  IniEscalasDiagramas();
  VistaInicialPendiente = 1;
}

void IniAtributosModelo() {
  if (esTOEF()) {
    actSelecNudos("Sel0", nullptr, 0);
    actSelecElementos("Sel0", nullptr, 0);
    EstadoInterfaz.seleccionMostrada = 0;
  }
  PasoDibujoModelo("AtributosDibujo");
  ListasNumeracion.cuantas.fill(0);  // the lists of the last model went with its store
  auto& o = OpcionesDibujo;
  o.EstadoCarga = o.EstadoCargaEsfuerzos = o.EstadoCargaTensiones = 1;
  o.IndiceMaterial = o.IndicePropiedad = 1;
  auto& m = ModeloDibujo;
  m.ColorNudos = BLANCO;
  m.ColorPoligonos = VERDE_O;
  o.ColorElementosModelo = o.ColorElementos;
  m.FiltroGrupo = m.FiltroMaterial = m.FiltroPropiedad = m.ValoresDeLeyes = 0;
  m.TipoLinea = m.TipoPoligono = 1;
  m.ModoTensionesPlanas = 2;
  m.ComponenteReac = 1;
  m.VerGDL = {0, 1, 1, 1, 1, 1, 1};
  auto& x = ExtensionModelo;
  x.FactorDeformada = 0;
  x.componenteDesp = 3;
  x.componenteFunu = 1;
  x.factorMapa1 = x.factorMapa2 = 1.0;
  x.componenteEsfu = x.componenteTens = 1;
  RangoColores.modo = "AUTO";
  const int n = NivelesEnUso();
  for (int k = 1; k <= n - 1 && k <= MaxNiveles; ++k) RangoColores.UmbralesRango[k] = 0.0f;
  PaletaModelo();
}

namespace {

// The check marks of the drawing options' menu items.
void marcasMenus() {
  const auto& o = OpcionesDibujo;
  const auto& e = EstadoInterfaz;
  const std::pair<int, int> marcas[] = {
      {40300, o.VerCargas},        {40336, o.ValoresCargas},     {40299, o.DiagramasLineales},
      {40297, o.DiagramasSolidos}, {40263, o.LineasGraduadas},   {40023, o.MallaPuntos},
      {40245, o.EjesModelo},       {40252, o.VerEjesElementos},  {40125, o.VerRestricciones},
      {4027, o.NudosSolidos},      {40332, o.MallaImplosionada}, {40141, o.MallaElementos},
      {40237, e.solidoConAristas}, {40209, e.modeloSolido},      {40123, o.VerNoDeformada},
      {40250, o.VerRango},         {4005, e.numerarNudos},       {4003, e.numerarElementos},
      {4006, e.numerarElementos},  {4010, e.etiquetarNudos},     {4009, e.etiquetarElementos},
      {4011, e.etiquetarElementos}, {40290, o.PunteroNudos},     {40099, o.Ortogonal},
      {40160, !o.Ortogonal},       {40328, o.GamaGrises},        {40331, o.ColoresSuavizados},
      {OrdenGirarModelo, ModosRaton.teclas == 1}, {OrdenDesplazarModelo, ModosRaton.teclas == 2},
      {OrdenAmpliarModelo, ModosRaton.teclas == 3},
      {OrdenVentanaSeleccion, ModosRaton.ventana == 1}, {OrdenVentanaZoom, ModosRaton.ventana == 2},
      {OrdenVentanaEliptica, mismaPalabra(e.ventanaSeleccion, "Eliptica")},
      {OrdenTriedroEsquina, o.TriedroEsquina}, {OrdenEtiquetasRestricciones, o.EtiquetasRestricciones}};
  for (const auto& [item, marcado] : marcas) kit::marcaMenu(item, marcado != 0);
}

}  // namespace

void MarcasMenusDibujo() { marcasMenus(); }

}  // namespace korvane

// The function windows: their refresh after an optimisation cycle (RefrescoFunciones), the
// redraw of every window (DIBFUNSG), the eight panes of a window (DisposicionGraficas), the
// windows opened beside the model, and the plots' steps in the frame.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/frame.h"
#include "genetic/genetic.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/gl/gl.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/reloj.h"
#include "platform/rt/texto.h"
#include "plots/graficos_interno.h"
#include "plots/plots.h"
#include "shape/shape.h"
#include "view/view.h"

namespace korvane {

PanelesGraficasKorvane PanelesGraficas;

void DisposicionGraficas(int ancho, int alto) {
  auto& p = PanelesGraficas;
  const float H = static_cast<float>(alto);
  const float q = std::trunc(0.25f * H);
  const float XD = 0.98f * static_cast<float>(ancho);
  const float XM = std::trunc(0.5f * XD);
  p.ancho = ancho;
  p.alto = alto;
  for (int k = 1; k <= 4; ++k) {
    const float abajo = k == 4 ? 0.0f : H - static_cast<float>(k) * q;
    const float arriba = H - static_cast<float>(k - 1) * q;
    for (int columna = 0; columna < 2; ++columna) {
      const int i = k - 1 + 4 * columna;
      p.x0[static_cast<size_t>(i)] = columna == 0 ? 0.0f : XM;
      p.x1[static_cast<size_t>(i)] = columna == 0 ? XM : XD;
      p.y0[static_cast<size_t>(i)] = abajo;
      p.y1[static_cast<size_t>(i)] = arriba;
    }
  }
}

void DisposicionPanelesEnUso(const std::array<bool, 8>& enUso) {
  auto& p = PanelesGraficas;
  // The order in which the two columns of the full layout read, row by row.
  constexpr int Orden[8] = {1, 5, 2, 6, 3, 7, 4, 8};
  std::vector<int> panes;
  for (int k : Orden)
    if (enUso[static_cast<size_t>(k - 1)]) panes.push_back(k);
  const int n = static_cast<int>(panes.size());
  if (n == 0 || p.ancho <= 0 || p.alto <= 0) return;
  const float W = 0.98f * static_cast<float>(p.ancho), H = static_cast<float>(p.alto);
  // The eight panes of the full layout stay while each holds a graph that can be read: a
  // title, a frame with room for a curve, its numbers and its caption.
  if (std::trunc(0.25f * H) >= PanelGraficaLegible[1] && std::trunc(0.5f * W) >= PanelGraficaLegible[0]) return;
  // A graph reads best about half again as wide as high: the columns that give the smaller
  // side of that measure its largest value.
  int columnas = 1;
  float mejor = -1;
  for (int c = 1; c <= n; ++c) {
    const int filas = (n + c - 1) / c;
    const float medida = std::min(W / static_cast<float>(c) / 1.5f, H / static_cast<float>(filas));
    if (medida > mejor + 0.5f) mejor = medida, columnas = c;
  }
  const int filas = (n + columnas - 1) / columnas;
  p.x0.fill(0);
  p.x1.fill(0);
  p.y0.fill(0);
  p.y1.fill(0);
  for (int i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(panes[static_cast<size_t>(i)] - 1);
    const int f = i / columnas, c = i % columnas;
    p.x0[k] = std::trunc(W * static_cast<float>(c) / static_cast<float>(columnas));
    p.x1[k] = std::trunc(W * static_cast<float>(c + 1) / static_cast<float>(columnas));
    p.y1[k] = std::trunc(H - H * static_cast<float>(f) / static_cast<float>(filas));
    p.y0[k] = f == filas - 1 ? 0.0f : std::trunc(H - H * static_cast<float>(f + 1) / static_cast<float>(filas));
  }
}

void LugarEvolucionANL(int v) {
  if (v <= 0 || !kit::existeVentana(v)) return;
  int W = 0, H = 0;
  kit::tamanoVentana(kit::VentanaPrincipal, W, H);
  if (W <= 0 || H <= 0) return;
  const auto& m = Mp_Ventanas;
  int px = 0, py = 0, pw = 10000, ph = 10000;
  if (m.iMCount > 0 && m.hModelo[0] > 0 && kit::existeVentana(m.hModelo[0]))
    kit::lugarDeVentana(m.hModelo[0], px, py, pw, ph);
  const double ux = W / 10000.0, uy = H / 10000.0;
  const double x0 = px * ux, y0 = py * uy, ancho = pw * ux, alto = ph * uy;
  // The legend's strip (as last drawn, or the widest a pane gives it) and the band of the
  // pane's title strip and information lines stay clear.
  const double leyenda = std::max(static_cast<double>(VentanaModelo.anchoLeyenda), 120.0) + 10.0;
  const double banda = kit::TituloVentana + 75.0;
  const double marcoX = 2.0 * kit::BordeVentana, marcoY = 2.0 * kit::BordeVentana + kit::TituloVentana;
  const double w = std::max(MinimoEvolucionANL[0], std::min(0.4 * ancho, ancho - leyenda - marcoX));
  const double h = std::max(MinimoEvolucionANL[1], std::min(0.45 * alto, alto - banda - marcoY));
  const double x = std::max(x0, x0 + ancho - leyenda - w - marcoX);
  const double y = y0 + banda;
  kit::colocaVentana(v, static_cast<int>(std::lround(x / ux)), static_cast<int>(std::lround(y / uy)),
                     static_cast<int>(std::ceil((w + marcoX) / ux)), static_cast<int>(std::ceil((h + marcoY) / uy)));
}

void PreparaVentanaFunciones() {
  if (SinDibujoGraficas::activo()) return;
  int ancho = 1, alto = 1;
  kit::tamanoVentana(gl::ventanaActualGL(), ancho, alto);
  DisposicionGraficas(ancho, alto);
  gl::Viewport(0, 0, ancho, alto);
  gl::Disable(gl::SCISSOR_TEST);
  gl::Disable(gl::DEPTH_TEST);
  const int c = std::clamp(FondoF, 1, EntradasColor);
  gl::ClearColor(TablaColores.R[c], TablaColores.G[c], TablaColores.B[c], 1.0f);
  gl::Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
}

namespace {

// Without windows nobody sees a function window while a run records its history: the windows
// whose picture is owed, drawn (from the history) when their picture is asked for.
std::set<int> debidas;
long cuadros = 0;

// In windows, while a command runs, the function windows are drawn at most at the pace a
// screen shows pictures: a refresh less than a thirtieth of a second after the last drawing
// ended records its row and owes the pictures, which the command's end draws.
rt::RitmoPantalla ritmo;
bool aRitmoDePantalla() { return OperacionEnCurso == 0 || ritmo.aTiempo(); }

bool hayBanderaEjecucion() {
  return std::any_of(BanderasEjecucion.begin(), BanderasEjecucion.end(), [](int b) { return b != 0; });
}

bool esAG() { return mismaPalabra(paramsControl.TIPEJ, "OPT_AG"); }
// An optimisation with isolines draws its own graphs from its history, not the design's.
bool esIso() { return paramsControl.TIPEJ.compare(0, 7, "OPT_ISO") == 0; }

// A history that could not be drawn: every function window repaints on its own (exposures,
// resizes), and each would report the same failure again, with a box whose own loop repaints
// the others; the windows show their background until a refresh of the run records again.
bool historiaFallida = false;
bool repintando = false;

// The repaint of a function window (exposure, resize, window image): the picture of the history
// as it stands.
void repintaVentana(bool terminar) {
  if (esAG()) {
    // A genetic-algorithm run draws its own graphs: those of this window as last drawn.
    debidas.erase(gl::ventanaActualGL());
    graficos::Repintado r;
    graficos::empieza(true);
    DibFunsAG(gl::ventanaActualGL(), "rege");
  } else if (esIso()) {
    graficos::Repintado r;
    DibFunsOptimIso("TODO", gl::ventanaActualGL());
  } else {
    PreparaVentanaFunciones();
    // The window system repaints when it likes, also while a run is between its steps (its
    // checkpoint lets the events through): the window shows the history once a refresh of the
    // run has made it whole, and its background before; a repaint never makes the history's
    // arrays nor says that they are missing, which would end the run that is making them.
    if (HistoriaDibujable() && !historiaFallida && !repintando) {
      repintando = true;
      const int antes = EstadoProceso;
      DibujaVentanaFunciones(false);
      if (EstadoProceso == 1 && antes != 1) historiaFallida = true;
      repintando = false;
    }
  }
  if (terminar) gl::terminaCuadro();
}

// The places of n function windows in kit units of the frame's client area: tiles of the
// windows' place (the last row's widened so that no gap is left between the charts) while each
// tile gives its chart the room to be read (MinimoVentanaFunciones pixels of drawing area);
// otherwise a cascade of windows of that size at least, each moved by a title strip from the
// one in front of it, the first window in front, so that every title can be clicked to bring
// its window to the front.
// The cascade keeps the bottom right corner of the place (the warnings' strip under it stays
// in view) and grows up and left over the panes beside it, within the client area.
struct LugarVentana {
  int x = 0, y = 0, ancho = 0, alto = 0;
};

std::vector<LugarVentana> lugaresVentanas(int n, int x0, int y0, int w, int h) {
  std::vector<LugarVentana> r(static_cast<size_t>(std::max(n, 0)));
  if (n < 1) return r;
  int W = 0, H = 0;
  kit::tamanoVentana(kit::VentanaPrincipal, W, H);
  const int columnas = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int filas = (n + columnas - 1) / columnas;
  const double ux = W > 0 ? W / 10000.0 : 0.0, uy = H > 0 ? H / 10000.0 : 0.0;
  const double marcoX = 2.0 * kit::BordeVentana, marcoY = kit::BordeVentana + kit::TituloVentana;
  const bool caben = ux <= 0 || uy <= 0 ||
                     ((w / columnas) * ux - marcoX >= MinimoVentanaFunciones[0] &&
                      (h / filas) * uy - marcoY >= MinimoVentanaFunciones[1]);
  if (caben) {
    for (int k = 1; k <= n; ++k) {
      LugarVentana& l = r[static_cast<size_t>(k - 1)];
      const int f = (k - 1) / columnas, c = (k - 1) % columnas;
      const int enFila = f == filas - 1 ? n - columnas * (filas - 1) : columnas;
      l.x = x0 + c * w / enFila;
      l.ancho = x0 + (c + 1) * w / enFila - l.x;
      l.y = y0 + f * h / filas;
      l.alto = y0 + (f + 1) * h / filas - l.y;
    }
    return r;
  }
  // In pixels of the client area.
  const double dx = 12.0, dy = kit::TituloVentana + 2.0;
  const double pasosX = dx * (n - 1), pasosY = dy * (n - 1);
  const double a = std::min(static_cast<double>(W), std::max(MinimoVentanaFunciones[0] + marcoX, w * ux - pasosX));
  const double b = std::min(static_cast<double>(H), std::max(MinimoVentanaFunciones[1] + marcoY, h * uy - pasosY));
  const double derecha = (x0 + w) * ux, abajo = (y0 + h) * uy;
  const double x = std::max(0.0, std::min(derecha, static_cast<double>(W)) - a - pasosX);
  const double y = std::max(0.0, std::min(abajo, static_cast<double>(H)) - b - pasosY);
  for (int k = 1; k <= n; ++k) {
    LugarVentana& l = r[static_cast<size_t>(k - 1)];
    const int i = n - k;  // the first window in front, at the cascade's bottom right
    const double xk = std::min(x + dx * i, W - a), yk = std::min(y + dy * i, H - b);
    l.x = static_cast<int>(std::lround(xk / ux));
    l.y = static_cast<int>(std::lround(yk / uy));
    l.ancho = static_cast<int>(std::ceil(a / ux));
    l.alto = static_cast<int>(std::ceil(b / uy));
  }
  return r;
}

}  // namespace

bool FuncionDebida(int ventana) { return debidas.contains(ventana); }
long CuadrosFunciones() { return cuadros; }

namespace {

// The genetic algorithm draws its graphs at every generation. Without windows nobody sees
// them, and in windows a screen shows no more than its pace: each graph's window is owed (what
// the drawing keeps, the run keeps: the generations drawn, the population's lists and their
// notices), and its picture is drawn from that when it is asked for or when the command ends,
// as the repaint of a window draws it. In windows the choice is made once a generation, so that
// a window never shows graphs of two generations.
bool agFueraDeRitmo = false;
bool graficosAGDiferidos() { return (kit::sinVentanas() || agFueraDeRitmo) && !graficos::repintando(); }
int ventanaAG = 0;  // the window a deferred graph belongs to
long graficosAGDibujados = 0;

}  // namespace

long GraficosAGDibujados() { return graficosAGDibujados; }

void DibujaVentanaFunciones(bool registrar) {
  debidas.erase(gl::ventanaActualGL());
  ++cuadros;
  if (!registrar) PreparaVentanaFunciones();
  MFUNS(registrar);
}

void DIBFUNSG(bool registrar) {
  ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
  int e = 0;
  if (!par.ok() || EXISTE("FOBJ", e) != 0) {
    ErrorIrrecuperable("DIBFUNSG");
    return;
  }
  if (e == 0 || historiaFallida) return;
  std::string metodo;
  if (LECMDA1("METO", metodo) != 0) {
    ErrorIrrecuperable("DIBFUNSG");
    return;
  }
  if (IniciarAtributos) IniAtributosGrafica("TODO");
  bool registrado = false;
  const auto& m = Mp_Ventanas;
  // Without windows (or faster than a screen shows pictures) the refresh keeps what a drawing
  // keeps (the history's row, the graphs' ranges, which grow with every row shown) and draws
  // nothing: the picture of a window, drawn later, is the one the refreshes would have left.
  const bool diferido = kit::sinVentanas() || !aRitmoDePantalla();
  for (int w = 1; w <= std::min(m.iFCount, static_cast<int>(m.hFuncion.size())); ++w) {
    const int h = m.hFuncion[static_cast<size_t>(w - 1)];
    if (h <= 0 || !kit::existeVentana(h)) continue;
    if (diferido) {
      debidas.insert(h);
      if (registrado) continue;
      SinDibujoGraficas sin;
      int ancho = 1, alto = 1;
      kit::tamanoVentana(h, ancho, alto);
      DisposicionGraficas(ancho, alto);
      MFUNS(registrar);
      registrado = true;
      if (EstadoProceso == 1) {
        historiaFallida = true;
        break;
      }
      continue;
    }
    if (gl::WglSelect(1, h, 2) != 0) {
      AVISOT("SEGUIR", "Ventana de funciones sin contexto OpenGL: " + gl::ultimoError());
      continue;
    }
    if (IniciarAtributos) PreparaVentanaFunciones();
    // One refresh records one row, whatever the number of windows it draws.
    DibujaVentanaFunciones(registrar && !registrado);
    registrado = registrado || registrar;
    gl::terminaCuadro();
    ritmo.dibujado();
    if (EstadoProceso == 1) {
      historiaFallida = true;
      break;
    }
  }
  IniciarAtributos = 0;
  FuncionesDibujadas = 1;
}

void RefrescoFunciones() {
  if (Mp_Ventanas.funcionesDefinidas == 0) return;
  if (esAG()) {
    VerResOptimoAG();
    return;
  }
  if (esIso()) return;
  if (hayBanderaEjecucion() && Mp_Ventanas.funcionesDefinidas != 0) DIBFUNSG(true);
}

void RedibujaFunciones() {
  if (Mp_Ventanas.funcionesDefinidas == 0 || esAG() || esIso()) return;
  if (hayBanderaEjecucion()) DIBFUNSG(false);
}

void ActivaVentanasFunciones() {
  CierraVentanasFunciones();
  historiaFallida = false;
  auto& m = Mp_Ventanas;
  const int n = std::clamp(m.iFCount, 1, static_cast<int>(m.hFuncion.size()));
  int x0 = 0, y0 = 0, w = 0, h = 0;
  LugarVentanasFunciones(x0, y0, w, h);
  const std::vector<LugarVentana> lugares = lugaresVentanas(n, x0, y0, w, h);
  // A window opens in front of those opened before it: the last first, so that the first is in
  // front where they overlap.
  for (int k = n; k >= 1; --k) {
    const LugarVentana& l = lugares[static_cast<size_t>(k - 1)];
    const std::string titulo = n == 1 ? std::string("Funciones") : "Funciones " + std::to_string(k);
    const kit::Ventana v = kit::abreVentana(titulo, l.x, l.y, l.ancho, l.alto);
    m.hFuncion[static_cast<size_t>(k - 1)] = v;
    gl::fijaDibujo(v, repintaVentana);
  }
  m.iFCount = n;
  m.funcionesDefinidas = 1;
  if (m.iMCount > 0 && m.hModelo[0] > 0) kit::seleccionaVentana(m.hModelo[0]);
}

void CierraVentanasFunciones() {
  auto& m = Mp_Ventanas;
  for (int& h : m.hFuncion)
    if (h > 0) {
      debidas.erase(h);
      gl::fijaDibujo(h, {});
      gl::liberaVentana(h);
      kit::cierraVentana(h);
      h = -1;
    }
  m.funcionesDefinidas = 0;
}

void RegistraGraficas() {
  FijaPaso("IniGraficos", [](const std::string&) {
    IniGraficos();
    IniRefresco();
    IniGraficasHistoria();
    IniAtributosGrafica("TODO");
    return 0;
  });
  // The genetic algorithm draws its graphs with the charts, in the function windows opened here.
  graficosAG.graficosEvolucion = [](const float* Y, int m, int n, int mSeries, int nSeries, std::string_view modo,
                                    std::string_view titulo, std::string_view x, std::string_view y) {
    if (graficosAGDiferidos()) {
      SinDibujoGraficas sin;
      graficosEvolucion(Y, m, n, mSeries, nSeries, modo, titulo, x, y);
      return;
    }
    ++graficosAGDibujados;
    graficosEvolucion(Y, m, n, mSeries, nSeries, modo, titulo, x, y);
  };
  graficosAG.GraficoBarras = [](const float* Y, int m, int n, int mSeries, int nSeries, std::string_view modo,
                                std::string_view titulo, std::string_view x, std::string_view y, float tope) {
    if (graficosAGDiferidos()) return;
    ++graficosAGDibujados;
    GraficoBarras(Y, m, n, mSeries, nSeries, modo, titulo, x, y, tope);
  };
  graficosAG.seleccionaVentana = [](int v) {
    if (graficosAGDiferidos()) {
      ventanaAG = v;
      if (v > 0 && kit::existeVentana(v)) debidas.insert(v);
      return;
    }
    debidas.erase(v);
    if (v > 0 && gl::ventanaActualGL() != v) gl::WglSelect(1, v, 2);
  };
  graficosAG.tituloVentana = [](std::string_view t) {
    kit::tituloVentana(graficosAGDiferidos() ? ventanaAG : gl::ventanaActualGL(), t);
  };
  graficosAG.limpiaVentana = [] {
    if (graficosAGDiferidos()) return;
    graficos::empieza(true);
    graficos::termina();
  };
  graficosAG.GraficosFVOpt = [](std::string_view modo) {
    NombreFVOpt = ArchivoSerieAG();
    GraficosFVOpt(modo);
  };
  graficosAG.activaVentanas = ActivaVentanasFunciones;
  graficosAG.refresco = [](bool empieza) {
    if (kit::sinVentanas()) return;
    if (empieza) {
      agFueraDeRitmo = !aRitmoDePantalla();
    } else {
      if (!agFueraDeRitmo) ritmo.dibujado();
      agFueraDeRitmo = false;
    }
  };
  // The optimisation methods refresh the function windows after every cycle.
  enganchesMetodos.RefrescoFunciones = [] { RefrescoFunciones(); };
  enganchesMetodos.ActivaVentanasFunciones = ActivaVentanasFunciones;
  // The evolution window of the nonlinear analysis: the load factor and its increment against
  // the accepted steps.
  FijaPaso("graficosEvolucion", [](const std::string& ventana) {
    int v = 0;
    for (char c : ventana)
      if (c >= '0' && c <= '9') v = 10 * v + (c - '0');
    const EvolucionANL& e = DatosEvolucionANL();
    if (v <= 0 || !kit::existeVentana(v)) return 0;
    std::vector<float> Y(e.lambda);
    Y.insert(Y.end(), e.dlambda.begin(), e.dlambda.end());
    const int n = static_cast<int>(e.lambda.size());
    DibujaEnVentana(v, [Y, n] {
      graficosEvolucion(Y.data(), n, n, 2, 2, "ANL ", "Análisis no lineal", "Iteración", "Factor de carga");
    });
    return 0;
  });
  FijaPaso("LugarEvolucionANL", [](const std::string& ventana) {
    int v = 0;
    for (char c : ventana)
      if (c >= '0' && c <= '9') v = 10 * v + (c - '0');
    LugarEvolucionANL(v);
    return 0;
  });
  RegistraOrden(1355, [](RegistroMensaje&) { EditorGraficos(); });
  for (int n : {40223, 40316, 40322, 40324, 40325, 40326})
    RegistraOrden(n, [](RegistroMensaje& r) { DibujaTipoGrafico(r.comando); });
  RegistraOrden(OrdenModelosAG, [](RegistroMensaje&) { dia_ModelosAG(); });
  // The window set lays a function window out again on a resize: its panes follow its size.
  FijaPaso("DisposicionGraficas", [](const std::string& ventana) {
    int v = 0;
    for (char c : ventana)
      if (c >= '0' && c <= '9') v = 10 * v + (c - '0');
    int ancho = 1, alto = 1;
    if (v > 0) kit::tamanoVentana(v, ancho, alto);
    DisposicionGraficas(ancho, alto);
    return 0;
  });
  // When a command ends in windows, the pictures its refreshes owed to the function windows.
  // Without windows they wait until they are asked for.
  FijaPaso("FuncionesDebidas", [](const std::string&) {
    if (kit::sinVentanas()) return 0;
    const std::set<int> ventanas = debidas;
    const int estado = EstadoProceso;
    for (int h : ventanas)
      if (kit::existeVentana(h)) gl::dibujaVentana(h, true);
    if (EstadoProceso != 10) EstadoProceso = estado;
    return 0;
  });
  // The frame's refreshes (window handlers, the load) only draw again: a row is recorded by the
  // drivers' refresh alone.
  FijaPaso("RefrescoFunciones", [](const std::string&) {
    RedibujaFunciones();
    return 0;
  });
}

}  // namespace korvane

// Picking nodes and elements in the model window: the picking pass in OpenGL's selection mode,
// the window selection by a rubber band, pointing (hover and click) and the zoom to a window.
#include <algorithm>
#include <cmath>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/seleccion.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

int vista::RegionSeleccion[2] = {4, 4};

namespace {

constexpr unsigned L = static_cast<unsigned>(MaxElementosModelo);
constexpr unsigned SinNombre = 4294967295u;

// The names hit in a region, in the order of the hit records (unnamed records passed over).
std::vector<unsigned> nombresEn(int w, int h, int x, int y, bool nudos, bool elementos, int capacidad) {
  auto& o = OpcionesDibujo;
  const int sn = o.PunteroNudos, se = o.PunteroElementos;
  o.PunteroNudos = nudos;
  o.PunteroElementos = elementos;
  if (w == 0 || h == 0) w = h = 4;
  vista::RegionSeleccion[0] = w;
  vista::RegionSeleccion[1] = h;
  std::vector<unsigned> nombres;
  std::vector<unsigned> buffer(static_cast<size_t>(std::max(64, 4 * capacidad)));
  for (int intento = 0; intento < 8; ++intento) {
    gl::SelectBuffer(static_cast<int>(buffer.size()), buffer.data());
    int vp[4] = {0, 0, 1, 1};
    gl::GetIntegerv(gl::VIEWPORT, vp);
    double proyeccion[16];
    gl::GetDoublev(gl::PROJECTION_MATRIX, proyeccion);
    gl::RenderModeSelect();
    o.PasadaSeleccion = 1;
    gl::MatrixMode(gl::PROJECTION);
    gl::PushMatrix();
    gl::LoadIdentity();
    gl::PickMatrix(x, y, w, h, vp);
    gl::MultMatrixd(proyeccion);
    gl::MatrixMode(gl::MODELVIEW);
    // The model list is not compiled again for the pick: a camera move would replay a list
    // that holds only the picked kind.
    TransformaVista();
    EstadoDibujo("Activar");
    const int estado = EstadoProceso;
    EstadoProceso = 0;
    mDiModel();
    EstadoProceso = estado;
    EstadoDibujo("Desactivar");
    gl::CierraLote();
    gl::MatrixMode(gl::PROJECTION);
    gl::PopMatrix();
    gl::MatrixMode(gl::MODELVIEW);
    gl::Flush();
    const int hits = gl::RenderModeRender();
    o.PasadaSeleccion = 0;
    if (hits >= 0) {
      size_t k = 0;
      for (int r = 0; r < hits && k < buffer.size(); ++r) {
        const unsigned cuenta = buffer[k];
        for (unsigned j = 0; j < cuenta && k + 3 + j < buffer.size(); ++j) {
          const unsigned n = buffer[k + 3 + j];
          if (n != SinNombre && n >= 1) nombres.push_back(n);
        }
        k += 3 + cuenta;
      }
      break;
    }
    // The buffer overflowed: a larger one, the same pick again.
    buffer.assign(buffer.size() * 4, 0);
  }
  o.PunteroNudos = sn;
  o.PunteroElementos = se;
  return nombres;
}

// The list mode of the keys held: the first modifier adds, the second toggles.
const char* modoLista() {
  const auto& b = EstadoRaton.banderas;
  if (b[0]) return "ListaMas";
  if (b[1]) return "ListaInvMas";
  return "ListaT";
}

// A kit position of the pane in pixels, y up as OpenGL counts them.
void pixeles(int ventana, int ux, int uy, int& px, int& py) {
  int W = 1, H = 1;
  kit::tamanoVentana(ventana, W, H);
  px = ((W - 1) * ux) / 10000;
  py = (H - 1) - ((H - 1) * uy) / 10000;
}

void redibuja() {
  auto& e = EstadoInterfaz;
  const int caja = e.recalculaCaja;
  e.recalculaCaja = 0;
  DibujoModelo();
  e.recalculaCaja = caja;
}

// What pointing shows: the node and the element under the cursor, the names of the last pick.
struct Resalte {
  std::vector<unsigned> nombres;
} resalte;

}  // namespace

void SeleccionGL(int w, int h, int x, int y, std::string_view modo, int* lista, int n, int& hits) {
  for (int i = 0; i < n; ++i) lista[i] = 0;
  hits = 0;
  const bool nudo = mismaPalabra(modo, "NUDO"), elem = mismaPalabra(modo, "ELEM"),
             nuel = mismaPalabra(modo, "NUEL"), todo = mismaPalabra(modo, "TODO");
  if (!nudo && !elem && !nuel && !todo) {
    AVISOT("ATENCION_NoA", "Modo de selección no válido");
    return;
  }
  const std::vector<unsigned> nombres = nombresEn(w, h, x, y, nudo || nuel || todo, elem || nuel || todo, n);
  hits = static_cast<int>(nombres.size());
  if (n < 1) return;
  if (nudo) {
    for (unsigned m : nombres)
      if (m > L) {
        lista[0] = static_cast<int>(m);
        break;
      }
  } else if (elem) {
    for (unsigned m : nombres)
      if (m <= L) {
        lista[0] = static_cast<int>(m);
        break;
      }
  } else if (nuel) {
    // A node under the cursor wins over the element under it.
    for (unsigned m : nombres) {
      lista[0] = static_cast<int>(m);
      if (m > L) break;
    }
  } else {
    int k = 0;
    for (unsigned m : nombres)
      if (k < n) lista[k++] = static_cast<int>(m);
  }
}

void SeleccionVentana(int evento, const RegistroMensaje& r) {
  if (evento != 4) return;
  const bool elipse = mismaPalabra(EstadoInterfaz.ventanaSeleccion, "Eliptica");
  int ux = r.x, uy = r.y;
  if (!kit::bandaElastica(r.ventana, elipse, r.x, r.y, ux, uy)) return;
  if (ux == r.x && uy == r.y) return;
  if (!PreparaPanel(r.ventana)) return;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  pixeles(r.ventana, r.x, r.y, x0, y0);
  pixeles(r.ventana, ux, uy, x1, y1);
  // The ellipse is drawn in the rectangle of the two corners: the same region covers it.
  const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, w = std::abs(x1 - x0), h = std::abs(y1 - y0);
  const std::string modo = rellena(modoLista(), 12);
  const int n = std::max(1, Contadores.NU + Contadores.NE);
  std::vector<int> lista(static_cast<size_t>(n));
  int hits = 0;
  SeleccionGL(w, h, cx, cy, "TODO", lista.data(), n, hits);
  std::vector<int> nudos, elementos;
  for (int m : lista) {
    if (m <= 0) continue;
    if (static_cast<unsigned>(m) > L)
      nudos.push_back(static_cast<int>(static_cast<unsigned>(m) - L));
    else
      elementos.push_back(m);
  }
  std::sort(nudos.begin(), nudos.end());
  nudos.erase(std::unique(nudos.begin(), nudos.end()), nudos.end());
  std::sort(elementos.begin(), elementos.end());
  elementos.erase(std::unique(elementos.begin(), elementos.end()), elementos.end());
  actSelecNudos(modo, nudos.data(), static_cast<int>(nudos.size()));
  actSelecElementos(modo, elementos.data(), static_cast<int>(elementos.size()));
  // Dragged to the right the window keeps only the elements wholly inside it.
  if (x1 > x0) elimElemsParcSelec();
  redibuja();
}

void OlvidaMostrados() {
  NudoMostrado = ElemMostrado = 0;
  BarraEstado(4, "TEXTO", "");
  BarraEstado(5, "TEXTO", "");
}

void SeleccionPunto(std::string_view modo, const RegistroMensaje& r, int& tipo, int& numero) {
  const auto& o = OpcionesDibujo;
  tipo = numero = 0;
  if (mismaPalabra(modo, "Seleccionar")) {
    const std::string lista = rellena(modoLista(), 12);
    if (NudoMostrado > 0) {
      tipo = 1, numero = NudoMostrado;
      actSelecNudos(lista, &numero, 1);
    } else if (ElemMostrado > 0) {
      tipo = 2, numero = ElemMostrado;
      actSelecElementos(lista, &numero, 1);
    }
    NudoMostrado = ElemMostrado = 0;
    resalte.nombres.clear();
    if (tipo != 0) redibuja();
    return;
  }
  if (!o.PunteroNudos && !o.PunteroElementos) return;
  if (!PreparaPanel(r.ventana)) return;
  int px = 0, py = 0;
  pixeles(r.ventana, r.x, r.y, px, py);
  std::vector<unsigned> nombres = nombresEn(16, 16, px, py, o.PunteroNudos != 0, o.PunteroElementos != 0, 10);
  if (nombres.size() > 10) nombres.resize(10);
  if (nombres.empty()) {
    if (NudoMostrado > 0 || ElemMostrado > 0) {
      OlvidaMostrados();
      resalte.nombres.clear();
      redibuja();
    }
    return;
  }
  if (nombres == resalte.nombres) return;
  resalte.nombres = nombres;
  int nudo = 0, elemento = 0;
  for (unsigned m : nombres) {
    if (m > L && nudo == 0) nudo = static_cast<int>(m - L);
    if (m <= L && elemento == 0) elemento = static_cast<int>(m);
  }
  const int antesN = NudoMostrado, antesE = ElemMostrado;
  NudoMostrado = nudo;
  ElemMostrado = elemento;
  // A field tells of what is under the pointer now: one whose node or element is no longer
  // there is emptied.
  if (elemento) TextoInfoElemento(elemento, 5);
  else BarraEstado(5, "TEXTO", "");
  if (nudo) TextoInfoNudo(nudo, 4);
  else BarraEstado(4, "TEXTO", "");
  int selN = 0, selE = 0;
  if (nudo) EstadoNudo("Seleccion", nudo, selN);
  if (elemento) EstadoElemento("Seleccion", elemento, selE);
  // A new highlight shows unless it is selected already (drawn so anyway); one that goes away
  // is drawn again as it was.
  if ((nudo != antesN && !selN) || (elemento != antesE && !selE) || (antesN && antesN != nudo) ||
      (antesE && antesE != elemento))
    redibuja();
}

void ZoomVentana(int evento, const RegistroMensaje& r) {
  if (evento != 4) return;
  int ux = r.x, uy = r.y;
  if (!kit::bandaElastica(r.ventana, false, r.x, r.y, ux, uy)) return;
  if (ux == r.x && uy == r.y) return;
  if (!PreparaPanel(r.ventana)) return;
  int W = 1, H = 1;
  kit::tamanoVentana(r.ventana, W, H);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  pixeles(r.ventana, r.x, r.y, x0, y0);
  pixeles(r.ventana, ux, uy, x1, y1);
  // The window comes to fill the model's part, within the legend, title and footer.
  const auto [franja, arriba, abajo] = BandasVista();
  const int pie = static_cast<int>(std::lround(abajo));
  ZoomRectangulo(W - static_cast<int>(std::lround(franja)), H - static_cast<int>(std::lround(arriba)) - pie,
                 x0, y0 - pie, x1, y1 - pie);
  RedibujaVista(1, -1, 1);
}

void ZoomRectangulo(int W, int H, int x0, int y0, int x1, int y1) {
  const double a = std::abs(x1 - x0), b = std::abs(y1 - y0);
  if (a <= 0 || b <= 0) return;
  const double f = std::min(W / a, H / b);
  const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  auto& t = TransformacionVista;
  // The pan is applied before the zoom: the pan in force grows with it, so that the window's
  // centre comes to the pane's centre whatever was panned before.
  const double u = PixelVista();
  for (double& z : t.zoom) z *= f;
  t.pan[0] = f * t.pan[0] + (W / 2.0 - cx) * u * f;
  t.pan[1] = f * t.pan[1] + (H / 2.0 - cy) * u * f;
}

}  // namespace korvane

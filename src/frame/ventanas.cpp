// The window set, its layouts and the window messages, and the interface state of the model
// windows with the menu marks that follow it.
#include <algorithm>
#include <utility>

#include "files/files.h"
#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

VentanasKorvane Mp_Ventanas;
EstadoInterfazKorvane EstadoInterfaz;

namespace {

// A pane of a layout in kit units of the client area: M a model pane, T a text window. The
// warnings window keeps the strip below the layout.
struct Panel {
  char tipo;
  int x, y, ancho, alto;
};
constexpr int AltoLayout = 8000;

struct Disposicion {
  const char* codigo;
  int orden;  // the menu item that chooses it
  std::vector<Panel> paneles;
};

const std::vector<Disposicion>& disposiciones() {
  static const std::vector<Disposicion> d = {
      {"M", 40611, {{'M', 0, 0, 10000, 8000}}},
      {"MVTM", 40612, {{'M', 0, 0, 5000, 8000}, {'T', 5000, 0, 5000, 3200},
                       {'M', 5000, 3200, 5000, 4800}}},
      {"MHMT", 40613, {{'M', 0, 0, 10000, 4800}, {'M', 0, 4800, 5000, 3200},
                       {'T', 5000, 4800, 5000, 3200}}},
      {"TMTTT", 40614, {{'T', 0, 0, 2500, 8000}, {'M', 2500, 0, 5000, 8000},
                        {'T', 7500, 0, 2500, 2667}, {'T', 7500, 2667, 2500, 2667},
                        {'T', 7500, 5334, 2500, 2666}}},
      {"MHMT2", 40615, {{'M', 0, 0, 10000, 4800}, {'M', 0, 4800, 3334, 3200},
                        {'T', 3334, 4800, 3333, 3200}, {'T', 6667, 4800, 3333, 3200}}},
      {"MVT2M", 40616, {{'M', 0, 0, 5000, 8000}, {'T', 5000, 0, 5000, 2667},
                        {'T', 5000, 2667, 5000, 2667}, {'M', 5000, 5334, 5000, 2666}}},
  };
  return d;
}

const Disposicion* buscaDisposicion(std::string_view codigo) {
  for (const auto& d : disposiciones())
    if (mismaPalabra(d.codigo, codigo)) return &d;
  return nullptr;
}

// A model pane or function window drawn while a long command runs could read the arrays the
// command is changing: the redraw waits for the end of the command.
bool redibujoPendiente = false;

int indiceDe(const auto& handles, int v) {
  for (std::size_t i = 0; i < handles.size(); ++i)
    if (handles[i] == v) return static_cast<int>(i);
  return -1;
}

void pasoDeVentana(std::string_view nombre, int v) {
  frame::EjecutaPasoDibujo(nombre, std::to_string(v));
}

// The model panes and function windows again at their sizes, drawn.
void redibujaPaneles() {
  for (int i = 0; i < Mp_Ventanas.iMCount; ++i)
    if (Mp_Ventanas.hModelo[i] > 0) pasoDeVentana("DimVentanaModelo", Mp_Ventanas.hModelo[i]);
  if (Mp_Ventanas.modeloAbierto) frame::EjecutaPasoDibujo("RedibujaModelo");
  for (int i = 0; i < Mp_Ventanas.iFCount; ++i)
    if (Mp_Ventanas.hFuncion[i] > 0) pasoDeVentana("DisposicionGraficas", Mp_Ventanas.hFuncion[i]);
  if (Mp_Ventanas.funcionesDefinidas) frame::EjecutaPasoDibujo("RefrescoFunciones");
}

}  // namespace

void IniVentanas() {
  // The warnings window lives the whole run; the text windows of a layout until the next one.
  const int hAvisos = Mp_Ventanas.hAvisos;
  const auto hTexto = Mp_Ventanas.hTexto;
  const int nTextosAbiertos = Mp_Ventanas.nTextosAbiertos;
  const std::string disposicion = Mp_Ventanas.disposicion;
  Mp_Ventanas = VentanasKorvane{};
  Mp_Ventanas.hAvisos = hAvisos;
  Mp_Ventanas.hTexto = hTexto;
  Mp_Ventanas.nTextosAbiertos = nTextosAbiertos;
  Mp_Ventanas.disposicion = disposicion;
  kit::tamanoVentana(kit::VentanaPrincipal, Mp_Ventanas.W, Mp_Ventanas.H);
  Mp_Ventanas.b = kit::BordeVentana;
  Mp_Ventanas.t = kit::TituloVentana;
}

int DisposicionVentanas(std::string_view codigo, bool conservaTextos) {
  const Disposicion* d = buscaDisposicion(codigo);
  if (!d) {
    frame::Aviso("ERROR", "** ERROR ** Disposición de ventanas desconocida (" +
                              std::string(codigo) + ") en DisposicionVentanas");
    return 1;
  }
  auto& m = Mp_Ventanas;
  // A layout chosen by the user: what the text windows show (the listing of the model, a file
  // opened as text) goes on in the text windows of the new layout, in their order. A model
  // loaded opens its layout with empty ones.
  std::vector<std::pair<std::string, std::string>> textos;
  for (int h : m.hTexto)
    if (conservaTextos && h > 0 && kit::existeVentana(h))
      textos.emplace_back(kit::tituloDeVentana(h), kit::textoDeEditor(h));
  for (int& h : m.hModelo) kit::cierraVentana(std::exchange(h, -1));
  for (int& h : m.hTexto) kit::cierraVentana(std::exchange(h, -1));
  m.iMCount = m.nTextosAbiertos = 0;
  for (const Panel& p : d->paneles) {
    if (p.tipo == 'M' && m.iMCount < static_cast<int>(m.hModelo.size())) {
      const int n = m.iMCount++;
      m.hModelo[n] = kit::abreVentana("Modelo " + std::to_string(n + 1), p.x, p.y, p.ancho, p.alto);
    } else if (p.tipo == 'T' && m.nTextosAbiertos < m.nTextos) {
      const int n = m.nTextosAbiertos++;
      m.hTexto[n] = kit::abreEditor("Texto " + std::to_string(n + 1));
      kit::colocaVentana(m.hTexto[n], p.x, p.y, p.ancho, p.alto);
      if (static_cast<std::size_t>(n) < textos.size() && !textos[static_cast<std::size_t>(n)].second.empty()) {
        kit::tituloVentana(m.hTexto[n], textos[static_cast<std::size_t>(n)].first);
        kit::ponTextoEditor(m.hTexto[n], textos[static_cast<std::size_t>(n)].second);
      }
    }
  }
  m.modeloAbierto = m.iMCount > 0 ? 1 : 0;
  if (m.hAvisos > 0) kit::colocaVentana(m.hAvisos, 0, AltoLayout, 10000, 10000 - AltoLayout);
  m.disposicion = d->codigo;
  if (m.iMCount > 0) kit::seleccionaVentana(m.hModelo[0]);
  ActMenusGenerales("Actualizar");
  return 0;
}

void RedibujaVentanas() {
  if (OperacionEnCurso != 0)
    redibujoPendiente = true;
  else
    redibujaPaneles();
}

int OrdenDisposicion(std::string_view codigo) {
  const Disposicion* d = buscaDisposicion(codigo);
  return d ? d->orden : 0;
}

std::string DisposicionDeOrden(int orden) {
  for (const auto& d : disposiciones())
    if (d.orden == orden) return d.codigo;
  return {};
}

void MuestraArchivoEnTexto(const std::string& archivo) {
  // The window reads the file by its name: a listing is shown when it is complete, and what the
  // program wrote to it is the file's first. A listing that cannot be written holds what it
  // held before: it is not shown as this one (the file layer has said why). The others' writes
  // are only passed on here; a failure among them is told as it happens.
  const int confirmado = rt::confirma(rt::unidadDeArchivo(archivo));
  static_cast<void>(VaciaArchivosGlobales());
  if (confirmado != 0) return;
  // The first text window of the layout shows it; without one, a window of its own, the same
  // one for every file shown while it stays open: a session of thousands of analyses must not
  // gather a window (and its listing) for each.
  // (Its number is trusted only while it still is that window: the kit may have started
  // again and given the number to another.)
  static kit::Ventana propia = kit::NingunaVentana;
  static std::string tituloPropia;
  const auto sigue = [](kit::Ventana w) {
    return w > 0 && kit::existeVentana(w) && !kit::ventanaDeDibujo(w) && kit::tituloDeVentana(w) == tituloPropia;
  };
  kit::Ventana v = Mp_Ventanas.nTextosAbiertos > 0 ? Mp_Ventanas.hTexto[0] : kit::NingunaVentana;
  const bool delLayout = v > 0 && kit::existeVentana(v);
  if (!delLayout) v = sigue(propia) ? propia : kit::NingunaVentana;
  if (v <= 0) {
    v = propia = kit::abreEditor(textoDeNombre(archivo));
    kit::colocaVentana(v, 5000, 0, 5000, AltoLayout);
  } else {
    kit::tituloVentana(v, textoDeNombre(archivo));
  }
  if (!delLayout) tituloPropia = kit::tituloDeVentana(v);
  // A file the window cannot read would leave it empty, or showing the text before, unsaid.
  if (!kit::abreArchivoEnEditor(v, archivo))
    AVISOT("ATENCION", "No se puede mostrar el archivo " + archivo + " en la ventana de texto");
}

void LugarVentanasFunciones(int& x, int& y, int& ancho, int& alto) {
  x = 5000, y = 3200, ancho = 5000, alto = 4800;
  auto& m = Mp_Ventanas;
  const Disposicion* d = buscaDisposicion(m.disposicion);
  if (!d || m.iMCount < 2) return;
  const Panel* ultimo = nullptr;
  int modelos = 0;
  for (const Panel& p : d->paneles)
    if (p.tipo == 'M') ultimo = &p, ++modelos;
  if (modelos != m.iMCount) return;
  x = ultimo->x, y = ultimo->y, ancho = ultimo->ancho, alto = ultimo->alto;
  const int i = m.iMCount - 1;
  kit::cierraVentana(std::exchange(m.hModelo[static_cast<std::size_t>(i)], -1));
  m.iMCount = i;
}

void MensajesVentanasPendientes() {
  if (!redibujoPendiente) return;
  redibujoPendiente = false;
  redibujaPaneles();
}

namespace frame {

// What the frame does with a resize, exposure or close of a window that no subsystem handles
// itself: model panes get their size and are drawn again, function windows are laid out again;
// a closed pane leaves its slot.
void MensajeVentanaPropio(RegistroMensaje& r, int tipo) {
  auto& m = Mp_Ventanas;
  const int v = r.ventana;
  if (v == kit::VentanaPrincipal) {
    if (tipo == kit::MsjRedimension) kit::tamanoVentana(v, m.W, m.H);
    return;
  }
  const int modelo = indiceDe(m.hModelo, v), funcion = indiceDe(m.hFuncion, v);
  if (tipo == kit::MsjCierre) {
    kit::cierraVentana(v);
    if (modelo >= 0) m.hModelo[modelo] = -1;
    if (funcion >= 0) m.hFuncion[funcion] = -1;
    if (int t = indiceDe(m.hTexto, v); t >= 0) m.hTexto[t] = -1;
    if (v == m.hAvisos) m.hAvisos = -1;
    m.modeloAbierto = std::any_of(m.hModelo.begin(), m.hModelo.end(), [](int h) { return h > 0; });
    return;
  }
  if (modelo < 0 && funcion < 0) return;
  if (OperacionEnCurso != 0) {
    redibujoPendiente = true;
    return;
  }
  if (modelo >= 0) {
    if (tipo == kit::MsjRedimension) pasoDeVentana("DimVentanaModelo", v);
    frame::EjecutaPasoDibujo("RedibujaModelo");
  } else {
    if (tipo == kit::MsjRedimension) pasoDeVentana("DisposicionGraficas", v);
    frame::EjecutaPasoDibujo("RefrescoFunciones");
  }
}

}  // namespace frame

void IniEstadoInteraccion() {
  EstadoInterfaz = EstadoInterfazKorvane{};
}

void ActMenusGenerales(std::string_view modo) {
  if (!mismaPalabra(modo, "Actualizar")) return;
  for (const auto& d : disposiciones())
    kit::marcaMenu(d.orden, mismaPalabra(d.codigo, Mp_Ventanas.disposicion));
  // The commands of a loaded model wait for one; a long command cannot start while another runs.
  for (int orden : {40120, 40072, 40100})
    kit::activaMenu(orden, ModeloDibujable != 0);
  kit::activaMenu(4001, true);
}

void ActMenusDibujo(std::string_view modo) {
  auto& e = EstadoInterfaz;
  if (mismaPalabra(modo, "GuardarModeloDibujo")) {
    e.guardados = {e.modeloSolido, e.modeloAlambre, e.modeloPuntos, e.modeloLineas,
                   e.solidoConAristas};
  } else if (mismaPalabra(modo, "RecuperarModeloDibujo")) {
    e.modeloSolido = e.guardados[0];
    e.modeloAlambre = e.guardados[1];
    e.modeloPuntos = e.guardados[2];
    e.modeloLineas = e.guardados[3];
    e.solidoConAristas = e.guardados[4];
  } else if (mismaPalabra(modo, "DesactivarModeloDibujo")) {
    e.modeloSolido = e.modeloAlambre = e.modeloPuntos = e.solidoConAristas = 0;
    e.modeloLineas = 1;
  } else if (!mismaPalabra(modo, "Actualizar")) {
    return;
  }
  // The marks of the drawing modes follow the flags after every change.
  kit::marcaMenu(40209, e.modeloSolido != 0 && e.solidoConAristas == 0);
  kit::marcaMenu(40237, e.solidoConAristas != 0);
  kit::marcaMenu(4005, e.numerarNudos != 0);
  kit::marcaMenu(4003, e.numerarElementos != 0);
  kit::marcaMenu(4010, e.etiquetarNudos != 0);
  kit::marcaMenu(4009, e.etiquetarElementos != 0);
}

void RestableceModoDibujo() {
  EstadoInterfaz.modosRaton.fill(0);
  ActMenusDibujo("DesactivarModeloDibujo");
  CursorFlecha();
}

}  // namespace korvane

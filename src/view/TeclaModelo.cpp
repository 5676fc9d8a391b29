// Keys and mouse of the model window: every change goes into the view transform and is shown
// by replaying the lists.
#include "platform/kit/kit.h"
#include "view/vista_interno.h"

namespace korvane {

// Turns key and mouse records into changes of the shared view transform. The modes in ModosRaton
// decide whether a key or a held button rotates, pans or zooms, while EstadoRaton remembers
// between calls which buttons are down and where the pointer last was. A press has to come before
// a drag, because it stores the position from which the first movement is measured.
ModosRatonKorvane ModosRaton;
EstadoRatonKorvane EstadoRaton;

namespace {

// Menos is 1 / 1.02, so one step down undoes one step up except for rounding.
constexpr float Mas = 1.0199999809265137f;
constexpr float Menos = 0.9803921580314636f;

// Peels off one flag at a time from the highest: 21 sets b[4], leaves 5, sets b[2], leaves 1 and
// sets b[0]. A state of -1 keeps the previous flags; 32 or more clears all five.
void banderas(int s) {
  if (s == -1) return;
  auto& b = EstadoRaton.banderas;
  b[4] = (s & ~15) == 16;
  if (b[4]) s -= 16;
  b[3] = (s & ~7) == 8;
  if (b[3]) s -= 8;
  b[2] = (s & ~3) == 4;
  if (b[2]) s -= 4;
  b[1] = (s & ~1) == 2;
  if (b[1]) s -= 2;
  b[0] = s == 1;
}

// Event positions are ten-thousandths of the window: with W = 801, x = 5000 gives pixel 400 and
// 10000 the last one, 800.
void pixeles(const RegistroMensaje& r, double& x, double& y) {
  int W = 1, H = 1;
  kit::tamanoVentana(r.ventana, W, H);
  x = ((W - 1) * r.x) / 10000;
  y = ((H - 1) * r.y) / 10000;
}

// The replay goes to the pane of the event.
void repinta(const RegistroMensaje& r) {
  const int panel = PanelDeVentana(r.ventana);
  if (panel == 0 || gl::WglSelect(1, r.ventana, OpcionesDibujo.DobleBuffer ? 2 : 0) != 0) return;
  DimVentanaModelo(panel);
  RedibujaVista(1, -1, 1);
}

bool modoArrastre() {
  for (int m : EstadoInterfaz.modosRaton)
    if (m) return true;
  return false;
}

}  // namespace

void IniModosRaton() {
  ModosRaton = ModosRatonKorvane{};
  ModosRaton.teclas = 1;
  ModosRaton.botones[1] = 1;
  EstadoRaton.pulsado.fill(0);
  EstadoRaton.arrastrando = 0;
}

void EstadoTeclasRaton(int, const RegistroMensaje& registro) { banderas(registro.estado); }

void TeclaModelo(int, const RegistroMensaje& registro) {
  const int k = registro.valor;
  if (k == 27) {
    RestableceModoDibujo();
    return;
  }
  if (k < 258 || k > 261) return;
  auto& t = TransformacionVista;
  const double paso = 0.01 * ExtensionModelo.tamano;
  bool cambio = true;
  // Rotation steps are one degree and pan steps 1% of the model size, so a model of size 50 moves
  // 0.5.
  switch (ModosRaton.teclas) {
    case 1:
      if (k == 258) t.elevacion -= 1;
      if (k == 259) t.elevacion += 1;
      if (k == 260) t.azimut += 1;
      if (k == 261) t.azimut -= 1;
      break;
    case 2:
      if (k == 258) t.pan[1] += paso;
      if (k == 259) t.pan[1] -= paso;
      if (k == 260) t.pan[0] += paso;
      if (k == 261) t.pan[0] -= paso;
      break;
    case 3:
      if (k == 258)
        for (double& z : t.zoom) z *= Mas;
      else if (k == 259)
        for (double& z : t.zoom) z *= Menos;
      else
        cambio = false;
      break;
    case 4:
    case 5:
    case 6:
      if (k == 258)
        t.zoom[ModosRaton.teclas - 4] *= Mas;
      else if (k == 259)
        t.zoom[ModosRaton.teclas - 4] *= Menos;
      else
        cambio = false;
      break;
    default: cambio = false;
  }
  if (cambio) repinta(registro);
}

void BotonRatonModelo(int tipo, const RegistroMensaje& registro) {
  kit::seleccionaVentana(registro.ventana);
  double x = 0, y = 0;
  pixeles(registro, x, y);
  const int b = registro.valor;
  auto& e = EstadoRaton;
  if (b < 1 || b > 3) return;
  if (tipo == 4) {
    e.pulsado[b] = 1;
    // Both positions start at the press, so the first movement is not measured from an earlier
    // drag.
    e.xPulsado[b] = e.xUltimo[b] = x;
    e.yPulsado[b] = e.yUltimo[b] = y;
    if (modoArrastre()) e.arrastrando = 1;
  } else if (tipo == 5) {
    e.pulsado[b] = 0;
    if (e.arrastrando && modoArrastre()) e.arrastrando = 0;
  }
}

void MueveRatonModelo(int, const RegistroMensaje& registro) {
  const kit::Ventana antes = kit::ventanaActual();
  kit::seleccionaVentana(registro.ventana);
  banderas(registro.estado);
  double x = 0, y = 0;
  pixeles(registro, x, y);
  auto& e = EstadoRaton;
  int b = 0;
  // With several buttons held, the lowest number decides the mode.
  for (int i = 1; i <= 3 && b == 0; ++i)
    if (e.pulsado[i]) b = i;
  if (b == 0) {
    kit::seleccionaVentana(antes);
    return;
  }
  const double px = e.xUltimo[b], py = e.yUltimo[b];
  const int c = ModosRaton.botones[b];
  auto& t = TransformacionVista;
  const double tp = ExtensionModelo.TamPixel;
  switch (c) {
    case 1:
      t.azimut += GradosPorPixel * (x - px);
      t.elevacion += GradosPorPixel * (y - py);
      break;
    case 11: t.elevacion += GradosPorPixel * (y - py); break;
    case 12: t.azimut += GradosPorPixel * (x - px); break;
    case 2:
      t.pan[0] += (x - px) * tp;
      t.pan[1] -= (y - py) * tp;
      break;
    case 21: t.pan[0] += (x - px) * tp; break;
    case 22: t.pan[1] += (y - py) * tp; break;
    case 3: {
      // The factor follows the pixels moved: 100 up gives f = 1 / 1.5, which multiplies an
      // orthogonal zoom by 1.5; in perspective it shortens pan[2], the distance to the model, by
      // the same ratio.
      const double f = y < py ? 1 / ((py - y) * 0.005 + 1) : y > py ? (y - py) * 0.005 + 1 : 1.0;
      if (OpcionesDibujo.Ortogonal)
        for (double& z : t.zoom) z /= f;
      else
        t.pan[2] *= f;
      break;
    }
    case 4:
    case 5:
    case 6: {
      const double f = y < py ? (py - y) * 0.002 + 1 : y > py ? 1 / ((y - py) * 0.002 + 1) : 1.0;
      t.zoom[c - 4] *= f;
      break;
    }
    default: break;
  }
  // Storing the position makes the next movement an increment; otherwise the whole drag would be
  // added again.
  e.xUltimo[b] = x;
  e.yUltimo[b] = y;
  if (c == 1 || c == 2 || c == 3 || c == 11 || c == 12 || c == 21 || c == 22) repinta(registro);
  kit::seleccionaVentana(antes);
}

}  // namespace korvane

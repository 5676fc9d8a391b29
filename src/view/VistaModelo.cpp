// The camera of the model window, the named views chosen from the model box, and the view
// transform applied before every replay.
#include <cmath>
#include <cstdio>

#include "files/files.h"
#include "platform/rt/numeros.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

// Places the camera from the model's box and turns it into the rotations, pan and zoom used for
// drawing. VistaModelo chooses view, vertical axis and distance and stores them through the KVM_
// accessors; CamaraVista then derives TransformacionVista from CamaraModelo, and TransformaVista
// loads that into GL. They have to run in this order. Between replays other code may alter the
// transform, but CamaraVista starts it afresh, dropping any pan or zoom.
CamaraModeloKorvane CamaraModelo;
TransformacionVistaKorvane TransformacionVista;
std::string EjeVertical = "????";

namespace {

constexpr double Grados = 180 / kPi;  // degrees in a radian

// Shared body of the KVM_ functions: rutina picks the field, so it must be one of the four names
// tested below, and n must fit that field. An invalid mode or a null vertical vector returns false
// with nothing stored.
bool accesor(std::string_view rutina, std::string_view modo, double* v, int n, bool normaliza) {
  const bool coger = mismaPalabra(modo, "COGER"), poner = mismaPalabra(modo, "PONER");
  if (!coger && !poner) {
    AVISOT("IFERR", "** ERROR ** Modo " + std::string(modo) + " no valido");
    ErrorIrrecuperable(rutina);
    return false;
  }
  double* campo = nullptr;
  if (rutina == "KVM_CAMARA") campo = CamaraModelo.camara;
  if (rutina == "KVM_MOTIVO") campo = CamaraModelo.motivo;
  if (rutina == "KVM_ANGULO") campo = &CamaraModelo.angulo;
  if (rutina == "KVM_UP") campo = CamaraModelo.arriba;
  if (coger) {
    for (int i = 0; i < n; ++i) v[i] = campo[i];
    return true;
  }
  if (normaliza) {
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Written as a negation so that a NaN length is refused too. A valid (0, 3, 4) is stored as
    // (0, 0.6, 0.8).
    if (!(l > 0.0)) {
      char b[160];
      std::snprintf(b, sizeof b, "** ERROR ** Vector vertical nulo ( %g %g %g ) no valido", v[0], v[1], v[2]);
      AVISOT("IFERR", b);
      ErrorIrrecuperable(rutina);
      return false;
    }
    for (int i = 0; i < 3; ++i) campo[i] = v[i] / l;
    return true;
  }
  for (int i = 0; i < n; ++i) campo[i] = v[i];
  return true;
}

// The box of the last call that found an extent.
ExtensionModeloKorvane& cajaGuardada() {
  static ExtensionModeloKorvane c;
  return c;
}

}  // namespace

void KVM_CAMARA(std::string_view modo, double& x, double& y, double& z) {
  double v[3] = {x, y, z};
  if (accesor("KVM_CAMARA", modo, v, 3, false)) x = v[0], y = v[1], z = v[2];
}
void KVM_MOTIVO(std::string_view modo, double& x, double& y, double& z) {
  double v[3] = {x, y, z};
  if (accesor("KVM_MOTIVO", modo, v, 3, false)) x = v[0], y = v[1], z = v[2];
}
void KVM_ANGULO(std::string_view modo, double& angulo) { accesor("KVM_ANGULO", modo, &angulo, 1, false); }
// Only PONER normalises. The caller's values stay as given, so the unit vector has to be read back
// with COGER.
void KVM_UP(std::string_view modo, double& x, double& y, double& z) {
  double v[3] = {x, y, z};
  if (accesor("KVM_UP", modo, v, 3, mismaPalabra(modo, "PONER"))) {
    if (mismaPalabra(modo, "COGER")) x = v[0], y = v[1], z = v[2];
  }
}

// Gives azimuth, angle above the xy plane and length, with angles in radians. On the z axis the
// azimuth is undefined and -90 degrees is taken, which CamaraVista turns into a view azimuth of 0.
void CartEsfericas(double r[3], const double v[3]) {
  r[2] = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  r[0] = (v[0] == 0.0 && v[1] == 0.0) ? -kPi / 2 : std::atan2(v[1], v[0]);
  r[1] = r[2] == 0.0 ? 0.0 : std::asin(v[2] / r[2]);
}

void VistaModelo() {
  auto& o = OpcionesDibujo;
  auto& x = ExtensionModelo;
  static constexpr const char* Planas[] = {"VistaXY", "VistaXYN", "VistaXZ", "VistaXZN", "VistaYZ", "VistaYZN"};
  bool nombreValido = o.NombreVista.compare(0, 8, "VistaXYZ") == 0;
  for (const char* n : Planas) nombreValido = nombreValido || mismaPalabra(o.NombreVista, n);
  const bool ejeValido = EjeVertical == "EjeX" || EjeVertical == "EjeY" || EjeVertical == "EjeZ";
  auto& c = CamaraModelo;
  c.angulo = kPi11 / 180;  // one degree
  c.camara[0] = c.camara[1] = 0;
  c.camara[2] = 1;
  c.arriba[0] = c.arriba[2] = 0;
  c.arriba[1] = 1;
  c.motivo[0] = x.xc;
  c.motivo[1] = x.yc;
  c.motivo[2] = x.zc;
  double Sx = std::fabs(x.xmax - x.xmin), Sy = std::fabs(x.ymax - x.ymin), Sz = std::fabs(x.zmax - x.zmin);
  const double S = std::max({Sx, Sy, Sz});
  // A direction counts only if it spans more than 2.5% of the largest one: with spans 100, 40 and
  // 2 the model is treated as flat in xy.
  auto presente = [&](double lo, double hi, double s) {
    return lo != hi && !(lo == 0.0 && hi == 0.0) && S > 0.0 && s / S > 0.025;
  };
  const bool px = presente(x.xmin, x.xmax, Sx), py = presente(x.ymin, x.ymax, Sy),
             pz = presente(x.zmin, x.zmax, Sz);
  // A valid name or axis already chosen is kept; the model's shape only supplies the missing ones.
  auto ponNombre = [&](const char* n) {
    if (!nombreValido) o.NombreVista = rellena(n, 16);
  };
  auto ponEje = [&](const char* e) {
    if (!ejeValido) EjeVertical = e;
  };
  if (!px && !py && !pz) {
    // No extent (one node, or all at one point): a view one model unit wide, so that the
    // projection stays valid and the pixel has a size.
    const auto& g = cajaGuardada();
    x.xmin = g.xmin * 0.0001;
    x.xmax = g.xmax * 0.0001;
    x.ymin = g.ymin * 0.0001;
    x.ymax = g.ymax * 0.0001;
    x.zmin = g.zmin * 0.0001;
    x.zmax = g.zmax * 0.0001;
    x.Ex = x.Ey = 1.0;
    ponNombre("VistaXY");
    ponEje("EjeY");
  } else {
    // Kept for a later call that finds no extent, which scales this box down.
    cajaGuardada() = x;
    if (px && py && pz) {
      ponNombre("VistaXYZ4");
      ponEje("EjeZ");
      // Ex and Ey are the width and height to be framed: Sx = 10 and Sy = 6 give a width of about
      // 10.39.
      x.Ex = (Sx + Sy) * 0.75 * 0.8660247921943665;
      x.Ey = Sz;
    } else if (px && pz) {
      ponNombre("VistaXZN");
      ponEje("EjeZ");
      x.Ex = Sx;
      x.Ey = Sz;
    } else if (py && pz) {
      ponNombre("VistaYZ");
      ponEje("EjeZ");
      x.Ex = Sy;
      x.Ey = Sz;
    } else if (px && py) {
      ponNombre("VistaXY");
      ponEje("EjeY");
      x.Ex = Sx;
      x.Ey = Sy;
    } else if (px) {
      ponNombre("VistaXY");
      ponEje("EjeY");
      x.Ex = Sx;
      // A model along one line gets a tenth of its length as the other side, so neither side is
      // zero.
      x.Ey = Sx / 10;
    } else if (py) {
      ponNombre("VistaXY");
      ponEje("EjeY");
      x.Ex = Sy / 10;
      x.Ey = Sy;
    } else {
      ponNombre("VistaYZ");
      ponEje("EjeZ");
      x.Ex = Sz / 10;
      x.Ey = Sz;
    }
  }
  x.E = x.Ex >= x.Ey ? x.Ex : x.Ey;
  double up[3] = {0, 0, 1};
  if (EjeVertical == "EjeX") up[0] = 1, up[2] = 0;
  if (EjeVertical == "EjeY") up[1] = 1, up[2] = 0;
  KVM_UP("PONER", up[0], up[1], up[2]);
  // Distance at which E fills the view angle: with one degree and E = 10, L is about 573.
  const double L = (x.E * 0.5) / std::tan(c.angulo * 0.5);
  // K is L / √3. The oblique offsets are about 2.016 K long, so those cameras stand some 16%
  // farther away than L.
  const double K = L / 1.7320508075688772;
  struct Desvio {
    const char* nombre;
    double d[3];
  };
  const Desvio desvios[] = {
      {"VistaXY", {0, 0, L}},       {"VistaXYN", {0, 0, -L}},           {"VistaXZ", {0, L, 0}},
      {"VistaXZN", {0, -L, 0}},     {"VistaYZ", {L, 0, 0}},             {"VistaYZN", {-L, 0, 0}},
      {"VistaXYZ1", {1.5 * K, 1.25 * K, 0.5 * K}}, {"VistaXYZ2", {-1.5 * K, 1.25 * K, 0.5 * K}},
      {"VistaXYZ3", {-1.5 * K, -1.25 * K, 0.5 * K}}, {"VistaXYZ4", {1.5 * K, -1.25 * K, 0.5 * K}}};
  double cam[3] = {c.motivo[0], c.motivo[1], c.motivo[2]};
  for (const auto& d : desvios)
    if (mismaPalabra(o.NombreVista, d.nombre))
      for (int i = 0; i < 3; ++i) cam[i] += d.d[i];
  KVM_CAMARA("PONER", cam[0], cam[1], cam[2]);
}

// A camera on the -y side gives azimuth 0 and elevation -90; one on +x gives -90 and -90. The
// cosine is clamped because rounding could push it past 1 and make acos return NaN.
void CamaraVista() {
  const auto& c = CamaraModelo;
  const double v[3] = {c.camara[0] - c.motivo[0], c.camara[1] - c.motivo[1], c.camara[2] - c.motivo[2]};
  double r[3];
  CartEsfericas(r, v);
  auto& t = TransformacionVista;
  t.azimut = r[0] * (-Grados) - 90.0;
  // The elevation of the view is minus the camera's angle from the vertical: a camera on the
  // z axis looks straight down on the xy plane, one on the horizon shows z upwards.
  t.elevacion = r[2] == 0.0 ? 0.0 : -std::acos(std::clamp(v[2] / r[2], -1.0, 1.0)) * Grados;
  t.pan[0] = t.pan[1] = 0;
  t.pan[2] = -r[2];
  t.D = r[2];
  t.zoom[0] = t.zoom[1] = t.zoom[2] = 1.0;
}

void TransformaVista() {
  const auto& t = TransformacionVista;
  gl::MatrixMode(gl::MODELVIEW);
  // The base matrix was pushed once when the context was made.
  gl::PopMatrix();
  // Popping and pushing again starts from a fresh copy of the base matrix, so replays do not
  // accumulate. GL applies the last call to the points first: the target moves to the origin, then
  // come the rotations, the zoom along the screen axes and the pan, which the zoom does not scale.
  gl::PushMatrix();
  gl::Translated(t.pan[0], t.pan[1], t.pan[2]);
  gl::Scaled(t.zoom[0], t.zoom[1], t.zoom[2]);
  gl::Rotated(t.azimut, 0, 0, 1);
  const double A = t.azimut / Grados;
  // This axis is the screen's x axis turned back by the azimuth, so the tilt stays about the
  // horizontal of the screen. At azimuth 90 it is (0, -1, 0).
  gl::Rotated(t.elevacion, std::cos(A), -std::sin(A), 0);
  const auto& c = CamaraModelo;
  gl::Translated(-c.motivo[0], -c.motivo[1], -c.motivo[2]);
}

}  // namespace korvane

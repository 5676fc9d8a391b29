// The symbols of the drawable points: a sphere or a point sized by the members at the node, the
// support symbols of its restrained degrees of freedom, and the triad of the global axes in
// the corner of the pane.
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/numeros.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

namespace {

using gl::Estilo;

// Draws the symbols of a node and the corner triad. EP_EF_XY draws the node as a sphere or a
// point, then gives its type code to ApoyosNudo, which turns the decimal digits into support
// words; losa draws the words for a rotation and DGXYZ the others. The support symbols are
// multiples of TamPixel. EjesGlobales stands apart: it sets up a small viewport with matrices of
// its own and puts the model's viewport back at the end.
void colorTabla(int c) { vista::color(c, vista::alfaCaras()); }

// A square prism, pyramid or plate along the frame's z: corners on the frame's axes.
void cuerpo(double base, double tope, double desde, double hasta, Estilo e) {
  gl::PushMatrix();
  gl::Translated(0, 0, desde);
  gl::Cilindro(base, tope, hasta - desde, 4, 1, e);
  gl::PopMatrix();
}
void disco(double radio, double z, bool haciaAbajo) {
  gl::PushMatrix();
  gl::Translated(0, 0, z);
  // Four slices make the disc a square, which closes the open end of a cuerpo of the same radius.
  gl::Disco(0, radio, 4, 1, Estilo::Relleno, haciaAbajo);
  gl::PopMatrix();
}

// The slab of a restrained rotation about axis k (0 x, 1 y, 2 z), centred on the point.
void losa(int k, float x, float y, float z, float P) {
  const double r = 12.6 * P, e = 0.25 * r;
  colorTabla(AZUL_M);
  gl::PushMatrix();
  gl::Translatef(x, y, z);
  if (k == 0) gl::Rotated(90, 0, 1, 0);
  if (k == 1) gl::Rotated(90, -1, 0, 0);
  // Turns the corners off the axes, so that the sides of the square run parallel to them.
  gl::Rotated(45, 0, 0, 1);
  cuerpo(r, r, -e / 2, e / 2, Estilo::Relleno);
  disco(r, -e / 2, true);
  disco(r, e / 2, false);
  gl::PopMatrix();
}

}  // namespace

// The symbol is built below the point along its own -z and then turned, so the node touches its
// top. A word other than the five accepted draws nothing.
void DGXYZ(std::string_view palabra, float x, float y, float z, float tamano) {
  const std::string w(recorta(palabra));
  const bool rodillo = w == "DX" || w == "DY" || w == "DZ";
  if (!rodillo && w != "DXYZ" && w != "DGXYZ") return;
  const double s = tamano;
  gl::PushMatrix();
  gl::PushMatrix();
  gl::Translatef(x, y, z);
  const bool ejeY = mismaPalabra(EjeVertical, "EjeY");
  // Padded first because substr throws when its start lies beyond the end of the text.
  const std::string plano = rellena(paramsControl.TIPEST, 8).substr(6, 2);
  if (w == "DX") gl::Rotated(90, 0, 1, 0);
  if (w == "DY") gl::Rotated(90, -1, 0, 0);
  if (w == "DXYZ" && ejeY) gl::Rotated(-90, 1, 0, 0);
  if (w == "DGXYZ") {
    // The block hangs along -y in an XY structure, or when the type names no plane and y is the
    // vertical axis. Otherwise it stays along -z.
    if (plano == "XY" || (plano != "XZ" && plano != "YZ" && ejeY)) gl::Rotated(-90, 1, 0, 0);
  }
  gl::Rotated(45, 0, 0, 1);
  // The same body is drawn twice, filled and then as lines in a darker green, so that its edges
  // show.
  auto piramide = [&] {
    colorTabla(VERDE_B);
    cuerpo(s, 0, -s, 0, Estilo::Relleno);
    colorTabla(VERDE_M);
    cuerpo(s, 0, -s, 0, Estilo::Lineas);
  };
  if (rodillo) {
    piramide();
    colorTabla(VERDE_O);
    disco(s, -s, true);
    cuerpo(1.25 * s, 1.25 * s, -1.6 * s, -1.5 * s, Estilo::Relleno);
    disco(1.25 * s, -1.6 * s, true);
    colorTabla(VERDE_B);
    for (int i : {-1, 1})
      for (int j : {-1, 1}) {
        gl::PushMatrix();
        // With radius 0.25 s and centre at -1.25 s, the balls reach from -s to -1.5 s, just
        // filling the gap between the pyramid's base and the plate.
        gl::Translated(i * 0.35 * s, j * 0.35 * s, -1.25 * s);
        gl::Esfera(0.25 * s, 8, 4, Estilo::Relleno);
        gl::PopMatrix();
      }
  } else if (w == "DXYZ") {
    piramide();
    colorTabla(VERDE_M);
    cuerpo(s, s, -1.5 * s, -s, Estilo::Lineas);
    colorTabla(VERDE_B);
    cuerpo(s, s, -1.5 * s, -s, Estilo::Relleno);
    colorTabla(VERDE_O);
    cuerpo(1.5 * s, 1.5 * s, -1.6 * s, -1.5 * s, Estilo::Relleno);
    disco(1.5 * s, -1.6 * s, true);
  } else {
    colorTabla(VERDE_B);
    cuerpo(s, s, -1.5 * s, 0, Estilo::Relleno);
    colorTabla(VERDE_M);
    cuerpo(s, s, -1.5 * s, 0, Estilo::Lineas);
    disco(s, 0, false);
    colorTabla(VERDE_O);
    cuerpo(1.25 * s, 1.25 * s, -1.6 * s, -1.5 * s, Estilo::Relleno);
    disco(1.25 * s, -1.6 * s, true);
    disco(1.25 * s, -1.5 * s, true);
  }
  gl::PopMatrix();
  gl::PopMatrix();
}

// A type of 0 draws nothing. The sign of T is ignored, and a colour below 1 stands for Nudos.
void EP_EF_XY(int n, int T, int color, float a, float x, float y, float z) {
  if (T == 0) return;
  const auto& o = OpcionesDibujo;
  const auto& e = EstadoInterfaz;
  const int codigo = std::abs(T);
  // The node type sizes the sphere only: a plain point needs none.
  const bool conEsfera = o.NudosSolidos || codigo == 2500;
  int tipoNudo = 0;
  if (conEsfera && mismaPalabra(paramsControl.IDPU, "TOEF")) {
    int t[1] = {0};
    double d[1] = {0};
    std::string tx;
    if (InfNudos(n, "TIPN", t, d, tx) != 0) {
      EstadoProceso = 1;
      return;
    }
    tipoNudo = t[0];
  }
  int facetas = 12, pilas = 12;
  if (e.modeloSolido || e.solidoConAristas)
    facetas = pilas = e.LadosSolidos;
  else if (e.modeloAlambre)
    facetas = 12, pilas = e.LadosSolidos;
  else if (e.modeloLineas)
    facetas = 6, pilas = e.LadosSolidos;
  const float P = static_cast<float>(ExtensionModelo.TamPixel);
  const float F = o.FactorPerfiles > 0 ? o.FactorPerfiles : 1.0f;
  // The radius grows with the root of a: with F = 1 and a = 62.83 it is 2 * sqrt(100) = 20. A
  // negative a counts as 0, and P is the floor.
  float r = std::max(2 * F * std::sqrt(5 * std::max(a, 0.0f) / static_cast<float>(kPi)), P);
  if (tipoNudo == 1 && !Contadores.hayBNRE) r = std::min(r, 10 * P);
  if (tipoNudo == 1 && Contadores.hayBNRE) r = std::min(r, 6 * P / F);
  // The caps come after the floor, so with F above 3 this radius ends below P.
  if (codigo == 2500) r = std::min(r, 3 * P / F);
  const Estilo estilo = (e.modeloSolido || e.solidoConAristas) ? Estilo::Relleno
                        : e.modeloPuntos && !e.modeloLineas && !e.modeloAlambre ? Estilo::Puntos
                                                                               : Estilo::Lineas;
  auto esfera = [&](float radio) {
    colorTabla(color < 1 ? Nudos : color);
    gl::PushMatrix();
    gl::Translatef(x, y, z);
    gl::Esfera(radio, facetas, pilas, estilo);
    gl::PopMatrix();
  };
  // The order of the tests matters: solid nodes get a sphere whatever their code, and 2500 gets
  // one before the range that includes it would make it a plain point. A code below 1000 has no
  // mark of its own, but its supports are still drawn.
  if (o.NudosSolidos) {
    esfera(e.modeloLineas ? std::min(r, 3 * P / F) : r);
  } else if (codigo == 2500) {
    esfera(r);
  } else if (codigo >= 1000 && codigo <= 3999) {
    const float p[3] = {x, y, z};
    float c[4];
    vista::rgba(color < 1 ? Nudos : color, vista::alfaCaras(), c);
    gl::LotePunto(2.0f, p, c);
  } else if (codigo >= 4000) {
    AVISOT("ATENCION_NoA", "* ATENCION * Tipo de punto " + vista::enteroDerecha(codigo, 4) + " no definido");
  }
  if (!o.VerRestricciones || codigo == 2500) return;
  for (const std::string& w : ApoyosNudo(codigo, paramsControl.TIPEST)) {
    // Only the single rotations, GX, GY and GZ, begin with G; DGXYZ begins with D and goes to the
    // other branch. The second letter less 'X' gives the axis, 0 to 2.
    if (w[0] == 'G')
      losa(w[1] - 'X', x, y, z, P);
    else
      DGXYZ(w, x, y, z, 12.6f * P);
  }
}

// The last three digits of the code stand for x, y and z: 1 restrains the translation, 2 the
// rotation, 3 both. With the filter on, 1130 in "EP_NR_XY" reads as x and y translations plus the
// y rotation; "xyZ" drops that rotation, and the result is DX and DY.
std::vector<std::string> ApoyosNudo(int codigo, std::string_view tipest) {
  std::vector<std::string> r;
  const int d = std::abs(codigo) % 1000;
  const int dig[3] = {d / 100, (d / 10) % 10, d % 10};
  bool D[3], G[3];
  for (int k = 0; k < 3; ++k) {
    D[k] = dig[k] == 1 || dig[k] == 3;
    G[k] = dig[k] == 2 || dig[k] == 3;
  }
  const std::string tipo = rellena(tipest, 8);
  const std::string clase = tipo.substr(0, 6), union_ = tipo.substr(3, 2), plano = tipo.substr(6, 2);
  if (OpcionesDibujo.ApoyosSegunTipo) {
    // What a structure of the type can have restrained: translations (x, y, z) and rotations
    // (X, Y, Z).
    const char* queda = nullptr;
    if (clase == "EP_NA_")
      queda = plano == "XY" ? "xy" : plano == "XZ" ? "xz" : "yz";
    else if (clase == "EP_NR_")
      queda = plano == "XY" ? "xyZ" : plano == "XZ" ? "xzY" : "yzX";
    else if (clase == "EM_NR_")
      queda = plano == "XY" ? "zXY" : plano == "XZ" ? "yXZ" : "xYZ";
    else if (clase == "EE_NA ")
      queda = "xyz";
    else if (tipo == "EP_EF_XY")
      queda = "xy";
    // A type not in the list leaves queda null, and the digits are then taken unfiltered.
    if (queda) {
      const std::string q = queda;
      for (int k = 0; k < 3; ++k) {
        D[k] = D[k] && q.find(static_cast<char>('x' + k)) != std::string::npos;
        G[k] = G[k] && q.find(static_cast<char>('X' + k)) != std::string::npos;
      }
    }
  }
  const int t = D[0] + D[1] + D[2], g = G[0] + G[1] + G[2];
  // Full restraint becomes one block only for the NR types. Three translations become one DXYZ:
  // for NR only without rotations, for NA and EF with the rotations left out. Other cases get a
  // word per restraint, so NR with digits 1, 1, 3 gives DX, DY, DZ and GZ.
  if (t + g == 6 && union_ == "NR") {
    r.push_back("DGXYZ");
  } else if (t == 3 && ((g == 0 && union_ == "NR") || union_ == "NA" || union_ == "EF")) {
    r.push_back("DXYZ");
  } else {
    for (int k = 0; k < 3; ++k) {
      if (D[k]) r.push_back(std::string("D") + static_cast<char>('X' + k));
      if (G[k]) r.push_back(std::string("G") + static_cast<char>('X' + k));
    }
  }
  return r;
}

void EjesGlobales() {
  if (!OpcionesDibujo.TriedroEsquina) return;
  const auto& v = VentanaModelo;
  // The triad keeps its size on the screen: the corner view has a zoom of its own, 1.
  const double Z = 1.0;
  const double L = 0.192 / Z, h = 0.08 / Z, rc = h * 0.256 / Z, rs = rc * 0.224 / Z;
  double c[3], m[3], u[3];
  KVM_CAMARA("COGER", c[0], c[1], c[2]);
  KVM_MOTIVO("COGER", m[0], m[1], m[2]);
  KVM_UP("COGER", u[0], u[1], u[2]);
  double d[3] = {c[0] - m[0], c[1] - m[1], c[2] - m[2]};
  const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // When camera and target coincide there is no direction to scale, and the test avoids a division
  // by zero.
  if (n > 0)
    for (double& k : d) k /= n;
  // The corner is a square of 18% of the pane's shorter side, at least 20: a pane of 800 by 600
  // gives 108.
  const float lado = std::max(20.0f, 0.18f * std::min(v.ancho, v.alto));
  gl::PushAttrib(gl::ALL_ATTRIB_BITS);
  kvM_Viewport(v.x0, v.x0 + lado, v.y0, v.y0 + lado);
  gl::MatrixMode(gl::PROJECTION);
  // PushAttrib does not save the contents of the matrices, so projection and modelview are each
  // pushed here and popped under their own mode below.
  gl::PushMatrix();
  gl::LoadIdentity();
  gl::Ortho(-0.5, 0.5, -0.5, 0.5, -1, 1);
  gl::MatrixMode(gl::MODELVIEW);
  gl::PushMatrix();
  gl::LoadIdentity();
  gl::MiraA(d[0], d[1], d[2], 0, 0, 0, u[0], u[1], u[2]);
  auto eje = [&](int color, double angulo, double ex, double ey) {
    vista::color(color, 1.0f);
    gl::PushMatrix();
    if (angulo != 0.0) gl::Rotated(angulo, ex, ey, 0);
    gl::Cilindro(rs, rs, L, 12, 2, Estilo::Relleno);
    gl::Translated(0, 0, L);
    gl::Cilindro(rc, 0.0, h, 12, 2, Estilo::Relleno);
    gl::PopMatrix();
  };
  eje(ROJO_M, 90.0, 0, 1);
  eje(VERDE_M, -90.0, 1, 0);
  eje(AZUL_M, 0.0, 0, 0);
  const int texto3D = OpcionesDibujo.FuenteContorno;
  // Set to 0 just for these letters; the user's value goes back after the last one.
  OpcionesDibujo.FuenteContorno = 0;
  // Letters 12 pixels high: the size is a fraction of the viewport in force, the corner's.
  kvM_creaFuente(4, BLANCO, 2, 3, 0.0f, 12.0f / lado, 0.5f);
  // X stands further out than Y and Z, at 0.368 against 0.272, all inside the half width of 0.5
  // given to Ortho.
  kvM_Texto3D(static_cast<float>(1.5 * L + h), 0, 0, "X", 1);
  kvM_Texto3D(0, static_cast<float>(L + h), 0, "Y", 1);
  kvM_Texto3D(0, 0, static_cast<float>(L + h), "Z", 1);
  OpcionesDibujo.FuenteContorno = texto3D;
  gl::PopMatrix();
  gl::MatrixMode(gl::PROJECTION);
  gl::PopMatrix();
  gl::MatrixMode(gl::MODELVIEW);
  gl::PopAttrib();
  kvM_Viewport(v.x0, v.x1, v.y0, v.y1);
}

}  // namespace korvane

// Projection, named views, camera accessors and the view transform of the model window.
#include "info/info.h"
#include "memory/memory.h"
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

class Camara : public Dibujo {
 protected:
  void SetUp() override {
    Dibujo::SetUp();
    ASSERT_EQ(INICMD(100000), 0);
    IniVistaModelo();
    Mp_Ventanas.hModelo[0] = ventana;
    Mp_Ventanas.iMCount = 1;
    Mp_Ventanas.modeloAbierto = 1;
  }
  void TearDown() override {
    Mp_Ventanas = VentanasKorvane{};
    Dibujo::TearDown();
  }
  void caja(double x0, double x1, double y0, double y1, double z0, double z1) {
    auto& x = ExtensionModelo;
    x.xmin = x0, x.xmax = x1, x.ymin = y0, x.ymax = y1, x.zmin = z0, x.zmax = z1;
    x.xc = (x0 + x1) / 2, x.yc = (y0 + y1) / 2, x.zc = (z0 + z1) / 2;
  }
  // The projection of the pane, without the colour legend (and the loads) unless asked for; a
  // legend is a result map's (a displacement map here), since a geometry view has none.
  bool leyenda = false;
  void proyecta() {
    DimVentanaModelo(1);
    ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
    OpcionesDibujo.VerCargas = leyenda;
    OpcionesDibujo.VerRango = leyenda;
    if (leyenda) {
      paramsControl.IDPU = "TOEF";
      EstadoInterfaz.TipoMapa = "DESP";
    }
    CamaraPendiente = 1;
    VISTASMODEL();
  }
  // The band that the title's lines take at the top of the pane, kept out of the model's fit:
  // the first line 15 pixels down, one every 18, half a line below the last. A geometry shows
  // one line ("Geometría"), two with its loads.
  static double banda(int lineas) { return 15 + 18.0 * lineas + 7.5; }
  // The pixel row of the middle of the part of the viewport (vh whole pixels over the model
  // area's h) below the band.
  static double filaCentro(double banda, double vh = 99) {
    const double h = VentanaModelo.y1 - VentanaModelo.y0;
    return vh / 2 - banda / 2 * vh / h;
  }
  // Window pixels of model points under the current projection and view transform.
  std::vector<std::array<float, 2>> pixeles(const std::vector<std::array<float, 3>>& puntos) {
    const auto fb = gl::Retroalimentacion([&] {
      TransformaVista();
      gl::Begin(gl::POINTS);
      for (const auto& p : puntos) gl::Vertex3f(p[0], p[1], p[2]);
      gl::End();
    });
    std::vector<std::array<float, 2>> r;
    for (size_t i = 0; i + 7 < fb.size(); i += 8)
      if (static_cast<int>(fb[i]) == gl::FB_POINT) r.push_back({fb[i + 1], fb[i + 2]});
    return r;
  }
};

TEST_F(Camara, TenMetreLineAlongXIsSeenFromAbove) {
  caja(0, 10, 0, 0, 0, 0);
  proyecta();
  const auto& x = ExtensionModelo;
  EXPECT_EQ(OpcionesDibujo.NombreVista, "VistaXY         ");
  EXPECT_EQ(EjeVertical, "EjeY");
  EXPECT_DOUBLE_EQ(x.Ex, 10.0);
  EXPECT_DOUBLE_EQ(x.Ey, 1.0);
  EXPECT_DOUBLE_EQ(x.S, 15.0);
  const double w = VentanaModelo.x1 - VentanaModelo.x0;
  const double h = VentanaModelo.y1 - VentanaModelo.y0;
  EXPECT_NEAR(w, 200 - 2 * 0.15, 1e-4);
  EXPECT_DOUBLE_EQ(x.TamPixel, 15.0 / w);
  EXPECT_DOUBLE_EQ(x.izquierda, -7.5);
  EXPECT_DOUBLE_EQ(x.abajo, h / w * -7.5);
  EXPECT_NEAR(TransformacionVista.D, 5.0 / std::tan(0.5 * M_PI / 180.0), 1e-9);
  EXPECT_NEAR(TransformacionVista.D, 572.94, 0.005);
  EXPECT_DOUBLE_EQ(x.cerca, -(50 * 15.0 + TransformacionVista.D));
  // The line spans two thirds of the viewport (199 x 99 whole pixels), horizontal, centred in
  // the part below the title's line.
  const auto p = pixeles({{0, 0, 0}, {10, 0, 0}});
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NEAR(p[1][0] - p[0][0], 199 / 1.5, 0.01);
  EXPECT_NEAR(p[0][1], filaCentro(banda(1)), 0.01);
  EXPECT_NEAR(p[1][1], filaCentro(banda(1)), 0.01);
}

// With the colour legend shown the model fits the part of the pane left of its strip: the
// ten-metre line spans two thirds of that part, centred in it.
TEST_F(Camara, TheModelFitsThePartOfThePaneLeftOfTheLegend) {
  leyenda = true;
  caja(0, 10, 0, 0, 0, 0);
  proyecta();
  const double w = VentanaModelo.x1 - VentanaModelo.x0;
  const double h = VentanaModelo.y1 - VentanaModelo.y0;
  const double franja = franjaLeyenda(w, h);
  ASSERT_GT(franja, 80.0);
  EXPECT_DOUBLE_EQ(ExtensionModelo.S, 15.0);
  EXPECT_NEAR(ExtensionModelo.TamPixel, 15.0 / (w - franja), 1e-7);
  const auto p = pixeles({{0, 0, 0}, {10, 0, 0}});
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NEAR(p[1][0] - p[0][0], (w - franja) / 1.5, 0.5);
  EXPECT_NEAR((p[0][0] + p[1][0]) / 2, (199 - franja) / 2, 0.5);
  EXPECT_LT(p[1][0], 199 - franja) << "clear of the legend";
  // The displacement map's title takes one line here.
  EXPECT_NEAR(p[0][1], filaCentro(banda(1)), 0.01) << "below the title's line";
}

TEST_F(Camara, VerticalExtentGovernsATallModel) {
  caja(0, 1, 0, 8, 0, 0);
  proyecta();
  const auto& x = ExtensionModelo;
  const double w = VentanaModelo.x1 - VentanaModelo.x0;
  const double h = VentanaModelo.y1 - VentanaModelo.y0;
  // The height governs over the part below the title's line.
  const double hm = h - banda(1);
  EXPECT_DOUBLE_EQ(x.S, 12.0);
  EXPECT_NEAR(x.abajo, -6.0 * h / hm, 1e-12);
  EXPECT_NEAR(x.izquierda, -6.0 * w / hm, 1e-12);
  EXPECT_NEAR(x.TamPixel, 12.0 / hm, 1e-12);
}

TEST_F(Camara, PerspectivePixelIsTheFieldOfViewOverTheHeight) {
  caja(0, 10, 0, 6, 0, 0);
  OpcionesDibujo.Ortogonal = 0;
  proyecta();
  const auto& x = ExtensionModelo;
  const double D = TransformacionVista.D;
  const double h = VentanaModelo.y1 - VentanaModelo.y0;
  // 1.5 x one degree across the part below the title's line: widened over the pane's height.
  const double mitad = std::atan(std::tan(1.5 * M_PI / 180 / 2) * h / (h - banda(1)));
  EXPECT_NEAR(x.fov, 2 * mitad * 180 / M_PI, 1e-9);
  EXPECT_NEAR(x.TamPixel, 2 * D * std::tan(mitad) / h, 1e-12);
  EXPECT_DOUBLE_EQ(x.pcerca, 0.001 * D);
  EXPECT_DOUBLE_EQ(x.plejos, 100 * D);
}

TEST_F(Camara, NamedViewsFollowTheAxesPresent) {
  struct Caso {
    std::array<double, 6> caja;
    const char* vista;
    const char* eje;
    double camara[3];  // the direction from the target to the camera
  };
  const Caso casos[] = {
      {{0, 10, 0, 0, 0, 6}, "VistaXZN", "EjeZ", {0, -1, 0}},
      {{0, 0, 0, 4, 0, 6}, "VistaYZ", "EjeZ", {1, 0, 0}},
      {{0, 6, 0, 4, 0, 3}, "VistaXYZ4", "EjeZ", {1.5, -1.25, 0.5}},
      // An extent of 2.5 % of the largest counts as absent; just above it counts.
      {{0, 10, 0, 4, 0, 0.25}, "VistaXY", "EjeY", {0, 0, 1}},
      {{0, 10, 0, 4, 0, 0.26}, "VistaXYZ4", "EjeZ", {1.5, -1.25, 0.5}},
      {{0, 0, 0, 0, 0, 5}, "VistaYZ", "EjeZ", {1, 0, 0}},
  };
  for (const Caso& c : casos) {
    IniVistaModelo();
    caja(c.caja[0], c.caja[1], c.caja[2], c.caja[3], c.caja[4], c.caja[5]);
    VistaModelo();
    EXPECT_EQ(OpcionesDibujo.NombreVista, rellena(c.vista, 16)) << c.vista;
    EXPECT_EQ(EjeVertical, c.eje) << c.vista;
    const auto& k = CamaraModelo;
    double d[3], l = 0, lc = 0;
    for (int i = 0; i < 3; ++i) {
      d[i] = k.camara[i] - k.motivo[i];
      l += d[i] * d[i];
      lc += c.camara[i] * c.camara[i];
    }
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[i] / std::sqrt(l), c.camara[i] / std::sqrt(lc), 1e-12) << c.vista;
  }
  // A view the user chose is kept.
  IniVistaModelo();
  OpcionesDibujo.NombreVista = rellena("VistaXYZ2", 16);
  caja(0, 6, 0, 4, 0, 3);
  VistaModelo();
  EXPECT_EQ(OpcionesDibujo.NombreVista, rellena("VistaXYZ2", 16));
  EXPECT_LT(CamaraModelo.camara[0], CamaraModelo.motivo[0]);
}

TEST_F(Camara, EveryNamedViewOfAPlaneModelSpreadsItsPointsOverThePane) {
  struct Caso {
    const char* vista;
    std::array<float, 3> a, b;  // two corners of a square of side 4 in the view's plane
  };
  const Caso casos[] = {{"VistaXY", {0, 0, 0}, {4, 4, 0}},  {"VistaXYN", {0, 0, 0}, {4, 4, 0}},
                        {"VistaXZ", {0, 0, 0}, {4, 0, 4}},  {"VistaXZN", {0, 0, 0}, {4, 0, 4}},
                        {"VistaYZ", {0, 0, 0}, {0, 4, 4}},  {"VistaYZN", {0, 0, 0}, {0, 4, 4}}};
  for (const Caso& c : casos) {
    IniVistaModelo();
    OpcionesDibujo.NombreVista = rellena(c.vista, 16);
    caja(c.a[0], c.b[0], c.a[1], c.b[1], c.a[2], c.b[2]);
    proyecta();
    const auto p = pixeles({c.a, c.b});
    ASSERT_EQ(p.size(), 2u) << c.vista;
    // The square fills two thirds of the height below the title's line in both directions on
    // the screen.
    EXPECT_NEAR(std::fabs(p[1][0] - p[0][0]), (100 - banda(1)) / 1.5, 1.0) << c.vista;
    EXPECT_NEAR(std::fabs(p[1][1] - p[0][1]), (100 - banda(1)) / 1.5, 1.0) << c.vista;
  }
  // The views from the positive axes show the two other axes to the right and up.
  IniVistaModelo();
  caja(0, 0, 0, 4, 0, 4);
  proyecta();
  const auto p = pixeles({{0, 0, 0}, {0, 4, 0}, {0, 0, 4}});
  EXPECT_GT(p[1][0], p[0][0] + 30);  // y to the right
  EXPECT_NEAR(p[1][1], p[0][1], 0.01);
  EXPECT_GT(p[2][1], p[0][1] + 30);  // z up
  // The space view has z up.
  IniVistaModelo();
  caja(0, 6, 0, 4, 0, 3);
  proyecta();
  const auto q = pixeles({{3, 2, 0}, {3, 2, 3}});
  EXPECT_NEAR(q[1][0], q[0][0], 0.01);
  EXPECT_GT(q[1][1], q[0][1]);
}

TEST_F(Camara, ModelWithoutExtentGetsAViewOfOneUnit) {
  caja(2, 2, 3, 3, 0, 0);
  proyecta();
  EXPECT_DOUBLE_EQ(ExtensionModelo.Ex, 1.0);
  EXPECT_GT(ExtensionModelo.TamPixel, 0.0);
  EXPECT_GT(TransformacionVista.D, 0.0);
}

TEST_F(Camara, UpVectorIsStoredUnitAndBadCallsAreUnrecoverable) {
  double x = 0, y = 0.1, z = 0;
  KVM_UP("PONER", x, y, z);
  double u[3] = {9, 9, 9};
  KVM_UP("COGER", u[0], u[1], u[2]);
  EXPECT_EQ(u[0], 0.0);
  EXPECT_EQ(u[1], 1.0);
  EXPECT_EQ(u[2], 0.0);
  EstadoProceso = 0;
  double n0 = 0, n1 = 0, n2 = 0;
  KVM_UP("PONER", n0, n1, n2);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(CamaraModelo.arriba[1], 1.0) << "the null vector is not stored";
  EstadoProceso = 0;
  KVM_CAMARA("TOMAR", x, y, z);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string err = contenido(".err");
  EXPECT_NE(err.find("** ERROR ** Vector vertical nulo ("), std::string::npos);
  EXPECT_NE(err.find("** ERROR ** Modo TOMAR no valido"), std::string::npos);
  EXPECT_NE(err.find("KVM_UP"), std::string::npos);
  EXPECT_NE(err.find("KVM_CAMARA"), std::string::npos);
}

TEST_F(Camara, ViewTransformLeavesTheMatrixStackAsItFoundIt) {
  caja(0, 10, 0, 6, 0, 0);
  proyecta();
  int antes = 0, despues = 0;
  gl::GetIntegerv(gl::MODELVIEW_STACK_DEPTH, &antes);
  for (int i = 0; i < 5; ++i) RedibujaVista(2, -1, 0);
  gl::GetIntegerv(gl::MODELVIEW_STACK_DEPTH, &despues);
  EXPECT_EQ(antes, despues);
  EXPECT_EQ(gl::GetError(), gl::NO_ERROR);
}

}  // namespace
}  // namespace korvane::prueba

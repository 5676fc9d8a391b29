// Fixture of the plot tests: the global files of a model, the colour table, the plots' state
// as at start-up, a function window of 1000 x 800 pixels drawn off screen, and a stand-in of
// the optimisation drivers that puts the design's values, its counts and REFU in the store. A
// failing test leaves the window's picture as a PNG beside the test.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "margen_prueba.h"
#include "memory/memory.h"
#include "optdata/diseno_prueba.h"
#include "platform/gl/gl.h"
#include "platform/images/images.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "plots/plots.h"
#include "view/retroalimentacion.h"
#include "view/view.h"

namespace korvane::prueba {

class ConFunciones : public ConDiseno {
 protected:
  int ancho = 1000, alto = 800;
  kit::Ventana ventana = 0;

  void SetUp() override {
    ConDiseno::SetUp();
    abre("* Problema de prueba\n");
    ColoresIniciales();
    IniEstadoFrame();
    IniRefresco();
    IniGraficasHistoria();
    IniAtributosGrafica("TODO");
    IniParamsControl();
    Idioma = 1;
    BanderasEjecucion.fill(0);
    BanderasEjecucion[1] = 1;  // the stress ratio runs
    Mp_Ventanas = VentanasKorvane{};
    Mp_Ventanas.iFCount = 1;
    ActivaVentanasFunciones();
    ventana = Mp_Ventanas.hFuncion[0];
    kit::fijaTamano(ventana, ancho, alto);
  }
  void TearDown() override {
    if (HasFailure() && ventana > 0) {
      gl::Imagen im;
      if (gl::imagenVentana(ventana, im)) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string nombre =
            std::string("fallo_") + info->test_suite_name() + "_" + info->name() + ".png";
        imagenes::escribeImagen(im, nombre);
        std::cerr << "Imagen del fallo: " << nombre << "\n";
      }
    }
    CierraVentanasFunciones();
    kit::reiniciaKit();
    BanderasEjecucion.fill(0);
    Mp_Ventanas = VentanasKorvane{};
    Idioma = 1;
    IniParamsControl();
    ConDiseno::TearDown();
  }

  // ---- The drivers' stand-in ----

  static void creaD(const char* n, int n1, int n2 = 1) {
    parDiseno();
    int p = 0;
    ASSERT_EQ(CREA_C(n, "D", n1, n2, 1, p), 0) << n;
  }
  static void ponD(const char* n, const std::vector<double>& v) {
    parDiseno();
    int e = 0;
    ASSERT_EQ(EXISTE(n, e), 0) << n;
    if (!e) creaD(n, static_cast<int>(v.size()));
    ASSERT_EQ(ESCMDD(n, v), 0) << n;
  }
  static void ponE(const char* n, int v) {
    parDiseno();
    int e = 0, p = 0;
    ASSERT_EQ(EXISTE(n, e), 0) << n;
    if (!e) {
      ASSERT_EQ(CREA(n, "E", 1, 1, 1, p), 0) << n;
    }
    ASSERT_EQ(ESCMDE1(n, v), 0) << n;
  }
  static void ponA(const char* n, const std::string& v) {
    parDiseno();
    int e = 0, p = 0;
    ASSERT_EQ(EXISTE(n, e), 0) << n;
    if (!e) {
      ASSERT_EQ(CREA(n, "A", 1, 1, 1, p), 0) << n;
    }
    const std::string t[1] = {v};
    ASSERT_EQ(ESCMDA(n, t, 4), 0) << n;
  }
  // A user problem (not "TOEF") of nvd variables and nrest user constraints.
  void problemaUsuario(int nvd, int nrest) {
    paramsControl.IDPU = "VA10";
    std::vector<double> v(static_cast<size_t>(nvd), 1.0);
    ponD("VDIS", v);
    ponD("DMIN", std::vector<double>(v.size(), 0.5));
    ponD("DMAX", std::vector<double>(v.size(), 2.0));
    ponD("DFOB", std::vector<double>(v.size(), 0.0));
    comunes(nvd, nrest);
    ponE("NVGU", nvd);
    ponE("NRGU", nrest);
    for (const char* c : {"NVP", "NVG", "NVM", "NRT", "NRE", "NRD", "NREG", "NPD"}) ponE(c, 0);
  }
  // What every problem needs besides its variables.
  static void comunes(int nvd, int nrest) {
    ponD("FOBJ", {0.0});
    ponD("DF", std::vector<double>(static_cast<size_t>(nvd), 0.0));
    ponD("VOPT", std::vector<double>(static_cast<size_t>(nvd), 1.0));
    ponD("REST", std::vector<double>(static_cast<size_t>(std::max(1, nrest)), 0.5));
    creaD("DRES", std::max(1, nrest), nvd);
    creaD("DG", std::max(1, nrest), nvd);
    ponE("NREST", nrest);
    ponA("METO", "DIEX");
    ponA("REFU", "    ");
  }
  // One refresh of the drivers with the design's objective, constraints and variables.
  void refresco(const char* refu, double fobj, const std::vector<double>& rest = {},
                const std::vector<double>& vdis = {}) {
    ponD("FOBJ", {fobj});
    if (!rest.empty()) ponD("REST", rest);
    if (!vdis.empty()) ponD("VDIS", vdis);
    ponA("REFU", refu);
    RefrescoFunciones();
  }
  // A value of a REAL*4 history array of MAXITF rows.
  static float historia(const char* n, int fila, int columna = 1) {
    parDiseno();
    int p = 0;
    if (BUSCA(n, p) != 0) return NAN;
    return realMD(p + (fila - 1) + MAXITF * (columna - 1));
  }
  static bool existe(const char* n) { return existeDiseno(n); }

  // ---- Pictures ----

  gl::Imagen imagen() {
    gl::Imagen im;
    EXPECT_TRUE(gl::imagenVentana(ventana, im)) << gl::ultimoError();
    return im;
  }
  // The pixel at (x, y) counted from the bottom, as OpenGL places it.
  static std::array<int, 3> pixel(const gl::Imagen& im, int x, int y) {
    const auto* p = im.pixel(x, im.alto - 1 - y);
    return {p[0], p[1], p[2]};
  }
  static std::array<int, 3> rgb(int color) {
    const auto& t = TablaColores;
    return {static_cast<int>(std::lround(t.R[color] * 255)), static_cast<int>(std::lround(t.G[color] * 255)),
            static_cast<int>(std::lround(t.B[color] * 255))};
  }
  static bool cerca(std::array<int, 3> a, std::array<int, 3> b, int tol = 3) {
    return std::abs(a[0] - b[0]) <= tol && std::abs(a[1] - b[1]) <= tol && std::abs(a[2] - b[2]) <= tol;
  }
  // The window's repaint as OpenGL feeds it back.
  Retro retro() {
    EXPECT_EQ(gl::WglSelect(1, ventana, 2), 0);
    return Retro::de([] { DibujaVentanaFunciones(false); });
  }
};

}  // namespace korvane::prueba

// Fixture of the drawing tests: the colour table and options at their start, the global files
// of a model open, and an off-screen window of a chosen size with its context current and a
// pixel window (0..w, 0..h). A failing test leaves its picture as a PNG beside the test.
#pragma once
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <jpeglib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/entorno.h"
#include "frame/frame.h"
#include "platform/fonts/fonts.h"
#include "platform/gl/gl.h"
#include "platform/images/images.h"
#include "platform/kit/kit.h"
#include "view/view.h"

namespace korvane::prueba {

// A picture file decoded to 8-bit RGB, rows from the top.
struct Decodificada {
  int ancho = 0, alto = 0;
  std::vector<unsigned char> rgb;
  std::array<int, 3> en(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * ancho + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

inline Decodificada leePNG(const std::string& nombre) {
  Decodificada d;
  png_image im{};
  im.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&im, nombre.c_str())) return d;
  im.format = PNG_FORMAT_RGB;
  d.rgb.resize(PNG_IMAGE_SIZE(im));
  if (png_image_finish_read(&im, nullptr, d.rgb.data(), 0, nullptr)) {
    d.ancho = static_cast<int>(im.width);
    d.alto = static_cast<int>(im.height);
  }
  return d;
}

// A JPEG file decoded to 8-bit RGB, rows from the top.
inline Decodificada leeJPEG(const std::string& nombre) {
  Decodificada d;
  std::FILE* f = std::fopen(nombre.c_str(), "rb");
  if (!f) return d;
  jpeg_decompress_struct c;
  jpeg_error_mgr e;
  c.err = jpeg_std_error(&e);
  jpeg_create_decompress(&c);
  jpeg_stdio_src(&c, f);
  jpeg_read_header(&c, TRUE);
  c.out_color_space = JCS_RGB;
  jpeg_start_decompress(&c);
  d.ancho = static_cast<int>(c.output_width);
  d.alto = static_cast<int>(c.output_height);
  d.rgb.resize(static_cast<size_t>(d.ancho) * d.alto * 3);
  while (c.output_scanline < c.output_height) {
    JSAMPROW fila = &d.rgb[static_cast<size_t>(c.output_scanline) * d.ancho * 3];
    jpeg_read_scanlines(&c, &fila, 1);
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  std::fclose(f);
  return d;
}

class Dibujo : public ConArchivos {
 protected:
  int ancho = 200, alto = 100;
  kit::Ventana ventana = 0;

  void SetUp() override {
    ConArchivos::SetUp();
    ColoresIniciales();
    IniOpcionesDibujo();
    IniEstadoInteraccion();
    PaletaModelo();
    RegistraVista();  // what every new context sets up
    abre(ancho, alto);
  }
  void TearDown() override {
    if (HasFailure() && gl::hayContextoActual()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      const std::string nombre = std::string("fallo_") + info->test_suite_name() + "_" + info->name() + ".png";
      imagenes::escribeImagen(gl::leePixeles(), nombre);
      std::cerr << "Imagen del fallo: " << nombre << "\n";
    }
    kit::reiniciaKit();
    ConArchivos::TearDown();
  }
  void abre(int w, int h) {
    ancho = w;
    alto = h;
    ventana = kit::abreVentana("Prueba");
    kit::fijaTamano(ventana, w, h);
    ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0) << gl::ultimoError();
    kvM_Viewport(0, static_cast<float>(w), 0, static_cast<float>(h));
    kvM_Ventana2D(0, static_cast<float>(w), 0, static_cast<float>(h));
    gl::MatrixMode(gl::MODELVIEW);
    gl::LoadIdentity();
    limpia(FondoM);
  }
  void limpia(int color) {
    gl::ClearColor(TablaColores.R[color], TablaColores.G[color], TablaColores.B[color], 1.0f);
    gl::Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
  }
  // 0..255 of a table colour, as the framebuffer keeps it.
  static std::array<int, 3> rgb(int color) {
    const auto& t = TablaColores;
    return {static_cast<int>(std::lround(t.R[color] * 255)), static_cast<int>(std::lround(t.G[color] * 255)),
            static_cast<int>(std::lround(t.B[color] * 255))};
  }
  // The pixel at (x, y) counted from the bottom, as OpenGL places it.
  static std::array<int, 3> pixel(const gl::Imagen& im, int x, int y) {
    const auto* p = im.pixel(x, im.alto - 1 - y);
    return {p[0], p[1], p[2]};
  }
  static bool cerca(std::array<int, 3> a, std::array<int, 3> b, int tol = 3) {
    return std::abs(a[0] - b[0]) <= tol && std::abs(a[1] - b[1]) <= tol && std::abs(a[2] - b[2]) <= tol;
  }
};

// The program headless in a folder of the test's own on a copy of one model (usa), run with the
// lines of a user on its standard input: its exit status, its files in the folder.
// The strip that the colour legend takes at the right of a pane's model area of w x h pixels:
// boxes of 22 % of its share (5.5 % of the width, 90 px at least) beside the widest number
// "-0.00000" of the legend's face (Arial, a 14-pixel cell in a 598-pixel pane, never below the
// legible cell, characters 0.45 of the cell wide), a character from the boxes and half of one
// from either edge, and half a percent over.
inline double franjaLeyenda(double w = 798.6, double h = 598.6) {
  fuentes::Fuente f;
  f.cara = 3;
  f.alto = std::max(static_cast<int>(h * 14.0 / std::trunc(h) + 0.5), fuentes::celdaLegible(3, false));
  f.ancho = static_cast<int>(f.alto * 0.45 + 0.5);
  const double parte = std::max(90.0, std::trunc(w * 0.055));
  const double ancho = std::max(parte, std::ceil(0.22 * parte + fuentes::anchoTexto(f, "-0.00000") + 2 * f.ancho));
  return ancho * 1.005f;
}

// Where a pane puts the points of a model whose box spans ex x ey about (cx, cy) in the view:
// the box 1.5 times over the governing side of the model's part (the model area of w x h
// pixels less the legend's strip at the right and the band of the title's lines and the mark
// at the top), its centre at the middle of that part of the viewport of vw x vh pixels; pixels
// from the viewport's bottom left. The band: the mark 1.75 x 33 pixels high; the title's
// first line 15 pixels down, one every 18, half a line below the last.
struct Encuadre {
  double ex, ey, cx, cy, franja = 0;
  int lineas = 2;  // the title's information lines (a geometry with its loads: two)
  double w = 798.6, h = 598.6, vw = 798, vh = 598;
  double arriba() const { return std::max(1.75 * 33, 15 + 18.0 * lineas + 7.5); }
  double u() const {  // pixels a model unit
    const double wm = w - franja, hm = h - arriba();
    return ex / wm >= ey / hm ? wm / (1.5 * ex) : hm / (1.5 * ey);
  }
  double px(double x) const { return (vw - franja) / 2 + (x - cx) * u(); }
  double py(double y) const { return (vh - arriba()) / 2 + (y - cy) * u(); }
};

class ProgramaSinVentanas : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  std::string modelo;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("korvane_vista_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure()) std::filesystem::remove_all(dir, ec);
  }
  void usa(const std::filesystem::path& origen) {
    modelo = origen.filename().string();
    std::filesystem::copy_file(origen, dir / modelo, std::filesystem::copy_options::overwrite_existing);
  }
  int ejecuta(const std::string& entrada) {
    std::ofstream(dir / "entrada.txt") << entrada;
    const std::string orden = "cd '" + dir.string() + "' && XDG_CONFIG_HOME='" + (dir / "conf").string() +
                              "' KORVANE_KIT=headless '" KORVANE_EXE "' " + modelo +
                              " < entrada.txt > salida.txt 2> errores.txt";
    const int r = std::system(orden.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  }
};

}  // namespace korvane::prueba

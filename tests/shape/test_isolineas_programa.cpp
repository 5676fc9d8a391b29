// The optimisation with isolines run in the program, headless, on a strip of ten plane elements
// in uniform tension: sigma = P / (b t) = 10 kN / (1 m x 0.01 m) = 1000 kN/m2 in every element.
// The modified von Mises value is sigma at every node (no compression), so the mean of the
// reference quantity is sigma, the first reference value 0.11 sigma and every later one 0.01
// sigma higher: in five iterations no quarter falls below it and nothing is removed.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "analysis/analysis.h"
#include "frame/frame_prueba.h"
#include "rt/carpeta.h"
#include "optdata/optdata.h"
#include "platform/rt/texto.h"
#include "platform/kit/kit.h"
#include "rt/carpeta.h"
#include "shape/shape.h"
#include "view/vista_prueba.h"

namespace {

namespace kv = korvane;
namespace kit = korvane::kit;
using prueba::Frame;

constexpr double kSigma = 1000.0;

class IsolineasPrograma : public Frame {
 protected:
  std::filesystem::path imagenes;

  void SetUp() override {
    Frame::SetUp();
    ::setenv("KORVANE_RAIZ", (dir / "raiz").c_str(), 1);
    kv::prueba::enlazaRaiz(dir / "raiz");
    imagenes = dir / "raiz" / kv::cp1252AUtf8("Imágenes") / "KORVANE";
    std::string datos = prueba::lee(std::string(KORVANE_TEST_DATA) + "/isolines/tira.kvz");
    ajusta(datos);
    prueba::escribe(dir / "tira.kvz", datos);
    kv::EnlazaSubsistemas();
    ASSERT_EQ(kv::IniKorvane(), 0) << ultimaCaja();
    kv::historiaIso = kv::HistoriaIso{};
    kv::ArchivoDatos = (dir / "tira.kvz").string();
    kv::EstadoProceso = -5;
    orden(40145);
    ASSERT_EQ(kv::EstadoProceso, 0) << ultimaCaja();
  }
  // A change of the data file before the load.
  virtual void ajusta(std::string&) {}
  void TearDown() override {
    kv::CierreKorvane();
    ::unsetenv("KORVANE_RAIZ");
    Frame::TearDown();
  }
  // The commands as input lines, carried out by the program's loop (40124 ends it).
  static void ejecuta(const std::string& lineas) {
    kit::fijaEntrada(lineas + "40124\n");
    kv::BucleMensajes();
  }
  std::string imagen(int i) const {
    char n[40];
    std::snprintf(n, sizeof n, "KORVANE_Opt_T-%06d.png", i);
    return (imagenes / n).string();
  }
};

TEST_F(IsolineasPrograma, AStripInUniformTensionKeepsItsVolumeAndSavesAnImageEachIteration) {
  ASSERT_EQ(kv::OPTIMISO.MITER, 5);
  ejecuta(std::to_string(kv::OrdenIsolineas) + "\n");
  const kv::HistoriaIso& h = kv::historiaIso;
  ASSERT_EQ(h.filas, 5);
  EXPECT_EQ(h.Iter, 5);
  auto evol = [&](int fila, int col) { return h.EvolIso[static_cast<std::size_t>((fila - 1) + 5 * (col - 1))]; };
  for (int f = 1; f <= 5; ++f) {
    EXPECT_FLOAT_EQ(evol(f, 1), 100.0f) << "row " << f;
    EXPECT_NEAR(evol(f, 5), kSigma, 1e-6 * kSigma) << "row " << f;  // the mean of the reference quantity
  }
  // Row 2 holds the reference value set in iteration 1: 0.1 + 0.01 of the mean.
  EXPECT_NEAR(evol(2, 4), 0.11 * kSigma, 1e-6 * kSigma);
  EXPECT_NEAR(evol(5, 4), 0.14 * kSigma, 1e-6 * kSigma);
  EXPECT_NEAR(h.ValRefIso, 0.15 * kSigma, 1e-6 * kSigma);
  // The images of the main window, one per iteration.
  int ancho = 0, alto = 0;
  kit::tamanoVentana(kv::Mp_Ventanas.hModelo[0], ancho, alto);
  ASSERT_GT(ancho, 0);
  for (int i = 1; i <= 5; ++i) {
    const kv::prueba::Decodificada d = kv::prueba::leePNG(imagen(i));
    EXPECT_EQ(d.ancho, ancho) << imagen(i);
    EXPECT_EQ(d.alto, alto) << imagen(i);
  }
  // Five analyses of the iterations and the final one.
  EXPECT_EQ(h.analisis, 6);
  EXPECT_FALSE(std::filesystem::exists(imagen(6)));
  // The eleven function windows of the graphs were laid out beside the model.
  EXPECT_EQ(kv::Mp_Ventanas.iFCount, 11);
  EXPECT_TRUE(kit::existeVentana(kv::Mp_Ventanas.hFuncion[10]));
  // The clean-up: factors released, isolines and material map off.
  EXPECT_EQ(kv::Isolineas.activo, 0);
  EXPECT_TRUE(kv::Isolineas.factores.empty());
  EXPECT_EQ(kv::OPTIMISO.DIBISO, 0);
  EXPECT_EQ(kv::OPTIMISO.DIBMATERIAL, 0);
  // The data file is not written.
  EXPECT_EQ(prueba::lee(dir / "tira.kvz"), prueba::lee(std::string(KORVANE_TEST_DATA) + "/isolines/tira.kvz"));
}

// A model point's pixel in the run's pictures of the strip (0..10 by 0..1), which show the
// range's legend: the model framed with a margin of 1.5 across the part of the pane's model
// area left of the legend, the box's centre (5, 0.5) at the middle of that part; rows counted
// from the top.
std::array<int, 2> pixelTira(double X, double Y, int alto) {
  const kv::prueba::Encuadre e{10, 1, 5, 0.5, kv::prueba::franjaLeyenda()};
  return {static_cast<int>(e.px(X)), alto - 1 - static_cast<int>(e.py(Y))};
}

// The stress picture of the run: the strip filled with the top colour of the run's range (the
// ramp's last, red) and the range that of the run, 0 to the histogram's class bound that holds
// every node. The values, 1000 at every node, fall in 100 classes from 0 to 1000 whose bounds
// are (k - 1/2) 1000/99: the first holding them all is the last, 99.5/99 x 1000 = 1005.05, in
// whose 72 steps 1000 lies in the top one. The user's drawing state comes back after the run.
TEST_F(IsolineasPrograma, TheStressPictureShowsTheStripInTheRangeOfTheRun) {
  auto& e = kv::EstadoInterfaz;
  auto& o = kv::OpcionesDibujo;
  e.modeloLineas = 1, e.modeloSolido = 0;
  o.VerCargas = 1;
  ejecuta(std::to_string(kv::OrdenIsolineas) + "\n");
  EXPECT_NEAR(kv::RangoColores.VMaxRango[7], 99.5 / 99 * kSigma, 1e-6 * kSigma);
  EXPECT_EQ(kv::RangoColores.VMinRango[7], 0.0);
  const kv::prueba::Decodificada d = kv::prueba::leePNG(imagen(1));
  ASSERT_EQ(d.ancho, 800);
  ASSERT_EQ(d.alto, 600);
  for (double X : {0.5, 3.5, 5.2, 9.5}) {
    for (double Y : {0.2, 0.5, 0.8}) {
      const auto [x, y] = pixelTira(X, Y, d.alto);
      const auto c = d.en(x, y);
      EXPECT_EQ(c[0], 255) << X << " " << Y;
      EXPECT_LE(c[1], 6) << X << " " << Y;
      EXPECT_EQ(c[2], 0) << X << " " << Y;
    }
  }
  // Outside the strip the background.
  const auto [x, y] = pixelTira(5, 1.6, d.alto);
  EXPECT_EQ(d.en(x, y), (std::array<int, 3>{218, 232, 255}));
  EXPECT_EQ(e.modeloLineas, 1);
  EXPECT_EQ(e.modeloSolido, 0);
  EXPECT_EQ(o.VerCargas, 1);
}

TEST_F(IsolineasPrograma, ASecondRunDeletesOnlyItsOwnEarlierImages) {
  std::filesystem::create_directories(imagenes);
  prueba::escribe(imagenes / "mio.txt", "del usuario");
  prueba::escribe(imagenes / "KORVANE_Opt_M-000010.png", "antigua");
  prueba::escribe(imagenes / "KORVANE_Opt_T-000009.png", "antigua");
  ejecuta(std::to_string(kv::OrdenIsolineas) + "\n");
  EXPECT_EQ(prueba::lee(imagenes / "mio.txt"), "del usuario");
  EXPECT_FALSE(std::filesystem::exists(imagenes / "KORVANE_Opt_M-000010.png"));
  EXPECT_FALSE(std::filesystem::exists(imagenes / "KORVANE_Opt_T-000009.png"));
  EXPECT_TRUE(std::filesystem::exists(imagen(5)));
  // Without images nothing of the folder goes.
  kv::OPTIMISO.IMAGENESOPTIMISO = 0;
  ejecuta(std::to_string(kv::OrdenIsolineas) + "\n");
  EXPECT_TRUE(std::filesystem::exists(imagen(5)));
  EXPECT_EQ(prueba::lee(imagenes / "mio.txt"), "del usuario");
}

TEST_F(IsolineasPrograma, TheInterruptEndsTheRunWithoutAFinalAnalysisAndReleasesTheFactors) {
  ejecuta(std::to_string(kv::OrdenIsolineas) + "\n4001\n");
  // The interrupt waits at the first analysis's checkpoint: that analysis fails, no other follows
  // and no image is saved.
  EXPECT_EQ(kv::historiaIso.analisis, 1);
  EXPECT_FALSE(std::filesystem::exists(imagen(1)));
  EXPECT_EQ(kv::Isolineas.activo, 0);
  EXPECT_TRUE(kv::Isolineas.factores.empty());
  EXPECT_EQ(kv::OPTIMISO.DIBISO, 0);
}

TEST_F(IsolineasPrograma, AModelThatIsNoIsolineProblemIsRefused) {
  kv::paramsControl.TIPEJ = "ANALISIS";
  ejecuta(std::to_string(kv::OrdenIsolineas) + "\n");
  EXPECT_EQ(kv::historiaIso.Iter, 0);
  EXPECT_FALSE(std::filesystem::exists(imagen(1)));
}

// The same strip with no element marked for design (the last word of each element 0).
class IsolineasSinDiseno : public IsolineasPrograma {
 protected:
  void ajusta(std::string& datos) override {
    for (int e = 1; e <= 10; ++e) {
      const std::string linea = std::to_string(e) + " ";
      const std::size_t p = datos.find(" 1 1 0 1\n", datos.find("\n" + linea, datos.find("GRUPO 1")));
      ASSERT_NE(p, std::string::npos) << e;
      datos.replace(p, 9, " 1 1 0 0\n");
    }
  }
};

TEST_F(IsolineasSinDiseno, AModelWithoutDesignElementsEndsTheRunWithAMessage) {
  ejecuta(std::to_string(kv::OrdenIsolineas) + "\n");
  EXPECT_NE(ultimaCaja().find("el modelo no tiene elementos de diseño"), std::string::npos) << ultimaCaja();
  EXPECT_EQ(kv::historiaIso.analisis, 0);
  EXPECT_EQ(kv::Isolineas.activo, 0);
  EXPECT_FALSE(std::filesystem::exists(imagen(1)));
}

// The strip as a cantilever: a downward load at the free end. The bending stress falls to zero
// there, so the run takes material away from the tip as the reference value rises.
class IsolineasMensula : public IsolineasPrograma {
 protected:
  void ajusta(std::string& datos) override {
    const std::size_t p = datos.find("21 5.0\n22 5.0\n");
    ASSERT_NE(p, std::string::npos);
    datos.replace(p, 14, "21 0.0 -0.5\n22 0.0 -0.5\n");
    datos.replace(datos.find("MITER=5"), 7, "MITER=8");
  }
};

// How far a pixel's colour lies from the path of the view's palette, one straight run between
// each two neighbouring colours (0..255 a channel).
double fueraDeLaPaleta(const std::array<int, 3>& c) {
  const auto& r = kv::RangoColores;
  const auto& t = kv::TablaColores;
  const int N = kv::NivelesEnUso();
  auto rgb = [&](int nivel) {
    const int k = r.ColoresRango[static_cast<std::size_t>(nivel)];
    return std::array<double, 3>{255.0 * t.R[k], 255.0 * t.G[k], 255.0 * t.B[k]};
  };
  double mejor = 1e9;
  for (int n = 1; n < N; ++n) {
    const auto a = rgb(n), b = rgb(n + 1);
    double ab = 0, ac = 0;
    for (int d = 0; d < 3; ++d) ab += (b[d] - a[d]) * (b[d] - a[d]), ac += (c[d] - a[d]) * (b[d] - a[d]);
    const double s = ab > 0 ? std::clamp(ac / ab, 0.0, 1.0) : 0.0;
    double d2 = 0;
    for (int d = 0; d < 3; ++d) d2 += std::pow(c[d] - (a[d] + s * (b[d] - a[d])), 2);
    mejor = std::min(mejor, std::sqrt(d2));
  }
  return mejor;
}

// The cantilever's stress picture in the colours of the palette everywhere: a face whose
// corners lay some levels apart was blended straight from one corner's colour to the other's,
// off the palette, beside faces cut into the palette's bands, and the map showed a seam at the
// middle of the strip (x = 5 m): (0, 193, 255) at its left, (0, 176, 232) at its right.
TEST_F(IsolineasMensula, TheStressPictureKeepsToThePaletteWithoutASeam) {
  ejecuta(std::to_string(kv::OrdenIsolineas) + "\n");
  const kv::prueba::Decodificada d = kv::prueba::leePNG(imagen(1));
  ASSERT_EQ(d.ancho, 800);
  for (double X = 0.3; X < 9.8; X += 0.2)
    for (double Y : {0.2, 0.5, 0.8}) {
      const auto [x, y] = pixelTira(X, Y, d.alto);
      EXPECT_LE(fueraDeLaPaleta(d.en(x, y)), 8.0) << "x " << X << " y " << Y << ": " << d.en(x, y)[0] << " "
                                                   << d.en(x, y)[1] << " " << d.en(x, y)[2];
    }
  // Across the edge at x = 5 m the colours run on: the step over it no larger than the steps of
  // the same length beside it, on either side.
  for (double Y : {0.2, 0.5, 0.8}) {
    std::array<std::array<int, 3>, 4> c;
    for (int i = 0; i < 4; ++i) {
      const auto [x, y] = pixelTira(4.76 + 0.16 * i, Y, d.alto);
      c[static_cast<std::size_t>(i)] = d.en(x, y);
    }
    for (int k = 0; k < 3; ++k)
      EXPECT_LE(std::abs(c[2][k] - c[1][k]),
                std::max(std::abs(c[1][k] - c[0][k]), std::abs(c[3][k] - c[2][k])) + 4)
          << "y " << Y << " channel " << k;
  }
}

TEST_F(IsolineasMensula, TheHistoryKeepsItsVolumeIdentities) {
  // The run alone, without the function windows the command lays out.
  kv::OPTIMISO.IMAGENESOPTIMISO = 0;
  kv::OptIsolineas();
  ASSERT_EQ(kv::EstadoProceso, 0);
  const kv::HistoriaIso& h = kv::historiaIso;
  ASSERT_EQ(h.filas, 8);
  auto evol = [&](int fila, int col) { return h.EvolIso[static_cast<std::size_t>((fila - 1) + 8 * (col - 1))]; };
  const float vref0 = evol(1, 5);  // the mean of the first analysis is the base value
  ASSERT_GT(vref0, 0);
  EXPECT_FLOAT_EQ(evol(1, 1), 100);
  for (int f = 2; f <= 8; ++f) {
    // The remaining volume falls by the absolute reduction of each step; the relative one is the
    // same removal against the volume before the step.
    EXPECT_LE(evol(f, 1), evol(f - 1, 1)) << f;
    EXPECT_NEAR(evol(f - 1, 1) - evol(f, 1), evol(f, 3), 1e-3) << f;
    EXPECT_NEAR(evol(f, 2), evol(f, 3) * 100 / evol(f - 1, 1), 1e-3) << f;
    // The reference value never below its bound, 0.1 of the base value.
    EXPECT_GE(evol(f, 4), 0.1f * vref0 * (1 - 1e-6f)) << f;
  }
  // The first reference value, 0.11 of the base, or lowered by retries towards 0.1 of it.
  EXPECT_LE(evol(2, 4), 0.11f * vref0 * (1 + 1e-6f));
  EXPECT_LT(evol(8, 1), 100);  // material went from the unstressed tip
  EXPECT_EQ(h.analisis, 9);
  EXPECT_EQ(kv::Isolineas.activo, 0);
}

// The strip in tension grown from almost void quarters (CRECER): the stress is sigma whatever
// the uniform modulus, so the first reference value, 10 sigma less 0.01 sigma, lies above every
// node and every quarter drops to FACEMIN.
class IsolineasCrecer : public IsolineasPrograma {
 protected:
  void ajusta(std::string& datos) override { datos.replace(datos.find("MITER=5"), 7, "MITER=3, CRECER=T"); }
};

TEST_F(IsolineasCrecer, EveryQuarterAtItsLeastEndsTheRunWithAMessage) {
  kv::OPTIMISO.IMAGENESOPTIMISO = 0;
  kv::OptIsolineas();
  const kv::HistoriaIso& h = kv::historiaIso;
  auto evol = [&](int fila, int col) { return h.EvolIso[static_cast<std::size_t>((fila - 1) + 3 * (col - 1))]; };
  EXPECT_FLOAT_EQ(evol(1, 1), 100);
  EXPECT_NEAR(evol(1, 5), kSigma, 1e-6 * kSigma);
  // Every pass takes the volume from 1.05 FACEMIN to FACEMIN per quarter, 4.76 % > 1 %: ten
  // retries, each lowering the reference value by 0.01 sigma, and the last pass is taken. All
  // quarters changed (100 % > 2.5 %), so the iteration is not settled and no stop test lowers it
  // again.
  EXPECT_NEAR(h.ValRefIso, (10 - 0.01 - 10 * 0.01) * kSigma, 1e-6 * kSigma);
  // The second analysis finds no active quarter: the run ends there with its message.
  EXPECT_EQ(h.analisis, 2);
  EXPECT_EQ(kv::EstadoProceso, 1);
  EXPECT_NE(ultimaCaja().find("no queda ningún cuarto de elemento activo"), std::string::npos) << ultimaCaja();
  EXPECT_FLOAT_EQ(evol(2, 5), 0);  // row 2 never written
  EXPECT_EQ(kv::Isolineas.activo, 0);
  EXPECT_TRUE(kv::Isolineas.factores.empty());
}

// A group whose value is out of its range: the model loads, the command refuses the run.
class IsolineasGrupoMalo : public IsolineasPrograma {
 protected:
  void ajusta(std::string& datos) override { datos.replace(datos.find("MITER=5"), 7, "MITER=5, NDIVH=1"); }
};

TEST_F(IsolineasGrupoMalo, TheCommandRefusesTheRunNamingTheMember) {
  ejecuta(std::to_string(kv::OrdenIsolineas) + "\n");
  EXPECT_NE(ultimaCaja().find("Optimización con isolíneas no iniciada: NDIVH = 1"), std::string::npos) << ultimaCaja();
  EXPECT_EQ(kv::historiaIso.analisis, 0);
  EXPECT_FALSE(std::filesystem::exists(imagen(1)));
}

// A share of filtered nodes that is no number (or out of 0..100) is refused the same way.
class IsolineasFiltroMalo : public IsolineasPrograma {
 protected:
  void ajusta(std::string& datos) override { datos.replace(datos.find("MITER=5"), 7, "MITER=5, PORFILT=NaN"); }
};

TEST_F(IsolineasFiltroMalo, TheCommandRefusesTheRunNamingTheMember) {
  ejecuta(std::to_string(kv::OrdenIsolineas) + "\n");
  EXPECT_NE(ultimaCaja().find("Optimización con isolíneas no iniciada: PORFILT = "), std::string::npos) << ultimaCaja();
  EXPECT_NE(ultimaCaja().find("(debe estar entre 0 y 100)"), std::string::npos) << ultimaCaja();
  EXPECT_EQ(kv::historiaIso.analisis, 0);
}

// A model of the fixtures' isoline folder copied into a run's folder.
void copiaModelo(const kv::prueba::CarpetaTemporal& dir, const std::string& modelo) {
  kv::prueba::escribeBytes(dir.archivo(modelo),
                           kv::prueba::bytesDe(std::string(KORVANE_TEST_DATA) + "/isolines/" + modelo));
}

// The cantilever of the fixture run headless as a user runs it, ten iterations: its stress
// picture of iteration 10 carries the reference isoline (white, over the faces), and its material
// picture, in the grey scale (lighter for less material), shows the quarters of the unstressed tip
// softened and those of the root, where the moment is largest, whole: the darkest grey of the
// range, that of the full modulus at its top.
TEST(IsolineasMensulaPrograma, ThePicturesShowTheIsolineAndTheSoftenedTip) {
  for (const bool grises : {false, true}) {
    SCOPED_TRACE(grises ? "grises" : "colores");
    kv::prueba::CarpetaTemporal dir;
    copiaModelo(dir, "mensula.kvz");
    ASSERT_EQ(kv::prueba::ejecutaKorvane(dir, "mensula.kvz", std::string(grises ? "40328\n" : "") + "40127\n40124\n"), 0);
    const std::string err = kv::utf8ACp1252(kv::prueba::bytesDe(dir.archivo("mensula.err")));
    EXPECT_EQ(err.find("ERROR"), std::string::npos) << err;
    const std::string carpeta = dir.archivo(kv::cp1252AUtf8("Imágenes") + "/KORVANE/");
    if (!grises) {
      const kv::prueba::Decodificada t = kv::prueba::leePNG(carpeta + "KORVANE_Opt_T-000010.png");
      ASSERT_EQ(t.ancho, 800);
      int blancos = 0;
      for (int y = pixelTira(0, 1, t.alto)[1] + 1; y < pixelTira(0, 0, t.alto)[1]; ++y)
        for (int x = pixelTira(0, 0, t.alto)[0] + 1; x < pixelTira(10, 0, t.alto)[0]; ++x)
          blancos += t.en(x, y) == std::array<int, 3>{255, 255, 255};
      EXPECT_GT(blancos, 20);
      continue;
    }
    const kv::prueba::Decodificada m = kv::prueba::leePNG(carpeta + "KORVANE_Opt_M-000010.png");
    ASSERT_EQ(m.ancho, 800);
    ASSERT_EQ(m.alto, 600);
    for (auto [X, Y] : {std::pair{0.3, 0.85}, {0.3, 0.15}}) {
      const auto [x, y] = pixelTira(X, Y, m.alto);
      const auto c = m.en(x, y);
      EXPECT_LE(c[0], 6) << X << " " << Y;
      EXPECT_EQ(c[0], c[1]);
      EXPECT_EQ(c[1], c[2]);
    }
    for (auto [X, Y] : {std::pair{9.85, 0.85}, {9.85, 0.15}}) {
      const auto [x, y] = pixelTira(X, Y, m.alto);
      const auto c = m.en(x, y);
      EXPECT_GE(c[0], 128) << X << " " << Y;
      EXPECT_EQ(c[0], c[1]);
    }
  }
}

}  // namespace

// The run tells where its pictures go, the folder's name whole however long its path (a name
// past the eightieth column was cut); a run that cannot make that folder (a file holds its
// name) does not start, says why with the name in the user's characters, and the command fails.
TEST(IsolineasCarpetaPrograma, TheRunNamesItsImageFolderWholeAndFailsWhenItCannotMakeIt) {
  for (const bool estorbo : {false, true}) {
    SCOPED_TRACE(estorbo ? "a file in the folder's place" : "the folder made");
    kv::prueba::CarpetaTemporal dir;
    copiaModelo(dir, "tira.kvz");
    const std::string imagenes = dir.archivo(kv::cp1252AUtf8("Imágenes"));
    const std::string carpeta = imagenes + "/KORVANE/";
    if (estorbo) {
      std::filesystem::create_directories(imagenes);
      kv::prueba::escribeBytes(imagenes + "/KORVANE", "");
    }
    const int r = kv::prueba::ejecutaKorvane(dir, "tira.kvz", "40127\n");
    ASSERT_TRUE(WIFEXITED(r));
    const std::string errores = kv::prueba::bytesDe(dir.archivo("errores.txt"));
    const std::string avisos = kv::prueba::bytesDe(dir.archivo("tira.avs"));
    if (!estorbo) {
      EXPECT_EQ(WEXITSTATUS(r), 0) << errores;
      const std::string linea =
          kv::cp1252AUtf8(" Imágenes de la optimización con isolíneas en ") + carpeta + "\n";
      EXPECT_GT(linea.size(), 81u);
      EXPECT_NE(errores.find(linea), std::string::npos) << errores;
      EXPECT_NE(avisos.find(linea), std::string::npos) << avisos;
      EXPECT_TRUE(std::filesystem::exists(carpeta + "KORVANE_Opt_T-000001.png"));
      continue;
    }
    EXPECT_EQ(WEXITSTATUS(r), 1) << errores;
    const std::string dicho =
        kv::cp1252AUtf8("Optimización con isolíneas: no se puede crear la carpeta de imágenes\n   ") +
        carpeta + "\n   ya existe un archivo con ese nombre\n";
    EXPECT_NE(errores.find(dicho), std::string::npos) << errores;
    EXPECT_NE(avisos.find(dicho), std::string::npos) << avisos;
    EXPECT_NE(errores.find("Estado de salida 1: orden fallida"), std::string::npos) << errores;
    // No iteration ran: nothing was analysed nor drawn.
    EXPECT_EQ(kv::prueba::bytesDe(dir.archivo("tira.rst")).find("D E S P L A Z A M I E N T O S"),
              std::string::npos);
  }
}

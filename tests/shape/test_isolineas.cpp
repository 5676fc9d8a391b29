// The rules of the optimisation with isolines: the area above the isoline, the histograms, the
// modified von Mises value, the reference value, the volume and the retries of a step, and the
// group OPTIMISO read, checked and echoed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/rt/globals.h"
#include "frame/frame.h"
#include "genetic/genetic.h"
#include "optdata/optdata.h"
#include "reader/entorno_base.h"
#include "shape/shape.h"

namespace korvane::prueba {
namespace {

class Isolineas : public ConArchivosModelo {
 protected:
  void SetUp() override {
    ConArchivosModelo::SetUp();
    OPTIMISO = ParamsOptimIso{};
  }
  void TearDown() override {
    OPTIMISO = ParamsOptimIso{};
    ConArchivosModelo::TearDown();
  }
  std::string evd() {
    if (IFEVD != 0) {
      EXPECT_EQ(rt::confirma(IFEVD), 0);
    }
    return utf8ACp1252(bytesDe(base_ + ".evd"));
  }
};

TEST(AreaSobreIso, QuadrantsAboveTheIsoline) {
  struct Caso {
    double V[4], viso, esperado[4];
  };
  const Caso casos[] = {
      {{2, 2, 2, 2}, 1, {1, 1, 1, 1}},
      {{2, 2, 2, 2}, 3, {0, 0, 0, 0}},
      {{2, 2, 2, 2}, 2, {0, 0, 0, 0}},  // every corner equal to the isoline: nothing above
      {{0, 4, 4, 0}, 1, {0.375, 1, 1, 0.375}},
      {{0, 2, 2, 0}, 1, {0, 0.875, 0.875, 0}},
      {{0, 1, 2, 1}, 0.5, {0.328125, 0.984375, 1, 0.984375}},
      {{1, 2, 3, 4}, 2.5, {0, 0, 0.875, 0.875}},
  };
  for (const Caso& c : casos)
    for (int k = 1; k <= 4; ++k)
      EXPECT_DOUBLE_EQ(AreaSobreIso(k, 1, 1, c.V, c.viso, 0.1), c.esperado[k - 1]) << c.V[0] << c.V[1] << " " << k;
}

TEST_F(Isolineas, HistogramsOfTheActiveQuarters) {
  // Values 12, 15, 20 on three active quarters, a fourth quarter at FACEMIN left out.
  const int flags[1] = {1};
  const double vals[4] = {12, 15, 20, 50};
  const double fac[4] = {1, 1, 1, 1e-6};
  std::vector<float> h(100, -1.0f);
  double vout = -7;
  ValsExtsIso(1, flags, vals, fac, 50, vout, h.data());
  const double d = 20.0 / 99;
  EXPECT_NEAR(vout, 0.5 * d + 74 * d, 1e-12);
  EXPECT_NEAR(vout, 15.0505, 1e-4);
  for (int k : {60, 75, 100}) EXPECT_NEAR(h[static_cast<std::size_t>(k - 1)], 100.0 / 3, 1e-4) << k;
  double suma = 0;
  for (float x : h) suma += x;
  EXPECT_NEAR(suma, 100, 1e-3);
  // All values 0: class 1 holds every value; 99 % is reached at 0.
  const double ceros[4] = {0, 0, 0, 0};
  ValsExtsIso(1, flags, ceros, nullptr, 99, vout, h.data());
  EXPECT_FLOAT_EQ(h[0], 100);
  EXPECT_EQ(vout, 0);
  // Nothing counted (every quarter at FACEMIN): the histogram stays 0 and VOUT unchanged; with
  // REPFICT the quarters count.
  const double todos[4] = {1e-6, 1e-6, 1e-6, 1e-6};
  vout = 3;
  ValsExtsIso(1, flags, vals, todos, 50, vout, h.data());
  EXPECT_EQ(vout, 3);
  EXPECT_FLOAT_EQ(h[59], 0);
  // With REPFICT the four quarters count: vmax 50, d = 50/99, 12 falls into class 25 (bound
  // 24.5 d = 12.37), and 50 % is reached with 15 in class 31 (bound 30.5 d).
  OPTIMISO.REPFICT = 1;
  ValsExtsIso(1, flags, vals, todos, 50, vout, h.data());
  EXPECT_NEAR(h[24], 25, 1e-4);
  EXPECT_NEAR(vout, 30.5 * 50 / 99, 1e-12);
  // Fewer classes: entries above NDIVH are left as they were.
  OPTIMISO.REPFICT = 0;
  OPTIMISO.NDIVH = 10;
  std::vector<float> g(100, -1.0f);
  // Three single-precision thirds add up to just under 100: PORC 100 is never reached and VOUT
  // keeps its value; PORC 99.9 is reached with 20 in class 10.
  ValsExtsIso(1, flags, vals, fac, 100, vout, g.data());
  EXPECT_FLOAT_EQ(g[10], -1.0f);
  EXPECT_NEAR(vout, 30.5 * 50 / 99, 1e-12);
  ValsExtsIso(1, flags, vals, fac, 99.9, vout, g.data());
  EXPECT_NEAR(vout, 0.5 * 20 / 9 + 9 * 20.0 / 9, 1e-12);
}

TEST(VonMisesModificado, CompressionCountsThreeTimes) {
  EXPECT_NEAR(VonMisesModificado(13.2288, 10, -5, 0), std::sqrt(100 + 225 + 150.0), 1e-12);
  EXPECT_NEAR(VonMisesModificado(13.2288, 10, -5, 0), 21.7945, 1e-4);
  EXPECT_EQ(VonMisesModificado(8.5, 10, 2, 0), 8.5);
  // The display threshold below zero: -5 above -10 leaves the value.
  EXPECT_EQ(VonMisesModificado(13.2288, 10, -5, -10), 13.2288);
}

TEST_F(Isolineas, TheReferenceValueOfEachIteration) {
  abre("*CONTROL DEL PROBLEMA\n");
  ReferenciaIso r;
  double v = 0;
  ASSERT_EQ(ValorReferencia(1, 0, 200, 50, r, v), 0);
  EXPECT_DOUBLE_EQ(r.VRef0, 50);
  EXPECT_DOUBLE_EQ(r.ValMaxRef, 500);
  EXPECT_DOUBLE_EQ(r.ValMinRef, 5);
  EXPECT_DOUBLE_EQ(r.IncValRef, 0.5);
  EXPECT_DOUBLE_EQ(v, 5.5);  // 0.11 VRef0
  EXPECT_DOUBLE_EQ(r.cambioNeto, 0.5);
  ASSERT_EQ(ValorReferencia(2, 0, 200, 50, r, v), 0);
  EXPECT_DOUBLE_EQ(v, 6.0);
  OPTIMISO.FUNREF = {'m', 'e', 'd', 'm', 'a', 'x', 'N', ' '};
  ReferenciaIso m;
  EXPECT_EQ(ValorReferencia(1, 0, 200, 50, m, v), 0);
  EXPECT_DOUBLE_EQ(m.VRef0, 125);
  OPTIMISO.FUNREF = {'m', 'a', 'x', 'V', 'R', 'e', 'f', ' '};
  EXPECT_EQ(ValorReferencia(1, 0, 200, 50, m, v), 0);
  EXPECT_DOUBLE_EQ(m.ValMaxRef, 2000);  // never below maxR
  OPTIMISO = ParamsOptimIso{};
  OPTIMISO.CRECER = 1;
  ReferenciaIso c;
  EXPECT_EQ(ValorReferencia(1, 0, 200, 50, c, v), 0);
  EXPECT_DOUBLE_EQ(v, 499.5);
  EXPECT_DOUBLE_EQ(c.cambioNeto, 0);
  // The pull-back: in iteration 3 three quarters of the rise since iteration 1 go back.
  OPTIMISO = ParamsOptimIso{};
  OPTIMISO.NUMITERR = 3;
  ReferenciaIso p;
  for (int it = 1; it <= 3; ++it) EXPECT_EQ(ValorReferencia(it, 0, 200, 50, p, v), 0);
  EXPECT_DOUBLE_EQ(v, 6.0 - 0.5 * 0.75);
  EXPECT_DOUBLE_EQ(p.ValRefAnt, v);
  OPTIMISO.FUNREF = {'m', 'e', 'd', 'i', 'a', ' ', ' ', ' '};
  EXPECT_EQ(ValorReferencia(1, 0, 200, 50, p, v), 1);
  EXPECT_NE(avisos().find("En OptIsolineas. funref no válida"), std::string::npos);
}

TEST_F(Isolineas, VolumeAndTheRetriesOfAStep) {
  // Two design elements of area 1 and thickness 0.1, and one that is no design element.
  const int infd[3] = {1, 1, 0};
  const double area[3] = {1, 1, 1}, espb[3] = {0.1, 0.1, 0.1};
  std::vector<double> f(12, 1.0);
  EXPECT_DOUBLE_EQ(VolumenIso(3, infd, area, espb, f), 0.2);
  for (int j = 0; j < 4; ++j) f[static_cast<std::size_t>(1 + 3 * j)] = 0.5;
  EXPECT_DOUBLE_EQ(VolumenIso(3, infd, area, espb, f), 0.15);

  // Element 1 far above the isoline, element 2 below it: a pass takes element 2 away (50 % of
  // the volume), beyond MAXINCREDV 1 %; each retry lowers ValRefIso by FACITERREDV x IncValRef.
  const double vn[12] = {10, 1, 0, 10, 1, 0, 10, 1, 0, 10, 1, 0};
  OPTIMISO.MITERREDV = 2;
  ReferenciaIso r;
  r.IncValRef = 0.5;
  r.ValMinRef = 0;
  r.ValMaxRef = 100;
  double ref = 5;
  std::vector<double> fac(12, 1.0);
  const std::vector<double> ant = fac;
  VolumenPasoIso v;
  v.V0 = v.Vprev = 0.2;
  int pasadas = 0;
  ASSERT_TRUE(CambioConReintentos(3, infd, vn, area, espb, r, ref, fac, ant, v, [&] { return ++pasadas > 0; }));
  EXPECT_EQ(pasadas, 3);
  EXPECT_EQ(v.reintentos, 2);
  EXPECT_DOUBLE_EQ(ref, 4.0);
  EXPECT_DOUBLE_EQ(r.cambioNeto, -1.0);
  EXPECT_NEAR(v.V, 0.1 + 0.1 * 1e-6, 1e-12);
  EXPECT_NEAR(v.RedV, 50, 1e-3);
  EXPECT_NEAR(v.incRedV, 50, 1e-3);
  EXPECT_EQ(v.paso.activos, 8);
  EXPECT_EQ(v.paso.quitados, 4);
  // Every factor of element 2 at FACEMIN (the area above is 0), element 1 whole.
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(fac[static_cast<std::size_t>(1 + 3 * j)], 1e-6);
    EXPECT_EQ(fac[static_cast<std::size_t>(3 * j)], 1.0);
  }
  // Measured against V0 (INCREDVA off) the same; a step within MAXINCREDV is taken at once.
  OPTIMISO.MAXINCREDV = 60;
  fac = ant;
  ref = 5;
  v = VolumenPasoIso{};
  v.V0 = v.Vprev = 0.2;
  ASSERT_TRUE(CambioConReintentos(3, infd, vn, area, espb, r, ref, fac, ant, v, {}));
  EXPECT_EQ(v.reintentos, 0);
  EXPECT_DOUBLE_EQ(ref, 5);
}

TEST_F(Isolineas, TheGroupReadCheckedAndEchoed) {
  int ierr = 0;
  abre("*CONTROL DEL PROBLEMA\n");
  OPTIMISO.MITER = 7;
  LeeDatosOptimIso(ierr, "SI");
  EXPECT_EQ(ierr, -1);
  EXPECT_EQ(OPTIMISO.MITER, 500);
  EXPECT_NE(avisos().find("Fin de archivo. No hay datos de OptimIso"), std::string::npos);
  EXPECT_EQ(evd().find("&OPTIMISO"), std::string::npos);
  EXPECT_TRUE(RechazoOptimIso().empty());

  limpiaMensajes();
  abre("*CONTROL DEL PROBLEMA\n&OPTIMISO MITER=20 /\n");
  LeeDatosOptimIso(ierr, "SI");
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(OPTIMISO.MITER, 20);
  EXPECT_EQ(OPTIMISO.NDIVH, 100);
  const std::string e = evd();
  const std::size_t a = e.find(" &OPTIMISO\n");
  ASSERT_NE(a, std::string::npos) << e;
  const std::vector<std::string> l = lineasDe(e.substr(a));
  ASSERT_GE(l.size(), 32u);
  EXPECT_EQ(l[16], " MITER = 20");
  EXPECT_EQ(l[1], " FACEMIN = 1E-06");
  EXPECT_EQ(l[30], " PGNUDOREF = 'NudoRef'");
  EXPECT_EQ(l[31], " /");

  limpiaMensajes();
  abre("*CONTROL DEL PROBLEMA\n&OPTIMISO MITERX=20 /\n");
  LeeDatosOptimIso(ierr, "SI");
  EXPECT_EQ(ierr, 1);
  const std::string avs = avisos();
  for (const char* t : {"En lectura de datos de OptimIso", "   En lectura de NML: iostat =    19",
                        "   Posiblemente hay algún nombre de parámetro mal"})
    EXPECT_NE(avs.find(t), std::string::npos) << t << "\n" << avs;
  EXPECT_NE(RechazoOptimIso().find("MITERX"), std::string::npos) << RechazoOptimIso();

  struct Malo {
    const char* grupo;
    const char* miembro;
  };
  for (const Malo& m : {Malo{"NDIVH=1", "NDIVH"}, Malo{"NDIVH=101", "NDIVH"}, Malo{"INCREPVALS=0", "INCREPVALS"},
                        Malo{"INCREPMATE=0", "INCREPMATE"}, Malo{"INCREPREDV=0", "INCREPREDV"},
                        Malo{"MITER=-1", "MITER"}, Malo{"FACEMIN=0", "FACEMIN"}, Malo{"FACEMIN=1.0", "FACEMIN"}}) {
    limpiaMensajes();
    abre(std::string("*CONTROL DEL PROBLEMA\n&OPTIMISO ") + m.grupo + " /\n");
    LeeDatosOptimIso(ierr, "SI");
    EXPECT_EQ(ierr, 1) << m.grupo;
    EXPECT_EQ(RechazoOptimIso().rfind(m.miembro, 0), 0u) << RechazoOptimIso();
  }
}

}  // namespace
}  // namespace korvane::prueba

namespace korvane::prueba {
namespace {

// The graphs drawn into recording charts: window, caption, title, axis captions and the values
// of each curve.
struct Grafica {
  int ventana = 0;
  std::string caption, titulo, ejeX, ejeY, familia;
  int pasos = 0, curvas = 0, mValores = 0;
  std::vector<std::vector<float>> Y;
};

class GraficasIsolineas : public ::testing::Test {
 protected:
  std::vector<Grafica> g;
  std::vector<int> limpias;
  int actual = 0;
  std::string captionActual;
  GraficosAG antes;

  void SetUp() override {
    antes = graficosAG;
    OPTIMISO = ParamsOptimIso{};
    paramsControl.TIPEJ = "OPT_ISO";
    Mp_Ventanas.iFCount = 11;
    for (int k = 0; k < 11; ++k) Mp_Ventanas.hFuncion[static_cast<std::size_t>(k)] = 101 + k;
    graficosAG.seleccionaVentana = [this](int v) { actual = v; };
    graficosAG.tituloVentana = [this](std::string_view t) { captionActual = t; };
    graficosAG.limpiaVentana = [this] { limpias.push_back(actual); };
    graficosAG.graficosEvolucion = [this](const float* Y, int m, int n, int, int ns, std::string_view fam,
                                          std::string_view t, std::string_view x, std::string_view y) {
      Grafica r{actual, captionActual, std::string(t), std::string(x), std::string(y), std::string(fam), n, ns, m, {}};
      for (int s = 0; s < ns; ++s) r.Y.emplace_back(Y + s * m, Y + s * m + n);
      g.push_back(r);
    };
    graficosAG.GraficoBarras = [this](const float* Y, int m, int n, int, int ns, std::string_view fam,
                                      std::string_view t, std::string_view x, std::string_view y, float) {
      Grafica r{actual, captionActual, std::string(t), std::string(x), std::string(y), std::string(fam), n, ns, m, {}};
      r.Y.emplace_back(Y, Y + n);
      g.push_back(r);
    };
    // Three iterations: the reference value falling from far above, the products of 11 and 12
    // rising.
    HistoriaIso& h = historiaIso;
    h = HistoriaIso{};
    h.filas = OPTIMISO.MITER = 3;
    h.Iter = 3;
    h.EvolIso.assign(45, 0.0f);
    const float c1[3] = {100, 90, 80}, c4[3] = {100, 10, 10}, c5[3] = {5, 5, 12}, c11[3] = {1, 5, 2}, c12[3] = {2, 2, 3};
    for (int f = 1; f <= 3; ++f) {
      h.evol(f, 1) = c1[f - 1];
      h.evol(f, 2) = 1.5f, h.evol(f, 3) = 2.25f;
      h.evol(f, 4) = c4[f - 1], h.evol(f, 5) = c5[f - 1];
      h.evol(f, 11) = c11[f - 1], h.evol(f, 12) = c12[f - 1];
    }
    h.HistIso[0] = 40, h.HistIso[99] = 60, h.HistIso[100] = 100;
  }
  void TearDown() override {
    graficosAG = antes;
    historiaIso = HistoriaIso{};
    OPTIMISO = ParamsOptimIso{};
    paramsControl.TIPEJ.clear();
    Mp_Ventanas = VentanasKorvane{};
  }
};

TEST_F(GraficasIsolineas, ElevenChartsWithTheirTitlesAndCuts) {
  DibFunsOptimIso("TODO");
  ASSERT_EQ(g.size(), 11u);
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(g[static_cast<std::size_t>(k - 1)].ventana, 100 + k);
  EXPECT_EQ(g[0].caption, "Evolución");
  EXPECT_EQ(g[0].titulo, "FracVol ( 80.00/  0.10 % i)");
  EXPECT_EQ(g[0].ejeX, "Iteración");
  EXPECT_EQ(g[0].pasos, 3);
  // INCREDVA on (the default): the limit beside the relative value.
  EXPECT_EQ(g[1].titulo, "RedFracVol (  1.50/  1.00 % a  2.25 % i)");
  // Chart 3 cut at max(1.5 x 10, 12) = 15.
  EXPECT_EQ(g[2].Y[0], (std::vector<float>{15, 10, 10}));
  EXPECT_EQ(g[2].Y[1], (std::vector<float>{5, 5, 12}));
  EXPECT_EQ(g[2].titulo.substr(0, 12), "TEVM-VMN(VR:");
  EXPECT_EQ(g[4].familia, "VARS");
  // The histograms: 100 classes of which NDIVH are drawn, the caption 18 characters.
  EXPECT_EQ(g[6].caption, "Histograma TEVM en nodos");
  EXPECT_EQ(g[6].titulo, "TEVM ( 99.00 % nodos activos)");
  EXPECT_EQ(g[6].ejeX, "TEVM-VMN (% de Ma)");
  EXPECT_EQ(g[6].mValores, 100);
  EXPECT_EQ(g[6].pasos, 100);
  EXPECT_EQ(g[6].Y[0][99], 60);
  EXPECT_EQ(g[7].caption, "Histograma ED en nodos");
  EXPECT_EQ(g[7].Y[0][0], 100);
  // Chart 9 cut at max(1.1 x 1, 2) = 2; chart 10 at max(2.2, 3) = 3; chart 11 the products.
  EXPECT_EQ(g[8].Y[0], (std::vector<float>{1, 2, 2}));
  EXPECT_EQ(g[9].Y[0], (std::vector<float>{2, 2, 3}));
  EXPECT_EQ(g[10].Y[0], (std::vector<float>{2, 10, 6}));
  EXPECT_TRUE(limpias.empty());
}

TEST_F(GraficasIsolineas, WhatIsDrawnBeforeTheFirstIterationAndOutsideTheRun) {
  OPTIMISO.INCREDVA = 0;
  DibFunsOptimIso("GLOBAL", 103);
  ASSERT_EQ(g.size(), 1u);  // the one window repainted
  EXPECT_EQ(g[0].ventana, 103);
  g.clear();
  DibFunsOptimIso("GLOBAL", 102);
  EXPECT_EQ(g[0].titulo, "RedFracVol (  1.50 % a  2.25/  1.00 % i)");
  g.clear();
  DibFunsOptimIso("LOCAL_VR");
  EXPECT_TRUE(g.empty());
  historiaIso.Iter = 0;
  DibFunsOptimIso("TODO");
  EXPECT_TRUE(g.empty());
  EXPECT_EQ(limpias.size(), 11u);
  limpias.clear();
  historiaIso.Iter = 3;
  paramsControl.TIPEJ = "OPT_AG";
  DibFunsOptimIso("TODO");
  EXPECT_TRUE(g.empty());
  EXPECT_TRUE(limpias.empty());
}

}  // namespace
}  // namespace korvane::prueba

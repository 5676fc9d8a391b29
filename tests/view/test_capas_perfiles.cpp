// Members drawn with their section shape: the outlines of the families, the spreading of the
// corner values, and the bodies of a beam fed back through GL and probed in the picture
// (0.01 model units a pixel).
#include <fstream>
#include <map>
#include <set>

#include "capas_prueba.h"
#include "info/resultados.h"
#include "info/seleccion.h"
#include "view/layers/capas.h"

namespace korvane::prueba {
namespace {

constexpr double Tol = 1e-6;

struct Polilinea {
  std::vector<double> y, z;
};

Polilinea polilinea(const float* c, int N, int k, int n) {
  Polilinea p;
  for (int i = 0; i < n; ++i) p.y.push_back(c[2 * N * k + i]), p.z.push_back(c[2 * N * k + N + i]);
  return p;
}

bool tiene(const Polilinea& p, double y, double z) {
  for (size_t i = 0; i < p.y.size(); ++i)
    if (std::fabs(p.y[i] - y) < Tol && std::fabs(p.z[i] - z) < Tol) return true;
  return false;
}

double extremo(const std::vector<double>& v, bool mayor) {
  return mayor ? *std::max_element(v.begin(), v.end()) : *std::min_element(v.begin(), v.end());
}

// IPE 200: b 100, h 200, h1 159.4, e 5.6, e1 8.5 mm.
constexpr double B = 0.1, H = 0.2, H1 = 0.1594, E = 0.0056, E1 = 0.0085;

TEST(Contornos, WholeIProfileIsSixteenPointsSymmetricAboutBothAxes) {
  float c[4 * 2 * 36];
  int pol = 0, n[4] = {};
  const double r = (H - (H1 + 2 * E1)) / 2;
  ContornoPerfilI(B, H, H1, E, E1, r, H / 2, c, 36, "PerC", "IPE", 4, pol, n);
  ASSERT_EQ(pol, 1);
  ASSERT_EQ(n[0], 16);
  const Polilinea p = polilinea(c, 36, 0, 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(tiene(p, -p.y[i], p.z[i])) << i;
    EXPECT_TRUE(tiene(p, p.y[i], -p.z[i])) << i;
  }
  EXPECT_NEAR(extremo(p.y, true), B / 2, Tol);
  EXPECT_NEAR(extremo(p.z, true), H / 2, Tol);
  EXPECT_TRUE(tiene(p, E / 2, H1 / 2)) << "the web ends where the root chamfer starts";
  EXPECT_TRUE(tiene(p, E / 2 + r, H / 2 - E1)) << "the chamfer meets the flange's inner face";
}

TEST(Contornos, HalfProfileIsTenPointsWithItsFlangeFaceAtEz) {
  // A T cut from an IPE 200: h 100, h1 (straight web) 100 - 8.5 - 12, the centroid 25 mm
  // below the flange's outer face.
  const double h = 0.1, h1 = h - E1 - 0.012, ez = 0.025;
  float c[4 * 2 * 36];
  int pol = 0, n[4] = {};
  ContornoPerfilI(B, h, h1, E, E1, h - (h1 + E1), ez, c, 36, "MPer", "MIPE", 4, pol, n);
  ASSERT_EQ(pol, 1);
  ASSERT_EQ(n[0], 10);
  const Polilinea p = polilinea(c, 36, 0, 10);
  EXPECT_NEAR(extremo(p.z, true), ez, Tol);
  EXPECT_NEAR(extremo(p.z, false), -(h - ez), Tol) << "the cut across the web";
  EXPECT_TRUE(tiene(p, -E / 2, -(h - ez)));
  EXPECT_TRUE(tiene(p, E / 2, -(h - ez)));
}

TEST(Contornos, DoubleSlopedFlangeProfileIsTwoOutlinesTouchingAtTheAxis) {
  const double b = 0.09, h = 0.2, h1 = 0.159, e = 0.0075, e1 = 0.0113, e2 = 0.006;
  const double r = (h - (h1 + 2 * e1)) / 2;
  float c[4 * 2 * 36];
  int pol = 0, n[4] = {};
  ContornoPerfilIPN(b, h, h1, e, e2, r, 0.6 * r, h / 2, c, 36, "PerC", "IPNC", 4, pol, n);
  ASSERT_EQ(pol, 2);
  ASSERT_EQ(n[0], 20);
  ASSERT_EQ(n[1], 20);
  const Polilinea a = polilinea(c, 36, 0, 20), d = polilinea(c, 36, 1, 20);
  EXPECT_NEAR(extremo(a.y, false), 0.0, Tol);
  EXPECT_NEAR(extremo(a.y, true), b, Tol);
  EXPECT_NEAR(extremo(d.y, true), 0.0, Tol);
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(tiene(d, -a.y[i], a.z[i])) << i;
  // A single one stays about the axis.
  ContornoPerfilIPN(b, h, h1, e, e2, r, 0.6 * r, h / 2, c, 36, "PerC", "IPN", 4, pol, n);
  EXPECT_EQ(pol, 1);
  EXPECT_NEAR(extremo(polilinea(c, 36, 0, 20).y, true), b / 2, Tol);
}

TEST(Contornos, RectangleHasItsCornersOrItsSidesSubdivided) {
  float c[2 * 32];
  int n = 0;
  ContornoRectangulo(0.2, 0.4, 2, 2, c, 32, n);
  ASSERT_EQ(n, 4);
  const Polilinea q = polilinea(c, 32, 0, 4);
  for (auto [y, z] : {std::pair{0.1, 0.2}, {-0.1, 0.2}, {-0.1, -0.2}, {0.1, -0.2}}) EXPECT_TRUE(tiene(q, y, z));
  ContornoRectangulo(0.2, 0.4, 5, 5, c, 32, n);
  ASSERT_EQ(n, 16);
  const Polilinea p = polilinea(c, 32, 0, 16);
  const double esperado[16][2] = {{0.1, 0},     {0.1, 0.1},   {0.1, 0.2},   {0.05, 0.2},  {0, 0.2},     {-0.05, 0.2},
                                  {-0.1, 0.2},  {-0.1, 0.1},  {-0.1, 0},    {-0.1, -0.1}, {-0.1, -0.2}, {-0.05, -0.2},
                                  {0, -0.2},    {0.05, -0.2}, {0.1, -0.2},  {0.1, -0.1}};
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(p.y[i], esperado[i][0], Tol) << i;
    EXPECT_NEAR(p.z[i], esperado[i][1], Tol) << i;
  }
}

TEST(Contornos, TubeAndHollowRectangleInnerContours) {
  float c[2 * 2 * 32];
  int pol = 0, n[2] = {};
  ContornoAnillo(0.2, 0.01, c, 32, 2, pol, n);
  ASSERT_EQ(pol, 2);
  ASSERT_EQ(n[0], 12);
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(std::hypot(c[i], c[32 + i]), 0.1, Tol);
    EXPECT_NEAR(std::hypot(c[64 + i], c[96 + i]), 0.09, Tol);
  }
  ContornoAnillo(0.2, 0.1, c, 32, 2, pol, n);  // a solid round section
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(std::hypot(c[64 + i], c[96 + i]), 0.0, Tol);
  ContornoCajon(0.2, 0.1, 0.01, c, 32, 2, pol, n);
  ASSERT_EQ(pol, 2);
  ASSERT_EQ(n[0], 8);
  EXPECT_NEAR(c[0], 0.1, Tol);  // (b/2, h/2 - e)
  EXPECT_NEAR(c[32], 0.04, Tol);
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(c[64 + i], 0.95 * c[i], Tol);
    EXPECT_NEAR(c[96 + i], 0.9 * c[32 + i], Tol);
  }
}

TEST(Contornos, CornerValuesSpreadBilinearlyAndVonMisesIsAMagnitude) {
  // Corners 1..4 of a 0.2 x 0.4 box at two stations: (1, 2, 3, 4) and (-10, -20, 30, 40).
  const float esquinas[8] = {1, -10, 2, -20, 3, 30, 4, 40};
  const float y[5] = {-0.1f, 0.1f, 0.1f, -0.1f, 0.0f}, z[5] = {-0.2f, -0.2f, 0.2f, 0.2f, 0.0f};
  float v[10];
  InterpolaEsquinas(0.2, 0.4, y, z, 5, esquinas, 2, 1, v, "SxE ");
  const float esperado[10] = {1, 2, 3, 4, 2.5f, -10, -20, 30, 40, 10};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(v[i], esperado[i], 1e-5) << i;
  InterpolaEsquinas(0.2, 0.4, y, z, 5, esquinas, 2, 1, v, "TEVM");
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(v[i], std::fabs(esperado[i]), 1e-5) << i;
}

// The simply supported IPE 300 of 6 m (b 0.15, h 0.3; no Beta) from (0, 0, 0) along X in the
// X-Y plane: its local y is the global Y, its local z the global Z.
class Perfiles : public ConCapas {
 protected:
  unsigned lista = 0;
  virtual const char* modelo() const { return "capas/viga.kvz"; }
  void SetUp() override {
    ConCapas::SetUp();
    cargaModelo(modelo());
    orden(40120);
    ASSERT_EQ(EstadoProceso, 0);
    EstadoInterfaz.modeloSolido = 1;
    EstadoInterfaz.modeloLineas = 0;
    lista = gl::GenLists(1);
  }
  Capa miembro(const float p1[3], const float p2[3], int& bandera, const int colores[2] = nullptr,
               const float valores[2] = nullptr) {
    static const int c0[2] = {AZUL_M, AZUL_M};
    static const float v0[2] = {0, 0};
    return compila(
        [&] {
          gl::NewList(lista, gl::COMPILE);
          RepElems3D(1, p1, p2, 1, 0.00538f, colores ? colores : c0, valores ? valores : v0, bandera);
          gl::EndList();
        },
        lista);
  }
  Capa viga(int& bandera) {
    const float p1[3] = {0, 0, 0}, p2[3] = {6, 0, 0};
    return miembro(p1, p2, bandera);
  }
  // The stations along the member where its rings stand.
  static std::set<long> anillos(const Capa& c) {
    std::set<long> x;
    for (const auto& q : c.puntos) x.insert(std::lround(q.p.x * 1000));
    return x;
  }
};

TEST_F(Perfiles, GeometryMapDrawsTheBeamAsOneSegmentOfItsSection) {
  int bandera = 1;
  const Capa c = viga(bandera);
  EXPECT_EQ(bandera, 0);
  EXPECT_EQ(EstadoProceso, 0);
  ASSERT_FALSE(c.puntos.empty());
  EXPECT_EQ(anillos(c), (std::set<long>{0, 6000}));
  EXPECT_NEAR(mayor(c.puntos, &P3::y), 0.075, 1e-4);
  EXPECT_NEAR(menor(c.puntos, &P3::y), -0.075, 1e-4);
  EXPECT_NEAR(std::max(mayor(c.puntos, &P3::z), -menor(c.puntos, &P3::z)), 0.15, 1e-3);
  // 16 lateral faces, no caps: 32 triangles, in the colour given for its ends.
  EXPECT_EQ(c.primitivas, 32);
  for (const auto& q : c.puntos) EXPECT_TRUE(Retro::esColor(q.v, AZUL_M));
}

// The IPE 300 cantilever of 4 m (mensula.kvz), bent about its local z by the tip load along y:
// its normal stress -Mz y / Iz is antisymmetric across the flange, so half-way along the tips at
// y = +b/2 and y = -b/2 differ in colour; the von Mises map colours each fibre by the
// magnitude, the same at both tips.
class MensulaPerfil : public Perfiles {
 protected:
  const char* modelo() const override { return "capas/mensula.kvz"; }
};

TEST_F(MensulaPerfil, VonMisesColoursBothFlangesAlikeWhereTheNormalStressDiffers) {
  auto colores = [&](int componente) {
    orden(OrdenMapaTensiones + componente);
    // Fed back as drawn, not from a display list: the renderer cannot feed back a list that
    // mixes quadrilaterals with the banded faces' triangles.
    const float p1[3] = {0, 0, 0}, p2[3] = {6, 0, 0};
    const int c0[2] = {AZUL_M, AZUL_M};
    const float v0[2] = {0, 0};
    int bandera = 1;
    pr.aplica();
    const Capa c = Capa::de(pr, [&] { RepElems3D(1, p1, p2, 1, 0.00538f, c0, v0, bandera); });
    std::set<std::array<long, 3>> arriba, abajo;
    for (const auto& q : c.en({2.99, -1, -1}, {3.01, 1, 1})) {
      const std::array<long, 3> rgb = {std::lround(q.v.r * 255), std::lround(q.v.g * 255), std::lround(q.v.b * 255)};
      if (q.p.y > 0.07) arriba.insert(rgb);
      if (q.p.y < -0.07) abajo.insert(rgb);
    }
    EXPECT_FALSE(arriba.empty()) << componente;
    return std::pair{arriba, abajo};
  };
  const auto [sa, sb] = colores(1);
  EXPECT_NE(sa, sb) << "SxE";
  const auto [ta, tb] = colores(6);
  ASSERT_EQ(ExtensionModelo.componenteTens, 6);
  EXPECT_EQ(ta, tb) << "TEVM";
}

TEST_F(Perfiles, ProfileFactorScalesTheSectionNotTheLength) {
  OpcionesDibujo.FactorPerfiles = 2.0f;
  int bandera = 1;
  const Capa c = viga(bandera);
  OpcionesDibujo.FactorPerfiles = 1.0f;
  EXPECT_NEAR(mayor(c.puntos, &P3::y), 0.15, 1e-4);
  EXPECT_NEAR(std::max(mayor(c.puntos, &P3::z), -menor(c.puntos, &P3::z)), 0.3, 1e-3) << "h 0.3 doubled";
  EXPECT_NEAR(menor(c.puntos, &P3::x), 0.0, 1e-4);
  EXPECT_NEAR(mayor(c.puntos, &P3::x), 6.0, 1e-4);
}

// One segment of a member from its outline: a box 0.2 wide (local y) and 0.1 high (local z),
// four points, extruded from (0, 0, 0) to (6, 0, 0) along the beam's X (local y = Y, local z = Z).
// Every vertex lies on the outline at x = 0 or x = 6; a closed outline has a face on each of
// its four sides, an open one none from the last point back to the first; each cap only when
// asked. The beam's Beta of 90 turns the section about the member: the box stands 0.2 high.
TEST_F(Perfiles, OneSegmentExtrudedFromItsOutline) {
  constexpr int N = 4;
  const float contorno[2 * N] = {0.1f, -0.1f, -0.1f, 0.1f, 0.05f, 0.05f, -0.05f, -0.05f};
  const float p1[3] = {0, 0, 0}, p2[3] = {6, 0, 0}, K[3] = {0, 0, 0};
  const int colores[2 * N] = {AZUL_M, AZUL_M, AZUL_M, AZUL_M, AZUL_M, AZUL_M, AZUL_M, AZUL_M};
  const float valores[2 * N] = {};
  auto esquina = [&](const P3& q) {
    for (int i = 0; i < N; ++i)
      if (std::fabs(q.y - contorno[i]) < 1e-4 && std::fabs(q.z - contorno[N + i]) < 1e-4) return i;
    return -1;
  };
  const struct {
    bool inicio, fin, cerrado;
  } casos[] = {{true, false, true}, {false, true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.inicio ? "start cap" : "end cap") + (c.cerrado ? ", closed" : ", open"));
    const Capa capa = compila(
        [&] {
          gl::NewList(lista, gl::COMPILE);
          RepPerfilExtruido(p1, p2, K, contorno, N, N, colores, valores, 1, c.inicio, c.fin, false, c.cerrado);
          gl::EndList();
        },
        lista);
    ASSERT_EQ(EstadoProceso, 0);
    std::set<std::pair<int, int>> caras;
    int tapasInicio = 0, tapasFin = 0;
    for (const auto& f : capa.figuras) {
      if (f.size() < 3) continue;
      std::set<int> puntos;
      int en0 = 0, en6 = 0;
      for (const P3& q : f) {
        const int i = esquina(q);
        EXPECT_GE(i, 0) << q.y << " " << q.z;
        puntos.insert(i);
        en0 += std::fabs(q.x) < 1e-4;
        en6 += std::fabs(q.x - 6) < 1e-4;
      }
      EXPECT_EQ(en0 + en6, static_cast<int>(f.size())) << "every vertex on a ring";
      if (en6 == 0) ++tapasInicio;
      else if (en0 == 0) ++tapasFin;
      else if (puntos.size() == 2) caras.insert({*puntos.begin(), *puntos.rbegin()});
    }
    std::set<std::pair<int, int>> esperadas = {{0, 1}, {1, 2}, {2, 3}};
    if (c.cerrado) esperadas.insert({0, 3});
    EXPECT_EQ(caras, esperadas);
    EXPECT_EQ(tapasInicio > 0, c.inicio);
    EXPECT_EQ(tapasFin > 0, c.fin);
  }
  const int nPG = forma("PROE").n1;
  dobleMD(inicio("PROE") + 21 * nPG) = 90.0;  // Beta of set 1
  const Capa girada = compila(
      [&] {
        gl::NewList(lista, gl::COMPILE);
        RepPerfilExtruido(p1, p2, K, contorno, N, N, colores, valores, 1, false, false, false, true);
        gl::EndList();
      },
      lista);
  ASSERT_FALSE(girada.puntos.empty());
  EXPECT_NEAR(mayor(girada.puntos, &P3::y), 0.05, 1e-4);
  EXPECT_NEAR(mayor(girada.puntos, &P3::z), 0.1, 1e-4);
}

// The profile commands: only in a body mode, 40315 multiplies the factor by 1.2 and 40312
// divides it (never below 0.01); 40334, the initial view (40058) and the clean model (4025) give
// back 1. The beam's flange of 0.15 is then 0.18 wide.
TEST_F(Perfiles, ProfileCommandsScaleByOnePointTwoInTheBodyModesAndReset) {
  auto& e = EstadoInterfaz;
  const float& F = OpcionesDibujo.FactorPerfiles;
  e.modeloSolido = 0, e.modeloLineas = 1;
  orden(40315);
  EXPECT_FLOAT_EQ(F, 1.0f) << "the line model keeps it";
  e.modeloSolido = 1, e.modeloLineas = 0;
  orden(40315);
  EXPECT_FLOAT_EQ(F, 1.2f);
  int bandera = 1;
  EXPECT_NEAR(mayor(viga(bandera).puntos, &P3::y), 0.09, 1e-4);
  orden(40315);
  EXPECT_FLOAT_EQ(F, 1.44f);
  orden(40312);
  EXPECT_FLOAT_EQ(F, 1.2f);
  orden(40334);
  EXPECT_FLOAT_EQ(F, 1.0f);
  for (int i = 0; i < 30; ++i) orden(40312);  // 1.2^-30 = 0.0042
  EXPECT_FLOAT_EQ(F, 0.01f);
  for (int reinicio : {40058, 4025}) {
    e.modeloSolido = 1, e.modeloLineas = 0;
    orden(40315);
    orden(reinicio);
    EXPECT_FLOAT_EQ(F, 1.0f) << reinicio;
  }
}

TEST_F(Perfiles, ForceMapDrawsTwentySegmentsAndASelectedMemberOne) {
  orden(OrdenMapaEsfuerzos + 6);
  int bandera = 1;
  const Capa c = viga(bandera);
  std::set<long> esperado;
  for (int k = 0; k <= 20; ++k) esperado.insert(300L * k);
  const std::set<long> x = anillos(c);
  for (long k : esperado) EXPECT_TRUE(x.count(k)) << k;
  ASSERT_EQ(EstadoProceso, 0);
  // Every one of the 16 lateral faces of each of the 20 segments, as two triangles.
  EXPECT_EQ(c.primitivas, 16 * 20 * 2);
  // A selected element: one segment in its colours, the first at its start, the second at its
  // end (colour indices, not the map's values).
  const int uno[1] = {1};
  actSelecElementos("ListaT", uno, 1);
  const float p1[3] = {0, 0, 0}, p2[3] = {6, 0, 0};
  const int marcado[2] = {ROJO_M, VERDE_M};
  const Capa s = miembro(p1, p2, bandera, marcado);
  actSelecElementos("Sel0", nullptr, 0);
  EXPECT_EQ(anillos(s), (std::set<long>{0, 6000}));
  ASSERT_FALSE(s.puntos.empty());
  for (const auto& q : s.puntos)
    EXPECT_TRUE(Retro::esColor(q.v, q.p.x < 3 ? ROJO_M : VERDE_M)) << q.p.x << " " << q.p.y << " " << q.p.z;
}

// Probed in the picture: the beam seen along -Z is 0.15 wide (15 pixels) over its whole length
// and no longer; in the shear map its two ends (V = 30 and -30) differ in colour.
TEST_F(Perfiles, TheBeamsBodyCoversItsFlangeWidthInThePicture) {
  orden(OrdenMapaEsfuerzos + 2);
  int bandera = 1;
  viga(bandera);
  const auto& t = TablaColores;
  gl::ClearColor(t.R[FondoM], t.G[FondoM], t.B[FondoM], 1);
  gl::Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
  pr.aplica();
  gl::CallList(lista);
  gl::Finish();
  const gl::Imagen im = gl::leePixeles();
  ASSERT_EQ(im.ancho, 800);
  auto px = [&](double x, double y) {
    const int i = static_cast<int>((x - pr.x0) / Proyeccion::Pixel), j = im.alto - 1 - static_cast<int>((y - pr.y0) / Proyeccion::Pixel);
    const auto* p = im.pixel(i, j);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto fondo = px(3, 1);
  for (double x : {0.1, 1.5, 3.0, 5.9}) {
    for (double y : {-0.065, 0.0, 0.065}) EXPECT_NE(px(x, y), fondo) << x << " " << y;
    for (double y : {-0.09, 0.09}) EXPECT_EQ(px(x, y), fondo) << x << " " << y;
  }
  EXPECT_EQ(px(-0.05, 0), fondo);
  EXPECT_EQ(px(6.05, 0), fondo);
  EXPECT_NE(px(5.9, 0.0), px(0.1, 0.0));
}

TEST_F(Perfiles, ZeroLengthOrNaNIsRefusedAndAnEarlierErrorStays) {
  const float p[3] = {1, 0, 0}, nan[3] = {std::nanf(""), 0, 0};
  int bandera = 0;
  EstadoProceso = 0;
  const Capa c = miembro(p, p, bandera);
  EXPECT_EQ(bandera, 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(c.primitivas, 0);
  EstadoProceso = 0;
  bandera = 0;
  const Capa n = miembro(p, nan, bandera);
  EXPECT_EQ(bandera, 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(n.primitivas, 0);
  EXPECT_NE(avisos("viga").find("En RepElems3D. Ver iferr"), std::string::npos);
  if (IFERR != 0) {
    EXPECT_EQ(rt::confirma(IFERR), 0);
  }
  std::ifstream f(dir / "viga.err", std::ios::binary);
  const std::string err((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(err.find("coorI,coorJ= "), std::string::npos) << err;
  // A member drawn well after an error of the command leaves that error reported.
  const float q[3] = {6, 0, 0};
  EstadoProceso = 1;
  const Capa d = miembro(p, q, bandera);
  EXPECT_EQ(bandera, 0);
  EXPECT_GT(d.primitivas, 0);
  EXPECT_EQ(EstadoProceso, 1);
  EstadoProceso = 0;
}

// A truss bar of 6 m with De 0.2, et 0.01 and the nodes drawn as bodies (30 pixels = 0.3 >
// 0.2): radius 0.1, stopping 0.1 short of each node and narrowing to 0.05 at its ends.
TEST_F(Perfiles, RoundTrussBarStopsShortOfItsNodesAndNarrows) {
  OpcionesDibujo.NudosSolidos = 1;
  const float p1[3] = {0, 0, 0}, p2[3] = {6, 0, 0};
  const int colores[2] = {AZUL_M, AZUL_M};
  const float valores[2] = {0, 0};
  const Capa c = compila(
      [&] {
        gl::NewList(lista, gl::COMPILE);
        RepBarraRedonda(1, 1, p1, p2, 0.0f, 0.2, 0.01, 24, 1, colores, valores);
        gl::EndList();
      },
      lista);
  OpcionesDibujo.NudosSolidos = 0;
  ASSERT_FALSE(c.puntos.empty());
  EXPECT_NEAR(menor(c.puntos, &P3::x), 0.1, 1e-3);
  EXPECT_NEAR(mayor(c.puntos, &P3::x), 5.9, 1e-3);
  EXPECT_NEAR(mayor(c.puntos, &P3::y), 0.1, 2e-3);
  EXPECT_NEAR(mayor(c.en({0.09, -1, -1}, {0.11, 1, 1}), &P3::y), 0.05, 2e-3);
  // Without a diameter: D = sqrt(20 size / pi), a size of pi/20 giving 1, kept to 30 pixels.
  const Capa d = compila(
      [&] {
        gl::NewList(lista, gl::COMPILE);
        RepBarraRedonda(1, 2, p1, p2, static_cast<float>(3.14159265359 / 20), 0.0, 0.0, 24, 1, colores, valores);
        gl::EndList();
      },
      lista);
  EXPECT_NEAR(mayor(d.puntos, &P3::y), 0.15, 2e-3);
  EXPECT_NEAR(menor(d.puntos, &P3::x), 0.0, 1e-3);
}

// A truss bar shorter than four radii (L = 0.3, R = 0.1, nodes as bodies): the middle cylinder
// is 0 long, never negative, so the bar runs 0.1 to 0.2 and 0.2 to 0.3 (3 R); a middle of
// L - 4R = -0.1 would have folded it back to end at 0.2. And a bar sized from its area of pi/20
// with a pixel of 0.1 (30 pixels = 3, no limit): D = 1, radius 0.5.
TEST_F(Perfiles, ShortRoundBarKeepsItsMiddleAtZeroAndTheAreaGivesTheDiameter) {
  OpcionesDibujo.NudosSolidos = 1;
  const float p1[3] = {0, 0, 0}, corto[3] = {0.3f, 0, 0}, p2[3] = {6, 0, 0};
  const int colores[2] = {AZUL_M, AZUL_M};
  const float valores[2] = {0, 0};
  const Capa c = compila(
      [&] {
        gl::NewList(lista, gl::COMPILE);
        RepBarraRedonda(1, 1, p1, corto, 0.0f, 0.2, 0.01, 24, 1, colores, valores);
        gl::EndList();
      },
      lista);
  OpcionesDibujo.NudosSolidos = 0;
  ASSERT_FALSE(c.puntos.empty());
  EXPECT_NEAR(menor(c.puntos, &P3::x), 0.1, 1e-3);
  EXPECT_NEAR(mayor(c.puntos, &P3::x), 0.3, 1e-3);
  EXPECT_NEAR(mayor(c.en({0.19, -1, -1}, {0.21, 1, 1}), &P3::y), 0.1, 2e-3) << "full radius where the ends meet";
  const Capa d = compila(
      [&] {
        ExtensionModelo.TamPixel = 0.1;
        gl::NewList(lista, gl::COMPILE);
        RepBarraRedonda(1, 2, p1, p2, static_cast<float>(3.14159265359 / 20), 0.0, 0.0, 24, 1, colores, valores);
        gl::EndList();
      },
      lista);
  EXPECT_NEAR(mayor(d.puntos, &P3::y), 0.5, 2e-3);
  EXPECT_NEAR(menor(d.puntos, &P3::y), -0.5, 2e-3);
  EXPECT_NEAR(mayor(d.puntos, &P3::x), 6.0, 1e-3);
}

// An element the element service does not know (99 of a model of one): every drawer, and the
// values of the laws they read, end in the unrecoverable error that names it, EstadoProceso 1,
// nothing drawn.
TEST_F(Perfiles, AFailedElementQueryNamesTheDrawer) {
  const float p1[3] = {0, 0, 0}, p2[3] = {6, 0, 0};
  const int colores[2] = {AZUL_M, AZUL_M};
  const float valores[2] = {0, 0};
  int bandera = 0;
  double b = 0.1, h = 0.2;
  const std::vector<std::pair<const char*, std::function<void()>>> casos = {
      {"RepElems3D", [&] { RepElems3D(99, p1, p2, 1, 0.01f, colores, valores, bandera); }},
      {"RepPerfilesE", [&] { RepPerfilesE(99, p1, p2, 1, colores, valores, "IPE"); }},
      {"RepPerfilIPN", [&] { RepPerfilIPN(99, p1, p2, 1, colores, valores, "IPN"); }},
      {"RepPerfilesTubulares", [&] { RepPerfilesTubulares(99, p1, p2, 1, colores, valores, "TUBV"); }},
      {"RepPerfilRECT", [&] { RepPerfilRECT(99, p1, p2, 0.01f, b, h, 1, colores, valores); }},
      {"RepBarraRedonda", [&] { RepBarraRedonda(99, 1, p1, p2, 0.01f, 0.2, 0.01, 24, 1, colores, valores); }},
      {"DatosLeyes", [&] {
         float w[kPuntosLey];
         DatosLeyes("ESFU", "Mz  ", 99, 1, kPuntosLey, w, 0);
       }},
  };
  const fs::path err = dir / "viga.err";
  size_t leido = 0;
  for (const auto& [nombre, dibujo] : casos) {
    EstadoProceso = 0;
    const Capa c = compila(
        [&] {
          gl::NewList(lista, gl::COMPILE);
          dibujo();
          gl::EndList();
        },
        lista);
    EXPECT_EQ(EstadoProceso, 1) << nombre;
    EXPECT_EQ(c.primitivas, 0) << nombre;
    if (IFERR != 0) {
      EXPECT_EQ(rt::confirma(IFERR), 0);
    }
    std::ifstream f(err, std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(f)), {});
    ASSERT_GE(t.size(), leido) << nombre;
    const std::string nuevo = t.substr(leido);
    leido = t.size();
    EXPECT_NE(nuevo.find("Detectado en: " + std::string(nombre)), std::string::npos) << nombre << "\n" << nuevo;
  }
  EXPECT_EQ(bandera, 1);
  EstadoProceso = 0;
}

// The drawable model in the solid model, truss bars of area 1e-3 (D = sqrt(0.02 / pi) = 0.08)
// but for bar 4 (node 1 (0, 0) to node 3 (4, 3)), which has neither section data nor area: its
// diameter from the area is 0, it has no body, and the drawing shows it as a line from node to
// node. Bar 2 joins node 3 to node 4, which stands on it: the zero-length message, nothing drawn
// for it, and bar 3, drawn after it, a body all the same.
TEST_F(ConCapas, ABarWithoutABodyIsALineAndAZeroLengthBarLeavesTheOthersDrawn) {
  cargaModelo("capas/sin_cuerpo.kvz");
  ReiniciaAvisos();
  ASSERT_EQ(gl::WglSelect(1, Mp_Ventanas.hModelo[0], 2), 0);
  pr.aplica();
  EstadoProceso = 0;
  const Capa c = Capa::de(pr, [] { mDiModel(); });
  EstadoProceso = 0;
  int lineas = 0, fuera = 0, barra1 = 0, barra3 = 0;
  for (const auto& f : c.figuras) {
    if (f.size() == 2) {
      // Beside the nodes' symbols: only bar 4's line, on 3x = 4y, from end to end.
      const double xm = (f[0].x + f[1].x) / 2, ym = (f[0].y + f[1].y) / 2;
      if (std::hypot(xm, ym) < 0.3 || std::hypot(xm - 4, ym) < 0.3 || std::hypot(xm - 4, ym - 3) < 0.3) continue;
      for (const P3& q : f) fuera += std::fabs(q.x * 0.6 - q.y * 0.8) > 0.02;
      lineas += std::min(f[0].x, f[1].x) < 0.1 && std::max(f[0].x, f[1].x) > 3.9;
    } else if (f.size() >= 3) {
      for (const P3& q : f) {
        barra1 += q.x > 0.5 && q.x < 3.5 && std::fabs(q.y) < 0.05;
        barra3 += q.y > 0.5 && q.y < 2.5 && std::fabs(q.x - 4) < 0.05;
      }
    }
  }
  EXPECT_GT(lineas, 0) << "bar 4 as a line";
  EXPECT_EQ(fuera, 0) << "every line is bar 4's";
  EXPECT_GT(barra1, 0) << "bar 1 a body";
  EXPECT_GT(barra3, 0) << "bar 3, after the zero-length bar, a body";
  for (const char* m : {"   Longitud de la linea cero", "   Linea =    2", "Error en dibujo del modelo (DiModel-"})
    EXPECT_NE(avisos("sin_cuerpo").find(m), std::string::npos) << m;
}

// The continuous beam of four sections (secciones.kvz): a rectangle 0.2 x 0.4 ("RECT"), a tube
// De 0.2, et 0.01 ("TUBV"), an IPE 200 of the catalogue and a frame bar of area alone. Each is
// drawn from (0, 0, 0) to (6, 0, 0), so its local y is the global Y and its local z the global
// Z, and the points of its first ring (x = 0) are its section's outline.
class Secciones : public Perfiles {
 protected:
  const char* modelo() const override { return "capas/secciones.kvz"; }
  std::set<std::pair<long, long>> anillo(int elemento, float tamano) {
    const float p1[3] = {0, 0, 0}, p2[3] = {6, 0, 0};
    const int colores[2] = {AZUL_M, AZUL_M};
    const float valores[2] = {0, 0};
    int bandera = 1;
    const Capa c = compila(
        [&] {
          gl::NewList(lista, gl::COMPILE);
          RepElems3D(elemento, p1, p2, 1, tamano, colores, valores, bandera);
          gl::EndList();
        },
        lista);
    EXPECT_EQ(bandera, 0) << elemento;
    EXPECT_EQ(EstadoProceso, 0) << elemento;
    std::set<std::pair<long, long>> r;
    for (const auto& q : c.puntos)
      if (std::fabs(q.p.x) < 1e-3) r.insert({std::lround(q.p.y * 1e4), std::lround(q.p.z * 1e4)});
    return r;
  }
  // Points given in metres, as the ring's keys (tenths of a millimetre).
  static std::set<std::pair<long, long>> puntos(std::initializer_list<std::pair<double, double>> l) {
    std::set<std::pair<long, long>> r;
    for (auto [y, z] : l) r.insert({std::lround(y * 1e4), std::lround(z * 1e4)});
    return r;
  }
};

TEST_F(Secciones, EachFamilyDrawsItsOutline) {
  // The rectangle: its 4 corners in the geometry map, 16 points in a force map (sides in halves).
  EXPECT_EQ(anillo(1, 0.08f), puntos({{0.1, 0.2}, {-0.1, 0.2}, {-0.1, -0.2}, {0.1, -0.2}}));
  orden(OrdenMapaEsfuerzos + 6);
  EXPECT_EQ(anillo(1, 0.08f),
            puntos({{0.1, 0}, {0.1, 0.1}, {0.1, 0.2}, {0.05, 0.2}, {0, 0.2}, {-0.05, 0.2}, {-0.1, 0.2}, {-0.1, 0.1},
                    {-0.1, 0}, {-0.1, -0.1}, {-0.1, -0.2}, {-0.05, -0.2}, {0, -0.2}, {0.05, -0.2}, {0.1, -0.2},
                    {0.1, -0.1}}));
  orden(OrdenMapaGeometria);
  // The tube: 12 points on the outer circle of radius 0.1, 12 on the inner one of 0.09.
  std::map<long, int> radios;
  for (auto [y, z] : anillo(2, 6e-3f)) ++radios[std::lround(std::hypot(y, z) / 10)];
  EXPECT_EQ(radios, (std::map<long, int>{{90, 12}, {100, 12}}));
  // The IPE 200 (b 100, h 200 mm): 16 points symmetric about both axes.
  const auto i = anillo(3, 2.85e-3f);
  EXPECT_EQ(i.size(), 16u);
  for (auto [y, z] : i) {
    EXPECT_TRUE(i.count({-y, z}) && i.count({y, -z})) << y << " " << z;
    EXPECT_LE(std::abs(y), 500);
    EXPECT_LE(std::abs(z), 1000);
  }
  EXPECT_TRUE(i.count({500, 1000}));
  // Area alone (0.02): a rectangle of that area twice as high as wide, b = sqrt(0.01) = 0.1.
  EXPECT_EQ(anillo(4, 0.02f), puntos({{0.05, 0.1}, {-0.05, 0.1}, {-0.05, -0.1}, {0.05, -0.1}}));
}

// The builders that ask the element service for their own dimensions, times the profile factor.
// The tube (De 0.2, et 0.01) by 1.5: 12 points every 30 degrees on R = 0.15, (0.15 cos, 0.15
// sin), and on R - t = 0.135 (0.9 of them). The rectangle's set given a wall e 0.02, by 2: b 0.4,
// h 0.8, e 0.04, so its corners are cut to (0.2, 0.36) and (0.16, 0.4), and the inner contour is
// the outer with y by (b - e) / b = 0.9 and z by (h - e) / h = 0.95. The allocated polylines are
// cleared first; an element the service does not know gives no outline.
TEST_F(Secciones, OutlineBuildersAskTheElementForTheirDimensions) {
  constexpr int N = 32;
  float c[2 * 2 * N];
  std::fill(std::begin(c), std::end(c), 9.0f);
  int puntos = -1, pol = -1, n[2] = {-1, -1};
  ContornoCircular(2, 1.5, c, N, puntos, "TUBV", 2, pol, n);
  ASSERT_EQ(pol, 2);
  EXPECT_EQ(puntos, 12);
  ASSERT_EQ(n[0], 12);
  ASSERT_EQ(n[1], 12);
  for (int i = 0; i < 12; ++i) {
    const double th = i * M_PI / 6;
    EXPECT_NEAR(c[i], 0.15 * std::cos(th), Tol) << i;
    EXPECT_NEAR(c[N + i], 0.15 * std::sin(th), Tol) << i;
    EXPECT_NEAR(c[2 * N + i], 0.135 * std::cos(th), Tol) << i;
    EXPECT_NEAR(c[3 * N + i], 0.135 * std::sin(th), Tol) << i;
  }
  for (int i = 12; i < N; ++i) EXPECT_EQ(c[i], 0.0f) << i;

  const int nPG = forma("PROE").n1;
  dobleMD(inicio("PROE") + 18 * nPG) = 0.02;  // e of set 1
  std::fill(std::begin(c), std::end(c), 9.0f);
  ContornoRectHueco(1, 2.0, c, N, puntos, "SHR", 2, pol, n);
  ASSERT_EQ(pol, 2);
  EXPECT_EQ(puntos, 8);
  ASSERT_EQ(n[0], 8);
  ASSERT_EQ(n[1], 8);
  const double exterior[8][2] = {{0.2, 0.36},   {0.16, 0.4},   {-0.16, 0.4}, {-0.2, 0.36},
                                 {-0.2, -0.36}, {-0.16, -0.4}, {0.16, -0.4}, {0.2, -0.36}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(c[i], exterior[i][0], Tol) << i;
    EXPECT_NEAR(c[N + i], exterior[i][1], Tol) << i;
    EXPECT_NEAR(c[2 * N + i], 0.9 * exterior[i][0], Tol) << i;
    EXPECT_NEAR(c[3 * N + i], 0.95 * exterior[i][1], Tol) << i;
  }
  for (int i = 8; i < N; ++i) EXPECT_EQ(c[2 * N + i], 0.0f) << i;

  for (auto* constructor : {&ContornoCircular, &ContornoRectHueco}) {
    pol = puntos = -1;
    constructor(99, 1.0, c, N, puntos, "TUBV", 2, pol, n);
    EXPECT_EQ(pol, 0);
    EXPECT_EQ(puntos, 0);
  }
}

// A plane element handed over as a member draws nothing and is no failure.
TEST_F(ConCapas, APlaneElementPassedAsAMemberDrawsNothing) {
  carga(ejemplo("placa.kvz"));
  ASSERT_EQ(gl::WglSelect(1, Mp_Ventanas.hModelo[0], 2), 0);
  EstadoInterfaz.modeloSolido = 1;
  EstadoInterfaz.modeloLineas = 0;
  const unsigned lista = gl::GenLists(1);
  const float p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0};
  const int colores[2] = {AZUL_M, AZUL_M};
  const float valores[2] = {0, 0};
  int bandera = 1;
  EstadoProceso = 0;
  const Capa c = compila(
      [&] {
        gl::NewList(lista, gl::COMPILE);
        RepElems3D(1, p1, p2, 1, 1.0f, colores, valores, bandera);
        gl::EndList();
      },
      lista);
  EXPECT_EQ(bandera, 0);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(c.primitivas, 0);
}

}  // namespace
}  // namespace korvane::prueba

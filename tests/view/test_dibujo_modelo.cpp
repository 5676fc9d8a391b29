// The drawing of the drawable model off screen: polygons, points and their symbols, supports by
// structure type, the render state, light and grid, and picking; the program's pane end to end.
// Pictures are probed at places worked out from the model and the view.
#include "modelo_prueba.h"
#include "rt/carpeta.h"
#include "retroalimentacion.h"
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

// An 800 x 600 pane whose model units are its pixels (or a window of model units given).
class DibujoModelo : public Dibujo {
 protected:
  DibujoModelo() { ancho = 800, alto = 600; }
  void SetUp() override {
    Dibujo::SetUp();
    IniAtributosModelo();
    // The view transform of the picks: none, the model's units are the pane's.
    TransformacionVista = TransformacionVistaKorvane{};
    CamaraModelo = CamaraModeloKorvane{};
    pixelesModelo(0, 800, 0, 600);
  }
  void TearDown() override {
    HayResultados = 0;
    paramsControl.IDPU = "TOEF";
    paramsControl.TIPEST = "EE_NR   ";
    EjeVertical = "????";
    Dibujo::TearDown();
  }
  void pixelesModelo(float x0, float x1, float y0, float y1) {
    kvM_Viewport(0, 800, 0, 600);
    // Bodies reach out of the plane of the drawing: a deep view holds them.
    gl::MatrixMode(gl::PROJECTION);
    gl::LoadIdentity();
    gl::Ortho(x0, x1, y0, y1, -1000, 1000);
    gl::MatrixMode(gl::MODELVIEW);
    gl::LoadIdentity();
    ExtensionModelo.TamPixel = (x1 - x0) / 800.0;
  }
  // A model placed in the store, its drawable model built.
  void modelo(const ModeloSintetico& m, const char* mapa = "GEOM") { colocaYConstruye(m, mapa); }
  static int cuenta(const Retro& r, int tipo) {
    int n = 0;
    for (const auto& p : r.primitivas) n += p.tipo == tipo;
    return n;
  }
};

ModeloSintetico cuadrado() {
  ModeloSintetico m;
  m.nudos = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  m.grupos = {GrupoSintetico{3, 4, {{1, 2, 3, 4, 1, 1}}}};
  return m;
}

// A grid of n x 1 unit plates along x and, as a group of its own, one more plate.
ModeloSintetico tira(int n) {
  ModeloSintetico m;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= n + 1; ++i) m.nudos.push_back({static_cast<double>(i), static_cast<double>(j), 0});
  GrupoSintetico a{3, 4, {}}, b{3, 4, {}};
  for (int i = 1; i <= n + 1; ++i) {
    const std::vector<int> e = {i, i + 1, n + 3 + i, n + 2 + i, 1, 1};
    (i <= n ? a : b).elementos.push_back(e);
  }
  m.grupos = {a, b};
  return m;
}

TEST_F(DibujoModelo, ImplodedSquareTakesTheElementColourFromTheGeometryMap) {
  modelo(cuadrado());
  // Values of the polygon exist: the geometry map draws it in the element colour all the same.
  {
    ParPropietarioMD par("####", "####");
    int p = 0;
    ASSERT_EQ(CREA("VAPO", "R", 1, 9, 1, p), 0);
    for (int k = 0; k < 9; ++k) realMD(p + k) = 100.0f * k;
  }
  pixelesModelo(0, 1, 0, 1);
  EstadoInterfaz.modeloSolido = 1;
  EstadoInterfaz.modeloLineas = 0;
  OpcionesDibujo.MallaImplosionada = 1;
  OpcionesDibujo.FactorImplosion = 0.1f;
  mDiModel();
  gl::CierraLote();
  const gl::Imagen im = gl::leePixeles();
  // 0.1 of the way to the centre: the square spans 0.05 .. 0.95 on both axes.
  EXPECT_TRUE(cerca(pixel(im, 80, 300), rgb(OpcionesDibujo.ColorElementos)));
  EXPECT_TRUE(cerca(pixel(im, 400, 66), rgb(OpcionesDibujo.ColorElementos)));
  EXPECT_TRUE(cerca(pixel(im, 16, 300), rgb(FondoM)));
  EXPECT_TRUE(cerca(pixel(im, 400, 12), rgb(FondoM)));
  EXPECT_TRUE(cerca(pixel(im, 784, 300), rgb(FondoM)));
}

TEST_F(DibujoModelo, PointsAloneDrawNothingAndSayNothing) {
  ModeloSintetico m = cuadrado();
  colocaSintetico(m);
  flagsModelo.SinElementos = 0;  // the element section not read yet
  EstadoProceso = 0;
  CreaModeloDibujo();
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_TRUE(forma("CPUN").hay);
  ReiniciaAvisos();
  mDiModel();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(contenido(".avs").find("No hay"), std::string::npos);
  EstadoProceso = 0;
}

TEST_F(DibujoModelo, LargeMeshesSayTheirProgressEveryFiveThousandPolygonsAndCanBeStopped) {
  modelo(tira(9999));
  ModeloDibujo.FiltroGrupo = 1;
  CreaModeloDibujo();
  ASSERT_EQ(ModeloDibujo.NPOL, 9999);
  mDiModel();
  EXPECT_EQ(ModeloDibujo.avisosPoligonos, 1);
  ModeloDibujo.FiltroGrupo = 0;
  CreaModeloDibujo();
  ASSERT_EQ(ModeloDibujo.NPOL, 10000);
  mDiModel();
  EXPECT_EQ(ModeloDibujo.avisosPoligonos, 2);
  EXPECT_EQ(kit::textoDeBarraEstado(6), "Fin dibujo polígonos");
  // The user's stop, waiting when the drawing lets the messages through: it ends at 5000.
  kit::Mensaje parar;
  parar.tipo = kit::MsjMenu;
  parar.valor = 4001;
  kit::publicaMensaje(parar);
  EstadoProceso = 0;
  const Retro r = Retro::de([] { mDiModel(); });
  EXPECT_EQ(EstadoProceso, 10);
  EXPECT_EQ(ModeloDibujo.avisosPoligonos, 1);
  EXPECT_LT(cuenta(r, gl::FB_POLYGON), 2 * 5000);
  EstadoProceso = 0;
}

// The truss of three bars in pixels: nodes at (100, 100), (500, 100), (500, 400).
ModeloSintetico celosiaPixeles() {
  ModeloSintetico m;
  m.nudos = {{100, 100, 0}, {500, 100, 0}, {500, 400, 0}};
  m.grupos = {GrupoSintetico{1, 2, {{1, 2, 1, 1}, {2, 3, 1, 1}, {1, 3, 1, 1}}}};
  return m;
}

TEST_F(DibujoModelo, SelectedNodeIsAHighlightSphereAndTheDrawingModesComeBack) {
  modelo(celosiaPixeles());
  const int dos = 2;
  actSelecNudos("ListaT      ", &dos, 1);
  auto& e = EstadoInterfaz;
  e.modeloLineas = 1, e.solidoConAristas = 1, e.modeloSolido = 0, e.modeloAlambre = 0, e.modeloPuntos = 1;
  OpcionesDibujo.BordesSolidos = 0;
  const Retro r = Retro::de([] { mDiModel(); });
  EXPECT_EQ(e.modeloLineas, 1);
  EXPECT_EQ(e.solidoConAristas, 1);
  EXPECT_EQ(e.modeloSolido, 0);
  EXPECT_EQ(e.modeloAlambre, 0);
  EXPECT_EQ(e.modeloPuntos, 1);
  // A filled sphere in the selection colour about node 2, at most 3 pixels across its radius.
  int caras = 0;
  float lejos = 0;
  for (const auto& p : r.primitivas)
    if (p.tipo == gl::FB_POLYGON && Retro::esColor(p.v[0], ROJO_B)) {
      ++caras;
      for (const auto& v : p.v) lejos = std::max(lejos, std::hypot(v.x - 500, v.y - 100));
    }
  EXPECT_GT(caras, 20);
  EXPECT_LE(lejos, 3.01f);
  EXPECT_GT(lejos, 2.5f);
}

TEST_F(DibujoModelo, PickingPassesDrawOnlyTheKindPicked) {
  modelo(celosiaPixeles());
  auto& o = OpcionesDibujo;
  o.PasadaSeleccion = 1;
  o.PunteroNudos = 1, o.PunteroElementos = 0;
  Retro r = Retro::de([] { mDiModel(); });
  EXPECT_EQ(cuenta(r, gl::FB_LINE) + cuenta(r, gl::FB_LINE_RESET), 0);
  EXPECT_GE(cuenta(r, gl::FB_POINT), 3);
  o.PunteroNudos = 0, o.PunteroElementos = 1;
  r = Retro::de([] { mDiModel(); });
  EXPECT_EQ(cuenta(r, gl::FB_POINT), 0);
  EXPECT_EQ(cuenta(r, gl::FB_LINE) + cuenta(r, gl::FB_LINE_RESET), 3);
  o.PasadaSeleccion = 0;
  o.PunteroElementos = 0;
}

// ---- Supports -------------------------------------------------------------------------------

TEST(Apoyos, TheSymbolsOfACodeFollowTheStructureType) {
  OpcionesDibujo.ApoyosSegunTipo = 1;
  const struct {
    int codigo;
    const char* tipo;
    std::vector<std::string> simbolos;
  } casos[] = {
      {1333, "EP_NR_XY", {"DX", "DY", "GZ"}},
      {1333, "EP_NR_XZ", {"DX", "GY", "DZ"}},
      {3333, "EE_NR", {"DGXYZ"}},
      {2111, "EE_NA", {"DXYZ"}},
      {3100, "EE_NR", {"DX"}},
      {4100, "EE_NR", {"DX"}},
      {333, "EP_EF_XY", {"DX", "DY"}},
      {1330, "EP_NA_XY", {"DX", "DY"}},
      {3003, "EM_NR_XY", {"DZ"}},
      {3222, "EM_NR_XY", {"GX", "GY"}},
      {3111, "EE_NR", {"DXYZ"}},
      {3000, "EE_NR", {}},
  };
  for (const auto& c : casos) EXPECT_EQ(ApoyosNudo(c.codigo, c.tipo), c.simbolos) << c.codigo << " " << c.tipo;
  OpcionesDibujo.ApoyosSegunTipo = 0;
  EXPECT_EQ(ApoyosNudo(1333, "EP_NR_XY"), std::vector<std::string>{"DGXYZ"});
  OpcionesDibujo.ApoyosSegunTipo = 1;
}

// The extent of a drawing along the three window axes.
struct Caja {
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  void con(const Vertice& v) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
};
Caja cajaDe(const Retro& r) {
  Caja c;
  for (const auto& p : r.primitivas)
    for (const auto& v : p.v) c.con(v);
  return c;
}

TEST_F(DibujoModelo, SupportsLieBelowTheirNodeOnTheSideOfTheirDirection) {
  // A roller of size 10 along x at (400, 300): its plate ends 1.6 s short of the node on -x.
  Caja c = cajaDe(Retro::de([] { DGXYZ("DX", 400, 300, 0, 10); }));
  EXPECT_NEAR(c.x0, 384, 0.6f);
  EXPECT_NEAR(c.x1, 400, 0.6f);
  EXPECT_LE(c.y1 - c.y0, 2 * 1.25f * 10 + 1);
  // A pin with the vertical axis y lies on -y; with z up, along z (seen end on: a square).
  EjeVertical = "EjeY";
  c = cajaDe(Retro::de([] { DGXYZ("DXYZ", 400, 300, 0, 10); }));
  EXPECT_NEAR(c.y0, 284, 0.6f);
  EXPECT_NEAR(c.y1, 300, 0.6f);
  EjeVertical = "EjeZ";
  c = cajaDe(Retro::de([] { DGXYZ("DXYZ", 400, 300, 0, 10); }));
  EXPECT_NEAR(c.x1 - c.x0, 2 * 15 * std::sqrt(0.5f), 0.8f) << "the base plate of radius 1.5 s, turned 45 degrees";
  EXPECT_TRUE(Retro::de([] { DGXYZ("DW", 400, 300, 0, 10); }).primitivas.empty());
}

TEST_F(DibujoModelo, CodeAboveFourThousandWarnsAndStillDrawsItsSupports) {
  paramsControl.TIPEST = "EE_NR   ";
  ReiniciaAvisos();
  const Retro r = Retro::de([] { EP_EF_XY(7, 4100, 0, 0, 400, 300, 0); });
  EXPECT_NE(contenido(".avs").find("* ATENCION * Tipo de punto 4100 no definido"), std::string::npos);
  int verde = 0;
  for (const auto& p : r.primitivas) verde += p.tipo == gl::FB_POLYGON && Retro::esColor(p.v[0], VERDE_B);
  EXPECT_GT(verde, 0) << "the roller of its x digit";
  EXPECT_EQ(cuenta(r, gl::FB_POINT), 0);
}

TEST_F(DibujoModelo, TrussNodeSphereStopsAtTenPixels) {
  modelo(celosiaPixeles());  // its nodes are of type 1 (truss bars only)
  Contadores.hayBNRE = 0;
  OpcionesDibujo.NudosSolidos = 1;
  EstadoInterfaz.modeloSolido = 1;
  EstadoInterfaz.modeloLineas = 0;
  // The area of a large section: 2 sqrt(5 a / pi) = 50 pixels, more than 10.
  const float a = 25 * 25 * 3.14159265f / 5;
  Caja c = cajaDe(Retro::de([a] { EP_EF_XY(1, 2000, 0, a, 400, 300, 0); }));
  EXPECT_NEAR(c.x1 - c.x0, 20, 0.8f);
  OpcionesDibujo.NudosSolidos = 0;
}

// ---- Render state, light and grid -----------------------------------------------------------

TEST_F(DibujoModelo, RenderStateAndLight) {
  auto& e = EstadoInterfaz;
  e.transparencia = 0, e.ocultas = 1, e.iluminacion = 1;
  EstadoDibujo("Activar");
  EXPECT_TRUE(gl::IsEnabled(gl::DEPTH_TEST));
  EXPECT_FALSE(gl::IsEnabled(gl::BLEND));
  EXPECT_TRUE(gl::IsEnabled(gl::LIGHTING));
  float v[4];
  gl::GetLightfv(gl::LIGHT0, gl::AMBIENT, v);
  EXPECT_FLOAT_EQ(v[0], 0.8f);
  gl::GetLightfv(gl::LIGHT0, gl::DIFFUSE, v);
  EXPECT_FLOAT_EQ(v[2], 0.8f);
  gl::GetLightfv(gl::LIGHT0, gl::SPECULAR, v);
  EXPECT_FLOAT_EQ(v[1], 1.0f);
  gl::GetLightfv(gl::LIGHT0, gl::POSITION, v);
  EXPECT_FLOAT_EQ(v[0], 1.0f);
  EXPECT_FLOAT_EQ(v[3], 1.0f);
  gl::GetMaterialfv(gl::FRONT, gl::SHININESS, v);
  EXPECT_FLOAT_EQ(v[0], 40.0f);
  EstadoDibujo("Desactivar");
  EXPECT_FALSE(gl::IsEnabled(gl::DEPTH_TEST));
  e.transparencia = 1;
  EstadoDibujo("Activar");
  EXPECT_TRUE(gl::IsEnabled(gl::BLEND));
  EXPECT_FLOAT_EQ(AlfaDibujo, 0.8f);
  EstadoDibujo("Desactivar");
  EXPECT_FALSE(gl::IsEnabled(gl::BLEND));
  Iluminacion(0);
  EXPECT_FALSE(gl::IsEnabled(gl::LIGHTING));
  e.transparencia = 0, e.iluminacion = 0;
}

// The grid of a flat model: points of the grid list counted in a view that holds them all.
int puntosMalla(std::vector<std::array<float, 3>> p, float x0, float x1) {
  const int n = static_cast<int>(p.size());
  std::vector<float> xyz(3 * n);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) xyz[i + n * k] = p[i][k];
  CajaCentroPuntos(xyz.data(), n, 3);
  OpcionesDibujo.MallaPuntos = 1;
  MallaPuntos();
  kvM_Ventana2D(x0, x1, x0, x1);
  const Retro r = Retro::de([] { gl::CallList(ListaMalla); });
  int c = 0;
  for (const auto& q : r.primitivas) c += q.tipo == gl::FB_POINT;
  return c;
}

TEST_F(DibujoModelo, GridOfFlatModels) {
  paramsControl.SISUNI = "mkN ";
  EtiquetasUnidades();
  // 20 x 10 m: spacing 2, i = 10, j = 5, m = 10: 40 x 40 points in one layer.
  EXPECT_EQ(puntosMalla({{0, 0, 0}, {20, 10, 0}}, -50, 70), 40 * 40);
  EXPECT_EQ(kit::textoDeBarraEstado(3), "Separación puntos:   2.000 m   ");
  // Size 5: spacing trunc(2.5) / 5 = 0.4, 44 x 44 x 4 points.
  EXPECT_EQ(puntosMalla({{0, 0, 0}, {5, 2, 0}}, -10, 15), 44 * 44 * 4);
  EXPECT_EQ(kit::textoDeBarraEstado(3), "Separación puntos:   0.400 m   ");
  // Depth in all three directions: no grid.
  EXPECT_EQ(puntosMalla({{0, 0, 0}, {5, 2, 3}}, -10, 15), 0);
  // No size, or below the smallest spacing of the rule: nothing divides by zero.
  EXPECT_EQ(puntosMalla({{1, 1, 0}}, -10, 15), 0);
  EXPECT_EQ(puntosMalla({{0, 0, 0}, {0.1f, 0.05f, 0}}, -1, 1), 44 * 44 * 4);
  OpcionesDibujo.MallaPuntos = 0;
}

// ---- Picking --------------------------------------------------------------------------------

TEST_F(DibujoModelo, PickRegionsAndTheNodeWinningOverItsBar) {
  modelo(celosiaPixeles());
  std::vector<int> l(10);
  int hits = 0;
  const int L = MaxElementosModelo;
  // A region of no size is 4 x 4 pixels: 1 pixel off the node hits it, 3 do not.
  SeleccionGL(0, 0, 101, 100, "NUDO", l.data(), 10, hits);
  EXPECT_EQ(l[0], L + 1);
  SeleccionGL(0, 10, 103, 100, "NUDO", l.data(), 10, hits);
  EXPECT_EQ(l[0], 0);
  SeleccionGL(16, 16, 103, 100, "NUDO", l.data(), 10, hits);
  EXPECT_EQ(l[0], L + 1);
  // On node 1 both its bars and the node lie under the pointer: the node wins.
  SeleccionGL(8, 8, 100, 100, "NUEL", l.data(), 10, hits);
  EXPECT_EQ(l[0], L + 1);
  SeleccionGL(8, 8, 300, 100, "ELEM", l.data(), 10, hits);
  EXPECT_EQ(l[0], 1);
  SeleccionGL(8, 8, 300, 100, "XXXX", l.data(), 10, hits);
  EXPECT_EQ(l[0], 0);
  EXPECT_NE(contenido(".avs").find("Modo de selección no válido"), std::string::npos);
  // The picks leave the model's naming as it was.
  EXPECT_EQ(OpcionesDibujo.PunteroNudos, 0);
  EXPECT_EQ(OpcionesDibujo.PasadaSeleccion, 0);
}

TEST_F(DibujoModelo, PlateUnderThePointerIsPickedAndHidesNoNode) {
  ModeloSintetico m;
  m.nudos = {{100, 100, 0}, {300, 100, 0}, {300, 300, 0}, {100, 300, 0}};
  m.grupos = {GrupoSintetico{3, 4, {{1, 2, 3, 4, 1, 1}}}};
  modelo(m);
  EstadoInterfaz.modeloSolido = 1;
  std::vector<int> l(10);
  int hits = 0;
  SeleccionGL(8, 8, 200, 200, "ELEM", l.data(), 10, hits);
  EXPECT_EQ(l[0], 1);
  SeleccionGL(8, 8, 300, 300, "NUEL", l.data(), 10, hits);
  EXPECT_EQ(l[0], MaxElementosModelo + 3);
}

// ---- The program's pane: window selection, zoom, the stress map of a plate ------------------

// The truss of celosia.kvz in its pane of 800 x 600, its geometry with its loads and no legend:
// the box 4 x 3 about (2, 1.5) fills the model area, y up.
struct PaneCelosia {
  static double px(double x) { return Encuadre{4, 3, 2, 1.5, 0}.px(x); }
  static double py(double y) { return Encuadre{4, 3, 2, 1.5, 0}.py(y); }
  // Kit units of a pixel (y up) of the pane.
  static int kx(double x) { return static_cast<int>(std::ceil(x * 10000 / 799)); }
  static int ky(double y) { return static_cast<int>(std::ceil((599 - y) * 10000 / 599)); }
};

TEST_F(EnProceso, WindowSelectionByDirectionAndByTheKeysHeld) {
  carga(ejemplo("celosia.kvz"));
  using P = PaneCelosia;
  const int v = Mp_Ventanas.hModelo[0];
  auto ventana = [&](double x0, double y0, double x1, double y1, int teclas) {
    RegistroMensaje r;
    r.ventana = v;
    r.valor = 1;
    r.x = P::kx(x0), r.y = P::ky(y0);
    EstadoRaton.banderas = {teclas == 1, teclas == 2, 0, 0, 0};
    kit::encolaBanda(P::kx(x1), P::ky(y1));
    SeleccionVentana(4, r);
  };
  // A window about node 3 (4, 3) that the bars 2-3 and 1-3 cross.
  const double x3 = P::px(4), y3 = P::py(3);
  ventana(x3 - 25, y3 + 25, x3 + 25, y3 - 40, 0);  // dragged to the right
  EXPECT_EQ(NudosSeleccionados(), std::vector<int>{3});
  EXPECT_TRUE(ElementosSeleccionados().empty());
  ventana(x3 + 25, y3 + 25, x3 - 25, y3 - 40, 0);  // to the left: the crossing bars too
  EXPECT_EQ(NudosSeleccionados(), std::vector<int>{3});
  EXPECT_EQ(ElementosSeleccionados(), (std::vector<int>{2, 3}));
  // The first modifier adds node 1; the second toggles node 3 off.
  const double x1 = P::px(0), y1 = P::py(0);
  ventana(x1 - 20, y1 + 20, x1 + 20, y1 - 20, 1);
  EXPECT_EQ(NudosSeleccionados(), (std::vector<int>{1, 3}));
  ventana(x3 - 20, y3 + 20, x3 + 20, y3 - 20, 2);
  EXPECT_EQ(NudosSeleccionados(), std::vector<int>{1});
  // A release where the button went down selects nothing new.
  ventana(x1, y1, x1, y1, 0);
  EXPECT_EQ(NudosSeleccionados(), std::vector<int>{1});
}

TEST_F(EnProceso, ZoomToARectangleAndADegenerateOne) {
  carga(ejemplo("celosia.kvz"));
  ASSERT_TRUE(PreparaPanel(Mp_Ventanas.hModelo[0]));
  auto& t = TransformacionVista;
  t.pan = {0, 0, 0};
  t.zoom = {1, 1, 1};
  ZoomRectangulo(800, 600, 300, 200, 400, 200);
  EXPECT_EQ(t.zoom[0], 1.0) << "no height: nothing";
  // 200 x 100 pixels about (200, 150): f = min(800/200, 600/100) = 4; one pixel of the pane is
  // what the box 4 x 3 left of the legend of the loads gives.
  ZoomRectangulo(800, 600, 100, 100, 300, 200);
  for (double z : t.zoom) EXPECT_DOUBLE_EQ(z, 4.0);
  const double u = 1 / Encuadre{4, 3, 2, 1.5, 0}.u();
  EXPECT_NEAR(t.pan[0], (400 - 200) * u * 4, 1e-5);
  EXPECT_NEAR(t.pan[1], (300 - 150) * u * 4, 1e-5);
}

TEST(ProgramaPlaca, StressMapShowsBothPlatesInRangeColoursAndTheRollersOfItsSupports) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("placa.kvz"), bytesDe(ejemplo("placa.kvz").string()));
  ASSERT_EQ(ejecutaKorvane(dir, "placa.kvz", "40120\n41151\n40209\n40505\nplaca.png\n"), 0)
      << bytesDe(dir.archivo("errores.txt"));
  const Decodificada p = leePNG(dir.archivo("placa.png"));
  ASSERT_EQ(p.ancho, 800);
  ASSERT_EQ(p.alto, 600);
  // The plate of 2 x 1 about (1, 0.5), left of the stress map's legend; rows of the picture
  // from the top.
  const Encuadre e{2, 1, 1, 0.5, franjaLeyenda()};
  auto fila = [](double y) { return static_cast<int>(std::lround(599 - y)); };
  auto col = [](double x) { return static_cast<int>(std::lround(x)); };
  auto px = [&](double x) { return e.px(x); };
  auto py = [&](double y) { return e.py(y); };
  ColoresIniciales();
  IniOpcionesDibujo();
  PaletaModelo();
  auto de = [](int c) {
    const auto& t = TablaColores;
    return std::array<int, 3>{static_cast<int>(std::lround(t.R[c] * 255)), static_cast<int>(std::lround(t.G[c] * 255)),
                              static_cast<int>(std::lround(t.B[c] * 255))};
  };
  auto igual = [](std::array<int, 3> a, std::array<int, 3> b) {
    return std::abs(a[0] - b[0]) <= 2 && std::abs(a[1] - b[1]) <= 2 && std::abs(a[2] - b[2]) <= 2;
  };
  const auto fondo = de(FondoM);
  EXPECT_TRUE(igual(p.en(0, 0), fondo));
  EXPECT_TRUE(igual(p.en(799, 599), fondo));
  for (double x : {0.5, 1.5}) {
    const auto c = p.en(col(px(x)), fila(py(0.5)));
    bool enRango = false;
    for (int k = 2; k <= 74; ++k) enRango = enRango || igual(c, de(RangoColores.ColoresRango[k]));
    EXPECT_TRUE(enRango) << "plate at x " << x;
  }
  // The rollers of node 1 (DX, DY) and node 4 (DX) in the light green of their pyramids; no
  // other node has a support a plane-stress model can have.
  const auto verde = de(VERDE_B);
  int izq1 = 0, abajo1 = 0, izq4 = 0, abajo4 = 0, otros = 0;
  const double x1 = px(0), y1 = py(0), y4 = py(1);
  for (int r = 0; r < p.alto; ++r)
    for (int c = 0; c < p.ancho; ++c) {
      if (!igual(p.en(c, r), verde)) continue;
      const double x = c, y = 599 - r;
      if (x <= x1 + 1 && x >= x1 - 25 && std::fabs(y - y1) <= 20) ++izq1;
      else if (y <= y1 + 1 && y >= y1 - 25 && std::fabs(x - x1) <= 20) ++abajo1;
      else if (x <= x1 + 1 && x >= x1 - 25 && std::fabs(y - y4) <= 20) ++izq4;
      else if (y <= y4 + 1 && y >= y4 - 25 && std::fabs(x - x1) <= 20) ++abajo4;
      else ++otros;
    }
  EXPECT_GT(izq1, 20);
  EXPECT_GT(abajo1, 20);
  EXPECT_GT(izq4, 20);
  EXPECT_EQ(abajo4, 0);
  EXPECT_EQ(otros, 0);
}

// Without windows a load and an analysis prepare the pane's drawing (its drawable model, view
// and ranges) but compile and draw nothing, nobody seeing it: the picture asked for draws the
// pane once, a second picture replays it, and it is the picture that a redraw made at once (as
// every analysis made it) gives.
TEST_F(EnProceso, AHeadlessAnalysisDrawsThePaneOnlyForItsPicture) {
  const int antes = DibujosPanel();
  carga(ejemplo("portico.kvz"));
  orden(40120);
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(DibujosPanel(), antes) << "nothing drawn by the load and the analysis";
  const int v = Mp_Ventanas.hModelo[0];
  EXPECT_TRUE(kit::ventanaDeDibujo(v)) << "a pane never drawn has a picture all the same";
  gl::Imagen debida, otra, inmediata;
  ASSERT_TRUE(gl::imagenVentana(v, debida)) << gl::ultimoError();
  EXPECT_EQ(DibujosPanel(), antes + 1);
  ASSERT_TRUE(gl::imagenVentana(v, otra));
  EXPECT_EQ(DibujosPanel(), antes + 1) << "a second picture replays the lists";
  EXPECT_EQ(otra.rgb, debida.rgb);
  RedibujaModelo();
  ASSERT_TRUE(gl::imagenVentana(v, inmediata));
  EXPECT_EQ(debida.rgb, inmediata.rgb);
  ASSERT_FALSE(debida.rgb.empty());
  const unsigned char fondo = debida.rgb[0];
  EXPECT_GT(std::count_if(debida.rgb.begin(), debida.rgb.end(), [fondo](unsigned char c) { return c != fondo; }), 1000)
      << "the pane shows the model";
}

// The user's script: each analysis followed by the image command writes the picture of the
// pane, the same after the second analysis of the same model as after the first.
TEST(ProgramaPortico, TheImageAfterEachAnalysisIsThePanesPicture) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("portico.kvz"), bytesDe(ejemplo("portico.kvz").string()));
  ASSERT_EQ(ejecutaKorvane(dir, "portico.kvz", "40120\n40505\nuno.png\n40120\n40505\ndos.png\n"), 0)
      << bytesDe(dir.archivo("errores.txt"));
  const Decodificada uno = leePNG(dir.archivo("uno.png")), dos = leePNG(dir.archivo("dos.png"));
  ASSERT_EQ(uno.ancho, 800);
  ASSERT_EQ(uno.alto, 600);
  EXPECT_EQ(uno.rgb, dos.rgb);
  const std::array<int, 3> fondo = uno.en(0, 0);
  int modelo = 0;
  for (int y = 0; y < uno.alto; ++y)
    for (int x = 0; x < uno.ancho; ++x) modelo += uno.en(x, y) != fondo;
  EXPECT_GT(modelo, 1000) << "the picture shows the model";
  EXPECT_EQ(bytesDe(dir.archivo("errores.txt")).find("En Guardar imagen"), std::string::npos);
}

// The pane's title names the increment of a nonlinear analysis of its model: a nonlinear arch
// loaded after the analysis of the nonlinear column, and drawn before its own, is drawn as when
// loaded alone, without the column's increments (13 of 10) in its title.
TEST(ProgramaArco, AModelLoadedAfterANonlinearAnalysisIsDrawnWithoutItsIncrements) {
  CarpetaTemporal dir;
  for (const auto& [modelo, origen] : {std::pair<std::string, std::string>{"euler.kvz", ejemplo("euler.kvz").string()},
                                       {"arco.kvz", std::string(KORVANE_TEST_DATA) + "/noli/arco.kvz"}})
    escribeBytes(dir.archivo(modelo), bytesDe(origen));
  // The picture that a run of the commands on the model given writes last.
  auto imagen = [&](const std::string& modelo, const std::string& ordenes) {
    EXPECT_EQ(ejecutaKorvane(dir, modelo, ordenes + "40505\nimagen.png\n"), 0) << bytesDe(dir.archivo("errores.txt"));
    return leePNG(dir.archivo("imagen.png")).rgb;
  };
  const std::vector<unsigned char> sola = imagen("arco.kvz", "");
  ASSERT_EQ(sola.size(), 800u * 600u * 3u);
  EXPECT_EQ(imagen("euler.kvz", "40120\n40145\narco.kvz\n"), sola);
}

}  // namespace
}  // namespace korvane::prueba

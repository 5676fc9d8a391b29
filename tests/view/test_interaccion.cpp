// Keys and drags of the model window change the view transform by their steps.
#include <functional>

#include "memory/memory.h"
#include "modelo_prueba.h"
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

class Interaccion : public Dibujo {
 protected:
  void SetUp() override {
    Dibujo::SetUp();
    IniVistaModelo();
    // 1001 x 1001 pixels: a pixel is 10 of the kit's units.
    kit::fijaTamano(ventana, 1001, 1001);
    TransformacionVista = TransformacionVistaKorvane{};
    ExtensionModelo.tamano = 50.0;
    ExtensionModelo.TamPixel = 0.25;
  }
  RegistroMensaje evento(int valor, int x = 0, int y = 0) {
    RegistroMensaje r;
    r.ventana = ventana;
    r.valor = valor;
    r.x = x;
    r.y = y;
    return r;
  }
  // A drag of button 1 with the action code, from (x0, y0) to (x1, y1) in pixels.
  void arrastra(int codigo, int x0, int y0, int x1, int y1) {
    ModosRaton.botones[1] = codigo;
    BotonRatonModelo(4, evento(1, 10 * x0, 10 * y0));
    MueveRatonModelo(6, evento(1, 10 * x1, 10 * y1));
    BotonRatonModelo(5, evento(1, 10 * x1, 10 * y1));
  }
};

TEST_F(Interaccion, CursorKeysStepByTheirMode) {
  auto& t = TransformacionVista;
  ModosRaton.teclas = 1;
  TeclaModelo(1, evento(258));
  TeclaModelo(1, evento(260));
  EXPECT_DOUBLE_EQ(t.elevacion, -1.0);
  EXPECT_DOUBLE_EQ(t.azimut, 1.0);
  ModosRaton.teclas = 2;
  TeclaModelo(1, evento(259));
  TeclaModelo(1, evento(261));
  EXPECT_DOUBLE_EQ(t.pan[1], -0.5);
  EXPECT_DOUBLE_EQ(t.pan[0], -0.5);
  ModosRaton.teclas = 3;
  TeclaModelo(1, evento(258));
  for (double z : t.zoom) EXPECT_DOUBLE_EQ(z, 1.0199999809265137);
  TeclaModelo(1, evento(259));
  for (double z : t.zoom) EXPECT_DOUBLE_EQ(z, 1.0199999809265137 * 0.9803921580314636);
  ModosRaton.teclas = 5;
  t.zoom = {1, 1, 1};
  TeclaModelo(1, evento(258));
  EXPECT_DOUBLE_EQ(t.zoom[1], 1.0199999809265137);
  EXPECT_DOUBLE_EQ(t.zoom[0], 1.0);
  // Without a key mode nothing changes.
  ModosRaton.teclas = 0;
  const auto antes = t;
  TeclaModelo(1, evento(258));
  EXPECT_EQ(t.elevacion, antes.elevacion);
  EXPECT_EQ(t.zoom, antes.zoom);
}

TEST_F(Interaccion, EscapeGivesBackTheDefaultInteractionAndKeepsTheView) {
  EstadoInterfaz.modeloSolido = 1;
  EstadoInterfaz.modeloLineas = 0;
  EstadoInterfaz.modosRaton[0] = 1;
  TransformacionVista.azimut = 33;
  TeclaModelo(1, evento(27));
  EXPECT_EQ(TransformacionVista.azimut, 33);
  EXPECT_EQ(EstadoInterfaz.modeloLineas, 1);
  EXPECT_EQ(EstadoInterfaz.modeloSolido, 0);
  EXPECT_EQ(EstadoInterfaz.modosRaton[0], 0);
}

TEST_F(Interaccion, DragsChangeTheViewByTheirCodes) {
  auto& t = TransformacionVista;
  arrastra(3, 100, 200, 100, 190);  // 10 px up: zoom in by 1.05
  for (double z : t.zoom) EXPECT_NEAR(z, 1.05, 1e-12);
  t.zoom = {1, 1, 1};
  arrastra(4, 100, 200, 100, 190);
  EXPECT_NEAR(t.zoom[0], 1.02, 1e-12);
  EXPECT_EQ(t.zoom[1], 1.0);
  // A quarter of a degree a pixel: 30 px right and 20 up turn 7.5 and -5 degrees.
  arrastra(1, 100, 200, 130, 180);
  EXPECT_DOUBLE_EQ(t.azimut, 7.5);
  EXPECT_DOUBLE_EQ(t.elevacion, -5.0);
  arrastra(2, 100, 200, 104, 220);
  EXPECT_DOUBLE_EQ(t.pan[0], 1.0);
  EXPECT_DOUBLE_EQ(t.pan[1], -5.0);
  t.pan = {0, 0, 0};
  arrastra(22, 100, 200, 104, 220);
  EXPECT_DOUBLE_EQ(t.pan[0], 0.0);
  EXPECT_DOUBLE_EQ(t.pan[1], 5.0) << "the opposite of the y part of code 2";
  // In perspective the zoom drag moves the camera.
  OpcionesDibujo.Ortogonal = 0;
  t.pan = {0, 0, -100};
  arrastra(3, 100, 200, 100, 190);
  EXPECT_NEAR(t.pan[2], -100 / 1.05, 1e-9);
}

// From the start (and after a load) the keys and a drag of the left button turn the model: a
// drag of 100 x 50 pixels is a moderate turn, 25 and 12.5 degrees; the arrow keys a degree.
TEST_F(Interaccion, TheLeftDragAndTheKeysTurnTheModelFromTheStart) {
  IniVistaModelo();
  EXPECT_EQ(ModosRaton.teclas, 1);
  EXPECT_EQ(ModosRaton.botones[1], 1);
  EXPECT_EQ(ModosRaton.botones[2], 0);
  EXPECT_EQ(ModosRaton.botones[3], 0) << "the right button keeps its pop-up menu";
  auto& t = TransformacionVista;
  BotonRatonModelo(4, evento(1, 3000, 3000));
  MueveRatonModelo(6, evento(1, 4000, 3500));
  BotonRatonModelo(5, evento(1, 4000, 3500));
  EXPECT_DOUBLE_EQ(t.azimut, 25.0);
  EXPECT_DOUBLE_EQ(t.elevacion, 12.5);
  TeclaModelo(1, evento(kit::TeclaDerecha));
  EXPECT_DOUBLE_EQ(t.azimut, 26.0);
}

TEST_F(Interaccion, MoveWithoutAButtonChangesNothing) {
  ModosRaton.botones[1] = 1;
  MueveRatonModelo(6, evento(0, 500, 500));
  EXPECT_EQ(TransformacionVista.azimut, 0.0);
}

TEST_F(Interaccion, StateWordIsSplitIntoItsBits) {
  RegistroMensaje r = evento(1);
  r.estado = 16 + 4 + 1;
  EstadoTeclasRaton(4, r);
  EXPECT_EQ(EstadoRaton.banderas, (std::array<int, 5>{1, 0, 1, 0, 1}));
  r.estado = -1;
  EstadoTeclasRaton(4, r);
  EXPECT_EQ(EstadoRaton.banderas, (std::array<int, 5>{1, 0, 1, 0, 1}));
  r.estado = 2 + 8;
  EstadoTeclasRaton(4, r);
  EXPECT_EQ(EstadoRaton.banderas, (std::array<int, 5>{0, 1, 0, 1, 0}));
}


// The items of "Ratón y teclas" carry a check, and the mode in force is the one checked: the
// turn after a load, then the one last chosen.
TEST_F(EnProceso, TheMouseModeInForceIsCheckedInItsMenu) {
  const int modos[] = {OrdenGirarModelo, OrdenDesplazarModelo, OrdenAmpliarModelo};
  std::function<const kit::ItemMenu*(const std::vector<kit::ItemMenu>&, int)> busca =
      [&](const std::vector<kit::ItemMenu>& items, int n) -> const kit::ItemMenu* {
    for (const auto& i : items) {
      if (i.tipo == kit::ItemMenu::Orden && i.orden == n) return &i;
      if (const auto* h = busca(i.hijos, n)) return h;
    }
    return nullptr;
  };
  const kit::MenuRecurso* menu = kit::menuDeRecursos(30002);
  ASSERT_NE(menu, nullptr);
  for (int n : modos) {
    const kit::ItemMenu* i = busca(menu->items, n);
    ASSERT_NE(i, nullptr) << n;
    EXPECT_TRUE(i->marcable) << i->texto;
  }
  carga(ejemplo("portico.kvz"));
  const int elegidos[] = {0, OrdenDesplazarModelo, OrdenAmpliarModelo, OrdenGirarModelo};
  for (int elegido : elegidos) {
    if (elegido) orden(elegido);
    const int enVigor = elegido ? elegido : OrdenGirarModelo;
    for (int n : modos) EXPECT_EQ(kit::menuMarcado(n), n == enVigor) << "tras " << elegido << ": " << n;
  }
}

}  // namespace
}  // namespace korvane::prueba

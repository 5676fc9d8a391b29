// The deformed shape: the automatic factor against the cantilever's closed form, the dialog of
// the factor and the colour dialogs in this process, and the program headless drawing the
// cantilever's tip where the camera puts it, with the undeformed shape under it.
#include <fstream>

#include "modelo_prueba.h"
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

// The cantilever of voladizo.kvz: L = 2 m, P = 10 kN at the tip, E = 2.1E8 kN/m2, I = 1E-5 m4,
// no shear deformation; one frame bar gives the beam's exact tip deflection P L^3 / (3 E I).
constexpr double L = 2.0;
constexpr double Flecha = 10.0 * L * L * L / (3 * 2.1e8 * 1.0e-5);  // 0.0126984 m

class DeformadaEnProceso : public EnProceso {
 protected:
  void analizado() {
    carga(fixture("capas/voladizo.kvz"));
    orden(40120);
    ASSERT_EQ(EstadoProceso, 0);
    ASSERT_NE(HayResultados, 0);
  }
};

TEST_F(DeformadaEnProceso, TheAutomaticFactorMakesTheLargestTranslationATenthOfTheModelsSize) {
  carga(fixture("capas/voladizo.kvz"));
  EXPECT_EQ(FactorDeformadaAutomatico(1), 0.0) << "no results yet";
  orden(40120);
  ASSERT_EQ(EstadoProceso, 0);
  // The model's size is its length; the largest translation is the tip's deflection.
  EXPECT_NEAR(FactorDeformadaAutomatico(1), 0.1 * L / Flecha, 1e-4 * 0.1 * L / Flecha);
  EXPECT_NEAR(FraccionDeformadaAutomatica, 0.1, 0.0);
  EXPECT_EQ(FactorDeformadaAutomatico(2), 0.0) << "a state that does not exist";
  EXPECT_EQ(FactorDeformadaAutomatico(0), 0.0);
}

TEST_F(DeformadaEnProceso, TheDialogSetsTheFactorAndRefusesWhatIsNotOne) {
  carga(fixture("capas/voladizo.kvz"));
  orden(40116);
  EXPECT_EQ(ExtensionModelo.FactorDeformada, 0.0) << "before the analysis: no dialog";
  EXPECT_EQ(EstadoProceso, 1) << "the command fails";
  EstadoProceso = 0;  // as the program's loop does after a command
  EXPECT_FALSE(kit::dialogoAbierto(DialogoFactorDeformada));
  EXPECT_NE(avisos("voladizo").find("No hay resultados del análisis"), std::string::npos);
  kit::cajasRegistradas().clear();
  orden(40120);
  const double automatico = 0.1 * L / Flecha;
  // What the user types in the field (the headless input, answered by Aceptar) or the button
  // pressed on the field as the dialog offers it.
  struct Caso {
    const char* tecleado;  // null: a button pressed
    int boton;
    double factor;  // afterwards
    bool rechazado = false;  // the value is refused and the command fails
  };
  const Caso casos[] = {
      {nullptr, 10, automatico},  // Aceptar at once takes the automatic factor offered
      {"25", 0, 25},
      {"", 0, 25},                // an empty line keeps what is offered: the factor in force
      {"abc", 0, 25, true},       // refused
      {"-3", 0, 25, true},        // refused
      {nullptr, 11, 25},          // Cancelar
      {nullptr, BotonFactorAutomatico, automatico},
      {"0", 0, 0},                // the undeformed model
  };
  for (const Caso& c : casos) {
    if (c.tecleado)
      kit::fijaEntrada(std::string(c.tecleado) + "\n");
    else
      kit::encolaBotonDialogo(c.boton);
    orden(40116);
    EXPECT_NEAR(ExtensionModelo.FactorDeformada, c.factor, 1e-9 * (1 + c.factor))
        << (c.tecleado ? c.tecleado : "button");
    EXPECT_EQ(EstadoProceso, c.rechazado ? 1 : 0) << (c.tecleado ? c.tecleado : "button");
    EstadoProceso = 0;
    EXPECT_EQ(OpcionesDibujo.DialogoDeformada, 0) << "closed again";
  }
  const std::string a = avisos("voladizo");
  EXPECT_NE(a.find("Factor de amplificación no válido: abc"), std::string::npos) << a;
  EXPECT_NE(a.find("Factor de amplificación no válido: -3"), std::string::npos) << a;
}

TEST_F(DeformadaEnProceso, TheColourDialogsSetTheLegendTitleUndeformedAndGridColours) {
  analizado();
  auto& o = OpcionesDibujo;
  const int titulo = o.ColorTitulo, malla = o.ColorMalla;
  kit::fijaEntrada("3\n");  // Rojo
  orden(40110);
  EXPECT_EQ(o.ColorRango, ROJO_M);
  // Four choices: Azul for the undeformed shape, Gris for the legend, the others left empty.
  kit::fijaEntrada("7\n\n2\n\n");
  orden(40260);
  EXPECT_EQ(o.ColorNoDeformada, AZUL_M);
  EXPECT_EQ(o.ColorTitulo, titulo);
  EXPECT_EQ(o.ColorRango, GRIS_O);
  EXPECT_EQ(o.ColorMalla, malla);
  // Cancelar changes nothing.
  kit::encolaBotonDialogo(11);
  orden(40110);
  EXPECT_EQ(o.ColorRango, GRIS_O);
}

// ---- The program headless ------------------------------------------------------------------

class DeformadaPrograma : public ProgramaSinVentanas {
 protected:
  void SetUp() override {
    ProgramaSinVentanas::SetUp();
    usa(fixture("capas/voladizo.kvz"));
  }
};

// The headless pane of 800 x 600: model area 798.6 x 598.6 (margin 0.7). The bar lies along x
// alone: view "VistaXY", Ex = 2, Ey = 0.2, the horizontal extent governs, visible size 1.5 x 2
// = 3 m over the model area (a geometry view has no legend) below the title's
// three lines (geometry, loads, the factor); the box's centre (1, 0) at the middle of that
// part, y up.
struct PanelVoladizo {
  static inline const Encuadre e{2, 0.2, 1, 0, 0, 3};
  static inline const double u = e.u();  // pixels a metre
  static double px(double x) { return e.px(x); }
  static double fila(double y) { return 599 - e.py(y); }  // picture rows from the top
};

// The rows of the pixels of a colour in one column of the picture, their mean (-1 when none).
double filaMedia(const Decodificada& p, int x, std::array<int, 3> color, int y0 = 0, int y1 = 600) {
  double s = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    if (std::abs(p.en(x, y)[0] - color[0]) <= 8 && std::abs(p.en(x, y)[1] - color[1]) <= 8 &&
        std::abs(p.en(x, y)[2] - color[2]) <= 8)
      s += y, ++n;
  return n ? s / n : -1;
}

std::array<int, 3> deTabla(int c) {
  return {static_cast<int>(std::lround(TablaColores.R[c] * 255)), static_cast<int>(std::lround(TablaColores.G[c] * 255)),
          static_cast<int>(std::lround(TablaColores.B[c] * 255))};
}

// How many columns between two places hold the colour on a row (within a pixel of it).
int columnasEn(const Decodificada& p, int x0, int x1, double fila, std::array<int, 3> color) {
  int n = 0;
  for (int x = x0; x < x1; ++x) {
    bool hay = false;
    for (int y = static_cast<int>(fila) - 1; y <= static_cast<int>(fila) + 2; ++y)
      hay = hay || (std::abs(p.en(x, y)[0] - color[0]) <= 8 && std::abs(p.en(x, y)[1] - color[1]) <= 8 &&
                    std::abs(p.en(x, y)[2] - color[2]) <= 8);
    n += hay;
  }
  return n;
}

// A deformed shape refused, before any analysis or for a factor that is none, fails the
// command: a script that asks for the picture of a deformed shape learns that it did not get one.
TEST_F(DeformadaPrograma, ARefusedDeformedShapeFailsTheCommand) {
  struct Caso {
    const char* ordenes;
    int estado;
    const char* dicho;
  };
  for (const Caso& c : {Caso{"40116\n\n", 1, "No hay resultados del an\xC3\xA1lisis"},
                        Caso{"40120\n40116\nabc\n", 1, "no v\xC3\xA1lido: abc"},
                        Caso{"40120\n40116\n20\n", 0, nullptr}}) {
    SCOPED_TRACE(c.ordenes);
    EXPECT_EQ(ejecuta(c.ordenes), c.estado);
    std::ifstream e(dir / "errores.txt");
    const std::string t((std::istreambuf_iterator<char>(e)), {});
    if (c.dicho) {
      EXPECT_NE(t.find(c.dicho), std::string::npos) << t;
    }
    EXPECT_EQ(t.find("Estado de salida") != std::string::npos, c.estado != 0) << t;
  }
}

TEST_F(DeformadaPrograma, TheTipOfTheCantileverLiesWhereTheFactorAndTheCameraPutIt) {
  // The factor 20 typed in the dialog; the picture saved as a user would.
  ASSERT_EQ(ejecuta("40120\n40116\n20\n40505\nveinte.png\n"), 0);
  const Decodificada p = leePNG((dir / "veinte.png").string());
  ASSERT_EQ(p.ancho, 800);
  ColoresIniciales();
  const auto barra = deTabla(Elemento);
  using P = PanelVoladizo;
  // The bar is drawn straight between its displaced ends: 90 % along, its line lies 90 % of
  // the tip's drop below the axis.
  const double caida = 20 * Flecha;  // 0.254 m, 67.6 pixels
  const int x = static_cast<int>(P::px(0.9 * L));
  EXPECT_NEAR(filaMedia(p, x, barra), P::fila(-0.9 * caida), 1.5);
  // The tip: the last column of the bar and the row of its end.
  int ultima = 0;
  for (int c = 0; c < 800; ++c)
    if (filaMedia(p, c, barra, 200, 450) >= 0) ultima = c;
  EXPECT_NEAR(ultima, P::px(L), 3.0);
  EXPECT_NEAR(filaMedia(p, ultima, barra, 200, 450), P::fila(-caida), 2.0);
  // Without 40123 nothing is drawn along the undeformed axis between the ends.
  EXPECT_EQ(columnasEn(p, static_cast<int>(P::px(0.2)), static_cast<int>(P::px(1.8)), P::fila(0), barra), 0);
}

// The factor goes with the load state as the same multiple of each state's automatic factor:
// 20 typed in state 1, whose tip drops by Flecha, is 2 in state 2, whose tip drops ten times as
// far, so that state 2 is drawn as deep as state 1 (200 times its drop, 2.5 m, would throw it
// off the pane); back in state 1 the factor is 20 again. The pane writes the factor whole.
TEST_F(DeformadaPrograma, TheFactorFollowsTheLoadStateAsAMultipleOfItsAutomaticOne) {
  usa(fixture("capas/voladizo_dos_estados.kvz"));
  ASSERT_EQ(ejecuta("40120\n40116\n20\n40206\n40505\nestado2.png\n40180\n40505\nestado1.png\n"), 0);
  ColoresIniciales();
  const auto barra = deTabla(Elemento);
  using P = PanelVoladizo;
  const double caida = 20 * Flecha;
  const int x = static_cast<int>(P::px(0.9 * L));
  for (const char* archivo : {"estado2.png", "estado1.png"}) {
    const Decodificada p = leePNG((dir / archivo).string());
    ASSERT_EQ(p.ancho, 800) << archivo;
    EXPECT_NEAR(filaMedia(p, x, barra, 200, 450), P::fila(-0.9 * caida), 1.5) << archivo;
  }
}

TEST_F(DeformadaPrograma, TheAutomaticFactorDrawsTheTipATenthOfTheLengthDownOverTheUndeformedBar) {
  // Aceptar on the automatic factor offered (an empty line), the undeformed shape under it, and
  // its colour made red in the colours' dialog (first choice 3, the others kept).
  ASSERT_EQ(ejecuta("40120\n40116\n\n40123\n40260\n3\n\n\n\n40505\nauto.png\n"), 0);
  const Decodificada p = leePNG((dir / "auto.png").string());
  ASSERT_EQ(p.ancho, 800);
  ColoresIniciales();
  using P = PanelVoladizo;
  const double caida = 0.1 * L;  // the largest translation a tenth of the model's size
  EXPECT_NEAR(filaMedia(p, static_cast<int>(P::px(0.9 * L)), deTabla(Elemento), 200, 450),
              P::fila(-0.9 * caida), 1.5);
  // The undeformed bar, dashed in red, along the axis: about half the columns between its ends.
  const int x0 = static_cast<int>(P::px(0.2)), x1 = static_cast<int>(P::px(1.8));
  const int rojas = columnasEn(p, x0, x1, P::fila(0), deTabla(ROJO_M));
  EXPECT_GT(rojas, (x1 - x0) / 4);
  EXPECT_LT(rojas, (x1 - x0) * 3 / 4) << "dashed";
}

}  // namespace
}  // namespace korvane::prueba

// Result maps of the program run in this process: the range and the legend of a moment map take
// the span moment that lies between a beam's ends, and the design map is the constraint map or
// the property map of the design model.
#include <sys/wait.h>

#include <set>

#include "modelo_prueba.h"
#include "rt/carpeta.h"
#include "retroalimentacion.h"
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

// The portal of portico_gravedad.kvz: pinned feet, columns of 4 m, a beam of 6 m under
// q = 20 kN/m, one section. By the joint rotations (no sway, by symmetry):
// EI theta (3/4 + 2/6) = q L^2 / 12, the beam's ends hog by 3 EI theta / 4 = 540/13 kN m and its
// middle sags by q L^2 / 8 - 540/13 = 630/13 kN m.
constexpr double Extremos = 540.0 / 13, Vano = 630.0 / 13;

TEST_F(EnProceso, TheMomentMapsRangeAndLegendReachTheSpanMoment) {
  carga(fixture("capas/portico_gravedad.kvz"));
  orden(40300);  // the loads hidden: the beam's colours are the map's alone
  orden(40120);
  ASSERT_EQ(EstadoProceso, 0);
  orden(OrdenMapaEsfuerzos + 6);  // Mz
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_EQ(EstadoInterfaz.TipoMapa, "ESFU");
  // The end values alone run from -540/13 (the hogging ends) to 0 (the pinned feet).
  const auto& T = RangoColores.UmbralesRango;
  const int m = NivelesEnUso() - 2;
  EXPECT_NEAR(T[1], -Extremos, 1e-3 * Extremos);
  EXPECT_NEAR(T[m], Vano, 1e-3 * Vano) << "the top of the range is the span moment";
  // The legend labels both ends, the span moment at its foot.
  const int panel = Mp_Ventanas.hModelo[0];
  ASSERT_GT(panel, 0);
  ASSERT_EQ(gl::WglSelect(1, panel, 2), 0);
  // Fed back as the PostScript picture is: drawn directly, no display list replayed.
  gl::DibujoDirecto(true);
  const Retro r = Retro::de([panel] { gl::dibujaVentana(panel, false); });
  gl::DibujoDirecto(false);
  EXPECT_TRUE(r.tieneTexto("   48.46")) << "630/13";
  EXPECT_TRUE(r.tieneTexto("  -41.54")) << "-540/13";
  // The middle of the beam in the colour of the range's top class, not in the grey beyond it.
  const std::string png = (dir / "mapa.png").string();
  kit::guardaImagen(panel, png);
  const Decodificada p = leePNG(png);
  ASSERT_EQ(p.ancho, 800);
  ColoresIniciales();
  int color = 0, clase = 0;
  ColorValorVista(static_cast<float>(0.999 * Vano), color, clase);
  EXPECT_EQ(clase, m - 1);
  const auto arriba = [&] {
    const auto& t = TablaColores;
    return std::array<int, 3>{static_cast<int>(std::lround(t.R[color] * 255)), static_cast<int>(std::lround(t.G[color] * 255)),
                              static_cast<int>(std::lround(t.B[color] * 255))};
  }();
  // The frame's box (6 x 4) fills the model's part of the pane, left of the legend, 1.5 times
  // over: the beam at y = 4, the middle of the span at x = 3.
  const Encuadre e{6, 4, 3, 2, franjaLeyenda()};
  const int y = p.alto - 1 - static_cast<int>(e.py(4));
  bool visto = false;
  for (int dy = -3; dy <= 3; ++dy) {
    const auto c = p.en(static_cast<int>(e.px(3)), y + dy);
    visto = visto || (std::abs(c[0] - arriba[0]) <= 12 && std::abs(c[1] - arriba[1]) <= 12 && std::abs(c[2] - arriba[2]) <= 12);
  }
  EXPECT_TRUE(visto) << "colour of the top class " << arriba[0] << " " << arriba[1] << " " << arriba[2];
}

// "Resultados > Mapas > Diseño" after a design run: the map of the design's constraints, each
// bar in the colour of its constraint's value, with no complaint of a function the drawing does
// not know ("DISE no implementadas", "RecuDISE").
TEST(MapaDiseno, TheDesignMapIsTheConstraintMapOfTheDesign) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("celosia.kvz"), bytesDe(std::string(KORVANE_TEST_DATA) + "/checks/celosia_diseno.kvz"));
  // The design by the default options ends with node 3's displacement beyond its limit by more
  // than ACC, which the run says with the exit status 2; the map is drawn all the same.
  const int r = ejecutaKorvane(dir, "celosia.kvz", "40118\n41171\n40505\ndiseno.png\n40124\n");
  ASSERT_TRUE(WIFEXITED(r) && (WEXITSTATUS(r) == 0 || WEXITSTATUS(r) == 2)) << bytesDe(dir.archivo("errores.txt"));
  const std::string todo = bytesDe(dir.archivo("celosia.avs")) + bytesDe(dir.archivo("celosia.err")) +
                           bytesDe(dir.archivo("errores.txt"));
  EXPECT_EQ(todo.find("no implementad"), std::string::npos) << todo;
  EXPECT_EQ(todo.find("RecuDISE"), std::string::npos) << todo;
  EXPECT_EQ(todo.find("Modo: DISE"), std::string::npos) << todo;
  const Decodificada p = leePNG(dir.archivo("diseno.png"));
  ASSERT_EQ(p.ancho, 800);
  // The bars carry colours of the range (the three stress constraints differ), not the
  // element colour of the geometry.
  ColoresIniciales();
  PaletaModelo();
  std::set<int> clases;
  for (int y = 0; y < p.alto; ++y)
    for (int x = 0; x < 700; ++x) {
      const auto c = p.en(x, y);
      for (int k = 2; k <= 73; ++k) {
        const int i = RangoColores.ColoresRango[k];
        const auto& t = TablaColores;
        if (std::abs(c[0] - std::lround(t.R[i] * 255)) <= 2 && std::abs(c[1] - std::lround(t.G[i] * 255)) <= 2 &&
            std::abs(c[2] - std::lround(t.B[i] * 255)) <= 2)
          clases.insert(k);
      }
    }
  EXPECT_GE(clases.size(), 2u) << "bars in colours of the range";
}

// The design map of a special design problem (a foundation, a plate girder) after its design
// run: the problem has no elements to colour by constraint, so the pane shows the geometry of
// the design, titled so, instead of failing the command in the title's question of the
// constraint kind of a constraint table the problem does not have.
TEST(MapaDiseno, TheDesignMapOfASpecialProblemIsItsGeometry) {
  for (const char* modelo : {"cim2", "va10"}) {
    SCOPED_TRACE(modelo);
    CarpetaTemporal dir;
    const std::string datos = std::string(modelo) + ".kvz";
    escribeBytes(dir.archivo(datos), bytesDe(std::string(KORVANE_TEST_DATA) + "/problems/" + datos));
    const int r = ejecutaKorvane(dir, datos, "40118\n41171\n40505\ndiseno.png\n40124\n");
    const std::string errores = bytesDe(dir.archivo("errores.txt"));
    // The status is the design's (the foundation's final design is not feasible, 2, and both
    // runs stop at their iteration limit, 7), never that of a failed command.
    ASSERT_TRUE(WIFEXITED(r));
    EXPECT_TRUE(WEXITSTATUS(r) == 0 || WEXITSTATUS(r) == 2 || WEXITSTATUS(r) == 7) << WEXITSTATUS(r) << errores;
    EXPECT_EQ(errores.find("TextoInfoModel"), std::string::npos) << errores;
    EXPECT_EQ(errores.find("Indice de restricci"), std::string::npos) << errores;
    EXPECT_EQ(leePNG(dir.archivo("diseno.png")).ancho, 800);
  }
}

}  // namespace
}  // namespace korvane::prueba

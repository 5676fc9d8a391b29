// The program in process, headless, driven by its input lines: the graphics editor opened by
// command 1355, its command lines, the chooser of a series file and the surface window.
#include "frame/frame_prueba.h"
#include "plots/plots.h"
#include "view/retroalimentacion.h"

namespace {

namespace kv = korvane;
namespace kit = korvane::kit;
using prueba::Frame;

TEST_F(Frame, TheGraphicsEditorTakesItsCommandsAndDrawsTheSeriesInTheSurfaceWindow) {
  kv::EnlazaSubsistemas();
  ASSERT_EQ(kv::IniKorvane(), 0) << ultimaCaja();
  kv::NombreFVOpt.clear();
  const std::string serie = std::string(KORVANE_TEST_DATA) + "/plots/serie.grf";
  kit::fijaEntrada("1355\nvars,1,2\ng2d\nescz 0 100\na\n" + serie + "\nzz\ns\n40124\n");
  kv::BucleMensajes();
  const auto& c = kv::ConfGraficos;
  EXPECT_EQ(c.VarX, 1);
  EXPECT_EQ(c.VarY, 2);
  EXPECT_EQ(c.G3D, 0);
  EXPECT_EQ(c.EscZ, 1);
  EXPECT_FLOAT_EQ(c.EscZMin, 0);
  EXPECT_FLOAT_EQ(c.EscZMax, 100);
  // The pane echoed each line and did not know "zz"; the tree's first kind drew nothing.
  const std::string panel = kv::EditorGraficosEstado.textoComandos;
  for (const char* l : {"vars,1,2\n", "g2d\n", "escz 0 100\n", "a\n", "zz\nComando desconocido\n", "s\n"})
    EXPECT_NE(panel.find(l), std::string::npos) << l << "\n" << panel;
  EXPECT_EQ(panel.find("Comando desconocido"), panel.rfind("Comando desconocido"));
  EXPECT_FALSE(kv::EditorGraficosEstado.abierto);
  // "a" drew the optimum values of the chosen series file in the surface window.
  EXPECT_EQ(kv::NombreFVOpt, serie);
  ASSERT_EQ(kv::Mp_Ventanas.superficieAbierta, 1);
  const int v = kv::Mp_Ventanas.hSuperficie;
  ASSERT_TRUE(kit::existeVentana(v));
  ASSERT_EQ(kv::gl::WglSelect(1, v, 2), 0);
  const auto r = kv::prueba::Retro::de([v] { kv::gl::dibujaVentana(v, false); });
  EXPECT_TRUE(r.tieneTexto("PCPM de prueba (f(x))")) << "the flat chart names its z in the title";
  EXPECT_EQ(kv::EstadoProceso, -1) << "40124 ended the program's loop";
  kv::CierreKorvane();
  kv::IniGraficos();
}

}  // namespace

// The genetic algorithm's graphs without windows: a run of the lattice example, headless, draws
// none of them while it goes on; each function window's picture is drawn when it is asked for,
// and it is the picture a window drawn at every generation shows; the run's files are the same.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "diferido_prueba.h"
#include "frame/frame_prueba.h"
#include "genetic/genetic.h"
#include "optdata/optdata.h"
#include "platform/gl/gl.h"
#include "platform/images/images.h"
#include "platform/kit/kit.h"
#include "plots/plots.h"
#include "view/view.h"

namespace {

namespace kv = korvane;
namespace kit = korvane::kit;
using prueba::Frame;

// What a run leaves: its output files and the pictures of its function windows.
struct Huella {
  std::map<std::string, std::string> archivos;
  std::vector<std::vector<unsigned char>> imagenes;
};

class AgDiferido : public prueba::ConCorridas<Frame, Huella> {
 protected:
  void SetUp() override {
    ConCorridas::SetUp();
    // Eight generations of the example: the same graphs, in a fifth of its time.
    std::string datos = prueba::lee(std::string(KORVANE_SOURCE_DIR) + "/examples/celosia_ag.kvz");
    const std::size_t p = datos.find("MAXGEN = 40,");
    ASSERT_NE(p, std::string::npos);
    datos.replace(p, 12, "MAXGEN = 8, ");
    prueba::escribe(dir / "celosia_ag.kvz", datos);
    ASSERT_TRUE(prueba::arrancaYCarga(dir, "celosia_ag.kvz", 4000000)) << ultimaCaja();
  }
  void TearDown() override {
    kv::CierreKorvane();
    ::unsetenv("KORVANE_RAIZ");
    ConCorridas::TearDown();
  }
  // The run; cadaGeneracion: every function window drawn after every generation, as on a
  // screen. dibujados: the graphs drawn while the run went on.
  int dibujosPanel = 0;  // the model pane's pictures drawn while the last run went on
  Huella corre(bool cadaGeneracion, long& dibujados) override {
    const int panel = kv::DibujosPanel();
    dibujados = prueba::correOrdenes("40121\n", kv::enganchesAG.redibujoModelo, cadaGeneracion,
                                     kv::GraficosAGDibujados);
    dibujosPanel = kv::DibujosPanel() - panel;
    Huella h;
    h.archivos = prueba::salidasDe(dir, "celosia_ag");
    for (int i = 0; i < kv::Mp_Ventanas.iFCount; ++i) {
      const int v = kv::Mp_Ventanas.hFuncion[static_cast<std::size_t>(i)];
      kv::gl::Imagen im;
      EXPECT_TRUE(kv::gl::imagenVentana(v, im)) << kv::gl::ultimoError();
      EXPECT_FALSE(kv::FuncionDebida(v)) << "the picture taken drew window " << v;
      h.imagenes.push_back(im.rgb);
    }
    return h;
  }
};

TEST_F(AgDiferido, TheGraphsAreDrawnWhenTheirPictureIsAsked) {
  // The run drawn at every generation is the second one compared.
  int panelDiferido = -1;
  const prueba::Corridas<Huella> c = comparadas([&] { panelDiferido = dibujosPanel; });
  ASSERT_GE(kv::comunAG.NGENACT, kv::comunAG.MAXGEN) << "the run went through its generations";
  ASSERT_GE(kv::Mp_Ventanas.iFCount, 2);
  EXPECT_EQ(c.dibujosDiferida, 0) << "no graph drawn while the run went on";
  EXPECT_EQ(panelDiferido, 0) << "nor the model pane, redrawn at every generation";
  EXPECT_GT(c.dibujosCadaCiclo, kv::comunAG.MAXGEN) << "every generation drew its graphs";
  ASSERT_EQ(c.diferida.imagenes.size(), static_cast<std::size_t>(kv::Mp_Ventanas.iFCount));
  ASSERT_EQ(c.diferida.imagenes.size(), c.cadaCiclo.imagenes.size());
  for (std::size_t i = 0; i < c.diferida.imagenes.size(); ++i) {
    const auto& im = c.diferida.imagenes[i];
    ASSERT_FALSE(im.empty());
    const unsigned char fondo = im[0];
    EXPECT_GT(std::count_if(im.begin(), im.end(), [fondo](unsigned char b) { return b != fondo; }), 0)
        << "window " << i + 1 << " shows its graphs";
    EXPECT_TRUE(im == c.cadaCiclo.imagenes[i])
        << "window " << i + 1 << ": the owed picture is the one of a window drawn at every generation";
  }
  for (const auto& [ext, texto] : c.diferida.archivos) EXPECT_TRUE(texto == c.cadaCiclo.archivos.at(ext)) << ext;
}

}  // namespace

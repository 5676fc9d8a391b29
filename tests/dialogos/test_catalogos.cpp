// The catalogue dialogs without windows: the whole catalogue in the grid, an entry looked up in
// the model's units, a missing or too long catalogue, the grid saved as text and HTML.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/files.h"
#include "memory/memory.h"
#include "frame/frame.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "sections/sections.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons see the exact bytes on disk; a file that cannot be opened
// gives an empty string.
std::string lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CatalogoDialogo : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    kit::reiniciaKit();
    ReiniciaAvisos();
    EstadoProceso = 0;
    ASSERT_EQ(INICMD(200000), 0);  // PROCAT reads through the catalogue arrays of the store
    // Process id and test name together keep test processes running side by side out of each
    // other's files. The directory is cleared first in case an earlier process with the same id
    // left one behind.
    dir = fs::temp_directory_path() / ("korvane_catalogos_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The catalogue folder outlives the fixture, and one test points it at the directory deleted
    // below, so it is set back here for the tests that follow.
    PonCarpetaCatalogos("");
    kit::reiniciaKit();
    fs::remove_all(dir);
  }
  // One string per grid row, with the tabs between cells kept. Empty text gives no rows, and a
  // newline at the very end adds none.
  static std::vector<std::string> filas(int dialogo, int campo) {
    std::vector<std::string> f;
    std::istringstream in(kit::campoTexto(dialogo, campo));
    for (std::string l; std::getline(in, l);) f.push_back(l);
    return f;
  }
};

TEST_F(CatalogoDialogo, TheSectionTableListsTheEntriesAndLooksOneUpInTheModelsUnits) {
  Catalogo cat;
  ASSERT_EQ(LeeTablaCatalogo(DialogoPerfiles, "IPE", cat), 0);
  const auto f = filas(DialogoPerfiles, CampoCatTabla);
  // Two heading rows, names and then units, come before the entries, so entry k counted from 0 is
  // at f[2 + k].
  ASSERT_EQ(static_cast<int>(f.size()), 2 + cat.NE);
  EXPECT_EQ(f[0].rfind("Nombre\tA\tIy\tIz", 0), 0u) << f[0];
  EXPECT_EQ(f[1].rfind("\tcm2\tcm4", 0), 0u) << f[1];
  // The rows follow the file: IPE 80, 100, ... the eleventh is the IPE 300.
  EXPECT_EQ(f[2 + 10].rfind("300\t53.81\t8356\t603.8", 0), 0u) << f[2 + 10];
  std::vector<std::pair<std::string, double>> v;
  ASSERT_EQ(BuscaEnCatalogo(DialogoPerfiles, cat, "IPE", "300", "mkN", v), 0);
  std::map<std::string, double> m(v.begin(), v.end());
  // Areas go from cm2 to m2 by 1e-4 and inertias from cm4 to m4 by 1e-8: 53.81 becomes 0.005381
  // and 8356 becomes 8.356e-5. The tolerances shrink with the values.
  EXPECT_NEAR(m["A"], 5.381e-3, 1e-12);  // 53.81 cm2
  EXPECT_NEAR(m["Iy"], 8.356e-5, 1e-14);  // 8356 cm4
  EXPECT_NEAR(m["h"], 0.30, 1e-12);
  // The newline and tab around A tie the match to a whole name at the start of a row, so a longer
  // name containing an A cannot satisfy it.
  EXPECT_NE(kit::campoTexto(DialogoPerfiles, CampoCatValores).find("\nA\t0.005381\t"), std::string::npos)
      << kit::campoTexto(DialogoPerfiles, CampoCatValores);
  // v still holds the values of the 300 here, so finding it empty afterwards shows that a failed
  // look-up clears its output.
  EXPECT_EQ(BuscaEnCatalogo(DialogoPerfiles, cat, "IPE", "333", "mkN", v), 1);
  EXPECT_TRUE(v.empty());
}

TEST_F(CatalogoDialogo, AMissingCatalogueLeavesAnEmptyGridWithLeecatsMessage) {
  Catalogo cat;
  EXPECT_EQ(LeeTablaCatalogo(DialogoPerfiles, "NOHAY", cat), 1);
  EXPECT_EQ(kit::campoTexto(DialogoPerfiles, CampoCatTabla), "");
  EXPECT_EQ(EstadoProceso, 0) << "the dialog goes on";
  EXPECT_EQ(LeeTablaCatalogo(DialogoPerfiles, "../x", cat), 1) << "a name of the folder only";
}

TEST_F(CatalogoDialogo, OverTwoHundredEntriesShowTwoHundredAndCountTheRest) {
  fs::create_directories(dir / "Perfiles");
  std::ofstream o(dir / "Perfiles" / "LARGO.PER");
  o << "PERF A\n     cm2\n";
  for (int i = 1; i <= 250; ++i) o << "P" << i << " " << i << ".0\n";
  // Closing flushes the stream; the entries must be on disk before the catalogue is read.
  o.close();
  PonCarpetaCatalogos(dir.string());
  Catalogo cat;
  ASSERT_EQ(LeeTablaCatalogo(DialogoPerfiles, "LARGO", cat), 0);
  const auto f = filas(DialogoPerfiles, CampoCatTabla);
  // 2 heading rows + 200 entries = 202, and the notice must count the other 250 - 200 = 50.
  ASSERT_EQ(f.size(), 202u);
  EXPECT_EQ(f.back(), "P200\t200");
  // Fatal on purpose: back() on an empty list would be undefined behaviour.
  ASSERT_FALSE(kit::cajasRegistradas().empty());
  EXPECT_NE(kit::cajasRegistradas().back().texto.find("quedan 50 sin mostrar"), std::string::npos)
      << kit::cajasRegistradas().back().texto;
}

TEST_F(CatalogoDialogo, TheGridSavesAsTextAndAsHtml) {
  // The grid is filled by hand, so no catalogue is involved. The last row carries the characters
  // HTML must escape, which the text file has to keep as they are.
  kit::ponCampo(DialogoPerfiles, CampoCatTabla, "Nombre\tA\n300\t53.8\nL<&>\t1");
  ASSERT_TRUE(kit::guardaRejilla(DialogoPerfiles, CampoCatTabla, (dir / "t.txt").string(), false));
  EXPECT_EQ(lee(dir / "t.txt"), "Nombre\tA\n300\t53.8\nL<&>\t1");
  ASSERT_TRUE(kit::guardaRejilla(DialogoPerfiles, CampoCatTabla, (dir / "t.html").string(), true));
  const std::string h = lee(dir / "t.html");
  EXPECT_NE(h.find("<tr><td>300</td><td>53.8</td></tr>"), std::string::npos) << h;
  EXPECT_NE(h.find("<td>L&lt;&amp;&gt;</td>"), std::string::npos) << h;
  // The folder "no" is never created, so the file cannot be opened and the save must report
  // failure.
  EXPECT_FALSE(kit::guardaRejilla(DialogoPerfiles, CampoCatTabla, (dir / "no" / "t.txt").string(), false));
}

TEST_F(CatalogoDialogo, TheDialogHeadlessTakesItsQueuedButtonsThenCloses) {
  // Entry and button are set before the call because the dialog runs through to its closing before
  // it returns. Its fields can still be read afterwards.
  kit::ponCampo(DialogoMateriales, CampoCatEntrada, "S275");
  kit::encolaBotonDialogo(BotonCatBuscar);
  dia_BaseMateriales();
  EXPECT_FALSE(kit::dialogoAbierto(DialogoMateriales));
  EXPECT_NE(kit::campoTexto(DialogoMateriales, CampoCatTabla).find("S275"), std::string::npos);
  EXPECT_NE(kit::campoTexto(DialogoMateriales, CampoCatValores).find("\nE\t"), std::string::npos)
      << kit::campoTexto(DialogoMateriales, CampoCatValores);
}

}  // namespace
}  // namespace korvane

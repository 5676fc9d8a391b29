// The program installed under a prefix of its own and run from there as a user runs it: from
// another folder, on an example of the installation, finding its catalogues and its help under
// share/korvane, and writing its results where the installation root or the user's data folder
// says.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

namespace fs = std::filesystem;

std::string citado(const fs::path& p) {
  std::string c(1, '\'');
  c.append(p.string()).push_back('\'');
  return c;
}

// Run as the shell runs it; as root, under the account "nobody", so that the installation (the
// root's) is a folder the user cannot write, as it is for anyone but its owner.
int ejecuta(const std::string& orden) {
  const std::string usuario = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  return std::system((usuario + "sh -c \"" + orden + "\"").c_str());
}

class Instalado : public ::testing::Test {
 protected:
  CarpetaTemporal dir;
  fs::path prefijo, datos, trabajo;

  void SetUp() override {
    prefijo = dir.archivo("prefijo");
    datos = dir.archivo("datos");
    trabajo = dir.archivo("trabajo");
    const std::string orden = citado(KORVANE_CMAKE) + " --install " + citado(fs::path(KORVANE_EXE).parent_path()) +
                              " --prefix " + citado(prefijo) + " > " + citado(dir.archivo("instala.txt")) + " 2>&1";
    ASSERT_EQ(std::system(orden.c_str()), 0) << bytesDe(dir.archivo("instala.txt"));
    // The installation is read only for its users, whoever installed it; the user's folders
    // are theirs.
    ASSERT_EQ(std::system(("chmod -R a-w " + citado(prefijo / "share")).c_str()), 0);
    for (const fs::path& p : {datos, trabajo}) {
      fs::create_directories(p);
      ::chmod(p.c_str(), 0777);
    }
    ::chmod(dir.archivo("").c_str(), 0755);
  }
  void TearDown() override { std::system(("chmod -R u+w " + citado(prefijo)).c_str()); }

  // The installed program headless in the work folder on one of its files there.
  int korvane(const std::string& modelo, const std::string& entrada) {
    escribeBytes((trabajo / "entrada.txt").string(), entrada);
    return ejecuta("cd " + citado(trabajo) + " && env -u KORVANE_RAIZ -u KORVANE_RECURSOS -u KORVANE_CATALOGOS" +
                   " HOME=" + citado(trabajo) + " XDG_CONFIG_HOME=" + citado(trabajo / "conf") +
                   " XDG_DATA_HOME=" + citado(datos) + " KORVANE_KIT=headless " +
                   citado(prefijo / "bin" / "korvane") + " " + modelo +
                   " < entrada.txt > salida.txt 2> errores.txt");
  }
};

TEST_F(Instalado, TheInstalledProgramFindsItsDataAndWritesTheUsersResultsInTheUsersFolder) {
  const fs::path compartida = prefijo / "share" / "korvane";
  for (const char* f : {"Perfiles/IPE.PER", "Perfiles/UPN.PER", "Materiales/ACERO.BDM", "recursos/menus.txt",
                        "recursos/ayuda/indice.html", "ejemplos/portico.kvz", "ejemplos/celosia_ag.kvz"})
    EXPECT_TRUE(fs::is_regular_file(compartida / f)) << f;
  ASSERT_TRUE(fs::is_regular_file(prefijo / "bin" / "korvane"));

  // A frame of catalogue profiles and steel, copied from the installed examples to the user's
  // folder: its listing beside it, its catalogue values found under share/korvane.
  fs::copy_file(compartida / "ejemplos" / "portico.kvz", trabajo / "portico.kvz");
  fs::copy_file(compartida / "ejemplos" / "celosia_ag.kvz", trabajo / "celosia_ag.kvz");
  ::chmod((trabajo / "portico.kvz").c_str(), 0666);
  ::chmod((trabajo / "celosia_ag.kvz").c_str(), 0666);
  ASSERT_EQ(korvane("portico.kvz", "40120\n40602\n40124\n"), 0) << bytesDe((trabajo / "errores.txt").string());
  const std::string rst = bytesDe((trabajo / "portico.rst").string());
  EXPECT_NE(rst.find("IPE"), std::string::npos) << "the profiles' family in the listing";
  EXPECT_EQ(bytesDe((trabajo / "portico.err").string()), "");
  // Without windows the help command names the installed help's file.
  EXPECT_NE(bytesDe((trabajo / "errores.txt").string()).find((compartida / "recursos/ayuda/indice.html").string()),
            std::string::npos)
      << bytesDe((trabajo / "errores.txt").string());

  // The genetic algorithm's trace goes to the results folder: the user's data folder, since the
  // installation cannot be written.
  ASSERT_EQ(korvane("celosia_ag.kvz", "40121\n40124\n"), 0) << bytesDe((trabajo / "errores.txt").string());
  EXPECT_TRUE(fs::is_regular_file(datos / "korvane" / "Resultados" / "datosxyz.grf"));
  EXPECT_FALSE(fs::exists(compartida / "Resultados"));
}

}  // namespace
}  // namespace korvane::prueba

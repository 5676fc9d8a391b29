// The resources of the frame: the shipped menus and tool bar, and a damaged or missing
// resource file, which fails the start-up naming the file and the line.
#include <set>

#include "frame/frame_prueba.h"

namespace kv = korvane;
namespace kit = korvane::kit;

namespace prueba {
namespace {

// Runs the kit's resource loader against the default resources and against a small set written to
// a scratch folder. SetUp writes a sound set, a test may damage or remove one file, and carga()
// points KORVANE_RECURSOS at the folder and returns the loader's error text. The first test leaves
// the variable alone, and the last one lets the program itself do the loading.
class Recursos : public Frame {
 protected:
  fs::path carpeta;
  void SetUp() override {
    Frame::SetUp();
    carpeta = dir / "recursos";
    base();
  }
  // A sound set of resources.
  void base() {
    // Rewrites all three text files, so calling it again undoes the damage of an earlier case. The
    // icon must exist because barra.txt names it.
    fs::create_directories(carpeta / "iconos");
    escribe(carpeta / "iconos" / "a.xpm", "/* XPM */\n");
    escribe(carpeta / "menus.txt", "MENU 30001\n  ORDEN 40145 \"Cargar\"\nFIN\n");
    escribe(carpeta / "barra.txt", "BOTON 40145 a.xpm \"Cargar\"\n");
    escribe(carpeta / "dialogos.txt", "DIALOGO 110 \"Progreso\" 300 100\n  ENTERO 1 0 0 90 24\n"
                                      "  BOTON 2 100 50 90 24 \"Cerrar\"\nFIN\n");
  }
  // The environment belongs to the whole process: left set, the variable would send later tests to
  // this folder.
  void TearDown() override {
    ::unsetenv("KORVANE_RECURSOS");
    Frame::TearDown();
  }
  // Returns an empty text when the load succeeds, which is why a failure without a text has to be
  // reported here.
  std::string carga() {
    ::setenv("KORVANE_RECURSOS", carpeta.c_str(), 1);
    kit::reiniciaKit();
    std::string error;
    // The text says whether the resources loaded; a load that fails with no text fails here.
    if (!kit::cargaRecursos(error) && error.empty()) ADD_FAILURE() << "carga fallida sin texto";
    return error;
  }
};

// Walks the tree depth first; an item of another type adds nothing itself, but its children are
// still visited.
void recorre(const std::vector<kit::ItemMenu>& items, std::vector<int>& ordenes) {
  for (const auto& i : items) {
    if (i.tipo == kit::ItemMenu::Orden) ordenes.push_back(i.orden);
    recorre(i.hijos, ordenes);
  }
}

TEST_F(Recursos, EveryShippedItemAndButtonIsACommandOfTheProgram) {
  std::string error;
  ASSERT_TRUE(kit::cargaRecursos(error)) << error;
  std::vector<int> ordenes;
  for (int menu : {kv::MenuInicio, kv::MenuCompleto, kit::MenuEmergente, 30004}) {
    const kit::MenuRecurso* m = kit::menuDeRecursos(menu);
    ASSERT_NE(m, nullptr) << menu;
    recorre(m->items, ordenes);
  }
  // A button whose orden is 0 carries no command and is left out of the check.
  for (const auto& b : kit::botonesDeRecursos())
    if (b.orden) ordenes.push_back(b.orden);
  const std::set<int> propias = {kv::OrdenAbrirTexto,    kv::OrdenAyuda,         kv::OrdenAcercaDe,
                                 kv::OrdenMatrices,      kv::OrdenTablaPerfiles, kv::OrdenBaseMateriales};
  for (int n : ordenes) {
    const bool disposicion = !kv::DisposicionDeOrden(n).empty();
    EXPECT_TRUE(!kv::NombreOrden(n).empty() || propias.contains(n) || disposicion ||
                (n >= 40223 && n <= 40242))
        << n << " is no command of the frame";
  }
  // Without a minimum, a tool bar loaded empty would pass the loop above unnoticed.
  EXPECT_GE(kit::botonesDeRecursos().size(), 10u);
}

TEST_F(Recursos, ASoundSetLoadsItsMenusButtonsAndDialogs) {
  ASSERT_EQ(carga(), "");
  ASSERT_NE(kit::menuDeRecursos(30001), nullptr);
  ASSERT_EQ(kit::botonesDeRecursos().size(), 1u);
  const kit::DialogoRecurso* d = kit::dialogoDeRecursos(110);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->titulo, "Progreso");
  ASSERT_EQ(d->campos.size(), 2u);
  EXPECT_EQ(d->campos[0].tipo, kit::CampoDialogo::Entero);
  EXPECT_EQ(d->campos[1].tipo, kit::CampoDialogo::Boton);
  // In "BOTON 2 100 50 90 24" the 2 comes before the position, so x is 100.
  EXPECT_EQ(d->campos[1].x, 100);
  EXPECT_EQ(d->campos[1].texto, "Cerrar");
}

TEST_F(Recursos, ADamagedFileIsNamedWithItsLine) {
  struct Caso {
    const char* archivo;
    const char* texto;
    int linea;
  };
  const Caso casos[] = {
      {"menus.txt", "MENU 30001\n  ORDEN 40145 \"Cargar\"\n", 2},        // no FIN
      {"menus.txt", "MENU 30001\n  ORDEN x \"Cargar\"\nFIN\n", 2},
      {"menus.txt", "MENU 30001\n  # a comment\n  ORDEN 1 \"Sin cierre\nFIN\n", 3},
      {"menus.txt", "MENU 30001\n  MENUITEM 1 \"X\"\nFIN\n", 2},
      {"menus.txt", "MENU 30001\nFIN\nMENU 30001\nFIN\n", 3},
      {"menus.txt", "", 0},
      {"barra.txt", "BOTON 40145 b.xpm \"Cargar\"\n", 1},
      {"barra.txt", "HUECO\nBOTON 40145 a.xpm\n", 2},
      {"dialogos.txt", "DIALOGO 110 \"P\" 300 100\n  RUEDA 1 0 0 9 9\nFIN\n", 2},
      {"dialogos.txt", "DIALOGO 110 \"P\" 300 100\n  TEXTO 1 0 0 9\nFIN\n", 2},
      {"dialogos.txt", "DIALOGO 110 \"P\" 300 100\n  TEXTO 1 0 0 9 9\n  TEXTO 1 0 9 9 9\nFIN\n", 3},
      {"dialogos.txt", "DIALOGO 110 \"P\" 300 100\n  TEXTO 1 0 0 9 9\n", 2},
  };
  for (const Caso& c : casos) {
    base();
    escribe(carpeta / c.archivo, c.texto);
    const std::string error = carga();
    EXPECT_NE(error.find((carpeta / c.archivo).string()), std::string::npos) << error;
    // The colon closes the number, so an expected 2 is not satisfied by 20.
    EXPECT_NE(error.find("línea " + std::to_string(c.linea) + ":"), std::string::npos)
        << c.texto << " -> " << error;
    // Holds also when the damage is in barra.txt or dialogos.txt and menus.txt is sound.
    EXPECT_EQ(kit::menuDeRecursos(30001), nullptr) << "nothing of a damaged set is kept";
  }
  base();
  fs::remove(carpeta / "barra.txt");
  EXPECT_NE(carga().find("No se puede leer el archivo de recursos " +
                         (carpeta / "barra.txt").string()),
            std::string::npos);
}

TEST_F(Recursos, ADamagedResourceFailsTheStartUpCleanly) {
  escribe(carpeta / "menus.txt", "MENU 30001\nORDEN\nFIN\n");
  ::setenv("KORVANE_RECURSOS", carpeta.c_str(), 1);
  const int r = ejecutaPrograma("40124\n", "");
  EXPECT_EQ(r, 6) << "an unrecoverable error";
  const std::string err = lee(dir / "errores.txt");
  // The two escaped bytes are the UTF-8 form of í.
  EXPECT_NE(err.find("menus.txt, l\xC3\xADnea 2"), std::string::npos) << err;
  EXPECT_NE(err.find("IniKorvane"), std::string::npos) << err;
}

}  // namespace
}  // namespace prueba

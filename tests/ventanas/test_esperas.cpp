// What the user meets in the windows that wait for them: the file chooser lists the files of
// its filter and takes a path typed key by key; a dialog left open stays over the frame, shows
// its grid with one row and one column of headers and gives way to a quit; the clock of the
// status bar goes on while a box waits.
#include <cstring>
#include <memory>

#include "frame/frame_interno.h"
#include "ventanas/ventanas_prueba.h"

namespace kv = korvane;
namespace kit = korvane::kit;

namespace prueba {
namespace {

class Esperas : public Ventanas {
 protected:
  void SetUp() override {
    Ventanas::SetUp();
    menuCompleto();
  }
};

// A folder of models, pictures and other files: each filter of the load and image choosers
// lists its own files (and the folders), every file under "Todos los archivos"; a path typed
// key by key into the name field, the folder's name and all, is the file chosen.
TEST_F(Esperas, TheChoosersFiltersListTheirFilesAndATypedPathIsTakenWhole) {
  const fs::path carpeta = dir / "modelos";
  for (const char* n : {"portico.kvz", "celosia.kvz", "placa.kvz", "vista.png", "notas.txt"})
    escribe(carpeta / n, "x\n");
  fs::create_directories(carpeta / "viejos");
  struct Caso {
    const char* titulo;
    const char* filtro;
    std::vector<std::string> lista;
  };
  const Caso casos[] = {
      {"Cargar datos", "Datos del modelo (*.kvz)|*.kvz|Datos PEMO (*.pqf)|*.pqf|",
       {"../", "viejos/", "celosia.kvz", "placa.kvz", "portico.kvz"}},
      {"Guardar imagen de la ventana", kv::FiltroImagenes, {"../", "viejos/", "vista.png"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    std::vector<std::string> vista, todos, filtros;
    const std::string tecleado = (carpeta / "placa.kvz").string();
    usuario::cuando(hayModal, [&] {
      vista = usuario::listaDeModal();
      for (const std::string& t : usuario::textosDeModal())
        if (t.find("(*") != std::string::npos) filtros.push_back(t);
      usuario::tecleaEnModal(tecleado);
      usuario::enterEnModal();
    });
    std::string elegido;
    const bool guardar = std::strcmp(c.titulo, "Cargar datos") != 0;
    // Saving over an existing file asks first: the user answers yes.
    if (guardar)
      usuario::cuando([] { return usuario::modalMostrada() == "Guardar"; }, [] { usuario::pulsaEnModal("Sí"); });
    ASSERT_TRUE(kit::eligeArchivo(c.titulo, c.filtro, carpeta.string(), elegido, guardar));
    EXPECT_EQ(vista, c.lista);
    EXPECT_EQ(elegido, tecleado);
    for (const std::string& f : filtros) {
      // Each filter names its pattern once.
      const auto p = f.find("(*");
      EXPECT_EQ(f.find("(*", p + 1), std::string::npos) << f;
    }
    EXPECT_FALSE(filtros.empty());
  }
}

// The matrices dialog left open over the frame: the window system keeps it there; its grid
// shows the table's first line and first column as its headers (no second index); a quit asked
// meanwhile (Salir, Ctrl+Q) ends its wait as its Cerrar would and stays for the frame.
TEST_F(Esperas, AnOpenDialogStaysOverTheFrameShowsOneIndexAndGivesWayToAQuit) {
  kit::cargaDialogo(kv::DialogoMatrices);
  kit::ponCampo(kv::DialogoMatrices, kv::CampoMatTabla, "\t1\t2\n1\t10\t-5\n2\t-5\t20");
  kit::muestraDialogoNoModal(kv::DialogoMatrices);
  ASSERT_TRUE(usuario::dialogoVisible(kv::DialogoMatrices));
  EXPECT_TRUE(usuario::dialogoDelMarco(kv::DialogoMatrices));
  struct Celda {
    int fila, columna;
    const char* texto;
  };
  for (const Celda& c : {Celda{-1, 0, "1"}, Celda{-1, 1, "2"}, Celda{0, -1, "1"}, Celda{1, -1, "2"},
                         Celda{0, 0, "10"}, Celda{0, 1, "-5"}, Celda{1, 1, "20"}}) {
    std::string t;
    ASSERT_TRUE(usuario::celdaMostrada(kv::DialogoMatrices, kv::CampoMatTabla, c.fila, c.columna, t))
        << c.fila << " " << c.columna;
    EXPECT_EQ(t, c.texto) << c.fila << " " << c.columna;
  }
  std::string t;
  EXPECT_FALSE(usuario::celdaMostrada(kv::DialogoMatrices, kv::CampoMatTabla, 2, 0, t)) << "two rows, not three";
  EXPECT_FALSE(usuario::celdaMostrada(kv::DialogoMatrices, kv::CampoMatTabla, 0, 2, t)) << "two columns";
  // The table saved keeps its headers.
  EXPECT_EQ(kit::campoTexto(kv::DialogoMatrices, kv::CampoMatTabla), "\t1\t2\n1\t10\t-5\n2\t-5\t20");
  // The user quits while the dialog waits; were the wait deaf to it, Cerrar would end it after
  // a minute.
  auto cerradoAMano = std::make_shared<bool>(false);
  usuario::despues(0.1, [] { usuario::eligeMenu(40124); });
  usuario::despues(60, [cerradoAMano] {
    if (!usuario::dialogoVisible(kv::DialogoMatrices)) return;
    *cerradoAMano = true;
    usuario::pulsaBotonDialogo(kv::DialogoMatrices, kv::BotonMatCerrar);
  });
  EXPECT_EQ(kit::esperaBotonDialogo(kv::DialogoMatrices, kv::BotonMatCerrar), kv::BotonMatCerrar);
  EXPECT_FALSE(*cerradoAMano);
  bool salir = false;
  for (const kit::Mensaje& m : mensajes()) salir = salir || (m.tipo == kit::MsjMenu && m.valor == 40124);
  EXPECT_TRUE(salir) << "the quit is left for the frame";
  kit::cierraDialogo(kv::DialogoMatrices);
}

// The clock of the status bar goes on while a box waits for its button.
TEST_F(Esperas, TheStatusBarClockGoesOnWhileABoxWaits) {
  int h, m, s, ms;
  kv::Cronometro("INICIO", h, m, s, ms);
  ASSERT_EQ(kv::frame::EjecutaPaso("Ventanas"), 0);
  kit::iniciaTemporizador(100);
  kv::frame::RefrescaTiempo();
  auto alAbrir = std::make_shared<std::string>(), despues = std::make_shared<std::string>();
  auto abierta = std::make_shared<bool>(true);
  // The box is closed once the clock has moved on, or after a minute when it never does.
  usuario::cuando(hayModal, [=] {
    *alAbrir = usuario::textoCampo(1);
    usuario::cuando([=] { return !*abierta || usuario::textoCampo(1) != *alAbrir; }, [=] {
      if (!*abierta) return;
      *despues = usuario::textoCampo(1);
      usuario::cierraModal();
    });
    usuario::despues(60, [=] {
      if (*abierta) usuario::cierraModal();
    });
  });
  kit::cajaMensaje("Korvane", "Espere", kit::Icono::Informacion);
  *abierta = false;
  kit::paraTemporizador();
  EXPECT_EQ(alAbrir->rfind("T: ", 0), 0u) << *alAbrir;
  EXPECT_EQ(despues->rfind("T: ", 0), 0u) << "the clock stood still while the box waited";
}

}  // namespace
}  // namespace prueba

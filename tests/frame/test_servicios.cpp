// The frame's dialogs and boxes that the other subsystems call.
#include <cerrno>
#include <fstream>

#include "frame_prueba.h"
#include "files/files.h"
#include "platform/kit/kit_headless_estado.h"
#include "platform/rt/unidades.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;
namespace kv = korvane;
namespace kit = korvane::kit;
namespace rt = korvane::rt;

TEST_F(Frame, YesNoQuestionCutsItsLinesAndAnswersOneForYes) {
  const std::vector<std::string> l = {"**ERROR** Numero maximo de subproblemas   resto",
                                      "  Finalizar Si / No ?", "no se muestra"};
  int r = -1;
  kit::encolaRespuesta(kit::Respuesta::No);
  kv::PreguntaSiNo(l, 40, 2, r);
  EXPECT_EQ(r, 0);
  ASSERT_EQ(kit::cajasRegistradas().size(), 1u);
  EXPECT_EQ(kit::cajasRegistradas()[0].texto,
            "**ERROR** Numero maximo de subproblemas\n  Finalizar Si / No ?");
  EXPECT_EQ(kit::cajasRegistradas()[0].botones, kit::Botones::SiNo);
  kv::PreguntaSiNo(l, 40, 1, r);  // the default answer
  EXPECT_EQ(r, 1);
}

TEST_F(Frame, ProgressDialogOpensShowsAndCloses) {
  kv::dia_Progreso(-1, 10, 0, 0, "vR/fV:");
  EXPECT_FALSE(kv::ProgresoActual().abierto);
  kv::dia_Progreso(0, 8, 0, 0, "vR/fV:  ");
  EXPECT_TRUE(kv::ProgresoActual().abierto);
  EXPECT_EQ(kv::ProgresoActual().etiqueta, "vR/fV:");
  kv::dia_Progreso(3, 8, 1.5f, 2.5f, "");
  EXPECT_EQ(kv::ProgresoActual().barra, 375);  // 1000 * 3 / 8
  EXPECT_EQ(kv::ProgresoActual().v2, 2.5f);
  kv::dia_Progreso(8, 8, 0, 0, "");
  EXPECT_EQ(kv::ProgresoActual().barra, 1000);
  EXPECT_TRUE(kv::ProgresoActual().abierto);
  kv::dia_Progreso(9, 8, 0, 0, "");
  EXPECT_FALSE(kv::ProgresoActual().abierto);
  kv::dia_Progreso(0, 5, 0, 0, "    ");
  EXPECT_EQ(kv::ProgresoActual().etiqueta, "Progreso") << "blank keeps the usual label";
}

TEST_F(Frame, WaitDialogRefusesAWrongMode) {
  kv::DiaTexto("ABRIR", "Leyendo configuracion", "del archivo x.cfg", "ESPERE");
  kv::DiaTexto("CERRAR");
  EXPECT_TRUE(kit::cajasRegistradas().empty());
  kv::DiaTexto("CERAR");
  EXPECT_NE(ultimaCaja().find("** ERROR ** Modo incorrecto (CERAR) en DiaTexto"),
            std::string::npos);
}

TEST_F(Frame, FileSelectionAnswersThroughTheProcessState) {
  kit::fijaEntrada((dir / "sub" / ".." / "f.grf").string() + "\n\n");
  std::string nombre;
  kv::SeleccionArchivo("GRAF", nombre);
  EXPECT_EQ(kv::EstadoProceso, 0);
  EXPECT_EQ(nombre, (dir / "f.grf").string());
  nombre = "igual";
  kv::SeleccionArchivo("GRAF", nombre);
  EXPECT_EQ(kv::EstadoProceso, 2);
  EXPECT_EQ(nombre, "igual");
  kv::EstadoProceso = 0;
  kv::SeleccionArchivo("XXXX", nombre);
  EXPECT_EQ(kv::EstadoProceso, 1);
}

TEST_F(Frame, TracePointsGoToTheWarningsWindowBelowLevelTwo) {
  ASSERT_EQ(kv::IniKorvane(), 0);
  const size_t antes = kv::LineasVentanaAvisos().size();
  kv::PasaPor("EvalOut", 2);
  EXPECT_EQ(kv::LineasVentanaAvisos().size(), antes);
  kv::PasaPor("EvalOut", 1);
  ASSERT_EQ(kv::LineasVentanaAvisos().size(), antes + 2);
  EXPECT_EQ(kv::LineasVentanaAvisos()[antes], "Pasa por: EvalOut");
  EXPECT_NE(kit::textoDeEditor(kv::Mp_Ventanas.hAvisos).find("Pasa por: EvalOut\n"),
            std::string::npos);
  EXPECT_TRUE(kit::cajasRegistradas().empty());
}

// Headless nobody looks at a text window: a listing shown there is read only when its text is
// asked for, and then it is the text the file had when it was shown (a UTF-8 line converted,
// a line that is not UTF-8 kept as CP1252, no end of line added to a last line without one).
TEST_F(Frame, AListingShownHeadlessIsReadOnlyWhenItsTextIsAskedFor) {
  const fs::path archivo = dir / "listado.rst";
  std::string esperado;
  {
    std::ofstream f(archivo, std::ios::binary);
    for (int i = 1; i <= 20000; ++i) {
      f << "  NUDO " << i << "  DX = 0.000E+00\n";
      esperado += "  NUDO " + std::to_string(i) + "  DX = 0.000E+00\n";
    }
    f << "Cimentaci\xC3\xB3n\nZapata \xE1rea";
    esperado += "Cimentaci\xF3n\nZapata \xE1rea";
  }
  kv::MuestraArchivoEnTexto(archivo.string());
  const kit::Ventana v = kit::ventanaActual();
  ASSERT_TRUE(kit::existeVentana(v));
  const auto& w = kit::headless::estado().ventanas.at(v);
  EXPECT_EQ(w.archivoPendiente, archivo.string());
  EXPECT_TRUE(w.texto.empty()) << "the file was read when shown";
  // What the program writes to the file afterwards is no part of what was shown.
  std::ofstream(archivo, std::ios::binary | std::ios::app) << "\nmas tarde\n";
  EXPECT_EQ(kit::textoDeEditor(v), esperado);
  EXPECT_TRUE(w.archivoPendiente.empty());
  EXPECT_EQ(kit::lineasEditor(v), 20002);
  kit::anadeTextoEditor(v, "\nfin\n");
  EXPECT_EQ(kit::textoDeEditor(v), esperado + "\nfin\n");
  // A file shown and replaced by a text before anyone read it is never read.
  kv::MuestraArchivoEnTexto(archivo.string());
  kit::ponTextoEditor(kit::ventanaActual(), "otro");
  EXPECT_EQ(kit::textoDeEditor(kit::ventanaActual()), "otro");
}

// A file the text window cannot read (gone, or a folder) is said, not shown as an empty text.
TEST_F(Frame, AFileTheTextWindowCannotReadIsSaid) {
  for (const fs::path& archivo : {dir / "no_esta.rst", dir}) {
    kit::cajasRegistradas().clear();
    kv::MuestraArchivoEnTexto(archivo.string());
    ASSERT_EQ(kit::cajasRegistradas().size(), 1u) << archivo;
    EXPECT_EQ(kit::cajasRegistradas()[0].texto,
              "No se puede mostrar el archivo " + archivo.string() + " en la ventana de texto");
  }
}

// A listing whose new text cannot be made the file's (the last step of its writing fails) is not
// shown: the window would show the listing before as this one. The failure is said instead.
TEST_F(Frame, AListingThatCannotBeWrittenIsNotShownAsTheOneBefore) {
  const fs::path archivo = dir / "listado.rst";
  std::ofstream(archivo, std::ios::binary) << "listado anterior\n";
  int u = 0;
  ASSERT_EQ(kv::UNILOG("PIDE", u), 0);
  ASSERT_EQ(rt::abreUnidadProtegida(u, archivo.string(), rt::Contenido::Nuevo), 0);
  ASSERT_EQ(rt::escribeLinea(u, "listado nuevo"), 0);
  kit::cajasRegistradas().clear();
  const kit::Ventana antes = kit::ventanaActual();
  rt::InyectaFallo(rt::Operacion::Renombrado, 1, ENOSPC);
  kv::MuestraArchivoEnTexto(archivo.string());
  rt::InyectaFallo(rt::Operacion::Renombrado, 0, 0);
  EXPECT_EQ(kit::ventanaActual(), antes) << "a window was opened on the listing before";
  EXPECT_EQ(prueba::lee(archivo), "listado anterior\n");
  std::string cajas;
  for (const auto& c : kit::cajasRegistradas()) cajas += c.texto + "\n";
  EXPECT_NE(cajas.find("Error de escritura en el archivo"), std::string::npos) << cajas;
  EXPECT_NE(cajas.find(rt::motivoSistema(ENOSPC)), std::string::npos) << cajas;
  static_cast<void>(rt::cierraUnidad(u));
  kv::DevuelveUnidad(u);
}

TEST_F(Frame, DrawingModesSavedRestoredAndReset) {
  kv::IniEstadoInteraccion();
  kv::EstadoInterfaz.modeloSolido = 1;
  kv::EstadoInterfaz.modeloLineas = 0;
  kv::ActMenusDibujo("GuardarModeloDibujo");
  kv::ActMenusDibujo("DesactivarModeloDibujo");
  EXPECT_EQ(kv::EstadoInterfaz.modeloSolido, 0);
  EXPECT_EQ(kv::EstadoInterfaz.modeloLineas, 1);
  kv::ActMenusDibujo("RecuperarModeloDibujo");
  EXPECT_EQ(kv::EstadoInterfaz.modeloSolido, 1);
  EXPECT_EQ(kv::EstadoInterfaz.modeloLineas, 0);
  kv::EstadoInterfaz.modosRaton[0] = 1;
  kit::fijaCursor(kit::Cursor::Mover);
  kv::RestableceModoDibujo();
  EXPECT_EQ(kv::EstadoInterfaz.modosRaton[0], 0);
  EXPECT_EQ(kv::EstadoInterfaz.modeloLineas, 1);
  EXPECT_EQ(kit::cursorActual(), kit::Cursor::Flecha);
}

}  // namespace

// The headless kit: messages from the input, boxes, choosers, dialogs, bars, menus, files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kit/kit.h"

namespace kit = korvane::kit;
namespace fs = std::filesystem;

namespace {

// The kit is reached through free functions that share one state, so it is reset on both sides of
// a test. Exact expectations further down, such as two recorded boxes or the arrow cursor, hold
// only from a fresh kit.
class Kit : public ::testing::Test {
 protected:
  void SetUp() override { kit::reiniciaKit(); }
  void TearDown() override { kit::reiniciaKit(); }
};

struct Esperado {
  int tipo;
  int valor;
  const char* texto;
};

TEST_F(Kit, InputLinesBecomeMenuCommandsOrCommandEditorLinesInOrder) {
  // A line is a menu command only if digits alone remain once the blanks and the carriage return
  // around them are gone: "  17 \r" gives 17, while the letter in "4x" and the sign in "-3" make
  // them text. 1234567890 would still fit a 32-bit int, so it is not overflow that turns it into
  // text. The empty line is a command line with empty text, not the end of the input.
  kit::fijaEntrada("40145\nX = 3\n  17 \r\n\n4x\n-3\n1234567890\n");
  const Esperado esperados[] = {
      {kit::MsjMenu, 40145, ""},          {kit::MsjLineaComando, 0, "X = 3"},
      {kit::MsjMenu, 17, ""},             {kit::MsjLineaComando, 0, ""},
      {kit::MsjLineaComando, 0, "4x"},    {kit::MsjLineaComando, 0, "-3"},
      {kit::MsjLineaComando, 0, "1234567890"},
  };
  for (const auto& e : esperados) {
    kit::Mensaje m = kit::esperaMensaje();
    EXPECT_EQ(m.tipo, e.tipo) << e.texto;
    EXPECT_EQ(m.valor, e.valor) << e.texto;
    EXPECT_EQ(m.texto, e.texto);
    // No command editor is open here, so even the text lines are addressed to the main window.
    EXPECT_EQ(m.ventana, kit::VentanaPrincipal);
  }
  // The end of the input asks to leave, and keeps asking.
  for (int i = 0; i < 2; ++i) {
    kit::Mensaje m = kit::esperaMensaje();
    EXPECT_EQ(m.tipo, kit::MsjCierre);
    EXPECT_EQ(m.ventana, kit::VentanaPrincipal);
  }
}

TEST_F(Kit, PostedMessagesComeFirstAndOnlyThemArePendingForThePeek) {
  kit::fijaEntrada("40120\n");
  kit::Mensaje m;
  EXPECT_FALSE(kit::miraMensaje(m)) << "an input line is never pending for the peek";
  kit::Mensaje interrumpe;
  interrumpe.tipo = kit::MsjMenu;
  interrumpe.valor = 4001;
  kit::publicaMensaje(interrumpe);
  kit::Mensaje tic;
  tic.tipo = kit::MsjTemporizador;
  kit::publicaMensaje(tic);
  ASSERT_TRUE(kit::miraMensaje(m));
  EXPECT_EQ(m.valor, 4001);
  EXPECT_EQ(kit::esperaMensaje().tipo, kit::MsjTemporizador);
  EXPECT_EQ(kit::esperaMensaje().valor, 40120);
  // The input is used up by now: the peek answers false, where a wait would return the closing
  // message.
  EXPECT_FALSE(kit::miraMensaje(m));
}

// At a checkpoint the interrupt acts only when it is the next line: behind another line it
// belongs to a later command of the script, and waits in its order like every line.
TEST_F(Kit, AtACheckpointOnlyTheNextLineCanInterruptAndTheRestKeepTheirOrder) {
  // The first command has started; the lines behind it have all arrived.
  kit::fijaEntrada("40120\n4001\nX = 3\n4001\n40124\n");
  // Taking 40120 first is what makes 4001 the next line for the peek.
  ASSERT_EQ(kit::esperaMensaje().valor, 40120);
  kit::Mensaje m;
  ASSERT_TRUE(kit::miraMensaje(m));
  EXPECT_EQ(m.tipo, kit::MsjMenu);
  EXPECT_EQ(m.valor, 4001);
  EXPECT_FALSE(kit::miraMensaje(m)) << "the second interrupt comes after X = 3";
  // After the command: the other lines in their order, then the end of the input.
  EXPECT_EQ(kit::esperaMensaje().texto, "X = 3");
  // The failed peek consumed nothing, so the second 4001 arrives through the wait as an ordinary
  // menu message.
  EXPECT_EQ(kit::esperaMensaje().valor, 4001);
  EXPECT_EQ(kit::esperaMensaje().valor, 40124);
  EXPECT_EQ(kit::esperaMensaje().tipo, kit::MsjCierre);
}

// Standard input replaced by a pipe that the test writes, as a shell pipe feeds the program.
class EntradaPorTuberia : public Kit {
 protected:
  // The kit is reset but gets no fijaEntrada, so it reads descriptor 0. The real standard input is
  // duplicated before dup2 replaces it, because TearDown needs that copy to put it back.
  void SetUp() override {
    Kit::SetUp();
    ASSERT_EQ(::pipe(tubo), 0);
    guardada = ::dup(0);
    ASSERT_GE(guardada, 0);
    // Descriptor 0 is now a read end of its own, so the first one can be closed.
    ASSERT_EQ(::dup2(tubo[0], 0), 0);
    ::close(tubo[0]);
  }
  // A write end of -1 means that cierra has already closed it; closing the old number again could
  // hit a descriptor opened since.
  void TearDown() override {
    if (tubo[1] >= 0) ::close(tubo[1]);
    ::dup2(guardada, 0);
    ::close(guardada);
    Kit::TearDown();
  }
  // Keep the texts short: the same thread writes and later reads, so a write larger than the
  // pipe's capacity would block for ever.
  void escribe(const std::string& s) { ASSERT_EQ(::write(tubo[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
  // Closing the write end is what gives the reader its end of file.
  void cierra() {
    ::close(tubo[1]);
    tubo[1] = -1;
  }
  int tubo[2] = {-1, -1};
  int guardada = -1;
};

TEST_F(EntradaPorTuberia, TheCheckpointNeverWaitsAndTakesOnlyWholeLines) {
  escribe("40120\n");
  ASSERT_EQ(kit::esperaMensaje().valor, 40120);
  kit::Mensaje m;
  EXPECT_FALSE(kit::miraMensaje(m)) << "nothing has arrived: the checkpoint goes on at once";
  escribe("400");
  EXPECT_FALSE(kit::miraMensaje(m)) << "half a line is no command yet";
  // The new bytes complete the half line: "400" and "1" join into 4001. "X = 3" is then next and
  // holds back the second peek, and "40124" stays without a line end.
  escribe("1\nX = 3\n40124");
  ASSERT_TRUE(kit::miraMensaje(m));
  EXPECT_EQ(m.valor, 4001);
  EXPECT_FALSE(kit::miraMensaje(m));
  // This must come before the waits below: with the pipe still open, the wait for "40124" would
  // block for the rest of its line.
  cierra();
  EXPECT_EQ(kit::esperaMensaje().texto, "X = 3");
  EXPECT_EQ(kit::esperaMensaje().valor, 40124) << "the last line needs no line end";
  EXPECT_EQ(kit::esperaMensaje().tipo, kit::MsjCierre);
  EXPECT_FALSE(kit::miraMensaje(m));
}

TEST_F(Kit, InputIsUtf8AndReachesTheProgramAsCp1252) {
  // The two bytes C3 B3 are one letter in UTF-8 and become the single byte F3.
  kit::fijaEntrada("Cimentaci\xC3\xB3n\n");
  EXPECT_EQ(kit::esperaMensaje().texto, "Cimentaci\xF3n");
}

TEST_F(Kit, CommandLinesGoToTheOpenCommandEditor) {
  // The input is set before any editor exists, yet the first line goes to the editor and the
  // second, after it closes, to the frame: the window is chosen when the message is taken.
  kit::fijaEntrada("A = 1\nB = 2\n");
  kit::Ventana sinIndicador = kit::abreEditor("Texto");
  // The prompt in the second argument makes this the command editor; the one opened without it
  // gets no lines.
  kit::Ventana editor = kit::abreEditor("Editor de comandos", "Comando: ");
  EXPECT_NE(sinIndicador, editor);
  EXPECT_EQ(kit::esperaMensaje().ventana, editor);
  kit::cierraVentana(editor);
  EXPECT_EQ(kit::esperaMensaje().ventana, kit::VentanaPrincipal);
}

TEST_F(Kit, FileChooserTakesTheNextInputLineAndCancelsOnBlankOrEnd) {
  // The chooser reads from the same input as esperaMensaje. It trims the ends of the line but
  // keeps the blank inside the name.
  kit::fijaEntrada("  /tmp/modelo uno.kvz \n\n");
  std::string nombre;
  ASSERT_TRUE(kit::eligeArchivo("Cargar datos", "Datos (*.kvz)|*.kvz|", ".", nombre));
  EXPECT_EQ(nombre, "/tmp/modelo uno.kvz");
  nombre = "sin cambio";
  // This call consumes the blank line and the next one meets the end of the input. Both cancel and
  // leave the name as it was.
  EXPECT_FALSE(kit::eligeArchivo("Cargar datos", "", ".", nombre));
  EXPECT_FALSE(kit::eligeArchivo("Cargar datos", "", ".", nombre));
  EXPECT_EQ(nombre, "sin cambio");
  EXPECT_EQ(kit::esperaMensaje().tipo, kit::MsjCierre);
}

TEST_F(Kit, BoxesAnswerQueuedAnswersThenTheDefaultAndAreRecorded) {
  // A queued answer serves one box; the second box falls back to its last argument, Si.
  kit::encolaRespuesta(kit::Respuesta::No);
  EXPECT_EQ(kit::cajaMensaje("T", "a\nb", kit::Icono::Pregunta, kit::Botones::SiNo,
                             kit::Respuesta::Si),
            kit::Respuesta::No);
  EXPECT_EQ(kit::cajaMensaje("T2", "c", kit::Icono::Pregunta, kit::Botones::SiNo,
                             kit::Respuesta::Si),
            kit::Respuesta::Si);
  ASSERT_EQ(kit::cajasRegistradas().size(), 2u);
  EXPECT_EQ(kit::cajasRegistradas()[0].texto, "a\nb");
  EXPECT_EQ(kit::cajasRegistradas()[1].respuesta, kit::Respuesta::Si);
}

TEST_F(Kit, BoxesWriteTheirCaptionAndLinesToStandardErrorAsUtf8) {
  ::testing::internal::CaptureStderr();
  kit::cajaMensaje("Atenci\xF3n", "* ATENCION * Nudo 3\nsin cargas en la direcci\xF3n Z",
                   kit::Icono::Atencion);
  const std::string salida = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(salida, "[Atenci\xC3\xB3n]\n* ATENCION * Nudo 3\nsin cargas en la direcci\xC3\xB3n Z\n");
  EXPECT_EQ(kit::cajasRegistradas().back().titulo, "Atenci\xF3n") << "kept as program text";
}

TEST_F(Kit, DialogsKeepTheirFieldsAndAnswerQueuedButtons) {
  kit::cargaDialogo(140);
  kit::ponCampo(140, 3, 42);
  // The value is compared without tolerance, so the field must return the very same double.
  kit::ponCampo(140, 4, 0.1);
  kit::ponCampo(140, 5, std::string_view("t\xEDtulo"));
  kit::ponCampo(140, 6, std::string_view("no es un n\xFAmero"));
  EXPECT_EQ(kit::campoEntero(140, 3), 42);
  EXPECT_EQ(kit::campoReal(140, 4), 0.1);
  EXPECT_EQ(kit::campoTexto(140, 5), "t\xEDtulo");
  // Text that is no number reads as 0, and a field or dialog never filled reads as zero or empty
  // instead of failing.
  EXPECT_EQ(kit::campoEntero(140, 6), 0);
  EXPECT_EQ(kit::campoReal(140, 99), 0.0);
  EXPECT_EQ(kit::campoTexto(7, 1), "");

  kit::muestraDialogoNoModal(140);
  EXPECT_TRUE(kit::dialogoAbierto(140));
  kit::cierraDialogo(140);
  EXPECT_FALSE(kit::dialogoAbierto(140));
  EXPECT_EQ(kit::campoEntero(140, 3), 42) << "fields outlive the closing";

  kit::encolaBotonDialogo(2);
  EXPECT_EQ(kit::muestraDialogo(116, 1), 2);
  EXPECT_EQ(kit::muestraDialogo(116, 1), 1);
}

TEST_F(Kit, StatusBarMenusToolButtonsAndCursorAreKept) {
  // Fields are numbered from 1, so with six of them both 7 and 0 are out of range and their texts
  // are dropped.
  kit::formatoBarraEstado({20, 5, 15, 20, 20, 20});
  kit::textoBarraEstado(6, "An\xE1lisis ...");
  kit::textoBarraEstado(7, "fuera");
  kit::textoBarraEstado(0, "fuera");
  EXPECT_EQ(kit::textoDeBarraEstado(6), "An\xE1lisis ...");
  EXPECT_EQ(kit::textoDeBarraEstado(7), "");
  kit::formatoBarraEstado({50, 50});
  EXPECT_EQ(kit::camposBarraEstado(), 2);
  EXPECT_EQ(kit::textoDeBarraEstado(1), "") << "a new layout clears the fields";

  kit::cargaMenu(30001);
  kit::activaMenu(40120, false);
  kit::marcaMenu(40125, true);
  EXPECT_FALSE(kit::menuActivo(40120));
  EXPECT_TRUE(kit::menuMarcado(40125));
  // Loading a menu forgets the marks of the previous one: 40120 is active again and 40125
  // unmarked.
  kit::cargaMenu(30002);
  EXPECT_EQ(kit::menuActual(), 30002);
  EXPECT_TRUE(kit::menuActivo(40120));
  EXPECT_FALSE(kit::menuMarcado(40125));

  kit::pulsaBoton(40120, true);
  EXPECT_TRUE(kit::botonPulsado(40120));
  kit::pulsaBoton(40120, false);
  EXPECT_FALSE(kit::botonPulsado(40120));

  EXPECT_EQ(kit::cursorActual(), kit::Cursor::Flecha);
  kit::fijaCursor(kit::Cursor::Ocupado);
  EXPECT_EQ(kit::cursorActual(), kit::Cursor::Ocupado);
}

TEST_F(Kit, WindowsByHandle) {
  EXPECT_TRUE(kit::existeVentana(kit::VentanaPrincipal));
  kit::Ventana a = kit::abreVentana("Modelo 1");
  kit::Ventana b = kit::abreVentana("Modelo 2");
  EXPECT_EQ(kit::ventanaActual(), b);
  // Selecting a first makes it the current window when it closes; the selection then returns to
  // the frame, not to b, which is still open.
  kit::seleccionaVentana(a);
  kit::cierraVentana(a);
  EXPECT_FALSE(kit::existeVentana(a));
  EXPECT_EQ(kit::ventanaActual(), kit::VentanaPrincipal);
  kit::cierraVentana(kit::VentanaPrincipal);
  EXPECT_TRUE(kit::existeVentana(kit::VentanaPrincipal)) << "the frame cannot be closed";
  EXPECT_EQ(kit::ventanasAbiertas(), std::vector<kit::Ventana>{b});
  int w = 0, h = 0;
  kit::tamanoVentana(b, w, h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  kit::tituloVentana(b, "Otro");
  EXPECT_EQ(kit::tituloDeVentana(b), "Otro");
  // A window that draws nothing with OpenGL has no picture to save; the attempt is recorded.
  EXPECT_EQ(kit::guardaImagen(b, "vista.png"), 1);
  // This test program is linked without the drawing library: the reason says so.
  EXPECT_FALSE(kit::dibuja());
  EXPECT_FALSE(kit::ventanaDeDibujo(b));
  EXPECT_EQ(kit::motivoImagen(), kit::SinDibujo);
  EXPECT_EQ(kit::guardaImagen(a, "cerrada.png"), 1);
  // The attempt on the open window is listed although it returned 1; the one on the closed window
  // is not.
  EXPECT_EQ(kit::imagenesGuardadas(), std::vector<std::string>{"vista.png"});

  kit::Ventana t = kit::abreEditor("Texto");
  kit::ponTextoEditor(t, "uno\ndos");
  // The leading line end finishes "dos", and the final one starts no fourth line, so the count is
  // 3.
  kit::anadeTextoEditor(t, "\ntres\n");
  EXPECT_EQ(kit::lineasEditor(t), 3);
  EXPECT_FALSE(kit::abreArchivoEnEditor(t, "/no/existe/nunca"));
  EXPECT_EQ(kit::textoDeEditor(t), "uno\ndos\ntres\n");
}

// An editor with a bound shows its last lines however many arrive one at a time (the
// warnings window of a long session), and so does a text put whole or a file shown.
TEST_F(Kit, AnEditorWithABoundKeepsItsLastLines) {
  kit::Ventana t = kit::abreEditor("Avisos");
  kit::limitaLineasEditor(t, 3);
  for (int i = 1; i <= 1000; ++i) kit::anadeTextoEditor(t, "linea " + std::to_string(i) + "\n");
  EXPECT_EQ(kit::textoDeEditor(t), "linea 998\nlinea 999\nlinea 1000\n");
  EXPECT_EQ(kit::lineasEditor(t), 3);
  // One append can push out several lines: a and b displace 998 and 999.
  kit::anadeTextoEditor(t, "a\nb\n");
  EXPECT_EQ(kit::textoDeEditor(t), "linea 1000\na\nb\n");
  kit::ponTextoEditor(t, "1\n2\n3\n4\n5\n");
  EXPECT_EQ(kit::textoDeEditor(t), "3\n4\n5\n");
  const std::string archivo = ::testing::TempDir() + "kit_limite.txt";
  // The temporary stream is destroyed at the end of the statement, so the file is complete before
  // the editor opens it.
  std::ofstream(archivo) << "p\nq\nr\ns\n";
  ASSERT_TRUE(kit::abreArchivoEnEditor(t, archivo));
  EXPECT_EQ(kit::textoDeEditor(t), "q\nr\ns\n");
  std::filesystem::remove(archivo);
  // Without a bound every line stays.
  kit::limitaLineasEditor(t, 0);
  kit::anadeTextoEditor(t, "t\nu\n");
  EXPECT_EQ(kit::lineasEditor(t), 5);
}

TEST_F(Kit, FoldersAndFiles) {
  // The process number and the test name keep simultaneous runs out of each other's folders.
  fs::path base = fs::temp_directory_path() /
                  ("korvane_kit_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string carpeta = (base / "a" / "b").string();
  ASSERT_TRUE(kit::creaCarpeta(carpeta));
  std::string origen = carpeta + "/uno.txt";
  std::ofstream(origen) << "x\n";
  EXPECT_TRUE(kit::existeArchivo(origen));
  EXPECT_FALSE(kit::existeArchivo(carpeta));
  EXPECT_TRUE(kit::copiaArchivo(origen, carpeta + "/dos.txt"));
  EXPECT_TRUE(kit::borraArchivo(origen));
  EXPECT_FALSE(kit::borraArchivo(origen));
  EXPECT_TRUE(kit::existeArchivo(carpeta + "/dos.txt"));
  // The folder still holds a/b/dos.txt, so the deletion has to be recursive.
  EXPECT_TRUE(kit::borraCarpeta(base.string()));
  EXPECT_FALSE(kit::existeCarpeta(base.string()));
}

TEST_F(Kit, ConfigurationFolderFollowsXdgThenHome) {
  // The values are copied into strings because a later setenv may invalidate the pointer from
  // getenv. An empty copy stands for a variable that was not set.
  std::string guardaXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  std::string guardaHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_CONFIG_HOME", "/x/conf", 1);
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(kit::carpetaConfiguracion(), "/x/conf/korvane");
  ::setenv("XDG_CONFIG_HOME", "", 1);
  // An empty XDG_CONFIG_HOME counts as unset, so the path is built from HOME.
  EXPECT_EQ(kit::carpetaConfiguracion(), "/home/u/.config/korvane");
  if (guardaXdg.empty())
    ::unsetenv("XDG_CONFIG_HOME");
  else
    ::setenv("XDG_CONFIG_HOME", guardaXdg.c_str(), 1);
  ::setenv("HOME", guardaHome.c_str(), 1);
}

}  // namespace

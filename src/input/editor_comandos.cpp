// The command editor: its window, its message loop and its commands.
#include <algorithm>
#include <string>
#include <string_view>

#include "files/files.h"
#include "input/editor.h"
#include "input/input.h"
#include "platform/kit/kit.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

constexpr int kOrdenEditor = 40243;
constexpr int kOrdenAxiles = 40131;  // "Esfuerzos axiales (N)"
constexpr std::size_t kLongComando = 1024;
constexpr std::size_t kLongSalida = 1024;
constexpr std::string_view kFinLinea = "\r\n";

constexpr std::string_view kAyuda =
    "Comandos:\r\n"
    "\tVars _iX1 _iX2\r\n"
    "\tayuda/?/a\tMostrar esta ayuda \r\n"
    "\tb\t\tBorrar historia de comandos.\r\n"
    "\tsalir/s\tSalir del editor de comandos.";

// A text and a line end at the editor's next line (the text always ends with a line end, so
// the next line is the end of the text).
void anadeLinea(kit::Ventana editor, std::string_view texto) {
  std::string t(texto);
  t += kFinLinea;
  kit::anadeTextoEditor(editor, t);
}

// A line of the data language typed in the editor: its items are typed, and an assignment or
// a definition takes effect as in a data file (when assignments are allowed at this moment).
void interpretaComando(const std::string& comando) {
  auto& il = itemsLinea;
  il.LineaDatos = rellena(comando, kLongLinea);
  InterpretaLinea();
  if (il.NItems == 3 && mismaPalabra(il.Texto8Item[1], "vars")) {
    AVISOT("ATENCION_NoA",
           rt::formatea1("'iX1 = ',I5,' iX2 = ',I5",
                         {static_cast<long long>(il.EntItem[2]),
                          static_cast<long long>(il.EntItem[3])}));
  }
  if (mismaPalabra(il.Texto8Item[1], "n") || mismaPalabra(il.Texto8Item[1], "axiles")) {
    Registro.comando = kOrdenAxiles;
    ProcesaMensajesMenu(Registro);
  }
}

// One command line; false when the user leaves the editor.
bool procesaComando(kit::Ventana editor, std::string comando) {
  if (comando.size() > kLongComando) comando.resize(kLongComando);
  if (recortaAmbos(comando).empty()) return true;
  anadeLinea(editor, comando);
  kit::ponComando(editor, "");

  Minusculas(comando);
  const std::string_view orden = recortaAmbos(comando);
  std::string salida;
  if (orden == "b") {
    kit::ponTextoEditor(editor, "");
  } else if (orden == "ayuda" || orden == "?" || orden == "a") {
    salida = kAyuda;
  } else if (orden == "salir" || orden == "s") {
    return false;
  } else {
    salida = "Comando a procesar";
    interpretaComando(comando);
  }
  if (salida.size() > kLongSalida) salida.resize(kLongSalida);
  if (!recortaAmbos(salida).empty()) anadeLinea(editor, salida);
  return true;
}

}  // namespace

void EditorComandos() {
  const kit::Ventana editor = kit::abreEditor("Editor de comandos", "Comando");
  // The first Enter shows the help.
  kit::ponComando(editor, "ayuda");
  for (;;) {
    const kit::Mensaje m = kit::esperaMensaje();
    Registro = RegistroDeMensaje(m);
    int tipo = m.tipo;
    switch (tipo) {
      case kit::MsjMenu:   // the menus wait while the editor runs
      case kit::MsjRaton:
        break;
      case kit::MsjCierre:
        kit::cierraVentana(editor);
        return;
      case kit::MsjLineaComando: {
        // A line entered without text is an Enter on what the command line holds.
        const std::string comando =
            Registro.texto.empty() ? kit::comandoDeEditor(editor) : Registro.texto;
        if (!procesaComando(editor, comando)) {
          kit::cierraVentana(editor);
          return;
        }
        break;
      }
      default:
        LeerMensaje(Registro, tipo, "ProcesarMensaje");
        break;
    }
  }
}

void RegistraEditorComandos() {
  RegistraOrden(kOrdenEditor, [](RegistroMensaje&) { EditorComandos(); });
  // A line typed while the editor is not open goes to the command editor all the same: its
  // window opens (or stays open) and takes the line, and the menus stay live, so a script can
  // mix lines and commands.
  FijaManejadorLineaComando([](RegistroMensaje& registro, int) {
    static kit::Ventana editor = kit::NingunaVentana;
    const auto abiertas = kit::ventanasAbiertas();
    if (std::find(abiertas.begin(), abiertas.end(), editor) == abiertas.end())
      editor = kit::abreEditor("Editor de comandos", "Comando");
    if (!procesaComando(editor, registro.texto)) {
      kit::cierraVentana(editor);
      editor = kit::NingunaVentana;
    }
  });
}

}  // namespace korvane

// The command editor "Editor de comandos": a small console in a child window. A few words are
// the editor's own commands (help, clear, leave, show two integers, the axial-force map);
// every other line is a line of the data language, so that assignments and definitions of
// variables and named lists can be typed as in a data file.
#pragma once

namespace korvane {

// Opens the editor and runs its own message loop until the user leaves it ("salir" or "s")
// or asks to close its window; messages that the editor does not take go to the frame.
void EditorComandos();
// Makes the editor the handler of its menu command (40243).
void RegistraEditorComandos();

}  // namespace korvane

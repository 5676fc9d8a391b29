// Selection sets of nodes and elements: which are selected, which are drawn, which one the user
// pointed at; the status-bar texts of the sets and of a pointed node or element.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Node or element last shown by pointing (0 none), the frame's selection-mode switch, and
// whether the last update left anything selected.
extern int NudoMostrado, ElemMostrado, ModoSeleccion, HayNudosSel, HayElemsSel;

// Modes: "Sel0", "SelT", "DibT", "GuardarSeleccion", "RecuperarSeleccion", "GuardarDibujo",
// "RecuperarDibujo", "ListaT", "ListaMas", "ListaMenos", "ListaInv", "ListaInvMas",
// "InvertirSeleccion", "SeleccionPrecedente", "SeleccionADibujo", "MemD" (from the store's
// NudosS, ElemsS, PropsS, MatsS), "ActListaSel", "LiberaMemoria". An unknown mode is warned
// about and changes nothing; listed numbers outside 1..N are skipped with a warning.
void actSelecNudos(std::string_view modo, const int* lista, int n);
void actSelecElementos(std::string_view modo, const int* lista, int n);
// "Seleccion", "Dibujo" or "Mostrado": 1 when the item has that state, else 0.
void EstadoNudo(std::string_view clase, int nudo, int& estado);
void EstadoElemento(std::string_view clase, int elemento, int& estado);
void incSelecNudosDep();
void elimElemsParcSelec();
void LiberaSeleccion();
// The numbers right-justified in fields of 4 characters, as many as the text's length holds.
void ListaEnterosTexto(const int* lista, int n, std::string& texto);
void TextoInfoNudo(int nudo, int campo);
void TextoInfoElemento(int elemento, int campo);
// The selected numbers in ascending order (column 4 of the current table); empty without table.
std::vector<int> NudosSeleccionados();
std::vector<int> ElementosSeleccionados();

}  // namespace korvane

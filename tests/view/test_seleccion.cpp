// Selection sets of nodes and elements and their status-bar texts.
#include "frame/frame.h"
#include "info/modelo_info.h"
#include "info/seleccion.h"
#include "platform/kit/kit.h"
#include "view/view.h"

namespace korvane::prueba {
namespace {

// Every test starts with the same small model, an empty six-pane status bar and no selection. The
// selection lives outside the fixture, so it is released both before and after a test; otherwise
// one test's sets would show up in the next.
class Seleccion : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    colocaModeloInfo();  // 4 nodes, 3 elements; property sets 1, 2, 2; materials 1, 2, 1
    kit::formatoBarraEstado({10, 10, 10, 30, 30, 10});
    LiberaSeleccion();
  }
  void TearDown() override {
    LiberaSeleccion();
    ConArchivos::TearDown();
  }
  static std::vector<int> nudos() { return NudosSeleccionados(); }
  static std::vector<int> elementos() { return ElementosSeleccionados(); }
  // Replaces a store list by deleting and recreating it, so a test can call it again for the same
  // name with another length. A failing ASSERT returns from this helper only: the calling test
  // records the failure and goes on.
  static void lista(const char* nombre, std::vector<int> v) {
    int p = 0;
    static_cast<void>(BORRA(nombre));  // the list may not be there yet
    ASSERT_EQ(CREA(nombre, "E", static_cast<int>(v.size()), 1, 1, p), 0);
    ASSERT_EQ(ESCMDE(nombre, v), 0);
  }
};

TEST_F(Seleccion, FirstClearLeavesNothingSelectedAndEverythingDrawn) {
  actSelecNudos("Sel0", nullptr, 0);
  actSelecElementos("Sel0", nullptr, 0);
  EXPECT_EQ(HayNudosSel, 0);
  EXPECT_EQ(HayElemsSel, 0);
  EXPECT_EQ(kit::textoDeBarraEstado(2), " ");
  EXPECT_EQ(kit::textoDeBarraEstado(3), " ");
  int e = 0;
  EstadoNudo("Dibujo", 4, e);
  EXPECT_EQ(e, 1);
  // Drawn and selected are separate states: with nothing selected, every part is still drawn.
  // Number 0, asked for below, is no node and answers 0.
  EstadoElemento("Seleccion", 2, e);
  EXPECT_EQ(e, 0);
  EstadoNudo("Mostrado", 0, e);
  EXPECT_EQ(e, 0);
}

TEST_F(Seleccion, ListModesPreviousSelectionAndInversion) {
  const int dos[] = {2, 2}, unoTres[] = {1, 3};
  actSelecNudos("ListaT", unoTres, 2);
  EXPECT_EQ(nudos(), (std::vector<int>{1, 3}));
  actSelecNudos("ListaInv", dos, 2);  // listed twice: unchanged
  EXPECT_EQ(nudos(), (std::vector<int>{1, 3}));
  // The count of 1 passes only the first entry of the array, so node 2 is added once to {1, 3}.
  actSelecNudos("ListaMas", dos, 1);
  EXPECT_EQ(nudos(), (std::vector<int>{1, 2, 3}));
  actSelecNudos("SeleccionPrecedente", nullptr, 0);
  EXPECT_EQ(nudos(), (std::vector<int>{1, 3}));
  // Swapping the current and previous sets would bring back {1, 2, 3} here.
  actSelecNudos("SeleccionPrecedente", nullptr, 0);
  EXPECT_EQ(nudos(), (std::vector<int>{1, 3})) << "it does not toggle";
  // The complement within nodes 1..4: {1, 3} becomes {2, 4}.
  actSelecNudos("InvertirSeleccion", nullptr, 0);
  EXPECT_EQ(nudos(), (std::vector<int>{2, 4}));
  actSelecNudos("SeleccionADibujo", nullptr, 0);
  int e = 0;
  EstadoNudo("Dibujo", 1, e);
  EXPECT_EQ(e, 0);
  // Twelve characters are the four of "SN: " and two numbers, each right-aligned in four.
  EXPECT_EQ(kit::textoDeBarraEstado(2).substr(0, 12), "SN:    2   4");
}

TEST_F(Seleccion, UnknownModeWarnsAndLeavesTheSets) {
  const int uno[] = {1};
  actSelecNudos("ListaT", uno, 1);
  actSelecNudos("Todos", nullptr, 0);
  EXPECT_EQ(nudos(), (std::vector<int>{1}));
  actSelecElementos("ListaT", uno, 1);
  actSelecElementos("Cualquiera", nullptr, 0);
  EXPECT_EQ(elementos(), (std::vector<int>{1}));
  const std::string avs = contenido(".avs");
  EXPECT_NE(avs.find("En Selección de nudos. Modo: Todos no válido"), std::string::npos);
  // The element message pads the mode on the left, unlike the node message, so the spaces matter
  // in this search.
  EXPECT_NE(avs.find("Modo:           Cualquiera no válido"), std::string::npos);
}

TEST_F(Seleccion, NumbersOutsideTheModelAreSkippedWithAWarning) {
  // Only 3 lies in 1..4; the bad numbers around it do not discard it.
  const int v[] = {0, 3, 7, -2};
  actSelecNudos("ListaT", v, 4);
  EXPECT_EQ(nudos(), (std::vector<int>{3}));
  EXPECT_NE(contenido(".avs").find("fuera de 1..4"), std::string::npos);
}

TEST_F(Seleccion, SelectionFromTheStoresLists) {
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  actSelecNudos("MemD", nullptr, 0);  // no NudosS: every node
  EXPECT_EQ(nudos(), (std::vector<int>{1, 2, 3, 4}));
  lista("NudosS", {3, 1});
  actSelecNudos("MemD", nullptr, 0);
  EXPECT_EQ(nudos(), (std::vector<int>{1, 3}));
  // A single -1 stands for all, with the same result as having no list.
  lista("NudosS", {-1});
  actSelecNudos("MemD", nullptr, 0);
  EXPECT_EQ(nudos().size(), 4u);
  // Every element by ElemsS (-1): the materials are not asked.
  lista("ElemsS", {-1});
  lista("MatsS", {2});
  actSelecElementos("MemD", nullptr, 0);
  EXPECT_EQ(elementos(), (std::vector<int>{1, 2, 3}));
  // Element 1 and those of property set 2 (elements 2 and 3).
  ASSERT_EQ(BORRA("MatsS"), 0);
  lista("ElemsS", {1});
  lista("PropsS", {2});
  actSelecElementos("MemD", nullptr, 0);
  EXPECT_EQ(elementos(), (std::vector<int>{1, 2, 3}));
  // The lists add up: property set 1 gives element 1, and ElemsS adds element 3.
  lista("PropsS", {1});
  lista("ElemsS", {3});
  actSelecElementos("MemD", nullptr, 0);
  EXPECT_EQ(elementos(), (std::vector<int>{1, 3}));
  // Materials: elements 1 and 3 are of material 1.
  ASSERT_EQ(BORRA("PropsS"), 0);
  // Both other lists must go, since whatever they name would be added to the elements of material
  // 2.
  ASSERT_EQ(BORRA("ElemsS"), 0);
  lista("MatsS", {2});
  actSelecElementos("MemD", nullptr, 0);
  EXPECT_EQ(elementos(), (std::vector<int>{2}));
}

TEST_F(Seleccion, TwentyFiveNodesShowTheirFirstNineteenInTheStatusBar) {
  // Raises the node count so that 1..25 are valid numbers; with the fixture's 4, those from 5 up
  // would be skipped.
  Contadores.NU = 30;
  std::vector<int> v;
  for (int k = 1; k <= 25; ++k) v.push_back(k);
  actSelecNudos("ListaT", v.data(), 25);
  EXPECT_EQ(nudos().size(), 25u);
  // The expected text is 80 characters long: 4 of prefix and 19 fields of 4.
  std::string esperado = "SN: ";
  for (int k = 1; k <= 19; ++k) esperado += (k < 10 ? "   " : "  ") + std::to_string(k);
  EXPECT_EQ(kit::textoDeBarraEstado(2), esperado);
  // Eight characters hold two fields of four: 12345 does not fit and becomes asterisks, while 7 is
  // padded to "   7".
  std::string t(8, ' ');
  ListaEnterosTexto(std::vector<int>{12345, 7}.data(), 2, t);
  EXPECT_EQ(t, "****   7");
}

TEST_F(Seleccion, ElementsOfPartlySelectedNodesAndTheNodesOfSelectedElements) {
  const int e2[] = {2};
  actSelecNudos("Sel0", nullptr, 0);
  actSelecElementos("ListaT", e2, 1);
  // Adds the nodes of the selected elements; element 2 joins nodes 2 and 3.
  incSelecNudosDep();
  EXPECT_EQ(nudos(), (std::vector<int>{2, 3}));
  const int solo2[] = {2};
  // Leaves node 3 out, so element 2 is only partly selected and is dropped, which also resets the
  // flag.
  actSelecNudos("ListaT", solo2, 1);
  elimElemsParcSelec();
  EXPECT_TRUE(elementos().empty());
  EXPECT_EQ(HayElemsSel, 0);
}

TEST_F(Seleccion, InformationTextsOfANodeAndAnElement) {
  TextoInfoNudo(3, 4);
  EXPECT_EQ(kit::textoDeBarraEstado(4), "N:        3, rests.: DZGX");
  TextoInfoNudo(2, 4);
  EXPECT_EQ(kit::textoDeBarraEstado(4), "N:        2, ");
  TextoInfoElemento(1, 5);
  const std::string t = kit::textoDeBarraEstado(5);
  // A result of 0 from rfind with position 0 means that the text starts with this prefix.
  EXPECT_EQ(t.rfind("E:        1, BNRE, ", 0), 0u) << t;
  EXPECT_NE(t.find("L =        4.000"), std::string::npos) << t;
}

TEST_F(Seleccion, TheDialogSelectsThePartsItNames) {
  RegistraVista();
  kit::ponCampo(DialogoSeleccionPartes, 1, "3, 1");
  kit::ponCampo(DialogoSeleccionPartes, 2, "");
  kit::ponCampo(DialogoSeleccionPartes, 3, "");
  // The 2 in this field picks element 2 alone; property set 2 would have brought element 3 too.
  kit::ponCampo(DialogoSeleccionPartes, 4, "2");
  RegistroMensaje r;
  r.comando = OrdenSeleccionPartes;
  ProcesaMensajesMenu(r);
  EXPECT_EQ(nudos(), (std::vector<int>{1, 3}));
  EXPECT_EQ(elementos(), (std::vector<int>{2}));
  // "Mostrar lo seleccionado" draws the selection and clears it.
  r.comando = OrdenMostrarSeleccionado;
  ProcesaMensajesMenu(r);
  int e = 0;
  EstadoElemento("Dibujo", 1, e);
  EXPECT_EQ(e, 0);
  EstadoElemento("Dibujo", 2, e);
  EXPECT_EQ(e, 1);
  EXPECT_TRUE(elementos().empty());
  // Emptied so that the last recorded box can only come from the next call. That call repeats the
  // order after the first one cleared the selection, so it has nothing to show.
  kit::cajasRegistradas().clear();
  ProcesaMensajesMenu(r);
  ASSERT_FALSE(kit::cajasRegistradas().empty());
  EXPECT_NE(kit::cajasRegistradas().back().texto.find("No hay elementos seleccionados"), std::string::npos);
}

TEST_F(Seleccion, ModelWithoutElementsMakesNoElementTables) {
  Contadores.NE = 0;
  actSelecElementos("SelT", nullptr, 0);
  EXPECT_TRUE(elementos().empty());
  // The pane stays empty here, whereas clearing the selection of a model with elements writes a
  // single space.
  EXPECT_EQ(kit::textoDeBarraEstado(3), "");
}

}  // namespace
}  // namespace korvane::prueba

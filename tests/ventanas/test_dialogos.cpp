// Dialogs from their templates in windows: each opens with its fields; the progress and wait
// dialogs show what the program writes; the nonlinear analysis dialog answers its caller the
// same with windows (the user types and presses) as its headless twin (queued answers).
#include "ventanas/ventanas_prueba.h"

#include <climits>

namespace kv = korvane;
namespace kit = korvane::kit;

namespace prueba {
namespace {

// Fixture for the dialog tests. Values go in through the kit or the program's own calls, and are
// read back through usuario, which looks at what the window shows.
class Dialogos : public Ventanas {
 protected:
  void SetUp() override {
    Ventanas::SetUp();
    menuCompleto();
    // This state is global, so thresholds or a step number left by one test would otherwise show
    // up in the next.
    kv::DialogoANL = kv::EstadoDialogoANL{};
  }
  // The value each field gets in the test (a choice: its second item).
  static std::string valor(const kit::CampoDialogo& c) {
    // A choice can only take one of its items, so it gets an item number instead of free text.
    if (c.tipo == kit::CampoDialogo::Eleccion) return "2";
    std::string v = "v";
    v += std::to_string(c.id);
    return v;
  }
  // Reads a field as displayed. If it cannot be read the test is marked as failed but goes on,
  // with an empty string.
  static std::string mostrado(int d, int c) {
    std::string t;
    EXPECT_TRUE(usuario::campoMostrado(d, c, t)) << d << "/" << c;
    return t;
  }
};

TEST_F(Dialogos, EachTemplateOpensWithItsFields) {
  for (int d : {100, 110, 111, kv::DialogoNoLineal, kv::DialogoPerfiles, kv::DialogoMateriales,
                kv::DialogoMatrices}) {
    const kit::DialogoRecurso* r = kit::dialogoDeRecursos(d);
    ASSERT_NE(r, nullptr) << d;
    for (const auto& c : r->campos)
      if (c.id != 0 && c.tipo != kit::CampoDialogo::Boton && c.tipo != kit::CampoDialogo::Progreso)
        kit::ponCampo(d, c.id, valor(c));
    // The values are put before the dialog is loaded and shown, so this also checks that loading
    // keeps them.
    kit::cargaDialogo(d);
    kit::muestraDialogoNoModal(d);
    EXPECT_TRUE(usuario::dialogoVisible(d)) << d;
    for (const auto& c : r->campos) {
      if (c.id == 0 || c.tipo == kit::CampoDialogo::Boton || c.tipo == kit::CampoDialogo::Progreso)
        continue;
      // Each text field has its own value, field 5 for instance "v5", so two fields swapped in a
      // template would be noticed.
      EXPECT_EQ(mostrado(d, c.id), valor(c)) << d << "/" << c.id;
    }
    kit::cierraDialogo(d);
    EXPECT_FALSE(usuario::dialogoVisible(d)) << d;
  }
}

TEST_F(Dialogos, TheProgressDialogShowsItsCountsAndBar) {
  // A count of 0 opens the dialog. The name comes padded with blanks and is shown without them.
  kv::dia_Progreso(0, 10, 0, 0, "IntAO   ");
  EXPECT_TRUE(usuario::dialogoVisible(110));
  EXPECT_EQ(mostrado(110, 5), "IntAO");
  kv::dia_Progreso(3, 10, 1.5f, 2.25f, "");
  EXPECT_EQ(mostrado(110, 1), "3");
  EXPECT_EQ(mostrado(110, 2), "10");
  EXPECT_EQ(mostrado(110, 3), "1.5");
  EXPECT_EQ(mostrado(110, 4), "2.25");
  // The bar works in thousandths: 3 of 10 gives 300.
  EXPECT_EQ(mostrado(110, 6), "300");
  // A count beyond the total, 11 of 10, is what closes the dialog.
  kv::dia_Progreso(11, 10, 0, 0, "");
  EXPECT_FALSE(usuario::dialogoVisible(110));
  kv::DiaTexto("ABRIR", "Leyendo la configuración", "opciones.cfg", "ESPERE");
  EXPECT_TRUE(usuario::dialogoVisible(111));
  EXPECT_EQ(mostrado(111, 3), "ESPERE");
  kv::DiaTexto("CERRAR");
  EXPECT_FALSE(usuario::dialogoVisible(111));
}

// The nonlinear dialog's answers, by the user in windows or queued headless: one table.
struct Respuesta {
  const char* que;
  int boton;
  const char *umbralPaso, *umbralIncremento;
  int estado, umbralPasos, umbralIncrementos;
};
// The thresholds start at 1 in each row, so 1, 1 means that nothing typed was accepted or nothing
// was typed.
const Respuesta respuestas[] = {
    {"Seguir 5 5", kv::BotonANLSeguir, "5", "5", 0, 5, 5},
    {"Seguir 0 x", kv::BotonANLSeguir, "0", "x", 0, 1, 1},  // not positive integers: kept
    {"Sin paradas", kv::BotonANLSinParadas, "", "", -2, 1, 1},
    {"Parar", kv::BotonANLParar, "", "", 3, 1, 1},
};

void pregunta(const Respuesta& r, bool ventanas) {
  // Starting afresh keeps the 5 and 5 of the first row from passing as kept values in the second.
  kv::DialogoANL = kv::EstadoDialogoANL{};
  kv::dia_AnalisisNoLineal("ABRIR", "ANL: Grandes fuerzas axiales");
  if (ventanas) {
    // ESPERAR does not return until a button is pressed, so the user's actions have to be
    // scheduled before that call.
    usuario::despues(0.1, [&] {
      if (*r.umbralPaso) usuario::escribeCampo(kv::DialogoNoLineal, kv::CampoANLUmbralPaso, r.umbralPaso);
      if (*r.umbralIncremento)
        usuario::escribeCampo(kv::DialogoNoLineal, kv::CampoANLUmbralIncremento, r.umbralIncremento);
      usuario::pulsaBotonDialogo(kv::DialogoNoLineal, r.boton);
    });
  } else {
    if (*r.umbralPaso) kit::ponCampo(kv::DialogoNoLineal, kv::CampoANLUmbralPaso, r.umbralPaso);
    if (*r.umbralIncremento)
      kit::ponCampo(kv::DialogoNoLineal, kv::CampoANLUmbralIncremento, r.umbralIncremento);
    // Without windows nobody can press during the wait, so the button is queued beforehand, after
    // the fields it will confirm.
    kit::encolaBotonDialogo(r.boton);
  }
  // Cleared so that the -2 or 3 of an earlier row cannot be taken for this row's answer.
  kv::EstadoProceso = 0;
  kv::dia_AnalisisNoLineal("ESPERAR", "");
}

TEST_F(Dialogos, TheNonlinearDialogAnswersItsCallerAsItsHeadlessTwinDoes) {
  for (bool ventanas : {true, false}) {
    // The second round runs the same table with the kit started again without windows.
    if (!ventanas) kit::reiniciaKit();
    for (const Respuesta& r : respuestas) {
      SCOPED_TRACE(std::string(r.que) + (ventanas ? " (windows)" : " (headless)"));
      pregunta(r, ventanas);
      EXPECT_EQ(kv::EstadoProceso, r.estado);
      EXPECT_EQ(kv::DialogoANL.umbralPasos, r.umbralPasos);
      EXPECT_EQ(kv::DialogoANL.umbralIncrementos, r.umbralIncrementos);
      EXPECT_EQ(kit::campoTexto(kv::DialogoNoLineal, kv::CampoANLTitulo),
                "ANL: Grandes fuerzas axiales");
      if (ventanas) {
        EXPECT_TRUE(usuario::dialogoVisible(kv::DialogoNoLineal)) << "it stays open";
      }
      // An answer does not close the dialog, so it is closed here before the next row opens it
      // again.
      kv::dia_AnalisisNoLineal("CERRAR-C", "");
    }
  }
}

TEST_F(Dialogos, PararPressedWhileTheAnalysisGoesOnAnswersThree) {
  kv::dia_AnalisisNoLineal("ABRIR", "T");
  kv::EstadoProceso = 0;
  // Unlike ESPERAR, SEGUIR returns at once: it collects a press if there is one and leaves the
  // state at 0 if not.
  kv::dia_AnalisisNoLineal("SEGUIR", "");
  EXPECT_EQ(kv::EstadoProceso, 0);
  ASSERT_TRUE(usuario::pulsaBotonDialogo(kv::DialogoNoLineal, kv::BotonANLParar));
  kv::dia_AnalisisNoLineal("SEGUIR", "");
  EXPECT_EQ(kv::EstadoProceso, 3);
  // A changed step number reaches the screen only with the next SEGUIR.
  kv::DialogoANL.paso = 7;
  kv::dia_AnalisisNoLineal("SEGUIR", "");
  EXPECT_EQ(mostrado(kv::DialogoNoLineal, kv::CampoANLPaso), "7");
  kv::dia_AnalisisNoLineal("CERRAR-C", "");
  EXPECT_FALSE(usuario::dialogoVisible(kv::DialogoNoLineal));
  EXPECT_TRUE(kit::existeVentana(kv::DatosEvolucionANL().ventana)) << "the evolution stays to see";
}

}  // namespace
}  // namespace prueba

namespace prueba {
namespace {

TEST_F(Dialogos, TheSectionTableShowsTheCatalogueAndAnEntryTheUserLooksUp) {
  // The rest depends on this start having worked, so a failure stops the test before it opens a
  // dialog and waits.
  ASSERT_EQ(korvane::INICMD(200000), 0);
  std::string tabla, valores;
  // dia_BasePerfiles keeps control until the dialog is closed, so the whole visit is prepared
  // first: read the table, look up an entry, close.
  usuario::cuando([] { return usuario::dialogoVisible(kv::DialogoPerfiles); }, [&] {
    tabla = mostrado(kv::DialogoPerfiles, kv::CampoCatTabla);
    usuario::escribeCampo(kv::DialogoPerfiles, kv::CampoCatEntrada, "300");
    usuario::escribeCampo(kv::DialogoPerfiles, kv::CampoCatSistema, "mkN");
    usuario::pulsaBotonDialogo(kv::DialogoPerfiles, kv::BotonCatBuscar);
    // The answer to the search is awaited by the length of its text; reading straight after the
    // press could catch the field before it is filled.
    usuario::cuando(
        [] { return kit::campoTexto(kv::DialogoPerfiles, kv::CampoCatValores).size() > 30; },
        [&] {
          valores = mostrado(kv::DialogoPerfiles, kv::CampoCatValores);
          usuario::pulsaBotonDialogo(kv::DialogoPerfiles, kv::BotonCatCerrar);
        });
  });
  kv::dia_BasePerfiles();
  EXPECT_NE(tabla.find("\n300\t53.81\t8356"), std::string::npos) << tabla;
  // The table gives the area as 53.81 and the inertia as 8356. In mkN they become 53.81e-4 =
  // 0.005381 and 8356e-8 = 8.356e-05, from centimetres to metres.
  EXPECT_NE(valores.find("\nA\t0.005381\t"), std::string::npos) << valores;
  EXPECT_NE(valores.find("\nIy\t8.356e-05\t"), std::string::npos) << valores;
  EXPECT_FALSE(usuario::dialogoVisible(kv::DialogoPerfiles));
}

}  // namespace
}  // namespace prueba

// The reader's driver: the fixed order of the managers, the section titles found wherever they
// stand (and only as the first item of a line), the steps after the read, and its outcome.
#include "frame/frame_interno.h"
#include "reader/entorno.h"

namespace korvane::prueba {
namespace {

class Driver : public ConModelo {
 protected:
  std::vector<std::string> orden_;
  void anota() {
    EnganchesLECDAT& h = enganchesLECDAT;
    h.elementos = [this] { orden_.push_back("elementos"); };
    h.cargas = [this] { orden_.push_back("cargas"); };
    h.combinaciones = [this] { orden_.push_back("combinaciones"); };
    h.envolventes = [this] { orden_.push_back("envolventes"); };
    h.renumeracion = [this] { orden_.push_back("renumeracion"); return 0; };
    h.conversion = [this] { orden_.push_back("conversion"); return 0; };
    h.tiposNudo = [this] { orden_.push_back("tiposNudo"); };
  }
};

TEST_F(Driver, AFileWithoutModelSectionsLoadsWithTheCompletenessWarnings) {
  anota();
  ASSERT_EQ(carga(kControl + "*FIN\n"), 0);
  EXPECT_EQ(orden_, (std::vector<std::string>{"elementos", "cargas", "combinaciones", "envolventes",
                                              "conversion", "tiposNudo"}));
  // The next redraw builds the model's first view.
  EXPECT_EQ(flagsModelo.VistaInicial, 1);
  const std::string a = avisos();
  const char* avisosEnOrden[] = {
      "No se ha encontrado la instrucción >COORDENADAS",
      "No se ha encontrado la instrucción >RESTRICCIONES",
      "No se ha localizado la instrucción >MATERIALES",
      "No se ha encontrado la instrucción >PROPIEDADES",
      "No se han definido Puntos Nodales",
      "No se han definido restricciones de gdl de Puntos Nodales",
      "No se han definido Elementos",
      "No se han definido Propiedades Geométricas de Elementos",
      "No se han definido Materiales",
      "No se han definido Estados de Carga Simples"};
  std::size_t desde = 0;
  for (const char* t : avisosEnOrden) {
    const std::size_t p = a.find(t, desde);
    ASSERT_NE(p, std::string::npos) << t << "\n" << a;
    desde = p;
  }
  EXPECT_FALSE(existe("COOR"));
  EXPECT_FALSE(existe("NUDR"));
  EXPECT_FALSE(existe("PROM"));
}

TEST_F(Driver, SectionsInAnotherOrderAndAMissingOneBetween) {
  // Materials before the coordinates; no restraints between the coordinates and the
  // properties: each manager finds its own title.
  ASSERT_EQ(carga(kControl + ">MATERIALES\n1 2.1E8 0 0.3\n"
                             ">COORDENADAS\n1 0 0 0\n2 1 0 0\n"
                             ">PROPIEDADES CON MAS PALABRAS\n1 0.01\n"
                             ">FIN\n"),
            0)
      << avisos();
  EXPECT_EQ(Contadores.NPM, 1);
  EXPECT_EQ(Contadores.NU, 2);
  EXPECT_EQ(Contadores.NPG, 1);
  EXPECT_EQ(Contadores.NNR, 0);
}

// The general parameters may end at the first section's title; the analysis parameters
// found further on do not make the coordinates read from where they stand.
TEST_F(Driver, AnalysisParametersAfterTheSectionThatEndsTheGeneralParameters) {
  ASSERT_EQ(carga(kControl + "*PARAMETROS GENERALES\nX = 1\n>COORDENADAS\n1 X 0 0\n2 5 0 0\n>FIN\n"
                             "*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nNINC = 3\n.*.>.EOF.\n"),
            0)
      << avisos();
  EXPECT_EQ(Contadores.NU, 2);
  EXPECT_EQ(dobles("COOR"), (std::vector<double>{1, 5, 0, 0, 0, 0}));
  EXPECT_EQ(Params.NINC, 3);
}

TEST_F(Driver, TitlesCountOnlyAsTheFirstItemOfALine) {
  anota();
  ASSERT_EQ(carga("*CONTROL DEL PROBLEMA\nTITU = \">RENUMERACION >ESCRITURA DATOS\"\nTIPEJ = AMEF\n"
                  "*PARAMETROS GENERALES\nX = 1 ! >COORDENADAS\n*FIN\n"
                  ">RENUMERACIONES\n"  // not the request: the word goes on
                  "   >COORDENADAS\n1 0 0 0\n>FIN\n"),
            0)
      << avisos();
  EXPECT_EQ(Contadores.NU, 1);
  EXPECT_EQ(EscrituraDatos, 0);
  EXPECT_EQ(std::count(orden_.begin(), orden_.end(), "renumeracion"), 0);
  limpiaMensajes();
  limpia();
  orden_.clear();
  anota();
  ASSERT_EQ(INICMD(4'000'000), 0);
  ASSERT_EQ(carga(kControl + ">ESCRITURA RESULTADOS\n>RENUMERACION  ! renumber\n>FIN\n"), 0);
  EXPECT_EQ(std::count(orden_.begin(), orden_.end(), "renumeracion"), 1);
  EXPECT_EQ(EscrituraResultados, 1);
  EXPECT_EQ(EscrituraDatos, 0);
}

TEST_F(Driver, AFailedConversionIsNoNormalEnd) {
  const std::string nudos = kControl + ">COORDENADAS\n1 0 0 0\n>FIN\n";
  // A model without elements that the conversion cannot convert is incomplete, not failed.
  enganchesLECDAT.conversion = [] {
    EstadoProceso = 1;
    return 1;
  };
  EXPECT_EQ(carga(nudos), 0);
  EXPECT_TRUE(hayAviso("No se han definido Elementos"));
  // With elements, the same failure ends the read as a failure once the warnings are written.
  limpiaMensajes();
  ASSERT_EQ(INICMD(4'000'000), 0);
  enganchesLECDAT.elementos = [] { Contadores.NE = 1; };
  EXPECT_EQ(carga(nudos), 1);
  EXPECT_TRUE(hayAviso("No se han definido Estados de Carga Simples"));
  EXPECT_TRUE(hayAviso("** ERROR ** En la lectura de datos de análisis"));
  EXPECT_EQ(LeerModeloAnalisis, 1);
}

TEST_F(Driver, AManagerFailureStopsTheRead) {
  anota();
  EXPECT_EQ(carga(kControl + ">COORDENADAS\n1 0 0 0\n>RESTRICCIONES\n1.5 DX\n>FIN\n"), 1);
  EXPECT_TRUE(orden_.empty());  // no later manager, no conversion, no redraw
  EXPECT_TRUE(existe("COOR"));
  std::string p1, p2;
  ASSERT_EQ(COGPREF(p1, p2), 0);
  EXPECT_EQ(p1 + p2, "Pemo90  ");
  EXPECT_TRUE(hayAviso("El numero de nudo debe ser entero"));
}

TEST_F(Driver, WithoutTheReadFlagOnlyTheStepsAfterTheManagersRun) {
  anota();
  abre(kControl + ">COORDENADAS\n1 0 0 0\n>RENUMERACION\n");
  LeerModeloAnalisis = 0;
  LECDAT();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(orden_, (std::vector<std::string>{"renumeracion", "conversion", "tiposNudo"}));
  EXPECT_FALSE(existe("COOR"));
}

TEST_F(Driver, TheFrameStepsReadTheControlBlockTheGeneralParametersAndTheModel) {
  RegistraPasosLectura();
  abre(kControl + "*PARAMETROS GENERALES\nL1 = 2.5\n*FIN\n>COORDENADAS\n1 L1 0 0\n>FIN\n");
  ASSERT_TRUE(PasoFijado("IniEstadoModelo"));
  // As the load runs them.
  const std::string archivo = base_ + ".kvz";
  EstadoProceso = 0;
  auto paso = [](const char* nombre, const std::string& a) { return frame::EjecutaPaso(nombre, a); };
  ASSERT_EQ(paso("IniEstadoModelo", archivo), 0);
  ASSERT_EQ(paso("LecParamsCP", archivo), 0);
  LeerModeloAnalisis = 1;
  ASSERT_EQ(paso("LECDAT", archivo), 0) << avisos();
  EXPECT_EQ(dobles("COOR")[0], 2.5);
  for (const char* p : {"IniEstadoModelo", "LecParamsCP", "LECDAT"}) FijaPaso(p, {});
}

}  // namespace
}  // namespace korvane::prueba

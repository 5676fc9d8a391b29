// A design problem's load: its dispatch on the problem identifier, the design variables with
// their bounds, kinds and states, and the reduction, transformation and scaling blocks.
#include "optdata/diseno_prueba.h"

namespace korvane::prueba {
namespace {

// A design problem's load up to the variables: it stops at the reader after the data listing.
class Variables : public ConDiseno {
 protected:
  void SetUp() override {
    ConDiseno::SetUp();
    // The base set-up runs first, so this assignment has the last word on the hook. With ECARDI
    // empty the load ends with status 2 once the blocks tested here are in the store.
    enganchesDiseno.ECARDI = nullptr;
  }
};

// The closing FIN is appended directly, so each line passed in must bring its own newline.
std::string variables(const std::string& lineas) { return "*VARIABLES DE DISENO\n" + lineas + "FIN\n"; }

TEST_F(Variables, TheReadArraysOfARangeLineAndASingleLine) {
  ASSERT_EQ(cargaDiseno(problema(variables(" 1 - 2  BARRA  0.1 1.0 10.0\n"
                                           " 3 DIAG 0.5 2.0 20.0 ACTIVA NENT\n"))),
            2)
      << avisos() << errores();
  EXPECT_TRUE(hayAviso("ECARDI")) << "the load stops at the first reader not yet built";
  // Names are kept blank-padded to eight characters. A range adds the variable's number to the
  // shared name, giving BARRA-1 and BARRA-2, while a single line keeps its name as written.
  EXPECT_EQ(dA("TXVD"), (std::vector<std::string>{"BARRA-1 ", "BARRA-2 ", "DIAG    "}));
  EXPECT_EQ(dA("TDIS"), (std::vector<std::string>{"No      ", "No      ", "NENT    "}));
  // The three numbers of a line are minimum, initial value and maximum, in that order. The range
  // line gives both of its variables the same three.
  EXPECT_EQ(dD("VDIS"), (std::vector<double>{1.0, 1.0, 2.0}));
  EXPECT_EQ(dD("DMIN"), (std::vector<double>{0.1, 0.1, 0.5}));
  EXPECT_EQ(dD("DMAX"), (std::vector<double>{10.0, 10.0, 20.0}));
  // I_VDIS: columns 1, 2 zero (links), 3 the state, 4 the optimisation variable.
  EXPECT_EQ(dE("I_VDIS"), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 3}));
  // INDV is the inverse of the fourth column of I_VDIS: it leads from an optimisation variable to
  // its design variable. With all three variables free, both numberings coincide.
  EXPECT_EQ(dE("INDV"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(dE("ICPD")[2], 3);
  EXPECT_EQ(dE("ICON")[2], 3);
  EXPECT_EQ(dD("VOPT").size(), 3u);
  EXPECT_FALSE(existeDiseno("FACV"));
  EXPECT_FALSE(existeDiseno("SCG")) << "no constraint scale factor was read";
  // The analysis model was read and numbered, and its data listing follows the variables.
  EXPECT_EQ(Contadores.NE, 3);
  EXPECT_GT(Contadores.NEQ, 0);
  const std::string r = rst();
  // The range line carries no state word, so the ACTIVA listed here is the default; on DIAG it was
  // written out.
  EXPECT_TRUE(contiene(r, "   1  BARRA-1   0.10000000D+00   0.10000000D+01   0.10000000D+02     ACTIVA\n"))
      << r;
  EXPECT_TRUE(contiene(r, "   3  DIAG      0.50000000D+00   0.20000000D+01   0.20000000D+02     ACTIVA\n"));
}

TEST_F(Variables, FactorsStatesAndCounts) {
  // The check of each case is a closure run after its load, because what to look at differs:
  // arrays for the loads that get through, messages for those that fail.
  struct Caso {
    const char* nombre;
    std::string lineas;
    int estado;  // EstadoProceso at the end (2: stopped at the first reader not built)
    std::function<void()> comprueba;
  };
  const Caso casos[] = {
      {"factors multiply the following lines", " FAC_MIN = 0.5 FAC_INI = 1.0 FAC_MAX = 2.0\n 1 X 10 10 10\n"
                                               " FAC_MIN 1.0 y 1.0 z 1.0\n 2 Y 1 2 3\n",
       2,
       [this] {
         // Variable 1 is 10 10 10 under factors 0.5, 1 and 2, hence 5, 10 and 20. The second
         // factor line, written without equals signs and with other words, replaces all that
         // matter for variable 2: its maximum is 3, not the 6 that the old factor would give.
         EXPECT_EQ(dD("DMIN"), (std::vector<double>{5.0, 1.0}));
         EXPECT_EQ(dD("VDIS"), (std::vector<double>{10.0, 2.0}));
         EXPECT_EQ(dD("DMAX"), (std::vector<double>{20.0, 3.0}));
         EXPECT_TRUE(contiene(rst(), " Factores:      fac_min=  0.500   fac_ini=  1.000   fac_max=  2.000\n"));
       }},
      {"equal bounds fix a variable", " 1 X 1 1 1\n 2 Y 1 2 3\n", 2,
       [this] {
         // With two variables stored column by column, index 4 is the state of variable 1 and
         // index 6 its optimisation variable. Equal bounds give state -1 and no optimisation
         // variable, so the first entry of INDV is design variable 2.
         EXPECT_EQ(dE("I_VDIS")[4], -1);
         EXPECT_EQ(dE("I_VDIS")[6], 0);
         EXPECT_EQ(dE("INDV"), (std::vector<int>{2}));
         EXPECT_TRUE(contiene(rst(), "INAC_LIM\n"));
       }},
      {"inactive variables get no optimisation variable", " 1 X 1 2 3 INACTIVA\n 2 Y 1 2 3\n", 2,
       [this] {
         // A variable switched off by its state word has state 0, distinct from the -1 of one
         // fixed by equal bounds.
         EXPECT_EQ(dE("I_VDIS")[4], 0);
         EXPECT_EQ(dE("INDV"), (std::vector<int>{2}));
         EXPECT_TRUE(contiene(rst(), "INACTIVA\n"));
       }},
      {"all inactive or fixed", " 1 X 1 2 3 INACTIVA\n 2 Y 2 2 2\n", 1,
       [this] { EXPECT_TRUE(contiene(errores(), " Error en lectura de variables de optimización")); }},
      {"a gap in the numbering", " 1 X 1 2 3\n 3 Z 1 2 3\n", 1,
       [this] {
         // Numbers 1 and 3 make two variables with a highest number of 3; the mismatch ends the
         // load with status 1.
         const std::string e = errores();
         EXPECT_TRUE(contiene(e, "           Introducidas 2 variables\n"));
         EXPECT_TRUE(contiene(e, "           Numeradas hasta la variable 3\n"));
         EXPECT_TRUE(hayAviso("Error en edatosg_kv"));
       }},
      {"bounds out of order", " 1 X 1 5 3\n", 1,
       [this] { EXPECT_TRUE(hayAviso("    Valores variable 1 no validos")); }},
      {"a kind in lower case", " 1 X 1 2 3 ACTIVA cont\n", 1,
       [this] {
         // The kind is compared with its case: cont is refused although CONT is in the list of
         // valid kinds.
         EXPECT_TRUE(hayAviso("Tipo de variable discreta:cont incorrecto"));
         EXPECT_TRUE(hayAviso("Tipos válidos: CONT, NENT, ESP1, SRIG, Camp, AISC"));
       }},
      {"a wrong state word", " 1 X 1 2 3 ENCENDIDA\n", 1,
       [this] { EXPECT_TRUE(contiene(errores(), "    Texto incorrecto en variables\n")); }},
      {"a missing bound is a missing value", " 1 X 1 2\n", 1,
       [this] { EXPECT_TRUE(contiene(errores(), "    Texto incorrecto en variables\n")); }},
      {"more variables than the limit", " 1 - 1001 A 1 2 3\n", 1,
       [this] { EXPECT_TRUE(contiene(errores(), "    kvf =1001\n")); }},
      {"a range from high to low defines nothing", " 3 - 1 A 1 2 3\n 1 B 1 2 3\n", 2,
       [this] { EXPECT_EQ(dA("TXVD"), (std::vector<std::string>{"B       "})); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    nuevaCarga();
    // The hook is emptied again for each case, so that the expected status 2 does not depend on
    // what the fresh load leaves in it.
    enganchesDiseno.ECARDI = nullptr;
    EXPECT_EQ(cargaDiseno(problema(variables(c.lineas))), c.estado) << avisos() << errores();
    c.comprueba();
  }
}

TEST_F(Variables, WithoutTheBlockNoVariableExists) {
  // Status 1 marks an error, unlike the 2 of a load that reaches the empty hook.
  EXPECT_EQ(cargaDiseno(problema("")), 1);
  EXPECT_TRUE(hayAviso("No hay informacion de VARIABLES DE DISEÑO"));
  EXPECT_TRUE(contiene(errores(), " ** ERROR ** No hay variables definidas"));
  EXPECT_EQ(Contadores.NE, 0) << "the analysis model is not read";
}

TEST_F(Variables, TheProblemIdentifierChoosesTheRoad) {
  struct Caso {
    const char* idpu;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"CIM1", "    Tipo de cimentación * CIM1 * no válido"},
      {"VA20", "    Tipo de viga armada * VA20 * no válido"},
      {"XYZW", " Identificador problema: XYZW no válido"},
      {"CIM2", "(Datos_Cim2)"},
      {"VA10", "(Datos_VA10)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.idpu);
    nuevaCarga();
    // The first three identifiers are refused and the last two get as far as the step named in the
    // message, so the status is only required not to be zero.
    EXPECT_NE(cargaDiseno(problema(variables(" 1 X 1 2 3\n"), "OPTIM", c.idpu)), 0);
    EXPECT_TRUE(hayAviso(c.mensaje)) << avisos();
    EXPECT_FALSE(existeDiseno("VDIS")) << "no design block is read";
  }
  // The genetic algorithm's settings come after the problem.
  nuevaCarga();
  // Hooks that do nothing let the load pass these four steps and come to the genetic algorithm's
  // settings, where it stops with status 2.
  enganchesDiseno.ECARDI = enganchesDiseno.MDIOA = enganchesDiseno.MDIAO = enganchesDiseno.intOA =
      [] {};
  EXPECT_EQ(cargaDiseno(problema(variables(" 1 X 1 2 3\n"), "OPT_AG")), 2);
  EXPECT_TRUE(hayAviso("(LecDatosAG)")) << avisos();
  // With every later step in place the load ends and the store is compacted.
  nuevaCarga();
  int llamadas = 0;
  // The four hooks share one counter by reference, so the total of 4 below covers them together.
  enganchesDiseno.ECARDI = enganchesDiseno.MDIOA = enganchesDiseno.MDIAO = enganchesDiseno.intOA =
      [&] { ++llamadas; };
  EXPECT_EQ(cargaDiseno(problema(variables(" 1 X 1 2 3\n"))), 0) << avisos();
  EXPECT_EQ(llamadas, 4);
}

TEST_F(Variables, TheReductionBlock) {
  // Without the block the reduction options exist all the same, and every constraint counts.
  ASSERT_EQ(cargaDiseno(problema(variables(" 1 X 1 2 3\n"))), 2);
  EXPECT_TRUE(contiene(errores(), " * ATENCION * No hay informacion de REDUCCION DEL PROBLEMA DE DISEÑO"));
  EXPECT_EQ(dD("PRPD"), (std::vector<double>{1.0, 1.0, -1.0, 1.0, 0.0, 0.0}));
  EXPECT_EQ(a1("REDRI"), "NO  ");
  EXPECT_EQ(d1("MAXDRI"), 1.0e-8);
  nuevaCarga();
  enganchesDiseno.ECARDI = nullptr;
  ASSERT_EQ(cargaDiseno(problema(".>REDUCCION DEL PROBLEMA DE DISENO.\n VMAXRO = 0.5 NMINRO = 2 "
                                 "NMINRP = 3 REDRI = SI IMPRED = SI REDENR = SI\n.*.>.EOF.\n"
                                 "RESTRICCIONES A CONSIDERAR\n 1 A 4 7\n" +
                                 variables(" 1 X 1 2 3\n"))),
            2)
      << errores();
  // VMAXRO, NMINRO and NMINRP land in entries 1, 2 and 4. The third keeps its default of -1, and
  // the listing below gives the maximum number of constraints as "todas".
  EXPECT_EQ(dD("PRPD"), (std::vector<double>{0.5, 2.0, -1.0, 3.0, 0.0, 0.0}));
  EXPECT_EQ(a1("REDRI"), "SI  ");
  // "1 A 4 7" is the range 1 to 4 followed by the single constraint 7.
  EXPECT_EQ(dE("IRDC"), (std::vector<int>{1, 2, 3, 4, 7}));
  const std::string r = rst();
  EXPECT_TRUE(contiene(r, " Valor maximo para considerar la restriccion:        0.50000D+00\n")) << r;
  EXPECT_TRUE(contiene(r, " Numero maximo de restricciones de optimizacion:    todas\n"));
  EXPECT_TRUE(contiene(r, " Reduccion de restricciones \"iguales\":              SI  \n"));
  nuevaCarga();
  enganchesDiseno.ECARDI = nullptr;
  // REDENR = SI makes the list of constraints compulsory: without that block the load fails,
  // whereas a missing reduction block only draws a warning.
  EXPECT_EQ(cargaDiseno(problema(".>REDUCCION DEL PROBLEMA DE DISENO.\n REDENR = SI\n.*.>.EOF.\n" +
                                 variables(" 1 X 1 2 3\n"))),
            1);
  EXPECT_TRUE(contiene(errores(), " *ERROR* No hay informacion de RESTRICCIONES A CONSIDERAR"));
}

TEST_F(Variables, TheTransformationAndScalingBlocks) {
  // Without the transformation block the scaling block is not read.
  ASSERT_EQ(cargaDiseno(problema(variables(" 1 X 1 2 3\n") +
                                 ".>ESCALADO DE FUNCIONES.\n SCBOU = 5.0\n.*.>.EOF.\n")),
            2);
  EXPECT_TRUE(contiene(errores(), " * ATENCION * No hay informacion de TRANSFORMACION DE VARIABLES"));
  // The text does set SCBOU = 5.0, so the zero shows that the scaling block was passed over.
  EXPECT_EQ(d1("SCBO"), 0.0);
  EXPECT_EQ(a1("ESFO"), "    ");
  EXPECT_EQ(a1("TRSVAR"), "OM1T    ") << "the kind keeps its default";
  nuevaCarga();
  enganchesDiseno.ECARDI = nullptr;
  ASSERT_EQ(cargaDiseno(problema(variables(" 1 - 3 X 1 2 3\n") +
                                 ".>TRANSFORMACION DE VARIABLES.\n TRSV = DATO IMPTRSV = SI\n.*.>.EOF.\n"
                                 ".>ESCALADO DE FUNCIONES.\n SCBOU = -1.0 ESCR = SI\n.*.>.EOF.\n"
                                 "VECTOR DE CONSTANTES\n 0.5 0.25\n 0.125\n"
                                 "MATRIZ DE TRANSFORMACION\n 10.0 20.0 30.0\n"
                                 "ESCALADO DE LA FUNCION OBJETIVO\n 2.0\n"
                                 "ESCALADO DE LAS RESTRICCIONES\n 3\n 1.0 2.0 4.0\n")),
            2)
      << errores();
  EXPECT_EQ(a1("TRSVAR"), "DATO    ");
  // The vector needs one constant per variable and may run over several lines: two values on the
  // first, the third on the next.
  EXPECT_EQ(dD("VCD0"), (std::vector<double>{0.5, 0.25, 0.125}));
  // Only the three diagonal terms are given; the store holds the full 3 x 3 matrix with zeros
  // elsewhere.
  EXPECT_EQ(dD("MTRS"), (std::vector<double>{10, 0, 0, 0, 20, 0, 0, 0, 30}));
  // The negative reference is kept as given and goes with factors read from their own blocks. In
  // the cases below, 0.0 is replaced by 1000 instead.
  EXPECT_EQ(d1("SCBO"), -1.0);
  EXPECT_EQ(d1("SCF"), 2.0);
  // The leading 3 in the block is the count of constraint factors and is not stored among them. It
  // is checked against a maximum of 5000, which the last case below exceeds by one.
  EXPECT_EQ(dD("SCG"), (std::vector<double>{1.0, 2.0, 4.0}));
  EXPECT_EQ(a1("ESRE"), "SI  ");
  // Only ESCR = SI was written, yet ESFO also holds SI; it stayed blank above, where the scaling
  // block was not read.
  EXPECT_EQ(a1("ESFO"), "SI  ");
  const std::string r = rst();
  EXPECT_TRUE(contiene(r, " Vector de Constantes (D0)\n -------------------------\n"
                          "  0.50000D+00 0.25000D+00 0.12500D+00\n"))
      << r;
  EXPECT_TRUE(contiene(r, " Valor de referencia para escalado       -0.10000D+01\n"));
  struct Caso {
    std::string bloques;
    int estado;
    const char* texto;
  };
  // These blocks leave out their closing end mark and must be read all the same. OM1D0 is refused
  // while OM1D0T passes, so a kind has to match in full.
  const Caso casos[] = {
      {".>TRANSFORMACION DE VARIABLES.\n TRSV = OM1D0\n", 1,
       "    Transformacion de variables ( OM1D0    ) no valida"},
      {".>TRANSFORMACION DE VARIABLES.\n TRSV = OM1D0T\n.>ESCALADO DE FUNCIONES.\n SCBOU = 0.0\n", 2,
       " Valor de referencia para escalado        0.10000D+04"},
      {".>TRANSFORMACION DE VARIABLES.\n TRSV = NULA\n.>ESCALADO DE FUNCIONES.\n SCBOU = -1.0\n", 2,
       " * ATENCION * No hay informacion de ESCALADO DE LA FUNCION OBJETIVO"},
      {".>TRANSFORMACION DE VARIABLES.\n TRSV = DATO\n", 2,
       " * ATENCION * No hay informacion de VECTOR DE CONSTANTES"},
      {".>TRANSFORMACION DE VARIABLES.\n TRSV = int01\n.>ESCALADO DE FUNCIONES.\n SCBOU = -1.0\n"
       "ESCALADO DE LA FUNCION OBJETIVO\n 1.0\nESCALADO DE LAS RESTRICCIONES\n 5001\n",
       1, " nresto= 5001 (max. 5000)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    nuevaCarga();
    enganchesDiseno.ECARDI = nullptr;
    EXPECT_EQ(cargaDiseno(problema(variables(" 1 X 1 2 3\n") + c.bloques)), c.estado);
    // Some of the expected texts are errors or warnings and others belong to the listing, so both
    // outputs are searched as one.
    EXPECT_TRUE(contiene(errores() + rst(), c.texto)) << errores() << rst();
  }
}

}  // namespace
}  // namespace korvane::prueba

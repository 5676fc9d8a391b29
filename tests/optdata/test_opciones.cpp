// The option set: built-in values, the user configuration file and the data file's blocks in
// that order, the block rules, the execution-control section and the echo.
#include "optdata/diseno_prueba.h"

namespace korvane::prueba {
namespace {

// The tests load kControl plus appended blocks, then check the stored options through e1, d1, a1
// and dA and the echo through evd. The helpers here cut that echo text so that a check sees only
// the part it is about.
class Opciones : public ConDiseno {
 protected:
  // The evolution file from the line that holds the text on (the last echo).
  std::string desde(const std::string& texto) {
    const std::string t = evd();
    // The search runs backwards because one load can leave several echoes, for instance one
    // written by the load and one by a later call of ESCOPT_MO. The latest is the one that shows
    // the values now in force.
    const auto p = t.rfind(texto);
    // The guard is needed because substr throws when its start is npos. With an empty result a
    // missing heading shows up as a failed comparison instead.
    return p == std::string::npos ? std::string() : t.substr(p);
  }
  static std::vector<std::string> lineas(const std::string& t) { return lineasDe(t); }
  static int cuenta(const std::string& t, const std::string& f) {
    int n = 0;
    // The search restarts one character after the last hit, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    for (auto p = t.find(f); p != std::string::npos; p = t.find(f, p + 1)) ++n;
    return n;
  }
};

// The text ends with a line break, so a test can append a block directly and its title starts a
// line of its own. No option block is included, so every option a test sees changed comes from
// what it appended or from the user file.
const std::string kControl =
    "*CONTROL DEL PROBLEMA\nTITU = \"Opciones\"\nTIPEJ = OPTIM\nPAEF = PEMO\nSISUNI = SI\n"
    "TIPEST = EE_NA\n";

TEST_F(Opciones, BuiltInValuesAndTheirBannerAndEcho) {
  ASSERT_EQ(cargaOpciones(kControl), 0) << errores();
  EXPECT_EQ(e1("NITSR0"), 0);
  EXPECT_EQ(d1("MAXVSR"), -1.0);
  EXPECT_EQ(a1("METO"), "DIEX");
  EXPECT_EQ(a1("ALGO"), "PMSQ");
  EXPECT_EQ(d1("ACC"), 0.001);
  EXPECT_EQ(e1("MAXI"), 40);
  EXPECT_EQ(e1("MAXOS"), -1);
  EXPECT_EQ(a1("MCOOS"), "AUTO");
  // Words are stored padded with blanks to four characters, and the comparison includes the
  // blanks: "SHA" alone would not match.
  EXPECT_EQ(a1("APRO"), "SHA ");
  EXPECT_EQ(d1("MAXVP"), -0.3);
  EXPECT_EQ(d1("EPSD"), 1.0e-7);
  // The listing levels the solvers read exist from the start, quiet.
  EXPECT_EQ(e1("IMRO"), 0);
  EXPECT_EQ(e1("IMRD"), 0);
  // ODER is checked whole, all 15 words, so a stray word after the first four would fail too.
  EXPECT_EQ(dA("ODER", 4), (std::vector<std::string>{"DFF ", "DFF ", "AUTO", "NO  ", "    ",
                                                      "    ", "    ", "    ", "    ", "    ",
                                                      "    ", "    ", "    ", "    ", "    "}));
  EXPECT_EQ(dA("OSOP", 4)[1], "DFC ");
  EXPECT_EQ(dA("DAT_IRD", 4)[3], "REST");
  EXPECT_EQ(dA("DAT_IRO", 4)[0], "ITIF");
  const std::string t = evd();
  // Position 0 means that the banner must open the evolution file, with nothing written before it.
  EXPECT_EQ(t.find(" ===============================================\n"
                   " Lectura PARAMETROS DE CONFIGURACION POR DEFECTO\n"
                   " ===============================================\n"),
            0u)
      << t;
  // The leading blank and the line break are both part of the searched text. The banner line also
  // contains PARAMETROS DE CONFIGURACION, but goes on with POR DEFECTO, so it is not counted as an
  // echo.
  EXPECT_EQ(cuenta(t, " PARAMETROS DE CONFIGURACION\n"), 1);
}

TEST_F(Opciones, ConfigurationLayersAndWhenTheEchoIsWritten) {
  // Built-in < user file < data file; the user file's echo carries the combined values.
  escribeConfiguracion("usuario.cfg", ".>PROGRAMACION MATEMATICA.\n MAXIT = 77 ACC = 0.5\n.*.>.EOF.\n");
  Configuracion.configuracionUsuario = "SI";
  Configuracion.archivoConfiguracion = "usuario.cfg";
  // Each layer gives ACC another value: 0.001 built in, 0.5 in the user file, 0.25 in the data
  // file. MAXIT goes from 40 to 77 in the user file and the data file leaves it alone.
  ASSERT_EQ(cargaOpciones(kControl + ".>PROGRAMACION MATEMATICA.\n ACC = 0.25\n.*.>.EOF.\n"), 0)
      << errores();
  EXPECT_EQ(e1("MAXI"), 77);
  EXPECT_EQ(d1("ACC"), 0.25);
  // Neither file names this option, so the built-in value must come through both layers.
  EXPECT_EQ(e1("MAXF"), 10);
  const std::string t = evd();
  EXPECT_TRUE(contiene(t, " Lectura PARAMETROS DE CONFIGURACION DE USUARIO\n"));
  EXPECT_EQ(cuenta(t, " PARAMETROS DE CONFIGURACION\n"), 1) << "one echo, after the user file";
  EXPECT_TRUE(contiene(t, rellena(" Numero maximo de iteraciones (o subproblemas)", 50) + "    77\n"));
  // The echo shows 0.5 although the option ends at 0.25, because it is written after the user file
  // and before the data file's blocks are applied.
  EXPECT_TRUE(contiene(t, rellena(" Tolerancia (precision final deseada)", 50) + "   0.5000D+00\n"));
}

TEST_F(Opciones, AUserFileChangesExactlyItsOwnLinesOfTheEcho) {
  ASSERT_EQ(cargaOpciones(kControl), 0);
  // Cutting at the echo heading leaves out the reading banners, which differ between the two loads
  // and would otherwise be reported as changed lines.
  const std::vector<std::string> base = lineas(desde(" PARAMETROS DE CONFIGURACION\n"));
  nuevaCarga();
  escribeConfiguracion("mio.cfg", ".>PROGRAMACION MATEMATICA.\n MAXIT = 77\n.*.>.EOF.\n");
  Configuracion.configuracionUsuario = "SI";
  Configuracion.archivoConfiguracion = "mio.cfg";
  ASSERT_EQ(cargaOpciones(kControl), 0);
  const std::vector<std::string> usuario = lineas(desde(" PARAMETROS DE CONFIGURACION\n"));
  // This has to stop the test on a mismatch, since the loop below indexes both lists with the size
  // of the first.
  ASSERT_EQ(base.size(), usuario.size());
  std::vector<std::string> distintas;
  for (std::size_t i = 0; i < base.size(); ++i)
    if (base[i] != usuario[i]) distintas.push_back(usuario[i]);
  // Only the new text of a changed line is kept, so the list must hold exactly the line that went
  // from 40 to 77. A second changed line, or a shifted one, would make it longer.
  EXPECT_EQ(distintas, (std::vector<std::string>{
                           rellena(" Numero maximo de iteraciones (o subproblemas)", 50) + "    77"}));
}

TEST_F(Opciones, BothFlagsOffLeaveTheOptionsEmptyAndWriteNoEcho) {
  Configuracion.configuracionPorDefecto = "NO";
  Configuracion.configuracionUsuario = "NO";
  abre(kControl);
  // CONFOPT is called directly here, without the rest of the load, so the checks see what the
  // configuration step alone leaves behind.
  CONFOPT();
  ASSERT_EQ(EstadoProceso, 0);
  // The options are created even when no layer fills them: numbers read as zero and words as four
  // blanks, rather than failing as unknown names.
  EXPECT_TRUE(existeDiseno("MAXI"));
  EXPECT_EQ(e1("MAXI"), 0);
  EXPECT_EQ(a1("METO"), "    ");
  EXPECT_EQ(d1("ACC"), 0.0);
  EXPECT_TRUE(evd().empty()) << evd();
}

TEST_F(Opciones, AnUnreadableUserFileKeepsTheBuiltInValuesAndWritesNoEcho) {
  Configuracion.configuracionUsuario = "SI";
  // This test writes no file of that name, so opening it must fail.
  Configuracion.archivoConfiguracion = "falta.cfg";
  abre(kControl);
  CONFOPT();
  EXPECT_EQ(e1("MAXI"), 40);
  EXPECT_EQ(cuenta(evd(), " PARAMETROS DE CONFIGURACION\n"), 0);
  // Reading the user file takes over the NFENT assignment. It must return to the data file even
  // after a failure, or the later reading of the data would look in the wrong file.
  EXPECT_EQ(NombreArchivoGlobal("NFENT"), base_ + ".kvz") << "the data file is assigned again";
  // The process state is global and would outlast this test, so it is cleared here.
  EstadoProceso = 0;
}

TEST_F(Opciones, AUserFileWithoutTheAnalysisSectionIsReadWithoutError) {
  // The analysis section is optional everywhere: a missing one keeps the values in force.
  escribeConfiguracion("solo.cfg", ".>METODO DE OPTIMIZACION.\n METODO = DIAP\n.*.>.EOF.\n");
  Configuracion.configuracionUsuario = "SI";
  Configuracion.archivoConfiguracion = "solo.cfg";
  ASSERT_EQ(cargaOpciones(kControl), 0) << errores();
  EXPECT_EQ(a1("METO"), "DIAP");
  // ALGO belongs to a block that the user file does not have, so it keeps its built-in word while
  // METO changes.
  EXPECT_EQ(a1("ALGO"), "PMSQ");
  EXPECT_EQ(Params.TIPAN, "LINE");
}

TEST_F(Opciones, TheAnalysisSectionOfAUserFileSetsTheAnalysisOptions) {
  escribeConfiguracion("ana.cfg",
                       "*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\n TIPAN = NOLI NINC = 4\n"
                       ".*.>.EOF.\n");
  Configuracion.configuracionUsuario = "SI";
  Configuracion.archivoConfiguracion = "ana.cfg";
  ASSERT_EQ(cargaOpciones(kControl), 0) << avisos();
  EXPECT_EQ(Params.TIPAN, "NOLI");
  EXPECT_EQ(Params.NINC, 4);
  EXPECT_TRUE(contiene(evd(), " Numero de incrementos  :    4\n"));
  // The configuration settings are not set again for the second load. It still reads ana.cfg, now
  // with the rewritten text, and the unknown word makes the load return 1.
  nuevaCarga();
  escribeConfiguracion("ana.cfg", "*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\n TIPAN = XXXX\n");
  EXPECT_EQ(cargaOpciones(kControl), 1);
  // A wrong analysis type is reported among the notices, so the check looks in avisos and not in
  // errores.
  EXPECT_TRUE(hayAviso("Tipo de análisis:XXXX* no válido")) << avisos();
}

TEST_F(Opciones, BlockRules) {
  struct Caso {
    const char* nombre;
    std::string bloque;
    // The checks capture nothing, so they can only call functions that need no fixture object,
    // such as e1, d1, a1 and dA.
    std::function<void()> comprueba;
  };
  const Caso casos[] = {
      {"an integer for a real option is ignored", ".>STRESS RATIO.\n MAXVSR = -1\n.*.>.EOF.\n",
       [] { EXPECT_EQ(d1("MAXVSR"), -1.0); }},
      {"a real for a real option is taken", ".>STRESS RATIO.\n MAXVSR = -2.5 NITSR0 3\n",
       [] {
         EXPECT_EQ(d1("MAXVSR"), -2.5);
         // The key is taken without an equals sign and as the second one on its line.
         EXPECT_EQ(e1("NITSR0"), 3);
       }},
      {"a real for an integer option is ignored", ".>STRESS RATIO.\n NITSR0 = 3.0\n",
       [] { EXPECT_EQ(e1("NITSR0"), 0); }},
      {"a title with text after it is not found", ".>STRESS RATIO. ahora\n NITSR0 = 3\n",
       [] { EXPECT_EQ(e1("NITSR0"), 0); }},
      {"blanks around a title", "   .>STRESS RATIO.   \n NITSR0 = 4\n",
       [] { EXPECT_EQ(e1("NITSR0"), 4); }},
      {"a title without its dots", ">STRESS RATIO\n NITSR0 = 5\n.*.>.EOF.\n",
       [] { EXPECT_EQ(e1("NITSR0"), 5); }},
      {"the first occurrence of a key counts", ".>STRESS RATIO.\n NITSR0 = 1\n NITSR0 = 2\n",
       [] { EXPECT_EQ(e1("NITSR0"), 1); }},
      {"a block ends at the next title", ".>STRESS RATIO.\n.>METODO DE OPTIMIZACION.\n NITSR0 = 6\n",
       [] { EXPECT_EQ(e1("NITSR0"), 0); }},
      {"DISC SI sets the discrete switch", ".>STRESS RATIO.\n DISC = SI\n",
       [] {
         // It starts as false, so a true result can only come from the value that LECMDL1 reads.
         bool b = false;
         parDiseno();
         EXPECT_EQ(LECMDL1("SRDISC", b), 0);
         EXPECT_TRUE(b);
       }},
      {"MMA ignores P, PMIN and PMAX",
       ".>CONTROL DE LA OPTIMIZACION.\n APRO = MMA P = 3.0 PMIN = 0.5 PMAX = 4.0 T = 0.5\n",
       [] {
         EXPECT_EQ(a1("APRO"), "MMA ");
         // P, PMIN and PMAX keep their built-in values 1.0, 0.0 and 2.0 although the block gives
         // 3.0, 0.5 and 4.0. Only T is taken, and it is stored under the name TMM.
         EXPECT_EQ(d1("PGPA"), 1.0);
         EXPECT_EQ(d1("PMIN"), 0.0);
         EXPECT_EQ(d1("PMAX"), 2.0);
         EXPECT_EQ(d1("TMM"), 0.5);
       }},
      {"GHA takes PMIN and PMAX", ".>CONTROL DE LA OPTIMIZACION.\n APRO = GHA PMIN = 0.5 P = 3.0\n",
       [] {
         EXPECT_EQ(d1("PMIN"), 0.5);
         // GHA takes PMIN from the same line but not P, so PGPA stays at 1.0 and not 3.0.
         EXPECT_EQ(d1("PGPA"), 1.0);
       }},
      {"mixed-case keys also in capitals",
       ".>CONTROL DE LA OPTIMIZACION.\n INCint = 0.3 INCINT2 = 0.4 TIPL VMAX\n",
       [] {
         // The stored names differ from the keys of the file: INCint goes to INCI, INCINT2 to
         // INCI2 and TIPL to TLIMS.
         EXPECT_EQ(d1("INCI"), 0.3);
         EXPECT_EQ(d1("INCI2"), 0.4);
         EXPECT_EQ(a1("TLIMS"), "VMAX");
       }},
      {"design sensitivities found anywhere in a line",
       "datos .>SENSIBILIDADES DEL DISENO.\n TIPDFO = ANA TIPDANA = NORM EPSD = 1.0E-5\n",
       [] {
         // Each key has its own place in ODER: TIPDFO is the first word and TIPDANA the third. The
         // second, which belongs to TIPDRE, keeps its built-in DFF because the block does not name
         // it.
         EXPECT_EQ(dA("ODER", 4)[0], "ANA ");
         EXPECT_EQ(dA("ODER", 4)[1], "DFF ");
         EXPECT_EQ(dA("ODER", 4)[2], "NORM");
         EXPECT_EQ(d1("EPSD"), 1.0e-5);
       }},
      {"optimum sensitivities store their print marks",
       ".>SENSIBILIDADES DEL OPTIMO.\n ESOPT = SI IMPSFO = SI IMPSVD = NO\n",
       [] {
         const auto o = dA("OSOP", 4);
         EXPECT_EQ(o[0], "SI  ");
         EXPECT_EQ(o[1], "DFC ");
         // The print choices are not stored as SI or NO. IMPSFO = SI leaves the mark IMPF in its
         // place, and IMPSVD = NO leaves four blanks.
         EXPECT_EQ(o[2], "IMPF");
         EXPECT_EQ(o[3], "    ");
       }},
      {"PMRC with MODO 12 is accepted", ".>PROGRAMACION MATEMATICA.\n ALGO = PMRC MODO = 12\n",
       [] { EXPECT_EQ(a1("ALGO"), "PMRC"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case starts from a new load. Otherwise a value such as NITSR0 = 3 would remain for the
    // next case, which expects the built-in 0.
    nuevaCarga();
    // A failed load leaves the whole test, not just this case, since the options it would check
    // are not set.
    ASSERT_EQ(cargaOpciones(kControl + c.bloque), 0) << errores();
    c.comprueba();
  }
}

// Data errors of the file: said with the block, and the load stops without an unrecoverable
// error of the program.
TEST_F(Opciones, WrongWordsOfTheMethodBlocksAreDataErrors) {
  struct Caso {
    std::string bloque;
    const char* error;
  };
  // Messages show the word as stored, not as typed. SQP and GA are padded to four characters,
  // which gives the extra blanks before "no", while ECO keeps two characters and QUIZA appears as
  // QU.
  const Caso casos[] = {
      {".>PROGRAMACION MATEMATICA.\n ALGO = PMRC MODO = 5\n", "    Modo 5 no valido para PMRC"},
      {".>PROGRAMACION MATEMATICA.\n ALGO = SQP\n", "    Algoritmo de optimizacion SQP  no valido"},
      {".>METODO DE OPTIMIZACION.\n METODO = GA\n", "    Método de optimización GA   no válido"},
      {".>CONTROL DE LA OPTIMIZACION.\n APRO = QQQ\n", "    Aproximación APRO = QQQ no válida"},
      {".>SENSIBILIDADES DEL DISENO.\n TIPDRE = DFY\n", "    TIPDRE = DFY no es un tipo de derivadas"},
      {"*CONTROL DE LA EJECUCION\n.>CHEQUEO DE DATOS.\n ECO = QUIZA\n",
       "** ERROR ** Parametro ECO =QU no valido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.error);
    nuevaCarga();
    EXPECT_EQ(cargaOpciones(kControl + c.bloque), 1);
    EXPECT_TRUE(contiene(errores(), c.error)) << errores();
    // Blocks that start with a dot are the method blocks, where a wrong word must stay a data
    // error. The ECO case starts with an asterisk and is left out of this check.
    if (c.bloque[0] == '.') {
      EXPECT_FALSE(contiene(errores(), "irrecuperable")) << errores();
    }
  }
}

// A numeric option that is no number, is not finite or is out of its range, and a word longer
// than its option: refused naming the key, the value and the range (a run would otherwise go on
// with an option it did not ask for, or a word cut to another one).
TEST_F(Opciones, ValuesOutOfTheirRangeAreRefusedNamingThem) {
  struct Caso {
    std::string bloque;
    const char* error;
  };
  // Values appear in the message as they were read: 1E999 overflows and is shown as Inf, and 0.0
  // is shown as 0. The last word has two bytes after DIAP, so it must be refused rather than cut
  // to the valid DIAP.
  const Caso casos[] = {
      {".>STRESS RATIO.\n NITSR0 = -5\n", "    NITSR0 = -5 fuera de los enteros >= 0"},
      {".>STRESS RATIO.\n NITSR0 = NaN\n", "    NITSR0 = NaN fuera de los enteros >= 0"},
      {".>STRESS RATIO.\n MAXVSR = 1E999\n", "    MAXVSR = Inf fuera de los valores finitos"},
      {".>PROGRAMACION MATEMATICA.\n MAXIT = -3\n", "    MAXIT = -3 fuera de los enteros >= 1"},
      {".>PROGRAMACION MATEMATICA.\n ACC = NaN\n", "    ACC = NaN fuera de los valores finitos >= 0"},
      {".>PROGRAMACION MATEMATICA.\n ACC = -0.001\n", "    ACC = -0.001 fuera de los valores finitos >= 0"},
      {".>PROGRAMACION MATEMATICA.\n MAXOS = -2\n", "    MAXOS = -2 fuera de los enteros >= -1"},
      {".>CONTROL DE LA OPTIMIZACION.\n INCint = -0.1\n", "    INCint = -0.1 fuera de los valores finitos >= 0"},
      {".>SENSIBILIDADES DEL DISENO.\n EPSD = 0.0\n", "    EPSD = 0 fuera de los valores finitos > 0"},
      {".>METODO DE OPTIMIZACION.\n METODO = DIAP\xFF\xFE\n",
       "    METODO = DIAP\xFF\xFE fuera de las palabras de 4 caracteres"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.error);
    nuevaCarga();
    EXPECT_EQ(cargaOpciones(kControl + c.bloque), 1);
    EXPECT_TRUE(contiene(errores(), c.error)) << errores();
    EXPECT_FALSE(contiene(errores(), "irrecuperable")) << errores();
  }
  // The edges of the ranges are taken.
  nuevaCarga();
  // The limits themselves belong to the range for these three: 1 for MAXIT, -1 for MAXOS and 0 for
  // ACC. EPSD differs, as its range excludes zero.
  ASSERT_EQ(cargaOpciones(kControl + ".>PROGRAMACION MATEMATICA.\n MAXIT = 1 MAXOS = -1 ACC = 0.0\n"), 0)
      << errores();
  EXPECT_EQ(e1("MAXI"), 1);
  EXPECT_EQ(e1("MAXOS"), -1);
  EXPECT_EQ(d1("ACC"), 0.0);
}

TEST_F(Opciones, TheExecutionControlSection) {
  ASSERT_EQ(cargaOpciones(kControl +
                          "*CONTROL DE LA EJECUCION\n.>SALIDA DE RESULTADOS DE DISEÑO.\n"
                          " VARIABLES = NO ITERACIONES = FINAL\n.*.>.EOF.\n"
                          ".>CONTROL INTERACTIVO.\n REPFU = SI\n.*.>.EOF.\n"
                          ".>CHEQUEO DE DATOS.\n VAVI = SI\n.*.>.EOF.\n"),
            0)
      << errores();
  std::vector<std::string> ird = dA("DAT_IRD", 4);
  // VARIABLES = NO drops VDIS and the remaining words close up, so REST stands third instead of at
  // its built-in fourth place. ITERACIONES = FINAL gives the word ITFI.
  EXPECT_EQ(ird, (std::vector<std::string>{"ITFI", "FOBJ", "REST", "    ", "    ", "    ",
                                           "    ", "    ", "    ", "    ", "    ", "    ",
                                           "    ", "    ", "    "}));
  // The iteration choice of the design output must not touch the list for the optimisation output,
  // which keeps its built-in ITIF.
  EXPECT_EQ(dA("DAT_IRO", 4)[0], "ITIF");
  EXPECT_EQ(controlEjecucion.REPFU, 1);
  EXPECT_EQ(controlEjecucion.VAVI, 1);
  nuevaCarga();
  // "DISENO" and an unknown iteration choice (no iteration word, no message).
  ASSERT_EQ(cargaOpciones(kControl +
                          "*CONTROL DE LA EJECUCION\n texto .>SALIDA DE RESULTADOS DE DISENO.\n"
                          " ITERACIONES = ALGUNAS DREST = SI\n.*.>.EOF.\n"),
            0);
  ird = dA("DAT_IRD", 4);
  // The echo made during the load comes before the data file's values, so it is written again to
  // show them.
  ESCOPT_MO();
  EXPECT_EQ(ird[0], "VDIS");
  // DRES comes right after the three words before it. With an iteration word in the list it would
  // stand one place later.
  EXPECT_EQ(ird[3], "DRES");
  EXPECT_TRUE(contiene(evd(), rellena(" - Iteraciones", 45) + "        \n"));
}

TEST_F(Opciones, TheEchoLinesOfItsEdgeCases) {
  ASSERT_EQ(cargaOpciones(kControl +
                          ".>SENSIBILIDADES DEL DISEÑO.\n TIPDFO = DFF TIPDRE = ANA\n.*.>.EOF.\n"
                          ".>SENSIBILIDADES DEL OPTIMO.\n TIPSO = ANAX\n.*.>.EOF.\n"),
            0);
  ESCOPT_MO();
  // Two echoes exist by now, and the one wanted is that of the call just made.
  const std::string t = desde(" PARAMETROS DE CONFIGURACION\n");
  // The approximation section ends with MAXVP for SHA.
  EXPECT_TRUE(contiene(t, rellena(" Maxima violacion permitida para no escalar", 48) +
                              "  -0.3000D+00\n\n\n\n Parametros para calculo de Sensibilidades"));
  // TIPDRE = ANA must change only the constraint derivatives. The perturbation printed at the end
  // is the built-in EPSD of 1.0e-7, as 0.10000E-06.
  EXPECT_TRUE(contiene(t, " Derivadas de la Funcion Objetivo:\n"
                          "    Diferencias finitas hacia adelante (DFF )\n\n"
                          " Derivadas de las Restricciones:\n"
                          "    Analiticas                          (ANA )\n\n"
                          " Valor para perturbacion de variables  0.10000E-06\n"));
  // For the word ANAX no line describes a derivative type: the perturbation line follows the
  // heading at once.
  EXPECT_TRUE(contiene(t, " Sensibilidades del Optimo:\n Valor para perturbacion"));
  EXPECT_TRUE(contiene(t, rellena(" Stress Ratio con variables discretas", 43) + "NO\n"));
  EXPECT_TRUE(contiene(t, rellena(" Metodo de optimizacion", 48) + "  DIEX\n"));
  EXPECT_TRUE(contiene(t, " Identificador           : KORVANE \n"));
  EXPECT_TRUE(contiene(t, " Unidades                :     SI  \n"));
  EXPECT_TRUE(contiene(t, rellena("   al principio del problema", 43) + "     0\n"));
  EXPECT_TRUE(contiene(t, rellena(" Control de oscilaciones", 50) + "  SI  \n"));
}

}  // namespace
}  // namespace korvane::prueba

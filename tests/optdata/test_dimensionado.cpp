// A sizing problem read to the end: design characteristics, property links, objective,
// constraint and method blocks, the constraint count, and the design mapped into the sections.
#include <cmath>

#include "optdata/diseno_prueba.h"

namespace korvane::prueba {
namespace {

// Loads sizing problems through `cargaDiseno` and checks the arrays the load leaves under the
// design pair, then the section values that `intOA` maps from the design variables. The problems
// are either the ten-bar example or a chain of bars written by `cadena`, to which each case adds
// its own blocks; cases that load again within one test call `nuevaCarga` first. The mapping tests
// write VDIS in place, set VOPT to zero, call `intOA` and read PROE back. Tables are stored by
// columns, so row r of column c, both from 0, is at r + rows * c.
class Dimensionado : public ConDiseno {
 protected:
  // The base set-up runs first, as it resets the configuration and the design hooks; the catalogue
  // folder is given on top of that.
  void SetUp() override {
    ConDiseno::SetUp();
    PonCarpetaCatalogos(std::string(KORVANE_TEST_DATA) + "/../../catalogues");
  }
};

std::string ejemplo() {
  return bytesDe(std::string(KORVANE_TEST_DATA) + "/../../examples/celosia10.kvz");
}

// A chain of n nodes and n - 1 bars with `estados` load states; one design variable and one
// property link per bar; the design blocks given are added after the model and the links.
std::string cadena(int n, int estados, const std::string& bloques, const std::string& tipej = "OPTIM",
                   const std::string& familia = "RECT", const std::string& sisuni = "mkN") {
  // Each bar gets its own property set and its own variable, all with the bar's number, so a wrong
  // index in a link or a table shows up as a value on the wrong bar.
  std::string t = "*CONTROL DEL PROBLEMA\nTITU = \"Cadena\"\nIDPU = TOEF\nTIPEJ = " + tipej +
                  "\nPAEF = PEMO\nSISUNI = " + sisuni + "\nTIPEST = EP_NA_XY\n>COORDENADAS\n";
  // The nodes zigzag between y = 1 and y = 0: n = 4 gives (1,1), (2,0), (3,1), (4,0), and every
  // bar is sqrt(2) long.
  for (int i = 1; i <= n; ++i) t += std::to_string(i) + " " + std::to_string(i) + ".0 " + std::to_string(i % 2) + ".0\n";
  t += ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n2 DX DY\n>MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n";
  for (int i = 1; i < n; ++i) t += std::to_string(i) + " 1.0E-3\n";
  t += ">ELEMENTOS\nGRUPO 1 BNA\n";
  for (int i = 1; i < n; ++i) t += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + " 1 " + std::to_string(i) + "\n";
  t += ">CARGAS\n";
  // Every state carries the same load on the last node; the states differ only in number, which is
  // all the constraint tables need.
  for (int h = 1; h <= estados; ++h) t += "ESTADO " + std::to_string(h) + " \"S\"\nCARGAS EN NUDOS\n" + std::to_string(n) + " 1 0\n";
  t += ">FIN\n*VARIABLES DE DISENO\n 1 - " + std::to_string(n - 1) + " A 0.1 1.0 100.0\nFIN\n";
  t += ">PROPIEDADES DE DISENO\n";
  for (int i = 1; i < n; ++i) {
    const std::string k = std::to_string(i);
    // Two lines per link. Bar 3 of the RECT family gives " 3 3 RECT AREA 0.0 1" and " 1.0 1 3
    // 1.0", which ties property set 3 to variable 3.
    t.append(" ").append(k).append(" ").append(k).append(" ").append(familia);
    t.append(" AREA 0.0 1\n 1.0 1 ").append(k).append(" 1.0\n");
  }
  // With empty `bloques` the problem ends at the objective and has no constraints.
  t += "FIN\n>FUNCION OBJETIVO\nTIPF = PESO\nFIN\n" + bloques;
  return t;
}

TEST_F(Dimensionado, TheTenBarTrussLoadsToTheEnd) {
  ASSERT_EQ(cargaDiseno(ejemplo()), 0) << avisos() << errores();
  // 18 = 10 stress constraints + 8 displacement constraints, checked separately below as NRT and
  // NRD.
  EXPECT_EQ(e1("NREST"), 18);
  EXPECT_EQ(dE("ICPD")[0], 18);
  EXPECT_EQ(dE("ICON")[0], 18);
  EXPECT_EQ(dE("ICPD")[1], 0);
  EXPECT_EQ(e1("NRT"), 10);
  EXPECT_EQ(e1("NRD"), 8);
  EXPECT_EQ(e1("NPD"), 10);
  EXPECT_EQ(a1("TFUN"), "PESO");
  const std::vector<double> proe = dD("PROE");
  // PROE has one row per property set and at least 22 columns. The first ten values are therefore
  // the first column, the areas, which hold the variables' starting value.
  ASSERT_GE(proe.size(), 10u * 22);
  for (int k = 0; k < 10; ++k) EXPECT_DOUBLE_EQ(proe[static_cast<std::size_t>(k)], 10.0) << "set " << k + 1;
  const std::vector<float> sigm = dR("SIGM");
  ASSERT_EQ(sigm.size(), 30u);
  for (float s : sigm) EXPECT_EQ(s, 25000.0f);
  // Stress rows: elements 1..10 in state 1, code 1; displacement rows node, component, state.
  const std::vector<int> irt = dE("I_RT");
  // 10 rows by 6 columns: index 9 ends the element column, 10 starts the state column and 20 the
  // code column.
  ASSERT_EQ(irt.size(), 60u);
  EXPECT_EQ(irt[9], 10);
  EXPECT_EQ(irt[10], 1);
  EXPECT_EQ(irt[20], 1);
  // 8 rows by 3 columns: nodes 1 to 4 twice each, components 1 and 2 in turn, and state 1
  // throughout. The second row reads node 1, component 2, state 1.
  EXPECT_EQ(dE("I_RD"), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(dE("ESTC_RTP"), (std::vector<int>{1}));
  EXPECT_EQ(dE("ESTC_RD"), (std::vector<int>{1}));
}

TEST_F(Dimensionado, TheDesignBlocksInAnotherOrderGiveTheSameArrays) {
  ASSERT_EQ(cargaDiseno(ejemplo()), 0);
  const char* const nombres[] = {"I_RT", "I_RD", "INPD", "INVP", "ICPD", "ICON", "I_VDIS", "ESTC_RTP", "ESTC_RD"};
  std::vector<std::vector<int>> antes;
  for (const char* n : nombres) antes.push_back(dE(n));
  const std::vector<double> proe = dD("PROE");
  const std::vector<float> sigm = dR("SIGM"), dadm = dR("DADM");
  // The displacement constraints and the property links before the model's own sections of
  // the same names, the objective and the characteristics last.
  std::string t = ejemplo();
  // Cuts the text from `desde` up to and including the first `hasta` after it, removes it from `t`
  // and returns it. Both marks must be present, or `substr` throws or cuts the wrong length.
  auto corta = [&](const std::string& desde, const std::string& hasta) {
    const auto a = t.find(desde), b = t.find(hasta, a);
    std::string s = t.substr(a, b + hasta.size() - a);
    t.erase(a, b + hasta.size() - a);
    return s;
  };
  // The titles are given in full because the model has sections that begin with the same word, and
  // a shorter search could cut one of those instead.
  const std::string despl = corta(">RESTRICCIONES DE DESPLAZAMIENTO", "FIN\n");
  const std::string obj = corta(">FUNCION OBJETIVO", "FIN\n");
  const std::string car = corta(">CARACTERISTICAS DE DISENO", "FIN\n");
  const std::string enlaces = corta(">PROPIEDADES DE DISENO", "FIN\n");
  t.insert(t.find(">COORDENADAS"), despl + enlaces);
  t += obj + car;
  nuevaCarga();
  ASSERT_EQ(cargaDiseno(t), 0) << avisos() << errores();
  // Equality is exact, for reals too: the same numbers are read from the same text, and only the
  // order of the blocks differs.
  for (std::size_t i = 0; i < std::size(nombres); ++i) EXPECT_EQ(dE(nombres[i]), antes[i]) << nombres[i];
  EXPECT_EQ(dD("PROE"), proe);
  EXPECT_EQ(dR("SIGM"), sigm);
  EXPECT_EQ(dR("DADM"), dadm);
}

TEST_F(Dimensionado, TheConstraintTables) {
  struct Caso {
    const char* nombre;
    std::string bloques;
    std::function<void()> comprueba;
  };
  // Every case is loaded on 13 nodes and 2 states, that is 12 bars, and the expected tables follow
  // from those numbers.
  const Caso casos[] = {
      {"a group without load states takes every state",
       ">RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nTIPO = TENSION ELEMENTOS = 1 A 3\nFIN\n",
       [this] {
         // 3 elements in 2 states make 6 rows by 6 columns: the elements 1 2 3 repeated, then the
         // states 1 1 1 2 2 2, then code 1, and three columns of zeros.
         EXPECT_EQ(dE("I_RT"), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1,
                                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
         EXPECT_EQ(dE("ESTC_RTP"), (std::vector<int>{1, 1}));
         EXPECT_EQ(e1("NREST"), 6);
       }},
      {"a load-state line chooses the states",
       ">RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nESTADOS 2\nTIPO TENSION ELEMS 1 A 3\n"
       "ELEMENTOS RESTRINGIDOS\nTIPO = PANDEO_A ELEMENTOS = 4\nFIN\n",
       [this] {
         // The ESTADOS line holds for its own group only. Elements 1 to 3 are restricted in state
         // 2, while element 4, in a group without that line, takes both states: 3 + 2 = 5 rows, 30
         // entries.
         const std::vector<int> irt = dE("I_RT");
         ASSERT_EQ(irt.size(), 30u);
         EXPECT_EQ(std::vector<int>(irt.begin(), irt.begin() + 5), (std::vector<int>{1, 2, 3, 4, 4}));
         EXPECT_EQ(std::vector<int>(irt.begin() + 5, irt.begin() + 10), (std::vector<int>{2, 2, 2, 1, 2}));
         EXPECT_EQ(std::vector<int>(irt.begin() + 10, irt.begin() + 15), (std::vector<int>{1, 1, 1, 23, 23}));
         EXPECT_EQ(dE("ESTC_RTP"), (std::vector<int>{1, 1}));
         // LASCE must come out true although no NORMA line is given.
         bool lasce = false;
         parDiseno();
         EXPECT_EQ(LECMDL1("LASCE", lasce), 0);
         EXPECT_TRUE(lasce);
       }},
      {"NORMA NO after ASCE keeps ASCE",
       ">RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nNORMA= ASCE\nNORMA = NO\nTIPO = TEVM ELEMENTOS = 2\nFIN\n",
       [this] {
         EXPECT_EQ(a1("NORMA"), "ASCE    ");
         // One element in two states makes 2 rows, so index 4 is the first entry of the third
         // column, the code.
         EXPECT_EQ(dE("I_RT")[4], 17);
       }},
      {"buckling of macro-elements",
       ">CARACTERISTICAS DE DISENO\nFIN\n>RESTRICCIONES DE PANDEO DE ELEMENTOS\nARESTPG SI\nELEMENTOS RESTRINGIDOS\nESTADOS 1\n"
       "TIPO= N_MV_103 MACROELEMS= 4 5\nFIN\n",
       [this] {
         // 2 rows by 4 columns: macro-elements 4 and 5, state 1, code 1, and a column of zeros.
         EXPECT_EQ(dE("I_RPG"), (std::vector<int>{4, 5, 1, 1, 1, 1, 0, 0}));
         EXPECT_EQ(e1("NRPG"), 2);
         // One entry per macro-element (one per element by default) in every load state.
         EXPECT_EQ(e1("NREST"), 24);
       }},
      {"displacement rows in two states",
       ">RESTRICCIONES DE DESPLAZAMIENTO\n 12 3 0.01 0.02\nFIN\n",
       [this] {
         // One input line becomes one row per load state, both for node 12 and component 3; DADM
         // repeats the line's two values for each row.
         EXPECT_EQ(dE("I_RD"), (std::vector<int>{12, 12, 3, 3, 1, 2}));
         EXPECT_EQ(dR("DADM"), (std::vector<float>{0.01f, 0.01f, 0.02f, 0.02f}));
         // The 69 in the listing agrees with six components per node: 6 * 11 + 3 for component 3
         // of node 12.
         EXPECT_TRUE(contiene(rst(), "   12      3     69      1  10.000000E-03  20.000000E-03\n")) << rst();
       }},
      {"one global-stability constraint whatever the states",
       ">RESTRICCIONES DE ESTABILIDAD GLOBAL\nESTADOS 1 2\nFIN\n",
       [this] {
         EXPECT_EQ(e1("NREG"), 1);
         EXPECT_EQ(dE("ESTC_REG"), (std::vector<int>{1, 1}));
         EXPECT_EQ(e1("NREST"), 2) << "one entry per selected load state";
       }},
      {"slenderness rows",
       ">RESTRICCIONES DE ESBELTEZ\nELEMENTOS RESTRINGIDOS\nTIPO = ASCE ELEMENTOS = 2 A 3\nESTADOS 2\nFIN\n",
       [this] {
         // Unlike the stress rows, these hold no state: the second column stays 0 and the choice
         // of state 2 is kept in ESTC_RE alone.
         EXPECT_EQ(dE("I_RE"), (std::vector<int>{2, 3, 0, 0, 32, 32}));
         EXPECT_EQ(dE("ESTC_RE"), (std::vector<int>{0, 1}));
       }},
      {"no constraint block", "",
       [this] {
         // NREST exists with the value 0, but I_RT is not created at all, so code that reads the
         // table must ask for its existence first.
         EXPECT_EQ(e1("NREST"), 0);
         EXPECT_FALSE(existeDiseno("I_RT"));
         EXPECT_EQ(a1("NORMA"), "NO      ");
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    nuevaCarga();
    ASSERT_EQ(cargaDiseno(cadena(13, 2, c.bloques)), 0) << avisos() << errores();
    // An ASSERT that fails inside the lambda leaves only the lambda, so the loop still goes on to
    // the next case; a failed load above ends the whole test.
    c.comprueba();
  }
  struct Error {
    std::string bloques;
    const char* texto;
  };
  // Each block must stop the load with status 1 and leave its reason among the errors: an unknown
  // norm, an unknown type, a group without elements, and a list running to 40 when there are 12
  // bars.
  const Error errores_[] = {
      {">RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nNORMA = EC3\nTIPO TENSION ELEMS 1\nFIN\n",
       "   Norma * EC3 * no implementada"},
      {">RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nTIPO = FLEXION ELEMS 1\nFIN\n",
       "  Tipo de restricción de tensión FLEXION no válida"},
      {">RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nFIN\n", " elementos con restriccion de tension"},
      {">RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nTIPO TENSION ELEMS 1 A 40\nFIN\n", " **ERROR** En lista INDL ("},
  };
  for (const Error& e : errores_) {
    SCOPED_TRACE(e.texto);
    nuevaCarga();
    EXPECT_EQ(cargaDiseno(cadena(13, 2, e.bloques)), 1);
    EXPECT_TRUE(contiene(errores(), e.texto)) << errores();
  }
}

TEST_F(Dimensionado, TheDesignCharacteristics) {
  ASSERT_EQ(cargaDiseno(cadena(8, 1, "")), 0) << avisos() << errores();
  // Without a characteristics block, each of the 7 bars is its own macro-element, and the defaults
  // are planes 1 and 2 with slenderness limits of 300 and 200; index 7 starts the second column.
  EXPECT_EQ(dE("IMEP"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(dE("PLANOSP"), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(dR("ESBM")[0], 300.0f);
  EXPECT_EQ(dR("ESBM")[7], 200.0f);
  EXPECT_EQ(e1("NMEP"), 0);
  EXPECT_FALSE(existeDiseno("LMEP"));
  // Macro-elements 1 = {1, 5, 6}, 2 = {2, 7}: lengths summed by hand from the chain
  // (bars between nodes i and i+1 at (i, i mod 2): every bar has length sqrt(2)).
  nuevaCarga();
  ASSERT_EQ(cargaDiseno(cadena(8, 1, ">CARACTERISTICAS DE DISENO\nMACROELEMENTOS DE PANDEO\n 1 2 5 6\n 2 1 7\nFIN\n")), 0)
      << avisos();
  // Each input line gives the macro-element, how many bars join it, and those bars: "1 2 5 6" adds
  // bars 5 and 6 to number 1. Bars 3 and 4 are not named and stay alone.
  EXPECT_EQ(dE("IMEP"), (std::vector<int>{1, 2, 3, 4, 1, 1, 2}));
  const std::vector<double> lmep = dD("LMEP");
  ASSERT_EQ(lmep.size(), 7u);
  const double l = std::sqrt(2.0);
  EXPECT_NEAR(lmep[0], 3 * l, 1e-12);
  EXPECT_NEAR(lmep[1], 2 * l, 1e-12);
  // A bar absorbed by another macro-element has length 0 at its own number, as its length is
  // already counted there.
  EXPECT_EQ(lmep[4], 0.0);
  EXPECT_EQ(lmep[6], 0.0);
  struct Error {
    std::string bloque;
    const char* texto;
  };
  // The chain has 7 bars, so a range "1 A 6" leaves bar 7 without data, and that alone must fail
  // the load. In the first case, the single 2400 without a decimal point is enough.
  const Error errores_[] = {
      {"TENSIONES MAXIMAS\n 1 A 7 2400 2400.0 2400.0\n", "Las TENSIONES MAXIMAS deben ser reales"},
      {"TENSIONES MAXIMAS\n 5 A 1 2400.0 2400.0 2400.0\n", "invertido"},
      {"TENSIONES MAXIMAS\n 1 A 6 2400.0 2400.0 2400.0\n", "Faltan datos de TENSIONES MAXIMAS"},
      {"ESBELTECES MAXIMAS\n 1 A 6 300 200\n", "Faltan datos de ESBELTECES MAXIMAS"},
      {"PLANOS Y COEFICIENTES DE PANDEO\n 1 A 6 PPXY 1.0 PPXZ 1.0\n", "Faltan datos de planos de pandeo y coefs. beta"},
      {"PLANOS Y COEFICIENTES DE PANDEO\n 1 A 7 PPXX 1.0 PPXZ 1.0\n", "Plano de pandeo 1: PPXX no válido"},
      {"TIPO DE TORNILLO = ORD 6t\n", "Tipo de tornillo *ORD 6t* no válido"},
      {"TIPO DE TORNILLO = REM 4t\n", "Tipo de tornillo *REM 4t* no válido"},
  };
  for (const Error& e : errores_) {
    SCOPED_TRACE(e.texto);
    nuevaCarga();
    EXPECT_EQ(cargaDiseno(cadena(8, 1, ">CARACTERISTICAS DE DISENO\n" + e.bloque + "FIN\n")), 1);
    // These reasons are looked for among the warnings, whereas the constraint blocks' reasons are
    // looked for among the errors.
    EXPECT_TRUE(hayAviso(e.texto)) << avisos();
  }
  nuevaCarga();
  ASSERT_EQ(cargaDiseno(cadena(8, 1, ">CARACTERISTICAS DE DISENO\nTENSIONES MAXIMAS\n 1 A 7 2400.0 2400.0 2.4D3\n"
                                     "PLANOS Y COEFICIENTES DE PANDEO\n 1 A 7 PPXM 0.7 PPXN 2.0\n"
                                     "TIPO DE TORNILLO cal 5T\n"
                                     "TIPOS ESTRUCTURALES\n 1 1101\n 2 2202\nFIN\n")),
            0)
      << avisos();
  // The input "cal 5T" is stored with its letter case made uniform and padded to 8 characters.
  EXPECT_EQ(a1("TIPTOR"), "CAL 5t  ") << "given before the structural types, the bolt kind is kept";
  // 7 rows by 3 columns: index 20 is bar 7 in the last column, the one written as 2.4D3.
  EXPECT_EQ(dR("SIGM")[20], 2400.0f) << "a double-precision value is a real";
  EXPECT_EQ(dE("PLANOSP")[0], 3);
  // Index 7 starts the second column, so this is the factor given with PPXN.
  EXPECT_EQ(dR("BETA")[7], 2.0f);
  EXPECT_EQ(dE("I_CARD"), (std::vector<int>{1101, 2202}));
}

TEST_F(Dimensionado, TheMethodBlocks) {
  Configuracion.configuracionUsuario = "SI";
  Configuracion.archivoConfiguracion = "sr.cfg";
  // The user's file sets NITSR1 and EXPRT to values other than those expected after the load, so
  // the checks below can tell which source won.
  escribeConfiguracion("sr.cfg", ".>STRESS RATIO.\n NITSR1 = 9 EXPRT = 0.5\n.*.>.EOF.\n");
  ASSERT_EQ(cargaDiseno(cadena(5, 1, "")), 0) << errores();
  EXPECT_EQ(e1("NITSR0"), 0);
  EXPECT_EQ(e1("NITSR1"), 0) << "the configuration's value does not survive the load";
  EXPECT_EQ(d1("MAXVSR"), -2.0);
  EXPECT_EQ(d1("EXPRT"), 0.75);
  EXPECT_EQ(d1("EXPR_EG"), 0.75);
  EXPECT_EQ(dE("ESTC_SR"), (std::vector<int>{1}));
  // With no stress-ratio iterations asked for, the listing leaves out the heading.
  EXPECT_FALSE(contiene(rst(), " Optimizacion por Stress Ratio"));
  nuevaCarga();
  ASSERT_EQ(cargaDiseno(cadena(5, 2, ".>STRESS RATIO.\n NITSR0 = 3\n ESTADOS 2\n.*.>.EOF.\n"
                                     ">REDIMENSIONADO\nREDIM= SI\nESTADOS 1\n>ESCALADO DEL DISENO\nESCAL = SI\n"
                                     ">RESTRICCIONES CONSTRUCTIVAS\nTIPO= PESO MONTAdoR\nPESOM= 1.0 DIRPM= 0 0 -1\nESTADOS 2\n")),
            0)
      << errores();
  EXPECT_EQ(e1("NITSR0"), 3);
  EXPECT_EQ(d1("EXPRT"), 0.75);
  // One entry per load state, 1 where the block's ESTADOS line names it. Each block has its own
  // table, so state 2 here and state 1 for the resizing do not mix.
  EXPECT_EQ(dE("ESTC_SR"), (std::vector<int>{0, 1}));
  EXPECT_EQ(dE("ESTC_RED"), (std::vector<int>{1, 0}));
  bool b = false;
  parDiseno();
  EXPECT_EQ(LECMDL1("REDIM", b), 0);
  EXPECT_TRUE(b);
  EXPECT_EQ(LECMDL1("ESCAL", b), 0);
  EXPECT_TRUE(b);
  EXPECT_EQ(LECMDL1("LPESOM", b), 0);
  EXPECT_TRUE(b);
  // The chosen state is marked with 2 in this table, not with 1 as in the two above.
  EXPECT_EQ(dE("ESTC_PM"), (std::vector<int>{0, 2}));
  EXPECT_EQ(dD("DIRPM"), (std::vector<double>{0.0, 0.0, -1.0}));
  EXPECT_TRUE(contiene(rst(), " Numero de iteraciones iniciales              3\n"));
}

TEST_F(Dimensionado, TheDesignIsMappedIntoTheSections) {
  ASSERT_EQ(cargaDiseno(ejemplo()), 0);
  parDiseno();
  int p = 0;
  ASSERT_EQ(BUSCA("VDIS", p), 0);
  // `BUSCA` gives the position of the array's first value, so p + 6 is variable 7. Only that one
  // is changed, and the other nine sets must keep 10.0.
  dobleMD(p + 6) = 12.5;
  ASSERT_EQ(BUSCA("VOPT", p), 0);
  dobleMD(p) = 0.0;  // the design variables are taken as they stand
  intOA();
  ASSERT_EQ(EstadoProceso, 0);
  std::vector<double> proe = dD("PROE");
  for (int k = 0; k < 10; ++k) EXPECT_DOUBLE_EQ(proe[static_cast<std::size_t>(k)], k == 6 ? 12.5 : 10.0) << k + 1;
  // RECT of area x: width b = 1 cm (1/2.54 in, the model is in inches), depth x/b,
  // Iy = b (x/b)^3 / 12, Iz = (x/b) b^3 / 12.
  const double b = 1.0 / 2.54, h = 12.5 / b;
  // In inches, b = 0.3937 and h = 31.75, which gives Iy = 1050.07 and Iz = 0.16146. They are read
  // for set 7 (row 6) in columns 5 and 6 of PROE.
  const double iyR = b * h * h * h / 12.0, izR = h * b * b * b / 12.0;
  EXPECT_NEAR(proe[6 + 10 * 4], iyR, 1e-9 * iyR);
  EXPECT_NEAR(proe[6 + 10 * 5], izR, 1e-9 * izR);
  // A section turned 90 degrees exchanges its y and z values; 45 does not.
  for (double beta : {-90.0, 45.0}) {
    ASSERT_EQ(BUSCA("PROE", p), 0);
    // The angle is the 22nd column of PROE, again for set 7.
    dobleMD(p + 6 + 10 * 21) = beta;
    // Each mapping works the inertias out again from the area. The 45 degree pass must therefore
    // give the unexchanged values, although the pass before left them exchanged.
    intOA();
    // `dD` returns a copy, so PROE has to be read again after every mapping.
    proe = dD("PROE");
    const double iy = proe[6 + 10 * 4], iz = proe[6 + 10 * 5];
    if (beta == -90.0) {
      EXPECT_NEAR(iy, izR, 1e-9 * izR);
      EXPECT_NEAR(iz, iyR, 1e-9 * iyR);
    } else {
      EXPECT_NEAR(iy, iyR, 1e-9 * iyR);
      EXPECT_NEAR(iz, izR, 1e-9 * izR);
    }
  }
}

TEST_F(Dimensionado, CatalogueProfiles) {
  // Areas in cm2 on IPE profiles (IPE 180 23.95, IPE 200 28.48 with 1943 cm4, IPE 220 33.37 with 2772).
  ASSERT_EQ(cargaDiseno(cadena(4, 1, "", "VDISC", "IPE", "cmkp")), 0) << avisos() << errores();
  parDiseno();
  int p = 0;
  ASSERT_EQ(BUSCA("VDIS", p), 0);
  // The three areas cover three cases: between two profiles, exactly on one, and between two again
  // but to be interpolated.
  dobleMD(p) = 25.0;
  dobleMD(p + 1) = 28.48;
  dobleMD(p + 2) = 31.0;
  EXPECT_EQ(ESCMDL1("DISCP", true), 0);
  // Set 1, marked 2, moves to a profile of the catalogue; sets 2 and 3, marked 3, keep their area
  // and take their properties by interpolation.
  EXPECT_EQ(ESCMDE("PROPD", std::vector<int>{2, 3, 3}), 0);
  ASSERT_EQ(BUSCA("VOPT", p), 0);
  dobleMD(p) = 0.0;
  intOA();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  std::vector<double> proe = dD("PROE");
  EXPECT_EQ(proe[0], 28.48) << "the next profile above";
  EXPECT_EQ(proe[3 * 4], 1943.0);
  EXPECT_EQ(dD("VDIS")[0], 28.48) << "the variable takes the profile's area";
  EXPECT_EQ(proe[1], 28.48);
  EXPECT_EQ(proe[1 + 3 * 4], 1943.0) << "a value on a profile is not interpolated";
  EXPECT_EQ(proe[2], 31.0);
  // Linear between IPE 200 and IPE 220: 1943 + 829 * 2.52 / 4.89 = 2370.2 cm4.
  EXPECT_NEAR(proe[2 + 3 * 4], 1943.0 + (2772.0 - 1943.0) * (31.0 - 28.48) / (33.37 - 28.48), 1e-6);
  EXPECT_EQ(dA("IDPERF", 12)[0], "200         ");
  // The variable now lies exactly on a profile. A search for a strictly larger area would move it
  // on to 33.37.
  intOA();
  EXPECT_EQ(dD("VDIS")[0], 28.48) << "a second mapping keeps the profile";
  EXPECT_EQ(dD("PROE")[0], 28.48);
}

// The fitted laws of a family are kept from one mapping to the next: a tube of variable wall
// still takes the law of the band of the value it maps, and a problem loaded later takes the
// laws in its own units.
TEST_F(Dimensionado, KeptLawsFollowTheTubesValueAndTheProblemsUnits) {
  auto mapea = [this](double x) {
    parDiseno();
    int p = 0;
    ASSERT_EQ(BUSCA("VDIS", p), 0);
    // A chain of 3 nodes has two variables, and both take the same value.
    dobleMD(p) = dobleMD(p + 1) = x;
    ASSERT_EQ(BUSCA("VOPT", p), 0);
    dobleMD(p) = 0.0;  // the design variables are taken as they stand
    intOA();
    ASSERT_EQ(EstadoProceso, 0) << errores();
  };
  // Tubes in cm: Iy = k x^n with k, n of the area's band (up to 4.9001 cm2: 0.3162 and
  // 3.00179; up to 36.6001: 0.05219 and 2.99176). Iy is column 5 of the two sets' PROE.
  ASSERT_EQ(cargaDiseno(cadena(3, 1, "", "OPTIM", "TUBV", "cmkp")), 0) << avisos() << errores();
  // The value goes up a band and back. At 20 the lower band's law would give about 2543 instead of
  // 407, so keeping the law of the previous value would fail at the second or the third step.
  for (double x : {4.0, 20.0, 4.0}) {
    mapea(x);
    const double iy = x <= 4.9001 ? 0.3162 * std::pow(x, 3.00179) : 0.05219 * std::pow(x, 2.99176);
    EXPECT_NEAR(dD("PROE")[0 + 2 * 4], iy, 1e-9 * iy) << x;
  }
  // Rectangles of area x, b = 1 cm wide: Iy = b (x / b)^3 / 12, in cm and then in m.
  for (auto [sisuni, b] : {std::pair{"cmkp", 1.0}, std::pair{"mkN", 0.01}}) {
    // The fixture is taken down and set up by hand so that the second unit system is loaded in the
    // same process as the first, where laws kept from the earlier problem could still be used.
    TearDown();
    SetUp();
    ASSERT_EQ(cargaDiseno(cadena(3, 1, "", "OPTIM", "RECT", sisuni)), 0) << avisos() << errores();
    mapea(2.0);
    // The same x = 2 gives Iy = 0.6667 with b = 1 and 6666.7 with b = 0.01, so a law kept in the
    // wrong units cannot pass.
    const double h = 2.0 / b, iy = b * h * h * h / 12.0;
    EXPECT_NEAR(dD("PROE")[0 + 2 * 4], iy, 1e-9 * iy) << sisuni;
  }
}


}  // namespace
}  // namespace korvane::prueba

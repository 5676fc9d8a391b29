// The CIM5 foundation: its data block read, echoed and sized; the cost and drawing of a design.
#include <cmath>
#include <filesystem>

#include "problems/entorno_problemas.h"

namespace korvane::prueba {
namespace {

// Exercises a CIM5 foundation from data text to cost and drawing. The fixture tests start from one
// sample problem, often altered by text replacement, and a load fills the globals comunCIM and
// cargasCIM along with the named design arrays. The geometry, cost and drawing routines then take
// a 20-value design vector and leave further results in those globals, so each test loads afresh
// and calls Geom_CIM5 before Costes_CIM5. Two tests drive the load-case routines directly on
// hand-filled cases, and the last one runs the whole program on a copied data file.
const std::string kCim5 = "cim5.kvz";

// The notes' start design: plate, step and chimney 2.4, 1.4, 0.8 wide, 0.6, 0.5, 1.5 deep.
std::vector<double> disenoD7() {
  // Widths are stored as overhangs per side, counted outwards from the chimney's half width: 2 x
  // 0.4 = 0.8, plus 2 x 0.3 = 1.4, plus 2 x 0.5 = 2.4. The entries at indexes 2, 5 and 8 are the
  // three depths, and index 18 is the chimney's lean in the xz plane, in degrees.
  return {0.5, 0.5, 0.6, 0.3, 0.3, 0.5, 0.4, 0.4, 1.5, 0.002, 0.0005,
          0.001, 0.001, 0.0008, 0.0008, 0.0012, 0.0012, 0, 0, 0};
}

// Gives the tests one entry point, so that good and bad texts alike pass through the same complete
// load. The tests expect 0 for an accepted text and 1 for bad data.
class Cim5 : public ConProblema {
 protected:
  int cargaCim5(const std::string& texto) { return cargaDiseno(texto); }
};

TEST_F(Cim5, TheBlockIsReadAndTheProblemSized) {
  ASSERT_EQ(cargaCim5(fixtureProblema(kCim5)), 0) << errores() << avisos();
  const ComunCIM& c = comunCIM;
  EXPECT_EQ(c.NPATAS, 4);
  EXPECT_DOUBLE_EQ(c.LADOA0, 6.0);
  EXPECT_DOUBLE_EQ(c.Z0, 0.2);
  // Text fields keep their fixed width, eight characters here and four for AGRUP, so the trailing
  // blanks are part of the value compared.
  EXPECT_EQ(c.TIPANC, "TOTAL   ");
  EXPECT_EQ(c.METPRE, "AREAEF  ");
  EXPECT_EQ(c.HCONO, "HTOT    ");
  EXPECT_EQ(c.AGRUP, "NO  ");
  EXPECT_EQ(c.NREDB3, 4);
  EXPECT_DOUBLE_EQ(c.FYK, 5.1e7);
  EXPECT_DOUBLE_EQ(c.CGMINF, 0.004);
  EXPECT_DOUBLE_EQ(c.CUART, 2.0);
  EXPECT_EQ(cargasCIM.NHIPOT, 2);
  // Two hypotheses on four legs give eight cases, but within each hypothesis the four legs become
  // equal once their signs are changed, which leaves one case per hypothesis. This is an ASSERT
  // because the next lines index both.
  ASSERT_EQ(cargasCIM.NCASOS, 2);
  EXPECT_EQ(cargasCIM.CARGAS[0], (std::array<double, 6>{1000, 1000, 20000, 0, 0, 0}));
  EXPECT_EQ(cargasCIM.CARGAS[1], (std::array<double, 6>{0, 0, -30000, 0, 0, 0}));
  const std::vector<int> icpd = dE("ICPD");
  ASSERT_EQ(icpd.size(), 6u);
  EXPECT_EQ(std::vector<int>(icpd.begin(), icpd.begin() + 3), (std::vector<int>{73, 0, 20}));
  // The count is 39 design entries plus 17 for each load case kept: 39 + 17 x 2 = 73.
  EXPECT_EQ(e1("NREST"), 73);
  EXPECT_EQ(e1("NRGU"), 73);
  EXPECT_EQ(e1("NVGU"), 20);
  for (const char* n : {"NVP", "NVG", "NVM", "NPD ", "NRT", "NRE", "NRD", "NREG"}) EXPECT_EQ(e1(n), 0) << n;
  EXPECT_TRUE(existeDiseno("TFUN"));
  EXPECT_TRUE(existeDiseno("LPESOM"));
  // Exact equality is meant: the values read must be the same doubles as the literals, in the same
  // order.
  EXPECT_EQ(vdis(), disenoD7());
}

TEST_F(Cim5, TheEchoListsTheLoadsAsGivenAfterTheSignChangeAndReduced) {
  ASSERT_EQ(cargaCim5(fixtureProblema(kCim5)), 0) << errores();
  const std::string r = rst();
  auto tiene = [&](const std::string& f) { return contiene(r, f); };
  EXPECT_TRUE(tiene("  Datos Cimentación patas separadas fuste-placa (CIM5)\n  " + std::string(52, '*') + "\n"));
  EXPECT_TRUE(tiene("  " + rellena("Número de patas de la torre", 39) + "         4\n"));
  EXPECT_TRUE(tiene("  " + rellena("Separación de patas plano XZ global", 39) + "     6.000 m.\n"));
  EXPECT_TRUE(tiene("  " + rellena("Tipo de anclaje de las patas", 39) + "  TOTAL   \n"));
  EXPECT_TRUE(tiene("  " + rellena("Módulo de deformación lineal hormigón", 39) + " 0.27000E+10 Kp/m2.\n"));
  EXPECT_TRUE(tiene("  " + rellena("Agrupamiento de restricciones", 39) + "      NO  \n"));
  EXPECT_TRUE(tiene("  " + rellena("Reducción de estados de carga \"iguales\"", 39) + "      SI  \n"));
  const std::string cabecera = "  EC  PA   Fx         Fy         Fz         Mx         My         Mz\n  " +
                               std::string(70, '-') + "\n";
  const std::size_t g = r.find("(Acciones exteriores sobre la cimentación. S.C.G.)");
  const std::size_t d = r.find("(Acciones exteriores sobre la cimentación. S.C.D.)");
  // The S.C.D. title occurs twice, first over the full table and then over the reduced one, so the
  // second search starts one character past the first hit.
  const std::size_t d2 = r.find("(Acciones exteriores sobre la cimentación. S.C.D.)", d + 1);
  ASSERT_NE(g, std::string::npos);
  ASSERT_NE(d, std::string::npos);
  ASSERT_NE(d2, std::string::npos);
  EXPECT_NE(r.find(cabecera + "   1   1   -1000.0   -1000.0   20000.0       0.0       0.0       0.0\n"
                              "   1   2    1000.0   -1000.0   20000.0       0.0       0.0       0.0\n", g),
            std::string::npos);
  // Legs 1 and 2 were given with different signs, yet after the change all four rows carry the
  // same loads. That equality is what lets the reduction merge them.
  std::string cuatro;
  for (int j = 1; j <= 4; ++j)
    cuatro += "   1   " + std::to_string(j) + "    1000.0    1000.0   20000.0       0.0       0.0       0.0\n";
  // Equal positions mean that the first header after the title is followed at once by these four
  // rows. Both searches would also agree if neither found anything, so the next line rules that
  // out.
  EXPECT_EQ(r.find(cabecera + cuatro, d), r.find(cabecera, d));
  EXPECT_NE(r.find(cabecera + cuatro, d), std::string::npos);
  EXPECT_TRUE(tiene("  " + rellena("Número de casos de carga en cimentación", 39) + "    2\n"));
  // A row is 69 characters, two 4-wide integers, six 10-wide reals and the line end, so 138 takes
  // exactly the first two rows of the reduced table.
  EXPECT_EQ(r.substr(r.find(cabecera, d2) + cabecera.size(), 138),
            "   1   1    1000.0    1000.0   20000.0       0.0       0.0       0.0\n"
            "   2   1       0.0       0.0  -30000.0       0.0       0.0       0.0\n");
}

TEST_F(Cim5, TheReaderTable) {
  const std::string base = fixtureProblema(kCim5);
  // One hypothesis on three legs, none reduced.
  const std::size_t a = base.find(">CARGAS"), b = base.find(">COEFICIENTES");
  const std::string tresCasos =
      base.substr(0, a) +
      ">CARGAS\nNHIPOT 1\n1 0. 0. 100. 0. 0. 0.\n3 0. 0. 300. 0. 0. 0.\n5 0. 0. 500. 0. 0. 0.\nREDUC NO\n" +
      base.substr(b);
  // Each row pairs a change in the data with the sizes it must give. Grouping folds all cases into
  // one set of 17, so 39 + 17 = 56 while NCASOS stays 2; three cases give 39 + 51 = 90. The two
  // rows around 20100 fix the tolerance: a difference of exactly 100 still counts as equal, and
  // 100.01 adds a case.
  struct Caso {
    const char* nombre;
    std::string texto;
    int nrest;
    int ncasos;
  } casos[] = {
      {"grouped", cambia(base, "AGRUP NO", "AGRUP SI"), 56, 2},
      {"three cases", cambia(tresCasos, "NPATAS = 4", "NPATAS = 3"), 90, 3},
      {"100 apart are equal", cambia(base, "3  1000.  1000.  20000.", "3  1000.  1000.  20100."), 73, 2},
      {"100.01 apart are not", cambia(base, "3  1000.  1000.  20000.", "3  1000.  1000.  20100.01"), 90, 3},
      {"an integer length is a real", cambia(base, "LADOA0 = 6.0", "LADOA0 = 6"), 73, 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    nuevaCarga();
    ASSERT_EQ(cargaCim5(c.texto), 0) << errores();
    EXPECT_EQ(e1("NREST"), c.nrest);
    EXPECT_EQ(dE("ICPD")[0], c.nrest);
    EXPECT_EQ(cargasCIM.NCASOS, c.ncasos);
  }
  // Checks what the last row of the table left behind, so the integer length row has to stay last.
  EXPECT_DOUBLE_EQ(comunCIM.LADOA0, 6.0);
}

TEST_F(Cim5, LegCodesChangeTheSignsOfTheirComponents) {
  // The case data is global, so it is cleared before being filled by hand.
  cargasCIM = CargasCIM{};
  cargasCIM.NHIPOT = 1;
  // Six different non-zero values, so that a wrong sign or two swapped components cannot go
  // unnoticed. The third, Fz, keeps its sign under all five codes, and codes 3 and 5 change
  // nothing.
  const std::array<double, 6> q = {1, 2, 3, 4, 5, 6};
  const int codigos[5] = {1, 2, 3, 4, 5};
  for (int k = 0; k < 5; ++k) cargasCIM.CODPATA[k] = codigos[k], cargasCIM.CARGAS[k] = q;
  SignosCargasCim5(5);
  EXPECT_EQ(cargasCIM.CARGAS[0], (std::array<double, 6>{-1, -2, 3, -4, -5, 6}));
  EXPECT_EQ(cargasCIM.CARGAS[1], (std::array<double, 6>{1, -2, 3, -4, 5, -6}));
  EXPECT_EQ(cargasCIM.CARGAS[2], q);
  EXPECT_EQ(cargasCIM.CARGAS[3], (std::array<double, 6>{-1, 2, 3, 4, -5, 6}));
  EXPECT_EQ(cargasCIM.CARGAS[4], q);
}

TEST_F(Cim5, EqualCasesAreRemovedKeepingTheFirst) {
  cargasCIM = CargasCIM{};
  cargasCIM.NHIPOT = 5;
  const double fz[5] = {100, 0, 200, 350, 100};  // the first three equal in chain to case 1 ...
  for (int k = 0; k < 5; ++k) cargasCIM.CODPATA[k] = k + 1, cargasCIM.CARGAS[k] = {0, 0, fz[k], 0, 0, 0};
  int n = 0;
  // The first argument is the number of legs, so one leg with five hypotheses makes five cases; n
  // returns how many stay. Each survivor is moved down together with its leg code, which is why
  // slot 1 ends with load 350 and code 4.
  CargasIgualesCim5(1, n);
  // ... but 200 is 100 from case 1 and 350 is not: cases 1 (100), 4 (350) stay, the others go.
  ASSERT_EQ(n, 2);
  EXPECT_EQ(cargasCIM.CODPATA[0], 1);
  EXPECT_DOUBLE_EQ(cargasCIM.CARGAS[1][2], 350);
  EXPECT_EQ(cargasCIM.CODPATA[1], 4);
  // A single case has nothing to be compared with, but n must still be set: it holds 2 from the
  // call before.
  cargasCIM.NHIPOT = 1;
  CargasIgualesCim5(1, n);
  EXPECT_EQ(n, 1);
}

TEST_F(Cim5, SectionsMayComeInAnyOrderAndOnlyTheBlockIsSearched) {
  std::string t = fixtureProblema(kCim5);
  const std::size_t a = t.find(">MATERIALES"), b = t.find(">MODELO DE ANALISIS");
  // The section is copied before the erase, because a and b are positions in the text as it stood.
  const std::string materiales = t.substr(a, b - a);
  t.erase(a, b - a);
  t = cambia(t, "AGRUP NO\n", "AGRUP NO\n" + materiales);
  // Sections of the same titles before the block never stand for the block's own.
  t = cambia(t, "*PARAMETROS DE DISEÑO", ">MATERIALES\nEHOR 1. PESHOR 1. FCK 1. GAMC 1.\n"
                                           "EACE 1. PESACE 1. FYK 1. GAMS 1.\n*PARAMETROS DE DISEÑO");
  ASSERT_EQ(cargaCim5(t), 0) << errores();
  // The section placed ahead of the block sets every value to 1, so reading it by mistake would
  // show here as 1 instead of 2.5e6.
  EXPECT_DOUBLE_EQ(comunCIM.FCK, 2.5e6);
  EXPECT_DOUBLE_EQ(comunCIM.GAMS, 1.15);
}

// The message depends on the family of the identifier: the CIM ones are reported as foundations
// and VA20 as a plate girder. These lines go to the warnings, not to the errors file.
TEST_F(Cim5, OtherIdentifiersAreRefusedByTheirKind) {
  const std::string base = fixtureProblema(kCim5);
  struct Caso {
    const char* id;
    const char* linea;
  } casos[] = {{"CIM3", "    Tipo de cimentación * CIM3 * no válido"},
               {"CIM1", "    Tipo de cimentación * CIM1 * no válido"},
               {"VA20", "    Tipo de viga armada * VA20 * no válido"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    nuevaCarga();
    EXPECT_NE(cargaCim5(cambia(base, "IDPU = CIM5", std::string("IDPU = ") + c.id)), 0);
    EXPECT_TRUE(contiene(avisos(), c.linea)) << avisos();
  }
}

TEST_F(Cim5, BadDataStopsTheLoadNamingSectionAndLine) {
  const std::string base = fixtureProblema(kCim5);
  std::string sinFinCargas = base.substr(0, base.find("4     0.     0. -30000."));
  // Each row breaks one thing and lists text that must all appear in the errors, in no particular
  // order. An integer is accepted for a real length, but a real is refused for an integer field,
  // as NREDA3 4.5 shows. The number of cases is legs times hypotheses: 4 x 4 = 16 is refused,
  // while the sample's 4 x 2 = 8 loads.
  struct Caso {
    const char* nombre;
    std::string texto;
    std::vector<std::string> lineas;  // in the errors file
  } casos[] = {
      {"no block", cambia(base, "*PARAMETROS DE DISEÑO", "*PARAMETROS"), {"No hay instrucción *PARAMETROS DE DISEÑO"}},
      {"no section", cambia(base, ">TERRENO", ">TIERRA"), {"sección >TERRENO no encontrada"}},
      {"no end mark", cambia(base, ".*.>.EOF.", ""), {"bloque .>ESTRUCTURA. ... .*.>.EOF. no encontrado"}},
      {"a word for a number", cambia(base, "PHITER 30.", "PHITER treinta"),
       {"    Sección: >TERRENO", "    Línea: PHITER treinta COHTER 0. SADM 20000."}},
      {"an integer field given a real", cambia(base, "NREDA3 4", "NREDA3 4.5"),
       {"    Sección: >GEOMETRIA DE LA CIMENTACION", "    Línea: NREDA3 4.5 NREDB3 4"}},
      {"end of file inside a section", sinFinCargas, {"    Sección: >CARGAS", "    Línea: (fin del bloque)"}},
      {"missing structure value", cambia(base, "Y0 = 0.1\n", ""), {"Y0 no definido o no numérico"}},
      {"16 cases", cambia(base, "NHIPOT 2", "NHIPOT 4"), {"Número de patas 4, de hipótesis 4"}},
      {"no legs", cambia(base, "NPATAS = 4", "NPATAS = 0"), {"Número de patas 0, de hipótesis 2"}},
      {"a real count of legs", cambia(base, "NPATAS = 4", "NPATAS = 4.5"), {"NPATAS debe ser un número entero"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    nuevaCarga();
    comunCIM = ComunCIM{};
    // A value no valid reading would give. It survives only if a failed load leaves the common
    // data untouched, so values must not be stored there until the whole block has been accepted.
    comunCIM.FCK = -1;  // what an earlier reading left
    const std::string datos = c.texto;
    EXPECT_EQ(cargaCim5(datos), 1);
    const std::string e = errores();
    for (const std::string& l : c.lineas) EXPECT_TRUE(contiene(e, l)) << l << "\n" << e;
    EXPECT_TRUE(contiene(e, "Datos_Cim5")) << e;
    EXPECT_DOUBLE_EQ(comunCIM.FCK, -1) << "nothing half-read is used";
    EXPECT_FALSE(existeDiseno("ICPD"));
    EXPECT_EQ(utf8ACp1252(bytesDe(base_ + ".kvz")), datos) << "the data file is not written";
  }
}

TEST_F(Cim5, TheCostOfADesignFromItsQuantities) {
  ASSERT_EQ(cargaCim5(fixtureProblema(kCim5)), 0);
  const std::vector<double> x = disenoD7();
  // Derives the dimensions from the vector and leaves them in comunCIM. The depths add up to HTOT
  // = 0.6 + 0.5 + 1.5 = 2.6.
  Geom_CIM5(20, x.data());
  const ComunCIM& c = comunCIM;
  EXPECT_NEAR(c.a1, 2.4, 1e-12);
  EXPECT_NEAR(c.b2, 1.4, 1e-12);
  EXPECT_NEAR(c.a3, 0.8, 1e-12);
  EXPECT_NEAR(c.HTOT, 2.6, 1e-12);
  EXPECT_NEAR(c.LANC, 2.8, 1e-12);
  // Length of the listing so far. It proves that mode 2 adds nothing, and later marks where the
  // text written after this point begins.
  const std::size_t antes = rst().size();
  double coste = 0;
  Costes_CIM5(coste, x.data(), 2, IFSAL);
  EXPECT_EQ(rst().size(), antes) << "mode 2 writes nothing";
  const CantidadesCIM5& q = UltimasCantidadesCIM5();
  // Concrete below ground: 2.4² x 0.6 + 1.4² x 0.5 + 0.8² x 1.5 = 3.456 + 0.98 + 0.96.
  EXPECT_NEAR(q.Vb, 5.396, 1e-9);
  // Vb plus the chimney's 0.3 above ground, 0.64 x 0.3 = 0.192, and the pyramid 0.2 high on its
  // top, 0.64 x 0.2 / 3 = 0.042667.
  EXPECT_NEAR(q.Vh, 5.630667, 1e-6);
  EXPECT_NEAR(q.Ve, 14.976, 1e-9);
  // Backfill is the excavation less the buried concrete, 14.976 - 5.396, where the excavation is
  // the plate's area over the full depth, 5.76 x 2.6.
  EXPECT_NEAR(q.Vc, 9.58, 1e-9);
  // Side faces of the plate and the step only: 4 x 2.4 x 0.6 + 4 x 1.4 x 0.5 = 5.76 + 2.8.
  EXPECT_NEAR(q.Se, 8.56, 1e-9);
  EXPECT_NEAR(q.WL, 191.54, 1e-9);
  EXPECT_NEAR(q.WT, 15.9355, 1e-9);
  EXPECT_NEAR(q.Ch + q.Ce + q.Ca + q.Cc + q.Cf + q.CL + q.CT, 1674.367667, 1e-6);
  // The quantities and partial costs are for one leg, and the total multiplies them by the four
  // legs: 4 x 1674.367667.
  EXPECT_NEAR(coste, 6697.470667, 1e-6);
  EXPECT_DOUBLE_EQ(c.COSTECIM, coste);
  // The chimney leaning 10 degrees in xz: a longer anchorage and longitudinal steel, less
  // transverse steel across the leaning side.
  std::vector<double> x19 = x;
  x19[18] = 10;
  Geom_CIM5(20, x19.data());
  Costes_CIM5(coste, x19.data(), 0, IFSAL);
  // The factor is a rounded degree-to-radian value. ANCXZ is compared within 1e-15, so a more
  // exact constant on either side alone would fail.
  const double g = std::cos(10 * 0.017453293);
  EXPECT_NEAR(c.LANC, 2.8 / g, 1e-12);
  EXPECT_NEAR(c.ANCXZ, 10 * 0.017453293, 1e-15);
  // Only the chimney bars lengthen with the lean, 2.9 becoming 2.9 / g; the last two terms do not
  // depend on it.
  const double wl = 7850 * (0.002 * (0.15 + 2.9 / g) + 0.0063 + 0.012);
  const double wt = 7850 * 0.0005 * 2.9 / g * (0.8 * g + 0.8 - 0.2);
  EXPECT_NEAR(coste, 4 * (563.0667 + 299.52 + 50 * 2.8 / g + 95.8 + 256.8 + 1.5 * wl + 2 * wt), 1e-3);
  EXPECT_NEAR(coste, 6711.17, 0.01);

  // The listing of the start design.
  Geom_CIM5(20, x.data());
  Costes_CIM5(coste, x.data(), 1, IFSAL);
  const std::string r = rst().substr(antes);
  auto l = [](const char* et, const char* v) { return "  " + rellena(et, 42) + v + "\n"; };
  for (const std::string& f :
       {std::string("  RESULTADOS CIMENTACION FUSTE-PLACA (CIM5)\n  " + std::string(41, '=') + "\n"),
        l("Longitud placa base (a1)", "     2.400 m."), l("Altura escalón      (t2)", "     0.500 m."),
        l("Area armadura transversal del fuste", "  0.000500 m2/m"),
        l("Angulo fuste (con vertical) en plano xz", "  0.000000 º sex"),
        l("Volumen de hormigón", "       5.631 m3."), l("Metros de anclaje", "       2.800 m."),
        l("Peso armaduras transversales fuste", "      15.936 kp."), l("Coste del Hormigón", "        563. uc."),
        l("Coste armaduras transversales", "         32. uc."),
        std::string("  Coste total (4 apoyos)" + std::string(20, ' ') + "       6697. uc.\n"),
        l("Coste Total Ponderado", "       6697. uc.")})
    EXPECT_TRUE(contiene(r, f)) << f << r;
}

TEST_F(Cim5, TheDrawingOfADesign) {
  ASSERT_EQ(cargaCim5(fixtureProblema(kCim5)), 0);
  const std::vector<double> x = disenoD7();
  DibujoProblema d1, d2, d3;
  ASSERT_EQ(D_Graficos_CIM5(x.data(), 20, d1), 0);
  ASSERT_EQ(d1.puntos.size(), 63u);
  ASSERT_EQ(d1.lineas.size(), 65u);
  EXPECT_EQ(d1.coordenadas, 3);
  EXPECT_TRUE(d1.solidos.empty());
  // Points are numbered from 1 in the drawing, while the vector counts from 0.
  auto P = [](const DibujoProblema& d, int i) { return d.puntos[static_cast<std::size_t>(i - 1)]; };
  // Plan: the plate from the origin, the chimney top over its base (no lean), its centre.
  EXPECT_FLOAT_EQ(P(d1, 1).x, 0);
  EXPECT_FLOAT_EQ(P(d1, 12).x, 2.4f);
  // Left edge of the chimney centred on the plate: (2.4 - 0.8) / 2. That it equals the chimney's
  // width is a coincidence.
  EXPECT_FLOAT_EQ(P(d1, 5).x, 0.8f);
  EXPECT_FLOAT_EQ(P(d1, 13).x, P(d1, 5).x);
  EXPECT_FLOAT_EQ(P(d1, 17).y, 1.2f);
  // xz elevation on the base line b1 + 0.15 (a1 + b1) = 3.12: the apex 2.9 + 0.2 above it,
  // the anchorage 0.1 and 0.2 off the apex, the anchor end 2.8 below.
  EXPECT_FLOAT_EQ(P(d1, 18).y, 3.12f);
  EXPECT_FLOAT_EQ(P(d1, 32).y, 3.12f + 3.1f);
  EXPECT_FLOAT_EQ(P(d1, 33).x, 1.3f);
  EXPECT_FLOAT_EQ(P(d1, 34).y, 3.12f + 3.3f - 2.8f);
  // The yz elevation beside it, centred at a1 + 0.72 + b1/2, mirrored: its anchorage at −Y0.
  EXPECT_FLOAT_EQ(P(d1, 49).x, 4.32f);
  EXPECT_FLOAT_EQ(P(d1, 50).x, 4.22f);
  EXPECT_FLOAT_EQ(P(d1, 52).x, P(d1, 28).x - 0.7f);
  EXPECT_FLOAT_EQ(P(d1, 58).x, 0.7f * 4.8f);
  EXPECT_EQ(d1.lineas[0].p1, 1);
  EXPECT_EQ(d1.lineas[57].tipo, 4);
  EXPECT_EQ(d1.lineas[57].color1, 5);
  EXPECT_EQ(d1.lineas[64].p2, 58);
  for (int i = 1; i <= 63; ++i) EXPECT_EQ(P(d1, i).numero, i);

  ASSERT_EQ(D_Graficos_CIM5(x.data(), 20, d2), 0);
  std::vector<double> y = x;
  // Widens the plate to 1.4 + 2 x 0.8 = 3.0, deepens the chimney and leans it 5 degrees, so that
  // nearly the whole figure has to change.
  y[0] = 0.8, y[8] = 2.0, y[18] = 5;
  ASSERT_EQ(D_Graficos_CIM5(y.data(), 20, d3), 0);
  int movidos = 0;
  for (int i = 1; i <= 63; ++i) {
    EXPECT_EQ(P(d1, i).x, P(d2, i).x);
    EXPECT_EQ(P(d1, i).y, P(d2, i).y);
    const bool mueve = P(d1, i).x != P(d3, i).x || P(d1, i).y != P(d3, i).y;
    // Points 58 to 63 stay where the first drawing after the load put them, so successive designs
    // are drawn on the same sheet. This state outlives the call and depends on which design was
    // drawn first.
    if (i > 57) {
      EXPECT_FALSE(mueve) << i;
    }
    movidos += mueve;
  }
  EXPECT_GT(movidos, 30);
  EXPECT_NE(P(d1, 1).x, P(d3, 1).x);
  EXPECT_NE(P(d1, 34).x, P(d3, 34).x);
  EXPECT_FLOAT_EQ(P(d3, 34).y, P(d1, 34).y) << "the anchor ends RMINBASE above the base whatever the depth";
  // A new load lays the sheet out anew.
  NuevaHojaCIM5();
  ASSERT_EQ(D_Graficos_CIM5(y.data(), 20, d3), 0);
  // After the reset the same design y sets the sheet, so even a point that stood still before now
  // moves.
  EXPECT_NE(P(d3, 63).x, P(d1, 63).x);
}

TEST_F(Cim5, TheDrawingFillsTheModelViewsArrays) {
  ASSERT_EQ(cargaCim5(fixtureProblema(kCim5)), 0);
  const std::vector<double> x = disenoD7();
  DibujoProblema d;
  ASSERT_EQ(D_Graficos_CIM5(x.data(), 20, d), 0);
  ParPropietarioMD par("####", "####");
  const int n = CapacidadDibujoProblema;
  const struct {
    const char* nombre;
    const char* tipo;
    int n1, n2;
  } arreglos[] = {{"CPUN", "R", n, 3}, {"NUPU", "E", n, 1}, {"ITPU", "E", n, 1}, {"ICPU", "E", n, 1},
                  {"IEPU", "R", n, 1}, {"EPUN", "A8", n, 1}, {"LINS", "E", n, 3}, {"ITLI", "E", n, 1},
                  {"ICLI", "E", n, 2}, {"ELIN", "A8", n, 1}};
  for (const auto& a : arreglos) {
    int p = 0;
    ASSERT_EQ(CREA_C(a.nombre, a.tipo, a.n1, a.n2, 1, p), 0);
  }
  int p = 0;
  ASSERT_EQ(BUSCA("CPUN", p), 0);
  realMD(p + 500) = 7.0f;  // a point beyond the drawing from an earlier one
  ASSERT_EQ(EscribeDibujoProblema(d), 0);
  ASSERT_EQ(BUSCA("CPUN", p), 0);
  // The arrays are stored by columns and p is the first element: p + 33 is the x of point 34, and
  // adding n gives its y, 3.12 + 3.3 - 2.8 = 3.62.
  EXPECT_FLOAT_EQ(realMD(p + 33), 1.3f);
  EXPECT_FLOAT_EQ(realMD(p + n + 33), 3.62f);
  // The 7 planted earlier is gone, so writing a drawing also clears the places beyond its 63
  // points.
  EXPECT_FLOAT_EQ(realMD(p + 500), 0.0f);
  ASSERT_EQ(BUSCA("NUPU", p), 0);
  // Point numbers are filled up to the capacity of 1000, not just for the points drawn.
  EXPECT_EQ(enteroMD(p + 999), 1000);
  ASSERT_EQ(BUSCA("LINS", p), 0);
  EXPECT_EQ(enteroMD(p + 64), 61);
  EXPECT_EQ(enteroMD(p + n + 64), 58);
  ASSERT_EQ(BUSCA("ICLI", p), 0);
  EXPECT_EQ(enteroMD(p + 57), 5);
  EXPECT_EQ(enteroMD(p + n + 65), 1);
  // A drawing larger than the arrays is refused naming its count.
  d.puntos.resize(1001);
  EXPECT_EQ(EscribeDibujoProblema(d), 1);
  EXPECT_TRUE(contiene(errores(), "1001 puntos")) << errores();
}

TEST(ProgramaCim5, LoadedHeadlessItsEchoInTheListing) {
  CarpetaTemporal dir;
  // The program writes its .rst and .err beside the data file, so it works on a copy in a
  // temporary folder.
  std::filesystem::copy_file(std::string(KORVANE_TEST_DATA) + "/problems/cim5.kvz", dir.archivo("cim5.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "cim5.kvz", "40124\n"), 0);
  const std::string rst = utf8ACp1252(bytesDe(dir.archivo("cim5.rst")));
  const std::string err = utf8ACp1252(bytesDe(dir.archivo("cim5.err")));
  EXPECT_NE(rst.find("  Datos Cimentación patas separadas fuste-placa (CIM5)"), std::string::npos) << rst;
  // A row for leg 4 can come only from a table before the reduction, since the reduced one keeps
  // leg 1 alone.
  EXPECT_NE(rst.find("   1   4    1000.0    1000.0   20000.0       0.0       0.0       0.0\n"), std::string::npos);
  EXPECT_NE(rst.find("   2   1       0.0       0.0  -30000.0       0.0       0.0       0.0\n"), std::string::npos);
  EXPECT_EQ(err.find("ERROR"), std::string::npos) << err;
}

}  // namespace
}  // namespace korvane::prueba

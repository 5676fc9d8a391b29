// Group `GA` read from the data file: defaults, echoes, limits, the micro-GA settings, and the
// GA parameters made of the flagged design variables.
#include "genetic/entorno_ag.h"
#include "memory/memory.h"
#include "platform/kit/kit.h"

namespace korvane::prueba {
namespace {

class Ajustes : public ConAG {
 protected:
  int lee(const std::string& grupo) {
    abre("*CONTROL DEL PROBLEMA\n TITU = \"GA\"\n" + grupo + "\n");
    EstadoProceso = 0;
    LecDatosAG();
    return EstadoProceso;
  }
  // Design variables in the store as the design input leaves them.
  static void variables(const std::vector<int>& marcas, const std::vector<double>& dmin,
                        const std::vector<double>& dmax, const std::vector<std::string>& tipos) {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    const int n = static_cast<int>(marcas.size());
    int i = 0;
    ASSERT_EQ(CREA("ICPD", "E4", 6, 1, 1, i), 0);
    enteroMD(i + 2) = n;
    ASSERT_EQ(CREA("I_VDIS", "E4", n, 4, 1, i), 0);
    for (int k = 0; k < n; ++k) enteroMD(i + 2 * n + k) = marcas[static_cast<std::size_t>(k)];
    ASSERT_EQ(CREA("DMIN", "D8", n, 1, 1, i), 0);
    ASSERT_EQ(ESCMDD("DMIN", dmin), 0);
    ASSERT_EQ(CREA("DMAX", "D8", n, 1, 1, i), 0);
    ASSERT_EQ(ESCMDD("DMAX", dmax), 0);
    ASSERT_EQ(CREA("TDIS", "A8", n, 1, 1, i), 0);
    ASSERT_EQ(ESCMDA("TDIS", tipos, 8), 0);
  }
};

TEST_F(Ajustes, DefaultsWhenTheFileHasNoGroup) {
  comunAG.NPOPSIZ = 7;  // left by an earlier problem: the read gives the default back
  comunAG.TIPOFT.pon("RepB");
  EXPECT_EQ(lee(""), 0);
  EXPECT_TRUE(hayAviso("Fin del archivo durante la lectura del NAMELIST del algoritmo genético"));
  EXPECT_EQ(comunAG.NPOPSIZ, 50);
  EXPECT_EQ(comunAG.MAXGEN, 100);
  EXPECT_EQ(comunAG.IDUM, -10000);
  EXPECT_EQ(comunAG.KOUNTMX, 100);
  EXPECT_EQ(comunAG.TIPOFT.sv(), "Fobj");
  EXPECT_EQ(comunAG.TIPOPEN, -2);
  EXPECT_EQ(comunAG.TIPOFUNREF.sv(), "LiMiMeFVFObj");
  EXPECT_EQ(comunAG.NICHFLG(60), 1);
  EXPECT_EQ(comunAG.PARST.sv().substr(0, 5), "PCPM ");
  EXPECT_EQ(comunAG.IMAGENESOPTS, 1);
  EXPECT_DOUBLE_EQ(comunAG.COEFCPMAX, 1.0e6);
  // Both echoes, every variable in order.
  for (const std::string& t : {listado(), evolucion()}) {
    const auto l = lineas(t);
    auto a = std::find(l.begin(), l.end(), " &GA");
    ASSERT_NE(a, l.end());
    ASSERT_GE(l.end() - a, 124);
    std::size_t i = 1;
    for (const rt::VariableGrupo& v : GrupoGA())
      EXPECT_EQ(a[i++].substr(0, v.nombre.size() + 3), " " + std::string(v.nombre) + " =");
    EXPECT_EQ(a[123], " /");
  }
}

TEST_F(Ajustes, GroupValuesEchoesAndTheMicroGA) {
  EXPECT_EQ(lee("&GA npopsiz=500, MAXGEN = 40, microga=1, iunifrm=1, pcross=0.9,\n"
                "  PARMIN(2)=3.5, NPOSIBL=2*8,16, TIPOFT='RepB' parst='NGNA' /"),
            0);
  EXPECT_EQ(comunAG.NPOPSIZ, 500);
  EXPECT_DOUBLE_EQ(comunAG.PCROSS, 0.5);  // forced by the micro-GA after the echoes
  EXPECT_EQ(comunAG.IELITE, 1);
  EXPECT_DOUBLE_EQ(comunAG.PARMIN(2), 3.5);
  EXPECT_EQ(comunAG.NPOSIBL(3), 16);
  EXPECT_EQ(comunAG.NPOSIBL(4), 32);
  EXPECT_EQ(comunAG.TIPOFT.sv(), "RepB");
  EXPECT_EQ(comunAG.KOUNTMX, 40);
  const std::string rst = listado(), evd = evolucion();
  EXPECT_NE(rst.find(" PCROSS = 0.9\n"), std::string::npos);
  EXPECT_NE(evd.find(" PCROSS = 0.9\n"), std::string::npos);
  EXPECT_NE(rst.find(" KOUNTMX = 5\n"), std::string::npos);   // as read
  EXPECT_NE(evd.find(" KOUNTMX = 40\n"), std::string::npos);  // set to MAXGEN
  EXPECT_NE(evd.find(" IELITE = 0\n"), std::string::npos);
}

TEST_F(Ajustes, LimitsOfPopulationAndParameters) {
  EXPECT_EQ(lee("&GA NPOPSIZ=500 NPARAM=60 /"), 0);
  EXPECT_EQ(lee("&GA NPOPSIZ=501 /"), 1);
  EXPECT_TRUE(hayAviso(" ERROR: npopsiz=    501 > indmax=     500"));
  EXPECT_EQ(lee("&GA NPARAM=61 microga=1 /"), 2);
  EXPECT_TRUE(hayAviso(" ERROR datos AG: nparam=  61 > nparmax=   60"));
  EXPECT_EQ(comunAG.MICROGA, 1);
  EXPECT_DOUBLE_EQ(comunAG.PMUTATE, 0.02);  // the micro-GA settings are not applied
}

// Settings that no run could use name themselves and their value, and the load stops.
TEST_F(Ajustes, SettingsOutOfRange) {
  struct Caso {
    const char* grupo;
    const char* aviso;
  };
  const Caso casos[] = {
      {"NPOPSIZ=0", " ERROR datos AG: NPOPSIZ= 0 fuera de 1 a 500"},
      {"MAXGEN=0", " ERROR datos AG: MAXGEN= 0 fuera de 1 a 1500"},
      {"MAXGEN=1501", " ERROR datos AG: MAXGEN= 1501 fuera de 1 a 1500"},
      {"NCHILD=3", " ERROR datos AG: NCHILD= 3 fuera de 1 y 2"},
      {"TIPOFD='RMV'", "   TIPOFD = 'RMV' no válido"},
      {"TIPORT='XYZ'", "   TIPORT = 'XYZ' no válido"},
      {"TIPOPEN=0", "   TIPOPEN = '0' no válido"},
  };
  for (const Caso& c : casos) {
    limpiaMensajes();
    EXPECT_EQ(lee(std::string("&GA ") + c.grupo + " /"), 1) << c.grupo;
    EXPECT_TRUE(hayAviso(c.aviso)) << c.grupo << "\n" << avisos();
  }
  // The user problems' power law is 0, 1 or 2.
  paramsControl.IDPU = "VA10";
  EXPECT_EQ(lee("&GA /"), 0);
  EXPECT_EQ(comunAG.TIPOPEN, 0);
  EXPECT_EQ(lee("&GA TIPOPEN=-2 /"), 1);
  paramsControl.IDPU = "TOEF";
}

TEST_F(Ajustes, ReadErrorsGiveTheFourLines) {
  struct Caso {
    const char* grupo;
    int estado;
    const char* texto;
  };
  const Caso casos[] = {{"&GA NPOPSIZ=20, NADA=3 /", 19, "NADA"},
                        {"&GA NPOPSIZ=2.5 /", 1, "NPOPSIZ"},
                        {"&GA PARMIN(61)=1 /", 1, "PARMIN(61)"}};
  for (const Caso& c : casos) {
    limpiaMensajes();
    EXPECT_EQ(lee(c.grupo), 1) << c.grupo;
    const std::string a = avisos();
    EXPECT_NE(a.find("En lectura de datos del Algoritmo Genético"), std::string::npos) << a;
    EXPECT_NE(a.find("   En lectura de NML: iostat = " + rt::formatea1("I5", {static_cast<long long>(c.estado)})),
              std::string::npos)
        << a;
    EXPECT_NE(a.find(c.texto), std::string::npos) << a;
    EXPECT_NE(listado().find(" &GA"), std::string::npos);  // the first echo is written anyway
  }
}

TEST_F(Ajustes, FlaggedDesignVariablesBecomeTheParameters) {
  ASSERT_EQ(lee("&GA NPOSIBL=4,8 /"), 0);
  variables({1, 0, 1}, {0.5, 1.0, 2.0}, {5.0, 10.0, 20.0}, {"CONT", "NENT", "ESP1"});
  LimVarAG();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(comunAG.NPARAM, 2);
  EXPECT_DOUBLE_EQ(comunAG.PARMIN(1), 0.5);
  EXPECT_DOUBLE_EQ(comunAG.PARMAX(1), 5.0);
  EXPECT_DOUBLE_EQ(comunAG.PARMIN(2), 2.0);
  EXPECT_DOUBLE_EQ(codificacionAG.PARMAXV(2), 20.0);
  EXPECT_EQ(codificacionAG.tipo(1).sv(), "CONT");
  EXPECT_EQ(codificacionAG.tipo(2).sv(), "ESP1");
}

TEST_F(Ajustes, ParametersThatCannotBeEncodedAreRefused) {
  struct Caso {
    const char* grupo;
    std::vector<double> dmin, dmax;
    const char* aviso;
  };
  const Caso casos[] = {
      {"&GA NPOSIBL(2)=1 /", {0, 0}, {1, 1}, " ERROR datos AG: NPOSIBL(2)= 1 fuera de 2 a 1073741824"},
      {"&GA NPOSIBL(1)=1073741825 /", {0, 0}, {1, 1}, "NPOSIBL(1)= 1073741825"},
      {"&GA /", {0, 3}, {1, 2}, " ERROR datos AG: PARMAX(2)= 2.000000 menor que PARMIN(2)= 3.000000"},
  };
  for (const Caso& c : casos) {
    limpiaMensajes();
    ASSERT_EQ(INICMD(1'000'000), 0);
    ASSERT_EQ(lee(c.grupo), 0);
    variables({1, 1}, c.dmin, c.dmax, {"CONT", "CONT"});
    LimVarAG();
    EXPECT_EQ(EstadoProceso, 1) << c.grupo;
    EXPECT_TRUE(hayAviso(c.aviso)) << avisos();
  }
}

TEST_F(Ajustes, MoreThanSixtyFlaggedVariables) {
  ASSERT_EQ(lee("&GA /"), 0);
  std::vector<int> marcas(61, 1);
  variables(marcas, std::vector<double>(61, 0.0), std::vector<double>(61, 1.0),
            std::vector<std::string>(61, "CONT"));
  kit::cajasRegistradas().clear();
  LimVarAG();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(comunAG.NPARAM, 61);
  ASSERT_FALSE(kit::cajasRegistradas().empty());
  EXPECT_EQ(kit::cajasRegistradas().front().titulo, "Error LimVarAG");
  EXPECT_EQ(kit::cajasRegistradas().front().texto, "Número excesivo de variables");
  // No run can start with them.
  EstadoProceso = 0;
  EXPECT_EQ(CompruebaAjustesAG(), 1);
  EXPECT_TRUE(hayAviso("NPARAM= 61 fuera de 0 a 60"));
}

TEST_F(Ajustes, MissingDesignArraysEndInTheUnrecoverableReport) {
  ASSERT_EQ(lee("&GA /"), 0);
  LimVarAG();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("LimVarAG"), std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba

// The problem control block: the words it accepts, the program mode and the unit labels.
#include "frame/frame.h"
#include "files/files.h"
#include "optdata/optdata.h"
#include "platform/rt/unidades.h"
#include "reader/entorno_base.h"

namespace korvane::prueba {
namespace {

// Each test writes a data file, reads its control block alone and judges the outcome by
// EstadoProceso, by the globals the reader filled and by the text left in the warnings file.
class Control : public ConArchivosModelo {
 protected:
  // The defaults go in before the block is read, so a key absent from the text shows its default
  // and not a value from an earlier call. EstadoProceso is not cleared here: SetUp does it once,
  // and a test that calls this in a loop must do it between cases.
  int lee(const std::string& texto) {
    abre(texto);
    IniParamsControl();
    LecParamsCP();
    return EstadoProceso;
  }
};

// The words go in as given, without quotes or checks, so a case can carry a wrong one.
std::string bloque(const std::string& tipej, const std::string& tipest, const std::string& paef,
                   const std::string& sisuni) {
  return "*CONTROL DEL PROBLEMA\nTIPEJ = " + tipej + "\nTIPEST = " + tipest + "\nPAEF = " + paef +
         "\nSISUNI = " + sisuni + "\n*FIN\n";
}

TEST_F(Control, AcceptedAndRefusedWordsAndTheProgramMode) {
  struct Caso {
    std::string tipej, tipest, paef, sisuni;
    int estado;
    const char* modo;
    const char* mensaje;  // expected in the warnings file ("" none)
  };
  // Each refused row has a single wrong word, which ties its message to one key. The messages show
  // the word padded to its field: "amef" fills 8 places and "SAP" fills 4, and one more blank
  // follows before "no".
  const Caso casos[] = {
      {"AMEF", "EE_NR", "PEMO", "SI", 0, "ANAL", ""},
      {"OPT_ISO", "EP_NA_XY", "PEMO", "mkN", 0, "ANAL", ""},
      {"VDISC_RU", "EP_EF_XY", "PEMO", "mmkN", 0, "DISE", ""},
      {"OPTIM", "EM_NR_YZ", "PEMO", "US-B", 0, "DISE", ""},
      // checked before it is put in upper case: refused, though the mode reads it as AMEF
      {"amef", "EE_NR", "PEMO", "SI", 1, "ANAL", "Tipo de ejecución: amef     no válida"},
      {"AMEF", "EE_XX", "PEMO", "SI", 1, "ANAL", "Tipo de estructura: EE_XX    no válido"},
      {"AMEF", "EE_NR", "SAP", "SI", 1, "ANAL", "Programa de análisis: SAP  no válido"},
      {"AMEF", "EE_NR", "PEMO", "cmkN", 1, "ANAL", "Sistema de unidades: cmkN no válido"},
      {"AMEF", "EE_NR", "PEMO", "si", 1, "ANAL", "Sistema de unidades: si   no válido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipej + " " + c.tipest + " " + c.paef + " " + c.sisuni);
    EXPECT_EQ(lee(bloque(c.tipej, c.tipest, c.paef, c.sisuni)), c.estado);
    EXPECT_EQ(ModoPrograma, c.modo);
    // An empty text skips the search, so the accepted rows are judged by state and mode alone.
    if (*c.mensaje) {
      EXPECT_NE(avisos().find(c.mensaje), std::string::npos) << avisos();
    }
    // Without this, the 1 left by a refused row could be taken for the result of the next.
    EstadoProceso = 0;
  }
}

TEST_F(Control, EveryWrongKeyIsReportedInKeyOrder) {
  // The first and the last key of the block are wrong, so both messages appear only if reading
  // goes on after the first refusal.
  EXPECT_EQ(lee(bloque("XX", "EE_NR", "PEMO", "kg")), 1);
  const std::string a = avisos();
  const auto p1 = a.find("Tipo de ejecución: XX");
  const auto p2 = a.find("Sistema de unidades: kg");
  // Both must be found before they are compared: npos is the largest value, so a missing second
  // message would pass the order check.
  ASSERT_NE(p1, std::string::npos);
  ASSERT_NE(p2, std::string::npos);
  EXPECT_LT(p1, p2);
}

// The refusals name every word that would have been accepted.
TEST_F(Control, TheRefusalsListEveryValidWord) {
  EXPECT_EQ(lee(bloque("OPTIMO", "EE_NR", "PEMO", "kg")), 1);
  const std::string a = avisos();
  // The comma in "OPTIM," and "VDISC," stops them from matching inside OPTIMI, VDISCI or VDISC_RU.
  // The search starts at the refusal, so earlier text in the file does not count.
  for (const char* w : {"AMEF", "OPTIM,", "OPTCON", "TEST", "VDISC,", "VDISC_RU", "VINT", "OPTIMI", "VDISCI",
                        "OPT_AG", "OPT_ISO"})
    EXPECT_NE(a.find(w, a.find("Tipo de ejecución: OPTIMO")), std::string::npos) << w << a;
  EXPECT_NE(a.find("Sistemas válidos: SI mkp cmkp mt mkN mmkN US-B"), std::string::npos) << a;
}

TEST_F(Control, AMissingBlockKeepsTheDefaultsAndStopsTheLoad) {
  EXPECT_EQ(lee(">COORDENADAS\n1 0 0\n"), 1);
  EXPECT_TRUE(hayAviso("No hay instrucción *CONTROL DEL PROBLEMA"));
  EXPECT_EQ(ModoPrograma, "ANAL");
  EXPECT_EQ(paramsControl.IDPU, "TOEF");
  EXPECT_EQ(paramsControl.SISUNI, "SI  ");
}

TEST_F(Control, KeysFillTheirFieldsAndTheOtherTitleIsAccepted) {
  // Several keys share a line here, and the block has neither TIPEST nor PAEF nor a closing *FIN.
  EXPECT_EQ(lee("*PARAMETROS_CONTROL_PROBLEMA\nIDPR = MIPROG TITU = Celosia IDPU = CIM2\n"
                "TIPEJ = OPTCON SISUNI = cmkp\n"),
            0);
  EXPECT_EQ(PalabraPrograma, "MIPROG  ");
  EXPECT_EQ(recorta(paramsControl.TITU), "Celosia");
  // The title is held at a fixed width of 80, hence the trimming before it is compared.
  EXPECT_EQ(paramsControl.TITU.size(), 80u);
  EXPECT_EQ(paramsControl.IDPU, "CIM2");
  EXPECT_EQ(paramsControl.TIPP_OPT, "PROP");  // absent: the default stays
  EXPECT_EQ(ModoPrograma, "DISE");
  EXPECT_EQ(etiquetasUnidad.area, "cm2   ");
  // The problem title heads the listing pages written afterwards.
  const std::string hoja = dir_.archivo("cabecera.txt");
  ASSERT_EQ(rt::abreUnidad(77, hoja, rt::Forma::Formateado, rt::Estado::Reemplazar), 0);
  int lineas = 0;
  CabeceraPagina(77, lineas, 0);
  ASSERT_EQ(rt::cierraUnidad(77), 0);
  std::string primera;
  // The unit was closed above, so the page is complete on disk and the same number can be opened
  // again for reading.
  ASSERT_EQ(rt::abreUnidad(77, hoja, rt::Forma::Formateado, rt::Estado::Viejo), 0);
  bool titulo = false;
  while (rt::leeLinea(77, primera) == 0) titulo = titulo || primera.find("Celosia") != std::string::npos;
  EXPECT_EQ(rt::cierraUnidad(77), 0);
  EXPECT_TRUE(titulo);
}

TEST_F(Control, UnitLabelsOfTheSystem) {
  ASSERT_EQ(lee(bloque("AMEF", "EE_NR", "PEMO", "US-B")), 0);
  const EtiquetasUnidad& e = etiquetasUnidad;
  const std::vector<std::string> unicas = {e.longitud, e.fuerza, e.momento, e.tension,
                                           e.area,     e.inercia, e.modulo, e.pesoEspecifico};
  const std::vector<std::string> esperadas = {"in", "lb", "lb*in", "lb/in2", "in2", "in4", "in3", "lb/in3"};
  // Labels are six characters wide, so "in" is compared as "in" and four blanks.
  for (std::size_t i = 0; i < unicas.size(); ++i) EXPECT_EQ(unicas[i], rellena(esperadas[i], 6));
  EXPECT_EQ(e.angulo, "rad   ");
  EXPECT_EQ(e.temperatura, rellena("ºC", 6));
  EXPECT_EQ(e.desplazamientos[3], "rad   ");
  EXPECT_EQ(e.esfuerzos[5], "lb*in ");
  EXPECT_EQ(e.propiedades[7], "in3   ");
  EXPECT_EQ(e.propiedades[15], "in    ");
  // An entry without a unit still holds six blanks, not an empty string.
  EXPECT_EQ(e.materiales[2], "      ");
  EXPECT_EQ(e.materiales[3], "lb/in3");
}

}  // namespace
}  // namespace korvane::prueba

// A user's sequences of commands across models and kinds of run, headless: what one command
// leaves behind must not show in the files of the next.
#include "frame_prueba.h"
#include "platform/rt/texto.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;

const std::string kPagina = "P\xC3\xA1gina";  // as the files hold it, in UTF-8

class Uniones : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    for (const char* m : {"celosia.kvz", "placa.kvz"})
      prueba::escribe(dir / m, prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / m));
  }
  std::string errores() const { return prueba::lee(dir / "errores.txt"); }
};

// The lines of a text that hold a word.
std::vector<std::string> lineasCon(const std::string& texto, const std::string& palabra) {
  std::vector<std::string> v;
  std::istringstream s(texto);
  for (std::string l; std::getline(s, l);)
    if (l.find(palabra) != std::string::npos) v.push_back(l);
  return v;
}

// The evolution file's first page is headed while the options are echoed, before the control
// block that holds the title is read: a model loaded after another heads it as a model loaded
// first does, blank where the title goes, never with the other model's title.
TEST_F(Uniones, ASecondModelsFilesAreNotHeadedWithTheFirstModelsTitle) {
  ASSERT_EQ(ejecutaPrograma("40120\n", "placa.kvz"), 0) << errores();
  const std::vector<std::string> sola = lineasCon(prueba::lee(dir / "placa.evd"), kPagina);
  ASSERT_EQ(sola.size(), 1u);
  EXPECT_EQ(sola[0], std::string(69, ' ') + kPagina + "    1");

  ASSERT_EQ(ejecutaPrograma("40120\n40145\nplaca.kvz\n40120\n", "celosia.kvz"), 0) << errores();
  EXPECT_EQ(lineasCon(prueba::lee(dir / "placa.evd"), kPagina), sola);
  for (const char* archivo : {"placa.evd", "placa.rst", "placa.avs", "placa.err"})
    EXPECT_EQ(prueba::lee(dir / archivo).find("Celosia triangular"), std::string::npos) << archivo;
  // Its listing is headed with its own title.
  const std::vector<std::string> listado = lineasCon(prueba::lee(dir / "placa.rst"), kPagina);
  ASSERT_FALSE(listado.empty());
  for (const std::string& l : listado) EXPECT_EQ(l.rfind("Placa a traccion ", 0), 0u) << l;
}

// The general parameters of a model (the truss's LX and HY) belong to its data: a plate that
// has none, loaded after the truss, lists none of them, also when its load fails on a data
// error (an element on a node that does not exist) and its listing holds nothing else.
TEST_F(Uniones, AModelLoadedAfterAnotherListsNoneOfTheOthersGeneralParameters) {
  std::string placa = prueba::lee(dir / "placa.kvz");
  ASSERT_EQ(placa.find("*PARAMETROS GENERALES"), std::string::npos);
  const std::string elemento = "2 2 3 6 5 1 1\n";
  ASSERT_NE(placa.find(elemento), std::string::npos);
  prueba::escribe(dir / "mala.kvz", placa.replace(placa.find(elemento), elemento.size(), "2 2 3 6 99 1 1\n"));
  ASSERT_NE(prueba::lee(dir / "celosia.kvz").find("LX = 4.0"), std::string::npos);
  struct Caso {
    const char* modelo;
    int estado;
  };
  for (const Caso c : {Caso{"placa", 0}, Caso{"mala", 5}}) {
    SCOPED_TRACE(c.modelo);
    const std::string m = c.modelo;
    EXPECT_EQ(ejecutaPrograma("40145\n" + m + ".kvz\n", "celosia.kvz"), c.estado) << errores();
    EXPECT_NE(prueba::lee(dir / "celosia.rst").find(" LX       =  0.400000E+01    (REAL)\n"), std::string::npos);
    for (const std::string x : {".rst", ".evd"}) {
      const std::string t = prueba::lee(dir / (m + x));
      EXPECT_EQ(t.find("PAR\xC3\x81METROS GENERALES DEL PROBLEMA"), std::string::npos) << x << "\n" << t;
      EXPECT_EQ(t.find(" LX       ="), std::string::npos) << x << "\n" << t;
    }
  }
  // Loaded alone, the failed load writes no listing either.
  EXPECT_EQ(ejecutaPrograma("", "mala.kvz"), 5) << errores();
  EXPECT_EQ(prueba::lee(dir / "mala.rst"), "");
}

// A command of the optimisation menu given on an analysis model says why it cannot run and what
// to write instead, every line whole within the message's 79 columns (the block of the
// objective was cut to ">FUNCION OBJETIV"); the command fails.
TEST_F(Uniones, AnOptimisationCommandOnAnAnalysisModelSaysWhyInWholeLines) {
  for (const char* orden : {"40118", "40156"}) {
    SCOPED_TRACE(orden);
    EXPECT_EQ(ejecutaPrograma(std::string(orden) + "\n", "celosia.kvz"), 1) << errores();
    const std::string dicho = korvane::cp1252AUtf8(
        "El modelo cargado no es un problema de diseño: su tipo de ejecución es\n"
        "TIPEJ = AMEF.\n"
        "Para optimizarlo, dé en *CONTROL DEL PROBLEMA un TIPEJ de diseño (OPTIM, VDISC,\n"
        "VDISC_RU, ...) y los bloques del diseño (*VARIABLES DE DISENO, >FUNCION\n"
        "OBJETIVO, restricciones), y cárguelo de nuevo.\n");
    EXPECT_NE(errores().find(dicho), std::string::npos) << errores();
    EXPECT_NE(prueba::lee(dir / "celosia.avs").find(dicho), std::string::npos);
  }
}

}  // namespace

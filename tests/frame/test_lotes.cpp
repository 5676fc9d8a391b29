// A batch user's runs: long command scripts, noisy data files, listing commands at the wrong
// time. The message limits hold per load and per command.
#include "frame_prueba.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;

class Lotes : public Frame {
 protected:
  std::string celosia() const {
    return prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "celosia.kvz");
  }
  int ejecuta(const std::string& entrada, const std::string& modelo = "") const {
    return ejecutaPrograma(entrada, modelo);
  }
  std::string errores() const { return prueba::lee(dir / "errores.txt"); }
  static std::size_t cuenta(const std::string& texto, const std::string& que) {
    std::size_t n = 0;
    for (std::size_t p = texto.find(que); p != std::string::npos; p = texto.find(que, p + 1)) ++n;
    return n;
  }
};

// Every analysis of a mechanism fails with its error box: 1,100 of them in one script each
// get their box, and the script runs to its end.
TEST_F(Lotes, AScriptOf1100AnalysesRunsToItsEnd) {
  std::string modelo = celosia();
  const std::string apoyo = "2 DY\n";
  ASSERT_NE(modelo.find(apoyo), std::string::npos);
  modelo.erase(modelo.find(apoyo), apoyo.size());
  prueba::escribe(dir / "mecanismo.kvz", modelo);
  std::string guion;
  for (int i = 0; i < 1100; ++i) guion += "40120\n";
  guion += "40072\n";
  ASSERT_EQ(ejecuta(guion, "mecanismo.kvz"), 0) << errores().substr(0, 2000);
  EXPECT_EQ(cuenta(errores(), "[Error]\n** ERROR ** en el an\xC3\xA1lisis"), 1100u);
  EXPECT_EQ(errores().find("Fin del programa"), std::string::npos);
  // The last command of the script ran: the data listing once more after the load's.
  EXPECT_EQ(cuenta(prueba::lee(dir / "mecanismo.rst"), "PAR\xC3\x81METROS GENERALES"), 2u);
}

// 1,001 lines longer than the reader takes: each warned (the first thousand filed, then one
// line that says the rest are not), and the model loads and is analysed.
TEST_F(Lotes, ADataFileWith1001LongLinesLoads) {
  std::string modelo = celosia();
  std::string largas;
  for (int i = 0; i < 1001; ++i) largas += "V1 = 1." + std::string(120, '0') + "\n";
  const std::string titulo = "*PARAMETROS GENERALES\n";
  modelo.insert(modelo.find(titulo) + titulo.size(), largas);
  prueba::escribe(dir / "largas.kvz", modelo);
  ASSERT_EQ(ejecuta("40120\n", "largas.kvz"), 0) << errores().substr(0, 2000);
  const std::string avs = prueba::lee(dir / "largas.avs");
  EXPECT_EQ(cuenta(avs, "Linea de m\xC3\xA1s de 100 caracteres\n"), 1000u);
  EXPECT_EQ(cuenta(avs, "M\xC3\xA1s de 1000 mensajes en esta operaci\xC3\xB3n"), 1u);
  EXPECT_EQ(cuenta(errores(), "[Atenci\xC3\xB3n]"), 10u) << "ten boxes, then the files only";
  EXPECT_NE(prueba::lee(dir / "largas.rst").find("D E S P L A Z A M I E N T O S"), std::string::npos);
}

// Listing commands with no model say so as the analysis does; with a model loaded but not
// analysed the results command lists nothing and says nothing.
TEST_F(Lotes, ListingCommandsWithoutAModelOrBeforeAnAnalysis) {
  ASSERT_EQ(ejecuta("40072\n40100\n"), 0);
  EXPECT_EQ(cuenta(errores(), "No hay ning\xC3\xBAn modelo cargado."), 4u) << errores();
  EXPECT_NE(errores().find("* ATENCION * En Escritura de datos\n"), std::string::npos);
  EXPECT_NE(errores().find("* ATENCION * En Escritura de resultados\n"), std::string::npos);
  EXPECT_EQ(errores().find("CabeceraPagina"), std::string::npos) << errores();
  EXPECT_EQ(errores().find("Falta"), std::string::npos) << errores();

  prueba::escribe(dir / "celosia.kvz", celosia());
  ASSERT_EQ(ejecuta("40100\n40072\n", "celosia.kvz"), 0);
  EXPECT_EQ(errores().find("ERROR"), std::string::npos) << errores();
  EXPECT_EQ(prueba::lee(dir / "celosia.err"), "");
  const std::string rst = prueba::lee(dir / "celosia.rst");
  EXPECT_EQ(rst.find("D E S P L A Z A M I E N T O S"), std::string::npos);
  EXPECT_EQ(cuenta(rst, "PAR\xC3\x81METROS GENERALES"), 2u) << "the load's listing and 40072's";
}

}  // namespace

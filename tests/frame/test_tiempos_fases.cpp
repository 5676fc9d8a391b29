// The CPU-time table at the end of the evolution file: after a load and analyses it has a row
// for every phase of the analysis, each counted as often as the commands ran it.
#include <regex>

#include "frame_prueba.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;

class TiemposFasesAnalisis : public Frame {};

TEST_F(TiemposFasesAnalisis, TheTableHasARowForEveryPhaseOfTheAnalysisRoad) {
  prueba::escribe(dir / "portico.kvz", prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "portico.kvz"));
  // One load, two analyses.
  ASSERT_EQ(ejecutaPrograma("40120\n40120\n", "portico.kvz"), 0) << prueba::lee(dir / "errores.txt");
  const std::string evd = prueba::lee(dir / "portico.evd");
  const std::string titulo = "\n Tiempos de CPU por fases (segundos)\n\n";
  const std::size_t p = evd.rfind(titulo);
  ASSERT_NE(p, std::string::npos) << evd;
  // The rows: a blank, the name in 8 columns, the seconds with 3 decimals ending at column 22,
  // the count ending at column 31.
  const std::regex fila(R"( (.{8}) {1,12}(\d+\.\d{3}) {1,8}(\d+))");
  std::vector<std::pair<std::string, int>> filas;
  std::istringstream lineas(evd.substr(p + titulo.size()));
  for (std::string l; std::getline(lineas, l);) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(l, m, fila)) << "[" << l << "]";
    EXPECT_EQ(l.size(), 31u) << l;
    std::string nombre = m[1];
    nombre.erase(nombre.find_last_not_of(' ') + 1);
    filas.emplace_back(nombre, std::stoi(m[3]));
  }
  // The load reads once and numbers the equations; each analysis numbers them again and runs
  // the assembly, the factorisation, the solution and the results once; the listings are the
  // load's data listing and, for each analysis, the data and the results listings.
  const std::vector<std::pair<std::string, int>> esperadas = {
      {"LECTURA", 1},  {"NUMERA", 3},   {"LISTADOS", 5}, {"ENSAMBLA", 2},
      {"FACTORIZ", 2}, {"SOLUCION", 2}, {"RESULTAD", 2}};
  EXPECT_EQ(filas, esperadas) << evd.substr(p);
}

}  // namespace

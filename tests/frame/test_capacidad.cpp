// The size of the work store as a setting, and a model whose results do not fit it refused at
// the plan, before anything is factorised, with the size that would hold it.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <vector>

#include "frame_prueba.h"
#include "rt/reticula.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;

class Capacidad : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    // 4 x 4 x 60 nodes: 2,832 equations and 4,340 bars, whose analysis keeps more matrices and
    // results in the store than a store of 450,000 words leaves free, with or without the
    // drawing's own arrays (the build without windows makes none).
    prueba::escribe(dir / "malla.kvz", korvane::prueba::reticula(4, 4, 60));
  }
  void TearDown() override {
    ::unsetenv("KORVANE_PALABRAS");
    Frame::TearDown();
  }
  std::string lee(const char* archivo) const { return prueba::lee(dir / archivo); }
  // The words of a text, split at blanks and line ends.
  static std::vector<std::string> palabras(const std::string& t) {
    std::vector<std::string> p;
    std::istringstream in(t);
    for (std::string w; in >> w;) p.push_back(w);
    return p;
  }
  // A listing without the time stamps of its page headers.
  static std::string sinHora(const std::string& s) {
    return std::regex_replace(s, std::regex("[0-9]{2}/[0-9]{2}/[0-9]{4}  [0-9]{2}:[0-9]{2}:[0-9]{2}"), "");
  }
  int analiza(const char* palabras) {
    ::setenv("KORVANE_PALABRAS", palabras, 1);
    return ejecutaPrograma("40120\n", "malla.kvz");
  }
};

// Too small a store: the analysis is refused at its plan with the words it needs, the words free
// and the size that would hold it; nothing is factorised or listed. The size it names analyses
// the model, with the same results as the default store.
TEST_F(Capacidad, AModelThatDoesNotFitIsRefusedAtThePlanNamingTheSizeThatWouldFit) {
  EXPECT_EQ(analiza("450000"), 4) << lee("errores.txt");
  const std::string avs = lee("malla.avs");
  EXPECT_NE(avs.find("Los resultados del an\xC3\xA1lisis no caben en el almac\xC3\xA9n de trabajo"), std::string::npos) << avs;
  EXPECT_NE(avs.find("Tama\xC3\xB1o del almac\xC3\xA9n                 :        450000 palabras"), std::string::npos) << avs;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(avs, m, std::regex("Necesarias +: +([0-9]+) palabras\n +Libres en el almac\xC3\xA9n +: +([0-9]+)")))
      << avs;
  EXPECT_GT(std::stoll(m[1]), std::stoll(m[2]));
  ASSERT_TRUE(std::regex_search(avs, m, std::regex("Cabr\xC3\xAD" "a con KORVANE_PALABRAS=([0-9]+)\n"))) << avs;
  const std::string cabe = m[1];
  EXPECT_GT(std::stoll(cabe), 450000);
  // Refused before the factorisation: no pivot, no displacement, no listing of results.
  EXPECT_EQ(lee("malla.rst").find("D E S P L A Z A M I E N T O S"), std::string::npos);
  EXPECT_EQ(lee("salida.txt").find("Fin del an\xC3\xA1lisis"), std::string::npos);
  EXPECT_EQ(lee("errores.txt").find("irrecuperable"), std::string::npos) << lee("errores.txt");

  EXPECT_EQ(analiza(cabe.c_str()), 0) << lee("errores.txt") << lee("malla.avs");
  const std::string conCabe = lee("malla.rst");
  EXPECT_NE(conCabe.find("D E S P L A Z A M I E N T O S"), std::string::npos);
  ::unsetenv("KORVANE_PALABRAS");
  EXPECT_EQ(ejecutaPrograma("40120\n", "malla.kvz"), 0) << lee("errores.txt");
  // The same listing but for its time stamps.
  EXPECT_TRUE(sinHora(conCabe) == sinHora(lee("malla.rst")));
}

// A heap budget too small for the band blocks in memory factorises the grid block by block on
// scratch files: the results and their listing are those of the analysis in memory, the stresses
// of the bars included (the laws they come from have a memory of their own).
TEST_F(Capacidad, TheAnalysisByBlocksListsWhatTheAnalysisInMemoryLists) {
  ASSERT_EQ(ejecutaPrograma("40120\n", "malla.kvz"), 0) << lee("errores.txt");
  const std::string enMemoria = lee("malla.rst");
  ::setenv("KORVANE_MEMORIA_ANALISIS", "100000", 1);
  const int r = ejecutaPrograma("40120\n", "malla.kvz");
  ::unsetenv("KORVANE_MEMORIA_ANALISIS");
  ASSERT_EQ(r, 0) << lee("errores.txt");
  EXPECT_EQ(lee("malla.avs").find("No se calculan las leyes"), std::string::npos);
  const std::string porBloques = lee("malla.rst");
  std::smatch m;
  const std::string evd = lee("malla.evd");
  ASSERT_TRUE(std::regex_search(evd, m, std::regex("mero de bloques de la matriz +: +([0-9]+)")));
  EXPECT_GT(std::stoi(m[1]), 1) << "by blocks";
  EXPECT_NE(porBloques.find("T E N S I O N E S   E N   E L E M E N T O S"), std::string::npos);
  // The same lines, words and numbers; the numbers to the rounding of their last digit (the
  // blocks sum in another order: forces of 1e-8 where the loads are of 1 differ in their fourth
  // digit).
  const std::vector<std::string> a = palabras(sinHora(enMemoria)), b = palabras(sinHora(porBloques));
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::count(enMemoria.begin(), enMemoria.end(), '\n'), std::count(porBloques.begin(), porBloques.end(), '\n'));
  int distintas = 0;
  for (std::size_t i = 0; i < a.size() && distintas < 5; ++i) {
    char* fa = nullptr;
    char* fb = nullptr;
    const double x = std::strtod(a[i].c_str(), &fa), y = std::strtod(b[i].c_str(), &fb);
    const bool numeros = *fa == '\0' && *fb == '\0' && fa != a[i].c_str() && fb != b[i].c_str();
    const bool iguales = numeros ? std::fabs(x - y) <= 1e-6 + 2e-3 * std::fabs(x) : a[i] == b[i];
    if (!iguales) {
      ++distintas;
      ADD_FAILURE() << "palabra " << i << ": " << a[i] << " / " << b[i];
    }
  }
}

// Without the setting the store is half the machine's physical memory (within 40,000,000 and
// 2,000,000,000 words of 4 bytes), as the memory report of the evolution file shows: a model far
// larger than the store of old loads with no setting, and a small one takes no more memory for it.
TEST_F(Capacidad, WithoutTheSettingTheStoreIsHalfThePhysicalMemory) {
  ::unsetenv("KORVANE_PALABRAS");
  ASSERT_EQ(ejecutaPrograma("40120\n", "malla.kvz"), 0) << lee("errores.txt");
  const double fisica = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGE_SIZE));
  const long long esperadas = static_cast<long long>(std::clamp(fisica / 8.0, 4e7, 2e9));
  std::smatch m;
  const std::string evd = lee("malla.evd");
  ASSERT_TRUE(std::regex_search(evd, m, std::regex("Memoria din\xC3\xA1mica \\(palabras\\): ([0-9]+)"))) << evd;
  EXPECT_EQ(std::stoll(m[1]), esperadas);
}

// The setting is a whole number of words within its range; anything else stops the program at
// start-up naming it, rather than reading the model into another store without a word.
TEST_F(Capacidad, AStoreSizeThatIsNoWholeNumberOfWordsInRangeIsRefused) {
  for (const char* valor : {"abc", "-5", "1e30", "NaN", "inf", "99999", "2000000001", "150000.5", "4e7x"}) {
    SCOPED_TRACE(valor);
    EXPECT_NE(analiza(valor), 0);
    EXPECT_NE(lee("errores.txt").find(std::string("KORVANE_PALABRAS = ") + valor +
                                      "\n   (ha de ser un n\xC3\xBAmero entero de palabras de 100000 a 2000000000)"),
              std::string::npos)
        << lee("errores.txt");
  }
  EXPECT_EQ(analiza("3e6"), 0) << lee("errores.txt");
}

}  // namespace

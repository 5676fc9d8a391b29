// Slips of typing in a data file, as a user makes them: each is a data error of its line, said
// on standard error and in the warnings and errors files with the line's number, and the load
// fails with exit status 5; the model is not analysed.
#include <algorithm>

#include "frame_prueba.h"
#include "platform/rt/texto.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;

class Deslices : public Frame {
 protected:
  // A file of the run in the program's own characters (the literals of the tests are too).
  std::string texto(const char* archivo) const { return korvane::utf8ACp1252(prueba::lee(dir / archivo)); }
};

// The number of the line of the model that holds the text (1 for the first line).
int lineaDe(const std::string& modelo, const std::string& linea) {
  const std::size_t p = modelo.find(linea);
  return p == std::string::npos ? 0 : 1 + static_cast<int>(std::count(modelo.begin(), modelo.begin() + p, '\n'));
}

TEST_F(Deslices, EachSlipIsADataErrorOfItsLineAndTheLoadFails) {
  struct Caso {
    const char* que;
    const char* ejemplo;   // the example model it changes
    const char* original;  // a line of it (empty: the slip is added after `despues`)
    const char* despues;   // what stands in its place
    const char* mensaje;   // what the error says
  };
  const Caso casos[] = {
      {"a letter O in a bar-load value", "portico.kvz", "3 0.0 -50.0\n",
       "3 0.0 -50.0\nCARGAS EN BARRAS\nUNIF\n2 0.0 -2O.0\n",
       "La componente 2 de la carga no es un número: -2O.0"},
      {"a letter in a nodal load", "celosia.kvz", "3 10.0 -20.0\n", "3 10.0 -2O.0\n",
       "El dato 3 (-2O.0), la componente 2 del vector de cargas, debe ser un número"},
      {"a word as a generation count of nodal loads", "celosia.kvz", "3 10.0 -20.0\n",
       "3 10.0 -20.0 L X 1\n", "El dato 5 (X), el número de cargas en nudos a generar"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::string modelo = prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / c.ejemplo);
    const std::size_t p = modelo.find(c.original);
    ASSERT_NE(p, std::string::npos);
    modelo.replace(p, std::string(c.original).size(), c.despues);
    prueba::escribe(dir / "modelo.kvz", modelo);
    // The line that holds the slip: the last line of the text put in.
    std::string despues = c.despues;
    despues.pop_back();
    const std::string ultima = despues.substr(despues.rfind('\n') + 1);
    const int linea = lineaDe(modelo, ultima + "\n");
    ASSERT_GT(linea, 0);
    const std::string donde = "línea " + std::to_string(linea) + " del archivo ";

    EXPECT_EQ(ejecutaPrograma("40120\n", "modelo.kvz"), 5) << texto("errores.txt");
    for (const char* archivo : {"errores.txt", "modelo.avs", "modelo.err"}) {
      SCOPED_TRACE(archivo);
      const std::string t = texto(archivo);
      EXPECT_NE(t.find(donde), std::string::npos) << t;
      EXPECT_NE(t.find(c.mensaje), std::string::npos) << t;
    }
    EXPECT_EQ(texto("modelo.rst").find("D E S P L A Z A M I E N T O S"), std::string::npos);
  }
}

}  // namespace

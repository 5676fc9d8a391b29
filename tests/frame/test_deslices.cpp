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
    const char* original;  // a text of it, from the start of a line
    const char* despues;   // what stands in its place
    const char* mensaje;   // what the error says
    const char* otro = nullptr;  // a second text of the model changed first (its line is not the slip's)
    const char* otroPor = nullptr;
  };
  const Caso casos[] = {
      {"a letter O in a bar-load value", "portico.kvz", "3 0.0 -50.0\n",
       "3 0.0 -50.0\nCARGAS EN BARRAS\nUNIF\n2 0.0 -2O.0\n",
       "La componente 2 de la carga no es un número: -2O.0"},
      {"a letter in a nodal load", "celosia.kvz", "3 10.0 -20.0\n", "3 10.0 -2O.0\n",
       "El dato 3 (-2O.0), la componente 2 del vector de cargas, debe ser un número"},
      {"a word as a generation count of nodal loads", "celosia.kvz", "3 10.0 -20.0\n",
       "3 10.0 -20.0 L X 1\n", "El dato 5 (X), el número de cargas en nudos a generar"},
      {"a letter O in a section's angle", "portico.kvz", "1 IPE 300 90 ", "1 IPE 300 9O ",
       "El dato 4 (9O), el giro del perfil (0, 90 o -90), debe ser un número"},
      {"a restraint word mistyped", "portico.kvz", "1 DX DY GZ\n", "1 DX DY G2\n",
       "El dato 4 (G2) debe ser una de las restricciones DX DY DZ GX GY GZ"},
      {"an element kind that does not exist", "portico.kvz", "GRUPO 1 BNR\n", "GRUPO 1 BNX\n",
       "El dato 3 (BNX), el tipo de elementos del grupo 1, debe ser una de las palabras BNA BNR EPTP EPDP"},
      {"a letter in an element's node", "celosia.kvz", "2 2 3 1 1\n", "2 2 3O 1 1\n",
       "El dato 3 (3O), un nudo del elemento, debe ser un número entero"},
      {"a letter in a material's value", "celosia.kvz", "1 2.1E8 0 0.3 ", "1 2.1E8 0 O.3 ",
       "El dato 4 (O.3), el valor 3 del material, debe ser un número"},
      {"a section that is not in its catalogue", "portico.kvz", "1 IPE 300 90 ", "1 IPE 333 90 ",
       "El perfil IPE 333 no está en su catálogo"},
      {"a structure kind that does not exist", "portico.kvz", "TIPEST = EE_NR\n", "TIPEST = EP_NR_XZY\n",
       "El valor de TIPEST (EP_NR_XZY) debe ser una de las palabras EP_NA_XY"},
      {"a number given to the structure kind", "portico.kvz", "TIPEST = EE_NR\n", "TIPEST = 2147483648\n",
       "El valor de TIPEST (2147483648) debe ser una de las palabras EP_NA_XY"},
      // The structure kind against its element kinds: a truss of frame bars. The group line
      // is named.
      {"a truss kind with frame bars", "portico.kvz", "GRUPO 1 BNR\n", "GRUPO 1 BNR\n",
       "El grupo 1 es de elementos BNR y el tipo de estructura EE_NA (de nudos articulados) solo admite "
       "barras articuladas (BNA)",
       "TIPEST = EE_NR\n", "TIPEST = EE_NA\n"},
      {"a number given to a word of the analysis", "portico.kvz", "TIPAN = LINE\n", "TIPAN = NOLI\nGD = 1E999\n",
       "El valor de GD (1E999) debe ser una de las palabras SI NO"},
      {"an axial-force option that does not exist", "portico.kvz", "TIPAN = LINE\n", "TIPAN = NOLI\nGFA = SI\n",
       "Opción de esfuerzo axil:SI  * no válida (se espera NO o FEST)"},
      {"a final load factor below 0", "portico.kvz", "TIPAN = LINE\n", "TIPAN = NOLI\nFACM = -5\n",
       "Factor de carga final del análisis No Lineal: -5.000000, no válido"},
      // A number whose end falls past column 100 would be read as another number.
      {"a number cut by the end of a long line", "portico.kvz", "1 IPE 300 90 ",
       "1  5.38E-3   2.5E-3   2.5E-3   2.01E-7   6.04E-6                                     9.45102877637e-05 ",
       "el corte cae dentro del dato 9.45102877637e-05"},
      {"a coordinate beyond the program's numbers", "portico.kvz", "3  LUZ  ALTO\n", "3  1E308  ALTO\n",
       "El dato 2 (1E308) debe ser un número de valor absoluto menor que 1E307"},
      {"a coordinate beyond any number", "portico.kvz", "3  LUZ  ALTO\n", "3  1E999  ALTO\n",
       "El dato 2 (1E999) debe ser un número de valor absoluto menor que 1E307"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::string modelo = prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / c.ejemplo);
    if (c.otro) {
      const std::size_t q = modelo.find(c.otro);
      ASSERT_NE(q, std::string::npos);
      modelo.replace(q, std::string(c.otro).size(), c.otroPor);
    }
    const std::size_t p = modelo.find(c.original);
    ASSERT_NE(p, std::string::npos);
    modelo.replace(p, std::string(c.original).size(), c.despues);
    prueba::escribe(dir / "modelo.kvz", modelo);
    // The line that holds the slip: the last line of the text put in.
    std::string despues = c.despues;
    if (despues.back() == '\n') despues.pop_back();
    const std::string ultima = despues.substr(despues.rfind('\n') + 1);
    const int linea = lineaDe(modelo, ultima);
    ASSERT_GT(linea, 0);
    // "línea 12 del archivo" or "Línea 12 del archivo", as the sentence has it.
    const std::string donde = "nea " + std::to_string(linea) + " del archivo ";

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

// Slips of typing in a data file, as a user makes them: each is a data error of its line, said
// on standard error and in the warnings and errors files with the line's number, and the load
// fails with exit status 5; the model is not analysed.
#include <algorithm>
#include <regex>
#include <set>

#include "frame_prueba.h"
#include "input/input.h"
#include "optdata/optdata.h"
#include "platform/rt/texto.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;

class Deslices : public Frame {
 protected:
  // The model written afresh, without the files of an earlier run beside it (a run that fails
  // keeps the last complete ones).
  void modelo(const std::string& texto) const {
    for (const char* x : {".avs", ".err", ".rst", ".evd"}) fs::remove(dir / ("modelo" + std::string(x)));
    prueba::escribe(dir / "modelo.kvz", texto);
  }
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
      {"a letter in a combination's coefficient", "portico.kvz", "1 1.5 2 1.35\n", "1 1.5 2 l.35\n",
       "El dato 4 (l.35), el coeficiente del estado simple 2, debe ser un número"},
      {"a combination of a state that does not exist", "portico.kvz", "1 1.5 2 1.35\n", "1 1.5 7 1.35\n",
       "El estado simple 7 no está definido. Se ignora su coeficiente"},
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
    this->modelo(modelo);
    // The line that holds the slip: the last line of the text put in.
    std::string despues = c.despues;
    if (despues.back() == '\n') despues.pop_back();
    const std::string ultima = despues.substr(despues.rfind('\n') + 1);
    const int linea = lineaDe(modelo, ultima);
    ASSERT_GT(linea, 0);
    // "línea 12 del archivo" or "Línea 12 del archivo", as the sentence has it.
    const std::string donde = "nea " + std::to_string(linea) + " del archivo ";
    // The line as the reader took it: up to its comment, without the blanks around it.
    std::string propia = ultima.substr(0, ultima.find('!'));
    propia.erase(propia.find_last_not_of(' ') + 1);

    EXPECT_EQ(ejecutaPrograma("40120\n", "modelo.kvz"), 5) << texto("errores.txt");
    for (const char* archivo : {"errores.txt", "modelo.avs", "modelo.err"}) {
      SCOPED_TRACE(archivo);
      const std::string t = texto(archivo);
      EXPECT_NE(t.find(donde), std::string::npos) << t;
      EXPECT_NE(t.find(c.mensaje), std::string::npos) << t;
      if (propia.size() < 75) {
        EXPECT_NE(t.find("\n   " + propia), std::string::npos) << propia << "\n" << t;
      }
    }
    EXPECT_EQ(texto("modelo.rst").find("D E S P L A Z A M I E N T O S"), std::string::npos);
  }
}

// The program's inner names, which no message to a user may carry: the routines its sources define
// or declare at the start of a line, in capitals of four or more or with a capital after a small
// letter (a Spanish word is neither), and the arrays it names to the store; the words of the data
// language are the user's own.
std::set<std::string> nombresInternos() {
  std::set<std::string> n;
  const std::regex rutina(R"(^(?:[A-Za-z_][\w:<>,\*& ]*[\s\*&])?([A-Za-z_]\w*)\()");
  const std::regex arreglo(R"(\b(?:CREA_C|CREA|BUSCA|EXISTE|BORRA|REDUCE|TAMANO|LECMD\w*|ESCMD\w*|existe|busca|creaC)\(\s*\"([A-Z][A-Z0-9_]{2,7})\s*\")");
  const std::regex interno(R"(^(?:[A-Z][A-Z0-9_]{3,}|.*[a-z][A-Z].*)$)");
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(fs::path(KORVANE_SOURCE_DIR) / "src")) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::istringstream f(prueba::lee(e.path()));
    for (std::string l; std::getline(f, l);) {
      std::smatch m;
      if (std::regex_search(l, m, rutina) && std::regex_match(m[1].str(), interno)) n.insert(m[1].str());
      for (auto i = std::sregex_iterator(l.begin(), l.end(), arreglo); i != std::sregex_iterator(); ++i)
        n.insert((*i)[1].str());
    }
  }
  for (const auto& palabras : {korvane::PalabrasLenguaje(), korvane::PalabrasControlProblema()})
    for (const std::string& w : palabras) n.erase(w);
  // The names of the program's kinds and messages that a user reads as words of the language.
  for (const char* w : {"ERROR", "ATENCION", "AVISO", "TODO", "PEMO", "KORVANE", "ASCE", "NOLI", "LINE",
                        "INCR", "FEST", "BNA", "BNR", "EPTP", "EPDP"})
    n.erase(w);
  // The program's own words that the issue found in messages, which are no routine of a line's start.
  for (const char* w : {"numPN", "PivMin", "gdlg", "gdll", "nmtap", "mtap", "kms", "sumDiag", "NumCon", "nError",
                        "Pemo90", "MCNECU", "ELELEM", "LCOOR", "COMNUC", "COGECO", "GCOOR", "LREST", "GREST"})
    n.insert(w);
  return n;
}

// The inner names that a text carries as words of its own, those of the model's own text aside.
std::vector<std::string> nombresEn(const std::string& texto, const std::set<std::string>& internos,
                                   const std::string& modelo) {
  std::vector<std::string> r;
  const std::regex palabra(R"([A-Za-z_][A-Za-z0-9_]*)");
  for (auto i = std::sregex_iterator(texto.begin(), texto.end(), palabra); i != std::sregex_iterator(); ++i) {
    const std::string w = i->str();
    if (internos.count(w) && !std::regex_search(modelo, std::regex("\\b" + w + "\\b"))) r.push_back(w);
  }
  return r;
}

// About twenty mistakes a user makes, the slips above and others: what the program says of each
// on standard error, in the warnings and in the errors file names no routine or array of the
// program, and a structure that moves freely is said to be a mechanism, naming its node.
TEST_F(Deslices, NoMessageOfACommonMistakeCarriesAnInnerName) {
  const std::set<std::string> internos = nombresInternos();
  ASSERT_GT(internos.count("LECDAT"), 0u);
  ASSERT_GT(internos.count("NECU"), 0u);
  ASSERT_GT(internos.count("mEnsamMRE"), 0u);
  // What the program once said finds its inner names; a sentence of the user's words finds none.
  EXPECT_EQ(nombresEn("** ERROR ** En MLTIPO / numPN = 4 (CARPRO) TENCR_ASCE nError: -1 en mEnsamMRE / NECU", internos, ""),
            (std::vector<std::string>{"MLTIPO", "numPN", "CARPRO", "TENCR_ASCE", "nError", "mEnsamMRE", "NECU"}));
  EXPECT_EQ(nombresEn("** ERROR ** En la lectura de cargas en barras: el nudo 4 gira libremente (GZ) TODO DX", internos, ""),
            std::vector<std::string>{});
  const std::string portico = prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "portico.kvz");
  const std::string celosia = prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "celosia.kvz");
  const std::string placa8 =
      "*CONTROL DEL PROBLEMA\nTIPEJ = AMEF\nPAEF = PEMO\nSISUNI = mkN\nTIPEST = EP_EF_XY\n>COORDENADAS\n"
      "1 0 0\n2 2 0\n3 2 2\n4 0 2\n5 1 0\n6 2 1\n7 1 2\n8 0 1\n>RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n"
      "4 DX\n8 DX\n>MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 0.01\n>ELEMENTOS\n"
      "GRUPO 1 EPTP 8\n1 1 5 2 6 3 7 4 8 1 1\n>CARGAS\nESTADO 1 \"T\"\nCARGAS EN NUDOS\n2 10\n3 10\n>FIN\n";
  struct Caso {
    const char* que;
    const std::string* base;
    const char* de;  // replaced by `por` ("" adds `por` at the end)
    const char* por;
    int codigo;
    const char* mecanismo = nullptr;  // what the mechanism message says of its node
  };
  const Caso casos[] = {
      {"a letter O in a bar-load value", &portico, "3 0.0 -50.0\n", "3 0.0 -50.0\nCARGAS EN BARRAS\nUNIF\n2 0.0 -2O.0\n", 5},
      {"a letter O in a section's angle", &portico, "1 IPE 300 90 ", "1 IPE 300 9O ", 5},
      {"a structure kind that does not exist", &portico, "TIPEST = EE_NR", "TIPEST = EP_NR_XZY", 5},
      {"a truss kind with frame bars", &portico, "TIPEST = EE_NR", "TIPEST = EE_NA", 5},
      {"a number given to a word", &portico, "TIPEST = EE_NR", "TIPEST = 2147483648", 5},
      {"a number given to an analysis option", &portico, "TIPAN = LINE", "TIPAN = NOLI\nGD = 1E999", 5},
      {"an axial-force option that does not exist", &portico, "TIPAN = LINE", "TIPAN = NOLI\nGFA = SI", 5},
      {"a final load factor below 0", &portico, "TIPAN = LINE", "TIPAN = NOLI\nFACM = -5", 5},
      {"a number cut by the end of a long line", &portico, "1 IPE 300 90 ",
       "1  5.38E-3   2.5E-3   2.5E-3   2.01E-7   6.04E-6                                     9.45102877637e-05 ", 5},
      {"a coordinate beyond the program's numbers", &portico, "3  LUZ  ALTO", "3  1E308  ALTO", 5},
      {"a section that is not in its catalogue", &portico, "1 IPE 300 90 ", "1 IPE 333 90 ", 5},
      {"a steel that is not in its catalogue", &portico, "1 ACERO S275 ", "1 ACERO S999 ", 5},
      {"a bar to a node that does not exist", &portico, "2 2 3 1 1", "2 2 9 1 1", 5},
      {"no restraints at all", &portico, ">RESTRICCIONES\nTODO DZ GX GY\n1 DX DY GZ\n4 DX DY GZ\n", "", 5},
      {"an element kind that does not exist", &portico, "GRUPO 1 BNR", "GRUPO 1 BNX", 5},
      {"a restraint word mistyped", &portico, "1 DX DY GZ", "1 DX DY G2", 5},
      {"a nodal load on a node that does not exist", &celosia, "3 10.0 -20.0", "7 10.0 -20.0", 5},
      {"a letter in a material's value", &celosia, "1 2.1E8 0 0.3 ", "1 2.1E8 0 O.3 ", 5},
      {"a truss free to turn at its support", &celosia, "2 DY\n", "", 4, ": el nudo 3 se desplaza libremente (DY)"},
      {"a space truss without its rotations held", &celosia, "TODO DZ GX GY GZ", "TODO DZ", 4, ":\n   el nudo 1 gira libremente (GX GY GZ)\n   el nudo 2 gira libremente (GX GY GZ)"},
      {"an eight-node element given around its outline", &placa8, "", "", 4},
      // Its four first nodes clockwise: an area below 0, a fault of the data (no unrecoverable
      // error of the program).
      {"a plane element given clockwise", &placa8, "1 1 5 2 6 3 7 4 8 1 1", "1 4 3 2 1 8 7 6 5 1 1", 5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::string modelo = *c.base;
    if (*c.de) {
      const std::size_t p = modelo.find(c.de);
      ASSERT_NE(p, std::string::npos);
      modelo.replace(p, std::string(c.de).size(), c.por);
    }
    this->modelo(modelo);
    EXPECT_EQ(ejecutaPrograma("40120\n", "modelo.kvz"), c.codigo) << texto("errores.txt");
    for (const char* archivo : {"errores.txt", "modelo.avs", "modelo.err"}) {
      SCOPED_TRACE(archivo);
      const std::string t = texto(archivo);
      std::string hallados;
      for (const std::string& w : nombresEn(t, internos, korvane::utf8ACp1252(modelo))) hallados += " " + w;
      EXPECT_EQ(hallados, "") << t;
      if (c.mecanismo) {
        EXPECT_NE(t.find(std::string("** ERROR ** La estructura es un mecanismo o está mal sustentada") + c.mecanismo),
                  std::string::npos)
            << t;
      }
    }
  }
}

}  // namespace

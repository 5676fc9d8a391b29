// A batch user's runs: long command scripts, noisy data files, listing commands at the wrong
// time. The message limits hold per load and per command.
#include <algorithm>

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
  // Each analysis fails: the run's status is that of a failed analysis.
  ASSERT_EQ(ejecuta(guion, "mecanismo.kvz"), 4) << errores().substr(0, 2000);
  EXPECT_EQ(cuenta(errores(), "[Error]\n** ERROR ** en el an\xC3\xA1lisis"), 1100u);
  EXPECT_EQ(errores().find("Fin del programa"), std::string::npos);
  // The last command of the script ran: the data listing once more after the load's.
  EXPECT_EQ(cuenta(prueba::lee(dir / "mecanismo.rst"), "PAR\xC3\x81METROS GENERALES"), 2u);
}

// 1,001 lines longer than the reader takes, cut between their items: each warned (the first
// thousand filed, then one line that says the rest are not), and the model loads and is analysed.
TEST_F(Lotes, ADataFileWith1001LongLinesLoads) {
  std::string modelo = celosia();
  std::string largas;
  for (int i = 0; i < 1001; ++i) largas += "V1 = 1.0" + std::string(110, ' ') + "0\n";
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
  ASSERT_EQ(ejecuta("40072\n40100\n"), 1) << "a command without a model is refused";
  EXPECT_EQ(cuenta(errores(), "No hay ning\xC3\xBAn modelo cargado."), 2u) << errores();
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

// Faults of a load name the line that holds them, generation lines included; the load fails,
// the program goes on, and the data file is never written.
TEST_F(Lotes, EachFaultOfALoadNamesItsLine) {
  struct Caso {
    const char* que;
    const char* despues;  // the line after which the faulty one goes ("" replaces `cambia`)
    const char* cambia;
    const char* linea;
    std::vector<std::string> mensajes;
  };
  // "@" stands for the place of the faulty line: "Línea 24 del archivo /.../m.kvz" ("línea"
  // within a sentence).
  const Caso casos[] = {
      {"restraint generation", "2 DY\n", nullptr, "1 DX L 3 100",
       {"Restricci\xC3\xB3n en el nudo 101, que no est\xC3\xA1 definido en >COORDENADAS\n"
        "** ERROR ** En la generaci\xC3\xB3n de restricciones de Puntos Nodales\n   @: 1 DX L 3 100\n"}},
      {"coordinate generation", nullptr, "3  LX   HY\n", "3  LX   HY 0.0 L 2 0.5 1.0",
       {"a generar debe ser positivo\n** ERROR ** En la generaci\xC3\xB3n de coordenadas de Puntos Nodales\n"
        "   @: 3  LX   HY 0.0 L 2 0.5 1.0\n"}},
      {"element generation", nullptr, "3 1 3 1 1\n", "3 1 3 1 1 0 0 L 2 1 1 100",
       {"Nodo de conexi\xC3\xB3n generado:    103 para elemento:      4\n"
        "superior al nodo m\xC3\xA1s alto definido:      3\n   @: 3 1 3 1 1 0 0 L 2 1 1 100\n"}},
      {"nodal-load generation", nullptr, "3 10.0 -20.0\n", "3 10.0 -20.0 L 2 100",
       {"Nodo cargado:   103, superior al nodo m\xC3\xA1ximo:     3\n"
        "   L\xC3\xADnea: 3 10.0 -20.0 L 2 100\n"}},
      {"a LIST line of two items", "2 DY\n", nullptr, "LISTA2 DX",
       {"** ERROR ** Lista vac\xC3\xAD" "a: LISTA2\n   L\xC3\xADnea: LISTA2 DX\n"}},
      {"a list named as a model array", "LX = 4.0\n", nullptr, "COOR = {1 a 3}",
       {"** ERROR ** Nombre de lista reservado para un dato del modelo: COOR\n"
        "   L\xC3\xADnea: COOR = {1 a 3}\n"}},
      {"an analysis parameter of the wrong kind", "TIPAN = LINE\n", nullptr, "NINC = 4.5",
       {"** ERROR ** En la @:\n   NINC = 4.5\n   Valor no v\xC3\xA1lido del par\xC3\xA1metro NINC: se espera un "
        "n\xC3\xBAmero entero\n"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::string modelo = celosia();
    const std::string junto = c.despues ? c.despues : c.cambia;
    const std::size_t p = modelo.find(junto);
    ASSERT_NE(p, std::string::npos);
    if (c.despues)
      modelo.insert(p + junto.size(), std::string(c.linea) + "\n");
    else
      modelo.replace(p, junto.size(), std::string(c.linea) + "\n");
    prueba::escribe(dir / "m.kvz", modelo);
    ASSERT_EQ(ejecuta("40120\n", "m.kvz"), 5) << errores();
    const std::string todo = prueba::lee(dir / "m.avs") + prueba::lee(dir / "m.err");
    const std::size_t q = modelo.find(std::string(c.linea) + "\n");
    const std::string lugar = "L\xC3\xADnea " + std::to_string(1 + std::count(modelo.begin(), modelo.begin() + q, '\n')) +
                              " del archivo " + (dir / "m.kvz").string();
    for (std::string m : c.mensajes) {
      if (const std::size_t a = m.find('@'); a != std::string::npos)
        m.replace(a, 1, m.compare(a - 6, 6, "En la ") == 0 ? "l" + lugar.substr(1) : lugar);
      EXPECT_NE(todo.find(m), std::string::npos) << m << "\n" << todo;
    }
    EXPECT_EQ(todo.find(">MATERIALES"), std::string::npos) << todo;
    EXPECT_EQ(prueba::lee(dir / "m.rst").find("D E S P L A Z A M I E N T O S"), std::string::npos);
    EXPECT_EQ(prueba::lee(dir / "m.kvz"), modelo);
  }
}

// A low heap budget bounds the analysis, not the reader: 363 loaded nodes load, and the chain
// of unit bars (EA = 2.1e5, a unit load at each node but the first) is analysed; the last node
// moves sum(1..363) / EA = 66066 / 2.1e5 = 0.31460.
TEST_F(Lotes, ALowHeapBudgetStillLoadsManyLoadedNodes) {
  std::string modelo = celosia();
  auto cambia = [&](const std::string& de, const std::string& a) {
    const std::size_t p = modelo.find(de);
    ASSERT_NE(p, std::string::npos) << de;
    modelo.replace(p, de.size(), a);
  };
  cambia("1  0.0  0.0\n2  LX   0.0\n3  LX   HY\n", "1 0.0 0.0 0.0 L 364 1 1.0 0.0 0.0\n");
  cambia("1 DX DY\n2 DY\n", "1 DX DY\n2 DY L 363 1\n");
  cambia("1 1 2 1 1\n2 2 3 1 1\n3 1 3 1 1\n", "1 1 2 1 1 0 0 L 363 1 1 1\n");
  cambia("3 10.0 -20.0\n", "2 1.0 0.0 L 363 1\n");
  prueba::escribe(dir / "cadena.kvz", modelo);
  prueba::escribe(dir / "entrada.txt", "40120\n");
  const std::string orden = "cd '" + dir.string() + "' && KORVANE_MEMORIA_ANALISIS=100000 " +
                            "XDG_CONFIG_HOME='" + conf.string() + "' KORVANE_KIT=headless '" +
                            KORVANE_EXE "' cadena.kvz < entrada.txt > salida.txt 2> errores.txt";
  ASSERT_EQ(std::system(orden.c_str()), 0);
  EXPECT_EQ(prueba::lee(dir / "cadena.err"), "");
  const std::string rst = prueba::lee(dir / "cadena.rst");
  EXPECT_NE(rst.find("    364  3.1460E-01  0.0000E+00"), std::string::npos) << errores();
  EXPECT_EQ(cuenta(prueba::lee(dir / "cadena.avs"), "Memoria insuficiente"), 0u);
}

// Without windows, what the warnings window would show reaches standard error, and a failed
// load ends with the line that names where its report is; the output files are as before.
TEST_F(Lotes, AFailedLoadTellsABatchUserWhyAndWhereItsReportIs) {
  std::string modelo = celosia();
  const std::string barra = "1 1 2 1 1\n";
  modelo.replace(modelo.find(barra), barra.size(), "1 1 99 1 1\n");
  prueba::escribe(dir / "nudo.kvz", modelo);
  ASSERT_EQ(ejecuta("40120\n", "nudo.kvz"), 5);
  const std::string e = errores();
  const std::string avs = (dir / "nudo.avs").string();
  for (const std::string& linea :
       {std::string("   1 1 99 1 1\n   El nudo 99 del elemento no est\xC3\xA1 definido\n"),
        std::string("** ERROR ** En la lectura de datos de an\xC3\xA1lisis\n"),
        "** ERROR ** La carga de datos no se ha completado. Ver el informe en " + avs})
    EXPECT_NE(e.find(linea), std::string::npos) << linea << "\n" << e;
  EXPECT_LT(e.find("La carga de datos no se ha completado"), e.find("No hay ning\xC3\xBAn modelo"));
  // The report in the files is what it was: the reader's lines, not the line for the user.
  EXPECT_NE(prueba::lee(dir / "nudo.avs").find("   1 1 99 1 1\n"), std::string::npos);
  EXPECT_EQ(prueba::lee(dir / "nudo.avs").find("no se ha completado. Ver el informe"), std::string::npos);
  // The analysis that follows says why there is no model, the model's name whole on its line
  // however long its folder's path.
  EXPECT_NE(e.find("No hay ning\xC3\xBAn modelo cargado.\nNo se ha completado la carga de datos de\n" +
                   (dir / "nudo.kvz").string() + "\n"),
            std::string::npos)
      << e;
  // ... and the reason, the first error of the errors file, after the name.
  const std::string err = prueba::lee(dir / "nudo.err");
  const auto p = err.find("** ERROR **");
  ASSERT_NE(p, std::string::npos) << err;
  const std::string primero = err.substr(p, err.find('\n', p) - p);
  EXPECT_NE(e.find((dir / "nudo.kvz").string() + "\n" + primero), std::string::npos) << e;

  // An empty file and a file of random bytes: the control block is missing.
  std::string azar;
  unsigned x = 12345;
  for (int i = 0; i < 4000; ++i) azar += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  for (const auto& [nombre, bytes] : {std::pair<std::string, std::string>{"vacio.kvz", ""},
                                      std::pair<std::string, std::string>{"azar.kvz", azar}}) {
    SCOPED_TRACE(nombre);
    prueba::escribe(dir / nombre, bytes);
    ASSERT_EQ(ejecuta("40120\n", nombre), 5);
    EXPECT_NE(errores().find("No hay instrucci\xC3\xB3n *CONTROL DEL PROBLEMA"), std::string::npos)
        << errores();
    EXPECT_NE(errores().find("no se ha completado. Ver el informe en "), std::string::npos);
    EXPECT_EQ(prueba::lee(dir / nombre), bytes);
  }
}

}  // namespace

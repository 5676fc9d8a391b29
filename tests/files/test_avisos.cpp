#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "entorno.h"
#include "platform/rt/texto.h"

using namespace korvane;
using korvane::prueba::ConArchivos;

namespace {

class Avisos : public ConArchivos {};

bool contiene(const std::string& texto, const std::string& parte) {
  return texto.find(parte) != std::string::npos;
}

// Where one message of each mode goes: box (and its caption), warnings, errors and evolution
// files, warnings window, and whether it is counted.
TEST_F(Avisos, TablaDeModos) {
  struct Caso {
    const char* modo;
    const char* caja;  // nullptr: no box
    bool avs, err, evd, ventana, contado;
  };
  const Caso casos[] = {
      {"SEGUIR", nullptr, true, false, false, true, false},
      {"SEGUIR_NoA", nullptr, true, false, false, false, false},
      {"INFORMACION", "Información", true, false, false, true, true},
      {"INFORMACION_NoA", "Información", true, false, false, false, true},
      {"ATENCION", "Atención", true, false, false, true, true},
      {"ATENCION_NoA", "Atención", true, false, false, false, true},
      {"ERROR", "Error", false, true, false, true, true},
      {"ERROR_NoA", "Error", false, true, false, false, true},
      {"IFAVS", nullptr, true, false, false, false, false},
      {"IFERR", nullptr, false, true, false, false, false},
      {"IFEVD", nullptr, false, false, true, false, false},
  };
  std::vector<std::string> porSumidero;
  PonSumideroVentanaAvisos([&](const std::vector<std::string>& l) {
    porSumidero.insert(porSumidero.end(), l.begin(), l.end());
  });
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    std::string texto = std::string("Mensaje de prueba en modo ") + c.modo + ".";
    std::size_t cajas = kit::cajasRegistradas().size();
    std::size_t ventana = LineasVentanaAvisos().size();
    int contados = MensajesContados();
    // A mode word is a fixed-width word: trailing blanks do not matter.
    EXPECT_EQ(AVISOT(std::string(c.modo) + "   ", texto), 0);
    if (c.caja) {
      ASSERT_EQ(kit::cajasRegistradas().size(), cajas + 1);
      EXPECT_EQ(kit::cajasRegistradas().back().titulo, c.caja);
      EXPECT_EQ(kit::cajasRegistradas().back().texto, texto);
    } else {
      EXPECT_EQ(kit::cajasRegistradas().size(), cajas);
    }
    EXPECT_EQ(contiene(contenido(".avs"), texto + "\n"), c.avs);
    EXPECT_EQ(contiene(contenido(".err"), texto + "\n"), c.err);
    EXPECT_EQ(contiene(contenido(".evd"), texto + "\n"), c.evd);
    EXPECT_EQ(LineasVentanaAvisos().size(), ventana + (c.ventana ? 1 : 0));
    if (c.ventana) {
      EXPECT_EQ(LineasVentanaAvisos().back(), texto);
    }
    EXPECT_EQ(MensajesContados(), contados + (c.contado ? 1 : 0));
  }
  EXPECT_EQ(porSumidero, LineasVentanaAvisos());
  EXPECT_EQ(EstadoProceso, 0);
}

// Without windows, the lines the warnings window would show reach standard error as UTF-8,
// those of a box once (with the box); the files hold what they always did.
TEST_F(Avisos, SinVentanasLaVentanaDeAvisosVaALaSalidaDeErrores) {
  ASSERT_TRUE(kit::sinVentanas());
  struct Caso {
    const char* modo;
    int veces;  // on standard error
  };
  const Caso casos[] = {{"SEGUIR", 1}, {"SEGUIR_NoA", 0}, {"ATENCION", 1}, {"ERROR_NoA", 1},
                        {"IFAVS", 0},  {"IFERR", 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    const std::string texto = std::string("L\xEDnea en modo ") + c.modo;
    ::testing::internal::CaptureStderr();
    AVISOT(c.modo, texto);
    const std::string e = ::testing::internal::GetCapturedStderr();
    const std::string utf8 = cp1252AUtf8(texto) + "\n";
    int veces = 0;
    for (std::size_t p = e.find(utf8); p != std::string::npos; p = e.find(utf8, p + 1)) ++veces;
    EXPECT_EQ(veces, c.veces) << e;
  }
  // Past the tenth box, the warning still reaches standard error through the window's copy.
  for (int i = 0; i < 10; ++i) AVISOT("ATENCION_NoA", "sin ventana");
  ::testing::internal::CaptureStderr();
  AVISOT("ATENCION", "aviso sin caja");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "aviso sin caja\n");
  ::testing::internal::CaptureStderr();
  AvisoConsola("s\xF3lo en la consola");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "s\xC3\xB3lo en la consola\n");
  EXPECT_EQ(contenido(".avs").find("consola"), std::string::npos);
}

// A message that reports an error reaches the errors file whatever its mode, keeps its place in
// the file of its mode, and without windows reaches standard error once; other lines do not
// move.
TEST_F(Avisos, LasLineasDeErrorVanAlArchivoDeErrores) {
  ASSERT_TRUE(kit::sinVentanas());
  struct Caso {
    const char* modo;
    const char* primera;
    bool avs, err;
  };
  const Caso casos[] = {
      {"SEGUIR", "** ERROR ** En Lectura de Cargas", true, true},
      {"IFAVS", "  ** ERROR ** En MLCARP", true, true},
      {"SEGUIR_NoA", " **ERROR** Datos no validos", true, true},
      {"ATENCION_NoA", "** ERROR (150). No existe COOR", true, true},
      {"ERROR", "** ERROR ** En AVISOS", false, true},
      {"IFERR", " ** ERROR ** en comprobación flexión simple", false, true},
      {"SEGUIR", "* ATENCION * Sin ERROR al principio", true, false},
      {"IFAVS", "Fin de archivo de datos de lectura", true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modo) + ": " + c.primera);
    const std::string segunda = std::string("   detalle del modo ") + c.modo + " " + c.primera;
    const std::string lineas[2] = {c.primera, segunda};
    ::testing::internal::CaptureStderr();
    AVISOS(c.modo, lineas, 80, 2);
    const std::string e = ::testing::internal::GetCapturedStderr();
    const std::string mensaje = std::string(c.primera) + "\n" + segunda + "\n";
    EXPECT_EQ(contiene(contenido(".avs"), mensaje), c.avs);
    EXPECT_EQ(contiene(contenido(".err"), mensaje), c.err);
    if (c.err) {
      const std::string utf8 = cp1252AUtf8(segunda) + "\n";
      EXPECT_EQ(e.find(utf8), e.rfind(utf8)) << e;
      EXPECT_NE(e.find(utf8), std::string::npos) << e;
    }
  }
}

TEST_F(Avisos, ModoDesconocidoSeRechazaSinPerderElTexto) {
  EXPECT_EQ(AVISOT("AVISO", "Texto de un modo mal escrito"), 1);
  EXPECT_EQ(contenido(".err"),
            "** ERROR ** En AVISOS: modo de aviso desconocido (AVISO)\n"
            "Texto de un modo mal escrito\n");
  EXPECT_EQ(contenido(".avs"), "");
}

// The eleventh counted message shows no box but is filed; beyond the thousandth the information
// and warnings are no longer filed (one line says so) while errors still are, and nothing ends
// the program. The counts start again with each load or command.
TEST_F(Avisos, LimitesDeCajasYDeArchivoPorOperacion) {
  for (int i = 1; i <= 10; ++i) AVISOT("ATENCION", "aviso " + std::to_string(i));
  EXPECT_EQ(kit::cajasRegistradas().size(), 10u);
  AVISOT("ATENCION", "aviso 11");
  AVISOT("ERROR", "error 12");
  EXPECT_EQ(kit::cajasRegistradas().size(), 10u);
  EXPECT_TRUE(contiene(contenido(".avs"), "aviso 11\n"));
  EXPECT_TRUE(contiene(contenido(".err"), "error 12\n"));
  // Not counted: never limited.
  for (int i = 0; i < 1200; ++i) AVISOT("SEGUIR_NoA", "seguir");
  for (int i = 13; i <= 1000; ++i) AVISOT("INFORMACION_NoA", "info");
  EXPECT_EQ(MensajesContados(), 1000);
  EXPECT_TRUE(contiene(contenido(".avs"), "info\n"));
  const std::string limite =
      "* ATENCION * Más de 1000 mensajes en esta operación: los avisos que siguen no se escriben\n";
  EXPECT_FALSE(contiene(contenido(".avs"), limite));
  AVISOT("ATENCION_NoA", "el mensaje 1001");
  AVISOT("INFORMACION", "el mensaje 1002");
  AVISOT("ERROR", "el error 1003");
  AVISOT("SEGUIR", "seguir al final");
  EXPECT_EQ(MensajesContados(), 1003);
  EXPECT_FALSE(contiene(contenido(".avs"), "el mensaje 100"));
  EXPECT_TRUE(contiene(contenido(".avs"), limite + "seguir al final\n")) << "said once";
  EXPECT_TRUE(contiene(contenido(".err"), "el error 1003\n"));
  EXPECT_EQ(kit::cajasRegistradas().size(), 10u);
  EXPECT_EQ(EstadoProceso, 0);

  ReiniciaContadoresAvisos();
  EXPECT_EQ(MensajesContados(), 0);
  AVISOT("ATENCION", "otra orden");
  EXPECT_EQ(kit::cajasRegistradas().size(), 11u);
  EXPECT_TRUE(contiene(contenido(".avs"), "otra orden\n"));
}

// AVISOSF ends the program at its sixth "ERROR" report; only a state not above 0 becomes 1.
TEST_F(Avisos, AvisosfCuentaSusInformesDeError) {
  std::string l[1] = {"Material 7 fuera de rango"};
  EstadoProceso = 10;
  EXPECT_EQ(AVISOSF("ERROR", l, 80, 1), 0);
  EXPECT_EQ(EstadoProceso, 10);
  EstadoProceso = 0;
  EXPECT_EQ(AVISOSF("SEGUIR", l, 80, 1), 0);
  EXPECT_EQ(EstadoProceso, 0);
  AVISOSF("ATENCION", l, 80, 1);
  EXPECT_EQ(EstadoProceso, 0);
  for (int i = 2; i <= 5; ++i) AVISOSF("ERROR", l, 80, 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(contenido(".err"), "Material 7 fuera de rango\nERROR FATAL. Fin del programa\n"));
  try {
    AVISOSF("ERROR", l, 80, 1);
    FAIL() << "the sixth report must end the program";
  } catch (const ProgramStop& fin) {
    EXPECT_EQ(fin.motivo, "Fin del programa");
  }
  EXPECT_TRUE(contiene(contenido(".err"), std::string("ERROR FATAL. Fin del programa\n") +
                                              "Demasiados avisos de INFORMACIÓN o ATENCIÓN" +
                                              "\nFin del programa\n"));
}

TEST_F(Avisos, CorteEnLineasYColumnas) {
  std::string t170;
  for (int i = 0; i < 170; ++i) t170 += static_cast<char>('A' + i % 26);
  AVISOT("IFAVS", t170);
  // A line that runs on past 80 characters is written whole: a long file name, or a sentence
  // whose 80th character is the blank between two words, is not cut.
  EXPECT_EQ(contenido(".avs"), t170 + "\n");
  const std::string archivo = "/home/usuario/proyectos/estructuras/nave_industrial_2026/" +
                              std::string(40, 'n') + "/portico.err";
  AVISOT("IFAVS", "No se puede abrir el archivo " + archivo);
  EXPECT_TRUE(contiene(contenido(".avs"), "\nNo se puede abrir el archivo " + archivo + "\n"));
  const std::string frase = std::string(70, 'a') + " se piden 123456 palabras";
  ASSERT_EQ(frase[79], ' ');
  AVISOT("IFAVS", frase);
  EXPECT_TRUE(contiene(contenido(".avs"), "\n" + frase + "\n"));
  // A text of padded 80-character segments keeps one segment a line, and so do line ends.
  AVISOT("IFAVS", rellena("Primera linea", 80) + rellena("Segunda linea", 80) + "Tercera");
  EXPECT_TRUE(contiene(contenido(".avs"), "\nPrimera linea\nSegunda linea\nTercera\n"));
  AVISOT("IFAVS", "Cuarta linea\nQuinta linea\n");
  EXPECT_TRUE(contiene(contenido(".avs"), "\nTercera\nCuarta linea\nQuinta linea\n"));

  // The text of one message keeps 2000 characters.
  std::string t2100(2100, 'x');
  AVISOT("IFERR", t2100);
  std::string err = contenido(".err");
  EXPECT_EQ(err, std::string(2000, 'x') + "\n");
  // Lines beyond 24 are not shown.
  std::string treintaLineas;
  for (int i = 1; i <= 30; ++i) treintaLineas.append("l").append(std::to_string(i)).append("\n");
  AVISOT("IFERR", treintaLineas);
  err = contenido(".err");
  EXPECT_TRUE(contiene(err, "\nl24\n"));
  EXPECT_FALSE(contiene(err, "l25"));

  std::vector<std::string> treinta;
  for (int i = 1; i <= 30; ++i) treinta.push_back("linea " + std::to_string(i) + std::string(100, '-'));
  AVISOS("IFEVD", treinta, 100, 30);
  std::string evd = contenido(".evd");
  EXPECT_EQ(std::count(evd.begin(), evd.end(), '\n'), 24);
  EXPECT_TRUE(contiene(evd, (treinta[23].substr(0, 79) + "\n")));
  EXPECT_FALSE(contiene(evd, "linea 25"));

  // Width and count given by the caller; a blank line on the errors file is an empty line.
  std::string dos[2] = {"12345678901234567890", "abcdefghijabcdefghij"};
  AVISOS("SEGUIR", dos, 10, 1);
  EXPECT_EQ(LineasVentanaAvisos().back(), "1234567890");
  std::string blanca[1] = {std::string(80, ' ')};
  AVISOS("IFERR", blanca, 80, 1);
  EXPECT_EQ(contenido(".err"), err + "\n");
  // AVISO1 keeps 80 characters of its line (and shows 79).
  AVISO1("IFAVS", t2100);
  EXPECT_TRUE(contiene(contenido(".avs"), std::string(79, 'x') + "\n"));
}

TEST_F(Avisos, ErrorIrrecuperable) {
  nError = 5;
  ErrorIrrecuperable("MRESOL");
  EXPECT_EQ(nError, -1);
  EXPECT_EQ(EstadoProceso, 1);
  std::string archivo = NombreArchivoGlobal("NFERR");
  ASSERT_EQ(kit::cajasRegistradas().size(), 1u);
  EXPECT_EQ(kit::cajasRegistradas()[0].titulo, "Error");
  EXPECT_EQ(kit::cajasRegistradas()[0].texto,
            "** ERROR ** irrecuperable\n   Detectado en: MRESOL\n   Ver archivo: " + archivo +
                "\nFin del proceso");
  EXPECT_EQ(contenido(".err"), "** ERROR ** irrecuperable: MRESOL nError: 5\n"
                               "** ERROR ** irrecuperable\n   Detectado en: MRESOL\n   Ver archivo: " +
                                   archivo + "\nFin del proceso\n");
  // ERROR_NoA: nothing reaches the warnings window.
  EXPECT_TRUE(LineasVentanaAvisos().empty());
}

TEST_F(Avisos, NombreLargoDelArchivoDeErroresSeMuestraEntero) {
  std::string largo = dir_.archivo(std::string(90, 'e') + ".err");
  int estado = 0;
  ASSERT_EQ(ASIGES("NFERR", largo, estado), 0);
  ErrorIrrecuperable("LECDAT");
  ASSERT_FALSE(kit::cajasRegistradas().empty());
  EXPECT_TRUE(contiene(kit::cajasRegistradas().back().texto,
                       "   Ver archivo: " + largo + "\nFin del proceso"));
  EXPECT_TRUE(contiene(prueba::bytesDe(largo), "   Ver archivo: " + largo + "\nFin del proceso\n"));
}

// A messages file that cannot be written (disk full) gives a box that names it and status 1,
// once: the messages wait in the file's buffer, and the flush at the end of the command meets
// the failure; a message after it says nothing more.
TEST_F(Avisos, ArchivoDeAvisosQueNoSePuedeEscribir) {
  int estado = 0;
  ASSERT_EQ(ASIGES("NFAVS", "/dev/full", estado), 0);
  EXPECT_EQ(AVISOT("SEGUIR", "no cabe"), 0);
  EXPECT_EQ(VaciaArchivosGlobales(), 1);
  EXPECT_EQ(EstadoProceso, 1);
  ASSERT_EQ(kit::cajasRegistradas().size(), 1u);
  EXPECT_TRUE(contiene(kit::cajasRegistradas().back().texto, "** ERROR ** En la escritura de los mensajes"));
  EXPECT_TRUE(contiene(kit::cajasRegistradas().back().texto, "/dev/full"));
  EXPECT_EQ(AVISOT("SEGUIR", "tampoco"), 1);
  EXPECT_EQ(kit::cajasRegistradas().size(), 1u);
}

// The message files are written through their buffers: every line is in the file, in order,
// once the command ends.
TEST_F(Avisos, LosAvisosVanPorElBufferYEstanEnElArchivoAlVaciarlo) {
  int estado = 0;
  const std::string avs = dir_.archivo("m.avs");
  ASSERT_EQ(ASIGES("NFAVS", avs, estado), 0);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(AVISOT("IFAVS", "aviso " + std::to_string(i)), 0);
  EXPECT_EQ(ConfirmaArchivos(), 0);
  std::string esperado;
  for (int i = 0; i < 50; ++i) esperado += "aviso " + std::to_string(i) + "\n";
  std::ifstream f(avs, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), esperado);
}

}  // namespace

// "Analizar" of the triangle truss writes the whole data-and-results file; the expected file
// was written line by line from the layouts, with the numbers worked by hand for this truss
// (u3 = (1/1500, -11/28000), N = (0, -27.5, 12.5), R1 = (-10, -7.5), R2y = 27.5).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdlib>

#include "entorno.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

// The triangle truss of the listings: one state, (10, -20) at node 3.
Modelo celosia() { return celosiaTriangular(); }

std::string leeArchivo(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Analizar : public Listados {
 protected:
  void colocaCelosia() {
    colocaModelo(celosia());
    ASSERT_EQ(PONPREF("####", "####"), 0);
    titulos({"Carga en el nudo 3"});
    ASSERT_EQ(PONPREF("Pemo", "90"), 0);
    const std::vector<std::string> epre = {"-", "-"};
    ASSERT_EQ(ESCMDA("EPRE", epre, 8), 0);
  }
  void analiza() {
    RegistraPasosAnalisis();
    RegistraListados();
    ModeloDibujable = 1;
    ArchivoDatos = base_ + ".kvz";
    EstadoProceso = 0;
    korvane::Analizar();
  }
};

TEST_F(Analizar, EscribeDatosYResultados) {
  colocaCelosia();
  // Whatever was written before the analysis is written over.
  rt::escribeLinea(IFSAL, "listado anterior");
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << contenido(".avs") << contenido(".err");
  EXPECT_EQ(bytes(".rst"), leeArchivo(std::string(KORVANE_TEST_DATA) + "/listings/celosia.rst"));
  // No combined states, no envelopes: said in the evolution file, not in the listing.
  const std::string evd = contenido(".evd");
  EXPECT_NE(evd.find(" * ATENCION * No existen estados de carga combinados"), std::string::npos);
  EXPECT_NE(evd.find(" * ATENCION * No existen estados de carga envolventes"), std::string::npos);
  // The requests are consumed.
  EXPECT_EQ(EscrituraDatos, 0);
  EXPECT_EQ(EscrituraResultados, 0);
}

// Runs the program headless in the folder on the data file with the given input; the listing.
std::string ejecuta(const CarpetaTemporal& dir, const std::string& modelo, const std::string& entrada) {
  EXPECT_EQ(ejecutaKorvane(dir, modelo, entrada), 0) << bytesDe(dir.archivo("errores.txt"));
  std::string base = modelo.substr(0, modelo.rfind('.'));
  return bytesDe(dir.archivo(base + ".rst"));
}

// The program itself, headless: a data file with truss, frame and plane elements, two simple
// states, a combined state and an envelope is loaded and analysed ("Analizar", 40120). The
// pages of the combined state and of the envelope in the data listing, their displacements,
// and the envelope's forces of the truss bar and of the frame bar are those written by hand
// for them, each at the start of its own page; the stress of the truss bar in state 1 comes from
// the stress laws: N / A = 10 / 1e-3 = 1e4 in tension, the buckling values equal to it, and the
// plane element keeps its own stresses.
TEST(Programa, AnalizarModeloMixto) {
  CarpetaTemporal dir;
  const std::string datos = std::string(KORVANE_TEST_DATA) + "/listings/";
  escribeBytes(dir.archivo("mixto.kvz"), bytesDe(datos + "mixto.kvz"));
  const std::string rst = ejecuta(dir, "mixto.kvz", "40120\n");
  const std::string partes = bytesDe(datos + "mixto_partes.rst");
  const std::string inicioPagina = std::string(80, '-') + "\n\n";
  std::size_t p = 0;
  int n = 0;
  while (p < partes.size()) {
    std::size_t q = partes.find("@\n", p);
    if (q == std::string::npos) q = partes.size();
    const std::string parte = partes.substr(p, q - p);
    EXPECT_NE(rst.find(inicioPagina + parte), std::string::npos) << "parte " << n << ":\n" << parte;
    p = q + 2;
    ++n;
  }
  EXPECT_EQ(n, 7);
}

// A load writes the data listing only when the data file asks for it (">ESCRITURA DATOS");
// the commands of the "Escritura" menus add the data listing (40072) or the results (40100).
TEST(Programa, EscrituraAlCargarYPorMenu) {
  CarpetaTemporal dir;
  const std::string datos = std::string(KORVANE_TEST_DATA) + "/listings/";
  std::string modelo = bytesDe(datos + "mixto.kvz");
  escribeBytes(dir.archivo("con.kvz"), modelo);
  modelo.replace(modelo.find(">ESCRITURA DATOS"), std::string::npos, ">FIN\n");
  escribeBytes(dir.archivo("sin.kvz"), modelo);
  const char* kDatos = "C O O R D E N A D A S";
  const char* kResultados = "D E S P L A Z A M I E N T O S";
  std::string rst = ejecuta(dir, "con.kvz", "");
  EXPECT_NE(rst.find(kDatos), std::string::npos);
  EXPECT_EQ(rst.find(kResultados), std::string::npos);
  rst = ejecuta(dir, "sin.kvz", "");
  EXPECT_EQ(rst, "");
  rst = ejecuta(dir, "sin.kvz", "40072\n");
  EXPECT_NE(rst.find(kDatos), std::string::npos);
  EXPECT_EQ(rst.find(kResultados), std::string::npos);
  // Results before any analysis: nothing to list.
  rst = ejecuta(dir, "sin.kvz", "40100\n");
  EXPECT_EQ(rst.find(kResultados), std::string::npos);
  rst = ejecuta(dir, "sin.kvz", "40120\n40100\n");
  EXPECT_EQ(Listados::cuentaEn(rst, kResultados), 8);  // four states, twice
  EXPECT_EQ(Listados::cuentaEn(rst, kDatos), 1);
}

}  // namespace

// A model's files from opening to closing, headless: a paged listing, an evolution page, a
// warning and an unrecoverable error, with a fixed clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "entorno.h"

using namespace korvane;
using korvane::prueba::bytesDe;
using korvane::prueba::CarpetaTemporal;
using korvane::prueba::ConArchivos;
using korvane::prueba::escribeBytes;

namespace {

const rt::FechaHora kFecha{2026, 3, 5, 9, 7, 3, 0};

// The five header lines as they reach the file (UTF-8), built by hand: a blank line, the title
// in 68 columns, " Página" and the number in 5 columns, the subtitle in 60 columns with the date
// and time, a rule of 80 and a blank line.
std::string cabecera(const std::string& titulo, const std::string& subtitulo, int pagina) {
  std::string num = std::to_string(pagina);
  return "\n" + titulo + std::string(68 - titulo.size(), ' ') + " P\xC3\xA1gina" +
         std::string(5 - num.size(), ' ') + num + "\n" + subtitulo +
         std::string(60 - subtitulo.size(), ' ') + "05/03/2026  09:07:03\n" + std::string(80, '-') +
         "\n\n";
}

TEST(Ejecucion, ArchivosDeUnModelo) {
  prueba::reiniciaMensajes();
  rt::fijaRelojPrueba(kFecha);
  CarpetaTemporal dir;
  const std::string datos = dir.archivo("viga.kvz");
  const std::string base = dir.archivo("viga");
  escribeBytes(datos, "*PARAMETROS GENERALES\n>COORDENADAS\n");
  int estado = 0;
  ASSERT_EQ(AbreArchivosGlobales(base, datos, estado), 0);
  for (int u : {IFENT, IFSAL, IFEVD, IFERR, IFAVS}) EXPECT_TRUE(rt::unidadConectada(u));

  PonTituloPaginas("Viga continua de dos vanos", "Listado de datos y resultados");
  // A listing of 70 lines paged at 60 lines, header lines counted.
  int lineas = 0, n = 0;
  ASSERT_EQ(CabeceraPagina(IFSAL, n, 0), 0);
  EXPECT_EQ(n, 5);
  lineas = n;
  std::string esperado = cabecera("Viga continua de dos vanos", "Listado de datos y resultados", 1);
  for (int i = 1; i <= 70; ++i) {
    if (lineas >= 60) {
      ASSERT_EQ(CabeceraPagina(IFSAL, n, 0), 0);
      lineas = n;
      esperado += cabecera("Viga continua de dos vanos", "Listado de datos y resultados", 2);
    }
    std::string l = "  Nudo";
    eslii(i, 7, 5, l);
    ASSERT_EQ(rt::escribeLinea(IFSAL, l), 0);
    esperado += l + "\n";
    ++lineas;
  }
  // The evolution file keeps its own page counter.
  ASSERT_EQ(CabeceraPagina(IFEVD, n, 0), 0);
  ASSERT_EQ(rt::escribeLinea(IFEVD, "Iteración 1"), 0);

  AVISOT("ATENCION", "* ATENCION * Nudo 12 sin cargas");
  nError = 7;
  ErrorIrrecuperable("LISTADO");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(nError, -1);
  const std::string err = NombreArchivoGlobal("NFERR");
  EXPECT_EQ(err, base + ".err");
  ASSERT_EQ(CierraArchivosGlobales(), 0);
  for (int u : {IFENT, IFSAL, IFEVD, IFERR, IFAVS}) EXPECT_EQ(u, 0);

  EXPECT_EQ(bytesDe(base + ".rst"), esperado);
  EXPECT_EQ(bytesDe(base + ".evd"),
            cabecera("Viga continua de dos vanos", "Listado de datos y resultados", 1) +
                "Iteraci\xC3\xB3n 1\n");
  EXPECT_EQ(bytesDe(base + ".err"), "** ERROR ** irrecuperable: LISTADO nError: 7\n"
                                    "** ERROR ** irrecuperable\n"
                                    "   Detectado en: LISTADO\n"
                                    "   Ver archivo: " + err + "\n"
                                    "Fin del proceso\n");
  EXPECT_EQ(bytesDe(base + ".avs"), "* ATENCION * Nudo 12 sin cargas\n");
  EXPECT_EQ(bytesDe(datos), "*PARAMETROS GENERALES\n>COORDENADAS\n");
  ASSERT_EQ(kit::cajasRegistradas().size(), 2u);
  EXPECT_EQ(kit::cajasRegistradas()[0].titulo, "Atención");
  EXPECT_EQ(kit::cajasRegistradas()[1].titulo, "Error");
  rt::fijaRelojPrueba(std::nullopt);
  prueba::reiniciaMensajes();
}

class Tiempos : public ConArchivos {};

TEST_F(Tiempos, ContadoresDePaginaPorUnidad) {
  rt::fijaRelojPrueba(kFecha);
  PonTituloPaginas("", "");
  int n = -1;
  CabeceraPagina(IFSAL, n, 0);
  CabeceraPagina(IFSAL, n, 0);
  CabeceraPagina(IFEVD, n, 0);
  ASSERT_EQ(CabeceraPagina(IFSAL, n, 1), 0);
  EXPECT_EQ(n, 0);
  CabeceraPagina(IFSAL, n, 0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(bytes(".rst"), cabecera("", "", 1) + cabecera("", "", 2) + cabecera("", "", 1));
  EXPECT_EQ(bytes(".evd"), cabecera("", "", 1));
}

TEST_F(Tiempos, CronometroYFases) {
  rt::fijaRelojPrueba(kFecha, 100.0);
  int h = -1, m = -1, s = -1, ms = -1;
  ASSERT_EQ(Cronometro("INICIO", h, m, s, ms), 0);
  rt::avanzaRelojPrueba(3723.456);  // 1 h 2 min 3.456 s
  Espera(0.5f);                     // with the clock fixed the pause advances it
  ASSERT_EQ(Cronometro("TIEMPO", h, m, s, ms), 0);
  EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{1, 2, 3, 956}));
  rt::avanzaRelojPrueba(0.25);
  Cronometro("TIEMPO", h, m, s, ms);
  EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{1, 2, 4, 206}));
  EXPECT_EQ(Cronometro("PARAR", h, m, s, ms), 1);

  IniTiemposFases();
  TiemposFases("MRESTS  ");
  rt::avanzaRelojPrueba(2.5);
  TiemposFases("MRESTS");
  TiemposFases("MPAPRO");
  rt::avanzaRelojPrueba(1.0);
  TiemposFases("MPAPRO");
  TiemposFases("MRESTS  ");
  rt::avanzaRelojPrueba(1.25);
  TiemposFases("MRESTS  ");
  ASSERT_EQ(TiemposFases("TODO"), 0);
  EXPECT_EQ(contenido(".evd"), "\n Tiempos de CPU por fases (segundos)\n\n"
                               " MRESTS          3.750        2\n"
                               " MPAPRO          1.000        1\n");
}

#ifdef KORVANE_EXE
// A design model deep in a user's folders: its path, well beyond a hundred characters, is read
// for its option blocks like any other, and the model loads and is analysed.
TEST(Ejecucion, UnModeloEnUnaCarpetaDeRutaLargaSeCargaYSeAnaliza) {
  CarpetaTemporal dir;
  const std::string sub = "proyectos/" + std::string(60, 'p') + "/" + std::string(50, 'q');
  std::filesystem::create_directories(dir.archivo(sub));
  const std::string modelo = sub + "/celosia.kvz";
  escribeBytes(dir.archivo(modelo), bytesDe(std::string(KORVANE_TEST_DATA) + "/checks/celosia_diseno.kvz"));
  ASSERT_GT(dir.archivo(modelo).size(), 130u);
  const int r = prueba::ejecutaKorvane(dir, dir.archivo(modelo), "40120\n");
  const std::string salida = bytesDe(dir.archivo("errores.txt"));
  EXPECT_EQ(r, 0) << salida;
  EXPECT_EQ(salida.find("demasiado largo"), std::string::npos) << salida;
  EXPECT_NE(bytesDe(dir.archivo(sub + "/celosia.rst")).find("D E S P L A Z A M I E N T O S"),
            std::string::npos);
}
#endif

}  // namespace

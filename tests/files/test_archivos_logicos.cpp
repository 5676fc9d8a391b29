#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "entorno.h"

using namespace korvane;
using korvane::prueba::ConArchivos;

namespace fs = std::filesystem;

namespace {

class ArchivosLogicos : public ConArchivos {
 protected:
  void TearDown() override {
    static_cast<void>(CierraArchivosLogicos());
    ConArchivos::TearDown();
  }
};

std::vector<std::int32_t> registro(int n, int valor) { return std::vector<std::int32_t>(n, valor); }

std::vector<std::int32_t> lee(int unidad, int n) {
  std::vector<std::int32_t> v(n, 0);
  std::size_t leidos = 0;
  EXPECT_EQ(rt::leeRegistro(unidad, v.data(), v.size() * 4, &leidos), 0);
  v.resize(leidos / 4);
  return v;
}

// Blocks written forward, read forward, then backward record by record as the backward
// sweep of the solver does; a long record read by its prefix only.
TEST_F(ArchivosLogicos, SinFormatoAdelanteYAtras) {
  int u = 0;
  ASSERT_EQ(CREAF("RIBL", "U", u, 100), 0);
  EXPECT_GE(u, 10);
  EXPECT_LE(u, 29);
  const std::vector<std::vector<std::int32_t>> bloques = {registro(3, 1), registro(5, 2),
                                                          registro(2, 3)};
  for (const auto& b : bloques) ASSERT_EQ(rt::escribeRegistro(u, b.data(), b.size() * 4), 0);
  ASSERT_EQ(rt::rebobina(u), 0);
  for (const auto& b : bloques) EXPECT_EQ(lee(u, 8), b);
  for (int i = 2; i >= 0; --i) {
    ASSERT_EQ(rt::retrocede(u), 0);
    if (i < 2) {
      ASSERT_EQ(rt::retrocede(u), 0);
    }
    EXPECT_EQ(lee(u, 8), bloques[i]) << i;
  }
  ASSERT_EQ(rt::rebobina(u), 0);
  ASSERT_EQ(rt::leeRegistro(u, nullptr, 0), 0);  // nothing of block 1 taken
  EXPECT_EQ(lee(u, 1), registro(1, 2));           // the first word of block 2 only
  EXPECT_EQ(lee(u, 8), bloques[2]);

  // Closed and opened again: the file and its registration stay; it opens at its start.
  std::string archivo = rt::archivoDeUnidad(u);
  ASSERT_EQ(CIERRA("RIBL"), 0);
  EXPECT_FALSE(rt::unidadConectada(u));
  int existe = 0;
  EXPECT_EQ(EXISTF("RIBL", existe), 0);
  EXPECT_EQ(existe, 1);
  EXPECT_TRUE(fs::exists(archivo));
  int u2 = 0;
  ASSERT_EQ(ABRE("RIBL", "U", u2), 0);
  EXPECT_EQ(lee(u2, 8), bloques[0]);
  // ABRE on an open file gives it back at its start.
  ASSERT_EQ(ABRE("RIBL", "U", u2), 0);
  EXPECT_EQ(lee(u2, 8), bloques[0]);

  ASSERT_EQ(BORRAF("RIBL"), 0);
  EXPECT_FALSE(fs::exists(archivo));
  EXPECT_FALSE(rt::unidadConectada(u2));
  EXPECT_EQ(EXISTF("RIBL", existe), 0);
  EXPECT_EQ(existe, 0);
  EXPECT_EQ(ABRE("RIBL", "U", u2), 1);
}

// A deleted unformatted file of a megabyte or more leaves its storage to the next file of its
// name: that file is the same one on disk, written over, and reads as empty; the deleted name is
// gone from the table and from the folder. Small and formatted files are deleted outright, and
// IniArchivosLogicos frees what is kept.
TEST_F(ArchivosLogicos, ElArchivoBorradoDejaSuEspacioAlSiguienteDeSuNombre) {
  auto nodo = [](const std::string& archivo) {
    struct stat st {};
    return ::stat(archivo.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  auto restos = [] {
    int n = 0;
    for (const auto& f : fs::directory_iterator(CarpetaTemporalesRun())) n += f.is_regular_file();
    return n;
  };
  const std::vector<std::int32_t> grande(300000, 7), corto = registro(4, 9);
  int u = 0;
  ASSERT_EQ(CREAF("RITB", "U", u, 0), 0);
  ASSERT_EQ(rt::escribeRegistro(u, grande.data(), grande.size() * 4), 0);
  const std::string archivo = rt::archivoDeUnidad(u);
  ASSERT_EQ(CIERRA("RITB"), 0);
  const auto antes = nodo(archivo);
  ASSERT_EQ(BORRAF("RITB"), 0);
  EXPECT_FALSE(fs::exists(archivo));
  int existe = 1;
  EXPECT_EQ(EXISTF("RITB", existe), 0);
  EXPECT_EQ(existe, 0);
  EXPECT_EQ(restos(), 1);

  // Another name does not take it.
  int otra = 0;
  ASSERT_EQ(CREAF("AUX1", "U", otra, 0), 0);
  EXPECT_EQ(fs::file_size(rt::archivoDeUnidad(otra)), 0u);
  ASSERT_EQ(BORRAF("AUX1"), 0);
  EXPECT_EQ(restos(), 1);

  ASSERT_EQ(CREAF("RITB", "U", u, 0), 0);
  EXPECT_EQ(rt::archivoDeUnidad(u), archivo);
  EXPECT_EQ(nodo(archivo), antes);
  EXPECT_EQ(restos(), 1);
  std::int32_t v = 0;
  EXPECT_EQ(rt::leeRegistro(u, &v, sizeof v), -1);
  ASSERT_EQ(rt::rebobina(u), 0);
  ASSERT_EQ(rt::escribeRegistro(u, corto.data(), corto.size() * 4), 0);
  ASSERT_EQ(CIERRA("RITB"), 0);
  EXPECT_EQ(fs::file_size(archivo), corto.size() * 4 + 8);
  ASSERT_EQ(ABRE("RITB", "U", u), 0);
  EXPECT_EQ(lee(u, 8), corto);
  EXPECT_EQ(rt::leeRegistro(u, &v, sizeof v), -1);
  // Now small: deleted outright.
  ASSERT_EQ(BORRAF("RITB"), 0);
  EXPECT_EQ(restos(), 0);

  // A formatted file leaves nothing; a kept storage goes with IniArchivosLogicos.
  ASSERT_EQ(CREAF("LISTA", "F", u, 0), 0);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(rt::escribeLinea(u, std::string(100, 'x')), 0);
  ASSERT_EQ(BORRAF("LISTA"), 0);
  EXPECT_EQ(restos(), 0);
  ASSERT_EQ(CREAF("RIBL", "U", u, 0), 0);
  ASSERT_EQ(rt::escribeRegistro(u, grande.data(), grande.size() * 4), 0);
  ASSERT_EQ(BORRAF("RIBL"), 0);
  EXPECT_EQ(restos(), 1);
  ASSERT_EQ(IniArchivosLogicos(), 0);
  EXPECT_EQ(restos(), 0);
  ASSERT_EQ(CREAF("RIBL", "U", u, 0), 0);
  EXPECT_EQ(fs::file_size(rt::archivoDeUnidad(u)), 0u);
}

TEST_F(ArchivosLogicos, CarpetaPropiaDeLaEjecucion) {
  int u = 0;
  ASSERT_EQ(CREAF("AUX1", "F", u, 0), 0);
  ASSERT_EQ(rt::escribeLinea(u, "línea"), 0);
  const std::string carpeta = CarpetaTemporalesRun();
  std::string archivo = rt::archivoDeUnidad(u);
  EXPECT_EQ(fs::weakly_canonical(fs::path(carpeta).parent_path()),
            fs::weakly_canonical(fs::temp_directory_path()));
  EXPECT_EQ(fs::path(archivo).parent_path(), fs::path(carpeta));
  // Names that are not plain letters and digits still give files of their own.
  int a = 0, b = 0;
  ASSERT_EQ(CREAF("EV/RT", "U", a, 0), 0);
  ASSERT_EQ(CREAF("EV_RT", "U", b, 0), 0);
  EXPECT_NE(rt::archivoDeUnidad(a), rt::archivoDeUnidad(b));
  EXPECT_EQ(fs::path(rt::archivoDeUnidad(a)).parent_path(), fs::path(carpeta));

  ASSERT_EQ(VuelcaArchivosLogicos(IFSAL), 0);
  std::string volcado = contenido(".rst");
  EXPECT_NE(volcado.find(" AUX1       F         0"), std::string::npos) << volcado;
  EXPECT_NE(volcado.find("SI " + archivo), std::string::npos) << volcado;

  ASSERT_EQ(CierraArchivosLogicos(), 0);
  EXPECT_FALSE(fs::exists(carpeta));
  EXPECT_FALSE(rt::unidadConectada(u));
  int existe = 1;
  EXPECT_EQ(EXISTF("AUX1", existe), 0);
  EXPECT_EQ(existe, 0);
  // A later use makes a new folder.
  ASSERT_EQ(CREAF("AUX1", "U", u, 0), 0);
  EXPECT_TRUE(fs::is_directory(CarpetaTemporalesRun()));
  EXPECT_NE(CarpetaTemporalesRun(), carpeta);
}

TEST(ArchivosLogicosAlSalir, UnProcesoQueTerminaSinCerrarlosNoDejaSuCarpeta) {
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    close(tubo[0]);
    int u = 0;
    if (CREAF("AUX1", "F", u, 0) != 0 || rt::escribeLinea(u, "línea") != 0) _exit(2);
    const std::string carpeta = CarpetaTemporalesRun();
    if (write(tubo[1], carpeta.data(), carpeta.size()) != static_cast<ssize_t>(carpeta.size())) _exit(3);
    close(tubo[1]);
    std::exit(0);  // the ordinary end of a process, without the shut-down of the files
  }
  close(tubo[1]);
  std::string carpeta;
  char trozo[256];
  for (ssize_t n; (n = read(tubo[0], trozo, sizeof trozo)) > 0;) carpeta.append(trozo, n);
  close(tubo[0]);
  int estado = 0;
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado));
  ASSERT_EQ(WEXITSTATUS(estado), 0);
  ASSERT_FALSE(carpeta.empty());
  EXPECT_FALSE(fs::exists(carpeta)) << carpeta;
}

TEST_F(ArchivosLogicos, NombresFormasYUnidades) {
  int u = 0;
  EXPECT_EQ(CREAF("IERI", "X", u, 0), 1);
  EXPECT_EQ(CREAF("", "U", u, 0), 1);
  EXPECT_EQ(CREAF("NUEVENOMB", "U", u, 0), 1);
  ASSERT_EQ(CREAF("IERI", "U", u, 0), 0);
  EXPECT_EQ(CREAF("IERI", "U", u, 0), 1);
  EXPECT_EQ(ABRE("IERI", "F", u), 1);
  EXPECT_EQ(CIERRA("NADA"), 1);
  EXPECT_EQ(BORRAF("NADA"), 0);
  std::string err = contenido(".err");
  EXPECT_NE(err.find("forma no válida (X)"), std::string::npos);
  EXPECT_NE(err.find("el archivo lógico IERI ya existe"), std::string::npos);
  EXPECT_NE(err.find("no existe el archivo lógico NADA"), std::string::npos);

  // Twenty units, released at CIERRA: the limit is on open files, not on registrations.
  std::vector<std::string> nombres;
  for (int i = 0; i < 40; ++i) {
    std::string n = std::string("E") + std::to_string(i);
    if (CREAF(n, "U", u, 0) != 0) break;
    nombres.push_back(n);
  }
  EXPECT_EQ(nombres.size(), 19u);  // IERI holds one of the twenty
  EXPECT_NE(contenido(".err").find("no quedan unidades libres"), std::string::npos);
  for (const std::string& n : nombres) ASSERT_EQ(CIERRA(n), 0);
  ASSERT_EQ(CREAF("E99", "U", u, 0), 0);
  ASSERT_EQ(IniArchivosLogicos(), 0);
  int existe = 1;
  EXPECT_EQ(EXISTF("E3", existe), 0);
  EXPECT_EQ(existe, 0);
}

// A file that a caller opened on a fixed unit of the pool's range keeps its unit: the table
// hands out the next one that nothing holds, and the fixed file is left as it was.
TEST_F(ArchivosLogicos, UnaUnidadFijaAbiertaNoSeReparte) {
  const std::string fijo1 = dir_.archivo("fichgen.dat"), fijo2 = dir_.archivo("datosxyz.grf");
  prueba::escribeBytes(fijo1, "superelemento\n");
  ASSERT_EQ(rt::abreUnidad(10, fijo1, rt::Forma::Formateado, rt::Estado::Viejo), 0);
  ASSERT_EQ(rt::abreUnidad(11, fijo2, rt::Forma::Formateado, rt::Estado::Reemplazar), 0);
  int u = 0;
  ASSERT_EQ(CREAF("AUX2", "U", u, 0), 0);
  EXPECT_EQ(u, 12);
  EXPECT_EQ(rt::archivoDeUnidad(10), fijo1);
  EXPECT_EQ(rt::archivoDeUnidad(11), fijo2);
  ASSERT_EQ(BORRAF("AUX2"), 0);
  std::string l;
  ASSERT_EQ(rt::leeLinea(10, l), 0);
  EXPECT_EQ(l, "superelemento");
  EXPECT_EQ(rt::cierraUnidad(10), 0);
  EXPECT_EQ(rt::cierraUnidad(11), 0);
}

// ---------------------------------------------------------------------------------------------

class BuscaTitulo : public ConArchivos {
 protected:
  static constexpr int kUnidad = 50;
  void TearDown() override {
    static_cast<void>(rt::cierraUnidad(kUnidad));  // not connected when the test closed it
    ConArchivos::TearDown();
  }
  std::string archivo(const std::string& lineas) {
    std::string a = dir_.archivo("datos" + std::to_string(++n_) + ".kvz");
    prueba::escribeBytes(a, lineas);
    return a;
  }
  int n_ = 0;
};

TEST_F(BuscaTitulo, ModosDeBusqueda) {
  struct Caso {
    const char* linea;
    bool texto, textoc, linea_;
  };
  const Caso casos[] = {
      {">RENUMERACION", true, true, true},
      {">RENUMERACION2", true, false, false},
      {"  >RENUMERACION  ,", true, true, true},
      {">RENUMERACION NUDOS", true, true, false},
      {"\t>RENUMERACION\t", true, true, true},
      {"! >RENUMERACION", false, false, false},
      {"TITULO 'Con >RENUMERACION'", false, false, false},
  };
  for (const Caso& c : casos) {
    std::string a = archivo(std::string("*PARAMETROS GENERALES\n") + c.linea + "\r\nsiguiente\n");
    const std::pair<const char*, bool> modos[] = {
        {"TEXTO", c.texto}, {"TEXTOC", c.textoc}, {"LINEA", c.linea_}};
    for (const auto& [modo, hallado] : modos) {
      SCOPED_TRACE(std::string(c.linea) + " / " + modo);
      int no = -1;
      ASSERT_EQ(LOCTEXTO(a, ">RENUMERACION", "//", "//", modo, kUnidad, 0, no), 0);
      EXPECT_EQ(no, hallado ? 0 : 1);
      std::string l;
      ASSERT_EQ(rt::leeLinea(kUnidad, l), 0);
      EXPECT_EQ(l, hallado ? "siguiente" : "*PARAMETROS GENERALES");
    }
    ASSERT_EQ(rt::cierraUnidad(kUnidad), 0);
  }
  EXPECT_EQ(contenido(".avs"), "");
}

TEST_F(BuscaTitulo, DesdeElPrincipioYNoEncontrado) {
  std::string a = archivo(">CARGAS\nprimera\n>NUDOS\n>CARGAS\nsegunda\n");
  // The file open on the unit and read past the title: the search starts at the top.
  ASSERT_EQ(rt::abreUnidad(kUnidad, a, rt::Forma::Formateado, rt::Estado::Viejo), 0);
  std::string l;
  for (int i = 0; i < 4; ++i) ASSERT_EQ(rt::leeLinea(kUnidad, l), 0);
  int no = -1;
  ASSERT_EQ(LOCTEXTO(a, ">CARGAS  ", "//", "//", "TEXTO", kUnidad, 0, no), 0);
  EXPECT_EQ(no, 0);
  ASSERT_EQ(rt::leeLinea(kUnidad, l), 0);
  EXPECT_EQ(l, "primera");

  ASSERT_EQ(LOCTEXTO(a, ">MATERIALES", "//", "//", "TEXTO", kUnidad, 0, no), 0);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(contenido(".avs"), "");
  ASSERT_EQ(LOCTEXTO(a, ">MATERIALES", "//", "//", "TEXTO", kUnidad, 1, no), 0);
  EXPECT_EQ(no, 1);
  std::string avs = contenido(".avs");
  std::erase(avs, '\n');
  EXPECT_EQ(avs, " * ATENCION * Texto >MATERIALES no encontrado en el archivo:" + a);
  ASSERT_EQ(rt::leeLinea(kUnidad, l), 0);
  EXPECT_EQ(l, ">CARGAS");
}

TEST_F(BuscaTitulo, ArchivoQueNoSePuedeBuscar) {
  int no = 0;
  std::string falta = dir_.archivo("falta.kvz");
  EXPECT_EQ(LOCTEXTO(falta, ">CARGAS", "//", "//", "TEXTO", kUnidad, 1, no), 1);
  EXPECT_EQ(no, 1);
  std::string err = contenido(".err");
  std::erase(err, '\n');
  EXPECT_NE(err.find("** ERROR ** En unidades lógicas 1005: No existe el archivo " + falta),
            std::string::npos)
      << err;
  std::string a = archivo(">CARGAS\n");
  EXPECT_EQ(LOCTEXTO(a, ">CARGAS", "/>NUDOS/", "//", "TEXTO", kUnidad, 0, no), 1);
  EXPECT_EQ(LOCTEXTO(a, ">CARGAS", "//", "//", "BLOQUE", kUnidad, 0, no), 1);
  // A unit that holds another file is not taken over.
  EXPECT_EQ(LOCTEXTO(a, ">CARGAS", "//", "//", "TEXTO", IFSAL, 0, no), 1);
  EXPECT_EQ(contenido(".rst"), "");
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "entorno.h"

using namespace korvane;
using korvane::prueba::bytesDe;
using korvane::prueba::ConArchivos;
using korvane::prueba::escribeBytes;

namespace {

class Globales : public ConArchivos {};

// Whether a message holds a text, the message's lines joined again: a long text runs on from
// one line to the next, and a line cut at a blank loses that blank.
bool contiene(const std::string& texto, const std::string& parte) {
  std::string junto, conBlanco;
  for (char c : texto) {
    if (c != '\n') junto += c;
    conBlanco += c == '\n' ? ' ' : c;
  }
  return junto.find(parte) != std::string::npos || conBlanco.find(parte) != std::string::npos;
}

TEST_F(Globales, ElMismoNombreNoVuelveAAbrir) {
  int estado = 0;
  int u = IFSAL;
  ASSERT_EQ(rt::escribeLinea(IFSAL, "primera"), 0);
  EXPECT_EQ(ASIGES("NFSAL", base_ + ".rst", estado), 0);
  EXPECT_EQ(ASIGES("NFSAL  ", "  " + base_ + ".rst  ", estado), 0);
  EXPECT_EQ(IFSAL, u);
  ASSERT_EQ(rt::escribeLinea(IFSAL, "segunda"), 0);
  EXPECT_EQ(contenido(".rst"), "primera\nsegunda\n");
  EXPECT_EQ(estado, 0);
}

TEST_F(Globales, DosClavesEnUnArchivo) {
  int estado = 0;
  ASSERT_EQ(ASIGES("NFEVD", base_ + ".rst", estado), 0);
  EXPECT_EQ(IFEVD, IFSAL);
  ASSERT_EQ(rt::escribeLinea(IFEVD, "de la evolución"), 0);
  // The listing moves to another file: the evolution key keeps the shared one open.
  std::string otro = dir_.archivo("otro.rst");
  ASSERT_EQ(ASIGES("NFSAL", otro, estado), 0);
  EXPECT_NE(IFSAL, IFEVD);
  EXPECT_TRUE(rt::unidadConectada(IFEVD));
  ASSERT_EQ(rt::escribeLinea(IFEVD, "sigue abierto"), 0);
  EXPECT_EQ(NombreArchivoGlobal("NFEVD"), base_ + ".rst");
  EXPECT_EQ(NombreArchivoGlobal("NFSAL"), otro);
  EXPECT_EQ(contenido(".rst"), std::string("de la evolución") + "\nsigue abierto\n");
  // The earlier evolution file was closed (no key uses it) and its unit given back.
  EXPECT_EQ(rt::unidadDeArchivo(base_ + ".evd"), 0);
}

// The data file is read, never written: an output named like it is refused and the data stay.
TEST_F(Globales, ElArchivoDeDatosNuncaSeEscribe) {
  std::string datos = dir_.archivo("puente.rst");
  escribeBytes(datos, ">COORDENADAS\n1 0 0 0\n");
  int estado = 0;
  ASSERT_EQ(ASIGES("NFENT", datos, estado), 0);
  std::string l;
  ASSERT_EQ(rt::leeLinea(IFENT, l), 0);
  EXPECT_EQ(l, ">COORDENADAS");
  int sal = IFSAL;
  EXPECT_EQ(ASIGES("NFSAL", datos, estado), 1);
  EXPECT_EQ(estado, 1);
  EXPECT_EQ(IFSAL, sal);
  // The model's own base name gives the same clash: ".rst" beside "puente.rst".
  estado = 0;
  EXPECT_EQ(AbreArchivosGlobales(dir_.archivo("puente"), datos, estado), 1);
  EXPECT_EQ(ConfirmaArchivos(), 0);  // the end of the load that failed
  EXPECT_EQ(bytesDe(datos), ">COORDENADAS\n1 0 0 0\n");
  EXPECT_TRUE(contiene(bytesDe(dir_.archivo("puente.err")),
                       "el archivo " + datos + " es a la vez el archivo de datos"))
      << bytesDe(dir_.archivo("puente.err"));
}

TEST_F(Globales, ArchivoQueNoSePuedeAbrir) {
  struct Caso {
    const char* clave;
    std::string nombre;
  };
  const Caso casos[] = {
      {"NFSAL", dir_.archivo("no_existe/modelo.rst")},  // missing folder
      {"NFEVD", dir_.archivo("")},                      // a folder, not a file
      {"NFENT", dir_.archivo("falta.kvz")},             // a data file that does not exist
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    int estado = 0;
    std::string antes = NombreArchivoGlobal(c.clave);
    EXPECT_EQ(ASIGES(c.clave, c.nombre, estado), 1);
    EXPECT_EQ(estado, 1);
    EXPECT_EQ(NombreArchivoGlobal(c.clave), antes);
    std::string err = contenido(".err");
    EXPECT_TRUE(contiene(err, "** ERROR ** En la apertura de los archivos del modelo: ")) << err;
    EXPECT_TRUE(contiene(err, std::filesystem::path(c.nombre).string())) << err;
  }
  int estado = 0;
  EXPECT_EQ(ASIGES("NFXXX", base_, estado), 1);
  EXPECT_TRUE(contiene(contenido(".err"), "clave de archivo desconocida (NFXXX)"));
  // The listing is still the earlier one and can be written.
  EXPECT_EQ(rt::escribeLinea(IFSAL, "sigue"), 0);
  EXPECT_EQ(contenido(".rst"), "sigue\n");
}

TEST_F(Globales, PoolDeUnidadesNoDaUnaConectada) {
  // A fixed-unit file already on the first free unit of the pool.
  std::set<int> dadas = {IFSAL, IFEVD, IFERR, IFAVS};
  int libre = 31;
  while (dadas.count(libre)) ++libre;
  ASSERT_EQ(rt::abreUnidad(libre, dir_.archivo("fijo.grf"), rt::Forma::Formateado,
                           rt::Estado::Reemplazar),
            0);
  std::vector<int> pedidas;
  int u = 0;
  while (UNILOG("PIDE", u) == 0) {
    EXPECT_FALSE(rt::unidadConectada(u));
    EXPECT_FALSE(dadas.count(u));
    EXPECT_NE(u, libre);
    EXPECT_GE(u, 31);
    EXPECT_LE(u, 45);
    dadas.insert(u);
    pedidas.push_back(u);
  }
  EXPECT_EQ(pedidas.size(), 15u - 4u - 1u);
  EXPECT_TRUE(contiene(contenido(".err"), "no quedan unidades libres"));
  for (int p : pedidas) EXPECT_EQ(UNILOG("LIBE", p), 0);
  ASSERT_EQ(UNILOG("PIDE", u), 0);
  EXPECT_EQ(u, pedidas.front());
  EXPECT_EQ(UNILOG("LIBE", u), 0);
  EXPECT_EQ(rt::cierraUnidad(libre), 0);
}

// The limits of Linux: a path of 4096 bytes with its end, 255 between slashes. A model deep in
// a user's folders has a path well beyond a hundred characters.
TEST_F(Globales, LargoDelNombre) {
  std::string ruta;
  while (ruta.size() < 4095) {
    const std::size_t n = std::min<std::size_t>(255, 4094 - ruta.size());
    ruta.append("/").append(n, 'c');
  }
  ASSERT_EQ(ruta.size(), 4095u);
  EXPECT_EQ(CompruebaNombre("modelo.kvz"), 0);
  EXPECT_EQ(CompruebaNombre("/home/usuario/" + std::string(150, 'p') + "/modelo.kvz"), 0);
  EXPECT_EQ(CompruebaNombre(std::string(255, 'a')), 0);
  EXPECT_EQ(CompruebaNombre(ruta), 0);
  EXPECT_EQ(CompruebaNombre("   "), 1);
  EXPECT_EQ(CompruebaNombre(ruta + "c"), 1);
  EXPECT_EQ(CompruebaNombre("/home/" + std::string(256, 'a')), 1);
  EXPECT_EQ(contenido(".avs"),
            "* ATENCION * Nombre del archivo (            ) demasiado corto\n"
            "* ATENCION * Nombre del archivo (            ) demasiado largo\n"
            "* ATENCION * Nombre del archivo (            ) demasiado largo\n");
}

}  // namespace

namespace {

// Restores an environment variable at the end of a test.
class Variable {
 public:
  explicit Variable(const char* nombre) : nombre_(nombre) {
    const char* v = std::getenv(nombre);
    habia_ = v != nullptr;
    if (habia_) valor_ = v;
  }
  ~Variable() {
    if (habia_) setenv(nombre_, valor_.c_str(), 1);
    else unsetenv(nombre_);
  }
  void pon(const std::string& v) const { setenv(nombre_, v.c_str(), 1); }
  void quita() const { unsetenv(nombre_); }

 private:
  const char* nombre_;
  bool habia_ = false;
  std::string valor_;
};

TEST(Carpetas, BajoLaRaizDeLaInstalacion) {
  const Variable raiz("KORVANE_RAIZ"), datos("XDG_DATA_HOME"), casa("HOME");
  // A root that cannot be written (here one that does not exist): the catalogues are read
  // there, the results and images go to the user's data folder.
  raiz.pon("/opt/korvane");
  datos.pon("/home/ana/datos");
  IniCarpetas();
  EXPECT_EQ(CarpetaPerfiles, "/opt/korvane/Perfiles/");
  EXPECT_EQ(CarpetaMateriales, "/opt/korvane/Materiales/");
  EXPECT_EQ(CarpetaResultados, "/home/ana/datos/korvane/Resultados/");
  // Folder names are the file system's bytes: the program's own "Imágenes" in UTF-8.
  EXPECT_EQ(CarpetaImagenes, "/home/ana/datos/korvane/Im\xC3\xA1genes/");
  datos.quita();
  casa.pon("/home/ana");
  IniCarpetas();
  EXPECT_EQ(CarpetaResultados, "/home/ana/.local/share/korvane/Resultados/");

  // A root the user may write: everything under it.
  const prueba::CarpetaTemporal escribible;
  raiz.pon(escribible.archivo(""));
  IniCarpetas();
  EXPECT_EQ(CarpetaPerfiles, escribible.archivo("Perfiles/"));
  EXPECT_EQ(CarpetaResultados, escribible.archivo("Resultados/"));
  EXPECT_EQ(kit::carpetaRecursos(), escribible.archivo("recursos"));

  // Without the setting: the build tree, where this test program runs, is its own root.
  raiz.quita();
  IniCarpetas();
  const std::string propia = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(CarpetaPerfiles, propia + "Perfiles/");
  EXPECT_EQ(CarpetaResultados, propia + "Resultados/");
  EXPECT_TRUE(std::filesystem::is_directory(propia + "Perfiles")) << "the build links its catalogues";
  EXPECT_TRUE(std::filesystem::is_regular_file(kit::carpetaRecursos() + "/menus.txt"));
}

}  // namespace

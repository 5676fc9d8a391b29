// What the help tells a user is what the program does: every key that the help's tables of keys
// name is read, every value they list loads (a small model per value, run headless) and every
// value they give as refused does not; the restraints, the node order and the structure kinds
// that the language page teaches give models that analyse; and every command of the menus page
// is in the menus and is carried out unless the page says it is not available.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ayuda/html.h"
#include "platform/kit/kit.h"
#include "rt/carpeta.h"

using namespace korvane::prueba;

namespace {

namespace fs = std::filesystem;

std::string lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string pagina(const std::string& nombre) {
  return lee(fs::path(korvane::kit::carpetaRecursos()) / "ayuda" / nombre);
}

std::string fuente(const std::string& relativa) { return lee(fs::path(KORVANE_SOURCE_DIR) / relativa); }

std::string texto(const std::string& html) { return textoHtml(html); }

// The stretches of s between each `abre` and the next `cierra`.
std::vector<std::string> trozos(const std::string& s, const std::string& abre, const std::string& cierra) {
  std::vector<std::string> v;
  for (std::size_t p = s.find(abre); p != std::string::npos; p = s.find(abre, p + 1)) {
    const std::size_t a = s.find('>', p) + 1, b = s.find(cierra, a);
    if (b == std::string::npos) break;
    v.push_back(s.substr(a, b - a));
  }
  return v;
}

struct Clave {
  std::string pagina, clave;
  std::vector<std::string> valores, rechazados;
};

// The rows of the help's tables of keys (class "claves"): the key in the first cell; in the
// cells after the meaning, every <tt> item a value that loads, those inside a span of class
// "rechazado" values that do not.
std::vector<Clave> clavesDeLaAyuda() {
  std::vector<Clave> claves;
  for (const char* nombre : {"indice.html", "lenguaje.html", "diseno.html", "ejes.html", "catalogos.html",
                             "archivos.html", "menus.html", "mensajes.html"}) {
    const std::string html = pagina(nombre);
    for (const std::string& tabla : trozos(html, "<table class=\"claves\"", "</table>"))
      for (const std::string& fila : trozos(tabla, "<tr", "</tr>")) {
        if (fila.find("<th") != std::string::npos) continue;
        const std::vector<std::string> celdas = trozos(fila, "<td", "</td>");
        if (celdas.size() < 3) continue;
        Clave c;
        c.pagina = nombre;
        const auto primera = trozos(celdas[0], "<tt", "</tt>");
        if (primera.empty()) continue;
        c.clave = texto(primera[0]);
        for (std::size_t k = 2; k < celdas.size(); ++k) {
          std::set<std::string> fuera;
          for (const std::string& span : trozos(celdas[k], "<span class=\"rechazado\"", "</span>"))
            for (const std::string& v : trozos(span, "<tt", "</tt>")) fuera.insert(texto(v)), c.rechazados.push_back(texto(v));
          for (const std::string& v : trozos(celdas[k], "<tt", "</tt>"))
            if (!fuera.count(texto(v))) c.valores.push_back(texto(v));
        }
        claves.push_back(c);
      }
  }
  return claves;
}

// Keys of the problem control block and of the analysis parameters.
const std::set<std::string> kControl = {"TITU", "IDPU", "TIPEJ", "TIPP_OPT", "ID_MOD", "PAEF", "SISUNI", "TIPEST"};
const std::set<std::string> kAnalisis = {"TIPAN", "METAN", "NEC", "NINC", "FACM", "TOLC", "GD", "GFA"};

// The line "clave = valor" in place of the key's line of the control block, or as its first line.
std::string conControl(std::string modelo, const std::string& clave, const std::string& valor) {
  const std::regex linea("(^|\n)[ \t]*" + clave + "[ \t]*=[^\n]*");
  const std::string nueva = clave + " = " + valor;
  if (std::regex_search(modelo, linea)) return std::regex_replace(modelo, linea, "$1" + nueva, std::regex_constants::format_first_only);
  const std::size_t p = modelo.find("*CONTROL DEL PROBLEMA");
  const std::size_t fin = modelo.find('\n', p);
  return modelo.insert(fin + 1, nueva + "\n");
}

// The analysis block of the model with the key's line (a nonlinear analysis for every key but
// TIPAN: the method and its parameters are those of a nonlinear analysis).
std::string conAnalisis(std::string modelo, const std::string& clave, const std::string& valor) {
  const std::string titulo = ".>TIPO DE ANALISIS.";
  const std::size_t a = modelo.find(titulo);
  EXPECT_NE(a, std::string::npos);
  const std::size_t inicio = modelo.find('\n', a) + 1, fin = modelo.find(".*.>.EOF.", inicio);
  const std::string bloque = (clave == "TIPAN" ? "" : "TIPAN = NOLI\n") + clave + " = " + valor + "\n";
  return modelo.replace(inicio, fin - inicio, bloque);
}

// A model of each structure kind, in its plane: a truss triangle, a frame cantilever loaded in
// its plane, a grillage cantilever loaded across it, a space truss on three supports, a space
// frame, a plate; each restrained as the language page says.
std::string modeloDeEstructura(const std::string& tipo) {
  if (tipo == "EP_EF_XY") return fuente("examples/placa.kvz");
  const bool espacial = tipo.rfind("EE_", 0) == 0, celosia = tipo.find("_NA") != std::string::npos,
             emparrillado = tipo.rfind("EM_", 0) == 0;
  const std::string plano = espacial ? "XY" : tipo.substr(tipo.size() - 2);
  // The plane's two axes and the third.
  const char a = plano[0], b = plano[1], c = static_cast<char>('X' + 'Y' + 'Z' - a - b);
  auto punto = [&](double u, double v, double w) {
    double x[3] = {0, 0, 0};
    x[a - 'X'] = u, x[b - 'X'] = v, x[c - 'X'] = w;
    std::ostringstream s;
    s << x[0] << " " << x[1] << " " << x[2];
    return s.str();
  };
  auto d = [](char e) { return std::string("D") + e; };
  auto g = [](char e) { return std::string("G") + e; };
  std::ostringstream m;
  m << "*CONTROL DEL PROBLEMA\nTITU = \"Tipo " << tipo << "\"\nIDPU = TOEF\nTIPEJ = AMEF\nPAEF = PEMO\n"
    << "SISUNI = mkN\nTIPEST = " << tipo << "\n>COORDENADAS\n";
  if (celosia) {
    m << "1 " << punto(0, 0, 0) << "\n2 " << punto(4, 0, 0) << "\n3 " << punto(4, 3, 0) << "\n";
    if (espacial) m << "4 " << punto(1, 1, 3) << "\n";
    m << ">RESTRICCIONES\n";
    if (espacial) {
      m << "TODO GX GY GZ\n{1 a 3} DX DY DZ\n";
    } else {
      m << "TODO " << d(c) << " GX GY GZ\n1 " << d(a) << " " << d(b) << "\n2 " << d(b) << "\n";
    }
    m << ">MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 1.0E-3\n>ELEMENTOS\nGRUPO 1 BNA\n"
      << "1 1 2 1 1\n2 2 3 1 1\n3 1 3 1 1\n";
    if (espacial) m << "4 1 4 1 1\n5 2 4 1 1\n6 3 4 1 1\n";
    m << ">CARGAS\nESTADO 1 \"Carga\"\nCARGAS EN NUDOS\n" << (espacial ? 4 : 3) << " 10.0 -20.0\n";
  } else {
    m << "1 " << punto(0, 0, 0) << "\n2 " << punto(3, 2, 0) << "\n>RESTRICCIONES\n";
    if (emparrillado) m << "TODO " << d(a) << " " << d(b) << " " << g(c) << "\n";
    else if (!espacial) m << "TODO " << d(c) << " " << g(a) << " " << g(b) << "\n";
    m << "1 DX DY DZ GX GY GZ\n>MATERIALES\n1 2.1E8 8.1E7 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n"
      << "1 0.01 0 0 2E-4 1E-4 5E-5\n>ELEMENTOS\nGRUPO 1 BNR\n1 1 2 1 1\n>CARGAS\nESTADO 1 \"Carga\"\n"
      << "CARGAS EN NUDOS\n";
    // Node 2's load along the plane's second axis (in the plane) or across it (a grillage).
    double f[3] = {0, 0, 0};
    f[(emparrillado ? c : b) - 'X'] = -10.0;
    m << "2 " << f[0] << " " << f[1] << " " << f[2] << "\n";
  }
  m << ">ESCRITURA RESULTADOS\n";
  return m.str();
}

// The model on which a key takes a value.
std::string modeloPara(const std::string& clave, const std::string& valor) {
  const std::string celosia = fuente("examples/celosia.kvz");
  if (kAnalisis.count(clave)) return conAnalisis(celosia, clave, valor);
  if (clave == "TIPEST") return modeloDeEstructura(valor);
  std::string base = celosia;
  if (clave == "IDPU" && (valor == "CIM5" || valor == "CIM2" || valor == "VA10")) {
    std::string v = valor;
    std::transform(v.begin(), v.end(), v.begin(), ::tolower);
    base = fuente("tests/data/problems/" + v + ".kvz");
  } else if (clave == "IDPU") {
    // The kind of problem counts in a design problem.
    base = fuente("examples/celosia_dimensionado.kvz");
  } else if (clave == "TIPEJ" && valor == "OPT_AG") {
    base = fuente("examples/celosia_ag.kvz");
  } else if (clave == "TIPEJ" && valor == "OPT_ISO") {
    base = fuente("tests/data/isolines/tira.kvz");
  } else if (clave == "TIPEJ" && (valor.rfind("VDISC", 0) == 0 || valor == "VINT" || valor == "OPTIMI")) {
    // Designs with catalogue profiles: design properties of a catalogue family.
    base = fuente("examples/celosia10_tubos.kvz");
  } else if ((clave == "TIPEJ" && valor != "AMEF") || (clave == "TIPP_OPT" && valor == "PROP")) {
    base = fuente("examples/celosia_dimensionado.kvz");
  } else if (clave == "ID_MOD" || clave == "TIPP_OPT") {
    base = fuente("tests/data/shape/m1.kvz");
  }
  return conControl(base, clave, valor);
}

// Headless runs of models, four at a time: each model in a folder of its own, with its lines on
// standard input and its variables before the program; the exit status of each, its standard
// error and its warnings and errors files.
struct Resultado {
  int estado = -1;
  std::string errores, avs, err;
};
std::vector<Resultado> ejecuta(const std::vector<std::string>& modelos, const std::vector<std::string>& entradas,
                               const std::vector<std::string>& entornos = {}) {
  std::vector<std::unique_ptr<CarpetaTemporal>> carpetas;
  for (const std::string& m : modelos) {
    carpetas.push_back(std::make_unique<CarpetaTemporal>());
    escribeBytes(carpetas.back()->archivo("m.kvz"), m);
  }
  std::vector<Resultado> r(modelos.size());
  for (std::size_t desde = 0; desde < modelos.size(); desde += 4) {
    std::vector<std::future<void>> tareas;
    for (std::size_t i = desde; i < std::min(desde + 4, modelos.size()); ++i)
      tareas.push_back(std::async(std::launch::async, [&, i] {
        const CarpetaTemporal& c = *carpetas[i];
        const int s = ejecutaKorvane(c, "m.kvz", entradas[i], i < entornos.size() ? entornos[i] : "");
        r[i].estado = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        r[i].errores = bytesDe(c.archivo("errores.txt"));
        r[i].avs = bytesDe(c.archivo("m.avs"));
        r[i].err = bytesDe(c.archivo("m.err"));
      }));
    for (auto& t : tareas) t.get();
  }
  return r;
}
std::vector<Resultado> ejecuta(const std::vector<std::string>& modelos, const std::string& entrada) {
  return ejecuta(modelos, std::vector<std::string>(modelos.size(), entrada));
}

TEST(AyudaClaves, CadaValorQueDaLaAyudaSeCargaYCadaRechazadoNo) {
  const std::vector<Clave> claves = clavesDeLaAyuda();
  std::set<std::string> nombradas;
  std::vector<std::string> modelos, descripcion;
  std::vector<bool> acepta;
  for (const Clave& c : claves) {
    nombradas.insert(c.clave);
    if (!kControl.count(c.clave) && !kAnalisis.count(c.clave)) {
      ADD_FAILURE() << c.pagina << " nombra la clave " << c.clave << ", que no es del bloque de control ni de los parámetros de análisis";
      continue;
    }
    EXPECT_FALSE(c.valores.empty()) << c.clave;
    for (const std::string& v : c.valores) {
      modelos.push_back(modeloPara(c.clave, v));
      descripcion.push_back(c.clave + " = " + v);
      acepta.push_back(true);
    }
    for (const std::string& v : c.rechazados) {
      modelos.push_back(modeloPara(c.clave, v));
      descripcion.push_back(c.clave + " = " + v);
      acepta.push_back(false);
    }
  }
  // Both tables are there, whole.
  for (const auto* grupo : {&kControl, &kAnalisis})
    for (const std::string& k : *grupo) EXPECT_TRUE(nombradas.count(k)) << "la ayuda no da los valores de " << k;
  const std::vector<Resultado> r = ejecuta(modelos, "");
  for (std::size_t i = 0; i < modelos.size(); ++i) {
    if (acepta[i]) {
      EXPECT_EQ(r[i].estado, 0) << descripcion[i] << "\n" << r[i].errores << "\n" << modelos[i];
    } else {
      EXPECT_NE(r[i].estado, 0) << descripcion[i] << "\n" << modelos[i];
    }
  }
}

// Each structure kind with the restraints that the language page gives it analyses; a space
// truss without TODO GX GY GZ does not (its nodes turn freely); an eight-node element in the
// page's node order analyses and in the other common order (each mid-side node between its
// corners) does not.
TEST(AyudaClaves, LasRestriccionesYElOrdenDeNudosDeLaAyudaDanModelosQueSeAnalizan) {
  const std::string lenguaje = pagina("lenguaje.html");
  std::vector<std::string> modelos, descripcion;
  std::vector<int> esperado;
  for (const Clave& c : clavesDeLaAyuda())
    if (c.clave == "TIPEST")
      for (const std::string& v : c.valores) {
        modelos.push_back(modeloDeEstructura(v));
        descripcion.push_back(v);
        esperado.push_back(0);
      }
  ASSERT_EQ(modelos.size(), 12u);
  // The tower example's restraint lines stand in the page.
  EXPECT_NE(texto(lenguaje).find("TODO GX GY GZ          ! las barras articuladas no sujetan los giros"), std::string::npos);
  std::string libre = modeloDeEstructura("EE_NA");
  libre.replace(libre.find("TODO GX GY GZ\n"), 14, "");
  modelos.push_back(libre);
  descripcion.push_back("EE_NA sin TODO GX GY GZ");
  esperado.push_back(4);
  // The page's eight-node element: corners 1 3 13 11, mid-side nodes 2 8 12 6 on a grid of
  // five nodes a row (node 7, in the middle, held: no element takes it).
  const std::string linea = "1  1 3 13 11  2 8 12 6  1 1";
  ASSERT_NE(lenguaje.find(linea), std::string::npos);
  std::string placa =
      "*CONTROL DEL PROBLEMA\nTITU = \"Placa de ocho nudos\"\nIDPU = TOEF\nTIPEJ = AMEF\nPAEF = PEMO\n"
      "SISUNI = mkN\nTIPEST = EP_EF_XY\n>COORDENADAS\n1 0 0 0 L 3 1 1 0 0\nP 3 5 0 1 0\n>RESTRICCIONES\n"
      "TODO DZ GX GY GZ\n1 DX DY\n11 DX\n6 DX\n7 DX DY\n>MATERIALES\n1 2.0E8 0 0.3\n>PROPIEDADES\n1 0.01\n"
      ">ELEMENTOS\nGRUPO 1 EPTP 8\n" +
      linea + "\n>CARGAS\nESTADO 1 \"Traccion\"\nCARGAS EN NUDOS\n3 2.0\n13 2.0\n8 8.0\n>ESCRITURA RESULTADOS\n";
  modelos.push_back(placa);
  descripcion.push_back("ocho nudos en el orden de la ayuda");
  esperado.push_back(0);
  placa.replace(placa.find(linea), linea.size(), "1  1 2 3 8 13 12 11 6  1 1");
  modelos.push_back(placa);
  descripcion.push_back("ocho nudos en el otro orden");
  esperado.push_back(4);
  const std::vector<Resultado> r = ejecuta(modelos, "40120\n");
  for (std::size_t i = 0; i < modelos.size(); ++i)
    EXPECT_EQ(r[i].estado, esperado[i]) << descripcion[i] << "\n" << r[i].errores << "\n" << modelos[i];
}

// The command numbers of a row of the menus page: "40180, 40206, 4024" or a range "41100 a
// 41171" (the commands of the menus within it).
std::vector<int> numeros(const std::string& celda, const std::set<int>& menus) {
  std::vector<int> v;
  const std::regex rango("(\\d+) a (\\d+)"), uno("\\d+");
  std::smatch m;
  if (std::regex_search(celda, m, rango)) {
    for (int n : menus)
      if (n >= std::stoi(m[1]) && n <= std::stoi(m[2])) v.push_back(n);
    return v;
  }
  for (auto it = std::sregex_iterator(celda.begin(), celda.end(), uno); it != std::sregex_iterator(); ++it)
    v.push_back(std::stoi(it->str()));
  return v;
}

TEST(AyudaMenus, CadaOrdenDeLaPaginaEstaEnLosMenusYSeHaceSiNoDiceLoContrario) {
  // The commands of the menus, with their texts without the key letters' marks.
  std::map<int, std::string> menus;
  {
    std::istringstream in(lee(fs::path(korvane::kit::carpetaRecursos()) / "menus.txt"));
    const std::regex orden("^\\s*ORDEN (\\d+) \"([^\"]*)\"");
    std::string l;
    std::smatch m;
    while (std::getline(in, l))
      if (std::regex_search(l, m, orden)) {
        std::string t = m[2];
        t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
        menus[std::stoi(m[1])] = t;
      }
  }
  std::set<int> todas;
  for (const auto& [n, t] : menus) todas.insert(n);
  std::map<int, bool> disponible;
  // The commands of each row, run together when a row holds many (the maps): none of them reads
  // a line of its own.
  std::vector<std::vector<int>> tandas;
  const std::string html = pagina("menus.html");
  for (const std::string& fila : trozos(html, "<tr", "</tr>")) {
    const std::vector<std::string> celdas = trozos(fila, "<td", "</td>");
    if (celdas.size() < 3) continue;
    const std::vector<int> n = numeros(texto(celdas[0]), todas);
    EXPECT_FALSE(n.empty()) << texto(fila);
    // A row of one command names it as its menu does (the last step of a submenu path).
    const std::vector<std::string> negrita = trozos(celdas[1], "<b", "</b>");
    ASSERT_FALSE(negrita.empty()) << texto(fila);
    const std::string nombre = texto(negrita[0]);
    for (int k : n) {
      ASSERT_TRUE(menus.count(k)) << "la orden " << k << " no está en los menús";
      if (n.size() == 1) {
        const std::string ultimo = nombre.substr(nombre.rfind('>') == std::string::npos ? 0 : nombre.rfind('>') + 2);
        auto sinPuntos = [](std::string s) {
          while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
          return s;
        };
        EXPECT_EQ(sinPuntos(ultimo), sinPuntos(menus[k])) << k;
      }
      disponible[k] = texto(celdas[2]).find("no disponible") == std::string::npos;
      // 40124 ends the run.
      if (n.size() <= 3 && k != 40124) tandas.push_back({k});
    }
    if (n.size() > 3) tandas.push_back(n);
  }
  ASSERT_TRUE(disponible.count(40116) && disponible.count(40039));
  // Each command (or row of maps) on a model, headless: a command without its work in the
  // program says so.
  std::vector<std::string> entradas;
  for (const auto& t : tandas) {
    std::string e;
    for (int k : t) e += std::to_string(k) + "\n";
    entradas.push_back(e);
  }
  const std::vector<Resultado> r =
      ejecuta(std::vector<std::string>(tandas.size(), fuente("examples/celosia.kvz")), entradas);
  for (std::size_t i = 0; i < tandas.size(); ++i)
    for (int k : tandas[i]) {
      const std::string& errores = r[i].errores;
      const std::size_t p = errores.find("La orden " + std::to_string(k) + " (");
      const bool aviso = p != std::string::npos && errores.find("no est", p) != std::string::npos;
      // A program built without windows has no drawing: only what the page says is missing must be.
      if (!KORVANE_CON_VENTANAS && disponible[k]) continue;
      EXPECT_EQ(aviso, !disponible[k]) << "orden " << k << "\n" << errores;
    }
}

// A text with every run of blanks and line ends made one blank.
std::string unBlanco(const std::string& t) {
  std::string r;
  for (char c : t) {
    const bool blanco = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (blanco && (r.empty() || r.back() == ' ')) continue;
    r += blanco ? ' ' : c;
  }
  return r;
}

// A model text with `viejo` put as `nuevo` (which must stand in it).
std::string cambia(std::string t, const std::string& viejo, const std::string& nuevo) {
  const std::size_t p = t.find(viejo);
  EXPECT_NE(p, std::string::npos) << viejo;
  return p == std::string::npos ? t : t.replace(p, viejo.size(), nuevo);
}

// Each message of the messages page is what the program says: a model with the mistake the row
// explains, run headless, writes the row's text (its "..." standing for what varies, blanks and
// line ends alike) on standard error or in its warnings or errors file.
TEST(AyudaMensajes, CadaMensajeDeLaPaginaEsElQueEscribeElPrograma) {
  const std::string celosia = fuente("examples/celosia.kvz"), portico = fuente("examples/portico.kvz");
  const std::string cuadro = cambia(cambia(celosia, "3  LX   HY\n", "3  LX   HY\n4  0.0  HY\n"), "3 1 3 1 1\n",
                                    "3 3 4 1 1\n4 1 4 1 1\n");
  const std::string sinCoordenadas = celosia.substr(0, celosia.find(">COORDENADAS")) +
                                     celosia.substr(celosia.find(">RESTRICCIONES"));
  const std::string sinRestricciones = celosia.substr(0, celosia.find(">RESTRICCIONES")) +
                                       celosia.substr(celosia.find(">MATERIALES"));
  const std::string tubos =
      cambia(cambia(fuente("examples/celosia10_tubos.kvz"), "\n TIPEJ = VDISC_RU", "\n TIPEJ = VDISC"),
             "1.2E-4  1.0E-3  1.5E-2", "1.2E-4  1.0E-1  1.5E0");
  // The row (a word of its message) and the mistake that makes it: the model, the commands, the
  // variables of the run.
  const struct {
    const char* fila;
    std::string modelo, entrada, entorno;
  } casos[] = {
      {"El dato", cambia(celosia, "3 10.0 -20.0", "3 10.0 -2O.0"), "", ""},
      {"IPE 600", cambia(celosia, "\n1 1.0E-3\n", "\n1 IPE 250\n"), "", ""},
      {"No existe el archivo de perfiles", cambia(celosia, "\n1 1.0E-3\n", "\n1 XYZ 100\n"), "", ""},
      {"Beta debe ser", cambia(celosia, "\n1 1.0E-3\n", "\n1 IPE 220 45\n"), "", ""},
      {"No se ha encontrado", sinCoordenadas, "", ""},
      {"no reconocida en >COORDENADAS", cambia(celosia, "3  LX   HY", "N3  LX   HY"), "", ""},
      {"ESTG", cambia(celosia, "TIPAN = LINE", "TIPAN = ESTG"), "", ""},
      {"reservado", cambia(celosia, "HY = 3.0\n", "HY = 3.0\nTODO = 2.0\n"), "", ""},
      {"nudos coincidentes", cambia(celosia, "3  LX   HY", "3  LX   0.0"), "40120\n", ""},
      {"con problemas con el punto auxiliar", cambia(portico, "\n1 1 2 1 1\n", "\n1 1 2 1 1 0 0 CA 0.0 10.0 0.0\n"),
       "40120\n", ""},
      {"gira libremente", cambia(celosia, "TODO DZ GX GY GZ", "TODO DZ GX GY"), "40120\n", ""},
      {"se desplaza libremente", cuadro, "40120\n", ""},
      {"nudo con restricciones", sinRestricciones, "40120\n", ""},
      {"No hay perfil con propiedad", tubos, "40118\n", ""},
      {"La orden", celosia, "40039\n", ""},
      {"irrecuperable", celosia, "", "KORVANE_PALABRAS=3000 "},
  };
  std::vector<std::string> filas;
  const std::string html = pagina("mensajes.html");
  for (const std::string& tabla : trozos(html, "<table class=\"mensajes\"", "</table>"))
    for (const std::string& fila : trozos(tabla, "<tr", "</tr>")) {
      const std::vector<std::string> celdas = trozos(fila, "<td", "</td>");
      if (!celdas.empty()) filas.push_back(unBlanco(textoHtml(celdas[0], true)));
    }
  ASSERT_FALSE(filas.empty());
  std::vector<std::string> modelos, entradas, entornos, probadas;
  for (const std::string& f : filas) {
    std::size_t k = 0;
    while (k < std::size(casos) && f.find(casos[k].fila) == std::string::npos) ++k;
    if (k == std::size(casos)) {
      ADD_FAILURE() << "la página de mensajes explica un mensaje que la prueba no provoca: " << f;
      continue;
    }
    modelos.push_back(casos[k].modelo);
    entradas.push_back(casos[k].entrada);
    entornos.push_back(casos[k].entorno);
    probadas.push_back(f);
  }
  const std::vector<Resultado> r = ejecuta(modelos, entradas, entornos);
  for (std::size_t i = 0; i < r.size(); ++i) {
    const std::string& f = probadas[i];
    const std::string dicho = unBlanco(r[i].errores + " " + r[i].avs + " " + r[i].err);
    EXPECT_NE(r[i].estado, 0) << f;
    // The stretches of the row between its "...", in their order.
    std::size_t desde = 0, p = 0;
    while (desde <= f.size()) {
      std::size_t hasta = f.find("...", desde);
      if (hasta == std::string::npos) hasta = f.size();
      std::string trozo = f.substr(desde, hasta - desde);
      while (!trozo.empty() && trozo.front() == ' ') trozo.erase(0, 1);
      while (!trozo.empty() && trozo.back() == ' ') trozo.pop_back();
      if (!trozo.empty()) {
        const std::size_t q = dicho.find(trozo, p);
        EXPECT_NE(q, std::string::npos) << "fila: " << f << "\nfalta: " << trozo << "\ndicho: " << dicho;
        if (q == std::string::npos) break;
        p = q + trozo.size();
      }
      desde = hasta + 3;
    }
  }
}

}  // namespace

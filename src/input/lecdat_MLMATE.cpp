// The materials: section ">MATERIALES" into MATS and PROM, by values or from the material
// catalogues; and the splitter of "family_entry" names shared with the property reader.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "info/info.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

// Splits at the first underscore found from the second character on, so a leading one stays in the
// family. "ACERO_S275" gives the family "ACERO" filled to 8 characters and the entry "S275" filled
// to 12. The name needs both parts: "ACERO" alone warns and returns false. On false both outputs
// are left blank, because they are set only once both parts have passed.
bool SeparaEspecificacion(std::string_view texto, std::string& familia, std::string& entrada) {
  const std::string t = rellena(texto, 12);
  familia = std::string(8, ' ');
  entrada = std::string(12, ' ');
  const std::size_t p = t.find('_', 1);
  const std::string f = p == std::string::npos ? std::string(recorta(t)) : t.substr(0, p);
  if (f.empty() || f.size() > 8) {
    lecdat::avisaTexto("SEGUIR", "* ATENCION * Especificación de gama incorrecta: " + t);
    return false;
  }
  const std::string e = p == std::string::npos ? std::string() : std::string(recorta(t.substr(p + 1)));
  if (e.empty() || e.size() > 12) {
    lecdat::avisaTexto("SEGUIR", "* ATENCION * Especificacion de componente incorrecta: ");
    return false;
  }
  familia = rellena(f, 8);
  entrada = rellena(e, 12);
  return true;
}

namespace {

using lecdat::avisa;
// The order is the column order of PROM: desdeCatalogo asks for each name and stores the answer in
// the same column, and porValores fills its row in this order from items 2 to 9 of the line.
constexpr const char* kNombresMaterial[kNIM] = {"E", "G", "Nu", "Rho", "Alfa", "SigE", "SigC", "SigP"};

// Holds the section while it is read. The three vectors have room rows and material m sits in row
// m - 1; MLMATE copies rows 1 to mayor into the model's arrays afterwards.
struct Materiales {
  int room = 0;
  std::vector<std::array<double, kNIM>> prom;
  std::vector<std::array<std::string, 2>> mats;
  std::vector<char> definido;
  int mayor = 0;
  // Set when a catalogue lacks its file or the entry. The reading goes on, and MLMATE turns the
  // flag into a failure after the last line.
  bool falloCatalogo = false;
};

// The line being read, kept: the catalogue it names is read through the same line buffer.
MarcaLinea marca;

void errorLinea() {
  lecdat::avisaTexto("SEGUIR", "** ERROR ** En lectura de Propiedades de Materiales\n   " + lecdat::lineaDelError(LugarDe(marca)));
  EstadoProceso = 1;
}

// Needs m between 1 and room; lectorMateriales checks the whole list of numbers before any row is
// touched.
void define(Materiales& M, int m) {
  M.definido[m - 1] = 1;
  M.mayor = std::max(M.mayor, m);
}

// The catalogue form: both names and the eight values of the entry. false on an error.
bool desdeCatalogo(Materiales& M, const std::vector<int>& numeros, const std::string& familia,
                   const std::string& entrada) {
  // Names and definition are recorded before the catalogue is asked, so a material whose lookup
  // fails is not also reported as a gap in the numbering.
  for (int m : numeros) {
    M.mats[m - 1] = {rellena(familia, 12), rellena(entrada, 12)};
    define(M, m);
  }
  for (int k = 0; k < kNIM; ++k) {
    const char* nombre = kNombresMaterial[k];
    int estado = 0;
    double valor = 0.0;
    lecdat::catalogo(familia, entrada, nombre, estado, valor, ".BDM");
    if (estado == 0 || estado == 3) {
      // A property the entry does not have (state 3) is stored as 0 with a warning, and the
      // remaining properties are still looked up.
      for (int m : numeros) M.prom[m - 1][k] = estado == 0 ? valor : 0.0;
      if (estado == 3)
        avisa("SEGUIR", {"** No existe la propiedad: " + std::string(nombre),
                         "   de la calidad: " + std::string(recorta(entrada)) + ", del material: " +
                             std::string(recorta(familia))});
    } else if (estado == 1) {
      // A material without its values would be read as one of zero stiffness.
      lecdat::avisaTexto("SEGUIR", "* ATENCION * No existe el archivo del material: " +
                                       std::string(recorta(familia)));
      M.falloCatalogo = true;
      // True although the lookup failed: false would make lectorMateriales stop at this line, and
      // the faults of later lines would go unsaid.
      return true;
    } else if (estado == 2) {
      // The catalogue has said what it lacks; the line that names it is said here.
      M.falloCatalogo = true;
      EstadoProceso = 0;  // the section is read to its end first
      ErrorDatosEn(LugarDe(marca), "El material " + std::string(recorta(familia)) + " " + std::string(recorta(entrada)) +
                      " no está en su catálogo");
      return true;
    } else {
      if (EstadoProceso == 0) EstadoProceso = 1;
      return false;
    }
  }
  return true;
}

// Gives every number of the list the same row of values. Only a negative value returns false and
// ends the section; an item that is not a number is a data error and the reading continues.
bool porValores(Materiales& M, const std::vector<int>& numeros) {
  const int n = lecdat::nItems();
  for (int m : numeros) M.mats[m - 1] = {rellena("-", 12), rellena("-", 12)};
  if (n == 1) lecdat::avisaTexto("SEGUIR", "Número de datos de materiales menor al esperado");
  // A value that is not a number would silently become 0: a data error of the line, and the
  // section is read on (the material stands, so that no gap is said of its number).
  bool valores = true;
  for (int i = 2; i <= n; ++i)
    if (!lecdat::esNumero(i)) {
      ErrorDatoItem(i, "un número", "el valor " + std::to_string(i - 1) + " del material");
      valores = false;
    }
  if (!valores) {
    for (int m : numeros) define(M, m);
    return true;
  }
  // Items left out count as 0, so a line with only its number warns and still defines a material
  // of zeros.
  auto v = [&](int i) { return i <= n ? lecdat::doble(i) : 0.0; };
  bool ok = true;
  // Notes the fault without returning, so that one pass reports all the negative values among
  // items 2 to 6.
  auto prueba = [&](int i, const char* mensaje) {
    if (v(i) < 0.0) {
      lecdat::avisaTexto("SEGUIR", mensaje);
      ok = false;
    }
  };
  prueba(2, "El módulo de elasticidad longitudinal debe ser >= 0.0");
  prueba(3, "El módulo de elasticidad transversal debe ser >= 0.0");
  prueba(4, "El coeficiente de Poisson debe ser >= 0.0");
  prueba(5, "El peso específico debe ser >= 0.0");
  prueba(6, "El coeficiente de dilatación lineal debe ser >= 0.0");
  if (v(7) < 0.0) {
    lecdat::avisaTexto("SEGUIR", "El límite elástico para pandeo debe ser >= 0.0");
    return false;
  }
  if (!ok) return false;
  // Items 8 and 9, when left out, take the value of item 7: a line that ends with 275 as item 7
  // stores 275 in the last three columns.
  std::array<double, kNIM> fila{v(2), v(3), v(4), v(5), v(6), v(7), n >= 8 ? v(8) : v(7),
                                n >= 9 ? v(9) : v(7)};
  // Derives whichever of G and Nu is missing from G = E / (2 (1 + Nu)). E = 210000 with Nu = 0.3
  // gives G = 80769.2; E = 210000 with G = 80000 gives Nu = 0.3125. When both are given, or both
  // are 0, they stay as read.
  if (fila[1] == 0.0 && fila[2] > 0.0) fila[1] = fila[0] * 0.5 / (fila[2] + 1.0);
  else if (fila[1] > 0.0 && fila[2] == 0.0) fila[2] = fila[0] * 0.5 / fila[1] - 1.0;
  for (int m : numeros) {
    M.prom[m - 1] = fila;
    define(M, m);
  }
  return true;
}

// Reads until the section ends or a line fails. It returns nothing: a failure reaches MLMATE
// through EstadoProceso and M.falloCatalogo.
void lectorMateriales(Materiales& M) {
  int desplazamiento = 0;
  std::vector<int> numeros;
  for (;;) {
    if (LeeLineaDatos() != 0) {
      return errorLinea();
    }
    // Taken before the line is interpreted, since a catalogue lookup replaces the buffer and later
    // messages must still name this line.
    marca = MarcaLineaDatos();
    const int n = lecdat::nItems();
    if (mismaPalabra(lecdat::tipo(1), "COMN")) continue;
    if (lecdat::esPalabra(1)) {
      if (lecdat::t4(1) == "MODI" && lecdat::t4(2) == "MATE") {
        // The offset replaces the former one and does not add to it. After an offset of 100,
        // material 3 is stored as 103 until another MODI line changes it.
        if (n <= 2) lecdat::avisaTexto("SEGUIR", "Faltan datos para MODIFICAR MATERIALES. Se ignora");
        else if (!lecdat::esEntero(3)) ErrorDatoItem(3, "un número entero", "el incremento de los números de material");
        else desplazamiento = lecdat::entero(3);
      } else if (lecdat::finDeSeccion()) {
        return;
      } else {
        lecdat::avisaLineaIgnorada(">MATERIALES");
      }
      continue;
    }
    if (!lecdat::esEntero(1) && !lecdat::esLista(1)) {
      ErrorDatoItem(1, "un número entero o una lista", "el número del material");
      continue;
    }
    // The list must not be empty past this point, because its smallest and largest numbers are
    // read next.
    numeros.clear();
    if (lecdat::esEntero(1)) {
      numeros.push_back(lecdat::entero(1));
    } else if (lecdat::numerosDeLista(1, numeros) != 0 || numeros.empty()) {
      if (EstadoProceso == 0) EstadoProceso = 1;
      return errorLinea();
    }
    // The range is checked before the offset is added, so that no sum leaves the integers.
    const long long menor = static_cast<long long>(*std::min_element(numeros.begin(), numeros.end())) + desplazamiento;
    const long long mayor = static_cast<long long>(*std::max_element(numeros.begin(), numeros.end())) + desplazamiento;
    if (menor < 1) {
      lecdat::avisaTexto("SEGUIR", "El número de materiales debe ser > 0");
      return errorLinea();
    }
    if (mayor > M.room) {
      lecdat::avisa("SEGUIR", {"Memoria insuficiente para materiales. ",
                               "Disponible: " + std::to_string(M.room) + ", necesaria: " +
                                   std::to_string(mayor)});
      return errorLinea();
    }
    // Both ends of the list were checked against 1 and room, so each sum fits an int and is a
    // valid row number.
    for (int& m : numeros) m += desplazamiento;
    bool ok = true;
    // A word as second item selects the catalogue form. With a third item the family and entry
    // come apart; otherwise the second item holds both, joined by an underscore.
    if (lecdat::esPalabra(2)) {
      std::string familia = lecdat::texto(2, 12), entrada;
      if (n > 2) entrada = lecdat::texto(3, 12);
      else SeparaEspecificacion(lecdat::texto(2, 12), familia, entrada);
      ok = desdeCatalogo(M, numeros, familia, entrada);
    } else {
      ok = porValores(M, numeros);
    }
    if (!ok) return errorLinea();
  }
}

}  // namespace

// Reads into temporary tables first, because the size of MATS and PROM is known only from the
// highest number read. NPM stays 0 until both arrays are filled, so an early return leaves no
// materials counted.
void MLMATE() {
  ContadoresModelo& c = Contadores;
  BarraEstado(6, "TEXTO", "Leyendo Propiedades de materiales ...");
  c.NPM = 0;
  auto falla = [] { lecdat::fallaGestor("** ERROR ** En lectura de materiales"); };
  const lecdat::Seccion s = lecdat::abreSeccion(">MAT", lecdat::titulo::kMateriales, "No se ha localizado la instrucción >MATERIALES");
  if (s == lecdat::Seccion::Fallo) return falla();
  if (s == lecdat::Seccion::Ausente) {
    BarraEstado(6, "TEXTO", "Fin de lectura de Propiedades de materiales");
    return;
  }
  c.NIM = kNIM;
  Materiales M;
  const int libres = lecdat::huecoDobles();
  // Each material needs kNIM doubles, so the free space divided by kNIM limits the highest number
  // accepted; 8000 free doubles allow at most 1000 materials.
  M.room = std::max(0, std::min(kMaxMateriales, libres / kNIM));
  M.prom.assign(M.room, {});
  M.mats.assign(M.room, {std::string(12, ' '), std::string(12, ' ')});
  M.definido.assign(M.room, 0);
  if (lecdat::abreCatalogo() != 0) return falla();
  lectorMateriales(M);
  // Kept so that a failed reading can be put back at the end, whatever the array calls leave in
  // EstadoProceso.
  int estado = EstadoProceso;

  // Materials are numbered 1..NPM: a number left out would leave an empty material in its row.
  const int npm = M.mayor;
  // Gaps are looked for only after a reading without errors, since one that stopped early may lack
  // later materials. With 1, 2 and 4 defined, npm is 4 and material 3 is reported; the first gap
  // ends the search.
  if (estado == 0) {
    for (int m = 1; m <= npm; ++m) {
      if (M.definido[m - 1]) continue;
      const int definidos = static_cast<int>(std::count(M.definido.begin(), M.definido.end(), 1));
      avisa("SEGUIR", {"** ERROR ** Núm. materiales definidos:" + lecdat::enCampo(definidos, 4) +
                           ", núm. más alto definido:" + lecdat::enCampo(npm, 4),
                       "        Numeración no válida: falta el material " + std::to_string(m)});
      lecdat::avisaTexto("SEGUIR", "** ERROR ** En lectura de Propiedades de Materiales");
      estado = 1;
      break;
    }
    if (M.falloCatalogo) estado = 1;
  }
  if (npm > 0) {
    int iMATS = 0, iPROM = 0;
    // MATS is looked up again after PROM is created, so that iMATS is its position once both
    // arrays exist.
    if (lecdat::creaBajoPar("####", "####", "MATS", "A12", npm, 2, iMATS) != 0 ||
        lecdat::creaBajoPar("####", "####", "PROM", "D", npm, kNIM, iPROM) != 0 ||
        BUSCA("MATS", iMATS) != 0)
      return falla();
    // Both arrays are stored by columns: with npm = 4, the E of material 2 is at iPROM + 1 and its
    // G at iPROM + 5. Names are copied as 12 characters with no terminator.
    for (int m = 0; m < npm; ++m) {
      for (int j = 0; j < 2; ++j) M.mats[m][j].copy(textoMD(iMATS + m + npm * j, 12), 12);
      for (int k = 0; k < kNIM; ++k) dobleMD(iPROM + m + npm * k) = M.prom[m][k];
    }
  }
  c.NPM = npm;
  BarraEstado(6, "TEXTO", "Fin de lectura de Propiedades de materiales");
  if (estado != 0) EstadoProceso = estado;
}

}  // namespace korvane

// One property of one catalogue entry in the working units: the file of a catalogue name, the
// look-up on the catalogue read, and the magnitude of each property identifier.
#include <cstdlib>
#include <filesystem>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "sections/sections.h"

namespace korvane {

namespace {

// Finds one property of one catalogue entry and converts it to the units asked for. PROCAT turns
// the catalogue name into a path, has CargaCatalogoMD read the file and copy it into the store
// arrays, and passes the catalogue read to CARPRO for the search and conversion. The arrays must
// already be open through PERFIL, or the look-up ends with estado 4. Outcomes come back in estado,
// while some failures also set the shared EstadoProceso. The file is read again on each PROCAT
// call that gets that far.
std::string& carpeta() {
  static std::string c;
  return c;
}

// The ranges are written out, so the result does not depend on the C locale. Dots and slashes fall
// outside them: a name such as "A/B" is refused.
bool caracterDeNombre(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

struct MagnitudPropiedad {
  const char* prop;
  const char* magnitud;
};
// Identifiers are case sensitive: "e" is a length and "E" a stress. An identifier used in a
// catalogue file but absent here makes CARPRO return estado 4.
constexpr MagnitudPropiedad kMagnitudes[] = {
    {"A", "AREA"},      {"Ay", "AREA"},     {"Az", "AREA"},     {"Aef", "AREA"},
    {"Iy", "MOM_INER"}, {"Iz", "MOM_INER"}, {"It", "MOM_INER"}, {"Im", "MOM_INER"},
    {"In", "MOM_INER"}, {"Wy", "MOD_RESI"}, {"Wz", "MOD_RESI"}, {"Wm", "MOD_RESI"},
    {"Wn", "MOD_RESI"}, {"ry", "LONGITUD"}, {"rz", "LONGITUD"}, {"rm", "LONGITUD"},
    {"rn", "LONGITUD"}, {"h", "LONGITUD"},  {"b", "LONGITUD"},  {"e", "LONGITUD"},
    {"e1", "LONGITUD"}, {"e2", "LONGITUD"}, {"ez", "LONGITUD"}, {"r", "LONGITUD"},
    {"h1", "LONGITUD"}, {"d", "LONGITUD"},  {"De", "LONGITUD"}, {"et", "LONGITUD"},
    {"p", "PESO_UL"},   {"E", "TENSION"},   {"G", "TENSION"},   {"SigE", "TENSION"},
    {"SigT", "TENSION"}, {"SigC", "TENSION"}, {"SigP", "TENSION"}, {"Nu", "Adim"},
    {"Alfa", "Adim"},   {"Rho", "PESO_ESP"}, {"PERF", ""},      {"CALI", ""},
};

void falloCARPRO(std::string_view tipo) {
  EstadoProceso = 1;
  AVISOT("SEGUIR", tipo == ".BDM" ? "** ERROR ** En la carga de las propiedades de un material del catálogo"
                                  : "** ERROR ** En la carga de las propiedades de un perfil del catálogo");
}

}  // namespace

void PonCarpetaCatalogos(std::string_view c) { carpeta() = std::string(c); }

// The folder set by PonCarpetaCatalogos wins over the environment variable, and an empty variable
// counts as unset. The installation root loses its last character, and ArchivoCatalogo adds its
// own slash.
std::string CarpetaCatalogos() {
  if (!carpeta().empty()) return carpeta();
  if (const char* e = std::getenv("KORVANE_CATALOGOS"); e && *e) return e;
  std::string raiz = kit::raizInstalacion();
  raiz.pop_back();
  return raiz;
}

std::string ArchivoCatalogo(std::string_view cat, std::string_view tipo) {
  std::string nombre(recorta(rellena(cat, 8)));
  if (nombre.empty()) return {};
  // A catalogue name names a file of its folder and nothing else.
  for (char c : nombre)
    if (!caracterDeNombre(c)) return {};
  const char* sub = nullptr;
  if (tipo == ".PER") sub = "Perfiles";
  else if (tipo == ".BDM") sub = "Materiales";
  else return {};
  // "IPE" with ".PER" gives the folder followed by "/Perfiles/IPE.PER".
  return CarpetaCatalogos() + "/" + sub + "/" + nombre + std::string(tipo);
}

void BUSMAG(std::string_view prop, std::string& magnitud) {
  for (const auto& m : kMagnitudes) {
    // Both sides are padded to 4 characters, so "A" and "A   " match.
    if (rellena(prop, 4) == rellena(m.prop, 4)) {
      magnitud = rellena(m.magnitud, 8);
      return;
    }
  }
  AVISOT("SEGUIR", " Propiedad de entrada " + std::string(recorta(prop)) + " no válida");
  EstadoProceso = 1;
  AVISOT("ATENCION_NoA", "En BUSMAG");
}

void CARPRO(std::string_view entrada, std::string_view cat, std::string_view prop,
            std::string_view sistema, std::string_view modo, int& estado, double& valor,
            const Catalogo& c, std::string_view tipo) {
  estado = 0;
  // Names in the catalogue are held at 12 characters, so the one asked for is padded before
  // comparing; the first match wins.
  const std::string e12 = rellena(entrada, 12);
  int fila = 0;
  for (int i = 1; i <= c.NE; ++i)
    if (c.IPER[i - 1] == e12) {
      fila = i;
      break;
    }
  if (fila == 0) {
    estado = 2;
    // Without "SI" a missing entry is only told by estado 2, with no box and EstadoProceso
    // unchanged; valor keeps what the caller had in it.
    if (!mismaPalabra(modo, "SI")) return;
    const std::string gama(recorta(rellena(cat, 8)));
    const std::string ultimo = c.NE > 0 ? std::string(recorta(c.IPER[c.NE - 1])) : std::string();
    // A material of a materials catalogue is named as such: it is no profile.
    const bool material = tipo == ".BDM";
    // What is wrong and what to do come first; what was being done follows.
    const std::string que = material ? "el material " : "el perfil ";
    std::vector<std::string> l = {
        "** ERROR ** El catálogo " + gama + " no tiene " + que + std::string(recorta(e12)) + ".",
        (material ? "No existe el material   :" : "No existe el perfil     :") + gama + " " +
            std::string(recorta(e12)),
        (material ? "Último material del archivo:" : "Último perfil de la gama:") + gama + " " + ultimo,
        "   Dé un nombre del catálogo, o añada esa entrada a su archivo."};
    AVISOS("SEGUIR", l, 80, static_cast<int>(l.size()));
    return falloCARPRO(tipo);
  }
  std::string p = rellena(prop, 4);
  for (int j = 0; j < c.NREL; ++j)
    if (c.IREL[j] == p) {
      // The output column of IREL starts at NRMAX, the capacity, and not at NREL: with NRMAX = 30,
      // relation j = 2 has its output at 32. The first relation that fits is applied once, and its
      // output is not redirected again.
      p = c.IREL[c.NRMAX + j];
      break;
    }
  valor = 0.0;
  // A relation to "0" is a valid answer: the value is 0 and estado stays 0, unlike the unknown
  // property below, which gives 0 with estado 3.
  if (p[0] == '0') return;
  int columna = 0;
  for (int k = 1; k <= c.NP; ++k)
    if (c.IPRO[k - 1] == p) {
      columna = k;
      break;
    }
  if (columna == 0) {
    estado = 3;
    return;
  }
  std::string magnitud;
  const int antes = EstadoProceso;
  // BUSMAG tells failure only through EstadoProceso, so the flag is cleared first to separate its
  // error from an earlier one. The earlier value is put back on success.
  EstadoProceso = 0;
  BUSMAG(p, magnitud);
  if (EstadoProceso != 0) {
    estado = 4;  // a property of the file that has no magnitude cannot be converted
    return;
  }
  EstadoProceso = antes;
  double factor = 1.0;
  if (!mismaPalabra(magnitud, "Adim")) {
    std::string unidad;
    // UNISIS gives the unit that the system uses for this magnitude, and FACUNI the factor from
    // the file's unit to it. With a factor of 100, a 12.5 in the file returns 1250. Dimensionless
    // properties skip this and keep factor 1.
    if (UNISIS(sistema, magnitud, unidad) != 0 || FACUNI(c.IDUN[columna - 1], unidad, factor) != 0) {
      estado = 4;
      return falloCARPRO(tipo);
    }
  }
  valor = factor * c.valor(fila, columna);
}

int CargaCatalogoMD(std::string_view archivo, std::string_view modo, Catalogo& c) {
  IndicesCatalogo ind;
  int nemax = 0, npmax = 0, nrmax = 0;
  // This first search supplies the limits for LEECAT and stops before any reading when the arrays
  // are not there. The indices are searched again after the read, in case the store has moved
  // meanwhile.
  if (PERMEM("BUSC", ind, nemax, npmax, nrmax) != 0) return 4;
  int leido = 0, falta = 0;
  LEECAT(archivo, c, nemax, npmax, nrmax, leido, falta, modo);
  // Tested before leido, so that a missing file gives 1 and not the 4 of a malformed one.
  if (falta == 1) return 1;
  if (leido == 0) return 4;  // the catalogue is malformed (reported by its reader)
  // The in-memory catalogue holds the file read last.
  if (PERMEM("BUSC", ind, nemax, npmax, nrmax) != 0) return 4;
  // The full capacity is copied, not just NE entries, so nothing of the previous file remains.
  // Catalogue and store share the layout by columns, which allows one flat loop.
  for (int i = 0; i < nemax * npmax; ++i) dobleMD(ind.PRPE + i) = c.PRPE[i];
  // The copy writes no terminator and no padding; it relies on the names being held at their full
  // 12 characters.
  for (int i = 0; i < nemax; ++i) c.IPER[i].copy(textoMD(ind.IPER + i, 12), 12);
  for (int k = 0; k < npmax; ++k) {
    c.IPRO[k].copy(textoMD(ind.IPRO + k, 4), 4);
    c.IDUN[k].copy(textoMD(ind.IDUN + k, 8), 8);
  }
  for (int j = 0; j < 2 * nrmax; ++j) c.IREL[j].copy(textoMD(ind.IREL + j, 4), 4);
  return 0;
}

void PROCAT(std::string_view cat, std::string_view entrada, std::string_view prop,
            std::string_view sistema, std::string_view modo, int& estado, double& valor,
            std::string_view tipo) {
  estado = 0;
  IndicesCatalogo ind;
  int nemax = 0, npmax = 0, nrmax = 0;
  if (PERMEM("BUSC", ind, nemax, npmax, nrmax) != 0) {
    estado = 4;
    return;
  }
  const std::string archivo = ArchivoCatalogo(cat, tipo);
  // An unacceptable name or type ends as estado 1, the same as a missing file, and valor is left
  // untouched.
  if (archivo.empty()) {  // no file can bear that name
    estado = 1;
    if (mismaPalabra(modo, "SI")) AvisoSinCatalogo(std::string(recorta(cat)) + std::string(tipo));
    return;
  }
  Catalogo c;
  estado = CargaCatalogoMD(archivo, modo, c);
  if (estado != 0) return;
  CARPRO(entrada, cat, prop, sistema, modo, estado, valor, c, tipo);
}

void AvisoSinCatalogo(std::string_view nombre) {
  std::vector<std::string> l = {"* ATENCION * No existe el archivo de perfiles o materiales",
                                "  para la gama o material: " + textoDeNombre(nombre)};
  AVISOS("SEGUIR", l, 80, 2);
}

}  // namespace korvane

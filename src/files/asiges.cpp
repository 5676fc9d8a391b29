// The five global files of a model, the pool of units handed out by UNILOG, and the file-name
// check.
#include <climits>

#include <array>
#include <set>

#include "files/files.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

int IFENT = 0, IFSAL = 0, IFEVD = 0, IFERR = 0, IFAVS = 0;

namespace {

constexpr int kPrimeraUnidadLibre = 31;
constexpr int kUltimaUnidadLibre = 45;
// A name is too long when the system cannot take it: a path of PATH_MAX bytes with its end, a
// part between slashes of NAME_MAX. (A path beside the model, in a folder of a real user's
// tree, often runs past a hundred characters.)
constexpr std::size_t kLargoRuta = PATH_MAX - 1, kLargoParte = NAME_MAX;

struct Global {
  const char* clave;
  int* unidad;
  std::string nombre;
};

std::array<Global, 5>& globales() {
  static std::array<Global, 5> g = {{{"NFENT", &IFENT, {}},
                                     {"NFSAL", &IFSAL, {}},
                                     {"NFEVD", &IFEVD, {}},
                                     {"NFERR", &IFERR, {}},
                                     {"NFAVS", &IFAVS, {}}}};
  return g;
}

Global* buscaClave(std::string_view clave) {
  for (Global& g : globales())
    if (mismaPalabra(clave, g.clave)) return &g;
  return nullptr;
}

std::set<int>& unidadesDadas() {
  static std::set<int> s;
  return s;
}

bool esDatos(const Global& g) { return &g == &globales()[0]; }

// Another key that holds the unit, if any.
const Global* otroCon(const Global& g, int unidad) {
  for (const Global& o : globales())
    if (&o != &g && unidad != 0 && *o.unidad == unidad) return &o;
  return nullptr;
}

int falla(int& estado, const std::string& texto) {
  AVISOT("ERROR", "** ERROR ** En la apertura de los archivos del modelo: " + texto);
  estado = 1;
  return 1;
}

}  // namespace

int UNILOG(std::string_view modo, int& unidad) {
  if (mismaPalabra(modo, "PIDE")) {
    for (int u = kPrimeraUnidadLibre; u <= kUltimaUnidadLibre; ++u)
      if (!unidadesDadas().count(u) && !rt::unidadConectada(u)) {
        unidadesDadas().insert(u);
        unidad = u;
        return 0;
      }
    AVISOT("ERROR", "** ERROR ** En UNILOG: no quedan unidades libres entre 31 y 45");
    return 1;
  }
  if (mismaPalabra(modo, "LIBE")) {
    unidadesDadas().erase(unidad);
    return 0;
  }
  AVISOT("ERROR", "** ERROR ** En UNILOG: modo desconocido (" + std::string(recorta(modo)) + ")");
  return 1;
}

void DevuelveUnidad(int unidad) { static_cast<void>(UNILOG("LIBE", unidad)); }

int ASIGES(std::string_view clave, std::string_view nombre, int& estado) {
  Global* g = buscaClave(clave);
  if (!g) return falla(estado, "clave de archivo desconocida (" + std::string(recorta(clave)) + ")");
  std::string n(recortaAmbos(nombre));
  if (n.empty()) return falla(estado, "falta el nombre del archivo de " + std::string(g->clave));
  if (n == g->nombre && *g->unidad != 0 && rt::unidadConectada(*g->unidad)) {
    if (esDatos(*g) || !rt::unidadRota(*g->unidad)) return 0;
    // A file that a write failed on is written anew: the failure may have passed (space freed).
    if (!otroCon(*g, *g->unidad)) {
      // Its write failed and was told then; the close can only tell the same again.
      static_cast<void>(rt::cierraUnidad(*g->unidad));
      DevuelveUnidad(*g->unidad);
    }
    *g->unidad = 0;
    g->nombre.clear();
  }

  int nueva = 0;
  int conectada = rt::unidadDeArchivo(n);
  if (const Global* o = otroCon(*g, conectada)) {
    if (esDatos(*g) || esDatos(*o))
      return falla(estado, "el archivo " + textoDeNombre(n) + " es a la vez el archivo de datos y el de " +
                               std::string(esDatos(*g) ? o->clave : g->clave) +
                               "; no se abre para no escribir sobre los datos");
    nueva = conectada;
  } else {
    if (UNILOG("PIDE", nueva) != 0) {
      estado = 1;
      return 1;
    }
    // The outputs are written anew and kept whole: a command that cannot finish one (a full
    // disk) leaves it as the last command that did left it. The messages of a load are this
    // run's from its start; a listing is replaced only by one that a command of this run
    // writes, so that a run that fails before it keeps the last good one.
    const bool mensajes = g->unidad == &IFERR || g->unidad == &IFAVS;
    const int abierta =
        esDatos(*g) ? rt::abreUnidad(nueva, n, rt::Forma::Formateado, rt::Estado::Viejo)
                    : rt::abreUnidadProtegida(nueva, n, mensajes ? rt::Contenido::Nuevo : rt::Contenido::NuevoSiSeEscribe);
    if (abierta != 0) {
      std::string motivo = rt::ultimoError();
      DevuelveUnidad(nueva);
      // A listing or a message file that cannot be made (no permission, a read-only disk) is a
      // file that cannot be written, whatever stops for want of it.
      if (!esDatos(*g)) AnotaFallo(Fallo::Irrecuperable);
      return falla(estado, motivo);
    }
    // A file written anew starts from its first page, even one of the name a model before had.
    int lineas = 0;
    CabeceraPagina(nueva, lineas, 1);
  }
  int vieja = *g->unidad;
  *g->unidad = nueva;
  g->nombre = n;
  if (vieja != 0 && vieja != nueva && !otroCon(*g, vieja)) {
    int r = rt::cierraUnidad(vieja);
    DevuelveUnidad(vieja);
    if (r != 0) return falla(estado, rt::ultimoError());
  }
  return 0;
}

std::string NombreArchivoGlobal(std::string_view clave) {
  Global* g = buscaClave(clave);
  return g ? g->nombre : std::string();
}

int AbreArchivosGlobales(std::string_view base, std::string_view datos, int& estado) {
  std::string b(recortaAmbos(base));
  if (!recorta(datos).empty() && ASIGES("NFENT", datos, estado) != 0) return 1;
  // The errors and warnings files first, so that a failure of the others is filed there.
  static const char* const kSalidas[][2] = {
      {"NFERR", ".err"}, {"NFAVS", ".avs"}, {"NFSAL", ".rst"}, {"NFEVD", ".evd"}};
  for (const auto& s : kSalidas)
    if (ASIGES(s[0], b + s[1], estado) != 0) return 1;
  return 0;
}

int VaciaArchivosGlobales() {
  int r = 0;
  for (const Global& g : globales())
    if (*g.unidad != 0 && !esDatos(g) && rt::unidadConectada(*g.unidad) && rt::vacia(*g.unidad) != 0)
      r = 1;
  return r;
}

void MarcaListadosIncompletos(std::string_view motivo) {
  int anterior = 0;
  for (int u : {IFSAL, IFEVD}) {
    if (u == 0 || u == anterior || !rt::enTrabajo(u)) continue;
    anterior = u;
    rt::escribeLinea(u, "");
    rt::escribeLinea(u, " *** LISTADO INCOMPLETO: " + std::string(motivo) + " ***");
  }
}

int ConfirmaMensajes() {
  int r = VaciaArchivosGlobales();
  for (int u : {IFERR, IFAVS})
    if (u != 0 && rt::confirma(u) != 0) r = 1;
  return r;
}

int ConfirmaArchivos() {
  int r = VaciaArchivosGlobales();
  if (rt::confirmaTodas() != 0) r = 1;
  return r;
}

int CierraArchivosGlobales() {
  // What the last command wrote is the files' before they close, and a failure of one is told
  // in the others while they are open.
  int r = ConfirmaArchivos();
  for (Global& g : globales())
    if (LiberaArchivoGlobal(g.clave) != 0) r = 1;
  return r;
}

int LiberaArchivoGlobal(std::string_view clave) {
  Global* g = buscaClave(clave);
  if (!g) return 1;
  int u = *g->unidad;
  *g->unidad = 0;
  g->nombre.clear();
  if (u == 0 || otroCon(*g, u)) return 0;
  const int r = rt::cierraUnidad(u);
  DevuelveUnidad(u);
  return r != 0 ? 1 : 0;
}

int CompruebaNombre(std::string_view nombre) {
  const std::string_view n = recortaAmbos(nombre);
  bool largo = n.size() > kLargoRuta;
  for (std::size_t p = 0; !largo && p < n.size();) {
    const std::size_t barra = std::min(n.find('/', p), n.size());
    largo = barra - p > kLargoParte;
    p = barra + 1;
  }
  if (largo) {
    AVISOT("ATENCION", "* ATENCION * Nombre del archivo (            ) demasiado largo");
    return 1;
  }
  if (n.empty()) {
    AVISOT("ATENCION", "* ATENCION * Nombre del archivo (            ) demasiado corto");
    return 1;
  }
  return 0;
}

}  // namespace korvane

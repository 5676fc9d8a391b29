// The section "*CONTROL DE LA EJECUCION": reading switches, output word lists, interactive
// control; and the decoding of the word lists that the echo shares.
#include <array>
#include <string>
#include <vector>

#include "files/files.h"
#include "input/control_ejecucion.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

using namespace diseno;

// Reads the execution control section of the input file and keeps its output choices in the store
// as two compact word lists. LECCOE starts from the values in force, turned into text, lets the
// keys of the file replace them, checks the three main flags and writes all of it back.
// DecodificaSalidas opens the stored lists into named switches and codifica packs them again; both
// use the same word tables, so the two directions agree. The echo of the options also calls
// DecodificaSalidas and relies on the order of those tables.
struct Eleccion {
  const char* palabra;
  const char* texto;
};
constexpr Eleccion kIteraciones[] = {{"ITNI", "NINGUNA"}, {"ITTO", "TODAS"}, {"ITIN", "INICIAL"},
                                     {"ITFI", "FINAL"},   {"ITIF", "INI_FIN"}};
// Entry i here and entry i of kClavesDiseno name the same switch, the first in the stored list and
// the second as a key of the file: VCOS and COSTES are both entry 5. The two tables have to change
// together.
constexpr std::array<const char*, 8> kPalabrasDiseno = {"VDIS", "FOBJ", "REST", "DFOB",
                                                        "DRES", "VCOS", "ANAL", "OPTI"};
constexpr std::array<const char*, 8> kClavesDiseno = {"VARIABLES", "FOBJ",   "REST",
                                                      "DFOBJ",     "DREST",  "COSTES",
                                                      "ANALISIS",  "OPTIMIZACION"};
// Paired by position with kClavesOptimizacion in the same way: MULT and MULTI are both entry 3.
constexpr std::array<const char*, 10> kPalabrasOptimizacion = {
    "VARS", "FOBJ", "REST", "MULT", "DFOB", "DRES", "PARP", "INFA", "IEVO", "RESF"};
constexpr std::array<const char*, 10> kClavesOptimizacion = {
    "VARIABLES", "FOBJ", "REST", "MULTI", "DFOBJ", "DREST", "PARPEN", "INFALG", "INFEVO", "RESF"};

template <std::size_t N>
void decodifica(const std::vector<std::string>& lista, const std::array<const char*, N>& palabras,
                std::string& iteraciones, std::array<std::string, N>& switches) {
  // The outputs are reset first, so a word missing from the list means "NO". The order of the
  // words does not matter: ITFI, REST, VDIS gives "FINAL   " with switches 0 and 2 on. If two
  // iteration words appear, the later one wins.
  iteraciones = std::string(8, ' ');
  switches.fill("NO");
  for (const std::string& w : lista) {
    for (const Eleccion& e : kIteraciones)
      if (mismaPalabra(w, e.palabra)) iteraciones = rellena(e.texto, 8);
    for (std::size_t i = 0; i < N; ++i)
      if (mismaPalabra(w, palabras[i])) switches[i] = "SI";
  }
}

// The list written again from its first word: the iteration word, then the words that are on.
template <std::size_t N>
std::vector<std::string> codifica(const std::string& iteraciones,
                                  const std::array<const char*, N>& palabras,
                                  const std::array<std::string, N>& switches) {
  std::vector<std::string> v;
  // Each choice compares on its own length.
  for (const Eleccion& e : kIteraciones)
    if (iteraciones.compare(0, std::string_view(e.texto).size(), e.texto) == 0) {
      v.emplace_back(e.palabra);
      break;
    }
  for (std::size_t i = 0; i < N; ++i)
    if (switches[i] == "SI") v.emplace_back(palabras[i]);
  // One iteration word and at most 10 switches make 11 words, so this fills the list with blank
  // words up to 15 and never cuts it.
  v.resize(15, "    ");
  return v;
}

std::string siNo(int bandera) { return bandera == 1 ? "SI" : "NO"; }

}  // namespace

// Both lists are read before s is touched, so a return of 1 leaves s as it was.
int DecodificaSalidas(SalidasResultados& s) {
  std::vector<std::string> ird, iro;
  if (!leePalabras("DAT_IRD", ird) || !leePalabras("DAT_IRO", iro)) return 1;
  decodifica(ird, kPalabrasDiseno, s.iteracionesDiseno, s.diseno);
  decodifica(iro, kPalabrasOptimizacion, s.iteracionesOptimizacion, s.optimizacion);
  return 0;
}

// The values in force are loaded as text first, so a key, a block or the whole section that is
// absent keeps what was set before. The flags in controlEjecucion change only after the reading
// and the check have passed.
void LECCOE() {
  ParDiseno par;
  if (!par.ok()) return ErrorIrrecuperable("LECCOE");
  ControlEjecucion& ce = controlEjecucion;
  std::string vavi = siNo(ce.VAVI), eco = siNo(ce.ECO), chedat = siNo(ce.CHEDAT);
  SalidasResultados s;
  if (DecodificaSalidas(s) != 0) return ErrorIrrecuperable("LECCOE");
  std::string repfu = siNo(ce.REPFU);

  // The blocks of this section are read with the warning switch as it stood on entry.
  const int aviso = ce.VAVI;
  int noSeccion = 0;
  if (LOCTEXTO(NombreArchivoGlobal("NFENT"), "*CONTROL DE LA EJECUCION", "//", "//", "TEXTO", IFENT,
               0, noSeccion) != 0)
    return ErrorIrrecuperable("LECCOE");
  if (noSeccion == 0) {
    bool fallo = false;
    // v is replaced only when the key was found (no == 0). A failure is just noted in fallo, and
    // the single error is raised once the blocks have been gone through.
    auto lee = [&](std::string_view clave, std::string& v, std::size_t ancho) {
      std::string t;
      int no = 1;
      if (VARBLQA(clave, t, aviso, no, ce.CHEDAT) != 0) fallo = true;
      if (no == 0) v = rellena(t, ancho);
    };
    // True only when the block was copied and nothing has failed so far, so after a failure the
    // keys of the later blocks are not looked up.
    auto bloque = [&](std::string_view titulo, std::string_view modo, int avisoBloque) {
      int no = 1;
      if (CopiaBloque(titulo, modo, avisoBloque, no) != 0) fallo = true;
      return !fallo && no == 0;
    };
    auto borra = [&] {
      int estado = 0;
      if (BORBLQ(0, estado) != 0 || estado != 0) fallo = true;
    };
    if (bloque(".>CHEQUEO DE DATOS.", "LINEA", 0)) {
      lee("VAVI", vavi, 2);
      lee("ECO", eco, 2);
      lee("CHEDAT", chedat, 2);
    }
    borra();
    if (bloque(".>SALIDA DE RESULTADOS DE DISEÑO.", "TEXTO", aviso)) {
      lee("ITERACIONES", s.iteracionesDiseno, 8);
      // Key i fills switch i, which is why the key table must keep the order of the word table.
      for (std::size_t i = 0; i < kClavesDiseno.size(); ++i) lee(kClavesDiseno[i], s.diseno[i], 2);
      borra();
    }
    if (bloque(".>SALIDA DE RESULTADOS DE OPTIMIZACION.", "LINEA", aviso)) {
      lee("ITERACIONES", s.iteracionesOptimizacion, 8);
      for (std::size_t i = 0; i < kClavesOptimizacion.size(); ++i)
        lee(kClavesOptimizacion[i], s.optimizacion[i], 2);
      borra();
    }
    if (bloque(".>CONTROL INTERACTIVO.", "LINEA", aviso)) {
      lee("REPFU", repfu, 2);
      borra();
    }
    if (fallo) return ErrorIrrecuperable("LECCOE");
  }

  const std::pair<const char*, const std::string*> banderas[] = {
      {"VAVI", &vavi}, {"ECO", &eco}, {"CHEDAT", &chedat}};
  // These three must be exactly "SI" or "NO"; "S", padded to two characters, is refused. REPFU and
  // the output switches are not checked here, and any text other than "SI" counts as off for them.
  for (auto [nombre, valor] : banderas) {
    if (*valor != "SI" && *valor != "NO") {
      AVISO1("IFERR", "** ERROR ** Parametro " + std::string(nombre) + " =" + *valor + " no valido");
      return ErrorIrrecuperable("LECCOE");
    }
  }
  ce.VAVI = vavi == "SI" ? 1 : 0;
  ce.ECO = eco == "SI" ? 1 : 0;
  ce.CHEDAT = chedat == "SI" ? 1 : 0;
  // The lists are rebuilt from scratch: "TODAS   " with design switches 0 and 5 on becomes ITTO,
  // VDIS, VCOS and 12 blank words.
  if (!escPalabras("DAT_IRD", codifica(s.iteracionesDiseno, kPalabrasDiseno, s.diseno)) ||
      !escPalabras("DAT_IRO",
                   codifica(s.iteracionesOptimizacion, kPalabrasOptimizacion, s.optimizacion)))
    return ErrorIrrecuperable("LECCOE");
  ce.REPFU = repfu == "SI" ? 1 : 0;
}

}  // namespace korvane

// HUECO and MEMDISP: the free room of the store, and the heap budget of the analysis.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "files/files.h"
#include "memory/almacen.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

int HUECO(std::string_view tipo, int& cantidad, int& inicio) {
  md::Tipo t = md::tipoDe(tipo);
  if (!t.valido()) {
    md::aviso("** ERROR ** En HUECO. Tipo de variable no válido (" + std::string(tipo) + ")");
    return 1;
  }
  md::Almacen& a = md::almacen();
  bool entradaNueva = a.entradasLibres.empty();
  std::int64_t limite = md::limiteDatos(entradaNueva);
  // The most words one block can have: the end of the data area or a free block.
  std::int64_t palabras = 0;
  if (a.finDatos <= limite) {
    palabras = std::max<std::int64_t>(0, limite - md::alinea(a.finDatos + 1, t.alineacion) + 1);
    // Longest blocks first: a block no longer than the best so far cannot beat it.
    for (auto it = a.huecos.porLargo.rbegin(); it != a.huecos.porLargo.rend(); ++it) {
      auto [largo, b] = *it;
      if (largo <= palabras) break;
      palabras = std::max<std::int64_t>(palabras, static_cast<std::int64_t>(b) + largo - md::alinea(b, t.alineacion));
    }
  }
  std::int64_t n = palabras * 4 / t.bytes;
  cantidad = static_cast<int>(std::min<std::int64_t>(n, INT_MAX));
  // Where CREA would put that many elements.
  int ini = 0, hueco = 0;
  md::eligeSitio(md::palabrasDe(t, cantidad), t.alineacion, true, ini, hueco);
  inicio = md::indiceVista(t, ini);
  return 0;
}

void PonMemoriaDisponibleMD(std::int64_t bytes) { md::almacen().memoriaDisponible = bytes; }

namespace {
constexpr std::int64_t kSinVariable = -1, kVariableNoValida = -2;

// The budget named in the environment; kSinVariable when it is not set, kVariableNoValida when
// it is set to what is no number of bytes (a word, a negative number, 1e30).
std::int64_t memoriaDelEntorno() {
  if (const char* v = std::getenv("KORVANE_MEMORIA_ANALISIS")) {
    char* fin = nullptr;
    double d = std::strtod(v, &fin);
    if (fin != v && *fin == '\0' && d >= 0 && d < 9.0e18) return static_cast<std::int64_t>(d);
    return kVariableNoValida;
  }
  return kSinVariable;
}
}  // namespace

bool MemoriaDisponibleFijadaMD() { return OrigenMemoriaDisponibleMD() != 0; }

int OrigenMemoriaDisponibleMD() {
  if (md::almacen().memoriaDisponible >= 0) return 1;
  return memoriaDelEntorno() >= 0 ? 2 : 0;
}

int MEMDISP(std::int64_t& cantidad, std::string_view tipo, int informe) {
  std::int64_t bytes = md::almacen().memoriaDisponible;
  if (bytes < 0) bytes = memoriaDelEntorno();
  if (bytes == kVariableNoValida) {
    // A budget the user asked for and mistyped is refused: the analysis would otherwise plan
    // with another one without a word.
    const std::string l[2] = {"** ERROR ** En MEMDISP: presupuesto de memoria del análisis no válido",
                              "KORVANE_MEMORIA_ANALISIS = " + std::string(std::getenv("KORVANE_MEMORIA_ANALISIS")) +
                                  " fuera de 0 a 9E18 bytes"};
    AVISOS("ERROR", l, 79, 2);
    return 1;
  }
  if (bytes < 0) {
    // A quarter of the physical memory: under overcommit nothing better can be known.
    const long paginas = sysconf(_SC_PHYS_PAGES), tam = sysconf(_SC_PAGE_SIZE);
    bytes = (paginas > 0 && tam > 0) ? static_cast<std::int64_t>(paginas) * tam / 4
                                     : std::int64_t{1'000'000'000};
  }
  std::string unidad;
  if (mismaPalabra(tipo, "B")) {
    cantidad = bytes;
    unidad = " bytes";
  } else {
    md::Tipo t = md::tipoDe(tipo);
    if (t.clase != 'E' && t.clase != 'R' && t.clase != 'D') {
      md::aviso("** ERROR ** En MEMDISP. Tipo no válido (" + std::string(tipo) + ")");
      return 1;
    }
    cantidad = bytes / t.bytes;
    unidad = " elementos de tipo " + std::string(recorta(tipo));
  }
  if (informe == 1) md::informa(" * AVISO * Memoria disponible: " + std::to_string(cantidad) + unidad);
  return 0;
}

double PresupuestoMemoriaAnalisis() {
  std::int64_t bytes = 0;
  if (MEMDISP(bytes, "B", 0) != 0) return -1.0;
  return static_cast<double>(bytes);
}

void PonPresupuestoMemoriaAnalisis(double bytes) {
  PonMemoriaDisponibleMD(bytes < 0.0 ? -1 : static_cast<std::int64_t>(std::llround(bytes)));
}

}  // namespace korvane

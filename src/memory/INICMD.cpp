// The store's words, its state block and initialisation, and the typed views.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "files/files.h"
#include "memory/almacen.h"
#include "memory/memory.h"

namespace korvane {

namespace md {

Almacen& almacen() {
  static Almacen a;
  return a;
}

namespace {

// Shared pair: arrays under it are seen under every pair.
constexpr Clave kParComun = {'#', '#', '#', '#', '#', '#', '#', '#'};

// Ranges at least this long are given back to the system page by page instead of written.
constexpr std::size_t kBytesDevolver = 1 << 16;

bool reserva(Almacen& a, int palabras) {
  if (a.w != nullptr && a.capacidad == palabras) {
    // Same size: the pages go back to the system and read as zero when touched again.
    if (madvise(a.w, a.bytesMapa, MADV_DONTNEED) != 0) std::memset(a.w, 0, a.bytesMapa);
    return true;
  }
  if (a.w != nullptr) {
    munmap(a.w, a.bytesMapa);
    a.w = nullptr;
    a.bytesMapa = 0;
    a.capacidad = 0;
  }
  std::size_t bytes = static_cast<std::size_t>(palabras) * 4;
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                 -1, 0);
  if (p == MAP_FAILED) return false;
  // Large models touch most of the store: one fault per huge page instead of one per small one
  // (only advice: the store works the same without).
  madvise(p, bytes, MADV_HUGEPAGE);
  a.w = static_cast<std::int32_t*>(p);
  a.bytesMapa = bytes;
  a.capacidad = palabras;
  return true;
}

}  // namespace

namespace {
void vacia(Almacen& a) {
  a.finDatos = 0;
  a.nEntradas = 0;
  a.entradasLibres.clear();
  a.huecos.vacia();
  a.indice.clear();
  a.registro.clear();
  a.nRegistros = 0;
}
}  // namespace

int iniciaPalabras(int palabras) {
  Almacen& a = almacen();
  if (palabras < kPalabrasEntradaMD || !reserva(a, palabras)) {
    aviso("** ERROR ** En INICMD. No se puede reservar la memoria dinámica de " +
          std::to_string(palabras) + " palabras");
    vacia(a);
    return 1;
  }
  vacia(a);
  return 0;
}

void ceros(int ini, int n) {
  if (n <= 0) return;
  std::uint8_t* p = bytesPalabra(ini);
  std::size_t bytes = static_cast<std::size_t>(n) * 4;
  if (bytes >= kBytesDevolver) {
    // Whole pages inside the range are dropped (they read as zero), only the ends are written.
    const std::uintptr_t pagina = 4096;
    std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
    std::uintptr_t b = a + bytes;
    std::uintptr_t pa = (a + pagina - 1) & ~(pagina - 1);
    std::uintptr_t pb = b & ~(pagina - 1);
    if (pb > pa && madvise(reinterpret_cast<void*>(pa), pb - pa, MADV_DONTNEED) == 0) {
      std::memset(p, 0, pa - a);
      std::memset(reinterpret_cast<void*>(pb), 0, b - pb);
      return;
    }
  }
  std::memset(p, 0, bytes);
}

std::uint8_t* bytesPalabra(int palabra) {
  Almacen& a = almacen();
  assert(palabra >= 1 && palabra <= a.capacidad + 1);
  return reinterpret_cast<std::uint8_t*>(a.w + (palabra - 1));
}

}  // namespace md

int INICMD(int palabras) {
  md::Almacen& a = md::almacen();
  int r = md::iniciaPalabras(palabras);
  a.par = md::kParComun;
  return r;
}

int capacidadMD() { return md::almacen().capacidad; }

int PalabrasPorDefectoMD() {
  const long paginas = sysconf(_SC_PHYS_PAGES), tam = sysconf(_SC_PAGE_SIZE);
  if (paginas <= 0 || tam <= 0) return kPalabrasMD;
  const double palabras = static_cast<double>(paginas) * static_cast<double>(tam) / 2.0 / 4.0;
  return static_cast<int>(std::clamp(palabras, static_cast<double>(kPalabrasMD),
                                     static_cast<double>(kPalabrasMaximasMD)));
}

int PalabrasAlmacenMD(int porDefecto) {
  const char* v = std::getenv(kVariablePalabrasMD);
  if (v == nullptr) return porDefecto;
  char* fin = nullptr;
  const double d = std::strtod(v, &fin);
  // NaN and infinities fail the comparisons; a fraction of a word is no size either.
  if (fin != v && *fin == '\0' && d >= kPalabrasMinimasMD && d <= kPalabrasMaximasMD &&
      d == std::floor(d))
    return static_cast<int>(d);
  // A size the user asked for and mistyped is refused: the model would otherwise be read into
  // another store without a word.
  const std::string l[3] = {"** ERROR ** En INICMD: tamaño del almacén de trabajo no válido",
                            std::string(kVariablePalabrasMD) + " = " + v,
                            "   (ha de ser un número entero de palabras de " +
                                std::to_string(kPalabrasMinimasMD) + " a " +
                                std::to_string(kPalabrasMaximasMD) + ")"};
  AVISOS("ERROR", l, 79, 3);
  return -1;
}

namespace {
template <typename T>
T& vista(int i) {
  md::Almacen& a = md::almacen();
  assert(i >= 1 && static_cast<std::size_t>(i) * sizeof(T) <= a.bytesMapa);
  return reinterpret_cast<T*>(a.w)[i - 1];
}
}  // namespace

std::int32_t& enteroMD(int i) { return vista<std::int32_t>(i); }
std::int16_t& entero2MD(int i) { return vista<std::int16_t>(i); }
float& realMD(int i) { return vista<float>(i); }
double& dobleMD(int i) { return vista<double>(i); }
std::int32_t& logicoMD(int i) { return vista<std::int32_t>(i); }

char* textoMD(int i, int ancho) {
  md::Almacen& a = md::almacen();
  assert(i >= 1 && ancho > 0 &&
         static_cast<std::size_t>(i) * static_cast<std::size_t>(ancho) <= a.bytesMapa);
  return reinterpret_cast<char*>(a.w) + static_cast<std::size_t>(i - 1) * ancho;
}

}  // namespace korvane

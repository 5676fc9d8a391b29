// REDUCE and AMPLIA: shrinking and enlarging an array while every kept element keeps its
// indices (i, j, k).
#include <algorithm>
#include <cstring>

#include "memory/almacen.h"
#include "memory/memory.h"

namespace korvane {

namespace md {

void reordena(std::uint8_t* origen, std::uint8_t* destino, int bytes, const int a[3], const int b[3]) {
  const std::size_t eb = static_cast<std::size_t>(bytes);
  const int m1 = std::min(a[0], b[0]), m2 = std::min(a[1], b[1]), m3 = std::min(a[2], b[2]);
  const std::size_t largo = eb * m1;
  auto columna = [&](int j, int k) {
    std::size_t de = eb * (static_cast<std::size_t>(j) * a[0] + static_cast<std::size_t>(k) * a[0] * a[1]);
    std::size_t a_ = eb * (static_cast<std::size_t>(j) * b[0] + static_cast<std::size_t>(k) * b[0] * b[1]);
    if (destino + a_ != origen + de) std::memmove(destino + a_, origen + de, largo);
  };
  // Shrinking moves every column down and runs upwards; growing moves them up and runs
  // downwards, so that no column is overwritten before it has moved.
  bool crece = b[0] > a[0] || b[1] > a[1] || b[2] > a[2];
  if (!crece) {
    for (int k = 0; k < m3; ++k)
      for (int j = 0; j < m2; ++j) columna(j, k);
  } else {
    for (int k = m3 - 1; k >= 0; --k)
      for (int j = m2 - 1; j >= 0; --j) columna(j, k);
  }
}

namespace {

struct Arreglo {
  int e = -1;
  Clave nombre{};
  Tipo tipo;
  int n[3] = {0, 0, 0};
  int inicio = 0;
  int palabras = 0;
};

int localiza(std::string_view rutina, std::string_view nombre, int d1, int d2, int d3, Arreglo& x) {
  if (!claveNombre(nombre, x.nombre)) return avisoNombre(rutina, nombre);
  x.e = buscaEntrada(x.nombre);
  if (x.e < 0) return avisoNoExiste(rutina, x.nombre);
  if (d1 < 0 || d2 < 0 || d3 < 0) {
    aviso("** ERROR ** En " + std::string(rutina) + ". Incrementos negativos (" + std::to_string(d1) +
          ", " + std::to_string(d2) + ", " + std::to_string(d3) + ") para " + corto(x.nombre));
    return 1;
  }
  x.tipo = tipoEntrada(x.e);
  x.n[0] = campo(x.e, kN1);
  x.n[1] = campo(x.e, kN2);
  x.n[2] = campo(x.e, kN3);
  x.inicio = campo(x.e, kInicio);
  x.palabras = palabrasEntrada(x.e);
  return 0;
}

void ponExtensiones(int e, const int n[3]) {
  std::int32_t* p = entrada(e);
  p[kN1] = n[0];
  p[kN2] = n[1];
  p[kN3] = n[2];
}

// Words [ini, ini + n) are free space right after a block that ends at word ini - 1: taken.
bool tomaSiguiente(int ini, int n) {
  Almacen& a = almacen();
  if (n <= 0) return true;
  if (ini == a.finDatos + 1) {
    if (static_cast<std::int64_t>(ini) + n - 1 > limiteDatos(false)) return false;
    a.finDatos = ini + n - 1;
    return true;
  }
  auto it = a.huecos.porInicio.find(ini);
  if (it == a.huecos.porInicio.end()) return false;
  int largo = it->second;
  if (largo < n) return false;
  a.huecos.quita(it);
  if (largo > n) a.huecos.pon(ini + n, largo - n);
  return true;
}

}  // namespace

}  // namespace md

int REDUCE(std::string_view nombre, int d1, int d2, int d3) {
  md::Arreglo x;
  if (int r = md::localiza("REDUCE", nombre, d1, d2, d3, x)) return r;
  int b[3] = {x.n[0] - d1, x.n[1] - d2, x.n[2] - d3};
  if (b[0] < 1 || b[1] < 1 || b[2] < 1) {
    md::aviso("** ERROR ** En REDUCE. No se puede reducir " + md::corto(x.nombre) + " (" +
              std::to_string(x.n[0]) + ", " + std::to_string(x.n[1]) + ", " + std::to_string(x.n[2]) +
              ") en (" + std::to_string(d1) + ", " + std::to_string(d2) + ", " + std::to_string(d3) + ")");
    return 1;
  }
  if (d1 == 0 && d2 == 0 && d3 == 0) return 0;
  std::uint8_t* p = md::bytesPalabra(x.inicio);
  md::reordena(p, p, x.tipo.bytes, x.n, b);
  std::int64_t viejos = static_cast<std::int64_t>(x.n[0]) * x.n[1] * x.n[2] * x.tipo.bytes;
  std::int64_t nuevos = static_cast<std::int64_t>(b[0]) * b[1] * b[2] * x.tipo.bytes;
  int palabras = md::palabrasDe(x.tipo, static_cast<std::int64_t>(b[0]) * b[1] * b[2]);
  // The bytes after the kept elements up to the end of their last word, then the released words.
  std::memset(p + nuevos, 0, static_cast<std::size_t>(std::min<std::int64_t>(viejos, 4LL * palabras) - nuevos));
  md::ponExtensiones(x.e, b);
  md::libera(x.inicio + palabras, x.palabras - palabras);
  return 0;
}

int AMPLIA(std::string_view nombre, int d1, int d2, int d3) {
  md::Arreglo x;
  if (int r = md::localiza("AMPLIA", nombre, d1, d2, d3, x)) return r;
  if (d1 == 0 && d2 == 0 && d3 == 0) return 0;
  int b[3] = {x.n[0] + d1, x.n[1] + d2, x.n[2] + d3};
  std::int64_t n = static_cast<std::int64_t>(b[0]) * b[1] * b[2];
  std::int64_t palabras64 = (n * x.tipo.bytes + 3) / 4;
  md::Almacen& a = md::almacen();
  if (palabras64 > a.capacidad || b[0] < x.n[0] || b[1] < x.n[1] || b[2] < x.n[2]) {
    md::aviso("** ERROR ** En AMPLIA. No hay memoria dinámica para ampliar " + md::corto(x.nombre));
    return 1;
  }
  int palabras = static_cast<int>(palabras64);
  std::int64_t viejos = static_cast<std::int64_t>(x.n[0]) * x.n[1] * x.n[2] * x.tipo.bytes;

  if (md::tomaSiguiente(x.inicio + x.palabras, palabras - x.palabras)) {
    // In place: the free space after the array takes the growth.
    std::uint8_t* p = md::bytesPalabra(x.inicio);
    md::reordena(p, p, x.tipo.bytes, x.n, b);
    // Inside the old extent, every byte that is not a kept element is cleared; beyond it the
    // words were free, hence zero.
    const std::int64_t eb = x.tipo.bytes;
    for (int k = 0; k < b[2]; ++k) {
      for (int j = 0; j < b[1]; ++j) {
        std::int64_t col = eb * (static_cast<std::int64_t>(j) * b[0] + static_cast<std::int64_t>(k) * b[0] * b[1]);
        if (col >= viejos) break;
        std::int64_t desde = col + ((j < x.n[1] && k < x.n[2]) ? eb * x.n[0] : 0);
        std::int64_t hasta = std::min(col + eb * b[0], viejos);
        if (hasta > desde) std::memset(p + desde, 0, static_cast<std::size_t>(hasta - desde));
      }
    }
    md::ponExtensiones(x.e, b);
    return 0;
  }

  int ini = 0;
  md::Colocacion col = md::coloca(palabras, x.tipo.alineacion, false, ini);
  if (col != md::Colocacion::Hecha) {
    md::aviso("** ERROR ** En AMPLIA. No hay memoria dinámica para ampliar " + md::corto(x.nombre) +
              ": se piden " + std::to_string(palabras) + " palabras");
    return 1;
  }
  md::reordena(md::bytesPalabra(x.inicio), md::bytesPalabra(ini), x.tipo.bytes, x.n, b);
  md::libera(x.inicio, x.palabras);
  std::int32_t* p = md::entrada(x.e);
  p[md::kInicio] = ini;
  md::ponExtensiones(x.e, b);
  return 0;
}

}  // namespace korvane

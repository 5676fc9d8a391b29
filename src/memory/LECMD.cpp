// The one-value readers and writers of named scalars, and the whole-array copies between the
// store and the caller.
#include <cstring>

#include "memory/almacen.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace md {

namespace {

// The kinds of value these routines exchange with the caller. An array of class R belongs to none
// of them and is refused.
enum class Familia { Entera, Doble, Texto };

// Logicals count as integers, which is how LECMDL1 and ESCMDL1 reach them; the integer routines
// therefore accept class L as well.
bool deFamilia(const Tipo& t, Familia f) {
  switch (f) {
    case Familia::Entera: return t.clase == 'E' || t.clase == 'L';
    case Familia::Doble: return t.clase == 'D';
    case Familia::Texto: return t.clase == 'A';
  }
  return false;
}

const char* nombreFamilia(Familia f) {
  switch (f) {
    case Familia::Entera: return "entera";
    case Familia::Doble: return "real de doble precisión";
    case Familia::Texto: return "alfanumérica";
  }
  return "";
}

// The array of that name with a type of the family; its first byte and its element count.
int accede(std::string_view rutina, std::string_view nombre, Familia f, std::uint8_t*& p,
           std::int64_t& n, Tipo& t) {
  Clave c;
  if (!claveNombre(nombre, c)) return avisoNombre(rutina, nombre);
  int e = buscaEntrada(c);
  if (e < 0) return avisoNoExiste(rutina, c);
  t = tipoEntrada(e);
  // The type is checked before the address is handed out, because the callers copy raw bytes with
  // no conversion.
  if (!deFamilia(t, f)) {
    aviso("** ERROR ** En " + std::string(rutina) + ". " + corto(c) + " no es una variable " +
          nombreFamilia(f) + " (tipo " + std::string(recorta(codigoTipo(e))) + ")");
    return 1;
  }
  // The address points into the store itself and holds only until the block is moved or deleted,
  // so the callers copy at once and do not keep it.
  p = bytesPalabra(campo(e, kInicio));
  n = elementos(e);
  return 0;
}

// Only a vector that is too short is refused. For an array of 6 elements a vector of 4 fails,
// while one of 10 passes and its last 4 places play no part.
int cortaSpan(std::string_view rutina, std::string_view nombre, std::size_t tiene, std::int64_t pide) {
  if (static_cast<std::int64_t>(tiene) >= pide) return 0;
  aviso("** ERROR ** En " + std::string(rutina) + ". " + std::string(nombre) + " tiene " +
        std::to_string(pide) + " elementos y el vector dado " + std::to_string(tiene));
  return 1;
}

// The first element of a named scalar, read into or written from the caller's value.
int primero(std::string_view rutina, std::string_view nombre, Familia f, void* valor, std::size_t bytes,
            bool escribir) {
  std::uint8_t* p;
  std::int64_t n;
  Tipo t;
  if (int r = accede(rutina, nombre, f, p, n, t)) return r;
  // One pointer serves both directions, so a writer passes the address of its own parameter.
  // Elements after the first are not touched.
  if (escribir)
    std::memcpy(p, valor, bytes);
  else
    std::memcpy(valor, p, bytes);
  return 0;
}

// The characters of a text array, and the width of the caller's texts (0: the array's own).
int textos(std::string_view rutina, std::string_view nombre, int largo, char*& c, std::size_t& total,
           std::size_t& ancho) {
  std::uint8_t* p;
  std::int64_t n;
  Tipo t;
  if (int r = accede(rutina, nombre, Familia::Texto, p, n, t)) return r;
  c = reinterpret_cast<char*>(p);
  // The text array is treated as one run of characters: 3 elements of 8 give a total of 24,
  // whatever width the caller works with.
  total = static_cast<std::size_t>(n) * t.bytes;
  ancho = largo > 0 ? static_cast<std::size_t>(largo) : static_cast<std::size_t>(t.bytes);
  return 0;
}

// The caller's vector must hold the whole array; nothing is copied into one that is too short.
template <typename T>
int lee(std::string_view rutina, std::string_view nombre, Familia f, std::span<T> v) {
  std::uint8_t* p;
  std::int64_t n;
  Tipo t;
  if (int r = accede(rutina, nombre, f, p, n, t)) return r;
  if (int r = cortaSpan(rutina, nombre, v.size(), n)) return r;
  std::memcpy(v.data(), p, static_cast<std::size_t>(n) * sizeof(T));
  return 0;
}

// The array is written whole or not at all: a vector that is too short leaves it as it was, and
// values beyond its size are ignored.
template <typename T>
int escribe(std::string_view rutina, std::string_view nombre, Familia f, std::span<const T> v) {
  std::uint8_t* p;
  std::int64_t n;
  Tipo t;
  if (int r = accede(rutina, nombre, f, p, n, t)) return r;
  if (int r = cortaSpan(rutina, nombre, v.size(), n)) return r;
  std::memcpy(p, v.data(), static_cast<std::size_t>(n) * sizeof(T));
  return 0;
}

}  // namespace

}  // namespace md

int LECMDE1(std::string_view nombre, int& valor) {
  return md::primero("LECMDE1", nombre, md::Familia::Entera, &valor, sizeof valor, false);
}

int ESCMDE1(std::string_view nombre, int valor) {
  return md::primero("ESCMDE1", nombre, md::Familia::Entera, &valor, sizeof valor, true);
}

int LECMDD1(std::string_view nombre, double& valor) {
  return md::primero("LECMDD1", nombre, md::Familia::Doble, &valor, sizeof valor, false);
}

// Unlike LECMDD, a short vector is no error here. With room for 5, an array of 10 gives its first
// 5 values, and an array of 3 fills 3 places and leaves the other 2 unchanged. The caller is not
// told how many were read.
int LECMDD1(std::string_view nombre, std::span<double> valores) {
  std::uint8_t* p;
  std::int64_t n;
  md::Tipo t;
  if (int r = md::accede("LECMDD1", nombre, md::Familia::Doble, p, n, t)) return r;
  // Every value the caller has room for; a small array is read whole.
  std::size_t k = std::min<std::size_t>(valores.size(), static_cast<std::size_t>(n));
  std::memcpy(valores.data(), p, k * sizeof(double));
  return 0;
}

int ESCMDD1(std::string_view nombre, double valor) {
  return md::primero("ESCMDD1", nombre, md::Familia::Doble, &valor, sizeof valor, true);
}

// The text comes back at the full width of the element, trailing blanks included.
int LECMDA1(std::string_view nombre, std::string& texto) {
  std::uint8_t* p;
  std::int64_t n;
  md::Tipo t;
  if (int r = md::accede("LECMDA1", nombre, md::Familia::Texto, p, n, t)) return r;
  texto.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(t.bytes));
  return 0;
}

// The value is read through a 32-bit integer because a bool does not have the size of the stored
// word. Any non-zero word reads as true, and valor is left alone on failure.
int LECMDL1(std::string_view nombre, bool& valor) {
  std::int32_t v = 0;
  if (int r = md::primero("LECMDL1", nombre, md::Familia::Entera, &v, sizeof v, false)) return r;
  valor = v != 0;
  return 0;
}

// True is stored as 1 and false as 0, written as a whole 32-bit word.
int ESCMDL1(std::string_view nombre, bool valor) {
  std::int32_t v = valor ? 1 : 0;
  return md::primero("ESCMDL1", nombre, md::Familia::Entera, &v, sizeof v, true);
}

int LECMDE(std::string_view nombre, std::span<int> valores) {
  return md::lee<int>("LECMDE", nombre, md::Familia::Entera, valores);
}

int LECMDD(std::string_view nombre, std::span<double> valores) {
  return md::lee<double>("LECMDD", nombre, md::Familia::Doble, valores);
}

int ESCMDE(std::string_view nombre, std::span<const int> valores) {
  return md::escribe<int>("ESCMDE", nombre, md::Familia::Entera, valores);
}

int ESCMDD(std::string_view nombre, std::span<const double> valores) {
  return md::escribe<double>("ESCMDD", nombre, md::Familia::Doble, valores);
}

// The pieces follow the caller's width, not the element boundaries. An array of 3 x 8 characters
// read with largo 10 gives three texts, from characters 0, 10 and 20; with largo 0 there is one
// text per element. Earlier contents of textos are dropped, but only once the array has been
// found.
int LECMDA(std::string_view nombre, std::vector<std::string>& textos, int largo) {
  char* c;
  std::size_t total, ancho;
  if (int r = md::textos("LECMDA", nombre, largo, c, total, ancho)) return r;
  textos.clear();
  // The last piece may be shorter than the width, 4 characters in that case; the minimum keeps the
  // read inside the array and rellena brings the text up to width.
  for (std::size_t i = 0; i < total; i += ancho)
    textos.push_back(rellena(std::string_view(c + i, std::min(ancho, total - i)), ancho));
  return 0;
}

// The reverse of LECMDA: the texts are brought to one width, joined, and laid over the array
// without regard to its element boundaries.
int ESCMDA(std::string_view nombre, std::span<const std::string> textos, int largo) {
  char* c;
  std::size_t total, ancho;
  if (int r = md::textos("ESCMDA", nombre, largo, c, total, ancho)) return r;
  // The number of texts needed is rounded up, so that the joined text covers the whole array: 24
  // characters at width 10 need 3 texts. They make 30 characters, of which the first 24 are
  // stored.
  if (int r = md::cortaSpan("ESCMDA", nombre, textos.size(), static_cast<std::int64_t>((total + ancho - 1) / ancho)))
    return r;
  std::string todo;
  todo.reserve(textos.size() * ancho);
  for (const std::string& s : textos) todo += rellena(s, ancho);
  std::memcpy(c, todo.data(), total);
  return 0;
}

}  // namespace korvane

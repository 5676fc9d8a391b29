// COPIMD, SUMAMD and MULFAMD: whole-array copies and element-by-element sums and scalings.
#include <cstring>

#include "memory/almacen.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace md {

namespace {

// A snapshot of one table entry. Its start word goes out of date as soon as the block moves, as in
// COMPAD, so it is taken just before the data are used.
struct Vista {
  int e = -1;
  Tipo tipo;
  int palabra = 0;
  std::int64_t n = 0;
};

Vista vistaDe(int e) {
  return {e, tipoEntrada(e), campo(e, kInicio), elementos(e)};
}

// All three dimensions must agree, not just the number of elements: 6 x 1 x 1 and 3 x 2 x 1 are
// different shapes.
bool mismaForma(int a, int b) {
  return tipoEntrada(a) == tipoEntrada(b) && campo(a, kN1) == campo(b, kN1) &&
         campo(a, kN2) == campo(b, kN2) && campo(a, kN3) == campo(b, kN3);
}

// Finds the source arrays and the target, making the target like the first source when it
// does not exist. Every array must have the first one's type and shape.
int preparaDestino(std::string_view rutina, std::initializer_list<std::string_view> fuentes,
                   std::string_view destino, bool real, std::vector<Vista>& vistas, Vista& dst) {
  std::vector<int> es;
  for (std::string_view f : fuentes) {
    Clave c;
    if (!claveNombre(f, c)) return avisoNombre(rutina, f);
    int e = buscaEntrada(c);
    if (e < 0) return avisoNoExiste(rutina, c);
    es.push_back(e);
  }
  Clave cd;
  if (!claveNombre(destino, cd)) return avisoNombre(rutina, destino);
  Tipo t = tipoEntrada(es[0]);
  // Only arithmetic asks for a real type; COPIMD passes false and copies arrays of other types
  // too.
  if (real && t.clase != 'R' && t.clase != 'D') {
    aviso("** ERROR ** En " + std::string(rutina) + ". " + corto(nombreDe(es[0])) +
          " no es una variable real (tipo " + std::string(recorta(codigoTipo(es[0]))) + ")");
    return 1;
  }
  for (int e : es) {
    if (!mismaForma(e, es[0])) {
      aviso("** ERROR ** En " + std::string(rutina) + ". " + corto(nombreDe(e)) + " y " +
            corto(nombreDe(es[0])) + " no tienen el mismo tipo y dimensiones");
      return 1;
    }
  }
  // The target is looked up only after all the sources have passed, so a call refused for its
  // sources creates nothing.
  int d = buscaEntrada(cd);
  if (d < 0) {
    int inicio = 0;
    // The index crea returns is not needed: the new entry is looked up again and its start word
    // read from the table.
    if (crea(rutina, ModoCrea::Nueva, destino, codigoTipo(es[0]), campo(es[0], kN1), campo(es[0], kN2),
             campo(es[0], kN3), inicio) != 0)
      return 1;
    d = buscaEntrada(cd);
  } else if (!mismaForma(d, es[0])) {
    aviso("** ERROR ** En " + std::string(rutina) + ". " + corto(cd) + " no tiene el tipo y las dimensiones de " +
          corto(nombreDe(es[0])));
    return 1;
  }
  // Creating the target may not move the sources, but their entries are read again anyway.
  for (int e : es) vistas.push_back(vistaDe(e));
  dst = vistaDe(d);
  return 0;
}

// The sum is worked out in double and narrowed to T as it is stored. With f1 = 2, x = 3, f2 = -1
// and y = 4 the element becomes 2. Each element is read before the same position is written, so
// the target may also be one of the sources.
template <typename T>
void combina(const std::vector<Vista>& v, const Vista& d, double f1, double f2) {
  T* x = reinterpret_cast<T*>(bytesPalabra(v[0].palabra));
  T* y = v.size() > 1 ? reinterpret_cast<T*>(bytesPalabra(v[1].palabra)) : nullptr;
  T* z = reinterpret_cast<T*>(bytesPalabra(d.palabra));
  for (std::int64_t i = 0; i < d.n; ++i)
    z[i] = static_cast<T>(f1 * x[i] + (y ? f2 * y[i] : 0.0));
}

// With dos false, a2 and f2 have no effect. The check for a real type in preparaDestino leaves
// only classes R and D, so whatever is not D is handled as float.
int opera(std::string_view rutina, double f1, std::string_view a1, double f2, std::string_view a2,
          std::string_view destino, bool dos) {
  std::vector<Vista> v;
  Vista d;
  int r = dos ? preparaDestino(rutina, {a1, a2}, destino, true, v, d)
              : preparaDestino(rutina, {a1}, destino, true, v, d);
  if (r != 0) return r;
  if (d.tipo.clase == 'D')
    combina<double>(v, d, f1, f2);
  else
    combina<float>(v, d, f1, f2);
  return 0;
}

}  // namespace

}  // namespace md

int COPIMD(std::string_view origen, std::string_view destino) {
  std::vector<md::Vista> v;
  md::Vista d;
  if (int r = md::preparaDestino("COPIMD", {origen}, destino, false, v, d)) return r;
  // Copying an array onto itself is skipped, since memcpy must not be given overlapping ranges.
  if (d.e != v[0].e)
    std::memcpy(md::bytesPalabra(d.palabra), md::bytesPalabra(v[0].palabra),
                static_cast<std::size_t>(v[0].n * v[0].tipo.bytes));
  return 0;
}

// Naming a1 as the target as well accumulates in place: factors 1 and 1 add a2 to a1.
int SUMAMD(double f1, std::string_view a1, double f2, std::string_view a2, std::string_view destino) {
  return md::opera("SUMAMD", f1, a1, f2, a2, destino, true);
}

// The second source and its factor only fill the argument list; the final false keeps them out of
// the sum.
int MULFAMD(double f, std::string_view origen, std::string_view destino) {
  return md::opera("MULFAMD", f, origen, 0.0, origen, destino, false);
}

}  // namespace korvane

// CREA, CREA_C and CREA_0: new arrays, and the two ways of meeting one that already exists.
#include "memory/almacen.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace md {

namespace {

std::string dimensiones(std::int64_t n1, std::int64_t n2, std::int64_t n3) {
  std::string r("(");
  r += std::to_string(n1);
  r += ", ";
  r += std::to_string(n2);
  r += ", ";
  r += std::to_string(n3);
  r += ")";
  return r;
}

// The result is 1 in both cases, so callers can return it directly.
int avisoColocacion(std::string_view rutina, Colocacion c, const Clave& nombre, std::int64_t palabras) {
  std::string r(rutina);
  if (c == Colocacion::TablaLlena)
    aviso("** ERROR ** En " + r + ". Tabla de contenidos de la memoria dinámica llena al crear " +
          corto(nombre));
  else
    aviso("** ERROR ** En " + r + ". No hay memoria dinámica para " + corto(nombre) +
          ": se piden " + std::to_string(palabras) + " palabras");
  return 1;
}

}  // namespace

// The mode matters only when the name is already in use. Nueva refuses it; Limpia zeroes an array
// of the same type and shape and replaces a different one; Conserva hands back an equal one with
// its values and refuses a different one. inicio is set only on success.
int crea(std::string_view rutina, ModoCrea modo, std::string_view nombre, std::string_view tipo,
         int n1, int n2, int n3, int& inicio) {
  Almacen& a = almacen();
  std::string r(rutina);
  Clave c;
  if (!claveNombre(nombre, c)) return avisoNombre(rutina, nombre);
  std::string nom = corto(c);
  if (nombreReservado(c)) {
    aviso("** ERROR ** En " + r + ". Nombre reservado (" + nom + ")");
    return 1;
  }
  Tipo t = tipoDe(tipo);
  if (!t.valido()) {
    aviso("** ERROR ** En " + r + ". Tipo de variable no válido (" + std::string(tipo) + ") para " + nom);
    return 1;
  }
  // Every dimension counts as a factor, so a single value is 1 x 1 x 1 and unused dimensions must
  // be 1, not 0.
  if (n1 < 1 || n2 < 1 || n3 < 1) {
    aviso("** ERROR ** En " + r + ". Dimensiones no válidas " + dimensiones(n1, n2, n3) + " para " + nom);
    return 1;
  }
  std::int64_t n = static_cast<std::int64_t>(n1) * n2 * n3;
  // Bytes are rounded up to whole words of 4: three elements of 2 bytes are 6 bytes and take (6 +
  // 3) / 4 = 2 words.
  std::int64_t palabras64 = (n * t.bytes + 3) / 4;
  // The comparison is made in 64 bits, before the count is narrowed to int.
  if (palabras64 > a.capacidad) return avisoColocacion(rutina, Colocacion::SinSitio, c, palabras64);
  int palabras = static_cast<int>(palabras64);

  int e = buscaEntrada(c);
  if (e >= 0) {
    bool igual = tipoEntrada(e) == t && campo(e, kN1) == n1 && campo(e, kN2) == n2 && campo(e, kN3) == n3;
    int ini = campo(e, kInicio);
    if (modo == ModoCrea::Nueva || (modo == ModoCrea::Conserva && !igual)) {
      aviso("** ERROR ** En " + r + ". Ya existe " + nom + " " + texto(parDe(e)) + " de tipo " +
            std::string(recorta(codigoTipo(e))) + " " + dimensiones(campo(e, kN1), campo(e, kN2), campo(e, kN3)));
      return 1;
    }
    if (igual) {
      if (modo == ModoCrea::Limpia) ceros(ini, palabras);
      inicio = indiceVista(t, ini);
      return 0;
    }
    // Another type or shape: the old block is given up and the new array placed with it free;
    // when there is no room the old array stays as it was.
    int viejas = palabrasEntrada(e);
    // libera and coloca both change the free-space records, so these are copied first and put back
    // if the new block finds no place. The old values are not cleared until that is settled.
    int finDatos = a.finDatos;
    Huecos huecos = a.huecos;
    libera(ini, viejas, true);
    int nuevo = 0;
    Colocacion col = coloca(palabras, t.alineacion, false, nuevo);
    if (col != Colocacion::Hecha) {
      a.finDatos = finDatos;
      a.huecos = std::move(huecos);
      return avisoColocacion(rutina, col, c, palabras);
    }
    // Cleared only now that the placement has succeeded. The new block may overlap the old one,
    // and the free words of the store are kept at zero, so no old value may stay behind.
    ceros(ini, viejas);
    escribeEntrada(e, c, nuevo, n1, n2, n3, tipo, a.par);
    inicio = indiceVista(t, nuevo);
    return 0;
  }

  int ini = 0;
  Colocacion col = coloca(palabras, t.alineacion, true, ini);
  if (col != Colocacion::Hecha) return avisoColocacion(rutina, col, c, palabras);
  // The table entry is taken only after the block has its place, so a failed placement leaves no
  // half-made entry.
  escribeEntrada(tomaEntrada(), c, ini, n1, n2, n3, tipo, a.par);
  inicio = indiceVista(t, ini);
  return 0;
}

}  // namespace md

// An existing array is an error here, even one of the same type and shape.
int CREA(std::string_view nombre, std::string_view tipo, int n1, int n2, int n3, int& inicio) {
  return md::crea("CREA", md::ModoCrea::Nueva, nombre, tipo, n1, n2, n3, inicio);
}

// Calling it again with the same shape gives the same place, zeroed. Going from 10 to 20 elements
// replaces the array and loses its values.
int CREA_C(std::string_view nombre, std::string_view tipo, int n1, int n2, int n3, int& inicio) {
  return md::crea("CREA_C", md::ModoCrea::Limpia, nombre, tipo, n1, n2, n3, inicio);
}

// Calling it again with the same type and shape finds the earlier values intact.
int CREA_0(std::string_view nombre, std::string_view tipo, int n1, int n2, int n3, int& inicio) {
  return md::crea("CREA_0", md::ModoCrea::Conserva, nombre, tipo, n1, n2, n3, inicio);
}

}  // namespace korvane

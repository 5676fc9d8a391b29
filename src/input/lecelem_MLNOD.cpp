// Element lines of truss-bar and plane-element groups: offsets, checks, the reference point of
// the local axes of truss bars, and the linear generation in up to three directions.
//
// The rows of a group are collected outside the store and placed in IEnn (and CAnn) once, at
// their final size: the store stays free for named lists defined among the element lines.
#include <climits>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "input/input.h"
#include "input/language/servicios.h"
#include "input/lecelem_interno.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

using namespace modelo2;

constexpr int kMaxNudosElemento = 8;

// Where the node numbers and the coordinates lie in the store. A start index holds only until
// the store may move its arrays, which among the element lines only a line that the reader
// runs (a named list) can make it do: they are looked up again after a line read when the
// language has changed the store, not for every end of every bar.
struct Nudos {
  // The rows by node number and the coordinates' columns, where they lie while they hold.
  const std::int32_t* nudi = nullptr;
  const double* coor = nullptr;
  bool ok = false, buscado = false;
  unsigned long cambios = 0;
  void busca() {
    if (buscado && cambios == lenguaje::cambiosDelAlmacen()) return;
    buscado = true;
    cambios = lenguaje::cambiosDelAlmacen();
    int pn = 0, pc = 0;
    ok = BUSCA("NUDI", pn) == 0;
    nudi = ok ? &enteroMD(pn) : nullptr;
    coor = BUSCA("COOR", pc) == 0 ? &dobleMD(pc) : nullptr;
  }
  // As modelo2::nudoDefinido.
  bool definido(long long nudo) const {
    const auto& c = Contadores;
    if (nudo < 1 || nudo > c.NUMAX || !ok) return false;
    const int fila = nudi[nudo - 1];
    return fila >= 1 && fila <= c.NU;
  }
  std::array<double, 3> coordenadas(int nudo) const {
    const auto& c = Contadores;
    const int fila = nudi[nudo - 1];
    return {coor[fila - 1], coor[fila - 1 + c.NU], coor[fila - 1 + 2 * c.NU]};
  }
};

// Values of items that are no numbers (words, absent items) count 0.
int entero(int i) { return esNumero(i) ? itemsLinea.EntItem[i] : 0; }
double doble(int i) { return esNumero(i) ? itemsLinea.DoblItem[i] : 0.0; }

// One element row: the nodes, then material, property set, auxiliary node, design number;
// worked in long long so that offsets and increments cannot wrap, kept as the store's integers.
using Fila = std::array<long long, kMaxNudosElemento + 4>;

struct Grupo {
  int tipo = 0, numero = 0, primero = 0, n = 0;
  long long capacidad = 0;  // rows the store could hold
  long long siguiente = 0, mayor = 0;
  int* fallos = nullptr;
  Nudos nudos;
  std::array<double, 3> vectorRef{};  // reference point minus first node, last truss bar

  bool celosia() const { return tipo == 1; }
  std::size_t ancho() const { return static_cast<std::size_t>(n) + 4; }
  // Row r's n + 4 values (a group of bars keeps 6 words a row), its reference point (bars) and
  // whether a line defined it (1, or 2 for a line with faults).
  std::int32_t* fila(long long r) { return bloque(r).filas.get() + enBloque(r) * ancho(); }
  std::array<double, 3>& ca(long long r) { return bloque(r).ca[enBloque(r)]; }
  char& definida(long long r) { return bloque(r).definida[enBloque(r)]; }
  long long filasHechas = 0;

  void guarda(long long r, const Fila& f) {
    asegura(r);
    std::int32_t* destino = fila(r);
    for (std::size_t k = 0; k < ancho(); ++k) destino[k] = static_cast<std::int32_t>(f[k]);
    definida(r) = 1;
  }
  // Rows 1..r exist. They are kept in blocks of rows, made as the rows reach them: a table
  // that grows is never copied. A row's values (and reference point) are only those a line
  // wrote (definida 1); the others are zero, which the blocks are not filled with first.
  void asegura(long long r) {
    if (r <= filasHechas) return;
    while (static_cast<long long>(bloques.size() * kFilasBloque) < r) {
      Bloque b;
      b.filas = std::make_unique_for_overwrite<std::int32_t[]>(kFilasBloque * ancho());
      b.definida = std::make_unique<char[]>(kFilasBloque);
      if (celosia()) b.ca = std::make_unique_for_overwrite<std::array<double, 3>[]>(kFilasBloque);
      bloques.push_back(std::move(b));
    }
    filasHechas = r;
  }
  bool escrita(long long r) { return definida(r) == 1; }

 private:
  static constexpr std::size_t kFilasBloque = 8192;
  struct Bloque {
    std::unique_ptr<std::int32_t[]> filas;
    std::unique_ptr<std::array<double, 3>[]> ca;
    std::unique_ptr<char[]> definida;
  };
  std::vector<Bloque> bloques;
  Bloque& bloque(long long r) { return bloques[static_cast<std::size_t>(r - 1) / kFilasBloque]; }
  static std::size_t enBloque(long long r) { return static_cast<std::size_t>(r - 1) % kFilasBloque; }
};

// The default reference point of a bar from P1 to P2: off the bar along Y, or along X for a
// bar that runs along Y.
std::array<double, 3> puntoPorDefecto(const std::array<double, 3>& p1,
                                      const std::array<double, 3>& p2) {
  const double dx = std::fabs(p2[0] - p1[0]), dy = std::fabs(p2[1] - p1[1]),
               dz = std::fabs(p2[2] - p1[2]);
  const double d = dx + dy + dz;
  if (dx + dz >= 0.01 * d) return {p1[0], p1[1] + d, p1[2]};
  const double s = p1[1] <= p2[1] ? -1.0 : 1.0;
  return {p1[0] + s * d, p1[1], p1[2]};
}

void capacidadExcedida(long long r, long long capacidad) {
  aErrores(" ** ERROR ** El lectura de datos");
  aErrores("    Memoria insuficiente para almacenar " + campo(r, 6) + " elementos");
  aErrores("    Numero máximo de elementos admisibles = " + campo(capacidad, 6));
  lecdat::falloEnLinea("** ERROR ** En lectura de elementos");
}

// A row below 1 lies before the group's first element: it is never written.
// A generated one names its generation line (as lineaDelError gives it).
void filaAnterior(long long numero, int primero, const std::string* generacion = nullptr) {
  const std::string que = "El elemento " + std::to_string(numero) + " es anterior al primero del grupo (" +
                          std::to_string(primero) + ")";
  if (!generacion) return ErrorDatosLinea(que);
  lecdat::avisaTexto("SEGUIR", "** ERROR ** " + que + "\n   " + *generacion);
  AnotaErrorDatos();
}

struct Generacion {
  long long cuenta[3] = {1, 1, 1};
  long long incElem[3] = {0, 0, 0};
  long long incNudo[3][kMaxNudosElemento] = {};
  bool nivel2 = false, nivel3 = false;
};

// Checks generated node numbers; false (with its message naming the generation line and
// EstadoProceso 1) at the first that is not a defined node.
bool nudosGenerados(const Grupo& gr, const Fila& f, long long elemento, const std::string& linea) {
  for (int i = 0; i < gr.n; ++i) {
    if (gr.nudos.definido(f[i])) continue;
    const auto& c = Contadores;
    std::string segunda = f[i] > c.NUMAX
                              ? "superior al nodo más alto definido: " + campo(c.NUMAX, 6)
                              : std::string("que no está definido en las coordenadas");
    // One text, so that the generation line's place is kept whole.
    lecdat::avisaTexto("SEGUIR", "Nodo de conexión generado: " + campo(f[i], 6) + " para elemento: " +
                                     campo(elemento, 6) + "\n" + segunda + "\n   " + linea);
    EstadoProceso = 1;
    AVISO1("SEGUIR", "** ERROR ** En la generación de elementos");
    return false;
  }
  return true;
}

// A generation that needs more element rows than the group has room for.
void sinSitio(const Grupo& gr, long long filas, const std::string& linea) {
  aErrores(" ** ERROR ** En lectura de datos");
  aErrores("    Memoria insuficiente para almacenar " + campo(filas, 11) + " elementos de " +
           campo(gr.n, 11) + " nudos");
  aErrores(" Numero maximo de elementos admisible= " + campo(gr.capacidad, 11));
  EstadoProceso = 1;
  lecdat::avisaTexto("SEGUIR", "** ERROR ** En la generación de elementos\n   " + linea);
}

// The faults of the generated elements name the generation line, which the reading has left.
void CALNNG(Grupo& gr, long long filaBase, const Fila& base, const Generacion& gen,
            const std::string& linea) {
  if (gen.cuenta[0] < 1) return;
  // A direction whose element increment is 0 writes one row again and again: each pass
  // replaces the previous one, so only its last pass counts. Running the others would only
  // take time (a hostile count of 2e9 would never end).
  long long desde[3], hasta[3];
  for (int d = 0; d < 3; ++d) {
    const bool activa = d == 0 || (d == 1 ? gen.nivel2 : gen.nivel3);
    hasta[d] = activa ? std::max<long long>(gen.cuenta[d], 1) : 1;
    desde[d] = gen.incElem[d] == 0 ? hasta[d] : 1;
  }
  // More passes than rows cannot all be new elements: past the room, the capacity message.
  long long pasadas = 1;
  for (int d = 0; d < 3; ++d)
    if (__builtin_mul_overflow(pasadas, hasta[d] - desde[d] + 1, &pasadas)) pasadas = LLONG_MAX;
  if (pasadas > gr.capacidad) {
    sinSitio(gr, pasadas, linea);
    return;
  }
  for (long long k = desde[0]; k <= hasta[0]; ++k)
    for (long long m = desde[1]; m <= hasta[1]; ++m)
      for (long long l = desde[2]; l <= hasta[2]; ++l) {
        const long long r = filaBase + (k - 1) * gen.incElem[0] + (m - 1) * gen.incElem[1] +
                            (l - 1) * gen.incElem[2];
        Fila f = base;
        for (int i = 0; i < gr.n; ++i)
          f[i] = base[i] + (k - 1) * gen.incNudo[0][i] + (m - 1) * gen.incNudo[1][i] +
                 (l - 1) * gen.incNudo[2][i];
        const long long numero = gr.primero + r - 1;
        if (r < 1) {
          filaAnterior(numero, gr.primero, &linea);
          ++*gr.fallos;
          continue;
        }
        if (r > gr.capacidad) {
          sinSitio(gr, r, linea);
          return;
        }
        if (!nudosGenerados(gr, f, numero, linea)) return;
        gr.guarda(r, f);
        gr.mayor = std::max(gr.mayor, numero);
        if (gr.celosia()) {
          const auto p1 = gr.nudos.coordenadas(static_cast<int>(f[0]));
          for (int d = 0; d < 3; ++d) gr.ca(r)[d] = p1[d] + gr.vectorRef[d];
        }
      }
}

// Reads the increments of one generation direction from item `desde` (count, element
// increment, node increments).
void leeDireccion(const Grupo& gr, Generacion& gen, int nivel, int desde) {
  gen.cuenta[nivel] = entero(desde);
  gen.incElem[nivel] = entero(desde + 1);
  for (int i = 0; i < gr.n; ++i) gen.incNudo[nivel][i] = entero(desde + 2 + i);
}

void GNNOD(Grupo& gr, int p, long long filaBase, const Fila& base, bool base_valida,
           int& pendiente) {
  const std::string lineaGeneracion = lecdat::lineaDelError();
  VERGEN(p, gr.n, *gr.fallos);
  Generacion gen;
  leeDireccion(gr, gen, 0, p + 1);
  auto siguienteLinea = [&]() {
    if (LeeLineaDatos() != 0) {
      lecdat::falloEnLinea("** ERROR ** En la generación de elementos");
      return false;
    }
    pendiente = 0;
    return true;
  };
  if (!siguienteLinea()) return;
  if (palabra4(1) == "P   ") {
    VERGEN(1, gr.n, *gr.fallos);
    gen.nivel2 = true;
    leeDireccion(gr, gen, 1, 2);
    if (!siguienteLinea()) return;
    if (palabra4(1) == "E   ") {
      VERGEN(1, gr.n, *gr.fallos);
      gen.nivel3 = true;
      leeDireccion(gr, gen, 2, 2);
    } else {
      pendiente = 1;
    }
  } else {
    pendiente = 1;
  }
  gr.nudos.busca();  // after the lines read
  if (base_valida) CALNNG(gr, filaBase, base, gen, lineaGeneracion);
  if (EstadoProceso != 0) return;
  long long total = std::max<long long>(gen.cuenta[0], 1);
  if ((gen.nivel2 && __builtin_mul_overflow(total, std::max<long long>(gen.cuenta[1], 1), &total)) ||
      (gen.nivel3 && __builtin_mul_overflow(total, std::max<long long>(gen.cuenta[2], 1), &total)))
    total = LLONG_MAX / 2;
  gr.siguiente += total - 1;
}

void LLNOD(Grupo& gr, int& cuenta, int& pendiente) {
  const int n = gr.n;
  long long offElem = 0, offMat = 0, offProp = 0, offEjes = 0, offDise = 0;
  std::array<long long, kMaxNudosElemento> offNudo{};
  gr.siguiente = gr.primero;
  gr.mayor = 0;
  int& fallos = *gr.fallos;
  const auto& il = itemsLinea;
  for (;;) {
    if (tomaLinea(pendiente) != 0) return lecdat::falloEnLinea("** ERROR ** En lectura de elementos");
    gr.nudos.busca();
    if (esPalabra(1)) {
      const std::string w1 = palabra4(1), w2 = palabra4(2), w3 = palabra4(3);
      if (w1 != "MODI" ||
          (w2 != "ELEM" && w2 != "CONE" && w2 != "MATE" && w2 != "PROP" &&
           !(w2 == "INFO" && (w3 == "EJES" || w3 == "DISE")))) {
        pendiente = 1;
        break;
      }
      const bool info = w2 == "INFO";
      if (w2 != "CONE" && il.NItems < (info ? 4 : 3)) {
        const char* que = w2 == "ELEM"   ? "ELEMENTOS"
                          : w2 == "MATE" ? "MATERIALES"
                          : w2 == "PROP" ? "PROPIEDADES"
                          : w3 == "EJES" ? "INFORMACION de EJES locales"
                                         : "INFORMACION de DISENO";
        ErrorDatosLinea(std::string("Faltan datos para MODIFICAR ") + que + ". Se ignora");
        ++fallos;
        continue;
      }
      // An offset that is no integer would number the elements or their nodes otherwise.
      bool enteros = true;
      for (int i = info ? 4 : 3; i <= (w2 == "CONE" ? std::min(il.NItems, 2 + n) : (info ? 4 : 3)); ++i)
        if (!esEntero(i)) {
          ErrorDatoItem(i, "un número entero", "un incremento de la numeración");
          ++fallos;
          enteros = false;
        }
      if (!enteros) continue;
      if (w2 == "ELEM") offElem = entero(3);
      else if (w2 == "MATE") offMat = entero(3);
      else if (w2 == "PROP") offProp = entero(3);
      else if (w3 == "EJES") offEjes = entero(4);
      else if (w3 == "DISE") offDise = entero(4);
      else
        for (int i = 0; i < n; ++i) offNudo[i] = entero(3 + i);
      continue;
    }

    // An element line.
    bool valida = true;  // every value that the row needs is sound
    const bool numeroEntero = esEntero(1);
    if (!numeroEntero) {
      ErrorDatoItem(1, "un número entero", "el número del elemento");
      ++fallos;
      valida = false;
    }
    // Zeroed by plain stores: the block zeroing the compiler gave a row this small cost more
    // than the rest of the line's checks.
    Fila f;
    for (long long& v : f) v = 0;
    bool nudosValidos = true;
    for (int i = 0; i < n; ++i) {
      const int it = 2 + i;
      if (!esEntero(it)) {
        ErrorDatoItem(it, "un número entero", "un nudo del elemento");
        ++fallos;
        nudosValidos = false;
        continue;
      }
      f[i] = static_cast<long long>(il.EntItem[it]) + offNudo[i];
      if (f[i] <= 0) {
        ErrorDatosLinea("El número de nudo " + std::to_string(f[i]) + " del elemento debe ser positivo");
        ++fallos;
        nudosValidos = false;
      } else if (!gr.nudos.definido(f[i])) {
        ErrorDatosLinea("El nudo " + std::to_string(f[i]) + " del elemento no está definido");
        ++fallos;
        nudosValidos = false;
      }
    }
    valida = valida && nudosValidos;
    auto valor = [&](int it, long long off, long long& destino, bool opcional, auto sinEntero,
                     auto negativo) {
      if (opcional && it > il.NItems) {
        destino = off;
      } else if (!esEntero(it)) {
        sinEntero();
        ++fallos;
        valida = false;
        return;
      } else {
        destino = il.EntItem[it] + off;
      }
      if (destino < 0) {
        negativo();
        ++fallos;
        valida = false;
      }
    };
    valor(n + 2, offMat, f[n], false,
          [&] { ErrorDatoItem(n + 2, "un número entero", "el número del material"); },
          [&] { ErrorDatosLinea("El número del material debe ser positivo"); });
    valor(n + 3, offProp, f[n + 1], false,
          [&] { ErrorDatoItem(n + 3, "un número entero", "el número de conjunto de propiedades de geometría"); },
          [&] { ErrorDatosLinea("El número de conjunto de propiedades de geometría debe ser positivo"); });
    valor(n + 4, offEjes, f[n + 2], true,
          [&] { ErrorDatoItem(n + 4, "un número entero", "el número auxiliar de coordenadas"); },
          [&] { ErrorDatosLinea("El número auxiliar de coordenadas debe ser positivo"); });
    valor(n + 5, offDise, f[n + 3], true,
          [&] { ErrorDatoItem(n + 5, "un número entero", "el número de características de diseño"); },
          [&] { ErrorDatosLinea("El número de características de diseño debe ser positivo"); });

    // The reference point's word, on the lines that have one.
    const std::string marca = esPalabra(n + 6) ? palabra4(n + 6) : std::string();
    const bool ca = marca == "CA  ", car = marca == "CAR ";
    if (gr.celosia() && (ca || car)) f[n + 2] = 0;  // on plane elements the point has no use
    if (gr.celosia() && !ca && !car && f[n + 2] >= 1 && !gr.nudos.definido(f[n + 2])) {
      ErrorDatosLinea("El nudo auxiliar " + std::to_string(f[n + 2]) + " no está definido");
      ++fallos;
      valida = false;
    }

    long long r = 0;
    if (numeroEntero) {
      const long long numero = il.EntItem[1] + offElem;
      r = numero - gr.primero + 1;
      gr.mayor = std::max(gr.mayor, numero);
      if (r < 1) {
        filaAnterior(numero, gr.primero);
        ++fallos;
        valida = false;
      } else if (r > gr.capacidad) {
        capacidadExcedida(r, gr.capacidad);
        return;
      }
    }
    if (!valida && r >= 1 && r <= gr.capacidad) {
      // Its faults are counted already: the row is not reported again as a gap.
      gr.asegura(r);
      if (gr.definida(r) == 0) gr.definida(r) = 2;
    }
    if (valida) {
      gr.guarda(r, f);
      if (gr.celosia()) {
        const auto p1 = gr.nudos.coordenadas(static_cast<int>(f[0]));
        std::array<double, 3> punto;
        if (ca) {
          punto = {doble(n + 7), doble(n + 8), doble(n + 9)};
        } else if (car) {
          punto = {p1[0] + doble(n + 7), p1[1] + doble(n + 8), p1[2] + doble(n + 9)};
        } else if (f[n + 2] >= 1) {
          punto = gr.nudos.coordenadas(static_cast<int>(f[n + 2]));
        } else {
          punto = puntoPorDefecto(p1, gr.nudos.coordenadas(static_cast<int>(f[1])));
        }
        gr.ca(r) = punto;
        for (int d = 0; d < 3; ++d) gr.vectorRef[d] = punto[d] - p1[d];
      }
    }

    const int p = (ca || car) ? n + 10 : n + 6;
    if (il.NItems >= p) {
      if (palabra4(p) == "L   ") {
        GNNOD(gr, p, r, f, valida, pendiente);
        if (EstadoProceso != 0) return;
      } else {
        ErrorDatoItem(p, "el identificador de generación lineal (L)",
                      "después de la información de diseño");
        ++fallos;
      }
    }
    ++gr.siguiente;
  }

  // End of the group.
  long long total = gr.siguiente - gr.primero;
  if (total > 0 && gr.mayor != gr.siguiente - 1) {
    AVISO1("SEGUIR", "Se han definido" + campo(gr.siguiente - 1, 8) +
                         " elementos, y se ha numerado hasta el" + campo(gr.mayor, 8));
    total = std::max<long long>(gr.mayor - gr.primero + 1, 0);
  }
  // Rows that no line filled would be elements without nodes.
  for (long long r = 1; r <= total; ++r) {
    if (r <= gr.filasHechas && gr.definida(r)) continue;
    long long ultima = r;
    while (ultima < total &&
           !(ultima < gr.filasHechas && gr.definida(ultima + 1)))
      ++ultima;
    avisa({"* ATENCION * Elementos sin definir en el grupo " + campo(gr.numero, 2) + ": del " +
               campo(gr.primero + r - 1, 8) + " al " + campo(gr.primero + ultima - 1, 8),
           "   La numeración de los elementos de un grupo no puede tener huecos"});
    ++fallos;
    r = ultima;
  }
  gr.asegura(total);
  cuenta = static_cast<int>(total);
}

}  // namespace

void VERGEN(int p, int nudos, int& fallos) {
  const auto& il = itemsLinea;
  const int r = il.NItems - p;
  if (r < 2 || r > 2 + nudos) {
    ErrorDatosLinea("El número de datos no corresponde con el esperado para una generación");
    ++fallos;
  }
  if (p + 1 <= il.NItems && !esEntero(p + 1)) {
    ErrorDatoItem(p + 1, "un número entero", "el número de elementos a generar");
    ++fallos;
  } else if (p + 1 <= il.NItems && il.EntItem[p + 1] < 1) {
    ErrorDatosLinea("El número de elementos a generar debe ser positivo");
    ++fallos;
  }
  if (p + 2 <= il.NItems && !esEntero(p + 2)) {
    ErrorDatoItem(p + 2, "un número entero", "el incremento del número de los elementos a generar");
    ++fallos;
  }
  for (int i = p + 3; i <= il.NItems; ++i)
    if (!esEntero(i)) {
      ErrorDatoItem(i, "un número entero", "el incremento del número de los nudos");
      ++fallos;
    }
}

void MLNOD(int tipo, int grupo, int primero, int& cuenta, int nudos, int& fallos,
           int& pendiente) {
  cuenta = 0;
  auto error = [] {
    EstadoProceso = 1;
    AVISO1("SEGUIR", "** ERROR ** En lectura de elementos");
  };
  std::string nIE, nCA;
  if (NOMBRE("IE", grupo, nIE) != 0 || NOMBRE("CA", grupo, nCA) != 0) return error();
  int pc = 0, pn = 0;
  if (BUSCA("COOR", pc) != 0 || BUSCA("NUDI", pn) != 0) return error();
  if (nudos < 1 || nudos > kMaxNudosElemento) return error();

  Grupo gr;
  gr.tipo = tipo;
  gr.numero = grupo;
  gr.primero = primero;
  gr.n = nudos;
  gr.fallos = &fallos;
  int libres = 0, inicio = 0;
  if (HUECO("E", libres, inicio) != 0) return error();
  gr.capacidad = libres / (nudos + 4 + (tipo == 1 ? 6 : 0));

  LLNOD(gr, cuenta, pendiente);
  if (EstadoProceso != 0 || cuenta < 1) return;

  const int m = nudos + 4;
  int p = 0;
  if (CREA_C(nIE, "E", cuenta, m, 1, p) != 0) return error();
  // Into the store's columns, where they lie (nothing moves them meanwhile).
  std::array<std::int32_t*, kMaxNudosElemento + 4> columnas{};
  for (int k = 0; k < m; ++k) columnas[k] = &enteroMD(p + cuenta * k);
  for (int r = 0; r < cuenta; ++r) {
    if (!gr.escrita(r + 1)) continue;  // zero, as the new array is
    const std::int32_t* f = gr.fila(r + 1);
    for (int k = 0; k < m; ++k) columnas[k][r] = f[k];
  }
  if (tipo == 1) {
    if (CREA_C(nCA, "D", cuenta, 3, 1, p) != 0) return error();
    for (int k = 0; k < 3; ++k) {
      double* columna = &dobleMD(p + cuenta * k);
      for (int r = 0; r < cuenta; ++r)
        if (gr.escrita(r + 1)) columna[r] = gr.ca(r + 1)[k];
    }
  }
}

}  // namespace korvane

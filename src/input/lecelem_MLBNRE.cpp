// Reading of a group of frame bars with rigid joints: IE, CA and LN of the group from the
// element lines, with offsets, translations of the reference points, end releases and linear
// generation.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

using namespace std::string_view_literals;
using lecdat::avisa;
using lecdat::entero;
using lecdat::esEntero;
using lecdat::esNumero;
using lecdat::esPalabra;
using lecdat::linea;
using lecdat::nItems;
using lecdat::t4;

struct Fila {
  std::array<int, 6> ie{};
  std::array<double, 3> ca{};
  std::array<int, 2> ln{};
};

// State of the reading of one group.
struct Lectura {
  int primero = 0, capacidad = 0;
  int offElemento = 0, offI = 0, offJ = 0, offMaterial = 0, offPropiedad = 0, offEjes = 0,
      offDiseno = 0;
  std::array<double, 3> traslacion{};
  int siguiente = 0, mayor = 0;
  std::vector<Fila> filas;  // row r at filas[r - 1]
  int* faltas = nullptr;
  int* pendiente = nullptr;
};

// A fault of a line of the group: a data error naming the line (the current one, or the kept
// generation line that made the bar), counted for the group.
void falta(Lectura& l, std::string_view texto, const LugarLinea* lugar = nullptr) {
  if (lugar) ErrorDatosEn(*lugar, texto);
  else ErrorDatosLinea(texto);
  ++*l.faltas;
}

// The end of the group on a fatal fault: the line shown with the failure.
void fatal() { lecdat::falloEnLinea("** ERROR ** En lectura de datos de elementos de nudos rígidos"); }

// Coordinates of a defined node; false when it has none.
bool coordenadasNudo(int nudo, double* x) {
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, inicio = 0;
  std::string tipo;
  if (nudo < 1 || TAMANO("NUDI", n1, n2, n3, tipo, palabras) != 0 || nudo > n1) return false;
  if (BUSCA("NUDI", inicio) != 0) return false;
  const int fila = enteroMD(inicio + nudo - 1);
  if (fila < 1 || fila > Contadores.NU || BUSCA("COOR", inicio) != 0) return false;
  for (int j = 0; j < 3; ++j) x[j] = dobleMD(inicio + (fila - 1) + Contadores.NU * j);
  return true;
}

std::string campo(long long v, int ancho) { return lecdat::enCampo(v, ancho); }

// A node that the bar needs the coordinates of and that is not defined, with the line that
// gives the bar.
void nudoIndefinido(Lectura& l, int nudo, const LugarLinea* lineaBarra = nullptr) {
  falta(l, "El nudo " + std::to_string(nudo) + " no está definido", lineaBarra);
}

// The base bar of a line, and its reference vector (reference point minus node I).
struct Base {
  int fila = 0;
  Fila valores;
  std::array<double, 3> vector{};
};

// Bars generated from the base bar along up to three directions.
struct Direccion {
  int n = 1, incElemento = 0, incI = 0, incJ = 0;
};

// A generation that needs a row outside the group's room.
bool sinSitio(const Lectura& l, long long r, const LugarLinea& lineaGeneracion) {
  rt::escribeFormato(IFERR, "(A/A,I11,A/A,I11)",
                     {" ** ERROR ** En lectura de datos"sv,
                      "    Memoria insuficiente para almacenar "sv, r,
                      " elementos barra de nudos rigidos"sv,
                      " Numero maximo de elementos admisible= "sv,
                      static_cast<long long>(l.capacidad)});
  EstadoProceso = 1;
  lecdat::avisaTexto("SEGUIR", "** ERROR ** En la generación de elementos de nudos rígidos\n   " +
                                   lecdat::lineaDelError(lineaGeneracion));
  return false;
}

// The faults of the generated bars name the generation line, which the reading has left.
bool CALBRG(Lectura& l, const Base& b, const Direccion d[3], const LugarLinea& lineaGeneracion) {
  // A direction whose element increment is 0 writes one row again and again, each pass over
  // the one before: only its last pass is run (a count of 2e9 would never end). More passes
  // than the group has rows cannot all be bars of their own: refused before any is written.
  long long desde[3], pasadas = 1;
  for (int i = 0; i < 3; ++i) {
    desde[i] = d[i].incElemento == 0 && d[i].n >= 1 ? d[i].n : 1;
    if (__builtin_mul_overflow(pasadas, std::max<long long>(d[i].n - desde[i] + 1, 0), &pasadas))
      pasadas = LLONG_MAX;
  }
  if (pasadas > l.capacidad) return sinSitio(l, pasadas, lineaGeneracion);
  for (long long k = desde[0]; k <= d[0].n; ++k)
    for (long long m = desde[1]; m <= d[1].n; ++m)
      for (long long q = desde[2]; q <= d[2].n; ++q) {
        const long long pasos[3] = {k - 1, m - 1, q - 1};
        __int128 r = b.fila, ni = b.valores.ie[0], nj = b.valores.ie[1];
        for (int i = 0; i < 3; ++i) {
          r += pasos[i] * d[i].incElemento;
          ni += pasos[i] * d[i].incI;
          nj += pasos[i] * d[i].incJ;
        }
        if (r < 1 || r > l.capacidad)
          return sinSitio(l, r < LLONG_MIN ? LLONG_MIN : r > LLONG_MAX ? LLONG_MAX : static_cast<long long>(r),
                          lineaGeneracion);
        Fila f = b.valores;
        // A node number beyond any integer is no node: 0 stands for it.
        f.ie[0] = ni >= INT_MIN && ni <= INT_MAX ? static_cast<int>(ni) : 0;
        f.ie[1] = nj >= INT_MIN && nj <= INT_MAX ? static_cast<int>(nj) : 0;
        double pi[3];
        if (coordenadasNudo(f.ie[0], pi)) {
          for (int j = 0; j < 3; ++j) f.ca[j] = pi[j] + b.vector[j];
        } else {
          nudoIndefinido(l, f.ie[0], &lineaGeneracion);
        }
        const int fila = static_cast<int>(r);
        if (static_cast<int>(l.filas.size()) < fila) l.filas.resize(static_cast<std::size_t>(fila));
        l.filas[fila - 1] = f;
        l.mayor = std::max(l.mayor, l.primero + fila - 1);
      }
  return true;
}

// The "L" line at item p and its optional "P" and "E" lines. false on a fatal fault.
bool GBNRE(Lectura& l, const Base& b, int p) {
  const LugarLinea lineaGeneracion = LugarLineaDatos();
  Direccion d[3];
  auto lee = [&](int inicio, Direccion& x) {
    x.n = entero(inicio + 1);
    x.incElemento = entero(inicio + 2);
    x.incI = entero(inicio + 3);
    x.incJ = entero(inicio + 4);
  };
  // The checks of the generation items count their faults; the values are used as given.
  auto comprueba = [&](int inicio) { VERGEN(inicio, 2, *l.faltas); };
  comprueba(p);
  lee(p, d[0]);
  auto falloLector = [] {
    lecdat::falloEnLinea("** ERROR ** En la generación de elementos de nudos rígidos");
    return false;
  };
  if (LeeLineaDatos() != 0) return falloLector();
  if (esPalabra(1) && t4(1)[0] == 'P') {
    comprueba(1);
    lee(1, d[1]);
    if (LeeLineaDatos() != 0) return falloLector();
    if (esPalabra(1) && t4(1)[0] == 'E') {
      comprueba(1);
      lee(1, d[2]);
    } else {
      *l.pendiente = 1;
    }
  } else {
    *l.pendiente = 1;
  }
  if (!CALBRG(l, b, d, lineaGeneracion)) return false;
  long long total = static_cast<long long>(d[0].n) * d[1].n;
  if (__builtin_mul_overflow(total, static_cast<long long>(d[2].n), &total)) total = INT_MAX;
  l.siguiente = static_cast<int>(
      std::clamp<long long>(l.siguiente + total - 1, INT_MIN / 2, INT_MAX / 2));
  return true;
}

// One element line. false on a fatal fault.
bool lineaElemento(Lectura& l) {
  const int n = nItems();
  auto entera = [&](int i, const char* noEntero) {
    if (i <= n && !esEntero(i)) {
      ErrorDatoItem(i, "un número entero", std::string("el número ") + noEntero);
      ++*l.faltas;
    }
    return i <= n ? entero(i) : 0;
  };
  int e = entera(1, "del elemento");
  if (e < 1) {
    falta(l, "El numero del elemento debe ser positivo");
    e = 1;
  }
  Fila f;
  const int ni = entera(2, "del nudo inicial") + l.offI;
  if (ni <= 0) falta(l, "El numero del nudo inicial debe ser positivo");
  const int nj = entera(3, "del nudo final") + l.offJ;
  if (nj <= 0) falta(l, "El numero del nudo final debe ser positivo");
  const int mat = entera(4, "de conjunto de propiedades de material") + l.offMaterial;
  if (mat < 0)
    falta(l, "El numero de conjunto de propiedades de material debe ser positivo");
  const int prop = entera(5, "de conjunto de propiedades de geometria") + l.offPropiedad;
  if (prop < 0)
    falta(l, "El numero de conjunto de propiedades de geometria debe ser positivo");
  // Items 6 and 7, the auxiliary node and the design number, are optional: a word ends them and
  // starts the keyword groups.
  int p = 6;
  const int aux = (p <= n && !esPalabra(p) ? entera(p++, "de informacion de ejes locales") : 0) +
                  l.offEjes;
  if (aux < 0)
    falta(l, "El numero de informacion de ejes locales debe ser positivo");
  const int dis =
      (p == 7 && p <= n && !esPalabra(p) ? entera(p++, "de informacion de diseno") : 0) +
      l.offDiseno;
  if (dis < 0) falta(l, "El numero de informacion de diseno debe ser positivo");
  // The keyword groups in any order: CA or CAR with up to three coordinates, LIBE with the two
  // release codes, and L with the generation values, which takes the rest of the line. A word
  // that is none of them, an item that belongs to no group, a group repeated or without its
  // values is a fault of the line, never dropped in silence.
  auto mal = [&](const std::string& texto) {
    falta(l, texto + " en la línea del elemento " + std::to_string(e));
  };
  auto palabra = [](int i) { return std::string(recorta(lecdat::texto(i, 24))); };
  int punto = 0;  // 1 CA, 2 CAR
  double dado[3] = {0, 0, 0};
  double codigos[2] = {0, 0};
  bool libera = false, genera = false;
  while (p <= n && !genera) {
    if (!esPalabra(p)) {
      mal("Dato sobrante en la posicion " + campo(p, 3));
      ++p;
      continue;
    }
    const std::string w = t4(p);
    auto valores = [&](int maximo) {
      int k = 0;
      while (k < maximo && p + 1 + k <= n && esNumero(p + 1 + k)) ++k;
      return k;
    };
    if (w == "CA  " || w == "CAR ") {
      if (punto != 0) mal("Punto de referencia dado dos veces (" + palabra(p) + ")");
      punto = w == "CA  " ? 1 : 2;
      const int k = valores(3);
      if (k == 0) mal("Faltan las coordenadas del punto de referencia tras " + palabra(p));
      for (int j = 0; j < 3; ++j) dado[j] = j < k ? lecdat::doble(p + 1 + j) : 0.0;
      p += 1 + k;
    } else if (w == "LIBE") {
      if (libera) mal("Liberaciones dadas dos veces (" + palabra(p) + ")");
      libera = true;
      const int k = valores(2);
      if (k < 2) mal("Faltan los codigos de liberacion de los dos extremos tras " + palabra(p));
      for (int j = 0; j < 2; ++j) {
        codigos[j] = j < k ? lecdat::doble(p + 1 + j) : 0.0;
        if (codigos[j] > 666666.0)
          falta(l, "El código de liberación está fuera de rango (" +
                       std::to_string(static_cast<long long>(codigos[j])) + ")");
      }
      p += 1 + k;
    } else if (w == "L   ") {
      genera = true;
    } else {
      // The numbers that follow belong to the unknown word: one fault for the group.
      mal("Palabra desconocida (" + palabra(p) + ")");
      ++p;
      while (p <= n && !esPalabra(p)) ++p;
    }
  }
  // Row of the bar in the group's tables.
  const int r = e + l.offElemento - l.primero + 1;
  l.mayor = std::max(l.mayor, e + l.offElemento);
  if (r < 1) {
    // A number before the group's first element would fall outside the group's rows.
    falta(l, "El elemento " + std::to_string(e + l.offElemento) + " es anterior al primero del grupo (" +
                 std::to_string(l.primero) + "). Se omite la línea");
    ++l.siguiente;
    return true;
  }
  if (r > l.capacidad) {
    rt::escribeFormato(IFERR, "(A/A,I6,A/A,I6)",
                       {" ** ERROR ** En lectura de datos"sv,
                        "    Memoria insuficiente para almacenar "sv, static_cast<long long>(r),
                        " elementos"sv, "    Numero maximo de elementos admisibles = "sv,
                        static_cast<long long>(l.capacidad)});
    fatal();
    return false;
  }
  f.ie = {ni, nj, mat, prop, aux, dis};
  if (ni > Contadores.NUMAX || nj > Contadores.NUMAX) {
    // A node beyond the highest node number of the coordinates is no node of the model.
    for (const int nudo : {ni, nj})
      if (nudo > Contadores.NUMAX)
        lecdat::avisaTexto("SEGUIR", "El nudo " + std::to_string(nudo) + " de la barra no está definido: el nudo más alto "
                                     "de >COORDENADAS es el " + std::to_string(Contadores.NUMAX));
    fatal();
    return false;
  }
  // Reference point of the local axes.
  double pi[3] = {0, 0, 0}, pj[3] = {0, 0, 0};
  const bool hayI = coordenadasNudo(ni, pi);
  if (!hayI && ni > 0) nudoIndefinido(l, ni);
  const auto& t = l.traslacion;
  if (punto != 0) {
    for (int j = 0; j < 3; ++j) f.ca[j] = dado[j] + t[j] + (punto == 2 ? pi[j] : 0.0);
    f.ie[4] = 0;
  } else if (aux >= 1) {
    double pa[3];
    if (coordenadasNudo(aux, pa)) {
      for (int j = 0; j < 3; ++j) f.ca[j] = pa[j] + t[j];
    } else {
      nudoIndefinido(l, aux);
    }
  } else if (hayI && coordenadasNudo(nj, pj)) {
    puntoReferenciaPorDefecto(pi, pj, t.data(), f.ca.data());
  } else if (hayI && nj > 0) {
    nudoIndefinido(l, nj);
  }
  Base b;
  b.fila = r;
  for (int j = 0; j < 3; ++j) b.vector[j] = f.ca[j] - pi[j];
  if (libera) {
    // A wrong digit is said and counted in the reader's faults, which end the load.
    static_cast<void>(DECLIB(IFERR, codigos[0], f.ln[0], *l.faltas));
    static_cast<void>(DECLIB(IFERR, codigos[1], f.ln[1], *l.faltas));
  }
  if (static_cast<int>(l.filas.size()) < r) l.filas.resize(static_cast<std::size_t>(r));
  l.filas[r - 1] = f;
  b.valores = f;
  if (genera && !GBNRE(l, b, p)) return false;
  ++l.siguiente;
  return true;
}

// One word line: the modifiers and translations of the group. false when it ends the group.
bool lineaPalabra(Lectura& l) {
  const int n = nItems();
  const std::string w1 = t4(1), w2 = n >= 2 ? t4(2) : "", w3 = n >= 3 ? t4(3) : "";
  if (w1 == "TRAS") {
    for (int j = 0; j < 3; ++j) l.traslacion[j] = n >= j + 2 ? lecdat::doble(j + 2) : 0.0;
    return true;
  }
  if (w1 != "MODI") return false;
  struct Modificador {
    const char* palabra;
    int* destino;
    const char* falta;
  } const modificadores[] = {
      {"ELEM", &l.offElemento, "Faltan datos para MODIFICAR ELEMENTOS. Se ignora"},
      {"MATE", &l.offMaterial, "Faltan datos para MODIFICAR MATERIALES. Se ignora"},
      {"PROP", &l.offPropiedad, "Faltan datos para MODIFICAR PROPIEDADES. Se ignora"},
  };
  for (const auto& m : modificadores)
    if (w2 == m.palabra) {
      if (n < 3) falta(l, m.falta);
      else if (!esEntero(3)) falta(l, "El incremento de la numeración debe ser un número entero");
      else *m.destino = entero(3);
      return true;
    }
  if (w2 == "CONE") {
    if (n >= 4) {
      l.offI = entero(3);
      l.offJ = entero(4);
    } else {
      l.offI = 0;
    }
    return true;
  }
  if (w2 == "INFO") {
    const bool ejes = w3 == "EJES";
    if (ejes || w3 == "DISE") {
      if (n < 4)
        falta(l, ejes ? "Faltan datos para MODIFICAR INFORMACION de EJES locales. Se ignora"
                      : "Faltan datos para MODIFICAR INFORMACION de DISENO. Se ignora");
      else (ejes ? l.offEjes : l.offDiseno) = entero(4);
    }
  }
  return true;
}

// The group's three arrays with one row per bar, under the current owner pair.
bool guarda(int grupo, const Lectura& l, int cuenta) {
  std::string ie, ca, ln;
  if (NOMBRE("IE", grupo, ie) != 0 || NOMBRE("CA", grupo, ca) != 0 || NOMBRE("LN", grupo, ln) != 0)
    return false;
  for (const std::string& a : {ie, ca, ln}) {
    int hay = 0;
    if (EXISTE(a, hay) != 0 || (hay && BORRA(a) != 0)) return false;
  }
  if (cuenta <= 0) return true;
  int pie = 0, pca = 0, pln = 0;
  if (CREA(ie, "E", cuenta, 6, 1, pie) != 0 || CREA(ca, "D", cuenta, 3, 1, pca) != 0 ||
      CREA(ln, "E", cuenta, 2, 1, pln) != 0)
    return false;
  // The look-ups again: the creations may have moved nothing, but the indices are taken fresh.
  if (BUSCA(ie, pie) != 0 || BUSCA(ca, pca) != 0 || BUSCA(ln, pln) != 0) return false;
  for (int r = 0; r < cuenta && r < static_cast<int>(l.filas.size()); ++r) {
    const Fila& f = l.filas[r];
    for (int k = 0; k < 6; ++k) enteroMD(pie + r + cuenta * k) = f.ie[k];
    for (int k = 0; k < 3; ++k) dobleMD(pca + r + cuenta * k) = f.ca[k];
    for (int k = 0; k < 2; ++k) enteroMD(pln + r + cuenta * k) = f.ln[k];
  }
  return true;
}

}  // namespace

void MLBNRE(int grupo, int primero, int& cuenta, int nudosPorElemento, int& faltas,
            int& pendiente) {
  (void)nudosPorElemento;
  cuenta = 0;
  for (const auto& [arreglo, texto] :
       {std::pair{"COOR", "    Falta informacion de coordenadas de nudos"},
        std::pair{"NUDI", "    Falta informacion de numeracion de nudos"}}) {
    int hay = 0;
    if (EXISTE(arreglo, hay) != 0 || !hay) {
      for (const char* t : {" ** ERROR ** En lectura de datos", texto,
                            "    Durante la lectura y generacion de datos",
                            "    de elementos barra de nudos rigidos"})
        rt::escribeLinea(IFERR, t);
      lecdat::fallaGestor("** ERROR ** En lectura de datos de elementos de nudos rígidos");
      return;
    }
  }
  Lectura l;
  l.primero = primero;
  l.siguiente = primero;
  l.faltas = &faltas;
  l.pendiente = &pendiente;
  // As many rows as the free store holds: 6 + 2 integers and 3 doubles a bar.
  l.capacidad = std::max(1, lecdat::huecoDobles() * 2 / 14);
  // LLBNRE: the lines of the group up to a word line that is not its own.
  for (;;) {
    if (pendiente == 0 && LeeLineaDatos() != 0) {
      fatal();
      return;
    }
    pendiente = 0;
    if (EstadoProceso != 0) return;
    if (esPalabra(1)) {
      if (!lineaPalabra(l)) {
        pendiente = 1;
        break;
      }
      continue;
    }
    if (!lineaElemento(l)) return;
  }
  cuenta = l.siguiente - primero;
  if (cuenta > 0 && l.mayor != l.siguiente - 1) {
    rt::escribeFormato(IFERR, "(A,I6,A,I6/A)",
                       {" * ATENCION * Se han definido"sv, static_cast<long long>(l.siguiente - 1),
                        " elementos, habiendose numerado hasta el "sv,
                        static_cast<long long>(l.mayor), "   Se debe comprobar la numeracion"sv});
    std::string a = "Se han definido        elementos BNRE,";
    std::string b = "habiendose numerado hasta el";
    eslii(l.siguiente - 1, 17, 6, a);
    eslii(l.mayor, 30, 6, b);
    avisa("SEGUIR", {a, b, "Compruebe la numeracion"});
    ++faltas;
    EstadoProceso = 1;
  }
  if (!guarda(grupo, l, cuenta)) lecdat::fallaGestor("** ERROR ** En lectura de datos de elementos de nudos rígidos");
}

int DECLIB(int unidad, double codigo, int& mascara, int& faltas) {
  mascara = 0;
  if (codigo == 0.0) return 0;
  // The digits from the 10^5 place down, read in single precision as the code was written.
  float x = (static_cast<float>(codigo) + 0.1f) / 1.0e6f;
  for (int lugar = 0; lugar < 6; ++lugar) {
    x *= 10.0f;
    const int k = static_cast<int>(x);
    x -= static_cast<float>(k);
    if (k == 0) continue;
    if (k < 0 || k > 6) {
      rt::escribeFormato(unidad, "(A,I11,A/A)",
                     {" * ATENCION * Codigo de liberacion fuera de rango ("sv,
                      static_cast<long long>(k), ")"sv, "   Se omite el dato erróneo"sv});
      ++faltas;
      continue;
    }
    int peso = 1;
    for (int i = k; i < 6; ++i) peso *= 10;
    if ((mascara / peso) % 10 != 0) {
      rt::escribeFormato(unidad, "(A,I11,A/A)",
                     {" * ATENCION * Codigo de liberacion repetido ("sv, static_cast<long long>(k),
                      ")"sv, "   Se omite el dato erróneo"sv});
      ++faltas;
      continue;
    }
    mascara += peso;
  }
  return 0;
}

}  // namespace korvane

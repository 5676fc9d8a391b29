// The node coordinates: section ">COORDENADAS" into COOR and NUDI.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using lecdat::avisa;
using lecdat::linea;

constexpr int kCapacidadMaxima = 1'000'000;

// The temporary tables of the section: the coordinates in the order node numbers first appear,
// and the row of each node number (0 not yet defined). Each node also remembers the line that
// defined it, so that a second definition can be told from a generation that rewrites its own
// first node.
struct Tablas {
  int capacidad = 0;
  std::vector<std::array<double, 3>> coordenadas;
  std::vector<int> fila;       // indexed by node number, 1..capacidad
  std::vector<int> definidoEn;  // line that defined the node
  int NU = 0, NUMAX = 0;
};

struct EstadoLCOOR {
  std::array<double, 3> fact{1.0, 1.0, 1.0};
  std::array<double, 3> suma{0.0, 0.0, 0.0};
  int desplazamiento = 0;
  int numeroLinea = 0;
  bool pendiente = false;
};

std::string campo(long long v, int ancho) { return lecdat::enCampo(v, ancho); }

constexpr const char* kFalloCoordenadas = "** ERROR ** En Lectura de coordenadas de Puntos Nodales";
constexpr const char* kFalloGeneracion = "** ERROR ** En la generación de coordenadas de Puntos Nodales";

void errorLCOOR(std::initializer_list<std::string> mensaje) {
  avisa("SEGUIR", std::vector<std::string>(mensaje));
  lecdat::falloEnLinea(kFalloCoordenadas);
}

// The row of node n (positive), registering it when new. false after its error.
bool COMNUC(long long numero, Tablas& t, int& fila) {
  const int K = t.capacidad;
  auto falla = [](std::string a, std::string b) {
    // The caller's error end names the line.
    avisa("SEGUIR", {std::move(a), std::move(b)});
    EstadoProceso = 1;
    return false;
  };
  if (numero > K)
    return falla("Memoria insuficiente para almacenar la numeracion del nudo " + campo(numero, 6),
                 "Los nudos pueden numerarse entre 1 y " + campo(K, 6));
  const int n = static_cast<int>(numero);
  if (static_cast<int>(t.fila.size()) <= n) {
    t.fila.resize(static_cast<std::size_t>(n) + 1, 0);
    t.definidoEn.resize(static_cast<std::size_t>(n) + 1, 0);
  }
  if (t.fila[n] != 0) {
    fila = t.fila[n];
    return true;
  }
  t.NUMAX = std::max(t.NUMAX, n);
  if (t.NU < K) {
    t.coordenadas.push_back({0.0, 0.0, 0.0});
    fila = t.fila[n] = ++t.NU;
    return true;
  }
  return falla("Memoria insuficiente para almacenar las coordenadas",
               "Sólo caben coordenadas de " + campo(K, 6) + " nudos");
}

// Registers node n for the line: a node defined by an earlier line is a second definition.
bool defineNudo(long long n, Tablas& t, int lineaActual, int& fila, bool& repetido) {
  repetido = false;
  if (!COMNUC(n, t, fila)) return false;
  if (t.definidoEn[n] != 0 && t.definidoEn[n] != lineaActual) {
    repetido = true;
    return false;
  }
  t.definidoEn[n] = lineaActual;
  return true;
}

// Checks the items of a generation line whose keyword stands at position p.
bool COGECO(int p) {
  const int n = lecdat::nItems();
  const char* m = nullptr;
  if (n > NDIM + p + 2 || n <= p) m = "   El número de datos no es correcto";
  else if (!lecdat::esEntero(p + 1)) m = "   El número de nudos a generar debe ser entero ";
  else if (lecdat::entero(p + 1) < 1) m = "   El número de nudos a generar debe ser positivo ";
  else if (n >= p + 2 && !lecdat::esEntero(p + 2))
    m = "   El incremento del número de nudos a generar debe ser positivo";
  else if (n >= p + 3 && !lecdat::esNumero(p + 3)) m = "   El incremento de X debe ser un número";
  else if (n >= p + 4 && !lecdat::esNumero(p + 4)) m = "   El incremento de Y debe ser un número";
  else if (n == p + 5 && !lecdat::esNumero(p + 5)) m = "   El incremento de Z debe ser un número";
  if (!m) return true;
  avisa("SEGUIR", {m});
  lecdat::falloEnLinea(kFalloGeneracion);
  return false;
}

struct Direccion {
  int ng = 0, inc = 0;
  std::array<double, 3> d{};
};

// Count, increment and coordinate increments of a generation line with its keyword at p.
Direccion direccion(int p, const EstadoLCOOR& e) {
  Direccion r;
  r.ng = lecdat::entero(p + 1);
  r.inc = lecdat::entero(p + 2);
  for (int k = 0; k < 3; ++k)
    r.d[k] = static_cast<double>(lecdat::real(p + 3 + k)) * e.fact[k];
  return r;
}

// Linear generation from the node line carrying "L", with the optional "P" and "E" lines.
bool GCOOR(Tablas& t, EstadoLCOOR& e) {
  auto falloLector = [] {
    lecdat::falloEnLinea(kFalloGeneracion);
    return false;
  };
  const int lineaNodo = e.numeroLinea;
  // Faults of the generated nodes name the node line that asks for them (the reader may
  // already stand on the line after the generation).
  const std::string lineaGeneracion = lecdat::lineaDelError();
  auto fallo = [&] {
    EstadoProceso = 1;
    lecdat::avisaTexto("SEGUIR", std::string(kFalloGeneracion) + "\n   " + lineaGeneracion);
    return false;
  };
  const long long a1 = static_cast<long long>(lecdat::entero(1)) + e.desplazamiento;
  std::array<double, 3> x1{};
  for (int k = 0; k < 3; ++k) x1[k] = e.suma[k] + e.fact[k] * lecdat::doble(k + 2);
  if (!COGECO(5)) return false;
  const Direccion d1 = direccion(5, e);
  Direccion d2, d3;
  bool conP = false, conE = false;
  if (LeeLineaDatos() != 0) return falloLector();
  if (lecdat::t4(1) == "P   ") {
    if (!COGECO(1)) return false;
    d2 = direccion(1, e);
    conP = true;
    if (LeeLineaDatos() != 0) return falloLector();
    if (lecdat::t4(1) == "E   ") {
      if (!COGECO(1)) return false;
      d3 = direccion(1, e);
      conE = true;
    } else {
      e.pendiente = true;
    }
  } else {
    e.pendiente = true;
  }
  auto registra = [&](long long n, const std::array<double, 3>& x) {
    int fila = 0;
    bool repetido = false;
    if (n <= 0) {
      avisa("SEGUIR", {"El nudo generado " + std::to_string(n) + " no tiene número positivo"});
      return fallo();
    }
    if (!defineNudo(n, t, lineaNodo, fila, repetido)) {
      if (repetido) avisa("SEGUIR", {"El nudo " + std::to_string(n) + " generado ya está definido"});
      return fallo();
    }
    t.coordenadas[fila - 1] = x;
    return true;
  };
  // A direction whose number increment is 0 writes the same nodes in every pass, each pass
  // over the one before: only its last pass stays, so only that one is made.
  auto primera = [](const Direccion& d) { return d.inc == 0 ? d.ng : 1; };
  for (int i = primera(d1); i <= d1.ng; ++i) {
    const long long a = a1 + static_cast<long long>(d1.inc) * (i - 1);
    std::array<double, 3> xa{};
    for (int k = 0; k < 3; ++k) xa[k] = x1[k] + static_cast<double>(i - 1) * d1.d[k];
    if (!registra(a, xa)) return false;
    if (!conP) continue;
    for (int j = primera(d2); j <= d2.ng; ++j) {
      const long long b = a + static_cast<long long>(d2.inc) * (j - 1);
      std::array<double, 3> xb{};
      for (int k = 0; k < 3; ++k) xb[k] = xa[k] + static_cast<double>(j - 1) * d2.d[k];
      if (!registra(b, xb)) return false;
      if (!conE) continue;
      for (int m = primera(d3); m <= d3.ng; ++m) {
        const long long dd = b + static_cast<long long>(d3.inc) * (m - 1);
        std::array<double, 3> xd{};
        for (int k = 0; k < 3; ++k) xd[k] = xb[k] + static_cast<double>(m - 1) * d3.d[k];
        if (!registra(dd, xd)) return false;
      }
    }
  }
  return true;
}

// Reads the lines of the section into the tables.
void LCOOR(Tablas& t) {
  EstadoLCOOR e;
  for (;;) {
    if (!e.pendiente) {
      if (LeeLineaDatos() != 0) return lecdat::falloEnLinea(kFalloCoordenadas);
    }
    e.pendiente = false;
    ++e.numeroLinea;
    const int n = lecdat::nItems();
    if (lecdat::tipoEs(1, "COMN")) continue;
    if (lecdat::esPalabra(1)) {
      const std::string w1 = lecdat::t4(1);
      if (w1 == "MODI" && lecdat::t4(2) == "NUDO") {
        if (n <= 2) lecdat::avisaTexto("SEGUIR", "Faltan datos para MODIFICAR NUDOS. Se ignora");
        else if (!lecdat::esEntero(3)) ErrorDatoItem(3, "un número entero", "el incremento de los números de nudo");
        else e.desplazamiento = lecdat::entero(3);
      } else if (w1 == "SUMA" || w1 == "FACT") {
        std::array<double, 3>& v = w1 == "SUMA" ? e.suma : e.fact;
        const double resto = w1 == "SUMA" ? 0.0 : 1.0;
        for (int k = 1; k <= 3; ++k) {
          if (k <= std::min(3, n - 1))
            lecdat::exigeNumero(k + 1, w1 == "SUMA" ? "un sumando de las coordenadas" : "un factor de las coordenadas");
          v[k - 1] = k <= std::min(3, n - 1) ? lecdat::doble(k + 1) : resto;
        }
      } else if (lecdat::finDeSeccion()) {
        return;
      } else {
        lecdat::avisaLineaIgnorada(">COORDENADAS");
      }
      continue;
    }
    if (!lecdat::esEntero(1))
      return errorLCOOR({"El número de nudo debe ser entero * " + lecdat::texto(1, 8) + " *"});
    const long long nudo = static_cast<long long>(lecdat::entero(1)) + e.desplazamiento;
    if (nudo <= 0)
      return errorLCOOR({"El número de nudo debe ser positivo * " + lecdat::texto(1, 4) + " *"});
    // A coordinate that is not a number would silently become 0.
    for (int k = 2; k <= std::min(4, n); ++k)
      if (!lecdat::esNumero(k))
        return errorLCOOR({"La coordenada " + std::to_string(k - 1) + " del nudo " +
                           std::to_string(nudo) + " debe ser un número * " + lecdat::texto(k, 8) + " *"});
    int fila = 0;
    bool repetido = false;
    if (!defineNudo(nudo, t, e.numeroLinea, fila, repetido)) {
      if (repetido) return errorLCOOR({"El nudo " + std::to_string(nudo) + " ya está definido"});
      return lecdat::falloEnLinea(kFalloCoordenadas);
    }
    std::array<double, 3>& x = t.coordenadas[fila - 1];
    for (int k = 1; k <= 3; ++k)
      x[k - 1] = k <= std::min(3, n - 1) ? lecdat::doble(k + 1) * e.fact[k - 1] + e.suma[k - 1] : 0.0;
    if (n > 4) {
      if (lecdat::t4(5) != "L   ")
        return errorLCOOR({"Después de las coordenadas, sólo se puede incluir",
                           "el identificador de generación lineal (L)"});
      if (!GCOOR(t, e)) return;
    }
  }
}

// The nodes in ascending number order into COOR, and NUDI.
bool ORCOOR(const Tablas& t, int iCOOR, int iNUDI) {
  const int NU = t.NU;
  int k = 0;
  for (int n = 1; n <= t.NUMAX; ++n) {
    const int f = n < static_cast<int>(t.fila.size()) ? t.fila[n] : 0;
    if (f == 0) {
      enteroMD(iNUDI + n - 1) = 0;
      continue;
    }
    ++k;
    enteroMD(iNUDI + n - 1) = k;
    if (k <= NU)
      for (int c = 0; c < 3; ++c) dobleMD(iCOOR + (k - 1) + NU * c) = t.coordenadas[f - 1][c];
  }
  if (k == NU) return true;
  avisa("SEGUIR", {"El número de nudos leidos (" + campo(NU, 5) + ")",
                   "distinto al de nudos leidos con num. usuario (" + campo(k, 5) + ")"});
  EstadoProceso = 1;
  lecdat::avisaTexto("SEGUIR", "** ERROR ** En la ordenación de los nudos");
  return false;
}

}  // namespace

void MLCOOR() {
  ContadoresModelo& c = Contadores;
  BarraEstado(6, "TEXTO", "Coordenadas ...");
  c.NUMAX = 0;
  c.NU = 0;
  auto falla = [] { lecdat::fallaGestor("** ERROR ** En lectura de coordenadas de Puntos Nodales"); };
  const lecdat::Seccion s = lecdat::abreSeccion(">COO", lecdat::titulo::kCoordenadas, " No se ha encontrado la instrucción >COORDENADAS");
  if (s == lecdat::Seccion::Fallo) return falla();
  if (s == lecdat::Seccion::Ausente) {
    return;
  }
  Tablas t;
  const int libres = lecdat::huecoDobles();
  t.capacidad = std::max(1, std::min(kCapacidadMaxima, libres / 4));
  LCOOR(t);
  if (t.NU < 1 || t.NUMAX < 1) {
    lecdat::avisaTexto("SEGUIR", "   No se han definido Puntos Nodales");
    return;
  }
  const int estado = EstadoProceso;
  int iCOOR = 0, iNUDI = 0;
  if (CREA("COOR", "D", t.NU, 3, 1, iCOOR) != 0 || CREA("NUDI", "E", t.NUMAX, 1, 1, iNUDI) != 0 ||
      BUSCA("COOR", iCOOR) != 0)
    return falla();
  c.NU = t.NU;
  c.NUMAX = t.NUMAX;
  if (!ORCOOR(t, iCOOR, iNUDI)) return;
  if (estado != 0) EstadoProceso = estado;
}

}  // namespace korvane

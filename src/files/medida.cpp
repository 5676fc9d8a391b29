// Units of measurement: the magnitudes in the unit systems, their labels and the factors
// between units. A label is a product and quotient of base units of length and force, each
// with an optional exponent digit ("kp/cm2", "kN*m", "cm4"), in any case.
#include <cctype>
#include <cmath>

#include "files/files.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

// Turns unit labels into exponents of length and force plus a size in metres and newtons, and
// builds labels the other way from a system and a magnitude. The conversions run through analiza,
// which splits a label into factors and looks them up among the base units. FACUNI compares two
// parsed labels and divides their sizes, while FACSIS divides by the size of the same dimension in
// a named system. UNISIS parses nothing: it joins two tables through etiquetaDe. The public
// routines return 0, or 1 after a message with the output argument left as it was.
struct Base {
  const char* nombre;  // lower case
  int longitud;        // exponent of length
  int fuerza;          // exponent of force
  double si;           // size in metres or newtons
};

constexpr double kKilopondio = 9.80665;
constexpr Base kBases[] = {
    {"m", 1, 0, 1.0},          {"cm", 1, 0, 0.01},
    {"mm", 1, 0, 0.001},       {"in", 1, 0, 0.0254},
    {"n", 0, 1, 1.0},          {"kn", 0, 1, 1000.0},
    {"kp", 0, 1, kKilopondio}, {"t", 0, 1, 1000.0 * kKilopondio},
    {"lb", 0, 1, 4.4482216152605},
};

// Both unit names must also stand in kBases in some case, because FACSIS dereferences their lookup
// without a null check.
struct Sistema {
  const char* nombre;
  const char* longitud;
  const char* fuerza;
};

constexpr Sistema kSistemas[] = {
    {"SI", "m", "N"},    {"mkp", "m", "kp"},   {"cmkp", "cm", "kp"}, {"mt", "m", "t"},
    {"mkN", "m", "kN"},  {"cmkN", "cm", "kN"}, {"mmkN", "mm", "kN"}, {"US-B", "in", "lb"},
};

struct Magnitud {
  const char* nombre;
  int longitud;
  int fuerza;
};

// Exponents of length and force: TENSION is -2 and 1, so "kp/cm2" in cmkp. etiquetaDe relies on
// these ranges: one-digit exponents, force not negative, and force present wherever length is
// negative.
constexpr Magnitud kMagnitudes[] = {
    {"LONGITUD", 1, 0}, {"AREA", 2, 0},   {"MOD_RESI", 3, 0}, {"MOM_INER", 4, 0},
    {"PESO_UL", -1, 1}, {"FUERZA", 0, 1}, {"TENSION", -2, 1}, {"PESO_ESP", -3, 1},
};

// The defaults describe a dimensionless quantity of size 1, the neutral start for the products in
// analiza.
struct Dimension {
  int longitud = 0;
  int fuerza = 0;
  double si = 1.0;
};

bool mismoNombre(std::string_view a, std::string_view b) {
  return mayusculas(recortaAmbos(a)) == mayusculas(recortaAmbos(b));
}

const Sistema* buscaSistema(std::string_view s) {
  for (const Sistema& x : kSistemas)
    if (mismoNombre(s, x.nombre)) return &x;
  return nullptr;
}

const Base* buscaBase(std::string_view s) {
  for (const Base& b : kBases)
    if (mismoNombre(s, b.nombre)) return &b;
  return nullptr;
}

// Parses a label; false when a factor is not a known unit. "Adim" and a blank label are
// dimensionless.
bool analiza(std::string_view etiqueta, Dimension& d) {
  std::string e(recortaAmbos(etiqueta));
  d = Dimension{};
  if (e.empty() || mismoNombre(e, "Adim")) return true;
  int signo = 1;
  std::size_t p = 0;
  // The bound includes e.size() so that a trailing operator, as in "kN*", yields one last empty
  // factor, which matches no base unit and fails the label.
  while (p <= e.size()) {
    std::size_t q = e.find_first_of("*/", p);
    std::string factor = e.substr(p, q == std::string::npos ? std::string::npos : q - p);
    int exponente = 1;
    // Just the last character is read as exponent: "cm4" gives cm and 4, but "cm12" leaves "cm1",
    // an unknown unit.
    if (!factor.empty() && std::isdigit(static_cast<unsigned char>(factor.back()))) {
      exponente = factor.back() - '0';
      factor.pop_back();
    }
    const Base* b = buscaBase(factor);
    if (!b || exponente == 0) return false;
    d.longitud += signo * exponente * b->longitud;
    d.fuerza += signo * exponente * b->fuerza;
    // For "kp/cm2", 9.80665 is multiplied by 0.01 to the power -2, giving 98066.5 with length -2
    // and force 1.
    d.si *= std::pow(b->si, signo * exponente);
    if (q == std::string::npos) break;
    if (e[q] == '/') {
      if (signo < 0) return false;  // one quotient at most
      // The sign stays negative to the end of the label, so in "kN/m*cm" both m and cm divide.
      signo = -1;
    }
    p = q + 1;
  }
  return true;
}

// The label of a dimension in a system, as the table writes it: "kN*m", "kp/cm2".
std::string etiquetaDe(const Sistema& s, int longitud, int fuerza) {
  auto potencia = [](const char* base, int n) {
    std::string t = base;
    if (n > 1) t += static_cast<char>('0' + n);
    return t;
  };
  std::string num, den;
  if (fuerza > 0) num = potencia(s.fuerza, fuerza);
  if (longitud > 0) {
    if (!num.empty()) num += '*';
    num += potencia(s.longitud, longitud);
  }
  if (longitud < 0) den = potencia(s.longitud, -longitud);
  return den.empty() ? num : num + "/" + den;
}

int unidadDesconocida(const char* rutina, std::string_view etiqueta) {
  AVISOT("ERROR", std::string("** ERROR ** En ") + rutina + ": unidad de medida desconocida (" +
                      std::string(recortaAmbos(etiqueta)) + ")");
  return 1;
}

int sistemaDesconocido(const char* rutina, std::string_view sistema) {
  AVISOT("ERROR", std::string("** ERROR ** En ") + rutina + ": sistema de unidades desconocido (" +
                      std::string(recortaAmbos(sistema)) + ")");
  return 1;
}

}  // namespace

int UNISIS(std::string_view sistema, std::string_view magnitud, std::string& etiqueta) {
  const Sistema* s = buscaSistema(sistema);
  if (!s) return sistemaDesconocido("UNISIS", sistema);
  for (const Magnitud& m : kMagnitudes)
    if (mismaPalabra(mayusculas(recortaAmbos(magnitud)), m.nombre)) {
      etiqueta = rellena(etiquetaDe(*s, m.longitud, m.fuerza), 8);
      return 0;
    }
  AVISOT("ERROR", "** ERROR ** En UNISIS: magnitud desconocida (" +
                      std::string(recortaAmbos(magnitud)) + ")");
  return 1;
}

int FACUNI(std::string_view entrada, std::string_view salida, double& factor) {
  Dimension a, b;
  // Blank labels are refused here because analiza would accept them as dimensionless; an explicit
  // "Adim" still passes.
  if (recortaAmbos(entrada).empty()) return unidadDesconocida("FACUNI", entrada);
  if (recortaAmbos(salida).empty()) return unidadDesconocida("FACUNI", salida);
  if (!analiza(entrada, a)) return unidadDesconocida("FACUNI", entrada);
  if (!analiza(salida, b)) return unidadDesconocida("FACUNI", salida);
  if (a.longitud != b.longitud || a.fuerza != b.fuerza) {
    AVISOT("ERROR", "** ERROR ** En FACUNI: unidades no homogéneas (" +
                        std::string(recortaAmbos(entrada)) + ", " +
                        std::string(recortaAmbos(salida)) + ")");
    return 1;
  }
  // A value in the input unit times this factor is the value in the output unit: "kp/cm2" to
  // "kN/m2" gives 98066.5 / 1000 = 98.0665.
  factor = a.si / b.si;
  return 0;
}

int FACSIS(std::string_view unidad, std::string_view sistema, double& factor) {
  const Sistema* s = buscaSistema(sistema);
  if (!s) return sistemaDesconocido("FACSIS", sistema);
  Dimension a;
  if (recortaAmbos(unidad).empty() || !analiza(unidad, a)) return unidadDesconocida("FACSIS", unidad);
  double l = buscaBase(s->longitud)->si, f = buscaBase(s->fuerza)->si;
  // The divisor is the system's own unit for that dimension in metres and newtons. "cm2" in mmkN
  // gives 0.0001 / 0.001^2 = 100.
  factor = a.si / (std::pow(l, a.longitud) * std::pow(f, a.fuerza));
  return 0;
}

}  // namespace korvane

#include "platform/rt/formato.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane::rt {

namespace {

// ---------------------------------------------------------------- the parsed format

enum class Tipo { I, F, E, ES, EN, D, G, A, L, X, T, Literal, Barra, Escala, Grupo };

struct Item {
  Tipo tipo = Tipo::Literal;
  int rep = 1;
  int w = -1;  // width (count of X, column of T, k of P); -1 when not given
  int d = 0;   // decimals (digits of I with .m in m)
  int m = -1;  // Iw.m
  int e = 0;   // exponent digits of Ew.dEe / Gw.dEe, 0 when not given
  std::string texto;
  std::vector<Item> hijos;
};

bool esDatos(Tipo t) {
  return t == Tipo::I || t == Tipo::F || t == Tipo::E || t == Tipo::ES || t == Tipo::EN ||
         t == Tipo::D || t == Tipo::G || t == Tipo::A || t == Tipo::L;
}

class Analizador {
 public:
  explicit Analizador(std::string_view f) : f_(f) {}

  // The items of the whole format, or std::nullopt with the failure in error().
  std::optional<std::vector<Item>> analiza() {
    std::size_t a = 0, b = f_.size();
    while (a < b && f_[a] == ' ') ++a;
    while (b > a && f_[b - 1] == ' ') --b;
    if (b > a && f_[a] == '(' && f_[b - 1] == ')' && cierreDe(a) == b - 1) {
      p_ = a + 1;
      fin_ = b - 1;
    } else {
      p_ = a;
      fin_ = b;
    }
    std::vector<Item> lista;
    if (!lista_(lista, false)) return std::nullopt;
    return lista;
  }

  const std::string& error() const { return error_; }

 private:
  std::string_view f_;
  std::size_t p_ = 0, fin_ = 0;
  std::string error_;

  // Position of the parenthesis that closes the one at a (literals skipped).
  std::size_t cierreDe(std::size_t a) const {
    int nivel = 0;
    for (std::size_t i = a; i < f_.size(); ++i) {
      char c = f_[i];
      if (c == '\'' || c == '"') {
        for (++i; i < f_.size(); ++i)
          if (f_[i] == c) {
            if (i + 1 < f_.size() && f_[i + 1] == c) ++i;
            else break;
          }
      } else if (c == '(') {
        ++nivel;
      } else if (c == ')' && --nivel == 0) {
        return i;
      }
    }
    return std::string_view::npos;
  }

  bool falla(const std::string& que) {
    error_ = que + " en la posición " + std::to_string(p_ + 1);
    return false;
  }

  void blancos() {
    while (p_ < fin_ && f_[p_] == ' ') ++p_;
  }
  bool hay() {
    blancos();
    return p_ < fin_;
  }
  char mira() { return hay() ? static_cast<char>(std::toupper(static_cast<unsigned char>(f_[p_]))) : '\0'; }
  bool digito() { return hay() && std::isdigit(static_cast<unsigned char>(f_[p_])); }

  int numero() {
    long long n = 0;
    while (digito()) {
      n = n * 10 + (f_[p_++] - '0');
      if (n > 100000) n = 100000;  // widths and counts beyond this are nonsense
    }
    return static_cast<int>(n);
  }

  bool lista_(std::vector<Item>& lista, bool enGrupo) {
    while (hay()) {
      char c = mira();
      if (c == ',') {
        ++p_;
        continue;
      }
      if (c == ')') {
        if (!enGrupo) return falla("paréntesis ')' sin abrir");
        ++p_;
        return true;
      }
      Item it;
      if (!item(it)) return false;
      lista.push_back(std::move(it));
    }
    if (enGrupo) return falla("falta el paréntesis ')'");
    return true;
  }

  bool item(Item& it) {
    char c = mira();
    if (c == '\'' || c == '"') return literal(it);
    bool negativo = false;
    if (c == '-' || c == '+') {
      negativo = (c == '-');
      ++p_;
      if (!digito()) return falla("signo sin número");
    }
    int n = -1;
    if (digito()) n = numero();
    c = mira();
    if (c == 'P') {
      if (n < 0) return falla("factor de escala sin número");
      ++p_;
      it.tipo = Tipo::Escala;
      it.w = negativo ? -n : n;
      return true;
    }
    if (negativo) return falla("signo fuera de un factor de escala");
    if (n == 0) return falla("cuenta de repetición nula");
    if (c == 'X') {
      ++p_;
      it.tipo = Tipo::X;
      it.w = n < 0 ? 1 : n;
      return true;
    }
    if (n > 0) it.rep = n;
    if (c == '(') {
      ++p_;
      it.tipo = Tipo::Grupo;
      return lista_(it.hijos, true);
    }
    if (c == '/') {
      ++p_;
      it.tipo = Tipo::Barra;
      return true;
    }
    return descriptor(it);
  }

  bool literal(Item& it) {
    char q = f_[p_++];
    it.tipo = Tipo::Literal;
    while (p_ < fin_) {
      char c = f_[p_++];
      if (c == q) {
        if (p_ < fin_ && f_[p_] == q) {
          it.texto += q;
          ++p_;
          continue;
        }
        return true;
      }
      it.texto += c;
    }
    return falla("texto entre comillas sin cerrar");
  }

  bool ancho(Item& it, bool obligatorio) {
    if (!digito()) return !obligatorio || falla("falta el ancho del campo");
    it.w = numero();
    return true;
  }

  bool decimales(Item& it) {
    if (mira() != '.') return falla("faltan los decimales del campo");
    ++p_;
    if (!digito()) return falla("faltan los decimales del campo");
    it.d = numero();
    return true;
  }

  bool exponente(Item& it) {
    std::size_t q = p_;
    if (mira() == 'E') {
      ++p_;
      if (digito()) {
        it.e = numero();
        if (it.e == 0) return falla("exponente de ancho nulo");
        return true;
      }
      p_ = q;  // an E descriptor that follows without a comma
    }
    return true;
  }

  bool descriptor(Item& it) {
    char c = mira();
    if (c == '\0') return falla("falta un descriptor");
    ++p_;
    switch (c) {
      case 'I':
        it.tipo = Tipo::I;
        if (!ancho(it, true)) return false;
        if (mira() == '.') {
          ++p_;
          if (!digito()) return falla("faltan las cifras mínimas del campo");
          it.m = numero();
        }
        return true;
      case 'F':
        it.tipo = Tipo::F;
        return ancho(it, true) && decimales(it);
      case 'D':
        it.tipo = Tipo::D;
        return ancho(it, true) && decimales(it);
      case 'E':
        it.tipo = Tipo::E;
        if (mira() == 'S') {
          ++p_;
          it.tipo = Tipo::ES;
        } else if (mira() == 'N') {
          ++p_;
          it.tipo = Tipo::EN;
        }
        return ancho(it, true) && decimales(it) && exponente(it);
      case 'G':
        it.tipo = Tipo::G;
        return ancho(it, true) && decimales(it) && exponente(it);
      case 'A':
        it.tipo = Tipo::A;
        return ancho(it, false);
      case 'L':
        it.tipo = Tipo::L;
        return ancho(it, true);
      case 'T':
        it.tipo = Tipo::T;
        if (!ancho(it, true)) return false;
        if (it.w < 1) return falla("columna nula");
        return true;
      default:
        --p_;
        return falla(std::string("descriptor desconocido '") + f_[p_] + "'");
    }
  }
};

// ---------------------------------------------------------------- numbers

// The decimal digits of |v|, with v = 0.d1d2... x 10^q. Exact ones (`exacto`), or the value
// correctly rounded to three digits more than the caller keeps: rounding half away from zero
// looks only at the first digit dropped, and those three digits tell it unless the value lies
// within a few units of the third of them from a half, where the exact digits are asked for.
struct Decimal {
  std::string dig;
  int q = 0;
  bool exacto = true;
  double valor = 0.0;
  int cifras = 0;
  int qDado = 0;  // q as the digits were made (a scale factor moves q afterwards)
};

// The digits of v in the scientific form of `precision` digits after the first one, correctly
// rounded (the library's own conversion, without the multi-precision division of the printf
// family).
Decimal cifrasDe(double v, int precision) {
  Decimal r;
  char pila[160];
  std::unique_ptr<char[]> monton;
  char* buf = pila;
  std::size_t cap = sizeof pila;
  if (static_cast<std::size_t>(precision) + 16 > cap) {
    cap = static_cast<std::size_t>(precision) + 16;
    monton = std::make_unique<char[]>(cap);
    buf = monton.get();
  }
  const char* fin = std::to_chars(buf, buf + cap, v, std::chars_format::scientific, precision).ptr;
  const char* e = buf + 2 + precision;  // d.ddd...e+xx (precision > 0)
  r.dig.reserve(static_cast<std::size_t>(precision) + 1);
  r.dig.assign(1, buf[0]);
  r.dig.append(buf + 2, static_cast<std::size_t>(precision));
  int expo = 0;
  std::from_chars(e + 2, fin, expo);
  r.q = (e[1] == '-' ? -expo : expo) + 1;
  return r;
}

// `cifras` is the most significant digits the caller keeps: exact digits with a margin of 25
// beyond them, as the rounding of every field was defined.
Decimal decimalExacto(double v, int cifras) {
  v = std::fabs(v);
  if (v == 0.0) {
    Decimal r;
    r.dig.assign(1, '0');
    return r;
  }
  return cifrasDe(v, (cifras > 17 ? cifras : 17) + 25);
}

Decimal decimalDe(double v, int cifras) {
  v = std::fabs(v);
  if (v == 0.0 || cifras < 0 || cifras > 40) return decimalExacto(v, cifras);
  Decimal r = cifrasDe(v, cifras + 2);
  r.exacto = false;
  r.valor = v;
  r.cifras = cifras;
  r.qDado = r.q;
  return r;
}

// Digits before the decimal point of v (at least), for the digits an F field keeps.
int cifrasEnteras(double v) {
  double a = std::fabs(v);
  return a < 1.0 ? 0 : static_cast<int>(std::log10(a)) + 2;
}

// The value rounded to n significant digits, halves away from zero. The result has n digits
// (one digit "1" when n is 0 and the value rounds up; "" when it rounds to zero).
Decimal redondea(const Decimal& x, int n) {
  // Three digits "500" after the kept ones may come from a value just below the half, or be
  // an exact tie: the exact digits decide.
  if (!x.exacto && n >= 0 &&
      (n + 2 >= static_cast<int>(x.dig.size()) ||
       (x.dig[n] == '5' && x.dig[n + 1] == '0' && x.dig[n + 2] == '0')))
  {
    Decimal e = decimalExacto(x.valor, x.cifras);
    e.q += x.q - x.qDado;
    return redondea(e, n);
  }
  Decimal r;
  r.q = x.q;
  if (x.dig == "0" || n < 0) {
    r.dig = std::string(n > 0 ? n : 0, '0');
    r.q = 0;
    return r;
  }
  auto digitoEn = [&](int i) { return i < static_cast<int>(x.dig.size()) ? x.dig[i] : '0'; };
  for (int i = 0; i < n; ++i) r.dig += digitoEn(i);
  if (digitoEn(n) >= '5') {
    int i = n - 1;
    while (i >= 0 && r.dig[i] == '9') r.dig[i--] = '0';
    if (i >= 0) {
      ++r.dig[i];
    } else {
      r.dig.insert(r.dig.begin(), '1');
      if (n > 0) r.dig.pop_back();
      ++r.q;
    }
  } else if (n == 0) {
    r.q = 0;
  }
  return r;
}

// The same rounding on integers, for the fields of the listings (millions of them): |v|, finite
// and not 0, correctly rounded to `cifras` + 3 digits (at most 19: they fit an integer), then to
// the first n of them, halves away from zero. q is the place of the first digit as in Decimal;
// false where the conversion through a string must decide: n outside 1..cifras, too many
// digits, or three digits "500" after the kept ones (a value next to a half, or a tie).
struct Entero {
  std::uint64_t digitos = 0;  // exactly n digits
  int q = 0;
};

constexpr auto kPotencias = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// The powers of ten that a long double holds exactly (5^27 still fits its 64-bit mantissa).
constexpr int kMayorPotenciaExacta = 27;
const auto kPotenciasLargas = [] {
  std::array<long double, kMayorPotenciaExacta + 1> p{};
  p[0] = 1.0L;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10.0L;
  return p;
}();

// The integer of `digitos` digits nearest to |v| x 10^s, with the place of its first digit,
// exactly: |v| is its 53-bit mantissa times a power of two, and for the values whose digits lie
// at or after the point (s from 0 to 19, most results of a structure) the mantissa times 10^s
// in 128 bits, shifted, gives the integer and the bits past it. False for the other values, and
// for an exact half (the library's conversion decides it).
bool digitosExactos(double v, int digitos, std::uint64_t& m, int& q) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v) & ~(std::uint64_t{1} << 63);
  const int exponente = static_cast<int>(bits >> 52);
  if (exponente == 0 || exponente == 0x7ff || digitos < 1 || digitos > 18) return false;
  // |v| = mantisa x 2^(e2 - 53), within 2^(e2-1) and 2^e2.
  const std::uint64_t mantisa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e2 = exponente - 1022;
  // The place of the first digit from the binary exponent (floor of (e2-1) log10 2), off by at
  // most one: the comparisons below settle it.
  int e10 = ((e2 - 1) * 78913) >> 18;
  const std::uint64_t menor = kPotencias[static_cast<std::size_t>(digitos - 1)];
  for (int intento = 0; intento < 3; ++intento) {
    const int s = digitos - 1 - e10;
    const int corrimiento = 53 - e2;
    if (s < 0 || s > 19 || corrimiento < 1 || corrimiento > 120) return false;
    const unsigned __int128 p = static_cast<unsigned __int128>(mantisa) * kPotencias[static_cast<std::size_t>(s)];
    const unsigned __int128 entera = p >> corrimiento;
    if (entera < menor) {
      --e10;
      continue;
    }
    if (entera >= kPotencias[static_cast<std::size_t>(digitos)]) {
      ++e10;
      continue;
    }
    const unsigned __int128 mitad = static_cast<unsigned __int128>(1) << (corrimiento - 1);
    const unsigned __int128 resto = p & ((mitad << 1) - 1);
    if (resto == mitad) return false;
    m = static_cast<std::uint64_t>(entera) + (resto > mitad ? 1 : 0);
    q = e10 + 1;
    // Rounded up to a power of ten: one digit more, as the scientific form writes 1.000...e(q).
    if (m == kPotencias[static_cast<std::size_t>(digitos)]) {
      m = menor;
      ++q;
    }
    return true;
  }
  return false;
}

// The same by one product or quotient in long double, for the values the exact one leaves: for up to 12 digits its 64 bits of mantissa leave an
// error below a ten-millionth of the last digit, so the nearest integer is the correctly rounded
// one unless the scaled value lies within a millionth of a half, where false hands the field to
// the library's conversion.
// Most values of a listing are converted here (the conversion of a fixed precision is the slow part
// of a field).
bool digitosRapidos(double v, int digitos, std::uint64_t& m, int& q) {
  const double a = std::fabs(v);
  if (!(a >= 1e-250 && a <= 1e250) || digitos > 12) return false;
  // The binary exponent of a normal double (a lies within 2^(e2-1) and 2^e2), and from it the
  // place of the first digit, off by at most one: the comparisons below settle it.
  const int e2 = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1022;
  int e10 = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));
  const long double menor = kPotenciasLargas[static_cast<std::size_t>(digitos - 1)];
  const long double mayor = kPotenciasLargas[static_cast<std::size_t>(digitos)];
  long double y = 0.0L;
  for (int intento = 0; intento < 3; ++intento) {
    const int s = digitos - 1 - e10;  // a x 10^s has `digitos` digits before the point
    if (s > kMayorPotenciaExacta || -s > kMayorPotenciaExacta) return false;
    y = s >= 0 ? static_cast<long double>(a) * kPotenciasLargas[static_cast<std::size_t>(s)]
               : static_cast<long double>(a) / kPotenciasLargas[static_cast<std::size_t>(-s)];
    if (y < menor) --e10;
    else if (y >= mayor) ++e10;
    else break;
  }
  if (y < menor || y >= mayor) return false;
  // y is below 10^12: its integer part by truncation, without the library's floor.
  const auto entera = static_cast<std::int64_t>(y);
  const long double resto = y - static_cast<long double>(entera);
  if (resto > 0.5L - 1e-6L && resto < 0.5L + 1e-6L) return false;
  m = static_cast<std::uint64_t>(entera) + (resto > 0.5L ? 1 : 0);
  q = e10 + 1;
  // Rounded up to a power of ten: one digit more, as the scientific form writes 1.000...e(q).
  if (m == static_cast<std::uint64_t>(mayor)) {
    m = static_cast<std::uint64_t>(menor);
    ++q;
  }
  return true;
}

// The digits of |v| as cifrasDe makes them, as one integer of cifras + 3 digits.
bool digitosEnteros(double v, int cifras, std::uint64_t& m, int& q) {
  if (cifras < 1 || cifras > 16 || v == 0.0) return false;
  if (digitosExactos(v, cifras + 3, m, q) || digitosRapidos(v, cifras + 3, m, q)) return true;
  char buf[40];
  const int precision = cifras + 2;
  const char* fin = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision).ptr;
  m = static_cast<std::uint64_t>(buf[0] - '0');
  for (int i = 0; i < precision; ++i) m = m * 10 + static_cast<std::uint64_t>(buf[2 + i] - '0');
  const char* e = buf + 2 + precision;  // e+xx
  int expo = 0;
  std::from_chars(e + 2, fin, expo);
  q = (e[1] == '-' ? -expo : expo) + 1;
  return true;
}

bool redondeaEntero(std::uint64_t m, int cifras, int n, Entero& r) {
  if (n < 1 || n > cifras) return false;
  const int caen = cifras + 3 - n;  // 3 digits or more
  const std::uint64_t resto = m % kPotencias[caen];
  if (resto / kPotencias[caen - 3] == 500) return false;
  r.digitos = m / kPotencias[caen];
  if (resto >= 5 * kPotencias[caen - 1] && ++r.digitos == kPotencias[n]) {
    r.digitos = kPotencias[n - 1];
    ++r.q;
  }
  return true;
}

// The n digits of an integer, into b.
void escribeDigitos(std::uint64_t d, int n, char* b) {
  for (int i = n - 1; i >= 0; --i, d /= 10) b[i] = static_cast<char>('0' + d % 10);
}

bool esCero(const Decimal& x) { return x.dig.find_first_not_of('0') == std::string::npos; }

// A field that does not fit is w asterisks.
std::string ajusta(std::string s, int w) {
  if (w < 0) return s;
  if (static_cast<int>(s.size()) > w) return std::string(w, '*');
  return std::string(w - s.size(), ' ') + s;
}

// The optional zero before the decimal point goes when the field is too narrow for it.
std::string ajustaNumero(const std::string& signo, std::string cuerpo, int w) {
  if (static_cast<int>(signo.size() + cuerpo.size()) > w && cuerpo.size() > 1 &&
      cuerpo[0] == '0' && cuerpo[1] == '.')
    cuerpo.erase(0, 1);
  return ajusta(signo + cuerpo, w);
}

std::string editaI(long long v, int w, int m) {
  std::string s;
  unsigned long long a = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  if (!(a == 0 && m == 0)) s = std::to_string(a);
  if (m > 0 && static_cast<int>(s.size()) < m) s.insert(0, m - s.size(), '0');
  if (v < 0) s = std::string("-").append(s);
  if (w == 0) return s.empty() ? "0" : s;
  return ajusta(s, w);
}

// Fixed form of 0.D x 10^q with d decimals (D, of nd digits, already rounded).
std::string fijo(const char* dig, int nd, int q, int d) {
  auto digito = [&](int i) { return i >= 0 && i < nd ? dig[i] : '0'; };
  std::string s;
  s.reserve(static_cast<std::size_t>(std::max(q, 1) + d + 1));
  for (int i = 0; i < q; ++i) s += digito(i);
  if (s.empty()) s.push_back('0');
  s += '.';
  for (int j = 1; j <= d; ++j) s += digito(q - 1 + j);
  return s;
}

std::string editaF(double v, int w, int d, int k) {
  if (!std::isfinite(v)) return ajusta(std::isnan(v) ? "NaN" : (v < 0 ? "-Inf" : "Inf"), w);
  if (v == 0.0) return ajustaNumero("", fijo("", 0, 0, d), w);
  const int cifras = cifrasEnteras(v) + k + d;
  std::uint64_t m = 0;
  Entero e;
  if (digitosEnteros(v, cifras, m, e.q)) {
    e.q += k;
    const int q = e.q;
    if (redondeaEntero(m, cifras, q + d, e)) {
      char b[24];
      escribeDigitos(e.digitos, q + d, b);
      return ajustaNumero(v < 0 ? "-" : "", fijo(b, q + d, e.q, d), w);
    }
  }
  Decimal x = decimalDe(v, cifras);
  if (!esCero(x)) x.q += k;
  Decimal r = redondea(x, x.q + d);
  if (r.dig.empty()) r.q = 0;
  return ajustaNumero(v < 0 ? "-" : "", fijo(r.dig.data(), static_cast<int>(r.dig.size()), r.q, d), w);
}

std::string exponenteDe(int expo, int e, char letra) {
  std::string digs = std::to_string(expo < 0 ? -expo : expo);
  char signo = expo < 0 ? '-' : '+';
  if (e == 0) {
    if (digs.size() <= 2) return std::string(1, letra) + signo + std::string(2 - digs.size(), '0') + digs;
    if (digs.size() == 3) return std::string(1, signo) + digs;
    return "";
  }
  if (static_cast<int>(digs.size()) > e) return "";
  return std::string(1, letra) + signo + std::string(e - digs.size(), '0') + digs;
}

// E and D editing with the scale factor k (0.ddddE+ee when k is 0), into t: the listings' own
// fields are made in one string that each keeps for the next.
void editaE(std::string& t, double v, int w, int d, int e, int k, char letra) {
  if (!std::isfinite(v)) {
    t = editaF(v, w, 0, 0);
    return;
  }
  if (!(k > -d && k < d + 2)) {
    t.assign(static_cast<std::size_t>(w), '*');
    return;
  }
  const int n = k > 0 ? d + 1 : d + k;
  // The kept digits: on integers, or as strings where those cannot decide.
  char enteros[24];
  const char* dig = enteros;
  std::size_t nd = 0;
  int q = 0;
  bool cero = false;
  Decimal r;
  std::uint64_t m = 0;
  Entero ent;
  if (v == 0.0 && n >= 0 && n <= static_cast<int>(sizeof enteros)) {
    std::memset(enteros, '0', static_cast<std::size_t>(n));
    nd = static_cast<std::size_t>(n);
    cero = true;
  } else if (digitosEnteros(v, d + 1, m, ent.q) && redondeaEntero(m, d + 1, n, ent)) {
    escribeDigitos(ent.digitos, n, enteros);
    nd = static_cast<std::size_t>(n);
    q = ent.q;
  } else {
    r = redondea(decimalDe(v, d + 1), n);
    dig = r.dig.data();
    nd = r.dig.size();
    q = r.q;
    cero = esCero(r);
  }
  int expo = cero ? 0 : q - k;
  // The field is assembled in one buffer (the listings edit millions of these): the exponent,
  // the mantissa, the sign and the blanks in front, with the rules of exponenteDe and
  // ajustaNumero.
  char ex[40];
  int nex = 0;
  {
    char digs[12];
    int nd = 0;
    for (unsigned a = static_cast<unsigned>(expo < 0 ? -expo : expo); nd == 0 || a != 0; a /= 10)
      digs[nd++] = static_cast<char>('0' + a % 10);
    const char signo = expo < 0 ? '-' : '+';
    int ceros = 0;
    if (e == 0) {
      if (nd > 3) {
        t.assign(static_cast<std::size_t>(w), '*');
        return;
      }
      if (nd <= 2) ex[nex++] = letra, ceros = 2 - nd;
    } else {
      if (nd > e) {
        t.assign(static_cast<std::size_t>(w), '*');
        return;
      }
      ex[nex++] = letra;
      ceros = e - nd;
    }
    ex[nex++] = signo;
    if (nex + ceros + nd > static_cast<int>(sizeof ex)) {
      t.assign(static_cast<std::size_t>(w), '*');
      return;
    }
    while (ceros-- > 0) ex[nex++] = '0';
    while (nd > 0) ex[nex++] = digs[--nd];
  }
  // Sign, mantissa (d1..dk . d(k+1)..dn, or 0. with -k zeros and the digits) and exponent.
  char pila[96];
  std::string monton;
  const std::size_t cabe = 4 + nd + static_cast<std::size_t>(k < 0 ? -k : 0) + nex;
  char* b = pila;
  if (cabe > sizeof pila) {
    monton.resize(cabe);
    b = monton.data();
  }
  std::size_t n0 = 0;
  if (v < 0) b[n0++] = '-';
  const std::size_t signo = n0;
  if (k > 0) {
    std::memcpy(b + n0, dig, static_cast<std::size_t>(k));
    n0 += static_cast<std::size_t>(k);
    b[n0++] = '.';
    std::memcpy(b + n0, dig + k, nd - static_cast<std::size_t>(k));
    n0 += nd - static_cast<std::size_t>(k);
  } else {
    b[n0++] = '0';
    b[n0++] = '.';
    std::memset(b + n0, '0', static_cast<std::size_t>(-k));
    n0 += static_cast<std::size_t>(-k);
    std::memcpy(b + n0, dig, nd);
    n0 += nd;
  }
  std::memcpy(b + n0, ex, static_cast<std::size_t>(nex));
  n0 += static_cast<std::size_t>(nex);
  // The optional zero before the point goes when the field is too narrow for it.
  const char* texto = b;
  if (static_cast<int>(n0) > w && n0 - signo > 1 && b[signo] == '0' && b[signo + 1] == '.') {
    std::memmove(b + signo, b + signo + 1, n0 - signo - 1);
    --n0;
  }
  if (w < 0) {
    t.assign(texto, n0);
  } else if (static_cast<int>(n0) > w) {
    t.assign(static_cast<std::size_t>(w), '*');
  } else {
    t.assign(static_cast<std::size_t>(w) - n0, ' ');
    t.append(texto, n0);
  }
}

std::string editaE(double v, int w, int d, int e, int k, char letra) {
  std::string t;
  editaE(t, v, w, d, e, k, letra);
  return t;
}

// ES: one nonzero digit before the point. EN: an exponent that is a multiple of three.
std::string editaESEN(double v, int w, int d, int e, bool ingenieria) {
  if (!std::isfinite(v)) return editaF(v, w, 0, 0);
  Decimal x = decimalDe(v, d + 3);
  int antes = 1, expo = 0;
  Decimal r;
  if (esCero(x)) {
    r.dig = std::string(d + 1, '0');
  } else {
    int q = x.q;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      if (ingenieria) {
        int e3 = static_cast<int>(std::floor((q - 1) / 3.0)) * 3;
        antes = q - e3;
        expo = e3;
      } else {
        expo = q - 1;
      }
      r = redondea(x, antes + d);
      if (r.q == q) break;
      q = r.q;  // the rounding carried into a new digit: place the point again
    }
  }
  std::string ex = exponenteDe(expo, e, 'E');
  if (ex.empty()) return std::string(w, '*');
  std::string s(v < 0 ? "-" : "");
  s.append(r.dig, 0, antes).append(".").append(r.dig, antes).append(ex);
  return ajusta(s, w);
}

// G: fixed form when the rounded value has 0 to d digits before the point, else E.
std::string editaG(double v, int w, int d, int e, int k) {
  if (!std::isfinite(v)) return editaF(v, w, 0, 0);
  int n = e > 0 ? e + 2 : 4;
  Decimal x = decimalDe(v, d);
  if (esCero(x)) {
    if (d == 0) return editaE(v, w, d, e, k, 'E');
    return editaF(v, w - n, d - 1, 0) + std::string(n, ' ');
  }
  Decimal r = redondea(x, d);
  if (r.q >= 0 && r.q <= d && d > 0)
    return editaF(v, w - n, d - r.q, 0) + std::string(n, ' ');
  return editaE(v, w, d, e, k, 'E');
}

std::string editaA(std::string_view s, int w) {
  if (w < 0) return std::string(s);
  if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, w));
  return std::string(w - s.size(), ' ') + std::string(s);
}

// ---------------------------------------------------------------- execution

// Where the records go as they are made: the caller's list, or a unit's lines.
struct Sumidero {
  void (*pon)(void* destino, const std::string& registro);
  void* destino;
};

class Ejecucion {
 public:
  Ejecucion(std::span<const Valor> v, Sumidero s, std::string& registro)
      : v_(v), sumidero_(s), actual_(registro) {
    actual_.clear();
  }

  std::size_t siguiente = 0;  // next value
  int escala = 0;

  bool quedan() const { return siguiente < v_.size(); }

  // Runs the items; false when a data item found no value left (the output ends there).
  bool corre(const std::vector<Item>& lista, std::size_t desde = 0) {
    for (std::size_t i = desde; i < lista.size(); ++i) {
      const Item& it = lista[i];
      for (int r = 0; r < it.rep; ++r) {
        if (it.tipo == Tipo::Grupo) {
          if (!corre(it.hijos)) return false;
        } else if (esDatos(it.tipo)) {
          if (!quedan()) return false;
          edita(it, v_[siguiente++], campo_);
          pon(campo_);
        } else {
          control(it);
        }
      }
    }
    return true;
  }

  void nuevoRegistro() {
    sumidero_.pon(sumidero_.destino, actual_);
    actual_.clear();
    pos_ = 0;
  }

 private:
  std::span<const Valor> v_;
  Sumidero sumidero_;
  std::string& actual_;
  std::string campo_;  // the field being edited
  std::size_t pos_ = 0;

  void pon(const std::string& s) {
    if (pos_ >= actual_.size()) {
      // At the record's end or past it (after blanks nX): most fields.
      actual_.append(pos_ - actual_.size(), ' ');
      actual_ += s;
    } else {
      if (actual_.size() < pos_ + s.size()) actual_.resize(pos_ + s.size(), ' ');
      actual_.replace(pos_, s.size(), s);
    }
    pos_ += s.size();
  }

  void control(const Item& it) {
    switch (it.tipo) {
      case Tipo::Literal: pon(it.texto); break;
      case Tipo::X: pos_ += static_cast<std::size_t>(it.w); break;
      case Tipo::T: pos_ = static_cast<std::size_t>(it.w - 1); break;
      case Tipo::Barra: nuevoRegistro(); break;
      case Tipo::Escala: escala = it.w; break;
      default: break;
    }
  }

  void edita(const Item& it, const Valor& v, std::string& campo) {
    if ((it.tipo == Tipo::E || it.tipo == Tipo::D) &&
        (std::holds_alternative<double>(v) || std::holds_alternative<long long>(v))) {
      const double x = std::holds_alternative<double>(v) ? std::get<double>(v)
                                                         : static_cast<double>(std::get<long long>(v));
      editaE(campo, x, it.w, it.d, it.e, escala, it.tipo == Tipo::D ? 'D' : 'E');
      return;
    }
    campo = edita(it, v);
  }

  std::string edita(const Item& it, const Valor& v) {
    const int w = it.w;
    const bool entero = std::holds_alternative<long long>(v);
    const bool real = std::holds_alternative<double>(v);
    double x = entero ? static_cast<double>(std::get<long long>(v)) : real ? std::get<double>(v) : 0.0;
    switch (it.tipo) {
      case Tipo::I:
        if (!entero) return std::string(w, '*');
        return editaI(std::get<long long>(v), w, it.m);
      case Tipo::F:
        if (!entero && !real) return std::string(w, '*');
        return editaF(x, w, it.d, escala);
      case Tipo::E:
      case Tipo::D:
        if (!entero && !real) return std::string(w, '*');
        return editaE(x, w, it.d, it.e, escala, it.tipo == Tipo::D ? 'D' : 'E');
      case Tipo::ES:
      case Tipo::EN:
        if (!entero && !real) return std::string(w, '*');
        return editaESEN(x, w, it.d, it.e, it.tipo == Tipo::EN);
      case Tipo::G:
        if (entero) return editaI(std::get<long long>(v), w, -1);
        if (std::holds_alternative<bool>(v)) return ajusta(std::get<bool>(v) ? "T" : "F", w);
        if (std::holds_alternative<std::string_view>(v)) return editaA(std::get<std::string_view>(v), w);
        return editaG(x, w, it.d, it.e, escala);
      case Tipo::A:
        if (!std::holds_alternative<std::string_view>(v)) return std::string(w < 0 ? 1 : w, '*');
        return editaA(std::get<std::string_view>(v), w);
      case Tipo::L: {
        // Logicals of the store are integers: nonzero is true.
        bool b = std::holds_alternative<bool>(v) ? std::get<bool>(v) : entero && std::get<long long>(v) != 0;
        if (!std::holds_alternative<bool>(v) && !entero) return std::string(w, '*');
        return ajusta(b ? "T" : "F", w);
      }
      default:
        return {};
    }
  }
};

bool tieneDatos(const std::vector<Item>& lista, std::size_t desde = 0) {
  for (std::size_t i = desde; i < lista.size(); ++i)
    if (esDatos(lista[i].tipo) || (lista[i].tipo == Tipo::Grupo && tieneDatos(lista[i].hijos)))
      return true;
  return false;
}

// A format as it is run: its items parsed once, the place where the items start again when
// values remain, and the record that a malformed one gives.
struct Analisis {
  std::vector<Item> lista;
  std::size_t vuelta = 0;
  bool valido = false;
  bool conDatos = false;
  std::string error;
};

Analisis analiza(std::string_view formato) {
  Analisis r;
  Analizador a(formato);
  auto lista = a.analiza();
  if (!lista) {
    r.error = "Formato no válido \"" + std::string(formato) + "\": " + a.error();
    return r;
  }
  r.lista = std::move(*lista);
  // When values remain at the end, a new record starts and the items are used again from
  // the last group of the outer level (with its repeat count), or from the start.
  for (std::size_t i = 0; i < r.lista.size(); ++i)
    if (r.lista[i].tipo == Tipo::Grupo) r.vuelta = i;
  r.conDatos = tieneDatos(r.lista, r.vuelta);
  r.valido = true;
  return r;
}

struct HashTexto {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The listings use a few dozen fixed formats for millions of lines: each is parsed the first
// time only. Formats composed at run time could make the table grow without end, so it starts
// again when it is large.
thread_local int formatosEnCurso = 0;  // a record's writer may report through a format

const Analisis& analisisDe(std::string_view formato) {
  constexpr std::size_t kFormatosGuardados = 4096;
  thread_local std::unordered_map<std::string, std::unique_ptr<Analisis>, HashTexto, std::equal_to<>> tabla;
  // A listing writes its lines by the same format one after another: the last one found is
  // compared before the text is hashed.
  thread_local std::string ultimoTexto;
  thread_local const Analisis* ultimo = nullptr;
  if (ultimo && formato == ultimoTexto) return *ultimo;
  auto it = tabla.find(formato);
  if (it == tabla.end()) {
    if (tabla.size() >= kFormatosGuardados && formatosEnCurso == 0) tabla.clear();
    it = tabla.emplace(std::string(formato), std::make_unique<Analisis>(analiza(formato))).first;
  }
  ultimoTexto.assign(formato);
  ultimo = it->second.get();
  return *ultimo;
}

void corre(std::string_view formato, std::span<const Valor> valores, Sumidero s) {
  const Analisis& a = analisisDe(formato);
  if (!a.valido) {
    s.pon(s.destino, a.error);
    return;
  }
  if (!valores.empty() && !a.conDatos) {
    s.pon(s.destino, "Formato no válido \"" + std::string(formato) + "\": no tiene campos para los valores");
    return;
  }
  // One record buffer a level keeps its room from line to line.
  thread_local std::string registros[4];
  std::string propio;
  std::string& registro = formatosEnCurso < 4 ? registros[formatosEnCurso] : propio;
  ++formatosEnCurso;
  Ejecucion x(valores, s, registro);
  bool completo = x.corre(a.lista);
  while (completo && x.quedan()) {
    x.nuevoRegistro();
    completo = x.corre(a.lista, a.vuelta);
  }
  x.nuevoRegistro();
  --formatosEnCurso;
}

}  // namespace

std::vector<std::string> formatea(std::string_view formato, std::span<const Valor> valores) {
  std::vector<std::string> registros;
  corre(formato, valores,
        {[](void* d, const std::string& r) { static_cast<std::vector<std::string>*>(d)->push_back(r); },
         &registros});
  return registros;
}

std::vector<std::string> formatea(std::string_view formato, std::initializer_list<Valor> valores) {
  return formatea(formato, std::span<const Valor>(valores.begin(), valores.size()));
}

std::string formatea1(std::string_view formato, std::initializer_list<Valor> valores) {
  std::vector<std::string> regs = formatea(formato, valores);
  std::string r = regs.front();
  for (std::size_t i = 1; i < regs.size(); ++i) r += '\n' + regs[i];
  return r;
}

namespace {

struct DestinoUnidad {
  int unidad;
  int estado = 0;
  int registros = 0;
};

void escribeEnUnidad(std::string_view formato, std::span<const Valor> valores, DestinoUnidad& d) {
  corre(formato, valores, {[](void* p, const std::string& r) {
                             auto* d = static_cast<DestinoUnidad*>(p);
                             ++d->registros;
                             if (escribeLinea(d->unidad, r) != 0) d->estado = 1;
                           },
                           &d});
}

}  // namespace

int escribeFormato(int unidad, std::string_view formato, std::span<const Valor> valores) {
  DestinoUnidad d{unidad};
  escribeEnUnidad(formato, valores, d);
  return d.estado;
}

int escribeFormatoLineas(int unidad, std::string_view formato, std::span<const Valor> valores) {
  DestinoUnidad d{unidad};
  escribeEnUnidad(formato, valores, d);
  return d.registros;
}

int escribeFormato(int unidad, std::string_view formato, std::initializer_list<Valor> valores) {
  return escribeFormato(unidad, formato, std::span<const Valor>(valores.begin(), valores.size()));
}

std::string listaLibre(std::span<const Valor> valores) {
  std::string r;
  for (const Valor& v : valores) {
    r += ' ';
    if (auto* i = std::get_if<long long>(&v)) {
      r += std::to_string(*i);
    } else if (auto* x = std::get_if<double>(&v)) {
      r += recortaAmbos(editaG(*x, 15, 7, 0, 0));
    } else if (auto* s = std::get_if<std::string_view>(&v)) {
      r += *s;
    } else {
      r += std::get<bool>(v) ? 'T' : 'F';
    }
  }
  return r;
}

std::string listaLibre(std::initializer_list<Valor> valores) {
  return listaLibre(std::span<const Valor>(valores.begin(), valores.size()));
}

}  // namespace korvane::rt

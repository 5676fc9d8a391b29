// Recognition of a number item: integer, single or double precision real, by the digits,
// the point and the exponent letter written.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "input/input.h"
#include "input/language/interno.h"
#include "input/language/servicios.h"

namespace korvane {

namespace {

bool esDigito(char c) { return c >= '0' && c <= '9'; }

// What CaracterNumero gathers while it reads the characters of the item.
struct Lectura {
  std::string digitos;  // significant digits: the mantissa 0.d1d2d3...
  long exponente = 0;   // value = mantissa x 10^exponente
  bool punto = false;
  bool algunDigito = false;
  char letra = 0;  // 'E', 'D' or 0
};

// One character of the mantissa; false when the item cannot be a number.
bool CaracterNumero(char c, Lectura& l) {
  if (esDigito(c)) {
    l.algunDigito = true;
    if (l.digitos.empty() && c == '0') {
      if (l.punto) --l.exponente;  // a leading zero after the point
      return true;
    }
    l.digitos += c;
    if (!l.punto) ++l.exponente;
    return true;
  }
  if (c == '.' && !l.punto) {
    l.punto = true;
    return true;
  }
  return false;
}

std::string& textoValor() {
  static std::string t;
  return t;
}

// The kind of an item in its four characters, written in place (the strings are reused).
void ponTipo(std::string& tipo, const char (&t)[5]) {
  if (tipo.size() != 4) tipo.resize(4);
  std::memcpy(tipo.data(), t, 4);
}

bool fueraDeRango = false;  // of the last number read

int leeNumero(int unidad, std::string_view linea, int inicio, int fin, std::string& tipo,
              int& entero, float& real, double& doble, bool atajos) {
  fueraDeRango = false;
  if (inicio < 1 || fin < inicio || static_cast<std::size_t>(fin) > linea.size()) return 1;
  const std::string_view item = linea.substr(inicio - 1, fin - inicio + 1);
  // A plain integer of up to nine digits (most items of a large model: node and element
  // numbers) is its own value.
  if (int n = 0; atajos && lenguaje::enteroLlano(item, n)) {
    ponTipo(tipo, "ENTE");
    entero = n;
    real = static_cast<float>(n);
    doble = static_cast<double>(n);
    return 0;
  }
  Lectura l;
  // The item is written as the library's decimal conversion reads it (digits with at most one
  // point, then E and an exponent with digits): its value is converted from the item's own
  // text, the same correctly rounded value as from the digits gathered.
  bool llano = true;
  bool negativo = false;
  std::size_t k = 0;
  if (item[0] == '+') {
    k = 1;
  } else if (item[0] == '-') {
    negativo = true;
    k = 1;
  }
  for (; k < item.size(); ++k) {
    const char c = item[k];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      l.letra = (c == 'E' || c == 'e') ? 'E' : 'D';
      ++k;
      bool expNegativo = false;
      if (k < item.size() && (item[k] == '+' || item[k] == '-')) {
        expNegativo = item[k] == '-';
        ++k;
      }
      if (l.letra == 'D' || k == item.size()) llano = false;
      long e = 0;
      for (; k < item.size(); ++k) {
        if (!esDigito(item[k])) return 1;
        if (e < 100000) e = e * 10 + (item[k] - '0');
      }
      l.exponente += expNegativo ? -e : e;
      break;
    }
    if (!CaracterNumero(c, l)) return 1;
  }
  if (!l.algunDigito) return 1;  // a lone sign or point

  const int significativas = static_cast<int>(l.digitos.size());
  // The value, correctly rounded from its decimal digits.
  auto valorDe = [&]() {
    if (l.digitos.empty()) return 0.0;
    if (atajos && llano) {
      const char* a = item.data() + ((item[0] == '+' || item[0] == '-') ? 1 : 0);
      double v = 0.0;
      const char* z = item.data() + item.size();
      const auto r = std::from_chars(a, z, v);
      if (r.ec == std::errc{} && r.ptr == z) return negativo ? -v : v;
    }
    std::string& t = textoValor();
    t.assign("0.").append(l.digitos).push_back('e');
    t.append(std::to_string(l.exponente));
    double v = 0.0;
    if (std::from_chars(t.data(), t.data() + t.size(), v).ec == std::errc::result_out_of_range)
      v = std::strtod(t.c_str(), nullptr);  // beyond the range: the infinity or zero it gives
    return negativo ? -v : v;
  };

  if (!l.punto && l.letra == 0 && l.exponente <= 10) {
    const double v = valorDe();
    if (std::fabs(v) <= 2147483647.0) {
      ponTipo(tipo, "ENTE");
      entero = static_cast<int>(std::llround(v));
      real = static_cast<float>(entero);
      doble = static_cast<double>(entero);  // exact: values are kept in double precision
      return 0;
    }
  }

  bool dobl = l.letra == 'D' || (l.letra == 0 && significativas >= 9);
  if (!dobl && std::labs(l.exponente) > 37) dobl = true;
  ponTipo(tipo, dobl ? "DOBL" : "REAL");

  if (std::labs(l.exponente) > 307) {
    fueraDeRango = true;
    ponTipo(tipo, "DOBL");
    entero = 0;
    real = 0;
    doble = 0;
    lenguaje::escribe(unidad, " * ATENCION * En LECTURA. Dato fuera de rango:");
    lenguaje::escribe(unidad, "  " + std::string(linea.substr(0, inicio - 1)) + "<" +
                                  std::string(item) + ">");
    return 0;
  }
  const double v = valorDe();
  doble = v;
  real = std::labs(l.exponente) <= 37 ? static_cast<float>(v) : 0.0f;
  entero = std::fabs(v) <= 2147483647.0 ? static_cast<int>(std::trunc(v)) : 0;
  return 0;
}

}  // namespace

int LeeNumero(int unidad, std::string_view linea, int inicio, int fin, std::string& tipo,
              int& entero, float& real, double& doble) {
  return leeNumero(unidad, linea, inicio, fin, tipo, entero, real, doble, true);
}

namespace lenguaje {

bool numeroFueraDeRango() { return fueraDeRango; }

int leeNumeroSinAtajos(int unidad, std::string_view linea, int inicio, int fin, std::string& tipo,
                       int& entero, float& real, double& doble) {
  return leeNumero(unidad, linea, inicio, fin, tipo, entero, real, doble, false);
}

}  // namespace lenguaje

}  // namespace korvane

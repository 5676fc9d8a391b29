/*
 * Reads and writes named groups of variables as text, in the manner of Fortran namelists. For
 * reading, leeGrupo looks for the heading, cuerpoDelGrupo joins the lines after it into one
 * string, and Lector walks that string, storing values straight into the memory that the table of
 * variables points to. Writing takes the same kind of table and gives the same syntax, with
 * textoDe as the counterpart of guarda. The reading steps report through one error string owned by
 * the caller.
 */
#include "platform/rt/grupos.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane::rt {

namespace {

constexpr std::size_t kLargoError = 160;

bool esLetra(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool esDeNombre(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool esComilla(char c) { return c == '\'' || c == '"'; }

// Hands the state back after storing the cut message, so a caller can report and return in one
// statement.
int conError(std::string& error, int estado, std::string texto) {
  error = texto.substr(0, kLargoError);
  return estado;
}

// The body of the group: the text between its name and its end, the comments taken out and
// each line end made a blank. Result 0, or 1 at the end of the file (or a read failure).
int cuerpoDelGrupo(int unidad, std::string resto, std::string& cuerpo, std::string& error,
                   const std::string& grupo) {
  // Kept outside the line loop: quoted text may run over a line end, and a '/' or '!' inside it
  // stays plain text.
  char comilla = 0;
  for (;;) {
    for (std::size_t i = 0; i < resto.size(); ++i) {
      char c = resto[i];
      if (comilla) {
        if (c == comilla) comilla = 0;  // a doubled quote reopens at the next character
      } else if (esComilla(c)) {
        comilla = c;
      } else if (c == '!') {
        break;
      } else if (c == '/') {
        // The rest of this line is dropped; the next read from the unit starts on the following
        // line.
        return 0;
      } else if ((c == '&' || c == '$') && mayusculas(resto.substr(i + 1, 3)) == "END") {
        return 0;
      }
      cuerpo += c;
    }
    // Without this blank, a 1 ending one line and a 2 starting the next would read as 12. Inside
    // quotes nothing is added, so the text continues directly.
    if (!comilla) cuerpo += ' ';
    int s = leeLinea(unidad, resto);
    if (s == -1)
      return conError(error, 1, "Fin del archivo dentro del grupo &" + grupo + ": falta '/'");
    if (s != 0) return conError(error, 1, ultimoError());
  }
}

// A cursor, p_, over the joined body. It holds views and references to the body, the table, the
// group name and the error text, so it must not outlive them. Values are stored as they are read:
// after an error, the elements already assigned keep their new values.
class Lector {
 public:
  Lector(std::string_view s, std::span<const VariableGrupo> v, const std::string& grupo,
         std::string& error)
      : s_(s), vars_(v), grupo_(grupo), error_(error) {}

  int lee() {
    for (;;) {
      while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == ',' || s_[p_] == '\t')) ++p_;
      if (p_ >= s_.size()) return kGrupoLeido;
      if (int e = item(); e != 0) return e;
    }
  }

 private:
  std::string_view s_;
  std::span<const VariableGrupo> vars_;
  const std::string& grupo_;
  std::string& error_;
  std::size_t p_ = 0;

  int falla(int estado, const std::string& texto, const std::string& detalle = "") {
    return conError(error_, estado,
                    texto + " en el grupo &" + grupo_ + (detalle.empty() ? "" : ": " + detalle));
  }

  void blancos() {
    while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
  }

  std::string_view nombre() {
    std::size_t a = p_;
    while (p_ < s_.size() && esDeNombre(s_[p_])) ++p_;
    return s_.substr(a, p_ - a);
  }

  // A name followed by "=" or "(": the next item starts here, not a value.
  bool empiezaItem() {
    // Tells a name from a logical value: in "L = T F N = 5" neither T nor F has "=" or "(" next,
    // but N has. The cursor is put back in either case.
    if (p_ >= s_.size() || !esLetra(s_[p_])) return false;
    std::size_t guarda = p_;
    nombre();
    blancos();
    bool si = p_ < s_.size() && (s_[p_] == '=' || s_[p_] == '(');
    p_ = guarda;
    return si;
  }

  std::string palabra() {
    std::size_t a = p_;
    while (p_ < s_.size() && s_[p_] != ' ' && s_[p_] != ',' && s_[p_] != '\t') ++p_;
    return std::string(s_.substr(a, p_ - a));
  }

  // Reads a name and its optional index, then leaves the values to valores. p_ must be on a
  // character, which lee checks beforehand.
  int item() {
    std::size_t inicio = p_;
    if (!esLetra(s_[p_])) {
      std::string w = palabra();
      return falla(kGrupoError, "Texto inesperado", w);
    }
    std::string n(nombre());
    const VariableGrupo* v = nullptr;
    for (const VariableGrupo& x : vars_)
      if (mayusculas(x.nombre) == mayusculas(n)) v = &x;
    if (!v) return falla(kGrupoNombreDesconocido, "Nombre desconocido", n);
    blancos();
    long long indice = 1;
    if (p_ < s_.size() && s_[p_] == '(') {
      std::size_t cierre = s_.find(')', p_);
      std::string dentro(recortaAmbos(s_.substr(p_ + 1, cierre == std::string_view::npos ? 0 : cierre - p_ - 1)));
      auto [fin, ec] = std::from_chars(dentro.data(), dentro.data() + dentro.size(), indice);
      // from_chars has to use up the whole text between the parentheses, so "2,3", "1:4" and an
      // empty index are refused.
      if (cierre == std::string_view::npos || ec != std::errc() || fin != dentro.data() + dentro.size())
        return falla(kGrupoError, "Índice no válido en " + std::string(s_.substr(inicio, p_ + 1 - inicio)));
      p_ = cierre + 1;
      if (indice < 1 || indice > v->cuenta)
        return falla(kGrupoError, "Índice fuera de rango " + n + "(" + dentro + ")");
      blancos();
    }
    if (p_ >= s_.size() || s_[p_] != '=') return falla(kGrupoError, "Falta '=' después de " + n);
    ++p_;
    // Indices count from 1 in the text and from 0 in memory: A(3) = 7 8 fills elements 2 and 3.
    // The range check makes the cast lossless.
    return valores(*v, n, static_cast<int>(indice - 1));
  }

  // Fills v from element k until the body ends or another item starts. Null values may carry k
  // past v.cuenta without error; only storing a value there fails.
  int valores(const VariableGrupo& v, const std::string& n, int k) {
    for (;;) {
      blancos();
      if (p_ >= s_.size()) return 0;
      if (s_[p_] == ',') {  // a null value leaves its element as it was
        ++k;
        ++p_;
        continue;
      }
      if (empiezaItem()) return 0;
      // A repeat count r*value (r*  alone: r null values).
      long long r = 1;
      std::size_t a = p_;
      while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
      // Digits are a count only when '*' follows directly: 3*7 is three sevens. Otherwise the
      // cursor goes back and they are read as part of the value, as in 12.5.
      if (p_ > a && p_ < s_.size() && s_[p_] == '*') {
        std::from_chars(s_.data() + a, s_.data() + p_, r);
        ++p_;
        if (r < 1) return falla(kGrupoError, "Repetición no válida en " + n);
      } else {
        p_ = a;
      }
      std::string valor;
      bool entreComillas = p_ < s_.size() && esComilla(s_[p_]);
      if (entreComillas) {
        if (!comillas(valor)) return falla(kGrupoError, "Texto sin cerrar en " + n);
      } else {
        valor = palabra();
      }
      if (valor.empty() && !entreComillas) {
        // Capped before the cast, so a huge count still fits an int. In "2*,5" k goes from 0 to 2
        // and the 5 lands in the third element.
        k += static_cast<int>(r > v.cuenta ? v.cuenta : r);
      } else {
        for (long long i = 0; i < r; ++i, ++k) {
          if (k >= v.cuenta) return falla(kGrupoError, "Demasiados valores para " + n);
          if (!guarda(v, k, valor, entreComillas))
            return falla(kGrupoError, "Valor no válido para " + n,
                         entreComillas ? "'" + valor + "'" : valor);
        }
      }
      blancos();
      // One comma belongs to the value just read, a second is a null: in "1,,3" the 1 goes to
      // element 0 and the 3 to element 2.
      if (p_ < s_.size() && s_[p_] == ',') ++p_;
    }
  }

  bool comillas(std::string& valor) {
    char q = s_[p_++];
    while (p_ < s_.size()) {
      char c = s_[p_++];
      // A quote ends the text unless the same quote follows, which stands for one character; the
      // other kind of quote is ordinary text.
      if (c == q) {
        if (p_ < s_.size() && s_[p_] == q) {
          valor += q;
          ++p_;
          continue;
        }
        return true;
      }
      valor += c;
    }
    return false;
  }

  static bool guarda(const VariableGrupo& v, int k, const std::string& t, bool texto) {
    // Quoted values go only to text variables and bare words only to the other types.
    if (texto != (v.tipo == TipoDato::Texto)) return false;
    switch (v.tipo) {
      case TipoDato::Entero: {
        std::string_view s(t);
        // from_chars accepts a leading '-' but not '+'.
        if (!s.empty() && s[0] == '+') s.remove_prefix(1);
        std::int32_t x = 0;
        auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
        // The whole word must be a number within 32 bits, so 5.0 and 12x fail.
        if (s.empty() || ec != std::errc() || fin != s.data() + s.size()) return false;
        static_cast<std::int32_t*>(v.dato)[k] = x;
        return true;
      }
      case TipoDato::Real: {
        std::string s(t);
        // strtod knows no D exponent: 1.5D3 becomes 1.5E3, which is 1500.
        for (char& c : s)
          if (c == 'D' || c == 'd') c = 'E';
        char* fin = nullptr;
        double x = std::strtod(s.c_str(), &fin);
        if (s.empty() || fin != s.c_str() + s.size()) return false;
        static_cast<double*>(v.dato)[k] = x;
        return true;
      }
      case TipoDato::Logico: {
        std::string s = mayusculas(t);
        if (!s.empty() && s[0] == '.') {
          s.erase(0, 1);
          if (!s.empty() && s.back() == '.') s.pop_back();
        }
        bool verdadero = (s == "T" || s == "TRUE");
        if (!verdadero && s != "F" && s != "FALSE") return false;
        static_cast<std::int32_t*>(v.dato)[k] = verdadero ? 1 : 0;
        return true;
      }
      case TipoDato::Texto: {
        std::string r = rellena(t, static_cast<std::size_t>(v.longitud));
        // Text elements lie end to end without terminators: with longitud 8, element 2 starts at
        // byte 16.
        std::memcpy(static_cast<char*>(v.dato) + static_cast<std::size_t>(k) * v.longitud, r.data(), r.size());
        return true;
      }
    }
    return false;
  }
};

std::string textoDe(const VariableGrupo& v, int k) {
  switch (v.tipo) {
    case TipoDato::Entero:
      return std::to_string(static_cast<const std::int32_t*>(v.dato)[k]);
    case TipoDato::Real: {
      // The shortest text that reads back as the same double.
      char buf[64];
      double x = static_cast<const double*>(v.dato)[k];
      auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, x);
      std::string s(buf, ec == std::errc() ? fin : buf);
      for (char& c : s)
        if (c == 'e') c = 'E';
      // A whole number gets a decimal part, 5 becoming 5.0; the letters in the set leave 1E+20,
      // inf and nan as they are.
      if (s.find_first_of(".Ena") == std::string::npos) s += ".0";
      return s;
    }
    case TipoDato::Logico:
      return static_cast<const std::int32_t*>(v.dato)[k] != 0 ? "T" : "F";
    case TipoDato::Texto: {
      std::string_view t(static_cast<const char*>(v.dato) + static_cast<std::size_t>(k) * v.longitud,
                         static_cast<std::size_t>(v.longitud));
      std::string s = "'";
      for (char c : recorta(t)) {
        s += c;
        // Doubled so that comillas reads it back as one apostrophe.
        if (c == '\'') s += c;
      }
      return s + "'";
    }
  }
  return {};
}

}  // namespace

int leeGrupo(int unidad, std::string_view grupo, std::span<const VariableGrupo> variables,
             std::string& error) {
  error.clear();
  const std::string g = mayusculas(recortaAmbos(grupo));
  std::string linea;
  for (;;) {
    // The search goes forward from the unit's current position. If the group isn't found, error
    // stays empty.
    int s = leeLinea(unidad, linea);
    if (s == -1) return kGrupoNoEncontrado;
    if (s != 0) return conError(error, kGrupoError, ultimoError());
    std::size_t i = linea.find_first_not_of(" \t");
    if (i == std::string::npos || (linea[i] != '&' && linea[i] != '$')) continue;
    // First position after the name. The test on linea[f] keeps &DATOS2 from matching DATOS, and
    // once the name matches, f is at most linea.size(), as substr needs.
    std::size_t f = i + 1 + g.size();
    if (mayusculas(std::string_view(linea).substr(i + 1, g.size())) != g ||
        (f < linea.size() && esDeNombre(linea[f])))
      continue;
    std::string cuerpo;
    if (int e = cuerpoDelGrupo(unidad, linea.substr(f), cuerpo, error, g); e != 0) return e;
    return Lector(cuerpo, variables, g, error).lee();
  }
}

// A failed write does not stop the rest, but the result stays nonzero.
int escribeGrupo(int unidad, std::string_view grupo, std::span<const VariableGrupo> variables) {
  std::string cabeza(" &");
  int estado = escribeLinea(unidad, cabeza.append(recortaAmbos(grupo)));
  for (const VariableGrupo& v : variables) {
    std::string linea(" ");
    linea.append(v.nombre).append(" =");
    // Runs of equal values as r*value.
    for (int k = 0; k < v.cuenta;) {
      std::string t = textoDe(v, k);
      int r = 1;
      while (k + r < v.cuenta && textoDe(v, k + r) == t) ++r;
      // Elements 0, 0, 0, 5 come out as "3*0, 5"; equality is judged on the text.
      linea.append(k == 0 ? " " : ", ");
      if (r > 1) linea.append(std::to_string(r)).append("*");
      linea.append(t);
      k += r;
    }
    if (escribeLinea(unidad, linea) != 0) estado = 1;
  }
  if (escribeLinea(unidad, " /") != 0) estado = 1;
  return estado;
}

}  // namespace korvane::rt

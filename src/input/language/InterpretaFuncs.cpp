// The expression evaluator: a tokenizer, an operator-precedence loop and recursive evaluation
// of brackets and function arguments, over numbers, user variables and a few functions.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "input/input.h"
#include "input/language/servicios.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

std::string gDiagnostico = "OK";

enum class Clase { Numero, Variable, Parentesis, Funcion, Operador, Fin };

enum class Funcion { Abs, Int, Nint, Sqrt, Exp, Log, Log10, Sin, Cos, Tan, Asin, Acos, Atan,
                     Sinh, Cosh, Tanh };

struct NombreFuncion {
  const char* nombre;
  Funcion f;
};
constexpr NombreFuncion kFunciones[] = {
    {"abs", Funcion::Abs},   {"int", Funcion::Int},     {"nint", Funcion::Nint},
    {"sqrt", Funcion::Sqrt}, {"exp", Funcion::Exp},     {"log", Funcion::Log},
    {"log10", Funcion::Log10}, {"sin", Funcion::Sin},   {"cos", Funcion::Cos},
    {"tan", Funcion::Tan},   {"asin", Funcion::Asin},   {"acos", Funcion::Acos},
    {"atan", Funcion::Atan}, {"sinh", Funcion::Sinh},   {"cosh", Funcion::Cosh},
    {"tanh", Funcion::Tanh}};

double aplicaFuncion(Funcion f, double x) {
  switch (f) {
    case Funcion::Abs: return std::fabs(x);
    case Funcion::Int: return std::trunc(x);
    case Funcion::Nint: return std::round(x);  // halves away from zero
    case Funcion::Sqrt: return std::sqrt(x);
    case Funcion::Exp: return std::exp(x);
    case Funcion::Log: return std::log(x);
    case Funcion::Log10: return std::log10(x);
    case Funcion::Sin: return std::sin(x);
    case Funcion::Cos: return std::cos(x);
    case Funcion::Tan: return std::tan(x);
    case Funcion::Asin: return std::asin(x);
    case Funcion::Acos: return std::acos(x);
    case Funcion::Atan: return std::atan(x);
    case Funcion::Sinh: return std::sinh(x);
    case Funcion::Cosh: return std::cosh(x);
    case Funcion::Tanh: return std::tanh(x);
  }
  return x;
}

struct Token {
  Clase clase = Clase::Fin;
  std::string op;  // the operator: "+" "-" "*" "/" "**" "^"
  Funcion funcion = Funcion::Abs;
  double valor = 0;
  std::string tipoVariable;  // type of a variable token
  std::size_t fin = 0;       // position after the token
  std::string error;         // a failure met while scanning it
};

int prioridad(const Token& t) {
  if (t.clase != Clase::Operador) return 0;
  if (t.op == "+" || t.op == "-") return 1;
  if (t.op == "*" || t.op == "/") return 2;
  return 3;
}

bool esLetra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool esDigito(char c) { return c >= '0' && c <= '9'; }
char minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

struct Variable {
  std::string nombre;
  double valor;
  std::string tipo;
};

class Evaluador {
 public:
  explicit Evaluador(std::vector<Variable> vars) : vars_(std::move(vars)) {}

  double evalua(const std::string& texto) {
    std::string guardado = std::move(t_);
    std::size_t p = p_;
    t_ = texto;
    p_ = 0;
    double v = 0;
    bool operando = false;
    for (;;) {
      Token tok = toma();
      if (tok.clase == Clase::Fin) break;
      aplica(tok, v, operando);
    }
    t_ = std::move(guardado);
    p_ = p;
    return v;
  }

  std::string estado = "OK";
  bool usoReal = false;
  bool usoDobl = false;

 private:
  std::string resto() const { return t_.substr(std::min(p_, t_.size())); }
  void falla(std::string texto) { estado = std::move(texto); }

  // The next token from position p, without taking it.
  Token lee(std::size_t p) const {
    Token tok;
    const std::size_t n = t_.size();
    for (;;) {
      if (p >= n) {
        tok.clase = Clase::Fin;
        tok.fin = n;
        return tok;
      }
      const char c = t_[p];
      if (esDigito(c) || c == '.') {
        leeNumeroTexto(p, tok);
        return tok;
      }
      if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
        tok.clase = Clase::Operador;
        tok.op = (c == '*' && p + 1 < n && t_[p + 1] == '*') ? "**" : std::string(1, c);
        tok.fin = p + tok.op.size();
        return tok;
      }
      if (esLetra(c)) {
        if (leeNombre(p, tok)) return tok;
        tok.error = "Unknown command or variable: " + t_.substr(p);
        ++p;  // one character is dropped and scanning goes on
        continue;
      }
      if (c == '(') {
        tok.clase = Clase::Parentesis;
        tok.fin = p;  // the bracket stays for the application
        return tok;
      }
      // Any other character is outside the language.
      if (p + 1 >= n) {
        tok.error = "Unknown input: ";
        tok.clase = Clase::Fin;
        tok.fin = n;
        return tok;
      }
      tok.error = "Unknown input: " + t_.substr(p);
      ++p;
    }
  }

  void leeNumeroTexto(std::size_t p, Token& tok) const {
    const std::size_t n = t_.size();
    std::size_t j = p;
    bool punto = false, exponente = false, digitos = false, mal = false, digitosExp = false;
    std::string limpio;
    while (j < n) {
      const char c = t_[j];
      if (esDigito(c)) {
        (exponente ? digitosExp : digitos) = true;
        limpio += c;
        ++j;
      } else if (c == '.' && !exponente) {
        if (punto) mal = true;
        punto = true;
        limpio += c;
        ++j;
      } else if (!exponente && (c == 'e' || c == 'E' || c == 'd' || c == 'D')) {
        exponente = true;
        limpio += 'e';
        ++j;
        if (j < n && (t_[j] == '+' || t_[j] == '-')) limpio += t_[j++];
      } else {
        break;
      }
    }
    tok.clase = Clase::Numero;
    tok.fin = j;
    if (mal || !digitos) {
      tok.error = "Bad number: " + t_.substr(p, j - p);
      return;
    }
    if (exponente && !digitosExp) limpio += '0';  // "2E" is 2
    tok.valor = std::strtod(limpio.c_str(), nullptr);
  }

  // A function name followed by "(" or a variable; false when nothing matches.
  bool leeNombre(std::size_t p, Token& tok) const {
    const std::string_view r = std::string_view(t_).substr(p);
    std::size_t mejor = 0;
    for (const auto& f : kFunciones) {
      const std::string_view nombre = f.nombre;
      if (r.size() <= nombre.size() || r[nombre.size()] != '(') continue;
      bool igual = true;
      for (std::size_t k = 0; k < nombre.size(); ++k)
        if (minuscula(r[k]) != nombre[k]) igual = false;
      if (igual && nombre.size() > mejor) {
        mejor = nombre.size();
        tok.funcion = f.f;
      }
    }
    if (mejor > 0) {
      tok.clase = Clase::Funcion;
      tok.fin = p + mejor;
      return true;
    }
    const Variable* encontrada = nullptr;
    for (const auto& v : vars_) {
      const std::size_t m = v.nombre.size();
      if (m == 0 || r.substr(0, m) != v.nombre) continue;
      if (m < r.size()) {
        const char s = r[m];
        if (s != ')' && s != '+' && s != '-' && s != '*' && s != '/' && s != '^' && s != ' ')
          continue;
      }
      if (!encontrada || m > encontrada->nombre.size()) encontrada = &v;
    }
    if (!encontrada) return false;
    tok.clase = Clase::Variable;
    tok.valor = encontrada->valor;
    tok.tipoVariable = encontrada->tipo;
    tok.fin = p + encontrada->nombre.size();
    return true;
  }

  Token toma() {
    Token tok = lee(p_);
    p_ = tok.fin;
    if (!tok.error.empty()) falla(tok.error);
    if (tok.clase == Clase::Variable) {
      if (mismaPalabra(tok.tipoVariable, "REAL")) usoReal = true;
      if (mismaPalabra(tok.tipoVariable, "DOBL")) usoDobl = true;
    }
    return tok;
  }

  // Applies a token to the running value; `operando` tells whether v holds an operand yet.
  void aplica(const Token& tok, double& v, bool& operando) {
    switch (tok.clase) {
      case Clase::Fin:
        return;
      case Clase::Numero:
      case Clase::Variable:
        if (operando) falla("Missing operator: " + resto());
        v = tok.valor;
        operando = true;
        return;
      case Clase::Parentesis: {
        if (operando) falla("Missing operator: " + resto());
        v = grupo();
        operando = true;
        return;
      }
      case Clase::Funcion: {
        if (operando) falla("Missing operator: " + resto());
        Token arg = toma();  // the bracket of the argument
        double x = 0;
        bool dentro = false;
        aplica(arg, x, dentro);
        v = aplicaFuncion(tok.funcion, x);
        operando = true;
        return;
      }
      case Clase::Operador: {
        // Only a sign may stand without a left operand: it acts on 0.
        if (!operando && tok.op != "+" && tok.op != "-") falla("Missing operand: " + resto());
        const double r = derecho(tok);
        if (tok.op == "+") v += r;
        else if (tok.op == "-") v -= r;
        else if (tok.op == "*") v *= r;
        else if (tok.op == "/") v /= r;
        else v = std::pow(v, r);
        operando = true;
        return;
      }
    }
  }

  // The bracket group at the front of the text, cut off and evaluated.
  double grupo() {
    int prof = 0;
    std::size_t j = p_;
    for (; j < t_.size(); ++j) {
      if (t_[j] == '(') ++prof;
      else if (t_[j] == ')' && --prof == 0) break;
    }
    if (j >= t_.size()) {
      falla("Unbalanced brackets: " + resto());
      p_ = t_.size();
      return 0;
    }
    const std::string dentro = t_.substr(p_ + 1, j - p_ - 1);
    p_ = j + 1;
    if (dentro.empty()) {
      falla("Empty brackets encountered: " + resto());
      return 0;
    }
    return evalua(dentro);
  }

  // The right operand of an operator: the tokens that bind tighter than it. A sign right
  // after the operator is taken as the operand's own sign (2*-3 is -6).
  double derecho(const Token& op) {
    if (lee(p_).clase == Clase::Fin) {
      falla("Premature end of function");
      return 0;
    }
    double signo = 1;
    for (Token s = lee(p_); s.clase == Clase::Operador && (s.op == "+" || s.op == "-");
         s = lee(p_)) {
      toma();
      if (s.op == "-") signo = -signo;
    }
    if (lee(p_).clase == Clase::Fin) {
      falla("Premature end of function");
      return 0;
    }
    double r = 0;
    bool operando = false;
    for (;;) {
      const Token sig = lee(p_);
      if (sig.clase == Clase::Fin) break;
      const int pr = prioridad(sig);
      if (pr != 0 && pr <= prioridad(op)) break;
      Token tok = toma();
      aplica(tok, r, operando);
    }
    if (!operando) falla("Missing operand: " + resto());
    return signo * r;
  }

  std::vector<Variable> vars_;
  std::string t_;
  std::size_t p_ = 0;
};

bool esLlamadaEntera(const std::string& t) {
  std::string m;
  for (char c : t) m += minuscula(c);
  std::size_t abre;
  if (m.size() >= 6 && m.compare(0, 4, "int(") == 0) abre = 3;
  else if (m.size() >= 7 && m.compare(0, 5, "nint(") == 0) abre = 4;
  else return false;
  if (m.back() != ')') return false;
  // The closing bracket must be the one of the call, so that the call is the whole text.
  int prof = 0;
  for (std::size_t j = abre; j < m.size(); ++j) {
    if (m[j] == '(') ++prof;
    else if (m[j] == ')' && --prof == 0) return j + 1 == m.size();
  }
  return false;
}

}  // namespace

const std::string& DiagnosticoInterpretaFuncs() { return gDiagnostico; }

void InterpretaFuncs(std::string_view texto, int& esExpresion, std::string& tipo, double& valor,
                     int informa) {
  tipo = "ALFA";
  esExpresion = 0;
  valor = 0;
  gDiagnostico = "OK";
  const std::string_view entrada = recorta(texto);
  if (entrada.empty() || entrada.size() > 100) {
    gDiagnostico = "Not an expression";
    return;
  }
  std::string t;
  for (char c : entrada)
    if (c != ' ') t += c;
  if (t == ".true." || t == ".false.") {
    gDiagnostico = "Logical value";
    return;
  }

  std::vector<Variable> vars;
  const auto& vu = variablesUsuario;
  for (int i = 1; i <= vu.NVars; ++i)
    vars.push_back({std::string(recorta(vu.NombreVar[i])), vu.ValorVar[i], vu.TipoVar[i]});

  Evaluador ev(std::move(vars));
  const double v = ev.evalua(t);
  if (ev.estado == "OK" && !std::isfinite(v)) ev.estado = "Result is not a finite number";
  gDiagnostico = ev.estado;
  if (ev.estado != "OK") {
    if (informa != 0) lenguaje::avisaTexto("SEGUIR", "En la evaluación de la expresión " + std::string(recorta(t)));
    return;
  }

  esExpresion = 1;
  valor = v;
  tipo = "ENTE";
  const double a = std::fabs(v);
  if (a > 3.4028234663852886e38) tipo = "DOBL";
  else if (a > 2147483647.0 || v != std::trunc(v)) tipo = "REAL";
  if (texto.find('.') != std::string_view::npos) tipo = "REAL";
  if (ev.usoReal) tipo = "REAL";
  if (ev.usoDobl) tipo = "DOBL";
  if (tipo != "ENTE" && esLlamadaEntera(t)) tipo = "ENTE";
}

}  // namespace korvane

// Helpers shared by the routines of the data language.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvane::lenguaje {

// LeeNumero without its shortcuts (the plain integer, the decimal converted from the item's
// own text): every value by its gathered digits. What the shortcuts must always agree with.
[[nodiscard]] int leeNumeroSinAtajos(int unidad, std::string_view linea, int inicio, int fin, std::string& tipo,
                       int& entero, float& real, double& doble);
// The last number read by LeeNumero was out of the program's range (its values are 0).
bool numeroFueraDeRango();
// A plain integer of up to nine digits after an optional sign (most items of a large model:
// node and element numbers) is its own value: true and the value, or false.
inline bool enteroLlano(std::string_view item, int& valor) {
  const std::size_t k0 = !item.empty() && (item[0] == '+' || item[0] == '-') ? 1 : 0;
  if (item.size() <= k0 || item.size() - k0 > 9) return false;
  int n = 0;
  for (std::size_t k = k0; k < item.size(); ++k) {
    const unsigned d = static_cast<unsigned char>(item[k]) - unsigned{'0'};
    if (d > 9) return false;
    n = n * 10 + static_cast<int>(d);
  }
  valor = item[0] == '-' ? -n : n;
  return true;
}

// InterpretaLinea on a line whose text without its trailing blanks is `largo` characters
// long, as PreparaLinea has just said.
void interpretaLinea(int largo);
// Sets the double, single and integer values of item i from a double value.
void valoresDesdeDoble(int i, double v);
// Item i is a number ("NUME").
bool esNumero(int i);
// A failure of the data: the process state becomes 1, unless it already says something
// (an earlier failure, or an interruption, which stays an interruption).
void marcaError();
// An integer right-justified in w columns (asterisks when it does not fit).
std::string enCampo(long long v, int w);

// While one of these lives, InterpretaLinea only types items: it runs no assignment and no
// named-list definition (a text interpreted again for comparison or for a list in braces).
// What the reader knows of the line being read (assignment, list line) is kept meanwhile.
bool ejecutaLineas();
struct SinEjecutar {
  SinEjecutar();
  ~SinEjecutar();
  SinEjecutar(const SinEjecutar&) = delete;
  SinEjecutar& operator=(const SinEjecutar&) = delete;

 private:
  int lineaAsignada_;
  int lineaLista_;
};

// The names of the language and of its functions, then the keywords that the section readers
// recognise in data lines: names a user's variable or list cannot take.
std::vector<std::string> palabrasReservadas();

}  // namespace korvane::lenguaje

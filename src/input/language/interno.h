// Helpers shared by the routines of the data language.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvane::lenguaje {

// LeeNumero without its shortcuts (the plain integer, the decimal converted from the item's
// own text): every value by its gathered digits. What the shortcuts must always agree with.
int leeNumeroSinAtajos(int unidad, std::string_view linea, int inicio, int fin, std::string& tipo,
                       int& entero, float& real, double& doble);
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

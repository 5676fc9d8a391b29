// Fixed-width edit items for the listings, and list-directed output.
// Edit items: nX, Tn, Iw, Iw.m, Fw.d, Ew.d, Ew.dEe, ESw.d, ENw.d, Dw.d, Gw.d, Gw.dEe, kP,
// Aw and A, Lw, quoted literals '...', "/" for a new record, repeat counts n(...) and nI5,
// overflow filled with w asterisks, and reuse of the item list while values remain.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvane::rt {

using Valor = std::variant<long long, double, std::string_view, bool>;

// The records that the edit items make of the values. The format is written without the
// enclosing parentheses or with them: "(1X,I5,F10.3)" and "1X,I5,F10.3" are the same.
// A malformed format gives one record that says what is wrong.
std::vector<std::string> formatea(std::string_view formato, std::span<const Valor> valores);
std::vector<std::string> formatea(std::string_view formato, std::initializer_list<Valor> valores);
// One record (the records joined by '\n' when "/" makes more than one).
std::string formatea1(std::string_view formato, std::initializer_list<Valor> valores);
// Writes the records on the unit; result as escribeLinea.
int escribeFormato(int unidad, std::string_view formato, std::initializer_list<Valor> valores);
int escribeFormato(int unidad, std::string_view formato, std::span<const Valor> valores);
// The same, giving how many records the items made (a failed write is reported by the unit).
int escribeFormatoLineas(int unidad, std::string_view formato, std::span<const Valor> valores);

// List-directed (free-format) output: each value in its own field after one blank.
std::string listaLibre(std::span<const Valor> valores);
std::string listaLibre(std::initializer_list<Valor> valores);

// The decimals of a number written beside a drawing by its size: as many as the cuts, one
// fewer for every cut (ascending) that the magnitude a reaches, none past the last one.
inline int decimalesPorMagnitud(double a, std::initializer_list<double> cortes) {
  int d = static_cast<int>(cortes.size());
  for (double c : cortes) {
    if (a < c) return d;
    --d;
  }
  return 0;
}

}  // namespace korvane::rt

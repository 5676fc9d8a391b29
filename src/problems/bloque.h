// The "*PARAMETROS DE DISEÑO" block of a special problem as its readers see it: the lines of the
// block (from its title to the next top-level title "*…" or the end of the file), its sections
// found inside the block only, its sub-block of typed variables, and list-directed reads in
// which every value follows a free label word.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::problemas {

class BloqueDatos {
 public:
  // Locates the block title (the first `largo` characters of "*PARAMETROS DE DISEÑO", or the
  // whole title when `largo` is 0) and keeps the lines of the block. false when the title is
  // absent or the file cannot be read; `motivo` says which.
  bool abre(std::string_view rutina, std::size_t largo, std::string& motivo);

  // Positions the reading after the section title (a line of the block that holds it).
  bool seccion(std::string_view titulo);
  // Positions the reading at the first line after the block title (blocks without sections).
  void inicio();
  const std::string& seccionActual() const { return seccion_; }

  // The lines between the two marks of a sub-block, or false when a mark is missing.
  bool subbloque(std::string_view inicio, std::string_view fin, std::vector<std::string>& lineas) const;

  // One list-directed read: `formato` holds one letter per item, L a label word (discarded),
  // R a real, I an integer, W a word; the read takes further lines while it lacks items and
  // ignores the rest of the last line it used. Items are separated by blanks, commas or tabs.
  // false when an item cannot be read as its kind or the section or block ends first; the
  // line is then in `lineaFallo`.
  bool lee(std::string_view formato, std::vector<double>& reales, std::vector<int>& enteros,
           std::vector<std::string>& palabras);
  const std::string& lineaFallo() const { return fallo_; }

  // The errors-file line of a failed read, naming the section and the line, in the routine.
  void informaFallo(std::string_view rutina) const;

 private:
  std::vector<std::string> lineas_;
  std::size_t actual_ = 0;
  std::string seccion_;
  std::string fallo_;
};

// A read of a real, integer or word; the helpers of the readers take values in order.
class LecturaLinea {
 public:
  LecturaLinea(BloqueDatos& b, std::string_view formato);
  bool ok() const { return ok_; }
  double r() { return reales_.at(ir_++); }
  int i() { return enteros_.at(ie_++); }
  // The word cut or blank-padded to n characters.
  std::string w(std::size_t n);

 private:
  std::vector<double> reales_;
  std::vector<int> enteros_;
  std::vector<std::string> palabras_;
  std::size_t ir_ = 0, ie_ = 0, iw_ = 0;
  bool ok_ = false;
};

// Separator between the items of a data line.
bool esSeparador(char c);
// The items of a line, split at blanks, commas and tabs.
std::vector<std::string> itemsDeLinea(std::string_view linea);
// A number as a list-directed read takes it (D or d as exponent letter); false when not one.
bool leeReal(std::string_view t, double& v);
bool leeEntero(std::string_view t, int& v);

// The echo lines: 2 blanks, the label padded to 39 characters (or `ancho`), the value, the unit.
std::string lineaEco(std::string_view etiqueta, std::string_view valor, std::string_view unidad = "",
                     std::size_t ancho = 39);
std::string F(double v, int w, int d);
std::string I(long long v, int w);
std::string E(double v, int w, int d);
// A word of n characters preceded by blanks to 10.
std::string W10(std::string_view palabra);

// Groups of echo lines: each entry a label, its value and unit (lineaEco); an entry without
// label and value is an empty line.
struct LineaEco {
  std::string_view etiqueta;
  std::string valor;
  std::string_view unidad = "";
};
void escribeEco(int unidad, std::initializer_list<LineaEco> lineas);

// Writes one line on the unit.
void escribe(int unidad, std::string_view linea);

}  // namespace korvane::problemas

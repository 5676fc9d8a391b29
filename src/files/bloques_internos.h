// The small scanner of marked text blocks, shared by the block finder and the block readers.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::bloques {

// The part of a data line that is searched: what comes before a comment ("!") or a quote.
std::string_view buscable(std::string_view linea);

enum class Modo { Texto, TextoC, Linea };
// "TEXTO" the line holds the text; "TEXTOC" the text is followed by a blank or ends the line;
// "LINEA" the text stands alone on its line (only blanks, commas or tabs around it).
bool coincide(std::string_view linea, std::string_view texto, Modo modo);
bool modoDe(std::string_view palabra, Modo& modo);

// The lines of a text file (CP1252, without line ends). Result 0, or 1 when it cannot be read,
// with the failure's text. With `basta`, the reading stops after the first line for which it
// is true (a block near the top of a large file is found without reading the rest).
[[nodiscard]] int leeArchivo(std::string_view archivo, std::vector<std::string>& lineas, std::string& fallo,
               const std::function<bool(const std::string&)>& basta = {});

// A list written as a separator followed by the texts: ".*.>.EOF." gives "*", ">", "EOF".
std::vector<std::string> lista(std::string_view texto);

// Items of a block line for the key and value readers.
struct Item {
  std::string texto;
  bool citado = false;  // a quoted text
  bool igual = false;   // followed by "="
};
std::vector<Item> items(std::string_view linea);

enum class Clase { Entero, Real, Texto };
Clase claseDe(const Item& item);

}  // namespace korvane::bloques

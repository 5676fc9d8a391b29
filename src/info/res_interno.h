// What the result services share besides the information-service protocol: the context line
// of a request and messages of a given width.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace korvane::resultados {

// The context of a request: the text followed by the word, kept to 50 characters.
std::string contexto(std::string_view texto, std::string_view palabra);
// One message of several lines, each cut to `ancho` columns.
void aviso(std::string_view modo, std::initializer_list<std::string> lineas, int ancho);

// The request word w (four characters) is one of the given words.
bool una(const std::string& w, std::initializer_list<std::string_view> palabras);

}  // namespace korvane::resultados

// What the result services share besides the information-service protocol: the context line
// of a request and messages of a given width.
#pragma once
#include <functional>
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

// The opening of a request of a result service that keeps indices: "C_IM" releases the
// registration; a move reported by the registry is told by `movimiento` (not asked on "A_IM"
// unless `moverEnA_IM`); the arrays are looked up by `busca` on "A_IM", while the service is
// not registered, after a move or when `renovar` asks for it. kSigue: the request goes on to
// the executor; kRespondida: a protocol word, answered; kFallida: the look-up failed.
enum Apertura { kSigue, kRespondida, kFallida };
Apertura abre(const std::string& w, int& registro, bool moverEnA_IM, bool renovar,
              const std::function<void()>& movimiento, const std::function<bool()>& busca);

}  // namespace korvane::resultados

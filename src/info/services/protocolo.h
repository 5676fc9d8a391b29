// What the information services share: the owner-pair guard, the look-up of an array into a
// held record, the registration with the store's move registry, the word of a request and the
// lines of a message.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "memory/memory.h"

namespace korvane::info {

// Saves the caller's owner pair and sets it back when it goes out of scope, whatever way the
// service returns.
class ParLlamador {
 public:
  ParLlamador();
  ~ParLlamador();
  ParLlamador(const ParLlamador&) = delete;
  ParLlamador& operator=(const ParLlamador&) = delete;

 private:
  ParMD par_;
};

// An array held by a service: start index in its own view, extents, presence, and the start
// word that the registration counts (start index times the words of one element).
struct Arreglo {
  int inicio = 1;
  int n1 = 0, n2 = 0, n3 = 0;
  bool hay = false;
  int palabraInicio() const { return hay ? inicio * palabrasElemento : 0; }
  int palabrasElemento = 1;
};

// Looks the array up under the current pair. Required: a missing one is a failure (false)
// with the store's message. Optional: a missing one is held as absent (start 1, extents 0).
bool buscaRequerido(std::string_view nombre, Arreglo& a);
void buscaOpcional(std::string_view nombre, Arreglo& a);

// The word of a request: the first four characters, blank-padded.
std::string palabra4(std::string_view palabra);
// The request word w (four characters) is the word k, blank-padded.
inline bool es(const std::string& w, std::string_view k) {
  if (k.size() > 4) k = k.substr(0, 4);
  if (w.size() != 4 || w.compare(0, k.size(), k) != 0) return false;
  for (std::size_t i = k.size(); i < 4; ++i)
    if (w[i] != ' ') return false;
  return true;
}

// The registration cycle of a service that keeps indices.
// True when the service holds a registration and the registry reports a move (or no longer
// knows the word).
bool movido(int registro);
// Releases the old registration and registers the highest start word of the arrays held.
void registra(int& registro, const std::vector<const Arreglo*>& arreglos);
// Releases the registration and sets the word to 0.
void libera(int& registro);

// The opening of a request of a service that keeps indices: "C_IM" releases the
// registration; a move reported by the registry is told by `movimiento` (not asked on "A_IM"
// unless `moverEnA_IM`); the arrays are looked up by `busca` on "A_IM", while the service is
// not registered, after a move or when `renovar` asks for it. kSigue: the request goes on to
// the executor; kRespondida: a protocol word, answered; kFallida: the look-up failed.
enum Apertura { kSigue, kRespondida, kFallida };
Apertura abre(const std::string& w, int& registro, bool moverEnA_IM, bool renovar,
              const std::function<void()>& movimiento, const std::function<bool()>& busca);
// The opening of a request of a service whose arrays are looked up again only when they move
// or it is not registered, a move said in the errors file as " * ATENCION * Movimiento de
// memoria en " and the service's name.
Apertura abreServicio(const std::string& w, int& registro, std::string_view servicio,
                      const std::function<bool()>& busca);

// Free-format lines on the errors file (nothing when it is not open).
void errores(std::initializer_list<std::string> lineas);
// Lines shown and recorded with a message mode.
void aviso(std::string_view modo, std::initializer_list<std::string> lineas);

// An integer in list-directed form, and right-aligned in a field.
std::string ent(long long v);
std::string ent(long long v, int ancho);

}  // namespace korvane::info

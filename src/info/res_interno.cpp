// Context lines and messages of the result services.
#include "info/res_interno.h"

#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "info/services/protocolo.h"

namespace korvane::resultados {

std::string contexto(std::string_view texto, std::string_view palabra) {
  std::string s = std::string(texto) + std::string(palabra);
  if (s.size() > 50) s.resize(50);
  return s;
}

void aviso(std::string_view modo, std::initializer_list<std::string> lineas, int ancho) {
  std::vector<std::string> v(lineas);
  AVISOS(modo, v, ancho, static_cast<int>(v.size()));
}

bool una(const std::string& w, std::initializer_list<std::string_view> palabras) {
  for (std::string_view p : palabras)
    if (info::es(w, p)) return true;
  return false;
}

Apertura abre(const std::string& w, int& registro, bool moverEnA_IM, bool renovar,
              const std::function<void()>& movimiento, const std::function<bool()>& busca) {
  if (info::es(w, "C_IM")) {
    info::libera(registro);
    return kRespondida;
  }
  const bool aIM = info::es(w, "A_IM");
  bool buscar = aIM || registro == 0 || renovar;
  if ((moverEnA_IM || !aIM) && info::movido(registro)) {
    movimiento();
    buscar = true;
  }
  if (buscar && !busca()) {
    info::libera(registro);
    return kFallida;
  }
  return aIM ? kRespondida : kSigue;
}

}  // namespace korvane::resultados

namespace korvane {

void RenuevaServiciosResultados() {
  for (PosicionInf p : {kPosEsfs, kPosTens, kPosDesp, kPosFunu}) info::libera(posiciones_inf[p]);
}

}  // namespace korvane

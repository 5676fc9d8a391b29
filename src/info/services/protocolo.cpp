// The protocol shared by the information services.
#include "info/services/protocolo.h"

#include <algorithm>
#include <cstdio>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

// Lets services keep array positions between requests although the store may move its arrays. Each
// service has one word in this table: 0 means not registered, and any other value is the word
// given to the move registry. abre asks the registry about it and runs the service's own look-up
// when needed; that look-up is expected to call registra, as abre itself registers nothing.
std::array<int, kPosicionesInf> posiciones_inf{};

void IniPosicionesInf() {
  // Taken by reference so that libera sets each word to 0, which makes the next request look its
  // arrays up again.
  for (int& p : posiciones_inf) info::libera(p);
}

namespace info {

ParLlamador::ParLlamador() : par_(ParActualMD()) {}
ParLlamador::~ParLlamador() { RestauraParMD(par_); }

namespace {

// Words of the store taken by one element of a type code.
int palabrasDe(const std::string& tipo) {
  // Unlisted types count as one word. The factor turns a start index into a store word: a D array
  // at index 101 starts at word 202.
  const std::string t(recorta(tipo));
  if (t == "D" || t == "D8" || t == "A8") return 2;
  if (t == "A12") return 3;
  if (t == "A40") return 10;
  if (t == "A80") return 20;
  return 1;
}

bool busca(std::string_view nombre, Arreglo& a, bool requerido) {
  // Reset first, so that a failed look-up cannot leave an old position behind.
  a = Arreglo{};
  int existe = 0;
  // An optional array is tested with EXISTE before TAMANO and BUSCA, so a missing one returns here
  // as absent. A required one goes straight to them.
  if (!requerido && (EXISTE(nombre, existe) != 0 || existe == 0)) return false;
  std::string tipo;
  int palabras = 0;
  if (TAMANO(nombre, a.n1, a.n2, a.n3, tipo, palabras) != 0 || BUSCA(nombre, a.inicio) != 0) {
    a = Arreglo{};
    return false;
  }
  a.hay = true;
  a.palabrasElemento = palabrasDe(tipo);
  return true;
}

}  // namespace

bool buscaRequerido(std::string_view nombre, Arreglo& a) { return busca(nombre, a, true); }
void buscaOpcional(std::string_view nombre, Arreglo& a) { busca(nombre, a, false); }

std::string palabra4(std::string_view palabra) { return rellena(palabra.substr(0, 4), 4); }

bool movido(int registro) {
  if (registro == 0) return false;
  int flag = 0;
  MOVIMD("INF", "IMMD", registro, flag);
  return flag != 0;
}

void registra(int& registro, const std::vector<const Arreglo*>& arreglos) {
  libera(registro);
  int alto = 0;
  // One word stands for all the arrays: a D array at index 50 (word 100) and a one-word array at
  // index 80 register 100. Absent arrays count as 0.
  for (const Arreglo* a : arreglos) alto = std::max(alto, a->palabraInicio());
  // At least 1, because 0 would read as not registered and cause a look-up on every request.
  if (alto < 1) alto = 1;
  int flag = 0;
  MOVIMD("INF", "PPMD", alto, flag);
  MOVIMD("INF", "EMMD", alto, flag);
  // A full registry keeps nothing; the word is kept all the same, so that every later call
  // takes the unknown word for a move and looks its arrays up again.
  registro = alto;
}

void libera(int& registro) {
  if (registro != 0) {
    int flag = 0;
    MOVIMD("INF", "QPMD", registro, flag);
  }
  registro = 0;
}

void errores(std::initializer_list<std::string> lineas) {
  if (IFERR == 0) return;
  for (const std::string& l : lineas) rt::escribeLinea(IFERR, l);
}

void aviso(std::string_view modo, std::initializer_list<std::string> lineas) {
  std::vector<std::string> v(lineas);
  AVISOS(modo, v, kAnchoAviso, static_cast<int>(v.size()));
}

std::string ent(long long v) { return std::to_string(v); }

std::string ent(long long v, int ancho) {
  std::string s = std::to_string(v);
  // A number wider than the field is left whole, not cut: ent(12, 6) puts four blanks before 12.
  if (static_cast<int>(s.size()) < ancho) s.insert(0, ancho - s.size(), ' ');
  return s;
}

Apertura abre(const std::string& w, int& registro, bool moverEnA_IM, bool renovar,
              const std::function<void()>& movimiento, const std::function<bool()>& busca) {
  if (es(w, "C_IM")) {
    libera(registro);
    return kRespondida;
  }
  const bool aIM = es(w, "A_IM");
  bool buscar = aIM || registro == 0 || renovar;
  // A move is announced before the look-up, and it forces one even when nothing else asked for it.
  if ((moverEnA_IM || !aIM) && movido(registro)) {
    movimiento();
    buscar = true;
  }
  if (buscar && !busca()) {
    // Dropping the registration after a failure makes the next request try the look-up again
    // instead of using stale positions.
    libera(registro);
    return kFallida;
  }
  return aIM ? kRespondida : kSigue;
}

Apertura abreServicio(const std::string& w, int& registro, std::string_view servicio,
                      const std::function<bool()>& busca) {
  return abre(
      w, registro, true, false,
      [servicio] { errores({" * ATENCION * Movimiento de memoria en " + std::string(servicio)}); },
      busca);
}

}  // namespace info
}  // namespace korvane

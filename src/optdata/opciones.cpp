// The shared pieces of the design input: the owner pair, options by name, option blocks,
// listing lines.
#include "optdata/opciones.h"

#include <span>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane::diseno {

namespace {

// A failed query counts as absent.
bool existe(std::string_view nombre) {
  int e = 0;
  return EXISTE(nombre, e) == 0 && e == 1;
}

}  // namespace

// The existence test comes first in these accessors: for an absent name the store routine is not
// called and v keeps the caller's value, such as a default.
bool leeE(std::string_view n, int& v) { return existe(n) && LECMDE1(n, v) == 0; }
bool leeD(std::string_view n, double& v) { return existe(n) && LECMDD1(n, v) == 0; }
bool leeL(std::string_view n, bool& v) { return existe(n) && LECMDL1(n, v) == 0; }
bool leeA(std::string_view n, std::string& v) { return existe(n) && LECMDA1(n, v) == 0; }
bool escE(std::string_view n, int v) { return existe(n) && ESCMDE1(n, v) == 0; }
bool escD(std::string_view n, double v) { return existe(n) && ESCMDD1(n, v) == 0; }
bool escL(std::string_view n, bool v) { return existe(n) && ESCMDL1(n, v) == 0; }
bool escA(std::string_view n, std::string_view v) {
  if (!existe(n)) return false;
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  // The width comes from the store, at 4 characters per word: a scalar of 2 words is written as 8
  // characters.
  if (TAMANO(n, n1, n2, n3, tipo, palabras) != 0) return false;
  // A text scalar: its whole width; the value blank-padded.
  const std::vector<std::string> t = {rellena(v, static_cast<std::size_t>(palabras) * 4)};
  return ESCMDA(n, t, palabras * 4) == 0;
}

bool leePalabras(std::string_view n, std::vector<std::string>& v) {
  return existe(n) && LECMDA(n, v, 4) == 0;
}

bool escPalabras(std::string_view n, const std::vector<std::string>& v) {
  return existe(n) && ESCMDA(n, v, 4) == 0;
}

namespace {

// "DISEÑO" written with N.
std::string sinEnie(std::string_view t) {
  // Works byte by byte: 0xD1 is the capital letter in Latin-1, so the text keeps its length.
  std::string s(t);
  for (char& c : s)
    if (c == '\xD1') c = 'N';
  return s;
}

// Removes at most one dot from each end: ".>STRESS RATIO." becomes ">STRESS RATIO". The second
// empty test matters for ".", which the first step has already emptied.
std::string sinPuntos(std::string_view t) {
  std::string s(t);
  if (!s.empty() && s.front() == '.') s.erase(0, 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

int CopiaBloque(std::string_view titulo, std::string_view modo, int aviso, int& noBloque) {
  const std::string archivo = NombreArchivoGlobal("NFENT");
  std::vector<std::string> formas;
  // Keeps the first of equal forms, so a title without dots or special letter is not searched
  // twice and the last index is a form really different from the others.
  auto anade = [&](std::string f) {
    for (const std::string& g : formas)
      if (g == f) return;
    formas.push_back(std::move(f));
  };
  if (mismaPalabra(modo, "LINEA")) {
    // ".>DISEÑO." yields four forms in this order: as written, without dots, with N, with N and
    // without dots. A dotted title with no Ñ yields two.
    for (const std::string& t : {std::string(titulo), sinEnie(titulo)}) {
      anade(t);
      anade(sinPuntos(t));
    }
  } else {
    // Anywhere in a line: the title without its dots is found in both forms.
    anade(sinPuntos(titulo));
    anade(sinEnie(sinPuntos(titulo)));
  }
  // The 1 lets the loop start; it stops at the first form that brings noBloque to 0. An absent
  // block still returns 0, so callers must look at noBloque as well as the result.
  noBloque = 1;
  for (std::size_t i = 0; i < formas.size() && noBloque != 0; ++i) {
    // Only the last form carries the caller's warning switch; otherwise a miss of an earlier form
    // would be reported although a later one may match.
    const int avisa = (i + 1 == formas.size()) ? aviso : 0;
    if (COPBLQ(archivo, "BLOQUE", formas[i], ".*.>.EOF.", modo, avisa, noBloque) != 0) return 1;
  }
  return 0;
}

// Unit 0 stands for a listing that is not open, and the line is dropped silently.
void escribe(int unidad, std::string_view linea) {
  if (unidad != 0) rt::escribeLinea(unidad, linea);
}

void escribeFormato(int unidad, std::string_view formato, std::initializer_list<rt::Valor> v) {
  if (unidad != 0) rt::escribeFormato(unidad, formato, v);
}

// Case counts here, unlike in mismaPalabra-style keyword tests on capitals; a field shorter than
// the word gives false.
bool empieza(std::string_view campo, std::string_view palabra) {
  return campo.substr(0, palabra.size()) == palabra;
}

void NoDisponible(std::string_view que, std::string_view donde) {
  const std::vector<std::string> l = {"* AVISO * En " + std::string(donde), std::string(que),
                                      "no está disponible en esta versión del programa."};
  AVISOS("ATENCION", l, 80, 3);
  // Only the state is set; control returns to the caller, which has to leave by itself.
  // ErrorDatosDiseno works alike with 1.
  EstadoProceso = 2;
}

}  // namespace korvane::diseno

namespace korvane {

void ErrorDatosDiseno(const std::vector<std::string>& lineas) {
  // One text: a line longer than a box's (a file's name in a deep folder) is kept whole.
  std::string texto;
  // The separator depends on the text gathered so far, so empty lines at the beginning leave no
  // blank line.
  for (const std::string& l : lineas) texto += (texto.empty() ? "" : "\n") + l;
  AVISOT("ERROR", texto);
  EstadoProceso = 1;
}

}  // namespace korvane

// The load section: simple load states with their titles, the blocks of loads of each state
// and the gravity vector of its self weight.
#include <algorithm>
#include <utility>
#include <string>

#include "files/files.h"
#include "info/info.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/lecelem_interno.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using namespace modelo2;

LectorBloqueCargas lectorBarras = nullptr;
LectorBloqueCargas lectorTermicas = nullptr;

double doble(int i) { return esNumero(i) ? itemsLinea.DoblItem[i] : 0.0; }

// A state line: raises the count and stores the title; end 1 at the end of the section; a line
// that is neither (`ignorada`, with a warning) belongs to no block.
void OLCARG(int& encontrado, int maximo, int& cuenta, int& pendiente, int& fin, bool& ignorada) {
  ignorada = false;
  encontrado = 0;
  if (tomaLinea(pendiente) != 0) {
    lecdat::falloEnLinea("** ERROR ** En lectura de cargas");
    return;
  }
  const auto& il = itemsLinea;
  if (palabra4(1) == "ESTA") {
    if (cuenta + 1 > maximo) {
      aErrores(" * ATENCION * Se ha sobrepasado el maximo numero de estados admisibles (" +
               campo(maximo, 4) + ")");
      aErrores("   Se omite el estado" + campo(cuenta + 1, 4) + " y los siguientes");
      aErrores("   Línea: " + lineaActual());
      fin = 1;
      return;
    }
    ++cuenta;
    encontrado = 1;
    int itTitulo = 2;
    if (esEntero(2)) {
      itTitulo = 3;
      if (il.EntItem[2] != cuenta)
        avisa({"** ATENCION: La numeracion del estado es incorrecta (" + campo(il.EntItem[2], 3) + ")",
               "  Se cambia al número correcto (" + campo(cuenta, 3) + ")"});
    }
    if (ponTitulo(cuenta, itTitulo) != 0) EstadoProceso = 1;
  } else if (esTituloSeccion()) {
    fin = 1;
  } else {
    avisaLineaIgnorada("CARGAS");
    ignorada = true;
  }
}

// A state that got no load although lines followed it: those lines were meant as its loads (a
// block title mistyped, say), and an analysis of it would list zeros as if it had succeeded.
bool estadoSinCargas(int estado, const std::string& primera) {
  avisa({"** ERROR ** En >CARGAS el estado de carga " + std::to_string(estado) + " no tiene ninguna carga:",
         "   ninguna de sus líneas se ha reconocido (la primera: " + primera.substr(0, 30) + ").",
         "   Las cargas de un estado van en bloques que empiezan por CARGAS EN NUDOS,",
         "   CARGAS EN BARRAS, CARGAS TERMICAS o PESO: corrija el título del bloque."});
  EstadoProceso = 1;
  return false;
}

enum class Bloque { Ninguno, Nudos, Peso, Barras, Termicas };

// The head of a load block inside a state, or (end 1) a line that ends the state.
Bloque OLTICA(int& pendiente, int& fin) {
  fin = 0;
  if (tomaLinea(pendiente) != 0) {
    lecdat::falloEnLinea("** ERROR ** En lectura de cargas");
    fin = 1;
    return Bloque::Ninguno;
  }
  const std::string w1 = palabra4(1), w2 = palabra4(2), w3 = palabra4(3);
  if (w1 == "CARG" && (w2 == "NUDO" || w3 == "NUDO")) return Bloque::Nudos;
  if (w1 == "PESO") return Bloque::Peso;
  if (w1 == "CARG" && (w2 == "BARR" || w3 == "BARR" || w2 == "ELEM" || w3 == "ELEM"))
    return Bloque::Barras;
  if ((w1 == "CARG" && w2 == "TERM") || rellena(itemsLinea.Texto4Item[1], 4) == "TERM")
    return Bloque::Termicas;
  fin = 1;
  pendiente = 1;
  return Bloque::Ninguno;
}

void lPesoPropio(int estado, int& pendiente) {
  if (itemsLinea.NItems > 1)
    avisa({"* AVISO * Los valores de la línea PESO no se leen: el vector gravedad va en la",
           "  línea siguiente. Línea: " + lineaActual()});
  if (tomaLinea(pendiente) != 0) {
    lecdat::falloEnLinea("** ERROR ** En la lectura del peso propio");
    return;
  }
  // A component that is not a number would be read as 0: the weight would act otherwise.
  for (int k = 1; k <= std::min(3, itemsLinea.NItems); ++k)
    if (!esNumero(k)) ErrorDatoItem(k, "un número", "una componente del vector gravedad");
  const double g[3] = {doble(1), doble(2), doble(3)};
  if (g[0] == 0 && g[1] == 0 && g[2] == 0)
    avisa({"Se ha introducido un vector gravedad nulo",
           "para el estado de carga " + campo(estado, 3)});
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, p = 0;
  std::string tipo;
  if (TAMANO("VGRA", n1, n2, n3, tipo, palabras) != 0 || BUSCA("VGRA", p) != 0 || estado > n1) {
    EstadoProceso = 1;
    return;
  }
  for (int k = 0; k < 3; ++k) dobleMD(p + estado - 1 + n1 * k) = g[k];
}

void sinLector(const char* que) {
  avisa({std::string("** ERROR ** La lectura de ") + que + " no está disponible",
         "   " + lineaActual()});
  EstadoProceso = 1;
}

}  // namespace

void FijaLectorCargasBarras(LectorBloqueCargas lector) { lectorBarras = lector; }
void FijaLectorCargasTermicas(LectorBloqueCargas lector) { lectorTermicas = lector; }

void MLCARG() {
  auto& c = Contadores;
  BarraEstado(6, "TEXTO", "Cargas ...");
  c.NECS = 0;
  auto fallo = [] {
    AVISO1("SEGUIR", "** ERROR ** En lectura de cargas");
    EstadoProceso = 1;
  };
  int noEncontrado = 0;
  if (localizaSeccion(">CAR", lecdat::titulo::kCargas, "No se ha encontrado la instrucción >CARGAS",
                      noEncontrado) != 0)
    return fallo();
  if (noEncontrado == 1) return;
  // The limit of the frame, within the two-digit suffixes of the per-state arrays.
  const int maximo = std::clamp(LimiteEstadosSimples, 1, kMaxEstadosCarga);
  {
    GuardaPar guarda;
    int p = 0;
    if (PONPREF("####", "####") != 0 || CREA_C("TIHC", "A4", maximo, 20, 1, p) != 0 ||
        CREA_C("TICA", "E", 6, maximo, 1, p) != 0)
      return fallo();
    if (BUSCA("TIHC", p) != 0) return fallo();
    for (int i = 0; i < maximo * 20; ++i) {
      char* t = textoMD(p + i, 4);
      for (int k = 0; k < 4; ++k) t[k] = ' ';
    }
  }
  int p = 0;
  if (CREA_C("VGRA", "D", maximo, 3, 1, p) != 0) return fallo();

  int cuenta = 0, pendiente = 0, fin = 0, error = 0;
  // The state read last: whether a block of loads came in it, and its first line not recognised.
  bool conCargas = true;
  std::string ignorada;
  while (fin == 0 && error == 0 && EstadoProceso == 0) {
    int encontrado = 0;
    bool otra = false;
    OLCARG(encontrado, maximo, cuenta, pendiente, fin, otra);
    if (otra && ignorada.empty()) ignorada = lineaActual();
    if ((encontrado == 1 || fin == 1) && !conCargas && !ignorada.empty() && EstadoProceso == 0)
      estadoSinCargas(cuenta - encontrado, ignorada);
    if (encontrado == 0 || EstadoProceso != 0) continue;
    const int estado = cuenta;
    int finEstado = 0;
    bool leidos[5] = {};
    conCargas = false;
    ignorada.clear();
    while (finEstado == 0 && EstadoProceso == 0) {
      const Bloque b = OLTICA(pendiente, finEstado);
      // A second block of one kind replaces the first: the user is told, since the loads of
      // the first are lost.
      if (b != Bloque::Ninguno && std::exchange(leidos[static_cast<int>(b)], true)) {
        static const char* const kBloques[] = {"", "cargas en nudos", "peso propio",
                                               "cargas en barras", "cargas térmicas"};
        avisa({"* ATENCION * El estado de carga" + campo(estado, 3) + " tiene otro bloque de " +
                   kBloques[static_cast<int>(b)] + ",",
               "  que sustituye al anterior. Línea: " + lineaActual()});
      }
      if (b == Bloque::Nudos) {
        MLCARP(estado, kComponentesNudo, pendiente);
      } else if (b == Bloque::Peso) {
        lPesoPropio(estado, pendiente);
        int t = 0;
        if (EstadoProceso == 0 && BUSCA("TICA", t) == 0) enteroMD(t + 6 * (estado - 1) + 1) = 1;
      } else if (b == Bloque::Barras) {
        if (lectorBarras == nullptr) sinLector("cargas en barras");
        else lectorBarras(estado, kComponentesNudo, pendiente, error);
      } else if (b == Bloque::Termicas) {
        if (lectorTermicas == nullptr) sinLector("cargas térmicas");
        else lectorTermicas(estado, kComponentesNudo, pendiente, error);
        if (error != 0) break;
      }
      if (b != Bloque::Ninguno) conCargas = true;
    }
  }
  c.NECS = cuenta;
  if (error != 0 || EstadoProceso != 0) return fallo();
  if (cuenta == 0) {
    GuardaPar guarda;
    if (BORRA("VGRA") != 0 || PONPREF("####", "####") != 0 || BORRA("TICA") != 0 ||
        BORRA("TIHC") != 0)
      return fallo();
    return;
  }
  GuardaPar guarda;
  if (REDUCE("VGRA", maximo - cuenta, 0, 0) != 0 || PONPREF("####", "####") != 0 ||
      REDUCE("TICA", 0, maximo - cuenta, 0) != 0 || REDUCE("TIHC", maximo - cuenta, 0, 0) != 0)
    return fallo();
}

}  // namespace korvane

// Combined load states (weighted sums of simple states) and envelopes (component by
// component extremes over a list of simple and combined states).
#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/lecelem_interno.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using namespace modelo2;

constexpr int kCriterios = 12;

// A state line of either section; any other line ends the section and stays pending.
void OLCOMB(const char* que, bool envolvente, int& encontrado, int maximo, int& s,
            int& pendiente, int& fin) {
  encontrado = 0;
  if (tomaLinea(pendiente) != 0) {
    lecdat::falloEnLinea(std::string("** ERROR ** En la lectura de ") + que);
    return;
  }
  const auto& il = itemsLinea;
  if (palabra4(1) != "ESTA") {
    fin = 1;
    pendiente = 1;
    // The line goes to the next section; anything but a section title would be lost there.
    if (!esTituloSeccion()) avisaLineaIgnorada(envolvente ? "ENVOLVENTES" : "COMBINACIONES");
    return;
  }
  if (s + 1 > maximo) {
    aErrores(" * ATENCION * Se ha sobrepasado el maximo numero de estados admisibles (" +
             campo(maximo, 4) + ").");
    aErrores((envolvente ? "  Se omite el estado " : "   Se omite el estado") + campo(s + 1, 4) +
             " y los siguientes");
    aErrores("   Línea: " + lineaActual());
    fin = 1;
    return;
  }
  ++s;
  encontrado = 1;
  int itTitulo = 2;
  if (esEntero(2)) {
    itTitulo = 3;
    if (il.EntItem[2] != s)
      avisa({"** ATENCION: La numeracion del estado es incorrecta (" + campo(il.EntItem[2], 3) + ")",
             "  Se cambia al número correcto (" + campo(s, 3) + ")"});
  }
  if (ponTitulo(s, itTitulo) != 0) EstadoProceso = 1;
}

// Coefficient lines of combined state k: pairs of simple state and coefficient.
void LESCO(int ld, int necs, int k, int& pendiente) {
  const auto& il = itemsLinea;
  auto fallo = [] { lecdat::falloEnLinea("** ERROR ** En la lectura de combinaciones"); };
  if (tomaLinea(pendiente) != 0) return fallo();
  for (;;) {
    pendiente = 0;
    if (esPalabra(1)) {
      pendiente = 1;
      return;
    }
    for (int i = 1; i <= il.NItems; i += 2) {
      if (!esEntero(i)) {
        ErrorDatoItem(i, "un número entero", "el número del estado simple");
        EstadoProceso = 1;
        return;
      }
      const int j = il.EntItem[i];
      if (j < 1) {
        AVISO1("SEGUIR", "* ATENCION * El numero de estado simple debe ser positivo");
        return fallo();
      }
      // A real coefficient, in single or double precision.
      const bool real = i + 1 <= il.NItems && il.ClaseNumItem[i + 1] == "REAL";
      if (j > necs) {
        // No column of ESCO belongs to it: the pair is left out, and the combination is not
        // what was written.
        ErrorDatosLinea("El estado simple " + std::to_string(j) + " no está definido. Se ignora su coeficiente");
        continue;
      }
      // A coefficient that is no number would be read as 0.
      if (i + 1 <= il.NItems && !esNumero(i + 1))
        ErrorDatoItem(i + 1, "un número", "el coeficiente del estado simple " + std::to_string(j));
      else if (!real) aErrores(" * ATENCION * El coeficiente de ponderacion debe ser REAL");
      const double c = i + 1 <= il.NItems && esNumero(i + 1) ? il.DoblItem[i + 1] : 0.0;
      int p = 0;
      if (BUSCA("ESCO", p) != 0) return fallo();
      dobleMD(p + (k - 1) + ld * (j - 1)) += c;
    }
    if (LeeLineaDatos() != 0) return fallo();
  }
}

// The list of states of envelope s into LEnn.
void MLEEN(int s, int mayor, int& pendiente) {
  auto fallo = [] { lecdat::falloEnLinea("** ERROR ** En la lectura de envolventes"); };
  std::string nombre;
  if (NOMBRE("LE", s, nombre) != 0) return fallo();
  int existe = 0;
  if (EXISTE(nombre, existe) != 0 || (existe == 1 && BORRA(nombre) != 0)) return fallo();
  int libres = 0, inicio = 0;
  if (HUECO("E", libres, inicio) != 0) return fallo();
  std::vector<int> valores(static_cast<std::size_t>(std::clamp(libres, 0, kMaxListaItem)));
  if (tomaLinea(pendiente) != 0) return fallo();
  int n = 0, estado = 0;
  LLISTA(1, valores, n, 1, mayor, "SI", estado);
  if (n < 1) return;
  int p = 0;
  if (CREA(nombre, "E", n, 1, 1, p) != 0) return fallo();
  for (int i = 0; i < n; ++i) enteroMD(p + i) = valores[i];
}

constexpr const char* kPalabrasCriterio[] = {"MAXI", "MAXP", "MINI", "MINN", "MAXA",
                                      "MINA", "MINP", "MAXN", "ABMA", "ABMI"};

bool esCriterio(const std::string& w) {
  for (const char* c : kPalabrasCriterio)
    if (w == c) return true;
  return false;
}

void LCRITE(int ld, int k, int& pendiente) {
  auto fallo = [] { lecdat::falloEnLinea("** ERROR ** En lectura de criterios de envolventes"); };
  if (tomaLinea(pendiente) != 0) return fallo();
  int p = 0;
  if (BUSCA("CRIT", p) != 0) return fallo();
  if (itemsLinea.NItems < 1) return fallo();
  // A line shorter than the components: the words not given take the last one given, so that
  // "MAXA" alone stands for every component.
  std::string w = "    ";
  for (int m = 1; m <= kCriterios; ++m) {
    if (m <= itemsLinea.NItems) {
      w = palabra4(m);
      if (!esCriterio(w)) {
        std::string validos = "uno de los criterios";
        for (const char* c : kPalabrasCriterio) validos += std::string(" ") + c;
        ErrorDatoItem(m, validos, "el criterio " + std::to_string(m));
        EstadoProceso = 1;
        return;
      }
    }
    char* t = textoMD(p + (k - 1) + ld * (m - 1), 4);
    for (int c = 0; c < 4; ++c) t[c] = w[c];
  }
}

// TIHC grown to the 99 rows of every load state while a section is read.
int ajustaTitulos(int filas) {
  GuardaPar guarda;
  if (PONPREF("####", "####") != 0) return 1;
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (TAMANO("TIHC", n1, n2, n3, tipo, palabras) != 0) return 1;
  if (filas > n1) {
    if (AMPLIA("TIHC", filas - n1, 0, 0) != 0) return 1;
    int p = 0;
    if (BUSCA("TIHC", p) != 0) return 1;
    const int n1b = filas;
    for (int w = 0; w < 20; ++w)
      for (int r = n1; r < n1b; ++r) {
        char* t = textoMD(p + r + n1b * w, 4);
        for (int c = 0; c < 4; ++c) t[c] = ' ';
      }
  } else if (filas < n1) {
    if (REDUCE("TIHC", n1 - filas, 0, 0) != 0) return 1;
  }
  return 0;
}

}  // namespace

void MLCOMB() {
  auto& c = Contadores;
  BarraEstado(6, "TEXTO", "Combinaciones ...");
  c.NECC = 0;
  auto fallo = [] {
    AVISO1("SEGUIR", "** ERROR ** En lectura de estados combinados");
    EstadoProceso = 1;
  };
  int noEncontrado = 0;
  if (localizaSeccion(">COM", lecdat::titulo::kCombinaciones, "", noEncontrado) != 0) return fallo();
  if (noEncontrado == 1) return;
  if (c.NECS < 1) {
    avisa({"* ATENCION * No se han definido Estados de Carga Simples",
           "  No se pueden definir Estados de Carga Combinados. No se consideran"});
    return;
  }
  // The limit of the frame, within the two-digit suffixes of the per-state arrays.
  const int maximo = std::clamp(LimiteEstadosSimples, 1, kMaxEstadosCarga);
  const int ld = std::max(maximo - c.NECS, 1);
  if (ajustaTitulos(maximo) != 0) return fallo();
  int p = 0;
  if (CREA_C("ESCO", "D", ld, c.NECS, 1, p) != 0) return fallo();
  int s = c.NECS, pendiente = 0, fin = 0;
  while (fin == 0 && EstadoProceso == 0) {
    int encontrado = 0;
    OLCOMB("combinaciones", false, encontrado, maximo, s, pendiente, fin);
    if (encontrado == 1 && EstadoProceso == 0) LESCO(ld, c.NECS, s - c.NECS, pendiente);
  }
  if (EstadoProceso != 0) return fallo();
  c.NECC = s - c.NECS;
  if (ajustaTitulos(c.NECS + c.NECC) != 0) return fallo();
  if (c.NECC == 0) {
    if (BORRA("ESCO") != 0) return fallo();
  } else if (REDUCE("ESCO", ld - c.NECC, 0, 0) != 0) {
    return fallo();
  }
}

void MLENVO() {
  auto& c = Contadores;
  BarraEstado(6, "TEXTO", "Envolventes ...");
  c.NECE = 0;
  auto fallo = [] {
    AVISO1("SEGUIR", "** ERROR ** En la lectura de envolventes");
    EstadoProceso = 1;
  };
  int noEncontrado = 0;
  if (localizaSeccion(">ENV", lecdat::titulo::kEnvolventes, "", noEncontrado) != 0) return fallo();
  if (noEncontrado == 1) return;
  if (c.NECS < 1) {
    avisa({"* ATENCION * No se han definido Estados de Carga Simples",
           "  No se pueden definir Estados de Carga Envolventes. No se consideran"});
    return;
  }
  // The limit of the frame, within the two-digit suffixes of the per-state arrays.
  const int maximo = std::clamp(LimiteEstadosSimples, 1, kMaxEstadosCarga);
  const int previos = c.NECS + c.NECC;
  const int ld = std::max(maximo - previos, 1);
  if (ajustaTitulos(maximo) != 0) return fallo();
  int p = 0;
  if (CREA_C("CRIT", "A4", ld, kCriterios, 1, p) != 0) return fallo();
  if (BUSCA("CRIT", p) != 0) return fallo();
  for (int i = 0; i < ld * kCriterios; ++i) {
    char* t = textoMD(p + i, 4);
    for (int k = 0; k < 4; ++k) t[k] = ' ';
  }
  int s = previos, pendiente = 0, fin = 0;
  while (fin == 0 && EstadoProceso == 0) {
    int encontrado = 0;
    OLCOMB("envolventes", true, encontrado, maximo, s, pendiente, fin);
    if (encontrado == 1 && EstadoProceso == 0) {
      MLEEN(s, previos, pendiente);
      if (EstadoProceso == 0) LCRITE(ld, s - previos, pendiente);
    }
  }
  if (EstadoProceso != 0) return fallo();
  c.NECE = s - previos;
  if (ajustaTitulos(previos + c.NECE) != 0) return fallo();
  if (c.NECE == 0) {
    if (BORRA("CRIT") != 0) return fallo();
  } else if (REDUCE("CRIT", ld - c.NECE, 0, 0) != 0) {
    return fallo();
  }
}

std::vector<std::string> lecdat::criteriosEnvolvente() {
  return std::vector<std::string>(std::begin(kPalabrasCriterio), std::end(kPalabrasCriterio));
}

}  // namespace korvane

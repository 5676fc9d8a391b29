// The numbers and value labels of the points and elements of the model window: the texts of
// every numbering list of a kind compiled into that kind's display list, each list in its own
// font, colour, position, size and angle.
#include <cmath>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/numeros.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

// Compiles the texts of points and elements into display lists. MNUMPU serves points and MNUMEL
// elements; both let listasDelModo turn two mode words into a kind and its list numbers, then walk
// the items in rising order and draw those that a Lista takes. Elements need two display lists,
// since NULI leads from an element number to a line and NUPO to a polygon. Fonts come from the
// tables in ListasNumeracion, which AtributosDibujo fills from the drawing options, so a change of
// options reaches the texts only after it has run and the lists are compiled again.
ListasNumeracionKorvane ListasNumeracion;

namespace {

using vista::ArregloMD;

// Indices count from 1 and columns lie one after another: with n1 = 100, item 3 of column 2 is at
// offset 102.
int E(const ArregloMD& a, int i, int j = 1) { return enteroMD(a.p + (i - 1) + a.n1 * (j - 1)); }
float R(const ArregloMD& a, int i, int j = 1) { return realMD(a.p + (i - 1) + a.n1 * (j - 1)); }
std::string T(const ArregloMD& a, int i, int j) { return vista::texto8(a.p + (i - 1) + a.n1 * (j - 1)); }

// Indexed by clase, so the order has to agree with the Clase constants and with the colour and
// size arrays in AtributosDibujo.
constexpr const char* Raices[4] = {"LIPUNU", "LIPUET", "LILINU", "LILIET"};

// A numbering list of the store: its ascending items, walked in step with the items of its kind
// (an item is drawn when it is the next entry; entries left behind are passed over).
struct Lista {
  // False means the store has no such list, and then every item is taken; a list that exists but
  // is empty takes none.
  bool hay = false;
  std::vector<int> items;
  size_t k = 0;
  // The cursor only moves forward, so items must be asked for in rising order. With entries 3 and
  // 7, item 1 is refused, 3 taken, 5 refused and 7 taken.
  bool toma(int item) {
    if (!hay) return true;
    while (k < items.size() && items[k] < item) ++k;
    if (k < items.size() && items[k] == item) {
      ++k;
      return true;
    }
    return false;
  }
  // Lets the walks stop early; without a list it stays false and they run to the end.
  bool acabada() const { return hay && k >= items.size(); }
};

// A name that cannot be made or an absent array both return hay false, which numbers all items
// rather than none.
Lista leeLista(int clase, int n) {
  Lista l;
  std::string nombre;
  if (NOMBRE(Raices[clase], n, nombre) != 0) return l;
  const ArregloMD a = vista::mira(nombre);
  if (!a.hay) return l;
  l.hay = true;
  const int total = a.n1 * a.n2 * a.n3;
  l.items.reserve(static_cast<size_t>(total));
  for (int i = 0; i < total; ++i) l.items.push_back(enteroMD(a.p + i));
  return l;
}

// The lists a mode takes (numbers 1.. of the kind); false for an unknown mode word, reported.
bool listasDelModo(std::string_view rutina, std::string_view modo1, std::string_view modo2, int& clase,
                   std::vector<int>& listas, bool puntos) {
  const bool todo = mismaPalabra(modo1, "TODO"), ultima = mismaPalabra(modo1, "ULTI");
  const bool numeros = mismaPalabra(modo2, "NUME"), etiquetas = mismaPalabra(modo2, "ETIQ");
  if ((!todo && !ultima) || (!numeros && !etiquetas)) {
    // When both words are wrong, only the first is reported.
    const bool uno = !todo && !ultima;
    AVISOT("ERROR_NoA", "** ERROR **");
    AVISOT("ERROR_NoA", std::string(uno ? "   Modo 1 *" : "   Modo 2 *") + std::string(uno ? modo1 : modo2) +
                            "* no valido");
    ErrorIrrecuperable(rutina);
    return false;
  }
  clase = puntos ? (numeros ? ClasePuntosNumeros : ClasePuntosEtiquetas)
                 : (numeros ? ClaseElementosNumeros : ClaseElementosEtiquetas);
  const int cuantas = std::clamp(ListasNumeracion.cuantas[clase], 0, 10);
  if (todo)
    for (int n = 1; n <= std::max(1, cuantas); ++n) listas.push_back(n);
  else if (cuantas > 0)
    listas.push_back(cuantas);
  return true;
}

// The font of list n of a kind, at an angle (degrees).
void fuenteLista(int clase, int n, float angulo, float proporcion) {
  const AtributosListas& t = ListasNumeracion.tablas[clase];
  int h = 1, v = 1;
  AlineacionPosicion(t.posicion[n], h, v);
  kvM_creaFuente(t.fuente[n], t.color[n], h, v, angulo, t.tamano[n], proporcion);
}

void texto(const float p[3], std::string_view t, float dx = 0, float dy = 0) {
  const std::string_view s = recortaAmbos(t);
  if (!s.empty()) kvM_Texto3DAlLado(p[0], p[1], p[2], dx, dy, s, static_cast<int>(s.size()));
}

// A line's texts stand off the line on the side its text's up points to (angle in degrees).
void textoLinea(const float p[3], std::string_view t, float grados) {
  // The offset is the text direction turned a quarter left: at 0 degrees it points along +y, at 90
  // degrees along -x.
  const double a = grados * kPi / 180.0;
  texto(p, t, static_cast<float>(-std::sin(a) * SeparacionTextoLinea),
        static_cast<float>(std::cos(a) * SeparacionTextoLinea));
}

// Coordinate columns that COPC lacks read as 0, so a two-column model is labelled at z = 0.
void anclaPunto(const ArregloMD& COPC, int i, float p[3]) {
  for (int k = 0; k < 3; ++k) p[k] = k < COPC.n2 ? R(COPC, i, k + 1) : 0.0f;
}

// Goes through all the arrays before returning, so that each missing one is reported.
bool falta(const char* const* nombres, const ArregloMD* const* arreglos, int n) {
  bool f = false;
  for (int i = 0; i < n; ++i)
    if (!arreglos[i]->hay) {
      AVISOT("IFAVS", std::string("* ATENCION * No existe ") + nombres[i]);
      f = true;
    }
  return f;
}

void etiquetasNoDefinidas(int columna) {
  // The four blanks start at character 38, counted from 1, matching the 38 and 4 passed to eslii;
  // rewording the text means changing them too.
  std::string t = "* ATENCION * etiquetas no definidas (    )";
  eslii(columna, 38, 4, t);
  AVISOT("ATENCION", t);
}

void MNUMLI(int clase, int n, const Lista& lista, int columna) {
  const ArregloMD NULI = vista::mira("NULI"), COPC = vista::mira("COPC"), LINS = vista::mira("LINS"),
                  ELIN = vista::mira("ELIN");
  static constexpr const char* nombres[4] = {"NULI", "COPC", "LINS", "ELIN"};
  const ArregloMD* arreglos[4] = {&NULI, &COPC, &LINS, &ELIN};
  if (falta(nombres, arreglos, 4)) return;
  // Value texts use columns 2 and 3 together, one for each end of a bar.
  if (columna >= 2 && ELIN.n2 < 3) {
    etiquetasNoDefinidas(columna);
    return;
  }
  const float anguloLista = ListasNumeracion.tablas[clase].angulo[n];
  const int NLIN = ModeloDibujo.NLIN;
  // The cursor advances on a copy, leaving the caller's list at its start for the polygon pass.
  Lista l = lista;
  // No real angle equals this, so the first text drawn always creates its font; later ones do so
  // only when the angle changes.
  float anguloFuente = -1e9f;
  for (int e = 1; e <= NULI.n1; ++e) {
    if (!l.toma(e)) {
      if (l.acabada()) break;
      continue;
    }
    const int li = E(NULI, e);
    // An element with no drawn line has no valid index here.
    if (li < 1 || li > NLIN || li > LINS.n1) continue;
    float a[3], b[3];
    anclaPunto(COPC, E(LINS, li, 1), a);
    anclaPunto(COPC, E(LINS, li, 2), b);
    // Ordering the ends by x keeps the text from running right to left.
    if (b[0] < a[0]) std::swap(a, b);
    double ang = std::atan2(static_cast<double>(b[1] - a[1]), static_cast<double>(b[0] - a[0]));
    if (ang < 0) ang += 2 * kPi;
    float grados = static_cast<float>(ang * 180.0 / kPi);
    // Ends with equal x are not swapped, so a line going straight down gives 270 degrees; within
    // about 2 degrees of that the text is turned to read upwards at 90.
    if (std::fabs(ang - 1.5 * kPi) <= 0.0349) grados = 90.0f;
    // A negative list angle means that the text follows its line.
    if (anguloLista >= 0) grados = anguloLista;
    if (grados != anguloFuente) {
      fuenteLista(clase, n, grados, 0.45f);
      anguloFuente = grados;
    }
    // Along the line from its second end towards the first.
    auto en = [&](float t, float p[3]) {
      for (int k = 0; k < 3; ++k) p[k] = b[k] + t * (a[k] - b[k]);
    };
    float p[3];
    if (columna == 1) {
      en(0.6f, p);
      textoLinea(p, T(ELIN, li, 1), grados);
    } else {
      const std::string t1 = T(ELIN, li, 2), t2 = T(ELIN, li, 3);
      // A leading star marks a text that is not to be drawn, as textos sets for the second one
      // outside the force and stress maps.
      if (t1[0] != '*') en(0.4f, p), textoLinea(p, t1, grados);
      if (t2[0] != '*') en(0.6f, p), textoLinea(p, t2, grados);
    }
  }
}

void MNUMPO(int clase, int n, const Lista& lista, int columna) {
  const ArregloMD NUPO = vista::mira("NUPO"), COPC = vista::mira("COPC"), INPO = vista::mira("INPO"),
                  IPOL = vista::mira("IPOL"), EPOL = vista::mira("EPOL");
  static constexpr const char* nombres[5] = {"NUPO", "COPC", "INPO", "IPOL", "EPOL"};
  const ArregloMD* arreglos[5] = {&NUPO, &COPC, &INPO, &IPOL, &EPOL};
  if (falta(nombres, arreglos, 5)) return;
  if (columna > EPOL.n2) {
    etiquetasNoDefinidas(columna);
    return;
  }
  const float angulo = ListasNumeracion.tablas[clase].angulo[n];
  // One font serves the whole list because polygon texts do not follow a direction; a negative
  // angle becomes 0.
  fuenteLista(clase, n, angulo >= 0 ? angulo : 0.0f, 0.5f);
  const int NPOL = ModeloDibujo.NPOL;
  Lista l = lista;
  for (int e = 1; e <= NUPO.n1; ++e) {
    if (!l.toma(e)) {
      if (l.acabada()) break;
      continue;
    }
    const int q = E(NUPO, e);
    if (q < 1 || q > NPOL || q > INPO.n1) continue;
    // The second value is the 1-based start in IPOL: 4 vertices from 9 are entries 9 to 12.
    const int nv = E(INPO, q, 1), primero = E(INPO, q, 2);
    if (nv < 1) continue;
    float c[3] = {0, 0, 0};
    int cuenta = 0;
    for (int v = 0; v < nv; ++v) {
      const int iv = primero + v;
      if (iv < 1 || iv > IPOL.n1) continue;
      float p[3];
      anclaPunto(COPC, E(IPOL, iv), p);
      for (int k = 0; k < 3; ++k) c[k] += p[k];
      ++cuenta;
    }
    if (cuenta == 0) continue;
    // Divides by the vertices really added, not by nv, so skipped entries do not pull the mean
    // towards the origin.
    for (float& x : c) x /= static_cast<float>(cuenta);
    texto(c, T(EPOL, q, columna));
  }
}

}  // namespace

void AlineacionPosicion(int codigo, int& h, int& v) {
  static constexpr int Pares[7][2] = {{1, 1}, {2, 1}, {3, 1}, {2, 3}, {3, 5}, {2, 5}, {1, 5}};
  // Codes outside -3 to 3 fall back to -3, the pair {1, 1}; code 0 picks {2, 3}.
  if (codigo < -3 || codigo > 3) codigo = -3;
  h = Pares[codigo + 3][0];
  v = Pares[codigo + 3][1];
}

// Overwrites every slot of the four tables, so attributes set for a single list are lost. The
// sizes are those left by TamSimbolos, which therefore has to run before.
void AtributosDibujo() {
  const auto& o = OpcionesDibujo;
  const int colores[4] = {o.ColorNumerosPuntos, o.ColorEtiquetasPuntos, o.ColorNumerosElementos,
                          o.ColorEtiquetasElementos};
  const float tamanos[4] = {o.TamNumerosPuntos, o.TamEtiquetas, o.TamNumerosElementos, o.TamEtiquetas};
  for (int c = 0; c < 4; ++c) {
    AtributosListas& t = ListasNumeracion.tablas[c];
    t.fuente.fill(o.EstiloTextos);
    t.color.fill(colores[c]);
    t.posicion.fill(o.PosicionTextos);
    t.tamano.fill(tamanos[c]);
    t.angulo.fill(o.DesplazamientoTextos);
  }
}

void MNUMPU(std::string_view modo1, std::string_view modo2) {
  int clase = 0;
  std::vector<int> listas;
  if (!listasDelModo("MNUMPU", modo1, modo2, clase, listas, true)) return;
  if (listas.empty()) return;
  const bool numeros = clase == ClasePuntosNumeros;
  const int columna = numeros ? 1 : 2;
  const unsigned id = numeros ? ListaNumerosPuntos : ListaEtiquetasPuntos;
  const ArregloMD NUPU = vista::mira("NUPU"), COPC = vista::mira("COPC"), PUVI = vista::mira("PUVI"),
                  EPUN = vista::mira("EPUN");
  // Opened before the arrays are checked, so a missing one leaves an empty display list instead of
  // the old texts; each way out from here must call EndList.
  gl::NewList(id, gl::COMPILE);
  for (const auto& [a, nombre] : {std::pair{&NUPU, "NUPU"}, std::pair{&COPC, "COPC"},
                                  std::pair{&PUVI, "PUVI"}, std::pair{&EPUN, "EPUN"}})
    if (!a->hay) {
      AVISOT("ATENCION_NoA", std::string("Falta información de dibujo (") + nombre +
                                 (numeros ? "), para numerar." : "), para etiquetar."));
      gl::EndList();
      return;
    }
  // The smallest of the counts keeps i inside all the arrays read below.
  const int NPUN = std::min({ModeloDibujo.NPUN, COPC.n1, PUVI.n1, EPUN.n1});
  for (int n : listas) {
    const float angulo = ListasNumeracion.tablas[clase].angulo[n];
    fuenteLista(clase, n, angulo >= 0 ? angulo : 0.0f, 0.5f);
    Lista l = leeLista(clase, n);
    for (int i = 1; i <= NPUN; ++i) {
      if (!logicoMD(PUVI.p + i - 1)) continue;
      if (!l.toma(i)) {
        if (l.acabada()) break;
        continue;
      }
      float p[3];
      anclaPunto(COPC, i, p);
      texto(p, T(EPUN, i, columna), SeparacionTextoPunto, SeparacionTextoPunto);
    }
  }
  gl::EndList();
}

void MNUMEL(std::string_view modo1, std::string_view modo2) {
  int clase = 0;
  std::vector<int> listas;
  if (!listasDelModo("MNUMEL", modo1, modo2, clase, listas, false)) return;
  if (listas.empty()) return;
  const bool numeros = clase == ClaseElementosNumeros;
  const int columna = numeros ? 1 : 2;
  std::vector<Lista> leidas;
  // Read once, since the line and polygon passes both use them.
  for (int n : listas) leidas.push_back(leeLista(clase, n));
  gl::NewList(numeros ? ListaNumerosLineas : ListaEtiquetasLineas, gl::COMPILE);
  // The display list is compiled even without lines, which clears earlier texts; the test only
  // avoids warnings about arrays that such a model does not have.
  if (ModeloDibujo.NLIN > 0)
    for (size_t k = 0; k < listas.size(); ++k) MNUMLI(clase, listas[k], leidas[k], columna);
  gl::EndList();
  gl::NewList(numeros ? ListaNumerosPoligonos : ListaEtiquetasPoligonos, gl::COMPILE);
  if (ModeloDibujo.NPOL > 0)
    for (size_t k = 0; k < listas.size(); ++k) MNUMPO(clase, listas[k], leidas[k], columna);
  gl::EndList();
}

}  // namespace korvane

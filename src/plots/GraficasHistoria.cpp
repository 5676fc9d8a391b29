// The history graphs of the function windows: objective, design variables with their ranges,
// constraints by kind and the objective sensitivities, each against the iteration in its pane;
// and the dispatcher of the panes (ERG_FUNS).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "plots/plots.h"
#include "view/view.h"

namespace korvane {

// Plots the course of the optimisation, one row of each history array per iteration, by sending
// attributes through KvF_orden and then calling DibujaGrafica. ERG_FUNS sets the common
// attributes, widens the iteration axis, declares the panes in use and calls the drawing
// functions, which find their counts and arrays by name. Each graph keeps its ranges between
// calls, so it can tell when its pane must be cleared. The attributes are shared, so a function
// that switches to bars must restore curves before it returns. REP_SER is apart from that pass: it
// draws one constraint's derivatives and returns its number.
int XMAXF = 10;

namespace {

// What a member keeps between drawings: its y range and the ranges of its last drawing.
struct Miembro {
  // The y range is kept between iterations so that it can widen step by step instead of jumping
  // with each row.
  float inicio = 0, fin = 0;
  std::array<float, 4> ultimos{};
  // While false, the next drawing clears its pane whatever the ranges are.
  bool dibujado = false;
  // 1 when the pane must be cleared: a range differs from the last drawing's.
  int redibujo(float x0, float x1, float y0, float y1) {
    // Stores the new ranges while answering, so it must be called just once per drawing. When the
    // x end goes from 10 to 15 it answers 1, and the next call with the same ranges answers 0.
    const std::array<float, 4> r{x0, x1, y0, y1};
    const int cambia = (!dibujado || r != ultimos) ? 1 : 0;
    ultimos = r;
    dibujado = true;
    return cambia;
  }
};
Miembro mFOBJ, mVPR, mVGE, mVGU, mRangoVGU, mRET, mREE, mRED, mREEG, mREGU, mDFOB, mBarrasDFOB, mSER;
// Smallest lower bound and largest upper bound of the drawn variables, per variable graph.
struct Limites {
  float s = 0, e = 0;
} lVPR, lVGE, lVGU;

// A failed read is reported under the caller's name. A count of zero is a success here; the
// callers test for it themselves and leave without an error.
bool leeCuenta(const char* nombre, const char* miembro, int& n) {
  if (LECMDE1(nombre, n) == 0) return true;
  ErrorIrrecuperable(miembro);
  return false;
}

// Captions in the language of the program: Spanish, English; any other keeps the last ones.
struct Rotulos {
  // Views only: captions built at run time must stay alive in the caller until ponRotulos returns.
  std::string_view titulo, x, y;
};
void ponRotulos(const Rotulos& es, const Rotulos& en) {
  const Rotulos* r = Idioma == 1 ? &es : Idioma == 2 ? &en : nullptr;
  if (!r) return;
  KvF_orden("ROTU", r->titulo);
  KvF_orden("EJEX", r->x);
  KvF_orden("EJEY", r->y);
}

// The points of the current row's graphs: rows 1 .. min(MAXITF, r), their x kept in LITER.
std::vector<int> puntosHasta(int fila) {
  // Rows past MAXITF have no place in the arrays. With MAXITF 50, row 3 gives 1, 2, 3 and row 60
  // gives 1 to 50; a row below 1 gives an empty list.
  const int n = std::min(MAXITF, fila);
  std::vector<int> p(static_cast<size_t>(std::max(0, n)));
  for (int k = 1; k <= n; ++k) p[static_cast<size_t>(k - 1)] = k;
  // Every row up to the current one is a point of the graphs, also rows recorded while no
  // graph was drawn.
  int inicio = 0;
  if (BUSCA("LITER", inicio) == 0)
    for (int k = 1; k <= n; ++k) enteroMD(inicio + k - 1) = k;
  return p;
}

// The columns a graph draws, also kept in LIFUN.
void ponLista(const std::vector<int>& columnas) {
  int inicio = 0, n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (BUSCA("LIFUN", inicio) != 0 || TAMANO("LIFUN", n1, n2, n3, tipo, palabras) != 0) return;
  // Stops at the length of LIFUN, so a longer list of columns cannot write past the array.
  for (size_t i = 0; i < columnas.size() && static_cast<int>(i) < n1; ++i)
    enteroMD(inicio + static_cast<int>(i)) = columnas[i];
}

// Both ends are included; an end below the start gives an empty list.
std::vector<int> rango(int desde, int hasta) {
  std::vector<int> c;
  for (int i = desde; i <= hasta; ++i) c.push_back(i);
  return c;
}

// The current row of a history array (REAL*4, MAXITF rows) at the given columns, scaled.
std::vector<float> filaActual(std::string_view nombre, int fila, const std::vector<int>& columnas,
                              float escala) {
  std::vector<float> v;
  int inicio = 0;
  if (BUSCA(nombre, inicio) != 0) return v;
  // Arrays lie column after column and count from 1: with MAXITF 50, row 3 of column 2 is 2 + 50 =
  // 52 places after the start. A missing array gives an empty result, which RangoAdaptativo
  // ignores.
  for (int c : columnas) v.push_back(realMD(inicio + (fila - 1) + MAXITF * (c - 1)) * escala);
  return v;
}

// The graph of a history array against the iterations.
void grafica(Miembro& m, std::string_view tabla, int fila, int panel, float escala,
             const std::vector<int>& columnas, int forzar = 0) {
  KvF_orden("RANX", 1.0f, static_cast<float>(XMAXF));
  KvF_orden("RANY", m.inicio, m.fin);
  // The x end takes part in the comparison, so widening the iteration axis clears the pane even
  // when the y range has not moved.
  const int redibujo = m.redibujo(1.0f, static_cast<float>(XMAXF), m.inicio, m.fin) | forzar;
  const std::vector<int> puntos = puntosHasta(fila);
  ponLista(columnas);
  int estado = 0;
  DibujaGrafica(tabla, "VARFUN", columnas, puntos, "ORDEN", panel, escala, redibujo, estado);
}

void rangoFijo(Miembro& m, int fila) {
  // Slightly wider than -1 to 1, so that values at those limits fall inside the frame. Once drawn,
  // the range stays as it is until row 1 comes again or the member is reset.
  if (fila == 1 || !m.dibujado) {
    m.inicio = -1.01f;
    m.fin = 1.01f;
  }
}

// The bounds and the values reached of the drawn variables (LIVARS), and the extreme bounds.
void llevaVariables(int& primera, Limites& l, const std::vector<int>& columnas) {
  int pv = 0, pmin = 0, pmax = 0, pl = 0;
  int nvd = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (BUSCA("VDIS", pv) != 0 || BUSCA("DMIN", pmin) != 0 || BUSCA("DMAX", pmax) != 0 ||
      BUSCA("LIVARS", pl) != 0 || TAMANO("LIVARS", nvd, n2, n3, tipo, palabras) != 0)
    return;
  // LIVARS has one row per variable: columns 1 and 2 are its bounds, 3 and 4 the least and
  // greatest value reached, 5 and 6 the current value. graficaRango draws these pairs.
  auto L = [&](int j, int c) -> float& { return realMD(pl + (j - 1) + nvd * (c - 1)); };
  // Separate from primera, which stays 0 for the whole loop: this one marks only the first
  // variable, whose bounds start the extremes that the others widen.
  bool inicio = primera == 0;
  for (int j : columnas) {
    // Columns without a row in LIVARS are passed over, since writing them would leave the array.
    if (j < 1 || j > nvd) continue;
    const float v = static_cast<float>(dobleMD(pv + j - 1));
    // On the first call the bounds are copied and the reached range starts at the current value;
    // later calls only widen that range. Values 2, 3 and then 1 leave 1 and 3 in columns 3 and 4.
    if (primera == 0) {
      const float a = static_cast<float>(dobleMD(pmin + j - 1)), b = static_cast<float>(dobleMD(pmax + j - 1));
      L(j, 1) = a;
      L(j, 2) = b;
      L(j, 3) = L(j, 4) = v;
      l.s = inicio ? a : std::min(l.s, a);
      l.e = inicio ? b : std::max(l.e, b);
      inicio = false;
    } else {
      L(j, 3) = std::min(L(j, 3), v);
      L(j, 4) = std::max(L(j, 4), v);
    }
    // Both ends equal, so the bar of this pair shrinks to a mark at the current value.
    L(j, 5) = L(j, 6) = v;
  }
  primera = 1;
}

// The range graph of the variables: bounds, values reached and current value as range bars.
void graficaRango(Miembro& m, const Limites& l, int n, int panel, const Rotulos& es, const Rotulos& en) {
  // Leaves a margin of 5 % of the span at each end: bounds 1 and 11 give 0.5 to 11.5. When no
  // bound is negative the lower end stops at zero: 0.1 and 10 would give -0.395 and give 0
  // instead.
  float s = l.s - 0.05f * (l.e - l.s);
  if (l.s >= 0 && s <= 0) s = 0.0f;
  const float e = l.e + 0.05f * (l.e - l.s);
  // From 0 to n + 1, so the first and last bars stand clear of the frame.
  KvF_orden("RANX", 0.0f, static_cast<float>(n + 1));
  KvF_orden("RANY", s, e);
  const int redibujo = m.redibujo(0.0f, static_cast<float>(n + 1), s, e);
  ponRotulos({es.titulo, "Variables", "Rango"}, {en.titulo, "Variables", "Range"});
  KvF_orden("TCFU", 0);
  KvF_orden("TBFU", 2);
  const std::vector<int> puntos = rango(1, n);
  struct Paso {
    int a, b, barra, contorno;
    int redibujo;
  };
  // Three layers on one pane, from back to front: bounds, values reached, current value. Only the
  // first may clear the pane; a clear in the later ones would wipe the layers beneath.
  const Paso pasos[3] = {{1, 2, CIANO_M, AZUL_M, redibujo}, {3, 4, AZUL_M, AZUL_M, 0},
                         {5, 6, BLANCO, BLANCO, 0}};
  for (const Paso& p : pasos) {
    KvF_orden("CBFU", p.barra);
    KvF_orden("CCFU", p.contorno);
    // The axes come with the first layer; from here on they would be drawn over the bars.
    if (p.a == 3) KvF_orden("EJES", "NO");
    int estado = 0;
    const std::vector<int> curvas{p.a, p.b};
    DibujaGrafica("LIVARS", "VARFUN", curvas, puntos, "ORDEN", panel, 1.0f, p.redibujo, estado);
  }
  // Back to curves with axes, because graphs drawn later in the same pass, such as REP_FOBJ, do
  // not set these attributes themselves.
  KvF_orden("TBFU", 0);
  KvF_orden("TCFU", 1);
  KvF_orden("EJES", "SI");
  KvF_orden("TPFU", NITFUN == 1 ? 6 : 0);
  KvF_orden("CPFU", -1);
}

// A values graph of variables: the columns of EVVARS, adaptive range.
void graficaVariables(Miembro& m, int& primera, Limites& l, int fila, int panel, float escala,
                      const std::vector<int>& columnas, const Rotulos& es, const Rotulos& en) {
  // The values are scaled here for the range, and the same factor goes to the drawing below, so
  // both must be given the same escala.
  const std::vector<float> v = filaActual("EVVARS", fila, columnas, escala);
  RangoAdaptativo(fila, v, m.inicio, m.fin);
  llevaVariables(primera, l, columnas);
  ponRotulos(es, en);
  grafica(m, "EVVARS", fila, panel, escala, columnas);
}

const char* const kIteraciones = "Iteraciones";
const char* const kIterations = "Iterations";

}  // namespace

// Makes the next drawing of these graphs count as the first: their panes are cleared and the fixed
// ranges set again.
void IniGraficasHistoria() {
  for (Miembro* m : {&mFOBJ, &mVPR, &mVGE, &mVGU, &mRangoVGU, &mRET, &mREE, &mRED, &mREEG, &mREGU,
                     &mDFOB, &mBarrasDFOB})
    *m = Miembro{};
  lVPR = lVGE = lVGU = Limites{};
  XMAXF = 10;
}

// The first row sets the range and later rows can only widen it. Values 10 and -5 have spans 8 to
// 12 and -6 to -4, so the range starts as -6 to 12. With no values the range is left untouched.
void RangoAdaptativo(int fila, std::span<const float> valores, float& inicio, float& fin) {
  if (valores.empty()) return;
  // Each value's own span 0.8 v .. 1.2 v, ordered, so that negative values lie inside too.
  auto bajo = [](float v) { return std::min(0.8f * v, 1.2f * v); };
  auto alto = [](float v) { return std::max(0.8f * v, 1.2f * v); };
  if (fila == 1) {
    inicio = bajo(valores[0]);
    fin = alto(valores[0]);
    for (float v : valores) {
      inicio = std::min(inicio, bajo(v));
      fin = std::max(fin, alto(v));
    }
  } else {
    // A value inside the range changes nothing, which avoids needless clearing. In a range ending
    // at 12, a value of 12.5 moves the end to 15, leaving room for the next ones.
    for (float v : valores)
      if (v < inicio || v > fin) {
        inicio = std::min(inicio, bajo(v));
        fin = std::max(fin, alto(v));
      }
  }
  // Only a range handed in already inverted can need this.
  if (inicio > fin) std::swap(inicio, fin);
  // Values that are all zero give an empty range, which is opened to -1 to 1 so that the axis has
  // a length.
  if (inicio == fin) {
    inicio -= 1.0f;
    fin += 1.0f;
  }
}

void REP_FOBJ(int fila, int panel) {
  const std::vector<int> c{1};
  const std::vector<float> v = filaActual("EVFOBJ", fila, c, 1.0f);
  RangoAdaptativo(fila, v, mFOBJ.inicio, mFOBJ.fin);
  ponRotulos({"Funcion Objetivo", kIteraciones, "Funcion"},
             {"Objective function", kIterations, "function"});
  grafica(mFOBJ, "EVFOBJ", fila, panel, 1.0f, c);
}

void REP_VPR(int fila, int panel) {
  int nvp = 0;
  if (!leeCuenta("NVP", "REP_VPR", nvp) || nvp < 1) return;
  int ncolf = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (TAMANO("LIFUN", ncolf, n2, n3, tipo, palabras) != 0) return;
  // The label in the caption must go with the FactorEscala passed below, which multiplies the
  // values drawn.
  const std::string y = "Variables " + Refresco.EtiquetaEscala;
  graficaVariables(mVPR, PrimerasGraficas.propiedades, lVPR, fila, panel, Refresco.FactorEscala,
                   rango(1, std::min(ncolf, nvp)), {"Vars. de Propiedades", kIteraciones, y},
                   {"Vars. of Properties", kIterations, y});
}

void REP_VGE(int fila, int panel) {
  int nvp = 0, nvg = 0;
  if (!leeCuenta("NVP", "REP_VGE", nvp) || !leeCuenta("NVG", "REP_VGE", nvg) || nvg < 1) return;
  int ncolf = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (TAMANO("LIFUN", ncolf, n2, n3, tipo, palabras) != 0) return;
  // Geometry variables are numbered after the properties, and LIFUN limits how many fit: with 3
  // properties, 5 geometry variables and 6 places, columns 4 to 6 are drawn.
  graficaVariables(mVGE, PrimerasGraficas.geometria, lVGE, fila, panel, 1.0f,
                   rango(nvp + 1, nvp + std::min(nvg, ncolf - nvp)),
                   {"Vars. de Geometria", kIteraciones, "Variables"},
                   {"Vars. of Geometry", kIterations, "Variables"});
}

void REP_VGU(int fila, int panelValores, int panelRango) {
  int nvgu = 0;
  if (!leeCuenta("NVGU", "REP_VGU", nvgu) || nvgu < 1) return;
  int ncolf = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (TAMANO("LIFUN", ncolf, n2, n3, tipo, palabras) != 0) return;
  const std::vector<int> c = rango(1, std::min(ncolf, nvgu));
  const Rotulos es{"Vars. de Usuario  ", kIteraciones, "Variables"},
      en{"User Variables   ", kIterations, "Variables"};
  const int compartido = panelValores == panelRango ? 1 : 0;
  // Must come before the range graph, since it is what fills LIVARS and lVGU for it.
  graficaVariables(mVGU, PrimerasGraficas.usuario, lVGU, fila, panelValores, 1.0f, c, es, en);
  // On a shared pane the curves have just been drawn, so the range graph is made to clear them
  // even if its own ranges are unchanged.
  if (compartido) mRangoVGU.dibujado = false;
  graficaRango(mRangoVGU, lVGU, static_cast<int>(c.size()), panelRango, es, en);
}

namespace {

void graficaRestricciones(Miembro& m, std::string_view tabla, int fila, int panel,
                          const std::vector<int>& columnas) {
  // Before the drawing, which marks the member as drawn and would hide that the range was never
  // set.
  rangoFijo(m, fila);
  grafica(m, tabla, fila, panel, 1.0f, columnas);
}

// The captions of the axes of the stress and slenderness graphs.
void rotulosEjesRestricciones() {
  if (Idioma == 1) {
    KvF_orden("EJEX", kIteraciones);
    KvF_orden("EJEY", "Restricciones");
  } else if (Idioma == 2) {
    KvF_orden("EJEX", kIterations);
    KvF_orden("EJEY", "Restrictions");
  }
}

// Padded to four characters to compare equal with entries such as "TTM ". A failed query gives an
// empty word, which matches no title and so leaves the previous one in place.
std::string palabraRestriccion(int k, const char* palabra) {
  int ival = 0;
  double rval = 0;
  std::string texto;
  if (inf_rests(k, 0, palabra, ival, rval, texto) != 0) return {};
  return rellena(texto, 4);
}

}  // namespace

void REP_RET(int fila, int panel, const DimensionesHistoria& d) {
  int nrt = 0;
  if (!leeCuenta("NRT", "REP_RET", nrt) || nrt < 1) return;
  struct Titulo {
    // The second word counts only for the class PAND, where it tells the buckling rules apart; the
    // other classes leave it empty.
    const char *clase, *pandeo, *es, *en;
  };
  static const Titulo titulos[] = {
      {"TENS", "", "   Rests.: TENSION   ", "   Const.: STRESS    "},
      {"TN_H", "", "   Rests.: TENN_H    ", "   Const.: STRN_H    "},
      {"TT_H", "", "   Rests.: TENT_H    ", "   Const.: STRT_H    "},
      {"TO_H", "", "   Rests.: TORS_H    ", "   Const.: TORQ_H    "},
      {"PAND", "PANW", " Rests.: pandeo Omega", " Const.: Omega buckling"},
      {"PAND", "ASCE", " Rests.: pandeo ASCE ", " Const.: ASCE buckling"},
      {"PAND", "PANE", " Rests.: pandeo Euler", " Const.: Euler buckling"},
      {"TEVM", "", "     Rests.: TEVM     ", "     Const.: TEVM     "},
      {"TTM ", "", "     Rests.: TTM      ", "     Const.: TTM      "},
  };
  // The first constraint names the kind for the whole graph. The query relies on the "A_IM"
  // request that ERG_FUNS makes before calling here.
  const std::string clase = palabraRestriccion(1, "TIPR");
  const std::string pandeo = clase == "PAND" ? palabraRestriccion(1, "T_RP") : std::string();
  for (const Titulo& t : titulos)
    if (clase == t.clase && (clase != "PAND" || pandeo == t.pandeo)) {
      if (Idioma == 1) KvF_orden("ROTU", t.es);
      if (Idioma == 2) KvF_orden("ROTU", t.en);
      break;
    }
  rotulosEjesRestricciones();
  graficaRestricciones(mRET, "EV_RTP", fila, panel, rango(1, d.NCOLG));
}

void REP_REE(int fila, int panel, const DimensionesHistoria& d) {
  int nrt = 0, nre = 0;
  if (!leeCuenta("NRT", "REP_REE", nrt) || !leeCuenta("NRE", "REP_REE", nre) || nre < 1) return;
  // Slenderness constraints are numbered after the stress ones: with nrt 4, the first is number 5.
  const std::string clase = palabraRestriccion(nrt + 1, "TIPE");
  if (clase == "NORM") {
    if (Idioma == 1) KvF_orden("ROTU", "   Rests. esbeltez   ");
    if (Idioma == 2) KvF_orden("ROTU", "   Slender Const.    ");
  } else if (clase == "ASCE") {
    if (Idioma == 1) KvF_orden("ROTU", "Rests. Esbeltez ASCE ");
    if (Idioma == 2) KvF_orden("ROTU", "ASCE Slender Const.  ");
  }
  rotulosEjesRestricciones();
  graficaRestricciones(mREE, "EV_REP", fila, panel, rango(1, d.NCOLG));
}

void REP_RED(int fila, int panel) {
  int nrd = 0;
  if (!leeCuenta("NRD", "REP_RED", nrd) || nrd < 1) return;
  ponRotulos({"Rests. Desp.", kIteraciones, "Restricciones"},
             {"Disp. Const.", "Iterations  ", "Constraints "});
  graficaRestricciones(mRED, "EVRESD", fila, panel, rango(1, nrd));
}

void REP_REEG(int fila, int panel) {
  int nreg = 0;
  if (!leeCuenta("NREG", "REP_REEG", nreg) || nreg < 1) return;
  ponRotulos({"Rests. Est. G.", kIteraciones, "Restricciones"},
             {"G. Est. Const.", kIterations, "Constraints "});
  graficaRestricciones(mREEG, "EVRESEG", fila, panel, rango(1, nreg));
}

void REP_REGU(int fila, int panel) {
  int nrgu = 0;
  if (!leeCuenta("NRGU", "REP_REGU", nrgu) || nrgu < 1) return;
  // The selection "RMV": the most violated user constraint of the current design (the least
  // value, the first of equal ones).
  int p = 0;
  int elegida = 1;
  if (BUSCA("REST", p) == 0) {
    double menor = dobleMD(p);
    // Values 0.2, -0.3 and -0.3 choose column 2. The choice is made anew at each call, so the
    // curve can pass from one constraint to another between iterations, each time with the full
    // history of the one chosen.
    for (int j = 2; j <= nrgu; ++j)
      if (dobleMD(p + j - 1) < menor) {
        menor = dobleMD(p + j - 1);
        elegida = j;
      }
  }
  ponRotulos({"Rests. Usuario", kIteraciones, "Restricciones"},
             {"User Constrai.", kIterations, "Constraints "});
  graficaRestricciones(mREGU, "EVRESGU", fila, panel, {elegida});
}

void REP_DFOB(int fila, int panel, int panelBarras, const DimensionesHistoria& d) {
  if (d.NVD < 1) return;
  int p = 0;
  if (BUSCA("DFOB", p) != 0) return;
  int n = 0;
  {
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    if (TAMANO("DFOB", n1, n2, n3, tipo, palabras) != 0) return;
    // Never more derivatives than DFOB holds, whatever NVD says.
    n = std::min(d.NVD, n1 * n2 * n3);
  }
  std::vector<float> v(static_cast<size_t>(n));
  bool todosCero = true;
  for (int j = 1; j <= n; ++j) {
    v[static_cast<size_t>(j - 1)] = static_cast<float>(dobleMD(p + j - 1));
    todosCero = todosCero && v[static_cast<size_t>(j - 1)] == 0.0f;
  }
  // Leaves before the range is set and the flag raised, so the first row with a derivative other
  // than zero is the one that sets the range.
  if (todosCero) return;
  auto& m = mDFOB;
  // Set up at the first drawing after a load, then widened to hold the new derivatives (a
  // range of none but zeros never comes here).
  RangoAdaptativo(PrimerasGraficas.rangoSensibilidades ? 2 : 1, v, m.inicio, m.fin);
  PrimerasGraficas.rangoSensibilidades = 1;
  const Rotulos es{"Sensibilidades F.O.", kIteraciones, "Sensib."},
      en{"O.F. Sensitivities ", kIterations, "Sensib."};
  KvF_orden("TPFU", 1);
  ponRotulos(es, en);
  const std::vector<int> columnas = rango(1, d.NVD);
  grafica(m, "EVDFOB", fila, panel, 1.0f, columnas);
  // The current row as bars over the design variables.
  ponRotulos({es.titulo, "Variables", es.y}, {en.titulo, "Variables", en.y});
  KvF_orden("TCFU", 0);
  KvF_orden("TBFU", 1);
  KvF_orden("CBFU", VERDE_M);
  KvF_orden("CCFU", CIANO_M);
  // The bars run over variables instead of iterations, so they need an x range of their own; the y
  // range is the one of the curves, to keep both comparable.
  KvF_orden("RANX", 0.0f, static_cast<float>(d.NVD + 1));
  KvF_orden("RANY", m.inicio, m.fin);
  // When both graphs use one pane, the curves just drawn there must be cleared before the bars.
  const int redibujo = mBarrasDFOB.redibujo(0.0f, static_cast<float>(d.NVD + 1), m.inicio, m.fin) |
                       (panelBarras == panel ? 1 : 0);
  // "FUNVAR" swaps the roles used by the curves: the row is now the curve and the columns are its
  // points.
  const std::vector<int> curva{std::min(MAXITF, fila)};
  int estado = 0;
  DibujaGrafica("EVDFOB", "FUNVAR", curva, columnas, "ORDEN", panelBarras, 1.0f, redibujo, estado);
  // Curves again, for the graphs that follow.
  KvF_orden("TCFU", 1);
  KvF_orden("TBFU", 0);
}

// Returns the number of the constraint drawn, or 0 when nothing was drawn. Works on the current
// REST and DRES, not on a history, so it takes no row.
int REP_SER(int panel, const DimensionesHistoria& d) {
  auto sinRestricciones = [] {
    if (IFERR != 0) {
      rt::escribeLinea(IFERR, " **ERROR**");
      rt::escribeLinea(IFERR, "   No hay restricciones de optimizacion");
    }
    ErrorIrrecuperable("REP_SER");
    return 0;
  };
  if (d.NREST < 1 || d.NVD < 1) return sinRestricciones();
  int pRest = 0, pDres = 0, n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (BUSCA("REST", pRest) != 0 || BUSCA("DRES", pDres) != 0 || TAMANO("DRES", n1, n2, n3, tipo, palabras) != 0) {
    ErrorIrrecuperable("REP_SER");
    return 0;
  }
  int ival = 0;
  double rval = 0;
  std::string texto;
  if (inf_rests(0, 0, "A_IM", ival, rval, texto) != 0) {
    ErrorIrrecuperable("REP_SER");
    return 0;
  }
  // The retained constraint of the smallest value (the most violated), the first on a tie.
  int k = 0, r = 0;
  double menor = 1.0e30;
  for (int i = 1; i <= d.NREST; ++i) {
    int ira = 0;
    // Leaves the loop but not the function, so that the "C_IM" request below still answers the
    // "A_IM" made above.
    if (inf_rests(i, 0, "IRA ", ira, rval, texto) != 0) break;
    const double v = dobleMD(pRest + i - 1);
    // IRA is the constraint's row in DRES, so one without a valid row has no derivatives to show,
    // however small its value. For values 0.1, -0.4 and -0.2 with rows 1, 0 and 2, the third is
    // chosen and r becomes 2.
    if (ira > 0 && ira <= n1 && v < menor) {
      menor = v;
      k = i;
      r = ira;
    }
  }
  static_cast<void>(inf_rests(0, 0, "C_IM", ival, rval, texto));  // a release, nothing looked up
  if (k == 0) return sinRestricciones();
  // Its derivatives along the design variables, the row r of DRES, through VALFUN.
  int pValfun = 0, m1 = 0, m2 = 0, m3 = 0;
  if (BUSCA("VALFUN", pValfun) != 0 || TAMANO("VALFUN", m1, m2, m3, tipo, palabras) != 0) {
    ErrorIrrecuperable("REP_SER");
    return 0;
  }
  // The smallest of the three sizes, so that neither DRES is read nor VALFUN written past its
  // columns.
  const int n = std::min({d.NVD, n2, m2});
  std::vector<float> v(static_cast<size_t>(n));
  for (int j = 1; j <= n; ++j) {
    // A row is read across columns, hence the step of n1 between derivatives. They are written to
    // the first row of VALFUN with its own step m1, which is why curve 1 is drawn below.
    v[static_cast<size_t>(j - 1)] = static_cast<float>(dobleMD(pDres + (r - 1) + n1 * (j - 1)));
    realMD(pValfun + m1 * (j - 1)) = v[static_cast<size_t>(j - 1)];
  }
  // Derivatives take either sign: the range holds every bar and the zero they rise from.
  auto& m = mSER;
  // Starts from zero at every call, unlike the history graphs: derivatives 2 and -1 give -1.2 to
  // 2.4.
  m.inicio = 0.0f;
  m.fin = 0.0f;
  for (float x : v) {
    m.inicio = std::min(m.inicio, 1.2f * x);
    m.fin = std::max(m.fin, 1.2f * x);
  }
  // All derivatives are zero, or there are none; the axis still needs a length.
  if (m.inicio == m.fin) {
    m.inicio = -1.0f;
    m.fin = 1.0f;
  }
  const std::string numero = rt::formatea1("I4", {static_cast<long long>(k)});
  const std::string es = "Sensibilidades rest." + numero, en = "Const. Sensitivities" + numero;
  ponRotulos({es, "Variables", "Sensibilidades"}, {en, "Variables", "Sensitivities"});
  KvF_orden("TCFU", 0);
  KvF_orden("TBFU", 1);
  KvF_orden("CBFU", VERDE_M);
  KvF_orden("CCFU", CIANO_M);
  KvF_orden("RANX", 0.0f, static_cast<float>(n + 1));
  KvF_orden("RANY", m.inicio, m.fin);
  const int redibujo = m.redibujo(0.0f, static_cast<float>(n + 1), m.inicio, m.fin);
  const std::vector<int> curva{1};
  int estado = 0;
  DibujaGrafica("VALFUN", "FUNVAR", curva, rango(1, n), "ORDEN", panel, 1.0f, redibujo, estado);
  // Curves again, since the bar setting would otherwise reach the next graph drawn.
  KvF_orden("TCFU", 1);
  KvF_orden("TBFU", 0);
  return k;
}

void ERG_FUNS(int fila, const DimensionesHistoria& d) {
  KvF_orden("TTEJ", 1);
  KvF_orden("CTEJ", NEGRO);
  KvF_orden("TLEJ", 1);
  KvF_orden("CLEJ", NEGRO);
  KvF_orden("CLGR", GRIS_M);
  // On the first row a curve is a single point with no line to see, so TPFU gets a value other
  // than 0.
  KvF_orden("TPFU", fila == 1 ? 6 : 0);
  KvF_orden("CPFU", -1);
  KvF_orden("TLFU", 1);
  KvF_orden("CLFU", -1);
  KvF_orden("TCFU", 1);
  KvF_orden("EJES", "SI");
  KvF_orden("FUNC", "SI");
  KvF_orden("ETIQ", "NO");
  KvF_orden("INGX", 1.0f);
  // The axis starts again at 10 and then grows by fives, always ending beyond the current row: row
  // 9 keeps 10, row 10 gives 15 and row 15 gives 20.
  if (fila == 1) XMAXF = 10;
  while (fila >= XMAXF) XMAXF += 5;
  const auto& s = Refresco;
  {
    // The panes that the graphs below draw into: their kinds shown and with something to show.
    auto cuenta = [](const char* nombre) {
      // Here a count that cannot be read only leaves its pane unused; the drawing functions below
      // are the ones that report it.
      int n = 0;
      return LECMDE1(nombre, n) == 0 ? n : 0;
    };
    const int nreg = cuenta("NREG");
    // Index i stands for pane i + 1, so uso[4] is pane 5, the objective. These conditions must
    // follow the calls below: a graph moved to another pane needs its entry changed here too.
    std::array<bool, 8> uso{};
    uso[0] = s.VerVariables && cuenta(d.TOEF ? "NVP" : "NVGU") > 0;
    uso[1] = s.VerVariables && (d.TOEF ? cuenta("NVG") > 0 : cuenta("NVGU") > 0);
    uso[4] = s.VerFuncion != 0;
    uso[5] = s.VerRestricciones && cuenta(d.TOEF ? "NRT" : "NRGU") > 0;
    uso[2] = s.VerRestricciones && d.TOEF && cuenta("NRE") > 0;
    uso[6] = s.VerRestricciones && d.TOEF && cuenta("NRD") > 0;
    // Pane 8 has two possible tenants: the graph of REP_REEG when NREG is above zero, otherwise
    // the sensitivity bars.
    uso[7] = (s.VerRestricciones && d.TOEF && nreg > 0) || (s.VerSensibilidades && d.NVD > 0 && nreg <= 0);
    uso[3] = s.VerSensibilidades && d.NVD > 0;
    // Settles the layout before the first graph is drawn into it.
    DisposicionPanelesEnUso(uso);
  }
  if (s.VerVariables) {
    if (!d.TOEF) {
      REP_VGU(fila, 1, 2);
    } else {
      REP_VPR(fila, 1);
      REP_VGE(fila, 2);
    }
  }
  if (s.VerFuncion) REP_FOBJ(fila, 5);
  if (s.VerRestricciones) {
    if (!d.TOEF) {
      REP_REGU(fila, 6);
    } else {
      int ival = 0;
      double rval = 0;
      std::string texto;
      // Made once around the four graphs, whose queries of constraint data depend on it; the
      // "C_IM" request below closes the pair, so no return may be added between the two.
      if (inf_rests(0, 0, "A_IM", ival, rval, texto) != 0) {
        ErrorIrrecuperable("ERG_FUNS");
        return;
      }
      REP_RET(fila, 6, d);
      REP_REE(fila, 3, d);
      REP_RED(fila, 7);
      REP_REEG(fila, 8);
      static_cast<void>(inf_rests(0, 0, "C_IM", ival, rval, texto));  // a release, nothing looked up
    }
  }
  int nreg = 0;
  if (LECMDE1("NREG", nreg) != 0) {
    ErrorIrrecuperable("ERG_FUNS");
    return;
  }
  // With NREG above zero pane 8 is taken, so the bars go over the curves in pane 4, and REP_DFOB
  // clears it between the two.
  if (s.VerSensibilidades) REP_DFOB(fila, 4, nreg <= 0 ? 8 : 4, d);
}

}  // namespace korvane

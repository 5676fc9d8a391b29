// One graph into one pane of a function window: the curve work arrays of the store (MFUNDI,
// LFUNDI), ranges, margins and increments (MPARFU), the projection, and the curves with their
// markers and bars (dibufu, barra1, barra2) and the point labels (METIPU).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/gl/gl.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/rectangulo.h"
#include "platform/rt/unidades.h"
#include "platform/rt/texto.h"
#include "plots/plots.h"
#include "view/view.h"

namespace korvane {

// Draws one graph by passing its data through named work arrays in the store. DibujaGrafica has
// MFUNDI create the arrays and LFUNDI fill them, MPARFU derive ranges and margins from them, then
// sets the projection and lets dibufu draw the curves and METIPU the labels, before borraTrabajo
// frees the arrays. The steps share EstadoGrafica (range, margins, the x factor F) and the file's
// T (sizes and start indices of the arrays), so their order matters: F needs the range, and the
// label positions are those dibufu writes.
EstadoGraficaKorvane EstadoGrafica;

namespace {

// A depth counter and not a flag, so that guards can nest: drawing resumes only when the last
// SinDibujoGraficas alive is destroyed.
int sinDibujo = 0;

}  // namespace

SinDibujoGraficas::SinDibujoGraficas() { ++sinDibujo; }
SinDibujoGraficas::~SinDibujoGraficas() { --sinDibujo; }
bool SinDibujoGraficas::activo() { return sinDibujo > 0; }

namespace {

// The curve work arrays: names, and their start indices once looked up.
constexpr const char* kTrabajo[] = {"COFU", "TPFU", "CPFU", "EPFU", "NPFU",
                                    "IPLI", "IBAR", "CXPC", "CYPC"};
// The order is that of kTrabajo, since the same number picks a name there and an entry of T.p and
// T.hay; a new array needs its place in both lists before kNumTrabajo.
enum { COFU, TPFU, CPFU, EPFU, NPFU, IPLI, IBAR, CXPC, CYPC, kNumTrabajo };

// MFUNDI sets the sizes and buscaTrabajo the rest: p holds start indices in the store, which can
// go stale when arrays move, and an entry of p has a meaning only while the same entry of hay is
// true.
struct Trabajo {
  int NP = 0, NF = 0, P = 0;  // points, curves, rows of NPFU
  std::array<int, kNumTrabajo> p{};
  std::array<bool, kNumTrabajo> hay{};
};
Trabajo T;

// A failed query counts as absent, so callers see only there or not there.
bool existe(std::string_view nombre) {
  int e = 0;
  return EXISTE(nombre, e) == 0 && e == 1;
}

// Looks every work array up again (after any call that can move arrays).
void buscaTrabajo() {
  for (int i = 0; i < kNumTrabajo; ++i) {
    T.hay[i] = existe(kTrabajo[i]);
    T.p[i] = 0;
    // An array that cannot be looked up (the store says why) is as one not there.
    if (T.hay[i] && BUSCA(kTrabajo[i], T.p[i]) != 0) T.hay[i] = false;
  }
}

// Indices start at 1 and the first varies fastest: point j, column c (1 the abscissa, 2 the
// value), curve k. With NP = 10, cofu(3, 2, 2) lies 2 + 10 + 20 = 32 places after the start.
float& cofu(int j, int c, int k) { return realMD(T.p[COFU] + (j - 1) + T.NP * (c - 1) + 2 * T.NP * (k - 1)); }
float& cxpc(int j, int k) { return realMD(T.p[CXPC] + (j - 1) + T.NP * (k - 1)); }
float& cypc(int j, int k) { return realMD(T.p[CYPC] + (j - 1) + T.NP * (k - 1)); }
// ld is the number of rows of array a and must be the one it was created with: 3 for IPLI, 6 for
// IBAR, NP for TPFU and CPFU, T.P for NPFU. Another value addresses a different curve's data.
int& entero(int a, int i, int k, int ld) { return enteroMD(T.p[a] + (i - 1) + ld * (k - 1)); }

// The automatic colour of the curve at position k of the curve list.
int colorAutomatico(int k) {
  const int colores[6] = {ROJO_M, MAGEN_M, OCRE_M, VERDE_M, CIANO_M, AZUL_M};
  // The six colours repeat, so curve 7 has the colour of curve 1; k must be at least 1.
  return colores[(k - 1) % 6];
}

void avisoCarga() { AVISOT("ATENCION", "* ATENCION * Problemas cargando datos"); }

// Decimals of a point label by the size of its value.
int decimalesEtiqueta(float y) { return rt::decimalesPorMagnitud(std::fabs(y), {1, 10, 100, 1000, 10000}); }

struct Tabla {
  int n1 = 0, n2 = 0, inicio = 0;
  bool real = false;
};

// Returns false when the size or the start cannot be had. The type is settled before the start is
// looked up, so t.real can be true even on a false result.
bool describeTabla(std::string_view nombre, Tabla& t) {
  int n3 = 0, palabras = 0;
  std::string tipo;
  if (TAMANO(nombre, t.n1, t.n2, n3, tipo, palabras) != 0) return false;
  // Only a type that begins with R and is not R8 counts as real, because the values are later read
  // through realMD into float.
  t.real = !tipo.empty() && tipo[0] == 'R' && recorta(tipo) != "R8";
  return BUSCA(nombre, t.inicio) == 0;
}

// Copies the chosen cells into the work arrays made by MFUNDI and gives each curve its line,
// marker and bar attributes. It stops at the first index outside the tables, with the arrays
// filled only up to there; DibujaGrafica then frees them without drawing.
int LFUNDI(std::string_view tabla, bool varfun, std::span<const int> curvas, std::span<const int> puntos,
           std::string_view abscisa, float escala) {
  const auto& a = AtributosGrafica;
  Tabla t, x;
  const bool orden = mismaPalabra(abscisa, "ORDEN");
  if (!describeTabla(tabla, t) || (!orden && !describeTabla(abscisa, x))) {
    ErrorIrrecuperable("LFUNDI");
    return 1;
  }
  buscaTrabajo();
  const int NP = T.NP;
  for (int k = 1; k <= T.NF; ++k) {
    const int kf = curvas[static_cast<size_t>(k - 1)];
    // A negative colorCurva asks for the automatic colour, which follows the curve's position k in
    // the list and not its number kf, so the first curve listed has the first colour.
    const int color = a.colorCurva >= 0 ? a.colorCurva : colorAutomatico(k);
    entero(IPLI, 1, k, 3) = a.tipoCurva;
    entero(IPLI, 2, k, 3) = color;
    entero(IPLI, 3, k, 3) = a.tipoLinea;
    // These six rows are what barra1 and barra2 read by number: 2 line type, 3 outline colour, 4
    // fill mode, 6 fill colour; dibufu takes the kind of bar from row 1.
    const int barra[6] = {a.tipoBarra, a.tipoLinea, a.colorContornoBarra, 1, 1, a.colorBarra};
    for (int i = 0; i < 6; ++i) entero(IBAR, i + 1, k, 6) = barra[i];
    for (int j = 1; j <= NP; ++j) {
      const int kp = puntos[static_cast<size_t>(j - 1)];
      // For curve 2 and point 5, VARFUN reads row 5, column 2 of the table and FUNVAR row 2,
      // column 5.
      const int fila = varfun ? kp : kf, columna = varfun ? kf : kp;
      // The abscissa is taken as one run of n1 * n2 values, so kp may go past its first column;
      // with ORDEN there is no abscissa table to check.
      const bool fuera = fila < 1 || fila > t.n1 || columna < 1 || columna > t.n2 ||
                         (!orden && (kp < 1 || kp > x.n1 * std::max(1, x.n2)));
      if (fuera) {
        if (IFERR != 0) {
          rt::escribeLinea(IFERR, rt::listaLibre({"**ERROR**", "  Dimensiones de", std::string(tabla), " mal"}));
          rt::escribeLinea(IFERR, rt::listaLibre({" nftabla=", t.n1, " nctabla=", t.n2}));
          rt::escribeLinea(IFERR, rt::listaLibre({"  kpu=", kp, " kfu=", kf}));
          rt::escribeLinea(IFERR, rt::listaLibre({varfun ? "(comprobacion 1" : "(comprobacion 2", "VARFUN"}));
        }
        ErrorIrrecuperable("LFUNDI");
        return 1;
      }
      // ORDEN uses the position in the list, not the point number: points 10, 20 and 30 fall at x
      // = 1, 2 and 3.
      const float xv = orden ? static_cast<float>(j) : realMD(x.inicio + kp - 1);
      const float yv = realMD(t.inicio + (fila - 1) + t.n1 * (columna - 1)) * escala;
      cofu(j, 1, k) = xv;
      cofu(j, 2, k) = yv;
      entero(TPFU, j, k, NP) = a.tipoPunto;
      entero(CPFU, j, k, NP) = a.colorPunto >= 0 ? a.colorPunto : color;
      if (a.etiquetas && T.hay[EPFU] && T.hay[NPFU]) {
        std::string v(8, ' ');
        // A value that cannot be written in the 8 characters of a label shows as asterisks.
        if (eslir(yv, 1, 8, decimalesEtiqueta(yv), v) != 0) v.assign(8, '*');
        std::copy_n(v.data(), 8, textoMD(T.p[EPFU] + (j - 1) + NP * (k - 1), 8));
        // The way back from point number to position, by which METIPU finds the label. A number
        // listed twice keeps its last position, and a number not listed stays at 0.
        if (kp >= 1 && kp <= T.P) entero(NPFU, kp, k, T.P) = j;
      }
    }
  }
  return 0;
}

// The names and the layout are checked before anything is created. A failure after that can leave
// some arrays behind, which the caller's borraTrabajo removes.
int MFUNDI(std::string_view tabla, std::string_view disposicion, std::span<const int> curvas,
           std::span<const int> puntos, std::string_view abscisa, float escala) {
  const bool orden = mismaPalabra(abscisa, "ORDEN");
  bool aviso = false;
  if (!existe(tabla)) {
    AVISOT("ATENCION", "* ATENCION * No hay funcion (" + std::string(tabla) + ")");
    aviso = true;
  } else if (!orden && !existe(abscisa)) {
    AVISOT("ATENCION", "* ATENCION * No hay abcisa (" + std::string(abscisa) + ")");
    aviso = true;
  }
  const bool varfun = mismaPalabra(disposicion, "VARFUN");
  if (!aviso && !varfun && !mismaPalabra(disposicion, "FUNVAR")) {
    AVISOT("ATENCION", "* ATENCION * Tipo de tabla mal (" + std::string(disposicion) + ")");
    aviso = true;
  }
  if (aviso) {
    avisoCarga();
    return 1;
  }
  T = Trabajo{};
  // At least one row and one curve, so that the arrays are created with a size even for empty
  // lists; the true counts, zero included, are put back further down.
  T.NP = std::max<int>(1, static_cast<int>(puntos.size()));
  T.NF = std::max<int>(1, static_cast<int>(curvas.size()));
  T.P = 1;
  // NPFU is indexed by point number, so it needs as many rows as the greatest one: points 3, 12
  // and 7 give 12 rows.
  for (int p : puntos) T.P = std::max(T.P, p);
  const bool etiquetas = AtributosGrafica.etiquetas != 0;
  int inicio = 0;
  auto crea = [&](const char* n, const char* tipo, int a, int b, int c) {
    return CREA_C(n, tipo, a, b, c, inicio) == 0;
  };
  bool ok = crea("COFU", "R", T.NP, 2, T.NF) && crea("TPFU", "E", T.NP, T.NF, 1) &&
            crea("CPFU", "E", T.NP, T.NF, 1);
  // The label arrays are made only when labels are asked for, which is why LFUNDI tests for them
  // before writing.
  if (ok && etiquetas) ok = crea("EPFU", "A8", T.NP, 1, T.NF) && crea("NPFU", "E", T.P, T.NF, 1);
  ok = ok && crea("IPLI", "E", 3, T.NF, 1) && crea("IBAR", "E", 6, T.NF, 1) &&
       crea("CXPC", "R", T.NP, T.NF, 1) && crea("CYPC", "R", T.NP, T.NF, 1);
  if (!ok) {
    ErrorIrrecuperable("MFUNDI");
    return 1;
  }
  Tabla t, x;
  describeTabla(tabla, t);
  if (!t.real) {
    AVISOT("ATENCION", "* ATENCION * Funcion (" + std::string(tabla) + ") no real");
    // An abscissa that cannot be described passes here without a notice; LFUNDI describes it again
    // and fails on it.
    aviso = true;
  } else if (!orden && describeTabla(abscisa, x) && !x.real) {
    AVISOT("ATENCION", "* ATENCION * Abcisa (" + std::string(abscisa) + ") no real");
    aviso = true;
  }
  if (aviso) {
    avisoCarga();
    return 1;
  }
  if (curvas.empty() || puntos.empty()) {
    // Nothing to load: the arrays stay at zero and no curve is drawn.
    T.NF = static_cast<int>(curvas.size());
    T.NP = static_cast<int>(puntos.size());
    return 0;
  }
  if (LFUNDI(tabla, varfun, curvas, puntos, abscisa, escala) != 0) {
    avisoCarga();
    return 1;
  }
  return 0;
}

// Deletes in the reverse order of creation and skips what is not there, so it also serves after a
// creation that stopped halfway. The first failed deletion ends the loop.
void borraTrabajo() {
  for (const char* n : {"CYPC", "CXPC", "IBAR", "IPLI", "NPFU", "EPFU", "CPFU", "TPFU", "COFU"})
    if (existe(n) && BORRA(n) != 0) {
      ErrorIrrecuperable("MFUNBO");
      return;
    }
}

// One bar per point from a base line to the value. The x values must already be multiplied by F,
// as dibufu passes them, since the width is measured in those units.
void barra1(int k, int n, const float* x, const float* y) {
  const auto& g = EstadoGrafica;
  if (n < 1) {
    std::string t = "* ATENCION * Numero de barras mal !     ";
    eslii(n, 37, 4, t);
    AVISOT("ATENCION", t);
    return;
  }
  // Bars start at zero when the range crosses it, and otherwise at the edge nearest zero: a range
  // of 3 to 8 gives 3, one of -5 to -2 gives -2.
  const float base = (g.YMIN < 0 && g.YMAX > 0) ? 0.0f : (g.YMIN >= 0 ? g.YMIN : g.YMAX);
  float w = 0.05f * (g.XMAX - g.XMIN) * g.F;
  // The width shrinks to the smallest gap between neighbours so that bars do not overlap. With F =
  // 1, a range of 100 and x = 0, 2, 10, w goes from 5 to 2 and each bar is 0.8 * 2 = 1.6 wide.
  for (int i = 1; i < n; ++i) w = std::min(w, std::fabs(x[i] - x[i - 1]));
  const int tipo = entero(IBAR, 2, k, 6), contorno = entero(IBAR, 3, k, 6),
            relleno = entero(IBAR, 6, k, 6), modo = entero(IBAR, 4, k, 6);
  for (int i = 0; i < n; ++i) {
    // The fifth corner repeats the first to close the outline; the filled polygon uses only the
    // first four.
    const float xs[5] = {x[i] - 0.4f * w, x[i] + 0.4f * w, x[i] + 0.4f * w, x[i] - 0.4f * w, x[i] - 0.4f * w};
    const float ys[5] = {base, base, y[i], y[i], base};
    kvF_poligono(modo, relleno, 4, xs, ys);
    kvF_polilinea(tipo, contorno, 5, xs, ys, 1.0f);
  }
}

// Bars between two curves, with width and colours found as in barra1 and the attributes taken from
// the lower curve k.
void barra2(int k, int n, const float* x, const float* abajo, const float* arriba) {
  const auto& g = EstadoGrafica;
  if (g.YMAX < g.YMIN) {
    AVISOT("ATENCION", "* ATENCION * Limites de la funcion mal (" + rt::listaLibre({g.YMIN, g.YMAX}) + ")");
    return;
  }
  if (n < 1) {
    std::string t = "* ATENCION * Numero de barras mal (    )";
    eslii(n, 36, 4, t);
    AVISOT("ATENCION", t);
    return;
  }
  float w = 0.05f * (g.XMAX - g.XMIN) * g.F;
  for (int i = 1; i < n; ++i) w = std::min(w, std::fabs(x[i] - x[i - 1]));
  const int tipo = entero(IBAR, 2, k, 6), contorno = entero(IBAR, 3, k, 6),
            relleno = entero(IBAR, 6, k, 6), modo = entero(IBAR, 4, k, 6);
  for (int i = 0; i < n; ++i) {
    // The first point whose lower value is above its upper one ends the drawing; the bars before
    // it remain.
    if (abajo[i] > arriba[i]) {
      AVISOT("SEGUIR", "* ATENCION * Minimo mayor que el maximo(" +
                           rt::listaLibre({abajo[i], arriba[i]}) + ")");
      return;
    }
    const float xs[5] = {x[i] - 0.4f * w, x[i] + 0.4f * w, x[i] + 0.4f * w, x[i] - 0.4f * w, x[i] - 0.4f * w};
    const float ys[5] = {abajo[i], abajo[i], arriba[i], arriba[i], abajo[i]};
    kvF_poligono(modo, relleno, 4, xs, ys);
    kvF_polilinea(tipo, contorno, 5, xs, ys, 1.0f);
  }
}

void dibufu() {
  buscaTrabajo();
  for (int i : {COFU, CXPC, CYPC, TPFU, CPFU, IPLI, IBAR})
    if (!T.hay[i]) {
      AVISOT("ATENCION", "* ATENCION * Faltan datos de la funcion (" + std::string(kTrabajo[i]) + ")");
      return;
    }
  const auto& g = EstadoGrafica;
  const int NP = T.NP, NF = T.NF;
  for (int k = 1; k <= NF; ++k)
    for (int j = 1; j <= NP; ++j) {
      // The x values are stretched by F so that one unit is as long across as it is up, in the
      // units of the projection; y stays as it is.
      cxpc(j, k) = cofu(j, 1, k) * g.F;
      cypc(j, k) = cofu(j, 2, k);
    }
  // The marker size is 2.5 % of the x range. DibujaGrafica widens the clip by half of it (0.0125),
  // so the two factors must change together.
  const float m = 0.025f * (g.XMAX - g.XMIN) * g.F;
  std::vector<float> x(static_cast<size_t>(NP)), y(x.size()), y2(x.size());
  auto columna = [&](int k, std::vector<float>& xs, std::vector<float>& ys) {
    for (int j = 1; j <= NP; ++j) {
      xs[static_cast<size_t>(j - 1)] = cxpc(j, k);
      ys[static_cast<size_t>(j - 1)] = cypc(j, k);
    }
  };
  for (int k = 1; k <= NF; ++k) {
    columna(k, x, y);
    for (int j = 1; j <= NP; ++j)
      kvF_marca(entero(TPFU, j, k, NP), entero(CPFU, j, k, NP), m, x[static_cast<size_t>(j - 1)],
                y[static_cast<size_t>(j - 1)]);
    if (NP >= 2 && entero(IPLI, 1, k, 3) != 0)
      kvF_polilinea(entero(IPLI, 3, k, 3), entero(IPLI, 2, k, 3), NP, x.data(), y.data(), 1.0f);
    const int barra = entero(IBAR, 1, k, 6);
    if (barra == 1) {
      barra1(k, NP, x.data(), y.data());
    } else if (barra == 2 && k < NF && entero(IBAR, 1, k + 1, 6) == 2) {
      std::vector<float> x2(x.size());
      columna(k + 1, x2, y2);
      barra2(k, NP, x.data(), y.data(), y2.data());
      ++k;
    }
  }
}

// Labels the points at the positions dibufu left in CXPC and CYPC. With no LIPU list, or one that
// is not of integer type, every point is labelled; otherwise only the point numbers listed are.
void METIPU() {
  buscaTrabajo();
  for (int i : {NPFU, CXPC, CYPC, EPFU})
    if (!T.hay[i]) {
      AVISOT("ATENCION", "* ATENCION * Funcion no definida (" + std::string(kTrabajo[i]) + ")");
      return;
    }
  const auto& a = AtributosGrafica;
  kvF_creaFuente(a.cara, a.colorTexto, 1, 0, 0.0f, 0.065f, 0.5f);
  std::vector<int> seleccion;
  if (existe("LIPU")) {
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    if (TAMANO("LIPU", n1, n2, n3, tipo, palabras) != 0) {
      // A list that cannot be measured selects no point (none has the number 0).
      seleccion.assign(1, 0);
    } else if (!tipo.empty() && tipo[0] == 'E') {
      seleccion.resize(static_cast<size_t>(n1) * n2 * n3);
      // A list that cannot be read (the store says why) selects no point.
      if (LECMDE("LIPU", seleccion) != 0) std::fill(seleccion.begin(), seleccion.end(), 0);
    }
  }
  // The start indices are taken again after the work on LIPU, so that the loop does not rest on
  // indices from before those store calls.
  buscaTrabajo();
  for (int k = 1; k <= T.NF; ++k) {
    size_t cursor = 0;
    for (int s = 1; s <= T.P; ++s) {
      if (!seleccion.empty()) {
        // The list is walked once alongside s, so its numbers must rise strictly: with 2, 5 both
        // are labelled, but with 5, 2 the cursor reaches 2 when s is already past it.
        if (s != seleccion[cursor]) continue;
        if (cursor + 1 < seleccion.size()) ++cursor;
      }
      const int j = entero(NPFU, s, k, T.P);
      // 0 marks a point number that is not among the points of this graph.
      if (j < 1 || j > T.NP) continue;
      const std::string v(textoMD(T.p[EPFU] + (j - 1) + T.NP * (k - 1), 8), 8);
      kvF_texto(cxpc(j, k), cypc(j, k), v, 8);
    }
  }
  // The selection is used up; the list is there, so it goes.
  if (existe("LIPU")) static_cast<void>(BORRA("LIPU"));
}

}  // namespace

// Rounds a tenth of the span up to 1, 2 or 5 times a power of ten, giving at most about ten steps:
// a span of 37 gives 3.7 and so 5, a span of 100 gives 10.
float IncrementoAutomatico(float tramo) {
  const float r = tramo / 10.0f;
  // Zero, negative and minute spans have no decade in the search below and return their tenth
  // unrounded.
  if (r <= 1.0e-37f) return r;
  for (int k = -36; k <= 36; ++k) {
    const float arriba = static_cast<float>(std::pow(10.0, k));
    const float abajo = static_cast<float>(std::pow(10.0, k - 1));
    if (abajo <= r && r <= arriba) {
      if (r <= 0.2f * arriba) return 0.2f * arriba;
      if (r <= 0.5f * arriba) return 0.5f * arriba;
      return arriba;
    }
  }
  return r;
}

// A positive request can only widen the automatic step: with 5 automatic, 2 becomes 5 and 20
// stays. Zero makes the whole span one step, and a negative request takes the automatic one.
float IncrementoPedido(float pedido, float automatico, float tramo) {
  if (pedido > 0.0f) return std::max(pedido, automatico);
  if (pedido == 0.0f) return tramo;
  return automatico;
}

void MPARFU(std::string_view modo) {
  auto& a = AtributosGrafica;
  auto& g = EstadoGrafica;
  rt::Rectangulo<float> r;
  if (existe("COFU")) {
    buscaTrabajo();
    for (int k = 1; k <= T.NF; ++k)
      for (int j = 1; j <= T.NP; ++j) r.incluye(cofu(j, 1, k), cofu(j, 2, k));
  }
  float xmin = r.xmin, xmax = r.xmax, ymin = r.ymin, ymax = r.ymax;
  if (xmin == xmax) xmin = 0;
  if (ymin == ymax) ymin = 0;
  const bool todo = mismaPalabra(modo, "TODO");
  if (todo || mismaPalabra(modo, "X")) {
    // The slack is added at both ends: 0.05 on data from 0 to 100 gives -5 to 105.
    const float d = a.HolguraX * (xmax - xmin);
    a.xmin = xmin - d;
    a.xmax = xmax + d;
  }
  if (todo || mismaPalabra(modo, "Y")) {
    const float d = a.HolguraY * (ymax - ymin);
    a.ymin = ymin - d;
    a.ymax = ymax + d;
  }
  g.XMIN = a.xmin;
  g.XMAX = a.xmax;
  g.YMIN = a.ymin;
  g.YMAX = a.ymax;
  // MarcoX is the margin of both sides together as a fraction of the range: 0.2 of a range of 100
  // leaves 10 on each side.
  g.MX = 0.5f * a.MarcoX * (g.XMAX - g.XMIN);
  g.MY = 0.5f * a.MarcoY * (g.YMAX - g.YMIN);
  g.INCX = IncrementoPedido(a.incrementoX, IncrementoAutomatico(g.XMAX - g.XMIN), g.XMAX - g.XMIN);
  g.INCY = IncrementoPedido(a.incrementoY, IncrementoAutomatico(g.YMAX - g.YMIN), g.YMAX - g.YMIN);
}

// estado becomes 1 only when the scale cannot be used; a table that fails to load is told by
// notices and leaves it at 0. A nonzero redibujo paints the background first, and does so even
// when axes, curves and labels are all off.
void DibujaGrafica(std::string_view tabla, std::string_view disposicion,
                   std::span<const int> curvas, std::span<const int> puntos,
                   std::string_view abscisa, int panel, float escala, int redibujo, int& estado) {
  estado = 0;
  const auto& a = AtributosGrafica;
  if (!a.ejes && !a.funciones && !a.etiquetas && redibujo == 0) return;
  if (panel < 1 || panel > 8) return;
  if (MFUNDI(tabla, disposicion, curvas, puntos, abscisa, escala) == 0) {
    const bool autoX = mismaPalabra(a.modoX, "AUTO"), autoY = mismaPalabra(a.modoY, "AUTO");
    const char* modo = autoX && autoY ? "TODO" : autoX ? "X   " : autoY ? "Y   " : "    ";
    const auto& pn = PanelesGraficas;
    const int i = panel - 1;
    // Without drawing the graph still leaves what a drawing leaves: its work arrays made and
    // freed in the store, its ranges, and the report of a scale it cannot draw.
    if (sinDibujo == 0) kvF_ventana(pn.x0[i], pn.x1[i], pn.y0[i], pn.y1[i]);
    const float ancho = pn.x1[i] - pn.x0[i], alto = pn.y1[i] - pn.y0[i];
    const float proporcion = ancho != 0.0f ? alto / ancho : 0.0f;
    MPARFU(modo);
    auto& g = EstadoGrafica;
    MargenesLegibles(ancho, alto);
    // F gives the projected box the shape of the pane. With a total x extent of 10, a y extent of
    // 20 and a pane twice as wide as high, F = (20 / 10) / 0.5 = 4 and the box is 40 by 20.
    g.F = ((g.YMAX - g.YMIN + 2 * g.MY) / (g.XMAX - g.XMIN + 2 * g.MX)) / proporcion;
    // A pane without width has proportion 0, so F comes out infinite or NaN and is refused here.
    // When YMAX is exactly 0, only finiteness is tested.
    if ((std::fabs(g.YMAX) > 0 && !(g.F > 3.0752336e-40f)) || !std::isfinite(g.F)) {
      if (IFERR != 0) {
        rt::escribeLinea(IFERR, " **ERROR**. Factor de escala en x mal");
        rt::escribeLinea(IFERR, rt::listaLibre({" Funcion: ", std::string(tabla), "*"}));
        rt::escribeLinea(IFERR, rt::listaLibre({" fymax=", g.YMAX, "   fymin=", g.YMIN}));
        rt::escribeLinea(IFERR, rt::listaLibre({" fxmax=", g.XMAX, "   fxmin=", g.XMIN}));
      }
      estado = 1;
    } else if (sinDibujo == 0) {
      g.X0 = (g.XMIN - g.MX) * g.F;
      g.X1 = (g.XMAX + g.MX) * g.F;
      g.Y0 = g.YMIN - g.MY;
      g.Y1 = g.YMAX + g.MY;
      kvF_proyeccion(g.X0, g.X1, g.Y0, g.Y1);
      gl::MatrixMode(gl::MODELVIEW);
      gl::LoadIdentity();
      if (redibujo != 0) {
        const float xs[4] = {g.X0, g.X1, g.X1, g.X0}, ys[4] = {g.Y0, g.Y0, g.Y1, g.Y1};
        kvF_poligono(1, FondoF, 4, xs, ys);
      }
      if (a.ejes) EjesGrafica();
      if (a.funciones) {
        // A curve keeps within its frame: values outside the range (a history's rows from
        // before the range was set) are cut at the frame's edge.
        const auto& pr = PrimitivasFunciones;
        // The scissor box is given in window pixels, so px and py carry projected coordinates
        // through the viewport: with a projection from 0 to 40 on pixels 100 to 300, x = 10 falls
        // at 150.
        auto px = [&](float x) { return pr.vx0 + (x - pr.izquierda) / (pr.derecha - pr.izquierda) * (pr.vx1 - pr.vx0); };
        auto py = [&](float y) { return pr.vy0 + (y - pr.abajo) / (pr.arriba - pr.abajo) * (pr.vy1 - pr.vy0); };
        // A marker on the frame's edge (the first iteration) is kept whole.
        const float medio = 0.0125f * (g.XMAX - g.XMIN) * g.F, mx = px(medio) - px(0), my = py(medio) - py(0);
        // Edges are rounded outwards with one pixel more, so that a line lying on the frame is not
        // cut.
        const int x0 = static_cast<int>(std::floor(px(g.XMIN * g.F) - mx)) - 1;
        const int x1 = static_cast<int>(std::ceil(px(g.XMAX * g.F) + mx)) + 1;
        const int y0 = static_cast<int>(std::floor(py(g.YMIN) - my)) - 1;
        const int y1 = static_cast<int>(std::ceil(py(g.YMAX) + my)) + 1;
        // OpenGL rejects a negative width or height, hence the floor at 0; the + 1 counts both end
        // pixels.
        gl::Scissor(x0, y0, std::max(0, x1 - x0 + 1), std::max(0, y1 - y0 + 1));
        gl::Enable(gl::SCISSOR_TEST);
        dibufu();
        // The clip ends before METIPU, so labels near the edge may reach past the frame.
        gl::Disable(gl::SCISSOR_TEST);
      }
      if (a.etiquetas) METIPU();
    }
  }
  // Reached after a failed load and a refused scale too, so the work arrays do not stay in the
  // store for the next graph.
  borraTrabajo();
}

}  // namespace korvane

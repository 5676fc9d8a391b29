// The drawable shape model (DF_REPF and its worker EDF_REPF): contour, control polygon and
// superelement outlines as points and line pieces, with the B-spline sample points, the
// dependent points and the supernodes of the current geometry; PUNREC and PUNARCO.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/numeros.h"
#include "shape/shape.h"

namespace korvane {

namespace {

// Builds a drawing of the current shape as numbered points and line pieces, and leaves it in the
// pool arrays CPUN1, TPUN1, CLIN1 and TLIN1. DF_REPF deletes the previous arrays, creates new ones
// at full size, and lets EDF_REPF collect the geometry in a Dibujable before anything is copied.
// EDF_REPF walks the contour, calling CALBS for B-splines, then the control polygon, then the
// superelements, whose coordinates are read after MCOOR_PD and MACT_CS have run. Errors travel
// through ErrorIrrecuperable and EstadoProceso, so the state is tested after the void calls.
// PUNREC and PUNARCO work apart from this, filling a caller's buffer with points on a line or an
// arc.
constexpr int kDibujables = 500;
constexpr int kNudos = 90, kNudosContorno = 270, kDibujo = 540, kPoligono = 22;
// Pieces per B-spline segment: CALBS returns seven drawing points for each, so neighbouring
// segments repeat their joint.
constexpr int kSubdivisiones = 6;
constexpr double kVuelta = 2 * kPi11;

// Rows, columns and pool position of the first element of a named array. It is a snapshot taken by
// arreglo, not a live link to the array.
struct Arreglo {
  int n = 0, m = 0, p = 0;
};

bool arreglo(const char* nombre, Arreglo& a) {
  int n3 = 0, palabras = 0;
  std::string tipo;
  return TAMANO(nombre, a.n, a.m, n3, tipo, palabras) == 0 && BUSCA(nombre, a.p) == 0;
}

// Points and lines grow as parallel vectors. punto returns the new point's number counted from 1,
// and linea expects such numbers, which go unchanged into CLIN1.
struct Dibujable {
  std::vector<double> x, y;
  std::vector<int> tipoPunto, l1, l2, tipoLinea;
  int punto(double px, double py, int tipo) {
    x.push_back(px);
    y.push_back(py);
    tipoPunto.push_back(tipo);
    return static_cast<int>(x.size());
  }
  void linea(int a, int b, int tipo) {
    l1.push_back(a);
    l2.push_back(b);
    tipoLinea.push_back(tipo);
  }
};

// A point of kind 1 (given) or 2 (control) of a straight line, B-spline or arc.
void puntoGC(int tipo, int numero, double& x, double& y) {
  // The lookup result is not tested here, so the pair must have passed referenciaGC first; any
  // kind other than 1 would read COOR_PC.
  Arreglo a;
  arreglo(tipo == 1 ? "COOR_PG" : "COOR_PC", a);
  x = dobleMD(a.p + numero - 1);
  y = dobleMD(a.p + a.n + numero - 1);
}

bool referenciaGC(int tipo, int numero) {
  Arreglo a;
  if ((tipo != 1 && tipo != 2) || !arreglo(tipo == 1 ? "COOR_PG" : "COOR_PC", a)) return false;
  return numero >= 1 && numero <= a.n;
}

// Row and column count from 1 and the storage is by columns: with 10 rows, row 3 of column 2 lies
// at p + 12. No bounds are checked, so callers validate the row beforehand.
int E(const Arreglo& a, int fila, int col) { return enteroMD(a.p + (fila - 1) + a.n * (col - 1)); }

bool falla() {
  ErrorIrrecuperable("DF_REPF");
  return false;
}

bool fueraDeDatos(const std::string& que) {
  AVISO1("IFERR", "**ERROR**");
  AVISO1("IFERR", "  " + que + ": referencia fuera de los datos");
  return falla();
}

// Returns false once an error has been raised, and d may then be half filled; the caller must drop
// it.
bool EDF_REPF(int contorno, int poligono, int superelementos, Dibujable& d) {
  Arreglo pg, cc, rec, bs, arco, pc, pf, ipc, se, nse, ps;
  if (!arreglo("COOR_PG", pg) || !arreglo("INF_CC", cc) || !arreglo("INF_REC", rec) || !arreglo("INF_BS", bs) ||
      !arreglo("COOR_PC", pc) || !arreglo("COOR_PF", pf) || !arreglo("INF_PC", ipc) || !arreglo("INF_SE", se) ||
      !arreglo("INF_N_SE", nse))
    return falla();
  int existeArco = 0;
  // INF_ARCO is optional: its absence is accepted here and matters only if a contour row of class
  // 3 asks for an arc.
  if (EXISTE("INF_ARCO", existeArco) != 0 || (existeArco && !arreglo("INF_ARCO", arco))) return falla();
  int nptbs = 0;
  if (LECMDE1("NPT_BS", nptbs) != 0) return falla();

  // The given points go in first, so their numbers in the drawing equal their rows in COOR_PG.
  for (int i = 1; i <= pg.n; ++i) d.punto(dobleMD(pg.p + i - 1), dobleMD(pg.p + pg.n + i - 1), 1);

  if (contorno != 0) {
    // ordinal counts B-splines, not contour rows. CALBS clears nMues when it is 1 and appends from
    // then on, so nMues must survive the loop.
    int ordinal = 0, nMues = 0, nKbs = 0;
    for (int c = 1; c <= cc.n; ++c) {
      const int clase = E(cc, c, 1), num = E(cc, c, 2);
      if (clase == 1) {
        if (num < 1 || num > rec.n) return fueraDeDatos("Contorno " + std::to_string(c));
        double x = 0, y = 0;
        int extremos[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
          const int p = E(rec, num, 1 + 2 * k), t = E(rec, num, 2 + 2 * k);
          if (!referenciaGC(t, p)) return fueraDeDatos("Recta " + std::to_string(num));
          puntoGC(t, p, x, y);
          extremos[k] = d.punto(x, y, 2);
        }
        d.linea(extremos[0], extremos[1], 10);
      } else if (clase == 2) {
        if (num < 1 || num > bs.n) return fueraDeDatos("Contorno " + std::to_string(c));
        ++ordinal;
        const int m = E(bs, num, 9);
        int n = m + 2;
        // The m interior points take number and kind pairs from column 10 on: m = 3 needs columns
        // 10 to 15. The test comes before those columns are read.
        if (m < 0 || 9 + 2 * m > bs.m) return fueraDeDatos("B-spline " + std::to_string(num));
        std::vector<std::pair<int, int>> refs = {{E(bs, num, 1), E(bs, num, 2)}};
        for (int k = 1; k <= m; ++k) refs.push_back({E(bs, num, 8 + 2 * k), E(bs, num, 9 + 2 * k)});
        refs.push_back({E(bs, num, 3), E(bs, num, 4)});
        for (auto [p, t] : refs)
          if (!referenciaGC(t, p)) return fueraDeDatos("B-spline " + std::to_string(num));
        Arreglo cpbs, kn, dib, kbs, w;
        if (!arreglo("CPBS", cpbs) || !arreglo("WGTS", w)) return falla();
        std::vector<double> px, py;
        for (auto [p, t] : refs) {
          double x = 0, y = 0;
          puntoGC(t, p, x, y);
          px.push_back(x);
          py.push_back(y);
        }
        const int nCopia = std::min(n, cpbs.n);
        for (int k = 0; k < nCopia; ++k) {
          dobleMD(cpbs.p + k) = px[static_cast<std::size_t>(k)];
          dobleMD(cpbs.p + cpbs.n + k) = py[static_cast<std::size_t>(k)];
        }
        // A polygon longer than CPBS is refused by CALBS, in its own words, before it is read.
        if (!arreglo("COOR_KN", kn) || !arreglo("COOR_BS", dib) || !arreglo("COOR_PS", ps) ||
            !arreglo("COOR_KBS", kbs))
          return falla();
        // CALBS leaves these two as they are for a degree other than 2 or 3, so from zero such a
        // row draws nothing.
        int nDib = 0, nKn = 0;
        const int antes = nMues;
        // n is passed by reference and grows by 3 for a closed curve, whose repeated first points
        // CALBS also writes into CPBS. The room there must cover them.
        CALBS(&dobleMD(kn.p), kn.n, n, &dobleMD(cpbs.p), cpbs.n, E(bs, num, 5), E(bs, num, 6), E(bs, num, 7), 0,
              E(bs, num, 8), &dobleMD(dib.p), dib.n, nDib, kSubdivisiones, &dobleMD(ps.p), ps.n, nMues, nptbs,
              ordinal, nKn, &dobleMD(w.p), w.n);
        if (EstadoProceso != 0) return false;
        const int desde = ordinal == 1 ? 0 : antes;
        if (nKbs + nKn > kbs.n) {
          AVISO1("IFERR", " ** ERROR ** ");
          AVISO1("IFERR", "  Dimension de puntos nodales del contorno insuficiente");
          AVISO1("IFERR", rt::listaLibre({"  Actual ", static_cast<long long>(kbs.n), " necesaria ",
                                          static_cast<long long>(nKbs + nKn)}));
          return falla();
        }
        // COOR_KN is overwritten by the next B-spline, so its knots are appended to COOR_KBS now.
        // The two arrays have different row counts, hence the different offsets for y.
        for (int k = 0; k < nKn; ++k) {
          dobleMD(kbs.p + nKbs + k) = dobleMD(kn.p + k);
          dobleMD(kbs.p + kbs.n + nKbs + k) = dobleMD(kn.p + kn.n + k);
        }
        nKbs += nKn;
        for (int k = desde; k < nMues; ++k) d.punto(dobleMD(ps.p + k), dobleMD(ps.p + ps.n + k), 5);
        int previo = 0;
        for (int k = 0; k < nDib; ++k) {
          const int q = d.punto(dobleMD(dib.p + k), dobleMD(dib.p + dib.n + k), 0);
          if (k > 0) d.linea(previo, q, 10);
          previo = q;
        }
      } else if (clase == 3) {
        if (!existeArco || num < 1 || num > arco.n) return fueraDeDatos("Contorno " + std::to_string(c));
        const int s = E(arco, num, 1), ts = E(arco, num, 2), k = E(arco, num, 3), tk = E(arco, num, 4);
        if (!referenciaGC(ts, s) || !referenciaGC(tk, k)) return fueraDeDatos("Arco " + std::to_string(num));
        double sx = 0, sy = 0, kx = 0, ky = 0;
        puntoGC(ts, s, sx, sy);
        puntoGC(tk, k, kx, ky);
        const double r = std::hypot(sx - kx, sy - ky);
        const double t1 = E(arco, num, 5) * kPi11 / 180.0, t2 = E(arco, num, 6) * kPi11 / 180.0;
        // A full turn computed from whole degrees may lie an ulp below the constant.
        const bool cerrado = t1 - t2 >= kVuelta - 1e-9;
        // An open arc spreads 24 points over 23 steps; a closed one uses 24 steps and a final line
        // back to the start. From 360 to 0 degrees the step is -15 and the last point lies at 15.
        // Only a turn given from the larger angle downwards counts as closed.
        const double paso = (t2 - t1) / (cerrado ? 24 : 23);
        double t = t1;
        int primero = 0, previo = 0;
        for (int j = 0; j < 24; ++j) {
          const int q = d.punto(kx + r * std::cos(t), ky + r * std::sin(t), 2);
          if (j == 0) primero = q;
          else d.linea(previo, q, 10);
          previo = q;
          t += paso;
        }
        if (cerrado) d.linea(previo, primero, 10);
      }
    }
  }

  if (poligono != 0) {
    for (int i = 1; i <= pc.n; ++i) {
      // Column 1 of INF_PC names the COOR_PF row from which the line to control point i starts.
      const int b = E(ipc, i, 1);
      if (b < 1 || b > pf.n) return fueraDeDatos("Punto de control " + std::to_string(i));
      const int q1 = d.punto(dobleMD(pf.p + b - 1), dobleMD(pf.p + pf.n + b - 1), 4);
      const int q2 = d.punto(dobleMD(pc.p + i - 1), dobleMD(pc.p + pc.n + i - 1), 1);
      d.linea(q1, q2, 12);
    }
  }

  // Both calls run whatever the three switches say, after the contour branch has filled the sample
  // points in COOR_PS.
  MCOOR_PD();
  if (EstadoProceso != 0) return false;
  MACT_CS();
  if (EstadoProceso != 0) return false;

  if (superelementos != 0) {
    Arreglo cse;
    // Positions are looked up here, after the two calls, instead of relying on the INF_SE position
    // taken at the start.
    if (!arreglo("COOR_SE", cse) || !arreglo("INF_SE", se)) return falla();
    for (int e = 1; e <= se.n; ++e) {
      const int cuenta = E(se, e, 1) == 1 ? 8 : (E(se, e, 1) == 2 ? 4 : 0);
      int primero = 0, previo = 0;
      // The index wraps at k = cuenta, so the first node is added again to close the outline: 8
      // nodes give 9 points and 8 lines. Types other than 1 and 2 have cuenta 0 and are skipped,
      // which also keeps the remainder from dividing by zero.
      for (int k = 0; k <= cuenta && cuenta > 0; ++k) {
        const int s = E(se, e, 2 + (k % cuenta));
        const int q = d.punto(dobleMD(cse.p + s - 1), dobleMD(cse.p + cse.n + s - 1), 3);
        if (k == 0) primero = q;
        else d.linea(previo, q, 9);
        previo = q;
      }
      (void)primero;
    }
  }
  return true;
}

}  // namespace

void DF_REPF(int contorno, int poligono, int superelementos) {
  diseno::ParDiseno par;
  if (!par.ok()) return ErrorIrrecuperable("DF_REPF");
  int existe = 0;
  // COOR_KN stands for its whole group of six, and CPUN1 below for its group of four: if the first
  // exists, the others are deleted with it.
  if (EXISTE("COOR_KN", existe) != 0) return ErrorIrrecuperable("DF_REPF");
  if (existe)
    for (const char* a : {"COOR_KN", "COOR_BS", "COOR_PS", "CPBS", "COOR_KBS", "COOR_SE"})
      if (BORRA(a) != 0) return ErrorIrrecuperable("DF_REPF");
  if (EXISTE("CPUN1", existe) != 0) return ErrorIrrecuperable("DF_REPF");
  if (existe)
    for (const char* a : {"CPUN1", "TPUN1", "CLIN1", "TLIN1"})
      if (BORRA(a) != 0) return ErrorIrrecuperable("DF_REPF");
  int p = 0, nptbs = 0, nsn = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  // The order of the chain matters: NPT_BS and the row count of INF_N_SE are read before the
  // arrays sized by them are created. With NPT_BS 10, COOR_PS gets 270 rows. p is overwritten by
  // each CREA, so it serves for no later access.
  if (CREA("CPUN1", "R", kDibujables, 2, 1, p) != 0 || CREA("TPUN1", "E", kDibujables, 1, 1, p) != 0 ||
      CREA("CLIN1", "E", kDibujables, 2, 1, p) != 0 || CREA("TLIN1", "E", kDibujables, 1, 1, p) != 0 ||
      LECMDE1("NPT_BS", nptbs) != 0 || nptbs < 1 || TAMANO("INF_N_SE", nsn, n2, n3, tipo, palabras) != 0 ||
      CREA("COOR_KN", "D", kNudos, 2, 1, p) != 0 || CREA("COOR_KBS", "D", kNudosContorno, 2, 1, p) != 0 ||
      CREA("COOR_BS", "D", kDibujo, 2, 1, p) != 0 || CREA("COOR_PS", "D", 27 * nptbs, 2, 1, p) != 0 ||
      CREA("CPBS", "D", kPoligono, 2, 1, p) != 0 || CREA("COOR_SE", "D", nsn, 2, 1, p) != 0)
    return ErrorIrrecuperable("DF_REPF");

  Dibujable d;
  // The error has already been raised inside, so nothing more is reported.
  if (!EDF_REPF(contorno, poligono, superelementos, d)) return;
  const int np = static_cast<int>(d.x.size()), nl = static_cast<int>(d.l1.size());
  // Nothing is written beyond the 500 rows.
  for (auto [cuantos, que] : {std::pair{np, "  Dimension de puntos insuficiente"},
                              std::pair{nl, "  Dimension de lineas insuficiente"}}) {
    if (cuantos <= kDibujables) continue;
    AVISO1("IFERR", "**ERROR**");
    AVISO1("IFERR", que);
    AVISO1("IFERR", rt::listaLibre({"  Actual ", static_cast<long long>(kDibujables), " Necesario ",
                                    static_cast<long long>(cuantos)}));
    return ErrorIrrecuperable("DF_REPF");
  }
  int pcp = 0, ptp = 0, pcl = 0, ptl = 0;
  if (BUSCA("CPUN1", pcp) != 0 || BUSCA("TPUN1", ptp) != 0 || BUSCA("CLIN1", pcl) != 0 || BUSCA("TLIN1", ptl) != 0)
    return ErrorIrrecuperable("DF_REPF");
  for (int i = 0; i < np; ++i) {
    realMD(pcp + i) = static_cast<float>(d.x[static_cast<std::size_t>(i)]);
    // The second column starts kDibujables rows on, the size at creation, so copying has to come
    // before REDUCE changes the row count.
    realMD(pcp + kDibujables + i) = static_cast<float>(d.y[static_cast<std::size_t>(i)]);
    enteroMD(ptp + i) = d.tipoPunto[static_cast<std::size_t>(i)];
  }
  for (int i = 0; i < nl; ++i) {
    enteroMD(pcl + i) = d.l1[static_cast<std::size_t>(i)];
    enteroMD(pcl + kDibujables + i) = d.l2[static_cast<std::size_t>(i)];
    enteroMD(ptl + i) = d.tipoLinea[static_cast<std::size_t>(i)];
  }
  // An array keeps one row: with no line at all, one zero row says so.
  const int qp = kDibujables - std::max(np, 1), ql = kDibujables - std::max(nl, 1);
  // REDUCE receives the number of rows to drop: 120 points remove 380. A full array is left alone.
  if ((qp > 0 && (REDUCE("CPUN1", qp, 0, 0) != 0 || REDUCE("TPUN1", qp, 0, 0) != 0)) ||
      (ql > 0 && (REDUCE("CLIN1", ql, 0, 0) != 0 || REDUCE("TLIN1", ql, 0, 0) != 0)))
    return ErrorIrrecuperable("DF_REPF");
}

void PUNREC(const double U[2], const double W[2], int n, double* puntos, int cap) {
  if (n < 1) return;
  puntos[0] = U[0];
  puntos[cap] = U[1];
  if (n < 2) return;
  // With n = 5 the fractions are 0.25, 0.5 and 0.75. The end point is copied from W afterwards, so
  // rounding gathered in f cannot displace it.
  const double paso = 1.0 / (n - 1);
  double f = 0.0;
  for (int k = 2; k <= n - 1; ++k) {
    f += paso;
    puntos[k - 1] = U[0] + f * (W[0] - U[0]);
    puntos[cap + k - 1] = U[1] + f * (W[1] - U[1]);
  }
  puntos[n - 1] = W[0];
  puntos[cap + n - 1] = W[1];
}

// Angles are in degrees, and y values start cap places after x. From 0 to 90 with n = 4 the step
// is 30 and the last point falls on 90. From 360 to 0 with n = 12 the arc is closed, the last
// point lies at 30 and the start is not repeated; 'c' tells the caller so. A single point on an
// open arc takes step 0, avoiding a division by n - 1 = 0.
char PUNARCO(const double c[2], double r, double a1, double a2, int n, double* puntos, int cap) {
  const double t1 = a1 * kPi11 / 180.0, t2 = a2 * kPi11 / 180.0;
  const bool cerrado = t1 - t2 >= kVuelta - 1e-9;
  const double paso = n > 1 || cerrado ? (t2 - t1) / (cerrado ? n : n - 1) : 0.0;
  double t = t1;
  for (int k = 0; k < n; ++k) {
    puntos[k] = c[0] + r * std::cos(t);
    puntos[cap + k] = c[1] + r * std::sin(t);
    t += paso;
  }
  return cerrado ? 'c' : 'a';
}

}  // namespace korvane

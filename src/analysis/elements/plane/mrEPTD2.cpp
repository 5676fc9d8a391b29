// Element matrices of the plane elements: shape functions, Jacobian and strain-displacement
// matrix, elasticity matrix, and the stiffness and stress matrices of one element.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/elements/plane/plano_interno.h"
#include "analysis/elements/plane/planos.h"
#include "platform/rt/formato.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using plano::en;
using plano::es15;
using plano::escribe;
using plano::ent;

namespace {

const char* const kCabecera = " ** ERROR ** en datos para analisis";
const char* const kCabeceraDistorsion = " ** ERROR ** en datos para análisis";

std::string paraElemento(int e) { return "    para el elemento" + ent(e); }

// A Jacobian this small against its own terms is a vanishing one: rounding of an exact zero.
constexpr double kJacobianoNulo = 1e-10;

// Twice the signed area of the polygon of nodes 1..n (in the element's plane).
double area2(const double* xy, std::initializer_list<int> nudos) {
  const std::vector<int> v(nudos);
  double a = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const int p = v[i], q = v[(i + 1) % v.size()];
    a += xy[2 * p] * xy[2 * q + 1] - xy[2 * q] * xy[2 * p + 1];
  }
  return a;
}

// What the user can mend in a refused element: the order of its nodes, when that is what the
// coordinates tell, or else what the order must be.
std::vector<std::string> pistaOrden(const double* xy, int k) {
  const std::vector<std::string> orden = {
      "    Dé primero los 4 vértices en sentido antihorario y después los nudos",
      "    intermedios de los lados 1-2, 2-3, 3-4 y 4-1."};
  auto con = [&](std::string primera) {
    std::vector<std::string> v = {std::move(primera)};
    v.insert(v.end(), orden.begin(), orden.end());
    return v;
  };
  if (k == 8 && area2(xy, {0, 1, 2, 3, 4, 5, 6, 7}) > 0) {
    // Nodes given around the outline, a vertex and a mid-side node in turn: the second, fourth,
    // sixth and eighth lie halfway between their neighbours.
    double tamano = 0, lejos = 0;
    for (int i = 0; i < 8; ++i)
      tamano = std::max(tamano, std::hypot(xy[2 * i] - xy[0], xy[2 * i + 1] - xy[1]));
    for (int m = 1; m < 8; m += 2) {
      const int a = m - 1, b = (m + 1) % 8;
      lejos = std::max(lejos, std::hypot(xy[2 * m] - 0.5 * (xy[2 * a] + xy[2 * b]),
                                          xy[2 * m + 1] - 0.5 * (xy[2 * a + 1] + xy[2 * b + 1])));
    }
    if (lejos <= 0.25 * tamano) return con("    Sus nudos van por el contorno: un vértice y un intermedio cada vez.");
  }
  if (area2(xy, {0, 1, 2, 3}) < 0) return con("    Sus vértices (sus cuatro primeros nudos) van en sentido horario.");
  if (k > 4) return con("    Compruebe su forma y el orden de sus nudos.");
  return {"    Compruebe su forma y el orden de sus nudos: sus vértices en sentido antihorario."};
}

}  // namespace

void coordenadasNaturalesPlano(int j, double& xi, double& eta) {
  static const double x[9] = {-1, 1, 1, -1, 0, 1, 0, -1, 0};
  static const double y[9] = {-1, -1, 1, 1, -1, 0, 1, 0, 0};
  xi = x[j - 1];
  eta = y[j - 1];
}

void FORMEPTD(double xi, double eta, int k, double* n, double* dn) {
  for (int j = 0; j < k; ++j) n[j] = dn[2 * j] = dn[2 * j + 1] = 0.0;
  // Corners.
  const double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
  for (int j = 0; j < 4; ++j) {
    n[j] = (1 + sx[j] * xi) * (1 + sy[j] * eta) / 4;
    dn[2 * j] = sx[j] * (1 + sy[j] * eta) / 4;
    dn[2 * j + 1] = sy[j] * (1 + sx[j] * xi) / 4;
  }
  // Mid-side nodes present: 5 (eta = -1), 6 (xi = 1), 7 (eta = 1), 8 (xi = -1).
  for (int j = 4; j < k && j < 8; ++j) {
    if (j == 4 || j == 6) {
      const double s = j == 4 ? -1 : 1;
      n[j] = (1 - xi * xi) * (1 + s * eta) / 2;
      dn[2 * j] = -xi * (1 + s * eta);
      dn[2 * j + 1] = s * (1 - xi * xi) / 2;
    } else {
      const double s = j == 5 ? 1 : -1;
      n[j] = (1 + s * xi) * (1 - eta * eta) / 2;
      dn[2 * j] = s * (1 - eta * eta) / 2;
      dn[2 * j + 1] = -eta * (1 + s * xi);
    }
    // Each corner of the side loses half of the mid-side function.
    const int a = j - 4, b = (j - 3) % 4;
    for (int c : {a, b}) {
      n[c] -= n[j] / 2;
      dn[2 * c] -= dn[2 * j] / 2;
      dn[2 * c + 1] -= dn[2 * j + 1] / 2;
    }
  }
}

int DERIEPTD(int unidad, const double* xy, double xi, double eta, const double* st, double& detJ,
             double* b, int k, int elemento, bool nuloAdmitido) {
  double n[8], dn[16];
  FORMEPTD(xi, eta, k, n, dn);
  double jac[4];
  plano::jacobiano(dn, xy, k, jac);
  const double j11 = jac[0], j12 = jac[1], j21 = jac[2], j22 = jac[3];
  detJ = j11 * j22 - j12 * j21;
  const double escala = std::fabs(j11 * j22) + std::fabs(j12 * j21);
  const bool nulo = !nuloAdmitido && detJ <= kJacobianoNulo * escala;
  if (detJ < 0 || nulo) {
    std::vector<std::string> l = {kCabeceraDistorsion, "    Elemento" + ent(elemento) + " muy distorsionado",
                                  "    Determinante del Jacobiano =" + analisis::num(detJ, "E12.3")};
    for (std::string& p : pistaOrden(xy, k)) l.push_back(std::move(p));
    escribe(unidad, l);
    return 1;
  }
  const double q = detJ > 1e-8 ? detJ : 1e-8;
  const int nc = 3 * k;
  for (int j = 0; j < 3 * nc; ++j) b[j] = 0.0;
  for (int j = 0; j < k; ++j) {
    const double dx = (j22 * dn[2 * j] - j12 * dn[2 * j + 1]) / q;
    const double dy = (-j21 * dn[2 * j] + j11 * dn[2 * j + 1]) / q;
    // In-plane block (ex, ey, gxy) x (u', v') turned to the three global directions by the first
    // two rows of the axes.
    for (int d = 0; d < 3; ++d) {
      const double r1 = st[0 + 3 * d], r2 = st[1 + 3 * d];
      double* col = b + 3 * (3 * j + d);
      col[0] = dx * r1;
      col[1] = dy * r2;
      col[2] = dy * r1 + dx * r2;
    }
  }
  return 0;
}

int ELASEPTD(int unidad, int elemento, int subtipo, double e, double nu, double* d) {
  if (e <= 0) {
    escribe(unidad, {kCabecera, "    Modulo de elasticidad no válido (" + es15(e) + ")",
                     paraElemento(elemento)});
    return 1;
  }
  // Plane strain needs Nu below 0.5: at 0.5 the factor 1 - 2Nu vanishes.
  if (nu <= 0 || nu > 0.5 || (deformacionPlana(subtipo) && nu >= 0.5)) {
    escribe(unidad, {kCabecera, "    Módulo de Poisson no válido (" + es15(nu) + ")",
                     paraElemento(elemento)});
    return 1;
  }
  for (int i = 0; i < 9; ++i) d[i] = 0.0;
  if (tensionPlana(subtipo)) {
    const double c = e / (1 - nu * nu);
    d[0] = d[4] = c;
    d[1] = d[3] = nu * c;
    d[8] = (1 - nu) * c / 2;
  } else if (deformacionPlana(subtipo)) {
    const double c = e * (1 - nu) / ((1 + nu) * (1 - 2 * nu));
    d[0] = d[4] = c;
    d[1] = d[3] = nu * c / (1 - nu);
    d[8] = c * (1 - 2 * nu) / (2 * (1 - nu));
  } else {
    escribe(unidad, {kCabecera, "    Tipo de elemento plano no válido (" + ent(subtipo) + ")",
                     paraElemento(elemento)});
    return 1;
  }
  return 0;
}

void ecuacionesPlano(const int* ie, int filas, int r, int k, const int* nudi, int numax,
                     const int* necu, int nu, int* ml) {
  for (int j = 1; j <= k; ++j) {
    const int f = plano::filaNudo(en(ie, filas, r, j), nudi, numax, nu);
    for (int d = 1; d <= 3; ++d) ml[3 * (j - 1) + d - 1] = f ? en(necu, nu, f, d) : 0;
  }
}

namespace {

// db := f D B (3 x nc), D 3 x 3 and B 3 x nc by columns.
void productoDB(const double* d, const double* b, int nc, double f, double* db) {
  for (int c = 0; c < nc; ++c)
    for (int i = 0; i < 3; ++i) {
      double s = 0;
      for (int m = 0; m < 3; ++m) s += d[i + 3 * m] * b[m + 3 * c];
      db[i + 3 * c] = f * s;
    }
}

}  // namespace

int mrEPTD2(int unidad, int elemento, int r, const int* nudi, int numax, const double* coor,
            int nu, const double* prom, int npm, const double* proe, int npg, int subtipo, int k,
            const int* ie, int filas, const double* st, double* dbst, double* dbne, double* rig) {
  const int nc = 3 * k;
  const int m = en(ie, filas, r, k + 1);
  if (m < 1 || m > npm) {
    escribe(unidad, {kCabecera, "    Hay un numero de grupo de material fuera de rango (" +
                                    ent(m) + ")",
                     paraElemento(elemento)});
    return 1;
  }
  double e = en(prom, npm, m, 1);
  const double nuM = en(prom, npm, m, 3);
  double f[4] = {1, 1, 1, 1};
  if (Isolineas.activo == 1) {
    if (Isolineas.EGAUSS == 0) {
      double s = 0;
      for (int i = 1; i <= 4; ++i) s += factorIsolinea(elemento, i);
      e *= s / 4;
    } else {
      for (int i = 1; i <= 4; ++i) f[i - 1] = factorIsolinea(elemento, i);
    }
  }
  const int p = en(ie, filas, r, k + 2);
  if (p < 1 || p > npg) {
    escribe(unidad, {kCabecera, "    Hay un numero de grupo de propiedades fuera de rango (" +
                                    ent(p) + ")",
                     paraElemento(elemento)});
    return 1;
  }
  double t = 1.0;
  if (!deformacionPlana(subtipo)) {
    t = en(proe, npg, p, 1);
    if (t <= 0) {
      escribe(unidad, {kCabecera, "    Hay un espesor no positivo (" + es15(t) + ")",
                       paraElemento(elemento)});
      return 1;
    }
  }
  double d[9];
  if (ELASEPTD(unidad, elemento, subtipo, e, nuM, d) != 0) return 1;

  double xy[16];
  for (int j = 1; j <= k; ++j) {
    const int nudo = en(ie, filas, r, j);
    const int fila = plano::filaNudo(nudo, nudi, numax, nu);
    if (fila == 0) {
      // The area check sees only the corners: a mid-side node may still be undefined.
      escribe(unidad, {kCabecera, "    Existe un elemento (" + ent(elemento) + ")",
                       "    conectado a un nudo no definido: " + ent(nudo)});
      return 1;
    }
    const double X[3] = {en(coor, nu, fila, 1), en(coor, nu, fila, 2), en(coor, nu, fila, 3)};
    if (X[2] != 0) {
      escribe(unidad, {kCabecera, "    Nudo" + ent(nudo) + " fuera del plano XOY (Z=" + es15(X[2]) +
                                      ")",
                       paraElemento(elemento)});
      return 1;
    }
    xy[2 * (j - 1)] = st[0] * X[0] + st[3] * X[1] + st[6] * X[2];
    xy[2 * (j - 1) + 1] = st[1] * X[0] + st[4] * X[1] + st[7] * X[2];
  }

  const int lt = nc * (nc + 1) / 2;
  for (int i = 0; i < lt; ++i) rig[i] = 0.0;
  std::vector<double> b(3 * nc), db(3 * nc);
  const double xg[4] = {-kGaussPlano, kGaussPlano, kGaussPlano, -kGaussPlano};
  const double yg[4] = {-kGaussPlano, -kGaussPlano, kGaussPlano, kGaussPlano};
  for (int i = 0; i < 4; ++i) {
    double detJ;
    if (DERIEPTD(unidad, xy, xg[i], yg[i], st, detJ, b.data(), k, elemento) != 0) return 1;
    const double w = detJ * t;
    double* dbi = dbst + static_cast<std::ptrdiff_t>(3) * nc * i;
    productoDB(d, b.data(), nc, f[i], dbi);
    int pos = 0;
    for (int a = 0; a < nc; ++a)
      for (int c = a; c < nc; ++c, ++pos) {
        const double s = b[3 * a] * dbi[3 * c] + b[3 * a + 1] * dbi[3 * c + 1] +
                         b[3 * a + 2] * dbi[3 * c + 2];
        rig[pos] += w * s;
      }
  }
  for (int a = 0, pos = 0; a < nc; pos += nc - a, ++a)
    if (rig[pos] < 0) {
      escribe(unidad, {kCabecera, "    Diagonal principal negativa (" + es15(rig[pos]) + ")",
                       paraElemento(elemento) + " (Componente " + ent(a + 1) + ")"});
      return 1;
    }
  for (int j = 1; j <= k + 1; ++j) {
    double xi, eta, detJ;
    coordenadasNaturalesPlano(j <= k ? j : 9, xi, eta);
    // At a node that coincides with another node of the element (a collapsed quadrilateral) the
    // Jacobian vanishes by construction; its strains stay bounded.
    bool colapsado = false;
    for (int o = 1; j <= k && o <= k; ++o)
      if (o != j && xy[2 * (o - 1)] == xy[2 * (j - 1)] && xy[2 * o - 1] == xy[2 * j - 1])
        colapsado = true;
    if (DERIEPTD(unidad, xy, xi, eta, st, detJ, b.data(), k, elemento, colapsado) != 0) return 1;
    productoDB(d, b.data(), nc, 1.0, dbne + static_cast<std::ptrdiff_t>(3) * nc * (j - 1));
  }
  return 0;
}

}  // namespace korvane

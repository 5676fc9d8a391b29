// A small plane model of the tests, its own direct-stiffness assembly and a dense solve, so that
// the element workers can be checked on whole meshes against closed-form answers.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "rt/carpeta.h"

namespace korvane::prueba {

// Errors file of a test on its own unit, read back as text.
class ArchivoErrores {
 public:
  ArchivoErrores() : ruta_(dir_.archivo("errores.err")) {
    EXPECT_EQ(rt::abreUnidad(unidad_, ruta_, rt::Forma::Formateado, rt::Estado::Reemplazar), 0) << ruta_;
  }
  ~ArchivoErrores() { static_cast<void>(rt::cierraUnidad(unidad_)); }
  int unidad() const { return unidad_; }
  std::string texto() {
    rt::vacia(unidad_);
    return utf8ACp1252(bytesDe(ruta_));
  }

 private:
  CarpetaTemporal dir_;
  std::string ruta_;
  int unidad_ = 71;
};

// Area of a quadrilateral from its corners (x, y of 4), as the triangles 1-2-3 and 3-4-1.
inline double areaEsquinas(const double* x, const double* y) {
  const double d1 = (x[1] - x[0]) * (y[2] - y[1]) - (y[1] - y[0]) * (x[2] - x[1]);
  const double d2 = (x[3] - x[2]) * (y[0] - y[3]) - (y[3] - y[2]) * (x[0] - x[3]);
  return std::fabs(d1 / 2) + std::fabs(d2 / 2);
}

struct Malla {
  int subtipo = 1, k = 4;
  double E = 1, nu = 0.25, t = 1;
  std::vector<double> x, y;            // node n at index n-1
  std::vector<std::vector<int>> elems;  // node numbers, k each

  int nudos() const { return static_cast<int>(x.size()); }
  Malla& material(double modulo, double poisson, double espesor) {
    E = modulo;
    nu = poisson;
    t = espesor;
    return *this;
  }
  int nudo(double px, double py) {
    x.push_back(px);
    y.push_back(py);
    return nudos();
  }
};

// Rectangular mesh of nx x ny elements on [x0, x0 + lx] x [y0, y0 + ly], 4 or 8 nodes.
inline Malla rectangular(int k, int nx, int ny, double x0, double y0, double lx, double ly) {
  Malla m;
  m.k = k;
  const int paso = k == 8 ? 2 : 1;
  const int ni = paso * nx, nj = paso * ny;
  std::map<std::pair<int, int>, int> id;
  for (int j = 0; j <= nj; ++j)
    for (int i = 0; i <= ni; ++i) {
      if (k == 8 && i % 2 == 1 && j % 2 == 1) continue;
      id[{i, j}] = m.nudo(x0 + lx * i / ni, y0 + ly * j / nj);
    }
  for (int ey = 0; ey < ny; ++ey)
    for (int ex = 0; ex < nx; ++ex) {
      const int i = paso * ex, j = paso * ey, s = paso;
      std::vector<int> e = {id[{i, j}], id[{i + s, j}], id[{i + s, j + s}], id[{i, j + s}]};
      if (k == 8) {
        e.push_back(id[{i + 1, j}]);
        e.push_back(id[{i + 2, j + 1}]);
        e.push_back(id[{i + 1, j + 2}]);
        e.push_back(id[{i, j + 1}]);
      }
      m.elems.push_back(e);
    }
  return m;
}

// One square element of side 2 centred at the origin, E = 1, Nu = 0.25, t = 1.
inline Malla cuadrado(int k = 4) {
  Malla m = rectangular(k, 1, 1, -1, -1, 2, 2);
  m.material(1, 0.25, 1);
  return m;
}

// The model arrays of one group as the analysis keeps them, the dense system and its solution.
// Every X and Y direction is an equation (supports are handled by the solve, so that prescribed
// displacements other than zero can be given); Z is restrained.
struct Analisis {
  const Malla& m;
  int unidad;
  int nu = 0, ne = 0, nc = 0;
  std::vector<int> nudi, necu, ie, ml;
  std::vector<double> coor, prom, proe, lon, st, dbst, dbne, rig, de, te, tn;
  std::vector<double> K, f;               // neq x neq dense, loads
  std::map<int, double> fijos;            // equation -> prescribed displacement
  std::vector<double> reaccion;           // K u - f at every equation

  Analisis(const Malla& malla, int u) : m(malla), unidad(u) {
    nu = m.nudos();
    ne = static_cast<int>(m.elems.size());
    nc = 3 * m.k;
    nudi.resize(nu);
    coor.assign(3 * nu, 0.0);
    necu.assign(6 * nu, -1);
    for (int n = 1; n <= nu; ++n) {
      nudi[n - 1] = n;
      coor[n - 1] = m.x[n - 1];
      coor[n - 1 + nu] = m.y[n - 1];
      necu[n - 1] = 2 * n - 1;
      necu[n - 1 + nu] = 2 * n;
    }
    const int filas = ne, cols = m.k + 4;
    ie.assign(filas * cols, 0);
    for (int e = 0; e < ne; ++e) {
      for (int j = 0; j < m.k; ++j) ie[e + filas * j] = m.elems[e][j];
      ie[e + filas * m.k] = 1;
      ie[e + filas * (m.k + 1)] = 1;
    }
    prom = {m.E, m.E / (2 * (1 + m.nu)), m.nu};
    proe = {m.t};
    lon.resize(ne);
    for (int e = 0; e < ne; ++e) {
      double x[4], y[4];
      for (int j = 0; j < 4; ++j) {
        x[j] = m.x[m.elems[e][j] - 1];
        y[j] = m.y[m.elems[e][j] - 1];
      }
      lon[e] = areaEsquinas(x, y);
    }
    st.assign(9 * ne, 0.0);
    ml.assign(nc * ne, 0);
    dbst.assign(3 * nc * 4 * ne, 0.0);
    dbne.assign(3 * nc * (m.k + 1) * ne, 0.0);
    rig.assign(nc * (nc + 1) / 2 * ne, 0.0);
  }

  int neq() const { return 2 * nu; }

  // Element matrices and the assembled stiffness; result of the first element that fails.
  int matrices() {
    const int n = neq();
    K.assign(static_cast<std::size_t>(n) * n, 0.0);
    f.assign(n, 0.0);
    const int lt = nc * (nc + 1) / 2;
    for (int e = 1; e <= ne; ++e) {
      double* s = &st[9 * (e - 1)];
      s[0] = s[4] = s[8] = 1.0;
      int* mle = &ml[nc * (e - 1)];
      ecuacionesPlano(ie.data(), ne, e, m.k, nudi.data(), nu, necu.data(), nu, mle);
      double* r = &rig[lt * (e - 1)];
      const int res = mrEPTD2(unidad, e, e, nudi.data(), nu, coor.data(), nu, prom.data(), 1,
                              proe.data(), 1, m.subtipo, m.k, ie.data(), ne, s,
                              &dbst[3 * nc * 4 * (e - 1)], &dbne[3 * nc * (m.k + 1) * (e - 1)], r);
      if (res != 0) return res;
      for (int a = 0, p = 0; a < nc; ++a)
        for (int b = a; b < nc; ++b, ++p) {
          if (mle[a] <= 0 || mle[b] <= 0) continue;
          K[(mle[a] - 1) + static_cast<std::size_t>(n) * (mle[b] - 1)] += r[p];
          if (a != b) K[(mle[b] - 1) + static_cast<std::size_t>(n) * (mle[a] - 1)] += r[p];
        }
    }
    return 0;
  }

  void fija(int nudo, int dir, double valor = 0.0) { fijos[2 * (nudo - 1) + dir] = valor; }
  void carga(int nudo, int dir, double valor) { f[2 * (nudo - 1) + dir - 1] += valor; }

  // Dense solve with the prescribed displacements, then the reactions.
  void resuelve() {
    const int n = neq();
    std::vector<double> A = K, b = f;
    for (auto [q, v] : fijos) {
      const int i = q - 1;
      for (int r = 0; r < n; ++r) {
        b[r] -= A[r + static_cast<std::size_t>(n) * i] * v;
        A[r + static_cast<std::size_t>(n) * i] = 0;
        A[i + static_cast<std::size_t>(n) * r] = 0;
      }
      A[i + static_cast<std::size_t>(n) * i] = 1;
      b[i] = v;
    }
    for (int c = 0; c < n; ++c) {
      int piv = c;
      for (int r = c + 1; r < n; ++r)
        if (std::fabs(A[r + static_cast<std::size_t>(n) * c]) >
            std::fabs(A[piv + static_cast<std::size_t>(n) * c]))
          piv = r;
      for (int j = 0; j < n; ++j)
        std::swap(A[c + static_cast<std::size_t>(n) * j], A[piv + static_cast<std::size_t>(n) * j]);
      std::swap(b[c], b[piv]);
      const double d = A[c + static_cast<std::size_t>(n) * c];
      for (int r = c + 1; r < n; ++r) {
        const double l = A[r + static_cast<std::size_t>(n) * c] / d;
        if (l == 0) continue;
        for (int j = c; j < n; ++j)
          A[r + static_cast<std::size_t>(n) * j] -= l * A[c + static_cast<std::size_t>(n) * j];
        b[r] -= l * b[c];
      }
    }
    de.assign(n, 0.0);
    for (int r = n - 1; r >= 0; --r) {
      double s = b[r];
      for (int j = r + 1; j < n; ++j) s -= A[r + static_cast<std::size_t>(n) * j] * de[j];
      de[r] = s / A[r + static_cast<std::size_t>(n) * r];
    }
    reaccion.assign(n, 0.0);
    for (int r = 0; r < n; ++r) {
      double s = -f[r];
      for (int j = 0; j < n; ++j) s += K[r + static_cast<std::size_t>(n) * j] * de[j];
      reaccion[r] = s;
    }
  }

  double ux(int nudo) const { return de[2 * nudo - 2]; }
  double uy(int nudo) const { return de[2 * nudo - 1]; }
  int npt() const { return m.k + 5; }

  // Element stresses (whole group in memory) and nodal stresses of the state.
  int tensiones() {
    te.assign(static_cast<std::size_t>(10) * npt() * ne, 0.0);
    BloquesPlano b;
    b.ml = ml.data();
    b.dbst = dbst.data();
    b.dbne = dbne.data();
    if (EPTDTE(unidad, "Tensiones", m.subtipo, m.k, 1, ne, ne, ie.data(), ne, prom.data(), 1,
               proe.data(), 1, lon.data(), b, de.data(), te.data(), npt()) != 0)
      return 1;
    tn.assign(10 * nu, 0.0);
    const int igru[4] = {3, ne, m.subtipo, m.k};
    const int* ies[1] = {ie.data()};
    const int filas[1] = {ne};
    int sinPlanos = 1;
    return MTTNKH(unidad, igru, 1, nudi.data(), nu, te.data(), 10, npt(), ne, tn.data(), nu,
                  sinPlanos, {ies, filas}, prom.data(), 1, proe.data(), 1, lon.data());
  }
  // Value v (1..10) of element e at point p (1 centre, 2..5 Gauss points, 5 + j node j).
  double punto(int e, int p, int v) const {
    return te[(v - 1) + 10 * ((p - 1) + static_cast<std::size_t>(npt()) * (e - 1))];
  }
  double nodal(int nudo, int v) const { return tn[(v - 1) + 10 * (nudo - 1)]; }
};

// The 8-node cantilever L = 10, h = 1, t = 0.1, E = 1e4, Nu = 0.3 of five 2 x 1 elements on
// y in [-0.5, 0.5], X held at x = 0 and Y at (0, 0), bent by the forces +1 and -1 at the tip
// corners (M = 1), solved.
struct VoladizoFlexion {
  Malla m = rectangular(8, 5, 1, 0, -0.5, 10, 1).material(1e4, 0.3, 0.1);
  ArchivoErrores err;
  Analisis a{m, err.unidad()};
  int punta = 0;  // the tip node on the neutral axis
  int resultado = 0;
  VoladizoFlexion() {
    resultado = a.matrices();
    for (int n = 1; n <= m.nudos(); ++n) {
      const double x = m.x[n - 1], y = m.y[n - 1];
      if (x == 0) a.fija(n, 1);
      if (x == 0 && y == 0) a.fija(n, 2);
      if (x == 10) a.carga(n, 1, 2 * y);
      if (x == 10 && y == 0) punta = n;
    }
    a.resuelve();
  }
};

}  // namespace korvane::prueba

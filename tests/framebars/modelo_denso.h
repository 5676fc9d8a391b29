// A small frame model solved with a dense matrix, built only from the frame-bar workers, so
// that the workers can be checked against closed-form structural results.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "analysis/analysis.h"

namespace korvane::prueba {

// The section of the worked examples: steel, A = 0.01, It = 2e-4, Iy = 1e-4, Iz = 5e-5.
inline SeccionBarraRigida seccionPrueba(double G) {
  SeccionBarraRigida s;
  s.E = 2.1e8;
  s.G = G;
  s.A = 0.01;
  s.It = 2e-4;
  s.Iy = 1e-4;
  s.Iz = 5e-5;
  return s;
}

struct BarraModelo {
  int i = 0, j = 0;  // node indices, 0-based
  SeccionBarraRigida s;
  std::array<double, 3> referencia{};  // reference point of the local axes
  int mascaraI = 0, mascaraJ = 0;
};

struct CargaBarraModelo {
  int barra = 0;
  int codigo = 0;
  std::array<double, 12> fb{};
};

class ModeloDenso {
 public:
  std::vector<std::array<double, 3>> nudos;
  std::vector<std::array<bool, 6>> fijos;  // restrained degrees of freedom of each node
  std::vector<BarraModelo> barras;
  std::vector<std::array<double, 6>> cargasNudo;
  std::vector<CargaBarraModelo> cargasBarra;
  std::vector<std::pair<int, double>> termicas;  // bar, axial force E A alfa dT

  int nudo(double x, double y, double z) {
    nudos.push_back({x, y, z});
    fijos.push_back({});
    cargasNudo.push_back({});
    return static_cast<int>(nudos.size()) - 1;
  }
  void fija(int n, std::array<bool, 6> f) { fijos[n] = f; }

  // Equation numbers as the analysis gives them: free 1..NEQ, restrained -1..-NR.
  void numera() {
    neq_ = 0;
    int nr = 0;
    necu_.assign(nudos.size(), {});
    for (std::size_t n = 0; n < nudos.size(); ++n)
      for (int d = 0; d < 6; ++d) necu_[n][d] = fijos[n][d] ? -(++nr) : ++neq_;
  }

  std::array<int, 12> ml(const BarraModelo& b) const {
    std::array<int, 12> m{};
    for (int d = 0; d < 6; ++d) {
      m[d] = necu_[b.i][d];
      m[6 + d] = necu_[b.j][d];
    }
    return m;
  }

  // Assembles, solves and computes the end forces of every bar; false when a worker failed.
  bool resuelve() {
    numera();
    std::vector<double> K(static_cast<std::size_t>(neq_) * neq_, 0.0);
    std::vector<double> f(neq_, 0.0);
    stri_.assign(barras.size(), {});
    fr_.assign(barras.size(), {});
    std::vector<std::array<double, 9>> rot(barras.size());
    for (std::size_t e = 0; e < barras.size(); ++e) {
      const BarraModelo& b = barras[e];
      double L = 0;
      if (ejesBarraRigida(nudos[b.i].data(), nudos[b.j].data(), b.referencia.data(),
                          rot[e].data(), L) != FalloEjes::Ninguno)
        return false;
      double k[144], ril[78], rig[78];
      EXPECT_EQ(rigidezLocalBarraRigida(b.s, L, false, 0.0, true, k), 0);
      EXPECT_EQ(condensaLiberaciones(k, nullptr, b.mascaraI, b.mascaraJ, nullptr), 0);
      empaqueta12(k, ril);
      transformaBarraRigida(ril, rot[e].data(), stri_[e].data(), rig);
      const auto m = ml(b);
      int p = 0;
      for (int r = 0; r < 12; ++r)
        for (int c = r; c < 12; ++c, ++p) {
          if (m[r] <= 0 || m[c] <= 0) continue;
          K[(m[r] - 1) + neq_ * (m[c] - 1)] += rig[p];
          if (r != c) K[(m[c] - 1) + neq_ * (m[r] - 1)] += rig[p];
        }
    }
    for (std::size_t n = 0; n < nudos.size(); ++n)
      for (int d = 0; d < 6; ++d)
        if (necu_[n][d] > 0) f[necu_[n][d] - 1] += cargasNudo[n][d];
    auto equivalente = [&](int e, const double* fe) {
      const auto m = ml(barras[e]);
      sumaCargasEquivalentes(rot[e].data(), fe, m.data(), f.data());
      for (int r = 0; r < 12; ++r) fr_[e][r] += fe[r];
    };
    for (const auto& c : cargasBarra) {
      const BarraModelo& b = barras[c.barra];
      double fe[12], k[144];
      double L = std::sqrt(dist2(nudos[b.i], nudos[b.j]));
      if (fuerzasEmpotramiento(c.codigo, c.fb.data(), L, fe) != FalloCarga::Ninguno) return false;
      EXPECT_EQ(rigidezLocalBarraRigida(b.s, L, false, 0.0, true, k), 0);
      if (condensaLiberaciones(k, fe, b.mascaraI, b.mascaraJ, nullptr) != 0) return false;
      equivalente(c.barra, fe);
    }
    for (const auto& [e, axil] : termicas) {
      double fe[12];
      fuerzasEmpotramientoTermicas(axil, fe);
      equivalente(e, fe);
    }
    if (!gauss(K, f)) return false;
    de_ = f;
    es_.assign(barras.size(), {});
    for (std::size_t e = 0; e < barras.size(); ++e) {
      const auto m = ml(barras[e]);
      esfuerzosBarraRigida(m.data(), stri_[e].data(), de_.data(), fr_[e].data(), 1.0,
                           es_[e].data());
    }
    return true;
  }

  // Displacement of degree of freedom d (0-based) of node n, 0 when restrained.
  double u(int n, int d) const {
    const int q = necu_[n][d];
    return q > 0 ? de_[q - 1] : 0.0;
  }
  // End force r (1 to 12) of bar e in its local axes.
  double es(int e, int r) const { return es_[e][r - 1]; }

 private:
  int neq_ = 0;
  std::vector<std::array<int, 6>> necu_;
  std::vector<std::array<double, 144>> stri_;
  std::vector<std::array<double, 12>> fr_;
  std::vector<std::array<double, 12>> es_;
  std::vector<double> de_;

  static double dist2(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    double s = 0;
    for (int i = 0; i < 3; ++i) s += (b[i] - a[i]) * (b[i] - a[i]);
    return s;
  }

  // Gaussian elimination with partial pivoting; x replaces b.
  bool gauss(std::vector<double>& A, std::vector<double>& b) const {
    const int n = neq_;
    for (int c = 0; c < n; ++c) {
      int piv = c;
      for (int r = c + 1; r < n; ++r)
        if (std::fabs(A[r + n * c]) > std::fabs(A[piv + n * c])) piv = r;
      if (std::fabs(A[piv + n * c]) < 1e-30) return false;
      if (piv != c) {
        for (int k = 0; k < n; ++k) std::swap(A[c + n * k], A[piv + n * k]);
        std::swap(b[c], b[piv]);
      }
      for (int r = c + 1; r < n; ++r) {
        const double m = A[r + n * c] / A[c + n * c];
        if (m == 0.0) continue;
        for (int k = c; k < n; ++k) A[r + n * k] -= m * A[c + n * k];
        b[r] -= m * b[c];
      }
    }
    for (int r = n - 1; r >= 0; --r) {
      double v = b[r];
      for (int k = r + 1; k < n; ++k) v -= A[r + n * k] * b[k];
      b[r] = v / A[r + n * r];
    }
    return true;
  }
};

}  // namespace korvane::prueba

// The judge of the pivots that both reductions of a band block share.
#pragma once
#include <cmath>
#include <vector>

#include "analysis/nucleo.h"

namespace korvane::analisis {

// Judges every pivot of a block as it is formed, against the diagonal its equation had before
// any reduction (the block's own when no diagonals are given): the smallest pivot, the singular
// flag, the bad rows and their reports, each bad pivot reported once.
class JuezPivotes {
 public:
  JuezPivotes(const double* a, int n, const double* diag0, double tol, int informarTodos,
              double& pivMin, bool& singular, char* malo, const InformePivote& informe)
      : diag0_(diag0), tol_(tol), informarTodos_(informarTodos), pivMin_(pivMin),
        singular_(singular), malo_(malo), informe_(informe) {
    // A pivot that has lost nearly all of its diagonal belongs to an equation without stiffness
    // of its own (a mechanism), whatever the scale of the model.
    if (!diag0_) {
      propia_.assign(a, a + n);
      diag0_ = propia_.data();
    }
    for (int i = 0; i < n; ++i) malo_[i] = 0;
  }
  // The pivot d of block row j; false when it is bad (its row is then left out).
  bool operator()(int j, double d) {
    if (j == 1 || d < pivMin_) pivMin_ = d;
    if (d > tol_ * std::fabs(diag0_[j - 1])) return true;
    singular_ = true;
    malo_[j - 1] = 1;
    if ((informarTodos_ || j == 1 || ceroDeRedondeo(d, diag0_[j - 1])) && informes_++ < 20 &&
        informe_)
      informe_(d, j);
    return false;
  }

 private:
  const double* diag0_;
  std::vector<double> propia_;
  double tol_;
  int informarTodos_;
  double& pivMin_;
  bool& singular_;
  char* malo_;
  const InformePivote& informe_;
  int informes_ = 0;
};

}  // namespace korvane::analisis

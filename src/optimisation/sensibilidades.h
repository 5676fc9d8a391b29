// What the analytic sensitivities share: the bars of the model read once per derivative
// evaluation (nodes, length, section, material, allowable stresses, equations, displacements)
// and the design data that acts on them (design property sets, the area and coordinate
// derivatives).
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace korvane::sens {

struct Barra {
  int n1 = 0, n2 = 0;  // node rows
  int pset = 0;        // property set
  int q = 0;           // design property set (position in INPD), 0 none
  double L = 0, A = 0, E = 0, rho = 0, sigt = 0, sigc = 0, fy = 0;
  double sigE = 0;     // the material's yield stress, that of the buckling coefficient
  int pieza = 0;       // the buckling piece (macro-element) it belongs to, 0 none
};

struct Modelo {
  int ne = 0, nu = 0, neq = 0, nhc = 0;
  std::vector<Barra> barras;                 // 0-based: element e is barras[e - 1]
  std::vector<std::array<double, 3>> X;      // node rows 1..nu at [n - 1]
  std::vector<std::array<int, 3>> eq;        // equation numbers of the three translations
  // Reads the bars through the information services; false after the routine's report.
  bool lee(const char* rutina);
  // The translations of node n in load state h (read once per state).
  const std::array<double, 3>& u(int n, int h);
  bool falloDesplazamientos = false;
  // The axial force of element e in load state h, tension positive (the forces of every element
  // of a state read once); false after the service's report.
  bool axil(int e, int h, double& N);

 private:
  std::vector<std::vector<std::array<double, 3>>> U;
  std::vector<std::vector<double>> fuerzas;  // the force at end 1 of every element, per state
};

struct Diseno {
  int nvdis = 0, nvg = 0, npd = 0, nu = 0, ndim = 3;
  std::vector<double> vdis;
  std::vector<int> kind;       // I_VDIS column 1 of every variable
  std::vector<int> geo;        // the number of a coordinate variable among them, else 0
  std::vector<int> inpd;       // property set of every design property set
  std::vector<int> invp;       // NPD x NT x NS
  int nt = 0, ns = 0;
  // The area derivatives of every design property set by the variables of its terms' slots,
  // (variable, value) in the order the slots name them: the rest of the NPD x NVDIS table is 0.
  std::vector<std::vector<std::pair<int, double>>> areas;
  std::vector<std::string> tipp, tipv;  // family and link kind of every design property set
  // Whether design property set q takes its section from the catalogue instead of the fits.
  std::vector<bool> catalogo;
  std::vector<double> dcoo;    // NU x NDIM x NVG
  // Reads what the property (and, with coordinate variables, the coordinate) derivatives made.
  bool lee();
  double dA(int q, int i) const {
    if (q < 1 || q > static_cast<int>(areas.size())) return 0.0;
    for (const auto& [v, d] : areas[static_cast<std::size_t>(q - 1)])
      if (v == i) return d;
    return 0.0;
  }
  // Whether design property set q depends on variable i.
  bool depende(int q, int i) const;
  // The derivative of coordinate d (1..3) of node row n along coordinate variable number g.
  double dX(int n, int d, int g) const {
    if (g < 1 || d > ndim) return 0.0;
    return dcoo[static_cast<std::size_t>((n - 1) + nu * (d - 1) + static_cast<std::size_t>(nu) * ndim * (g - 1))];
  }
  // Whether a coordinate variable moves an end of the bar.
  bool mueve(const Barra& b, int g) const;
  // The bars (0-based) each variable acts on, through their design property set or by moving
  // an end; made by `asocia`, which also sets the design property set q of every bar.
  std::vector<std::vector<int>> barrasDe;
  void asocia(Modelo& m);
};

// The derivative of a product of powers along one variable: the product rule over its slots
// (each of its own factors differentiated, the others kept), the powers as the links take them.
double DerivadaTermino(const std::vector<double>& vdis, const int* invp, const float* exvp, int slots, int paso,
                       int i);

// Only pinned bars take analytic constraint derivatives: the kind of the first other element is
// named (errors file, fatal "MDERAR") before any file is made.
bool SoloBarrasArticuladas();
// The analysis of the design at hand: the displacements, forces and the factor the derivatives
// use must be those of the current design (an evaluation of the objective alone maps a design
// without analysing it).
bool AnalisisAlDia();

}  // namespace korvane::sens

namespace korvane {
// The derivatives of the objective and of the constraints on a model read once for both (and,
// with the design given, on design data read once and associated with the model's bars).
void MDERAF(sens::Modelo& modelo);
void MDERAR(sens::Modelo& modelo);
void MDERAF(sens::Modelo& modelo, sens::Diseno& dis);
void MDERAR(sens::Modelo& modelo, sens::Diseno& dis);
}  // namespace korvane

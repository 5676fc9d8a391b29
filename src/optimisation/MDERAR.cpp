// The analytic constraint derivatives of a linear pinned-bar model (MDERAR, EDERAR): for every
// active stress, buckling, slenderness and displacement constraint g of a load state,
// dg/dx = dg/dx at fixed displacements (MDPGDX) + dg/du . du/dx, with K du/dx = dF/dx - dK/dx u.
// The direct method solves for du/dx of every variable and load state (pseudo-loads of
// MDFGDX), the adjoint method for K w = dg/du of every constraint (MDPGDU); both solve on the
// stiffness matrix the last analysis left factorised. A pseudo-load or a dg/du touches only the
// equations of a few bars, so both are kept in memory as lists of (equation, value); the solves
// run together, a group of right-hand sides at a time, and each solution is dotted with the
// sparse vectors of the other side while it is at hand.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "optimisation/sensibilidades.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

bool AdjuntoMasBarato(int nvdis, int nhca, int nact) { return nact < nhca * nvdis; }

void DKEBNA(const double* xa, const double* xb, double L, double E, double A, double dA, const double* dxa,
            const double* dxb, double dL, bool geometrica, double* dKe) {
  std::fill(dKe, dKe + 36, 0.0);
  double c[3], dc[3];
  for (int d = 0; d < 3; ++d) c[d] = (xb[d] - xa[d]) / L;
  const double s = E * A / L;
  double ds = 0.0;
  if (geometrica) {
    for (int d = 0; d < 3; ++d) dc[d] = ((dxb[d] - dxa[d]) - c[d] * dL) / L;
    ds = -E * A * dL / (L * L);
  } else {
    for (double& x : dc) x = 0.0;
    ds = E * dA / L;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double k = s * (dc[i] * c[j] + c[i] * dc[j]) + ds * c[i] * c[j];
      dKe[i + 6 * j] = dKe[(3 + i) + 6 * (3 + j)] = k;
      dKe[i + 6 * (3 + j)] = dKe[(3 + i) + 6 * j] = -k;
    }
}

namespace {

constexpr double kCompresion = -1.0e-6;

// The terms of a vector up to which they are sorted by insertion.
constexpr std::size_t kTerminosPorInsercion = 48;

// Sparse vectors over the equations, one after another: vector v holds the 0-based equations
// ec[inicio[v] .. inicio[v + 1]) in ascending order with their values, none of them zero.
struct Dispersos {
  std::vector<std::size_t> inicio{0};
  std::vector<int> ec;
  std::vector<double> val;
  // The terms of the vector being made, in the order they come.
  std::vector<std::pair<int, double>> terminos;
  void suma(int q, double v) { terminos.emplace_back(q, v); }
  // Appends the vector of the terms: those of one equation are added in the order they came, as
  // into a vector of zeros, so that every value is the one a dense vector would hold.
  void cierra() {
    // A vector mostly has a few terms (those of a bar or two): those are sorted in place by
    // insertion, which keeps the terms of one equation in their order as the stable sort of the
    // longer ones does, without its buffer.
    const auto antes = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (terminos.size() > kTerminosPorInsercion) {
      std::stable_sort(terminos.begin(), terminos.end(), antes);
    } else {
      for (std::size_t t = 1; t < terminos.size(); ++t) {
        const std::pair<int, double> x = terminos[t];
        std::size_t k = t;
        for (; k > 0 && antes(x, terminos[k - 1]); --k) terminos[k] = terminos[k - 1];
        terminos[k] = x;
      }
    }
    for (std::size_t t = 0; t < terminos.size();) {
      const int q = terminos[t].first;
      double v = terminos[t].second;
      for (++t; t < terminos.size() && terminos[t].first == q; ++t) v += terminos[t].second;
      if (v != 0.0) ec.push_back(q), val.push_back(v);
    }
    inicio.push_back(ec.size());
    terminos.clear();
  }
  // The vectors of another list appended after these, in their order.
  void agrega(const Dispersos& o) {
    const std::size_t base = ec.size();
    for (std::size_t v = 1; v < o.inicio.size(); ++v) inicio.push_back(base + o.inicio[v]);
    ec.insert(ec.end(), o.ec.begin(), o.ec.end());
    val.insert(val.end(), o.val.begin(), o.val.end());
  }
  // Vector v put into column `columna` of the rows of x (x[q ld + columna] for equation q).
  void coloca(std::size_t v, double* x, std::size_t ld, std::size_t columna) const {
    for (std::size_t t = inicio[v]; t < inicio[v + 1]; ++t) x[static_cast<std::size_t>(ec[t]) * ld + columna] = val[t];
  }
};

// A constraint that takes part: its entry, solver position, load state, kind code and element.
struct Parte {
  int k = 0, r = 0, h = 0, codigo = 0, e = 0, fila = 0;
  // The axial force of its bar in its state, once asked (dg/du and dg/dx both need it).
  bool conAxil = false;
  double N = 0;
};

bool conDesplazamientos(int codigo) {
  return codigo == 1 || (codigo >= 21 && codigo <= 23) || codigo == 31 || codigo == 32 ||
         codigo == optim::kCodigoDesplazamiento;
}

struct Contexto {
  Contexto(sens::Modelo& m, sens::Diseno& d) : modelo(m), dis(d) {}
  sens::Modelo& modelo;
  sens::Diseno& dis;
  optim::TablasRestricciones tablas;
  std::vector<int> ird;     // I_RD: node, component, load state
  std::vector<float> dadm;  // DADM: admissible displacements (>= 0, < 0)
  int nrd = 0;
  std::vector<Parte> partes;
  std::vector<int> estados;  // flagged load states, ascending
  int nact = 0, m = 0;
  // DRES (M x NVDIS) is made where it stands in the store, every entry once zeroed: from the
  // first solution on (a failure before it leaves the table as it was). The derivatives at fixed
  // displacements wait in their order until then (they are few: those of a bar's own variables).
  struct Explicita {
    int r = 0, i = 0;
    double v = 0;
  };
  std::vector<Explicita> explicitas;
  std::size_t tamDres = 0;
  int ldres = 1;
  bool dresHecha = false;
  // When every taking-part constraint has a row of its own, each of their entries is written
  // once, as its derivative at fixed displacements (or 0) plus its dot product, and only the rows
  // of no such constraint are zeroed: the table is not swept twice. `explicitasDe` holds the
  // derivatives at fixed displacements of each variable as (part, value), the last of a pair kept.
  bool filasPropias = false;
  std::vector<std::vector<std::pair<std::size_t, double>>> explicitasDe;
  std::vector<int> sinParte;  // the rows (1-based) of no taking-part constraint
  void preparaFilas() {
    std::vector<int> parte(static_cast<std::size_t>(ldres) + 1, -1);
    filasPropias = true;
    for (std::size_t q = 0; q < partes.size() && filasPropias; ++q) {
      const int r = partes[q].r;
      filasPropias = r >= 1 && r <= ldres && parte[static_cast<std::size_t>(r)] < 0;
      if (filasPropias) parte[static_cast<std::size_t>(r)] = static_cast<int>(q);
    }
    if (!filasPropias) return;
    sinParte.clear();
    for (int r = 1; r <= ldres; ++r)
      if (parte[static_cast<std::size_t>(r)] < 0) sinParte.push_back(r);
    explicitasDe.assign(static_cast<std::size_t>(std::max(dis.nvdis, 0)), {});
    for (const Explicita& e : explicitas) {
      auto& de = explicitasDe[static_cast<std::size_t>(e.i - 1)];
      const std::size_t q = static_cast<std::size_t>(parte[static_cast<std::size_t>(e.r)]);
      auto hay = std::find_if(de.begin(), de.end(), [q](const auto& x) { return x.first == q; });
      if (hay != de.end()) hay->second = e.v;
      else de.emplace_back(q, e.v);
    }
  }
  // The table where it stands now (the solves and services in between may move it), made on the
  // first call; nullptr after the report.
  double* tabla() {
    diseno::ParDiseno par;
    int p = 0;
    if (!par.ok() || BUSCA("DRES", p) != 0) return ErrorIrrecuperable("EDERAR"), nullptr;
    double* d = &dobleMD(p);
    if (!dresHecha) {
      dresHecha = true;
      if (filasPropias) {
        const std::size_t columnas = tamDres / static_cast<std::size_t>(ldres);
        for (std::size_t i = 0; i < columnas; ++i)
          for (int r : sinParte) d[static_cast<std::size_t>(r - 1) + static_cast<std::size_t>(ldres) * i] = 0.0;
      } else {
        std::fill_n(d, tamDres, 0.0);
        for (const Explicita& e : explicitas) d[posicion(e.r, e.i)] = e.v;
      }
    }
    return d;
  }
  std::size_t posicion(int r, int i) const {
    return static_cast<std::size_t>(r - 1) + static_cast<std::size_t>(ldres) * static_cast<std::size_t>(i - 1);
  }
  // Entry (partes[q].r, i) of the table d made, its dot product being s.
  void pon(double* d, std::size_t q, int i, double s) const {
    double& e = d[posicion(partes[q].r, i)];
    if (!filasPropias) {
      e += s;
      return;
    }
    double base = 0.0;
    for (const auto& [o, v] : explicitasDe[static_cast<std::size_t>(i - 1)])
      if (o == q) base = v;
    e = base + s;
  }
};

// The buckling data of a bar in one of its planes: effective-length factor, radius of gyration,
// slenderness and the buckling length of its piece.
struct Pandeo {
  int plano = 1;
  double be = 0, rg = 0, esb = 0, lmep = 0;
};

bool pandeoDoble(int e, const char* w, double& v) {
  int iv = 0;
  std::string t;
  return Inf_Pandeo(e, w, iv, v, t) == 0;
}

bool pandeo(int e, int plano, Pandeo& d) {
  const bool uno = plano == 1;
  d.plano = plano;
  return pandeoDoble(e, uno ? "BE1" : "BE2", d.be) && pandeoDoble(e, uno ? "RG1" : "RG2", d.rg) &&
         pandeoDoble(e, uno ? "ESB1" : "ESB2", d.esb) && pandeoDoble(e, "LMEP", d.lmep);
}

// The governing plane of a bar: that of the larger slenderness (slenderness constraints) or of
// the larger buckling coefficient, plane 1 on a tie ("PANW" stresses).
bool planoQueGobierna(int e, bool porCoeficiente, Pandeo& d) {
  double a = 0, b = 0;
  if (porCoeficiente ? !pandeoDoble(e, "W1", a) || !pandeoDoble(e, "W2", b)
                     : !pandeoDoble(e, "ESB1", a) || !pandeoDoble(e, "ESB2", b))
    return false;
  const bool uno = porCoeficiente ? a >= b : a > b;
  return pandeo(e, uno ? 1 : 2, d);
}

// EDPGDU: dg/du of every taking-part constraint, in their order (a slenderness has none).
bool MDPGDU(Contexto& c, Dispersos& dgdu) {
  for (Parte& p : c.partes) {
    if (p.codigo == optim::kCodigoDesplazamiento) {
      const int j = p.fila;
      const int n = c.ird[static_cast<std::size_t>(j - 1)], a = c.ird[static_cast<std::size_t>(j - 1 + c.nrd)];
      if (n < 1 || n > c.modelo.nu || a < 1 || a > 3) return ErrorIrrecuperable("EDPGDU"), false;
      const int t = c.modelo.eq[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(a - 1)];
      const double d = c.modelo.u(n, p.h)[static_cast<std::size_t>(a - 1)];
      if (c.modelo.falloDesplazamientos) return ErrorIrrecuperable("EDPGDU"), false;
      if (t > 0 && t <= c.modelo.neq)
        dgdu.suma(t - 1, d >= 0.0 ? -1.0 / c.dadm[static_cast<std::size_t>(j - 1)]
                                  : 1.0 / c.dadm[static_cast<std::size_t>(j - 1 + c.nrd)]);
    } else if (!optim::DeEsbeltez(p.codigo)) {
      if (p.e == 0) {
        diseno::escribe(IFEVD, "¡¡ AVISO  !!");
        diseno::escribe(IFEVD, "   Propiedad " + std::to_string(p.fila) + " estado " + std::to_string(p.h) + " inactiva");
      } else {
        const sens::Barra& b = c.modelo.barras[static_cast<std::size_t>(p.e - 1)];
        double N = 0, w = 1.0;
        if (!c.modelo.axil(p.e, p.h, N)) return ErrorIrrecuperable("EDPGDU"), false;
        p.N = N, p.conAxil = true;
        Pandeo pd;
        if (N < kCompresion && p.codigo == 22) {
          if (!planoQueGobierna(p.e, true, pd)) return ErrorIrrecuperable("EDPGDU"), false;
          w = CoeficienteOmega(pd.esb, b.E, b.sigE);
        }
        const double s = N >= kCompresion ? -b.E / (b.sigt * b.L) : b.E * w / (b.sigc * b.L);
        const auto& x1 = c.modelo.X[static_cast<std::size_t>(b.n1 - 1)];
        const auto& x2 = c.modelo.X[static_cast<std::size_t>(b.n2 - 1)];
        for (int d = 0; d < 3; ++d) {
          const double cd = (x2[static_cast<std::size_t>(d)] - x1[static_cast<std::size_t>(d)]) / b.L;
          const int t2 = c.modelo.eq[static_cast<std::size_t>(b.n2 - 1)][static_cast<std::size_t>(d)];
          const int t1 = c.modelo.eq[static_cast<std::size_t>(b.n1 - 1)][static_cast<std::size_t>(d)];
          if (t2 > 0) dgdu.suma(t2 - 1, cd * s);
          if (t1 > 0) dgdu.suma(t1 - 1, -cd * s);
        }
      }
    }
    dgdu.cierra();
  }
  return true;
}

// Whether variable i acts on bar b: through its design property set, or by moving an end.
bool afecta(const Contexto& c, const sens::Barra& b, int i, double& dA, double& dL) {
  const int kind = c.dis.kind[static_cast<std::size_t>(i - 1)];
  dA = dL = 0.0;
  if (kind == 1) {
    const int q = b.q;
    if (q == 0 || !c.dis.depende(q, i)) return false;
    dA = c.dis.dA(q, i);
    return true;
  }
  if (kind == 2) {
    const int g = c.dis.geo[static_cast<std::size_t>(i - 1)];
    if (!c.dis.mueve(b, g)) return false;
    const double da[3] = {c.dis.dX(b.n1, 1, g), c.dis.dX(b.n1, 2, g), c.dis.dX(b.n1, 3, g)};
    const double db[3] = {c.dis.dX(b.n2, 1, g), c.dis.dX(b.n2, 2, g), c.dis.dX(b.n2, 3, g)};
    dL = D_LONG(c.modelo.X[static_cast<std::size_t>(b.n1 - 1)].data(), c.modelo.X[static_cast<std::size_t>(b.n2 - 1)].data(),
                b.L, da, db, 3);
    return true;
  }
  return false;
}

// Bars taken by the pseudo-loads (over the variables and states) from which the variables are
// shared by the solver's threads: a bar's term takes about a tenth of a microsecond, starting
// the other threads some fifty in all, so that four threads pay from about 600 terms on.
constexpr std::size_t kBarrasParaHilos = 600;

// EDFGDX: the pseudo-load dF/dx - dK/dx u of every variable and flagged load state, variable
// by variable, the states of each in ascending order.
bool MDFGDX(Contexto& c, Dispersos& todas) {
  sens::Modelo& md = c.modelo;
  // The self-weight factors of every load state, asked once, and the displacements of every
  // flagged state read before the variables are shared by threads.
  std::vector<std::array<double, 3>> gravedad(c.estados.size());
  for (std::size_t k = 0; k < c.estados.size(); ++k) {
    if (InfCargas(c.estados[k], "VGRA", gravedad[k].data()) != 0) return ErrorIrrecuperable("EDFGDX"), false;
    if (md.nu >= 1) md.u(1, c.estados[k]);
  }
  if (md.falloDesplazamientos) return ErrorIrrecuperable("EDFGDX"), false;
  // The pseudo-loads of a run of variables, on one thread each, appended in the variables' order.
  std::size_t barras = 0;
  for (const auto& de : c.dis.barrasDe) barras += de.size();
  const int trozos = barras * c.estados.size() < kBarrasParaHilos ? 1 : std::max(HilosDerivadas(), 1);
  std::vector<Dispersos> piezas(static_cast<std::size_t>(trozos));
  // Their room taken here, where the memory of the last evaluation's lists is at hand (a thread
  // of its own would take fresh pages): a bar gives a vector at most 12 entries, six of its
  // self-weight and six of its stiffness.
  for (Dispersos& d : piezas) {
    d.ec.reserve(12 * barras * c.estados.size() / static_cast<std::size_t>(trozos) + 64);
    d.val.reserve(d.ec.capacity());
    d.inicio.reserve(static_cast<std::size_t>(c.dis.nvdis) * c.estados.size() / static_cast<std::size_t>(trozos) + 8);
  }
  optim::porTrozos(c.dis.nvdis, trozos, [&](int desde, int hasta, int trozo) {
    Dispersos& cargas = piezas[static_cast<std::size_t>(trozo)];
    for (int i = desde; i <= hasta; ++i) {
      const bool geometrica = c.dis.kind[static_cast<std::size_t>(i - 1)] == 2;
      const int g = c.dis.geo[static_cast<std::size_t>(i - 1)];
      for (std::size_t k = 0; k < c.estados.size(); ++k) {
        const int h = c.estados[k];
        const double* vgra = gravedad[k].data();
        const bool peso = vgra[0] != 0.0 || vgra[1] != 0.0 || vgra[2] != 0.0;
        for (int e : c.dis.barrasDe[static_cast<std::size_t>(i - 1)]) {
          const sens::Barra& b = md.barras[static_cast<std::size_t>(e)];
          double dA = 0, dL = 0;
          if (!afecta(c, b, i, dA, dL)) continue;
          const int nodos[2] = {b.n1, b.n2};
          if (peso)
            for (int n : nodos)
              for (int d = 0; d < 3; ++d) {
                const int r = md.eq[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(d)];
                if (r > 0) cargas.suma(r - 1, vgra[d] * b.rho * (geometrica ? b.A * dL : dA * b.L) * 0.5);
              }
          double dK[36];
          const double da[3] = {c.dis.dX(b.n1, 1, g), c.dis.dX(b.n1, 2, g), c.dis.dX(b.n1, 3, g)};
          const double db[3] = {c.dis.dX(b.n2, 1, g), c.dis.dX(b.n2, 2, g), c.dis.dX(b.n2, 3, g)};
          DKEBNA(md.X[static_cast<std::size_t>(b.n1 - 1)].data(), md.X[static_cast<std::size_t>(b.n2 - 1)].data(), b.L,
                 b.E, b.A, dA, da, db, dL, geometrica, dK);
          double ue[6];
          for (int a = 0; a < 2; ++a) {
            const auto& u = c.modelo.u(nodos[a], h);
            for (int d = 0; d < 3; ++d) ue[3 * a + d] = u[static_cast<std::size_t>(d)];
          }
          for (int a = 0; a < 2; ++a)
            for (int d = 0; d < 3; ++d) {
              const int r = md.eq[static_cast<std::size_t>(nodos[a] - 1)][static_cast<std::size_t>(d)];
              if (r <= 0) continue;
              double s = 0.0;
              // A restrained translation has no displacement: its column adds nothing.
              for (int j = 0; j < 6; ++j) s += dK[(3 * a + d) + 6 * j] * ue[j];
              cargas.suma(r - 1, -s);
            }
        }
        cargas.cierra();
      }
    }
  });
  todas = std::move(piezas[0]);
  for (std::size_t k = 1; k < piezas.size(); ++k) todas.agrega(piezas[k]);
  return true;
}

// The derivative of the slenderness be L / r of a bar in its plane along variable i: the
// buckling length L of its piece follows the coordinates of the piece's bars, the radius r the
// area of its own design property set. `mueve` tells whether the variable changes either.
bool dEsbeltez(const Contexto& c, const sens::Barra& b, int e, const Pandeo& pd, int i, double& dlam, bool& mueve) {
  dlam = 0.0;
  mueve = false;
  double dL = 0.0, dr = 0.0;
  const int kind = c.dis.kind[static_cast<std::size_t>(i - 1)];
  if (kind == 1) {
    const int q = b.q;
    if (q == 0 || !c.dis.depende(q, i)) return true;
    if (c.dis.catalogo[static_cast<std::size_t>(q - 1)]) {
      optim::errores({" **ERROR**", "   Derivadas analiticas de esbeltez y pandeo no disponibles",
                      "   para secciones de catalogo: propiedad de diseno " + std::to_string(q)});
      return ErrorIrrecuperable("EDPGDX"), false;
    }
    if (!D_RGIRO(e, b.A, pd.rg, c.dis.tipp[static_cast<std::size_t>(q - 1)],
                 c.dis.tipv[static_cast<std::size_t>(q - 1)], paramsControl.SISUNI, pd.plano, c.dis.dA(q, i), dr))
      return false;
  } else if (kind == 2) {
    const int g = c.dis.geo[static_cast<std::size_t>(i - 1)];
    for (std::size_t k = 0; k < c.modelo.barras.size(); ++k) {
      const sens::Barra& o = c.modelo.barras[k];
      const bool propia = &o == &b;
      if (!(propia || (b.pieza > 0 && o.pieza == b.pieza)) || !c.dis.mueve(o, g)) continue;
      const double da[3] = {c.dis.dX(o.n1, 1, g), c.dis.dX(o.n1, 2, g), c.dis.dX(o.n1, 3, g)};
      const double db[3] = {c.dis.dX(o.n2, 1, g), c.dis.dX(o.n2, 2, g), c.dis.dX(o.n2, 3, g)};
      dL += D_LONG(c.modelo.X[static_cast<std::size_t>(o.n1 - 1)].data(), c.modelo.X[static_cast<std::size_t>(o.n2 - 1)].data(),
                   o.L, da, db, 3);
      mueve = true;
    }
  }
  if (pd.rg > 0.0) dlam = pd.be * (pd.rg * dL - pd.lmep * dr) / (pd.rg * pd.rg);
  mueve = mueve || dr != 0.0;
  return true;
}

// EDPGDX: the derivatives at fixed displacements, into DRES (every other entry 0). They follow
// the checks' values: a slenderness 1 - lambda / lim (lim that of tension for a bar in tension),
// a compressed "PANW" stress 1 - w |sigma| / sigc with the buckling coefficient w of the
// governing plane.
bool MDPGDX(Contexto& c) {
  c.explicitas.clear();
  // A variable gives a bar a derivative when it acts on the bar itself or, for a slenderness or
  // a buckling coefficient, when it moves a bar of the bar's piece (a coordinate variable): the
  // variables of each bar and the coordinate variables, in ascending order, are all there is to try.
  std::vector<std::vector<int>> deBarra(c.modelo.barras.size());
  std::vector<int> coordenadas;
  for (int i = 1; i <= c.dis.nvdis; ++i) {
    for (int e : c.dis.barrasDe[static_cast<std::size_t>(i - 1)]) deBarra[static_cast<std::size_t>(e)].push_back(i);
    if (c.dis.kind[static_cast<std::size_t>(i - 1)] == 2) coordenadas.push_back(i);
  }
  std::vector<int> candidatas;
  for (const Parte& p : c.partes) {
    if (p.codigo == optim::kCodigoDesplazamiento || p.e == 0) continue;
    const sens::Barra& b = c.modelo.barras[static_cast<std::size_t>(p.e - 1)];
    double N = p.N;
    if (!p.conAxil && !c.modelo.axil(p.e, p.h, N)) return ErrorIrrecuperable("EDPGDX"), false;
    const bool compresion = N < kCompresion, esbeltez = optim::DeEsbeltez(p.codigo);
    const bool panw = !esbeltez && compresion && p.codigo == 22;
    Pandeo pd;
    double w = 1.0, dwdl = 0.0, lim = 1.0;
    if (esbeltez || panw) {
      if (!planoQueGobierna(p.e, panw, pd)) return ErrorIrrecuperable("EDPGDX"), false;
      if (panw) w = CoeficienteOmega(pd.esb, b.E, b.sigE, &dwdl);
      if (esbeltez && (!pandeoDoble(p.e, compresion ? "ESBC" : "ESBT", lim) || lim <= 0.0))
        return ErrorIrrecuperable("EDPGDX"), false;
    }
    const double sigma = N / b.A;
    const std::vector<int>& propias = deBarra[static_cast<std::size_t>(p.e - 1)];
    candidatas.clear();
    if (esbeltez || panw)
      std::set_union(propias.begin(), propias.end(), coordenadas.begin(), coordenadas.end(),
                     std::back_inserter(candidatas));
    else
      candidatas = propias;
    for (int i : candidatas) {
      double dA = 0, dL = 0, dlam = 0;
      bool pieza = false;
      const bool propia = afecta(c, b, i, dA, dL);
      if ((esbeltez || panw) && !dEsbeltez(c, b, p.e, pd, i, dlam, pieza)) return false;
      if (!propia && !pieza) continue;
      double v = 0.0;
      const double dw = dwdl * dlam;
      if (esbeltez) {
        v = -dlam / lim;
      } else if (c.dis.kind[static_cast<std::size_t>(i - 1)] == 1) {
        // At fixed displacements the stress of a bar does not change with its area.
        v = compresion ? -dw * std::fabs(sigma) / b.sigc : 0.0;
      } else {
        const auto& x1 = c.modelo.X[static_cast<std::size_t>(b.n1 - 1)];
        const auto& x2 = c.modelo.X[static_cast<std::size_t>(b.n2 - 1)];
        const auto& u1 = c.modelo.u(b.n1, p.h);
        const auto& u2 = c.modelo.u(b.n2, p.h);
        const int g = c.dis.geo[static_cast<std::size_t>(i - 1)];
        double S1 = 0, S2 = 0;
        for (int d = 0; d < 3; ++d) {
          const double du = u2[static_cast<std::size_t>(d)] - u1[static_cast<std::size_t>(d)];
          S1 += (x2[static_cast<std::size_t>(d)] - x1[static_cast<std::size_t>(d)]) * du;
          S2 += (c.dis.dX(b.n2, d + 1, g) - c.dis.dX(b.n1, d + 1, g)) * du;
        }
        const double L = b.L;
        const double dsig = b.E * (S2 * L * L - 2 * L * dL * S1) / (L * L * L * L);
        v = compresion ? (dsig * w + sigma * dw) / b.sigc : -dsig / b.sigt;
      }
      c.explicitas.push_back({p.r, i, v});
    }
  }
  return true;
}

// The constraints that take part, their load states and the count of active constraints.
bool tomanParte(Contexto& c, const std::vector<std::int32_t>& acti) {
  c.nact = 0;
  for (int r = 1; r <= c.m; ++r)
    if (acti[static_cast<std::size_t>(r - 1)]) ++c.nact;
  std::vector<int> marca(static_cast<std::size_t>(std::max(c.modelo.nhc, 0)), 0);
  std::vector<Parte> todas;
  for (int k = 1; k <= c.tablas.nrest; ++k) {
    const int r = c.tablas.col(k, 4);
    if (r < 1 || r > c.m || !acti[static_cast<std::size_t>(r - 1)]) continue;
    Parte p;
    p.k = k, p.r = r, p.codigo = c.tablas.col(k, 1), p.fila = c.tablas.col(k, 2), p.h = c.tablas.col(k, 3);
    if (!conDesplazamientos(p.codigo)) {
      // Only an explicit derivative that is known may stand alone: any other active constraint
      // would be handed a derivative of 0.
      optim::errores({" **ERROR**", "   Derivadas analiticas no implementadas",
                      "   para la restriccion " + std::to_string(k) + " (codigo " + std::to_string(p.codigo) + ")"});
      return ErrorIrrecuperable("EDERAR"), false;
    }
    if (p.codigo == 21 || p.codigo == 23 || p.codigo == 32) {
      const char* que = p.codigo == 21 ? " pandeo tipo EULER no implementadas" : " tipo ASCE no implementadas";
      optim::errores({" **ERROR**", std::string("   Derivadas analiticas ") + que});
      return ErrorIrrecuperable("EDERAR"), false;
    }
    if (p.codigo != optim::kCodigoDesplazamiento) p.e = c.tablas.elemento(k);
    if (p.h < 1 || p.h > c.modelo.nhc) return ErrorIrrecuperable("EDERAR"), false;
    marca[static_cast<std::size_t>(p.h - 1)] = 1;
    todas.push_back(p);
  }
  c.estados.clear();
  c.partes.clear();
  for (int h = 1; h <= c.modelo.nhc; ++h) {
    if (!marca[static_cast<std::size_t>(h - 1)]) continue;
    c.estados.push_back(h);
    for (const Parte& p : todas)
      if (p.h == h) c.partes.push_back(p);
  }
  return true;
}

// Right-hand sides solved at a time: a group small enough that its solutions stay in the cache
// while they are dotted (64 of 1,500 equations take 768 kB), never more than fit in 128 MB, at
// least one.
std::size_t porTanda(int neq) {
  constexpr std::size_t kGrupo = 64;
  return std::clamp<std::size_t>((std::size_t{1} << 24) / static_cast<std::size_t>(std::max(neq, 1)), 1, kGrupo);
}

// Sweeps below which the groups are solved on one thread: starting the others costs a few tens
// of microseconds, a group of 64 vectors on 1,500 equations of half band 24 about half a
// millisecond.
constexpr double kTrabajoParaHilos = 2e7;

// The threads of the solves: those of the derivatives (HilosDerivadas) when they can share the
// groups (a factor in core, every entry of DRES written by one group: rows of their own for the
// constraints) and there is work enough for them, else one.
int hilosDe(const Contexto& c, std::size_t grupos, std::size_t vectores) {
  if (grupos < 2 || !c.filasPropias || !FactorEnUnBloque()) return 1;
  const double trabajo = 4.0 * static_cast<double>(vectores) * static_cast<double>(std::max(Contadores.NEQ, 0)) *
                         static_cast<double>(std::max(Contadores.ANCHOBANDA, 1));
  if (trabajo < kTrabajoParaHilos) return 1;
  return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(HilosDerivadas(), 1)), grupos));
}

// The groups of `vectores` right-hand sides, `tanda` at a time, solved on the factor of the last
// analysis: haz(v0, nb, x, s, dres) puts vectors v0 .. v0 + nb - 1 into x (held by equations,
// x[q nb + v]) and, once solved, dots them into DRES (s its scratch). With one thread the table
// is made at the first solution; with several it is made before them (a factor in core cannot
// fail to solve). False after the report.
template <class Pon, class Usa>
bool porGrupos(Contexto& c, std::size_t vectores, Pon&& pon, Usa&& usa) {
  const std::size_t neq = static_cast<std::size_t>(c.modelo.neq), tanda = porTanda(c.modelo.neq);
  const std::size_t grupos = (vectores + tanda - 1) / tanda;
  ParPropietarioMD modelo("Pemo", "90");
  if (!modelo.ok()) return ErrorIrrecuperable("EDERAR"), false;
  const int hilos = hilosDe(c, grupos, vectores);
  double* fija = nullptr;
  if (hilos > 1 && !(fija = c.tabla())) return false;
  std::vector<std::vector<double>> xs(static_cast<std::size_t>(hilos)), ss(static_cast<std::size_t>(hilos));
  const bool ok = MSENSIGrupos(grupos, hilos, [&](std::size_t g, int hilo, const ResuelveGrupo& resuelve) {
    const std::size_t v0 = g * tanda, nb = std::min(tanda, vectores - v0);
    std::vector<double>& x = xs[static_cast<std::size_t>(hilo)];
    x.assign(neq * nb, 0.0);
    pon(v0, nb, x.data());
    if (!resuelve(x.data(), static_cast<int>(nb), nb)) return false;
    double* const dres = fija ? fija : c.tabla();
    if (!dres) return false;
    usa(v0, nb, x.data(), ss[static_cast<std::size_t>(hilo)], dres);
    return true;
  });
  // A missing factor is reported and left to the caller.
  if (!ok && EstadoProceso == 0) ErrorIrrecuperable("EDERAR");
  return ok;
}

// Variables ahead of the one at hand whose entries of DRES are fetched before they are needed.
constexpr int kAdelanto = 8;

// Adjoint: the solutions w of K w = dg/du of the constraints, a group at a time, and for every
// variable and load state DRES(r, i) += w . (dF/dx - dK/dx u) over the entries of the
// pseudo-load. The constraints of load state k are partes[primera[k] .. primera[k + 1]).
bool adjunta(Contexto& c, const Dispersos& dgdu, const Dispersos& cargas, const std::vector<std::size_t>& primera) {
  const std::size_t nhca = c.estados.size();
  auto pon = [&](std::size_t p0, std::size_t nb, double* x) {
    for (std::size_t q = 0; q < nb; ++q) dgdu.coloca(p0 + q, x, nb, q);
  };
  auto usa = [&](std::size_t p0, std::size_t nb, const double* x, std::vector<double>& s, double* dres) {
    // When the group's constraints stand in consecutive rows of the table, as they mostly do,
    // their entries of a variable lie side by side and are written as one run.
    bool seguidas = c.filasPropias;
    for (std::size_t q = 1; q < nb && seguidas; ++q) seguidas = c.partes[p0 + q].r == c.partes[p0].r + static_cast<int>(q);
    for (int i = 1; i <= c.dis.nvdis; ++i) {
      // The group's entries of a column of DRES lie a column of the table apart from those of
      // the next variable, too far for the processor to guess: they are asked for a few
      // variables ahead.
      if (i + kAdelanto <= c.dis.nvdis)
        for (std::size_t q = 0; q < nb; q += 8) __builtin_prefetch(dres + c.posicion(c.partes[p0 + q].r, i + kAdelanto), 1);
      for (std::size_t k = 0; k < nhca; ++k) {
        const std::size_t a = std::max(primera[k], p0), b = std::min(primera[k + 1], p0 + nb);
        if (a >= b) continue;
        s.resize(b - a);
        const std::size_t v = static_cast<std::size_t>(i - 1) * nhca + k, t0 = cargas.inicio[v];
        sumaMultiplos(s.data(), x + (a - p0), nb, cargas.ec.data() + t0, cargas.val.data() + t0,
                      cargas.inicio[v + 1] - t0, b - a);
        if (seguidas) {
          double* const d = dres + c.posicion(c.partes[a].r, i);
          for (std::size_t q = 0; q < b - a; ++q) d[q] = 0.0 + s[q];
          for (const auto& [q, e] : c.explicitasDe[static_cast<std::size_t>(i - 1)])
            if (q >= a && q < b) d[q - a] = e + s[q - a];
        } else {
          for (std::size_t q = 0; q < b - a; ++q) c.pon(dres, a + q, i, s[q]);
        }
      }
    }
  };
  return porGrupos(c, c.partes.size(), pon, usa);
}

// Direct: the solutions v of K v = dF/dx - dK/dx u of every variable and load state, a group at
// a time, and DRES(r, i) += dg/du . v over the entries of dg/du of every constraint of the state.
bool directa(Contexto& c, const Dispersos& dgdu, const Dispersos& cargas, const std::vector<std::size_t>& primera) {
  const std::size_t nhca = c.estados.size();
  auto pon = [&](std::size_t v0, std::size_t nb, double* x) {
    for (std::size_t q = 0; q < nb; ++q) cargas.coloca(v0 + q, x, nb, q);
  };
  auto usa = [&](std::size_t v0, std::size_t nb, const double* x, std::vector<double>& s, double* dres) {
    for (std::size_t q = 0; q < nb; ++q) {
      const std::size_t v = v0 + q, k = v % nhca, a = primera[k], b = primera[k + 1];
      const int i = static_cast<int>(v / nhca) + 1;
      s.resize(b - a);
      for (std::size_t p = a; p < b; ++p) {
        double d = 0.0;
        for (std::size_t t = dgdu.inicio[p]; t < dgdu.inicio[p + 1]; ++t)
          d += dgdu.val[t] * x[static_cast<std::size_t>(dgdu.ec[t]) * nb + q];
        s[p - a] = d;
      }
      if (!c.filasPropias) {
        for (std::size_t p = a; p < b; ++p) c.pon(dres, p, i, s[p - a]);
        continue;
      }
      // Every entry of the column once, then those with a derivative at fixed displacements.
      for (std::size_t p = a; p < b; ++p) dres[c.posicion(c.partes[p].r, i)] = 0.0 + s[p - a];
      for (const auto& [p, e] : c.explicitasDe[static_cast<std::size_t>(i - 1)])
        if (p >= a && p < b) dres[c.posicion(c.partes[p].r, i)] = e + s[p - a];
    }
  };
  return porGrupos(c, static_cast<std::size_t>(c.dis.nvdis) * nhca, pon, usa);
}

void EDERAR(Contexto& c, const std::string& forma, const std::vector<std::int32_t>& acti) {
  if (c.m < 1 || std::none_of(acti.begin(), acti.begin() + c.m, [](std::int32_t a) { return a != 0; })) {
    diseno::escribe(IFEVD, " * ATENCION * No hay restricciones activas");
    return;
  }
  if (c.dis.nvdis == 0) {
    diseno::escribe(IFEVD, " * ATENCION * No hay variables activas");
    return;
  }
  if (!tomanParte(c, acti)) return;
  const int nhca = static_cast<int>(c.estados.size()), nvdis = c.dis.nvdis;
  bool adjunto = false;
  if (forma == "AUTO") {
    diseno::escribe(IFSAL, "");
    diseno::escribe(IFSAL, "Datos para derivadas analiticas");
    diseno::escribe(IFSAL, std::string(31, '='));
    diseno::escribe(IFSAL, "nvdisa= " + std::to_string(nvdis) + "   nhca=" + std::to_string(nhca) +
                               "   nra= " + std::to_string(c.nact));
    adjunto = AdjuntoMasBarato(nvdis, nhca, c.nact);
  } else if (forma == "ADJU") {
    adjunto = true;
  } else if (forma != "NORM") {
    optim::errores({" **ERROR**", " Forma de calculo de derivadas erronea"});
    return ErrorIrrecuperable("EDERAR");
  }
  Dispersos dgdu, cargas;
  if (!MDPGDU(c, dgdu) || !MDFGDX(c, cargas) || !MDPGDX(c)) return;
  c.preparaFilas();
  if (rellena(paramsControl.PAEF, 4) != "PEMO") {
    optim::errores({"** ERROR **", "   Programa de analisis *" + paramsControl.PAEF + "* no valido"});
    return ErrorIrrecuperable("EDERAR");
  }
  // The taking-part constraints come state by state, in the order of the flagged states.
  std::vector<std::size_t> primera(static_cast<std::size_t>(nhca) + 1, c.partes.size());
  for (std::size_t k = 0, p = 0; k < c.estados.size(); ++k) {
    primera[k] = p;
    while (p < c.partes.size() && c.partes[p].h == c.estados[k]) ++p;
  }
  // The adjoint solves take one right-hand side per taking-part constraint (an active
  // constraint of another kind has no dg/du).
  const bool hecho = adjunto ? adjunta(c, dgdu, cargas, primera) : directa(c, dgdu, cargas, primera);
  // With no constraint to solve for, the table still takes the derivatives at fixed displacements.
  if (hecho && EstadoProceso == 0) c.tabla();
}

}  // namespace

namespace sens {

bool SoloBarrasArticuladas() {
  int ne = 0;
  double d = 0;
  std::string t;
  if (inf_pc_a(0, "NE", ne, d, t) != 0) return ErrorIrrecuperable("MDERAR"), false;
  if (ne < 1) return true;
  std::vector<int> k(static_cast<std::size_t>(ne));
  std::vector<double> v(static_cast<std::size_t>(ne));
  std::string tipos = "VECT";
  if (Inf_elems(1, "TIPA", k.data(), v.data(), tipos) != 0) return ErrorIrrecuperable("MDERAR"), false;
  tipos.resize(4 * static_cast<std::size_t>(ne), ' ');
  for (int e = 1; e <= ne; ++e) {
    const std::string tipo = tipos.substr(4 * static_cast<std::size_t>(e - 1), 4);
    const TipoElemento* clase = tipoDeElemento(tipo);
    if (clase == nullptr || !clase->articulada()) {
      optim::errores({" **ERROR**", "   Derivadas analiticas no implementadas", "   para elementos del tipo *" + tipo + "*"});
      return ErrorIrrecuperable("MDERAR"), false;
    }
  }
  return true;
}

bool AnalisisAlDia() {
  if (DisenoAnalizado()) return true;
  intOA();
  if (EstadoProceso != 0) return false;
  if (OrdenAnalisis("OPT_") != 0) return (EstadoProceso = 1, false);
  PEMOAN(0);
  if (EstadoProceso != 0) return false;
  RegistraDisenoAnalizado();
  return EstadoProceso == 0;
}

}  // namespace sens

void MDERAR() {
  diseno::ParDiseno par;
  if (!par.ok()) return ErrorIrrecuperable("MDERAR");
  if (!sens::SoloBarrasArticuladas() || !sens::AnalisisAlDia()) return;
  sens::Modelo modelo;
  if (modelo.lee("MDERAR")) MDERAR(modelo);
}

void MDERAR(sens::Modelo& modelo) {
  sens::Diseno dis;
  {
    diseno::ParDiseno par;
    if (!par.ok() || !dis.lee()) return ErrorIrrecuperable("MDERAR");
  }
  dis.asocia(modelo);
  MDERAR(modelo, dis);
}

void MDERAR(sens::Modelo& modelo, sens::Diseno& dis) {
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MDERAR"); };
  if (!par.ok()) return falla();
  Contexto c(modelo, dis);
  std::vector<std::string> oder;
  std::vector<int> icon;
  if (!optim::icon(icon) || !diseno::leePalabras("ODER", oder) || oder.size() < 3 || !c.tablas.lee())
    return falla();
  c.m = icon[0];
  if (c.m > 0) {
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0, hay = 0;
    std::string tipo;
    if (EXISTE("DRES", hay) != 0 || !hay || TAMANO("DRES", n1, n2, n3, tipo, palabras) != 0) return falla();
    c.tamDres = static_cast<std::size_t>(n1) * n2 * n3;
    c.ldres = std::max(n1, 1);
  }
  if (LECMDE1("NRD", c.nrd) != 0) c.nrd = 0;
  if (c.nrd >= 1) {
    int p = 0;
    c.nrd = optim::filas("I_RD");
    if (!optim::leeE("I_RD", c.ird) || BUSCA("DADM", p) != 0) return falla();
    c.dadm.resize(static_cast<std::size_t>(c.nrd) * 2);
    for (std::size_t i = 0; i < c.dadm.size(); ++i) c.dadm[i] = realMD(p + static_cast<int>(i));
  }
  std::vector<std::int32_t> acti(static_cast<std::size_t>(std::max(c.m, 1)), 0);
  if (c.m > 0) {
    int pa = 0;
    if (BUSCA("ACTI", pa) != 0) return falla();
    for (int i = 0; i < c.m; ++i) acti[static_cast<std::size_t>(i)] = logicoMD(pa + i);
  }
  // Every property set the design acts on must carry its area as the link value.
  if (c.dis.npd >= 1) {
    std::vector<std::string> tipv;
    if (LECMDA("TIPV", tipv, 4) != 0) return falla();
    for (int q = 1; q <= c.dis.npd && q <= static_cast<int>(tipv.size()); ++q)
      if (rellena(tipv[static_cast<std::size_t>(q - 1)], 4) != "AREA") {
        optim::errores({" **ERROR**", "   Derivadas analiticas no implementadas",
                        "   para propiedades de diseno del tipo *" + tipv[static_cast<std::size_t>(q - 1)] + "*"});
        return falla();
      }
  }
  EDERAR(c, rellena(oder[2], 4), acti);
}

}  // namespace korvane

// The analytic constraint derivatives of a linear pinned-bar model (MDERAR, EDERAR): for every
// active stress, buckling, slenderness and displacement constraint g of a load state,
// dg/dx = dg/dx at fixed displacements (MDPGDX) + dg/du . du/dx, with K du/dx = dF/dx - dK/dx u.
// The direct method solves for du/dx of every variable and load state (pseudo-loads of
// MDFGDX), the adjoint method for K w = dg/du of every constraint (MDPGDU); both solve on the
// stiffness matrix the last analysis left factorised. The vectors pass through the scratch files
// "DGDU", "DFDX", "DUDX" and "KIDG" (records: load state, two numbers, NEQ values).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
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
#include "platform/rt/unidades.h"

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

// One scratch file of the sensitivities: its unit and the records of three integers and NEQ values.
struct Archivo {
  const char* nombre = "";
  const char* mensaje = "";
  int unidad = 0;
  bool escribe(int a, int b, int c, const std::vector<double>& v) const {
    const std::int32_t e[3] = {a, b, c};
    const rt::TrozoEscritura t[2] = {{e, sizeof e}, {v.data(), v.size() * sizeof(double)}};
    return rt::escribeRegistro(unidad, t) == 0;
  }
  // The next record; false when it cannot be read whole.
  bool lee(int& a, int& b, int& c, std::vector<double>& v, int& estado) const {
    std::int32_t e[3] = {};
    const rt::TrozoLectura t[2] = {{e, sizeof e}, {v.data(), v.size() * sizeof(double)}};
    std::size_t leidos = 0;
    estado = rt::leeRegistro(unidad, t, &leidos);
    a = e[0], b = e[1], c = e[2];
    return estado == 0 && leidos == sizeof e + v.size() * sizeof(double);
  }
};

// A constraint that takes part: its entry, solver position, load state, kind code and element.
struct Parte {
  int k = 0, r = 0, h = 0, codigo = 0, e = 0, fila = 0;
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
  std::vector<double> dres;  // M x NVDIS
  int ldres = 1;
  double& DRES(int r, int i) { return dres[static_cast<std::size_t>((r - 1) + ldres * (i - 1))]; }
};

// The axial force of a bar in a load state, tension positive.
bool axial(int e, int h, double& N) {
  int n = 0;
  double v[12] = {};
  if (inf_esfs(e, h, "ESF1", n, v) != 0) return false;
  N = AxialDeEsfuerzos("BNAE", v);
  return true;
}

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

// EDPGDU: dg/du of every taking-part constraint, state by state, to "DGDU".
bool MDPGDU(Contexto& c, const Archivo& dgdu) {
  std::vector<double> W(static_cast<std::size_t>(c.modelo.neq));
  rt::rebobina(dgdu.unidad);
  for (const Parte& p : c.partes) {
    std::fill(W.begin(), W.end(), 0.0);
    if (p.codigo == optim::kCodigoDesplazamiento) {
      const int j = p.fila;
      const int n = c.ird[static_cast<std::size_t>(j - 1)], a = c.ird[static_cast<std::size_t>(j - 1 + c.nrd)];
      if (n < 1 || n > c.modelo.nu || a < 1 || a > 3) return ErrorIrrecuperable("EDPGDU"), false;
      const int t = c.modelo.eq[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(a - 1)];
      const double d = c.modelo.u(n, p.h)[static_cast<std::size_t>(a - 1)];
      if (c.modelo.falloDesplazamientos) return ErrorIrrecuperable("EDPGDU"), false;
      if (t > 0 && t <= c.modelo.neq)
        W[static_cast<std::size_t>(t - 1)] = d >= 0.0 ? -1.0 / c.dadm[static_cast<std::size_t>(j - 1)]
                                                      : 1.0 / c.dadm[static_cast<std::size_t>(j - 1 + c.nrd)];
    } else if (!optim::DeEsbeltez(p.codigo)) {
      if (p.e == 0) {
        diseno::escribe(IFEVD, "¡¡ AVISO  !!");
        diseno::escribe(IFEVD, "   Propiedad " + std::to_string(p.fila) + " estado " + std::to_string(p.h) + " inactiva");
      } else {
        const sens::Barra& b = c.modelo.barras[static_cast<std::size_t>(p.e - 1)];
        double N = 0, w = 1.0;
        if (!axial(p.e, p.h, N)) return ErrorIrrecuperable("EDPGDU"), false;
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
          if (t2 > 0) W[static_cast<std::size_t>(t2 - 1)] = cd * s;
          if (t1 > 0) W[static_cast<std::size_t>(t1 - 1)] = -cd * s;
        }
      }
    }
    if (!dgdu.escribe(p.h, p.k, p.r, W)) return ErrorIrrecuperable("EDPGDU"), false;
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

// EDFGDX: the pseudo-load dF/dx - dK/dx u of every variable and flagged load state, to "DFDX".
bool MDFGDX(Contexto& c, const Archivo& dfdx) {
  const sens::Modelo& md = c.modelo;
  std::vector<double> W(static_cast<std::size_t>(md.neq));
  rt::rebobina(dfdx.unidad);
  // The self-weight factors of every load state, asked once.
  std::vector<std::array<double, 3>> gravedad(c.estados.size());
  for (std::size_t k = 0; k < c.estados.size(); ++k)
    if (InfCargas(c.estados[k], "VGRA", gravedad[k].data()) != 0) return ErrorIrrecuperable("EDFGDX"), false;
  for (int i = 1; i <= c.dis.nvdis; ++i) {
    const bool geometrica = c.dis.kind[static_cast<std::size_t>(i - 1)] == 2;
    const int g = c.dis.geo[static_cast<std::size_t>(i - 1)];
    for (std::size_t k = 0; k < c.estados.size(); ++k) {
      const int h = c.estados[k];
      std::fill(W.begin(), W.end(), 0.0);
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
              if (r > 0) W[static_cast<std::size_t>(r - 1)] += vgra[d] * b.rho * (geometrica ? b.A * dL : dA * b.L) * 0.5;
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
        if (c.modelo.falloDesplazamientos) return ErrorIrrecuperable("EDFGDX"), false;
        for (int a = 0; a < 2; ++a)
          for (int d = 0; d < 3; ++d) {
            const int r = md.eq[static_cast<std::size_t>(nodos[a] - 1)][static_cast<std::size_t>(d)];
            if (r <= 0) continue;
            double s = 0.0;
            // A restrained translation has no displacement: its column adds nothing.
            for (int j = 0; j < 6; ++j) s += dK[(3 * a + d) + 6 * j] * ue[j];
            W[static_cast<std::size_t>(r - 1)] -= s;
          }
      }
      if (!dfdx.escribe(h, i, i, W)) return ErrorIrrecuperable("EDFGDX"), false;
    }
  }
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
  std::fill(c.dres.begin(), c.dres.end(), 0.0);
  for (const Parte& p : c.partes) {
    if (p.codigo == optim::kCodigoDesplazamiento || p.e == 0) continue;
    const sens::Barra& b = c.modelo.barras[static_cast<std::size_t>(p.e - 1)];
    double N = 0;
    if (!axial(p.e, p.h, N)) return ErrorIrrecuperable("EDPGDX"), false;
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
    for (int i = 1; i <= c.dis.nvdis; ++i) {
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
      c.DRES(p.r, i) = v;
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

void EDERAR(Contexto& c, const std::string& forma, const std::vector<std::int32_t>& acti, Archivo* f) {
  Archivo &dgdu = f[0], &dfdx = f[1], &dudx = f[2], &kidg = f[3];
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
  if (!MDPGDU(c, dgdu) || !MDFGDX(c, dfdx) || !MDPGDX(c)) return;
  if (rellena(paramsControl.PAEF, 4) != "PEMO") {
    optim::errores({"** ERROR **", "   Programa de analisis *" + paramsControl.PAEF + "* no valido"});
    return ErrorIrrecuperable("EDERAR");
  }
  {
    // The adjoint solves take the records written: one per taking-part constraint.
    ParPropietarioMD modelo("Pemo", "90");
    if (!modelo.ok()) return ErrorIrrecuperable("EDERAR");
    if (adjunto) MSENSI(dgdu.unidad, kidg.unidad, static_cast<int>(c.partes.size()));
    else MSENSI(dfdx.unidad, dudx.unidad, nhca * nvdis);
  }
  if (EstadoProceso != 0) return;
  const Archivo& porVariable = adjunto ? dfdx : dudx;
  const Archivo& porRestriccion = adjunto ? kidg : dgdu;
  rt::rebobina(porVariable.unidad);
  const std::size_t neq = static_cast<std::size_t>(c.modelo.neq);
  auto fallo = [&](const Archivo& a, int estado) {
    optim::errores({" **ERROR**", std::string(" En archivo *") + a.nombre + "*", " IOSTAT= " + std::to_string(estado)});
    ErrorIrrecuperable("EDERAR");
  };
  // The records of the constraints are read once and kept, with the places of their non-zero
  // values, when they fit in 128 MB; otherwise they are read again for every variable. A dot
  // product runs over the non-zero values of the sparser side (pseudo-loads and dg/du touch
  // the few equations of a bar).
  const bool guarda = c.partes.size() * neq <= (std::size_t{1} << 24);
  std::vector<std::vector<double>> Rs(guarda ? c.partes.size() : 1, std::vector<double>(neq));
  std::vector<std::vector<std::size_t>> nzR(Rs.size());
  std::vector<double> V(neq);
  std::vector<std::size_t> nzV;
  auto noCeros = [](const std::vector<double>& x, std::vector<std::size_t>& nz) {
    nz.clear();
    for (std::size_t j = 0; j < x.size(); ++j)
      if (x[j] != 0.0) nz.push_back(j);
  };
  for (int i = 1; i <= nvdis; ++i) {
    const bool leer = !guarda || i == 1;
    if (leer) rt::rebobina(porRestriccion.unidad);
    std::size_t siguiente = 0;
    for (int h : c.estados) {
      int a = 0, b = 0, d = 0, estado = 0;
      if (!porVariable.lee(a, b, d, V, estado)) return fallo(porVariable, estado);
      if (a != h || b != i || d != i) {
        optim::errores({" **ERROR**", " Inf. de lectura de DUDX o DFDX:",
                        " ivdis=" + std::to_string(i) + "  ivdisa=" + std::to_string(i) + "  ihc=" + std::to_string(h),
                        " distinta de la de escritura:",
                        " kvdis=" + std::to_string(b) + "  kvo=" + std::to_string(d) + "  khc=" + std::to_string(a)});
        return ErrorIrrecuperable("EDERAR");
      }
      noCeros(V, nzV);
      for (; siguiente < c.partes.size() && c.partes[siguiente].h == h; ++siguiente) {
        const Parte& p = c.partes[siguiente];
        const std::size_t q = guarda ? siguiente : 0;
        std::vector<double>& R = Rs[q];
        if (leer) {
          if (!porRestriccion.lee(a, b, d, R, estado)) return fallo(porRestriccion, estado);
          if (a != h || b != p.k || d != p.r) {
            optim::errores({" **ERROR**", " Inf. lect. de DGDU o KIDGDU:",
                            " iresta=" + std::to_string(p.r) + " irest= " + std::to_string(p.k) + "  ihc=" + std::to_string(h),
                            " distinta de la de escritura:",
                            " kresta=" + std::to_string(d) + "  krg=" + std::to_string(b) + "  khc=" + std::to_string(a)});
            return ErrorIrrecuperable("EDERAR");
          }
          noCeros(R, nzR[q]);
        }
        double s = 0.0;
        for (std::size_t j : nzR[q].size() < nzV.size() ? nzR[q] : nzV)
          if (R[j] != 0.0) s += R[j] * V[j];
        c.DRES(p.r, i) += s;
      }
    }
  }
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
    if (tipo != "BNAE" && tipo != "BNAP") {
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
  OrdenAnalisis("OPT_");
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
    if (!optim::leeD("DRES", c.dres)) return falla();
    c.ldres = std::max(optim::filas("DRES"), 1);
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
  Archivo f[4] = {{"DGDU", "ldgdu"}, {"DFDX", "ldfdx"}, {"DUDX", "ldudx"}, {"KIDG", "lkidgdu"}};
  int hay = 0;
  if (EXISTF("DGDU", hay) != 0) return falla();
  for (Archivo& a : f)
    if ((hay ? ABRE(a.nombre, "U", a.unidad) : CREAF(a.nombre, "U", a.unidad, 0)) != 0 ||
        rt::escribeEncima(a.unidad) != 0)
      return falla();
  EDERAR(c, rellena(oder[2], 4), acti, f);
  for (const Archivo& a : f) CIERRA(a.nombre);
  if (EstadoProceso != 0) return;
  diseno::ParDiseno tercera;
  if (c.m > 0 && ESCMDD("DRES", c.dres) != 0) falla();
}

}  // namespace korvane

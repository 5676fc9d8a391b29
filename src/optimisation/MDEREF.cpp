// The analytic derivatives of a pinned-bar design: the driver (MDEREF with its sequence), the
// objective (MDERAF), the area and coordinate derivatives of the design links (D_AREA, MDCOOR)
// and the length of a bar (D_LONG), with the bars and design data that the constraint
// derivatives read as well.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

namespace korvane {

namespace sens {

namespace {

bool real(const char* nombre, std::vector<float>& v) {
  int n1 = 0, n2 = 0, n3 = 0, w = 0, p = 0;
  std::string t;
  if (TAMANO(nombre, n1, n2, n3, t, w) != 0 || BUSCA(nombre, p) != 0) return false;
  v.resize(static_cast<std::size_t>(n1) * n2 * n3);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = realMD(p + static_cast<int>(i));
  return true;
}

bool dims(const char* nombre, int& n1, int& n2, int& n3) {
  int w = 0;
  std::string t;
  return TAMANO(nombre, n1, n2, n3, t, w) == 0;
}

}  // namespace

double DerivadaTermino(const std::vector<double>& vdis, const int* invp, const float* exvp, int slots, int paso,
                       int i) {
  auto valor = [&](int v) { return vdis[static_cast<std::size_t>(v - 1)]; };
  double total = 0.0;
  for (int m = 0; m < slots; ++m) {
    if (invp[m * paso] != i) continue;
    const double e = exvp[m * paso];
    double t = e * std::pow(valor(i), e - 1.0);
    for (int o = 0; o < slots && t != 0.0; ++o) {
      const int v = invp[o * paso];
      if (o == m || v <= 0 || v > static_cast<int>(vdis.size())) continue;
      t *= std::pow(valor(v), exvp[o * paso]);
    }
    total += t;
  }
  return total;
}

bool Modelo::lee(const char* rutina) {
  int n = 0;
  double d = 0;
  std::string t;
  auto falla = [rutina] { return ErrorIrrecuperable(rutina), false; };
  if (inf_pc_a(0, "NE", ne, d, t) != 0 || inf_pc_a(0, "NU", nu, d, t) != 0 || inf_pc_a(0, "NEQ", neq, d, t) != 0 ||
      inf_pc_a(0, "NHC", nhc, d, t) != 0)
    return falla();
  X.assign(static_cast<std::size_t>(nu), {});
  eq.assign(static_cast<std::size_t>(nu), {});
  // Every coordinate at once (every X, then every Y, then every Z).
  std::vector<double> xyz(static_cast<std::size_t>(std::max(nu, 1)) * 3);
  // And every equation number (every first one of the nodes, then every second one ...).
  std::vector<int> q(static_cast<std::size_t>(std::max(nu, 1)) * 6);
  std::vector<int> sinUso(xyz.size());
  if (nu >= 1) {
    std::string texto = "VECT";
    if (InfNudos(1, "COOR", sinUso.data(), xyz.data(), texto) != 0) return falla();
    texto = "VECT";
    if (InfNudos(1, "GDLN", q.data(), xyz.data(), texto) != 0) return falla();
  }
  for (int i = 1; i <= nu; ++i)
    for (int k = 0; k < 3; ++k) {
      const std::size_t j = static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(nu) * static_cast<std::size_t>(k);
      X[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k)] = xyz[j];
      eq[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k)] = q[j];
    }
  barras.assign(static_cast<std::size_t>(ne), {});
  // The material values are asked once per material.
  struct Material {
    double E = 0, rho = 0, sigE = 0;
    bool hay = false;
  };
  std::vector<Material> materiales;
  // The nodes, property sets, materials and lengths of every element, each asked once for all,
  // and the area and the allowable stresses of every element: those of its property set (and
  // material) as they stand now, the design having changed the areas since the last time.
  int nne = 0;
  {
    int k[8] = {};
    double v[8] = {};
    if (ne >= 1 && Inf_elems(1, "NNE", k, v, t) != 0) return falla();
    nne = std::max(k[0], 2);
  }
  const std::size_t todos = static_cast<std::size_t>(std::max(ne, 1));
  std::vector<int> nudos(todos * static_cast<std::size_t>(nne)), kpg(todos), kmat(todos);
  std::vector<int> nada(todos);
  std::vector<double> longitud(todos), sobra(todos * static_cast<std::size_t>(nne));
  const auto vect = [&](const char* palabra, int* k, double* v) {
    std::string texto = "VECT";
    return Inf_elems(1, palabra, k, v, texto) == 0;
  };
  std::vector<double> area(todos), sigt(todos), sigc(todos), fy(todos);
  if (ne >= 1 && (!vect("NUDS", nudos.data(), sobra.data()) || !vect("KPG", kpg.data(), sobra.data()) ||
                  !vect("KMAT", kmat.data(), sobra.data()) || !vect("LONG", nada.data(), longitud.data()) ||
                  !vect("A", nada.data(), area.data()) || !vect("SIGT", nada.data(), sigt.data()) ||
                  !vect("SIGC", nada.data(), sigc.data()) || !vect("SigP", nada.data(), fy.data())))
    return falla();
  for (int e = 1; e <= ne; ++e) {
    Barra& b = barras[static_cast<std::size_t>(e - 1)];
    const std::size_t j = static_cast<std::size_t>(e - 1);
    b.n1 = nudos[j], b.n2 = nudos[j + static_cast<std::size_t>(ne)];
    b.pset = kpg[j];
    const int km = kmat[j];
    b.L = longitud[j];
    if (b.n1 < 1 || b.n1 > nu || b.n2 < 1 || b.n2 > nu || b.L <= 0.0 || b.pset < 1 || km < 1) return falla();
    b.A = area[j];
    if (materiales.size() < static_cast<std::size_t>(km)) materiales.resize(static_cast<std::size_t>(km));
    Material& mt = materiales[static_cast<std::size_t>(km - 1)];
    if (!mt.hay) {
      int k[24] = {};
      double v[24] = {};
      if (Inf_elems(e, "PROM", k, v, t) != 0 || k[0] < 6) return falla();
      mt = {v[0], v[3], v[5], true};
    }
    b.E = mt.E, b.rho = mt.rho, b.sigE = mt.sigE;
    b.sigt = sigt[j], b.sigc = sigc[j], b.fy = fy[j];
  }
  // The buckling pieces: the buckling length of a piece is the sum of its elements' lengths.
  {
    ParPropietarioMD todos("####", "####");
    int nmep = 0;
    std::vector<int> imep;
    if (!todos.ok() || (optim::existe("NMEP") && LECMDE1("NMEP", nmep) != 0)) return falla();
    if (nmep > 0 && !optim::leeE("IMEP", imep)) return falla();
    for (int e = 1; e <= ne && e <= static_cast<int>(imep.size()); ++e) {
      const int m = imep[static_cast<std::size_t>(e - 1)];
      barras[static_cast<std::size_t>(e - 1)].pieza = m >= 1 && m <= nmep ? m : 0;
    }
  }
  (void)n;
  U.assign(static_cast<std::size_t>(std::max(nhc, 0)), {});
  return true;
}

const std::array<double, 3>& Modelo::u(int n, int h) {
  auto& estado = U[static_cast<std::size_t>(h - 1)];
  if (estado.empty()) {
    // Every node's at once: every first value of the nodes, then every second one ...
    estado.assign(static_cast<std::size_t>(nu), {});
    std::vector<double> v(static_cast<std::size_t>(nu) * 6);
    int c[2] = {};
    if (inf_desp(1, h, "DESN", c, v.data(), "VECT") != 0) falloDesplazamientos = true;
    else
      for (int i = 1; i <= nu; ++i)
        for (int k = 0; k < 3; ++k)
          estado[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k)] =
              v[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(nu) * static_cast<std::size_t>(k)];
  }
  return estado[static_cast<std::size_t>(n - 1)];
}

bool Modelo::axil(int e, int h, double& N) {
  if (h < 1 || h > nhc || e < 1 || e > ne) {
    // Out of the model: the service's own answer (its refusal).
    int n = 0;
    double v[12] = {};
    if (inf_esfs(e, h, "FX1", n, v) != 0) return false;
    N = AxialDeEsfuerzos("BNAE", v);
    return true;
  }
  if (fuerzas.size() != static_cast<std::size_t>(nhc)) fuerzas.assign(static_cast<std::size_t>(nhc), {});
  std::vector<double>& f = fuerzas[static_cast<std::size_t>(h - 1)];
  if (f.empty()) {
    std::vector<double> todas(static_cast<std::size_t>(ne));
    int n = 0;
    if (inf_esfs(1, h, "FX1", n, todas.data(), "VECT") != 0) return false;
    f = std::move(todas);
  }
  N = AxialDeEsfuerzos("BNAE", &f[static_cast<std::size_t>(e - 1)]);
  return true;
}

bool Diseno::lee() {
  std::vector<int> icpd, ivdis;
  if (!optim::icpd(icpd) || !optim::leeD("VDIS", vdis) || !optim::leeE("I_VDIS", ivdis) ||
      LECMDE1("NPD", npd) != 0)
    return false;
  nvdis = icpd[2];
  const int f = std::max(optim::filas("I_VDIS"), 1);
  kind.assign(static_cast<std::size_t>(nvdis), 0);
  geo.assign(static_cast<std::size_t>(nvdis), 0);
  int g = 0;
  for (int i = 1; i <= nvdis; ++i) {
    kind[static_cast<std::size_t>(i - 1)] = ivdis[static_cast<std::size_t>(i - 1)];
    (void)f;
    if (kind[static_cast<std::size_t>(i - 1)] == 2) geo[static_cast<std::size_t>(i - 1)] = ++g;
  }
  nvg = g;
  if (npd >= 1) {
    int n3 = 0;
    if (!optim::leeE("INPD", inpd) || !optim::leeE("INVP", invp) || !dims("INVP", npd, nt, n3)) return false;
    ns = n3;
    npd = std::min<int>(npd, static_cast<int>(inpd.size()));
    // Only the entries of the slots' variables are read: D_AREA writes no other.
    int pa = 0, f1 = 0, f2 = 0, f3 = 0;
    if (!optim::existe("D_AREA") || !dims("D_AREA", f1, f2, f3) || BUSCA("D_AREA", pa) != 0) return false;
    const std::size_t enTabla = static_cast<std::size_t>(f1) * f2 * f3;
    const double* tabla = &dobleMD(pa);
    const int filas = static_cast<int>(invp.size()) / std::max(nt * ns, 1);
    areas.assign(static_cast<std::size_t>(npd), {});
    for (int q = 1; q <= npd && q <= filas; ++q)
      for (int l = 1; l <= nt; ++l)
        for (int m = 1; m <= ns; ++m) {
          const int i = invp[static_cast<std::size_t>((q - 1) + filas * (l - 1) + filas * nt * (m - 1))];
          auto& a = areas[static_cast<std::size_t>(q - 1)];
          if (i < 1 || i > nvdis || std::any_of(a.begin(), a.end(), [i](const auto& e) { return e.first == i; }))
            continue;
          const std::size_t k = static_cast<std::size_t>(q - 1) + static_cast<std::size_t>(npd) * (i - 1);
          a.emplace_back(i, k < enTabla ? tabla[k] : 0.0);
        }
    // The sections of a design property set come from the catalogue when the design is discrete
    // there (PROPD 2 or 3) or the run interpolates between catalogue profiles.
    std::vector<int> propd;
    bool discp = false;
    if (LECMDA("TIPP", tipp, 4) != 0 || LECMDA("TIPV", tipv, 4) != 0 ||
        (optim::existe("DISCP") && LECMDL1("DISCP", discp) != 0) ||
        (optim::existe("PROPD") && !optim::leeE("PROPD", propd)))
      return false;
    catalogo.assign(static_cast<std::size_t>(npd), InterpolaCatalogo());
    for (int q = 1; q <= npd && q <= static_cast<int>(propd.size()); ++q) {
      const int e = propd[static_cast<std::size_t>(q - 1)];
      if (discp && (e == 2 || e == 3)) catalogo[static_cast<std::size_t>(q - 1)] = true;
    }
  }
  if (nvg >= 1) {
    int n1 = 0, n2 = 0, n3 = 0;
    if (!optim::leeD("DCOO", dcoo) || !dims("DCOO", n1, n2, n3)) return false;
    nu = n1, ndim = n2;
  }
  return true;
}

bool Diseno::depende(int q, int i) const {
  if (q < 1 || q > npd) return false;
  const int filas = static_cast<int>(invp.size()) / std::max(nt * ns, 1);
  for (int l = 1; l <= nt; ++l)
    for (int m = 1; m <= ns; ++m)
      if (invp[static_cast<std::size_t>((q - 1) + filas * (l - 1) + filas * nt * (m - 1))] == i) return true;
  return false;
}

void Diseno::asocia(Modelo& m) {
  int mayor = 0;
  for (int q = 1; q <= npd; ++q) mayor = std::max(mayor, inpd[static_cast<std::size_t>(q - 1)]);
  std::vector<int> qDe(static_cast<std::size_t>(mayor) + 1, 0);
  for (int q = npd; q >= 1; --q) qDe[static_cast<std::size_t>(inpd[static_cast<std::size_t>(q - 1)])] = q;
  // The area variables of every design property set, each once, from the slots of its terms.
  std::vector<std::vector<int>> variablesDe(static_cast<std::size_t>(npd) + 1);
  const int filas = static_cast<int>(invp.size()) / std::max(nt * ns, 1);
  for (int q = 1; q <= npd && q <= filas; ++q) {
    std::vector<int>& v = variablesDe[static_cast<std::size_t>(q)];
    for (int l = 1; l <= nt; ++l)
      for (int m = 1; m <= ns; ++m) {
        const int i = invp[static_cast<std::size_t>((q - 1) + filas * (l - 1) + filas * nt * (m - 1))];
        if (i >= 1 && i <= nvdis && kind[static_cast<std::size_t>(i - 1)] == 1 && std::find(v.begin(), v.end(), i) == v.end())
          v.push_back(i);
      }
    std::sort(v.begin(), v.end());
  }
  barrasDe.assign(static_cast<std::size_t>(nvdis), {});
  for (std::size_t e = 0; e < m.barras.size(); ++e) {
    Barra& b = m.barras[e];
    b.q = b.pset >= 1 && b.pset <= mayor ? qDe[static_cast<std::size_t>(b.pset)] : 0;
    for (int i : variablesDe[static_cast<std::size_t>(b.q)]) barrasDe[static_cast<std::size_t>(i - 1)].push_back(static_cast<int>(e));
  }
  for (int i = 1; i <= nvdis; ++i) {
    const int g = geo[static_cast<std::size_t>(i - 1)];
    if (g < 1) continue;
    for (std::size_t e = 0; e < m.barras.size(); ++e)
      if (mueve(m.barras[e], g)) barrasDe[static_cast<std::size_t>(i - 1)].push_back(static_cast<int>(e));
  }
}

bool Diseno::mueve(const Barra& b, int g) const {
  if (g < 1) return false;
  for (int d = 1; d <= ndim; ++d)
    if (dX(b.n1, d, g) != 0.0 || dX(b.n2, d, g) != 0.0) return true;
  return false;
}

}  // namespace sens

namespace {

// The entries of D_AREA that may not be 0: those written since the table was made (zero-filled)
// or wholly cleared. Not known before the first clearing in the process.
struct EntradasEscritas {
  bool conocidas = false;
  std::vector<std::size_t> posiciones;
} areaEscrita;

}  // namespace

double D_LONG(const double* xa, const double* xb, double L, const double* da, const double* db, int ndim) {
  double dL = 0.0;
  for (int d = 0; d < ndim; ++d) dL += (xb[d] - xa[d]) / L * (db[d] - da[d]);
  return dL;
}

void D_AREA() {
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("D_AREA"); };
  int npd = 0;
  std::vector<double> vdis;
  std::vector<int> icpd, invp;
  std::vector<float> facp, exvp;
  if (!par.ok() || LECMDE1("NPD", npd) != 0 || !optim::icpd(icpd) || !optim::leeD("VDIS", vdis)) return falla();
  const int nvdis = icpd[2];
  if (npd < 1) return;
  int filas = 0, nt = 0, ns = 0, w = 0;
  std::string t;
  if (!optim::leeE("INVP", invp) || TAMANO("INVP", filas, nt, ns, t, w) != 0 || !sens::real("FACP", facp) ||
      !sens::real("EXVP", exvp))
    return falla();
  // EDAREA: the area of a design property set is its link value, a sum of terms of powers.
  // Only the variables of a term's slots have a derivative in it, each taken once: the entries
  // that are made, (position in the NPD x NVDIS table, value), each a sum in the order of the terms.
  const std::size_t tam = static_cast<std::size_t>(npd) * std::max(nvdis, 1);
  std::vector<std::pair<std::size_t, double>> hechas, deSet;
  for (int k = 1; k <= npd; ++k) {
    deSet.clear();
    for (int l = 1; l <= nt; ++l) {
      const double c = facp[static_cast<std::size_t>((k - 1) + filas * (l - 1))];
      if (c == 0.0) continue;
      const std::size_t o = static_cast<std::size_t>((k - 1) + filas * (l - 1));
      const int paso = filas * nt;
      for (int m = 0; m < ns; ++m) {
        const int i = invp[o + static_cast<std::size_t>(m * paso)];
        bool visto = i < 1 || i > nvdis;
        for (int m2 = 0; m2 < m && !visto; ++m2) visto = invp[o + static_cast<std::size_t>(m2 * paso)] == i;
        if (visto) continue;
        const std::size_t pos = static_cast<std::size_t>((k - 1) + npd * (i - 1));
        auto e = std::find_if(deSet.begin(), deSet.end(), [pos](const auto& x) { return x.first == pos; });
        if (e == deSet.end()) e = deSet.insert(deSet.end(), {pos, 0.0});
        e->second += c * sens::DerivadaTermino(vdis, invp.data() + o, exvp.data() + o, ns, paso, i);
      }
    }
    hechas.insert(hechas.end(), deSet.begin(), deSet.end());
  }
  int p = 0;
  if (optim::existe("D_AREA") && optim::filas("D_AREA") != npd && BORRA("D_AREA") != 0) return falla();
  if (!optim::existe("D_AREA")) {
    if (CREA("D_AREA", "D", npd, std::max(nvdis, 1), 1, p) != 0) return falla();
    areaEscrita = {true, {}};
  }
  int n1 = 0, n2 = 0, n3 = 0;
  if (!sens::dims("D_AREA", n1, n2, n3) || BUSCA("D_AREA", p) != 0) return falla();
  const std::size_t tiene = static_cast<std::size_t>(n1) * n2 * n3;
  // A table of more entries than the design has: the store's own message.
  if (tiene > tam) {
    static_cast<void>(ESCMDD("D_AREA", std::vector<double>(tam)));
    return falla();
  }
  // Written where it stands: the entries made last time are cleared, those made now set (a table
  // of a million entries holds about a thousand that are not 0).
  double* tabla = &dobleMD(p);
  if (!areaEscrita.conocidas) std::fill_n(tabla, tiene, 0.0);
  for (std::size_t k : areaEscrita.posiciones) tabla[k] = 0.0;
  areaEscrita = {true, {}};
  for (const auto& [k, v] : hechas)
    if (k < tiene) tabla[k] = v, areaEscrita.posiciones.push_back(k);
}

void MDCOOR() {
  diseno::ParDiseno par;
  auto falla = [](const char* r) { ErrorIrrecuperable(r); };
  std::vector<double> vdis;
  std::vector<int> ivdis, ivcn, invc;
  std::vector<float> facc, exvc;
  int nvg = 0, nu = 0, n2 = 0, ncd = 0, nt = 0, ns = 0, w = 0;
  std::string t;
  if (!par.ok() || !optim::leeD("VDIS", vdis) || !optim::leeE("I_VDIS", ivdis) || !optim::leeE("IVCN", ivcn) ||
      TAMANO("IVCN", nu, n2, ns, t, w) != 0 || !optim::leeE("INVC", invc) || TAMANO("INVC", ncd, nt, ns, t, w) != 0 ||
      !sens::real("FACC", facc) || !sens::real("EXVC", exvc) || LECMDE1("NVG", nvg) != 0 || LECMDE1("NCD", ncd) != 0)
    return falla("MDCOOR");
  const int ndim = n2 - 4, nvdis = static_cast<int>(vdis.size());
  const int filasC = optim::filas("INVC");
  if (ndim < 1 || nvg < 1) return;
  std::vector<double> dcoo(static_cast<std::size_t>(nu) * ndim * nvg, 0.0), wk(static_cast<std::size_t>(ncd));
  auto L1 = [&](int n, int d) -> int& { return ivcn[static_cast<std::size_t>((n - 1) + nu * (d - 1))]; };
  auto L2 = [&](int n, int d) { return ivcn[static_cast<std::size_t>((n - 1) + nu * (ndim + d - 1))]; };
  auto D = [&](int n, int d, int g) -> double& {
    return dcoo[static_cast<std::size_t>((n - 1) + nu * (d - 1) + static_cast<std::size_t>(nu) * ndim * (g - 1))];
  };
  // EDCOOR. The derived coordinates are marked by negating their code (every code read is 0 or
  // positive); the codes are made positive again after every variable, after a report too.
  auto desmarca = [&] {
    for (int n = 1; n <= nu; ++n)
      for (int d = 1; d <= ndim; ++d) L1(n, d) = std::abs(L1(n, d));
  };
  static const int signos[7][3] = {{1, 1, -1}, {1, -1, 1}, {-1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};
  int g = 0;
  for (int v = 1; v <= nvdis; ++v) {
    if (ivdis[static_cast<std::size_t>(v - 1)] != 2) continue;
    ++g;
    if (g > nvg) break;
    for (int k = 1; k <= ncd; ++k) {
      double s = 0.0;
      for (int l = 1; l <= nt; ++l) {
        const std::size_t o = static_cast<std::size_t>((k - 1) + filasC * (l - 1));
        const double c = facc[o];
        if (c != 0.0) s += c * sens::DerivadaTermino(vdis, invc.data() + o, exvc.data() + o, ns, filasC * nt, v);
      }
      wk[static_cast<std::size_t>(k - 1)] = s;
    }
    for (int n = 1; n <= nu; ++n)
      for (int d = 1; d <= ndim; ++d) {
        int a = 0, s = 0, c = L1(n, d);
        if (c <= 10) continue;
        if (CODI2E(a, s, c, "DEC_4") != 0) {
          desmarca();
          return falla("EDCOOR");
        }
        if (a != 1) continue;
        if (s == 0 || std::abs(s) > ncd) {
          optim::errores({" **ERROR**", "   Coord. indep. " + std::to_string(s) + " no valida. Max. " + std::to_string(ncd),
                          "   Nudo " + std::to_string(n) + " dim. " + std::to_string(d)});
          desmarca();
          return falla("EDCOOR");
        }
        D(n, d, g) = (s > 0 ? 1.0 : -1.0) * wk[static_cast<std::size_t>(std::abs(s) - 1)];
        L1(n, d) = -L1(n, d);
      }
    auto derivada = [&](int n, int d) { return L1(n, d) <= 0; };
    int pendienteN = 0, pendienteD = 0;
    bool pendiente = true;
    for (int pasada = 0; pasada < 50 && pendiente; ++pasada) {
      pendiente = false;
      for (int n = 1; n <= nu; ++n)
        for (int d = 1; d <= ndim; ++d) {
          const int c = L1(n, d);
          if (c <= 0 || c > 10) continue;
          if (c == 10) {
            // A point at the crossing of two lines: fixed while its four line nodes stand still
            // along this variable; when one of them moves there is no derivative rule here, and
            // the analytic derivatives are refused rather than left at 0.
            if (d != 1) continue;
            bool listos = true, quietos = true;
            for (int q = 1; q <= 4; ++q) {
              const int r = L2(n, q);
              for (int dd = 1; dd <= ndim; ++dd) {
                if (r < 1 || r > nu || !derivada(r, dd)) listos = false;
                else if (D(r, dd, g) != 0.0) quietos = false;
              }
            }
            if (listos && !quietos) {
              desmarca();
              optim::errores({" **ERROR**", "   Derivadas analiticas no disponibles para el nudo " + std::to_string(n),
                              "   interseccion de rectas que se mueven con la variable " + std::to_string(v)});
              return falla("EDCOOR");
            }
            if (listos) {
              for (int dd = 1; dd <= ndim; ++dd) L1(n, dd) = -std::abs(L1(n, dd));
              continue;
            }
            pendiente = true;
            pendienteN = n, pendienteD = 123;
            continue;
          }
          if (c >= 2 && c <= 8) {
            const int r = L2(n, d);
            if (r >= 1 && r <= nu && derivada(r, d)) {
              D(n, d, g) = signos[c - 2][d - 1] * D(r, d, g);
              L1(n, d) = -c;
              continue;
            }
          } else if (c == 9) {
            const int a = L2(n, 1), b = L2(n, 2);
            int codigo = L2(n, 3);
            double tpar = 0.0;
            int k = 0;
            if (codigo < 0) {
              k = -codigo;
            } else if (CODIRE(tpar, codigo, "DECOD") != 0) {
              desmarca();
              return falla("EDCOOR");
            }
            const int dk = k > 0 ? std::min(k, ndim) : d;
            if (a >= 1 && a <= nu && b >= 1 && b <= nu && derivada(a, d) && derivada(b, d) && derivada(a, dk) &&
                derivada(b, dk)) {
              if (k > 0) {
                int q[1] = {};
                double xn[3] = {}, xa[3] = {}, xb[3] = {};
                if (InfNudos(n, "COOR", q, xn, t) != 0 || InfNudos(a, "COOR", q, xa, t) != 0 ||
                    InfNudos(b, "COOR", q, xb, t) != 0) {
                  desmarca();
                  return falla("EDCOOR");
                }
                const double den = xb[k - 1] - xa[k - 1];
                tpar = den != 0.0 ? (xn[k - 1] - xa[k - 1]) / den : 0.0;
              }
              D(n, d, g) = D(a, d, g) + tpar * (D(b, d, g) - D(a, d, g));
              L1(n, d) = -c;
              continue;
            }
          }
          pendiente = true;
          pendienteN = n, pendienteD = d;
        }
    }
    desmarca();
    if (pendiente) {
      optim::errores({" **ERROR** En derivadas de coordenadas", " Existen coordenadas no derivables",
                      " Despues de 50 iteraciones",
                      " Falta derivar nudo " + std::to_string(pendienteN) + " dim." + std::to_string(pendienteD)});
      return falla("EDCOOR");
    }
  }
  int p = 0;
  if (optim::existe("DCOO") && BORRA("DCOO") != 0) return falla("MDCOOR");
  if (CREA("DCOO", "D", nu, ndim, nvg, p) != 0 || ESCMDD("DCOO", dcoo) != 0) falla("MDCOOR");
}

void MDERAF() {
  sens::Modelo modelo;
  if (modelo.lee("MDERAF")) MDERAF(modelo);
}

void MDERAF(sens::Modelo& modelo) {
  sens::Diseno dis;
  {
    diseno::ParDiseno par;
    if (!dis.lee()) return ErrorIrrecuperable("MDERAF");
  }
  dis.asocia(modelo);
  MDERAF(modelo, dis);
}

void MDERAF(sens::Modelo& modelo, sens::Diseno& dis) {
  diseno::ParDiseno par;
  auto falla = [](const char* r) { ErrorIrrecuperable(r); };
  int nmd = 0;
  std::string tfun;
  if (!par.ok() || LECMDE1("NMD", nmd) != 0 || !diseno::leeA("TFUN", tfun)) return falla("MDERAF");
  tfun = rellena(tfun, 4);
  if (nmd >= 1) {
    optim::errores({" ** ERROR **", " Derivadas analiticas de Funcion Objetivo no implementadas",
                    " con variables de material."});
    return falla("MDERAF");
  }
  if (tfun != "PESO" && tfun != "VOLU" && tfun != "COST" && tfun != "COSC") {
    optim::errores({" ** ERROR **", " Derivadas analiticas de Funcion Objetivo *" + tfun + "* no implementadas",
                    " (solo PESO, VOLU, COST y COSC)."});
    return falla("MDERAF");
  }
  std::vector<std::string> tcos;
  std::vector<float> cost;
  if ((tfun == "COST" || tfun == "COSC") && (LECMDA("TCOS", tcos, 4) != 0 || !sens::real("COST", cost)))
    return falla("MDERAF");
  std::vector<double> dfob(static_cast<std::size_t>(dis.nvdis), 0.0);
  // EDERAF. The factors of one element's term by its area and by its length.
  auto factores = [&](const sens::Barra& b, double& fA, double& fL) {
    if (tfun == "PESO") fA = b.rho * b.L, fL = b.A * b.rho;
    else if (tfun == "VOLU") fA = b.L, fL = b.A;
    else {
      const std::size_t p = static_cast<std::size_t>(b.pset - 1);
      if (p >= tcos.size() || p >= cost.size()) return false;
      const std::string c = rellena(tcos[p], 4);
      const double f = cost[p];
      if (c == "CPUL") fA = 0, fL = f;
      else if (c == "CPUS") fA = f, fL = 0;
      else if (c == "CPUV") fA = f * b.L, fL = f * b.A;
      else if (c == "CPUP") fA = f * b.rho * b.L, fL = f * b.A * b.rho;
      else {
        optim::errores({" ** ERROR ** ", " Factor de coste " + c + " no valido"});
        return false;
      }
    }
    return true;
  };
  for (int i = 1; i <= dis.nvdis; ++i) {
    const int k = dis.kind[static_cast<std::size_t>(i - 1)], g = dis.geo[static_cast<std::size_t>(i - 1)];
    if (k != 1 && k != 2) {
      optim::errores({" **ERROR**", " Tipo *" + std::to_string(k) + "* para  la variable *" + std::to_string(i) +
                                        "* no valido"});
      return falla("EDERAF");
    }
    double s = 0.0;
    for (int e : dis.barrasDe[static_cast<std::size_t>(i - 1)]) {
      const sens::Barra& b = modelo.barras[static_cast<std::size_t>(e)];
      double fA = 0, fL = 0;
      if (k == 1) {
        if (!factores(b, fA, fL)) return falla("EDERAF");
        s += dis.dA(b.q, i) * fA;
      } else {
        if (!factores(b, fA, fL)) return falla("EDERAF");
        const double da[3] = {dis.dX(b.n1, 1, g), dis.dX(b.n1, 2, g), dis.dX(b.n1, 3, g)};
        const double db[3] = {dis.dX(b.n2, 1, g), dis.dX(b.n2, 2, g), dis.dX(b.n2, 3, g)};
        s += D_LONG(modelo.X[static_cast<std::size_t>(b.n1 - 1)].data(), modelo.X[static_cast<std::size_t>(b.n2 - 1)].data(),
                    b.L, da, db, 3) *
             fL;
      }
    }
    dfob[static_cast<std::size_t>(i - 1)] = s;
  }
  if (dis.nvdis > 0 && ESCMDD("DFOB", dfob) != 0) falla("MDERAF");
}

void MDEREF() {
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MDEREF"); };
  std::vector<std::string> oder;
  std::vector<int> icpd, icon;
  int nvg = 0;
  if (!par.ok() || !diseno::leePalabras("ODER", oder) || oder.size() < 2 || LECMDE1("NVG", nvg) != 0 ||
      !optim::icpd(icpd) || !optim::icon(icon))
    return falla();
  const bool objetivo = rellena(oder[0], 4) == "ANA ", restricciones = rellena(oder[1], 4) == "ANA ";
  const int nvdis = icpd[2], m = icon[0];
  // The sequence ANA, on the model read once for the objective and the constraints (after the
  // analysis that the constraints may need first).
  if (restricciones && (!sens::SoloBarrasArticuladas() || !sens::AnalisisAlDia())) return;
  if (nvg > 0 && (objetivo || restricciones)) MDCOOR();
  if (EstadoProceso == 0) D_AREA();
  sens::Modelo modelo;
  sens::Diseno dis;
  if (EstadoProceso == 0 && (objetivo || restricciones)) {
    const char* rutina = objetivo ? "MDERAF" : "MDERAR";
    if (!modelo.lee(rutina)) return;
    diseno::ParDiseno leer;  // the services of the model read leave the program's own prefix
    if (!leer.ok() || !dis.lee()) return ErrorIrrecuperable(rutina);
    dis.asocia(modelo);
  }
  if (EstadoProceso == 0 && objetivo) MDERAF(modelo, dis);
  if (EstadoProceso == 0 && restricciones) {
    diseno::ParDiseno otra;
    MDERAR(modelo, dis);
  }
  if (EstadoProceso != 0) return;
  diseno::ParDiseno otra;
  // Only what was computed here is marked as ready: constraint derivatives of another kind are
  // left asked for, so that their own driver computes them.
  bool marcasTodas = false;
  if (nvdis > 0) {
    if (objetivo && ESCMDE("IDFO", std::vector<int>(static_cast<std::size_t>(nvdis), -1)) != 0) return falla();
    if (restricciones && m > 0) {
      // Marked where it stands (one mark per constraint and variable: a large table).
      int n1 = 0, n2 = 0, n3 = 0, palabras = 0, p = 0;
      std::string tipo;
      if (!optim::existe("IDRES") || TAMANO("IDRES", n1, n2, n3, tipo, palabras) != 0 || tipo.empty() ||
          (tipo[0] != 'E' && tipo[0] != 'L') ||
          BUSCA("IDRES", p) != 0)
        return falla();
      // A column of marks at a time, the columns of a large table shared by the solver's threads.
      std::int32_t* const marcas = &enteroMD(p);
      const std::size_t filas = static_cast<std::size_t>(std::max(n1, 0));
      optim::porColumnas(n2 * n3, static_cast<double>(filas) * n2 * n3, [&](int j) {
        std::fill_n(marcas + filas * static_cast<std::size_t>(j - 1), filas, -1);
      });
      // The request's marks, left for this, would have been overwritten here before any reader.
      optim::marcasPorEscribir = false;
      marcasTodas = true;
    }
  }
  MTRSDA(marcasTodas);
  if (EstadoProceso == 0) MESFDA(0, 1);
}

}  // namespace korvane

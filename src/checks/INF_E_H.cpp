// The information service of reinforced-concrete members (partial factors, densities, strengths,
// section dimensions by word) and the combination of several constraint values of one member.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "checks/checks.h"
#include "checks/comun.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/texto.h"
#include "sections/sections.h"

namespace korvane {

using comprobacion::falla;
using comprobacion::registro;

namespace {

using L_ = long long;

// What the service reads once while it is open: the section of each design property asked,
// the strengths by property set, the families. Closed, every request reads afresh.
struct Estado {
  bool abierto = false;
  int NPD = 0, NPG = 0, NPM = 0;
  std::vector<std::string> TIPP;
  std::vector<int> INPD;
  std::vector<float> SIGM;
  std::unordered_map<int, std::vector<double>> dims;
};

Estado& estado() {
  static Estado s;
  return s;
}

bool carga(Estado& s) {
  s = Estado{};
  int n1 = 0, x = 0, p = 0;
  double d = 0;
  std::string t;
  if (LECMDE1("NPD", s.NPD) != 0 || LECMDA("TIPP", s.TIPP, 4) != 0 || inf_pc_a(0, "NPG", s.NPG, d, t) != 0 ||
      inf_pc_a(0, "NPM", s.NPM, d, t) != 0 || TAMANO("SIGM", n1, x, x, t, x) != 0 || BUSCA("SIGM", p) != 0)
    return false;
  s.SIGM.resize(static_cast<std::size_t>(n1) * 3);
  for (std::size_t i = 0; i < s.SIGM.size(); ++i) s.SIGM[i] = realMD(p + static_cast<int>(i));
  s.NPG = std::min(s.NPG, n1);
  s.INPD.assign(std::max(s.NPD, 0), 0);
  if (s.NPD > 0 && LECMDE("INPD", s.INPD) != 0) return false;
  return true;
}

const std::vector<double>* dimensiones(Estado& s, int kpd) {
  auto it = s.dims.find(kpd);
  if (it != s.dims.end()) return &it->second;
  std::vector<double> D(7, 0.0);
  if (EDATSEC_H(kpd, D.data(), 7) != 0) return nullptr;
  return &(s.dims[kpd] = std::move(D));
}

// Densities of concrete and steel, 2350 and 7820 kp/m3 in the unit system.
bool densidades(double& roh, double& roa) {
  std::string u;
  double f = 0;
  if (UNISIS(paramsControl.SISUNI, "PESO_ESP", u) != 0 || FACUNI("kp/m3", u, f) != 0) return false;
  roh = 2350.0 * f, roa = 7820.0 * f;
  return true;
}

int fallaIdentificadores(int e, int km, int kpg, const Estado& s) {
  registro({"**ERROR**"});
  registro({"  Identificadores del elemento ", static_cast<L_>(e), " no validos"});
  registro({"  km = ", static_cast<L_>(km), " kpg= ", static_cast<L_>(kpg)});
  registro({"  npm= ", static_cast<L_>(s.NPM), " npg= ", static_cast<L_>(s.NPG)});
  registro({" Fallo en peticion de informacion (INF_E_H)"});
  return 1;
}

}  // namespace

int INF_E_H(int e, std::string_view palabra, int& n, double& valor, std::string& texto) {
  std::string w = rellena(palabra, 4);
  for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Estado& s = estado();
  if (w == "A_IM") {
    if (!carga(s)) return 1;
    s.abierto = true;
    return 0;
  }
  if (w == "C_IM") {
    s = Estado{};
    return 0;
  }
  n = 0;
  double roh = 0, roa = 0;
  const bool hayDensidad = densidades(roh, roa);
  const struct {
    const char* w;
    double v;
  } fijos[] = {{"CMA ", 1.15}, {"CMH ", 1.5}, {"CMC ", 1.6}, {"ROA ", roa}, {"ROH ", roh}};
  for (const auto& f : fijos)
    if (w == f.w) {
      if ((w == "ROA " || w == "ROH ") && !hayDensidad) return 1;
      valor = f.v;
      return 0;
    }
  if (e == 0) return 0;
  Estado temporal;
  Estado& x = s.abierto ? s : temporal;
  if (!s.abierto && !carga(x)) return 1;
  int kpd = 0, kpg = 0;
  if (e > 0) {
    int k[32] = {};
    double d[32] = {};
    std::string t;
    int km = 0;
    if (Inf_elems(e, "KMAT", k, d, t) != 0) return 1;
    km = k[0];
    if (Inf_elems(e, "KPG", k, d, t) != 0) return 1;
    kpg = k[0];
    if (km < 1 || km > x.NPM || kpg < 1 || kpg > x.NPG) return fallaIdentificadores(e, km, kpg, x);
    kpd = kpg;
    if (x.NPD > 0) {
      auto it = std::find(x.INPD.begin(), x.INPD.end(), kpg);
      kpd = it == x.INPD.end() ? 0 : static_cast<int>(it - x.INPD.begin()) + 1;
    }
  } else {
    kpd = kpg = -e;
  }
  if (kpd < 1 || kpd > static_cast<int>(x.TIPP.size()) || kpg < 1 || kpg > x.NPG)
    return fallaIdentificadores(e, 0, kpg, x);
  const std::string f = rellena(x.TIPP[kpd - 1], 4);
  if (w == "TIPP") {
    texto = f;
    return 0;
  }
  auto sigm = [&](int c) { return static_cast<double>(x.SIGM[(kpg - 1) + x.NPG * (c - 1)]); };
  if (w == "FCK ") return valor = sigm(1), 0;
  if (w == "FYK ") return valor = sigm(2), 0;
  if (w == "FYKT") return valor = sigm(3), 0;
  const std::vector<double>* D = dimensiones(x, kpd);
  if (!D) return 1;
  auto d = [&](int i) { return (*D)[i - 1]; };
  // The dimensions of each family in their order.
  struct Nombre {
    const char* w;
    int vhsr, vhst, phsr, phsc;
  };
  const Nombre nombres[] = {{"H   ", 1, 1, 1, 0}, {"B   ", 2, 3, 2, 0}, {"HF  ", 0, 2, 0, 0},
                            {"BW  ", 0, 4, 0, 0}, {"AS  ", 3, 5, 0, 0}, {"AI  ", 4, 6, 0, 0},
                            {"AL  ", 0, 0, 3, 2}, {"D   ", 0, 0, 0, 1}, {"AT  ", 5, 7, 4, 3}};
  const int familia = f == "VHSR" ? 0 : f == "VHST" ? 1 : f == "PHSR" ? 2 : f == "PHSC" ? 3 : -1;
  if (w == "REC " && familia >= 0) {
    const int col[4] = {2, 4, 2, 1};
    valor = d(col[familia]) / 12;
    return 0;
  }
  for (const Nombre& nm : nombres)
    if (w == nm.w && familia >= 0) {
      const int c[4] = {nm.vhsr, nm.vhst, nm.phsr, nm.phsc};
      if (c[familia] == 0) break;
      valor = d(c[familia]);
      return 0;
    }
  registro({" **ERROR**"});
  registro({"   Orden *" + w + "* no valida"});
  registro({" Fallo en peticion de informacion (INF_E_H)"});
  return 1;
}

int C_REST(std::string_view modo, double& rho, int n, const double* g, double& resultado) {
  const std::string m = rellena(modo, 4);
  if (m == "CRES") {
    resultado = g[0];
    for (int k = 1; k < n; ++k)
      if (!(resultado <= g[k])) resultado = g[k];
    return 0;
  }
  if (m == "KRST") {
    if (rho <= 0) rho = 10.0;
    double S = 0;
    for (int k = 0; k < n; ++k) S += std::exp(std::min(-rho * g[k], 200.0));
    resultado = -std::log(S) / rho;
    return 0;
  }
  registro({" ** ERROR ** en combinacion de restricciones"});
  registro({"    Modo * ", std::string_view(m), " * no valido"});
  return falla("C_REST");
}

}  // namespace korvane

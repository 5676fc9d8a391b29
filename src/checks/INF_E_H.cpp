// The information service of reinforced-concrete members (partial factors, densities, strengths,
// section dimensions by word) and the combination of several constraint values of one member.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "checks/checks.h"
#include "checks/comun.h"
#include "checks/evaluacion.h"
#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/texto.h"
#include "sections/sections.h"

namespace korvane {

using comprobacion::falla;
using comprobacion::registro;

namespace {

using L_ = long long;

struct Respuestas {
  std::string familia;
  std::array<double, 13> v{};
};

// What the service reads once while it is open: the section of each design property asked,
// the strengths by property set, the families. Closed, every request reads afresh.
struct Estado {
  bool abierto = false;
  int NPD = 0, NPG = 0, NPM = 0;
  std::vector<std::string> TIPP;
  std::vector<int> INPD;
  std::vector<float> SIGM;
  std::unordered_map<int, std::vector<double>> dims;
  bool hayDensidades = false;
  double roh = 0, roa = 0;
  // Per element: material, property set, design property (0 until asked), and its kind.
  std::vector<std::array<int, 3>> ids;
  std::vector<std::string> tipa;
  bool tipaPedido = false;
  std::unordered_map<int, struct Respuestas> respuestas;
  // End forces by element and load state: the three checks of a member read them once.
  std::unordered_map<long long, std::array<double, 12>> esfuerzos;
};

Estado& estado() {
  static Estado s;
  return s;
}

bool densidades(double& roh, double& roa);

bool carga(Estado& s) {
  s = Estado{};
  s.hayDensidades = densidades(s.roh, s.roa);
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

// Material, property set and design property of element e, kept while the service is open.
int identificadores(Estado& x, int e, int& kpg, int& kpd) {
  if (x.abierto && e < static_cast<int>(x.ids.size()) && x.ids[e][1] != 0) {
    kpg = x.ids[e][1], kpd = x.ids[e][2];
    return 0;
  }
  int k[32] = {};
  double d[32] = {};
  std::string t;
  if (Inf_elems(e, "KMAT", k, d, t) != 0) return 1;
  const int km = k[0];
  if (Inf_elems(e, "KPG", k, d, t) != 0) return 1;
  kpg = k[0];
  if (km < 1 || km > x.NPM || kpg < 1 || kpg > x.NPG) return fallaIdentificadores(e, km, kpg, x);
  kpd = kpg;
  if (x.NPD > 0) {
    auto it = std::find(x.INPD.begin(), x.INPD.end(), kpg);
    kpd = it == x.INPD.end() ? 0 : static_cast<int>(it - x.INPD.begin()) + 1;
  }
  if (x.abierto) {
    if (e >= static_cast<int>(x.ids.size())) x.ids.resize(e + 1, {0, 0, 0});
    x.ids[e] = {km, kpg, kpd};
  }
  return 0;
}

constexpr std::uint32_t clave(const char* w) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(w[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(w[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(w[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(w[3])) << 24;
}

// Every answer of one element or design property: the words of its family, NaN for the others.
constexpr int kPalabras = 13;
constexpr const char* kPalabra[kPalabras] = {"FCK ", "FYK ", "FYKT", "REC ", "H   ", "B   ", "HF  ",
                                             "BW  ", "AS  ", "AI  ", "AL  ", "D   ", "AT  "};

const Respuestas* respuestasDe(Estado& x, int e) {
  if (x.abierto) {
    auto it = x.respuestas.find(e);
    if (it != x.respuestas.end()) return &it->second;
  }
  int kpd = 0, kpg = 0;
  if (e > 0) {
    if (identificadores(x, e, kpg, kpd) != 0) return nullptr;
  } else {
    kpd = kpg = -e;
  }
  if (kpd < 1 || kpd > static_cast<int>(x.TIPP.size()) || kpg < 1 || kpg > x.NPG) {
    fallaIdentificadores(e, 0, kpg, x);
    return nullptr;
  }
  Respuestas r;
  r.familia = rellena(x.TIPP[kpd - 1], 4);
  r.v.fill(std::nan(""));
  for (int c = 0; c < 3; ++c) r.v[c] = static_cast<double>(x.SIGM[(kpg - 1) + x.NPG * c]);
  const std::string& f = r.familia;
  const int familia = f == "VHSR" ? 0 : f == "VHST" ? 1 : f == "PHSR" ? 2 : f == "PHSC" ? 3 : -1;
  if (familia >= 0) {
    const std::vector<double>* D = dimensiones(x, kpd);
    if (!D) return nullptr;
    // The column of each word's dimension in each family (0 none), and the width of the cover.
    const int col[kPalabras][4] = {{0}, {0}, {0}, {2, 4, 2, 1}, {1, 1, 1, 0}, {2, 3, 2, 0}, {0, 2, 0, 0},
                                   {0, 4, 0, 0}, {3, 5, 0, 0}, {4, 6, 0, 0}, {0, 0, 3, 2}, {0, 0, 0, 1},
                                   {5, 7, 4, 3}};
    for (int i = 3; i < kPalabras; ++i)
      if (col[i][familia]) r.v[i] = (*D)[col[i][familia] - 1] / (i == 3 ? 12.0 : 1.0);
  }
  if (!x.abierto) {
    x.respuestas[e] = r;
    return &x.respuestas[e];
  }
  return &(x.respuestas[e] = std::move(r));
}

}  // namespace

int INF_E_H(int e, std::string_view palabra, int& n, double& valor, std::string& texto) {
  // The word upper-cased and blank-padded, packed into one key: it is asked a dozen times per
  // member and load state.
  char p4[4] = {' ', ' ', ' ', ' '};
  for (std::size_t i = 0; i < 4 && i < palabra.size(); ++i) {
    const char c = palabra[i];
    p4[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const std::uint32_t k = clave(p4);
  Estado& s = estado();
  if (k == clave("A_IM")) {
    // A design with no section families or strengths has no concrete members: nothing to keep.
    int hayTipp = 0, haySigm = 0;
    s = Estado{};
    if (EXISTE("TIPP", hayTipp) != 0 || EXISTE("SIGM", haySigm) != 0) return 1;
    if (!hayTipp || !haySigm) return 0;
    if (!carga(s)) return 1;
    s.abierto = true;
    return 0;
  }
  if (k == clave("C_IM")) {
    s = Estado{};
    return 0;
  }
  n = 0;
  if (k == clave("CMA ")) return valor = 1.15, 0;
  if (k == clave("CMH ")) return valor = 1.5, 0;
  if (k == clave("CMC ")) return valor = 1.6, 0;
  if (k == clave("ROA ") || k == clave("ROH ")) {
    double roh = s.roh, roa = s.roa;
    if (!(s.abierto ? s.hayDensidades : densidades(roh, roa))) return 1;
    valor = k == clave("ROA ") ? roa : roh;
    return 0;
  }
  if (e == 0) return 0;
  std::unique_ptr<Estado> temporal;
  if (!s.abierto) {
    temporal = std::make_unique<Estado>();
    if (!carga(*temporal)) return 1;
  }
  Estado& x = s.abierto ? s : *temporal;
  const Respuestas* r = respuestasDe(x, e);
  if (!r) return 1;
  if (k == clave("TIPP")) {
    texto = r->familia;
    return 0;
  }
  for (int i = 0; i < kPalabras; ++i)
    if (k == clave(kPalabra[i]) && !std::isnan(r->v[i])) {
      valor = r->v[i];
      return 0;
    }
  const std::string w(p4, 4);
  registro({" **ERROR**"});
  registro({"   Orden *" + w + "* no valida"});
  registro({" Fallo en peticion de informacion (INF_E_H)"});
  return 1;
}

int EsfuerzosH(int e, int j, double* v) {
  // Within an evaluation the forces come straight from the results.
  if (evaluacion::EsfuerzosGuardados(e, j, v)) return 0;
  Estado& s = estado();
  const long long clave = static_cast<long long>(j) * 100'000'000LL + e;
  if (s.abierto) {
    auto it = s.esfuerzos.find(clave);
    if (it != s.esfuerzos.end()) {
      std::copy(it->second.begin(), it->second.end(), v);
      return 0;
    }
  }
  int n = 0;
  std::array<double, 12> f{};
  if (inf_esfs(e, j, "ESFE", n, f.data()) != 0) return 1;
  std::copy(f.begin(), f.end(), v);
  if (s.abierto) s.esfuerzos[clave] = f;
  return 0;
}

int TipoBarraH(int e, std::string& tipa) {
  Estado& s = estado();
  if (s.abierto && !s.tipaPedido) {
    // Every element's kind in one request while the service is open (asked once: a service
    // that cannot answer it leaves the kinds to be asked one by one).
    s.tipaPedido = true;
    int ne = 0;
    double d = 0;
    std::string t;
    if (inf_pc_a(0, "NE", ne, d, t) == 0 && ne > 0) {
      std::vector<int> k(ne);
      std::string todos = "VECT";
      if (Inf_elems(1, "TIPA", k.data(), &d, todos) == 0 && todos.size() >= 4 * static_cast<std::size_t>(ne)) {
        s.tipa.assign(ne + 1, std::string());
        for (int i = 1; i <= ne; ++i) s.tipa[i] = todos.substr(4 * (i - 1), 4);
      }
    }
  }
  if (s.abierto && e >= 1 && e < static_cast<int>(s.tipa.size()) && !s.tipa[e].empty()) {
    tipa = s.tipa[e];
    return 0;
  }
  // The element service's answer, kept per element while an evaluation runs.
  return evaluacion::elementoA(e, "TIPA", tipa) ? 0 : 1;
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

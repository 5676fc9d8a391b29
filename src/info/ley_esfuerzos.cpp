// Laws of internal forces along the bars: the line between the element's end forces, plus the
// course of every load of the element taken as on a simply supported span; combined states by
// their coefficients, envelopes point by point by their criteria.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/ley_interno.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

using namespace leyes;

namespace {

enum Componente { kN = 1, kVy = 2, kVz = 3, kT = 4, kMy = 5, kMz = 6 };

// An integer right-justified in `ancho` columns.
std::string derecha(long long v, std::size_t ancho) {
  std::string t = std::to_string(v);
  return t.size() < ancho ? std::string(ancho - t.size(), ' ') + t : t;
}

// The contribution of one load (kind and its 12 values d, local axes) to force component c at x
// on a bar of length L, as on a simply supported span.
double contribucion(int tipo, int c, const double* d, double L, double x) {
  if (tipo == 1) {
    const double a = d[6];
    const double Px = d[0], Py = d[1], Pz = d[2], Mx = d[3], My = d[4], Mz = d[5];
    const bool pasado = x >= a;
    switch (c) {
      case kN: return pasado ? -Px : 0.0;
      case kVy: return pasado ? Py : 0.0;
      case kVz: return pasado ? Pz : 0.0;
      case kT: return pasado ? Mx : 0.0;
      case kMy: {
        const double k = -Pz * (L - a) / L - My / L;
        return pasado ? Pz * (x - a) + k * x + My : k * x;
      }
      default: {
        const double k = Mz / L - Py * (L - a) / L;
        return pasado ? Py * (x - a) + k * x - Mz : k * x;
      }
    }
  }
  if (tipo == 2) {
    const double a = d[6], cc = L - d[7], w = cc - a, m = (a + cc) / 2;
    const double qx = d[0], qy = d[1], qz = d[2], mx = d[3], my = d[4], mz = d[5];
    const int tramo = x < a ? 0 : x <= cc ? 1 : 2;
    auto rampa = [&](double q) { return tramo == 0 ? 0.0 : tramo == 1 ? q * (x - a) : q * w; };
    switch (c) {
      case kN: return qx == 0.0 ? 0.0 : -rampa(qx);
      case kVy: return qy == 0.0 ? 0.0 : rampa(qy);
      case kVz: return qz == 0.0 ? 0.0 : rampa(qz);
      case kT: return mx == 0.0 ? 0.0 : rampa(mx);
      case kMy: {
        if (qz == 0.0 && my == 0.0) return 0.0;
        const double k = -qz * w * (L - m) / L - my * w / L;
        if (tramo == 0) return k * x;
        if (tramo == 1) return k * x + qz * (x - a) * (x - a) / 2 + my * (x - a);
        return k * x + qz * w * (x - m) + my * w;
      }
      default: {
        if (qy == 0.0 && mz == 0.0) return 0.0;
        const double k = mz * w / L - qy * w * (L - m) / L;
        if (tramo == 0) return k * x;
        if (tramo == 1) return k * x + qy * (x - a) * (x - a) / 2 - mz * (x - a);
        return k * x + qy * w * (x - m) - mz * w;
      }
    }
  }
  if (tipo >= 3 && tipo <= 5) {
    if (c == kT) return 0.0;
    const double a = d[6], cc = L - d[7], w = cc - a;
    const int j = c == kN ? 0 : (c == kVy || c == kMz) ? 1 : 2;
    const double q1 = tipo == 3 ? 0.0 : d[j], q2 = tipo == 3 ? d[j] : tipo == 4 ? 0.0 : d[3 + j];
    if (q1 == 0.0 && q2 == 0.0) return 0.0;
    const double dq = q2 - q1;
    const int tramo = x < a ? 0 : x <= cc ? 1 : 2;
    const double u = x - a;
    if (c == kN || c == kVy || c == kVz) {
      const double v = tramo == 0 ? 0.0
                       : tramo == 1 ? q1 * u + (w > 0 ? dq * u * u / (2 * w) : 0.0)
                                    : q1 * w + dq * w / 2;
      return c == kN ? -v : v;
    }
    const double ri = (q1 * w * (d[7] + w / 2) + (dq * w / 2) * (d[7] + w / 3)) / L;
    const double rj = q1 * w + dq * w / 2 - ri;
    if (tramo == 0) return -ri * x;
    if (tramo == 1) return -ri * x + q1 * u * u / 2 + (w > 0 ? dq * u * u * u / (6 * w) : 0.0);
    return -rj * (L - x);
  }
  // Fixed-end forces given directly: the span load behind them is not known, so they count as
  // the uniform load over the whole bar that has the same resultants (the force and the
  // moment about end I of the forces that the clamps take), which keeps every law in
  // equilibrium with the end forces at both ends.
  const double q[12] = {-(d[0] + d[6]) / L,
                        -(d[1] + d[7]) / L,
                        -(d[2] + d[8]) / L,
                        -(d[3] + d[9]) / L,
                        -(d[4] + d[10]) / L + (d[8] - d[2]) / 2,
                        -(d[5] + d[11]) / L + (d[1] - d[7]) / 2,
                        0.0,
                        0.0,
                        0.0,
                        0.0,
                        0.0,
                        0.0};
  return contribucion(2, c, q, L, x);
}

// One load of an element: its kind and its 12 values.
struct Carga {
  int tipo = 0;
  double d[12] = {};
};

// One element as the computation sees it, asked once.
struct Barra {
  int tipo = 0;  // 1 truss, 2 frame, 0 none
  double L = 0.0;
  // Self weight per unit length in local axes, per simple state (frame bars).
  std::vector<std::array<double, 3>> peso;
};

// Self weight per unit length of frame bar e along gravity g, in its local axes.
bool pesoLocal(int e, const double* g, std::array<double, 3>& q) {
  int enteros[8] = {};
  double dobles[22] = {};
  std::string texto;
  if (Inf_elems(e, "NUDS", enteros, dobles, texto) != 0) return false;
  const int ni = enteros[0], nj = enteros[1];
  double pi[3], pj[3], p3[3];
  if (InfNudos(ni, "COOR", enteros, pi, texto) != 0 || InfNudos(nj, "COOR", enteros, pj, texto) != 0 ||
      Inf_elems(e, "CADY", enteros, p3, texto) != 0)
    return false;
  double r[9], L = 0.0;
  if (ejesBarraRigida(pi, pj, p3, r, L) != FalloEjes::Ninguno) {
    q = {0, 0, 0};
    return true;
  }
  double A[1] = {0.0}, rho[1] = {0.0};
  if (Inf_elems(e, "A", enteros, A, texto) != 0 || Inf_elems(e, "Rho", enteros, rho, texto) != 0)
    return false;
  for (int a = 0; a < 3; ++a) {
    q[a] = 0.0;
    for (int j = 0; j < 3; ++j) q[a] += r[a + 3 * j] * A[0] * rho[0] * g[j];
  }
  return true;
}

// The end forces' table ESF (NE, NMES, NHC) read in place, as the element-force service
// answers it: a truss bar's end forces are N at end I and -N at end J, with the energy measure
// in its second component; a frame bar's are the first and the last six components.
struct FuerzasExtremos {
  bool hay = false;
  int inicio = 0, n1 = 0, nmes = 0;

  static FuerzasExtremos busca(int ne, int ns) {
    FuerzasExtremos t;
    int existe = 0, n3 = 0, palabras = 0;
    std::string tipo;
    if (EXISTE("ESF", existe) != 0 || existe != 1 || TAMANO("ESF", t.n1, t.nmes, n3, tipo, palabras) != 0 ||
        BUSCA("ESF", t.inicio) != 0 || t.n1 < ne || n3 < ns)
      return t;
    t.hay = true;
    return t;
  }
  // Component k (1-based) of element e in state s; a component the table does not hold is 0.
  double f(int e, int s, int k) const {
    if (k < 1 || k > nmes) return 0.0;
    return dobleMD(inicio + (e - 1) + n1 * ((k - 1) + nmes * (s - 1)));
  }
  void extremos(int e, int s, int tipo, double* vi, double* vj) const {
    if (tipo == 1) {
      vi[0] = f(e, s, 1);
      vj[0] = -f(e, s, 1);
      return;
    }
    for (int k = 0; k < 6; ++k) vi[k] = f(e, s, k + 1), vj[k] = f(e, s, k + 7);
  }
};

}  // namespace

void CalculoLeyesEsfuerzos(std::string_view clase) {
  Almacen& al = almacen();
  auto error = [] {
    EstadoProceso = 1;
    AVISOT("SEGUIR", "** ERROR ** En Cálculo de las Leyes de Esfuerzos");
  };
  int primero = 0, ultimo = 0;
  if (!rangoClase(clase, primero, ultimo)) return;
  const int ne = Contadores.NE, ns = Contadores.NECS, nc = Contadores.NECC, nhc = NHC();
  if (ne < 1 || nhc < 1) return;
  // Types of every element at once: laws for every bar, none for other elements.
  std::vector<int> tipos(static_cast<std::size_t>(ne), 0);
  {
    std::string texto = "VECT";
    double d[1] = {0.0};
    if (Inf_elems(1, "TIPA", tipos.data(), d, texto) != 0) return error();
  }
  if (std::none_of(tipos.begin(), tipos.end(), [](int t) { return t == 1 || t == 2; })) return;
  BarraEstado(6, "TEXTO", "Leyes de esfuerzos ...");
  // The bar loads of every simple state, read once and found by element: the loads of the
  // element-load service, without a walk over all the loads of the state for every element.
  std::vector<std::vector<Carga>> cargas(static_cast<std::size_t>(ns) + 1);
  std::vector<std::vector<std::pair<int, int>>> porElemento(static_cast<std::size_t>(ns) + 1);
  for (int s = 1; s <= ns; ++s) {
    std::string nb, fb;
    if (NOMBRE("NB", s, nb) != 0 || NOMBRE("FB", s, fb) != 0) return error();
    int hayNb = 0, hayFb = 0;
    if (EXISTE(nb, hayNb) != 0 || EXISTE(fb, hayFb) != 0) return error();
    if (hayNb != 1 || hayFb != 1) continue;
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0, pn = 0, pf = 0, m1 = 0, m2 = 0, m3 = 0;
    std::string t;
    if (TAMANO(nb, n1, n2, n3, t, palabras) != 0 || TAMANO(fb, m1, m2, m3, t, palabras) != 0 ||
        BUSCA(nb, pn) != 0 || BUSCA(fb, pf) != 0)
      return error();
    const long long n = std::min<long long>(static_cast<long long>(n1) * n2 * n3 / 2,
                                            static_cast<long long>(m1) * m2 * m3 / 12);
    for (long long i = 0; i < n; ++i) {
      Carga cg{};
      cg.tipo = enteroMD(pn + static_cast<int>(2 * i + 1));
      for (int j = 0; j < 12; ++j) cg.d[j] = dobleMD(pf + static_cast<int>(12 * i + j));
      porElemento[s].push_back({enteroMD(pn + static_cast<int>(2 * i)), static_cast<int>(cargas[s].size())});
      cargas[s].push_back(cg);
    }
    std::stable_sort(porElemento[s].begin(), porElemento[s].end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
  }
  // A truss bar without loads of its own has a law constant along it, and an element that is no
  // bar a law of 0: one point of each serves.
  std::vector<unsigned char> puntos(static_cast<std::size_t>(ne), 1);
  {
    std::vector<char> cargada(static_cast<std::size_t>(ne), 0);
    for (int s = 1; s <= ns; ++s)
      for (const auto& carga : porElemento[s])
        if (carga.first >= 1 && carga.first <= ne) cargada[carga.first - 1] = 1;
    for (int e = 1; e <= ne; ++e)
      if (tipos[e - 1] == 2 || (tipos[e - 1] == 1 && cargada[e - 1])) puntos[e - 1] = kPuntosLey;
  }
  Disposicion nueva = dispone(std::move(puntos), nhc, 1);
  if (!cabenLeyes(nueva.total)) {
    LiberaLeyes();
    return;
  }
  if (!al.hayEsf || al.neEsf != ne || al.nhcEsf != nhc || al.dEsf.puntos != nueva.puntos) {
    al.esf.assign(nueva.total, 0.0f);
    al.dEsf = std::move(nueva);
    al.neEsf = ne, al.nhcEsf = nhc, al.hayEsf = true;
    al.trabajoEsf.assign(kPuntosLey, 0.0f);
  } else {
    std::fill(al.esf.begin(), al.esf.end(), 0.0f);
  }
  const bool rigidas = Contadores.hayBNRE != 0;
  const bool simples = esClase(clase, "Simples") || esClase(clase, "Todos");
  const bool combinados = (esClase(clase, "Combinados") || esClase(clase, "Todos")) && nc > 0;
  const bool envolventes = (esClase(clase, "Envolventes") || esClase(clase, "Todos")) &&
                           Contadores.NECE > 0;

  // Data of the states, asked once: gravity of the simple states that carry their self weight,
  // the coefficients of the combined states, members and criteria of the envelopes.
  std::vector<std::array<double, 3>> gravedad(static_cast<std::size_t>(ns) + 1, {0, 0, 0});
  std::vector<char> conPeso(static_cast<std::size_t>(ns) + 1, 0);
  {
    int p = 0, n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string t;
    if (BUSCA("TICA", p) == 0 && TAMANO("TICA", n1, n2, n3, t, palabras) == 0)
      for (int s = 1; s <= std::min(ns, n2); ++s) conPeso[s] = enteroMD(p + 6 * (s - 1) + 1) > 0;
    for (int s = 1; s <= ns; ++s) {
      if (!conPeso[s]) continue;
      int status = 0, ival[1] = {0};
      std::string texto;
      InfCargas(1, s, 1, "VGRA", ival, gravedad[s].data(), texto, status);
      if (status != 0) return error();
    }
  }
  std::vector<std::vector<float>> coeficientes(static_cast<std::size_t>(nc));
  if (combinados)
    for (int k = 0; k < nc; ++k) {
      std::vector<double> c(static_cast<std::size_t>(std::max(ns, 1)), 0.0);
      int status = 0, ival[1] = {0};
      std::string texto;
      InfCargas(1, ns + k + 1, 1, "Combinaciones", ival, c.data(), texto, status);
      if (status != 0) return error();
      coeficientes[k].assign(c.begin(), c.end());
    }
  struct Envolvente {
    std::vector<int> miembros;
    std::vector<Criterio> criterios;
  };
  std::vector<Envolvente> envs(static_cast<std::size_t>(Contadores.NECE));
  if (envolventes)
    for (int k = 0; k < Contadores.NECE; ++k) {
      std::vector<std::string> palabras;
      if (!datosEnvolvente(ns + nc + k + 1, envs[k].miembros, palabras)) return error();
      for (int c = 0; c < 6; ++c) {
        envs[k].criterios.push_back(CodigoCriterio(palabras[c]));
        if (envs[k].criterios.back() == Criterio::Desconocido)
          AVISOT("SEGUIR", "Criterio de envolventes de esfuerzos " + palabras[c] + " no implementado");
      }
    }

  auto cargasDe = [&](int s, int e) {
    std::vector<Carga> suyas;
    auto r = std::equal_range(porElemento[s].begin(), porElemento[s].end(), std::pair<int, int>{e, 0},
                              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto it = r.first; it != r.second; ++it) suyas.push_back(cargas[s][it->second]);
    return suyas;
  };

  // The lengths of every element and the end forces' table, found once: asked element by
  // element and state by state through the services, they were most of the laws' time.
  std::vector<double> largos(static_cast<std::size_t>(ne), 0.0);
  {
    std::string texto = "VECT";
    int enteros[1] = {0};
    if (Inf_elems(1, "LONG", enteros, largos.data(), texto) != 0) return error();
  }
  const FuerzasExtremos extremos = FuerzasExtremos::busca(ne, ns);
  if (simples && !extremos.hay) return error();

  for (int c = 1; c <= 6; ++c) SignoComponentes[c - 1] = c <= 4 ? 1.0f : -1.0f;
  std::vector<double> d(12);
  for (int e = 1; e <= ne; ++e) {
    const int tipo = tipos[e - 1];
    if (tipo != 1 && tipo != 2) continue;
    const double L = largos[e - 1];
    const int np = al.dEsf.puntos[e - 1];
    const float delta = static_cast<float>(L / (kPuntosLey - 1));
    auto ley = [&](int s, int c, int p) -> float& { return al.esf[indiceEsf(al, e, s, c, p)]; };
    if (simples) {
      bool avisadaCarga = false;
      for (int s = 1; s <= ns; ++s) {
        double vi[6] = {}, vj[6] = {};
        extremos.extremos(e, s, tipo, vi, vj);
        // Truss bars: component 2 is the energy measure "DEDN" in a model without frame bars;
        // else a shear that only the loads make.
        const bool conDedn = tipo == 1 && !rigidas;
        const double dedn = conDedn ? extremos.f(e, s, 2) : 0.0;
        std::vector<Carga> lista;
        for (const Carga& dada : cargasDe(s, e)) {
          Carga cg = dada;
          if (cg.tipo < 1 || cg.tipo > 6) {
            // Said once per element: the load adds nothing and the linear law stays.
            if (!avisadaCarga)
              AVISOT("SEGUIR", "Leyes de esfuerzos de tipo de carga: " + derecha(cg.tipo, 4) +
                                   " no implementadas");
            avisadaCarga = true;
            continue;
          }
          lista.push_back(cg);
        }
        // The self weight of a frame bar is the uniform load it is.
        if (tipo == 2 && conPeso[s]) {
          std::array<double, 3> q{};
          if (!pesoLocal(e, gravedad[s].data(), q)) return error();
          if (q[0] != 0.0 || q[1] != 0.0 || q[2] != 0.0) {
            Carga cg;
            cg.tipo = 2;
            cg.d[0] = q[0], cg.d[1] = q[1], cg.d[2] = q[2];
            lista.push_back(cg);
          }
        }
        const int componentes = tipo == 2 ? 6 : 2;
        for (int c = 1; c <= componentes; ++c) {
          double a = 0.0, b = 0.0;
          switch (c) {
            case kN: a = b = -vi[0]; break;
            case kVy: a = b = conDedn ? dedn : tipo == 2 ? vi[1] : 0.0; break;
            case kVz: a = b = vi[2]; break;
            case kT: a = b = vi[3]; break;
            case kMy: a = vi[4], b = -vj[4]; break;
            default: a = -vi[5], b = vj[5]; break;
          }
          const float pendiente = static_cast<float>((b - a) / (L > 0 ? L : 1.0));
          for (int p = 1; p <= np; ++p) {
            float v = static_cast<float>(p - 1) * delta * pendiente + static_cast<float>(a);
            // A derived value, not a force: no load contributes to "DEDN". A truss bar takes
            // only the axial part of its loads, as its analysis does.
            if ((tipo == 2 || c == kN) && L > 0)
              for (const Carga& cg : lista)
                v += static_cast<float>(contribucion(cg.tipo, c, cg.d, L, (p - 1) * L / (kPuntosLey - 1)));
            ley(s, c, p) = v;
          }
        }
      }
    }
    if (combinados)
      for (int k = 0; k < nc; ++k)
        for (int j = 1; j <= ns; ++j) {
          const float w = coeficientes[k][j - 1];
          if (w == 0.0f) continue;
          for (int c = 1; c <= 6; ++c)
            for (int p = 1; p <= np; ++p) ley(ns + k + 1, c, p) += w * ley(j, c, p);
        }
    if (envolventes)
      for (int k = 0; k < Contadores.NECE; ++k) {
        const int s = ns + nc + k + 1;
        const Envolvente& en = envs[k];
        const int bloque = 6 * np;
        float* destino = &ley(s, 1, 1);
        std::fill(destino, destino + bloque, 0.0f);
        bool primeroMiembro = true;
        for (int m : en.miembros) {
          const float* origen = &ley(m, 1, 1);
          for (int i = 0; i < bloque; ++i) {
            double E = destino[i];
            AplicaCriterio(en.criterios[i / np], primeroMiembro, E, origen[i]);
            destino[i] = static_cast<float>(E);
          }
          primeroMiembro = false;
        }
      }
  }
}

}  // namespace korvane

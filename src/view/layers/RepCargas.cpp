// The loads layer: nodal forces and moments, self weight, thermal loads and (RepCargasElementos)
// element loads of the current load state, to scale and coloured by value, compiled into list
// 2311; a combined state as its simple states times their coefficients.
#include <algorithm>
#include <cmath>

#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "info/seleccion.h"
#include "view/layers/capas.h"

namespace korvane {

// Draws the loads of a state as arrows and arcs with optional values, sized by factors kept in
// this shared object. RepCargas drives the layer: it picks the simple states involved, finds their
// value range, has CalcFactoresRepCargas derive the factors and then draws self weight, nodal,
// element and thermal loads state by state. The ValsExts functions supply the extremes for range
// and factors. Each drawing step takes its factor from here, so the factors must be calculated
// before any symbol is drawn. The functions for a single node or element reuse the same steps with
// the factors already in force.
EscalasCargasKorvane EscalasCargas;

// Current and initial multipliers are set together because the command that restores symbol sizes
// copies the initial ones back.
void IniEscalasCargas() {
  auto& e = EscalasCargas;
  e.MultCargas = e.MultCargasInicial = 1.0f;
  e.MultFuerzas = e.MultFuerzasInicial = 1.0f;
}

void IniEscalasDiagramas() {
  auto& e = EscalasCargas;
  e.MultDiagramas = e.MultDiagramasInicial = 1.0f;
}

namespace {

constexpr const char* PalabrasNudos[6] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};

// The list of the layer is closed on every way out of the drawing.
struct ListaAbierta {
  explicit ListaAbierta(unsigned lista) { gl::NewList(lista, gl::COMPILE); }
  ~ListaAbierta() {
    // The labels are written while the list is still open, so that their drawing is compiled into
    // it with the symbols.
    capas::escribeRotulos();
    gl::EndList();
  }
  ListaAbierta(const ListaAbierta&) = delete;
  ListaAbierta& operator=(const ListaAbierta&) = delete;
};

// Pairs the start and end calls of a loads drawing, so that the early returns of RepCargas also
// reach the end call.
struct DibujoCargas {
  DibujoCargas() { capas::EmpiezaDibujoCargas(); }
  ~DibujoCargas() { capas::TerminaDibujoCargas(); }
  DibujoCargas(const DibujoCargas&) = delete;
  DibujoCargas& operator=(const DibujoCargas&) = delete;
};

int colorDe(double v) {
  int c = 0, nivel = 0;
  ColorValorVista(static_cast<float>(v), c, nivel);
  return c;
}

// Leaves the product of factor and coefficient in FactorCarga as well as returning it. A table
// factor of 0.02 with coefficient 1.5 gives 0.03, to be multiplied by the load as stored.
float factorPalabra(std::string_view palabra, double coef) {
  auto& e = EscalasCargas;
  float f = e.FactorCarga;
  char eje = ' ';
  int ok = 0;
  FactoresRepCargas(f, palabra, eje, ok);
  e.FactorCarga = static_cast<float>(f * coef);
  return e.FactorCarga;
}

// The first value sets both ends, so zero enters the range only if it is given: 5 and 8 yield 5 to
// 8, not 0 to 8.
void extremos(double v, bool& primero, double& lo, double& hi) {
  if (primero) {
    lo = hi = v;
    primero = false;
  } else {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
}

}  // namespace

namespace capas {

// Draws up to six symbols at one node, one per nonzero component. A node without loads is passed
// over quietly, while a loaded node whose position cannot be found is an unrecoverable error.
void cargasNudo(const Nudos& nudos, const CargasEstado& cargas, int nudo, int estado, double coef) {
  const auto& o = OpcionesDibujo;
  if (!o.VerCargas || cargas.nNudos <= 0) return;
  double v[6];
  if (!cargas.nudo(nudo, v)) return;
  float P[3];
  if (!nudos.punto(nudo, estado, ExtensionModelo.FactorDeformada, P)) {
    ErrorIrrecuperable("RepCargasNudos");
    return;
  }
  for (int k = 0; k < 6; ++k) {
    if (v[k] == 0.0) continue;
    const float f = factorPalabra(PalabrasNudos[k], coef);
    const int color = colorDe(v[k]);
    if (k < 3) {
      float T[3] = {P[0], P[1], P[2]};
      // The tail is set back from the node by the scaled load, so the stroke from T to P runs in
      // the load's sense. With f = 0.02 and v = -10 the tail lies 0.2 up the axis and the arrow
      // points down it.
      T[k] -= static_cast<float>(f * v[k]);
      flecha(nullptr, T, P, o.GrosorCargas, 0.25f, 3.0f, color);
      if (o.ValoresCargas) rotula(T, static_cast<float>(v[k] * coef));
    } else {
      // The arc takes a size without sign, so the sign of the stored moment goes into the sweep
      // step. The argument k - 2 below turns components 3, 4 and 5 into axes 1, 2 and 3.
      const double paso = v[k] > 0 ? PasoArcoNudos : -PasoArcoNudos;
      ArcoMomento(nullptr, P, k - 2, std::fabs(static_cast<float>(f * v[k])), paso, o.GrosorCargas, color);
      if (o.ValoresCargas) rotula(P, static_cast<float>(v[k] * coef));
    }
  }
}

void cargaTermica(const Nudos& nudos, const CargasEstado& cargas, int elemento, int estado, double coef) {
  const auto& o = OpcionesDibujo;
  if (!o.VerCargas || cargas.nTermicas <= 0) return;
  const double T = cargas.termica(elemento);
  // Written as a negated comparison so that a NaN is skipped together with zero and negative
  // values.
  if (!(T > 0.0)) return;
  int n1 = 0, n2 = 0;
  float p1[3], p2[3];
  if (!nudosElemento(elemento, n1, n2) || !nudos.punto(n1, estado, ExtensionModelo.FactorDeformada, p1) ||
      !nudos.punto(n2, estado, ExtensionModelo.FactorDeformada, p2)) {
    ErrorIrrecuperable("RepCargasTermicas");
    return;
  }
  const double valor = coef * T;
  flecha(nullptr, p1, p2, 3.0f * o.GrosorCargas, 0.0f, 1.0f, colorDe(valor));
  if (o.ValoresCargas) {
    const float m[3] = {0.5f * (p1[0] + p2[0]), 0.5f * (p1[1] + p2[1]), 0.5f * (p1[2] + p2[2])};
    rotula(m, static_cast<float>(valor));
  }
}

}  // namespace capas

void FactoresRepCargas(float& factor, std::string_view palabra, char& eje, int& correcto) {
  // The factors are those of the loads as the panes draw them: an owed pane is drawn first.
  DibujaPanelesDebidos();
  correcto = 1;
  const auto& e = EscalasCargas;
  struct Entrada {
    const char* palabra;
    const float* factor;
    char eje;
  };
  // Case decides the entry: "FX" takes the nodal force factor, "Fx" the element force factor, and
  // "mx" the distributed moment factor. The entries hold pointers, so the value copied is the one
  // current at the call.
  const Entrada tabla[] = {
      {"FX", &e.fuerzaNudos, 'X'},      {"FY", &e.fuerzaNudos, 'Y'},      {"FZ", &e.fuerzaNudos, 'Z'},
      {"MX", &e.momentoNudos, 'X'},     {"MY", &e.momentoNudos, 'Y'},     {"MZ", &e.momentoNudos, 'Z'},
      {"Fx", &e.fuerzaElementos, 'x'},  {"Fy", &e.fuerzaElementos, 'y'},  {"Fz", &e.fuerzaElementos, 'z'},
      {"Mx", &e.momentoElementos, 'x'}, {"My", &e.momentoElementos, 'y'}, {"Mz", &e.momentoElementos, 'z'},
      {"qx", &e.repartida, 'x'},        {"qy", &e.repartida, 'y'},        {"qz", &e.repartida, 'z'},
      {"mx", &e.momentoRepartido, 'x'}, {"my", &e.momentoRepartido, 'y'}, {"mz", &e.momentoRepartido, 'z'}};
  // A longer word is matched by its first two characters; a word of one character matches no
  // entry.
  const std::string_view dos = palabra.substr(0, std::min<size_t>(2, palabra.size()));
  for (const Entrada& t : tabla)
    if (dos == t.palabra) {
      factor = *t.factor;
      eje = t.eje;
      return;
    }
  if (palabra.substr(0, std::min<size_t>(4, palabra.size())) == "VGRA") {
    factor = e.pesoPropio;
    eje = 'A';
    return;
  }
  std::string w(palabra.substr(0, std::min<size_t>(4, palabra.size())));
  w.resize(4, ' ');
  const std::string lineas[2] = {"En FactoresRepCargas", " Función: " + w + " no implementada"};
  AVISOS("ATENCION_NoA", lineas, 50, 2);
}

// Gives the extremes of nodal forces and moments as stored, without combination coefficients.
// Loads that cannot be obtained set the status, which RepCargas checks straight after the call; a
// state without nodal loads gives zeros.
void ValsExtsCN(int estado, double& fmin, double& fmax, double& mmin, double& mmax) {
  fmin = fmax = mmin = mmax = 0.0;
  const capas::CargasEstado* c = capas::Cargas(estado);
  if (!c) {
    AVISOT("ATENCION_NoA", "En ValsExtsCN");
    EstadoProceso = 1;
    return;
  }
  if (c->nNudos <= 0) return;
  // Every node counts, a node without load with its zeros.
  const int NU = Contadores.NU;
  bool pf = true, pm = true;
  int cargados = 0;
  double v[6];
  for (int n = 1; n < static_cast<int>(c->entradaNudo.size()) && n <= NU; ++n) {
    if (!c->nudo(n, v)) continue;
    ++cargados;
    for (int k = 0; k < 3; ++k) extremos(v[k], pf, fmin, fmax);
    for (int k = 3; k < 6; ++k) extremos(v[k], pm, mmin, mmax);
  }
  // With 10 nodes of which 4 are loaded, the other six are accounted for by widening both ranges
  // to include zero once.
  if (cargados < NU) {
    extremos(0.0, pf, fmin, fmax);
    extremos(0.0, pm, mmin, mmax);
  }
}

// The ranges start at zero and are only widened, so they always contain zero. Unlike ValsExtsCN,
// unobtainable loads give zeros here without touching the status.
void ValsExtsCE(int estado, double& pfmin, double& pfmax, double& pmmin, double& pmmax, double& qmin,
                double& qmax, double& mqmin, double& mqmax) {
  pfmin = pfmax = pmmin = pmmax = qmin = qmax = mqmin = mqmax = 0.0;
  const capas::CargasEstado* c = capas::Cargas(estado);
  if (!c || c->nElementos <= 0) return;
  auto amplia = [](double v, double& lo, double& hi) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  const int NE = Contadores.NE;
  double w[12];
  int t = 0;
  for (int el = 1; el <= NE; ++el)
    for (int j = 1; j <= c->cuantasElemento(el); ++j) {
      c->cargaElemento(el, j, t, w);
      // Types 1 and 6 carry three forces and then three moments in w[0] to w[5]; type 6 has a
      // second group of six in w[6] to w[11].
      if (t == 1 || t == 6) {
        for (int k = 0; k < 3; ++k) amplia(w[k], pfmin, pfmax);
        for (int k = 3; k < 6; ++k) amplia(w[k], pmmin, pmmax);
        if (t == 6) {
          for (int k = 6; k < 9; ++k) amplia(w[k], pfmin, pfmax);
          for (int k = 9; k < 12; ++k) amplia(w[k], pmmin, pmmax);
        }
      } else if (t >= 2 && t <= 5) {
        // Types 2 to 5 share the first three values as distributed loads, but only type 2 has
        // distributed moments after them.
        for (int k = 0; k < 3; ++k) amplia(w[k], qmin, qmax);
        if (t == 2)
          for (int k = 3; k < 6; ++k) amplia(w[k], mqmin, mqmax);
      }
    }
}

// The minimum stays at zero and negative values do not count, in agreement with cargaTermica,
// which draws only values above zero.
void ValsExtsCT(int estado, double& tmin, double& tmax) {
  tmin = tmax = 0.0;
  const capas::CargasEstado* c = capas::Cargas(estado);
  if (!c || c->nTermicas <= 0) return;
  for (int el = 1; el <= Contadores.NE; ++el) tmax = std::max(tmax, c->termica(el));
}

// Sets the length per unit of load for each kind of symbol, shared by the states from primero to
// ultimo. Coefficients are indexed from state 1, so the array must reach ultimo even when primero
// is greater than 1.
void CalcFactoresRepCargas(int primero, int ultimo, const double* coefs) {
  auto& e = EscalasCargas;
  const double m = e.MultCargas, D = OpcionesDibujo.LongitudReferencia;
  const double L1 = 0.75 * m * D, L2 = 1.5 * m * D;
  e.fuerzaNudos = e.momentoNudos = e.fuerzaElementos = e.momentoElementos = e.repartida =
      e.momentoRepartido = 1e20f;
  // The floor of 1e-12 prevents a division by zero. A state without a kind of load then yields a
  // huge factor, which loses to that of any state with ordinary loads.
  auto mayor = [](double a, double b, double w) {
    return static_cast<float>(std::max({std::fabs(a * w), std::fabs(b * w), 1e-12}));
  };
  for (int i = primero; i <= ultimo; ++i) {
    const double w = coefs[i - 1];
    double fmin, fmax, mmin, mmax;
    ValsExtsCN(i, fmin, fmax, mmin, mmax);
    double pf0, pf1, pm0, pm1, q0, q1, mq0, mq1;
    ValsExtsCE(i, pf0, pf1, pm0, pm1, q0, q1, mq0, mq1);
    // The smallest factor wins, so the largest load of all the states fits the target length. With
    // m = 1 and D = 12, L2 / 6 is 3; a force of 100 with coefficient 1.5 gives 3 / 150 = 0.02, and
    // its arrow measures 0.02 * 1.5 * 100 = 3.
    e.fuerzaNudos = std::min(e.fuerzaNudos, static_cast<float>((L2 / 6) / mayor(fmin, fmax, w)));
    e.momentoNudos = std::min(e.momentoNudos, static_cast<float>((L2 / 18) / mayor(mmin, mmax, w)));
    e.fuerzaElementos = std::min(e.fuerzaElementos, static_cast<float>((L1 / 6) / mayor(pf0, pf1, w)));
    e.momentoElementos = std::min(e.momentoElementos, static_cast<float>((L1 / 18) / mayor(pm0, pm1, w)));
    e.MaxCargaRepartida = mayor(q0, q1, w);
    e.repartida = std::min(e.repartida, static_cast<float>((L1 / 6) / e.MaxCargaRepartida));
    e.momentoRepartido = std::min(e.momentoRepartido, static_cast<float>((L1 / 18) / mayor(mq0, mq1, w)));
  }
  // This factor does not look at the loads: the arrow grows with the components of the gravity
  // vector. With m = 1 and D = 12 it is 2.4 per unit.
  e.pesoPropio = static_cast<float>(m * D / 5);
}

// A rango of 0 makes the arrow set its own value range; RepCargas passes 1 once it has set one for
// the other loads, which must not be replaced.
void RepCargasPesoPropio(int estado, double coef, int rango) {
  const auto& o = OpcionesDibujo;
  if (!o.VerCargas) return;
  double g[3] = {0, 0, 0};
  if (InfCargas(estado, "VGRA", g) != 0) {
    ErrorIrrecuperable("RepCargasPesoPropio");
    return;
  }
  if (g[0] == 0.0 && g[1] == 0.0 && g[2] == 0.0) return;
  const double gmax = std::max({g[0], g[1], g[2]}), gmin = std::min({g[0], g[1], g[2]});
  if (rango == 0) RangoUniforme(gmax, gmin, 0.0, "CARG");
  // Picks the component of greatest magnitude with its sign: for (0, 0, -9.8) the extremes are 0
  // and -9.8, and -9.8 gives the colour and the label.
  const double valor = std::fabs(gmin) > std::fabs(gmax) ? gmin : gmax;
  const int color = colorDe(valor);
  auto& e = EscalasCargas;
  e.FactorCarga = static_cast<float>(e.pesoPropio * coef);
  const auto& x = ExtensionModelo;
  const float P0[3] = {static_cast<float>(x.xc), static_cast<float>(x.yc), static_cast<float>(x.zc)};
  float inicio[3];
  for (int k = 0; k < 3; ++k) inicio[k] = static_cast<float>(P0[k] - e.FactorCarga * g[k]);
  // Self weight is always drawn as a solid arrow.
  int& solido = EstadoInterfaz.modeloSolido;
  // The setting is shared by the whole interface, so it is restored right after the arrow.
  const int antes = solido;
  solido = 1;
  capas::flecha(nullptr, inicio, P0, 3.0f * o.GrosorCargas, 0.4f, 3.0f, color);
  solido = antes;
  if (o.ValoresCargas) {
    const float m[3] = {0.5f * (inicio[0] + P0[0]), 0.5f * (inicio[1] + P0[1]), 0.5f * (inicio[2] + P0[2])};
    capas::rotula(m, static_cast<float>(valor * coef));
  }
}

namespace {

// The loads of one node or element of one state drawn alone: its values are written after its
// symbols, as the whole layer writes its own at its end.
template <class Dibujo>
void cargasDeUno(const char* rutina, int estado, Dibujo dibujo) {
  if (!OpcionesDibujo.VerCargas) return;
  // The nodes are read on each call, which suits a single symbol. RepCargas reads them once and
  // calls the steps in capas directly.
  capas::Nudos nudos;
  const capas::CargasEstado* c = capas::Cargas(estado);
  if (!c || !nudos.lee()) {
    ErrorIrrecuperable(rutina);
    return;
  }
  dibujo(nudos, *c);
  capas::escribeRotulos();
}

// The members drawn, as lines the loads' values keep clear of.
void evitaBarras(const capas::Nudos& nudos, int estado) {
  for (int e = 1; e <= Contadores.NE; ++e) {
    int d = 0, n1 = 0, n2 = 0;
    EstadoElemento("Dibujo", e, d);
    float p1[3], p2[3];
    // Members not drawn, or whose ends cannot be located, are left out without an error, since
    // this only helps to place the labels.
    if (!d || !capas::nudosElemento(e, n1, n2) || !nudos.punto(n1, estado, ExtensionModelo.FactorDeformada, p1) ||
        !nudos.punto(n2, estado, ExtensionModelo.FactorDeformada, p2))
      continue;
    capas::evitaTrazo(p1, p2, 1.5f);
  }
}

}  // namespace

void RepCargasNudos(int nudo, int estado, double coef) {
  cargasDeUno("RepCargasNudos", estado,
              [&](auto& nudos, auto& c) { capas::cargasNudo(nudos, c, nudo, estado, coef); });
}

void RepCargasTermicas(int elemento, int estado, double coef) {
  cargasDeUno("RepCargasTermicas", estado,
              [&](auto& nudos, auto& c) { capas::cargaTermica(nudos, c, elemento, estado, coef); });
}

void RepCargasElementos(int elemento, int estado, double coef) {
  cargasDeUno("RepCargasElementos", estado,
              [&](auto& nudos, auto& c) { capas::cargasElemento(nudos, c, elemento, estado, coef); });
}

// Simple states are numbered from 1 to NS and combined ones follow. With NS = 3 and NC = 2, state
// 2 is drawn alone, state 5 is drawn as states 1 to 3 with its coefficients, and state 6 only
// empties the list.
void RepCargas() {
  auto& o = OpcionesDibujo;
  if (!o.VerCargas) return;
  o.VerRango = 1;
  const int s = o.EstadoCarga, NS = Contadores.NECS, NC = Contadores.NECC;
  int primero = 0, ultimo = -1;
  if (s >= 1 && s <= NS) {
    primero = ultimo = s;
  } else if (s > NS && s <= NS + NC) {
    primero = 1;
    ultimo = NS;
  } else {
    // An envelope (or no state) has no loads: nothing of an earlier state may stay shown.
    gl::NewList(ListaCargas, gl::COMPILE);
    gl::EndList();
    return;
  }
  if (o.ValoresCargas) kvM_creaFuente(4, o.ColorCargas, 2, 3, 0.0f, o.TamCargas, 0.5f);
  DibujoCargas dibujo;
  // The elements' nodes, lengths and auxiliary points are read once for the whole drawing.
  const capas::DibujoElementos elementos;
  capas::descartaRotulos();
  // From here each return closes the list, which keeps whatever was drawn before an error. Being
  // declared after the two drawing guards, this object is destroyed before them, so the labels are
  // written while both still hold.
  ListaAbierta lista(ListaCargas);
  // Ends closer than a hundred-thousandth of the symbols' reference length are one place.
  const capas::SinRepetidas unaVez(1e-5 * o.LongitudReferencia);
  // Coefficients of one let a simple state pass through the same code as a combination.
  std::vector<double> coefs(static_cast<size_t>(std::max(NS, 1)), 1.0);
  if (s > NS) {
    std::vector<int> ival(static_cast<size_t>(std::max(NS, 1)) + 1, 0);
    std::string texto;
    int status = 0;
    InfCargas(1, s, 1, "Combinaciones", ival.data(), coefs.data(), texto, status);
    if (status != 0) {
      ErrorIrrecuperable("RepCargas");
      return;
    }
  }
  // States with a negligible coefficient are left out of both the range and the drawing:
  // coefficients 1.35, 0 and 1.5 draw states 1 and 3.
  auto dibujado = [&](int i) { return std::fabs(coefs[static_cast<size_t>(i) - 1]) >= 1e-6; };
  // The load range, from the values as stored.
  double mayor = -1e-32, menor = 1e-32;
  for (int i = primero; i <= ultimo; ++i) {
    if (!dibujado(i)) continue;
    double fmin, fmax, mmin, mmax, pf0, pf1, pm0, pm1, q0, q1, mq0, mq1;
    ValsExtsCN(i, fmin, fmax, mmin, mmax);
    if (EstadoProceso != 0) return;
    ValsExtsCE(i, pf0, pf1, pm0, pm1, q0, q1, mq0, mq1);
    mayor = std::max({mayor, fmax, mmax, pf1, pm1, q1, mq1});
    menor = std::min({menor, fmin, mmin, pf0, pm0, q0, mq0});
  }
  int rango = 0;
  // When both extremes are zero no range is set here, and rango stays 0 so that self weight, which
  // is not among these extremes, sets its own.
  if (mayor != 0.0 || menor != 0.0) {
    RangoUniforme(mayor, menor, 0.0, "CARG");
    rango = 1;
  }
  // The factors do not depend on the state drawn.
  bool factores = false;
  capas::Nudos nudos;
  bool nudosLeidos = false;
  for (int i = primero; i <= ultimo; ++i) {
    if (!dibujado(i)) continue;
    const double w = coefs[static_cast<size_t>(i) - 1];
    if (!factores) {
      CalcFactoresRepCargas(primero, ultimo, coefs.data());
      if (EstadoProceso != 0) return;
      factores = true;
    }
    RepCargasPesoPropio(i, w, rango);
    if (EstadoProceso != 0) return;
    const capas::CargasEstado* c = capas::Cargas(i);
    if (!c) {
      ErrorIrrecuperable("RepCargas");
      return;
    }
    // Self weight needs no nodes, so they are read at the first state that has other loads, and
    // kept for the states after it.
    if (!nudosLeidos && (c->nNudos > 0 || c->nElementos > 0 || c->nTermicas > 0)) {
      if (!nudos.lee()) {
        ErrorIrrecuperable("RepCargasNudos");
        return;
      }
      nudosLeidos = true;
    }
    if (o.ValoresCargas && i == primero && nudosLeidos) evitaBarras(nudos, i);
    if (c->nNudos > 0)
      for (int n = 1; n <= nudos.mayor(); ++n) {
        // Node numbers may have gaps up to the highest one, so each number is checked before its
        // state is asked.
        if (!nudos.hay(n)) continue;
        int d = 0;
        EstadoNudo("Dibujo", n, d);
        if (!d) continue;
        capas::cargasNudo(nudos, *c, n, i, w);
        if (EstadoProceso != 0) return;
      }
    const int NE = Contadores.NE;
    if (c->nElementos > 0)
      for (int e = 1; e <= NE; ++e) {
        if (c->cuantasElemento(e) == 0) continue;
        int d = 0;
        EstadoElemento("Dibujo", e, d);
        if (!d) continue;
        capas::cargasElemento(nudos, *c, e, i, w);
        if (EstadoProceso != 0) return;
      }
    double tmin = 0, tmax = 0;
    ValsExtsCT(i, tmin, tmax);
    // A maximum above zero implies nTermicas > 0, one of the conditions that read the nodes above,
    // so the positions are available here.
    if (tmin != 0.0 || tmax != 0.0) {
      RangoUniforme(tmax, tmin, 0.0, "CATE");
      for (int e = 1; e <= NE; ++e) {
        int d = 0;
        EstadoElemento("Dibujo", e, d);
        if (!d) continue;
        capas::cargaTermica(nudos, *c, e, i, w);
        if (EstadoProceso != 0) return;
      }
    }
  }
}

}  // namespace korvane

// The state of the nonlinear analysis along its path and the equilibrium of one increment.
#include "analysis/nonlinear/trayectoria.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/mensajes.h"
#include "analysis/solver/bloques.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane::analisis {

bool Almacen::mal(int r) {
  if (r != 0 && !fallo) {
    fallo = true;
    ErrorIrrecuperable(rutina);
  }
  return !fallo;
}
bool Almacen::copia(std::string_view a, std::string_view b) { return !fallo && mal(COPIMD(a, b)); }
bool Almacen::renombra(std::string_view a, std::string_view b) {
  return !fallo && mal(CAMBIA(a, b));
}
bool Almacen::suma(std::string_view a, std::string_view b, std::string_view destino) {
  return !fallo && mal(SUMAMD(1.0, a, 1.0, b, destino));
}
bool Almacen::escala(double f, std::string_view a, std::string_view destino) {
  return !fallo && mal(MULFAMD(f, a, destino));
}
bool Almacen::borra(std::string_view a) { return fallo || !existe(a) || mal(BORRA(a)); }
bool Almacen::cero(std::string_view a, std::string_view destino) { return escala(0.0, a, destino); }

Estado::Estado(int s)
    : numero(s), vc(nombre("VC", s)), de(nombre("DE", s)), es(nombre("ES", s)),
      te(nombre("TE", s)), fu(nombre("FU", s)), re(nombre("RE", s)) {}

int conTipo(std::string_view tipo, const std::function<int()>& f) {
  const std::string guardado = Params.TIPAN;
  Params.TIPAN = rellena(tipo, 4);
  const int r = f();
  Params.TIPAN = guardado;
  return r;
}

namespace {

// Corrections of one increment beyond which it is taken as finding no equilibrium.
constexpr int kIteracionesMaximas = 25;

// Element forces of every simple state from their displacements, on the element matrices at
// hand (the fixed-end forces of the loads stay out: the path carries them in its load vector).
Resultado esfuerzos() {
  int hecho = 1;
  conTipo("NOLI", [&] {
    meste("ESFU", hecho, 0);
    return 0;
  });
  if (EstadoProceso == 10) return Resultado::Interrumpido;
  return hecho && EstadoProceso == 0 ? Resultado::Equilibrio : Resultado::Fallo;
}

}  // namespace

Trayectoria::Trayectoria(Almacen& a, const Estado& s, Opciones o, std::string sufijo)
    : a_(a), s_(s), o_(o), sufijo_(std::move(sufijo)) {
  barras = Contadores.hayBNAE || Contadores.hayBNRE;
  planos = Contadores.hayEPTP || Contadores.hayEPDP;
}

bool Trayectoria::inicia(bool vigente) {
  if (!(a_.copia(s_.vc, "CARGA_T") && a_.cero("CARGA_T", "VC_A") && a_.cero("CARGA_T", "DESP_A") &&
        a_.cero("CARGA_T", "FINT_A") && a_.copia("COOR", "COOR_0")))
    return false;
  a_.borra("ESF_A");
  if (barras) {
    // Two points of the widest element of the model (a frame bar's 12 end forces, or a truss
    // bar's force and energy), as the element-forces step lays them out.
    const int nv = Contadores.hayBNRE ? 12 : 2;
    if (!creaC("ESF_A", "D", nv, 2, std::max(Contadores.NE, 1), a_.rutina)) return a_.mal(1);
  }
  lambda = 0.0;
  fuerzasVigentes_ = factorVigente_ = vigente;
  // The element matrices of the undeformed model: the bars' axes at the start, and the loads
  // that act on the supports themselves (nodal loads there, the bars' own weight), which the
  // nodal forces take at factor 1: the reactions of the unloaded elements, REnn at zero forces.
  if (!vigente && matrices() != Resultado::Equilibrio) return a_.mal(1);
  if (o_.coordenadas && Contadores.hayBNRE && !capturaEjesBarrasRigidas(a_)) return a_.mal(1);
  if (!(a_.copia("DESP_A", s_.de) && (!barras || a_.copia("ESF_A", s_.es)))) return false;
  int hecho = 1;
  MFUNU(hecho, 0);
  if (!hecho || EstadoProceso != 0) return a_.mal(1);
  if (Contadores.NR > 0 && !a_.copia(s_.re, "RE_0")) return false;
  return true;
}

void Trayectoria::guarda() {
  a_.copia("VC_A", g("VC_A")) && a_.copia("DESP_A", g("DESP_A")) &&
      (!barras || a_.copia("ESF_A", g("ESF_A"))) && a_.copia("COOR", g("COOR_A"));
  lambdaGuardado_ = lambda;
}

void Trayectoria::recupera() {
  a_.copia(g("VC_A"), "VC_A") && a_.copia(g("DESP_A"), "DESP_A") &&
      (!barras || a_.copia(g("ESF_A"), "ESF_A")) && a_.copia(g("COOR_A"), "COOR");
  lambda = lambdaGuardado_;
  fuerzasVigentes_ = factorVigente_ = false;
}

void Trayectoria::borra() {
  for (const char* n : {"CARGA_T", "VC_A", "DESP_A", "ESF_A", "FINT_A", "COOR_0", "EJES_0", "RE_0"})
    a_.borra(n);
  for (const char* n : {"VC_A", "DESP_A", "ESF_A", "COOR_A"}) a_.borra(g(n));
}

Resultado Trayectoria::matrices() {
  estado("Matrices de rigidez de los elementos ...");
  const bool geometrica = o_.axil && barras;
  const int r = conTipo(geometrica ? "NOLI" : "LINE", [] { return mrELEMS(); });
  if (EstadoProceso == 10) return Resultado::Interrumpido;
  return r == 0 && EstadoProceso == 0 && !a_.fallo ? Resultado::Equilibrio : Resultado::Fallo;
}

// With fixed coordinates the element forces are the stiffness of the current axial forces on
// the whole displacements: ESF_A := the forces of DESP_A.
Resultado Trayectoria::fuerzasTotales() {
  if (!a_.copia("DESP_A", s_.de)) return Resultado::Fallo;
  if (const Resultado r = esfuerzos(); r != Resultado::Equilibrio) return r;
  return a_.copia(s_.es, "ESF_A") ? Resultado::Equilibrio : Resultado::Fallo;
}

// The element forces, the element matrices and the internal forces of the state, with its nodal
// forces and reactions under the state's names.
Resultado Trayectoria::fuerzas() {
  // The axial forces come first (with fixed coordinates the forces of the matrices at hand,
  // with moving ones those of the lengths), so that the tangent made next carries the axial
  // forces of these displacements: the one an increment is accepted on is that of its end state.
  if (barras && !o_.coordenadas)
    if (const Resultado r = fuerzasTotales(); r != Resultado::Equilibrio) return r;
  if (barras && o_.coordenadas && !axilesDeLongitudes()) {
    AVISO1("ATENCION_NoA", "En " + std::string(a_.rutina));
    return Resultado::Fallo;
  }
  if (const Resultado r = matrices(); r != Resultado::Equilibrio) return r;
  if (o_.coordenadas && !fuerzasCorrotacionales()) {
    AVISO1("ATENCION_NoA", "En " + std::string(a_.rutina));
    return Resultado::Fallo;
  }
  if (!(a_.copia("DESP_A", s_.de) && (!barras || a_.copia("ESF_A", s_.es))))
    return Resultado::Fallo;
  int hecho = 1;
  MFUNU(hecho, 0);
  if (EstadoProceso == 10) return Resultado::Interrumpido;
  if (!hecho || EstadoProceso != 0 || !existe(s_.fu)) return Resultado::Fallo;
  // FUnn holds the element sums at the free equations first.
  const int neq = Contadores.NEQ;
  const double* fu = D(busca(s_.fu));
  double* fint = D(busca("FINT_A"));
  std::copy(fu, fu + neq, fint);
  fuerzasVigentes_ = true;
  reaccionesEscaladas_ = false;
  return Resultado::Equilibrio;
}

// Assembly and factorisation of the tangent of the state: Inestable when it is not positive
// definite (a pivot judged singular, or a diagonal that the assembly's condition test refuses).
Resultado Trayectoria::factoriza() {
  estado("Ensamblaje matriz de rigidez estructura ...");
  int ok = 1;
  mEnsamMRE(ok, 0);
  if (EstadoProceso == 10) return Resultado::Interrumpido;
  if (EstadoProceso != 0 || ok == 0) {
    EstadoProceso = 0;
    return Resultado::Inestable;
  }
  estado("Triangulación ...");
  int error = 0;
  ok = 1;
  {
    // A tangent that is not positive definite is what the step back looks for, not an error of
    // the model: its pivots are not reported, except those of the unloaded start.
    const bool informa = Solver.informaPivotes;
    Solver.informaPivotes = informa && informaPivotes_;
    MTRIAN(Solver.pivMin, ok, 1, error, o_.informarTodos);
    Solver.informaPivotes = informa;
  }
  if (error == 3 || EstadoProceso == 10) return Resultado::Interrumpido;
  if (error == 2) {
    EstadoProceso = 0;
    return Resultado::Inestable;
  }
  if (error != 0 || EstadoProceso != 0) return Resultado::Fallo;
  factorVigente_ = true;
  return Resultado::Equilibrio;
}

// The bars' axial forces from their lengths, L0 before the analysis and L now: E A (L - L0) /
// L0, what the axial stiffness E A / L0 of a truss or frame bar sums to along any path, so that
// turning a bar strains it not.
bool Trayectoria::axilesDeLongitudes() {
  const auto& c = Contadores;
  const int nv = extension1("ESF_A"), puntos = extension2("ESF_A");
  const int nu = extension1("COOR"), numax = elementos("NUDI");
  int ultimo = 0;
  for (int grupo = 1; grupo <= c.NGE; ++grupo) {
    const int* igru = filaGrupo(grupo);
    const int tipo = igru[0], cuenta = igru[1];
    const int primero = ultimo + 1;
    ultimo += cuenta;
    if (!grupoDeBarras(tipo)) continue;
    const std::string ie = nombre("IE", grupo);
    const int filas = extension1(ie);
    for (int e = primero; e <= ultimo; ++e) {
      double area = 0.0, modulo = 0.0;
      int nodos[8], n = 0;
      std::string texto;
      if (Inf_elems(e, "A   ", nodos, n, area, texto) != 0 ||
          Inf_elems(e, "E   ", nodos, n, modulo, texto) != 0)
        return false;
      // The look-ups may have moved no array, but the pointers are taken after them.
      const int* lista = E(busca(ie));
      const int* nudi = E(busca("NUDI"));
      const double* x = D(busca("COOR"));
      const double* x0 = D(busca("COOR_0"));
      double l2 = 0.0, l02 = 0.0;
      for (int k = 0; k < 3; ++k) {
        int fila[2];
        for (int extremo = 0; extremo < 2; ++extremo) {
          const int nudo = lista[(e - primero) + filas * extremo];
          fila[extremo] = nudo >= 1 && nudo <= numax ? nudi[nudo - 1] : 0;
          if (fila[extremo] < 1 || fila[extremo] > nu) return false;
        }
        const double d = x[(fila[1] - 1) + nu * k] - x[(fila[0] - 1) + nu * k];
        const double d0 = x0[(fila[1] - 1) + nu * k] - x0[(fila[0] - 1) + nu * k];
        l2 += d * d;
        l02 += d0 * d0;
      }
      const double l = std::sqrt(l2), l0 = std::sqrt(l02);
      if (l0 <= 0.0 || l <= 0.0) continue;  // a bar of no length carries nothing
      const double ea = area * modulo;
      double* es = D(busca("ESF_A")) + static_cast<std::size_t>(e - 1) * nv * puntos;
      const double axil = ea * (l - l0) / l0;
      if (grupoArticulado(tipo)) {
        esfuerzosAxilBarraArticulada(axil, area, modulo, es, nv);
      } else {
        es[0] = -axil;
        es[6] = axil;
      }
    }
  }
  return true;
}

// Adds the correction du to the state: the displacements, and with moving coordinates the
// coordinates.
Resultado Trayectoria::corrige(const double* du) {
  const int neq = Contadores.NEQ;
  {
    double* u = D(busca("DESP_A"));
    for (int i = 0; i < neq; ++i) u[i] += du[i];
  }
  fuerzasVigentes_ = factorVigente_ = false;
  if (!o_.coordenadas) return Resultado::Equilibrio;
  const int p = creaC(s_.de, "D", std::max(neq, 1), 1, 1, a_.rutina);
  if (!p) return Resultado::Fallo;
  std::copy(du, du + neq, D(p));
  return MCOOR_A(s_.numero, 1.0) == 0 ? Resultado::Equilibrio : Resultado::Fallo;
}

// The first correction of an increment again, with the tangent of the geometry halfway along
// it (the forces of the start): du on entry is the correction of the start tangent.
Resultado Trayectoria::predictorMedio(std::vector<double>& du, const std::vector<double>& residuo) {
  const int neq = Contadores.NEQ;
  const int p = creaC(s_.de, "D", std::max(neq, 1), 1, 1, a_.rutina);
  if (!p) return Resultado::Fallo;
  std::copy(du.begin(), du.end(), D(p));
  if (MCOOR_A(s_.numero, 0.5) != 0) return Resultado::Fallo;
  Resultado r = matrices();
  if (r == Resultado::Equilibrio) r = factoriza();
  if (r == Resultado::Equilibrio) {
    du = residuo;
    const int s = resuelveConFactor(du.data());
    r = s == kHecho ? Resultado::Equilibrio : s == kInterrumpido ? Resultado::Interrumpido
                                                                 : Resultado::Fallo;
  }
  // Back to the geometry of the start, which the correction then moves.
  if (MCOOR_A(s_.numero, -0.5) != 0) return Resultado::Fallo;
  fuerzasVigentes_ = factorVigente_ = false;
  return r;
}

Trayectoria::Foto Trayectoria::foto() const {
  Foto f;
  auto toma = [](const char* n, std::vector<double>& v) {
    if (!existe(n)) return;
    const double* p = D(busca(n));
    v.assign(p, p + elementos(n));
  };
  toma("DESP_A", f.u);
  if (o_.coordenadas) toma("COOR", f.x);
  if (barras) toma("ESF_A", f.esf);
  return f;
}

void Trayectoria::pon(const Foto& a, const Foto& b, double t) {
  auto mezcla = [t](const char* n, const std::vector<double>& va, const std::vector<double>& vb) {
    if (va.empty() || va.size() != vb.size() || !existe(n) ||
        static_cast<std::size_t>(elementos(n)) != va.size())
      return;
    double* p = D(busca(n));
    // The end itself exactly, not within a rounding of it.
    if (t == 1.0) std::copy(vb.begin(), vb.end(), p);
    else
      for (std::size_t i = 0; i < va.size(); ++i) p[i] = va[i] + t * (vb[i] - va[i]);
  };
  mezcla("DESP_A", a.u, b.u);
  mezcla("COOR", a.x, b.x);
  mezcla("ESF_A", a.esf, b.esf);
}

// Between two states in equilibrium whose tangents are both positive definite the structure may
// still have passed a limit point: a correction of the increment can leap over the unstable part
// of the path (a shallow arch snapping through to its inverted shape) and land on a stable
// branch beyond it. The tangent at points of the way from the start to the end tells: a state
// along it that is not positive definite means the increment crossed a change of sign of the
// stiffness and is not accepted. The end state's element matrices are made again afterwards.
Resultado Trayectoria::caminoEstable(const Foto& inicio) {
  if (!o_.coordenadas && !(o_.axil && barras)) return Resultado::Equilibrio;  // constant tangent
  const Foto fin = foto();
  Resultado r = Resultado::Equilibrio;
  for (double t : {0.5, 0.25, 0.75}) {
    pon(inicio, fin, t);
    if (barras && o_.coordenadas && !axilesDeLongitudes()) {
      r = Resultado::Fallo;
      break;
    }
    r = matrices();
    if (r == Resultado::Equilibrio) r = factoriza();
    if (r != Resultado::Equilibrio) break;
  }
  pon(inicio, fin, 1.0);
  factorVigente_ = false;
  if (r != Resultado::Equilibrio) {
    fuerzasVigentes_ = false;
    return r;
  }
  // The forces, reactions and internal forces of the end state are still those at hand.
  return matrices();
}

Resultado Trayectoria::tangenteInicial() {
  if (!fuerzasVigentes_)
    if (const Resultado r = fuerzas(); r != Resultado::Equilibrio) return r;
  if (factorVigente_) return Resultado::Equilibrio;
  informaPivotes_ = true;
  const Resultado r = factoriza();
  informaPivotes_ = false;
  return r;
}

Resultado Trayectoria::equilibrio(double objetivo) {
  const int neq = Contadores.NEQ;
  const Foto inicio = foto();
  std::vector<double> residuo(static_cast<std::size_t>(neq)), du(residuo.size());
  double trabajo1 = 0.0;
  iteracionesPaso = 0;
  for (int it = 1;; ++it) {
    if (!sigue()) return EstadoProceso == 10 ? Resultado::Interrumpido : Resultado::Fallo;
    if (!fuerzasVigentes_)
      if (const Resultado r = fuerzas(); r != Resultado::Equilibrio) return r;
    if (!factorVigente_)
      if (const Resultado r = factoriza(); r != Resultado::Equilibrio) return r;
    {
      const double* carga = D(busca("CARGA_T"));
      const double* fint = D(busca("FINT_A"));
      for (int i = 0; i < neq; ++i) residuo[i] = objetivo * carga[i] - fint[i];
    }
    du = residuo;
    estado("Resolución sistema de ecuaciones ...");
    const int r = resuelveConFactor(du.data());
    if (r == kInterrumpido) return Resultado::Interrumpido;
    if (r != kHecho) return Resultado::Fallo;
    ++iteraciones;
    ++iteracionesPaso;
    // The work of the residual on its correction: forces and moments weighed by what they move.
    double trabajo = 0.0;
    for (int i = 0; i < neq; ++i) trabajo += du[i] * residuo[i];
    trabajo = std::fabs(trabajo);
    if (it == 1) trabajo1 = trabajo;
    const bool equilibrado =
        trabajo == 0.0 || (it > 1 && trabajo <= o_.tolerancia * o_.tolerancia * trabajo1);
    if (equilibrado) {
      // The state is in equilibrium at the target and its tangent was just factorised; the way
      // there must not have crossed a loss of stability.
      if (const Resultado c = caminoEstable(inicio); c != Resultado::Equilibrio) return c;
      lambda = objetivo;
      return a_.escala(objetivo, "CARGA_T", "VC_A") ? Resultado::Equilibrio : Resultado::Fallo;
    }
    if (it > kIteracionesMaximas) return Resultado::Inestable;
    if (it == 1 && o_.mitad && o_.coordenadas)
      if (const Resultado m = predictorMedio(du, residuo); m != Resultado::Equilibrio) return m;
    if (const Resultado c = corrige(du.data()); c != Resultado::Equilibrio) return c;
  }
}

Resultado Trayectoria::resultados() {
  if (!fuerzasVigentes_)
    if (const Resultado r = fuerzas(); r != Resultado::Equilibrio) return r;
  if (!(a_.copia("DESP_A", s_.de) && (!barras || a_.copia("ESF_A", s_.es))))
    return Resultado::Fallo;
  if (!reaccionesEscaladas_ && existe("RE_0") && existe(s_.re) && existe(s_.fu)) {
    // The loads on the supports at the state's factor, not at 1.
    const int neq = Contadores.NEQ, nr = std::min(elementos("RE_0"), elementos(s_.re));
    const double* re0 = D(busca("RE_0"));
    double* re = D(busca(s_.re));
    double* fu = D(busca(s_.fu));
    const int nfu = elementos(s_.fu);
    for (int r = 0; r < nr; ++r) {
      const double d = (lambda - 1.0) * re0[r];
      re[r] += d;
      if (neq + r < nfu) fu[neq + r] += d;
    }
    reaccionesEscaladas_ = true;
  }
  if (planos) {
    // The stresses and the values derived from them, of the whole displacements.
    int hecho = 1;
    meste("TENS", hecho, 0);
    if (EstadoProceso == 10) return Resultado::Interrumpido;
    if (!hecho || EstadoProceso != 0) return Resultado::Fallo;
  }
  return Resultado::Equilibrio;
}

}  // namespace korvane::analisis

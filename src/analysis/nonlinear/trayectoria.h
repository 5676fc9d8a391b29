// The state of a nonlinear analysis along its load path, and the equilibrium of each increment.
//
// The state is the load factor, the total displacements DESP_A, the element forces ESF_A, the
// internal forces FINT_A at the free equations and, when the coordinates follow the
// displacements, the coordinates COOR. An increment ends only in equilibrium: from the state at
// its start it is iterated with the tangent stiffness of the current state until the residual
// lambda CARGA_T - FINT_A is spent, and it is accepted only when the tangent of that end state
// is positive definite too. The element forces are those of the whole displacements, whatever
// the path: with fixed coordinates the stiffness of the current axial forces applied to the
// total displacements; with moving coordinates the bars' axial forces come from their lengths
// and the frame bars' bending from their end rotations less the turn of the bar as a whole.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::analisis {

// Store operations of one routine: a failure is its unrecoverable error, and every later
// operation is passed over.
struct Almacen {
  std::string_view rutina;
  bool fallo = false;
  bool mal(int r);
  bool copia(std::string_view a, std::string_view b);
  bool renombra(std::string_view a, std::string_view b);
  bool suma(std::string_view a, std::string_view b, std::string_view destino);
  bool escala(double f, std::string_view a, std::string_view destino);
  bool borra(std::string_view a);
  // A zero array of the source's shape.
  bool cero(std::string_view a, std::string_view destino);
};

// The names of one load state.
struct Estado {
  int numero;
  std::string vc, de, es, te, fu, re;
  explicit Estado(int s);
};

// What the tangent and the forces of a run follow.
struct Opciones {
  bool coordenadas = false;  // the coordinates follow the displacements
  bool axil = false;         // geometric stiffness of the axial forces
  bool mitad = false;        // each increment predicted with the tangent at its middle
  int informarTodos = 1;     // every small pivot of a failed factorisation is reported
  double tolerancia = 1e-4;  // of the residual work, relative to the increment's first one
};

enum class Resultado { Equilibrio, Inestable, Interrumpido, Fallo };

class Trayectoria {
 public:
  // `sufijo` names the saved copies of the state ("0": VC_A0, DESP_A0, ...; "V": VC_AV, ...).
  Trayectoria(Almacen& a, const Estado& s, Opciones o, std::string sufijo);
  // The state at load factor 0: CARGA_T from the state's load vector, zero displacements and
  // forces, COOR_0 the coordinates before the analysis. With `vigente` the element matrices and
  // the factor at hand are those of this state (a linear analysis has just made them).
  bool inicia(bool vigente);
  // The tangent of the state as it starts, its pivots reported (with the assembly's condition as
  // the message switches say): a stiffness that fails at the unloaded start is a mechanism of the
  // model, not a loss of stability. Inestable then.
  Resultado tangenteInicial();
  // Iterates the state to equilibrium at the load factor `objetivo`. Equilibrio: the state is
  // there and its tangent is positive definite. Inestable: a tangent on the way was not
  // positive definite or the iterations did not converge; the state is left where they stopped
  // (recupera gives back the saved one).
  Resultado equilibrio(double objetivo);
  // The saved copy of the state, for the step back.
  void guarda();
  void recupera();
  // The results of the state under the load state's names: DEnn, ESnn, FUnn and REnn (the loads
  // acting on the supports themselves at the state's factor), and the stresses TEnn (with the
  // nodal stresses) of the plane elements.
  Resultado resultados();
  // Deletes the arrays of the path and their copies.
  void borra();

  double lambda = 0.0;       // load factor of the state
  int iteraciones = 0;       // equilibrium iterations (solutions) of the run
  int iteracionesPaso = 0;   // those of the last increment tried
  bool barras = false;       // the model has bars: element forces to follow
  bool planos = false;       // the model has plane elements: stresses to derive

 private:
  Resultado fuerzas();
  Resultado factoriza();
  Resultado matrices();
  Resultado fuerzasTotales();
  Resultado corrige(const double* du);
  Resultado predictorMedio(std::vector<double>& du, const std::vector<double>& residuo);
  bool axilesDeLongitudes();
  // The displacements, coordinates and element forces of a state, and a state between two.
  struct Foto {
    std::vector<double> u, x, esf;
  };
  Foto foto() const;
  void pon(const Foto& a, const Foto& b, double t);
  Resultado caminoEstable(const Foto& inicio);
  std::string g(std::string_view n) const { return std::string(n) + sufijo_; }

  Almacen& a_;
  const Estado& s_;
  Opciones o_;
  std::string sufijo_;
  double lambdaGuardado_ = 0.0;
  bool fuerzasVigentes_ = false;  // IERI, ESF_A, FINT_A, FUnn and REnn belong to the state
  bool factorVigente_ = false;    // the factor at hand is the state's tangent
  bool reaccionesEscaladas_ = false;  // REnn and FUnn carry the supports' loads at lambda
  bool informaPivotes_ = false;   // the factorisation at hand reports its zero pivots
};

// The axes of every frame bar on the element matrices at hand into EJES_0 (9 per bar): those of
// the start of the analysis, against which the bars' turns are measured.
bool capturaEjesBarrasRigidas(Almacen& a);
// The frame bars' end forces in ESF_A from the whole displacements DESP_A on the element matrices
// of the current geometry: the local stiffness on the end rotations less the turn of the bar
// since EJES_0; their axial forces, already in ESF_A, are kept. False when the element matrices
// cannot be read.
bool fuerzasCorrotacionales();

// TIPAN for the duration of one call; its result.
int conTipo(std::string_view tipo, const std::function<int()>& f);

}  // namespace korvane::analisis

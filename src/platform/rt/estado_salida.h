// The exit status of a run, so that a batch script can tell success from each kind of failure,
// and the stop signals (SIGINT, SIGTERM) that end a run with its files closed.
#pragma once
#include <string>

namespace korvane {

// The kinds of failure, in the order of their exit codes: with several failures in one run the
// largest code is the run's.
enum class Fallo : int {
  Ninguno = 0,
  Orden = 1,             // a command refused, unknown, without a model, or failed otherwise
  DisenoNoFactible = 2,  // the final design of a design run is not feasible
  Interrupcion = 3,      // the command 4001, SIGINT or SIGTERM stopped a run
  Analisis = 4,          // singular matrix, mechanism, a model that does not fit, no complete load
  Carga = 5,             // the data file missing, not a file, unreadable, or with data errors
  Irrecuperable = 6,     // an unrecoverable error
  DisenoNoConvergido = 7,  // a design run stopped before it reached what it was asked to reach
};

// Notes a failure of the run. Every place that ends a command in failure calls it once, where
// the kind is known, e.g. a design run whose final design is infeasible:
//   AnotaFallo(Fallo::DisenoNoFactible);
void AnotaFallo(Fallo fallo);
// Whether the last analysis of the command that runs failed (a singular matrix, a mechanism, a
// model that does not fit): a command that then ends in an error, a design run stopped by the
// analysis of its design, is a failed analysis. Each analysis notes its own outcome, and each
// command starts with none (the trials of a genetic algorithm that are penalised for a failed
// analysis and followed by others leave the run's outcome to those).
void AnotaAnalisisFallido(bool fallido);
bool AnalisisFallido();
// The exit code of the run so far (0 when every command succeeded).
int EstadoSalida();
// The code's meaning, in Spanish ("análisis fallido"), and the line that ends standard error
// ("Estado de salida 4: análisis fallido"); empty for 0.
std::string TextoEstadoSalida(int codigo);
std::string LineaEstadoSalida(int codigo);
// A new run in the same process (the test harness).
void ReiniciaEstadoSalida();

// A part of a command whose failures are judged apart (the perturbed designs of the optimum's
// sensitivities, which say nothing of the optimum itself): inside it the exit code starts at 0
// and codigo() tells what the part noted; when it ends the caller's code is given back, raised
// by the part's unless the part's failures were set aside (Aparta).
class TramoEstadoSalida {
 public:
  TramoEstadoSalida();
  ~TramoEstadoSalida();
  TramoEstadoSalida(const TramoEstadoSalida&) = delete;
  TramoEstadoSalida& operator=(const TramoEstadoSalida&) = delete;
  int codigo() const;
  void Aparta() { aparte_ = true; }

 private:
  int previo_;
  bool aparte_ = false;
};

// SIGINT and SIGTERM: the first one asks the run to stop at its next checkpoint (or at the wait
// for the next command) and to shut down, which removes the scratch folder; a second one ends
// the program at once.
void InstalaSenalesParada();
// The number of the stop signal received, 0 while none.
int SenalParada();

}  // namespace korvane

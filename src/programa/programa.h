// The state of the program that every subsystem may read or set: the switches and limits that
// the start-up and every load reset, the flags of the run that the windows follow, and the
// services a long computation asks of whatever hosts it (the checkpoint, the status bar, the
// nonlinear run's dialog). It is not the frame's: the analysis and the other computations
// include this header and no header of the frame, so that they build and run without the
// frame's menus and windows in view. The frame defines the services and resets the state.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/rt/globals.h"

namespace korvane {

// Solver failures are shown in boxes only while one of them is 1 (the genetic algorithm
// clears them around its runs).
extern int AvisosAnalisis;
extern int AvisosPivote;
// In-memory copies of the assembled matrix only while NEQ x band is not above this.
extern int LimiteMatrizMemoria;          // 60000
extern int LimiteEstadosSimples;         // 99
extern int LimiteVariablesDiseno;        // 1000
extern int LimiteFactoresEscala;         // 5000
// "ANAL" while a plain analysis model is loaded, "DISE" for a design problem.
extern std::string ModoPrograma;
// Set to 1 by the load just before the analysis model is read.
extern int LeerModeloAnalisis;
// Set when a model has been loaded and read.
extern int ModeloDibujable;
// Envelope member lists held on logical files (Korvane.par "SI").
extern int ListasEnvolventesEnArchivo;
// Detailed genetic-algorithm output.
extern int EscrituraAG;
// 1 while the genetic-algorithm graphs go to the printer.
extern int ImprimiendoGraficos;
// Run flags of the commands 40118, 40156, 40039, 40040 and 40041, in this order; the function
// windows are drawn only while one is set.
extern std::array<int, 5> BanderasEjecucion;
// State of the function windows that the start-up and every load reset (the plots and the
// SQP solver own its meaning): the current history row (0 none), the solver's repeat of an
// iteration (a recording refresh then rewrites the current row), the reset of the graph
// attributes at the next drawing, function windows drawn once, and the first-time flags of the
// history graphs (the y range of the sensitivities fixed, the property, geometry and user
// variable graphs drawn).
extern int NITFUN, RepiteIteracion, IniciarAtributos, FuncionesDibujadas;
struct PrimerasGraficasKorvane {
  int rangoSensibilidades = 0, propiedades = 0, geometria = 0, usuario = 0;
};
extern PrimerasGraficasKorvane PrimerasGraficas;
// Number of the command whose long operation runs now (0 when none).
extern int OperacionEnCurso;
// ---- Services of the host ------------------------------------------------------------------

// The checkpoint of a long computation: handles every pending message without waiting, then
// refreshes the time field.
void ProcesarMensaje();
// The status bar. Modes "TEXTO" (text cut to 80), "NUMERO", "TEXNUM" (text then number),
// "LIMPIA" (all fields blank). The current window is restored afterwards.
void BarraEstado(int campo, std::string_view modo, std::string_view texto = {}, int numero = 0);

// ---- The nonlinear run's dialog -------------------------------------------------------------

// What the analysis shows (set before each call) and the two stop thresholds the dialog sets:
// the analysis waits for the user at a step past the step threshold or after an increment past
// the increment threshold. INT_MAX: no more stops.
struct EstadoDialogoANL {
  int paso = 0, aceptados = 0;
  double lambda = 0.0, dlambda = 0.0;
  int umbralPasos = 1, umbralIncrementos = 1;
  bool abierto = false;
};
extern EstadoDialogoANL DialogoANL;
// Modes "ABRIR" (the title, the evolution window), "ESPERAR" (the counts, and the user's
// choice: "Seguir" EstadoProceso 0 with the thresholds read back, "Seguir sin paradas" -2,
// "Parar" 3; headless -2 unless a button is queued), "SEGUIR" (the counts; "Parar" pressed
// meanwhile answers 3), "CERRAR-C". Only while ModoPrograma is "ANAL".
void dia_AnalisisNoLineal(std::string_view modo, std::string_view titulo);
// The title of a nonlinear run by TIPAN, GD and the axial-force option.
std::string TituloAnalisisNoLineal(std::string_view tipan, std::string_view gd, bool axil);

}  // namespace korvane

// The frame of the program: main program, start-up and shut-down, the idle loop and the
// messages, the command dispatcher, the status bar, cursor and menus, and the parameter and
// configuration files with the recent files.
//
// Later subsystems plug in through named steps (start-up, load, analysis, shut-down) and
// through the command table: a step that no subsystem has filled yet does nothing (or, when
// the command cannot go on without it, says that it is not available); a command without a
// handler says that it is not available.
#pragma once
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "programa/programa.h"

namespace korvane {

// Size of the work store in words, given to its initialisation at start-up and at every load.
extern int PalabrasAlmacen;
// The name of the data file of the model in memory (or of the one being loaded).
extern std::string ArchivoDatos;

// Start-up state of the frame's own switches and limits (done by the start-up step of the
// model state and by every load).
void IniEstadoFrame();

// ---- Named steps ------------------------------------------------------------------------

// Every step run since the last clear, by name, in order (start-up, load, analysis and
// shut-down alike).
const std::vector<std::string>& PasosEjecutados();
void BorraPasosEjecutados();
// Start-up steps in their order, load steps, shut-down steps.
const std::vector<std::string>& PasosInicio();
const std::vector<std::string>& PasosCarga();
const std::vector<std::string>& PasosCierre();
// Steps of the windows: a model pane or a function window takes its new size; the evolution
// graph of the nonlinear analysis is drawn. Their argument is the window's handle (as text).
const std::vector<std::string>& PasosVentanas();

// ---- Main program, start-up, shut-down --------------------------------------------------

// The data file named on the command line: the first argument with the second to fourth
// appended, each after one blank. A first argument beginning "Error" names no file and sets
// arranqueInactivo.
std::string LineaDeOrdenes(int argc, const char* const* argv, bool& arranqueInactivo);
// The banner: 55 asterisks, the version line, 55 asterisks, the time and date.
void Banner(std::FILE* salida);
// The initialisations in their order; 0 done, 1 failed (unrecoverable report naming
// "IniKorvane" given).
[[nodiscard]] int IniKorvane();
// Shut-down: phase times, dumps, configuration written, store cleared, files closed, scratch
// folder removed.
void CierreKorvane();
// The subsystems that exist fill their steps (done by Korvane before the start-up); the
// windows and drawing library, when the program has it, fills its own last.
void EnlazaSubsistemas();
// Given by the windows and drawing library before the program starts: what it fills.
void FijaEnlaceVentanas(std::function<void()> enlace);
// The whole program; the exit status.
[[nodiscard]] int Korvane(int argc, const char* const* argv);
// The run's exit status (estado_salida.h), named on the last line of standard error when it is
// not 0.
[[nodiscard]] int TerminaEstadoSalida();

// ---- Idle loop and messages -------------------------------------------------------------

// Loops on EstadoProceso until it is -1.
void BucleMensajes();
// One turn of the idle loop on the current EstadoProceso; false once it is -1.
bool PasoBucle();
// Keys, buttons and mouse moves of a model window (types 1, 4, 5, 6).
void FijaManejadorVentanaModelo(ManejadorMensaje m);
// Resize, exposure and close of a child window.
void FijaMensajePorVentana(ManejadorMensaje m);
// Hands a resize, exposure or close message to the handler of the window it belongs to; a
// close of a window that no handler takes closes it (the surface window's flag cleared).
void MensajePorVentana(RegistroMensaje& registro, int tipo);

// ---- Commands ---------------------------------------------------------------------------

// Commands outside the dispatched ranges go here.
void FijaDespachadorMapas(Orden orden);
// The notice of a command that nothing carries out (what a number without a handler gets).
void OrdenNoDisponible(int numero);
// Name of a command of the table ("" when unknown).
std::string NombreOrden(int numero);
// Recent-files menu entries: 40501 .. 40504.
constexpr int PrimeraOrdenReciente = 40501;  // the kit's PrimerRecienteKit
// The frame's own commands outside the dispatched ranges: any file opened as text, the help,
// the program's box, the matrices dialog, the six window layouts (40611 .. 40616, in the order of the README).
constexpr int OrdenAbrirTexto = 40601;
constexpr int OrdenAyuda = 40602;
constexpr int OrdenAcercaDe = 40603;
// The matrices dialog.
constexpr int OrdenMatrices = 40604;
// The catalogue dialogs of the Datos menu: the section table and the material database.
constexpr int OrdenTablaPerfiles = 40605;
constexpr int OrdenBaseMateriales = 40606;
constexpr int PrimeraOrdenDisposicion = 40611;
constexpr int NumDisposiciones = 6;
// File menu: the image of the current window (".bmp", ".pcx", ".jpg", ".png", ".ps", ".eps").
constexpr int OrdenGuardarImagen = 40505;
// File menu: the current window printed, one page.
constexpr int OrdenImprimirVentana = 40506;
constexpr const char* FiltroImagenes =
    "Imagen PNG (*.png)|*.png|Imagen JPEG (*.jpg)|*.jpg|Mapa de bits (*.bmp)|*.bmp|"
    "Imagen PCX (*.pcx)|*.pcx|PostScript (*.ps)|*.ps|PostScript encapsulado (*.eps)|*.eps|";

// Long operations: tool button pressed, busy cursor, a pause so that the window repaints;
// and back. A long operation refuses to start while another runs.
bool EmpiezaOperacionLarga(int orden);
void TerminaOperacionLarga(int orden);

// ---- Status bar, cursor, menus ------------------------------------------------------------

void CursorOcupado();
void CursorFlecha();
constexpr int MenuInicio = 30001;    // short start-up menu
constexpr int MenuCompleto = 30002;  // full menu, once a model is loaded
// Seconds the splash stays at start-up with windows (none headless).
extern double SegundosPresentacion;

// ---- Parameter and configuration files ----------------------------------------------------

std::string RutaKorvanePar();
std::string RutaVodididePar();
// Reads Korvane.par and Vodidide.par from the user's configuration folder; a missing file is
// created with the defaults; a damaged one is reported and replaced by the defaults.
// 0 done, 1 when the folder or a file cannot be written (reported).
[[nodiscard]] int LeeParametros();
// Writes Vodidide.par; 0 done, 1 failed (reported).
[[nodiscard]] int EscribeConfiguracion();
// The file joins the front of the recent files (no duplicates, at most four) and becomes the
// last data file; the menu entries follow.
void AnadeReciente(const std::string& archivo);
void QuitaReciente(const std::string& archivo);
void ActualizaMenuRecientes();

// ---- Commands -----------------------------------------------------------------------------

// Command 40145 "Cargar datos": the file chooser unless EstadoProceso is -5 (name known in
// ArchivoDatos), then the load steps.
void CargarDatos();
// Command 40120 "Analizar".
void Analizar();

}  // namespace korvane

// ---- Services of the frame for the other subsystems ---------------------------------------

namespace korvane {


// The file dialog "Selección de archivos" of a kind ("GRAF" graphics data), starting in the
// folder kept for the kind: OK puts the full name and EstadoProceso 0; cancel 2; failure 1.
void SeleccionArchivo(std::string_view tipo, std::string& nombre);

// ---- The progress dialog of the nonlinear analysis (dialog 140) ----------------------------

constexpr int DialogoNoLineal = 140;
// Its fields and push buttons.
constexpr int CampoANLTitulo = 1, CampoANLPaso = 2, CampoANLIncrementos = 3, CampoANLLambda = 4,
              CampoANLDLambda = 5, CampoANLUmbralPaso = 6, CampoANLUmbralIncremento = 7;
constexpr int BotonANLSeguir = 10, BotonANLSinParadas = 11, BotonANLParar = 12;
// The evolution window: "ABRIR" (child window at 7100, 350, 2250 x 2250 kit units, the point
// (0, 0)), "CERRAR", any other word: the point (lambda, dlambda) of a newly accepted step, the
// 100th overwritten from then on. Its graph is the step "graficosEvolucion".
struct EvolucionANL {
  static constexpr int MaxPuntos = 100;
  std::vector<float> lambda, dlambda;
  int aceptados = 0;
  bool abierta = false;
  int ventana = 0;
};
void VentanaEvolucionANL(std::string_view modo);
const EvolucionANL& DatosEvolucionANL();

// ---- Catalogue dialogs -------------------------------------------------------------------

struct Catalogo;
constexpr int DialogoPerfiles = 160, DialogoMateriales = 161;
constexpr int CampoCatNombre = 1, CampoCatTabla = 2, CampoCatEntrada = 3, CampoCatSistema = 4,
              CampoCatValores = 5;
constexpr int BotonCatLeer = 10, BotonCatBuscar = 11, BotonCatTexto = 12, BotonCatHtml = 13,
              BotonCatCerrar = 14;
// The section-table and material-database dialogs, until the user closes them (headless: the
// queued buttons, then "Cerrar").
void dia_BasePerfiles();
void dia_BaseMateriales();
// The catalogue of that name read whole into the dialog's grid (its first 200 entries; a box
// counts the rest); 0 read, 1 not (LEECAT's message, an empty grid).
[[nodiscard]] int LeeTablaCatalogo(int dialogo, std::string_view nombre, Catalogo& cat);
// Every property of one entry looked up by PROCAT in the unit system, into the values grid;
// 0 found, 1 no such catalogue or entry (said in a box).
[[nodiscard]] int BuscaEnCatalogo(int dialogo, const Catalogo& cat, std::string_view nombre,
                    std::string_view entrada, std::string_view sistema,
                    std::vector<std::pair<std::string, double>>& valores);

// ---- The matrices dialog "Matrices de elementos y estructura" --------------------------------

constexpr int DialogoMatrices = 170;
// The choice of matrix (1 kij, 2 Kij, 3 Rij, 4 Kred, 5 Pred), the element, the size shown, the
// grid; the push buttons.
constexpr int CampoMatMatriz = 1, CampoMatElemento = 2, CampoMatTamano = 3, CampoMatTabla = 4;
constexpr int BotonMatMostrar = 10, BotonMatTexto = 11, BotonMatHtml = 12, BotonMatCerrar = 13;
// The words of InfMatrices in the order of the choice.
constexpr const char* PalabrasMatrices[5] = {"kij", "Kij", "Rij", "Kred", "Pred"};
// The dialog until the user closes it (headless: the queued buttons, then "Cerrar").
void dia_Matrices();
// The matrix of the word (of the element, for the element words) into the dialog's grid: a
// row of column numbers, then a row of values a line, each after its row number. 0 shown; 1
// not (InfMatrices has said why; the grid is empty and the process state as it was).
[[nodiscard]] int MuestraMatriz(std::string_view palabra, int elemento);

void IniVentanas();
// Opens the model panes and text windows of a layout code ("M", "MVTM", "MHMT", "TMTTT",
// "MHMT2", "MVT2M": see the README) in place of those open, the warnings window in the strip
// below; 0 done, 1 an unknown code (reported). With conservaTextos (a layout the user chooses)
// the new text windows show what the old ones showed, in their order.
[[nodiscard]] int DisposicionVentanas(std::string_view codigo, bool conservaTextos = false);
// The menu command of a layout (0 when unknown), and back ("" when none).
[[nodiscard]] int OrdenDisposicion(std::string_view codigo);
std::string DisposicionDeOrden(int orden);
// The layout of a loaded problem: "MVTM" for a design problem, else the current one.
constexpr char DisposicionOptimizacion[] = "MVTM";
// The place, in kit units of the client area, that the function windows of a run share: that of
// the layout's last model pane when the layout has more than one (the pane closes: the charts
// take its place and nothing of the model shows between them); else the lower right quarter.
void LugarVentanasFunciones(int& x, int& y, int& ancho, int& alto);
// The model panes and function windows at their sizes, drawn (after the end of a long command
// when one runs).
void RedibujaVentanas();
// The redraws that waited for the end of a long command.
void MensajesVentanasPendientes();
// "Actualizar": the marks and enabled states of the window and file menus.
void ActMenusGenerales(std::string_view modo);

void IniEstadoInteraccion();
// "GuardarModeloDibujo", "RecuperarModeloDibujo", "DesactivarModeloDibujo", "Actualizar".
void ActMenusDibujo(std::string_view modo);
// Escape in a model window: mouse modes off, line model, arrow cursor.
void RestableceModoDibujo();

}  // namespace korvane

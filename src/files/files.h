// Files, logical units and messages: the five global files of a model, the unit pools, the
// logical file table of scratch files, marked text blocks of data files, the message routines
// and the unrecoverable-error report, page headers, timers, units of measurement, number
// formatting and small integer codecs.
//
// Results are 0 on success and 1 on failure, the message being already written, unless a
// line says otherwise. Texts are the program's CP1252; mode words compare as fixed-width words.
// File and folder names are the bytes of the file system (textoDeNombre shows them).
#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// ---------------------------------------------------------------------------------------------
// Messages

// Shared message buffers that callers fill before AVISOS (LINAVS, lines not used blanked by the
// caller) or AVISOT (TEXAVS).
constexpr int kLineasAviso = 25;
constexpr int kAnchoAviso = 80;
extern std::array<std::string, kLineasAviso> LINAVS;
extern std::string TEXAVS;

// Mode words: "SEGUIR" (warnings file and window, no box, not counted), "INFORMACION" and
// "ATENCION" (box and warnings file), "ERROR" (box and errors file; the caller goes on), each
// also with "_NoA" (no copy to the warnings window); "IFAVS", "IFERR", "IFEVD" (that file only).
// INFORMACION, ATENCION and ERROR are counted, the counts starting again with every load and
// every command (ReiniciaContadoresAvisos): after ten no more boxes are shown, and beyond a
// thousand the information and warnings are not filed either (one line says so); errors always
// are. An unknown mode is refused (result 1). The result need not be read: the modes are
// these words, and a line the file could not take is told by the file layer and at the end of
// the command.

// One text of up to 2000 characters, cut into lines of 80 (at most 25), shown through AVISOS,
// which shows 79 columns of each: a text of several lines is written as blank-padded segments
// of 80. A line whose 80th character is not a blank is cut at 79, so that nothing is lost.
int AVISOT(std::string_view modo, std::string_view texto);
// The first min(cuenta, 24) lines, each cut to min(ancho, 79) columns, as one message.
int AVISOS(std::string_view modo, std::span<const std::string> lineas, int ancho, int cuenta);
// One line, cut to 80 characters.
int AVISO1(std::string_view modo, std::string_view texto);
// As AVISOS; with "ERROR" it then shows "ERROR FATAL. Fin del programa", sets EstadoProceso to
// 1 unless it is above 0, and counts the report: the sixth report of one load or command ends
// the program.
int AVISOSF(std::string_view modo, std::span<const std::string> lineas, int ancho, int cuenta);

// The unrecoverable-error report naming the routine: its line in the errors file and the box
// "** ERROR ** irrecuperable"; nError becomes -1 and EstadoProceso 1. The caller returns at once.
void ErrorIrrecuperable(std::string_view rutina);

// The warnings window belongs to the frame, which registers here what receives the lines of
// every message copied to it (an empty function unregisters). What reached the window is also
// kept (the last lines), so that it can be read back. Without windows the same lines go to
// standard error as UTF-8 (those of a box once, with the box).
// The window shows, and the program keeps, the last kLineasVentanaAvisos lines: a session of
// thousands of commands does not grow by their warnings (the warnings file keeps them all).
constexpr int kLineasVentanaAvisos = 2000;
using SumideroVentanaAvisos = std::function<void(const std::vector<std::string>& lineas)>;
void PonSumideroVentanaAvisos(SumideroVentanaAvisos sumidero);
const std::vector<std::string>& LineasVentanaAvisos();
// Without windows, one line to standard error (UTF-8) and to no file; with windows, nothing.
void AvisoConsola(std::string_view linea);
// What a user needs to know before an error that may follow (the data file ended inside a
// block): when the next message reports an error, these lines go first, to the same files; any
// other next message drops them, as does the reset of the counters.
void PonPrefacioError(std::vector<std::string> lineas);
// True the first time the key is given since the last reset of the counters (each load and
// command): a notice that every element or evaluation could repeat is given once.
bool PrimeraVezEnOrden(std::string_view clave);
// While one lives, a message that a computation repeated along a run would give again and again
// (the laws of every increment of a nonlinear analysis) is shown once: a message given again
// with the same mode and lines is dropped. Those that report an error are always shown.
class AvisosUnaVez {
 public:
  AvisosUnaVez();
  ~AvisosUnaVez();
  AvisosUnaVez(const AvisosUnaVez&) = delete;
  AvisosUnaVez& operator=(const AvisosUnaVez&) = delete;
};
// Data errors of the load being made: a reader that finds a value it cannot read as what its
// place asks for says so and counts it here, and may read on to the end of its block so that
// every such error is said at once; the load then fails (a model whose data were not read as
// written is never analysed). Reset with the message counters.
void AnotaErrorDatos();
[[nodiscard]] int ErroresDatos();
// The message of a data error, counted: the line's place ("línea 12 del archivo modelo.kvz",
// "" when not known), its text and what is wrong, in the warnings and errors files.
void ErrorDeDatos(std::string_view donde, std::string_view linea, std::string_view que);
// Counted messages so far; the reset of the message counters (at the start of every load and
// command); the same with the kept lines of the window.
[[nodiscard]] int MensajesContados();
void ReiniciaContadoresAvisos();
void ReiniciaAvisos();

// ---------------------------------------------------------------------------------------------
// The five global files and the unit pools

// Units of the input data file, the data-and-results listing (".rst"), the evolution file
// (".evd"), the errors file (".err") and the warnings file (".avs"); 0 while not open.
extern int IFENT, IFSAL, IFEVD, IFERR, IFAVS;

// Assigns a file to a global key ("NFENT", "NFSAL", "NFEVD", "NFERR", "NFAVS"): nothing happens
// when the name is the current one; otherwise the new file is opened (the data file must exist;
// the others are written anew, kept whole as rt::abreUnidadProtegida keeps a file: each holds
// what it held until the command that writes it ends, ConfirmaArchivos) and the previous one
// closed unless another key still uses it.
// Two output keys may share one file; the data file is never shared with an output key, so an
// output name that is the data file is refused and the data file is never written over.
// On failure: its message naming the file, status 1 (in `estado` and as result), and the key
// keeps its previous file.
[[nodiscard]] int ASIGES(std::string_view clave, std::string_view nombre, int& estado);
// The current file name of a global key ("" when none or an unknown key).
std::string NombreArchivoGlobal(std::string_view clave);
// The four output files of a model beside it under its base name (base + ".rst", ".evd",
// ".err", ".avs") and, when `datos` is not empty, the data file.
[[nodiscard]] int AbreArchivosGlobales(std::string_view base, std::string_view datos, int& estado);
// Writes what the four output files hold in memory to their files (before a box, so that
// the report of a failure is on disk whatever follows).
[[nodiscard]] int VaciaArchivosGlobales();
// The end of a command: what it wrote to the outputs (the four files of the model and the
// others written to be kept whole, such as the genetic algorithm's) becomes their content, so
// that what a user opens then is all the command wrote. An output whose writing failed (a full
// disk) holds what it held before the command, as its failure said. 0 done, 1 one failed.
[[nodiscard]] int ConfirmaArchivos();
// A command that did not finish its listings: the data-and-results listing and the evolution
// file, when the command wrote to them, end with a line that says so and why ("*** LISTADO
// INCOMPLETO: proceso interrumpido por ... ***"). A listing the command did not write is still
// the last complete one and gets no line.
void MarcaListadosIncompletos(std::string_view motivo);
// The same for the errors and warnings files alone, before a box that may send the user to them
// (a message is this run's whatever follows).
[[nodiscard]] int ConfirmaMensajes();
// Closes the five global files.
[[nodiscard]] int CierraArchivosGlobales();
// Lets one key go: its file closed unless another key still uses it, the key without a file.
[[nodiscard]] int LiberaArchivoGlobal(std::string_view clave);

// The lock of a model's outputs, a file beside them (base + ".blq") that this run holds while
// they are its own: a second run on the same model is refused instead of writing the same
// files. 0 taken (or held already), 1 another run holds it (its process id in `otro`, 0 when it
// cannot be known). A lock file that a run no longer alive left is taken over; a folder where
// none can be made (read only) gives no lock and result 0, its outputs saying why they cannot
// be written. The lock of another model held before is let go.
[[nodiscard]] int TomaBloqueoModelo(std::string_view base, long& otro);
// Lets the lock go, its file removed.
void SueltaBloqueoModelo();
std::string ArchivoBloqueo(std::string_view base);

// Folders of the installation, each ending with "/", set by IniCarpetas at start-up (nothing is
// created): "Perfiles/" and "Materiales/" under the installation root (kit::raizInstalacion),
// "Resultados/" and "Imágenes/" under it when it is writable, else under the user's data folder
// (kit::carpetaEscritura).
extern std::string CarpetaPerfiles, CarpetaMateriales, CarpetaResultados, CarpetaImagenes;
std::string CarpetaInstalacion();
void IniCarpetas();

// A file name is not blank and the system can take it (at most PATH_MAX - 1 bytes, NAME_MAX
// between slashes); otherwise the notice "* ATENCION * Nombre del archivo (            )
// demasiado largo" (or "corto") and result 1.
[[nodiscard]] int CompruebaNombre(std::string_view nombre);

// Units 31 to 45: "PIDE" hands out a unit that is neither handed out nor connected, "LIBE"
// gives it back.
[[nodiscard]] int UNILOG(std::string_view modo, int& unidad);
// Gives a unit handed out by "PIDE" back (UNILOG "LIBE", which cannot fail).
void DevuelveUnidad(int unidad);

// ---------------------------------------------------------------------------------------------
// Logical file table (scratch files on units 10 to 29, in a folder of this run's own)

// Flag 1 when the logical name is registered, else 0.
[[nodiscard]] int EXISTF(std::string_view nombre, int& existe);
// Registers the logical name with its form ("U" unformatted sequential, "F" formatted) and
// record length in words (an upper bound, 0 allowed), creates and opens its file and returns
// the unit. A name already registered is an error: callers delete it first.
[[nodiscard]] int CREAF(std::string_view nombre, std::string_view forma, int& unidad, int longitud);
// Opens the file of a registered name again, at its beginning, and returns its unit.
[[nodiscard]] int ABRE(std::string_view nombre, std::string_view forma, int& unidad);
// Closes the file: file and registration stay.
[[nodiscard]] int CIERRA(std::string_view nombre);
// Closes and deletes the file and removes the registration. The storage of an unformatted file
// of a megabyte or more is kept in the scratch folder for the next CREAF of the same name, which
// writes over it (the file reads as empty all the same); IniArchivosLogicos frees it.
[[nodiscard]] int BORRAF(std::string_view nombre);
// Saves the named array of the store (current owner pair) with its type, extents and words to
// a logical file of the array's name; an earlier one is deleted first.
[[nodiscard]] int GUARDA(std::string_view nombre, std::string_view modo);
// Reads the array back into the store under the current owner pair (created, or cleared and
// refilled when one of the same type and extents exists) and returns its start index.
[[nodiscard]] int COPIAM(std::string_view nombre, int& inicio);
// Lists the table (logical name, form, record length, unit, open flag, file name) on a unit.
[[nodiscard]] int VuelcaArchivosLogicos(int unidad);
// Start of a run or of a model: every registered file is closed and deleted, and the kept
// storage of deleted ones with them.
[[nodiscard]] int IniArchivosLogicos();
// Shut-down: as IniArchivosLogicos, and the run's scratch folder is removed.
[[nodiscard]] int CierraArchivosLogicos();
// The run's scratch folder (created on first use).
std::string CarpetaTemporalesRun();

// ---------------------------------------------------------------------------------------------
// Marked text blocks of data files

// Positions the unit just after the first line that holds the marker (searched from the top;
// "TEXTO" anywhere before a comment, "TEXTOC" followed by a blank or the end of the line,
// "LINEA" alone on its line). The file is opened on the unit unless it is connected there.
// Only empty lists ("//") of texts to find first and of closing texts are accepted.
// Not found: noEncontrado 1, result 0 (with chedat, a notice naming the marker and the file).
[[nodiscard]] int LOCTEXTO(std::string_view archivo, std::string_view marcador, std::string_view previos,
                           std::string_view finales, std::string_view modo, int unidad, int chedat,
                           int& noEncontrado);
// Copies the lines from the one that holds the start text up to, not including, the next one
// that holds one of the end texts (a list whose first character separates the alternatives;
// "EOF" the end of the file) into the text array `BLOQUE` of 80-character lines.
[[nodiscard]] int COPBLQ(std::string_view archivo, std::string_view arreglo, std::string_view inicio,
                         std::string_view finales, std::string_view modo, int chedat, int& noEncontrado);
// The value written after a key (an optional "=") in `BLOQUE`, as integer, real or text; keys
// compare on 8 characters, the first occurrence counts; a missing key or a value of another
// kind leaves the variable unchanged and sets noEncontrado. `aviso` writes the notice of a
// missing key or wrong kind to the errors file; `chedat` lists each value found on the
// evolution file.
[[nodiscard]] int VARBLQE(std::string_view clave, int& valor, int aviso, int& noEncontrado, int chedat = 0);
[[nodiscard]] int VARBLQR(std::string_view clave, double& valor, int aviso, int& noEncontrado, int chedat = 0);
[[nodiscard]] int VARBLQR(std::string_view clave, float& valor, int aviso, int& noEncontrado, int chedat = 0);
[[nodiscard]] int VARBLQA(std::string_view clave, std::string& valor, int aviso, int& noEncontrado,
                          int chedat = 0);
// The value of an identifier in `BLOQUE` in the output of its kind, with its type letter
// ("E", "R" filling the single and double outputs, "A" text of 8); a missing identifier gives
// its notice on the errors file when `informe` is on, noEncontrado 1 and result 0.
[[nodiscard]] int VARBLQ(std::string_view clave, int& entero, float& real, double& doble, std::string& texto,
                         std::string& tipo, int informe, int& noEncontrado);
// The line of `BLOQUE` that holds the value of the key, without its trailing blanks ("" when
// none does).
std::string LineaDeBloque(std::string_view clave);
// Where the line of `BLOQUE` that holds the value of the key stands in the file it was copied
// from: "línea 12 del archivo modelo.kvz" ("" when no line holds it).
std::string DondeEnBloque(std::string_view clave);
// A data error of the value given to the key in `BLOQUE`: its line's place and text and what
// is wrong (ErrorDeDatos).
void ErrorDatoBloque(std::string_view clave, std::string_view que);
// The word given to the key, whole (a quoted text too): 0 given (in valor), 1 not given, 2
// given a number instead, a data error said with what was expected (`esperado`: "una de las
// palabras LINE NOLI").
[[nodiscard]] int PalabraDeBloque(std::string_view clave, std::string& valor, std::string_view esperado);
// Deletes `BLOQUE`.
[[nodiscard]] int BORBLQ(int modo, int& estado);

// ---------------------------------------------------------------------------------------------
// Page headers, stopwatch, phase timer, pause
//
// As with the messages, their results need not be read: a header that could not be written
// is told, and the end of the command reports the listing as not written; the timers fail only
// on a mode word not listed.

// Title and subtitle of the listing page headers (the problem title, up to 80 characters).
void PonTituloPaginas(std::string_view titulo, std::string_view subtitulo);
// The title alone; the subtitle stays.
void PonTituloPaginas(std::string_view titulo);
// Mode 1 resets the unit's page counter and writes nothing; any other mode counts a page of the
// unit and writes its 5 header lines (title, "Página" and number, subtitle, date and time),
// returning 5 in `lineas`.
int CabeceraPagina(int unidad, int& lineas, int modo);
// "INICIO" (re)starts the stopwatch; "TIEMPO" gives the wall time since, in whole hours,
// minutes, seconds and thousandths.
int Cronometro(std::string_view modo, int& horas, int& minutos, int& segundos, int& milesimas);
// The first call with a phase name opens it, the next closes it and adds its CPU time; "TODO"
// lists every phase on the evolution file.
int TiemposFases(std::string_view fase);
void IniTiemposFases();
// A phase of the CPU-time table, open while the object lives (however the scope is left).
class FaseTiempos {
 public:
  explicit FaseTiempos(std::string_view fase) : fase_(fase) { TiemposFases(fase_); }
  ~FaseTiempos() { TiemposFases(fase_); }
  FaseTiempos(const FaseTiempos&) = delete;
  FaseTiempos& operator=(const FaseTiempos&) = delete;

 private:
  std::string_view fase_;
};
// Pause of the given seconds.
void Espera(float segundos);

// ---------------------------------------------------------------------------------------------
// Units of measurement

// The 8-character label of a magnitude ("LONGITUD", "AREA", "MOD_RESI", "MOM_INER", "PESO_UL",
// "FUERZA", "TENSION", "PESO_ESP") in a unit system ("SI", "mkp", "cmkp", "mt", "mkN", "cmkN",
// "mmkN", "US-B").
[[nodiscard]] int UNISIS(std::string_view sistema, std::string_view magnitud, std::string& etiqueta);
// value in `entrada` x factor = value in `salida`; labels such as "kp/cm2" or "kN*m", any case.
[[nodiscard]] int FACUNI(std::string_view entrada, std::string_view salida, double& factor);
// value in the named unit x factor = value in the unit of the same magnitude of the system.
[[nodiscard]] int FACSIS(std::string_view unidad, std::string_view sistema, double& factor);

// ---------------------------------------------------------------------------------------------
// Number formatting and integer codecs
//
// A number that does not fit its field is written as asterisks, as a fixed format writes it,
// so the two writers' results need not be read; the codecs' must (a value out of range).

// Writes the integer right-justified in `ancho` columns from `columna` (1-based) of the text
// (grown with blanks when shorter); result 1, asterisks in the field and "***ERROR en eslii.
// Formato fuera de rango" when it does not fit. The justification word "D" is the only one.
int eslii(int valor, int columna, int ancho, std::string& texto, std::string_view justif = "D");
// The same for a real in fixed form with `decimales` decimals ("***ERROR Al insertar el numero
// real" when it does not fit).
int eslir(float valor, int columna, int ancho, int decimales, std::string& texto,
          std::string_view justif = "D");
// A single-precision value right-justified in 12 characters, the form chosen by its magnitude:
// "0.0" below 1e-32, exponent form below 0.001 and from 1e6 on, else 3 decimals below 1000,
// 2 below 1e4, 1 below 1e5 and none below 1e6.
void FMTREAL(std::string& texto, float valor);

// "DEC_1": code = 1000*i1 + 100*i2 + 10*i3 + i4 split into its digits.
[[nodiscard]] int CODI4E(int& i1, int& i2, int& i3, int& i4, int& codigo, std::string_view modo);
// "CODI" builds code = 10000*d1 + 1000*d2 + 100*d3 + 10*d4 + d5, "DECO" splits it.
[[nodiscard]] int codi5e(int& d1, int& d2, int& d3, int& d4, int& d5, int& codigo, std::string_view modo);
// "COD_4" packs two integers of -9999..9999 into one, "DEC_4" unpacks it.
[[nodiscard]] int CODI2E(int& a, int& b, int& codigo, std::string_view modo);
// "CODIF": code = nearest integer of value x 1e7; "DECOD": value = code x 1e-7.
[[nodiscard]] int CODIRE(double& valor, int& codigo, std::string_view modo);

}  // namespace korvane

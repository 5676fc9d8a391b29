// The data language: the line reader with its control statements (IF blocks, GOTO jumps,
// counted DO loops), the typed items of a line, user variables, arithmetic expressions and
// named lists. Every text reader of the program takes its lines from LeeLineaDatos and reads
// their items by position from itemsLinea (items are numbered from 1).
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/control_ejecucion.h"

namespace korvane {

inline constexpr int kLongRegistro = 150;   // characters of a physical record
inline constexpr int kLongLinea = 100;      // characters of a logical line
inline constexpr int kMaxItems = 30;        // items of a line
inline constexpr int kMaxVariables = 100;   // user variables
inline constexpr int kMaxListas = 100;      // named lists
inline constexpr int kMaxValoresLista = 5000;
inline constexpr int kMaxListaItem = 100000;
inline constexpr int kMaxLineasBucle = 100;

// Where the items' texts lie: each is a part of the line as it was split (kept here, since a
// reader may write the line again before it has read the items). Item 0 and the items that
// the line does not have are empty.
struct TextosItems {
  std::array<char, kLongLinea> linea{};
  std::array<unsigned char, kMaxItems + 1> inicio{}, largo{};
  // The item's text, at most 80 characters: no blanks added.
  std::string_view operator()(int i) const {
    if (i < 0 || i > kMaxItems) return {};
    return {linea.data() + inicio[i], largo[i]};
  }
};

// An item's text cut or blank-padded to N characters, made when it is asked for: most items
// of a large model are numbers whose texts nobody reads.
template <std::size_t N>
class TextoAncho {
 public:
  explicit TextoAncho(const TextosItems* t) : t_(t) {}
  std::string operator[](int i) const {
    const std::string_view v = (*t_)(i);
    std::string r(N, ' ');
    v.substr(0, N).copy(r.data(), N);
    return r;
  }

 private:
  const TextosItems* t_;
};

// The current logical line and its items. Index 0 of every per-item array is unused.
struct DatosItemsLinea {
  template <class T>
  using PorItem = std::array<T, kMaxItems + 1>;

  std::string LineaDatos = std::string(kLongLinea, ' ');
  int NItems = 0;
  PorItem<std::string> TipoItem;      // "ENTE" "REAL" "DOBL" "TIRA" "COMN" "LISA" "LIST" "ALFA" or blanks
  PorItem<std::string> ClaseNumItem;  // "ENTE", "REAL" (for REAL and DOBL) or blanks
  PorItem<std::string> MarcaNumItem;  // "NUME" for numbers, blanks otherwise
  PorItem<int> EntItem{};
  // Single precision value; for a quoted text L + (p + 0.5)/100, L characters from position p.
  PorItem<float> RealItem{};
  PorItem<double> DoblItem{};
  TextosItems Textos;

  // The shared list buffer that the section readers expand list items into.
  std::vector<int> ListaItem = std::vector<int>(kMaxListaItem, 0);
  int NListaItem = 0;

  // The first item that is a number too large for the program (its values are 0), 0 for none.
  int ItemFueraDeRango = 0;

  DatosItemsLinea();
};

struct ItemsLinea : DatosItemsLinea {
  // The item's text at its fixed widths (blank-padded, or cut).
  TextoAncho<4> Texto4Item{&Textos};
  TextoAncho<8> Texto8Item{&Textos};
  TextoAncho<12> Texto12Item{&Textos};
  TextoAncho<24> Texto24Item{&Textos};
  TextoAncho<48> Texto48Item{&Textos};
  TextoAncho<80> Texto80Item{&Textos};

  ItemsLinea() = default;
  ItemsLinea(const ItemsLinea& o) : DatosItemsLinea(o) {}
  ItemsLinea& operator=(const ItemsLinea& o) {
    DatosItemsLinea::operator=(o);
    return *this;
  }
};
extern ItemsLinea itemsLinea;

// One open IF block of the line reader.
struct BloqueIf {
  bool padreActivo = true;  // lines were active where the IF stands
  bool ramaTomada = false;  // a branch of the block has run (or none may run)
  bool activo = true;       // the lines of the current branch are delivered
};

// Control state of the line reader. Reset at every load of a data file (IniEstadoControl).
struct EstadoControl {
  // 1 while lines are delivered, 0 while they are skipped; the reader sets it from the open
  // IF blocks, a jump looking for its label and a refused loop.
  int LineasActivas = 1;
  // 1 when a line "name = value" may run as an assignment (the reader runs one only where
  // lines are active); 0 while the general parameters block reads its definitions itself.
  int AsignacionPermitida = 0;
  int LineaAsignada = 0;        // the last interpreted line was an assignment or definition
  int LineaLista = 0;           // the last interpreted line defined a named list
  int SinAsignaciones = 0;      // set by a caller that reads "key = value" lines as data

  std::vector<BloqueIf> BloquesIf;  // open IF blocks, innermost last
  int BuscandoEtiqueta = 0;         // an IF ... GOTO is looking for its "-1 CONTINUE" line
  std::size_t ProfundidadSalto = 0;  // IF blocks open where the jump started
  std::string LineaSalto;            // the line of that jump, for the report

  int GrabandoBucle = 0;
  int RepitiendoBucle = 0;
  int BucleAnulado = 0;       // a refused DO: its body is read up to ENDDO and dropped
  int ProfundidadAnulada = 0;  // DO lines met inside a refused loop's body
  std::string VariableBucle = std::string(8, ' ');
  int IndiceVariableBucle = 0;
  std::array<std::string, kMaxLineasBucle + 1> LineasBucle;  // index 0 unused
  int NLineasBucle = 0;
  int PosicionBucle = 0;
  int ValorActualBucle = 0;
  int ValorSiguienteBucle = 0;
  int ValorFinalBucle = 0;
  int PasoBucle = 0;
  std::string LineaDo;  // the DO line, for the report of a loop left open
  // Where the line last delivered begins in the input file (a byte; -1 when it came from no
  // file), and where each recorded line of a loop came from: a message names its line.
  long long OrigenLinea = -1;
  std::array<long long, kMaxLineasBucle + 1> OrigenesBucle{};
};
extern EstadoControl estadoControl;

// User variables: numbers named in the general parameters block, by assignments and loops.
struct VariablesUsuario {
  int NVars = 0;
  std::array<std::string, kMaxVariables + 1> NombreVar;  // 8 characters; "*..." deleted
  std::array<std::string, kMaxVariables + 1> TipoVar;    // "ENTE" "REAL" "DOBL"
  std::array<double, kMaxVariables + 1> ValorVar{};
};
extern VariablesUsuario variablesUsuario;

// Named lists; the values of each live in an integer array of the work store of the same
// name under the shared owner pair.
struct ListasNombradas {
  int NListas = 0;
  std::array<std::string, kMaxListas + 1> NombreLista;  // 8 characters
  std::array<int, kMaxListas + 1> TamanoLista{};
};
extern ListasNombradas listasNombradas;

// Fills the frame's steps that belong to the data language ("IniListas").
void RegistraPasosLenguaje();

// ---- Line reader and control statements
// 0 when a data line is in itemsLinea; 1 at the end of the input file or on a read error.
[[nodiscard]] int LeeLineaDatos();
// The record (up to 150 characters) into the logical line of n characters: comment cut,
// blanks around "=", cut with a warning when longer than n. The result is the length of the
// line's text without its trailing blanks. With `datoCortado`, a cut that falls inside an item
// is not warned of: the item's whole text is given there instead (empty when no item is cut),
// for the caller to refuse the line.
[[nodiscard]] int PreparaLinea(std::string_view registro, std::string& linea, int n, std::string* datoCortado = nullptr);
// Empties the control state: no IF block, no jump, no loop. Run at every load of a data file.
void IniEstadoControl();
// One recorded line of the loop being replayed; salida becomes 1 after an EXIT line.
void RepiteBucle(std::string_view variable, int& salida);
// The number of the input file's line that the current data line came from (its first line
// is 1), 0 when it came from no file (a line typed into the command editor).
[[nodiscard]] int NumeroLineaDatos();
// Where the current data line stands, in the user's words: "línea 12 del archivo modelo.kvz"
// (the file as it was loaded), or "" when it came from no file.
std::string DondeLineaDatos();
// A data line's place and text, kept for a message given once the reading has gone past it
// (the faults of what a generation line makes).
struct LugarLinea {
  std::string donde;  // as DondeLineaDatos
  std::string texto;  // the line without its trailing blanks
};
LugarLinea LugarLineaDatos();
// The same kept without its line's number worked out (for every line of a section, cheaply):
// where the line began in the input file and its text; LugarDe gives its place when a message
// needs it, after other lines (a catalogue's) may have been read.
struct MarcaLinea {
  long long origen = -1;
  std::string texto;
};
MarcaLinea MarcaLineaDatos();
LugarLinea LugarDe(const MarcaLinea& marca);
// A data error of the current line: what is wrong (a sentence) after the line's place and
// text. It is counted for the load (AnotaErrorDatos), which then fails.
void ErrorDatosLinea(std::string_view que);
// The same for a line whose place was kept.
void ErrorDatosEn(const LugarLinea& lugar, std::string_view que);
// A data error of item i of the current line: the item, as written, and what was expected
// there ("un número", "una de las palabras DX DY DZ GX GY GZ"), and optionally what it is.
void ErrorDatoItem(int i, std::string_view esperado, std::string_view que = {});

// ---- Items of a line
void InterpretaLinea();
// Reads positions inicio..fin (1-based) of the line as a number: 0 and the kind and values
// when it is one, 1 when it is not. unidad receives the out-of-range report.
[[nodiscard]] int LeeNumero(int unidad, std::string_view linea, int inicio, int fin, std::string& tipo,
              int& entero, float& real, double& doble);
// "GUARDAR" keeps the line and its items in the one save slot, "RECUPERAR" puts them back.
void GuardaRecuperaLinea(std::string_view modo);
void Mayusculas(std::string& texto);
void Minusculas(std::string& texto);
// coincide = 1 when every word of the phrase equals (letters in upper case) the word in the
// same place of the line text; result 0, or 1 with a message when they cannot be compared.
[[nodiscard]] int ComparaTextos(std::string_view frase, std::string_view linea, int& coincide);

// ---- General parameters and user variables
// "INIP": empties the table and reads the general parameters block of the input file;
// "VARS": the current line as one definition.
void LecParamsG(std::string_view modo);
void BuscaVariable(std::string_view nombre, int& encontrada, int& indice, std::string& tipo,
                   double& valor);
void BorraVariable(std::string_view nombre);
// The variables in the data-and-results listing.
void EscParamsG();
// Names that no variable, named list or loop variable may take.
bool NombreReservado(std::string_view nombre);
// A name of an array of the analysis model or of its results (COOR, NUDI, IE01, DE03, ...),
// which a named list must not take.
bool NombreDeArregloDelModelo(std::string_view nombre);

// ---- Expressions
// esExpresion 1, the kind ("ENTE" "REAL" "DOBL") and the value when the text is an expression;
// otherwise 0 and "ALFA". With informa not 0 a failure is reported.
void InterpretaFuncs(std::string_view texto, int& esExpresion, std::string& tipo, double& valor,
                     int informa);
// The diagnostic of the last evaluation ("OK" after a success).
const std::string& DiagnosticoInterpretaFuncs();

// ---- Named lists and the list reader
// Reads a list from item `primero` of the current line (and its continuation lines) into
// valores; every value is brought into menor..mayor. estado: 0, or 2 step word without its
// value, 3 range in the wrong direction or of step 0, 4 range word without an integer,
// 5 item that is not part of a list, 6 more values than valores holds.
void LLISTA(int primero, std::span<int> valores, int& n, int menor, int mayor,
            std::string_view informa, int& estado);
void IniListas();
void DefineLista(std::string_view informa, int& estado);
void MLISTA(int primero, std::string_view nombre, int menor, int mayor, std::string_view informa,
            int& estado);
void BuscaLista(std::string_view nombre, int& encontrada, int& indice, int& tamano);
// Copies the named list into buffer; result 0, or 1 with a message.
[[nodiscard]] int RecuperaLista(std::string_view nombre, std::span<int> buffer, int& n);
// The list between braces of the current line into itemsLinea.ListaItem.
void LeeListaLlaves(int primero, std::string_view informa, int& estado);

// The words of the data language that its readers recognise, from the readers' own tables: the
// titles of the model's sections, the names and keywords of the language, the restraint words
// and the envelope criteria. The help names each one, and the words of the control block's values
// (PalabrasControlProblema of the design input) too.
std::vector<std::string> PalabrasLenguaje();

}  // namespace korvane

// The general parameters block and the table of user variables.
#include <algorithm>
#include <iterator>
#include <string>

#include "input/input.h"
#include "input/language/interno.h"
#include "input/language/servicios.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

// Names of the data language and its functions, compared exactly (goto is a free name).
constexpr const char* kReservados[36] = {
    "L",     "P",     "A",    "a",    "CA",    "CAR",   "LIBE", "DX",   "DY",
    "DZ",    "GX",    "GY",   "GZ",   "DO",    "ENDDO", "IF",   "THEN", "ENDIF",
    "GOTO",  "EXIT",  "CYCLE", "e",   "d",     "sqrt",  "int",  "nint", "abs",
    "sin",   "cos",   "tan",  "sinh", "cosh",  "tanh",  "asin", "acos", "atan"};

// Keywords that the section readers recognise in data lines whatever their case: a variable
// or list of such a name would turn those lines into numbers or lists.
constexpr const char* kPalabrasClave[] = {
    "E",    "ELSE", "ELSEIF", "CONTINUE", "SALTO", "MODI", "FACT", "SUMA", "TODO",
    "ESTA", "ESTADO", "PESO", "GRUP", "GRUPO", "UNIF", "TRAS", "TRIA", "TRAP",
    "PUNT", "FEMP", "CREC", "DECR"};

// Width of a name in the table: names are stored padded to it, and BuscaVariable compares no more
// than 8 characters, so the two must change together.
constexpr int kMaxNombre = 8;

// Ends the block reading with an error.
void finConError() {
  lenguaje::marcaError();
  lenguaje::avisaTexto("SEGUIR", "** ERROR ** En lectura de Parámetros Generales y Variables (LecParamsG)");
}

// The notice names every name that is refused: the names of the language, then its keywords.
void avisoReservado(const std::string& sujeto, const std::string& nombre) {
  std::vector<std::string> l = {" Nombre de " + sujeto + ":" + nombre + " reservado",
                                " Nombres reservados: "};
  std::vector<const char*> todos(std::begin(kReservados), std::end(kReservados));
  // The keywords must follow the language names: the closing text of the notice tells the two
  // groups apart by saying that the keywords start at E, the first entry of kPalabrasClave.
  todos.insert(todos.end(), std::begin(kPalabrasClave), std::end(kPalabrasClave));
  // Eight names to a row, so the 36 + 22 names give seven full rows and one of two. A full row
  // takes 3 + 8 * 9 = 75 characters before trimming.
  for (std::size_t i = 0; i < todos.size(); i += 8) {
    std::string t = "   ";
    for (std::size_t k = i; k < std::min(i + 8, todos.size()); ++k) t += rellena(todos[k], 8) + " ";
    l.emplace_back(recorta(t));
  }
  l.push_back(" (las palabras clave, de la E en adelante, en mayúsculas o minúsculas)");
  lenguaje::avisa("SEGUIR", l, 80);
}

// Sigue goes on to the next line, even after a fault noted in estado; FinBloque means a title line
// was met; ErrorInmediato gives up the rest of the block.
enum class Resultado { Sigue, FinBloque, ErrorInmediato };

// One line of the block, or the one line of an assignment that defines something new.
Resultado defineDesdeLinea(const std::string& sujeto, int& estado) {
  const auto& il = itemsLinea;
  const std::string linea = il.LineaDatos;
  if (il.Texto4Item[1][0] == '*' || il.Texto4Item[1][0] == '>') return Resultado::FinBloque;
  const std::string& tipo3 = il.TipoItem[3];
  const bool definicionLista =
      il.NItems >= 3 && recorta(il.Texto8Item[2]) == "=" && (tipo3 == "LISA" || tipo3 == "LIST");
  // A named list may be defined again; a variable only once.
  if (il.TipoItem[1] != "ALFA" && !(il.TipoItem[1] == "LIST" && definicionLista)) {
    lenguaje::avisa("SEGUIR",
                    {"Error LecParamsG, en la lectura de " + sujeto,
                     "   Línea: " + linea.substr(0, 70),
                     "El nombre tiene que ser alfanumérico *" + il.Texto4Item[1] + "*"},
                    60);
    return Resultado::Sigue;
  }
  // PreparaLinea has already put blanks around the sign, so "N=5" arrives as the three items N, =
  // and 5.
  if (il.NItems == 3 && il.Texto4Item[2][0] == '=' &&
      (tipo3 == "ENTE" || tipo3 == "REAL" || tipo3 == "DOBL")) {
    std::string nombre(recorta(il.Texto12Item[1]));
    if (!nombre.empty() && nombre.back() == '=') nombre.pop_back();
    // A longer name is refused, not cut: lookups use 8 characters, so LONGITUD1 and LONGITUD2
    // would be the same variable.
    if (nombre.size() > static_cast<std::size_t>(kMaxNombre)) {
      lenguaje::avisa("SEGUIR",
                      {"Excedido el máximo de caracteres de " + sujeto,
                       "Número máximo de caracteres permitido" + lenguaje::enCampo(kMaxNombre, 6),
                       "   Línea: " + std::string(recorta(linea))},
                      60);
      return Resultado::ErrorInmediato;
    }
    if (NombreReservado(nombre)) {
      avisoReservado(sujeto, nombre);
      return Resultado::ErrorInmediato;
    }
    auto& vu = variablesUsuario;
    // Entries run from 1 to kMaxVariables. DO loop variables take theirs from this same table.
    if (vu.NVars >= kMaxVariables) {
      lenguaje::avisa("SEGUIR",
                      {"Excedido el número máximo de " + sujeto,
                       "Número máximo permitido: " + lenguaje::enCampo(kMaxVariables, 4)},
                      60);
      return Resultado::ErrorInmediato;
    }
    ++vu.NVars;
    vu.NombreVar[vu.NVars] = rellena(nombre, kMaxNombre);
    vu.TipoVar[vu.NVars] = tipo3;
    // Every value is kept as a double; TipoVar is what still tells an integer from a real.
    vu.ValorVar[vu.NVars] = tipo3 == "ENTE" ? static_cast<double>(il.EntItem[3]) : il.DoblItem[3];
    return Resultado::Sigue;
  }
  if (definicionLista) {
    int st = 0;
    DefineLista("SI", st);
    // A faulty list only sets estado, so the lines after it are still read and their faults
    // reported before LecParamsG ends in error.
    if (st != 0) estado = 1;
    return Resultado::Sigue;
  }
  lenguaje::avisa("SEGUIR",
                  {"Error en " + sujeto + ": " + std::string(recorta(il.Texto12Item[1])),
                   "   Línea: " + linea.substr(0, 70)},
                  50);
  estado = 1;
  return Resultado::Sigue;
}

}  // namespace

// The first table is compared as written and the second in capitals: "L" is refused but "l" is
// free, while "peso" is refused as PESO. DO loop variables go through the same test.
bool NombreReservado(std::string_view nombre) {
  const std::string_view n = recorta(nombre);
  for (const char* r : kReservados)
    if (n == r) return true;
  std::string m(n);
  Mayusculas(m);
  for (const char* r : kPalabrasClave)
    if (m == r) return true;
  return false;
}

// With INIP it clears the previous data and reads the whole block; with any other mode it handles
// the single line already held in itemsLinea and reads nothing more.
void LecParamsG(std::string_view modo) {
  auto& ec = estadoControl;
  const bool inip = mismaPalabra(modo, "INIP");
  const std::string sujeto = inip ? "Parámetro General" : "Variable";
  int estado = 0;
  if (!inip) {
    if (defineDesdeLinea(sujeto, estado) == Resultado::ErrorInmediato) return finConError();
    ec.AsignacionPermitida = 1;
    if (estado == 1) finConError();
    return;
  }

  // A new data file: nothing of the previous one stays.
  auto& vu = variablesUsuario;
  vu = VariablesUsuario{};
  // This keeps AsignacionPermitida as it was, which is why each path below sets it explicitly.
  IniEstadoControl();
  IniListas();
  int encontrado = 0;
  if (lenguaje::localizaTitulo("*PARAMETROS_GENERALES", encontrado) != 0) return finConError();
  if (!encontrado && lenguaje::localizaTitulo("*PARAMETROS GENERALES", encontrado) != 0)
    return finConError();
  // The block is optional: without it the table stays empty and assignments are allowed from here
  // on.
  if (!encontrado) {
    ec.AsignacionPermitida = 1;
    return;
  }
  // LeeLineaDatos consumes the lines it marks as assigned. With the flag at 0 the definitions are
  // left for this loop, which applies the checks on names and number.
  ec.AsignacionPermitida = 0;
  for (;;) {
    // The end of the file also gives a nonzero result, so the block has to be closed by a title
    // line. IF and DO statements are carried out inside the call and do not arrive here.
    if (LeeLineaDatos() != 0) return finConError();
    const Resultado r = defineDesdeLinea(sujeto, estado);
    if (r == Resultado::ErrorInmediato) return finConError();
    if (r == Resultado::FinBloque) break;
  }
  ec.AsignacionPermitida = 1;
  if (estado == 1) finConError();
}

// Callers must test encontrada first: when nothing is found tipo is left untouched, and with an
// empty table so is indice.
void BuscaVariable(std::string_view nombre, int& encontrada, int& indice, std::string& tipo,
                   double& valor) {
  const auto& vu = variablesUsuario;
  valor = 0;
  encontrada = 0;
  if (vu.NVars == 0) return;
  indice = 0;
  const std::string_view buscado = recorta(nombre.substr(0, std::min<std::size_t>(8, nombre.size())));
  for (int i = 1; i <= vu.NVars; ++i) {
    if (recorta(vu.NombreVar[i]) == buscado) {
      encontrada = 1;
      indice = i;
      tipo = vu.TipoVar[i];
      valor = vu.ValorVar[i];
      return;
    }
  }
}

void BorraVariable(std::string_view nombre) {
  int encontrada = 0, indice = 0;
  std::string tipo;
  double valor = 0;
  BuscaVariable(nombre, encontrada, indice, tipo, valor);
  if (!encontrada) return;
  auto& vu = variablesUsuario;
  // Only the last entry is really removed. Any other has its first character overwritten, so LADO
  // becomes *ADO and is no longer found, while later entries keep their positions;
  // IndiceVariableBucle relies on such a position. The slot still counts towards kMaxVariables.
  if (indice == vu.NVars) --vu.NVars;
  else vu.NombreVar[indice][0] = '*';
}

std::vector<std::string> lenguaje::palabrasReservadas() {
  // Same order as in the notice of refused names, language names first.
  std::vector<std::string> v(std::begin(kReservados), std::end(kReservados));
  v.insert(v.end(), std::begin(kPalabrasClave), std::end(kPalabrasClave));
  return v;
}

}  // namespace korvane

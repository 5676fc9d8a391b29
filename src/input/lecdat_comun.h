// What the section managers of the model reader share: the items of the current line, their
// messages, lists of numbers, and the owner pairs of the arrays they create.
#pragma once
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "input/input.h"
#include "platform/rt/texto.h"

namespace korvane::lecdat {

// Items of the current line (1-based). Asked several times for every item of a large model,
// the kinds and values are read in place.
inline int nItems() { return itemsLinea.NItems; }
std::string t4(int i);  // first four characters, upper case
inline const std::string& tipo(int i) { return itemsLinea.TipoItem[i]; }
// The item's kind is the word. A kind of four characters, as the line reader writes every
// one, is the word exactly (the word has no blanks to trim): one compare of a constant size.
inline bool tipoEs(int i, const char (&palabra)[5]) {
  const std::string& t = tipo(i);
  if (t.size() == 4) return std::memcmp(t.data(), palabra, 4) == 0;
  return mismaPalabra(t, palabra);
}
inline bool esPalabra(int i) { return tipoEs(i, "ALFA"); }
inline bool esEntero(int i) { return tipoEs(i, "ENTE"); }
// integer, single or double
inline bool esNumero(int i) { return tipoEs(i, "ENTE") || tipoEs(i, "REAL") || tipoEs(i, "DOBL"); }
// a named list or a list in braces
inline bool esLista(int i) { return tipoEs(i, "LIST") || tipoEs(i, "LISA"); }
inline bool esTexto(int i) { return tipoEs(i, "TIRA"); }  // a quoted text
inline int entero(int i) { return itemsLinea.EntItem[i]; }
inline double doble(int i) { return itemsLinea.DoblItem[i]; }
inline float real(int i) { return itemsLinea.RealItem[i]; }
std::string texto(int i, int ancho);  // the item's first `ancho` (4, 8, 12, 24, 48, 80) characters
// The current data line without its trailing blanks.
std::string linea();
// Item 1 is a word beginning with "*" or ">": the end of a section.
bool finDeSeccion();
// The first four characters of item 1 of the current line, upper case, equal the prefix.
bool lineaActualEs(std::string_view prefijo);

// Messages: the lines shown in the mode (AVISOS, 80 columns), or one text (AVISOT).
void avisa(std::string_view modo, std::initializer_list<std::string> lineas);
void avisa(std::string_view modo, const std::vector<std::string>& lineas);
void avisaTexto(std::string_view modo, std::string_view texto);
// The current line as a reader's error shows it: where it stands and its text, "Línea 12 del
// archivo modelo.kvz: 1 IPE 333" (the text alone when it came from no file), as one line.
std::string lineaDelError();
// The same of a line whose place was kept.
std::string lineaDelError(const LugarLinea& lugar);
// A reader's failure at the current line: EstadoProceso 1, and the text (what was being read,
// "** ERROR ** En lectura de Propiedades de Elementos") with the line's place and text.
void falloEnLinea(std::string_view texto);
// Item i must be a number (integer, single or double): otherwise its data error, naming what
// it stands for, and false.
bool exigeNumero(int i, std::string_view que);
// One line that a reader leaves unused, with the section it stands in.
void avisaLineaIgnorada(std::string_view seccion);

// The numbers of a list item of the current line (kind "LIST": the named list; "LISA": the
// list in braces). 0, or 1 when the list cannot be read (reported by the list services).
[[nodiscard]] int numerosDeLista(int item, std::vector<int>& numeros);

// The titles that open the model's sections, as the section readers search them: a title line
// needs only to begin with one (the envelopes' with ">ENV", so ">ENVOLVENTES" opens them).
namespace titulo {
inline constexpr const char* kParametrosAnalisis = "*PARAMETROS DE ANALISIS";
inline constexpr const char* kTipoAnalisis = ".>TIPO DE ANALISIS.";
inline constexpr const char* kCoordenadas = ">COORDENADAS";
inline constexpr const char* kRestricciones = ">RESTRICCIONES";
inline constexpr const char* kMateriales = ">MATERIALES";
inline constexpr const char* kPropiedades = ">PROPIEDADES";
inline constexpr const char* kElementos = ">ELEMENTOS";
inline constexpr const char* kCargas = ">CARGAS";
inline constexpr const char* kCombinaciones = ">COMBINACIONES";
inline constexpr const char* kEnvolventes = ">ENV";
inline constexpr const char* kRenumeracion = ">RENUMERACION";
inline constexpr const char* kEscrituraDatos = ">ESCRITURA DATOS";
inline constexpr const char* kEscrituraResultados = ">ESCRITURA RESULTADOS";
inline constexpr const char* kTodos[] = {kParametrosAnalisis, kTipoAnalisis, kCoordenadas, kRestricciones,
                                         kMateriales, kPropiedades, kElementos, kCargas, kCombinaciones,
                                         kEnvolventes, kRenumeracion, kEscrituraDatos, kEscrituraResultados};
}  // namespace titulo

// The restraint words of a line of ">RESTRICCIONES" and the criteria of an envelope.
std::vector<std::string> palabrasRestriccion();
std::vector<std::string> criteriosEnvolvente();

// Finds the section of a manager: the current line when its first item begins with the prefix,
// else the file searched for the title. An absent section writes its warning.
enum class Seccion { Presente, Ausente, Fallo };
Seccion abreSeccion(std::string_view prefijo, std::string_view titulo, std::string_view ausente);
// The end of a manager on a failure: EstadoProceso 1 and its line.
void fallaGestor(std::string_view texto);
// How many doubles a new array of the store can still hold.
[[nodiscard]] int huecoDobles();

// The value of a property of a catalogue entry in the unit system of the control block, through
// the model reader's catalogue hook ("SI": a missing entry is reported): estado 0 found, 1 no
// such file (also without catalogues), 2 no such entry, 3 no such property.
void catalogo(std::string_view cat, std::string_view entrada, std::string_view prop, int& estado,
              double& valor, std::string_view tipo);
// Opens the in-memory catalogue through the same hooks; 0 (also without catalogues) or 1.
[[nodiscard]] int abreCatalogo();

// Integer in a right-aligned field of the given width (wider numbers keep their digits).
std::string enCampo(long long valor, int ancho);

// Creates an array under the given owner pair and puts the current pair back; 0 or 1.
[[nodiscard]] int creaBajoPar(std::string_view p1, std::string_view p2, std::string_view nombre,
                std::string_view tipo, int n1, int n2, int& inicio);

}  // namespace korvane::lecdat

// Named parameter groups of the data files:  &NAME var=value, ARR=1,2,3, TXT='abc' /
// Items "name = values" in any order, names in upper or lower case, separated by commas,
// blanks or line ends; an array takes a list of values from its first element on, or from
// the element named as NAME(i); a value may carry a repeat count (3*0); logicals are
// .TRUE./.FALSE. or T/F; texts go between apostrophes or quotes; "!" starts a comment to the
// end of the line. The group opens with "&NAME" or "$NAME" as the first text of a line (the
// lines before it are skipped) and closes with "/" (or "&END", "$END").
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace korvane::rt {

enum class TipoDato {
  Entero,  // std::int32_t
  Real,    // double
  Logico,  // std::int32_t: 0 false, any other value true (the reader stores 1)
  Texto    // `longitud` characters per element, blank-padded
};

// One member of a group, as the caller keeps it: `cuenta` elements at `dato`.
struct VariableGrupo {
  std::string_view nombre;
  TipoDato tipo = TipoDato::Entero;
  void* dato = nullptr;
  int cuenta = 1;
  int longitud = 0;  // characters of each text element
};

// Status of leeGrupo.
inline constexpr int kGrupoLeido = 0;
inline constexpr int kGrupoNoEncontrado = -1;  // end of the file before the group
inline constexpr int kGrupoError = 1;          // malformed group or a value that does not fit
inline constexpr int kGrupoNombreDesconocido = 19;  // a name that is not a member

// Reads the next group named `grupo` from the unit's current position (the caller rewinds
// first when the group may be anywhere). Members the group does not name keep their values;
// on a failure, the items before the bad one keep what they read. `error` receives a text of
// at most 160 characters that names the bad item ("" when there is none).
[[nodiscard]] int leeGrupo(int unidad, std::string_view grupo, std::span<const VariableGrupo> variables,
                           std::string& error);

// Writes the whole group in the same form, one member per line in the order of the table,
// so that leeGrupo reads back the same values. Result as escribeLinea.
[[nodiscard]] int escribeGrupo(int unidad, std::string_view grupo, std::span<const VariableGrupo> variables);

}  // namespace korvane::rt

// Message writers that the analysis files share: lines to the errors file, messages through the
// message routines, the integer and real fields they write, and the progress of long steps.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace korvane::analisis {

// ---- Messages ------------------------------------------------------------------------------

// Lines to the errors file.
void errores(std::initializer_list<std::string> lineas);
// A block of the element file that cannot be read: the message's head, the unit and the
// elements desde..hasta the block holds, to the errors file; 1, the failure's result.
int falloLecturaIERI(const std::string& cabecera, int unidad, int desde, int hasta);
// One message of several lines through the message routines, each cut to `ancho`.
void avisos(std::string_view modo, std::initializer_list<std::string> lineas, int ancho);
// Integer right-aligned in `ancho` columns (11 by default), as the analysis messages write them.
std::string ent(long long valor, int ancho = 11);
// One value through the edit-item formatter ("ES14.6", "F8.3", "EN12.3", ...).
std::string num(double valor, std::string_view item);
// A structure whose equation has no stiffness (a zero pivot, a zero diagonal) moves freely there:
// "La estructura es un mecanismo o está mal sustentada: el nudo 4 gira libremente (GZ)", the
// node and the direction of the equation (its number when no node has it).
std::string mecanismo(int ecuacion);
// Progress text in field 6 of the status bar.
void estado(std::string_view texto);
// Drains pending window messages; true while EstadoProceso stays 0.
bool sigue();

}  // namespace korvane::analisis

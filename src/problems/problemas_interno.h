// What the readers and evaluators of the foundation problems share.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "problems/bloque.h"
#include "problems/problems.h"

namespace korvane {

// One line of label-value pairs read into the reals given; false on a failed read.
bool leeReales(problemas::BloqueDatos& b, std::initializer_list<double*> v);
// NHIPOT × NPATAS within 1 … 15 (and NPATAS ≥ 1, NHIPOT ≥ 0); otherwise the refusal in the errors
// file naming the routine.
bool compruebaCasos(std::string_view rutina, int nhipot, int npatas);
// NPATAS, LADOA0, LADOB0, X0, Y0, Z0 of the lines of the structure's sub-block, each by its type
// (a whole real taken for NPATAS, an integer for a length); a missing one is refused.
bool leeVariablesEstructura(std::string_view rutina, const std::vector<std::string>& lineas,
                            ComunCIM& c);
// The load table of the CIM5 echo: title with `numero`, the axes word, one line per case (the
// hypothesis number in column EC, or the running case number when `corrido`).
void TablaCargasCIM5(int unidad, const CargasCIM& q, std::string_view titulo, int numero,
                     std::string_view ejes, bool corrido);

// The threshold below which a magnitude counts as zero and the floor of denominators.
inline constexpr double EpsilonProblemas = 1e-14;
// a / b with b raised to ε in magnitude (its sign kept; 0 counts as positive).
double divide(double a, double b);
// A constraint value as the optimiser receives it: never infinite nor not a number.
double finito(double v);
// The evaluation shared by the foundation problems: the geometry of the design, the cost on
// request (with its listing by the print mode), the constraints on request.
int EvaluaProblema(const ArgumentosEvaluacion& a, void (*geometria)(int, const double*),
                   void (*costes)(double&, const double*, int, int),
                   int (*restricciones)(const int*, double*, int, int, int));

// The load cases in use, and whether the constraint vector has room for the fixed entries and
// those of the cases (one block of `porCaso` when grouped); a short one is reported naming
// the routine.
int CasosEnUso();
bool CabenRestricciones(std::string_view rutina, int nrest, int fijas, int porCaso);
// The heading of a constraint listing: a new page, two empty lines, the title and its rule of `subrayado` "=" characters.
void CabeceraAnalisis(int unidad, std::string_view titulo, int subrayado);

// Degrees to radians, as the foundation problems take it.
inline constexpr double GradosARadianes = 0.017453293;

}  // namespace korvane

namespace korvane {
// The constraint vector of the current CIM5 design (geometry set by Geom_CIM5): the requested
// entries of REST, the listing "ANALISIS CIMENTACION CIM5" in print modes 1 and 3. 0 done.
int RS_CIM5(const int* IRES, double* REST, int nrest, int impresion, int unidad);
// The 35 constraints of the current plate-girder design (geometry set by Props_VA10), the
// listing in print modes 1 and 3 (the mode is the caller's, never changed). 0 done.
int RS_VA10(const int* IRES, double* REST, int nrest, int impresion, int unidad);
// Every variable number of the girder within the design's nvdis variables; otherwise the line in
// the errors file naming it, and false.
bool VariablesVA10(std::string_view rutina, int nvdis);
}  // namespace korvane

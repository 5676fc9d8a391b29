// What the readers and evaluators of the foundation problems share.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/numeros.h"
#include "problems/bloque.h"
#include "problems/problems.h"

namespace korvane {

// One line of label-value pairs read into the reals given; false on a failed read.
bool leeReales(problemas::BloqueDatos& b, std::initializer_list<double*> v);
// The block of a foundation's design data opened for its reader; a block that is missing or
// cannot be read is said in the errors file naming the routine, and is a data error of the
// file: EstadoProceso 1 (the load stops as a failed load) and false.
bool abreBloqueCIM(problemas::BloqueDatos& b, std::string_view rutina);
// The sections of a foundation's block, read in their order: a section that is not found and a
// line that cannot be read are said in the errors file naming the routine, and the read is
// false then.
class LectorCIM {
 public:
  LectorCIM(problemas::BloqueDatos& b, std::string_view rutina) : b_(b), rutina_(rutina) {}
  bool seccion(std::string_view titulo);
  // The failed line said; false.
  bool falla() const;
  // A line of label-value pairs into the reals given.
  bool reales(std::initializer_list<double*> v);
  // A labelled word of 8 characters and a labelled real on one line.
  bool palabraReal(std::string& palabra, double& real);
  // A labelled word of n characters.
  bool palabra(std::string& palabra, std::size_t n);
  // A labelled integer.
  bool entero(int& entero);

 private:
  problemas::BloqueDatos& b_;
  std::string_view rutina_;
};
// The limits of both steps' sides and of their ratios (A1, B1, A2, B2, R1, R2, each its maximum
// and minimum on one line), the first lines of the section of the constraints.
bool leeLimitesEscalones(LectorCIM& d, ComunCIM& c);
// The head of a table of loads: the title with its number, the forces' and moments' units,
// which actions on the foundation and in what axes, the columns and their rule.
void CabeceraTablaCargas(int unidad, std::string_view titulo, int numero, std::string_view acciones,
                         std::string_view columnas, std::size_t regla);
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
[[nodiscard]] int EvaluaProblema(const ArgumentosEvaluacion& a, void (*geometria)(int, const double*),
                   void (*costes)(double&, const double*, int, int),
                   int (*restricciones)(const int*, double*, int, int, int));

// The load cases in use, and whether the constraint vector has room for the fixed entries and
// those of the cases (one block of `porCaso` when grouped); a short one is reported naming
// the routine.
[[nodiscard]] int CasosEnUso();
bool CabenRestricciones(std::string_view rutina, int nrest, int fijas, int porCaso);
// The heading of a constraint listing: a new page, two empty lines, the title and its rule of `subrayado` "=" characters.
void CabeceraAnalisis(int unidad, std::string_view titulo, int subrayado);

// Degrees to radians, as the foundation problems take it.
inline constexpr double GradosARadianes = kRadianGrado9;

}  // namespace korvane

namespace korvane {
// The constraint vector of the current CIM5 design (geometry set by Geom_CIM5): the requested
// entries of REST, the listing "ANALISIS CIMENTACION CIM5" in print modes 1 and 3. 0 done.
[[nodiscard]] int RS_CIM5(const int* IRES, double* REST, int nrest, int impresion, int unidad);
// The 35 constraints of the current plate-girder design (geometry set by Props_VA10), the
// listing in print modes 1 and 3 (the mode is the caller's, never changed). 0 done.
[[nodiscard]] int RS_VA10(const int* IRES, double* REST, int nrest, int impresion, int unidad);
// Every variable number of the girder within the design's nvdis variables; otherwise the line in
// the errors file naming it, and false.
bool VariablesVA10(std::string_view rutina, int nvdis);
}  // namespace korvane

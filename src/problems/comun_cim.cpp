// The reading helpers that the foundation readers share: label-value lines, the count of load
// cases and the typed variables of the structure's sub-block.
#include <algorithm>
#include <cmath>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "problems/problemas_interno.h"

namespace korvane {

// Gives the foundation problems their common steps for reading data, checking counts and running
// an evaluation. A reader opens the block with abreBloqueCIM and takes values through LectorCIM,
// whose failed reads pass through falla to send the message and return false. EvaluaProblema runs
// the routines handed to it in a fixed order, geometry first. The number of load cases comes from
// the shared cargasCIM, while divide and finito guard against tiny divisors and non-finite
// results.
double divide(double a, double b) {
  // A divisor of 0 becomes +EpsilonProblemas and -0.0 becomes -EpsilonProblemas, so the quotient
  // keeps the sign that the divisor carried.
  if (std::fabs(b) < EpsilonProblemas) b = std::signbit(b) ? -EpsilonProblemas : EpsilonProblemas;
  return a / b;
}

// NaN needs its own test because clamp's comparisons are false for it and would pass it through;
// an infinity becomes 1e30 or -1e30.
double finito(double v) {
  if (std::isnan(v)) return -1.0;
  return std::clamp(v, -1e30, 1e30);
}

// The geometry runs even when neither result is asked for, since costs and restrictions come after
// it. A null output pointer skips its part, and only the restrictions can return a nonzero code.
int EvaluaProblema(const ArgumentosEvaluacion& a, void (*geometria)(int, const double*),
                   void (*costes)(double&, const double*, int, int),
                   int (*restricciones)(const int*, double*, int, int, int)) {
  geometria(a.nvdis, a.VDIS);
  if (a.pideF && a.FOBJ) costes(*a.FOBJ, a.VDIS, a.impresion, a.unidad);
  if (a.pideR && a.REST && a.IRES) return restricciones(a.IRES, a.REST, a.nrest, a.impresion, a.unidad);
  return 0;
}

int CasosEnUso() { return std::clamp(cargasCIM.NCASOS, 0, MaxCasosCIM); }

// Restrictions per case count once when AGRUP is "SI" and once per case otherwise. With fijas 10,
// porCaso 4 and 3 cases the array needs 22 places, 14 when grouped and 10 without cases; a larger
// nrest is accepted.
bool CabenRestricciones(std::string_view rutina, int nrest, int fijas, int porCaso) {
  const int n = CasosEnUso();
  const int bloques = n == 0 ? 0 : mismaPalabra(comunCIM.AGRUP, "SI") ? 1 : n;
  if (nrest >= fijas + porCaso * bloques) return true;
  AVISOT("IFERR", " **ERROR** en " + std::string(rutina) + ": " + std::to_string(nrest) +
                      " restricciones, menos de las del problema");
  return false;
}

void CabeceraAnalisis(int unidad, std::string_view titulo, int subrayado) {
  int lineas = 0;
  CabeceraPagina(unidad, lineas, 0);
  problemas::escribe(unidad, "");
  problemas::escribe(unidad, "");
  problemas::escribe(unidad, "  " + std::string(titulo));
  // `subrayado` must not be negative: the cast would turn it into an enormous length.
  problemas::escribe(unidad, "  " + std::string(static_cast<std::size_t>(subrayado), '='));
}

// Two pointers give the format "LRLR". The targets are written only after the whole read succeeds,
// so a failure leaves their old values.
bool leeReales(problemas::BloqueDatos& b, std::initializer_list<double*> v) {
  std::string formato;
  for (std::size_t k = 0; k < v.size(); ++k) formato += "LR";
  problemas::LecturaLinea l(b, formato);
  if (!l.ok()) return false;
  for (double* p : v) *p = l.r();
  return true;
}

bool abreBloqueCIM(problemas::BloqueDatos& b, std::string_view rutina) {
  std::string motivo;
  // The first 19 characters end at "DISE", just before the Ñ, so one search finds both spellings
  // of the title.
  if (b.abre(rutina, 19, motivo)) return true;
  AVISOT("IFERR", " **ERROR** en " + std::string(rutina) + ": " + motivo);
  EstadoProceso = 1;
  return false;
}

bool LectorCIM::seccion(std::string_view titulo) {
  if (b_.seccion(titulo)) return true;
  AVISOT("IFERR", " **ERROR** en " + std::string(rutina_) + ": sección " + std::string(titulo) +
                      " no encontrada");
  return false;
}

// Returns false in every case, which lets callers write `read || falla()` or return it directly.
// It reports the line kept by the last lee, so it must come before another read.
bool LectorCIM::falla() const {
  b_.informaFallo(rutina_);
  return false;
}

bool LectorCIM::reales(std::initializer_list<double*> v) { return leeReales(b_, v) || falla(); }

bool LectorCIM::palabraReal(std::string& palabra, double& real) {
  problemas::LecturaLinea l(b_, "LWLR");
  if (!l.ok()) return falla();
  palabra = l.w(8);
  real = l.r();
  return true;
}

bool LectorCIM::palabra(std::string& palabra, std::size_t n) {
  problemas::LecturaLinea l(b_, "LW");
  if (!l.ok()) return falla();
  palabra = l.w(n);
  return true;
}

bool LectorCIM::entero(int& entero) {
  problemas::LecturaLinea l(b_, "LI");
  if (!l.ok()) return falla();
  entero = l.i();
  return true;
}

// The maximum comes before the minimum in each pair. Each pair is a separate read and so starts on
// a new line; the first failure stops the chain, with the earlier pairs already stored.
bool leeLimitesEscalones(LectorCIM& d, ComunCIM& c) {
  return d.reales({&c.A1MAX, &c.A1MIN}) && d.reales({&c.B1MAX, &c.B1MIN}) &&
         d.reales({&c.A2MAX, &c.A2MIN}) && d.reales({&c.B2MAX, &c.B2MIN}) &&
         d.reales({&c.R1MAX, &c.R1MIN}) && d.reales({&c.R2MAX, &c.R2MIN});
}

void CabeceraTablaCargas(int unidad, std::string_view titulo, int numero, std::string_view acciones,
                         std::string_view columnas, std::size_t regla) {
  using problemas::escribe;
  escribe(unidad, "  " + rellena(titulo, 39) + problemas::I(numero, 5));
  escribe(unidad, "");
  escribe(unidad, "  Fuerzas (kp) y Momentos (kp*m)");
  escribe(unidad, "  (Acciones exteriores sobre la cimentación" + std::string(acciones) + ")");
  escribe(unidad, "");
  escribe(unidad, "  " + std::string(columnas));
  escribe(unidad, "  " + std::string(regla, '-'));
}

// Zero hypotheses are accepted, zero legs are not. The product is taken in long long so that two
// large counts cannot overflow int and slip under the limit.
bool compruebaCasos(std::string_view rutina, int nhipot, int npatas) {
  if (npatas >= 1 && nhipot >= 0 && nhipot * static_cast<long long>(npatas) <= MaxCasosCIM)
    return true;
  AVISOT("IFERR", " **ERROR** en " + std::string(rutina) + ": casos de carga no válidos");
  AVISOT("IFERR", "    Número de patas " + std::to_string(npatas) + ", de hipótesis " +
                      std::to_string(nhipot) + " (patas >= 1; patas x hipótesis <= 15)");
  return false;
}

bool leeVariablesEstructura(std::string_view rutina, const std::vector<std::string>& lineas,
                            ComunCIM& c) {
  std::vector<std::string> bloque;
  for (const std::string& l : lineas) bloque.push_back(l.substr(0, std::min<std::size_t>(80, l.size())));
  // A sub-block without lines still gives the array one row, an empty one.
  if (bloque.empty()) bloque.emplace_back();
  int p = 0;
  if (CREA_C("BLOQUE", "A80", static_cast<int>(bloque.size()), 1, 1, p) != 0 ||
      ESCMDA("BLOQUE", bloque, 80) != 0)
    return false;
  bool bien = true;
  // Reads one variable and notes a failure in `bien` instead of leaving the function, so one run
  // reports every missing or wrong variable.
  auto valor = [&](const char* id, double& d, int* entero) {
    int e = 0, no = 1;
    float r = 0;
    double x = 0;
    std::string t, tipo;
    if (VARBLQ(id, e, r, x, t, tipo, 1, no) != 0) {
      bien = false;
      return;
    }
    if (no == 0 && tipo == "E") x = e;
    const bool numero = no == 0 && (tipo == "E" || tipo == "R");
    // A whole value written as a real, such as 4.0, passes as an integer; 4.5 does not. The limit
    // of 1e9 keeps the cast to int in range.
    if (!numero || (entero && (x != std::floor(x) || std::fabs(x) > 1e9))) {
      AVISOT("IFERR", " **ERROR** en " + std::string(rutina) + ": " + id +
                          (numero ? " debe ser un número entero" : " no definido o no numérico") +
                          " en el bloque .>ESTRUCTURA.");
      bien = false;
      return;
    }
    d = x;
    if (entero) *entero = static_cast<int>(x);
  };
  double npatas = 0;
  valor("NPATAS", npatas, &c.NPATAS);
  valor("LADOA0", c.LADOA0, nullptr);
  valor("LADOB0", c.LADOB0, nullptr);
  valor("X0", c.X0, nullptr);
  valor("Y0", c.Y0, nullptr);
  valor("Z0", c.Z0, nullptr);
  int estado = 0;
  // Runs even after a bad variable, so that BORBLQ is called before the result is returned.
  if (BORBLQ(0, estado) != 0 || estado != 0) return false;
  return bien;
}

}  // namespace korvane

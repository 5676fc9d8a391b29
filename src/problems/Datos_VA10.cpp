// Datos_VA10: the data of the welded plate girder (nine lines after the block title), their
// echo, and the size of the problem.
#include <algorithm>
#include <cmath>
#include <string>

#include "files/files.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "problems/bloque.h"
#include "problems/problemas_interno.h"

namespace korvane {

using namespace problemas;

ComunVA10 comunVA10;

namespace {

constexpr const char* kRutina = "Datos_VA10";
constexpr const char* kNombres[9] = {"h", "e", "bs", "bi", "e1s", "e1i", "srt", "hl", "Ll"};

bool leeLineas(BloqueDatos& b, ComunVA10& c) {
  auto reales = [&](std::initializer_list<double*> v) {
    if (leeReales(b, v)) return true;
    b.informaFallo(kRutina);
    return false;
  };
  if (!reales({&c.L, &c.a, &c.g, &c.Lb}) || !reales({&c.q, &c.P}) || !reales({&c.gg, &c.gq}) ||
      !reales({&c.E, &c.nu, &c.fyd, &c.rho}) || !reales({&c.flecha}) || !reales({&c.Ll}) ||
      !reales({&c.cw, &c.cf, &c.ct, &c.cl}))
    return false;
  for (auto [desde, cuantos] : {std::pair{0, 4}, std::pair{4, 5}}) {
    std::string formato;
    for (int k = 0; k < cuantos; ++k) formato += "LI";
    LecturaLinea l(b, formato);
    if (!l.ok()) {
      b.informaFallo(kRutina);
      return false;
    }
    for (int k = 0; k < cuantos; ++k) c.variable[static_cast<std::size_t>(desde + k)] = l.i();
  }
  return true;
}

// The loads are placed symmetrically (the reactions and the deflection rest on it), and every
// size but hl and Ll must come from a design variable.
bool compruebaDatos(const ComunVA10& c) {
  if (!(std::fabs(2 * c.a + c.g - c.L) <= 1e-6 * std::fabs(c.L))) {
    auto n = [](double v) { return std::string(recortaAmbos(F(v, 14, 3))); };
    AVISOT("IFERR", " **ERROR** en Datos_VA10: las cargas puntuales no son simétricas (2a + g distinto de L)\n"
                    "    L = " + n(c.L) + "   a = " + n(c.a) + "   g = " + n(c.g));
    return false;
  }
  bool bien = true;
  // The sizes and strengths that the checks divide by, and the costs and loads that cannot be
  // negative.
  const struct {
    const char* nombre;
    double v;
    bool positivo;
  } valores[] = {{"L", c.L, true},    {"Lb", c.Lb, true},   {"E", c.E, true},     {"fyd", c.fyd, true},
                 {"fl", c.flecha, true}, {"a", c.a, false},  {"g", c.g, false},    {"q", c.q, false},
                 {"P", c.P, false},   {"gg", c.gg, false},  {"gq", c.gq, false},  {"rho", c.rho, false},
                 {"Ll", c.Ll, false}, {"cw", c.cw, false},  {"cf", c.cf, false},  {"ct", c.ct, false},
                 {"cl", c.cl, false}};
  for (const auto& v : valores)
    if (v.positivo ? !(v.v > 0) : !(v.v >= 0)) {
      AVISOT("IFERR", " **ERROR** en Datos_VA10: " + std::string(v.nombre) + " = " +
                          std::string(recortaAmbos(F(v.v, 14, 6))) + (v.positivo ? " no válido (debe ser mayor que 0)"
                                                                                 : " no válido (debe ser 0 o mayor)"));
      bien = false;
    }
  if (!(c.nu >= 0 && c.nu < 0.5)) {
    AVISOT("IFERR", " **ERROR** en Datos_VA10: nu = " + std::string(recortaAmbos(F(c.nu, 14, 6))) +
                        " no válido (debe estar entre 0 y 0.5)");
    bien = false;
  }
  for (int k = 0; k < 9; ++k) {
    const int n = c.variable[static_cast<std::size_t>(k)];
    const bool opcional = k >= 7;
    if (n < (opcional ? 0 : 1)) {
      AVISOT("IFERR", " **ERROR** en Datos_VA10: número de variable de " + std::string(kNombres[k]) + " = " +
                          std::to_string(n) + (opcional ? " no válido (debe ser 0 o mayor)" : " no válido (debe ser 1 o mayor)"));
      bien = false;
    }
  }
  return bien;
}

void eco(const ComunVA10& c) {
  const int u = IFSAL;
  int lineas = 0;
  CabeceraPagina(u, lineas, 0);
  auto l = [&](const char* etiqueta, const std::string& valor, const char* unidad = "") {
    escribe(u, "    " + rellena(etiqueta, 36) + valor + unidad);
  };
  escribe(u, "");
  escribe(u, "");
  escribe(u, "    Datos del problema de Vigas Armadas VA10");
  escribe(u, "    " + std::string(40, '*'));
  escribe(u, "");
  l("Longitud de la viga", F(c.L, 10, 0), " cm");
  l("Distancia a carga puntual", F(c.a, 10, 0), " cm");
  l("Distancia entre cargas puntuales", F(c.g, 10, 0), " cm");
  l("Distancia entre puntos arriostrados", F(c.Lb, 10, 0), " cm");
  escribe(u, "");
  l("Carga uniformemente repartida", F(c.q, 10, 3), " kp/cm");
  l("Carga puntual", F(c.P, 10, 3), " kp");
  l("Coef. de mayoración de concarga", F(c.gg, 10, 3));
  l("Coef. de mayoración de sobrecarga", F(c.gq, 10, 3));
  escribe(u, "");
  l("Módulo de elasticidad longitudinal", E(c.E, 11, 4), " kp/cm2");
  l("Coeficiente de Poisson", F(c.nu, 10, 3));
  l("Resistencia de cálculo del acero", F(c.fyd, 10, 0), " kp/cm2");
  l("Peso específico del acero", F(c.rho, 10, 5), " kp/cm3");
  escribe(u, "");
  l("Relación flecha/luz máxima", F(c.flecha, 10, 3));
  l("Longitud rigidizador longitudinal", F(c.Ll, 10, 3));
  escribe(u, "");
  escribe(u, "");
  l("Coef. de coste del alma", F(c.cw, 10, 3));
  l("Coef. de coste de las alas", F(c.cf, 10, 3));
  l("Coef. de coste rigs. transversales", F(c.ct, 10, 3));
  l("Coef. de coste rig. longitudinal", F(c.cl, 10, 3));
}

}  // namespace

void Datos_VA10() {
  paramsControl.TIPP_OPT = "hbel";
  paramsControl.ID_MOD = "    VA10";
  paramsControl.PAEF = "VIGA";
  BloqueDatos b;
  std::string motivo;
  // A block that is missing or whose data cannot be taken is a data error of the file: said in
  // the errors file and to the user, and the load stops as a failed load.
  if (!b.abre(kRutina, 0, motivo)) {
    AVISOT("IFERR", " **ERROR** en Datos_VA10: " + motivo);
    EstadoProceso = 1;
    return;
  }
  // The data go to a fresh state: the stiffener position starts at 0 (no longitudinal stiffener
  // until a design gives one).
  ComunVA10 c;
  if (!leeLineas(b, c) || !compruebaDatos(c)) {
    EstadoProceso = 1;
    return;
  }
  comunVA10 = c;
  eco(comunVA10);
  const int nvar = *std::max_element(c.variable.begin(), c.variable.end());
  if (!FijaICPD(RestriccionesVA10, nvar)) return ErrorIrrecuperable("DATOS_VA10");
  st_memoria_repfuns(RestriccionesVA10, nvar);
}

}  // namespace korvane

// The design a run ends on, evaluated whole and judged: its objective and every design
// constraint listed with the design results, and a design that violates a constraint beyond the
// accuracy of the run said to be infeasible where the user looks (the warnings, and standard
// error without windows), with the run's exit status (2).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/kit/kit.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

// What the last check found: the objective and the most violated constraint (0 when none).
struct Juicio {
  bool evaluado = false;
  double fobj = 0, valor = 0;
  int peor = 0, restricciones = 0;
} juicio;

}  // namespace

bool CompruebaDisenoFinal() {
  juicio = Juicio{};
  // A run that never evaluated a design (its steps stood in, or none ran) has none to judge.
  if (!banderasOptimizacion.preparado) return true;
  diseno::ParDiseno par;
  if (!par.ok()) {
    ErrorIrrecuperable("CompruebaDisenoFinal");
    return false;
  }
  // The solver's last evaluation may have been of a trial point, of a perturbed design or of the
  // reduced constraint set only: the final design is evaluated again with all its constraints,
  // and its results are listed as the print orders ask.
  // A print order that the run left queued for its next evaluation serves this one.
  std::vector<std::string> ofda;
  if (LECMDA("OFDA", ofda, 4) != 0) {
    ErrorIrrecuperable("CompruebaDisenoFinal");
    return false;
  }
  for (const char* o : {"FOBJ", "REST", "IMPR", "BORR"}) {
    if (std::find(ofda.begin(), ofda.end(), o) != ofda.end()) continue;
    ORDPRO("MPEFDA", o, "PO");
    if (EstadoProceso != 0) return false;
  }
  if (ESCMDE1("IFOB", 1) != 0) {
    ErrorIrrecuperable("CompruebaDisenoFinal");
    return false;
  }
  MRESTI("RESD");
  if (EstadoProceso != 0) return false;
  MPEFDA();
  if (EstadoProceso != 0) return false;
  std::vector<int> icpd;
  std::vector<double> rest;
  double acc = 0;
  if (!optim::icpd(icpd) || !optim::leeD("REST", rest) || !diseno::leeD("ACC", acc)) {
    ErrorIrrecuperable("CompruebaDisenoFinal");
    return false;
  }
  const int nrest = std::min(icpd[0], static_cast<int>(rest.size()));
  int peor = 0;
  double v = 0;
  for (int k = icpd[1] + 1; k <= nrest; ++k)
    if (peor == 0 || rest[static_cast<std::size_t>(k - 1)] < v) v = rest[static_cast<std::size_t>(k - 1)], peor = k;
  juicio.evaluado = LECMDD1("FOBJ", juicio.fobj) == 0;
  juicio.peor = peor;
  juicio.valor = v;
  juicio.restricciones = nrest - icpd[1];
  if (peor == 0 || v >= -acc) return true;
  const std::string linea = rt::formatea1("'Diseño final no factible: restricción ',I0,' = ',E13.6",
                                          {static_cast<long long>(peor), v});
  for (int u : {IFEVD, IFSAL})
    if (u != 0) {
      rt::escribeLinea(u, "");
      rt::escribeLinea(u, " " + linea);
    }
  AVISOT("ATENCION", linea);
  AnotaFallo(Fallo::DisenoNoFactible);
  return false;
}

}  // namespace korvane

namespace korvane {

void ResumenDiseno(long long analisis) {
  if (!juicio.evaluado) return;
  std::string meto;
  {
    diseno::ParDiseno par;
    if (!par.ok() || !diseno::leeA("METO", meto)) return;
  }
  const bool ciclos = rellena(meto, 4) == "DIAP" || rellena(meto, 4) == "DUAP";
  std::vector<std::string> l = {" Diseño terminado",
                                rt::formatea1("' Función objetivo final:  ',G15.6", {juicio.fobj})};
  if (juicio.restricciones < 1)
    l.push_back(" Sin restricciones de diseño");
  else
    l.push_back(rt::formatea1("' Restricción más violada: ',I0,' = ',E13.6",
                              {static_cast<long long>(juicio.peor), juicio.valor}));
  l.push_back(rt::formatea1(ciclos ? "' Subproblemas: ',I0,'   Análisis: ',I0" : "' Iteraciones: ',I0,'   Análisis: ',I0",
                            {static_cast<long long>(ciclos ? NITSUB : NITOPT), analisis}));
  // The files have the design results already: the summary is the batch user's.
  if (!kit::sinVentanas()) return;
  for (const std::string& x : l) std::fprintf(stdout, "%s\n", cp1252AUtf8(x).c_str());
  std::fflush(stdout);
}

}  // namespace korvane

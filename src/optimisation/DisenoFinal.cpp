// The design a run ends on, evaluated whole and judged: its objective and every design
// constraint listed with the design results, and a design that violates a constraint beyond the
// accuracy of the run said to be infeasible where the user looks (the warnings, and standard
// error without windows), with the run's exit status (2). A run that stopped before it converged
// says why and what the user can change, there too, with its own exit status (7).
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

// Why the run under way stopped before it converged (empty while it has not); a reason that holds
// only when the final design turns out feasible waits for the final check.
struct Desenlace {
  std::string motivo, consejo;
  std::string pendiente, consejoPendiente;
} desenlace;

}  // namespace

void ReiniciaDesenlaceDiseno() { desenlace = Desenlace{}; }

bool DisenoDetenido() { return !desenlace.motivo.empty(); }

namespace {

// A text in lines of at most `ancho` characters, broken at blanks.
std::vector<std::string> enLineas(std::string_view texto, std::size_t ancho) {
  std::vector<std::string> l;
  std::string actual;
  std::size_t p = 0;
  while (p < texto.size()) {
    const std::size_t q = std::min(texto.find(' ', p), texto.size());
    const std::string_view palabra = texto.substr(p, q - p);
    if (!actual.empty() && actual.size() + 1 + palabra.size() > ancho) {
      l.push_back(actual);
      actual.clear();
    }
    if (!palabra.empty()) actual += (actual.empty() ? "" : " ") + std::string(palabra);
    p = q + 1;
  }
  if (!actual.empty()) l.push_back(actual);
  return l;
}

}  // namespace

void DisenoNoConvergidoSiFactible(std::string_view motivo, std::string_view consejo) {
  if (DisenoDetenido() || !desenlace.pendiente.empty()) return;
  desenlace.pendiente = motivo;
  desenlace.consejoPendiente = consejo;
}

void DisenoNoConvergido(std::string_view motivo, std::string_view consejo) {
  // The first reason stands: what follows it is its consequence.
  if (DisenoDetenido()) return;
  // The lines of the files, the box's and the summary's fit the box's width.
  std::vector<std::string> l = enLineas("Diseño detenido antes de converger: " + std::string(motivo), kAnchoAviso - 2);
  for (const std::string& c : enLineas(consejo, kAnchoAviso - 2)) l.push_back(c);
  for (int u : {IFEVD, IFSAL})
    if (u != 0) {
      rt::escribeLinea(u, "");
      for (const std::string& x : l) rt::escribeLinea(u, " " + x);
    }
  // A perturbed optimisation of the optimum sensitivities is theirs to judge: its lines are
  // written, but its outcome is not the command's.
  if (SensibilidadesOptimoEnCurso()) return;
  desenlace.motivo = motivo;
  desenlace.consejo = consejo;
  AVISOS("ATENCION", l, kAnchoAviso, static_cast<int>(l.size()));
  AnotaFallo(Fallo::DisenoNoConvergido);
}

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
  if (peor == 0 || v >= -acc) {
    if (!desenlace.pendiente.empty()) {
      const Desenlace d = desenlace;
      DisenoNoConvergido(d.pendiente, d.consejoPendiente);
    }
    return true;
  }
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

void ResumenDiseno(long long analisis, std::string_view cuenta, long long pasos) {
  if (!juicio.evaluado) return;
  std::vector<std::string> l;
  if (DisenoDetenido()) {
    for (const std::string& x : enLineas("Diseño detenido antes de converger: " + desenlace.motivo, kAnchoAviso - 2))
      l.push_back(" " + x);
    for (const std::string& x : enLineas(desenlace.consejo, kAnchoAviso - 2)) l.push_back(" " + x);
  } else {
    l.push_back(" Diseño terminado");
  }
  l.push_back(rt::formatea1("' Función objetivo final:  ',G15.6", {juicio.fobj}));
  if (juicio.restricciones < 1)
    l.push_back(" Sin restricciones de diseño");
  else
    l.push_back(rt::formatea1("' Restricción más violada: ',I0,' = ',E13.6",
                              {static_cast<long long>(juicio.peor), juicio.valor}));
  l.push_back(" " + std::string(cuenta) + rt::formatea1("': ',I0,'   Análisis: ',I0", {pasos, analisis}));
  // The files have the design results already: the summary is the batch user's.
  if (!kit::sinVentanas()) return;
  for (const std::string& x : l) std::fprintf(stdout, "%s\n", cp1252AUtf8(x).c_str());
  std::fflush(stdout);
}

}  // namespace korvane

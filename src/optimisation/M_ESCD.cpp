// Design scaling: every designed property set's variable multiplied by the largest constraint
// ratio of the design, until no constraint is violated or ten steps are made (M_ESCD), and its
// command (mp_EscalV).
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

constexpr int kPasosEscalado = 10;

void ventanas() {
  TituloVentanas("ESCV", "IVF ");
  if (EstadoProceso != 0) return ErrorIrrecuperable("M_ESCD");
  RepMF();
}

}  // namespace

void M_ESCD(int primera, int& estado) {
  const int guardado = NITOPT;
  struct Al {
    int n;
    ~Al() { NITOPT = n; }
  } al{guardado};
  NITOPT = 0;
  // A failed evaluation ends the scaling and stays in EstadoProceso: the status is the
  // scaling's own and never reports it as a success.
  auto termina = [&] { estado = EstadoProceso; };
  if (primera == 1) {
    M_FUNCS(0);
    if (EstadoProceso != 0) return termina();
  }
  ventanas();
  if (EstadoProceso != 0) return termina();
  int violada = 0, segunda = 0;
  double maxima = 0.0;
  do {
    ++NITOPT;
    MESCV("esca", 0.0);
    if (EstadoProceso != 0) return termina();
    M_FUNCS(0);
    if (EstadoProceso != 0) return termina();
    ventanas();
    if (EstadoProceso != 0) return termina();
    ORDPRO("MPEFDA", "IMPR", "PO");
    if (EstadoProceso == 0) ORDPRO("MPEFDA", "BORR", "PO");
    if (EstadoProceso == 0) MPEFDA();
    if (EstadoProceso != 0) return termina();
    MREVRE(violada, segunda, maxima);
    if (EstadoProceso != 0) return termina();
  } while (violada && NITOPT < kPasosEscalado);
  if (NITOPT < kPasosEscalado) {
    std::string l1 = "Se ha obtenido un diseño con violación máxima: ";
    l1.resize(47, ' ');
    l1 += rt::formatea1("F8.4", {maxima});
    std::string l2 = "en " + rt::formatea1("I2", {static_cast<long long>(NITOPT)}) + " iteraciones de Escalado de Diseño";
    const std::vector<std::string> l = {l1, l2};
    AVISOSF("INFORMACION", l, 60, 2);
  } else {
    const std::vector<std::string> l = {"Realizado el número máximo de iteraciones (10) en Escalado de Diseño"};
    AVISOSF("ATENCION", l, 80, 1);
  }
  termina();
}

void mp_EscalV() {
  bool vigentes = false;
  {
    diseno::ParDiseno par;
    if (!par.ok() || !diseno::leeL("REST_V", vigentes)) return ErrorIrrecuperable("mp_EscalV");
  }
  int estado = 0;
  M_ESCD(vigentes ? 0 : 1, estado);
}

}  // namespace korvane

// The unit factors of the concrete checks, and what they share.
#include "checks/checks.h"
#include "checks/hormigon.h"
#include "files/files.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

int UNI_H(double& fl, double& ff, double& fa, double& fs, double& fm) {
  // Padding to four characters lets the stored name match the blank-filled literals below.
  const std::string s = rellena(paramsControl.SISUNI, 4);
  if (s == "mt  ") {
    // Forces, stresses and moments in tonnes become kiloponds, so 2.5 turns into 2500; lengths and
    // areas are already metric.
    fl = 1.0, ff = 1000.0, fa = 1.0, fs = 1000.0, fm = 1000.0;
    return 0;
  }
  if (s == "mkp ") {
    fl = ff = fa = fs = fm = 1.0;
    return 0;
  }
  hormigon::registro({" ** ERROR **"});
  hormigon::registro({"    unidades *", std::string_view(s), " * no validas"});
  ErrorIrrecuperable("UNI_H");
  return 1;
}

namespace hormigon {

// A constructor cannot return the status, so ok carries it; the factors are meaningful only when
// it is true.
Unidades::Unidades() { ok = UNI_H(l, f, a, s, m) == 0; }

}  // namespace hormigon

namespace comprobacion {

void registro(std::initializer_list<rt::Valor> valores) {
  if (IFERR != 0) rt::escribeLinea(IFERR, rt::listaLibre(valores));
}

// The constant result lets a caller report and fail in one statement, return falla(...).
int falla(const char* rutina) {
  ErrorIrrecuperable(rutina);
  return 1;
}

}  // namespace comprobacion
}  // namespace korvane

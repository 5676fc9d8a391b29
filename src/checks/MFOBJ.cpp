// MFOBJ: the objective value of the current design (length, surface, volume, weight or cost of
// the members, or the cost of concrete members).
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/evaluacion.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

namespace {

using namespace evaluacion;

// Computes the design's objective and stores it in FOBJ. MFOBJ reads the function word TFUN, loads
// the cost tables only for COST and COSC, and lets FOBVPC add up the elements; COSH goes to a hook
// instead. Element data come through the evaluacion helpers, so while an evaluation runs the
// answers are kept for the constraints that follow. FOBVPC writes fobj only on success, and its
// unknown-word branch is reached only when there is at least one element.
bool FOBVPC(const std::vector<std::string>& tcos, const std::vector<float>& cost, const std::string& tfun,
            double& fobj) {
  auto falla = [] {
    ErrorIrrecuperable("FOBVPC");
    return false;
  };
  int ne = 0;
  double d = 0;
  std::string t;
  if (inf_pc_a(0, "NE", ne, d, t) != 0) return falla();
  double longitud = 0, superficie = 0, volumen = 0, peso = 0, coste = 0;
  for (int e = 1; e <= ne; ++e) {
    std::string tipo;
    if (!elementoA(e, "TIPA", tipo)) return falla();
    double s = 0, l = 0;
    // Plane bars measure like space bars.
    const TipoElemento* clase = tipoDeElemento(tipo);
    if (clase != nullptr && clase->barra()) {
      // For a bar s is the area and l the length. A plane element fills s from LONG and l from
      // ESPB, so the sums below use s * l for both kinds.
      if (!elementoD(e, "LONG", l) || !elementoD(e, "A", s)) return falla();
    } else if (clase != nullptr && clase->plano()) {
      if (!elementoD(e, "LONG", s) || !elementoD(e, "ESPB", l)) return falla();
    } else {
      errores({"**ERROR**", "  Tipo de elemento *" + tipo + "* no válido"});
      return falla();
    }
    int g = 0;
    double rho = 0;
    // Both values are asked whatever the objective, so a failed answer stops even a plain length
    // sum.
    if (!elementoE(e, "KPG", g) || !elementoD(e, "Rho", rho)) return falla();
    if (tfun == "PESO") {
      peso += s * l * rho;
    } else if (tfun == "COST" || tfun == "COSC") {
      // Groups count from 1 and the tables from 0, hence g - 1 below.
      if (g < 1 || g > static_cast<int>(cost.size())) return falla();
      const double f = cost[static_cast<std::size_t>(g - 1)];
      const std::string& c = tcos[static_cast<std::size_t>(g - 1)];
      // The word of the group chooses what its factor multiplies. With s = 0.01, l = 4, rho = 7850
      // and f = 2, CPUL adds 8, CPUS 0.02, CPUV 0.08 and CPUP 628.
      if (c == "CPUL") coste += l * f;
      else if (c == "CPUS") coste += s * f;
      else if (c == "CPUV") coste += s * l * f;
      else if (c == "CPUP") coste += s * l * rho * f;
      else {
        errores({" ** ERROR ** ", " Factor de coste " + c + " no va lido"});
        return falla();
      }
    } else if (tfun == "LONG") {
      longitud += l;
    } else if (tfun == "SUPE") {
      superficie += s;
    } else if (tfun == "VOLU") {
      volumen += s * l;
    } else {
      errores({" ** ERROR ** ", " Funcion Objetivo " + tfun + " no valida"});
      return falla();
    }
  }
  // Only the total chosen by tfun has been added to; the last branch serves both COST and COSC.
  if (tfun == "VOLU") fobj = volumen;
  else if (tfun == "SUPE") fobj = superficie;
  else if (tfun == "LONG") fobj = longitud;
  else if (tfun == "PESO") fobj = peso;
  else fobj = coste;
  return true;
}

}  // namespace

void MFOBJ() {
  std::string tfun;
  if (LECMDA1("TFUN", tfun) != 0) return ErrorIrrecuperable("MFOBJ");
  // Padding to four characters lets the comparisons below match whole words.
  tfun = rellena(tfun, 4);
  if (tfun == "LONG" || tfun == "SUPE" || tfun == "VOLU" || tfun == "PESO" || tfun == "COST" || tfun == "COSC") {
    std::vector<std::string> tcos;
    std::vector<float> cost;
    if (tfun == "COST" || tfun == "COSC") {
      int p = 0, n1 = 0, n2 = 0, n3 = 0, w = 0;
      std::string tipo;
      if (LECMDA("TCOS", tcos, 4) != 0 || BUSCA("COST", p) != 0 || TAMANO("COST", n1, n2, n3, tipo, w) != 0)
        return ErrorIrrecuperable("MFOBJ");
      for (int i = 0; i < n1; ++i) cost.push_back(realMD(p + i));
    }
    double f = 0;
    // FOBVPC has already reported its failure, so a plain return is enough and FOBJ keeps its
    // former value.
    if (!FOBVPC(tcos, cost, tfun, f)) return;
    int p = 0;
    if (BUSCA("FOBJ", p) != 0) return ErrorIrrecuperable("MFOBJ");
    dobleMD(p) = f;
  } else if (tfun == "COSH") {
    if (!enganchesComprobaciones.FOBJ_H) return ComprobacionNoDisponible("FOBJ_H");
    // A failing hook ends the step here without a further report from this function.
    if (enganchesComprobaciones.FOBJ_H() != 0) return;
  } else {
    errores({" **ERROR**", "   Funcion Objetivo *" + tfun + "* no valida"});
    return ErrorIrrecuperable("MFOBJ");
  }
  // "COSC" is the tower's own cost: the foundations enter through the derivatives of their
  // actions (the coupling of the derivative driver), not through this value.
}

}  // namespace korvane

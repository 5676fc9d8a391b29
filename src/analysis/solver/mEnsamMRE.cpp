// Assembly of the band stiffness matrix from the element matrices.
#include <algorithm>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/interno.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"

namespace korvane {

using namespace analisis;

namespace {

// Element loop and diagonal scan of the one-block matrix. 0 done (also after an interruption),
// 1 failed (message written).
int ENSAM(int unidad, int archivo, int informe) {
  const auto& c = Contadores;
  auto& bq = bloques();
  const int neqb = c.NEQB, banda = c.ANCHOBANDA, nblox = c.NBLOX, ne = c.NE, neq = c.NEQ;
  Solver.numCon = 1.0;
  double suma = 0.0;
  if (archivo) rt::rebobina(unidad);
  std::fill(bq.rga.begin(), bq.rga.end(), 0.0);
  // One cursor per group: records never span two groups, and a group's shape gives theirs.
  int ultimo = 0;
  for (int g = 1; g <= c.NGE; ++g) {
    const int* igru = E(busca("IGRU")) + 4 * (g - 1);
    CursorBloques bloque;
    bloque.unidad = unidad;
    bloque.archivo = archivo != 0;
    bloque.nblox = nblox;
    bloque.n = archivo ? filasElemento(igru[0], igru[3]) : extension1("ML");
    bloque.m = archivo ? bloque.n * (bloque.n + 1) / 2 : extension1("RIG");
    bloque.elementos = igru[1];
    const int primero = ultimo + 1;
    ultimo += igru[1];
    for (int e = primero; e <= ultimo && e <= ne; ++e) {
      if (const int s = bloque.siguiente(); s != 0) {
        avisos("SEGUIR",
               {"** ERROR ** En ensamblaje", "   Fallo en lectura del archivo IERI",
                "   Unidad:" + ent(unidad, 4) + ", para el elemento:" + ent(e, 6) +
                    " iostat:" + ent(s, 4)},
               80);
        return 1;
      }
      if (e >= 5000 && (e % 5000 == 0 || e == ne)) {
        estado("Ensam., bq:" + ent(1, 3) + "/" + ent(c.NBLOQS, 3) + ", kE:" + ent(e, 6));
        if (!sigue()) return 0;
      }
      sumaElementoBloques(1, bq.rga.data(), bq.rgb.data(), neqb, banda, bloque.ml(), bloque.n,
                          bloque.rig());
    }
  }
  // Diagonal scan: non-positive stiffness and the spread between smallest and largest.
  const double* a = bq.rga.data();
  Solver.pivMin = Solver.pivMax = a[0];
  Solver.ecPivMin = Solver.ecPivMax = 1;
  for (int i = 1; i <= neqb && i <= neq; ++i) {
    const double v = a[i - 1];
    if (v < Solver.pivMin) Solver.pivMin = v, Solver.ecPivMin = i;
    if (v > Solver.pivMax) Solver.pivMax = v, Solver.ecPivMax = i;
    suma += v;
    if (v <= 0.0 && informe)
      AVISO1("SEGUIR", "Rigidez = " + num(v, "E12.4") + ", ecuación = " + ent(i, 6) +
                           ", bloque = " + ent(1, 4));
  }
  const double minimo = 1e-12 * Solver.tolPivote;
  const double divisor = Solver.pivMin >= minimo ? Solver.pivMin : minimo;
  Solver.numCon = std::max(Solver.numCon, Solver.pivMax / divisor);
  if (std::log10(Solver.numCon) > Solver.maxLog10) {
    EstadoProceso = 1;
    int nudoMin = 0, gdlMin = 0, nudoMax = 0, gdlMax = 0;
    mNudoGDLL(Solver.ecPivMin, nudoMin, gdlMin);
    mNudoGDLL(Solver.ecPivMax, nudoMax, gdlMax);
    if (AvisosAnalisis || AvisosPivote)
      avisos("SEGUIR",
             {"** ERROR ** En el ensamblaje de la Matriz de rigidez",
              "   PivMin  = " + num(Solver.pivMin, "1PE14.6") + ", gdlg = " +
                  ent(Solver.ecPivMin, 6) + ", nudo/gdll =" + ent(nudoMin, 6) + "/" +
                  ent(gdlMin, 1) + ")",
              "   PivMax  = " + num(Solver.pivMax, "1PE14.6") + ", gdlg = " +
                  ent(Solver.ecPivMax, 6) + ", nudo/gdll =" + ent(nudoMax, 6) + "/" +
                  ent(gdlMax, 1) + ")",
              "   sumDiag = " + num(suma, "1PE14.6"),
              "   Log10(NúmCon) = " + num(std::log10(Solver.numCon), "F8.3") +
                  " > maxLog10(NúmCon) = " + num(Solver.maxLog10, "F8.3")},
             70);
  }
  return 0;
}

}  // namespace

void mEnsamMRE(int& ok, int informe) {
  estado("mEnsamMRE ...");
  const auto& c = Contadores;
  if (c.NEQ == 0) return;
  const bool enMemoria = matricesEnMemoria();
  if (enMemoria ? (!existe("ML") || !existe("RIG")) : [] {
        int hay = 0;
        EXISTF("IERI", hay);
        return hay == 0;
      }()) {
    avisos("SEGUIR",
           {"** ERROR ** En ensamblaje",
            enMemoria ? "   No existen las matrices de rigidez de los elementos"
                      : "   No existe el archivo de matrices de rigidez de los elementos"},
           80);
    EstadoProceso = 1;
    return;
  }
  if (c.NBLOQS != 1) {
    // The band matrix of this model does not fit one block of the heap budget.
    avisos("SEGUIR",
           {"** ERROR ** En ensamblaje",
            "   La matriz de rigidez necesita " + std::to_string(c.NBLOQS) +
                " bloques: análisis por bloques no disponible"},
           80);
    EstadoProceso = 1;
    return;
  }
  int hay = 0;
  if (EXISTF("RIBL", hay) != 0 || (hay && BORRAF("RIBL") != 0)) {
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  auto& bq = bloques();
  bq.factorValido = false;
  try {
    bq.rga.assign(static_cast<std::size_t>(c.NEQB) * c.ANCHOBANDA, 0.0);
    bq.rgb.assign(1, 0.0);
  } catch (const std::bad_alloc&) {
    bq.rga.clear();
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  int unidad = 0;
  if (!enMemoria && ABRE("IERI", "U", unidad) != 0) {
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  const int r = ENSAM(unidad, enMemoria ? 0 : 1, informe);
  if (!enMemoria) CIERRA("IERI");
  if (r != 0) {
    // A matrix that was not read whole is never factorised.
    ok = 0;
    EstadoProceso = 1;
    if (!informe) ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  if (EstadoProceso != 0) return;
  if (static_cast<long long>(c.NEQ) * c.ANCHOBANDA <= LimiteMatrizMemoria) {
    const int p = creaC("Kred", "D", c.NEQ, c.ANCHOBANDA, 1, "mEnsamMRE");
    if (!p) return;
    double* k = D(p);
    for (int j = 0; j < c.ANCHOBANDA; ++j)
      for (int i = 0; i < c.NEQ; ++i)
        k[i + static_cast<std::size_t>(c.NEQ) * j] =
            bq.rga[i + static_cast<std::size_t>(c.NEQB) * j];
  }
}

}  // namespace korvane

// Assembly of the band stiffness matrix from the element matrices.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/elements/archivo_elementos.h"
#include "analysis/mensajes.h"
#include "analysis/solver/bloques.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"

namespace korvane {

using namespace analisis;

namespace {

// Diagonal scan of one block of the pass (equations after `inicio`, block number `bloque`):
// non-positive stiffness is reported, and the smallest and largest values are kept.
void exploraDiagonal(const double* a, int neqb, int neq, int inicio, int bloque, int informe,
                     double& suma) {
  for (int i = 1; i <= neqb && inicio + i <= neq; ++i) {
    const double v = a[i - 1];
    const int q = inicio + i;
    if (v < Solver.pivMin) Solver.pivMin = v, Solver.ecPivMin = q;
    if (v > Solver.pivMax) Solver.pivMax = v, Solver.ecPivMax = q;
    suma += v;
    if (v <= 0.0 && informe)
      AVISO1("SEGUIR", "Rigidez = " + num(v, "E12.4") + ", ecuación = " + ent(q, 6) +
                           ", bloque = " + ent(bloque, 4));
  }
}

// Condition test of the pass: the spread of the diagonal met so far.
void pruebaCondicion(double suma) {
  const double minimo = 1e-12 * Solver.tolPivote;
  const double divisor = Solver.pivMin >= minimo ? Solver.pivMin : minimo;
  Solver.numCon = std::max(Solver.numCon, Solver.pivMax / divisor);
  if (std::log10(Solver.numCon) <= Solver.maxLog10) return;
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

// Passes over the elements, each building a pair of blocks (block k in rga, k + 1 in rgb) and,
// with several blocks, writing them to RIBL (unit ribl); elements whose equations all fell
// inside a pair are skipped by the later passes. 0 done (also after an interruption), 1 failed
// (message written).
int ENSAM(int unidad, int archivo, int ribl, int informe) {
  const auto& c = Contadores;
  auto& bq = bloques();
  const int neqb = c.NEQB, banda = c.ANCHOBANDA, nblox = c.NBLOX, ne = c.NE, neq = c.NEQ;
  const int nbloqs = c.NBLOQS;
  Solver.numCon = 1.0;
  double suma = 0.0;
  std::vector<char> hecho(static_cast<std::size_t>(std::max(ne, 1)), 0);
  for (int k = 1; k <= nbloqs; k += 2) {
    const bool segundo = k < nbloqs;
    if (archivo) rt::rebobina(unidad);
    std::fill(bq.rga.begin(), bq.rga.end(), 0.0);
    if (nbloqs >= 2 && neqb >= 1) std::fill(bq.rgb.begin(), bq.rgb.end(), 0.0);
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
          if (segundo)
            estado("Ensam, bqs:" + ent(k, 3) + "-" + ent(std::min(k + 1, nbloqs), 3) + "/" +
                   ent(nbloqs, 3) + ", kE:" + ent(e, 6));
          else
            estado("Ensam., bq:" + ent(k, 3) + "/" + ent(nbloqs, 3) + ", kE:" + ent(e, 6));
          if (!sigue()) return 0;
        }
        if (hecho[e - 1]) continue;
        hecho[e - 1] = static_cast<char>(sumaElementoBloques(
            k, bq.rga.data(), bq.rgb.data(), neqb, banda, bloque.ml(), bloque.n, bloque.rig()));
      }
    }
    // Diagonal scan: non-positive stiffness and the spread between smallest and largest.
    Solver.pivMin = Solver.pivMax = bq.rga[0];
    Solver.ecPivMin = Solver.ecPivMax = (k - 1) * neqb + 1;
    exploraDiagonal(bq.rga.data(), neqb, neq, (k - 1) * neqb, k, informe, suma);
    if (segundo) exploraDiagonal(bq.rgb.data(), neqb, neq, k * neqb, k + 1, informe, suma);
    pruebaCondicion(suma);
    if (nbloqs > 1) {
      const std::size_t bytes = bq.rga.size() * sizeof(double);
      for (int b = 0; b < (segundo ? 2 : 1); ++b) {
        const double* datos = b == 0 ? bq.rga.data() : bq.rgb.data();
        if (const int s = rt::escribeRegistro(ribl, datos, bytes); s != 0) {
          avisos("SEGUIR",
                 {"** ERROR ** En ensamblaje",
                  "   Fallo en escritura de rga o rgb en el archivo RIBL",
                  "   Unidad:" + ent(ribl, 4) + ", para el bloque:" + ent(k + b, 6) +
                      " iostat:" + ent(s, 4)},
                 80);
          return 1;
        }
      }
      // Buffered records reach the file now, so that a full disk fails this step.
      if (const int s = rt::vacia(ribl); s != 0) {
        avisos("SEGUIR",
               {"** ERROR ** En ensamblaje",
                "   Fallo en escritura de rga o rgb en el archivo RIBL",
                "   Unidad:" + ent(ribl, 4) + ", para el bloque:" + ent(k, 6) +
                    " iostat:" + ent(s, 4)},
               80);
        return 1;
      }
    }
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
  int hay = 0;
  if (EXISTF("RIBL", hay) != 0 || (hay && BORRAF("RIBL") != 0)) {
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  auto& bq = bloques();
  bq.factorValido = false;
  const bool varios = c.NBLOQS > 1;
  const std::size_t tam = static_cast<std::size_t>(c.NEQB) * c.ANCHOBANDA;
  try {
    bq.rga.assign(tam, 0.0);
    bq.rgb.assign(varios ? tam : 1, 0.0);
  } catch (const std::bad_alloc&) {
    bq.rga.clear();
    bq.rgb.clear();
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  int ribl = 0;
  if (varios && CREAF("RIBL", "U", ribl, static_cast<int>(std::min<std::size_t>(
                                             2 * tam, 2000000000))) != 0) {
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  int unidad = 0;
  if (!enMemoria && ABRE("IERI", "U", unidad) != 0) {
    if (varios) CIERRA("RIBL");
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  const int r = ENSAM(unidad, enMemoria ? 0 : 1, ribl, informe);
  if (!enMemoria) CIERRA("IERI");
  if (varios) {
    // The blocks are on the file now; the heap keeps nothing of them.
    CIERRA("RIBL");
    bq.rga.clear();
    bq.rgb.clear();
    bq.rga.shrink_to_fit();
    bq.rgb.shrink_to_fit();
  }
  if (r != 0) {
    // A matrix that was not read or written whole is never factorised.
    ok = 0;
    EstadoProceso = 1;
    if (varios) BORRAF("RIBL");
    if (!informe) ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  if (EstadoProceso != 0) {
    // An interrupted or ill-conditioned assembly leaves no matrix to factorise.
    if (varios) BORRAF("RIBL");
    return;
  }
  // A copy of an earlier matrix would be shown as this one's.
  if (varios && existe("Kred") && BORRA("Kred") != 0) {
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  if (!varios && static_cast<long long>(c.NEQ) * c.ANCHOBANDA <= LimiteMatrizMemoria) {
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

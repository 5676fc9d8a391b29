// Factorisation of the band matrix, and the node and degree of freedom of an equation.
#include "analysis/analysis.h"
#include "analysis/interno.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"

namespace korvane {

using namespace analisis;

namespace {

int informesPivote = 0;  // zero-pivot reports since start-up

void informePivote(double pivote, int ecuacionBloque, int bloque, int ecuacionGlobal) {
  const bool caja = AvisosPivote != 0;
  if (!caja && informesPivote >= 100) return;
  ++informesPivote;
  int nudo = 0, gdl = 0;
  mNudoGDLL(ecuacionGlobal, nudo, gdl);
  static const char* nombres[6] = {"DX", "DY", "DZ", "GX", "GY", "GZ"};
  const std::string nombreGdl = gdl >= 1 && gdl <= 6 ? nombres[gdl - 1] : "  ";
  avisos(caja ? "SEGUIR" : "IFERR",
         {"** ERROR ** En la triangularización de la matriz de rigidez",
          "   Pivote <= 0 (" + num(pivote, "EN12.3") + ")",
          "   Ecuación" + ent(ecuacionGlobal, 6) + " global. Ecuación" + ent(ecuacionBloque, 6) +
              " del bloque" + ent(bloque, 4),
          "   Corresponde al GDL " + nombreGdl + " del nudo " + ent(nudo, 6)},
         80);
}

}  // namespace

void mNudoGDLL(int ecuacion, int& nudo, int& gdl) {
  if (!existe("NUDI")) {
    if (AvisosPivote) AVISO1("SEGUIR", "Falta informacion de numeracion de nudos");
    return;
  }
  if (!existe("NECU")) {
    if (AvisosPivote) AVISO1("SEGUIR", "Falta informacion de los números de ecuaciones");
    return;
  }
  const int numax = elementos("NUDI"), filas = extension1("NECU");
  const int* nudi = E(busca("NUDI"));
  const int* necu = E(busca("NECU"));
  for (int n = 1; n <= numax; ++n) {
    const int r = nudi[n - 1];
    if (r < 1 || r > filas) continue;
    for (int j = 1; j <= 6; ++j)
      if (necu[(r - 1) + filas * (j - 1)] == ecuacion) {
        nudo = n;
        gdl = j;
        return;
      }
  }
}

void MTRIAN(double& pivMin, int& ok, int modoFallo, int& error, int informarTodos) {
  error = 0;
  const auto& c = Contadores;
  if (c.NEQ == 0) return;
  auto& bq = bloques();
  const std::size_t tam = static_cast<std::size_t>(c.NEQB) * c.ANCHOBANDA;
  if (c.NBLOQS != 1 || bq.rga.size() != tam) {
    avisos("SEGUIR", {"***ERROR () En triangularizacion", "   Falta la matriz de rigidez RIBL"},
           60);
    ok = 0;
    error = 1;
    if (!modoFallo) ErrorIrrecuperable("MTRIAN");
    return;
  }
  int hay = 0;
  if (EXISTF("RITB", hay) != 0 || (hay && BORRAF("RITB") != 0)) {
    ErrorIrrecuperable("MTRIAN");
    error = 1;
    return;
  }
  const int pLoco = creaC("LOCO", "E", c.NEQB + c.ANCHOBANDA - 1, 1, 1, "MTRIAN");
  if (!pLoco) {
    error = 1;
    return;
  }
  bq.factorValido = false;
  perfilBloque(bq.rga.data(), c.NEQB, c.ANCHOBANDA, E(pLoco));
  bool singular = false;
  const int r = factorizaBloque(
      bq.rga.data(), c.NEQB, c.ANCHOBANDA, c.NEQ, E(pLoco), Solver.tolPivote, informarTodos,
      pivMin, singular, [](double p, int q) { informePivote(p, q, 1, q); },
      [&c](int q) {
        estado("FacAA, bq:" + ent(1, 4) + "/" + ent(c.NBLOQS, 4) + ", Ec:" + ent(q, 6) + "/" +
               ent(c.NEQB, 6));
        return sigue();
      });
  bq.rgb.clear();
  if (r == kInterrumpido) {
    // Half a factor is no factor: nothing may be solved with it.
    ok = 0;
    error = 3;
    return;
  }
  if (singular) {
    ok = 0;
    error = 2;
    return;
  }
  // The factor stays until the next factorisation: the solution and the sensitivity solves
  // read it as often as they need.
  bq.factorValido = true;
  bq.neqb = c.NEQB;
  bq.banda = c.ANCHOBANDA;
}

}  // namespace korvane

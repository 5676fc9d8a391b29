// Mutation of every child: jump mutation of single bits and creep mutation of a parameter by one
// increment, in rounds while the mutation filter refuses the child.
#include <algorithm>
#include <array>

#include "files/files.h"
#include "genetic/aleatorio.h"
#include "genetic/genetic.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"

namespace korvane {

namespace {

// One round of mutation of child j: jump mutation of its bits, then creep mutation of its
// parameters.
void ronda(int j, int& saltos, int& arrastres, bool escribe) {
  const ComunAG& g = comunAG;
  PoblacionAG& p = poblacionAG;
  std::int32_t* h = p.CROMHIJ.columna(j);
  ag::SorteoLocal sorteo;
  const int tope = ag::hasta(g.PMUTATE);
  for (int n = 1; n <= g.LONCROM; ++n) {
    if (sorteo.entero() > tope) continue;
    h[n - 1] = h[n - 1] == 0 ? 1 : 0;
    ++saltos;
    if (escribe)
      rt::escribeFormato(IFEVD, "'*** Jump mutation performed on individual  ',I4,', chromosome ',I3,' ***'",
                         {static_cast<long long>(j), static_cast<long long>(n)});
  }
  if (g.ICREEP == 0) return;
  for (int k = 1; k <= g.NPARAM; ++k) {
    if (sorteo.siguiente() > g.PCREEP) continue;
    const double r2 = sorteo.siguiente();
    // The step is one allowed value: on the integer, so that a catalogue parameter moves to its
    // neighbouring entry; past an end it turns back one value.
    const long long ultimo = g.NPOSIBL(k) - 1;
    long long n = EnteroParametroAG(h, k) + (r2 < 0.5 ? -1 : 1);
    if (n > ultimo) n = ultimo - 1;
    else if (n < 0) n = 1;
    PonEnteroParametroAG(h, k, n);
    p.PARHIJ(k, j) = ValorParametroAG(k, n);
    ++arrastres;
    if (escribe)
      rt::escribeFormato(IFEVD, "'*** Creep mutation performed on individual ',I4,', parameter  ',I3,' ***'",
                         {static_cast<long long>(j), static_cast<long long>(k)});
  }
}

}  // namespace

void mutate() {
  const ComunAG& g = comunAG;
  PoblacionAG& p = poblacionAG;
  int saltos = 0, arrastres = 0, evaluaciones = 0;
  double A = 0.0, B = 0.0;  // the penalised values before and after a round
  std::array<std::int32_t, kBitsMaxAG> antes{};
  const int rondas = std::max(g.MITERFILTERM, 1);
  const bool escribe = g.NOWRITE == 0 && IFEVD != 0;
  for (int j = 1; j <= g.NPOPSIZ; ++j) {
    std::int32_t* h = p.CROMHIJ.columna(j);
    for (int r = 1; r <= rondas; ++r) {
      std::copy(h, h + g.LONCROM, antes.begin());
      ronda(j, saltos, arrastres, escribe);
      if (g.MITERFILTERM < 1) break;
      int aceptado = 1;
      if (g.FILTERMS) FilterAG("mutate", g.TIPOFILTERM.sv(), j, antes.data(), aceptado, A, B);
      FilterAG("mutate", g.TIPOFILTERM.sv(), 2, h, aceptado, B, A);
      if (g.FILTERM) ++evaluaciones;
      if (EstadoProceso != 0) return;  // the filter could not judge, or the user stopped
      if (aceptado == 1) break;
      // A refused child is not restored: the next round mutates it again.
      TEXAVS = rt::formatea1("'FilterM: iPop = ',I4,', nIter = ',I4,'/',I4,' nEvalF = ',I5",
                             {static_cast<long long>(j), static_cast<long long>(r),
                              static_cast<long long>(g.MITERFILTERM),
                              static_cast<long long>(evaluaciones)});
      BarraEstado(4, "TEXTO", TEXAVS);
      if (r == g.MITERFILTERM) {
        TEXAVS = rt::formatea1("'** ',I4,' iterations in Mutation'", {static_cast<long long>(r)});
        AVISOT("SEGUIR", TEXAVS);
      }
    }
  }
  if (escribe) {
    rt::escribeLinea(IFEVD, "");
    rt::escribeFormato(IFEVD, "'  Number of Jump Mutations  =',I5", {static_cast<long long>(saltos)});
    rt::escribeFormato(IFEVD, "'  Number of Creep Mutations =',I5", {static_cast<long long>(arrastres)});
  }
}

}  // namespace korvane

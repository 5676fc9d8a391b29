// The start of a run: the encoding data of its parameters, the seeded generator and the random
// initial population, each individual passed through the start-up filter.
#include <algorithm>
#include <string>

#include "files/files.h"
#include "genetic/aleatorio.h"
#include "genetic/genetic.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"

namespace korvane {

// Lays the parameters end to end as bit fields of one chromosome, then fills CROMPAD with random
// bits, drawing again while the filter rejects and attempts remain. The two sums tell whether some
// bit patterns encode no allowed value, in which case PosiblesAG repairs the population at the
// end. fallo is set only for a chromosome that is too long and is not cleared here; a stop during
// filtering shows in EstadoProceso, so a caller has to look at both.
void iniciaAG(double& sumaPosibles, double& sumaPotencias, int& fallo) {
  ComunAG& g = comunAG;
  CodificacionAG& c = codificacionAG;
  PoblacionAG& p = poblacionAG;
  sumaPosibles = 0.0;
  sumaPotencias = 0.0;
  if (g.NPARAM < 1) {
    g.LONCROM = 0;
  } else {
    int bit = 1;
    for (int k = 1; k <= g.NPARAM; ++k) {
      c.PARBASE(k) = g.PARMIN(k);
      c.PARRANGO(k) = g.PARMAX(k) - g.PARMIN(k);
      // The settings were checked: at least two allowed values, at most 2^30.
      c.PARINCR(k) = c.PARRANGO(k) / (g.NPOSIBL(k) - 1);
      // The smallest number of bits whose patterns cover the values: 5 values take 3 bits, adding
      // 5 to one sum and 8 to the other. The sums are equal only if every NPOSIBL is a power of
      // two.
      int nb = 1;
      while (nb < 30 && (1LL << nb) < g.NPOSIBL(k)) ++nb;
      c.NBITSPAR(k) = nb;
      c.BITINICIAL(k) = bit;
      bit += nb;
      sumaPosibles += g.NPOSIBL(k);
      sumaPotencias += static_cast<double>(1LL << nb);
    }
    g.LONCROM = bit - 1;
    // Tested before any bit is drawn, because a column of CROMPAD has room for kBitsMaxAG
    // elements.
    if (g.LONCROM > kBitsMaxAG) {
      AVISOT("ATENCION", rt::formatea1("1X,'ERROR: nchrome > nchrmax.  Set nchrmax >= ',I6",
                                       {static_cast<long long>(g.LONCROM)}));
      fallo = 1;
      return;
    }
  }
  if (sumaPosibles < sumaPotencias && g.MICROGA == 1 && IFEVD != 0)
    for (const char* l : {" WARNING: for some cases, a considerable performance",
                          "    reduction has been observed when running a non-",
                          "    optimal number of bits with the micro-GA.",
                          "    if possible, use values for nposibl of 2**n,",
                          "    e.g. 2, 4, 8, 16, 32, 64, etc.  See readMe file."})
      rt::escribeLinea(IFEVD, l);

  double r = 0.0;
  // The number r is not used: the call is there for its effect on the generator, which a negative
  // IDUM restarts, so it must precede the first SorteoLocal copy.
  AleatorioAG(g.IDUM, r);
  std::array<std::int32_t, kBitsMaxAG> ultimoAceptado{};
  int sorteados = 0;
  const int intentos = g.MITERFILTERI >= 2 ? g.MITERFILTERI : 1;
  for (int j = 1; j <= g.NPOPSIZ; ++j) {
    std::int32_t* cj = p.CROMPAD.columna(j);
    for (int t = 1; t <= intentos; ++t) {
      {
        // This block closes before the filter runs, so the shared generator is up to date by then.
        ag::SorteoLocal sorteo;
        const int mitad = ag::desde(0.5);
        for (int b = 0; b < g.LONCROM; ++b) cj[b] = sorteo.entero() >= mitad ? 1 : 0;
      }
      ++sorteados;
      int aceptado = 1;
      double celda = 0.0;
      FilterAG("iniciaAG", g.TIPOFILTERI.sv(), j, cj, aceptado, celda, celda);
      if (EstadoProceso != 0) return;  // the filter could not judge, or the user stopped
      if (aceptado == 1) {
        std::copy(cj, cj + g.LONCROM, ultimoAceptado.begin());
        break;
      }
      // With MITERFILTERI at 0 this is never true, and the single draw stays even when rejected.
      if (t == g.MITERFILTERI) {
        const std::string tipo(recorta(g.TIPOFILTERI.sv()));
        AVISOT("SEGUIR_NoA",
               rt::formatea1("'*** Max. iters. (',I4,', ',A8,') individuo:',I4,', se adopta uno anterior'",
                             {static_cast<long long>(g.MITERFILTERI), std::string_view(tipo),
                              static_cast<long long>(j)}));
        // All zeros is taken as nothing accepted yet, and the last rejected draw then stays in
        // place.
        if (std::any_of(ultimoAceptado.begin(), ultimoAceptado.begin() + g.LONCROM,
                        [](std::int32_t b) { return b != 0; }))
          std::copy(ultimoAceptado.begin(), ultimoAceptado.begin() + g.LONCROM, cj);
      }
      BarraEstado(4, "TEXTO",
                  rt::formatea1("'FilterI: iPop = ',I4,', nIter = ',I4,'/',I4,', nEvalF = ',I6",
                                {static_cast<long long>(j), static_cast<long long>(t),
                                 static_cast<long long>(g.MITERFILTERI),
                                 static_cast<long long>(sorteados)}));
    }
  }
  // Comes after the filter, so a repaired chromosome can differ from the one that was accepted.
  if (sumaPosibles < sumaPotencias) PosiblesAG(p.PARPAD, p.CROMPAD);
}

}  // namespace korvane

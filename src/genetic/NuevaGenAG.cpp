// The children become the parents, with elitism; and the micro-GA restart of a population that
// has lost its diversity.
#include <algorithm>
#include <string>

#include "files/files.h"
#include "genetic/aleatorio.h"
#include "genetic/genetic.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"

namespace korvane {

namespace {

// A slot from 1 to NPOPSIZ: with 50 individuals, r = 0.37 gives 1 + 18 = 19. The min covers r =
// 1.0, which would otherwise give 51.
int casillaAleatoria() {
  int uno = 1;
  double r = 0.0;
  AleatorioAG(uno, r);
  return std::min(1 + static_cast<int>(comunAG.NPOPSIZ * r), comunAG.NPOPSIZ);
}

void copia(const std::int32_t* de, int j) {
  std::copy(de, de + comunAG.LONCROM, poblacionAG.CROMPAD.columna(j));
}

void elitista(std::string_view texto, int casilla) {
  if (EscrituraAG && IFEVD != 0)
    rt::escribeFormato(IFEVD, "1X,A,I4", {texto, static_cast<long long>(casilla)});
}

}  // namespace

// The elite chromosomes must not point into CROMPAD, since the copy below overwrites it.
void NuevaGenAG(int ielite, double sumaPosibles, double sumaPotencias, const std::int32_t* mejor,
                const std::int32_t* mejorValido) {
  const ComunAG& g = comunAG;
  PoblacionAG& p = poblacionAG;
  // Done before the copy and the comparisons, so that a change made to the children also reaches
  // the parents and the search for the elites.
  if (sumaPosibles < sumaPotencias) PosiblesAG(p.PARHIJ, p.CROMHIJ);
  bool hayMejor = false, hayMejorValido = false;
  for (int i = 1; i <= g.NPOPSIZ; ++i) {
    const std::int32_t* h = p.CROMHIJ.columna(i);
    std::copy(h, h + g.LONCROM, p.CROMPAD.columna(i));
    hayMejor = hayMejor || std::equal(h, h + g.LONCROM, mejor);
    hayMejorValido = hayMejorValido || std::equal(h, h + g.LONCROM, mejorValido);
  }
  auto coloca = [](const std::int32_t* elite, std::string_view texto) {
    const int s = casillaAleatoria();
    copia(elite, s);
    elitista(texto, s);
    return s;
  };
  switch (ielite) {
    // An elite that some child already carries bit for bit is not placed again, which saves a
    // child from being overwritten.
    case 1:
      if (!hayMejor) coloca(mejor, "Elitist reproduction (best) to individual: ");
      break;
    case 2:
      if (!hayMejorValido) coloca(mejorValido, "Elitist reproduction (best valid) to individual: ");
      break;
    case 3: {
      int s1 = 0;
      if (!hayMejor) {
        s1 = casillaAleatoria();
        copia(mejor, s1);
        // When both elites are the same individual, one copy serves for the two and no second slot
        // is drawn.
        if (g.IMEJOR == g.IMEJORVG) {
          elitista("Elitist reproduction (best = best valid) to individual: ", s1);
          break;
        }
        elitista("Elitist reproduction (best) to individual: ", s1);
      }
      if (!hayMejorValido) {
        // The best valid design never takes the slot that the best has just been given.
        int s2 = casillaAleatoria();
        // On a clash the next slot is taken, or the previous one at the end: of 50, slot 7 moves
        // to 8 and slot 50 to 49. The max keeps the index at 1 in a population of one.
        if (s1 != 0 && s2 == s1) s2 = s1 == g.NPOPSIZ ? std::max(g.NPOPSIZ - 1, 1) : s1 + 1;
        copia(mejorValido, s2);
        elitista("Elitist reproduction (best valid) to individual: ", s2);
      }
      break;
    }
    default:
      break;
  }
}

void MicroAG(int ngenact, double sumaPosibles, double sumaPotencias, const std::int32_t* mejor,
             const std::int32_t* mejorValido) {
  const ComunAG& g = comunAG;
  PoblacionAG& p = poblacionAG;
  long long distintos = 0;
  for (int i = 1; i <= g.NPOPSIZ; ++i) {
    const std::int32_t* c = p.CROMPAD.columna(i);
    for (int n = 0; n < g.LONCROM; ++n) distintos += c[n] != mejor[n] ? 1 : 0;
  }
  // A population of one, or chromosomes without bits, has nothing to measure: no restart.
  const double divisor = static_cast<double>(g.NPOPSIZ - 1) * g.LONCROM;
  // NPOPSIZ - 1 because the best itself, when it is among the parents, adds no differences. With 5
  // individuals of 30 bits the divisor is 120, so 6 differing bits give 0.05, shown as 5.000%.
  const double frac = divisor > 0.0 ? distintos / divisor : 1.0;
  TEXAVS = rt::formatea1("'difFrac= ',F8.3,'%'", {100.0 * frac});
  AVISOT("SEGUIR", TEXAVS);
  if (frac >= g.MINDIFFRAC) return;
  {
    ag::SorteoLocal sorteo;
    const int mitad = ag::desde(0.5);
    for (int i = 1; i <= g.NPOPSIZ; ++i) {
      std::int32_t* c = p.CROMPAD.columna(i);
      for (int n = 0; n < g.LONCROM; ++n) c[n] = sorteo.entero() >= mitad ? 1 : 0;
    }
  }
  // The elites go in after the redraw, which would erase them. With IELITE 3 and 5 individuals the
  // best valid takes slot 1 and the best slot 3.
  switch (g.IELITE) {
    case 1: copia(mejor, 1); break;
    case 2: copia(mejorValido, 1); break;
    case 3:
      copia(mejorValido, 1);
      copia(mejor, g.NPOPSIZ / 2 + 1);
      break;
    default: break;
  }
  if (sumaPosibles < sumaPotencias) PosiblesAG(p.PARPAD, p.CROMPAD);
  TEXAVS = rt::formatea1("'¡¡¡ Restart micro-population at generation',I5,' !!!'",
                         {static_cast<long long>(ngenact)});
  if (IFEVD != 0) rt::escribeLinea(IFEVD, TEXAVS);
  AVISOT("SEGUIR", TEXAVS);
}

}  // namespace korvane

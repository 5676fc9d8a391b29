// The genetic algorithm's own random numbers: a subtractive generator of modulus 4,000,000
// whose numbers are the differences of the entries drawn 55 and 24 steps before.
#include <cstdlib>

#include "genetic/aleatorio.h"
#include "genetic/genetic.h"

namespace korvane {

namespace ag {

GeneradorAG generador;

namespace {
constexpr long long kModulo = 4000000;
constexpr long long kDesplazamiento = 1618033;
}  // namespace

// Leaves the cursors on the first entry to draw (the caller draws without advancing them).
void iniciaGenerador(long long semilla) {
  GeneradorAG& t = generador;
  t.iniciado = true;
  // The remainder takes the sign of the dividend; a seed beyond the offset would give a
  // negative start, and the table would leave [0, M) so that numbers fell outside [0, 1):
  // the start is brought into [0, M), which leaves every seed up to the offset as it was.
  long long a = (kDesplazamiento - std::llabs(semilla)) % kModulo;
  if (a < 0) a += kModulo;
  long long T[56] = {};
  T[55] = a;
  long long b = 1;
  for (int i = 1; i <= 54; ++i) {
    const int p = (21 * i) % 55;
    T[p] = b;
    b = a - b;
    if (b < 0) b += kModulo;
    a = T[p];
  }
  for (int pasada = 0; pasada < 4; ++pasada)
    for (int i = 1; i <= 55; ++i) {
      T[i] -= T[1 + (i + 30) % 55];
      if (T[i] < 0) T[i] += kModulo;
    }
  for (int i = 1; i <= 55; ++i) t.T[i] = static_cast<int>(T[i]);
  t.c1 = 1;
  t.c2 = 32;
}

int hasta(double p) {
  long long a = static_cast<long long>(p * 4e6);
  if (a < -1) a = -1;
  if (a > kModulo - 1) a = kModulo - 1;
  while (a + 1 <= kModulo - 1 && (a + 1) * 2.5e-7 <= p) ++a;
  while (a >= 0 && a * 2.5e-7 > p) --a;
  return static_cast<int>(a);
}

int desde(double p) {
  long long a = static_cast<long long>(p * 4e6);
  if (a < 0) a = 0;
  if (a > kModulo) a = kModulo;
  while (a > 0 && (a - 1) * 2.5e-7 >= p) --a;
  while (a < kModulo && a * 2.5e-7 < p) ++a;
  return static_cast<int>(a);
}

}  // namespace ag

void AleatorioAG(int& semilla, double& r) {
  ag::GeneradorAG& t = ag::generador;
  if (semilla < 0 || !t.iniciado) {
    ag::iniciaGenerador(semilla);
    semilla = 1;
    int a = t.T[t.c1] - t.T[t.c2];
    if (a < 0) a += 4000000;
    t.T[t.c1] = a;
    r = a * 2.5e-7;
    return;
  }
  r = ag::siguiente();
}

}  // namespace korvane

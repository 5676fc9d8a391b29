// The state of the GA's random-number generator, seen by the operators' inner loops, which
// draw one number per bit: AleatorioAG with the seed 1 is the next number of the sequence.
#pragma once

namespace korvane::ag {

struct GeneradorAG {
  int T[56] = {};  // entries 1..55, each in [0, 4,000,000)
  int c1 = 0, c2 = 0;
  bool iniciado = false;
};
extern GeneradorAG generador;

// The start of the sequence from a seed (its magnitude).
void iniciaGenerador(long long semilla);

// The integer a of the next number, which is a x 2.5e-7 (the generator started with seed 1
// when it never was).
inline int siguienteEntero(GeneradorAG& t) {
  if (!t.iniciado) {
    iniciaGenerador(1);
    t = generador;
  } else {
    if (++t.c1 == 56) t.c1 = 1;
    if (++t.c2 == 56) t.c2 = 1;
  }
  int a = t.T[t.c1] - t.T[t.c2];
  if (a < 0) a += 4000000;
  t.T[t.c1] = a;
  return a;
}
inline double siguiente(GeneradorAG& t) { return siguienteEntero(t) * 2.5e-7; }
inline double siguiente() { return siguiente(generador); }

// The largest integer a (from -1) whose number a x 2.5e-7 is at most p, so that "number <= p"
// is "a <= hasta(p)" to the last bit; and the smallest (up to 4,000,000) whose number is at
// least p.
[[nodiscard]] int hasta(double p);
[[nodiscard]] int desde(double p);

// A copy of the generator for an inner loop that writes chromosomes: the loop's stores cannot
// touch the copy, which the compiler then keeps in registers. The copy goes back at its end.
class SorteoLocal {
 public:
  SorteoLocal() : t_(generador) {}
  ~SorteoLocal() { generador = t_; }
  SorteoLocal(const SorteoLocal&) = delete;
  SorteoLocal& operator=(const SorteoLocal&) = delete;
  double siguiente() { return ag::siguiente(t_); }
  int entero() { return ag::siguienteEntero(t_); }

 private:
  GeneradorAG t_;
};

}  // namespace korvane::ag

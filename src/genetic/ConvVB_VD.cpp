// The value of a discrete parameter of the genetic algorithm from its integer or from its
// continuous value: catalogue kinds (tables of sizes), stiffener spacings, integers.
#include <array>
#include <string>
#include <vector>

#include "files/files.h"
#include "genetic/genetic.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

// Turns one parameter into its discrete value. The kind is first looked up among the three tables;
// once it is found, mode REAL takes the first entry that reaches the continuous value, and mode
// ENT uses the integer as an index. Kinds SRIG and NENT work from the continuous value whatever
// the mode. An unknown kind or mode returns 1, while running past a table returns 0 with fuera set
// and the last entry in valmax.
constexpr std::array<double, 64> kCamp = {
    1.62, 1.8,  1.99, 2.13, 2.38, 2.62, 2.88, 2.93, 3.09, 3.13, 3.38, 3.47, 3.55,
    3.63, 3.84, 3.87, 3.88, 3.47, 3.55, 3.63, 3.84, 3.87, 3.88, 4.18, 4.22, 4.49,
    4.59, 4.8,  4.97, 5.12, 5.74, 7.22, 7.97, 11.5, 13.5, 13.9, 14.2, 15.5, 16,
    16.9, 18.8, 19.9, 22,   22.9, 26.5, 30,   33.5, 33.5, 33.5, 33.5, 33.5, 33.5,
    33.5, 33.5, 33.5, 33.5, 33.5, 33.5, 33.5, 33.5, 33.5, 33.5, 33.5, 33.5};
constexpr std::array<double, 32> kAISC = {0.1, 0.1, 0.2, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9,
                                          1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0,
                                          2.1, 2.2, 2.3, 2.4, 2.5, 2.6, 2.8, 3.0, 3.2, 3.4};
constexpr std::array<double, 8> kESP1 = {0.6, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4, 3.0};

struct Catalogo {
  const double* valores;
  int N;  // entries
  // Scaled indices end at S - 1: for Camp that is 46, the first of the repeated 33.5 entries.
  int S;  // index scale
};

bool catalogo(std::string_view tipo, Catalogo& c) {
  if (mismaPalabra(tipo, "Camp")) c = {kCamp.data(), 64, 47};
  else if (mismaPalabra(tipo, "AISC")) c = {kAISC.data(), 32, 30};
  else if (mismaPalabra(tipo, "ESP1")) c = {kESP1.data(), 8, 8};
  else return false;
  return true;
}

void muestra(const std::vector<std::string>& lineas) {
  for (std::size_t i = 0; i < lineas.size() && i < LINAVS.size(); ++i) LINAVS[i] = lineas[i];
  AVISOS("ATENCION", lineas, 50, static_cast<int>(lineas.size()));
}

}  // namespace

int ConvVB_VD(int n, int nposibl, std::string_view tipo, double valcont, double& valor,
              int& fuera, double& valmax, std::string_view tipodisc) {
  fuera = 0;
  Catalogo c{};
  if (catalogo(tipo, c)) {
    if (mismaPalabra(tipodisc, "REAL")) {
      // The factor absorbs rounding: for ESP1, 1.1 gives 1.2, and 1.2000001 still gives 1.2
      // instead of 1.5.
      for (int e = 0; e < c.N; ++e)
        if (valcont <= 1.000001 * c.valores[e]) {
          valor = c.valores[e];
          return 0;
        }
      // valor keeps what the caller put in it, so fuera must be read before valor is used.
      fuera = 1;
      valmax = c.valores[c.N - 1];
      return 0;
    }
    if (mismaPalabra(tipodisc, "ENT")) {
      int i = n;
      if (nposibl != c.N) {
        // The 0.9999 keeps the last integer below S: ESP1 with nposibl 4 maps n = 3 to 7.9992,
        // index 7, value 3.0, and n = 0 to index 1, value 0.8.
        const float x = static_cast<float>(n + 1) * 0.9999f * static_cast<float>(c.S) /
                        static_cast<float>(nposibl);
        i = static_cast<int>(x);
      }
      if (i >= 0 && i <= c.N - 1) {
        valor = c.valores[i];
        return 0;
      }
      fuera = 1;
      valmax = c.valores[c.N - 1];
      muestra({mismaPalabra(tipo, "AISC") ? "En ConvVB_VD para AISC" : "En ConvVB_VD",
               rt::formatea1("'   No hay valor discreto == kVD= ',I4", {static_cast<long long>(i + 1)}),
               rt::formatea1("'   Número máximo=',I4", {static_cast<long long>(c.N)}),
               rt::formatea1("'   Valor discreto máximo=',F10.4", {valmax})});
      return 0;
    }
    muestra({"En ConvVB_VD", "   Modo de discretización no válido: " + std::string(tipodisc),
             "   Modos válidos: ENT, REAL"});
    return 1;
  }
  if (mismaPalabra(tipo, "SRIG")) {
    // Stiffener spacings 1000/m, m = 1..10; a value below the smallest spacing takes it.
    for (int m = 1; m <= 10; ++m)
      if (valcont >= 1000.0 / m - 0.000001) {
        // The quotient loses its decimals: 400 is first reached at m = 3 and gives 333.
        valor = static_cast<int>(1000.0 / m);
        return 0;
      }
    valor = 100.0;
    return 0;
  }
  if (mismaPalabra(tipo, "NENT")) {
    // Truncates toward zero, so 3.99 gives 3.
    valor = static_cast<double>(static_cast<long long>(valcont));
    return 0;
  }
  muestra({"En ConvVB_VD", "   Tipo de discretización no válida: " + std::string(tipo),
           "   Tipos válidos: Camp, AISC, ESP1, NENT, SRIG"});
  return 1;
}

}  // namespace korvane

// The material values of the design: every material link evaluated at the design variables and
// written into the model's material table (MAPROM, EAPROM).
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

// Turns the design variables into material constants. For each link row, EAPROM finds the property
// column from its type word, sums a constant and products of variable powers, and stores the
// result in PROM at the row's material. MAPROM gathers the arrays and sizes and passes them on. A
// bad type word or material number raises the unrecoverable error, with the rows before it already
// written.
int EAPROM(const double* VDIS, double* PROM, int filas, int terminos, int factores, const int* INMD,
           const std::vector<std::string>& TIPM, const float* SUMM, const float* FACM, const int* INVM,
           const float* EXVM, int NPM, int IFERR) {
  static constexpr const char* kPalabras[6] = {"E   ", "G   ", "Nu  ", "Rho ", "Alfa", "SigE"};
  for (int l = 0; l < filas; ++l) {
    // A row beyond the end of TIPM gets a blank word, which matches no property and is refused
    // below. The match is exact, including case and trailing blanks.
    const std::string tipo = rellena(l < static_cast<int>(TIPM.size()) ? TIPM[static_cast<std::size_t>(l)] : "", 4);
    int columna = 0;
    for (int c = 0; c < 6 && columna == 0; ++c)
      if (tipo == kPalabras[c]) columna = c + 1;
    if (columna == 0) {
      rt::escribeLinea(IFERR, "** ERROR **");
      rt::escribeLinea(IFERR, "   Tipo de Material " + tipo + " no valido");
      ErrorIrrecuperable("EAPROM");
      return 1;
    }
    const int m = INMD[l];
    // A material outside the table is refused: nothing is written outside PROM.
    if (m < 1 || m > NPM) {
      rt::escribeLinea(IFERR, "** ERROR **");
      rt::escribeLinea(IFERR, rt::listaLibre({std::string_view("   Material "), static_cast<long long>(m),
                                              std::string_view(" fuera de 1 a"), static_cast<long long>(NPM)}));
      ErrorIrrecuperable("EAPROM");
      return 1;
    }
    // Example: SUMM 5, one coefficient 2 and a variable of value 3 with exponent 2 give 5 + 2 * 9
    // = 23.
    double valor = SUMM[l];
    for (int j = 0; j < terminos; ++j) {
      const double coef = FACM[l + filas * j];
      if (coef == 0) continue;
      double producto = 1;
      for (int f = 0; f < factores; ++f) {
        const int k = l + filas * j + filas * terminos * f;
        // Unused factor slots leave the product at 1, so a term without variables adds just its
        // coefficient.
        if (INVM[k] > 0) producto *= std::pow(VDIS[INVM[k] - 1], static_cast<double>(EXVM[k]));
      }
      valor += coef * producto;
    }
    // PROM is stored by columns of NPM rows: material 3, "Rho " (column 4) and NPM 10 give index 2
    // + 30 = 32. The value replaces what was there, so of two rows for the same material and
    // property the later one wins.
    PROM[(m - 1) + static_cast<long>(NPM) * (columna - 1)] = valor;
  }
  return 0;
}

void MAPROM() {
  auto falla = [] { ErrorIrrecuperable("MAPROM"); };
  diseno::ParDiseno par;
  int filas = 0, terminos = 0, factores = 0, palabras = 0, npm = 0, nim = 0;
  std::string tipo, t;
  double d = 0;
  std::vector<std::string> tipm;
  // The shape of INVM sets the strides for FACM and EXVM too, so these must be laid out alike; NPM
  // serves both as the limit for material numbers and as the row count of PROM.
  if (!par.ok() || TAMANO("INVM", filas, terminos, factores, tipo, palabras) != 0 ||
      inf_pc_a(0, "NPM", npm, d, t) != 0 || inf_pc_a(0, "NIM", nim, d, t) != 0 || LECMDA("TIPM", tipm, 4) != 0)
    return falla();
  int vdis = 0, inmd = 0, summ = 0, facm = 0, invm = 0, exvm = 0, prom = 0;
  if (BUSCA("VDIS", vdis) != 0 || BUSCA("INMD", inmd) != 0 || BUSCA("SUMM", summ) != 0 ||
      BUSCA("FACM", facm) != 0 || BUSCA("INVM", invm) != 0 || BUSCA("EXVM", exvm) != 0 || BUSCA("PROM", prom) != 0)
    return falla();
  // A failed computation has raised its unrecoverable error itself.
  static_cast<void>(EAPROM(&dobleMD(vdis), &dobleMD(prom), filas, terminos, factores, &enteroMD(inmd), tipm,
                           &realMD(summ), &realMD(facm), &enteroMD(invm), &realMD(exvm), npm, IFERR));
}

}  // namespace korvane

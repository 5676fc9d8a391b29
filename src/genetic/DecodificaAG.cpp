// The binary encoding of the GA parameters: parameter k occupies NBITSPAR(k) bits from its first
// bit, the first the most significant; its integer counts increments from the lower bound, and a
// discrete parameter turns it into its value. Allowed integers are 0 .. NPOSIBL(k) - 1.
#include <cmath>
#include <string>

#include "files/files.h"
#include "genetic/genetic.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

bool esContinuo(std::string_view tipo) {
  return tipo.substr(0, 2) == "No" || mismaPalabra(tipo, "CONT");
}

long long patrones(int k) { return 1LL << codificacionAG.NBITSPAR(k); }

}  // namespace

long long EnteroParametroAG(const std::int32_t* crom, int k) {
  const int nb = codificacionAG.NBITSPAR(k);
  if (nb <= 0) return 0;
  const std::int32_t* b = crom + (codificacionAG.BITINICIAL(k) - 1);
  long long n = 0;
  for (int i = 0; i < nb; ++i) n = 2 * n + (b[i] != 0 ? 1 : 0);
  return n;
}

void PonEnteroParametroAG(std::int32_t* crom, int k, long long n) {
  const int nb = codificacionAG.NBITSPAR(k);
  if (nb <= 0) return;
  if (n < 0) n = 0;
  if (n > patrones(k) - 1) n = patrones(k) - 1;
  std::int32_t* b = crom + (codificacionAG.BITINICIAL(k) - 1);
  for (int i = nb - 1; i >= 0; --i) {
    b[i] = static_cast<std::int32_t>(n & 1);
    n >>= 1;
  }
}

double ValorParametroAG(int k, long long n) {
  const CodificacionAG& c = codificacionAG;
  const double continuo = c.PARBASE(k) + static_cast<double>(n) * c.PARINCR(k);
  const std::string_view tipo = c.tipo(k).sv();
  if (esContinuo(tipo)) return continuo;
  const std::string_view modo = comunAG.TIPODISC.sv();
  const double valcont =
      (mismaPalabra(modo, "REAL") || mismaPalabra(tipo, "NENT") || mismaPalabra(tipo, "SRIG"))
          ? continuo
          : 0.0;
  double valor = continuo, valmax = 0.0;
  int fuera = 0;
  if (ConvVB_VD(static_cast<int>(n), comunAG.NPOSIBL(k), tipo, valcont, valor, fuera, valmax,
                modo) != 0) {
    // A kind or mode without a conversion gives no value: the run cannot go on with it.
    EstadoProceso = 1;
    return continuo;
  }
  return fuera == 1 ? valmax : valor;
}

void DecodificaCromosomaAG(const std::int32_t* crom, double* par) {
  for (int k = 1; k <= comunAG.NPARAM; ++k)
    par[k - 1] = ValorParametroAG(k, EnteroParametroAG(crom, k));
}

void DecodificaAG(int j, ParametrosAG& par, CromosomasAG& crom) {
  DecodificaCromosomaAG(crom.columna(j), par.columna(j));
}

void CodificaAG(int j, int k, ParametrosAG& par, CromosomasAG& crom) {
  const CodificacionAG& c = codificacionAG;
  if (c.PARINCR(k) == 0.0 || c.NBITSPAR(k) <= 0) return;
  const double x = std::round((par(k, j) - c.PARBASE(k)) / c.PARINCR(k));  // halves away from 0
  long long n = 0;
  if (x >= static_cast<double>(patrones(k))) n = patrones(k) - 1;
  else if (x > 0.0) n = static_cast<long long>(x);
  PonEnteroParametroAG(crom.columna(j), k, n);
}

// The test is on the integer, not on the decoded value: a catalogue value says nothing of
// whether its integer is allowed.
void PosiblesAG(ParametrosAG& par, CromosomasAG& crom) {
  const ComunAG& g = comunAG;
  for (int j = 1; j <= g.NPOPSIZ; ++j) {
    std::int32_t* cj = crom.columna(j);
    for (int k = 1; k <= g.NPARAM; ++k) {
      if (g.NPOSIBL(k) == patrones(k) || EnteroParametroAG(cj, k) <= g.NPOSIBL(k) - 1) continue;
      int uno = 1;
      double r = 0.0;
      AleatorioAG(uno, r);
      PonEnteroParametroAG(cj, k, static_cast<long long>(g.NPOSIBL(k) * r));
      if (g.NOWRITE == 0 && IFEVD != 0)
        rt::escribeFormato(IFEVD, "'*** Parameter adjustment to individual ',I4,', parameter ',I3,' ***'",
                           {static_cast<long long>(j), static_cast<long long>(k)});
    }
    DecodificaAG(j, par, crom);
  }
}

int CompruebaTiposAG() {
  bool catalogo = false;
  for (int k = 1; k <= comunAG.NPARAM; ++k) {
    const std::string_view tipo = codificacionAG.tipo(k).sv();
    if (esContinuo(tipo) || mismaPalabra(tipo, "NENT") || mismaPalabra(tipo, "SRIG")) continue;
    if (mismaPalabra(tipo, "Camp") || mismaPalabra(tipo, "AISC") || mismaPalabra(tipo, "ESP1")) {
      catalogo = true;
      continue;
    }
    double v = 0, vmax = 0;
    int fuera = 0;
    // Asked for its report of the kind it does not know; the run fails here.
    static_cast<void>(ConvVB_VD(0, 2, tipo, 0.0, v, fuera, vmax, comunAG.TIPODISC.sv()));
    EstadoProceso = 1;
    return 1;
  }
  const std::string_view modo = comunAG.TIPODISC.sv();
  if (catalogo && !mismaPalabra(modo, "ENT") && !mismaPalabra(modo, "REAL")) {
    double v = 0, vmax = 0;
    int fuera = 0;
    // Asked for its report of the mode it does not know; the run fails here.
    static_cast<void>(ConvVB_VD(0, 2, "Camp", 0.0, v, fuera, vmax, modo));
    EstadoProceso = 1;
    return 1;
  }
  return 0;
}

}  // namespace korvane

// The reduction of the constraint set (MREDRE) of a sizing problem of 20,000 bars in 10 load
// states: 200,000 stress constraints of 1,000 design properties (a model holds 1,000 property
// sets at the most), each property keeping its 4 smallest constraints as mandatory, the values
// spread over -0.5 .. 1.5 so that the threshold search has to run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"

#include "carga_diseno.h"
#include "modelo_cadena.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

constexpr int kBarras = 20'000, kEstados = 10, kConjuntos = 1000;

std::string modelo() {
  return banco::cadenaDiseno(kBarras, kEstados, kConjuntos, "TIPO = TENSION ELEMENTOS = 1 A " + std::to_string(kBarras) + "\n",
                             ".>REDUCCION DEL PROBLEMA DE DISENO.\n REDENR = NO\n VMAXRO = 0.3\n NMINRO = 100\n"
                             " NMAXRO = 4000\n NMINRP = 1\n.*.>.EOF.\n");
}

// The problem loaded, the result vectors made and the constraint vector written as the
// evaluation of the stress block writes it: code 1, row, load state.
void carga() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  banco::cargaDiseno("reduccion", modelo());
  // The order arrays of the frame's start-up.
  banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
  int p = 0;
  for (auto [nombre, n] : {std::pair{"OFDA", 25}, {"OSIS", 25}, {"OIAO", 15}, {"ORDA", 15}}) {
    banco::exige(CREA_0(nombre, "A", n, 1, 1, p), "CREA_0");
    banco::exige(ESCMDA(nombre, std::vector<std::string>(static_cast<std::size_t>(n), "****"), 4), "ESCMDA");
  }
  banco::exige(CREA_0("KRES", "E", 1, 1, 1, p), "CREA_0");
  banco::exige(CREA_0("ILLA", "E", 1, 1, 1, p), "CREA_0");
  banco::vectoresDeResultados();
  int nrest = 0;
  banco::exige(LECMDE1("NREST", nrest), "LECMDE1");
  if (EstadoProceso != 0 || nrest != kBarras * kEstados) std::abort();
  std::vector<double> rest(static_cast<std::size_t>(nrest));
  std::vector<int> irest(static_cast<std::size_t>(nrest) * 4, 0);
  unsigned x = 12345;
  for (int k = 0; k < nrest; ++k) {
    x = x * 1103515245u + 12345u;
    rest[static_cast<std::size_t>(k)] = -0.5 + 2.0 * ((x >> 8) & 0xffff) / 65535.0;
    irest[static_cast<std::size_t>(k)] = 1;
    irest[static_cast<std::size_t>(k + nrest)] = k % kBarras + 1;
    irest[static_cast<std::size_t>(k + 2 * nrest)] = k / kBarras + 1;
  }
  banco::exige(ESCMDD("REST", rest), "ESCMDD");
  banco::exige(ESCMDE("I_REST", irest), "ESCMDE");
}

void BM_MREDRE(benchmark::State& s) {
  carga();
  int retenidas = 0;
  for (auto _ : s) {
    banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
    MREDRE();
    if (EstadoProceso != 0) s.SkipWithError("MREDRE");
    std::vector<int> icon(6);
    banco::exige(LECMDE("ICON", icon), "LECMDE");
    retenidas = icon[0];
  }
  s.counters["retenidas"] = retenidas;
}
BENCHMARK(BM_MREDRE)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

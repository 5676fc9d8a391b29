// Copies of the analysis numbering and results into the program's own arrays (NECU and VGRA of
// the design side, ESF and TEN of the shared side), and of the design's coordinates back into
// the analysis model.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "programa/programa.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using namespace analisis;

namespace {

// Saves the caller's owner pair and sets another; restores it when asked.
struct Par {
  std::string p1, p2;
  bool bien = false;
  Par() { bien = COGPREF(p1, p2) == 0; }
  bool pon(std::string_view a, std::string_view b) const { return PONPREF(a, b) == 0; }
  bool restaura() const { return PONPREF(p1, p2) == 0; }
};

}  // namespace

void MCIA_QZKV() {
  Par par;
  auto falla = [&] {
    AVISO1("SEGUIR", "En conversión inf. análisis QZ->KV (MCIA_QZKV)");
    EstadoProceso = 1;
  };
  if (!par.bien || !par.pon("Pemo", "90")) return falla();
  if (!existe("NUDI") || !existe("NECU") || !existe("VGRA")) {
    avisos("SEGUIR",
           {"** ERROR **. Faltan datos de PEMO, para convertir a datos de KORVANE",
            "   Falta: NUDI, NECU y/o VGRA"},
           80);
    return falla();
  }
  const int nu = Contadores.NU, numax = elementos("NUDI"), necs = Contadores.NECS;
  const int estadosVgra = extension1("VGRA");
  // Node numbers with gaps: the copy is indexed by node number up to the highest one, unused
  // numbers holding zeros, so that no node is lost and no row 0 is read.
  const int filas = std::max(nu, numax);
  std::vector<int> necu(static_cast<std::size_t>(filas) * 6, 0);
  {
    const int* nudi = E(busca("NUDI"));
    const int* origen = E(busca("NECU"));
    for (int i = 1; i <= numax; ++i) {
      const int r = nudi[i - 1];
      if (r < 1 || r > nu) continue;
      for (int j = 0; j < 6; ++j)
        necu[(i - 1) + static_cast<std::size_t>(filas) * j] = origen[(r - 1) + nu * j];
    }
  }
  const int nhc = std::max(NHC(), 1);
  std::vector<double> vgra(static_cast<std::size_t>(nhc) * 3, 0.0);
  {
    const double* origen = D(busca("VGRA"));
    for (int j = 0; j < 3; ++j)
      for (int s = 1; s <= std::min(necs, estadosVgra); ++s)
        vgra[(s - 1) + static_cast<std::size_t>(nhc) * j] = origen[(s - 1) + estadosVgra * j];
  }
  if (!par.pon("Korv", "ane")) return falla();
  const int pN = creaC("NECU", "E", filas, 6, 1, "MCIA_QZKV");
  if (!pN) return falla();
  std::copy(necu.begin(), necu.end(), E(pN));
  const int pV = creaC("VGRA", "D", nhc, 3, 1, "MCIA_QZKV");
  if (!pV) return falla();
  std::copy(vgra.begin(), vgra.end(), D(pV));
  if (!par.restaura()) return falla();
}

void MCIR_QZKV() {
  estado("Conversión de datos ...");
  Par par;
  auto falla = [&] {
    AVISO1("SEGUIR", "En conversión inf. Esf-Tens QZ->KV (MCIR_QZKV)");
    EstadoProceso = 1;
  };
  const int nhc = NHC(), ne = Contadores.NE;
  if (!par.bien || !par.pon("####", "####")) return falla();
  int nmes = 0, nmte = 0;
  double d = 0;
  std::string t;
  if (inf_pc_a(0, "NMES", nmes, d, t) != 0 || inf_pc_a(0, "NMTE", nmte, d, t) != 0) return falla();
  // Both tables are cleared before the copy: a state without results holds no old values.
  if (!creaC("ESF", "D", ne, nmes, nhc, "MCIR_QZKV") ||
      !creaC("TEN", "D", ne, 2 * nmte, nhc, "MCIR_QZKV"))
    return falla();
  // The worker copies under the analysis pair, element block by element block.
  if (!par.pon("Pemo", "90")) return falla();
  // Each element by the type of its group: a bar has its forces and, at its two ends, its
  // stresses; a plane element has its stresses alone, whose ninth value (von Mises) at the centre
  // and the four integration points takes the place of its forces. A model that mixes the two
  // gets both, each element its own.
  std::vector<char> barra(static_cast<std::size_t>(std::max(ne, 0)), 0);
  {
    int ultimo = 0;
    const int* igru = existe("IGRU") ? E(busca("IGRU")) : nullptr;
    for (int g = 0; igru && g < Contadores.NGE; ++g) {
      const int tipo = igru[4 * g], cuenta = std::max(igru[4 * g + 1], 0);
      for (int e = ultimo; e < ultimo + cuenta && e < ne; ++e) barra[e] = grupoDeBarras(tipo);
      ultimo += cuenta;
    }
  }
  for (int s = 1; s <= nhc; ++s) {
    const std::string es = nombre("ES", s), te = nombre("TE", s);
    const bool hayEs = !es.empty() && existe(es), hayTe = !te.empty() && existe(te);
    if (!hayEs && !hayTe) {
      avisos("SEGUIR",
             {"Faltan datos de PEMO (esfuerzos y tensiones)",
              "en el estado de carga " + std::to_string(s), "para convertir a datos de KORVANE"},
             50);
      AVISO1("SEGUIR", "En MCIR_MKH");
      EstadoProceso = 1;
      par.restaura();
      return;
    }
    const std::size_t bloque = static_cast<std::size_t>(ne);
    if (hayEs) {
      const int d1 = extension1(es), d2 = extension2(es);
      const int v = std::min(nmes, d1 * d2);
      const std::size_t lleno = static_cast<std::size_t>(d1) * d2;
      if (elementos(es) >= static_cast<int>(lleno * ne)) {
        const double* o = D(busca(es));
        double* destino = D(busca("ESF"));
        for (int e = 0; e < ne; ++e)
          if (barra[e])
            for (int k = 0; k < v; ++k)
              destino[e + bloque * k + bloque * nmes * (s - 1)] = o[lleno * e + k];
      }
    }
    if (hayTe) {
      const int d1 = extension1(te), d2 = extension2(te);
      const std::size_t lleno = static_cast<std::size_t>(d1) * d2;
      if (elementos(te) >= static_cast<int>(lleno * ne)) {
        const double* o = D(busca(te));
        double* ten = D(busca("TEN"));
        double* esf = D(busca("ESF"));
        for (int e = 0; e < ne; ++e) {
          if (barra[e]) {
            for (int j = 0; j < nmte && j < d1 && d1 + j < static_cast<int>(lleno); ++j) {
              ten[e + bloque * j + bloque * 2 * nmte * (s - 1)] = o[lleno * e + j];
              ten[e + bloque * (nmte + j) + bloque * 2 * nmte * (s - 1)] = o[lleno * e + d1 + j];
            }
          } else {
            for (int k = 0; k < 5 && k < nmes && 8 + d1 * k < static_cast<int>(lleno); ++k)
              esf[e + bloque * k + bloque * nmes * (s - 1)] = o[lleno * e + 8 + d1 * k];
          }
        }
      }
    }
  }
  if (!par.restaura()) return falla();
}

void MCI_KVQZ() {
  Par par;
  auto falla = [&](std::string_view texto) {
    if (!texto.empty()) AVISO1("SEGUIR", texto);
    AVISO1("SEGUIR", "En MCI_KVQZ");
    EstadoProceso = 1;
  };
  if (!par.bien || !par.pon("Korv", "ane")) return falla({});
  if (!existe("COOR")) return falla("Falta COOR de KORVANE para convertir KV->QZ");
  const int n = extension1("COOR");
  std::vector<double> programa(static_cast<std::size_t>(n) * 3);
  std::copy(D(busca("COOR")), D(busca("COOR")) + programa.size(), programa.begin());
  if (!par.pon("Pemo", "90")) return falla({});
  // The analysis model's own COOR, not the shared one.
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (!existe("COOR") || !existe("NUDI") || TAMANO("COOR", n1, n2, n3, tipo, palabras) != 0)
    return falla("Falta COOR y/o NUDI de PEMO para convertir KV->QZ");
  Contadores.NU = n1;
  const int numax = elementos("NUDI");
  const int* nudi = E(busca("NUDI"));
  double* coor = D(busca("COOR"));
  // Row i of the program side is node number i; numbers without a node are passed over.
  for (int i = 1; i <= n && i <= numax; ++i) {
    const int r = nudi[i - 1];
    if (r < 1 || r > n1) continue;
    for (int j = 0; j < 3; ++j)
      coor[(r - 1) + static_cast<std::size_t>(n1) * j] = programa[(i - 1) + static_cast<std::size_t>(n) * j];
  }
  if (!par.restaura()) return falla({});
}

}  // namespace korvane

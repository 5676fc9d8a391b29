// The derivative check: the derivatives of the current design computed analytically and by
// forward differences (the ordinary derivative evaluation run twice with the kinds replaced),
// their relative difference in percent listed on the results file. DFOB and DRES end as the
// user's own kind gives them.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

// Near zero an analytic value is given a sign and a size that the quotient can take.
double lejosDeCero(double x) {
  if (x > -1e-10 && x <= 0.0) return -1e-10;
  if (x > 0.0 && x < 1e-10) return 1e-10;
  return x;
}

// 200 (a - n) / (a + n): the difference relative to the mean, in percent. Opposite values have
// no mean to measure against; their difference is measured against the analytic value.
double diferencia(double a, double n) {
  const double s = a + n;
  if (s == 0.0) return a == 0.0 ? 0.0 : 100.0 * (a - n) / a;
  return 200.0 * (a - n) / s;
}

void lineas(const std::vector<double>& e) {
  std::string l;
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (i % 4 == 0) l = "  ";
    char b[32];
    std::snprintf(b, sizeof b, "%16.6f", e[i]);
    l += b;
    if (i % 4 == 3 || i + 1 == e.size()) diseno::escribe(IFSAL, l);
  }
}

}  // namespace

void EPCOMPD(int nvdis, std::span<double> dfoa, int m, std::span<double> drea, std::span<double> dfon,
             std::span<double> dren) {
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("EPCOMPD"); };
  std::vector<std::string> oder;
  if (!par.ok() || !diseno::leePalabras("ODER", oder) || oder.size() < 2) return falla();
  const std::vector<std::string> propias = oder;
  // The kinds are given back on every way out.
  struct Vuelta {
    const std::vector<std::string>& w;
    ~Vuelta() {
      const int e = EstadoProceso;
      diseno::ParDiseno p;
      diseno::escPalabras("ODER", w);
      EstadoProceso = e;
    }
  } vuelta{propias};
  auto copia = [&](const char* nombre, std::span<double> v, bool aArreglo) {
    if (v.empty()) return true;
    diseno::ParDiseno p;
    if (aArreglo) return ESCMDD(nombre, v) == 0;
    std::vector<double> x;
    if (!optim::leeD(nombre, x) || x.size() < v.size()) return false;
    std::copy_n(x.begin(), v.size(), v.begin());
    return true;
  };
  auto conTipos = [&](const char* tipo) {
    std::vector<std::string> w = propias;
    w[0] = w[1] = tipo;
    diseno::ParDiseno p;
    if (!diseno::escPalabras("ODER", w)) return falla(), false;
    intDER();
    return EstadoProceso == 0;
  };
  auto vuelca = [&](const char* titulo, const char* otro, std::span<double> v) {
    diseno::ParDiseno p;
    diseno::escribe(IFEVD, titulo);
    if (optim::existe(otro) && !v.empty() && ESCMDD(otro, v) != 0) return falla();
    // A line the evolution file cannot take breaks the file, and its confirmation says so.
    static_cast<void>(VUELCA("DRES", IFEVD));
    static_cast<void>(VUELCA(otro, IFEVD));
  };
  const std::string w1 = rellena(propias[0], 4);
  if (w1 == "DFF " || w1 == "DFC ") {
    if (!copia("DFOB", dfon, false) || !copia("DRES", dren, false)) return falla();
    if (!conTipos("ANA ")) return;
    if (!copia("DFOB", dfoa, false) || !copia("DRES", drea, false)) return falla();
    if (!copia("DFOB", dfon, true) || !copia("DRES", dren, true)) return falla();
  } else {
    optim::errores({" **ERROR**", "   Comprobacion de derivadas analiticas no valida"});
    if (!copia("DFOB", dfoa, false) || !copia("DRES", drea, false)) return falla();
    vuelca(" Derivadas analiticas", "DREA", drea);
    if (!conTipos("DFF ")) return;
    if (!copia("DFOB", dfon, false) || !copia("DRES", dren, false)) return falla();
    vuelca(" Derivadas numericas", "DREN", dren);
    if (!copia("DFOB", dfoa, true) || !copia("DRES", drea, true)) return falla();
    vuelca(" Derivadas analiticas", "DREA", drea);
  }
  for (double& a : dfoa) a = lejosDeCero(a);
  for (std::size_t j = 0; j < drea.size(); ++j) {
    const double a = lejosDeCero(drea[j]);
    if (a != drea[j]) drea[j] = dren[j] = a;
  }
  diseno::escribe(IFSAL, "");
  diseno::escribe(IFSAL, "");
  diseno::escribe(IFSAL, " Comparacion Derivadas Funcion Objetivo (%):");
  diseno::escribe(IFSAL, " " + std::string(44, '='));
  std::vector<double> e;
  for (int i = 0; i < nvdis; ++i)
    e.push_back(diferencia(dfoa[static_cast<std::size_t>(i)], dfon[static_cast<std::size_t>(i)]));
  lineas(e);
  diseno::escribe(IFSAL, "");
  diseno::escribe(IFSAL, "");
  diseno::escribe(IFSAL, " Comparacion Derivadas Restricciones (%):");
  diseno::escribe(IFSAL, " " + std::string(38, '='));
  const int ld = nvdis > 0 ? static_cast<int>(drea.size()) / nvdis : 1;
  for (int r = 1; r <= m; ++r) {
    char b[16];
    std::snprintf(b, sizeof b, "%4d", r);
    diseno::escribe(IFSAL, std::string("  Rest.: ") + b);
    e.clear();
    for (int k = 1; k <= nvdis; ++k) {
      const std::size_t j = static_cast<std::size_t>((r - 1) + ld * (k - 1));
      e.push_back(diferencia(drea[j], dren[j]));
    }
    lineas(e);
  }
}

void MP_COMPDER() {
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MP_COMPDER"); };
  std::vector<int> icpd, icon;
  if (!par.ok() || !optim::icpd(icpd) || !optim::icon(icon)) return falla();
  const int nvdis = icpd[2], m = icon[0];
  // The comparison arrays are the check's own; DRES has a row per constraint handed to the
  // solver (at least one).
  const int ld = std::max(optim::filas("DRES"), 1);
  if (m > ld) return falla();
  std::vector<double> dfoa(static_cast<std::size_t>(std::max(nvdis, 0))), dfon(dfoa.size());
  std::vector<double> drea(static_cast<std::size_t>(ld) * std::max(nvdis, 0)), dren(drea.size());
  const char* nombres[] = {"DFOA", "DREA", "DFON", "DREN"};
  const int filas[] = {std::max(nvdis, 1), ld, std::max(nvdis, 1), ld};
  for (int k = 0; k < 4; ++k) {
    int p = 0;
    if (optim::existe(nombres[k]) && BORRA(nombres[k]) != 0) return falla();
    if (CREA(nombres[k], "D", filas[k], k % 2 ? std::max(nvdis, 1) : 1, 1, p) != 0) return falla();
  }
  EPCOMPD(nvdis, dfoa, m, drea, dfon, dren);
  const int e = EstadoProceso;
  diseno::ParDiseno otra;
  bool borradas = true;
  for (const char* n : {"DREN", "DFON", "DREA", "DFOA"})
    if (BORRA(n) != 0) borradas = false;
  EstadoProceso = e;
  // A failed comparison has raised its unrecoverable error; the scratch arrays go all the same.
  if (!borradas && e == 0) falla();
}

}  // namespace korvane

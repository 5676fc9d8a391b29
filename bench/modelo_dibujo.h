// The models of the drawing benchmarks placed in the store as a load and an analysis leave
// them: a continuous frame beam of n bars, or a strip of n four-node plates, with results of
// one state; the view's options and attributes as after a load.
#pragma once
#include "analysis/analysis.h"
#include "frame/frame.h"
#include "info/info.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "view/view.h"
#include "estado_banco.h"

namespace korvane::banco {

inline int creaArregloDibujo(const char* nombre, const char* tipo, int n1, int n2 = 1, int n3 = 1) {
  int p = 0;
  banco::exige(CREA(nombre, tipo, n1, n2, n3, p), "CREA");
  return p;
}

// Nodes along x (and a second row at y = 1 for plates), every node free but the first two,
// one group of the family, one property set, results of one state.
inline void colocaModeloDibujo(int n, bool placas) {
  banco::exige(INICMD(40'000'000), "INICMD");
  IniEstadoModelo();
  IniEstadoResultados();
  IniEstadoResultados();
  auto& c = Contadores;
  const int nu = placas ? 2 * (n + 1) : n + 1;
  c.NU = c.NUMAX = nu;
  c.NE = n, c.NGE = 1, c.NPM = 1, c.NPG = 1, c.NIM = 8, c.NIP = 22, c.NECS = 1, c.mayorGrupo = n;
  c.NNR = 2;
  (placas ? c.hayEPTP : c.hayBNRE) = 1;
  c.tipoGrupo[0] = placas ? 3 : 2;
  banco::exige(PONPREF("Pemo", "90"), "PONPREF");
  int p = creaArregloDibujo("COOR", "D", nu, 3);
  for (int i = 0; i < nu; ++i) {
    dobleMD(p + i) = placas ? i % (n + 1) : i;
    dobleMD(p + i + nu) = placas ? i / (n + 1) : 0;
  }
  const int inicioCoor = p;
  p = creaArregloDibujo("NUDR", "E", 2);
  enteroMD(p) = 1;
  enteroMD(p + 1) = 2;
  p = creaArregloDibujo("NUDI", "E", nu);
  for (int i = 0; i < nu; ++i) enteroMD(p + i) = i + 1;
  // The node service reads the converted copies of the coordinates and equation numbers.
  for (const char* par : {"Pemo", "Korv"}) {
    banco::exige(PONPREF(par, par[0] == 'P' ? "90" : "ane "), "PONPREF");
    p = creaArregloDibujo("NECU", "E", nu, 6);
    for (int i = 0; i < nu; ++i)
      for (int k = 0; k < 6; ++k) enteroMD(p + i + nu * k) = i < 2 ? 0 : 6 * i + k + 1;
  }
  banco::exige(PONPREF("####", "####"), "PONPREF");
  const int q = creaArregloDibujo("COOR", "D", nu, 3);
  for (int i = 0; i < 3 * nu; ++i) dobleMD(q + i) = dobleMD(inicioCoor + i);
  banco::exige(PONPREF("Pemo", "90"), "PONPREF");
  const int K = placas ? 4 : 2;
  p = creaArregloDibujo("IGRU", "E", 4, 1);
  const int igru[4] = {placas ? 3 : 2, n, 0, K};
  for (int k = 0; k < 4; ++k) enteroMD(p + k) = igru[k];
  p = creaArregloDibujo("IE01", "E", n, K + 4);
  for (int e = 0; e < n; ++e) {
    const int nodos[6] = {e + 1, e + 2, placas ? n + 3 + e : 1, placas ? n + 2 + e : 1, 1, 1};
    for (int k = 0; k < K; ++k) enteroMD(p + e + n * k) = nodos[k];
    enteroMD(p + e + n * K) = 1;
    enteroMD(p + e + n * (K + 1)) = 1;
  }
  creaArregloDibujo("EPRE", "A8", 1, 2);
  p = creaArregloDibujo("PROE", "D", 1, 22);
  dobleMD(p) = 5.38e-3;
  creaArregloDibujo("PROM", "D", 1, 8);
  if (placas) {
    p = creaArregloDibujo("TE01", "D", 10, 9, n);
    for (int e = 0; e < n; ++e)
      for (int k = 0; k < 90; ++k) dobleMD(p + 90 * e + k) = e + k;
    p = creaArregloDibujo("TN01", "D", 10, nu);
    for (int i = 0; i < 10 * nu; ++i) dobleMD(p + i) = i % 977;
  } else {
    p = creaArregloDibujo("ES01", "D", 12, 2, n);
    for (int e = 0; e < n; ++e)
      for (int k = 0; k < 24; ++k) dobleMD(p + 24 * e + k) = (e % 101) - 50.0 + k;
  }
  HayResultados = 1;
  flagsModelo.SinElementos = 1;
  paramsControl.IDPU = "TOEF";
  ColoresIniciales();
  IniOpcionesDibujo();
  IniEstadoInteraccion();
  IniAtributosModelo();
  EstadoInterfaz.recalculaCaja = 1;
}

}  // namespace korvane::banco

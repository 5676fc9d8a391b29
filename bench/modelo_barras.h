// The common start of the bar models of the benchmarks: a fresh store and model state, the
// counts of one group of ne bars on nu nodes in nhc load states, the node rows and the group.
#pragma once
#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "estado_banco.h"

namespace korvane::banco {

inline int crea(const char* nombre, const char* tipo, int n1, int n2, int n3 = 1) {
  int p = 0;
  banco::exige(CREA(nombre, tipo, n1, n2, n3, p), "CREA");
  return p;
}

// tipoGrupo 1 truss bars, 2 frame bars; npg property sets. Leaves the pair "####"+"####".
inline void colocaBarras(int palabras, int ne, int nu, int tipoGrupo, int npg, int nhc, const char* sistema) {
  banco::exige(INICMD(palabras), "INICMD");
  IniEstadoModelo();
  IniEstadoResultados();
  paramsControl.SISUNI = sistema;
  auto& c = Contadores;
  c.NU = c.NUMAX = nu, c.NE = ne, c.NGE = 1, c.NPM = 1, c.NPG = npg, c.NIM = 8, c.NIP = 22;
  c.NECS = nhc;
  (tipoGrupo == 1 ? c.hayBNAE : c.hayBNRE) = 1;
  c.tipoGrupo[0] = tipoGrupo;
  banco::exige(PONPREF("Pemo", "90"), "PONPREF");
  int p = crea("NUDI", "E", nu, 1);
  for (int i = 0; i < nu; ++i) enteroMD(p + i) = i + 1;
  p = crea("IGRU", "E", 4, 1);
  const int igru[4] = {tipoGrupo, ne, 0, 2};
  for (int k = 0; k < 4; ++k) enteroMD(p + k) = igru[k];
  banco::exige(PONPREF("####", "####"), "PONPREF");
}

}  // namespace korvane::banco

// A space truss grid in the data language, for the tests that run the program on models of any
// size.
#pragma once
#include <string>

namespace korvane::prueba {

// nx x ny x nz nodes 1 m apart; the bars of every edge and one diagonal of every face; the bottom
// layer pinned, a lateral load of 1 kN at every top node (its windward columns are compressed).
inline std::string reticula(int nx, int ny, int nz) {
  auto id = [&](int i, int j, int k) { return 1 + i + nx * (j + ny * k); };
  std::string t = "*CONTROL DEL PROBLEMA\nTITU = \"Reticula espacial\"\nTIPEJ = AMEF\nPAEF = PEMO\nSISUNI = mkN\n"
                  "TIPEST = EE_NA\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n.*.>.EOF.\n>COORDENADAS\n";
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        t += std::to_string(id(i, j, k)) + " " + std::to_string(i) + " " + std::to_string(j) + " " +
             std::to_string(k) + "\n";
  t += ">RESTRICCIONES\nTODO GX GY GZ\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) t += std::to_string(id(i, j, 0)) + " DX DY DZ\n";
  t += ">MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 1.0E-3\n>ELEMENTOS\nGRUPO 1 BNA\n";
  int e = 0;
  auto barra = [&](int a, int b) { t += std::to_string(++e) + " " + std::to_string(a) + " " + std::to_string(b) + " 1 1\n"; };
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int n = id(i, j, k);
        if (i + 1 < nx) barra(n, id(i + 1, j, k));
        if (j + 1 < ny) barra(n, id(i, j + 1, k));
        if (k + 1 < nz) barra(n, id(i, j, k + 1));
        if (i + 1 < nx && j + 1 < ny) barra(n, id(i + 1, j + 1, k));
        if (i + 1 < nx && k + 1 < nz) barra(n, id(i + 1, j, k + 1));
        if (j + 1 < ny && k + 1 < nz) barra(n, id(i, j + 1, k + 1));
      }
  t += ">CARGAS\nESTADO 1 \"Lateral\"\nCARGAS EN NUDOS\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) t += std::to_string(id(i, j, nz - 1)) + " 1.0 0.0 0.0\n";
  return t + ">FIN\n";
}

}  // namespace korvane::prueba

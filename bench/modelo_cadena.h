// The chain of bars of the sizing benchmarks: n bars in a zigzag line, pinned at its first two
// nodes, one property set per bar in turn among `conjuntos`, a load at its last node in each
// state, one design variable and one area link per property set; `restricciones` are the lines of
// the stress block and `extra` what follows it.
#pragma once
#include <string>

namespace korvane::banco {

inline std::string cadenaDiseno(int barras, int estados, int conjuntos, const std::string& restricciones,
                                const std::string& extra = {}) {
  auto n = [](int i) { return std::to_string(i); };
  std::string t =
      "*CONTROL DEL PROBLEMA\nTITU = \"Cadena\"\nIDPU = TOEF\nTIPEJ = OPTIM\nPAEF = PEMO\nSISUNI = mkN\n"
      "TIPEST = EP_NA_XY\n>COORDENADAS\n";
  for (int i = 1; i <= barras + 1; ++i) t.append(n(i)).append(" ").append(n(i)).append(".0 ").append(n(i % 2)).append(".0\n");
  t += ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n2 DX DY\n>MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n";
  for (int i = 1; i <= conjuntos; ++i) t.append(n(i)).append(" 1.0E-3\n");
  t += ">ELEMENTOS\nGRUPO 1 BNA\n";
  for (int i = 1; i <= barras; ++i)
    t.append(n(i)).append(" ").append(n(i)).append(" ").append(n(i + 1)).append(" 1 ").append(n((i - 1) % conjuntos + 1)).append("\n");
  t += ">CARGAS\n";
  for (int h = 1; h <= estados; ++h)
    t.append("ESTADO ").append(n(h)).append(" \"S\"\nCARGAS EN NUDOS\n").append(n(barras + 1)).append(" 1 0\n");
  t.append(">FIN\n*VARIABLES DE DISENO\n 1 - ").append(n(conjuntos)).append(" A 0.1 1.0 100.0\nFIN\n>PROPIEDADES DE DISENO\n");
  for (int i = 1; i <= conjuntos; ++i)
    t.append(" ").append(n(i)).append(" ").append(n(i)).append(" RECT AREA 0.0 1\n 1.0 1 ").append(n(i)).append(" 1.0\n");
  t += "FIN\n>FUNCION OBJETIVO\nTIPF = PESO\nFIN\n>RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\n";
  return t + restricciones + "FIN\n" + extra;
}

}  // namespace korvane::banco

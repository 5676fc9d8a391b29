// SO_CIM2: the parameters of the stepped foundation that a study of its optimum may vary, the
// sides LADOA0 (1) and LADOB0 (2) of the rectangle of the tower's legs, which set the smallest
// steps the stubs need; the evaluation reads them from the foundation's state block.
#include <string>

#include "files/files.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "problems/problems.h"

namespace korvane {

void SO_CIM2(int& indice, double& valor, std::string_view modo) {
  const std::string m = rellena(modo, 4).substr(0, 4);
  double* parametro = indice == 1 ? &comunCIM.LADOA0 : indice == 2 ? &comunCIM.LADOB0 : nullptr;
  if (m == "INIP") {
    indice = ParametrosCIM2;
  } else if (m == "VP=P") {
    if (parametro) valor = *parametro;
  } else if (m == "P=VP") {
    if (parametro) *parametro = valor;
  } else {
    // The screen unit: nothing else of the problem is written there.
    for (const std::string& l : {std::string(), std::string(), std::string(" ** ERROR ** "),
                                 " Tipo de función = " + m + " = no válida"})
      rt::escribeLinea(6, l);
    ErrorIrrecuperable("SO_CIM2");
  }
}

}  // namespace korvane

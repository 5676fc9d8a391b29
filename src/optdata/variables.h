// The design variables as edatosg_kv reads them, before they are stored.
#pragma once
#include <string>
#include <vector>

namespace korvane::diseno {

struct VariablesLeidas {
  std::vector<double> dmin, dini, dmax;
  std::vector<std::string> nombre, tipo;  // 8 characters each
  std::vector<int> estado;                // 1 active, 0 inactive, -1 fixed
  std::vector<int> indv;                  // the design variable of each optimisation variable
  std::vector<int> vopt;                  // per design variable, its optimisation variable or 0
  // Transformation and scaling blocks.
  std::string trsvar = "OM1T    ", imptrsv = "NO  ";
  std::vector<double> vcd0, mtrsDiagonal;  // "DATO": read per design variable
  bool datoLeido = false;
  bool escalado = false;  // the scaling options were set (the transformation block exists)
  double scbo = 0.0, fe_fo = 0.0, scf = 0.0;
  std::string esfo = "    ", esre = "    ";
  std::vector<double> scg;
};

// Reads the variables block and then the transformation and scaling blocks. EstadoProceso 1
// on an error of the data (reported).
void edatosg_kv(VariablesLeidas& v);

}  // namespace korvane::diseno

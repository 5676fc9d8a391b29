// The constraint tables of a design problem as the readers build them, and the one rule that
// sizes the constraint vector from them (the reader's count and the evaluation's check).
#pragma once
#include <array>
#include <string>
#include <vector>

namespace korvane::diseno {

struct TablasRestricciones {
  int nhc = 0, npg = 0;
  std::vector<std::array<int, 6>> rt;   // I_RT: element, load state, kind code
  std::vector<std::array<int, 4>> rpg;  // I_RPG: macro-element, load state, kind
  std::vector<std::array<int, 4>> rpl;  // I_RPL
  std::vector<std::array<int, 3>> re;   // I_RE: element, 0, kind
  std::vector<std::array<int, 3>> rd;   // I_RD: node, component, load state
  std::vector<std::array<double, 2>> dadm;
  bool lred = false, lredpg = false, lredpl = false, lrede = false, lpandG = false, lasce = false;
  std::vector<int> estcRtp, estcRpg, estcRpl, estcRe, estcRd, estcReg;
  int nreg = 0;
  int nmep = 0;  // buckling macro-elements (design characteristics)
  std::string norma = "NO      ";
};

// Entries of the constraint vector, as the evaluation writes them: stresses, the rows whose load
// state is selected (NPG per selected state when grouped); buckling of elements, NMEP per load
// state; local buckling, its rows in every load state; slenderness, its rows (NPG when grouped)
// once, when a load state is selected; displacements, the rows of selected states; global
// stability, one per selected state.
[[nodiscard]] int TamanoVectorRestricciones(const TablasRestricciones& t);

}  // namespace korvane::diseno

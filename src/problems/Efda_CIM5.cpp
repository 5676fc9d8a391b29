// Efda_CIM5: the evaluation of one CIM5 design, its weighted cost and its constraints.
#include "problems/problemas_interno.h"

namespace korvane {

int Efda_CIM5(const ArgumentosEvaluacion& a) { return EvaluaProblema(a, Geom_CIM5, Costes_CIM5, RS_CIM5); }

}  // namespace korvane

// Where the shape design fills the steps of the design road.
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "shape/shape.h"

namespace korvane {

void RegistraForma() {
  enganchesDiseno.ModeloForma = CompruebaModeloForma;
  enganchesMapeo.ActModeloForma = ActModeloForma;
}

}  // namespace korvane

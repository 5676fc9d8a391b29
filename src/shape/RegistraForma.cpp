// Where the shape design fills the steps of the design road.
#include "optdata/optdata.h"
#include "shape/shape.h"

namespace korvane {

void RegistraForma() { enganchesDiseno.ModeloForma = CompruebaModeloForma; }

}  // namespace korvane

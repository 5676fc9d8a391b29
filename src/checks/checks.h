// Member checks and constraint evaluation: the services of the checks that the rest of the
// program reads.
#pragma once
#include <string_view>

namespace korvane {

// Buckling data of an element: "W1" or "W2" give in valores[0] the buckling coefficient of
// the element in its plane 1 or 2 (the factor of the compressive axial stress), status 0 when
// it is available. Until the buckling data are computed no coefficient is available: status 1
// and valores unchanged. "A_IM" and "C_IM" open and close the service. Result 0 answered, 1
// an unknown word (message written).
int Inf_Pandeo(int elemento, std::string_view palabra, int& status, double* valores);

}  // namespace korvane

// The intersection of two straight lines, which the mapping of the design variables onto the
// coordinates uses (a node placed where two lines of known nodes meet) and the shape design too.
#pragma once

namespace korvane {

// The point X where the line through A1, A2 meets the line through B1, B2 (three coordinates
// each; ndim 2 or 3 coordinates tested), within 1e-9. estado: 0 found, 1 a line of two equal
// points, 2 parallel or coincident, 3 skew; X = (0, 0, 0) unless 0. modo 1 or more writes the
// reason to the errors file; 2 also reports the unrecoverable error "intERE".
void intERE(const double A1[3], const double A2[3], const double B1[3], const double B2[3],
            int ndim, double X[3], int& estado, int modo);

}  // namespace korvane

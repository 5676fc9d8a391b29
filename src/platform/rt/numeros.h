// The number π of the program: one constant at the full precision of a double, and the shorter
// values with which some computations were worked out (the checks, the section properties, the
// special problems, the drawing of arcs and arrows), kept so that their results, listings and
// pictures stay as they were. Twice, half and a quarter of one of these are exact in binary.
#pragma once
#include <numbers>

namespace korvane {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kPi6 = 3.141592;         // six decimals
inline constexpr double kPi10 = 3.1415926536;    // ten decimals
inline constexpr double kPi11 = 3.14159265359;   // eleven decimals

}  // namespace korvane

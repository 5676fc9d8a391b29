// The number π of the program: one constant at the full precision of a double, and the shorter
// values with which some computations were worked out (the checks, the section properties, the
// special problems, the drawing of arcs and arrows), kept so that their results, listings and
// pictures stay as they were. Twice, half and a quarter of one of these are exact in binary.
// The same holds for the factors between degrees and radians below.
#pragma once
#include <numbers>

namespace korvane {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kPi6 = 3.141592;         // six decimals
inline constexpr double kPi9 = 3.141592654;      // nine decimals
inline constexpr double kPi10 = 3.1415926536;    // ten decimals
inline constexpr double kPi11 = 3.14159265359;   // eleven decimals
// Degrees in a radian, 180 / π, with eight decimals; and a degree in radians, π / 180, with nine.
inline constexpr double kGradosRadian8 = 57.29577951;
inline constexpr double kRadianGrado9 = 0.017453293;

}  // namespace korvane

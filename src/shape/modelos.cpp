// The four built-in shape models: MD_M1 .. MD_M4 create their arrays, and their worker writes the
// fixed tables, the weights, the control points, the superelements, the supernodes and the
// dependent points; DF_DMOD chooses the model that ID_MOD names; the load's check of ID_MOD.
#include <array>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/numeros.h"
#include "shape/shape.h"

namespace korvane {

namespace {

using P2 = std::array<double, 2>;
using E2 = std::array<int, 2>;
using E4 = std::array<int, 4>;
using E5 = std::array<int, 5>;
using E6 = std::array<int, 6>;
using E14 = std::array<int, 14>;

// The constant tables of one model, with all references counted from 1. The order inside a pair
// differs between tables: rec, bs, arco and pd give number then kind, so {30, 2} is control point
// 30, while cc and nse give kind then number, so {2, 5} is sample point 5. A new row must follow
// the order of its own table, or it names another point.
struct Modelo {
  const char* nombre;           // "MD_M1" ...
  std::vector<P2> pg, pf;
  std::vector<double> dir;
  // Each pc row gives base point, direction and two variables, with 0 when there is no second one;
  // row k places control point k. In model m1 {1, 2, 3, 0} starts at base point 1 and moves by
  // variable 3 along direction 2.
  std::vector<E4> pc, rec;
  std::vector<E2> cc;
  // May be empty: the array INF_ARCO is then neither created, looked up nor written.
  std::vector<E6> arco;
  int columnasBS;
  // Column 9 holds the count of interior points and their pairs follow, padded with zeros up to
  // columnasBS. In m1 the 17 columns leave room for (17 - 9) / 2 = 4 interior points, of which 2
  // are used.
  std::vector<std::vector<int>> bs;  // columns 1-4 and 9 onward; 5-8 are written from ID_MOD
  int nw;
  E2 pesos;                     // the two weights 1.5 with the weight switch
  // Columns 2 to 9 hold the eight supernodes of the superelement. Neighbours repeat the numbers
  // along their common side: in m1 the first two rows share 3, 4 and 5.
  std::vector<E14> se;
  // Row k describes supernode k, the number that the se rows use, so inserting a row in the middle
  // renumbers all the later ones.
  std::vector<E2> nse;
  // A row may refer to a dependent point that comes later: in m1 row 1 needs dependent point 2.
  // That is why these points are worked out in passes and not simply in table order.
  std::vector<E5> pd;
  int variables;                // the highest design variable read
};

// One open spline from given point 4 to given point 5, with two interior control points that leave
// base point (90, 45): one along x by variable 2, the other along y by variable 3. The static
// table is built at the first call and lives until the program ends, so callers may keep the
// reference.
const Modelo& modeloM1() {
  static const Modelo m{
      "MD_M1",
      {{0, 0}, {200, 0}, {200, 45}, {155, 45}, {90, 90}, {0, 90}},
      {{90, 45}},
      {0, 1.5707963267950003},
      {{1, 1, 2, 0}, {1, 2, 3, 0}},
      {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 4, 1}, {5, 1, 6, 1}, {6, 1, 1, 1}},
      {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {1, 4}, {1, 5}},
      {},
      17,
      {{4, 1, 5, 1, 0, 0, 0, 0, 2, 1, 2, 2, 2, 0, 0, 0, 0}},
      4,
      {2, 3},
      {{1, 1, 2, 3, 4, 5, 6, 7, 8, 1, 1, 6, 7, 1},
       {1, 3, 9, 10, 11, 12, 13, 5, 4, 1, 1, 6, 7, 1},
       {1, 10, 14, 15, 16, 17, 18, 12, 11, 1, 1, 6, 6, 1},
       {1, 15, 19, 20, 21, 22, 23, 17, 16, 1, 1, 6, 4, 1}},
      {{1, 1}, {3, 1}, {3, 2}, {3, 3}, {1, 5}, {3, 4}, {1, 6}, {3, 5}, {3, 6}, {3, 7},
       {3, 8}, {2, 5}, {2, 9}, {3, 9}, {3, 10}, {3, 11}, {1, 4}, {2, 3}, {3, 12}, {1, 2},
       {3, 13}, {1, 3}, {3, 14}},
      {{1, 1, 2, 3, 500}, {1, 1, 2, 1, 275}, {5, 1, 2, 3, 450}, {5, 1, 6, 1, 500}, {6, 1, 1, 1, 450},
       {7, 3, 2, 3, 500}, {2, 3, 10, 3, 500}, {5, 2, 7, 3, 400}, {7, 3, 10, 3, 500}, {1, 1, 2, 1, 750},
       {10, 3, 4, 1, 600}, {10, 3, 2, 1, 500}, {2, 1, 3, 1, 500}, {4, 1, 3, 1, 500}},
      3};
  return m;
}

// A closed curve of eight control points on rays every 45 degrees about the origin. Opposite rays
// share a variable (2 for rays 1 and 5, 4 for rays 3 and 7) and the four diagonals share variable
// 3, which keeps the shape symmetric about both axes. The supernodes name sample points up to 16.
const Modelo& modeloM2() {
  static const Modelo m{
      "MD_M2",
      {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}},
      {{0, 0}},
      // Every 45 degrees, in radians with the π of eleven decimals.
      {0, 45 * kPi11 / 180, 90 * kPi11 / 180, 135 * kPi11 / 180, 180 * kPi11 / 180, 225 * kPi11 / 180,
       270 * kPi11 / 180, 315 * kPi11 / 180},
      {{1, 1, 2, 0}, {1, 2, 3, 0}, {1, 3, 4, 0}, {1, 4, 3, 0}, {1, 5, 2, 0}, {1, 6, 3, 0}, {1, 7, 4, 0},
       {1, 8, 3, 0}},
      {{1, 1, 2, 1}, {2, 1, 3, 1}, {3, 1, 4, 1}, {4, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}},
      {},
      21,
      {{1, 2, 8, 2, 0, 0, 0, 0, 6, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2}},
      11,
      {1, 3},
      {{1, 1, 2, 3, 4, 5, 6, 7, 8, 1, 1, 7, 7, 1},
       {1, 3, 9, 10, 11, 12, 13, 5, 4, 1, 1, 7, 7, 1},
       {1, 10, 14, 15, 16, 17, 18, 12, 11, 1, 1, 7, 7, 1},
       {1, 15, 19, 20, 21, 22, 23, 17, 16, 1, 1, 7, 7, 1},
       {1, 20, 24, 25, 26, 27, 28, 22, 21, 1, 1, 7, 7, 1},
       {1, 25, 29, 30, 31, 32, 33, 27, 26, 1, 1, 7, 7, 1},
       {1, 30, 34, 35, 36, 37, 38, 32, 31, 1, 1, 7, 7, 1},
       {1, 35, 39, 1, 8, 7, 40, 37, 36, 1, 1, 7, 7, 1}},
      {{3, 1}, {3, 2}, {1, 2}, {3, 3}, {2, 13}, {2, 12}, {2, 11}, {3, 4}, {3, 5}, {3, 6},
       {3, 7}, {2, 15}, {2, 14}, {3, 8}, {1, 3}, {3, 9}, {2, 1}, {2, 16}, {3, 10}, {3, 11},
       {3, 12}, {2, 3}, {2, 2}, {3, 13}, {1, 4}, {3, 14}, {2, 5}, {2, 4}, {3, 15}, {3, 16},
       {3, 17}, {2, 7}, {2, 6}, {3, 18}, {1, 1}, {3, 19}, {2, 9}, {2, 8}, {3, 20}, {2, 10}},
      {{1, 1, 2, 1, 500}, {1, 1, 2, 1, 750}, {2, 1, 13, 2, 650}, {1, 3, 11, 2, 650}, {2, 1, 3, 1, 250},
       {3, 1, 2, 1, 500}, {6, 3, 15, 2, 650}, {2, 1, 3, 1, 750}, {3, 1, 1, 2, 650}, {3, 1, 4, 1, 250},
       {3, 1, 4, 1, 500}, {11, 3, 3, 2, 650}, {3, 1, 4, 1, 750}, {4, 1, 5, 2, 650}, {4, 1, 1, 1, 250},
       {4, 1, 1, 1, 500}, {16, 3, 7, 2, 650}, {4, 1, 1, 1, 750}, {1, 1, 9, 2, 650}, {1, 1, 2, 1, 250}},
      4};
  return m;
}

// Two open cubic splines, over control points 1 to 19 and 20 to 30. With 3 samples per segment the
// first gives (19 - 3) * 3 + 1 = 49 points and the second (11 - 3) * 3 + 1 = 25, so the second
// curve's samples are numbered 50 to 74, as the supernodes and dependent points expect. Control
// points 1 and 19 use the same sum, variables 12 and 17, in directions 0 and π, which keeps them
// symmetric about their base point.
const Modelo& modeloM3() {
  static const Modelo m{
      "MD_M3",
      {{10, 130}, {0, 130}, {8.660254282502537, 134.99999957623962}, {5.000000847520706, 138.66025354852803},
       {2.588191632633369, 139.65925794627964}, {1.467948965218654e-06, 139.9999999999999},
       {-2.5881887967737183, 139.6592587061459}, {-4.999998304958445, 138.66025501647687},
       {-8.660252814553322, 135.0000021188017}, {-9.99999999999957, 130.00000293589792},
       {-8.660255750451002, 125.00000296632285}, {-7.071070406856668, 122.92893478312666},
       {-5.000003390082536, 121.33974791942157}, {-2.588194468492799, 120.34074281358741},
       {-4.403846888994498e-06, 120.00000000000097}, {2.5881859609138442, 120.34074053398872},
       {4.999995762395751, 121.33974351557504}, {7.071064178876204, 122.92892855514712},
       {8.66025134660336, 124.99999533863671}},
      {{0, 130}, {0, 110}, {0, 90}, {0, 60}, {0, 35}, {0, 15}, {0, 0}},
      {0, 0, 0, 0, 0, 0, 0, 0.5235987266666667, 1.0471974533333335, 1.57079618, 2.094394906666667,
       2.6179936333333336, 3.14159236, 3.14159236, 3.14159236, 3.14159236, 3.14159236, 3.14159236,
       3.14159236, 0, 0, 0, 0, 0.5235987266666667, 1.57079618, 2.6179936333333336, 3.14159236,
       3.14159236, 3.14159236, 3.14159236},
      {{7, 1, 12, 17}, {6, 2, 11, 16}, {5, 3, 10, 15}, {4, 4, 9, 14}, {3, 5, 8, 13}, {2, 6, 6, 0},
       {1, 7, 5, 0}, {1, 8, 2, 0}, {1, 9, 2, 0}, {1, 10, 2, 0}, {1, 11, 2, 0}, {1, 12, 2, 0},
       {1, 13, 5, 0}, {2, 14, 6, 0}, {3, 15, 8, 13}, {4, 16, 9, 14}, {5, 17, 10, 15}, {6, 18, 11, 16},
       {7, 19, 12, 17}, {7, 20, 12, 1}, {6, 21, 11, 0}, {5, 22, 10, 0}, {4, 23, 9, 0}, {3, 24, 8, 0},
       {3, 25, 7, 0}, {3, 26, 8, 0}, {4, 27, 9, 0}, {5, 28, 10, 0}, {6, 29, 11, 0}, {7, 30, 12, 0}},
      {{30, 2, 19, 2}, {20, 2, 1, 2}},
      {{2, 1}, {3, 1}, {1, 1}, {2, 2}, {1, 2}},
      {{1, 1, 2, 1, 0, 360}},
      43,
      {{1, 2, 19, 2, 0, 0, 0, 0, 17, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2, 10, 2, 11, 2, 12, 2,
        13, 2, 14, 2, 15, 2, 16, 2, 17, 2, 18, 2},
       {20, 2, 30, 2, 0, 0, 0, 0, 9, 21, 2, 22, 2, 23, 2, 24, 2, 25, 2, 26, 2, 27, 2, 28, 2, 29, 2, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      32,
      {2, 3},
      {{1, 1, 2, 3, 4, 5, 6, 7, 8, 1, 1, 3, 4, 1},
       {1, 7, 6, 5, 9, 10, 11, 12, 13, 1, 1, 3, 4, 1},
       {1, 12, 11, 10, 14, 15, 16, 17, 18, 1, 1, 3, 4, 1},
       {1, 17, 16, 15, 19, 20, 21, 22, 23, 1, 1, 3, 4, 1},
       {1, 22, 21, 20, 24, 25, 26, 28, 86, 1, 1, 5, 4, 1},
       {1, 28, 26, 25, 29, 30, 88, 31, 33, 1, 1, 5, 4, 1},
       {1, 30, 29, 25, 34, 35, 36, 37, 38, 1, 1, 4, 5, 1},
       {1, 37, 36, 35, 39, 40, 41, 42, 43, 1, 1, 4, 5, 1},
       {1, 42, 41, 40, 44, 45, 46, 47, 48, 1, 1, 5, 5, 1},
       {1, 50, 51, 52, 53, 47, 46, 45, 49, 1, 1, 4, 5, 1},
       {1, 55, 56, 57, 58, 52, 51, 50, 54, 1, 1, 4, 5, 1},
       {1, 55, 59, 65, 89, 60, 90, 57, 56, 1, 1, 5, 4, 1},
       {1, 65, 27, 28, 33, 31, 32, 60, 89, 1, 1, 5, 3, 1},
       {1, 62, 63, 64, 87, 65, 59, 55, 61, 1, 1, 5, 4, 1},
       {1, 67, 68, 69, 70, 64, 63, 62, 66, 1, 1, 3, 4, 1},
       {1, 72, 73, 74, 75, 69, 68, 67, 71, 1, 1, 3, 4, 1},
       {1, 77, 78, 79, 80, 74, 73, 72, 76, 1, 1, 3, 4, 1},
       {1, 82, 83, 84, 85, 79, 78, 77, 81, 1, 1, 3, 4, 1}},
      {{2, 50}, {3, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 2}, {2, 52}, {2, 51}, {2, 4}, {2, 5},
       {3, 3}, {2, 54}, {2, 53}, {2, 6}, {2, 7}, {3, 4}, {2, 56}, {2, 55}, {2, 8}, {2, 9},
       {3, 5}, {2, 58}, {2, 57}, {2, 11}, {2, 13}, {3, 6}, {2, 62}, {2, 60}, {3, 7}, {1, 19},
       {1, 17}, {1, 15}, {3, 8}, {2, 16}, {2, 18}, {3, 9}, {1, 3}, {1, 1}, {2, 20}, {2, 22},
       {3, 10}, {1, 5}, {1, 4}, {2, 25}, {2, 28}, {3, 11}, {1, 7}, {1, 6}, {2, 30}, {2, 32},
       {3, 12}, {1, 9}, {1, 8}, {2, 34}, {2, 37}, {3, 13}, {1, 11}, {1, 10}, {3, 14}, {1, 13},
       {2, 39}, {2, 41}, {3, 15}, {2, 66}, {2, 64}, {2, 42}, {2, 43}, {3, 16}, {2, 68}, {2, 67},
       {2, 44}, {2, 45}, {3, 17}, {2, 70}, {2, 69}, {2, 46}, {2, 47}, {3, 18}, {2, 72}, {2, 71},
       {2, 48}, {2, 49}, {3, 19}, {2, 74}, {2, 73}, {2, 59}, {2, 65}, {1, 18}, {3, 20}, {1, 12}},
      {{50, 2, 1, 2, 500}, {52, 2, 3, 2, 500}, {54, 2, 5, 2, 500}, {56, 2, 7, 2, 500}, {58, 2, 9, 2, 500},
       {60, 2, 13, 2, 500}, {19, 1, 13, 2, 500}, {17, 1, 60, 2, 500}, {3, 1, 18, 2, 500}, {5, 1, 22, 2, 500},
       {7, 1, 28, 2, 500}, {9, 1, 32, 2, 500}, {11, 1, 37, 2, 500}, {64, 2, 37, 2, 500}, {66, 2, 41, 2, 500},
       {68, 2, 43, 2, 500}, {70, 2, 45, 2, 500}, {72, 2, 47, 2, 500}, {74, 2, 49, 2, 500},
       {13, 1, 64, 2, 500}},
      17};
  return m;
}

// Given points 5 to 11 are literal coordinates on the circle of radius 7.5 about (67.5, 0); moving
// that circle means changing them together with points 2, 3 and 4 and base point 1. The references
// to sample points 12, 14 and 15 below hold for degree 2; ED_M replaces them for degree 3.
const Modelo& modeloM4() {
  static const Modelo m{
      "MD_M4",
      {{0, 0}, {60, 0}, {75, 0}, {67.5, 0}, {61.00480947161606, 3.7499999999988805},
       {63.749999999999105, 6.495190528382772}, {67.49999999999922, 7.5}, {71.24999999999955, 6.4951905283835485},
       {72.80330085889884, 5.303300858899382}, {73.99519052838316, 3.750000000000224},
       {74.74444369716798, 1.9411428382690303}},
      {{67.5, 0}, {45, 0}, {30, 0}, {15, 0}, {0, 0}},
      {0, 0.20924403336310995, 0.7157176383408738, 1.3612014822522391, 1.7681913198663197,
       1.5707963267950003, 1.5707963267950003, 1.5707963267950003, 1.5707963267950003},
      {{1, 1, 2, 0}, {1, 2, 2, 0}, {1, 3, 3, 0}, {1, 4, 4, 0}, {1, 5, 5, 0}, {2, 6, 6, 0}, {3, 7, 7, 0},
       {4, 8, 8, 0}, {5, 9, 8, 0}},
      {{9, 2, 1, 1}, {1, 1, 2, 1}, {3, 1, 1, 2}},
      {{1, 1}, {1, 2}, {3, 1}, {1, 3}, {2, 1}},
      {{3, 1, 4, 1, 0, 180}},
      40,
      {{1, 2, 9, 2, 0, 0, 0, 0, 7, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0}},
      11,
      {4, 5},
      {{1, 1, 2, 3, 4, 5, 6, 7, 8, 1, 1, 7, 4, 1},
       {1, 3, 9, 10, 11, 12, 13, 5, 4, 1, 1, 7, 5, 1},
       {1, 10, 14, 15, 16, 17, 18, 12, 11, 1, 1, 7, 3, 1},
       {1, 15, 19, 20, 21, 22, 23, 17, 16, 1, 1, 7, 4, 1},
       {1, 20, 24, 25, 26, 27, 28, 22, 21, 1, 1, 7, 4, 1},
       {1, 25, 29, 30, 31, 32, 33, 27, 26, 1, 1, 7, 4, 1}},
      {{1, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 12}, {2, 14}, {2, 15}, {3, 4}, {3, 5}, {1, 2},
       {3, 6}, {2, 9}, {2, 10}, {1, 5}, {1, 6}, {3, 7}, {2, 7}, {2, 8}, {1, 7}, {1, 8},
       {3, 8}, {2, 5}, {2, 6}, {1, 9}, {1, 10}, {3, 9}, {2, 3}, {2, 4}, {1, 11}, {1, 3},
       {3, 10}, {2, 1}, {2, 2}},
      {{1, 1, 2, 1, 300}, {1, 1, 2, 1, 600}, {2, 3, 12, 2, 500}, {1, 1, 15, 2, 500}, {1, 1, 2, 1, 800},
       {2, 1, 9, 2, 500}, {6, 1, 7, 2, 450}, {8, 1, 5, 2, 400}, {10, 1, 3, 2, 400}, {3, 1, 1, 2, 400}},
      8};
  return m;
}

// Takes the second character of ID_MOD. The pointer refers to a static table, so it stays valid
// and must not be freed; nullptr means that no model has that digit.
const Modelo* modeloDe(char c) {
  switch (c) {
    case '1': return &modeloM1();
    case '2': return &modeloM2();
    case '3': return &modeloM3();
    case '4': return &modeloM4();
    default: return nullptr;
  }
}

// Cuts or pads with blanks to exactly eight characters, so the reads by position up to index 6
// stay in range even for a short or empty name. A name of just "m1" gets a blank as its degree,
// which the validation refuses.
std::string ocho(std::string_view s) {
  std::string r(s.substr(0, 8));
  r.resize(8, ' ');
  return r;
}

// Degree and switches from ID_MOD (validated at the load).
struct Opciones {
  // pesos turns on the two 1.5 weights, cuerda spaces the intervals by chord length and cerrada
  // closes the curve; each is 0 or 1.
  int grado = 2, pesos = 0, cuerda = 0, cerrada = 0;
};

// Plain digit subtraction without a check, hence the need for a validated name: "m3-3010" gives
// degree 3, weights 0, chord 1, closed 0. The third character is not read.
Opciones opciones(const std::string& id) {
  Opciones o;
  o.grado = id[3] - '0';
  o.pesos = id[4] - '0';
  o.cuerda = id[5] - '0';
  o.cerrada = id[6] - '0';
  return o;
}

// Samples per segment, chosen so that the sample numbers in the tables exist. An open curve of n
// control points has n - grado segments: m1 with its 4 points gives 2 * 6 + 1 = 13 samples in
// degree 2 and 1 * 12 + 1 = 13 in degree 3, so its references fit both. The model is told by the
// digit at index 4 of "MD_M1".
int NPTdel(const Modelo& m, int grado) {
  if (m.nombre[4] == '1') return grado == 2 ? 6 : (grado == 3 ? 12 : -1);
  if (m.nombre[4] == '2') return 2;
  if (m.nombre[4] == '3') return 3;
  return 2;
}

// Integer table rows into a column-major array of nfil x ncol.
template <class Filas>
void escribeE(int p, int nfil, int ncol, const Filas& filas) {
  // Row i, column j goes to p + i + nfil * j, so nfil must be the row count the array was created
  // with. With 6 rows, the third column of the second row lands at p + 1 + 12. A row shorter than
  // ncol leaves its remaining places untouched.
  for (int i = 0; i < static_cast<int>(filas.size()); ++i)
    for (int j = 0; j < ncol && j < static_cast<int>(filas[static_cast<std::size_t>(i)].size()); ++j)
      enteroMD(p + i + nfil * j) = filas[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

// All the x values come first, then all the y values: with 6 points, the y of the second one is at
// p + 7.
void escribeP(int p, const std::vector<P2>& puntos) {
  const int n = static_cast<int>(puntos.size());
  for (int i = 0; i < n; ++i) {
    dobleMD(p + i) = puntos[static_cast<std::size_t>(i)][0];
    dobleMD(p + n + i) = puntos[static_cast<std::size_t>(i)][1];
  }
}

// The worker: the fixed geometry, the weights, the control points, the superelements, the
// supernodes and the dependent points. An array that cannot be looked up (the store says why)
// ends it before anything is written.
void ED_M(const Modelo& m, const Opciones& o) {
  int ppg = 0, ppf = 0, pdir = 0, ppc = 0, prec = 0, pcc = 0, parco = 0, pbs = 0, pw = 0;
  // INF_ARCO is looked up only when the model has arcs, because MD_M does not create it otherwise
  // and the lookup would stop a valid model.
  if (BUSCA("COOR_PG", ppg) != 0 || BUSCA("COOR_PF", ppf) != 0 || BUSCA("DIR_PC", pdir) != 0 ||
      BUSCA("INF_PC", ppc) != 0 || BUSCA("INF_REC", prec) != 0 || BUSCA("INF_CC", pcc) != 0 ||
      (!m.arco.empty() && BUSCA("INF_ARCO", parco) != 0) || BUSCA("INF_BS", pbs) != 0 || BUSCA("WGTS", pw) != 0)
    return ErrorIrrecuperable(m.nombre);
  escribeP(ppg, m.pg);
  escribeP(ppf, m.pf);
  for (std::size_t i = 0; i < m.dir.size(); ++i) dobleMD(pdir + static_cast<int>(i)) = m.dir[i];
  escribeE(ppc, static_cast<int>(m.pc.size()), 4, m.pc);
  escribeE(prec, static_cast<int>(m.rec.size()), 4, m.rec);
  escribeE(pcc, static_cast<int>(m.cc.size()), 2, m.cc);
  if (!m.arco.empty()) escribeE(parco, static_cast<int>(m.arco.size()), 6, m.arco);
  // Worked on as a copy, since the table is constant and shared by later calls; the zeros in
  // columns 5 to 8 are only places for the degree and switches of this ID_MOD, the same for every
  // spline of the model.
  std::vector<std::vector<int>> bs = m.bs;
  for (auto& f : bs) {
    f[4] = o.grado;
    f[5] = o.pesos;
    f[6] = o.cuerda;
    f[7] = o.cerrada;
  }
  escribeE(pbs, static_cast<int>(bs.size()), m.columnasBS, bs);
  // Every weight is set to 1 first, so with the switch off the array is still completely filled.
  // The positions in pesos count from 1, hence the k - 1.
  for (int k = 1; k <= m.nw; ++k) dobleMD(pw + k - 1) = 1.0;
  if (o.pesos == 1)
    for (int k : m.pesos) dobleMD(pw + k - 1) = 1.5;
  // Needs COOR_PF, DIR_PC and INF_PC, written just above, and fills COOR_PC, which until now has
  // only been created.
  MACT_PC();
  // The failing routine has already given its own message, so nothing is added here.
  if (EstadoProceso != 0) return;
  std::vector<E2> nse = m.nse;
  std::vector<E5> pd = m.pd;
  // Model m4's references follow the sample count of its degree.
  if (m.nombre[4] == '4' && o.grado == 3) {
    // The curve of m4 has 9 control points and 2 samples per segment: degree 2 gives 7 * 2 + 1 =
    // 15 samples, degree 3 only 6 * 2 + 1 = 13. The last sample therefore changes from 15 to 13,
    // and the references to 14 and 12 become 12 and 11. The indices are zero-based: nse[4] is
    // supernode 5.
    nse[4] = {2, 11};
    nse[5] = {2, 12};
    nse[6] = {2, 13};
    // Dependent points 3 and 4 take the same change as the supernodes, 12 to 11 and 15 to 13; the
    // rest of each row repeats the table.
    pd[2] = {2, 3, 11, 2, 500};
    pd[3] = {1, 1, 13, 2, 500};
  }
  // The control points' update may have moved the arrays: they are looked up again.
  int pse = 0, pnse = 0, ppd = 0;
  if (LIMPIA("INF_N_SE") != 0 || BUSCA("INF_SE", pse) != 0 || BUSCA("INF_N_SE", pnse) != 0 ||
      BUSCA("INF_PD", ppd) != 0)
    return ErrorIrrecuperable(m.nombre);
  // The row counts come from the same tables that sized the arrays in MD_M, so each leading
  // dimension agrees with its array.
  escribeE(pse, static_cast<int>(m.se.size()), 14, m.se);
  escribeE(pnse, static_cast<int>(nse.size()), 2, nse);
  escribeE(ppd, static_cast<int>(pd.size()), 5, pd);
}

// Creates the arrays, stores the samples per segment and leaves the filling to ED_M, which can
// look the arrays up only once they exist. The first failure ends the routine with an error that
// names the model. par is declared first and lives to the end, so all the creations and lookups
// run under it.
void MD_M(const Modelo& m) {
  diseno::ParDiseno par;
  if (!par.ok()) return ErrorIrrecuperable(m.nombre);
  const Opciones o = opciones(ocho(paramsControl.ID_MOD));
  const int npc = static_cast<int>(m.pc.size());
  // Name, type (D real, E integer) and dimensions of each array. The sizes are taken from the
  // tables, so adding a row to a table also enlarges its array. COOR_PC has no table: it gets one
  // row for each row of pc.
  const struct {
    const char* n;
    const char* t;
    int n1, n2;
  } arreglos[] = {
      {"COOR_PG", "D", static_cast<int>(m.pg.size()), 2},
      {"COOR_PF", "D", static_cast<int>(m.pf.size()), 2},
      {"DIR_PC", "D", static_cast<int>(m.dir.size()), 1},
      {"INF_PC", "E", npc, 4},
      {"COOR_PC", "D", npc, 2},
      {"INF_REC", "E", static_cast<int>(m.rec.size()), 4},
      {"INF_BS", "E", static_cast<int>(m.bs.size()), m.columnasBS},
      {"INF_ARCO", "E", static_cast<int>(m.arco.size()), 6},
      {"INF_CC", "E", static_cast<int>(m.cc.size()), 2},
      {"WGTS", "D", m.nw, 1},
      {"NPT_BS", "E", 1, 1},
      {"INF_PD", "E", static_cast<int>(m.pd.size()), 5},
      {"INF_N_SE", "E", static_cast<int>(m.nse.size()), 2},
      {"INF_SE", "E", static_cast<int>(m.se.size()), 14},
  };
  for (const auto& a : arreglos) {
    if (a.n1 == 0) continue;  // m1 and m2 have no arcs
    int p = 0;
    if (CREA(a.n, a.t, a.n1, a.n2, 1, p) != 0) return ErrorIrrecuperable(m.nombre);
  }
  // The count depends on the degree as well as on the model, so it is worked out here instead of
  // being kept in the tables.
  if (ESCMDE1("NPT_BS", NPTdel(m, o.grado)) != 0) return ErrorIrrecuperable(m.nombre);
  ED_M(m, o);
}

}  // namespace

// These four take no arguments, so that DF_DMOD can hold them in one table of function pointers.
void MD_M1() { MD_M(modeloM1()); }
void MD_M2() { MD_M(modeloM2()); }
void MD_M3() { MD_M(modeloM3()); }
void MD_M4() { MD_M(modeloM4()); }

// Compares only the first two characters; degree and switches are read later by MD_M. An unknown
// name writes two lines to the errors file and ends with the unrecoverable error, with nothing
// created.
void DF_DMOD() {
  const std::string id = ocho(paramsControl.ID_MOD);
  using Rutina = void (*)();
  const std::pair<const char*, Rutina> modelos[] = {{"m1", MD_M1}, {"m2", MD_M2}, {"m3", MD_M3}, {"m4", MD_M4}};
  for (const auto& [nombre, md] : modelos)
    if (id.compare(0, 2, nombre) == 0) return md();
  AVISO1("IFERR", " **ERROR**");
  AVISO1("IFERR", "   Modelo " + id + " no valido");
  ErrorIrrecuperable("DF_DMOD");
}

// Gathers every reason before answering, so the user sees all the wrong characters at once and not
// one per run. It reads no global state and writes no file: the caller decides what to do with the
// message.
int ValidaModeloForma(std::string_view id_mod, int variables, std::string& mensaje) {
  const std::string id = ocho(id_mod);
  std::vector<std::string> motivos;
  // Without a valid model the loop over the characters still runs, but the checks that depend on
  // the model are skipped, as there is no table to compare with.
  const Modelo* m = id[0] == 'm' ? modeloDe(id[1]) : nullptr;
  if (m == nullptr) motivos.push_back("   Caracteres 1 y 2: el modelo debe ser m1, m2, m3 o m4");
  if (id[3] != '2' && id[3] != '3')
    motivos.push_back("   Carácter 4 (grado de las B-splines): debe ser 2 o 3");
  const char* switches[3] = {"   Carácter 5 (pesos): debe ser 0 o 1",
                             "   Carácter 6 (intervalos por longitud de cuerda): debe ser 0 o 1",
                             "   Carácter 7 (curva cerrada): debe ser 0 o 1"};
  // k from 0 to 2 covers indexes 4 to 6, that is characters 5 to 7, in the same order in which
  // opciones reads them.
  for (int k = 0; k < 3; ++k)
    if (id[static_cast<std::size_t>(4 + k)] != '0' && id[static_cast<std::size_t>(4 + k)] != '1')
      motivos.push_back(switches[k]);
  if (m != nullptr) {
    const std::string modelo = id.substr(0, 2);
    // The supernodes and dependent points name sample points that only these choices give.
    const bool cerrada = id[6] == '1';
    // Both degrees are accepted for these two models: m1 has 13 samples either way, and ED_M
    // adapts the references of m4.
    if ((modelo == "m1" || modelo == "m4") && id[6] == '1')
      motivos.push_back("   Carácter 7: el modelo " + modelo + " es abierto (curva cerrada 0)");
    // Here one combination only is valid, because the table of m2 is written for a single set of
    // sample points and has no replacement for another degree.
    if (modelo == "m2" && (!cerrada || id[3] != '2'))
      motivos.push_back("   El modelo m2 necesita curva cerrada (carácter 7 = 1) y grado 2 (carácter 4)");
    // With degree 2 the first curve would have 17 segments and 52 samples instead of 49, so sample
    // 50 would no longer be the start of the second curve.
    if (modelo == "m3" && (cerrada || id[3] != '3'))
      motivos.push_back("   El modelo m3 necesita curva abierta (carácter 7 = 0) y grado 3 (carácter 4)");
    // The tables refer to variables by number, so the count must reach the highest one read: m3
    // reads variable 17 and is refused with 16.
    if (variables < m->variables)
      motivos.push_back("   El modelo " + modelo + " necesita al menos " + std::to_string(m->variables) +
                        " variables de diseño; hay " + std::to_string(variables));
  }
  // Cleared before the return, so an accepted model never leaves the text of an earlier refusal in
  // the caller's string.
  mensaje.clear();
  if (motivos.empty()) return 0;
  mensaje = " **ERROR**\n   Modelo " + id + " no valido";
  for (const auto& l : motivos) mensaje += "\n" + l;
  return 1;
}

void CompruebaModeloForma() {
  int variables = 0;
  {
    // The inner block ends the life of par as soon as the size has been read, before the
    // validation and the message.
    diseno::ParDiseno par;
    int n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    // A size that cannot be read counts as 0 variables, so the model is refused with the normal
    // message about missing variables instead of passing unchecked.
    if (!par.ok() || TAMANO("VDIS", variables, n2, n3, tipo, palabras) != 0) variables = 0;
  }
  std::string mensaje;
  if (ValidaModeloForma(paramsControl.ID_MOD, variables, mensaje) == 0) return;
  // A model the data file cannot have is a data error of the file: said in the errors file and
  // to the user, and the load stops as a failed load.
  AVISOT("IFERR", mensaje);
  // Set directly, without ErrorIrrecuperable, after the whole message has been written; callers
  // test this value to stop the load.
  EstadoProceso = 1;
}

}  // namespace korvane

// A special design problem loaded as the load command does it, with its reader on the design
// road, and the fixtures of the problems edited case by case.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory/memory.h"
#include "optdata/diseno_prueba.h"
#include "problems/problems.h"

namespace korvane::prueba {

inline std::string fixtureProblema(const std::string& nombre) {
  return utf8ACp1252(bytesDe(std::string(KORVANE_TEST_DATA) + "/problems/" + nombre));
}

// The text with every `de` replaced by `a` (each must be there).
inline std::string cambia(std::string t, const std::string& de, const std::string& a) {
  const std::size_t p = t.find(de);
  EXPECT_NE(p, std::string::npos) << de;
  if (p != std::string::npos) t.replace(p, de.size(), a);
  return t;
}

class ConProblema : public ConDiseno {
 protected:
  void SetUp() override {
    ConDiseno::SetUp();
    RegistraProblemas();
  }
  // The design vector VDIS of the loaded problem.
  static std::vector<double> vdis() { return dD("VDIS"); }
};

}  // namespace korvane::prueba

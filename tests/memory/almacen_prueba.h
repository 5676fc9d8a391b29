// A small work store for the tests, so that "no room" and a full table are within reach.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "memory/memory.h"

namespace korvane::prueba {

inline constexpr int kPequeno = 20'000;

class AlmacenPequeno : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(INICMD(kPequeno), 0);
    ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  }
};

// Every word of the store, and the owner pair: a failure must leave all of it as it was.
struct Huella {
  std::vector<std::int32_t> palabras;
  std::string p1, p2;
  bool operator==(const Huella&) const = default;
};

inline Huella huella() {
  Huella h;
  h.palabras.resize(static_cast<std::size_t>(capacidadMD()));
  std::memcpy(h.palabras.data(), &enteroMD(1), h.palabras.size() * 4);
  EXPECT_EQ(COGPREF(h.p1, h.p2), 0);
  return h;
}

inline int creaE(std::string_view nombre, int n1, int n2 = 1, int n3 = 1) {
  int p = 0;
  EXPECT_EQ(CREA(nombre, "E", n1, n2, n3, p), 0) << nombre;
  return p;
}

inline int busca(std::string_view nombre) {
  int p = 0;
  EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
  return p;
}

}  // namespace korvane::prueba

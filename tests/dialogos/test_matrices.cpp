// The matrices dialog without windows, on the shallow two-bar truss analysed linearly: the
// stiffness matrix of the structure and its load vector, a bar's matrices in local and global
// axes, the sizes shown, and the matrices that are not there.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "frame/frame.h"
#include "noli/noli_prueba.h"
#include "platform/kit/kit.h"

namespace korvane {
namespace {

using namespace prueba;

class Matrices : public NoLineal {
 protected:
  void SetUp() override {
    NoLineal::SetUp();
    kit::reiniciaKit();
  }
  void analizaCelosia() {
    Parametros p;
    p.tipan = "LINE";
    analiza(CelosiaRebajada{}.modelo(p));
    ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
  }
  // The grid read back: the first row must number the columns 1..n, every other row start with
  // its number 1..m.
  static std::vector<std::vector<double>> rejilla() {
    std::vector<std::vector<double>> filas;
    std::istringstream in(kit::campoTexto(DialogoMatrices, CampoMatTabla));
    std::string linea;
    std::getline(in, linea);
    std::istringstream cabecera(linea);
    int n = 0;
    for (int j; cabecera >> j;) EXPECT_EQ(j, ++n);
    while (std::getline(in, linea)) {
      std::istringstream f(linea);
      int i = 0;
      f >> i;
      EXPECT_EQ(i, static_cast<int>(filas.size()) + 1);
      std::vector<double> v;
      for (double x; f >> x;) v.push_back(x);
      EXPECT_EQ(static_cast<int>(v.size()), n);
      filas.push_back(v);
    }
    return filas;
  }
  static std::string tamano() { return kit::campoTexto(DialogoMatrices, CampoMatTamano); }
};

// Each bar from a support to the apex: length L = sqrt(a^2 + h^2), direction cosines (+-a/L, h/L).
// The apex's two free motions take 2 EA/L (a/L)^2 and 2 EA/L (h/L)^2, and nothing couples them
// (the two bars mirror each other); the load vector is the apex load (0, -F).
TEST_F(Matrices, TheStructuresStiffnessAndLoadsInTheGrid) {
  analizaCelosia();
  const double L = std::hypot(kA, kH), k = kEA / L;
  ASSERT_EQ(Contadores.NEQ, 2);
  const int x = ecuacion(2, 1) - 1, y = ecuacion(2, 2) - 1;
  ASSERT_EQ(MuestraMatriz("Kred", 0), 0) << avisos();
  EXPECT_EQ(tamano(), "2 × 2");
  auto K = rejilla();
  ASSERT_EQ(K.size(), 2u);
  EXPECT_NEAR(K[x][x], 2 * k * (kA / L) * (kA / L), 1e-6 * k);
  EXPECT_NEAR(K[y][y], 2 * k * (kH / L) * (kH / L), 1e-6 * k);
  EXPECT_NEAR(K[x][y], 0.0, 1e-6 * k);
  EXPECT_EQ(K[x][y], K[y][x]);

  ASSERT_EQ(MuestraMatriz("Pred", 0), 0) << avisos();
  EXPECT_EQ(tamano(), "2 × 1");
  const auto P = rejilla();
  ASSERT_EQ(P.size(), 2u);
  EXPECT_DOUBLE_EQ(P[x][0], 0.0);
  EXPECT_DOUBLE_EQ(P[y][0], -kF) << "the load on the support is no equation's";
}

// Bar 1 from (-a, 0) to the apex: in its own axes EA/L between the axial motions of its ends and
// nothing else; in global axes EA/L times the products of its direction cosines.
TEST_F(Matrices, ABarsStiffnessInLocalAndInGlobalAxes) {
  analizaCelosia();
  const double L = std::hypot(kA, kH), k = kEA / L, c = kA / L, s = kH / L;
  int m = 0, n = 0;
  DimensionesMatriz("kij", m, n);
  ASSERT_EQ(m, 6);
  ASSERT_EQ(n, 6);
  ASSERT_EQ(MuestraMatriz("kij", 1), 0) << avisos();
  EXPECT_EQ(tamano(), "6 × 6");
  const auto kl = rejilla();
  ASSERT_EQ(kl.size(), 6u);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      const double esperado = (i == 0 || i == 3) && (j == 0 || j == 3) ? (i == j ? k : -k) : 0.0;
      EXPECT_NEAR(kl[i][j], esperado, 1e-9 * k) << i << "," << j;
    }
  ASSERT_EQ(MuestraMatriz("Kij", 1), 0) << avisos();
  const auto kg = rejilla();
  ASSERT_EQ(kg.size(), 6u);
  const double d[3] = {c, s, 0.0};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      const double signo = (i < 3) == (j < 3) ? 1.0 : -1.0;
      EXPECT_NEAR(kg[i][j], signo * k * d[i % 3] * d[j % 3], 1e-9 * k) << i << "," << j;
    }
  ASSERT_EQ(MuestraMatriz("Rij", 1), 0) << avisos();
  DimensionesMatriz("Rij", m, n);
  EXPECT_EQ(rejilla().size(), static_cast<std::size_t>(m));
}

// Matrices that are not there: a model read but not analysed (the store's look-up says what is
// missing), and
// element matrices of a model of several element groups. The grid stays empty and the dialog
// leaves the process state as it was.
TEST_F(Matrices, WhatIsNotThereIsSaidAndLeavesTheGridEmpty) {
  Parametros p;
  p.tipan = "LINE";
  ASSERT_EQ(lee(CelosiaRebajada{}.modelo(p)), 0) << avisos();
  EstadoProceso = 0;
  EXPECT_EQ(MuestraMatriz("Kred", 0), 1);
  EXPECT_EQ(kit::campoTexto(DialogoMatrices, CampoMatTabla), "");
  EXPECT_EQ(tamano(), "No disponible");
  EXPECT_NE(avisos().find("No existe Kred"), std::string::npos) << avisos();
  EXPECT_EQ(EstadoProceso, 0);

  nuevaCarga();
  analizaCelosia();
  Contadores.NGE = 2;
  EXPECT_EQ(MuestraMatriz("Kij", 1), 1);
  Contadores.NGE = 1;
  EXPECT_EQ(kit::campoTexto(DialogoMatrices, CampoMatTabla), "");
  EXPECT_NE(avisos().find("Matrices (Kij) no disponibles cuando hay grupos de elementos"),
            std::string::npos)
      << avisos();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(MuestraMatriz("Xred", 0), 1) << "no such matrix";
}

// Headless the dialog takes the queued "Mostrar" with the choice and element set, then closes.
TEST_F(Matrices, TheDialogHeadlessShowsTheChosenMatrixThenCloses) {
  analizaCelosia();
  kit::ponCampo(DialogoMatrices, CampoMatMatriz, 4);
  kit::encolaBotonDialogo(BotonMatMostrar);
  dia_Matrices();
  EXPECT_FALSE(kit::dialogoAbierto(DialogoMatrices));
  EXPECT_EQ(tamano(), "2 × 2");
  EXPECT_EQ(rejilla().size(), 2u);
}

}  // namespace
}  // namespace korvane

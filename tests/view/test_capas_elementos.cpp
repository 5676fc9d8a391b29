// The element table of a drawing: what the layers ask of every element, read once.
#include "capas_prueba.h"
#include "view/layers/capas.h"

namespace korvane::prueba {
namespace {

// The mixed model: a truss bar 1-2 of 2 m along X, a frame bar 3-4 of 3 m, one plane element
// 5 6 7 8; the bars in property set 1 (A = 1e-3), the plate in set 2 (0.01 thick).
TEST_F(ConCapas, TheElementTableGivesTheKindsNodesLengthsAndSectionsOfTheModel) {
  carga(fixture("listings/mixto.kvz"));
  capas::DibujoElementos dibujo;
  capas::Elementos* t = capas::ElementosDibujo();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->cuantos(), 3);
  EXPECT_EQ(t->nombre(1), "BNAE");
  EXPECT_EQ(t->nombre(2), "BNRE");
  EXPECT_TRUE(t->barra(1));
  EXPECT_TRUE(t->barra(2));
  EXPECT_FALSE(t->barra(3));
  EXPECT_EQ(t->tipo(1), 1);
  EXPECT_EQ(t->nudo(1, 1), 1);
  EXPECT_EQ(t->nudo(1, 2), 2);
  EXPECT_EQ(t->nudo(2, 1), 3);
  EXPECT_EQ(t->nudo(2, 2), 4);
  EXPECT_EQ(t->nudo(3, 1), 5);
  EXPECT_EQ(t->nudo(3, 2), 6);
  double L = 0;
  ASSERT_TRUE(t->largo(1, L));
  EXPECT_NEAR(L, 2.0, 1e-12);
  ASSERT_TRUE(capas::largoElemento(2, L));
  EXPECT_NEAR(L, 3.0, 1e-12);
  double v[24] = {};
  ASSERT_TRUE(t->seccion(2, v));
  EXPECT_NEAR(v[0], 1e-3, 1e-15);
  ASSERT_TRUE(capas::seccionElemento(3, v));
  EXPECT_NEAR(v[0], 0.01, 1e-15);
  // Asked again, the same answers (from the table).
  ASSERT_TRUE(t->seccion(1, v));
  EXPECT_NEAR(v[0], 1e-3, 1e-15);
  int numero = 0, n1 = 0, n2 = 0;
  std::string nombre;
  ASSERT_TRUE(capas::tipoElemento(2, numero, nombre));
  EXPECT_EQ(nombre, "BNRE");
  ASSERT_TRUE(capas::nudosElemento(2, n1, n2));
  EXPECT_EQ(n1 * 10 + n2, 34);
  // No element 4: no answer from the table, and the service refuses it.
  EXPECT_FALSE(t->largo(4, L));
  EstadoProceso = 0;
  EXPECT_FALSE(capas::largoElemento(4, L));
  EXPECT_EQ(EstadoProceso, 1);
  EstadoProceso = 0;
}

// Outside a drawing every call reads the model anew; inside, the table read first stays
// until the outermost drawing ends, and the same answers come outside it.
TEST_F(ConCapas, TheElementTableStaysForTheDrawingAndIsReadAnewOutside) {
  carga(fixture("listings/mixto.kvz"));
  float K[3] = {9, 9, 9};
  {
    capas::DibujoElementos fuera;
    capas::Elementos* t = capas::ElementosDibujo();
    ASSERT_NE(t, nullptr);
    {
      capas::DibujoElementos dentro;
      EXPECT_EQ(capas::ElementosDibujo(), t);
      ASSERT_TRUE(t->ejeK(2, K));
    }
    EXPECT_EQ(capas::ElementosDibujo(), t);
  }
  float otra[3] = {7, 7, 7};
  ASSERT_TRUE(capas::ejeKElemento(2, otra));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(K[i], otra[i]) << i;
  ASSERT_NE(capas::ElementosDibujo(), nullptr);
  EXPECT_EQ(capas::ElementosDibujo()->cuantos(), 3);
}

// The lengths are asked of every element at once; a model whose length array misses the last
// element (the service refuses the whole) still gives the others theirs, element by element.
TEST_F(ConCapas, ElementsKeepTheirLengthsWhenTheServiceRefusesThemAll) {
  carga(fixture("listings/mixto.kvz"));
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  ASSERT_EQ(REDUCE("LONG", 1, 0, 0), 0);
  capas::DibujoElementos dibujo;
  capas::Elementos* t = capas::ElementosDibujo();
  ASSERT_NE(t, nullptr);
  double L = 0;
  ASSERT_TRUE(t->largo(2, L));
  EXPECT_NEAR(L, 3.0, 1e-12);
  EXPECT_EQ(EstadoProceso, 0);
  ASSERT_TRUE(t->largo(1, L));
  EXPECT_NEAR(L, 2.0, 1e-12);
  EXPECT_FALSE(t->largo(3, L));
  EXPECT_EQ(EstadoProceso, 1);
  EstadoProceso = 0;
}

}  // namespace
}  // namespace korvane::prueba

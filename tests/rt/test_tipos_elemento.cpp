// The table of element kinds against what the program's element kinds are: the space truss bar
// and the space frame bar of two nodes, with their plane counterparts that the element services of
// a plane structure name, and the plane elements of 4 to 8 nodes in plane stress and plane strain.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/rt/tipos_elemento.h"

namespace korvane {
namespace {

TEST(TiposElemento, EveryKindAsTheProgramDefinesIt) {
  using F = FamiliaElemento;
  const struct {
    std::string_view palabra, grupo;
    int codigo, subtipo, nudosMin, nudosMax, nudos;
    F familia;
    bool espacial, flexion;
  } casos[] = {
      // Pinned ends carry no moment; rigid joints do, in space and in a plane frame alike.
      {"BNAE", "BNA ", 1, 0, 2, 2, 2, F::BarraArticulada, true, false},
      {"BNRE", "BNR ", 2, 0, 2, 2, 2, F::BarraRigida, true, true},
      {"BNAP", "", 0, 0, 2, 2, 2, F::BarraArticulada, false, false},
      {"BNRP", "", 0, 0, 2, 2, 2, F::BarraRigida, false, true},
      // Plane elements: 4 nodes unless the group line gives 4 to 8; membranes, no bending.
      {"EPTP", "EPTP", 3, 1, 4, 8, 4, F::Plano, false, false},
      {"EPDP", "EPDP", 3, 2, 4, 8, 4, F::Plano, false, false},
  };
  std::set<std::string_view> vistas;
  for (const auto& c : casos) {
    const TipoElemento* t = tipoDeElemento(c.palabra);
    ASSERT_NE(t, nullptr) << c.palabra;
    vistas.insert(t->palabra);
    EXPECT_EQ(t->palabra, c.palabra);
    EXPECT_EQ(t->palabraGrupo, c.grupo) << c.palabra;
    EXPECT_EQ(t->codigo, c.codigo) << c.palabra;
    EXPECT_EQ(t->subtipo, c.subtipo) << c.palabra;
    EXPECT_EQ(t->nudosMin, c.nudosMin) << c.palabra;
    EXPECT_EQ(t->nudosMax, c.nudosMax) << c.palabra;
    EXPECT_EQ(t->nudos, c.nudos) << c.palabra;
    EXPECT_EQ(t->familia, c.familia) << c.palabra;
    EXPECT_EQ(t->espacial, c.espacial) << c.palabra;
    EXPECT_EQ(t->flexion, c.flexion) << c.palabra;
    EXPECT_EQ(t->barra(), c.familia != F::Plano) << c.palabra;
    EXPECT_EQ(t->barraEspacial(), c.familia != F::Plano && c.espacial) << c.palabra;
    // A group of the kind is found again by its code and subtype, and by its group word.
    if (c.codigo > 0) {
      EXPECT_EQ(tipoDeGrupo(c.codigo, c.subtipo), t) << c.palabra;
      EXPECT_EQ(tipoDePalabraGrupo(c.grupo), t) << c.palabra;
    }
  }
  // No kind besides these.
  EXPECT_EQ(vistas.size(), std::size(kTiposElemento));
}

TEST(TiposElemento, LookUpsThatFindNothing) {
  // A word is compared whole: blank-padded beyond four, lower case or cut short names no kind.
  for (std::string_view w : {"BNAE ", "bnae", "BNA", "BNA ", "EPTD", "", "    "})
    EXPECT_EQ(tipoDeElemento(w), nullptr) << '"' << std::string(w) << '"';
  // A group's subtype tells only plane elements apart; bars of any subtype are the space bars.
  EXPECT_EQ(tipoDeGrupo(1, 7), tipoDeElemento("BNAE"));
  EXPECT_EQ(tipoDeGrupo(2, 1), tipoDeElemento("BNRE"));
  const std::pair<int, int> ninguno[] = {{3, 0}, {3, 3}, {0, 0}, {4, 0}, {-1, 0}};
  for (const auto& [codigo, subtipo] : ninguno)
    EXPECT_EQ(tipoDeGrupo(codigo, subtipo), nullptr) << codigo << " " << subtipo;
  // The group line names a truss group "BNA": "BNAE" there is no kind, nor is a plane bar's word.
  for (std::string_view w : {"BNAE", "BNRE", "BNAP", "EPT ", "EP  ", ""})
    EXPECT_EQ(tipoDePalabraGrupo(w), nullptr) << '"' << std::string(w) << '"';
}

// What a group's type code and plane subtype mean in the element groups' table: 1 truss bars, 2
// frame bars, 3 plane elements, any other code none; subtype 1 plane stress, 2 plane strain.
TEST(TiposElemento, GroupCodesAndPlaneSubtypes) {
  const struct {
    int codigo;
    bool conocido, articulado, rigido, barras, plano;
  } codigos[] = {{1, true, true, false, true, false},   {2, true, false, true, true, false},
                 {3, true, false, false, false, true},  {0, false, false, false, false, false},
                 {4, false, false, false, false, false}, {-1, false, false, false, false, false}};
  for (const auto& c : codigos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(grupoConocido(c.codigo), c.conocido);
    EXPECT_EQ(grupoArticulado(c.codigo), c.articulado);
    EXPECT_EQ(grupoRigido(c.codigo), c.rigido);
    EXPECT_EQ(grupoDeBarras(c.codigo), c.barras);
    EXPECT_EQ(grupoPlano(c.codigo), c.plano);
  }
  const struct {
    int subtipo;
    bool conocido, tension, deformacion;
  } subtipos[] = {{1, true, true, false}, {2, true, false, true}, {0, false, false, false}, {3, false, false, false}};
  for (const auto& c : subtipos) {
    SCOPED_TRACE(c.subtipo);
    EXPECT_EQ(subtipoPlanoConocido(c.subtipo), c.conocido);
    EXPECT_EQ(tensionPlana(c.subtipo), c.tension);
    EXPECT_EQ(deformacionPlana(c.subtipo), c.deformacion);
  }
}

}  // namespace
}  // namespace korvane

// The stress step of a plane group: blocks read one after another, and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "plane/malla.h"

namespace korvane {
namespace {

using prueba::Analisis;
using prueba::ArchivoErrores;
using prueba::Malla;

using Voladizo = prueba::VoladizoFlexion;

TEST(TensionesPlano, BloquesLeidosUnoTrasOtro) {
  Voladizo v;
  Analisis& a = v.a;
  ASSERT_EQ(a.tensiones(), 0);
  // A copy of the stresses from the step run on the fixture's own matrices; the run in blocks
  // below has to reproduce it.
  const std::vector<double> todo = a.te;
  // Blocks of two elements (2, 2, 1), handed over as the element file would give them.
  const int nblox = 2, nc = 24, k = 8;
  std::vector<int> ml(nc * nblox);
  // Each element takes 3 stress components by nc displacements per point: 4 points in dbst and k +
  // 1 = 9 in dbne, so 288 and 648 values.
  std::vector<double> dbst(3 * nc * 4 * nblox), dbne(3 * nc * (k + 1) * nblox);
  int siguiente = 1, lecturas = 0;
  BloquesPlano b;
  b.ml = ml.data();
  b.dbst = dbst.data();
  b.dbne = dbne.data();
  // Refills the buffers b points at and returns the element count through nb. siguiente is the
  // next element, from 1, and is kept between calls: with five elements, nb is 2, 2, then min(2, 5
  // - 5 + 1) = 1.
  b.leeBloque = [&](int& nb) {
    ++lecturas;
    nb = std::min(nblox, a.ne - siguiente + 1);
    // Without this the last block, of one element, would still hold element 4's entries in its
    // second slot.
    std::fill(ml.begin(), ml.end(), 0);
    for (int i = 0; i < nb; ++i, ++siguiente) {
      const int e = siguiente - 1;
      std::copy_n(&a.ml[nc * e], nc, &ml[nc * i]);
      std::copy_n(&a.dbst[3 * nc * 4 * e], 3 * nc * 4, &dbst[3 * nc * 4 * i]);
      std::copy_n(&a.dbne[3 * nc * (k + 1) * e], 3 * nc * (k + 1), &dbne[3 * nc * (k + 1) * i]);
    }
    return 0;
  };
  std::vector<double> te(todo.size(), 0.0);
  ASSERT_EQ(EPTDTE(v.err.unidad(), "Tensiones", 1, k, 1, a.ne, a.ne, a.ie.data(), a.ne,
                   a.prom.data(), 1, a.proe.data(), 1, a.lon.data(), b, a.de.data(), te.data(),
                   a.npt()),
            0);
  EXPECT_EQ(lecturas, 3);
  // Exact equality, with no tolerance: splitting into blocks must not change a single bit of the
  // result.
  EXPECT_EQ(te, todo);
  // A failed read ends the step.
  siguiente = 1;
  b.leeBloque = [](int&) { return 1; };
  EXPECT_EQ(EPTDTE(v.err.unidad(), "Tensiones", 1, k, 1, a.ne, a.ne, a.ie.data(), a.ne,
                   a.prom.data(), 1, a.proe.data(), 1, a.lon.data(), b, a.de.data(), te.data(),
                   a.npt()),
            1);
}

TEST(TensionesPlano, RechazaTipoMaterialYPoisson) {
  struct Caso {
    int subtipo, material;
    double nu;
    std::vector<std::string> lineas;
  } casos[] = {
      {3, 1, 0.3,
       {" ** ERROR ** En Tensiones en elementos",
        "    Tipo de elemento plano incorrecto (          3)",
        "    para los elementos          1 a           5"}},
      {1, 2, 0.3,
       {" ** ERROR ** En Tensiones en elementos",
        "    Hay un numero de grupo de material fuera de rango (          2)",
        "    para el elemento          1"}},
      {1, 1, 0.0,
       {"    Hay un modulo de Poisson no positivo (  0.0000000E+00)",
        "    para el elemento          1"}},
  };
  for (const Caso& c : casos) {
    // A new cantilever for each case, since the lines below overwrite its material numbers and
    // Poisson's ratio.
    Voladizo v;
    Analisis& a = v.a;
    // ie is stored by columns of a.ne rows: after the 8 node columns comes the material, so
    // element 1's is at index 40 when a.ne is 5.
    for (int e = 0; e < a.ne; ++e) a.ie[e + a.ne * 8] = c.material;
    a.prom[2] = c.nu;
    // leeBloque stays unset here, as the buffers already hold the matrices of all the elements.
    BloquesPlano b;
    b.ml = a.ml.data();
    b.dbst = a.dbst.data();
    b.dbne = a.dbne.data();
    std::vector<double> te(10 * 13 * a.ne);
    EXPECT_EQ(EPTDTE(v.err.unidad(), "Tensiones", c.subtipo, 8, 1, a.ne, a.ne, a.ie.data(), a.ne,
                     a.prom.data(), 1, a.proe.data(), 1, a.lon.data(), b, a.de.data(),
                     te.data(), 13),
              1);
    const std::string t = v.err.texto();
    // The added newline pins the end of each expected line, so trailing extra text would fail the
    // match.
    for (const std::string& l : c.lineas) EXPECT_NE(t.find(l + "\n"), std::string::npos) << t;
  }
}

}  // namespace
}  // namespace korvane

// Stresses of the plane elements at their centre, integration points and nodes.
#include <cmath>
#include <string>

#include "analysis/elements/plane/plano_interno.h"
#include "analysis/elements/plane/planos.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using plano::en;
using plano::es15;
using plano::escribe;
using plano::ent;

// Computes the stresses of plane elements by applying stored stress matrices to the displacements.
// EPTDTE checks the subtype, then for each element gathers area, thickness, material and its place
// in the current block, and hands them to tensionesPlano, which fills ten values per point. The
// points in te are the centre, four integration points and then the k nodes, so npt must be at
// least k + 5. A failure returns 1 at once, with the stresses of earlier elements already written.
void tensionesPlano(const int* ml, int k, const double* dbst, const double* dbne,
                    const double* de, double nuPlana, double energia, double* te) {
  const int nc = 3 * k;
  // Stress matrix q of the block (3 x nc each) applied to the free displacements, into point p.
  auto aplica = [&](const double* db, int p) {
    double* v = te + 10 * (p - 1);
    for (int r = 0; r < 3; ++r) {
      double s = 0;
      for (int j = 0; j < nc; ++j)
        if (ml[j] > 0) s += db[r + 3 * j] * de[ml[j] - 1];
      v[r] = s;
    }
    valoresTension(v, nuPlana * (v[0] + v[1]), energia);
  };
  // The centre comes first in te but last in dbne, after the k nodes. With k = 4, nc is 12 and a
  // matrix takes 36 values, so the centre's starts at offset 144 and goes to point 1, while the
  // first node goes to point 6.
  for (int q = 0; q < 4; ++q) aplica(dbst + static_cast<std::ptrdiff_t>(3) * nc * q, q + 2);
  for (int n = 0; n < k; ++n) aplica(dbne + static_cast<std::ptrdiff_t>(3) * nc * n, n + 6);
  aplica(dbne + static_cast<std::ptrdiff_t>(3) * nc * k, 1);
}

int EPTDTE(int unidad, std::string_view nombre, int subtipo, int k, int primero, int ultimo,
           int ne, const int* ie, int filas, const double* prom, int npm, const double* proe,
           int npg, const double* lon, const BloquesPlano& bloques, const double* de, double* te,
           int npt) {
  const std::string cabecera = " ** ERROR ** En " + rellena(nombre, 9) + " en elementos";
  if (!subtipoPlanoConocido(subtipo)) {
    escribe(unidad, {cabecera, "    Tipo de elemento plano incorrecto (" + ent(subtipo) + ")",
                     "    para los elementos" + ent(primero) + " a " + ent(ultimo)});
    return 1;
  }
  const int nc = 3 * k;
  const std::ptrdiff_t porDbst = 3 * nc * 4, porDbne = 3 * nc * (k + 1);
  double area = 0, espesor = 1;
  // pos is the place within the current block and nb the block's size. Without a reader the whole
  // range is in memory and the refill below is not reached; with one, nb = 0 makes the first
  // element read a block.
  int pos = 0, nb = bloques.leeBloque ? 0 : ultimo - primero + 1;
  for (int e = primero; e <= ultimo; ++e) {
    if (e % 5000 == 0) {
      analisis::estado("Tensiones. kE:" + ent(e, 6) + "/" + ent(ne, 6));
      if (!analisis::sigue()) return 0;
    }
    // ie holds one group and is indexed by the row r, while lon and te go by the element number e:
    // with primero = 11, element 13 is row 3.
    const int r = e - primero + 1;
    // Area and thickness of the element; a property outside the model keeps the previous ones.
    area = lon[e - 1];
    const int p = en(ie, filas, r, k + 2);
    if (deformacionPlana(subtipo))
      espesor = 1.0;  // plane strain is a slice of unit thickness, as in its stiffness
    else if (p >= 1 && p <= npg)
      espesor = en(proe, npg, p, 1);
    const int mat = en(ie, filas, r, k + 1);
    if (mat < 1 || mat > npm) {
      escribe(unidad, {cabecera, "    Hay un numero de grupo de material fuera de rango (" +
                                     ent(mat) + ")",
                       "    para el elemento" + ent(e)});
      return 1;
    }
    const double modulo = en(prom, npm, mat, 1), nu = en(prom, npm, mat, 3);
    if (nu <= 0) {
      escribe(unidad, {cabecera, "    Hay un modulo de Poisson no positivo (" + es15(nu) + ")",
                       "    para el elemento" + ent(e)});
      return 1;
    }
    if (pos >= nb) {
      if (bloques.leeBloque(nb) != 0) return 1;
      pos = 0;
    }
    // The energy factor is a quarter of the element's volume over 2E: area 8, thickness 0.5 and E
    // = 100 give 2 · 0.5 / 200 = 0.005. A nonzero nuPlana adds the out-of-plane stress of plane
    // strain.
    tensionesPlano(bloques.ml + static_cast<std::ptrdiff_t>(nc) * pos, k,
                   bloques.dbst + porDbst * pos, bloques.dbne + porDbne * pos, de,
                   deformacionPlana(subtipo) ? nu : 0.0, area / 4 * espesor / (2 * modulo),
                   te + static_cast<std::ptrdiff_t>(10) * npt * (e - 1));
    ++pos;
  }
  return 0;
}

}  // namespace korvane

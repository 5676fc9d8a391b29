// Managers of the plane elements: their element matrices on the element file, their stresses in
// the stresses step, the nodal stresses, and their share of the nodal forces.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/elements/archivo_elementos.h"
#include "analysis/elements/plane/plano_interno.h"
#include "analysis/elements/plane/planos.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using namespace analisis;

namespace {

// The block arrays of a plane group, in the order of the element file's record tail.
const char* const kBloques[5] = {"ML", "RIG", "DBST", "DBNE", "ST"};

// This row count is the stride the element readers use to step from one column to the next. It may
// exceed the number of elements in the group, so the count cannot stand in for it.
int filasIE(const std::string& ie) { return extension1(ie); }

// The node array of a group holds a row for each of its elements and, after the k nodes, the
// material and property numbers; the element sizes hold one value per element.
bool datosGrupoCompletos(const std::string& ie, int cuenta, int k) {
  // The columns asked for are k + 2, ten for an 8-node element. MTENU passes k = 0 for groups that
  // are not plane, which then need only two columns. Existence is tested before the sizes are
  // read.
  return !ie.empty() && existe(ie) && extension1(ie) >= cuenta && extension2(ie) >= k + 2 &&
         elementos("LONG") >= Contadores.NE;
}

// A plane group has 4 to 8 nodes per element; anything else would overrun the element arrays.
bool nudosPlanosValidos(int k, int grupo) {
  if (k >= 4 && k <= 8) return true;
  errores({" ** ERROR ** en datos para analisis",
           "    Hay un tipo de elementos con numero de nudos fuera de rango (" + ent(k) + ")",
           "    para el grupo" + ent(grupo)});
  return false;
}

}  // namespace

int MREPTD(int grupo, int primero, int ultimo, int subtipo, int k, int unidad, int archivo) {
  // Each node has three components, so k = 4 gives n = 12 and an upper triangle of m = 78 values,
  // and k = 8 gives n = 24 and m = 300.
  const int n = 3 * k, m = n * (n + 1) / 2, nblox = Contadores.NBLOX, nu = Contadores.NU;
  if (!nudosPlanosValidos(k, grupo)) return 1;
  if (!datosGrupoCompletos(nombre("IE", grupo), ultimo - primero + 1, k)) {
    errores({" ** ERROR ** en datos para analisis",
             "    Falta informacion de los elementos del grupo" + ent(grupo)});
    return 1;
  }
  // Every array has room for nblox elements. DBST keeps four 3 x n matrices per element, one for
  // each Gauss point, and DBNE keeps k + 1, one for each node and a last one for the centre.
  if (!creaC("ML", "E", n, nblox, 1, "MREPTD") || !creaC("RIG", "D", m, nblox, 1, "MREPTD") ||
      !creaC("ST", "D", 3, 3, nblox, "MREPTD") ||
      !creaC("DBST", "D", 3, n, 4 * nblox, "MREPTD") ||
      !creaC("DBNE", "D", 3, n, (k + 1) * nblox, "MREPTD"))
    return 0;
  const std::string ie = nombre("IE", grupo);
  const int filas = filasIE(ie), numax = elementos("NUDI");
  const int npm = extension1("PROM"), npg = extension1("PROE");
  int b = 0;
  for (int e = primero; e <= ultimo; ++e) {
    // A stop at the progress point returns 0, like a failure of the store. The value 1 is kept for
    // bad element data and failed writes.
    if (e % 5000 == 0) {
      estado("MatRigE. kG:" + ent(grupo, 3) + " kE:" + ent(e, 6) + "/" + ent(Contadores.NE, 6));
      if (!sigue()) return 0;
    }
    // b is the place of the element within the block, counted from 1. When archivo is not 1 no
    // block is closed and b runs on, so nblox must then cover the whole range from primero to
    // ultimo.
    ++b;
    // e numbers the element in the model and r its row in the group's node array: with primero =
    // 11, element 13 is row 3.
    const int r = e - primero + 1;
    // Looked up again for every element: the progress point may have run other work.
    const int* tabla = E(busca(ie));
    int* ml = E(busca("ML")) + static_cast<std::ptrdiff_t>(n) * (b - 1);
    ecuacionesPlano(tabla, filas, r, k, E(busca("NUDI")), numax, E(busca("NECU")), nu, ml);
    // The axes of a plane element are the global ones, so its 3 x 3 matrix is the identity. Places
    // 0, 4 and 8 are its diagonal.
    double* st = D(busca("ST")) + 9 * (b - 1);
    std::fill(st, st + 9, 0.0);
    st[0] = st[4] = st[8] = 1.0;
    // The offsets step over the b - 1 elements already in the block. mrEPTD2 has written its own
    // message when it returns nonzero, so none is added here.
    if (mrEPTD2(IFERR, e, r, E(busca("NUDI")), numax, D(busca("COOR")), nu, D(busca("PROM")), npm,
                D(busca("PROE")), npg, subtipo, k, tabla, filas, st,
                D(busca("DBST")) + static_cast<std::ptrdiff_t>(3) * n * 4 * (b - 1),
                D(busca("DBNE")) + static_cast<std::ptrdiff_t>(3) * n * (k + 1) * (b - 1),
                D(busca("RIG")) + static_cast<std::ptrdiff_t>(m) * (b - 1)) != 0)
      return 1;
    // A block goes out when it is full or at the last element, so the final record may hold fewer
    // than nblox elements.
    if (archivo == 1 && (b == nblox || e == ultimo)) {
      // The lengths per element, 12n for DBST, 3n(k + 1) for DBNE and 9 for ST, must match those
      // tensionesGrupoPlano passes when it reads the record back.
      const int s = escribeRegistroIERI(unidad, b, e, n, m, nblox, E(busca("ML")), D(busca("RIG")),
                                        D(busca("DBST")), 12 * n, D(busca("DBNE")),
                                        3 * n * (k + 1), D(busca("ST")), 9);
      switch (cierraBloqueIERI(s, "MREPTD", unidad, b, e, ultimo, kBloques)) {
        case FinBloque::FalloEscritura: return 1;
        case FinBloque::FalloAlmacen: return 0;
        case FinBloque::Sigue: break;
      }
    }
  }
  if (archivo == 1 && !borraBloquesIERI("MREPTD", kBloques)) return 0;
  return 0;
}

// Sizes the stress array of state s for the plane group with the most nodes: five points plus one
// per node. With groups of 4 and 8 nodes npt is 13, and a 4-node element uses only 9 of them.
// Without plane groups nothing is created and the result is still true.
bool creaTensionesPlanas(int s) {
  int npt = 0;
  for (int g = 0; g < Contadores.NGE; ++g) {
    const int* igru = filaGrupo(g + 1);
    if (grupoPlano(igru[0])) npt = std::max(npt, igru[3] + 5);
  }
  const std::string te = nombre("TE", s);
  if (npt == 0) return true;
  if (te.empty()) {
    ErrorIrrecuperable("ESTE");
    return false;
  }
  // The last dimension runs over all the elements of the model, not just the plane ones, because
  // the array is indexed by model element number.
  return creaC(te, "D", 10, npt, std::max(Contadores.NE, 1), "ESTE") != 0;
}

// Checks the data of one plane group and hands EPTDTE a source for its matrices: a reader that
// brings one record at a time, or the arrays already in memory.
int tensionesGrupoPlano(std::string_view nombreModo, int unidad, int archivo, int grupo,
                        int primero, int ultimo, int s) {
  const std::string cab = " ** ERROR ** En " + std::string(nombreModo) + " en elementos";
  const int* igru = filaGrupo(grupo);
  const int subtipo = igru[2], k = igru[3], n = 3 * k, nblox = Contadores.NBLOX;
  const std::string ie = nombre("IE", grupo), te = nombre("TE", s), de = nombre("DE", s);
  if (!nudosPlanosValidos(k, grupo)) return 1;
  if (!datosGrupoCompletos(ie, ultimo - primero + 1, k)) {
    nError = 5;
    ErrorIrrecuperable("MESEKH");
    return 1;
  }
  if (!existe("PROM")) {
    nError = 7;
    ErrorIrrecuperable("MESEKH");
    return 1;
  }
  // RIG is not asked for, since the stresses come from the D B products alone.
  if (!archivo && (!existe("ML") || !existe("DBST") || !existe("DBNE") || !existe("ST"))) {
    errores({cab, "    Falta informacion de matrices de los elementos"});
    return 1;
  }
  RegistroIERI reg;
  BloquesPlano bloques;
  int siguiente = primero;
  if (archivo) {
    // The reader captures reg, bloques and siguiente by reference, so it must not outlive this
    // call. The pointers are set again after each read to follow the buffers of reg. siguiente
    // serves the failure message: after a first record of 100 elements from 1, a failed read names
    // those from 101 on.
    bloques.leeBloque = [&](int& nb) {
      if (leeRegistroIERI(unidad, nblox, n, n * (n + 1) / 2, 12 * n, 3 * n * (k + 1), 9, reg) != 0)
        return falloLecturaIERI(cab, unidad, siguiente, std::min(siguiente + nblox - 1, ultimo));
      nb = reg.nb;
      siguiente += nb;
      bloques.ml = reg.ml.data();
      bloques.dbst = reg.cola1.data();
      bloques.dbne = reg.cola2.data();
      return 0;
    };
  } else {
    bloques.ml = E(busca("ML"));
    bloques.dbst = D(busca("DBST"));
    bloques.dbne = D(busca("DBNE"));
  }
  // u stays null when the model has no equations or the displacements are missing; unlike EPTDF,
  // this function does not refuse the second case.
  const double* u = Contadores.NEQ > 0 && existe(de) ? D(busca(de)) : nullptr;
  return EPTDTE(IFERR, nombreModo, subtipo, k, primero, ultimo, Contadores.NE, E(busca(ie)),
                filasIE(ie), D(busca("PROM")), extension1("PROM"), D(busca("PROE")),
                extension1("PROE"), D(busca("LONG")), bloques, u, D(busca(te)), extension2(te));
}

// ok is written only on failure, so the caller must set it beforehand. A nonzero informe leaves
// out the irrecoverable error that falla otherwise raises.
void MTENU(int& ok, int informe) {
  const char* const cab = " ** ERROR ** En tensiones en nudos";
  auto falla = [&] {
    ok = 0;
    if (!informe) ErrorIrrecuperable("MTENU");
  };
  for (auto [nombreArr, texto] : {std::pair{"NUDI", "numeracion de nudos    "},
                                  std::pair{"IGRU", "grupos de elementos    "}})
    if (!existe(nombreArr)) {
      errores({cab, std::string("    Falta informacion de ") + texto});
      return falla();
    }
  const int nge = Contadores.NGE, nu = Contadores.NU, ne = Contadores.NE;
  for (int s = 1; s <= Contadores.NECS; ++s) {
    const std::string te = nombre("TE", s), tn = nombre("TN", s);
    if (te.empty() || tn.empty()) {
      ErrorIrrecuperable("MTENU");
      return falla();
    }
    if (!existe(te)) {
      errores({cab, "    Falta informacion de esfuerzos en los elementos",
               "    (Para el estado " + ent(s) + ")"});
      return falla();
    }
    if (!creaC(tn, "D", 10, std::max(nu, 1), 1, "MTENU")) return falla();
    // The node arrays of the groups, looked up after the last creation.
    std::vector<const int*> ies(static_cast<std::size_t>(std::max(nge, 1)), nullptr);
    std::vector<int> filas(ies.size(), 0);
    // A group with incomplete data keeps its null pointer, and MTTNKH then stops with a message
    // that names the group.
    for (int g = 1; g <= nge; ++g) {
      const std::string ie = nombre("IE", g);
      const int* col = filaGrupo(g);
      if (datosGrupoCompletos(ie, col[1], grupoPlano(col[0]) ? col[3] : 0)) {
        ies[g - 1] = E(busca(ie));
        filas[g - 1] = filasIE(ie);
      }
    }
    int sinPlanos = 1;
    const int r = MTTNKH(IFERR, E(busca("IGRU")), nge, E(busca("NUDI")), elementos("NUDI"),
                         D(busca(te)), extension1(te), extension2(te), ne, D(busca(tn)), nu,
                         sinPlanos, {ies.data(), filas.data()}, D(busca("PROM")),
                         extension1("PROM"), D(busca("PROE")), extension1("PROE"),
                         D(busca("LONG")));
    if (r != 0) return falla();
    // The groups are the same for every state, so if this one found no plane elements the others
    // would not either: the empty array is deleted and the loop ends.
    if (sinPlanos) {
      if (BORRA(tn) != 0) ErrorIrrecuperable("MTENU");
      return;
    }
  }
}

// Multiplies the stiffness by the element's displacements from the upper triangle stored by rows,
// using each coefficient off the diagonal twice. For n = 3, p = 4 is the pair (1, 2) and adds to
// both f[1] and f[2]. Components whose equation number is not positive count as zero displacement,
// so de may be null when there are no positive ones.
void fuerzasPlano(const int* ml, int n, const double* rig, const double* de, double* f) {
  std::fill(f, f + n, 0.0);
  for (int i = 0, p = 0; i < n; ++i)
    for (int j = i; j < n; ++j, ++p) {
      if (ml[j] > 0) f[i] += rig[p] * de[ml[j] - 1];
      if (j != i && ml[i] > 0) f[j] += rig[p] * de[ml[i] - 1];
    }
}

// Adds the nodal forces of a range of elements to FU and RE. It does not clear them, so they must
// be zeroed before the first group.
int EPTDF(int unidad, int archivo, int primero, int ultimo, int k, int s) {
  const int n = 3 * k, m = n * (n + 1) / 2, nblox = Contadores.NBLOX, neq = Contadores.NEQ;
  const std::string fu = nombre("FU", s), re = nombre("RE", s), de = nombre("DE", s);
  if (!archivo && (!existe("ML") || !existe("RIG"))) {
    errores({" ** ERROR ** En fuerzas en nudos",
             "    Falta informacion de matrices de los elementos"});
    return 1;
  }
  if (!existe(de)) {
    avisos("ATENCION",
           {"En fuerzas en nudos", "Falta informacion de desplazamientos",
            "Para el estado de carga:" + ent(s, 4)},
           50);
    return 1;
  }
  RegistroIERI reg;
  int p = 0, nb = 0;
  std::vector<double> f(n);
  for (int e = primero; e <= ultimo; ++e) {
    ++p;
    // p and nb start at 0, so the first element always loads a block. In memory the whole range is
    // one block and this happens once.
    if (p > nb) {
      if (archivo) {
        // The zero tail lengths ask for no stress matrices; only the equations and the stiffness
        // are used here.
        const int st = leeRegistroIERI(unidad, nblox, n, n * (n + 1) / 2, 0, 0, 0, reg);
        if (st != 0) {
          errores({" ** ERROR ** En fuerzas en nudos",
                   "    Fallo en lectura del archivo IERI (unidad=" + ent(unidad) +
                       ", iostat=" + ent(st) + ")",
                   "    Para los elementos " + ent(e) + " a " +
                       ent(std::min(e + nblox - 1, ultimo))});
          return 1;
        }
        nb = reg.nb;
      } else {
        nb = ultimo - primero + 1;
      }
      p = 1;
    }
    const int* ml = archivo ? reg.ml.data() + static_cast<std::ptrdiff_t>(n) * (p - 1)
                            : E(busca("ML")) + static_cast<std::ptrdiff_t>(n) * (p - 1);
    const double* rig = archivo ? reg.rig.data() + static_cast<std::ptrdiff_t>(m) * (p - 1)
                                : D(busca("RIG")) + static_cast<std::ptrdiff_t>(m) * (p - 1);
    fuerzasPlano(ml, n, rig, neq > 0 ? D(busca(de)) : nullptr, f.data());
    double* fuerzas = D(busca(fu));
    double* reacciones = D(busca(re));
    // A positive number is an equation, and a negative one a restrained component that goes to RE
    // and also to FU after the equations. With neq = 100, q = -3 adds to reacciones[2] and
    // fuerzas[102]. Zero is left out.
    for (int i = 0; i < n; ++i) {
      const int q = ml[i];
      if (q > 0) {
        fuerzas[q - 1] += f[i];
      } else if (q < 0) {
        reacciones[-q - 1] += f[i];
        fuerzas[neq - q - 1] += f[i];
      }
    }
  }
  return 0;
}

}  // namespace korvane

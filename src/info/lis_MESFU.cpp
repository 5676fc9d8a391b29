// The result listings at the nodes: nodal forces, reactions, and the components of the forces
// that meet at each node with their resultant.
#include <algorithm>
#include <cmath>

#include "info/info.h"
#include "info/lis_interno.h"
#include "info/listados.h"
#include "memory/memory.h"
#include "platform/rt/numeros.h"
#include "platform/rt/texto.h"

namespace korvane {

using namespace listados;

namespace {

// Nodal forces (reacciones false) or reactions of state i.
void fuerzasEstado(int i, bool reacciones, int lineasPagina, const Seleccion& nudos) {
  // Both arrays are indexed by equation number, not by node; NECU gives the link from a node and a
  // degree of freedom to its equation.
  const std::string nombreValores = nombre(reacciones ? "RE" : "FU", i);
  if (!hay(nombreValores)) {
    errores(reacciones ? "(' * ATENCION * Falta informacion de reacciones'/'   para el estado ',I4)"
                       : "(' * ATENCION * Falta informacion de fuerzas en nudos'/'   para el estado ',I4)",
            {v(i)});
    // Only this state is left out; MESFU carries on with the others.
    return;
  }
  const Arreglo f = mira(nombreValores), necu = mira("NECU"), nudi = mira("NUDI");
  const int neq = Contadores.NEQ;
  // Counts from 1, and an equation outside the array reads as 0.0.
  auto valor = [&](int k) { return k >= 1 && k <= f.elementos() ? dobleMD(f.p + k - 1) : 0.0; };
  std::vector<std::string> l(6);
  for (int k = 0; k < 6; ++k) l[k] = etiqueta(etiquetasUnidad.fuerzasNodales[k]);
  const std::string cabecera =
      "(" + std::string(kEstadoResultados) +
      (reacciones ? "/24X,'R E A C C I O N E S (SCG)'/1X,78('-')/"
                    "1X,'  Nudo',15X,'Fuerzas',28X,'Momentos'/"
                    "13X,'FX',10X,'FY',10X,'FZ',10X,'MX',10X,'MY',10X,'MZ'/"
                  : "/20X,'F U E R Z A S   E N   N U D O S (SCG)'/1X,78('-')/"
                    "1X,'  Nudo',16X,'Fuerzas',28X,'Momentos'/"
                    "14X,'X',11X,'Y',11X,'Z',11X,'X',11X,'Y',11X,'Z'/") +
      "11X,'(',A6,')',5(4X,'(',A6,')')/1X,78('-'))";
  Cuenta cuenta;
  for (int n = 1; n <= nudi.n1; ++n) {
    // NUDI turns the user's node number into the row of NECU. Numbers without a valid row are
    // skipped.
    const int r = enteroMD(nudi.p + n - 1);
    if (r < 1 || r > necu.n1 || !nudos.toma(n)) continue;
    // The page starts before the node is looked at: a reaction page may begin with a node
    // that has no line.
    if (cuenta.nuevaPagina(cuenta.lineas >= lineasPagina, 8))
      escribe(cabecera, {v(i), v(titulo(i, 16)), v(l[0]), v(l[1]), v(l[2]), v(l[3]), v(l[4]), v(l[5])});
    std::vector<rt::Valor> valores = {v(n)};
    bool alguna = false;
    for (int j = 1; j <= NGDL; ++j) {
      // The sign tells the two kinds of equation apart: positive for a free direction, negative
      // for a restrained one, and 0 for none. A column that NECU lacks counts as none.
      const int e = j <= necu.n2 ? enteroMD(necu.p + (r - 1) + necu.n1 * (j - 1)) : 0;
      double x = 0.0;
      if (reacciones) {
        if (e < 0) {
          x = valor(-e);
          // A NaN counts as a value, so a node with a broken result shows up in the listing and is
          // not dropped as if it had no reaction.
          alguna = alguna || x != 0.0 || std::isnan(x);
        }
      } else {
        // FU holds the free equations first and the restrained ones after them. With neq 100,
        // equation -3 is read at 103, while the same equation in RE is read at 3.
        x = e > 0 ? valor(e) : e < 0 ? valor(neq - e) : 0.0;
      }
      valores.push_back(x);
    }
    // In the reactions a node whose values are all zero gets no line; in the nodal forces each
    // selected node has one.
    if (!reacciones || alguna) cuenta.lineas += escribe("(1X,I6,6(1PE12.4))", valores);
  }
}

// Cosines and angles of a direction; a null direction has zeros for both.
void direccion(std::vector<rt::Valor>& x, const double* c) {
  for (int j = 0; j < 3; ++j) x.push_back(c[j]);
  // Rounding can leave a cosine slightly above 1 or below -1, where acos would give NaN; the clamp
  // turns it into an angle of 0 or 180 degrees.
  for (int j = 0; j < 3; ++j) x.push_back(std::acos(std::clamp(c[j], -1.0, 1.0)) * kGradosRadian8);
}

// Components of state i; false when its arrays are missing (the listing ends).
bool componentesEstado(int i, int lineasPagina, const Seleccion& nudos, int ndim) {
  const std::string en = nombre("EN", i), nn = nombre("NN", i);
  if (!hay(en) || !hay(nn)) {
    errores("(' * ATENCION * Falta informacion de componentes de fuerzas en nudos'/"
            "'   para el estado ',I4)",
            {v(i)});
    return false;
  }
  const Arreglo fe = mira(en), fn = mira(nn), nudi = mira("NUDI");
  // Row k of EN and row k of NN describe the same component, so only the rows present in both are
  // used.
  const int filas = std::min(fe.n1, fn.n1);
  auto nudoFila = [&](int k) { return static_cast<int>(enteroMD(fn.p + k - 1)); };
  Cuenta cuenta;
  // One cursor serves all the nodes and never goes back, so the rows of NN have to be in ascending
  // node order. With rows for nodes 2, 2 and 5, node 2 uses rows 1 and 2 and leaves k at 3, where
  // node 5 starts. Rows of nodes that are not selected are jumped over when a later node is looked
  // for.
  int k = 1;
  for (int n = 1; n <= nudi.n1 && k <= filas; ++n) {
    const int r = enteroMD(nudi.p + n - 1);
    if (r < 1 || !nudos.toma(n)) continue;
    while (k <= filas && nudoFila(k) < n) ++k;
    if (k > filas) break;
    // The node has no components. The cursor already stands on a later node and stays there.
    if (nudoFila(k) != n) continue;
    double resultante[3] = {0.0, 0.0, 0.0};
    bool primeraFila = true;
    for (; k <= filas && nudoFila(k) == n; ++k) {
      // Checked for each component, so the rows of a node may run over to a new page.
      if (cuenta.nuevaPagina(cuenta.lineas >= lineasPagina, 9))
        escribe("(" + std::string(kEstadoResultados) +
                    "/12X,'C O M P O N E N T E S   D E   F U E R Z A S   E N   N U D O S'/"
                    "1X,73('-')/'  Nudo Elemento   Fuerza ',10X,'Orientación respecto al SCG'/"
                    "8X,'del que',15X,'Cosenos directores',12X,'Ángulos'/"
                    "8X,'Procede',11X,'    L       M       N       Alfa    Beta   Gamma'/1X,73('-')/)",
                {v(i), v(titulo(i, 16))});
      const double magnitud = dobleMD(fe.p + k - 1);
      double c[3] = {0.0, 0.0, 0.0};
      // Column 1 of EN is the magnitude and the cosines follow from column 2. In a plane model the
      // third cosine keeps its 0.
      for (int j = 0; j < std::min(ndim, fe.n2 - 1); ++j) {
        c[j] = dobleMD(fe.p + (k - 1) + fe.n1 * (j + 1));
        // Adds the components as vectors. Two forces of 10 along X and Y give (10, 10, 0): a
        // resultant of 14.14 with cosines 0.7071, 0.7071 and 0.
        resultante[j] += magnitud * c[j];
      }
      const int elemento = fn.n2 >= 2 ? enteroMD(fn.p + fn.n1 + k - 1) : 0;
      // The node on its first line, then the element the force comes from (or the load).
      std::string cabeza = primeraFila ? columnas({{1, n, 4}}) + "     " : std::string(10, ' ');
      // All the variants of this text are 15 characters long, for example 1 + 4 + 5 + 5 on a first
      // line and 10 + 5 on the next ones, so the magnitudes stay in one column.
      if (elemento != 0) cabeza = primeraFila ? columnas({{1, n, 4}, {5, elemento, 5}}) : columnas({{10, elemento, 5}});
      else cabeza += "CARGA";
      std::vector<rt::Valor> x = {v(cabeza), magnitud};
      direccion(x, c);
      cuenta.lineas += escribe("(A,1X,1PE10.3,3(1X,0PF7.4),3(1X,0PF7.2))", x);
      primeraFila = false;
    }
    const double modulo = std::sqrt(resultante[0] * resultante[0] + resultante[1] * resultante[1] +
                                    resultante[2] * resultante[2]);
    double c[3] = {0.0, 0.0, 0.0};
    // Forces in balance have a zero resultant and no direction, and dividing by it would give NaN.
    if (modulo > 0.0)
      for (int j = 0; j < 3; ++j) c[j] = resultante[j] / modulo;
    std::vector<rt::Valor> x = {v("GLOBAL"), modulo};
    if (modulo > 0.0) {
      direccion(x, c);
    } else {
      // Six zeros are written directly, because direccion would turn each zero cosine into a right
      // angle.
      for (int j = 0; j < 6; ++j) x.push_back(0.0);
    }
    escribe("(9X,A6,1X,1PE10.3,3(1X,0PF7.4),3(1X,0PF7.2)/)", x);
    cuenta.lineas += 3;
  }
  return true;
}

}  // namespace

void MESFU(int& todo, int lineasPagina, const char* tipo) {
  if (!existen({{"TIHC", "titulos de los estados de carga"},
                {"NECU", "numeros de ecuaciones"},
                {"NUDI", "numeracion de nudos"}}))
    return;
  const Seleccion estados("NEST", todo != 0);
  const Seleccion nudos("NUDS", todo != 0);
  const bool reacciones = mismaPalabra(tipo, "REAC");
  // Any word other than REAC or FUER lists nothing and gives no message.
  if (!reacciones && !mismaPalabra(tipo, "FUER")) return;
  for (int i = 1; i <= NHC(); ++i)
    if (estados.toma(i)) fuerzasEstado(i, reacciones, lineasPagina, nudos);
}

void MCOFU(int& todo, int lineasPagina) {
  if (!existen({{"TIHC", "titulos de los estados de carga"}, {"NUDI", "numeracion de nudos"}}))
    return;
  const int ndim = dimensiones();
  const Seleccion estados("NEST", todo != 0);
  const Seleccion nudos("NUDS", todo != 0);
  // The first selected state without its arrays ends the listing, whereas MESFU only skips such a
  // state.
  for (int i = 1; i <= NHC(); ++i)
    if (estados.toma(i) && !componentesEstado(i, lineasPagina, nudos, ndim)) return;
}

}  // namespace korvane

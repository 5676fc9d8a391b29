// The data listing of the element groups: truss bars and plane elements with their nodes and
// attributes (bars with their length when the model has coordinates), frame bars with their
// release codes and the auxiliary point of their local axes.
#include <algorithm>
#include <cmath>

#include "files/files.h"
#include "info/info.h"
#include "info/lis_interno.h"
#include "info/listados.h"
#include "memory/memory.h"

namespace korvane {

using namespace listados;

namespace {

constexpr char kCabeceraGrupo[] = "(' E L E M E N T O S   D E L   G R U P O ',I5)";

// The coordinates of a node number; false when it has no row.
struct Nudos {
  // False for a model without coordinates: both arrays below are then left unset and fila must not
  // be relied on, so the callers test this flag first.
  bool coordenadas = false;
  // NUDI gives, at position n, the row of COOR that holds node number n; COOR has a column per
  // axis.
  Arreglo coor, nudi;
  // The row is looked up in NUDI and checked against COOR, so a true result means r can be passed
  // to x. A node number outside NUDI gives r = 0.
  bool fila(int nudo, int& r) const {
    r = (nudo >= 1 && nudo <= nudi.n1) ? enteroMD(nudi.p + nudo - 1) : 0;
    return r >= 1 && r <= coor.n1;
  }
  // Needs a row accepted by fila, since only the column is checked here. An axis the model does
  // not store reads as 0, which lets a plane model be asked for its third coordinate.
  double x(int r, int k) const {
    return k <= coor.n2 ? dobleMD(coor.p + (r - 1) + coor.n1 * (k - 1)) : 0.0;
  }
};

// The callers leave their group right after this call, because the length of the bar cannot be
// computed without both end rows.
void nudoNoDefinido(const char* existe, const char* rutina, int elemento, int nudo) {
  errores("(' ** ERROR ** en escritura de datos'/'    ',A,' un elemento (',I11,')'/"
          "'    conectado a un nudo no definido: ',I11)",
          {v(existe), v(elemento), v(nudo)});
  ErrorIrrecuperable(rutina);
}

// Truss bars and plane elements of group g.
void ENNOD(int g, const int* igru, int primero, const Nudos& nudos, int ndim) {
  // Each row of IE is one element: its nn node numbers first, then the four attributes in columns
  // nn + 1 to nn + 4.
  const Arreglo ie = mira(nombre("IE", g));
  const int cuenta = std::min(igru[1], ie.n1);
  const int plano = igru[2];
  // A truss bar has two nodes whatever the group data say; a plane element takes its node count
  // from them, at least 1 so that the attribute columns stay after a node column.
  const int nn = plano == 0 ? 2 : std::max(igru[3], 1);
  // Without coordinates a truss bar has no length to show and is listed like a plane element, its
  // two nodes after its data.
  const bool longitudes = plano == 0 && nudos.coordenadas;
  pagina();
  escribe(kCabeceraGrupo, {v(g)});
  if (plano == 0) {
    escribe("(' E L E M E N T O S   B A R R A  (Nudos articulados)')");
  } else {
    escribe("(' E L E M E N T O S   P L A C A')");
    escribe(plano == 1 ? "(' TENSION PLANA (',I3,' Nodos)'/)" : "(' DEFORMACION PLANA (',I3,' Nodos)'/)",
            {v(nn)});
  }
  if (longitudes)
    escribe("(' -----------------------------','------------',10('-')/"
            "'  Núm.  Núm.  Núm. Núm.  Núm. ','    Longitud    Nudos'/"
            "'   de  Prop. Prop. Ejes  Elem.',6X,'(',A2,')'/"
            "' Elem. Mate. Geom. Loca  Dise.','            '/"
            "' -----------------------------','------------',10('-'))",
            {v(etiqueta(etiquetasUnidad.longitud))});
  else
    escribe("(' -----------------------------',40('-')/"
            "'  Núm.  Núm.  Núm.  Núm.  Núm.',17X,'Nodos'/"
            "'   de  Prop. Prop. Ejes  Elem.'/"
            "' Elem. Mate. Geom. Loca. Dise.'/"
            "' -----------------------------',48('-'))");
  // IE is stored by columns: with 10 rows, column 2 of row 3 is at offset 2 + 10 = 12. A column
  // the array does not have reads as 0.
  auto col = [&](int r, int j) {
    return j <= ie.n2 ? static_cast<int>(enteroMD(ie.p + (r - 1) + ie.n1 * (j - 1))) : 0;
  };
  for (int r = 1; r <= cuenta; ++r) {
    const int e = primero + r - 1;
    // The element and its four data, each after a blank.
    const std::string datos = columnas(
        {{0, e, 5}, {1, col(r, nn + 1), 5}, {1, col(r, nn + 2), 5}, {1, col(r, nn + 3), 5}, {1, col(r, nn + 4), 5}});
    if (longitudes) {
      int fi = 0, fj = 0;
      const int ni = col(r, 1), nj = col(r, 2);
      if (!nudos.fila(ni, fi) || !nudos.fila(nj, fj)) {
        nudoNoDefinido("Existe", "ENNOD", e, fi < 1 ? ni : nj);
        return;
      }
      // Squared differences are summed over the model's dimensions only: nodes at (0, 0) and (3,
      // 4) give 25, and the length printed is 5.
      double l2 = 0.0;
      for (int k = 1; k <= ndim; ++k) l2 += std::pow(nudos.x(fi, k) - nudos.x(fj, k), 2);
      escribe("(A,1X,E12.4,A)", {v(datos), std::sqrt(l2), v(columnas({{0, ni, 5}, {0, nj, 5}}, true))});
    } else {
      // Eight nodes a line, the first line after the data.
      std::string linea = datos;
      for (int j = 1; j <= nn; ++j) {
        linea += columnas({{0, col(r, j), 6}}, !linea.empty());
        // The line is written when full or at the last node, so 20 nodes give lines of 8, 8 and 4,
        // and exactly 8 give one line with no empty one after it.
        if (j % 8 == 0 || j == nn) {
          escribe("(A)", {v(linea)});
          linea.clear();
        }
      }
      if (nn < 1) escribe("(A)", {v(linea)});
    }
  }
}

// Frame bars of group g.
void EBNRE(int g, const int* igru, int primero, const Nudos& nudos, int ndim) {
  // Row r of the three arrays belongs to the same bar: nodes and attributes in IE, auxiliary point
  // in CA, release codes of both ends in LN. The shortest array limits the rows listed.
  const Arreglo ie = mira(nombre("IE", g)), ca = mira(nombre("CA", g)), ln = mira(nombre("LN", g));
  const int cuenta = std::min({igru[1], ie.n1, ca.n1, ln.n1});
  const bool conLongitud = nudos.coordenadas;
  pagina();
  escribe(kCabeceraGrupo, {v(g)});
  escribe("(' E L E M E N T O S   B A R R A  (Nudos Rígidos)')");
  if (conLongitud)
    escribe("(1X,78('-')/"
            "' Núm. Nudo Núm. Núm. Núm. Núm. Cód.Li.','   Coordenadas Punto Auxiliar   Longitud'/"
            "' Ele. Ini. Mat. Pro. Ejes Dise. N.Ini.','     X         Y         Z    '/"
            "'      Fin.                      N.Fin.'/1X,78('-')/)");
  else
    escribe("(1X,68('-')/"
            "' Núm. Nudo Núm. Núm. Núm. Núm. Cód.Li.','   Coordenadas Punto Auxiliar'/"
            "' Ele. Ini. Mat. Pro. Ejes Dise. N.Ini.','     X         Y         Z    '/"
            "'      FIN.                      N.Fin.'/1X,68('-'))");
  auto col = [&](int r, int j) {
    return j <= ie.n2 ? static_cast<int>(enteroMD(ie.p + (r - 1) + ie.n1 * (j - 1))) : 0;
  };
  auto libre = [&](int r, int j) {
    return j <= ln.n2 ? static_cast<int>(enteroMD(ln.p + (r - 1) + ln.n1 * (j - 1))) : 0;
  };
  for (int r = 1; r <= cuenta; ++r) {
    const int e = primero + r - 1;
    const int ni = col(r, 1), nj = col(r, 2), ejes = col(r, 5);
    int fi = 0, fj = 0;
    // The end nodes are looked up only when there are coordinates; without them the bar is listed
    // with its node numbers unchecked and no length.
    if (conLongitud && (!nudos.fila(ni, fi) || !nudos.fila(nj, fj))) {
      nudoNoDefinido("existe", "EBNRE", e, fi < 1 ? ni : nj);
      return;
    }
    // The auxiliary point: the given coordinates, or those of the node that sets the axes
    // (the stored point when the model has no coordinates to read it from).
    double aux[3] = {0.0, 0.0, 0.0};
    int fk = 0;
    for (int k = 1; k <= 3; ++k)
      aux[k - 1] = k <= ca.n2 ? dobleMD(ca.p + (r - 1) + ca.n1 * (k - 1)) : 0.0;
    // An axes node without a row is not an error, unlike an end node: the point stored in CA stays
    // in the listing.
    if (ejes != 0 && nudos.coordenadas && nudos.fila(ejes, fk))
      for (int k = 1; k <= 3; ++k) aux[k - 1] = nudos.x(fk, k);
    std::vector<rt::Valor> valores = {v(e),        v(ni), v(col(r, 3)), v(col(r, 4)), v(ejes),
                                      v(col(r, 6)), v(libre(r, 1)), aux[0], aux[1], aux[2]};
    if (conLongitud) {
      double l2 = 0.0;
      for (int k = 1; k <= ndim; ++k) l2 += std::pow(nudos.x(fi, k) - nudos.x(fj, k), 2);
      valores.push_back(std::sqrt(l2));
      escribe("(6(1X,I4),1(1X,I6),1X,4(1PE10.3))", valores);
    } else {
      escribe("(6(1X,I4),1(1X,I6),1X,3(1PE10.3))", valores);
    }
    // The second line of a bar puts the end node and its release code in the same columns as the
    // start node and its code above: the skips match the first line's fields.
    escribe("(5X,1X,I4,20X,1X,I6)", {v(nj), v(libre(r, 2))});
  }
}

// Returns true after writing the message, so the chained calls in EELEM stop at the first missing
// array and report only that one. A null second line selects the shorter format.
bool faltaGrupo(const char* raiz, int g, const char* linea1, const char* linea2) {
  if (hay(nombre(raiz, g))) return false;
  if (linea2)
    errores("(/A/A,I4)", {v(linea1), v(linea2), v(g)});
  else
    errores("(/A,I4)", {v(linea1), v(g)});
  return true;
}

// The group data are kind, element count, plane type and nodes per element. Kinds 1 and 3 share
// ENNOD, which tells trusses from plane elements by the plane type; kind 2 goes to EBNRE. An
// unknown kind ends the whole listing, since it is not skipped like a group with missing arrays.
void EELEM(const Nudos& nudos, int ndim) {
  int primero = 1;
  for (int g = 1; g <= Contadores.NGE; ++g) {
    int dato[4];
    if (!datosGrupo(g, dato)) break;
    if (dato[0] == 1 || dato[0] == 3) {
      if (!faltaGrupo("IE", g, " * ATENCION * Falta informacion de elementos del grupo", nullptr))
        ENNOD(g, dato, primero, nudos, ndim);
    } else if (dato[0] == 2) {
      if (!faltaGrupo("IE", g, " * ATENCION * Falta informacion de los elementos del grupo", nullptr) &&
          !faltaGrupo("CA", g,
                      " * ATENCION * Falta informacion de coordenadas de los puntos auxiliares",
                      "    de los elementos del grupo") &&
          !faltaGrupo("LN", g, " * ATENCION * Falta informacion de los codigos de liberacion",
                      "    de los elementos del grupo"))
        EBNRE(g, dato, primero, nudos, ndim);
    } else {
      errores("(/' ** ERROR ** en escritura de datos'/'    La informacion de grupos'/"
              "'    contiene un identificador desconocido (',I11,')'/'    para el grupo ',I11)",
              {v(dato[0]), v(g)});
      ErrorIrrecuperable("EELEM");
      return;
    }
    // Elements are numbered on through the groups, so the count is added even when a group was not
    // listed for missing data: groups of 10 and 5 elements make the third start at 16. A negative
    // count adds nothing.
    primero += std::max(dato[1], 0);
  }
}

}  // namespace

void MEELEM() {
  if (!hay("IGRU")) {
    errores("(/' * ATENCION * Falta informacion de grupos de elementos')");
    return;
  }
  Nudos nudos;
  // Coordinates are optional, and without them the bars are listed with no lengths. Once they
  // exist, NUDI is required, because a node number alone does not say which row of COOR is its
  // own.
  nudos.coordenadas = hay("COOR");
  if (nudos.coordenadas && !hay("NUDI")) {
    errores("(' ** ERROR ** en escritura de datos'/"
            "'    Existe informacion de coordenadas, pero no de numeracion de nudos')");
    ErrorIrrecuperable("MEELEM");
    return;
  }
  if (nudos.coordenadas) {
    nudos.coor = mira("COOR");
    nudos.nudi = mira("NUDI");
  }
  EELEM(nudos, dimensiones());
}

}  // namespace korvane

// One bar of a group read from the store, shared by the frame-bar managers and the loads.
#include <algorithm>
#include <cmath>

#include "analysis/almacen.h"
#include "analysis/elements/frame/barra_comun.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"

namespace korvane::barras {

using namespace analisis;

// g is filled before the checks, so it counts only after a return of true. For trusses ca and ln
// are left empty, and leeBarra takes an empty ln to mean no releases. The columns asked for (5 of
// IE, 3 of CA, 2 of LN) are those that leeBarra and ejesBarra read.
bool nombraGrupo(int numero, int primero, int ultimo, bool rigidas, GrupoBarras& g,
                 const char* cabecera) {
  g.numero = numero;
  g.primero = primero;
  g.ultimo = ultimo;
  g.ie = nombre("IE", numero);
  g.ca = rigidas ? nombre("CA", numero) : std::string();
  g.ln = rigidas ? nombre("LN", numero) : std::string();
  if (g.ie.empty() || (rigidas && (g.ca.empty() || g.ln.empty()))) {
    errores({cabecera, "    Falta informacion de elementos", "    Para el grupo " + ent(numero)});
    return false;
  }
  const int cuenta = ultimo - primero + 1;
  if (!existe(g.ie) || extension1(g.ie) < cuenta || extension2(g.ie) < 5) {
    errores({cabecera, "    Falta informacion de elementos", "    Para el grupo " + ent(numero)});
    return false;
  }
  if (!rigidas) return true;
  if (!existe(g.ca) || extension1(g.ca) < cuenta || extension2(g.ca) < 3) {
    errores({cabecera, "    Falta informacion de coordenadas auxiliares",
             "    Para el grupo " + ent(numero)});
    return false;
  }
  if (!existe(g.ln) || extension1(g.ln) < cuenta || extension2(g.ln) < 2) {
    errores({cabecera, "    Falta informacion de liberacion de nudos",
             "    Para el grupo " + ent(numero)});
    return false;
  }
  return true;
}

namespace {

// Row of a node number in COOR and NECU, 0 when it names no node.
int filaNudo(int nudo) {
  // NUDI turns a node number into a row. The number is checked against its size before the read
  // and the row against NU after it, so a nonzero result can index COOR and NECU directly.
  const int numax = elementos("NUDI");
  if (nudo < 1 || nudo > numax) return 0;
  const int fila = E(busca("NUDI"))[nudo - 1];
  return fila >= 1 && fila <= Contadores.NU ? fila : 0;
}

void coordenadas(int fila, double* x) {
  const double* coor = D(busca("COOR"));
  // COOR is stored by columns: with NU = 50, row 3 has its three coordinates at 2, 52 and 102.
  for (int j = 0; j < 3; ++j) x[j] = coor[(fila - 1) + Contadores.NU * j];
}

}  // namespace

bool leeBarra(const GrupoBarras& g, int e, DatosBarra& b) {
  b = DatosBarra{};
  b.elemento = e;
  b.fila = e - g.primero + 1;
  // Columns are filas apart, the array's own row count, which may exceed the number of bars. In a
  // group starting at 11 with 20 rows, bar 13 has r = 2 and its values at 2, 22, 42, 62 and 82.
  const int filas = extension1(g.ie);
  const int* ie = E(busca(g.ie));
  const int r = b.fila - 1;
  b.nudoI = ie[r];
  b.nudoJ = ie[r + filas];
  b.material = ie[r + 2 * filas];
  b.propiedad = ie[r + 3 * filas];
  b.auxiliar = ie[r + 4 * filas];
  if (!g.ln.empty()) {
    const int filasLN = extension1(g.ln);
    const int* ln = E(busca(g.ln));
    b.mascaraI = ln[r];
    b.mascaraJ = ln[r + filasLN];
  }
  b.filaI = filaNudo(b.nudoI);
  b.filaJ = filaNudo(b.nudoJ);
  // The reference node is not tested here but in ejesBarra. After a return of false b must not go
  // on to ecuacionesBarra or ejesBarra, where a row of 0 would index before the arrays.
  for (int fila : {b.filaI, b.filaJ})
    if (fila == 0) {
      errores({" ** ERROR ** en datos para analisis",
               "    Hay un nudo conectado al elemento" + ent(e),
               "    cuya numeracion interna esta fuera de  rango (" + ent(fila) + ")"});
      return false;
    }
  return true;
}

void ecuacionesBarra(const DatosBarra& b, int* ml) {
  const int* necu = E(busca("NECU"));
  const int nu = Contadores.NU;
  for (int d = 0; d < 6; ++d) {
    ml[d] = necu[(b.filaI - 1) + nu * d];
    ml[6 + d] = necu[(b.filaJ - 1) + nu * d];
  }
}

FalloEjes ejesBarra(const GrupoBarras& g, const DatosBarra& b, double* r, double& longitud) {
  double p1[3], p2[3], p3[3];
  coordenadas(b.filaI, p1);
  coordenadas(b.filaJ, p2);
  FalloEjes fallo = FalloEjes::Ninguno;
  // A nonzero number, negative ones included, is taken as a reference node; 0 takes the point from
  // the bar's row of CA, so g must have been named with rigidas true.
  if (b.auxiliar != 0) {
    const int fila = filaNudo(b.auxiliar);
    // A reference node that names no node gives no direction for the local y axis.
    if (fila == 0) fallo = FalloEjes::PuntoAuxiliar;
    else coordenadas(fila, p3);
  } else {
    const int filas = extension1(g.ca);
    const double* ca = D(busca(g.ca));
    for (int j = 0; j < 3; ++j) p3[j] = ca[(b.fila - 1) + filas * j];
  }
  if (fallo == FalloEjes::Ninguno) {
    fallo = ejesBarraRigida(p1, p2, p3, r, longitud);
  } else {
    // p3 has no values on this path, so ejesBarraRigida is not called; the zeros and the node
    // distance give the caller and the message defined values.
    for (int i = 0; i < 9; ++i) r[i] = 0.0;
    double d = 0.0;
    for (int j = 0; j < 3; ++j) d += (p2[j] - p1[j]) * (p2[j] - p1[j]);
    longitud = std::sqrt(d);
  }
  if (fallo != FalloEjes::Ninguno)
    mensajeEjesBarraRigida(IFERR, fallo, b.elemento, b.nudoI, b.nudoJ, longitud);
  return fallo;
}

bool direccionBarra(const DatosBarra& b, double* dc, double& longitud) {
  double p1[3], p2[3];
  coordenadas(b.filaI, p1);
  coordenadas(b.filaJ, p2);
  double s = 0.0;
  for (int j = 0; j < 3; ++j) {
    dc[j] = p2[j] - p1[j];
    s += dc[j] * dc[j];
  }
  longitud = std::sqrt(s);
  // The negated test also catches a NaN. The limit applies to the square, so lengths up to about
  // 1e-10 fail, and dc then holds the undivided differences.
  if (!(s > 1e-20)) {
    mensajeEjesBarraRigida(IFERR, FalloEjes::NudosCoincidentes, b.elemento, b.nudoI, b.nudoJ,
                           longitud);
    return false;
  }
  for (int j = 0; j < 3; ++j) dc[j] /= longitud;
  return true;
}

bool seccionBarra(const DatosBarra& b, SeccionBarraRigida& s, double* alfa) {
  const int npm = extension1("PROM"), npg = extension1("PROE");
  if (b.material < 1 || b.material > std::min(npm, Contadores.NPM)) {
    mensajeNumeroFueraDeRango(IFERR, "MATE", b.material, b.elemento);
    return false;
  }
  if (b.propiedad < 1 || b.propiedad > std::min(npg, Contadores.NPG)) {
    mensajeNumeroFueraDeRango(IFERR, "PROP", b.propiedad, b.elemento);
    return false;
  }
  // The range checks use the smaller of row count and counter, but the columns are a full row
  // count apart: with npm = 10, material 3 has E at 2, G at 12 and alfa at 42.
  const double* prom = D(busca("PROM"));
  const double* proe = D(busca("PROE"));
  const int m = b.material - 1, p = b.propiedad - 1;
  s.E = prom[m];
  s.G = prom[m + npm];
  if (alfa) *alfa = prom[m + 4 * npm];
  // The order of this table is the column order of PROE and must change together with it.
  double* v[6] = {&s.A, &s.Ay, &s.Az, &s.It, &s.Iy, &s.Iz};
  for (int k = 0; k < 6; ++k) *v[k] = proe[p + npg * k];
  return true;
}

}  // namespace korvane::barras

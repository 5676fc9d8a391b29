// Element matrices: the driver over the groups and the truss-bar routine with its block
// protocol on the element-matrix file.
#include <algorithm>
#include <cmath>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/elements/archivo_elementos.h"
#include "analysis/elements/frame/barras.h"
#include "analysis/elements/plane/planos.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "info/info.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using namespace analisis;

namespace {

// Whether the geometric stiffness of the accumulated forces applies.
bool rigidezGeometrica() {
  return (mismaPalabra(Params.TIPAN, "NOLI") || mismaPalabra(Params.TIPAN, "ESTG")) &&
         (mismaPalabra(Params.GFA, "FEST", 4) || mismaPalabra(Params.GFA, "MRG", 4));
}

struct Grupo {
  int numero = 0, primero = 0, ultimo = 0, cuenta = 0;
  int unidad = 0, archivo = 0;  // IERI unit and file flag
  std::string ie;
};

// One line written into a message line at its column.
std::string conNumero(std::string linea, int valor, int columna, int ancho) {
  eslii(valor, columna, ancho, linea);
  return linea;
}

// Bars with a material or property number out of range reported in this run.
int barrasMalas = 0;

// Data checks of one bar: k = E A / L, or false when its material or property number is out of
// range (reported; the bar then adds nothing).
bool datosBarra(int e, int mat, int prop, double longitud, const double* prom, const double* proe,
                double& k) {
  const int npm = Contadores.NPM, npg = Contadores.NPG;
  auto fueraDeRango = [&](const std::string& segunda) {
    // Reported as an error of the data; the analysis fails, the program goes on. Only the first
    // bar of a run is shown in a box, the rest go to the errors file.
    const std::string l3 = conNumero("    Para el elemento (       )          ", e, 23, 6);
    avisos(barrasMalas++ == 0 ? "ERROR" : "IFERR",
           {" ** ERROR ** en datos para el análisis  ", segunda, l3}, 80);
  };
  bool bien = true;
  if (mat < 1 || mat > npm) {
    fueraDeRango(conNumero("    Material fuera de rango (       )", mat, 30, 6));
    bien = false;
  }
  if (prop < 1 || prop > npg) {
    fueraDeRango(conNumero("    Propiedades fuera de rango (       )", prop, 33, 6));
    bien = false;
  }
  if (!bien) return false;
  const double modulo = prom[mat - 1];
  const double area = proe[prop - 1];
  if (modulo < 0.0) {
    std::string l2 = "   Módulo elasticidad negativo   ";
    eslir(static_cast<float>(modulo), 34, 10, 0, l2);
    avisos("SEGUIR",
           {" * ATENCION * en datos para el analisis      ", l2,
            conNumero("    Para el elemento (       )", e, 23, 6)},
           80);
  }
  if (area <= 0.0) {
    std::string l2 = "  Área cero o negativa (           )         ";
    eslir(static_cast<float>(area), 24, 10, 3, l2);
    avisos(area == 0.0 ? "SEGUIR" : "ERROR",
           {" * ATENCION * en datos para el analisis      ", l2,
            conNumero("    Para el elemento (       )               ", e, 23, 6)},
           80);
  }
  // A bar of no length (its nodes coincide) has no stiffness instead of an infinite one.
  k = longitud > 0.0 ? modulo * area / longitud : 0.0;
  return true;
}

// Truss bars of one group. 0 done, 1 failed (message written).
int MRBNAE(const Grupo& g) {
  const int nblox = Contadores.NBLOX, nu = Contadores.NU;
  const char* bloques[5] = {"ML", "RIG", "STRI", "ST", "RIL"};
  constexpr FormaBloqueBarra f = kBloqueBarraArticulada;
  const int filas[5] = {f.ml, f.rig, f.stri, f.st, f.ril};
  for (int i = 0; i < 5; ++i)
    if (!creaC(bloques[i], i == 0 ? "E" : "D", filas[i], nblox, 1, "MRBNAE")) return 0;
  const bool geometrica = rigidezGeometrica();
  int n1 = 1, n2 = 1;
  if (geometrica) {
    n1 = std::max(1, extension1("ESF_A"));
    n2 = std::max(1, extension2("ESF_A"));
  }
  const int numax = elementos("NUDI");
  const int filasIE = extension1(g.ie);
  bool fallo = false;
  int b = 0;
  // Nothing in the loop creates, deletes or moves arrays (the block arrays are cleared in
  // place), so their starts hold until the group is done.
  const int* ie = E(busca(g.ie));
  const int* nudi = E(busca("NUDI"));
  const int* necu = E(busca("NECU"));
  const double* coor = D(busca("COOR"));
  const double* longitudes = D(busca("LONG"));
  const double* prom = D(busca("PROM"));
  const double* proe = D(busca("PROE"));
  const double* esfA = geometrica && existe("ESF_A") ? D(busca("ESF_A")) : nullptr;
  int* mlB = E(busca("ML"));
  double* stB = D(busca("ST"));
  double* striB = D(busca("STRI"));
  double* rilB = D(busca("RIL"));
  double* rigB = D(busca("RIG"));
  for (int e = g.primero; e <= g.ultimo; ++e) {
    ++b;
    const int r = e - g.primero + 1;
    const double longitud = longitudes[e - 1];
    const int nodo[2] = {ie[(r - 1)], ie[(r - 1) + filasIE]};
    const int mat = ie[(r - 1) + 2 * filasIE], prop = ie[(r - 1) + 3 * filasIE];
    int fila[2];
    for (int a = 0; a < 2; ++a) {
      fila[a] = nodo[a] >= 1 && nodo[a] <= numax ? nudi[nodo[a] - 1] : 0;
      if (fila[a] < 1 || fila[a] > nu) {
        errores({" ** ERROR ** en datos para analisis",
                 "    Hay un nudo conectado al elemento" + ent(e),
                 "    cuya numeracion interna esta fuera de  rango (" + ent(fila[a]) + ")"});
        return 1;
      }
    }
    const double axil = esfA ? -esfA[static_cast<std::size_t>(e - 1) * n1 * n2] : 0.0;
    int* ml = mlB + f.ml * (b - 1);
    for (int a = 0; a < 2; ++a)
      for (int j = 0; j < 3; ++j) ml[3 * a + j] = necu[(fila[a] - 1) + nu * j];
    double x1[3], x2[3];
    for (int j = 0; j < 3; ++j) {
      x1[j] = coor[(fila[0] - 1) + nu * j];
      x2[j] = coor[(fila[1] - 1) + nu * j];
    }
    double st[6];
    const double d = filaDireccionBarra(x1, x2, st);
    std::copy(st, st + f.st, stB + f.st * (b - 1));
    if (d <= 1e-12) {
      std::string l4 = "    Longitud elemento=";
      l4 += num(d, "1PE17.6");
      avisos("INFORMACION",
             {"  * AVISO* en datos para el analisis  ",
              conNumero("    Existe un elemento (       )", e, 25, 6),
              "    con nudos coincidentes o muy próximos", l4},
             80);
    }
    double k = 0.0;
    if (datosBarra(e, mat, prop, longitud, prom, proe, k)) {
      // The axial stiffness keeps the length the strain is measured on; the geometric stiffness
      // N / L takes the bar as it lies now, which the coordinates of a large-displacement
      // analysis follow.
      matricesBarraArticulada(stB + f.st * (b - 1), k, d, axil, striB + f.stri * (b - 1),
                              rilB + f.ril * (b - 1), rigB + f.rig * (b - 1));
    } else {
      fallo = true;
    }
    if (g.archivo == 1 && (b == nblox || e == g.ultimo)) {
      const int s = escribeRegistroIERI(g.unidad, b, e, f.ml, f.rig, nblox, mlB, rigB, striB,
                                        f.stri, stB, f.st, rilB, f.ril);
      switch (cierraBloqueIERI(s, "MRBNAE", g.unidad, b, e, g.ultimo, bloques)) {
        case FinBloque::FalloEscritura: return 1;
        case FinBloque::FalloAlmacen: return 0;
        case FinBloque::Sigue: break;
      }
    }
  }
  if (g.archivo == 1 && !borraBloquesIERI("MRBNAE", bloques)) return 0;
  if (fallo) {
    // Bad material or property numbers fail the analysis with their messages.
    EstadoProceso = 1;
    return 1;
  }
  return 0;
}

int mrGruposE(int unidad, int archivo) {
  const int nge = Contadores.NGE;
  int ultimo = 0;
  bool rigidasFallidas = false;
  for (int gnum = 1; gnum <= nge; ++gnum) {
    const int* igru = filaGrupo(gnum);
    Grupo g;
    g.numero = gnum;
    g.cuenta = igru[1];
    g.primero = ultimo + 1;
    g.ultimo = ultimo + g.cuenta;
    ultimo = g.ultimo;
    g.unidad = unidad, g.archivo = archivo;
    const int tipo = igru[0];
    g.ie = nombre("IE", gnum);
    if (g.ie.empty()) {
      ErrorIrrecuperable("mrGruposE");
      return 0;
    }
    if (!existe(g.ie)) {
      errores({" ** ERROR ** en datos para analisis",
               "    Falta informacion de los elementos del grupo" + ent(gnum)});
      return 1;
    }
    if (g.cuenta < 1 || g.ultimo > Contadores.NE || extension1(g.ie) < g.cuenta ||
        extension2(g.ie) < 4) {
      errores({" ** ERROR ** en datos para analisis",
               "    Hay un numero elemento  fuera de rango (" + ent(g.cuenta) + ")",
               "    para el grupo" + ent(gnum)});
      return 1;
    }
    if (grupoArticulado(tipo)) {
      if (MRBNAE(g) != 0 || EstadoProceso != 0) return 1;
    } else if (grupoPlano(tipo)) {
      if (MREPTD(gnum, g.primero, g.ultimo, igru[2], igru[3], unidad, archivo) != 0 ||
          EstadoProceso != 0)
        return 1;
    } else if (grupoRigido(tipo)) {
      // A failing frame group is remembered; the remaining groups are still computed.
      if (MRBNRE(gnum, g.primero, g.ultimo, unidad, archivo) != 0) rigidasFallidas = true;
      if (EstadoProceso != 0) return 1;
    } else {
      errores({" ** ERROR ** en datos para analisis",
               "    Tipo de elementos desconocido (" + ent(tipo) + ")",
               "    Para el grupo" + ent(gnum)});
      return 1;
    }
  }
  return rigidasFallidas ? 1 : 0;
}

}  // namespace

int mrELEMS() {
  estado("Cálculo matrices rigidez elementos ...");
  const struct {
    const char* nombre;
    const char* descripcion;
  } requeridos[] = {{"NECU", "numeros de ecuaciones"},      {"NUDI", "numeracion de nudos"},
                    {"COOR", "coordenadas"},                {"PROM", "propiedades de materiales"},
                    {"PROE", "propiedades de elementos"},   {"IGRU", "grupos de elementos"}};
  for (const auto& q : requeridos)
    if (!existe(q.nombre)) {
      errores({"** ERROR ** En datos para analisis",
               "   Falta informacion de " + rellena(q.descripcion, 25)});
      estado("Error (1) en cálculo matrices rigidez elementos");
      return 1;
    }
  int hay = 0;
  if (EXISTF("IERI", hay) != 0 || (hay && BORRAF("IERI") != 0)) {
    ErrorIrrecuperable("mrELEMS");
    return 0;
  }
  if (rigidezGeometrica() && !existe("ESF_A")) {
    avisos("SEGUIR",
           {" *** ATENCION en análisis", "    Falta información de esfuerzos acumulados",
            "    para cálculo de matrices de rigidez geométricas"},
           60);
    return 0;
  }
  if (!busca("LONG")) {
    ErrorIrrecuperable("mrELEMS");
    return 0;
  }
  barrasMalas = 0;
  int unidad = 0, archivo = 0;
  if (!matricesEnMemoria()) {
    if (CREAF("IERI", "U", unidad, longitudRegistroIERI(Contadores.NBLOX)) != 0) {
      ErrorIrrecuperable("mrELEMS");
      return 0;
    }
    if (rt::rebobina(unidad) != 0) {
      AVISOT("ERROR", "** ERROR ** " + rt::ultimoError());
      // The unrecoverable error below says the step failed; the empty file is not used.
      static_cast<void>(CIERRA("IERI"));
      ErrorIrrecuperable("mrELEMS");
      return 0;
    }
    archivo = 1;
  }
  const int r = mrGruposE(unidad, archivo);
  if (archivo == 1 && CIERRA("IERI") != 0) {
    ErrorIrrecuperable("mrELEMS");
    return 0;
  }
  if (r == 0 && EstadoProceso == 0) {
    estado("Fin cálculo matrices rigidez elementos");
    return 0;
  }
  estado("Error (2) en cálculo matrices rigidez elementos");
  return 1;
}

}  // namespace korvane

// Blocks of nodal loads: load lines on single nodes or lists of nodes, factors, addends, a
// node offset and the linear generation in up to three nested directions. Loads on one node
// are summed; the block is stored as NCnn (nodes) and FNnn (six components per node).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/lecelem_interno.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

using namespace modelo2;
using Vector6 = std::array<double, kComponentesNudo>;

// Values of items that are no numbers (words, absent items) count 0.
int entero(int i) { return esNumero(i) ? itemsLinea.EntItem[i] : 0; }
double doble(int i) { return esNumero(i) ? itemsLinea.DoblItem[i] : 0.0; }

// The loads of one block, outside the store until the block ends.
struct Acumulado {
  std::vector<int> nudos;
  std::vector<Vector6> cargas;
  std::unordered_map<long long, std::size_t> indice;
  std::size_t capacidad = 0;
  bool llena = false;  // the capacity message has been given
};

// Adds one nodal load. A node that the coordinates do not define is refused: nothing is
// stored and EstadoProceso becomes 1, while the block is read on. `linea` is the line that
// gives the load (for a generated one, the generation line).
void SCARP(Acumulado& a, long long nudo, const Vector6& v, const std::string& linea) {
  if (!nudoDefinido(nudo)) {
    const auto& c = Contadores;
    const std::string segunda =
        nudo > c.NUMAX ? "   Nodo cargado:" + campo(nudo, 6) + ", superior al nodo máximo:" +
                             campo(c.NUMAX, 6)
                       : "   Nodo cargado:" + campo(nudo, 6) + ", no definido en las coordenadas";
    avisa({"***ERROR en cargas en nudos", segunda, "   Línea: " + linea});
    EstadoProceso = 1;
    return;
  }
  auto it = a.indice.find(nudo);
  if (it != a.indice.end()) {
    for (int j = 0; j < kComponentesNudo; ++j) a.cargas[it->second][j] += v[j];
    return;
  }
  if (a.nudos.size() >= a.capacidad) {
    // Every further load of the block is refused as well: the refusal is said once.
    EstadoProceso = 1;
    if (a.llena) return;
    a.llena = true;
    aErrores(" ** ERROR ** en lectura de datos");
    aErrores("    Memoria insuficiente para almacenar " + campo(static_cast<long long>(a.nudos.size()) + 1, 11) +
             " nudos cargados");
    aErrores(" Maximo numero de nudos cargados admisible= " + campo(static_cast<long long>(a.capacidad), 11));
    aErrores("   Línea: " + linea);
    AVISO1("SEGUIR", "** ERROR ** No caben más nudos cargados en el estado");
    return;
  }
  a.indice.emplace(nudo, a.nudos.size());
  a.nudos.push_back(static_cast<int>(nudo));
  a.cargas.push_back(v);
}

struct Nivel {
  long long repeticiones = 0, incremento = 0;
  Vector6 incrementos{};
};

// The data of one generation direction from the keyword at item `posicion` of the current line.
Nivel leeNivel(int posicion, const Vector6& factores) {
  Nivel n;
  n.repeticiones = entero(posicion + 1);
  n.incremento = entero(posicion + 2);
  for (int j = 0; j < kComponentesNudo; ++j) {
    const int it = posicion + 3 + j;
    n.incrementos[j] = it <= itemsLinea.NItems ? doble(it) * factores[j] : 0.0;
  }
  return n;
}

void EGCARP(Acumulado& a, long long inicio, const Vector6& valores, const Nivel& n1,
            const Nivel* n2, const Nivel* n3, const std::string& linea) {
  auto mas = [](const Vector6& v, const Vector6& d, long long veces) {
    Vector6 r = v;
    for (int j = 0; j < kComponentesNudo; ++j) r[j] += d[j] * static_cast<double>(veces);
    return r;
  };
  for (long long i1 = 1; i1 <= n1.repeticiones && EstadoProceso == 0; ++i1) {
    const long long nudo1 = inicio + n1.incremento * (i1 - 1);
    const Vector6 carga1 = mas(valores, n1.incrementos, i1 - 1);
    if (i1 > 1) SCARP(a, nudo1, carga1, linea);
    if (n2 == nullptr) continue;
    for (long long i2 = 1; i2 <= n2->repeticiones && EstadoProceso == 0; ++i2) {
      const long long nudo2 = nudo1 + n2->incremento * (i2 - 1);
      const Vector6 carga2 = mas(carga1, n2->incrementos, i2 - 1);
      if (i2 > 1) SCARP(a, nudo2, carga2, linea);
      if (n3 == nullptr) continue;
      for (long long i3 = 2; i3 <= n3->repeticiones && EstadoProceso == 0; ++i3)
        SCARP(a, nudo2 + n3->incremento * (i3 - 1), mas(carga2, n3->incrementos, i3 - 1), linea);
    }
  }
}

// Generation from a load line: level 1 was taken from the load line; the "P" and "E" lines
// that may follow give levels 2 and 3.
void GCARP(Acumulado& a, long long inicio, const Vector6& valores, const Nivel& n1,
           const Vector6& factores, int& pendiente) {
  // The generated loads are stored once the "P" and "E" lines have been read: their faults
  // name the load line that asks for them.
  const std::string lineaGeneracion = lineaActual();
  auto siguiente = [&]() {
    if (tomaLinea(pendiente) != 0) {
      lecdat::falloEnLinea("** ERROR ** En la generación de cargas en nudos");
      EstadoProceso = 1;
      return false;
    }
    return true;
  };
  Nivel n2, n3;
  bool hay2 = false, hay3 = false;
  if (!siguiente()) return;
  if (esPalabra(1) && palabra4(1) == "P   ") {
    COMGEN(kComponentesNudo, 2, 1, "nudos    ");
    n2 = leeNivel(1, factores);
    hay2 = true;
    if (!siguiente()) return;
    if (esPalabra(1) && palabra4(1) == "E   ") {
      COMGEN(kComponentesNudo, 3, 1, "nudos    ");
      n3 = leeNivel(1, factores);
      hay3 = true;
    } else {
      pendiente = 1;
    }
  } else {
    pendiente = 1;
  }
  EGCARP(a, inicio, valores, n1, hay2 ? &n2 : nullptr, hay3 ? &n3 : nullptr, lineaGeneracion);
}

bool terminaBloque() {
  const std::string w = palabra4(1);
  return w == "ESTA" || w == "PESO" || w == "CARG" || w == "TERM" || esTituloSeccion();
}

void LCARP(Acumulado& a, int estado, int& pendiente) {
  Vector6 factores, sumandos{};
  factores.fill(1.0);
  long long desplazamiento = 0;
  const auto& il = itemsLinea;
  std::vector<int> lista(kMaxListaItem);
  // The end of the block at an error; the line is named unless its error named it already.
  auto salida = [&](bool conLinea = true) {
    EstadoProceso = 1;
    if (conLinea) lecdat::falloEnLinea("** ERROR ** En Lectura de Cargas Puntuales");
    else avisa({"** ERROR ** En Lectura de Cargas Puntuales"});
  };
  for (;;) {
    if (tomaLinea(pendiente) != 0) return salida();
    if (esPalabra(1)) {
      const std::string w1 = palabra4(1);
      if (w1 == "MODI" && palabra4(2) == "NUDO") {
        if (il.NItems < 3) aErrores(" * ATENCION * Faltan datos para MODIFICAR NUDOS. Se ignora");
        else if (!esEntero(3)) ErrorDatoItem(3, "un número entero", "el incremento de los números de nudo");
        else desplazamiento = entero(3);
      } else if (w1 == "SUMA" || w1 == "FACT") {
        const bool suma = w1 == "SUMA";
        for (int j = 0; j < kComponentesNudo; ++j) {
          const bool dado = 2 + j <= il.NItems;
          if (dado && !esNumero(2 + j)) ErrorDatoItem(2 + j, "un número", suma ? "un sumando" : "un factor");
          if (suma) sumandos[j] = dado ? doble(2 + j) : 0.0;
          else factores[j] = dado ? doble(2 + j) : 1.0;
        }
      } else if (terminaBloque()) {
        pendiente = 1;
        if (a.nudos.empty())
          aErrores(" * ATENCION * El estado " + campo(estado, 4) + " no incluye cargas en nudos");
        return;
      } else {
        avisaLineaIgnorada("CARGAS EN NUDOS");
      }
      continue;
    }

    // A load line: the node or nodes, the components, an optional generation.
    int posL = 0;
    for (int i = 2; i <= il.NItems; ++i)
      if (esPalabra(i) && palabra4(i) == "L   ") {
        if (posL == 0) posL = i;
        else aErrores(" * ATENCION * No se puede incluir más de una generacion lineal con cada carga");
      }
    const std::string& t1 = il.TipoItem[1];
    if (t1 != "ENTE" && t1 != "LIST" && t1 != "LISA") {
      ErrorDatoItem(1, "un número entero o una lista", "el número de los nudos cargados");
      return salida(false);
    }
    int dados = (posL == 0 ? il.NItems : posL - 1) - 1;
    if (dados > kComponentesNudo) {
      avisa({"   Se han introducido mas componentes de carga que GDL tiene el nudo.",
             "   Se ignoran las restantes."});
      dados = kComponentesNudo;
    }
    if (dados == 0) {
      aErrores(" * ATENCION * No se ha introducido ninguna componente de  la carga");
      aErrores("   Se considera carga nula");
    }
    Vector6 valores{};
    for (int j = 0; j < dados; ++j) {
      if (!esNumero(2 + j)) {
        ErrorDatoItem(2 + j, "un número", "la componente " + campo(j + 1, 1) + " del vector de cargas");
        return salida(false);
      }
      valores[j] = doble(2 + j) * factores[j] + sumandos[j];
    }
    Nivel n1;
    if (posL != 0) {
      COMGEN(kComponentesNudo, 1, posL, "nudos    ");
      n1 = leeNivel(posL, factores);
    }

    // The node list, read last: a list may run over continuation lines.
    int n = 0;
    if (t1 == "ENTE") {
      lista[0] = il.EntItem[1];
      n = 1;
    } else if (t1 == "LIST") {
      if (RecuperaLista(il.Texto8Item[1], lista, n) != 0) return salida();
    } else {
      int estadoLista = 0;
      LeeListaLlaves(1, "SI", estadoLista);
      n = std::min(itemsLinea.NListaItem, kMaxListaItem);
      std::copy(itemsLinea.ListaItem.begin(), itemsLinea.ListaItem.begin() + n, lista.begin());
      if (estadoLista != 0) return salida();
    }
    for (int k = 0; k < n; ++k) {
      const long long nudo = lista[k] + desplazamiento;
      if (nudo <= 0) {
        avisa({"   El número del nudo debe ser positivo"});
        return salida();
      }
      SCARP(a, nudo, valores, lineaActual());
    }
    if (posL != 0 && n > 0) GCARP(a, lista[0] + desplazamiento, valores, n1, factores, pendiente);
  }
}

}  // namespace

void COMGEN(int componentes, int nivel, int posicion, std::string_view etiqueta) {
  const auto& il = itemsLinea;
  const int r = il.NItems - posicion;
  if (r < 2 || r > componentes + 2) {
    aErrores(" * ATENCION * El numero de datos no corresponde con el esperado");
    aErrores(nivel == 1   ? "   Para generacion lineal"
             : nivel == 2 ? "   Para generacion plana"
                          : "   Para generacion espacial");
  }
  // A count or an increment that is not what its place asks for is a data error: the loads it
  // would generate are not those the user meant.
  const std::string e(recorta(etiqueta));
  const char* const direccion = nivel == 1 ? "lineal" : nivel == 2 ? "plana" : "espacial";
  if (posicion + 1 <= il.NItems && !esEntero(posicion + 1))
    ErrorDatoItem(posicion + 1, "un número entero",
                  "el número de cargas en " + e + " a generar (generación " + direccion + ")");
  else if (posicion + 1 <= il.NItems && il.EntItem[posicion + 1] < 1)
    aErrores(" * ATENCION * El numero de cargas " + std::string(etiqueta) + " a generar debe ser positivo");
  if (posicion + 2 <= il.NItems && !esEntero(posicion + 2))
    ErrorDatoItem(posicion + 2, "un número entero",
                  "el incremento de la numeración (generación " + std::string(direccion) + ")");
  static const char kEtiquetas[] = " X Y ZGXGYGZ";
  for (int j = 1; j <= componentes && j <= 6; ++j) {
    const int it = posicion + 2 + j;
    if (it <= il.NItems && !esNumero(it))
      ErrorDatoItem(it, "un número",
                    "el incremento de la componente " + std::string(recortaAmbos(std::string_view(kEtiquetas + 2 * (j - 1), 2))) +
                        " (generación " + direccion + ")");
  }
}

void MLCARP(int estado, int componentes, int& pendiente) {
  (void)componentes;  // six components per node, the node's degrees of freedom
  std::string nFN, nNC;
  auto fallo = [estado] {
    AVISO1("SEGUIR", "** ERROR ** En la lectura de cargas en nudos del estado " + std::to_string(estado));
    EstadoProceso = 1;
  };
  if (NOMBRE("FN", estado, nFN) != 0 || NOMBRE("NC", estado, nNC) != 0) return fallo();
  Acumulado a;
  // The loads end in the store (FN and NC): its free words bound them, as they bound every
  // other section of the reader, and not the heap budget of the analysis.
  int palabras = 0, inicio = 0;
  if (HUECO("E", palabras, inicio) != 0) return fallo();
  a.capacidad = static_cast<std::size_t>(std::max(palabras / 100, 0));

  LCARP(a, estado, pendiente);
  if (EstadoProceso != 0) return fallo();

  int tica = 0;
  if (BUSCA("TICA", tica) != 0) return fallo();
  const int n = static_cast<int>(a.nudos.size());
  enteroMD(tica + 6 * (estado - 1)) = n;
  if (n == 0) {
    // A block that loads nothing replaces an earlier one of the same state.
    for (const std::string& nombre : {nFN, nNC}) {
      int existe = 0;
      if (EXISTE(nombre, existe) == 0 && existe == 1 && BORRA(nombre) != 0) return fallo();
    }
    return;
  }
  int p = 0;
  if (CREA_C(nFN, "D", kComponentesNudo, n, 1, p) != 0) return fallo();
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < kComponentesNudo; ++j) dobleMD(p + j + kComponentesNudo * k) = a.cargas[k][j];
  if (CREA_C(nNC, "E", 1, n, 1, p) != 0) return fallo();
  for (int k = 0; k < n; ++k) enteroMD(p + k) = a.nudos[k];
}

}  // namespace korvane

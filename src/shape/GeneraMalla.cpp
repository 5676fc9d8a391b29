// The mesh generation driver (GeneraMalla: the superelement file read, the superelements
// ordered by adjacency, meshed, summarised and transferred into the model by SD_PEMO) and the
// shape-model update ActModeloForma that ties the shape model to it at every design.
#include <array>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "shape/malla.h"
#include "shape/shape.h"

namespace korvane {

namespace {

using malla::ComunMalla;
using malla::comunMalla;
using L = long long;

// The first mesh of a model is compared with the analysis model it replaces.
bool compararConModelo = false;

bool error(const std::string& rutina, std::initializer_list<std::string> lineas) {
  AVISO1("IFERR", " **ERROR**");
  for (const auto& l : lineas) AVISO1("IFERR", l);
  ErrorIrrecuperable(rutina);
  return false;
}

// The superelements in adjacency order, renumbered so: each after the first shares a corner
// supernode with one before it.
bool ordena() {
  ComunMalla& c = comunMalla;
  std::vector<int> orden = {1};
  std::vector<bool> puesto(static_cast<std::size_t>(c.NSUP + 1), false);
  puesto[1] = true;
  auto esquinas = [&](int s, int n) {
    for (int k = 1; k <= 7; k += 2)
      if (c.se[static_cast<std::size_t>(s)].nodos[static_cast<std::size_t>(k)] == n) return true;
    return false;
  };
  for (std::size_t p = 0; p < orden.size(); ++p) {
    const int s = orden[p];
    for (int t = 1; t <= c.NSUP; ++t) {
      if (puesto[static_cast<std::size_t>(t)]) continue;
      bool toca = false;
      for (int k = 1; k <= 7 && !toca; k += 2)
        toca = esquinas(s, c.se[static_cast<std::size_t>(t)].nodos[static_cast<std::size_t>(k)]);
      if (!toca) continue;
      orden.push_back(t);
      puesto[static_cast<std::size_t>(t)] = true;
    }
  }
  if (static_cast<int>(orden.size()) < c.NSUP) {
    int suelto = 1;
    while (puesto[static_cast<std::size_t>(suelto)]) ++suelto;
    return error("EDMALLA", {"   El superelemento " + std::to_string(suelto) +
                                 " no está unido al superelemento 1 por supernudos de esquina"});
  }
  const auto copia = c.se;
  for (int p = 1; p <= c.NSUP; ++p) c.se[static_cast<std::size_t>(p)] = copia[static_cast<std::size_t>(orden[static_cast<std::size_t>(p - 1)])];
  return true;
}

void resumen() {
  const ComunMalla& c = comunMalla;
  if (c.TSAL != "DRUV" || IFSAL == 0) return;
  rt::escribeFormato(IFSAL, "1X,'NUMERO DE NUDOS GENERADOS=',I5,/,1X,'NUMERO DE ELEMENTOS GENERADOS=',I5",
                     {static_cast<L>(c.NNOD), static_cast<L>(c.NELE)});
  rt::escribeFormato(IFSAL, c.OREN == 1 && c.renumerado ? "'1',/,/,/,15X,'ESQUEMA DE NUMERACION OPTIMA'"
                                                        : "'1',/,/,/,15X,'ESQUEMA DE NUMERACION INICIAL'",
                     {});
  rt::escribeFormato(IFSAL, "6X,'NODO',7X,'X-COORD',8X,'Y-COORD',8X,'Z-COORD'", {});
  rt::escribeFormato(IFSAL, "1X,'Elemento',20X,'Nudos',15X,'Material',5X,'Geom.',/", {});
}

// Node number of generated node n in the model's numbering.
int numero(int n) { return comunMalla.renumerado ? comunMalla.nuevo[static_cast<std::size_t>(n)] : n; }

// The generated mesh against the analysis model it is to replace: the same nodes and the same
// element nodes, or the analysis would run on another mesh than the shape's.
bool comparaConModelo() {
  const ComunMalla& c = comunMalla;
  int nc = 0, ne = 0, ancho = 0, n3 = 0, palabras = 0, pi = 0, hayCoor = 0, hayInfe = 0;
  std::string tipo;
  // Without any mesh in the model there is nothing the new one could disagree with.
  if (EXISTE("COOR", hayCoor) != 0 || EXISTE("INFE", hayInfe) != 0) return error("GeneraMalla", {});
  if (!hayCoor && !hayInfe) return true;
  if (TAMANO("COOR", nc, n3, n3, tipo, palabras) != 0 || TAMANO("INFE", ne, ancho, n3, tipo, palabras) != 0 ||
      BUSCA("INFE", pi) != 0)
    return error("GeneraMalla", {"   La malla generada no coincide con la del modelo de análisis:",
                                 "   el modelo no tiene nudos o elementos"});
  if (nc != c.NNOD || ne != c.NELE)
    return error("GeneraMalla",
                 {"   La malla generada no coincide con la del modelo de análisis:",
                  "   nudos generados " + std::to_string(c.NNOD) + ", del modelo " + std::to_string(nc) +
                      "; elementos generados " + std::to_string(c.NELE) + ", del modelo " + std::to_string(ne)});
  for (int e = 1; e <= c.NELE && ancho >= 4; ++e) {
    const auto& q = c.el[static_cast<std::size_t>(e)];
    const int g[4] = {numero(q.n[1]), numero(q.n[2]), numero(q.n[3]), numero(q.n[1])};
    for (int k = 0; k < 4; ++k) {
      const int m = enteroMD(pi + (e - 1) + ne * k);
      if (m == g[k]) continue;
      std::string gen, mod;
      for (int j = 0; j < 4; ++j) {
        gen += " " + std::to_string(g[j]);
        mod += " " + std::to_string(enteroMD(pi + (e - 1) + ne * j));
      }
      return error("GeneraMalla", {"   La malla generada no coincide con la del modelo de análisis:",
                                   "   elemento " + std::to_string(e) + ": nudos generados" + gen +
                                       ", del modelo" + mod});
    }
  }
  return true;
}

// The analysis model beside the design model, when there is one: its node and element counts
// (the rows of its own coordinates, the elements of its groups) and its groups.
struct ModeloAnalisis {
  bool hay = false;
  int nudos = 0, elementos = 0;
  std::vector<std::array<int, 4>> grupos;  // IGRU: family, elements, sub-kind, nodes per element
};

bool leeModeloAnalisis(ModeloAnalisis& m) {
  m = ModeloAnalisis{};
  ParPropietarioMD par("Pemo", "90");
  int hayIgru = 0, hayCoor = 0, n2 = 0, n3 = 0, palabras = 0, pg = 0;
  std::string tipo;
  if (!par.ok() || EXISTE("IGRU", hayIgru) != 0 || EXISTE("COOR", hayCoor) != 0) return false;
  if (!hayIgru || !hayCoor) return true;
  int filas = 0, grupos = 0;
  if (TAMANO("COOR", m.nudos, n2, n3, tipo, palabras) != 0 || TAMANO("IGRU", filas, grupos, n3, tipo, palabras) != 0 ||
      BUSCA("IGRU", pg) != 0 || filas < 4)
    return false;
  for (int g = 0; g < grupos; ++g) {
    std::array<int, 4> w{};
    for (int k = 0; k < 4; ++k) w[static_cast<std::size_t>(k)] = enteroMD(pg + filas * g + k);
    m.elementos += w[1];
    m.grupos.push_back(w);
  }
  m.hay = true;
  return true;
}

// The analysis model has to take the generated mesh whole: its restraints and loads are given by
// node number, so a mesh of other counts, or groups of other elements than the generated
// triangles, cannot follow.
bool compruebaModeloAnalisis(const ModeloAnalisis& m) {
  const ComunMalla& c = comunMalla;
  if (!m.hay) return true;
  if (m.nudos != c.NNOD || m.elementos != c.NELE)
    return error("GeneraMalla",
                 {"   La malla generada tiene " + std::to_string(c.NNOD) + " nudos y " + std::to_string(c.NELE) +
                      " elementos; el modelo de análisis, " + std::to_string(m.nudos) + " y " +
                      std::to_string(m.elementos) + ":",
                  "   sus restricciones y cargas se dan por número de nudo y no pueden seguir a la malla"});
  for (std::size_t g = 0; g < m.grupos.size(); ++g) {
    const auto& w = m.grupos[g];
    if (w[1] > 0 && (w[0] != 3 || w[3] < 3 || w[3] > 4))
      return error("GeneraMalla", {"   El grupo " + std::to_string(g + 1) +
                                       " del modelo de análisis no es de elementos planos de 3 o 4 nudos:",
                                   "   no puede recibir los triángulos de la malla generada"});
  }
  return true;
}

// The generated elements' nodes into the analysis model's groups, element by element in the
// model's numbering: the analysis, its band width and the drawings read the node lists there, and
// a cell whose diagonal turned with the shape would otherwise be analysed on its old triangles.
// The materials and property sets stay those of the model's elements.
bool alModeloAnalisis(const ModeloAnalisis& m) {
  const ComunMalla& c = comunMalla;
  if (!m.hay) return true;
  ParPropietarioMD par("Pemo", "90");
  if (!par.ok()) return error("GeneraMalla", {});
  int e = 0;
  for (std::size_t g = 0; g < m.grupos.size(); ++g) {
    const int cuenta = m.grupos[g][1], K = m.grupos[g][3];
    if (cuenta < 1) continue;
    std::string ie;
    int filas = 0, columnas = 0, n3 = 0, palabras = 0, p = 0;
    std::string tipo;
    if (NOMBRE("IE", static_cast<int>(g) + 1, ie) != 0 || TAMANO(ie, filas, columnas, n3, tipo, palabras) != 0 ||
        BUSCA(ie, p) != 0 || filas < cuenta || columnas < K)
      return error("GeneraMalla", {"   Falta la tabla de elementos del grupo " + std::to_string(g + 1) +
                                       " del modelo de análisis"});
    for (int r = 1; r <= cuenta; ++r) {
      const auto& q = c.el[static_cast<std::size_t>(++e)];
      const int nodos[4] = {numero(q.n[1]), numero(q.n[2]), numero(q.n[3]), numero(q.n[1])};
      for (int k = 0; k < K; ++k) enteroMD(p + (r - 1) + filas * k) = nodos[k];
    }
  }
  return true;
}

// A design whose control points fold the region gives a mesh with elements turned over (or of
// no area), which no analysis can take. That is the design's failure, not the program's: it is
// said once a command (a genetic algorithm meets many such trials and penalises them) and the
// design is left unanalysed, as one whose analysis failed; the model keeps its mesh.
bool mallaValida() {
  const ComunMalla& c = comunMalla;
  for (int e = 1; e <= c.NELE; ++e) {
    const auto& q = c.el[static_cast<std::size_t>(e)];
    // The triangles of 3 nodes are what the model takes (any other kind is refused there).
    if (q.tipo != 1) continue;
    const double x1 = c.X[static_cast<std::size_t>(q.n[1])], y1 = c.Y[static_cast<std::size_t>(q.n[1])];
    const double x2 = c.X[static_cast<std::size_t>(q.n[2])], y2 = c.Y[static_cast<std::size_t>(q.n[2])];
    const double x3 = c.X[static_cast<std::size_t>(q.n[3])], y3 = c.Y[static_cast<std::size_t>(q.n[3])];
    const double doble = (x2 - x1) * (y3 - y2) - (y2 - y1) * (x3 - x2);
    if (doble > 0) continue;
    if (PrimeraVezEnOrden("malla invertida"))
      AVISOT("ATENCION", "* ATENCION * La malla de un diseño tiene elementos de área negativa o nula (el\n"
                         "  primero, el elemento " + std::to_string(e) + ", área " +
                             std::string(recortaAmbos(rt::formatea1("G12.5", {doble / 2}))) +
                             "): ese diseño no se analiza.\n"
                             "  Las variables de forma pliegan la región; en el algoritmo genético el diseño\n"
                             "  queda penalizado.");
    AnotaAnalisisFallido(true);
    EstadoProceso = 1;
    return false;
  }
  return true;
}

}  // namespace

void SD_PEMO() {
  ComunMalla& c = comunMalla;
  for (int e = 1; e <= c.NELE; ++e)
    if (c.el[static_cast<std::size_t>(e)].tipo != 1) {
      error("SD_PEMO", {"   Sólo los triángulos de 3 nudos (tipo 1) pasan al modelo;",
                        "   el elemento " + std::to_string(e) + " es de tipo " +
                            std::to_string(c.el[static_cast<std::size_t>(e)].tipo)});
      return;
    }
  diseno::ParDiseno par;
  if (!par.ok()) return ErrorIrrecuperable("SD_PEMO");
  // An array of other dimensions than the new mesh is made anew, so nothing is written outside it.
  auto prepara = [](const char* nombre, const char* t, int filas, int columnas, int& p) {
    int existe = 0, n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    if (EXISTE(nombre, existe) != 0) return false;
    if (existe) {
      if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0) return false;
      if (n1 == filas && n2 >= columnas) return BUSCA(nombre, p) == 0;
      if (BORRA(nombre) != 0) return false;
    }
    return CREA(nombre, t, filas, columnas, 1, p) == 0;
  };
  Contadores.NU = c.NNOD;
  Contadores.NE = c.NELE;
  int pc = 0, pi = 0, ancho = 0, n1 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (!prepara("COOR", "D", c.NNOD, 3, pc) || !prepara("INFE", "E", c.NELE, 8, pi) ||
      TAMANO("INFE", n1, ancho, n3, tipo, palabras) != 0 || BUSCA("COOR", pc) != 0 || BUSCA("INFE", pi) != 0)
    return ErrorIrrecuperable("SD_PEMO");
  for (int k = 1; k <= c.NNOD; ++k) {
    const int n = c.renumerado ? c.viejo[static_cast<std::size_t>(k)] : k;
    dobleMD(pc + k - 1) = c.X[static_cast<std::size_t>(n)];
    dobleMD(pc + c.NNOD + k - 1) = c.Y[static_cast<std::size_t>(n)];
  }
  for (int e = 1; e <= c.NELE; ++e) {
    const auto& q = c.el[static_cast<std::size_t>(e)];
    const int fila[6] = {numero(q.n[1]), numero(q.n[2]), numero(q.n[3]), numero(q.n[1]), q.material, q.geometria};
    for (int k = 0; k < 6; ++k) enteroMD(pi + (e - 1) + c.NELE * k) = fila[k];
  }
}

void GeneraMalla() {
  if (!malla::LeeDatosMalla("inter   ")) return;
  if (!ordena() || !malla::EDMALLA()) return;
  if (!mallaValida()) return;
  resumen();
  if (compararConModelo) {
    diseno::ParDiseno par;
    if (!par.ok() || !comparaConModelo()) return;
    compararConModelo = false;
  }
  ModeloAnalisis analisis;
  if (!leeModeloAnalisis(analisis)) return ErrorIrrecuperable("GeneraMalla");
  if (!compruebaModeloAnalisis(analisis)) return;
  SD_PEMO();
  if (EstadoProceso != 0) return;
  alModeloAnalisis(analisis);
}

bool ModeloFormaConstruido() {
  diseno::ParDiseno par;
  int existe = 0;
  return par.ok() && EXISTE("INF_SE", existe) == 0 && existe == 1 && EXISTE("COOR_PG", existe) == 0 && existe == 1;
}

void ActModeloForma() {
  // The shape model lives in the store: a new load (a new store) builds it again.
  if (!ModeloFormaConstruido()) {
    DF_DMOD();
    if (EstadoProceso != 0) return;
    compararConModelo = true;
    malla::ListadoMallaNuevo();
  }
  MACT_PC();
  if (EstadoProceso != 0) return;
  DF_REPF(1, 0, 0);
  if (EstadoProceso != 0) return;
  MCOOR_PD();
  if (EstadoProceso != 0) return;
  MACT_CS();
  if (EstadoProceso != 0) return;
  MGENFICH();
  if (EstadoProceso != 0) return;
  GeneraMalla();
}

}  // namespace korvane

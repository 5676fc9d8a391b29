// The model state and the queries that the analysis asks: model counts, element data and the
// self-weight factors of a load state.
#include <string>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

ContadoresModelo Contadores;
ParamsAnalisis Params;

void IniEstadoModelo() {
  Contadores = ContadoresModelo{};
  Params = ParamsAnalisis{};
  IniEstadoResultados();
}

namespace {

// Saves the caller's owner pair, sets the analysis pair, and restores the caller's on the way
// out, whatever the outcome.
struct ParAnalisis {
  std::string p1, p2;
  ParAnalisis() {
    COGPREF(p1, p2);
    PONPREF("Pemo", "90");
  }
  ~ParAnalisis() { PONPREF(p1, p2); }
};

int falla(std::string_view servicio, std::string_view palabra, int item) {
  rt::escribeLinea(IFERR, " ** ERROR ** En " + std::string(servicio));
  rt::escribeLinea(IFERR, "    Consulta no atendida: " + std::string(palabra) + " " +
                              std::to_string(item));
  return 1;
}

bool hayGrupoDeTipo(int tipo) {
  for (int g = 0; g < Contadores.NGE && g < kMaxGrupos; ++g)
    if (Contadores.tipoGrupo[g] == tipo) return true;
  return false;
}

// Group, row within it and nodes per element of element e; false when e is out of range.
bool localiza(int e, int& grupo, int& fila, int& nudos) {
  if (e < 1 || e > Contadores.NE) return false;
  int inicio = 0;
  if (BUSCA("IGRU", inicio) != 0) return false;
  int ultimo = 0;
  for (int g = 1; g <= Contadores.NGE; ++g) {
    const int cuenta = enteroMD(inicio + 4 * (g - 1) + 1);
    if (e <= ultimo + cuenta) {
      grupo = g;
      fila = e - ultimo;
      nudos = enteroMD(inicio + 4 * (g - 1) + 3);
      return true;
    }
    ultimo += cuenta;
  }
  return false;
}

// Entry (fila, columna) of an integer array of n1 rows, or false when outside it.
bool enteroEn(std::string_view nombre, int fila, int columna, int& valor) {
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, inicio = 0;
  std::string tipo;
  if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0 || BUSCA(nombre, inicio) != 0) return false;
  if (fila < 1 || fila > n1 || columna < 1 || columna > n2) return false;
  valor = enteroMD(inicio + (fila - 1) + n1 * (columna - 1));
  return true;
}

bool dobleEn(std::string_view nombre, int fila, int columna, double& valor) {
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, inicio = 0;
  std::string tipo;
  if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0 || BUSCA(nombre, inicio) != 0) return false;
  if (fila < 1 || fila > n1 || columna < 1 || columna > n2) return false;
  valor = dobleMD(inicio + (fila - 1) + n1 * (columna - 1));
  return true;
}

}  // namespace

int inf_pc_a(int item, std::string_view palabra, int& entero, double& doble, std::string& texto) {
  (void)doble;
  (void)texto;
  const auto& c = Contadores;
  const bool marco = hayGrupoDeTipo(2), plano = hayGrupoDeTipo(3), barra = hayGrupoDeTipo(1);
  struct {
    const char* palabra;
    int valor;
  } const cuentas[] = {{"NU", c.NU},   {"NE", c.NE},   {"NGE", c.NGE}, {"NEQ", c.NEQ},
                       {"NR", c.NR},   {"NNR", c.NNR}, {"NDIM", NDIM}, {"NPM", c.NPM},
                       {"NIM", c.NIM}, {"NPG", c.NPG}, {"NIP", c.NIP}, {"NGDL", NGDL},
                       {"NHC", NHC()}};
  for (const auto& q : cuentas)
    if (mismaPalabra(palabra, q.palabra, 4)) {
      entero = q.valor;
      return 0;
    }
  if (mismaPalabra(palabra, "NIE", 4)) {
    if (c.NGE < 1) return falla("inf_pc_a", palabra, item);
    ParAnalisis par;
    int n = 0;
    if (!enteroEn("IGRU", 4, 1, n)) return falla("inf_pc_a", palabra, item);
    entero = n + 4;
    return 0;
  }
  if (mismaPalabra(palabra, "NMES", 4)) {
    entero = marco ? 12 : plano ? 5 : barra ? 2 : 0;
    return entero ? 0 : falla("inf_pc_a", palabra, item);
  }
  if (mismaPalabra(palabra, "NMTE", 4)) {
    entero = marco ? 6 : plano ? 9 : barra ? 6 : 0;
    return entero ? 0 : falla("inf_pc_a", palabra, item);
  }
  return falla("inf_pc_a", palabra, item);
}

int Inf_elems(int elemento, std::string_view palabra, int* enteros, int& cuenta, double& doble,
              std::string& texto) {
  (void)texto;
  ParAnalisis par;
  const bool porMaterial = elemento < 1;
  int grupo = 0, fila = 0, nudos = 0, material = -elemento, propiedad = 0;
  if (!porMaterial) {
    if (!localiza(elemento, grupo, fila, nudos)) return falla("Inf_elems", palabra, elemento);
    std::string ie;
    if (NOMBRE("IE", grupo, ie) != 0 || !enteroEn(ie, fila, nudos + 1, material) ||
        !enteroEn(ie, fila, nudos + 2, propiedad))
      return falla("Inf_elems", palabra, elemento);
    if (mismaPalabra(palabra, "NUDS", 4)) {
      int v[8];
      for (int a = 0; a < nudos && a < 8; ++a)
        if (!enteroEn(ie, fila, a + 1, v[a])) return falla("Inf_elems", palabra, elemento);
      cuenta = nudos < 8 ? nudos : 8;
      for (int a = 0; a < cuenta; ++a) enteros[a] = v[a];
      return 0;
    }
    if (mismaPalabra(palabra, "LONG", 4)) {
      return dobleEn("LONG", elemento, 1, doble) ? 0 : falla("Inf_elems", palabra, elemento);
    }
    if (mismaPalabra(palabra, "A", 4) || mismaPalabra(palabra, "AREA", 4) ||
        mismaPalabra(palabra, "ESPB", 4)) {
      // Bars: the section area of the property set; plane elements: their area and thickness.
      if (mismaPalabra(palabra, "AREA", 4))
        return dobleEn("LONG", elemento, 1, doble) ? 0 : falla("Inf_elems", palabra, elemento);
      return dobleEn("PROE", propiedad, 1, doble) ? 0 : falla("Inf_elems", palabra, elemento);
    }
  }
  const struct {
    const char* palabra;
    int columna;
  } materiales[] = {{"E", 1}, {"Nu", 3}, {"Rho", 4}};
  for (const auto& m : materiales)
    if (mismaPalabra(palabra, m.palabra, 4))
      return dobleEn("PROM", material, m.columna, doble) ? 0 : falla("Inf_elems", palabra, elemento);
  return falla("Inf_elems", palabra, elemento);
}

int InfCargas(int estado, std::string_view palabra, double* dobles) {
  if (!mismaPalabra(palabra, "VGRA", 4)) return falla("InfCargas", palabra, estado);
  ParAnalisis par;
  double v[3];
  for (int j = 0; j < 3; ++j)
    if (!dobleEn("VGRA", estado, j + 1, v[j])) return falla("InfCargas", palabra, estado);
  for (int j = 0; j < 3; ++j) dobles[j] = v[j];
  return 0;
}

}  // namespace korvane

// INF_VARS: the design-variable service, and its worker INF_V.
#include <string>

#include "files/files.h"
#include "info/info.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

using info::Arreglo, info::ent, info::es;

// Answers queries about design variables by a four-letter word, reading integer and real arrays
// held in the shared memory. Opening the service locates the arrays through buscaTodo and keeps
// their descriptors in m; INF_V then reads the values through them. A refused query warns, sets
// EstadoProceso and makes the service return 1.
struct Modulo {
  Arreglo I_VDIS, VDIS, DMIN, DMAX, VOPT, INDV, INVP;
} m;

int& registro() { return posiciones_inf[kPosVars]; }

// Works on a local copy, so a missing required array leaves m untouched. What gets registered are
// the addresses inside m, which outlive this call.
bool buscaTodo() {
  Modulo n;
  for (auto [nombre, a] : {std::pair{"I_VDIS", &n.I_VDIS}, {"VDIS", &n.VDIS}, {"DMIN", &n.DMIN},
                           {"DMAX", &n.DMAX}, {"VOPT", &n.VOPT}, {"INDV", &n.INDV}})
    if (!info::buscaRequerido(nombre, *a)) return false;
  // The design variable of each design property belongs to the general structural problem.
  if (mismaPalabra(paramsControl.IDPU, "TOEF")) info::buscaOpcional("INVP", n.INVP);
  m = n;
  info::registra(registro(), {&m.I_VDIS, &m.VDIS, &m.DMIN, &m.DMAX, &m.VOPT, &m.INDV, &m.INVP});
  return true;
}

// Returns 1 so that a caller can warn and fail in one statement.
int refusa(const std::string& w, const std::string& motivo) {
  info::aviso("SEGUIR", {" Orden *" + w + "*" + motivo});
  AVISO1("ATENCION_NoA", "En INF_V");
  EstadoProceso = 1;
  return 1;
}

int INF_V(int item, const std::string& w, int& entero, double& doble, std::string& texto) {
  const int nvd = m.I_VDIS.n1, nvo = std::min(m.VOPT.n1, m.INDV.n1);
  // Indices start at 1 and storage runs by columns: with 10 rows, I(3, 2) reads offset 2 + 10 =
  // 12.
  auto I = [&](int i, int j) { return enteroMD(m.I_VDIS.inicio + (i - 1) + m.I_VDIS.n1 * (j - 1)); };
  if (es(w, "NVD")) {
    entero = nvd;
    return 0;
  }
  if (es(w, "NVPA")) {
    int n = 0;
    if (m.I_VDIS.n2 >= 3)
      for (int k = 1; k <= nvd; ++k) n += I(k, 3) == 1;
    entero = n;
    return 0;
  }
  // Here item is a design property, not a variable, so this must come before the check against
  // nvd.
  if (es(w, "VDPD")) {
    const int n = m.INVP.n1 * m.INVP.n2 * m.INVP.n3;
    if (!m.INVP.hay) return refusa(w, " no disponible. No existe INVP");
    if (item < 1 || item > n) return refusa(w, " propiedad de diseño *" + ent(item) + "* no valida");
    entero = enteroMD(m.INVP.inicio + item - 1);
    return 0;
  }
  const bool conocida = es(w, "TIPV") || es(w, "IVL") || es(w, "ESTV") || es(w, "IVA") ||
                        es(w, "IVO") || es(w, "IVD") || es(w, "VDIS") || es(w, "DMIN") ||
                        es(w, "DMAX") || es(w, "VARO");
  if (!conocida) return refusa(w, " no valida");
  if (item < 1 || item > nvd) return refusa(w, " variable *" + ent(item) + "* no valida");
  if (es(w, "TIPV")) {
    const int tipo = I(item, 1);
    static const char* const nombres[] = {"VPRO", "VGEO", "VMAT"};
    if (tipo < 1 || tipo > 3) {
      info::errores({" ** ERROR **", "    Variable *" + ent(item) + "* no valida",
                     "    Orden solicitada " + w});
      return refusa(w, " no valida");
    }
    // Only the first four characters are replaced; a longer text keeps the rest.
    if (texto.size() < 4) texto.resize(4, ' ');
    texto.replace(0, 4, nombres[tipo - 1]);
    return 0;
  }
  const int columnas = m.I_VDIS.n2;
  const int columna = es(w, "IVL") ? 2 : es(w, "ESTV") ? 3 : (es(w, "IVA") || es(w, "IVO")) ? 4 : 0;
  if (columna) {
    // I_VDIS may have fewer columns than the word needs.
    if (columna > columnas) return refusa(w, " no disponible en I_VDIS");
    entero = I(item, columna);
    return 0;
  }
  // The optimisation variable that carries the design variable.
  int j = 0;
  for (int k = 1; k <= nvo && j == 0; ++k)
    if (enteroMD(m.INDV.inicio + k - 1) == item) j = k;
  // Zero is a valid answer here, meaning that no optimisation variable carries this one; "VARO"
  // refuses that case because it has no value to read.
  if (es(w, "IVD")) {
    entero = j;
    return 0;
  }
  if (es(w, "VARO")) {
    if (j == 0) return refusa(w, " variable *" + ent(item) + "* sin variable de optimizacion");
    doble = dobleMD(m.VOPT.inicio + j - 1);
    return 0;
  }
  // Only "VDIS", "DMIN" and "DMAX" remain, so the last choice needs no test.
  const Arreglo& a = es(w, "VDIS") ? m.VDIS : es(w, "DMIN") ? m.DMIN : m.DMAX;
  if (item > a.n1) return refusa(w, " variable *" + ent(item) + "* no valida");
  doble = dobleMD(a.inicio + item - 1);
  return 0;
}

}  // namespace

int INF_VARS(int item, std::string_view palabra, int& entero, double& doble, std::string& texto) {
  const std::string w = info::palabra4(palabra);
  info::ParLlamador par;
  const auto apertura = info::abreServicio(w, registro(), "inf_vars", buscaTodo);
  // The opening step has already answered the word, so INF_V is not run.
  if (apertura == info::kRespondida) return 0;
  if (apertura == info::kFallida) {
    ErrorIrrecuperable("INF_VARS");
    return 1;
  }
  if (INF_V(item, w, entero, doble, texto) != 0) {
    ErrorIrrecuperable("INF_VARS");
    return 1;
  }
  return 0;
}

}  // namespace korvane

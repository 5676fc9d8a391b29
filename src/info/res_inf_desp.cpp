// inf_desp and inf_funu: the displacement and nodal-force services, twins that answer the
// results at one node in one load state, with their executors.
#include <algorithm>
#include <string>
#include <vector>

#include "info/info.h"
#include "info/res_interno.h"
#include "info/resultados.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"

namespace korvane {

namespace {

using info::Arreglo;
using info::ent;
using info::es;

// What differs between the twins.
struct Gemelo {
  PosicionInf posicion;
  const char* raiz;        // "DE" or "FU"
  const char* contexto;    // the request line
  const char* servicio;    // "En información de ..."
  int anchoMovimiento;     // width of the move lines
  bool contextoEnMovimiento;
  bool porA_IM;            // asks the registry on "A_IM" too
  // Messages of the look-up.
  const char* faltaNECU;
  const char* faltaNUDI;
  const char* faltaEstado;
};

// NUDI, NECU and the per-state arrays, one per load state (as many as there are).
struct Modulo {
  int nhc = -1, neq = -1;
  Arreglo NUDI, NECU;
  std::vector<Arreglo> estados;
};

Modulo modDesp, modFunu;

const Gemelo kDesp = {kPosDesp,
                      "DE",
                      "En información de desplazamientos. Orden: ",
                      "En información de desplazamientos",
                      60,
                      false,
                      false,
                      "Falta información de números de ecuaciones (NECU)",
                      "Falta información de numeración interna (NUDI)",
                      "Falta información de desplazamientos ("};
const Gemelo kFunu = {kPosFunu,
                      "FU",
                      "En información de fuerzas en nudos. Orden: ",
                      "En información de fuerzas en nudos",
                      50,
                      true,
                      true,
                      "Falta inf. de núms. de ecuaciones: NECU",
                      "Falta inf. de numeración interna: NUDI",
                      "Falta inf. fuerzas en nudos: "};

int falla() {
  EstadoProceso = 1;
  return 1;
}

bool buscaTodo(const Gemelo& g, Modulo& m, const std::string& ctx) {
  if (PONPREF("Pemo", "90") != 0) return false;
  Modulo n;
  n.nhc = NHC();
  n.neq = Contadores.NEQ;
  const bool desp = g.posicion == kPosDesp;
  const bool sinEcuaciones = desp && Contadores.NEQ == 0;
  auto falta = [&](const std::string& linea) {
    resultados::aviso("SEGUIR", {linea, ctx}, desp ? 80 : 50);
    return false;
  };
  int existe = 0;
  if (EXISTE("NECU", existe) != 0 || !existe) return falta(g.faltaNECU);
  if (EXISTE("NUDI", existe) != 0 || !existe) return falta(g.faltaNUDI);
  std::vector<std::string> nombres;
  for (int s = 1; s <= n.nhc; ++s) {
    std::string nombre;
    if (NOMBRE(g.raiz, s, nombre) != 0) return false;
    if (!sinEcuaciones && (EXISTE(nombre, existe) != 0 || !existe))
      return falta(std::string(g.faltaEstado) + nombre + (desp ? ")" : ""));
    nombres.push_back(nombre);
  }
  n.estados.resize(static_cast<std::size_t>(n.nhc));
  if (!sinEcuaciones) {
    if (!info::buscaRequerido("NECU", n.NECU) || !info::buscaRequerido("NUDI", n.NUDI)) return false;
    for (int s = 1; s <= n.nhc; ++s)
      if (!info::buscaRequerido(nombres[s - 1], n.estados[s - 1])) return false;
  }
  m = std::move(n);
  std::vector<const Arreglo*> todos = {&m.NECU, &m.NUDI};
  for (const Arreglo& a : m.estados) todos.push_back(&a);
  info::registra(posiciones_inf[g.posicion], todos);
  return true;
}

// The request sequence of both twins up to the executor: 0 go on, 1 failed, 2 answered.
int protocolo(const Gemelo& g, Modulo& m, const std::string& w, const std::string& ctx,
              int estado) {
  // A model or an analysis with other counts holds other arrays.
  const bool renovar = m.nhc != NHC() || m.neq != Contadores.NEQ;
  const auto apertura = info::abre(
      w, posiciones_inf[g.posicion], g.porA_IM, renovar,
      [&] {
        if (g.contextoEnMovimiento)
          resultados::aviso("IFAVS",
                            {ctx, "Movimiento de memoria. Orden: " + w,
                             "Se recuperan los nuevos índices"},
                            g.anchoMovimiento);
        else
          resultados::aviso("IFAVS",
                            {"Movimiento de memoria. Orden: " + w, "Se recuperan los nuevos índices"},
                            g.anchoMovimiento);
      },
      [&] { return buscaTodo(g, m, ctx); });
  if (apertura == info::kFallida) return falla();
  if (apertura == info::kRespondida) return 2;
  if (estado < 1 || estado > m.nhc) {
    if (g.posicion == kPosDesp)
      resultados::aviso("SEGUIR", {"Estado de carga: " + ent(estado, 4) + " no válido", ctx}, 80);
    else
      resultados::aviso("SEGUIR",
                        {"Estado de carga:" + ent(estado, 4) + " no válido",
                         "Número de Estados de carga:" + ent(m.nhc, 4), ctx},
                        50);
    return falla();
  }
  return 0;
}

// The row of a node of the model, or 0 (with the message) when the node has none.
int fila(const Gemelo& g, const Modulo& m, int nudo, const std::string& ctx) {
  const int alto = m.NUDI.n1 * std::max(m.NUDI.n2, 1);
  int r = nudo >= 1 && nudo <= alto ? enteroMD(m.NUDI.inicio + nudo - 1) : 0;
  if (r > m.NECU.n1) r = 0;
  if (r < 1) {
    const std::string motivo = nudo >= 1 && nudo <= alto
                                   ? " sin fila en la numeración interna"
                                   : " > número del nudo más alto definido:" + ent(alto, 6);
    resultados::aviso("ATENCION_NoA",
                      {"**ERROR** en " + std::string(g.servicio).substr(3), "  Nudo:" + ent(nudo, 6) + motivo},
                      60);
    resultados::aviso("SEGUIR", {ctx}, 80);
  }
  return r;
}

int noValida(const Gemelo& g, const std::string& w, const std::string& ctx) {
  resultados::aviso("ATENCION_NoA", {g.servicio, "Orden:" + w + " no válida"}, 50);
  resultados::aviso(g.posicion == kPosDesp ? "SEGUIR" : "ATENCION_NoA", {ctx}, 80);
  return falla();
}

constexpr const char* kGrados[] = {"DX", "DY", "DZ", "GX", "GY", "GZ"};
constexpr const char* kFuerzas[] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};

// The degree of freedom (1..6) a one-value word names, or 0.
int grado(const std::string& w, const char* const (&tabla)[6]) {
  for (int k = 0; k < 6; ++k)
    if (es(w, tabla[k])) return k + 1;
  return 0;
}

}  // namespace

int inf_desp(int nudo, int estado, std::string_view palabra, int* n, double* valores, std::string_view clase) {
  const std::string w = info::palabra4(palabra);
  const std::string ctx = resultados::contexto(kDesp.contexto, w);
  info::ParLlamador par;
  Modulo& m = modDesp;
  const int r0 = protocolo(kDesp, m, w, ctx, estado);
  if (r0 != 0) return r0 == 2 ? 0 : 1;
  n[0] = 0;
  const int k = grado(w, kGrados);
  if (!es(w, "DESN") && k == 0) return noValida(kDesp, w, ctx);
  // With "VECT" the nodes 1..NU, each value of a node NU places after the same value of the one
  // before it (every first one of the nodes, then every second one ...).
  const bool todos = clase.substr(0, 4) == "VECT";
  const int desde = todos ? 1 : nudo, hasta = todos ? Contadores.NU : nudo;
  const std::size_t paso = todos ? static_cast<std::size_t>(std::max(hasta, 0)) : 1;
  const int cuantos = k ? 1 : NGDL;
  const int neq = Contadores.NEQ;
  // No analysis results yet: zeros.
  if (neq == 0) {
    for (int i = desde; i <= hasta; ++i)
      for (int j = 0; j < cuantos; ++j) valores[static_cast<std::size_t>(i - desde) + paso * j] = 0.0;
    return 0;
  }
  const Arreglo& de = m.estados[estado - 1];
  for (int i = desde; i <= hasta; ++i) {
    const int r = fila(kDesp, m, i, ctx);
    if (!r) return falla();
    auto valor = [&](int gdl) {
      const int e = enteroMD(m.NECU.inicio + (r - 1) + m.NECU.n1 * (gdl - 1));
      return e > 0 && e <= de.n1 ? dobleMD(de.inicio + e - 1) : 0.0;
    };
    double* v = valores + (i - desde);
    if (k) v[0] = valor(k);
    else for (int g = 1; g <= NGDL; ++g) v[paso * static_cast<std::size_t>(g - 1)] = valor(g);
  }
  return 0;
}

int inf_funu(int nudo, int estado, std::string_view palabra, int* n, double* valores) {
  const std::string w = info::palabra4(palabra);
  const std::string ctx = resultados::contexto(kFunu.contexto, w);
  info::ParLlamador par;
  Modulo& m = modFunu;
  const int r0 = protocolo(kFunu, m, w, ctx, estado);
  if (r0 != 0) return r0 == 2 ? 0 : 1;
  const int k = grado(w, kFuerzas);
  if (!es(w, "FUNU") && !es(w, "REAC") && k == 0) return noValida(kFunu, w, ctx);
  const int r = fila(kFunu, m, nudo, ctx);
  if (!r) return falla();
  const int neq = Contadores.NEQ;
  const Arreglo& fu = m.estados[estado - 1];
  auto ecuacion = [&](int gdl) { return enteroMD(m.NECU.inicio + (r - 1) + m.NECU.n1 * (gdl - 1)); };
  // Entry e of the nodal forces for a free degree of freedom, NEQ - e for a restrained one.
  auto F = [&](int e) {
    const int i = e > 0 ? e : e < 0 ? neq - e : 0;
    return i >= 1 && i <= fu.n1 ? dobleMD(fu.inicio + i - 1) : 0.0;
  };
  if (es(w, "REAC")) {
    for (int g = 1; g <= NGDL; ++g) {
      const int e = ecuacion(g);
      n[g - 1] = e <= 0 ? 1 : 0;
      valores[g - 1] = e <= 0 ? F(e) : 0.0;
    }
  } else if (k) {
    valores[0] = F(ecuacion(k));
  } else {
    for (int g = 1; g <= NGDL; ++g) valores[g - 1] = F(ecuacion(g));
  }
  return 0;
}

}  // namespace korvane

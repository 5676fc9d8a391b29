// Envelope load states: every result value of an envelope state is the one that the criterion
// of its component selects among the member states of the envelope's list.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/comb_interno.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

using namespace estados;

namespace {

constexpr const char* kCabecera = " ** ERROR ** En estados envolventes";
constexpr int kColumnas = 12;

// An input of the step: in the store, or, with the envelope lists kept on logical files, read
// back from the logical file of its name when the store does not hold it.
bool disponible(std::string_view nombre, const char* rutina, bool& roto) {
  if (hay(nombre, rutina, roto)) return true;
  if (roto || !ListasEnvolventesEnArchivo) return false;
  int registrado = 0, p = 0;
  if (EXISTF(nombre, registrado) != 0 || registrado == 0) return false;
  if (COPIAM(nombre, p) != 0) {
    ErrorIrrecuperable(rutina);
    roto = true;
    return false;
  }
  return true;
}

// The criteria of envelope k, one per column.
struct Criterios {
  std::array<Criterio, kColumnas> c{};
  std::array<std::string, kColumnas> palabra{};
};

bool leeCriterios(int k, Criterios& cr, const char* rutina) {
  Forma f;
  if (!forma("CRIT", f)) return false;
  const int p = inicio("CRIT", rutina);
  if (!p) return false;
  for (int i = 0; i < kColumnas; ++i) {
    cr.c[i] = Criterio::Nada;
    cr.palabra[i] = std::string(4, ' ');
    if (i < f.n2 && k <= f.n1) {
      cr.palabra[i] = std::string(textoMD(p + (k - 1) + f.n1 * i, 4), 4);
      cr.c[i] = CodigoCriterio(cr.palabra[i]);
    }
  }
  return true;
}

// One result array of a state in a family and the lines naming a member that lacks it.
struct Parte {
  const char* raiz;
  const char* falta;
  const char* estado;
  bool lineaVacia;
  Forma forma;
};

// The arrays of an envelope and of the member being applied: start indices and shapes.
struct Vista {
  int p = 0;
  Forma f;
  double& en(int i, int j = 0, int e = 0) const { return dobleMD(p + i + f.n1 * (j + f.n2 * e)); }
};

// How a family reports a criterion word that is not one of the ten: component i, envelope k.
using InformeCriterio = std::function<void(int i, int k, const std::string& palabra)>;

// Applies one member to the envelope; false when a used column holds a wrong word.
using Aplicador = std::function<bool(const std::vector<Vista>& envolvente,
                                     const std::vector<Vista>& miembro, const Criterios& cr,
                                     bool primero, int& columnaMala)>;

struct Familia {
  const char* rutina;
  const char* caminante;
  const char* durante;              // tail of the "Faltan datos" line
  std::vector<const char*> entradas;
  bool listaAntes;                  // the member list is checked before the arrays are made
  std::vector<Parte> partes;
  Aplicador aplica;
  InformeCriterio informa;
};

void faltanDatos(const Familia& fa, std::string_view nombre) {
  errores({kCabecera, "    Faltan datos (" + std::string(nombre) + ")" + fa.durante});
}

// The member states of envelope k applied in the order of its list, each once; entries outside
// 1..NS+NC are passed over.
int recorreMiembros(const Familia& fa, int k, const std::string& lista) {
  const int ns = Contadores.NECS, nc = Contadores.NECC;
  const int n = ns + nc + k;
  std::vector<int> miembros;
  {
    Forma f;
    forma(lista, f);
    const int p = inicio(lista, fa.caminante);
    if (!p) return kConFallo;
    for (long long a = 0; a < f.total(); ++a) miembros.push_back(enteroMD(p + static_cast<int>(a)));
  }
  std::vector<char> aplicado(static_cast<std::size_t>(ns + nc) + 1, 0);
  Criterios cr;
  if (!leeCriterios(k, cr, fa.caminante)) return kConFallo;
  bool primero = true;
  for (int s : miembros) {
    if (s < 1 || s > ns + nc || aplicado[s]) continue;
    aplicado[s] = 1;
    std::vector<std::string> fuentes;
    std::vector<Vista> miembro, envolvente;
    for (const Parte& pa : fa.partes) {
      const std::string fuente = nombreEstado(pa.raiz, s, fa.caminante);
      if (fuente.empty()) return kConFallo;
      bool roto = false;
      Vista v;
      const bool esta = disponible(fuente, fa.caminante, roto);
      if (roto) return kConFallo;
      // A member's array shorter than the envelope's is missing information: it is never read
      // past its end.
      if (!esta || !forma(fuente, v.f) || v.f.n1 < pa.forma.n1 || v.f.n2 < pa.forma.n2 ||
          v.f.n3 < pa.forma.n3) {
        errores({kCabecera, pa.falta, pa.estado + ent11(s)});
        if (pa.lineaVacia) errores({""});
        return kConFallo;
      }
      fuentes.push_back(fuente);
      miembro.push_back(v);
    }
    // Every look-up after the last call that may move arrays.
    for (std::size_t a = 0; a < fa.partes.size(); ++a) {
      const std::string destino = nombreEstado(fa.partes[a].raiz, n, fa.caminante);
      Vista e;
      e.f = fa.partes[a].forma;
      if (destino.empty() || !(e.p = inicio(destino, fa.caminante)) ||
          !(miembro[a].p = inicio(fuentes[a], fa.caminante)))
        return kConFallo;
      envolvente.push_back(e);
    }
    int columna = 0;
    if (!fa.aplica(envolvente, miembro, cr, primero, columna)) {
      fa.informa(columna + 1, k, cr.palabra[columna]);
      return kConFallo;
    }
    primero = false;
    if (EstadoProceso != 0) return kConFallo;
  }
  return kSinFallo;
}

int familia(const Familia& fa) {
  const int ns = Contadores.NECS, nc = Contadores.NECC, nenv = Contadores.NECE;
  for (const char* entrada : fa.entradas) {
    bool roto = false;
    if (!disponible(entrada, fa.rutina, roto)) {
      if (!roto) faltanDatos(fa, entrada);
      return kConFallo;
    }
  }
  for (int k = 1; k <= nenv; ++k) {
    const int n = ns + nc + k;
    const std::string lista = nombreEstado("LE", n, fa.rutina);
    if (lista.empty()) return kConFallo;
    auto compruebaLista = [&] {
      bool roto = false;
      if (disponible(lista, fa.rutina, roto)) return true;
      if (!roto) faltanDatos(fa, lista);
      return false;
    };
    if (fa.listaAntes && !compruebaLista()) return kConFallo;
    for (const Parte& pa : fa.partes) {
      const std::string nombre = nombreEstado(pa.raiz, n, fa.rutina);
      if (nombre.empty() || !rehace(nombre, pa.forma, fa.rutina)) return kConFallo;
    }
    if (!fa.listaAntes && !compruebaLista()) return kConFallo;
    if (recorreMiembros(fa, k, lista) != kSinFallo) return kConFallo;
  }
  return kSinFallo;
}

// Applies the criterion of a column to one position; false for a wrong word.
bool aplicaEn(const Criterios& cr, int columna, bool primero, double& E, double v) {
  if (columna < 0 || columna >= kColumnas) return true;
  if (cr.c[columna] == Criterio::Desconocido) return false;
  AplicaCriterio(cr.c[columna], primero, E, v);
  return true;
}

// Walks the degrees of freedom of every node of the model: q the number of degree of freedom
// d (0..5) of a node row (its equation, or minus its restraint number).
template <typename F>
bool porGrados(F&& f) {
  Forma fn, fe;
  forma("NUDI", fn);
  forma("NECU", fe);
  int pn = 0, pe = 0;
  if (BUSCA("NUDI", pn) != 0 || BUSCA("NECU", pe) != 0) return true;
  const long long numax = fn.total();
  for (long long i = 0; i < numax; ++i) {
    const int r = enteroMD(pn + static_cast<int>(i));
    if (r < 1 || r > fe.n1) continue;
    for (int d = 0; d < NGDL && d < fe.n2; ++d)
      if (!f(enteroMD(pe + (r - 1) + fe.n1 * d), d)) return false;
  }
  return true;
}

bool aplicaDesplazamientos(const std::vector<Vista>& env, const std::vector<Vista>& mie,
                           const Criterios& cr, bool primero, int& mala) {
  return porGrados([&](int q, int d) {
    if (q < 1 || q > env[0].f.n1) return true;
    mala = d;
    return aplicaEn(cr, d, primero, env[0].en(q - 1), mie[0].en(q - 1));
  });
}

bool aplicaFuerzasNudos(const std::vector<Vista>& env, const std::vector<Vista>& mie,
                        const Criterios& cr, bool primero, int& mala) {
  const int neq = Contadores.NEQ;
  return porGrados([&](int q, int d) {
    mala = d;
    if (q > 0) {
      return q > env[0].f.n1 || aplicaEn(cr, d, primero, env[0].en(q - 1), mie[0].en(q - 1));
    }
    if (q < 0) {
      const int r = -q;
      if (neq + r > env[0].f.n1 || r > env[1].f.n1) return true;
      return aplicaEn(cr, d, primero, env[0].en(neq + r - 1), mie[0].en(neq + r - 1)) &&
             aplicaEn(cr, d, primero, env[1].en(r - 1), mie[1].en(r - 1));
    }
    return true;
  });
}

bool aplicaElementos(const std::vector<Vista>& env, const std::vector<Vista>& mie,
                     const Criterios& cr, bool primero, int& mala) {
  const Forma& f = env[0].f;
  for (int e = 0; e < f.n3; ++e)
    for (int j = 0; j < f.n2; ++j)
      for (int i = 0; i < f.n1; ++i) {
        mala = i;
        if (!aplicaEn(cr, i, primero, env[0].en(i, j, e), mie[0].en(i, j, e))) return false;
      }
  return true;
}

// The wrong-word message of the displacement, element-force and nodal-force families.
InformeCriterio informeEn(const char* lugar) {
  return [lugar](int i, int k, const std::string& palabra) {
    AVISO1("SEGUIR", "Criterio " + std::to_string(i) + " del estado " + std::to_string(k) +
                         " incorrecto (" + palabra + ")");
    EstadoProceso = 1;
    AVISO1("ATENCION_NoA", lugar);
  };
}

bool formaPrimero(std::string_view raiz, Forma& f, const char* rutina, bool& roto) {
  const std::string nombre = nombreEstado(raiz, 1, rutina);
  if (nombre.empty()) return roto = true, false;
  return disponible(nombre, rutina, roto) && forma(nombre, f);
}

}  // namespace

int MendE() {
  return familia({"MendE", "MEDEKH", "    durante el calculo de desplazamientos",
                  {"CRIT", "NECU", "NUDI"}, false,
                  {{"DE", "    Falta informacion de desplazamientos", "    Para el estado", true,
                    {std::max(Contadores.NEQ, 1), 1, 1}}},
                  aplicaDesplazamientos,
                  informeEn("En lectura de criterios envolventes (ADEKH)")});
}

int MENES() {
  // A model without bars has no element forces to combine, and nothing is missing.
  if (!Contadores.hayBNAE && !Contadores.hayBNRE) return kSinFallo;
  bool roto = false;
  Forma f;
  if (!formaPrimero("ES", f, "MENES", roto)) {
    if (roto) return kConFallo;
    errores({" * ATENCION * En estados envolventes", "   No hay informacion de esfuerzos"});
    return kSinFallo;
  }
  return familia({"MENES", "MENEKH", "    Durante el calculo de esfuerzos en elementos",
                  {"CRIT"}, true,
                  {{"ES", "    Falta informacion de esfuerzos", "    Para el estado de cargas",
                    false, f}},
                  aplicaElementos, informeEn("En ENEKH")});
}

int MENTE() {
  if (!Contadores.hayEPTP && !Contadores.hayEPDP) return kSinFallo;
  bool roto = false;
  Forma f;
  if (!formaPrimero("TE", f, "MENTE", roto)) {
    if (roto) return kConFallo;
    errores({" * ATENCION * En estados envolventes", "   No hay informacion de tensiones"});
    return kSinFallo;
  }
  return familia({"MENTE", "METEKH", "    Durante el calculo de tensiones en elementos",
                  {"CRIT"}, true,
                  {{"TE", "    Falta informacion de tensiones", "    Para el estado de cargas",
                    false, f}},
                  aplicaElementos, [](int i, int k, const std::string& palabra) {
                    errores({kCabecera, "    Criterio" + ent11(i) + " del estado" + ent11(k) +
                                            " incorrecto (" + palabra + ")"});
                  }});
}

int MENFU() {
  const int neq = Contadores.NEQ, nr = Contadores.NR;
  return familia({"MENFU", "MEFUKH", "    Durante el cálculo de fuerzas en nudos",
                  {"CRIT", "NECU", "NUDI"}, false,
                  {{"FU", "    Falta informacion de fuerzas en nudos", "    Para el estado",
                    false, {std::max(neq + nr, 1), 1, 1}},
                   {"RE", "    Falta informacion de reacciones", "    Para el estado", false,
                    {std::max(nr, 1), 1, 1}}},
                  aplicaFuerzasNudos, informeEn("En AFUKH")});
}

int ENVOL(int flag) {
  if (Contadores.NECE < 1) {
    if (flag != 0) evolucion(" * ATENCION * No existen estados envolventes");
    return kSinFallo;
  }
  BarraEstado(6, "TEXTO", "Estados envolventes ...");
  // The arrays are made anew: the result services look theirs up again.
  RenuevaServiciosResultados();
  for (int (*f)() : {MendE, MENES, MENTE, MENFU}) {
    if (f() == kSinFallo) continue;
    // A family that failed, or a store failure inside one: the step fails in both modes.
    if (flag == 0) ErrorIrrecuperable("ENVOL");
    EstadoProceso = 1;
    return kConFallo;
  }
  evolucion(" * ATENCION * Envolventes de componentes de fuerzas en nudos no implementada");
  return kSinFallo;
}

}  // namespace korvane

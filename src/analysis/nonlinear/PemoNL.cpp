// The nonlinear incremental analysis and its accumulations.
#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/mensajes.h"
#include "analysis/nonlinear/nolineal.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "info/resultados.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

using namespace analisis;

namespace {

// Store operations of one routine: a failure is its unrecoverable error.
struct Almacen {
  std::string_view rutina;
  bool fallo = false;
  bool mal(int r) {
    if (r != 0 && !fallo) {
      fallo = true;
      ErrorIrrecuperable(rutina);
    }
    return !fallo;
  }
  bool copia(std::string_view a, std::string_view b) { return !fallo && mal(COPIMD(a, b)); }
  bool renombra(std::string_view a, std::string_view b) { return !fallo && mal(CAMBIA(a, b)); }
  bool suma(std::string_view a, std::string_view b, std::string_view destino) {
    return !fallo && mal(SUMAMD(1.0, a, 1.0, b, destino));
  }
  bool escala(double f, std::string_view a, std::string_view destino) {
    return !fallo && mal(MULFAMD(f, a, destino));
  }
  bool borra(std::string_view a) { return fallo || !existe(a) || mal(BORRA(a)); }
  // A zero array of the source's shape.
  bool cero(std::string_view a, std::string_view destino) { return escala(0.0, a, destino); }
};

// TIPAN for the duration of one call.
template <class F>
auto conTipo(std::string_view tipo, F f) {
  const std::string guardado = Params.TIPAN;
  Params.TIPAN = rellena(tipo, 4);
  auto r = f();
  Params.TIPAN = guardado;
  return r;
}

bool opcionAxil() {
  return mismaPalabra(Params.GFA, "FEST", 4) || mismaPalabra(Params.GFA, "MRG", 4);
}

// The linear sequence with an order, on the linear element matrices.
void lineal(std::string_view orden) {
  conTipo("LINE", [&] {
    OrdenAnalisis(orden);
    PemoLineal(0);
    return 0;
  });
}

// Element matrices on the current state (geometric stiffness with the axial-force option),
// assembly and factorisation. 0 factorised, 1 not positive definite (a loss of stability),
// 2 interrupted, 3 failed otherwise.
int tangente(bool geometrica) {
  const int r = conTipo(geometrica ? "NOLI" : "LINE", [] { return mrELEMS(); });
  if (EstadoProceso == 10) return 2;
  if (r != 0 || EstadoProceso != 0) return 3;
  estado("Ensamblaje matriz de rigidez estructura ...");
  int ok = 1;
  mEnsamMRE(ok, 0);
  if (EstadoProceso == 10) return 2;
  // The condition test of the assembly fails on a zero or negative diagonal: the same loss of
  // stability as a failed pivot, so it steps back too.
  if (EstadoProceso != 0 || ok == 0) {
    EstadoProceso = 0;
    return 1;
  }
  estado("Triangulación ...");
  int error = 0;
  ok = 1;
  MTRIAN(Solver.pivMin, ok, 1, error, 1);
  if (error == 3 || EstadoProceso == 10) return 2;
  if (error > 0) {
    if (EstadoProceso == 1) EstadoProceso = 0;
    return 1;
  }
  return EstadoProceso == 0 ? 0 : 3;
}

// Solution, element forces and stresses of the current increment. 0 done, 2 interrupted, 3
// failed.
int incremento() {
  int ok = 1;
  MRESOL(ok, 0);
  if (EstadoProceso == 10) return 2;
  if (ok == 0 || EstadoProceso != 0) return 3;
  int hecho = 1;
  meste("ESFU", hecho, 0);
  if (EstadoProceso == 10) return 2;
  if (!hecho || EstadoProceso != 0) return 3;
  hecho = 1;
  meste("TENS", hecho, 0);
  if (EstadoProceso == 10) return 2;
  return hecho && EstadoProceso == 0 ? 0 : 3;
}

// The names of one load state.
struct Estado {
  int numero;
  std::string vc, de, es, te, fu, re;
  explicit Estado(int s)
      : numero(s), vc(nombre("VC", s)), de(nombre("DE", s)), es(nombre("ES", s)), te(nombre("TE", s)),
        fu(nombre("FU", s)), re(nombre("RE", s)) {}
};

// The accumulated state and its copy for the step back (suffix "0" or "V").
struct Acumulado {
  Almacen& a;
  const Estado& s;
  std::string sufijo;
  bool tensiones = false;  // the state has stresses to accumulate
  double lambda = 0.0;     // load factor of the accumulated state
  bool inicial = true;     // no increment in the accumulated state yet
  double lambdaG = 0.0;
  bool inicialG = true;

  std::string g(std::string_view n) const { return std::string(n) + sufijo; }
  void guarda() {
    a.copia("VC_A", g("VC_A")) && a.copia("DESP_A", g("DESP_A")) && a.copia("ESF_A", g("ESF_A")) &&
        a.copia("COOR", g("COOR_A")) && (!tensiones || a.copia("TENS_A", g("TENS_A")));
    lambdaG = lambda;
    inicialG = inicial;
  }
  void recupera(bool coordenadas) {
    a.copia(g("VC_A"), "VC_A") && a.copia(g("DESP_A"), "DESP_A") && a.copia(g("ESF_A"), "ESF_A") &&
        (!tensiones || a.copia(g("TENS_A"), "TENS_A")) && (!coordenadas || a.copia(g("COOR_A"), "COOR"));
    lambda = lambdaG;
    inicial = inicialG;
  }
  // Adds the increment of the state (DEnn, ESnn, TEnn) to the accumulated arrays.
  void suma() {
    if (inicial) {
      a.copia(s.de, "DESP_A") && a.copia(s.es, "ESF_A") && (!tensiones || a.copia(s.te, "TENS_A"));
    } else {
      a.suma("DESP_A", s.de, "DESP_A") && a.suma("ESF_A", s.es, "ESF_A") &&
          (!tensiones || a.suma("TENS_A", s.te, "TENS_A"));
    }
    inicial = false;
  }
  // Nodal forces and reactions of the accumulated element forces.
  bool fuerzasNudos() {
    if (!a.renombra("ESF_A", s.es)) return false;
    int hecho = 1;
    MFUNU(hecho, 0);
    Resultados.fuerzasNudos = hecho;
    return a.renombra(s.es, "ESF_A");
  }
  // The accumulated state as the results of the load state, converted and with its laws.
  void resultados() {
    if (!fuerzasNudos()) return;
    if (!(a.copia("DESP_A", s.de) && a.copia("ESF_A", s.es) && (!tensiones || a.copia("TENS_A", s.te))))
      return;
    Resultados.desplazamientos = 1;
    Resultados.esfuerzos = existe(s.es) ? 1 : 0;
    Resultados.tensiones = tensiones ? 1 : 0;
    // The laws and the copy of the forces to the program's arrays, as the linear sequence
    // runs them.
    conTipo("LINE", [] {
      PasosAnalisis.fill(0);
      PasosAnalisis[12] = PasosAnalisis[13] = 1;
      PemoLineal(0);
      return 0;
    });
    if (EstadoProceso == 0) HayResultados = 1;
  }
};

// Nothing of the load state passes for current after an interruption or a failure.
void sinResultados(Almacen& a, const Estado& s) {
  for (const std::string* n : {&s.de, &s.es, &s.te, &s.fu, &s.re}) a.borra(*n);
  Resultados = FlagsResultados{};
  HayResultados = 0;
}

// Result families of a load state that the increments overwrite: every solution solves all
// the simple states with the tangent stiffness of the increment.
constexpr const char* kFamilias[] = {"DE", "ES", "TE", "TN", "FU", "RE", "EN", "NN"};

// The results of the simple states other than the analysed one, copied aside under "L" + name
// before the increments...
void apartaOtros(Almacen& a, int analizado) {
  for (int m = 1; m <= Contadores.NECS; ++m) {
    if (m == analizado) continue;
    for (const char* f : kFamilias) {
      const std::string n = nombre(f, m);
      if (existe(n)) a.copia(n, "L" + n);
    }
  }
}
// ...and given back afterwards in place of what the increments left there.
void recuperaOtros(Almacen& a, int analizado) {
  for (int m = 1; m <= Contadores.NECS; ++m) {
    if (m == analizado) continue;
    for (const char* f : kFamilias) {
      const std::string n = nombre(f, m);
      a.borra(n);
      if (existe("L" + n)) a.renombra("L" + n, n);
    }
  }
}

// Puts the model back as it was before the analysis: coordinates, the load vector at factor 1,
// the accumulated state under the state's names (or nothing of the state when `valido` is
// false), every work array deleted, the conversions made again.
void limpieza(Almacen& a, const Estado& s, bool valido, bool tensiones,
              std::initializer_list<const char*> trabajo) {
  a.copia("COOR_0", "COOR");
  recuperaOtros(a, s.numero);
  a.borra(s.vc);
  a.renombra("CARGA_T", s.vc);
  if (valido) {
    a.renombra("DESP_A", s.de) && a.renombra("ESF_A", s.es) &&
        (!tensiones || a.renombra("TENS_A", s.te));
  }
  for (const char* n : trabajo) a.borra(n);
  for (const char* n : {"COOR_0", "VC_A", "DESP_A", "ESF_A", "TENS_A"}) a.borra(n);
  if (!valido) sinResultados(a, s);
  if (a.fallo) return;
  const int guardado = EstadoProceso;
  EstadoProceso = 0;
  MCIA_QZKV();
  if (valido) MCIR_QZKV();
  MCI_QZKV();
  if (guardado != 0) EstadoProceso = guardado;
}

// The end of a run: the clean-up, the critical load factor and the state of the results.
// Result 0 done or interrupted (EstadoProceso 10), 1 failed.
int termina(Almacen& a, const Estado& s, bool interrumpido, bool fallido, bool tensiones,
            double lambda, std::initializer_list<const char*> trabajo) {
  const int estadoFinal = EstadoProceso;
  EstadoProceso = 0;
  const bool valido = !interrumpido && !fallido && !a.fallo;
  limpieza(a, s, valido, tensiones, trabajo);
  if (interrumpido) {
    FactorCargaCritica = 0.0;
    EstadoProceso = 10;
    return 0;
  }
  if (!valido) {
    FactorCargaCritica = 0.0;
    EstadoProceso = estadoFinal != 0 ? estadoFinal : 1;
    return 1;
  }
  FactorCargaCritica = lambda;
  Resultados.desplazamientos = 1;
  Resultados.esfuerzos = existe(s.es) ? 1 : 0;
  Resultados.tensiones = tensiones && existe(s.te) ? 1 : 0;
  // The combined and envelope states and the laws, from the results as they now stand.
  conTipo("LINE", [] {
    PasosAnalisis.fill(0);
    for (int k : {12, 13, 14, 15}) PasosAnalisis[k - 1] = 1;
    PemoLineal(0);
    return 0;
  });
  if (EstadoProceso != 0) return 1;
  HayResultados = 1;
  return 0;
}

}  // namespace

int MCOOR_A(int estado, double factor) {
  const std::string de = nombre("DE", estado);
  if (!existe("COOR") || !existe("NUDI")) {
    AVISO1("ATENCION_NoA", "* ATENCION * Falta información de coordenadas (COOR)");
    return 1;
  }
  if (!existe(de)) {
    AVISO1("ATENCION_NoA", "* ATENCION * Falta información de desplazamientos (" + de + ")");
    return 1;
  }
  if (!existe("NECU")) {
    AVISO1("ATENCION_NoA", "Faltan desplazamientos (NECU)");
    return 1;
  }
  const int nu = extension1("COOR"), numax = elementos("NUDI"), filas = extension1("NECU");
  const int neq = elementos(de);
  double* coor = D(busca("COOR"));
  const int* nudi = E(busca("NUDI"));
  const int* necu = E(busca("NECU"));
  const double* u = D(busca(de));
  for (int n = 1; n <= numax; ++n) {
    const int r = nudi[n - 1];
    if (r < 1 || r > nu || r > filas) continue;
    for (int d = 0; d < 3; ++d) {
      const int q = necu[(r - 1) + filas * d];
      if (q > 0 && q <= neq) coor[(r - 1) + nu * d] += factor * u[q - 1];
    }
  }
  return 0;
}

namespace {

int acumula(int estado, std::string_view raiz, std::string_view destino, std::string_view falta,
            std::string_view rutina) {
  const std::string n = nombre(raiz, estado);
  if (!existe(n)) {
    AVISO1("SEGUIR", std::string(falta) + n + ")");
    return 1;
  }
  Almacen a{rutina};
  if (!existe(destino)) return a.copia(n, destino) ? 0 : 1;
  return a.suma(destino, n, destino) ? 0 : 1;
}

}  // namespace

int MDESP_A(int estado) {
  return acumula(estado, "DE", "DESP_A", "** ATENCION Faltan desplazamientos (", "MDESP_A");
}

int MESF_A(int estado) {
  return acumula(estado, "ES", "ESF_A", "** ATENCION Faltan esfuerzos (", "MESF_A");
}

void PemoNL(int informe) {
  auto falla = [informe] {
    if (EstadoProceso == 0) EstadoProceso = 1;
    if (!informe && EstadoProceso != 10) ErrorIrrecuperable("PemoNL");
  };
  const auto& p = PasosAnalisis;
  if (p[0]) {
    if (!sigue()) return;
    MCN();
    if (EstadoProceso != 0) return falla();
    MCIA_QZKV();
    if (EstadoProceso != 0) return falla();
  }
  if (p[1] && (MPARIG(informe) != 0 || EstadoProceso != 0)) return falla();
  if (p[3] && (MCVCAR() != 0 || EstadoProceso != 0)) return falla();
  if (!p[6]) return;
  int r = 0;
  if (mismaPalabra(Params.METAN, "INCR")) {
    r = PemoNLInc();
  } else if (mismaPalabra(Params.METAN, "INC1") || mismaPalabra(Params.METAN, "INC2")) {
    r = PemoNLIncV();
  } else {
    errores({"** ERROR **", "   Método de análisis *" + rellena(Params.METAN, 4) + "* no válido"});
    ErrorIrrecuperable("PemoNL");
    return;
  }
  if (r != 0 || EstadoProceso != 0) falla();
}

int PemoNLInc() {
  const int avisosA = AvisosAnalisis, avisosP = AvisosPivote;
  AvisosAnalisis = AvisosPivote = 0;
  HayResultados = 0;
  Params.pasosMax = std::max(100, 10 * Params.NINC);
  const bool interactivo = mismaPalabra(ModoPrograma, "ANAL");
  const Estado s(Params.NEC);
  const bool axil = opcionAxil();
  const bool gd = mismaPalabra(Params.GD, "SI");
  Almacen a{"PemoNLInc"};

  // The linear analysis of the whole model: load vectors, the first forces, the numbering.
  lineal("ANALISIS");
  if (EstadoProceso != 0) {
    const int e = EstadoProceso;
    AvisosAnalisis = avisosA, AvisosPivote = avisosP;
    if (e == 10) {
      sinResultados(a, s);
      FactorCargaCritica = 0.0;
    }
    return 1;
  }
  if (!existe(s.vc) || !existe(s.es)) {
    AvisosAnalisis = avisosA, AvisosPivote = avisosP;
    AVISO1("ATENCION_NoA", "* ATENCION * Falta el estado de carga " + std::to_string(Params.NEC) +
                               " del análisis no lineal (" + s.vc + ")");
    EstadoProceso = 1;
    return 1;
  }
  apartaOtros(a, s.numero);
  Acumulado ac{a, s, "0"};
  ac.tensiones = existe(s.te);
  a.copia(s.vc, "CARGA_T") && a.cero("CARGA_T", "VC_A") && a.copia("COOR", "COOR_0") &&
      a.cero("CARGA_T", "DESP_A") && a.copia(s.es, "ESF_A") &&
      (!ac.tensiones || a.cero(s.te, "TENS_A"));
  ac.guarda();
  if (a.fallo) return 0;
  const std::initializer_list<const char*> trabajo = {"VC_A0", "DESP_A0", "ESF_A0", "COOR_A0",
                                                      "TENS_A0"};

  const double dl0 = Params.FACM / Params.NINC;
  double dl = dl0;
  int aceptados = 0, pasos = 0;
  bool retroceso = false, fin = false, interrumpido = false, fallido = false;
  double lambda = 0.0;
  while (!fin && pasos < Params.pasosMax && !a.fallo) {
    ++pasos;
    // Checkpoint of every increment: the interrupt command stops here.
    if (!sigue()) {
      interrumpido = EstadoProceso == 10;
      fallido = !interrumpido;
      break;
    }
    if (axil && ac.inicial) {
      // The axial forces of the first increment for its geometric stiffness.
      retroceso = false;
      if (!a.escala(dl, "CARGA_T", s.vc)) break;
      lineal("ANAL-RED");
      if (EstadoProceso != 0) {
        interrumpido = EstadoProceso == 10;
        fallido = !interrumpido;
        break;
      }
      if (!(a.copia(s.es, "ESF_A") && a.copia(s.es, "ESF_A0"))) break;
    }
    estado("Matrices de rigidez de los elementos ...");
    const int t = tangente(axil);
    if (t == 2 || t == 3) {
      interrumpido = t == 2;
      fallido = t == 3;
      break;
    }
    if (t == 0) {
      if (!retroceso) ++aceptados;
      // The last increment takes the load factor exactly to FACM.
      double paso = dl;
      if (lambda + dl >= Params.FACM - 1e-9 * std::fabs(dl0)) {
        paso = Params.FACM - lambda;
        fin = true;
      }
      ac.guarda();
      if (!a.escala(paso, "CARGA_T", s.vc) || !a.suma("VC_A", s.vc, "VC_A")) break;
      const int r = incremento();
      if (r != 0) {
        interrumpido = r == 2;
        fallido = r == 3;
        break;
      }
      ac.suma();
      lambda += paso;
      ac.lambda = lambda;
      if (gd) {
        if (MCOOR_A(Params.NEC, 1.0) != 0) {
          fallido = true;
          break;
        }
        MCI_QZKV();
        if (EstadoProceso != 0) {
          fallido = true;
          break;
        }
      }
    } else {
      // Step back to the state before the last accepted increment, with half the increment.
      retroceso = true;
      ac.recupera(gd);
      lambda = ac.lambda;
      if (dl > Params.TOLC * dl0) {
        dl /= 2.0;
        if (ac.inicial) continue;
      } else {
        fin = true;
      }
    }
    ac.resultados();
    if (EstadoProceso != 0) {
      interrumpido = EstadoProceso == 10;
      fallido = !interrumpido;
      break;
    }
  }
  AvisosAnalisis = avisosA, AvisosPivote = avisosP;
  const int r = termina(a, s, interrumpido, fallido, ac.tensiones, lambda, trabajo);
  if (r != 0 || interrumpido) return r;
  estado("Fin del análisis");
  if (interactivo)
    avisos("INFORMACION_NoA",
           {"Finalizado el análisis no lineal",
            "Realizados: " + ent(aceptados, 4) + " incrementos de carga",
            "Realizadas: " + ent(pasos, 4) + " iteraciones",
            "Factor de carga crítico: " + num(lambda, "F10.6")},
           60);
  return 0;
}

}  // namespace korvane

namespace korvane {

int PemoNLIncV() {
  const Estado s(1);
  const bool inc2 = mismaPalabra(Params.METAN, "INC2");
  const bool axil = opcionAxil();
  Almacen a{"PemoNLIncV"};
  if (!existe(s.vc)) {
    AVISO1("ATENCION_NoA", "* ATENCION * Falta el estado de carga 1 del análisis no lineal (" +
                               s.vc + ")");
    EstadoProceso = 1;
    return 1;
  }
  // Only the element forces are accumulated here: stresses of an earlier analysis would pass
  // for those of this one.
  a.borra(s.te);
  apartaOtros(a, s.numero);
  a.copia(s.vc, "CARGA_T") && a.cero("CARGA_T", "VC_A") && a.cero("CARGA_T", "DESP_A") &&
      a.copia("COOR", "COOR_0");
  a.borra("ESF_A");
  if (a.fallo) return 0;
  // The state saved before the last accepted increment; none yet: the start of the analysis.
  bool guardado = false;
  double lambdaV = 0.0;
  auto guarda = [&] {
    a.copia("VC_A", "VC_AV") && a.copia("DESP_A", "DESP_AV") && a.copia("COOR", "COOR_AV") &&
        (!existe("ESF_A") || a.copia("ESF_A", "ESF_AV"));
    guardado = true;
  };
  auto recupera = [&] {
    if (guardado) {
      a.copia("VC_AV", "VC_A") && a.copia("DESP_AV", "DESP_A") && a.copia("COOR_AV", "COOR") &&
          (existe("ESF_AV") ? a.copia("ESF_AV", "ESF_A") : a.borra("ESF_A"));
      return lambdaV;
    }
    a.cero("CARGA_T", "VC_A") && a.cero("CARGA_T", "DESP_A") && a.copia("COOR_0", "COOR") &&
        a.borra("ESF_A");
    return 0.0;
  };
  // Element matrices of the current configuration, on the geometric stiffness of the
  // accumulated forces when the step asks for it and they exist.
  auto matrices = [&](bool geometrica) {
    const int r = conTipo(geometrica && existe("ESF_A") ? "NOLI" : "LINE", [] { return mrELEMS(); });
    if (EstadoProceso == 10) return 2;
    return r != 0 || EstadoProceso != 0 ? 3 : 0;
  };

  const double dl0 = Params.FACM / Params.NINC;
  double dl = dl0, lambda = 0.0;
  int completos = 0, iteraciones = 1;
  bool mitad = false, interrumpido = false, fallido = false;
  while (dl / dl0 > 1e-6 && !a.fallo) {
    if (!sigue()) {
      interrumpido = EstadoProceso == 10;
      fallido = !interrumpido;
      break;
    }
    const double anterior = lambda;
    bool ultimo = false;
    lambda += dl;
    if (lambda > Params.FACM - 1e-6) {
      lambda = Params.FACM;
      ultimo = true;
    }
    const bool completo = dl == dl0;
    if (completo) ++completos;
    if (!a.escala(lambda - anterior, "CARGA_T", s.vc)) break;
    // The first full increment is linear; the later ones carry the geometric stiffness.
    const bool geometrica = axil && completos != 1;
    const int t = tangente(geometrica && existe("ESF_A"));
    if (t == 2 || t == 3) {
      interrumpido = t == 2;
      fallido = t == 3;
      break;
    }
    if (t == 1) {
      lambda = recupera();
      if (completo) --completos;
      mitad = true;
    } else {
      if (completos > 1) {
        guarda();
        lambdaV = anterior;
      }
      int ok = 1;
      MRESOL(ok, 0);
      if (EstadoProceso == 10 || ok == 0 || EstadoProceso != 0) {
        interrumpido = EstadoProceso == 10;
        fallido = !interrumpido;
        break;
      }
      a.suma("VC_A", s.vc, "VC_A");
      if (MDESP_A(1) != 0) {
        fallido = true;
        break;
      }
      int r = 0;
      if (inc2 && (MCOOR_A(1, 0.5) != 0 || (r = matrices(geometrica)) != 0)) {
        interrumpido = r == 2;
        fallido = !interrumpido;
        break;
      }
      int hecho = 1;
      meste("ESFU", hecho, 0);
      if (EstadoProceso == 10 || !hecho || EstadoProceso != 0 || MESF_A(1) != 0) {
        interrumpido = EstadoProceso == 10;
        fallido = !interrumpido;
        break;
      }
      if (MCOOR_A(1, inc2 ? 0.5 : 1.0) != 0 || (inc2 && (r = matrices(geometrica)) != 0)) {
        interrumpido = r == 2;
        fallido = !interrumpido;
        break;
      }
      // Nodal forces and reactions of the accumulated forces.
      if (!a.renombra("ESF_A", s.es)) break;
      hecho = 1;
      MFUNU(hecho, 0);
      if (!a.renombra(s.es, "ESF_A")) break;
      if (EstadoProceso != 0) {
        interrumpido = EstadoProceso == 10;
        fallido = !interrumpido;
        break;
      }
      if (ultimo) break;
    }
    ++iteraciones;
    if (mitad) dl /= 2.0;
  }
  const int r = termina(a, s, interrumpido, fallido, false, lambda,
                        {"VC_AV", "DESP_AV", "COOR_AV", "ESF_AV"});
  if (r != 0 || interrumpido) return r;
  if (AvisosPivote) {
    std::string linea = rellena(std::string("Iter:     , inc. carga:    , factor de carga crítico ") +
                                    (lambda >= Params.FACM - 1e-6 ? ">= " : "=  "),
                                65);
    linea.replace(5, 4, ent(iteraciones, 4));
    linea.replace(23, 4, ent(completos, 4));
    linea.replace(55, 8, num(lambda, "F8.3"));
    AVISO1("SEGUIR", linea);
  }
  return 0;
}

}  // namespace korvane

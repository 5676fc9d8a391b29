// The nonlinear incremental analysis: the methods "INCR", "INC1" and "INC2" on the path of
// trayectoria.h, the clean-up of a run and the accumulations of the state.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/mensajes.h"
#include "analysis/nonlinear/nolineal.h"
#include "analysis/nonlinear/trayectoria.h"
#include "files/files.h"
#include "programa/programa.h"
#include "info/info.h"
#include "info/resultados.h"
#include "input/modelo2.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

using namespace analisis;

namespace {

bool opcionAxil() {
  return mismaPalabra(Params.GFA, "FEST", 4) || mismaPalabra(Params.GFA, "MRG", 4);
}

// The linear sequence with an order, on the linear element matrices.
void lineal(std::string_view orden) {
  conTipo("LINE", [&] {
    if (OrdenAnalisis(orden) != 0) {
      EstadoProceso = 1;
      return 1;
    }
    PemoLineal(0, true);
    return 0;
  });
}

// Nothing of the load state passes for current after an interruption or a failure.
void sinResultados(Almacen& a, const Estado& s) {
  for (const std::string* n : {&s.de, &s.es, &s.te, &s.fu, &s.re}) a.borra(*n);
  Resultados = FlagsResultados{};
  HayResultados = 0;
}

// Result families of a load state that the increments overwrite: the element forces and the
// nodal forces of the path are worked out for every simple state at once.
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

// The element forces and the nodal forces of the path are worked out for every simple state:
// those without displacements or forces of their own get zero ones for the run.
bool completaOtros(Almacen& a, int analizado) {
  const auto& c = Contadores;
  const bool barras = c.hayBNAE || c.hayBNRE;
  for (int m = 1; m <= c.NECS; ++m) {
    if (m == analizado) continue;
    const std::string de = nombre("DE", m), es = nombre("ES", m);
    if (!existe(de) && !creaC(de, "D", std::max(c.NEQ, 1), 1, 1, a.rutina)) return a.mal(1);
    if (barras && !existe(es) &&
        !creaC(es, "D", c.hayBNRE ? 12 : 2, 2, std::max(c.NE, 1), a.rutina))
      return a.mal(1);
  }
  return true;
}

// How a run ended.
struct Fin {
  bool interrumpido = false, fallido = false;
  // From the outcome of a step that did not reach equilibrium or stability.
  void por(Resultado r) {
    interrumpido = r == Resultado::Interrumpido;
    fallido = r == Resultado::Fallo;
  }
  bool parar() const { return interrumpido || fallido; }
};

// The results of the state flagged as current, and the steps of the linear sequence that work
// on them (combined states, laws, envelopes).
void pasosDeResultados(const Trayectoria& t, const Estado& s, std::initializer_list<int> pasos) {
  Resultados.desplazamientos = 1;
  Resultados.esfuerzos = existe(s.es) ? 1 : 0;
  Resultados.tensiones = t.planos && existe(s.te) ? 1 : 0;
  Resultados.fuerzasNudos = existe(s.fu) ? 1 : 0;
  conTipo("LINE", [&] {
    PasosAnalisis.fill(0);
    for (int k : pasos) PasosAnalisis[k - 1] = 1;
    PemoLineal(0, true);
    return 0;
  });
}

// Puts the model back as it was before the analysis: coordinates, the load vector at factor 1,
// the other states' results, every work array deleted (and nothing of the state when `valido`
// is false), the conversions made again.
void limpieza(Almacen& a, const Estado& s, Trayectoria& t, bool valido) {
  a.copia("COOR_0", "COOR");
  recuperaOtros(a, s.numero);
  a.borra(s.vc);
  a.renombra("CARGA_T", s.vc);
  t.borra();
  if (!valido) sinResultados(a, s);
  if (a.fallo) return;
  const int guardado = EstadoProceso;
  EstadoProceso = 0;
  MCIA_QZKV();
  if (valido) MCIR_QZKV();
  MCI_QZKV();
  if (guardado != 0) EstadoProceso = guardado;
}

// The end of a run at the state of the path: its results, the clean-up, the critical load
// factor and the state of the results. Result 0 done or interrupted (EstadoProceso 10), 1 failed.
int termina(Almacen& a, const Estado& s, Trayectoria& t, Fin fin) {
  if (!fin.parar() && !a.fallo) fin.por(t.resultados());
  const int estadoFinal = EstadoProceso;
  EstadoProceso = 0;
  const bool valido = !fin.parar() && !a.fallo;
  limpieza(a, s, t, valido);
  if (fin.interrumpido) {
    FactorCargaCritica = 0.0;
    EstadoProceso = 10;
    return 0;
  }
  if (!valido) {
    FactorCargaCritica = 0.0;
    EstadoProceso = estadoFinal != 0 ? estadoFinal : 1;
    return 1;
  }
  FactorCargaCritica = t.lambda;
  // The combined and envelope states and the laws, from the results as they now stand.
  pasosDeResultados(t, s, {12, 13, 14, 15});
  if (EstadoProceso != 0) return 1;
  HayResultados = 1;
  return 0;
}

// The results of an accepted state while the path goes on: under the state's names, converted
// and with their laws, as the linear sequence leaves them.
Resultado muestra(Trayectoria& t, const Estado& s) {
  if (const Resultado r = t.resultados(); r != Resultado::Equilibrio) return r;
  pasosDeResultados(t, s, {13, 14});
  if (EstadoProceso == 10) return Resultado::Interrumpido;
  if (EstadoProceso != 0) return Resultado::Fallo;
  HayResultados = 1;
  return Resultado::Equilibrio;
}

// The lines of the path on the evolution file.
void evolucionAceptado(int incremento, const Trayectoria& t) {
  AVISO1("IFEVD", " ANL. Incremento" + ent(incremento, 5) + ": factor de carga" +
                      num(t.lambda, "F12.6") + ", iteraciones" + ent(t.iteracionesPaso, 4));
}
void evolucionRetroceso(double objetivo, const Trayectoria& t) {
  AVISO1("IFEVD", " ANL. Sin equilibrio estable en" + num(objetivo, "F12.6") + "; vuelta a" +
                      num(t.lambda, "F12.6") + ent(t.iteracionesPaso, 4));
}

// The load state of the path: its load vector, and its element forces when the model has bars.
bool estadoDisponible(const Estado& s, bool barras) {
  const std::string& falta = !existe(s.vc) ? s.vc : barras && !existe(s.es) ? s.es : "";
  if (falta.empty()) return true;
  AVISO1("ATENCION_NoA", "* ATENCION * Falta el estado de carga " + std::to_string(s.numero) +
                             " del análisis no lineal (" + falta + ")");
  EstadoProceso = 1;
  return false;
}

// The parameters of the analysis that runs, on the evolution file before its increments: the
// configuration's echo at start-up shows them before the model has set them.
void ecoParametros() {
  AVISO1("IFEVD", "");
  AVISO1("IFEVD", " Parametros de analisis");
  AVISO1("IFEVD", " " + std::string(22, '='));
  AVISO1("IFEVD", " Tipo de analisis       : " + rellena(Params.TIPAN, 4));
  AVISO1("IFEVD", " Metodo de analisis     : " + rellena(Params.METAN, 4));
  AVISO1("IFEVD", " Numero de incrementos  : " + ent(Params.NINC, 4));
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
  // The results of every increment are those of a linear analysis, laws included: what they
  // warn of is said once for the whole path.
  const AvisosUnaVez unaVez;
  ecoParametros();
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
  Almacen a{"PemoNLInc"};
  auto restituye = [&] { AvisosAnalisis = avisosA, AvisosPivote = avisosP; };

  // The linear analysis of the whole model: the load vectors, the results of the other states,
  // the element matrices and the factor of the unloaded state.
  lineal("ANALISIS");
  if (EstadoProceso != 0) {
    const int e = EstadoProceso;
    restituye();
    if (e == 10) {
      sinResultados(a, s);
      FactorCargaCritica = 0.0;
    }
    return 1;
  }
  Opciones o;
  o.coordenadas = mismaPalabra(Params.GD, "SI");
  o.axil = opcionAxil();
  o.tolerancia = Params.TOLC;
  Trayectoria t(a, s, o, "0");
  if (!estadoDisponible(s, t.barras)) {
    restituye();
    return 1;
  }
  apartaOtros(a, s.numero);
  if (!t.inicia(true)) {
    restituye();
    return 0;
  }
  t.guarda();

  const double dl0 = Params.FACM / Params.NINC;
  double dl = dl0;
  int aceptados = 0, pasos = 0;
  bool final = false, parado = false;
  Fin fin;
  // The progress dialog of a plain analysis: the user goes on, says after which step or
  // increment to wait next, goes on without stops, or stops the increments (false).
  auto dialogo = [&](std::string_view modo) {
    if (!interactivo) return true;
    DialogoANL.paso = pasos;
    DialogoANL.aceptados = aceptados;
    DialogoANL.lambda = t.lambda;
    DialogoANL.dlambda = dl;
    dia_AnalisisNoLineal(modo, TituloAnalisisNoLineal(Params.TIPAN, Params.GD, o.axil));
    if (EstadoProceso == -2) {
      EstadoProceso = 0;
      DialogoANL.umbralPasos = DialogoANL.umbralIncrementos = INT_MAX;
    } else if (EstadoProceso == 1 || EstadoProceso == 3) {
      EstadoProceso = 0;
      parado = true;
    } else if (EstadoProceso == 10) {
      fin.por(Resultado::Interrumpido);
    }
    return !parado && !fin.parar();
  };
  DialogoANL.umbralPasos = DialogoANL.umbralIncrementos = 1;
  dialogo("ABRIR");
  dialogo("ESPERAR");
  while (!final && !parado && !fin.parar() && pasos < Params.pasosMax && !a.fallo) {
    ++pasos;
    const bool espera =
        pasos > DialogoANL.umbralPasos || aceptados > DialogoANL.umbralIncrementos;
    if (!dialogo(espera ? "ESPERAR" : "SEGUIR")) break;
    // The last increment takes the load factor exactly to FACM.
    double objetivo = t.lambda + dl;
    if (objetivo >= Params.FACM - 1e-9 * std::fabs(dl0)) objetivo = Params.FACM;
    const Resultado r = t.equilibrio(objetivo);
    if (r == Resultado::Equilibrio) {
      ++aceptados;
      t.guarda();
      evolucionAceptado(aceptados, t);
      final = t.lambda >= Params.FACM;
      if (const Resultado m = muestra(t, s); m != Resultado::Equilibrio) {
        fin.por(m);
        break;
      }
      dialogo("SEGUIR");
    } else if (r == Resultado::Inestable) {
      // Back to the last state in equilibrium with a stable tangent, with half the increment;
      // the critical load factor is reached once the increment is small.
      t.recupera();
      evolucionRetroceso(objetivo, t);
      if (dl > Params.TOLC * dl0) dl /= 2.0;
      else final = true;
      dialogo("SEGUIR");
    } else {
      fin.por(r);
      break;
    }
  }
  restituye();
  const int r = termina(a, s, t, fin);
  if (interactivo) dia_AnalisisNoLineal("CERRAR-C", "");
  if (r != 0 || fin.interrumpido) return r;
  if (parado) {
    // The results are those of the last accepted increment, which no instability ended.
    AVISO1("IFEVD", " Análisis no lineal detenido por el usuario: factor de carga" +
                        num(t.lambda, "F12.6") + ", incrementos" + ent(aceptados, 5));
    estado("Fin del análisis");
    return 0;
  }
  const std::initializer_list<std::string> lineas = {
      "Finalizado el análisis no lineal",
      "Realizados: " + ent(aceptados, 4) + " incrementos de carga",
      "Realizadas: " + ent(t.iteraciones, 4) + " iteraciones",
      "Factor de carga crítico: " + num(t.lambda, "F10.6")};
  for (const std::string& l : lineas) AVISO1("IFEVD", " " + l);
  // The analysis has ended for the user once its result box is answered.
  if (interactivo) avisos("INFORMACION_NoA", lineas, 60);
  estado("Fin del análisis");
  return 0;
}

int PemoNLIncV() {
  const Estado s(1);
  Almacen a{"PemoNLIncV"};
  Opciones o;
  // These methods always follow the displacements with the coordinates.
  o.coordenadas = true;
  o.axil = opcionAxil();
  o.mitad = mismaPalabra(Params.METAN, "INC2");
  o.informarTodos = 0;
  o.tolerancia = Params.TOLC;
  Trayectoria t(a, s, o, "V");
  if (!existe(s.vc)) {
    AVISO1("ATENCION_NoA", "* ATENCION * Falta el estado de carga 1 del análisis no lineal (" +
                               s.vc + ")");
    EstadoProceso = 1;
    return 1;
  }
  // Stresses of an earlier analysis would pass for those of this one.
  a.borra(s.te);
  apartaOtros(a, s.numero);
  if (!completaOtros(a, s.numero) || !t.inicia(false)) return 0;
  // The state saved before the first increment is the start of the analysis.
  t.guarda();
  // A model that is a mechanism has no path to follow: the analysis fails as a linear one does.
  if (const Resultado r = t.tangenteInicial(); r != Resultado::Equilibrio) {
    Fin fin;
    fin.por(r == Resultado::Interrumpido ? r : Resultado::Fallo);
    return termina(a, s, t, fin);
  }
  // As in the other method, the solver's failures inside the increments are the path's to
  // judge, not messages: the switches are off until the increments end.
  const int avisosA = AvisosAnalisis, avisosP = AvisosPivote;
  AvisosAnalisis = AvisosPivote = 0;

  const double dl0 = Params.FACM / Params.NINC;
  double dl = dl0;
  int completos = 0, iteraciones = 1, aceptados = 0;
  bool mitad = false;
  Fin fin;
  while (dl / dl0 > 1e-6 && !a.fallo) {
    double objetivo = t.lambda + dl;
    bool ultimo = false;
    if (objetivo > Params.FACM - 1e-6) {
      objetivo = Params.FACM;
      ultimo = true;
    }
    const bool completo = dl == dl0;
    if (completo) ++completos;
    const Resultado r = t.equilibrio(objetivo);
    if (r == Resultado::Inestable) {
      // The stiffness the method uses stays as it was; the bisection starts here.
      t.recupera();
      evolucionRetroceso(objetivo, t);
      if (completo) --completos;
      mitad = true;
    } else if (r == Resultado::Equilibrio) {
      ++aceptados;
      t.guarda();
      evolucionAceptado(aceptados, t);
      if (ultimo) break;
    } else {
      fin.por(r);
      break;
    }
    ++iteraciones;
    if (mitad) dl /= 2.0;
  }
  AvisosAnalisis = avisosA, AvisosPivote = avisosP;
  const int r = termina(a, s, t, fin);
  if (r != 0 || fin.interrumpido) return r;
  if (AvisosPivote) {
    std::string linea = rellena(std::string("Iter:     , inc. carga:    , factor de carga crítico ") +
                                    (t.lambda >= Params.FACM - 1e-6 ? ">= " : "=  "),
                                65);
    linea.replace(5, 4, ent(iteraciones, 4));
    linea.replace(23, 4, ent(completos, 4));
    linea.replace(55, 8, num(t.lambda, "F8.3"));
    AVISO1("SEGUIR", linea);
  }
  estado("Fin del análisis");
  return 0;
}

}  // namespace korvane

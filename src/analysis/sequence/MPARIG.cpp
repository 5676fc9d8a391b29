// Matrix parameters: the band width of the stiffness matrix and the block plan of the solver.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using namespace analisis;

namespace {

bool resumenMostrado = false;   // the summary box of the first large system
bool informePlanHecho = false;  // the reports of the first plan that completes
// One flag per module that can fall back, in the order of the arrays sin, disp and nec in MEMOAN.
bool avisoMemoria[3] = {false, false, false};

// Half band width over every element of every group; 0 done, 1 failed (errors file written).
int MANCHOBANDA(int& banda) {
  banda = 0;
  const int nge = Contadores.NGE, ne = Contadores.NE, nu = Contadores.NU, neq = Contadores.NEQ;
  // A model without groups leaves a band of 0 and counts as done.
  if (nge < 1) return 0;
  const int pIgru = busca("IGRU"), pNecu = busca("NECU"), pNudi = busca("NUDI");
  if (!pIgru || !pNecu || !pNudi) return 1;
  const int numax = elementos("NUDI");
  for (int g = 1; g <= nge; ++g) {
    const int cuenta = filaGrupo(g)[kElementosGrupo];
    const int nn = filaGrupo(g)[kNudosGrupo];
    const std::string ie = nombre("IE", g);
    // The count is compared with the whole model before any row is read, as it sets the length of
    // the loop below.
    if (cuenta < 1 || cuenta > ne) {
      errores({" ** ERROR ** en datos para analisis",
               "    Hay un numero elemento  fuera de rango (" + ent(cuenta) + ")",
               "    para el grupo" + ent(g)});
      return 1;
    }
    if (nn < 2) {
      errores({" ** ERROR ** en datos para analisis",
               "    Hay un tipo de elementos con numero de nudos fuera de rango (" + ent(nn) + ")",
               "    para el grupo" + ent(g)});
      return 1;
    }
    if (ie.empty() || !existe(ie)) {
      errores({" ** ERROR ** en datos para analisis",
               "    Falta informacion de los elementos del grupo" + ent(g)});
      return 1;
    }
    const int filas = extension1(ie);
    // The table may have more rows or columns than the group uses, but never fewer, or the loop
    // would read past its end.
    if (filas < cuenta || extension2(ie) < nn) {
      errores({" ** ERROR ** en datos para analisis",
               "    Hay un numero elemento  fuera de rango (" + ent(cuenta) + ")",
               "    para el grupo" + ent(g)});
      return 1;
    }
    const int* tabla = E(busca(ie));
    const int* necu = E(pNecu);
    const int* nudi = E(pNudi);
    std::vector<int> nodos(static_cast<std::size_t>(nn));
    for (int r = 1; r <= cuenta; ++r) {
      // The table is stored by columns, so the nodes of one element lie filas places apart. With
      // 50 rows, the second node of element 3 is at place 52.
      for (int a = 0; a < nn; ++a) nodos[a] = tabla[(r - 1) + filas * a];
      int filaMala = 0;
      // A negative result means that a node of the element has no valid internal row; filaMala
      // then holds the row to report.
      const int b = bandaElemento(nodos.data(), nn, nudi, numax, necu, nu, neq, filaMala);
      if (b < 0) {
        errores({" ** ERROR ** en datos para analisis",
                 "    Hay un nudo conectado al elemento" + ent(r),
                 "    cuya numeracion interna esta fuera de  rango (" + ent(filaMala) + ")"});
        return 1;
      }
      // The widest element decides, since one band width serves the whole matrix.
      banda = std::max(banda, b);
    }
  }
  // Every degree of freedom restrained: nothing to solve, the loads go to the reactions. The band
  // of one keeps the plan and the solver's blocks defined.
  if (neq == 0 && banda == 0) banda = 1;
  // The upper limit is the number of equations, but at least 2, which also lets through the band
  // of 1 set above for a model without equations.
  if (banda < 1 || banda > std::max(neq, 2)) {
    errores({" ** ERROR ** en datos para analisis",
             "    Ancho de banda fuera de rango (" + ent(banda) + ")"});
    return 1;
  }
  return 0;
}

// Message for a shortage of words in the store. Shortages of the heap budget go through
// refusaPresupuesto.
void cuatroLineas(const std::string& texto, long long disponible, long long necesaria) {
  avisos("SEGUIR",
         {"** ERROR ** en analisis", texto, "   Memoria disponible:      " + ent(disponible),
          "   Memoria mínima necesaria:" + ent(necesaria)},
         80);  // the longest text passes 60 columns: shown whole
}

// A refusal of the heap budget names the budget, where it comes from and the least that would
// do: the store's free words have nothing to do with it.
void refusaPresupuesto(const std::string& texto, const ResultadoPlan& r, bool fijado,
                       bool sistemaPequeno) {
  std::string origen;
  // The order matters: a small system with no budget set by hand has a fixed one, so the origin of
  // the general budget is asked for only after that case is ruled out.
  if (!fijado && sistemaPequeno) origen = "   (fijo para sistemas de hasta 1000000 términos de banda)";
  else if (OrigenMemoriaDisponibleMD() == 1) origen = "   (fijado por el programa)";
  else if (OrigenMemoriaDisponibleMD() == 2) origen = "   (variable de entorno KORVANE_MEMORIA_ANALISIS)";
  else origen = "   (un cuarto de la memoria física; véase KORVANE_MEMORIA_ANALISIS)";
  // The budgets are floating values and are rounded to whole bytes for the message.
  avisos("SEGUIR",
         {"** ERROR ** en analisis", texto,
          "   Presupuesto de memoria del análisis:" + ent(std::llround(r.presupuesto), 14) + " bytes",
          origen,
          "   Presupuesto mínimo necesario:       " +
              ent(std::llround(r.presupuestoNecesario), 14) + " bytes"},
         80);
}

// Writes a label and a number in free format to the evolution file. The lambda l in MEMOAN is its
// counterpart with the number in the format of ent.
void lineaEvd(std::string_view texto, long long valor) {
  rt::escribeLinea(IFEVD, rt::listaLibre({texto, valor}));
}

// The store's size that would hold `faltan` more words than it holds now, rounded up to a
// million words with a tenth to spare for what the listings and the drawing take beside.
long long palabrasQueCaben(long long faltan) {
  // With 10,000,000 words now and 2,500,000 missing, the sum and its tenth give 13,750,000, which
  // is rounded up to 14,000,000.
  const double w = (static_cast<double>(capacidadMD()) + static_cast<double>(faltan)) * 1.1;
  return static_cast<long long>(std::ceil(w / 1.0e6)) * 1'000'000;
}

// The results of the analysis against the free words of the store, before anything is built: a
// model that cannot hold them is refused here, naming what does not fit and the setting that
// would make it fit, rather than after its factorisation. 0 fits, 1 refused (message written).
int cabeEnAlmacen(const DatosPlan& d, const ResultadoPlan& r, long long hueco) {
  const auto& c = Contadores;
  DatosAlmacenAnalisis a;
  a.neq = c.NEQ, a.nr = c.NR, a.ne = c.NE, a.nu = c.NU, a.ncas = c.NECS, a.nhc = NHC();
  a.barras = c.hayBNAE != 0, a.marcos = c.hayBNRE != 0, a.planos = c.hayEPTP || c.hayEPDP;
  // Looks for the largest node count among the plane groups alone; bars do not enter into it.
  for (int g = 0; g < d.grupos; ++g)
    if (grupoPlano(d.tipos[g])) a.mayorNudosPlano = std::max(a.mayorNudosPlano, d.nudosPorElemento[g]);
  a.nblox = r.nblox, a.memEl = r.memEl;
  // Words for the load vectors of all states. With 2 states, 100 equations, t5 = 4 and t6 = 1 it
  // is 2 * (200 + 20 + 25) = 490. The LL factors keep the products in 64 bits.
  a.wvc = static_cast<long long>(d.ncas) * (2LL * d.neq + 5LL * d.t5 + 25LL * d.t6);
  // Results already in the store are flagged so that the estimate can tell them from those still
  // to be created. For the arrays kept per state, the one of state 1 answers for all.
  a.hayML = d.hayML, a.hayVC = existe("VC01"), a.hayDE = d.hayDE, a.hayES = d.hayES,
  a.hayTE = d.hayTE, a.hayEN = existe("EN01"), a.hayFU = d.hayFU, a.hayTN = existe("TN01");
  // The program's copies lie under the shared pair, which every pair sees.
  a.hayESF = existe("ESF"), a.hayTEN = existe("TEN");
  const PalabrasAnalisis p = palabrasAnalisis(a);
  // Compared with the whole gap, not with the reduced figure that the plan itself works with.
  if (p.total() <= hueco) return 0;
  // A larger store lets the plan keep every element matrix in memory: the size named must hold
  // them too.
  a.nblox = std::max<long long>(a.nblox, a.ne);
  // What is missing is worked out again with the larger block, while p keeps the figures of the
  // present plan for the list below.
  const long long quiere = palabrasQueCaben(palabrasAnalisis(a).total() - hueco);
  std::vector<std::string> l = {"** ERROR ** en analisis",
                                "   Los resultados del análisis no caben en el almacén de trabajo",
                                "   Matrices de los elementos          :" + ent(p.matrices, 14) + " palabras",
                                "   Cargas y desplazamientos           :" + ent(p.vectores, 14) + " palabras",
                                "   Esfuerzos y tensiones en elementos :" + ent(p.elementos, 14) + " palabras",
                                "   Fuerzas y tensiones en nudos       :" + ent(p.nudos, 14) + " palabras",
                                "   Necesarias                         :" + ent(p.total(), 14) + " palabras",
                                "   Libres en el almacén               :" + ent(hueco, 14) + " palabras",
                                "   Tamaño del almacén                 :" + ent(capacidadMD(), 14) + " palabras"};
  // The setting is suggested only if the store can be made that large; otherwise the message gives
  // the maximum and says that it is not enough.
  if (quiere <= kPalabrasMaximasMD)
    l.push_back("   Cabría con " + std::string(kVariablePalabrasMD) + "=" + std::to_string(quiere));
  else
    l.push_back("   No cabe en el mayor almacén posible (" + std::string(kVariablePalabrasMD) + "=" +
                std::to_string(kPalabrasMaximasMD) + ")");
  AVISOS("SEGUIR", l, 80, static_cast<int>(l.size()));
  return 1;
}

// The block plan; 0 done, 1 failed (message written).
int MEMOAN(long long libres, long long hueco) {
  auto& c = Contadores;
  const int nge = c.NGE, ncas = c.NECS;
  const int pIgru = busca("IGRU");
  if (!pIgru) {
    ErrorIrrecuperable("MEMOAN");
    return 1;
  }
  // At least one place each, so that data() gives a usable address even without groups.
  std::vector<int> tipos(static_cast<std::size_t>(std::max(nge, 1))),
      nudos(static_cast<std::size_t>(std::max(nge, 1)));
  for (int g = 0; g < nge; ++g) {
    // IGRU has four numbers per group, the type first and the nodes per element last: for g = 2
    // they are places 8 and 11.
    tipos[g] = E(pIgru)[4 * g];
    nudos[g] = E(pIgru)[4 * g + 3];
  }
  // Collects all that planMemoria needs, so the plan is worked out from this structure and its
  // result comes back in r, with nothing in Contadores changed yet.
  DatosPlan d;
  d.neq = c.NEQ, d.nr = c.NR, d.banda = c.ANCHOBANDA, d.ne = c.NE, d.nu = c.NU, d.ncas = ncas;
  d.mayorGrupo = c.mayorGrupo, d.grupos = nge, d.planos = c.hayEPTP || c.hayEPDP;
  d.tipos = tipos.data(), d.nudosPorElemento = nudos.data();
  if (const int pTica = existe("TICA") ? busca("TICA") : 0) {
    // Six counts per state. The number of states is cut to what TICA really holds, so a short
    // array is not read past its end.
    const int estados = std::min(ncas, elementos("TICA") / 6);
    for (int s = 0; s < estados; ++s) {
      const int* t = E(pTica) + 6 * s;
      // The first count enters as the largest of any state, while the fifth and sixth are summed
      // over the states. Negative counts are taken as 0.
      d.maxT1 = std::max(d.maxT1, std::max(t[0], 0));
      d.t5 += std::max(t[4], 0);
      d.t6 += std::max(t[5], 0);
    }
  }
  d.libres = libres;
  d.memoriaDinamica = PresupuestoMemoriaAnalisis();
  if (d.memoriaDinamica < 0) return 1;  // a budget of the environment that is no number of bytes
  d.presupuestoFijado = MemoriaDisponibleFijadaMD();
  // The block sizes of the previous plan go in as well, next to the flags of the results that
  // exist already.
  d.nbloqsPrevio = c.NBLOQS, d.neqbPrevio = c.NEQB;
  d.hayDE = existe("DE01"), d.hayES = existe("ES01"), d.hayTE = existe("TE01");
  d.hayFU = existe("FU01"), d.hayML = existe("ML");
  const ResultadoPlan r = planMemoria(d);
  // The product is taken in 64 bits: 50,000 equations with a band of 50,000 give 2,500,000,000,
  // more than an int can hold. The limit is the one named in refusaPresupuesto.
  const bool pequeno = static_cast<long long>(d.neq) * d.banda < 1000001;

  // Every refusal leaves before the block sizes are stored, so NBLOQS, NEQB and NBLOX keep their
  // former values.
  switch (r.fallo) {
    case FalloPlan::Ninguno:
      break;
    case FalloPlan::TipoDesconocido:
      avisos("SEGUIR",
             {"** ERROR ** en analisis",
              "   Elementos de tipo desconocido (" + std::to_string(r.tipoMalo) + ")",
              "   para el grupo de elementos (" + std::to_string(r.grupoMalo) + ")"},
             60);
      return 1;
    case FalloPlan::SinMemoriaMatrices:
      // The same refusal can come from the heap budget or from the words of the store, and the
      // message must name the one that fell short.
      if (r.porPresupuesto)
        refusaPresupuesto("   No hay memoria suficiente para calcular matrices de elementos", r,
                          d.presupuestoFijado, pequeno);
      else
        cuatroLineas("   No hay memoria suficiente para calcular matrices de elementos",
                     r.disponible, r.necesaria);
      return 1;
    case FalloPlan::SinMemoriaEnsamblar:
      if (r.porPresupuesto)
        refusaPresupuesto("   No hay memoria para ensamblar la matriz de rigidez", r,
                          d.presupuestoFijado, pequeno);
      else
        cuatroLineas("   No hay memoria para ensamblar la matriz de rigidez", r.disponible,
                     r.necesaria);
      return 1;
    case FalloPlan::SinMemoriaTriangularizar:
      cuatroLineas("   No hay memoria para triangularizar", r.disponible, r.necesaria);
      return 1;
    case FalloPlan::SinMemoriaDesplazamientos:
      cuatroLineas("   No hay memoria para calcular desplazamientos", r.disponible, r.necesaria);
      return 1;
    case FalloPlan::NoAjusta:
      // A plan that cannot be fitted is a failure of the step: nothing may be built on it.
      avisos("SEGUIR",
             {"** ERROR **. No se pueden ajustar los parámetros de análisis",
              "Valores finales: nbmi,nBloqs,neqb,nBlox:" + ent(r.nbmi, 6) + ent(r.nbloqs, 6) +
                  ent(r.neqb, 6) + ent(r.nblox, 6)},
             80);
      // Besides returning 1, this case marks the process as stopped.
      EstadoProceso = 1;
      return 1;
    case FalloPlan::SinMemoriaBloqueElementos:
      refusaPresupuesto("   No hay memoria para un bloque de elementos", r, d.presupuestoFijado,
                        pequeno);
      return 1;
    case FalloPlan::NbloqsFueraDeRango:
      errores({" ** ERROR ** en datos para el análisis",
               "   NBLOQS fuera de rango (" + ent(r.nbloqs) + ")"});
      return 1;
  }

  // Done before the plan is stored, so a model whose results do not fit leaves no half-accepted
  // plan behind.
  if (cabeEnAlmacen(d, r, hueco) != 0) return 1;

  // Warnings of modules that fall back to nblox1, the first time each.
  const bool sin[3] = {r.sinMemoria3, r.sinMemoria4, r.sinMemoria5};
  const long long disp[3] = {r.disp3, r.disp4, r.disp5}, nec[3] = {r.nec3, r.nec4, r.nec5};
  const char* modulo[3] = {"calcular esfuerzos en elementos", "calcular esfuerzos en nudos",
                           "calcular fuerzas en nudos"};
  // These shortages do not stop the analysis. Each is written to the evolution file once, and its
  // flag silences it in later plans.
  for (int i = 0; i < 3; ++i) {
    if (!sin[i] || avisoMemoria[i]) continue;
    avisoMemoria[i] = true;
    rt::escribeLinea(IFEVD, " * ATENCION * No hay memoria para " + rellena(modulo[i], 30));
    rt::escribeLinea(IFEVD, "              Disponible  =" + ent(disp[i]));
    rt::escribeLinea(IFEVD, "              Necesaria   =" + ent(nec[i]));
  }

  // The plan takes effect here, after every check has passed. The report below reads some of these
  // values back from Contadores, so it must come after.
  c.NBLOQS = r.nbloqs, c.NEQB = r.neqb, c.NBLOX = r.nblox;
  Solver.anchoPanel = r.anchoPanel;
  c.NGDLEMAX = r.ngdlemax, c.NRIGEMAX = r.nrigemax;

  // The full report is written for one plan only. Refused plans return earlier and do not use it
  // up.
  if (!informePlanHecho) {
    rt::escribeLinea(IFEVD, "");
    rt::escribeLinea(IFEVD, std::string(38, '*'));
    rt::escribeLinea(IFEVD, "MEMORIA PARA EL PROCESADOR DE ANALISIS");
    rt::escribeLinea(IFEVD, std::string(38, '*'));
    // A line the evolution file cannot take breaks the file, and its confirmation says so.
    static_cast<void>(VUELCA("RTCM", IFEVD));
    // This is the reduced figure given to the plan, not the full gap.
    lineaEvd("Memoria disponible: ", libres);
    rt::escribeLinea(IFEVD, rt::listaLibre({std::string_view("Maximo NBLOX permitido:")}));
    lineaEvd("  por maximo de elementos en un grupo (nblox1) : ", r.nblox1);
    lineaEvd("  para calcular matrices de elementos (nblox2) : ", r.nblox2);
    lineaEvd("  para calcular esfuerzos en elementos (nblox3): ", r.nblox3);
    lineaEvd("  para calcular esfuerzos en nudos (nblox4)    : ", r.nblox4);
    lineaEvd("  para calcular fuerzas en nudos (nblox5)      : ", r.nblox5);
    rt::escribeLinea(IFEVD, "");
    lineaEvd("Valor maximo de NBLOX para poder ejecutar todos los modulos:", r.nbloxMax);
    // Used for the lines whose labels are padded to a common width, so that the numbers line up in
    // a column.
    const auto l = [](std::string_view t, long long v) {
      rt::escribeLinea(IFEVD, std::string(t) + ent(v));
    };
    rt::escribeLinea(IFEVD, "   Maximo NEQB permitido:");
    l("     para ensamblar la matriz de rigidez  :", r.neqb0);
    l("     para triangularizar                  :", r.wtri);
    l("     para calcular desplazamientos        :", r.wdis);
    rt::escribeLinea(IFEVD, "    Ocupación total de memoria:");
    l("      para calcular matrices de elementos  :", r.ocMatrices);
    l("      para ensamblar la matriz de rigidez  :", r.ocEnsamblar);
    l("      para triangularizar                  :", r.ocTriangularizar);
    l("      para calcular desplazamientos        :", r.ocDesplazamientos);
    l("      para calcular esfuerzos en elementos :", r.ocEsfuerzos);
    l("      para calcular esfuerzos en nudos     :", r.ocNudos);
    l("      para calcular fuerzas en nudos       :", r.ocFuerzas);
    rt::escribeLinea(IFEVD, "    Parametros de memoria asignados:");
    l("      Número de ecuaciones                 :", c.NEQ);
    l("      Número de bloques de la matriz       :", c.NBLOQS);
    l("      Número de ecuaciones por bloque      :", c.NEQB);
    l("      Ancho de banda                       :", c.ANCHOBANDA);
    l("      Número de elementos por bloque       :", c.NBLOX);
    rt::escribeLinea(IFEVD, std::string(51, '*'));
    // Set after the last line, and kept for as long as the program runs.
    informePlanHecho = true;
  }
  return 0;
}

}  // namespace

// Measures the free store, checks the input arrays, finds the band width and then plans the
// blocks. MCN must have numbered the equations before, since the band is taken from NECU. It
// returns 1 when data are missing or wrong or when a plan is refused, with the message already
// given.
int MPARIG(int /*informe*/) {
  estado("Calculo párámetros matriz rigidez ...");
  int cantidad = 0, inicio = 0;
  if (HUECO("E", cantidad, inicio) != 0) {
    ErrorIrrecuperable("MPARIG");
    return 0;
  }
  // Three tenths of the gap are kept back from the plan: of 1,000,000 free words it may count on
  // 700,000.
  const long long libres =
      cantidad - static_cast<long long>(static_cast<float>(cantidad) * 0.3f);
  const struct {
    const char* nombre;
    const char* descripcion;
  } requeridos[] = {{"NECU", "numeros de ecuaciones"},
                    {"NUDI", "numeracion de nudos"},
                    {"TICA", "tipos de cargas"},
                    {"IGRU", "grupos de elementos"}};
  // The first array missing ends the step, and the message names it by its description, padded to
  // a width of 23.
  for (const auto& q : requeridos)
    if (!existe(q.nombre)) {
      errores({" ** ERROR ** En Parámetros matriz de rigidez",
               "    Falta informacion de " + rellena(q.descripcion, 23)});
      return 1;
    }
  int banda = 0;
  if (MANCHOBANDA(banda) != 0) return 1;
  // Stored before the plan is made, because MEMOAN reads the band from Contadores.
  Contadores.ANCHOBANDA = banda;
  // Both figures are needed: the reduced one limits the plan, and the whole gap is what the
  // results are measured against.
  if (MEMOAN(libres, cantidad) != 0) return 1;
  const auto& c = Contadores;
  // Shown once, for the first system that is large by either measure. 2,500 equations with a band
  // of 500 give 1,250,000 terms and qualify, although the equations alone would not.
  if (!resumenMostrado &&
      (c.NEQ > 3000 || static_cast<long long>(c.NEQ) * c.ANCHOBANDA > 1000000)) {
    // Marked before the box is shown, so later calls pass it by even if the system has grown.
    resumenMostrado = true;
    avisos("SEGUIR",
           {"** Información del sistema de ecuaciones",
            "   Número de ecuaciones           :" + ent(c.NEQ, 8),
            "   Ancho de banda                 :" + ent(c.ANCHOBANDA, 8),
            "   Número de bloques de la matriz :" + ent(c.NBLOQS, 8),
            "   Número de ecuaciones por bloque:" + ent(c.NEQB, 8),
            "   Número de elementos            :" + ent(c.NE, 8),
            "   Número de elementos por bloque :" + ent(c.NBLOX, 8)},
           50);
  }
  estado("Fin cálculo parámetros matriz rigidez");
  return 0;
}

}  // namespace korvane

// The penalised evaluation of one individual: its parameters into the design, the design
// evaluated by the processor of the optimisation drivers, its constraints turned into penalties
// by family (stresses, slenderness, displacements of a structural problem; the user constraints
// of the others), and the penalty state of the run kept.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "genetic/genetic.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

// Scores one individual as objective plus penalties and keeps the counters that steer later
// penalty coefficients. EvalPenalAG presets the outputs and hands over to the hook in enganchesAG
// or to evaluaPropia, which prepares reference data once, writes X into the design, runs MPEFDA
// and passes the REST values to Ag_RestX or Ag_RestU. estadoPenalAG carries counts and
// coefficients between calls, so call order matters: J = 1 opens a generation, a negative J
// reports on its best individual, and J = NPOPSIZ closes the violation shares of structural
// problems.
ProcesadorAG procesadorAG;

namespace {

using rt::formatea1;

// The analysis's failure messages are off for the time of an evaluation: a design that cannot
// be analysed is only unusable.
class SinAvisosAnalisis {
 public:
  SinAvisosAnalisis() : a_(AvisosAnalisis), p_(AvisosPivote) { AvisosAnalisis = AvisosPivote = 0; }
  // Restoring in the destructor covers the early returns of evaluaPropia as well as the normal
  // one.
  ~SinAvisosAnalisis() {
    AvisosAnalisis = a_;
    AvisosPivote = p_;
  }

 private:
  int a_, p_;
};

// All four entry points must be set, since evaluaPropia and preparacion call them without testing
// them again.
bool procesadorCompleto() {
  const ProcesadorAG& p = procesadorAG;
  return p.ORDPRO && p.MPEFDA && p.M_FUNCS && p.MRESTI;
}

bool estructural() { return paramsControl.IDPU.compare(0, 4, "TOEF") == 0; }

// The starting share of violating individuals: the middle of the two target shares of valid
// individuals, so that the first population coefficient is the stable one.
double violacionInicial() {
  // Target shares of 0.2 and 0.4 have their middle at 0.3 valid, so the result is 70, a percentage
  // like the other values of pordViol.
  return 100.0 * (1.0 - (comunAG.PORINFVAL + comunAG.PORSUPVAL) * 0.5);
}

// Must run after preparacion, because FREF0 is derived from the FOBJ0 read there.
void reiniciaEjecucion() {
  ComunAG& g = comunAG;
  EstadoPenalAG& e = estadoPenalAG;
  for (FamiliaPenalAG* f : {&e.T, &e.E, &e.D}) {
    f->pordViol = violacionInicial();
    f->CoefCP = f->CoefCPP = 1.0;
    f->RMV = 0.0;
  }
  for (FamiliaPenalAG* f : {&e.T, &e.E, &e.D, &e.U}) {
    f->KGen = 0;
    f->NV = 0;
    f->MejorViol = false;
  }
  g.CPMM = 1.0;
  g.COEFRP1 = g.COEFRP2 = g.COEFRP = 1.0;
  g.GENMEJORVAL = g.IMEJORVAL = 0;
  // No valid individual exists yet, so five times the initial objective serves as the best valid
  // value: an FOBJ0 of 200 gives 1000. Ag_RestU scales penalty types 1 and 2 with it, and FunRefAG
  // falls back on it when a generation has no valid individual.
  e.FREF0 = 5.0 * e.FOBJ0;
  g.FOMEJORVAL = e.FREF0;
  e.GENULT = 1;
}

// The one-time set-up: the initial design evaluated, the family sizes and its objective.
bool preparacion() {
  ComunAG& g = comunAG;
  EstadoPenalAG& e = estadoPenalAG;
  const int NE = Contadores.NE;
  if (g.MODEFIC) {
    // Entry 0 stays 0, so a failed read of element 1 copies 0, which disenoAlModelo takes as no
    // material to write. A later element whose read fails inherits the material of the one before
    // it.
    e.KMATINI.assign(static_cast<std::size_t>(std::max(NE, 0)) + 1, 0);
    for (int el = 1; el <= NE; ++el) {
      int m[8] = {};
      double d[24] = {};
      std::string t;
      const int estado = EstadoProceso;
      if (Inf_elems(el, "KMAT", m, d, t) == 0) e.KMATINI[static_cast<std::size_t>(el)] = m[0];
      else e.KMATINI[static_cast<std::size_t>(el)] = e.KMATINI[static_cast<std::size_t>(el - 1)];
      // The fallback already covers a failed material read, so its status must not reach the tests
      // below and reject the initial design.
      EstadoProceso = estado;
    }
  }
  if (ESCMDE1("ILLA", 1) != 0) return false;
  ProcesadorAG& p = procesadorAG;
  p.ORDPRO("MPEFDA", "MDIN", "PO");
  p.MPEFDA();
  p.ORDPRO("MPEFDA", "MDIN", "AO");
  if (EstadoProceso == 0) p.M_FUNCS(1);
  if (EstadoProceso != 0) {
    // A run stopped by the user during this evaluation (EstadoProceso 10) is said interrupted
    // when the command ends; its initial design is no less valid for that.
    if (EstadoProceso != 10) AVISOT("ATENCION_NoA", "AG. Estructura inicial no válida");
    return false;
  }
  if (estructural()) {
    if (LECMDE1("NRT", e.T.NR) != 0 || LECMDE1("NRE", e.E.NR) != 0 || LECMDE1("NRD", e.D.NR) != 0)
      return false;
    e.U.NR = 0;
  } else {
    // Other problems have one family, sized by the integer ICPD. The zero sizes of T, E and D keep
    // those families out of the counts made for designs that cannot be evaluated.
    int i = 0;
    if (BUSCA("ICPD", i) != 0) return false;
    e.U.NR = enteroMD(i);
    e.T.NR = e.E.NR = e.D.NR = 0;
  }
  if (LECMDD1("FOBJ", e.FOBJ0) != 0) return false;
  // Cleared only after everything has been read: a failure further up leaves the flag at 1, and
  // the next evaluation tries the set-up again.
  g.PRIMERAEVAL = 0;
  return true;
}

// The parameters into the design: absent bars of a fictitious model, then the flagged design
// variables and the optimisation variables they give (the transformation of the problem maps
// design values into optimisation variables; the parameters are design values).
bool disenoAlModelo(double* X, int NX) {
  const ComunAG& g = comunAG;
  const EstadoPenalAG& e = estadoPenalAG;
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (TAMANO("I_VDIS", n1, n2, n3, tipo, palabras) != 0 || n2 < 3) return false;
  std::vector<int> ivdis(static_cast<std::size_t>(n1) * n2 * n3);
  if (LECMDE("I_VDIS", ivdis) != 0) return false;
  // Parameters are numbered in the order of the flagged rows: flags 1, 0, 1 in the third column
  // give entries 1, 0 and 2, so X[1] goes to design variable 3. A 0 means that the variable has no
  // parameter.
  std::vector<int> parametro(static_cast<std::size_t>(n1) + 1, 0);
  for (int k = 1, j = 0; k <= n1; ++k)
    if (ivdis[static_cast<std::size_t>(2 * n1 + k - 1)] == 1) parametro[static_cast<std::size_t>(k)] = ++j;
  if (estructural() && g.MODEFIC) {
    int npm = 0;
    double d = 0;
    std::string t(8, ' ');
    if (inf_pc_a(0, "NPM", npm, d, t) != 0) return false;
    for (int el = 1; el <= Contadores.NE; ++el) {
      int kpd[8] = {}, var = 0;
      double dd[24] = {}, x = 0;
      std::string tx;
      if (Inf_elems(el, "KPD", kpd, dd, tx) != 0) return false;
      if (kpd[0] <= 0 || INF_VARS(kpd[0], "VDPD", var, x, tx) != 0) continue;
      const int k = var >= 1 && var <= n1 ? parametro[static_cast<std::size_t>(var)] : 0;
      if (k < 1 || k > NX) continue;
      int mat[8] = {};
      // An absent bar gets a tiny positive size instead of zero, together with material NPM. With
      // MINVDP = 0.01, a parameter of 0.004 becomes 1e-8. The change is made in X itself, so the
      // caller sees it.
      if (X[k - 1] < g.MINVDP) {
        X[k - 1] = std::max(g.MINVDP * 1e-6, 1e-20);
        mat[0] = npm;
      } else {
        // A present bar gets its initial material back, because an earlier individual may have
        // left NPM on this element.
        mat[0] = el < static_cast<int>(e.KMATINI.size()) ? e.KMATINI[static_cast<std::size_t>(el)] : 0;
      }
      if (mat[0] > 0 && Inf_elems(el, "EMAT", mat, dd, tx) != 0) return false;
    }
  }
  std::vector<double> vdis(static_cast<std::size_t>(n1));
  // Reading the current vector first preserves the design variables that have no parameter.
  if (LECMDD("VDIS", vdis) != 0) return false;
  for (int k = 1; k <= n1; ++k) {
    const int j = parametro[static_cast<std::size_t>(k)];
    if (j >= 1 && j <= NX) vdis[static_cast<std::size_t>(k - 1)] = X[j - 1];
  }
  if (ESCMDD("VDIS", vdis) != 0) return false;
  MTRSDX("VDIS", "VOPT");
  return EstadoProceso == 0;
}

// PENACEL: 1, 1.25, 1.5 and 3 in the four quarters of the run.
double aceleracion() {
  const ComunAG& g = comunAG;
  if (!g.PENACEL) return 1.0;
  const int G = g.MAXGEN, n = g.NGENACT;
  // The limits are cut to whole generations: with MAXGEN = 10 they are 2, 5 and 7, so generation 1
  // gets 1, generations 2 to 4 get 1.25, 5 and 6 get 1.5, and later ones 3.
  if (n < static_cast<int>(0.25f * static_cast<float>(G))) return 1.0;
  if (n < static_cast<int>(0.5f * static_cast<float>(G))) return 1.25;
  if (n < static_cast<int>(0.75f * static_cast<float>(G))) return 1.5;
  return 3.0;
}

// The counters of consecutive generations in which the best individual violated a family.
void contadoresDelMejor(int J) {
  EstadoPenalAG& e = estadoPenalAG;
  const int gen = comunAG.NGENACT;
  FamiliaPenalAG* familias[] = {&e.T, &e.E, &e.D, &e.U};
  if (gen > e.GENULT) {
    for (FamiliaPenalAG* f : familias) {
      int& K = f->KGen;
      // The sign of K tells the kind of streak, negative while the best individual violates and
      // positive while it does not, and a change of kind passes through 0. From K = 2, three
      // violating generations in a row give 0, -1 and -2.
      if (f->MejorViol) K = K <= 0 ? K - 1 : 0;
      else K = K >= 0 ? K + 1 : 0;
      f->MejorViol = false;
    }
    e.GENULT = gen;
  } else if (gen == e.GENULT && J < 0) {
    // One violating evaluation with negative J is enough to mark the family until the generation
    // is closed.
    for (FamiliaPenalAG* f : familias)
      if (f->NV > 0) f->MejorViol = true;
  }
}

// Returns false when the evaluation could not be carried through, and true with Fp = -1 when the
// design is merely unusable. Fp is written only on the paths that return true, so after false it
// still holds the -1 set by EvalPenalAG.
bool evaluaPropia(int J, double* X, int NX, double& Fp, double& Fo, double& PT, double& PE,
                  double& PD, double& PU, int& IVALIDO) {
  ComunAG& g = comunAG;
  EstadoPenalAG& e = estadoPenalAG;
  SinAvisosAnalisis sinAvisos;
  diseno::ParDiseno par;
  if (!par.ok()) return false;
  // Cleared before the analysis, so that a design that fails it does not pass the previous
  // individual's violations to contadoresDelMejor.
  for (FamiliaPenalAG* f : {&e.T, &e.E, &e.D, &e.U}) f->NV = 0;
  const int gen = g.NGENACT;
  if (J == 1) e.T.NIndViol = e.E.NIndViol = e.D.NIndViol = 0;
  if (!procesadorCompleto()) {
    diseno::NoDisponible("La evaluación de diseños (MPEFDA)", "EvalPenalAG");
    return false;
  }
  if (g.PRIMERAEVAL == 1 && !preparacion()) return false;
  if (gen == 1 && J == 1) reiniciaEjecucion();
  // Has to be taken before contadoresDelMejor moves GENULT up to this generation, or the start of
  // a new generation would go unnoticed and the coefficients would not be adjusted.
  const int actualiza = J == 1 && (gen == 1 || gen > e.GENULT) ? 1 : 0;
  if (!disenoAlModelo(X, NX)) return false;

  ProcesadorAG& p = procesadorAG;
  for (const char* orden : {"FOBJ", "REST", "BORR"}) p.ORDPRO("MPEFDA", orden, "PO");
  if (ESCMDE1("IFOB", 1) != 0) return false;
  p.MRESTI("RESD");
  p.MPEFDA();
  // Tested ahead of the general failure, otherwise a stop by the user would count as a design that
  // violates its constraints.
  if (EstadoProceso == 10) return false;
  const bool toef = estructural();
  // FilterAG also evaluates candidates with J = 2, so a positive index alone does not prove
  // membership of the population.
  const bool cuenta = J > 0 && e.miembro;

  if (e.FOBJ0 == 0.0 || EstadoProceso != 0) {
    // A design that cannot be evaluated violates every family that has constraints.
    if (cuenta)
      for (FamiliaPenalAG* f : {&e.T, &e.E, &e.D})
        if (f->NR > 0) ++f->NIndViol;
    PT = PE = PD = Fo = 0.0;
    // FilterAG refuses a design with this mark, and FunRefAG later replaces it with a penalised
    // value of its own. EstadoProceso is left as the analysis set it.
    Fp = -1.0;
    contadoresDelMejor(J);
    return true;
  }
  if (LECMDD1("FOBJ", Fo) != 0) return false;
  int r = 0;
  if (BUSCA("REST", r) != 0) return false;
  const int nrest = [&] {
    int n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    return TAMANO("REST", n1, n2, n3, t, w) == 0 ? n1 * n2 * n3 : 0;
  }();
  std::vector<double> R(static_cast<std::size_t>(std::max(nrest, 0)));
  for (int i = 0; i < nrest; ++i) R[static_cast<std::size_t>(i)] = dobleMD(r + i);
  // REST holds the families T, E and D one after another: with 4, 2 and 3 constraints they start
  // at 0, 4 and 6. An empty range yields the address of a zero, since the data pointer of an empty
  // vector may be null.
  auto valores = [&](int desde, int n) -> const double* {
    static const double cero = 0.0;
    return desde + n <= nrest && n > 0 ? R.data() + desde : &cero;
  };

  double penalizacion = 0.0;
  const double acel = aceleracion();
  if (!toef) {
    FamiliaPenalAG& u = e.U;
    // The share comes from the previous generation's count, read before it is reset: 30 violating
    // individuals out of 120 give 25. Generation 1 has no predecessor and uses 0.
    if (J == 1) {
      u.pordViol = gen == 1 ? 0.0 : static_cast<double>(100.0f * static_cast<float>(u.NIndViol) / static_cast<float>(g.NPOPSIZ));
      u.NIndViol = 0;
    }
    Ag_RestU(u.NR, valores(0, std::min(u.NR, nrest)), u.KGen, PU, actualiza, g.TOLU, u.NV, u.IRMV,
             u.pordViol);
    if (EstadoProceso != 0) return false;
    if (u.NV > 0) {
      if (cuenta) ++u.NIndViol;
    } else if (J > 0) {
      IVALIDO = 1;
    }
    PU *= acel;
    penalizacion = PU;
  } else {
    for (auto [f, nombre] : {std::pair{&e.T, "T"}, {&e.E, "E"}, {&e.D, "D"}})
      if (f->NR > kRestriccionesMaxAG) {
        AVISOT("SEGUIR", formatea1("'**ERROR** (1): nr',A,'= ',I4,' > maxRest',A,'= ',I4",
                                   {std::string_view(nombre), static_cast<long long>(f->NR),
                                    std::string_view(nombre), static_cast<long long>(kRestriccionesMaxAG)}));
        EstadoProceso = 1;
        return false;
      }
    const int NE = Contadores.NE;
    // Zeroed for each design, so that a family without constraints adds nothing to the maximum per
    // element taken below.
    for (std::vector<double>* v : {&e.penT, &e.penE, &e.penD})
      v->assign(static_cast<std::size_t>(std::max(NE, 1)), 0.0);
    const int nrt = e.T.NR, nre = e.E.NR, nrd = e.D.NR;
    // Positions 0, 1 and 2 belong to T, E and D, which is not the order of evaluation.
    double P[3] = {0, 0, 0};
    // Displacements, stresses, slenderness, in this order.
    if (nrd > 0) {
      FamiliaPenalAG& f = e.D;
      Ag_RestX("ResD", g.TIPOFD.sv(), g.TIPORD, nrd, valores(nrt + nre, nrd), f.KGen, Fo, P[2],
               e.FREF0, actualiza, f.NV, g.FACD, g.SUMD, g.EXPD, g.TOLD, g.ALFAD, g.DIVRESTD, g.EXPF,
               f.VREST, f.RMV, f.IRMV, f.SRV, f.CoefCP, f.CoefCPP, f.TOLEF, f.pordViol, NE,
               e.penD.data());
      if (cuenta && f.NV > 0) ++f.NIndViol;
    } else {
      e.D.CoefCP = e.D.CoefCPP = 0.0;
    }
    // An error in one family skips the following ones and ends in the shared return below.
    if (EstadoProceso == 0 && nrt > 0) {
      FamiliaPenalAG& f = e.T;
      BarraEstado(6, "TEXTO", "Penal tensión/pandeo ...");
      Ag_RestX("ResT", g.TIPOFT.sv(), g.TIPORT, nrt, valores(0, nrt), f.KGen, Fo, P[0], e.FREF0,
               actualiza, f.NV, g.FACT, g.SUMT, g.EXPT, g.TOLT, g.ALFAT, g.DIVRESTT, g.EXPF,
               f.VREST, f.RMV, f.IRMV, f.SRV, f.CoefCP, f.CoefCPP, f.TOLEF, f.pordViol, NE,
               e.penT.data());
      BarraEstado(6, "TEXTO", "Fin Penal tensión/pandeo");
      if (cuenta && f.NV > 0) ++f.NIndViol;
    }
    if (EstadoProceso == 0 && nre > 0) {
      FamiliaPenalAG& f = e.E;
      Ag_RestX("ResE", g.TIPOFE.sv(), g.TIPORE, nre, valores(nrt, nre), f.KGen, Fo, P[1], e.FREF0,
               actualiza, f.NV, g.FACE, g.SUME, g.EXPE, g.TOLE, g.ALFAE, g.DIVRESTE, g.EXPF,
               f.VREST, f.RMV, f.IRMV, f.SRV, f.CoefCP, f.CoefCPP, f.TOLEF, f.pordViol, NE,
               e.penE.data());
      if (cuenta && f.NV > 0) ++f.NIndViol;
    }
    if (EstadoProceso != 0) return false;
    if (J > 0 && e.T.NV == 0 && e.E.NV == 0 && e.D.NV == 0) IVALIDO = 1;
    // With RepB the family total is the sum of its penalties per element; the other types use the
    // single value left in P.
    auto total = [&](const TextoAG<4>& tipo, int n, const std::vector<double>& pe, double p) {
      if (n <= 0) return 0.0;
      if (!mismaPalabra(tipo.sv(), "RepB")) return p;
      double s = 0.0;
      for (double x : pe) s += x;
      return s;
    };
    PT = total(g.TIPOFT, nrt, e.penT, P[0]) * acel;
    PE = total(g.TIPOFE, nre, e.penE, P[1]) * acel;
    PD = total(g.TIPOFD, nrd, e.penD, P[2]) * acel;
    double estructura = PT + PE + PD;
    // An element with penalties 3, 5 and 2 adds 5 here, while PT, PE and PD still include all
    // three, so the penalty in Fp can be smaller than their sum. One family of another type is
    // enough to return to the plain sum.
    if (mismaPalabra(g.TIPOFT.sv(), "RepB") && mismaPalabra(g.TIPOFE.sv(), "RepB") &&
        mismaPalabra(g.TIPOFD.sv(), "RepB")) {
      // An element that violates several families adds the largest of its penalties only.
      estructura = 0.0;
      for (int el = 0; el < NE; ++el)
        estructura += std::max({e.penT[static_cast<std::size_t>(el)], e.penE[static_cast<std::size_t>(el)],
                                e.penD[static_cast<std::size_t>(el)]});
      estructura *= acel;
    }
    penalizacion = estructura * g.CPMM;
  }
  Fp = Fo + penalizacion;
  // Has to follow the family evaluations, whose NV it reads.
  contadoresDelMejor(J);
  // Closes the shares on the last member: 12 violating individuals of 80 give 15. The next J = 1
  // clears the counts but not pordViol, which Ag_RestX then receives.
  if (toef && g.PENCPP && J == g.NPOPSIZ && e.miembro) {
    for (auto [f, nombre] : {std::pair{&e.D, "D"}, {&e.T, "T"}, {&e.E, "E"}}) {
      f->pordViol = static_cast<double>(100.0f * static_cast<float>(f->NIndViol) / static_cast<float>(J));
      if (EscrituraAG && f->NR > 0)
        AVISOT("SEGUIR", formatea1("'pordViol',A,'= ',F8.3,' pordVal',A,'= ',F8.3",
                                   {std::string_view(nombre), f->pordViol, std::string_view(nombre),
                                    100.0 - f->pordViol}));
    }
  }
  return true;
}

}  // namespace

int CompruebaFamiliasAG() {
  if (enganchesAG.evaluacion) return 0;
  diseno::ParDiseno par;
  struct Familia {
    const char* nombre;
    const char* letra;
  };
  const bool toef = estructural();
  const Familia familias[] = {{"NRT", "T"}, {"NRE", "E"}, {"NRD", "D"}};
  for (const Familia& f : familias) {
    int n = 0;
    if (toef) {
      if (LECMDE1(f.nombre, n) != 0) return EstadoProceso = 1;
    } else {
      int i = 0;
      if (BUSCA("ICPD", i) != 0) return EstadoProceso = 1;
      n = enteroMD(i);
    }
    if (n > kRestriccionesMaxAG) {
      if (toef)
        AVISOT("SEGUIR", formatea1("'**ERROR** (1): nr',A,'= ',I4,' > maxRest',A,'= ',I4",
                                   {std::string_view(f.letra), static_cast<long long>(n),
                                    std::string_view(f.letra), static_cast<long long>(kRestriccionesMaxAG)}));
      else
        AVISOS("ATENCION_NoA",
               std::vector<std::string>{"Excedido el número máximo de restricciones",
                                        formatea1("' núm. actual = ',I4,' > núm. máximo = ',I4",
                                                  {static_cast<long long>(n), static_cast<long long>(kRestriccionesMaxAG)})},
               50, 2);
      return EstadoProceso = 1;
    }
    // ICPD gives the same count for the three names, so one pass is enough.
    if (!toef) break;
  }
  return 0;
}

bool EvaluacionDisponibleAG() { return enganchesAG.evaluacion || procesadorCompleto(); }

// The count in nEvalFunc includes evaluations that fail and those made by the hook.
bool EvalPenalAG(int J, double* X, int NX, double& Fp, double& Fo, double& PT, double& PE,
                 double& PD, double& PU, int& IVALIDO) {
  ++nEvalFunc;
  Fp = -1.0;
  Fo = PT = PE = PD = PU = 0.0;
  IVALIDO = 0;
  if (enganchesAG.evaluacion) return enganchesAG.evaluacion(J, X, NX, Fp, Fo, PT, PE, PD, PU, IVALIDO);
  return evaluaPropia(J, X, NX, Fp, Fo, PT, PE, PD, PU, IVALIDO);
}

// A constraint is violated when its value lies below -tolerancia. In the call from evaluaPropia,
// KGenU, NVU and IRMVU are fields of the same estadoPenalAG.U that u refers to.
void Ag_RestU(int NRU, const double* valores, int& KGenU, double& PU, int actualiza,
              double tolerancia, int& NVU, int& IRMVU, double pordViolU) {
  const ComunAG& g = comunAG;
  FamiliaPenalAG& u = estadoPenalAG.U;
  if (!g.PENCP) {
    u.CoefCP = 1.0;
  } else {
    if (g.NGENACT == 1) u.CoefCP = g.CPINI;
    if (actualiza) {
      // With DVINC = 3, a counter of -3 multiplies CoefCP by BETA1, and one of 3 divides it by
      // BETA2 without going below 1. Zeroing the counter makes the next change wait for a new
      // streak.
      if (KGenU <= -g.DVINC) {
        u.CoefCP *= g.BETA1;
        KGenU = 0;
      }
      if (KGenU >= g.DVINC) {
        u.CoefCP = std::max(u.CoefCP / g.BETA2, 1.0);
        KGenU = 0;
      }
    }
  }
  PU = 0.0;
  NVU = IRMVU = 0;
  u.RMV = u.SRV = 0.0;
  u.TOLEF = tolerancia;
  if (NRU > kRestriccionesMaxAG) {
    const std::vector<std::string> l = {
        "Excedido el número máximo de restricciones",
        formatea1("' núm. actual = ',I4,' > núm. máximo = ',I4",
                  {static_cast<long long>(NRU), static_cast<long long>(kRestriccionesMaxAG)})};
    AVISOS("ATENCION_NoA", l, 50, 2);
    AVISOT("ATENCION", "En evaluación de restricciones de usuario (ag_restU)");
    EstadoProceso = 1;
    return;
  }
  double S = 0.0;
  for (int i = 1; i <= NRU; ++i) {
    const double gi = valores[i - 1];
    u.VREST[static_cast<std::size_t>(i - 1)] = gi;
    if (gi >= -tolerancia) continue;
    ++NVU;
    // RMV ends as the most negative value and IRMVU as its position counted from 1; with no
    // violation both stay 0.
    if (gi < u.RMV) {
      IRMVU = i;
      u.RMV = gi;
    }
    u.SRV += gi;
    const double a = std::fabs(gi);
    // For a = 0.1, EXPU = 2, FACU = 10 and FOMEJORVAL = 200, type 0 adds 0.1, type 1 adds 20 and
    // type 2 adds 4000, because type 2 raises the reference to the power as well.
    switch (g.TIPOPEN) {
      case 0: S += std::pow(a, g.EXPU) * g.FACU; break;
      case 1: S += std::pow(a, g.EXPU) * g.FACU * g.FOMEJORVAL; break;
      case 2: S += std::pow(a * g.FOMEJORVAL, g.EXPU) * g.FACU; break;
      default: {
        const std::vector<std::string> l = {
            "En Ag_RestU. Tipo de penalización " + std::to_string(g.TIPOPEN) + " no válido",
            "   Tipos válidos: 0 1 y 2"};
        AVISOS("ATENCION", l, 80, 2);
      }
    }
  }
  // Uses CoefCPP as it stands on entry; the adjustment below acts from the next call on.
  PU = u.CoefCP * u.CoefCPP * S;
  if (g.DIVRESTU && NVU > 0) PU /= NVU;
  if (!g.PENCPP || g.NGENACT == 1) {
    u.CoefCPP = 1.0;
  } else if (comunAG.INDACT < 0) {
    // A violating share of 30 gives v = 0.7; with PORSUPVAL = 0.6 that is too many valid
    // individuals, and the coefficient is divided by BETA2. Unlike CoefCP, it has no lower limit
    // of 1.
    const double v = 1.0 - pordViolU / 100.0;
    if (v > g.PORSUPVAL) {
      u.CoefCPP /= g.BETA2;
      AVISOT("SEGUIR", formatea1("'   porvalU=',F5.1,' % Disminuye pen_pob a ',F10.3,' en restU'",
                                 {100.0 * v, u.CoefCPP}));
    } else if (v < g.PORINFVAL) {
      u.CoefCPP *= g.BETA1;
      AVISOT("SEGUIR", formatea1("'   porvalU=',F5.1,' % Aumenta pen_pob a ',F10.3,' en restU'",
                                 {100.0 * v, u.CoefCPP}));
    }
  }
}

}  // namespace korvane

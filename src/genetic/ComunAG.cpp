// The program-wide blocks of the genetic algorithm, the table of group `GA` and its defaults.
#include <vector>

#include "genetic/genetic.h"
#include "optdata/optdata.h"

namespace korvane {

// Single instances that the whole algorithm reads and writes, so only one run can be under way at
// a time. CicloAG clears nEvalFunc and nFilter for each run but leaves nCasoAG, which numbers the
// images.
ComunAG comunAG;
PoblacionAG poblacionAG;
CodificacionAG codificacionAG;
EstadoPenalAG estadoPenalAG;
ResultadosAG resultadosAG;
EnganchesAG enganchesAG;
int nEvalFunc = 0;
int nFilter = 0;
double AJUSTEMEDIO = 0.0;
int nCasoAG = 0;

namespace {

using rt::TipoDato;
using rt::VariableGrupo;

// These helpers build one table entry each: name, data type, address, number of values and text
// length, zero where there is no text. The entry keeps the address of the variable, so the
// variable must outlive the table.
VariableGrupo e(std::string_view n, std::int32_t& x) { return {n, TipoDato::Entero, &x, 1, 0}; }
VariableGrupo r(std::string_view n, double& x) { return {n, TipoDato::Real, &x, 1, 0}; }
VariableGrupo l(std::string_view n, std::int32_t& x) { return {n, TipoDato::Logico, &x, 1, 0}; }
// The length is taken from the type of the field, so a field that changes size cannot disagree
// with its entry.
template <int N>
VariableGrupo t(std::string_view n, TextoAG<N>& x) {
  return {n, TipoDato::Texto, x.c, 1, N};
}
// The number of values is the full capacity of the array, not the number in use.
template <class T, int N>
VariableGrupo a(std::string_view n, TipoDato tipo, Vector1<T, N>& x) {
  return {n, tipo, x.data(), N, 0};
}

// Every entry points into the global comunAG, so writing through the table changes the settings
// directly. A new setting needs an entry here and a default in ValoresPorDefectoAG. Values that
// the run itself produces, such as NGENACT or FITMEJOR, have no entry.
std::vector<VariableGrupo> construyeTabla() {
  ComunAG& c = comunAG;
  return {
      e("NRESTRT", c.NRESTRT),        e("NPOPSIZ", c.NPOPSIZ),
      r("PMUTATE", c.PMUTATE),        e("MAXGEN", c.MAXGEN),
      e("IDUM", c.IDUM),              l("RECAI", c.RECAI),
      r("PCROSS", c.PCROSS),          e("ISELECT", c.ISELECT),
      e("IELITE", c.IELITE),          e("ICREEP", c.ICREEP),
      r("PCREEP", c.PCREEP),          e("IUNIFRM", c.IUNIFRM),
      e("INICHE", c.INICHE),          e("ISKIP", c.ISKIP),
      e("IEND", c.IEND),              e("NCHILD", c.NCHILD),
      e("NPARAM", c.NPARAM),          a("PARMIN", TipoDato::Real, c.PARMIN),
      a("PARMAX", TipoDato::Real, c.PARMAX),  a("NPOSIBL", TipoDato::Entero, c.NPOSIBL),
      e("NOWRITE", c.NOWRITE),        a("NICHFLG", TipoDato::Entero, c.NICHFLG),
      e("MICROGA", c.MICROGA),        e("KOUNTMX", c.KOUNTMX),
      t("TIPOFT", c.TIPOFT),          t("TIPORT", c.TIPORT),
      r("FACT", c.FACT),              r("EXPT", c.EXPT),
      r("TOLT", c.TOLT),              r("ALFAT", c.ALFAT),
      t("TIPOFE", c.TIPOFE),          t("TIPORE", c.TIPORE),
      r("FACE", c.FACE),              r("EXPE", c.EXPE),
      r("TOLE", c.TOLE),              r("ALFAE", c.ALFAE),
      t("TIPOFD", c.TIPOFD),          t("TIPORD", c.TIPORD),
      r("FACD", c.FACD),              r("EXPD", c.EXPD),
      r("TOLD", c.TOLD),              r("ALFAD", c.ALFAD),
      r("FACU", c.FACU),              r("EXPU", c.EXPU),
      r("TOLU", c.TOLU),              r("EXPF", c.EXPF),
      e("TIPOPEN", c.TIPOPEN),        l("PENCP", c.PENCP),
      l("PENCPP", c.PENCPP),          l("PENDNV", c.PENDNV),
      t("TIPOFUNREF", c.TIPOFUNREF),  r("ALPHADNV", c.ALPHADNV),
      r("COEFDNV", c.COEFDNV),        l("PENDDNV", c.PENDDNV),
      r("CPINI", c.CPINI),            r("ALPHA0", c.ALPHA0),
      r("BETA1", c.BETA1),            r("BETA2", c.BETA2),
      e("DVINC", c.DVINC),            l("DIVRESTT", c.DIVRESTT),
      l("DIVRESTE", c.DIVRESTE),      l("DIVRESTD", c.DIVRESTD),
      l("DIVRESTU", c.DIVRESTU),      r("SUMT", c.SUMT),
      r("SUME", c.SUME),              r("SUMD", c.SUMD),
      t("TIPODISC", c.TIPODISC),      r("TOLCP1", c.TOLCP1),
      r("FACCP1", c.FACCP1),          r("TOLCP2", c.TOLCP2),
      r("FACCP2", c.FACCP2),          l("MODEFIC", c.MODEFIC),
      r("MINVDP", c.MINVDP),          r("MINDIFFRAC", c.MINDIFFRAC),
      l("REPALLMODEL", c.REPALLMODEL), l("FILTERI", c.FILTERI),
      l("FILTERC", c.FILTERC),        l("FILTERM", c.FILTERM),
      l("FILTERCS", c.FILTERCS),      l("FILTERMS", c.FILTERMS),
      e("MINBARS", c.MINBARS),        t("TIPOFILTERI", c.TIPOFILTERI),
      e("MITERFILTERI", c.MITERFILTERI), t("TIPOFILTERC", c.TIPOFILTERC),
      e("MITERFILTERC", c.MITERFILTERC), t("TIPOFILTERM", c.TIPOFILTERM),
      e("MITERFILTERM", c.MITERFILTERM), r("PORINFVAL", c.PORINFVAL),
      r("PORSUPVAL", c.PORSUPVAL),    l("PEND", c.PEND),
      r("COEFPD", c.COEFPD),          r("EXPPD", c.EXPPD),
      l("TOPTIMAG", c.TOPTIMAG),      e("NINIXT", c.NINIXT),
      e("NFINXT", c.NFINXT),          e("INCXT", c.INCXT),
      e("NINIYT", c.NINIYT),          e("NFINYT", c.NFINYT),
      e("INCYT", c.INCYT),            t("PARST", c.PARST),
      l("PENPMM", c.PENPMM),          r("MAXCOEFPMM", c.MAXCOEFPMM),
      r("BETA1M", c.BETA1M),          r("BETA2M", c.BETA2M),
      e("NREPE", c.NREPE),            e("NREPI", c.NREPI),
      r("COEFCPMIN", c.COEFCPMIN),    r("COEFCPMAX", c.COEFCPMAX),
      r("COEFCPPMIN", c.COEFCPPMIN),  r("COEFCPPMAX", c.COEFCPPMAX),
      l("PORVALDIN", c.PORVALDIN),    r("BANDA", c.BANDA),
      l("AJUSTEDEDN_T", c.AJUSTEDEDN_T), l("AJUSTEDEDN_D", c.AJUSTEDEDN_D),
      l("PENACEL", c.PENACEL),        l("IMAGENESGENS", c.IMAGENESGENS),
      l("IMAGENESOPTS", c.IMAGENESOPTS), l("PENRP", c.PENRP),
      r("ALPHARP0", c.ALPHARP0),      r("WRP", c.WRP),
      r("LANDARP", c.LANDARP),        r("PORDVALRP", c.PORDVALRP),
  };
}

}  // namespace

std::span<const rt::VariableGrupo> GrupoGA() {
  // Built at the first call and kept until the program ends, which is what keeps the returned span
  // valid.
  static const std::vector<rt::VariableGrupo> tabla = construyeTabla();
  return tabla;
}

// Every setting gets its default at every read, so that the same data file always gives the
// same run whatever was loaded or run before. The settings that a group must normally give
// (population, generations, rates, the penalty of the families) get values that make a usable
// run; the parameter arrays of the group are replaced by the design variables anyway.
void ValoresPorDefectoAG() {
  // TIPOPEN is chosen from paramsControl.IDPU, so the control parameters must be in place before
  // this is called.
  ComunAG& c = comunAG;
  c.NRESTRT = 0;
  c.NPOPSIZ = 50;
  c.PMUTATE = 0.02;
  c.MAXGEN = 100;
  c.IDUM = -10000;
  c.RECAI = 1;
  c.PCROSS = 0.6;
  c.ISELECT = 1;
  c.IELITE = 0;
  c.ICREEP = 0;
  c.PCREEP = 0.04;
  c.IUNIFRM = 0;
  c.INICHE = 0;
  // Zero lets the run go through all its generations; any other value makes CicloAG stop after the
  // first evaluation.
  c.ISKIP = 0;
  c.IEND = 0;
  // CicloAG advances through the population by this number, so it must not be zero.
  c.NCHILD = 1;
  c.NPARAM = 0;
  // The whole arrays are filled, not just the first NPARAM entries, so no bound of a former
  // problem remains.
  c.PARMIN.llena(0.0);
  c.PARMAX.llena(1.0);
  c.NPOSIBL.llena(32);
  c.NOWRITE = 1;
  c.NICHFLG.llena(1);
  c.MICROGA = 0;
  c.KOUNTMX = 5;
  // A structural problem's families by default: the objective as base of the sum of the
  // violations, a violation counted beyond a margin of 0.001.
  for (TextoAG<4>* x : {&c.TIPOFT, &c.TIPOFE, &c.TIPOFD}) x->pon("Fobj");
  for (TextoAG<4>* x : {&c.TIPORT, &c.TIPORE, &c.TIPORD}) x->pon("SRV");
  // With these factors and exponents, SUM 0 and law -2, the penalty is the objective times the
  // summed violation: an objective of 200 with violations adding up to -0.05 gives 10.
  c.FACT = c.FACE = c.FACD = 1.0;
  c.EXPT = c.EXPE = c.EXPD = 1.0;
  c.TOLT = c.TOLE = c.TOLD = 0.001;
  // A zero ALFA keeps the effective tolerance equal to TOL in every generation.
  c.ALFAT = c.ALFAE = c.ALFAD = 0.0;
  c.FACU = 1.0;
  c.EXPU = 1.0;
  c.TOLU = 0.001;
  c.EXPF = 1.0;
  // The power law of the families (-2) for the structural problem, of the user constraints (0)
  // for the others.
  c.TIPOPEN = paramsControl.IDPU.compare(0, 4, "TOEF") == 0 ? -2 : 0;
  // With both switches off, Ag_RestX holds the history and population coefficients at 1, so the
  // values of CPINI, ALPHA0, BETA1, BETA2 and DVINC have no effect on them.
  c.PENCP = 0;
  c.PENCPP = 0;
  c.PENDNV = 0;
  c.TIPOFUNREF.pon("LiMiMeFVFObj");
  c.ALPHADNV = 0.0;
  c.COEFDNV = 1.0;
  c.PENDDNV = 1;
  c.CPINI = 1.0;
  c.ALPHA0 = 1.0;
  // Factors of 1 mean that turning on PENCP alone changes nothing; BETA1 and BETA2 must be given
  // above 1 for the coefficient to move. BETA2 is a divisor and so must not be zero.
  c.BETA1 = 1.0;
  c.BETA2 = 1.0;
  c.DVINC = 5;
  // The families' penalties are left as totals, not divided by the number of violations.
  c.DIVRESTT = c.DIVRESTE = c.DIVRESTD = c.DIVRESTU = 0;
  c.SUMT = c.SUME = c.SUMD = 0.0;
  c.TIPODISC.pon("ENT");
  // Both amplification factors are 1, so amplificacion gives 1 for every violation; the two
  // tolerances matter only once a factor is changed.
  c.TOLCP1 = 0.001;
  c.FACCP1 = 1.0;
  c.TOLCP2 = 0.01;
  c.FACCP2 = 1.0;
  c.MODEFIC = 0;
  c.MINVDP = 0.0;
  c.MINDIFFRAC = 0.05;
  c.REPALLMODEL = 0;
  c.FILTERI = c.FILTERC = c.FILTERM = c.FILTERCS = c.FILTERMS = 0;
  c.MINBARS = 0;
  c.TIPOFILTERI.pon("No");
  // The iteration limits have usable values even with the filters off. For crossings this is the
  // largest number of parent pairs tried for one place.
  c.MITERFILTERI = 10;
  c.TIPOFILTERC.pon("No");
  c.MITERFILTERC = 10;
  c.TIPOFILTERM.pon("No");
  c.MITERFILTERM = 10;
  // Shares of valid designs, as fractions: with these, the population coefficient rests while
  // between 40 % and 60 % of the designs violate.
  c.PORINFVAL = 0.4;
  c.PORSUPVAL = 0.6;
  c.PEND = 0;
  // Once PEND is on, these give a factor that grows linearly with the generation: 1.5 at half the
  // run and 2 at its end.
  c.COEFPD = 1.0;
  c.EXPPD = 1.0;
  c.TOPTIMAG = 0;
  c.NINIXT = 0;
  c.NFINXT = 0;
  c.INCXT = 1;
  c.NINIYT = 0;
  c.NFINYT = 0;
  c.INCYT = 1;
  c.PARST.pon("PCPM");
  c.PENPMM = 0;
  // A ceiling well above 1, next to step factors of 1 that do not raise or lower anything by
  // themselves.
  c.MAXCOEFPMM = 100.0;
  c.BETA1M = 1.0;
  c.BETA2M = 1.0;
  c.NREPE = 1;
  c.NREPI = 1;
  // A lower limit of 1 means that the adaptive coefficients can strengthen a penalty and later
  // relax it, but not take it below its own value. A smaller limit must be given for that.
  c.COEFCPMIN = 1.0;
  c.COEFCPMAX = 1.0e6;
  c.COEFCPPMIN = 1.0;
  c.COEFCPPMAX = 1.0e6;
  // The fixed limits are used by default; BANDA is read only with the moving target, where half of
  // it is the deviation tolerated, in the same percentage points as that deviation.
  c.PORVALDIN = 0;
  c.BANDA = 0.2;
  // Without the adjustment, the repair uses each element's violation as it is and does not read
  // the DEDN values.
  c.AJUSTEDEDN_T = c.AJUSTEDEDN_D = 0;
  c.PENACEL = 0;
  // Generation images are off by default because each one means a file per generation, 100 of them
  // with the default MAXGEN.
  c.IMAGENESGENS = 0;
  c.IMAGENESOPTS = 1;
  c.PENRP = 0;
  c.ALPHARP0 = 0.05;
  c.WRP = 0.1;
  c.LANDARP = 0.0;
  c.PORDVALRP = 5.0;
}

}  // namespace korvane

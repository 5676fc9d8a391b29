// The report of each generation's best individual (re-evaluation, trace lines, status bar, the
// generation's row of the history, the graphs) and, at the end of a single run, the report of
// the best valid design of the run.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "genetic/genetic.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "problems/problems.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using rt::formatea1;

// A value of the report in its fixed field of 3 decimals, unless it does not fit (an overflow)
// or would lose its figures there (below 0.1, as areas in m2): then in exponent form of the same
// width, so that the items keep their columns.
std::string fijo3(double v, int ancho) {
  const std::string f = formatea1("F" + std::to_string(ancho) + ".3", {v});
  if (f.find('*') == std::string::npos && (v == 0.0 || std::fabs(v) >= 0.1)) return f;
  // Besides the decimals, the exponent form needs a digit, the point, the E, its sign and two
  // exponent digits: 6 characters, or 7 with a minus sign. In width 10, 0.0123 becomes 1.2300E-02
  // and -0.0123 becomes -1.230E-02.
  const int decimales = ancho - (v < 0 ? 7 : 6);
  return formatea1("1PE" + std::to_string(ancho) + "." + std::to_string(decimales), {v});
}

long long L(int x) { return x; }

// Kept between calls, because ResOptimoAG sees one generation at a time. It clears the maxima at
// generation 1, CPMM only when PENPMM is on; the two notice flags are never raised again.
struct Maximos {
  double CoefCPU = 0, CoefCPPU = 0, CPMM = 0;
  bool avisoT = true, avisoE = true;  // the reduction lines, once per program
} maximos;

void linea(const std::string& t) { AVISOT("SEGUIR", t); }

// A failure left by a re-evaluation is the design's, not the run's; the user's interruption
// stays, so that the run stops at its next test.
void limpiaEstado() {
  if (EstadoProceso != 10) EstadoProceso = 0;
}

bool estructural() { return paramsControl.IDPU.compare(0, 4, "TOEF") == 0; }

struct Reevaluacion {
  double Fp = 0, Fo = 0, PT = 0, PE = 0, PD = 0, PU = 0;
};
// Evaluates whatever PARACT holds, so the caller loads the design there first; J does not select
// its parameters. The validity result is dropped and a failure does not reach the caller.
Reevaluacion reevalua(int J) {
  Reevaluacion r;
  int valido = 0;
  EvalPenalAG(J, poblacionAG.PARACT.data(), comunAG.NPARAM, r.Fp, r.Fo, r.PT, r.PE, r.PD, r.PU,
              valido);
  limpiaEstado();
  return r;
}

// A family's row: its values, then minus its tolerance; a family beyond 998 values folds its
// first 999 into the smallest of them and 997 more.
int filaFamilia(std::vector<float>& a, int g, const FamiliaPenalAG& f, bool* aviso,
                const char* texto) {
  ResultadosAG& res = resultadosAG;
  int n = f.NR;
  // Three values with tolerance t fill columns 1 to 3 and put -t in column 4; the return is 3,
  // without the tolerance. The limit of 998 leaves column 999 free for it.
  if (n <= 998) {
    for (int i = 1; i <= n; ++i) res.en(a, g, i) = static_cast<float>(f.VREST[static_cast<std::size_t>(i - 1)]);
    res.en(a, g, n + 1) = static_cast<float>(-f.TOLEF);
  } else {
    res.en(a, g, 1) = static_cast<float>(*std::min_element(f.VREST.begin(), f.VREST.begin() + 999));
    for (int i = 2; i <= 998; ++i) res.en(a, g, i) = static_cast<float>(f.VREST[static_cast<std::size_t>(i - 1)]);
    res.en(a, g, 999) = static_cast<float>(-f.TOLEF);
    n = 998;
    // A null aviso folds the row silently. Otherwise the flag is lowered after the first notice,
    // so that later generations do not repeat it.
    if (aviso && *aviso) {
      linea(texto);
      *aviso = false;
    }
  }
  return n;
}

// Items of a variable list, four to a line, each appended without its trailing blanks to a
// line that holds 80 characters.
void listaVariables(const std::vector<std::string>& items) {
  for (std::size_t i = 0; i < items.size(); i += 4) {
    std::string l;
    for (std::size_t j = i; j < std::min(items.size(), i + 4); ++j) l += recorta(items[j]);
    linea(l.substr(0, 80));
  }
}

// Needs the best valid design in PARACT and its re-evaluation just done: r and estadoPenalAG give
// the penalties, and PARACT the variables. The figures are written before the design tables are
// read, so a table that fails ends the report after them.
void informeFinal(const Reevaluacion& r, int nvp, int nvg) {
  const ComunAG& g = comunAG;
  const EstadoPenalAG& e = estadoPenalAG;
  linea("");
  linea(std::string(35, '='));
  linea("Resultados del diseño óptimo válido");
  linea(std::string(35, '='));
  linea(formatea1("'Generación: ',I4,', individuo: ',I4", {L(g.GENMEJORVAL), L(g.IMEJORVAL)}));
  linea("Función objetivo= " + fijo3(r.Fo, 10));
  linea("Media de Funciones objetivo= " + fijo3(g.MEDFVOPT, 10));
  if (estructural()) {
    linea(formatea1("4X,'   PT=',F10.6,'   PE=',F10.6,'   PD =',F10.6", {r.PT, r.PE, r.PD}));
    linea(formatea1("4X,' RMVT(',I4,') =',F10.6,' RMVE(',I4,') =',F10.6,' RMVD(',I4,') =',F10.6",
                    {L(e.T.IRMV), e.T.RMV, L(e.E.IRMV), e.E.RMV, L(e.D.IRMV), e.D.RMV}));
    linea(formatea1("4X,' SRVT(',I4,') =',F10.6,' SRVE(',I4,') =',F10.6,' SRVD(',I4,') =',F10.6",
                    {L(e.T.NV), e.T.SRV, L(e.E.NV), e.E.SRV, L(e.D.NV), e.D.SRV}));
  } else {
    linea(formatea1("4X,' RMVU =',F10.6,' SRVU =',F10.6,' PU =',F12.3", {e.U.RMV, e.U.SRV, r.PU}));
  }
  linea("Fp =  " + fijo3(r.Fp, 12));
  // Fv is the value recorded during the run, while Fo and Fp above come from the new evaluation.
  linea("Fv =  " + fijo3(g.FOMEJORVAL, 12));
  std::vector<std::string> txvd;
  int nvd = 0;
  {
    int n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    if (TAMANO("TXVD", n1, n2, n3, t, w) != 0 || TAMANO("VDIS", n1, n2, n3, t, w) != 0) return;
    nvd = n1;
  }
  // One element at least, so that the read has a buffer even without design variables.
  std::vector<double> vdis(static_cast<std::size_t>(std::max(nvd, 1)));
  if (LECMDA("TXVD", txvd, 8) != 0 || LECMDD("VDIS", vdis) != 0) return;
  // The plate girder's weight as its last evaluation left it (not cost-weighted).
  if (paramsControl.IDPU.compare(0, 4, "VA10") == 0) linea("Peso =" + fijo3(comunVA10.pesoTotal, 12));
  // The value of each design variable: a parameter's from the best design, a fixed one's own.
  std::vector<double> valor(vdis);
  {
    // All zeros means that no variable is a parameter, which is how a table of unexpected size
    // leaves every value as VDIS has it.
    std::vector<int> ivdis(static_cast<std::size_t>(nvd) * 4, 0);
    int n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    if (TAMANO("I_VDIS", n1, n2, n3, t, w) == 0 && n1 == nvd && n2 >= 3) {
      ivdis.assign(static_cast<std::size_t>(n1) * n2 * n3, 0);
      // A table that cannot be read (the store says why) leaves the values as the design has them.
      if (LECMDE("I_VDIS", ivdis) != 0) ivdis.assign(ivdis.size(), 0);
      // The table is stored by columns, so column 3 starts at 2 * n1. Parameters are numbered by
      // counting the flagged rows, in the same order as LimVarAG: flags 1, 0, 1 take PARACT(1),
      // the variable's own value and PARACT(2).
      for (int k = 1, j = 0; k <= nvd; ++k)
        if (ivdis[static_cast<std::size_t>(2 * n1 + k - 1)] == 1 && ++j <= g.NPARAM)
          valor[static_cast<std::size_t>(k - 1)] = poblacionAG.PARACT(j);
    }
  }
  // Each item takes 3 + 4 + 2 + 8 = 17 characters, so four make 68 and fit the line of
  // listaVariables.
  auto item = [&](int k) {
    const std::string n = txvd[static_cast<std::size_t>(k - 1)].substr(0, 4);
    return formatea1("3X,A4,'= '", {std::string_view(n)}) + fijo3(valor[static_cast<std::size_t>(k - 1)], 8);
  };
  if (nvp > 0) {
    linea("Variables de propiedades");
    linea(std::string(24, '='));
    std::vector<std::string> items;
    for (int k = 1; k <= std::min(nvp, nvd); ++k) items.push_back(item(k));
    listaVariables(items);
  }
  if (nvg > 0) {
    linea("Variables de geometría");
    linea(std::string(22, '='));
    std::vector<std::string> items;
    // The design variables are ordered with the nvp properties first and the geometry after them:
    // with nvp = 3 and nvg = 2 these are rows 4 and 5. The bound nvd keeps item() inside the
    // tables.
    for (int k = nvp + 1; k <= std::min(nvp + nvg, nvd); ++k) items.push_back(item(k));
    listaVariables(items);
  }
  if (!estructural()) {
    int i = 0, nvu = 0;
    if (BUSCA("ICPD", i) == 0) nvu = enteroMD(i + 2);
    if (nvu > 0) {
      linea("");
      linea("Variables de usuario");
      linea(std::string(20, '='));
      std::vector<std::string> items;
      for (int k = 1; k <= std::min(nvu, nvd); ++k)
        items.push_back("   " + std::string(recorta(txvd[static_cast<std::size_t>(k - 1)])) + "=" +
                        fijo3(valor[static_cast<std::size_t>(k - 1)], 10));
      listaVariables(items);
    }
  }
}

}  // namespace

// If the current generation already has its row, redrawing the graphs is enough and nothing is
// evaluated. The min matters when the counter stands past the end: at 101 with MAXGEN 100, row 100
// suffices.
void VerResOptimoAG() {
  if (comunAG.NGENACT <= 0) return;
  if (resultadosAG.asignado && resultadosAG.informada >= std::min(comunAG.NGENACT, comunAG.MAXGEN)) {
    if (Mp_Ventanas.funcionesDefinidas) DibFunsAG(100, "rege");
    return;
  }
  ResOptimoAG();
}

// Called with the generation's best design already in PARACT, which is not loaded from IMEJOR
// here. The trace and status bar come first, then the history row, then the graphs and, at the
// last generation, the final report. An early return skips all that follows it.
void ResOptimoAG() {
  ComunAG& g = comunAG;
  EstadoPenalAG& e = estadoPenalAG;
  ResultadosAG& res = resultadosAG;
  const int gen = g.NGENACT;
  diseno::ParDiseno par;
  g.INDACT = -g.IMEJOR;
  const Reevaluacion r = reevalua(g.INDACT);
  const bool toef = estructural();
  const bool escribe = EscrituraAG != 0;
  if (escribe) {
    linea(formatea1("'g=',I5,' Fo=',1PG15.5E3,' Fp=',G15.5E3,' Fv=',G15.5E3,' (',I5,'/',I5,')'",
                    {L(gen), r.Fo, r.Fp, g.FOMEJORVAL, L(g.GENMEJORVAL), L(g.IMEJORVAL)}));
    if (toef) {
      // A condition number of zero or less has no finite logarithm and is shown as 0; 1E6 is shown
      // as 6.000.
      const double lg = Solver.numCon > 0.0 ? std::log10(Solver.numCon) : 0.0;
      linea(formatea1("'PivMin = ',1PG15.5E3,', log10(NumCon)= ',0PF8.3", {Solver.pivMin, lg}));
      linea(formatea1("3X,'F0 =',1PG15.5E3,' Fp=',G15.5E3", {r.Fo, r.Fp}));
      linea(formatea1("3X,'PT=',1PG15.5E3,' PE=',G15.5E3,' PD=',G15.5E3", {r.PT, r.PE, r.PD}));
      linea(formatea1("3X,'RMVT(',I5,')=',1PG12.5E2,' RMVE(',I5,')=',G12.5E2,' RMVD(',I5,')=',G12.5E2",
                      {L(e.T.IRMV), e.T.RMV, L(e.E.IRMV), e.E.RMV, L(e.D.IRMV), e.D.RMV}));
      linea(formatea1("3X,'SRVT(',I5,')=',1PG12.5E2,' SRVE(',I4,')=',G12.5E2,' SRVD(',I4,')=',G12.5E2",
                      {L(e.T.NV), e.T.SRV, L(e.E.NV), e.E.SRV, L(e.D.NV), e.D.SRV}));
    } else {
      linea(formatea1("3X,'RMVU(',I5,')=',F10.3,' SRVU(',I5,')=',F10.3,' PU=',F10.3",
                      {L(e.U.IRMV), e.U.RMV, L(e.U.NV), e.U.SRV, r.PU}));
    }
  }
  int h = 0, m = 0, s = 0, ms = 0;
  Cronometro("TIEMPO", h, m, s, ms);
  BarraEstado(1, "TEXTO",
              formatea1("'T-CPU: ',I3,':',I2,':',I2,'.',I3,' (',I3,'-',I6,')'",
                        {L(h), L(m), L(s), L(ms / 10), L(nCasoAG), L(nEvalFunc)}));
  if (gen == 1 && escribe) {
    BarraEstado(1, "LIMPIA");
    BarraEstado(2, "TEXTO", formatea1("'Fvi=',EN12.3,' Fpi=',EN12.3", {g.FOMEJORVAL, r.Fp}));
  }
  BarraEstado(3, "TEXTO", formatea1("'Gen=',I5,' Fo=',EN12.3,' Fp=',EN12.3,' FpM=',EN12.3",
                                    {L(gen), r.Fo, r.Fp, g.FPMEDIA}));
  if (toef)
    BarraEstado(4, "TEXTO", formatea1("'SRV: T=',F10.4,' E=',F10.4,' RMVD=',F10.4",
                                      {e.T.SRV, e.E.SRV, e.D.RMV}));
  else
    BarraEstado(4, "TEXTO", formatea1("'RMVU=',F10.4,' SRVU=',F10.4,' PU=',F10.4",
                                      {e.U.RMV, e.U.SRV, r.PU}));
  BarraEstado(5, "TEXTO", formatea1("'iGv=',I5,' iPv=',I5,' Fv=',EN15.6",
                                    {L(g.GENMEJORVAL), L(g.IMEJORVAL), g.FOMEJORVAL}));
  // Without a history, or with a generation outside its rows, only the trace and the status bar
  // are produced; the final report is skipped too.
  if (!res.asignado || gen < 1 || gen > res.NGENRES) return;

  // The variables of row g.
  int nvp = 0, nvg = 0;
  if (toef) {
    if (LECMDE1("NVP", nvp) != 0 || LECMDE1("NVG", nvg) != 0) return;
    // The row is only as wide as the parameters of the run. With 5 parameters, NVP = 3 and NVG =
    // 4, the geometry loop stops after two columns, taken from PARACT(4) and PARACT(5).
    for (int k = 1; k <= std::min(nvp, res.parametros); ++k)
      res.en(res.VARPROPAG, gen, k) = static_cast<float>(poblacionAG.PARACT(k));
    for (int k = 1; k <= nvg && nvp + k <= res.parametros; ++k)
      res.en(res.VARGEOMAG, gen, k) = static_cast<float>(poblacionAG.PARACT(nvp + k));
  } else {
    int i = 0;
    if (BUSCA("ICPD", i) != 0) return;
    const int nvu = enteroMD(i + 2);
    for (int k = 1; k <= std::min(nvu, res.parametros); ++k)
      res.en(res.VARUSUAG, gen, k) = static_cast<float>(poblacionAG.PARACT(k));
  }
  // The order fixes the columns of FUNSGENAG. MemResultadosAG allocates six per generation, so a
  // new value needs its size changed as well.
  const double funs[6] = {AJUSTEMEDIO, r.Fo, r.Fp, g.FOMEJORVAL, g.FPMEDIA, e.FREFMEDIA};
  for (int j = 1; j <= 6; ++j) res.en(res.FUNSGENAG, gen, j) = static_cast<float>(funs[j - 1]);
  if (toef) {
    res.NCOLT = filaFamilia(res.RESTTAG, gen, e.T, &maximos.avisoT, " nRT > maxRestT-1. Se corrige");
    res.NCOLE = filaFamilia(res.RESTEAG, gen, e.E, &maximos.avisoE, " nRE > maxRestE-1. Se corrige");
    // NCOLD and NCOLU count the tolerance column and NCOLT and NCOLE do not: three values give 4
    // and 3.
    res.NCOLD = filaFamilia(res.RESTDAG, gen, e.D, nullptr, "") + 1;
  } else {
    res.NCOLU = filaFamilia(res.RESTUAG, gen, e.U, nullptr, "") + 1;
  }

  // Population data of row g.
  const int N = g.NPOPSIZ;
  // jDV is the first valid position, and N + 1 stands for none. With N = 50, a first valid at 3
  // gives 6% in column 1, and no valid one gives 102%; FDV then falls back on the best valid value
  // of the run.
  int nDV = 0, jDV = N + 1;
  for (int k = 1; k <= N; ++k)
    if (g.VALIDORD(k) == 1) {
      ++nDV;
      if (jDV == N + 1) jDV = k;
    }
  const double FDV = jDV <= N ? poblacionAG.FOBJORD(jDV) : g.FOMEJORVAL;
  if (gen == 1) {
    maximos.CoefCPU = maximos.CoefCPPU = 0.0;
    if (g.PENPMM) maximos.CPMM = 0.0;
  }
  if (g.PENPMM) {
    maximos.CPMM = std::max(maximos.CPMM, g.CPMM);
    linea(formatea1("3X,'CPMM =',F8.3,', CPMMmax =',F8.3", {g.CPMM, maximos.CPMM}));
  }
  auto pct = [N](int n) { return 100.0f * static_cast<float>(n) / static_cast<float>(N); };
  auto col = [&](int j) -> float& { return res.en(res.DATPOBAG, gen, j); };
  col(1) = pct(jDV);
  col(2) = pct(nDV);
  // The share of individuals that do not violate each family: 10 violating out of 50 leave 80%.
  col(3) = 100.0f - pct(e.T.NIndViol);
  col(4) = 100.0f - pct(e.E.NIndViol);
  col(5) = 100.0f - pct(e.D.NIndViol);
  // The first flag set decides columns 6 to 8, so the order of these tests is a priority; with
  // none set they hold 1.
  if (g.PENCP) {
    col(6) = static_cast<float>(e.T.CoefCP), col(7) = static_cast<float>(e.E.CoefCP), col(8) = static_cast<float>(e.D.CoefCP);
  } else if (g.PENCPP) {
    col(6) = static_cast<float>(e.T.CoefCPP), col(7) = static_cast<float>(e.E.CoefCPP), col(8) = static_cast<float>(e.D.CoefCPP);
  } else if (g.PENDNV) {
    // Limited to a tenth of Fp: with Fp = 200, a value of 35 is stored as 20.
    col(6) = col(7) = static_cast<float>(std::min(e.DESPDNV, 0.1 * r.Fp));
    // Running mean built on the previous row: at generation 4, a mean of 2 and a new value of 6
    // give (3 * 2 + 6) / 4 = 3. It relies on row gen - 1 being filled, since an unwritten row
    // holds 0.
    col(8) = gen == 1 ? col(7) : ((gen - 1) * res.en(res.DATPOBAG, gen - 1, 8) + col(7)) / gen;
  } else if (g.PENRP) {
    col(6) = static_cast<float>(g.COEFRP1), col(7) = static_cast<float>(g.COEFRP2), col(8) = static_cast<float>(g.COEFRP);
  } else {
    col(6) = col(7) = col(8) = 1.0f;
  }
  col(9) = static_cast<float>(e.PRPMEDIO);
  col(10) = static_cast<float>(nFilter);
  col(11) = static_cast<float>(nEvalFunc);
  if (escribe)
    linea(formatea1("3X,'jDV =',I3,', FDV =',F12.3,', nDV = ',I3,' (',F5.1,' %)'",
                    {L(jDV), FDV, L(nDV), static_cast<double>(pct(nDV))}));
  // A problem of user constraints reuses columns 3 and 4 for its own coefficients, so this must
  // come after the shares written above.
  if (!toef) {
    if (g.PENCP) {
      maximos.CoefCPU = std::max(maximos.CoefCPU, e.U.CoefCP);
      if (escribe)
        linea(formatea1("3X,'CoefCPU = ',F10.3,', CoefCPUmax = ',F10.3", {e.U.CoefCP, maximos.CoefCPU}));
      col(3) = static_cast<float>(e.U.CoefCP);
    }
    if (g.PENCPP) {
      maximos.CoefCPPU = std::max(maximos.CoefCPPU, e.U.CoefCPP);
      if (escribe)
        linea(formatea1("3X,'CoefCPPU =',F10.3,', CoefCPPUmax =',F10.3", {e.U.CoefCPP, maximos.CoefCPPU}));
      col(4) = static_cast<float>(e.U.CoefCPP);
    }
  }
  // Raised once the row is complete, because VerResOptimoAG takes it as proof that the row can be
  // drawn. The max keeps it from falling when an earlier generation is reported again.
  res.informada = std::max(res.informada, gen);
  if (Mp_Ventanas.funcionesDefinidas) DibFunsAG(100, "actv");

  // The end of a single run: the best valid design of the run evaluated again and reported.
  if (gen != g.MAXGEN || !escribe) return;
  if (procesadorAG.MP_RESU) {
    // The step writes its result straight into EstadoProceso, and anything but 0 abandons the
    // final report.
    procesadorAG.MP_RESU(EstadoProceso);
    if (EstadoProceso != 0) return;
  }
  // Tested before PARMEJORVAL is used, which has no design to offer when no valid one was found.
  if (g.GENMEJORVAL < 1) {
    linea(std::string(27, '='));
    linea("No hay ningún diseño válido");
    linea(std::string(27, '='));
    return;
  }
  ProcesarMensaje();
  // Read again because a problem of user constraints has not read them above, where both are still
  // 0.
  if (LECMDE1("NVP", nvp) != 0 || LECMDE1("NVG", nvg) != 0) return;
  // The design as it was evaluated when it was found, not its single-precision history.
  for (int k = 1; k <= g.NPARAM; ++k) poblacionAG.PARACT(k) = poblacionAG.PARMEJORVAL(k);
  // The max avoids index 0 by passing -1 at most. This evaluation replaces the figures of the last
  // generation's best, so it has to run just before informeFinal.
  const Reevaluacion f = reevalua(-std::max(g.IMEJORVAL, 1));
  if (Mp_Ventanas.funcionesDefinidas) DibFunsAG(100, "actv");
  informeFinal(f, nvp, nvg);
}

}  // namespace korvane

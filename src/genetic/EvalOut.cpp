// The evaluation of a generation: every individual decoded, evaluated and penalised, the
// penalty reference applied, the penalised values turned into fitness (larger is better) with
// the scale of generation 1, the best and best valid individuals found, the population ranked
// into the history, the best valid design of the run updated and the means formed.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "files/files.h"
#include "genetic/genetic.h"
#include "info/info.h"
#include "info/resultados.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"

namespace korvane {

namespace {

constexpr double kRaizMedia = 0.7071067811865476;

// Values in 1P,G fields, seven to a line; the first line starts with the individual's number
// in four columns, the others with four blanks.
void escribeValores(int j, const std::vector<double>& v, std::string_view formato) {
  if (IFEVD == 0) return;
  std::vector<rt::Valor> x(v.begin(), v.end());
  std::vector<std::string> lineas = rt::formatea(formato, x);
  if (lineas.empty()) return;
  if (j >= 0) lineas.front().replace(0, 4, rt::formatea1("I4", {static_cast<long long>(j)}));
  for (const std::string& l : lineas) rt::escribeLinea(IFEVD, l);
}

void escribeBits(int j, const std::int32_t* crom) {
  if (IFEVD == 0) return;
  std::string bits;
  for (int b = 0; b < comunAG.LONCROM; ++b) bits += crom[b] != 0 ? '1' : '0';
  std::string linea = rt::formatea1("I4", {static_cast<long long>(j)}) + " ";
  for (std::size_t i = 0; i < bits.size(); i += 72) {
    rt::escribeLinea(IFEVD, linea + bits.substr(i, 72));
    linea = "     ";
  }
  if (bits.empty()) rt::escribeLinea(IFEVD, linea);
}

}  // namespace

void EvalOut(int iskip, int iend, std::int32_t* mejor, std::int32_t* mejorValido,
             double& ajusteMedio, double& fitMejor, double& fitMejorVal, int& imejor,
             int& imejorvg, double& foMejor, int& estado) {
  ComunAG& g = comunAG;
  PoblacionAG& p = poblacionAG;
  const int np = g.NPARAM;
  fitMejor = fitMejorVal = -1e30;
  std::vector<double> sumaPar(static_cast<std::size_t>(std::max(np, 0)), 0.0);
  g.VALIDO.llena(0);
  const int a = iskip == 0 ? 1 : iskip;
  const int b = iend == 0 ? g.NPOPSIZ : iend;
  const bool escribe = EscrituraAG != 0 && IFEVD != 0;
  bool sinCompliance = false;
  if (b >= a) {
    g.INDACT = a;
    if (estado != 0) return;
    for (int j = a; j <= b; ++j) {
      DecodificaAG(j, p.PARPAD, p.CROMPAD);
      if (escribe && iskip == iend && iskip != 0) {
        escribeBits(j, p.CROMPAD.columna(j));
        escribeValores(-1, std::vector<double>(p.PARPAD.columna(j), p.PARPAD.columna(j) + np),
                       "4X,1P,7G20.10E3");
      }
      std::copy(p.PARPAD.columna(j), p.PARPAD.columna(j) + np, p.PARACT.data());
      double Fp = 0, Fo = 0, PT = 0, PE = 0, PD = 0, PU = 0;
      int valido = 0;
      estadoPenalAG.miembro = true;
      const bool completa = EvalPenalAG(j, p.PARACT.data(), np, Fp, Fo, PT, PE, PD, PU, valido);
      estadoPenalAG.miembro = false;
      if (estado == 10) return;
      estado = 0;  // a failed analysis of one individual does not stop the generation
      if (completa) RegistroTrazaAG(p.PARACT.data(), np, Fp, Fo);
      if (valido) g.VALIDO(j) = 1;
      if (g.REPALLMODEL && enganchesAG.redibujoModelo) enganchesAG.redibujoModelo();
      p.APTITUD(j) = Fp;
      p.FOBJIND(j) = Fo;
      p.FPENIND(j) = Fp - Fo;
      p.PENTIND(j) = PT;
      p.PENEIND(j) = PE;
      p.PENDIND(j) = PD;
      // The compliance is a value of the design for the graphs, not part of its fitness: one that
      // cannot be read (no displacements) is 0, said once per generation, and the run goes on.
      double compliance = 0.0;
      if (!sinCompliance) {
        ValorCompliance(compliance, 1);
        if (estado != 0 && estado != 10) {
          sinCompliance = true;
          compliance = 0.0;
          estado = 0;
        }
      }
      p.COMPLIND(j) = static_cast<float>(compliance);
      g.INDACT = j + 1;
    }
  }
  FunRefAG();
  // A penalised value that is not finite (a penalty that overflows, an objective that cannot be
  // formed) is a refused individual: never valid, never the best, no part of the scale or of
  // the means. With every individual refused the generation has no best and the run stops.
  std::vector<char> rechazado(static_cast<std::size_t>(std::max(b, 0) + 1), 0);
  int aceptados = 0;
  for (int j = a; j <= b; ++j) {
    if (std::isfinite(p.APTITUD(j))) {
      ++aceptados;
      continue;
    }
    rechazado[static_cast<std::size_t>(j)] = 1;
    g.VALIDO(j) = 0;
  }
  if (b >= a && aceptados == 0) {
    AVISOT("ERROR", "** ERROR ** En EvalOut: ningún individuo con valor finito en la generación " +
                        std::to_string(g.NGENACT));
    imejor = imejorvg = a;
    estado = 1;
    return;
  }
  double sumaFo = 0.0, sumaFp = 0.0;
  for (int j = a; j <= b; ++j) {
    if (rechazado[static_cast<std::size_t>(j)]) continue;
    sumaFo += p.FOBJIND(j);
    sumaFp += p.APTITUD(j);
  }
  if (g.NGENACT == 1) {
    double fmin = DBL_MAX;
    for (int j = a; j <= b; ++j)
      if (!rechazado[static_cast<std::size_t>(j)] && p.APTITUD(j) < fmin) fmin = p.APTITUD(j);
    g.FMINGEN1 = fmin;
    g.CESCALA = fmin * fmin * kRaizMedia;
  }
  double sumaAjuste = 0.0;
  for (int j = a; j <= b; ++j) {
    double& f = p.APTITUD(j);
    const bool fuera = rechazado[static_cast<std::size_t>(j)] != 0;
    f = fuera ? 0.0 : g.CESCALA / (f >= 1e-12 ? f : 1e-12);
    if (escribe) {
      std::vector<double> v(p.PARPAD.columna(j), p.PARPAD.columna(j) + np);
      v.push_back(f);
      v.push_back(p.FOBJIND(j));
      escribeValores(j, v, "4X,1P,7G20.10E3");
    }
    for (int k = 0; k < np; ++k) sumaPar[static_cast<std::size_t>(k)] += p.PARPAD.columna(j)[k];
    if (!fuera && f > fitMejor) {
      fitMejor = f;
      g.FPMEJOR = g.CESCALA / f;
      foMejor = p.FOBJIND(j);
      imejor = j;
      std::copy(p.CROMPAD.columna(j), p.CROMPAD.columna(j) + g.LONCROM, mejor);
    }
    if (g.VALIDO(j) == 1 && f > fitMejorVal) {
      fitMejorVal = f;
      imejorvg = j;
      std::copy(p.CROMPAD.columna(j), p.CROMPAD.columna(j) + g.LONCROM, mejorValido);
    }
    sumaAjuste += f;
  }

  // Ranking by fitness (single precision, the first of equal values first).
  const int gen = g.NGENACT;
  std::vector<float> lista(static_cast<std::size_t>(std::max(g.NPOPSIZ, 1)), -1.0f);
  for (int j = 1; j <= g.NPOPSIZ; ++j) lista[static_cast<std::size_t>(j - 1)] = static_cast<float>(p.APTITUD(j));
  ResultadosAG& res = resultadosAG;
  const bool historia = res.asignado && gen >= 1 && gen <= res.NGENRES;
  std::vector<int> porRango(static_cast<std::size_t>(std::max(b, 0) + 1), 0);
  for (int r = a; r <= b; ++r) {
    int i = 1;
    for (int j = 2; j <= g.NPOPSIZ; ++j)
      if (lista[static_cast<std::size_t>(j - 1)] > lista[static_cast<std::size_t>(i - 1)]) i = j;
    if (g.NPOPSIZ >= 1) lista[static_cast<std::size_t>(i - 1)] = -1.0f;
    porRango[static_cast<std::size_t>(r)] = i;
    p.FOBJORD(r) = p.FOBJIND(i);
    p.FPENORD(r) = p.FPENIND(i);
    p.FTOTORD(r) = p.FOBJORD(r) + p.FPENORD(r);
    g.VALIDORD(r) = g.VALIDO(i);
    std::copy(p.PARPAD.columna(i), p.PARPAD.columna(i) + np, p.PARACT.data());
    if (historia && r <= res.individuos)
      for (int k = 1; k <= std::min(np, res.parametros); ++k)
        res.varpob(gen, r, k) = static_cast<float>(p.PARACT(k));
    p.COMPLORD(r) = p.COMPLIND(i);
  }
  // The best valid design of the run: the valid individual of least objective.
  for (int r = a; r <= b; ++r)
    if (g.VALIDORD(r) == 1 && p.FOBJORD(r) < g.FOMEJORVAL) {
      g.GENMEJORVAL = gen;
      g.IMEJORVAL = r;
      g.FOMEJORVAL = p.FOBJORD(r);
      const int i = porRango[static_cast<std::size_t>(r)];
      std::copy(p.PARPAD.columna(i), p.PARPAD.columna(i) + np, p.PARMEJORVAL.data());
    }

  const double n = g.NPOPSIZ;
  for (double& s : sumaPar) s /= n;
  ajusteMedio = sumaAjuste / n;
  g.FOMEDIA = sumaFo / n;
  g.FPMEDIA = sumaFp / n;
  g.MEDFVOPT = gen >= 1 ? ((gen - 1) * g.MEDFVOPT + g.FOMEJORVAL) / gen : g.FOMEJORVAL;

  if (escribe) {
    std::vector<double> medios;
    if (g.NPOPSIZ == 1) {
      escribeBits(1, p.CROMPAD.columna(1));
      std::vector<double> v(p.PARPAD.columna(1), p.PARPAD.columna(1) + np);
      v.push_back(p.APTITUD(1));
      escribeValores(-1, v, "4X,1P,7G20.10E3");
      medios.assign(p.PARPAD.columna(1), p.PARPAD.columna(1) + np);
    } else {
      medios = sumaPar;
    }
    rt::escribeLinea(IFEVD, "");
    rt::escribeLinea(IFEVD, " Valores medios:");
    medios.push_back(ajusteMedio);
    medios.push_back(g.FOMEDIA);
    escribeValores(-1, medios, "4X,1P,7G24.15E3");
    rt::escribeLinea(IFEVD, "");
    rt::escribeFormato(IFEVD, "1X,A,1P,G20.10E3", {std::string_view("Valor medio Ajuste en la generación   "), ajusteMedio});
    rt::escribeFormato(IFEVD, "1X,A,1P,G20.10E3", {std::string_view("Valor máximo Ajuste                   "), fitMejor});
    rt::escribeFormato(IFEVD, "1X,A,1P,G20.10E3", {std::string_view("Valor mínimo Función objetivo         "), foMejor});
  }
  PasaPor("EvalOut", 2);
}

void ValorCompliance(double& compliance, int estado) {
  compliance = 0.0;
  for (int nudo = 1; nudo <= Contadores.NU; ++nudo) {
    int marca = 0, status = 0;
    double cargas[6] = {};
    std::string texto;
    InfCargas(nudo, estado, 1, "DCAN", &marca, cargas, texto, status);
    if (status != 0 || marca != 1) continue;
    int n[6] = {};
    double d[6] = {};
    if (inf_desp(nudo, estado, "DESN", n, d) != 0) {
      EstadoProceso = 1;
      AVISOT("ATENCION_NoA", "En ValorCompliance");
      return;
    }
    for (int k = 0; k < 6; ++k) compliance += cargas[k] * d[k];
  }
}

}  // namespace korvane

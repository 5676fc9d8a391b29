// The penalty of one constraint family of a bar structure for the genetic algorithm: by a
// measure of the violation and a power law, or by repair (the weight of material each violating
// element lacks); then the generation factor and the history and population coefficients.
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "genetic/genetic.h"
#include "info/info.h"
#include "info/resultados.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"
#include "sections/sections.h"

namespace korvane {

namespace {

// The amplification of a violated constraint value.
double amplificacion(double r, double TOL, double TOLEF) {
  // The factor is piecewise linear and continues past TOLCP2 with the same slope, without a cap.
  // With TOLCP1 0.001, TOLCP2 0.01, FACCP1 2 and FACCP2 4, r = -0.0055 gives 2 + 2 * 0.0045 /
  // 0.009 = 3, and r = -0.019 gives 6.
  const ComunAG& g = comunAG;
  if (r >= -TOL) return 1.0;
  if (r >= -g.TOLCP1) {
    // The rise starts from 1 at -TOLEF, the tolerance of the current generation, and reaches
    // FACCP1 at -TOLCP1. Equal limits would divide by zero, so they give a plain 1.
    const double d = g.TOLCP1 - TOLEF;
    return d != 0.0 ? 1.0 + (g.FACCP1 - 1.0) * (-r - TOLEF) / d : 1.0;
  }
  const double d = g.TOLCP2 - g.TOLCP1;
  return d != 0.0 ? g.FACCP1 + (g.FACCP2 - g.FACCP1) * (-r - g.TOLCP1) / d : g.FACCP1;
}

void muestra(std::string_view modo, const std::vector<std::string>& l, int ancho) {
  AVISOS(modo, l, ancho, static_cast<int>(l.size()));
}

int fallaInformacion() {
  AVISOT("ATENCION_NoA", "** ERROR ** En ag_restX");
  EstadoProceso = 1;
  return 1;
}

// The exponent x of the fitted relation property = c A^x of the element's profile family.
bool exponente(const std::string& familia, std::string_view propiedad, double& x) {
  double a0 = 0, a1 = 0;
  // x stays 1, a property proportional to the area, unless COEFSA changes it. Success is read from
  // the global EstadoProceso, so a failure already pending there also counts as a failure here.
  x = 1.0;
  COEFSA(familia, "AREA", paramsControl.SISUNI, 1.0, propiedad, a0, a1, x);
  return EstadoProceso == 0;
}

float progreso() {
  // A MAXGEN of zero or less is taken as 1 so that the division stays defined.
  const int G = comunAG.MAXGEN > 0 ? comunAG.MAXGEN : 1;
  return static_cast<float>(comunAG.NGENACT) / static_cast<float>(G);
}

}  // namespace

// Negative values are violations. The power law returns its result in P and leaves penElem alone;
// the repair leaves P at zero and returns its result in penElem, one entry per element. CoefCP,
// CoefCPP and KGen carry state from one generation to the next, so the caller must keep them
// separately for each family.
void Ag_RestX(std::string_view familia, std::string_view tipoF, TextoAG<4>& tipoR, int n,
              const double* valores, int& KGen, double Fo, double& P, double FREF0, int actualiza,
              int& NV, double FAC, double SUM, double EXP, double TOL, double ALFA, int DIVREST,
              double EXPF, std::array<double, kRestriccionesMaxAG>& VREST, double& RMV, int& IRMV,
              double& SRV, double& CoefCP, double& CoefCPP, double& TOLEF, double pordViol, int NE,
              double* penElem) {
  const ComunAG& g = comunAG;
  P = 0.0;
  const float t = 1.0f - progreso();
  // With a positive ALFA the tolerance starts wide and shrinks to TOL at the last generation,
  // where t is 0. With TOL 0.001 and ALFA 2, generation 50 of 100 gives 0.001 * e^1 = 0.00272.
  TOLEF = TOL * std::exp(ALFA * static_cast<double>(t));
  SRV = RMV = 0.0;
  NV = 0;
  IRMV = 0;
  // Values beyond the capacity of VREST are left out of the sums and counts taken from it.
  const int nv = std::min(n, kRestriccionesMaxAG);
  for (int i = 0; i < nv; ++i) VREST[static_cast<std::size_t>(i)] = valores[i] * amplificacion(valores[i], TOL, TOLEF);

  const bool repara = mismaPalabra(tipoF, "RepB");
  if (!repara && !mismaPalabra(tipoF, "Coef") && !mismaPalabra(tipoF, "Fobj") &&
      !mismaPalabra(tipoF, "Fopt")) {
    // The read refuses these; a kind that still comes here is a failure, never an interruption.
    muestra("ATENCION", {"En Ag_RestX", "Tipo penalización *" + std::string(tipoF) + "* no válido",
                         "   Tipos válidos: RepB, Coef, Fobj, Fopt"}, 80);
    EstadoProceso = 1;
    return;
  }

  // SRV adds up every negative value, while NV, RMV and the sum s used for the penalty take only
  // those at or beyond -TOL. On equal values the last one gives IRMV, which counts from 1.
  if (!repara) {
    double s = 0.0;
    for (int i = 0; i < nv; ++i) {
      const double v = VREST[static_cast<std::size_t>(i)];
      if (v < 0.0) SRV += v;
      if (v <= -TOL) {
        ++NV;
        if (v <= RMV) {
          RMV = v;
          IRMV = i + 1;
        }
        s += v;
      }
    }
    // A blank kind would leave a gap in the message below, so it is replaced by a visible text,
    // also in the caller's variable.
    if (recorta(tipoR.sv()).empty()) tipoR.pon("bbbb");
    const std::string_view r3 = tipoR.sv().substr(0, 3);
    // The sum is the starting choice, so an unknown kind is reported and then still computed as
    // SRV.
    double m = s;
    if (r3 == "RMV") {
      m = RMV;
    } else if (r3 != "SRV") {
      muestra("ATENCION", {"En Ag_RestX. Tipo restricción R " + std::string(tipoR.sv()) + " no válido",
                           "   Tipos válidos: RMV y SRV"}, 80);
    }
    // Keeps SUM - m above zero when SUM is 0 and nothing is violated, so that the power has a
    // positive base; the penalty is then negligible for an exponent such as 1.
    m = std::min(m, -1e-12);
    const double B = mismaPalabra(tipoF, "Fobj") ? Fo : mismaPalabra(tipoF, "Fopt") ? FREF0 : 1.0;
    // Subtracting SUM takes the offset out again. With SUM 1, EXP 2 and m = -0.5 it gives 1.5^2 -
    // 1 = 1.25.
    const double base = std::pow(SUM - m, EXP) - SUM;
    // The two laws differ in whether the base quantity is also raised to EXP. With base 1.25, B
    // 10, EXP 2, FAC 2 and EXPF 1, law -2 gives 25 and law -1 gives 250.
    if (g.TIPOPEN == -2) {
      P = base * B * std::pow(FAC, EXPF);
    } else if (g.TIPOPEN == -1) {
      P = base * std::pow(B, EXP) * std::pow(FAC, EXPF);
    } else {
      muestra("ATENCION", {"En Ag_RestX. Tipo penalización " + std::to_string(g.TIPOPEN) + " no válido",
                           "   Tipos válidos: -2 -1"}, 80);
      // P is still zero here and the coefficients have not been updated, so the caller must look
      // at EstadoProceso before using the result.
      EstadoProceso = 1;
      return;
    }
  } else {
    const bool esT = mismaPalabra(familia, "ResT"), esE = mismaPalabra(familia, "ResE"),
               esD = mismaPalabra(familia, "ResD");
    // The adjustment spreads the violation over the elements by their DEDN values, and has its own
    // switch for ResT and for ResD; ResE has none.
    const bool ajusta = (esT && g.AJUSTEDEDN_T) || (esD && g.AJUSTEDEDN_D);
    std::vector<double> dedn;
    double w = 1.0;
    std::string texto;
    int ival[8] = {};
    double d[24] = {};
    if (ajusta) {
      dedn.assign(static_cast<std::size_t>(NE) + 1, 0.0);
      double sa = 0.0, sda = 0.0;
      for (int e = 1; e <= NE; ++e) {
        int nn = 0;
        double v[12] = {};
        if (inf_esfs(e, 1, "DEDN", nn, v) != 0 || Inf_elems(e, "A", ival, d, texto) != 0)
          return (void)fallaInformacion();
        dedn[static_cast<std::size_t>(e)] = v[0];
        sa += d[0];
        sda += v[0] * d[0];
      }
      // Makes the area-weighted mean of dedn * w equal to 1, so the adjustment shifts violation
      // between elements without changing its mean level. Areas 1 and 3 with DEDN 2 and 4 give w =
      // 4 / 14, factors 0.571 and 1.143, and (0.571 + 3 * 1.143) / 4 = 1. A zero sum leaves w at
      // 1.
      if (sda != 0.0) w = sa / sda;
    }
    // ResD values do not belong to single elements, so the count, sum and worst value are taken
    // once here from VREST. The element loop then skips its own statistics for this family.
    if (esD)
      for (int i = 0; i < nv; ++i) {
        const double v = VREST[static_cast<std::size_t>(i)];
        if (v < -TOLEF) ++NV;
        if (v < 0.0) SRV += v;
        RMV = std::min(RMV, v);
      }
    const std::string_view tipo1 = codificacionAG.tipo(1).sv();
    // The type of entry 1 alone decides for all the elements whether the required area is replaced
    // by a discrete one.
    const bool discreto = !(tipo1.substr(0, 2) == "No" || mismaPalabra(tipo1, "CONT"));
    for (int e = 1; e <= NE; ++e) {
      int tipoEl = 0;
      double nada = 0;
      std::string tx(8, ' ');
      if (inf_pc_a(e, "T_EL", tipoEl, nada, tx) != 0) return (void)fallaInformacion();
      double v = 0.0;
      double k = 1.0;
      std::string clase, pandeo;
      int r = 0;
      double rv = 0.0;
      std::string rt(8, ' ');
      if (esT) {
        if (inf_rests(e, 0, "NRTE", r, rv, rt) != 0) return (void)fallaInformacion();
        // A constraint number of zero means that the element has none of this family; its penElem
        // entry is not written, only scaled further down, so it must come in already set.
        if (r == 0) continue;
        if (inf_rests(r, 0, "T_TP", ival[0], rv, rt) != 0) return (void)fallaInformacion();
        clase = rt.substr(0, 4);
        if (clase == "PAND") {
          if (inf_rests(r, 0, "T_RP", ival[0], rv, rt) != 0) return (void)fallaInformacion();
          pandeo = rt.substr(0, 4);
        }
        // With as many groups as elements the value is read directly by element; otherwise it is
        // read through the element's KPG number, so elements with the same number share one value.
        if (Contadores.NPG == Contadores.NE) {
          if (inf_rests(e, 0, "MRTE", ival[0], v, rt) != 0) return (void)fallaInformacion();
        } else {
          if (Inf_elems(e, "KPG", ival, d, texto) != 0) return (void)fallaInformacion();
          if (inf_rests(ival[0], 0, "RTPG", ival[1], v, rt) != 0) return (void)fallaInformacion();
        }
        if (g.AJUSTEDEDN_T) v = dedn[static_cast<std::size_t>(e)] * v * w;
      } else if (esE) {
        if (inf_rests(e, 0, "NREE", r, rv, rt) != 0) return (void)fallaInformacion();
        if (r == 0) continue;
        if (inf_rests(r, 0, "T_RE", ival[0], rv, rt) != 0) return (void)fallaInformacion();
        clase = rt.substr(0, 4);
        if (inf_rests(e, 0, "MREE", ival[0], v, rt) != 0) return (void)fallaInformacion();
      } else if (esD) {
        // Every element answers for the worst displacement value, since none can be singled out;
        // IRMV is then only a mark that the tolerance was passed.
        v = RMV;
        if (v < -TOLEF) IRMV = 1;
        if (g.AJUSTEDEDN_D) v = dedn[static_cast<std::size_t>(e)] * v * w;
      } else {
        muestra("ATENCION", {"En Ag_RestX. TipoR " + std::string(familia) + " no válido",
                             "   Tipos válidos: ResT, ResD"}, 60);
        continue;
      }
      // Tested after the DEDN adjustment, so an element can drop out, or come in, because of its
      // weight. A value exactly at -TOLEF goes on to be penalised but is not counted in NV.
      if (v > -TOLEF) continue;
      if (!esD) {
        if (v < -TOLEF) ++NV;
        if (v < 0.0) SRV += v;
        if (v <= RMV) {
          RMV = v;
          IRMV = e;
        }
      }
      double rho = 0, L = 0, A = 0;
      if (Inf_elems(e, "Rho", ival, d, texto) != 0) return (void)fallaInformacion();
      rho = d[0];
      if (Inf_elems(e, "LONG", ival, d, texto) != 0) return (void)fallaInformacion();
      L = d[0];
      if (Inf_elems(e, "A", ival, d, texto) != 0) return (void)fallaInformacion();
      A = d[0];
      texto.assign(4, ' ');
      if (Inf_elems(e, "TIPP", ival, d, texto) != 0) return (void)fallaInformacion();
      std::string familiaPerfil = texto.substr(0, 4);
      // A blank profile family is replaced by the same visible text as above before it goes to the
      // coefficient lookup.
      if (recorta(familiaPerfil).empty()) familiaPerfil = "bbbb";
      // The resizing exponent of the element's kind and check (k = 1 where no rule applies,
      // after the report).
      double x = 1.0;
      if (esT && clase == "TENS") {
        // For this element type the check depends on Wz = c A^x, so the area must grow by the
        // required factor of Wz raised to 1 / x. Other types keep k = 1, the area growing in
        // proportion.
        if (tipoEl == 2) {
          if (!exponente(familiaPerfil, "Wz  ", x)) return (void)fallaInformacion();
          k = 1.0 / x;
        }
      } else if (esT && clase == "PAND") {
        if (pandeo == "PANE" || pandeo == "PANW") {
          if (!exponente(familiaPerfil, "Iz  ", x)) return (void)fallaInformacion();
          k = 1.0 / x;
        } else {
          AVISOT("ATENCION", "Rest. pandeo /" + pandeo + "/ no implementado para AG");
        }
      } else if (esE) {
        if (clase == "NORM") {
          if (!exponente(familiaPerfil, "Iz  ", x)) return (void)fallaInformacion();
          // The radius of gyration is the square root of Iz / A and so varies as A^((x - 1) / 2);
          // inverting that gives 2 / (x - 1). With x = 1 the radius does not depend on the area
          // and the exponent would be infinite, hence the plain 1.
          k = x != 1.0 ? 2.0 / (x - 1.0) : 1.0;
        } else {
          AVISOT("ATENCION", "Rest. esbeltez /" + clase + "/ no implementado para AG");
        }
      } else if (esD) {
        if (tipoEl == 2) {
          if (!exponente(familiaPerfil, "Iz  ", x)) return (void)fallaInformacion();
          k = 1.0 / x;
        } else if (tipoEl == 3) {
          AVISOT("ATENCION", "Rest. desplazamiento no implementada para TP o DP en AG");
        }
      }
      const double V = v * amplificacion(v, TOL, TOLEF);
      // q is the fraction of area to add. V is negative, so 1 - V is the required growth of the
      // property: V = -0.1 with k = 2 gives 1.1^2 - 1 = 0.21, that is, 21 % more area.
      double q = std::pow(1.0 - V, k) - 1.0;
      // The bound of the element's design variable.
      int kpd[8] = {};
      if (Inf_elems(e, "KPD", kpd, d, texto) != 0) return (void)fallaInformacion();
      // An element without a KPD number, or whose number leads to no variable, has no bound to
      // exceed and keeps its q.
      if (kpd[0] > 0) {
        int var = 0;
        double U = 0;
        std::string tv(8, ' ');
        if (INF_VARS(kpd[0], "VDPD", var, U, tv) != 0) return (void)fallaInformacion();
        if (var > 0) {
          if (INF_VARS(var, "DMAX", ival[0], U, tv) != 0) return (void)fallaInformacion();
          const double A2 = (1.0 + q) * A;
          // An area beyond the bound cannot be reached by the variable, so its penalty grows by
          // (A2 / U)^1.1. With A 10, q 0.5 and U 12, A2 is 15 and q becomes 0.5 * 1.25^1.1 =
          // 0.639.
          if (U > 0.0 && A2 > U) q *= std::pow((A2 - U) / U + 1.0, 1.1);
        }
      }
      if (discreto) {
        const double xa = (1.0 + q) * A;
        double valor = 0, umax = 0;
        int fuera = 0;
        if (ConvVB_VD(0, 0, tipo1, xa, valor, fuera, umax, "REAL") == 0) {
          // Takes the added area up to the discrete value found: A 10 and q 0.12 ask for 11.2, and
          // a value of 12 makes q 0.2. When fuera is 1, q grows instead by xa / umax. A failed
          // conversion leaves q as it was.
          if (fuera == 0 && A != 0.0) q = valor / A - 1.0;
          else if (fuera == 1 && umax != 0.0) q *= (xa - umax) / umax + 1.0;
        }
      }
      penElem[e - 1] = rho * L * A * q;
    }
    // The same family factor as in the power law, so FAC and EXPF act alike in both modes.
    const double f = std::pow(FAC, EXPF);
    for (int e = 0; e < NE; ++e) penElem[e] *= f;
  }

  // Generation factor, history coefficient, population coefficient.
  const double h = g.PEND ? std::pow(1.0 + g.COEFPD * g.NGENACT / (g.MAXGEN > 0 ? g.MAXGEN : 1), g.EXPPD) : 1.0;
  const bool escribe = EscrituraAG != 0;
  // Without PENCP the coefficient is held at 1; with it, generation 1 restarts it from CPINI and
  // later calls go on from the value the caller kept.
  if (!g.PENCP) CoefCP = 1.0;
  else if (g.NGENACT == 1) CoefCP = g.CPINI;
  if (g.PENCP && actualiza) {
    // KGen is a signed count: at -DVINC the penalty rises by BETA1, at +DVINC it falls by BETA2,
    // within the limits. Setting it to zero makes a further DVINC steps necessary before the next
    // change and, with a positive DVINC, keeps both changes from happening in one call.
    if (KGen <= -g.DVINC) {
      CoefCP = std::min(CoefCP * g.BETA1, g.COEFCPMAX);
      if (escribe)
        AVISOT("SEGUIR", rt::formatea1("'Aumenta pen./historia gens. a ',F10.3,' en rests. ',A",
                                       {CoefCP, familia}));
      KGen = 0;
    }
    if (KGen >= g.DVINC) {
      CoefCP = std::max(CoefCP / g.BETA2, g.COEFCPMIN);
      if (escribe)
        AVISOT("SEGUIR", rt::formatea1("'Reduce pen./historia gens. a ',F10.3,' en rests. ',A",
                                       {CoefCP, familia}));
      KGen = 0;
    }
  }
  if (!g.PENCPP || g.NGENACT == 1) CoefCPP = 1.0;
  if (g.PENCPP && actualiza) {
    double f = 1.0;
    const char* caso = " Estable:    f_Djk= ";
    // pordViol is a percentage of violating designs, while the limits PORINFVAL and PORSUPVAL are
    // fractions of valid ones, hence the 1 - limit in the tests.
    const double y = pordViol / 100.0;
    if (!g.PORVALDIN) {
      // With limits 0.4 and 0.6 and ALPHA0 1, a violating share between 0.4 and 0.6 changes
      // nothing, 0.75 gives f = 1.15 and 0.25 gives f = 0.85.
      if (y > 1.0 - g.PORINFVAL) {
        f = 1.0 + g.ALPHA0 * (y - (1.0 - g.PORINFVAL));
        caso = " Presión:    f_Djk= ";
      } else if (y < 1.0 - g.PORSUPVAL) {
        f = 1.0 - g.ALPHA0 * ((1.0 - g.PORSUPVAL) - y);
        caso = " Relajación: f_Djk= ";
      }
    } else {
      // The target share of valid designs moves from PORINFVAL to PORSUPVAL as the run advances.
      // Halfway between 0.4 and 0.6 it is 50 %, so 70 % violating gives dv = 20 and, with ALPHA0
      // 1, f = 1.2; 30 % gives 0.8.
      const double objetivo = 100.0 * (g.PORINFVAL + (g.PORSUPVAL - g.PORINFVAL) * static_cast<double>(progreso()));
      const double dv = pordViol - (100.0 - objetivo);
      if (std::fabs(dv) > g.BANDA * 0.5) {
        f = 1.0 + g.ALPHA0 * dv / 100.0;
        caso = " Presión:    f_Djk= ";
      }
    }
    // f multiplies the former coefficient, so its effect builds up over the generations; the
    // limits stop it from running away. The lower limit is applied last and wins if the two cross.
    CoefCPP = std::max(std::min(f * CoefCPP, g.COEFCPPMAX), g.COEFCPPMIN);
    if (escribe)
      AVISOT("SEGUIR", rt::formatea1("A,' Vjk=',F6.3,A,F6.3,' Djk= ',F6.3",
                                     {familia, y, std::string_view(caso), f, CoefCPP}));
  }
  const double z = h * CoefCP * CoefCPP;
  P *= z;
  for (int e = 0; repara && e < NE; ++e) penElem[e] *= z;
  // Turns the total into a mean per violation; with none counted the division is skipped.
  if (DIVREST && NV > 0) {
    P /= NV;
    for (int e = 0; repara && e < NE; ++e) penElem[e] /= NV;
  }
}

}  // namespace korvane

// The stress block of the constraint vector (MRESTT, ERESTT) and the stress checks of steel
// bars (TENSIO, TENART, TENRIP, TENRIE).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/evaluacion.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

namespace {

using namespace evaluacion;


// Returns false so that TENART can report and leave in a single statement. The process state it
// sets also stops MRESTT.
bool fallaTENART() {
  AVISOT("ATENCION_NoA", "En TENART");
  EstadoProceso = 1;
  return false;
}

}  // namespace

// The result is a margin, 1 less stress over allowable stress, so it is negative when the bar is
// overstressed. False means the check could not be made and valor is not to be used. A ttp other
// than "TENS" or "PAND" returns true and leaves valor as the caller had it.
bool TENART(int e, int j, const std::string& ttp, const std::string& trp, double& valor, bool lasce, int pm) {
  double A = 0, N = 0, sigt = 0, sigc = 0;
  std::string tipo;
  if (!elementoD(e, "A", A) || AxialBarra(e, j, N, tipo) != 0 || !elementoD(e, "SIGT", sigt) ||
      !elementoD(e, "SIGC", sigc))
    return fallaTENART();
  if (A <= 0.0) {
    AVISOT("SEGUIR", "Area elemento: " + std::to_string(e) + " cero");
    return fallaTENART();
  }
  const double s = N / A;
  const EnganchesComprobaciones& h = enganchesComprobaciones;
  // Takes a further p / limite off the margin already in valor, so it must run after valor is set:
  // 0.4 with p = 160 and a limit of 1600 becomes 0.3. It changes nothing unless pm is 1.
  auto montador = [&](double limite) {
    if (pm != 1) return true;
    if (!h.REST_PM) {
      ComprobacionNoDisponible("REST_PM");
      return false;
    }
    double p = 0;
    if (h.REST_PM(e, p) != 0) return false;
    valor -= p / limite;
    return true;
  };
  if (ttp == "TENS") {
    // This check ignores buckling, so compression is measured against plain SIGC. A zero force
    // takes the second branch and gives 1.0 there.
    valor = N > 0.0 ? 1.0 - s / sigt : 1.0 - std::fabs(s) / sigc;
    return true;
  }
  if (ttp != "PAND") return true;
  // Under "PAND" buckling matters only for negative N; a bar in tension or without force is
  // checked against SIGT, or by the ASCE hook when lasce is set.
  if (N >= 0.0) {
    if (lasce) {
      if (!h.RESTT_ASCE) return ComprobacionNoDisponible("RESTT_ASCE"), false;
      if (h.RESTT_ASCE(e, j, valor) != 0) return false;
    } else {
      valor = 1.0 - s / sigt;
    }
    return montador(sigt);
  }
  if (trp == "PANE") {
    double s1 = 0, s2 = 0;
    if (!pandeoD(e, "SCR1", s1) || !pandeoD(e, "SCR2", s2)) return fallaTENART();
    // The lowest of the two critical stresses and SIGC governs: with 900, 1400 and 1600, a
    // compression of 450 leaves 0.5.
    valor = 1.0 - std::fabs(s) / std::min(std::min(s1, s2), sigc);
  } else if (trp == "PANW") {
    double w1 = 0, w2 = 0;
    if (!pandeoD(e, "W1", w1) || !pandeoD(e, "W2", w2)) return fallaTENART();
    // The larger coefficient amplifies the stress instead of lowering the limit: 1.5 on a stress
    // of 800 against 1600 leaves 0.25.
    valor = 1.0 - std::max(w1, w2) * std::fabs(s) / sigc;
  } else if (trp == "ASCE") {
    if (!h.RESTT_ASCE) return ComprobacionNoDisponible("RESTT_ASCE"), false;
    if (h.RESTT_ASCE(e, j, valor) != 0) return false;
    return montador(sigc);
  } else {
    errores({" **ERROR**", " Tipo de Pandeo " + trp + " no valido"});
    return fallaTENART();
  }
  return true;
}

namespace {

// The buckling coefficients of a frame bar in a buckling case: "PANW" only.
bool omegas(int e, const std::string& trp, const char* rutina, double& w1, double& w2) {
  // The Euler check exists in TENART for pin-jointed bars but not for frame bars, so it gets its
  // own message before the general rejection. Errors are reported under the name of the calling
  // routine.
  if (trp == "PANE") {
    errores({" ** ERROR **", "    Pandeo PANE (EULER) no implementado"});
    ErrorIrrecuperable(rutina);
    return false;
  }
  if (trp != "PANW") {
    errores({" ** ERROR **", "    Pandeo tipo " + trp + " no implementado"});
    ErrorIrrecuperable(rutina);
    return false;
  }
  if (!pandeoD(e, "W1", w1) || !pandeoD(e, "W2", w2)) {
    ErrorIrrecuperable(rutina);
    return false;
  }
  return true;
}

}  // namespace

// Combines axial force and bending about z at both ends of the bar and keeps the worst stress. N
// from AxialBarra only decides whether the bar is compressed; the stresses come from the end
// forces FX and MZ.
bool TENRIP(int e, int j, const std::string& ttp, const std::string& trp, double& valor) {
  double A = 0, W = 0, N = 0, fx[2] = {}, mz[2] = {};
  std::string tipo;
  if (!elementoD(e, "A", A) || !elementoD(e, "Wz", W) || AxialBarra(e, j, N, tipo) != 0 ||
      !esfuerzo(e, j, "FX1", fx[0]) || !esfuerzo(e, j, "FX2", fx[1]) || !esfuerzo(e, j, "MZ1", mz[0]) ||
      !esfuerzo(e, j, "MZ2", mz[1]) || A <= 0.0 || W <= 0.0) {
    ErrorIrrecuperable("TENRIP");
    return false;
  }
  // With both coefficients at 1 the buckling terms can never exceed n + m, so the same formula
  // also serves bars that are not checked for buckling.
  double w1 = 1, w2 = 1, limite = 0;
  // The compression limit needs both a buckling code and a negative N; otherwise SIGT is the
  // reference.
  const bool compresion = ttp == "PAND" && N < 0.0;
  if (compresion) {
    if (!omegas(e, trp, "TENRIP", w1, w2) || !elementoD(e, "SIGC", limite)) return false;
  } else if (!elementoD(e, "SIGT", limite)) {
    ErrorIrrecuperable("TENRIP");
    return false;
  }
  double smax = 0.0;
  for (int k = 0; k < 2; ++k) {
    const double n = std::fabs(fx[k] / A), m = std::fabs(mz[k] / W);
    // With n = 500, m = 400, w1 = 1.4 and w2 = 2.0 the candidates are 900, 1060 and 1000. The
    // middle one governs, and a limit of 1600 gives a margin of 0.3375.
    smax = std::max({smax, n + m, w1 * n + 0.9 * m, w2 * n});
  }
  valor = 1.0 - smax / limite;
  return true;
}

// The space version adds bending about y, and the profile type decides how the two moments
// combine. The areas and moduli must be positive because they are divisors below.
bool TENRIE(int e, int j, const std::string& ttp, const std::string& trp, double& valor) {
  double A = 0, Wy = 0, Wz = 0, N = 0, fx[2] = {}, my[2] = {}, mz[2] = {};
  std::string tipp, tipo;
  if (!elementoA(e, "TIPP", tipp) || !elementoD(e, "A", A) || !elementoD(e, "Wy", Wy) ||
      !elementoD(e, "Wz", Wz) || AxialBarra(e, j, N, tipo) != 0 || !esfuerzo(e, j, "FX1", fx[0]) ||
      !esfuerzo(e, j, "FX2", fx[1]) || !esfuerzo(e, j, "MY1", my[0]) || !esfuerzo(e, j, "MY2", my[1]) ||
      !esfuerzo(e, j, "MZ1", mz[0]) || !esfuerzo(e, j, "MZ2", mz[1]) || A <= 0.0 || Wy <= 0.0 || Wz <= 0.0) {
    ErrorIrrecuperable("TENRIE");
    return false;
  }
  double w = 1.0, limite = 0;
  bool conOmega = false;
  if (ttp == "PAND" && N < 0.0) {
    double w1 = 0, w2 = 0;
    if (!omegas(e, trp, "TENRIE", w1, w2)) return false;
    // A single coefficient, the worse of the two, is applied here, whereas TENRIP puts w1 and w2
    // in separate terms.
    w = std::max(w1, w2);
    conOmega = true;
  }
  // The sign of N alone picks the limit, even for a code without buckling.
  if (!elementoD(e, N < 0.0 ? "SIGC" : "SIGT", limite)) {
    ErrorIrrecuperable("TENRIE");
    return false;
  }
  bool redondo = false;
  // Profile names are compared with their padding to four characters, so the trailing blank in
  // "SHC " is significant. A new profile must be added to one of the two lists, or it is rejected
  // below.
  for (const char* f : {"TUBV", "SHC ", "SRED"}) redondo = redondo || tipp == f;
  bool abierto = false;
  for (const char* f : {"IPE ", "IPN ", "IPNC", "HEB ", "HEA ", "HEM ", "UPNC", "UPNP", "SHR ", "SHRC"})
    abierto = abierto || tipp == f;
  if (!redondo && !abierto) {
    errores({"** ERROR ** en tenrie", "   Tipo de perfil " + tipp + " no implementado"});
    ErrorIrrecuperable("TENRIE");
    return false;
  }
  double smax = 0.0;
  for (int k = 0; k < 2; ++k) {
    const double n = std::fabs(fx[k] / A), a = my[k] / Wy, b = mz[k] / Wz;
    // A round section bends alike in every direction, so the moments add as vectors; in the others
    // both peak stresses may meet at a corner. Stresses of 300 and 400 give 500 in the first case
    // and 700 in the second.
    const double m = redondo ? std::sqrt(a * a + b * b) : std::fabs(a) + std::fabs(b);
    // The term without the coefficient is kept, so a coefficient below 1 cannot reduce the stress.
    smax = std::max(smax, conOmega ? std::max(n + m, w * n + m) : n + m);
  }
  valor = 1.0 - smax / limite;
  return true;
}

namespace {

// The check and buckling words of a stress code (the words the constraint service gives).
struct Palabras {
  int codigo;
  const char* ttp;
  const char* trp;
};
// A stress code must appear here to be accepted. The first word chooses the check in MRESTT; the
// second chooses the buckling method inside TENSIO and is blank for codes that go straight to a
// hook.
constexpr Palabras kPalabras[] = {{1, "TENS", "PANO"},  {6, "TN_H", "    "},  {7, "TT_H", "    "},
                                  {8, "TO_H", "    "},  {17, "TEVM", "    "}, {21, "PAND", "PANE"},
                                  {22, "PAND", "PANW"}, {23, "PAND", "ASCE"}};

// The pointer refers to the constant table, so it stays valid; an unknown code gives nullptr,
// which callers must test.
const Palabras* palabrasDe(int codigo) {
  for (const Palabras& p : kPalabras)
    if (p.codigo == codigo) return &p;
  return nullptr;
}

}  // namespace

// Picks the check by design code first and by bar type second. The buckling word comes from codigo
// and the check word from the caller, so the two must belong together.
bool TENSIO(int codigo, int e, int j, const std::string& ttp, double& valor, int pm, bool lasce,
            const std::string& norma) {
  std::string tipo;
  const Palabras* w = palabrasDe(codigo);
  if (!w || !elementoA(e, "TIPA", tipo)) {
    ErrorIrrecuperable("TENSIO");
    return false;
  }
  const std::string trp = w->trp;
  // These design codes take over the whole check, whatever the bar type; pm and lasce have no
  // effect on this path.
  if (norma.compare(0, 6, "NBE-MV") == 0) {
    if (!enganchesComprobaciones.REST_PM_TP) return ComprobacionNoDisponible("REST_PM_TP"), false;
    return enganchesComprobaciones.REST_PM_TP(e, j, ttp, valor) == 0;
  }
  // The element services name every bar by its space kind; the structure type tells a plane
  // frame.
  const bool plano = paramsControl.TIPEST.compare(0, 6, "EP_NR_") == 0;
  const TipoElemento* clase = tipoDeElemento(tipo);
  // lasce comes before the bar type, so with it set even a frame bar is checked by TENART, on its
  // axial force alone. This test must therefore stay ahead of the two frame branches.
  if ((clase != nullptr && clase->articulada()) || lasce) return TENART(e, j, ttp, trp, valor, lasce, pm);
  // A bar of space kind in a plane structure is checked as a plane one, so this line has to
  // precede the general frame case.
  if (clase != nullptr && clase->rigida() && (!clase->espacial || plano)) return TENRIP(e, j, ttp, trp, valor);
  if (clase != nullptr && clase->rigida()) return TENRIE(e, j, ttp, trp, valor);
  errores({" **ERROR**", " Tipo de Elemento " + tipo + " no implementado"});
  ErrorIrrecuperable("TENSIO");
  return false;
}

namespace evaluacion {

// Without LRED every row of a checked state gets its own entry. With it, each checked state gets a
// block of npg entries, and an entry keeps the smallest margin of its group in that state. K
// leaves pointing at the last position used.
void MRESTT(Vector& v, int& K) {
  auto falla = [] { ErrorIrrecuperable("MRESTT"); };
  int npg = 0, nhc = 0;
  double d = 0;
  std::string t;
  if (inf_pc_a(0, "NPG", npg, d, t) != 0 || inf_pc_a(0, "NHC", nhc, d, t) != 0) return falla();
  int n1 = 0, n2 = 0, n3 = 0, w = 0, nrt = 0;
  std::string tipo;
  if (TAMANO("I_RT", n1, n2, n3, tipo, w) != 0 || LECMDE1("NRT", nrt) != 0) return falla();
  // The columns are element, load state and stress code. The code is read from the third, so I_RT
  // needs at least three columns.
  std::vector<int> irt(static_cast<std::size_t>(n1) * n2);
  if (LECMDE("I_RT", irt) != 0) return falla();
  bool lred = false, lpesom = false, lasce = false;
  if (LECMDL1("LRED", lred) != 0) return falla();
  int e = 0;
  // These settings are optional: a missing one keeps its default, but one that is present and
  // cannot be read is an error.
  if (EXISTE("LPESOM", e) == 0 && e && LECMDL1("LPESOM", lpesom) != 0) return falla();
  if (EXISTE("LASCE", e) == 0 && e && LECMDL1("LASCE", lasce) != 0) return falla();
  std::string norma = "NO      ";
  if (EXISTE("NORMA", e) == 0 && e && LECMDA1("NORMA", norma) != 0) return falla();
  std::vector<int> estc(static_cast<std::size_t>(nhc)), pm(static_cast<std::size_t>(nhc), 0);
  if (LECMDE("ESTC_RTP", estc) != 0) return falla();
  if (lpesom && LECMDE("ESTC_PM", pm) != 0) return falla();
  std::vector<int> ired;
  if (lred) {
    ired.assign(static_cast<std::size_t>(npg) * nhc, 0);
    if (LECMDE("IRED", ired) != 0) return falla();
  }
  for (int j = 1; j <= nhc; ++j) {
    if (estc[static_cast<std::size_t>(j - 1)] != 1) continue;
    const int k0 = K;
    for (int i = 1; i <= nrt; ++i) {
      if (irt[static_cast<std::size_t>(i - 1 + n1)] != j) continue;
      const int el = irt[static_cast<std::size_t>(i - 1)];
      const int codigo = irt[static_cast<std::size_t>(i - 1 + 2 * n1)];
      int g = 0;
      if (el < 1 || !elementoE(el, "KPG", g)) {
        errores({" **ERROR**", "   Numero de Elemento " + std::to_string(el) + " no valido",
                 "   Restriccion de tension " + std::to_string(i) + " " + std::to_string(nrt)});
        ErrorIrrecuperable("ERESTT");
        return;
      }
      // With K = 10, 4 groups and two checked states, the states take 11 to 14 and 15 to 18, so a
      // bar of group 2 lands on 12 and then on 16.
      const int k = lred ? k0 + g : K + 1;
      if (!v.dentro(k)) return;  // the count check reports it
      if (!lred) K = k;
      const Palabras* pw = palabrasDe(codigo);
      // An unknown code gets a word that matches no check, so it ends in the error branch below.
      const std::string ttp = pw ? pw->ttp : "????";
      double valor = 0;
      bool ok = true;
      const EnganchesComprobaciones& h = enganchesComprobaciones;
      // Shared path for the checks supplied from outside: an empty hook is reported by name, and a
      // nonzero return counts as a failure. The margin comes back through valor.
      auto hormigon = [&](const std::function<int(int, int, double&)>& f, const char* nombre) {
        if (!f) {
          ComprobacionNoDisponible(nombre);
          return false;
        }
        return f(el, j, valor) == 0;
      };
      // The extra stress counts only when LPESOM is set and the state's own ESTC_PM flag is
      // positive.
      if (ttp == "TENS" || ttp == "PAND" || ttp == "PANO")
        ok = TENSIO(codigo, el, j, ttp, valor, pm[static_cast<std::size_t>(j - 1)] > 0 && lpesom ? 1 : 0, lasce,
                    norma);
      else if (ttp == "TN_H") ok = hormigon(h.DTENN_H, "DTENN_H");
      else if (ttp == "TT_H") ok = hormigon(h.DTENT_H, "DTENT_H");
      else if (ttp == "TO_H") ok = hormigon(h.DTENTO_H, "DTENTO_H");
      else if (ttp == "TEVM") ok = hormigon(h.dten_eb, "dten_eb");
      else {
        errores({" ** ERROR ** 5", "    Tipo de restriccion *" + ttp + "* no valida"});
        ErrorIrrecuperable("ERESTT");
        return;
      }
      // Both tests are needed: a check may return normally after an error was recorded in the
      // global process state.
      if (!ok || EstadoProceso != 0) return;
      if (!lred) {
        v.pon(k, valor, codigo, i, j);
      } else if (v.menor(k, valor)) {
        // The code of the row being reduced, the group in column 2.
        v.pon(k, valor, codigo, g, j);
        if (g >= 1 && g <= npg) ired[static_cast<std::size_t>(g - 1 + npg * (j - 1))] = el;
      }
    }
    // The block is skipped as a whole, so a group without rows still keeps its place.
    if (lred) K = k0 + npg;
  }
  // The governing elements are stored only once all states have finished; an earlier return leaves
  // the stored table as it was.
  if (lred && ESCMDE("IRED", ired) != 0) falla();
}

}  // namespace evaluacion

}  // namespace korvane

// The member-capacity table of a bolted lattice tower on the data-and-results listing: for each
// member the governing tension, compression and bolted connection with the smallest safety factor.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/comun.h"
#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"

namespace korvane {

using comprobacion::falla;
using comprobacion::registro;

namespace {
using L_ = long long;
}  // namespace

// Reads the bolt type by position once it is padded to eight characters, so both substr calls stay
// in range: characters 1 to 3 give the class, character 4 is ignored and characters 5 and 6 give
// the grade. "ORD_4t" yields kb 2.0, ks 0.65 and sb 2400. An unknown grade returns 1 with kb and
// ks already set, so the outputs count only when the result is 0.
int FactoresTornillo(std::string_view TIPTOR, double& kb, double& ks, double& sb) {
  const std::string t = rellena(TIPTOR, 8), clase = t.substr(0, 3), grado = t.substr(4, 2);
  if (clase == "ORD") kb = 2.0, ks = 0.65;
  else if (clase == "CAL") kb = 2.5, ks = 0.8;
  else return 1;
  if (grado == "4t") sb = 2400.0;
  else if (grado == "5t") sb = 3000.0;
  else return 1;
  return 0;
}

// Writes one row for member NE, or none when its TIPE is 0, which is not an error. ESTC_RTP must
// hold NHC flags; only states flagged 1 compete for the governing forces. A nonzero result means
// no row was written.
int ERESB(int NE, int NHC, int UNIT, const int* ESTC_RTP) {
  int k[32] = {}, nudos[2] = {};
  double d[32] = {};
  std::string t;
  bool ok = true;
  // Both readers share k, d, t and the flag ok. A failed read still returns whatever the buffer
  // holds, so ok has to be tested before the values are used.
  auto real = [&](const char* w) {
    if (Inf_elems(NE, w, k, d, t) != 0) ok = false;
    return d[0];
  };
  auto entero = [&](const char* w) {
    if (Inf_elems(NE, w, k, d, t) != 0) ok = false;
    return k[0];
  };
  const int TIPE = entero("TIPE");
  if (!ok) return falla("ERESB");
  if (TIPE == 0) return 0;
  int i1 = 0, i2 = 0, i3 = 0, i4 = 0, c = TIPE;
  // The code is split into four indices from a copy, because TIPE itself is needed again for the
  // slenderness. Here i1 picks the printed letter and the effective slenderness rule, and i4
  // multiplies the bolt shear capacity.
  if (CODI4E(i1, i2, i3, i4, c, "DEC_1") != 0) return falla("ERESB");
  if (Inf_elems(NE, "NUDS", k, d, t) != 0) return falla("ERESB");
  // The nodes are copied out now because the later reads reuse k.
  nudos[0] = k[0], nudos[1] = k[1];
  const double A = real("A"), D = real("DTOR"), e = real("EPER"), L = real("LONG"), st = real("SIGT"),
               Fy = real("SIGC"), E = real("E");
  const int NTOR = entero("NTOR");
  if (!ok) return falla("ERESB");
  // The largest tension (a force 0 counts as tension, a later equal one governs) and the largest
  // compression over the checked load states.
  double Nt = 0, Nc = 0;
  // State numbers start at 1, so 0 means that no checked state gave that kind of force; its
  // capacity block is then skipped and its factor stays at 999.99.
  int jT = 0, jC = 0;
  for (int j = 1; j <= NHC; ++j) {
    if (ESTC_RTP[j - 1] != 1) continue;
    double N = 0;
    std::string tipo;
    if (AxialBarra(NE, j, N, tipo) != 0) return falla("ERESB");
    if (N >= 0 && N >= Nt) Nt = N, jT = j;
    if (N < 0 && -N > Nc) Nc = -N, jC = j;
  }
  double Snet = 0, CT = 0, sT = 999.99, CC = 0, sC = 999.99, klr = 0;
  if (jT) {
    // One bolt hole is taken out of the section. With A = 4.8, D = 1.6 and e = 0.5 the net area is
    // 4.0; at st = 1600 the capacity is 6400, and a tension of 3200 gives a factor of 2.0.
    Snet = A - D * e, CT = Snet * st;
    // A tension that is practically zero keeps the 999.99 factor instead of being divided by.
    if (Nt >= 1.0e-8) sT = CT / Nt;
  }
  if (jC) {
    double lambda = 0;
    bool menor = false;
    if (EsbeltezASCE(NE, jC, TIPE, "ERESB", lambda, menor) != 0) return 1;
    klr = EsbeltezEfectivaASCE(i1, lambda, NTOR, menor);
    CC = A * TensionAdmisibleASCE(E, Fy, klr);
    // Nc is strictly positive whenever jC is set, so this division needs no guard.
    sC = CC / Nc;
  }
  std::string tiptor;
  double kb = 0, ks = 0, sb = 0;
  if (LECMDA1("TIPTOR", tiptor) != 0 || FactoresTornillo(tiptor, kb, ks, sb) != 0) {
    registro({" **ERROR**"});
    registro({" Tipo de tornillo *" + tiptor + "* no valido"});
    return falla("ERESB");
  }
  if (i4 != 1 && i4 != 2) {
    registro({" **ERROR**"});
    registro({" Tipo estructural: ind4=", static_cast<L_>(i4), "* no valido"});
    return falla("ERESB");
  }
  // Shear takes the bolt area (0.785398 is pi/4) and bearing takes diameter times thickness with
  // the weaker of the two stresses. For D = 1.6, ks = 0.65, sb = 2400, i4 = 1, e = 0.5, kb = 2.0
  // and st = 1600, Fv is about 3137 and Fbr is 2560. Bearing governs, and two bolts carry 5120.
  const double Fv = D * D * 0.785398 * ks * sb * i4, Fbr = D * e * kb * std::min(st, sb);
  const double Fb = std::min(Fv, Fbr), CB = NTOR * Fb, Nmax = std::max(Nt, Nc);
  const double sB = Nmax > 0 ? CB / Nmax : 999.99;
  // The fourth term caps the result, since sC and sB can exceed 999.99, the largest value the F6.2
  // field can show.
  const double seg = std::min({sT, sC, sB, 999.99});
  const char letra = i1 == 1 ? 'M' : i1 == 2 ? 'D' : i1 == 3 ? 'H' : 'C';
  // The bolt's metric name from its diameter in millimetres, whatever the working length unit.
  double amm = 10.0;
  std::string ul;
  if (UNISIS(paramsControl.SISUNI, "LONGITUD", ul) != 0 || FACUNI(ul, "mm", amm) != 0) amm = 10.0;
  std::string met(1, 'M');
  // The small addend keeps a product that lands just under a whole number from being truncated one
  // size down: 1.6 times 10 must print as M16.
  met.append(rt::formatea1("I2", {static_cast<L_>(D * amm + 1e-9)}));
  rt::escribeFormato(UNIT, "6X,I4,2X,I4,2X,I4,5X,A1,2X,I2,2X,F5.2,2X,F8.0,2X,F8.0,2X,I2,2X,F5.1,2X,F5.1,2X,F8.0,2X,F8.0,2X,I2,2X,A3,2X,F8.1,2X,F6.2",
                     {static_cast<L_>(NE), static_cast<L_>(nudos[0]), static_cast<L_>(nudos[1]),
                      std::string_view(&letra, 1), static_cast<L_>(jT), Snet, Nt, CT, static_cast<L_>(jC), L, klr,
                      Nc, CC, static_cast<L_>(NTOR), std::string_view(met), CB, seg});
  return 0;
}

// The listing is grouped by design property: for each one it prints a heading, then runs through
// the elements and lets ERESB write the rows of those whose KPD matches. A property without
// elements still gets its heading.
int MRESB() {
  // The design's arrays, whatever owner pair the caller left current.
  ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
  if (!par.ok()) return falla("MRESB");
  int npd = 0, nhc = 0, ne = 0;
  double dv = 0;
  std::string t;
  if (LECMDE1("NPD", npd) != 0 || inf_pc_a(0, "NHC", nhc, dv, t) != 0 || inf_pc_a(0, "NE", ne, dv, t) != 0)
    return falla("MRESB");
  // A negative count would turn into a huge unsigned size, hence the floor at 0. The initial ones
  // are overwritten by the stored flags, whose absence is a failure.
  std::vector<int> estc(std::max(nhc, 0), 1);
  int existe = 0;
  if (EXISTE("ESTC_RTP", existe) != 0 || !existe || LECMDE("ESTC_RTP", estc) != 0) return falla("MRESB");
  const int u = IFSAL;
  if (!u) return falla("MRESB");
  rt::escribeFormato(u, "6X,22X,'  **********TRACCION***********','  *************COMPRESION*************','  ****TORNILLOS****'", {});
  rt::escribeFormato(u, "6X,'Ele.  Nud1  Nud2  Tipo','  Hi  S.net    C. MAX    C. RES','  Hi   Long    Klr    C. MAX     C.RES','  Nº  Met    C. RES  C. SEG'", {});
  rt::escribeFormato(u, "6X,'----  ----  ----  ----','  --  -----  --------  --------','  --  -----  -----  --------  --------','  --  ---  --------  ------'", {});
  for (int i = 1; i <= npd; ++i) {
    int k[32] = {};
    double d[32] = {};
    std::string perfil;
    // The negative index asks for the data of design property i instead of those of an element.
    if (Inf_elems(-i, "PERF", k, d, perfil) != 0 || Inf_elems(-i, "KGKD", k, d, t) != 0) return falla("MRESB");
    perfil = rellena(perfil, 12);
    rt::escribeFormato(u, "6X,'Propiedad de Diseño',I4,'. Propiedad geometrica',I4,'. Perfil ',A12",
                       {static_cast<L_>(i), static_cast<L_>(k[0]), std::string_view(perfil)});
    rt::escribeLinea(u, std::string(6, ' ') + std::string(70, '='));
    for (int e = 1; e <= ne; ++e) {
      if (Inf_elems(e, "KPD", k, d, t) != 0) return falla("MRESB");
      if (k[0] == i && ERESB(e, nhc, u, estc.data()) != 0) return 1;
    }
  }
  return 0;
}

}  // namespace korvane

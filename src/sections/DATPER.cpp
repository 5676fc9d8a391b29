// Points-and-plates models of thin-walled profiles built from the design variables, and the
// plane change of axes that every thin-walled computation goes through.
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "sections/interno.h"
#include "sections/sections.h"

namespace korvane {

// One instance serves the whole process, built on the first call and handed out by reference.
// Building a profile overwrites it in place, so a caller that needs two profiles at once must copy
// the first.
GeoPer& GEOPER() {
  static GeoPer g;
  return g;
}

// ANG is in radians. With ANG = pi/2, origin (1, 0) and local (2, 0), "D" gives Y = 1, Z = 2, and
// "I" takes these back to (2, 0). DIR must match exactly; with another value the coordinates stay
// as they were and only the records are written.
void TRACOR(double& Y, double& Z, double ANG, double Y0, double Z0, double& YL, double& ZL,
            std::string_view DIR) {
  const double c = std::cos(ANG), s = std::sin(ANG);
  if (DIR == "D") {
    // Y is written before YL is read again for Z, so the two pairs must be distinct variables
    // here.
    Y = Y0 + YL * c - ZL * s;
    Z = Z0 + YL * s + ZL * c;
  } else if (DIR == "I") {
    const double dy = Y - Y0, dz = Z - Z0;
    YL = dy * c + dz * s;
    ZL = -dy * s + dz * c;
  } else {
    secciones::alErrores({" ** ERROR ** Transformación de coordenadas.",
                          "    Dirección de transformación incorrecta.",
                          "    Valores posibles:    \"D\"  (directa)",
                          "                         \"I\"  (inversa)"});
  }
}

// Fills p[0..m-1] with factor * variable^exponent for design property k: factor 0.5, variable 8
// and exponent 2 give 32. Returns 1 for an array not found or k out of range, 2 for too few
// columns, 3 for a bad variable number; only 3 writes its own records here.
int ParametrosSeccion(int k, int m, double* p) {
  int n1 = 0, n2 = 0, n3 = 0, w = 0, nv = 0, pi = 0, pv = 0, pf = 0, pe = 0;
  std::string tipo;
  if (TAMANO("INVP", n1, n2, n3, tipo, w) != 0 || TAMANO("VDIS", nv, n3, n3, tipo, w) != 0 ||
      BUSCA("INVP", pi) != 0 || BUSCA("VDIS", pv) != 0 || BUSCA("FACP", pf) != 0 ||
      BUSCA("EXVP", pe) != 0 || k < 1 || k > n1)
    return 1;
  if (m > n2) return 2;
  for (int j = 1; j <= m; ++j) {
    // The arrays are stored by columns: with n1 = 3, k = 2 and j = 3 the offset is 1 + 3*2 = 7.
    // FACP and EXVP are read at the same offset, so they must share the layout of INVP.
    const int i = (k - 1) + n1 * (j - 1);
    const int v = enteroMD(pi + i);
    // Checked even where the exponent is 0 and the variable has no effect, so a constant parameter
    // still needs a number from 1 to nv.
    if (v < 1 || v > nv) {
      secciones::alErrores({" ** ERROR **", rt::listaLibre({" Variable de diseño", static_cast<long long>(v),
                                                             " no valida. Propiedad de diseño",
                                                             static_cast<long long>(k)})});
      return 3;
    }
    p[j - 1] = static_cast<double>(realMD(pf + i)) *
               std::pow(dobleMD(pv + v - 1), static_cast<double>(realMD(pe + i)));
  }
  return 0;
}

namespace {

// The count must cover the highest d(k) that ConstruyePerfil reads for the type, and may not
// exceed 10, the size of D in DATPER.
int dimensionesPerfil(const std::string& t) {
  if (t == "DTDS") return 4;
  if (t == "DTSS") return 6;
  if (t == "DTAT" || t == "ZETA") return 10;
  return 0;
}

void punto(GeoPer& g, int n, double y, double z) {
  g.COOR[n - 1][0] = y;
  g.COOR[n - 1][1] = z;
}
void chapa(GeoPer& g, int k, int a, int b, double t) {
  g.INCI[k - 1][0] = a;
  g.INCI[k - 1][1] = b;
  g.ESPE[k - 1] = t;
}
void puntoTension(GeoPer& g, int n, double y, double z) {
  g.PTEN[n - 1][0] = y;
  g.PTEN[n - 1][1] = z;
}

// The five plates of the I profiles: two flange halves below, two above, the web.
void chapasI(GeoPer& g, double ti1, double ti2, double ts1, double ts2, double tw) {
  // Points 2 and 5 must be the web junctions, with 1 to 3 along the lower flange and 4 to 6 along
  // the upper.
  chapa(g, 1, 1, 2, ti1);
  chapa(g, 2, 2, 3, ti2);
  chapa(g, 3, 4, 5, ts1);
  chapa(g, 4, 5, 6, ts2);
  chapa(g, 5, 2, 5, tw);
}

}  // namespace

int ConstruyePerfil(std::string_view tipo, const double* D, GeoPer& g) {
  const std::string t = rellena(tipo, 4);
  auto d = [&](int k) { return D[k - 1]; };
  if (t == "DTDS") {
    // Points lie at mid-thickness: a depth of 200 with flanges of 10 gives h = 190, and the outer
    // stress points fall at -5 and 195.
    const double h = d(1) - d(3);
    punto(g, 1, 0, 0), punto(g, 2, d(2) / 2, 0), punto(g, 3, d(2), 0);
    punto(g, 4, 0, h), punto(g, 5, d(2) / 2, h), punto(g, 6, d(2), h);
    chapasI(g, d(3), d(3), d(3), d(3), d(4));
    puntoTension(g, 1, 0, -d(3) / 2), puntoTension(g, 2, d(2), -d(3) / 2);
    puntoTension(g, 3, 0, d(1) - d(3) / 2), puntoTension(g, 4, d(2), d(1) - d(3) / 2);
    puntoTension(g, 5, d(2) / 2, d(3) / 2), puntoTension(g, 6, d(2) / 2, d(1) - 1.5 * d(3));
    g.nPTEN = 6;
  } else if (t == "DTSS") {
    // Each flange gives up half its own thickness: 300 with 20 above and 10 below gives h = 285.
    const double h = d(1) - d(4) / 2 - d(5) / 2;
    punto(g, 1, 0, 0), punto(g, 2, d(3) / 2, 0), punto(g, 3, d(3), 0);
    punto(g, 4, d(3) / 2 - d(2) / 2, h), punto(g, 5, d(3) / 2, h), punto(g, 6, d(2) / 2 + d(3) / 2, h);
    chapasI(g, d(5), d(5), d(4), d(4), d(6));
    puntoTension(g, 1, 0, -d(5) / 2), puntoTension(g, 2, d(3), -d(5) / 2);
    puntoTension(g, 3, d(3) / 2 - d(2) / 2, d(1) - d(5) / 2);
    puntoTension(g, 4, d(2) / 2 + d(3) / 2, d(1) - d(5) / 2);
    puntoTension(g, 5, d(3) / 2, d(5) / 2), puntoTension(g, 6, d(3) / 2, d(1) - d(4) - d(5) / 2);
    g.nPTEN = 6;
  } else if (t == "DTAT") {
    // Here d(5) is already the distance between flange mid-lines, so no thickness is taken off.
    // Each flange half has its own thickness, hence two stress points at each web end.
    punto(g, 1, 0, 0), punto(g, 2, d(1), 0), punto(g, 3, d(1) + d(2), 0);
    punto(g, 4, d(1) - d(3), d(5)), punto(g, 5, d(1), d(5)), punto(g, 6, d(1) + d(4), d(5));
    chapasI(g, d(6), d(7), d(8), d(9), d(10));
    puntoTension(g, 1, 0, -d(6) / 2), puntoTension(g, 2, d(1) + d(2), -d(7) / 2);
    puntoTension(g, 3, d(1) - d(3), d(5) + d(8) / 2), puntoTension(g, 4, d(1) + d(4), d(5) + d(9) / 2);
    puntoTension(g, 5, d(1), d(7) / 2), puntoTension(g, 6, d(1), d(5) - d(8) / 2);
    puntoTension(g, 7, d(1), d(6) / 2), puntoTension(g, 8, d(1), d(5) - d(9) / 2);
    g.nPTEN = 8;
  } else if (t == "ZETA") {
    // The origin is the corner of plates 1 and 3, so the section runs through points 3, 2, 1, 4,
    // 5, 6 and not in numerical order.
    punto(g, 1, 0, 0), punto(g, 2, d(1), 0), punto(g, 3, d(1), d(2));
    punto(g, 4, 0, d(3)), punto(g, 5, -d(4), d(3)), punto(g, 6, -d(4), d(3) - d(5));
    chapa(g, 1, 1, 2, d(6)), chapa(g, 2, 2, 3, d(7)), chapa(g, 3, 1, 4, d(8));
    chapa(g, 4, 4, 5, d(9)), chapa(g, 5, 5, 6, d(10));
    puntoTension(g, 1, d(1) + d(7) / 2, d(2)), puntoTension(g, 2, d(1), d(6) / 2);
    puntoTension(g, 3, d(1), -d(6) / 2), puntoTension(g, 4, 0, -d(6) / 2);
    puntoTension(g, 5, 0, d(6) / 2), puntoTension(g, 6, 0, d(3) - d(9) / 2);
    puntoTension(g, 7, 0, d(3) + d(9) / 2), puntoTension(g, 8, -d(4), d(3) + d(9) / 2);
    puntoTension(g, 9, -d(4), d(3) - d(9) / 2), puntoTension(g, 10, -d(4) - d(10) / 2, d(3) - d(5));
    g.nPTEN = 10;
  } else {
    secciones::alErrores({" ** ERROR ** Se ha intentado acceder a la",
                          "   subrutina DATPER con un tipo de perfil",
                          "   (" + t + ") no implementado ó incorrecto"});
    // Nothing in g has been touched on this path; it keeps the previous profile.
    return 1;
  }
  // PTEN rows beyond nPTEN may still hold an earlier profile's points, so readers must stop at
  // nPTEN.
  g.EJES[0] = g.EJES[1] = g.EJES[2] = 0.0;
  g.SEJPTE = "SEJREF  ";
  return 0;
}

int DATPER(int IPROP) {
  std::vector<std::string> tipp;
  int p = 0;
  // These searches only test that the arrays exist; p is discarded and ParametrosSeccion looks
  // them up again.
  if (LECMDA("TIPP", tipp, 4) != 0 || BUSCA("INVP", p) != 0 || BUSCA("VDIS", p) != 0 ||
      BUSCA("FACP", p) != 0 || BUSCA("EXVP", p) != 0 || IPROP < 1 ||
      IPROP > static_cast<int>(tipp.size())) {
    ErrorIrrecuperable("DATPER");
    return 1;
  }
  const std::string t = rellena(tipp[IPROP - 1], 4);
  const int nd = dimensionesPerfil(t);
  // The null dimensions are not read, because an unknown key reaches no branch that calls d(). A
  // type added to ConstruyePerfil must therefore be added to dimensionesPerfil too.
  if (nd == 0) {
    // Asked for its records of the unknown key; the failure is this routine's.
    static_cast<void>(ConstruyePerfil(t, nullptr, GEOPER()));
    ErrorIrrecuperable("DATPER");
    return 1;
  }
  // Each dimension is the sum of two consecutive parameters.
  double par[20] = {0}, D[10] = {0};
  const int r = ParametrosSeccion(IPROP, 2 * nd, par);
  if (r == 2)
    secciones::alErrores({" ** ERROR ** Perfil " + t, rt::listaLibre({"   necesita", static_cast<long long>(2 * nd),
                                                                       "parametros. Propiedad de diseño",
                                                                       static_cast<long long>(IPROP)})});
  if (r != 0) {
    ErrorIrrecuperable("DATPER");
    return 1;
  }
  // Parameters 180 and 20 give a dimension of 200; DTDS, with 4 dimensions, uses 8 parameters.
  for (int k = 0; k < nd; ++k) D[k] = par[2 * k] + par[2 * k + 1];
  return ConstruyePerfil(t, D, GEOPER());
}

}  // namespace korvane

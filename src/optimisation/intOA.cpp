// The mapping of the design into the analysis model: intOA with OintOA, and the property
// update MAPROE with its continuous, catalogue and interpolating workers.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "sections/sections.h"

namespace korvane {

// Turns the current design variables into analysis data: section properties, coordinates or shape,
// lengths and materials. intOA asks OintOA which of these the problem has, then runs those steps
// in a fixed order, with the lengths after whatever moves the nodes. MAPROE takes the design
// properties one at a time and gets each from a fitted law, a catalogue profile or an
// interpolation between two profiles, writing into PROE through the offsets in Enlaces. Those
// offsets hold only while the store stays put. The kept laws and the flags outlive a mapping until
// ReiniciaMapeo resets them.
EnganchesMapeo enganchesMapeo;

namespace {

// The lengths follow the coordinates; a problem whose coordinates never move computes them at
// its first mapping (per loaded problem).
bool longitudesCalculadas = false;
// The interpolated properties are listed at the first mapping and when a driver asks.
bool listarInterpolados = true;
// Set with the first listed property, so the heading is printed once and not again for each
// property.
bool cabeceraInterpolados = false;

// This column lies past the 21 that the laws fill; EAPROC reads it as an angle in degrees and does
// not write it.
constexpr int kColumnasPROE = 22;
// The order is that of the PROE columns: entry c belongs to column c + 1, so "Iy" at index 4 is
// column 5. Reordering the names would send values to the wrong columns.
constexpr const char* kPropiedades[21] = {"A",  "Ay", "Az", "It", "Iy", "Iz", "Iyz",
                                          "Wx", "Wy", "Wz", "Im", "In", "b",  "h",
                                          "De", "et", "h1", "e1", "e",  "e2", "ez"};
// Columns of PROE (1-based) that the catalogue gives besides the area.
constexpr int kCatalogo[6] = {5, 6, 9, 10, 11, 12};
// Runs parallel to kCatalogo: index 2 is "Wy" here and column 9 there. Change both together.
constexpr const char* kNombresCatalogo[6] = {"Iy", "Iz", "Wy", "Wz", "Im", "In"};

// Returns 0 when the array is not found, which MAPROE treats as a failure.
int busca(const char* n) {
  int p = 0;
  return BUSCA(n, p) == 0 ? p : 0;
}

// Sizes and store offsets of the tables that tie design properties to variables. Indices are
// 1-based and the first one runs fastest. The accessors check no bounds, and the offsets must be
// looked up again once the store has moved.
struct Enlaces {
  int npd = 0, nt = 0, nf = 0, npg = 0;
  int vdis = 0, invp = 0, inpd = 0, sump = 0, facp = 0, exvp = 0, proe = 0, propd = 0;
  std::vector<std::string> tipp, tipv;
  // With npd = 10 and nt = 2, INVP(3, 2, 1) is at invp + 2 + 10, and INVP(3, 2, 2) lies 20 further
  // on.
  int INVP(int k, int j, int f) const { return enteroMD(invp + (k - 1) + npd * (j - 1) + npd * nt * (f - 1)); }
  double FACP(int k, int j) const { return realMD(facp + (k - 1) + npd * (j - 1)); }
  double EXVP(int k, int j, int f) const { return realMD(exvp + (k - 1) + npd * (j - 1) + npd * nt * (f - 1)); }
  double& VDIS(int v) const { return dobleMD(vdis + v - 1); }
  double& PROE(int set, int col) const { return dobleMD(proe + (set - 1) + npg * (col - 1)); }
  // The link's value from the design variables.
  double valor(int k) const {
    // The constant plus a sum of terms, each a coefficient times a product of powers. With
    // constant 2, coefficient 3, variable 4 and exponent 0.5 the value is 2 + 3 * 2 = 8.
    double v = realMD(sump + k - 1);
    for (int j = 1; j <= nt; ++j) {
      const double c = FACP(k, j);
      // Skipping the term also avoids a zero times an infinite power, which would turn the whole
      // sum into NaN.
      if (c == 0.0) continue;
      double prod = c;
      for (int f = 1; f <= nf; ++f) {
        // A number of 0 or less means no variable and leaves the product as it is; a term with
        // none adds just its coefficient.
        const int iv = INVP(k, j, f);
        if (iv > 0) prod *= std::pow(VDIS(iv), EXVP(k, j, f));
      }
      v += prod;
    }
    return v;
  }
};

// The fitted laws of a family for one kind of quantity, found once per mapping (the tubes of
// variable wall depend on the value itself and are asked each time).
struct Ajuste {
  // Property c at value v is a[c] + b[c] * v^e[c].
  double a[21], b[21], e[21];
};

// On false, r is only partly filled and must not be kept.
bool ajuste(const std::string& tipp, const std::string& tipv, double v, Ajuste& r) {
  for (int c = 0; c < 21; ++c) {
    COEFSA(tipp, tipv, paramsControl.SISUNI, v, kPropiedades[c], r.a[c], r.b[c], r.e[c]);
    if (EstadoProceso != 0) return false;
  }
  return true;
}

// The laws of the families met since the problem was loaded, by family, kind and unit system:
// they depend on nothing else (but the tubes of variable wall), and a design asks them at every
// mapping.
std::map<std::string, Ajuste> ajustesRetenidos;

// True when the fits were asked (which may move the store); a kept law moves nothing.
bool EAPROC(const Enlaces& L, int k, std::map<std::string, Ajuste>& ajustes) {
  const int set = enteroMD(L.inpd + k - 1);
  const std::string& tipp = L.tipp[static_cast<std::size_t>(k - 1)];
  const std::string& tipv = L.tipv[static_cast<std::size_t>(k - 1)];
  const double v = L.valor(k);
  // A plain thickness goes to column 1 as it stands; the other columns of the row are left alone.
  if (tipp == "ESP " && tipv == "ESP ") {
    L.PROE(set, 1) = v;
    return false;
  }
  const bool variable = tipp == "TUBV";
  // The value v is not in the key, so the law fitted for the first property met serves the later
  // ones of the same family at their own values.
  const std::string clave = tipp + tipv + paramsControl.SISUNI;
  auto it = ajustes.find(clave);
  Ajuste propio;
  const Ajuste* a = nullptr;
  const bool pedido = variable || it == ajustes.end();
  if (!pedido) {
    a = &it->second;
  } else {
    // Leaves before the law is stored, so an incomplete fit never reaches the kept ones.
    if (!ajuste(tipp, tipv, v, propio)) return true;
    // A law that depends on v stays in the local copy. The others go into the map, whose elements
    // do not move when more are added, so the pointer stays good.
    a = variable ? &propio : &ajustes.emplace(clave, propio).first->second;
  }
  // With a = 1, b = 2, e = 2 and v = 3 the property is 1 + 2 * 9 = 19.
  for (int c = 0; c < 21; ++c) L.PROE(set, c + 1) = a->a[c] + a->b[c] * std::pow(v, a->e[c]);
  // A quarter turn exchanges the two section axes: Ay with Az, Iy with Iz, Wy with Wz. All these
  // columns have just been rewritten, so repeated mappings do not swap them back.
  if (std::fabs(L.PROE(set, kColumnasPROE)) == 90.0) {
    for (auto [x, y] : {std::pair{2, 3}, std::pair{5, 6}, std::pair{9, 10}}) std::swap(L.PROE(set, x), L.PROE(set, y));
  }
  return pedido;
}

// A catalogue worker's check: one term of one factor, with a coefficient and an exponent.
bool potenciaSimple(const Enlaces& L, int k, const char* rutina) {
  // These are the dimensions of the whole table, so a second term or factor stops every catalogue
  // property, not only property k.
  if (L.nt > 1 || L.nf > 1) {
    AVISO1("IFERR", " ** ERROR **");
    AVISO1("IFERR", "    Una propiedad no puede depender de mas de una variable");
    AVISO1("IFERR", "    nmta= " + std::to_string(L.nt) + "   nmva= " + std::to_string(L.nf));
    ErrorIrrecuperable(rutina);
    return false;
  }
  // EAPROD solves for the variable by dividing by both numbers, so neither may be zero. A property
  // without a variable has nothing to solve and passes.
  if (L.INVP(k, 1, 1) > 0 && (L.FACP(k, 1) == 0.0 || L.EXVP(k, 1, 1) == 0.0)) {
    AVISO1("IFERR", " ** ERROR **");
    AVISO1("IFERR", "    Propiedad de diseño " + std::to_string(k) +
                        ": coeficiente o exponente nulo en un perfil de catálogo");
    ErrorIrrecuperable(rutina);
    return false;
  }
  return true;
}

struct CatalogoDiseno {
  std::vector<std::string> gamad, cond, idperf;
};

// Wraps the list search BUSPER for a single property. The key is always an area, and pout names
// the quantity wanted back; etiqueta changes only on success.
bool buscaPerfil(const CatalogoDiseno& c, int k, const char* modo, const char* pout, double v, double& out,
                 std::string& etiqueta) {
  std::vector<std::string> g = {c.gamad[static_cast<std::size_t>(k - 1)]},
                           co = {c.cond[static_cast<std::size_t>(k - 1)]}, id = {std::string(12, ' ')};
  if (BUSPER(g, co, 1, modo, "A", &v, paramsControl.SISUNI, pout, &out, paramsControl.SISUNI, id) != 0)
    return false;
  etiqueta = id[0];
  return true;
}

// Rounds the wanted area to that of a real profile, then moves the design itself to match, so
// variable and section agree after the mapping.
bool EAPROD(const Enlaces& L, int k, const CatalogoDiseno& cat, std::string& etiqueta) {
  if (!potenciaSimple(L, k, "EAPROD")) return false;
  const int set = enteroMD(L.inpd + k - 1);
  const double v = L.valor(k);
  double area = 0.0;
  auto falla = [] {
    ErrorIrrecuperable("EAPROD");
    return false;
  };
  if (!buscaPerfil(cat, k, "PSUP", "A", v, area, etiqueta)) return falla();
  L.PROE(set, 1) = area;
  for (int c = 0; c < 6; ++c) {
    double x = 0.0;
    // Asked at the area just found, not at v, so these values go with the chosen profile.
    if (!buscaPerfil(cat, k, "PACT", kNombresCatalogo[c], area, x, etiqueta)) return falla();
    L.PROE(set, kCatalogo[c]) = x;
  }
  const int iv = L.INVP(k, 1, 1);
  const double suma = realMD(L.sump + k - 1);
  // Inverts the link. With constant 2, coefficient 3, exponent 0.5 and area 14 the variable
  // becomes (12 / 3)^2 = 16. Later properties tied to this variable see the new value in the same
  // pass. Without a variable, the constant takes the area instead.
  if (iv > 0) L.VDIS(iv) = std::pow((area - suma) / L.FACP(k, 1), 1.0 / L.EXVP(k, 1, 1));
  else realMD(L.sump + k - 1) = static_cast<float>(area);
  return true;
}

// Unlike EAPROD, keeps the area at v and leaves the variable alone; only the other six properties
// come from the profiles on either side.
bool EAPROI(const Enlaces& L, int k, const CatalogoDiseno& cat, std::string& etiqueta) {
  if (!potenciaSimple(L, k, "EAPROI")) return false;
  const int set = enteroMD(L.inpd + k - 1);
  const double v = L.valor(k);
  auto falla = [] {
    ErrorIrrecuperable("EAPROI");
    return false;
  };
  L.PROE(set, 1) = v;
  double arriba = 0.0, abajo = 0.0;
  if (!buscaPerfil(cat, k, "PSUP", "A", v, arriba, etiqueta) || !buscaPerfil(cat, k, "PINF", "A", v, abajo, etiqueta))
    return falla();
  for (int c = 0; c < 6; ++c) {
    double pa = 0.0, pb = 0.0;
    if (!buscaPerfil(cat, k, "PSUP", kNombresCatalogo[c], v, pa, etiqueta)) return falla();
    // When both searches give practically the same area, the upper profile's value is used
    // directly, since the interpolation would divide by nearly zero.
    if (arriba - abajo > 1e-8) {
      if (!buscaPerfil(cat, k, "PINF", kNombresCatalogo[c], v, pb, etiqueta)) return falla();
      // With areas 10 and 20, v = 14 and values 100 and 300, the result is 100 + 200 * 4 / 10 =
      // 180.
      pa = pb + (pa - pb) * (v - abajo) / (arriba - abajo);
    }
    L.PROE(set, kCatalogo[c]) = pa;
  }
  if (listarInterpolados && IFSAL != 0) {
    const int u = IFSAL;
    if (!cabeceraInterpolados) {
      cabeceraInterpolados = true;
      diseno::escribe(u, "1");
      diseno::escribe(u, "");
      diseno::escribe(u, "");
      diseno::escribe(u, " Propiedades geometricas (interpoladas)");
      diseno::escribe(u, " " + std::string(37, '='));
      diseno::escribe(u, "   kpg   kpd  T. Perfil   T. Var.    N. Var.       Valor Var.    Gama        Cond");
      diseno::escribe(u, "           A          Iy          Iz          Wy          Wz               Im          In");
      diseno::escribe(u, " " + std::string(94, '-'));
    }
    // A property without a variable is listed with number 0 and value 0.
    const int iv = L.INVP(k, 1, 1);
    diseno::escribe(u, rt::formatea1("1X,I5,1X,I5,6X,A4,8X,A4,6X,I5,4X,E12.5,4X,A8,4X,A12",
                                     {static_cast<long long>(set), static_cast<long long>(k),
                                      std::string_view(L.tipp[static_cast<std::size_t>(k - 1)]),
                                      std::string_view(L.tipv[static_cast<std::size_t>(k - 1)]),
                                      static_cast<long long>(std::max(iv, 0)), iv > 0 ? L.VDIS(iv) : 0.0,
                                      std::string_view(cat.gamad[static_cast<std::size_t>(k - 1)]),
                                      std::string_view(cat.cond[static_cast<std::size_t>(k - 1)])}));
    diseno::escribe(u, rt::formatea1("5X,7E12.5", {L.PROE(set, 1), L.PROE(set, 5), L.PROE(set, 6), L.PROE(set, 9),
                                                  L.PROE(set, 10), L.PROE(set, 11), L.PROE(set, 12)}));
  }
  return true;
}

}  // namespace

void ReiniciaMapeo() {
  longitudesCalculadas = false;
  listarInterpolados = true;
  cabeceraInterpolados = false;
  ajustesRetenidos.clear();
}

void OintOA(int& variables, int& propiedades, int& coordenadas, int& forma, int& materiales) {
  variables = propiedades = coordenadas = forma = materiales = 0;
  diseno::ParDiseno par;
  int existe = 0, npd = 0, ncd = 0, nmd = 0;
  if (!par.ok() || EXISTE("VOPT", existe) != 0) return ErrorIrrecuperable("OintOA");
  if (existe) {
    double v = 0.0;
    if (LECMDD1("VOPT", v) != 0) return ErrorIrrecuperable("OintOA");
    variables = v != 0.0 ? 1 : 0;
  }
  // A missing count leaves v at 0, meaning nothing of that kind is designed; only a failed query
  // or read is an error.
  auto cuenta = [](const char* n, int& v) {
    int e = 0;
    if (EXISTE(n, e) != 0) return false;
    return e == 0 || LECMDE1(n, v) == 0;
  };
  if (!cuenta("NPD", npd) || !cuenta("NCD", ncd) || !cuenta("NMD", nmd)) return ErrorIrrecuperable("OintOA");
  propiedades = npd > 0;
  if (ncd > 0) {
    // Designed coordinates are handled either as a shape or node by node, so forma and coordenadas
    // are never both set.
    if (paramsControl.TIPP_OPT.compare(0, 3, "DOF") == 0) forma = 1;
    else coordenadas = 1;
  }
  materiales = nmd > 0;
}

void intOA() {
  int variables = 0, propiedades = 0, coordenadas = 0, forma = 0, materiales = 0;
  OintOA(variables, propiedades, coordenadas, forma, materiales);
  if (EstadoProceso != 0) return;
  if (variables) MTRSXD();
  if (propiedades) MAPROE();
  const EnganchesMapeo& h = enganchesMapeo;
  // A step the problem needs but whose hook is empty is reported instead of being skipped
  // silently.
  auto paso = [](const std::function<void()>& f, const char* que, const char* nombre) {
    if (f) f();
    else diseno::NoDisponible(std::string(que) + " (" + nombre + ")", "intOA");
  };
  if (coordenadas) {
    paso(h.MACOOR, "Las coordenadas de los nudos a partir del diseño", "MACOOR");
    MCI_KVQZ();
  }
  if (forma) {
    paso(h.ActModeloForma, "La regeneración del modelo de forma", "ActModeloForma");
    // A shape update that failed leaves the model's mesh; nothing of it goes to the analysis.
    if (EstadoProceso != 0) return;
    MCI_KVQZ();
  }
  if (coordenadas || forma || !longitudesCalculadas) {
    MLONG();
    longitudesCalculadas = true;
  }
  if (materiales) paso(h.MAPROM, "Los materiales a partir del diseño", "MAPROM");
}

// Compares only the beginning of the run type, so longer names with these prefixes count too.
bool InterpolaCatalogo() {
  const std::string& tipej = paramsControl.TIPEJ;
  return tipej.compare(0, 4, "VINT") == 0 || tipej.compare(0, 6, "VDISCI") == 0 || tipej.compare(0, 6, "OPTIMI") == 0;
}

void MAPROE() {
  auto falla = [] {
    EstadoProceso = 1;
    AVISO1("ATENCION_NoA", "En MAPROE");
  };
  diseno::ParDiseno par;
  Enlaces L;
  int n3 = 0, palabras = 0;
  std::string tipo;
  double d = 0;
  std::string t;
  bool discp = false;
  if (!par.ok() || TAMANO("INVP", L.npd, L.nt, n3, tipo, palabras) != 0 ||
      inf_pc_a(0, "NPG", L.npg, d, t) != 0 || LECMDL1("DISCP", discp) != 0 ||
      LECMDA("TIPP", L.tipp, 4) != 0 || LECMDA("TIPV", L.tipv, 4) != 0)
    return falla();
  L.nf = n3;
  const bool interpola = InterpolaCatalogo();
  CatalogoDiseno cat;
  if ((discp || interpola) &&
      (LECMDA("GAMAD", cat.gamad, 8) != 0 || LECMDA("COND", cat.cond, 12) != 0 ||
       LECMDA("IDPERF", cat.idperf, 12) != 0))
    return falla();
  std::vector<std::string> epre;
  // The profile labels belong to another owner, so they are read in a block of their own that ends
  // before the design arrays are looked up.
  if (discp || interpola) {
    ParPropietarioMD modelo("Pemo", "90");
    if (!modelo.ok() || LECMDA("EPRE", epre, 8) != 0) return falla();
  }
  std::map<std::string, Ajuste>& ajustes = ajustesRetenidos;
  bool paredDelgada = false;
  bool catalogoUsado = false;
  // The look-ups again after whatever may have moved the store (a catalogue search, a law
  // fitted for the first time, the concrete sections); a law kept or a plain value moves nothing.
  bool buscar = true;
  for (int k = 1; k <= L.npd; ++k) {
    if (buscar) {
      L.vdis = busca("VDIS");
      L.invp = busca("INVP");
      L.inpd = busca("INPD");
      L.sump = busca("SUMP");
      L.facp = busca("FACP");
      L.exvp = busca("EXVP");
      L.proe = busca("PROE");
      L.propd = busca("PROPD");
      if (!L.vdis || !L.invp || !L.inpd || !L.sump || !L.facp || !L.exvp || !L.proe || !L.propd) return falla();
    }
    // Assumes the store has moved unless the branch taken below says otherwise, so a new branch is
    // covered by default.
    buscar = true;
    const std::string& tv = L.tipv[static_cast<std::size_t>(k - 1)];
    if (tv == "AREA" || tv == "INER" || tv == "ESP ") {
      const int estado = enteroMD(L.propd + k - 1);
      std::string etiqueta;
      bool ok = true, catalogo = false;
      // State 2 goes to the discrete catalogue even in an interpolating run. State 3, or any other
      // state in such a run, is interpolated; the rest use the fitted laws.
      if (discp && estado == 2) {
        ok = EAPROD(L, k, cat, etiqueta);
        catalogo = true;
      } else if ((discp && estado == 3) || interpola) {
        ok = EAPROI(L, k, cat, etiqueta);
        catalogo = true;
      } else {
        buscar = EAPROC(L, k, ajustes);
      }
      if (catalogo && ok) {
        catalogoUsado = true;
        cat.idperf[static_cast<std::size_t>(k - 1)] = rellena(etiqueta, 12);
        const int set = enteroMD(L.inpd + k - 1);
        // Labels go into the second half of EPRE: with 20 entries, set 3 is written at index 12.
        // Sets beyond that half are passed over.
        if (set >= 1 && static_cast<std::size_t>(set) <= epre.size() / 2)
          epre[static_cast<std::size_t>(set - 1) + epre.size() / 2] = rellena(etiqueta.substr(0, 8), 8);
      }
    } else if (tv == "VARS") {
      if (MPROE_H() != 0) return falla();
    } else if (tv == "VL_M") {
      paredDelgada = true;
      buscar = false;
    } else {
      AVISO1("SEGUIR", "Tipo variable independiente *" + tv + "* no válida");
      return falla();
    }
  }
  // Reached only when the loop ends without an early return, so a mapping cut short there leaves
  // the listing still due.
  listarInterpolados = false;
  // Every thin-walled profile is rebuilt from the variables at once.
  if (paredDelgada && (MPROEV() != 0 || EstadoProceso != 0)) return falla();
  // The labels are written back once, after the loop, and only if a profile was looked up: IDPERF
  // with the design, EPRE under the model's owner.
  if (catalogoUsado) {
    if (ESCMDA("IDPERF", cat.idperf, 12) != 0) return falla();
    ParPropietarioMD modelo("Pemo", "90");
    if (!modelo.ok() || ESCMDA("EPRE", epre, 8) != 0) return falla();
  }
}

}  // namespace korvane

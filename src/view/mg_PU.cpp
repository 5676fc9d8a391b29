// The drawable model of the special design problems (separate-leg and stepped foundations,
// welded plate girders): arrays of fixed capacity filled by the problem's own drawing routine
// from the current design, shrunk to what it filled, and the box of its points.
#include <map>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "optdata/optdata.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

namespace {

// These sizes serve both as the dimensions the arrays are created with and as the base the
// shrinking subtracts from, so they must stay equal to the limits promised to the drawing routines
// in the header.
constexpr int Capacidad = 1000, Vertices = 4000, Caras = 6, Esquinas = 4;

// Holding the map inside the function builds it on first use, so a routine can be registered even
// during static initialisation. The transparent comparison allows lookups by string view without
// building a string.
std::map<std::string, GraficosProblema, std::less<>>& rutinas() {
  static std::map<std::string, GraficosProblema, std::less<>> r;
  return r;
}

// The legend's state kept aside while the geometry of a special problem is shown.
int& leyendaGuardada() {
  static int g = -1;
  return g;
}

// Returns false so that a caller can report the failure and leave in one statement.
bool falla(const char* rutina) {
  ErrorIrrecuperable(rutina);
  return false;
}

// Checks the problem code, finds the routine registered under it and lets that routine fill the
// arrays and the counters. True only if the routine returned 0 and EstadoProceso is 0.
bool D_Graficos_Cims(const double* vdis, int nvdis, int icpd3, ContadoresGraficos& c) {
  const std::string id = rellena(paramsControl.IDPU, 4).substr(0, 4);
  std::string error;
  if (id.compare(0, 3, "CIM") == 0) {
    if (id != "CIM2" && id != "CIM5") error = " Tipo de cimentación *" + id + "* no válido";
  } else if (id.compare(0, 2, "VA") == 0) {
    if (id != "VA10") error = " Tipo de viga armada *" + id + "* no válido";
  } else {
    error = " Tipo de problema *" + id + "* no válido";
  }
  if (!error.empty()) {
    AVISOT("IFERR", " **ERROR**");
    AVISOT("IFERR", error);
    return falla("D_Graficos_Cims");
  }
  const std::string nombre = "D_Graficos_" + id;
  auto it = rutinas().find(id);
  if (it == rutinas().end() || !it->second) {
    // A valid code without a routine gives a warning and sets EstadoProceso to 1, without going
    // through falla as an invalid code does.
    AVISOT("ATENCION", "* AVISO * En D_Graficos_Cims\n" + nombre +
                           ": no está disponible en esta versión del programa.");
    EstadoProceso = 1;
    return false;
  }
  if (it->second(vdis, nvdis, icpd3, c) != 0) return falla(nombre.c_str());
  if (id == "CIM5") c.esquinas = std::min(c.esquinas, Esquinas);
  return EstadoProceso == 0;
}

// Creates the arrays at full capacity, copies the design variables, runs the drawing routine, then
// cuts each array to the counters it returned. The arrays must exist before the routine runs
// because it writes straight into them.
bool Mp_Graficos_PU() {
  auto& m = ModeloDibujo;
  {
    ParPropietarioMD par("####", "####");
    const struct {
      const char* nombre;
      const char* tipo;
      int n1, n2, n3;
    } arreglos[] = {{"CPUN", "R", Capacidad, 3, 1},  {"COPC", "R", Capacidad, 3, 1},
                    {"NUPU", "E", Capacidad, 1, 1},  {"ITPU", "E", Capacidad, 1, 1},
                    {"ICPU", "E", Capacidad, 1, 1},  {"IEPU", "R", Capacidad, 1, 1},
                    {"EPUN", "A8", Capacidad, 1, 1}, {"LINS", "E", Capacidad, 3, 1},
                    {"ITLI", "E", Capacidad, 1, 1},  {"ICLI", "E", Capacidad, 2, 1},
                    {"IELI", "R", Capacidad, 1, 1},  {"ELIN", "A8", Capacidad, 1, 1},
                    {"IPOL", "E", Vertices, 1, 1},   {"INPO", "E", Capacidad, 2, 1},
                    {"NUPO", "E", Capacidad, 1, 1},  {"ICPO", "E", Capacidad, 4, 1},
                    {"EPOL", "A8", Capacidad, 1, 1}, {"INPE", "E", Capacidad, Caras, Esquinas},
                    {"ICPE", "E", Capacidad, Caras, Esquinas}, {"ETPE", "A8", Capacidad, 1, 1}};
    for (const auto& a : arreglos) {
      int p = 0;
      if (!par.ok() || CREA_C(a.nombre, a.tipo, a.n1, a.n2, a.n3, p) != 0) return falla("Mp_Graficos_PU");
    }
  }
  // The design of a special problem lives under the design pair, whatever pair the drawing runs in.
  int icpd3 = 0;
  std::vector<double> v;
  {
    ParPropietarioMD diseno(kPrefDiseno1, kPrefDiseno2);
    const vista::ArregloMD icpd = vista::mira("ICPD"), vdis = vista::mira("VDIS");
    if (!icpd.hay || !vdis.hay) {
      // Looked up only for the store's message naming the one missing.
      int p = 0;
      if (!icpd.hay) static_cast<void>(BUSCA("ICPD", p));
      if (!vdis.hay) static_cast<void>(BUSCA("VDIS", p));
      return falla("Mp_Graficos_PU");
    }
    // The third entry of ICPD is read only if the array has that many; otherwise 0 is passed. A
    // second dimension of 0 counts as 1, so sizes 3 and 0 still give three entries.
    icpd3 = icpd.n1 * std::max(1, icpd.n2) >= 3 ? enteroMD(icpd.p + 2) : 0;
    // The values are copied so that the routine receives a plain array that remains valid after
    // the design pair's block ends.
    v.resize(static_cast<size_t>(vdis.n1) * std::max(1, vdis.n2));
    for (size_t i = 0; i < v.size(); ++i) v[i] = dobleMD(vdis.p + static_cast<int>(i));
  }
  ContadoresGraficos c;
  if (!D_Graficos_Cims(v.data(), static_cast<int>(v.size()), icpd3, c)) return false;
  // The counters come from a registered routine, so each is brought into its array's range before
  // any size is derived from it.
  m.NPUN = std::clamp(c.NPUN, 0, Capacidad);
  m.NLIN = std::clamp(c.NLIN, 0, Capacidad);
  m.NPOL = std::clamp(c.NPOL, 0, Capacidad);
  m.NVPO = std::clamp(c.NVPO, 0, Vertices);
  m.NPE = std::clamp(c.NPE, 0, Capacidad);
  m.carasPE = std::clamp(c.caras, 1, Caras);
  m.esquinasPE = std::clamp(c.esquinas, 1, Esquinas);
  const int coordenadas = std::clamp(c.coordenadas, 1, 3);
  ParPropietarioMD par("####", "####");
  bool bien = par.ok();
  // REDUCE is given the amounts to take off, not the new sizes. Once a step fails, bien stays
  // false and the later ones are skipped.
  auto reduce = [&](const char* a, int d1, int d2 = 0, int d3 = 0) {
    if (bien && (d1 > 0 || d2 > 0 || d3 > 0)) bien = REDUCE(a, d1, d2, d3) == 0;
  };
  auto borra = [&](std::initializer_list<const char*> nombres) {
    for (const char* a : nombres)
      if (bien) bien = BORRA(a) == 0;
  };
  if (m.NPUN < Capacidad) {
    // A special drawing always has points: at least one row is kept.
    const int n = std::max(1, m.NPUN);
    // With 8 points of 2 coordinates this takes off 992 rows and 1 column, leaving 8 by 2.
    reduce("CPUN", Capacidad - n, 3 - coordenadas);
    for (const char* a : {"NUPU", "ITPU", "ICPU", "IEPU", "EPUN"}) reduce(a, Capacidad - n);
  }
  if (m.NLIN < 1)
    borra({"LINS", "ITLI", "ICLI", "IELI", "ELIN"});
  else if (m.NLIN < Capacidad)
    for (const char* a : {"LINS", "ITLI", "ICLI", "IELI", "ELIN"}) reduce(a, Capacidad - m.NLIN);
  if (m.NPOL < 1) {
    borra({"IPOL", "INPO", "NUPO", "ICPO", "EPOL"});
  } else if (m.NPOL < Capacidad) {
    // IPOL is sized by vertices, not polygons: 10 polygons with 40 vertices in all take 3960
    // entries off it and 990 rows off the other arrays.
    reduce("IPOL", Vertices - std::max(1, m.NVPO));
    for (const char* a : {"INPO", "NUPO", "ICPO", "EPOL"}) reduce(a, Capacidad - m.NPOL);
  }
  if (m.NPE < 1) {
    borra({"INPE", "ICPE", "ETPE"});
  } else if (m.NPE < Capacidad || m.carasPE < Caras || m.esquinasPE < Esquinas) {
    for (const char* a : {"INPE", "ICPE"}) reduce(a, Capacidad - m.NPE, Caras - m.carasPE, Esquinas - m.esquinasPE);
    reduce("ETPE", Capacidad - m.NPE);
  }
  if (!bien) return falla("Mp_Graficos_PU");
  return true;
}

}  // namespace

// Registering a code again replaces its routine, and an empty function removes it.
void FijaGraficosProblema(std::string_view problema, GraficosProblema rutina) {
  if (rutina)
    rutinas()[std::string(problema)] = std::move(rutina);
  else
    rutinas().erase(std::string(problema));
}

// Saves the current prefix pair, rebuilds the model from nothing, and restores the pair whether or
// not the build succeeded.
void mg_PU() {
  std::string p1, p2;
  if (COGPREF(p1, p2) != 0) {
    ErrorIrrecuperable("mg_PU");
    return;
  }
  auto& o = OpcionesDibujo;
  // The value is kept only while the legend is on, so a second call with it already off does not
  // overwrite it with 0.
  if (o.VerRango) {
    leyendaGuardada() = o.VerRango;
    o.VerRango = 0;
  }
  o.TextoModelo[0] = rellena("Geometría", 200);
  o.OrdenRango = 1;
  o.CodigosConstructores[3] = 1;
  BorraModelo();
  Mp_Graficos_PU();
  if (PONPREF(p1, p2) != 0) ErrorIrrecuperable("mg_PU");
  // The box is taken from the finished points, so it is skipped when EstadoProceso reports an
  // error.
  if (EstadoProceso == 0) MCajaCentro();
}

}  // namespace korvane

// The nodal forces ("FUNU") or reactions ("REAC") of the analysis drawn at the drawn,
// unselected nodes: the map's one component as arrows or moment arcs, scaled by the largest
// value of that component.
#include <algorithm>
#include <cmath>

#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "info/seleccion.h"
#include "view/layers/capas.h"

namespace korvane {

namespace {

// The order is the rule: entry k is component k + 1, the first three are forces, the last three
// moments, and k % 3 gives the axis.
constexpr const char* Palabras[6] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};

// The map word and its component number (1 to 6).
std::string palabraMapa() { return mismaPalabra(EstadoInterfaz.TipoMapa, "REAC") ? "REAC" : "FUNU"; }
// Clamped because the result less one indexes both the six values of a node and Palabras.
int componenteMapa(const std::string& palabra) {
  const int c = palabra == "REAC" ? ModeloDibujo.ComponenteReac : ExtensionModelo.componenteFunu;
  return std::clamp(c, 1, 6);
}

// A node counts when its "Dibujo" state is nonzero and its "Seleccion" state is zero.
bool dibujable(int nudo) {
  int d = 0, s = 0;
  EstadoNudo("Dibujo", nudo, d);
  if (!d) return false;
  EstadoNudo("Seleccion", nudo, s);
  return s == 0;
}

// The six values of every drawn, unselected node, asked once for the drawing; false after the
// message of the routine named.
struct ValoresNudos {
  // Runs parallel to v: the values of nudos[i] are v[6 * i] to v[6 * i + 5].
  std::vector<int> nudos;
  std::vector<double> v;  // six per node
  // Appends without clearing, so each reading needs a fresh object. The first node that fails ends
  // the reading and sets EstadoProceso to 1.
  bool lee(const capas::Nudos& nn, int estado, const std::string& palabra, const char* rutina) {
    for (int n = 1; n <= nn.mayor(); ++n) {
      if (!nn.hay(n) || !dibujable(n)) continue;
      int flags[6] = {};
      double x[6] = {};
      if (inf_funu(n, estado, palabra, flags, x) != 0) {
        AVISOT("ATENCION_NoA", std::string("En ") + rutina);
        EstadoProceso = 1;
        return false;
      }
      nudos.push_back(n);
      v.insert(v.end(), x, x + 6);
    }
    return true;
  }
};

// Only the pair of the component's own group is filled, while vmax runs over all six. With FX of 3
// and -5, a largest MZ of 20 and component 1: fmin = -5, fmax = 3, mmin = mmax = 0, vmax = 20.
void extremos(const ValoresNudos& vn, int componente, double& fmin, double& fmax, double& mmin,
              double& mmax, double& vmax) {
  vmax = 0;
  bool f = false, m = false;
  for (size_t i = 0; i < vn.nudos.size(); ++i) {
    const double* x = &vn.v[6 * i];
    for (int k = 0; k < 6; ++k) vmax = std::max(vmax, std::fabs(x[k]));
    const double c = x[componente - 1];
    double& lo = componente <= 3 ? fmin : mmin;
    double& hi = componente <= 3 ? fmax : mmax;
    bool& visto = componente <= 3 ? f : m;
    // The first value seeds both ends, so a range of 4 to 9 is not stretched to include 0.
    if (!visto) {
      lo = hi = c;
      visto = true;
    } else {
      lo = std::min(lo, c);
      hi = std::max(hi, c);
    }
  }
  if (!f) fmin = fmax = 0;
  if (!m) mmin = mmax = 0;
}

// The factors and the range of the map's component from its extremes.
void factores(double fmin, double fmax, double mmin, double mmax, double vmax, int componente,
              const std::string& palabra) {
  const double D = OpcionesDibujo.LongitudReferencia, m = EscalasCargas.MultFuerzas;
  if (componente > 3)
    RangoUniforme(mmax, mmin, 0.0, palabra);
  else
    RangoUniforme(fmax, fmin, 0.0, palabra);
  // A floor relative to the largest of all six components: one that is mere rounding noise beside
  // the others is not blown up to full-size arrows.
  const double bajo = 1e-6 * vmax;
  auto& e = EscalasCargas;
  // The largest force gets an arrow a quarter of D * m long. With D = 12, m = 1 and extremes -10
  // and 4, the factor is 3 / 10 = 0.3.
  e.fuerzaResultados = static_cast<float>(
      (D * m * 1.5 / 6) / static_cast<float>(std::max({std::fabs(fmin), std::fabs(fmax), bajo})));
  // The largest moment gets a radius of D * m / 18.
  e.momentoResultados =
      static_cast<float>((D * m / 18) / static_cast<float>(std::max({std::fabs(mmin), std::fabs(mmax), bajo})));
}

// The factor of a word, without computing it again; false for a word outside the six.
bool factorDe(std::string_view palabra, float& factor, char& eje) {
  // Only the first two characters decide. "MY" is k = 4, so it takes the moment factor and axis
  // "XYZ"[1] = 'Y'. Without a match, factor and eje keep the caller's values.
  const std::string_view dos = palabra.substr(0, std::min<size_t>(2, palabra.size()));
  for (int k = 0; k < 6; ++k)
    if (dos == Palabras[k]) {
      factor = k < 3 ? EscalasCargas.fuerzaResultados : EscalasCargas.momentoResultados;
      eje = "XYZ"[k % 3];
      return true;
    }
  std::string w(dos);
  w.resize(2, ' ');
  const std::string lineas[2] = {"En FactoresRepFuerzas", " Función: " + w + " no implementada"};
  AVISOS("ATENCION_NoA", lineas, 50, 2);
  return false;
}

}  // namespace

// On failure the four extremes stay as the caller passed them and EstadoProceso is 1, so callers
// test that before using them.
void ValsExtsFN(int estado, double& fmin, double& fmax, double& mmin, double& mmax,
                std::string_view palabra, int componente, double& vmax) {
  vmax = 0;
  capas::Nudos nn;
  ValoresNudos vn;
  if (!nn.lee()) {
    AVISOT("ATENCION_NoA", "En ValsExtsFN");
    EstadoProceso = 1;
    return;
  }
  if (!vn.lee(nn, estado, std::string(palabra), "ValsExtsFN")) return;
  extremos(vn, std::clamp(componente, 1, 6), fmin, fmax, mmin, mmax, vmax);
}

void CalcFactoresRepFuerzas(int estado) {
  const std::string palabra = palabraMapa();
  const int c = componenteMapa(palabra);
  double fmin = 0, fmax = 0, mmin = 0, mmax = 0, vmax = 0;
  ValsExtsFN(estado, fmin, fmax, mmin, mmax, palabra, c, vmax);
  // Keeps the former factors and range when the values could not be read.
  if (EstadoProceso != 0) return;
  factores(fmin, fmax, mmin, mmax, vmax, c, palabra);
}

// The factors are computed from the map's component; palabra only picks which of the two is
// returned, and the axis.
void FactoresRepFuerzas(float& factor, std::string_view palabra, char& eje, int& correcto, int estado) {
  correcto = 1;
  CalcFactoresRepFuerzas(estado);
  factorDe(palabra, factor, eje);
}

// Reads all values first, since the scale needs the extremes before the first arrow. Values are
// only queued by rotula; capas::escribeRotulos writes them later, clear of the strokes that flecha
// records.
void RepFuerzasNudos(int estado) {
  const auto& o = OpcionesDibujo;
  const std::string palabra = palabraMapa();
  const int c = componenteMapa(palabra);
  capas::Nudos nn;
  ValoresNudos vn;
  if (!nn.lee()) {
    AVISOT("ATENCION_NoA", "En RepFuerzasNudos");
    EstadoProceso = 1;
    return;
  }
  if (!vn.lee(nn, estado, palabra, "RepFuerzasNudos")) return;
  // The extremes and factors once for the drawing: they do not change from node to node.
  double fmin = 0, fmax = 0, mmin = 0, mmax = 0, vmax = 0;
  extremos(vn, c, fmin, fmax, mmin, mmax, vmax);
  factores(fmin, fmax, mmin, mmax, vmax, c, palabra);
  float f = 0;
  char eje = ' ';
  factorDe(Palabras[c - 1], f, eje);
  const double deformada = ExtensionModelo.FactorDeformada;
  for (size_t i = 0; i < vn.nudos.size(); ++i) {
    const double v = vn.v[6 * i + static_cast<size_t>(c) - 1];
    // Written as a negation so that a NaN is skipped along with the near-zero values.
    if (!(std::fabs(v) > 1e-10)) continue;
    float P[3];
    // Points lie on the deformed shape when the factor is positive, which asks for displacements
    // and can fail; arrows already drawn then remain.
    if (!nn.punto(vn.nudos[i], estado, deformada, P)) {
      AVISOT("ATENCION_NoA", "En RepFuerzasNudos");
      EstadoProceso = 1;
      return;
    }
    int color = 0, nivel = 0;
    ColorValorVista(static_cast<float>(v), color, nivel);
    if (c <= 3) {
      float T[3] = {P[0], P[1], P[2]};
      // The head stays at the node and the tail moves back along the axis. With f = 0.3 and v =
      // -10 the tail lies at +3, so the arrow points to the negative side.
      T[c - 1] -= static_cast<float>(f * v);
      capas::flecha(nullptr, T, P, o.GrosorCargas, 0.25f, 3.0f, color);
    } else {
      // Components 4 to 6 become axes 1 to 3. The radius carries only the size; the sign of the
      // step carries the sense of turning.
      capas::ArcoMomento(nullptr, P, c - 3, std::fabs(static_cast<float>(f * v)),
                         v > 0 ? capas::PasoArcoNudos : -capas::PasoArcoNudos, o.GrosorCargas, color);
    }
    if (o.ValoresResultados) capas::rotula(P, static_cast<float>(v));
  }
}

}  // namespace korvane

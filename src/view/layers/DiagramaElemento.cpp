// Result diagrams along the bars: what the map means for an element (function, component,
// local plane, scale), its values at the stations, and the graded line, line diagram or filled
// diagram drawn in the element's local plane.
#include <algorithm>
#include <cmath>

#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "info/seleccion.h"
#include "platform/rt/tipos_elemento.h"
#include "view/layers/capas.h"

namespace korvane {

DiagramasKorvane Diagramas;

namespace {

std::string cuatro(std::string_view t) {
  std::string r(t.substr(0, std::min<size_t>(4, t.size())));
  r.resize(4, ' ');
  return r;
}

bool tipoElemento(int elemento, std::string& tipo) {
  int numero = 0;
  return capas::tipoElemento(elemento, numero, tipo);
}

// The kind of a bar that carries diagrams, one in space; nullptr for any other element.
const TipoElemento* barraConDiagrama(const std::string& tipo) {
  const TipoElemento* t = tipoDeElemento(tipo);
  return t != nullptr && t->barraEspacial() ? t : nullptr;
}

int colorDe(double v) {
  int c = 0, nivel = 0;
  ColorValorVista(static_cast<float>(v), c, nivel);
  return c;
}

// The nodes' places for the diagram drawing in progress (read once for it), and the lines
// that a drawing of many bars leaves for its end.
struct Trazo {
  float a[3], b[3];
  int colores[2];
  float ancho;
};
struct NudosDibujo {
  bool enDibujo = false, leidos = false, bien = false;
  capas::Nudos nudos;
  // Every change of line width costs the display list a block of its own: in a drawing, the
  // diagram lines and the bars' axes of all the elements follow their ordinates (each set in
  // the order the elements come), three widths for the whole drawing instead of three an
  // element. What one element draws keeps its order: ordinates, diagram line, axis; only
  // where lines of two elements cross could the one drawn first differ.
  std::vector<Trazo> lineas, ejes;
};
NudosDibujo& nudosDibujo() {
  static NudosDibujo n;
  return n;
}
const capas::Nudos* nudosDiagrama() {
  NudosDibujo& n = nudosDibujo();
  if (!n.enDibujo || !n.leidos) {
    n.bien = n.nudos.lee();
    n.leidos = true;
  }
  return n.bien ? &n.nudos : nullptr;
}

constexpr const char* ComponentesEsfuerzo[6] = {"N   ", "Vy  ", "Vz  ", "T   ", "My  ", "Mz  "};
constexpr char EjesEsfuerzo[6] = {'y', 'y', 'z', 'y', 'z', 'y'};
constexpr const char* ComponentesTension[6] = {"SxE ", "Pa1E", "Pa2E", "TxyE", "TxzE", "TEVM"};

}  // namespace

void EmpiezaDibujoDiagramas() {
  NudosDibujo& n = nudosDibujo();
  n.enDibujo = true;
  n.leidos = false;
}

void TerminaDibujoDiagramas() {
  NudosDibujo& n = nudosDibujo();
  for (const auto* v : {&n.lineas, &n.ejes})
    for (const Trazo& t : *v) kvM_Segmento(1, t.colores, t.a, t.b, t.ancho);
  n.lineas = {};
  n.ejes = {};
  n.enDibujo = false;
  n.leidos = false;
  n.nudos = capas::Nudos{};
}

void CalcFactoresDiagramas() {
  const auto& r = RangoColores;
  const int m = std::max(1, NivelesEnUso() - 2);
  double M = std::max({1e-12, std::fabs(static_cast<double>(r.UmbralesDibujo[1])),
                       std::fabs(static_cast<double>(r.UmbralesDibujo[m]))});
  // The range of a force or stress map comes from the bars' end values: a law whose extreme
  // lies inside the bar (the mid-span moment of a simply supported beam, whose ends are 0)
  // would be drawn at a scale made for the ends, off the screen. The laws' extremes over the
  // drawn bars count too.
  const std::string mapa = TipoMapaDibujo();
  if (mapa == "ESFU" || mapa == "TENS") {
    const bool esf = mapa == "ESFU";
    const int k = esf ? (std::max(1, ExtensionModelo.componenteEsfu) - 1) % 6 + 1
                      : std::clamp(ExtensionModelo.componenteTens, 1, 6);
    const int estado = OpcionesDibujo.EstadoCarga;
    if ((esf && HayLeyesEsfuerzos()) || (!esf && HayLeyesTensiones()))
      for (int e = 1; e <= Contadores.NE; ++e) {
        int d = 0;
        EstadoElemento("Dibujo", e, d);
        if (!d) continue;
        double ext[2] = {0.0, 0.0};
        if (esf)
          PuntosLeyEsfs(e, estado, k, ext);
        else
          PuntosLeyTens(e, estado, k, ext);
        if (std::isfinite(ext[0]) && std::isfinite(ext[1])) M = std::max({M, std::fabs(ext[0]), std::fabs(ext[1])});
      }
  }
  M = std::min(M, 1e12);
  const double D = OpcionesDibujo.LongitudReferencia, tp = ExtensionModelo.TamPixel;
  Diagramas.EscalaBaseDiagramas =
      static_cast<float>(EscalasCargas.MultDiagramas * std::max(D / 5.0, 50.0 * tp) / M);
}

void FactoresDiagramas(int elemento, std::string& funcion, std::string& componente, char& eje,
                       int& uniforme) {
  int sel = 0, mostrado = 0;
  EstadoElemento("Seleccion", elemento, sel);
  EstadoElemento("Mostrado", elemento, mostrado);
  if (sel || mostrado) {
    funcion = componente = "SELE";
    eje = 'x';
    uniforme = 1;
    return;
  }
  std::string tipo;
  if (!tipoElemento(elemento, tipo)) {
    AVISOT("ATENCION_NoA", "En FactoresDiagramas");
    return;
  }
  const TipoElemento* barra = barraConDiagrama(tipo);
  uniforme = 1;
  auto& d = Diagramas;
  d.EscalaDiagrama = d.EscalaBaseDiagramas;
  const std::string mapa = TipoMapaDibujo();
  const auto& x = ExtensionModelo;
  const auto& o = OpcionesDibujo;
  funcion = mapa;
  if (mapa == "GEOM") return;
  if (mapa == "REST") {
    // No component of its own: the values lie in the local x-y plane.
    componente = mapa;
    eje = 'y';
    uniforme = 0;
  } else if (mapa == "PROP" || mapa == "MATE") {
    componente = std::to_string(std::max(1, mapa == "PROP" ? o.IndicePropiedad : o.IndiceMaterial));
    eje = 'y';
  } else if (mapa == "REAC" || mapa == "FUNU") {
    componente = "    ";
    eje = 'y';
  } else if (mapa == "ESFU") {
    const int k = (std::max(1, x.componenteEsfu) - 1) % 6;
    componente = (k == 1 && barra != nullptr && barra->articulada()) ? "DEDN" : ComponentesEsfuerzo[k];
    eje = EjesEsfuerzo[k];
    d.EscalaDiagrama = SignoComponentes[static_cast<size_t>(k)] * d.EscalaBaseDiagramas;
    uniforme = 0;
  } else if (mapa == "TENS") {
    if (barra == nullptr) {
      AVISOT("ATENCION_NoA", " Tipo de elemento: " + tipo + " no válido");
      EstadoProceso = 1;
      AVISOT("ATENCION_NoA", "En FactoresDiagramas");
      return;
    }
    const int s = x.componenteTens;
    const bool valido = barra->rigida() ? (s >= 1 && s <= 6) : (s == 1 || s == 2 || s == 3 || s == 6);
    if (valido) componente = ComponentesTension[s - 1];
    eje = 'y';
    uniforme = barra->articulada() ? 1 : 0;
  } else if (mapa == "DESP") {
    componente = std::to_string(x.componenteDesp);
    eje = 'y';
    uniforme = 0;
  } else {
    AVISOT("ATENCION_NoA", " Función: " + mapa + " no implementada");
  }
}

void DatosLeyes(std::string_view funcion, std::string_view componente, int elemento, int estado,
                int n, float* valores, int punto) {
  for (int j = 0; j < n; ++j) valores[j] = 0.0f;
  std::string tipo;
  if (!tipoElemento(elemento, tipo)) {
    ErrorIrrecuperable("DatosLeyes");
    return;
  }
  const std::string f = cuatro(funcion), c = cuatro(componente);
  auto todos = [&](double v) {
    for (int j = 0; j < n; ++j) valores[j] = static_cast<float>(v);
  };
  if (f == "ESFU") {
    if (!HayLeyesEsfuerzos()) {
      AVISOT("SEGUIR", "En DatosLeyes: Leyes de esfuerzos no calculadas. Se calculan");
      CalculoLeyesEsfuerzos("Todos");
      if (EstadoProceso != 0) return;
    }
    int k = 0;
    for (int i = 0; i < 6; ++i)
      if (c == ComponentesEsfuerzo[i]) k = i + 1;
    if (c == "DEDN") {
      const TipoElemento* barra = barraConDiagrama(tipo);
      if (barra != nullptr && barra->articulada()) k = 2;
    }
    if (k == 0) {
      AVISOT("ATENCION_NoA", "En DatosLeyes. Leyes de esfuerzos tipo: " + c + " no implementadas");
      return;
    }
    // The stations are the law's points.
    LeyEsfsEnPuntos(elemento, estado, k, n, valores);
  } else if (f == "TENS") {
    if (!HayLeyesTensiones()) {
      AVISOT("SEGUIR", "En Datos leyes; Tensiones no calculadas. Se calculan ahora");
      CalculoLeyesTensiones("Todos");
      if (EstadoProceso != 0) return;
    }
    int k = 0;
    for (int i = 0; i < 6; ++i)
      if (c == ComponentesTension[i]) k = i + 1;
    if (k == 0) {
      AVISOT("ATENCION_NoA", "En Datos Leyes: Tensiones tipo: " + c + " no implementadas");
      return;
    }
    if (punto < -2 || punto > 4) return;
    float v[4 * kPuntosLey] = {};
    LeyTensEnPuntos(elemento, estado, k, n, v);
    for (int j = 0; j < std::min(n, kPuntosLey); ++j) {
      const float* c4 = v + 4 * j;
      const float mx = std::max({c4[0], c4[1], c4[2], c4[3]}), mn = std::min({c4[0], c4[1], c4[2], c4[3]});
      valores[j] = punto >= 1 ? c4[punto - 1] : punto == -1 ? mx : punto == -2 ? mn : (std::fabs(mn) > std::fabs(mx) ? mn : mx);
    }
  } else if (f == "GEOM" || f == "CARG") {
    return;
  } else if (f == "PROP" || f == "MATE") {
    int e[32] = {};
    double d[24] = {};
    std::string t;
    if (f == "PROP" ? !capas::seccionElemento(elemento, d) : Inf_elems(elemento, "PROM", e, d, t) != 0) {
      ErrorIrrecuperable("DatosLeyes");
      return;
    }
    const int k = std::clamp(std::atoi(c.c_str()), 1, f == "PROP" ? 22 : 8);
    todos(d[k - 1]);
  } else if (f == "REST") {
    int ival = 0, r = 0, est = 0;
    double rval = 0;
    std::string t;
    if (inf_rests(elemento, 0, "MRTE", ival, rval, t) != 0) {
      ErrorIrrecuperable("DatosLeyes");
      return;
    }
    if (ival < 1) return;
    if (inf_rests(ival, 0, "RDRT", r, rval, t) != 0 || inf_rests(r, 0, "ESTR", est, rval, t) != 0) {
      ErrorIrrecuperable("DatosLeyes");
      return;
    }
    if (est != 1) return;
    if (inf_rests(r, 0, "RESD", ival, rval, t) != 0) {
      ErrorIrrecuperable("DatosLeyes");
      return;
    }
    todos(rval);
  } else if (f == "DESP") {
    int nn[2] = {};
    if (!capas::nudosElemento(elemento, nn[0], nn[1])) {
      ErrorIrrecuperable("DatosLeyes");
      return;
    }
    const int k = std::atoi(c.c_str());
    double w[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      double u[6] = {};
      int m = 0;
      if (inf_desp(nn[i], estado, "DESN", &m, u) != 0) {
        ErrorIrrecuperable("DatosLeyes");
        return;
      }
      w[i] = (k >= 1 && k <= 6) ? u[k - 1] : std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    }
    for (int j = 1; j <= n; ++j)
      valores[j - 1] = static_cast<float>(n > 1 ? w[0] + (j - 1) * (w[1] - w[0]) / (n - 1) : w[0]);
  } else if (f == "SELE") {
    // The shown or selected element keeps the colours the model gives it: nothing to say.
    return;
  } else {
    AVISOT("SEGUIR", "En DatosLeyes: Funciones tipo: " + f + " no implementadas");
  }
}

void DiagramaElemento(std::string_view modo, int estado, int elemento) {
  const auto& o = OpcionesDibujo;
  const auto& e = EstadoInterfaz;
  if (mismaPalabra(e.TipoMapa, "GEOM")) return;
  const bool graduadas = mismaPalabra(modo, "LineasGraduadas"), lineales = mismaPalabra(modo, "DiagramasLineales"),
             solidos = mismaPalabra(modo, "DiagramasSolidos"), activos = mismaPalabra(modo, "Activos");
  if ((graduadas && (!e.modeloLineas || !o.LineasGraduadas)) || (lineales && !o.DiagramasLineales) ||
      (solidos && !o.DiagramasSolidos) || !(o.LineasGraduadas || o.DiagramasLineales || o.DiagramasSolidos))
    return;
  if (activos && o.LineasGraduadas && e.modeloSolido) return;
  std::string funcion, componente = "    ";
  char eje = 'y';
  int uniforme = 1;
  FactoresDiagramas(elemento, funcion, componente, eje, uniforme);
  if (EstadoProceso != 0 || funcion == "SELE") return;
  const int N = (o.DiagramasSolidos && uniforme) ? 2 : kPuntosLey;
  // The element: its kind, ends (moved with the deformed shape), length and reference vector.
  std::string tipo;
  int nn[2] = {};
  float P1[3], P2[3];
  // Only bars carry diagrams.
  if (!tipoElemento(elemento, tipo)) {
    ErrorIrrecuperable("DiagramaElemento");
    return;
  }
  const TipoElemento* clase = barraConDiagrama(tipo);
  if (clase == nullptr) return;
  const capas::Nudos* nudos = nudosDiagrama();
  const double def = ExtensionModelo.FactorDeformada;
  double largo = 0;
  float K[3] = {0, 0, 0};
  if (!nudos || !capas::nudosElemento(elemento, nn[0], nn[1]) || !nudos->punto(nn[0], estado, def, P1) ||
      !nudos->punto(nn[1], estado, def, P2) || !capas::largoElemento(elemento, largo) ||
      !capas::ejeKElemento(elemento, K)) {
    AVISOT("SEGUIR", "** ERROR ** en representación de Diagramas");
    EstadoProceso = 0;
    return;
  }
  const double L = std::sqrt(std::pow(double(P2[0]) - P1[0], 2) + std::pow(double(P2[1]) - P1[1], 2) +
                             std::pow(double(P2[2]) - P1[2], 2));
  // The frame is applied to the points on the way in, so that the segments and faces of every
  // element stay in the drawing kit's batches.
  capas::Marco M = capas::Marco::Elemento(P1, P2, K, elemento);
  if (eje == 'z') M.giraX(90.0);
  auto global = [&](double x, double h, float g[3]) {
    const float l[3] = {static_cast<float>(x), static_cast<float>(h), 0.0f};
    M.aplica(l, g);
  };
  const bool tension = funcion == "TENS" && (o.DiagramasLineales || o.DiagramasSolidos);
  const float sigma = Diagramas.EscalaDiagrama, H = o.AlturaDiagramas;
  // Each station placed and classified once: its place on the bar's axis, the tip of its
  // ordinate and the colour of its value serve every line and face that meets there.
  float w[kPuntosLey];
  double xs[kPuntosLey];
  int col[kPuntosLey];
  float ejeP[kPuntosLey][3], punta[kPuntosLey][3];
  for (int j = 0; j < N; ++j) {
    xs[j] = j * L / (N - 1);
    global(xs[j], 0, ejeP[j]);
  }
  // The style this call draws: a style word its own, "Activos" the first switched on.
  const int estilo = graduadas ? 1 : lineales ? 2 : solidos ? 3
                   : o.LineasGraduadas ? 1 : o.DiagramasLineales ? 2 : 3;
  NudosDibujo& dibujo = nudosDibujo();
  // A line drawn now, or kept for the end of the drawing in progress.
  auto traza = [&](std::vector<Trazo>& v, const int colores[2], const float a[3], const float b[3], float ancho) {
    if (!dibujo.enDibujo) return kvM_Segmento(1, colores, a, b, ancho);
    v.push_back({{a[0], a[1], a[2]}, {b[0], b[1], b[2]}, {colores[0], colores[1]}, ancho});
  };
  const int ultimo = N - 1;
  for (int pasada = 0; pasada < (tension ? 2 : 1); ++pasada) {
    const int punto = tension ? -1 - pasada : 0;
    DatosLeyes(funcion, componente, elemento, estado, N, w, punto);
    if (EstadoProceso != 0) return;
    for (int j = 0; j < N; ++j) {
      col[j] = colorDe(w[j]);
      if (estilo != 1) global(xs[j], sigma * w[j], punta[j]);
    }
    for (int j = 0; j + 1 < N && estilo != 2; ++j) {
      const int colores[2] = {col[j], col[j + 1]};
      const float *a = ejeP[j], *b = ejeP[j + 1];
      if (estilo == 1) {
        kvM_Segmento(1, colores, a, b, H);
        continue;
      }
      const float *c = punta[j + 1], *q = punta[j];
      const float coor[12] = {a[0], b[0], c[0], q[0], a[1], b[1], c[1], q[1], a[2], b[2], c[2], q[2]};
      const int cs[4] = {colores[0], colores[1], colores[1], colores[0]};
      int& solido = EstadoInterfaz.modeloSolido;
      const int antes = solido;
      solido = 1;
      kvM_Poligono(cs, coor, 4, 4, 0, "");
      solido = antes;
    }
    // The line diagram by line width, each width in one batch of the kit: the ordinates, then
    // the closing lines and the diagram line, then the bar's axis.
    if (estilo == 2) {
      for (int j = 1; j < ultimo; ++j) {
        const int mismos[2] = {col[j], col[j]};
        kvM_Segmento(1, mismos, ejeP[j], punta[j], 0.25f * H);
      }
      const int ci[2] = {col[0], col[1]};
      traza(dibujo.lineas, ci, ejeP[0], punta[0], 0.5f * H);
      const int cf[2] = {col[ultimo - 1], col[ultimo]};
      traza(dibujo.lineas, cf, ejeP[ultimo], punta[ultimo], 0.5f * H);
      for (int j = 0; j < ultimo; ++j) {
        const int colores[2] = {col[j], col[j + 1]};
        traza(dibujo.lineas, colores, punta[j], punta[j + 1], 0.5f * H);
      }
    }
    if (estilo != 1 && !e.modeloSolido) {
      const int barra[2] = {o.ColorElementos, o.ColorElementos};
      float b[3];
      global(L, 0, b);
      traza(dibujo.ejes, barra, ejeP[0], b, estilo == 2 ? o.AnchoElementos : H);
    }
    if (o.ValoresResultados) {
      const float alto = estilo == 1 ? 0.0f : sigma;
      if (N == 2) {
        const float l[3] = {static_cast<float>(L / 2), 0.0f, 0.0f};
        capas::rotula(&M, l, 0.5f * (w[0] + w[1]));
      } else {
        const int medio = N / 2;
        const float lm[3] = {static_cast<float>(xs[medio]), alto * w[medio], 0};
        if (!clase->articulada()) {
          const float l1[3] = {static_cast<float>(0.05 * largo), alto * w[0], 0};
          capas::rotula(&M, l1, w[0]);
        }
        capas::rotula(&M, lm, w[static_cast<size_t>(medio)]);
        if (!clase->articulada()) {
          const float lN[3] = {static_cast<float>(xs[ultimo] - 0.1 * largo), alto * w[ultimo], 0};
          capas::rotula(&M, lN, w[ultimo]);
        }
      }
    }
  }
}

}  // namespace korvane

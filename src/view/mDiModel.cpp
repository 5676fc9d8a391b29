// The drawing of the drawable model into the display list being compiled (or the picking
// pass): polygons, points with their symbols, lines or members with their section, the special
// items; every node and element named for picking while picking is on.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/seleccion.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "shape/shape.h"
#include "view/layers/capas.h"
#include "view/vista_interno.h"

namespace korvane {

// Works from one set of arrays that mDiModel looks up once into Arreglos and passes to each
// drawing step; nothing is drawn if a required one is missing. Polygons come first, then points,
// lines and special items. In a picking pass each step loads a name before the geometry it belongs
// to, and Recorte discards what lies far from the pick region. EstadoProceso carries failures
// between the steps: an error in the polygons ends the drawing, while a line that fails is
// reported and the loop goes on to the next.
bool DiagramasEnBarras = false;

namespace {

using vista::ArregloMD;

// The name for whatever belongs to no node or element. It is the largest 32-bit value, far from
// the element numbers and the shifted node numbers used as names.
constexpr unsigned SinNombre = 4294967295u;

// Row i and column j count from 1 and the arrays lie by columns: with n1 = 10, row 3 of column 2
// is at offset 2 + 10 = 12.
int E(const ArregloMD& a, int i, int j = 1) { return enteroMD(a.p + (i - 1) + a.n1 * (j - 1)); }
float R(const ArregloMD& a, int i, int j = 1) { return realMD(a.p + (i - 1) + a.n1 * (j - 1)); }

struct Arreglos {
  ArregloMD CPUN, NUPU, ITPU, ICPU, IEPU, LINS, ITLI, ICLI, VALI, IELI, IPOL, INPO, ICPO, VAPO, NUPO,
      INPE, ICPE;
};

// In a picking pass only what lies near the pick region can be hit: the rest is left out before
// it reaches OpenGL (each name costs the selection mode a flush).
struct Recorte {
  bool activo = false;
  double m[16];         // projection (with the pick matrix) times model view, by columns
  double margen = 0.0;  // in normalised units: what a symbol or a line width adds
  void prepara(bool picking) {
    activo = picking;
    // Outside picking the matrix stays unset; cerca returns before using it.
    if (!activo) return;
    double pr[16], mv[16];
    gl::GetDoublev(gl::PROJECTION_MATRIX, pr);
    gl::GetDoublev(gl::MODELVIEW_MATRIX, mv);
    for (int c = 0; c < 4; ++c)
      for (int f = 0; f < 4; ++f) {
        double v = 0;
        for (int k = 0; k < 4; ++k) v += pr[f + 4 * k] * mv[k + 4 * c];
        m[f + 4 * c] = v;
      }
    // The pick region spans 2 units; a symbol reaches some 25 pixels from its node.
    const int lado = std::max(1, std::min(vista::RegionSeleccion[0], vista::RegionSeleccion[1]));
    // One pixel is 2 / lado units because the pick matrix stretches the region over the whole
    // range -1 to 1. The margin is 40 pixels: a region of 5 pixels gives 80 / 5 = 16 units.
    margen = 2.0 * 40.0 / lado;
  }
  // The normalised x, y of a point; false when it lies behind the eye (not culled then).
  bool ndc(const float p[3], double& x, double& y) const {
    const double cx = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
    const double cy = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
    const double cw = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
    if (cw <= 1e-12) return false;
    x = cx / cw, y = cy / cw;
    return true;
  }
  // True when the points (a box of them) may touch the region.
  bool cerca(const float (*p)[3], int n, double extra = 0.0) const {
    if (!activo) return true;
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (int i = 0; i < n; ++i) {
      double x, y;
      if (!ndc(p[i], x, y)) return true;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const double g = 1.0 + margen + extra;
    // Compares the box of the points with the region, not the points themselves. A bar with ends
    // at x = -50 and x = 50 is kept although neither end is near, since its middle may cross the
    // region.
    return x1 >= -g && x0 <= g && y1 >= -g && y0 <= g;
  }
};

void punto(const Arreglos& a, int i, float p[3]) {
  for (int k = 0; k < 3; ++k) p[k] = k < a.CPUN.n2 ? R(a.CPUN, i, k + 1) : 0.0f;
}

bool esMapa(const char* t) { return mismaPalabra(EstadoInterfaz.TipoMapa, t); }

void poligonos(const Arreglos& a, bool valores, bool picking, const Recorte& recorte) {
  auto& o = OpcionesDibujo;
  auto& m = ModeloDibujo;
  const int NPOL = a.INPO.n1;
  if (esMapa("GEOM")) {
    valores = false;
    // The single colour is written into the ICPO array itself, not into a local copy, so the
    // previous polygon colours are lost. The loop below then reads it like any other colour.
    for (int p = 1; p <= NPOL; ++p)
      for (int k = 1; k <= a.ICPO.n2; ++k) enteroMD(a.ICPO.p + (p - 1) + a.ICPO.n1 * (k - 1)) = o.ColorElementos;
  }
  const bool desp = esMapa("DESP");
  if (desp) valores = false;
  // The element of each polygon, for its name.
  std::vector<int> elemento(static_cast<size_t>(NPOL) + 1, 0);
  if (a.NUPO.hay)
    for (int e = 1; e <= a.NUPO.n1; ++e) {
      const int q = E(a.NUPO, e);
      // NUPO gives the polygon of each element, and this inverts it. If two elements name the same
      // polygon the later one is kept; 0 marks a polygon without an element.
      if (q >= 1 && q <= NPOL) elemento[static_cast<size_t>(q)] = e;
    }
  float xyz[30];
  auto vertices = [&](int p, int& nv) {
    // The cap matches the ten places per coordinate in xyz, where x starts at 0, y at 10 and z at
    // 20.
    nv = std::min(E(a.INPO, p, 1), 10);
    const int s = E(a.INPO, p, 2);
    for (int k = 0; k < nv; ++k) {
      // A place past the end of IPOL gives point 0, and a point number out of range leaves the
      // vertex at the origin instead of reading outside CPUN.
      const int i = s + k <= a.IPOL.n1 ? E(a.IPOL, s + k) : 0;
      float q[3] = {0, 0, 0};
      if (i >= 1 && i <= a.CPUN.n1) punto(a, i, q);
      xyz[k] = q[0], xyz[10 + k] = q[1], xyz[20 + k] = q[2];
    }
  };
  if (o.BordesSolidos) {
    vista::color(o.ColorBordes);
    // The edges use the true vertices: neither the shrinking of the polygons nor the picking cull
    // is applied to them.
    for (int p = 1; p <= NPOL; ++p) {
      int nv = 0;
      vertices(p, nv);
      gl::Begin(gl::LINE_LOOP);
      for (int k = 0; k < nv; ++k) gl::Vertex3f(xyz[k], xyz[10 + k], xyz[20 + k]);
      gl::End();
    }
  }
  m.avisosPoligonos = 0;
  for (int p = 1; p <= NPOL; ++p) {
    if (p >= 5000 && p % 5000 == 0) {
      char t[96];
      std::snprintf(t, sizeof t, "Dibujo polígonos. kpol:%8d/%8d", p, NPOL);
      BarraEstado(6, "TEXTO", t);
      ++m.avisosPoligonos;
      ProcesarMensaje();
      // EstadoProceso is looked at only here, at polygons 5000, 10000 and so on, so a stop takes
      // effect at the next of these and skips the isoline too.
      if (EstadoProceso != 0) return;
    }
    // Plates are picked by their element as bars are.
    if (picking && o.PunteroElementos) gl::LoadName(elemento[static_cast<size_t>(p)] > 0 ? elemento[static_cast<size_t>(p)] : SinNombre);
    int nv = 0;
    vertices(p, nv);
    if (recorte.activo) {
      float q[10][3];
      for (int k = 0; k < nv; ++k) q[k][0] = xyz[k], q[k][1] = xyz[10 + k], q[k][2] = xyz[20 + k];
      if (!recorte.cerca(q, nv)) continue;
    }
    float v[10];
    int c[10];
    const int s = E(a.INPO, p, 2);
    for (int k = 0; k < nv; ++k) {
      if (desp) {
        // The deformed shape: each vertex point takes its own colour.
        const int i = s + k <= a.IPOL.n1 ? E(a.IPOL, s + k) : 0;
        c[k] = i >= 1 && i <= a.ICPU.n1 ? E(a.ICPU, i) : 0;
      } else if (valores) {
        // Either v or c is filled, never both, and the same flag chooses the call that reads it
        // further down.
        v[k] = k < a.VAPO.n2 ? R(a.VAPO, p, k + 1) : 0.0f;
      } else {
        c[k] = k < a.ICPO.n2 ? E(a.ICPO, p, k + 1) : 0;
      }
    }
    if (o.MallaImplosionada) {
      float g[3] = {0, 0, 0};
      for (int k = 0; k < nv; ++k)
        for (int d = 0; d < 3; ++d) g[d] += xyz[10 * d + k] / static_cast<float>(nv);
      const float f = o.FactorImplosion;
      // Moves each vertex the fraction f of the way to the mean of the vertices. With f = 0.1,
      // vertices at 0 and 10 and a mean of 5 go to 0.5 and 9.5, which opens a gap between
      // neighbours.
      for (int k = 0; k < nv; ++k)
        for (int d = 0; d < 3; ++d) xyz[10 * d + k] += f * (g[d] - xyz[10 * d + k]);
    }
    if (valores)
      kvM_PoligonoValores(v, xyz, 10, nv, 0, "long");
    else
      kvM_Poligono(c, xyz, 10, nv, 0, "long");
  }
  BarraEstado(6, "TEXTO", "Fin dibujo polígonos");
  // The reference isoline while an optimisation with isolines runs.
  if (OPTIMISO.DIBISO != 0) {
    BarraEstado(6, "TEXTO", "Dibujo isolíneas ...");
    kvM_Isolinea(texto8(OPTIMISO.REFISO), static_cast<float>(historiaIso.ValRefIso),
                 o.GamaGrises ? GRIS_O : BLANCO, 0.1f);
    BarraEstado(6, "TEXTO", "Fin Dibujo isolíneas");
  }
}

void puntos(const Arreglos& a, bool toef, bool picking, const Recorte& recorte) {
  const auto& o = OpcionesDibujo;
  const int NPUN = a.CPUN.n1;
  for (int i = 1; i <= NPUN && EstadoProceso == 0; ++i) {
    const int n = E(a.NUPU, i);
    float p[3];
    punto(a, i, p);
    if (recorte.activo && !recorte.cerca(&p, 1)) continue;
    int sel = 0, mos = 0;
    if (toef) {
      EstadoNudo("Seleccion", n, sel);
      EstadoNudo("Mostrado", n, mos);
      // Node names start above MaxElementosModelo so that node 7 and element 7 give different
      // names in the same pass.
      if (o.PunteroNudos) gl::LoadName(static_cast<unsigned>(n) + static_cast<unsigned>(MaxElementosModelo));
    }
    // A node without a symbol of its own (the nodes of plane elements) is still a point to pick.
    if (picking && o.PunteroNudos) {
      const float c[4] = {0, 0, 0, 1};
      gl::LotePunto(1.0f, p, c);
    }
    if (!sel && !mos) {
      EP_EF_XY(toef ? n : i, E(a.ITPU, i), E(a.ICPU, i), R(a.IEPU, i), p[0], p[1], p[2]);
      continue;
    }
    // The drawing mode is saved before it is changed, because modeloSolido is then set directly.
    // The recovery after the symbol keeps the forced solid mode from reaching the nodes and lines
    // that follow.
    ActMenusDibujo("GuardarModeloDibujo");
    ActMenusDibujo("DesactivarModeloDibujo");
    EstadoInterfaz.modeloSolido = 1;
    EP_EF_XY(n, 2500, sel ? o.ColorMarcadoPuntos : o.ColorMostradoPuntos, R(a.IEPU, i), p[0], p[1], p[2]);
    ActMenusDibujo("RecuperarModeloDibujo");
  }
}

void lineas(const Arreglos& a, bool toef, bool picking, const Recorte& recorte) {
  const auto& o = OpcionesDibujo;
  const auto& e = EstadoInterfaz;
  const int NLIN = a.LINS.n1;
  const bool desp = esMapa("DESP");
  const bool cuerpos = e.modeloSolido || e.solidoConAristas || e.modeloAlambre || e.modeloPuntos;
  // The diagram takes the bar's place only where the diagram layer draws one: graded lines
  // alone draw nothing in the solid model (the bodies carry the colours there).
  const bool diagramas = (o.DiagramasLineales || o.DiagramasSolidos || o.LineasGraduadas) &&
                         !(o.LineasGraduadas && e.modeloSolido) && PasoDibujoFijado("DiagramasModelo") &&
                         DiagramasEnBarras;
  // Under these maps a diagram does not replace the bars, so they are drawn as plain segments.
  const bool sinDiagrama = esMapa("FUNU") || esMapa("REAC") || esMapa("GEOM") || esMapa("PROP") || esMapa("REST");
  const float F = o.FactorPerfiles;
  for (int l = 1; l <= NLIN; ++l) {
    const int el = E(a.LINS, l, 3);
    int sel = 0, mos = 0;
    if (toef) {
      EstadoElemento("Seleccion", el, sel);
      EstadoElemento("Mostrado", el, mos);
      if (o.PunteroElementos) gl::LoadName(static_cast<unsigned>(el));
    }
    const int t = E(a.ITLI, l);
    const int i1 = E(a.LINS, l, 1), i2 = E(a.LINS, l, 2);
    // Both ends must be rows of CPUN, because punto does not check the index it is given.
    if (i1 < 1 || i1 > a.CPUN.n1 || i2 < 1 || i2 > a.CPUN.n1) continue;
    float P1[3], P2[3];
    punto(a, i1, P1);
    punto(a, i2, P2);
    if (recorte.activo) {
      const float q[2][3] = {{P1[0], P1[1], P1[2]}, {P2[0], P2[1], P2[2]}};
      if (!recorte.cerca(q, 2)) continue;
    }
    // Kinds 2, 3 and 4 skip the body and are drawn as plain segments further down, as are all
    // lines of kind below 10 when no body mode is on.
    if (toef && t != 2 && t != 3 && t != 4 && cuerpos) {
      int colores[2] = {E(a.ICLI, l, 1), E(a.ICLI, l, 2)};
      // The deformed shape is coloured by point, so the two ends take their colours from ICPU
      // instead of the line's own pair.
      if (desp) colores[0] = E(a.ICPU, i1), colores[1] = E(a.ICPU, i2);
      float valores[2] = {0, 0};
      if (a.VALI.hay) valores[0] = R(a.VALI, l, 1), valores[1] = R(a.VALI, l, 2);
      if (sel || mos) {
        colores[0] = colores[1] = sel ? o.ColorMarcado : o.ColorMostrado;
        valores[0] = valores[1] = 0;
      }
      int bandera = 1;
      const int antes = EstadoProceso;
      // Cleared so that the test after the call sees only this element's failure. On success the
      // earlier value is put back, so an error from before the loop is not lost.
      EstadoProceso = 0;
      RepElems3D(el, P1, P2, t, R(a.IELI, l), colores, valores, bandera);
      if (EstadoProceso != 0) {
        const std::vector<std::string> m = {"Error dimodel-Líneas 1", "Error en dibujo del modelo (DiModel-Líneas 1)",
                                            "   Linea: " + vista::enteroDerecha(l, 4)};
        AVISOS("SEGUIR", m, 80, 3);
        continue;
      }
      EstadoProceso = antes;
      // bandera goes in as 1 and comes back 0 when the element needs nothing more. Any other value
      // lets the line go on to the simpler drawing below.
      if (bandera == 0) {
        EjesElementos(el);
        continue;
      }
    }
    // These kinds never become plain segments: the loop moves on whatever bandera holds after the
    // call.
    if (t >= 10) {
      const int colores[2] = {E(a.ICLI, l, 1), E(a.ICLI, l, 2)};
      const float valores[2] = {0, 0};
      int bandera = 1;
      RepElems3D(l, P1, P2, t, R(a.IELI, l), colores, valores, bandera);
      if (EstadoProceso != 0) AVISOT("SEGUIR", "Error en dibujo del modelo (dimodel-Líneas 1");
      continue;
    }
    int color = o.ColorElementos, estilo = o.EstiloElementos;
    float ancho = F * o.AnchoElementos;
    // The order decides: the undeformed style wins over marking, and marking wins over the
    // diagram. A selected bar is therefore still drawn where a diagram would replace it, and in a
    // picking pass bars are drawn regardless of diagrams so that they can be hit.
    if (o.VerNoDeformada) {
      color = o.ColorNoDeformada, ancho = F * o.AnchoNoDeformada, estilo = o.EstiloNoDeformada;
    } else if (sel || mos) {
      color = sel ? o.ColorMarcado : o.ColorMostrado, ancho = F * o.AnchoMarcado, estilo = o.EstiloMarcado;
    } else if (diagramas && !picking && !sinDiagrama) {
      continue;  // the diagram takes its place
    }
    const int colores[2] = {color, color};
    kvM_Segmento(estilo, colores, P1, P2, ancho);
    EjesElementos(el);
  }
}

void especiales(const Arreglos& a) {
  const int n = a.INPE.n1, n2 = a.INPE.n2, n3 = a.INPE.n3;
  std::vector<int> v(static_cast<size_t>(n2) * n3), c(v.size());
  std::vector<float> xyz(3 * static_cast<size_t>(a.CPUN.n1));
  for (int i = 1; i <= a.CPUN.n1; ++i)
    for (int k = 0; k < 3; ++k) xyz[static_cast<size_t>(k) * a.CPUN.n1 + i - 1] = k < a.CPUN.n2 ? R(a.CPUN, i, k + 1) : 0.0f;
  for (int k = 1; k <= n; ++k) {
    for (int f = 0; f < n2; ++f)
      for (int j = 0; j < n3; ++j) {
        // The item number runs fastest in INPE, so one item's entries lie n apart and are gathered
        // into a compact block. With n = 2 and n2 = 4, item 2 at f = 1, j = 3 is read from 1 + 2
        // (1 + 12) = 27 and stored at 13.
        const int idx = (k - 1) + n * (f + n2 * j);
        v[static_cast<size_t>(f + n2 * j)] = enteroMD(a.INPE.p + idx);
        c[static_cast<size_t>(f + n2 * j)] = enteroMD(a.ICPE.p + idx);
      }
    RepCaras(a.CPUN.n1, n2, n3, xyz.data(), v.data(), c.data());
  }
}

}  // namespace

void mDiModel() {
  using vista::mira;
  Arreglos a;
  a.CPUN = mira("CPUN");
  if (!a.CPUN.hay) {
    AVISOT("ATENCION_NoA", "No hay puntos en el modelo");
    EstadoProceso = 1;
    return;
  }
  a.LINS = mira("LINS");
  a.IPOL = mira("IPOL");
  // Points alone are not enough to draw; this ends with the error state but without a message.
  if (!a.LINS.hay && !a.IPOL.hay) {
    EstadoProceso = 1;
    return;
  }
  if (a.IPOL.hay) {
    a.INPO = mira("INPO");
    if (!a.INPO.hay) {
      AVISOT("ATENCION_NoA", "No hay polígonos en el modelo");
      EstadoProceso = 1;
      return;
    }
    a.ICPO = mira("ICPO"), a.VAPO = mira("VAPO"), a.NUPO = mira("NUPO");
  }
  a.NUPU = mira("NUPU"), a.ITPU = mira("ITPU"), a.ICPU = mira("ICPU"), a.IEPU = mira("IEPU");
  if (a.LINS.hay) a.ITLI = mira("ITLI"), a.ICLI = mira("ICLI"), a.VALI = mira("VALI"), a.IELI = mira("IELI");
  a.INPE = mira("INPE");
  if (a.INPE.hay) a.ICPE = mira("ICPE");
  // VAPO, NUPO and VALI are left out of this test because the drawing can do without them:
  // polygons fall back on colours, polygon names on SinNombre, and line values on zero.
  if (!a.NUPU.hay || !a.ITPU.hay || !a.ICPU.hay || !a.IEPU.hay || (a.LINS.hay && (!a.ITLI.hay || !a.ICLI.hay || !a.IELI.hay)) ||
      (a.IPOL.hay && !a.ICPO.hay) || (a.INPE.hay && !a.ICPE.hay)) {
    ErrorIrrecuperable("mDiModel");
    return;
  }
  const auto& o = OpcionesDibujo;
  const bool picking = o.PasadaSeleccion != 0;
  const bool toef = mismaPalabra(paramsControl.IDPU, "TOEF");
  if (o.PunteroNudos || o.PunteroElementos) {
    // LoadName replaces the top of the name stack and is an error on an empty one, so one entry
    // must be pushed before any step loads a name.
    gl::InitNames();
    gl::PushName(SinNombre);
  }
  Recorte recorte;
  // Reads the matrices in force at this moment, so the projection and the view must already be set
  // when mDiModel is called.
  recorte.prepara(picking);
  if (a.IPOL.hay) {
    poligonos(a, a.VAPO.hay, picking, recorte);
    if (EstadoProceso != 0) return;
  }
  // A pass that picks only elements leaves out the nodes, and one that picks only nodes leaves out
  // the lines below. With both on, or outside picking, both are drawn.
  if (!(picking && o.PunteroElementos && !o.PunteroNudos)) puntos(a, toef, picking, recorte);
  if (a.LINS.hay && !(picking && o.PunteroNudos && !o.PunteroElementos)) {
    // The members' kinds, axes and sections are read once for all the lines.
    capas::DibujoElementos dibujo;
    lineas(a, toef, picking, recorte);
  }
  if (a.INPE.hay && a.INPE.n1 >= 1) {
    // Without this the special items would be picked under the name of the last line or node.
    if (picking && (o.PunteroNudos || o.PunteroElementos)) gl::LoadName(SinNombre);
    especiales(a);
  }
}

}  // namespace korvane

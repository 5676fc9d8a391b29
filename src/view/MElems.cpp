// The lines and polygons of the drawable model: one line per drawn bar element, one polygon
// per drawn plane element, with the element's values on the value maps, their texts and their
// colours in the automatic range.
#include <cmath>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "info/seleccion.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "shape/shape.h"
#include "view/vista_interno.h"

namespace korvane::vista {

namespace {

std::string numero(int v) { return std::to_string(v); }

// The values one element carries: up to 9 (a bar's two ends; a plane element's nodes and its
// centre), how many count, and its line or polygon kind.
struct Valores {
  float v[9] = {0};
  int n = 9;
  int clase = 1;
};

struct Grupo {
  int numero = 0, familia = 0, elementos = 0, K = 0, primero = 0;  // primero: number before the first
  ArregloMD ie;
};

// What the element loop reads, found once per build.
struct Contexto {
  std::string tipo;
  bool valores = false;
  int sEsf = 1, sTen = 1;
  ArregloMD proe, prom, epre, es, te, tn, nudi;
  std::vector<int> lista;  // the element list LIEL, when there is one
  bool hayLista = false;
  std::vector<int> punto;  // node number -> point index, 0 none
  // Messages said once per build.
  bool dichoTensBNRE = false, dichoEsfBNRE = false, dichoModoBNRE = false, dichoEsfPlano = false,
       dichoTensPlano = false;
  // The range of the elements.
  double vmax = 0, vmin = 0;
  // The name text of the last property set, for the maps whose text is the set's names (the bars
  // of a model mostly share one): 0 none yet.
  int propTextos = 0;
  std::string textoProp;
};

double proe(const Contexto& c, int prop, int k) {
  if (!c.proe.hay || prop < 1 || prop > c.proe.n1 || k < 1 || k > c.proe.n2) return 0.0;
  return dobleMD(c.proe.p + (prop - 1) + c.proe.n1 * (k - 1));
}
double prom(const Contexto& c, int mat, int k) {
  if (!c.prom.hay || mat < 1 || mat > c.prom.n1 || k < 1 || k > c.prom.n2) return 0.0;
  return dobleMD(c.prom.p + (mat - 1) + c.prom.n1 * (k - 1));
}
// Name j (1, 2) of a property set, 8 characters; blanks without names.
std::string nombrePropiedad(const Contexto& c, int prop, int j) {
  if (!c.epre.hay || prop < 1 || prop > c.epre.n1 || j > c.epre.n2) return std::string(8, ' ');
  return texto8(c.epre.p + (prop - 1) + c.epre.n1 * (j - 1));
}
// Entry k of an element's record of a result array (the record of element e holds n1 x n2
// values, element after element).
double registro(const ArregloMD& a, int e, int k) {
  const int tam = a.n1 * std::max(1, a.n2);
  if (!a.hay || e < 1 || e > a.n3 || k < 1 || k > tam) return 0.0;
  return dobleMD(a.p + (e - 1) * tam + k - 1);
}
int nodo(const Grupo& g, int fila, int col) {
  return enteroMD(g.ie.p + (fila - 1) + g.ie.n1 * (col - 1));
}

// The values of element N (row `fila` of its group) on the map.
void valoresElemento(Contexto& c, const Grupo& g, int fila, int N, int prop, int mat, Valores& V) {
  const auto& x = ExtensionModelo;
  const auto& o = OpcionesDibujo;
  const std::string& t = c.tipo;
  V = Valores{};
  auto todos = [&](float v) {
    for (float& w : V.v) w = v;
  };
  if (t == "MATE") {
    const double v = prom(c, mat, o.IndiceMaterial);
    todos(static_cast<float>(v));
    // While the optimisation with isolines shows its material, a plane element carries the
    // value softened by the factor of each quarter (at its corner node; a mid-side node the mean
    // of its side's corners), the four quarters making the range.
    if (OPTIMISO.DIBMATERIAL != 0 && g.familia == 3 && !Isolineas.factores.empty()) {
      double suma = 0;
      for (int k = 0; k < g.K && k < 8; ++k) V.v[k] = static_cast<float>(v * factorIsolinea(N, k + 1));
      for (int k = 0; k < 4; ++k) suma += factorIsolinea(N, k + 1);
      V.v[std::min(g.K, 8)] = static_cast<float>(v * suma / 4);
      V.n = 4;
    }
  } else if (t == "PROP") {
    todos(static_cast<float>(proe(c, prop, o.IndicePropiedad)));
  } else if (t == "REST") {
    int ival = 0, r = 0, estado = 0;
    double rval = 0;
    std::string texto;
    V.clase = 3;
    if (inf_rests(N, 0, "MRTE", ival, rval, texto) != 0) {
      EstadoProceso = 1;
      return;
    }
    if (ival > 0) {
      if (inf_rests(ival, 0, "RDRT", r, rval, texto) != 0 || inf_rests(r, 0, "ESTR", estado, rval, texto) != 0) {
        EstadoProceso = 1;
        return;
      }
      if (estado == 1) {
        if (inf_rests(r, 0, "RESD", ival, rval, texto) != 0) {
          EstadoProceso = 1;
          return;
        }
        todos(static_cast<float>(rval));
        V.clase = 1;
      }
    }
  } else if (t == "ESFU" || t == "TENS") {
    const bool esf = t == "ESFU";
    if (g.familia == 1 || g.familia == 2) {
      V.n = 2;
      const int ce = x.componenteEsfu, ct = x.componenteTens;
      if (!esf) {
        if (ct >= 1 && ct <= 6) {
          V.v[0] = static_cast<float>(registro(c.te, N, ct));
          V.v[1] = static_cast<float>(registro(c.te, N, c.te.n1 + ct));
        } else if (g.familia == 2 && !c.dichoTensBNRE) {
          AVISOT("ATENCION", "Tension " + enteroDerecha(ct, 3) + " no valida. (Elementos BNRE)");
          c.dichoTensBNRE = true;
        }
      } else if (g.familia == 1) {
        // The first force of a truss bar is the end force along x at end I, positive in
        // compression: the map carries N, tension positive, as its caption says.
        if (ce == 1) V.v[0] = V.v[1] = static_cast<float>(-registro(c.es, N, 1));
        if (ce == 2) V.v[0] = V.v[1] = static_cast<float>(registro(c.es, N, 2));
      } else if (ce >= 1 && ce <= 12) {
        const bool negaPrimero = ce == 1 || ce == 4 || ce == 6 || ce == 7 || ce == 10 || ce == 12;
        const double a = registro(c.es, N, ce), b = registro(c.es, N, ce + 6);
        V.v[0] = static_cast<float>(negaPrimero ? -a : a);
        V.v[1] = static_cast<float>(negaPrimero ? b : -b);
      } else if (!c.dichoEsfBNRE) {
        AVISOT("ATENCION", "Esfuerzo " + enteroDerecha(ce, 2) + " no valido. (Elementos BNRE)");
        c.dichoEsfBNRE = true;
      }
      const int comp = esf ? ce : ct;
      if (ModeloDibujo.ValoresDeLeyes && comp >= 1 && comp <= 6 &&
          (esf ? HayLeyesEsfuerzos() : HayLeyesTensiones())) {
        double ext[2] = {V.v[0], V.v[1]};
        if (esf)
          PuntosLeyEsfs(N, c.sEsf, comp, ext);
        else
          PuntosLeyTens(N, c.sTen, comp, ext);
        V.v[0] = static_cast<float>(ext[0]);
        V.v[1] = static_cast<float>(ext[1]);
      }
    } else if (esf) {
      if (!c.dichoEsfPlano) {
        AVISOT("ATENCION", "No hay esfuerzos para Elementos EPTP.");
        if (IFERR != 0) AVISOT("IFERR", "Elemento " + numero(N));
        c.dichoEsfPlano = true;
      }
    } else {
      const int ct = x.componenteTens, K = g.K;
      if (ct < 1 || ct > 10) {
        if (!c.dichoTensPlano) {
          AVISOT("ATENCION", "Tension " + enteroDerecha(ct, 8) + " no valida. (Elementos EPTP)");
          c.dichoTensPlano = true;
        }
      } else if (const HistoriaIso& h = historiaIso;
                 ct == h.componenteMostrado && N <= static_cast<int>(h.mostrado.size() / 4)) {
        // The optimisation with isolines shows its own nodal quantity: the corner values the run
        // computed, a mid-side node the mean of its side's corners, the centre their mean.
        const std::size_t ne = h.mostrado.size() / 4;
        auto esquina = [&](int j) { return static_cast<float>(h.mostrado[static_cast<std::size_t>(N - 1) + ne * (j - 1)]); };
        V.n = K + 1;
        float suma = 0;
        for (int k = 0; k < K && k < 8; ++k)
          V.v[k] = k < 4 ? esquina(k + 1) : 0.5f * (esquina(k - 3) + esquina(k == 7 ? 1 : k - 2));
        for (int j = 1; j <= 4; ++j) suma += esquina(j);
        V.v[std::min(K, 8)] = suma / 4;
      } else {
        const int n1 = c.te.n1;
        auto punto = [&](int p) { return static_cast<float>(registro(c.te, N, ct + n1 * (p - 1))); };
        const int modo = ModeloDibujo.ModoTensionesPlanas;
        if (modo == 1) {
          V.n = 4;
          float suma = 0;
          for (int k = 0; k < 4; ++k) suma += V.v[k] = punto(2 + k);
          V.v[K] = suma / 4;
        } else if (modo == 3) {
          V.n = K + 1;
          for (int k = 0; k < K; ++k) V.v[k] = punto(6 + k);
          V.v[K] = punto(1);
        } else {
          V.n = K + 1;
          for (int k = 0; k < K; ++k) {
            const int nudo = nodo(g, fila, k + 1);
            const int r = c.nudi.hay && nudo >= 1 && nudo <= c.nudi.n1 ? enteroMD(c.nudi.p + nudo - 1) : 0;
            V.v[k] = c.tn.hay && r >= 1 && r <= c.tn.n2 && ct <= c.tn.n1
                         ? static_cast<float>(dobleMD(c.tn.p + (ct - 1) + c.tn.n1 * (r - 1)))
                         : 0.0f;
          }
          V.v[K] = punto(1);
        }
      }
    }
  }
  const float factor = static_cast<float>(x.factorMapa1);
  for (float& v : V.v) v *= factor;
}

// The element is drawn: its drawn state on and the filters or the element list take it.
bool tomado(Contexto& c, size_t& il, int N, int mat, int prop) {
  int dibujo = 0;
  EstadoElemento("Dibujo", N, dibujo);
  if (!dibujo) return false;
  const auto& m = ModeloDibujo;
  bool enLista = !c.hayLista;
  if (c.hayLista) {
    while (il < c.lista.size() && c.lista[il] < N) ++il;
    enLista = il < c.lista.size() && c.lista[il] == N;
  }
  return (m.FiltroMaterial != 0 && mat == m.FiltroMaterial) ||
         (m.FiltroPropiedad != 0 && prop == m.FiltroPropiedad) ||
         (m.FiltroMaterial == 0 && m.FiltroPropiedad == 0 && enLista);
}

// The automatic range pass over one group; false when it failed.
bool LeelK1(Contexto& c, const Grupo& g) {
  auto& m = ModeloDibujo;
  size_t il = 0;
  Valores V;
  for (int fila = 1; fila <= g.elementos; ++fila) {
    const int N = g.primero + fila;
    const int K = g.K;
    const int mat = nodo(g, fila, K + 1), prop = nodo(g, fila, K + 2);
    if (prop > Contadores.NPG) {
      const std::vector<std::string> l = {
          "Número de propiedad geométrica (" + numero(prop) + ") del elemento " + numero(N),
          "Superior al máximo número de propiedades geométricas definidas " + numero(Contadores.NPG)};
      AVISOS("ATENCION_NoA", l, 80, 2);
      AVISOT("ATENCION_NoA", "En asignación colores rango automático (LeelK1)");
      EstadoProceso = 1;
      return false;
    }
    if (!tomado(c, il, N, mat, prop)) continue;
    valoresElemento(c, g, fila, N, prop, mat, V);
    if (EstadoProceso != 0) return false;
    // A frame bar's force or stress varies along it (a span moment lies between its ends): the
    // range takes the extremes of its law, whose points the graded lines and the members show.
    int n = std::min(V.n, 9);
    if (g.familia == 2 && n + 2 <= 9 && (c.tipo == "ESFU" || c.tipo == "TENS")) {
      const bool esf = c.tipo == "ESFU";
      const int comp = esf ? (ExtensionModelo.componenteEsfu - 1) % 6 + 1 : ExtensionModelo.componenteTens;
      if (comp >= 1 && comp <= 6 && (esf ? HayLeyesEsfuerzos() : HayLeyesTensiones())) {
        double ext[2] = {V.v[0], V.v[1]};
        if (esf)
          PuntosLeyEsfs(N, c.sEsf, comp, ext);
        else
          PuntosLeyTens(N, c.sTen, comp, ext);
        V.v[n] = static_cast<float>(ext[0]);
        V.v[n + 1] = static_cast<float>(ext[1]);
        n += 2;
      }
    }
    for (int k = 0; k < n; ++k) {
      const double v = V.v[k];
      if (m.rangoElementosPendiente) {
        c.vmax = c.vmin = v;
        if (c.tipo == "TENS") c.vmin = std::min(0.0, v);
        m.rangoElementosPendiente = 0;
      } else {
        c.vmax = std::max(c.vmax, v);
        c.vmin = std::min(c.vmin, v);
      }
    }
  }
  return true;
}

struct Capacidad {
  int nl = 0, np = 0, nv = 0;
};

// The value texts of an element: one per bar end on the force and stress maps, else one.
void textos(Contexto& c, const Valores& V, bool barra, int prop, std::string& t1, std::string& t2) {
  const std::string& t = c.tipo;
  t2.assign(1, '*');
  if (prop >= 1 && prop == c.propTextos) {
    t1 = c.textoProp;
  } else if (t == "GEOM") {
    if (!c.epre.hay) {
      t1 = std::string(8, ' ');
    } else {
      t1 = std::string(recorta(nombrePropiedad(c, prop, 1))) + std::string(recorta(nombrePropiedad(c, prop, 2)));
      t1 = t1.substr(0, std::min<size_t>(8, t1.size()));
    }
    c.propTextos = prop, c.textoProp = t1;
  } else if (t == "DESP" || t == "FUNU" || t == "REAC") {
    t1 = nombrePropiedad(c, prop, 2);
    c.propTextos = prop, c.textoProp = t1;
  } else if (t == "REST" && V.clase == 3) {
    t1 = "no act. ";
  } else {
    t1 = TextoValorDibujo(V.v[0], t == "PROP" ? 10000.0f : 1000.0f);
    if (barra && (t == "ESFU" || t == "TENS")) t2 = TextoValorDibujo(V.v[1]);
  }
}

// The arrays the loop fills, found again after every call that may move the store.
struct Destino {
  ArregloMD LINS, ELIN, ITLI, ICLI, IELI, VALI, IPOL, INPO, EPOL, ICPO, VAPO, NULI, NUPO, IEPU;
  void busca() {
    LINS = mira("LINS"), ELIN = mira("ELIN"), ITLI = mira("ITLI"), ICLI = mira("ICLI");
    IELI = mira("IELI"), VALI = mira("VALI"), IPOL = mira("IPOL"), INPO = mira("INPO");
    EPOL = mira("EPOL"), ICPO = mira("ICPO"), VAPO = mira("VAPO"), NULI = mira("NULI");
    NUPO = mira("NUPO"), IEPU = mira("IEPU");
  }
};

void mayorIEPU(const Destino& d, int p, float a) {
  if (!d.IEPU.hay || p < 1 || p > d.IEPU.n1) return;
  float& v = realMD(d.IEPU.p + p - 1);
  v = std::max(v, a);
}

// Appends one line; 1 when the capacity is full.
int ELELI(Contexto& c, const Destino& d, const Capacidad& cap, int N, int n1, int n2, const Valores& V,
          int clase, float area, const std::string& t1, const std::string& t2) {
  auto& m = ModeloDibujo;
  if (m.NLIN >= cap.nl) {
    AVISOT("ATENCION_NoA", "Demasiados elementos (lineas)");
    return 1;
  }
  const int p1 = n1 >= 1 && n1 < static_cast<int>(c.punto.size()) ? c.punto[n1] : 0;
  const int p2 = n2 >= 1 && n2 < static_cast<int>(c.punto.size()) ? c.punto[n2] : 0;
  // A bar that loses an end (its node not drawn) has nothing to stand on.
  if (p1 == 0 || p2 == 0) return 0;
  const int l = ++m.NLIN;
  const int nl = cap.nl;
  enteroMD(d.LINS.p + l - 1) = p1;
  enteroMD(d.LINS.p + l - 1 + nl) = p2;
  enteroMD(d.LINS.p + l - 1 + 2 * nl) = N;
  ponEnteroDerecha8(d.ELIN.p + l - 1, N);
  ponTexto8(d.ELIN.p + l - 1 + nl, t1);
  ponTexto8(d.ELIN.p + l - 1 + 2 * nl, t2);
  if (d.NULI.hay && N <= d.NULI.n1) enteroMD(d.NULI.p + N - 1) = l;
  enteroMD(d.ITLI.p + l - 1) = clase;
  realMD(d.IELI.p + l - 1) = area;
  for (int k = 0; k < 2; ++k) {
    int color = clase == 3 ? OCRE_B : OpcionesDibujo.ColorElementosModelo, nivel = 0;
    if (c.valores && clase != 3) {
      realMD(d.VALI.p + l - 1 + nl * k) = V.v[k];
      ColorValorVista(V.v[k], color, nivel);
    }
    enteroMD(d.ICLI.p + l - 1 + nl * k) = color;
  }
  mayorIEPU(d, p1, area);
  mayorIEPU(d, p2, area);
  return 0;
}

// Appends one polygon; 1 when the capacity is full (an element on a node without point is
// skipped with its message).
int ELEPO(Contexto& c, const Destino& d, const Capacidad& cap, const Grupo& g, int fila, int N,
          const Valores& V, int clase, const std::string& t1) {
  auto& m = ModeloDibujo;
  const int K = std::min(g.K, 8);
  if (m.NPOL >= cap.np) {
    const std::vector<std::string> l = {"* ATENCION * Número de elementos (" + enteroDerecha(m.NPOL, 6) + ")",
                                        "             superior al máximo de polígonos (" + enteroDerecha(cap.np, 6) + ")"};
    AVISOS("ATENCION", l, 80, 2);
    return 1;
  }
  int p[8] = {0};
  for (int k = 0; k < K; ++k) {
    const int nudo = nodo(g, fila, k + 1);
    p[k] = nudo >= 1 && nudo < static_cast<int>(c.punto.size()) ? c.punto[nudo] : 0;
    if (p[k] == 0) {
      const std::vector<std::string> l = {"* ATENCION * Elemento " + enteroDerecha(N, 8) + " conectado",
                                          "           a nudo no definido (" + enteroDerecha(nudo, 8) + ")"};
      AVISOS("ATENCION", l, 80, 2);
      return 0;
    }
  }
  const int q = ++m.NPOL;
  const int np = cap.np;
  enteroMD(d.INPO.p + q - 1) = K;
  enteroMD(d.INPO.p + q - 1 + np) = m.NVPO + 1;
  for (int k = 0; k < 4; ++k) enteroMD(d.INPO.p + q - 1 + np * (2 + k)) = k < K ? nodo(g, fila, k + 1) : 0;
  // Perimeter order: each corner followed by the mid-side node after it.
  int orden[8], nv = 0;
  for (int k = 0; k < std::min(K, 4); ++k) {
    orden[nv++] = k;
    if (k + 4 < K) orden[nv++] = k + 4;
  }
  for (int j = 0; j < nv; ++j) enteroMD(d.IPOL.p + m.NVPO + j) = p[orden[j]];
  m.NVPO += nv;
  ponEnteroDerecha8(d.EPOL.p + q - 1, N);
  ponTexto8(d.EPOL.p + q - 1 + np, t1);
  if (d.NUPO.hay && N <= d.NUPO.n1) enteroMD(d.NUPO.p + N - 1) = q;
  for (int j = 0; j <= nv; ++j) {
    int color = clase == 3 ? FondoM : ModeloDibujo.ColorPoligonos, nivel = 0;
    if (c.valores && clase != 3) {
      const float v = j < nv ? V.v[orden[j]] : V.v[K];
      realMD(d.VAPO.p + q - 1 + np * j) = v;
      ColorValorVista(v, color, nivel);
    }
    enteroMD(d.ICPO.p + q - 1 + np * j) = color;
  }
  for (int j = 0; j < nv; ++j) mayorIEPU(d, p[orden[j]], 0.0f);
  return 0;
}

// One group: checks, filters, values and its lines or polygons; false when the build fails.
bool LEELKG(Contexto& c, const Destino& d, const Capacidad& cap, const Grupo& g) {
  auto& m = ModeloDibujo;
  const int tipoLinea = m.TipoLinea, tipoPoligono = m.TipoPoligono;
  size_t il = 0;
  Valores V;
  std::string t1, t2;
  bool bien = true;
  const auto& cn = Contadores;
  for (int fila = 1; fila <= g.elementos && bien; ++fila) {
    const int N = g.primero + fila, K = g.K;
    const int mat = nodo(g, fila, K + 1), prop = nodo(g, fila, K + 2);
    if (mat > cn.NPM) {
      const std::vector<std::string> l = {"** ERROR ** en el material del elemento " + numero(N),
                                          "   Número del material: " + numero(mat),
                                          "   superior al número más alto definido: " + numero(cn.NPM)};
      AVISOS("SEGUIR", l, 80, 3);
      EstadoProceso = 1;
      bien = false;
      break;
    }
    if (prop > cn.NPG) {
      const std::vector<std::string> l = {"** ERROR ** en las propiedades del elemento " + numero(N),
                                          "   Número de las propiedades geométricas: " + numero(prop),
                                          "   superior al número más alto definido: " + numero(cn.NPG)};
      AVISOS("SEGUIR", l, 80, 3);
      EstadoProceso = 1;
      bien = false;
      break;
    }
    if (!tomado(c, il, N, mat, prop)) continue;
    const float area = static_cast<float>(proe(c, prop, 1));
    valoresElemento(c, g, fila, N, prop, mat, V);
    if (EstadoProceso != 0) {
      bien = false;
      break;
    }
    const bool barra = g.familia == 1 || g.familia == 2;
    textos(c, V, barra, prop, t1, t2);
    if (barra) {
      const int clase = c.tipo == "REST" ? V.clase : m.TipoLinea;
      bien = ELELI(c, d, cap, N, nodo(g, fila, 1), nodo(g, fila, 2), V, clase, area, t1, t2) == 0;
    } else {
      const int clase = c.tipo == "REST" ? V.clase : m.TipoPoligono;
      bien = ELEPO(c, d, cap, g, fila, N, V, clase, t1) == 0;
    }
  }
  m.TipoLinea = tipoLinea;
  m.TipoPoligono = tipoPoligono;
  return bien;
}

// The name of a member of a numbered family; a name that cannot be made (the store says why)
// names no array.
std::string nombreDe(const char* raiz, int n) {
  std::string s;
  if (NOMBRE(raiz, std::max(1, n), s) != 0) return {};
  return s;
}

}  // namespace

int MElems(const std::string& tipo) {
  auto& m = ModeloDibujo;
  const auto& o = OpcionesDibujo;
  m.mensaje.assign(80, ' ');
  Contexto c;
  c.tipo = tipo;
  c.valores = mapaDeValores(tipo);
  c.sEsf = o.EstadoCargaEsfuerzos;
  c.sTen = o.EstadoCargaTensiones;
  if (m.NPUN == 0) {
    const std::vector<std::string> l = {"En asignación de líneas a elementos (MElems)", "No hay nudos del modelo"};
    AVISOS("ATENCION_NoA", l, 80, 2);
    return 0;
  }
  const ArregloMD igru = mira("IGRU");
  if (!igru.hay) {
    AVISOT("ERROR", "Falta informacion de grupos de elementos (IGRU)");
    return 1;
  }
  std::vector<Grupo> grupos;
  int barras = 0, planos = 0, mayor = 0, Kmax = 0, total = 0;
  for (int g = 1; g <= igru.n2; ++g) {
    Grupo G;
    G.numero = g;
    G.familia = enteroMD(igru.p + 4 * (g - 1));
    G.elementos = enteroMD(igru.p + 4 * (g - 1) + 1);
    G.K = enteroMD(igru.p + 4 * (g - 1) + 3);
    G.primero = total;
    total += G.elementos;
    if (G.familia == 1 || G.familia == 2) barras += G.elementos;
    if (G.familia == 3) planos += G.elementos;
    mayor = std::max(mayor, G.elementos);
    Kmax = std::max(Kmax, G.K);
    grupos.push_back(G);
  }
  if (tipo == "ESFU") {
    const std::string n = nombreDe("ES", c.sEsf);
    c.es = mira(n);
    if (!c.es.hay) {
      AVISOT("SEGUIR", "Falta información de esfuerzos (" + n + ")");
      return 1;
    }
    if (barras == 0) {
      AVISOT("SEGUIR", "No hay esfuerzos para Elementos Planos.");
      return 1;
    }
  }
  if (tipo == "TENS") {
    const std::string n = nombreDe("TE", c.sTen);
    c.te = mira(n);
    if (!c.te.hay) {
      AVISOT("SEGUIR", "Falta información de tensiones en elementos (" + n + ")");
      return 1;
    }
    if (grupos.empty()) {
      AVISOT("SEGUIR", "No hay tensiones para Elementos BNR.");
      return 1;
    }
    if (grupos[0].familia == 3) {
      const std::string t = nombreDe("TN", c.sTen);
      c.tn = mira(t);
      if (!c.tn.hay) {
        AVISOT("SEGUIR", "Falta informacion de tensiones en nudos (" + t + ")");
        return 1;
      }
    }
    c.nudi = mira("NUDI");
  }
  const int NE = std::max(total, Contadores.NE);
  // Capacities: as many lines and polygons as the store holds, at most one per element.
  int W = 0, inicio = 0;
  if (HUECO("E", W, inicio) != 0) return 1;
  const long long R = static_cast<long long>(W) - static_cast<long long>(4 + Kmax) * mayor;
  Capacidad cap;
  if (barras > 0 && planos == 0) {
    cap.nl = static_cast<int>(std::max(0LL, (R - 100) / 15 - 2));
  } else if (planos > 0 && barras == 0) {
    cap.np = static_cast<int>(std::max(0LL, (R - 120) / (Kmax + 28) - 2));
  } else if (planos > 0) {
    const long long h = (R - 120) / 2;
    cap.nl = static_cast<int>(std::max(0LL, h / 15 - 2));
    cap.np = static_cast<int>(std::max(0LL, h / (Kmax + 28) - 2));
  }
  cap.nl = std::min(cap.nl, 2 * LimiteBarrasDibujo);
  if (barras > 0) cap.nl = std::min(cap.nl, NE);
  cap.np = std::min(cap.np, 2 * LimitePlanosDibujo);
  if (planos > 0) cap.np = std::min(cap.np, NE);
  cap.nv = Kmax * cap.np;
  {
    ParPropietarioMD par("####", "####");
    auto crea = [&](const char* nombre, const char* t, int n1, int n2) {
      int p = 0;
      return par.ok() && CREA(nombre, t, n1, n2, 1, p) == 0;
    };
    // NULI and NUPO are indexed by element number, whatever the group.
    bool bien = (barras == 0 || crea("NULI", "E", NE, 1)) && (planos == 0 || crea("NUPO", "E", NE, 1));
    if (bien && cap.nl >= 1)
      bien = crea("LINS", "E", cap.nl, 3) && crea("ELIN", "A8", cap.nl, 3) && crea("ITLI", "E", cap.nl, 1) &&
             crea("ICLI", "E", cap.nl, 2) && crea("IELI", "R", cap.nl, 1) &&
             (!c.valores || crea("VALI", "R", cap.nl, 2));
    if (bien && cap.np >= 1)
      bien = crea("IPOL", "E", std::max(1, cap.nv), 1) && crea("INPO", "E", cap.np, 6) &&
             crea("EPOL", "A8", cap.np, 2) && crea("ICPO", "E", cap.np, 9) &&
             (!c.valores || crea("VAPO", "R", cap.np, 9));
    if (!bien) {
      AVISOT("ATENCION_NoA", " En asignación de propiedades a elementos");
      EstadoProceso = 1;
      return 1;
    }
  }
  m.rangoElementosPendiente = 1;
  const ArregloMD liel = mira("LIEL");
  if (liel.hay) {
    c.hayLista = true;
    c.lista.resize(static_cast<size_t>(liel.n1) * std::max(1, liel.n2));
    for (size_t i = 0; i < c.lista.size(); ++i) c.lista[i] = enteroMD(liel.p + static_cast<int>(i));
  }
  c.proe = mira("PROE");
  c.epre = mira("EPRE");
  if (tipo == "MATE") c.prom = mira("PROM");
  {
    const ArregloMD nupu = mira("NUPU");
    int mayorNudo = 0;
    for (int p = 1; p <= m.NPUN; ++p) mayorNudo = std::max(mayorNudo, static_cast<int>(enteroMD(nupu.p + p - 1)));
    c.punto.assign(static_cast<size_t>(mayorNudo) + 1, 0);
    // The first point of a node, as a search of NUPU would find it.
    for (int p = m.NPUN; p >= 1; --p) c.punto[static_cast<size_t>(enteroMD(nupu.p + p - 1))] = p;
  }
  // MELEKG: the automatic range over the drawn elements, then the groups in order.
  const int filtro = m.FiltroGrupo;
  if (tipo == "REST") {
    int ival = 0;
    double rval = 0;
    std::string t;
    if (inf_rests(0, 0, "A_IM", ival, rval, t) != 0) return 1;
  }
  bool bien = true;
  for (Grupo& g : grupos) g.ie = mira(nombreDe("IE", g.numero));
  if (mismaPalabra(RangoColores.modo, "AUTO") && c.valores) {
    for (const Grupo& g : grupos) {
      if (filtro != 0 && g.numero != filtro) continue;
      if (g.ie.hay && !LeelK1(c, g)) {
        bien = false;
        break;
      }
    }
    if (bien) RangoUniforme(c.vmax, c.vmin, 0.0, tipo);
  }
  Destino d;
  d.busca();
  for (const Grupo& g : grupos) {
    if (!bien) break;
    if (filtro != 0 && g.numero != filtro) continue;
    if (!g.ie.hay) {
      AVISOT("ATENCION", "*ERROR* No hay grupo " + enteroDerecha(g.numero, 2) + " de elementos");
      bien = false;
      break;
    }
    bien = LEELKG(c, d, cap, g);
  }
  if (tipo == "REST") {
    int ival = 0;
    double rval = 0;
    std::string t;
    static_cast<void>(inf_rests(0, 0, "C_IM", ival, rval, t));  // a release, nothing looked up
  }
  if (!bien) return 1;
  // The element list was read and is used up; it is there, so it goes.
  if (c.hayLista) static_cast<void>(BORRA("LIEL"));
  ParPropietarioMD par("####", "####");
  auto ajusta = [&](const char* nombre, int capacidad, int usados) {
    int existe = 0;
    if (EXISTE(nombre, existe) != 0 || !existe) return true;
    if (usados == 0) return BORRA(nombre) == 0;
    return usados >= capacidad || REDUCE(nombre, capacidad - usados, 0, 0) == 0;
  };
  bool ok = true;
  for (const char* a : {"VAPO", "ICPO", "EPOL", "INPO"}) ok = ok && ajusta(a, cap.np, m.NPOL);
  ok = ok && ajusta("IPOL", std::max(1, cap.nv), m.NPOL == 0 ? 0 : m.NVPO);
  for (const char* a : {"VALI", "IELI", "ICLI", "ITLI", "ELIN", "LINS"}) ok = ok && ajusta(a, cap.nl, m.NLIN);
  if (!ok) {
    AVISOT("ATENCION_NoA", " En asignación de propiedades a elementos");
    EstadoProceso = 1;
    return 1;
  }
  return 0;
}

}  // namespace korvane::vista

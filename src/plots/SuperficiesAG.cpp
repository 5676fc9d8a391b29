// Surfaces of the files the genetic algorithm writes: its trace of every evaluated individual
// ("datosxyz.grf", SuperficiesAG) and the result file of a parametric series (GraficosFVOpt),
// with the surface window they are drawn in and the charts kept for the repaints.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/frame.h"
#include "platform/gl/gl.h"
#include "platform/kit/kit.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "plots/graficos_interno.h"
#include "plots/plots.h"

namespace korvane {

// Reads two kinds of text file and turns them into surface charts: the genetic algorithm's trace,
// and the results of a parametric series. Both go through leeArchivo and are split by
// LeeListaLibre, and the parsed columns end in GraficoSuperficie. SuperficiesAG draws straight
// away from the trace it has just read, whereas GraficosFVOpt goes through DibujaEnVentana, which
// keeps the chart in a map by window number so that a repaint can draw it again. NombreFVOpt holds
// the chosen series file between calls, and a reader that returns false may leave its result
// partly filled.
std::string NombreFVOpt;

namespace {

// The last chart of each chart window, drawn again when the window is repainted.
std::map<int, std::function<void()>>& graficosDeVentanas() {
  static std::map<int, std::function<void()>> g;
  return g;
}

}  // namespace

void DibujaEnVentana(int ventana, std::function<void()> grafico) {
  graficosDeVentanas()[ventana] = grafico;
  // The handler captures only the window number and looks the chart up at each repaint, so a chart
  // stored later is found, and one removed by OlvidaGraficoVentana falls back to
  // graficos::empieza.
  gl::fijaDibujo(ventana, [ventana](bool terminar) {
    auto it = graficosDeVentanas().find(ventana);
    {
      // The inner block ends the life of this object before terminaCuadro is called.
      graficos::Repintado r;
      if (it != graficosDeVentanas().end() && it->second)
        it->second();
      else
        graficos::empieza(true);
    }
    if (terminar) gl::terminaCuadro();
  });
  if (gl::WglSelect(1, ventana, 2) != 0) return;
  if (grafico) grafico();
}

void OlvidaGraficoVentana(int ventana) { graficosDeVentanas().erase(ventana); }

// Splits a line at blanks, commas, tabs and carriage returns. A run of separators counts as one,
// so 1,,2 gives two items and not an empty one between them. An unclosed quote returns false, with
// the items before it already in the list.
bool LeeListaLibre(std::string_view linea, std::vector<std::string>& items) {
  items.clear();
  size_t i = 0;
  const size_t n = linea.size();
  while (i < n) {
    while (i < n && (linea[i] == ' ' || linea[i] == ',' || linea[i] == '\t' || linea[i] == '\r')) ++i;
    if (i >= n) break;
    if (linea[i] == '\'' || linea[i] == '"') {
      const char q = linea[i++];
      std::string t;
      bool cerrada = false;
      while (i < n) {
        if (linea[i] == q) {
          // A doubled quote inside a quoted item stands for one: 'a''b' gives a'b.
          if (i + 1 < n && linea[i + 1] == q) {
            t += q;
            i += 2;
            continue;
          }
          ++i;
          cerrada = true;
          break;
        }
        t += linea[i++];
      }
      if (!cerrada) return false;
      items.push_back(t);
    } else {
      const size_t a = i;
      while (i < n && linea[i] != ' ' && linea[i] != ',' && linea[i] != '\t' && linea[i] != '\r') ++i;
      items.emplace_back(linea.substr(a, i - a));
    }
  }
  return true;
}

namespace {

// The lines of a text file, or false with the report naming it.
bool leeArchivo(const std::string& archivo, std::vector<std::string>& lineas) {
  lineas.clear();
  // A file the genetic algorithm keeps open (its trace, between runs) is read as it stands on
  // disk, its pending records written first: its unit and position stay the writer's.
  if (const int w = rt::unidadDeArchivo(archivo); w > 0) {
    rt::vacia(w);
    std::ifstream f(archivo, std::ios::binary);
    if (!f) {
      AVISOT("ATENCION", "No se puede leer el archivo " + textoDeNombre(archivo));
      return false;
    }
    for (std::string l; std::getline(f, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lineas.push_back(utf8ACp1252(l));
    }
    return true;
  }
  int u = 0;
  // A unit is asked for only when the file exists; once granted, it has to be handed back with
  // DevuelveUnidad on every way out.
  if (!kit::existeArchivo(archivo) || UNILOG("PIDE", u) != 0) {
    AVISOT("ATENCION", "No existe el archivo " + textoDeNombre(archivo));
    return false;
  }
  if (rt::abreUnidad(u, archivo, rt::Forma::Formateado, rt::Estado::Viejo) != 0) {
    AVISOT("ATENCION", "No se puede leer el archivo " + textoDeNombre(archivo) + ": " + rt::ultimoError());
    DevuelveUnidad(u);
    return false;
  }
  std::string l;
  while (rt::leeLinea(u, l) == 0) lineas.push_back(l);
  static_cast<void>(rt::cierraUnidad(u));  // the file was only read: its close loses nothing
  DevuelveUnidad(u);
  return true;
}

bool numero(const std::string& t, double& v) {
  const std::string s = mayusculas(t);
  std::string c = s;
  // strtod does not know the Fortran exponent letter D, so 1.5D+03 becomes 1.5E+03 and reads as
  // 1500.
  std::replace(c.begin(), c.end(), 'D', 'E');
  char* fin = nullptr;
  v = std::strtod(c.c_str(), &fin);
  // The whole text must be a finite number: an empty item, trailing characters as in 12x,
  // infinities and NaN are refused. v is written even then.
  return fin != c.c_str() && *fin == '\0' && std::isfinite(v);
}

void faltan(const std::string& archivo, int registro, int total) {
  AVISOT("ATENCION", "Registro " + std::to_string(registro) + " de " + std::to_string(total) +
                         " incompleto o erróneo en el archivo " + textoDeNombre(archivo));
}

std::string dos(int v) { return rt::formatea1("I2", {static_cast<long long>(v)}); }

}  // namespace

bool LeeTrazaAG(const std::string& archivo, TrazaAG& t) {
  t = TrazaAG{};
  std::vector<std::string> lineas;
  if (!leeArchivo(archivo, lineas)) return false;
  // List-directed records: the items run on over the lines.
  std::vector<std::string> items, linea;
  for (const std::string& l : lineas) {
    // An unclosed quote ends the reading without a message here; the items of the earlier lines
    // are kept, and a shortage shows up when a record runs out of values.
    if (!LeeListaLibre(l, linea)) break;
    items.insert(items.end(), linea.begin(), linea.end());
  }
  size_t k = 0;
  double v = 0;
  // Each call uses up one item, even one that is not a number, so after a failure the position no
  // longer matches the records and the reading must stop.
  auto siguiente = [&](double& x) { return k < items.size() && numero(items[k++], x); };
  double g = 0, p = 0, nv = 0;
  if (!siguiente(g) || !siguiente(p) || !siguiente(nv) || g < 0 || p < 0 || nv < 1 || g * p > 1.0e7) {
    faltan(archivo, 1, 1);
    return false;
  }
  t.G = static_cast<int>(g);
  t.P = static_cast<int>(p);
  t.V = static_cast<int>(nv);
  const int T = t.G * t.P;
  t.variables.assign(static_cast<size_t>(T) * t.V, 0.0f);
  t.F.assign(static_cast<size_t>(T), 0.0f);
  for (int r = 1; r <= T; ++r) {
    // A record has V + 2 values: the first must be a number but is not kept, then come the V
    // variables and the value for F.
    bool ok = siguiente(v);
    for (int j = 0; ok && j < t.V; ++j) {
      ok = siguiente(v);
      t.variables[static_cast<size_t>(r - 1) * t.V + j] = static_cast<float>(v);
    }
    ok = ok && siguiente(v);
    if (!ok) {
      faltan(archivo, r + 1, T + 1);
      return false;
    }
    t.F[static_cast<size_t>(r - 1)] = static_cast<float>(v);
  }
  return true;
}

void PlanoTrazaAG(const TrazaAG& t, bool variables, bool ajuste, int VarX, int VarY, std::vector<float>& X,
                  std::vector<float>& Y, std::vector<float>& Z) {
  const int T = t.G * t.P;
  // VarX and VarY count from 1 and are forced into 1..V, so a choice of 9 with five variables
  // takes the fifth.
  const int vx = std::clamp(std::min(VarX, t.V), 1, std::max(1, t.V)),
            vy = std::clamp(std::min(VarY, t.V), 1, std::max(1, t.V));
  const float fmax = T > 0 ? *std::max_element(t.F.begin(), t.F.end()) : 0.0f;
  X.assign(static_cast<size_t>(T), 0.0f);
  Y.assign(X.size(), 0.0f);
  Z.assign(X.size(), 0.0f);
  for (int r = 0; r < T; ++r) {
    const size_t i = static_cast<size_t>(r);
    if (variables) {
      X[i] = t.variables[i * t.V + vx - 1];
      Y[i] = t.variables[i * t.V + vy - 1];
    } else {
      // Both coordinates are negated numbers counted from 1: with P = 5, r = 7 gives generation -2
      // and individual -3.
      X[i] = -static_cast<float>(r / t.P + 1);
      Y[i] = -static_cast<float>(r % t.P + 1);
    }
    // The fit is the distance below the largest value, so F values of 3 and 10 give 7 and 0.
    Z[i] = ajuste ? fmax - t.F[i] : t.F[i];
  }
}

void SuperficiesAG(std::string_view modo, int VarX, int VarY) {
  TrazaAG t;
  const std::string archivo = std::string(recorta(CarpetaResultados)) + "datosxyz.grf";
  if (!LeeTrazaAG(archivo, t)) return;
  // The same clamping as in PlanoTrazaAG, so that the axis titles name the columns really drawn.
  const int vx = std::clamp(std::min(VarX, t.V), 1, std::max(1, t.V)),
            vy = std::clamp(std::min(VarY, t.V), 1, std::max(1, t.V));
  const bool todo = mismaPalabra(modo, "Todo");
  auto dibuja = [&](bool plano, bool ajuste, const char* tituloGraf, const std::string& cx,
                    const std::string& cy, const char* cz) {
    std::vector<float> X, Y, Z;
    PlanoTrazaAG(t, plano, ajuste, VarX, VarY, X, Y, Z);
    // min_element on an empty range returns its end, which must not be dereferenced; a trace with
    // no individuals gets the range 0 to 0.
    float zmin = Z.empty() ? 0.0f : *std::min_element(Z.begin(), Z.end());
    float zmax = Z.empty() ? 0.0f : *std::max_element(Z.begin(), Z.end());
    GraficoSuperficie(static_cast<int>(X.size()), X.data(), Y.data(), Z.data(), tituloGraf, cx, cy, cz, zmin,
                      zmax);
  };
  const std::string cx = "VD" + rt::formatea1("I2.2", {static_cast<long long>(vx)}),
                    cy = "VD" + rt::formatea1("I2.2", {static_cast<long long>(vy)});
  if (todo || mismaPalabra(modo, "SPXY")) {
    dibuja(true, false, "Superficie de penalización", cx, cy, "Fp");
    if (todo) AVISOT("INFORMACION", "X= " + dos(vx) + " Y= " + dos(vy) + " Z= Fp");
  }
  if (todo || mismaPalabra(modo, "SAXY")) {
    dibuja(true, true, "Superficie de ajuste", cx, cy, "Ajuste");
    if (todo) AVISOT("INFORMACION", "X= " + dos(vx) + " Y= " + dos(vy) + " Z= Aj");
  }
  if (todo || mismaPalabra(modo, "SPGP")) {
    dibuja(false, false, "Superficie de penalización", "Generación", "Población", "Fp");
    if (todo) AVISOT("INFORMACION", "X= igen Y= ipob Z= Fp");
  }
  if (todo || mismaPalabra(modo, "SAGP")) {
    dibuja(false, true, "Superficie de ajuste", "Generación", "Población", "Ajuste");
    if (todo) AVISOT("SEGUIR", "X= igen Y= ipob Z= Ajuste.");
  }
}

bool LeeSerieAG(const std::string& archivo, SerieAG& s) {
  s = SerieAG{};
  std::vector<std::string> lineas;
  if (!leeArchivo(archivo, lineas)) return false;
  // Records of up to 120 characters; blank lines end nothing.
  while (!lineas.empty() && recorta(lineas.back()).empty()) lineas.pop_back();
  const int n = static_cast<int>(lineas.size()) - 1;
  std::vector<std::string> items;
  // The empty file is tested first, since lineas[0] would not exist; n is -1 then and the message
  // says record 1 of 1.
  if (lineas.empty() || !LeeListaLibre(lineas[0], items) || items.size() < 6) {
    faltan(archivo, 1, std::max(1, n + 1));
    return false;
  }
  s.tituloX = items[3];
  s.tituloY = items[4];
  s.titulo = items[5];
  while (!s.titulo.empty() && s.titulo.front() == ' ') s.titulo.erase(0, 1);
  for (int r = 1; r <= n; ++r) {
    const std::string linea = lineas[static_cast<size_t>(r)].substr(0, 120);
    double v[6] = {0};
    // Items 0 to 2 are not used and 3 to 8 must be numbers. A blank line between records has no
    // items and therefore fails.
    bool ok = LeeListaLibre(linea, items) && items.size() >= 9;
    for (int k = 0; ok && k < 6; ++k) ok = numero(items[static_cast<size_t>(3 + k)], v[k]);
    if (!ok) {
      faltan(archivo, r + 1, n + 1);
      return false;
    }
    s.A.push_back(static_cast<float>(v[0]));
    s.B.push_back(static_cast<float>(v[1]));
    s.FVOpt.push_back(static_cast<float>(v[2]));
    s.NIterDV.push_back(static_cast<float>(static_cast<long long>(v[3])));
    s.FPMedia.push_back(static_cast<float>(v[4]));
    s.MedFVOpt.push_back(static_cast<float>(v[5]));
  }
  return true;
}

void RangoSerie(const std::vector<float>& v, bool almenosUno, float& zmin, float& zmax) {
  zmin = v.empty() ? 0.0f : *std::min_element(v.begin(), v.end());
  zmax = v.empty() ? 0.0f : *std::max_element(v.begin(), v.end());
  // A constant series of 5 gets the range 5 to 6, so the range is at least one unit high.
  if (almenosUno) zmax = std::max(zmax, zmin + 1.0f);
}

void AbreVentanaSuperficie(int& ventana) {
  if (ventana > 0 && kit::existeVentana(ventana)) return;
  ventana = kit::abreVentana("Ventana de la superficie del problema", 1500, 500, 7000, 7000);
  DibujaEnVentana(ventana, [] {
    graficos::empieza(true);
    graficos::termina();
  });
}

void GraficosFVOpt(std::string_view modo) {
  const bool eligir = mismaPalabra(modo, "SelFich");
  if (eligir || NombreFVOpt.empty() || !kit::existeArchivo(NombreFVOpt)) {
    // The choice is made on a copy, so a selection that ends in state 1 or 2 leaves the earlier
    // name in force.
    std::string nombre = NombreFVOpt;
    SeleccionArchivo("GRAF", nombre);
    if (EstadoProceso == 1) {
      AVISOT("ATENCION", "Error al seleccionar archivo FvOpt");
      EstadoProceso = 0;
      return;
    }
    if (EstadoProceso == 2) {
      EstadoProceso = 0;
      return;
    }
    NombreFVOpt = nombre;
    ProcesarMensaje();
    if (eligir) return;
  }
  auto& m = Mp_Ventanas;
  if (m.superficieAbierta == 0 || m.hSuperficie <= 0 || !kit::existeVentana(m.hSuperficie)) {
    AbreVentanaSuperficie(m.hSuperficie);
    m.superficieAbierta = 1;
  }
  SerieAG s;
  if (!LeeSerieAG(NombreFVOpt, s)) return;
  const bool todo = mismaPalabra(modo, "Todo");
  struct Columna {
    const char* modo;
    const std::vector<float>* z;
    const char* rotulo;
    bool almenosUno;
  };
  const Columna columnas[] = {{"FVOpt", &s.FVOpt, "f(x)", true},
                              {"NIterDV", &s.NIterDV, "NIterDV", false},
                              {"FPMedia", &s.FPMedia, "FPMedia", true},
                              {"MedFVOpt", &s.MedFVOpt, "MedFVOpt", true}};
  for (const Columna& c : columnas) {
    if (!todo && !mismaPalabra(modo, c.modo)) continue;
    float zmin = 0, zmax = 0;
    RangoSerie(*c.z, c.almenosUno, zmin, zmax);
    // The chart outlives this call in the window's handler, so it needs its own copies; c.z points
    // into the local s.
    const std::vector<float> x = s.A, y = s.B, z = *c.z;
    const std::string titulo = s.titulo, tx = s.tituloX, ty = s.tituloY, tz = c.rotulo;
    DibujaEnVentana(m.hSuperficie, [=]() mutable {
      float a = zmin, b = zmax;
      // Each drawing works on fresh copies, so nothing the surface chart does to them carries over
      // to the next repaint.
      std::vector<float> X = x, Y = y, Z = z;
      GraficoSuperficie(static_cast<int>(X.size()), X.data(), Y.data(), Z.data(), titulo, tx, ty, tz, a, b);
    });
    if (todo) AVISOT("INFORMACION_NoA", c.rotulo);
  }
}

}  // namespace korvane

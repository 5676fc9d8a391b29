// The optimisation with isolines: OptIsolineas repeats a linear analysis with a modulus factor
// per element quarter, the reference quantity and its histograms, the reference value and the
// modulus change with its retries, until the removed volume, the reference value or the
// iteration limit ends it; and the command that starts it.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "input/input.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"
#include "shape/shape.h"

namespace korvane {

HistoriaIso historiaIso;
EnganchesIsolineas enganchesIsolineas;

namespace {

using L = long long;

// Iter a multiple of k, as the run tests it: the integer quotient equal to the real one.
bool multiplo(int iter, int k) {
  return k > 0 && static_cast<float>(iter / k) == static_cast<float>(iter) / static_cast<float>(k);
}

std::set<std::string> avisados;
// A drawing that no part of the program gives is passed over, said once per run.
template <class F, class... A>
void dibujo(const F& f, const char* que, A&&... a) {
  if (f) {
    f(std::forward<A>(a)...);
    return;
  }
  if (avisados.insert(que).second)
    AVISO1("SEGUIR", std::string("Isolíneas: ") + que + " no disponible en esta versión");
}

std::string f62(double v) { return rt::formatea1("F6.2", {v}); }

struct Corrida {
  int ne = 0, nodoRef = 1;
  std::vector<int> INFD;
  std::vector<double> AREA, ESPB, VN, facAnt;
  double V0 = 0, Vprev = 0, V = 0, RedV = 0, incRedV = 0, relativa = 0, absoluta = 0;
  PasoModulos paso;
  double TEVMMd = 0, minR = 0, maxR = 0, meanR = 0, vminD = 0, vtopD = 0, DY = 0;
  ReferenciaIso ref;
  std::string carpeta;
  bool tieneTop = false;
};

bool consulta(int r) { return r == 0 && EstadoProceso == 0; }

// The nodal values of a word for every element ("TVMN" or "EDN").
bool valoresNodales(Corrida& c, const char* palabra, std::vector<double>& v) {
  v.assign(static_cast<std::size_t>(c.ne) * 4, 0.0);
  int n = 0;
  return consulta(inf_Tens(1, 1, palabra, n, v.data(), "VECT"));
}

// The von Mises values with compression counted three times below the threshold.
bool vonMises(Corrida& c, double umbral, std::vector<double>& v) {
  if (!valoresNodales(c, "TVMN", v)) return false;
  for (int e = 0; e < c.ne; ++e) {
    if (c.INFD[static_cast<std::size_t>(e)] != 1) continue;
    double s1[4] = {}, s2[4] = {};
    int n = 0;
    if (!consulta(inf_Tens(e + 1, 1, "SIG1", n, s1, "XXXX")) || !consulta(inf_Tens(e + 1, 1, "SIG2", n, s2, "XXXX")))
      return false;
    for (int j = 0; j < 4; ++j) {
      double& x = v[static_cast<std::size_t>(e + c.ne * j)];
      x = VonMisesModificado(x, s1[j], s2[j], umbral);
    }
  }
  return true;
}

// Minimum and maximum over the nodes of the design elements (from 0), mean over the active
// quarters; false when no quarter is active.
bool estadisticas(const Corrida& c, const std::vector<double>& v, const std::vector<double>& f, double& vmin,
                  double& vmax, double& media) {
  vmin = vmax = 0.0;
  double suma = 0.0;
  int n = 0;
  for (int e = 0; e < c.ne; ++e) {
    if (c.INFD[static_cast<std::size_t>(e)] != 1) continue;
    for (int j = 0; j < 4; ++j) {
      const double x = v[static_cast<std::size_t>(e + c.ne * j)];
      vmin = std::min(vmin, x);
      vmax = std::max(vmax, x);
      if (f[static_cast<std::size_t>(e + c.ne * j)] > OPTIMISO.FACEMIN) {
        suma += x;
        ++n;
      }
    }
  }
  media = suma / std::max(n, 1);
  return n > 0;
}

bool sinActivos() {
  AVISOT("ATENCION", "Optimización con isolíneas: no queda ningún cuarto de elemento activo");
  EstadoProceso = 1;
  return false;
}

void imagen(const Corrida& c, const char* etiqueta, int iter) {
  if (OPTIMISO.IMAGENESOPTIMISO == 0) return;
  char nombre[64];
  std::snprintf(nombre, sizeof nombre, "KORVANE_Opt_%s%06d.png", etiqueta, iter);
  const std::string archivo = c.carpeta + nombre;
  if (!enganchesIsolineas.guardaImagen) {
    dibujo(enganchesIsolineas.guardaImagen, "la imagen de la ventana principal", archivo);
    return;
  }
  // The run goes on whatever the save gives; a failure is said in the errors file.
  if (enganchesIsolineas.guardaImagen(archivo) != 0) {
    AVISOT("IFERR", " * ATENCION * Optimización con isolíneas: no se ha podido guardar la imagen\n   " +
                        textoDeNombre(archivo));
  }
}

// The image folder: made when missing; the run's own earlier images deleted (only when images
// are on), nothing else.
bool carpetaImagenes(Corrida& c) {
  std::string raiz = CarpetaImagenes;
  while (!raiz.empty() && raiz.back() == ' ') raiz.pop_back();
  std::string palabra = "KORVANE";
  c.carpeta = raiz + palabra + "/";
  std::error_code ec;
  std::filesystem::create_directories(c.carpeta, ec);
  if (ec) {
    const std::string que = "Optimización con isolíneas: no se puede crear la carpeta de imágenes\n   " +
                            textoDeNombre(c.carpeta) + "\n   " + rt::motivoSistema(ec.value());
    if (OPTIMISO.IMAGENESOPTIMISO == 0) {
      AVISOT("IFERR", " * ATENCION * " + que);
      return true;
    }
    // A run that cannot keep the pictures asked of it does not start, and the command fails.
    AVISOT("ATENCION", que);
    EstadoProceso = 1;
    return false;
  }
  if (OPTIMISO.IMAGENESOPTIMISO == 0) return true;
  // The folder is the installation's or, when that cannot be written, the user's own: the user
  // is told where the pictures go, the whole name however long its path.
  AVISOT("SEGUIR", " Imágenes de la optimización con isolíneas en " + textoDeNombre(c.carpeta));
  for (const auto& f : std::filesystem::directory_iterator(c.carpeta, ec)) {
    const std::string n = f.path().filename().string();
    if (f.is_regular_file() && n.rfind("KORVANE_Opt_", 0) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".png")
      std::filesystem::remove(f.path(), ec);
  }
  return true;
}

// The passes of one step with the retries, with the display and the progress after each.
bool cambioConReintentos(Corrida& c, int iter, double& ValRefIso, std::vector<double>& facMod) {
  const ParamsOptimIso& p = OPTIMISO;
  VolumenPasoIso v;
  v.V0 = c.V0;
  v.Vprev = c.Vprev;
  const bool hecho = CambioConReintentos(
      c.ne, c.INFD.data(), c.VN.data(), c.AREA.data(), c.ESPB.data(), c.ref, ValRefIso, facMod, c.facAnt, v, [&] {
        c.paso = v.paso;
        c.V = v.V;
        c.absoluta = v.absoluta;
        c.relativa = v.relativa;
        c.incRedV = v.incRedV;
        c.RedV = v.RedV;
        BarraEstado(4, "TEXTO", "incRedV:" + f62(c.incRedV) + "% /" + f62(p.MAXINCREDV) + "%, RedV:" + f62(c.RedV) +
                                    "% /" + f62(p.MAXREDV) + "%");
        if (multiplo(iter, p.INCREPREDV))
          dibujo(enganchesIsolineas.mapaTensiones, "el mapa de tensiones", p.NUTEER, c.vminD, c.vtopD);
        dia_Progreso(iter, p.MITER, static_cast<float>(ValRefIso), static_cast<float>(100 - c.RedV), "vR/fV:");
        return EstadoProceso == 0;
      });
  return hecho;
}

// The map type of the view from before the run, given back at its end.
std::string mapaAntes = "GEOM";

// How the panes draw the run's maps: the elements filled (a map drawn in lines shows no field),
// and the view's own options of the run (enganchesIsolineas.opcionesVista). The user's own
// choices come back at the end of the run.
struct DibujoAntes {
  int solido = 0, aristas = 0, alambre = 0, puntos = 0, lineas = 1;
} dibujoAntes;

void dibujoDeLaCorrida() {
  auto& e = EstadoInterfaz;
  dibujoAntes = {e.modeloSolido, e.solidoConAristas, e.modeloAlambre, e.modeloPuntos, e.modeloLineas};
  if (!e.modeloSolido && !e.solidoConAristas) {
    e.modeloSolido = 1;
    e.modeloAlambre = e.modeloPuntos = e.modeloLineas = 0;
  }
  if (enganchesIsolineas.opcionesVista) enganchesIsolineas.opcionesVista(true);
}

void limpieza() {
  historiaIso.mostrado.clear();
  historiaIso.componenteMostrado = 0;
  EstadoInterfaz.TipoMapa = mapaAntes;
  {
    auto& e = EstadoInterfaz;
    const DibujoAntes& d = dibujoAntes;
    e.modeloSolido = d.solido, e.solidoConAristas = d.aristas, e.modeloAlambre = d.alambre;
    e.modeloPuntos = d.puntos, e.modeloLineas = d.lineas;
  }
  if (enganchesIsolineas.opcionesVista) enganchesIsolineas.opcionesVista(false);
  LiberaFactoresIsolineas();
  Isolineas.activo = 0;
  OPTIMISO.DIBISO = 0;
  OPTIMISO.DIBMATERIAL = 0;
  dia_Progreso(OPTIMISO.MITER + 1, OPTIMISO.MITER, 0, 0, "vR/fV:");
}

}  // namespace

bool CambioConReintentos(int ne, const int* INFD, const double* VN, const double* AREA, const double* ESPB,
                         ReferenciaIso& ref, double& ValRefIso, std::vector<double>& facMod,
                         const std::vector<double>& facAnt, VolumenPasoIso& v, const std::function<bool()>& trasPaso) {
  const ParamsOptimIso& p = OPTIMISO;
  v.reintentos = 0;
  while (true) {
    BarraEstado(5, "TEXTO",
                texto8(p.REFISO) + ", VRef0: (" + texto8(p.FUNREF) + "):" + rt::formatea1("EN12.3", {ref.VRef0}) +
                    ", ValRefIso:" + rt::formatea1("EN12.3", {ValRefIso}) + "/" + rt::formatea1("EN12.3", {ref.ValMaxRef}));
    BarraEstado(6, "TEXTO", "Cambio de módulos de elasticidad ...");
    v.paso = CambiaModulos(ne, INFD, VN, AREA, ESPB, ValRefIso, facMod);
    v.V = v.paso.V;
    v.absoluta = (v.Vprev - v.V) * 100 / v.V0;
    v.relativa = v.Vprev != 0 ? (v.Vprev - v.V) * 100 / v.Vprev : 0.0;
    v.incRedV = p.INCREDVA != 0 ? v.relativa : v.absoluta;
    v.RedV = (1 - v.V / v.V0) * 100;
    if (trasPaso && !trasPaso()) return false;
    if (!(std::fabs(v.incRedV) > p.MAXINCREDV) || v.reintentos >= p.MITERREDV) return true;
    ++v.reintentos;
    facMod = facAnt;
    const double d = p.FACITERREDV * ref.IncValRef;
    if (v.incRedV > p.MAXINCREDV) {
      ValRefIso = std::max(ValRefIso - d, ref.ValMinRef);
      ref.cambioNeto -= d;
    } else {
      ValRefIso = std::min(ValRefIso + d, ref.ValMaxRef);
      ref.cambioNeto += d;
    }
  }
}

void OptIsolineas() {
  const ParamsOptimIso& p = OPTIMISO;
  HistoriaIso& h = historiaIso;
  avisados.clear();
  FormatoBarraEstado(2);
  int hh = 0, mm = 0, ss = 0, cc = 0;
  Cronometro("INICIO", hh, mm, ss, cc);
  Corrida c;
  {
    int encontrada = 0, indice = 0;
    std::string tipo;
    double valor = 0;
    std::string nombre = texto8(p.PGNUDOREF);
    while (!nombre.empty() && nombre.back() == ' ') nombre.pop_back();
    BuscaVariable(nombre, encontrada, indice, tipo, valor);
    c.nodoRef = encontrada ? static_cast<int>(valor) : 1;
  }
  mapaAntes = EstadoInterfaz.TipoMapa;
  dibujoDeLaCorrida();
  OPTIMISO.DIBISO = 1;
  OPTIMISO.DIBMATERIAL = 1;
  if (!carpetaImagenes(c)) return limpieza();
  c.ne = Contadores.NE;
  c.INFD.assign(static_cast<std::size_t>(std::max(c.ne, 1)), 0);
  std::string vect = "VECT";
  if (c.ne < 1 || !consulta(Inf_elems(1, "INFD", c.INFD.data(), nullptr, vect))) return limpieza();
  int diseno = 0;
  for (int e = 0; e < c.ne; ++e) diseno += c.INFD[static_cast<std::size_t>(e)] == 1;
  if (diseno == 0) {
    AVISOT("ATENCION", "Optimización con isolíneas: el modelo no tiene elementos de diseño");
    EstadoProceso = 1;
    return limpieza();
  }
  // The factors of the analysis, one per quarter, while the run owns them.
  Isolineas.filas = c.ne;
  Isolineas.factores.assign(static_cast<std::size_t>(c.ne) * 4, p.CRECER ? p.FACEMIN * 1.05 : 1.0);
  Isolineas.EGAUSS = p.EGAUSS;
  Isolineas.PROMREF = texto8(p.PROMREF);
  Isolineas.FACEMIN = p.FACEMIN;
  Isolineas.activo = 1;
  std::vector<double>& facMod = Isolineas.factores;
  c.facAnt = facMod;
  h.filas = std::max(p.MITER, 1);
  h.EvolIso.assign(static_cast<std::size_t>(h.filas) * 15, 0.0f);
  DibFunsOptimIso("TODO");
  c.AREA.assign(static_cast<std::size_t>(c.ne), 0.0);
  c.ESPB.assign(static_cast<std::size_t>(c.ne), 0.0);
  for (int e = 1; e <= c.ne; ++e) {
    int n[8] = {}, cuenta = 0;  // the short form answers up to eight integers
    std::string t;
    if (!consulta(Inf_elems(e, "AREA", n, cuenta, c.AREA[static_cast<std::size_t>(e - 1)], t)) ||
        !consulta(Inf_elems(e, "ESPB", n, cuenta, c.ESPB[static_cast<std::size_t>(e - 1)], t)))
      return limpieza();
  }
  c.V0 = VolumenIso(c.ne, c.INFD.data(), c.AREA.data(), c.ESPB.data(), facMod);
  if (!(c.V0 > 0)) {
    AVISOT("ATENCION", "Optimización con isolíneas: el volumen inicial de los elementos de diseño es nulo");
    EstadoProceso = 1;
    return limpieza();
  }
  dia_Progreso(0, p.MITER, 0, 0, "vR/fV:");
  if (EstadoProceso != 0) return limpieza();
  int iterC = 0, iterVR = 0, finales = -1;
  h.Iter = 0;
  h.analisis = 0;
  c.Vprev = c.V0;
  double& ValRefIso = h.ValRefIso;
  double cambioN = 0;
  while (true) {
    Cronometro("TIEMPO", hh, mm, ss, cc);
    char t[64];
    std::snprintf(t, sizeof t, "T-CPU: %03d:%02d:%02d.%03d", hh, mm, ss, cc);
    BarraEstado(1, "TEXTO", t);
    int libres = 0, inicio = 0;
    if (HUECO("E", libres, inicio) != 0) return limpieza();
    BarraEstado(6, "TEXTO", "huecoMD = " + f62(libres * 100.0 / 4.0e7) + "% /" + rt::formatea1("EN10.0", {4.0e7}));
    if (static_cast<float>(libres) < 2.0e7f && COMPAD() != 0) return limpieza();
    if (h.Iter == p.MITER) break;
    ++h.Iter;
    ++iterC;
    ++iterVR;
    const int it = h.Iter;
    if (OrdenAnalisis("OPT_ISO") != 0) {
      EstadoProceso = 1;
      break;
    }
    PEMOAN(0);
    ++h.analisis;
    if (EstadoProceso != 0) break;
    {
      int n = 0;
      double dy[6] = {};
      if (!consulta(inf_desp(c.nodoRef, 1, "DY", &n, dy))) return limpieza();
      c.DY = dy[0];
    }
    BarraEstado(6, "TEXTO", "Valores de referencia e Histogramas");
    std::vector<double> vm, edn;
    if (!vonMises(c, 0.0, vm)) return limpieza();
    double a = 0, b = 0;
    if (!estadisticas(c, vm, facMod, a, b, c.TEVMMd)) return sinActivos(), limpieza();
    double sinUso = 0;
    ValsExtsIso(c.ne, c.INFD.data(), vm.data(), facMod.data(), p.PORFILT, sinUso, h.HistIso.data());
    if (!valoresNodales(c, "EDN", edn)) return limpieza();
    ValsExtsIso(c.ne, c.INFD.data(), edn.data(), facMod.data(), p.PORFILT, sinUso, h.HistIso.data() + 100);
    BarraEstado(6, "TEXTO", "Valores para representación");
    std::vector<double> mostrado;
    if (p.NUTEER == 9) {
      if (!vonMises(c, -c.TEVMMd / 10, mostrado)) return limpieza();
    } else {
      mostrado = edn;
    }
    // The map of the run shows these values under its range, not the model's plain stresses.
    h.mostrado = mostrado;
    h.componenteMostrado = p.NUTEER == 9 ? 9 : 10;
    BarraEstado(6, "TEXTO", "Valores máx. mín. y med.");
    double top = 0, mediaD = 0;
    estadisticas(c, mostrado, facMod, c.vminD, top, mediaD);
    // Before the histogram finds the percentage the top is the largest displayed value.
    if (!c.tieneTop) c.vtopD = top, c.tieneTop = true;
    {
      std::array<float, 100> trabajo{};
      ValsExtsIso(c.ne, c.INFD.data(), mostrado.data(), facMod.data(), p.PORFILT, c.vtopD, trabajo.data());
    }
    BarraEstado(6, "TEXTO", "Valores para el proceso optimización");
    const std::string refiso = texto8(p.REFISO);
    if (refiso == "TEVM-VMN") {
      if (!vonMises(c, -c.TEVMMd / 10, c.VN)) return limpieza();
    } else if (refiso == "EDN-VMN ") {
      c.VN = edn;
    } else {
      c.VN = mostrado;
    }
    BarraEstado(6, "TEXTO", "Valores máx. mín. y med.");
    if (!estadisticas(c, c.VN, facMod, c.minR, c.maxR, c.meanR)) return sinActivos(), limpieza();
    if (refiso == "TEVM-VMN") c.TEVMMd = c.meanR;
    BarraEstado(6, "TEXTO", "Representación de funciones ...");
    const double antes = c.Vprev;
    (void)antes;
    h.evol(it, 1) = static_cast<float>(100 - c.RedV);
    h.evol(it, 2) = static_cast<float>(c.relativa);
    h.evol(it, 3) = static_cast<float>(c.absoluta);
    h.evol(it, 4) = static_cast<float>(ValRefIso);
    h.evol(it, 5) = static_cast<float>(c.meanR);
    h.evol(it, 6) = static_cast<float>(c.ref.cambioNeto);
    const int activos = std::max(c.paso.activos, 1);
    h.evol(it, 7) = static_cast<float>(c.paso.cambiados * 100.0 / activos);
    h.evol(it, 8) = static_cast<float>(c.paso.cambiados * 100.0 / (4.0 * c.ne));
    h.evol(it, 9) = static_cast<float>(c.paso.quitados * 100.0 / activos);
    h.evol(it, 10) = static_cast<float>((c.paso.cambiados - c.paso.quitados) * 100.0 / activos);
    const double Vactual = it == 1 ? c.V0 : c.V;
    h.evol(it, 11) = static_cast<float>(c.TEVMMd * Vactual);
    h.evol(it, 12) = static_cast<float>(std::fabs(c.DY) * Vactual);
    h.evol(it, 13) = h.evol(it, 2);
    h.evol(it, 14) = h.evol(it, 6);
    h.evol(it, 15) = h.evol(it, 7);
    DibFunsOptimIso("TODO");
    if (it == 1 || multiplo(it, p.INCREPVALS))
      dibujo(enganchesIsolineas.mapaTensiones, "el mapa de tensiones", p.NUTEER, c.vminD, c.vtopD);
    BarraEstado(4, "TEXTO", "incRedV:" + f62(c.incRedV) + "% /" + f62(p.MAXINCREDV) + "%, RedV:" + f62(c.RedV) + "% /" +
                                f62(p.MAXREDV) + "%");
    if (it == 1 || multiplo(it, p.INCREPVALS)) imagen(c, "T-", it);
    dia_Progreso(it, p.MITER, static_cast<float>(ValRefIso), static_cast<float>(100 - c.RedV), "vR/fV:");
    if (EstadoProceso != 0) return limpieza();
    {
      char l[120];
      std::snprintf(l, sizeof l, "Iter:%6d, iterC:%6d, iterVR:%6d, CambioN:%s%%", it, iterC, iterVR, f62(cambioN).c_str());
      BarraEstado(3, "TEXTO", l);
    }
    // The reference value of this iteration and the modulus change.
    if (finales >= 0) c.ref.IncValRef = 0;
    if (ValorReferencia(it, c.minR, c.maxR, c.meanR, c.ref, ValRefIso) != 0) {
      EstadoProceso = 1;
      return limpieza();
    }
    if (!cambioConReintentos(c, it, ValRefIso, facMod)) return limpieza();
    for (int f = 1; f <= h.filas; ++f) h.evol(f, 13) = h.evol(f, 14) = 0.0f;
    c.facAnt = facMod;
    BarraEstado(6, "TEXTO", "Representación ...");
    EstadoInterfaz.TipoMapa = "MATE";
    if (multiplo(it, p.INCREPMATE)) dibujo(enganchesIsolineas.mapaMaterial, "el mapa de materiales");
    cambioN = c.paso.cambiados * 100.0 / std::max(c.paso.activos, 1);
    if (static_cast<float>(cambioN) > static_cast<float>(p.MAXCAMBIO) && c.paso.cambiados > 0 && iterC < p.MITERC) {
      h.evol(std::max(iterC, 1), 15) = static_cast<float>(cambioN);
      c.Vprev = c.V;
      continue;
    }
    for (int f = 1; f <= h.filas; ++f) h.evol(f, 15) = 0.0f;
    iterC = 0;
    BarraEstado(6, "TEXTO", "Guarda imágenes ...");
    if (multiplo(it, p.INCREPMATE)) imagen(c, "M-", it);
    if (p.CRECER == 0) {
      if (c.RedV <= p.MAXREDV && ValRefIso < c.ref.ValMaxRef) {
        iterVR = 0;
        c.Vprev = c.V;
        continue;
      }
    } else if (ValRefIso > c.ref.ValMinRef) {
      ValRefIso = std::max(ValRefIso - c.ref.IncValRef, c.ref.ValMinRef);
      iterVR = 0;
      c.Vprev = c.V;
      continue;
    } else if (finales < p.MITERREDV) {
      // At the lower bound: the last iterations with the increment at 0.
      ++finales;
      c.ref.IncValRef = 0;
      iterVR = 0;
      c.Vprev = c.V;
      if (finales < p.MITERREDV) continue;
    }
    break;
  }
  h.Iter = p.MITER;
  dia_Progreso(p.MITER + 1, p.MITER, 0, 0, "vR/fV:");
  if (EstadoProceso == 0 && OrdenAnalisis("OPT_ISO") != 0) EstadoProceso = 1;
  if (EstadoProceso == 0) {
    PEMOAN(0);
    ++h.analisis;
    if (EstadoProceso == 0) dibujo(enganchesIsolineas.mapaMaterial, "el mapa de materiales");
  }
  limpieza();
}

void OrdenOptimizarIsolineas() {
  if (!HayModeloCargado("Optimizar con isolíneas")) return;
  if (paramsControl.TIPEJ.compare(0, 7, "OPT_ISO") != 0) {
    AVISOT("ATENCION", " El problema cargado no es de optimización con isolíneas (TIPEJ = OPT_ISO)");
    EstadoProceso = 2;
    // Refused: the run has not done what the script asked.
    AnotaFallo(Fallo::Orden);
    return;
  }
  if (!RechazoOptimIso().empty()) {
    AVISOT("ATENCION", " Optimización con isolíneas no iniciada: " + RechazoOptimIso());
    EstadoProceso = 1;
    return;
  }
  EstadoProceso = 0;
  dibujo(enganchesIsolineas.ventanas, "las ventanas de funciones");
  if (EstadoProceso != 0) return;
  OptIsolineas();
}

}  // namespace korvane

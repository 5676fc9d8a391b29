// The entry of the genetic algorithm: one run, or a parametric series of runs over one or two
// settings whose values come from built-in tables, with its result files and run images.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "files/files.h"
#include "genetic/genetic.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/kit/kit.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using rt::formatea1;

long long L(int x) { return x; }

// a + b (i - 1) with b, the product and the sum each in single precision.
double reglaSimple(float a, float b, int i) {
  const float p = b * static_cast<float>(i - 1);
  const float s = a + p;
  return static_cast<double>(s);
}

struct Eje {
  std::string largo = std::string(25, ' '), corto = std::string(4, ' ');
  double valor = 0.0;
};

std::string codigo(int desde) {
  return std::string(comunAG.PARST.sv().substr(static_cast<std::size_t>(desde), 2));
}

// A table index that is not in its table stops the series naming it.
bool tabla(std::string_view t, int i, double& v) {
  if (ValorTablaSerieAG(t, i, v)) return true;
  AVISOT("ATENCION", " ERROR datos AG: índice " + std::to_string(i) + " fuera de la tabla " +
                         std::string(t) + " de la serie");
  EstadoProceso = 1;
  return false;
}

void etiquetas(Eje& e, std::string_view largo, std::string_view corto) {
  e.largo = rellena(largo, 25);
  e.corto = rellena(corto, 4);
}

// A code that sets its settings from its own table alone: false when it is none of them (and
// `hecho` false), or when its index is not in the table (the series stops).
bool aplicaSimple(Eje& e, const std::string& c, int i, bool esX, bool& hecho) {
  ComunAG& g = comunAG;
  struct Codigo {
    const char* codigo;
    const char* tabla;
    const char* largo;
    const char* corto;
  };
  static constexpr Codigo codigos[] = {
      {"PC", "PC", "Crossover rate", "CroR"}, {"PM", "PM", "Mutation rate", "MutR"},
      {"FA", "FA", "fac_A", "facA"},          {"EA", "EA", "exp_A", "expA"},
      {"GV", "GV", "mGV", "mGV "},            {"BM", "BE", "BetaM", "BetM"},
      {"BE", "BE", "Beta", "Beta"},           {"CP", "CP", "mCoefPMM", "mPMM"},
      {"AV", "AV", "AlphaDNV", "ADNV"},       {"CV", "AV", "CoefDNV", "CDNV"},
      {"RP", "RP", "pordValRP", "PVRP"}};
  hecho = false;
  for (const Codigo& k : codigos) {
    if (c != k.codigo) continue;
    double v = 0.0;
    if (!tabla(k.tabla, i, v)) return false;
    hecho = true;
    if (c == "PC") g.PCROSS = v;
    else if (c == "PM") g.PMUTATE = v;
    else if (c == "FA") g.FACT = g.FACE = g.FACD = g.FACU = v;
    else if (c == "EA") g.EXPT = g.EXPE = g.EXPD = g.EXPU = v;
    else if (c == "GV") g.DVINC = static_cast<int>(v);
    else if (c == "BM") g.BETA1M = g.BETA2M = v;
    else if (c == "BE") g.BETA1 = g.BETA2 = v;
    else if (c == "CP") g.MAXCOEFPMM = v;
    else if (c == "AV") g.ALPHADNV = v;
    else if (c == "CV") g.COEFDNV = v;
    else if (c == "RP") g.PORDVALRP = v;
    e.valor = v;
    if (c == "GV" && !esX) etiquetas(e, "mGV.", "mGV.");
    else etiquetas(e, k.largo, k.corto);
    return true;
  }
  return true;
}

// The code of the Y axis for its index iy (NA waits for X; IV sets nothing).
bool aplicaY(Eje& Y, const std::string& cy, int iy) {
  ComunAG& g = comunAG;
  bool hecho = false;
  if (!aplicaSimple(Y, cy, iy, false, hecho)) return false;
  if (hecho) return true;
  double v = 0.0;
  if (cy == "TP") {
    if (!tabla("TP", iy, v)) return false;
    g.NPOPSIZ = static_cast<int>(v);
    Y.valor = g.NPOPSIZ;
    etiquetas(Y, "Population Size", "PSiz");
  } else if (cy == "NG") {
    if (!tabla("TP", iy, v)) return false;
    g.MAXGEN = static_cast<int>(v);
    Y.valor = g.MAXGEN;
    etiquetas(Y, "Generaciones máximas", "GenM");
  } else if (cy == "NA") {
    if (!tabla("NA", iy, v)) return false;
    Y.valor = v;
    etiquetas(Y, "Function Evaluations", "FunE");
  }
  return true;
}

// The code of the X axis for its index ix, with the pairs that depend on the other axis.
bool aplicaX(Eje& X, Eje& Y, const std::string& cx, const std::string& cy, int ix, int iy) {
  ComunAG& g = comunAG;
  bool hecho = false;
  if (!aplicaSimple(X, cx, ix, true, hecho)) return false;
  if (hecho) return true;
  double v = 0.0, w = 0.0;
  if (cx == "TP") {
    if (!tabla("TP", ix, v)) return false;
    g.NPOPSIZ = static_cast<int>(v);
    X.valor = g.NPOPSIZ;
    etiquetas(X, "Population Size", "PopS");
    if (cy == "NA") {
      if (!tabla("NA", iy, w)) return false;
      g.MAXGEN = std::min(static_cast<int>(w) / std::max(g.NPOPSIZ, 1), 1500);
    }
  } else if (cx == "NG") {
    if (!tabla("TP", ix, v)) return false;
    g.MAXGEN = static_cast<int>(v);
    X.valor = g.MAXGEN;
    etiquetas(X, "Generations", "nGen");
    if (cy == "NA") {
      if (!tabla("NA", iy, w)) return false;
      g.NPOPSIZ = std::min(static_cast<int>(w) / std::max(g.MAXGEN, 1), 500);
    }
  } else if (cx == "NA") {
    if (!tabla("NA", ix, v)) return false;
    X.valor = v;
    etiquetas(X, "Function Evaluations", "FunE");
    if (cy == "TP") g.MAXGEN = std::min(static_cast<int>(v) / std::max(g.NPOPSIZ, 1), 1500);
    else if (cy == "NG") g.NPOPSIZ = std::min(static_cast<int>(v) / std::max(g.MAXGEN, 1), 500);
  } else if (cx == "PV" && cy == "IV") {
    double rp = 0.0;
    if (!tabla("PV", ix, v) || !tabla("RP", iy, rp)) return false;
    g.PORINFVAL = static_cast<double>(static_cast<float>(rp) / 100.0f);
    const double sup = g.PORINFVAL + static_cast<double>(static_cast<float>(v) / 100.0f);
    g.PORSUPVAL = sup <= 1.0 ? sup : 1.0;
    X.valor = 100.0 * g.PORINFVAL;
    Y.valor = 100.0 * g.PORSUPVAL;
    etiquetas(X, "porInfVal (%)", "pInf");
    etiquetas(Y, "porSupVal (%)", "pSup");
  }
  return true;
}

// A value of the status text: I9 when it is whole, else F9.3.
std::string valorEstado(double v) {
  if (v == std::trunc(v) && std::fabs(v) < 1e9) return formatea1("I9", {static_cast<long long>(v)});
  return formatea1("F9.3", {v});
}

std::string en153(double v) { return formatea1("EN15.3", {static_cast<double>(static_cast<float>(v))}); }

// Deletes the PNG files of the runs a former series left in the images sub-folder, and only
// those (the folder is the program's; nothing else of it is touched).
void preparaCarpetaImagenes(const std::string& carpeta) {
  std::error_code ec;
  if (std::filesystem::is_directory(carpeta, ec)) {
    for (const auto& f : std::filesystem::directory_iterator(carpeta, ec)) {
      const std::string n = f.path().filename().string();
      if (f.is_regular_file(ec) && n.size() > 4 && n.substr(n.size() - 4) == ".png" &&
          n.find("_Opt_") != std::string::npos)
        std::filesystem::remove(f.path(), ec);
    }
  }
  std::filesystem::create_directories(carpeta, ec);
}

std::string carpetaImagenesSerie() { return std::string(recorta(CarpetaImagenes)) + "KORVANE"; }

// The series code as part of a file name (the codes are letters; anything else is made safe).
std::string parstArchivo() {
  std::string t(recorta(comunAG.PARST.sv()));
  for (char& c : t)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return t.empty() ? "_" : t;
}

bool escribe(const std::string& archivo, const std::vector<std::string>& lineas, bool nuevo) {
  int u = 0;
  if (UNILOG("PIDE", u) != 0) return false;
  // Kept whole: lines that cannot all be written leave the file as it was.
  const int e = rt::abreUnidadProtegida(u, archivo, nuevo ? rt::Contenido::Nuevo : rt::Contenido::DelArchivo,
                                        nuevo ? rt::Posicion::Inicio : rt::Posicion::Final);
  bool ok = e == 0;
  for (std::size_t i = 0; ok && i < lineas.size(); ++i) ok = rt::escribeLinea(u, lineas[i]) == 0;
  // The lines reach the file at the close, which may be where the disk fails.
  if (e == 0 && rt::cierraUnidad(u) != 0) ok = false;
  DevuelveUnidad(u);
  if (!ok) AVISOT("ATENCION", "No se puede escribir el archivo de la serie: " + textoDeNombre(archivo));
  return ok;
}

std::string cabecera(int totalAncho, const Eje& X, const Eje& Y) {
  const ComunAG& g = comunAG;
  const long long total = static_cast<long long>(g.NREPI) * g.NREPE * (g.NFINXT - g.NINIXT + 1) *
                          (g.NFINYT - g.NINIYT + 1);
  std::string formato(1, 'I');
  formato.append(std::to_string(totalAncho)).append(",I4,I2,' ''',A24,''' ''',A24,''' ''',A100,''''");
  return formatea1(formato,
                   {total, static_cast<long long>(g.NREPI) * g.NREPE, 2LL, std::string_view(X.largo),
                    std::string_view(Y.largo), g.PARST.sv()});
}

std::string resultado(int caso, int r, int s, double x, double y, int semilla) {
  const ComunAG& g = comunAG;
  const float fpm = static_cast<float>(g.FPMEDIA), fv100 = static_cast<float>(100.0 * g.FOMEJORVAL);
  return formatea1("3I5,3EN15.3,I5,2EN15.6,I15",
                   {L(caso), L(r), L(s), static_cast<double>(static_cast<float>(x)),
                    static_cast<double>(static_cast<float>(y)),
                    static_cast<double>(static_cast<float>(g.FOMEJORVAL)), L(g.GENMEJORVAL),
                    static_cast<double>(fpm <= fv100 ? fpm : fv100),
                    static_cast<double>(static_cast<float>(g.MEDFVOPT)), L(semilla)});
}

// The next seed of a series that does not repeat its seed: the series' seed times a number in
// (1, 6), of its sign, in double precision and within the range of a seed.
int semillaSiguiente(int serie) {
  static std::mt19937 motor(std::random_device{}());
  std::uniform_real_distribution<double> u(0.0, 1.0);
  double x = 0.0;
  do x = u(motor);
  while (x <= 0.0);
  const double s = std::trunc((x * 5.0 + 1.0) * static_cast<double>(serie));
  return static_cast<int>(std::clamp(s, -2147483647.0, 2147483647.0));
}

}  // namespace

bool ValorTablaSerieAG(std::string_view t, int i, double& v) {
  struct Real {
    const char* nombre;
    int n;
    float a, b;
  };
  static constexpr Real reales[] = {{"PC", 22, 0.0f, 0.05f}, {"PM", 41, 0.0f, 0.001f},
                                    {"FA", 69, 250.0f, 250.0f}, {"EA", 41, 1.0f, 0.1f},
                                    {"BE", 41, 1.0f, 0.01f},  {"CP", 10, 10.0f, 10.0f},
                                    {"AV", 21, 0.0f, 0.1f}};
  for (const Real& r : reales)
    if (t == r.nombre) {
      if (i < 1 || i > r.n) return false;
      v = (t == "PC" && i == 22) ? 1.0 : reglaSimple(r.a, r.b, i);
      return true;
    }
  struct Entera {
    const char* nombre;
    int n, a, b;
  };
  static constexpr Entera enteras[] = {{"TP", 40, 25, 25}, {"NA", 50, 2500, 2500}, {"GV", 10, 1, 1},
                                       {"RP", 101, 0, 1},  {"PV", 10, 10, 10}};
  for (const Entera& e : enteras)
    if (t == e.nombre) {
      if (i < 1 || i > e.n) return false;
      v = (t == "PV" && i == 10) ? 90 : e.a + e.b * (i - 1);
      return true;
    }
  return false;
}

std::string ArchivoSerieAG() { return std::string(recorta(CarpetaResultados)) + parstArchivo() + ".grf"; }
std::string ArchivoSerieCompanionAG() {
  return std::string(recorta(CarpetaResultados)) + "VD-" + parstArchivo() + ".grf";
}

void nOptimAG() {
  ComunAG& g = comunAG;
  int h = 0, m = 0, s = 0, ms = 0;
  Cronometro("INICIO", h, m, s, ms);
  const std::string carpeta = carpetaImagenesSerie();
  preparaCarpetaImagenes(carpeta);
  const int IDUMSERIE = g.IDUM;
  Eje X, Y;
  const std::string fichero = ArchivoSerieAG(), companion = ArchivoSerieCompanionAG();
  if (!g.TOPTIMAG && g.NREPE <= 1 && g.NREPI <= 1) {
    CicloAG();
    return;
  }
  const int escrituraGuardada = EscrituraAG;
  EscrituraAG = 0;
  // Every return gives the detailed output its former state.
  struct Restaura {
    int v;
    ~Restaura() { EscrituraAG = v; }
  } restaura{escrituraGuardada};
  nCasoAG = 0;
  if (!g.TOPTIMAG) g.NINIXT = g.NFINXT = g.INCXT = g.NINIYT = g.NFINYT = g.INCYT = 1;
  const std::string cx = codigo(0), cy = codigo(2);
  int primerCaso = 0;
  {
    std::error_code ec;
    std::filesystem::create_directories(std::string(recorta(CarpetaResultados)), ec);
  }
  auto vueltas = [](int a, int b, int paso) {
    if (paso == 0) paso = 1;
    return std::max(0, (b - a + paso) / paso);
  };
  const int pasoY = g.INCYT == 0 ? 1 : g.INCYT, pasoX = g.INCXT == 0 ? 1 : g.INCXT;
  for (int r = 1; r <= g.NREPE; ++r) {
    const int ny = vueltas(g.NINIYT, g.NFINYT, g.INCYT);
    for (int t = 0, iy = g.NINIYT; t < ny; ++t, iy += pasoY) {
      if (g.TOPTIMAG && !aplicaY(Y, cy, iy)) return;
      const int nx = vueltas(g.NINIXT, g.NFINXT, g.INCXT);
      for (int u = 0, ix = g.NINIXT; u < nx; ++u, ix += pasoX) {
        if (g.TOPTIMAG) {
          if (!aplicaX(X, Y, cx, cy, ix, iy)) return;
        } else {
          X.valor = g.NPOPSIZ;
          Y.valor = g.MAXGEN;
          etiquetas(X, "Population Size", "PopS");
          etiquetas(Y, "Generations", "Gens");
        }
        for (int si = 1; si <= g.NREPI; ++si) {
          BarraEstado(2, "TEXTO",
                      std::string(recorta(X.corto)) + "(" + formatea1("I2", {L(ix)}) + ")=" +
                          valorEstado(X.valor) + ", " + std::string(recorta(Y.corto)) + "(" +
                          formatea1("I2", {L(iy)}) + ")=" + valorEstado(Y.valor) + ", RE=" +
                          formatea1("I2", {L(r)}) + ", RI=" + formatea1("I2", {L(si)}));
          ++nCasoAG;
          if (IFEVD != 0) {
            // Each case's listing is written from the file's start: one that cannot go back
            // there would follow the case before.
            if (rt::rebobina(IFEVD) != 0) {
              EstadoProceso = 1;
              AVISOT("ATENCION_NoA", "La serie del algoritmo genético se detiene: " + rt::ultimoError());
              return;
            }
            int lineas = 0;
            CabeceraPagina(IFEVD, lineas, 1);
          }
          if (COMPAD() != 0) {
            EstadoProceso = 1;
            AVISOT("ATENCION_NoA", "En nOptimAG");
            return;
          }
          const int s0 = g.IDUM;
          CicloAG();
          if (EstadoProceso != 0) {
            g.IDUM = s0;
            return;
          }
          const int caso = g.NFINYT * (ix - 1) + iy;
          if (primerCaso == 0 && !rt::existeArchivo(fichero)) {
            escribe(fichero, {cabecera(6, X, Y)}, true);
            escribe(companion, {cabecera(4, X, Y)}, true);
          }
          escribe(fichero, {resultado(caso, r, si, X.valor, Y.valor + (r - 1), s0)}, false);
          std::vector<std::string> lineas = {"... Caso: " + resultado(caso, r, si, X.valor, Y.valor, s0)};
          for (int k = 1; k <= g.NPARAM; k += 5) {
            std::string l;
            for (int j = k; j <= std::min(k + 4, g.NPARAM); ++j)
              l += formatea1("EN15.3", {poblacionAG.PARACT(j)});
            lineas.push_back(l);
          }
          escribe(companion, lineas, false);
          primerCaso = caso;
          if (graficosAG.GraficosFVOpt) graficosAG.GraficosFVOpt("FVOpt");
          if (g.IMAGENESOPTS) {
            std::string etiqueta = formatea1("I6.6", {L(nCasoAG)}) + "-" + en153(X.valor) + "-" +
                                   en153(Y.valor);
            GuardaImagenAG(carpeta + "/" + TituloArchivoAG() + "_Opt_" + std::string(recorta(etiqueta)) + ".png");
          }
          g.IDUM = g.RECAI ? IDUMSERIE : semillaSiguiente(IDUMSERIE);
        }
      }
    }
  }
}

void OrdenAlgoritmosGeneticos() {
  if (!HayModeloCargado("Algoritmos genéticos")) return;
  if (paramsControl.TIPEJ.compare(0, 6, "OPT_AG") != 0) {
    AVISOT("ATENCION", " El problema cargado no es de algoritmo genético (TIPEJ = OPT_AG)");
    EstadoProceso = 2;
    // Refused: the run has not done what the script asked.
    AnotaFallo(Fallo::Orden);
    return;
  }
  EstadoProceso = 0;
  DefVentanasFunciones("AG");
  if (EstadoProceso != 0) return;
  if (graficosAG.activaVentanas) graficosAG.activaVentanas();
  comunAG.PRIMERAEVAL = 1;
  nOptimAG();
}

}  // namespace korvane

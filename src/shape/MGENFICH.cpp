// The superelement file "fichgen.dat": MGENFICH and EscFichGen write it from the shape model,
// LeeDatosMalla reads it back into the generator's state block, with the listing "fichgen.rst".
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/numeros.h"
#include "platform/rt/unidades.h"
#include "shape/malla.h"
#include "shape/shape.h"

namespace korvane {

namespace malla {

ComunMalla comunMalla;

namespace {

int unidadListado = 0;
bool listadoNuevo = true;

// The supernode records as the writer made them, with the coordinates they stand for. The
// records carry six digits (a thousandth at a coordinate of 150): read back as written, a shape
// variable moved by less than that would leave the mesh as it was, and the finite differences
// of a shape design would see no change. A record read back unchanged takes the coordinates
// that were written; any other record is taken as it reads.
struct SupernudoEscrito {
  std::string registro;
  double x = 0, y = 0;
};
std::vector<SupernudoEscrito> supernudosEscritos;

using L = long long;

// A unit of the pool for the time of one use.
class Unidad {
 public:
  Unidad() {
    if (UNILOG("PIDE", u_) != 0) u_ = 0;
  }
  // The unit only reads: its close loses nothing.
  ~Unidad() {
    if (u_ != 0) {
      static_cast<void>(rt::cierraUnidad(u_));
      DevuelveUnidad(u_);
    }
  }
  int u() const { return u_; }

 private:
  int u_ = 0;
};

void error(const std::string& a, const std::string& b = "") {
  AVISO1("IFERR", " **ERROR** en el archivo de superelementos");
  AVISO1("IFERR", a);
  if (!b.empty()) AVISO1("IFERR", b);
  ErrorIrrecuperable("EDMALLA");
}

// The items of a free-form record; D exponents read as E.
std::vector<std::string> items(const std::string& r) {
  std::vector<std::string> v;
  std::string t;
  for (char c : r) {
    if (c == ' ' || c == ',' || c == '\t' || c == '\r') {
      if (!t.empty()) v.push_back(t);
      t.clear();
    } else {
      t += (c == 'D' || c == 'd') ? 'E' : c;
    }
  }
  if (!t.empty()) v.push_back(t);
  return v;
}

bool entero(const std::string& s, int& v) {
  if (s.empty()) return false;
  char* fin = nullptr;
  const long x = std::strtol(s.c_str(), &fin, 10);
  if (*fin != '\0' || x < -1000000000L || x > 1000000000L) return false;
  v = static_cast<int>(x);
  return true;
}

bool real(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* fin = nullptr;
  v = std::strtod(s.c_str(), &fin);
  return *fin == '\0' && std::isfinite(v);
}

// A field of a fixed-width record (columns desde .. desde + ancho - 1, 1-based).
std::string campo(const std::string& r, std::size_t desde, std::size_t ancho) {
  if (r.size() < desde) return "";
  std::string s = r.substr(desde - 1, ancho);
  const auto a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

}  // namespace

// Inside the run's scratch folder (removed at the shut-down); without one, no file.
std::string ArchivoSuperelementos() {
  const std::string carpeta = CarpetaTemporalesRun();
  return carpeta.empty() ? std::string() : carpeta + "/fichgen.dat";
}

std::string ArchivoListadoMalla() {
  const std::string datos = NombreArchivoGlobal("NFENT");
  const std::size_t barra = datos.find_last_of('/');
  return (barra == std::string::npos ? std::string() : datos.substr(0, barra + 1)) + "fichgen.rst";
}

void ListadoMallaNuevo() {
  listadoNuevo = true;
  if (unidadListado != 0) {
    // Each generation's listing was made the file's when it was written; one that could not be
    // written was told, and the run marked, as it failed.
    static_cast<void>(rt::cierraUnidad(unidadListado));
    DevuelveUnidad(unidadListado);
    unidadListado = 0;
  }
}

bool LeeDatosMalla(const std::string& /*modo*/) {
  ComunMalla& c = comunMalla;
  Unidad f;
  if (f.u() == 0 ||
      rt::abreUnidad(f.u(), ArchivoSuperelementos(), rt::Forma::Formateado, rt::Estado::Viejo) != 0) {
    error("   No se puede abrir " + ArchivoSuperelementos());
    return false;
  }
  int numero = 0;
  std::string r;
  // The next record; an early end names the record that was due.
  auto lee = [&](const std::string& que) {
    ++numero;
    if (rt::leeLinea(f.u(), r) == 0) return true;
    error("   Registro " + std::to_string(numero) + " (" + que + "): el archivo termina antes");
    return false;
  };
  auto mal = [&](const std::string& que) {
    error("   Registro " + std::to_string(numero) + " (" + que + ") no válido:", "   " + r.substr(0, 72));
    return false;
  };
  if (!lee(">TITULO") || !lee("título")) return false;
  c.titulo = r.substr(0, std::min<std::size_t>(r.size(), 60));
  c.titulo.resize(60, ' ');
  if (!lee(">DATOS DE CONTROL") || !lee("NSUP, NNUD, NSIST")) return false;
  if (!entero(campo(r, 9, 5), c.NSUP) || !entero(campo(r, 22, 5), c.NNUD) || !entero(campo(r, 35, 5), c.NSIST))
    return mal("NSUP, NNUD, NSIST");
  if (!lee("TIMP, OREN, TSAL")) return false;
  if (!entero(campo(r, 9, 5), c.TIMP) || !entero(campo(r, 22, 5), c.OREN)) return mal("TIMP, OREN, TSAL");
  c.TSAL = r.size() >= 35 ? r.substr(34, 4) : "";
  c.TSAL.resize(4, ' ');
  auto limite = [](const std::string& a, int v, int m, bool dos) {
    AVISO1("IFERR", " **ERROR**");
    AVISO1("IFERR", rt::formatea1("1X,A,I4,A", {a, static_cast<L>(v), ")"}));
    if (dos) AVISO1("IFERR", rt::formatea1("1X,A,I4,A", {"superior al maximo permitido (", static_cast<L>(m), ")"}));
    ErrorIrrecuperable("EDMALLA");
    return false;
  };
  if (c.NSUP > kSuperMax) return limite("Numero de superelementos a generar (", c.NSUP, kSuperMax, true);
  if (c.NNUD > 100) return limite("Numero de nodos de superelementos (", c.NNUD, 100, true);
  if (c.NSIST > kSistemasMax) {
    AVISO1("IFERR", "     Numero de Sistemas de coordenadas auxiliares ");
    AVISO1("IFERR", "     superior al permitido.");
    ErrorIrrecuperable("EDMALLA");
    return false;
  }
  if (c.TSAL != "PEMO" && c.TSAL != "DRUV") {
    AVISO1("IFERR", "     Tipo de salida de datos " + c.TSAL + " no valida");
    ErrorIrrecuperable("EDMALLA");
    return false;
  }
  if (c.NSUP < 1 || c.NNUD < 1 || c.NSIST < 0) return mal("NSUP, NNUD, NSIST");
  c.MAXADJ = 24;
  std::array<float, kSistemasMax + 1> xo{}, yo{};
  if (!lee(">SISTEMAS DE COORDENADAS")) return false;
  for (int s = 0; s < c.NSIST; ++s) {
    if (!lee("sistema polar")) return false;
    const auto v = items(r);
    int k = 0;
    double x = 0, y = 0;
    if (v.size() < 3 || !entero(v[0], k) || k < 1 || k > kSistemasMax || !real(v[1], x) || !real(v[2], y))
      return mal("sistema polar");
    xo[static_cast<std::size_t>(k)] = static_cast<float>(x);
    yo[static_cast<std::size_t>(k)] = static_cast<float>(y);
  }
  c.XS.fill(0.0f);
  c.YS.fill(0.0f);
  if (!lee(">COORDENADAS")) return false;
  for (int s = 0; s < c.NNUD; ++s) {
    if (!lee("supernudo")) return false;
    const auto v = items(r);
    int k = 0, n = 0;
    double a = 0, b = 0;
    if (v.size() < 4 || !entero(v[0], k) || k < 0 || k > kSistemasMax || !entero(v[1], n) || n < 1 ||
        n > kSupernudosMax || !real(v[2], a) || !real(v[3], b))
      return mal("supernudo");
    if (k == 0) {
      const std::size_t i = static_cast<std::size_t>(s);
      if (i < supernudosEscritos.size() && supernudosEscritos[i].registro == r) {
        a = supernudosEscritos[i].x;
        b = supernudosEscritos[i].y;
      }
      c.XS[static_cast<std::size_t>(n)] = static_cast<float>(a);
      c.YS[static_cast<std::size_t>(n)] = static_cast<float>(b);
    } else {
      const float ang = static_cast<float>(b * kPi11 / 180.0);
      const float rad = static_cast<float>(a);
      c.XS[static_cast<std::size_t>(n)] = rad * std::cos(ang) + xo[static_cast<std::size_t>(k)];
      c.YS[static_cast<std::size_t>(n)] = rad * std::sin(ang) + yo[static_cast<std::size_t>(k)];
    }
  }
  // The listing: begun anew for a new model, added to by later generations.
  if (unidadListado == 0) {
    if (UNILOG("PIDE", unidadListado) != 0 ||
        rt::abreUnidadProtegida(unidadListado, ArchivoListadoMalla(),
                                listadoNuevo ? rt::Contenido::Nuevo : rt::Contenido::DelArchivo,
                                listadoNuevo ? rt::Posicion::Inicio : rt::Posicion::Final) != 0) {
      if (unidadListado != 0) DevuelveUnidad(unidadListado);
      unidadListado = 0;
      error("   No se puede abrir " + ArchivoListadoMalla());
      return false;
    }
    listadoNuevo = false;
  }
  const int u = unidadListado;
  rt::escribeLinea(u, " TITULO \"" + c.titulo + "\"");
  if (c.TSAL == "PEMO") {
    rt::escribeLinea(u, " COORDENADAS");
  } else {
    rt::escribeFormato(u, "/,1X,'COORDENADAS DE LA MALLA intRODUCIDAS',/,/,1X,'NUMERO      X-COORD        Y-COORD'", {});
    for (int n = 1; n <= c.NNUD; ++n)
      rt::escribeFormato(u, "2X,I3,2(5X,F10.5)", {static_cast<L>(n), static_cast<double>(c.XS[static_cast<std::size_t>(n)]),
                                                   static_cast<double>(c.YS[static_cast<std::size_t>(n)])});
  }
  // The generation's listing is whole: the file's from now on. One that cannot be written (the
  // file layer has said why) ends the generation.
  if (rt::confirma(u) != 0) {
    if (EstadoProceso == 0) EstadoProceso = 1;
    return false;
  }
  if (!lee(">DATOS DE SUPERELEMENTOS")) return false;
  for (auto& s : c.se) s = Superelemento{};
  std::array<bool, kSuperMax + 1> leido{};
  int tipoMax = 0;
  for (int s = 0; s < c.NSUP; ++s) {
    if (!lee("superelemento")) return false;
    const auto v = items(r);
    std::vector<int> n;
    for (const auto& t : v) {
      int x = 0;
      if (!entero(t, x)) return mal("superelemento");
      n.push_back(x);
    }
    if (n.size() < 4) return mal("superelemento");
    const int j = n[0], m = n[3];
    const std::size_t cuantos = m == 1 ? 8 : 4;
    if (j < 1 || j > c.NSUP || leido[static_cast<std::size_t>(j)] || (m != 1 && m != 2) ||
        n.size() < 4 + cuantos + 3 || n[1] < 1 || n[2] < 1)
      return mal("superelemento");
    Superelemento& e = c.se[static_cast<std::size_t>(j)];
    e.filas = n[1];
    e.columnas = n[2];
    e.paso = m;
    for (std::size_t k = 0; k < cuantos; ++k) {
      const int sn = n[4 + k];
      if (sn < 1 || sn > kSupernudosMax) return mal("superelemento");
      e.nodos[1 + k * static_cast<std::size_t>(m)] = sn;
    }
    e.material = n[4 + cuantos];
    e.geometria = n[5 + cuantos];
    e.tipo = n[6 + cuantos];
    leido[static_cast<std::size_t>(j)] = true;
    tipoMax = std::max(tipoMax, e.tipo);
  }
  if (c.TIMP == 0 && tipoMax < 3) c.MAXADJ = 8;
  return true;
}

}  // namespace malla

void EscFichGen(int unidad, int NSUP, int NNUD, int NSIST, int TIMP, int OREN, const int* INF_SE,
                const double* COOR_SE) {
  using L = long long;
  auto l = [unidad](const std::string& t) { rt::escribeLinea(unidad, t); };
  l(">TITULO");
  l("   Modelo");
  l(">DATOS DE CONTROL");
  l(rt::formatea1("'   NSUP=',I5,'   NNUD=',I5,'  NSIST=',I5", {static_cast<L>(NSUP), static_cast<L>(NNUD), static_cast<L>(NSIST)}));
  l(rt::formatea1("'   TIMP=',I5,'   OREN=',I5,'  TSAL= ',A4", {static_cast<L>(TIMP), static_cast<L>(OREN), "PEMO"}));
  l(">SISTEMAS DE COORDENADAS");
  l(">COORDENADAS");
  malla::supernudosEscritos.clear();
  for (int i = 0; i < NNUD; ++i) {
    const std::string r = rt::formatea1("' 0',I5,3X,D13.6,3X,D13.6", {static_cast<L>(i + 1), COOR_SE[i], COOR_SE[NNUD + i]});
    malla::supernudosEscritos.push_back({r, COOR_SE[i], COOR_SE[NNUD + i]});
    l(r);
  }
  l(">DATOS DE SUPERELEMENTOS");
  for (int i = 0; i < NSUP; ++i) {
    std::vector<rt::Valor> v = {static_cast<L>(i + 1), static_cast<L>(INF_SE[i + NSUP * 11]),
                                static_cast<L>(INF_SE[i + NSUP * 12])};
    for (int c = 0; c < 11; ++c) v.push_back(static_cast<L>(INF_SE[i + NSUP * c]));
    v.push_back(static_cast<L>(INF_SE[i + NSUP * 13]));
    rt::escribeFormato(unidad, "15I4", v);
  }
}

void MGENFICH() {
  diseno::ParDiseno par;
  int pse = 0, pcs = 0, nse = 0, nsn = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (!par.ok() || BUSCA("INF_SE", pse) != 0 || BUSCA("COOR_SE", pcs) != 0 ||
      TAMANO("INF_SE", nse, n2, n3, tipo, palabras) != 0 || TAMANO("COOR_SE", nsn, n2, n3, tipo, palabras) != 0)
    return ErrorIrrecuperable("MGENFICH");
  int u = 0;
  if (UNILOG("PIDE", u) != 0) return ErrorIrrecuperable("MGENFICH");
  if (rt::abreUnidad(u, malla::ArchivoSuperelementos(), rt::Forma::Formateado, rt::Estado::Reemplazar) != 0) {
    AVISO1("IFERR", " **ERROR**");
    AVISO1("IFERR", "   " + rt::ultimoError());
    DevuelveUnidad(u);
    return ErrorIrrecuperable("MGENFICH");
  }
  EscFichGen(u, nse, nsn, 0, 1, 0, &enteroMD(pse), &dobleMD(pcs));
  const bool roto = rt::unidadRota(u);
  // The file's last lines reach it at the close, which may be where the disk fails.
  const bool cerrado = rt::cierraUnidad(u) == 0;
  DevuelveUnidad(u);
  if (roto || !cerrado) ErrorIrrecuperable("MGENFICH");
}

}  // namespace korvane

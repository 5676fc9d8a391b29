// The law store: the law arrays and their lifetime, the accessors that read a law at a point,
// its extremes and its governing corner, the copy of the stress laws' end values into the TE
// arrays, and the analysis steps of the laws.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "files/files.h"
#include "info/info.h"
#include "info/ley_interno.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

// Keeps one process-wide store of two float arrays, forces and stresses, and reads it back by
// element, state, component and point. The readers test first that the law is held and otherwise
// return with the caller's output untouched, so callers preset it. Point readers fetch the bar
// length and interpolate between the 21 points, while the extreme readers look at the stored
// points alone. The helpers in leyes number the states, lay out the arrays and check the memory
// budget before the laws are computed. The copy into the TE arrays reads the stress laws, so it
// has to run after them; without them it writes zeros.
const char* const CodigosLeyes[12] = {"N   ", "Vy  ", "Vz  ", "T   ", "My  ", "Mz  ",
                                      "SxE ", "Pa1E", "Pa2E", "TxyE", "TxzE", "TEVM"};
// All zero until CalculoLeyesEsfuerzos sets +1 for components 1 to 4 and -1 for My and Mz.
std::array<float, 6> SignoComponentes{};
int LeyesTensionesCalculadas = 0;
int HayResultados = 0;
EnganchesLeyes enganchesLeyes;

namespace leyes {

// Built on first call, so its use does not depend on the order in which globals are initialised.
// LiberaLeyes empties this object but never replaces it, so references to it stay valid.
Almacen& almacen() {
  static Almacen a;
  return a;
}

bool esClase(std::string_view clase, std::string_view nombre) {
  return recorta(clase) == nombre;
}

// States are numbered from 1: simple, then combined, then envelopes. With 3 simple, 2 combined and
// 6 in total, the classes give 1..3, 4..5 and 6..6. A class with no states gives ultimo = primero
// - 1, so a loop over it does nothing. An unknown class leaves both outputs as they were.
bool rangoClase(std::string_view clase, int& primero, int& ultimo) {
  const int ns = Contadores.NECS, nc = Contadores.NECC, nhc = NHC();
  if (esClase(clase, "Simples")) primero = 1, ultimo = ns;
  else if (esClase(clase, "Combinados")) primero = ns + 1, ultimo = ns + nc;
  else if (esClase(clase, "Envolventes")) primero = ns + nc + 1, ultimo = nhc;
  else if (esClase(clase, "Todos")) primero = 1, ultimo = nhc;
  else return false;
  return true;
}

namespace {
double presupuestoLeyesFijado = -1.0;  // set by PonPresupuestoLeyes; negative: the default
}  // namespace

// Running offsets let elements store different numbers of points. With puntos {21, 1}, two states
// and one value per point, the bases are 0 and 252 and the total is 264.
Disposicion dispone(std::vector<unsigned char> puntos, int nhc, int porPunto) {
  Disposicion d;
  d.base.resize(puntos.size());
  for (std::size_t e = 0; e < puntos.size(); ++e) {
    d.base[e] = d.total;
    d.total += static_cast<std::size_t>(nhc) * 6 * puntos[e] * porPunto;
  }
  // Moved only now, because the loop above still reads the vector.
  d.puntos = std::move(puntos);
  return d;
}

// The argument counts force values only, yet the stresses that follow are charged too, so the
// forces are not stored when the stresses would not fit. One million values need 20,000,000 bytes.
// A refusal only warns; the caller releases the old laws.
bool cabenLeyes(std::size_t valores) {
  // A force value and four stress values, 4 bytes each.
  const double bytes = static_cast<double>(valores) * 5.0 * 4.0;
  const double presupuesto = PresupuestoLeyes();
  if (bytes <= presupuesto) return true;
  const std::vector<std::string> l = {
      "* AVISO * No se calculan las leyes de esfuerzos y tensiones:",
      "   necesitan " + std::to_string(std::llround(bytes)) + " bytes y la memoria para las",
      "   leyes es de " + std::to_string(std::llround(presupuesto)) + " bytes (la mayor de un cuarto de la",
      "   memoria física y el presupuesto del análisis, KORVANE_MEMORIA_ANALISIS).",
      "   Los resultados no tienen las tensiones en los elementos de barra."};
  AVISOS("SEGUIR", l, 80, static_cast<int>(l.size()));
  return false;
}

// Asks for a single element with an empty text, unlike the "VECT" request that fills the types of
// all elements at once. A failed request gives an empty string.
std::string tipoElemento(int elemento) {
  int enteros[1] = {0};
  double dobles[1] = {0.0};
  std::string texto;
  if (Inf_elems(elemento, "TIPA", enteros, dobles, texto) != 0) return {};
  return texto.substr(0, 4);
}

// On false the outputs may be half done: criterios can already be filled while miembros still
// holds its earlier content.
bool datosEnvolvente(int s, std::vector<int>& miembros, std::vector<std::string>& criterios) {
  const int validos = Contadores.NECS + Contadores.NECC;
  int status = 0;
  std::string texto;
  std::vector<int> ival(static_cast<std::size_t>(std::max(1, NHC())) + 1, 0);
  double r[1] = {0.0};
  InfCargas(1, s, 1, "CRIT", ival.data(), r, texto, status);
  if (status != 0) return false;
  // Criteria are packed four characters each. A text of 24 characters fills the first six, and the
  // rest stay blank.
  criterios.assign(12, "    ");
  for (int c = 0; c < 12 && 4 * static_cast<std::size_t>(c) < texto.size(); ++c)
    criterios[c] = texto.substr(4 * static_cast<std::size_t>(c), 4);
  InfCargas(1, s, 1, "NECEE", ival.data(), r, texto, status);
  if (status != 0) return false;
  const int n = ival[0];
  // At least one entry, so that data() points to real storage even for an envelope without
  // members.
  std::vector<int> lista(static_cast<std::size_t>(std::max(n, 1)), 0);
  InfCargas(1, s, 1, "ECEE", lista.data(), r, texto, status);
  if (status != 0) return false;
  // Every listed member in list order, each once: the same members as the envelope's results.
  miembros.clear();
  for (int i = 0; i < n; ++i) {
    const int m = lista[i];
    // Only simple and combined states may be members; an envelope inside an envelope is dropped.
    // With 5 valid states, the list {2, 5, 2, 9} becomes {2, 5}.
    if (m < 1 || m > validos) continue;
    if (std::find(miembros.begin(), miembros.end(), m) == miembros.end()) miembros.push_back(m);
  }
  return true;
}

}  // namespace leyes

using namespace leyes;

bool HayLeyesEsfuerzos() { return almacen().hayEsf; }
bool HayLeyesTensiones() { return almacen().hayTen; }

namespace {

double longitud(int elemento, bool& bien) {
  int enteros[1] = {0};
  double dobles[1] = {0.0};
  std::string texto;
  bien = Inf_elems(elemento, "LONG", enteros, dobles, texto) == 0;
  return dobles[0];
}

// The value at x of the law whose stored values at the 21 points are v(k) (k = 1..21); false
// when x lies beyond end J. `estricto` is the stress accessors' rule (a point counts as reached
// only below x - eps).
template <class V>
bool valorEn(double L, double x, bool estricto, V v, double& valor) {
  const double eps = 1e-6 * L, delta = L / (kPuntosLey - 1);
  // Written as a negation so that a NaN length also ends here. A zero length would make delta zero
  // and divide by it below.
  if (!(L > 0.0)) {
    valor = v(1);
    return true;
  }
  // Finds the first point not yet passed. For L = 10 and x = 1.2 the points 0, 0.5 and 1.0 are
  // skipped, and k = 4 at 1.5 gives v(3) plus 0.4 of the step to v(4).
  for (int k = 1; k <= kPuntosLey; ++k) {
    const double xk = (k - 1) * delta;
    if (estricto ? xk <= x - eps : xk < x - eps) continue;
    if (estricto ? std::fabs(xk - x) < eps : std::fabs(xk - x) <= eps) {
      valor = v(k);
      return true;
    }
    if (xk > x + eps && k > 1) {
      // The step is rounded to single precision before scaling; taking it in double would change
      // the last digits of the results.
      const float diferencia = static_cast<float>(v(k)) - static_cast<float>(v(k - 1));
      valor = v(k - 1) + diferencia * (x - (k - 2) * delta) / delta;
      return true;
    }
  }
  return false;
}

// The i-th of n equally spaced points, both ends included: L = 6, n = 4, i = 3 gives 4. Fewer than
// two points means end I, which avoids dividing by zero.
double posicion(double L, int i, int n) { return n >= 2 ? (i - 1) * L / (n - 1) : 0.0; }

// Of the largest and smallest value, the one of larger magnitude; the smaller on a tie.
double gobierna(double mx, double mn) { return std::fabs(mx) > std::fabs(mn) ? mx : mn; }

}  // namespace

void ValorLeyEsfs(int elemento, int estado, int i, int n, double* valores, double& x) {
  const Almacen& a = almacen();
  if (!enRangoEsf(a, elemento, estado, 1)) return;
  bool bien = false;
  const double L = longitud(elemento, bien);
  if (!bien) return;
  x = posicion(L, i, n);
  // Collected here and copied at the end, so the caller gets all six components or none. x is
  // already set by then, even if the reading fails.
  double v[6];
  for (int c = 1; c <= 6; ++c) {
    auto ley = [&](int k) { return static_cast<double>(a.esf[indiceEsf(a, elemento, estado, c, k)]); };
    if (!valorEn(L, x, false, ley, v[c - 1])) return;
  }
  std::copy(v, v + 6, valores);
}

void LeyEsfsEnPuntos(int elemento, int estado, int componente, int n, float* valores) {
  const Almacen& a = almacen();
  if (!enRangoEsf(a, elemento, estado, componente)) return;
  // Entries past the 21st are left alone when n is larger. The loop ignores whether the element
  // stores 21 points or one; indiceEsf has to resolve that.
  for (int p = 1; p <= std::min(n, kPuntosLey); ++p) valores[p - 1] = a.esf[indiceEsf(a, elemento, estado, componente, p)];
}

void LeyTensEnPuntos(int elemento, int estado, int componente, int n, float* valores) {
  const Almacen& a = almacen();
  if (!enRangoTen(a, elemento, estado, componente)) return;
  // The four corners of a point lie together: point 3, corner 2 goes to position 9.
  for (int p = 1; p <= std::min(n, kPuntosLey); ++p)
    for (int k = 1; k <= 4; ++k) valores[4 * (p - 1) + k - 1] = a.ten[indiceTen(a, elemento, estado, componente, p, k)];
}

// Each corner is interpolated first and the extremes are taken afterwards. Mode 4 returns 24
// values, six components per corner; mode 2 returns six maxima and then six minima; mode 1 returns
// six governing values with their sign. Another mode sets x and leaves valores alone.
void ValorLeyTens(int elemento, int estado, int i, int n, int modo, double* valores, double& x) {
  const Almacen& a = almacen();
  if (!enRangoTen(a, elemento, estado, 1)) return;
  bool bien = false;
  const double L = longitud(elemento, bien);
  if (!bien) return;
  x = posicion(L, i, n);
  double v[24];
  for (int k = 1; k <= 4; ++k)
    for (int c = 1; c <= 6; ++c) {
      auto ley = [&](int p) {
        return static_cast<double>(a.ten[indiceTen(a, elemento, estado, c, p, k)]);
      };
      if (!valorEn(L, x, true, ley, v[(c - 1) + 6 * (k - 1)])) return;
    }
  if (modo == 4) {
    std::copy(v, v + 24, valores);
    return;
  }
  if (modo != 1 && modo != 2) return;
  for (int c = 0; c < 6; ++c) {
    // Steps of 6 visit the same component at the four corners.
    const double mx = std::max({v[c], v[c + 6], v[c + 12], v[c + 18]});
    const double mn = std::min({v[c], v[c + 6], v[c + 12], v[c + 18]});
    if (modo == 2) {
      valores[c] = mx;
      valores[c + 6] = mn;
    } else {
      valores[c] = gobierna(mx, mn);
    }
  }
}

void PuntosLeyEsfs(int elemento, int estado, int componente, double* extremos) {
  Almacen& a = almacen();
  if (!enRangoEsf(a, elemento, estado, componente)) return;
  // Sized on each call because LiberaLeyes empties it. This scratch vector belongs to the shared
  // store, so simultaneous calls would overwrite each other.
  a.trabajoEsf.resize(kPuntosLey);
  for (int p = 1; p <= kPuntosLey; ++p)
    a.trabajoEsf[p - 1] = a.esf[indiceEsf(a, elemento, estado, componente, p)];
  // The pair comes smallest first, whereas extremos takes the maximum first.
  const auto [mn, mx] = std::minmax_element(a.trabajoEsf.begin(), a.trabajoEsf.end());
  extremos[0] = *mx;
  extremos[1] = *mn;
}

void PuntosLeyTens(int elemento, int estado, int componente, double* extremos) {
  Almacen& a = almacen();
  if (!enRangoTen(a, elemento, estado, componente)) return;
  a.trabajoTen.resize(4 * kPuntosLey);
  for (int k = 1; k <= 4; ++k)
    for (int p = 1; p <= kPuntosLey; ++p)
      a.trabajoTen[(p - 1) + kPuntosLey * (k - 1)] =
          a.ten[indiceTen(a, elemento, estado, componente, p, k)];
  const auto [mn, mx] = std::minmax_element(a.trabajoTen.begin(), a.trabajoTen.end());
  extremos[0] = *mx;
  extremos[1] = *mn;
}

// Here extremos is indexed by bar end, not by maximum and minimum: [0] is end I, [1] end J.
// Corners at 120, 40, -10 and -150 give -150.
void MaxLeyTens(int elemento, int estado, int componente, double* extremos) {
  const Almacen& a = almacen();
  if (!enRangoTen(a, elemento, estado, componente)) return;
  for (int extremo = 0; extremo < 2; ++extremo) {
    const int p = extremo == 0 ? 1 : kPuntosLey;
    double mx = -std::numeric_limits<double>::infinity(), mn = -mx;
    for (int k = 1; k <= 4; ++k) {
      const double v = a.ten[indiceTen(a, elemento, estado, componente, p, k)];
      mx = std::max(mx, v);
      mn = std::min(mn, v);
    }
    extremos[extremo] = gobierna(mx, mn);
  }
}

namespace {

template <class Valor>
void extremosModelo(bool hay, int ne, int nhc, int puntos, Valor valor, double* extremos,
                    std::string_view modo, const char* rutina) {
  // The mode is checked before the laws are, so a wrong one warns even when nothing is stored. For
  // the values -7, 2 and 5, MAMI gives 5 and -7, while ABSO compares magnitudes and gives 7 and 2.
  const bool mami = recorta(modo) == "MAMI", abso = recorta(modo) == "ABSO";
  if (!mami && !abso) {
    AVISOT("SEGUIR", rellena("Modo: " + std::string(modo) + " no válido", 20));
    AVISOT("SEGUIR", rutina);
    return;
  }
  if (!hay) return;
  double mx = -std::numeric_limits<double>::infinity(), mn = -mx;
  for (int e = 1; e <= ne; ++e)
    for (int s = 1; s <= nhc; ++s)
      for (int q = 0; q < puntos; ++q) {
        const double v = abso ? std::fabs(valor(e, s, q)) : valor(e, s, q);
        mx = std::max(mx, v);
        mn = std::min(mn, v);
      }
  // With no elements or states the loops never ran, and mx and mn are still infinite; they must
  // not reach the caller.
  if (ne < 1 || nhc < 1) return;
  extremos[0] = mx;
  extremos[1] = mn;
}

}  // namespace

void ValsMaxsEsfs(int componente, double* extremos, std::string_view modo) {
  const Almacen& a = almacen();
  // The component is tested here because the lambda indexes the array without a check of its own.
  const bool hay = a.hayEsf && componente >= 1 && componente <= 6;
  extremosModelo(hay, a.neEsf, a.nhcEsf, kPuntosLey,
                 [&](int e, int s, int q) { return static_cast<double>(a.esf[indiceEsf(a, e, s, componente, q + 1)]); },
                 extremos, modo, "** ERROR ** En ValsMaxsEsfs");
}

void ValsMaxsTens(int componente, double* extremos, std::string_view modo) {
  const Almacen& a = almacen();
  const bool hay = a.hayTen && componente >= 1 && componente <= 6;
  extremosModelo(hay, a.neTen, a.nhcTen, 4 * kPuntosLey,
                 [&](int e, int s, int q) {
                   // q runs through the 21 points of one corner before the next: q = 45 is point 4
                   // of corner 3.
                   return static_cast<double>(
                       a.ten[indiceTen(a, e, s, componente, q % kPuntosLey + 1, q / kPuntosLey + 1)]);
                 },
                 extremos, modo, "** ERROR **  En ValsMaxsTens");
}

void CopiaTensionesEstado(double* te, int n, int m, int estado) {
  for (int e = 1; e <= m; ++e)
    for (int c = 1; c <= n; ++c) {
      // Reset for each component, so a law that is not held writes 0 instead of the previous
      // value.
      double ext[2] = {0.0, 0.0};
      MaxLeyTens(e, estado, c, ext);
      te[(c - 1) + static_cast<std::size_t>(n) * (2 * static_cast<std::size_t>(e - 1))] = ext[0];
      te[(c - 1) + static_cast<std::size_t>(n) * (2 * static_cast<std::size_t>(e - 1) + 1)] = ext[1];
    }
}

void mCopiaTensiones(std::string_view clase) {
  int primero = 0, ultimo = -1;
  if (!rangoClase(clase, primero, ultimo)) return;
  const int ne = Contadores.NE;
  const bool planos = Contadores.hayEPTP || Contadores.hayEPDP;
  // Which elements are bars: only their values are written.
  std::vector<int> tipos(static_cast<std::size_t>(std::max(ne, 1)), 0);
  {
    std::string texto = "VECT";
    double d[1] = {0.0};
    if (ne >= 1 && Inf_elems(1, "TIPA", tipos.data(), d, texto) != 0) {
      AVISOT("SEGUIR", "** ERROR ** En mCopiaTensiones");
      return;
    }
  }
  for (int s = primero; s <= ultimo; ++s) {
    std::string nombre;
    if (NOMBRE("TE  ", s, nombre) != 0) {
      AVISOT("SEGUIR", "** ERROR ** En mCopiaTensiones");
      return;
    }
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0, inicio = 0, hay = 0;
    std::string tipo;
    if (EXISTE(nombre, hay) != 0) {
      AVISOT("SEGUIR", "** ERROR ** En mCopiaTensiones");
      return;
    }
    // The stresses of plane elements are kept: the bars take the first two points of their
    // own columns, which the listings and the conversion read as their two ends.
    const bool conservar = planos && hay == 1 && TAMANO(nombre, n1, n2, n3, tipo, palabras) == 0 &&
                           n1 >= 6 && n2 >= 2 && n3 >= ne;
    if (!conservar) {
      // TAMANO may have filled these with the size of an array that does not qualify, and the
      // offsets below use them as strides.
      n1 = 6, n2 = 2;
      if (CREA_C(nombre, "D", n1, n2, std::max(ne, 1), inicio) != 0) {
        AVISOT("SEGUIR", "** ERROR ** En mCopiaTensiones");
        return;
      }
    } else if (BUSCA(nombre, inicio) != 0) {
      AVISOT("SEGUIR", "** ERROR ** En mCopiaTensiones");
      return;
    }
    // Nothing below moves the store: the array is written through one pointer.
    double* te = &dobleMD(inicio);
    for (int e = 1; e <= ne; ++e) {
      if (tipos[e - 1] != 1 && tipos[e - 1] != 2) continue;
      for (int c = 1; c <= 6; ++c) {
        double ext[2] = {0.0, 0.0};
        MaxLeyTens(e, s, c, ext);
        // The strides are those of the array in use. In a kept array of 6 by 4 per element,
        // component 2 of element 3 lands at 49 and 55.
        const std::size_t base = static_cast<std::size_t>(n1) * n2 * (e - 1) + (c - 1);
        te[base] = ext[0];
        te[base + n1] = ext[1];
      }
    }
  }
}

double PresupuestoLeyes() {
  if (presupuestoLeyesFijado >= 0.0) return presupuestoLeyesFijado;
  const long paginas = sysconf(_SC_PHYS_PAGES), tam = sysconf(_SC_PAGE_SIZE);
  // The cast comes first so that the product is formed in double and cannot overflow a long. If
  // the system does not report its memory, 1.0e9 bytes stand in for the quarter.
  const double cuarto = paginas > 0 && tam > 0 ? static_cast<double>(paginas) * tam / 4.0 : 1.0e9;
  return std::max(cuarto, PresupuestoMemoriaAnalisis());
}

// Zero is a real budget that refuses any law with values; a negative number restores the default.
void PonPresupuestoLeyes(double bytes) { presupuestoLeyesFijado = bytes < 0.0 ? -1.0 : bytes; }

void LiberaLeyes() {
  Almacen& a = almacen();
  a.esf.clear();
  // clear() alone keeps the capacity, so this asks for the memory back.
  a.esf.shrink_to_fit();
  a.ten.clear();
  a.ten.shrink_to_fit();
  a.dEsf = a.dTen = Disposicion{};
  a.trabajoEsf.clear();
  a.trabajoTen.clear();
  // With the flags down the readers do nothing, and the next computation allocates afresh even if
  // the model's size is unchanged.
  a.hayEsf = a.hayTen = false;
}

}  // namespace korvane

// Reading of the bar loads and thermal loads of one load state: NBnn/FBnn and NTnn/FTnn.
#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/files.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

using namespace std::string_view_literals;
using lecdat::avisa;
using lecdat::esEntero;
using lecdat::esLista;
using lecdat::esNumero;
using lecdat::esPalabra;
using lecdat::linea;
using lecdat::nItems;
using lecdat::t4;

constexpr int kValores = 12;

// One load read: its element, shape (0 for thermal loads), a and b, and its values.
struct Carga {
  int elemento = 0, forma = 0;
  std::array<double, kValores> v{};
};

// The loads of the block as they are read, in the order first given, with the places of the
// loads of each element and shape, so that a load given again is found without a search of all.
struct Tabla {
  std::vector<Carga> cargas;
  int valores = 12;  // 12 values of a bar load (rows of FB), 1 of a thermal load
  long long capacidad = LLONG_MAX;
  std::map<std::pair<int, int>, std::vector<std::size_t>> lugares;
};

// Adds one load: to an earlier one of the same element, shape and position, else appended.
// false, with its message, when the block has no room for another load.
bool guardaCarga(Tabla& t, int elemento, int forma, double a, double b, const double* v) {
  const bool barra = t.valores == kValores;
  const int n = !barra ? 1 : forma == kFuerzasEmpotramiento ? 12 : 6;
  std::vector<std::size_t>& lugares = t.lugares[{elemento, forma}];
  for (std::size_t k : lugares) {
    Carga& c = t.cargas[k];
    if (!barra || (c.v[6] == a && c.v[7] == b)) {
      for (int j = 0; j < n; ++j) c.v[j] += v[j];
      return true;
    }
  }
  if (static_cast<long long>(t.cargas.size()) >= t.capacidad && !barra) {
    avisa("SEGUIR", {"   Memoria insuficiente para almacenar las cargas térmicas",
                     "   Número actual: " +
                         lecdat::enCampo(static_cast<long long>(t.cargas.size()) + 1, 4) +
                         " máximo admisible: " + lecdat::enCampo(t.capacidad, 5)});
    return false;
  }
  if (static_cast<long long>(t.cargas.size()) >= t.capacidad) {
    rt::escribeLinea(IFERR, " ** ERROR ** En lectura de datos");
    rt::escribeFormato(IFERR, "(A,I11,A)", {"    Memoria insuficiente para almacenar "sv,
                                            static_cast<long long>(t.cargas.size()) + 1,
                                            " cargas en barras"sv});
    rt::escribeFormato(IFERR, "(A,I11)", {" Maximo numero de cargas en barras admisible= "sv,
                                          t.capacidad});
    avisa("SEGUIR", {"** ERROR ** No caben más cargas en barras en el estado"});
    EstadoProceso = 1;
    return false;
  }
  Carga c;
  c.elemento = elemento;
  c.forma = forma;
  if (barra) c.v[6] = a, c.v[7] = b;
  for (int j = 0; j < n; ++j) c.v[j] += v[j];
  lugares.push_back(t.cargas.size());
  t.cargas.push_back(c);
  return true;
}

// An element number stepped by a generation; one beyond any integer stands for no element.
int elementoGenerado(long long e) { return e >= INT_MIN && e <= INT_MAX ? static_cast<int>(e) : INT_MAX; }

// The reading state of a sub-block (bar loads) or of a block (thermal loads).
struct Estado {
  int forma = 0;
  double a = 0.0, b = 0.0;
  std::array<double, kValores> factor{}, suma{};
  int offset = 0;
  Estado() { factor.fill(1.0); }
};

// Generation from a load line whose "L" stands at item p, with its optional "P" and "E" lines:
// repetition counts, element increments and value increments of up to three levels. false at
// the end of the data file.
bool genera(Tabla& t, const Estado& e, int inicial, const double* valores, int p, int& pendiente,
            const char* que) {
  const std::string_view etiqueta = t.valores == kValores ? "elementos" : "termicas ";
  const int nv = t.valores == kValores ? kValores : 1;
  struct Nivel {
    int rep = 1, inc = 0;
    std::array<double, kValores> dv{};
  } niveles[3];
  auto lee = [&](int k, Nivel& n) {
    n.rep = k + 1 <= nItems() ? lecdat::entero(k + 1) : 0;
    n.inc = k + 2 <= nItems() ? lecdat::entero(k + 2) : 0;
    for (int j = 0; j < nv; ++j)
      n.dv[j] = k + 3 + j <= nItems() ? lecdat::doble(k + 3 + j) * e.factor[j] : 0.0;
  };
  COMGEN(6, 1, p, etiqueta);
  lee(p, niveles[0]);
  int usados = 1;
  auto finDeArchivo = [&] {
    lecdat::falloEnLinea(std::string("** ERROR ** En la generación de ") + que);
    return false;
  };
  if (LeeLineaDatos() != 0) return finDeArchivo();
  if (esPalabra(1) && t4(1)[0] == 'P') {
    COMGEN(6, 2, 1, etiqueta);
    lee(1, niveles[1]);
    usados = 2;
    if (LeeLineaDatos() != 0) return finDeArchivo();
    if (esPalabra(1) && t4(1)[0] == 'E') {
      COMGEN(6, 3, 1, etiqueta);
      lee(1, niveles[2]);
      usados = 3;
    } else {
      pendiente = 1;
    }
  } else {
    pendiente = 1;
  }
  // The first load of each level is the one the level above has stored.
  std::array<double, kValores> v1{}, v2{}, v3{};
  for (long long i1 = 1; i1 <= niveles[0].rep; ++i1) {
    const long long e1 = inicial + static_cast<long long>(niveles[0].inc) * (i1 - 1);
    for (int j = 0; j < nv; ++j) v1[j] = valores[j] + niveles[0].dv[j] * (i1 - 1);
    if (i1 > 1 && !guardaCarga(t, elementoGenerado(e1), e.forma, e.a, e.b, v1.data())) return false;
    if (usados < 2) continue;
    for (long long i2 = 1; i2 <= niveles[1].rep; ++i2) {
      const long long e2 = e1 + static_cast<long long>(niveles[1].inc) * (i2 - 1);
      for (int j = 0; j < nv; ++j) v2[j] = v1[j] + niveles[1].dv[j] * (i2 - 1);
      if (i2 > 1 && !guardaCarga(t, elementoGenerado(e2), e.forma, e.a, e.b, v2.data()))
        return false;
      if (usados < 3) continue;
      for (long long i3 = 2; i3 <= niveles[2].rep; ++i3) {
        for (int j = 0; j < nv; ++j) v3[j] = v2[j] + niveles[2].dv[j] * (i3 - 1);
        const long long e3 = e2 + static_cast<long long>(niveles[2].inc) * (i3 - 1);
        if (!guardaCarga(t, elementoGenerado(e3), e.forma, e.a, e.b, v3.data())) return false;
      }
    }
  }
  return true;
}

// The elements of the first item of a load line (an integer or a list), offset included; false
// after the message of a list that cannot be read.
bool elementosDeLinea(const Estado& e, std::vector<int>& elementos) {
  elementos.clear();
  if (esLista(1)) {
    if (lecdat::numerosDeLista(1, elementos) != 0) return false;
  } else {
    elementos.push_back(lecdat::entero(1));
  }
  for (int& x : elementos) x += e.offset;
  return true;
}

// Position of the first "L" word item of a load line (0 when none); a second one is warned of.
int posicionGeneracion() {
  int p = 0;
  for (int i = 2; i <= nItems(); ++i)
    if (esPalabra(i) && t4(i) == "L   ") {
      if (p == 0) p = i;
      else
        rt::escribeLinea(IFERR,
                         " * ATENCION * No se puede incluir mas de una generacion lineal con cada carga");
    }
  return p;
}

bool palabraFinal(std::initializer_list<const char*> palabras) {
  if (!esPalabra(1)) return false;
  const std::string w = t4(1);
  if (w[0] == '>' || w[0] == '*') return true;
  for (const char* p : palabras)
    if (mismaPalabra(w, p)) return true;
  return false;
}

// "MODI ELEM k", "FACT" and "SUMA" lines of a block; false for another word.
bool modificador(Estado& e, int valores) {
  const std::string w = t4(1);
  if (w == "MODI") {
    if (nItems() >= 2 && t4(2) == "ELEM") {
      if (nItems() < 3)
        rt::escribeLinea(IFERR, " * ATENCION * Faltan datos para MODIFICAR ELEMENTOS. Se ignora");
      else if (!esEntero(3))
        ErrorDatoItem(3, "un número entero", "el incremento de los números de elemento");
      else e.offset = lecdat::entero(3);
    }
    return true;
  }
  if (w != "FACT" && w != "SUMA") return false;
  auto& destino = w == "FACT" ? e.factor : e.suma;
  for (int j = 0; j < valores; ++j) {
    if (j + 2 <= nItems() && !esNumero(j + 2))
      ErrorDatoItem(j + 2, "un número", w == "FACT" ? "un factor" : "un sumando");
    destino[j] = j + 2 <= nItems() ? lecdat::doble(j + 2) : (w == "FACT" ? 1.0 : 0.0);
  }
  return true;
}

// ---- Bar loads ------------------------------------------------------------------------------

// The end of a sub-block at an error; the line is named unless its error named it already.
void errorLCARB(bool conLinea = true) {
  if (conLinea) return lecdat::falloEnLinea("** ERROR ** En la lectura de cargas en barras");
  EstadoProceso = 1;
  avisa("SEGUIR", {"** ERROR ** En la lectura de cargas en barras"});
}

// The shape line of a sub-block; 0 for a line that ends the block (left pending). -1 after a
// refused shape line (a negative length).
int OLCARB(Estado& e, int& pendiente) {
  e = Estado{};
  if (pendiente == 0 && LeeLineaDatos() != 0) {
    lecdat::falloEnLinea("** ERROR ** En la lectura de cargas en barras");
    return 0;
  }
  pendiente = 0;
  const std::string w1 = esPalabra(1) ? t4(1) : "", w2 = nItems() >= 2 && esPalabra(2) ? t4(2) : "",
                    w3 = nItems() >= 3 && esPalabra(3) ? t4(3) : "";
  int forma = 0, primero = 2;  // item of the length a
  if (w1 == "PUNT") forma = kCargaPuntual;
  else if (w1 == "UNIF") forma = kCargaUniforme;
  else if (w1 == "TRC ") forma = kCargaTriangularCreciente;
  else if (w1 == "TRIA" && w2 == "CREC") forma = kCargaTriangularCreciente, primero = 3;
  else if (w1 == "TRD ") forma = kCargaTriangularDecreciente;
  else if (w1 == "TRIA" && w2 == "DECR") forma = kCargaTriangularDecreciente, primero = 3;
  else if (w1 == "TRAP") forma = kCargaTrapecial;
  else if (w1 == "FEMP" || (w1 == "FUER" && (w2 == "EMPO" || w3 == "EMPO")))
    forma = kFuerzasEmpotramiento;
  if (forma == 0) {
    pendiente = 1;
    return 0;
  }
  e.forma = forma;
  if (forma == kFuerzasEmpotramiento) return forma;
  // The two lengths that place the load; the second word of "TRIA CREC" and "TRIA DECR" is not
  // one of them.
  struct Longitud {
    double* destino;
    const char* que;
    const char* negativa;
  } const longitudes[2] = {
      {&e.a, "la distancia del nudo inicial hasta el punto de comienzo de la carga",
       " * ATENCION * La distancia del nudo inicial hasta el punto de comienzo de la carga"},
      {&e.b, "la distancia del nudo final hasta el punto final de la carga",
       " * ATENCION * La distancia del nudo final hasta el punto final de la carga"}};
  bool negativa = false;
  for (int k = 0; k < 2; ++k) {
    const int i = primero + k;
    if (i > nItems()) break;
    // A length that is not a number would place the load elsewhere on its bar.
    if (!esNumero(i)) ErrorDatoItem(i, "un número", longitudes[k].que);
    *longitudes[k].destino = lecdat::doble(i);
    if (lecdat::real(i) < 0.0f) {
      rt::escribeLinea(IFERR, longitudes[k].negativa);
      rt::escribeLinea(IFERR, "   no puede ser negativa");
      negativa = true;
    }
  }
  if (negativa) {
    // A load cannot start before its bar: the sub-block is refused.
    lecdat::falloEnLinea("** ERROR ** En la lectura de cargas en barras");
    return -1;
  }
  return forma;
}

// The load lines of one sub-block up to a line that ends it (left pending).
void LCARB(Tabla& t, Estado& e, int& pendiente) {
  const int valoresForma = e.forma == kFuerzasEmpotramiento ? 12 : 6;
  std::vector<int> elementos;
  for (;;) {
    if (pendiente == 0 && LeeLineaDatos() != 0) return errorLCARB();
    pendiente = 0;
    if (esPalabra(1)) {
      if (palabraFinal({"ESTA", "PESO", "CARG", "PUNT", "UNIF", "TRC", "TRIA", "TRD", "TRAP",
                        "FEMP"})) {
        pendiente = 1;
        return;
      }
      modificador(e, valoresForma);
      continue;
    }
    const int p = posicionGeneracion();
    const int ultimoValor = p ? p - 1 : nItems();
    if (!esEntero(1) && !esLista(1)) {
      ErrorDatoItem(1, "un número entero o una lista", "el número del elemento");
      return errorLCARB(false);
    }
    int dados = ultimoValor - 1;
    if (dados > kValores) {
      rt::escribeLinea(IFERR, " * ATENCION * en Cargas en Barras");
      rt::escribeLinea(IFERR, "\tSe han introducido mas componentes de carga que las necesarias");
      rt::escribeFormato(IFERR, "(A,I6)", {"   Se ignoran las sobrantes en la barra"sv,
                                           static_cast<long long>(lecdat::entero(1) + e.offset)});
      dados = kValores;
    }
    if (dados <= 0) {
      rt::escribeLinea(IFERR, " * ATENCION * No se ha introducido ninguna componente de la carga");
      rt::escribeLinea(IFERR, "   Se asigna carga nula");
    }
    double v[kValores] = {};
    for (int j = 0; j < std::max(dados, 0); ++j) {
      // The value is not used as it stands: the line is a data error, and the block is read
      // on so that every such error is said.
      if (!esNumero(j + 2))
        ErrorDatosLinea("La componente " + std::to_string(j + 1) + " de la carga no es un número: " +
                        std::string(recorta(lecdat::texto(j + 2, 80))));
      v[j] = lecdat::doble(j + 2) * e.factor[j] + e.suma[j];
    }
    if (!elementosDeLinea(e, elementos)) return errorLCARB();
    for (int el : elementos) {
      if (el <= 0) {
        rt::escribeLinea(IFERR, " * ATENCION * El numero del elemento debe ser positivo");
        return errorLCARB();
      }
      if (!guardaCarga(t, el, e.forma, e.a, e.b, v)) return;
    }
    if (p && !elementos.empty() && !genera(t, e, elementos.back(), v, p, pendiente, "cargas en barras"))
      return;
  }
}

// ---- Thermal loads --------------------------------------------------------------------------

void errorLTERM(int& error) {
  error = 1;
  lecdat::falloEnLinea("** ERROR ** En la lectura de cargas térmicas");
}

void LTERM(Tabla& t, int& pendiente, int& error) {
  Estado e;
  std::vector<int> elementos;
  for (;;) {
    if (pendiente == 0 && LeeLineaDatos() != 0) return errorLTERM(error);
    pendiente = 0;
    if (esPalabra(1)) {
      if (palabraFinal({"ESTA", "PESO", "CARG"})) {
        pendiente = 1;
        return;
      }
      modificador(e, 1);
      continue;
    }
    const int p = posicionGeneracion();
    const int dados = (p ? p - 1 : nItems()) - 1;
    if (!esEntero(1) && !esLista(1)) {
      ErrorDatoItem(1, "un número entero o una lista", "el número del elemento");
      continue;
    }
    if (dados <= 0) {
      rt::escribeLinea(IFERR, " * ATENCION * No se ha introducido ninguna componente de la carga");
      rt::escribeLinea(IFERR, "   Se asigna carga nula");
    } else if (dados > 1) {
      rt::escribeLinea(IFERR, " * ATENCION * en Cargas Térmicas");
      rt::escribeLinea(IFERR, "\tSe han introducido mas componentes de carga que las necesarias");
      rt::escribeFormato(IFERR, "(A,I6)", {"\tSe ignoran las sobrantes en la barra"sv,
                                           static_cast<long long>(lecdat::entero(1))});
    }
    if (dados >= 1 && !esNumero(2)) ErrorDatoItem(2, "un número", "el valor de la carga térmica");
    const double v = dados >= 1 ? lecdat::doble(2) * e.factor[0] + e.suma[0] : 0.0;
    if (!elementosDeLinea(e, elementos)) return errorLTERM(error);
    for (int el : elementos) {
      if (el <= 0) {
        rt::escribeLinea(IFERR, " * ATENCION * El numero del elemento debe ser positivo");
        return errorLTERM(error);
      }
      if (!guardaCarga(t, el, 0, 0.0, 0.0, &v)) {
        error = 1;
        return;
      }
    }
    if (p && !elementos.empty() && !genera(t, e, elementos.front(), &v, p, pendiente, "cargas térmicas")) {
      error = 1;
      return;
    }
  }
}

// ---- Storing --------------------------------------------------------------------------------

// TICA(fila, s) of the load types, when the load-state reader has made it.
void ponTICA(int s, int fila, int valor) {
  int n1 = 0, n2 = 0, n3 = 0, w = 0, p = 0;
  std::string tipo;
  if (TAMANO("TICA", n1, n2, n3, tipo, w) != 0 || n1 < fila || n2 < s || BUSCA("TICA", p) != 0)
    return;
  enteroMD(p + (fila - 1) + n1 * (s - 1)) = valor;
}

// The state's arrays deleted (an empty block leaves none).
bool borra(const std::string& n, const std::string& f) {
  for (const std::string& a : {n, f}) {
    int hay = 0;
    if (EXISTE(a, hay) != 0 || (hay && BORRA(a) != 0)) return false;
  }
  return true;
}

// The loads sorted by element (loads of one element keep their order) into the state's arrays.
bool guardaTabla(Tabla& t, const std::string& nombreN, const std::string& nombreF, bool barra) {
  std::stable_sort(t.cargas.begin(), t.cargas.end(),
                   [](const Carga& x, const Carga& y) { return x.elemento < y.elemento; });
  if (!borra(nombreN, nombreF)) return false;
  const int n = static_cast<int>(t.cargas.size());
  int pn = 0, pf = 0;
  if (CREA(nombreN, "E", barra ? 2 : n, barra ? n : 1, 1, pn) != 0 ||
      CREA(nombreF, "D", t.valores, n, 1, pf) != 0 || BUSCA(nombreN, pn) != 0)
    return false;
  for (int k = 0; k < n; ++k) {
    const Carga& c = t.cargas[k];
    if (barra) {
      enteroMD(pn + 2 * k) = c.elemento;
      enteroMD(pn + 2 * k + 1) = c.forma;
    } else {
      enteroMD(pn + k) = c.elemento;
    }
    for (int j = 0; j < t.valores; ++j) dobleMD(pf + t.valores * k + j) = c.v[j];
  }
  return true;
}

bool nombres(const char* raizN, const char* raizF, int s, std::string& n, std::string& f) {
  return NOMBRE(raizN, s, n) == 0 && NOMBRE(raizF, s, f) == 0;
}

}  // namespace

void MLCARB(int estado, int& pendiente) {
  std::string nb, fb;
  if (!nombres("NB", "FB", estado, nb, fb)) return lecdat::fallaGestor("** ERROR ** En la lectura de cargas en barras");
  Tabla t;
  // As many loads as the free store holds at 12.5 words of REAL*8 each.
  t.capacidad = std::max(1LL, static_cast<long long>(lecdat::huecoDobles() / 12.5));
  Estado e;
  for (;;) {
    const int forma = OLCARB(e, pendiente);
    if (forma == 0) break;
    // After an error the following sub-blocks are still read; the section ends after the state.
    if (forma > 0) LCARB(t, e, pendiente);
  }
  if (t.cargas.empty()) {
    if (!borra(nb, fb)) return lecdat::fallaGestor("** ERROR ** En la lectura de cargas en barras");
    ponTICA(estado, 3, 0);
    std::string a = "El estado     ";
    eslii(estado, 11, 4, a);
    lecdat::avisaTexto("SEGUIR", a + " no tiene cargas en barras");
    return;
  }
  if (!guardaTabla(t, nb, fb, true)) return lecdat::fallaGestor("** ERROR ** En la lectura de cargas en barras");
  ponTICA(estado, 3, static_cast<int>(t.cargas.size()));
}

void MLTERM(int estado, int& pendiente, int& error) {
  error = 0;
  std::string nt, ft;
  if (!nombres("NT", "FT", estado, nt, ft)) return lecdat::fallaGestor("** ERROR ** En la lectura de cargas térmicas");
  Tabla t;
  t.valores = 1;
  // As many loads as the free store holds at 1.25 words of REAL*8 each.
  t.capacidad = std::max(1LL, static_cast<long long>(lecdat::huecoDobles() / 1.25));
  LTERM(t, pendiente, error);
  if (error) return;
  if (t.cargas.empty()) {
    if (!borra(nt, ft)) return lecdat::fallaGestor("** ERROR ** En la lectura de cargas térmicas");
    ponTICA(estado, 4, 0);
    std::string a = " * ATENCION * El estado     ";
    eslii(estado, 25, 4, a);
    lecdat::avisaTexto("SEGUIR", a + " no incluye ninguna carga térmica");
    return;
  }
  if (!guardaTabla(t, nt, ft, false)) return lecdat::fallaGestor("** ERROR ** En la lectura de cargas térmicas");
  ponTICA(estado, 4, static_cast<int>(t.cargas.size()));
}

}  // namespace korvane

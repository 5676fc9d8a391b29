// EGEODI: the block ">COORDENADAS DE DISEÑO": independent coordinates as sums of powers of the
// design variables, and the node coordinates tied to them (direct, symmetric, interpolated, at
// the intersection of two lines), read into the coordinate link arrays and listed.
#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "input/input.h"
#include "memory/memory.h"
#include "optdata/lineas.h"
#include "optdata/opciones.h"
#include "optdata/potencias.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

using namespace diseno;

// Upper limits on the terms of one coordinate and the factors of one term. The reader refuses
// larger counts, and the same two values are passed to guardaPotencias, so both steps work with
// one pair of dimensions.
constexpr int kTerminos = 10, kFactores = 5;

using Coordenada = EnlacePotencias;

std::string libre(std::initializer_list<rt::Valor> v) { return rt::listaLibre(v); }
std::string linea80() { return rellena(lineaActual(), 80).substr(0, 80); }
long long ll(int v) { return v; }

// Writes the given lines to the error unit, reports the error under this routine's name and
// returns false whatever happens, so a caller can refuse and leave in one statement. An empty list
// gives just the report; it is used when the input runs out.
bool falla(std::initializer_list<std::string> lineas) {
  for (const std::string& l : lineas) rt::escribeLinea(IFERR, l);
  ErrorIrrecuperable("EGEODI");
  return false;
}

// The kinds of link of a node coordinate and the table of signs of the symmetries.
constexpr int kSimetricaPrimera = 2, kSimetricaUltima = 8, kInterpolada = 9, kInterseccion = 10;
// The position in this table fixes the stored kind, which is kSimetricaPrimera plus the index: PXY
// is 2, PXZ 3, PYZ 4, EX 5, EY 6, EZ 7 and OSC 8. Reordering the words would change the meaning of
// the numbers kept in IVCN.
constexpr const char* kSimetrias[7] = {"PXY", "PXZ", "PYZ", "EX", "EY", "EZ", "OSC"};

// The reader's state: the link of every node coordinate as in IVCN (column-major, `filas` rows).
struct Nudos {
  // Each row has ndim + 4 columns. The first ndim hold the kind of link of each direction, or a
  // packed code when the link is direct; the last four hold reference nodes or a parameter, and
  // their meaning depends on that kind.
  int filas = 0, ndim = 0, ncd = 0;
  std::vector<int> ivcn;
  // Node and column count from 1: with 100 rows, at(3, 2) is element 2 + 100 = 102. There is no
  // range check here, so node numbers read from the input must pass nudoValido first.
  int& at(int n, int c) { return ivcn[static_cast<std::size_t>((n - 1) + filas * (c - 1))]; }
};

// The direction of a letter item (1 x, 2 y, 3 z), 0 when the item is no direction letter.
int direccion(int i) {
  if (!esPalabraItem(i)) return 0;
  // Just the first character decides, so a longer word starting with X, Y or Z also counts as that
  // direction. The symmetry words start with P, E or O and therefore give 0, which lets letras
  // tell them from the directions before them.
  const char c = textoItem(i).empty() ? ' ' : textoItem(i)[0];
  if (c == 'X' || c == 'x') return 1;
  if (c == 'Y' || c == 'y') return 2;
  if (c == 'Z' || c == 'z') return 3;
  return 0;
}

// A node number of a sub-section line: an integer naming a row of the model's coordinates.
bool nudoValido(int i, const Nudos& t, const char* seccion) {
  if (esEnteroItem(i) && enteroItem(i) >= 1 && enteroItem(i) <= t.filas) return true;
  return falla({" **ERROR**",
                " Coordenadas de diseño, " + std::string(seccion) + ": nudo " + textoItem(i) +
                    " no valido (1 a " + std::to_string(t.filas) + ")",
                linea80()});
}

bool datoNoValido(int i, const char* seccion) {
  return falla({" **ERROR**", libre({std::string_view(" Dato "), std::string_view(textoItem(i)),
                                     std::string_view(" no valido")}),
                std::string(" en coordenadas ") + seccion, linea80()});
}

// The letters of a line from item 2, counted among items 2 .. 2 + (cuantos - 1) * paso; each of
// the first that many must be a letter of a direction of the model. false after the refusal.
bool letras(const Nudos& t, int paso, const char* seccion, std::vector<int>& dirs) {
  dirs.clear();
  int cuenta = 0;
  // At most ndim positions are examined. With paso 1, "5 X Y PXY 12" gives two letters and
  // directions 1 and 2; with paso 2, "7 X 3 Y -2" finds its letters in items 2 and 4, skipping the
  // numbers between them.
  for (int p = 0; p < t.ndim; ++p)
    if (esPalabraItem(2 + paso * p) && direccion(2 + paso * p) != 0) ++cuenta;
  for (int p = 0; p < cuenta; ++p) {
    const int d = direccion(2 + paso * p);
    // A gap is caught here: if letters stand in the first and third positions, the count is 2 and
    // the second position, which has none, is refused. A Z in a plane model is refused too,
    // because 3 exceeds ndim.
    if (d == 0 || d > t.ndim) return datoNoValido(2 + paso * p, seccion);
    dirs.push_back(d);
  }
  if (dirs.empty()) return datoNoValido(2, seccion);
  return true;
}

// Reads the independent coordinates, each a header line (number, constant, count of terms)
// followed by one line per term. It stops at the first header position that holds a word and
// leaves that line current, so EGEODI can compare it with the titles. Kinds and use marks are
// updated in place as the factors are read, which is why the caller passes working copies.
bool leeCoordenadas(int n, int capacidad, std::vector<int>& tipo, std::vector<char>& usada,
                    std::vector<Coordenada>& cs, int& terminos, int& factores) {
  terminos = factores = 0;
  if (!siguienteLinea()) return falla({});
  while (!esPalabraItem(1)) {
    if (!esEnteroItem(1) || !esRealItem(2) || !esEnteroItem(3))
      return falla({" **ERROR**", " Datos de geometria (1) no validos", linea80()});
    const int k = enteroItem(1);
    // Numbers must run 1, 2, 3 and so on, because a coordinate is later known just by its position
    // in cs. After two coordinates the next header must carry 3; a repeated or skipped number is
    // refused.
    if (k != static_cast<int>(cs.size()) + 1)
      return falla({" **ERROR**", " Las coordenadas independientes han de ser correlativas", linea80()});
    // Past the capacity: refused before anything of it is kept.
    if (k > capacidad)
      return falla({" **ERROR**, num. excesivo de coordenadas",
                    libre({std::string_view(" NCD= "), ll(k), std::string_view(" ("), ll(capacidad),
                           std::string_view(")")})});
    const int nt = enteroItem(3);
    if (nt < 0) return falla({" **ERROR**", " Datos de geometria (1) no validos", linea80()});
    if (nt > kTerminos)
      return falla({" **ERROR**. Dimensiones insuficientes",
                    libre({std::string_view(" nmtac= "), ll(nt), std::string_view(" > mtac="), ll(kTerminos)})});
    // The largest counts really used, not the limits, are kept for the listing and for
    // guardaPotencias.
    terminos = std::max(terminos, nt);
    Coordenada c;
    c.suma = dobleItem(2);
    for (int j = 0; j < nt; ++j) {
      // Lines that start with a word are skipped between terms, so headings may stand there. The
      // same kind of line in place of a coordinate header ends the whole list instead.
      do {
        if (!siguienteLinea()) return falla({});
      } while (esPalabraItem(1));
      if (!esRealItem(1) || !esEnteroItem(2))
        return falla({" **ERROR**", " Datos de geometria (2) no validos", linea80()});
      const int nf = enteroItem(2);
      if (nf < 0) return falla({" **ERROR**", " Datos de geometria (2) no validos", linea80()});
      if (nf > kFactores)
        return falla({" **ERROR**. Dimensiones insuficientes",
                      libre({std::string_view(" nmvac= "), ll(nf), std::string_view(" > mvac="), ll(kFactores)})});
      factores = std::max(factores, nf);
      Coordenada::Termino t;
      t.coef = dobleItem(1);
      for (int f = 1; f <= nf; ++f) {
        // Factors come in pairs of variable and exponent after the coefficient and the count:
        // factor 1 is in items 3 and 4, factor 2 in items 5 and 6.
        if (!esEnteroItem(2 * f + 1) || !esRealItem(2 * f + 2))
          return falla({" **ERROR**", " Datos de geometria (3) no validos", linea80()});
        const int v = enteroItem(2 * f + 1);
        if (v > n)
          return falla({" **ERROR**", libre({std::string_view(" Num. variable de geometria "), ll(v),
                                             std::string_view(" superior al numero "),
                                             std::string_view(" de variables "), ll(n)}),
                        linea80()});
        if (v < 1)
          return falla({" **ERROR**",
                        libre({std::string_view(" Num. variable de geometria "), ll(v), std::string_view(" no valido")}),
                        linea80()});
        // The variable is known to be within 1 to n by now, so the index is valid. Kind 0 means
        // not yet assigned and 2 means geometry; a variable may appear in several terms or
        // coordinates, but one that already has another kind is refused.
        int& kv = tipo[static_cast<std::size_t>(v - 1)];
        if (kv != 0 && kv != 2)
          return falla({" **ERROR**",
                        libre({std::string_view(" Variable "), ll(v), std::string_view(" ya tiene"),
                               std::string_view(" asignado tipo")}),
                        libre({std::string_view(" Tipo= "), ll(kv)})});
        kv = 2;
        // A mark rather than a counter: a variable used in three terms still counts once in NVG.
        usada[static_cast<std::size_t>(v - 1)] = 1;
        t.factores.emplace_back(v, dobleItem(2 * f + 2));
      }
      c.terminos.push_back(std::move(t));
    }
    cs.push_back(std::move(c));
    if (!siguienteLinea()) return falla({});
  }
  return true;
}

// Lists each coordinate with its constant, then its terms and their factors in indented columns.
// Numbers are positions plus one, which match the input numbers because the reader demands
// consecutive ones.
void listaCoordenadas(const std::vector<Coordenada>& cs, int terminos, int factores, int nvg) {
  const int u = IFSAL;
  for (int k = 0; k < 3; ++k) escribe(u, "");
  escribe(u, " Relaciones Vars. Optimizacion/Vars. Geometria");
  escribe(u, " " + std::string(45, '='));
  auto i4 = [](long long v) { return rt::formatea1("I4", {v}); };
  escribe(u, "  Numero de coordenadas independientes  " + i4(static_cast<long long>(cs.size())));
  escribe(u, "  Numero maximo de terminos asociados   " + i4(terminos));
  escribe(u, "  Numero maximo de variables asociadas  " + i4(factores));
  escribe(u, "  Numero de variables de geometria      " + i4(nvg));
  escribe(u, "");
  escribe(u, "");
  escribe(u, " Num.   Valor         Num.   Coef.       Num.    Exponente");
  escribe(u, " Coord. Constante     Term.  Multiplic.  Var.     Variable");
  escribe(u, " " + std::string(57, '-'));
  for (std::size_t k = 0; k < cs.size(); ++k) {
    escribe(u, rt::formatea1("1X,I4,1X,EN12.5", {static_cast<long long>(k + 1), cs[k].suma}));
    for (std::size_t j = 0; j < cs[k].terminos.size(); ++j) {
      const Coordenada::Termino& t = cs[k].terminos[j];
      if (t.coef > 0)
        escribe(u, std::string(22, ' ') + rt::formatea1("I4,1X,EN12.5", {static_cast<long long>(j + 1), t.coef}));
      for (const auto& [v, x] : t.factores)
        escribe(u, std::string(41, ' ') + rt::formatea1("I4,1X,EN12.5", {static_cast<long long>(v), x}));
    }
  }
}

// A blank and the character under the rest of a line of that width.
std::string subrayado(std::size_t ancho, char c) {
  // The width is raised to at least 1 so that writing the first character is valid even for an
  // empty title. A width of 5 gives a blank and four marks.
  std::string l(std::max<std::size_t>(ancho, 1), c);
  l[0] = ' ';
  return l;
}

// The underlines take their length from the strings themselves, so a title or column line can be
// changed without adjusting them. The count printed is the number of lines read in the
// sub-section.
void cabecera(const std::string& titulo, const std::string& cuenta, int lineas, const std::string& columnas) {
  const int u = IFSAL;
  escribe(u, "");
  escribe(u, "");
  escribe(u, titulo);
  escribe(u, subrayado(titulo.size(), '='));
  escribe(u, cuenta + rt::formatea1("I4", {static_cast<long long>(lineas)}));
  escribe(u, "");
  escribe(u, columnas);
  escribe(u, subrayado(columnas.size(), '-'));
}

bool esDirecta(int e) {
  int a = 0, b = 0;
  // Kinds up to 10 are plain numbers, so they are ruled out before decoding. Anything above must
  // unpack to a pair whose first number is 1, the mark lineaSeccion packs with the coordinate
  // number.
  return e > kInterseccion && CODI2E(a, b, e, "DEC_4") == 0 && a == 1;
}

// Scans the whole link table instead of the lines just read, so nodes come out in numerical order.
// If a title appears twice in the block, the second listing also includes nodes linked under the
// first.
void listaSeccion(int seccion, int lineas, Nudos& t) {
  const int u = IFSAL;
  const int nd = t.ndim;
  if (seccion == 0) {
    cabecera(" Coordenadas directas (<0)", " Numero de nudos con coordenadas directas   ", lineas,
             " Nudo  Coor-x  Coor-y   Coor-z");
    for (int n = 1; n <= t.filas; ++n) {
      bool alguna = false;
      std::string l = rt::formatea1("1X,I4", {static_cast<long long>(n)});
      for (int d = 1; d <= nd; ++d) {
        int e = t.at(n, d), a = 0, s = 0;
        l += "   ";
        // The second decoding is needed to obtain the coordinate number with its sign, since
        // esDirecta gives back just yes or no. Directions without a direct link leave five blanks
        // to keep the columns aligned.
        if (esDirecta(e) && CODI2E(a, s, e, "DEC_4") == 0) {
          alguna = true;
          l += rt::formatea1("I5", {static_cast<long long>(s)});
        } else {
          l += "     ";
        }
      }
      if (alguna) escribe(u, l);
    }
  } else if (seccion == 1) {
    cabecera(" Coordenadas simetricas (2-8)", " Numero de nudos con coordenadas simetricas ", lineas,
             " Nudo  Tipo  Nudo-x  Tipo  Nudo-y  Tipo  Nudo-z");
    for (int n = 1; n <= t.filas; ++n) {
      // Room for three directions of 14 characters, seven for the kind and seven for the reference
      // node. Direction 2 writes at offsets 14 and 21, so a direction that is not symmetric simply
      // stays blank.
      std::string texto(42, ' ');
      bool alguna = false;
      for (int d = 1; d <= nd; ++d) {
        const int e = t.at(n, d);
        if (e < kSimetricaPrimera || e > kSimetricaUltima) continue;
        alguna = true;
        texto.replace(static_cast<std::size_t>(14 * d - 14), 7, rt::formatea1("I7", {static_cast<long long>(e)}));
        texto.replace(static_cast<std::size_t>(14 * d - 7), 7,
                      rt::formatea1("I7", {static_cast<long long>(t.at(n, nd + d))}));
      }
      if (alguna) escribe(u, rt::formatea1("1X,I3", {static_cast<long long>(n)}) + texto);
    }
  } else if (seccion == 2) {
    cabecera(" Coordenadas interpoladas linealmente (9)", " Numero de nudos con coords. interpoladas linealmente ",
             lineas, " Nudo  Coor-x  Coor-y   Coor-z  Nudo-i  Nudo-f     Factor");
    for (int n = 1; n <= t.filas; ++n) {
      bool alguna = false;
      std::string l = rt::formatea1("1X,I4", {static_cast<long long>(n)});
      for (int d = 1; d <= 3; ++d) {
        // Three columns are printed even in a plane model, but the test on nd must come first:
        // there, column 3 holds the first reference node, and node 9 would be mistaken for the
        // interpolated kind.
        const bool si = d <= nd && t.at(n, d) == kInterpolada;
        alguna = alguna || si;
        l += "   " + std::string(si ? "   SI" : "     ");
      }
      if (!alguna) continue;
      int codigo = t.at(n, nd + 3);
      std::string factor;
      // A negative value is a direction, so -2 prints as FAC_Y; anything else is a coded real and
      // has to be decoded before printing.
      if (codigo < 0) {
        factor = std::string("   FAC_") + "XYZ"[std::min(-codigo, 3) - 1];
      } else {
        double v = 0;
        // Every code has its value: a decoding does not fail.
        static_cast<void>(CODIRE(v, codigo, "DECOD"));
        factor = rt::formatea1("F8.5", {v});
      }
      escribe(u, l + rt::formatea1("4X,I4,4X,I4", {static_cast<long long>(t.at(n, nd + 1)),
                                                static_cast<long long>(t.at(n, nd + 2))}) +
                     "    " + factor);
    }
  } else {
    cabecera(" Coordenadas interseccion de rectas (10)", " Numero de nudos con coords. interseccion de rectas ",
             lineas, " Nudo  Nudo-i1  Nudo-f1  Nudo-i2  Nudo-f2");
    for (int n = 1; n <= t.filas; ++n) {
      // Column 1 is enough to recognise this kind, because an intersection is stored in every
      // direction of the node at once.
      if (t.at(n, 1) != kInterseccion) continue;
      escribe(u, rt::formatea1("1X,I4,3X,I5,3X,I5,3X,I5,3X,I5",
                               {static_cast<long long>(n), static_cast<long long>(t.at(n, nd + 1)),
                                static_cast<long long>(t.at(n, nd + 2)), static_cast<long long>(t.at(n, nd + 3)),
                                static_cast<long long>(t.at(n, nd + 4))}));
    }
  }
}

// One line of a sub-section into the links of its node. false after the refusal.
bool lineaSeccion(int seccion, Nudos& t) {
  static constexpr const char* kNombres[4] = {"directas", "simetricas", "interpoladas", "interseccion de rectas"};
  const char* nombre = kNombres[seccion];
  // The node is checked before anything is stored, since it becomes a row index of the table. A
  // later line for the same node writes over the links it names.
  if (!nudoValido(1, t, nombre)) return false;
  const int n = enteroItem(1);
  const int nd = t.ndim;
  std::vector<int> dirs;
  if (seccion == 0) {
    if (!letras(t, 2, nombre, dirs)) return false;
    for (std::size_t p = 0; p < dirs.size(); ++p) {
      // Each letter is followed by its coordinate number: letter p is in item 2 + 2p and its
      // number in item 3 + 2p, counting p from 0.
      const int i = 3 + 2 * static_cast<int>(p);
      int s = enteroItem(i), uno = 1, codigo = 0;
      if (!esEnteroItem(i)) return datoNoValido(i, nombre);
      // The number may be negative but not zero, and its size cannot exceed the coordinates
      // already read. With four coordinates, 4 and -4 pass while 0, 5 and -5 are refused; with
      // none, nothing passes.
      if (s == 0 || s > t.ncd || -s > t.ncd)
        return falla({" **ERROR**",
                      libre({std::string_view(" Coord. indep. "), ll(s), std::string_view(" no valida. Max. "), ll(t.ncd)}),
                      linea80()});
      // Packs the mark 1 and the signed number into one integer, so the sign survives in a single
      // column and the link can be told from kinds 2 to 10.
      if (CODI2E(uno, s, codigo, "COD_4") != 0) return falla({linea80()});
      t.at(n, dirs[p]) = codigo;
    }
    return true;
  }
  if (seccion == 1) {
    if (!letras(t, 1, nombre, dirs)) return false;
    // The symmetry word comes right after the last direction and the reference node after it: in
    // "5 X Y PXY 12" they are items 4 and 5.
    const int iw = 2 + static_cast<int>(dirs.size()), ir = iw + 1;
    const std::string w = textoItem(iw);
    int tipo = 0;
    for (int c = 0; c < 7 && tipo == 0; ++c) {
      const std::string k = kSimetrias[c];
      const std::size_t largo = k.size();
      // Only the beginning of the word is compared, in capitals or entirely in small letters; a
      // mixed form such as "Pxy" is not recognised. No word of the table begins another, so the
      // order of the search does not affect the result.
      const std::string cab = w.substr(0, largo);
      std::string minus = k;
      for (char& ch : minus) ch = static_cast<char>(ch - 'A' + 'a');
      if (esPalabraItem(iw) && (cab == k || cab == minus)) tipo = kSimetricaPrimera + c;
    }
    if (tipo == 0) return datoNoValido(iw, nombre);
    if (!nudoValido(ir, t, nombre)) return false;
    const int r = enteroItem(ir);
    if (r == n) return falla({" **ERROR**", " Nudo de referencia igual al definido", linea80()});
    for (int d : dirs) {
      t.at(n, d) = tipo;
      // Each direction has its own reference column, so x and y of one node may be reflected from
      // different nodes given on separate lines. In a space model the reference for y is in column
      // 5.
      t.at(n, nd + d) = r;
    }
    return true;
  }
  if (seccion == 2) {
    if (!letras(t, 1, nombre, dirs)) return false;
    // The two end nodes and the parameter follow the directions: in "8 X Y 3 5 0.25" they are
    // items 4, 5 and 6.
    const int ia = 2 + static_cast<int>(dirs.size()), ib = ia + 1, ip = ib + 1;
    if (!nudoValido(ia, t, nombre) || !nudoValido(ib, t, nombre)) return false;
    const int a = enteroItem(ia), b = enteroItem(ib);
    if (a == n || b == n) return falla({" **ERROR**", " Nudo de referencia igual al definido", linea80()});
    for (int d : dirs) t.at(n, d) = kInterpolada;
    // The end nodes and the parameter are stored once per node and shared by all its interpolated
    // directions.
    t.at(n, nd + 1) = a;
    t.at(n, nd + 2) = b;
    if (esRealItem(ip)) {
      double v = dobleItem(ip);
      // A negative parameter could not be told from a direction code once stored.
      if (v < 0)
        return falla({" **ERROR**", " Parametro de interpolacion negativo en el nudo " + std::to_string(n), linea80()});
      int codigo = 0;
      // IVCN holds integers, so the real parameter is kept as a code that listaSeccion turns back
      // with DECOD.
      if (CODIRE(v, codigo, "CODIF") != 0) return falla({linea80()});
      t.at(n, nd + 3) = codigo;
    } else if (esPalabraItem(ip) && claveItem(ip, 5).substr(0, 4) == "FAC_" && claveItem(ip, 5).size() == 5) {
      const char c = claveItem(ip, 5)[4];
      const int k = c == 'X' ? 1 : c == 'Y' ? 2 : c == 'Z' ? 3 : 0;
      if (k == 0 || k > nd) return datoNoValido(ip, nombre);
      // The sign separates a direction from a coded parameter: FAC_X is stored as -1 and FAC_Y as
      // -2. FAC_Z is refused in a plane model.
      t.at(n, nd + 3) = -k;
    } else if (esEnteroItem(ip)) {
      // An integer here draws a warning, not a refusal: the nodes are linked, and the parameter
      // column is left as it was.
      AVISO1("ATENCION_NoA", "Coordenadas interpoladas, nudo " + std::to_string(n) + ": el parametro entero " +
                                 textoItem(ip) + " no se toma (escriba un real, p. ej. " + textoItem(ip) + ".0)");
    }
    return true;
  }
  for (int i = 2; i <= 5; ++i)
    if (!nudoValido(i, t, nombre)) return false;
  // The line carries no direction letters; the link covers the whole node. The two ends of the
  // first line go to columns nd + 1 and nd + 2, those of the second to nd + 3 and nd + 4.
  for (int d = 1; d <= nd; ++d) t.at(n, d) = kInterseccion;
  for (int c = 1; c <= 4; ++c) t.at(n, nd + c) = enteroItem(1 + c);
  return true;
}

}  // namespace

// Reads the block in a fixed order: sizes and tables first, then the independent coordinates, then
// the sub-sections that refer to them, and finally the writing. NCD is set to 0 at the start and
// the link tables are written only after the whole block has been accepted.
void EGEODI() {
  ParDiseno par;
  auto irrecuperable = [] { ErrorIrrecuperable("EGEODI"); };
  int ndim = 0;
  double d = 0;
  std::string txt;
  std::vector<int> icpd(6);
  if (inf_pc_a(0, "NDIM", ndim, d, txt) != 0 || !par.ok() || LECMDE("ICPD", icpd) != 0) return irrecuperable();
  const int n = icpd[2];
  std::vector<int> ivdis(static_cast<std::size_t>(n) * 4);
  int capacidad = 0, b = 0, c = 0, palabras = 0, filas = 0, columnas = 0;
  if (LECMDE("I_VDIS", ivdis) != 0 || TAMANO("SUMC", capacidad, b, c, txt, palabras) != 0 ||
      TAMANO("IVCN", filas, columnas, c, txt, palabras) != 0 || ESCMDE1("NCD", 0) != 0)
    return irrecuperable();
  Nudos t;
  t.filas = filas;
  t.ndim = std::clamp(ndim, 2, 3);
  // The column arithmetic relies on this width, 6 in the plane and 7 in space; with another one
  // the reference columns would fall in the wrong place.
  if (columnas != t.ndim + 4) return irrecuperable();
  // Starts from zeros, meaning no link, so the write at the end replaces whatever IVCN held
  // before.
  t.ivcn.assign(static_cast<std::size_t>(filas) * columnas, 0);

  // The first n of the 4n values are the kinds of the variables. Working on a copy leaves ivdis
  // unchanged until everything has been read.
  std::vector<int> tipo(ivdis.begin(), ivdis.begin() + n);
  std::vector<char> usada(static_cast<std::size_t>(n), 0);
  std::vector<Coordenada> cs;
  int terminos = 0, factores = 0;
  if (!leeCoordenadas(n, capacidad, tipo, usada, cs, terminos, factores)) return;
  // Must be set before the sub-sections are read, because direct links are checked against it.
  t.ncd = static_cast<int>(cs.size());
  const int nvg = static_cast<int>(std::count(usada.begin(), usada.end(), 1));
  if (t.ncd > 0) listaCoordenadas(cs, terminos, factores, nvg);

  static constexpr const char* kTitulos[4] = {"COORDENADAS DIRECTAS", "COORDENADAS SIMETRICAS",
                                              "COORDENADAS INTERPOLADAS", "COORDENADAS INTERSECCION DE RECTAS"};
  // The current line is already the one that stopped the previous reading, so the loop does not
  // advance before comparing it. Sub-sections may come in any order, be repeated or be left out.
  for (;;) {
    // A title is words only; any other line ends the block (the comparison refuses numbers).
    bool soloPalabras = items() > 0;
    for (int i = 1; i <= items() && soloPalabras; ++i) soloPalabras = esPalabraItem(i);
    int seccion = -1;
    for (int s = 0; s < 4 && seccion < 0 && soloPalabras; ++s) {
      int coincide = 0;
      if (ComparaTextos(kTitulos[s], itemsLinea.LineaDatos, coincide) != 0) return irrecuperable();
      if (coincide) seccion = s;
    }
    // The line that matches no title is not consumed; it stays current for whoever reads next.
    if (seccion < 0) break;
    if (!siguienteLinea()) return (void)falla({" **ERROR**", std::string(" Fin del archivo en ") + kTitulos[seccion]});
    int lineas = 0;
    while (!esPalabraItem(1)) {
      if (!lineaSeccion(seccion, t)) return;
      ++lineas;
      if (!siguienteLinea()) return (void)falla({" **ERROR**", std::string(" Fin del archivo en ") + kTitulos[seccion]});
    }
    if (lineas > 0) listaSeccion(seccion, lineas, t);
  }

  // Just the kinds are replaced; the other 3n values go back as they were read.
  std::copy(tipo.begin(), tipo.end(), ivdis.begin());
  if (ESCMDE1("NCD", t.ncd) != 0 || ESCMDE1("NVG", nvg) != 0 || ESCMDE("I_VDIS", ivdis) != 0 ||
      ESCMDE("IVCN", t.ivcn) != 0)
    return irrecuperable();
  if (t.ncd == 0) return;
  std::vector<const EnlacePotencias*> enlaces;
  // The pointers refer to elements of cs, which must not grow or be moved until guardaPotencias
  // has finished.
  for (const Coordenada& e : cs) enlaces.push_back(&e);
  if (!guardaPotencias({"SUMC", "FACC", "INVC", "EXVC"}, enlaces, capacidad, kTerminos, kFactores, terminos, factores))
    return irrecuperable();
}

}  // namespace korvane

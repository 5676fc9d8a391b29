// ECARDI: the design characteristics of the bar members (structural types, admissible
// stresses, buckling macro-elements, buckling planes and coefficients, admissible slenderness)
// and the lengths of the buckling macro-elements.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/lineas.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

using namespace diseno;

// Reads the bar design block of the data file, one sub-block at a time, chosen by the first words
// of the current line. Most readers take lines until one that opens with a word and leave it
// current, so that ECARDI can match it as the next title. They gather and check the values in
// local vectors, then write them to the named arrays of the store and list them on IFSAL. Defaults
// are stored before the block is looked for, and the macro-element lengths are summed after it. A
// failure goes through falla, which sets EstadoProceso and ends the reading.
constexpr int kTiposEstructurales = 100;
constexpr int kElementosMacro = 100;

const char* const kPlanos[] = {"PPXY", "PPXZ", "PPXM", "PPXN"};

// Decides whether iniDatosEcardi creates its arrays, so the sub-blocks that fill them fail when
// this is false.
bool hayBarras() { return Contadores.hayBNAE != 0 || Contadores.hayBNRE != 0; }

// A sub-block's error: its detail lines, then its own line, EstadoProceso 1.
bool falla(std::initializer_list<std::string> detalle, std::string_view propia) {
  // With no detail only the sub-block's own line is written. The false returned below lets callers
  // report and leave in one statement.
  if (detalle.size() > 0) avisa("SEGUIR", detalle);
  AVISO1("ATENCION_NoA", propia);
  EstadoProceso = 1;
  return false;
}

std::string i3(long long v) { return rt::formatea1("I3", {v}); }

// Start word of an array, or 0 when it is not found; callers test for 0 before they use it as a
// position.
int inicioDe(const char* nombre) {
  int p = 0;
  return BUSCA(nombre, p) == 0 ? p : 0;
}

// A range "i [A j]" of numbers within 1..limite at item 1; false (reported) when it is not.
bool rangoValido(int& a, int& b, int& sig, int limite, std::string_view que, std::string_view propia) {
  // sig comes back as the item after the range, where the callers go on to read their values.
  if (!rangoItem(1, a, b, sig)) return falla({"Número no válido en " + std::string(que), lineaMensaje()}, propia);
  if (b < a)
    return falla({"Intervalo de " + std::string(que) + " invertido", lineaMensaje()}, propia);
  // a <= b is known here, so testing the low end of a and the high end of b covers the whole
  // range.
  if (a < 1 || b > limite)
    return falla({"Número de " + std::string(que) + " fuera de 1 a " + std::to_string(limite),
                  lineaMensaje()},
                 propia);
  return true;
}

// The bolt kind is kept when the block gave it before the structural types.
bool creaTipoTornillo() {
  // Called both by the structural types and by the bolt line, which may come in either order; the
  // second call must not create the array again.
  int existe = 0, p = 0;
  if (EXISTE("TIPTOR", existe) != 0) return false;
  return existe || CREA_C("TIPTOR", "A8", 1, 1, 1, p) == 0;
}

// "TIPO DE TORNILLO [=] clase grado": the bolts of the bar ends, class "ORD" or "CAL" and grade
// "4t" or "5t", kept as the 8 characters the bolt sizing reads ("ORD 4t").
bool tipoTornillo() {
  constexpr const char* propia = "** ERROR ** En lectura del tipo de tornillo";
  const int i = trasIgual(3);
  std::string clase = textoItem(i), grado = textoItem(i + 1);
  // The class is put in capitals and the grade's letter in lower case, so "cal 5T" is stored as
  // "CAL 5t". The cast to unsigned char is needed because toupper is undefined for negative
  // values, which accented letters can give.
  for (char& c : clase) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (grado.size() == 2 && (grado[1] == 'T' || grado[1] == 't')) grado[1] = 't';
  if ((clase != "ORD" && clase != "CAL") || (grado != "4t" && grado != "5t"))
    return falla({"Tipo de tornillo *" + clase + " " + grado + "* no válido", lineaMensaje()}, propia);
  const std::string tiptor = clase + " " + grado;
  if (!creaTipoTornillo() || ESCMDA("TIPTOR", std::vector<std::string>{tiptor}, 8) != 0) return falla({}, propia);
  escribe(IFSAL, "");
  escribe(IFSAL, " Tipo de tornillo: " + tiptor);
  // This sub-block is a single line, so it moves to the next one itself; the loop in ECARDI
  // expects a new title to be current. Having no further line is an error.
  return siguienteLinea() || falla({}, propia);
}

// Creates I_CARD at its full size, fills it from lines of "number type", and cuts it down to the
// lines read.
bool tiposEstructurales() {
  constexpr const char* propia = "** ERROR ** En mLTipoEstructural";
  int p = 0;
  if (CREA_C("I_CARD", "E4", kTiposEstructurales, 1, 1, p) != 0 || !creaTipoTornillo())
    return falla({}, propia);
  std::vector<int> tipos(kTiposEstructurales, 0);
  int lineas = 0, mayor = 0;
  for (;;) {
    if (!siguienteLinea()) return falla({}, "** ERROR ** En LTipoEstructural");
    // A line that opens with a word closes the list and stays current for the next title.
    if (esPalabraItem(1)) break;
    if (!esEnteroItem(1) || !esEnteroItem(2) || enteroItem(1) < 1 || enteroItem(1) > kTiposEstructurales)
      return falla({"Datos de TIPOS ESTRUCTURALES no válidos", lineaMensaje()},
                   "** ERROR ** En LTipoEstructural");
    ++lineas;
    mayor = std::max(mayor, enteroItem(1));
    // Lines past the limit are no longer stored but still counted, so the message below can give
    // the size needed.
    if (lineas <= kTiposEstructurales) tipos[static_cast<std::size_t>(enteroItem(1) - 1)] = enteroItem(2);
  }
  if (lineas > kTiposEstructurales)
    return falla({"Dim. insuficientes de I_CARD()", "Dimensiones actuales: " + i3(100) + "  " + i3(1),
                  "Dimensiones minimas:  " + i3(lineas) + "  " + i3(1)},
                 "** ERROR ** En LTipoEstructural");
  // A number higher than the count of lines means a gap: 1, 2 and 5 on three lines give 5 > 3.
  if (mayor > lineas)
    return falla({"Faltan datos de TIPOS ESTRUCTURALES",
                  "Introducidos: " + i3(lineas) + ", necesarios: " + i3(mayor)},
                 "** ERROR ** En LTipoEstructural");
  // An empty list removes the array, so no table of zeros is left behind.
  if (lineas == 0) return BORRA("I_CARD") == 0 || falla({}, propia);
  if (ESCMDE("I_CARD", tipos) != 0) return falla({}, propia);
  const int u = IFSAL;
  for (int k = 0; k < 3; ++k) escribe(u, "");
  escribe(u, " Tipos estructurales");
  escribe(u, " ===================");
  escribe(u, " Num.    Tipest");
  escribe(u, " --------------");
  for (int k = 1; k <= lineas; ++k)
    escribe(u, rt::formatea1("1X,I4,I10", {static_cast<long long>(k), static_cast<long long>(tipos[static_cast<std::size_t>(k - 1)])}));
  // REDUCE is given the amount to drop, not the new size: after 4 lines it drops 96 of the 100 and
  // the first 4 stay.
  if (lineas < kTiposEstructurales && REDUCE("I_CARD", kTiposEstructurales - lineas, 0, 0) != 0)
    return falla({}, propia);
  return true;
}

// Reads three stresses per property, for tension, compression and buckling, into SIGM. The array
// is kept by columns: with 4 properties, the compression of property 2 is at index (2 - 1) + 4 * 1
// = 5.
bool tensionesMaximas() {
  constexpr const char* propia = "En lectura de Tensiones máximas";
  const int npg = Contadores.NPG;
  int p = 0;
  if (npg < 1 || CREA_C("SIGM", "R4", npg, 3, 1, p) != 0) return falla({}, propia);
  std::vector<float> sigm(static_cast<std::size_t>(npg) * 3, 0.0f);
  int cuenta = 0;
  for (;;) {
    if (!siguienteLinea()) return falla({}, "**ERROR** en lectura de Tensiones Máximas");
    if (esPalabraItem(1)) break;
    int a = 0, b = 0, s = 0;
    if (!rangoValido(a, b, s, npg, "propiedad en TENSIONES MAXIMAS", propia)) return false;
    // Unlike the other sub-blocks, which use esNumeroItem, this one tests for values written as
    // reals.
    if (!esRealItem(s) || !esRealItem(s + 1) || !esRealItem(s + 2))
      return falla({"Las TENSIONES MAXIMAS deben ser reales", "Número propiedad: " + i3(a)}, propia);
    for (int q = a; q <= b; ++q)
      for (int c = 0; c < 3; ++c)
        sigm[static_cast<std::size_t>((q - 1) + npg * c)] = static_cast<float>(dobleItem(s + c));
    // A range counts for all its properties: "3 A 6" adds 4.
    cuenta += b - a + 1;
  }
  if (cuenta < npg)
    return falla({"Faltan datos de TENSIONES MAXIMAS",
                  "Introducidos: " + i3(cuenta) + ", necesarios: " + i3(npg)},
                 propia);
  // The values go to the store only here, after the whole list has been read and counted.
  p = inicioDe("SIGM");
  if (p == 0) return falla({}, propia);
  std::copy(sigm.begin(), sigm.end(), &realMD(p));
  const int u = IFSAL;
  escribe(u, "");
  escribe(u, "");
  escribe(u, " Tensiones maximas");
  escribe(u, " =================");
  escribe(u, " Grupo             Tension Maxima        Limite elastico");
  escribe(u, " Propdes.      Traccion       Compresion      Pandeo");
  escribe(u, " " + std::string(56, '-'));
  for (int q = 1; q <= npg; ++q) {
    const auto v = [&](int c) { return static_cast<double>(sigm[static_cast<std::size_t>((q - 1) + npg * c)]); };
    escribe(u, rt::formatea1("2X,I5,2X,3EN16.8", {static_cast<long long>(q), v(0), v(1), v(2)}));
  }
  return true;
}

// Reads lines of "macro-element, count, elements" and sets in IMEP the macro-element that each
// listed element belongs to.
bool macroelementos() {
  constexpr const char* propia = "** ERROR ** En lectura de Macroelementos de Pandeo";
  const int ne = Contadores.NE;
  const int imep = hayBarras() ? inicioDe("IMEP") : 0;
  if (imep == 0) return falla({}, propia);
  std::vector<int> macro(static_cast<std::size_t>(ne));
  // Starts from the stored assignment, so elements not named in the block keep the macro-element
  // they had, by default their own number.
  std::copy_n(&enteroMD(imep), ne, macro.begin());
  const int u = IFSAL;
  escribe(u, "");
  escribe(u, "");
  escribe(u, " Macroelementos de Pandeo");
  escribe(u, " ========================");
  escribe(u, " Macroelem.");
  escribe(u, " de pandeo    Elementos");
  escribe(u, " " + std::string(71, '-'));
  escribe(u, "");
  int lineas = 0, mayorM = 0, mayorN = 0;
  for (;;) {
    if (!siguienteLinea()) return falla({}, "En lectura de Macroelementos de pandeo");
    // Here the list ends at the first line that does not open with an integer.
    if (!esEnteroItem(1)) break;
    const int m = enteroItem(1), n = enteroItem(2);
    if (!esEnteroItem(2) || m < 1 || m > ne || n < 1)
      return falla({"Datos de MACROELEMENTOS DE PANDEO no válidos", lineaMensaje()}, propia);
    ++lineas;
    mayorM = std::max(mayorM, m);
    // Kept for the size check after the loop; a line with too many elements is skipped below, and
    // this maximum is what reports it.
    mayorN = std::max(mayorN, n);
    if (n > kElementosMacro) continue;  // reported at the closing line
    // The line must hold the two leading numbers and all n elements before any of them is read.
    if (items() < 2 + n)
      return falla({"Faltan elementos del macroelemento " + std::to_string(m), lineaMensaje()}, propia);
    std::string fila = rt::formatea1("7X,I4,5X", {static_cast<long long>(m)});
    for (int k = 1; k <= n; ++k) {
      const int e = enteroItem(2 + k);
      if (!esEnteroItem(2 + k) || e < 1 || e > ne)
        return falla({"Elemento " + textoItem(2 + k) + " no válido en MACROELEMENTOS DE PANDEO",
                      lineaMensaje()},
                     propia);
      macro[static_cast<std::size_t>(e - 1)] = m;
      fila += rt::formatea1("I8", {static_cast<long long>(e)});
      // The listing breaks after 7 elements; k < n avoids an empty last row when the count is a
      // multiple of 7.
      if (k % 7 == 0 && k < n) {
        escribe(u, fila);
        fila = std::string(15, ' ');
      }
    }
    escribe(u, fila);
  }
  if (lineas > mayorM)
    return falla({"Falta definir macroelementos",
                  "Introducidos: " + i3(lineas) + ", número máximo: " + i3(mayorM)},
                 propia);
  if (mayorN > kElementosMacro)
    return falla({"Dimensión insuficiente de IEME()",
                  "Dimensión actual: " + i3(kElementosMacro) + ", dimensión mínima: " + i3(mayorN)},
                 propia);
  // IMEP is written once, after the checks, so a rejected block leaves the stored assignment
  // unchanged.
  if (ESCMDE("IMEP", macro) != 0) return falla({}, propia);
  return true;
}

// The code is the 1-based position in kPlanos, so "PPXZ" gives 2; 0 means an unknown plane.
// PLANOSP stores these codes and the listing turns them back into words.
int codigoPlano(const std::string& w) {
  for (int c = 0; c < 4; ++c)
    if (w == kPlanos[c]) return c + 1;
  return 0;
}

// Reads, for an element or a range, two pairs of plane and coefficient. Both arrays hold the first
// pair of all elements and then the second: with 10 elements, element 3 uses indices 2 and 12.
bool planosYCoeficientes() {
  constexpr const char* propia = "En lectura de Planos y Coeficientes de Pandeo";
  const int ne = Contadores.NE;
  if (!hayBarras() || inicioDe("BETA") == 0 || inicioDe("PLANOSP") == 0) return falla({}, propia);
  // Loaded with the stored values first, so that an empty sub-block writes back what was there.
  std::vector<int> planos(static_cast<std::size_t>(ne) * 2);
  std::vector<float> beta(static_cast<std::size_t>(ne) * 2);
  if (LECMDE("PLANOSP", planos) != 0) return falla({}, propia);
  std::copy_n(&realMD(inicioDe("BETA")), 2 * ne, beta.begin());
  int cuenta = 0;
  for (;;) {
    if (!siguienteLinea()) return falla({}, propia);
    if (esPalabraItem(1)) break;
    int a = 0, b = 0, s = 0;
    if (!rangoValido(a, b, s, ne, "elemento en PLANOS Y COEFICIENTES DE PANDEO", propia)) return false;
    // After the range come plane 1, coefficient 1, plane 2 and coefficient 2, at items s to s + 3.
    const int p1 = codigoPlano(claveItem(s)), p2 = codigoPlano(claveItem(s + 2));
    if (p1 == 0) return falla({"Plano de pandeo 1: " + textoItem(s) + " no válido"}, propia);
    if (!esNumeroItem(s + 1) || !esNumeroItem(s + 3))
      return falla({"Coeficiente de pandeo no válido", lineaMensaje()}, propia);
    if (p2 == 0) return falla({"Plano de pandeo 2: " + textoItem(s + 2) + " no válido"}, propia);
    for (int e = a; e <= b; ++e) {
      const std::size_t i = static_cast<std::size_t>(e - 1);
      planos[i] = p1;
      planos[i + static_cast<std::size_t>(ne)] = p2;
      beta[i] = static_cast<float>(dobleItem(s + 1));
      beta[i + static_cast<std::size_t>(ne)] = static_cast<float>(dobleItem(s + 3));
    }
    cuenta += b - a + 1;
    // Tested inside the loop, so the excess is reported at the line that causes it.
    if (cuenta > ne)
      return falla({"Número de datos de pandeo excesivo",
                    "Definidos: " + rt::formatea1("I4", {static_cast<long long>(cuenta)}) +
                        ",núm. máximo: " + i3(ne)},
                   propia);
  }
  // Either no line at all, which keeps the defaults, or as many as there are elements; a partial
  // list is refused.
  if (cuenta != 0 && cuenta != ne)
    return falla({"Faltan datos de planos de pandeo y coefs. beta",
                  "Introducidos " + i3(cuenta) + ", necesarios " + i3(ne)},
                 propia);
  if (ESCMDE("PLANOSP", planos) != 0) return falla({}, propia);
  std::copy(beta.begin(), beta.end(), &realMD(inicioDe("BETA")));
  const int u = IFSAL;
  escribe(u, "");
  escribe(u, " Planos y coeficientes de pandeo BETA");
  escribe(u, " " + std::string(36, '='));
  escribe(u, "  Elem   Plano1   Beta   Plano2   Beta");
  escribe(u, " " + std::string(37, '-'));
  for (int e = 1; e <= ne; ++e) {
    const std::size_t i = static_cast<std::size_t>(e - 1);
    escribe(u, rt::formatea1("1X,I5,5X,A4,F7.3,5X,A4,F7.3",
                             {static_cast<long long>(e), std::string_view(kPlanos[planos[i] - 1]),
                              static_cast<double>(beta[i]),
                              std::string_view(kPlanos[planos[i + static_cast<std::size_t>(ne)] - 1]),
                              static_cast<double>(beta[i + static_cast<std::size_t>(ne)])}));
  }
  return true;
}

// Reads the slenderness limits in tension and in compression for an element or a range, and stores
// them in ESBM as two consecutive columns of ne values.
bool esbelteces() {
  constexpr const char* propia = "** ERROR ** En LEsbeltecesMaximas";
  const int ne = Contadores.NE;
  if (!hayBarras() || inicioDe("ESBM") == 0) return falla({}, "En mLEsbeltecesMaximas");
  std::vector<float> esbm(static_cast<std::size_t>(ne) * 2);
  std::copy_n(&realMD(inicioDe("ESBM")), 2 * ne, esbm.begin());
  int cuenta = 0;
  for (;;) {
    if (!siguienteLinea()) return falla({}, propia);
    if (esPalabraItem(1)) break;
    int a = 0, b = 0, s = 0;
    if (!rangoValido(a, b, s, ne, "elemento en ESBELTECES MAXIMAS", propia)) return false;
    if (!esNumeroItem(s) || !esNumeroItem(s + 1))
      return falla({"Datos de ESBELTECES MAXIMAS no válidos", lineaMensaje()}, propia);
    for (int e = a; e <= b; ++e) {
      esbm[static_cast<std::size_t>(e - 1)] = static_cast<float>(dobleItem(s));
      esbm[static_cast<std::size_t>(e - 1 + ne)] = static_cast<float>(dobleItem(s + 1));
    }
    cuenta += b - a + 1;
  }
  // The count must match exactly, so an empty sub-block is an error here, unlike the planes and
  // coefficients.
  if (cuenta != ne)
    return falla({"Faltan datos de ESBELTECES MAXIMAS",
                  "Introducidos: " + i3(cuenta) + ", necesarios: " + i3(ne)},
                 propia);
  std::copy(esbm.begin(), esbm.end(), &realMD(inicioDe("ESBM")));
  const int u = IFSAL;
  escribe(u, "");
  escribe(u, "");
  // A limit of three digits takes 16 columns in engineering notation with 8 decimals: fields
  // of 17 keep a blank between the columns.
  escribe(u, "                Esbeltez Maxima");
  escribe(u, " Elemento      Traccion       Compresion");
  escribe(u, " " + std::string(39, '-'));
  for (int e = 1; e <= ne; ++e)
    escribe(u, rt::formatea1("1X,I5,2EN17.8", {static_cast<long long>(e),
                                               static_cast<double>(esbm[static_cast<std::size_t>(e - 1)]),
                                               static_cast<double>(esbm[static_cast<std::size_t>(e - 1 + ne)])}));
  return true;
}

// Creates the bar arrays and gives them usable values, so that the sub-blocks may be left out of
// the data.
bool iniDatosEcardi() {
  const int ne = Contadores.NE;
  int p = 0;
  if (CREA_C("IMEP", "E4", ne, 1, 1, p) != 0 || CREA_C("NMEP", "E4", 1, 1, 1, p) != 0 ||
      CREA_C("BETA", "R4", ne, 2, 1, p) != 0 || CREA_C("PLANOSP", "E4", ne, 2, 1, p) != 0 ||
      CREA_C("ESBM", "R4", ne, 2, 1, p) != 0)
    return falla({}, "En mIniDatosEcardi");
  std::vector<int> imep(static_cast<std::size_t>(ne)), planos(static_cast<std::size_t>(ne) * 2);
  for (int e = 0; e < ne; ++e) {
    // By default each element is a macro-element of its own, with planes 1 and 2 (PPXY and PPXZ).
    imep[static_cast<std::size_t>(e)] = e + 1;
    planos[static_cast<std::size_t>(e)] = 1;
    planos[static_cast<std::size_t>(e + ne)] = 2;
  }
  // NMEP stays 0 until ECARDI finishes the block; mLongsMacroElementosPandeo refuses a value below
  // 1.
  if (ESCMDE("IMEP", imep) != 0 || ESCMDE("PLANOSP", planos) != 0 || ESCMDE1("NMEP", 0) != 0)
    return falla({}, "En mIniDatosEcardi");
  float* beta = &realMD(inicioDe("BETA"));
  // Coefficient 1 in both planes; below, slenderness limits of 300 in tension and 200 in
  // compression.
  std::fill_n(beta, 2 * ne, 1.0f);
  float* esbm = &realMD(inicioDe("ESBM"));
  std::fill_n(esbm, ne, 300.0f);
  std::fill_n(esbm + ne, ne, 200.0f);
  return true;
}

}  // namespace

// Adds each element's value to the total of its macro-element. With imep {1, 1, 3}, valores {2, 3,
// 4} and n = 3 the result is {5, 0, 4}: a number without elements gives 0, and elements whose
// number is outside 1 to n are left out.
void SumaMacroElementos(int n, double* out, int ne, const int* imep, const double* valores) {
  std::fill_n(out, n, 0.0);
  for (int e = 0; e < ne; ++e)
    if (imep[e] > 0 && imep[e] <= n) out[imep[e] - 1] += valores[e];
}

// Fills LMEP with the length of each macro-element, summed from LONG through IMEP. It needs NMEP
// to be at least 1 and both source arrays to exist; otherwise it ends in ErrorIrrecuperable.
void mLongsMacroElementosPandeo() {
  // The two halves make the eight '#' of the common pair, which buscaEntrada falls back on when
  // another pair is current.
  ParPropietarioMD par("####", "####");
  auto irrecuperable = [] { ErrorIrrecuperable("mLongsMacroElementosPandeo"); };
  int nmep = 0, ne = 0, p = 0;
  double d = 0;
  std::string t;
  if (!par.ok() || LECMDE1("NMEP", nmep) != 0 || inf_pc_a(0, "NE", ne, d, t) != 0 || nmep < 1)
    return irrecuperable();
  int existe = 0;
  // An LMEP that exists is used again and its totals are recomputed, so the routine can run more
  // than once.
  if (EXISTE("LMEP", existe) != 0 || (!existe && CREA("LMEP", "D8", nmep, 1, 1, p) != 0))
    return irrecuperable();
  // Looked up after LMEP has been created, so that its start is known; a 0 from any of the three
  // stops the routine.
  const int imep = inicioDe("IMEP"), lmep = inicioDe("LMEP"), lon = inicioDe("LONG");
  if (imep == 0 || lmep == 0 || lon == 0) return irrecuperable();
  SumaMacroElementos(nmep, &dobleMD(lmep), ne, &enteroMD(imep), &dobleMD(lon));
}

void ECARDI() {
  ParPropietarioMD par("####", "####");
  if (!par.ok()) return (void)falla({}, "En ECARDI");
  SinAsignaciones sinAsignaciones;
  // Done before the title is looked for, so a problem with bars has its defaults even when the
  // block is not there.
  if (hayBarras() && !iniDatosEcardi()) return;
  switch (buscaTitulo(">CARACTERISTICAS DE DISE")) {
    case 0: break;
    // Returns without an error: the defaults stay, NMEP is left at 0 and no macro-element lengths
    // are computed.
    case 1: return;
    default: return (void)falla({}, "En ECARDI");
  }
  escribe(IFSAL, "");
  escribe(IFSAL, " Características de diseño");
  escribe(IFSAL, " *************************");
  // Makes the line after the title current, as the loop below starts by matching it.
  if (!siguienteLinea()) return (void)falla({}, "En ECARDI");
  for (;;) {
    bool ok = true;
    // Sub-blocks may come in any order. A line that matches none of the titles ends the block
    // without an error.
    if (palabrasSon({"TIPO", "ESTR"})) ok = tiposEstructurales();
    else if (palabrasSon({"TENS", "MAXI"})) ok = tensionesMaximas();
    else if (palabrasSon({"MACR", "DE", "PAND"})) ok = macroelementos();
    else if (palabrasSon({"PLAN", "Y", "COEF", "DE", "PAND"})) ok = planosYCoeficientes();
    else if (palabrasSon({"ESBE", "MAXI"})) ok = esbelteces();
    else if (palabrasSon({"TIPO", "DE", "TORN"})) ok = tipoTornillo();
    else break;
    // Also stops when EstadoProceso was set by a call that did not itself return false.
    if (!ok || EstadoProceso != 0) return;
  }
  if (hayBarras()) {
    // NMEP is the number of elements, not of macro-elements given: macroelementos accepts numbers
    // up to NE, so LMEP needs a place for all of them. It must be stored before the call below,
    // which reads it.
    if (ESCMDE1("NMEP", Contadores.NE) != 0) return (void)falla({}, "En ECARDI");
    mLongsMacroElementosPandeo();
  }
}

}  // namespace korvane

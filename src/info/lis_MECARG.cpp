// The data listing of the loads of every simple load state (nodal loads, self weight, element
// loads, thermal loads), of the combined load states and of the envelopes.
#include <algorithm>

#include "files/files.h"
#include "info/info.h"
#include "info/lis_interno.h"
#include "info/listados.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "programa/programa.h"

namespace korvane {

using namespace listados;

namespace {

// The first heading line of a load state in the data listing (72 characters of its title).
constexpr char kEstado[] = "1X,'Estado de cargas',I5,': ',A72";

// Every format built here starts with the state heading, so the first two values of the caller
// must be the state number and its title. The slash then starts a new line: formato("1X,'X'")
// gives "(1X,'Estado de cargas',I5,': ',A72/1X,'X')".
std::string formato(std::string_view resto) {
  return "(" + std::string(kEstado) + "/" + std::string(resto) + ")";
}

// FN holds six components per load and NC the node each load acts on. When either is missing, the
// message is written and only this block is left out: MECARG goes on with the other load kinds of
// the state.
void MECARP(int s) {
  const Arreglo fn = mira(nombre("FN", s)), nc = mira(nombre("NC", s));
  if (!fn || !nc) {
    errores("(/' * ATENCION * Falta informacion de las cargas en nudos para el estado',I4)", {v(s)});
    return;
  }
  pagina();
  const std::string f = etiqueta(etiquetasUnidad.fuerza), m = etiqueta(etiquetasUnidad.momento);
  escribe(formato("1X,'C A R G A S   E N   N U D O S'/1X,78('-')/"
                  "' Número                     Componentes de la carga'/"
                  "' de           FX          FY          FZ  ','        MX          MY          MZ'/"
                  "' Nudo',8X,'(',A3,')',7X,'(',A3,')',7X,'(',A3,')',5X,'(',A5,')',5X,'(',A5,')',"
                  "5X,'(',A5,')'/1X,78('-')"),
          {v(s), v(titulo(s, 18)), v(f), v(f), v(f), v(m), v(m), v(m)});
  // The shorter array sets the number of loads, so neither is read past its end: 10 nodes with 54
  // components give min(10, 54 / 6) = 9 loads.
  const int cargas = std::min(nc.elementos(), fn.elementos() / 6);
  for (int k = 0; k < cargas; ++k) {
    std::vector<rt::Valor> valores = {v(static_cast<int>(enteroMD(nc.p + k)))};
    bool alguna = false;
    for (int d = 0; d < 6; ++d) {
      // The six components of a load lie together: the third component (d = 2) of the second load
      // (k = 1) is at offset 2 + 6 = 8.
      const double x = dobleMD(fn.p + d + 6 * k);
      alguna = alguna || x != 0.0;
      valores.push_back(x);
    }
    // A load whose six components are all exactly 0 gets no row.
    if (alguna) escribe("(1X,I6,6(1PE12.4))", valores);
  }
}

// VGRA keeps one row per load state and one column per axis, stored by columns: with 5 states,
// axis 3 of state 2 is at offset 1 + 5 * 2 = 11. No more components are passed than the model has
// dimensions or the array has columns.
void pesoPropio(int s, const Arreglo& vgra, int ndim) {
  pagina();
  const std::string t = titulo(s, 18);
  std::vector<rt::Valor> valores = {v(s), v(t)};
  for (int k = 1; k <= std::min(ndim, vgra.n2); ++k)
    valores.push_back(dobleMD(vgra.p + (s - 1) + vgra.n1 * (k - 1)));
  escribe(formato("1X,'P E S O   P R O P I O'/1X,'V E C T O R   G R A V E D A D'//1X,78('-')/"
                  "4X,'Componente según el eje X:',1PE15.7/4X,'Componente según el eje Y:',1PE15.7/"
                  "4X,'Componente según el eje Z:',1PE15.7"),
          valores);
}

// Column k of FB holds the parameters of load k, and the pair k of NB its element and its type
// code, which decides how many parameters are printed.
void MECARB(int s) {
  const Arreglo fb = mira(nombre("FB", s)), nb = mira(nombre("NB", s));
  if (!fb || !nb) {
    errores("(/' * ATENCION * Falta informacion de cargas en barras para el estado',I4)", {v(s)});
    return;
  }
  pagina();
  escribe(formato("1X,'C A R G A S   E N   E L E M E N T O S'/1X,77('-')/"
                  "' BARRA TIPO',25X,'PARAMETROS DE CARGA'/"
                  "'         DE      FB1        FB2        FB3      ','  FB4        FB5        FB6'/"
                  "'      CARGA   (FB7-DIC)  (FB8-DJC)    (FB9)     ','(FB10)     (FB11)     (FB12)'/"
                  "'              (Zona de aplicacion)'/1X,77('-')"),
          {v(s), v(titulo(s, 18))});
  static const char* const tipos[6] = {"PUNT", "UNIF", "TR. ", "TR.D", "TRAP", "FEMP"};
  // At least 1, because the row count is a divisor below and an array with no rows would divide by
  // zero.
  const int filas = std::max(fb.n1, 1);
  const int cargas = std::min(nb.elementos() / 2, fb.elementos() / filas);
  for (int k = 0; k < cargas; ++k) {
    // The pair is element first, type second, hence the + 1: for the third load (k = 2) the
    // element is at offset 4 and the type at 5.
    const int tipo = enteroMD(nb.p + 1 + 2 * k);
    const int parametros = tipo == 6 ? 12 : 8;
    const std::string elemento = columnas({{1, enteroMD(nb.p + 2 * k), 5}});
    std::vector<rt::Valor> valores = {v(elemento),
                                      v(tipo >= 1 && tipo <= 6 ? tipos[tipo - 1] : "    ")};
    // The list is filled up with zeros when FB keeps fewer rows than the type prints, so the
    // number of values fits the format chosen below: 6 + 6 for type 6, 6 + 2 for the others.
    for (int j = 0; j < parametros; ++j)
      valores.push_back(j < filas ? dobleMD(fb.p + j + filas * k) : 0.0);
    escribe(tipo == 6 ? "(A,2X,A4,6(1PE11.3)/12X,6(1PE11.3))" : "(A,2X,A4,6(1PE11.3)/12X,2(1PE11.3))",
            valores);
  }
}

// Only the first value of each FT column is listed, the temperature increment; the row count is
// the step from one element to the next.
void METERM(int s) {
  const Arreglo ft = mira(nombre("FT", s)), nt = mira(nombre("NT", s));
  if (!ft || !nt) {
    errores("(/' * ATENCION * Falta informacion de cargas termicas para el estado',I4)", {v(s)});
    return;
  }
  pagina();
  escribe(formato("1X,'C A R G A S   T E R M I C A S'/1X,19('-')/' Número   Incremento'/"
                  "' de               de'/' Elem.   Temperatura'/1X,19('-')"),
          {v(s), v(titulo(s, 18))});
  const int filas = std::max(ft.n1, 1);
  const int cargas = std::min(nt.elementos(), ft.elementos() / filas);
  for (int k = 0; k < cargas; ++k)
    escribe("(A,2X,1(1PE11.3))", {v(columnas({{2, enteroMD(nt.p + k), 5}})), dobleMD(ft.p + filas * k)});
}

}  // namespace

// TICA has a column per simple state with the number of loads of each kind, in the order nodal,
// self weight, element, thermal. A count above 0 decides whether the block of that kind is
// written.
void MECARG() {
  if (!hay("TIHC") || !hay("TICA") || !hay("VGRA")) {
    errores("(/' * ATENCION * Falta informacion de los estados de carga')");
    return;
  }
  const int ndim = dimensiones();
  for (int s = 1; s <= Contadores.NECS; ++s) {
    const Arreglo tica = mira("TICA");
    // The counts stay 0 for a state beyond the columns of TICA, or for a kind beyond its rows.
    // Such a state is reported as having no loads instead of being read from outside the array.
    int cuenta[4] = {0, 0, 0, 0};
    if (s <= tica.n2)
      for (int k = 0; k < std::min(4, tica.n1); ++k)
        cuenta[k] = enteroMD(tica.p + k + tica.n1 * (s - 1));
    if (std::none_of(cuenta, cuenta + 4, [](int n) { return n > 0; }))
      errores("(' * ATENCION * El estado',I4,' no tiene ningun tipo de cargas')", {v(s)});
    if (cuenta[0] > 0) MECARP(s);
    if (cuenta[1] > 0) pesoPropio(s, mira("VGRA"), ndim);
    if (cuenta[2] > 0) MECARB(s);
    if (cuenta[3] > 0) METERM(s);
  }
}

// ESCO has a row per combined state and a column per simple state. A model without combined states
// is no error: it gets a notice through evolucion, while missing data go through errores.
void MECOMB() {
  const int ns = Contadores.NECS, nc = Contadores.NECC;
  if (nc <= 0) {
    evolucion("(/' * ATENCION * No existen estados de carga combinados')");
    return;
  }
  if (!hay("TIHC") || !hay("ESCO")) {
    errores("(/' * ATENCION * Falta informacion de los estados de carga combinados')");
    return;
  }
  for (int c = 1; c <= nc; ++c) {
    pagina();
    escribe(formato("1X,'E S T A D O   C O M B I N A D O'/1X,36('-')/7X,'Estado',9X,'Coeficiente'/"
                    "22X,'Ponderación'/1X,36('-')"),
            {v(ns + c), v(titulo(ns + c, 18))});
    const Arreglo esco = mira("ESCO");
    // A combined state without a row in ESCO keeps its page and heading but lists no coefficients.
    if (c > esco.n1) continue;
    for (int s = 1; s <= std::min(ns, esco.n2); ++s) {
      const double coef = dobleMD(esco.p + (c - 1) + esco.n1 * (s - 1));
      if (coef != 0.0) escribe("(7X,I5,10X,1PE15.7)", {v(s), coef});
    }
  }
}

// Envelopes are numbered after the simple and combined states: with 4 simple and 2 combined, the
// first envelope is state 7. That number names its LE list and its title, while CRIT is indexed by
// the envelope's own number e.
void MEENVO() {
  const int ns = Contadores.NECS, nc = Contadores.NECC, ne = Contadores.NECE;
  if (ne <= 0) {
    evolucion("(/' * ATENCION * No existen estados de carga envolventes')");
    return;
  }
  if (!hay("TIHC") || !hay("CRIT")) {
    errores("(/' * ATENCION * Falta informacion de los estados de carga envolventes')");
    return;
  }
  for (int e = 1; e <= ne; ++e) {
    const int estado = ns + nc + e;
    const std::string le = nombre("LE", estado);
    // The member list is read from the store; with the lists kept on logical files, one that
    // is not in the store is read back from its file.
    if (ListasEnvolventesEnArchivo && !le.empty() && !hay(le)) {
      int enArchivo = 0, inicio = 0;
      // A list that cannot be read back stops the listing, which fails (the file layer has
      // said why): the state is not listed without its members.
      if (EXISTF(le, enArchivo) == 0 && enArchivo == 1 && COPIAM(le, inicio) != 0) {
        // The status is set only when it is still 0, so a code already left there by the failed
        // read is kept.
        if (EstadoProceso == 0) EstadoProceso = 1;
        return;
      }
    }
    pagina();
    const std::string t = titulo(estado, 18);
    std::vector<rt::Valor> valores = {v(estado), v(t)};
    if (const Arreglo lista = mira(le))
      for (int k = 0; k < lista.elementos(); ++k)
        valores.push_back(v(static_cast<int>(enteroMD(lista.p + k))));
    // The first line takes ten members; for more, the format goes back to its last parenthesised
    // group, which writes ten to a line under them. An envelope of 23 members gives lines of 10,
    // 10 and 3.
    escribe(formato("1X,'E S T A D O   E N V O L V E N T E'///' Estados incluidos',10I5/"
                    "('                  ',10I5)"),
            valores);
    const Arreglo crit = mira("CRIT");
    // Twelve blank words to start with, so the 12A5 format gets its twelve values even when CRIT
    // has no row for this envelope or fewer than twelve columns.
    std::vector<std::string> palabras(12, "    ");
    if (e <= crit.n1)
      for (int m = 1; m <= std::min(12, crit.n2); ++m)
        palabras[m - 1].assign(textoMD(crit.p + (e - 1) + crit.n1 * (m - 1), 4), 4);
    std::vector<rt::Valor> criterios;
    for (const std::string& p : palabras) criterios.push_back(v(p));
    escribe("(//' Criterios:',12A5//)", criterios);
  }
}

}  // namespace korvane

// The result listings of the elements: forces and stresses of truss bars, frame bars and plane
// elements, group by group, and the averaged stresses at the nodes of plane elements.
#include <algorithm>
#include <functional>

#include "info/info.h"
#include "info/resultados.h"
#include "info/lis_interno.h"
#include "info/listados.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

using namespace listados;

namespace {

// A piece of a format, not a whole one: cabeceraEstado opens the parenthesis before it and planos
// closes it. Its seven A6 fields take seven unit labels, five for stresses, one for the angle and
// one for Von Mises, in the column order of kValoresPunto.
constexpr char kTensionesPlanas[] =
    "1X,80('-')/'  Num.Punto           Tensiones           ','Tensiones Principales Angu.  Von-Mises'/"
    "'   de             (Sistema Global)'/"
    "' Elem.     Sigma-X    Sigma-Y     Tau-XY  ','  Sigma 1   Sigma 2  X-Sig1'/"
    "10X,'(',A6,')',3(3X,'(',A6,')'),3(2X,'(',A6,')')/1X,80('-')";
// Also a piece that barras closes. It has four A6 fields, so the heading needs four labels after
// the state, the title and the group.
constexpr char kTensionesBarras[] =
    "1X,63('-')/' Elem. Nudo Nudo     Tensión   ','   Pandeo      Pandeo        TEVM   '/"
    "'                      Normal   ','  Plano 1     Plano 2   '/"
    "20X,'(',A6,')',3(4X,'(',A6,')')/1X,63('-')";
constexpr char kValoresPunto[] = "5(1PE11.3),0PF6.1,1PE11.3";

// One block of values per element of a result array (ES or TE of a state).
struct Bloques {
  // n1 is the number of values per point, n2 the points per element and n3 the elements. It must
  // stay declared before tamano, whose initial value is computed from it.
  Arreglo a;
  int tamano = 0;
  explicit Bloques(const std::string& nombre) : a(mira(nombre)), tamano(a.n1 * a.n2) {}
  // Element and k both count from 1, and a missing array or an index out of range reads as 0.0.
  // With blocks of 12 values, value 2 of element 3 lies at a.p + 24 + 1.
  double valor(int elemento, int k) const {
    if (!a || elemento < 1 || elemento > a.n3 || k < 1 || k > tamano) return 0.0;
    return dobleMD(a.p + (elemento - 1) * tamano + k - 1);
  }
};

// What the writers of one state share. The selection is only pointed to, so it must outlive the
// Estado, and it must be set before grupo runs, which uses it without a test.
struct Estado {
  int numero = 0;
  // Chooses the array that is read: ES when true, TE when false.
  bool esfuerzos = true;
  int lineasPagina = 60;
  const Seleccion* elementos = nullptr;
  Arreglo tn, nudi;  // averaged nodal stresses (none for combined and envelope states)
};

// The state heading of a group: state, its title, the listing's line, the group number and
// the text of its type; the column headings follow.
std::string cabeceraEstado(std::string_view linea2, std::string_view linea3) {
  // The result starts with an open parenthesis that the caller has to close after its column
  // headings. The values must begin with state number, title and group number, in that order,
  // before any unit labels.
  return "(" + std::string(kEstadoResultados) + "/" + std::string(linea2) + "/' Grupo',I3,'" +
         std::string(linea3) + "'/";
}

// Walks the selected elements of one group with its paging.
template <typename Escritor>
void grupo(const Estado& s, int primero, int ultimo, int margen, Escritor escritor,
           const std::function<void()>& cabeceras) {
  // The count is local, so each group is paged on its own. The headings are checked before an
  // element is written, and margen keeps room for its lines: with margen 2 and pages of 60, an
  // element still goes on at 58 lines, but at 59 a new page is asked for.
  Cuenta cuenta;
  for (int e = primero; e <= ultimo; ++e) {
    // The test uses the element number of the whole model, not its position in the group. A group
    // with no selected element writes nothing, not even headings.
    if (!s.elementos->toma(e)) continue;
    if (cuenta.nuevaPagina(cuenta.lineas + margen > s.lineasPagina, 10)) cabeceras();
    // The writer has to return the number of lines it wrote, or the paging drifts.
    cuenta.lineas += escritor(e);
  }
}

// The headings and the line writer are chosen separately from the same two facts, s.esfuerzos and
// tipo, so a change of columns in one branch has to be made in its partner too. Type 1 is the bar
// with hinged nodes, type 2 the one with rigid nodes.
void barras(const Estado& s, int g, int tipo, int primero, int ultimo, const Arreglo& ie) {
  const std::string nombreBloques = nombre(s.esfuerzos ? "ES" : "TE", s.numero);
  const Bloques b(nombreBloques);
  const EtiquetasUnidad& u = etiquetasUnidad;
  const std::string titulo64 = titulo(s.numero, 16);
  // IE has one row per element of the group and one column per node, stored by columns, so the
  // model number e is first made a row of the group. With primero 11 and 20 rows, node 2 of
  // element 13 is row 3, at ie.p + 2 + 20. A position outside the array gives node 0.
  auto nudo = [&](int e, int j) {
    const int r = e - primero + 1;
    return (r <= ie.n1 && j <= ie.n2) ? static_cast<int>(enteroMD(ie.p + (r - 1) + ie.n1 * (j - 1)))
                                      : 0;
  };
  const std::string t = etiqueta(u.tension);
  const std::string textoTipo =
      tipo == 1 ? "   Elementos Barra de Nudos Articulados" : "   Elementos Barra de Nudos Rígidos";
  // These closures hold references to the locals of barras, which is sound because grupo calls
  // them before barras returns.
  std::function<void()> cabeceras;
  if (s.esfuerzos && tipo == 1) {
    cabeceras = [&] {
      escribe(cabeceraEstado("20X,'E S F U E R Z O S   E N   E L E M E N T O S (SCL)'", textoTipo) +
                  "1X,47('-')/'  Elem. Nudo Nudo    Esfuerzo   '/'                        Axial   '/"
                  "21X,'(',A6,')'/1X,28('-'))",
              {v(s.numero), v(titulo64), v(g), v(etiqueta(u.fuerza))});
    };
  } else if (s.esfuerzos) {
    // Six labels serve twelve values, since the second end of the bar is written under the first
    // in the same columns.
    cabeceras = [&] {
      std::vector<rt::Valor> valores = {v(s.numero), v(titulo64), v(g)};
      std::vector<std::string> l(6);
      for (int k = 0; k < 6; ++k) l[k] = etiqueta(u.esfuerzos[k]);
      for (const std::string& x : l) valores.push_back(v(x));
      escribe(cabeceraEstado("15X,'E S F U E R Z O S   E N   E L E M E N T O S (SCL)'", textoTipo) +
                  "1X,78('-')/1X,'Elem.',1X,'Nudo',14X,'Fuerzas',27X,'Momentos'/"
                  "11X,6X,'Axial',2X,'Cortante-Y',1X,'Cortante-Z',6X,'Torsor',2X,'Flector-Y',2X,"
                  "'Flector-Z'/11X,4X,'(',A6,')',5(3X,'(',A6,')')/1X,78('-'))",
              valores);
    };
  } else {
    cabeceras = [&] {
      escribe(cabeceraEstado(tipo == 1
                                 ? "20X,'T E N S I O N E S   E N   E L E M E N T O S (Tracción +)'"
                                 : "5X,'T E N S I O N E S   E N   E L E M E N T O S (tracción +)'", textoTipo) +
                  kTensionesBarras + ")",
              {v(s.numero), v(titulo64), v(g), v(t), v(t), v(t), v(t)});
    };
  }
  // The element and its nodes at the head of a line.
  const auto numeros = [&](int e) {
    return columnas({{tipo == 1 ? 2 : 1, e, 5}, {0, nudo(e, 1), 5}, {0, nudo(e, 2), 5}});
  };
  if (s.esfuerzos && tipo == 1) {
    // A hinged bar carries axial force alone, so only the first value of its block is listed.
    grupo(s, primero, ultimo, 0, [&](int e) {
      return escribe("(A,1(1X,1PE11.3))", {v(numeros(e)), b.valor(e, 1)});
    }, cabeceras);
  } else if (s.esfuerzos) {
    // Each bar takes two lines here, and the margin of 2 keeps both ends on one page.
    grupo(s, primero, ultimo, 2, [&](int e) {
      // The second node stands under the first.
      const std::string primera = columnas({{1, e, 5}, {0, nudo(e, 1), 5}});
      // The indent comes from the real length of the first line: 1 + 5 + 5 = 11 characters give 6
      // blanks, so both nodes end in the same column.
      const std::string segunda = columnas({{static_cast<int>(primera.size()) - 5, nudo(e, 2), 5}});
      std::vector<rt::Valor> x = {v(primera)};
      // Values 1 to 6 belong to the first node and 7 to 12 to the second, three forces and then
      // three moments in each.
      for (int k = 1; k <= 6; ++k) x.push_back(b.valor(e, k));
      x.push_back(v(segunda));
      for (int k = 7; k <= 12; ++k) x.push_back(b.valor(e, k));
      return escribe("(A,1X,3(1PE11.3),1X,3(1PE11.3)/A,1X,3(1PE11.3),1X,3(1PE11.3))", x);
    }, cabeceras);
  } else if (LeyesTensionesCalculadas) {
    grupo(s, primero, ultimo, tipo == 1 ? 0 : 2, [&](int e) {
      return escribe("(A,4(1X,1PE11.3))",
                     {v(numeros(e)), b.valor(e, kSxE), b.valor(e, kPa1E), b.valor(e, kPa2E),
                      b.valor(e, kTEVM)});
    }, cabeceras);
  } else {
    // The stresses of bars come from the stress laws along the bars: without them the block of
    // a bar holds zeros that would read as results. The values are not available.
    const std::string nd = "        N/A";
    // A11 has the width of the 1PE11.3 used for real values, so the text stays under the same
    // headings.
    grupo(s, primero, ultimo, tipo == 1 ? 0 : 2, [&](int e) {
      return escribe("(A,4(1X,A11))", {v(numeros(e)), v(nd), v(nd), v(nd), v(nd)});
    }, cabeceras);
  }
}

// Lists one group of plane elements, always from the TE array. A block holds its points in a fixed
// order: point 1 is the one marked M., points 2 to 5 are G1 to G4, and the element's nodes follow
// from point 6.
void planos(const Estado& s, int g, const int* igru, int primero, int ultimo, const Arreglo& ie) {
  const Bloques b(nombre("TE", s.numero));
  const int nn = std::max(igru[3], 1);
  const std::string t = etiqueta(etiquetasUnidad.tension);
  const std::string titulo64 = titulo(s.numero, 16);
  auto cabeceras = [&] {
    escribe(cabeceraEstado("20X,'T E N S I O N E S   E N   E L E M E N T O S (Tracción +)'",
                           igru[2] == 1 ? "   Elementos a Tensión Plana"
                                        : "   Elementos a Deformación Plana") +
                kTensionesPlanas + ")",
            {v(s.numero), v(titulo64), v(g), v(t), v(t), v(t), v(t), v(t), v("º sexa"), v(t)});
  };
  // The seven values of a point of the element's block: 1 to 5, 8 and 9.
  auto punto = [&](std::vector<rt::Valor>& x, int e, int q) {
    // Moves from the point to its first value. With nine values per point, point 3 has base 18,
    // and the values read are 19 to 23, 26 and 27. Values 6 and 7 of a point are not listed.
    const int base = (q - 1) * b.a.n1;
    for (int k : {1, 2, 3, 4, 5, 8, 9}) x.push_back(b.valor(e, base + k));
  };
  static const char* const gauss[4] = {"G1", "G2", "G3", "G4"};
  grupo(s, primero, ultimo, 9, [&](int e) {
    const int r = e - primero + 1;
    int lineas = 0;
    std::vector<rt::Valor> x = {v(e), v("M.")};
    punto(x, e, 1);
    lineas += escribe(std::string("(1X,I6,1X,A2,") + kValoresPunto + ")", x);
    for (int q = 2; q <= 5; ++q) {
      x = {v(gauss[q - 2])};
      punto(x, e, q);
      lineas += escribe(std::string("(6X,A2,") + kValoresPunto + ")", x);
    }
    auto nudo = [&](int j) {
      return (r <= ie.n1 && j <= ie.n2) ? static_cast<int>(enteroMD(ie.p + (r - 1) + ie.n1 * (j - 1)))
                                        : 0;
    };
    // Node j is point 5 + j, so the nodes of a four-node element are points 6 to 9. These are the
    // element's own values at its nodes, before any averaging.
    for (int j = 1; j <= nn; ++j) {
      x = {v(nudo(j))};
      punto(x, e, 5 + j);
      lineas += escribe(std::string("(2X,I6,") + kValoresPunto + ")", x);
    }
    // The averaged values at the element's nodes, for the states that have them (the simple
    // states); for the others the element ends after its own points.
    if (s.tn) {
      for (int j = 1; j <= nn; ++j) {
        const int n = nudo(j);
        // TN is ordered by internal row, so the user's node number goes through NUDI first: if
        // entry 12 of NUDI holds 7, node 12 reads column 7 of TN. A node without a valid row is
        // listed with zeros.
        const int fila = (n >= 1 && n <= s.nudi.n1) ? enteroMD(s.nudi.p + n - 1) : 0;
        x = {v(n)};
        for (int k : {1, 2, 3, 4, 5, 8, 9})
          x.push_back(fila >= 1 && fila <= s.tn.n2 ? dobleMD(s.tn.p + (k - 1) + s.tn.n1 * (fila - 1))
                                                   : 0.0);
        lineas += escribe(std::string("(2X,I6,") + kValoresPunto + ")", x);
      }
    }
    // The blank line that parts two elements is counted as well, since it takes room on the page.
    lineas += escribe("(A)", {v("")});
    return lineas;
  }, cabeceras);
}

// Walks every group of one state. Element numbers run on from group to group and are not stored,
// so the ranges have to be rebuilt from the first group each time.
void MEEKH(const Estado& s, int todo) {
  const std::string bloques = nombre(s.esfuerzos ? "ES" : "TE", s.numero);
  if (!hay(bloques)) {
    // When everything is listed, a state without this array is passed over in silence; the message
    // is for listings that were asked for by name.
    if (todo) return;
    errores(s.esfuerzos ? "(' * ATENCION * Falta informacion de esfuerzos'/'   para el estado de cargas ',I4)"
                        : "(' * ATENCION * Falta informacion de tensiones'/'   para el estado de cargas ',I4)",
            {v(s.numero)});
    return;
  }
  bool plano = false;
  int ultimo = 0;
  for (int g = 1; g <= Contadores.NGE; ++g) {
    // As used here: type, number of elements, plane stress (1) or plane strain, and nodes per
    // element.
    int dato[4];
    if (!datosGrupo(g, dato)) break;
    const int primero = ultimo + 1;
    // Done before the type is looked at, so a group that is not listed still moves the numbering
    // on. Groups of 10 and 5 elements get 1 to 10 and 11 to 15; a negative count adds nothing.
    ultimo += std::max(dato[1], 0);
    const Arreglo ie = mira(nombre("IE", g));
    if (!ie) {
      errores("(' * ATENCION * Falta informacion de los elementos del grupo ',I4)", {v(g)});
      // Ends this state only; MEESTE goes on with the next one.
      return;
    }
    if (dato[0] == 1 || dato[0] == 2) {
      barras(s, g, dato[0], primero, ultimo, ie);
    } else if (dato[0] == 3) {
      plano = true;
      if (!s.esfuerzos) planos(s, g, dato, primero, ultimo, ie);
    } else {
      // An unknown type is reported and the walk continues, because its elements are already
      // counted in ultimo.
      errores("(/' * ATENCION * La informacion de grupos'/"
              "'   contiene un identificador desconocido (',I4,')'/'   para el grupo ',I4)",
              {v(dato[0]), v(g)});
    }
  }
  // Told once per state, however many plane groups there are, and not when everything is listed.
  if (plano && s.esfuerzos && !todo)
    errores({" * ATENCION * No hay esfuerzos para elementos EPTP o EPDP"});
}

}  // namespace

void MEESTE(const char* tipo, int& todo, int lineasPagina) {
  if (!existen({{"TIHC", "titulos de los estados de carga"},
                {"NUDI", "numeracion de nudos"},
                {"IGRU", "grupos de elementos"}}))
    return;
  const Seleccion estados("NEST", todo != 0);
  const Seleccion elementos("NELS", todo != 0);
  for (int i = 1; i <= NHC(); ++i) {
    if (!estados.toma(i)) continue;
    Estado s;
    s.numero = i;
    // Any word other than ESFU gives the stresses.
    s.esfuerzos = mismaPalabra(tipo, "ESFU");
    s.lineasPagina = lineasPagina;
    s.elementos = &elementos;
    // May be missing, which is no error here: planos tests it and leaves out the averaged lines.
    s.tn = mira(nombre("TN", i));
    s.nudi = mira("NUDI");
    MEEKH(s, todo);
  }
}

void METEN(int& todo, int lineasPagina) {
  if (!existen({{"TIHC", "titulos de los estados de carga"}, {"NUDI", "numeracion de nudos"}}))
    return;
  const Seleccion estados("NEST", todo != 0);
  const Seleccion nudos("NUDS", todo != 0);
  for (int i = 1; i <= NHC(); ++i) {
    if (!estados.toma(i)) continue;
    const Arreglo tn = mira(nombre("TN", i)), nudi = mira("NUDI");
    if (!tn) {
      errores("(' * ATENCION * Falta informacion de tensiones en nudos'/'   para el estado ',I4)",
              {v(i)});
      // Unlike MEEKH, a state without nodal stresses ends the whole listing, so later states are
      // not written either.
      return;
    }
    Cuenta cuenta;
    for (int n = 1; n <= nudi.n1; ++n) {
      const int r = enteroMD(nudi.p + n - 1);
      // A node number without a valid row in TN is passed over before the paging, so it can
      // neither start a page nor take a line.
      if (r < 1 || r > tn.n2 || !nudos.toma(n)) continue;
      if (cuenta.nuevaPagina(cuenta.lineas >= lineasPagina, 9))
        escribe("(" + std::string(kEstadoResultados) +
                    "/20X,'T E N S I O N E S   E N   N O D O S (Tracción +)'/1X,77('-')/"
                    "' Nudo               Tensiones           ','Tensiones Principales Angu.  Von-Mises'/"
                    "'                (Sistema Global)'/"
                    "'         Sigma-X    Sigma-Y     Tau-XY  ','  Sigma 1   Sigma 2 X-Sig1'/1X,77('-'))",
                {v(i), v(titulo(i, 16))});
      std::vector<rt::Valor> x = {v(n)};
      // Each column of TN is a node: with nine values per node, value 8 of row 3 is at tn.p + 7 +
      // 18.
      for (int k : {1, 2, 3, 4, 5, 8, 9}) x.push_back(dobleMD(tn.p + (k - 1) + tn.n1 * (r - 1)));
      const std::string nudo = columnas({{1, n, 4}});
      // The format begins with A, so the number put there first is replaced by its text.
      x.front() = v(nudo);
      cuenta.lineas += escribe(std::string("(A,1X,") + kValoresPunto + ")", x);
    }
  }
}

}  // namespace korvane

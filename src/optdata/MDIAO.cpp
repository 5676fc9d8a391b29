// MDIAO: the objective (efuno), the constraint blocks and the constructive and method blocks of
// a "TOEF" problem into the work arrays of the design problem, and the constraint count.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "input/control_ejecucion.h"
#include "input/input.h"
#include "memory/memory.h"
#include "optdata/lineas.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optdata/restricciones.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace diseno {

// Length of the constraint vector, summed group by group from the tables that the block readers
// filled. MDIAO calls it after NMEP has been read into nmep, because the global buckling term
// multiplies by it, and then stores the result as NREST and as the first entry of ICPD and ICON.
int TamanoVectorRestricciones(const TablasRestricciones& t) {
  // Counts the entries equal to exactly 1, so a selection vector has to hold 0/1 marks. A vector
  // holding state numbers, as estcPm does, would count wrongly here.
  auto marcados = [](const std::vector<int>& e) {
    return static_cast<int>(std::count(e.begin(), e.end(), 1));
  };
  // Counts the rows whose load state is marked. The column of the state is a parameter because the
  // tables differ: it is column 1 in the tension rows and column 2 in the displacement rows. A
  // state outside the selection vector is skipped instead of indexing past it.
  auto filas = [](const auto& tabla, const std::vector<int>& sel, std::size_t columnaEstado) {
    int n = 0;
    for (const auto& f : tabla) {
      const int h = f[columnaEstado];
      if (h >= 1 && h <= static_cast<int>(sel.size()) && sel[static_cast<std::size_t>(h - 1)] == 1) ++n;
    }
    return n;
  };
  // The number of load states comes from the length of estcRtp, so that vector must be sized even
  // in a problem without tension constraints.
  const int nhc = static_cast<int>(t.estcRtp.size());
  int n = 0;
  // Grouped tension constraints count one per property and marked state, whatever the number of
  // rows: 4 properties and 2 marked states give 8. Ungrouped, the rows of marked states are
  // counted: elements 1 to 3 under states 1 and 2 give 6, or 3 if only state 1 is marked.
  if (!t.rt.empty()) n += t.lred ? t.npg * marcados(t.estcRtp) : filas(t.rt, t.estcRtp, 1);
  // For global buckling the rows only tell whether the group exists; the count is nmep times all
  // the load states, so the marks in estcRpg do not change it.
  if (!t.rpg.empty()) n += t.nmep * nhc;
  if (!t.rpl.empty()) n += static_cast<int>(t.rpl.size()) * nhc;
  // Slenderness does not multiply by load states, since its rows carry state 0. One marked state
  // is enough to count the group once, and with none marked it adds nothing.
  if (!t.re.empty() && marcados(t.estcRe) > 0) n += t.lrede ? t.npg : static_cast<int>(t.re.size());
  n += filas(t.rd, t.estcRd, 2);
  // nreg works as a flag for the block, and the amount comes from the marked states: states 1 and
  // 3 add 2.
  if (t.nreg > 0) n += marcados(t.estcReg);
  return n;
}

}  // namespace diseno

namespace {

using namespace diseno;

// Sizes of the analysed model, filled once at the start of MDIAO and then passed as const to the
// block readers, which use them as upper limits for lists and tables.
struct Modelo {
  int ne = 0, nu = 0, ngdl = 0, nr = 0, npg = 0, nhc = 0;
};

// An error of the blocks: lines to the errors file, EstadoProceso 1.
bool error(std::initializer_list<std::string> lineas) {
  for (const std::string& l : lineas) AVISO1("IFERR", l);
  EstadoProceso = 1;
  // The constant false lets a reader report and leave in one statement, "return error({...})".
  return false;
}

std::string libre(long long v) { return rt::listaLibre({v}); }

// The texts one after the other.
std::string une(std::initializer_list<std::string_view> partes) {
  std::string r;
  for (std::string_view p : partes) r += p;
  return r;
}

// A list from item i (values 1..mayor) into v; false (reported with the list's name) on error.
bool lista(int i, int mayor, std::vector<int>& v, const std::string& nombre) {
  // Room for four times the admissible values plus 16, so a list may repeat values: a limit of 10
  // gives 56 places. The lower bound of 1 keeps the size positive when the model count is zero or
  // negative.
  std::vector<int> buffer(static_cast<std::size_t>(std::max(mayor, 1)) * 4 + 16, 0);
  int n = 0, estado = 0;
  // Read unbounded, so that a number outside 1..mayor is refused rather than brought into it.
  LLISTA(i, buffer, n, -2147483647, 2147483647, "NO", estado);
  // v has not been touched yet on this path or in the range check below, so a caller's vector
  // keeps its previous contents when the list is refused.
  if (estado != 0) return error({une({" **ERROR** En lista ", nombre, " (", std::to_string(estado), ")"})});
  for (int k = 0; k < n; ++k) {
    const int x = buffer[static_cast<std::size_t>(k)];
    if (x < 1 || x > mayor)
      return error({une({" **ERROR** En lista ", nombre, " (valor ", std::to_string(x), " fuera de 1 a ",
                         std::to_string(mayor), ")"}),
                    une({" ", lineaMensaje()})});
  }
  // Order and repeated values are kept as read; nothing sorts or removes duplicates, so an element
  // named twice gives two rows in the tables.
  v.assign(buffer.begin(), buffer.begin() + n);
  return true;
}

// The load states listed after "=" on the current line, the only ones selected; false when the
// list cannot be read (said).
bool seleccionaEstados(int nhc, std::vector<int>& sel) {
  std::vector<int> estados;
  if (!lista(trasIgual(1), nhc, estados, "INDL2")) return false;
  // The old marks are cleared only after the list has been read, so a failed read leaves the
  // selection whole. With 4 states, the list 2 and 4 turns 1 1 1 1 into 0 1 0 1. A second such
  // line replaces the first, it does not add to it.
  std::fill(sel.begin(), sel.end(), 0);
  for (int h : estados) sel[static_cast<std::size_t>(h - 1)] = 1;
  return true;
}

// The numbers 1 to nhc. Load states are numbered from 1 throughout, hence the h - 1 wherever one
// indexes a vector.
std::vector<int> todos(int nhc) {
  std::vector<int> v(static_cast<std::size_t>(nhc));
  std::iota(v.begin(), v.end(), 1);
  return v;
}

// ---- Objective -------------------------------------------------------------------------------

struct Objetivo {
  // Kept at four characters, since it is stored with width 4 and compared with four-letter words.
  // Weight is the objective when the block has no TIPF line.
  std::string tfun = "PESO";
  // One four-character kind per property, with its factor at the same index of cost. Both are
  // filled for COST and COSC; otherwise they stay blank and zero and are not stored.
  std::vector<std::string> tcos;
  std::vector<float> cost, cosh;  // cosh by columns (NPG x 5)
};

// Reads the objective block and echoes it. On false the error has already been dealt with, through
// EstadoProceso or ErrorIrrecuperable, so MDIAO just returns.
bool efuno(Objetivo& o, int npg) {
  const int u = IFSAL;
  escribe(u, " ");
  escribe(u, "");
  escribe(u, "");
  escribe(u, " *******************************");
  escribe(u, " INTERFASE ANALISIS/OPTIMIZACION");
  escribe(u, " *******************************");
  o.tfun = "PESO";
  // The arrays get their full size before anything is read, because COSH is stored for each kind
  // of objective and must have its npg x 5 values, zeros when the kind is another.
  o.tcos.assign(static_cast<std::size_t>(npg), "    ");
  o.cost.assign(static_cast<std::size_t>(npg), 0.0f);
  o.cosh.assign(static_cast<std::size_t>(npg) * 5, 0.0f);
  // 0 means the title was found and 1 that it is absent. The objective is the one block that must
  // be there: the constraint and method readers take 1 as "nothing to do" and return true.
  switch (buscaTitulo(">FUNCION OBJETIVO")) {
    case 0: break;
    case 1: ErrorIrrecuperable("efuno"); return false;
    default: EstadoProceso = 1; return false;
  }
  if (!siguienteLinea()) {
    EstadoProceso = 1;
    return false;
  }
  // The TIPF line is optional. When it is present another line must follow it, because the test
  // for cost factors below looks at the current line.
  if (palabrasSon({"TIPF"})) {
    o.tfun = rellena(claveItem(trasIgual(1)), 4);
    if (!siguienteLinea()) {
      EstadoProceso = 1;
      return false;
    }
  }
  o.tfun = rellena(o.tfun, 4);
  static const char* const kTipos[] = {"PESO", "VOLU", "LONG", "SUPE", "COST", "COSC", "COSH"};
  if (std::none_of(std::begin(kTipos), std::end(kTipos), [&](const char* k) { return mismaPalabra(o.tfun, k); }))
    return error({"**ERROR** Funcion Objetivo *" + o.tfun + "* no valida"});
  // These three kinds need a table of factors by property; the other four go straight to the echo.
  const bool coste = o.tfun == "COST" || o.tfun == "COSC", hormigon = o.tfun == "COSH";
  if (coste || hormigon) {
    if (!palabrasSon({"FACT", "DE", "COST"})) {
      AVISO1("IFERR", "** ERROR **");
      AVISO1("IFERR", "   Falta la instruccion FACTORES DE COSTE");
      ErrorIrrecuperable("efuno");
      return false;
    }
    int cuenta = 0;
    for (;;) {
      if (!siguienteLinea()) {
        EstadoProceso = 1;
        return false;
      }
      // The table has no end mark of its own: the first line that begins with a word closes it.
      if (esPalabraItem(1)) break;
      int a = 0, b = 0, s = 0;
      // a and b are the first and last property of the line and s is the item where its values
      // begin. The lower end is checked here and the upper one just below, before q - 1 is used as
      // an index.
      if (!rangoItem(1, a, b, s) || b < a || a < 1)
        return error({" ** ERROR ** en FACTORES DE COSTE.", "    " + lineaMensaje()});
      if (b > npg) {
        AVISO1("IFERR", " ** ERROR ** en FACTORES DE COSTE.");
        AVISO1("IFERR", "    Nº de factores " + libre(b) + " excesivo");
        AVISO1("IFERR", "    Rango válido de 1 a " + libre(npg) + ".");
        ErrorIrrecuperable("efuno");
        return false;
      }
      // One line gives the same values to its whole range: 2 to 4 fills indices 1 to 3 and adds 3
      // to cuenta.
      for (int q = a; q <= b; ++q) {
        const std::size_t i = static_cast<std::size_t>(q - 1);
        if (coste) {
          if (!esPalabraItem(s) || !esNumeroItem(s + 1))
            return error({" ** ERROR ** en FACTORES DE COSTE.", "    " + lineaMensaje()});
          o.tcos[i] = rellena(claveItem(s), 4);
          o.cost[i] = static_cast<float>(dobleItem(s + 1));
        } else {
          // The five factors of a property are stored by columns, npg apart. With 10 properties,
          // the third factor (c = 2) of property 3 goes to index 2 + 20 = 22. The echo below and
          // the stored COSH array rely on this layout.
          for (int c = 0; c < 5; ++c) {
            if (!esNumeroItem(s + c)) return error({" ** ERROR ** en FACTORES DE COSTE.", "    " + lineaMensaje()});
            o.cosh[i + static_cast<std::size_t>(npg * c)] = static_cast<float>(dobleItem(s + c));
          }
        }
      }
      cuenta += b - a + 1;
    }
    // The count is of assignments, so overlapping ranges add up: with 5 properties, 1 to 3 and 3
    // to 5 make 6 and are refused, as is a table that stops at property 4.
    if (cuenta != npg) {
      AVISO1("IFERR", "** ERROR ** en FACTORES DE COSTE.");
      AVISO1("IFERR", "   Numero de factores (" + libre(cuenta) + " ) distinto ");
      AVISO1("IFERR", "   del numero de propiedades (" + libre(npg) + " )");
      ErrorIrrecuperable("efuno");
      return false;
    }
  }
  for (int k = 0; k < 3; ++k) escribe(u, "");
  escribe(u, " Funcion Objetivo");
  escribe(u, " ****************");
  escribe(u, "");
  escribe(u, " Tipo de Funcion Objetivo      " + std::string(8, ' ') + o.tfun);
  if (coste) {
    escribe(u, "");
    escribe(u, "");
    escribe(u, " Factores de coste");
    escribe(u, " Prop.    Tipo      Factor");
    escribe(u, " " + std::string(25, '-'));
    for (int q = 1; q <= npg; ++q)
      escribe(u, rt::formatea1("1X,I5,4X,A4,EN12.5",
                               {static_cast<long long>(q), std::string_view(o.tcos[static_cast<std::size_t>(q - 1)]),
                                static_cast<double>(o.cost[static_cast<std::size_t>(q - 1)])}));
  } else if (hormigon) {
    escribe(u, "");
    escribe(u, "");
    escribe(u, " Factores de coste para hormigon");
    escribe(u, " Prop.        F!        CH        CE       CAL       CAT");
    escribe(u, " " + std::string(55, '-'));
    for (int q = 1; q <= npg; ++q) {
      // Column k of the current property, with the same npg stride used when the factors were
      // read.
      auto c = [&](int k) { return static_cast<double>(o.cosh[static_cast<std::size_t>(q - 1 + npg * k)]); };
      escribe(u, rt::formatea1("1X,I5,5F10.1", {static_cast<long long>(q), c(0), c(1), c(2), c(3), c(4)}));
    }
  }
  return true;
}

// ---- Element constraint blocks ------------------------------------------------------------------

struct BloqueElementos {
  // Title searched for in the data. The struct describes one element block, so that a single
  // reader serves tension, global buckling and local buckling; MDIAO builds the three
  // descriptions.
  const char* titulo;
  const char* agrupa;        // grouping keyword
  bool tension;              // the stress block (kinds of the table, NORMA)
  // Largest number of rows, tested before each row is added.
  std::size_t filasMax;
  const char* nombreLista2;  // name of the load-state list in its message
  // Message for a block that names no kind of constraint. An initializer_list does not own its
  // strings: they live as long as the object initialised with the braces, so a description must
  // not be copied somewhere that outlives it.
  std::initializer_list<std::string> sinTipo;
  // Must hold at least two texts, since the reader indexes entries 0 and 1 directly.
  std::initializer_list<std::string> excesivo;  // first two lines; the third is built
  // Name of the counter as it appears in the message about too many rows.
  const char* contador;
};

struct Tension {
  // Compared whole with the word after "TIPO =", in the spelling shown in the table.
  const char* palabra;
  // Goes to column 2 of the row, from where the listing finds the name again.
  int codigo;
  // Right-aligned in eight characters so that the listing column lines up.
  const char* nombre;
};
// Kinds accepted in the tension block. A new kind needs its own word and its own code: the reader
// searches by word and nombreTension by code.
constexpr Tension kTensiones[] = {{"TENSION", 1, " TENSION"}, {"TENN_H", 6, "  TENN_H"},
                                  {"TENT_H", 7, "  TENT_H"},  {"TORS_H", 8, "  TORS_H"},
                                  {"TEVM", 17, "    TEVM"},   {"PANDEO_E", 21, "PANDEO_E"},
                                  {"PANDEO_W", 22, "PANDEO_W"}, {"PANDEO_A", 23, "PANDEO_A"}};

const char* nombreTension(int codigo) {
  for (const Tension& t : kTensiones)
    if (t.codigo == codigo) return t.nombre;
  // A code outside the table prints as eight blanks, the width of the other names.
  return "        ";
}

// Reads an element block (stress, buckling of elements, local buckling) from its title; the
// rows go to `filas` (number, load state, kind), the selected states to `sel`.
template <class Fila>
bool bloqueElementos(const BloqueElementos& b, const Modelo& m, std::vector<Fila>& filas,
                     std::vector<int>& sel, bool& agrupa, TablasRestricciones& t, bool& hallado) {
  hallado = false;
  // An absent block (1) returns true with hallado still false: the caller then prints no heading
  // and goes on to the next block. A failed search (2) stops the process.
  const int r = buscaTitulo(b.titulo);
  if (r == 2) {
    EstadoProceso = 1;
    return false;
  }
  if (r == 1) return true;
  hallado = true;
  if (!siguienteLinea()) {
    EstadoProceso = 1;
    return false;
  }
  // Becomes true once a kind line has been taken. A block that has its title but no such line is
  // refused at the end, so it cannot pass for an empty group.
  bool conTipo = false;
  for (;;) {
    if (palabrasSon({b.agrupa})) {
      // Grouping can be switched on but not off: after one "SI", a later line with another word
      // leaves it on.
      agrupa = agrupa || claveItem(trasIgual(1), 2) == "SI";
      if (!siguienteLinea()) return (EstadoProceso = 1, false);
      continue;
    }
    // The first line that is neither the grouping keyword nor the head of a group ends the block.
    if (!palabrasSon({"ELEM", "REST"})) break;
    if (!siguienteLinea()) return (EstadoProceso = 1, false);
    // A group without a load-state line takes, and selects, every load state.
    std::vector<int> estados = todos(m.nhc);
    bool estadosDados = false;
    for (;;) {
      if (palabrasSon({"ESTA"})) {
        if (!lista(trasIgual(1), m.nhc, estados, b.nombreLista2)) return false;
        // States add up over the groups of a block, unlike in seleccionaEstados, which clears
        // first. Tension starts with no marks, so these lines build its selection; both buckling
        // selections start with all states marked, so there a mark changes nothing.
        for (int h : estados) sel[static_cast<std::size_t>(h - 1)] = 1;
        estadosDados = true;
      } else if (b.tension && palabrasSon({"NORM"})) {
        // The words are matched by their beginning, and the stored name is padded to the eight
        // characters of NORMA. A word that begins with "NO" is accepted and leaves the norm as it
        // was.
        const std::string c = claveItem(trasIgual(1), 8);
        if (c.compare(0, 6, "NBE-MV") == 0) t.norma = "NBE-MV  ";
        else if (c.compare(0, 4, "ASCE") == 0) t.norma = "ASCE    ";
        else if (c.compare(0, 2, "NO") != 0)
          return error({" **ERROR**", "   Norma * " + textoItem(trasIgual(1)) + " * no implementada"});
      } else if (palabrasSon({"TIPO"})) {
        const int ip = trasIgual(1);
        // The buckling blocks have the single kind N_MV_103, stored as code 1; the tension block
        // replaces this value with the code from its table.
        int codigo = 1;
        if (b.tension) {
          const std::string w = claveItem(ip, 8);
          const Tension* k = nullptr;
          for (const Tension& x : kTensiones)
            if (w == x.palabra) k = &x;
          if (!k) return error({"**ERROR**", "  Tipo de restricción de tensión " + textoItem(ip) + " no válida"});
          codigo = k->codigo;
          // lasce is shared with the slenderness block, which sets it for its own ASCE kind;
          // either one is enough.
          if (codigo == 23) t.lasce = true;
        } else if (claveItem(ip, 8) != "N_MV_103") {
          // The outer loop then sees a line that is no group head either, so the block ends too.
          // If no kind line came before it, the result is the sinTipo error.
          break;  // not a kind line of these blocks: the group ends
        }
        int il = ip + 1;
        const std::string k = claveItem(il, 9);
        // The list may follow the kind directly or come after a noun and its own "=", in which
        // case the position moves past that sign.
        if (k == "ELEMENTOS" || k.compare(0, 5, "ELEMS") == 0 || k.compare(0, 9, "MACROELEM") == 0) il = trasIgual(il);
        std::vector<int> elementos;
        if (!lista(il, m.ne, elementos, "INDL")) return false;
        // States outside and elements inside, so the elements of one state stay together and
        // listaTramos can join them. States 1 and 2 with elements 3 to 5 give six rows, listed as
        // two runs.
        for (int h : estados) {
          for (int e : elementos) {
            if (filas.size() >= b.filasMax)
              return error({b.excesivo.begin()[0], b.excesivo.begin()[1],
                            "    " + std::string(b.contador) + "= " + libre(static_cast<long long>(filas.size()) + 1) +
                                ". Maximo= " + libre(static_cast<long long>(b.filasMax))});
            // The braces set the whole row to zero, so the columns after the third are stored as
            // 0.
            Fila f{};
            f[0] = e;
            f[1] = h;
            f[2] = codigo;
            filas.push_back(f);
          }
        }
        // Without a load-state line the marks are set here, once a kind line has given its rows; a
        // group head alone selects nothing.
        if (!estadosDados)
          for (int h : estados) sel[static_cast<std::size_t>(h - 1)] = 1;
        conTipo = true;
      } else {
        break;
      }
      if (!siguienteLinea()) return (EstadoProceso = 1, false);
    }
  }
  if (!conTipo) return error(b.sinTipo);
  return true;
}

// ---- Listings --------------------------------------------------------------------------------

// Runs of consecutive rows of one kind and load state whose elements rise by 1.
template <class Fila>
void listaTramos(const std::vector<Fila>& filas, bool todas, const char* (*nombre)(int)) {
  const int u = IFSAL;
  escribe(u, "");
  escribe(u, "");
  escribe(u, " krest_i  krest_f   kele_i   kele_f      khc      Tipo");
  escribe(u, " " + std::string(53, '-'));
  std::size_t i = 0;
  while (i < filas.size()) {
    // Extends the run while kind and state repeat and the element grows by exactly 1. Rows for
    // elements 3, 4, 5 and 8 of one state print as rows 1 to 3 with elements 3 to 5, and row 4
    // with element 8.
    std::size_t j = i;
    while (j + 1 < filas.size() && filas[j + 1][2] == filas[i][2] && filas[j + 1][1] == filas[i][1] &&
           filas[j + 1][0] == filas[j][0] + 1)
      ++j;
    std::string l = rt::formatea1("1X,I7,' a',I7,2X,I7,' a',I7,2X",
                                  {static_cast<long long>(i + 1), static_cast<long long>(j + 1),
                                   static_cast<long long>(filas[i][0]), static_cast<long long>(filas[j][0])});
    // Both texts are seven characters wide, which keeps the kind in its column. "todas" serves the
    // slenderness rows, whose state column is 0.
    l += todas ? std::string("  todas") : rt::formatea1("I7", {static_cast<long long>(filas[i][1])});
    l += "  ";
    l += nombre(filas[i][2]);
    escribe(u, l);
    // j is never below i, so this moves on by at least one row and the loop ends.
    i = j + 1;
  }
}

// Needs to know just code 32: the slenderness reader stores no code but 31 and 32.
const char* nombreEsbeltez(int codigo) { return codigo == 32 ? "ASCE" : "NORMAL"; }

std::string l5(bool b) { return rt::formatea1("L5", {b}); }
std::string i5(long long v) { return rt::formatea1("I5", {v}); }

// ---- Slenderness, displacement, global stability ----------------------------------------------

bool bloqueEsbeltez(const Modelo& m, TablasRestricciones& t) {
  // Reads the slenderness rows. The grouping line is accepted anywhere in the block, but kind and
  // load-state lines count only after an "ELEM REST" head; before it they end the block.
  const int r = buscaTitulo(">RESTRICCIONES DE ESBELTEZ");
  if (r == 2) return (EstadoProceso = 1, false);
  if (r == 1) return true;
  if (!siguienteLinea()) return (EstadoProceso = 1, false);
  bool conTipo = false, enGrupo = false;
  for (;;) {
    if (palabrasSon({"ARESTE"})) {
      t.lrede = t.lrede || claveItem(trasIgual(1), 2) == "SI";
    } else if (palabrasSon({"ELEM", "REST"})) {
      enGrupo = true;
    } else if (enGrupo && palabrasSon({"TIPO"})) {
      int ip = trasIgual(1);
      // A comma standing right after "=" is passed over, so that the kind is taken from the item
      // behind it.
      if (textoItem(ip) == ",") ++ip;
      const std::string w = claveItem(ip);
      // An unknown kind ends the block without a message of its own; whether that is an error
      // depends on conTipo, tested after the loop.
      if (w != "NORM" && w != "ASCE") break;
      const int codigo = w == "NORM" ? 31 : 32;
      if (codigo == 32) t.lasce = true;
      int il = ip + 1;
      const std::string k = claveItem(il, 9);
      if (k == "ELEMENTOS" || k.compare(0, 5, "ELEMS") == 0) il = trasIgual(il);
      std::vector<int> elementos;
      if (!lista(il, m.ne, elementos, "RE")) return false;
      for (int e : elementos) {
        // Rows are not repeated by load state, so the limit is the number of elements. Repeated
        // elements count: with 10 elements, an eleventh row is refused even if it names one
        // already listed.
        if (static_cast<int>(t.re.size()) >= m.ne)
          return error({" ** ERROR **", "    Numero excesivo de rests. de esbeltez",
                        "    nre= " + libre(static_cast<long long>(t.re.size()) + 1) + ". Maximo= " + libre(m.ne)});
        t.re.push_back({e, 0, codigo});
      }
      conTipo = true;
    } else if (enGrupo && palabrasSon({"ESTA"})) {
      // All states start marked for slenderness, and this line narrows them to the ones listed.
      if (!seleccionaEstados(m.nhc, t.estcRe)) return false;
    } else {
      break;
    }
    if (!siguienteLinea()) return (EstadoProceso = 1, false);
  }
  if (!conTipo) {
    avisa("SEGUIR", {"** ERROR ** En la lectura de las restricciones de esbeltez",
                     "            No se han definido el tipo y los elementos"});
    EstadoProceso = 1;
    return false;
  }
  return true;
}

bool bloqueDesplazamientos(const Modelo& m, TablasRestricciones& t) {
  const int r = buscaTitulo(">RESTRICCIONES DE DESPLAZAMIENTO");
  if (r == 2) return (EstadoProceso = 1, false);
  if (r == 1) return true;
  // One row for each free displacement and state, capped at 200: 10 nodes, 2 states, 3 degrees of
  // freedom and 4 restraints give 56, while 100 nodes, 3 states and 6 degrees reach the cap. The
  // lower limit of 0 matters as well, since a negative count would become huge as an unsigned
  // size.
  const std::size_t maximo = static_cast<std::size_t>(std::clamp(m.nu * m.nhc * m.ngdl - m.nr, 0, 200));
  std::vector<int> estados = todos(m.nhc);
  bool estadosDados = false;
  for (;;) {
    if (!siguienteLinea()) return (EstadoProceso = 1, false);
    if (palabrasSon({"ESTA"})) {
      if (!lista(trasIgual(1), m.nhc, estados, "INDL2")) return false;
      // The list holds for the rows that follow, until another load-state line replaces it, while
      // the marks of earlier lines remain.
      for (int h : estados) t.estcRd[static_cast<std::size_t>(h - 1)] = 1;
      estadosDados = true;
      continue;
    }
    // A line beginning with a word, other than a load-state line, closes the block. Unlike the
    // element and slenderness blocks, this one may end without any row.
    if (esPalabraItem(1)) break;
    if (!esEnteroItem(1) || !esEnteroItem(2) || !esRealItem(3) || !esRealItem(4)) {
      avisa("SEGUIR", {"Datos de restricciones de desplazamiento no válidos", lineaMensaje()});
      EstadoProceso = 1;
      return false;
    }
    const int nudo = enteroItem(1), gdl = enteroItem(2);
    // The node is checked against Contadores.NUMAX and the degree of freedom against the model.
    // Both admissible values are given as magnitudes, the negative direction included, so a minus
    // sign is refused and zero is accepted.
    if (nudo < 1 || nudo > Contadores.NUMAX || gdl < 1 || gdl > m.ngdl || dobleItem(3) < 0 || dobleItem(4) < 0) {
      avisa("SEGUIR", {"Nudo, grado de libertad o desplazamiento admisible no válido", lineaMensaje()});
      EstadoProceso = 1;
      return false;
    }
    for (int h : estados) {
      if (t.rd.size() >= maximo)
        return error({" **ERROR**", " dimension de i_rd() insuficiente.",
                      " Minimo " + libre(static_cast<long long>(t.rd.size()) + 1)});
      // rd and dadm grow together: entry k of one belongs to entry k of the other, in the echo
      // below and in the DADM array. A line valid for 3 states adds three rows with the same
      // limits.
      t.rd.push_back({nudo, gdl, h});
      t.dadm.push_back({dobleItem(3), dobleItem(4)});
      // Without a load-state line the rows of every state are checked.
      if (!estadosDados) t.estcRd[static_cast<std::size_t>(h - 1)] = 1;
    }
  }
  if (!t.rd.empty()) {
    const int u = IFSAL;
    escribe(u, "");
    escribe(u, "");
    escribe(u, " Restricciones de Desplazamiento");
    escribe(u, " " + std::string(31, '='));
    escribe(u, "");
    escribe(u, " Numero de restricciones de desplazamiento   " + rt::formatea1("I4", {static_cast<long long>(t.rd.size())}));
    escribe(u, "");
    escribe(u, " Num.   Num.   Num.   Est.    Desp. máx.    Desp. máx.");
    escribe(u, " Nudo  GDLL.  GDLG.  Carga      Positivo      Negativo");
    escribe(u, " " + std::string(53, '-'));
    // The third column is the global degree of freedom, (node - 1) * ngdl + degree: node 4, degree
    // 2 with 3 degrees per node gives 11.
    for (std::size_t k = 0; k < t.rd.size(); ++k) {
      const auto& f = t.rd[k];
      escribe(u, rt::formatea1("1X,I4,6X,I1,3X,I4,3X,I4,2X,EN13.6,2X,EN13.6",
                               {static_cast<long long>(f[0]), static_cast<long long>(f[1]),
                                static_cast<long long>((f[0] - 1) * m.ngdl + f[1]), static_cast<long long>(f[2]),
                                t.dadm[k][0], t.dadm[k][1]}));
    }
  }
  return true;
}

bool bloqueEstabilidad(const Modelo& m, TablasRestricciones& t) {
  const int r = buscaTitulo(">RESTRICCIONES DE ESTABILIDAD GLOBAL");
  if (r == 2) return (EstadoProceso = 1, false);
  if (r == 1) return true;
  for (;;) {
    if (!siguienteLinea()) return (EstadoProceso = 1, false);
    // Here a line must begin with a word: numbers after the title are an error and do not end the
    // block.
    if (!esPalabraItem(1))
      return error({" **ERROR**", " Datos de rest. de estab. no validos", " " + lineaActual().substr(0, 79)});
    if (!palabrasSon({"ESTA"})) break;
    std::vector<int> estados;
    if (!lista(trasIgual(1), m.nhc, estados, "INDL2")) return false;
    for (int h : estados) t.estcReg[static_cast<std::size_t>(h - 1)] = 1;
  }
  // The title alone sets this flag. The states come from the load-state lines, and estcReg starts
  // empty, so a block without such a line adds nothing to the constraint count.
  t.nreg = 1;
  const int u = IFSAL;
  escribe(u, "");
  escribe(u, "");
  escribe(u, " Restricciones de Estabilidad global");
  escribe(u, " " + std::string(35, '='));
  escribe(u, "");
  escribe(u, " Numero de restricciones de estabilidad global   " + rt::formatea1("I4", {1LL}));
  escribe(u, "");
  escribe(u, " Num.   Est.");
  escribe(u, " Nudo   Carga");
  escribe(u, " " + std::string(12, '-'));
  int k = 0;
  for (int h = 1; h <= m.nhc; ++h)
    if (t.estcReg[static_cast<std::size_t>(h - 1)] == 1)
      escribe(u, rt::formatea1("1X,I4,4X,I4", {static_cast<long long>(++k), static_cast<long long>(h)}));
  return true;
}

// ---- Constructive and method blocks -----------------------------------------------------------

struct Metodos {
  // These initial values are the defaults of the method blocks: a block that is absent, or a key
  // that is not given, leaves them to be stored as they are.
  bool lpesom = false;
  double pesom = 0.0;
  // Direction of the erector's weight as cosines on X, Y and Z; by default it points along
  // negative Z.
  std::array<double, 3> dirpm{0.0, 0.0, -1.0};
  // The three vectors do not hold the same thing. estcPm holds the state number itself, or 0 where
  // it is not selected, while estcSr and estcRed hold 0/1 marks. MDIAO sizes them before the
  // readers index them.
  std::vector<int> estcPm, estcSr, estcRed;
  int nitsr0 = 0, nitsr1 = 0;
  double maxvsr = -2.0, exprt = 0.75, expre = 0.75, exprd = 0.75, exprEg = 0.75;
  bool srdisc = false, redim = false, escal = false;
};

bool bloqueConstructivo(const Modelo& m, Metodos& x) {
  const int r = buscaTitulo(">RESTRICCIONES CONSTRUCTIVAS");
  if (r == 2) return (EstadoProceso = 1, false);
  if (r == 1) return true;
  if (!siguienteLinea()) return (EstadoProceso = 1, false);
  // The echo depends on the weight line having been read, not on lpesom, which comes from the
  // separate TIPO line.
  bool peso = false;
  for (;;) {
    if (palabrasSon({"TIPO"}) && claveItem(trasIgual(1)) == "PESO" && claveItem(trasIgual(1) + 1, 8) == "MONTADOR") {
      x.lpesom = true;
    } else if (palabrasSon({"PESOM"})) {
      const int ip = trasIgual(1);
      // The line has the form PESOM = weight DIRPM = x y z: ip is at the weight and id first at
      // the word DIRPM, then past its "=".
      int id = ip + 1;
      if (claveItem(id, 5) != "DIRPM" || !esNumeroItem(ip))
        return error({" **ERROR**", " Datos del peso del montador no válidos", " " + lineaActual().substr(0, 79)});
      id = trasIgual(id);
      if (!esNumeroItem(id) || !esNumeroItem(id + 1) || !esNumeroItem(id + 2))
        return error({" **ERROR**", " Datos del peso del montador no válidos", " " + lineaActual().substr(0, 79)});
      // Nothing is stored until the four numbers have been checked, so a refused line leaves
      // weight and direction at their defaults.
      x.pesom = dobleItem(ip);
      x.dirpm = {dobleItem(id), dobleItem(id + 1), dobleItem(id + 2)};
      peso = true;
    } else if (palabrasSon({"ESTA"})) {
      std::vector<int> estados;
      if (!lista(trasIgual(1), m.nhc, estados, "INDL2")) return false;
      for (int h : estados) x.estcPm[static_cast<std::size_t>(h - 1)] = h;
      // The load-state line is the last one read of this block; the kind and weight lines have to
      // come before it.
      break;
    } else {
      break;
    }
    if (!siguienteLinea()) return (EstadoProceso = 1, false);
  }
  if (peso) {
    const int u = IFSAL;
    escribe(u, "");
    escribe(u, " Restricciones constructivas");
    escribe(u, " " + std::string(27, '='));
    escribe(u, " Montador");
    escribe(u, " " + std::string(8, '-'));
    auto f = [](double v) { return rt::formatea1("F10.3", {v}); };
    escribe(u, " Peso del montador:               " + f(x.pesom));
    escribe(u, " Direccion: Coseno director eje X:" + f(x.dirpm[0]));
    escribe(u, "            Coseno director eje Y:" + f(x.dirpm[1]));
    escribe(u, "            Coseno director eje Z:" + f(x.dirpm[2]));
    std::string l = " Estados de carga:   ";
    // Ten states to a line, the continuation indented by the 21 characters of the label. States
    // that are not selected print as 0, so a position in the list is a state number.
    for (std::size_t h = 0; h < x.estcPm.size(); ++h) {
      if (h > 0 && h % 10 == 0) {
        escribe(u, l);
        l = std::string(21, ' ');
      }
      l += rt::formatea1("I4", {static_cast<long long>(x.estcPm[h])});
    }
    escribe(u, l);
  }
  return true;
}

// The block's own lines after its title, up to its end (a line holding "*" or ">", as the end
// marker ".*.>.EOF." does): the load-state line of the method, when there is one, is there.
bool estadosTrasBloque(std::string_view titulo, int nhc, std::vector<int>& sel, bool& dado) {
  dado = false;
  const int r = buscaTitulo(titulo);
  if (r == 2) return (EstadoProceso = 1, false);
  if (r == 1) return true;
  for (;;) {
    // Reaching the end of the data ends the block normally, with the selection unchanged.
    if (!siguienteLinea()) return true;
    const std::string l = lineaActual();
    // The assignment sets dado and the result together: both are true if the list was read and
    // both false if it was refused.
    if (palabrasSon({"ESTA"})) return dado = seleccionaEstados(nhc, sel);
    if (l.find('>') != std::string::npos || l.find('*') != std::string::npos) return true;
  }
}

bool bloqueStressRatio(const Modelo& m, Metodos& x) {
  // Starts as "not found". Only a 0 after the copy opens the reading of keys; otherwise the
  // defaults of Metodos hold and just the echo test at the end remains.
  int no = 1;
  if (CopiaBloque(".>STRESS RATIO.", "LINEA", controlEjecucion.VAVI, no) != 0) return (EstadoProceso = 1, false);
  if (no == 0) {
    const int a = controlEjecucion.VAVI, ch = controlEjecucion.CHEDAT;
    int nf = 0;
    // All the calls share nf, and after the chain it holds the outcome of the last one, EXPR_EG,
    // which the search for a word below depends on. A key added to the chain must go before it.
    if (VARBLQE("NITSR0", x.nitsr0, a, nf, ch) != 0 || VARBLQE("NITSR1", x.nitsr1, a, nf, ch) != 0 ||
        VARBLQR("MAXVSR", x.maxvsr, a, nf, ch) != 0 || VARBLQR("EXPRT", x.exprt, a, nf, ch) != 0 ||
        VARBLQR("EXPRE", x.expre, a, nf, ch) != 0 || VARBLQR("EXPRD", x.exprd, a, nf, ch) != 0 ||
        VARBLQR("EXPR_EG", x.exprEg, a, nf, ch) != 0)
      return (EstadoProceso = 1, false);
    // A word where the exponent's number goes (NaN, a letter in it) is not taken as a number.
    std::string palabraEg;
    int sinPalabra = 1;
    // When no number was found, the key is looked up again as text. Finding text means that a word
    // was written there; finding none means that the key is absent and the default 0.75 stays.
    const bool palabra = nf != 0 && VARBLQA("EXPR_EG", palabraEg, 0, sinPalabra, 0) == 0 && sinPalabra == 0;
    std::string disc = "NO";
    if (VARBLQA("DISC", disc, a, nf, ch) != 0) return (EstadoProceso = 1, false);
    // Upper case first, then two letters: "si" and "SI" both switch it on, and with the key absent
    // the initial "NO" leaves it off.
    x.srdisc = mayusculas(disc).compare(0, 2, "SI") == 0;
    int estado = 0;
    if (BORBLQ(0, estado) != 0 || estado != 0) return (EstadoProceso = 1, false);
    // The option readers checked the other keys of the block; the exponent of the global
    // stability is read here only.
    if (palabra || !std::isfinite(x.exprEg)) {
      // NaN is tested before the sign, because any comparison with NaN is false and it would
      // otherwise be reported as "-Inf".
      ErrorDatosDiseno({"** ERROR ** Opción de optimización no válida en el bloque .>STRESS RATIO.",
                        "    EXPR_EG = " +
                            (palabra ? std::string(recorta(palabraEg))
                                     : std::string(std::isnan(x.exprEg) ? "NaN" : x.exprEg > 0 ? "Inf" : "-Inf")) +
                            " fuera de los valores finitos",
                        "    Archivo: " + textoDeNombre(NombreArchivoGlobal("NFENT"))});
      return false;
    }
    // The load states of the method are a line of the block itself.
    bool dado = false;
    // The lines are read again from the data file, since a load-state line is not a key. estcSr
    // starts with all states marked, so without that line the method takes them all.
    if (!estadosTrasBloque(">STRESS RATIO", m.nhc, x.estcSr, dado)) return false;
  }
  // With no iterations before or after, the method is not used and nothing is echoed, though its
  // values are still stored.
  if (x.nitsr0 > 0 || x.nitsr1 > 0) {
    const int u = IFSAL;
    for (int k = 0; k < 3; ++k) escribe(u, "");
    escribe(u, " Optimizacion por Stress Ratio");
    escribe(u, " " + std::string(29, '='));
    escribe(u, " Numero de iteraciones iniciales     " + rt::formatea1("I10", {static_cast<long long>(x.nitsr0)}));
    escribe(u, " Maxima violacion permitida para");
    escribe(u, "  no realizar un Stress Ratio        " + rt::formatea1("F10.3", {x.maxvsr}));
    escribe(u, " Numero de iteraciones posteriores   " + rt::formatea1("I10", {static_cast<long long>(x.nitsr1)}));
    escribe(u, " Exponente relajacion/aceleracion rest. tension " + rt::formatea1("F6.3", {x.exprt}));
    escribe(u, " Exponente relajacion/aceleracion rest. esbeltez" + rt::formatea1("F6.3", {x.expre}));
    escribe(u, " Exponente relajacion/aceleracion rest. desplaz." + rt::formatea1("F6.3", {x.exprd}));
  }
  return true;
}


// A switch block (">REDIMENSIONADO", ">ESCALADO DEL DISE"): "KEY = SI" marks the switch; a
// load-state line selects the method's states; a line beginning ">" or "*" ends it.
bool bloqueInterruptor(std::string_view titulo, const char* clave, int nhc, bool& marcado,
                       std::vector<int>* sel) {
  marcado = false;
  const int r = buscaTitulo(titulo);
  if (r == 2) return (EstadoProceso = 1, false);
  if (r == 1) return true;
  for (;;) {
    if (!siguienteLinea()) return true;
    const std::string l = lineaActual();
    // Only the first character is looked at, so a ">" or "*" further along the line does not end
    // the block, as it would in estadosTrasBloque.
    if (!l.empty() && (l[0] == '>' || l[0] == '*')) return true;
    if (palabrasSon({clave})) {
      // Once marked, it stays marked: a later line of the same key with another word does not undo
      // it.
      marcado = marcado || claveItem(trasIgual(1), 2) == "SI";
    } else if (sel && palabrasSon({"ESTA"})) {
      // With a null sel, as for ESCAL, load-state lines are passed over unread.
      if (!seleccionaEstados(nhc, *sel)) return false;
    }
  }
}

// ---- Store -----------------------------------------------------------------------------------

template <class Fila>
bool guardaTabla(const char* nombre, const std::vector<Fila>& filas, int columnas) {
  // An empty table creates no array and still counts as success, so the stored row count (NRT,
  // NRPG, NRE and so on) is what tells whether the array exists.
  if (filas.empty()) return true;
  const int n = static_cast<int>(filas.size());
  std::vector<int> v(static_cast<std::size_t>(n) * columnas, 0);
  // Rows become columns of n consecutive values: with 3 rows, column 2 of row 1 goes to index 1 +
  // 3 * 2 = 7. Columns asked for beyond the width of a row stay 0.
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < columnas && c < static_cast<int>(filas[0].size()); ++c)
      v[static_cast<std::size_t>(i + n * c)] = filas[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
  int p = 0;
  return CREA_C(nombre, "E4", n, columnas, 1, p) == 0 && ESCMDE(nombre, v) == 0;
}

// Creates an n x 1 integer array and writes it. Like its companions below it returns true on
// success, the reverse of the zero-on-success calls it makes, so that MDIAO can chain them with
// &&.
bool creaE(const char* nombre, const std::vector<int>& v) {
  int p = 0;
  return CREA_C(nombre, "E4", static_cast<int>(v.size()), 1, 1, p) == 0 && ESCMDE(nombre, v) == 0;
}
bool creaE1(const char* nombre, int v) {
  int p = 0;
  return CREA_C(nombre, "E4", 1, 1, 1, p) == 0 && ESCMDE1(nombre, v) == 0;
}
bool creaL(const char* nombre, bool v) {
  int p = 0;
  return CREA_C(nombre, "L4", 1, 1, 1, p) == 0 && ESCMDL1(nombre, v) == 0;
}
// Taking a span lets one function store both the three-value direction and the one-element vectors
// built for single numbers.
bool creaD(const char* nombre, std::span<const double> v) {
  int p = 0;
  return CREA_C(nombre, "D8", static_cast<int>(v.size()), 1, 1, p) == 0 && ESCMDD(nombre, v) == 0;
}
bool creaA(const char* nombre, const std::vector<std::string>& v, int ancho) {
  // Just two widths exist here: 8 gives A8 and any other gives A4, so v should hold texts of four
  // or eight characters.
  int p = 0;
  return CREA_C(nombre, ancho == 8 ? "A8" : "A4", static_cast<int>(v.size()), 1, 1, p) == 0 &&
         ESCMDA(nombre, v, ancho) == 0;
}
bool creaR(const char* nombre, const std::vector<float>& v, int n2) {
  int p = 0;
  // v must already be in column order and its length a multiple of n2: COSH, with 5 columns, gives
  // npg rows, and DADM, with 2, one row per displacement constraint.
  const int n1 = static_cast<int>(v.size()) / n2;
  if (CREA_C(nombre, "R4", n1, n2, 1, p) != 0) return false;
  // Writes straight into the memory of the new array, starting at the position p that CREA_C
  // returned; the n1 * n2 reals must match the size of v.
  std::copy(v.begin(), v.end(), &realMD(p));
  return true;
}

}  // namespace

// Reads the blocks into local tables first and creates the stored arrays only after all of them
// have been accepted, so a data error returns before any of the arrays below is created.
void MDIAO() {
  auto irrecuperable = [] { ErrorIrrecuperable("MDIAO"); };
  SinAsignaciones sinAsignaciones;
  Modelo m;
  double d = 0;
  std::string tx;
  if (inf_pc_a(0, "NE", m.ne, d, tx) != 0 || inf_pc_a(0, "NU", m.nu, d, tx) != 0 ||
      inf_pc_a(0, "NGDL", m.ngdl, d, tx) != 0 || inf_pc_a(0, "NR", m.nr, d, tx) != 0 ||
      inf_pc_a(0, "NPG", m.npg, d, tx) != 0 || inf_pc_a(0, "NHC", m.nhc, d, tx) != 0)
    return irrecuperable();
  ParDiseno par;
  if (!par.ok()) return irrecuperable();
  // At least one load state, so that the selection vectors are never empty and the limits based on
  // nhc do not fall to zero.
  m.nhc = std::max(m.nhc, 1);

  Objetivo o;
  if (!efuno(o, m.npg)) return;

  TablasRestricciones t;
  t.nhc = m.nhc;
  t.npg = m.npg;
  // Tension, displacement and stability start with no state marked, and their readers mark the
  // ones used. Global buckling, local buckling and slenderness start with all marked.
  t.estcRtp.assign(static_cast<std::size_t>(m.nhc), 0);
  t.estcRd = t.estcReg = t.estcRtp;
  t.estcRpg.assign(static_cast<std::size_t>(m.nhc), 1);
  t.estcRpl = t.estcRe = t.estcRpg;
  const std::size_t ne = static_cast<std::size_t>(std::max(m.ne, 1)), nhc = static_cast<std::size_t>(m.nhc);
  // Tension allows three rows per element and state, as one element may have several kinds; the
  // two buckling blocks allow one. With 10 elements and 2 states the limits are 60 and 20.
  const BloqueElementos tension{">RESTRICCIONES DE TENSION", "ARESTT", true, 3 * ne * nhc, "INDL2",
                                {"** ERROR **", "   No se han definido el tipo y los", " elementos con restriccion de tension"},
                                {" ** ERROR **", "    Numero excesivo de rests. de tension"}, "nrt"};
  const BloqueElementos global{">RESTRICCIONES DE PANDEO DE ELEMENTOS", "ARESTPG", false, ne * nhc, "INDL2",
                               {"** ERROR **", "   No se han definido el tipo y los", "   elementos con restriccion de pandeo global"},
                               {" ** ERROR **", "    Num. excesivo de rests. de pandeo global"}, "nrpg"};
  const BloqueElementos local{">RESTRICCIONES DE PANDEO LOCAL", "ARESTPL", false, ne * nhc, "INDL2",
                              {"**ERROR**", "  No se han definido el tipo y los", " elementos con restriccion de pandeo local"},
                              {" ** ERROR **", "    Numero excesivo de rests. de pandeo local"}, "nrpl"};
  const int u = IFSAL;
  // The head of a group of constraints in the echo: its title underlined, its count and its
  // grouping, the values after the labels padded to the width of the count's label.
  auto cabeceraGrupo = [u](std::string_view titulo, std::string_view numero, std::size_t n, bool agrupadas) {
    // The tension label has 38 characters and gives a width of 39; "Numero de restricciones" has
    // 23 and takes the minimum of 35.
    const std::size_t ancho = std::max<std::size_t>(numero.size() + 1, 35);
    escribe(u, "");
    escribe(u, "");
    escribe(u, " " + std::string(titulo));
    escribe(u, " " + std::string(titulo.size(), '='));
    escribe(u, " " + rellena(numero, ancho) + i5(static_cast<long long>(n)));
    escribe(u, " " + rellena("Agrupamiento de restricciones", ancho) + l5(agrupadas));
  };
  bool hallado = false;
  // The table, its marks and its grouping flag are members of t passed by reference, next to t
  // itself, through which the reader also sets the norm and lasce.
  if (!bloqueElementos(tension, m, t.rt, t.estcRtp, t.lred, t, hallado)) return;
  if (hallado) {
    escribe(u, "");
    escribe(u, "");
    escribe(u, " Restricciones");
    escribe(u, " " + std::string(13, '*'));
    cabeceraGrupo("Restricciones de Tension/pandeo", "Numero restricciones de tension/pandeo", t.rt.size(),
                  t.lred);
    escribe(u, " " + std::string(44, '-'));
    listaTramos(t.rt, false, nombreTension);
  }
  if (!bloqueElementos(global, m, t.rpg, t.estcRpg, t.lredpg, t, hallado)) return;
  if (hallado) {
    cabeceraGrupo("Restricciones de pandeo global", "Numero de restricciones", t.rpg.size(), t.lredpg);
  }
  t.lpandG = !t.rpg.empty();
  if (!bloqueElementos(local, m, t.rpl, t.estcRpl, t.lredpl, t, hallado)) return;
  if (hallado) {
    cabeceraGrupo("Restricciones de pandeo local", "Numero de restricciones", t.rpl.size(), t.lredpl);
  }
  if (!bloqueEsbeltez(m, t)) return;
  if (!t.re.empty()) {
    cabeceraGrupo("Restricciones de Esbeltez", "Numero de restricciones", t.re.size(), t.lrede);
    listaTramos(t.re, true, nombreEsbeltez);
  }
  if (!bloqueDesplazamientos(m, t) || !bloqueEstabilidad(m, t)) return;

  Metodos x;
  x.estcPm.assign(nhc, 0);
  x.estcSr.assign(nhc, 1);
  x.estcRed.assign(nhc, 1);
  if (!bloqueConstructivo(m, x) || !bloqueStressRatio(m, x)) return;
  // The resizing block's load states are the resizing method's own (ESTC_RED); the
  // displacement selection stays as its block left it.
  if (!bloqueInterruptor(">REDIMENSIONADO", "REDIM", m.nhc, x.redim, &x.estcRed)) return;
  if (!bloqueInterruptor(">ESCALADO DEL DISE", "ESCAL", m.nhc, x.escal, nullptr)) return;

  {
    // The braces end the life of this object as soon as NMEP has been read, before the arrays are
    // created below. If NMEP does not exist, t.nmep keeps its initial value.
    ParPropietarioMD global("####", "####");
    int existe = 0;
    if (!global.ok() || EXISTE("NMEP", existe) != 0 || (existe && LECMDE1("NMEP", t.nmep) != 0))
      return irrecuperable();
  }
  const int nrest = TamanoVectorRestricciones(t);
  const int nrt = static_cast<int>(t.rt.size()), nrpg = static_cast<int>(t.rpg.size()),
            nrpl = static_cast<int>(t.rpl.size()), nre = static_cast<int>(t.re.size()),
            nrd = static_cast<int>(t.rd.size());
  std::vector<float> dadm;
  // Two passes, so the positive limits come first and the negative ones after them, the column
  // order creaR expects: with 3 constraints, indices 0 to 2 and 3 to 5.
  for (const auto& a : t.dadm) dadm.push_back(static_cast<float>(a[0]));
  for (const auto& a : t.dadm) dadm.push_back(static_cast<float>(a[1]));
  auto tablaReduccion = [&](const char* nombre, bool pedida) {
    // A table that is not wanted counts as success, so the chain goes on. For one that is wanted
    // only the space, npg x nhc, is created here; no values are written.
    if (!pedida) return true;
    int p = 0;
    return CREA_C(nombre, "E4", m.npg, m.nhc, 1, p) == 0;
  };
  const bool coste = o.tfun == "COST" || o.tfun == "COSC";
  // The chain stops at the first failure and the arrays already created stay. Cost kinds and
  // factors are stored only for COST and COSC, and the reduction tables of tension and slenderness
  // only when grouping is on and there are rows.
  const bool ok =
      creaA("TFUN", {o.tfun}, 4) && (!coste || (creaA("TCOS", o.tcos, 4) && creaR("COST", o.cost, 1))) &&
      creaR("COSH", o.cosh, 5) && creaE1("NRT", nrt) && guardaTabla("I_RT", t.rt, 6) && creaL("LRED", t.lred) &&
      (nrt == 0 || tablaReduccion("IRED", t.lred)) && creaE("ESTC_RTP", t.estcRtp) &&
      creaA("NORMA", {t.norma}, 8) && creaL("LPAND", false) && creaL("LASCE", t.lasce) &&
      creaL("LTOR", false) && creaE1("NRPG", nrpg) && guardaTabla("I_RPG", t.rpg, 4) &&
      creaL("LREDPG", t.lredpg) && tablaReduccion("IREDPG", true) && creaA("PANG", {"    "}, 4) &&
      creaE("ESTC_RPG", t.estcRpg) && creaL("LPAND_G", t.lpandG) && creaE1("NRE", nre) &&
      guardaTabla("I_RE", t.re, 3) && creaL("LREDE", t.lrede) && (nre == 0 || tablaReduccion("IREDE", t.lrede)) &&
      creaE("ESTC_RE", t.estcRe) && creaE1("NRD", nrd) && guardaTabla("I_RD", t.rd, 3) &&
      (nrd == 0 || creaR("DADM", dadm, 2)) && creaE("ESTC_RD", t.estcRd) && creaE1("NRPL", nrpl) &&
      guardaTabla("I_RPL", t.rpl, 4) && creaL("LREDPL", t.lredpl) && tablaReduccion("IREDPL", true) &&
      creaE("ESTC_RPL", t.estcRpl) && creaE1("NREG", t.nreg) && creaE("ESTC_REG", t.estcReg) &&
      creaL("LPESOM", x.lpesom) && creaD("PESOM", std::vector<double>{x.pesom}) &&
      creaD("DIRPM", x.dirpm) && creaE("ESTC_PM", x.estcPm) && creaE1("NITSR0", x.nitsr0) &&
      creaD("MAXVSR", std::vector<double>{x.maxvsr}) && creaE1("NITSR1", x.nitsr1) &&
      creaD("EXPRT", std::vector<double>{x.exprt}) && creaD("EXPRE", std::vector<double>{x.expre}) &&
      creaD("EXPRD", std::vector<double>{x.exprd}) && creaD("EXPR_EG", std::vector<double>{x.exprEg}) &&
      creaE("ESTC_SR", x.estcSr) && creaL("SRDISC", x.srdisc) && creaE("ESTC_RED", x.estcRed) &&
      creaL("REDIM", x.redim) && creaL("ESCAL", x.escal) && creaE1("NREST", nrest);
  if (!ok) return irrecuperable();

  for (int k = 0; k < 3; ++k) escribe(u, "");
  escribe(u, " Resumen de Restricciones de diseño");
  escribe(u, " " + std::string(34, '='));
  auto linea = [&](const char* etiqueta, const std::string& valor) {
    std::string l(1, ' ');
    l += rellena(etiqueta, 36);
    l += valor;
    escribe(u, l);
  };
  linea("Numero total de restricciones", i5(nrest));
  linea("   Norma:", t.norma);
  linea("   de tension", i5(nrt));
  linea("   de pandeo global de elementos", i5(nrpg));
  linea("   de pandeo local de elementos", i5(nrpl));
  linea("   de esbeltez de elementos", i5(nre));
  linea("   de desplazamiento", i5(nrd));
  linea("   de estabilidad global", i5(t.nreg));

  // Both arrays are read whole and written back, so that only their first two entries change, to
  // the constraint count and 0, and the other four keep their values.
  std::vector<int> icpd(6), icon(6);
  if (LECMDE("ICPD", icpd) != 0 || LECMDE("ICON", icon) != 0) return irrecuperable();
  icpd[0] = icon[0] = nrest;
  icpd[1] = icon[1] = 0;
  if (ESCMDE("ICPD", icpd) != 0 || ESCMDE("ICON", icon) != 0) return irrecuperable();
}

}  // namespace korvane

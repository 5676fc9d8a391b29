// MDIOA: the design links of a "TOEF" problem (properties here with EPRODI; coordinates and
// materials by their own readers) and the catalogue of the design properties.
#include <algorithm>
#include <cmath>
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
#include "sections/sections.h"

namespace korvane {

namespace {

using namespace diseno;

// The most parameters a design property takes: the thin-walled models with ten dimensions of two
// parameters each (DTAT, ZETA).
constexpr int kTerminosP = 20, kFactoresP = 10;
// Bounds of the coordinate and material arrays: MDIOA uses them as the second and third dimensions
// of FACC, INVC, EXVC, FACM, INVM and EXVM. Unlike the property arrays, these are created before
// their links are read.
constexpr int kTerminosC = 10, kFactoresC = 5;
constexpr int kTerminosM = 4, kFactoresM = 2;

// The property links as read, before they are stored.
struct Enlace {
  // Number of the geometric property the link acts on, from 1 to NPG; it ends up in INPD.
  int conjunto = 0;
  // Both are cut to four characters to fit the A4 arrays TIPP and TIPV. Only tipv is put in
  // capitals; tipp keeps the case in which it was typed.
  std::string tipp, tipv;
  double suma = 0.0;
  struct Termino {
    double coef = 0.0;
    std::vector<std::pair<int, double>> factores;  // variable, exponent
  };
  std::vector<Termino> terminos;
};

// Reports the failed read and returns false, so that a caller can write "return fallaEPRODI(...)".
// An empty list leaves out the detail and gives only the general warning. Setting EstadoProceso
// here is what lets MDIOA return after a failure without reporting it again.
bool fallaEPRODI(std::initializer_list<std::string> detalle) {
  if (detalle.size() > 0) avisa("SEGUIR", detalle);
  AVISO1("ATENCION_NoA", "En la lectura de las propiedades de diseño");
  EstadoProceso = 1;
  return false;
}

// Rounds halves upwards: 12.5 gives 13, and -2.5 gives -2.
int redondea(double x) { return static_cast<int>(std::floor(x + 0.5)); }

std::string libre(long long v) { return rt::listaLibre({v}); }

// EPRODI: the block ">PROPIEDADES DE DISE" into `enlaces`; false after an error (reported).
bool EPRODI(int n, int capacidad, int npg, std::vector<Enlace>& enlaces, std::vector<int>& ivdis,
            int& nvp, int& terminos, int& factores) {
  enlaces.clear();
  terminos = factores = 0;
  // A result of 2 is a failure. A result of 1 means the block is absent, which is valid: the
  // caller gets no links, zero maxima, and nvp and ivdis as it passed them.
  const int r = buscaTitulo(">PROPIEDADES DE DISE");
  if (r == 2) return fallaEPRODI({});
  if (r == 1) return true;
  // Indexed directly by the variable number, 1 to n, so element 0 is spare.
  std::vector<char> usada(static_cast<std::size_t>(n) + 1, 0);
  // Columns 1 and 2 of I_VDIS belong to the links.
  for (int j = 0; j < n; ++j) ivdis[static_cast<std::size_t>(j)] = 0;
  if (!siguienteLinea()) return fallaEPRODI({});
  // Each link is a header line followed by one line per term. The block ends at the first line
  // whose first item is a word, so a line must follow the last link: running out of input here is
  // an error.
  while (!esPalabraItem(1)) {
    if (!esEnteroItem(1) || !esEnteroItem(2) || !esPalabraItem(3) || !esPalabraItem(4) ||
        !esRealItem(5) || !esEnteroItem(6))
      return fallaEPRODI({"Datos de propiedades de diseño no válidos", lineaMensaje()});
    const int k = enteroItem(1);
    // MDIOA has already created INPD, TIPV, TIPP and SUMP with this many rows, so a higher link
    // number would not fit them.
    if (k > capacidad) {
      AVISO1("IFAVS", "**ERROR** Superado el número máximo de propiedades de diseño");
      AVISO1("IFAVS", "          kpd =" + libre(k) + ", mpd = " + libre(capacidad));
      return fallaEPRODI({});
    }
    // Links numbered 1, 2, 3 ... in order, so that none is lost when the arrays are cut.
    if (k != static_cast<int>(enlaces.size()) + 1)
      return fallaEPRODI({"Propiedad de diseño " + std::to_string(k) + " fuera de orden: se esperaba la " +
                              std::to_string(enlaces.size() + 1),
                          lineaMensaje()});
    Enlace e;
    e.conjunto = enteroItem(2);
    if (e.conjunto < 1 || e.conjunto > npg)
      return fallaEPRODI({"Propiedad geométrica " + std::to_string(e.conjunto) + " no válida (1 a " +
                              std::to_string(npg) + ")",
                          lineaMensaje()});
    e.tipp = rellena(textoItem(3).substr(0, 4), 4);
    e.tipv = rellena(mayusculas(textoItem(4)).substr(0, 4), 4);
    e.suma = dobleItem(5);
    const int nt = enteroItem(6);
    // Zero terms is accepted: such a link carries only its constant.
    if (nt < 0 || nt > kTerminosP)
      return fallaEPRODI({"La propiedad de diseño " + std::to_string(k) + " tiene " + std::to_string(nt) +
                              " términos: se admiten de 0 a " + std::to_string(kTerminosP),
                          lineaMensaje()});
    // The largest counts over all links, not the totals, because they become the second and third
    // dimensions of FACP, INVP and EXVP.
    terminos = std::max(terminos, nt);
    for (int j = 0; j < nt; ++j) {
      if (!siguienteLinea()) return fallaEPRODI({});
      if (!esRealItem(1) || !esEnteroItem(2))
        return fallaEPRODI({"Datos de propiedades de diseño no validos", lineaMensaje()});
      Enlace::Termino t;
      t.coef = dobleItem(1);
      const int nf = enteroItem(2);
      if (nf < 0 || nf > kFactoresP)
        return fallaEPRODI({"Un término de la propiedad de diseño " + std::to_string(k) + " tiene " +
                                std::to_string(nf) + " variables: se admiten de 0 a " + std::to_string(kFactoresP),
                            lineaMensaje()});
      factores = std::max(factores, nf);
      // Variable and exponent come in pairs after the coefficient and the count: f = 1 reads items
      // 3 and 4, f = 2 reads items 5 and 6.
      for (int f = 1; f <= nf; ++f) {
        const int v = enteroItem(2 * f + 1);
        if (!esEnteroItem(2 * f + 1) || !esNumeroItem(2 * f + 2) || v < 1 || v > n)
          return fallaEPRODI({"Variable de diseño o exponente no válido en la propiedad " + std::to_string(k),
                              lineaMensaje()});
        const std::size_t col1 = static_cast<std::size_t>(v - 1);
        if (ivdis[col1] > 1) {
          avisa("SEGUIR", {rt::formatea1("' La variable ',I4,' ya tiene tipo asignado'", {static_cast<long long>(v)}),
                           rt::formatea1("' Tipo: ',I4", {static_cast<long long>(ivdis[col1])})});
          return fallaEPRODI({});
        }
        // Kind 1 marks a property variable. The same variable may appear in several terms or
        // links; marking it again changes nothing, and it is counted once in nvp.
        ivdis[col1] = 1;
        usada[static_cast<std::size_t>(v)] = 1;
        t.factores.emplace_back(v, dobleItem(2 * f + 2));
      }
      e.terminos.push_back(std::move(t));
    }
    enlaces.push_back(std::move(e));
    if (!siguienteLinea()) return fallaEPRODI({});
  }
  const int npd = static_cast<int>(enlaces.size());
  // The number of links is limited by NPG as well as by the array capacity. Two links on the same
  // geometric property count as two.
  if (npd > npg)
    return fallaEPRODI({"Número excesivo de propiedades de diseño",
                        " NPD = " + libre(npd) + " NPG =  " + libre(npg)});
  // Numbers follow the order of the variables, not that of their appearance in the links. If the
  // links name variable 5 and then variable 2, variable 2 gets 1, variable 5 gets 2 and nvp ends
  // at 2.
  nvp = 0;
  for (int v = 1; v <= n; ++v) {
    if (!usada[static_cast<std::size_t>(v)]) continue;
    // The running number of the variable among the property variables (column 2).
    ivdis[static_cast<std::size_t>(n + v - 1)] = ++nvp;
  }
  return true;
}

// Prints the links to the IFSAL output. The title box is written even when there are none; the
// table and its counts need at least one link.
void listaEnlaces(const std::vector<Enlace>& enlaces, int terminos, int factores, int nvp) {
  const int u = IFSAL;
  escribe(u, " ");
  escribe(u, "");
  escribe(u, " *******************************");
  escribe(u, " INTERFASE OPTIMIZACION/ANALISIS");
  escribe(u, " *******************************");
  if (enlaces.empty()) return;
  for (int k = 0; k < 3; ++k) escribe(u, "");
  escribe(u, " Relaciones Vars. Optimizacion/Vars. Propiedades");
  escribe(u, " " + std::string(47, '='));
  auto i4 = [](long long v) { return rt::formatea1("I4", {v}); };
  escribe(u, "  Numero de propiedades de diseno       " + i4(static_cast<long long>(enlaces.size())));
  escribe(u, "  Numero maximo de terminos asociados   " + i4(terminos));
  escribe(u, "  Numero maximo de variables asociadas  " + i4(factores));
  escribe(u, "  Numero de variables de propiedades    " + i4(nvp));
  escribe(u, "");
  escribe(u, "");
  escribe(u, " Grupo       Tipo  Tipo   Valor      Num.   Valor      Num.  Coef.");
  escribe(u, " Num.  Prop. Perf. Var.   Constante  Term.   Constante  Var.  Multiplic.");
  escribe(u, " " + std::string(70, '-'));
  for (std::size_t k = 0; k < enlaces.size(); ++k) {
    const Enlace& e = enlaces[k];
    escribe(u, rt::formatea1("1X,I4,2X,I4,2X,A4,2X,A4,1X,EN12.5,2X,I4",
                             {static_cast<long long>(k + 1), static_cast<long long>(e.conjunto),
                              std::string_view(e.tipp), std::string_view(e.tipv), e.suma,
                              static_cast<long long>(e.terminos.size())}));
    for (std::size_t j = 0; j < e.terminos.size(); ++j) {
      // The 38 blanks equal the width of the link row up to its term count
      // (1+4+2+4+2+4+2+4+1+12+2), so term numbers fall right under that count. Changing the format
      // above means changing this number too.
      escribe(u, std::string(38, ' ') + rt::formatea1("I4,1X,EN12.5", {static_cast<long long>(j + 1), e.terminos[j].coef}));
      for (const auto& [v, x] : e.terminos[j].factores)
        escribe(u, std::string(53, ' ') + rt::formatea1("I4,2X,EN12.5", {static_cast<long long>(v), x}));
    }
  }
}

// The design variables that no link uses change nothing of the model: most often a link is
// missing or one variable too many was given. A warning names them; the run goes on.
void sinEnlace(const std::vector<int>& ivdis, int n) {
  // The text must end in a colon, because the test after the loop uses it to tell that no number
  // was added.
  std::vector<std::string> l = {"* ATENCION * Variables de diseño sin enlace:"};
  for (int v = 1; v <= n; ++v) {
    if (ivdis[static_cast<std::size_t>(v - 1)] != 0) continue;
    const std::string num = " " + std::to_string(v);
    // Starts a new line before a number would take the current one past 79 characters, so a number
    // is never split between lines.
    if (l.back().size() + num.size() > 79) l.emplace_back(" ");
    l.back() += num;
  }
  // A single line still ending in the colon means that every variable has a kind, so there is
  // nothing to warn about.
  if (l.size() == 1 && l[0].back() == ':') return;
  l.push_back("Ningún enlace de >PROPIEDADES, >COORDENADAS o >MATERIALES DE DISEÑO las usa,");
  l.push_back("así que no cambian el modelo: quítelas de *VARIABLES DE DISENO o enlácelas.");
  AVISOS("ATENCION", l, 80, static_cast<int>(l.size()));
}

}  // namespace

// Creates the link arrays at their largest size, reads the three kinds of link, then deletes or
// cuts what was not needed. The order matters: the readers run after the arrays exist, and the
// cutting waits until the numbers of links are known.
void MDIOA() {
  auto irrecuperable = [] { ErrorIrrecuperable("MDIOA"); };
  SinAsignaciones sinAsignaciones;
  int ne = 0, nu = 0, ndim = 0, npg = 0;
  double d = 0;
  std::string t;
  // Only the integer result is wanted in these four calls; d and t just fill the places for the
  // other types.
  if (inf_pc_a(0, "NE", ne, d, t) != 0 || inf_pc_a(0, "NU", nu, d, t) != 0 ||
      inf_pc_a(0, "NDIM", ndim, d, t) != 0 || inf_pc_a(0, "NPG", npg, d, t) != 0)
    return irrecuperable();
  ParDiseno par;
  std::vector<int> icpd(6);
  if (!par.ok() || LECMDE("ICPD", icpd) != 0) return irrecuperable();
  const int n = icpd[2];
  // Four columns of n values stored one after another: the kind of variable v is at v - 1 and its
  // running number at n + v - 1.
  std::vector<int> ivdis(static_cast<std::size_t>(n) * 4);
  if (LECMDE("I_VDIS", ivdis) != 0) return irrecuperable();
  // The coordinate links have a row per node number, as the program's coordinates.
  int filasCoor = nu, p = 0;
  {
    int c2 = 0, c3 = 0, palabras = 0;
    std::string tipo;
    int existe = 0;
    // TAMANO overwrites filasCoor with the rows of COOR when that array exists; the maximum below
    // then keeps at least NU rows.
    if (EXISTE("COOR", existe) == 0 && existe && TAMANO("COOR", filasCoor, c2, c3, tipo, palabras) != 0)
      return irrecuperable();
    filasCoor = std::max(filasCoor, nu);
  }
  for (const char* s : {"NVP", "NVG", "NVM", "NPD", "NCD", "NMD"})
    if (CREA(s, "E4", 1, 1, 1, p) != 0) return irrecuperable();
  // Capacities have floors so that small models still have room. With 9 nodes in 2 dimensions the
  // coordinates round to 9 and get 25; with 100 nodes they get 100. With 40 elements the materials
  // round to 10 and get 20; with 100 they get 25.
  const int capP = std::max(ne, 1);
  const int capC = std::max(25, redondea(nu * ndim / 2.0));
  const int capM = std::max(20, redondea(ne / 4.0));
  const struct {
    const char* nombre;
    const char* tipo;
    int n1, n2, n3;
  } arreglos[] = {
      {"INPD", "E4", capP, 1, 1},  {"TIPV", "A4", capP, 1, 1},  {"TIPP", "A4", capP, 1, 1},
      {"SUMP", "R4", capP, 1, 1},
      {"IVCN", "E4", std::max(filasCoor, 1), std::clamp(ndim, 2, 3) + 4, 1}, {"SUMC", "R4", capC, 1, 1},
      {"FACC", "R4", capC, kTerminosC, 1}, {"INVC", "E4", capC, kTerminosC, kFactoresC},
      {"EXVC", "R4", capC, kTerminosC, kFactoresC}, {"INMD", "E4", capM, 1, 1},
      {"TIPM", "A4", capM, 1, 1},  {"SUMM", "R4", capM, 1, 1},  {"FACM", "R4", capM, kTerminosM, 1},
      {"INVM", "E4", capM, kTerminosM, kFactoresM}, {"EXVM", "R4", capM, kTerminosM, kFactoresM}};
  for (const auto& a : arreglos)
    if (CREA(a.nombre, a.tipo, a.n1, a.n2, a.n3, p) != 0) return irrecuperable();

  std::vector<Enlace> enlaces;
  int nvp = 0, terminos = 0, factores = 0;
  // A plain return is enough, since EPRODI has already given its warning and set EstadoProceso.
  if (!EPRODI(n, capP, npg, enlaces, ivdis, nvp, terminos, factores)) return;
  listaEnlaces(enlaces, terminos, factores, nvp);
  // The coordinate and material links have readers of their own, working on I_VDIS in the store.
  if (ESCMDE("I_VDIS", ivdis) != 0) return irrecuperable();
  // The table holds the addresses of the hooks, so each is looked at only when its title is found.
  // An absent block is skipped; a block whose hook is null is reported through NoDisponible.
  for (auto [titulo, paso, que, nombre] :
       {std::tuple{">COORDENADAS DE DISE", &enganchesDiseno.EGEODI,
                   "La lectura de las coordenadas de diseño", "EGEODI"},
        std::tuple{">MATERIALES DE DISE", &enganchesDiseno.EMATDI,
                   "La lectura de los materiales de diseño", "EMATDI"}}) {
    const int r = buscaTitulo(titulo);
    if (r == 2) return irrecuperable();
    if (r == 1) continue;
    if (*paso) (*paso)();
    else NoDisponible(std::string(que) + " (" + nombre + ")", "MDIOA");
  }
  if (EstadoProceso != 0) return;
  // Read again because the copy in memory is older than what the two readers may have stored.
  // Without this, writing I_VDIS further down would undo their marks.
  if (LECMDE("I_VDIS", ivdis) != 0) return irrecuperable();
  // Column 2: the running number of each variable among those of its kind (1 properties,
  // 2 coordinates, 3 materials).
  {
    // Each kind has its own count. Kinds 1, 2, 1, 0, 3 give the numbers 1, 1, 2, none, 1: a
    // variable of kind 0 keeps whatever its second column held.
    int cuenta[4] = {0, 0, 0, 0};
    for (int v = 0; v < n; ++v) {
      const int k = ivdis[static_cast<std::size_t>(v)];
      if (k >= 1 && k <= 3) ivdis[static_cast<std::size_t>(n + v)] = ++cuenta[k];
    }
  }
  sinEnlace(ivdis, n);
  int ncd = 0, nmd = 0;
  if (LECMDE1("NCD", ncd) != 0 || LECMDE1("NMD", nmd) != 0) return irrecuperable();
  // Without material links their arrays are dropped whole; the coordinate arrays are treated the
  // same way below.
  if (nmd == 0)
    for (const char* a : {"INMD", "INVM", "FACM", "SUMM", "EXVM", "TIPM"})
      if (BORRA(a) != 0) return irrecuperable();
  if (ncd == 0)
    for (const char* a : {"IVCN", "INVC", "FACC", "SUMC", "EXVC"})
      if (BORRA(a) != 0) return irrecuperable();

  const int npd = static_cast<int>(enlaces.size());
  if (ESCMDE1("NPD", npd) != 0 || ESCMDE1("NVP", nvp) != 0 || ESCMDE("I_VDIS", ivdis) != 0)
    return irrecuperable();
  if (npd == 0) {
    for (const char* a : {"SUMP", "TIPP", "TIPV", "INPD"})
      if (BORRA(a) != 0) return irrecuperable();
  } else {
    // The parameters' arrays at the size the links need: the most terms and variables of one
    // link (a thin-walled model takes up to 20 parameters).
    const int nt = std::max(terminos, 1), nf = std::max(factores, 1);
    // The minimum of 1 for nt and nf keeps every dimension positive when the links have constants
    // only.
    if (CREA("FACP", "R4", npd, nt, 1, p) != 0 || CREA("INVP", "E4", npd, nt, nf, p) != 0 ||
        CREA("EXVP", "R4", npd, nt, nf, p) != 0)
      return irrecuperable();
    // inpd, tipp and tipv have capP rows, not npd, because the stored arrays still have their full
    // size when these are written. The zeros in invp fill the unused places, and no variable has
    // number 0.
    std::vector<int> inpd(static_cast<std::size_t>(capP), 0),
        invp(static_cast<std::size_t>(npd) * nt * nf, 0);
    std::vector<std::string> tipp(static_cast<std::size_t>(capP), "    "), tipv = tipp;
    int sump = 0;
    if (BUSCA("SUMP", sump) != 0) return irrecuperable();
    for (int k = 0; k < npd; ++k) {
      const Enlace& e = enlaces[static_cast<std::size_t>(k)];
      inpd[static_cast<std::size_t>(k)] = e.conjunto;
      tipp[static_cast<std::size_t>(k)] = e.tipp;
      tipv[static_cast<std::size_t>(k)] = e.tipv;
      // The store keeps these reals in single precision, so the double read from the data is
      // narrowed here.
      realMD(sump + k) = static_cast<float>(e.suma);
    }
    int facp = 0, exvp = 0;
    if (BUSCA("FACP", facp) != 0 || BUSCA("EXVP", exvp) != 0) return irrecuperable();
    for (int k = 0; k < npd; ++k) {
      const Enlace& e = enlaces[static_cast<std::size_t>(k)];
      for (std::size_t j = 0; j < e.terminos.size(); ++j) {
        realMD(facp + k + npd * static_cast<int>(j)) = static_cast<float>(e.terminos[j].coef);
        for (std::size_t f = 0; f < e.terminos[j].factores.size(); ++f) {
          // First index fastest, as in Fortran: link, then term, then factor. With npd = 3 and nt
          // = 2, the second factor of the second term of link 2 (k = j = f = 1) is at 1 + 3 + 6 =
          // 10.
          const int pos = k + npd * static_cast<int>(j) + npd * nt * static_cast<int>(f);
          invp[static_cast<std::size_t>(pos)] = e.terminos[j].factores[f].first;
          realMD(exvp + pos) = static_cast<float>(e.terminos[j].factores[f].second);
        }
      }
    }
    if (ESCMDE("INPD", inpd) != 0 || ESCMDA("TIPP", tipp, 4) != 0 || ESCMDA("TIPV", tipv, 4) != 0 ||
        ESCMDE("INVP", invp) != 0)
      return irrecuperable();
    // Cuts the spare rows only after the full-length writes above. With capP = 10 and 3 links, 7
    // rows go. EPRODI's capacity check keeps d1 from being negative.
    const int d1 = capP - npd;
    for (const char* a : {"INPD", "TIPV", "TIPP", "SUMP"})
      if (d1 > 0 && REDUCE(a, d1, 0, 0) != 0) return irrecuperable();
  }
  const std::string& tipej = paramsControl.TIPEJ;
  // Only the beginning of TIPEJ is compared, so anything may follow these prefixes.
  if (tipej.compare(0, 5, "VDISC") == 0 || tipej.compare(0, 6, "OPTIMI") == 0 ||
      tipej.compare(0, 4, "VINT") == 0) {
    if (CONDIS() != 0 || PERFIL("ABRE") != 0) {
      // If EstadoProceso is already set, the failure is not raised a second time as irrecoverable.
      if (EstadoProceso == 0) irrecuperable();
      return;
    }
  }
  if (CREA("DISCP", "L4", 1, 1, 1, p) != 0 || npd < 1 || CREA("PROPD", "E4", npd, 1, 1, p) != 0)
    return irrecuperable();
}

}  // namespace korvane

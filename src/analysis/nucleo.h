// Numerical workers of the analysis on plain arrays: truss-bar matrices, packed triangles, band
// assembly, the profile L D Lt factorisation of a band block, the forward and backward sweeps,
// truss-bar end forces, equation numbering and band width. The managers of analysis.h look
// their arrays up in the store and hand them to these; the workers touch nothing else.
//
// Indices follow the model's own numbering: equation numbers 1..NEQ (0 or negative: restrained),
// packed positions 1..n(n+1)/2, band columns 1..band; arrays are plain C arrays, 0-based in
// memory, so element (i, j) of a matrix with leading dimension ld is a[(i-1) + ld*(j-1)].
#pragma once
#include <functional>
#include <vector>

namespace korvane {

// ---- Packed upper triangles -----------------------------------------------------------------

// Position (1-based) of entry (i, j), i <= j, of the packed upper triangle by rows of an n x n
// symmetric matrix; (i, j) with i > j gives the position of (j, i).
inline int posicionTriangulo(int i, int j, int n) {
  if (i > j) {
    int t = i;
    i = j;
    j = t;
  }
  return (i - 1) * n - (i - 1) * (i - 2) / 2 + (j - i + 1);
}

// ---- Truss bars ---------------------------------------------------------------------------

// Direction rows of a bar from its end coordinates (x1 first node, x2 second node, 3 each):
// st = (c, -c) with c = (x1 - x2)/d; returns the separation d. Coincident nodes (d = 0) give
// zero rows, so that such a bar adds nothing instead of dividing by zero.
double filaDireccionBarra(const double* x1, const double* x2, double* st);

// The matrices of one truss bar from its direction rows st (6), its axial stiffness
// k = E A / L, its length L and the axial force N of the geometric stiffness (0 when it does not
// apply): stri (6) = k st; ril (21) the local stiffness; rig (21) = stri(i) st(j) + (N/L)[G,-G;-G,G].
void matricesBarraArticulada(const double* st, double k, double longitud, double axil,
                             double* stri, double* ril, double* rig);

// End forces of one truss bar: n = sum of stri(k) de(ml(k)) over the free degrees of freedom,
// and the axial fixed-end forces of its loads at end I (fijaI) and end J (fijaJ), 0 when none.
// N = n - fijaI is the axial force at end I. Fills the bar's column of the element forces es,
// nv values per point: (1,1) = -N, the end force at I along the bar; (2,1) = the energy
// density of N; (1,2) = n + fijaJ, the end force at J along the bar, which is the axial force
// at end J and equals N unless the loads of the bar have an axial resultant; (2,2) = 0
// (es[0], es[1], es[nv], es[nv + 1]).
void esfuerzosBarraArticulada(const int* ml, const double* stri, const double* de, double fijaI,
                              double fijaJ, double area, double modulo, double* es, int nv);
// The same column from the axial force N itself (positive in tension).
void esfuerzosAxilBarraArticulada(double n, double area, double modulo, double* es, int nv);

// ---- Equation numbering and band width ------------------------------------------------------

// Failures of the numbering (the first met), with the values the message shows.
enum class FalloNumeracion { Ninguno, MasRestringidosQueNudos, NudoFueraDeRango,
                             FilaFueraDeRango, CodigoFueraDeRango };
struct ResultadoNumeracion {
  FalloNumeracion fallo = FalloNumeracion::Ninguno;
  int nudo = 0;        // node number at fault
  int fila = 0;        // its row (FilaFueraDeRango)
  int restriccion = 0; // index (0-based) of the restrained node at fault (its codes)
  int neq = 0, nr = 0;
};
// necu (nu x 6, column-major) from the restrained nodes nudr (nnr) with their codes igdr
// (6 x nnr) and the node index nudi (numax): free degrees of freedom get 1..NEQ in the order of
// rows and degrees of freedom, restrained ones -1..-NR.
ResultadoNumeracion numeraEcuaciones(int nu, int nnr, const int* nudr, const int* igdr,
                                     const int* nudi, int numax, int* necu);

// Spread of the equations of one element: nodes (nn node numbers), its rows through nudi and
// the equation numbers of necu (nu x 6). Returns the band the element needs (highest - lowest
// + 1, 0 without free degrees of freedom), or -1 with filaMala set when a node's row is outside
// 1..nu (a node number outside 1..numax counts as row 0).
[[nodiscard]] int bandaElemento(const int* nodos, int nn, const int* nudi, int numax, const int* necu, int nu,
                  int neq, int& filaMala);

// ---- Band blocks ----------------------------------------------------------------------------

// Adds one element into the pair of blocks of pass k (block k in rga, block k + 1 in rgb), each
// neqb x band by columns: ml (n equation numbers), rig (its packed upper triangle). Returns 1
// when every free equation of the element fell inside the pair (done), else 0.
[[nodiscard]] int sumaElementoBloques(int k, double* rga, double* rgb, int neqb, int banda, const int* ml, int n,
                        const double* rig);

// Profile of a block a (neqb x band): for each column i = 1..neqb + band - 1 of the window,
// loco[i-1] = the first row (1..neqb) holding a non-zero entry of that column, searched from
// row max(1, i - band + 1); when all are zero, the last row examined.
void perfilBloque(const double* a, int neqb, int banda, int* loco);

// Reports of the factorisation and progress of the workers. A progress callback receives the
// equation just done and returns false when the work must stop (an interruption).
using InformePivote = std::function<void(double pivote, int ecuacion)>;
using Progreso = std::function<bool(int ecuacion)>;

// Columns reduced together by the panel reduction, unless the memory plan sets fewer; the
// narrowest band it takes.
constexpr int kAnchoPanel = 32;
constexpr int kBandaPaneles = 24;
// Columns of the product that couples the following blocks, formed and subtracted together.
constexpr int kTiraAcople = 64;

// Results of the factorisation and sweep workers.
constexpr int kHecho = 0;
constexpr int kFallo = 1;
constexpr int kInterrumpido = 3;

// L D Lt reduction in place of one block of the band matrix over its profile loco: D in column
// 1, the multipliers in the codiagonal columns. `inicio` is the number of equations before the
// block (0 for the first or only one); the block holds min(neqb, neq - inicio) equations, and
// the contributions of every earlier block have already been subtracted from it (acoplaBloque).
// The block's rows in the columns of the following blocks are turned into multipliers too.
// A pivot is judged against the diagonal its equation had before any reduction, diag0 (the
// block's own diagonal when null): one not above tol x |diag0| sets `singular`, marks its row in
// malo (neqb flags; the row is left out of every later update) and is reported once, through
// `informe` with the equation in the block (at most 20 reports): the first pivot of the block
// and a zero (ceroDeRedondeo) always, the others with the report-all flag. pivMin receives the
// smallest pivot met. The reduction goes by panels of `anchoPanel` columns, its updates matrix products
// of the linked BLAS (factorizaBloquePaneles); factorizaBloqueColumnas is the same reduction
// column by column over the profile (Crout's), which gives the same factor to rounding.
// The work arrays of the reduction by panels and of the coupling, kept by a caller from one block
// to the next so that their pages are taken once: the window of the lower band, whose storage
// then holds the block's scaled multipliers G (nw x nr) while the following blocks are coupled;
// the panel; the strip of the coupling product.
struct TrabajoPaneles {
  std::vector<double> ventana, panel, tira;
  int nw = 0, nr = 0;
};
[[nodiscard]] int factorizaBloque(double* a, int neqb, int banda, int neq, const int* loco, const double* diag0,
                    double tol, int informarTodos, double& pivMin, bool& singular, char* malo,
                    const InformePivote& informe, const Progreso& progreso, int inicio = 0,
                    int anchoPanel = kAnchoPanel, TrabajoPaneles* trabajo = nullptr);
[[nodiscard]] int factorizaBloquePaneles(double* a, int neqb, int banda, int neq, const int* loco,
                           const double* diag0, double tol, int informarTodos, double& pivMin,
                           bool& singular, char* malo, const InformePivote& informe,
                           const Progreso& progreso, int inicio = 0, int anchoPanel = kAnchoPanel,
                           TrabajoPaneles* trabajo = nullptr);
[[nodiscard]] int factorizaBloqueColumnas(double* a, int neqb, int banda, int neq, const int* loco,
                            const double* diag0, double tol, int informarTodos, double& pivMin,
                            bool& singular, char* malo, const InformePivote& informe,
                            const Progreso& progreso, int inicio = 0);

// The coupling of the following blocks with a factorised block (rows after `inicio`, the rows
// marked in malo left out): multiplicadoresVentana takes once, into t, the block's multipliers in
// the columns past it, G = L sqrt(D) (its last rows against the window's rows beyond it);
// acoplaBloque subtracts from the block `distancia` (1, 2, ...) places after it what the product
// S = G G' puts in its rows, rgb(p, q) -= S(q, p) with q - p within the band, forming S by strips
// of its columns and only where the band lets it hold anything.
void multiplicadoresVentana(const double* a, int neqb, int banda, int neq, int inicio,
                            const char* malo, TrabajoPaneles& t);
[[nodiscard]] int acoplaBloque(TrabajoPaneles& t, double* rgb, int neqb, int banda, int neq, int inicio,
                 int distancia, const Progreso& progreso);
// The same subtraction entry by entry over the profile loco of the factorised block rga.
[[nodiscard]] int acoplaBloqueColumnas(const double* rga, double* rgb, int neqb, int banda, int neq,
                         const int* loco, const char* malo, int inicio, int distancia,
                         const Progreso& progreso);
// A pivot that is zero but for the rounding of the reduction (an exact zero of the column by
// column reduction comes out of the panels as a few units of the last place of its diagonal).
inline bool ceroDeRedondeo(double pivote, double diagonal) {
  return pivote == 0.0 || (pivote < 0 ? -pivote : pivote) <= 8 * 2.220446049250313e-16 *
                                                                  (diagonal < 0 ? -diagonal : diagonal);
}
// Whether a band is wide enough for the panels and the products: below it the copies and the
// calls cost more than they save, and the reduction goes column by column.
inline bool reduccionPorPaneles(int banda) { return banda >= kBandaPaneles; }

// With a factorised block whose rows follow `inicio` equations, on the whole vector x (neq):
// the forward sweep subtracts L(r, q) x(r) from every later x(q) that the block's rows reach,
// also in the following blocks, and divides x(r) by D(r) (a zero pivot leaves it); the backward
// sweep, run over the blocks in reverse order, makes x(r) := x(r) - sum of L(r, q) x(q). With
// one block the two give x := D^-1 L^-1 x and x := L^-T x. The progress callback receives the
// global equation.
[[nodiscard]] int barridoAdelante(const double* a, int neqb, int banda, int neq, const int* loco, double* x,
                    const Progreso& progreso, int inicio = 0);
[[nodiscard]] int barridoAtras(const double* a, int neqb, int banda, int neq, const int* loco, double* x,
                 const Progreso& progreso, int inicio = 0);
// The two sweeps on nv right-hand sides at once, held by equations: the value of vector v
// (0-based) at equation q is x[(q - 1) ldx + v], ldx >= nv. Every vector comes out as its own
// sweep leaves it (the same operations in the same order; zeros may differ in sign).
[[nodiscard]] int barridoAdelanteVarios(const double* a, int neqb, int banda, int neq, double* x, int nv,
                          std::size_t ldx, const Progreso& progreso, int inicio = 0);
[[nodiscard]] int barridoAtrasVarios(const double* a, int neqb, int banda, int neq, double* x, int nv,
                       std::size_t ldx, const Progreso& progreso, int inicio = 0);
// s := l[0] y0 + l[1] y1 + ... + l[nt - 1] y(nt - 1) over m values, y_t the m values from
// x + ec[t] ldx (s apart from x), summed from 0 in the order of t, each value rounded as one
// product and one sum at a time; on the widest vectors of the processor.
void sumaMultiplos(double* s, const double* x, std::size_t ldx, const int* ec, const double* l, std::size_t nt,
                   std::size_t m);

// ---- Memory plan ----------------------------------------------------------------------------

// What the plan needs of the model, and what it gives.
struct DatosPlan {
  int neq = 0, nr = 0, banda = 0, ne = 0, nu = 0, ncas = 0;
  int mayorGrupo = 0;      // elements of the largest group
  int grupos = 0;          // number of element groups
  bool planos = false;     // plane-stress or plane-strain groups exist
  int maxT1 = 0, t5 = 0, t6 = 0;  // load-state terms
  // Per group: type code and nodes per element.
  const int* tipos = nullptr;
  const int* nudosPorElemento = nullptr;
  long long libres = 0;    // free words of the store after the reserve
  double memoriaDinamica = 0;  // heap budget Mb in bytes
  // The budget was set (the setting or the environment) rather than taken by default: it then
  // holds for small systems too, which otherwise plan with the fixed 10,001,000 bytes.
  bool presupuestoFijado = false;
  int nbloqsPrevio = 0, neqbPrevio = 0;
  // Result arrays already in the store (not counted again in the occupancy report).
  bool hayDE = false, hayES = false, hayTE = false, hayFU = false, hayML = false;
};
enum class FalloPlan { Ninguno, TipoDesconocido, SinMemoriaMatrices, SinMemoriaEnsamblar,
                       SinMemoriaTriangularizar, SinMemoriaDesplazamientos, NoAjusta,
                       NbloqsFueraDeRango, SinMemoriaBloqueElementos };
struct ResultadoPlan {
  FalloPlan fallo = FalloPlan::Ninguno;
  int nbloqs = 0, neqb = 0, nblox = 0, ngdlemax = 0, nrigemax = 0;
  // Words of the failure message (bytes of the heap budget for SinMemoriaBloqueElementos).
  long long disponible = 0, necesaria = 0;
  // The heap budget, not the store, refused: the budget in bytes and the least that would do.
  bool porPresupuesto = false;
  double presupuesto = 0, presupuestoNecesario = 0;
  int tipoMalo = 0, grupoMalo = 0;           // TipoDesconocido
  int nbmi = 0;                              // NoAjusta
  // Report values.
  long long neqb0 = 0, wtri = 0, wdis = 0;
  int nblox1 = 0, nblox2 = 0, nblox3 = 0, nblox4 = 0, nblox5 = 0, nbloxMax = 0;
  bool sinMemoria3 = false, sinMemoria4 = false, sinMemoria5 = false;
  long long disp3 = 0, nec3 = 0, disp4 = 0, nec4 = 0, disp5 = 0, nec5 = 0;
  // Columns the factorisation reduces together.
  int anchoPanel = kAnchoPanel;
  long long ocMatrices = 0, ocEnsamblar = 0, ocTriangularizar = 0, ocDesplazamientos = 0,
            ocEsfuerzos = 0, ocNudos = 0, ocFuerzas = 0;
  long long memEl = 1;  // words of the matrices of one element, the largest over the groups
};
// The block plan of the band solver: equations per block, blocks, elements per block.
ResultadoPlan planMemoria(const DatosPlan& d);
// Bytes of the heap the factorisation uses beside the band blocks: the assembled diagonals it
// judges the pivots against, the flags of the bad rows and, for a band reduced by panels, the
// sliding window, the panel and, with several blocks, a strip of the product that couples the
// next ones.
long long bytesTrabajoFactor(int banda, int neqb, int nbloqs, int anchoPanel);

// The arrays that an analysis creates in the work store after its plan and keeps to its end, in
// words by family, so that a model whose results cannot fit is refused before the factorisation
// rather than after it. Arrays already in the store (an analysis before) are reused, not counted.
struct DatosAlmacenAnalisis {
  long long neq = 0, nr = 0, ne = 0, nu = 0, ncas = 0, nhc = 0;
  bool barras = false, marcos = false, planos = false;
  int mayorNudosPlano = 0;  // nodes of the largest plane element
  long long nblox = 0, memEl = 0, wvc = 0;
  bool hayML = false, hayVC = false, hayDE = false, hayES = false, hayTE = false, hayEN = false,
       hayFU = false, hayTN = false, hayESF = false, hayTEN = false;
};
struct PalabrasAnalisis {
  long long matrices = 0;   // the element matrices kept in memory
  long long vectores = 0;   // load vectors and displacements
  long long elementos = 0;  // forces and stresses of the elements, and their copies
  long long nudos = 0;      // nodal forces, reactions, force components and nodal stresses
  long long total() const { return matrices + vectores + elementos + nudos; }
};
PalabrasAnalisis palabrasAnalisis(const DatosAlmacenAnalisis& d);

}  // namespace korvane

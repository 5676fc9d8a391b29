// EMATDI: the block ">MATERIALES DE DISEÑO", material values (E, G, Nu, Rho, Alfa, SigE) as
// sums of powers of the design variables, read into the material link arrays and listed.
#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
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

// Limits for one material link: four terms, each with two factors. They are checked while reading
// and passed again to guardaPotencias.
constexpr int kTerminos = 4, kFactores = 2;

// Adds the material number and the property name to the constant and terms of the base. Deriving
// from it lets guardaPotencias take these links through base pointers, while the two added fields
// are stored separately under the same row number.
struct EnlaceMaterial : EnlacePotencias {
  int material = 0;
  std::string tipo;
};

std::string libre(std::initializer_list<rt::Valor> v) { return rt::listaLibre(v); }

// Returns false in every case, so that lee can report and leave in one statement; with no lines it
// reports just the error itself.
bool falla(std::initializer_list<std::string> lineas) {
  for (const std::string& l : lineas) rt::escribeLinea(IFERR, l);
  ErrorIrrecuperable("EMATDI");
  return false;
}

// The current line as the messages show it (A80).
std::string linea80() { return rellena(lineaActual(), 80).substr(0, 80); }

// The block's links; false after the error (reported).
bool lee(int n, int npm, int capacidad, std::vector<int>& tipoVariable, std::vector<EnlaceMaterial>& enlaces,
         int& terminos, int& factores) {
  terminos = factores = 0;
  if (!siguienteLinea()) return falla({});
  // A line starting with a word ends the block and stays current. Each link takes a header line
  // with material, property, constant and number of terms, then one line per term.
  while (!esPalabraItem(1)) {
    if (!esEnteroItem(1) || !esPalabraItem(2) || !esRealItem(3) || !esEnteroItem(4))
      return falla({" **ERROR**", " Datos de materiales no validos", linea80()});
    // The row is the count of links; a row past the capacity is refused before it is kept.
    if (static_cast<int>(enlaces.size()) + 1 > capacidad)
      return falla({libre({std::string_view(" NMD= "), static_cast<long long>(enlaces.size() + 1)}),
                    libre({std::string_view(" (max "), static_cast<long long>(capacidad), std::string_view(")")})});
    EnlaceMaterial e;
    e.material = enteroItem(1);
    // Materials are numbered from 1 to npm, both included; the message counts links from 1, hence
    // the size plus one.
    if (e.material < 1 || e.material > npm)
      return falla({" **ERROR**",
                    " Materiales de diseño, enlace " + std::to_string(enlaces.size() + 1) + ": material " +
                        std::to_string(e.material) + " fuera de 1 a " + std::to_string(npm),
                    linea80()});
    // Cut or padded to exactly four characters, the width used to write TIPM: "E" becomes E and
    // three blanks, and "Alfa" stays whole.
    e.tipo = rellena(textoItem(2).substr(0, 4), 4);
    e.suma = dobleItem(3);
    const int nt = enteroItem(4);
    if (nt > kTerminos)
      return falla({" **ERROR**. Dimensiones insuficientes",
                    libre({std::string_view(" nmtam= "), static_cast<long long>(nt), std::string_view(" > mtam="),
                           static_cast<long long>(kTerminos)})});
    terminos = std::max(terminos, nt);
    for (int j = 0; j < nt; ++j) {
      if (!siguienteLinea()) return falla({});
      EnlacePotencias::Termino t;
      t.coef = dobleItem(1);
      const int nf = enteroItem(2);
      if (nf > kFactores)
        return falla({" **ERROR**. Dimensiones insuficientes",
                      libre({std::string_view(" nmvam= "), static_cast<long long>(nf), std::string_view(" > mvam="),
                             static_cast<long long>(kFactores)})});
      factores = std::max(factores, nf);
      // Variable and exponent come in pairs after the coefficient and the count. The line "1.5 2 3
      // 1.0 7 -2.0" has coefficient 1.5, variable 3 with exponent 1 and variable 7 with exponent
      // -2.
      for (int f = 1; f <= nf; ++f) {
        const int v = enteroItem(2 * f + 1);
        // The value of v is already read, but it is not used as an index until this test has
        // confirmed that it is an integer between 1 and n.
        if (!esEnteroItem(2 * f + 1) || !esNumeroItem(2 * f + 2) || v < 1 || v > n)
          return falla({" **ERROR**",
                        " Materiales de diseño, enlace " + std::to_string(enlaces.size() + 1) +
                            ": variable de diseño o exponente no válido",
                        linea80()});
        // Kind 3 marks a material variable and 0 a free one. A variable that EGEODI has given kind
        // 2 is refused here, so one variable cannot drive both node coordinates and materials;
        // using it again in another material link is allowed.
        int& tipo = tipoVariable[static_cast<std::size_t>(v - 1)];
        if (tipo != 0 && tipo != 3)
          return falla({" **ERROR**",
                        libre({std::string_view(" Variable "), static_cast<long long>(v), std::string_view(" ya tiene"),
                               std::string_view(" asignado tipo")}),
                        libre({std::string_view(" Tipo= "), static_cast<long long>(tipo)})});
        tipo = 3;
        t.factores.emplace_back(v, dobleItem(2 * f + 2));
      }
      e.terminos.push_back(std::move(t));
    }
    enlaces.push_back(std::move(e));
    if (!siguienteLinea()) return falla({});
  }
  return true;
}

// Prints one row per link, with its terms and their factors indented below it. The row number is
// the position in the list, the same as the row in the stored arrays.
void lista(const std::vector<EnlaceMaterial>& enlaces, int terminos, int factores, int nvm) {
  const int u = IFSAL;
  for (int k = 0; k < 3; ++k) escribe(u, "");
  escribe(u, " Relaciones Vars. Optimizacion/Vars. Material");
  escribe(u, " " + std::string(44, '='));
  auto i4 = [](long long v) { return rt::formatea1("I4", {v}); };
  escribe(u, "  Numero de enlaces de materiales       " + i4(static_cast<long long>(enlaces.size())));
  escribe(u, "  Numero maximo de terminos asociados   " + i4(terminos));
  escribe(u, "  Numero maximo de variables asociadas  " + i4(factores));
  escribe(u, "  Numero de variables de material       " + i4(nvm));
  escribe(u, "");
  escribe(u, "");
  escribe(u, " Num. Num. Tipo   Valor     Num.   Coef.       Num.    Exponente");
  escribe(u, "      Mat. Mat.   Constante Term.  Multiplic.  Var.     Variable");
  escribe(u, " " + std::string(63, '-'));
  for (std::size_t l = 0; l < enlaces.size(); ++l) {
    const EnlaceMaterial& e = enlaces[l];
    escribe(u, rt::formatea1("1X,I4,1X,I4,1X,A4,1X,EN12.5",
                             {static_cast<long long>(l + 1), static_cast<long long>(e.material),
                              std::string_view(e.tipo), e.suma}));
    for (std::size_t j = 0; j < e.terminos.size(); ++j) {
      escribe(u, std::string(22, ' ') + rt::formatea1("I4,1X,EN12.5", {static_cast<long long>(j + 1), e.terminos[j].coef}));
      for (const auto& [v, x] : e.terminos[j].factores)
        escribe(u, std::string(41, ' ') + rt::formatea1("I4,1X,EN12.5", {static_cast<long long>(v), x}));
    }
  }
}

}  // namespace

// Reads the sizes and kinds, lets lee build all the links in memory, and only then writes the
// counts, the kinds and the link arrays. A refused line therefore leaves the stored data
// untouched.
void EMATDI() {
  ParDiseno par;
  auto irrecuperable = [] { ErrorIrrecuperable("EMATDI"); };
  int npm = 0;
  double d = 0;
  std::string t;
  std::vector<int> icpd(6);
  if (inf_pc_a(0, "NPM", npm, d, t) != 0 || !par.ok() || LECMDE("ICPD", icpd) != 0) return irrecuperable();
  const int n = icpd[2];
  std::vector<int> ivdis(static_cast<std::size_t>(n) * 4);
  int capacidad = 0, b = 0, c = 0, palabras = 0;
  if (LECMDE("I_VDIS", ivdis) != 0 || TAMANO("INMD", capacidad, b, c, t, palabras) != 0) return irrecuperable();
  // Working copy of the kinds, the first n values of I_VDIS. The original is kept beside it
  // because the count of new material variables needs both.
  std::vector<int> tipo(ivdis.begin(), ivdis.begin() + n);
  std::vector<EnlaceMaterial> enlaces;
  int terminos = 0, factores = 0;
  if (!lee(n, npm, capacidad, tipo, enlaces, terminos, factores)) return;
  const int nmd = static_cast<int>(enlaces.size());
  int nvm = 0;
  // Counts the variables that became kind 3 in this block, so it has to run before the kinds are
  // copied back: old kinds 0, 3, 0 and new kinds 3, 3, 0 give 1. After the copy the two would be
  // equal and the count would be 0.
  for (int v = 0; v < n; ++v)
    if (tipo[static_cast<std::size_t>(v)] == 3 && ivdis[static_cast<std::size_t>(v)] != 3) ++nvm;
  // Variables of kind 3 before this block (none: a kind is given by one reader only).
  std::copy(tipo.begin(), tipo.end(), ivdis.begin());
  // Written even when the block has no links, so the counts are then zero; the arrays below are
  // touched only if there is at least one.
  if (ESCMDE1("NMD", nmd) != 0 || ESCMDE1("NVM", nvm) != 0 || ESCMDE("I_VDIS", ivdis) != 0) return irrecuperable();
  if (nmd > 0) {
    // Both arrays are built at full capacity, with zeros and blanks after the last link, and the
    // surplus rows are removed later.
    std::vector<int> inmd(static_cast<std::size_t>(capacidad), 0);
    std::vector<std::string> tipm(static_cast<std::size_t>(capacidad), "    ");
    std::vector<const EnlacePotencias*> potencias;
    for (int l = 0; l < nmd; ++l) {
      const EnlaceMaterial& e = enlaces[static_cast<std::size_t>(l)];
      inmd[static_cast<std::size_t>(l)] = e.material;
      tipm[static_cast<std::size_t>(l)] = e.tipo;
      // Points into enlaces, which no longer grows, so the addresses hold until the powers are
      // stored.
      potencias.push_back(&e);
    }
    if (ESCMDE("INMD", inmd) != 0 || ESCMDA("TIPM", tipm, 4) != 0) return irrecuperable();
    if (!guardaPotencias({"SUMM", "FACM", "INVM", "EXVM"}, potencias, capacidad, kTerminos, kFactores, terminos,
                         factores))
      return irrecuperable();
    // Rows left over: with a capacity of 20 and 6 links, 14 are removed from INMD and TIPM. This
    // comes after the writing, which still uses the full capacity, and is skipped when every row
    // is in use.
    const int d1 = capacidad - nmd;
    for (const char* a : {"INMD", "TIPM"})
      if (d1 > 0 && REDUCE(a, d1, 0, 0) != 0) return irrecuperable();
    // The listing comes last, so it is printed only once all the arrays have been stored.
    lista(enlaces, terminos, factores, nvm);
  }
}

}  // namespace korvane

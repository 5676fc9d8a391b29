// The print switches of PMSQL2 (the words of DAT_IRO) and its iteration and final reports on
// the results file.
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

using rt::Valor;

// The layout written with the values; a layout without values is written once.
void escribe(int unidad, std::string_view formato, const std::vector<Valor>& valores) {
  rt::escribeFormato(unidad, formato, std::span<const Valor>(valores));
}

std::vector<Valor> reales(const double* v, int n) {
  std::vector<Valor> r;
  r.reserve(n);
  for (int i = 0; i < n; ++i) r.emplace_back(v[i]);
  return r;
}

// Pairs each value with its number counted from 1, the order in which the integer and real fields
// of the layouts take them: {2.5, 7} gives 1, 2.5, 2, 7.
std::vector<Valor> pares(const double* v, int n) {
  std::vector<Valor> r;
  r.reserve(2 * n);
  for (int i = 0; i < n; ++i) {
    r.emplace_back(static_cast<long long>(i + 1));
    r.emplace_back(v[i]);
  }
  return r;
}

}  // namespace

// Starts from the default switches and turns on those whose words are found in DAT_IRO. The file
// is read at each call, so ITERQL works with its current contents at each report.
void PARINL(InterruptoresQL& s, int nitopt) {
  s = InterruptoresQL{};
  std::vector<std::string> palabras;
  int existe = 0;
  // The order of the tests matters: LECMDA is tried only once the file is known to exist.
  if (EXISTE("DAT_IRO", existe) != 0 || !existe || LECMDA("DAT_IRO", palabras, 4) != 0) {
    ErrorIrrecuperable("PARINL");
    return;
  }
  // Ties a word to the member it sets, so that a new switch needs a row in the table and no new
  // branch.
  struct Palabra {
    const char* texto;
    int InterruptoresQL::*campo;
  };
  static const Palabra kPalabras[] = {
      {"VARS", &InterruptoresQL::VARS}, {"FOBJ", &InterruptoresQL::FOBJ},
      {"REST", &InterruptoresQL::REST}, {"MULT", &InterruptoresQL::MULT},
      {"DFOB", &InterruptoresQL::DFOB}, {"DRES", &InterruptoresQL::DRES},
      {"PARP", &InterruptoresQL::PARP}, {"INFA", &InterruptoresQL::INFA},
      {"RESF", &InterruptoresQL::RESF}, {"IEVO", &InterruptoresQL::IEVO}};
  bool apagado = false;
  // Words after the fifteenth are ignored.
  const std::size_t n = std::min<std::size_t>(palabras.size(), 15);
  for (std::size_t k = 0; k < n; ++k) {
    const std::string& p = palabras[k];
    for (const Palabra& w : kPalabras)
      if (mismaPalabra(p, w.texto)) {
        s.*(w.campo) = 1;
        s.ANY = 1;
      }
    // ITNI cancels the switches at any iteration; the other three words do so only when nitopt is
    // not 0, so with them iteration 0 keeps its reports.
    if (mismaPalabra(p, "ITNI") ||
        (nitopt != 0 && (mismaPalabra(p, "ITIN") || mismaPalabra(p, "ITFI") || mismaPalabra(p, "ITIF"))))
      apagado = true;
  }
  // Done after the loop so that the order of the words does not matter: VARS before or after ITNI
  // ends with the defaults.
  if (apagado) s = InterruptoresQL{};
}

// Writes the page heading and the iteration number in any case, then the blocks whose switches are
// on. DG holds the gradient of constraint j along row j, with MMAX as the stride between
// variables.
void ITERQL(int nitopt, int N, int M, int MMAX, int MTOT, const double* X, double F,
            const double* G, const double* DF, const double* DG, const double* VMU, int& INFA,
            int IFSAL) {
  InterruptoresQL s;
  PARINL(s, nitopt);
  // Handed back to the caller; nothing else here depends on it.
  INFA = s.INFA;
  int lineas = 0;
  CabeceraPagina(IFSAL, lineas, 2);
  escribe(IFSAL,
          "(/,/,1X,'Resultados algoritmo de optimizacion',/,1X,'====================================',/,/,1X,'Iteracion   ',I3,/)",
          {static_cast<long long>(nitopt)});
  if (s.VARS)
    escribe(IFSAL,
            "(/,1X,'Variables de Optimizacion:',/,1X,'==========================',/,1(4(2X,I3,1X,D13.6)))",
            pares(X, N));
  if (s.FOBJ)
    escribe(IFSAL, "(/,1X,'Funcion objetivo: ',D15.8,/,1X,'=================')", {F});
  // Without constraints the block is left out, heading included.
  if (M > 0 && s.REST) {
    std::vector<Valor> v;
    for (int j = 0; j < M; ++j) {
      v.emplace_back(static_cast<long long>(j + 1));
      v.emplace_back(G[j]);
    }
    escribe(IFSAL, "(/,1X,'Restricciones:',/,1X,'==============',/,1(4(2X,I4,1X,D13.6)))", v);
  }
  if (s.DFOB)
    escribe(IFSAL,
            "(/,1X,'Derivadas funcion objetivo:',/,1X,'===========================',/,1(2X,4D16.6))",
            reales(DF, N));
  if (s.DRES) {
    escribe(IFSAL, "(/,1X,'Derivadas restricciones:',/,1X,'========================')", {});
    // A constraint's derivatives are not contiguous in DG, while reales reads consecutive values,
    // so each row is gathered here first. With MMAX = 10, j = 2 and i = 3 the element is DG[32].
    std::vector<double> fila(N);
    for (int j = 0; j < M; ++j) {
      escribe(IFSAL, "(2X,'Rest.:',I4)", {static_cast<long long>(j + 1)});
      for (int i = 0; i < N; ++i) fila[i] = DG[j + static_cast<long>(i) * MMAX];
      escribe(IFSAL, "(2X,4D16.6)", reales(fila.data(), N));
    }
  }
  // MTOT values are written, not M, so VMU must hold that many.
  if (s.MULT)
    escribe(IFSAL, "(/,1X,'Multiplicadores:',/,1X,'================',/,1(2X,4D16.6))",
            reales(VMU, MTOT));
}

// The closing report, which consults no switch. X, V and WOP must hold N values, G must hold M and
// U must hold MTOT.
void FINQL(int N, int M, int MTOT, double F, const double* X, const double* U, const double* G,
           const double* V, const double* WOP, int NFUN, int NGRA, int NQL, int IFSAL) {
  // The leading '1' is the Fortran carriage control for a new page.
  escribe(IFSAL, "('1',/,/,1X,'ANALISIS DE LA CONVERGENCIA',/)", {});
  escribe(IFSAL, "(/,1X,'Valor Funcion objetivo ...',D16.8)", {F});
  escribe(IFSAL, "(/,1X,'Valores de las variables',/,1(9X,4D16.8))", reales(X, N));
  escribe(IFSAL, "(/,1X,'Valores de los Multiplicadores ',/,1(9X,4D16.8))", reales(U, MTOT));
  if (M > 0)
    escribe(IFSAL, "(/,1X,'Valores de las restricciones',/,1(9X,4D16.8))", reales(G, M));
  escribe(IFSAL, "(/,1X,'Distancias a los limites inferiores',/,1(9X,4D16.8))", reales(V, N));
  escribe(IFSAL, "(/,1X,'Distancias a los limites superiores',/,1(9X,4D16.8))", reales(WOP, N));
  escribe(IFSAL, "(/,1X,'Numero de evaluaciones de funciones    ',I4)", {static_cast<long long>(NFUN)});
  escribe(IFSAL, "(/,1X,'Numero de evaluaciones de gradientes   ',I4)", {static_cast<long long>(NGRA)});
  escribe(IFSAL, "(/,1X,'Numero de subproblemas cuadraáticos    .',I4,/,/,/)",
          {static_cast<long long>(NQL)});
}

}  // namespace korvane

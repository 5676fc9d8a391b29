// The echo of the option set on the evolution file.
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "input/control_ejecucion.h"
#include "input/input.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

using namespace diseno;

// Writes the option set in force to the evolution file as a run of titled sections in Spanish.
// ESCOPT_MO drives it: it writes the page header and the control and analysis parameters itself,
// then calls one function per option group and ends with the execution control. Each group
// function reads its options from the store into locals first and then prints them, so a failed
// read reports an error before a line of that section is written. The shared state is the unit
// IFEVD, which receives the lines through the one-line writer below, together with the global
// parameter structures. The small formatters keep the values of a section in one column.
void e(std::string_view linea) { escribe(IFEVD, linea); }
void vacias(int n) {
  for (int i = 0; i < n; ++i) e("");
}
// The rule is built one character longer than n and its first character is then blanked, so n = 26
// gives a blank and 26 ruling characters, lined up under a title that also starts with a blank.
// The length comes from the caller and not from t, so a reworded title needs its n changed with
// it.
void titulo(std::string_view t, char raya, int n) {
  e(t);
  std::string r(static_cast<std::size_t>(n) + 1, raya);
  r[0] = ' ';
  e(r);
}

// The width becomes part of the edit descriptor: w = 6 gives "I6" and w = 4 gives "I4".
std::string entero(int v, int w) {
  std::string f = "I";
  f += std::to_string(w);
  return rt::formatea1(f, {static_cast<long long>(v)});
}
std::string real(double v) { return rt::formatea1("D13.4", {v}); }
// A word of 4 characters right-aligned in 6 columns.
std::string palabra6(const std::string& w) {
  std::string r(2, ' ');
  r += rellena(w, 4);
  return r;
}

// Four blanks and a word of 4 characters.
std::string palabra8(const std::string& w) {
  std::string r(4, ' ');
  r += rellena(w, 4);
  return r;
}

// A label of its group's width, and its value.
void linea(std::string_view etiqueta, std::size_t ancho, std::string_view valor = {}) {
  e(rellena(etiqueta, ancho) + std::string(valor));
}

// All seven options are read in one chain that stops at the first failure, before the blank lines
// and the title, so the section is written whole or not at all.
void escoptSR() {
  int nitsr0 = 0, nitsr1 = 0;
  double exprt = 0, expre = 0, exprd = 0, maxvsr = 0;
  bool srdisc = false;
  if (!leeE("NITSR0", nitsr0) || !leeE("NITSR1", nitsr1) || !leeD("EXPRT", exprt) ||
      !leeD("EXPRE", expre) || !leeD("EXPRD", exprd) || !leeD("MAXVSR", maxvsr) ||
      !leeL("SRDISC", srdisc))
    return ErrorIrrecuperable("ESCOPT_SR");
  vacias(2);
  titulo(" Parametros de Stress Ratio", '=', 26);
  // The value column starts right after the longest labels, which have exactly 43 characters here
  // ("   para las restricciones de tension/pandeo"). A longer label would need a larger w for the
  // whole section.
  constexpr std::size_t w = 43;
  // A call without a value writes a heading for the indented lines that follow it.
  linea(" Numero de ciclos de Stress Ratio", w);
  linea("   al principio del problema", w, entero(nitsr0, 6));
  linea("   en sucesivas iteraciones de optimizacion", w, entero(nitsr1, 6));
  linea(" Exponentes de aceleracion/relajacion", w);
  linea("   para las restricciones de tension/pandeo", w, real(exprt));
  linea("   para las restricciones de esbeltez", w, real(expre));
  linea("   para las restricciones de desplazamiento", w, real(exprd));
  linea(" Maxima violacion de restricciones para", w);
  linea(" realizar las iteraciones de Stress Ratio", w, real(maxvsr));
  linea(" Stress Ratio con variables discretas", w, srdisc ? "SI" : "NO");
}

void escoptPM() {
  std::string algo, coos, mcoos;
  double acc = 0;
  int maxf = 0, maxi = 0, mode = 0, nrit = 0, maxos = 0;
  if (!leeA("ALGO", algo) || !leeD("ACC", acc) || !leeE("MAXF", maxf) || !leeE("MAXI", maxi) ||
      !leeE("MODE", mode) || !leeE("NRIT", nrit) || !leeA("COOS", coos) ||
      !leeA("MCOOS", mcoos) || !leeE("MAXOS", maxos))
    return ErrorIrrecuperable("ESCOPT_PM");
  vacias(2);
  titulo(" Parametros de Programacion Matematica", '=', 37);
  // The label of the execution flow fills these 50 columns exactly, so its number follows with no
  // gap other than the blanks of its own field.
  constexpr std::size_t w = 50;
  linea(" Algoritmo de optimizacion", w, palabra6(algo));
  // This separator goes through the padding and so is a line of 50 blanks, unlike the empty lines
  // that vacias writes.
  linea("", w);
  linea(" Tolerancia (precision final deseada)", w, real(acc));
  linea(" Num. max. eval. funcion en busqueda lineal", w, entero(maxf, 6));
  linea(" Numero maximo de iteraciones (o subproblemas)", w, entero(maxi, 6));
  linea(" Tipo de flujo de ejecucion (depende del algoritmo", w, entero(mode, 6));
  linea(" Numero de reduccion de iteraciones", w, entero(nrit, 6));
  linea("", w);
  linea(" Control de oscilaciones", w, palabra6(coos));
  linea(" Modo de control de oscilaciones", w, palabra6(mcoos));
  linea(" Numero maximo de oscilaciones", w, entero(maxos, 6));
  linea(" (-1 para asignacion automatica)", w);
}

// The real options are held in a table of names and values, read in one loop and later fetched by
// name. All of them are read whichever approximation is in force, so a missing PMAX stops the
// section even when APRO is not GHA.
void escoptAP() {
  struct Real {
    const char* nombre;
    double v = 0;
  };
  std::string apro, limov, tlims, tlims2, implv, impvv, escalv;
  int maxs = 0;
  Real r[] = {{"ERFU"}, {"ERVA"}, {"FACLV"}, {"EXPLV"}, {"INCV"}, {"INCI"},  {"INCV2"},
              {"INCI2"}, {"MINI"}, {"MINS"},  {"MAXVP"}, {"PGPA"}, {"PMIN"}, {"PMAX"},
              {"TMM"},  {"STMM"}, {"RLMM"}};
  bool ok = leeA("APRO", apro) && leeE("MAXS", maxs) && leeA("LIMOV", limov) &&
            leeA("TLIMS", tlims) && leeA("TLIMS2", tlims2) && leeA("IMPLV", implv) &&
            leeA("IMPVV", impvv) && leeA("ESCALV", escalv);
  // Once ok is false the && keeps leeD from being called again, so one failure is enough to skip
  // the remaining reads.
  for (Real& x : r) ok = ok && leeD(x.nombre, x.v);
  if (!ok) return ErrorIrrecuperable("ESCOPT_AP");
  // Gives the formatted value of the option named n. A name that is not in the table gives an
  // empty string, so a misspelt name would show as a label without a value and not as an error.
  auto v = [&](std::string_view n) {
    for (const Real& x : r)
      if (n == x.nombre) return real(x.v);
    return std::string();
  };
  vacias(2);
  e(" Parametros de Aproximaciones");
  e(" ============================");
  constexpr std::size_t w = 48;
  linea(" Aproximacion a emplear", w, palabra6(apro));
  linea(" Precision final de la Funcion objetivo", w, v("ERFU"));
  linea(" Precision final de las variables", w, v("ERVA"));
  linea(" Maximo numero de iteraciones por subproblema", w, entero(maxs, 6));
  linea(" Limites de movimiento de las variables", w, palabra6(limov));
  linea(" Tipo de limites de movimiento (1)", w, palabra6(tlims));
  linea(" Tipo de limites de movimiento (2)", w, palabra6(tlims2));
  linea(" Impresion de limites de las variables", w, palabra6(implv));
  linea(" Impresion de variaciones de las variables", w, palabra6(impvv));
  // The two passes print the two pairs of movement limits. For "1" the suffix is empty and the
  // options are INCV and INCI; for "2" they are INCV2 and INCI2. The name built by the addition
  // lives until the end of the call, long enough for the view that v takes.
  for (const char* k : {"1", "2"}) {
    const std::string n = k[0] == '1' ? "" : "2";
    linea(std::string(" Limite  de movimiento de las variables (") + k + ")", w);
    linea("    (tanto por uno del valor de la variable)", w, v("INCV" + n));
    linea(std::string(" Limite de movimiento de las variables (") + k + ")", w);
    linea("    (tanto por uno del valor del intervalo)", w, v("INCI" + n));
  }
  linea(" Factor de actualizacion de limites de variables", w, v("FACLV"));
  linea(" Exponente de actualizacion de limites de vars.", w, v("EXPLV"));
  linea(" Movimiento minimo inferior de variables", w, v("MINI"));
  linea(" Movimiento minimo superior de variables", w, v("MINS"));
  linea(" Escalado de variables de propiedades", w, palabra6(escalv));
  linea(" Maxima violacion permitida para no escalar", w, v("MAXVP"));
  // The comparison is exact and includes the trailing blank, since the word is kept padded to 4
  // characters, as LECOPT_AP stores it. "GPA" without the blank would not match. SLA, SIA and SHA
  // match no branch and add no parameters.
  if (apro == "GPA ") {
    vacias(2);
    linea(" Parametro P", w, v("PGPA"));
  } else if (apro == "GHA ") {
    vacias(2);
    linea(" Parametro PMIN", w, v("PMIN"));
    linea(" Parametro PMAX", w, v("PMAX"));
  } else if (apro == "MMA ") {
    vacias(2);
    linea(" Parametro (t)", w, v("TMM"));
    linea(" Factor de restriccion (st)", w, v("STMM"));
    linea(" Factor de relajacion  (rl)", w, v("RLMM"));
  }
}

// The line of a kind of derivatives and its empty line; nothing for a word not in the table.
void lineaDerivadas(const std::string& w) {
  static const std::pair<const char*, const char*> kLineas[] = {
      {"DFC", "    Diferencias finitas centrales (DFC )"},
      {"DFF", "    Diferencias finitas hacia adelante (DFF )"},
      {"DFX", "    Diferencias finitas centrales (DFX )"},
      {"ANAF", "    Analiticas y Dif. finitas hacia adelante (DFF )"},
      {"ANAC", "    Analiticas y Dif. finitas centrales (DFC )"},
      {"ANAX", "    Analiticas y Dif. finitas centrales (DFX )"},
      {"ANA", "    Analiticas                          (ANA )"}};
  // The first match ends the search, so at most one description is written under the heading that
  // the caller has just printed.
  for (auto [palabra, texto] : kLineas)
    if (mismaPalabra(w, palabra)) {
      e(texto);
      e("");
      return;
    }
}

// The positions in ODER are fixed by LECOPT_SD: word 0 is the kind for the objective function,
// word 1 the kind for the constraints and word 3 the check of derivatives. The size test covers
// index 3, the highest one used.
void escoptSD() {
  std::vector<std::string> oder;
  double epsd = 0;
  std::string ddesp, dreac;
  if (!leePalabras("ODER", oder) || oder.size() < 4 || !leeD("EPSD", epsd) ||
      !leeA("DDESP", ddesp) || !leeA("DREAC", dreac))
    return ErrorIrrecuperable("ESCOPT_SD");
  vacias(3);
  titulo(" Parametros para calculo de Sensibilidades del Diseno", '=', 52);
  e(" Comprobacion de derivadas: " + oder[3]);
  e("");
  e(" Derivadas de la Funcion Objetivo:");
  lineaDerivadas(oder[0]);
  e(" Derivadas de las Restricciones:");
  lineaDerivadas(oder[1]);
  e(" Valor para perturbacion de variables " + rt::formatea1("E12.5", {epsd}));
}

// OSOP needs five words: word 0 tells whether the sensitivities are computed, word 1 their kind,
// and words 2 to 4 hold the print marks.
void escoptSO() {
  std::vector<std::string> osop;
  double epso = 0;
  if (!leePalabras("OSOP", osop) || osop.size() < 5 || !leeD("EPSO", epso))
    return ErrorIrrecuperable("ESCOPT_SO");
  vacias(2);
  titulo(" Parametros para calculo de Sensibilidades del Optimo", '=', 52);
  e(" Calculo de sensibilidades del optimo: " + osop[0]);
  e("");
  e(" Sensibilidades del Optimo:");
  static const std::pair<const char*, const char*> kLineas[] = {
      {"DFC", "    Diferencias finitas centrales (DFC)"},
      {"DFF", "    Diferencias finitas hacia adelante (DFF)"},
      {"ANA", "    Analiticas (ANA)"}};
  for (auto [palabra, texto] : kLineas)
    if (mismaPalabra(osop[1], palabra)) {
      e(texto);
      e("");
    }
  e(rellena(" Valor para perturbacion parámetros", 38) + rt::formatea1("E12.5", {epso}));
  e("");
  e(" Impresion de sensibilidades:");
  // A print option is on when its own mark stands in its own position. LECOPT_SO stores IMPF, IMPV
  // or IMPR there for a "SI" in the file and four blanks otherwise, so the words "SI" and "NO" are
  // rebuilt here from the mark.
  auto siNo = [&](int i, const char* marca) { return mismaPalabra(osop[i], marca) ? "SI  " : "NO  "; };
  e(std::string("    Funcion objetivo:     ") + siNo(2, "IMPF"));
  e(std::string("    Variables de diseno:  ") + siNo(3, "IMPV"));
  e(std::string("    Restricciones:        ") + siNo(4, "IMPR"));
}

// The output switches come back from DecodificaSalidas already as "SI" or "NO", while the flags of
// controlEjecucion are integers that sn turns into the same words; a value other than 1 reads as
// "NO".
void esccoe() {
  SalidasResultados s;
  if (DecodificaSalidas(s) != 0) return ErrorIrrecuperable("ESCCOE");
  const ControlEjecucion& ce = controlEjecucion;
  auto sn = [](int b) { return b == 1 ? "SI" : "NO"; };
  constexpr std::size_t w = 45;
  vacias(3);
  titulo(" Control de la ejecucion", '=', 23);
  linea(" Chequeo de datos", w);
  linea(" - Variable de aviso", w, sn(ce.VAVI));
  linea(" - Eco", w, sn(ce.ECO));
  linea(" - Chequeo de datos", w, sn(ce.CHEDAT));
  e("");
  // VDIS FOBJ REST DFOB DRES VCOS ANAL OPTI
  const auto& d = s.diseno;
  linea(" Salida de resultados de diseno", w);
  linea(" - Iteraciones", w, s.iteracionesDiseno);
  linea(" - Variables", w, d[0]);
  // The printed order is not the stored order. The indices follow kPalabrasDiseno in LECCOE.cpp,
  // where VCOS is entry 5, so reordering that table would put values beside the wrong labels here.
  linea(" - Costes", w, d[5]);
  linea(" - Analisis", w, d[6]);
  linea(" - Optimizacion", w, d[7]);
  linea(" - Funcion Objetivo", w, d[1]);
  linea(" - Restricciones", w, d[2]);
  linea(" - Derivadas funcion objetivo", w, d[3]);
  linea(" - Derivadas restricciones", w, d[4]);
  e("");
  // VARS FOBJ REST MULT DFOB DRES PARP INFA IEVO RESF
  const auto& o = s.optimizacion;
  linea(" Salida de resultados de optimizacion", w);
  linea(" - Iteraciones", w, s.iteracionesOptimizacion);
  linea(" - Variables", w, o[0]);
  linea(" - Funcion Objetivo", w, o[1]);
  linea(" - Restricciones", w, o[2]);
  linea(" - Derivadas funcion objetivo", w, o[4]);
  linea(" - Derivadas restricciones", w, o[5]);
  // The same holds for kPalabrasOptimizacion: MULT is entry 3 but is printed after the
  // derivatives, INFA (7) comes before PARP (6), and RESF (9) before IEVO (8).
  linea(" - Multiplicadores de Lagrange", w, o[3]);
  linea(" - Informacion algoritmo", w, o[7]);
  linea(" - Parametros de penalizacion", w, o[6]);
  linea(" - Resultados finales optimizacion", w, o[9]);
  linea(" - Informacion de la evolucion", w, o[8]);
  e("");
  linea(" Control interactivo", w);
  linea(" - Representacion de funciones de evolucion", w, sn(ce.REPFU));
}

}  // namespace

// Does nothing when IFEVD is 0. The section functions make no ParDiseno of their own and rely on
// the one made and checked here, so it has to stay alive until the last of them returns.
void ESCOPT_MO() {
  if (IFEVD == 0) return;
  ParDiseno par;
  if (!par.ok()) return ErrorIrrecuperable("ESCOPT_MO");
  int lineas = 0;
  CabeceraPagina(IFEVD, lineas, 0);
  vacias(2);
  // The 27 asterisks match the 27 characters of the heading between the two lines, after the
  // leading blank.
  const std::string estrellas = " " + std::string(27, '*');
  e(estrellas);
  e(" PARAMETROS DE CONFIGURACION");
  e(estrellas);

  const ParamsControl& pc = paramsControl;
  vacias(2);
  titulo(" Parámetros de control del problema", '=', 34);
  e(" Titulo: " + rellena(pc.TITU, 80));
  e(" Identificador           : " + rellena(PalabraPrograma, 8));
  e(" Tipo de problema        : " + palabra8(pc.IDPU));
  e(" Tipo de optimizacion    : " + palabra8(pc.TIPP_OPT));
  e(" Identificador del modelo: " + rellena(pc.ID_MOD, 8));
  e(" Tipo de ejecucion       : " + rellena(pc.TIPEJ, 8));
  e(" Programa de analisis    : " + rellena(pc.PAEF, 4));
  e(" Unidades                : " + palabra8(pc.SISUNI));

  EscParamsG();

  vacias(2);
  titulo(" Parametros de analisis", '=', 22);
  e(" Tipo de analisis       : " + rellena(Params.TIPAN, 4));
  e(" Metodo de analisis     : " + rellena(Params.METAN, 4));
  e(" Numero de incrementos  : " + entero(Params.NINC, 4));

  escoptSR();
  std::string meto;
  // The method is a single word and is echoed here; its title is written only once the read has
  // succeeded.
  if (leeA("METO", meto)) {
    vacias(2);
    titulo(" Parametros del metodo de optimizacion", '=', 37);
    linea(" Metodo de optimizacion", 48, palabra6(meto));
  } else {
    ErrorIrrecuperable("ESCOPT_MO");
  }
  escoptPM();
  escoptAP();
  escoptSD();
  escoptSO();
  esccoe();
}

}  // namespace korvane

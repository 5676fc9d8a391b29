// edatosg_kv: the block of the design variables, then the transformation and scaling blocks.
#include <array>
#include <string>
#include <vector>

#include "files/files.h"
#include "input/control_ejecucion.h"
#include "input/input.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optdata/variables.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane::diseno {

namespace {

// The items of the current line live in one shared object that the next LeeLineaDatos fills again,
// so a value needed later must be copied first. Items are numbered from 1.
const ItemsLinea& il() { return itemsLinea; }
// The index is checked before the item is looked at, so an item beyond the end of the line simply
// gives false. Callers can therefore test optional items without counting them first.
bool esNumero(int i) { return i <= il().NItems && mismaPalabra(il().MarcaNumItem[i], "NUME"); }
bool esEntero(int i) { return esNumero(i) && mismaPalabra(il().TipoItem[i], "ENTE"); }
bool esPalabra(int i) { return i <= il().NItems && mismaPalabra(il().TipoItem[i], "ALFA"); }
std::string palabra(int i) { return std::string(recorta(il().Texto80Item[i])); }
std::string lineaActual() { return std::string(recorta(il().LineaDatos)); }

// Marks the load as failed through EstadoProceso; datosg_kv tests it after the reader returns.
void errorLectura() {
  EstadoProceso = 1;
  AVISO1("ATENCION_NoA", "Error en edatosg_kv");
}

// Only reports, quoting the current line. The caller must still return its own failure value, and
// must call this before another line is read.
void textoIncorrecto() {
  AVISO1("IFERR", " ** ERROR**");
  AVISO1("IFERR", "    Texto incorrecto en variables");
  AVISO1("IFERR", "    " + lineaActual());
}

// The listing of the design variables on the data-and-results file.
void listaVariables(const VariablesLeidas& v, const std::vector<std::array<double, 3>>& factores) {
  const int u = IFSAL;
  escribe(u, "");
  escribe(u, "");
  escribe(u, " Variables de Diseno");
  escribe(u, " ===================");
  escribe(u, " num. Variable     Val. minimo     Val. inicial      Val. maximo     Estado");
  escribe(u, " ---- --------  --------------   --------------   --------------  ---------");
  std::array<double, 3> ultimos{};
  for (std::size_t j = 0; j < v.dmin.size(); ++j) {
    const auto& f = factores[j];
    // The factors are listed for the first variable and again whenever they differ from the last
    // ones listed. If variables 1 to 3 share one set and 4 has another, the line appears before 1
    // and before 4.
    if (j == 0 || f != ultimos) {
      escribe(u, " Factores:" + rt::formatea1("'      fac_min= ',F6.3,'   fac_ini= ',F6.3,"
                                              "'   fac_max= ',F6.3",
                                              {f[0], f[1], f[2]}));
      ultimos = f;
    }
    // The state -1 is not read from the file: edatosg_kv assigns it to active variables that
    // cannot move, so the listing has to run after that step.
    const char* estado = v.estado[j] == 1 ? "  ACTIVA" : v.estado[j] == 0 ? "INACTIVA" : "INAC_LIM";
    escribe(u, rt::formatea1("1X,I3,2X,A8,1X,D15.8,D17.8,D17.8,3X,A8",
                             {static_cast<long long>(j + 1), std::string_view(v.nombre[j]),
                              v.dmin[j], v.dini[j], v.dmax[j], std::string_view(estado)}));
  }
}

// The block of the design variables; false after an error of the data (reported).
bool bloqueVariables(VariablesLeidas& v, std::vector<std::array<double, 3>>& factores) {
  const int maxv = LimiteVariablesDiseno;
  int no = 1;
  if (LOCTEXTO(NombreArchivoGlobal("NFENT"), "*VARIABLES DE DISE", "//", "//", "TEXTO", IFENT,
               controlEjecucion.CHEDAT, no) != 0)
    return false;
  // A missing heading is not a failure here: v stays empty, and datosg_kv turns the absence of
  // variables into an error.
  if (no != 0) {
    AVISO1("ATENCION", "No hay informacion de VARIABLES DE DISEÑO");
    return true;
  }
  // The factors start at 1 and stay in force from one FAC_MIN line to the next. They affect only
  // the variable lines that follow, not those already read.
  std::array<double, 3> fac = {1.0, 1.0, 1.0};
  std::vector<char> definida;
  int mayor = 0, contadas = 0;
  for (;;) {
    if (LeeLineaDatos() != 0) {
      AVISO1("SEGUIR", "En lectura de variables de diseño");
      return false;
    }
    if (esPalabra(1) && mismaPalabra(il().Texto8Item[1], "FAC_MIN")) {
      // The three numbers are found by position, depending on whether an "=" follows the first
      // word. "FAC_MIN = 0.5 FAC_INI = 1 FAC_MAX = 2" has them at items 3, 6 and 9; without the
      // signs they are at 2, 4 and 6.
      const bool igual = il().NItems >= 2 && recorta(il().Texto4Item[2]) == "=";
      const int pos[3] = {igual ? 3 : 2, igual ? 6 : 4, igual ? 9 : 6};
      for (int k = 0; k < 3; ++k) {
        if (!esNumero(pos[k])) {
          textoIncorrecto();
          return false;
        }
        fac[static_cast<std::size_t>(k)] = il().DoblItem[pos[k]];
      }
      continue;
    }
    if (!esNumero(1)) break;  // the first line of the next block
    // Single form: k name Dmin Dini Dmax [state] [kind]; range form: k1 - k2 name ...
    const bool rango = il().NItems >= 3 && recorta(il().Texto4Item[2]) == "-";
    // Everything after the number is addressed from b, so both forms share the code below. In "4 C
    // 1 2 3" b is 1, the name is item 2 and the values are items 3 to 5. In "4 - 6 C 1 2 3" b is
    // 3, the name is item 4 and the values are items 5 to 7.
    const int b = rango ? 3 : 1;  // item of the last number
    if (!esEntero(1) || (rango && !esEntero(3)) || b + 1 > il().NItems || !esNumero(b + 2) ||
        !esNumero(b + 3) || !esNumero(b + 4)) {
      textoIncorrecto();
      return false;
    }
    const int k1 = il().EntItem[1], k2 = rango ? il().EntItem[3] : k1;
    const double dmin = il().DoblItem[b + 2] * fac[0], dini = il().DoblItem[b + 3] * fac[1],
                 dmax = il().DoblItem[b + 4] * fac[2];
    // A line without a state is active. State and kind are positional, so a kind written directly
    // after the values would be taken as a state and refused.
    int estado = 1;
    if (esPalabra(b + 5)) {
      const std::string e = palabra(b + 5);
      if (e == "INACTIVA") estado = 0;
      else if (e != "ACTIVA") {
        textoIncorrecto();
        return false;
      }
    }
    std::string tipo = "No";
    if (esPalabra(b + 6)) {
      tipo = palabra(b + 6);
      bool valido = false;
      for (const char* t : {"CONT", "NENT", "ESP1", "SRIG", "Camp", "AISC"}) valido = valido || tipo == t;
      if (!valido) {
        const std::vector<std::string> l = {
            "Tipo de variable discreta:" + rellena(tipo, 4) + " incorrecto",
            "Tipos válidos: CONT, NENT, ESP1, SRIG, Camp, AISC", lineaActual()};
        AVISOS("SEGUIR", l, 80, 3);
        return false;
      }
    }
    if (k2 < k1) continue;  // a range from high to low defines nothing
    if (k1 < 1) {
      textoIncorrecto();
      return false;
    }
    // Checked before the vectors grow, so a mistyped number cannot enlarge them beyond the limit
    // that datosg_kv uses for its arrays.
    if (k2 > maxv) {
      AVISO1("IFERR", " ** ERROR **  Superado el número máximo de variables de diseño");
      AVISO1("IFERR", "    kvf =" + std::to_string(k2));
      AVISO1("IFERR", "    mvdis =" + std::to_string(maxv));
      return false;
    }
    // The test applies to the values after scaling: 10, 20, 30 with a FAC_MIN of 3 gives a minimum
    // of 30 above the initial 20 and is refused. Written as a negated condition, it also refuses a
    // NaN.
    if (!(dmin <= dini && dini <= dmax)) {
      AVISO1("IFAVS", " ** ERROR **  en datos de variables de diseño");
      AVISO1("IFAVS", "    Valores variable " + std::to_string(k1) + " no validos");
      AVISO1("IFAVS", "    Dmin =" + rt::listaLibre({dmin}) + "    Dini =" + rt::listaLibre({dini}));
      AVISO1("IFAVS", "    Dmax =" + rt::listaLibre({dmax}));
      return false;
    }
    // Variables may come in any order, so the vectors grow to the highest number seen. Places not
    // yet defined hold zeros, a blank name and the inactive state until their own line arrives.
    if (static_cast<int>(v.dmin.size()) < k2) {
      const std::size_t n = static_cast<std::size_t>(k2);
      v.dmin.resize(n, 0.0);
      v.dini.resize(n, 0.0);
      v.dmax.resize(n, 0.0);
      v.nombre.resize(n, std::string(8, ' '));
      v.tipo.resize(n, rellena("No", 8));
      v.estado.resize(n, 0);
      factores.resize(n, {1.0, 1.0, 1.0});
      definida.resize(n, 0);
    }
    const std::string nombre = palabra(b + 1);
    for (int j = k1; j <= k2; ++j) {
      const std::size_t i = static_cast<std::size_t>(j - 1);
      v.dmin[i] = dmin;
      v.dini[i] = dini;
      v.dmax[i] = dmax;
      // Each variable of a range gets its own name: "C" over 4 - 6 gives C-4, C-5 and C-6. The
      // limits, state, kind and factors are the same for all of them.
      v.nombre[i] = rellena(rango ? nombre + "-" + std::to_string(j) : nombre, 8);
      v.tipo[i] = rellena(tipo, 8);
      v.estado[i] = estado;
      factores[i] = fac;
      definida[i] = 1;
    }
    contadas += k2 - k1 + 1;
    mayor = std::max(mayor, k2);
  }
  // Reached when the block held only factor lines or ranges from high to low, neither of which
  // defines a variable.
  if (mayor < 1) {
    AVISO1("IFERR", " **ERROR** en definicion de variables");
    AVISO1("IFERR", "           No hay variables definidas");
    return false;
  }
  if (contadas != mayor) {
    AVISO1("IFERR", " **ERROR** en la definicion de variables.");
    AVISO1("IFERR", "           Introducidas " + std::to_string(contadas) + " variables");
    AVISO1("IFERR", "           Numeradas hasta la variable " + std::to_string(mayor));
    return false;
  }
  return true;
}

// Values read free-format from the lines after the current one.
bool leeValores(std::vector<double>& x, std::size_t n) {
  // Each call starts on a new line and drops what remains of its last one. With n = 4 and lines of
  // three numbers, it takes the first number of the second line and ignores the other two. An item
  // that is not a number fails the call, leaving x partly filled.
  x.clear();
  while (x.size() < n) {
    if (LeeLineaDatos() != 0) return false;
    for (int i = 1; i <= il().NItems && x.size() < n; ++i) {
      if (!esNumero(i)) return false;
      x.push_back(il().DoblItem[i]);
    }
  }
  return true;
}

// Two results must be told apart: false means that the search itself failed, while a heading that
// is absent returns true with no different from 0.
bool busca(std::string_view texto, int& no) {
  return LOCTEXTO(NombreArchivoGlobal("NFENT"), texto, "//", "//", "TEXTO", IFENT,
                  controlEjecucion.CHEDAT, no) == 0;
}

// 0 go on to the scaling block, 1 end without an error, 2 an error of the data.
int bloqueTransformacion(VariablesLeidas& v) {
  const int n = static_cast<int>(v.dmin.size());
  int no = 1;
  if (CopiaBloque(".>TRANSFORMACION DE VARIABLES.", "LINEA", controlEjecucion.VAVI, no) != 0)
    return 2;
  if (no != 0) {
    AVISO1("IFERR", " * ATENCION * No hay informacion de TRANSFORMACION DE VARIABLES");
    // Ending here also skips the scaling block, since edatosg_kv returns on this code without
    // calling bloqueEscalado.
    return 1;
  }
  std::string t;
  int nf = 0;
  if (VARBLQA("TRSV", t, controlEjecucion.VAVI, nf, controlEjecucion.CHEDAT) != 0) return 2;
  // The value already in v stays unless the key is given, and the text is padded before
  // ClaseTransformacion looks at it.
  if (nf == 0) v.trsvar = rellena(t, 8);
  if (VARBLQA("IMPTRSV", t, controlEjecucion.VAVI, nf, controlEjecucion.CHEDAT) != 0) return 2;
  if (nf == 0) v.imptrsv = rellena(t, 4);
  int estado = 0;
  if (BORBLQ(0, estado) != 0 || estado != 0) return 2;
  const TipoTransformacion tipo = ClaseTransformacion(v.trsvar);
  if (tipo == TipoTransformacion::Desconocida) {
    AVISO1("IFERR", " ** ERROR **");
    AVISO1("IFERR", "    Transformacion de variables ( " + v.trsvar + " ) no valida");
    AVISO1("IFERR", "    Transformaciones válidas: OM1T OM1D0T int01 NULA");
    return 2;
  }
  // The kind is listed for every transformation; the offsets and the matrix only when the
  // file gives them.
  const int u = IFSAL;
  escribe(u, "");
  escribe(u, "");
  escribe(u, " Transformacion de Variables");
  escribe(u, " ===========================");
  escribe(u, "");
  escribe(u, " Tipo de transformacion (Escalado)            " + rellena(v.trsvar, 6));
  escribe(u, " Impresion de transformacion de variables     " + rt::formatea1("A6", {std::string_view(v.imptrsv)}));
  escribe(u, "");
  // The other known kinds need no data from the file, so they go straight on to scaling with
  // datoLeido still false.
  if (tipo != TipoTransformacion::Dato) return 0;
  if (!busca("VECTOR DE CONSTANTES", no)) return 2;
  if (no != 0) {
    AVISO1("IFERR", " * ATENCION * No hay informacion de VECTOR DE CONSTANTES");
    return 1;
  }
  if (!leeValores(v.vcd0, static_cast<std::size_t>(n))) {
    textoIncorrecto();
    return 2;
  }
  if (!busca("MATRIZ DE TRANSFORMACION", no)) return 2;
  if (no != 0) {
    AVISO1("IFERR", " * ATENCION * No hay informacion de MATRIZ DE TRANSFORMACION");
    // Offsets without their matrix are of no use, so they are discarded and datoLeido stays false.
    v.vcd0.clear();
    return 1;
  }
  if (!leeValores(v.mtrsDiagonal, static_cast<std::size_t>(n))) {
    textoIncorrecto();
    return 2;
  }
  // Set only once both the offsets and the diagonal are complete, because datosg_kv then copies n
  // values of each without checking again.
  v.datoLeido = true;
  auto seis = [&](const std::vector<double>& x) {
    for (std::size_t i = 0; i < x.size(); i += 6) {
      std::string l = " ";
      for (std::size_t k = i; k < x.size() && k < i + 6; ++k) l += rt::formatea1("D12.5", {x[k]});
      escribe(u, l);
    }
  };
  escribe(u, "");
  escribe(u, "");
  escribe(u, " Vector de Constantes (D0)");
  escribe(u, " -------------------------");
  seis(v.vcd0);
  escribe(u, "");
  escribe(u, "");
  escribe(u, " Matriz de Transformacion (TRS)");
  escribe(u, " ------------------------------");
  // The full matrix is built only for the listing; v keeps just the diagonal. The values run
  // column after column in rows of six, without a break between columns: n = 4 gives 16 values in
  // rows of 6, 6 and 4.
  std::vector<double> columnas;
  columnas.reserve(static_cast<std::size_t>(n) * n);
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) columnas.push_back(r == c ? v.mtrsDiagonal[static_cast<std::size_t>(r)] : 0.0);
  seis(columnas);
  return 0;
}

// false after an error of the data.
bool bloqueEscalado(VariablesLeidas& v) {
  // Set before anything is read, together with the defaults, so a file without the scaling block
  // still has its scaling arrays written by datosg_kv.
  v.escalado = true;
  v.scbo = 1000.0;
  v.esfo = "SI  ";
  v.fe_fo = 0.0;
  v.esre = "NO  ";
  int no = 1;
  if (CopiaBloque(".>ESCALADO DE FUNCIONES.", "LINEA", controlEjecucion.VAVI, no) != 0) return false;
  if (no == 0) {
    const int a = controlEjecucion.VAVI, ch = controlEjecucion.CHEDAT;
    int nf = 0;
    std::string t;
    if (VARBLQR("SCBOU", v.scbo, a, nf, ch) != 0) return false;
    if (VARBLQA("ESCF", t, a, nf, ch) != 0) return false;
    if (nf == 0) v.esfo = rellena(t, 4);
    if (VARBLQR("FE_FO", v.fe_fo, a, nf, ch) != 0) return false;
    if (VARBLQA("ESCR", t, a, nf, ch) != 0) return false;
    if (nf == 0) v.esre = rellena(t, 4);
    int estado = 0;
    if (BORBLQ(0, estado) != 0 || estado != 0) return false;
    v.scg.clear();
    // A negative SCBOU means that the file gives its own factors: one for the objective function,
    // then a count and that many for the constraints. A positive value is used as it stands, and
    // zero falls back to 1000.
    if (v.scbo < 0.0) {
      std::vector<double> x;
      if (!busca("ESCALADO DE LA FUNCION OBJETIVO", no)) return false;
      if (no != 0) {
        AVISO1("IFERR", " * ATENCION * No hay informacion de ESCALADO DE LA FUNCION OBJETIVO");
        // The block ends without an error but also without the listing below. The reference value
        // stays negative.
        return true;
      }
      if (!leeValores(x, 1)) {
        textoIncorrecto();
        return false;
      }
      v.scf = x[0];
      if (!busca("ESCALADO DE LAS RESTRICCIONES", no)) return false;
      if (no != 0) {
        AVISO1("IFERR", " * ATENCION * No hay informacion de ESCALADO DE LAS RESTRICCIONES");
        return true;
      }
      // The count is read as a real number, so it must prove to be whole: 3 is accepted and 2.5 is
      // refused.
      if (!leeValores(x, 1) || x[0] != static_cast<int>(x[0])) {
        textoIncorrecto();
        return false;
      }
      const int nresto = static_cast<int>(x[0]);
      // datosg_kv copies the factors into a buffer of LimiteFactoresEscala values, so a longer
      // list has to be refused here.
      if (nresto > LimiteFactoresEscala) {
        AVISO1("IFERR", " **ERROR**, num. excesivo de ");
        AVISO1("IFERR", " factores de escala de restricciones");
        AVISO1("IFERR", " nresto= " + std::to_string(nresto) + " (max. " +
                            std::to_string(LimiteFactoresEscala) + ")");
        return false;
      }
      // A count of zero or less reads nothing and leaves scg empty, which makes datosg_kv erase
      // the SCG array.
      if (nresto >= 1 && !leeValores(v.scg, static_cast<std::size_t>(nresto))) {
        textoIncorrecto();
        return false;
      }
    } else if (v.scbo == 0.0) {
      v.scbo = 1000.0;
    }
  } else if (controlEjecucion.CHEDAT == 1) {
    // The absence of the block is not an error; it is only noted when CHEDAT is 1, and the
    // defaults above remain.
    AVISO1("IFEVD", ">ESCALADO DE FUNCIONES (E)");
  }
  const int u = IFSAL;
  escribe(u, "");
  escribe(u, "");
  escribe(u, " Escalado de Funcion Objetivo y Restricciones");
  escribe(u, " " + std::string(44, '='));
  escribe(u, " Valor de referencia para escalado       " + rt::formatea1("D12.5", {v.scbo}));
  escribe(u, " Escalado de Funcion Objetivo            " + rt::formatea1("A12", {std::string_view(v.esfo)}));
  escribe(u, " Factor de escala para Funcion Objetivo  " + rt::formatea1("D12.5", {v.fe_fo}));
  escribe(u, " Escalado de Restricciones               " + rt::formatea1("A12", {std::string_view(v.esre)}));
  return true;
}

}  // namespace

// Reads the variables, decides which of them the optimiser may move, lists them, and then reads
// the transformation and scaling blocks, in that order because the transformation needs the number
// of variables. It expects a fresh VariablesLeidas, since the vectors are extended and not
// cleared.
void edatosg_kv(VariablesLeidas& v) {
  std::vector<std::array<double, 3>> factores;
  if (!bloqueVariables(v, factores)) return errorLectura();
  // Optimisation variables: the active variables that may move, in order.
  v.vopt.assign(v.dmin.size(), 0);
  // Builds two lists that are inverse to each other: indv gives the variable for each optimisation
  // index, and vopt the index for each variable, or 0. If 1 and 3 can move and 2 is active with
  // all three values equal to 5, indv is 1, 3, vopt is 1, 0, 2 and the state of 2 becomes -1.
  for (std::size_t j = 0; j < v.dmin.size(); ++j) {
    if (v.estado[j] != 1) continue;
    if (v.dmin[j] < v.dini[j] || v.dini[j] < v.dmax[j]) {
      v.indv.push_back(static_cast<int>(j + 1));
      v.vopt[j] = static_cast<int>(v.indv.size());
    } else {
      v.estado[j] = -1;
    }
  }
  if (v.dmin.empty()) return;
  listaVariables(v, factores);
  // Variables exist but none can move, either because all are inactive or because their limits
  // coincide, so there is nothing to optimise. The check follows the listing, which lets the user
  // see the states that led here.
  if (v.indv.empty()) {
    AVISO1("ERROR", " Error en lectura de variables de optimización");
    EstadoProceso = 1;
    return;
  }
  switch (bloqueTransformacion(v)) {
    case 0: break;
    case 1: return;
    default: return errorLectura();
  }
  if (!bloqueEscalado(v)) return errorLectura();
}

}  // namespace korvane::diseno

// datosg_kv: the arrays of the design variables of a problem, the control arrays ICPD and ICON,
// and the reduction block.
#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "input/control_ejecucion.h"
#include "input/input.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optdata/variables.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using namespace diseno;

// Creates a design array through CREA and, for a type that begins with 'A', fills it with blanks.
// The second character of the type gives the width of each text: "A8" writes blanks of 8, and
// other 'A' types blanks of 4. The result is true on success, the reverse of the zero that CREA
// and ESCMDA return.
bool crea(const char* nombre, const char* tipo, int n1, int n2 = 1) {
  int inicio = 0;
  if (CREA(nombre, tipo, n1, n2, 1, inicio) != 0) return false;
  if (tipo[0] == 'A') {
    const int ancho = tipo[1] == '8' ? 8 : 4;
    return ESCMDA(nombre, std::vector<std::string>(static_cast<std::size_t>(n1) * n2,
                                                   std::string(static_cast<std::size_t>(ancho), ' ')),
                  ancho) == 0;
  }
  return true;
}

// The reduction options and their block. The block is optional: without it every constraint is
// kept in play, as with a block that gives no NMAXRO.
bool bloqueReduccion(int nrest, bool especial) {
  double vmaxro = 1.0, maxdri = 1.0e-8;
  // The smallest count drops below 1 only for a special problem without constraints. With nrest =
  // 0 both counts become 0, whereas a minimum of 1 would exceed the maximum of 0 set below.
  int nminro = (especial && nrest < 1) ? nrest : 1;
  // A negative largest count stands for every constraint of the problem, which a "TOEF"
  // problem counts only once its constraint blocks are read.
  int nmaxro = especial ? nrest : -1;
  int nminrp = 1;
  std::string redenr = "NO", redri = "NO  ", impred = "NO  ", imprin = "NO  ", impdat = "SI  ";
  // A value of 0 means that the block was found. The second heading is tried only when the first
  // is absent, and a failed call to CopiaBloque ends the step, which is not the same as a missing
  // block.
  int noBloque = 1;
  const int vavi = controlEjecucion.VAVI;
  if (CopiaBloque(".>REDUCCION_PROBLEMA_DISEÑO.", "TEXTO", 0, noBloque) != 0) return false;
  if (noBloque != 0 &&
      CopiaBloque(".>REDUCCION DEL PROBLEMA DE DISE", "TEXTO", vavi, noBloque) != 0)
    return false;
  if (noBloque != 0) {
    AVISO1("IFERR", " * ATENCION * No hay informacion de REDUCCION DEL PROBLEMA DE DISEÑO");
  } else {
    int no = 0;
    const int ch = controlEjecucion.CHEDAT;
    bool fallo = false;
    // A failed read is remembered and the remaining keys are still read, so the step gives up
    // once, after the last key.
    auto lee = [&](int r) {
      if (r != 0) fallo = true;
    };
    // The default survives unless the key is given (no == 0). A value that is read is padded to
    // the width of its default, since these texts go into fixed-width arrays and REDENR is
    // compared exactly with "SI".
    auto texto = [&](const char* clave, std::string& v, std::size_t ancho) {
      std::string t;
      lee(VARBLQA(clave, t, vavi, no, ch));
      if (no == 0) v = rellena(t, ancho);
    };
    texto("REDENR", redenr, 2);
    lee(VARBLQR("VMAXRO", vmaxro, vavi, no, ch));
    lee(VARBLQE("NMINRO", nminro, vavi, no, ch));
    lee(VARBLQE("NMAXRO", nmaxro, vavi, no, ch));
    lee(VARBLQE("NMINRP", nminrp, vavi, no, ch));
    texto("REDRI", redri, 4);
    lee(VARBLQR("MAXDRI", maxdri, vavi, no, ch));
    texto("IMPRED", impred, 4);
    texto("IMPRIN", imprin, 4);
    texto("IMPDAT", impdat, 4);
    if (fallo) return false;
    int estado = 0;
    if (BORBLQ(0, estado) != 0 || estado != 0) return false;
  }
  // REDRI, MAXDRI, IMPRED and IMPRIN must already exist here: datosg_kv creates them before it
  // calls this function.
  if (!escA("REDRI", redri) || !escD("MAXDRI", maxdri) || !escA("IMPRED", impred) ||
      !escA("IMPRIN", imprin))
    return false;
  int inicio = 0;
  if (CREA_0("PRPD", "D8", 6, 1, 1, inicio) != 0) return false;
  // The order of the six words is fixed by position, and the counts are stored as doubles beside
  // VMAXRO. Without a block, a "TOEF" problem stores 1, 1, -1, 1, 0, 0, where -1 keeps every
  // constraint.
  const std::vector<double> prpd = {vmaxro, static_cast<double>(nminro),
                                    static_cast<double>(nmaxro), static_cast<double>(nminrp), 0.0,
                                    0.0};
  if (ESCMDD("PRPD", prpd) != 0) return false;

  // REDENR is not stored in an array; its only effect is to ask for the list IRDC. Once it is "SI"
  // the list is mandatory, and a missing heading or a bad list fails the whole step, unlike a
  // missing reduction block.
  if (redenr == "SI") {
    int no = 1;
    if (LOCTEXTO(NombreArchivoGlobal("NFENT"), "RESTRICCIONES A CONSIDERAR", "//", "//", "TEXTO",
                 IFENT, controlEjecucion.CHEDAT, no) != 0)
      return false;
    if (no != 0) {
      AVISO1("IFERR", " *ERROR* No hay informacion de RESTRICCIONES A CONSIDERAR");
      return false;
    }
    int estado = 0;
    if (LeeLineaDatos() != 0) estado = 1;
    if (estado == 0) MLISTA(1, "IRDC", 1, 2147483647, "IRDC", estado);
    if (estado != 0) {
      AVISO1("IFERR", "** ERROR ** en lista IRDC (ierr=" + std::to_string(estado) + ")");
      return false;
    }
  }
  // IMPDAT governs this listing alone and is not stored either. The values shown are those in
  // force after the defaults, so the listing also appears when the file has no reduction block.
  if (mismaPalabra(impdat, "SI")) {
    const int u = IFSAL;
    escribe(u, "");
    escribe(u, "");
    escribe(u, " Datos para Reduccion Problema de Diseno");
    escribe(u, " " + std::string(39, '='));
    auto r = [](double v) { return rt::formatea1("D12.5", {v}); };
    auto i = [](int v) { return rt::formatea1("I4", {static_cast<long long>(v)}); };
    escribe(u, " Valor maximo para considerar la restriccion:       " + r(vmaxro));
    escribe(u, " Numero minimo de restricciones de optimizacion:    " + i(nminro));
    escribe(u, " Numero maximo de restricciones de optimizacion:    " +
                   (nmaxro < 0 ? std::string("todas") : i(nmaxro)));
    escribe(u, " Numero minimo de restricciones por propiedad:      " + i(nminrp));
    escribe(u, rellena(" Reduccion de restricciones \"iguales\":", 52) + redri);
    escribe(u, rellena(" Diferencia maxima para restricciones \"iguales\":", 52) + r(maxdri));
    escribe(u, " Impresion de resultados de la reduccion:           " + impred);
    escribe(u, " Impresion de restricciones independientes:         " + imprin);
  }
  return true;
}

}  // namespace

// Makes the design arrays at their largest size, lets edatosg_kv read the problem's data into a
// VariablesLeidas, copies that into the arrays and then cuts them to the real counts. The order
// matters: the copies rely on the full-size layout, so each REDUCE comes after the writes.
// Failures of the array calls end in ErrorIrrecuperable, while errors in the data that the reader
// has reported come back through EstadoProceso.
void datosg_kv() {
  ParDiseno par;
  if (!par.ok()) return ErrorIrrecuperable("datosg_kv");
  auto irrecuperable = [] { ErrorIrrecuperable("datosg_kv"); };
  // The folding of the fixed variables into the offsets of a "DATO" transformation belongs to
  // the problem loaded now.
  if (enganchesDiseno.reiniciaProblema) enganchesDiseno.reiniciaProblema();

  // Every identifier other than "TOEF" counts as special. For those, datos_kv runs Datos_PU first,
  // and ICPD must exist by the time this function starts.
  const bool especial = !mismaPalabra(paramsControl.IDPU, "TOEF");
  int existe = 0, nrest = 0;
  if (EXISTE("ICPD", existe) != 0) return irrecuperable();
  if (existe) {
    std::vector<int> icpd(6);
    if (LECMDE("ICPD", icpd) != 0) return irrecuperable();
    // The first word of ICPD is the number of constraints, known in advance only if the array
    // already exists. A "TOEF" problem whose ICPD is created here goes on with nrest = 0.
    nrest = icpd[0];
  } else if (!especial) {
    if (!crea("ICPD", "E4", 6)) return irrecuperable();
  } else {
    AVISO1("IFERR", " ** ERROR **. No existe ICPD");
    AVISO1("IFERR", "    Debe crearse en la subrutina de");
    AVISO1("IFERR", "    datos del problema " + paramsControl.IDPU);
    return irrecuperable();
  }
  if (!crea("ICON", "E4", 6)) return irrecuperable();
  for (const char* n : {"REDRI", "IMPRED", "IMPRIN"})
    if (!crea(n, "A4", 1)) return irrecuperable();
  if (!crea("MAXDRI", "D8", 1)) return irrecuperable();
  if (!bloqueReduccion(nrest, especial)) return irrecuperable();

  // These two limits size the arrays before the data are known. They are also the leading
  // dimensions in the index arithmetic below, until the arrays are cut.
  const int maxv = LimiteVariablesDiseno, maxf = LimiteFactoresEscala;
  const struct {
    const char* nombre;
    const char* tipo;
    int n1, n2;
  } arreglos[] = {{"TRSVAR", "A8", 1, 1},  {"IMPTRSV", "A4", 1, 1}, {"VCD0", "D8", maxv, 1},
                  {"MTRS", "D8", maxv, maxv}, {"SCBO", "D8", 1, 1},  {"SCF", "D8", 1, 1},
                  {"SCG", "D8", maxf, 1},  {"ESFO", "A4", 1, 1},    {"FE_FO", "D8", 1, 1},
                  {"SCFO", "D8", 1, 1},    {"ESRE", "A4", 1, 1},    {"VDIS", "D8", maxv, 1},
                  {"DMIN", "D8", maxv, 1}, {"DMAX", "D8", maxv, 1}, {"TXVD", "A8", maxv, 1},
                  {"TDIS", "A8", maxv, 1}, {"I_VDIS", "E4", maxv, 4}, {"INDV", "E4", maxv, 1},
                  {"FACV", "D8", maxv, 3}};
  for (const auto& a : arreglos)
    if (!crea(a.nombre, a.tipo, a.n1, a.n2)) return irrecuperable();

  VariablesLeidas v;
  diseno::edatosg_kv(v);
  // FACV is erased before the state is tested, so it goes even when the reader has failed.
  if (BORRA("FACV") != 0) return irrecuperable();
  // The reader has already reported its error, so the function leaves without a second message.
  if (EstadoProceso != 0) return;

  const int n = static_cast<int>(v.dmin.size());
  const int m = static_cast<int>(v.indv.size());
  // A file without the variables block reaches this point with no error set, because edatosg_kv
  // returns quietly when it has read nothing. This is where that case becomes an error.
  if (n == 0) {
    AVISO1("IFERR", " ** ERROR ** No hay variables definidas");
    return irrecuperable();
  }
  // The fill helpers below copy into buffers of maxv values, so a larger n would write past their
  // end.
  if (n > maxv) {
    AVISO1("IFERR", " ** ERROR ** en dimensionado");
    AVISO1("IFERR", "    Número de variables (" + std::to_string(n) + ")");
    AVISO1("IFERR", "    superior al máximo permitido (" + std::to_string(maxv) + ")");
    return irrecuperable();
  }
  // The values into the arrays made for the largest problem, then the arrays cut to it.
  std::vector<int> ivdis(static_cast<std::size_t>(maxv) * 4, 0);
  // I_VDIS is laid out by columns of maxv words. The state goes to the third column and the
  // optimisation index to the fourth; the first two are written as zeros. With maxv = 10, variable
  // 2 (j = 1) uses words 21 and 31.
  for (int j = 0; j < n; ++j) {
    ivdis[static_cast<std::size_t>(2 * maxv + j)] = v.estado[static_cast<std::size_t>(j)];
    ivdis[static_cast<std::size_t>(3 * maxv + j)] = v.vopt[static_cast<std::size_t>(j)];
  }
  // Pads with zeros up to maxv, because the arrays still have their largest size when they are
  // written.
  auto rellenaD = [&](const std::vector<double>& x) {
    std::vector<double> r(static_cast<std::size_t>(maxv), 0.0);
    std::copy(x.begin(), x.end(), r.begin());
    return r;
  };
  auto rellenaA = [&](const std::vector<std::string>& x) {
    std::vector<std::string> r(static_cast<std::size_t>(maxv), std::string(8, ' '));
    std::copy(x.begin(), x.end(), r.begin());
    return r;
  };
  std::vector<int> indv(static_cast<std::size_t>(maxv), 0);
  std::copy(v.indv.begin(), v.indv.end(), indv.begin());
  if (ESCMDD("VDIS", rellenaD(v.dini)) != 0 || ESCMDD("DMIN", rellenaD(v.dmin)) != 0 ||
      ESCMDD("DMAX", rellenaD(v.dmax)) != 0 || ESCMDA("TXVD", rellenaA(v.nombre), 8) != 0 ||
      ESCMDA("TDIS", rellenaA(v.tipo), 8) != 0 || ESCMDE("I_VDIS", ivdis) != 0 ||
      ESCMDE("INDV", indv) != 0)
    return irrecuperable();
  if (!escA("TRSVAR", v.trsvar) || !escA("IMPTRSV", v.imptrsv)) return irrecuperable();
  if (v.datoLeido) {
    // The offsets and the diagonal of the matrix, in the layout of the largest problem.
    if (ESCMDD("VCD0", rellenaD(v.vcd0)) != 0) return irrecuperable();
    // Only the diagonal is written, straight into memory from the position BUSCA gives. The step
    // is maxv + 1: with maxv = 10 the third element lies at p + 22. This holds only while MTRS is
    // still maxv by maxv, hence before the REDUCE below.
    int p = 0;
    if (BUSCA("MTRS", p) != 0) return irrecuperable();
    for (int i = 0; i < n; ++i)
      dobleMD(p + i + i * maxv) = v.mtrsDiagonal[static_cast<std::size_t>(i)];
  }
  // The flag stays false when the reader ended before the scaling block, for example because the
  // transformation block is missing. The scaling arrays are then not written here.
  if (v.escalado) {
    if (!escD("SCBO", v.scbo) || !escA("ESFO", v.esfo) || !escD("FE_FO", v.fe_fo) ||
        !escA("ESRE", v.esre) || !escD("SCF", v.scf))
      return irrecuperable();
    if (!v.scg.empty() && ESCMDD("SCG", [&] {
          std::vector<double> r(static_cast<std::size_t>(maxf), 0.0);
          std::copy(v.scg.begin(), v.scg.end(), r.begin());
          return r;
        }()) != 0)
      return irrecuperable();
  }
  // Both control arrays are read, changed in one word and written back, so their other words are
  // kept. For special problems this replaces the requested number of variables in ICPD, which is
  // why datos_kv reads it before calling this function.
  std::vector<int> icpd(6), icon(6);
  if (LECMDE("ICPD", icpd) != 0 || LECMDE("ICON", icon) != 0) return irrecuperable();
  icpd[2] = n;
  icon[2] = m;
  if (ESCMDE("ICPD", icpd) != 0 || ESCMDE("ICON", icon) != 0) return irrecuperable();

  // The number of unused places at the end of each array per variable. With maxv = 10 and n = 3,
  // seven are removed; MTRS loses seven in both dimensions and becomes 3 by 3.
  const int d = maxv - n;
  for (const char* a : {"DMAX", "DMIN", "TDIS", "TXVD", "VDIS", "VCD0"})
    if (d > 0 && REDUCE(a, d, 0, 0) != 0) return irrecuperable();
  if (d > 0 && (REDUCE("I_VDIS", d, 0, 0) != 0 || REDUCE("MTRS", d, d, 0) != 0))
    return irrecuperable();
  // These arrays follow the optimisation variables, m, and not all the design variables, n. The
  // reader stops the load when m would be 0, so the minimum length of 1 is only a guard.
  for (const char* a : {"VOPT", "XLV", "XUV"})
    if (!crea(a, "D8", std::max(m, 1))) return irrecuperable();
  if (maxv - m > 0 && REDUCE("INDV", maxv - std::max(m, 1), 0, 0) != 0) return irrecuperable();
  const int nfactores = static_cast<int>(v.scg.size());
  // Without constraint factors SCG is erased, not left with length 0.
  if (nfactores == 0) {
    if (BORRA("SCG") != 0) return irrecuperable();
  } else if (maxf - nfactores > 0 && REDUCE("SCG", maxf - nfactores, 0, 0) != 0) {
    return irrecuperable();
  }
}

}  // namespace korvane

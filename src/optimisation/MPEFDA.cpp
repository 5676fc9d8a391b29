// The order vector and the evaluation processor: ORDPRO puts the orders, OPEFDA reads them,
// MPEFDA carries them out (MDEFDA creates the result vectors, MPCOMR/EPCOMR complete the
// constraints, MIMPRO prints).
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "problems/problems.h"

namespace korvane {

// Runs evaluations on request: callers queue four-letter orders in the stored vector OFDA, and
// MPEFDA turns them into flags and carries out the matching steps in a fixed order. That order is
// creation, evaluation, completion of constraints, transformation, transfer and printing, and a
// nonzero EstadoProceso after a step drops the rest. This global remembers between calls that
// evaluated values still await their transfer, so one call may evaluate and a later one transfer.
// Orders stay queued until they are cancelled or BORR is among them, so a caller that leaves them
// in place repeats them on the next call.
BanderasOptimizacion banderasOptimizacion;

namespace {

// The least size accepted for OFDA; the scans cover whatever length it really has.
constexpr int kRanuras = 25;
const std::string kLibre = "****";

}  // namespace

void ORDPRO(std::string_view procesador, std::string_view orden, std::string_view accion) {
  diseno::ParDiseno par;
  // Padded to the width of the stored words, since slots are compared as whole strings.
  const std::string o = rellena(orden, 4), a = rellena(accion, 2);
  if (rellena(procesador, 6) != "MPEFDA") {
    optim::errores({" ** ERROR **", "    Procesador *" + std::string(procesador) + "* no válido"});
    return ErrorIrrecuperable("ORDPRO");
  }
  std::vector<std::string> ofda;
  if (!par.ok() || LECMDA("OFDA", ofda, 4) != 0 || ofda.size() < kRanuras) return ErrorIrrecuperable("ORDPRO");
  auto guarda = [&] {
    if (ESCMDA("OFDA", ofda, 4) != 0) ErrorIrrecuperable("ORDPRO");
  };
  if (a == "PO") {
    for (std::string& r : ofda) {
      // The first free slot takes the order, so a slot freed in the middle is reused before the
      // end.
      if (r == kLibre) {
        r = o;
        return guarda();
      }
      // The scan stops at the first free slot: a duplicate queued after a hole is not seen.
      if (r == o && o != "BORR") {
        optim::errores({" ** AVISO** en ORDPRO", "    Orden *" + o + "* a insertar ya existe"});
        return;
      }
    }
    optim::errores({" ** ERROR **", "    Vector de ordenes lleno"});
    return ErrorIrrecuperable("ORDPRO");
  }
  if (a == "AO") {
    // Frees the first match and leaves a hole, which OPEFDA skips when reading.
    for (std::string& r : ofda)
      if (r == o) {
        r = kLibre;
        return guarda();
      }
    optim::errores({" ** AVISO ** en ORDPRO", "    Orden *" + o + "* a anular no existe"});
    return;
  }
  if (a == "IO") {
    for (std::string& r : ofda) r = kLibre;
    return guarda();
  }
  optim::errores({" ** ERROR **", "    Accion *" + std::string(accion) + "* no válida"});
  ErrorIrrecuperable("ORDPRO");
}

void OPEFDA(BanderasOrdenes& b, int& primera, int& nivel) {
  b.fill(0);
  primera = nivel = 0;
  diseno::ParDiseno par;
  std::vector<std::string> ofda;
  if (!par.ok() || LECMDA("OFDA", ofda, 4) != 0) return ErrorIrrecuperable("OPEFDA");
  struct Orden {
    const char* palabra;
    std::initializer_list<BanderaOrden> banderas;
  };
  // Each word stands for a set of steps. FOBD and RESD evaluate without transferring, which leaves
  // the values pending for a later ESCA. IMPR and BORR have no flags here but must be listed, or
  // they would be rejected as undefined.
  static const Orden kOrdenes[] = {
      {"FOBD", {kOrdenObjetivo, kOrdenEvalua}},
      {"RESD", {kOrdenRestricciones, kOrdenEvalua, kOrdenCompleta}},
      {"FOBJ", {kOrdenObjetivo, kOrdenEvalua, kOrdenTransfiere}},
      {"FOBS", {kOrdenObjetivo, kOrdenEvalua, kOrdenTransfiere}},
      {"REST", {kOrdenRestricciones, kOrdenEvalua, kOrdenCompleta, kOrdenTransfiere}},
      {"RESS", {kOrdenRestricciones, kOrdenEvalua, kOrdenCompleta, kOrdenTransfiere}},
      {"DFOB", {kOrdenDerObjetivo, kOrdenEvalua, kOrdenTransforma, kOrdenTransfiere}},
      {"DRES", {kOrdenDerRestricciones, kOrdenEvalua, kOrdenCompleta, kOrdenTransforma, kOrdenTransfiere}},
      {"ESCA", {kOrdenTransfiere}},
      {"VIES", {kOrdenEscalas}},
      {"IMPR", {}},
      {"BORR", {}}};
  bool alguna = false, imprime = false, borra = false;
  for (const std::string& r : ofda) {
    if (r == kLibre) continue;
    // On this way out primera and nivel are still 0 and ILLA is untouched.
    if (r == "MDIN") {
      // The creation runs alone: nothing after it is read and nothing is cleared.
      b[kOrdenCrea] = 1;
      return;
    }
    const Orden* o = nullptr;
    for (const Orden& k : kOrdenes)
      if (r == k.palabra) o = &k;
    if (!o) {
      optim::errores({"**ERROR**", " Operacion *" + r + "* no definida"});
      return ErrorIrrecuperable("OPEFDA");
    }
    // Flags accumulate over the orders: FOBJ with REST asks for one evaluation of both, then
    // completion and transfer.
    for (BanderaOrden f : o->banderas) b[f] = 1;
    imprime = imprime || r == "IMPR";
    borra = borra || r == "BORR";
    alguna = true;
  }
  std::string meto, algo;
  diseno::leeA("METO", meto);
  diseno::leeA("ALGO", algo);
  // The direct optimisation with PMSQL works on the constraint values as evaluated.
  if (rellena(meto, 4) == "DIEX" && rellena(algo, 4) == "PMSQ") b[kOrdenCompleta] = 0;
  if (!alguna) {
    optim::errores({" ** ERROR **", "    No hay ninguna orden"});
    return ErrorIrrecuperable("OPEFDA");
  }
  int illa = 0;
  if (LECMDE1("ILLA", illa) != 0) return ErrorIrrecuperable("OPEFDA");
  // Taken before ILLA is reset below, so primera is 1 for the one call that finds the mark and 0
  // afterwards, until something sets it again.
  primera = illa;
  if (imprime) {
    std::vector<std::string> ird;
    if (!diseno::leePalabras("DAT_IRD", ird)) return ErrorIrrecuperable("OPEFDA");
    auto hay = [&](const char* w) {
      for (const std::string& x : ird)
        if (rellena(x, 4) == w) return true;
      return false;
    };
    // ITTO prints on every call that carries IMPR, while ITIN and ITIF print only when ILLA was 1.
    b[kOrdenImprime] = hay("ITTO") || ((hay("ITIN") || hay("ITIF")) && illa == 1);
    // The two words add up as bits: 0 for neither, 1 for ANAL, 2 for OPTI and 3 for both. Without
    // IMPR the level stays 0.
    nivel = (hay("ANAL") ? 1 : 0) + (hay("OPTI") ? 2 : 0);
  }
  if (illa == 1 && ESCMDE1("ILLA", 0) != 0) return ErrorIrrecuperable("OPEFDA");
  // The vector is emptied before MPEFDA evaluates anything, so the orders are gone even if the
  // evaluation then fails; the work goes on from the flags in b.
  if (borra && ESCMDA("OFDA", std::vector<std::string>(ofda.size(), kLibre), 4) != 0)
    ErrorIrrecuperable("OPEFDA");
}

void MDEFDA() {
  diseno::ParDiseno par;
  int e = 0;
  if (!par.ok() || EXISTE("ICPD", e) != 0 || !e) {
    AVISOT("ATENCION_NoA", "No hay datos de variables y restricciones");
    return ErrorIrrecuperable("MDEFDA");
  }
  std::vector<int> icpd(6);
  if (LECMDE("ICPD", icpd) != 0) return ErrorIrrecuperable("MDEFDA");
  // At least 1, so that a design without constraints or variables still gets arrays with an
  // element to find.
  const int nrest = std::max(icpd[0], 1), nvdis = std::max(icpd[2], 1);
  struct Vector {
    const char* nombre;
    const char* tipo;
    int n1, n2;
  };
  const Vector vectores[] = {{"FOBJ", "D", 1, 1},      {"IFOB", "E", 1, 1},     {"OSVD", "E", nvdis, 1},
                             {"VD_OLD", "D", nvdis, 2}, {"REST", "D", nrest, 1}, {"OSRD", "E", nrest, 1},
                             {"RD_OLD", "D", nrest, 1}, {"REST_V", "L", 1, 1},   {"IRES", "E", nrest, 1},
                             {"DFOB", "D", nvdis, 1},   {"IDFO", "E", nvdis, 1}, {"REST_EV", "E", nrest, 1}};
  int p = 0;
  for (const Vector& v : vectores)
    if (CREA_C(v.nombre, v.tipo, v.n1, v.n2, 1, p) != 0) return ErrorIrrecuperable("MDEFDA");
  // The scale factors of the constraints are made once per run by its set-up and kept: every
  // later transfer of the run divides by the same factors.
  if (CREA_0("SCRE", "D", nrest, 1, 1, p) != 0 || CREA_0("I_REST", "E", nrest, 4, 1, p) != 0)
    ErrorIrrecuperable("MDEFDA");
}

void EPCOMR(double* rest, const int* evaluada, int nrest, int nigualdades) {
  bool conValor = false;
  // Equalities come first and are passed over; inequalities fill the rest. With one equality,
  // three constraints, values 0, -0.2, 0 and marks 1, 1, 0, the second counts as valued and the
  // third becomes 999.0.
  for (int k = nigualdades + 1; k <= nrest; ++k) {
    double& r = rest[k - 1];
    // A computed 0.0 is an active constraint, not a missing one.
    const bool computada = evaluada ? evaluada[k - 1] != 0 : r != 0.0;
    if (computada || r != 0.0) {
      conValor = true;
      continue;
    }
    diseno::escribe(IFEVD, " * ATENCION * Restriccion " + std::to_string(k) + " sin valor");
    diseno::escribe(IFEVD, "   Se pone a valor 999.0");
    r = 999.0;
  }
  if (!conValor) {
    optim::errores({" ** ERROR **", "    Todas las restricciones estan a cero",
                    "    nri= " + std::to_string(nigualdades) + "   nrest=" + std::to_string(nrest)});
    ErrorIrrecuperable("EPCOMR");
  }
}

void MPCOMR() {
  diseno::ParDiseno par;
  std::vector<int> icpd(6);
  int p = 0, e = 0;
  if (!par.ok() || LECMDE("ICPD", icpd) != 0 || BUSCA("REST", p) != 0) return ErrorIrrecuperable("MPCOMR");
  std::vector<int> evaluada;
  if (EXISTE("REST_EV", e) == 0 && e) {
    evaluada.assign(static_cast<std::size_t>(optim::filas("REST_EV")), 0);
    if (LECMDE("REST_EV", evaluada) != 0) return ErrorIrrecuperable("MPCOMR");
  }
  const int nrest = icpd[0];
  // EPCOMR reads one mark per constraint, so a shorter vector would be read past its end.
  if (!evaluada.empty() && static_cast<int>(evaluada.size()) < nrest) return ErrorIrrecuperable("MPCOMR");
  // Works directly on the stored REST through its address, which is why nothing is written back
  // afterwards; par has to live until the call returns.
  EPCOMR(&dobleMD(p), evaluada.empty() ? nullptr : evaluada.data(), nrest, icpd[1]);
}

void MIMPRO() {
  diseno::ParDiseno par;
  std::vector<std::string> ird, orda;
  if (!par.ok() || !diseno::leePalabras("DAT_IRD", ird) || LECMDA("ORDA", orda, 4) != 0)
    return ErrorIrrecuperable("MIMPRO");
  std::size_t n = 0;
  // Room is kept for the title and the clearing word behind the sections.
  for (const std::string& w : ird) {
    const std::string x = rellena(w, 4);
    // With five slots, n may reach 3 here, and CABE and BORR take the last two.
    if ((x == "VDIS" || x == "FOBJ" || x == "REST" || x == "DFOB" || x == "DRES") && n + 2 < orda.size())
      orda[n++] = x;
  }
  // With no section selected ORDA goes back as it was read, and MP_RESD runs all the same.
  if (n > 0) {
    orda[n++] = "CABE";
    orda[n++] = "BORR";
  }
  if (ESCMDA("ORDA", orda, 4) != 0) return ErrorIrrecuperable("MIMPRO");
  MP_RESD();
}

void MPEFDA() {
  BanderasOrdenes b{};
  int primera = 0, nivel = 0;
  OPEFDA(b, primera, nivel);
  if (EstadoProceso != 0) return;
  if (b[kOrdenCrea]) {
    MDEFDA();
    if (EstadoProceso != 0) return;
  }
  BanderasOptimizacion& f = banderasOptimizacion;
  if (b[kOrdenEvalua]) {
    std::string idpu = rellena(paramsControl.IDPU, 4);
    if (idpu == "TOEF") {
      MPTOEF(b[kOrdenObjetivo], b[kOrdenRestricciones], nivel);
    } else {
      // Comes before the evaluation, and a failure in it skips Efda_PU.
      MTRSXD();
      if (EstadoProceso == 0)
        Efda_PU(b[kOrdenObjetivo], b[kOrdenRestricciones], b[kOrdenDerObjetivo], b[kOrdenDerRestricciones],
                primera, nivel);
    }
    if (EstadoProceso != 0) return;
    // Raised only after a successful evaluation, so a failed one does not mark new values for
    // transfer.
    if (b[kOrdenObjetivo] || b[kOrdenRestricciones]) f.INUEVF = 1;
    if (b[kOrdenDerObjetivo] || b[kOrdenDerRestricciones]) f.INUEVD = 1;
  }
  if (b[kOrdenCompleta]) {
    // Must precede the transfer, so that MESFDA runs after the missing constraints have received
    // their 999.0.
    MPCOMR();
    if (EstadoProceso != 0) return;
  }
  if (b[kOrdenTransforma]) {
    MTRSDA();
    if (EstadoProceso != 0) return;
  }
  // Nothing is transferred twice: without a new evaluation since the last transfer, an ESCA or
  // VIES order does nothing. If MESFDA fails, the marks stay raised.
  if ((b[kOrdenTransfiere] || b[kOrdenEscalas]) && (f.INUEVF == 1 || f.INUEVD == 1)) {
    MESFDA(b[kOrdenEscalas], b[kOrdenTransfiere]);
    if (EstadoProceso != 0) return;
    f.INUEVF = f.INUEVD = 0;
  }
  if (b[kOrdenImprime]) MIMPRO();
}

}  // namespace korvane

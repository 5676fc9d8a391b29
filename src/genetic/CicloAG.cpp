// One run of the genetic algorithm: the history and the initial population, then for every
// generation its evaluation, report and display and the operators that make the next one.
#include <array>
#include <string>
#include <vector>

#include "files/files.h"
#include "genetic/genetic.h"
#include "optdata/opciones.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using rt::formatea1;

// Widens the integers for the format's argument lists, which would otherwise need a cast at each
// use.
long long L(int x) { return x; }

// One generation's figures, kept only for the summary table at the end of the run.
struct Historia {
  double ajusteMedio = 0, mejorAjuste = 0, foMejor = 0;
};

void escribeCabeceraGeneracion(int g) {
  rt::escribeLinea(IFEVD, "");
  rt::escribeFormato(IFEVD, "'===================== Generación',I5,' ====================='", {L(g)});
  rt::escribeLinea(IFEVD,
                   "       Param1   Param2   Param3   Param4   Param5   "
                   "Param6   Param7   Param8   Param9  Param10      Fitness   Fobjetivo");
}

}  // namespace

// The operators rely on the order here: EvalOut sets the best individuals and the fitness that the
// display, the selection and NuevaGenAG then use. Failures are passed on through EstadoProceso,
// tested after the steps that may set it.
void CicloAG() {
  ComunAG& g = comunAG;
  PoblacionAG& p = poblacionAG;
  if (!EvaluacionDisponibleAG()) {
    diseno::NoDisponible("La evaluación de diseños (MPEFDA)", "CicloAG");
    return;
  }
  // The settings a parametric series changes are checked again before every run.
  if (CompruebaAjustesAG() != 0 || CompruebaFamiliasAG() != 0) return;
  const bool escribe = EscrituraAG != 0;
  if (escribe) AbreTrazaAG();
  MemResultadosAG("CREA");
  if (EstadoProceso != 0) return;
  double sumaPosibles = 0.0, sumaPotencias = 0.0;
  // The two sums obtained here are handed on unchanged in name to NuevaGenAG and MicroAG in every
  // generation, so they live outside the loop.
  iniciaAG(sumaPosibles, sumaPotencias, EstadoProceso);
  const std::string etiqueta = "Fp/Fv:  ";
  dia_Progreso(0, g.MAXGEN, 0.0f, 0.0f, etiqueta);
  float fp = 0.0f, fv = 0.0f;
  // Every return closes the progress dialog and leaves the run's files written out.
  auto termina = [&] {
    // The step MAXGEN + 1 is the one that ends the dialog; a dialog already closed is not called
    // again. fp and fv are captured by reference, so the last values reached are shown.
    if (ProgresoActual().abierto) dia_Progreso(g.MAXGEN + 1, g.MAXGEN, fp, fv, etiqueta);
    VaciaTrazaAG();
    if (IFEVD != 0) rt::vacia(IFEVD);
  };
  if (EstadoProceso != 0) return termina();
  nEvalFunc = 0;
  nFilter = 0;
  // At zero, the next RegistroTrazaAG call takes itself as the run's first: it sets the trace's
  // ceiling and writes its heading record.
  estadoPenalAG.NEVALAG = 0;
  const int G = g.MAXGEN;
  // One entry more than the generations, so that it is indexed from 1 by generation number.
  std::vector<Historia> historia(static_cast<std::size_t>(G) + 1);
  std::array<std::int32_t, kBitsMaxAG> mejor{}, mejorValido{};
  // The counter is the shared one because the penalties read it to get the progress of the run; a
  // local copy serves the rest of the body.
  for (g.NGENACT = 1; g.NGENACT <= G; ++g.NGENACT) {
    const int gen = g.NGENACT;
    if (escribe && IFEVD != 0) escribeCabeceraGeneracion(gen);
    double ajusteMedio = 0.0, foMejor = 0.0;
    EvalOut(g.ISKIP, g.IEND, mejor.data(), mejorValido.data(), ajusteMedio, g.FITMEJOR,
            g.FITMEJORVAL, g.IMEJOR, g.IMEJORVG, foMejor, EstadoProceso);
    // The interruption, or a failure of the generation's own steps (the compliance, the
    // penalty reference): the individuals' failures were cleared one by one.
    if (EstadoProceso != 0) return termina();
    historia[static_cast<std::size_t>(gen)] = {ajusteMedio, g.FITMEJOR, foMejor};
    AJUSTEMEDIO = ajusteMedio;
    // A single individual, or a nonzero ISKIP, asks for an evaluation only: the run ends here
    // without report, operators or summary.
    if (g.NPOPSIZ == 1 || g.ISKIP != 0) return termina();
    // Makes the best individual the current design before the report and the redrawing.
    for (int k = 1; k <= g.NPARAM; ++k) p.PARACT(k) = p.PARPAD(k, g.IMEJOR);
    if (enganchesAG.informe) enganchesAG.informe();
    else VerResOptimoAG();
    if (enganchesAG.redibujoModelo) enganchesAG.redibujoModelo();
    fp = static_cast<float>(g.FPMEJOR);
    fv = static_cast<float>(g.FOMEJORVAL);
    dia_Progreso(gen, g.MAXGEN, fp, fv, etiqueta);
    if (EstadoProceso != 0) return termina();
    // The case and generation numbers are padded with zeros to six digits, so names sort in order:
    // case 3, generation 12 ends in "_000003_000012.png".
    if (g.IMAGENESGENS)
      GuardaImagenAG(std::string(recorta(CarpetaImagenes)) + TituloArchivoAG() + "_" +
                     formatea1("I6.6", {L(nCasoAG)}) + "_" + formatea1("I6.6", {L(gen)}) + ".png");
    // Ends the dialog once the last generation is shown; the operators below still run after it.
    if (gen == g.MAXGEN) {
      dia_Progreso(gen + 1, g.MAXGEN, fp, fv, etiqueta);
      if (EstadoProceso != 0) return termina();
    }
    if (g.INICHE == 1) NichoAG();
    int cruces = 0, intentos = 0;
    // Without at least two iterations allowed, each crossing gets a single attempt.
    const int T = g.MITERFILTERC >= 2 ? g.MITERFILTERC : 1;
    int elecciones = g.NPOPSIZ;  // the first tournament of the generation shuffles
    // Each crossing fills NCHILD places starting at j, so NCHILD must be positive for the loop to
    // end.
    for (int j = 1; j <= g.NPOPSIZ; j += g.NCHILD) {
      for (int t = 1; t <= T; ++t) {
        int mate1 = 0, mate2 = 0, aceptado = 1;
        SeleccionAG(elecciones, j, mate1, mate2);
        if (EstadoProceso != 0) return termina();
        crosovr(cruces, j, mate1, mate2, aceptado);
        if (EstadoProceso != 0) return termina();
        ++intentos;
        // A rejected crossing is tried again with newly selected parents; when the attempts run
        // out, the loop goes on with the last result. The status bar shows each rejection, the log
        // only the final one.
        if (aceptado == 1) break;
        const std::string texto = formatea1(
            "'FilterC: iPop = ',I4,', nIter = ',I4,'/',I4,', nEvalF = ',I6",
            {L(j), L(t), L(g.MITERFILTERC), L(intentos)});
        BarraEstado(4, "TEXTO", texto);
        if (t == g.MITERFILTERC) AVISOT("SEGUIR", texto);
      }
    }
    if (escribe && IFEVD != 0) {
      rt::escribeLinea(IFEVD, "");
      rt::escribeFormato(IFEVD, "' Número de cruces             ',I5", {L(cruces)});
    }
    // Mutation comes after all the crossings, and before NuevaGenAG takes over the new generation.
    mutate();
    if (EstadoProceso != 0) return termina();
    NuevaGenAG(g.IELITE, sumaPosibles, sumaPotencias, mejor.data(), mejorValido.data());
    if (g.MICROGA == 1) MicroAG(gen, sumaPosibles, sumaPotencias, mejor.data(), mejorValido.data());
    if (EstadoProceso != 0) return termina();
  }
  if (escribe && IFEVD != 0) {
    rt::escribeLinea(IFEVD, "");
    rt::escribeLinea(IFEVD, "Resumen de resultados:");
    rt::escribeLinea(IFEVD, "  Gener.  Evals. Ajuste medio  Mejor ajuste          Fobj");
    // Evaluations are reckoned as population times generation, not counted: with 50 individuals,
    // generation 100 shows 5000. Runs that return early do not get this table.
    for (int k = 1; k <= G; ++k) {
      const Historia& h = historia[static_cast<std::size_t>(k)];
      rt::escribeFormato(IFEVD, "2I8,E14.5,2F14.4",
                         {L(k), L(g.NPOPSIZ * k), h.ajusteMedio, h.mejorAjuste, h.foMejor});
    }
  }
  termina();
}

}  // namespace korvane

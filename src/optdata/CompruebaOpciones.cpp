// The options of a design problem that cannot go together, checked once the configuration
// files and the data file's own blocks are all read: a run asked for with them could only stop
// once it had started, after the work of the evaluations before it.
#include <span>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

// The finite-difference family of a kind of derivatives: 1 forward, 2 central, 3 fourth
// order; 0 for none (the analytic kind).
int familia(std::string_view w) {
  if (mismaPalabra(w, "DFF") || mismaPalabra(w, "ANAF")) return 1;
  if (mismaPalabra(w, "DFC") || mismaPalabra(w, "ANAC")) return 2;
  if (mismaPalabra(w, "DFX") || mismaPalabra(w, "ANAX")) return 3;
  return 0;
}
bool analiticaPrimero(std::string_view w) {
  return mismaPalabra(w, "ANAF") || mismaPalabra(w, "ANAC") || mismaPalabra(w, "ANAX");
}

std::string palabra(std::string_view w) { return std::string(recortaAmbos(w)); }

}  // namespace

bool PalabraDe(std::string_view valor, std::span<const std::string_view> palabras) {
  for (std::string_view p : palabras)
    if (mismaPalabra(valor, p)) return true;
  return false;
}

bool DerivadasCompatibles(std::string_view objetivo, std::string_view restricciones, bool estructura) {
  if (!PalabraDe(objetivo, kTiposDerivadas) || !PalabraDe(restricciones, kTiposDerivadas)) return false;
  // The analytic sensitivities are those of a structure; its constraints may take them too or
  // any finite differences.
  if (mismaPalabra(objetivo, "ANA")) return estructura && (mismaPalabra(restricciones, "ANA") || familia(restricciones) > 0);
  if (familia(objetivo) == familia(restricciones)) return true;
  // Differences of two orders only behind the analytic values of the evaluation.
  return analiticaPrimero(objetivo) && familia(restricciones) > 0;
}

void CompruebaOpcionesDiseno() {
  diseno::ParDiseno par;
  std::string meto, algo, apro;
  std::vector<std::string> oder;
  if (!par.ok() || !diseno::leeA("METO", meto) || !diseno::leeA("ALGO", algo) || !diseno::leeA("APRO", apro) ||
      !diseno::leePalabras("ODER", oder) || oder.size() < 2)
    return ErrorIrrecuperable("CompruebaOpcionesDiseno");
  std::vector<std::string> l;
  if (mismaPalabra(meto, "DUAP")) {
    // The dual of the approximate subproblem is solved by PMRCAD, and exists for the hybrid and
    // the moving-asymptote approximations only.
    if (!mismaPalabra(algo, "PMRC"))
      l.push_back("    METODO = DUAP resuelve el problema dual con ALGO = PMRC (dado ALGO = " + palabra(algo) + ")");
    if (!mismaPalabra(apro, "SHA") && !mismaPalabra(apro, "MMA"))
      l.push_back("    METODO = DUAP admite sólo APRO = SHA o APRO = MMA (dado APRO = " + palabra(apro) + ")");
  }
  if (!DerivadasCompatibles(oder[0], oder[1], mismaPalabra(paramsControl.IDPU, "TOEF"))) {
    l.push_back("    TIPDFO = " + palabra(oder[0]) + " (función objetivo) con TIPDRE = " + palabra(oder[1]) +
                " (restricciones) no es una combinación válida.");
    l.push_back("    Válidas: el mismo orden de diferencias en las dos (DFF, DFC o DFX), una analítica");
    l.push_back("    (ANAF, ANAC o ANAX) con diferencias de otro orden, o ANA (sólo en estructuras)");
    l.push_back("    con ANA o diferencias en las restricciones");
  }
  if (l.empty()) return;
  l.insert(l.begin(), "** ERROR ** Opciones de optimización que no pueden ir juntas");
  l.push_back("    Archivo: " + textoDeNombre(NombreArchivoGlobal("NFENT")));
  ErrorDatosDiseno(l);
}

}  // namespace korvane

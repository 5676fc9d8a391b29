// The history of a run, allocated at its start for its own sizes.
#include <algorithm>

#include <new>

#include "files/files.h"
#include "genetic/genetic.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

// "CREA" drops any earlier history and allocates a new one; "BORRA" acts only while asignado is
// set, and any other word does nothing. MAXGEN, NPOPSIZ and NPARAM must have their final values
// before "CREA", because the tables are not resized afterwards.
void MemResultadosAG(std::string_view modo) {
  ResultadosAG& r = resultadosAG;
  const bool crea = mismaPalabra(modo, "CREA");
  if (!crea && !mismaPalabra(modo, "BORRA")) return;
  if (r.asignado || crea) {
    // Swapping with an empty temporary gives the memory back, which clear() would not do.
    for (auto* a : {&r.VARPOBAG, &r.FUNSGENAG, &r.VARPROPAG, &r.VARGEOMAG, &r.VARUSUAG,
                    &r.RESTTAG, &r.RESTEAG, &r.RESTDAG, &r.RESTUAG, &r.DATPOBAG})
      std::vector<float>().swap(*a);
    r.asignado = false;
    r.NGENRES = r.individuos = r.parametros = 0;
    r.NCOLT = r.NCOLE = r.NCOLD = r.NCOLU = 0;
    r.informada = 0;
  }
  if (!crea) return;
  const ComunAG& g = comunAG;
  const std::size_t G = static_cast<std::size_t>(std::max(g.MAXGEN, 0));
  const std::size_t P = static_cast<std::size_t>(std::max(g.NPOPSIZ, 0));
  const std::size_t K = static_cast<std::size_t>(std::max(g.NPARAM, 0));
  r.NGENRES = static_cast<int>(G);
  r.individuos = static_cast<int>(P);
  r.parametros = static_cast<int>(K);
  try {
  // With 100 generations of 50 individuals and 10 parameters this one table takes 50000 floats.
  r.VARPOBAG.assign(G * P * K, 0.0f);
  r.FUNSGENAG.assign(G * 6, 0.0f);
  r.VARPROPAG.assign(G * K, 0.0f);
  r.VARGEOMAG.assign(G * K, 0.0f);
  r.VARUSUAG.assign(G * K, 0.0f);
  for (auto* a : {&r.RESTTAG, &r.RESTEAG, &r.RESTDAG, &r.RESTUAG})
    a->assign(G * kRestriccionesMaxAG, 0.0f);
  r.DATPOBAG.assign(G * 11, 0.0f);
  } catch (const std::bad_alloc&) {
    MemResultadosAG("BORRA");
    AVISOT("ATENCION", "En MemResultadosAG: no hay memoria para la historia de la ejecución");
    EstadoProceso = 1;
    return;
  }
  // Raised last, so that ResOptimoAG writes rows only once all the tables have their full size.
  r.asignado = true;
}

}  // namespace korvane

// Whether a new chromosome may enter the population: the first NVP parameters are the bars of
// the structure (present when at least MINVDP), and a chromosome can be refused for too few
// bars, for a bar topology that repeats the ones kept in the pattern table, for a failed
// analysis or an invalid design, and for a penalised value above its reference.
#include <array>
#include <string>

#include "files/files.h"
#include "genetic/genetic.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

// The pattern of the chromosome last filtered in each slot: 1 where the bar was present.
std::array<std::array<std::int8_t, kParametrosMaxAG>, kIndividuosMaxAG> patron{};

std::string etapa12(std::string_view etapa) { return rellena(etapa, 12); }

}  // namespace

void FilterAG(std::string_view etapa, std::string_view tipo, int slot, const std::int32_t* crom,
              int& aceptado, double& F1, double& F2) {
  const ComunAG& g = comunAG;
  const bool inicial = mismaPalabra(etapa, "iniciaAG"), cruce = mismaPalabra(etapa, "crosovr"),
             mutacion = mismaPalabra(etapa, "mutate");
  if ((inicial && !g.FILTERI) || (cruce && !g.FILTERC) || (mutacion && !g.FILTERM)) {
    aceptado = 1;
    return;
  }
  ++nFilter;
  aceptado = 3;
  std::array<double, kParametrosMaxAG> V{};
  DecodificaCromosomaAG(crom, V.data());
  int nvp = 0;
  {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    if (!par.ok() || LECMDE1("NVP", nvp) != 0) {
      EstadoProceso = 1;
      AVISOT("ATENCION", "En FilterAG");
      return;
    }
  }
  const int s = std::clamp(slot, 1, kIndividuosMaxAG);
  int nbarras = 0;
  std::array<double, kParametrosMaxAG> W = V;
  for (int k = 1; k <= g.NPARAM; ++k) {
    if (k > nvp) continue;
    const bool presente = V[static_cast<std::size_t>(k - 1)] >= g.MINVDP;
    patron[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(k - 1)] = presente ? 1 : 0;
    if (presente) ++nbarras;
    else W[static_cast<std::size_t>(k - 1)] = 0.0;
  }
  const std::string_view t = tipo;
  const bool topRep = t.substr(0, 3) == "Top" && t.size() >= 9 && t.substr(6, 3) == "Rep";
  if (topRep && slot != 1) {
    bool repetido = slot < 2;
    if (!repetido) {
      repetido = true;
      const int nb = std::min(nvp, g.NPARAM);
      for (int e = 1; e < s && repetido; ++e)
        for (int k = 0; k < nb; ++k)
          if (patron[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(k)] !=
              patron[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(k)]) {
            repetido = false;
            break;
          }
    }
    if (repetido) {
      aceptado = -2;
      TEXAVS = "*  Invalid design: Repeated topology from " + etapa12(etapa);
      return;
    }
  }
  if (nbarras < g.MINBARS) {
    aceptado = -1;
    TEXAVS = rt::formatea1("'*  Invalid design: NBars',I4,'( Min ',I4,') from: ',A12",
                           {static_cast<long long>(nbarras), static_cast<long long>(g.MINBARS),
                            std::string_view(etapa12(etapa))});
    return;
  }
  double FP = 0, Fo = 0, PT = 0, PE = 0, PD = 0, PU = 0;
  int valido = 0;
  EvalPenalAG(2, W.data(), g.NPARAM, FP, Fo, PT, PE, PD, PU, valido);
  if (EstadoProceso == 10) return;
  // A design that cannot be analysed is refused whatever the kind, and the failure stays here:
  // the run goes on with another chromosome.
  if (EstadoProceso != 0 || FP == -1.0) {
    aceptado = 0;
    EstadoProceso = 0;
    return;
  }
  if (t.substr(0, 6) == "DisVal" && valido == 0) {
    aceptado = 0;
    return;
  }
  aceptado = 1;
  if (mutacion && g.FILTERMS) {
    F2 = FP;
    if (FP > F1) aceptado = 0;
  } else if (cruce && g.FILTERCS) {
    if (FP > 0.5 * F1 + 0.5 * F2) aceptado = 0;
  }
}

}  // namespace korvane

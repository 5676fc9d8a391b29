// Solution of the factorised system: displacements of every simple load state, and the
// solves for the right-hand sides of the design sensitivities.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/interno.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"

namespace korvane {

using namespace analisis;

namespace {

// The one-block factor is at hand: rga of the current plan and its profile LOCO.
bool hayFactor() {
  const auto& bq = bloques();
  const auto& c = Contadores;
  return bq.factorValido && bq.neqb == c.NEQB && bq.banda == c.ANCHOBANDA && existe("LOCO") &&
         elementos("LOCO") >= c.NEQB + c.ANCHOBANDA - 1;
}

// Forward and backward sweeps on x; kHecho, kInterrumpido.
int resuelve(double* x) {
  const auto& c = Contadores;
  const auto& bq = bloques();
  const int* loco = E(busca("LOCO"));
  // Progress texts of the two sweeps, every 5000 equations.
  auto adelante = [&c](int q) {
    std::string t = "RedVecC. bq:";
    t += ent(1, 2);
    t += "/";
    t += ent(c.NBLOQS, 3);
    t += ", Ec:";
    t += ent(q, 6);
    t += "/";
    t += ent(c.NEQ, 6);
    estado(t);
    return sigue();
  };
  auto atras = [&c](int q) {
    std::string t = "Desps. bq:";
    t += ent(1, 4);
    t += ", Ec:";
    t += ent(q, 6);
    t += "/";
    t += ent(c.NEQ, 6);
    estado(t);
    return sigue();
  };
  if (barridoAdelante(bq.rga.data(), c.NEQB, c.ANCHOBANDA, c.NEQ, loco, x,
                      adelante) != kHecho)
    return kInterrumpido;
  if (barridoAtras(bq.rga.data(), c.NEQB, c.ANCHOBANDA, c.NEQ, loco, x, atras) !=
      kHecho)
    return kInterrumpido;
  return kHecho;
}

// 0 done, 1 failed (message written), kInterrumpido.
int RESOL() {
  const auto& c = Contadores;
  for (int s = 1; s <= c.NECS; ++s) {
    const std::string vc = nombre("VC", s), de = nombre("DE", s);
    if (vc.empty() || de.empty()) {
      ErrorIrrecuperable("RESOL");
      return 1;
    }
    if (!existe(vc) || elementos(vc) < c.NEQ) {
      errores({"** ERROR ** En desplazamientos", "   Falta informacion de vectores de cargas",
               "   Para el estado" + ent(s)});
      return 1;
    }
    const int p = creaC(de, "D", std::max(c.NEQ, 1), 1, 1, "RESOL");
    if (!p) return 1;
    double* x = D(p);
    const double* b = D(busca(vc));
    std::copy(b, b + c.NEQ, x);
    const int r = resuelve(D(busca(de)));
    if (r != kHecho) return r;
  }
  return 0;
}

}  // namespace

void MRESOL(int& ok, int informe) {
  estado("Resolución sistema de ecuaciones ...");
  if (Contadores.NEQ == 0) return;
  if (!hayFactor()) {
    AVISO1("SEGUIR", "Falta inf. matriz triang. RGA");
    ok = 0;
    if (!informe) ErrorIrrecuperable("MRESOL");
    return;
  }
  const int r = RESOL();
  if (r == kInterrumpido) {
    ok = 0;
    return;
  }
  if (r != 0) {
    ok = 0;
    if (!informe) ErrorIrrecuperable("MRESOL");
  }
}

void MSENSI(int entrada, int salida, int cuantos) {
  const auto& c = Contadores;
  if (!hayFactor()) {
    errores({" ** ERROR ** En sensibilidades", "    Falta informacion de matriz triangularizada"});
    return;
  }
  const std::size_t neq = static_cast<std::size_t>(c.NEQ);
  std::vector<unsigned char> registro(3 * sizeof(std::int32_t) + neq * sizeof(double));
  std::vector<double> x(neq);
  rt::rebobina(entrada);
  rt::rebobina(salida);
  for (int k = 0; k < cuantos; ++k) {
    std::size_t leidos = 0;
    if (rt::leeRegistro(entrada, registro.data(), registro.size(), &leidos) != 0 ||
        leidos < registro.size()) {
      ErrorIrrecuperable("MSENSI");
      return;
    }
    std::memcpy(x.data(), registro.data() + 3 * sizeof(std::int32_t), neq * sizeof(double));
    if (resuelve(x.data()) != kHecho) {
      ErrorIrrecuperable("MSENSI");
      return;
    }
    std::memcpy(registro.data() + 3 * sizeof(std::int32_t), x.data(), neq * sizeof(double));
    if (rt::escribeRegistro(salida, registro.data(), registro.size()) != 0) {
      ErrorIrrecuperable("MSENSI");
      return;
    }
  }
}

}  // namespace korvane

// Solution of the factorised system: displacements of every simple load state, and the
// solves for the right-hand sides of the design sensitivities.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/mensajes.h"
#include "analysis/solver/bloques.h"
#include "files/files.h"
#include "programa/programa.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/hilos.h"
#include "platform/rt/unidades.h"

namespace korvane {

using namespace analisis;

namespace {

// The factor at hand: with one block rga of the current plan and its profile LOCO in the store;
// with several the file RITB of a whole factorisation of the current plan.
bool hayFactor() {
  const auto& bq = bloques();
  const auto& c = Contadores;
  if (!bq.factorValido || bq.neqb != c.NEQB || bq.banda != c.ANCHOBANDA || bq.nbloqs != c.NBLOQS)
    return false;
  if (c.NBLOQS > 1) {
    int hay = 0;
    return EXISTF("RITB", hay) == 0 && hay == 1;
  }
  return existe("LOCO") && elementos("LOCO") >= c.NEQB + c.ANCHOBANDA - 1;
}

// The factorised blocks as the sweeps read them: the one-block factor where the factorisation
// left it, or the records of RITB, one block and its profile at a time. With several blocks the
// block is read straight into rga, the block buffer of the assembly and the factorisation (the
// factor is on the file: rga holds nothing else then), and the profile into its own array.
struct Factor {
  static_assert(sizeof(int) == sizeof(std::int32_t), "the profile is kept as 32-bit integers");
  int unidad = 0;  // RITB, 0 with one block
  std::vector<int> loco;
  bool varios() const { return unidad != 0; }
  const double* bloque() const { return bloques().rga.data(); }
  const int* perfil() const { return varios() ? loco.data() : E(busca("LOCO")); }
  // Reads the next record into the buffers; the status of the file layer, 1 when short.
  int lee() {
    auto& rga = bloques().rga;
    const rt::TrozoLectura trozos[] = {{rga.data(), rga.size() * sizeof(double)},
                                       {loco.data(), loco.size() * sizeof(std::int32_t)}};
    std::size_t leidos = 0;
    const int s = rt::leeRegistro(unidad, trozos, &leidos);
    if (s != 0) return s;
    return leidos == trozos[0].bytes + trozos[1].bytes ? 0 : 1;
  }
  // Opens RITB for several blocks; false when it cannot be opened or the buffer not had.
  bool abre() {
    const auto& c = Contadores;
    if (c.NBLOQS <= 1) return true;
    try {
      // Each record fills the block whole before it is used.
      bloqueParaLeer(bloques().rga, static_cast<std::size_t>(c.NEQB) * c.ANCHOBANDA);
      loco.assign(static_cast<std::size_t>(c.NEQB + c.ANCHOBANDA - 1), 0);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return ABRE("RITB", "U", unidad) == 0;
  }
  // The factor was only read: what was solved does not hang on its close (which writes its
  // own message when it fails).
  void cierra() {
    if (varios()) static_cast<void>(CIERRA("RITB"));
    unidad = 0;
  }
};

// How a failed read of the factor is reported: the lines of the displacements to the errors
// file, or nothing (the caller's unrecoverable error).
enum class Mensajes { Desplazamientos, Ninguno };

// Forward and backward sweeps over every block on x, or on nv right-hand sides held by equations
// (x[(q - 1) ldx + v]: each block of the factor is read once for all of them); kHecho, kFallo
// (message written) or kInterrumpido.
int resuelve(Factor& f, double* x, Mensajes mensajes, int nv = 1, std::size_t ldx = 1) {
  const auto& c = Contadores;
  const int nbloqs = std::max(1, c.NBLOQS), neqb = c.NEQB, neq = c.NEQ;
  auto falloLectura = [&](const char* primera, int k) {
    if (mensajes == Mensajes::Desplazamientos)
      errores({primera, "    Fallo en lectura del archivo RITB",
               "    (unidad" + ent(f.unidad) + ")", "    Para el bloque" + ent(k)});
    return kFallo;
  };
  if (f.varios() && rt::rebobina(f.unidad) != 0) return falloLectura(" ***ERROR En desplazamientos", 1);
  for (int k = 1; k <= nbloqs; ++k) {
    if (f.varios() && f.lee() != 0) return falloLectura(" ***ERROR En desplazamientos", k);
    const int inicio = (k - 1) * neqb, ultima = std::min(neq, k * neqb);
    auto adelante = [&](int q) {
      estado("Vector de cargas, bloque " + ent(k, 2) + "/" + ent(nbloqs, 3) + ", ecuación " + ent(q, 6) + "/" +
             ent(ultima, 6));
      return sigue();
    };
    const int r = nv == 1 && ldx == 1 ? barridoAdelante(f.bloque(), neqb, c.ANCHOBANDA, neq, f.perfil(), x, adelante, inicio)
                          : barridoAdelanteVarios(f.bloque(), neqb, c.ANCHOBANDA, neq, x, nv, ldx, adelante, inicio);
    if (r != kHecho) return kInterrumpido;
  }
  // Back through the file record by record: the blocks come in reverse order.
  for (int k = nbloqs; k >= 1; --k) {
    if (f.varios() && (rt::retrocede(f.unidad) != 0 || f.lee() != 0 ||
                       rt::retrocede(f.unidad) != 0))
      return falloLectura(" ** ERROR ** En desplazamientos", k);
    const int inicio = (k - 1) * neqb, ultima = std::min(neq, k * neqb);
    auto atras = [&](int q) {
      estado("Desplazamientos, bloque " + ent(k, 4) + ", ecuación " + ent(q, 6) + "/" + ent(ultima, 6));
      return sigue();
    };
    const int r = nv == 1 && ldx == 1 ? barridoAtras(f.bloque(), neqb, c.ANCHOBANDA, neq, f.perfil(), x, atras, inicio)
                          : barridoAtrasVarios(f.bloque(), neqb, c.ANCHOBANDA, neq, x, nv, ldx, atras, inicio);
    if (r != kHecho) return kInterrumpido;
  }
  return kHecho;
}

// 0 done, 1 failed (message written), kInterrumpido.
int RESOL(Factor& f) {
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
    // The sweeps move no array of the store: x stays valid through them.
    const int r = resuelve(f, D(busca(de)), Mensajes::Desplazamientos);
    if (r == kInterrumpido) return r;
    if (r != kHecho) return 1;
  }
  return 0;
}

}  // namespace

void MRESOL(int& ok, int informe) {
  estado("Resolución sistema de ecuaciones ...");
  if (Contadores.NEQ == 0) return;
  const bool varios = Contadores.NBLOQS > 1;
  if (!hayFactor()) {
    AVISO1("SEGUIR", varios ? "Falta inf. matriz triang. RITB" : "Falta inf. matriz triang. RGA");
    ok = 0;
    if (!informe) ErrorIrrecuperable("MRESOL");
    return;
  }
  Factor f;
  if (!f.abre()) {
    ok = 0;
    ErrorIrrecuperable("MRESOL");
    return;
  }
  const int r = RESOL(f);
  f.cierra();
  if (r == kInterrumpido) {
    ok = 0;
    return;
  }
  if (r != 0) {
    ok = 0;
    if (!informe) ErrorIrrecuperable("MRESOL");
  }
}

namespace analisis {

int resuelveConFactor(double* x) {
  if (Contadores.NEQ == 0) return kHecho;
  if (!hayFactor()) return kFallo;
  Factor f;
  if (!f.abre()) return kFallo;
  const int r = resuelve(f, x, Mensajes::Desplazamientos);
  f.cierra();
  return r;
}

}  // namespace analisis

namespace {

// The factor of the sensitivities opened: false after the report of a missing one (errors file)
// or the unrecoverable error of a factor that cannot be read.
bool abreFactorSensibilidades(Factor& f) {
  if (!hayFactor()) {
    errores({" ** ERROR ** En sensibilidades", "    Falta informacion de matriz triangularizada"});
    return false;
  }
  if (!f.abre()) {
    ErrorIrrecuperable("MSENSI");
    return false;
  }
  return true;
}

// Right-hand sides read and solved together, so many that the factor is read once for all of them.
constexpr int kRegistrosPorTanda = 64;

}  // namespace

void MSENSI(int entrada, int salida, int cuantos) {
  const auto& c = Contadores;
  Factor f;
  if (!abreFactorSensibilidades(f)) return;
  const std::size_t neq = static_cast<std::size_t>(c.NEQ), cabeza = 3 * sizeof(std::int32_t);
  const std::size_t bytes = cabeza + neq * sizeof(double);
  auto falla = [&] {
    f.cierra();
    ErrorIrrecuperable("MSENSI");
  };
  const std::size_t tanda = static_cast<std::size_t>(std::clamp(cuantos, 0, kRegistrosPorTanda));
  std::vector<unsigned char> registros(tanda * bytes);
  std::vector<double> x(neq * tanda);
  if (rt::rebobina(entrada) != 0 || rt::rebobina(salida) != 0) return falla();
  for (int k0 = 0; k0 < cuantos; k0 += kRegistrosPorTanda) {
    const int nv = std::min(kRegistrosPorTanda, cuantos - k0);
    for (int v = 0; v < nv; ++v) {
      unsigned char* r = registros.data() + static_cast<std::size_t>(v) * bytes;
      std::size_t leidos = 0;
      if (rt::leeRegistro(entrada, r, bytes, &leidos) != 0 || leidos < bytes) return falla();
      for (std::size_t q = 0; q < neq; ++q)
        std::memcpy(&x[q * nv + v], r + cabeza + q * sizeof(double), sizeof(double));
    }
    if (resuelve(f, x.data(), Mensajes::Ninguno, nv, static_cast<std::size_t>(nv)) != kHecho) return falla();
    for (int v = 0; v < nv; ++v) {
      unsigned char* r = registros.data() + static_cast<std::size_t>(v) * bytes;
      for (std::size_t q = 0; q < neq; ++q)
        std::memcpy(r + cabeza + q * sizeof(double), &x[q * nv + v], sizeof(double));
      if (rt::escribeRegistro(salida, r, bytes) != 0) return falla();
    }
  }
  f.cierra();
}

bool MSENSI(double* x, int nv, std::size_t ldx) {
  if (nv < 1 || Contadores.NEQ == 0) return true;
  Factor f;
  if (!abreFactorSensibilidades(f)) return false;
  const int r = resuelve(f, x, Mensajes::Ninguno, nv, ldx);
  f.cierra();
  if (r != kHecho) ErrorIrrecuperable("MSENSI");
  return r == kHecho;
}

bool FactorEnUnBloque() { return Contadores.NBLOQS <= 1 && hayFactor(); }

bool MSENSIGrupos(std::size_t grupos, int hilos,
                  const std::function<bool(std::size_t g, int hilo, const ResuelveGrupo& resuelve)>& haz) {
  if (grupos == 0) return true;
  Factor f;
  if (Contadores.NEQ > 0 && !abreFactorSensibilidades(f)) return false;
  // The calling thread: the sweeps with their progress and interruption, a failure reported.
  const ResuelveGrupo propio = [&f](double* x, int nv, std::size_t ldx) {
    if (nv < 1 || Contadores.NEQ == 0) return true;
    if (resuelve(f, x, Mensajes::Ninguno, nv, ldx) == kHecho) return true;
    ErrorIrrecuperable("MSENSI");
    return false;
  };
  const std::size_t n = f.varios() ? 1 : std::min<std::size_t>(static_cast<std::size_t>(std::max(hilos, 1)), grupos);
  bool ok = true;
  if (n <= 1) {
    for (std::size_t g = 0; g < grupos && ok; ++g) ok = haz(g, 0, propio);
    f.cierra();
    return ok;
  }
  // The other threads sweep the block where it stands, without progress (the sweeps of memory
  // cannot fail); the groups are handed out one at a time as each thread comes back for more.
  // The same sweeps as `resuelve` takes for the same vectors.
  const double* const a = f.bloque();
  const int* const loco = f.perfil();
  const ResuelveGrupo ajeno = [a, loco](double* x, int nv, std::size_t ldx) {
    const auto& c = Contadores;
    if (nv < 1 || c.NEQ == 0) return true;
    if (nv == 1 && ldx == 1)
      return barridoAdelante(a, c.NEQB, c.ANCHOBANDA, c.NEQ, loco, x, {}) == kHecho &&
             barridoAtras(a, c.NEQB, c.ANCHOBANDA, c.NEQ, loco, x, {}) == kHecho;
    return barridoAdelanteVarios(a, c.NEQB, c.ANCHOBANDA, c.NEQ, x, nv, ldx, {}) == kHecho &&
           barridoAtrasVarios(a, c.NEQB, c.ANCHOBANDA, c.NEQ, x, nv, ldx, {}) == kHecho;
  };
  std::atomic<std::size_t> siguiente{0};
  std::atomic<bool> parar{false};
  auto trabaja = [&](int hilo) {
    const ResuelveGrupo& r = hilo == 0 ? propio : ajeno;
    while (!parar.load(std::memory_order_relaxed)) {
      const std::size_t g = siguiente.fetch_add(1);
      if (g >= grupos) return;
      if (!haz(g, hilo, r)) parar = true;
    }
  };
  EnHilos(static_cast<int>(n), trabaja);
  f.cierra();
  return !parar;
}

}  // namespace korvane

// Factorisation of the band matrix, and the node and degree of freedom of an equation.
#include <algorithm>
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
#include "platform/rt/unidades.h"

namespace korvane {

using namespace analisis;

namespace {

int informesPivote = 0;  // zero-pivot reports since start-up

void informePivote(double pivote, int ecuacionBloque, int bloque, int ecuacionGlobal) {
  if (!Solver.informaPivotes) return;
  const bool caja = AvisosPivote != 0;
  if (!caja && informesPivote >= 100) return;
  ++informesPivote;
  int nudo = 0, gdl = 0;
  mNudoGDLL(ecuacionGlobal, nudo, gdl);
  static const char* nombres[6] = {"DX", "DY", "DZ", "GX", "GY", "GZ"};
  const std::string nombreGdl = gdl >= 1 && gdl <= 6 ? nombres[gdl - 1] : "  ";
  // What it means for the structure first, then where the factorisation met it.
  AVISOT(caja ? "SEGUIR" : "IFERR", "** ERROR ** " + mecanismo(ecuacionGlobal));
  avisos(caja ? "SEGUIR" : "IFERR",
         {"** ERROR ** En la triangularización de la matriz de rigidez",
          "   Pivote <= 0 (" + num(pivote, "EN12.3") + ")",
          "   Ecuación" + ent(ecuacionGlobal, 6) + " global. Ecuación" + ent(ecuacionBloque, 6) +
              " del bloque" + ent(bloque, 4),
          "   Corresponde al GDL " + nombreGdl + " del nudo " + ent(nudo, 6)},
         80);
}

}  // namespace

void mNudoGDLL(int ecuacion, int& nudo, int& gdl) {
  if (!existe("NUDI")) {
    if (AvisosPivote) AVISO1("SEGUIR", "Falta informacion de numeracion de nudos");
    return;
  }
  if (!existe("NECU")) {
    if (AvisosPivote) AVISO1("SEGUIR", "Falta informacion de los números de ecuaciones");
    return;
  }
  const int numax = elementos("NUDI"), filas = extension1("NECU");
  const int* nudi = E(busca("NUDI"));
  const int* necu = E(busca("NECU"));
  for (int n = 1; n <= numax; ++n) {
    const int r = nudi[n - 1];
    if (r < 1 || r > filas) continue;
    for (int j = 1; j <= 6; ++j)
      if (necu[(r - 1) + filas * (j - 1)] == ecuacion) {
        nudo = n;
        gdl = j;
        return;
      }
  }
}

namespace {

constexpr const char* kPrimeraLinea = "** ERROR ** en la factorización de la matriz de rigidez";

// Units of the blocked factorisation.
struct ArchivosFactor {
  int ribl = 0, aux1 = 0, aux2 = 0, ritb = 0;
};

// Reads one block array of neqb x band values; the status of the file layer, or 1 when the
// record is shorter.
int leeBloque(int unidad, VectorBloque& a) {
  std::size_t leidos = 0;
  const std::size_t bytes = a.size() * sizeof(double);
  const int s = rt::leeRegistro(unidad, a.data(), bytes, &leidos);
  if (s != 0) return s;
  return leidos == bytes ? 0 : 1;
}

void falloRIBL(int estado, int unidad, int bloque) {
  avisos("SEGUIR",
         {kPrimeraLinea,
          "   Error en lectura del archivo RIBL (IOSTAT =" + ent(estado, 4) + ")",
          "   Unidad:" + ent(unidad, 4) + ", para el bloque:" + ent(bloque, 4)},
         80);
}

void falloAUX(int estado, int leer, int escribir) {
  avisos("SEGUIR",
         {kPrimeraLinea, "   Error en lectura archivos AUX1 y AUX2 (IOSTAT =" + ent(estado, 4),
          "   Unidades: " + ent(leer, 4) + " y " + ent(escribir, 4)},
         80);
}

// The blocked reduction: block kb in rga, each following block that its band reaches in rgb,
// the partly reduced ones carried by the work files, every factorised block with its profile
// written to RITB. kHecho, kFallo (message written) or kInterrumpido; pivMin the smallest pivot
// met in any block.
int factorizaArchivos(ArchivosFactor u, double& pivMin, bool& singular, int informarTodos) {
  const auto& c = Contadores;
  auto& bq = bloques();
  const int neqb = c.NEQB, banda = c.ANCHOBANDA, neq = c.NEQ, nbloqs = c.NBLOQS;
  // Blocks that the band of one block reaches.
  const int nbb = banda <= 1 ? 0 : (banda - 2) / neqb + 1;
  std::vector<int> loco(static_cast<std::size_t>(neqb + banda - 1));
  std::vector<char> malo(static_cast<std::size_t>(neqb));
  TrabajoPaneles trabajo;
  // The diagonal of every block as the assembly left it, kept from the pass that reads the
  // block from RIBL until its own reduction: the blocks between them take one slot each.
  const std::size_t ranuras = static_cast<std::size_t>(nbb) + 1;
  std::vector<double> diagonales(ranuras * static_cast<std::size_t>(neqb));
  auto diagonal = [&](int bloque) {
    return diagonales.data() + static_cast<std::size_t>(bloque) % ranuras * neqb;
  };
  auto guardaDiagonal = [&](int bloque, const VectorBloque& a) {
    std::copy(a.begin(), a.begin() + neqb, diagonal(bloque));
  };
  const std::size_t bytesBloque = bq.rga.size() * sizeof(double);
  std::vector<std::int32_t> perfil(loco.size());
  int leer = u.aux1, escribir = u.aux2;
  bool primero = true;
  // The pages of each record of RITB are taken while its block is reduced.
  const long long bytesRitb =
      static_cast<long long>(bytesBloque + perfil.size() * sizeof(std::int32_t)) + 8;
  PaginasAnticipadas anticipo(rt::archivoDeUnidad(u.ritb));
  for (int kb = 1; kb <= nbloqs; ++kb) {
    const int inicio = (kb - 1) * neqb;
    anticipo.pide((kb - 1) * bytesRitb, kb * bytesRitb);
    if (kb == 1 || nbb == 0) {
      if (const int s = leeBloque(u.ribl, bq.rga); s != 0) {
        falloRIBL(s, u.ribl, kb);
        return kFallo;
      }
      guardaDiagonal(kb, bq.rga);
    } else if (nbb == 1) {
      bq.rga.swap(bq.rgb);
    } else {
      if (rt::rebobina(leer) != 0 || rt::rebobina(escribir) != 0) {
        falloAUX(1, leer, escribir);
        return kFallo;
      }
      if (const int s = leeBloque(leer, bq.rga); s != 0) {
        falloAUX(s, leer, escribir);
        return kFallo;
      }
    }
    perfilBloque(bq.rga.data(), neqb, banda, loco.data());
    double pivBloque = 0.0;
    const int r = factorizaBloque(
        bq.rga.data(), neqb, banda, neq, loco.data(), diagonal(kb), Solver.tolPivoteRelativa,
        informarTodos, pivBloque, singular, malo.data(),
        [&](double p, int q) { informePivote(p, q, kb, inicio + q); },
        [&](int q) {
          estado("Factorización, bloque " + ent(kb, 4) + "/" + ent(nbloqs, 4) + ", ecuación " + ent(q, 6) + "/" +
                 ent(std::min(neqb, neq - inicio), 6));
          return sigue();
        },
        inicio, Solver.anchoPanel, &trabajo);
    if (r == kInterrumpido) return kInterrumpido;
    if (primero || pivBloque < pivMin) pivMin = pivBloque;
    primero = false;
    if (!sigue()) return kInterrumpido;
    // What the block's rows give to the following blocks, formed once for all of them.
    const bool paneles = reduccionPorPaneles(banda);
    if (kb < nbloqs && paneles)
      multiplicadoresVentana(bq.rga.data(), neqb, banda, neq, inicio, malo.data(), trabajo);
    for (int d = 1; d <= nbb; ++d) {
      const int m = kb + d;
      if (m > nbloqs) break;
      const bool deTrabajo = kb > 1 && d < nbb;
      if (const int s = leeBloque(deTrabajo ? leer : u.ribl, bq.rgb); s != 0) {
        if (deTrabajo) falloAUX(s, leer, escribir);
        else falloRIBL(s, u.ribl, m);
        return kFallo;
      }
      if (!deTrabajo) guardaDiagonal(m, bq.rgb);
      const int cuenta = std::min(neqb, neq - (m - 1) * neqb);
      auto progreso = [&](int q) {
        estado("Factorización, reducción del bloque " + ent(kb, 4) + ", ecuación " + ent(q, 8) + " de" + ent(cuenta, 8));
        return sigue();
      };
      const int acoplado =
          paneles ? acoplaBloque(trabajo, bq.rgb.data(), neqb, banda, neq, inicio, d, progreso)
                  : acoplaBloqueColumnas(bq.rga.data(), bq.rgb.data(), neqb, banda, neq,
                                         loco.data(), malo.data(), inicio, d, progreso);
      if (acoplado != kHecho) return kInterrumpido;
      if (nbb > 1) {
        if (const int s = rt::escribeRegistro(escribir, bq.rgb.data(), bytesBloque); s != 0) {
          falloAUX(s, leer, escribir);
          return kFallo;
        }
      }
      if (!sigue()) return kInterrumpido;
    }
    if (nbb > 1) {
      if (const int s = rt::vacia(escribir); s != 0) {
        falloAUX(s, leer, escribir);
        return kFallo;
      }
      std::swap(leer, escribir);
    }
    // The factored block and its profile go to the file as one record, without a copy.
    std::copy(loco.begin(), loco.end(), perfil.begin());
    const rt::TrozoEscritura trozos[] = {{bq.rga.data(), bytesBloque},
                                         {perfil.data(), perfil.size() * sizeof(std::int32_t)}};
    anticipo.espera();
    int s = rt::escribeRegistro(u.ritb, trozos);
    if (s == 0) s = rt::vacia(u.ritb);
    if (s != 0) {
      avisos("SEGUIR",
             {kPrimeraLinea,
              "   Fallo en escritura del archivo RITB, para el bloque:" + ent(kb, 4),
              "   (unidad:" + ent(u.ritb, 4) + ", IOSTAT =" + ent(s, 4)},
             80);
      return kFallo;
    }
  }
  return kHecho;
}

// The outcome of a factorisation of nbloqs blocks: the error code, and the factor kept only
// when it is whole and regular (half a factor is no factor: nothing may be solved with it).
void terminaFactor(int r, bool singular, int nbloqs, int& ok, int& error, int modoFallo) {
  auto& bq = bloques();
  const auto& c = Contadores;
  bq.factorValido = false;
  if (r == kHecho && !singular) {
    bq.factorValido = true;
    bq.neqb = c.NEQB;
    bq.banda = c.ANCHOBANDA;
    bq.nbloqs = nbloqs;
    return;
  }
  ok = 0;
  error = r == kInterrumpido ? 3 : r != kHecho ? 1 : 2;
  if (error == 1 && !modoFallo) ErrorIrrecuperable("MTRIAN");
}

// Deletes the registration of a logical name when it exists; false on a failure of the table.
bool borraSiHay(std::string_view nombre) {
  int hay = 0;
  return EXISTF(nombre, hay) == 0 && (!hay || BORRAF(nombre) == 0);
}

// The factorisation of several blocks: RIBL to RITB through AUX1 and AUX2.
void factorizaVariosBloques(double& pivMin, int& ok, int modoFallo, int& error,
                            int informarTodos) {
  const auto& c = Contadores;
  auto& bq = bloques();
  bq.factorValido = false;
  int hay = 0;
  if (EXISTF("RIBL", hay) != 0 || !hay) {
    avisos("SEGUIR", {"***ERROR () En triangularizacion", "   Falta la matriz de rigidez RIBL"},
           60);
    borraSiHay("AUX2");
    borraSiHay("AUX1");
    borraSiHay("RITB");
    ok = 0;
    error = 1;
    if (!modoFallo) ErrorIrrecuperable("MTRIAN");
    return;
  }
  if (!borraSiHay("RITB") || !borraSiHay("AUX1") || !borraSiHay("AUX2")) {
    ErrorIrrecuperable("MTRIAN");
    error = 1;
    return;
  }
  const std::size_t tam = static_cast<std::size_t>(c.NEQB) * c.ANCHOBANDA;
  try {
    // Every block is read whole into them before it is used.
    bloqueParaLeer(bq.rga, tam);
    bloqueParaLeer(bq.rgb, tam);
  } catch (const std::bad_alloc&) {
    bq.rga.clear();
    bq.rgb.clear();
    ErrorIrrecuperable("MTRIAN");
    error = 1;
    return;
  }
  const int largo = static_cast<int>(std::min<std::size_t>(2 * tam, 2000000000));
  const int largoRitb = static_cast<int>(
      std::min<std::size_t>(2 * tam + c.NEQB + c.ANCHOBANDA - 1, 2000000000));
  ArchivosFactor u;
  bool abiertos = ABRE("RIBL", "U", u.ribl) == 0 && CREAF("AUX1", "U", u.aux1, largo) == 0 &&
                  CREAF("AUX2", "U", u.aux2, largo) == 0 &&
                  CREAF("RITB", "U", u.ritb, largoRitb) == 0;
  int r = kFallo;
  bool singular = false;
  if (abiertos) r = factorizaArchivos(u, pivMin, singular, informarTodos);
  // The scratch files end with the factorisation; a factor that is not whole is no factor.
  bool liberados = borraSiHay("AUX2") && borraSiHay("AUX1") && borraSiHay("RIBL");
  if (r == kHecho && !singular) liberados = CIERRA("RITB") == 0 && liberados;
  else liberados = borraSiHay("RITB") && liberados;
  // The buffers keep their storage for the solution, which reads the factor's blocks into rga,
  // and for the next assembly.
  bq.rga.clear();
  bq.rgb.clear();
  if (!abiertos || !liberados) {
    ok = 0;
    error = 1;
    ErrorIrrecuperable("MTRIAN");
    return;
  }
  terminaFactor(r, singular, c.NBLOQS, ok, error, modoFallo);
}

}  // namespace

void MTRIAN(double& pivMin, int& ok, int modoFallo, int& error, int informarTodos) {
  error = 0;
  const auto& c = Contadores;
  if (c.NEQ == 0) return;
  aplicaHilosSolver(static_cast<double>(c.NEQ) * c.ANCHOBANDA * c.ANCHOBANDA, c.ANCHOBANDA);
  auto& bq = bloques();
  if (c.NBLOQS > 1) return factorizaVariosBloques(pivMin, ok, modoFallo, error, informarTodos);
  const std::size_t tam = static_cast<std::size_t>(c.NEQB) * c.ANCHOBANDA;
  if (bq.rga.size() != tam) {
    avisos("SEGUIR", {"***ERROR () En triangularizacion", "   Falta la matriz de rigidez RIBL"},
           60);
    ok = 0;
    error = 1;
    if (!modoFallo) ErrorIrrecuperable("MTRIAN");
    return;
  }
  if (!borraSiHay("RITB")) {
    ErrorIrrecuperable("MTRIAN");
    error = 1;
    return;
  }
  const int pLoco = creaC("LOCO", "E", c.NEQB + c.ANCHOBANDA - 1, 1, 1, "MTRIAN");
  if (!pLoco) {
    error = 1;
    return;
  }
  bq.factorValido = false;
  perfilBloque(bq.rga.data(), c.NEQB, c.ANCHOBANDA, E(pLoco));
  bool singular = false;
  std::vector<char> malo(static_cast<std::size_t>(c.NEQB));
  const int r = factorizaBloque(
      bq.rga.data(), c.NEQB, c.ANCHOBANDA, c.NEQ, E(pLoco), nullptr, Solver.tolPivoteRelativa,
      informarTodos, pivMin, singular, malo.data(), [](double p, int q) { informePivote(p, q, 1, q); },
      [](int q) {
        estado("Factorización, bloque " + ent(1, 4) + "/" + ent(Contadores.NBLOQS, 4) + ", ecuación " + ent(q, 6) +
               "/" + ent(Contadores.NEQB, 6));
        return sigue();
      },
      0, Solver.anchoPanel);
  bq.rgb.clear();
  // The factor stays until the next factorisation: the solution and the sensitivity solves
  // read it as often as they need.
  terminaFactor(r, singular, 1, ok, error, modoFallo);
}

}  // namespace korvane

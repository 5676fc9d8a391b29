// The reference-counted opening of the in-memory catalogue and its arrays in the work store.
#include <algorithm>
#include <string>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "sections/sections.h"

namespace korvane {

namespace {

// Keeps one in-memory catalogue open for nested users and remembers where its arrays start. PERFIL
// counts the openings and calls PERMEM only when the first one creates the arrays or the last
// close deletes them. PERMEM caches the start indices beside a watched word, and its BUSC order
// trusts the cache until the registry says that the word has moved. The level, the word and the
// indices are shared by the whole program.
int gNivel = 0;
int gPalabra = 0;  // watched word in the memory-move registry, 0 when not registered
IndicesCatalogo gIndices;

constexpr const char* kNombres[] = {"PRPE", "IPER", "IPRO", "IDUN", "IREL", "LCON"};

// Start indices count elements of their own array, so they are brought to 4-byte words before
// comparison: two for D and A8, three for A12. The highest start is watched. PRPE = 101 counts as
// 202 and IPER = 70 as 210.
int palabraVigilada(const IndicesCatalogo& i) {
  return std::max({i.LCON, i.IREL, i.IPRO, 2 * i.IDUN, 2 * i.PRPE, 3 * i.IPER});
}

void operacionNoValida(std::string_view rutina, std::string_view op) {
  if (IFERR != 0) {
    rt::escribeLinea(IFERR, " **ERROR**");
    rt::escribeLinea(IFERR, " Operacion *" + std::string(op) + "* no valida");
  }
  ErrorIrrecuperable(rutina);
}

int fallaPERMEM() {
  ErrorIrrecuperable("PERMEM");
  return 1;
}

int busca(IndicesCatalogo& i) {
  // The pointers follow the order of kNombres; changing one list alone would store an index under
  // the wrong array.
  int* destino[] = {&i.PRPE, &i.IPER, &i.IPRO, &i.IDUN, &i.IREL, &i.LCON};
  for (int k = 0; k < 6; ++k)
    if (BUSCA(kNombres[k], *destino[k]) != 0) return 1;
  return 0;
}

}  // namespace

int NivelCatalogo() { return gNivel; }

// Nothing is deleted or withdrawn from the registry here, so the store must have been cleared
// already.
void ReiniciaNivelCatalogo() {
  gNivel = 0;
  gPalabra = 0;
  gIndices = IndicesCatalogo{};
}

int PERMEM(std::string_view op, IndicesCatalogo& ind, int& NEMAX, int& NPMAX, int& NRMAX) {
  NEMAX = kMaxEntradasCatalogo;
  NPMAX = kMaxPropiedadesCatalogo;
  NRMAX = kMaxRelacionesCatalogo;
  int flag = 0;
  if (mismaPalabra(op, "ABRE")) {
    std::string p1, p2;
    // The caller's prefix pair is saved and put back after the arrays have been created under the
    // catalogue's own pair.
    if (COGPREF(p1, p2) != 0 || PONPREF("####", "####") != 0) return fallaPERMEM();
    IndicesCatalogo i;
    if (CREA("PRPE", "D", NEMAX, NPMAX, 1, i.PRPE) != 0 || CREA("IPER", "A12", NEMAX, 1, 1, i.IPER) != 0 ||
        CREA("IPRO", "A4", NPMAX, 1, 1, i.IPRO) != 0 || CREA("IDUN", "A8", NPMAX, 1, 1, i.IDUN) != 0 ||
        CREA("IREL", "A4", NRMAX, 2, 1, i.IREL) != 0 || CREA("LCON", "L", NEMAX, 1, 1, i.LCON) != 0)
      return fallaPERMEM();
    gPalabra = palabraVigilada(i);
    MOVIMD("PERMEM", "PPMD", gPalabra, flag);
    if (PONPREF(p1, p2) != 0) return fallaPERMEM();
    gIndices = ind = i;
    return 0;
  }
  if (mismaPalabra(op, "CIER")) {
    for (const char* n : {"LCON", "IREL", "IDUN", "IPRO", "IPER", "PRPE"})
      if (BORRA(n) != 0) return fallaPERMEM();
    if (gPalabra != 0) {
      MOVIMD("PERMEM", "QPMD", gPalabra, flag);
      // With the word at 0, a later BUSC cannot use the old indices and has to look the arrays up
      // by name.
      gPalabra = 0;
    }
    return 0;
  }
  if (mismaPalabra(op, "BUSC")) {
    if (gPalabra != 0) {
      MOVIMD("PERMEM", "IMMD", gPalabra, flag);
      if (flag != 1) {
        ind = gIndices;
        return 0;
      }
    }
    IndicesCatalogo i;
    if (busca(i) != 0) return fallaPERMEM();
    // The old word is withdrawn before the new position is registered, so that one word at a time
    // stays watched.
    if (gPalabra != 0) MOVIMD("PERMEM", "QPMD", gPalabra, flag);
    gPalabra = palabraVigilada(i);
    MOVIMD("PERMEM", "PPMD", gPalabra, flag);
    gIndices = ind = i;
    return 0;
  }
  operacionNoValida("PERMEM", op);
  return 1;
}

int PERFIL(std::string_view op) {
  IndicesCatalogo ind;
  int a = 0, b = 0, c = 0;
  if (mismaPalabra(op, "ABRE")) {
    ++gNivel;
    if (gNivel == 1) return PERMEM("ABRE", ind, a, b, c);
    return 0;
  }
  if (mismaPalabra(op, "CIER")) {
    const int antes = gNivel--;
    // Only the step from 1 to 0 deletes the arrays; after two openings the first close just lowers
    // the level to 1.
    if (gNivel == 0) return PERMEM("CIER", ind, a, b, c);
    if (antes <= 0 && IFERR != 0) {
      rt::escribeLinea(IFERR, " * ATENCION * (en sub. PERFIL)");
      rt::escribeLinea(IFERR, " Operacion *CIER* no valida");
      rt::escribeLinea(IFERR, " Nivel " + std::to_string(gNivel));
    }
    return 0;
  }
  operacionNoValida("PERFIL", op);
  return 1;
}

}  // namespace korvane

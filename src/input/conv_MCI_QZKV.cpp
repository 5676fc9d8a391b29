// Conversion of the analysis model into the program-side arrays: coordinates by node number,
// one element table for the whole model, the bar values and the end releases.
#include <algorithm>
#include <cstdint>
#include <string>

#include "files/files.h"
#include "info/info.h"
#include "input/lecelem_interno.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using namespace modelo2;

struct Forma {
  int n1 = 0, n2 = 0, n3 = 0;
  std::string tipo;
};

bool forma(std::string_view nombre, Forma& f) {
  int palabras = 0;
  return TAMANO(nombre, f.n1, f.n2, f.n3, f.tipo, palabras) == 0;
}

bool existe(std::string_view nombre) {
  int e = 0;
  return EXISTE(nombre, e) == 0 && e == 1;
}

// The array under the current pair with exactly this type and shape: the one there is kept,
// one of another shape is replaced.
int preparaArray(std::string_view nombre, std::string_view tipo, int n1, int n2) {
  int p = 0;
  Forma f;
  if (existe(nombre) && forma(nombre, f) && mismaPalabra(f.tipo, tipo) && f.n1 == n1 &&
      f.n2 == n2 && f.n3 == 1)
    return 0;
  return CREA_C(nombre, tipo, n1, n2, 1, p);
}

void falla() {
  AVISO1("SEGUIR", "En la conversión del modelo");
  EstadoProceso = 1;
}

void errorECID(std::initializer_list<rt::Valor> linea) {
  aErrores(" **ERROR**");
  aErrores(rt::listaLibre(linea));
}

// The element worker: every group's rows into INFE, CADY and LIBE, in the order of the groups.
int ECID_MKG(int ne, int nie, int nge, bool conCADY, bool conLIBE) {
  if (PONPREF("Pemo", "90") != 0) return 1;
  int igru = 0;
  if (BUSCA("IGRU", igru) != 0) return 1;
  int infe = 0, cady = 0, libe = 0;
  {
    GuardaPar guarda;
    if (PONPREF("####", "####") != 0 || BUSCA("INFE", infe) != 0) return 1;
    if (conCADY && BUSCA("CADY", cady) != 0) return 1;
    if (conLIBE && BUSCA("LIBE", libe) != 0) return 1;
  }
  int o = 0;
  for (int g = 1; g <= nge; ++g) {
    const int t = enteroMD(igru + 4 * (g - 1)), n = enteroMD(igru + 4 * (g - 1) + 1),
              m = enteroMD(igru + 4 * (g - 1) + 3);
    if (t < 1 || t > 3) {
      errorECID({" Elementos del grupo", static_cast<long long>(g), " de tipo", " incorrecto (",
                 static_cast<long long>(t), ")"});
      return 1;
    }
    if (n == 0) continue;  // a group without elements has no rows and no arrays
    std::string nIE, nLN, nCA;
    if (NOMBRE("IE", g, nIE) != 0 || NOMBRE("LN", g, nLN) != 0 || NOMBRE("CA", g, nCA) != 0) return 1;
    Forma fie, fca, fln;
    if (!existe(nIE) || !forma(nIE, fie) || fie.n1 < n || fie.n2 < m + 4 || m + 4 > nie ||
        o + n > ne) {
      errorECID({" Faltan datos de PEMO, para convertir", " a datos de KORVANE"});
      return 1;
    }
    int ie = 0, ca = 0, ln = 0;
    if (BUSCA(nIE, ie) != 0) return 1;
    const bool hayLN = t == 2 && existe(nLN) && forma(nLN, fln) && fln.n1 >= n && fln.n2 >= 2;
    if (hayLN && BUSCA(nLN, ln) != 0) return 1;
    if (t == 1 || t == 2) {
      if (!existe(nCA) || !forma(nCA, fca) || fca.n1 < n || fca.n2 < 3) {
        errorECID({" Faltan datos de PEMO, para convertir", " a datos de KORVANE",
                   std::string_view(nCA)});
        return 1;
      }
      if (BUSCA(nCA, ca) != 0) return 1;
    }
    // Column by column: the group's rows are consecutive words of each column of both tables
    // (nothing here moves the store's arrays).
    for (int col = 1; col <= m + 4; ++col)
      std::copy_n(&enteroMD(ie + fie.n1 * (col - 1)), n, &enteroMD(infe + o + ne * (col - 1)));
    if (t == 2 && conLIBE)
      for (int col = 1; col <= 2; ++col) {
        std::int32_t* destino = &enteroMD(libe + o + ne * (col - 1));
        if (hayLN) std::copy_n(&enteroMD(ln + fln.n1 * (col - 1)), n, destino);
        else std::fill_n(destino, n, 0);
      }
    if ((t == 1 || t == 2) && conCADY)
      for (int col = 1; col <= 3; ++col)
        std::copy_n(&dobleMD(ca + fca.n1 * (col - 1)), n, &dobleMD(cady + o + ne * (col - 1)));
    o += n;
  }
  return 0;
}

}  // namespace

void MCID_QZKV() {
  BarraEstado(6, "TEXTO", "Conversión de Coordenadas ...");
  GuardaPar guarda;
  if (PONPREF("Pemo", "90") != 0) return falla();
  if (!existe("COOR") || !existe("NUDI")) {
    AVISO1("SEGUIR", "El modelo no tiene nudos que convertir");
    return falla();
  }
  Forma fc, fn;
  if (!forma("COOR", fc) || !forma("NUDI", fn)) return falla();
  const int nu = std::min(Contadores.NU, fc.n1);
  // Rows by node number up to the highest one, so that numbers with gaps keep every node in
  // its row; the rows of numbers without a node stay zero.
  const int numax = std::min(Contadores.NUMAX, fn.n1 * fn.n2 * fn.n3);
  if (nu < 1 || numax < 1 || fc.n2 < 3) {
    AVISO1("SEGUIR", "El modelo no tiene nudos que convertir");
    return falla();
  }
  {
    GuardaPar compartido;
    if (PONPREF("####", "####") != 0 || preparaArray("COOR", "D", numax, 3) != 0)
      return falla();
  }
  int pc = 0, pn = 0, kc = 0;
  if (BUSCA("COOR", pc) != 0 || BUSCA("NUDI", pn) != 0) return falla();
  {
    GuardaPar compartido;
    if (PONPREF("####", "####") != 0 || BUSCA("COOR", kc) != 0) return falla();
  }
  for (int i = 1; i <= numax; ++i) {
    const int fila = enteroMD(pn + i - 1);
    for (int j = 0; j < 3; ++j)
      dobleMD(kc + (i - 1) + numax * j) =
          fila >= 1 && fila <= nu ? dobleMD(pc + (fila - 1) + fc.n1 * j) : 0.0;
  }
}

void mcELEM_QZKV() {
  BarraEstado(6, "TEXTO", "Conversión de elementos ...");
  GuardaPar guarda;
  if (PONPREF("Pemo", "90") != 0) return falla();
  if (!existe("IGRU")) {
    AVISO1("SEGUIR", "El modelo no tiene elementos que convertir");
    return falla();
  }
  Forma fg;
  int igru = 0;
  if (!forma("IGRU", fg) || fg.n1 != 4 || BUSCA("IGRU", igru) != 0) return falla();
  const int nge = std::min(Contadores.NGE, fg.n2);
  const int ne = Contadores.NE;
  int nie = 0;
  double d = 0;
  std::string texto;
  if (inf_pc_a(0, "NIE ", nie, d, texto) != 0) return falla();
  bool barras = false, porticos = false;
  for (int g = 1; g <= nge; ++g) {
    const int t = enteroMD(igru + 4 * (g - 1));
    barras = barras || t == 1 || t == 2;
    porticos = porticos || t == 2;
    nie = std::max(nie, enteroMD(igru + 4 * (g - 1) + 3) + 4);
  }
  if (ne < 1 || nie < 1) return falla();
  {
    GuardaPar compartido;
    if (PONPREF("####", "####") != 0 || preparaArray("INFE", "E", ne, nie) != 0 ||
        (barras && preparaArray("CADY", "D", ne, 3) != 0) ||
        (porticos && preparaArray("LIBE", "E", ne, 2) != 0))
      return falla();
  }
  if (ECID_MKG(ne, nie, nge, barras, porticos) != 0) return falla();
}

void MCI_QZKV() {
  BarraEstado(6, "TEXTO", "Conversión de datos ...");
  MCID_QZKV();
  mcELEM_QZKV();
}

}  // namespace korvane

namespace korvane {

void RegistraLectorModelo2() {
  EnganchesLECDAT& h = enganchesLECDAT;
  h.elementos = MLELEM;
  h.cargas = MLCARG;
  h.combinaciones = MLCOMB;
  h.envolventes = MLENVO;
  h.conversion = [] {
    MCI_QZKV();
    return EstadoProceso != 0 ? 1 : 0;
  };
}

}  // namespace korvane

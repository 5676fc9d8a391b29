// The search of a catalogue profile by the value of one property and a design condition: the
// columns of the properties, the profiles meeting the condition, the choice by search mode.
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "sections/interno.h"
#include "sections/sections.h"

namespace korvane {

namespace {

using secciones::alErrores;

// The relations of the catalogue, one record each.
void registrosRelaciones(const Catalogo& c) {
  for (int j = 1; j <= c.NREL; ++j)
    alErrores({rt::listaLibre({" irel(", static_cast<long long>(j), "1)=", c.IREL[j - 1], " irel(",
                               static_cast<long long>(j), "2)=", c.IREL[c.NRMAX + j - 1]})});
}

// The identifier that a look-up of `p` reads: itself, or the output of the last relation
// whose input it is.
std::string equivalente(const Catalogo& c, std::string_view p) {
  std::string e = rellena(p, 4);
  for (int j = 0; j < c.NREL; ++j)
    if (c.IREL[j] == rellena(p, 4)) e = c.IREL[c.NRMAX + j];
  return e;
}

int columna(const Catalogo& c, std::string_view p, std::string& eq) {
  if (mismaPalabra(p, "PERF") || mismaPalabra(p, "CALI")) {
    eq = rellena(p, 4);
    return 0;
  }
  eq = equivalente(c, p);
  int k = -1;
  for (int i = 1; i <= c.NP; ++i)
    if (c.IPRO[i - 1] == eq) k = i;
  return k;
}

const char* palabraModo(std::string_view modo) {
  if (mismaPalabra(modo, "PSUP")) return "superior";
  if (mismaPalabra(modo, "PINF")) return "inferior";
  if (mismaPalabra(modo, "PACT")) return "igual   ";
  return nullptr;
}

}  // namespace

int SELPRO(std::string_view archivo, const Catalogo& c, std::string_view pin,
           std::string_view pout, int& kin, int& kout) {
  const std::string file = rellena(archivo, 100);
  // A property the file does not hold stops the run, with its equivalent and the pair's other
  // property named (the output side's report also dumps the relations array).
  auto falta = [&](const char* cabecera, const char* lado, std::string_view p, const std::string& eq,
                   const char* otroLado, std::string_view otra, bool vuelca) {
    alErrores({cabecera,
               std::string(" Propiedad de ") + lado + " *" + rellena(p, 4) + "* no incluida en archivo *" + file + "*",
               " Propiedad equivalente*" + eq + "*", std::string(" Propiedad de ") + otroLado + " *" + rellena(otra, 4) + "*"});
    registrosRelaciones(c);
    // What helps to find the fault: the unrecoverable error is said whatever this dump does.
    if (vuelca && IFERR != 0) static_cast<void>(VUELCA("IREL", IFERR));
    ErrorIrrecuperable("SELPRO");
    return 1;
  };
  std::string eqIn, eqOut;
  kin = columna(c, pin, eqIn);
  if (kin < 0) return falta("***ERROR**", "entrada", pin, eqIn, "salida", pout, false);
  kout = columna(c, pout, eqOut);
  if (kout < 0) return falta(" **ERROR**", "salida", pout, eqOut, "entrada", pin, true);
  return 0;
}

int ACCOND(std::string_view archivo, const Catalogo& c, std::string_view gama,
           std::string_view cond, std::vector<int>& LCON) {
  const std::string cond12 = rellena(cond, 12);
  int L = 12;
  for (char ch : cond12)
    if (ch == ' ') --L;
  LCON.assign(static_cast<std::size_t>(std::max(c.NE, 0)), 0);
  int marcados = 0;
  if (rellena(recorta(cond12), 12) == rellena(recorta(rellena(gama, 8)), 12)) {
    for (int i = 0; i < c.NE; ++i) LCON[i] = 1;
    marcados = c.NE;
  } else {
    const std::string fragmento = cond12.substr(0, static_cast<std::size_t>(std::max(L, 0)));
    for (int i = 0; i < c.NE; ++i) {
      // The label text: the range and the entry name, of which the first 12 are searched.
      const std::string etiqueta =
          rellena(std::string(recorta(rellena(gama, 8))) + std::string(recorta(c.IPER[i])), 20)
              .substr(0, 12);
      if (L < 1 || etiqueta.find(fragmento) != std::string::npos) {
        LCON[i] = 1;
        ++marcados;
      }
    }
  }
  if (marcados == 0) {
    alErrores({" ** ERROR **", "    No hay perfiles con condicion *" + cond12 + "*",
               "    en el archivo de perfiles *" + rellena(archivo, 100) + "*"});
    ErrorIrrecuperable("ACCOND");
    return 1;
  }
  return 0;
}

int ELIPER(std::string_view modo, const Catalogo& c, std::string& idperf,
           const std::vector<int>& LCON, int kin, int kout, double in, double facin,
           double& out, std::string_view archivo, std::string_view pin, std::string_view cond,
           std::string_view unidad) {
  const double t = in * facin;
  const char* palabra = palabraModo(modo);
  int f = 0;
  if (kin < 1) {
    for (int i = 1; i <= c.NE; ++i)
      if (LCON[i - 1] && c.IPER[i - 1] == rellena(idperf, 12)) f = i;
  } else if (palabra == nullptr) {
    alErrores({" **ERROR**", " Modo de busqueda *" + rellena(modo, 4) + "* no valido"});
    return 1;
  } else {
    const bool sup = mismaPalabra(modo, "PSUP"), inf = mismaPalabra(modo, "PINF");
    double mejor = sup ? 1e300 : -1e300;
    for (int i = 1; i <= c.NE; ++i) {
      if (!LCON[i - 1]) continue;
      const double v = c.valor(i, kin);
      // A value that is not a number meets no comparison.
      if (sup) {
        if (v >= 0.9999999 * t && v < mejor) mejor = v, f = i;
      } else if (inf) {
        if (v <= 1.0000001 * t && v > mejor) mejor = v, f = i;
      } else if (v >= 0.9999999 * t && v <= 1.0000001 * t) {
        f = i;
      }
    }
  }
  if (f > 0) {
    if (kout > 0) out = c.valor(f, kout);
    idperf = c.IPER[f - 1];
    return 0;
  }
  alErrores({" **ERROR**", " En el archivo *" + rellena(archivo, 100) + "*"});
  if (kin < 1) {
    alErrores({" No hay perfil con etiqueta *" + rellena(idperf, 12) + "* y condicion de diseno *" +
               rellena(cond, 12) + "*"});
  } else {
    // The value as the problem gives it, in its unit: the catalogue's own unit may be another.
    const std::string u(recorta(unidad));
    alErrores({" No hay perfil con propiedad *" + rellena(pin, 4) + "* y condicion de diseno *" +
                   rellena(cond, 12) + "*",
               rt::listaLibre({palabra, " al valor (", in, ")"}) + (u.empty() ? "" : " " + u),
               " Ningún perfil de esa condición lo cumple: elija otra condición de diseño o",
               " acote la variable de diseño."});
  }
  return 1;
}

int BUSPER(std::span<const std::string> GAMAD, std::span<const std::string> COND, int NPD,
           std::string_view modo, std::string_view pin, const double* in,
           std::string_view sysin, std::string_view pout, double* out, std::string_view sysout,
           std::span<std::string> IDPERF) {
  IndicesCatalogo ind;
  int nemax = 0, npmax = 0, nrmax = 0;
  if (PERMEM("BUSC", ind, nemax, npmax, nrmax) != 0) return 1;
  // The working units of the two properties.
  std::string magIn, magOut, uniIn, uniOut;
  const int antes = EstadoProceso;
  EstadoProceso = 0;
  BUSMAG(pin, magIn);
  if (EstadoProceso == 0) BUSMAG(pout, magOut);
  const bool sinMagnitud = EstadoProceso != 0;
  EstadoProceso = antes;
  if (sinMagnitud || UNISIS(sysin, magIn, uniIn) != 0 || UNISIS(sysout, magOut, uniOut) != 0) {
    ErrorIrrecuperable("BUSPER");
    return 1;
  }
  for (int j = 0; j < NPD; ++j) {
    const std::string archivo = ArchivoCatalogo(GAMAD[j], ".PER");
    Catalogo c;
    int estado = 1;
    if (!archivo.empty()) {
      estado = CargaCatalogoMD(archivo, "SI", c);
    } else {
      AvisoSinCatalogo(std::string(recorta(GAMAD[j])) + ".PER");
    }
    // A catalogue that is missing or read only in part has been reported by its reader; the
    // caller must not take a profile from it.
    if (estado != 0) return 1;
    int kin = 0, kout = 0;
    if (SELPRO(archivo, c, pin, pout, kin, kout) != 0) return 1;
    double facin = 1.0, facout = 1.0;
    if ((kin > 0 && FACUNI(uniIn, c.IDUN[kin - 1], facin) != 0) ||
        (kout > 0 && FACUNI(c.IDUN[kout - 1], uniOut, facout) != 0)) {
      ErrorIrrecuperable("BUSPER");
      return 1;
    }
    std::vector<int> lcon;
    if (ACCOND(archivo, c, GAMAD[j], COND[j], lcon) != 0) return 1;
    if (PERMEM("BUSC", ind, nemax, npmax, nrmax) != 0) return 1;
    for (int i = 0; i < nemax; ++i) logicoMD(ind.LCON + i) = i < c.NE ? lcon[i] : 0;
    if (ELIPER(modo, c, IDPERF[j], lcon, kin, kout, in[j], facin, out[j], archivo, pin,
               COND[j], uniIn) != 0)
      return 1;
    out[j] *= facout;
  }
  return 0;
}

}  // namespace korvane

// Combined load states: every result array of a combined state is the weighted sum of those of
// the simple states, by the coefficients ESCO (NC, NS) of the model data.
#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/comb_interno.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "programa/programa.h"

namespace korvane {

using namespace estados;

namespace {

constexpr const char* kCabecera = " ** ERROR ** En estados combinados";

// One result array of a state: its root, and the lines naming a simple state that lacks it.
struct Parte {
  const char* raiz;
  const char* falta;   // "    Falta informacion de ..."
  const char* estado;  // "    Para el estado" or "    Para el estado de cargas"
  bool lineaVacia;     // the message ends with an empty line
  Forma forma;         // shape of a combined state's array
};

// The weighted sum of the simple states into combined state k (state NS + k), for the arrays of
// one family (one, or the nodal forces with their reactions at once, with the same weight).
int combinaEstado(std::vector<Parte>& partes, int k, const char* trabajador) {
  const int ns = Contadores.NECS;
  const int n = ns + k;
  std::vector<std::string> destinos;
  for (const Parte& p : partes) {
    destinos.push_back(nombreEstado(p.raiz, n, trabajador));
    if (destinos.back().empty()) return kConFallo;
  }
  Forma esco;
  forma("ESCO", esco);
  for (int s = 1; s <= ns; ++s) {
    const int pe = inicio("ESCO", trabajador);
    if (!pe) return kConFallo;
    const double w = dobleMD(pe + (k - 1) + esco.n1 * (s - 1));
    // A coefficient that is not a number counts as not 0.
    if (w == 0.0) continue;
    std::vector<std::string> fuentes;
    std::vector<Forma> formas;
    for (const Parte& p : partes) {
      fuentes.push_back(nombreEstado(p.raiz, s, trabajador));
      if (fuentes.back().empty()) return kConFallo;
      bool roto = false;
      Forma f;
      const bool esta = hay(fuentes.back(), trabajador, roto);
      if (roto) return kConFallo;
      // A simple state's array shorter than the combined one is missing information too: its
      // values are never read past its end.
      if (!esta || !forma(fuentes.back(), f) || f.n1 < p.forma.n1 || f.n2 < p.forma.n2 ||
          f.n3 < p.forma.n3) {
        errores({kCabecera, p.falta, p.estado + ent11(s)});
        if (p.lineaVacia) errores({""});
        return kConFallo;
      }
      formas.push_back(f);
    }
    for (std::size_t a = 0; a < partes.size(); ++a) {
      const int pd = inicio(destinos[a], trabajador), po = inicio(fuentes[a], trabajador);
      if (!pd || !po) return kConFallo;
      const Forma& d = partes[a].forma;
      const Forma& o = formas[a];
      for (int e = 0; e < d.n3; ++e)
        for (int j = 0; j < d.n2; ++j)
          for (int i = 0; i < d.n1; ++i)
            dobleMD(pd + i + d.n1 * (j + d.n2 * e)) += w * dobleMD(po + i + o.n1 * (j + o.n2 * e));
    }
  }
  return kSinFallo;
}

// The common steps of a family: ESCO present and large enough, then every combined state made
// anew and summed.
int familia(const char* rutina, const char* trabajador, std::initializer_list<std::string> sinEsco,
            std::vector<Parte> partes) {
  const int ns = Contadores.NECS, nc = Contadores.NECC;
  bool roto = false;
  Forma esco;
  const bool hayEsco = hay("ESCO", rutina, roto);
  if (roto) return kConFallo;
  if (!hayEsco || !forma("ESCO", esco) || esco.n1 < nc || esco.n2 < ns) {
    errores(sinEsco);
    return kConFallo;
  }
  for (int k = 1; k <= nc; ++k) {
    for (const Parte& p : partes) {
      const std::string nombre = nombreEstado(p.raiz, ns + k, rutina);
      if (nombre.empty() || !rehace(nombre, p.forma, rutina)) return kConFallo;
    }
    if (combinaEstado(partes, k, trabajador) != kSinFallo) return kConFallo;
  }
  return kSinFallo;
}

// The shape of the array of state 1 of a family, when it exists.
bool formaPrimero(std::string_view raiz, Forma& f, const char* rutina, bool& roto) {
  const std::string nombre = nombreEstado(raiz, 1, rutina);
  if (nombre.empty()) return roto = true, false;
  return hay(nombre, rutina, roto) && forma(nombre, f);
}

// Principal values, their angle, the equivalent stress and the energy measure of a point are
// not linear in the loads: a combined state keeps the weighted sums of the components (sx, sy,
// txy and sz, which are linear) and derives the rest from them, as the stresses step does for a
// simple state. The energy factor of a point (its volume over twice its modulus) is the same in
// every state: it is taken from a weighted simple state that stresses the point.
int derivaTensionesCombinadas(int k, const Forma& f) {
  constexpr const char* kRutina = "MSTEKH";
  if (f.n1 < 10) return kSinFallo;
  const int ns = Contadores.NECS;
  bool roto = false;
  Forma fg;
  if (!hay("IGRU", kRutina, roto) || !forma("IGRU", fg)) return roto ? kConFallo : kSinFallo;
  const std::string combinado = nombreEstado("TE", ns + k, kRutina);
  if (combinado.empty()) return kConFallo;
  std::vector<std::string> simples(static_cast<std::size_t>(ns) + 1);
  for (int s = 1; s <= ns; ++s)
    if ((simples[s] = nombreEstado("TE", s, kRutina)).empty()) return kConFallo;
  Forma esco;
  forma("ESCO", esco);
  int ultimo = 0;
  for (int g = 0; g < std::min(fg.n2, Contadores.NGE); ++g) {
    const int pg = inicio("IGRU", kRutina);
    if (!pg) return kConFallo;
    const int tipo = enteroMD(pg + 4 * g), cuenta = enteroMD(pg + 4 * g + 1);
    const int primero = ultimo + 1;
    ultimo += std::max(cuenta, 0);
    if (tipo != 3) continue;
    for (int e = primero; e <= std::min(ultimo, f.n3); ++e)
      for (int j = 0; j < f.n2; ++j) {
        const long long lugar = static_cast<long long>(f.n1) * (j + static_cast<long long>(f.n2) * (e - 1));
        double energia = 0.0;
        for (int s = 1; s <= ns && energia == 0.0; ++s) {
          const int pe = inicio("ESCO", kRutina);
          if (!pe) return kConFallo;
          if (dobleMD(pe + (k - 1) + esco.n1 * (s - 1)) == 0.0) continue;
          const int po = inicio(simples[s], kRutina);
          if (!po) return kConFallo;
          const double* v = &dobleMD(po + static_cast<int>(lugar));
          const double cuadrados = v[3] * v[3] + v[4] * v[4] + v[5] * v[5];
          if (cuadrados > 0.0) energia = v[9] / cuadrados;
        }
        const int pd = inicio(combinado, kRutina);
        if (!pd) return kConFallo;
        double* v = &dobleMD(pd + static_cast<int>(lugar));
        valoresTension(v, v[5], energia);
      }
  }
  return kSinFallo;
}

}  // namespace

int MSDESE() {
  const int neq = Contadores.NEQ;
  if (neq == 0) return kSinFallo;
  return familia("MSDESE", "MSDEKH",
                 {kCabecera, "    Falta informacion de coeficientes de ponderacion",
                  "    durante el calculo de desplazamientos"},
                 {{"DE", "    Falta informacion de desplazamientos", "    Para el estado", true,
                   {std::max(neq, 1), 1, 1}}});
}

int MSESFE() {
  // A model without bars has no element forces to combine, and nothing is missing.
  if (!Contadores.hayBNAE && !Contadores.hayBNRE) return kSinFallo;
  bool roto = false;
  Forma f;
  if (!formaPrimero("ES", f, "MSESFE", roto)) {
    if (roto) return kConFallo;
    errores({" * ATENCION * En estados combinados", "   No hay informacion de esfuerzos"});
    return kSinFallo;
  }
  return familia("MSESFE", "MSESKH",
                 {kCabecera, "    Falta informacion de los coeficientes de ponderacion",
                  "    Durante el calculo de esfuerzos en elementos"},
                 {{"ES", "    Falta informacion de esfuerzos", "    Para el estado de cargas",
                   false, f}});
}

int MSTENE() {
  if (!Contadores.hayEPTP && !Contadores.hayEPDP) return kSinFallo;
  bool roto = false;
  Forma f;
  if (!formaPrimero("TE", f, "MSTENE", roto)) {
    if (roto) return kConFallo;
    errores({" * ATENCION * En estados combinados", "   No hay informacion de tensiones"});
    return kSinFallo;
  }
  if (familia("MSTENE", "MSTEKH",
              {kCabecera, "    Falta informacion de los coeficientes de ponderacion",
               "    Durante el calculo de tensiones en elementos"},
              {{"TE", "    Falta informacion de tensiones", "    Para el estado de cargas",
                false, f}}) != kSinFallo)
    return kConFallo;
  for (int k = 1; k <= Contadores.NECC; ++k)
    if (derivaTensionesCombinadas(k, f) != kSinFallo) return kConFallo;
  return kSinFallo;
}

int MSFNUE() {
  const int neq = Contadores.NEQ, nr = Contadores.NR;
  return familia("MSFNUE", "MSFUKH",
                 {kCabecera, "    Falta informacion de coeficientes de ponderacion",
                  "    Durante el calculo de fuerzas en nudos"},
                 {{"FU", "    Falta informacion de fuerzas en nudos", "    Para el estado", false,
                   {std::max(neq + nr, 1), 1, 1}},
                  {"RE", "    Falta informacion de reacciones", "    Para el estado", false,
                   {std::max(nr, 1), 1, 1}}});
}

int COMBI(int flag) {
  if (Contadores.NECC < 1) {
    if (flag != 0) evolucion(" * ATENCION * No existen estados combinados");
    return kSinFallo;
  }
  BarraEstado(6, "TEXTO", "Estados combinados ...");
  // The arrays are made anew: the result services look theirs up again.
  RenuevaServiciosResultados();
  for (int (*f)() : {MSDESE, MSESFE, MSTENE, MSFNUE}) {
    if (f() == kSinFallo) continue;
    // A family that failed, or a store failure inside one: the step fails in both modes.
    if (flag == 0) ErrorIrrecuperable("COMBI");
    EstadoProceso = 1;
    return kConFallo;
  }
  return kSinFallo;
}

}  // namespace korvane

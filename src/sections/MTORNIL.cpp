// Bolt sizing of the bar ends of bolted angle towers: the bolt data of the catalogue profile of
// each design property and the count of bolts that carries the largest axial end force.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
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

int falla(const char* rutina) {
  ErrorIrrecuperable(rutina);
  return 1;
}

}  // namespace

int TornillosExtremo(double N, double d, double t, double sigt, double ks, double kb,
                     double sigb, int planos, bool par, double& Vs, double& Vb) {
  Vs = planos * ks * d * d * 0.785398 * sigb;
  Vb = kb * d * t * (sigt <= sigb ? sigt : sigb);
  const double Vc = Vb <= Vs ? Vb : Vs;
  if (!(Vc > 0.0)) return -1;
  const double cociente = std::trunc(std::fabs(N) / Vc);
  int n = static_cast<int>(cociente) + 1;
  if (par) {
    if (cociente <= 0.0) n = 2;
    // An odd count goes up to the next even one (single precision, as the count is small).
    const float mitad = static_cast<float>(n) * 0.5f;
    if (mitad - std::floor(mitad) > 0.1f) ++n;
  }
  return n;
}

int ETORNIL(std::span<int> NTOR, int NE, std::span<const std::string> GAMAD,
            std::span<const std::string> COND, int NPD, std::span<double> DTOR,
            std::span<double> EPER, std::span<double> BPER) {
  for (int e = 0; e < NE; ++e) NTOR[e] = 0;
  std::string tiptor;
  if (LECMDA1("TIPTOR", tiptor) != 0) return falla("ETORNIL");
  tiptor = rellena(tiptor, 8);
  const std::string sistema = paramsControl.SISUNI;
  double fcm = 1.0, fkp = 1.0;
  if (FACSIS("CM", sistema, fcm) != 0 || FACSIS("KP", sistema, fkp) != 0) return falla("ETORNIL");
  double ks = 0.0, kb = 0.0, sigr = 0.0;
  const std::string clase = tiptor.substr(0, 3), grado = tiptor.substr(4, 2);
  if (clase == "ORD") ks = 0.65, kb = 2.0;
  else if (clase == "CAL") ks = 0.8, kb = 2.5;
  if (grado == "4t") sigr = 2400.0;
  else if (grado == "5t") sigr = 3000.0;
  if (ks == 0.0 || sigr == 0.0) {
    alErrores({" **ERROR**", " Tipo de tornillo *" + tiptor + "* no valido"});
    return falla("ETORNIL");
  }
  const double sigb = sigr * fkp / (fcm * fcm);

  int ent[64] = {0};
  double dob[64] = {0.0};
  std::string texto;
  // The bolt data of the profile of each design property: the catalogue profile with the
  // largest area not above its current one. The label found is the search's own: the profile
  // chosen for the design stays as it is.
  for (int j = 1; j <= NPD; ++j) {
    if (Inf_elems(-j, "KGKD", ent, dob, texto) != 0) return falla("ETORNIL");
    const int g = ent[0];
    if (Inf_elems(-g, "A", ent, dob, texto) != 0) return falla("ETORNIL");
    const double A = dob[0];
    struct Dato {
      const char* id;
      std::span<double> destino;
    } const datos[] = {{"d", DTOR}, {"e", EPER}, {"b", BPER}};
    for (const Dato& x : datos) {
      std::string etiqueta = std::string(12, ' ');
      double salida = 0.0;
      if (BUSPER(GAMAD.subspan(j - 1, 1), COND.subspan(j - 1, 1), 1, "PINF", "A", &A, sistema,
                 x.id, &salida, sistema, std::span<std::string>(&etiqueta, 1)) != 0)
        return falla("ETORNIL");
      x.destino[j - 1] = salida;
    }
  }

  int nhc = 0;
  if (inf_esfs(0, 0, "NHC", nhc, dob) != 0) return falla("ETORNIL");
  for (int lc = 1; lc <= nhc; ++lc) {
    for (int e = 1; e <= NE; ++e) {
      if (Inf_elems(e, "TIPE", ent, dob, texto) != 0) return falla("ETORNIL");
      int codigo = ent[0];
      if (codigo == 0) {
        NTOR[e - 1] = 0;
        continue;
      }
      if (Inf_elems(e, "SIGT", ent, dob, texto) != 0) return falla("ETORNIL");
      const double sigt = dob[0];
      if (Inf_elems(e, "KPD", ent, dob, texto) != 0) return falla("ETORNIL");
      const int k = ent[0];
      if (k < 1 || k > NPD) {
        alErrores({" **ERROR**", " Elemento " + std::to_string(e) + " sin propiedad de diseño"});
        return falla("ETORNIL");
      }
      int n = 0;
      double N = 0.0;
      if (inf_esfs(e, lc, "FX1", n, &N) != 0) return falla("ETORNIL");
      int i1 = 0, i2 = 0, i3 = 0, i4 = 0;
      if (CODI4E(i1, i2, i3, i4, codigo, "DEC_1") != 0) return falla("ETORNIL");
      if (i4 != 1 && i4 != 2) {
        alErrores({" **ERROR**", rt::listaLibre({" Tipo estructural: ind4=", static_cast<long long>(i4),
                                                "* no valido"})});
        return falla("ETORNIL");
      }
      double Vs = 0.0, Vb = 0.0;
      const int pernos = TornillosExtremo(N, DTOR[k - 1], EPER[k - 1], sigt, ks, kb, sigb, i4,
                                          i1 == 1, Vs, Vb);
      if (pernos < 0) {
        // A profile without bolt diameter or leg thickness would divide by a zero capacity.
        alErrores({" **ERROR**",
                 rt::listaLibre({" Capacidad del tornillo no positiva en el elemento",
                                 static_cast<long long>(e), " d=", DTOR[k - 1], " e=", EPER[k - 1]}),
                 rt::listaLibre({" Propiedad de diseño", static_cast<long long>(k)})});
        return falla("ETORNIL");
      }
      if (pernos > NTOR[e - 1]) NTOR[e - 1] = pernos;
    }
  }
  return 0;
}

int MTORNIL() {
  int ent[64] = {0};
  double dob[64] = {0.0};
  std::string texto;
  if (Inf_elems(0, "NE", ent, dob, texto) != 0) return falla("MTORNIL");
  const int NE = ent[0];
  int p = 0, NPD = 0, existe = 0;
  std::vector<std::string> gamad, cond;
  if (BUSCA("GAMAD", p) != 0 || BUSCA("COND", p) != 0 || BUSCA("IDPERF", p) != 0 ||
      LECMDE1("NPD", NPD) != 0 || LECMDA("GAMAD", gamad, 8) != 0 || LECMDA("COND", cond, 12) != 0)
    return falla("MTORNIL");
  if (NE < 1 || NPD < 1 || static_cast<int>(gamad.size()) < NPD ||
      static_cast<int>(cond.size()) < NPD)
    return falla("MTORNIL");
  if (EXISTE("NTOR", existe) != 0) return falla("MTORNIL");
  if (!existe) {
    if (CREA("NTOR", "E", NE, 1, 1, p) != 0 || CREA("DTOR", "D", NPD, 1, 1, p) != 0 ||
        CREA("EPER", "D", NPD, 1, 1, p) != 0 || CREA("BPER", "D", NPD, 1, 1, p) != 0)
      return falla("MTORNIL");
  } else if (BUSCA("DTOR", p) != 0 || BUSCA("EPER", p) != 0 || BUSCA("BPER", p) != 0) {
    return falla("MTORNIL");
  }
  // The worker runs on copies: the searches read catalogues and move no array, but the element
  // service may look its arrays up again; the results go back at the end.
  std::vector<int> ntor(NE, 0);
  std::vector<double> dtor(NPD, 0.0), eper(NPD, 0.0), bper(NPD, 0.0);
  if (LECMDE("NTOR", ntor) != 0 || LECMDD("DTOR", dtor) != 0 || LECMDD("EPER", eper) != 0 ||
      LECMDD("BPER", bper) != 0)
    return falla("MTORNIL");
  const int r = ETORNIL(ntor, NE, gamad, cond, NPD, dtor, eper, bper);
  // Elements handled before a failure keep their counts.
  if (ESCMDE("NTOR", ntor) != 0 || ESCMDD("DTOR", dtor) != 0 || ESCMDD("EPER", eper) != 0 ||
      ESCMDD("BPER", bper) != 0)
    return r != 0 ? r : falla("MTORNIL");
  return r;
}

}  // namespace korvane

// The catalogue range and the design condition of each design property of catalogue profiles.
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "sections/interno.h"
#include "sections/sections.h"

namespace korvane {

namespace {

// The thickness fragment of an angle or tube type: a point and the type's characters 3 and 4,
// the third left out when it is "0" ("LS05" ".5", "LS12" ".12", "LS" ".", "TUB" ".B").
std::string fragmentoEspesor(const std::string& tipo) {
  std::string f = ".";
  if (tipo[2] != '0') f += tipo[2];
  f += tipo[3];
  return std::string(recorta(f));
}

}  // namespace

int ECONDIS(int NPD, std::span<const std::string> TIPP, std::span<std::string> GAMAD,
            std::span<std::string> COND) {
  for (int j = 0; j < NPD; ++j) {
    GAMAD[j] = std::string(8, ' ');
    COND[j] = std::string(12, ' ');
  }
  // Types whose range and condition are the type itself.
  static const char* const kPropios[] = {"MIPE", "IPE", "IPND", "IPNC", "IPN",
                                         "HEB",  "UPNC", "UPNP", "UPN"};
  for (int j = 0; j < NPD; ++j) {
    const std::string t = rellena(TIPP[j], 4);
    std::string gama, cond;
    if (t == "LS00") {
      gama = cond = "L";
    } else if (t.compare(0, 2, "LS") == 0) {
      gama = "L";
      cond = fragmentoEspesor(t);
    } else if (t == "LC00") {
      gama = cond = "LC";
    } else if (t.compare(0, 2, "LC") == 0) {
      gama = "LC";
      cond = fragmentoEspesor(t);
    } else if (t == "TUBV") {
      gama = "TUBV";
      cond = "T";
    } else if (t == "TUB ") {
      gama = "TUBV";
      cond = fragmentoEspesor(t);
    } else {
      for (const char* p : kPropios)
        if (t == rellena(p, 4)) gama = cond = p;
    }
    if (gama.empty()) {
      secciones::alErrores({" ** ERROR **", "    Tipo de perfil *" + t + "* no valido",
                            "    Propiedad de diseño = " + std::to_string(j + 1)});
      ErrorIrrecuperable("ECONDIS");
      return 1;
    }
    GAMAD[j] = rellena(gama, 8);
    COND[j] = rellena(cond, 12);
  }
  return 0;
}

int CONDIS() {
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, p = 0;
  std::string tipo;
  std::vector<std::string> tipp;
  if (BUSCA("TIPP", p) != 0 || TAMANO("TIPP", n1, n2, n3, tipo, palabras) != 0 ||
      LECMDA("TIPP", tipp, 4) != 0) {
    ErrorIrrecuperable("CONDIS");
    return 1;
  }
  const int NPD = n1;
  // A second call in one store lifetime finds the arrays made and fails.
  if (CREA("GAMAD", "A8", NPD, 1, 1, p) != 0 || CREA("COND", "A12", NPD, 1, 1, p) != 0 ||
      CREA("IDPERF", "A12", NPD, 1, 1, p) != 0) {
    ErrorIrrecuperable("CONDIS");
    return 1;
  }
  std::vector<std::string> gamad(NPD), cond(NPD);
  tipp.resize(NPD, "    ");
  if (ECONDIS(NPD, tipp, gamad, cond) != 0) {
    // The design properties before the failing one are kept filled (as far as the store takes
    // them: the failure is said either way).
    static_cast<void>(ESCMDA("GAMAD", gamad, 8));
    static_cast<void>(ESCMDA("COND", cond, 12));
    return 1;
  }
  if (ESCMDA("GAMAD", gamad, 8) != 0 || ESCMDA("COND", cond, 12) != 0) {
    ErrorIrrecuperable("CONDIS");
    return 1;
  }
  return 0;
}

}  // namespace korvane

// The analysis parameters: the block ".>TIPO DE ANALISIS." of "*PARAMETROS DE ANALISIS".
#include <cmath>
#include <string>

#include "files/files.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/modelo.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

bool unaDe(const std::string& palabra, std::initializer_list<const char*> validas) {
  for (const char* v : validas)
    if (mismaPalabra(palabra, v)) return true;
  return false;
}

// The first wrong parameter, reported with the line that gives it (when the block gives it);
// true when all are valid.
bool parametrosValidos() {
  const ParamsAnalisis& p = Params;
  auto mal = [](std::string_view clave, const std::string& que) {
    ErrorDatoBloque(clave, que);
    return false;
  };
  auto numero = [](auto v) { return rt::listaLibre({v}); };
  if (!unaDe(p.TIPAN, {"LINE", "NOLI"}))
    return mal("TIPAN", "Tipo de análisis:" + p.TIPAN + "* no válido (se espera LINE o NOLI)");
  const bool noLineal = mismaPalabra(p.TIPAN, "NOLI");
  if (noLineal && !unaDe(p.METAN, {"INCR", "INC1", "INC2"}))
    return mal("METAN", "Método de análisis No Lineal:" + p.METAN + "* no válido (se espera INCR, INC1 o INC2)");
  // Each increment adds FACM / NINC: at least one increment.
  if (p.NINC < 1)
    return mal("NINC", ("Número de incrementos de carga:" + numero(static_cast<long long>(p.NINC)) +
                        ", no válido").substr(0, 80) + " (se espera 1 o más)");
  if (p.NEC < 1)
    return mal("NEC", ("Estado de carga del análisis No Lineal:" + numero(static_cast<long long>(p.NEC)) +
                       ", no válido").substr(0, 80) + " (se espera 1 o más)");
  if (!(p.TOLC > 0.0 && std::isfinite(p.TOLC)))
    return mal("TOLC", ("Tolerancia del análisis No Lineal:" + numero(p.TOLC) + ", no válida").substr(0, 80) +
                           " (se espera un número mayor que 0)");
  // The load factor the increments reach: a nonlinear analysis up to a factor of 0 or less (or
  // past any number) is no analysis of the model's load.
  if (noLineal && !(p.FACM > 0.0 && std::isfinite(p.FACM)))
    return mal("FACM", ("Factor de carga final del análisis No Lineal:" + numero(p.FACM) + ", no válido")
                           .substr(0, 80) + " (se espera un número mayor que 0)");
  if (!unaDe(p.GD, {"SI", "NO"}))
    return mal("GD", "Opción de grandes desplazamientos:" + p.GD + "* no válida (se espera SI o NO)");
  // The axial-force option "MRG" would leave frame bars without stiffness.
  if (!unaDe(p.GFA, {"NO", "FEST"}))
    return mal("GFA", "Opción de esfuerzo axil:" + p.GFA + "* no válida (se espera NO o FEST)");
  return true;
}

}  // namespace

int LeeParametrosAnalisis() {
  int encontrado = 0;
  if (BuscaTituloSeccion(lecdat::titulo::kParametrosAnalisis, false, encontrado) != 0) return 1;
  if (encontrado) {
    // The search has moved the reading to just after this title: a title that an earlier
    // reader stopped at is no longer where the reading stands, so the next manager searches
    // for its own.
    itemsLinea.LineaDatos.assign(kLongLinea, ' ');
    InterpretaLinea();
    int noBloque = 0;
    if (COPBLQ(NombreArchivoGlobal("NFENT"), "BLOQUE", lecdat::titulo::kTipoAnalisis, ".*.>.EOF.", "LINEA",
               0, noBloque) != 0)
      return 1;
    if (noBloque == 0) {
      ParamsAnalisis& p = Params;
      const int chedat = controlEjecucion.CHEDAT;
      int no = 0;
      // A number given to a word would leave the word's default in silence: a data error.
      auto texto = [&](std::string_view clave, std::string& campo, const char* validas) {
        std::string v;
        const int r = PalabraDeBloque(clave, v, validas);
        if (r == 0) {
          // Echoed as the typed reads do.
          if (VARBLQA(clave, v, 0, no, chedat) != 0) return false;
          // A word longer than the field is no valid word cut to it.
          campo = v.size() <= 4 ? rellena(v, 4) : v;
        }
        return r != 2;
      };
      // A number written in the other kind is taken when it converts exactly ("NINC = 4.0",
      // "FACM = 2"); any other value is an error naming the parameter and its line, never a
      // default taken in silence.
      auto malValor = [&](std::string_view clave, const char* que) {
        ErrorDatoBloque(clave, "Valor no válido del parámetro " + std::string(recorta(clave)) + ": se espera " + que);
        return false;
      };
      // 1 the key holds a number, 0 it is not in the block, -1 the block cannot be read.
      auto numero = [&](std::string_view clave, int& e, double& d, std::string& tipo) {
        float r = 0.0f;
        std::string t;
        int falta = 0;
        if (VARBLQ(clave, e, r, d, t, tipo, 0, falta) != 0) return -1;
        return falta == 0 ? 1 : 0;
      };
      auto entero = [&](std::string_view clave, int& campo) {
        int e = 0;
        double d = 0.0;
        std::string tipo;
        const int hay = numero(clave, e, d, tipo);
        if (hay <= 0) return hay == 0;  // not in the block: the default stays
        if (tipo == "E") return VARBLQE(clave, campo, 0, no, chedat) == 0;
        if (tipo == "R" && std::trunc(d) == d && std::fabs(d) <= 2147483647.0) {
          campo = static_cast<int>(d);
          return true;
        }
        return malValor(clave, "un número entero");
      };
      auto real = [&](std::string_view clave, double& campo) {
        int e = 0;
        double d = 0.0;
        std::string tipo;
        const int hay = numero(clave, e, d, tipo);
        if (hay <= 0) return hay == 0;
        if (tipo == "R") return VARBLQR(clave, campo, 0, no, chedat) == 0;
        if (tipo == "E") {
          campo = e;
          return true;
        }
        return malValor(clave, "un número real");
      };
      if (!texto("TIPAN", p.TIPAN, "una de las palabras LINE NOLI") ||
          !texto("METAN", p.METAN, "una de las palabras INCR INC1 INC2") ||
          !texto("GD", p.GD, "una de las palabras SI NO") || !texto("GFA", p.GFA, "una de las palabras NO FEST") ||
          !entero("NINC", p.NINC) || !entero("NEC", p.NEC) || !real("TOLC", p.TOLC) || !real("FACM", p.FACM))
        return 1;
      // Checked while the block stands, so that a refusal names its line.
      const bool validos = parametrosValidos();
      int estado = 0;
      if (BORBLQ(0, estado) != 0 || estado != 0) return 1;
      return validos ? 0 : 2;
    }
  }
  return parametrosValidos() ? 0 : 2;
}

void MLTIPO() {
  BarraEstado(6, "TEXTO", "Tipo de análisis ...");
  if (LeeParametrosAnalisis() != 0) {
    EstadoProceso = 1;
    lecdat::avisaTexto("SEGUIR", "** ERROR ** En la lectura de los parámetros de análisis");
  }
}

}  // namespace korvane

// The analysis parameters: the block ".>TIPO DE ANALISIS." of "*PARAMETROS DE ANALISIS".
#include <cmath>
#include <string>

#include "files/files.h"
#include "frame/frame.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/modelo.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

bool unaDe(const std::string& palabra, std::initializer_list<const char*> validas) {
  for (const char* v : validas)
    if (mismaPalabra(palabra, v)) return true;
  return false;
}

// The first wrong parameter, reported; true when all are valid.
bool parametrosValidos() {
  const ParamsAnalisis& p = Params;
  if (!unaDe(p.TIPAN, {"LINE", "NOLI"})) {
    lecdat::avisaTexto("SEGUIR", "Tipo de análisis:" + p.TIPAN + "* no válido");
    return false;
  }
  if (mismaPalabra(p.TIPAN, "NOLI") && !unaDe(p.METAN, {"INCR", "INC1", "INC2"})) {
    lecdat::avisaTexto("SEGUIR", "Método de análisis No Lineal:" + p.METAN + "* no válido");
    return false;
  }
  // Each increment adds FACM / NINC: at least one increment.
  if (p.NINC < 1) {
    lecdat::avisaTexto("SEGUIR", rt::listaLibre({"Número de incrementos de carga:",
                                                 static_cast<long long>(p.NINC), ", no válido"})
                                     .substr(0, 80));
    return false;
  }
  if (p.NEC < 1) {
    lecdat::avisaTexto("SEGUIR", rt::listaLibre({"Estado de carga del análisis No Lineal:",
                                                 static_cast<long long>(p.NEC), ", no válido"})
                                     .substr(0, 80));
    return false;
  }
  if (!(p.TOLC > 0.0)) {
    lecdat::avisaTexto("SEGUIR", rt::listaLibre({"Tolerancia del análisis No Lineal:", p.TOLC,
                                                 ", no válida"})
                                     .substr(0, 80));
    return false;
  }
  if (!unaDe(p.GD, {"SI", "NO"})) {
    lecdat::avisaTexto("SEGUIR", "Opción de grandes desplazamientos:" + p.GD + "* no válida");
    return false;
  }
  // The axial-force option "MRG" would leave frame bars without stiffness.
  if (!unaDe(p.GFA, {"NO", "FEST"})) {
    lecdat::avisaTexto("SEGUIR", "Opción de esfuerzo axil:" + p.GFA + "* no válida");
    return false;
  }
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
      auto texto = [&](std::string_view clave, std::string& campo) {
        std::string v;
        const int r = VARBLQA(clave, v, 0, no, chedat);
        if (r == 0 && no == 0) campo = rellena(v, 4);
        return r == 0;
      };
      // A number written in the other kind is taken when it converts exactly ("NINC = 4.0",
      // "FACM = 2"); any other value is an error naming the parameter and its line, never a
      // default taken in silence.
      auto malValor = [&](std::string_view clave, const char* que) {
        lecdat::avisa("SEGUIR", {"** ERROR ** Valor no válido del parámetro " +
                                     std::string(recorta(clave)) + ": se espera " + que,
                                 "   Línea: " + LineaDeBloque(clave).substr(0, 69)});
        return false;
      };
      auto numero = [&](std::string_view clave, int& e, double& d, std::string& tipo) {
        float r = 0.0f;
        std::string t;
        int falta = 0;
        VARBLQ(clave, e, r, d, t, tipo, 0, falta);
        return falta == 0;
      };
      auto entero = [&](std::string_view clave, int& campo) {
        int e = 0;
        double d = 0.0;
        std::string tipo;
        if (!numero(clave, e, d, tipo)) return true;  // not in the block: the default stays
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
        if (!numero(clave, e, d, tipo)) return true;
        if (tipo == "R") return VARBLQR(clave, campo, 0, no, chedat) == 0;
        if (tipo == "E") {
          campo = e;
          return true;
        }
        return malValor(clave, "un número real");
      };
      if (!texto("TIPAN", p.TIPAN) || !texto("METAN", p.METAN) || !texto("GD", p.GD) ||
          !texto("GFA", p.GFA) || !entero("NINC", p.NINC) || !entero("NEC", p.NEC) ||
          !real("TOLC", p.TOLC) || !real("FACM", p.FACM))
        return 1;
      int estado = 0;
      if (BORBLQ(0, estado) != 0 || estado != 0) return 1;
    }
  }
  return parametrosValidos() ? 0 : 2;
}

void MLTIPO() {
  BarraEstado(6, "TEXTO", "Tipo de análisis ...");
  if (LeeParametrosAnalisis() != 0) {
    EstadoProceso = 1;
    lecdat::avisaTexto("SEGUIR", "** ERROR ** En MLTIPO");
  }
}

}  // namespace korvane

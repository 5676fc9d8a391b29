// The group OPTIMISO of the data file: its members with their defaults, the reading with its
// range rules, and the echo to the evolution file.
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/grupos.h"
#include "platform/rt/unidades.h"
#include "shape/shape.h"

namespace korvane {

ParamsOptimIso OPTIMISO;

namespace {

std::string rechazo;

std::vector<rt::VariableGrupo> tabla(ParamsOptimIso& p) {
  using rt::TipoDato;
  auto R = [](std::string_view n, double& v) { return rt::VariableGrupo{n, TipoDato::Real, &v, 1, 0}; };
  auto I = [](std::string_view n, int& v) { return rt::VariableGrupo{n, TipoDato::Entero, &v, 1, 0}; };
  auto Lg = [](std::string_view n, int& v) { return rt::VariableGrupo{n, TipoDato::Logico, &v, 1, 0}; };
  auto T = [](std::string_view n, std::array<char, 8>& v) { return rt::VariableGrupo{n, TipoDato::Texto, v.data(), 1, 8}; };
  return {R("FACEMIN", p.FACEMIN),       Lg("EGAUSS", p.EGAUSS),          T("PROMREF", p.PROMREF),
          Lg("DIBISO", p.DIBISO),        Lg("DIBMATERIAL", p.DIBMATERIAL), Lg("CRECER", p.CRECER),
          Lg("IMAGENESOPTIMISO", p.IMAGENESOPTIMISO), I("INCREPVALS", p.INCREPVALS),
          I("INCREPMATE", p.INCREPMATE), I("INCREPREDV", p.INCREPREDV), T("FUNREF", p.FUNREF),
          T("REFISO", p.REFISO),         R("FACMINREF", p.FACMINREF),     R("FACMAXREF", p.FACMAXREF),
          R("FACINCVALREF", p.FACINCVALREF), I("MITER", p.MITER),        R("MAXCAMBIO", p.MAXCAMBIO),
          R("MAXREDV", p.MAXREDV),       R("FRACR", p.FRACR),             I("NUMITERR", p.NUMITERR),
          R("MAXINCREDV", p.MAXINCREDV), I("MITERREDV", p.MITERREDV),     I("MITERC", p.MITERC),
          Lg("INCREDVA", p.INCREDVA),    R("FACITERREDV", p.FACITERREDV), R("PORFILT", p.PORFILT),
          I("NDIVH", p.NDIVH),           I("NUTEER", p.NUTEER),           Lg("REPFICT", p.REPFICT),
          T("PGNUDOREF", p.PGNUDOREF)};
}

}  // namespace

std::string ValidaOptimIso(const ParamsOptimIso& p) {
  if (p.INCREPVALS < 1) return "INCREPVALS = " + std::to_string(p.INCREPVALS) + " (debe ser 1 o más)";
  if (p.INCREPMATE < 1) return "INCREPMATE = " + std::to_string(p.INCREPMATE) + " (debe ser 1 o más)";
  if (p.INCREPREDV < 1) return "INCREPREDV = " + std::to_string(p.INCREPREDV) + " (debe ser 1 o más)";
  if (p.NDIVH < 2 || p.NDIVH > 100) return "NDIVH = " + std::to_string(p.NDIVH) + " (debe estar entre 2 y 100)";
  if (p.MITER < 0) return "MITER = " + std::to_string(p.MITER) + " (no puede ser negativo)";
  if (!(p.FACEMIN > 0.0 && p.FACEMIN < 1.0))
    return "FACEMIN = " + rt::listaLibre({p.FACEMIN}).substr(1) + " (debe estar entre 0 y 1)";
  // The share of the nodes that sets the range of values shown.
  if (!(p.PORFILT > 0.0 && p.PORFILT <= 100.0))
    return "PORFILT = " + rt::listaLibre({p.PORFILT}).substr(1) + " (debe estar entre 0 y 100)";
  // No real member may be other than a number (a NaN or an infinity passes every comparison
  // of the run, or none).
  ParamsOptimIso copia = p;
  for (const rt::VariableGrupo& v : tabla(copia))
    if (v.tipo == rt::TipoDato::Real && !std::isfinite(*static_cast<const double*>(v.dato)))
      return std::string(v.nombre) + " = " + rt::listaLibre({*static_cast<const double*>(v.dato)}).substr(1) +
             " (debe ser un número)";
  return "";
}

const std::string& RechazoOptimIso() { return rechazo; }

void LeeDatosOptimIso(int& IERR, std::string_view aviso) {
  IERR = 0;
  rechazo.clear();
  const int dibiso = OPTIMISO.DIBISO, dibmat = OPTIMISO.DIBMATERIAL;
  OPTIMISO = ParamsOptimIso{};
  OPTIMISO.DIBISO = dibiso;
  OPTIMISO.DIBMATERIAL = dibmat;
  const std::vector<rt::VariableGrupo> t = tabla(OPTIMISO);
  std::string error;
  int estado = rt::kGrupoNoEncontrado;
  if (IFENT != 0) {
    // A data file that cannot go back to its start cannot be searched: that is no absent group.
    if (rt::rebobina(IFENT) == 0) {
      estado = rt::leeGrupo(IFENT, "OPTIMISO", t, error);
    } else {
      estado = rt::kGrupoError;
      error = rt::ultimoError();
    }
    // Left at its start; every reader of the data file places itself before it reads.
    static_cast<void>(rt::rebobina(IFENT));
  }
  if (estado == rt::kGrupoNoEncontrado) {
    if (aviso.substr(0, 2) == "SI") AVISOT("ATENCION_NoA", "Fin de archivo. No hay datos de OptimIso");
    IERR = -1;
    return;
  }
  if (estado > 0) {
    std::vector<std::string> l = {"En lectura de datos de OptimIso",
                                  rt::formatea1("'   En lectura de NML: iostat = ',I5", {static_cast<long long>(estado)}),
                                  estado == rt::kGrupoNombreDesconocido
                                      ? "   Posiblemente hay algún nombre de parámetro mal"
                                      : "",
                                  error.empty() ? "" : "   " + error};
    for (auto& x : l) x.resize(80, ' ');
    AVISOS("ATENCION_NoA", l, 70, 4);
    IERR = 1;
    rechazo = "el grupo OPTIMISO no se ha leído bien (iostat = " + std::to_string(estado) + ")" +
              (error.empty() ? "" : ": " + error);
    return;
  }
  rechazo = ValidaOptimIso(OPTIMISO);
  if (!rechazo.empty()) {
    AVISOT("ATENCION_NoA", "En lectura de datos de OptimIso: " + rechazo);
    IERR = 1;
    return;
  }
  // A listing that cannot be written is told by the file layer.
  if (IFEVD != 0 && rt::escribeGrupo(IFEVD, "OPTIMISO", t) != 0) IERR = 1;
}

}  // namespace korvane

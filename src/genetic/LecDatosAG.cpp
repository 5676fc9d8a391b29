// The settings of the genetic algorithm: group `GA` of the data file read with its defaults,
// echoed and checked (LecDatosAG), the GA parameters made of the flagged design variables
// (LimVarAG), and the checks a run needs.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "files/files.h"
#include "genetic/genetic.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/kit/kit.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using rt::formatea1;

long long L(int x) { return x; }

// " ERROR datos AG: <name>= <value> fuera de <range>": the setting names itself and its value.
int fueraDeRango(std::string_view nombre, long long valor, std::string_view rango) {
  AVISOT("ATENCION", " ERROR datos AG: " + std::string(nombre) + "= " + std::to_string(valor) +
                         " fuera de " + std::string(rango));
  EstadoProceso = 1;
  return 1;
}

bool entre(long long x, long long a, long long b) { return x >= a && x <= b; }

// A penalty setting that the evaluation could not use.
int noValido(std::string_view nombre, std::string_view valor, std::string_view validos) {
  const std::vector<std::string> l = {
      "En lectura de datos del Algoritmo Genético",
      "   " + std::string(nombre) + " = '" + std::string(recorta(valor)) + "' no válido",
      "   Valores válidos: " + std::string(validos)};
  AVISOS("ATENCION", l, 80, 3);
  EstadoProceso = 1;
  return 1;
}

bool esUna(std::string_view x, std::initializer_list<std::string_view> validas) {
  return std::any_of(validas.begin(), validas.end(),
                     [&](std::string_view v) { return mismaPalabra(x, v); });
}

// The penalty settings of the problem's kind: the three families of a structural problem, the
// power law of the user constraints otherwise.
int compruebaPenalizacion() {
  const ComunAG& c = comunAG;
  const bool estructural = paramsControl.IDPU.compare(0, 4, "TOEF") == 0;
  if (!estructural) {
    if (!entre(c.TIPOPEN, 0, 2)) return noValido("TIPOPEN", std::to_string(c.TIPOPEN), "0, 1, 2");
    return 0;
  }
  struct Familia {
    const char* tipoF;
    const char* tipoR;
    const TextoAG<4>& f;
    const TextoAG<4>& r;
  };
  const Familia familias[] = {{"TIPOFT", "TIPORT", c.TIPOFT, c.TIPORT},
                              {"TIPOFE", "TIPORE", c.TIPOFE, c.TIPORE},
                              {"TIPOFD", "TIPORD", c.TIPOFD, c.TIPORD}};
  for (const Familia& x : familias) {
    if (!esUna(x.f.sv(), {"RepB", "Fobj", "Fopt", "Coef"}))
      return noValido(x.tipoF, x.f.sv(), "RepB, Fobj, Fopt, Coef");
    const std::string_view r3 = x.r.sv().substr(0, 3);
    if (!mismaPalabra(x.f.sv(), "RepB") && r3 != "RMV" && r3 != "SRV")
      return noValido(x.tipoR, x.r.sv(), "RMV, SRV");
  }
  if (c.TIPOPEN != -2 && c.TIPOPEN != -1)
    return noValido("TIPOPEN", std::to_string(c.TIPOPEN), "-2, -1");
  return 0;
}

// A real setting as the refusal shows it: NaN and the infinities by their names.
std::string textoReal(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
  return std::string(recortaAmbos(formatea1("1PG15.7E3", {x})));
}

int realFueraDeRango(const std::string& nombre, double x, std::string_view rango) {
  AVISOT("ATENCION", " ERROR datos AG: " + nombre + "= " + textoReal(x) + " fuera de " +
                         std::string(rango));
  EstadoProceso = 1;
  return 1;
}

// The values as read, before the micro-GA forces its own: a real that is not finite (1E999,
// Inf, NaN) makes every fitness infinite or undefined, and a rate, share or factor outside its
// range makes the operators or the penalties meaningless (a negative factor rewards a
// violation). Refused naming the setting, its value and its range.
int compruebaValores() {
  const ComunAG& c = comunAG;
  for (const rt::VariableGrupo& v : GrupoGA()) {
    if (v.tipo != rt::TipoDato::Real) continue;
    const double* x = static_cast<const double*>(v.dato);
    for (int i = 0; i < v.cuenta; ++i)
      if (!std::isfinite(x[i])) {
        std::string nombre(v.nombre);
        if (v.cuenta > 1) nombre.append("(").append(std::to_string(i + 1)).append(")");
        return realFueraDeRango(nombre, x[i], "los valores finitos");
      }
  }
  constexpr double kSinFin = std::numeric_limits<double>::max();
  struct Rango {
    const char* nombre;
    double valor, minimo, maximo;
    const char* texto;
  };
  const Rango rangos[] = {
      {"PMUTATE", c.PMUTATE, 0, 1, "0 a 1"},       {"PCROSS", c.PCROSS, 0, 1, "0 a 1"},
      {"PCREEP", c.PCREEP, 0, 1, "0 a 1"},         {"MINDIFFRAC", c.MINDIFFRAC, 0, 1, "0 a 1"},
      {"PORINFVAL", c.PORINFVAL, 0, 1, "0 a 1"},   {"PORSUPVAL", c.PORSUPVAL, 0, 1, "0 a 1"},
      {"PORDVALRP", c.PORDVALRP, 0, 100, "0 a 100"},
      {"FACT", c.FACT, 0, kSinFin, "los valores finitos >= 0"},
      {"FACE", c.FACE, 0, kSinFin, "los valores finitos >= 0"},
      {"FACD", c.FACD, 0, kSinFin, "los valores finitos >= 0"},
      {"FACU", c.FACU, 0, kSinFin, "los valores finitos >= 0"},
  };
  for (const Rango& r : rangos)
    if (!(r.valor >= r.minimo && r.valor <= r.maximo)) return realFueraDeRango(r.nombre, r.valor, r.texto);
  if (!entre(c.IELITE, 0, 3)) return fueraDeRango("IELITE", c.IELITE, "0 a 3");
  return 0;
}

// The settings of the group alone (the parameters come from the design variables).
int compruebaGrupo() {
  const ComunAG& c = comunAG;
  if (!entre(c.NPOPSIZ, 1, kIndividuosMaxAG)) return fueraDeRango("NPOPSIZ", c.NPOPSIZ, "1 a 500");
  if (!entre(c.MAXGEN, 1, kGeneracionesMaxAG)) return fueraDeRango("MAXGEN", c.MAXGEN, "1 a 1500");
  if (c.NCHILD != 1 && c.NCHILD != 2) return fueraDeRango("NCHILD", c.NCHILD, "1 y 2");
  // The first and last individuals evaluated index the population.
  const std::string poblacion = "0 a " + std::to_string(c.NPOPSIZ);
  if (!entre(c.ISKIP, 0, c.NPOPSIZ)) return fueraDeRango("ISKIP", c.ISKIP, poblacion);
  if (!entre(c.IEND, 0, c.NPOPSIZ)) return fueraDeRango("IEND", c.IEND, poblacion);
  return compruebaPenalizacion();
}

// The parameters built by LimVarAG.
int compruebaParametros() {
  const ComunAG& c = comunAG;
  if (!entre(c.NPARAM, 0, kParametrosMaxAG)) return fueraDeRango("NPARAM", c.NPARAM, "0 a 60");
  for (int k = 1; k <= c.NPARAM; ++k) {
    std::string i(1, '(');
    i += std::to_string(k);
    i += ')';
    if (!entre(c.NPOSIBL(k), 2, 1LL << 30))
      return fueraDeRango("NPOSIBL" + i, c.NPOSIBL(k), "2 a 1073741824");
    if (c.PARMAX(k) < c.PARMIN(k)) {
      AVISOT("ATENCION", " ERROR datos AG: PARMAX" + i + "= " +
                             std::string(recortaAmbos(formatea1("1PG15.7E3", {c.PARMAX(k)}))) +
                             " menor que PARMIN" + i + "= " +
                             std::string(recortaAmbos(formatea1("1PG15.7E3", {c.PARMIN(k)}))));
      EstadoProceso = 1;
      return 1;
    }
  }
  return CompruebaTiposAG();
}

}  // namespace

void LecDatosAG() {
  EstadoProceso = 0;
  ValoresPorDefectoAG();
  std::string error;
  int estado = 0;
  if (IFENT != 0 && rt::rebobina(IFENT) == 0) {
    estado = rt::leeGrupo(IFENT, "GA", GrupoGA(), error);
  } else {
    estado = rt::kGrupoError;
    error = rt::ultimoError();
  }
  // The settings as read go to the listing. A listing that cannot be written (the file layer
  // says why) ends the reading, after a reading error is told if there is one.
  const bool eco = IFSAL == 0 || rt::escribeGrupo(IFSAL, "GA", GrupoGA()) == 0;
  if (estado > 0) {
    const std::string texto = rellena(error, 160);
    for (std::string& l : LINAVS) l.assign(kAnchoAviso, ' ');
    LINAVS[0] = rellena("En lectura de datos del Algoritmo Genético", kAnchoAviso);
    LINAVS[1] = rellena(formatea1("'   En lectura de NML: iostat = ',I5", {L(estado)}), kAnchoAviso);
    LINAVS[2] = texto.substr(0, 80);
    LINAVS[3] = texto.substr(80, 80);
    AVISOS("SEGUIR", LINAVS, 80, 4);
    EstadoProceso = 1;
    return;
  }
  if (!eco) {
    EstadoProceso = 1;
    return;
  }
  if (estado == rt::kGrupoNoEncontrado)
    AVISOT("SEGUIR", "Fin del archivo durante la lectura del NAMELIST del algoritmo genético");
  ComunAG& c = comunAG;
  c.KOUNTMX = c.MAXGEN;
  if (IFEVD != 0 && rt::escribeGrupo(IFEVD, "GA", GrupoGA()) != 0) {
    EstadoProceso = 1;
    return;
  }
  if (c.NPOPSIZ > kIndividuosMaxAG) {
    AVISOT("ATENCION", formatea1("1X,'ERROR: npopsiz= ',I6,' > indmax=  ',I6",
                                 {L(c.NPOPSIZ), L(kIndividuosMaxAG)}));
    EstadoProceso = 1;
    return;
  }
  if (c.NPARAM > kParametrosMaxAG) {
    AVISOT("SEGUIR", formatea1("1X,'ERROR datos AG: nparam= ',I3,' > nparmax=  ',I3",
                               {L(c.NPARAM), L(kParametrosMaxAG)}));
    EstadoProceso = 2;
    return;
  }
  if (compruebaValores() != 0) return;
  // The micro-GA's own settings come after both echoes, which show the values as read.
  if (c.MICROGA == 1) {
    c.PMUTATE = 0.0;
    c.PCREEP = 0.0;
    c.ISELECT = 1;
    c.IELITE = 1;
    c.INICHE = 0;
    c.NCHILD = 1;
    c.PCROSS = c.IUNIFRM != 0 ? 0.5 : 1.0;
  }
  compruebaGrupo();
}

void LimVarAG() {
  ComunAG& c = comunAG;
  ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
  auto falla = [] { ErrorIrrecuperable("LimVarAG"); };
  int inicio = 0, nvd = 0;
  if (!par.ok() || BUSCA("ICPD", inicio) != 0) return falla();
  nvd = enteroMD(inicio + 2);
  if (nvd < 0 || BUSCA("I_VDIS", inicio) != 0) return falla();
  std::vector<int> ivdis(static_cast<std::size_t>(std::max(nvd, 1)) * 4, 0);
  {
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    if (TAMANO("I_VDIS", n1, n2, n3, tipo, palabras) != 0 || n1 < nvd || n2 < 3) return falla();
    ivdis.assign(static_cast<std::size_t>(n1) * n2 * n3, 0);
    if (LECMDE("I_VDIS", ivdis) != 0) return falla();
    // Column 3 of the rows of the design variables.
    std::vector<int> col3(static_cast<std::size_t>(nvd));
    for (int k = 0; k < nvd; ++k) col3[static_cast<std::size_t>(k)] = ivdis[static_cast<std::size_t>(2 * n1 + k)];
    ivdis.swap(col3);
  }
  c.NPARAM = static_cast<int>(std::count(ivdis.begin(), ivdis.end(), 1));
  if (c.NPARAM > kParametrosMaxAG) {
    kit::cajaMensaje("Error LimVarAG", "Número excesivo de variables", kit::Icono::Error);
    return falla();
  }
  std::vector<double> dmin(static_cast<std::size_t>(std::max(nvd, 1))), dmax(dmin.size());
  std::vector<std::string> tdis;
  if (nvd > 0 && (LECMDD("DMIN", dmin) != 0 || LECMDD("DMAX", dmax) != 0 ||
                  LECMDA("TDIS", tdis, 8) != 0 || static_cast<int>(tdis.size()) < nvd))
    return falla();
  CodificacionAG& cod = codificacionAG;
  int j = 0;
  for (int k = 1; k <= nvd; ++k) {
    if (ivdis[static_cast<std::size_t>(k - 1)] != 1) continue;
    ++j;
    c.PARMIN(j) = cod.PARMINV(j) = dmin[static_cast<std::size_t>(k - 1)];
    c.PARMAX(j) = cod.PARMAXV(j) = dmax[static_cast<std::size_t>(k - 1)];
    cod.tipo(j).pon(std::string_view(tdis[static_cast<std::size_t>(k - 1)]).substr(0, 4));
  }
  compruebaParametros();
}

int CompruebaAjustesAG() {
  if (comunAG.NPOPSIZ > kIndividuosMaxAG)
    return fueraDeRango("NPOPSIZ", comunAG.NPOPSIZ, "1 a 500");
  if (compruebaGrupo() != 0) return 1;
  return compruebaParametros();
}

void RegistraPasosAG() {
  // A generation is evaluated by the optimisation's evaluation processor.
  procesadorAG.ORDPRO = [](std::string_view p, std::string_view o, std::string_view a) { ORDPRO(p, o, a); };
  procesadorAG.MPEFDA = [] { MPEFDA(); };
  procesadorAG.M_FUNCS = [](int modo) { M_FUNCS(modo); };
  procesadorAG.MRESTI = [](std::string_view o) { MRESTI(o); };
  procesadorAG.MP_RESU = [](int& estado) { MP_RESU(estado); };
  // The function windows of the optimisation's runs are laid out as the algorithm's are.
  enganchesMetodos.DefVentanasFunciones = DefVentanasFunciones;
  enganchesDiseno.LecDatosAG = LecDatosAG;
  enganchesDiseno.LimVarAG = LimVarAG;
  // The image of a run is the model's first pane; without a drawing window (headless) the
  // name is only recorded.
  enganchesAG.guardaImagen = [](const std::string& archivo) {
    if (Mp_Ventanas.iMCount < 1 || !kit::ventanaDeDibujo(Mp_Ventanas.hModelo[0])) return 0;
    return kit::guardaImagen(Mp_Ventanas.hModelo[0], archivo);
  };
  RegistraOrden(40121, [](RegistroMensaje&) { OrdenAlgoritmosGeneticos(); });
}

}  // namespace korvane

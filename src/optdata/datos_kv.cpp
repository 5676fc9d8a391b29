// The steps of a design problem's load (datos_kv, DatosTOEF, Datos_PU) and the steps of the
// frame that the design input fills.
#include <string>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/listados.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

EnganchesDiseno enganchesDiseno;

namespace {

using namespace diseno;

// A step of the load that a later part of the program fills; while it is empty the load stops
// saying so.
void engancha(const std::function<void()>& paso, std::string_view que, std::string_view nombre,
              std::string_view donde) {
  if (paso) {
    paso();
    return;
  }
  NoDisponible(std::string(que) + " (" + std::string(nombre) + ")", donde);
}

// The number of design variables in the control array (its word 3); -1 when it cannot be read.
int variablesDeDiseno() {
  ParDiseno par;
  int icpd[6] = {};
  int existe = 0;
  if (!par.ok() || EXISTE("ICPD", existe) != 0 || !existe || LECMDE("ICPD", icpd) != 0) return -1;
  return icpd[2];
}

}  // namespace

void datos_kv() {
  BarraEstado(6, "TEXTO", "Cargando datos optimización...");
  int leido = 0;
  LECCONF(NombreArchivoGlobal("NFENT"), leido);
  if (EstadoProceso != 0) return;
  if (leido == 1) ESCOPT_MO();
  if (EstadoProceso != 0) return;
  CompruebaOpcionesDiseno();
  if (EstadoProceso != 0) return;

  const std::string& idpu = paramsControl.IDPU;
  if (idpu == "TOEF") {
    datosg_kv();
    if (EstadoProceso != 0) return;
    // A shape problem's model is checked against its design variables before the analysis.
    if (paramsControl.TIPP_OPT.compare(0, 3, "DOF") == 0) {
      engancha(enganchesDiseno.ModeloForma, "La comprobación del modelo de forma", "CompruebaModeloForma",
               "datos_kv");
      if (EstadoProceso != 0) return;
    }
    DatosTOEF();
  } else if (idpu.compare(0, 3, "CIM") == 0 || idpu.compare(0, 2, "VA") == 0) {
    Datos_PU();
    if (EstadoProceso != 0) return;
    // The problem's reader says how many design variables its evaluation reads; the variables
    // block then gives the count it holds.
    const int pedidas = variablesDeDiseno();
    datosg_kv();
    if (EstadoProceso != 0) return;
    if (pedidas < 0) return ErrorIrrecuperable("datos_kv");
    const int dadas = variablesDeDiseno();
    if (dadas < pedidas)
      return ErrorDatosDiseno({"** ERROR ** El problema " + idpu + " necesita " + std::to_string(pedidas) +
                                   " variables de diseño y el archivo da " + std::to_string(dadas),
                               "    Bloque: *VARIABLES DE DISEÑO",
                               "    Archivo: " + textoDeNombre(NombreArchivoGlobal("NFENT"))});
  } else {
    AVISO1("ATENCION", " Identificador problema: " + idpu + " no válido");
    EstadoProceso = 1;
    return;
  }
  if (EstadoProceso != 0) return;
  if (paramsControl.TIPEJ.compare(0, 6, "OPT_AG") == 0) {
    const EnganchesDiseno& h = enganchesDiseno;
    engancha(h.LecDatosAG, "La lectura de los datos del algoritmo genético", "LecDatosAG",
             "datos_kv");
    if (EstadoProceso != 0) return;
    engancha(h.LimVarAG, "La codificación de las variables del algoritmo genético", "LimVarAG",
             "datos_kv");
    if (EstadoProceso != 0) return;
  }
  if (COMPAD() != 0) ErrorIrrecuperable("datos_kv");
}

void DatosTOEF() {
  std::string p1, p2;
  if (COGPREF(p1, p2) != 0 || PONPREF(kPrefDiseno1, kPrefDiseno2) != 0) {
    AVISO1("ATENCION_NoA", "En DatosTOEF");
    EstadoProceso = 1;
    return;
  }
  [] {
    LeerModeloAnalisis = 1;
    LECDAT();
    if (EstadoProceso != 0) return;
    PasosAnalisis.fill(0);
    PasosAnalisis[0] = 1;
    PEMOAN(0);
    if (EstadoProceso != 0) return;
    // The data listing opens its own pages.
    PemoEscDatos();
    if (EstadoProceso != 0) return;
    const EnganchesDiseno& h = enganchesDiseno;
    engancha(h.ECARDI, "La lectura de las características de diseño", "ECARDI", "DatosTOEF");
    if (EstadoProceso != 0) return;
    engancha(h.MDIOA, "La lectura de los enlaces de diseño", "MDIOA", "DatosTOEF");
    if (EstadoProceso != 0) return;
    engancha(h.MDIAO, "La lectura de la función objetivo y las restricciones", "MDIAO",
             "DatosTOEF");
    if (EstadoProceso != 0) return;
    engancha(h.intOA, "La aplicación del diseño al modelo", "intOA", "DatosTOEF");
  }();
  if (PONPREF(p1, p2) != 0) {
    AVISO1("ATENCION_NoA", "En DatosTOEF");
    EstadoProceso = 1;
  }
}

void Datos_PU() {
  EstadoProceso = 0;
  const std::string& idpu = paramsControl.IDPU;
  const EnganchesDiseno& h = enganchesDiseno;
  std::string rechazo;
  if (idpu.compare(0, 3, "CIM") == 0) {
    if (idpu == "CIM2") return engancha(h.Datos_Cim2, "El problema de cimentación escalonada", "Datos_Cim2", "Datos_PU");
    if (idpu == "CIM5") return engancha(h.Datos_Cim5, "El problema de cimentación de patas separadas", "Datos_Cim5", "Datos_PU");
    rechazo = "    Tipo de cimentación * " + idpu + " * no válido";
  } else if (idpu.compare(0, 2, "VA") == 0) {
    if (idpu == "VA10") return engancha(h.Datos_VA10, "El problema de viga armada", "Datos_VA10", "Datos_PU");
    rechazo = "    Tipo de viga armada * " + idpu + " * no válido";
  } else {
    rechazo = "    Tipo de problema de usuario * " + idpu + " * no válido";
  }
  const std::vector<std::string> l = {" ** ERROR ** en Datos_PU", rechazo};
  AVISOS("ATENCION_NoA", l, 80, 2);
  EstadoProceso = 1;
}

void RegistraPasosDiseno() {
  // Every load starts from the defaults of the control parameters, whatever the configuration
  // flags say; the option set is built on the fresh store at start-up here, and at a load once
  // the new model's files are open (its banner and echo belong to that model's evolution file).
  FijaPaso("OpcionesOptimizacion", [](const std::string& archivo) {
    IniParamsControl();
    // A new problem: the run flags and the set-up record of the drivers start again.
    if (enganchesDiseno.reiniciaEjecucion) enganchesDiseno.reiniciaEjecucion();
    EscrituraDatos = 0;
    EscrituraResultados = 0;
    if (archivo.empty()) CONFOPT();
    return EstadoProceso != 0 ? 1 : 0;
  });
  FijaPaso("CONFOPT", [](const std::string&) {
    CONFOPT();
    return EstadoProceso != 0 ? 1 : 0;
  });
  // The analysis reads the design characteristics too, for the member checks.
  FijaPaso("ECARDI", [](const std::string&) {
    ECARDI();
    return EstadoProceso != 0 ? 1 : 0;
  });
  FijaPaso("datos_kv", [](const std::string&) {
    datos_kv();
    return EstadoProceso != 0 ? 1 : 0;
  });
}

}  // namespace korvane

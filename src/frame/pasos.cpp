// The named steps that the frame runs (start-up, load, analysis, shut-down) and the record of
// the steps run.
#include <algorithm>
#include <map>

#include "frame/frame.h"
#include "frame/frame_interno.h"

namespace korvane {

namespace {

std::map<std::string, Paso, std::less<>>& pasos() {
  static std::map<std::string, Paso, std::less<>> p;
  return p;
}

std::vector<std::string>& ejecutados() {
  static std::vector<std::string> e;
  return e;
}

// The steps of an analysis, in their order.
const std::vector<std::string>& pasosAnalisis() {
  static const std::vector<std::string> p = {"OrdenAnalisis", "PEMOAN", "PEMORE"};
  return p;
}

bool esPaso(std::string_view nombre) {
  for (const auto* lista :
       {&PasosInicio(), &PasosCarga(), &PasosCierre(), &pasosAnalisis(), &PasosVentanas()})
    if (std::find(lista->begin(), lista->end(), nombre) != lista->end()) return true;
  return false;
}

}  // namespace

const std::vector<std::string>& PasosInicio() {
  static const std::vector<std::string> p = {
      "TextoSistema",   "TiemposFases", "ColoresIniciales", "ASIGES",
      "LeeParametros",  "INICMD",       "IniEstadoModelo",  "TablaArchivos",
      "TablaOrdenes",   "OpcionesOptimizacion", "Ventanas",         "IniVistaModelo",
      "IniGraficos",    "VentanaAvisos", "IniListas"};
  return p;
}

const std::vector<std::string>& PasosCarga() {
  static const std::vector<std::string> p = {
      "CierraVentanas", "INICMD",         "IniEstadoModelo", "TablaArchivos",
      "OpcionesOptimizacion", "Ventanas",       "ASIGES",          "CONFOPT",
      "LecParamsCP",
      "LECDAT",         "LeeDatosOptimIso", "NumeraEcuaciones", "PemoEscDatos",
      "ECARDI",         "RefrescoFunciones", "datos_kv",      "MenusProblema",
      "RedibujaModelo"};
  return p;
}

const std::vector<std::string>& PasosVentanas() {
  static const std::vector<std::string> p = {"DimVentanaModelo", "DisposicionGraficas",
                                             "graficosEvolucion", "LugarEvolucionANL", "DibujosDebidos",
                                             "FuncionesDebidas"};
  return p;
}

const std::vector<std::string>& PasosCierre() {
  static const std::vector<std::string> p = {
      "ListaTiemposFases", "VuelcaMemoria", "VuelcaTablaArchivos", "EscribeConfiguracion",
      "BorraMemoria",      "BorraCarpetaTemporal", "CierraArchivos", "LiberaGL"};
  return p;
}

bool FijaPaso(std::string_view nombre, Paso paso) {
  if (!esPaso(nombre)) return false;
  auto it = pasos().find(nombre);
  if (!paso) {
    if (it != pasos().end()) pasos().erase(it);
  } else if (it == pasos().end()) {
    pasos().emplace(std::string(nombre), std::move(paso));
  } else {
    it->second = std::move(paso);
  }
  return true;
}

bool PasoFijado(std::string_view nombre) { return pasos().find(nombre) != pasos().end(); }

const std::vector<std::string>& PasosEjecutados() { return ejecutados(); }
void BorraPasosEjecutados() { ejecutados().clear(); }

namespace frame {

int EjecutaPaso(std::string_view nombre, const std::string& archivo) {
  // The record of the steps run keeps the recent ones: a session of thousands of commands must
  // not grow by it.
  auto& e = ejecutados();
  if (e.size() >= 4096) e.erase(e.begin(), e.begin() + 2048);
  e.emplace_back(nombre);
  if (int r = PasoPropio(nombre, archivo); r != 0) return r;
  auto it = pasos().find(nombre);
  if (it == pasos().end()) return 0;
  return it->second(archivo);
}

}  // namespace frame

}  // namespace korvane

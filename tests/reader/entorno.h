// A model data file loaded as the load command does it: a fresh store, the model state and the
// defaults, the global files, the control block, the general parameters and the model reader.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "frame/frame.h"
#include "input/input.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "reader/entorno_base.h"
#include "sections/sections.h"

namespace korvane::prueba {

class ConModelo : public ConArchivosModelo {
 protected:
  void SetUp() override {
    ConArchivosModelo::SetUp();
    limpia();
  }
  void TearDown() override {
    ConArchivosModelo::TearDown();
    limpia();
    PonCarpetaCatalogos("");
  }
  static void limpia() {
    itemsLinea = ItemsLinea{};
    variablesUsuario = VariablesUsuario{};
    estadoControl = EstadoControl{};
    controlEjecucion = ControlEjecucion{};
    IniListas();
    enganchesLECDAT = EnganchesLECDAT{};
    RegistraCatalogos();
  }
  // Back to the state before a load, for the next case of a table.
  void nuevaCarga() {
    limpiaMensajes();
    limpia();
    ASSERT_EQ(INICMD(4'000'000), 0);
  }
  // The start of every load: the data file open, nothing of a model, its results or its
  // catalogue level left, the control parameters at their defaults.
  void empiezaCarga(const std::string& texto) {
    abre(texto);
    IniEstadoModelo();
    IniEstadoResultados();
    IniFlagsModelo();
    ReiniciaNivelCatalogo();
    IniParamsControl();
  }
  // The steps of a load up to the analysis model read; the final EstadoProceso.
  int carga(const std::string& texto) {
    empiezaCarga(texto);
    IniEstadoControl();
    LecParamsCP();
    if (EstadoProceso != 0) return EstadoProceso;
    LecParamsG("INIP");
    if (EstadoProceso != 0) return EstadoProceso;
    LeerModeloAnalisis = 1;
    LECDAT();
    return EstadoProceso;
  }
  int cargaFixture(const std::string& nombre) {
    return carga(bytesDe(std::string(KORVANE_TEST_DATA) + "/reader/" + nombre));
  }
  // Arrays of the store as seen under the analysis pair.
  static void parModelo() { ASSERT_EQ(PONPREF(kPrefModelo1, kPrefModelo2), 0); }
  // Every value of an array under the current pair (empty when it is missing).
  template <class T, int (*lee)(std::string_view, std::span<T>)>
  static std::vector<T> valoresBajoPar(const char* nombre) {
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0) return {};
    std::vector<T> v(static_cast<std::size_t>(n1) * n2 * n3);
    EXPECT_EQ(lee(nombre, v), 0);
    return v;
  }
  static std::vector<std::string> textosBajoPar(const char* nombre, int ancho = 0) {
    std::vector<std::string> v;
    EXPECT_EQ(LECMDA(nombre, v, ancho), 0);
    return v;
  }
  template <class T, int (*lee)(std::string_view, std::span<T>)>
  static std::vector<T> valores(const char* nombre) {
    parModelo();
    return valoresBajoPar<T, lee>(nombre);
  }
  static std::vector<int> enteros(const char* nombre) { return valores<int, LECMDE>(nombre); }
  static std::vector<double> dobles(const char* nombre) { return valores<double, LECMDD>(nombre); }
  static std::vector<std::string> textos(const char* nombre) {
    parModelo();
    return textosBajoPar(nombre);
  }
  static bool existe(const char* nombre) {
    parModelo();
    int e = 0;
    EXPECT_EQ(EXISTE(nombre, e), 0) << nombre;
    return e == 1;
  }
  // Extents and type of an array as created.
  static std::string forma(const char* nombre) {
    parModelo();
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0) return "-";
    return std::string(recorta(tipo)) + " " + std::to_string(n1) + "x" + std::to_string(n2) + "x" +
           std::to_string(n3);
  }
};

// The control block every model of these tests opens with.
inline const std::string kControl =
    "*CONTROL DEL PROBLEMA\n"
    "TITU = \"Prueba\"\n"
    "TIPEJ = AMEF\n"
    "PAEF = PEMO\n"
    "SISUNI = mkN\n"
    "TIPEST = EE_NR\n";

}  // namespace korvane::prueba

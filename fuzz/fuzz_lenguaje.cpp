// Arbitrary bytes to the expression evaluator, and as a data file to the line reader with
// the list readers on its lines. Built by the KORVANE_FUZZ option (clang, libFuzzer).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/files.h"
#include "input/input.h"
#include "input/language/interno.h"
#include "memory/memory.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"

using namespace korvane;

namespace {

std::string gDatos;
constexpr int kUnidadDatos = 60;

// Past ten counted messages no box is shown (boxes go to standard error headless), so the
// counter is kept above ten; it is started again when the message limit ends the "program".
void silenciaCajas() {
  ReiniciaAvisos();
  for (int i = 0; i < 11; ++i) AVISO1("ATENCION_NoA", "fuzz");
  kit::cajasRegistradas().clear();
}

bool prepara() {
  gDatos = "/tmp/korvane_fuzz_" + std::to_string(getpid()) + ".kvz";
  std::atexit([] { std::remove(gDatos.c_str()); });
  int estado = 0;
  // Without its output files and its store the harness would read nothing.
  for (const char* clave : {"NFSAL", "NFEVD", "NFERR", "NFAVS"})
    if (ASIGES(clave, "/dev/null", estado) != 0) std::abort();
  if (INICMD(1'000'000) != 0) std::abort();
  silenciaCajas();
  return true;
}

void nuevoEstado() {
  EstadoProceso = 0;
  // A store that cannot be cleared or a pair that cannot be set only gives the input a store
  // left by the one before: still an input to read.
  static_cast<void>(BORRA("TODO"));
  static_cast<void>(PONPREF("####", "####"));
  variablesUsuario = VariablesUsuario{};
  IniListas();
  IniEstadoControl();
  estadoControl.AsignacionPermitida = 1;
  auto& vu = variablesUsuario;
  const char* nombres[] = {"X", "Y", "Z"};
  const char* tipos[] = {"ENTE", "REAL", "DOBL"};
  const double valores[] = {3, 2.5, 1e300};
  for (int i = 0; i < 3; ++i) {
    ++vu.NVars;
    vu.NombreVar[vu.NVars] = std::string(nombres[i]) + std::string(7, ' ');
    vu.TipoVar[vu.NVars] = tipos[i];
    vu.ValorVar[vu.NVars] = valores[i];
  }
  kit::cajasRegistradas().clear();
}

// Every item of the line that its text makes a number holds the kind and the values that the
// number reader gives without its shortcuts (the line's splitting reads plain integers itself).
void numerosComoLaLecturaCompleta() {
  const auto& il = itemsLinea;
  for (int i = 1; i <= il.NItems; ++i) {
    const std::string_view t = il.Textos(i);
    if (t.empty() || t.size() >= 80) continue;
    std::string tipo(4, ' ');
    int e = 0;
    float r = 0;
    double d = 0;
    if (lenguaje::leeNumeroSinAtajos(0, t, 1, static_cast<int>(t.size()), tipo, e, r, d) != 0) continue;
    if (tipo != il.TipoItem[i] || e != il.EntItem[i] ||
        std::memcmp(&r, &il.RealItem[i], sizeof r) != 0 || std::memcmp(&d, &il.DoblItem[i], sizeof d) != 0)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool listo = prepara();
  (void)listo;
  const std::string texto(reinterpret_cast<const char*>(data), size);
  nuevoEstado();
  try {
    int es = 0;
    std::string tipo;
    double valor = 0;
    InterpretaFuncs(texto.substr(0, 120), es, tipo, valor, 1);

    std::FILE* f = std::fopen(gDatos.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    static_cast<void>(rt::cierraUnidad(kUnidadDatos));  // the open below says if the unit is free
    if (rt::abreUnidad(kUnidadDatos, gDatos, rt::Forma::Formateado, rt::Estado::Viejo) != 0) return 0;
    IFENT = kUnidadDatos;
    std::vector<int> valores(64);
    for (int n = 0; n < 2000 && LeeLineaDatos() == 0; ++n) {
      numerosComoLaLecturaCompleta();
      int estado = 0, cuantos = 0;
      if (itemsLinea.LineaDatos.find('{') != std::string::npos) {
        LeeListaLlaves(1, "SI", estado);
      } else if (n % 2 == 1) {
        LLISTA(1, valores, cuantos, -50, 50, "SI", estado);
      } else {
        int coincide = 0;
        static_cast<void>(ComparaTextos("COORDENADAS SIMETRICAS", itemsLinea.LineaDatos, coincide));
      }
    }
  } catch (const ProgramStop&) {
    silenciaCajas();
  }
  return 0;
}

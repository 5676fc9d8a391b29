// The program run in the benchmark's own process, headless, on a data file the benchmark wrote
// into a folder of its own: the model loaded (40145) into its pane of 1000 x 800 and analysed
// (40120). The folder and the model's files (often some 100 MB) go when the process ends.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include <unistd.h>

#include "files/files.h"
#include "frame/frame.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "view/view.h"

namespace korvane::banco {

inline void orden(int numero) {
  RegistroMensaje r;
  r.comando = numero;
  ProcesaMensajesMenu(r);
}

// A folder of this process under the temporary folder, removed at its end.
inline std::filesystem::path carpetaDelBanco(const std::string& nombre) {
  namespace fs = std::filesystem;
  static const fs::path dir = [&] {
    fs::path d = fs::temp_directory_path() / ("korvane_banco_" + nombre + "_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  static const struct Limpieza {
    fs::path dir;
    ~Limpieza() {
      std::error_code e;
      fs::current_path(fs::temp_directory_path(), e);
      fs::remove_all(dir, e);
    }
  } limpieza{dir};
  return dir;
}

// Loads and analyses the data file in its folder with a store of `palabras` words; false when
// any step fails.
inline bool cargaYAnaliza(const std::filesystem::path& datos, int palabras) {
  const std::filesystem::path dir = datos.parent_path();
  ::setenv("KORVANE_KIT", "headless", 1);
  ::setenv("XDG_CONFIG_HOME", (dir / "conf").c_str(), 1);
  std::filesystem::current_path(dir);
  kit::reiniciaKit();
  EnlazaSubsistemas();
  PalabrasAlmacen = palabras;
  if (IniKorvane() != 0) return false;
  ArchivoDatos = datos.string();
  EstadoProceso = -5;
  orden(40145);
  if (EstadoProceso != 0 || ModeloDibujable != 1 || Mp_Ventanas.iMCount < 1) return false;
  kit::fijaTamano(Mp_Ventanas.hModelo[0], 1000, 800);
  orden(40120);
  return EstadoProceso == 0;
}

// A benchmark's model text, written by `escribe` as `archivo` into the benchmark's folder, then
// loaded and analysed with a store of `palabras` words; false when any step fails.
inline bool escribeCargaYAnaliza(const std::string& banco, const std::string& archivo, int palabras,
                                 const std::function<void(std::ostream&)>& escribe) {
  const std::filesystem::path datos = carpetaDelBanco(banco) / archivo;
  {
    std::ofstream f(datos);
    escribe(f);
  }
  return cargaYAnaliza(datos, palabras);
}

// The start of a plane frame model analysed linearly in kN and m, up to its coordinates.
inline std::string cabeceraPorticoPlano(const std::string& titulo) {
  return "*CONTROL DEL PROBLEMA\nTITU = \"" + titulo +
         "\"\nIDPU = TOEF\nTIPEJ = AMEF\nPAEF = PEMO\nSISUNI = mkN\nTIPEST = EP_NR_XY\n"
         "*PARAMETROS DE ANALISIS\nTIPAN = LINE\n>COORDENADAS\n";
}

}  // namespace korvane::banco

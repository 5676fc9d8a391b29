// What the tests of the pictures owed without windows share: a run's output files, and the
// two runs they compare (without drawing while the run goes on, and drawn at every cycle as on
// a screen), each from a fresh program.
#pragma once
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "frame/frame_prueba.h"
#include "platform/gl/gl.h"
#include "platform/kit/kit.h"
#include "platform/rt/reloj.h"
#include "rt/carpeta.h"

namespace prueba {

// The program started in dir, with an installation root of its own and a store of `palabras`
// words, and the model file `modelo` of dir loaded; why not, if it did not.
inline ::testing::AssertionResult arrancaYCarga(const std::filesystem::path& dir, const std::string& modelo,
                                                int palabras) {
  ::setenv("KORVANE_RAIZ", (dir / "raiz").c_str(), 1);
  korvane::prueba::enlazaRaiz(dir / "raiz");
  korvane::PalabrasAlmacen = palabras;
  korvane::EnlazaSubsistemas();
  if (korvane::IniKorvane() != 0) return ::testing::AssertionFailure() << "the program did not start";
  korvane::ArchivoDatos = (dir / modelo).string();
  korvane::EstadoProceso = -5;
  korvane::RegistroMensaje r;
  r.comando = 40145;
  korvane::ProcesaMensajesMenu(r);
  if (korvane::EstadoProceso == 0) return ::testing::AssertionSuccess();
  const std::string base = std::filesystem::path(modelo).stem().string();
  return ::testing::AssertionFailure() << lee(dir / (base + ".avs")) << lee(dir / (base + ".err"));
}

// Runs the commands of `entrada` through the message loop and gives what `cuenta` counted
// meanwhile. cadaCiclo: the run's hook of every cycle (`gancho`) also draws every open function
// window, as a screen would show it.
inline long correOrdenes(const std::string& entrada, std::function<void()>& gancho, bool cadaCiclo,
                         long (*cuenta)()) {
  const long antes = cuenta();
  const std::function<void()> propio = gancho;
  if (cadaCiclo)
    gancho = [propio] {
      if (propio) propio();
      for (int h : korvane::Mp_Ventanas.hFuncion)
        if (h > 0) korvane::gl::dibujaVentana(h, true);
    };
  korvane::kit::fijaEntrada(entrada);
  korvane::BucleMensajes();
  gancho = propio;
  return cuenta() - antes;
}

// The output files of model `base` in dir, once the program has closed them.
inline std::map<std::string, std::string> salidasDe(const std::filesystem::path& dir, const std::string& base) {
  EXPECT_EQ(korvane::CierraArchivosGlobales(), 0);
  std::map<std::string, std::string> a;
  for (const char* ext : {".rst", ".evd", ".avs", ".err"}) a[ext] = lee(dir / (base + ext));
  return a;
}

template <class Huella>
struct Corridas {
  Huella diferida, cadaCiclo;
  long dibujosDiferida = -1, dibujosCadaCiclo = -1;  // drawn while each run went on
};

// A fixture whose corre(cadaCiclo, dibujos) runs the command, drawing its windows at every
// cycle or not, and counts what it drew while it went on. The program's first design run lists
// the default parameters once: the two runs compared come after a first one, each from a fresh
// program and load. `entre` looks at the program after the run without drawing.
template <class Base, class Huella>
class ConCorridas : public Base {
 protected:
  // The clock fixed, so that both runs date their files alike.
  void SetUp() override {
    korvane::rt::fijaRelojPrueba(korvane::rt::FechaHora{2026, 12, 27, 10, 30, 0, 0});
    Base::SetUp();
  }
  void TearDown() override {
    Base::TearDown();
    korvane::rt::fijaRelojPrueba(std::nullopt);
  }
  virtual Huella corre(bool cadaCiclo, long& dibujos) = 0;
  Corridas<Huella> comparadas(const std::function<void()>& entre = {}) {
    Corridas<Huella> c;
    long primera = 0;
    corre(true, primera);
    deNuevo();
    c.diferida = corre(false, c.dibujosDiferida);
    if (entre) entre();
    deNuevo();
    c.cadaCiclo = corre(true, c.dibujosCadaCiclo);
    return c;
  }

 private:
  void deNuevo() {
    this->TearDown();
    this->SetUp();
  }
};

}  // namespace prueba

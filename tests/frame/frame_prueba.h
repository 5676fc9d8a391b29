// Fixture of the frame's tests: a fresh kit, no filled steps, no registered commands, and the
// configuration folder in a temporary folder of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/files.h"
#include "frame/frame.h"
#include "memory/memory.h"
#include "platform/kit/kit.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"

namespace prueba {

namespace fs = std::filesystem;

inline std::string lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void escribe(const fs::path& p, const std::string& texto) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << texto;
}

// A small disk of its own (a tmpfs) at a folder, for the time of a test.
struct Disco {
  fs::path p;
  bool ok;
  Disco(const fs::path& carpeta, const char* opciones) : p(carpeta) {
    fs::create_directories(p);
    ok = ::mount("tmpfs", p.c_str(), "tmpfs", 0, opciones) == 0;
  }
  ~Disco() {
    if (ok) ::umount2(p.c_str(), MNT_DETACH);
  }
};

class Frame : public ::testing::Test {
 protected:
  fs::path dir;
  fs::path conf;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder, removed whole at the end: the '/' of parameterised names would nest them.
    std::string nombre = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : nombre)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / ("korvane_frame_" + std::to_string(::getpid()) + "_" + nombre);
    fs::remove_all(dir);
    fs::create_directories(dir);
    conf = dir / "conf";
    ::setenv("XDG_CONFIG_HOME", conf.c_str(), 1);
    limpia();
  }

  void TearDown() override {
    limpia();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

#ifdef KORVANE_EXE
  // Runs korvane in the test's folder with its configuration folder, the given standard input
  // and arguments, behind `envoltura` (a command that runs it, e.g. with fewer privileges); its
  // exit status (-1 when it did not exit).
  int ejecutaPrograma(const std::string& entrada, const std::string& argumentos,
                      const std::string& envoltura = "") const {
    escribe(dir / "entrada.txt", entrada);
    const std::string orden = "cd '" + dir.string() + "' && XDG_CONFIG_HOME='" + conf.string() +
                              "' KORVANE_KIT=headless " + envoltura + " '" KORVANE_EXE "' " + argumentos +
                              " < entrada.txt > salida.txt 2> errores.txt";
    const int r = std::system(orden.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  }
#endif

  static void limpia() {
    static_cast<void>(korvane::CierraArchivosGlobales());
    korvane::ReiniciaAvisos();
    korvane::kit::reiniciaKit();
    for (const auto* lista : {&korvane::PasosInicio(), &korvane::PasosCarga(),
                              &korvane::PasosCierre()})
      for (const auto& n : *lista) korvane::FijaPaso(n, {});
    for (const char* n : {"OrdenAnalisis", "PEMOAN", "PEMORE"})
      korvane::FijaPaso(n, {});
    for (int n = 4000; n <= 4027; ++n) korvane::RegistraOrden(n, {});
    for (int n = 20000; n <= 20028; ++n) korvane::RegistraOrden(n, {});
    for (int n = 40003; n <= 40336; ++n) korvane::RegistraOrden(n, {});
    korvane::RegistraOrden(1355, {});
    korvane::FijaDespachadorMapas({});
    korvane::FijaManejadorLineaComando({});
    korvane::FijaManejadorVentanaModelo({});
    korvane::FijaMensajePorVentana({});
    korvane::BorraPasosEjecutados();
    korvane::Configuracion = korvane::ConfiguracionKorvane{};
    korvane::EstadoProceso = 0;
    korvane::OperacionEnCurso = 0;
    korvane::ModoPrograma = "ANAL";
    korvane::ModeloDibujable = 0;
    korvane::ArchivoDatos.clear();
    korvane::BanderasEjecucion.fill(0);
    korvane::ListasEnvolventesEnArchivo = 0;
    korvane::PalabrasAlmacen = 200000;  // a small store for the tests
    korvane::CarpetaPerfiles.clear();
    korvane::Mp_Ventanas = korvane::VentanasKorvane{};
    korvane::IniEstadoInteraccion();
    korvane::PonSumideroVentanaAvisos({});
    korvane::ReiniciaEstadoSalida();
  }

  // Runs one command as the menus do.
  static void orden(int numero) {
    korvane::RegistroMensaje r;
    r.comando = numero;
    korvane::ProcesaMensajesMenu(r);
  }

  static std::string ultimaCaja() {
    const auto& c = korvane::kit::cajasRegistradas();
    return c.empty() ? std::string() : c.back().texto;
  }

  // The last box as one text: long lines are carried on to the next, so that a file name may
  // span two of them.
  static std::string ultimaCajaSeguida() {
    std::string t = ultimaCaja();
    std::erase(t, '\n');
    return t;
  }

  // Stub steps that do nothing but allow a load of an analysis model.
  static void pasosMinimosDeCarga() {
    korvane::FijaPaso("LECDAT", [](const std::string&) { return 0; });
  }
};

}  // namespace prueba

// A temporary folder of the test's own, removed with its contents at the end.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/rt/texto.h"

namespace korvane::prueba {

class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    static int cuenta = 0;
    ruta_ = std::filesystem::temp_directory_path() /
            ("korvane_rt_" + std::to_string(getpid()) + "_" + std::to_string(++cuenta));
    std::filesystem::remove_all(ruta_);
    std::filesystem::create_directories(ruta_);
  }
  ~CarpetaTemporal() {
    std::error_code ec;
    std::filesystem::remove_all(ruta_, ec);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  // Path of a file in the folder (plain ASCII names, so CP1252 and UTF-8 agree).
  std::string archivo(const std::string& nombre) const { return (ruta_ / nombre).string(); }

 private:
  std::filesystem::path ruta_;
};

inline std::string bytesDe(const std::string& archivo) {
  std::ifstream f(archivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The lines of a text, without their line ends.
inline std::vector<std::string> lineasDe(const std::string& t) {
  std::vector<std::string> v;
  std::size_t a = 0;
  while (a < t.size()) {
    std::size_t b = t.find('\n', a);
    if (b == std::string::npos) b = t.size();
    v.push_back(t.substr(a, b - a));
    a = b + 1;
  }
  return v;
}

inline void escribeBytes(const std::string& archivo, const std::string& bytes) {
  std::ofstream f(archivo, std::ios::binary);
  f << bytes;
}

#ifdef KORVANE_EXE
// An installation root of a test's own: the build tree's catalogues and resources linked into
// it, so that a program run under it finds them, while its results and images stay the test's.
inline void enlazaRaiz(const std::filesystem::path& raiz) {
  namespace fs = std::filesystem;
  const fs::path propia = fs::path(KORVANE_EXE).parent_path();
  std::error_code ec;
  fs::create_directories(raiz, ec);
  for (const char* c : {"Perfiles", "Materiales", "recursos"})
    if (!fs::exists(raiz / c, ec)) fs::create_directory_symlink(propia / c, raiz / c, ec);
}

// Runs the program headless in the folder on one of its data files, with the given lines on its
// standard input, a configuration folder of its own and the folder as its installation root (the
// results and images folders of a run are then the test's, not the build folder shared by every
// test); the exit status of the shell. `entorno` puts variables before the program, after those
// (e.g. "KORVANE_RAIZ='…' " for another root).
inline int ejecutaKorvane(const CarpetaTemporal& dir, const std::string& modelo,
                          const std::string& entrada, const std::string& entorno = "") {
  escribeBytes(dir.archivo("entrada.txt"), entrada);
  enlazaRaiz(dir.archivo(""));
  const std::string orden = "cd '" + dir.archivo("") + "' && KORVANE_RAIZ='" + dir.archivo("") +
                            "' " + entorno + "XDG_CONFIG_HOME='" + dir.archivo("conf") +
                            "' KORVANE_KIT=headless '" KORVANE_EXE "' '" +
                            modelo + "' < entrada.txt > salida.txt 2> errores.txt";
  return std::system(orden.c_str());
}

// A headless run (ejecutaKorvane) of a model text written as `nombre`.kvz in a fresh folder:
// the program's exit status (-1 when it did not exit by itself) and what it wrote, in the
// program's own characters (CP1252), read before the folder goes.
struct CorridaKorvane {
  int estado = -1;
  std::string rst, evd, err, avs;
  std::string salida, errores;  // its standard output and error
};
inline CorridaKorvane corridaKorvane(const std::string& nombre, const std::string& texto,
                                     const std::string& entrada) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo(nombre + ".kvz"), texto);
  CorridaKorvane c;
  const int r = ejecutaKorvane(dir, nombre + ".kvz", entrada);
  c.estado = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  auto lee = [&](const std::string& archivo) { return utf8ACp1252(bytesDe(dir.archivo(archivo))); };
  c.rst = lee(nombre + ".rst");
  c.evd = lee(nombre + ".evd");
  c.err = lee(nombre + ".err");
  c.avs = lee(nombre + ".avs");
  c.salida = lee("salida.txt");
  c.errores = lee("errores.txt");
  return c;
}
#endif

// Shell lines that wait until the program started as $p waits for its next command: blocked
// reading its standard input (the read of descriptor 0 on x86-64, or a wait on a pipe where the
// kernel names it), within a minute. A signal sent then reaches that wait, not the command
// before it.
inline constexpr const char* kEsperaSiguienteOrden =
    "n=0; until [ \"$(cut -d' ' -f1,2 /proc/$p/syscall 2>/dev/null)\" = '0 0x0' ] || "
    "grep -q pipe /proc/$p/wchan 2>/dev/null || [ $n -ge 600 ]; do sleep 0.1; n=$((n + 1)); done\n";

}  // namespace korvane::prueba

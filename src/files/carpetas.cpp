// The folders of the installation, set at start-up.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "files/files.h"
#include "platform/rt/texto.h"

namespace korvane {

std::string CarpetaPerfiles, CarpetaMateriales, CarpetaResultados, CarpetaImagenes;

namespace {

// The folder of the running program, or the current folder when it cannot be told.
std::string carpetaDelPrograma() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec).string();
  return p.parent_path().string();
}

}  // namespace

std::string CarpetaInstalacion() {
  const char* raiz = std::getenv("KORVANE_RAIZ");
  std::string r = (raiz && *raiz) ? std::string(raiz) : carpetaDelPrograma();
  if (r.empty() || r.back() != '/') r += '/';
  return r;
}

void IniCarpetas() {
  std::string raiz = CarpetaInstalacion();
  CarpetaPerfiles = raiz + "Perfiles/";
  CarpetaMateriales = raiz + "Materiales/";
  CarpetaResultados = raiz + "Resultados/";
  CarpetaImagenes = raiz + cp1252AUtf8("Imágenes/");
}

}  // namespace korvane

// Folders and files of the operating system for the kit: the real file system in every
// backend. Names are the bytes of the file system.
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <pwd.h>

#include "platform/kit/kit.h"
#include "platform/rt/texto.h"

namespace korvane::kit {

namespace fs = std::filesystem;

namespace {
fs::path ruta(const std::string& nombre) { return fs::path(nombre); }
}  // namespace

bool existeArchivo(const std::string& nombre) {
  std::error_code ec;
  return fs::is_regular_file(ruta(nombre), ec);
}

bool existeCarpeta(const std::string& carpeta) {
  std::error_code ec;
  return fs::is_directory(ruta(carpeta), ec);
}

bool creaCarpeta(const std::string& carpeta) {
  std::error_code ec;
  fs::create_directories(ruta(carpeta), ec);
  return existeCarpeta(carpeta);
}

bool borraCarpeta(const std::string& carpeta) {
  std::error_code ec;
  fs::remove_all(ruta(carpeta), ec);
  return !fs::exists(ruta(carpeta), ec);
}

bool copiaArchivo(const std::string& origen, const std::string& destino) {
  std::error_code ec;
  return fs::copy_file(ruta(origen), ruta(destino), fs::copy_options::overwrite_existing, ec) &&
         !ec;
}

bool borraArchivo(const std::string& nombre) {
  std::error_code ec;
  return fs::remove(ruta(nombre), ec) && !ec;
}

namespace {

std::string carpetaPersonal() {
  const char* home = std::getenv("HOME");
  if (!(home && *home)) {
    const passwd* p = getpwuid(getuid());
    home = (p && p->pw_dir) ? p->pw_dir : ".";
  }
  return home;
}

// A folder ending with "/".
std::string conBarra(std::string c) {
  if (c.empty() || c.back() != '/') c += '/';
  return c;
}

}  // namespace

std::string carpetaConfiguracion() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/korvane";
  return carpetaPersonal() + "/.config/korvane";
}

std::string raizInstalacion() {
  if (const char* r = std::getenv("KORVANE_RAIZ"); r && *r) return conBarra(r);
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return conBarra(fs::current_path(ec).string());
  const fs::path bin = exe.parent_path();
  // Installed, the program's data stand in share/korvane beside its bin/ folder; in the build
  // tree the build links the catalogues and resources into the program's own folder.
  const fs::path instalada = (bin / KORVANE_DATOS_DESDE_BIN).lexically_normal();
  if (fs::is_directory(instalada / "recursos", ec)) return conBarra(instalada.string());
  return conBarra(bin.string());
}

std::string carpetaEscritura() {
  const std::string raiz = raizInstalacion();
  // An installed program's root belongs to whoever installed it: a user's results and images
  // then go to the user's own data folder.
  if (::access(raiz.c_str(), W_OK | X_OK) == 0) return raiz;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return conBarra(std::string(xdg) + "/korvane");
  return carpetaPersonal() + "/.local/share/korvane/";
}

}  // namespace korvane::kit

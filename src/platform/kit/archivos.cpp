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

std::string nombreUsuario() {
  if (const char* u = std::getenv("USER"); u && *u) return utf8ACp1252(u);
  if (const passwd* p = getpwuid(getuid()); p && p->pw_name) return utf8ACp1252(p->pw_name);
  return {};
}

std::string carpetaConfiguracion() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/korvane";
  const char* home = std::getenv("HOME");
  if (!(home && *home)) {
    const passwd* p = getpwuid(getuid());
    home = (p && p->pw_dir) ? p->pw_dir : ".";
  }
  return std::string(home) + "/.config/korvane";
}

}  // namespace korvane::kit

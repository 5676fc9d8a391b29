// The logical file table: scratch files registered by logical name, on units 10 to 29, in a
// folder of this run's own under the system's temporary folder.
#include <stdlib.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>

#include "files/files.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

constexpr int kPrimeraUnidad = 10;
constexpr int kUltimaUnidad = 29;
constexpr std::size_t kLargoNombre = 8;

struct Entrada {
  char forma = 'U';
  int longitud = 0;
  int unidad = 0;  // 0 while closed
  std::string archivo;
};

struct Tabla {
  std::map<std::string, Entrada> entradas;  // by logical name
  std::string carpeta;                      // "" until first used
  // The storage of deleted unformatted files, by logical name: the next file of that name is
  // written over it (the work files of an analysis are made again by the next one, hundreds of
  // megabytes each, and new pages of the system cost more than writing over pages it has).
  std::map<std::string, std::string> reservas;
  // A process that ends without the shut-down (a batch run stopped on an error, a test, a
  // benchmark) must not leave its scratch files behind: the element and band files of a large
  // model take hundreds of megabytes each run.
  ~Tabla() {
    if (carpeta.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(carpeta), ec);
  }
};

Tabla& tabla() {
  static Tabla t;
  return t;
}

int falla(const std::string& rutina, const std::string& texto) {
  AVISOT("ERROR", "** ERROR ** En " + rutina + ": " + texto);
  return 1;
}

// The logical name as the table keys it; false when blank or longer than 8 characters.
bool nombreLogico(std::string_view nombre, std::string& n) {
  n = std::string(recortaAmbos(nombre));
  return !n.empty() && n.size() <= kLargoNombre;
}

bool formaDe(std::string_view forma, char& f) {
  std::string_view v = recortaAmbos(forma);
  if (v == "U" || v == "u") f = 'U';
  else if (v == "F" || v == "f") f = 'F';
  else return false;
  return true;
}

rt::Forma formaRt(char f) { return f == 'U' ? rt::Forma::NoFormateado : rt::Forma::Formateado; }

// A unit of the pool that no file of the table and nothing else holds.
int unidadLibre() {
  for (int u = kPrimeraUnidad; u <= kUltimaUnidad; ++u)
    if (!rt::unidadConectada(u)) return u;
  return 0;
}

// The disk name of a logical name: letters, digits and "_" as they are, any other byte as
// "%xx", so that every logical name gives a distinct plain file name.
std::string nombreEnDisco(const std::string& n) {
  std::string s;
  for (unsigned char c : n) {
    if (std::isalnum(c) || c == '_') {
      s += static_cast<char>(c);
    } else {
      char h[4];
      std::snprintf(h, sizeof h, "%%%02X", c);
      s += h;
    }
  }
  return s + ".tmp";
}

// The name of the spare storage of a disk file: no logical name gives it.
std::string nombreReserva(const std::string& archivo) { return archivo + ".libre"; }

// Storage below this is not kept: its pages cost little.
constexpr std::uintmax_t kReservaMinima = std::uintmax_t{1} << 20;

int cierra(Entrada& e, bool borrar) {
  int r = 0;
  if (e.unidad != 0) {
    r = rt::cierraUnidad(e.unidad, borrar);
    e.unidad = 0;
  } else if (borrar) {
    std::error_code ec;
    fs::remove(fs::path(e.archivo), ec);
    if (ec) {
      AVISOT("ERROR", "** ERROR ** No se puede borrar el archivo " + textoDeNombre(e.archivo));
      return 1;
    }
  }
  if (r != 0) AVISOT("ERROR", "** ERROR ** " + rt::ultimoError());
  return r;
}

}  // namespace

std::string CarpetaTemporalesRun() {
  Tabla& t = tabla();
  std::error_code ec;
  if (!t.carpeta.empty() && fs::is_directory(fs::path(t.carpeta), ec)) return t.carpeta;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string plantilla = (base / "korvane_XXXXXX").string();
  if (!mkdtemp(plantilla.data())) {
    AVISOT("ERROR", "** ERROR ** No se puede crear la carpeta de archivos temporales en " +
                        textoDeNombre(base.string()));
    return {};
  }
  t.carpeta = plantilla;
  return t.carpeta;
}

int EXISTF(std::string_view nombre, int& existe) {
  std::string n;
  existe = 0;
  if (!nombreLogico(nombre, n)) return falla("EXISTF", "nombre lógico no válido (" + n + ")");
  existe = tabla().entradas.count(n) ? 1 : 0;
  return 0;
}

int CREAF(std::string_view nombre, std::string_view forma, int& unidad, int longitud) {
  std::string n;
  char f;
  if (!nombreLogico(nombre, n)) return falla("CREAF", "nombre lógico no válido (" + n + ")");
  if (!formaDe(forma, f))
    return falla("CREAF", "forma no válida (" + std::string(recorta(forma)) + ") del archivo " + n);
  if (tabla().entradas.count(n)) return falla("CREAF", "el archivo lógico " + n + " ya existe");
  std::string carpeta = CarpetaTemporalesRun();
  if (carpeta.empty()) return 1;
  int u = unidadLibre();
  if (u == 0) return falla("CREAF", "no quedan unidades libres para el archivo " + n);
  Entrada e;
  e.forma = f;
  e.longitud = longitud;
  e.archivo = carpeta + "/" + nombreEnDisco(n);
  // An unformatted file is written over the storage the file of its name had, when kept; it
  // reads as empty all the same.
  if (auto r = tabla().reservas.find(n); r != tabla().reservas.end()) {
    std::error_code ec;
    fs::rename(fs::path(r->second), fs::path(e.archivo), ec);
    if (ec) fs::remove(fs::path(r->second), ec);
    tabla().reservas.erase(r);
  }
  const rt::Estado estado = f == 'U' ? rt::Estado::Reutilizar : rt::Estado::Reemplazar;
  if (rt::abreUnidad(u, e.archivo, formaRt(f), estado) != 0)
    return falla("CREAF", rt::ultimoError());
  e.unidad = u;
  tabla().entradas[n] = e;
  unidad = u;
  return 0;
}

int ABRE(std::string_view nombre, std::string_view forma, int& unidad) {
  std::string n;
  char f;
  if (!nombreLogico(nombre, n)) return falla("ABRE", "nombre lógico no válido (" + n + ")");
  auto it = tabla().entradas.find(n);
  if (it == tabla().entradas.end()) return falla("ABRE", "no existe el archivo lógico " + n);
  Entrada& e = it->second;
  if (!formaDe(forma, f) || f != e.forma)
    return falla("ABRE", "forma (" + std::string(recorta(forma)) + ") distinta de la del archivo " + n);
  if (e.unidad != 0) {
    if (rt::rebobina(e.unidad) != 0) return falla("ABRE", rt::ultimoError());
    unidad = e.unidad;
    return 0;
  }
  int u = unidadLibre();
  if (u == 0) return falla("ABRE", "no quedan unidades libres para el archivo " + n);
  if (rt::abreUnidad(u, e.archivo, formaRt(e.forma), rt::Estado::Viejo) != 0)
    return falla("ABRE", rt::ultimoError());
  e.unidad = u;
  unidad = u;
  return 0;
}

int CIERRA(std::string_view nombre) {
  std::string n;
  if (!nombreLogico(nombre, n)) return falla("CIERRA", "nombre lógico no válido (" + n + ")");
  auto it = tabla().entradas.find(n);
  if (it == tabla().entradas.end()) return falla("CIERRA", "no existe el archivo lógico " + n);
  return cierra(it->second, false);
}

int BORRAF(std::string_view nombre) {
  std::string n;
  if (!nombreLogico(nombre, n)) return falla("BORRAF", "nombre lógico no válido (" + n + ")");
  auto it = tabla().entradas.find(n);
  if (it == tabla().entradas.end()) return 0;  // nothing to delete
  Entrada& e = it->second;
  std::error_code ec;
  const auto bytes = fs::file_size(fs::path(e.archivo), ec);
  int r = 0;
  if (e.forma == 'U' && !ec && bytes >= kReservaMinima) {
    // The file leaves the table; its storage stays for the next file of the name.
    r = cierra(e, false);
    const std::string reserva = nombreReserva(e.archivo);
    if (r == 0) fs::rename(fs::path(e.archivo), fs::path(reserva), ec);
    if (r == 0 && !ec) tabla().reservas[n] = reserva;
    else if (cierra(e, true) != 0) r = 1;  // a file whose close failed is not kept
  } else {
    r = cierra(e, true);
  }
  tabla().entradas.erase(it);
  return r;
}

int VuelcaArchivosLogicos(int unidad) {
  std::vector<std::string> l = {" Tabla de archivos lógicos",
                                " Nombre   Forma  Longitud Unidad Abierto Archivo"};
  for (const auto& [n, e] : tabla().entradas) {
    std::string s(1, ' ');
    s += rellena(n, 8);
    s += "   ";
    s += e.forma;
    eslii(e.longitud, 14, 10, s);
    eslii(e.unidad, 24, 7, s);
    s += e.unidad != 0 ? "      SI " : "      NO ";
    s += textoDeNombre(e.archivo);
    l.push_back(s);
  }
  for (const std::string& s : l)
    if (rt::escribeLinea(unidad, s) != 0) {
      // A failed write was told by the file layer, once for the file.
      if (rt::escrituraRota(unidad)) return 1;
      return falla("VuelcaArchivosLogicos", rt::ultimoError());
    }
  return 0;
}

int IniArchivosLogicos() {
  int r = 0;
  for (auto& [n, e] : tabla().entradas)
    if (cierra(e, true) != 0) r = 1;
  tabla().entradas.clear();
  for (const auto& [n, reserva] : tabla().reservas) {
    std::error_code ec;
    fs::remove(fs::path(reserva), ec);
  }
  tabla().reservas.clear();
  return r;
}

int CierraArchivosLogicos() {
  int r = IniArchivosLogicos();
  Tabla& t = tabla();
  if (!t.carpeta.empty()) {
    std::error_code ec;
    fs::remove_all(fs::path(t.carpeta), ec);
    if (ec) {
      AVISOT("ERROR", "** ERROR ** No se puede borrar la carpeta de archivos temporales " + t.carpeta);
      r = 1;
    }
    t.carpeta.clear();
  }
  return r;
}

}  // namespace korvane

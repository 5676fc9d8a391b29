// The parameter file Korvane.par (read at start-up) and the configuration file Vodidide.par
// (read at start-up, written at shut-down) in the user's configuration folder, and the recent
// files. One "KEY = value" a line; unknown keys are ignored, missing keys keep their defaults.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

ConfiguracionKorvane Configuracion;

namespace {

namespace fs = std::filesystem;

struct Lectura {
  bool existe = false;
  int lineaMala = 0;  // first damaged line, 0 when none
  std::string textoMalo;
  std::map<std::string, std::string> valores;
};

// Reads the pairs; a line that is not "KEY = value" marks the file damaged.
Lectura leePares(const std::string& ruta) {
  Lectura l;
  std::ifstream in(fs::path(cp1252AUtf8(ruta)), std::ios::binary);
  if (!in) return l;
  l.existe = true;
  std::string crudo;
  int n = 0;
  while (std::getline(in, crudo)) {
    ++n;
    if (!crudo.empty() && crudo.back() == '\r') crudo.pop_back();
    std::string linea = utf8ACp1252(crudo);
    if (recortaAmbos(linea).empty()) continue;
    auto igual = linea.find('=');
    std::string clave(igual == std::string::npos ? "" : recortaAmbos(linea.substr(0, igual)));
    if (clave.empty()) {
      if (l.lineaMala == 0) {
        l.lineaMala = n;
        l.textoMalo = linea;
      }
      continue;
    }
    l.valores[clave] = std::string(recortaAmbos(linea.substr(igual + 1)));
  }
  return l;
}

bool siNo(const std::string& v) { return v == "SI" || v == "NO"; }

void marcaMala(Lectura& l, const std::string& clave) {
  if (l.lineaMala != 0) return;
  l.lineaMala = -1;
  l.textoMalo = clave + " = " + l.valores[clave];
}

std::optional<std::string> valor(const Lectura& l, const char* clave) {
  auto it = l.valores.find(clave);
  if (it == l.valores.end()) return std::nullopt;
  return it->second;
}

bool escribeTexto(const std::string& ruta, const std::string& contenido) {
  const fs::path destino(cp1252AUtf8(ruta));
  fs::path temporal = destino;
  temporal += ".nuevo";
  {
    std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << cp1252AUtf8(contenido);
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temporal, destino, ec);  // the old file stays whole until the new one is
  if (ec) fs::remove(temporal, ec);
  return !ec;
}

void avisoDanado(const std::string& ruta, const Lectura& l) {
  std::string donde = l.lineaMala > 0 ? "línea " + std::to_string(l.lineaMala) + ": " : "";
  frame::Aviso("ATENCION", "* ATENCION * En LeeParametros\nEl archivo " + ruta +
                               "\nestá dañado (" + donde + l.textoMalo +
                               ").\nSe sustituye por los valores por defecto.");
}

void avisoEscritura(const std::string& ruta) {
  frame::Aviso("ERROR", "** ERROR ** En LeeParametros\nNo se puede escribir el archivo " + ruta);
}

std::string textoKorvanePar() {
  return std::string("ListasEnvolventesEnArchivo = ") + (ListasEnvolventesEnArchivo ? "SI" : "NO") +
         "\n";
}

std::string textoVodididePar() {
  const ConfiguracionKorvane& c = Configuracion;
  std::string t;
  t += "ConfiguracionPorDefecto = " + c.configuracionPorDefecto + "\n";
  t += "ConfiguracionUsuario = " + c.configuracionUsuario + "\n";
  t += "ArchivoConfiguracion = " + c.archivoConfiguracion + "\n";
  t += "Idioma = " + std::to_string(c.idioma) + "\n";
  t += "CarpetaTrabajo = " + c.carpetaTrabajo + "\n";
  t += "UltimoArchivo = " + c.ultimoArchivo + "\n";
  for (int i = 0; i < NumRecientes; ++i)
    t += "Reciente" + std::to_string(i + 1) + " = " + c.recientes[i] + "\n";
  return t;
}

ConfiguracionKorvane porDefecto() {
  ConfiguracionKorvane c;
  std::error_code ec;
  c.carpetaTrabajo = utf8ACp1252(fs::current_path(ec).string());
  return c;
}

// Korvane.par; false when it had to be written and could not.
bool leeKorvanePar() {
  const std::string ruta = RutaKorvanePar();
  ListasEnvolventesEnArchivo = 0;
  Lectura l = leePares(ruta);
  if (auto v = valor(l, "ListasEnvolventesEnArchivo")) {
    if (siNo(*v))
      ListasEnvolventesEnArchivo = (*v == "SI") ? 1 : 0;
    else
      marcaMala(l, "ListasEnvolventesEnArchivo");
  }
  if (l.existe && l.lineaMala == 0) return true;
  if (l.lineaMala != 0) {
    avisoDanado(ruta, l);
    ListasEnvolventesEnArchivo = 0;
  }
  return escribeTexto(ruta, textoKorvanePar());
}

bool leeVodididePar() {
  const std::string ruta = RutaVodididePar();
  Configuracion = porDefecto();
  ConfiguracionKorvane& c = Configuracion;
  Lectura l = leePares(ruta);
  for (const char* clave : {"ConfiguracionPorDefecto", "ConfiguracionUsuario"}) {
    if (auto v = valor(l, clave)) {
      if (!siNo(*v)) {
        marcaMala(l, clave);
        continue;
      }
      (std::string(clave) == "ConfiguracionPorDefecto" ? c.configuracionPorDefecto
                                                        : c.configuracionUsuario) = *v;
    }
  }
  if (auto v = valor(l, "ArchivoConfiguracion")) c.archivoConfiguracion = v->empty() ? "nulo" : *v;
  if (auto v = valor(l, "Idioma")) {
    if (*v == "1" || *v == "2")
      c.idioma = (*v)[0] - '0';
    else
      marcaMala(l, "Idioma");
  }
  if (auto v = valor(l, "CarpetaTrabajo"); v && !v->empty()) c.carpetaTrabajo = *v;
  if (auto v = valor(l, "UltimoArchivo")) c.ultimoArchivo = *v;
  // The recent files in their order, without empty entries or repeated names.
  std::array<std::string, NumRecientes> recientes{};
  int k = 0;
  for (int i = 0; i < NumRecientes; ++i) {
    auto v = valor(l, ("Reciente" + std::to_string(i + 1)).c_str());
    if (!v || v->empty()) continue;
    if (std::find(recientes.begin(), recientes.begin() + k, *v) != recientes.begin() + k) continue;
    recientes[k++] = *v;
  }
  c.recientes = recientes;

  if (l.existe && l.lineaMala == 0) {
    Idioma = c.idioma;
    return true;
  }
  if (l.lineaMala != 0) {
    avisoDanado(ruta, l);
    Configuracion = porDefecto();
  }
  Idioma = Configuracion.idioma;
  return escribeTexto(ruta, textoVodididePar());
}

}  // namespace

std::string RutaKorvanePar() { return kit::carpetaConfiguracion() + "/Korvane.par"; }
std::string RutaVodididePar() { return kit::carpetaConfiguracion() + "/Vodidide.par"; }

int LeeParametros() {
  const std::string carpeta = kit::carpetaConfiguracion();
  if (!kit::creaCarpeta(carpeta)) {
    frame::Aviso("ERROR", "** ERROR ** En LeeParametros\nNo se puede crear la carpeta " + carpeta +
                              "\nSe usan los valores por defecto.");
    ListasEnvolventesEnArchivo = 0;
    Configuracion = porDefecto();
    Idioma = Configuracion.idioma;
    return 0;  // the program starts on the defaults
  }
  if (!leeKorvanePar()) avisoEscritura(RutaKorvanePar());
  if (!leeVodididePar()) avisoEscritura(RutaVodididePar());
  return 0;
}

int EscribeConfiguracion() {
  const std::string ruta = RutaVodididePar();
  if (kit::creaCarpeta(kit::carpetaConfiguracion()) && escribeTexto(ruta, textoVodididePar()))
    return 0;
  frame::Aviso("ERROR", "** ERROR ** En EscribeConfiguracion\nNo se puede escribir el archivo " +
                            ruta);
  return 1;
}

void AnadeReciente(const std::string& archivo) {
  auto& r = Configuracion.recientes;
  std::array<std::string, NumRecientes> nuevos{};
  nuevos[0] = archivo;
  int k = 1;
  for (const std::string& a : r)
    if (!a.empty() && a != archivo && k < NumRecientes) nuevos[k++] = a;
  r = nuevos;
  Configuracion.ultimoArchivo = archivo;
  ActualizaMenuRecientes();
}

void QuitaReciente(const std::string& archivo) {
  auto& r = Configuracion.recientes;
  std::array<std::string, NumRecientes> quedan{};
  int k = 0;
  for (const std::string& a : r)
    if (!a.empty() && a != archivo) quedan[k++] = a;
  r = quedan;
  ActualizaMenuRecientes();
}

void ActualizaMenuRecientes() {
  for (int i = 0; i < NumRecientes; ++i) {
    const std::string& a = Configuracion.recientes[i];
    kit::textoMenu(PrimeraOrdenReciente + i, a.empty() ? "" : std::to_string(i + 1) + " " + a);
    kit::activaMenu(PrimeraOrdenReciente + i, !a.empty());
  }
}

}  // namespace korvane

// The parameter file Korvane.par (read at start-up) and the configuration file Vodidide.par
// (read at start-up, written at shut-down) in the user's configuration folder, and the recent
// files. One "KEY = value" a line; unknown keys are ignored, missing keys keep their defaults.
// The values are file names among others, so they are bytes of the file system, never
// converted; a value that a line could not carry as it stands is written quoted with escapes.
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
#include "platform/rt/unidades.h"

namespace korvane {

// Turns two text files into global settings and back, and keeps the recent-files list together
// with its menu entries. Reading goes through leePares, which splits a file into a key map and
// notes the first damage; the two loaders then check each value and fill the globals. A file that
// is absent or damaged is written anew from the defaults, so the globals must be reset before the
// text is built from them. Changes to the recent list stay in Configuracion until
// EscribeConfiguracion saves it.
ConfiguracionKorvane Configuracion;

namespace {

namespace fs = std::filesystem;

// Result of one read. With existe false and lineaMala 0 the file could not be opened, which leads
// to a silent write of the defaults, not to a damage warning.
struct Lectura {
  bool existe = false;
  // Also -1 when the line was well formed but its value was not accepted (see marcaMala).
  int lineaMala = 0;  // first damaged line, 0 when none
  std::string textoMalo;
  std::map<std::string, std::string> valores;
};

// A value that would not read back as it stands (a line end or another control byte in it,
// blanks at its ends, a quote at its start) is written between quotes, with \\, \" and \xHH.
bool necesitaComillas(std::string_view v) {
  // An empty value is written bare; leeValor reads nothing after the equals sign as an empty
  // string.
  if (v.empty()) return false;
  if (v.front() == ' ' || v.back() == ' ' || v.front() == '"') return true;
  for (char c : v) {
    // Unsigned, because bytes above 0x7F could be negative as plain char and would then pass for
    // control bytes.
    auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

// Inverse of leeValor. A backslash alone does not call for quotes, since bare values are read back
// verbatim; inside quotes it must be escaped. A line feed (0x0A) gives the digits 0 and 10,
// written as \x0A.
std::string escribeValor(std::string_view v) {
  if (!necesitaComillas(v)) return std::string(v);
  static const char kHex[] = "0123456789ABCDEF";
  std::string r = "\"";
  for (char c : v) {
    auto b = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      r += '\\';
      r += c;
    } else if (b < 0x20 || b == 0x7F) {
      r += "\\x";
      r += kHex[b >> 4];
      r += kHex[b & 0xF];
    } else {
      r += c;
    }
  }
  return r + '"';
}

// Returns -1 for a character that is no hex digit; leeValor relies on this to reject a bad \x
// escape.
int digitoHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of a line as written by escribeValor; false when a quoted value is malformed.
bool leeValor(std::string_view v, std::string& valor) {
  if (v.empty() || v.front() != '"') {
    valor = std::string(v);
    return true;
  }
  // A lone quote is both first and last character, so the size is tested too.
  if (v.size() < 2 || v.back() != '"') return false;
  v = v.substr(1, v.size() - 2);
  valor.clear();
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\\') {
      // A bare quote inside the quoted text means that escribeValor did not write it.
      if (v[i] == '"') return false;
      valor += v[i];
      continue;
    }
    // A backslash at the very end has nothing to escape: the closing quote was itself escaped.
    if (++i >= v.size()) return false;
    if (v[i] == '\\' || v[i] == '"') {
      valor += v[i];
    } else if (v[i] == 'x' && i + 2 < v.size() && digitoHex(v[i + 1]) >= 0 &&
               digitoHex(v[i + 2]) >= 0) {
      // For \x0A this is 0 * 16 + 10 = 10, the line feed again.
      valor += static_cast<char>(digitoHex(v[i + 1]) * 16 + digitoHex(v[i + 2]));
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// Reads the pairs; a line that is not "KEY = value" marks the file damaged.
Lectura leePares(const std::string& ruta) {
  Lectura l;
  std::ifstream in(fs::path(ruta), std::ios::binary);
  if (!in) return l;
  l.existe = true;
  std::string crudo;
  int n = 0;
  while (std::getline(in, crudo)) {
    ++n;
    // The stream is binary, so the carriage return of a CRLF line end is still there and is
    // dropped here.
    if (!crudo.empty() && crudo.back() == '\r') crudo.pop_back();
    const std::string& linea = crudo;
    if (recortaAmbos(linea).empty()) continue;
    // The first equals sign splits the line, so a value may contain others.
    auto igual = linea.find('=');
    std::string clave(igual == std::string::npos ? "" : recortaAmbos(linea.substr(0, igual)));
    std::string valor;
    // Without an equals sign clave is empty and the test stops there, before igual + 1 is used.
    if (clave.empty() || !leeValor(recortaAmbos(linea.substr(igual + 1)), valor)) {
      if (l.lineaMala == 0) {
        l.lineaMala = n;
        l.textoMalo = linea;
      }
      continue;
    }
    // A repeated key keeps its last value.
    l.valores[clave] = valor;
  }
  return l;
}

// Exact match: "si" in lower case counts as damage.
bool siNo(const std::string& v) { return v == "SI" || v == "NO"; }

// Marks a well-formed pair whose value is not accepted. The first damage found wins, and -1 makes
// avisoDanado leave out the line number.
void marcaMala(Lectura& l, const std::string& clave) {
  if (l.lineaMala != 0) return;
  l.lineaMala = -1;
  l.textoMalo = clave + " = " + l.valores[clave];
}

// Tells a missing key (nullopt) from a key with an empty value, which the loaders treat
// differently.
std::optional<std::string> valor(const Lectura& l, const char* clave) {
  auto it = l.valores.find(clave);
  if (it == l.valores.end()) return std::nullopt;
  return it->second;
}

// Writes to a neighbouring ".nuevo" file and then renames it over the target. The inner block
// closes the stream before the rename.
bool escribeTexto(const std::string& ruta, const std::string& contenido) {
  const fs::path destino(ruta);
  fs::path temporal = destino;
  temporal += ".nuevo";
  {
    std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << contenido;
    out.flush();
    if (!out) return false;
  }
  // The old file stays whole until the new one is.
  if (rt::renombra(temporal.string(), ruta) == 0) return true;
  std::error_code ec;
  fs::remove(temporal, ec);
  return false;
}

void avisoDanado(const std::string& ruta, const Lectura& l) {
  std::string donde = l.lineaMala > 0 ? "línea " + std::to_string(l.lineaMala) + ": " : "";
  frame::Aviso("ATENCION", "* ATENCION * En la lectura de la configuración\nEl archivo " + textoDeNombre(ruta) +
                               "\nestá dañado (" + donde + textoDeNombre(l.textoMalo) +
                               ").\nSe sustituye por los valores por defecto.");
}

void avisoEscritura(const std::string& ruta) {
  frame::Aviso("ERROR", "** ERROR ** En la configuración\nNo se puede escribir el archivo " +
                            textoDeNombre(ruta));
}

std::string textoKorvanePar() {
  return std::string("ListasEnvolventesEnArchivo = ") + (ListasEnvolventesEnArchivo ? "SI" : "NO") +
         "\n";
}

// The keys here must match those leeVodididePar looks up, including Reciente1 up to NumRecientes.
// Values that are free text pass through escribeValor.
std::string textoVodididePar() {
  const ConfiguracionKorvane& c = Configuracion;
  std::string t;
  t += "ConfiguracionPorDefecto = " + c.configuracionPorDefecto + "\n";
  t += "ConfiguracionUsuario = " + c.configuracionUsuario + "\n";
  t += "ArchivoConfiguracion = " + escribeValor(c.archivoConfiguracion) + "\n";
  t += "Idioma = " + std::to_string(c.idioma) + "\n";
  t += "CarpetaTrabajo = " + escribeValor(c.carpetaTrabajo) + "\n";
  t += "UltimoArchivo = " + escribeValor(c.ultimoArchivo) + "\n";
  for (int i = 0; i < NumRecientes; ++i)
    t += "Reciente" + std::to_string(i + 1) + " = " + escribeValor(c.recientes[i]) + "\n";
  return t;
}

ConfiguracionKorvane porDefecto() {
  ConfiguracionKorvane c;
  // With the error code, a working folder that cannot be found gives an empty path and no
  // exception.
  std::error_code ec;
  c.carpetaTrabajo = fs::current_path(ec).string();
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
    // One bad line discards the whole file, so a good value read from another line is reset too,
    // before the text is rebuilt from it.
    ListasEnvolventesEnArchivo = 0;
  }
  return escribeTexto(ruta, textoKorvanePar());
}

// Like leeKorvanePar, returns false only when the file had to be rewritten and that failed. Idioma
// is set on both ways out.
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
    // Only these one-character strings pass, so subtracting '0' gives 1 or 2.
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
    // Only the k entries already taken are searched. Entries A, empty, B, A become A, B.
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
    // Must come before textoVodididePar, which writes whatever Configuracion holds.
    Configuracion = porDefecto();
  }
  Idioma = Configuracion.idioma;
  return escribeTexto(ruta, textoVodididePar());
}

}  // namespace

std::string RutaKorvanePar() { return kit::carpetaConfiguracion() + "/Korvane.par"; }
std::string RutaVodididePar() { return kit::carpetaConfiguracion() + "/Vodidide.par"; }

// Returns 0 in every case: failures are shown as warnings and the settings in memory still hold.
int LeeParametros() {
  const std::string carpeta = kit::carpetaConfiguracion();
  if (!kit::creaCarpeta(carpeta)) {
    frame::Aviso("ERROR", "** ERROR ** En la configuración\nNo se puede crear la carpeta " +
                              textoDeNombre(carpeta) +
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
  // The folder is created first if need be; when that fails no write is tried.
  if (kit::creaCarpeta(kit::carpetaConfiguracion()) && escribeTexto(ruta, textoVodididePar()))
    return 0;
  frame::Aviso("ERROR", "** ERROR ** En la escritura de la configuración\nNo se puede escribir el archivo " +
                            textoDeNombre(ruta));
  return 1;
}

// Moves the file to the front without repeating it: adding B to A, B, C gives B, A, C. In a full
// list, a new name pushes out the last one.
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

// Closes the gap, so used entries stay together at the front; ultimoArchivo is left alone.
void QuitaReciente(const std::string& archivo) {
  auto& r = Configuracion.recientes;
  std::array<std::string, NumRecientes> quedan{};
  int k = 0;
  for (const std::string& a : r)
    if (!a.empty() && a != archivo) quedan[k++] = a;
  r = quedan;
  ActualizaMenuRecientes();
}

// Entry i must show recientes[i], because ordenReciente turns the command number back into that
// index. Call it after each change to the list. Empty places get no text and are disabled.
void ActualizaMenuRecientes() {
  for (int i = 0; i < NumRecientes; ++i) {
    const std::string& a = Configuracion.recientes[i];
    kit::textoMenu(PrimeraOrdenReciente + i,
                   a.empty() ? "" : std::to_string(i + 1) + " " + textoDeNombre(a));
    kit::activaMenu(PrimeraOrdenReciente + i, !a.empty());
  }
}

}  // namespace korvane

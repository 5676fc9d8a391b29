#include "platform/rt/unidades.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "platform/rt/texto.h"

namespace korvane::rt {

namespace fs = std::filesystem;

namespace {

enum class Op { Ninguna, Lectura, Escritura };
enum class Trabajo { Reposo, Anexo, Copia };

struct Unidad {
  std::FILE* f = nullptr;
  std::string archivo;  // as the caller named it: the bytes of the file system
  std::string visible;  // the name as the messages show it
  fs::path ruta;        // canonical path, empty for the standard streams
  fs::path nombrada;    // the path as named (absolute, links not followed): what a delete removes
  Forma forma = Forma::Formateado;
  bool temporal = false;
  bool estandar = false;
  bool regular = true;  // a regular file, which a write may cut (not a device or a pipe)
  bool lectura = true;
  bool escritura = true;
  Op ultima = Op::Ninguna;
  // The last read met the end of the file: a backspace then only clears this (the position is
  // before the end of the file, as after the last record).
  bool finAlcanzado = false;
  // A write failed: the file's end is unknown, so later writes fail too (said once) until the
  // file is written again from its start.
  bool rota = false;
  std::string motivo;  // the system's reason of the failed write
  // Opened for reuse: a write does not cut the file where it starts; the cut is pending until
  // the unit leaves writing.
  bool conserva = false;
  bool cortePendiente = false;
  // The formatted reads of a regular file take their lines from this buffer of the file's
  // bytes, read ahead in large pieces: bytes [lIni, lFin) are those from byte baseLectura +
  // lIni of the file on, which the reads have not delivered yet. The stream stands at
  // baseLectura + lFin meanwhile: every other operation first puts it back where the reads
  // stand (sincroniza), so that positions, writes and backspaces see the file as a reader of
  // one line at a time would.
  std::vector<char> adelantado;
  std::size_t lIni = 0, lFin = 0;
  // Bytes [lIni, lAscii) of the buffer are plain ASCII, as their lines are given (most files
  // are ASCII throughout: their lines are not looked at again for the conversion).
  std::size_t lAscii = 0;
  off_t baseLectura = 0;
  std::string convertida;  // the last line read when it was not plain ASCII, in CP1252
  long long inicioUltima = -1;  // the byte where the last line read begins, -1 unknown
  // A protected file (abreUnidadProtegida): what it held stays whole until the unit is
  // confirmed. Between confirmations the unit is at rest (f on the file itself), appends to the
  // file (Anexo: what it held ends at largoPrevio, where a failure or a drop cuts it back), or
  // writes a work copy beside it (Copia: f on the copy, which a confirmation renames over the
  // file).
  bool protegida = false;
  Trabajo trabajo = Trabajo::Reposo;
  std::string destino;     // the file, its links followed: what the copy replaces
  std::string copia;       // the work copy's name while there is one
  bool ausente = false;    // there is no file
  // Written anew: the unit reads as empty (f on an empty device) and its first write begins
  // an empty work copy, while the file keeps what it held until that copy is confirmed.
  bool vacio = false;
  bool vacioAlEmpezar = false;  // vacio when the work copy began: what a failure goes back to
  off_t largoPrevio = 0;
};

// A standard stream as a unit: read only (standard input) or written only (standard output).
Unidad unidadEstandar(std::FILE* f, const char* archivo, bool lectura) {
  Unidad u;
  u.f = f;
  u.archivo = u.visible = archivo;
  u.estandar = true;
  u.lectura = lectura;
  u.escritura = !lectura;
  return u;
}

std::map<int, Unidad> creaTabla() {
  std::map<int, Unidad> t;
  t[5] = unidadEstandar(stdin, "/dev/stdin", true);
  t[6] = unidadEstandar(stdout, "/dev/stdout", false);
  return t;
}

std::map<int, Unidad>& tabla() {
  static std::map<int, Unidad> t = creaTabla();
  return t;
}

std::string& error() {
  static std::string e;
  return e;
}

int fallo(std::string texto) {
  error() = std::move(texto);
  return 1;
}

std::string num(long long n) { return std::to_string(n); }

struct Inyeccion {
  long cuenta[5] = {};
  long fallo[5] = {};
  int error[5] = {};
};

Inyeccion& inyeccion() {
  static Inyeccion i;
  return i;
}

// Counts the operation; true (errno set) when it is the one the tests asked to fail.
bool inyectado(Operacion op) {
  Inyeccion& i = inyeccion();
  const int k = static_cast<int>(op);
  ++i.cuenta[k];
  if (i.fallo[k] == 0 || i.cuenta[k] != i.fallo[k]) return false;
  errno = i.error[k];
  return true;
}

fs::path rutaDe(std::string_view archivo) { return fs::path(std::string(archivo)); }

fs::path canonica(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? p : c;
}

// The unit last found: a reader asks for the same unit line after line. Connecting units
// leaves the table's entries where they are; a close forgets it.
struct UltimaBuscada {
  int unidad = -1;
  Unidad* u = nullptr;
};
UltimaBuscada& ultimaBuscada() {
  static UltimaBuscada b;
  return b;
}

// The connected unit, or nullptr with the failure text set.
Unidad* busca(int unidad) {
  UltimaBuscada& b = ultimaBuscada();
  if (b.u != nullptr && b.unidad == unidad) return b.u;
  auto it = tabla().find(unidad);
  if (it == tabla().end()) {
    fallo("La unidad " + num(unidad) + " no está conectada a ningún archivo");
    return nullptr;
  }
  b = {unidad, &it->second};
  return &it->second;
}

Unidad* buscaPara(int unidad, Forma forma, Op op) {
  Unidad* u = busca(unidad);
  if (!u) return nullptr;
  if (u->forma != forma) {
    fallo(std::string("La unidad ") + num(unidad) + " del archivo " + u->visible +
          (forma == Forma::Formateado ? " no es de registros con formato"
                                      : " no es de registros sin formato"));
    return nullptr;
  }
  if ((op == Op::Lectura && !u->lectura) || (op == Op::Escritura && !u->escritura)) {
    fallo(std::string("El archivo ") + u->visible + " de la unidad " + num(unidad) +
          (op == Op::Lectura ? " no se puede leer" : " no se puede escribir"));
    return nullptr;
  }
  return u;
}

// The bytes read ahead and not delivered go back to the file: the stream stands where the
// reads have reached. False when the stream cannot be placed there.
bool sincroniza(Unidad& u) {
  if (u.lFin == 0) return true;
  const off_t p = u.baseLectura + static_cast<off_t>(u.lIni);
  u.lIni = u.lFin = u.lAscii = 0;
  u.baseLectura = 0;
  std::clearerr(u.f);
  return fseeko(u.f, p, SEEK_SET) == 0;
}

// The read-ahead bytes dropped, for an operation that places the stream itself.
void olvidaLectura(Unidad& u) { u.lIni = u.lFin = u.lAscii = 0; }

// The pending cut of a unit opened for reuse: the file ends where the unit stands.
bool corta(Unidad& u) {
  if (!u.cortePendiente) return true;
  if (std::fflush(u.f) != 0) return false;
  const off_t p = ftello(u.f);
  // A cut that failed stays pending: what lies past the last record is no record, and a read
  // tried again must not take it for one.
  if (p < 0 || inyectado(Operacion::Corte) || ftruncate(fileno(u.f), p) != 0) return false;
  u.cortePendiente = false;
  return true;
}

// A listing of tens of megabytes goes to its file in pieces of a megabyte, not of a page: the
// system's writes then cost little beside the formatting of the lines.
void bufferGrande(std::FILE* f) { std::setvbuf(f, nullptr, _IOFBF, std::size_t{1} << 20); }

// ---- Protected files ---------------------------------------------------------------------

// The work copy of a protected file: hidden beside it (a rename within one folder replaces the
// file at once), named with the process, so that two runs never share one and the copies left
// by a run that was killed are known as such.
std::string nombreCopia(const std::string& destino) {
  const fs::path p(destino);
  return (p.parent_path() / ("." + p.filename().string() + "." + std::to_string(::getpid()) + "~")).string();
}

// The work copies of the file that runs no longer alive left (killed before they could remove
// them) go, so that they never pile up beside a model.
void borraCopiasHuerfanas(const std::string& destino) {
  const fs::path p(destino);
  const std::string prefijo = "." + p.filename().string() + ".";
  std::error_code ec;
  fs::directory_iterator it(p.parent_path(), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.size() < prefijo.size() + 2 || n.compare(0, prefijo.size(), prefijo) != 0 || n.back() != '~') continue;
    const std::string numero = n.substr(prefijo.size(), n.size() - prefijo.size() - 1);
    if (numero.size() > 9 || numero.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(numero));
    if (pid == ::getpid() || pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code e2;
    fs::remove(it->path(), e2);
  }
}

// Bytes [0, n) of one descriptor to the start of another; false (errno set) when they cannot.
bool copiaBytes(int de, int a, off_t n) {
  std::vector<char> b(std::size_t{1} << 20);
  for (off_t hecho = 0; hecho < n;) {
    const std::size_t pieza = static_cast<std::size_t>(std::min<off_t>(n - hecho, static_cast<off_t>(b.size())));
    const ssize_t r = ::pread(de, b.data(), pieza, hecho);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      if (r == 0) errno = EIO;
      return false;
    }
    for (ssize_t escrito = 0; escrito < r;) {
      const ssize_t w = ::pwrite(a, b.data() + escrito, static_cast<std::size_t>(r - escrito), hecho + escrito);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return false;
      escrito += w;
    }
    hecho += r;
  }
  return true;
}

// The unit goes on in a work copy of the file that holds its first `hasta` bytes; the file
// keeps what it held before this work (an append is cut back). False (errno set) when the copy
// cannot be made: the unit stays as it was.
bool empiezaCopia(Unidad& u, off_t hasta) {
  const std::string copia = nombreCopia(u.destino);
  const int fd = ::open(copia.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool bien = true;
  // The copy keeps the permissions of the file it replaces.
  struct stat st {};
  if (!u.ausente && ::stat(u.destino.c_str(), &st) == 0 && fchmod(fd, st.st_mode & 07777) != 0) {
    // The copy keeps those of a new file.
  }
  if (!u.ausente && !u.vacio) bien = std::fflush(u.f) == 0 && copiaBytes(fileno(u.f), fd, hasta);
  std::FILE* f = bien ? ::fdopen(fd, "w+b") : nullptr;
  if (f) bufferGrande(f);
  if (!f || fseeko(f, hasta, SEEK_SET) != 0) {
    const int e = errno;
    if (f) std::fclose(f);
    else ::close(fd);
    ::unlink(copia.c_str());
    errno = e;
    return false;
  }
  if (u.trabajo == Trabajo::Anexo && ftruncate(fileno(u.f), u.largoPrevio) != 0) {
    // What was appended stays: the copy holds it too, and replaces the file.
  }
  std::fclose(u.f);
  u.f = f;
  u.copia = copia;
  u.vacioAlEmpezar = u.vacio;
  u.vacio = false;
  u.trabajo = Trabajo::Copia;
  u.regular = true;
  return true;
}

// The first write since the unit rested (or one before what an append found): an append to the
// end of the file goes to the file itself, any other write to a work copy. False (errno set)
// when the copy cannot be made.
bool preparaTrabajo(Unidad& u) {
  if (u.trabajo == Trabajo::Copia) return true;
  const off_t p = ftello(u.f);
  if (p < 0) return false;
  if (u.trabajo == Trabajo::Anexo) return p >= u.largoPrevio || empiezaCopia(u, p);
  struct stat st {};
  if (!u.ausente && !u.vacio && u.regular && fstat(fileno(u.f), &st) == 0 && p == st.st_size) {
    u.trabajo = Trabajo::Anexo;
    u.largoPrevio = p;
    return true;
  }
  return empiezaCopia(u, p);
}

// At rest on the file as it stands, at its end; on nothing (an empty device) while there is no
// file or the unit is to write it anew.
void enReposo(Unidad& u) {
  std::FILE* f = nullptr;
  struct stat st {};
  u.ausente = ::stat(u.destino.c_str(), &st) != 0;
  if (!u.ausente && !u.vacio) {
    f = std::fopen(u.destino.c_str(), "r+b");
    if (!f) f = std::fopen(u.destino.c_str(), "rb");
  }
  u.regular = f != nullptr;
  if (!f) f = std::fopen("/dev/null", "r+b");
  if (f) {
    bufferGrande(f);
    fseeko(f, 0, SEEK_END);
  }
  u.f = f;
  u.copia.clear();
  u.trabajo = Trabajo::Reposo;
}

// The work since the last confirmation dropped: the file holds what it held before it.
void deshaceTrabajo(Unidad& u) {
  if (u.trabajo == Trabajo::Reposo) return;
  olvidaLectura(u);
  // Bytes still in the stream's buffer would reach the file at the next flush.
  __fpurge(u.f);
  if (u.trabajo == Trabajo::Anexo) {
    if (ftruncate(fileno(u.f), u.largoPrevio) != 0) {
      // The file keeps the bytes that reached it; nothing more can be done.
    }
    fseeko(u.f, u.largoPrevio, SEEK_SET);
    u.trabajo = Trabajo::Reposo;
  } else {
    std::fclose(u.f);
    ::unlink(u.copia.c_str());
    u.vacio = u.vacioAlEmpezar;
    enReposo(u);
  }
  u.rota = false;
  u.ultima = Op::Ninguna;
  u.finAlcanzado = false;
}

AvisoEscritura& avisoEscritura();
int falloEscritura(Unidad& u, int unidad);

// What the unit wrote since its last confirmation becomes the file: the append stays, the work
// copy replaces the file. A unit whose writing failed goes back to what the file held instead
// (its failure was told): result 1.
int confirmaTrabajo(Unidad& u, int unidad) {
  if (!u.protegida) return 0;
  if (u.trabajo != Trabajo::Reposo && sincroniza(u) && !u.rota && std::fflush(u.f) != 0)
    falloEscritura(u, unidad);
  if (u.trabajo == Trabajo::Copia && !u.rota) {
    if (inyectado(Operacion::Renombrado) || ::rename(u.copia.c_str(), u.destino.c_str()) != 0) {
      falloEscritura(u, unidad);
    } else {
      u.copia.clear();
      u.ausente = false;
      u.trabajo = Trabajo::Reposo;
    }
  }
  const bool fallida = u.rota;
  if (fallida) deshaceTrabajo(u);
  u.trabajo = Trabajo::Reposo;
  u.rota = false;
  u.ultima = Op::Ninguna;
  return fallida ? 1 : 0;
}

// A file open for update needs a positioning between reads and writes. A write in a
// sequential file makes its record the last one: what followed it is cut away (at once, or for
// a unit opened for reuse when it leaves writing).
bool pasaA(Unidad& u, Op op) {
  if (op != Op::Lectura && !sincroniza(u)) return false;
  if (u.estandar || u.ultima == op) {
    u.ultima = op;
    return true;
  }
  std::clearerr(u.f);
  if (std::fseek(u.f, 0, SEEK_CUR) != 0) return false;
  if (op == Op::Escritura && u.protegida && !preparaTrabajo(u)) return false;
  if (op == Op::Escritura && u.regular) {
    if (u.conserva) {
      u.cortePendiente = true;
    } else {
      off_t p = ftello(u.f);
      if (p < 0 || ftruncate(fileno(u.f), p) != 0) return false;
    }
    u.finAlcanzado = false;
  }
  if (op == Op::Lectura && !corta(u)) return false;
  u.ultima = op;
  return true;
}

AvisoEscritura& avisoEscritura() {
  static AvisoEscritura a;
  return a;
}

// A write that fails is told to the one who listens (the message layer), once a failure and
// never from inside its own telling, so that no failure passes in silence whatever the caller
// does with the result.
int falloEscritura(Unidad& u, int unidad) {
  if (u.rota) {
    fallo("Error de escritura en el archivo " + u.visible + " (unidad " + num(unidad) + "): " + u.motivo);
    return 1;
  }
  u.rota = true;
  u.motivo = motivoSistema(errno);
  // A protected file goes back to what it held: the work copy is emptied at once (the disk it
  // took is free for the files that report the failure) and dropped at the confirmation.
  if (u.protegida)
    u.motivo += u.ausente ? "; el archivo no se ha escrito" : "; se conserva el archivo anterior";
  fallo("Error de escritura en el archivo " + u.visible + " (unidad " + num(unidad) + "): " + u.motivo);
  if (u.protegida && u.f) {
    const int guardado = errno;
    olvidaLectura(u);
    __fpurge(u.f);
    if (u.trabajo == Trabajo::Anexo && ftruncate(fileno(u.f), u.largoPrevio) == 0)
      fseeko(u.f, u.largoPrevio, SEEK_SET);
    if (u.trabajo == Trabajo::Copia && ftruncate(fileno(u.f), 0) == 0) fseeko(u.f, 0, SEEK_SET);
    errno = guardado;
  } else if (u.regular && u.f) {
    // The file holds what was written before the failure, and nothing of an older content
    // beyond it (a listing written again from its start).
    const int guardado = errno;
    std::fflush(u.f);
    const off_t p = ftello(u.f);
    if (p >= 0 && ftruncate(fileno(u.f), p) != 0) {
      // Nothing more can be done for the file: the failure is told all the same.
    }
    u.cortePendiente = false;
    errno = guardado;
  }
  static bool diciendo = false;
  if (avisoEscritura() && !diciendo) {
    diciendo = true;
    const std::string texto = error();
    avisoEscritura()(unidad, texto);
    error() = texto;
    diciendo = false;
  }
  return 1;
}

int falloLectura(const Unidad& u, int unidad) {
  return fallo("Error de lectura en el archivo " + u.visible + " (unidad " + num(unidad) + ")");
}

int falloRegistro(const Unidad& u, int unidad) {
  return fallo("Registro sin formato dañado en el archivo " + u.visible + " (unidad " +
               num(unidad) + ")");
}

bool leeLongitud(std::FILE* f, std::uint32_t& n, bool& fin) {
  unsigned char b[4];
  std::size_t k = std::fread(b, 1, 4, f);
  fin = (k == 0 && std::feof(f));
  if (k != 4) return false;
  n = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  return true;
}

bool escribeLongitud(std::FILE* f, std::uint32_t n) {
  unsigned char b[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                        static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
  return std::fwrite(b, 1, 4, f) == 4;
}

// Start of the text line that ends at (or runs up to) position p.
bool inicioDeLinea(std::FILE* f, off_t p, off_t& inicio) {
  char c = 0;
  if (fseeko(f, p - 1, SEEK_SET) != 0 || std::fread(&c, 1, 1, f) != 1) return false;
  off_t pos = (c == '\n') ? p - 1 : p;
  char bloque[4096];
  while (pos > 0) {
    off_t n = pos < static_cast<off_t>(sizeof bloque) ? pos : static_cast<off_t>(sizeof bloque);
    if (fseeko(f, pos - n, SEEK_SET) != 0 ||
        std::fread(bloque, 1, static_cast<std::size_t>(n), f) != static_cast<std::size_t>(n))
      return false;
    for (off_t i = n; i > 0; --i) {
      if (bloque[i - 1] == '\n') {
        inicio = pos - n + i;
        return true;
      }
    }
    pos -= n;
  }
  inicio = 0;
  return true;
}

}  // namespace

int abreUnidad(int unidad, std::string_view archivo, Forma forma, Estado estado,
               Posicion posicion) {
  if (unidad < 0) return fallo("Número de unidad no válido: " + num(unidad));
  const std::string nombre = textoDeNombre(archivo);
  if (auto it = tabla().find(unidad); it != tabla().end())
    return fallo("La unidad " + num(unidad) + " ya está conectada al archivo " +
                 it->second.visible + " (al abrir " + nombre + ")");
  Unidad u;
  u.forma = forma;
  u.archivo = std::string(archivo);
  u.visible = nombre;
  u.temporal = (estado == Estado::Temporal);
  if (recorta(archivo).empty()) {
    if (!u.temporal) return fallo("Falta el nombre del archivo de la unidad " + num(unidad));
    u.f = std::tmpfile();
    if (!u.f) return fallo("No se puede crear un archivo temporal para la unidad " + num(unidad));
    tabla()[unidad] = u;
    return 0;
  }
  fs::path ruta = rutaDe(archivo);
  if (int otra = unidadDeArchivo(archivo); otra != 0)
    return fallo("El archivo " + nombre + " ya está conectado a la unidad " + num(otra));
  std::error_code ec;
  bool existe = fs::exists(ruta, ec);
  if (existe && fs::is_directory(ruta, ec))
    return fallo("No se puede abrir el archivo " + nombre + ": es una carpeta");
  const char* modo = "w+b";
  switch (estado) {
    case Estado::Nuevo:
      if (existe) return fallo("El archivo " + nombre + " ya existe");
      modo = "w+bx";
      break;
    case Estado::Viejo:
      if (!existe) return fallo("No existe el archivo " + nombre);
      modo = "r+b";
      break;
    case Estado::Desconocido:
      modo = existe ? "r+b" : "w+b";
      break;
    case Estado::Reemplazar:
      break;
    case Estado::Reutilizar:
      modo = existe ? "r+b" : "w+b";
      break;
    case Estado::Temporal:
      // A scratch file is the program's own: a link standing in its place is removed, so the
      // file it points to is neither emptied now nor deleted at the close.
      if (fs::is_symlink(ruta, ec)) fs::remove(ruta, ec);
      break;
  }
  errno = 0;
  const bool inyectada = inyectado(Operacion::Apertura);
  u.f = inyectada ? nullptr : std::fopen(ruta.c_str(), modo);
  if (!u.f && !inyectada && modo[0] == 'r' && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // A file of the user's folder may be read-only: it can still be read.
    u.f = std::fopen(ruta.c_str(), "rb");
    u.escritura = false;
  }
  if (!u.f) return fallo("No se puede abrir el archivo " + nombre + ": " + motivoSistema(errno));
  if (forma == Forma::Formateado) bufferGrande(u.f);
  if (posicion == Posicion::Final && std::fseek(u.f, 0, SEEK_END) != 0) {
    std::fclose(u.f);
    return fallo("No se puede abrir el archivo " + nombre);
  }
  u.ruta = canonica(ruta);
  {
    std::error_code e2;
    u.nombrada = fs::absolute(ruta, e2);
    if (e2) u.nombrada = ruta;
  }
  struct stat st {};
  u.regular = fstat(fileno(u.f), &st) == 0 && S_ISREG(st.st_mode);
  // What the file held is no record of it: it reads as empty until written.
  u.conserva = u.cortePendiente = estado == Estado::Reutilizar && u.regular;
  tabla()[unidad] = u;
  return 0;
}

int abreUnidadProtegida(int unidad, std::string_view archivo, Contenido contenido, Posicion posicion) {
  const bool nuevo = contenido != Contenido::DelArchivo;
  if (unidad < 0) return fallo("Número de unidad no válido: " + num(unidad));
  const std::string nombre = textoDeNombre(archivo);
  if (auto it = tabla().find(unidad); it != tabla().end())
    return fallo("La unidad " + num(unidad) + " ya está conectada al archivo " +
                 it->second.visible + " (al abrir " + nombre + ")");
  if (recorta(archivo).empty()) return fallo("Falta el nombre del archivo de la unidad " + num(unidad));
  if (int otra = unidadDeArchivo(archivo); otra != 0)
    return fallo("El archivo " + nombre + " ya está conectado a la unidad " + num(otra));
  const fs::path ruta = rutaDe(archivo);
  std::error_code ec;
  const fs::file_status st = fs::status(ruta, ec);
  if (fs::is_directory(st)) return fallo("No se puede abrir el archivo " + nombre + ": es una carpeta");
  // A device or a pipe has nothing to keep: it is written as it is.
  if (fs::exists(st) && !fs::is_regular_file(st))
    return abreUnidad(unidad, archivo, Forma::Formateado, nuevo ? Estado::Reemplazar : Estado::Desconocido,
                      posicion);
  Unidad u;
  u.archivo = std::string(archivo);
  u.visible = nombre;
  u.protegida = true;
  u.ruta = canonica(ruta);
  u.destino = u.ruta.string();
  {
    std::error_code e2;
    u.nombrada = fs::absolute(ruta, e2);
    if (e2) u.nombrada = ruta;
  }
  borraCopiasHuerfanas(u.destino);
  errno = 0;
  if (inyectado(Operacion::Apertura)) return fallo("No se puede abrir el archivo " + nombre + ": " + motivoSistema(errno));
  // A file the user may not write stays as it is, though its folder would take a copy; and a
  // folder that cannot take the copy (missing, read only) is said at the open, as the open of
  // a file written in place would say it.
  if (fs::exists(st) && ::access(u.destino.c_str(), W_OK) != 0)
    return fallo("No se puede abrir el archivo " + nombre + ": " + motivoSistema(errno));
  if (const std::string carpeta = u.ruta.parent_path().string(); ::access(carpeta.c_str(), W_OK | X_OK) != 0)
    return fallo("No se puede abrir el archivo " + nombre + ": " + motivoSistema(errno));
  u.vacio = nuevo;
  enReposo(u);
  if (!u.f) return fallo("No se puede abrir el archivo " + nombre + ": " + motivoSistema(errno));
  if (contenido == Contenido::Nuevo && !empiezaCopia(u, 0)) {
    const int e = errno;
    std::fclose(u.f);
    return fallo("No se puede abrir el archivo " + nombre + ": " + motivoSistema(e));
  }
  if (!nuevo && posicion == Posicion::Inicio) fseeko(u.f, 0, SEEK_SET);
  tabla()[unidad] = u;
  return 0;
}

int confirma(int unidad) {
  auto it = tabla().find(unidad);
  return it == tabla().end() ? 0 : confirmaTrabajo(it->second, unidad);
}

int confirmaTodas() {
  std::vector<int> protegidas;
  for (const auto& [n, u] : tabla())
    if (u.protegida) protegidas.push_back(n);
  int r = 0;
  for (int n : protegidas)
    if (confirma(n) != 0) r = 1;
  // A failure told by the first round wrote its message to files confirmed before it.
  if (r != 0)
    for (int n : protegidas) static_cast<void>(confirma(n));  // the failure is r already
  return r;
}

void abandona(int unidad) {
  if (auto it = tabla().find(unidad); it != tabla().end() && it->second.protegida) deshaceTrabajo(it->second);
}

bool enTrabajo(int unidad) {
  auto it = tabla().find(unidad);
  return it != tabla().end() && it->second.protegida && it->second.trabajo != Trabajo::Reposo;
}

int cierraUnidad(int unidad, bool borrar) {
  auto it = tabla().find(unidad);
  if (it == tabla().end()) return 0;
  Unidad u = std::move(it->second);
  tabla().erase(it);
  ultimaBuscada() = {};
  if (u.estandar) return std::fflush(u.f) == 0 ? 0 : falloEscritura(u, unidad);
  if (u.protegida) {
    // Closed, the unit's work is the file's (or, deleted, the file goes with its copy).
    if (borrar) deshaceTrabajo(u);
    const int r = borrar ? 0 : confirmaTrabajo(u, unidad);
    if (u.f) std::fclose(u.f);
    if (borrar) {
      std::error_code ec;
      fs::remove(u.nombrada, ec);
      if (ec) return fallo("No se puede borrar el archivo " + u.visible);
    }
    return r;
  }
  bool bien = corta(u);
  bien = std::fclose(u.f) == 0 && bien;
  if ((borrar || u.temporal) && !u.nombrada.empty()) {
    // A name that is a link loses the link, never the file it points to.
    std::error_code ec;
    fs::remove(u.nombrada, ec);
    if (ec) return fallo("No se puede borrar el archivo " + u.visible);
  }
  return bien ? 0 : falloEscritura(u, unidad);
}

bool unidadConectada(int unidad) { return tabla().count(unidad) != 0; }

bool unidadRota(int unidad) {
  auto it = tabla().find(unidad);
  return it != tabla().end() && it->second.rota;
}

int unidadDeArchivo(std::string_view archivo) {
  if (recorta(archivo).empty()) return 0;
  fs::path c = canonica(rutaDe(archivo));
  for (const auto& [n, u] : tabla())
    if (!u.ruta.empty() && u.ruta == c) return n;
  return 0;
}

std::string archivoDeUnidad(int unidad) {
  auto it = tabla().find(unidad);
  return it == tabla().end() ? std::string() : it->second.archivo;
}

bool existeArchivo(std::string_view archivo) {
  std::error_code ec;
  return fs::exists(rutaDe(archivo), ec);
}

int escribeLinea(int unidad, std::string_view texto) {
  // Most lines of a listing are plain ASCII, the same bytes in both encodings.
  if (esAscii(texto)) return escribeLineaUtf8(unidad, texto);
  return escribeLineaUtf8(unidad, cp1252AUtf8(texto));
}

int escribeLineaUtf8(int unidad, std::string_view utf8) {
  Unidad* u = buscaPara(unidad, Forma::Formateado, Op::Escritura);
  if (!u) return 1;
  if (u->rota || !pasaA(*u, Op::Escritura)) return falloEscritura(*u, unidad);
  if (inyectado(Operacion::Escritura) || std::fwrite(utf8.data(), 1, utf8.size(), u->f) != utf8.size() ||
      std::fputc('\n', u->f) == EOF)
    return falloEscritura(*u, unidad);
  return 0;
}

namespace {

constexpr std::size_t kBytesLectura = std::size_t{1} << 16;

// The next line of a regular file from the unit's read-ahead buffer: [a, b) its bytes with
// the line end, b - a == 0 at the end of the file. Result 0, or 1 on a read error.
int siguienteLinea(Unidad& u, const char*& a, std::size_t& n, off_t& inicio) {
  std::size_t buscado = u.lIni;  // the bytes before it hold no line end
  for (;;) {
    if (buscado < u.lFin) {
      const void* q = std::memchr(u.adelantado.data() + buscado, '\n', u.lFin - buscado);
      if (q) {
        a = u.adelantado.data() + u.lIni;
        n = static_cast<std::size_t>(static_cast<const char*>(q) - a) + 1;
        inicio = u.baseLectura + static_cast<off_t>(u.lIni);
        u.lIni += n;
        return 0;
      }
    }
    // No line end in what is read ahead: the rest moves to the front of the buffer (which
    // grows for a line longer than it) and more of the file follows it.
    const std::size_t resto = u.lFin - u.lIni;
    if (u.lFin == 0) {
      // The first read since the stream was placed: it tells where the buffer's bytes begin.
      const off_t p = ftello(u.f);
      if (p < 0) return 1;
      u.baseLectura = p;
    } else if (u.lIni > 0) {
      std::memmove(u.adelantado.data(), u.adelantado.data() + u.lIni, resto);
      u.baseLectura += static_cast<off_t>(u.lIni);
    }
    const bool todoAscii = u.lFin > 0 && u.lAscii == u.lFin;  // what stays is all ASCII
    u.lAscii = u.lFin > 0 ? u.lAscii - u.lIni : 0;
    u.lIni = 0;
    u.lFin = resto;
    buscado = resto;
    if (u.adelantado.size() < kBytesLectura) u.adelantado.resize(kBytesLectura);
    else if (resto == u.adelantado.size()) u.adelantado.resize(2 * u.adelantado.size());
    const std::size_t k = std::fread(u.adelantado.data() + resto, 1, u.adelantado.size() - resto, u.f);
    u.lFin += k;
    if (todoAscii || resto == 0)
      u.lAscii = resto + largoAscii(std::string_view(u.adelantado.data() + resto, k));
    if (k == 0) {
      if (std::ferror(u.f)) return 1;
      // The end of the file: the last line may have no line end.
      a = u.adelantado.data() + u.lIni;
      n = resto;
      inicio = u.baseLectura + static_cast<off_t>(u.lIni);
      u.lIni = u.lFin;
      return 0;
    }
  }
}

}  // namespace

int leeLinea(int unidad, std::string& texto) {
  std::string_view linea;
  const int r = leeLinea(unidad, linea);
  if (r == 0) texto.assign(linea);
  else texto.clear();
  return r;
}

int leeLinea(int unidad, std::string_view& texto) {
  texto = {};
  Unidad* u = buscaPara(unidad, Forma::Formateado, Op::Lectura);
  if (!u) return 1;
  if (!pasaA(*u, Op::Lectura)) return falloLectura(*u, unidad);
  if (inyectado(Operacion::Lectura)) return falloLectura(*u, unidad);
  std::string_view linea;
  bool alInicio = false;  // the line begins the file
  bool ascii = false;     // known to be plain ASCII
  if (u->regular && !u->estandar) {
    const char* a = nullptr;
    std::size_t n = 0;
    off_t inicio = 0;
    if (siguienteLinea(*u, a, n, inicio) != 0) return falloLectura(*u, unidad);
    if (n == 0) {
      u->finAlcanzado = true;
      return -1;
    }
    linea = std::string_view(a, n);
    alInicio = inicio == 0;
    u->inicioUltima = static_cast<long long>(inicio);
    const std::size_t fin = u->lIni;  // the line's end in the buffer
    if (fin <= u->lAscii) {
      ascii = true;
    } else {
      // The first byte not known to be ASCII is in this line: the line is looked at as it
      // stands, and the buffer after it looked at anew.
      u->lAscii = fin + largoAscii(std::string_view(u->adelantado.data() + fin, u->lFin - fin));
    }
  } else {
    // A pipe or a device cannot give back what a buffer would read ahead of the lines taken.
    static char* buf = nullptr;
    static std::size_t cap = 0;
    const ssize_t n = getline(&buf, &cap, u->f);
    if (n < 0) {
      if (std::ferror(u->f)) return falloLectura(*u, unidad);
      u->finAlcanzado = true;
      return -1;
    }
    linea = std::string_view(buf, static_cast<std::size_t>(n));
    alInicio = !u->estandar && ftello(u->f) == n;
    u->inicioUltima = -1;
  }
  // A text editor of Windows may begin the file with a byte-order mark: it is no text.
  if (alInicio && linea.substr(0, 3) == "\xEF\xBB\xBF") linea.remove_prefix(3);
  if (!linea.empty() && linea.back() == '\n') linea.remove_suffix(1);
  if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
  if (ascii || esAscii(linea)) {
    texto = linea;
  } else {
    u->convertida = utf8ACp1252(linea);
    texto = u->convertida;
  }
  return 0;
}

int escribeRegistro(int unidad, const void* datos, std::size_t bytes) {
  const TrozoEscritura trozo{datos, bytes};
  return escribeRegistro(unidad, std::span<const TrozoEscritura>(&trozo, 1));
}

int escribeRegistro(int unidad, std::span<const TrozoEscritura> trozos) {
  Unidad* u = buscaPara(unidad, Forma::NoFormateado, Op::Escritura);
  if (!u) return 1;
  std::size_t bytes = 0;
  for (const auto& t : trozos) bytes += t.bytes;
  if (bytes > std::numeric_limits<std::int32_t>::max())
    return fallo("Registro demasiado largo para el archivo " + u->visible);
  if (u->rota || !pasaA(*u, Op::Escritura)) return falloEscritura(*u, unidad);
  auto n = static_cast<std::uint32_t>(bytes);
  if (inyectado(Operacion::Escritura) || !escribeLongitud(u->f, n)) return falloEscritura(*u, unidad);
  for (const auto& t : trozos)
    if (t.bytes > 0 && std::fwrite(t.datos, 1, t.bytes, u->f) != t.bytes)
      return falloEscritura(*u, unidad);
  if (!escribeLongitud(u->f, n)) return falloEscritura(*u, unidad);
  return 0;
}

int leeRegistro(int unidad, void* datos, std::size_t bytes, std::size_t* leidos) {
  const TrozoLectura trozo{datos, bytes};
  return leeRegistro(unidad, std::span<const TrozoLectura>(&trozo, 1), leidos);
}

int leeRegistro(int unidad, std::span<const TrozoLectura> trozos, std::size_t* leidos) {
  if (leidos) *leidos = 0;
  Unidad* u = buscaPara(unidad, Forma::NoFormateado, Op::Lectura);
  if (!u) return 1;
  if (!pasaA(*u, Op::Lectura)) return falloLectura(*u, unidad);
  if (inyectado(Operacion::Lectura)) return falloLectura(*u, unidad);
  std::uint32_t n = 0, cola = 0;
  bool fin = false;
  if (!leeLongitud(u->f, n, fin)) {
    if (fin) {
      u->finAlcanzado = true;
      return -1;
    }
    return std::ferror(u->f) ? falloLectura(*u, unidad) : falloRegistro(*u, unidad);
  }
  std::size_t resto = n, total = 0;
  for (const auto& t : trozos) {
    const std::size_t k = t.bytes < resto ? t.bytes : resto;
    if (k > 0 && t.datos == nullptr) {
      if (fseeko(u->f, static_cast<off_t>(k), SEEK_CUR) != 0) return falloRegistro(*u, unidad);
    } else if (k > 0 && std::fread(t.datos, 1, k, u->f) != k) {
      return falloRegistro(*u, unidad);
    }
    resto -= k;
    total += k;
    if (resto == 0) break;
  }
  if (resto > 0 && fseeko(u->f, static_cast<off_t>(resto), SEEK_CUR) != 0)
    return falloRegistro(*u, unidad);
  if (!leeLongitud(u->f, cola, fin) || cola != n) return falloRegistro(*u, unidad);
  if (leidos) *leidos = total;
  return 0;
}

int rebobina(int unidad) {
  Unidad* u = busca(unidad);
  if (!u) return 1;
  if (u->estandar) return 0;
  olvidaLectura(*u);
  std::clearerr(u->f);
  if (!corta(*u)) return falloEscritura(*u, unidad);
  if (std::fseek(u->f, 0, SEEK_SET) != 0) return falloLectura(*u, unidad);
  u->rota = false;
  u->ultima = Op::Ninguna;
  u->finAlcanzado = false;
  return 0;
}

int posicionaEn(int unidad, long long byte) {
  Unidad* u = busca(unidad);
  if (!u) return 1;
  if (u->estandar) return fallo("No se puede colocar la unidad " + num(unidad) + " en el archivo " + u->visible);
  olvidaLectura(*u);
  std::clearerr(u->f);
  if (!corta(*u)) return falloEscritura(*u, unidad);
  if (fseeko(u->f, static_cast<off_t>(byte), SEEK_SET) != 0) return falloLectura(*u, unidad);
  u->rota = false;
  u->ultima = Op::Ninguna;
  u->finAlcanzado = false;
  return 0;
}

int retrocede(int unidad) {
  Unidad* u = busca(unidad);
  if (!u) return 1;
  if (u->estandar) return 0;
  if (u->finAlcanzado) {
    u->finAlcanzado = false;
    return 0;
  }
  if (!sincroniza(*u)) return falloLectura(*u, unidad);
  std::clearerr(u->f);
  if (std::fflush(u->f) != 0 || !corta(*u)) return falloEscritura(*u, unidad);
  off_t p = ftello(u->f);
  if (p < 0) return falloLectura(*u, unidad);
  u->ultima = Op::Ninguna;
  if (p == 0) return 0;
  off_t inicio = 0;
  if (u->forma == Forma::Formateado) {
    if (!inicioDeLinea(u->f, p, inicio)) return falloLectura(*u, unidad);
  } else {
    std::uint32_t n = 0, cabeza = 0;
    bool fin = false;
    if (p < 8 || fseeko(u->f, p - 4, SEEK_SET) != 0 || !leeLongitud(u->f, n, fin))
      return falloRegistro(*u, unidad);
    inicio = p - 8 - static_cast<off_t>(n);
    if (inicio < 0 || fseeko(u->f, inicio, SEEK_SET) != 0 || !leeLongitud(u->f, cabeza, fin) ||
        cabeza != n)
      return falloRegistro(*u, unidad);
  }
  if (fseeko(u->f, inicio, SEEK_SET) != 0) return falloLectura(*u, unidad);
  return 0;
}

int vacia(int unidad) {
  Unidad* u = busca(unidad);
  if (!u) return 1;
  if (!sincroniza(*u)) return falloLectura(*u, unidad);
  return std::fflush(u->f) == 0 ? 0 : falloEscritura(*u, unidad);
}

int cierraTodasLasUnidades() {
  int estado = 0;
  for (auto it = tabla().begin(); it != tabla().end();) {
    int n = (it++)->first;
    Unidad& u = tabla()[n];
    if (u.estandar) {
      if (std::fflush(u.f) != 0) estado = 1;
    } else if (cierraUnidad(n) != 0) {
      estado = 1;
    }
  }
  return estado;
}

int renombra(std::string_view origen, std::string_view destino) {
  std::error_code ec;
  if (inyectado(Operacion::Renombrado))
    ec = std::error_code(errno, std::generic_category());
  else
    fs::rename(rutaDe(origen), rutaDe(destino), ec);
  if (!ec) return 0;
  return fallo("No se puede renombrar el archivo " + textoDeNombre(origen) + " como " +
               textoDeNombre(destino) + " (" + motivoSistema(ec.value()) + ")");
}

const std::string& ultimoError() { return error(); }

long long inicioUltimaLinea(int unidad) {
  auto it = tabla().find(unidad);
  return it == tabla().end() ? -1 : it->second.inicioUltima;
}

std::string motivoSistema(int e) {
  switch (e) {
    case 0: return "causa desconocida";
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return "cuota de disco agotada";
    case EACCES:
    case EPERM: return "permiso denegado";
    case EROFS: return "sistema de archivos de solo lectura";
    case EIO: return "error de entrada/salida del dispositivo";
    case EFBIG: return "archivo demasiado grande";
    case ENOENT: return "no existe la carpeta";
    case ENOTDIR: return "una parte del nombre no es una carpeta";
    case EISDIR: return "es una carpeta";
    case EEXIST: return "ya existe un archivo con ese nombre";
    case EMFILE:
    case ENFILE: return "demasiados archivos abiertos";
    case ENAMETOOLONG: return "nombre de archivo demasiado largo";
    case ELOOP: return "demasiados enlaces simbólicos en el nombre";
    case ENOMEM: return "memoria insuficiente";
    case EBUSY: return "el dispositivo o el archivo está ocupado";
    case ETXTBSY: return "el archivo está en uso";
    case EAGAIN: return "recurso no disponible por el momento";
    case EINTR: return "operación interrumpida";
    case EINVAL: return "operación no válida";
    case EBADF: return "archivo no abierto";
    case ESPIPE: return "el archivo no admite posicionarse";
    case EXDEV: return "origen y destino en discos distintos";
    case ENOTEMPTY: return "la carpeta no está vacía";
    case ENXIO:
    case ENODEV: return "no existe el dispositivo";
    case EPIPE: return "la tubería está cerrada";
    case EOVERFLOW: return "archivo demasiado grande para el programa";
    case ESTALE: return "archivo de red no disponible";
    case ETIMEDOUT: return "tiempo de espera agotado";
    case EOPNOTSUPP: return "operación no admitida por el sistema de archivos";
    case ENOLCK: return "no se puede bloquear el archivo";
    case EMLINK: return "demasiados enlaces";
    case ENOSYS: return "operación no disponible en este sistema";
    // Any other reason in the program's words too: its number lets it be looked up.
    default: return "error del sistema número " + std::to_string(e);
  }
}

bool escrituraRota(int unidad) {
  auto it = tabla().find(unidad);
  return it != tabla().end() && it->second.rota;
}

void PonAvisoEscritura(AvisoEscritura aviso) { avisoEscritura() = std::move(aviso); }

void InyectaFallo(Operacion op, long n, int error) {
  Inyeccion& i = inyeccion();
  const int k = static_cast<int>(op);
  i.cuenta[k] = 0;
  i.fallo[k] = n;
  i.error[k] = error;
}

long OperacionesContadas(Operacion op) { return inyeccion().cuenta[static_cast<int>(op)]; }

}  // namespace korvane::rt

// Numbered units: formatted and unformatted sequential files addressed by an integer unit.
// Unit 5 is standard input and unit 6 standard output, connected from the start.
// Every result is 0 on success and 1 on failure unless a line says otherwise; the failure's
// text (naming the file) is kept for the caller's message in ultimoError().
#pragma once
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace korvane::rt {

enum class Forma { Formateado, NoFormateado };
// new / old / unknown / replace / scratch (deleted at close) / reuse. A file opened for reuse
// reads as empty, as a replaced one does, but its storage is written over instead of being given
// back to the system at the open: what lies past the last record written is cut only when the
// unit leaves writing (a read, a rewind, a backspace, the close), so that a work file written
// again from its start (or a file made from the storage of an earlier one) takes no new pages.
enum class Estado { Nuevo, Viejo, Desconocido, Reemplazar, Temporal, Reutilizar };
// rewind / append
enum class Posicion { Inicio, Final };

// Connects the named file (its name the bytes of the file system, as every file name of the
// program) to the unit; the messages show the name as textoDeNombre does.
// A unit already connected is an error that names the unit; so is a file already connected
// to another unit. Old and unknown never empty an existing file at the open.
[[nodiscard]] int abreUnidad(int unidad, std::string_view archivo, Forma forma, Estado estado,
                             Posicion posicion = Posicion::Inicio);
// A protected file, formatted: what it held stays whole until the unit is confirmed, however
// the writing between ends. The unit's writes go to the file's end when they append to it, and
// otherwise to a work copy beside it (a hidden file of this process, in the same folder), so
// that the file is never left half written: confirma makes the work the file's (the copy
// renamed over it), and a write that fails (a full disk) puts the file back as it was, told
// with the rest of its failure ("...; se conserva el archivo anterior"). Copies that killed
// runs left beside the file are removed at the open. A device or a pipe is written as it is.
// What the unit holds at the open: the file's content (the unit at its start or its end), or
// nothing, the file written anew: at once (Nuevo: an empty file replaces it at the first
// confirmation), or only when the unit writes (NuevoSiSeEscribe: a file the unit never writes
// keeps what it held).
enum class Contenido { DelArchivo, Nuevo, NuevoSiSeEscribe };
[[nodiscard]] int abreUnidadProtegida(int unidad, std::string_view archivo, Contenido contenido,
                                      Posicion posicion = Posicion::Inicio);
// The unit's writes since its last confirmation become the file's; 0 done (or nothing to do),
// 1 the writing failed (told when it did) and the file holds what it held before. The unit goes
// on, its writes from now on those of a new confirmation.
[[nodiscard]] int confirma(int unidad);
// Every protected unit confirmed: the end of a command.
[[nodiscard]] int confirmaTodas();
// The writes since the last confirmation dropped: the file as it was.
void abandona(int unidad);
// The unit has written since its last confirmation.
bool enTrabajo(int unidad);

// Closes the unit; with borrar the file is removed too (a scratch file always is). A protected
// unit is confirmed first.
// A unit not connected: result 0.
[[nodiscard]] int cierraUnidad(int unidad, bool borrar = false);
// Closes every unit (scratch files removed); units 5 and 6 stay connected and are flushed.
// The last step of the program, also after the end of the program is thrown.
[[nodiscard]] int cierraTodasLasUnidades();
bool unidadConectada(int unidad);
// A write of the unit has failed since it was opened or rewound: its later writes fail too.
bool unidadRota(int unidad);
// The unit a file is connected to (the same path), or 0 when none.
[[nodiscard]] int unidadDeArchivo(std::string_view archivo);
// The file of a connected unit, or "" when not connected.
std::string archivoDeUnidad(int unidad);
bool existeArchivo(std::string_view archivo);

// As in every sequential file, a record (of either form) written after a rewind, a backspace
// or a read is the new last record of the file: what followed it is cut away.

// Formatted records. Written text is CP1252 and reaches the file as UTF-8, one line per record.
// A failed write is told once for the unit and breaks it (unidadRota): its later writes fail,
// and the confirmation or the close reports it, so a writer need not read each line's result.
int escribeLinea(int unidad, std::string_view texto);
// A record given in UTF-8 as it stands, for the few characters of a listing that have no CP1252
// byte (Greek letters).
int escribeLineaUtf8(int unidad, std::string_view utf8);
// Reads the next record without its line end (LF or CR LF), converted to CP1252 (a UTF-8
// byte-order mark at the start of the file is dropped).
// Result 0 read, -1 end of file, 1 error.
[[nodiscard]] int leeLinea(int unidad, std::string& texto);
// The same without a copy: the view holds until the next operation on the unit.
[[nodiscard]] int leeLinea(int unidad, std::string_view& texto);

// Where the line last read by leeLinea begins in its file (a byte), so that a message can
// name its line; -1 when not known (standard input, a pipe, a unit not connected).
long long inicioUltimaLinea(int unidad);

// Unformatted records, framed with their length before and after so that they can be read
// backwards. A read takes at most `bytes` of the record and skips the rest of it.
// Result 0 read, -1 end of file, 1 error (reading past a record's length is not an error).
[[nodiscard]] int escribeRegistro(int unidad, const void* datos, std::size_t bytes);
[[nodiscard]] int leeRegistro(int unidad, void* datos, std::size_t bytes, std::size_t* leidos = nullptr);
// The same for a record made of several pieces in turn, without joining them first: the record
// written is that of their bytes one after another, and a read fills them in turn (at most
// their joined size, the rest of the record skipped). A piece read without storage (datos
// null) is passed over: its bytes are not read, and count as read.
struct TrozoEscritura {
  const void* datos;
  std::size_t bytes;
};
struct TrozoLectura {
  void* datos;
  std::size_t bytes;
};
[[nodiscard]] int escribeRegistro(int unidad, std::span<const TrozoEscritura> trozos);
[[nodiscard]] int leeRegistro(int unidad, std::span<const TrozoLectura> trozos, std::size_t* leidos = nullptr);

[[nodiscard]] int rebobina(int unidad);
// The unit's next read starts at that byte of its file (a line start found by a search of
// the file's own).
[[nodiscard]] int posicionaEn(int unidad, long long byte);
// Steps back one record, formatted or unformatted; at the start of the file it does nothing.
[[nodiscard]] int retrocede(int unidad);
// Writes pending output of the unit to its file.
int vacia(int unidad);

// Renames a file (names as in abreUnidad), replacing the target; 0 done, 1 failed (the text in
// ultimoError()).
[[nodiscard]] int renombra(std::string_view origen, std::string_view destino);

// The text of the last failure of this layer (for example "No se puede abrir el archivo ...").
const std::string& ultimoError();

// Why the system refused an operation (errno), in the program's words: "no queda espacio en el
// disco", "permiso denegado", "sistema de archivos de solo lectura", ...
std::string motivoSistema(int error);

// A write of the unit failed and was told: the later writes fail without being told again.
bool escrituraRota(int unidad);

// Who is told of the first failed write (record, flush or close) of a unit with the unit and
// the failure's text (the file and the system's reason), whatever the caller does with the
// result; never called from inside its own call.
using AvisoEscritura = std::function<void(int unidad, const std::string& texto)>;
void PonAvisoEscritura(AvisoEscritura aviso);

// A switch for the tests of failures, never set by the program: the nth record write, record
// read, open, rename or cut of a reused file's end (Corte) counted from the call fails as its
// system call would, with errno set to
// `error` (ENOSPC, EIO, EACCES ...); n = 0 only counts. OperacionesContadas gives the count of
// the kind since the switch was last set.
enum class Operacion { Escritura, Lectura, Apertura, Renombrado, Corte };
void InyectaFallo(Operacion op, long n, int error);
long OperacionesContadas(Operacion op);

}  // namespace korvane::rt

// Fixed-width words and the CP1252 <-> UTF-8 boundary.
#pragma once
#include <string>
#include <string_view>

namespace korvane {

// Text without its trailing blanks (and NULs, which unfilled fixed fields may hold).
std::string_view recorta(std::string_view s);
// Text without its leading and trailing blanks.
std::string_view recortaAmbos(std::string_view s);
// The text cut or blank-padded to exactly n characters.
std::string rellena(std::string_view s, std::size_t n);
// Keywords, orders and modes compare as fixed-width words padded with blanks:
// trailing blanks never matter.
bool mismaPalabra(std::string_view a, std::string_view b);
// The same, on the first n characters of each (blank-padded when shorter).
bool mismaPalabra(std::string_view a, std::string_view b, std::size_t n);
// Upper case of the ASCII letters and of the CP1252 accented letters.
std::string mayusculas(std::string_view s);
// One CP1252 character in upper case, as mayusculas does it.
char mayuscula(char c);

// No byte above 0x7F: the same text in CP1252 and in UTF-8.
bool esAscii(std::string_view s);
// How many bytes s begins with that are no byte above 0x7F (s.size() when none is).
std::size_t largoAscii(std::string_view s);
// CP1252 bytes (the program's own text) to UTF-8 (files, window system, standard streams).
std::string cp1252AUtf8(std::string_view s);
// A line read from a file: UTF-8 when it is valid UTF-8 and every character has a CP1252
// byte, otherwise taken as CP1252 bytes as it stands.
std::string utf8ACp1252(std::string_view s);

// File names are the bytes of the file system: they go as they are from the command line, the
// chooser and the configuration files to the open call. Shown to the user (messages, menus,
// listings) a name becomes CP1252 text: its UTF-8 characters that the code page has, and "?"
// for any other character, for bytes that are not UTF-8 and for control characters.
std::string textoDeNombre(std::string_view nombre);

}  // namespace korvane

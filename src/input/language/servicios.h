// What the data language takes from the files and messages layer and from the work store,
// in the form its routines need it. One place, so the readers stay plain.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::lenguaje {

// Messages: the lines, each cut to `ancho` characters, shown in the mode (as AVISOS).
void avisa(std::string_view modo, std::span<const std::string> lineas, int ancho = 80);
void avisa(std::string_view modo, std::initializer_list<std::string> lineas, int ancho = 80);
// One text cut into lines of 80 (as AVISOT).
void avisaTexto(std::string_view modo, std::string_view texto);

// The input file: next record (0 read, -1 end of file, 1 error) and its name. The record's
// view holds until the input file is used again.
[[nodiscard]] int leeRegistroEntrada(std::string_view& registro);
std::string archivoEntrada();
// Where the record last read begins in the input file (a byte), -1 when not known.
long long origenRegistroEntrada();
// The line of the input file that begins at that byte (1 for the first), 0 when not known.
[[nodiscard]] int lineaDeOrigen(long long byte);
// Positions the input file after the line holding the title; encontrado 1 when found.
[[nodiscard]] int localizaTitulo(std::string_view titulo, int& encontrado);

[[nodiscard]] int unidadErrores();
[[nodiscard]] int unidadEvolucion();
[[nodiscard]] int unidadListado();
// One record on a unit.
void escribe(int unidad, std::string_view linea);
// Page header of the data-and-results listing.
void cabeceraListado();

// Integer arrays of the work store under the shared owner pair "####"+"####" (the caller's
// pair is kept). Before the store is initialised there is no room and no array.
[[nodiscard]] int huecoEnteros();  // how many integers a new array can still hold
bool existeArrayEnteros(std::string_view nombre);  // an array of any type of that name
[[nodiscard]] int guardaArrayEnteros(std::string_view nombre, std::span<const int> valores);
[[nodiscard]] int leeArrayEnteros(std::string_view nombre, std::vector<int>& valores);
void borraArrayEnteros(std::string_view nombre);
// How many times the language has created or deleted an array of the store (the only ways it
// changes the store): a reader that keeps start indices over the lines it reads looks them up
// again only when this has changed.
unsigned long cambiosDelAlmacen();

// A failure of the store or the file layer: the unrecoverable-error report naming the routine.
void errorIrrecuperable(std::string_view rutina);

}  // namespace korvane::lenguaje

// Data errors of a line: the line's place in the input file, its text, and what is wrong, in
// the user's words; each is counted for the load, which then fails.
#include <string>

#include "files/files.h"
#include "input/input.h"
#include "input/language/servicios.h"
#include "platform/rt/texto.h"

namespace korvane {

int NumeroLineaDatos() { return lenguaje::lineaDeOrigen(estadoControl.OrigenLinea); }

std::string DondeLineaDatos() { return LugarLineaDatos().donde; }

LugarLinea LugarLineaDatos() { return LugarDe(MarcaLineaDatos()); }

MarcaLinea MarcaLineaDatos() { return {estadoControl.OrigenLinea, std::string(recorta(itemsLinea.LineaDatos))}; }

LugarLinea LugarDe(const MarcaLinea& marca) {
  const int n = lenguaje::lineaDeOrigen(marca.origen);
  std::string donde;
  if (n >= 1) donde = "línea " + std::to_string(n) + " del archivo " + textoDeNombre(lenguaje::archivoEntrada());
  return {donde, marca.texto};
}

void ErrorDatosEn(const LugarLinea& lugar, std::string_view que) { ErrorDeDatos(lugar.donde, lugar.texto, que); }

void ErrorDatosLinea(std::string_view que) { ErrorDatosEn(LugarLineaDatos(), que); }

void ErrorDatoItem(int i, std::string_view esperado, std::string_view que) {
  std::string texto = "El dato " + std::to_string(i) + " (" +
                      std::string(recorta(std::string_view(itemsLinea.Texto80Item[i]))) + ")";
  if (!que.empty()) texto += ", " + std::string(que) + ",";
  texto += " debe ser " + std::string(esperado);
  ErrorDatosLinea(texto);
}

}  // namespace korvane

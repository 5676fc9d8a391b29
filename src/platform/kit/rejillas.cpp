// Grids of the dialogs saved as text or as an HTML table, in both backends (the kit holds the
// cells).
#include <fstream>

#include "platform/kit/kit.h"
#include "platform/rt/texto.h"

namespace korvane::kit {

namespace {

// Appends to s. Working byte by byte keeps UTF-8 whole, as the bytes of its multibyte characters
// are never equal to these ASCII ones.
void escapaHtml(std::string_view t, std::string& s) {
  for (char c : t) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      default: s += c;
    }
  }
}

std::string html(std::string_view celdas) {
  std::string s = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n<table border=\"1\">\n";
  s.reserve(celdas.size() * 2 + 200);
  std::size_t a = 0;
  while (a < celdas.size()) {
    std::size_t fin = celdas.find('\n', a);
    if (fin == std::string_view::npos) fin = celdas.size();
    std::string_view fila = celdas.substr(a, fin - a);
    s += "<tr>";
    std::size_t b = 0;
    // A row has one cell more than it has tabs, so an empty line still gives one empty cell. A
    // final '\n' adds no row: "a\tb\n" is one row of two cells.
    for (;;) {
      const std::size_t t = fila.find('\t', b);
      s += "<td>";
      escapaHtml(fila.substr(b, t == std::string_view::npos ? std::string_view::npos : t - b), s);
      s += "</td>";
      if (t == std::string_view::npos) break;
      b = t + 1;
    }
    s += "</tr>\n";
    a = fin + 1;
  }
  return s + "</table>\n</body></html>\n";
}

}  // namespace

bool guardaRejilla(int dialogo, int campo, const std::string& archivo, bool comoHtml) {
  // Converted for both forms, to agree with the charset that the HTML header declares.
  const std::string celdas = cp1252AUtf8(campoTexto(dialogo, campo));
  std::ofstream out(archivo, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  if (comoHtml)
    out << html(celdas);
  else
    out << celdas;
  // Flushed before the test, so that a write that fails only when the buffer is emptied still
  // gives false.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace korvane::kit

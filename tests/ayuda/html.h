// The help's pages as a reader sees them.
#pragma once
#include <string>

namespace korvane::prueba {

// The text of an HTML fragment: its tags dropped (each leaves a blank when `blancos`), its
// entities for < > & read.
inline std::string textoHtml(const std::string& html, bool blancos = false) {
  std::string t;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      i = html.find('>', i);
      if (i == std::string::npos) break;
      if (blancos) t += ' ';
    } else if (html.compare(i, 4, "&gt;") == 0) {
      t += '>', i += 3;
    } else if (html.compare(i, 4, "&lt;") == 0) {
      t += '<', i += 3;
    } else if (html.compare(i, 5, "&amp;") == 0) {
      t += '&', i += 4;
    } else {
      t += html[i];
    }
  }
  return t;
}

}  // namespace korvane::prueba

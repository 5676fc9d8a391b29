// The help teaches the data language: every word that the readers recognise (titles of the
// sections, names and keywords of the language, restraint words, envelope criteria, the values
// of the control block) is named in its page on the language.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ayuda/html.h"
#include "input/input.h"
#include "optdata/optdata.h"
#include "platform/kit/kit.h"

namespace {

namespace fs = std::filesystem;

// The page's text as a reader sees it: without its tags, with its entities for < > & read.
std::string textoDePagina(const fs::path& pagina) {
  std::ifstream in(pagina, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return korvane::prueba::textoHtml(s.str(), true);
}

bool letra(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The word stands in the text on its own (not inside a longer word); a title (">COORDENADAS",
// ">ENV") only needs to begin a word, as a title line only needs to begin with it.
bool nombrada(const std::string& texto, const std::string& palabra) {
  const bool titulo = !palabra.empty() && !letra(palabra[0]);
  for (std::size_t p = texto.find(palabra); p != std::string::npos; p = texto.find(palabra, p + 1)) {
    const bool antes = p == 0 || !letra(texto[p - 1]) || titulo;
    const std::size_t f = p + palabra.size();
    const bool despues = titulo || f >= texto.size() || !letra(texto[f]);
    if (antes && despues) return true;
  }
  return false;
}

TEST(AyudaDelLenguaje, NamesEveryWordThatTheReadersRecognise) {
  const std::string texto = textoDePagina(fs::path(korvane::kit::carpetaRecursos()) / "ayuda" / "lenguaje.html");
  ASSERT_FALSE(texto.empty());
  std::vector<std::string> palabras = korvane::PalabrasLenguaje();
  ASSERT_FALSE(palabras.empty());
  const std::vector<std::string> control = korvane::PalabrasControlProblema();
  palabras.insert(palabras.end(), control.begin(), control.end());
  for (const std::string& p : palabras) EXPECT_TRUE(nombrada(texto, p)) << p;
  // The matching itself: a word inside a longer one does not count, a title does.
  EXPECT_FALSE(nombrada("TIPOS y MAXIMO", "TIPO"));
  EXPECT_FALSE(nombrada("MAXIMO", "MAXI"));
  EXPECT_TRUE(nombrada("la sección >ENVOLVENTES", ">ENV"));
}

}  // namespace

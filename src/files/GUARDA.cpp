// Saving a named array of the store to a logical file of its name, and reading it back.
// The file holds two unformatted records: the header (name in 8 characters, type code in 4,
// the three extents and the size in words, each a 32-bit integer) and the array's words.
#include <cstdint>
#include <cstring>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

struct Cabecera {
  char nombre[8];
  char tipo[4];
  std::int32_t n1, n2, n3, palabras;
};
static_assert(sizeof(Cabecera) == 28);

// First byte of the array's words, from its start index in its own view.
unsigned char* palabrasDe(const std::string& tipo, int inicio) {
  std::string t(recorta(tipo));
  if (t == "D" || t == "D8") return reinterpret_cast<unsigned char*>(&dobleMD(inicio));
  if (t == "E2") return reinterpret_cast<unsigned char*>(&entero2MD(inicio));
  if (t == "A8") return reinterpret_cast<unsigned char*>(textoMD(inicio, 8));
  if (t == "A12") return reinterpret_cast<unsigned char*>(textoMD(inicio, 12));
  if (t == "A40") return reinterpret_cast<unsigned char*>(textoMD(inicio, 40));
  if (t == "A80") return reinterpret_cast<unsigned char*>(textoMD(inicio, 80));
  return reinterpret_cast<unsigned char*>(&enteroMD(inicio));  // E, R, L, A: one word each
}

int falla(const char* rutina, const std::string& texto) {
  AVISOT("ERROR", std::string("** ERROR ** En ") + rutina + ": " + texto);
  return 1;
}

}  // namespace

int GUARDA(std::string_view nombre, std::string_view /*modo*/) {
  std::string n(recortaAmbos(nombre));
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, inicio = 0;
  std::string tipo;
  if (TAMANO(n, n1, n2, n3, tipo, palabras) != 0) return falla("GUARDA", "no existe el arreglo " + n);
  int existe = 0;
  if (EXISTF(n, existe) != 0) return 1;
  if (existe && BORRAF(n) != 0) return 1;
  int u = 0;
  if (CREAF(n, "U", u, palabras) != 0) return 1;
  Cabecera c{};
  std::memcpy(c.nombre, rellena(n, 8).data(), 8);
  std::memcpy(c.tipo, rellena(tipo, 4).data(), 4);
  c.n1 = n1;
  c.n2 = n2;
  c.n3 = n3;
  c.palabras = palabras;
  if (BUSCA(n, inicio) != 0) return 1;
  // No store call between the look-up and the write: the words stay where they are.
  if (rt::escribeRegistro(u, &c, sizeof c) != 0 ||
      rt::escribeRegistro(u, palabrasDe(tipo, inicio), static_cast<std::size_t>(palabras) * 4) != 0) {
    std::string motivo = rt::ultimoError();
    // The half-written file goes; the save has failed and says why whatever the removal gives.
    static_cast<void>(BORRAF(n));
    return falla("GUARDA", motivo);
  }
  return CIERRA(n);
}

int COPIAM(std::string_view nombre, int& inicio) {
  std::string n(recortaAmbos(nombre));
  int u = 0;
  if (ABRE(n, "U", u) != 0) return 1;
  Cabecera c{};
  std::size_t leidos = 0;
  auto cierraYFalla = [&](const std::string& texto) {
    // The read has failed and says why; the close only lets the file go.
    static_cast<void>(CIERRA(n));
    return falla("COPIAM", texto);
  };
  if (rt::leeRegistro(u, &c, sizeof c, &leidos) != 0 || leidos != sizeof c)
    return cierraYFalla("el archivo del arreglo " + n + " no tiene su cabecera");
  std::string tipo(recorta(std::string_view(c.tipo, 4)));
  int p = 0, n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string t;
  if (CREA_C(n, tipo, c.n1, c.n2, c.n3, p) != 0) return cierraYFalla("no se puede crear el arreglo " + n);
  if (TAMANO(n, n1, n2, n3, t, palabras) != 0 || palabras != c.palabras)
    return cierraYFalla("el tamaño del arreglo " + n + " no es el del archivo");
  if (rt::leeRegistro(u, palabrasDe(tipo, p), static_cast<std::size_t>(palabras) * 4, &leidos) != 0 ||
      leidos != static_cast<std::size_t>(palabras) * 4)
    return cierraYFalla("el archivo del arreglo " + n + " está incompleto");
  if (CIERRA(n) != 0) return 1;
  inicio = p;
  return 0;
}

}  // namespace korvane

// Marked text blocks: the copy of a block of a data file into the text array `BLOQUE`, and the
// readers of the values written after their keys in it.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "files/bloques_internos.h"
#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

constexpr const char* kBloque = "BLOQUE";
constexpr int kAnchoBloque = 80;

// Where the last block copied into `BLOQUE` came from: its file and the number of its first
// line, so that a message names the line of a key.
struct OrigenBloque {
  std::string archivo;
  std::size_t primera = 0;
};
OrigenBloque& origenBloque() {
  static OrigenBloque o;
  return o;
}

bool esLista(std::string_view t) {
  return t.size() >= 3 && !std::isalnum(static_cast<unsigned char>(t.front())) &&
         t.front() == t.back();
}

// Where the start text is (a list of alternatives in "TEXTO" mode, see COPBLQ).
bool esInicio(const std::string& linea, std::string_view inicio, bloques::Modo modo) {
  if (modo == bloques::Modo::Texto && esLista(inicio)) {
    for (const std::string& alternativa : bloques::lista(inicio))
      if (bloques::coincide(linea, alternativa, modo)) return true;
    return false;
  }
  return bloques::coincide(linea, inicio, modo);
}

int falloArchivo(const std::string& texto) {
  std::string n;
  eslii(1002, 1, 4, n);
  AVISOT("ERROR", "** ERROR ** En unidades lógicas " + n + ": " + texto);
  return 1;
}

// The lines of the block, or false when there is none (no message).
bool lineasDelBloque(std::vector<std::string>& lineas) {
  int existe = 0;
  if (EXISTE(kBloque, existe) != 0 || existe == 0) return false;
  return LECMDA(kBloque, lineas, kAnchoBloque) == 0;
}

// The first item that follows the key on a line of the block, and the index of that line.
bool buscaValor(const std::vector<std::string>& lineas, std::string_view clave,
                bloques::Item& valor, std::size_t* linea = nullptr) {
  for (std::size_t k = 0; k < lineas.size(); ++k) {
    std::vector<bloques::Item> it = bloques::items(lineas[k]);
    for (std::size_t i = 0; i < it.size();) {
      if (!it[i].citado && mismaPalabra(it[i].texto, clave, 8)) {
        if (i + 1 < it.size()) {
          valor = it[i + 1];
          if (linea) *linea = k;
          return true;
        }
        break;
      }
      i += it[i].igual ? 2 : 1;  // the value after "=" is never taken for a key
    }
  }
  return false;
}

void avisoNoEncontrado(std::string_view clave) {
  AVISOT("IFERR", "* ATENCION * Identificador de variable " + std::string(recorta(clave)) +
                      " no encontrado en el bloque alfanumerico");
}

void avisoDeTipo(std::string_view clave, char letra) {
  AVISOT("IFERR", "* ATENCION * Variable asociada al identificador " + std::string(recorta(clave)) +
                      " de tipo incorrecto (" + letra + ")");
}

void listaValor(std::string_view clave, const bloques::Item& v) {
  AVISO1("IFEVD", "   " + rellena(recorta(clave), 8) + " = " + v.texto);
}

// The value of the key as the kind asked for: 0 found, 1 missing, 2 of another kind.
int valorDe(std::string_view clave, bloques::Clase clase, bloques::Item& v) {
  std::vector<std::string> lineas;
  if (!lineasDelBloque(lineas) || !buscaValor(lineas, clave, v)) return 1;
  return bloques::claseDe(v) == clase ? 0 : 2;
}

// Shared ending of the typed readers: the notices and the listing of what was found.
void informa(int r, std::string_view clave, char letra, const bloques::Item& v, int aviso,
             int chedat, int& noEncontrado) {
  noEncontrado = r == 0 ? 0 : 1;
  if (r == 1 && aviso) avisoNoEncontrado(clave);
  if (r == 2 && aviso) avisoDeTipo(clave, letra);
  if (r == 0 && chedat) listaValor(clave, v);
}

double aDoble(std::string t) {
  for (char& c : t)
    if (c == 'D' || c == 'd') c = 'E';
  return std::strtod(t.c_str(), nullptr);
}

}  // namespace

int COPBLQ(std::string_view archivo, std::string_view arreglo, std::string_view inicio,
           std::string_view finales, std::string_view modo, int chedat, int& noEncontrado) {
  noEncontrado = 1;
  std::string nombreArreglo(recortaAmbos(arreglo));
  if (nombreArreglo.empty()) nombreArreglo = kBloque;
  bloques::Modo md;
  if (!bloques::modoDe(modo, md) || md == bloques::Modo::TextoC) {
    AVISOT("ERROR", "** ERROR ** En COPBLQ: modo desconocido (" + std::string(recorta(modo)) + ")");
    return 1;
  }
  std::string_view ini = recortaAmbos(inicio);
  std::string nombre(recortaAmbos(archivo));
  // A block copied earlier never stands for this one.
  int existe = 0;
  if (EXISTE(nombreArreglo, existe) != 0) return 1;
  if (existe && BORRA(nombreArreglo) != 0) return 1;

  bool hastaElFinal = false;
  std::vector<std::string> fin;
  for (std::string& f : bloques::lista(finales)) {
    if (f == "EOF") hastaElFinal = true;
    else fin.push_back(std::move(f));
  }
  auto esFin = [&](const std::string& l) {
    for (const std::string& f : fin)
      if (bloques::coincide(l, f, bloques::Modo::Texto)) return true;
    return false;
  };
  // The file is read up to the end of the block, not beyond.
  bool dentro = false;
  auto basta = [&](const std::string& l) {
    if (!dentro) {
      dentro = esInicio(l, ini, md);
      return false;
    }
    return esFin(l);
  };
  std::vector<std::string> lineas;
  std::string fallo;
  if (bloques::leeArchivo(nombre, lineas, fallo, basta) != 0) return falloArchivo(fallo);
  std::size_t desde = 0;
  while (desde < lineas.size() && !esInicio(lineas[desde], ini, md)) ++desde;
  if (desde == lineas.size()) {
    if (chedat) {
      AVISOT("SEGUIR", " * ATENCION * Texto " + std::string(ini) + " no encontrado en el archivo:");
      AVISOT("SEGUIR", nombre);
    }
    return 0;
  }
  std::size_t hasta = desde + 1;
  while (hasta < lineas.size() && !esFin(lineas[hasta])) ++hasta;
  if (hasta == lineas.size() && !hastaElFinal) {
    if (chedat) {
      AVISOT("SEGUIR", " * ATENCION * Textos finales no encontrados");
      AVISOT("SEGUIR", "  en el archivo " + textoDeNombre(nombre));
    }
    return 0;
  }
  std::vector<std::string> bloque(lineas.begin() + static_cast<std::ptrdiff_t>(desde),
                                  lineas.begin() + static_cast<std::ptrdiff_t>(hasta));
  int p = 0;
  if (CREA_C(nombreArreglo, "A80", static_cast<int>(bloque.size()), 1, 1, p) != 0) return 1;
  if (ESCMDA(nombreArreglo, bloque, kAnchoBloque) != 0) return 1;
  if (nombreArreglo == kBloque) origenBloque() = {nombre, desde + 1};
  noEncontrado = 0;
  return 0;
}

int VARBLQE(std::string_view clave, int& valor, int aviso, int& noEncontrado, int chedat) {
  bloques::Item v;
  int r = valorDe(clave, bloques::Clase::Entero, v);
  if (r == 0) {
    errno = 0;
    long n = std::strtol(v.texto.c_str(), nullptr, 10);
    if (errno == ERANGE || n > INT_MAX || n < INT_MIN) r = 2;
    else valor = static_cast<int>(n);
  }
  informa(r, clave, 'E', v, aviso, chedat, noEncontrado);
  return 0;
}

int VARBLQR(std::string_view clave, double& valor, int aviso, int& noEncontrado, int chedat) {
  bloques::Item v;
  int r = valorDe(clave, bloques::Clase::Real, v);
  if (r == 0) valor = aDoble(v.texto);
  informa(r, clave, 'R', v, aviso, chedat, noEncontrado);
  return 0;
}

int VARBLQR(std::string_view clave, float& valor, int aviso, int& noEncontrado, int chedat) {
  double d = valor;
  int r = VARBLQR(clave, d, aviso, noEncontrado, chedat);
  if (noEncontrado == 0) valor = static_cast<float>(d);
  return r;
}

int VARBLQA(std::string_view clave, std::string& valor, int aviso, int& noEncontrado, int chedat) {
  bloques::Item v;
  int r = valorDe(clave, bloques::Clase::Texto, v);
  if (r == 0) valor = v.texto;
  informa(r, clave, 'A', v, aviso, chedat, noEncontrado);
  return 0;
}

int VARBLQ(std::string_view clave, int& entero, float& real, double& doble, std::string& texto,
           std::string& tipo, int informe, int& noEncontrado) {
  std::vector<std::string> lineas;
  bloques::Item v;
  if (!lineasDelBloque(lineas) || !buscaValor(lineas, clave, v)) {
    noEncontrado = 1;
    if (informe) avisoNoEncontrado(clave);
    return 0;
  }
  noEncontrado = 0;
  switch (bloques::claseDe(v)) {
    case bloques::Clase::Entero: {
      errno = 0;
      long n = std::strtol(v.texto.c_str(), nullptr, 10);
      if (errno != ERANGE && n <= INT_MAX && n >= INT_MIN) {
        entero = static_cast<int>(n);
        tipo.assign(1, 'E');
        break;
      }
      [[fallthrough]];  // too large for an integer: a real
    }
    case bloques::Clase::Real:
      doble = aDoble(v.texto);
      real = static_cast<float>(doble);
      tipo.assign(1, 'R');
      break;
    case bloques::Clase::Texto:
      texto = rellena(v.texto, 8);
      tipo.assign(1, 'A');
      break;
  }
  return 0;
}

std::string LineaDeBloque(std::string_view clave) {
  std::vector<std::string> lineas;
  bloques::Item v;
  std::size_t k = 0;
  if (!lineasDelBloque(lineas) || !buscaValor(lineas, clave, v, &k)) return {};
  return std::string(recorta(lineas[k]));
}

std::string DondeEnBloque(std::string_view clave) {
  std::vector<std::string> lineas;
  bloques::Item v;
  std::size_t k = 0;
  if (!lineasDelBloque(lineas) || !buscaValor(lineas, clave, v, &k) || origenBloque().archivo.empty())
    return {};
  return "línea " + std::to_string(origenBloque().primera + k) + " del archivo " +
         textoDeNombre(origenBloque().archivo);
}

void ErrorDatoBloque(std::string_view clave, std::string_view que) {
  const std::string linea = LineaDeBloque(clave);
  if (!linea.empty()) return ErrorDeDatos(DondeEnBloque(clave), linea, que);
  // A key the block does not give: what is wrong stands alone.
  AVISOT("SEGUIR", "** ERROR ** " + std::string(que));
  AnotaErrorDatos();
}

int PalabraDeBloque(std::string_view clave, std::string& valor, std::string_view esperado) {
  bloques::Item v;
  const int r = valorDe(clave, bloques::Clase::Texto, v);
  if (r == 1) return 1;
  if (r == 0) {
    valor = v.texto;
    return 0;
  }
  ErrorDatoBloque(clave, "El valor de " + std::string(recorta(clave)) + " (" + v.texto + ") debe ser " +
                             std::string(esperado));
  return 2;
}

int BORBLQ(int /*modo*/, int& estado) {
  int existe = 0;
  estado = 0;
  if (EXISTE(kBloque, existe) != 0 || (existe && BORRA(kBloque) != 0)) estado = 1;
  return estado;
}

}  // namespace korvane

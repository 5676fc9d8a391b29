// Numbers written into text lines, the 12-character real of the listings, and the small codecs
// that pack decimal digit groups into one integer.
#include <cmath>
#include <limits>

#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

// Puts the field into the text from the column, growing the text with blanks.
void ponCampo(std::string& texto, int columna, const std::string& campo) {
  // Columns count from 1. The caller must have checked the column with campoValido, since 0 would
  // wrap to a huge offset. With "abc", column 6 and field "12" the text becomes "abc  12".
  std::size_t desde = static_cast<std::size_t>(columna - 1);
  if (texto.size() < desde + campo.size()) texto.resize(desde + campo.size(), ' ');
  texto.replace(desde, campo.size(), campo);
}

bool campoValido(int columna, int ancho) { return columna >= 1 && ancho >= 1 && ancho <= 1000; }

int modoDesconocido(const char* rutina, std::string_view modo) {
  AVISOT("ERROR", std::string("** ERROR ** En ") + rutina + ": modo desconocido (" +
                      std::string(recorta(modo)) + ")");
  return 1;
}

}  // namespace

// Writes the integer right-justified, whatever justif says. A number wider than the field fills it
// with asterisks and returns 1, so -123 in width 3 leaves "***"; a bad column or width leaves the
// text alone.
int eslii(int valor, int columna, int ancho, std::string& texto, std::string_view /*justif*/) {
  if (!campoValido(columna, ancho)) {
    AVISO1("IFERR", "***ERROR en eslii. Formato fuera de rango");
    return 1;
  }
  std::string num = std::to_string(valor);
  if (num.size() > static_cast<std::size_t>(ancho)) {
    ponCampo(texto, columna, std::string(static_cast<std::size_t>(ancho), '*'));
    AVISO1("IFERR", "***ERROR en eslii. Formato fuera de rango");
    return 1;
  }
  ponCampo(texto, columna, std::string(static_cast<std::size_t>(ancho) - num.size(), ' ') + num);
  return 0;
}

int eslir(float valor, int columna, int ancho, int decimales, std::string& texto,
          std::string_view /*justif*/) {
  // Requiring fewer decimals than the width keeps room for the decimal point. Infinities and NaN
  // are refused before the text is touched.
  if (!campoValido(columna, ancho) || decimales < 0 || decimales >= ancho || !std::isfinite(valor)) {
    AVISO1("IFERR", "***ERROR Al insertar el numero real");
    return 1;
  }
  std::string formato(1, 'F');
  formato += std::to_string(ancho);
  formato += '.';
  formato += std::to_string(decimales);
  std::string campo = rt::formatea1(formato, {static_cast<double>(valor)});
  ponCampo(texto, columna, campo);
  // An asterisk in the field is taken as a number that did not fit. The field is already in the
  // text by then, so the caller gets both the asterisks and the error status.
  if (campo.find('*') != std::string::npos) {
    AVISO1("IFERR", "***ERROR Al insertar el numero real");
    return 1;
  }
  return 0;
}

void FMTREAL(std::string& texto, float valor) {
  float a = std::fabs(valor);
  const char* formato;
  // This test must come first: NaN fails all the comparisons below and would end in the F12.0
  // branch.
  if (!std::isfinite(valor)) formato = "E12.5";
  else if (a < 1.0e-32f) {
    // Zero and tiny values skip the exponent form; nine blanks and "0.0" keep the 12 characters.
    // Above that, decimals drop as the size grows: 250 takes F12.3, 1234.5 F12.2 and 12345.6
    // F12.1.
    texto = std::string(9, ' ') + "0.0";
    return;
  } else if (a < 1.0e-3f || a >= 1.0e6f) formato = "E12.5";
  else if (a < 1.0e3f) formato = "F12.3";
  else if (a < 1.0e4f) formato = "F12.2";
  else if (a < 1.0e5f) formato = "F12.1";
  else formato = "F12.0";
  texto = rt::formatea1(formato, {static_cast<double>(valor)});
}

// Decodes only. 4321 gives 4, 3, 2, 1; i1 is not reduced to one digit, so 12345 gives 12, 3, 4, 5.
int CODI4E(int& i1, int& i2, int& i3, int& i4, int& codigo, std::string_view modo) {
  if (!mismaPalabra(modo, "DEC_1")) return modoDesconocido("CODI4E", modo);
  i1 = codigo / 1000;
  i2 = (codigo / 100) % 10;
  i3 = (codigo / 10) % 10;
  i4 = codigo % 10;
  return 0;
}

int codi5e(int& d1, int& d2, int& d3, int& d4, int& d5, int& codigo, std::string_view modo) {
  if (mismaPalabra(modo, "CODI")) {
    // The digits are not checked. Decoding returns the same values when d2 to d5 are 0 to 9; a d2
    // of 12 would carry into d1.
    codigo = 10000 * d1 + 1000 * d2 + 100 * d3 + 10 * d4 + d5;
    return 0;
  }
  if (mismaPalabra(modo, "DECO")) {
    d1 = codigo / 10000;
    d2 = (codigo / 1000) % 10;
    d3 = (codigo / 100) % 10;
    d4 = (codigo / 10) % 10;
    d5 = codigo % 10;
    return 0;
  }
  return modoDesconocido("codi5e", modo);
}

// code = 20000*a + b with a and b in -9999..9999: the code of (1, s) lies in 10001..29999,
// never one of the small kind codes stored beside it.
int CODI2E(int& a, int& b, int& codigo, std::string_view modo) {
  constexpr int kBase = 20000, kMax = 9999;
  if (mismaPalabra(modo, "COD_4")) {
    // With b limited to 9999 either way, neighbouring values of a cannot share a code, and the
    // largest code, 199989999, fits a 32-bit int.
    if (a < -kMax || a > kMax || b < -kMax || b > kMax) {
      AVISOT("ERROR", "** ERROR ** En CODI2E: valores fuera de -9999 a 9999 (" + std::to_string(a) +
                          ", " + std::to_string(b) + ")");
      return 1;
    }
    codigo = kBase * a + b;
    return 0;
  }
  if (mismaPalabra(modo, "DEC_4")) {
    long long c = codigo;
    // Adding 9999 before the floor division sends a negative b to the right a: 19999 gives q =
    // 29998, a = 1, b = -1, and -20001 gives a = -1, b = -1. The wider type keeps the sum from
    // overflowing.
    long long q = c + kMax;
    long long ka = q >= 0 ? q / kBase : -((-q + kBase - 1) / kBase);  // floor division
    a = static_cast<int>(ka);
    b = static_cast<int>(c - kBase * ka);
    return 0;
  }
  return modoDesconocido("CODI2E", modo);
}

int CODIRE(double& valor, int& codigo, std::string_view modo) {
  constexpr double kEscala = 1.0e7;
  if (mismaPalabra(modo, "CODIF")) {
    double c = std::round(valor * kEscala);
    // Checked before the cast, which is undefined for a double outside int. With a 32-bit int the
    // limit is about 214.748 in size; 1.5 is stored as 15000000.
    if (!std::isfinite(c) || c > std::numeric_limits<int>::max() ||
        c < std::numeric_limits<int>::min()) {
      AVISOT("ERROR", "** ERROR ** En CODIRE: valor fuera de rango para codificar");
      return 1;
    }
    codigo = static_cast<int>(c);
    return 0;
  }
  if (mismaPalabra(modo, "DECOD")) {
    valor = codigo / kEscala;
    return 0;
  }
  return modoDesconocido("CODIRE", modo);
}

}  // namespace korvane

// The attribute block of the plot kit, set one keyword at a time, and its reset.
#include <string>

#include "files/files.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "platform/rt/texto.h"
#include "plots/plots.h"
#include "view/view.h"

namespace korvane {

// Keeps one global block of chart attributes and changes it a field at a time. A four-character
// keyword picks the field, and that keyword decides whether the integer, the pair of reals or the
// text is read. The short overloads fill in the arguments they lack and forward to the full one.
// The block is shared, so a setting lasts from one chart to the next until another order or a
// reset overwrites it.
AtributosGraficaKorvane AtributosGrafica;

namespace {

// The length is that of the text as given, trailing blanks included, and stops at the field's 80:
// 12 characters give 12, 100 give 80.
void ponTexto(std::string& campo, int& largo, std::string_view texto) {
  campo = rellena(texto, 80);
  largo = static_cast<int>(std::min<size_t>(texto.size(), 80));
}

// Only a text starting with capital "SI" gives 1; "si", "S" and an empty text give 0.
int siNo(std::string_view texto) {
  return texto.size() >= 2 && texto[0] == 'S' && texto[1] == 'I' ? 1 : 0;
}

}  // namespace

int KvF_orden(std::string_view palabra, int entero, const float reales[2], std::string_view texto) {
  auto& a = AtributosGrafica;
  const std::string w = rellena(palabra, 4);
  // A missing pair reads as 0 and 0, so the overloads without reals can pass null.
  const float r1 = reales ? reales[0] : 0.0f, r2 = reales ? reales[1] : 0.0f;
  if (w == "ROTU") ponTexto(a.titulo, a.largoTitulo, texto);
  else if (w == "EJEX") ponTexto(a.ejeX, a.largoEjeX, texto);
  else if (w == "EJEY") ponTexto(a.ejeY, a.largoEjeY, texto);
  else if (w == "PORX") a.alcanceX = r1;
  else if (w == "PORY") a.alcanceY = r1;
  else if (w == "TTEJ") a.cara = entero;
  else if (w == "CTEJ") a.colorTexto = entero;
  else if (w == "TLEJ") a.tipoLineaEjes = entero;
  else if (w == "CLEJ") a.colorEjes = entero;
  else if (w == "CLGR") a.colorRejilla = entero;
  else if (w == "INGX") a.incrementoX = r1;
  else if (w == "INGY") a.incrementoY = r1;
  else if (w == "EJES") a.ejes = siNo(texto);
  else if (w == "FUNC") a.funciones = siNo(texto);
  else if (w == "ETIQ") a.etiquetas = siNo(texto);
  else if (w == "RANX") {
    a.xmin = r1;
    a.xmax = r2;
    // Giving limits also switches the axis mode, so a TR_X meant to hold must come after RANX.
    a.modoX = "DADO";
  } else if (w == "RANY") {
    a.ymin = r1;
    a.ymax = r2;
    a.modoY = "DADO";
  } else if (w == "TR_X") a.modoX = rellena(texto, 4);
  else if (w == "TR_Y") a.modoY = rellena(texto, 4);
  else if (w == "TPFU") a.tipoPunto = entero;
  else if (w == "CPFU") a.colorPunto = entero;
  else if (w == "TLFU") a.tipoLinea = entero;
  else if (w == "CLFU") a.colorCurva = entero;
  else if (w == "TCFU") a.tipoCurva = entero;
  else if (w == "TBFU") a.tipoBarra = entero;
  else if (w == "CBFU") a.colorBarra = entero;
  else if (w == "CCFU") a.colorContornoBarra = entero;
  else {
    // An unknown keyword changes no attribute; the message is written only when an error unit is
    // set, but the error is raised either way.
    if (IFERR != 0) {
      rt::escribeLinea(IFERR, " *** Error ***");
      rt::escribeLinea(IFERR, " Orden " + std::string(palabra));
      rt::escribeLinea(IFERR, " * no definida");
    }
    ErrorIrrecuperable("KvF_orden");
    return 1;
  }
  return 0;
}

int KvF_orden(std::string_view palabra, int entero) { return KvF_orden(palabra, entero, nullptr, {}); }

int KvF_orden(std::string_view palabra, float r1, float r2) {
  const float r[2] = {r1, r2};
  return KvF_orden(palabra, 0, r, {});
}

int KvF_orden(std::string_view palabra, std::string_view texto) {
  return KvF_orden(palabra, 0, nullptr, texto);
}

void IniAtributosGrafica(std::string_view palabra) {
  auto& a = AtributosGrafica;
  const bool todo = mismaPalabra(palabra, "TODO");
  if (todo || mismaPalabra(palabra, "X")) {
    a.xmin = 0.0f;
    a.xmax = 20.0f;
  }
  if (todo || mismaPalabra(palabra, "Y")) {
    a.ymin = 0.0f;
    a.ymax = 10.0f;
  }
  a.incrementoX = a.incrementoY = -1.0f;
  if (todo) {
    a.modoX = "INIC";
    a.modoY = "AUTO";
    a.alcanceX = a.alcanceY = 1.0f;
  }
  a.MarcoX = 0.5f;
  a.MarcoY = 0.35f;
  a.HolguraX = 0.0f;
  a.HolguraY = 0.05f;
  a.cara = 5;
  a.colorTexto = NEGRO;
}

}  // namespace korvane

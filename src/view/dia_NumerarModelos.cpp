// The numbering dialog of the model window: it makes a list of the nodes or elements to number or
// to label, with its own colour, position, size and angle, and shows that layer.
#include <algorithm>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/kit/kit.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

namespace {

// Indexed by clase, 0 to 3. NOMBRE takes one of these roots and a list number from 1 to 10 to give
// the name of the stored list, so creating and deleting must use the same root.
constexpr const char* Raices[4] = {"LIPUNU", "LIPUET", "LILINU", "LILIET"};

// The numbers typed, ascending and each once.
std::vector<int> numerosDe(const std::string& texto) {
  std::vector<int> r = vista::numerosDeTexto(texto);
  std::sort(r.begin(), r.end());
  r.erase(std::unique(r.begin(), r.end()), r.end());
  return r;
}

// The node numbers as point indices of the drawable model (the points' lists are by point).
std::vector<int> puntosDeNudos(const std::vector<int>& nudos) {
  std::vector<int> r;
  const vista::ArregloMD NUPU = vista::mira("NUPU");
  if (!NUPU.hay) return r;
  // The binary search needs nudos in ascending order, which numerosDe provides. Indices count from
  // 1: if NUPU holds 7, 3, 7 and node 7 is asked for, the result is 1 and 3.
  for (int i = 1; i <= std::min(ModeloDibujo.NPUN, NUPU.n1); ++i)
    if (std::binary_search(nudos.begin(), nudos.end(), enteroMD(NUPU.p + i - 1))) r.push_back(i);
  return r;
}

void borraListas(int clase) {
  ParPropietarioMD par("####", "####");
  // All ten possible names are tried, not just the counted ones. A failed deletion returns before
  // the count is reset, so the class keeps its old count.
  for (int n = 1; n <= 10; ++n) {
    std::string nombre;
    if (NOMBRE(Raices[clase], n, nombre) != 0) continue;
    int existe = 0;
    if (EXISTE(nombre, existe) == 0 && existe && BORRA(nombre) != 0) return ErrorIrrecuperable("dia_NumerarModelos");
  }
  ListasNumeracion.cuantas[clase] = 0;
}

}  // namespace

void dia_NumerarModelos() {
  constexpr int D = DialogoNumeracion;
  kit::cargaDialogo(D);
  const int boton = kit::muestraDialogo(D, 10);
  if (boton != 10 && boton != 12) return;
  // The field counts classes from 1 and the arrays from 0; a value of 6 is clamped to 4 and gives
  // class 3.
  const int clase = std::clamp(kit::campoEntero(D, 1), 1, 4) - 1;
  if (boton == 12) {
    borraListas(clase);
    RedibujaModelo();
    return;
  }
  // A reference, so the assignment further down updates the shared count.
  auto& cuantas = ListasNumeracion.cuantas[clase];
  if (cuantas >= 10) {
    AVISOT("ATENCION", "Ya hay diez listas de esta clase: borre las listas antes de añadir otra");
    return;
  }
  const std::string texto = kit::campoTexto(D, 2);
  std::vector<int> items = numerosDe(texto);
  const bool puntos = clase == ClasePuntosNumeros || clase == ClasePuntosEtiquetas;
  if (puntos) items = puntosDeNudos(items);
  // Blank text passes with an empty list, meaning every item; text that yields no usable number
  // stops here.
  if (!recortaAmbos(texto).empty() && items.empty()) {
    AVISOT("ATENCION", puntos ? "Ninguno de esos nudos está en el modelo dibujado"
                              : "No se ha dado ningún número de elemento válido");
    return;
  }
  const int n = cuantas + 1;
  std::string nombre;
  if (NOMBRE(Raices[clase], n, nombre) != 0) return;
  {
    ParPropietarioMD par("####", "####");
    int existe = 0;
    // A list left under this name is deleted even when the field is blank, since no new one would
    // then replace it.
    if (EXISTE(nombre, existe) == 0 && existe && BORRA(nombre) != 0) {
      ErrorIrrecuperable("dia_NumerarModelos");
      return;
    }
    // A blank field numbers every item: the list is left out.
    if (!items.empty()) {
      int inicio = 0;
      if (CREA(nombre, "E", static_cast<int>(items.size()), 1, 1, inicio) != 0 || ESCMDE(nombre, items) != 0) {
        ErrorIrrecuperable("dia_NumerarModelos");
        return;
      }
    }
  }
  // The count rises only once storage has succeeded; every earlier return leaves it unchanged.
  cuantas = n;
  AtributosListas& t = ListasNumeracion.tablas[clase];
  if (const int color = ColorDeEleccion(kit::campoEntero(D, 3))) t.color[n] = color;
  // Zero is a valid position, so the text is tested for blank rather than the number. A blank
  // field keeps the slot's present value, and 5 becomes 3.
  if (!recortaAmbos(kit::campoTexto(D, 4)).empty()) t.posicion[n] = std::clamp(kit::campoEntero(D, 4), -3, 3);
  // Zero or less keeps the slot's present size; 0.5 is cut to 0.2.
  if (const double tam = kit::campoReal(D, 5); tam > 0) t.tamano[n] = static_cast<float>(std::min(tam, 0.2));
  if (!recortaAmbos(kit::campoTexto(D, 6)).empty()) t.angulo[n] = static_cast<float>(kit::campoReal(D, 6));
  auto& e = EstadoInterfaz;
  auto& o = OpcionesDibujo;
  switch (clase) {
    case ClasePuntosNumeros: e.numerarNudos = o.NumerosPuntos = 1; break;
    case ClasePuntosEtiquetas: e.etiquetarNudos = o.EtiquetasPuntos = 1; break;
    // Elements may be drawn as lines or polygons, so both options are switched on.
    case ClaseElementosNumeros: e.numerarElementos = o.NumerosLineas = o.NumerosPoligonos = 1; break;
    default: e.etiquetarElementos = o.EtiquetasLineas = o.EtiquetasPoligonos = 1; break;
  }
  MarcasMenusDibujo();
  RedibujaModelo();
}

}  // namespace korvane

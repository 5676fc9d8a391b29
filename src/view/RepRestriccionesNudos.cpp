// The restraint labels of the model window: beside each restrained node that is drawn, the
// two-letter names of its restrained degrees of freedom, side by side.
#include <unordered_map>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

void RepRestriccionesNudos() {
  const auto& o = OpcionesDibujo;
  gl::NewList(ListaRestricciones, gl::COMPILE);
  struct Cierra {
    ~Cierra() { gl::EndList(); }
  } cierra;
  if (!o.EtiquetasRestricciones) return;
  const vista::ArregloMD NUPU = vista::mira("NUPU"), COPC = vista::mira("COPC"), PUVI = vista::mira("PUVI");
  if (!NUPU.hay || !COPC.hay || !PUVI.hay) {
    const std::string lineas[2] = {"Falta informacion de dibujo,", "para etiquetar GDL restringidos."};
    AVISOS("ATENCION_NoA", lineas, 79, 2);
    return;
  }
  const vista::ArregloMD LISTA = vista::mira("LIPU_RE");
  std::unordered_map<int, int> filas;  // node number -> row of NUDR
  vista::ArregloMD NUDR, IGDR;
  {
    ParPropietarioMD par("Pemo", "90  ");
    NUDR = vista::mira("NUDR");
    IGDR = vista::mira("IGDR");
    if (!NUDR.hay || !IGDR.hay) {
      AVISOT("ATENCION_NoA", "* ATENCION * No existe NUDR/IGDR en BDG.");
      ErrorIrrecuperable("RepRestriccionesNudos");
      return;
    }
  }
  const int NNR = std::min(Contadores.NNR > 0 ? Contadores.NNR : NUDR.n1, NUDR.n1);
  filas.reserve(static_cast<size_t>(NNR));
  for (int r = 1; r <= NNR; ++r) filas.emplace(enteroMD(NUDR.p + r - 1), r);

  int h = 1, v = 1;
  AlineacionPosicion(o.PosicionTextos, h, v);
  kvM_creaFuente(o.EstiloTextos, GRIS_O, h, v, 0.0f, 0.015f, 0.5f);
  static constexpr const char* Nombres[6] = {"Dx", "Dy", "Dz", "Gx", "Gy", "Gz"};
  const int NPUN = std::min({ModeloDibujo.NPUN, NUPU.n1, COPC.n1, PUVI.n1});
  int k = 0;  // the next entry of the list of points to mark
  const int nLista = LISTA.hay ? LISTA.n1 * LISTA.n2 * LISTA.n3 : 0;
  for (int i = 1; i <= NPUN; ++i) {
    if (LISTA.hay) {
      while (k < nLista && enteroMD(LISTA.p + k) < i) ++k;
      if (k >= nLista) break;
      if (enteroMD(LISTA.p + k) != i) continue;
      ++k;
    }
    // The point's own entries place its labels, whatever its node number.
    if (!logicoMD(PUVI.p + i - 1)) continue;
    const auto it = filas.find(enteroMD(NUPU.p + i - 1));
    if (it == filas.end()) continue;
    const int r = it->second;
    const float x = realMD(COPC.p + i - 1), y = COPC.n2 >= 2 ? realMD(COPC.p + i - 1 + COPC.n1) : 0.0f;
    // Right of the node and below it, where neither the node's number nor its supports are
    // (their base plates reach about 13 pixels from the node), side by side a text and a gap
    // apart whatever the zoom.
    float dx = 1.5f * SeparacionTextoPunto;
    const float dy = -SeparacionTextoPunto - 0.7f * static_cast<float>(Primitivas.altoCaracter);
    for (int g = 1; g <= 6; ++g) {
      if (enteroMD(IGDR.p + (g - 1) + 6 * (r - 1)) == 0 || ModeloDibujo.VerGDL[g] != 1) continue;
      kvM_Texto3DAlLado(x, y, 0.0f, dx, dy, Nombres[g - 1], 2);
      dx += vista::anchoTextoActual(Nombres[g - 1]) + 0.5f * static_cast<float>(Primitivas.anchoCaracter);
    }
  }
}

}  // namespace korvane

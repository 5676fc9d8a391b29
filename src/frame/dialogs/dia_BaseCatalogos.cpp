// The section-table and material-database dialogs: a whole catalogue read by LEECAT shown in a
// grid, and one entry looked up by PROCAT in a unit system (the model's by default); the grids
// save as text or HTML.
#include <cstdio>

#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "optdata/optdata.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "sections/sections.h"

namespace korvane {

namespace {

// The entries a dialog shows at most, and the identifiers and relations of its arrays.
constexpr int MaxEntradas = 200, MaxPropiedades = 25, MaxRelaciones = 25;
// Read with room for more, so that a larger catalogue can say how many it leaves out.
constexpr int EntradasLeidas = 20000;

std::string numero(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.6g", v);
  return t;
}

const char* tipoDe(int dialogo) { return dialogo == DialogoMateriales ? ".BDM" : ".PER"; }

}  // namespace

int LeeTablaCatalogo(int dialogo, std::string_view nombre, Catalogo& cat) {
  cat = Catalogo{};
  kit::ponCampo(dialogo, CampoCatNombre, nombre);
  kit::ponCampo(dialogo, CampoCatTabla, "");
  const std::string archivo = ArchivoCatalogo(nombre, tipoDe(dialogo));
  if (archivo.empty()) {
    frame::Aviso("ERROR", "** ERROR ** Nombre de catálogo no válido (" + std::string(nombre) + ")");
    return 1;
  }
  int leido = 0, falta = 0;
  const int estado = EstadoProceso;
  LEECAT(archivo, cat, EntradasLeidas, MaxPropiedades, MaxRelaciones, leido, falta, "SI");
  if (falta) AvisoSinCatalogo(nombre);
  if (!leido || falta) {
    // LEECAT (or the box above) has said why; the grid stays empty.
    EstadoProceso = estado;
    cat = Catalogo{};
    return 1;
  }
  const int mostradas = std::min(cat.NE, MaxEntradas);
  std::string t = "Nombre";
  // Appended piece by piece: a line of a large catalogue is long.
  for (int k = 0; k < cat.NP; ++k) (t += '\t') += recorta(cat.IPRO[k]);
  t += '\n';
  for (int k = 0; k < cat.NP; ++k) (t += '\t') += recorta(cat.IDUN[k]);
  for (int i = 1; i <= mostradas; ++i) {
    (t += '\n') += recorta(cat.IPER[i - 1]);
    for (int k = 1; k <= cat.NP; ++k) (t += '\t') += numero(cat.valor(i, k));
  }
  kit::ponCampo(dialogo, CampoCatTabla, std::string_view(t));
  if (cat.NE > MaxEntradas)
    frame::Aviso("ATENCION", "* ATENCION * El catálogo " + std::string(nombre) + " tiene " +
                                 std::to_string(cat.NE) + " entradas: se muestran las " +
                                 std::to_string(MaxEntradas) + " primeras y quedan " +
                                 std::to_string(cat.NE - MaxEntradas) + " sin mostrar.");
  return 0;
}

int BuscaEnCatalogo(int dialogo, const Catalogo& cat, std::string_view nombre,
                    std::string_view entrada, std::string_view sistema,
                    std::vector<std::pair<std::string, double>>& valores) {
  valores.clear();
  kit::ponCampo(dialogo, CampoCatValores, "");
  std::string t = "Propiedad\tValor\tUnidades";
  // PROCAT reads through the in-memory catalogue, opened for the look-up.
  if (PERFIL("ABRE") != 0) return 1;
  struct Cierra {
    ~Cierra() { static_cast<void>(PERFIL("CIER")); }  // a close has nothing left to say
  } cierra;
  for (int k = 0; k < cat.NP; ++k) {
    const std::string prop(recorta(cat.IPRO[k]));
    if (prop == "PERF" || prop == "CALI" || prop == "MATE") continue;
    int estado = 0;
    double v = 0.0;
    const int guardado = EstadoProceso;
    PROCAT(nombre, entrada, prop, sistema, "NO", estado, v, tipoDe(dialogo));
    EstadoProceso = guardado;
    if (estado == 1 || estado == 2) {
      frame::Aviso("ATENCION", "* ATENCION * " + std::string(estado == 1 ? "No existe el catálogo " : "No está la entrada ") +
                                   std::string(estado == 1 ? nombre : entrada) + " en " +
                                   std::string(nombre));
      return 1;
    }
    if (estado != 0) continue;
    valores.emplace_back(prop, v);
    std::string magnitud;
    BUSMAG(prop, magnitud);
    ((((t += '\n') += prop) += '\t') += numero(v)) += '\t';
    (((t += recorta(sistema)) += " (") += recorta(magnitud)) += ')';
  }
  kit::ponCampo(dialogo, CampoCatValores, std::string_view(t));
  return 0;
}

namespace {

// The dialog until the user closes it. A catalogue or an entry that cannot be read is said in a
// box and leaves the grid empty: the dialog stays open for another name, so the buttons'
// statuses end nothing.
void dialogoCatalogo(int dialogo, std::string_view porDefecto) {
  Catalogo cat;
  kit::cargaDialogo(dialogo);
  kit::ponCampo(dialogo, CampoCatSistema, std::string_view(recorta(paramsControl.SISUNI)));
  kit::muestraDialogoNoModal(dialogo);
  static_cast<void>(LeeTablaCatalogo(dialogo, porDefecto, cat));
  for (;;) {
    const int b = kit::esperaBotonDialogo(dialogo, BotonCatCerrar);
    const std::string nombre(recortaAmbos(kit::campoTexto(dialogo, CampoCatNombre)));
    if (b == BotonCatLeer) {
      static_cast<void>(LeeTablaCatalogo(dialogo, nombre, cat));
    } else if (b == BotonCatBuscar) {
      std::vector<std::pair<std::string, double>> v;
      static_cast<void>(BuscaEnCatalogo(dialogo, cat, nombre, recortaAmbos(kit::campoTexto(dialogo, CampoCatEntrada)),
                                        recortaAmbos(kit::campoTexto(dialogo, CampoCatSistema)), v));
    } else if (b == BotonCatTexto || b == BotonCatHtml) {
      frame::GuardaRejillaElegida(dialogo, CampoCatTabla, b == BotonCatHtml);
    } else {
      break;
    }
  }
  kit::cierraDialogo(dialogo);
}

}  // namespace

void dia_BasePerfiles() { dialogoCatalogo(DialogoPerfiles, "IPE"); }
void dia_BaseMateriales() { dialogoCatalogo(DialogoMateriales, "ACERO"); }

}  // namespace korvane

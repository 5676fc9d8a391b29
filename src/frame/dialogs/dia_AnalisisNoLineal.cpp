// The progress dialog of the nonlinear analysis (dialog 140) and its evolution window: the
// counts of the increments, the two stop thresholds, and the user's choice (go on, go on
// without stops, stop), given back through EstadoProceso.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "files/files.h"
#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

EstadoDialogoANL DialogoANL;

namespace {

EvolucionANL Evolucion;

// A threshold typed into the dialog: a positive integer, else the one it had.
int umbralLeido(int campo, int anterior) {
  const std::string t(recortaAmbos(kit::campoTexto(DialogoNoLineal, campo)));
  if (t.empty() || t.size() > 9) return anterior;
  for (char c : t)
    if (c < '0' || c > '9') return anterior;
  const int n = std::atoi(t.c_str());
  return n > 0 ? n : anterior;
}

void muestraCuentas() {
  const auto& d = DialogoANL;
  kit::ponCampo(DialogoNoLineal, CampoANLPaso, d.paso);
  kit::ponCampo(DialogoNoLineal, CampoANLIncrementos, d.aceptados);
  kit::ponCampo(DialogoNoLineal, CampoANLLambda, d.lambda);
  kit::ponCampo(DialogoNoLineal, CampoANLDLambda, d.dlambda);
}

// The thresholds in their fields: when the dialog opens and when the user's are taken; in
// between the fields are the user's to edit.
void muestraUmbrales() {
  const auto& d = DialogoANL;
  auto umbral = [](int u) { return u == INT_MAX ? std::string() : std::to_string(u); };
  kit::ponCampo(DialogoNoLineal, CampoANLUmbralPaso, std::string_view(umbral(d.umbralPasos)));
  kit::ponCampo(DialogoNoLineal, CampoANLUmbralIncremento,
                std::string_view(umbral(d.umbralIncrementos)));
}

// The answer of a push button.
void responde(int boton) {
  auto& d = DialogoANL;
  switch (boton) {
    case BotonANLSeguir:
      d.umbralPasos = umbralLeido(CampoANLUmbralPaso, d.umbralPasos);
      d.umbralIncrementos = umbralLeido(CampoANLUmbralIncremento, d.umbralIncrementos);
      muestraUmbrales();
      EstadoProceso = 0;
      break;
    case BotonANLSinParadas:
      EstadoProceso = -2;
      break;
    case BotonANLParar:
      EstadoProceso = 3;
      break;
    default:
      break;
  }
}

}  // namespace

std::string TituloAnalisisNoLineal(std::string_view tipan, std::string_view gd, bool axil) {
  const bool grandes = mismaPalabra(gd, "SI");
  if (mismaPalabra(tipan, "ESTG"))
    return grandes ? "Analisis de Estabilidad Global (No Lineal)"
                   : "Analisis de Estabilidad Global (Lineal)";
  if (grandes) return axil ? "ANL: Grandes desplazamientos y fuerzas Axiales"
                           : "ANL: Grandes desplazamientos";
  return axil ? "ANL: Grandes fuerzas axiales" : "¡¡¡ Análisis lineal !!!";
}

void dia_AnalisisNoLineal(std::string_view modo, std::string_view titulo) {
  // Only a plain analysis talks with the user; a design run goes through its increments.
  if (!mismaPalabra(ModoPrograma, "ANAL")) return;
  auto& d = DialogoANL;
  if (mismaPalabra(modo, "ABRIR")) {
    kit::cargaDialogo(DialogoNoLineal);
    kit::ponCampo(DialogoNoLineal, CampoANLTitulo,
                  std::string_view(titulo.substr(0, std::min<std::size_t>(titulo.size(), 50))));
    d.abierto = true;
    muestraCuentas();
    muestraUmbrales();
    kit::muestraDialogoNoModal(DialogoNoLineal);
    VentanaEvolucionANL("ABRIR");
  } else if (mismaPalabra(modo, "ESPERAR")) {
    if (!d.abierto) return;
    muestraCuentas();
    VentanaEvolucionANL("PUNTO");
    // Without windows nobody answers: the analysis goes on without further stops.
    responde(kit::esperaBotonDialogo(DialogoNoLineal, BotonANLSinParadas));
  } else if (mismaPalabra(modo, "SEGUIR")) {
    if (!d.abierto) return;
    muestraCuentas();
    VentanaEvolucionANL("PUNTO");
    ProcesarMensaje();
    // A button pressed meanwhile is the user's choice; nothing else changes the state, so an
    // error already set is never cleared here.
    if (const int b = kit::botonDialogoPendiente(DialogoNoLineal); b != 0) responde(b);
  } else if (mismaPalabra(modo, "CERRAR-C")) {
    kit::cierraDialogo(DialogoNoLineal);
    d.abierto = false;
  } else {
    AVISOT("ERROR", "** ERROR ** Modo incorrecto (" + std::string(modo) + ") en dia_AnalisisNoLineal");
  }
}

void VentanaEvolucionANL(std::string_view modo) {
  auto& e = Evolucion;
  if (mismaPalabra(modo, "ABRIR")) {
    if (e.abierta) kit::cierraVentana(e.ventana);
    const kit::Ventana anterior = kit::ventanaActual();
    e.ventana = kit::abreVentana("Evolución del análisis no lineal", 7100, 350, 2250, 2250);
    // The plots place it where its chart can be read, clear of the model pane's legend.
    frame::EjecutaPasoDibujo("LugarEvolucionANL", std::to_string(e.ventana));
    kit::seleccionaVentana(anterior);
    e.abierta = true;
    e.lambda.assign(1, 0.0f);
    e.dlambda.assign(1, 0.0f);
    e.aceptados = 0;
  } else if (mismaPalabra(modo, "CERRAR")) {
    if (e.abierta) kit::cierraVentana(e.ventana);
    e.abierta = false;
    return;
  } else {
    // A point for every accepted step: the dialog comes several times in one step.
    if (!e.abierta || DialogoANL.aceptados == e.aceptados) return;
    e.aceptados = DialogoANL.aceptados;
    if (e.lambda.size() < static_cast<std::size_t>(EvolucionANL::MaxPuntos)) {
      e.lambda.push_back(0.0f);
      e.dlambda.push_back(0.0f);
    }
    e.lambda.back() = static_cast<float>(DialogoANL.lambda);
    e.dlambda.back() = static_cast<float>(DialogoANL.dlambda);
  }
  // The graph of both series is the plots' evolution graph.
  frame::EjecutaPasoDibujo("graficosEvolucion", std::to_string(e.ventana));
}

const EvolucionANL& DatosEvolucionANL() { return Evolucion; }

}  // namespace korvane

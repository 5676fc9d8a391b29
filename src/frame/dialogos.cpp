// Dialogs and boxes of the frame that the other subsystems call.
#include <filesystem>
#include <map>

#include "files/files.h"
#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {
constexpr int DialogoProgreso = 110;
constexpr int DialogoEspera = 111;
EstadoProgreso Progreso;

// Being a function-local static, the map is built on the first call and then keeps each kind's
// folder until the program ends.
std::map<std::string, std::string>& carpetasPorTipo() {
  static std::map<std::string, std::string> c;
  return c;
}
}  // namespace

// The line count is held to what the vector really has, so a cuenta of 5 with 3 lines reads 3, and
// zero or less gives an empty text. A negative ancho becomes 0, which leaves the lines blank but
// still separated.
void PreguntaSiNo(const std::vector<std::string>& lineas, int ancho, int cuenta, int& respuesta) {
  std::string texto;
  const int n = std::min<int>(cuenta, static_cast<int>(lineas.size()));
  const std::size_t w = static_cast<std::size_t>(std::max(ancho, 0));
  for (int k = 0; k < n; ++k) {
    if (k) texto += '\n';
    texto += recorta(std::string_view(lineas[k]).substr(0, w));
  }
  kit::Respuesta r = kit::cajaMensaje("Korvane", texto, kit::Icono::Pregunta, kit::Botones::SiNo,
                                      kit::Respuesta::Si);
  respuesta = (r == kit::Respuesta::Si) ? 1 : 0;
}

// The step number drives the dialog: 0 resets the state and opens it, 1 to n refresh it, and
// anything above n closes it. Step n itself only fills the bar, so the caller needs one more call,
// with n + 1, to close.
void dia_Progreso(int i, int n, float v1, float v2, std::string_view etiqueta) {
  if (i < 0) return;
  if (i == 0) {
    Progreso = EstadoProgreso{};
    Progreso.abierto = true;
    Progreso.n = n;
    // The label is cut to 8 chars before trimming; one that comes out empty is replaced by the
    // default word.
    std::string e(recorta(etiqueta.substr(0, std::min<std::size_t>(etiqueta.size(), 8))));
    Progreso.etiqueta = e.empty() ? "Progreso" : e;
    kit::cargaDialogo(DialogoProgreso);
    kit::ponCampo(DialogoProgreso, 5, std::string_view(Progreso.etiqueta));
    kit::muestraDialogoNoModal(DialogoProgreso);
    return;
  }
  if (i > n) {
    // Only the flag changes here: ProgresoActual still gives the counts and values of the last
    // step shown.
    Progreso.abierto = false;
    kit::cierraDialogo(DialogoProgreso);
    return;
  }
  Progreso.i = i;
  Progreso.n = n;
  Progreso.v1 = v1;
  Progreso.v2 = v2;
  // Thousandths of the work: step 3 of 8 gives 375. The returns above leave 1 <= i <= n, so n
  // cannot be zero here, and the long long product cannot overflow.
  Progreso.barra = static_cast<int>((1000LL * i) / n);
  kit::ponCampo(DialogoProgreso, 1, i);
  kit::ponCampo(DialogoProgreso, 2, n);
  kit::ponCampo(DialogoProgreso, 3, static_cast<double>(v1));
  kit::ponCampo(DialogoProgreso, 4, static_cast<double>(v2));
  kit::ponCampo(DialogoProgreso, 6, Progreso.barra);
}

const EstadoProgreso& ProgresoActual() { return Progreso; }

void DiaTexto(std::string_view modo, std::string_view linea1, std::string_view linea2,
              std::string_view palabra) {
  if (mismaPalabra(modo, "ABRIR")) {
    kit::cargaDialogo(DialogoEspera);
    kit::ponCampo(DialogoEspera, 1, linea1);
    kit::ponCampo(DialogoEspera, 2, linea2);
    kit::ponCampo(DialogoEspera, 3, palabra);
    kit::muestraDialogoNoModal(DialogoEspera);
  } else if (mismaPalabra(modo, "ESPERAR")) {
    ProcesarMensaje();
  } else if (mismaPalabra(modo, "CERRAR")) {
    kit::cierraDialogo(DialogoEspera);
  } else {
    AVISOT("ERROR", "** ERROR ** Modo incorrecto (" + std::string(modo) + ") en DiaTexto");
  }
}

// On an unknown kind or a cancelled choice nombre keeps what the caller had in it.
void SeleccionArchivo(std::string_view tipo, std::string& nombre) {
  std::string filtro;
  if (mismaPalabra(tipo, "GRAF")) filtro = "Datos gráficos (*.grf)|*.grf|";
  if (filtro.empty()) {
    AVISOT("ERROR", "** ERROR ** Tipo de archivo incorrecto (" + std::string(tipo) +
                        ") en SeleccionArchivo");
    EstadoProceso = 1;
    return;
  }
  std::string clave(recorta(tipo));
  auto& carpetas = carpetasPorTipo();
  // The working folder serves only a kind's first use; afterwards its own entry rules, even if the
  // configuration changes.
  if (!carpetas.contains(clave)) carpetas[clave] = Configuracion.carpetaTrabajo;
  std::string elegido;
  if (!kit::eligeArchivo("Selección de archivos", filtro, carpetas[clave], elegido)) {
    EstadoProceso = 2;
    return;
  }
  nombre = frame::RutaAbsoluta(elegido);
  // Reached only after an accepted choice, so a cancel leaves the remembered folder as it was.
  carpetas[clave] = std::filesystem::path(nombre).parent_path().string();
  EstadoProceso = 0;
}

void PasaPor(std::string_view texto, int nivel) {
  if (nivel >= 2) return;
  AVISO1("SEGUIR", "Pasa por: " + std::string(texto));
  AVISO1("SEGUIR", "");
}

}  // namespace korvane

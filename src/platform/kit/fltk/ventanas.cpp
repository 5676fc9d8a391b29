// The kit's hooks of the windows and the drawing, filled with the toolkit's backend, the GL
// contexts of the windows and their images.
#include "platform/kit/fltk/ventanas.h"

#include "platform/gl/gl.h"
#include "platform/images/images.h"

namespace korvane::kit {

void RegistraVentanasKit() {
  EnganchesVentanas e;
  e.motor = motorFltk;
  e.creaMotor = creaMotorVentanas;
  e.destruyeMotor = destruyeMotorVentanas;
  e.liberaContextos = gl::LiberaGL;
  e.liberaVentana = gl::liberaVentana;
  // A window whose routine is set has a picture even before its first drawing made it a
  // context (headless, a pane is drawn only when its picture is asked for).
  e.tieneDibujo = [](Ventana v) { return gl::tieneContexto(v) || gl::tieneDibujo(v); };
  e.guardaImagen = [](Ventana v, const std::string& archivo, std::string& motivo) {
    const int r = imagenes::guardaImagenVentana(v, archivo);
    if (r != 0) motivo = imagenes::ultimoError();
    return r;
  };
  e.imagen = [](Ventana v, int& ancho, int& alto, std::vector<unsigned char>& rgb,
                std::string& motivo) {
    gl::Imagen im;
    if (!gl::imagenVentana(v, im)) {
      motivo = gl::ultimoError();
      return false;
    }
    ancho = im.ancho;
    alto = im.alto;
    rgb.assign(im.rgb.begin(), im.rgb.end());
    return true;
  };
  fijaVentanas(e);
}

}  // namespace korvane::kit

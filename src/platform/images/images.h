// Window images: PNG (libpng), JPEG (libjpeg), BMP and PCX (writers of our own), and PostScript
// and EPS from the window's drawing replayed through gl2ps (lines and faces as vectors, texts as
// PostScript text).
#pragma once
#include <string>
#include <string_view>

#include "platform/gl/gl.h"

namespace korvane::imagenes {

enum class Formato { Ninguno, PNG, JPEG, BMP, PCX, PS, EPS };
// The format of a file name's extension (case ignored); Ninguno when it is none of them.
Formato formatoDe(std::string_view archivo);

// Writes the picture in the format of the name's extension (PS and EPS as an embedded
// picture). 0 done; 1 failed, the reason naming the file in ultimoError().
int escribeImagen(const gl::Imagen& imagen, const std::string& archivo);
// The window's image: PS and EPS replay its drawing routine through gl2ps, the others read its
// picture back. 0 done; 1 failed (ultimoError()).
int guardaImagenVentana(int ventana, const std::string& archivo);
const std::string& ultimoError();

}  // namespace korvane::imagenes

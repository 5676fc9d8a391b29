// The writers of the window images.
#include <GL/gl.h>
#include <gl2ps.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "platform/images/images.h"

namespace korvane::imagenes {

namespace {

// Turns a window, or pixels already read from one, into an image file whose format is chosen by
// the name's extension. Pixel formats go from the public entry points to one writer apiece, while
// PostScript replays the drawing through gl2ps and then rewrites the finished file so its fonts
// can show accented letters. A window without a drawing routine is written to PostScript as an
// embedded picture. The writers return 0 or 1 and leave the reason for a failure in one shared
// string, which a later failure replaces and a success leaves as it was.
std::string& error() {
  static std::string e;
  return e;
}

// Closes the file on the early returns of the writers; the normal path goes through cierra
// instead, since a deleter cannot report a failed close.
struct Cierra {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using Archivo = std::unique_ptr<std::FILE, Cierra>;

// Returns 1 so that a writer can record the reason and fail in a single return statement.
int noEscribe(const std::string& archivo) {
  error() = "No se puede escribir el archivo de imagen " + archivo;
  return 1;
}

// Closes the file and tells whether everything reached it.
bool cierra(Archivo& f) {
  // Ownership is given up first, so the deleter cannot close the stream a second time. The error
  // flag has to be read before fclose, which ends the stream, and fclose itself can fail while
  // flushing the last buffer. The file must be open on entry.
  std::FILE* p = f.release();
  const bool bien = std::ferror(p) == 0;
  return std::fclose(p) == 0 && bien;
}

// Low byte first, whatever the byte order of the machine: 0x1234 is appended as 34 12.
void u16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void u32(std::vector<unsigned char>& b, unsigned v) {
  u16(b, v & 0xFFFF);
  u16(b, v >> 16);
}

int escribeBMP(const gl::Imagen& im, const std::string& archivo) {
  // Rows of a BMP are padded to a multiple of four bytes. For a width of 5, 15 bytes become (15 +
  // 3) & ~3 = 16, and the padding loop below adds the one missing zero.
  const unsigned fila = (static_cast<unsigned>(im.ancho) * 3 + 3) & ~3u;
  const unsigned datos = fila * im.alto;
  std::vector<unsigned char> b;
  b.reserve(54 + datos);
  b.push_back('B');
  b.push_back('M');
  // The fields follow one another without gaps up to byte 54, where the pixels start; adding or
  // dropping one would shift everything after it and falsify the offset written below.
  u32(b, 54 + datos);
  u32(b, 0);
  u32(b, 54);
  u32(b, 40);
  u32(b, im.ancho);
  u32(b, im.alto);  // positive: rows from the bottom
  u16(b, 1);
  u16(b, 24);
  u32(b, 0);
  u32(b, datos);
  u32(b, 2835);
  u32(b, 2835);
  u32(b, 0);
  u32(b, 0);
  for (int y = im.alto - 1; y >= 0; --y) {
    for (int x = 0; x < im.ancho; ++x) {
      const auto* p = im.pixel(x, y);
      // BMP stores blue, green, red, the reverse of the picture's order.
      b.push_back(p[2]);
      b.push_back(p[1]);
      b.push_back(p[0]);
    }
    for (unsigned k = im.ancho * 3; k < fila; ++k) b.push_back(0);
  }
  Archivo f(std::fopen(archivo.c_str(), "wb"));
  if (!f) return noEscribe(archivo);
  std::fwrite(b.data(), 1, b.size(), f.get());
  return cierra(f) ? 0 : noEscribe(archivo);
}

// PCX version 5: three planes of 8 bits, each scan line run-length coded plane by plane.
int escribePCX(const gl::Imagen& im, const std::string& archivo) {
  // Scan lines have an even length, so a width of 5 is stored as 6 with a zero in the extra
  // column. The header's line length and the coder below must both use this value.
  const unsigned porLinea = (static_cast<unsigned>(im.ancho) + 1) & ~1u;
  // The header starts as zeros and only the fields that differ are set, by position; the coded
  // lines are appended after these 128 bytes.
  std::vector<unsigned char> b(128, 0);
  b[0] = 10;
  b[1] = 5;
  b[2] = 1;
  b[3] = 8;
  auto pon16 = [&](size_t i, unsigned v) {
    b[i] = v & 0xFF;
    b[i + 1] = (v >> 8) & 0xFF;
  };
  pon16(4, 0);
  pon16(6, 0);
  // The limits are the last column and row, inclusive: a width of 640 is stored as 639.
  pon16(8, im.ancho - 1);
  pon16(10, im.alto - 1);
  pon16(12, 72);
  pon16(14, 72);
  b[65] = 3;
  pon16(66, porLinea);
  pon16(68, 1);
  std::vector<unsigned char> linea(porLinea);
  for (int y = 0; y < im.alto; ++y) {
    for (int plano = 0; plano < 3; ++plano) {
      for (unsigned x = 0; x < porLinea; ++x)
        linea[x] = x < static_cast<unsigned>(im.ancho) ? im.pixel(x, y)[plano] : 0;
      // A byte with its two top bits set is a count held in the low six bits, hence runs of at
      // most 63. Ten bytes of 7 become CA 07, and a hundred equal bytes split into runs of 63 and
      // 37. A lone value of C0 or more also needs a count, or it would be read as one: C5 becomes
      // C1 C5. Runs end with the plane, because each plane is coded by itself.
      for (unsigned x = 0; x < porLinea;) {
        unsigned n = 1;
        while (x + n < porLinea && n < 63 && linea[x + n] == linea[x]) ++n;
        if (n > 1 || (linea[x] & 0xC0) == 0xC0) b.push_back(static_cast<unsigned char>(0xC0 | n));
        b.push_back(linea[x]);
        x += n;
      }
    }
  }
  Archivo f(std::fopen(archivo.c_str(), "wb"));
  if (!f) return noEscribe(archivo);
  std::fwrite(b.data(), 1, b.size(), f.get());
  return cierra(f) ? 0 : noEscribe(archivo);
}

int escribePNG(const gl::Imagen& im, const std::string& archivo) {
  Archivo f(std::fopen(archivo.c_str(), "wb"));
  if (!f) return noEscribe(archivo);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failures, since info is also null when png could not be created.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return noEscribe(archivo);
  }
  // libpng reports errors by jumping back here, where setjmp then returns non-zero. The variables
  // used in this branch are set before it and must not be changed between here and the last libpng
  // call, or their values after the jump would be undefined.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return noEscribe(archivo);
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, im.ancho, im.alto, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < im.alto; ++y)
    png_write_row(png, const_cast<png_bytep>(im.pixel(0, y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return cierra(f) ? 0 : noEscribe(archivo);
}

struct ErrorJPEG {
  // Must stay the first member: libjpeg hands back a pointer to mgr, which salidaJPEG converts to
  // the whole structure to reach salto.
  jpeg_error_mgr mgr;
  std::jmp_buf salto;
};

// libjpeg requires that error_exit does not return, and its default ends the process; the jump
// gives control back to escribeJPEG.
void salidaJPEG(j_common_ptr c) { std::longjmp(reinterpret_cast<ErrorJPEG*>(c->err)->salto, 1); }

int escribeJPEG(const gl::Imagen& im, const std::string& archivo) {
  Archivo f(std::fopen(archivo.c_str(), "wb"));
  if (!f) return noEscribe(archivo);
  jpeg_compress_struct c;
  ErrorJPEG e;
  c.err = jpeg_std_error(&e.mgr);
  // Comes after jpeg_std_error, which fills in the whole table and would overwrite this handler.
  e.mgr.error_exit = salidaJPEG;
  // Set before the compressor is created, because that call can already raise an error and salto
  // must be valid by then.
  if (setjmp(e.salto)) {
    jpeg_destroy_compress(&c);
    return noEscribe(archivo);
  }
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f.get());
  c.image_width = im.ancho;
  c.image_height = im.alto;
  // The components and colour space have to be known before jpeg_set_defaults, which derives its
  // settings from them; quality and sampling are adjusted afterwards.
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  // Every component at full resolution: the default halves the colour's resolution, which
  // smears the one-pixel coloured lines and texts of a drawing into their background.
  for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&c, TRUE);
  // jpeg_write_scanlines advances next_scanline itself, so the loop has no counter of its own.
  while (c.next_scanline < c.image_height) {
    JSAMPROW fila = const_cast<JSAMPROW>(im.pixel(0, static_cast<int>(c.next_scanline)));
    jpeg_write_scanlines(&c, &fila, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return cierra(f) ? 0 : noEscribe(archivo);
}

// Any name returned here must also be in FuentesPS, or its text would keep the standard encoding.
// A value of cara without a case gets Helvetica.
const char* fuentePS(const gl::TextoMarcado& t) {
  switch (t.cara) {
    case 2: return t.negrita ? "Courier-Bold" : "Courier";
    case 1:
    case 4: return t.negrita ? "Times-Bold" : "Times-Roman";
    default: return t.negrita ? "Helvetica-Bold" : "Helvetica";
  }
}

struct TextoEnVentana {
  // Borrowed from gl::textoDeMarca and read again when escribePS writes the texts.
  const gl::TextoMarcado* t;
  float x, y;
};

// Where the marked texts of the drawing land, in window pixels: each mark is followed by the
// raster position it was given (none when that position was clipped).
std::vector<TextoEnVentana> textosDeDibujo(int ventana) {
  std::vector<TextoEnVentana> r;
  const std::vector<float> fb = gl::Retroalimentacion([&] { gl::dibujaVentana(ventana, false); });
  constexpr size_t V = 7;  // x, y, z and the RGBA colour
  const gl::TextoMarcado* pendiente = nullptr;
  // Each case advances i by the full length of its record, so the next read falls on a token. With
  // a mark at 0 and its bitmap at 2, the position is in fb[3] and fb[4] and the next token at 10.
  // A line takes 15 values and a polygon of four vertices 30.
  for (size_t i = 0; i < fb.size();) {
    const int token = static_cast<int>(fb[i]);
    switch (token) {
      case gl::FB_PASS_THROUGH:
        pendiente = i + 1 < fb.size() ? gl::textoDeMarca(fb[i + 1]) : nullptr;
        i += 2;
        continue;
      case gl::FB_BITMAP:
        if (pendiente && i + 2 < fb.size()) r.push_back({pendiente, fb[i + 1], fb[i + 2]});
        pendiente = nullptr;
        i += 1 + V;
        continue;
      case gl::FB_POINT:
      case gl::FB_DRAW_PIXEL:
      case gl::FB_COPY_PIXEL: i += 1 + V; break;
      case gl::FB_LINE:
      case gl::FB_LINE_RESET: i += 1 + 2 * V; break;
      case gl::FB_POLYGON: {
        const size_t n = i + 1 < fb.size() ? static_cast<size_t>(fb[i + 1]) : 0;
        i += 2 + n * V;
        break;
      }
      default: i = fb.size(); break;  // not a token: the buffer is done
    }
    // Any other primitive after a mark cancels it, so a later bitmap cannot be taken for its text.
    // The mark and bitmap cases skip this line with continue.
    pendiente = nullptr;
  }
  return r;
}

// Both feedback passes of a window's drawing (its texts, then gl2ps's) draw it directly: no
// display list is replayed in feedback mode.
struct Directo {
  // Initialised before the constructor's body runs, so it holds the earlier mode, which the
  // destructor restores on every return from escribePS.
  const bool antes = gl::EnDibujoDirecto();
  Directo() { gl::DibujoDirecto(true); }
  ~Directo() { gl::DibujoDirecto(antes); }
  Directo(const Directo&) = delete;
  Directo& operator=(const Directo&) = delete;
};

// The standard fonts of PostScript encode only ASCII: the program's texts are CP1252 (every
// accented letter of Spanish among them), so the fonts of the picture are re-encoded with the
// glyphs of CP1252 by name and its texts written with them. Bytes above 127 go as octal escapes,
// which keeps the file 7-bit clean as its header says.
constexpr const char* FuentesPS[] = {"Helvetica", "Helvetica-Bold", "Times-Roman", "Times-Bold", "Courier",
                                     "Courier-Bold"};

std::string prologoLatino() {
  std::string p =
      "/KvCP1252 ISOLatin1Encoding 256 array copy def\n"
      "KvCP1252 39 /quotesingle put KvCP1252 96 /grave put\n";
  // Names for codes 128 to 159, in order, so altos[0] is 128, Euro. From 160 upwards CP1252 agrees
  // with ISO Latin 1 and the copied table serves.
  static constexpr const char* altos[32] = {
      "Euro",       ".notdef",      "quotesinglbase", "florin",       "quotedblbase", "ellipsis",
      "dagger",     "daggerdbl",    "circumflex",     "perthousand",  "Scaron",       "guilsinglleft",
      "OE",         ".notdef",      "Zcaron",         ".notdef",      ".notdef",      "quoteleft",
      "quoteright", "quotedblleft", "quotedblright",  "bullet",       "endash",       "emdash",
      "tilde",      "trademark",    "scaron",         "guilsinglright", "oe",         ".notdef",
      "zcaron",     "Ydieresis"};
  for (int i = 0; i < 32; ++i) p += "KvCP1252 " + std::to_string(128 + i) + " /" + altos[i] + " put\n";
  // Takes the new name and the standard font's name, copies the font's dictionary without FID,
  // which belongs to the original font, and defines the copy with the new encoding.
  p += "/KvRecodifica { findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
       "  /Encoding KvCP1252 def currentdict end definefont pop } bind def\n";
  for (const char* f : FuentesPS) p += std::string("/") + f + "-CP1252 /" + f + " KvRecodifica\n";
  return p;
}

// Rewrites the closed file in place: the font definitions go in just before the end of the
// prologue, and from there on high bytes and font names are replaced. False means it could not be
// read or written.
bool conLetrasDelPrograma(const std::string& archivo) {
  std::string t;
  {
    Archivo f(std::fopen(archivo.c_str(), "rb"));
    if (!f) return false;
    char b[1 << 16];
    for (size_t n; (n = std::fread(b, 1, sizeof b, f.get())) > 0;) t.append(b, n);
  }
  const size_t fin = t.find("%%EndProlog");
  if (fin == std::string::npos) return true;
  std::string r = t.substr(0, fin) + prologoLatino();
  r.reserve(t.size() + 4096);
  // Starting at the end of the prologue leaves the definitions just inserted untouched, as they
  // need the standard names.
  for (size_t i = fin; i < t.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c >= 128) {
      char o[8];
      // Always three digits, so a digit following in the text is not read as part of the code:
      // byte 225 becomes \341.
      std::snprintf(o, sizeof o, "\\%03o", c);
      r += o;
      continue;
    }
    r += t[i];
    // A font name after a text: its re-encoded copy.
    if (c == '/' && i > 0 && t[i - 1] == ' ')
      for (const char* f : FuentesPS) {
        const size_t n = std::strlen(f);
        // The space after the name tells Helvetica from Helvetica-Bold, which the shorter name
        // also matches at its start.
        if (t.compare(i + 1, n, f) == 0 && i + 1 + n < t.size() && t[i + 1 + n] == ' ') {
          r += f;
          r += "-CP1252";
          // Moves to the last letter of the name; the loop's own step then reaches the space.
          i += n;
          break;
        }
      }
  }
  Archivo f(std::fopen(archivo.c_str(), "wb"));
  if (!f) return false;
  if (std::fwrite(r.data(), 1, r.size(), f.get()) != r.size()) return false;
  return cierra(f);
}

// With a picture, ventana is not used and the pixels are embedded; without one, the window's
// drawing runs twice, first to find where its texts land and then inside the gl2ps page.
int escribePS(int ventana, const gl::Imagen* imagen, const std::string& archivo, bool eps) {
  gl::CierraLote();
  const Directo directo;
  GLint vp[4] = {0, 0, 1, 1};
  std::vector<TextoEnVentana> textos;
  if (imagen) {
    vp[2] = imagen->ancho;
    vp[3] = imagen->alto;
  } else {
    if (gl::WglSelect(1, ventana, gl::dobleBufferActual() ? 2 : 0) != 0) {
      error() = gl::ultimoError();
      return 1;
    }
    gl::Anfitrion* a = gl::anfitrionDe(ventana);
    vp[2] = a->ancho();
    vp[3] = a->alto();
    textos = textosDeDibujo(ventana);
  }
  Archivo f(std::fopen(archivo.c_str(), "wb"));
  if (!f) return noEscribe(archivo);
  GLint estado = GL2PS_OVERFLOW;
  // gl2ps reports a feedback buffer that was too small only at the end of the page, so the page is
  // composed again with twice the size, from 4194304 up to 268435456. The initial state lets the
  // first pass in, and the rewind makes each attempt write over the one before.
  for (GLint tam = 1 << 22; estado == GL2PS_OVERFLOW && tam <= (1 << 28); tam *= 2) {
    std::rewind(f.get());
    estado = gl2psBeginPage("Korvane", "Korvane", vp, eps ? GL2PS_EPS : GL2PS_PS, GL2PS_BSP_SORT,
                            GL2PS_DRAW_BACKGROUND | GL2PS_BEST_ROOT | GL2PS_SIMPLE_LINE_OFFSET,
                            GL_RGBA, 0, nullptr, 0, 0, 0, tam, f.get(), archivo.c_str());
    if (estado != GL2PS_SUCCESS) break;
    if (imagen) {
      // The picture itself, rows from the bottom as OpenGL gives them.
      std::vector<float> px(static_cast<size_t>(imagen->ancho) * imagen->alto * 3);
      // gl2psDrawPixels takes floats, so a byte of 51 becomes 0.2. In a picture two rows high, row
      // 0 goes to row 1 of px.
      for (int y = 0; y < imagen->alto; ++y)
        for (int x = 0; x < imagen->ancho; ++x)
          for (int k = 0; k < 3; ++k)
            px[(static_cast<size_t>(imagen->alto - 1 - y) * imagen->ancho + x) * 3 + k] =
                imagen->pixel(x, y)[k] / 255.0f;
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glLoadIdentity();
      // One unit is one pixel, which puts the raster position below at the lower left corner of
      // the page.
      glOrtho(0, imagen->ancho, 0, imagen->alto, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glPushMatrix();
      glLoadIdentity();
      glRasterPos2f(0, 0);
      gl2psDrawPixels(imagen->ancho, imagen->alto, 0, 0, GL_RGB, GL_FLOAT, px.data());
      glPopMatrix();
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
    } else {
      gl::dibujaVentana(ventana, false);
      gl::CierraLote();
      // The texts at the places the drawing gave them, in window pixels.
      glPushAttrib(GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
      glViewport(vp[0], vp[1], vp[2], vp[3]);
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glLoadIdentity();
      // With this projection and the viewport above, window coordinates map to themselves: in a
      // window 400 wide, x = 100 lands on pixel 100 again.
      glOrtho(0, vp[2], 0, vp[3], -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glPushMatrix();
      glLoadIdentity();
      for (const auto& t : textos) {
        glRasterPos2f(t.x, t.y);
        GL2PSrgba color = {t.t->r, t.t->g, t.t->b, 1.0f};
        gl2psTextOptColor(t.t->texto.c_str(), fuentePS(*t.t), static_cast<GLshort>(t.t->alto),
                          GL2PS_TEXT_BL, 0.0f, color);
      }
      glPopMatrix();
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
      glPopAttrib();
    }
    estado = gl2psEndPage();
  }
  // A page in which nothing was drawn gives GL2PS_NO_FEEDBACK and is accepted as an empty image.
  if (estado != GL2PS_SUCCESS && estado != GL2PS_NO_FEEDBACK) {
    error() = "No se puede componer la imagen PostScript " + archivo;
    return 1;
  }
  // The file has to be closed, and so flushed, before conLetrasDelPrograma opens it again by name.
  if (!cierra(f)) return noEscribe(archivo);
  return conLetrasDelPrograma(archivo) ? 0 : noEscribe(archivo);
}

}  // namespace

// The dot must come after the last slash: "v1.2/plano" has no extension, while "v1.2/plano.PNG"
// gives PNG. A name ending in a dot gives Ninguno.
Formato formatoDe(std::string_view archivo) {
  const size_t punto = archivo.rfind('.');
  const size_t barra = archivo.rfind('/');
  if (punto == std::string_view::npos || (barra != std::string_view::npos && barra > punto))
    return Formato::Ninguno;
  std::string ext(archivo.substr(punto + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "png") return Formato::PNG;
  if (ext == "jpg" || ext == "jpeg") return Formato::JPEG;
  if (ext == "bmp") return Formato::BMP;
  if (ext == "pcx") return Formato::PCX;
  if (ext == "ps") return Formato::PS;
  if (ext == "eps") return Formato::EPS;
  return Formato::Ninguno;
}

const std::string& ultimoError() { return error(); }

int escribeImagen(const gl::Imagen& imagen, const std::string& archivo) {
  // Guards the writers, which subtract 1 from the sizes and read rows without checking bounds. A
  // 640 by 480 picture needs 921600 bytes; the cast makes the product be computed in size_t, not
  // int.
  if (imagen.ancho < 1 || imagen.alto < 1 ||
      imagen.rgb.size() < static_cast<size_t>(imagen.ancho) * imagen.alto * 3) {
    error() = "La imagen para " + archivo + " está vacía";
    return 1;
  }
  switch (formatoDe(archivo)) {
    case Formato::PNG: return escribePNG(imagen, archivo);
    case Formato::JPEG: return escribeJPEG(imagen, archivo);
    case Formato::BMP: return escribeBMP(imagen, archivo);
    case Formato::PCX: return escribePCX(imagen, archivo);
    case Formato::PS: return escribePS(0, &imagen, archivo, false);
    case Formato::EPS: return escribePS(0, &imagen, archivo, true);
    case Formato::Ninguno: break;
  }
  error() = "Extensión de imagen no válida en " + archivo +
            " (.bmp, .pcx, .jpg, .jpeg, .png, .ps o .eps)";
  return 1;
}

// The extension is checked first, so a wrong name fails before the window is drawn or read.
int guardaImagenVentana(int ventana, const std::string& archivo) {
  const Formato fmt = formatoDe(archivo);
  if (fmt == Formato::Ninguno) {
    error() = "Extensión de imagen no válida en " + archivo +
              " (.bmp, .pcx, .jpg, .jpeg, .png, .ps o .eps)";
    return 1;
  }
  // Without a drawing to replay, PS and EPS continue below like the other formats, and
  // escribeImagen embeds the picture read back.
  if ((fmt == Formato::PS || fmt == Formato::EPS) && gl::tieneDibujo(ventana))
    return escribePS(ventana, nullptr, archivo, fmt == Formato::EPS);
  gl::Imagen im;
  if (!gl::imagenVentana(ventana, im)) {
    error() = "No hay imagen de la ventana para " + archivo + ": " + gl::ultimoError();
    return 1;
  }
  return escribeImagen(im, archivo);
}

}  // namespace korvane::imagenes

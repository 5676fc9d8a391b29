// VUELCA: the table of contents, its summary and the values of arrays, written on a text unit
// in free format.
#include <algorithm>
#include <vector>

#include "memory/almacen.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

using rt::Valor;

// Lines of the dump; the first failing write stops it.
struct Volcado {
  int unidad;
  bool fallo = false;
  void linea(std::string_view texto) {
    // After one failed write every later call does nothing, so a dump can run on without checking
    // each line and the failure is still known at the end.
    if (!fallo && rt::escribeLinea(unidad, texto) != 0) fallo = true;
  }
  void valores(std::span<const Valor> v) { linea(rt::listaLibre(v)); }
  // Called once, after the last line: it turns the remembered failure into the result and writes
  // the store's message with the error text of the text unit.
  int resultado() {
    if (!fallo) return 0;
    md::aviso("** ERROR ** En VUELCA. " + rt::ultimoError());
    return 1;
  }
};

void resumen(Volcado& v) {
  const md::Almacen& a = md::almacen();
  long long vivas = 0, enArreglos = 0;
  for (int e = 0; e < a.nEntradas; ++e)
    if (!md::entradaLibre(e)) {
      ++vivas;
      enArreglos += md::palabrasEntrada(e);
    }
  // Free words after the data area, held at 0 when the data already reach the limit. With the
  // limit at word 1000 and the data ending at word 900, this gives 100.
  long long final = std::max<long long>(0, md::limiteDatos(false) - a.finDatos);
  long long enHuecos = 0, mayor = final;
  // The end area and the free blocks add up to the total, but a new array needs one contiguous
  // run, hence the separate maximum. An end area of 100 with blocks of 30 and 50 gives 180 free
  // words and a largest block of 100.
  for (const auto& [ini, largo] : a.huecos.porInicio) {
    enHuecos += largo;
    mayor = std::max<long long>(mayor, largo);
  }
  v.valores(std::initializer_list<Valor>{"Memoria dinámica (palabras):", static_cast<long long>(a.capacidad)});
  v.valores(std::initializer_list<Valor>{"Variables:", vivas, "Entradas borradas:",
                                         static_cast<long long>(a.nEntradas) - vivas});
  v.valores(std::initializer_list<Valor>{"Palabras en variables:", enArreglos, "Fin de datos:",
                                         static_cast<long long>(a.finDatos)});
  v.valores(std::initializer_list<Valor>{"Palabras libres:", final + enHuecos, "Mayor bloque libre:", mayor});
}

void tabla(Volcado& v) {
  const md::Almacen& a = md::almacen();
  v.linea(" Tabla de contenidos de la memoria dinámica");
  v.linea(" Entrada Nombre Prefijo Tipo N1 N2 N3 Inicio Palabra Palabras");
  // Deleted entries are listed too, unlike in the summary's count of variables, and the printed
  // number is e + 1.
  for (int e = 0; e < a.nEntradas; ++e) {
    // Named strings, because the values below take views of them and the line is written before
    // they go out of scope.
    std::string nombre = md::corto(md::nombreDe(e)), par = md::texto(md::parDe(e));
    std::string tipo(recorta(md::codigoTipo(e)));
    md::Tipo t = md::tipoEntrada(e);
    int w = md::campo(e, md::kInicio);
    // Both positions are printed: a "D" array at start word 5 shows index 3 and word 5. A type
    // that is not valid shows index 0, which no 1-based view uses.
    v.valores(std::initializer_list<Valor>{
        static_cast<long long>(e + 1), std::string_view(nombre), std::string_view(par),
        std::string_view(tipo), static_cast<long long>(md::campo(e, md::kN1)),
        static_cast<long long>(md::campo(e, md::kN2)), static_cast<long long>(md::campo(e, md::kN3)),
        static_cast<long long>(t.valido() ? md::indiceVista(t, w) : 0), static_cast<long long>(w),
        static_cast<long long>(md::palabrasEntrada(e))});
  }
  resumen(v);
}

// The values of one array in column order, a few a line.
void contenido(Volcado& v, int e) {
  md::Tipo t = md::tipoEntrada(e);
  std::string nombre = md::corto(md::nombreDe(e)), par = md::texto(md::parDe(e));
  std::string tipo(recorta(md::codigoTipo(e)));
  v.valores(std::initializer_list<Valor>{"Variable", std::string_view(nombre), std::string_view(par),
                                         std::string_view(tipo), static_cast<long long>(md::campo(e, md::kN1)),
                                         static_cast<long long>(md::campo(e, md::kN2)),
                                         static_cast<long long>(md::campo(e, md::kN3))});
  const std::uint8_t* p = md::bytesPalabra(md::campo(e, md::kInicio));
  std::int64_t n = md::elementos(e);
  // Text is counted with one separator per element within 80 columns: width 4 gives 16 a line,
  // width 12 gives 6, and width 80 gives 0, raised to 1.
  const std::int64_t porLinea = t.clase == 'A' ? std::max(1, 80 / (t.bytes + 1)) : 6;
  std::vector<Valor> linea;
  // The test of the failure flag keeps a large array from being walked to its end once writing has
  // failed.
  for (std::int64_t i = 0; i < n && !v.fallo; ++i) {
    const std::uint8_t* x = p + i * t.bytes;
    switch (t.clase) {
      case 'E': linea.emplace_back(static_cast<long long>(*reinterpret_cast<const std::int32_t*>(x))); break;
      case 'H': linea.emplace_back(static_cast<long long>(*reinterpret_cast<const std::int16_t*>(x))); break;
      case 'R': linea.emplace_back(static_cast<double>(*reinterpret_cast<const float*>(x))); break;
      case 'D': linea.emplace_back(*reinterpret_cast<const double*>(x)); break;
      case 'L': linea.emplace_back(*reinterpret_cast<const std::int32_t*>(x) != 0); break;
      default:
        linea.emplace_back(std::string_view(reinterpret_cast<const char*>(x), static_cast<std::size_t>(t.bytes)));
    }
    // The last element also closes the line, so 14 integers come out as 6, 6 and 2.
    if (static_cast<std::int64_t>(linea.size()) == porLinea || i + 1 == n) {
      v.valores(linea);
      linea.clear();
    }
  }
}

}  // namespace

int VUELCA(std::string_view nombre, int unidad) {
  Volcado v{unidad};
  // The keywords are compared before any look-up, so they win over an array of the same name.
  if (mismaPalabra(nombre, "TCM")) {
    tabla(v);
  } else if (mismaPalabra(nombre, "RTCM")) {
    v.linea(" Resumen de la tabla de contenidos de la memoria dinámica");
    resumen(v);
  } else if (mismaPalabra(nombre, "TODO")) {
    tabla(v);
    // Walks the table itself instead of looking names up, so arrays of every owner pair are
    // written, not only those the current pair sees.
    for (int e = 0; e < md::almacen().nEntradas; ++e)
      if (!md::entradaLibre(e)) contenido(v, e);
  } else {
    md::Clave c;
    // An invalid name and a missing array both become -1 and get the same notice; the result stays
    // 0 unless the write fails.
    int e = md::claveNombre(nombre, c) ? md::buscaEntrada(c) : -1;
    if (e < 0)
      v.linea(" * ATENCION * No se ha encontrado la informacion pedida (" + std::string(recorta(nombre)) + ")");
    else
      contenido(v, e);
  }
  return v.resultado();
}

}  // namespace korvane

// The reader of the catalogue files.
#include <cmath>
#include <string>

#include "files/files.h"
#include "input/input.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "sections/interno.h"
#include "sections/sections.h"

namespace korvane {

namespace {

constexpr int kUnidadCatalogo = 1;

enum class Lectura { Registro, Fin, Fallo };

// The next record that is not a comment, split into the items of the current line.
Lectura siguiente() {
  ItemsLinea& il = itemsLinea;
  for (;;) {
    std::string registro;
    const int r = rt::leeLinea(kUnidadCatalogo, registro);
    if (r == -1) return Lectura::Fin;
    if (r != 0) return Lectura::Fallo;
    il.LineaDatos = rellena(registro, kLongLinea);
    InterpretaLinea();
    if (!mismaPalabra(il.TipoItem[1], "COMN")) return Lectura::Registro;
  }
}

using secciones::alErrores;

// The end of a malformed catalogue: its records on the errors file, the reader's box.
void falla(std::initializer_list<std::string> registros, int codigo = 0) {
  alErrores(registros);
  if (codigo != 0) nError = codigo;
  AVISOT("SEGUIR", "** ERROR ** En Carga de propiedades geométricas");
  EstadoProceso = 1;
}

}  // namespace

void LEECAT(std::string_view archivo, Catalogo& cat, int NEMAX, int NPMAX, int NRMAX, int& leido,
            int& falta, std::string_view modo) {
  leido = 0;
  const std::string nombre(recortaAmbos(archivo));
  if (nombre.empty() || rt::abreUnidad(kUnidadCatalogo, nombre, rt::Forma::Formateado,
                                       rt::Estado::Viejo) != 0) {
    falta = 1;
    if (mismaPalabra(modo, "SI")) AvisoSinCatalogo(nombre);
    return;
  }
  // Assignments and list definitions of the data language have no place in a catalogue.
  const int sinAsignaciones = estadoControl.SinAsignaciones;
  estadoControl.SinAsignaciones = 1;
  const std::string FILE = rellena(textoDeNombre(nombre), 100);
  auto termina = [&] {
    // The catalogue was only read: what was read does not hang on its close.
    static_cast<void>(rt::cierraUnidad(kUnidadCatalogo));
    estadoControl.SinAsignaciones = sinAsignaciones;
  };
  auto error = [&](std::initializer_list<std::string> registros, int codigo = 0) {
    falla(registros, codigo);
    termina();
  };

  cat.NEMAX = NEMAX;
  cat.NPMAX = NPMAX;
  cat.NRMAX = NRMAX;
  cat.PRPE.assign(static_cast<std::size_t>(NEMAX) * NPMAX, 0.0);
  cat.IPER.assign(NEMAX, std::string(12, ' '));
  cat.IPRO.assign(NPMAX, std::string(4, ' '));
  cat.IDUN.assign(NPMAX, std::string(8, ' '));
  if (cat.IREL.size() != static_cast<std::size_t>(NRMAX) * 2)
    cat.IREL.assign(static_cast<std::size_t>(NRMAX) * 2, std::string(4, ' '));

  const ItemsLinea& il = itemsLinea;
  const std::string falloArchivo = " ** ERROR ** Fallo en archivo de perfiles " + FILE + " (IOS=1)";

  // Header: pairs of an identifier record and its unit record.
  int np = 0, unidades = 0, columnaNombre = -1;
  bool sigue = true;
  while (sigue) {
    Lectura l = siguiente();
    if (l == Lectura::Fin)
      return error({" **ERROR**", " Faltan identificadores en archivo de perfiles *" + FILE + "*"}, 920);
    if (l == Lectura::Fallo) return error({falloArchivo}, 950);
    sigue = il.Texto4Item[il.NItems][0] == '&';
    for (int i = 1; i <= il.NItems; ++i) {
      const std::string& id = il.Texto4Item[i];
      if (columnaNombre < 0 && (id == "PERF" || id == "CALI")) {
        columnaNombre = np;
        continue;
      }
      if (np == NPMAX)
        return error({" **ERROR**", " Demasiadas propiedades en archivo de perfiles *" + FILE +
                                        "* Maximo *" + std::to_string(NPMAX) + "*"});
      cat.IPRO[np++] = id;
    }
    if (sigue) cat.IPRO[--np] = std::string(4, ' ');
    l = siguiente();
    if (l == Lectura::Fin)
      return error({" **ERROR**", " Faltan unidades en archivo de perfiles *" + FILE + "*"}, 930);
    if (l == Lectura::Fallo) return error({falloArchivo}, 950);
    if (unidades + il.NItems != np) {
      auto i4 = [](int v) {
        std::string s = std::to_string(v);
        return s.size() < 4 ? std::string(4 - s.size(), ' ') + s : s;
      };
      std::vector<std::string> caja = {"** ERROR **. Faltan unidades en archivo de perfiles:",
                                       std::string(6, ' ') + FILE};
      if (unidades + il.NItems > np)
        caja.push_back("   Hay " + i4(unidades + il.NItems) + ", unidades y " + i4(np) + " propiedades");
      else
        caja.push_back("   Hay kuni = " + i4(unidades + il.NItems) + " <  kpro = " + i4(np));
      AVISOS("SEGUIR", caja, 80, 3);
      return error({});
    }
    for (int i = 1; i <= il.NItems; ++i) cat.IDUN[unidades++] = il.Texto8Item[i];
  }
  if (np == 0)
    return error({" ** ERROR **", " No hay propiedades, en archivo de perfiles *" + FILE + "*"});
  // Without a name column no entry could be found by its name.
  if (columnaNombre < 0)
    return error({" ** ERROR **", " No hay columna de nombres (PERF o CALI), en archivo de perfiles *" +
                                      FILE + "*"});

  // Relations.
  int nrel = 0;
  Lectura l = siguiente();
  for (;;) {
    if (l == Lectura::Fin)
      return error({" **ERROR**", " Faltan identificadores en archivo de perfiles *" + FILE + "*"}, 920);
    if (l == Lectura::Fallo) return error({falloArchivo}, 950);
    if (il.Texto4Item[1] != "RELA") break;
    for (int k = 2; k <= il.NItems; k += 3) {
      // A relation needs its input, its separator and its output.
      if (k + 2 > il.NItems)
        return error({" ** ERROR **", " Relación incompleta: " + std::string(recorta(il.LineaDatos)),
                      " en archivo de perfiles *" + FILE + "*"});
      if (nrel == NRMAX) {
        AVISOT("ERROR", "Demasiadas relaciones en la gama de perfiles: " + FILE);
        EstadoProceso = 1;
        return termina();
      }
      cat.IREL[nrel] = il.Texto4Item[k];
      cat.IREL[NRMAX + nrel] = il.Texto4Item[k + 2];
      ++nrel;
    }
    l = siguiente();
  }

  // Entries, starting with the record the relations left.
  int ne = 0;
  for (;;) {
    if (ne == NEMAX)
      return error({" **ERROR**", " Demasiados perfiles en archivo de perfiles *" + FILE +
                                      "* Maximo *" + std::to_string(NEMAX) + "*"});
    const int i = ne++;
    bool conNombre = false;
    int valores = 0;
    for (;;) {
      for (int j = 1; j <= il.NItems; ++j) {
        if (!conNombre && valores == columnaNombre) {
          cat.IPER[i] = il.Texto12Item[j];
          conNombre = true;
          continue;
        }
        if (valores == np)
          return error({" ** ERROR **", "    Hay mas propiedades que identificadores, en el archivo de perfiles *" +
                                            FILE + "*"}, 870);
        // A value that is no number (NaN, a word) or not finite would be read as 0 and found
        // wrong only on the element that uses it, far from the line that holds it.
        if (il.MarcaNumItem[j].compare(0, 4, "NUME") != 0 || !std::isfinite(il.DoblItem[j]))
          return error({" ** ERROR **", "    Valor no numérico o no finito en la línea:",
                        "    " + std::string(recorta(il.LineaDatos)),
                        "    en archivo de perfiles *" + FILE + "*"}, 880);
        cat.PRPE[i + static_cast<std::size_t>(NEMAX) * valores] = il.DoblItem[j];
        ++valores;
      }
      if (valores >= np) break;
      const Lectura sigue = siguiente();
      if (sigue == Lectura::Fallo) return error({falloArchivo, " " + rt::ultimoError()}, 950);
      if (sigue != Lectura::Registro)
        return error({" ** ERROR **", "    Faltan propiedades, en archivo de perfiles *" + FILE + "*"}, 940);
    }
    l = siguiente();
    // A record that cannot be read is no end of the entries: the catalogue would lose the rest.
    if (l == Lectura::Fallo) return error({falloArchivo, " " + rt::ultimoError()}, 950);
    if (l != Lectura::Registro) break;
  }

  if (rt::cierraUnidad(kUnidadCatalogo) != 0) {
    estadoControl.SinAsignaciones = sinAsignaciones;
    return falla({falloArchivo}, 950);
  }
  estadoControl.SinAsignaciones = sinAsignaciones;
  cat.NE = ne;
  cat.NP = np;
  cat.NREL = nrel;
  leido = 1;
}

}  // namespace korvane

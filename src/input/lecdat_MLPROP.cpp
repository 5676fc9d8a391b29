// The element properties: section ">PROPIEDADES" into EPRE and PROE, by values or from the
// profile catalogues.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using lecdat::avisa;

// The position in this list is the column of PROE: the catalogue lookups, the axis swap and
// kColumna all count on this order. Beta, at index 21, comes from the data line and not from the
// catalogue.
constexpr const char* kNombresPropiedad[kNIP] = {"A",  "Ay", "Az", "It", "Iy", "Iz", "Iyz", "Wx",
                                                 "Wy", "Wz", "Im", "In", "b",  "h",  "De",  "et",
                                                 "h1", "e1", "e",  "e2", "ez", "Beta"};

// Set number p lives in row p - 1 of proe, epre and definido, which all have room rows. mayor is
// the highest set number accepted so far and ends up as NPG.
struct Propiedades {
  int room = 0;
  std::vector<std::array<double, kNIP>> proe;
  std::vector<std::array<std::string, 2>> epre;
  std::vector<char> definido;
  int mayor = 0;
  bool falloCatalogo = false;
};

// The line being read, kept: the catalogue it names is read through the same line buffer.
MarcaLinea marca;

// An empty message means the cause has already been told; the state and the general notice with
// the line kept in marca follow either way.
void errorLinea(const std::string& mensaje) {
  if (!mensaje.empty()) lecdat::avisaTexto("SEGUIR", mensaje);
  EstadoProceso = 1;
  lecdat::avisaTexto("SEGUIR", "** ERROR ** En lectura de Propiedades de Elementos\n   " + lecdat::lineaDelError(LugarDe(marca)));
}

// The text of a quoted item without its quote.
std::string sinComillas(int i, std::size_t ancho) {
  std::string t(recorta(lecdat::texto(i, 80)));
  if (!t.empty() && (t[0] == '"' || t[0] == '\'')) t.erase(0, 1);
  return rellena(t, ancho);
}

// Fills the rows of all the sets in numeros from one profile. It returns false only for faults
// that end the reading; a missing profile or catalogue file sets falloCatalogo and returns true,
// so later lines are still read and their faults reported too.
bool desdeCatalogo(Propiedades& P, const std::vector<int>& numeros, const std::string& familia,
                   const std::string& perfil, double beta) {
  for (int p : numeros) P.proe[p - 1][21] = beta;
  for (int k = 0; k < kNIP - 1; ++k) {
    int estado = 0;
    double valor = 0.0;
    lecdat::catalogo(familia, perfil, kNombresPropiedad[k], estado, valor, ".PER");
    // State 3, a property the profile lacks, is only a warning: 0 is stored and the loop goes on
    // to the next property.
    if (estado == 0 || estado == 3) {
      for (int p : numeros) P.proe[p - 1][k] = estado == 0 ? valor : 0.0;
      if (estado == 3)
        avisa("SEGUIR", {"* ATENCION * No existe la propiedad: " + std::string(kNombresPropiedad[k]),
                         "  del perfil: " + std::string(recorta(familia)) + " " +
                             std::string(recorta(perfil))});
    } else if (estado == 1) {
      lecdat::avisaTexto("SEGUIR", "* ATENCION * No existe el archivo de la gama de perfiles: " +
                                       std::string(recorta(familia)));
      P.falloCatalogo = true;
      break;
    } else if (estado == 2) {
      // The catalogue has said what it lacks; the line that names it is said here.
      P.falloCatalogo = true;
      EstadoProceso = 0;  // the section is read to its end first
      ErrorDatosEn(LugarDe(marca), "El perfil " + std::string(recorta(familia)) + " " + std::string(recorta(perfil)) +
                      " no está en su catálogo");
      break;
    } else {
      if (EstadoProceso == 0) EstadoProceso = 1;
      errorLinea("");
      return false;
    }
  }
  // A quarter turn exchanges the two section axes: Ay with Az, Iy with Iz, Wy with Wz, Im with In.
  // With Iy = 100 and Iz = 20 the row ends with Iy = 20 and Iz = 100. The sign of beta stays only
  // in column 21.
  if (std::fabs(beta) == 90.0) {
    // The row is swapped once in a copy and then given to every set. Swapping each row in place
    // would undo the turn for a number repeated in the list. numeros must not be empty, which the
    // caller checks.
    std::array<double, kNIP> f = P.proe[numeros[0] - 1];
    for (auto [a, b] : {std::pair{1, 2}, {4, 5}, {8, 9}, {10, 11}}) std::swap(f[a], f[b]);
    for (int p : numeros) P.proe[p - 1] = f;
  } else if (beta != 0.0) {
    errorLinea("Beta debe ser 0 o +90º o -90º");
    return false;
  }
  for (int p : numeros) P.epre[p - 1] = {rellena(familia, 8), rellena(perfil, 8)};
  return true;
}

// Item 1 is the set number, items 2 to 11 are up to ten values, and one or two names may close the
// line. All checks come before the first write, so a refused line leaves the rows as they were.
bool porValores(Propiedades& P, const std::vector<int>& numeros) {
  const int n = lecdat::nItems();
  auto esNombre = [](int i) { return lecdat::esPalabra(i) || lecdat::esTexto(i); };
  int ultimoValor = n;
  std::array<std::string, 2> nombres = {rellena("-", 8), rellena("-", 8)};
  // With "3 50.0 FAM 200" n is 4 and item 3 is a name, so ultimoValor is 2 and the names are FAM
  // and 200. The last item is taken as text even when it looks like a number.
  if (n - 1 >= 2 && esNombre(n - 1)) {
    ultimoValor = n - 2;
    nombres = {sinComillas(n - 1, 8), sinComillas(n, 8)};
  } else if (n >= 2 && esNombre(n)) {
    // A single closing name in quotes fills only the second column and leaves "-" in the first; a
    // bare word is split into family and profile.
    ultimoValor = n - 1;
    if (lecdat::esTexto(n)) {
      nombres[1] = sinComillas(n, 8);
    } else {
      std::string familia, perfil;
      SeparaEspecificacion(lecdat::texto(n, 12), familia, perfil);
      nombres = {rellena(familia, 8), rellena(perfil, 8)};
    }
  }
  struct Prueba {
    const char* noReal;
    const char* negativo;
  };
  static const Prueba kPruebas[10] = {
      {"El area, o espesor, de la sección recta debe ser real",
       "El area de la seccion recta (o el espesor) debe ser positiva"},
      {"El area a cortante segun el eje y debe ser real", "El area a cortante segun el eje y no puede ser negativa"},
      {"El area a cortante segun el eje z debe ser real", "El area a cortante segun el eje z no puede ser negativa"},
      {"La inercia segun el eje x debe ser real", "La inercia segun el eje x no puede ser negativa"},
      {"La inercia segun el eje y debe ser real", "La inercia segun el eje y no puede ser negativa"},
      {"La inercia segun el eje z debe ser real", "La inercia segun el eje z no puede ser negativa"},
      {"El ancho \"b\" debe ser real", "La dimensión b no puede ser negativa"},
      {"La altura \"h\" debe ser real", "La dimensión h no puede ser negativa"},
      {"El diámetro \"De\" debe ser real", "La dimensión D no puede ser negativa"},
      {"El espesor \"et\" debe ser real", "La dimensión e no puede ser negativa"}};
  for (int i = 2; i <= std::min(ultimoValor, 11); ++i) {
    if (!lecdat::esNumero(i)) return errorLinea(kPruebas[i - 2].noReal), false;
    if (lecdat::doble(i) < 0.0) return errorLinea(kPruebas[i - 2].negativo), false;
  }
  // The values are not contiguous in PROE: items 2 to 7 go to columns 0 to 5, but item 8 goes to
  // column 12, "b", and item 11 to column 15, "et".
  constexpr int kColumna[10] = {0, 1, 2, 3, 4, 5, 12, 13, 14, 15};
  for (int p : numeros) {
    // A value left out is stored as 0: "3 50.0" gives A = 50 and 0 in the other nine columns.
    for (int i = 2; i <= 11; ++i) P.proe[p - 1][kColumna[i - 2]] = i <= ultimoValor ? lecdat::doble(i) : 0.0;
    P.epre[p - 1] = nombres;
  }
  return true;
}

void lectorPropiedades(Propiedades& P) {
  // The offset lasts until another MODI PROP replaces it; offsets do not add up. After an offset
  // of 100, set 3 is stored as 103.
  int desplazamiento = 0;
  std::vector<int> numeros;
  for (;;) {
    if (LeeLineaDatos() != 0) {
      return errorLinea("");
    }
    marca = MarcaLineaDatos();
    const int n = lecdat::nItems();
    if (mismaPalabra(lecdat::tipo(1), "COMN")) continue;
    if (lecdat::esPalabra(1)) {
      if (lecdat::t4(1) == "MODI" && lecdat::t4(2) == "PROP") {
        if (n < 3) lecdat::avisaTexto("SEGUIR", " * ATENCION * Faltan datos para MODIFICAR PROPIEDADES. Se ignora");
        else if (!lecdat::esEntero(3)) ErrorDatoItem(3, "un número entero", "el incremento de los números de propiedad");
        else desplazamiento = lecdat::entero(3);
      } else if (lecdat::finDeSeccion()) {
        return;
      } else {
        lecdat::avisaLineaIgnorada(">PROPIEDADES");
      }
      continue;
    }
    if (!lecdat::esEntero(1) && !lecdat::esLista(1)) return errorLinea("El número del elemento debe ser entero");
    numeros.clear();
    if (lecdat::esEntero(1)) {
      numeros.push_back(lecdat::entero(1));
    } else if (lecdat::numerosDeLista(1, numeros) != 0 || numeros.empty()) {
      if (EstadoProceso == 0) EstadoProceso = 1;
      return errorLinea("");
    }
    // The range is checked before the offset is added, so that no sum leaves the integers.
    const long long menor = static_cast<long long>(*std::min_element(numeros.begin(), numeros.end())) + desplazamiento;
    // Checking the least and the greatest number covers the whole list, so p - 1 is a valid row
    // from here on.
    const long long mayorLinea = static_cast<long long>(*std::max_element(numeros.begin(), numeros.end())) + desplazamiento;
    if (menor < 1) return errorLinea("El numero del elemento debe ser positivo");
    if (mayorLinea > P.room) {
      avisa("SEGUIR", {"Memoria insuficiente en Lectura de datos,",
                       "para almacenar " + lecdat::enCampo(mayorLinea, 4) + " propiedades de elementos",
                       "máximo número de propiedades admisible " + lecdat::enCampo(P.room, 4)});
      return errorLinea("");
    }
    for (int& p : numeros) p += desplazamiento;
    const int mayor = static_cast<int>(mayorLinea);
    bool ok = true;
    // A word in item 2 names a profile; anything else is read as values. With just two items the
    // word holds family and profile together.
    if (lecdat::esPalabra(2)) {
      std::string familia, perfil;
      double beta = 0.0;
      if (n == 2) {
        SeparaEspecificacion(lecdat::texto(2, 12), familia, perfil);
      } else {
        familia = lecdat::texto(2, 8);
        perfil = lecdat::texto(3, 12);
        // A turn that is not a number would be read as 0: the profile would bend about its
        // other axis.
        if (n >= 4 && !lecdat::exigeNumero(4, "el giro del perfil (0, 90 o -90)")) continue;
        if (n == 4) beta = lecdat::doble(4);
      }
      ok = desdeCatalogo(P, numeros, familia, perfil, beta);
    } else {
      ok = porValores(P, numeros);
    }
    if (!ok) return;
    // Marked only once the line is accepted. A set whose profile was not found counts as defined
    // too, so it is not reported again as a gap in the numbering.
    for (int p : numeros) P.definido[p - 1] = 1;
    P.mayor = std::max(P.mayor, mayor);
  }
}

}  // namespace

// Reads the section into a local Propiedades, checks that the sets are numbered without gaps, and
// then copies them into the PROE and EPRE tables. An absent section is a normal end with NPG = 0,
// while a section that defines no set is a failure.
void MLPROP() {
  ContadoresModelo& c = Contadores;
  BarraEstado(6, "TEXTO", "Leyendo Propiedades geométricas ...");
  c.NPG = 0;
  auto falla = [] { lecdat::fallaGestor("** ERROR ** En lectura de Propiedades Geométricas"); };
  const lecdat::Seccion s = lecdat::abreSeccion(">PRO", lecdat::titulo::kPropiedades, "No se ha encontrado la instrucción >PROPIEDADES");
  if (s == lecdat::Seccion::Fallo) return falla();
  if (s == lecdat::Seccion::Ausente) {
    BarraEstado(6, "TEXTO", "Fin de lectura de Propiedades Geométricas");
    return;
  }
  c.NIP = kNIP;
  Propiedades P;
  const int libres = lecdat::huecoDobles();
  // Each set is counted as kNIP + 16 doubles of the free space, less 30 sets. With kNIP = 22, 3800
  // free doubles give 3800 / 38 - 30 = 70 sets. Too little space gives 0, and then every set is
  // refused.
  P.room = std::max(0, std::min(kMaxPropiedades, libres / (kNIP + 16) - 30));
  P.proe.assign(P.room, {});
  P.epre.assign(P.room, {std::string(8, ' '), std::string(8, ' ')});
  P.definido.assign(P.room, 0);
  if (lecdat::abreCatalogo() != 0) return falla();
  lectorPropiedades(P);
  // The reader's result is held here while the tables are built, and a nonzero one is put back
  // into EstadoProceso at the end.
  int estado = EstadoProceso;

  // Sets are numbered 1..NPG: a number left out would leave an empty set in its row.
  const int npg = P.mayor;
  if (estado == 0) {
    for (int p = 1; p <= npg; ++p) {
      if (P.definido[p - 1]) continue;
      // With sets 1, 2 and 4, npg is 4 and definidos is 3, and the message names set 3. Only the
      // first gap is named.
      const int definidos = static_cast<int>(std::count(P.definido.begin(), P.definido.end(), 1));
      if (IFERR != 0) {
        avisa("IFERR", {"Se han definido " + lecdat::enCampo(definidos, 4) + " conjuntos de propiedades geometricas,",
                        "habiendose numerado hasta el" + lecdat::enCampo(npg, 4) + ". Comprobar la numeración"});
      }
      avisa("SEGUIR", {"** ERROR ** se han definido " + std::to_string(definidos) + " conjuntos de propiedades",
                       "  geométricas, que se han numerado hasta la " + std::to_string(npg) +
                           ": falta el conjunto " + std::to_string(p)});
      estado = 1;
      break;
    }
    // The catalogue faults put off during the reading become a failure here.
    if (P.falloCatalogo) estado = 1;
  }
  // The tables are built even when estado is nonzero, from the sets accepted before the fault.
  if (npg > 0) {
    int iPROE = 0, iEPRE = 0;
    if (lecdat::creaBajoPar("####", "####", "PROE", "D", npg, kNIP, iPROE) != 0 ||
        CREA("EPRE", "A8", npg, 2, 1, iEPRE) != 0 || BUSCA("PROE", iPROE) != 0)
      return falla();
    for (int p = 0; p < npg; ++p) {
      // The table is stored by columns: with npg = 4, set 3 and column 5 are at offset 2 + 4 * 5 =
      // 22.
      for (int k = 0; k < kNIP; ++k) dobleMD(iPROE + p + npg * k) = P.proe[p][k];
      for (int j = 0; j < 2; ++j) P.epre[p][j].copy(textoMD(iEPRE + p + npg * j, 8), 8);
    }
  }
  // Published only after the tables exist, so a failed creation leaves NPG at 0.
  c.NPG = npg;
  if (estado != 0) {
    EstadoProceso = estado;
    return;
  }
  if (npg == 0) {
    lecdat::avisaTexto("SEGUIR", "   No se han definido Propiedades Geométricas de elementos");
    return falla();
  }
  BarraEstado(6, "TEXTO", "Fin de lectura de Propiedades Geométricas");
}

}  // namespace korvane

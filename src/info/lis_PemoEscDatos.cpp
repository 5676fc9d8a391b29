// The data listing: its dispatcher, the control information, the internal node numbering, the
// coordinates, the restraints, the materials and the geometric properties.
#include <algorithm>

#include "files/files.h"
#include "info/info.h"
#include "info/lis_interno.h"
#include "info/listados.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

// One flag for each section of the data listing. PemoEscDatos reads them and clears them all once
// the sections are written.
OrdenesEscDatos OrdenesEscDat;
// Functions that other code may set for the listings to call. They can be empty, so each needs a
// test before its call.
EnganchesListados enganchesListados;

using namespace listados;

namespace {

void informacionControl() {
  const ContadoresModelo& c = Contadores;
  pagina();
  escribe("(1X,'I N F O R M A C I Ó N   D E   C O N T R O L   D E L   A N Á L I S I S'/1X,69('='))");
  // Text and count stand side by side, and the order of the rows is the order of the lines. The
  // texts share one length, which keeps the counts in a column.
  const struct {
    const char* texto;
    int valor;
  } lineas[] = {
      {"Número de nudos . . . . . . . . . . . . . . . ", c.NU},
      {"Nudo más alto definido  . . . . . . . . . . . ", c.NUMAX},
      {"Número de nudos restringidos  . . . . . . . . ", c.NNR},
      {"Número de materiales  . . . . . . . . . . . . ", c.NPM},
      {"Número de propiedades geométricas . . . . . . ", c.NPG},
      {"Número de elementos . . . . . . . . . . . . . ", c.NE},
      {"Número de grupos de elementos . . . . . . . . ", c.NGE},
      {"Número de estados de carga simples  . . . . . ", c.NECS},
      {"Número de estados de carga combinados . . . . ", c.NECC},
      {"Número de estados de carga envolventes. . . . ", c.NECE},
  };
  // Each text ends in a blank, which keeps a count of six digits or more apart from it.
  for (const auto& l : lineas) escribe("(1X,A,A)", {v(l.texto), v(columnas({{0, l.valor, 5}}))});
  const std::string sistema(recorta(paramsControl.SISUNI));
  escribe("(1X,'Sistema de Unidades . . . . . . . . . . . . . ',2X,A4)", {v(sistema)});
}

}  // namespace

// Lists the user's numbers as they stand in NUDI, where the position is the user's number and the
// value is the internal one. Numbers without a valid internal row are listed too, unlike in the
// other listings.
void MENUME() {
  const Arreglo nudi = mira("NUDI");
  if (!nudi) {
    errores("(/' * ATENCION * Falta información de numeración de nudos')");
    return;
  }
  pagina();
  escribe("(' N U M E R A C I O N   I N T E R N A   D E   L O S','   N U D O S'/"
          "1X,26('-'),11X,26('-')/"
          "'  Numeración     Numeración',10X,'  Numeración     Numeración'/"
          "' del usuario        interna',10X,' del usuario        interna'/"
          "1X,26('-'),11X,26('-'))");
  const int alto = nudi.n1;
  // Two nodes go on each line. With 5 numbers the lines hold 1 and 2, 3 and 4, and then 5 alone.
  for (int k = 1; k <= alto; k += 2) {
    const int fila = enteroMD(nudi.p + k - 1);
    // With an odd count the last line has no second node, and reading entry k + 1 would go past
    // the end of NUDI.
    if (k + 1 <= alto)
      escribe("(A)", {v(columnas({{7, k, 5}, {10, fila, 5}, {17, k + 1, 5}, {10, enteroMD(nudi.p + k), 5}}))});
    else
      escribe("(A)", {v(columnas({{7, k, 5}, {10, fila, 5}}))});
  }
}

void MECOOR() {
  if (!hay("COOR")) {
    errores("(/' * ATENCION * Falta información de coordenadas de nudos')");
    return;
  }
  if (!hay("NUDI")) {
    errores("(/' * ATENCION * Falta información de numeración de nudos')");
    return;
  }
  const int ndim = dimensiones();
  pagina();
  const std::string l = etiqueta(etiquetasUnidad.longitud);
  escribe("(1X,'C O O R D E N A D A S   D E   L O S   N U D O S'/1X,47('-')/"
          "3X,'Número                   Coordenadas           '/"
          "3X,'    de           X             Y             Z '/"
          "3X,'  nudo',9X,'(',A2,')',10X,'(',A2,')',10X,'(',A2,')'/1X,52('-'))",
          {v(l), v(l), v(l)});
  const Arreglo coor = mira("COOR"), nudi = mira("NUDI");
  for (int n = 1; n <= nudi.n1; ++n) {
    // COOR is ordered by internal row, so the user's number is looked up first. Numbers without a
    // row there are left out, and the lines still come out in the user's order.
    const int r = enteroMD(nudi.p + n - 1);
    if (r < 1 || r > coor.n1) continue;
    const std::string nudo = columnas({{4, n, 5}});
    std::vector<rt::Valor> valores = {v(nudo)};
    // A plane model gives only two values. The format then stops at the first field with no value,
    // and the Z column stays blank.
    for (int k = 1; k <= std::min(ndim, coor.n2); ++k)
      valores.push_back(dobleMD(coor.p + (r - 1) + coor.n1 * (k - 1)));
    escribe("(A,3X,3(1PE13.6,' '))", valores);
  }
}

void MEREST() {
  const Arreglo nudr = mira("NUDR"), igdr = mira("IGDR");
  if (!nudr || !igdr) {
    errores("(/' * ATENCION * Falta información de restricciones de nudos')");
    return;
  }
  pagina();
  escribe("(' R E S T R I C C I O N E S   D E   L O S   N U D O S'/1X,51('-')/"
          "3X,'Número',13X,'Condiciones de contorno'/"
          "3X,'    de',10X,'Desplazamientos',5X,'Giros'/"
          "3X,'  nudo',11X,'DX   DY   DZ   GX   GY   GZ'/1X,46('-'))");
  static const char* const codigos[6] = {"DX", "DY", "DZ", "GX", "GY", "GZ"};
  // The count is held to what both arrays can supply, at six codes per node: with NNR 10 but 48
  // codes in IGDR, only 8 nodes are listed.
  const int nnr = std::min(Contadores.NNR, std::min(nudr.elementos(), igdr.elementos() / 6));
  for (int k = 1; k <= nnr; ++k) {
    // NUDR already holds the number that is printed, so there is no lookup through NUDI here.
    const std::string nudo = columnas({{4, enteroMD(nudr.p + k - 1), 5}});
    std::vector<rt::Valor> valores = {v(nudo)};
    // The six codes of a node lie together: for the third node they start at igdr.p + 12. A code
    // other than 0 means a restrained direction and prints its name; a free one prints two blanks
    // to keep the columns in place.
    for (int j = 0; j < 6; ++j)
      valores.push_back(v(enteroMD(igdr.p + j + 6 * (k - 1)) != 0 ? codigos[j] : "  "));
    escribe("(A,8X,6(3X,A2))", valores);
  }
}

void MEPROM() {
  const Arreglo prom = mira("PROM");
  if (!prom) {
    errores("(/' * ATENCION * Falta informacion de grupos de propiedades de material')");
    return;
  }
  pagina();
  const EtiquetasUnidad& u = etiquetasUnidad;
  const std::string t = etiqueta(u.tension), p = etiqueta(u.pesoEspecifico),
                    d = etiqueta(u.dilatacion);
  // Six columns but five unit labels: Poisson's ratio has no unit, and the 16X steps over its
  // column. A change in the order of the columns must be made in the labels too.
  escribe("(' P R O P I E D A D E S   D E   M A T E R I A L E S'/1X,78('-')/"
          "1X,'Número   Módulo de   Módulo de Coeficiente','        Peso Coeficiente      Límite'/"
          "'     de Elasticidad Elasticidad          de','  Específico          de    Elástico'/"
          "'  Mate.   Longitud. Transversal     Poisson','              Dilatación'/"
          "1X,10X,'(',A6,')',4X,'(',A6,')',16X,'(',A6,')',4X,'(',A6,')',4X,'(',A6,')'/"
          "1X,78('-'))",
          {v(t), v(t), v(p), v(d), v(t)});
  // The smaller of the model's count and the rows stored, so a count larger than the table cannot
  // read outside it.
  const int npm = std::min(Contadores.NPM, prom.n1);
  for (int m = 1; m <= npm; ++m) {
    std::vector<rt::Valor> valores = {v(m)};
    // PROM is stored by columns, one row per material: with 4 materials, property 2 of material 3
    // is at prom.p + 2 + 4.
    for (int j = 1; j <= std::min(6, prom.n2); ++j)
      valores.push_back(dobleMD(prom.p + (m - 1) + prom.n1 * (j - 1)));
    escribe("(2X,I5,6(1PE12.4))", valores);
  }
}

void MEPROE() {
  if (!hay("PROE")) {
    errores("(/' * ATENCION * Falta informacion de grupos de propiedades de geometria')");
    return;
  }
  if (!hay("EPRE")) {
    errores("(/' * ATENCION * Falta informacion de etiquetas de propiedades de geometria')");
    return;
  }
  pagina();
  const std::string a = etiqueta(etiquetasUnidad.area), i = etiqueta(etiquetasUnidad.inercia);
  escribe("(' P R O P I E D A D E S   G E O M E T R I C A S'/1X,80('-')/"
          "' Identif. Núm.       Área                      ','Inercias'/"
          "'(Familia)         Sección      Ejes Principales','            Ejes Locales       '/"
          "' (Perfil)           Recta      Eje M      Eje N','      Eje X       EjeY       EjeZ'/"
          "20X,'(',A3,')',5(6X,'(',A3,')')/1X,80('-'))",
          {v(a), v(i), v(i), v(i), v(i), v(i)});
  const Arreglo proe = mira("PROE"), epre = mira("EPRE");
  // Each line needs a row of PROE for the numbers and one of EPRE for the names, so the shorter of
  // the two limits the listing as well.
  const int npg = std::min({Contadores.NPG, proe.n1, epre.n1});
  // A property whose column PROE does not have is listed as 0.0.
  auto valor = [&](int p, int j) {
    return j <= proe.n2 ? dobleMD(proe.p + (p - 1) + proe.n1 * (j - 1)) : 0.0;
  };
  for (int p = 1; p <= npg; ++p) {
    const std::string familia(textoMD(epre.p + (p - 1), 8), 8);
    // The second column of EPRE holds the profile. When there is none, eight blanks fill the
    // field.
    const std::string perfil =
        epre.n2 >= 2 ? std::string(textoMD(epre.p + (p - 1) + epre.n1, 8), 8) : std::string(8, ' ');
    // The order follows the headings, not the storage: area (1), the inertias of the principal
    // axes (11 and 12) and those of the local axes X, Y and Z (4, 5 and 6).
    escribe("(1X,A8/1X,A8,1X,I4,6(1PE11.4))",
            {v(familia), v(perfil), v(p), valor(p, 1), valor(p, 11), valor(p, 12), valor(p, 4),
             valor(p, 5), valor(p, 6)});
  }
}

// The control information comes first and the other sections follow in the order of the table. A
// set EscrituraDatos writes them all, whatever the flags say; otherwise each section depends on
// its own flag.
void PemoEscDatos() {
  ParModelo par;
  if (!par.ok()) {
    ErrorIrrecuperable("PemoEscDatos");
    return;
  }
  OrdenesEscDatos& o = OrdenesEscDat;
  const bool todo = EscrituraDatos != 0;
  if (todo || o.control) {
    // The hook may be empty. When set, its part is written ahead of the control information and
    // under the same order.
    if (enganchesListados.parametrosGenerales) enganchesListados.parametrosGenerales();
    informacionControl();
  }
  // Pairs each flag with its function. A new section needs a row here, and its place in the table
  // is its place in the listing. The flags are copied when the table is built, so a section that
  // changes them does not affect this run.
  const struct {
    int bandera;
    void (*seccion)();
  } secciones[] = {{o.numeracion, MENUME},  {o.coordenadas, MECOOR}, {o.restricciones, MEREST},
                   {o.materiales, MEPROM},  {o.propiedades, MEPROE}, {o.elementos, MEELEM},
                   {o.cargas, MECARG},      {o.combinados, MECOMB},  {o.envolventes, MEENVO}};
  for (const auto& s : secciones)
    if (todo || s.bandera) s.seccion();
  // Orders hold for one run. Without this the next call would write the same sections again.
  o = OrdenesEscDatos{};
  EscrituraDatos = 0;
}

}  // namespace korvane

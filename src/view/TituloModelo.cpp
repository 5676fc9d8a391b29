// What a model pane says it shows: the window title naming the load state, the information
// lines of the map in the top left corner and the program's mark in the top right one; and the
// pixel set-up they and the legend share.
#include <algorithm>
#include <cmath>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/kit/kit.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "solvers/solvers.h"
#include "view/vista_interno.h"

namespace korvane {

// Builds the texts that describe the current map and draws them in pixel coordinates over the
// model pane. TextoInfoModel fills the shared TextosModelo, where entry 0 is the window title and
// entries 1 to 9 are the information lines, and TituloModelo writes them out. AltoTituloPrevisto
// runs the same text step without drawing, so the height it foresees agrees with the drawn one
// while the options stay the same. The heights of title and mark are left in VentanaModelo.
// Drawing happens while a PixelesPanel is alive, which changes the GL state and puts it back at
// the end of the scope.
std::array<std::string, 10> TextosModelo;

namespace vista {

// The initialiser list records the outline option, lighting and depth test before the body changes
// them. Both matrix stacks are pushed here and popped in the destructor, so objects of this class
// must end in the reverse order of their creation, as scoped locals do.
PixelesPanel::PixelesPanel()
    : contorno_(OpcionesDibujo.FuenteContorno),
      luz_(gl::IsEnabled(gl::LIGHTING)),
      profundidad_(gl::IsEnabled(gl::DEPTH_TEST)) {
  OpcionesDibujo.FuenteContorno = 0;
  if (luz_) Iluminacion(0);
  gl::Disable(gl::DEPTH_TEST);
  gl::MatrixMode(gl::PROJECTION);
  gl::PushMatrix();
  gl::MatrixMode(gl::MODELVIEW);
  gl::PushMatrix();
  gl::LoadIdentity();
  const auto& v = VentanaModelo;
  kvM_Viewport(v.x0, v.x1, v.y0, v.y1);
  kvM_Ventana2D(v.x0, v.x1, v.y0, v.y1);
}

// The matrices come back before the lighting, so Iluminacion runs under the caller's matrices.
// MODELVIEW is left as the current matrix mode, whatever it was before. Depth test and lighting
// are switched on only if they were on at the start.
PixelesPanel::~PixelesPanel() {
  gl::MatrixMode(gl::PROJECTION);
  gl::PopMatrix();
  gl::MatrixMode(gl::MODELVIEW);
  gl::PopMatrix();
  if (profundidad_) gl::Enable(gl::DEPTH_TEST);
  if (luz_) Iluminacion(1);
  OpcionesDibujo.FuenteContorno = contorno_;
}

}  // namespace vista

namespace {

constexpr const char* NombresDesp[6] = {"Desplazamientos eje X", "Desplazamientos eje Y",
                                        "Desplazamientos eje Z", "Giros eje X",
                                        "Giros eje Y",           "Giros eje Z"};
constexpr const char* NombresFuerzas[6] = {"Fuerzas eje X",  "Fuerzas eje Y",  "Fuerzas eje Z",
                                           "Momentos eje X", "Momentos eje Y", "Momentos eje Z"};
constexpr const char* NombresEsfuerzos[6] = {
    "Esfuerzos axiales",           "Esfuerzos cortantes eje local y", "Esfuerzos cortantes eje local z",
    "Momentos torsores",           "Momentos flectores eje local y",  "Momentos flectores eje local z"};
constexpr const char* NombresTensBarras[6] = {"Tensiones Normales x", "Pandeos plano 1",
                                              "Pandeos plano 2",      "Tensiones tang. xy",
                                              "Tensiones tang. xz",   "Tensiones equiv. VM"};
constexpr const char* NombresTensPlanos[10] = {"Sigma x", "Sigma y", "Tau xy",  "Sigma 1",  "Sigma 2",
                                               "Sigma 3", "Tau Max", "Angulo", "VonMises", "Ener.Def"};
constexpr const char* NombresMateriales[6] = {
    "Módulos de elasticidad longitudinal", "Módulos de elasticidad transversal",
    "Coeficientes de Poisson",             "Pesos específicos",
    "Coeficientes de dilatación térmica",  "Limites elásticos para pandeo"};
constexpr const char* NombresPropiedades[16] = {
    "Areas sección transversal", "Areas efectivas a cortante eje y", "Areas efectivas a cortante eje z",
    "Inercias eje x",            "Inercias eje y",                   "Inercias eje z",
    "Productos de inercia ejes yz", "Módulos torsión eje x",         "Módulos resistentes eje y",
    "Módulos resistentes eje z", "Momentos de inercia ejeP m",       "Momentos de inercia",
    "Anchuras del perfil",       "Alturas del perfil",               "Diámetros exteriores tubo",
    "Espesores tubo"};

// Components count from 1, and an index outside the table gives an empty text instead of reading
// past its end.
template <size_t N>
std::string nombre(const char* const (&tabla)[N], int k) {
  return (k >= 1 && k <= static_cast<int>(N)) ? tabla[k - 1] : std::string();
}
template <size_t N>
std::string unidad(const std::array<std::string, N>& tabla, int k) {
  return (k >= 1 && k <= static_cast<int>(N)) ? std::string(recortaAmbos(tabla[k - 1])) : std::string();
}
std::string u(const std::string& s) { return std::string(recortaAmbos(s)); }

std::string entero(int v, int ancho) {
  std::string t(static_cast<size_t>(ancho), ' ');
  eslii(v, 1, ancho, t);
  return t;
}

// The 80-character title of a load state, when the titles exist (empty otherwise).
bool tituloEstado(int s, std::string& titulo) {
  ParPropietarioMD par("####", "####");
  const vista::ArregloMD t = vista::mira("TIHC");
  if (!t.hay || s < 1 || s > t.n1 || t.n2 < 20) return false;
  titulo.clear();
  for (int w = 1; w <= 20; ++w) titulo.append(textoMD(t.p + (s - 1) + t.n1 * (w - 1), 4), 4);
  return true;
}

}  // namespace

void TextoInfoModel(std::string_view tipo) {
  // Old lines must go first: lineasTitulo counts up to the first blank entry, so a leftover from a
  // longer text would be drawn again.
  for (auto& t : TextosModelo) t.clear();
  const auto& o = OpcionesDibujo;
  const auto& x = ExtensionModelo;
  const auto& c = Contadores;
  const auto& un = etiquetasUnidad;
  const int s = o.EstadoCarga;
  const int NS = c.NECS, NC = c.NECC;
  const std::string es = entero(s, 3);
  std::string& titulo = TextosModelo[0];
  // States are numbered simple first, then combined, then envelopes. With NS = 4 and NC = 2, state
  // 3 is simple, 6 combined and 7 an envelope. An envelope is named only when the stress load
  // state is also beyond NS + NC.
  if (s <= NS)
    titulo = "EC Simple " + es;
  else if (s <= NS + NC)
    titulo = "EC Combinado " + es;
  else if (o.EstadoCargaTensiones > NS + NC)
    titulo = "EC Envolvente " + es;
  if (std::string t; tituloEstado(s, t)) titulo = std::string(recorta(titulo)) + ": " + std::string(recortaAmbos(t));

  int i = 1;
  if (mismaPalabra(Params.TIPAN, "NOLI") && DialogoANL.paso >= 1) {
    // Halved increments near a limit point make more increments than were asked: the count is
    // then said beside the number asked, never as a fraction above one.
    const int hechos = DialogoANL.aceptados, previstos = Params.NINC;
    std::string l = "Análisis No Lineal, incremento de carga:" + entero(hechos, 4) +
                    (hechos <= previstos ? "/" + entero(previstos, 4)
                                         : " (" + std::string(recortaAmbos(entero(previstos, 4))) + " previstos)");
    l = std::string(recorta(l)) + ", iteración:" + entero(DialogoANL.paso, 4);
    std::string f(10, ' ');
    eslir(static_cast<float>(DialogoANL.lambda), 1, 10, 6, f);
    l = std::string(recorta(l)) + ", factor de carga acumulado:" + f;
    TextosModelo[i++] = std::string(recorta(l));
  }
  // Drops a text when the nine lines are used up, which keeps the index inside the array of ten.
  auto linea = [&](const std::string& t) {
    if (i <= 9) TextosModelo[i++] = t;
  };
  const std::string L = u(un.longitud);
  if (mismaPalabra(tipo, "GEOM") || mismaPalabra(tipo, "MATE") || mismaPalabra(tipo, "PROP")) {
    if (mismaPalabra(tipo, "GEOM")) linea("Geometría (" + L + ")");
    if (mismaPalabra(tipo, "MATE"))
      linea(nombre(NombresMateriales, o.IndiceMaterial) + " (" + unidad(un.materiales, o.IndiceMaterial) + ")");
    if (mismaPalabra(tipo, "PROP"))
      linea(nombre(NombresPropiedades, o.IndicePropiedad) + " (" + unidad(un.propiedades, o.IndicePropiedad) + ")");
    // Loads are mentioned only for simple and combined states, not for envelopes.
    if (o.VerCargas && s <= NS + NC)
      linea("Cargas aplicadas (" + u(un.fuerza) + ", " + L + ", " + u(un.momento) + ")");
  } else if (mismaPalabra(tipo, "DESP")) {
    // A component below 1 stands for the length of the displacement vector, whose unit is that of
    // length.
    const int k = x.componenteDesp;
    if (k >= 1)
      linea(nombre(NombresDesp, k) + " (" + unidad(un.desplazamientos, k) + ")");
    else
      linea("Desplazamientos |D| (" + L + ")");
  } else if (mismaPalabra(tipo, "FUNU")) {
    const int k = x.componenteFunu;
    linea("Fuerzas en nudos: " + nombre(NombresFuerzas, k) + " (" + unidad(un.fuerzasNodales, k) + ")");
  } else if (mismaPalabra(tipo, "REAC")) {
    const int k = ModeloDibujo.ComponenteReac;
    linea("Reacciones: " + nombre(NombresFuerzas, k) + " (" + unidad(un.fuerzasNodales, k) + ")");
  } else if (mismaPalabra(tipo, "ESFU")) {
    const int k = x.componenteEsfu;
    // Energy per unit volume has the dimensions of a stress, so the stress unit serves here.
    if (c.hayBNAE && !c.hayBNRE && k == 2)
      linea("Densidad de energía de deformación (" + u(un.tension) + ")");
    else if (k == 1)
      linea(nombre(NombresEsfuerzos, k) + " (" + unidad(un.esfuerzos, k) + ", tracción +)");
    else
      linea(nombre(NombresEsfuerzos, k) + " (" + unidad(un.esfuerzos, k) + ")");
  } else if (mismaPalabra(tipo, "TENS")) {
    const int k = x.componenteTens;
    // The same component number names different results in the two tables: 4 is \"Sigma 1\" in the
    // first and \"Tensiones tang. xy\" in the second.
    if (c.hayEPTP || c.hayEPDP)
      linea(nombre(NombresTensPlanos, k) + " (" + u(un.tension) + ")");
    else
      linea(nombre(NombresTensBarras, k) + " (" + u(un.tension) + ")");
  } else if (mismaPalabra(tipo, "REST")) {
    int ival = 0;
    double rval = 0;
    std::string clase;
    // When the query fails, the process state is set to 1 and the function returns early: the
    // title and any nonlinear line stay, but neither the restriction line nor the amplification
    // factor is added.
    if (inf_rests(1, 0, "TIPR", ival, rval, clase) != 0) {
      AVISOT("SEGUIR", "En TextoInfoModel");
      EstadoProceso = 1;
      return;
    }
    linea(mismaPalabra(rellena(clase, 4), "PAND") ? "Restricciones de tensión/pandeo" : "Restricciones de tensión");
  }
  // The factor whole, as the dialog shows it: a truncated one (244 for 244.923, asterisks
  // beyond four digits) would not be the factor drawn.
  if (x.FactorDeformada > 0) linea("Factor de amplificación de desplazamientos: " + TextoFactorDeformada(x.FactorDeformada));
}

namespace {

// The information lines that the title writes, and the band they take at the top of the pane:
// the first line 15 pixels down, one every 18, half a line below the last.
int lineasTitulo() {
  // Stops at the first blank line, so anything after a gap is neither drawn nor counted.
  int n = 0;
  while (n < 9 && !recortaAmbos(TextosModelo[n + 1]).empty()) ++n;
  return n;
}
// Three lines take 15 + 54 + 7.5 = 76.5 pixels; with none the band is still 22.5.
float altoTitulo(int lineas) { return 15.0f + 18.0f * static_cast<float>(lineas) + 7.5f; }

}  // namespace

void TituloModelo() {
  auto& v = VentanaModelo;
  vista::PixelesPanel pixeles;
  const float H = std::trunc(v.y1 - v.y0);
  // Guards the division by H below. On this early return altoTitulo keeps its former value.
  if (H <= 0) return;
  // The font height is given as a fraction of the pane: 15 pixels in a pane 600 high is 0.025.
  kvM_creaFuente(3, OpcionesDibujo.ColorTitulo, 1, 4, 0.0f, 15.0f / H, 0.45f);
  // The texts must be rebuilt before the window title and the lines are written, since both read
  // TextosModelo.
  TextoInfoModel(TipoMapaDibujo());
  const int panel = PanelActual();
  // Panes count from 1 and their window handles from 0; a pane without a positive handle gets no
  // window title, though its lines are still drawn.
  if (panel >= 1 && panel <= 4 && Mp_Ventanas.hModelo[panel - 1] > 0) {
    const std::string n(recorta(entero(panel, 2)));
    kit::tituloVentana(Mp_Ventanas.hModelo[panel - 1], "Modelo (v" + n + ") - " + TextosModelo[0]);
  }
  const float x = v.x0 + 15.0f * 0.45f;
  float y = v.y1 - 15.0f;
  for (int i = 1; i <= lineasTitulo(); ++i) {
    kvM_Texto2D(x, y, TextosModelo[i], static_cast<int>(TextosModelo[i].size()));
    y -= 18.0f;
  }
  v.altoTitulo = altoTitulo(lineasTitulo());
}

// Also rewrites TextosModelo, so texts placed there earlier are lost.
float AltoTituloPrevisto() {
  TextoInfoModel(TipoMapaDibujo());
  return altoTitulo(lineasTitulo());
}

void MarcaModelo() {
  auto& v = VentanaModelo;
  vista::PixelesPanel pixeles;
  const float H = std::trunc(v.y1 - v.y0);
  if (H <= 0) return;
  const float alto = 33.0f;
  kvM_creaFuente(31, VERDE_M, 3, 4, 0.0f, alto / H, 0.5f);
  // The first letter starts 24.75 pixels from the right edge and 28.05 below the top. The second
  // goes 19.8 further right, with its own font call because the colour is set there.
  const float x = v.x1 - 1.5f * 0.5f * alto, y = v.y1 - 0.85f * alto;
  kvM_Texto2D(x, y, "k", 1);
  kvM_creaFuente(31, CIANO_M, 3, 4, 0.0f, alto / H, 0.5f);
  kvM_Texto2D(x + 1.2f * 0.5f * alto, y, "v", 1);
  // 57.75 pixels.
  v.altoMarca = 1.75f * alto;
}

std::string LINFODIO() {
  ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
  std::string cabg;
  double fobj = 0;
  int existe = 0;
  // The order of the tests matters: existe is looked at only after EXISTE succeeds, and the
  // heading is read only if it is there. Any failure gives an empty line.
  if (EXISTE("CABG", existe) != 0 || !existe || LECMDA1("CABG", cabg) != 0) return "";
  const bool ingles = Idioma == 2;
  std::string l = std::string(recorta(cabg)) + (ingles ? "  Iteration:" : "  Iteración:") +
                  rt::formatea1("I4", {static_cast<long long>(NITOPT)});
  // The objective function is optional: if it is absent or cannot be read, the heading and
  // iteration number are returned alone.
  if (EXISTE("FOBJ", existe) == 0 && existe && LECMDD1("FOBJ", fobj) == 0)
    l += (ingles ? "  Objective function:" : "  Función objetivo:") + rt::formatea1("E14.6", {fobj});
  return l;
}

}  // namespace korvane

// What the model view fills in the frame: its start-up, load and shut-down steps, the commands
// of the drawing options, views and selection, and the messages of the model windows.
#include <algorithm>
#include <sstream>

#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "info/seleccion.h"
#include "memory/memory.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

namespace {

void redibuja() { RedibujaModelo(); }

void alterna(int& bandera) { bandera = bandera ? 0 : 1; }

// A drawing option switched by its command, then the picture drawn again.
void orden(int numero, std::function<void()> cambio) {
  RegistraOrden(numero, [cambio = std::move(cambio)](RegistroMensaje&) {
    cambio();
    redibuja();
    MarcasMenusDibujo();
  });
}

void vistaConNombre(const char* nombre) {
  OpcionesDibujo.NombreVista = rellena(nombre, 16);
  CamaraPendiente = 1;
}

// Load states cycle over every state of the model.
void cicla(int& estado, int paso) {
  const int n = std::max(1, NHC());
  estado += paso;
  if (estado > n) estado = 1;
  if (estado < 1) estado = n;
}

void limpiaModelo() {
  auto& o = OpcionesDibujo;
  auto& e = EstadoInterfaz;
  o.VerCargas = o.ValoresCargas = o.ValoresResultados = 0;
  o.NumerosPuntos = o.NumerosLineas = o.NumerosPoligonos = 0;
  o.EtiquetasPuntos = o.EtiquetasLineas = o.EtiquetasPoligonos = 0;
  e.numerarNudos = e.numerarElementos = e.etiquetarNudos = e.etiquetarElementos = 0;
  o.EjesModelo = o.VerEjesElementos = o.VerRestricciones = 0;
  o.DiagramasLineales = o.DiagramasSolidos = 0;
  o.LineasGraduadas = 1;
  ExtensionModelo.FactorDeformada = 0;
  o.FactorPerfiles = 1.0f;
  o.FactorMargen = o.FactorMargenInicial;
  ActMenusDibujo("DesactivarModeloDibujo");
  e.iluminacion = 0;
}

void vistaInicial() {
  auto& o = OpcionesDibujo;
  o.NombreVista = o.NombreVistaInicial;
  ExtensionModelo.FactorDeformada = 0;
  o.FactorPerfiles = 1.0f;
  o.FactorMargen = o.FactorMargenInicial;
  o.ReajustarVista = 1;
  CamaraPendiente = 1;
  EstadoInterfaz.recalculaCaja = 1;
}

std::vector<int> numeros(const std::string& texto) { return vista::numerosDeTexto(texto); }

void guardaLista(const char* nombre, const std::vector<int>& v) {
  // The list before, if there is one, goes; when there is none the store says so in the warnings
  // and nothing is lost.
  static_cast<void>(BORRA(nombre));
  if (v.empty()) return;
  int inicio = 0;
  if (CREA(nombre, "E", static_cast<int>(v.size()), 1, 1, inicio) != 0) return;
  // A list half written is none: the store has said why (the list was just made, so it goes).
  if (ESCMDE(nombre, v) != 0) static_cast<void>(BORRA(nombre));
}

// A map chosen: the frame's map type and its component, the legend shown for a map by value,
// the model drawn again. A map that cannot be built (no results yet) leaves the one before.
void eligeMapa(const char* tipo, int componente) {
  auto& e = EstadoInterfaz;
  auto& o = OpcionesDibujo;
  auto& x = ExtensionModelo;
  const std::string antes = e.TipoMapa;
  const std::string t = tipo;
  e.TipoMapa = t;
  if (!o.VerCargas) o.MapaAtributos = t;
  if (t == "DESP") x.componenteDesp = componente;
  if (t == "FUNU") x.componenteFunu = componente;
  if (t == "REAC") ModeloDibujo.ComponenteReac = componente;
  if (t == "ESFU") x.componenteEsfu = componente;
  if (t == "TENS") x.componenteTens = componente;
  if (t != "GEOM") o.VerRango = 1;
  RedibujaModelo();
  if (EstadoProceso != 0 && antes != t) {
    e.TipoMapa = antes;
    if (!o.VerCargas) o.MapaAtributos = antes;
    const int estado = EstadoProceso;
    EstadoProceso = 0;
    RedibujaModelo();
    EstadoProceso = estado;
  }
  MarcasMenusDibujo();
}

void mapaCiclico(const char* tipo, int& indice, int n) {
  if (mismaPalabra(EstadoInterfaz.TipoMapa, tipo))
    indice = indice % n + 1;
  else
    indice = std::clamp(indice, 1, n);
  eligeMapa(tipo, indice);
}

// The result-map commands: numbers of the view's own outside the menus' ranges.
void ordenMapa(RegistroMensaje& r) {
  const int n = r.comando;
  if (n == OrdenMapaGeometria) return eligeMapa("GEOM", 0);
  if (n >= OrdenMapaDesplazamientos && n <= OrdenMapaDesplazamientos + 6)
    return eligeMapa("DESP", n - OrdenMapaDesplazamientos);
  if (n > OrdenMapaFuerzasNudos && n <= OrdenMapaFuerzasNudos + 6) return eligeMapa("FUNU", n - OrdenMapaFuerzasNudos);
  if (n > OrdenMapaReacciones && n <= OrdenMapaReacciones + 6) return eligeMapa("REAC", n - OrdenMapaReacciones);
  if (n > OrdenMapaEsfuerzos && n <= OrdenMapaEsfuerzos + 6) return eligeMapa("ESFU", n - OrdenMapaEsfuerzos);
  if (n > OrdenMapaTensiones && n <= OrdenMapaTensiones + 10) return eligeMapa("TENS", n - OrdenMapaTensiones);
  if (n == OrdenMapaRestricciones) return eligeMapa("REST", 0);
  if (n == OrdenMapaDiseno) return eligeMapa("DISE", 0);
  OrdenNoDisponible(n);
}

void registraOrdenes() {
  auto& o = OpcionesDibujo;
  auto& e = EstadoInterfaz;
  orden(40300, [&] {
    alterna(o.VerCargas);
    static std::string antes = "GEOM";
    if (o.VerCargas) {
      antes = o.MapaAtributos;
      o.MapaAtributos = "CARG";
    } else {
      o.MapaAtributos = antes;
    }
  });
  orden(40336, [&] {
    alterna(o.ValoresCargas);
    o.ValoresResultados = o.ValoresCargas;
  });
  orden(40299, [&] { o.DiagramasLineales = 1, o.DiagramasSolidos = 0, o.LineasGraduadas = 0; });
  orden(40297, [&] { o.DiagramasSolidos = 1, o.DiagramasLineales = 0, o.LineasGraduadas = 0; });
  orden(40263, [&] { o.LineasGraduadas = 1, o.DiagramasLineales = 0, o.DiagramasSolidos = 0; });
  orden(40023, [&] { alterna(o.MallaPuntos); });
  orden(40245, [&] { alterna(o.EjesModelo); });
  orden(40252, [&] { alterna(o.VerEjesElementos); });
  orden(40125, [&] { alterna(o.VerRestricciones); });
  orden(OrdenEtiquetasRestricciones, [&] { alterna(o.EtiquetasRestricciones); });
  RegistraOrden(OrdenListasNumeracion, [](RegistroMensaje&) { dia_NumerarModelos(); });
  orden(4027, [&] { alterna(o.NudosSolidos); });
  orden(40332, [&] { alterna(o.MallaImplosionada); });
  orden(40141, [&] {
    alterna(o.MallaElementos);
    o.BordesSolidos = o.MallaElementos;
  });
  orden(40209, [&] {
    ActMenusDibujo("DesactivarModeloDibujo");
    e.modeloLineas = 0;
    e.modeloSolido = 1;
    o.BordesSolidos = 0;
  });
  orden(40237, [&] {
    ActMenusDibujo("DesactivarModeloDibujo");
    e.modeloLineas = 0;
    e.solidoConAristas = 1;
    o.BordesSolidos = 1;
  });
  orden(40123, [&] { alterna(o.VerNoDeformada); });
  RegistraOrden(40116, [](RegistroMensaje&) { dia_Deformada(); });
  RegistraOrden(40110, [](RegistroMensaje&) { dia_ColoresVista(true); });
  RegistraOrden(40260, [](RegistroMensaje&) { dia_ColoresVista(false); });
  orden(40250, [&] { alterna(o.VerRango); });
  orden(4005, [&] { alterna(e.numerarNudos), o.NumerosPuntos = e.numerarNudos; });
  orden(4003, [&] { alterna(e.numerarElementos), o.NumerosLineas = e.numerarElementos; });
  orden(4006, [&] { alterna(e.numerarElementos), o.NumerosPoligonos = e.numerarElementos; });
  orden(4010, [&] { alterna(e.etiquetarNudos), o.EtiquetasPuntos = e.etiquetarNudos; });
  orden(4009, [&] { alterna(e.etiquetarElementos), o.EtiquetasLineas = e.etiquetarElementos; });
  orden(4011, [&] { alterna(e.etiquetarElementos), o.EtiquetasPoligonos = e.etiquetarElementos; });
  orden(40290, [&] {
    alterna(o.PunteroNudos);
    o.PunteroElementos = o.PunteroNudos;
    kit::mensajesMovimiento(o.PunteroNudos != 0);
    if (!o.PunteroNudos) OlvidaMostrados();
  });
  // What button 1 drags in a pane: a selection window, a zoom window (each command again
  // leaves it); the shape of the selection window.
  for (const auto& [numero, modo] : {std::pair{OrdenVentanaSeleccion, 1}, std::pair{OrdenVentanaZoom, 2}})
    RegistraOrden(numero, [modo = modo](RegistroMensaje&) {
      ModosRaton.ventana = ModosRaton.ventana == modo ? 0 : modo;
      EstadoInterfaz.modosRaton.fill(0);
      MarcasMenusDibujo();
    });
  RegistraOrden(OrdenVentanaEliptica, [](RegistroMensaje&) {
    auto& v = EstadoInterfaz.ventanaSeleccion;
    v = mismaPalabra(v, "Eliptica") ? "Rectangular" : "Eliptica";
    MarcasMenusDibujo();
  });
  orden(OrdenTriedroEsquina, [&] { alterna(o.TriedroEsquina); });
  orden(4025, limpiaModelo);
  orden(40099, [&] { o.Ortogonal = 1; });
  orden(40160, [&] { o.Ortogonal = 0; });
  orden(40058, vistaInicial);
  orden(40311, [] { vistaConNombre("VistaXYZ1"); });
  orden(20022, [] { vistaConNombre("VistaXYZ2"); });
  orden(20023, [] { vistaConNombre("VistaXYZ3"); });
  orden(20024, [] { vistaConNombre("VistaXYZ4"); });
  orden(40334, [&] { o.FactorPerfiles = 1.0f; });
  for (int n : {40312, 40315})
    RegistraOrden(n, [n, &o, &e](RegistroMensaje&) {
      if (!(e.modeloSolido || e.solidoConAristas || e.modeloAlambre || e.modeloPuntos)) return;
      if (n == 40312)
        o.FactorPerfiles = std::max(0.01f, o.FactorPerfiles / 1.2f);
      else
        o.FactorPerfiles *= 1.2f;
      DibujoModelo();
    });
  // The load state of every map steps together: the drawing, the title and the element maps
  // show one state.
  for (const auto& [numero, paso] : {std::pair{40180, -1}, std::pair{40206, 1}, std::pair{4024, 0}})
    orden(numero, [&o, paso = paso] {
      const int antes = o.EstadoCarga;
      if (paso == 0)
        o.EstadoCarga = 1;
      else
        cicla(o.EstadoCarga, paso);
      o.EstadoCargaEsfuerzos = o.EstadoCargaTensiones = o.EstadoCarga;
      SigueFactorDeformada(antes, o.EstadoCarga);
    });
  // The property and material maps: the first command shows the map with the value in force,
  // each further one the next value of the property sets (16 named) or of the materials (6).
  orden(40155, [&] { mapaCiclico("PROP", o.IndicePropiedad, 16); });
  orden(40168, [&] { mapaCiclico("MATE", o.IndiceMaterial, 6); });
  RegistraOrden(40131, [](RegistroMensaje&) { eligeMapa("ESFU", 1); });
  orden(40328, [&] {
    alterna(o.GamaGrises);
    PaletaModelo();
  });
  orden(40331, [&] { alterna(o.ColoresSuavizados); });
  orden(40305, [] {
    ColoresIniciales();
    PaletaModelo();
  });
  // Selection.
  orden(OrdenSeleccionarTodo, [] {
    actSelecNudos("SelT", nullptr, 0);
    actSelecElementos("SelT", nullptr, 0);
    actSelecNudos("DibT", nullptr, 0);
    actSelecElementos("DibT", nullptr, 0);
  });
  orden(OrdenAnularSeleccion, [] {
    actSelecNudos("Sel0", nullptr, 0);
    actSelecElementos("Sel0", nullptr, 0);
  });
  orden(OrdenInvertirSeleccion, [] {
    actSelecNudos("InvertirSeleccion", nullptr, 0);
    actSelecElementos("InvertirSeleccion", nullptr, 0);
  });
  orden(OrdenSeleccionPrecedente, [] {
    actSelecNudos("SeleccionPrecedente", nullptr, 0);
    actSelecElementos("SeleccionPrecedente", nullptr, 0);
  });
  RegistraOrden(OrdenMostrarSeleccionado, [](RegistroMensaje&) {
    if (!HayElemsSel) {
      AVISOT("ATENCION", "No hay elementos seleccionados");
      return;
    }
    incSelecNudosDep();
    actSelecNudos("SeleccionADibujo", nullptr, 0);
    actSelecElementos("SeleccionADibujo", nullptr, 0);
    actSelecNudos("Sel0", nullptr, 0);
    actSelecElementos("Sel0", nullptr, 0);
    EstadoInterfaz.seleccionMostrada = 1;
    redibuja();
  });
  RegistraOrden(OrdenSeleccionPartes, [](RegistroMensaje&) {
    kit::cargaDialogo(DialogoSeleccionPartes);
    if (kit::muestraDialogo(DialogoSeleccionPartes, 10) != 10) return;
    std::string p1, p2;
    if (COGPREF(p1, p2) != 0) return;
    const char* nombres[4] = {"NudosS", "ElemsS", "PropsS", "MatsS"};
    for (int k = 0; k < 4; ++k)
      guardaLista(nombres[k], numeros(kit::campoTexto(DialogoSeleccionPartes, k + 1)));
    actSelecNudos("MemD", nullptr, 0);
    actSelecElementos("MemD", nullptr, 0);
    if (PONPREF(p1, p2) != 0) {
      EstadoProceso = 1;
      return;
    }
    redibuja();
  });
  // Keys and buttons: what the cursor keys and a drag with the first button do.
  const std::pair<int, int> modos[] = {{OrdenGirarModelo, 1}, {OrdenDesplazarModelo, 2},
                                       {OrdenAmpliarModelo, 3}};
  for (const auto& [numero, modo] : modos)
    RegistraOrden(numero, [modo = modo](RegistroMensaje&) {
      ModosRaton.teclas = modo;
      ModosRaton.botones[1] = modo;
      EstadoInterfaz.modosRaton.fill(0);
      EstadoInterfaz.modosRaton[modo == 1 ? 0 : modo == 3 ? 1 : 2] = 1;
      MarcasMenusDibujo();
    });
}

}  // namespace

void RegistraVista() {
  RegistraDibujosMotor();
  FijaPaso("ColoresIniciales", [](const std::string&) {
    ColoresIniciales();
    return 0;
  });
  FijaPaso("IniVistaModelo", [](const std::string&) {
    IniVistaModelo();
    PaletaModelo();
    return 0;
  });
  // Without the window set of a backend, a loaded model gets one model pane.
  if (!PasoFijado("Ventanas"))
    FijaPaso("Ventanas", [](const std::string&) {
      if (Mp_Ventanas.iMCount == 0) {
        const kit::Ventana v = kit::abreVentana("Modelo");
        Mp_Ventanas.hModelo[0] = v;
        Mp_Ventanas.iMCount = 1;
        Mp_Ventanas.modeloAbierto = 1;
        kit::seleccionaVentana(kit::VentanaPrincipal);
      }
      return 0;
    });
  // At the end of a load (the data file named) the view of the new model starts afresh:
  // options, modes and selection as at start-up, the view chosen from the model. Asked by the
  // window set (a new layout, a resize) it only draws again.
  // When a long command ends, what its cycles owed to the pane. A picture that fails (a model
  // too large for the drawing's arrays) does not fail the command, whose drawer said why.
  FijaPaso("DibujosDebidos", [](const std::string&) {
    if (!RedibujoDebido()) return 0;
    RedibujoDebido() = false;
    const int estado = EstadoProceso;
    RedibujaModeloAlVerlo();
    if (EstadoProceso != 10) EstadoProceso = estado;
    return 0;
  });
  FijaPaso("RedibujaModelo", [](const std::string& archivo) {
    if (!archivo.empty()) IniVistaModelo();
    RedibujaModeloAlVerlo();
    return EstadoProceso == 0 ? 0 : 1;
  });
  FijaPaso("DimVentanaModelo", [](const std::string& ventana) {
    int v = 0;
    for (char c : ventana)
      if (c >= '0' && c <= '9') v = 10 * v + (c - '0');
    if (const int panel = PanelDeVentana(v)) DimVentanaModelo(panel);
    return 0;
  });
  FijaPaso("LiberaGL", [](const std::string&) {
    gl::LiberaGL();
    return 0;
  });
  // Every new context keeps the base matrix that the view transform goes back to.
  gl::fijaInicioContexto([] {
    gl::MatrixMode(gl::MODELVIEW);
    gl::LoadIdentity();
    gl::PushMatrix();
  });
  FijaManejadorVentanaModelo([](RegistroMensaje& r, int tipo) {
    if (!ModeloDibujable) return;
    const auto& o = OpcionesDibujo;
    const bool arrastre = std::any_of(EstadoInterfaz.modosRaton.begin(), EstadoInterfaz.modosRaton.end(),
                                      [](int m) { return m != 0; });
    const bool apunta = (o.PunteroNudos || o.PunteroElementos) && !arrastre;
    static int pulsadoX = -1, pulsadoY = -1;
    switch (tipo) {
      case 1: TeclaModelo(tipo, r); break;
      case 4:
        EstadoTeclasRaton(tipo, r);
        // Button 1 drags a window when a window mode is on: the rubber band takes the release.
        if (r.valor == 1 && !arrastre && ModosRaton.ventana == 1) {
          SeleccionVentana(tipo, r);
          break;
        }
        if (r.valor == 1 && !arrastre && ModosRaton.ventana == 2) {
          ZoomVentana(tipo, r);
          break;
        }
        if (r.valor == 1) pulsadoX = r.x, pulsadoY = r.y;
        BotonRatonModelo(tipo, r);
        break;
      case 5: {
        EstadoTeclasRaton(tipo, r);
        BotonRatonModelo(tipo, r);
        // A click where the button went down picks what the pointer shows.
        if (r.valor == 1 && apunta && std::abs(r.x - pulsadoX) <= 50 && std::abs(r.y - pulsadoY) <= 50) {
          int clase = 0, numero = 0;
          SeleccionPunto("Seleccionar", r, clase, numero);
        }
        pulsadoX = pulsadoY = -1;
        break;
      }
      case 6: {
        bool boton = false;
        for (int b = 1; b <= 3; ++b) boton = boton || EstadoRaton.pulsado[b];
        if (boton) {
          MueveRatonModelo(tipo, r);
        } else if (apunta) {
          int clase = 0, numero = 0;
          SeleccionPunto("Mover", r, clase, numero);
        }
        break;
      }
      default: break;
    }
  });
  registraOrdenes();
  RegistraCapasModelo();
  // What a full drawing of a pane draws around the model and over it.
  FijaPasoDibujo("AtributosDibujo", [](std::string_view, std::string_view) { AtributosDibujo(); });
  FijaPasoDibujo("MarcaModelo", [](std::string_view, std::string_view) { MarcaModelo(); });
  FijaPasoDibujo("TituloModelo", [](std::string_view, std::string_view) { TituloModelo(); });
  FijaPasoDibujo("RangoCol", [](std::string_view, std::string_view) { RangoCol(); });
  FijaPasoDibujo("MNUMPU", [](std::string_view m1, std::string_view m2) { MNUMPU(m1, m2); });
  FijaPasoDibujo("MNUMEL", [](std::string_view m1, std::string_view m2) { MNUMEL(m1, m2); });
  FijaPasoDibujo("RepRestriccionesNudos", [](std::string_view, std::string_view) { RepRestriccionesNudos(); });
  FijaDespachadorMapas(ordenMapa);
}

namespace vista {

std::vector<int> numerosDeTexto(const std::string& texto) {
  std::vector<int> r;
  std::string t = texto;
  for (char& c : t)
    if (c == ',' || c == ';') c = ' ';
  std::istringstream in(t);
  int v = 0;
  while (in >> v) r.push_back(v);
  return r;
}

}  // namespace vista

}  // namespace korvane

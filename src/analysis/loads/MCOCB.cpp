// Equivalent loads of the bar loads and thermal loads of one load state: the walk over the
// groups and the sorted loads, the loads on truss bars and on frame bars, and the lists of
// loaded bars with their fixed-end forces.
#include <algorithm>
#include <functional>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/elements/frame/barra_comun.h"
#include "analysis/elements/frame/barras.h"
#include "analysis/loads/cargas.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using namespace analisis;
using barras::DatosBarra;
using barras::GrupoBarras;

namespace {

const char* const kCab = " ** ERROR ** en datos para analisis";

// The two kinds of loads along bars.
struct Clase {
  bool termica = false;
  std::string n, f;  // NBnn / FBnn or NTnn / FTnn
  int filasN = 2;     // rows of NB (element, code) or NT (element)
  int s = 0;
  std::string vc;
  int elemento(int k) const { return E(busca(n))[filasN * (k - 1)]; }
};

// The list of loaded bars of one kind (truss "A", frame "R") as the walk grows it.
struct Lista {
  std::string nombres, fuerzas;  // NAnn / FAnn, NRnn / FRnn
  int filas = 2;                 // 2 axial values or 12 fixed-end forces
  int* n = nullptr;
  int* capacidad = nullptr;
};

// Entry of element e in the list (created on the first bar met); -1 after the message of a
// full list.
int entrada(const Lista& l, int e, const Clase& c, bool rigidas) {
  const int p = entradaBarraCargada(e, E(busca(l.nombres)), D(busca(l.fuerzas)), l.filas, *l.n,
                                    *l.capacidad);
  if (p < 0)
    errores({" ** ERROR ** En datos para analisis",
             (rigidas ? "    Numero de barras rigidas cargadas" : "    Numero de barras articuladas cargadas") +
                 std::string(" fuera de rango (") + ent(*l.n + 1) + ")",
             "    Para el estado " + ent(c.s) + " (con " + ent(*l.capacidad) + " cargas)"});
  return p;
}

// Axial force of a temperature change of the bar: E A Alfa dT; false after its message.
bool axilTermico(const DatosBarra& d, double dt, double& axil) {
  SeccionBarraRigida s;
  double alfa = 0.0;
  if (!barras::seccionBarra(d, s, &alfa)) return false;
  axil = s.E * s.A * alfa * dt;
  return true;
}

// The element of the next load of the group (the cursor k advanced), or 0 after the message of
// an element below the group's range.
int siguienteCarga(const GrupoBarras& g, const Clase& c, int& k, bool rigidas) {
  const int e = c.elemento(k + 1);
  if (e < g.primero) {
    const char* texto = !c.termica ? "    Barra cargada fuera de rango ("
                        : rigidas  ? "    Carga termica en elemento fuera de rango ("
                                   : "    Carga termica sobre barra fuera de rango (";
    errores({kCab, texto + ent(e) + ")",
             "    Para el grupo " + ent(g.numero) + ", y el estado " + ent(c.s)});
    return 0;
  }
  ++k;
  return e;
}

// Loads k+1, ... of one truss group; 0 done, 1 failed.
int cargasArticuladas(const GrupoBarras& g, const Clase& c, int& k, int n, const Lista& l) {
  while (k < n && c.elemento(k + 1) <= g.ultimo) {
    const int e = siguienteCarga(g, c, k, false);
    if (e == 0) return 1;
    double extremos[2];  // axial fixed-end forces at i and at j
    DatosBarra d;
    if (!barras::leeBarra(g, e, d)) return 1;
    if (c.termica) {
      double axil = 0.0;
      if (!axilTermico(d, D(busca(c.f))[k - 1], axil)) return 1;
      extremos[0] = axil;
      extremos[1] = -axil;
    } else {
      const int codigo = E(busca(c.n))[2 * (k - 1) + 1];
      if (codigo >= 1 && codigo <= 5) {
        errores({kCab, "    Tipo de carga en barra fuera de rango (" + ent(codigo) + ")",
                 "    Para la barra" + ent(e) + ", del grupo " + ent(g.numero) +
                     ", y el estado " + ent(c.s)});
        return 1;
      }
      if (codigo != kFuerzasEmpotramiento) {
        errores({kCab, "    Tipo de carga en barra no definido (" + ent(codigo) + ")",
                 "    Para la barra de nudos articulados" + ent(e) + ", del grupo " +
                     ent(g.numero) + ", y el estado " + ent(c.s)});
        return 1;
      }
      const double* fb = D(busca(c.f)) + 12 * (k - 1);
      extremos[0] = fb[0];
      extremos[1] = fb[6];
    }
    double dc[3], longitud = 0.0;
    if (!barras::direccionBarra(d, dc, longitud)) return 1;
    const int p = entrada(l, e, c, false);
    if (p < 0) return 1;
    // The axial forces of the clamps, turned to global axes with the opposite sign.
    int ml[12];
    barras::ecuacionesBarra(d, ml);
    double* vc = D(busca(c.vc));
    for (int a = 0; a < 2; ++a)
      for (int j = 0; j < 3; ++j) {
        const int q = ml[6 * a + j];
        if (q > 0) vc[q - 1] -= dc[j] * extremos[a];
      }
    double* fa = D(busca(l.fuerzas)) + 2 * p;
    fa[0] += extremos[0];
    fa[1] += extremos[1];
  }
  return 0;
}

// The fixed-end forces f of frame bar d (local axes; axes r, section s): condensed by its
// releases, their equivalent loads added to the state's load vector and the forces added to the
// bar's entry of the list. 0 done, 1 failed after the message.
int aplicaEmpotramiento(const DatosBarra& d, const SeccionBarraRigida& s, double longitud,
                        const double* r, double* f, const Clase& c, const Lista& l) {
  const int e = d.elemento;
  const int p = entrada(l, e, c, true);
  if (p < 0) return 1;
  if (d.mascaraI != 0 || d.mascaraJ != 0) {
    // The clamp forces of the bar with its releases: condensed with its elastic stiffness.
    double k12[144];
    if (rigidezLocalBarraRigida(s, longitud, false, 0.0, true, k12) != 0) return 1;
    if (condensaLiberaciones(k12, f, d.mascaraI, d.mascaraJ, nullptr) != 0) {
      avisos("ERROR",
             {" ** ERROR ** en datos para el análisis",
              "    Posibilidad de movimiento de solido rigido", "    Para el elemento:" + ent(e, 5)},
             50);
      EstadoProceso = 1;
      return 1;
    }
  }
  int ml[12];
  barras::ecuacionesBarra(d, ml);
  sumaCargasEquivalentes(r, f, ml, D(busca(c.vc)));
  double* fr = D(busca(l.fuerzas)) + 12 * p;
  for (int i = 0; i < 12; ++i) fr[i] += f[i];
  return 0;
}

// The shear parameters of the bar's two bending planes.
double phiY(const SeccionBarraRigida& s, double L) { return parametroCortante(s.E * s.Iz, s.G * s.Ay, L); }
double phiZ(const SeccionBarraRigida& s, double L) { return parametroCortante(s.E * s.Iy, s.G * s.Az, L); }

// The list of loaded bars made when the first bar is met; false after a store failure.
bool abreLista(const Lista& l, const ListasCargadas& listas, const char* rutina) {
  if (*l.n != 0) return true;
  *l.capacidad = std::max(listas.E, 1);
  return creaC(l.fuerzas, "D", l.filas, *l.capacidad, 1, rutina) &&
         creaC(l.nombres, "E", *l.capacidad, 1, 1, rutina);
}

// A list left empty is deleted again; false after a store failure.
bool cierraListaVacia(const Lista& l, const char* rutina) {
  if (*l.n == 0 && (BORRA(l.fuerzas) != 0 || BORRA(l.nombres) != 0)) {
    ErrorIrrecuperable(rutina);
    return false;
  }
  return true;
}

// Loads k+1, ... of one frame group; 0 done, 1 failed.
int cargasRigidas(const GrupoBarras& g, const Clase& c, int& k, int n, const Lista& l) {
  while (k < n && c.elemento(k + 1) <= g.ultimo) {
    const int e = siguienteCarga(g, c, k, true);
    if (e == 0) return 1;
    DatosBarra d;
    if (!barras::leeBarra(g, e, d)) return 1;
    double r[9], longitud = 0.0, f[12];
    SeccionBarraRigida s;
    double alfa = 0.0;
    if (c.termica) {
      if (barras::ejesBarra(g, d, r, longitud) != FalloEjes::Ninguno) return 1;
      if (!barras::seccionBarra(d, s, &alfa)) return 1;
      fuerzasEmpotramientoTermicas(s.E * s.A * alfa * D(busca(c.f))[k - 1], f);
    } else {
      const int codigo = E(busca(c.n))[2 * (k - 1) + 1];
      if (codigo < 1 || codigo > 6) {
        errores({kCab, "    Tipo de carga en barra fuera de rango (" + ent(codigo) + ")",
                 "    Para la barra" + ent(e) + ", del grupo " + ent(g.numero) +
                     ", y el estado " + ent(c.s)});
        return 1;
      }
      if (barras::ejesBarra(g, d, r, longitud) != FalloEjes::Ninguno) return 1;
      if (!barras::seccionBarra(d, s)) return 1;
      double fb[12];
      std::copy_n(D(busca(c.f)) + 12 * (k - 1), 12, fb);
      if (fuerzasEmpotramiento(codigo, fb, longitud, f, phiY(s, longitud), phiZ(s, longitud)) ==
          FalloCarga::PosicionIncoherente) {
        avisos("SEGUIR",
               {" En datos para analisis (cocbr)",
                "   Carga en la barra: " + ent(e, 6) + " incoherente",
                "   Estado de carga:" + ent(c.s, 6),
                "   Distancia a nudo inicial:" + num(fb[6], "F10.3"),
                "   Distancia a nudo final:  " + num(fb[7], "F10.3"),
                "   Longitud:                " + num(longitud, "F10.3")},
               50);
        EstadoProceso = 1;
        return 1;
      }
    }
    if (aplicaEmpotramiento(d, s, longitud, r, f, c, l) != 0) return 1;
  }
  return 0;
}

// The walk over the groups with the load cursor; 0 done, 1 failed.
int recorreGrupos(const Clase& c, int n, ListasCargadas& listas) {
  Lista articuladas{nombre("NA", c.s), nombre("FA", c.s), 2, &listas.nA, &listas.allocA};
  Lista rigidas{nombre("NR", c.s), nombre("FR", c.s), 12, &listas.nR, &listas.allocR};
  if (articuladas.nombres.empty() || articuladas.fuerzas.empty() || rigidas.nombres.empty() ||
      rigidas.fuerzas.empty()) {
    ErrorIrrecuperable(c.termica ? "MCOTEG" : "MCOCBG");
    return 0;
  }
  int k = 0, ultimo = 0;
  for (int gnum = 1; gnum <= Contadores.NGE && k < n; ++gnum) {
    const int* igru = filaGrupo(gnum);
    const int tipo = igru[0], cuenta = igru[1];
    if (cuenta < 1 || cuenta > Contadores.NE) {
      errores({kCab, "    La informacion de grupos",
               "    contiene un numero de elementos fuera de rango (" + ent(cuenta) + ")",
               "    Para el grupo " + ent(gnum), "    Para el estado de cargas" + ent(c.s)});
      return 1;
    }
    const int primero = ultimo + 1;
    ultimo += cuenta;
    if (c.elemento(k + 1) > ultimo) continue;
    if (!grupoDeBarras(tipo)) continue;  // loads on other elements stay unconsumed
    GrupoBarras g;
    if (!barras::nombraGrupo(gnum, primero, ultimo, grupoRigido(tipo), g, kCab)) return 1;
    const Lista& l = grupoArticulado(tipo) ? articuladas : rigidas;
    const char* rutina = c.termica ? "MCOTEG" : "MCOCBG";
    if (!abreLista(l, listas, rutina)) return 0;
    const int r = grupoArticulado(tipo) ? cargasArticuladas(g, c, k, n, l) : cargasRigidas(g, c, k, n, l);
    if (!cierraListaVacia(l, rutina)) return 0;
    if (r != 0 || EstadoProceso != 0) return 1;
  }
  if (k == n) return 0;
  if (c.termica) {
    errores({kCab, "    cargas termicas procesadas=" + ent(k), "    cargas termicas existentes=" + ent(n),
             "    Para el estado de cargas" + ent(c.s)});
  } else {
    avisos("SEGUIR",
           {"En datos para el análisis (mcocbg)", "Estado de carga: " + ent(c.s, 4),
            "cargas en barras procesadas: " + ent(k, 4), "cargas en barras existentes: " + ent(n, 4)},
           50);
    EstadoProceso = 1;
  }
  return 1;
}

// The state's arrays and the model arrays that the loads need; false after the message.
bool presentes(std::initializer_list<std::pair<std::string, const char*>> arreglos,
               const char* cabecera, int ancho) {
  for (const auto& [a, descripcion] : arreglos)
    if (a.empty() || !existe(a)) {
      errores({cabecera, "    Falta informacion de " +
                             (ancho > 0 ? rellena(descripcion, ancho) : std::string(descripcion))});
      return false;
    }
  return true;
}

}  // namespace

int MCOCB(int s, const std::string& vc, ListasCargadas& listas) {
  Clase c;
  c.n = nombre("NB", s);
  c.f = nombre("FB", s);
  c.s = s;
  c.vc = vc;
  if (!presentes({{c.n, "barras cargadas"},
                  {c.f, "fuerzas en barras"},
                  {"COOR", "coordenadas"},
                  {"PROM", "props. de materiales"},
                  {"PROE", "props. de elementos"},
                  {"IGRU", "grupos de elementos"}},
                 " ** ERROR ** En datos para analisis", 23))
    return 1;
  const int n = std::min(extension2(c.f), extension2(c.n));
  if (extension1(c.f) < 12 || extension1(c.n) < 2) {
    errores({" ** ERROR ** En datos para analisis",
             "    Falta informacion de " + rellena("fuerzas en barras", 23)});
    return 1;
  }
  return n > 0 ? recorreGrupos(c, n, listas) : 0;
}

int MCOTE(int s, const std::string& vc, ListasCargadas& listas) {
  Clase c;
  c.termica = true;
  c.n = nombre("NT", s);
  c.f = nombre("FT", s);
  c.filasN = 1;
  c.s = s;
  c.vc = vc;
  if (!presentes({{c.n, "elementos con carga termica"},
                  {c.f, "cargas termicas"},
                  {"COOR", "coordenadas"},
                  {"PROM", "propiedades de materiales"},
                  {"PROE", "propiedades de elementos"},
                  {"IGRU", "grupos de elementos"}},
                 " ** ERROR ** En datos para el análisis", 0))
    return 1;
  const int n = std::min(extension2(c.f), elementos(c.n));
  return n > 0 ? recorreGrupos(c, n, listas) : 0;
}

int MCOPPR(int s, const std::string& vc, ListasCargadas& listas) {
  constexpr const char* kRutina = "MCOPPR";
  Clase c;
  c.s = s;
  c.vc = vc;
  Lista rigidas{nombre("NR", s), nombre("FR", s), 12, &listas.nR, &listas.allocR};
  if (rigidas.nombres.empty() || rigidas.fuerzas.empty()) {
    ErrorIrrecuperable(kRutina);
    return 0;
  }
  const int estados = extension1("VGRA"), npm = extension1("PROM");
  double gravedad[3];
  for (int j = 0; j < 3; ++j) gravedad[j] = D(busca("VGRA"))[(s - 1) + estados * j];
  int ultimo = 0;
  for (int gnum = 1; gnum <= Contadores.NGE; ++gnum) {
    const int* igru = filaGrupo(gnum);
    const int tipo = igru[0], cuenta = igru[1];
    const int primero = ultimo + 1;
    ultimo += cuenta;
    if (!grupoRigido(tipo)) continue;
    GrupoBarras g;
    if (!barras::nombraGrupo(gnum, primero, ultimo, true, g, kCab)) return 1;
    if (!abreLista(rigidas, listas, kRutina)) return 0;
    for (int e = primero; e <= ultimo; ++e) {
      DatosBarra d;
      if (!barras::leeBarra(g, e, d)) return 1;
      double r[9], longitud = 0.0;
      SeccionBarraRigida sec;
      if (barras::ejesBarra(g, d, r, longitud) != FalloEjes::Ninguno) return 1;
      if (!barras::seccionBarra(d, sec)) return 1;
      // The weight per unit length, rho A along the state's gravity, in the bar's local axes.
      const double w = sec.A * D(busca("PROM"))[(d.material - 1) + npm * 3];
      double fb[12] = {};
      for (int a = 0; a < 3; ++a)
        for (int j = 0; j < 3; ++j) fb[a] += r[a + 3 * j] * w * gravedad[j];
      if (fb[0] == 0.0 && fb[1] == 0.0 && fb[2] == 0.0) continue;
      double f[12];
      fuerzasEmpotramiento(kCargaUniforme, fb, longitud, f, phiY(sec, longitud),
                           phiZ(sec, longitud));
      if (aplicaEmpotramiento(d, sec, longitud, r, f, c, rigidas) != 0) return 1;
    }
    if (!cierraListaVacia(rigidas, kRutina)) return 0;
  }
  return 0;
}

int CierraListasCargadas(int s, ListasCargadas& listas) {
  struct {
    const char* raizN;
    const char* raizF;
    int n, capacidad, fila;
    const char* texto;
  } const clases[2] = {{"NA", "FA", listas.nA, listas.allocA, 5, "    Numero de barras articuladas cargadas"},
                       {"NR", "FR", listas.nR, listas.allocR, 6, "    Numero de barras rigidas cargadas"}};
  for (const auto& c : clases) {
    if (c.n <= 0) continue;
    if (c.capacidad < c.n) {
      errores({" ** ERROR ** En datos para analisis",
               std::string(c.texto) + " fuera de rango (" + ent(c.n) + ")",
               "    Para el estado " + ent(s) + " (con " + ent(c.capacidad) + " cargas)"});
      return 1;
    }
    const std::string n = nombre(c.raizN, s), f = nombre(c.raizF, s);
    if (c.capacidad > c.n &&
        (REDUCE(n, c.capacidad - c.n, 0, 0) != 0 || REDUCE(f, 0, c.capacidad - c.n, 0) != 0)) {
      ErrorIrrecuperable("CVCAR");
      return 0;
    }
    E(busca("TICA"))[6 * (s - 1) + c.fila - 1] = c.n;
  }
  return 0;
}

}  // namespace korvane

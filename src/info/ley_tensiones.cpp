// Laws of stresses along the bars: at every law point, from the force law there, the section
// values and the buckling coefficients, the six stress components at four corners of the
// section; envelopes from the stress laws of their members. At the end the end values go into
// the TE arrays and the program's stress table.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/ley_interno.h"
#include "info/resultados.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/numeros.h"
#include "platform/rt/tipos_elemento.h"
#include "programa/programa.h"

namespace korvane {

using namespace leyes;

namespace {

constexpr double kMinimo = 1e-12;

// What the stresses of one element need, asked once per element and computation.
struct Seccion {
  int tipo = 0;  // the group type code (the table of element kinds says which are bars)
  double A = 0, Ay = 0, Az = 0, Ix = 0, Iy = 0, Iz = 0, b = 0, h = 0, De = 0, Beta = 0;
  bool hayW[2] = {false, false};
  double w[2] = {0, 0};
  bool avisadoE[2] = {false, false};
};

// Warn-once flags of one computation. What they warn of reaches the warnings window, which
// sends the user to the warnings file for the elements and values (the warnings C, D, E).
struct Avisos {
  bool a = false, b = false, area = false;
};

std::string e5(int e) {
  std::string t = std::to_string(e);
  return t.size() < 5 ? std::string(5 - t.size(), ' ') + t : t;
}
std::string num(double v, const char* item) { return rt::formatea1(item, {v}); }

void avisos(std::string_view modo, const std::vector<std::string>& l, int ancho) {
  AVISOS(modo, l, ancho, static_cast<int>(l.size()));
}

// The section of element e of group type `tipo` (a truss or frame bar; no section for another kind);
// false after a failed query.
bool leeSeccion(int e, int tipo, Seccion& s) {
  s.tipo = tipo;
  if (!grupoDeBarras(s.tipo)) return true;
  int enteros[2] = {0, 0};
  double dobles[24] = {};
  std::string texto;
  if (Inf_elems(e, "PROE", enteros, dobles, texto) != 0) return false;
  // Columns of the property set: A Ay Az Ix Iy Iz ... b (13) h (14) De (15) ... Beta (22).
  s.A = dobles[0], s.Ay = dobles[1], s.Az = dobles[2], s.Ix = dobles[3];
  s.Iy = dobles[4], s.Iz = dobles[5], s.b = dobles[12], s.h = dobles[13], s.De = dobles[14];
  s.Beta = dobles[21];
  return true;
}

bool leeSeccion(int e, Seccion& s) {
  int enteros[2] = {0, 0};
  double dobles[1] = {0.0};
  std::string texto;
  if (Inf_elems(e, "TIPA", enteros, dobles, texto) != 0) return false;
  return leeSeccion(e, enteros[0], s);
}

// The buckling coefficient of plane 1 or 2, asked once per element. A section without either
// inertia (a truss bar given by its area) has no radius of gyration in any plane: nothing to ask,
// and the one notice of the missing inertias says why its buckling stresses are 0.
void pandeo(int e, Seccion& s) {
  if (s.Iy <= kMinimo && s.Iz <= kMinimo) {
    s.hayW[0] = s.hayW[1] = false;
    s.w[0] = s.w[1] = 0.0;
    return;
  }
  for (int plano = 0; plano < 2; ++plano) {
    int status = 1;
    double v[1] = {0.0};
    if (enganchesLeyes.pandeo) enganchesLeyes.pandeo(e, plano == 0 ? "W1  " : "W2  ", status, v);
    s.hayW[plano] = status == 0;
    s.w[plano] = status == 0 ? v[0] : 0.0;
  }
}

// The section values that a bending term names in its warning.
struct Plano {
  const char* momento;
  const char* inercia;
  const char* lado;
  double I, dimension, De;
  const char* punto;  // the first line of My ends with a full stop, that of Mz without
};

// The bending stress fibra M / I of one plane, or 0 with warning C or D when its data are missing.
double flexion(int e, bool falta, double M, double fibra, const Plano& p) {
  if (!falta) return fibra * M / p.I;
  if (M != 0.0)
    avisos("IFAVS",
           {std::string("No se pueden calcular las tensiones normales de flexión (") + p.momento + ").",
            "   en el elemento: " + e5(e) + ". Se ponen a cero" + p.punto,
            std::string("   ") + p.inercia + " = " + num(p.I, "1PE12.5") + ", " + p.lado + " = " +
                num(p.dimension, "F10.3") + ", De = " + num(p.De, "F10.3") + ", " + p.momento + " = " +
                num(M, "F15.3")},
           70);
  return 0.0;
}

// A warning of data missing for some stresses (which are then 0), said once a run: the caller
// asks first, so that the text is built only when it is said.
void avisoUnaVez(bool& dicho, const std::vector<std::string>& lineas) {
  dicho = true;
  avisos("SEGUIR", lineas, 80);
}

// The stresses of element e with section s under the forces f (N, Vy, Vz, T, My, Mz).
void tensiones(int e, Seccion& s, const double* f, Avisos& av, double* t) {
  std::fill(t, t + 24, 0.0);
  const bool noA = s.A <= kMinimo, noIy = s.Iy <= kMinimo, noIz = s.Iz <= kMinimo;
  const bool nob = s.b <= kMinimo, noh = s.h <= kMinimo, noDe = s.De <= kMinimo;
  const bool rigida = grupoRigido(s.tipo);
  if ((noIy || noIz) && !av.a)
    avisoUnaVez(av.a, {"**AVISO** No hay datos suficientes (falta Iy y/o Iz, o son muy pequeños),",
                       "          para calcular tensiones normales de flexión y pandeo,",
                       "          en algunos elementos: " + e5(e) + ",...",
                       "          Se ponen a cero estas tensiones.",
                       "          Ver archivo de avisos para más información."});
  if (rigida && (nob || noh) && noDe && !av.b)
    avisoUnaVez(av.b, {"**AVISO No hay datos suficientes (falta b y/o h y/o De, o son muy pequeños),",
                       "        para calcular tensiones normales de flexión.",
                       "        en algunos elementos: " + e5(e) + ",...", "        Se ponen a cero estas tensiones.",
                       "        Ver archivo de avisos para más información"});
  // Without an area the axial stress is not defined: 0, never a division by it.
  if (noA && f[0] != 0.0 && !av.area)
    avisoUnaVez(av.area, {"**AVISO** No hay datos suficientes (falta A, o es muy pequeña),",
                          "          para calcular tensiones normales del axil,",
                          "          en algunos elementos: " + e5(e) + ",...",
                          "          Se ponen a cero estas tensiones."});
  const bool conservados = std::fabs(s.Beta) - 90.0 <= 0.001;
  const bool girada = std::fabs(std::fabs(s.Beta) - 90.0) <= 0.001;
  const double N = f[0];
  double Va = 0, Vb = 0, M1 = 0, M2 = 0, T = 0;
  if (rigida) {
    T = f[3];
    if (conservados) Va = f[2], Vb = f[1], M1 = f[4], M2 = f[5];
    else Va = f[1], Vb = f[2], M1 = f[5], M2 = f[4];
  }
  const bool compresion = N < 0.0;
  // Fibre offsets of the two bending planes.
  double z1 = 0, y2 = 0;
  const bool rectangulo = !(nob && noh), circulo = !rectangulo && !noDe;
  if (rectangulo) {
    z1 = girada ? s.b / 2 : s.h / 2;
    y2 = girada ? s.h / 2 : s.b / 2;
  } else if (circulo) {
    const double R = s.De / 2;
    const double m2 = std::fabs(M2) >= kMinimo ? M2 : kMinimo;
    const double t0 = std::atan(std::fabs(M1 / m2));
    const double pi = kPi;
    const double th = M2 >= 0 ? (M1 >= 0 ? t0 : 2 * pi - t0) : (M1 >= 0 ? pi - t0 : pi + t0);
    y2 = R * std::cos(th);
    z1 = R * std::sin(th);
  }
  double b1 = 0, b2 = 0;
  if (rigida) {
    const bool sinFibra = (nob || noh) && noDe;
    b1 = flexion(e, noIy || sinFibra, M1, z1, {"My", "Iy", "b", s.Iy, s.b, s.De, "."});
    b2 = flexion(e, noIz || sinFibra, M2, y2, {"Mz", "Iz", "h", s.Iz, s.h, s.De, ""});
  }
  double w[2] = {1.0, 1.0};
  if (compresion)
    for (int plano = 0; plano < 2; ++plano) {
      w[plano] = s.w[plano];
      // A missing inertia is said once for all elements (above).
      if (!s.hayW[plano] && !s.avisadoE[plano] && !noIy && !noIz) {
        // Once per element and plane: the coefficient is the element's, not the point's.
        s.avisadoE[plano] = true;
        avisos("IFAVS",
               {"No se pueden calcular los coeficientes de pandeo en el plano " +
                    std::to_string(plano + 1),
                "   en el elemento: " + e5(e) + ". Se ponen a cero",
                "   Iy = " + num(s.Iy, "1PE12.5") + "   Iz = " + num(s.Iz, "1PE12.5")},
               70);
      }
    }
  const double s0 = noA ? 0.0 : N / s.A;
  auto esquinas = [&](double sigma, double* c) {
    c[0] = sigma - b1 - b2;
    c[1] = sigma + b1 - b2;
    c[2] = sigma + b1 + b2;
    c[3] = sigma - b1 + b2;
  };
  double c[6][4];
  esquinas(s0, c[0]);
  esquinas(compresion ? w[0] * s0 : s0, c[1]);
  esquinas(compresion ? w[1] * s0 : s0, c[2]);
  // Torsion at the outer fibre: half the larger side of a rectangle, the radius of a circle.
  const double brazo = rectangulo ? std::max(s.b, s.h) / 2 : circulo ? s.De / 2 : 0.0;
  const double tau = rigida && s.Ix > 0 && brazo > 0 ? std::fabs(T / s.Ix) * brazo : 0.0;
  const double txy = rigida ? (s.Ay > 0 ? Vb / s.Ay : 0.0) + tau : 0.0;
  const double txz = rigida ? (s.Az > 0 ? Va / s.Az : 0.0) + tau : 0.0;
  for (int k = 0; k < 4; ++k) {
    c[3][k] = txy;
    c[4][k] = txz;
    c[5][k] = std::fabs(c[0][k]);
  }
  // Corner order by the section's angle.
  int orden[4] = {3, 0, 1, 2};
  if (std::fabs(s.Beta - 90.0) <= 0.001) orden[0] = 0, orden[1] = 1, orden[2] = 2, orden[3] = 3;
  else if (std::fabs(s.Beta + 90.0) <= 0.001) orden[0] = 2, orden[1] = 3, orden[2] = 0, orden[3] = 1;
  for (int comp = 0; comp < 6; ++comp)
    for (int k = 0; k < 4; ++k) t[comp + 6 * k] = c[comp][orden[k]];
}

void fuerzasEn(const Almacen& al, int e, int s, int p, double* f) {
  for (int c = 1; c <= 6; ++c) f[c - 1] = al.esf[indiceEsf(al, e, s, c, p)];
}

}  // namespace

void TensionesElemento(int elemento, int estado, int punto, double* t) {
  std::fill(t, t + 24, 0.0);
  const Almacen& al = almacen();
  if (!enRangoEsf(al, elemento, estado, 1) || punto < 1 || punto > kPuntosLey) return;
  Seccion s;
  if (!leeSeccion(elemento, s)) {
    EstadoProceso = 1;
    AVISOT("SEGUIR", "** ERROR ** En TensionesElemento");
    return;
  }
  if (!grupoDeBarras(s.tipo)) return;
  double f[6];
  fuerzasEn(al, elemento, estado, punto, f);
  if (f[0] < 0.0) pandeo(elemento, s);
  Avisos av;
  tensiones(elemento, s, f, av, t);
}

void CalculoLeyesTensiones(std::string_view clase) {
  LeyesTensionesCalculadas = 0;
  Almacen& al = almacen();
  auto error = [] {
    EstadoProceso = 1;
    AVISOT("SEGUIR", "** ERROR **  En Cálculo Leyes Tensiones");
  };
  int primero = 0, ultimo = 0;
  if (!rangoClase(clase, primero, ultimo)) return;
  const int ne = Contadores.NE, ns = Contadores.NECS, nc = Contadores.NECC;
  const int nenv = Contadores.NECE, nhc = ns + nc + nenv;
  if (ne < 1 || nhc < 1) return;
  // The kinds and property sets of every element at once; the section is asked of the first
  // bar of each property set, whose values are the set's.
  std::vector<int> tipos(static_cast<std::size_t>(ne), 0), propiedades(static_cast<std::size_t>(ne), 0);
  {
    std::string texto = "VECT";
    double d[1] = {0.0};
    if (Inf_elems(1, "TIPA", tipos.data(), d, texto) != 0) return error();
    texto = "VECT";
    if (Inf_elems(1, "KPG", propiedades.data(), d, texto) != 0) return error();
  }
  std::vector<Seccion> secciones(static_cast<std::size_t>(ne) + 1);
  std::unordered_map<int, int> primeraDe;  // property set -> its first bar
  for (int e = 1; e <= ne; ++e) {
    const int tipo = tipos[e - 1];
    if (grupoDeBarras(tipo)) {
      const auto [it, nueva] = primeraDe.try_emplace(propiedades[e - 1], e);
      if (!nueva) {
        secciones[e] = secciones[it->second];
        secciones[e].tipo = tipo;
        continue;
      }
    }
    if (!leeSeccion(e, tipo, secciones[e])) return error();
  }
  if (std::none_of(secciones.begin() + 1, secciones.end(),
                   [](const Seccion& s) { return grupoDeBarras(s.tipo); }))
    return;
  BarraEstado(6, "TEXTO", "Leyes de tensiones ...");
  if (!al.hayEsf || al.neEsf != ne || al.nhcEsf != nhc) {
    AVISOT("SEGUIR", "Leyes de esfuerzos no calculadas. Se calculan");
    CalculoLeyesEsfuerzos("Todos");
    if (EstadoProceso != 0 || !al.hayEsf) return;
  }
  // The stresses keep the points the forces keep, four corners each.
  if (!cabenLeyes(al.esf.size())) return;
  if (!al.hayTen || al.neTen != ne || al.nhcTen != nhc || al.dTen.puntos != al.dEsf.puntos) {
    al.dTen = dispone(al.dEsf.puntos, nhc, 4);
    al.ten.assign(al.dTen.total, 0.0f);
    al.neTen = ne, al.nhcTen = nhc, al.hayTen = true;
    al.trabajoTen.assign(4 * kPuntosLey, 0.0f);
  } else if (!esClase(clase, "Todos")) {
    std::fill(al.ten.begin(), al.ten.end(), 0.0f);
  } else {
    // Every value of a bar is written below: only the other elements are cleared.
    for (int e = 1; e <= ne; ++e)
      if (!grupoDeBarras(secciones[e].tipo)) {
        const std::size_t desde = al.dTen.base[e - 1];
        const std::size_t hasta = e < ne ? al.dTen.base[e] : al.dTen.total;
        std::fill(al.ten.begin() + static_cast<std::ptrdiff_t>(desde),
                  al.ten.begin() + static_cast<std::ptrdiff_t>(hasta), 0.0f);
      }
  }
  const bool simples = esClase(clase, "Simples") || esClase(clase, "Todos");
  const bool combinados = esClase(clase, "Combinados") || esClase(clase, "Todos");
  const bool envolventes = esClase(clase, "Envolventes") || esClase(clase, "Todos");
  struct Envolvente {
    std::vector<int> miembros;
    std::vector<Criterio> criterios;
  };
  std::vector<Envolvente> envs(static_cast<std::size_t>(nenv));
  if (envolventes)
    for (int k = 0; k < nenv; ++k) {
      std::vector<std::string> palabras;
      if (!datosEnvolvente(ns + nc + k + 1, envs[k].miembros, palabras)) return error();
      for (int c = 0; c < 6; ++c) {
        envs[k].criterios.push_back(CodigoCriterio(palabras[c]));
        if (envs[k].criterios.back() == Criterio::Desconocido)
          AVISOT("SEGUIR", "Criterio de envolventes de tensiones " + palabras[c] + " no implementado");
      }
    }
  Avisos av;
  auto guarda = [&](int e, int s, int p, const double* t) {
    for (int k = 1; k <= 4; ++k)
      for (int c = 1; c <= 6; ++c)
        al.ten[indiceTen(al, e, s, c, p, k)] = static_cast<float>(t[(c - 1) + 6 * (k - 1)]);
  };
  double f[6], t[24];
  for (int e = 1; e <= ne; ++e) {
    Seccion& sec = secciones[e];
    if (!grupoDeBarras(sec.tipo)) continue;
    const int np = al.dTen.puntos[e - 1];
    bool conPandeo = false;
    auto calcula = [&](int s, int p) {
      fuerzasEn(al, e, s, p, f);
      if (f[0] < 0.0 && !conPandeo) {
        pandeo(e, sec);
        conPandeo = true;
      }
      tensiones(e, sec, f, av, t);
      guarda(e, s, p, t);
    };
    // A law constant along its bar keeps one point; the laws of a truss bar with fixed-end forces
    // of its own vary, and so do their stresses.
    if (simples)
      for (int s = 1; s <= ns; ++s)
        for (int p = 1; p <= np; ++p) calcula(s, p);
    if (combinados)
      for (int s = ns + 1; s <= ns + nc; ++s)
        for (int p = 1; p <= np; ++p) calcula(s, p);
    if (envolventes)
      for (int k = 0; k < nenv; ++k) {
        const int s = ns + nc + k + 1;
        const Envolvente& en = envs[k];
        // The laws of one element and state are one block: component, point, corner.
        const int bloque = 6 * np * 4;
        float* destino = &al.ten[indiceTen(al, e, s, 1, 1, 1)];
        std::fill(destino, destino + bloque, 0.0f);
        bool primeroMiembro = true;
        for (int m : en.miembros) {
          const float* origen = &al.ten[indiceTen(al, e, m, 1, 1, 1)];
          for (int i = 0; i < bloque; ++i) {
            double E = destino[i];
            AplicaCriterio(en.criterios[i / (np * 4)], primeroMiembro, E, origen[i]);
            destino[i] = static_cast<float>(E);
          }
          primeroMiembro = false;
        }
      }
  }
  mCopiaTensiones(clase);
  if (enganchesLeyes.conversion) enganchesLeyes.conversion();
  if (EstadoProceso != 0) return;
  LeyesTensionesCalculadas = 1;
}

}  // namespace korvane

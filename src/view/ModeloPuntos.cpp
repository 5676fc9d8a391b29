// The points of the drawable model: one per drawn node, at its coordinates moved by the scaled
// displacements, with its number, restraint symbol code, colour and value text; and the
// automatic range of the nodal result maps.
#include <cmath>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "info/seleccion.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane::vista {

namespace {


// The value of a nodal result map at a node: the component of the displacements (0: the length
// of the translation), of the nodal forces or of the reactions. false when the service failed.
bool valorNudo(const std::string& tipo, int nudo, int estado, const double* d, bool hayD, float& v) {
  const auto& x = ExtensionModelo;
  double r[NGDL] = {0};
  int n[NGDL] = {0};
  if (tipo == "DESP") {
    if (!hayD) {
      if (inf_desp(nudo, estado, "DESN", n, r) != 0) return false;
      d = r;
    }
    const int c = x.componenteDesp;
    v = static_cast<float>(c == 0 ? std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) : d[c - 1]);
    return true;
  }
  const bool reac = tipo == "REAC";
  if (inf_funu(nudo, estado, reac ? "REAC" : "FUNU", n, r) != 0) return false;
  const int c = reac ? ModeloDibujo.ComponenteReac : x.componenteFunu;
  v = c >= 1 && c <= NGDL ? static_cast<float>(r[c - 1]) : 0.0f;
  return true;
}

}  // namespace

int ModeloPuntos(const std::string& tipo) {
  const auto& o = OpcionesDibujo;
  const auto& x = ExtensionModelo;
  auto& m = ModeloDibujo;
  const bool resultado = !(tipo == "GEOM" || tipo == "MATE" || tipo == "PROP");
  const bool nodal = tipo == "DESP" || tipo == "FUNU" || tipo == "REAC";
  const int s = o.EstadoCarga;
  // An undefined state is refused whatever the options say: nothing of it can be drawn.
  if (resultado && (s < 1 || s > NHC())) {
    AVISOT("ATENCION", "Estado de cargas (" + enteroDerecha(s, 4) + ") no definido.");
    return 1;
  }
  if (x.componenteDesp < 0 || x.componenteDesp > 6) {
    AVISOT("ATENCION", "Grado de Libertad (" + enteroDerecha(x.componenteDesp, 3) + ") no valido.");
    return 1;
  }
  const ArregloMD coor = mira("COOR");
  const ArregloMD nudi = mira("NUDI");
  if (!coor.hay || !nudi.hay) {
    AVISOT("ATENCION_NoA", std::string("Falta información de nudos (") + (coor.hay ? "NUDI" : "COOR") + ")");
    return 1;
  }
  std::string nDE, nRE, nTN;
  if (NOMBRE("DE", std::max(1, s), nDE) != 0 || NOMBRE("RE", std::max(1, s), nRE) != 0 ||
      NOMBRE("TN", std::max(1, s), nTN) != 0)
    return 1;
  // The deformed shape moves the points of every map, the geometry's too.
  const bool deformada = x.FactorDeformada > 0 && HayResultados != 0 && s >= 1 && s <= NHC();
  const bool hayDE = (resultado || deformada) && mira(nDE).hay;
  const ArregloMD igru = mira("IGRU");
  const bool plano = igru.hay && enteroMD(igru.p) == 3;
  ArregloMD tn;
  if (tipo == "TENS" && plano) {
    tn = mira(nTN);
    if (!tn.hay) {
      AVISOT("ATENCION_NoA", "Falta informacion de tensiones (" + nTN + ")");
      return 1;
    }
  }
  // The nodes drawn, in ascending number: drawn state on, in the node list when there is one
  // (a listed node without a row still moves the list on), a row in NUDI.
  const ArregloMD linu = mira("LINU");
  std::vector<int> lista;
  if (linu.hay) {
    lista.resize(static_cast<size_t>(linu.n1) * std::max(1, linu.n2));
    for (size_t i = 0; i < lista.size(); ++i) lista[i] = enteroMD(linu.p + static_cast<int>(i));
  }
  std::vector<int> nudos, filas;
  {
    size_t il = 0;
    for (int nudo = 1; nudo <= nudi.n1; ++nudo) {
      if (linu.hay) {
        while (il < lista.size() && lista[il] < nudo) ++il;
        if (il >= lista.size() || lista[il] != nudo) continue;
        ++il;
      }
      int dibujo = 0;
      EstadoNudo("Dibujo", nudo, dibujo);
      if (!dibujo) continue;
      const int fila = enteroMD(nudi.p + nudo - 1);
      if (fila < 1 || fila > coor.n1) continue;
      nudos.push_back(nudo);
      filas.push_back(fila);
    }
  }
  // Displacements (for the deformed shape and the displacement map) and the nodal values.
  const float f = static_cast<float>(x.FactorDeformada);
  const bool conDesplazamientos = hayDE && (f != 0.0f || tipo == "DESP");
  std::vector<double> despl(conDesplazamientos ? nudos.size() * NGDL : 0);
  std::vector<float> valores(nodal ? nudos.size() : 0);
  for (size_t i = 0; i < nudos.size(); ++i) {
    if (conDesplazamientos) {
      int n[NGDL] = {0};
      if (inf_desp(nudos[i], s, "DESN", n, &despl[i * NGDL]) != 0) {
        ErrorIrrecuperable("LNUDOS");
        return 1;
      }
    }
    if (nodal && !valorNudo(tipo, nudos[i], s, conDesplazamientos ? &despl[i * NGDL] : nullptr,
                            conDesplazamientos, valores[i])) {
      ErrorIrrecuperable("LNUDOS");
      return 1;
    }
  }
  // The eight point arrays, as large as the store allows for the nodes of the model.
  int W = 0, inicio = 0;
  if (HUECO("E", W, inicio) != 0) return 1;
  const int capacidad = std::min({LimiteNudosDibujo, Contadores.NU + 10, W / 11});
  {
    ParPropietarioMD par("####", "####");
    const struct {
      const char* nombre;
      const char* tipo;
      int n2;
    } arreglos[] = {{"CPUN", "R", 3}, {"COPC", "R", 3}, {"NUPU", "E", 1}, {"ICPU", "E", 1},
                    {"ITPU", "E", 1}, {"IEPU", "R", 1}, {"PUVI", "L", 1}, {"EPUN", "A8", 2}};
    for (const auto& a : arreglos) {
      int p = 0;
      if (!par.ok() || capacidad < 1 || CREA(a.nombre, a.tipo, capacidad, a.n2, 1, p) != 0) {
        EstadoProceso = 1;
        return 1;
      }
    }
  }
  m.rangoPuntosPendiente = 1;
  if (nodal && mismaPalabra(RangoColores.modo, "AUTO")) {
    double vmax = 0, vmin = 0;
    for (size_t i = 0; i < valores.size(); ++i) {
      if (m.rangoPuntosPendiente) {
        vmax = vmin = valores[i];
        m.rangoPuntosPendiente = 0;
      } else {
        vmax = std::max(vmax, static_cast<double>(valores[i]));
        vmin = std::min(vmin, static_cast<double>(valores[i]));
      }
    }
    RangoUniforme(vmax, vmin, 0.0, tipo);
  }
  // Restraint flags by row (the node service reads them from the equation numbers).
  // Only the nodes of the restraint list can have restraints.
  const bool restricciones = Contadores.NNR > 0;
  const ArregloMD nudr = mira("NUDR");
  std::vector<char> restringido;
  if (restricciones && nudr.hay) {
    restringido.assign(static_cast<size_t>(nudi.n1) + 1, 0);
    for (int r = 0; r < nudr.n1; ++r) {
      const int n = enteroMD(nudr.p + r);
      if (n >= 1 && n <= nudi.n1) restringido[static_cast<size_t>(n)] = 1;
    }
  }
  // The restraints are the equation numbers below 1, as the node service answers them: read
  // here for every node at once (a large model asks for tens of thousands); a node outside the
  // table is still asked of the service, which says why it is refused.
  ArregloMD necu;
  if (restricciones) {
    ParPropietarioMD par("Korv", "ane ");
    if (par.ok()) necu = mira("NECU");
  }
  const ArregloMD cpun = mira("CPUN"), copc = mira("COPC"), nupu = mira("NUPU"), icpu = mira("ICPU"),
                  itpu = mira("ITPU"), epun = mira("EPUN"), puvi = mira("PUVI");
  const int T = m.TipoNudo;
  int numComponentes = tn.hay ? tn.n1 : 0;
  for (size_t i = 0; i < nudos.size(); ++i) {
    if (m.NPUN >= capacidad) {
      const std::vector<std::string> l = {"* ATENCION * Demasiandos nudos (" + enteroDerecha(m.NPUN, 6) + ")"};
      AVISOS("ATENCION", l, 80, 1);
      return 1;
    }
    const int p = ++m.NPUN;
    const int nudo = nudos[i], fila = filas[i];
    for (int k = 1; k <= 3; ++k) {
      double c = dobleMD(coor.p + (fila - 1) + coor.n1 * (k - 1));
      if (conDesplazamientos) c += f * despl[i * NGDL + (k - 1)];
      const float cf = k <= NDIM ? static_cast<float>(c) : 0.0f;
      realMD(cpun.p + (p - 1) + capacidad * (k - 1)) = cf;
      realMD(copc.p + (p - 1) + capacidad * (k - 1)) = cf;
    }
    ponEnteroDerecha8(epun.p + (p - 1), nudo);
    if (nodal) {
      ponTexto8(epun.p + (p - 1) + capacidad, TextoValorDibujo(valores[i]));
    } else if (tipo == "TENS") {
      const int c = x.componenteTens;
      if (tn.hay && c >= 1 && c <= numComponentes)
        ponTexto8(epun.p + (p - 1) + capacidad,
                  TextoValorDibujo(static_cast<float>(dobleMD(tn.p + (c - 1) + tn.n1 * (fila - 1)))));
    } else {
      ponTexto8(epun.p + (p - 1) + capacidad, "-");
    }
    int codigo = 1000 * T;
    if (restricciones && (restringido.empty() || restringido[static_cast<size_t>(nudo)])) {
      int r[NGDL] = {0};
      double d[NGDL] = {0};
      std::string t;
      if (necu.hay && nudo >= 1 && nudo <= necu.n1) {
        for (int j = 0; j < NGDL; ++j) r[j] = enteroMD(necu.p + (nudo - 1) + necu.n1 * j) < 1 ? 1 : 0;
      } else if (InfNudos(nudo, "REST", r, d, t) != 0) {
        ErrorIrrecuperable("LNUDOS");
        return 1;
      }
      codigo += 100 * (r[0] + 2 * r[3]) + 10 * (r[1] + 2 * r[4]) + (r[2] + 2 * r[5]);
    }
    enteroMD(itpu.p + p - 1) = codigo;
    enteroMD(nupu.p + p - 1) = nudo;
    int color = m.ColorNudos, clase = 0;
    if (tipo == "DESP")
      ColorValorVista(valores[i], color, clase);
    else if (codigo > 1000 * T)
      color = 0;
    enteroMD(icpu.p + p - 1) = color;
  }
  for (int p = 1; p <= m.NPUN; ++p) logicoMD(puvi.p + p - 1) = 1;
  // The node list was read and is used up; it is there, so it goes.
  if (linu.hay) static_cast<void>(BORRA("LINU"));
  ParPropietarioMD par("####", "####");
  for (const char* a : {"CPUN", "COPC", "NUPU", "ICPU", "ITPU", "EPUN", "PUVI", "IEPU"}) {
    const bool iepu = std::string_view(a) == "IEPU";
    const int r = m.NPUN == 0 ? BORRA(a) : (m.NPUN < capacidad && !iepu ? REDUCE(a, capacidad - m.NPUN, 0, 0) : 0);
    if (r != 0) {
      EstadoProceso = 1;
      return 1;
    }
  }
  return 0;
}

}  // namespace korvane::vista

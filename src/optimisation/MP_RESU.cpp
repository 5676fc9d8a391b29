// The results of a design: the final results of a run (MP_RESU) and the design-results listing
// of the print orders (MP_RESD, its worker EPRESD and the decoding of the orders OPRESD).
#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/listados.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

using diseno::escribe;

// The sections chosen by the order words of ORDA.
struct Secciones {
  bool titulo = false, variables = false, objetivo = false, restricciones = false, derObjetivo = false,
       derRestricciones = false, costes = false;
  bool borra = false, terminado = false;
};

void OPRESD(Secciones& s) {
  s = Secciones{};
  std::vector<std::string> orda;
  if (LECMDA("ORDA", orda, 4) != 0) return ErrorIrrecuperable("OPRESD");
  bool alguna = false;
  for (std::size_t k = 0; k < orda.size(); ++k) {
    const std::string& w = orda[k];
    if (w == "****") continue;
    alguna = true;
    if (w == "BORR") s.borra = true;
    // The interactive choice of the sections has no console here: it is the answer 0, which
    // ends the listing and clears the list.
    else if (w == "Oint" || w == "OINT") s.borra = true;
    else {
      struct Palabra {
        const char* w;
        bool Secciones::*seccion;
      };
      static constexpr Palabra kPalabras[] = {{"CABE", &Secciones::titulo},        {"VDIS", &Secciones::variables},
                                              {"FOBJ", &Secciones::objetivo},      {"REST", &Secciones::restricciones},
                                              {"DFOB", &Secciones::derObjetivo},   {"DRES", &Secciones::derRestricciones},
                                              {"VCOS", &Secciones::costes}};
      const Palabra* p = nullptr;
      for (const Palabra& x : kPalabras)
        if (w == x.w) p = &x;
      if (!p) {
        optim::errores({" **ERROR**", " Oper. " + std::to_string(k + 1) + " *" + w + "* no definida"});
        return ErrorIrrecuperable("OPRESD");
      }
      s.*(p->seccion) = true;
      s.terminado = true;
    }
  }
  if (!alguna) {
    optim::errores({" ** ERROR **", "    No hay ninguna orden"});
    return ErrorIrrecuperable("OPRESD");
  }
  if (s.borra && ESCMDA("ORDA", std::vector<std::string>(orda.size(), "****"), 4) != 0)
    ErrorIrrecuperable("OPRESD");
}

struct DatosResultados {
  int contador = 0;
  bool subproblema = false;
  std::string idpu;
  int n = 0, nrest = 0, me = 0, retenidas = 0;
  std::vector<double> vdis, rest, dfob, dres;
  std::vector<std::string> txvd;
  double fobj = 0.0;
  bool hayDres = false;
  int filasDres = 0;
};

std::string e(double v, const char* f) { return rt::formatea1(f, {v}); }

// n values four to a line, after two blanks (the line's first blank among them).
void cuatroPorLinea(int u, const double* v, int n) {
  std::string l(2, ' ');
  for (int i = 0; i < n; ++i) {
    l += e(v[i], "E16.6");
    if ((i + 1) % 4 == 0 || i + 1 == n) {
      escribe(u, l);
      l.assign(2, ' ');
    }
  }
}

void EPRESD(const DatosResultados& d) {
  Secciones s;
  OPRESD(s);
  if (EstadoProceso != 0) return;
  const int u = IFEVD;
  auto subraya = [&](const std::string& t) {
    escribe(u, "");
    escribe(u, "");
    escribe(u, std::string(1, ' ').append(t));
    escribe(u, std::string(1, ' ').append(t.size(), '='));
  };
  if (s.costes) {
    // The variables with their costs are no listing of this program.
    for (const char* o : {"FOBJ", "IMPR", "BORR"}) ORDPRO("MPEFDA", o, "PO");
    AvisoConsola(" AVISO ***** intenta pasar por EPRESD *****");
    return ErrorIrrecuperable("EPRESD");
  }
  if (s.titulo) {
    int lineas = 0;
    CabeceraPagina(u, lineas, 0);
    escribe(u, "");
    escribe(u, "");
    escribe(u, " Resultados de diseño. Problema " + d.idpu);
    escribe(u, std::string(1, ' ').append(35, '*'));
    escribe(u, "");
    const std::string c = rt::formatea1("I3", {static_cast<long long>(d.contador)});
    escribe(u, d.subproblema ? " Subproblema: " + c : " Iteracion: " + c);
    escribe(u, std::string(1, ' ').append(d.subproblema ? 12 : 10, '='));
  }
  if (s.variables) {
    subraya("Variables de Diseño:");
    std::string l(1, ' ');
    for (int i = 1; i <= d.n; ++i) {
      if ((i - 1) % 3 != 0) l += " ";
      l += rt::formatea1("I3,1X,A8,1X,E13.6", {static_cast<long long>(i), std::string_view(d.txvd[static_cast<std::size_t>(i - 1)]),
                                                d.vdis[static_cast<std::size_t>(i - 1)]});
      if (i % 3 == 0 || i == d.n) {
        escribe(u, l);
        l.assign(1, ' ');
      }
    }
  }
  if (s.objetivo) {
    escribe(u, "");
    escribe(u, "");
    escribe(u, " Funcion Objetivo: " + e(d.fobj, "E15.8"));
    escribe(u, std::string(1, ' ').append(17, '='));
  }
  if (d.me > 0 && (s.restricciones || s.derObjetivo || s.derRestricciones)) {
    optim::errores({" ** ERROR **", "    Existen " + std::to_string(d.me) + " restricciones de igualdad."});
    return ErrorIrrecuperable("EPRESD");
  }
  if (s.restricciones) {
    subraya("Restricciones:");
    double menor = DBL_MAX;
    // Each entry begins with two blanks, the line's first blank among them.
    std::string l;
    for (int k = 1; k <= d.nrest; ++k) {
      const double v = d.rest[static_cast<std::size_t>(k - 1)];
      menor = std::min(menor, v);
      l += "  " + rt::formatea1("I4,1X,E13.6", {static_cast<long long>(k), v});
      if (k % 4 == 0 || k == d.nrest) {
        escribe(u, l);
        l.clear();
      }
    }
    escribe(u, "");
    // A design without constraints has no most violated one (the smallest of none is the largest
    // number there is).
    if (d.nrest < 1) {
      escribe(u, "  Sin restricciones de diseño");
      BarraEstado(4, "TEXTO", " rmv = sin restricciones");
    } else {
      escribe(u, "  Restricción más violada " + e(menor, "E13.6"));
      BarraEstado(4, "TEXTO", " rmv = " + e(menor, "F15.6"));
    }
  }
  if (s.derObjetivo) {
    subraya("Derivadas Funcion Objetivo:");
    cuatroPorLinea(u, d.dfob.data(), d.n);
  }
  if (s.derRestricciones && d.hayDres) {
    subraya("Derivadas Restricciones:");
    std::vector<double> fila(static_cast<std::size_t>(d.n));
    for (int j = 1; j <= d.retenidas && j <= d.filasDres; ++j) {
      escribe(u, "  Rest.: " + rt::formatea1("I4", {static_cast<long long>(j)}));
      for (int i = 1; i <= d.n; ++i)
        fila[static_cast<std::size_t>(i - 1)] = d.dres[static_cast<std::size_t>((j - 1) + d.filasDres * (i - 1))];
      cuatroPorLinea(u, fila.data(), d.n);
    }
  }
}

}  // namespace

void MP_RESD() {
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MP_RESD"); };
  DatosResultados d;
  std::vector<int> icpd, icon;
  std::string meto;
  if (!par.ok() || !diseno::leeA("METO", meto) || !optim::icpd(icpd) || !optim::icon(icon) ||
      !optim::leeD("VDIS", d.vdis) || LECMDA("TXVD", d.txvd, 8) != 0 || LECMDD1("FOBJ", d.fobj) != 0 ||
      !optim::leeD("REST", d.rest) || !optim::leeD("DFOB", d.dfob))
    return falla();
  meto = rellena(meto, 4);
  d.subproblema = meto == "DIAP" || meto == "DUAP";
  d.contador = d.subproblema ? NITSUB : NITOPT;
  d.idpu = rellena(paramsControl.IDPU, 4);
  d.nrest = std::min(icpd[0], static_cast<int>(d.rest.size()));
  d.me = icpd[1];
  d.n = std::min({icpd[2], static_cast<int>(d.vdis.size()), static_cast<int>(d.txvd.size()),
                  static_cast<int>(d.dfob.size())});
  d.retenidas = icon[0];
  d.hayDres = optim::existe("DRES");
  if (d.hayDres) {
    if (!optim::leeD("DRES", d.dres)) return falla();
    d.filasDres = optim::filas("DRES");
  }
  EPRESD(d);
}

void MP_RESU(int& estado) {
  const int previo = estado;
  EstadoProceso = 0;
  auto fin = [&] {
    if (EstadoProceso == 0) EstadoProceso = previo;
    estado = EstadoProceso;
  };
  std::vector<std::string> ird;
  {
    diseno::ParDiseno par;
    if (!par.ok() || !diseno::leePalabras("DAT_IRD", ird)) {
      ErrorIrrecuperable("MP_RESU");
      return fin();
    }
  }
  auto hay = [&](const char* w) {
    return std::any_of(ird.begin(), ird.end(), [&](const std::string& x) { return rellena(x, 4) == w; });
  };
  if (rellena(paramsControl.IDPU, 4) == "TOEF") {
    // The final design in the model, its complete analysis and listings; the results of a run
    // that failed are not listed.
    intOA();
    if (EstadoProceso != 0) return fin();
    if (OrdenAnalisis("TODO") != 0) {
      EstadoProceso = 1;
      return fin();
    }
    // A shape design has meshed its region anew for the final design: the listing of the load
    // shows the mesh of the first one, so the final results come with their own nodes and
    // elements.
    if (paramsControl.TIPP_OPT.compare(0, 3, "DOF") == 0) OrdenesEscDat.coordenadas = OrdenesEscDat.elementos = 1;
    // Nor does it show the sections, nodes and materials that any design changed: the listing
    // of the final results shows the final design's.
    OrdenesEscDat.propiedades = OrdenesEscDat.coordenadas = OrdenesEscDat.materiales = 1;
    PemoEscDatos();
    PEMOAN(0);
    if (EstadoProceso == 0 && previo == 0) PEMORE();
    return fin();
  }
  if (hay("FOBJ")) {
    ORDPRO("MPEFDA", "FOBJ", "PO");
    diseno::ParDiseno par;
    if (EstadoProceso == 0 && ESCMDE1("IFOB", 1) != 0) ErrorIrrecuperable("MP_RESU");
  }
  if (EstadoProceso == 0 && hay("REST")) {
    ORDPRO("MPEFDA", "REST", "PO");
    if (EstadoProceso == 0) MRESTI("RESD");
  }
  for (const char* o : {"IMPR", "BORR"})
    if (EstadoProceso == 0) ORDPRO("MPEFDA", o, "PO");
  if (EstadoProceso == 0) MPEFDA();
  fin();
}

}  // namespace korvane

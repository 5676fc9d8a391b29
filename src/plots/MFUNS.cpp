// The history of an optimisation run: the history arrays (MFUNS), the selection word of a
// refresh (ORG_FUNS) and one row of the history (AEV_FUNS).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "plots/plots.h"

namespace korvane {

// Records an optimisation run as rows of named arrays, one row per iteration, and decides what
// each refresh draws. MFUNS drives it: it sizes the history from the design's arrays, creates or
// checks the history arrays, has ORG_FUNS turn the REFU word into flags, has AEV_FUNS write the
// current row, and passes that row number to ERG_FUNS. Refresco carries the flags between calls;
// its Visto fields accumulate the kinds shown so far, so later redraws repeat them. NITFUN is the
// last row in use and stays within MAXITF.
SeleccionRefresco Refresco;

void IniRefresco() { Refresco = SeleccionRefresco{}; }

// Stored constraint values stay within -1 and 1: 1.7 is kept as 1, -3 as -1. The group minima in
// AEV_FUNS rely on this upper bound.
float RestriccionHistoria(double valor) {
  const float v = static_cast<float>(valor);
  return std::clamp(v, -1.0f, 1.0f);
}

namespace {

// A query that fails counts as an array that does not exist.
bool existe(std::string_view nombre) {
  int e = 0;
  return EXISTE(nombre, e) == 0 && e == 1;
}

// Gives -1 when the size cannot be had, which keeps a failure apart from an array of 0 rows.
int filas(std::string_view nombre) {
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0) return -1;
  return n1;
}

// A failure gives 0 elements, so the index checks built on this count reject every index.
int cuentaTamano(std::string_view nombre) {
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0) return 0;
  return n1 * n2 * n3;
}

bool esTOEF() { return mismaPalabra(paramsControl.IDPU, "TOEF"); }

// A history array: created with its dimensions (when asked), or found.
struct Historia {
  const char* nombre;
  const char* tipo;
  int n1, n2;
  // False when this run does not use the array: it is then neither created nor required to exist.
  bool hay;
};

// Creation and the existence checks share this table, so both agree on which arrays a history has.
// Dimensions are at least 1 even where a count is 0.
std::vector<Historia> historias(const DimensionesHistoria& d) {
  const int lista = std::max({d.NCOLF, d.NRD, d.NREG, d.NVD, d.NRGU, 1});
  return {
      {"EVVARS", "R", MAXITF, std::max(1, d.NVD), true},
      {"EVFOBJ", "R", MAXITF, 1, true},
      {"EVDFOB", "R", MAXITF, std::max(1, d.NVD), true},
      {"EVREST", "R", MAXITF, std::max(1, d.NCOLF), d.hayEVREST},
      {"EVRESGU", "R", MAXITF, std::max(1, d.NRGU), d.NRGU > 0},
      {"EVRESD", "R", MAXITF, std::max(1, d.NRD), d.NRD > 0},
      {"EVRESEG", "R", MAXITF, std::max(1, d.NREG), d.NREG > 0},
      {"VALFUN", "R", 1, std::max(1, d.NCOLF), true},
      {"LIFUN", "E", lista, 1, true},
      {"LITER", "E", MAXITF, 1, true},
      {"EV_RTP", "R", MAXITF, std::max(1, d.NCOLG), true},
      {"EV_REP", "R", MAXITF, std::max(1, d.NCOLG), true},
      {"LIVARS", "R", std::max(1, d.NVD), 6, true},
  };
}

int falla(const char* rutina) {
  ErrorIrrecuperable(rutina);
  return 1;
}

// Indices start at 1 and columns are contiguous: with ld = MAXITF, row 3 of column 2 lies at
// inicio + 2 + MAXITF.
float& real2(int inicio, int i, int j, int ld) { return realMD(inicio + (i - 1) + ld * (j - 1)); }

// Writes row r, which must lie in 1..MAXITF, from the design's current values, narrowed to single
// precision. A failure returns 1 and leaves the columns already written as they are.
int AEV_FUNS(int r, const DimensionesHistoria& d) {
  int pvdis = 0, pfobj = 0, pdfob = 0, prest = 0, pevvars = 0, pevfobj = 0, pevdfob = 0;
  if (BUSCA("VDIS", pvdis) != 0 || BUSCA("FOBJ", pfobj) != 0 || BUSCA("DFOB", pdfob) != 0 ||
      BUSCA("REST", prest) != 0 || BUSCA("EVVARS", pevvars) != 0 || BUSCA("EVFOBJ", pevfobj) != 0 ||
      BUSCA("EVDFOB", pevdfob) != 0)
    return falla("AEV_FUNS");
  const int ndfob = cuentaTamano("DFOB"), nrest = cuentaTamano("REST");
  realMD(pevfobj + r - 1) = static_cast<float>(dobleMD(pfobj));
  for (int j = 1; j <= d.NVD; ++j) {
    real2(pevvars, r, j, MAXITF) = static_cast<float>(dobleMD(pvdis + j - 1));
    // A gradient with fewer elements than NVD is completed with zeros instead of being read past
    // its end.
    real2(pevdfob, r, j, MAXITF) = j <= ndfob ? static_cast<float>(dobleMD(pdfob + j - 1)) : 0.0f;
  }
  // Positions count from 1; one outside REST reads as 0.
  auto rest = [&](int i) { return i >= 1 && i <= nrest ? dobleMD(prest + i - 1) : 0.0; };
  // Without TOEF the constraints form a single block in EVRESGU, and the group minima are not
  // written.
  if (!d.TOEF) {
    if (d.NRGU > 0) {
      std::vector<float> v(static_cast<size_t>(d.NRGU));
      for (int j = 1; j <= d.NRGU; ++j) v[static_cast<size_t>(j - 1)] = RestriccionHistoria(rest(j));
      int p = 0;
      if (BUSCA("EVRESGU", p) != 0) return falla("AEV_FUNS");
      for (int j = 1; j <= d.NRGU; ++j) real2(p, r, j, MAXITF) = v[static_cast<size_t>(j - 1)];
    }
    return 0;
  }
  int NRT = 0, NRE = 0;
  if (LECMDE1("NRT", NRT) != 0 || LECMDE1("NRE", NRE) != 0) return falla("AEV_FUNS");
  // The values first (the services may move nothing, but the arrays are looked up once the
  // answers are in).
  std::vector<float> tension(static_cast<size_t>(std::max(0, NRT))),
      esbeltez(static_cast<size_t>(std::max(0, NRE)));
  std::vector<int> grupoT(tension.size()), grupoE(esbeltez.size());
  int ival = 0;
  double rval = 0;
  std::string texto;
  // The queries made by grupo run between this A_IM call and the C_IM call below; both are skipped
  // when there is nothing to ask.
  if ((NRT > 0 || NRE > 0) && inf_rests(0, 0, "A_IM", ival, rval, texto) != 0) return falla("AEV_FUNS");
  // Finds the property group by a chain of queries: the position gives a list entry and a case,
  // these give an element, and the first KPG value of that element is the group. A case below 1 is
  // asked as 1.
  auto grupo = [&](int posicion, const char* palabra, int& g) {
    int lista = 0, caso = 0, elemento = 0;
    if (inf_rests(posicion, 0, "IRL ", lista, rval, texto) != 0) return false;
    if (inf_rests(posicion, 0, "KHC ", caso, rval, texto) != 0) return false;
    if (inf_rests(lista, std::max(1, caso), palabra, elemento, rval, texto) != 0) return false;
    int kpg[8] = {0};
    double dd[22] = {0};
    if (Inf_elems(elemento, "KPG ", kpg, dd, texto) != 0) return false;
    g = kpg[0];
    return true;
  };
  for (int i = 1; i <= NRT; ++i) {
    tension[static_cast<size_t>(i - 1)] = RestriccionHistoria(rest(i));
    if (!grupo(i, "NERT", grupoT[static_cast<size_t>(i - 1)])) return falla("AEV_FUNS");
  }
  for (int j = 1; j <= NRE; ++j) {
    esbeltez[static_cast<size_t>(j - 1)] = RestriccionHistoria(rest(NRT + j));
    if (!grupo(NRT + j, "NERE", grupoE[static_cast<size_t>(j - 1)])) return falla("AEV_FUNS");
  }
  if ((NRT > 0 || NRE > 0) && inf_rests(0, 0, "C_IM", ival, rval, texto) != 0) return falla("AEV_FUNS");

  int pevrest = 0, prtp = 0, prep = 0;
  if ((d.hayEVREST && BUSCA("EVREST", pevrest) != 0) || BUSCA("EV_RTP", prtp) != 0 ||
      BUSCA("EV_REP", prep) != 0)
    return falla("AEV_FUNS");
  // One block: its values into EVREST, the least of each property group, the largest and least
  // of the block and the largest violation.
  auto bloque = [&](const std::vector<float>& v, const std::vector<int>& g, int desde, int pmin,
                    int columnaMax) {
    if (v.empty()) return;
    // 2 lies above every clamped value, so the first member of a group replaces it; a group with
    // no members keeps 2. Values 0.4 and -0.2 in one group leave -0.2.
    for (int c = 1; c <= d.NCOLG; ++c) real2(pmin, r, c, MAXITF) = 2.0f;
    float mayor = v[0], menor = v[0];
    for (size_t i = 0; i < v.size(); ++i) {
      if (d.hayEVREST) real2(pevrest, r, desde + static_cast<int>(i), MAXITF) = v[i];
      // A value whose group falls outside 1..NCOLG is left out of the minima but still counts in
      // EVREST and in the block's extremes.
      if (g[i] >= 1 && g[i] <= d.NCOLG && v[i] < real2(pmin, r, g[i], MAXITF))
        real2(pmin, r, g[i], MAXITF) = v[i];
      mayor = std::max(mayor, v[i]);
      menor = std::min(menor, v[i]);
    }
    if (d.hayEVREST) {
      // The extremes follow the NREST constraint columns: with NREST = 20 the first block uses 21
      // and 22, the second 23 and 24, and VMAXRC goes in 25.
      real2(pevrest, r, columnaMax, MAXITF) = mayor;
      real2(pevrest, r, columnaMax + 1, MAXITF) = menor;
      real2(pevrest, r, d.NREST + 5, MAXITF) = static_cast<float>(d.VMAXRC);
    }
  };
  bloque(tension, grupoT, 1, prtp, d.NREST + 1);
  bloque(esbeltez, grupoE, NRT + 1, prep, d.NREST + 3);
  // REST holds its blocks in the order NRT, NRE, NRD, NREG. With 10, 4 and 2 in the first three,
  // EVRESD takes positions 15 and 16 and EVRESEG starts at 17.
  for (auto [nombre, n, desde] : {std::tuple{"EVRESD", d.NRD, NRT + NRE},
                                  std::tuple{"EVRESEG", d.NREG, NRT + NRE + d.NRD}}) {
    if (n <= 0) continue;
    std::vector<float> v(static_cast<size_t>(n));
    for (int j = 1; j <= n; ++j) v[static_cast<size_t>(j - 1)] = RestriccionHistoria(rest(desde + j));
    int p = 0;
    if (BUSCA(nombre, p) != 0) return falla("AEV_FUNS");
    for (int j = 1; j <= n; ++j) real2(p, r, j, MAXITF) = v[static_cast<size_t>(j - 1)];
  }
  return 0;
}

}  // namespace

namespace {

// The sizes of the history from the design's arrays, without a word: 1 when one is missing.
int dimensiones(DimensionesHistoria& d) {
  d = DimensionesHistoria{};
  d.TOEF = esTOEF();
  for (const char* n : {"FOBJ", "VDIS", "DMIN", "DMAX"})
    if (!existe(n)) return 1;
  d.NVD = filas("VDIS");
  if (d.TOEF) {
    int npd = 0, npg = 0;
    double dd = 0;
    std::string t;
    if (LECMDE1("NPD", npd) != 0 || inf_pc_a(0, "NPG ", npg, dd, t) != 0) return 1;
    d.NCOLG = npg;
  } else {
    d.NCOLG = d.NVD;
  }
  if (!existe("DFOB") || !existe("DF") || LECMDE1("NREST", d.NREST) != 0 || !existe("REST"))
    return 1;
  // VOPT is optional: the -1 of a missing array becomes 0.
  d.NVO = std::max(0, filas("VOPT"));
  d.VMAXRC = 1.0;
  if (existe("VMAXRC") && LECMDD1("VMAXRC", d.VMAXRC) != 0) return 1;
  if (!existe("DRES") || !existe("DG")) return 1;
  int b = d.NVD;
  if (d.TOEF) {
    int nvp = 0;
    if (LECMDE1("NVP", nvp) != 0) return 1;
    b = nvp + d.NCOLG;
  }
  // The width is NREST + 5 capped at 75, but never under b. NREST = 60 with b = 12 gives 65 and
  // EVREST is kept; NREST = 200 with b = 30 gives 75, too few for 205 columns, so EVREST is
  // dropped.
  d.NCOLF = std::max(std::min(d.NREST + 5, 75), b);
  d.hayEVREST = d.NREST + 5 <= d.NCOLF;
  if (d.TOEF) {
    if (LECMDE1("NRD", d.NRD) != 0 || LECMDE1("NREG", d.NREG) != 0) return 1;
  } else if (LECMDE1("NRGU", d.NRGU) != 0) {
    return 1;
  }
  return 0;
}

}  // namespace

int DimensionaHistoria(DimensionesHistoria& d) {
  return dimensiones(d) != 0 ? falla("MFUNS") : 0;
}

// Answers without raising an error: a missing size or history array just gives false.
bool HistoriaDibujable() {
  ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
  DimensionesHistoria d;
  if (!par.ok() || dimensiones(d) != 0) return false;
  for (const Historia& h : historias(d))
    if (h.hay && !existe(h.nombre)) return false;
  return true;
}

void ORG_FUNS(bool redibujo) {
  auto& s = Refresco;
  // Label and factor are decided once and then kept, so the scale does not change between
  // refreshes.
  if (!s.escalaDecidida) {
    int n = 0;
    for (const char* c : {"NVP", "NVG", "NVM", "NRT", "NRE", "NRD", "NREG"})
      if (LECMDE1(c, n) != 0) {
        ErrorIrrecuperable("ORG_FUNS");
        return;
      }
    int p = 0;
    if (BUSCA("VDIS", p) != 0) {
      ErrorIrrecuperable("ORG_FUNS");
      return;
    }
    // Only the first variable decides: 0.005 gives a factor of 10000, 0.02 leaves it at 1.
    const bool escala = filas("VDIS") >= 1 && dobleMD(p) < 0.01;
    s.EtiquetaEscala = escala ? "*10E+4" : "      ";
    s.FactorEscala = escala ? 10000.0f : 1.0f;
    s.escalaDecidida = true;
  }
  s.DibujarGraficas = s.GrabarHistoria = 0;
  s.VerVariables = s.VerFuncion = s.VerRestricciones = s.VerSensibilidades = 0;
  std::string refu = "REDI";
  if (!redibujo && LECMDA1("REFU", refu) != 0) {
    ErrorIrrecuperable("ORG_FUNS");
    return;
  }
  refu = rellena(refu, 4);
  s.redibujo = refu == "REDI";
  // A redraw selects the kinds already shown and leaves GrabarHistoria at 0, so no new row is
  // started.
  if (s.redibujo) {
    s.VerVariables = s.VistoVariables;
    s.VerFuncion = s.VistoFuncion;
    s.VerRestricciones = s.VistoRestricciones;
    s.VerSensibilidades = s.VistoSensibilidades;
    s.DibujarGraficas = 1;
    return;
  }
  // Letters combine in any order: "IV" starts a new row and shows the variables. Other characters,
  // the padding blanks among them, are ignored.
  for (char c : refu) {
    switch (c) {
      case 'I':
        s.GrabarHistoria = s.DibujarGraficas = 1;
        s.VerSensibilidades = s.VistoSensibilidades;
        break;
      case 'V':
        s.VerVariables = s.DibujarGraficas = 1;
        s.VistoVariables = true;
        break;
      case 'F':
        s.VerFuncion = s.VerRestricciones = s.DibujarGraficas = 1;
        s.VistoFuncion = s.VistoRestricciones = true;
        break;
      case 'S':
        s.VerSensibilidades = s.DibujarGraficas = 1;
        s.VistoSensibilidades = true;
        s.VerVariables = s.VistoVariables;
        s.VerFuncion = s.VistoFuncion;
        s.VerRestricciones = s.VistoRestricciones;
        break;
      default: break;
    }
  }
}

void MFUNS(bool registrar) {
  ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
  DimensionesHistoria d;
  if (!par.ok() || DimensionaHistoria(d) != 0) return;
  const auto lista = historias(d);
  // Either array present means the history has begun, and then every array in use must exist;
  // otherwise all are created together.
  if (existe("EVFOBJ") || existe("EVVARS")) {
    for (const Historia& h : lista)
      if (h.hay && !existe(h.nombre)) return void(falla("MFUNS"));
  } else {
    int p = 0;
    for (const Historia& h : lista)
      if (h.hay && CREA(h.nombre, h.tipo, h.n1, h.n2, 1, p) != 0) return void(falla("MFUNS"));
  }
  ORG_FUNS(!registrar);
  if (EstadoProceso == 1) return;
  auto& s = Refresco;
  if (registrar && s.GrabarHistoria) {
    if (!RepiteIteracion) ++NITFUN;
    NITFUN = std::min(NITFUN, MAXITF);
  }
  // Rows count from 1, so at 0 there is nothing to draw and no valid row to write.
  if (NITFUN == 0) return;
  // Only a driver's refresh records; a redraw draws what the history holds.
  if (registrar && !s.redibujo && AEV_FUNS(NITFUN, d) != 0) return;
  if (registrar && !s.DibujarGraficas) return;
  // The picture holds every kind shown so far: the window is drawn whole.
  if (registrar) PreparaVentanaFunciones();
  // Replaces the selection ORG_FUNS made for this refresh, which had to run first because it
  // updates the Visto flags.
  s.VerVariables = s.VistoVariables;
  s.VerFuncion = s.VistoFuncion;
  s.VerRestricciones = s.VistoRestricciones;
  s.VerSensibilidades = s.VistoSensibilidades;
  ERG_FUNS(NITFUN, d);
}

}  // namespace korvane

// inf_rests: the design-constraint service, and its worker INF_R.
#include <string>

#include "files/files.h"
#include "info/info.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

using info::Arreglo, info::ent, info::es;

// Answers requests about the design constraints from array positions kept in m between calls. The
// entry point lets abreServicio decide whether those positions still hold, buscaTodo renews them
// when needed, and INF_R then reads the store through them. Array values are therefore read afresh
// on each request, while ACC and the three reduction flags are copies from the last look-up. A
// constraint has both a position in the whole vector (a row of I_REST) and a number within its own
// set, and much of the code converts one into the other.
struct Modulo {
  Arreglo I_REST, REST, IRES, I_RT, I_RE, I_RPL, G, ACTI, INDR, IRED, IREDE, IREDPL;
  bool LRED = false, LREDE = false, LREDPL = false;
  double ACC = 0.0;  // the last value read
} m;

// A reference into the shared table, so that IniPosicionesInf can clear it and force a new look-up
// here.
int& registro() { return posiciones_inf[kPosRests]; }

bool buscaTodo() {
  // Everything is gathered in a local copy, and m is replaced only once all of it has been found,
  // so a failure never leaves m half renewed. ACC is carried over first because it keeps its last
  // value when the store has none.
  Modulo n;
  n.ACC = m.ACC;
  int existe = 0;
  if (EXISTE("ACC", existe) == 0 && existe && LECMDD1("ACC", n.ACC) != 0) return false;
  for (auto [nombre, a] : {std::pair{"I_RT", &n.I_RT}, {"I_RE", &n.I_RE}, {"I_RPL", &n.I_RPL},
                           {"G", &n.G}, {"ACTI", &n.ACTI}, {"INDR", &n.INDR}})
    info::buscaOpcional(nombre, *a);
  for (auto [nombre, a] : {std::pair{"I_REST", &n.I_REST}, {"IRES", &n.IRES}, {"REST", &n.REST}})
    if (!info::buscaRequerido(nombre, *a)) return false;
  // The reduction flags exist where a structural design was read; a special problem has none and
  // keeps every constraint.
  for (auto [nombre, l] : {std::pair{"LRED", &n.LRED}, {"LREDE", &n.LREDE}, {"LREDPL", &n.LREDPL}}) {
    int hay = 0;
    if (EXISTE(nombre, hay) == 0 && hay && LECMDL1(nombre, *l) != 0) return false;
  }
  // A reduced table is required only when its flag is set. INF_R relies on this: with the flag on
  // it reads the table without testing hay.
  if (n.LRED && !info::buscaRequerido("IRED", n.IRED)) return false;
  if (n.LREDE && !info::buscaRequerido("IREDE", n.IREDE)) return false;
  if (n.LREDPL && !info::buscaRequerido("IREDPL", n.IREDPL)) return false;
  m = n;
  // Runs after the copy into m, since the registered word must come from the positions that later
  // requests will use.
  info::registra(registro(), {&m.I_REST, &m.REST, &m.IRES, &m.I_RT, &m.I_RE, &m.I_RPL, &m.G,
                              &m.ACTI, &m.INDR, &m.IRED, &m.IREDE, &m.IREDPL});
  return true;
}

// Indices count from 1 and columns are contiguous: with n1 = 20, E(a, 3, 2) reads inicio + 2 + 20.
// Neither E nor D checks ranges, so callers do it first.
int E(const Arreglo& a, int i, int j = 1) { return enteroMD(a.inicio + (i - 1) + a.n1 * (j - 1)); }
double D(const Arreglo& a, int i) { return dobleMD(a.inicio + i - 1); }

// Kind codes of the constraints and the word of each in the columns of the words TIPR, TIPP,
// TIPE, T_TP, T_RP and T_RE ("" where the code has none).
struct Clase {
  int codigo;
  const char* w[6];
};
// The codes with a word in the T_TP column are those deTension accepts, and those with one in the
// T_RE column are those deEsbeltez accepts; a new code must be added in both places. Codes 21, 22
// and 23 share PAND and differ only in their second word.
constexpr Clase kClases[] = {
    {1, {"TENS", "PANO", "", "TENS", "PANO", ""}}, {4, {"DESP", "", "", "", "", ""}},
    {5, {"PL_M", "", "", "", "", ""}},             {6, {"TN_H", "", "", "TN_H", "", ""}},
    {7, {"TT_H", "", "", "TT_H", "", ""}},         {8, {"TO_H", "", "", "TO_H", "", ""}},
    {9, {"ESTG", "", "", "", "", ""}},             {17, {"TEVM", "", "", "TEVM", "", ""}},
    {21, {"PAND", "PANE", "", "PAND", "PANE", ""}}, {22, {"PAND", "PANW", "", "PAND", "PANW", ""}},
    {23, {"PAND", "ASCE", "", "PAND", "ASCE", ""}}, {31, {"ESBE", "", "NORM", "", "", "NORM"}},
    {32, {"ESBE", "", "ASCE", "", "", "ASCE"}}};

// Null means either an unknown code or a known one without a word in that column: code 4 gives
// DESP in column 0 and null in column 1.
const char* claseDe(int codigo, int columna) {
  for (const Clase& c : kClases)
    if (c.codigo == codigo) return c.w[columna][0] ? c.w[columna] : nullptr;
  return nullptr;
}

// The families keep the sets apart, because a number within a set can occur in both: number 1 may
// be a row of I_RT and also a row of I_RE.
bool deTension(int c) { return c == 1 || (c >= 6 && c <= 8) || c == 17 || (c >= 21 && c <= 23); }
bool deEsbeltez(int c) { return c == 31 || c == 32; }

// The first position r of the whole vector whose code is of the family and whose number within
// its set is i; 0 when there is none.
int posicionDe(int i, bool (*familia)(int)) {
  for (int r = 1; r <= m.I_REST.n1; ++r)
    if (familia(E(m.I_REST, r, 1)) && E(m.I_REST, r, 2) == i) return r;
  return 0;
}

int fueraDeRango(const std::string& w, int k, int n) {
  info::errores({" ** ERROR **", "    Valor de entrada krest = " + ent(k, 6) +
                                     " fuera de rango (1 a " + ent(n) + "). Orden: " + w});
  return 1;
}
int noDisponible(const std::string& w, const char* arreglo) {
  info::errores({" ** ERROR **", "    Orden *" + w + "* no disponible. No existe " + arreglo});
  return 1;
}

int INF_R(int k, int caso, const std::string& w, int& ival, double& rval, std::string& texto) {
  // Without ACTI the count M is taken as 1, which NRO returns and IRD uses as its search limit.
  const int nrest = m.I_REST.n1, M = m.ACTI.hay ? m.ACTI.n1 : 1;
  if (es(w, "NRD")) {
    ival = nrest;
    return 0;
  }
  if (es(w, "NRO")) {
    ival = M;
    return 0;
  }
  // NRD and NRO come before this test because they ignore k. NRTE is let through with any k and
  // simply searches for it.
  if (k <= 0 && !es(w, "NRTE")) {
    std::vector<std::string> l = {" ** ERROR ** En información de elementos",
                                  "   Valor de entrada krest = " + ent(k, 6) + " no válido",
                                  "   Orden: " + w};
    AVISOS("ERROR", l, 50, 3);
    return 1;
  }
  auto pon = [&](const char* s) {
    if (texto.size() < 4) texto.resize(4, ' ');
    texto.replace(0, 4, s);
  };
  // Words on a position r of the whole vector.
  const bool sobreR = es(w, "EVRD") || es(w, "ESTR") || es(w, "TIPR") || es(w, "TIPP") ||
                      es(w, "TIPE") || es(w, "KHC") || es(w, "IHC") || es(w, "IRL") ||
                      es(w, "IRA") || es(w, "IRD") || es(w, "RESD") || es(w, "ESTA");
  if (sobreR && k > nrest) return fueraDeRango(w, k, nrest);
  if (es(w, "EVRD")) {
    ival = E(m.IRES, k);
  } else if (es(w, "ESTR")) {
    // Column 4 is the constraint's place in ACTI. Zero or less means not active; without ACTI any
    // positive place counts as active; otherwise place 3 reads the third logical.
    const int p = E(m.I_REST, k, 4);
    if (p <= 0) ival = 0;
    else if (!m.ACTI.hay) ival = 1;
    else if (p > m.ACTI.n1) return fueraDeRango(w, p, m.ACTI.n1);
    else ival = logicoMD(m.ACTI.inicio + p - 1) ? 1 : 0;
  } else if (es(w, "TIPR") || es(w, "TIPP") || es(w, "TIPE")) {
    const int c = E(m.I_REST, k, 1);
    const int col = es(w, "TIPR") ? 0 : es(w, "TIPP") ? 1 : 2;
    const char* s = claseDe(c, col);
    if (!s) {
      if (col == 0)
        info::aviso("SEGUIR", {" Indice de restricción " + ent(c) + " no válido", "Operación: " + w});
      else
        info::errores({" **ERROR**", std::string(col == 1 ? " Indice pand *" : " Indice reste *") +
                                         ent(c) + "* no valido",
                       " Operacion " + w});
      return 1;
    }
    pon(s);
  } else if (es(w, "T_TP") || es(w, "T_RP") || es(w, "T_RE")) {
    const bool esbeltez = es(w, "T_RE");
    const Arreglo& a = esbeltez ? m.I_RE : m.I_RT;
    if (!a.hay) return noDisponible(w, esbeltez ? "I_RE" : "I_RT");
    if (k > a.n1) return fueraDeRango(w, k, a.n1);
    const int c = E(a, k, 3);
    const char* s = claseDe(c, es(w, "T_TP") ? 3 : es(w, "T_RP") ? 4 : 5);
    if (!s) {
      if (es(w, "T_TP"))
        info::errores({" **ERROR**", " Indice de i_rt (" + ent(c) + " ) no valido", " Operacion " + w});
      else if (es(w, "T_RP"))
        info::errores({" ** ERROR **", "    Indice de i_rt (" + ent(c) + ") no valido",
                       "    Operacion " + w});
      else
        info::errores({" ** ERROR **", "    Índice de i_re (" + ent(c) + ") no válido",
                       "    Operación " + w});
      return 1;
    }
    pon(s);
  } else if (es(w, "NERT") || es(w, "NERE") || es(w, "KERL")) {
    const bool t = es(w, "NERT"), e = es(w, "NERE");
    const Arreglo& set = t ? m.I_RT : e ? m.I_RE : m.I_RPL;
    const bool reducido = t ? m.LRED : e ? m.LREDE : m.LREDPL;
    const Arreglo& red = t ? m.IRED : e ? m.IREDE : m.IREDPL;
    // When reduced, caso selects the column, so k = 2 and caso = 3 read IRED(2, 3). Otherwise caso
    // is ignored and column 1 of the full set is read.
    if (reducido) {
      if (k > red.n1) return fueraDeRango(w, k, red.n1);
      if (caso < 1 || caso > red.n2) return fueraDeRango(w, caso, red.n2);
      ival = E(red, k, caso);
    } else {
      if (!set.hay) return noDisponible(w, t ? "I_RT" : e ? "I_RE" : "I_RPL");
      if (k > set.n1) return fueraDeRango(w, k, set.n1);
      ival = E(set, k, 1);
    }
    if (t && ival <= 0) {
      info::errores({"**ERROR**. Orden KERT de INF_RESTS", "  Elemento " + ent(ival) + " no valido",
                     "  asociado a restriccion " + ent(k)});
      return 1;
    }
  } else if (es(w, "NRTE") || es(w, "NREE") || es(w, "KRLE")) {
    const Arreglo& set = es(w, "NRTE") ? m.I_RT : es(w, "NREE") ? m.I_RE : m.I_RPL;
    ival = 0;
    // The reverse search: from the value in column 1 to the first row that holds it. No match, or
    // an absent set, gives 0 and still succeeds.
    for (int i = 1; set.hay && i <= set.n1 && ival == 0; ++i)
      if (E(set, i, 1) == k) ival = i;
  } else if (es(w, "MRTE") || es(w, "MREE") || es(w, "RTPG")) {
    const bool esbeltez = es(w, "MREE"), grupo = es(w, "RTPG");
    const Arreglo& set = esbeltez ? m.I_RE : m.I_RT;
    // Looks for the smallest REST value among the matching constraints. If none matches, the
    // caller gets 1.0e20 and 0 with a success return, so ival has to be tested before rval is
    // used.
    rval = 1.0e20;
    ival = 0;
    for (int i = 1; set.hay && i <= set.n1; ++i) {
      const int elemento = E(set, i, 1);
      if (grupo) {
        int kpg[8] = {0};
        double d[1];
        std::string t;
        // RTPG compares groups, not elements, so the element service is asked for the group of
        // each row; one failed answer ends the whole request.
        if (Inf_elems(elemento, "KPG", kpg, d, t) != 0) return 1;
        if (kpg[0] != k) continue;
      } else if (elemento != k) {
        continue;
      }
      // REST is indexed by position in the whole vector, so the set number i must be converted
      // first. Rows with no such position, or beyond REST, are skipped.
      const int r = posicionDe(i, esbeltez ? deEsbeltez : deTension);
      if (r == 0 || r > m.REST.n1) continue;
      // The strict comparison keeps the first of equal values: with 0.3, -0.2 and -0.2 in rows 4,
      // 7 and 9, row 7 is returned.
      if (D(m.REST, r) < rval) {
        rval = D(m.REST, r);
        ival = i;  // the number within the set of the governing constraint
      }
    }
  } else if (es(w, "KHC") || es(w, "IHC")) {
    ival = E(m.I_REST, k, 3);
  } else if (es(w, "IRA")) {
    ival = E(m.I_REST, k, 4);
  } else if (es(w, "IRD")) {
    if (!m.INDR.hay) return noDisponible(w, "INDR");
    ival = 0;
    // Finds the first place in INDR that holds k, within the first M entries; 0 when k is not
    // there.
    for (int j = 1; j <= M && j <= m.INDR.n1 && ival == 0; ++j)
      if (E(m.INDR, j) == k) ival = j;
  } else if (es(w, "IRL") || es(w, "RDRT") || es(w, "RDRE")) {
    // IRL goes from whole position to set number, RDRT and RDRE the other way. If the rows of
    // I_REST have codes 1, 31, 1 and set numbers 1, 1, 2, then RDRT of 2 gives 3, RDRE of 1 gives
    // 2 and IRL of 3 gives 2. A result of 0 is an error here, unlike in the searches above.
    ival = es(w, "IRL") ? E(m.I_REST, k, 2) : posicionDe(k, es(w, "RDRT") ? deTension : deEsbeltez);
    if (ival == 0) {
      info::errores({" **ERROR**", "   Valor de entrada krest =" + ent(k),
                     "   Valor de salida ent4 =" + ent(ival) + " no valido. Orden: " + w});
      // The table beside the error, for whoever reads it; the request fails either way.
      if (IFERR != 0) static_cast<void>(VUELCA("I_REST", IFERR));
      return 1;
    }
  } else if (es(w, "RESD") || es(w, "ESTA")) {
    if (k > m.REST.n1) return fueraDeRango(w, k, m.REST.n1);
    rval = D(m.REST, k);
    // With ACC = 0.01, a value of 0.05 gives 0, -0.05 gives -1 and 0.005 gives 1. Values exactly
    // at either limit give 1. ESTA also returns the value itself in rval.
    if (es(w, "ESTA")) ival = rval > m.ACC ? 0 : rval < -m.ACC ? -1 : 1;
  } else if (es(w, "RESO")) {
    if (!m.G.hay) return noDisponible(w, "G");
    if (k > m.G.n1) return fueraDeRango(w, k, m.G.n1);
    rval = D(m.G, k);
  } else {
    info::errores({" ** ERROR **", "    Orden *" + w + "* no válida"});
    return 1;
  }
  return 0;
}

}  // namespace

int inf_rests(int k, int caso, std::string_view palabra, int& ival, double& rval,
              std::string& texto) {
  const std::string w = info::palabra4(palabra);
  info::ParLlamador par;
  if (PONPREF("Korv", "ane ") != 0) return 1;
  // The pair must already be selected, since buscaTodo looks the arrays up under the current one.
  const auto apertura = info::abreServicio(w, registro(), "inf_rests", buscaTodo);
  if (apertura != info::kSigue) return apertura == info::kRespondida ? 0 : 1;
  if (INF_R(k, caso, w, ival, rval, texto) != 0) {
    info::errores({" Fallo en peticion de informacion (INF_R)"});
    return 1;
  }
  return 0;
}

}  // namespace korvane

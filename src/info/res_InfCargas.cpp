// InfCargas: the load-state service, and its executor eInfCargas.
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/res_interno.h"
#include "info/resultados.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

using info::Arreglo;
using info::ent;

// The arrays of the model and of the state asked, looked up on every call.
struct Modulo {
  // NC with FN, NB with FB and NT with FT are the lists and values of the one state asked for; LE
  // is looked up only when that state is an envelope.
  Arreglo TIHC, VGRA, NC, FN, NB, FB, NT, FT, ESCO, CRIT, LE;
};

// Returned by reference, so that what info::registra stores here is what info::movido examines on
// the next call.
int& registro() { return posiciones_inf[kPosCargas]; }

// The per-state pair of a list and its values, when the list exists.
bool pareja(const char* raizLista, const char* raizValores, int estado, Arreglo& lista,
            Arreglo& valores) {
  // A missing list is no failure: the state simply has no loads of that kind. A list without its
  // values is one, and so is a name that NOMBRE refuses.
  std::string l, v;
  if (NOMBRE(raizLista, estado, l) != 0 || NOMBRE(raizValores, estado, v) != 0) return false;
  info::buscaOpcional(l, lista);
  if (lista.hay && !info::buscaRequerido(v, valores)) return false;
  return true;
}

// A second or third extent of 0 counts as 1, so 6 by 3 by 0 gives 18 entries; a missing array
// gives 0, which makes the loops over it run no times.
long long total(const Arreglo& a) {
  return a.hay ? static_cast<long long>(a.n1) * std::max(a.n2, 1) * std::max(a.n3, 1) : 0;
}

int E(const Arreglo& a, long long i) { return enteroMD(a.inicio + static_cast<int>(i)); }
double D(const Arreglo& a, long long i) { return dobleMD(a.inicio + static_cast<int>(i)); }

// The request words in the order they are tried; a word of n characters matches when the first
// n characters of the request equal it, but the three counts must be the whole request.
constexpr const char* kPalabras[] = {"NECS",  "NECC", "NECE",  "NHC",  "TIHC",
                                     "VGRA",  "NTCAN", "DCAN", "NTCAE", "NCAE",
                                     "TDCAE", "NTCTE", "DCTE", "Combinaciones", "Envolventes",
                                     "NECEE", "ECEE",  "CRIT"};

// NECE stands before NECEE in the table; matched by its first characters it would also catch
// NECEE, hence the whole comparison for the counts. An unknown word gives an empty string.
std::string reconoce(const std::string& w) {
  for (const char* p : kPalabras) {
    const std::string t(p);
    const bool entera = t == "NECS" || t == "NECC" || t == "NECE";
    if (entera ? w == t : w.compare(0, t.size(), t) == 0) return t;
  }
  return {};
}

// Returns 0 when the request is answered and 1 after a warning. The caller provides the room: up
// to 12 values in rvals for TDCAE, one per simple state for Combinaciones, and in ival one per
// member for ECEE.
int eInfCargas(const Modulo& m, int item, int estado, int k, const std::string& w, int* ival,
               double* rvals, std::string& texto) {
  const int ns = Contadores.NECS, nc = Contadores.NECC, nenv = Contadores.NECE;
  const int nhc = ns + nc + nenv;
  const std::string t = reconoce(w);
  auto refusa = [&](const std::string& linea) {
    resultados::aviso("SEGUIR", {linea}, 50);
    AVISO1("ATENCION_NoA", "En Información de cargas (eInfCargas)");
    return 1;
  };
  if (t.empty()) return refusa("Orden: " + rellena(w, 20) + " no válida");
  // Answered before the state is checked, so the counts can be asked with any estado.
  if (t == "NECS" || t == "NECC" || t == "NECE" || t == "NHC") {
    ival[0] = t == "NECS" ? ns : t == "NECC" ? nc : t == "NECE" ? nenv : nhc;
    return 0;
  }
  // Every other word is about one load state of the model.
  if (estado < 1 || estado > nhc) return refusa("Estado de carga:" + ent(estado, 4) + " no válido");
  auto falta = [&](const std::string& nombre) {
    return refusa("Orden: " + t + ". Falta " + nombre + " del estado" + ent(estado, 4));
  };
  if (t == "TIHC") {
    if (!m.TIHC.hay || estado > m.TIHC.n1) return falta("TIHC");
    // The 20 words of 4 characters are replaced in place, so the text must already reach 80. Words
    // that the array lacks keep what texto held.
    if (texto.size() < 80) texto.resize(80, ' ');
    for (int j = 0; j < 20 && j < m.TIHC.n2; ++j)
      texto.replace(4 * j, 4, textoMD(m.TIHC.inicio + (estado - 1) + m.TIHC.n1 * j, 4), 4);
    return 0;
  }
  if (t == "VGRA") {
    if (!m.VGRA.hay || estado > m.VGRA.n1 || m.VGRA.n2 < 3) return falta("VGRA");
    // The three values of a state lie n1 apart: with n1 = 4, state 2 reads offsets 1, 5 and 9.
    for (int j = 0; j < 3; ++j) rvals[j] = D(m.VGRA, (estado - 1) + m.VGRA.n1 * j);
    return 0;
  }
  // NB holds two integers per load, the element first, so its entries are halved to count loads.
  const long long nudos = total(m.NC), cargas = total(m.NB) / 2, termicas = total(m.NT);
  if (t == "NTCAN") {
    ival[0] = static_cast<int>(nudos);
    return 0;
  }
  if (t == "DCAN") {
    for (int j = 0; j < 6; ++j) rvals[j] = 0.0;
    if (nudos == 0) return 0;
    ival[0] = 0;
    for (long long e = 0; e < nudos; ++e)
      if (E(m.NC, e) == item) {
        ival[0] = 1;
        // Six values per entry of NC: the entry at e = 2 reads FN from 12 to 17. Components past
        // the end of FN keep the zeros set above, and the first entry for the node is the one
        // used.
        for (int j = 0; j < 6 && 6 * e + j < total(m.FN); ++j) rvals[j] = D(m.FN, 6 * e + j);
        break;
      }
    return 0;
  }
  if (t == "NTCAE") {
    if (estado > ns) AVISO1("SEGUIR", "No hay NTCAE para Estados combinados o envolventes");
    ival[0] = static_cast<int>(cargas);
    return 0;
  }
  if (t == "NCAE" || t == "TDCAE") {
    // The loads of the element, in list order: as many as there are.
    std::vector<long long> suyas;
    for (long long e = 0; e < cargas; ++e)
      if (E(m.NB, 2 * e) == item) suyas.push_back(e);
    if (t == "NCAE") {
      ival[0] = static_cast<int>(suyas.size());
      return 0;
    }
    // k counts from 1 among the loads of this element. If NB holds 7,1,9,2,7,3, element 7 owns
    // loads 0 and 2; k = 2 picks e = 2, so ival[0] is 3 and the values start at FB offset 24.
    if (k < 1 || k > static_cast<int>(suyas.size()))
      return refusa("Orden: TDCAE. Carga" + ent(k, 4) + " del elemento" + ent(item, 6) +
                    " no definida");
    const long long e = suyas[k - 1];
    ival[0] = E(m.NB, 2 * e + 1);
    for (int j = 0; j < 12; ++j) rvals[j] = 12 * e + j < total(m.FB) ? D(m.FB, 12 * e + j) : 0.0;
    return 0;
  }
  if (t == "NTCTE") {
    ival[0] = static_cast<int>(termicas);
    return 0;
  }
  if (t == "DCTE") {
    rvals[0] = 0.0;
    for (long long e = 0; e < termicas; ++e)
      if (E(m.NT, e) == item) {
        if (e < total(m.FT)) rvals[0] = D(m.FT, e);
        break;
      }
    return 0;
  }
  if (t == "Combinaciones") {
    // Combined states are numbered after the simple ones: with ns = 3, state 5 is row 2 of ESCO. A
    // simple state gives c below 1 and is refused. One factor per simple state is returned.
    const int c = estado - ns;
    if (c < 1 || c > nc || !m.ESCO.hay || c > m.ESCO.n1 || m.ESCO.n2 < ns) return falta("ESCO");
    for (int s = 1; s <= ns; ++s) rvals[s - 1] = D(m.ESCO, (c - 1) + m.ESCO.n1 * (s - 1));
    return 0;
  }
  if (t == "Envolventes") {
    ival[0] = 1;
    rvals[0] = 1.0;
    return 0;
  }
  const bool envolvente = estado > ns + nc;
  if (t == "NECEE" || t == "ECEE") {
    // A state that is no envelope is its own only member.
    if (!envolvente) {
      ival[0] = t == "NECEE" ? 1 : estado;
      return 0;
    }
    if (!m.LE.hay) return falta("LE");
    // NECEE gives the number of entries that ECEE will write to ival, so a caller can ask it first
    // to size the array.
    const long long n = total(m.LE);
    if (t == "NECEE") ival[0] = static_cast<int>(n);
    else for (long long i = 0; i < n; ++i) ival[i] = E(m.LE, i);
    return 0;
  }
  // "CRIT"
  if (nenv < 1) return 0;
  // CRIT has a row per envelope, counted from 1: with ns = 3 and nc = 2, state 6 is row 1.
  const int e = estado - ns - nc;
  if (!envolvente || !m.CRIT.hay || e > m.CRIT.n1) return falta("CRIT");
  if (texto.size() < 4 * static_cast<std::size_t>(m.CRIT.n2)) texto.resize(4 * m.CRIT.n2, ' ');
  for (int j = 0; j < m.CRIT.n2; ++j)
    texto.replace(4 * j, 4, textoMD(m.CRIT.inicio + (e - 1) + m.CRIT.n1 * j, 4), 4);
  return 0;
}

}  // namespace

void InfCargas(int item, int estado, int k, std::string_view palabra, int* ival, double* rvals,
               std::string& texto, int& status) {
  status = 0;
  info::ParLlamador par;
  if (PONPREF("Pemo", "90") != 0) {
    status = 1;
    return;
  }
  // Trailing blanks are dropped because the three counts are compared whole; a padded NECS would
  // otherwise not match.
  std::string w(recorta(palabra));
  if (w.size() > 20) w.resize(20);
  const std::string ctx = resultados::contexto("En información de cargas. Orden: ", w);
  // This only gives notice. The arrays are looked up again below on every call, so no old index is
  // used.
  if (registro() != 0 && w != "A_IM" && info::movido(registro()))
    resultados::aviso("IFAVS",
                      {ctx, "Movimiento de memoria en InfCargas", "Se recuperan los nuevos índices"},
                      50);
  const int ns = Contadores.NECS, nc = Contadores.NECC, nenv = Contadores.NECE;
  Modulo m;
  info::buscaOpcional("TIHC", m.TIHC);
  info::buscaOpcional("VGRA", m.VGRA);
  // A state outside the range skips the per-state lists and is not an error yet: the counts need
  // none, and eInfCargas refuses it for the other words.
  const bool conEstado = estado >= 1 && estado <= ns + nc + nenv;
  if (conEstado && (!pareja("NC", "FN", estado, m.NC, m.FN) || !pareja("NB", "FB", estado, m.NB, m.FB) ||
                    !pareja("NT", "FT", estado, m.NT, m.FT))) {
    status = 1;
    return;
  }
  if (nc >= 1) info::buscaOpcional("ESCO", m.ESCO);
  if (nenv >= 1) info::buscaOpcional("CRIT", m.CRIT);
  info::registra(registro(), {&m.TIHC, &m.VGRA, &m.NC, &m.FN, &m.NB, &m.FB, &m.NT, &m.FT,
                              &m.ESCO, &m.CRIT});
  if (nenv >= 1 && conEstado && estado > ns + nc) {
    std::string le;
    // The name takes the full state number, not the envelope's own row as CRIT does: with ns = 3
    // and nc = 2 the first envelope asks for number 6.
    if (NOMBRE("LE", estado, le) != 0) {
      status = 1;
      return;
    }
    info::buscaOpcional(le, m.LE);
  }
  if (eInfCargas(m, item, estado, k, w, ival, rvals, texto) != 0) status = 1;
}

}  // namespace korvane

// The selection sets of nodes and elements.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/seleccion.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"
#include "programa/programa.h"

namespace korvane {

// Keeps one set of tables for nodes and one for elements, both driven by the same updater, which
// receives a small descriptor of the kind. An update checks the mode word, sizes the tables to the
// model, keeps the current selection as the previous one, edits the selected or drawn column, and
// then rebuilds the ascending list, the "anything selected" flag and the status-bar text. Readers
// of the selected numbers use that rebuilt list, so code that writes the selected column directly
// must finish with "ActListaSel". State queries and the dependent-node and partial-element
// operations work on the same tables.
int NudoMostrado = 0, ElemMostrado = 0, ModoSeleccion = 0, HayNudosSel = 0, HayElemsSel = 0;

namespace {

// One kind's pair of tables: rows 1..N of four columns (selected, previous, drawn, the
// selected numbers in ascending order), and the saved copy.
struct Tablas {
  bool hay = false;
  int n = 0;
  // Sized n + 1 so that a node or element number indexes its own row; row 0 belongs to no item.
  // Column 3 is packed from row 1 and ends at its first zero.
  std::vector<int> col[4], copia1, copia3;
  int ultimaN = 0;
  // A new table starts with nothing selected and everything drawn, in the saved copies too;
  // whatever the old table held is dropped.
  void crea(int filas) {
    hay = true;
    n = filas;
    for (auto& c : col) c.assign(static_cast<size_t>(filas) + 1, 0);
    col[2].assign(static_cast<size_t>(filas) + 1, 1);
    copia1.assign(static_cast<size_t>(filas) + 1, 0);
    copia3.assign(static_cast<size_t>(filas) + 1, 1);
  }
  // Assigning a fresh object also resets hay, which makes the next update create the tables again.
  void libera() { *this = Tablas{}; }
};

Tablas& nudos() {
  static Tablas t;
  return t;
}
Tablas& elementos() {
  static Tablas t;
  return t;
}

int cuentaModelo(const char* palabra, int& n) {
  double d = 0;
  std::string t;
  return inf_pc_a(0, palabra, n, d, t);
}

// A list of the store read whole; false when it exists but cannot be read.
bool leeLista(std::string_view nombre, bool& existe, std::vector<int>& valores) {
  int hay = 0;
  if (EXISTE(nombre, hay) != 0) return false;
  existe = hay != 0;
  if (!existe) return true;
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0) return false;
  // A dimension reported as zero counts as one, so sizes 5, 0, 0 give room for 5 values instead of
  // none.
  valores.assign(static_cast<size_t>(std::max(1, n1) * std::max(1, n2) * std::max(1, n3)), 0);
  return LECMDE(nombre, valores) == 0;
}

// What distinguishes nodes from elements for the shared code. The tables and the flag are
// references, so an update through a temporary Clase changes the real ones.
struct Clase {
  Tablas& t;
  bool esNudo;
  const char* palabraCuenta;
  int& hay;
  int campo;
  const char* prefijo;
};

// Numbers outside 1..N are skipped; the caller is told once per update.
void fueraDeRango(const Clase& c, int numero, int fuera) {
  AVISOT("SEGUIR", std::string(c.esNudo ? "En Selección de nudos" : "En Selección de elementos") +
                       ". Números fuera de 1.." + std::to_string(c.t.n) + " no tenidos en cuenta: " +
                       std::to_string(fuera) + " (el primero " + std::to_string(numero) + ")");
}

// Changes the selected column only; the caller must run termina afterwards. With invierte, valor
// is ignored and a number listed twice is flipped twice: {5, 5} leaves item 5 as it was.
void marca(const Clase& c, const int* lista, int n, int valor, bool invierte) {
  int fuera = 0, primero = 0;
  for (int i = 0; i < n; ++i) {
    const int k = lista[i];
    if (k < 1 || k > c.t.n) {
      if (fuera++ == 0) primero = k;
      continue;
    }
    c.t.col[0][k] = invierte ? (c.t.col[0][k] == 0 ? 1 : 0) : valor;
  }
  if (fuera) fueraDeRango(c, primero, fuera);
}

// Derives everything that depends on the selected column: with 2, 5 and 9 selected, column 3
// becomes 2, 5, 9, 0, and so on. The zero fill comes first because a shorter selection would
// otherwise keep the tail of the longer one.
void termina(const Clase& c) {
  Tablas& t = c.t;
  std::fill(t.col[3].begin(), t.col[3].end(), 0);
  int k = 0;
  for (int i = 1; i <= t.n; ++i)
    if (t.col[0][i] > 0) t.col[3][++k] = i;
  if (k > 0) {
    c.hay = 1;
    // 80 characters hold 20 numbers; a larger selection is cut in the text but stays complete in
    // column 3.
    std::string lista(80, ' ');
    ListaEnterosTexto(&t.col[3][1], k, lista);
    BarraEstado(c.campo, "TEXTO", std::string(c.prefijo) + lista);
  } else {
    c.hay = 0;
    BarraEstado(c.campo, "TEXTO", " ");
  }
}

// "MemD": false when a query failed (reported by the caller).
bool memD(const Clase& c) {
  Tablas& t = c.t;
  if (c.esNudo) {
    bool existe = false;
    std::vector<int> v;
    if (!leeLista("NudosS", existe, v)) return false;
    // No stored list means no restriction, so everything is selected; a list starting with -1
    // means the same.
    if (!existe) {
      std::fill(t.col[0].begin() + 1, t.col[0].end(), 1);
      return true;
    }
    std::fill(t.col[0].begin(), t.col[0].end(), 0);
    if (!v.empty() && v[0] == -1)
      std::fill(t.col[0].begin() + 1, t.col[0].end(), 1);
    else
      marca(c, v.data(), static_cast<int>(v.size()), 1, false);
    return true;
  }
  // The three lists add up: an element is selected if its number, its "KPG " value or its "KMAT"
  // value is listed. Only when all three are absent is everything selected by default.
  bool hayE = false, hayP = false, hayM = false;
  std::vector<int> e, p, m;
  if (!leeLista("ElemsS", hayE, e) || !leeLista("PropsS", hayP, p) || !leeLista("MatsS", hayM, m))
    return false;
  if (!hayE && !hayP && !hayM) {
    std::fill(t.col[0].begin() + 1, t.col[0].end(), 1);
    return true;
  }
  std::fill(t.col[0].begin(), t.col[0].end(), 0);
  auto todos = [&] { std::fill(t.col[0].begin() + 1, t.col[0].end(), 1); };
  if (hayE) {
    if (!e.empty() && e[0] == -1) {
      todos();
      return true;
    }
    marca(c, e.data(), static_cast<int>(e.size()), 1, false);
  }
  // Adds the elements whose value for the word is in the list. Those already selected are passed
  // over, which saves a query and keeps what earlier lists chose.
  auto porPalabra = [&](const std::vector<int>& lista, const char* palabra) {
    for (int el = 1; el <= t.n; ++el) {
      if (t.col[0][el] != 0) continue;
      int v[4] = {0, 0, 0, 0};
      double d[22] = {};
      std::string tx;
      if (Inf_elems(el, palabra, v, d, tx) != 0) return false;
      if (std::find(lista.begin(), lista.end(), v[0]) != lista.end()) t.col[0][el] = 1;
    }
    return true;
  };
  if (hayP) {
    if (!p.empty() && p[0] == -1) {
      todos();
      return true;
    }
    if (!porPalabra(p, "KPG ")) return false;
  }
  if (hayM) {
    if (!m.empty() && m[0] == -1) {
      todos();
      return true;
    }
    if (!porPalabra(m, "KMAT")) return false;
  }
  return true;
}

void falla(const Clase& c) {
  if (c.esNudo)
    ErrorIrrecuperable("actSelecNudos");
  else
    AVISOT("SEGUIR", "En actualización de la selección de elementos");
}

// The first two words are handled before the model is counted: they work on the existing tables
// and must leave the previous selection alone.
void actualiza(const Clase& c, std::string_view modo, const int* lista, int n) {
  Tablas& t = c.t;
  if (mismaPalabra(modo, "ActListaSel")) {
    if (t.hay) termina(c);
    return;
  }
  if (mismaPalabra(modo, "LiberaMemoria")) {
    t.libera();
    return;
  }
  static constexpr const char* Modos[] = {
      "Sel0",     "SelT",      "DibT",       "GuardarSeleccion", "RecuperarSeleccion",
      "GuardarDibujo", "RecuperarDibujo", "ListaT", "ListaMas", "ListaMenos", "ListaInv",
      "ListaInvMas", "InvertirSeleccion", "SeleccionPrecedente", "SeleccionADibujo", "MemD"};
  bool conocido = false;
  for (const char* m : Modos) conocido = conocido || mismaPalabra(modo, m);
  if (!conocido) {
    // An unknown word changes nothing: selecting by the store's lists instead could select
    // everything without the user asking.
    const std::string palabra(recorta(modo));
    if (c.esNudo) {
      AVISOT("ATENCION", "En Selección de nudos. Modo: " + palabra + " no válido");
    } else {
      std::string campo = palabra.substr(0, std::min<size_t>(20, palabra.size()));
      campo.insert(0, 20 - campo.size(), ' ');
      AVISOT("ATENCION", "En Selección de elementos\nModo: " + campo + " no válido");
    }
    return;
  }
  int N = 0;
  if (cuentaModelo(c.palabraCuenta, N) != 0) {
    falla(c);
    return;
  }
  // Nodes are asked by number, and numbers may leave gaps: the table reaches the highest one.
  if (c.esNudo) N = std::max(N, Contadores.NUMAX);
  // A changed count rebuilds the tables, so the old selection and saved copies do not survive it.
  // For elements, an empty model creates no tables at all.
  if (!t.hay || t.n != N) {
    if (!c.esNudo && !t.hay && N < 1) return;
    t.crea(N);
  }
  t.ultimaN = N;
  // Taken after any resizing, so both columns have equal length, and before the edit. Drawing and
  // saving modes take it too; only "SeleccionPrecedente" must not, since it would overwrite the
  // column it is about to restore.
  if (!mismaPalabra(modo, "SeleccionPrecedente")) t.col[1] = t.col[0];
  auto& s = t.col[0];
  if (mismaPalabra(modo, "Sel0")) {
    std::fill(s.begin(), s.end(), 0);
  } else if (mismaPalabra(modo, "SelT")) {
    std::fill(s.begin() + 1, s.end(), 1);
  } else if (mismaPalabra(modo, "DibT")) {
    std::fill(t.col[2].begin() + 1, t.col[2].end(), 1);
  } else if (mismaPalabra(modo, "GuardarSeleccion")) {
    t.copia1 = s;
  } else if (mismaPalabra(modo, "RecuperarSeleccion")) {
    s = t.copia1;
  } else if (mismaPalabra(modo, "GuardarDibujo")) {
    t.copia3 = t.col[2];
  } else if (mismaPalabra(modo, "RecuperarDibujo")) {
    t.col[2] = t.copia3;
  } else if (mismaPalabra(modo, "ListaT")) {
    std::fill(s.begin(), s.end(), 0);
    marca(c, lista, n, 1, false);
  } else if (mismaPalabra(modo, "ListaMas")) {
    marca(c, lista, n, 1, false);
  } else if (mismaPalabra(modo, "ListaMenos")) {
    marca(c, lista, n, 0, false);
  } else if (mismaPalabra(modo, "ListaInv") || mismaPalabra(modo, "ListaInvMas")) {
    // Both words flip just the listed items and leave the others as they are.
    marca(c, lista, n, 0, true);
  } else if (mismaPalabra(modo, "InvertirSeleccion")) {
    for (int i = 1; i <= t.n; ++i) s[i] = s[i] == 1 ? 0 : 1;
  } else if (mismaPalabra(modo, "SeleccionPrecedente")) {
    s = t.col[1];
  } else if (mismaPalabra(modo, "SeleccionADibujo")) {
    // The drawn set is replaced by the selection, not extended with it.
    t.col[2] = s;
  } else if (!memD(c)) {
    // Only "MemD" can arrive here, as it is the one accepted word without a branch above.
    falla(c);
    return;
  }
  termina(c);
}

Clase claseNudos() { return {nudos(), true, "NU  ", HayNudosSel, 2, "SN: "}; }
Clase claseElementos() { return {elementos(), false, "NE  ", HayElemsSel, 3, "SE: "}; }

// Zero is rejected first because a mostrado of 0 means nothing was pointed at, and the comparison
// would otherwise match. "Mostrado" needs no tables; the other two words give 0 without them or
// for a number out of range.
void estado(const Tablas& t, int mostrado, std::string_view clase, int k, int& e) {
  e = 0;
  if (k == 0) return;
  if (mismaPalabra(clase, "Mostrado")) {
    e = k == mostrado ? 1 : 0;
    return;
  }
  if (!t.hay || k < 1 || k > t.n) return;
  if (mismaPalabra(clase, "Seleccion")) e = t.col[0][k] == 1 ? 1 : 0;
  if (mismaPalabra(clase, "Dibujo")) e = t.col[2][k] == 1 ? 1 : 0;
}

// The nodes of an element; false when the service failed.
bool nudosDe(int e, std::vector<int>& v) {
  int cuenta = 0;
  double d = 0;
  std::string t;
  v.assign(32, 0);
  if (Inf_elems(e, "NUDS", v.data(), cuenta, d, t) != 0) return false;
  // The clamp keeps the result within the 32 entries supplied, whatever count comes back.
  v.resize(static_cast<size_t>(std::clamp(cuenta, 0, 32)));
  return true;
}

// Reads column 3, so it reflects the last termina, not later direct writes to column 0. The bound
// on i covers a full selection, where no zero ends the list.
std::vector<int> seleccionados(const Tablas& t) {
  std::vector<int> r;
  if (!t.hay) return r;
  for (int i = 1; i <= t.n && t.col[3][i] > 0; ++i) r.push_back(t.col[3][i]);
  return r;
}

}  // namespace

void actSelecNudos(std::string_view modo, const int* lista, int n) {
  actualiza(claseNudos(), modo, lista, n);
}
void actSelecElementos(std::string_view modo, const int* lista, int n) {
  actualiza(claseElementos(), modo, lista, n);
}

void EstadoNudo(std::string_view clase, int nudo, int& e) { estado(nudos(), NudoMostrado, clase, nudo, e); }
void EstadoElemento(std::string_view clase, int elemento, int& e) {
  estado(elementos(), ElemMostrado, clase, elemento, e);
}

std::vector<int> NudosSeleccionados() { return seleccionados(nudos()); }
std::vector<int> ElementosSeleccionados() { return seleccionados(elementos()); }

void incSelecNudosDep() {
  int NE = 0;
  if (cuentaModelo("NE  ", NE) != 0) {
    AVISOT("SEGUIR", "En inclusión en la selección de nudos dependientes");
    return;
  }
  const Tablas& t = elementos();
  std::vector<int> v;
  // Bounded by both the current count and the table, which may have been sized for an earlier
  // count. Nodes shared by several elements do no harm, since "ListaMas" only sets them to 1.
  for (int e = 1; e <= NE && t.hay && e <= t.n; ++e) {
    if (t.col[0][e] != 1) continue;
    if (!nudosDe(e, v)) {
      AVISOT("SEGUIR", "En inclusión en la selección de nudos dependientes");
      return;
    }
    actSelecNudos("ListaMas", v.data(), static_cast<int>(v.size()));
  }
}

// An element stays selected only if each of its nodes is: with nodes 1, 2, 3 and node 3
// unselected, it is dropped. A node outside the node table, or a missing table, counts as
// unselected.
void elimElemsParcSelec() {
  int NE = 0;
  if (cuentaModelo("NE  ", NE) != 0) {
    AVISOT("ATENCION_NoA", "En eliminación de elementos parcialmente seleccionados");
    return;
  }
  Tablas& t = elementos();
  const Tablas& tn = nudos();
  std::vector<int> v;
  for (int e = 1; e <= NE && t.hay && e <= t.n; ++e) {
    if (t.col[0][e] != 1) continue;
    if (!nudosDe(e, v)) {
      AVISOT("ATENCION_NoA", "En eliminación de elementos parcialmente seleccionados");
      return;
    }
    for (int k : v)
      if (!tn.hay || k < 1 || k > tn.n || tn.col[0][k] == 0) t.col[0][e] = 0;
  }
  // Column 0 was written directly above, so the list, flag and status text must be rebuilt.
  actSelecElementos("ActListaSel", nullptr, 0);
}

void LiberaSeleccion() {
  // The flags live outside the tables, so freeing those would not clear them.
  NudoMostrado = ElemMostrado = ModoSeleccion = HayElemsSel = HayNudosSel = 0;
  nudos().libera();
  elementos().libera();
}

// The text keeps its length, which sets the capacity: 25 numbers in 80 characters show the first
// 20.
void ListaEnterosTexto(const int* lista, int n, std::string& texto) {
  std::fill(texto.begin(), texto.end(), ' ');
  const int m = std::min(n, static_cast<int>(texto.size()) / 4);
  for (int i = 0; i < m; ++i) {
    char b[16];
    std::snprintf(b, sizeof b, "%4d", lista[i]);
    // A number wider than its field, such as 12345, becomes asterisks so that the following fields
    // stay aligned.
    const std::string campo = std::string(b).size() > 4 ? "****" : std::string(b);
    texto.replace(static_cast<size_t>(4 * i), 4, campo);
  }
}

void TextoInfoNudo(int nudo, int campo) {
  char b[16];
  std::snprintf(b, sizeof b, "%8d", nudo);
  // Stays blank if the query fails or answers nothing; the node number is shown either way. The
  // label takes 8 of the 20 characters, leaving 12 for the answer.
  std::string rest(20, ' ');
  int e[6] = {};
  double d[6] = {};
  std::string r;
  if (InfNudos(nudo, "RESC", e, d, r) == 0 && !recorta(r).empty())
    rest = ("rests.: " + std::string(recorta(r))).substr(0, 20);
  BarraEstado(campo, "TEXTO", "N: " + std::string(recorta(b)) + ", " + std::string(recorta(rest)));
}

// Builds the text from separate queries, and a part that could not be obtained stays empty. The
// profile is asked for only when there is a real range, that is, one other than "-".
void TextoInfoElemento(int elemento, int campo) {
  char b[16];
  std::snprintf(b, sizeof b, "%8d", elemento);
  std::string tipo(4, ' '), gama, perf, libi, libj, largo;
  int e[8] = {};
  double d[22] = {};
  std::string t;
  if (Inf_elems(elemento, "TIPA", e, d, t) == 0) {
    tipo = (t + "    ").substr(0, 4);
    std::string g;
    if (Inf_elems(elemento, "GAMA", e, d, g) == 0 && (g + "    ").substr(0, 4) != "-   ") {
      gama = (g + std::string(8, ' ')).substr(0, 8);
      std::string p;
      if (Inf_elems(elemento, "PERF", e, d, p) == 0) perf = (p + std::string(12, ' ')).substr(0, 12);
    }
  }
  // Set when an end-release query fails, in which case the length is not asked for either.
  bool fallo = false;
  const TipoElemento* clase = tipoDeElemento(tipo);
  // An unknown type gives a null pointer, hence the check before asking about releases.
  if (clase != nullptr && clase->barraEspacial() && clase->rigida()) {
    std::string li;
    if (Inf_elems(elemento, "LIBI", e, d, li) == 0) {
      libi = "LibsI.: " + (li + std::string(6, ' ')).substr(0, 6);
      std::string lj;
      if (Inf_elems(elemento, "LIBJ", e, d, lj) == 0)
        libj = "LibsJ.: " + (lj + std::string(6, ' ')).substr(0, 6);
      else
        fallo = true;
    } else {
      fallo = true;
    }
  }
  if (!fallo) {
    std::string x;
    if (Inf_elems(elemento, "LONG", e, d, x) == 0) {
      char l[32];
      std::snprintf(l, sizeof l, "%12.3f", d[0]);
      largo = l;
    }
  }
  auto sin = [](const std::string& s) { return std::string(recorta(s)); };
  BarraEstado(campo, "TEXTO",
              "E: " + std::string(recorta(b)) + ", " + tipo + ", " + sin(gama) + " " + sin(perf) + ", " +
                  sin(libi) + ", " + sin(libj) + ", " + "L = " + sin(largo));
}

}  // namespace korvane

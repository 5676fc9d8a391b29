// The node coordinates of the design (MACOOR, EACOOR): the independent coordinates from the
// design variables, then every linked node coordinate from them, written into the program's COOR.
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/optimisation.h"
#include "optimisation/rectas.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

// Computes node coordinates in two stages. EACOOR first evaluates each independent coordinate as a
// constant plus products of powers of the design variables, then writes the linked entries of
// COOR: direct links at once, and those that depend on other nodes through a queue swept
// repeatedly until their references are known. MACOOR checks the sizes of the stored arrays,
// creates the scratch array COORI, runs EACOOR on them and deletes the scratch again. A failure
// raises the unrecoverable error and can leave COOR partly updated.
constexpr int kPasadas = 50;
constexpr int kInterpolada = 9, kInterseccion = 10;
// The sign that each direction takes from the reference node, kinds 2 (PXY) to 8 (OSC).
constexpr int kSignos[7][3] = {{1, 1, -1}, {1, -1, 1}, {-1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};

long long ll(int v) { return v; }

// Hands back 1 so that EACOOR can report and return in one statement; an empty list raises the
// error without writing a line here.
int falla(int u, std::initializer_list<std::string> lineas) {
  for (const std::string& l : lineas) rt::escribeLinea(u, l);
  ErrorIrrecuperable("EACOOR");
  return 1;
}

}  // namespace

// Returns false when the power has no finite real value for a zero or negative base, so that
// EACOOR can name the variable at fault instead of spreading an infinity or NaN through the
// coordinates.
bool PotenciaEnlace(double base, double exponente, double& valor) {
  if (base > 0.0) {
    valor = std::pow(base, exponente);
    return true;
  }
  // Tested before the zero base, so that 0 to the power 0 gives 1 and the factor leaves its
  // product unchanged.
  if (exponente == 0.0) {
    valor = 1.0;
    return true;
  }
  if (base == 0.0) {
    valor = 0.0;
    return exponente > 0.0;
  }
  // A negative base needs a whole exponent: -2 to the power 3 is -8, but -2 to the power 0.5 is
  // refused and valor stays as it was.
  if (exponente != std::nearbyint(exponente)) return false;
  valor = std::pow(base, exponente);
  return true;
}

int EACOOR(const double* VDIS, double* COORI, double* COOR, int filas, int NDIM, int NCD, int terminos, int factores,
           const int* INVC, const float* EXVC, const float* SUMC, const float* FACC, const int* IVCN, int IFERR) {
  const int u = IFERR;
  for (int k = 0; k < NCD; ++k) {
    // Starts from the constant and adds the terms: with SUMC 2, one coefficient 3 and a variable
    // of value 4 raised to 0.5, the coordinate is 2 + 3 * 2 = 8.
    double x = SUMC[k];
    for (int j = 0; j < terminos; ++j) {
      const double c = FACC[k + NCD * j];
      // A zero coefficient drops the term before its powers are looked at, so a power without a
      // value in it cannot stop the run.
      if (c == 0.0) continue;
      double producto = c;
      for (int f = 0; f < factores; ++f) {
        // The link tables are stored by columns: coordinate fastest, then term, then factor. With
        // NCD 10 and 2 terms, k = 3, j = 1, f = 1 falls at 3 + 10 + 20 = 33.
        const int p = k + NCD * j + NCD * terminos * f;
        // Variable numbers count from 1; zero or less means no factor here, and a term with no
        // factors adds its bare coefficient.
        if (INVC[p] <= 0) continue;
        const double v = VDIS[INVC[p] - 1];
        double w = 0.0;
        if (!PotenciaEnlace(v, EXVC[p], w))
          return falla(u, {" **ERROR**",
                           rt::listaLibre({std::string_view(" Coord. indep. "), ll(k + 1), std::string_view(", termino "),
                                           ll(j + 1), std::string_view(": variable "), ll(INVC[p]),
                                           std::string_view(" = "), v, std::string_view(" elevada a "),
                                           static_cast<double>(EXVC[p]), std::string_view(" sin valor")})});
        producto *= w;
      }
      x += producto;
    }
    COORI[k] = x;
  }
  // Nodes and directions count from 1, and COOR and IVCN share the row count `filas` as their
  // stride, which is why MACOOR insists that both have the same number of rows.
  auto X = [&](int n, int d) -> double& { return COOR[(n - 1) + static_cast<std::size_t>(filas) * (d - 1)]; };
  auto L = [&](int n, int c) { return IVCN[(n - 1) + static_cast<std::size_t>(filas) * (c - 1)]; };
  // Pending entries, in node order then direction; an entry without a link counts as known.
  std::vector<char> pendiente(static_cast<std::size_t>(filas) * NDIM, 0);
  auto P = [&](int n, int d) -> char& { return pendiente[(n - 1) + static_cast<std::size_t>(filas) * (d - 1)]; };
  std::vector<std::pair<int, int>> cola;
  for (int n = 1; n <= filas; ++n)
    for (int d = 1; d <= NDIM; ++d) {
      int e = L(n, d), a = 0, s = 0;
      if (e == 0) continue;
      // Codes above 10 pack a signed number: s = -3 copies COORI[2] with its sign changed. These
      // entries need no other node, so they are settled here and never marked pending.
      if (e > kInterseccion && CODI2E(a, s, e, "DEC_4") == 0 && a == 1) {
        if (s == 0 || std::abs(s) > NCD)
          return falla(u, {" **ERROR**",
                           rt::listaLibre({std::string_view(" Coord. indep. "), ll(s), std::string_view(" no valida. Max. "),
                                           ll(NCD)}),
                           rt::listaLibre({std::string_view(" Nudo "), ll(n), std::string_view(" dim. "), ll(d)})});
        X(n, d) = (s > 0 ? 1.0 : -1.0) * COORI[std::abs(s) - 1];
        continue;
      }
      // An intersection yields the whole point at once, so only its direction 1 is queued; the
      // other directions are just marked pending, which keeps dependent nodes from reading them
      // too early.
      if ((e >= 2 && e <= kInterpolada) || (e == kInterseccion && d == 1)) {
        P(n, d) = 1;
        cola.emplace_back(n, d);
      } else if (e == kInterseccion) {
        P(n, d) = 1;
      }
    }
  // A node number outside the table counts as unknown, so a bad reference is never read: its entry
  // waits in the queue and ends in the final error.
  auto conocido = [&](int n, int d) { return n >= 1 && n <= filas && !P(n, d); };
  int ultimoN = 0, ultimaD = 0;
  // Entries solved earlier in a pass already serve later ones, so a chain in queue order takes one
  // pass, while one in reverse order takes a pass per link. Nodes that refer to each other never
  // resolve, and the pass limit ends the loop.
  for (int pasada = 1; pasada <= kPasadas && !cola.empty(); ++pasada) {
    std::vector<std::pair<int, int>> quedan;
    for (const auto& [n, d] : cola) {
      const int e = L(n, d);
      bool hecho = false;
      if (e >= 2 && e <= 8) {
        const int r = L(n, NDIM + d);
        if (conocido(r, d)) {
          // The row is picked by kind and the column by direction: kind 2 in direction 3 takes -1,
          // so a reference value of 5 becomes -5.
          X(n, d) = kSignos[e - 2][d - 1] * X(r, d);
          hecho = true;
        }
      } else if (e == kInterpolada) {
        const int a = L(n, NDIM + 1), b = L(n, NDIM + 2);
        int codigo = L(n, NDIM + 3);
        // A negative code names the direction whose coordinate fixes the position along a-b,
        // capped at NDIM; otherwise the code itself holds the fraction and k = d merely repeats
        // the test on d.
        const int k = codigo < 0 ? std::min(-codigo, NDIM) : d;
        if (conocido(a, d) && conocido(b, d) && conocido(a, k) && conocido(b, k)) {
          double t = 0.0;
          if (codigo >= 0) {
            if (CODIRE(t, codigo, "DECOD") != 0) return falla(u, {});
          } else {
            const double ab = X(b, k) - X(a, k);
            // Equal coordinates of a and b along k would make the fraction a division by zero.
            if (ab == 0.0)
              return falla(u, {" **ERROR**",
                               rt::listaLibre({std::string_view(" Interpolacion del nudo "), ll(n),
                                               std::string_view(": los nudos "), ll(a), std::string_view(" y "), ll(b),
                                               std::string_view(" tienen igual coordenada "), ll(k)})});
            t = (X(n, k) - X(a, k)) / ab;
          }
          // Along k, a = 2, b = 6 and the node at 3 give t = 0.25; with 10 and 20 along d the
          // result is 12.5. Nothing limits t to 0..1, so the node may lie beyond either end.
          X(n, d) = X(a, d) + t * (X(b, d) - X(a, d));
          hecho = true;
        }
      } else {
        int nodos[4];
        for (int c = 0; c < 4; ++c) nodos[c] = L(n, NDIM + 1 + c);
        // A missing node number can't be cured by further passes, so it stops the run at once
        // instead of waiting in the queue.
        if (nodos[0] == 0 || nodos[1] == 0 || nodos[2] == 0 || nodos[3] == 0)
          return falla(u, {" **ERROR**",
                           rt::listaLibre({std::string_view(" Rectas para interseccion nudo "), ll(n),
                                           std::string_view(" mal definidas")}),
                           rt::listaLibre({std::string_view("kn... "), ll(nodos[0]), ll(nodos[1]), ll(nodos[2]),
                                           ll(nodos[3])})});
        bool todos = true;
        for (int c = 0; c < 4 && todos; ++c)
          for (int dd = 1; dd <= NDIM && todos; ++dd) todos = conocido(nodos[c], dd);
        if (todos) {
          // Zero-filled so that in two dimensions the third component handed to intERE and printed
          // on failure is 0.
          double q[4][3] = {};
          for (int c = 0; c < 4; ++c)
            for (int dd = 1; dd <= NDIM; ++dd) q[c][dd - 1] = X(nodos[c], dd);
          double punto[3] = {};
          int estado = 0;
          intERE(q[0], q[1], q[2], q[3], NDIM, punto, estado, 1);
          if (estado != 0) {
            std::vector<std::string> l = {
                rt::listaLibre({std::string_view("Recta 1: ni="), ll(nodos[0]), std::string_view("  nf="), ll(nodos[1])}),
                rt::listaLibre({std::string_view("Recta 2: ni="), ll(nodos[2]), std::string_view("  nf="), ll(nodos[3])})};
            for (int c = 0; c < 4; ++c)
              l.push_back(rt::listaLibre({std::string_view("Coords punto "), ll(nodos[c]), std::string_view(": "), q[c][0],
                                          q[c][1], q[c][2]}));
            for (const std::string& x : l) rt::escribeLinea(u, x);
            ErrorIrrecuperable("EACOOR");
            return 1;
          }
          // Clears the pending mark of every direction, including those that were never queued.
          for (int dd = 1; dd <= NDIM; ++dd) {
            X(n, dd) = punto[dd - 1];
            P(n, dd) = 0;
          }
        }
        if (!todos) {
          quedan.emplace_back(n, d);
          ultimoN = n;
          // Shown in the final report in place of a single direction, as an intersection waits for
          // its whole point.
          ultimaD = 123;
        }
        continue;
      }
      if (hecho) {
        P(n, d) = 0;
      } else {
        quedan.emplace_back(n, d);
        ultimoN = n;
        ultimaD = d;
      }
    }
    cola.swap(quedan);
  }
  // Reached with entries left only after all the passes have run; the node named is the last one
  // put back in the queue.
  if (!cola.empty())
    return falla(u, {"**ERROR** En generacion de coordenadas", "  Existen coordenadas no generables",
                     rt::listaLibre({std::string_view("  Despues de "), ll(kPasadas), std::string_view(" iteraciones")}),
                     rt::listaLibre({std::string_view("  Falta nudo "), ll(ultimoN), std::string_view(" dimension "),
                                     ll(ultimaD)})});
  return 0;
}

void MACOOR() {
  auto falla = [] { ErrorIrrecuperable("MACOOR"); };
  diseno::ParDiseno par;
  int ncd = 0, terminos = 0, factores = 0, palabras = 0, filas = 0, columnas = 0, c3 = 0, ndim = 0, fc = 0, cc = 0;
  std::string tipo, t;
  double d = 0;
  if (!par.ok() || TAMANO("INVC", ncd, terminos, factores, tipo, palabras) != 0 ||
      TAMANO("IVCN", filas, columnas, c3, tipo, palabras) != 0 || TAMANO("COOR", fc, cc, c3, tipo, palabras) != 0 ||
      inf_pc_a(0, "NDIM", ndim, d, t) != 0)
    return falla();
  // The dimension used is the width of IVCN less its four reference columns: 6 columns give 2, 7
  // give 3. COOR may have more columns than that, and the extra ones are not written.
  ndim = columnas - 4;
  if (fc != filas || ndim < 2 || ndim > 3 || cc < ndim) return falla();
  int p = 0;
  if (CREA_C("COORI", "D", ncd, 1, 1, p) != 0) return falla();
  int vdis = 0, coori = 0, coor = 0, invc = 0, exvc = 0, sumc = 0, facc = 0, ivcn = 0;
  // COORI can be found only once CREA_C has made it, so the positions are looked up after that
  // step.
  if (BUSCA("VDIS", vdis) != 0 || BUSCA("COORI", coori) != 0 || BUSCA("COOR", coor) != 0 || BUSCA("INVC", invc) != 0 ||
      BUSCA("EXVC", exvc) != 0 || BUSCA("SUMC", sumc) != 0 || BUSCA("FACC", facc) != 0 || BUSCA("IVCN", ivcn) != 0) {
    // The unrecoverable error says the step failed; the scratch array goes all the same.
    static_cast<void>(BORRA("COORI"));
    return falla();
  }
  const int r = EACOOR(&dobleMD(vdis), &dobleMD(coori), &dobleMD(coor), filas, ndim, ncd, terminos, factores,
                       &enteroMD(invc), &realMD(exvc), &realMD(sumc), &realMD(facc), &enteroMD(ivcn), IFERR);
  // A failed computation has raised its unrecoverable error; the scratch array goes all the same.
  if (BORRA("COORI") != 0 && r == 0 && EstadoProceso == 0) falla();
}

}  // namespace korvane

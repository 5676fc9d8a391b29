// Dependent points (MCOOR_PD, ECOOR_PD) and supernodes (MACT_CS, EACT_CS) of the shape model.
#include <string>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "platform/rt/formato.h"
#include "shape/shape.h"

namespace korvane {

namespace {

// Bounds the passes of ECOOR_PD, so points that refer to each other in a circle end in an error
// and not in an endless loop.
constexpr int kPasadasMax = 30;
// Left by the last ECOOR_PD call made from MCOOR_PD; a MCOOR_PD that fails earlier keeps the
// previous count.
int pasadasUltimas = 0;

// Row count n and start position p of a named array; n is also the stride from one column to the
// next.
struct Filas {
  int n = 0, p = 0;
};

bool filas(const char* nombre, Filas& f) {
  int n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  return TAMANO(nombre, f.n, n2, n3, tipo, palabras) == 0 && BUSCA(nombre, f.p) == 0;
}

// Point `numero` of kind 1 (given), 2 (sample) or any other (dependent).
void punto(int tipo, int numero, const double* pg, int npg, const double* ps, int nps, const double* pd, int npd,
           double& x, double& y) {
  // Each array holds its n x values first and then its n y values, so the y of a point lies n
  // places after its x.
  const double* a = tipo == 1 ? pg : (tipo == 2 ? ps : pd);
  const int n = tipo == 1 ? npg : (tipo == 2 ? nps : npd);
  x = a[numero - 1];
  y = a[n + numero - 1];
}

}  // namespace

// Each dependent point lies on the line between two others, which may be dependent themselves, so
// passes repeat until all are placed. A point solved early in a pass serves later ones in that
// same pass. If point 1 needs 2 and 2 needs 3, pass one solves 3, pass two solves 2 and pass three
// solves 1.
void ECOOR_PD(const double* coor_pg, int npg, const double* coor_ps, int nps, const int* inf_pd, int npd,
              double* coor_pd, int* tpd, int& pasadas) {
  pasadas = 0;
  // Without this reset, points solved in an earlier call would be skipped and keep their old
  // coordinates.
  for (int i = 0; i < npd; ++i) tpd[i] = 0;
  if (npd < 1) return;
  bool completo = false;
  while (!completo && pasadas < kPasadasMax) {
    ++pasadas;
    completo = true;
    for (int i = 0; i < npd; ++i) {
      if (tpd[i] != 0) continue;
      const int a = inf_pd[i], ka = inf_pd[npd + i], b = inf_pd[2 * npd + i], kb = inf_pd[3 * npd + i],
                q = inf_pd[4 * npd + i];
      // A dependent end point can be used only once its flag is 1; until then its coordinates may
      // be stale or unset.
      if ((ka == 3 && tpd[a - 1] != 1) || (kb == 3 && tpd[b - 1] != 1)) {
        completo = false;
        continue;
      }
      double xa = 0, ya = 0, xb = 0, yb = 0;
      punto(ka, a, coor_pg, npg, coor_ps, nps, coor_pd, npd, xa, ya);
      punto(kb, b, coor_pg, npg, coor_ps, nps, coor_pd, npd, xb, yb);
      // The fraction in single precision, as the models' positions were fixed.
      const double f = static_cast<float>(q) / 1000.0f;
      // q counts thousandths of the way from a to b: with q = 250, xa = 2 and xb = 10, x is 4.
      coor_pd[i] = xa + f * (xb - xa);
      coor_pd[npd + i] = ya + f * (yb - ya);
      tpd[i] = 1;
    }
  }
  if (completo) return;
  AVISO1("IFERR", " **ERROR**");
  AVISO1("IFERR", "   No se pueden obtener las coordenadas");
  AVISO1("IFERR", rt::listaLibre({"   Iteraciones realizadas ", static_cast<long long>(pasadas)}));
  AVISO1("IFERR", rt::listaLibre({"   Numero maximo permitido", static_cast<long long>(kPasadasMax)}));
  std::string l = "   Puntos sin coordenadas ";
  // Writes one flag per point in order, 0 where the coordinates are lacking and 1 where they were
  // obtained.
  for (int i = 0; i < npd; ++i) l += " " + std::to_string(tpd[i]);
  AVISO1("IFERR", l);
  ErrorIrrecuperable("ECOOR_PD");
}

void MCOOR_PD() {
  diseno::ParDiseno par;
  Filas pg, ps, inf;
  int existe = 0;
  if (!par.ok() || !filas("COOR_PG", pg) || !filas("COOR_PS", ps) || !filas("INF_PD", inf) ||
      EXISTE("COOR_PD", existe) != 0)
    return ErrorIrrecuperable("MCOOR_PD");
  Filas pd, t;
  // COOR_PD and TPD are created together on the first call, with one row per dependent point, and
  // reused afterwards.
  if (!existe) {
    int p = 0;
    if (CREA("COOR_PD", "D", inf.n, 2, 1, p) != 0 || CREA("TPD", "E", inf.n, 1, 1, p) != 0)
      return ErrorIrrecuperable("MCOOR_PD");
  }
  // Creation may have moved nothing before it, but every start is taken after it.
  if (!filas("COOR_PG", pg) || !filas("COOR_PS", ps) || !filas("INF_PD", inf) || !filas("COOR_PD", pd) ||
      !filas("TPD", t) || pd.n != inf.n || t.n != inf.n)
    return ErrorIrrecuperable("MCOOR_PD");
  // Every reference is checked before a point is read.
  for (int i = 0; i < inf.n; ++i)
    for (int c : {0, 2}) {
      // Column c holds the point number and column c + 1 its kind, so c = 0 checks the first end
      // and c = 2 the second.
      const int num = enteroMD(inf.p + c * inf.n + i), k = enteroMD(inf.p + (c + 1) * inf.n + i);
      const int lim = k == 1 ? pg.n : (k == 2 ? ps.n : inf.n);
      if (num < 1 || num > lim) {
        AVISO1("IFERR", " **ERROR**");
        AVISO1("IFERR", "   Punto dependiente " + std::to_string(i + 1) + ": referencia fuera de los datos");
        return ErrorIrrecuperable("MCOOR_PD");
      }
    }
  ECOOR_PD(&dobleMD(pg.p), pg.n, &dobleMD(ps.p), ps.n, &enteroMD(inf.p), inf.n, &dobleMD(pd.p), &enteroMD(t.p),
           pasadasUltimas);
}

int PasadasPuntosDependientes() { return pasadasUltimas; }

// Copies into each supernode the coordinates of the point it stands for. The first column of
// inf_se decides how many supernodes a superelement has: 8 for 1, 4 for 2, none for other values.
// A supernode shared by several superelements is written again with the same values.
void EACT_CS(const double* coor_pg, int npg, const double* coor_pd, int npd, const double* coor_ps, int nps,
             const int* inf_n_se, int nsn, const int* inf_se, int nse, double* coor_se) {
  for (int e = 0; e < nse; ++e) {
    const int paso = inf_se[e];
    const int cuenta = paso == 1 ? 8 : (paso == 2 ? 4 : 0);
    for (int k = 1; k <= cuenta; ++k) {
      const int s = inf_se[e + nse * k];
      const int tipo = inf_n_se[s - 1], num = inf_n_se[nsn + s - 1];
      // Supernodes of other kinds keep the coordinates already in coor_se.
      if (tipo < 1 || tipo > 3) continue;
      double x = 0, y = 0;
      punto(tipo, num, coor_pg, npg, coor_ps, nps, coor_pd, npd, x, y);
      coor_se[s - 1] = x;
      coor_se[nsn + s - 1] = y;
    }
  }
}

// Checks the references of every superelement before EACT_CS writes anything. It reads COOR_PD as
// it stands, so MCOOR_PD has to run first for the supernodes to follow the current dependent
// points.
void MACT_CS() {
  diseno::ParDiseno par;
  Filas pg, pd, pc, se, ps, nse, inf;
  if (!par.ok() || !filas("COOR_PG", pg) || !filas("COOR_PD", pd) || !filas("COOR_PC", pc) ||
      !filas("COOR_SE", se) || !filas("COOR_PS", ps) || !filas("INF_N_SE", nse) || !filas("INF_SE", inf) ||
      se.n != nse.n)
    return ErrorIrrecuperable("MACT_CS");
  for (int e = 0; e < inf.n; ++e)
    for (int k = 1; k <= 8; ++k) {
      const int s = enteroMD(inf.p + e + inf.n * k);
      if (k > (enteroMD(inf.p + e) == 2 ? 4 : 8)) break;
      // A supernode number out of range gives kind 0 here, so the table is not read outside before
      // the test below refuses it.
      const int tipo = s >= 1 && s <= nse.n ? enteroMD(nse.p + s - 1) : 0;
      const int num = s >= 1 && s <= nse.n ? enteroMD(nse.p + nse.n + s - 1) : 0;
      const int lim = tipo == 1 ? pg.n : (tipo == 2 ? ps.n : pd.n);
      if (s < 1 || s > nse.n || ((tipo >= 1 && tipo <= 3) && (num < 1 || num > lim))) {
        AVISO1("IFERR", " **ERROR**");
        AVISO1("IFERR", "   Superelemento " + std::to_string(e + 1) + ": supernudo fuera de los datos");
        return ErrorIrrecuperable("MACT_CS");
      }
    }
  EACT_CS(&dobleMD(pg.p), pg.n, &dobleMD(pd.p), pd.n, &dobleMD(ps.p), ps.n, &enteroMD(nse.p), nse.n,
          &enteroMD(inf.p), inf.n, &dobleMD(se.p));
}

}  // namespace korvane

// Assembly of the band stiffness matrix from the element matrices.
#include <algorithm>
#include <iterator>
#include <utility>
#include <cmath>
#include <new>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/elements/archivo_elementos.h"
#include "analysis/mensajes.h"
#include "analysis/solver/bloques.h"
#include "files/files.h"
#include "programa/programa.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"

namespace korvane {

using namespace analisis;

namespace {

// Diagonal scan of one block of the pass (equations after `inicio`, block number `bloque`):
// non-positive stiffness is reported, and the smallest and largest values are kept.
void exploraDiagonal(const double* a, int neqb, int neq, int inicio, int bloque, int informe,
                     double& suma) {
  std::vector<std::pair<int, double>> nulas;
  for (int i = 1; i <= neqb && inicio + i <= neq; ++i) {
    const double v = a[i - 1];
    const int q = inicio + i;
    if (v < Solver.pivMin) Solver.pivMin = v, Solver.ecPivMin = q;
    if (v > Solver.pivMax) Solver.pivMax = v, Solver.ecPivMax = q;
    suma += v;
    if (v <= 0.0 && informe) nulas.emplace_back(q, v);
  }
  if (nulas.empty()) return;
  // What it means for the structure first, a line for each node that moves freely with all its
  // free directions; then the equations without stiffness.
  static const char* const nombres[6] = {"DX", "DY", "DZ", "GX", "GY", "GZ"};
  std::vector<std::string> libres;
  int nudoAnterior = -1;
  bool desplaza = false, gira = false;
  std::string direcciones;
  auto cierra = [&] {
    if (nudoAnterior < 1) return;
    libres.push_back("el nudo " + std::to_string(nudoAnterior) +
                     (desplaza && gira ? " se desplaza y gira" : gira ? " gira" : " se desplaza") +
                     " libremente (" + direcciones + ")");
  };
  for (const auto& [q, v] : nulas) {
    int nudo = 0, gdl = 0;
    mNudoGDLL(q, nudo, gdl);
    if (nudo < 1 || gdl < 1 || gdl > 6) continue;
    if (nudo != nudoAnterior) {
      cierra();
      nudoAnterior = nudo, desplaza = gira = false, direcciones.clear();
    }
    (gdl > 3 ? gira : desplaza) = true;
    direcciones += (direcciones.empty() ? "" : " ") + std::string(nombres[gdl - 1]);
  }
  cierra();
  std::string texto = "** ERROR ** La estructura es un mecanismo o está mal sustentada:";
  if (libres.empty()) texto = "** ERROR ** " + mecanismo(nulas.front().first);
  else if (libres.size() == 1) texto += " " + libres.front();
  else
    for (const std::string& l : libres) texto += "\n   " + l;
  AVISOT("SEGUIR", texto);
  for (const auto& [q, v] : nulas)
    AVISO1("SEGUIR", "Rigidez = " + num(v, "E12.4") + ", ecuación = " + ent(q, 6) + ", bloque = " + ent(bloque, 4));
}

// Condition test of the pass: the spread of the diagonal met so far.
void pruebaCondicion(double suma, int informe) {
  const double minimo = 1e-12 * Solver.tolPivote;
  const double divisor = Solver.pivMin >= minimo ? Solver.pivMin : minimo;
  Solver.numCon = std::max(Solver.numCon, Solver.pivMax / divisor);
  if (std::log10(Solver.numCon) <= Solver.maxLog10) return;
  EstadoProceso = 1;
  int nudoMin = 0, gdlMin = 0, nudoMax = 0, gdlMax = 0;
  mNudoGDLL(Solver.ecPivMin, nudoMin, gdlMin);
  mNudoGDLL(Solver.ecPivMax, nudoMax, gdlMax);
  static const char* const nombres[7] = {"  ", "DX", "DY", "DZ", "GX", "GY", "GZ"};
  auto gdl = [](int nudo, int g) {
    return nudo >= 1 && g >= 1 && g <= 6 ? std::string(nombres[g]) + " del nudo " + std::to_string(nudo)
                                         : std::string("sin nudo");
  };
  if (AvisosAnalisis || AvisosPivote) {
    // A diagonal without stiffness is a free direction of the structure (said already by the
    // scan of the diagonal when it reports).
    if (Solver.pivMin <= 0.0 && !informe) AVISOT("SEGUIR", "** ERROR ** " + mecanismo(Solver.ecPivMin));
    avisos("SEGUIR",
           {"** ERROR ** En el ensamblaje de la Matriz de rigidez",
            "   Rigidez mínima de la diagonal = " + num(Solver.pivMin, "1PE14.6") + ", ecuación " +
                std::to_string(Solver.ecPivMin) + " (" + gdl(nudoMin, gdlMin) + ")",
            "   Rigidez máxima de la diagonal = " + num(Solver.pivMax, "1PE14.6") + ", ecuación " +
                std::to_string(Solver.ecPivMax) + " (" + gdl(nudoMax, gdlMax) + ")",
            "   Suma de la diagonal = " + num(suma, "1PE14.6"),
            "   Log10 del número de condición = " + num(std::log10(Solver.numCon), "F8.3") +
                " > máximo admitido = " + num(Solver.maxLog10, "F8.3")},
           79);
  }
}

// A record of the element file as the assembly meets it in its first pass: its group's shape,
// its first element and its count, the blocks its elements' equations reach, and how many of its
// elements are not done yet. The later passes read only the records that reach their pair of
// blocks and still hold elements to add; the others are passed over by their headers.
struct RegistroIndice {
  int n = 0, m = 0, primero = 0, cuenta = 0;
  int bloqueMin = 0, bloqueMax = 0, pendientes = 0;
};

// Passes over the elements, each building a pair of blocks (block k in rga, k + 1 in rgb) and,
// with several blocks, writing them to RIBL (unit ribl); elements whose equations all fell
// inside a pair are skipped by the later passes. 0 done (also after an interruption), 1 failed
// (message written).
int ENSAM(int unidad, int archivo, int ribl, int informe) {
  const auto& c = Contadores;
  auto& bq = bloques();
  const int neqb = c.NEQB, banda = c.ANCHOBANDA, nblox = c.NBLOX, ne = c.NE, neq = c.NEQ;
  const int nbloqs = c.NBLOQS;
  Solver.numCon = 1.0;
  double suma = 0.0;
  std::vector<char> hecho(static_cast<std::size_t>(std::max(ne, 1)), 0);
  std::vector<RegistroIndice> indice;
  int leidos = 0;  // records of the file read or passed over since its last rewind
  RegistroIERI reg;
  int enBuffer = -1;  // the record in reg
  // Without the file: the elements left after the first pass by the first block they reach, and
  // those the passes have met and not done.
  std::vector<std::pair<int, int>> porEntrar;
  std::size_t siguienteEntra = 0;
  std::vector<int> activos;
  auto falloLectura = [&](int e, int s) {
    avisos("SEGUIR",
           {"** ERROR ** En ensamblaje", "   Fallo en lectura del archivo IERI",
            "   Unidad:" + ent(unidad, 4) + ", para el elemento:" + ent(e, 6) + " iostat:" + ent(s, 4)},
           80);
    return 1;
  };
  // With several blocks the pages of each pair's records in RIBL are taken while it is built.
  const long long bytesRibl = static_cast<long long>(bq.rga.size() * sizeof(double)) + 8;
  PaginasAnticipadas anticipo(nbloqs > 1 ? rt::archivoDeUnidad(ribl) : std::string());
  for (int k = 1; k <= nbloqs; k += 2) {
    const bool segundo = k < nbloqs;
    anticipo.pide((k - 1) * bytesRibl, (k + (segundo ? 1 : 0)) * bytesRibl);
    // The first pair comes cleared from the caller.
    if (k > 1) {
      std::fill(bq.rga.begin(), bq.rga.end(), 0.0);
      if (nbloqs >= 2 && neqb >= 1) std::fill(bq.rgb.begin(), bq.rgb.end(), 0.0);
    }
    // Progress at every 5000th element met; false when the work must stop. The checkpoint
    // lets the window events through, whose repaints may move the store.
    bool puntoControl = false;
    auto avanza = [&](int e) {
      if (e < 5000 || (e % 5000 != 0 && e != ne)) return true;
      puntoControl = true;
      if (segundo)
        estado("Ensamblaje, bloques " + ent(k, 3) + "-" + ent(std::min(k + 1, nbloqs), 3) + "/" +
               ent(nbloqs, 3) + ", elemento " + ent(e, 6));
      else
        estado("Ensamblaje, bloque " + ent(k, 3) + "/" + ent(nbloqs, 3) + ", elemento " + ent(e, 6));
      return sigue();
    };
    // Adds element e unless it is done; whether it is done now.
    auto anade = [&](int e, const int* ml, int n, const double* rig) {
      if (!hecho[e - 1])
        hecho[e - 1] = static_cast<char>(
            sumaElementoBloques(k, bq.rga.data(), bq.rgb.data(), neqb, banda, ml, n, rig));
      return hecho[e - 1] != 0;
    };
    if (archivo && k == 1) {
      if (rt::rebobina(unidad) != 0) return falloLectura(1, 1);
      leidos = 0;
      int ultimo = 0;
      for (int g = 1; g <= c.NGE; ++g) {
        const int* igru = filaGrupo(g);
        const int n = filasElemento(igru[0], igru[3]), m = n * (n + 1) / 2;
        const int primero = ultimo + 1;
        ultimo += igru[1];
        // One record per block of elements: records never span two groups.
        for (int e = primero; e <= ultimo && e <= ne;) {
          if (const int s = leeRegistroIERI(unidad, nblox, n, m, 0, 0, 0, reg); s != 0)
            return falloLectura(e, s);
          ++leidos;
          RegistroIndice ri;
          ri.n = n, ri.m = m, ri.primero = e, ri.bloqueMin = nbloqs + 1;
          for (int p = 1; p <= reg.nb && e <= ultimo && e <= ne; ++p, ++e) {
            const int* ml = reg.ml.data() + static_cast<std::size_t>(n) * (p - 1);
            for (int a = 0; a < n; ++a)
              if (ml[a] > 0) {
                const int b = (ml[a] - 1) / neqb + 1;
                ri.bloqueMin = std::min(ri.bloqueMin, b);
                ri.bloqueMax = std::max(ri.bloqueMax, b);
              }
            ++ri.cuenta;
            if (!avanza(e)) return 0;
            if (!anade(e, ml, n, reg.rig.data() + static_cast<std::size_t>(m) * (p - 1)))
              ++ri.pendientes;
          }
          indice.push_back(ri);
          enBuffer = static_cast<int>(indice.size()) - 1;
        }
      }
    } else if (archivo) {
      for (int r = 0; r < static_cast<int>(indice.size()); ++r) {
        RegistroIndice& ri = indice[r];
        if (ri.pendientes == 0 || ri.bloqueMax < k || ri.bloqueMin > k + 1) continue;
        // A record that reaches many blocks serves many passes: the one read last is kept.
        if (r != enBuffer) {
          if (r < leidos) {
            if (rt::rebobina(unidad) != 0) return falloLectura(ri.primero, 1);
            leidos = 0;
          }
          for (unsigned char cabecera[16]; leidos < r; ++leidos)
            if (const int s = rt::leeRegistro(unidad, cabecera, sizeof cabecera); s != 0)
              return falloLectura(indice[leidos].primero, s);
          enBuffer = -1;
          if (const int s = leeRegistroIERI(unidad, nblox, ri.n, ri.m, 0, 0, 0, reg); s != 0)
            return falloLectura(ri.primero, s);
          ++leidos;
          enBuffer = r;
        }
        for (int p = 1; p <= ri.cuenta; ++p) {
          const int e = ri.primero + p - 1;
          if (!avanza(e)) return 0;
          if (hecho[e - 1]) continue;
          if (anade(e, reg.ml.data() + static_cast<std::size_t>(ri.n) * (p - 1), ri.n,
                    reg.rig.data() + static_cast<std::size_t>(ri.m) * (p - 1)))
            --ri.pendientes;
        }
      }
    } else {
      // The element matrices kept in the store: one group, one block of elements. The first pass
      // meets them all; each later one only those that reach its pair of blocks and are not
      // done, in their order.
      const int n = extension1("ML"), m = extension1("RIG");
      const int elementos = std::min(filaGrupo(1)[kElementosGrupo], ne);
      // The two arrays looked up once, and again after a checkpoint.
      const int* ML = E(busca("ML"));
      const double* RIG = D(busca("RIG"));
      auto paso = [&](int e) {
        if (!avanza(e)) return false;
        if (puntoControl) {
          ML = E(busca("ML"));
          RIG = D(busca("RIG"));
          puntoControl = false;
        }
        return true;
      };
      auto visita = [&](int e) {
        return anade(e, ML + static_cast<std::size_t>(n) * (e - 1), n,
                     RIG + static_cast<std::size_t>(m) * (e - 1));
      };
      if (k == 1) {
        for (int e = 1; e <= elementos; ++e) {
          if (!paso(e)) return 0;
          if (visita(e)) continue;
          int bloqueMin = nbloqs + 1;
          const int* ml = ML + static_cast<std::size_t>(n) * (e - 1);
          for (int a = 0; a < n; ++a)
            if (ml[a] > 0) bloqueMin = std::min(bloqueMin, (ml[a] - 1) / neqb + 1);
          porEntrar.push_back({bloqueMin, e});
        }
        std::sort(porEntrar.begin(), porEntrar.end());
      } else {
        std::vector<int> nuevos;
        for (; siguienteEntra < porEntrar.size() && porEntrar[siguienteEntra].first <= k + 1;
             ++siguienteEntra)
          nuevos.push_back(porEntrar[siguienteEntra].second);
        std::sort(nuevos.begin(), nuevos.end());
        std::vector<int> todos;
        std::merge(activos.begin(), activos.end(), nuevos.begin(), nuevos.end(),
                   std::back_inserter(todos));
        activos.clear();
        for (int e : todos) {
          if (!paso(e)) return 0;
          if (!visita(e)) activos.push_back(e);
        }
      }
    }
    // Diagonal scan: non-positive stiffness and the spread between smallest and largest.
    Solver.pivMin = Solver.pivMax = bq.rga[0];
    Solver.ecPivMin = Solver.ecPivMax = (k - 1) * neqb + 1;
    exploraDiagonal(bq.rga.data(), neqb, neq, (k - 1) * neqb, k, informe, suma);
    if (segundo) exploraDiagonal(bq.rgb.data(), neqb, neq, k * neqb, k + 1, informe, suma);
    pruebaCondicion(suma, informe);
    if (nbloqs > 1) {
      const std::size_t bytes = bq.rga.size() * sizeof(double);
      anticipo.espera();
      for (int b = 0; b < (segundo ? 2 : 1); ++b) {
        const double* datos = b == 0 ? bq.rga.data() : bq.rgb.data();
        if (const int s = rt::escribeRegistro(ribl, datos, bytes); s != 0) {
          avisos("SEGUIR",
                 {"** ERROR ** En ensamblaje",
                  "   Fallo en escritura de rga o rgb en el archivo RIBL",
                  "   Unidad:" + ent(ribl, 4) + ", para el bloque:" + ent(k + b, 6) +
                      " iostat:" + ent(s, 4)},
                 80);
          return 1;
        }
      }
      // Buffered records reach the file now, so that a full disk fails this step.
      if (const int s = rt::vacia(ribl); s != 0) {
        avisos("SEGUIR",
               {"** ERROR ** En ensamblaje",
                "   Fallo en escritura de rga o rgb en el archivo RIBL",
                "   Unidad:" + ent(ribl, 4) + ", para el bloque:" + ent(k, 6) +
                    " iostat:" + ent(s, 4)},
               80);
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace

void mEnsamMRE(int& ok, int informe) {
  estado("Ensamblaje de la matriz de rigidez ...");
  const auto& c = Contadores;
  if (c.NEQ == 0) return;
  const bool enMemoria = matricesEnMemoria();
  if (enMemoria ? (!existe("ML") || !existe("RIG")) : [] {
        int hay = 0;
        return EXISTF("IERI", hay) != 0 || hay == 0;
      }()) {
    avisos("SEGUIR",
           {"** ERROR ** En ensamblaje",
            enMemoria ? "   No existen las matrices de rigidez de los elementos"
                      : "   No existe el archivo de matrices de rigidez de los elementos"},
           80);
    EstadoProceso = 1;
    return;
  }
  int hay = 0;
  if (EXISTF("RIBL", hay) != 0 || (hay && BORRAF("RIBL") != 0)) {
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  auto& bq = bloques();
  bq.factorValido = false;
  const bool varios = c.NBLOQS > 1;
  const std::size_t tam = static_cast<std::size_t>(c.NEQB) * c.ANCHOBANDA;
  try {
    bloqueCeros(bq.rga, tam);
    bloqueCeros(bq.rgb, varios ? tam : 1);
  } catch (const std::bad_alloc&) {
    bq.rga.clear();
    bq.rgb.clear();
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  int ribl = 0;
  if (varios && CREAF("RIBL", "U", ribl, static_cast<int>(std::min<std::size_t>(
                                             2 * tam, 2000000000))) != 0) {
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  int unidad = 0;
  if (!enMemoria && ABRE("IERI", "U", unidad) != 0) {
    // The unrecoverable error says the assembly failed; the empty matrix file is not used.
    if (varios) static_cast<void>(CIERRA("RIBL"));
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  int r = ENSAM(unidad, enMemoria ? 0 : 1, ribl, informe);
  if (!enMemoria && CIERRA("IERI") != 0 && r == 0) r = 1;
  if (varios) {
    // The blocks are on the file now. Their buffers keep their storage: the factorisation
    // reads each block into them, and a fresh mapping costs the system a page fault and a page
    // cleared for every page of it. A file that cannot be closed may not hold them all.
    if (CIERRA("RIBL") != 0 && r == 0) r = 1;
    bq.rga.clear();
    bq.rgb.clear();
  }
  if (r != 0) {
    // A matrix that was not read or written whole is never factorised.
    ok = 0;
    EstadoProceso = 1;
    // Already a failure: the file is removed only so that nothing reads it.
    if (varios) static_cast<void>(BORRAF("RIBL"));
    if (!informe) ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  if (EstadoProceso != 0) {
    // An interrupted or ill-conditioned assembly leaves no matrix to factorise (and has said
    // so already): the file is removed only so that nothing reads it.
    if (varios) static_cast<void>(BORRAF("RIBL"));
    return;
  }
  // A copy of an earlier matrix would be shown as this one's.
  if (varios && existe("Kred") && BORRA("Kred") != 0) {
    ErrorIrrecuperable("mEnsamMRE");
    return;
  }
  if (!varios && static_cast<long long>(c.NEQ) * c.ANCHOBANDA <= LimiteMatrizMemoria) {
    const int p = creaC("Kred", "D", c.NEQ, c.ANCHOBANDA, 1, "mEnsamMRE");
    if (!p) return;
    double* k = D(p);
    for (int j = 0; j < c.ANCHOBANDA; ++j)
      for (int i = 0; i < c.NEQ; ++i)
        k[i + static_cast<std::size_t>(c.NEQ) * j] =
            bq.rga[i + static_cast<std::size_t>(c.NEQB) * j];
  }
}

}  // namespace korvane

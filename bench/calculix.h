// The program against CalculiX on the same unknowns, for the benchmarks that compare them: a
// model of truss bars written as a CalculiX deck of axial springs (SPRINGA, of stiffness E A / L
// between the two nodes of each bar: three unknowns a node, the same stiffness matrix; a truss
// element there is expanded into a solid one, a model of another size), both programs run one
// thread each as separate processes, their processor times and peak memory, and the
// displacements of both read back from their files and compared.
//
// A benchmark gives the program's data file (written by its own generator) and the same model
// as a ModeloMuelles; `comparaConCalculix` runs the two in the folder and returns what they
// cost. CalculiX is asked for what it can give of what the program lists: displacements,
// reactions and each spring's energy (it gives no force of a spring), with SPOOLES, the
// fastest of the solvers linked into the Debian build.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace korvane::banco {

struct NudoMuelles {
  int numero = 0;
  double x = 0, y = 0, z = 0;
};

// Nodes by their user numbers, bars between two node numbers, all of one E A.
struct ModeloMuelles {
  std::vector<NudoMuelles> nudos;
  std::vector<std::array<int, 2>> barras;
  double ea = 0;
  std::vector<int> fijos;  // nodes held in DX DY DZ
  std::vector<std::pair<int, std::array<double, 3>>> cargas;
};

// The deck: the springs of equal stiffness (equal length to 1e-9) in one element set each.
inline void escribeMazoCalculix(const std::filesystem::path& archivo, const ModeloMuelles& m) {
  std::map<int, const NudoMuelles*> porNumero;
  for (const auto& n : m.nudos) porNumero[n.numero] = &n;
  std::map<long long, std::string> conjuntos;  // length in 1e-9 -> element lines
  std::ofstream f(archivo);
  f << "*NODE,NSET=NALL\n";
  char linea[160];
  for (const auto& n : m.nudos) {
    std::snprintf(linea, sizeof linea, "%d,%.10g,%.10g,%.10g\n", n.numero, n.x, n.y, n.z);
    f << linea;
  }
  int e = 0;
  for (const auto& b : m.barras) {
    const NudoMuelles &p = *porNumero.at(b[0]), &q = *porNumero.at(b[1]);
    const double l = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
    conjuntos[std::llround(l * 1e9)] += std::to_string(++e) + ',' + std::to_string(b[0]) + ',' + std::to_string(b[1]) + '\n';
  }
  int c = 0;
  for (const auto& [l, lineas] : conjuntos) {
    f << "*ELEMENT,TYPE=SPRINGA,ELSET=E" << ++c << '\n' << lineas;
    // Its fields are read as at most 20 characters.
    std::snprintf(linea, sizeof linea, "*SPRING,ELSET=E%d\n\n%.12E\n", c, m.ea / (static_cast<double>(l) * 1e-9));
    f << linea;
  }
  f << "*BOUNDARY\n";
  for (int n : m.fijos) f << n << ",1,3\n";
  f << "*STEP\n*STATIC,SOLVER=SPOOLES\n*CLOAD\n";
  for (const auto& [n, v] : m.cargas)
    for (int d = 0; d < 3; ++d)
      if (v[d] != 0) {
        std::snprintf(linea, sizeof linea, "%d,%d,%.12E\n", n, d + 1, v[d]);
        f << linea;
      }
  f << "*NODE PRINT,NSET=NALL\nU,RF\n";
  for (int k = 1; k <= c; ++k) f << "*EL PRINT,ELSET=E" << k << "\nELSE\n";
  f << "*END STEP\n";
}

// A command run through the shell: its wall and processor time (its own and its threads'), its
// peak memory and its exit status; a negative time when it could not be run.
struct Corrida {
  double segundos = -1, cpu = -1, picoMB = 0;
  int estado = -1;
};
inline Corrida corre(const std::string& orden) {
  Corrida c;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int estado = 0;
  rusage r{};
  if (pid < 0 || wait4(pid, &estado, 0, &r) != pid) return c;
  c.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  c.cpu = s(r.ru_utime) + s(r.ru_stime);
  c.picoMB = static_cast<double>(r.ru_maxrss) / 1024.0;
  c.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return c;
}

inline bool hayOrden(const char* nombre) {
  return std::system(("command -v " + std::string(nombre) + " > /dev/null 2>&1").c_str()) == 0;
}

using Desplazamientos = std::map<int, std::array<double, 3>>;

// The translations of every node of the first load state in the program's listing (the lines of
// a node and six numbers under the title of the displacements, page after page).
inline Desplazamientos desplazamientosKorvane(const std::filesystem::path& rst) {
  Desplazamientos d;
  std::ifstream f(rst);
  bool dentro = false;
  for (std::string l; std::getline(f, l);) {
    if (l.find("D E S P L A Z A M I E N T O S") != std::string::npos) {
      dentro = true;
      continue;
    }
    // Another section's title (capitals spaced out) ends the displacements.
    const std::size_t i = l.find_first_not_of(' ');
    auto mayuscula = [&](std::size_t k) { return k < l.size() && l[k] >= 'A' && l[k] <= 'Z'; };
    if (i != std::string::npos && mayuscula(i) && mayuscula(i + 2) && mayuscula(i + 4) && l[i + 1] == ' ' &&
        l[i + 3] == ' ') {
      if (dentro && !d.empty()) break;
      dentro = false;
      continue;
    }
    if (!dentro) continue;
    std::istringstream in(l);
    int n = 0;
    std::array<double, 6> v{};
    if (!(in >> n)) continue;
    bool ok = true;
    for (double& x : v) ok = ok && static_cast<bool>(in >> x);
    if (ok && !d.count(n)) d[n] = {v[0], v[1], v[2]};
  }
  return d;
}

// The displacements that CalculiX printed to its .dat.
inline Desplazamientos desplazamientosCalculix(const std::filesystem::path& dat) {
  Desplazamientos d;
  std::ifstream f(dat);
  bool dentro = false;
  for (std::string l; std::getline(f, l);) {
    if (l.find("displacements") != std::string::npos) {
      dentro = true;
      continue;
    }
    if (!dentro) continue;
    std::istringstream in(l);
    int n = 0;
    std::array<double, 3> v{};
    if (in >> n >> v[0] >> v[1] >> v[2])
      d[n] = v;
    else if (!d.empty() && l.find_first_not_of(' ') != std::string::npos)
      break;
  }
  return d;
}

// The largest difference of the two sets of displacements over the largest displacement; 1
// when they do not hold the same nodes.
inline double diferenciaRelativa(const Desplazamientos& a, const Desplazamientos& b) {
  if (a.size() != b.size() || a.empty()) return 1;
  double dif = 0, mayor = 0;
  for (const auto& [n, u] : a) {
    const auto q = b.find(n);
    if (q == b.end()) return 1;
    for (int k = 0; k < 3; ++k) {
      dif = std::max(dif, std::fabs(u[k] - q->second[k]));
      mayor = std::max(mayor, std::fabs(q->second[k]));
    }
  }
  return mayor > 0 ? dif / mayor : 1;
}

// One thread each: the program's own threads and those of its BLAS; CalculiX's solver, its
// stiffness and results loops and its BLAS.
inline const char* kUnHiloKorvane = "KORVANE_HILOS=1 OPENBLAS_NUM_THREADS=1 ";
inline const char* kUnHiloCalculix =
    "OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 CCX_NPROC_EQUATION_SOLVER=1 CCX_NPROC_STIFFNESS=1 CCX_NPROC_RESULTS=1 ";

#ifdef KORVANE_EXE
// The program headless on `datos` (a data file in `dir`) with one analysis command, one thread,
// a configuration folder of its own; `entorno` goes before it.
inline Corrida corridaKorvane(const std::filesystem::path& dir, const std::string& datos,
                              const std::string& entorno = "") {
  std::ofstream(dir / "entrada.txt") << "40120\n";
  return corre("cd '" + dir.string() + "' && " + kUnHiloKorvane + entorno + "KORVANE_KIT=headless XDG_CONFIG_HOME='" +
               (dir / "conf").string() + "' '" KORVANE_EXE "' '" + datos + "' < entrada.txt > salida.txt 2>&1");
}
#endif

// CalculiX on the deck `mazo`.inp in `dir`, one thread.
inline Corrida corridaCalculix(const std::filesystem::path& dir, const std::string& mazo) {
  return corre("cd '" + dir.string() + "' && " + kUnHiloCalculix + "ccx -i '" + mazo + "' > ccx.txt 2>&1");
}

}  // namespace korvane::banco

// Page headers of the listings, the stopwatch, the phase timer and the pause.
#include <algorithm>
#include <cmath>
#include <map>

#include "files/files.h"
#include "platform/rt/reloj.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

constexpr int kLineasCabecera = 5;
constexpr int kAnchoCabecera = 80;

struct Paginas {
  std::string titulo;
  std::string subtitulo = "Korvane " KORVANE_VERSION;
  // Page counter of each unit, with the file it counts: a unit opened on another file starts
  // again at page 1.
  struct Cuenta {
    std::string archivo;
    int pagina = 0;
  };
  std::map<int, Cuenta> cuenta;
};

Paginas& paginas() {
  static Paginas p;
  return p;
}

// Sets the number in a field of two columns and turns a leading blank into a zero: 7 gives " 7",
// then "07".
std::string dosCifras(int n) {
  std::string s;
  eslii(n, 1, 2, s);
  if (s[0] == ' ') s[0] = '0';
  return s;
}

std::string fechaYHora() {
  rt::FechaHora f = rt::fechaHora();
  std::string anio;
  eslii(f.anio, 1, 4, anio);
  return dosCifras(f.dia) + "/" + dosCifras(f.mes) + "/" + anio + "  " + dosCifras(f.hora) + ":" +
         dosCifras(f.minuto) + ":" + dosCifras(f.segundo);
}

struct Fase {
  bool abierta = false;
  double desde = 0.0;
  double total = 0.0;
  int veces = 0;
};

struct Fases {
  std::vector<std::pair<std::string, Fase>> lista;  // in the order first seen
};

Fases& fases() {
  static Fases f;
  return f;
}

// The static is set by the first call, so "TIEMPO" without an earlier "INICIO" counts from that
// moment.
double& inicioCronometro() {
  static double t = rt::tiempoPared();
  return t;
}

}  // namespace

void PonTituloPaginas(std::string_view titulo, std::string_view subtitulo) {
  paginas().titulo = std::string(recorta(titulo));
  paginas().subtitulo = std::string(recorta(subtitulo));
}

void PonTituloPaginas(std::string_view titulo) { paginas().titulo = std::string(recorta(titulo)); }

int CabeceraPagina(int unidad, int& lineas, int modo) {
  Paginas& p = paginas();
  Paginas::Cuenta& c = p.cuenta[unidad];
  std::string archivo = rt::archivoDeUnidad(unidad);
  if (modo == 1 || c.archivo != archivo) {
    c.archivo = archivo;
    c.pagina = 0;
  }
  if (modo == 1) {
    lineas = 0;
    return 0;
  }
  // Counted before the lines are written, so a header that fails still uses up its page number.
  int pagina = ++c.pagina;
  // The title fills columns 1 to 68 and the word 69 to 75, leaving 76 to 80 for the number.
  std::string l1 = rellena(p.titulo, 68) + " Página";
  eslii(pagina, 76, 5, l1);
  // 60 columns plus the 20 of date and time make the 80 of the rule below.
  std::string l2 = rellena(p.subtitulo, 60) + fechaYHora();
  const std::string cabecera[kLineasCabecera] = {"", std::string(recorta(l1)),
                                                 std::string(recorta(l2)),
                                                 std::string(kAnchoCabecera, '-'), ""};
  lineas = kLineasCabecera;
  for (const std::string& l : cabecera)
    if (rt::escribeLinea(unidad, l) != 0) {
      // A failed write was told by the file layer, once for the file: every later page of a
      // full disk would only repeat it.
      if (!rt::escrituraRota(unidad)) AVISOT("ERROR", "** ERROR ** En la escritura de un listado: " + rt::ultimoError());
      return 1;
    }
  return 0;
}

int Cronometro(std::string_view modo, int& horas, int& minutos, int& segundos, int& milesimas) {
  if (mismaPalabra(modo, "INICIO")) {
    inicioCronometro() = rt::tiempoPared();
    horas = minutos = segundos = milesimas = 0;
    return 0;
  }
  if (mismaPalabra(modo, "TIEMPO")) {
    double t = rt::tiempoPared() - inicioCronometro();
    // Clamped because the first use may set the start after the present time is read. Rounding
    // once, before splitting, lets carries through: 59.9996 s becomes 60000 ms, given as 1 minute,
    // 0 seconds, 0 thousandths.
    long long ms = std::llround(std::max(t, 0.0) * 1000.0);
    milesimas = static_cast<int>(ms % 1000);
    long long s = ms / 1000;
    segundos = static_cast<int>(s % 60);
    minutos = static_cast<int>((s / 60) % 60);
    horas = static_cast<int>(s / 3600);
    return 0;
  }
  AVISOT("ERROR", "** ERROR ** En Cronometro: modo desconocido (" + std::string(recorta(modo)) + ")");
  return 1;
}

// Call it with no phase open: the call meant to close one would find no entry and open it anew.
void IniTiemposFases() { fases().lista.clear(); }

int TiemposFases(std::string_view fase) {
  Fases& f = fases();
  if (mismaPalabra(fase, "TODO")) {
    std::vector<std::string> l = {"", " Tiempos de CPU por fases (segundos)", ""};
    // A phase still open shows only its closed intervals.
    for (const auto& [nombre, d] : f.lista) {
      std::string s(1, ' ');
      s += rellena(nombre, 8);
      eslir(static_cast<float>(d.total), 11, 12, 3, s);
      eslii(d.veces, 24, 8, s);
      l.push_back(s);
    }
    for (const std::string& s : l)
      if (rt::escribeLinea(IFEVD, s) != 0) {
        if (!rt::escrituraRota(IFEVD)) AVISOT("ERROR", "** ERROR ** En la escritura de los tiempos de cálculo: " + rt::ultimoError());
        return 1;
      }
    return 0;
  }
  // Names alike in their first 8 characters share one entry.
  std::string nombre(recorta(fase.substr(0, std::min<std::size_t>(fase.size(), 8))));
  auto it = std::find_if(f.lista.begin(), f.lista.end(),
                         [&](const auto& e) { return e.first == nombre; });
  if (it == f.lista.end()) {
    f.lista.emplace_back(nombre, Fase{});
    it = std::prev(f.lista.end());
  }
  Fase& d = it->second;
  double ahora = rt::tiempoCPU();
  // Opened at 2.0 and closed at 2.5 adds 0.5 and one to the count. A phase nested in itself would
  // close the outer one.
  if (d.abierta) {
    d.total += ahora - d.desde;
    ++d.veces;
  } else {
    d.desde = ahora;
  }
  d.abierta = !d.abierta;
  return 0;
}

void Espera(float segundos) { rt::pausa(segundos); }

}  // namespace korvane

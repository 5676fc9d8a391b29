// The restraints: section ">RESTRICCIONES" into NUDR and IGDR.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "files/files.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using lecdat::avisa;
using lecdat::linea;

constexpr const char* kPalabrasRestriccion[6] = {"DX  ", "DY  ", "DZ  ", "GX  ", "GY  ", "GZ  "};
using Codigos = std::array<int, 6>;
constexpr const char* kFalloRestricciones = "** ERROR ** En lectura de restricciones de Puntos Nodales";
constexpr const char* kFalloGeneracion = "** ERROR ** En la generación de restricciones de Puntos Nodales";

void alErrores(const std::string& registro) {
  if (IFERR != 0) rt::escribeLinea(IFERR, registro);
}

struct Restricciones {
  int room = 0;
  std::vector<int> nudr;
  std::vector<Codigos> igdr;
  std::vector<int> nudi;  // copy of NUDI (empty without nodes)
  std::vector<int> filaDe;  // row in nudr of each node number, 0 when not restrained yet
  bool hayNudos = false;
  bool definido(long long n) const {
    return n >= 1 && n <= static_cast<int>(nudi.size()) && nudi[n - 1] != 0;
  }
};

// Registers node n with the codes (added to those it has).
void SREST(Restricciones& r, const Codigos& codigos, int n) {
  // Only defined nodes are restrained, so the node number indexes its row directly.
  if (static_cast<int>(r.filaDe.size()) <= n) r.filaDe.resize(static_cast<std::size_t>(n) + 1, 0);
  std::size_t f = static_cast<std::size_t>(r.filaDe[n] - 1);
  if (r.filaDe[n] == 0) {
    if (static_cast<int>(r.nudr.size()) >= r.room) {
      alErrores(" ** ERROR ** en lectura de datos");
      alErrores("    Memoria insuficiente para almacenar " + lecdat::enCampo(r.nudr.size() + 1, 11) +
                " nudos restringidos");
      alErrores(" Numero maximo de nudos admisible= " + lecdat::enCampo(r.room, 11));
      lecdat::falloEnLinea(kFalloRestricciones);
      return;
    }
    r.nudr.push_back(n);
    r.igdr.push_back({0, 0, 0, 0, 0, 0});
    f = r.nudr.size() - 1;
    r.filaDe[n] = static_cast<int>(r.nudr.size());
  }
  for (int k = 0; k < 6; ++k)
    if (codigos[k] == 1) r.igdr[f][k] = 1;
}

void errorLREST(const std::string& mensaje) {
  lecdat::avisaTexto("SEGUIR", mensaje);
  lecdat::falloEnLinea(kFalloRestricciones);
}

// Warnings about a generation line with its keyword at p; kind 1 "L", 2 "P", 3 "E". Each names
// the line.
void compruebaGeneracion(int clase, int p) {
  const int n = lecdat::nItems();
  if (n > p + 2 || n <= p) {
    alErrores(" * ATENCION * El numero de datos no corresponde con el esperado");
    alErrores(clase == 1 ? "   tara generacion lineal"
                         : (clase == 2 ? "   tara generacion plana" : "   para generacion espacial"));
    alErrores("   " + linea());
    return;
  }
  // A count or an increment that is no integer would restrain other nodes than those meant.
  if (!lecdat::esEntero(p + 1)) ErrorDatoItem(p + 1, "un número entero", "el número de nudos a generar");
  else if (lecdat::entero(p + 1) < 1)
    avisa("SEGUIR", {"El número de nudos a generar debe ser positivo", "   " + lecdat::lineaDelError()});
  if (n == p + 2 && !lecdat::esEntero(p + 2))
    ErrorDatoItem(p + 2, "un número entero", "el incremento del número de nudos a generar");
}

// A restraint may only be put on a node of the model; the fault names the line that put it
// (for a generated node, the generation line).
bool nudoDefinido(const Restricciones& r, long long n, std::string_view que,
                  const std::string& lineaDelNudo) {
  if (r.definido(n)) return true;
  lecdat::avisaTexto("SEGUIR", "Restricción en el nudo " + std::to_string(n) +
                                   ", que no está definido en >COORDENADAS");
  EstadoProceso = 1;
  lecdat::avisaTexto("SEGUIR", std::string(que) + "\n   " + lineaDelNudo);
  return false;
}

bool GREST(Restricciones& r, int desplazamiento, int p, const Codigos& codigos, bool& pendiente) {
  // The reading goes on past the generation line before its nodes are checked.
  const std::string lineaGeneracion = lecdat::lineaDelError();
  const long long a1 = static_cast<long long>(lecdat::entero(1)) + desplazamiento;
  compruebaGeneracion(1, p);
  const int ng1 = lecdat::entero(p + 1), inc1 = lecdat::entero(p + 2);
  int ng2 = 1, inc2 = 0, ng3 = 1, inc3 = 0;
  auto falloLector = [] {
    lecdat::falloEnLinea(kFalloGeneracion);
    return false;
  };
  if (LeeLineaDatos() != 0) return falloLector();
  if (lecdat::t4(1) != "P   ") {
    pendiente = true;
  } else {
    compruebaGeneracion(2, 1);
    ng2 = lecdat::entero(2);
    inc2 = lecdat::entero(3);
    if (LeeLineaDatos() != 0) return falloLector();
    if (lecdat::t4(1) != "E   ") {
      pendiente = true;
    } else {
      compruebaGeneracion(3, 1);
      ng3 = lecdat::entero(2);
      inc3 = lecdat::entero(3);
    }
  }
  // A direction whose number increment is 0 names the same nodes in every pass: one pass
  // registers them all.
  auto cuenta = [](int ng, int inc) { return inc == 0 ? std::min(ng, 1) : ng; };
  for (int i = 1; i <= cuenta(ng1, inc1); ++i)
    for (int j = 1; j <= cuenta(ng2, inc2); ++j)
      for (int m = 1; m <= cuenta(ng3, inc3); ++m) {
        const long long n = a1 + static_cast<long long>(inc1) * (i - 1) +
                            static_cast<long long>(inc2) * (j - 1) +
                            static_cast<long long>(inc3) * (m - 1);
        if (!nudoDefinido(r, n, kFalloGeneracion, lineaGeneracion)) return false;
        SREST(r, codigos, static_cast<int>(n));
      }
  return true;
}

void LREST(Restricciones& r) {
  int desplazamiento = 0;
  bool pendiente = false;
  std::vector<int> nudos;
  for (;;) {
    if (!pendiente && LeeLineaDatos() != 0) return lecdat::falloEnLinea(kFalloRestricciones);
    pendiente = false;
    const int n = lecdat::nItems();
    if (mismaPalabra(lecdat::tipo(1), "COMN")) continue;
    const std::string w1 = lecdat::t4(1);
    nudos.clear();
    bool unNudo = false;
    if (lecdat::esPalabra(1) && w1 != "TODO") {
      if (w1 == "MODI" && lecdat::t4(2) == "NUDO") {
        if (n < 3) alErrores(" * ATENCION * Faltan datos para MODIFICAR NUDOS. Se ignora");
        else if (!lecdat::esEntero(3)) ErrorDatoItem(3, "un número entero", "el incremento de los números de nudo");
        else desplazamiento = lecdat::entero(3);
      } else if (lecdat::finDeSeccion()) {
        return;
      } else {
        lecdat::avisaLineaIgnorada(">RESTRICCIONES");
      }
      continue;
    }
    if (lecdat::esPalabra(1)) {  // TODO
      if (!r.hayNudos) return errorLREST("Opcion TODO no valida antes de definir nudos");
      for (int k = 1; k <= static_cast<int>(r.nudi.size()); ++k)
        if (r.nudi[k - 1] != 0) nudos.push_back(k);
    } else if (lecdat::esLista(1)) {
      if (lecdat::numerosDeLista(1, nudos) != 0) return lecdat::falloEnLinea(kFalloRestricciones);
      for (int k : nudos)
        if (!nudoDefinido(r, k, kFalloRestricciones, lecdat::lineaDelError())) return;
    } else {
      if (!lecdat::esEntero(1)) return errorLREST("El numero de nudo debe ser entero");
      const long long nudo = static_cast<long long>(lecdat::entero(1)) + desplazamiento;
      if (nudo <= 0) return errorLREST("El numero de nudo debe ser > 0");
      if (!nudoDefinido(r, nudo, kFalloRestricciones, lecdat::lineaDelError())) return;
      nudos.push_back(static_cast<int>(nudo));
      unNudo = true;
    }
    int posL = 0;
    if (unNudo)
      for (int i = 1; i <= n; ++i)
        if (lecdat::t4(i) == "L   ") {
          if (posL == 0) posL = i;
          else lecdat::avisaTexto("SEGUIR", "No se puede hacer más de una generacion lineal");
        }
    const int ultimo = posL ? posL - 1 : n;
    // The words of the line are the same for every node it names (TODO names them all).
    struct Palabra {
      bool palabra = false;
      std::string t4;
      std::array<bool, 6> es{};
      bool alguna = false;
    };
    std::vector<Palabra> palabras;
    for (int i = 2; i <= ultimo; ++i) {
      Palabra p;
      p.palabra = lecdat::esPalabra(i);
      if (p.palabra) {
        p.t4 = lecdat::t4(i);
        for (int k = 0; k < 6; ++k) p.alguna |= (p.es[k] = p.t4 == kPalabrasRestriccion[k]);
      }
      palabras.push_back(std::move(p));
    }
    // A word that is none of the six, or an item that is no word, would leave the node free
    // where the user meant to hold it: a data error of the line, said once for the line.
    for (int i = 2; i <= ultimo; ++i) {
      const Palabra& p = palabras[static_cast<std::size_t>(i - 2)];
      if (!p.palabra || !p.alguna) ErrorDatoItem(i, "una de las restricciones DX DY DZ GX GY GZ");
    }
    Codigos codigos{};
    bool reconocida = false;
    for (int nudo : nudos) {
      codigos.fill(0);
      for (int i = 2; i <= ultimo; ++i) {
        const Palabra& p = palabras[static_cast<std::size_t>(i - 2)];
        if (!p.palabra) continue;
        for (int k = 0; k < 6; ++k)
          if (p.es[k]) {
            codigos[k] = 1;
            reconocida = true;
          }
        SREST(r, codigos, nudo);
      }
    }
    if (posL) {
      if (!reconocida || posL == 2) {
        alErrores(" * ATENCION * No existe ninguna restricción valida antes de generar");
      } else if (!GREST(r, desplazamiento, posL, codigos, pendiente)) {
        return;
      }
    }
  }
}

}  // namespace

void MLREST() {
  ContadoresModelo& c = Contadores;
  BarraEstado(6, "TEXTO", "Restricciones ...");
  c.NNR = 0;
  auto falla = [] { lecdat::fallaGestor("** ERROR ** En lectura de restricciones de Puntos Nodales"); };
  const lecdat::Seccion s = lecdat::abreSeccion(">RES", lecdat::titulo::kRestricciones, "No se ha encontrado la instrucción >RESTRICCIONES");
  if (s == lecdat::Seccion::Fallo) return falla();
  if (s == lecdat::Seccion::Ausente) {
    return;
  }
  Restricciones r;
  int existe = 0;
  if (EXISTE("NUDI", existe) != 0) return falla();
  if (existe) {
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    if (TAMANO("NUDI", n1, n2, n3, tipo, palabras) != 0) return falla();
    r.nudi.assign(static_cast<std::size_t>(n1), 0);
    if (LECMDE("NUDI", r.nudi) != 0) return falla();
    r.hayNudos = true;
  }
  int libres = 0, inicio = 0;
  if (HUECO("E", libres, inicio) != 0) return falla();
  r.room = std::max(0, libres / (NGDL + 1));
  LREST(r);
  const int estado = EstadoProceso;
  const int nnr = static_cast<int>(r.nudr.size());
  if (nnr > 0) {
    int iNUDR = 0, iIGDR = 0;
    if (CREA("NUDR", "E", nnr, 1, 1, iNUDR) != 0 || CREA("IGDR", "E", NGDL, nnr, 1, iIGDR) != 0 ||
        BUSCA("NUDR", iNUDR) != 0)
      return falla();
    for (int f = 0; f < nnr; ++f) {
      enteroMD(iNUDR + f) = r.nudr[f];
      for (int k = 0; k < 6; ++k) enteroMD(iIGDR + k + NGDL * f) = r.igdr[f][k];
    }
  }
  c.NNR = nnr;
  if (estado != 0) EstadoProceso = estado;
}

std::vector<std::string> lecdat::palabrasRestriccion() {
  std::vector<std::string> v;
  for (const char* p : kPalabrasRestriccion) v.emplace_back(recorta(p));
  return v;
}

}  // namespace korvane

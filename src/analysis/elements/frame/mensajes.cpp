// The errors-file messages of the frame-bar matrices.
#include <cmath>
#include <string>
#include <string_view>

#include "analysis/elements/frame/barras.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"

namespace korvane {

using namespace std::string_view_literals;
using rt::escribeFormato;

// Writes the errors-file messages about frame bars and checks the section values of one bar.
// Formats and item lists are passed side by side to escribeFormato, so a change to one needs the
// matching change in the other, in number, order and type. Several texts end in a comma because
// paraElElemento completes the sentence on its own line, so it has to follow them directly.
void mensajeEjesBarraRigida(int unidad, FalloEjes fallo, int elemento, int nudoI, int nudoJ,
                            double longitud) {
  if (fallo == FalloEjes::Ninguno) return;
  const std::string_view causa = fallo == FalloEjes::NudosCoincidentes
                                     ? "    que son coincidentes o muy proximos"sv
                                     : "    con problemas con el punto auxiliar"sv;
  escribeFormato(unidad, "(A/A,I11,A/A,I4,A,I4/A/A,ES15.7,A)",
                 {" ** ERROR ** en datos para el analisis"sv, "    Existe un elemento ("sv,
                  static_cast<long long>(elemento), ")"sv, "    conectado a los nudos "sv,
                  static_cast<long long>(nudoI), " y "sv, static_cast<long long>(nudoJ), causa,
                  "    (Longitud del elemento= "sv, longitud, ")"sv});
}

namespace {

void paraElElemento(int unidad, int elemento) {
  escribeFormato(unidad, "(A,I6,A)",
                 {"    para el elemento "sv, static_cast<long long>(elemento), "."sv});
}

constexpr std::string_view kCabeceraRigidez = " ** ERROR ** en cálculo de matrices de rigidez.";

}  // namespace

// Any que other than "MATE" gets the property text, so a misspelt key would be reported as a
// property set.
void mensajeNumeroFueraDeRango(int unidad, std::string_view que, int numero, int elemento) {
  const std::string_view texto = que == "MATE"
                                     ? "    Hay un número de grupo de material fuera de rango ("sv
                                     : "    Hay un número de grupo de propiedades fuera de rango ("sv;
  escribeFormato(unidad, "(A/A,I6,A)",
                 {kCabeceraRigidez, texto, static_cast<long long>(numero), "), "sv});
  paraElElemento(unidad, elemento);
}

// Stops at the first bad value, in the order E, G and then the table, so a bar gets at most one
// message.
int compruebaSeccionBarraRigida(int unidad, const SeccionBarraRigida& s, int elemento) {
  auto modulo = [&](std::string_view nombre, double v) {
    escribeFormato(unidad, "(A/A,A,A,ES15.7,A)",
                   {kCabeceraRigidez, "    Hay un módulo de elasticidad "sv, nombre,
                    " no positivo ("sv, v, "), "sv});
    paraElElemento(unidad, elemento);
    return 1;
  };
  // The comparisons are negated so that a NaN, for which they are false, is refused too. E = 0
  // fails, while G = 0 passes.
  if (!(s.E > 0.0)) return modulo("logitudinal E", s.E);
  if (!(s.G >= 0.0)) return modulo("transversal G", s.G);
  struct {
    std::string_view nombre;
    double valor;
    bool positivo;  // must be above 0, else not below 0
  } const valores[] = {{"Area", s.A, true},       {"Area a cortante Y", s.Ay, false},
                       {"Area a cortante Z", s.Az, false}, {"Inercia X", s.It, false},
                       {"Inercia Y", s.Iy, false}, {"Inercia Z", s.Iz, false}};
  for (const auto& v : valores) {
    const bool mal = v.positivo ? !(v.valor > 0.0) : !(v.valor >= 0.0);
    if (!mal) continue;
    // Padded to 17, the length of "Area a cortante Y", so that the values line up: "Area" gets 13
    // blanks. The string has to outlive the call, since the item is a view of it.
    const std::string nombre = rellena(v.nombre, 17);
    escribeFormato(unidad, "(A/A,A,A,ES15.7,A)",
                   {kCabeceraRigidez, "    Hay una "sv, std::string_view(nombre), "  no positiva ("sv, v.valor,
                    ")"sv});
    paraElElemento(unidad, elemento);
    return 1;
  }
  return 0;
}

// The text says "posiblemente" because the release named is where the stiffness ran out, not
// always the one to blame. With thx released at both ends, condensing the first leaves a - a·a/a =
// 0 at the second, so position 4 of the second end is reported.
void mensajeSolidoRigido(int unidad, int elemento, int posicion, int nudo) {
  escribeFormato(unidad, "(A/A,I6,A/A,I2,A,I6,A)",
                 {kCabeceraRigidez, "    Movimiento de sólido rígido para el elemento "sv,
                  static_cast<long long>(elemento), ", "sv, "    posiblemente la liberación "sv,
                  static_cast<long long>(posicion), " del nudo extremo "sv,
                  static_cast<long long>(nudo), "."sv});
}

void mensajeFuncionesSingulares(int unidad, int elemento, double axil) {
  escribeFormato(unidad, "(A/A,ES15.7,A/A)",
                 {kCabeceraRigidez, "    La barra está en una carga crítica (axil = "sv, axil,
                  "),"sv, "    sus funciones de estabilidad no están definidas,"sv});
  paraElElemento(unidad, elemento);
}

}  // namespace korvane

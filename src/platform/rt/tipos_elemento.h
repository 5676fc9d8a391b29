// The kinds of element of the program, in one table: the word by which the services, the checks
// and the listings name a kind, the type code and plane subtype of its element groups (IGRU), the
// word of its group line in the element section, its nodes, its family, whether its bars lie in
// space and whether it carries bending. The readers, the checks, the services, the view and the
// optimisation ask the table what a kind is instead of comparing its word each on its own.
#pragma once
#include <string_view>

namespace korvane {

enum class FamiliaElemento {
  BarraArticulada,  // truss bar: pinned ends, axial force only
  BarraRigida,      // frame bar: rigid joints, forces and moments at both ends
  Plano,            // plane element in the XOY plane, plane stress or plane strain
};

struct TipoElemento {
  std::string_view palabra;       // four characters: "BNAE", ...
  std::string_view palabraGrupo;  // the group line's word, blank-padded to four; "" when none
  int codigo;                     // type code of its groups: 1, 2, 3; 0 when no group has it
  int subtipo;                    // plane subtype: 0 bars, 1 plane stress, 2 plane strain
  int nudosMin, nudosMax, nudos;  // nodes per element: the range and the default
  FamiliaElemento familia;
  bool espacial;  // a bar in space, not one of a plane structure
  bool flexion;   // carries bending moments
  constexpr bool barra() const { return familia != FamiliaElemento::Plano; }
  constexpr bool articulada() const { return familia == FamiliaElemento::BarraArticulada; }
  constexpr bool rigida() const { return familia == FamiliaElemento::BarraRigida; }
  constexpr bool plano() const { return familia == FamiliaElemento::Plano; }
  constexpr bool barraEspacial() const { return barra() && espacial; }
};

// The model reader makes groups of the space bars and of the plane elements; the plane bars are
// the kinds that the element services of a plane structure answer, which the checks and the
// sensitivities accept beside the space bars.
inline constexpr TipoElemento kTiposElemento[] = {
    {"BNAE", "BNA ", 1, 0, 2, 2, 2, FamiliaElemento::BarraArticulada, true, false},
    {"BNRE", "BNR ", 2, 0, 2, 2, 2, FamiliaElemento::BarraRigida, true, true},
    {"BNAP", "", 0, 0, 2, 2, 2, FamiliaElemento::BarraArticulada, false, false},
    {"BNRP", "", 0, 0, 2, 2, 2, FamiliaElemento::BarraRigida, false, true},
    {"EPTP", "EPTP", 3, 1, 4, 8, 4, FamiliaElemento::Plano, false, false},
    {"EPDP", "EPDP", 3, 2, 4, 8, 4, FamiliaElemento::Plano, false, false},
};

// The kind a word names, compared whole (a word of other length names none); nullptr for none.
constexpr const TipoElemento* tipoDeElemento(std::string_view palabra) {
  for (const TipoElemento& t : kTiposElemento)
    if (t.palabra == palabra) return &t;
  return nullptr;
}

// The kind of a group of type code `codigo`; the subtype tells the plane elements apart and is
// not looked at for bars. nullptr for a code or plane subtype that no kind has.
constexpr const TipoElemento* tipoDeGrupo(int codigo, int subtipo) {
  for (const TipoElemento& t : kTiposElemento)
    if (t.codigo > 0 && t.codigo == codigo && (!t.plano() || t.subtipo == subtipo)) return &t;
  return nullptr;
}

// The kind a group line names by its word (four characters, blank-padded); nullptr for none.
constexpr const TipoElemento* tipoDePalabraGrupo(std::string_view palabra) {
  for (const TipoElemento& t : kTiposElemento)
    if (!t.palabraGrupo.empty() && t.palabraGrupo == palabra) return &t;
  return nullptr;
}

// What a group's type code says of its elements, the plane subtype aside (the plane kinds share
// one code and one family): the first kind of the code; nullptr for a code no kind has.
constexpr const TipoElemento* tipoDeCodigo(int codigo) {
  for (const TipoElemento& t : kTiposElemento)
    if (t.codigo > 0 && t.codigo == codigo) return &t;
  return nullptr;
}

// Whether the kind of a code answers yes to one of its questions; false for a code no kind has.
constexpr bool codigoEs(int codigo, bool (TipoElemento::*pregunta)() const) {
  const TipoElemento* t = tipoDeCodigo(codigo);
  return t && (t->*pregunta)();
}

// A group type code read through the table: a known code, truss bars, frame bars, bars of
// either kind, plane elements.
constexpr bool grupoConocido(int codigo) { return tipoDeCodigo(codigo) != nullptr; }
constexpr bool grupoArticulado(int codigo) { return codigoEs(codigo, &TipoElemento::articulada); }
constexpr bool grupoRigido(int codigo) { return codigoEs(codigo, &TipoElemento::rigida); }
constexpr bool grupoDeBarras(int codigo) { return codigoEs(codigo, &TipoElemento::barra); }
constexpr bool grupoPlano(int codigo) { return codigoEs(codigo, &TipoElemento::plano); }

// A plane subtype read through the table: one of the plane kinds', plane stress, plane strain.
constexpr bool subtipoPlanoConocido(int subtipo) {
  for (const TipoElemento& t : kTiposElemento)
    if (t.plano() && t.codigo > 0 && t.subtipo == subtipo) return true;
  return false;
}
constexpr bool tensionPlana(int subtipo) { return subtipo == tipoDeElemento("EPTP")->subtipo; }
constexpr bool deformacionPlana(int subtipo) { return subtipo == tipoDeElemento("EPDP")->subtipo; }

}  // namespace korvane

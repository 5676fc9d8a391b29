// Records of the element-matrix file and the walk of a group's elements block by block.
#include "analysis/elements/archivo_elementos.h"

#include <array>
#include <cassert>
#include <cstring>
#include <utility>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane::analisis {

namespace {
// Arrays from this size on are kept for the next reader, at most kGuardados of them.
constexpr std::size_t kBytesGuardar = std::size_t{1} << 20;
constexpr int kGuardados = 8;
struct Guardado {
  void* p = nullptr;
  std::size_t bytes = 0;
};
std::array<Guardado, kGuardados>& guardados() {
  static std::array<Guardado, kGuardados> g;
  return g;
}
}  // namespace

// The size must match exactly: a kept array of 3 MiB does not serve a request for 2 MiB. Handing
// an array out nulls its place, so two records cannot get the same one; the values of its former
// reader are still in it.
void* tomaMemoriaRegistro(std::size_t bytes) {
  if (bytes >= kBytesGuardar)
    for (Guardado& g : guardados())
      if (g.p && g.bytes == bytes) return std::exchange(g.p, nullptr);
  // A record's arrays are filled by reads of the file: on huge pages, a few faults a record.
  return tomaMemoriaGrande(bytes);
}

void devuelveMemoriaRegistro(void* p, std::size_t bytes) {
  if (bytes >= kBytesGuardar) {
    auto& todos = guardados();
    Guardado* hueco = nullptr;
    for (Guardado& g : todos)
      if (!g.p) {
        hueco = &g;
        break;
      }
    // With every place taken the oldest kept array gives way.
    if (!hueco) {
      devuelveMemoriaGrande(todos[0].p, todos[0].bytes);
      // The shift leaves the last array named in two places; the assignment to *hueco below
      // overwrites the duplicate, so that each kept array has one owner.
      std::move(todos.begin() + 1, todos.end(), todos.begin());
      hueco = &todos.back();
    }
    *hueco = {p, bytes};
    return;
  }
  devuelveMemoriaGrande(p, bytes);
}

void liberaMemoriaRegistros() {
  for (Guardado& g : guardados()) {
    devuelveMemoriaGrande(g.p, g.bytes);
    // Without this reset a later request of the same size would be given the freed array.
    g = {};
  }
}

// The pieces are sized by nblox, not by nb, so a partly filled last block still makes a record of
// full length, as leeRegistroIERI demands. For frame bars and nblox = 100 that is 16 + 100 * (12 *
// 4 + 309 * 8) = 252016 bytes.
int escribeRegistroIERI(int unidad, int nb, int elast, int n, int m, int nblox, const int* ml,
                        const double* rig, const double* t1, int l1, const double* t2, int l2,
                        const double* t3, int l3) {
  const std::size_t c = static_cast<std::size_t>(nblox);
  const std::int32_t cab[4] = {nb, elast, n, m};
  // The pieces go to the file as they lie: a record of many elements is never copied whole.
  const rt::TrozoEscritura trozos[] = {
      {cab, sizeof cab},
      {ml, c * static_cast<std::size_t>(n) * 4},
      {rig, c * static_cast<std::size_t>(m) * sizeof(double)},
      {t1, c * static_cast<std::size_t>(l1) * sizeof(double)},
      {t2, c * static_cast<std::size_t>(l2) * sizeof(double)},
      {t3, c * static_cast<std::size_t>(l3) * sizeof(double)}};
  return rt::escribeRegistro(unidad, trozos);
}

int leeRegistroIERI(int unidad, int nblox, int n, int m, int l1, int l2, int l3, RegistroIERI& r,
                    unsigned partes) {
  const std::size_t c = static_cast<std::size_t>(nblox);
  const std::size_t bytes =
      16 + c * (static_cast<std::size_t>(n) * 4 +
                static_cast<std::size_t>(m + l1 + l2 + l3) * sizeof(double));
  // Read straight into the arrays of the record (kept from one record to the next); a part
  // left out is passed over in the file.
  r.ml.resize(c * static_cast<std::size_t>(n));
  // A null pointer with its full length marks a part to pass over; the length must stay, or the
  // parts after it would be taken from the wrong offset. Resizing to 0 keeps the vector's storage
  // for a later read.
  auto parte = [&](VectorRegistro<double>& v, int l, unsigned cual) -> rt::TrozoLectura {
    const std::size_t valores = c * static_cast<std::size_t>(l);
    v.resize((partes & cual) ? valores : 0);
    return {(partes & cual) ? v.data() : nullptr, valores * sizeof(double)};
  };
  std::int32_t cab[4] = {0, 0, 0, 0};
  const rt::TrozoLectura trozos[] = {{cab, sizeof cab},
                                     {r.ml.data(), r.ml.size() * 4},
                                     parte(r.rig, m, kParteRigidez),
                                     parte(r.cola1, l1, kParteCola1),
                                     parte(r.cola2, l2, kParteCola2),
                                     parte(r.cola3, l3, kParteCola3)};
  // This count is compared with the full record size even when parts are left out, so it has to
  // include the bytes passed over.
  std::size_t leidos = 0;
  const int s = rt::leeRegistro(unidad, trozos, &leidos);
  if (s != 0) return s;
  if (leidos < sizeof cab) return 1;
  // r is overwritten before the checks below, so its contents count only after a return of 0.
  r.nb = cab[0], r.elast = cab[1], r.n = cab[2], r.m = cab[3];
  // A record of another element kind, or cut short, is a read failure.
  if (r.n != n || r.m != m || r.nb < 1 || r.nb > nblox || leidos < bytes) return 1;
  return 0;
}

// b is also the last filled column: with b = 40 and e = 140 a failed write names elements 101 to
// 140, and b and the arrays stay as they are.
FinBloque cierraBloqueIERI(int escritura, std::string_view rutina, int unidad, int& b, int e,
                           int ultimo, std::span<const char* const> bloques) {
  if (escritura != 0) {
    avisos("SEGUIR",
           {"** ERROR ** en datos para el analisis (" + std::string(rutina) + ")",
            "   Error en escritura del archivo IERI (IOSTAT =" + ent(escritura, 4),
            "   Unidad:" + ent(unidad, 4) + "), para los elementos: " + ent(e - b + 1, 6) +
                " a " + ent(e, 6)},
           80);
    return FinBloque::FalloEscritura;
  }
  if (e == ultimo) return FinBloque::Sigue;
  for (const char* a : bloques)
    if (LIMPIA(a) != 0) {
      ErrorIrrecuperable(rutina);
      return FinBloque::FalloAlmacen;
    }
  b = 0;
  return FinBloque::Sigue;
}

bool borraBloquesIERI(std::string_view rutina, std::span<const char* const> bloques) {
  for (const char* a : bloques)
    if (BORRA(a) != 0) {
      ErrorIrrecuperable(rutina);
      return false;
    }
  return true;
}

// p counts from 1 and starts at 0 with nb = 0, so the first call loads a block. With nb = 3 the
// calls give p = 1, 2, 3 and the fourth reads the next record over the arrays that earlier
// pointers refer to. The end of the group is not detected here: the caller counts the elements.
int CursorBloques::siguiente() {
  if (++p <= nb) return 0;
  if (archivo) {
    const int s = leeRegistroIERI(unidad, nblox, n, m, colas[0], colas[1], colas[2], reg, partes);
    if (s != 0) return s;
    nb = reg.nb;
  } else {
    nb = elementos;
  }
  p = 1;
  return 0;
}

int CursorBloques::inicio(int k, const char* nombre) const {
  if (inicios[k] < 0) inicios[k] = busca(nombre);
  return inicios[k];
}

// Columns lie one after another: with n = 12 the third element (p = 3) starts at 24. siguiente()
// must have returned 0 first, because p = 0 names no column.
const int* CursorBloques::ml() const {
  const std::size_t desde = static_cast<std::size_t>(n) * (p - 1);
  return archivo ? reg.ml.data() + desde : E(inicio(0, "ML")) + desde;
}

const double* CursorBloques::rig() const {
  assert(!archivo || (partes & kParteRigidez));
  const std::size_t desde = static_cast<std::size_t>(m) * (p - 1);
  return archivo ? reg.rig.data() + desde : D(inicio(1, "RIG")) + desde;
}

// k runs from 0 to 2 and the shift picks the matching flag: kParteCola1 << 2 is 8, which is
// kParteCola3.
const double* CursorBloques::cola(int k) const {
  const std::size_t desde = static_cast<std::size_t>(colas[k]) * (p - 1);
  if (!archivo) return D(inicio(2 + k, nombres[k])) + desde;
  assert(partes & (kParteCola1 << k));
  const VectorRegistro<double>& v = k == 0 ? reg.cola1 : k == 1 ? reg.cola2 : reg.cola3;
  return v.data() + desde;
}

namespace {

// Both bar kinds keep the tails STRI, ST and RIL; only the sizes differ.
CursorBloques cursorDeBarras(int unidad, bool archivo, int elementos, int n, int m, int l1, int l2,
                             int l3) {
  CursorBloques c;
  c.unidad = unidad;
  c.archivo = archivo;
  // NBLOX must still have the value the file was written with, since the record length follows
  // from it.
  c.nblox = Contadores.NBLOX;
  c.n = n;
  c.m = m;
  c.elementos = elementos;
  c.colas[0] = l1, c.colas[1] = l2, c.colas[2] = l3;
  c.nombres[0] = "STRI", c.nombres[1] = "ST", c.nombres[2] = "RIL";
  return c;
}

}  // namespace

CursorBloques cursorBarras(int unidad, bool archivo, int elementos) {
  const auto& f = kBloqueBarraArticulada;
  CursorBloques c = cursorDeBarras(unidad, archivo, elementos, f.ml, f.rig, f.stri, f.st, f.ril);
  c.partes = kParteCola1 | kParteCola2;
  return c;
}

CursorBloques cursorBarrasRigidas(int unidad, bool archivo, int elementos) {
  const auto& f = kBloqueBarraRigida;
  CursorBloques c = cursorDeBarras(unidad, archivo, elementos, f.ml, f.rig, f.stri, f.st, f.ril);
  c.partes = kParteCola1 | kParteCola2 | kParteCola3;
  return c;
}

int filasElemento(int tipo, int nudos) {
  if (grupoArticulado(tipo)) return kBloqueBarraArticulada.ml;
  if (grupoRigido(tipo)) return kBloqueBarraRigida.ml;
  return 3 * nudos;
}

int saltaRegistros(int unidad, int cuenta) {
  // The lower limit of 1 keeps the division below from dividing by zero.
  const int nblox = Contadores.NBLOX < 1 ? 1 : Contadores.NBLOX;
  unsigned char cab[16];
  // The division rounds up: 250 elements in blocks of 100 give (250 + 99) / 100 = 3 records. Only
  // the 16-byte head is asked for, so the loop relies on each read leaving the file at the next
  // record.
  for (int k = 0; k < (cuenta + nblox - 1) / nblox; ++k)
    if (rt::leeRegistro(unidad, cab, sizeof cab) != 0) return 1;
  return 0;
}

// When MRBNRE does not write to the file it never restarts its column number, so one block has to
// hold the whole group.
bool matricesEnMemoria() {
  return Contadores.NGE < 2 && Contadores.NBLOX >= Contadores.NE;
}

}  // namespace korvane::analisis

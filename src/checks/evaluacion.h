// What the blocks of the constraint evaluation share: the constraint vector being written, with
// a mark of the entries already set, and the queries of the element services.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvane::evaluacion {

// REST (NREST) and I_REST (NREST, 4, by columns) as the evaluation writes them. An entry that
// keeps the smallest value over rows or load states is "set" by its first value, so that a
// genuine 0.0 is never taken for an empty entry.
struct Vector {
  double* rest = nullptr;
  int* irest = nullptr;
  int nrest = 0;
  std::vector<char> puesta;
  bool dentro(int k) const { return k >= 1 && k <= nrest; }
  void pon(int k, double v, int codigo, int numero, int estado) {
    rest[k - 1] = v;
    irest[k - 1] = codigo;
    irest[k - 1 + nrest] = numero;
    irest[k - 1 + 2 * nrest] = estado;
    puesta[static_cast<std::size_t>(k - 1)] = 1;
  }
  // Keeps the smaller value; true when the entry took v.
  bool menor(int k, double v) {
    if (puesta[static_cast<std::size_t>(k - 1)] && v >= rest[k - 1]) return false;
    rest[k - 1] = v;
    puesta[static_cast<std::size_t>(k - 1)] = 1;
    return true;
  }
};

// While one lives, the answers of the element and buckling services are kept per element and
// word (the design does not change within an evaluation, and every load state asks again), and
// the end forces of bars are read straight from the results. They nest: the outermost one
// decides.
class MemoriaEvaluacion {
 public:
  MemoriaEvaluacion();
  ~MemoriaEvaluacion();
  MemoriaEvaluacion(const MemoriaEvaluacion&) = delete;
  MemoriaEvaluacion& operator=(const MemoriaEvaluacion&) = delete;
};
// The results' forces are looked up again (after a call that may have moved the store).
void RefrescaEsfuerzos();
// The axial force of a truss or frame bar from the kept forces; false when no evaluation holds
// them or the bar is of another kind (the caller then asks the services).
bool AxialGuardado(int e, int j, double& N, std::string& tipo);
// The twelve end forces of a frame bar (a truss bar: N at end 1, its opposite at end 2) from the
// kept forces, as the element-force service gives them; false as for AxialGuardado.
bool EsfuerzosGuardados(int e, int j, double* v);

// One value or text of the element service; false on a failed query.
bool elementoD(int e, std::string_view palabra, double& v);
bool elementoE(int e, std::string_view palabra, int& v);
bool elementoA(int e, std::string_view palabra, std::string& v);
// A numeric word of the buckling-data service; false when it gives none.
bool pandeoD(int e, std::string_view palabra, double& v);
// An end force of a bar ("FX1 ", "MZ2 " ...).
bool esfuerzo(int e, int estado, std::string_view palabra, double& v);
// The errors file, one record a line.
void errores(std::initializer_list<std::string> lineas);
// A check that a later part of the program provides: its report and the failure naming it.
void ComprobacionNoDisponible(std::string_view nombre);

// The blocks of the vector, each from the entry after K and leaving K at its last entry.
void MRESTT(Vector& v, int& K);
void MRESTE(Vector& v, int& K);
void MRESTD(Vector& v, int& K);
void MREST_EG(Vector& v, int& K);

}  // namespace korvane::evaluacion

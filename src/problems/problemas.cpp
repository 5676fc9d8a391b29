// The frame of the special design problems: the response counts and the control array that
// every reader declares, the evaluation by problem identifier, the drawable arrays of a drawing
// and the registration of the readers among a design problem's load steps.
#include <algorithm>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "problems/problems.h"

namespace korvane {

// Connects the special problems to the design arrays: it declares their sizes, evaluates them,
// stores their drawings and hooks up their readers. st_memoria_repfuns creates the count arrays
// and FijaICPD records the sizes that Efda_PU later reads back, so a problem must be declared
// before it is evaluated. Efda_PU picks the evaluator by identifier, works on copies of the arrays
// and writes the requested results back. EscribeDibujoProblema fills drawing arrays that must
// already exist. These two globals hold the foundation data that the readers and evaluators share.
ComunCIM comunCIM;
CargasCIM cargasCIM;

// Creates the arrays with one element each and then sets them. The number of restrictions is
// stored twice, as NREST and as NRGU. A failure at any step ends in ErrorIrrecuperable.
void st_memoria_repfuns(int NREST, int NVGU) {
  diseno::ParDiseno par;
  if (!par.ok()) return ErrorIrrecuperable("st_memoria_repfuns");
  // A name must be spelled the same here and in `valores`, including the trailing blank of "NPD ".
  const struct {
    const char* nombre;
    const char* tipo;
  } arreglos[] = {{"NREST", "E"}, {"NVGU", "E"}, {"NRGU", "E"}, {"TFUN", "A"}, {"NVP", "E"},
                  {"NVG", "E"},   {"NVM", "E"},  {"NPD ", "E"}, {"NRT", "E"},  {"NRE", "E"},
                  {"NRD", "E"},   {"NREG", "E"}, {"LPESOM", "L"}};
  for (const auto& a : arreglos) {
    int p = 0;
    if (CREA_C(a.nombre, a.tipo, 1, 1, 1, p) != 0) return ErrorIrrecuperable("st_memoria_repfuns");
  }
  const struct {
    const char* nombre;
    int valor;
  } valores[] = {{"NREST", NREST}, {"NRGU", NREST}, {"NVGU", NVGU}, {"NVP", 0},
                 {"NVG", 0},       {"NVM", 0},      {"NPD ", 0},    {"NRT", 0},
                 {"NRE", 0},       {"NRD", 0},      {"NREG", 0}};
  for (const auto& v : valores)
    if (ESCMDE1(v.nombre, v.valor) != 0) return ErrorIrrecuperable("st_memoria_repfuns");
  if (ESCMDL1("LPESOM", false) != 0) return ErrorIrrecuperable("st_memoria_repfuns");
}

// An existing ICPD is reused and its first three places overwritten, so the call can be repeated
// with new sizes. Efda_PU reads place 0 as the number of restrictions, place 1 as icpd2 and place
// 2 as the number of design variables.
bool FijaICPD(int nrest, int nvdis) {
  diseno::ParDiseno par;
  if (!par.ok()) return false;
  int existe = 0, p = 0;
  if (EXISTE("ICPD", existe) != 0) return false;
  if (!existe && CREA("ICPD", "E4", 6, 1, 1, p) != 0) return false;
  if (BUSCA("ICPD", p) != 0) return false;
  enteroMD(p) = nrest;
  enteroMD(p + 1) = 0;
  enteroMD(p + 2) = nvdis;
  return true;
}

namespace {

using Evaluador = int (*)(const ArgumentosEvaluacion&);

// A new problem needs an entry here, in RutinaDibujo and in RegistraProblemas. An unknown
// identifier gives nullptr, which Efda_PU turns into an error.
Evaluador evaluadorDe(const std::string& id) {
  if (id == "CIM5") return Efda_CIM5;
  if (id == "CIM2") return Efda_CIM2;
  if (id == "VA10") return Efda_VA10;
  return nullptr;
}

// Start index and element count of an array of the design pair (0 when absent).
int busca(const char* nombre, int& n) {
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, p = 0;
  std::string tipo;
  // Reset before the lookup, so a failure returns with both the index and the count at 0.
  n = 0;
  if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0 || BUSCA(nombre, p) != 0) return 0;
  n = n1 * n2 * n3;
  return p;
}

}  // namespace

void Efda_PU(int pideF, int pideR, int pideDF, int pideDR, int primera, int impresion) {
  // Padded or cut to exactly 4 characters, because evaluadorDe compares whole strings.
  const std::string id = rellena(paramsControl.IDPU, 4).substr(0, 4);
  Evaluador ev = evaluadorDe(id);
  if (!ev) {
    if (id.compare(0, 3, "CIM") == 0)
      AVISOT("IFERR", " ** ERROR **  Cimentación " + id + " no válida");
    else if (id.compare(0, 2, "VA") == 0)
      AVISOT("IFERR", " ** ERROR ** Tipo de viga armada" + id);
    else
      AVISOT("IFERR", " ** ERROR ** Tipo de problema no válido");
    return ErrorIrrecuperable("Efda_PU");
  }
  diseno::ParDiseno par;
  if (!par.ok()) return ErrorIrrecuperable("Efda_PU");
  int nICPD = 0, nVDIS = 0, nREST = 0, nIRES = 0, nF = 0, nIF = 0, nDF = 0, nIDF = 0;
  const int pICPD = busca("ICPD", nICPD), pVDIS = busca("VDIS", nVDIS), pREST = busca("REST", nREST),
            pIRES = busca("IRES", nIRES), pF = busca("FOBJ", nF);
  busca("IFOB", nIF);
  busca("DFOB", nDF);
  busca("IDFO", nIDF);
  // ICPD, VDIS and FOBJ are required whatever is asked for; REST and IRES are required only when
  // pideR is set.
  if (pICPD == 0 || nICPD < 3 || pVDIS == 0 || pF == 0) return ErrorIrrecuperable("Efda_PU");
  // Copies, so that nothing the evaluator calls can move what it writes into.
  std::vector<int> icpd(static_cast<std::size_t>(nICPD));
  for (int k = 0; k < nICPD; ++k) icpd[static_cast<std::size_t>(k)] = enteroMD(pICPD + k);
  const int nrest = icpd[0], nvdis = icpd[2];
  // The sizes declared in ICPD must fit the real arrays. With 20 restrictions declared and 15
  // places in REST, a request for restrictions stops here instead of reading past the end.
  if (nvdis > nVDIS || (pideR && (pREST == 0 || pIRES == 0 || nREST < nrest || nIRES < nrest)))
    return ErrorIrrecuperable("Efda_PU");
  // At least one element, so that data() is not null when there are no restrictions;
  // EvaluaProblema skips the restrictions on a null REST or IRES.
  std::vector<double> vdis(static_cast<std::size_t>(nvdis)), rest(static_cast<std::size_t>(std::max(nrest, 1)));
  // Entries start at 1 and keep that value wherever IRES is absent or shorter than nrest.
  std::vector<int> ires(static_cast<std::size_t>(std::max(nrest, 1)), 1);
  for (int k = 0; k < nvdis; ++k) vdis[static_cast<std::size_t>(k)] = dobleMD(pVDIS + k);
  for (int k = 0; pREST && k < std::min(nrest, nREST); ++k) rest[static_cast<std::size_t>(k)] = dobleMD(pREST + k);
  for (int k = 0; pIRES && k < std::min(nrest, nIRES); ++k) ires[static_cast<std::size_t>(k)] = enteroMD(pIRES + k);
  // Starts from the stored value, so an evaluator that leaves FOBJ alone writes back the same
  // number.
  double fobj = dobleMD(pF);
  std::vector<double> dfob(static_cast<std::size_t>(std::max(nDF, 1)));
  std::vector<int> idfo(static_cast<std::size_t>(std::max(nIDF, 1))), ifob(static_cast<std::size_t>(std::max(nIF, 1)));
  ArgumentosEvaluacion a;
  a.nvdis = nvdis;
  a.VDIS = vdis.data();
  a.nrest = nrest;
  a.icpd2 = icpd[1];
  a.FOBJ = &fobj;
  a.IFOB = ifob.data();
  a.REST = rest.data();
  a.IRES = ires.data();
  a.DFOB = dfob.data();
  a.IDFO = idfo.data();
  a.pideF = pideF;
  a.pideR = pideR;
  a.pideDF = pideDF;
  a.pideDR = pideDR;
  a.primera = primera;
  a.impresion = impresion;
  a.unidad = IFSAL;
  const int r = ev(a);
  // An evaluator can fail by its return code or through EstadoProceso; either one stops before
  // anything is written back.
  if (r != 0 || EstadoProceso != 0) return ErrorIrrecuperable("Efda_PU");
  // The arrays looked up again: the evaluator may have created or moved arrays.
  if (pideF) {
    if (busca("FOBJ", nF) == 0) return ErrorIrrecuperable("Efda_PU");
    dobleMD(busca("FOBJ", nF)) = fobj;
  }
  if (pideR) {
    // The lookup also refreshes nREST, so the loop below is bounded by the present size of the
    // array.
    const int p = busca("REST", nREST);
    if (p == 0) return ErrorIrrecuperable("Efda_PU");
    for (int k = 0; k < std::min(nrest, nREST); ++k) dobleMD(p + k) = rest[static_cast<std::size_t>(k)];
  }
}

// Returns 0 on success and 1 after sending a message. The counts are checked against the capacity
// before anything is written, but an array found missing later leaves the earlier ones already
// filled.
int EscribeDibujoProblema(const DibujoProblema& d) {
  const int cap = CapacidadDibujoProblema;
  auto excede = [](const char* que, std::size_t n) {
    AVISOT("IFERR", " **ERROR** en el dibujo del problema: " + std::to_string(n) + " " + que +
                        ", más de " + std::to_string(CapacidadDibujoProblema));
    return 1;
  };
  if (d.puntos.size() > static_cast<std::size_t>(cap)) return excede("puntos", d.puntos.size());
  if (d.lineas.size() > static_cast<std::size_t>(cap)) return excede("líneas", d.lineas.size());
  if (d.solidos.size() > static_cast<std::size_t>(cap)) return excede("sólidos", d.solidos.size());
  auto falta = [](const char* nombre) {
    AVISOT("IFERR", " **ERROR** en el dibujo del problema: no existe " + std::string(nombre));
    return 1;
  };
  int n1 = 0, n2 = 0, n3 = 0, w = 0, p = 0;
  std::string tipo;
  // Points: every row of the capacity carries its number, type 1, colour 1.
  if (TAMANO("CPUN", n1, n2, n3, tipo, w) != 0 || BUSCA("CPUN", p) != 0) return falta("CPUN");
  const int ldp = n1;
  // The array itself may have fewer rows than the capacity constant, so its real size is tested
  // too.
  if (ldp < static_cast<int>(d.puntos.size())) return excede("puntos", d.puntos.size());
  for (int i = 0; i < ldp; ++i)
    for (int c = 0; c < n2; ++c) realMD(p + i + c * ldp) = 0.0f;
  for (std::size_t i = 0; i < d.puntos.size(); ++i) {
    const auto& q = d.puntos[i];
    const float xyz[3] = {q.x, q.y, q.z};
    // Columns are stored one after another: with 100 rows, the y (c = 1) of the third point (i =
    // 2) lies at p + 102.
    for (int c = 0; c < std::min(n2, 3); ++c) realMD(p + static_cast<int>(i) + c * ldp) = xyz[c];
  }
  // Fills the whole array, not only the rows that have data: `valor` is asked for each row and
  // column and must supply the default past the end of the drawing. False means the array is
  // absent.
  auto enteros = [&](const char* nombre, auto valor) {
    int q = 0, m1 = 0, m2 = 0, m3 = 0, ww = 0;
    std::string t;
    if (TAMANO(nombre, m1, m2, m3, t, ww) != 0 || BUSCA(nombre, q) != 0) return false;
    for (int i = 0; i < m1; ++i)
      for (int c = 0; c < m2; ++c) enteroMD(q + i + c * m1) = valor(i, c);
    return true;
  };
  // Null for a row beyond the points; the callers test it to choose the default.
  auto pt = [&](int i) -> const DibujoProblema::Punto* {
    return i < static_cast<int>(d.puntos.size()) ? &d.puntos[static_cast<std::size_t>(i)] : nullptr;
  };
  // A point whose number is 0 takes its position counted from 1, as the unused rows do.
  if (!enteros("NUPU", [&](int i, int) { return pt(i) && pt(i)->numero ? pt(i)->numero : i + 1; }) ||
      !enteros("ITPU", [&](int i, int) { return pt(i) ? pt(i)->tipo : 1; }) ||
      !enteros("ICPU", [&](int i, int) { return pt(i) ? pt(i)->color : 1; }))
    return falta("NUPU, ITPU o ICPU");
  if (BUSCA("IEPU", p) != 0 || TAMANO("IEPU", n1, n2, n3, tipo, w) != 0) return falta("IEPU");
  for (int i = 0; i < n1; ++i) realMD(p + i) = pt(i) ? pt(i)->atributo : 0.0f;
  // Labels: all blank.
  for (const char* et : {"EPUN", "ELIN", "EPOL", "ETPE"}) {
    int m1 = 0, m2 = 0, m3 = 0, ww = 0;
    std::string tt;
    // A label array that does not exist is skipped without a message. Each element holds 8
    // characters.
    if (BUSCA(et, p) == 0 && TAMANO(et, m1, m2, m3, tt, ww) == 0)
      for (int i = 0; i < m1 * m2 * m3; ++i) std::fill_n(textoMD(p + i, 8), 8, ' ');
  }
  auto ln = [&](int i) -> const DibujoProblema::Linea* {
    return i < static_cast<int>(d.lineas.size()) ? &d.lineas[static_cast<std::size_t>(i)] : nullptr;
  };
  int existe = 0;
  // LINS may be missing only when the drawing has no lines; otherwise the branch below reports it.
  if (EXISTE("LINS", existe) == 0 && existe) {
    if (!enteros("LINS", [&](int i, int c) {
          if (!ln(i)) return 0;
          // Columns after the second, and the rows without a line, get 0.
          return c == 0 ? ln(i)->p1 : c == 1 ? ln(i)->p2 : 0;
        }) ||
        !enteros("ITLI", [&](int i, int) { return ln(i) ? ln(i)->tipo : 1; }) ||
        !enteros("ICLI", [&](int i, int c) { return ln(i) ? (c == 0 ? ln(i)->color1 : ln(i)->color2) : 1; }))
      return falta("LINS, ITLI o ICLI");
    if (BUSCA("IELI", p) == 0 && TAMANO("IELI", n1, n2, n3, tipo, w) == 0)
      for (int i = 0; i < n1; ++i) realMD(p + i) = ln(i) ? ln(i)->atributo : 0.0f;
  } else if (!d.lineas.empty()) {
    return falta("LINS");
  }
  // INPE and ICPE need not exist for a drawing without solids.
  if (!d.solidos.empty()) {
    if (TAMANO("INPE", n1, n2, n3, tipo, w) != 0 || BUSCA("INPE", p) != 0) return falta("INPE");
    // The dimensions are solid, face and corner, and each must hold what the drawing declares.
    if (n1 < static_cast<int>(d.solidos.size()) || n2 < d.caras || n3 < d.esquinas)
      return excede("sólidos", d.solidos.size());
    int pc = 0;
    if (BUSCA("ICPE", pc) != 0) return falta("ICPE");
    // Clears every place first, so faces and corners that a solid does not have stay at 0. ICPE is
    // written with the sizes of INPE and must be as large.
    for (int i = 0; i < n1 * n2 * n3; ++i) enteroMD(p + i) = 0, enteroMD(pc + i) = 0;
    for (std::size_t s = 0; s < d.solidos.size(); ++s)
      for (std::size_t f = 0; f < d.solidos[s].caras.size() && static_cast<int>(f) < n2; ++f)
        for (int k = 0; k < std::min(n3, 4); ++k) {
          // The solid varies fastest, then the face, then the corner. With n1 = 10 and n2 = 6, s =
          // 1, f = 2, k = 3 gives the offset 1 + 20 + 180 = 201, used in both INPE and ICPE.
          const int at = p + static_cast<int>(s) + n1 * static_cast<int>(f) + n1 * n2 * k;
          enteroMD(at) = d.solidos[s].caras[f][static_cast<std::size_t>(k)];
          enteroMD(pc + (at - p)) =
              f < d.solidos[s].colores.size() ? d.solidos[s].colores[f] : 1;
        }
    // Must come after the blanking of the label arrays above, which would erase these labels.
    if (BUSCA("ETPE", p) == 0 && TAMANO("ETPE", n1, n2, n3, tipo, w) == 0)
      for (std::size_t s = 0; s < d.solidos.size() && static_cast<int>(s) < n1; ++s)
        if (!d.solidos[s].etiqueta.empty()) {
          const std::string e = rellena(d.solidos[s].etiqueta.substr(0, 8), 8);
          std::copy_n(e.data(), 8, textoMD(p + static_cast<int>(s), 8));
        }
  }
  return 0;
}

// The identifier must match exactly: nothing is padded or cut here, unlike in Efda_PU. An unknown
// one gives nullptr, which the caller must test.
RutinaDibujoProblema RutinaDibujo(std::string_view problema) {
  if (problema == "CIM5") return D_Graficos_CIM5;
  if (problema == "CIM2") return D_Graficos_CIM2;
  if (problema == "VA10") return D_Graficos_VA10;
  return nullptr;
}

// Must run before a reader is called through enganchesDiseno, since it is what fills these three
// hooks.
void RegistraProblemas() {
  enganchesDiseno.Datos_Cim5 = Datos_Cim5;
  enganchesDiseno.Datos_Cim2 = Datos_Cim2;
  enganchesDiseno.Datos_VA10 = Datos_VA10;
}

}  // namespace korvane

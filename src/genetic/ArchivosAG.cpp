// The files a run writes besides the listings: the trace file "datosxyz.grf" in the results
// folder and the images of the generations and of the runs of a series.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/files.h"
#include "genetic/genetic.h"
#include "optdata/optdata.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"

namespace korvane {

namespace {

int unidadTraza = 0;

std::string corto(double x) {
  char b[32];
  auto [fin, ec] = std::to_chars(b, b + sizeof b, x);
  return ec == std::errc() ? std::string(b, fin) : "0";
}
std::string corto(float x) {
  char b[32];
  auto [fin, ec] = std::to_chars(b, b + sizeof b, x);
  return ec == std::errc() ? std::string(b, fin) : "0";
}

// Free-format values separated by blanks, a record continuing on the next lines.
void escribeRegistro(const std::vector<std::string>& valores) {
  std::string linea;
  for (const std::string& v : valores) {
    if (!linea.empty() && linea.size() + 1 + v.size() > 100) {
      rt::escribeLinea(unidadTraza, linea);
      linea.clear();
    }
    linea += ' ';
    linea += v;
  }
  rt::escribeLinea(unidadTraza, linea);
}

}  // namespace

std::string ArchivoTrazaAG() { return std::string(recorta(CarpetaResultados)) + "datosxyz.grf"; }

// Opens the trace file anew for a run (the former run's content is replaced when the run's
// command ends, and kept whole should the run not manage to write its own); a trace file that
// cannot be written is reported and the run goes on without it.
void AbreTrazaAG() {
  CierraTrazaAG();
  const std::string archivo = ArchivoTrazaAG();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(archivo).parent_path(), ec);
  int u = 0;
  if (UNILOG("PIDE", u) != 0) return;
  if (rt::abreUnidadProtegida(u, archivo, rt::Contenido::Nuevo) != 0) {
    AVISOT("ATENCION", "El archivo de traza del algoritmo genético no se puede escribir: " +
                           rt::ultimoError());
    DevuelveUnidad(u);
    return;
  }
  unidadTraza = u;
}

void CierraTrazaAG() {
  if (unidadTraza == 0) return;
  // A trace that cannot be written was told, and the run marked, as it failed; the run goes on
  // without it.
  static_cast<void>(rt::cierraUnidad(unidadTraza));
  DevuelveUnidad(unidadTraza);
  unidadTraza = 0;
}

void VaciaTrazaAG() {
  // The run's trace is whole: the file's from now on. One that cannot be written was told, and
  // the run marked, as it failed.
  if (unidadTraza != 0) static_cast<void>(rt::confirma(unidadTraza));
}

void RegistroTrazaAG(const double* X, int NX, double Fp, double Fo) {
  EstadoPenalAG& e = estadoPenalAG;
  const bool primera = e.NEVALAG == 0;
  if (primera) e.topeTraza = 3.0 * Fo;
  ++e.NEVALAG;
  if (unidadTraza == 0 || !EscrituraAG) return;
  if (primera)
    escribeRegistro({std::to_string(comunAG.MAXGEN), std::to_string(comunAG.NPOPSIZ),
                     std::to_string(NX)});
  std::vector<std::string> v;
  v.reserve(static_cast<std::size_t>(NX) + 2);
  v.push_back(std::to_string(e.NEVALAG));
  for (int k = 0; k < NX; ++k) v.push_back(corto(X[k]));
  v.push_back(corto(static_cast<float>(std::min(Fp, e.topeTraza))));
  escribeRegistro(v);
}

std::string TituloArchivoAG() {
  std::string t(recortaAmbos(paramsControl.TITU));
  for (char& c : t) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool vale = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                      c == '-' || c == '_' || c == '.';
    if (!vale) c = '_';
  }
  if (t.empty() || t[0] == '.') t = std::string(1, '_').append(t);
  return t;
}

std::vector<std::string>& ImagenesAG() {
  static std::vector<std::string> nombres;
  return nombres;
}

void GuardaImagenAG(const std::string& archivo) {
  ImagenesAG().push_back(archivo);
  if (!enganchesAG.guardaImagen) return;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(archivo).parent_path(), ec);
  if (enganchesAG.guardaImagen(archivo) != 0)
    AVISOT("SEGUIR", "No se ha podido guardar la imagen " + textoDeNombre(archivo));
}

}  // namespace korvane

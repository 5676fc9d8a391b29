// The program headless on a space frame whose node numbers are scrambled (with gaps) and given in
// a scrambled order: it draws the pictures of the same frame numbered 1..N in order, and the same
// file with ">RENUMERACION" (the analysis model's rows reordered) draws them pixel for pixel,
// supports, loads, member bodies, their auxiliary points and the node numbers included.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "rt/carpeta.h"
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

// A fixed shuffle (a small linear congruential generator), so that the two files of a test and
// every run share one numbering.
template <class T>
void baraja(std::vector<T>& v, unsigned semilla) {
  for (size_t i = v.size(); i > 1; --i) {
    semilla = semilla * 1103515245u + 12345u;
    std::swap(v[i - 1], v[(semilla >> 8) % i]);
  }
}

struct Entramado {
  static constexpr int NX = 6, NY = 5, NZ = 4;  // 120 nodes, 237 bars
  std::map<std::array<int, 3>, int> numero;
  std::vector<std::array<int, 3>> orden;  // the order of the coordinate lines
  struct Barra {
    std::array<int, 3> i, j;
    int auxiliar;  // node number, 0 none
  };
  std::vector<Barra> barras;

  // revuelto: scrambled numbers with gaps, in a scrambled order; else 1..N in order.
  explicit Entramado(bool revuelto) {
    std::vector<int> numeros;
    for (int k = 0; k < NX * NY * NZ; ++k) numeros.push_back(revuelto ? 3 * k + 2 : k + 1);
    if (revuelto) baraja(numeros, 7);
    size_t n = 0;
    for (int z = 0; z < NZ; ++z)
      for (int y = 0; y < NY; ++y)
        for (int x = 0; x < NX; ++x) {
          numero[{x, y, z}] = numeros[n++];
          orden.push_back({x, y, z});
        }
    if (revuelto) baraja(orden, 11);
    for (int z = 0; z < NZ; ++z)
      for (int y = 0; y < NY; ++y)
        for (int x = 0; x < NX; ++x) {
          // Columns fix their local axes by the node beside them (an auxiliary node).
          if (z + 1 < NZ) barras.push_back({{x, y, z}, {x, y, z + 1}, numero[{x + 1 < NX ? x + 1 : x - 1, y, z}]});
          if (z > 0 && x + 1 < NX) barras.push_back({{x, y, z}, {x + 1, y, z}, 0});
          if (z > 0 && y + 1 < NY) barras.push_back({{x, y, z}, {x, y + 1, z}, 0});
        }
    baraja(barras, 13);
  }

  std::string texto(bool renumera) {
    std::string t =
        "*CONTROL DEL PROBLEMA\nTITU = \"Entramado espacial\"\nIDPU = TOEF\nTIPEJ = AMEF\nPAEF = PEMO\n"
        "SISUNI = mkN\nTIPEST = EE_NR\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n.*.>.EOF.\n"
        ">COORDENADAS\n";
    for (const auto& p : orden) {
      char linea[64];
      std::snprintf(linea, sizeof linea, "%d %d.0 %d.0 %.1f\n", numero[p], 4 * p[0], 3 * p[1], 3.5 * p[2]);
      t += linea;
    }
    t += ">RESTRICCIONES\n";
    for (const auto& p : orden)
      if (p[2] == 0) t += std::to_string(numero[p]) + " DX DY DZ GX GY GZ\n";
    t += ">MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 0.01 0 0 2.0E-4 1.0E-4 5.0E-5\n"
         ">ELEMENTOS\nGRUPO 1 BNR\n";
    std::vector<int> vigas;
    for (size_t e = 0; e < barras.size(); ++e) {
      const Barra& b = barras[e];
      char linea[64];
      std::snprintf(linea, sizeof linea, "%zu %d %d 1 1", e + 1, numero[b.i], numero[b.j]);
      t += linea;
      if (b.auxiliar) t += ' ' + std::to_string(b.auxiliar);
      t += '\n';
      if (b.i[2] == NZ - 1 && b.j[2] == NZ - 1 && vigas.size() < 6) vigas.push_back(static_cast<int>(e + 1));
    }
    // Wind along X at the nodes of the face x = 0 of the top floor, and a load on a few beams.
    t += ">CARGAS\nESTADO 1 \"Viento y cubierta\"\nCARGAS EN NUDOS\n";
    for (const auto& p : orden)
      if (p[2] == NZ - 1 && p[0] == 0) t += std::to_string(numero[p]) + " 10.0\n";
    t += "CARGAS EN BARRAS\nUNIF 0 0\n";
    for (int e : vigas) t += std::to_string(e) + " 0 0 -5.0\n";
    t += ">ESCRITURA RESULTADOS\n";
    if (renumera) t += ">RENUMERACION\n";
    return t + ">FIN\n";
  }
};

struct Corrida {
  int estado = -1;
  std::vector<Decodificada> imagenes;
  std::string avisos;
};

// Geometry with loads and supports; the solid model; after the analysis the moment map in solid
// diagrams with the element axes; then the node numbers.
Corrida corre(bool revuelto, bool renumera) {
  CarpetaTemporal dir;
  Entramado m(revuelto);
  escribeBytes(dir.archivo("entramado.kvz"), m.texto(renumera));
  Corrida c;
  c.estado = ejecutaKorvane(dir, "entramado.kvz",
                            "40505\na.png\n40237\n40505\nb.png\n40120\n41146\n40297\n40252\n40505\nc.png\n"
                            "4005\n40505\nd.png\n40124\n");
  for (const char* n : {"a.png", "b.png", "c.png", "d.png"}) c.imagenes.push_back(leePNG(dir.archivo(n)));
  c.avisos = bytesDe(dir.archivo("entramado.avs")) + bytesDe(dir.archivo("entramado.err")) +
             bytesDe(dir.archivo("errores.txt"));
  return c;
}

int distintos(const Decodificada& a, const Decodificada& b) {
  int n = 0;
  for (int y = 0; y < a.alto; ++y)
    for (int x = 0; x < a.ancho; ++x) n += a.en(x, y) != b.en(x, y);
  return n;
}

TEST(Renumeracion, AScrambledNumberingDrawsTheFrameNumberedInOrderAndRenumberedPixelForPixel) {
  const Corrida orden = corre(false, false), sin = corre(true, false), con = corre(true, true);
  for (const Corrida* c : {&orden, &sin, &con}) {
    ASSERT_EQ(c->estado, 0) << c->avisos;
    ASSERT_EQ(c->imagenes.size(), 4u);
    for (const Decodificada& d : c->imagenes) ASSERT_EQ(d.ancho, 800);
    // No bar is drawn between nodes that it does not join: its auxiliary point would lie on it.
    EXPECT_EQ(c->avisos.find("Punto auxiliar"), std::string::npos) << c->avisos;
  }
  const std::array<int, 3> fondo = {218, 232, 255};
  for (size_t k = 0; k < 4; ++k) {
    int tinta = 0;
    const Decodificada& a = orden.imagenes[k];
    for (int y = 0; y < a.alto; ++y)
      for (int x = 0; x < a.ancho; ++x) tinta += a.en(x, y) != fondo;
    EXPECT_GT(tinta, 20000) << "picture " << k << " shows the frame";
    // The node numbers are other numbers in the scrambled file: the last picture is compared
    // between the scrambled file and its renumbering only.
    if (k < 3) {
      EXPECT_EQ(distintos(orden.imagenes[k], sin.imagenes[k]), 0) << "picture " << k;
    }
    EXPECT_EQ(distintos(sin.imagenes[k], con.imagenes[k]), 0) << "picture " << k;
  }
}

}  // namespace
}  // namespace korvane::prueba

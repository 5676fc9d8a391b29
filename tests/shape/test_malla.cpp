// The superelement file and the mesh generator: the square of the file's example meshed in
// every element kind, shared sides, the order by adjacency, the limits and a bad file, the
// band-width renumbering, and the update of model m1 at two designs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/rt/globals.h"
#include "shape/entorno_forma.h"
#include "shape/malla.h"

namespace korvane::prueba {
namespace {

using malla::comunMalla;

// The square of 10 x 10 listed anticlockwise from (0, 0): corner, mid-side, corner ...
const char* kCoordenadasCuadrado =
    " 0    1    0.000000D+00    0.000000D+00\n"
    " 0    2    0.500000D+01    0.000000D+00\n"
    " 0    3    0.100000D+02    0.000000D+00\n"
    " 0    4    0.100000D+02    0.500000D+01\n"
    " 0    5    0.100000D+02    0.100000D+02\n"
    " 0    6    0.500000D+01    0.100000D+02\n"
    " 0    7    0.000000D+00    0.100000D+02\n"
    " 0    8    0.000000D+00    0.500000D+01\n";

std::string archivo(int nsup, int nnud, const std::string& coordenadas, const std::string& superelementos,
                    int oren = 0, int nsist = 0, const std::string& sistemas = "", int timp = 1) {
  char c1[80], c2[80];
  std::snprintf(c1, sizeof c1, "   NSUP=%5d   NNUD=%5d  NSIST=%5d\n", nsup, nnud, nsist);
  std::snprintf(c2, sizeof c2, "   TIMP=%5d   OREN=%5d  TSAL= PEMO\n", timp, oren);
  return std::string(">TITULO\n   Modelo\n>DATOS DE CONTROL\n") + c1 + c2 + ">SISTEMAS DE COORDENADAS\n" + sistemas +
         ">COORDENADAS\n" + coordenadas + ">DATOS DE SUPERELEMENTOS\n" + superelementos;
}

class Malla : public ConForma {
 protected:
  void genera(const std::string& texto) {
    escribeBytes(malla::ArchivoSuperelementos(), texto);
    ASSERT_EQ(PONPREF(kPrefDiseno1, kPrefDiseno2), 0);
    GeneraMalla();
  }
  static std::vector<int> nodos(int e) {
    const auto& q = comunMalla.el[static_cast<std::size_t>(e)];
    return std::vector<int>(q.n.begin() + 1, q.n.begin() + 1 + q.nn);
  }
  static double area(int e) {
    const auto& q = comunMalla.el[static_cast<std::size_t>(e)];
    double a = 0;
    const int k = q.nn == 6 ? 3 : (q.nn == 8 ? 8 : q.nn);
    for (int i = 1; i <= k; ++i) {
      const int p = q.n[static_cast<std::size_t>(i)], r = q.n[static_cast<std::size_t>(i == k ? 1 : i + 1)];
      a += comunMalla.X[static_cast<std::size_t>(p)] * comunMalla.Y[static_cast<std::size_t>(r)] -
           comunMalla.X[static_cast<std::size_t>(r)] * comunMalla.Y[static_cast<std::size_t>(p)];
    }
    return a / 2;
  }
  std::string listado() {
    if (IFSAL != 0) {
      EXPECT_EQ(rt::confirma(IFSAL), 0);
    }
    return utf8ACp1252(bytesDe(base_ + ".rst"));
  }
};

TEST_F(Malla, TheSquareInEveryElementKind) {
  genera(archivo(1, 8, kCoordenadasCuadrado, "   1   2   2   1   1   2   3   4   5   6   7   8   1   1   1\n"));
  ASSERT_EQ(EstadoProceso, 0);
  const auto& c = comunMalla;
  ASSERT_EQ(c.NNOD, 9);
  const double esperados[9][2] = {{0, 10}, {5, 10}, {10, 10}, {0, 5}, {5, 5}, {10, 5}, {0, 0}, {5, 0}, {10, 0}};
  for (int n = 1; n <= 9; ++n) {
    EXPECT_NEAR(c.X[static_cast<std::size_t>(n)], esperados[n - 1][0], 1e-5) << n;
    EXPECT_NEAR(c.Y[static_cast<std::size_t>(n)], esperados[n - 1][1], 1e-5) << n;
  }
  const std::vector<std::vector<int>> tri = {{4, 5, 2}, {4, 2, 1}, {5, 6, 3}, {5, 3, 2},
                                             {7, 8, 5}, {7, 5, 4}, {8, 9, 6}, {8, 6, 5}};
  ASSERT_EQ(c.NELE, 8);
  double suma = 0;
  for (int e = 1; e <= 8; ++e) {
    EXPECT_EQ(nodos(e), tri[static_cast<std::size_t>(e - 1)]) << e;
    EXPECT_GT(area(e), 0);
    suma += area(e);
  }
  EXPECT_NEAR(suma, 100, 1e-4);
  EXPECT_EQ(c.NBAND, 3);
  // The transfer: node rows and (n1, n2, n3, n1, material, geometry).
  EXPECT_EQ(filas("COOR"), 9);
  const std::vector<int> infe = enteros("INFE");
  ASSERT_EQ(infe.size(), 8u * 8u);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(infe[static_cast<std::size_t>(8 * k)], (std::vector<int>{4, 5, 2, 4, 1, 1})[static_cast<std::size_t>(k)]);
  EXPECT_EQ(punto("COOR", 3), (std::pair<double, double>{10, 10}));

  struct Caso {
    int filas, tipo, nodos, elementos, porElemento, banda;
  };
  for (const Caso& k : {Caso{2, 2, 9, 4, 4, 4}, Caso{1, 5, 8, 1, 8, 7}, Caso{1, 3, 9, 2, 6, -1}, Caso{1, 4, 9, 2, 6, -1}}) {
    char se[120];
    std::snprintf(se, sizeof se, "   1%4d%4d   1   1   2   3   4   5   6   7   8   1   1%4d\n", k.filas, k.filas, k.tipo);
    genera(archivo(1, 8, kCoordenadasCuadrado, se));
    EXPECT_EQ(c.NNOD, k.nodos) << k.tipo;
    EXPECT_EQ(c.NELE, k.elementos) << k.tipo;
    double a = 0;
    for (int e = 1; e <= c.NELE; ++e) {
      EXPECT_EQ(c.el[static_cast<std::size_t>(e)].nn, k.porElemento);
      a += area(e);
    }
    EXPECT_NEAR(a, 100, 1e-4) << k.tipo;
    if (k.banda > 0) {
      EXPECT_EQ(c.NBAND, k.banda) << k.tipo;
    }
    // Only the triangles of three nodes go to the model.
    EXPECT_EQ(EstadoProceso, 1) << k.tipo;
    EXPECT_NE(errores().find("Sólo los triángulos de 3 nudos"), std::string::npos);
    EstadoProceso = 0;
  }
  EXPECT_EQ(nodos(1), (std::vector<int>{7, 9, 3, 8, 6, 5}));  // kind 4: (BL, BR, TR; BM, RM, CE)
}

TEST_F(Malla, FileRecordsPolarSupernodesAndSharedSides) {
  // Two squares side by side: the second copies the first's side; a polar supernode r 10 at 90
  // degrees about (3, 4) is (3, 14).
  const std::string coor = std::string(kCoordenadasCuadrado) +
                           " 0    9    0.200000D+02    0.000000D+00\n"
                           " 0   10    0.200000D+02    0.500000D+01\n"
                           " 0   11    0.200000D+02    0.100000D+02\n"
                           " 0   12    0.150000D+02    0.100000D+02\n"
                           " 0   13    0.150000D+02    0.000000D+00\n"
                           " 1   14    10.0   90.0\n";
  const std::string se = "   1   2   2   1   1   2   3   4   5   6   7   8   1   1   1\n"
                         "   2   2   2   1   3  13   9  10  11  12   5   4   1   1   1\n";
  genera(archivo(2, 14, coor, se, 0, 1, " 1  3.0  4.0\n"));
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_NEAR(comunMalla.XS[14], 3, 1e-5);
  EXPECT_NEAR(comunMalla.YS[14], 14, 1e-5);
  EXPECT_EQ(comunMalla.NNOD, 15);
  EXPECT_EQ(comunMalla.NELE, 16);
  EXPECT_EQ(comunMalla.vecino[2][4], 1);
  // The writer: NSUP + NNUD + 8 records for model m1.
  construye("m1 2000 ", {0, 20, 30});
  DF_REPF(1, 0, 0);
  MGENFICH();
  ASSERT_EQ(EstadoProceso, 0);
  // In the run's scratch folder, which the shut-down removes with it.
  EXPECT_EQ(malla::ArchivoSuperelementos(), CarpetaTemporalesRun() + "/fichgen.dat");
  const std::vector<std::string> l = lineasDe(bytesDe(malla::ArchivoSuperelementos()));
  EXPECT_EQ(l.size(), 4u + 23u + 8u);
  EXPECT_EQ(l[3], "   NSUP=    4   NNUD=   23  NSIST=    0");
  EXPECT_EQ(l[4], "   TIMP=    1   OREN=    0  TSAL= PEMO");
  EXPECT_EQ(l[7], " 0    1    0.000000D+00    0.000000D+00");
  EXPECT_EQ(l[8].size(), 39u);
  EXPECT_EQ(l[31], "   1   6   7   1   1   2   3   4   5   6   7   8   1   1   1");
}

TEST_F(Malla, SuperelementsAreMeshedInAdjacencyOrder) {
  // Three squares in a row: 1 at x 0..10, 3 beside it and 2 beyond 3.
  std::string coor = kCoordenadasCuadrado;
  char l[80];
  const double pts[][2] = {{15, 0}, {20, 0}, {20, 5}, {20, 10}, {15, 10}, {25, 0}, {30, 0}, {30, 5}, {30, 10}, {25, 10}};
  for (int k = 0; k < 10; ++k) {
    std::snprintf(l, sizeof l, " 0 %4d %12.4f %12.4f\n", 9 + k, pts[k][0], pts[k][1]);
    coor += l;
  }
  const std::string se = "   1   1   1   1   1   2   3   4   5   6   7   8   1   1   2\n"
                         "   2   1   1   1  10  14  15  16  17  18  12  11   1   1   2\n"
                         "   3   1   1   1   3   9  10  11  12  13   5   4   1   1   2\n";
  genera(archivo(3, 18, coor, se));
  EXPECT_EQ(comunMalla.se[2].nodos[1], 3);
  EXPECT_EQ(comunMalla.se[3].nodos[1], 10);
  EXPECT_EQ(comunMalla.NNOD, 8);
  // A superelement joined to none is refused; so is a shared side of other divisions.
  EstadoProceso = 0;
  genera(archivo(2, 18, coor, "   1   1   1   1   1   2   3   4   5   6   7   8   1   1   2\n"
                              "   2   1   1   1  10  14  15  16  17  18  12  11   1   1   2\n"));
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("El superelemento 2 no está unido al superelemento 1"), std::string::npos);
  EstadoProceso = 0;
  genera(archivo(2, 18, coor, "   1   1   1   1   1   2   3   4   5   6   7   8   1   1   2\n"
                              "   2   2   1   1   3   9  10  11  12  13   5   4   1   1   2\n"));
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("el lado común tiene otro número de divisiones"), std::string::npos);
}

TEST_F(Malla, LimitsAndBadRecordsGenerateNothing) {
  genera(archivo(1, 8, kCoordenadasCuadrado, "   1   1   1   1   1   2   3   4   5   6   7   8   1   1   1\n"));
  ASSERT_EQ(EstadoProceso, 0);
  const std::vector<double> antes = dobles("COOR");
  struct Caso {
    std::string texto;
    std::vector<std::string> lineas;
  };
  const Caso casos[] = {
      {archivo(21, 8, kCoordenadasCuadrado, ""),
       {" Numero de superelementos a generar (  21)", " superior al maximo permitido (  20)"}},
      {archivo(1, 8, kCoordenadasCuadrado, "   1  21   1   1   1   2   3   4   5   6   7   8   1   1   1\n"),
       {"NUMERO DE SUBDIVISIONES EN UN SUPERELEMENTO"}},
      {archivo(1, 8, kCoordenadasCuadrado, "   1   2   2   1   1   2   3   X   5   6   7   8   1   1   1\n"),
       {"Registro 17 (superelemento) no válido"}},
      {archivo(1, 8, kCoordenadasCuadrado, "   1   2   2   1   1   2   3 300   5   6   7   8   1   1   1\n"),
       {"Registro 17 (superelemento) no válido"}},
      {archivo(1, 8, std::string(kCoordenadasCuadrado).substr(0, 80), ""), {"Registro 10 (supernudo) no válido"}},
      {archivo(1, 8, kCoordenadasCuadrado, ""), {"Registro 17 (superelemento): el archivo termina antes"}},
      {archivo(1, 8, kCoordenadasCuadrado, "   1   2\n"), {"Registro 17 (superelemento) no válido"}},
  };
  for (const Caso& c : casos) {
    limpiaMensajes();
    genera(c.texto);
    EXPECT_EQ(EstadoProceso, 1);
    const std::string t = errores() + listado();
    for (const auto& l : c.lineas) EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
    // The model keeps its mesh.
    EXPECT_EQ(dobles("COOR"), antes);
  }
}

TEST_F(Malla, RenumberingNarrowsTheBandOrKeepsTheNumbering) {
  // One quadrilateral: every trial reaches width 3; the numbering stays.
  genera(archivo(1, 8, kCoordenadasCuadrado, "   1   1   1   1   1   2   3   4   5   6   7   8   1   1   2\n", 1, 0, "", 0));
  EXPECT_EQ(comunMalla.renumerado, 0);
  EXPECT_EQ(comunMalla.NBAND, 3);
  EXPECT_NE(listado().find("     ESQUEMA DE NUMERACION ORIGINAL MANTENIDO\n     SEMIANCHO DE BANDO SE MANTIENE"),
            std::string::npos);
  // One row of three quadrilaterals: generated band 5, a narrower numbering across the row.
  std::string coor;
  const double pts[8][2] = {{0, 0}, {15, 0}, {30, 0}, {30, 5}, {30, 10}, {15, 10}, {0, 10}, {0, 5}};
  char l[80];
  for (int k = 0; k < 8; ++k) {
    std::snprintf(l, sizeof l, " 0 %4d %12.4f %12.4f\n", k + 1, pts[k][0], pts[k][1]);
    coor += l;
  }
  genera(archivo(1, 8, coor, "   1   1   3   1   1   2   3   4   5   6   7   8   1   1   2\n", 1, 0, "", 0));
  EXPECT_EQ(comunMalla.renumerado, 1);
  EXPECT_LT(comunMalla.NBAND, 5);
  // The same row in triangles goes to the model in the new numbering.
  EstadoProceso = 0;
  genera(archivo(1, 8, coor, "   1   1   3   1   1   2   3   4   5   6   7   8   1   1   1\n", 1, 0, "", 0));
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(comunMalla.renumerado, 1);
  // Every element of the model has the band of the new numbering, and each row of COOR is the
  // node of that new number.
  const std::vector<int> infe = enteros("INFE");
  const int ne = comunMalla.NELE;
  for (int e = 0; e < ne; ++e)
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b)
        EXPECT_LE(std::abs(infe[static_cast<std::size_t>(e + ne * a)] - infe[static_cast<std::size_t>(e + ne * b)]), comunMalla.NBAND);
  for (int n = 1; n <= comunMalla.NNOD; ++n)
    EXPECT_EQ(punto("COOR", comunMalla.nuevo[static_cast<std::size_t>(n)]).first, comunMalla.X[static_cast<std::size_t>(n)]);
  // Two rows of ten quadrilaterals: numbered column by column (three nodes each) the band is 4,
  // and no numbering does better, since a middle node has eight neighbours, which take numbers
  // four on either side of its own. The search from every node stops short of it; the one from
  // far levels reaches it. (The model takes no quadrilaterals: the mesh is what is looked at.)
  coor.clear();
  const double rect[8][2] = {{0, 0}, {50, 0}, {100, 0}, {100, 5}, {100, 10}, {50, 10}, {0, 10}, {0, 5}};
  for (int k = 0; k < 8; ++k) {
    std::snprintf(l, sizeof l, " 0 %4d %12.4f %12.4f\n", k + 1, rect[k][0], rect[k][1]);
    coor += l;
  }
  EstadoProceso = 0;
  genera(archivo(1, 8, coor, "   1   2  10   1   1   2   3   4   5   6   7   8   1   1   2\n", 1, 0, "", 0));
  ASSERT_EQ(comunMalla.NNOD, 33);
  EXPECT_EQ(comunMalla.renumerado, 1);
  EXPECT_EQ(comunMalla.NBAND, 4);
  int ancho = 0;
  for (int e = 1; e <= comunMalla.NELE; ++e)
    for (int a : nodos(e))
      for (int b : nodos(e))
        ancho = std::max(ancho, std::abs(comunMalla.nuevo[static_cast<std::size_t>(a)] - comunMalla.nuevo[static_cast<std::size_t>(b)]));
  EXPECT_EQ(ancho, 4);
}

TEST_F(Malla, TheShapeUpdateOfM1) {
  paramsControl.ID_MOD = "m1 2000 ";
  variables({0, 20, 30});
  ActModeloForma();
  ASSERT_EQ(EstadoProceso, 0);
  auto cerca = [](std::pair<double, double> p, double x, double y, double tol) {
    EXPECT_NEAR(p.first, x, tol);
    EXPECT_NEAR(p.second, y, tol);
  };
  cerca(punto("COOR_SE", 12), 109.07406616210938, 53.88888931274414, 1e-6);
  cerca(punto("COOR_SE", 4), 74.2500009536743, 49.500001072883606, 1e-9);
  EXPECT_EQ(lineasDe(bytesDe(malla::ArchivoSuperelementos())).size(), 35u);
  EXPECT_EQ(filas("CPUN1"), 43);
  EXPECT_EQ(comunMalla.NNOD, 175);
  EXPECT_EQ(comunMalla.NELE, 288);
  EXPECT_EQ(filas("COOR"), 175);
  EXPECT_EQ(filas("INFE"), 288);
  for (int e = 1; e <= comunMalla.NELE; ++e) EXPECT_GT(area(e), 0) << e;
  const std::string rst = utf8ACp1252(bytesDe(malla::ArchivoListadoMalla()));
  EXPECT_EQ(rst.find(" TITULO \"   Modelo"), 0u);
  // A second design moves the mesh without building the model again.
  int pg = 0;
  ASSERT_EQ(BUSCA("COOR_PG", pg), 0);
  const std::string fichero = bytesDe(malla::ArchivoSuperelementos());
  const std::vector<double> coor = dobles("COOR");
  variables({0, 30, 20});
  ActModeloForma();
  ASSERT_EQ(EstadoProceso, 0);
  int pg2 = 0;
  ASSERT_EQ(BUSCA("COOR_PG", pg2), 0);
  EXPECT_EQ(pg2, pg);
  EXPECT_NE(bytesDe(malla::ArchivoSuperelementos()), fichero);
  EXPECT_NE(dobles("COOR"), coor);
  EXPECT_EQ(filas("COOR"), 175);
  cerca(punto("COOR_PC", 1), 120, 45, 1e-9);
  // Two generations, two title lines.
  const std::string rst2 = utf8ACp1252(bytesDe(malla::ArchivoListadoMalla()));
  EXPECT_NE(rst2.find(" TITULO", 5), std::string::npos);
}

TEST_F(Malla, TheFirstMeshMustBeTheAnalysisModels) {
  paramsControl.ID_MOD = "m1 2000 ";
  variables({0, 20, 30});
  ActModeloForma();
  ASSERT_EQ(EstadoProceso, 0);
  // The model of a new load has the same mesh: accepted. One element changed: refused.
  auto olvidaForma = [] {
    for (const char* a : {"COOR_PG", "INF_SE"}) EXPECT_EQ(BORRA(a), 0) << a;
    for (const char* a : {"COOR_PF", "DIR_PC", "INF_PC", "COOR_PC", "INF_REC", "INF_BS", "INF_CC", "WGTS", "NPT_BS",
                          "INF_PD", "INF_N_SE"})
      EXPECT_EQ(BORRA(a), 0) << a;
  };
  olvidaForma();
  ActModeloForma();
  EXPECT_EQ(EstadoProceso, 0);
  olvidaForma();
  int pi = 0;
  ASSERT_EQ(BUSCA("INFE", pi), 0);
  enteroMD(pi + 4) = enteroMD(pi + 4) == 1 ? 2 : 1;
  ActModeloForma();
  EXPECT_EQ(EstadoProceso, 1);
  const std::string err = errores();
  EXPECT_NE(err.find("La malla generada no coincide con la del modelo de análisis"), std::string::npos) << err;
  EXPECT_NE(err.find("elemento 5: nudos generados"), std::string::npos) << err;
  // A model that failed stops at its first failing step: an unknown model builds nothing.
  ASSERT_EQ(INICMD(4'000'000), 0);
  EstadoProceso = 0;
  paramsControl.ID_MOD = "********";
  variables({0, 20, 30});
  ActModeloForma();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(filas("COOR"), -1);
}

}  // namespace
}  // namespace korvane::prueba

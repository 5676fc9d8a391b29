// Envelope load states on result arrays placed in the store: the rule of every criterion word
// against a table worked by hand, the order and repetitions of member lists, blank and wrong
// criteria, missing inputs, and the lists kept on logical files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "estados_prueba.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/resultados.h"
#include "platform/rt/globals.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

const std::vector<std::string> kDiez = {"MAXI", "MINI", "MAXA", "MINA", "ABMA",
                                        "ABMI", "MAXP", "MINP", "MAXN", "MINN"};

class Envolventes : public ConArchivos, public UnNudo {
 protected:
  void TearDown() override {
    ListasEnvolventesEnArchivo = 0;
    ConArchivos::TearDown();
  }
};

// Expected envelope of the member values by criterion, worked by hand, in the order of kDiez.
struct Caso {
  std::vector<double> miembros;
  std::vector<double> esperado;
};

TEST_F(Envolventes, CadaPalabraDaSuValorEnTodasLasFamilias) {
  const std::vector<Caso> casos = {
      {{2, -5, 3}, {3, -5, -5, 2, 5, 2, 3, 2, -5, -5}},
      {{-4, 4}, {4, -4, -4, -4, 4, 4, 4, 4, -4, -4}},
      {{1, 2, 3}, {3, 1, 3, 1, 3, 1, 3, 1, 0, 1}},
      {{-1, -2, -3}, {-1, -3, -3, -1, 3, 1, -1, 0, -1, -3}},
  };
  for (const Caso& caso : casos) {
    const int ns = static_cast<int>(caso.miembros.size());
    coloca(ns, 0, 1);
    std::vector<int> lista;
    for (int s = 1; s <= ns; ++s) {
      estado(s, caso.miembros[s - 1]);
      lista.push_back(s);
    }
    ponCriterios({kDiez});
    const int n = ns + 1;
    ponEnteros(nombreDe("LE", n), lista);
    ASSERT_EQ(ENVOL(1), 0) << contenido(".err");
    ASSERT_EQ(EstadoProceso, 0);
    const std::string traza = "miembros " + std::to_string(caso.miembros[0]) + "...";
    // Element forces: component i takes column i; positions scale the values.
    const auto es = dobles(nombreDe("ES", n));
    ASSERT_EQ(es.size(), std::size_t(kComp * kPuntos * kElems));
    for (std::size_t a = 0; a < es.size(); ++a)
      EXPECT_DOUBLE_EQ(es[a], caso.esperado[a % kComp] * escala(a)) << traza << " ES " << a;
    // Displacements: equation q is DX, DY, DZ (columns 1..3).
    const auto de = dobles(nombreDe("DE", n));
    for (int a = 0; a < kNeq; ++a)
      EXPECT_DOUBLE_EQ(de[a], caso.esperado[a] * escala(a)) << traza << " DE " << a;
    // Nodal forces: DX..DZ free, GX..GZ restrained (columns 4..6) with their reactions.
    const auto fu = dobles(nombreDe("FU", n)), re = dobles(nombreDe("RE", n));
    for (int a = 0; a < kNeq + kNr; ++a)
      EXPECT_DOUBLE_EQ(fu[a], caso.esperado[a] * escala(a)) << traza << " FU " << a;
    for (int b = 0; b < kNr; ++b)
      EXPECT_DOUBLE_EQ(re[b], caso.esperado[b + 3] * escala(b)) << traza << " RE " << b;
  }
  EXPECT_NE(contenido(".evd").find(
                " * ATENCION * Envolventes de componentes de fuerzas en nudos no implementada"),
            std::string::npos);
}

TEST_F(Envolventes, ListasEnOrdenDeDatosYCadaMiembroUnaVez) {
  // States 1..3 simple, 4 combined; values -4, 7, 4, -9.
  struct {
    std::vector<int> lista;
    double maxa, maxi;
  } const casos[] = {
      {{3, 1}, 4, 4},          // the tie of magnitudes keeps state 3, listed first
      {{1, 3}, -4, 4},         // and state 1 when it is listed first
      {{1, 1, 2}, 7, 7},       // state 1 once, then state 2
      {{2, 4}, -9, 7},         // a combined state is a member like a simple one
      {{0, 3, 6, 1}, 4, 4},    // entries outside the simple and combined states passed over
  };
  for (const auto& caso : casos) {
    coloca(3, 1, 1);
    const double v[] = {-4, 7, 4, -9};
    for (int s = 1; s <= 4; ++s) estado(s, v[s - 1]);
    ponCriterios({{"MAXA", "MAXI"}});
    ponEnteros("LE05", caso.lista);
    ASSERT_EQ(ENVOL(1), 0) << contenido(".err");
    const auto de = dobles("DE05");
    EXPECT_DOUBLE_EQ(de[0], caso.maxa * escala(0)) << caso.lista[0];
    EXPECT_DOUBLE_EQ(de[1], caso.maxi * escala(1)) << caso.lista[0];
    // Column 3 is blank: DZ is not enveloped and no error is raised.
    EXPECT_EQ(de[2], 0.0);
  }
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(contenido(".err").find("ERROR"), std::string::npos);
}

TEST_F(Envolventes, UnaSegundaVezDaLosMismosArreglos) {
  coloca(2, 0, 1);
  estado(1, 3);
  estado(2, -1);
  ponCriterios({kDiez});
  ponEnteros("LE03", {1, 2});
  ASSERT_EQ(ENVOL(1), 0);
  const auto es = dobles("ES03"), fu = dobles("FU03");
  ASSERT_EQ(ENVOL(1), 0);
  EXPECT_EQ(dobles("ES03"), es);
  EXPECT_EQ(dobles("FU03"), fu);
}

TEST_F(Envolventes, PalabraMalaSoloFallaDondeSeUsa) {
  // Column 4 (GX) is restrained: the displacement envelope never reads it.
  coloca(2, 0, 1);
  estado(1, 1);
  estado(2, 2);
  ponCriterios({{"MAXI", "MAXI", "MAXI", "XXXX"}});
  ponEnteros("LE03", {1, 2});
  EXPECT_EQ(MendE(), 0);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_DOUBLE_EQ(dobles("DE03")[2], 2 * escala(2));
  // The nodal forces at the restraint do use it.
  EXPECT_EQ(MENFU(), 1);
  EXPECT_EQ(EstadoProceso, 1);
  std::string avs = contenido(".avs");
  EXPECT_NE(avs.find("Criterio 4 del estado 1 incorrecto (XXXX)"), std::string::npos) << avs;
  EXPECT_NE(avs.find("En AFUKH"), std::string::npos);
  // So does component 4 of the element forces: the step fails in the menu mode too.
  EstadoProceso = 0;
  EXPECT_EQ(ENVOL(1), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".avs").find("En ENEKH"), std::string::npos);
  EXPECT_EQ(contenido(".evd").find("no implementada"), std::string::npos);
}

TEST_F(Envolventes, FaltaDeEntradasYDeMiembros) {
  // No criteria: the displacement family stops with its "Faltan datos" line.
  coloca(2, 0, 1);
  estado(1, 1);
  estado(2, 2);
  ponEnteros("LE03", {1, 2});
  EXPECT_EQ(ENVOL(1), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".err").find(" ** ERROR ** En estados envolventes\n"
                                   "    Faltan datos (CRIT)    durante el calculo de desplazamientos"),
            std::string::npos);
  EXPECT_FALSE(hayArreglo("ES03"));
  // A member without element forces, with the report of the direct caller.
  reiniciaMensajes();
  coloca(2, 0, 1);
  estado(1, 1);
  estado(2, 2);
  ASSERT_EQ(BORRA("ES02"), 0);
  ponCriterios({kDiez});
  ponEnteros("LE03", {1, 2});
  EXPECT_EQ(ENVOL(0), 1);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string err = contenido(".err");
  EXPECT_NE(err.find("    Falta informacion de esfuerzos\n    Para el estado de cargas          2"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("ENVOL"), std::string::npos);
}

TEST_F(Envolventes, ListasGuardadasEnArchivosLogicos) {
  ASSERT_EQ(IniArchivosLogicos(), 0);
  coloca(2, 0, 1);
  estado(1, 5);
  estado(2, -6);
  ponCriterios({kDiez});
  ponEnteros("LE03", {2, 1});
  ASSERT_EQ(GUARDA("LE03", "BORR"), 0);
  ASSERT_EQ(BORRA("LE03"), 0);
  ListasEnvolventesEnArchivo = 1;
  EXPECT_EQ(ENVOL(1), 0) << contenido(".err");
  EXPECT_DOUBLE_EQ(dobles("DE03")[0], 5 * escala(0));   // MAXI
  EXPECT_DOUBLE_EQ(dobles("DE03")[2], -6 * escala(2));  // MAXA
  // With the switch off the list is sought in the store only.
  ListasEnvolventesEnArchivo = 0;
  ASSERT_EQ(BORRA("LE03"), 0);
  EXPECT_EQ(ENVOL(1), 1);
  EXPECT_NE(contenido(".err").find("Faltan datos (LE03)"), std::string::npos);
  static_cast<void>(CierraArchivosLogicos());
}

TEST_F(Envolventes, TensionesSoloConElementosPlanos) {
  coloca(2, 0, 1);
  estado(1, 1);
  estado(2, 2);
  ponCriterios({kDiez});
  ponEnteros("LE03", {1, 2});
  ponDobles("TE01", 9, 2, 2, std::vector<double>(36, 1.0));
  ponDobles("TE02", 9, 2, 2, std::vector<double>(36, -3.0));
  ASSERT_EQ(ENVOL(1), 0);
  EXPECT_FALSE(hayArreglo("TE03"));
  Contadores.hayEPTP = 1;
  ASSERT_EQ(ENVOL(1), 0);
  const auto te = dobles("TE03");
  ASSERT_EQ(te.size(), 36u);
  EXPECT_EQ(te[0], 1.0);   // MAXI
  EXPECT_EQ(te[1], -3.0);  // MINI
  EXPECT_EQ(te[4], 3.0);   // ABMA
  // A wrong word of a stress component goes to the errors file.
  ASSERT_EQ(BORRA("CRIT"), 0);
  ponCriterios({{"MAXI", "ZZZZ"}});
  EXPECT_EQ(MENTE(), 1);
  EXPECT_NE(contenido(".err").find("    Criterio          2 del estado          1 incorrecto (ZZZZ)"),
            std::string::npos);
}

TEST_F(Envolventes, FalloDelAlmacenFallaElPaso) {
  // A store too small for the envelope's arrays: the creation fails and so does the step, in
  // the menu mode as in the direct one.
  for (int flag : {1, 0}) {
    reiniciaMensajes();
    coloca(2, 0, 1, 800);
    estado(1, 1);
    estado(2, 2);
    ponCriterios({kDiez});
    ponEnteros("LE03", {1, 2});
    int cabe = 0, p = 0;
    ASSERT_EQ(HUECO("D", cabe, p), 0);
    ponDobles("RELLENO", cabe - 2, 1, 1, {});
    EXPECT_EQ(ENVOL(flag), 1) << flag;
    EXPECT_EQ(EstadoProceso, 1);
    EXPECT_NE(contenido(".err").find("MendE"), std::string::npos);
    EXPECT_EQ(contenido(".evd").find("no implementada"), std::string::npos);
  }
}

TEST_F(Envolventes, SinEnvolventes) {
  coloca(2, 0, 0);
  EXPECT_EQ(ENVOL(1), 0);
  EXPECT_NE(contenido(".evd").find(" * ATENCION * No existen estados envolventes"),
            std::string::npos);
}

}  // namespace

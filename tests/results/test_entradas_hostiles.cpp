// Every service asked with items and load states far outside the model (0, negative, above the
// counts, the integer limits), unknown, lower-case, blank and protocol words, and while closed:
// each call answers 0 or 1, leaves the caller's owner pair as it was and reads nothing outside
// its arrays (the sanitiser build checks the last).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "celosia_prueba.h"
#include "checks/checks.h"
#include "info/modelo_info.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

// Zero, small numbers and 99 probe the edges of a small model. 100000 and -100000 would land far
// outside any array if an index went unchecked, and INT_MIN and INT_MAX make plain arithmetic such
// as item - 1 or item + 1 overflow.
const std::vector<int> kItems = {INT_MIN, -100000, -3, -2, -1, 0, 1, 2, 3, 4, 5, 99, 100000, INT_MAX};
// With the truss of CelosiaHostil, state 5 is the envelope and the last one with results, so 5 and
// 6 stand on either side of the limit. 6 and 7 do the same for the last size given to the ESF and
// TEN tables in ModeloHostil.
const std::vector<int> kEstados = {INT_MIN, -1, 0, 1, 3, 5, 6, 7, 100, INT_MAX};

// Room for the largest answer of any word, "VECT" forms included; one set serves every call of
// a test (a fresh one a call would cost more than the calls in the sanitiser build).
struct Respuestas {
  // The vector is spelled out because a braced {4096, 0} would make two elements, not 4096 zeros.
  // The zeros hold only at the start: answers stay in e and d from one call to the next.
  std::vector<int> e = std::vector<int>(4096, 0);
  std::vector<double> d = std::vector<double>(4096, 0.0);
  std::string t;
};

// The words of every service, with those that no service knows.
std::vector<std::string> conExtranas(std::vector<std::string> w) {
  // The 0xff bytes are negative where char is signed, which catches a table indexed by a raw
  // character. "a" and "nne " differ from the known A and NNE by case, and "NNEXYZ" begins like a
  // known word but runs on. Being appended, these follow a service's own words, and the five after
  // C_IM are asked once that word has been sent.
  for (const char* x : {"", "    ", "A_IM", "C_IM", "XXXX", "\xff\xff\xff\xff", "a", "nne ", "NNEXYZ"})
    w.push_back(x);
  return w;
}

class EntradasHostiles : public ConArchivos {
 protected:
  // Counted messages end the program after a thousand (a refused call writes up to four):
  // started again now and then.
  void cadaTanto() {
    // With one refused call a tick, 200 ticks give at most 200 x 4 = 800 messages between
    // restarts, under the thousand. The interval cannot go to 250 or more on that reckoning.
    if (++llamadas_ % 200 == 0) reiniciaMensajes();
    // A refused call may leave the process state at 1. It is cleared on every tick so that no call
    // starts from the failure of the one before.
    EstadoProceso = 0;
  }
  // The text is the pair set by PONPREF in SetUp, joined by "+". A mismatch does not stop the
  // loops, so donde has to name the service and word that lost the pair.
  void compruebaPar(const std::string& donde) { EXPECT_EQ(par(), "Abcd+efgh") << donde; }
            int llamadas_ = 0;
};

// Model data for the services on elements, counts, nodes, variables, restraints, matrices, forces,
// stresses and buckling, with no analysis run: the force and stress tables are only created here.
// A failed ASSERT in SetUp keeps the test body from running on a half-built model.
class ModeloHostil : public EntradasHostiles {
 protected:
  void SetUp() override {
    EntradasHostiles::SetUp();
    colocaModeloInfo();
    // The tables are created while "####" is the owner pair, and the caller's pair is set only
    // afterwards. The services are thus called under a pair other than the one the tables were
    // made with, which gives the later check of the pair its meaning.
    ASSERT_EQ(PONPREF("####", "####"), 0);
    for (const char* tabla : {"ESF", "TEN"}) {
      int p = 0;
      ASSERT_EQ(CREA(tabla, "D", 3, 12, 6, p), 0);
    }
    ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
    eDefTipoNudo();
  }
};

TEST_F(ModeloHostil, ServiciosDelModelo) {
  const auto palabrasElementos = conExtranas(
      {"TIPA", "CADY", "NNE", "NUDS", "LONG", "AREA", "LIBE", "LIBI", "LIBJ", "NE", "KMES",
       "KGRU", "KMAT", "KPG", "KPD", "KDKG", "KGKD", "IDSL", "INFD", "TIPE", "TIPP", "GAMA",
       "PERF", "PROE", "A", "ESPB", "Ay", "Az", "Ix", "J", "Iy", "Iz", "Iyz", "Wx", "Wy", "Wz",
       "Im", "In", "b", "h", "De", "et", "h1", "e1", "e", "e2", "ez", "Beta", "ry", "rz", "rm",
       "rn", "PROM", "TIPM", "CALM", "E", "G", "Nu", "Rho", "Alfa", "SigE", "SigU", "SIGT",
       "SIGC", "SigP", "NTOR", "DTOR", "EPER", "BPER"});
  Respuestas r;
  for (const std::string& w : palabrasElementos)
    for (int item : kItems)
      for (const char* t0 : {"", "VECT"}) {
        cadaTanto();
        // The text goes in as part of the request ("VECT" or blank) and may come back changed, so
        // it is set again before each call. Otherwise one answer would become the next request.
        r.t = t0;
        const int res = Inf_elems(item, w, r.e.data(), r.d.data(), r.t);
        EXPECT_TRUE(res == 0 || res == 1) << w << " " << item;
        compruebaPar("Inf_elems " + w);
        int cuenta = 0;
        double d = 0;
        std::string t = t0;
        // The short form gets eight integers and a single double instead of the large buffers, so
        // a longer answer written here shows up in the sanitiser build.
        int e8[8] = {0};
        EXPECT_LE(Inf_elems(item, w, e8, cuenta, d, t), 1);
        compruebaPar("Inf_elems corta " + w);
      }
  const auto palabrasCuentas = conExtranas({"NU", "KGRU", "NE", "NGE", "NEQ", "NR", "NNR", "NDIM",
                                            "NPM", "NIM", "NPG", "NIP", "NGDL", "NHC", "T_EL",
                                            "NNE", "NMES", "NMTE", "NESF", "NTEN", "NIE", "NUDS"});
  for (const std::string& w : palabrasCuentas)
    for (int item : kItems) {
      cadaTanto();
      int e = 0;
      double d = 0;
      std::string t;
      EXPECT_LE(inf_pc_a(item, w, e, d, t), 1) << w;
      compruebaPar("inf_pc_a " + w);
    }
  const auto palabrasNudos = conExtranas(
      {"NU", "NDIM", "TIPN", "NUDI", "COOR", "CX", "CY", "CZ", "GDLN", "REST", "RESC"});
  for (const std::string& w : palabrasNudos)
    for (int item : kItems)
      for (const char* t0 : {"", "VECT"}) {
        cadaTanto();
        r.t = t0;
        EXPECT_LE(InfNudos(item, w, r.e.data(), r.d.data(), r.t), 1) << w;
        compruebaPar("InfNudos " + w);
      }
  const auto palabrasVariables = conExtranas({"TIPV", "NVD", "IVL", "ESTV", "NVPA", "IVA", "IVO",
                                              "IVD", "VDIS", "DMIN", "DMAX", "VARO", "VDPD"});
  for (const std::string& w : palabrasVariables)
    for (int item : kItems) {
      cadaTanto();
      int e = 0;
      double d = 0;
      std::string t;
      EXPECT_LE(INF_VARS(item, w, e, d, t), 1) << w;
      compruebaPar("INF_VARS " + w);
    }
  const auto palabrasRestricciones = conExtranas(
      {"NRD", "NRO", "EVRD", "ESTR", "TIPR", "TIPP", "TIPE", "T_TP", "T_RP", "T_RE", "NERT",
       "NERE", "KERL", "NRTE", "NREE", "KRLE", "MRTE", "MREE", "RTPG", "KHC", "IHC", "IRL",
       "IRA", "IRD", "RDRT", "RDRE", "RESD", "RESO", "ESTA"});
  for (const std::string& w : palabrasRestricciones)
    for (int k : kItems)
      for (int caso : {INT_MIN, -1, 0, 1, 2, 7, INT_MAX}) {
        cadaTanto();
        int i = 0;
        double r = 0;
        std::string t;
        EXPECT_LE(inf_rests(k, caso, w, i, r, t), 1) << w;
        compruebaPar("inf_rests " + w);
      }
  for (const char* w : {"kij", "Kij", "Rij", "Kred", "Pred", "XXXX", ""})
    for (int item : kItems)
      for (auto [mm, nn] : {std::pair{0, 0}, {-4, 3}, {3, 3}, {6, 6}, {12, 12}, {16, 16}}) {
        cadaTanto();
        // Negative sizes are clamped before the product: (-4, 3) gives 0 x 3 + 1 = 1 element,
        // while -4 cast to size_t would ask for an enormous vector. The extra element keeps
        // A.data() pointing at real storage for empty matrices; (12, 12) gets 145.
        std::vector<double> A(static_cast<std::size_t>(std::max(mm, 0)) * std::max(nn, 0) + 1);
        // The result is not compared, since the sizes asked need not suit the word. What counts is
        // that the call stays within A and restores the pair.
        InfMatrices(item, w, A.data(), mm, nn);
        compruebaPar(std::string("InfMatrices ") + w);
      }
}

TEST_F(ModeloHostil, FuerzasTensionesYPandeo) {
  const auto palabrasEsfuerzos = conExtranas(
      {"ESFE", "ESF1", "EsfI", "ESF2", "EsfJ", "FX1", "Ni", "FY1", "Vyi", "FZ1", "Vzi", "MX1",
       "Ti", "MY1", "Myi", "MZ1", "Mzi", "FX2", "Nj", "FY2", "Vyj", "FZ2", "Vzj", "MX2", "Tj",
       "MY2", "Myj", "MZ2", "Mzj", "DEDN", "TEVM", "TVMG", "NHC"});
  const auto palabrasTensiones = conExtranas(
      {"TENE", "TenE", "TEN1", "TenI", "TEN2", "TenJ", "SX1", "SxI", "PXZ1", "PxzI", "PXY1",
       "PxyI", "TVM1", "TVMI", "SX2", "SxJ", "PXZ2", "PxzJ", "PXY2", "PxyJ", "TVM2", "TVMJ",
       "SXE", "SxE", "Pa1E", "Pa2E", "TEVM", "TxyE", "TxzE", "TVMN", "SIG1", "SIG2", "EDN"});
  Respuestas r;
  // The first round meets the services as SetUp left them, the second after the closing at the
  // foot of the loop. The answers must stay within bounds in both.
  for (int vez = 0; vez < 2; ++vez) {
    for (const std::string& w : palabrasEsfuerzos)
      for (int e : kItems)
        for (int s : kEstados) {
          cadaTanto();
          int n = 0;
          EXPECT_LE(inf_esfs(e, s, w, n, r.d.data()), 1) << w;
          compruebaPar("inf_esfs " + w);
        }
    for (const std::string& w : palabrasTensiones)
      for (int e : kItems)
        for (int s : kEstados)
          for (const char* clase : {"    ", "VECT"}) {
            cadaTanto();
            int n = 0;
            EXPECT_LE(inf_Tens(e, s, w, n, r.d.data(), clase), 1) << w;
            compruebaPar("inf_Tens " + w);
          }
    for (const char* w : {"W1", "W2", "A_IM", "C_IM", "XXXX", ""})
      for (int e : kItems) {
        cadaTanto();
        int status = 0;
        double v[2] = {0, 0};
        EXPECT_LE(Inf_Pandeo(e, w, status, v), 1) << w;
        compruebaPar(std::string("Inf_Pandeo ") + w);
      }
    // The second time with every service closed.
    int n = 0;
    double x = 0;
    // The word lists have already sent C_IM with these same arguments, and no A_IM to this service
    // came after it, so closing a service twice must also answer 0.
    EXPECT_EQ(inf_esfs(1, 1, "C_IM", n, &x), 0);
    EXPECT_EQ(inf_Tens(1, 1, "C_IM", n, &x), 0);
    IniPosicionesInf();
  }
}

// Built on Combinados to have real results: three simple states, the combined state 4 and the
// envelope 5. It does not share the EntradasHostiles base, so it keeps its own tick and counter,
// and its tests compare the pair directly.
class CelosiaHostil : public Combinados {
 protected:
  void SetUp() override {
    Combinados::SetUp();
    coloca();
    analiza();
    // Set after the analysis, so the pair checked is the one in force when the test body starts,
    // whatever the analysis used.
    ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  }
  void cadaTanto() {
    if (++llamadas_ % 200 == 0) reiniciaMensajes();
    EstadoProceso = 0;
  }
  int llamadas_ = 0;
};

TEST_F(CelosiaHostil, DesplazamientosFuerzasEnNudosYCargas) {
  const auto palabrasDesp = conExtranas({"DESN", "DX", "DY", "DZ", "GX", "GY", "GZ"});
  const auto palabrasFunu = conExtranas({"FUNU", "REAC", "FX", "FY", "FZ", "MX", "MY", "MZ"});
  for (int vez = 0; vez < 2; ++vez) {
    for (const std::string& w : palabrasDesp)
      for (int nudo : kItems)
        for (int s : kEstados) {
          cadaTanto();
          int n[6] = {0};
          // Six places are exactly the three displacements and three rotations of a node, the
          // largest answer DESN should give; a seventh value would overrun the array.
          double v[6] = {0};
          EXPECT_LE(inf_desp(nudo, s, w, n, v), 1) << w;
          EXPECT_EQ(par(), "Abcd+efgh") << "inf_desp " << w;
        }
    for (const std::string& w : palabrasFunu)
      for (int nudo : kItems)
        for (int s : kEstados) {
          cadaTanto();
          int n[6] = {0};
          double v[6] = {0};
          EXPECT_LE(inf_funu(nudo, s, w, n, v), 1) << w;
          EXPECT_EQ(par(), "Abcd+efgh") << "inf_funu " << w;
        }
    int n[6];
    double v[6];
    EXPECT_EQ(inf_desp(1, 1, "C_IM", n, v), 0);
    EXPECT_EQ(inf_funu(1, 1, "C_IM", n, v), 0);
  }
  const auto palabrasCargas = conExtranas(
      {"NECS", "NECC", "NECE", "NHC", "TIHC", "VGRA", "NTCAN", "DCAN", "NTCAE", "NCAE", "TDCAE",
       "NTCTE", "DCTE", "Combinaciones", "Envolventes", "NECEE", "ECEE", "CRIT"});
  Respuestas r;
  for (const std::string& w : palabrasCargas)
    for (int item : kItems)
      for (int s : kEstados)
        for (int k : {INT_MIN, 0, 2, INT_MAX}) {
          cadaTanto();
          r.t.clear();
          // InfCargas reports through this argument. Starting from 9, a path that returns without
          // setting it fails the check for 0 or 1 instead of passing on a leftover value.
          int status = 9;
          InfCargas(item, s, k, w, r.e.data(), r.d.data(), r.t, status);
          EXPECT_TRUE(status == 0 || status == 1) << w;
          EXPECT_EQ(par(), "Abcd+efgh") << "InfCargas " << w;
        }
}

}  // namespace

// The threads kept between calls: every call's share run once, the stop signals kept from them,
// a call from inside a call and a failing share of the caller's own.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/rt/hilos.h"

namespace korvane {
namespace {

TEST(Hilos, EachShareRunsOnceOnItsOwnThreadAndTheOthersBlockTheStopSignals) {
  // Calls of different sizes in a row: a thread kept from a larger call takes no share of a
  // smaller one.
  for (int n : {4, 2, 4, 1, 3}) {
    SCOPED_TRACE(n);
    std::vector<std::atomic<int>> veces(8);
    std::vector<std::thread::id> hilo(8);
    std::vector<int> bloqueadas(8, -1);
    EnHilos(n, [&](int h) {
      ++veces[static_cast<std::size_t>(h)];
      hilo[static_cast<std::size_t>(h)] = std::this_thread::get_id();
      sigset_t s;
      pthread_sigmask(SIG_SETMASK, nullptr, &s);
      bloqueadas[static_cast<std::size_t>(h)] = sigismember(&s, SIGINT) + sigismember(&s, SIGTERM);
    });
    for (int h = 0; h < 8; ++h) EXPECT_EQ(veces[static_cast<std::size_t>(h)], h < n ? 1 : 0) << h;
    EXPECT_EQ(hilo[0], std::this_thread::get_id());
    EXPECT_EQ(bloqueadas[0], 0);  // the caller keeps its signals
    for (int h = 1; h < n; ++h) {
      EXPECT_NE(hilo[static_cast<std::size_t>(h)], hilo[0]) << h;
      EXPECT_EQ(bloqueadas[static_cast<std::size_t>(h)], 2) << h;
    }
  }
}

TEST(Hilos, ACallInsideACallAndAFailingShareOfTheCaller) {
  std::atomic<int> suma{0};
  EnHilos(3, [&](int h) { EnHilos(2, [&](int k) { suma += 10 * h + k + 1; }); });
  EXPECT_EQ(suma, (1 + 2) + (11 + 12) + (21 + 22));
  // The caller's share throws: the others' shares still end before the error comes out, and the
  // threads serve the next call.
  std::atomic<int> otras{0};
  EXPECT_THROW(EnHilos(4,
                       [&](int h) {
                         if (h == 0) throw std::runtime_error("falla");
                         ++otras;
                       }),
               std::runtime_error);
  EXPECT_EQ(otras, 3);
  std::atomic<int> despues{0};
  EnHilos(4, [&](int) { ++despues; });
  EXPECT_EQ(despues, 4);
}

}  // namespace
}  // namespace korvane

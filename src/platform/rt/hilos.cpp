/*
 * Runs numbered calls of one function in parallel on a shared team of threads that sleep between
 * rounds. A call publishes the function, the count and a new round number under one mutex, wakes
 * the team, runs call 0 itself and waits for the pending count to reach zero. When the team is
 * busy, the call starts threads of its own and joins them before returning.
 */
#include "platform/rt/hilos.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace korvane {
namespace {

class Equipo {
 public:
  // False when the team is busy with another call.
  bool corre(int n, const std::function<void(int)>& f) {
    std::unique_lock<std::mutex> uso(uso_, std::try_to_lock);
    if (!uso.owns_lock()) return false;
    crece(static_cast<std::size_t>(n - 1));
    {
      std::lock_guard<std::mutex> l(m_);
      tarea_ = &f;
      n_ = n;
      // Call 0 is not counted: with n = 4, threads 1 to 3 each take one off and the last wakes the
      // caller.
      pendientes_ = n - 1;
      ++ronda_;
    }
    despierta_.notify_all();
    std::exception_ptr error;
    try {
      f(0);
    } catch (...) {
      error = std::current_exception();
    }
    // The others' calls use f: it outlives them whatever the caller's own call did.
    std::unique_lock<std::mutex> l(m_);
    hecho_.wait(l, [this] { return pendientes_ == 0; });
    tarea_ = nullptr;
    l.unlock();
    if (error) std::rethrow_exception(error);
    return true;
  }
  ~Equipo() {
    {
      std::lock_guard<std::mutex> l(m_);
      fin_ = true;
    }
    despierta_.notify_all();
    for (std::thread& t : hilos_) t.join();
  }

 private:
  void crece(std::size_t k) {
    if (hilos_.size() >= k) return;
    // Started with the stop signals blocked, which the threads keep.
    sigset_t paradas, antes;
    sigemptyset(&paradas);
    sigaddset(&paradas, SIGINT);
    sigaddset(&paradas, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &paradas, &antes);
    while (hilos_.size() < k) {
      const int id = static_cast<int>(hilos_.size()) + 1;
      hilos_.emplace_back([this, id] { trabaja(id); });
    }
    // The mask belongs to the calling thread, which gets back the one it came with.
    pthread_sigmask(SIG_SETMASK, &antes, nullptr);
  }
  void trabaja(int id) {
    // A thread added in a later call may wake at once for a round already over. Its id is at least
    // that round's n_, so it goes back to waiting without reading tarea_, null by then.
    unsigned long vista = 0;
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
      despierta_.wait(l, [&] { return fin_ || ronda_ != vista; });
      if (fin_) return;
      vista = ronda_;
      if (id >= n_) continue;  // not one of this call's threads
      const std::function<void(int)>* f = tarea_;
      // Released during the call so that the team's calls overlap.
      l.unlock();
      (*f)(id);
      l.lock();
      if (--pendientes_ == 0) hecho_.notify_one();
    }
  }

  std::mutex uso_;  // held by the call under way
  std::mutex m_;
  std::condition_variable despierta_, hecho_;
  std::vector<std::thread> hilos_;
  const std::function<void(int)>* tarea_ = nullptr;
  int n_ = 0, pendientes_ = 0;
  unsigned long ronda_ = 0;
  bool fin_ = false;
};

}  // namespace

void EnHilos(int n, const std::function<void(int)>& f) {
  if (n <= 1) {
    f(0);
    return;
  }
  static Equipo equipo;
  if (equipo.corre(n, f)) return;
  std::vector<std::thread> otros;
  otros.reserve(static_cast<std::size_t>(n - 1));
  for (int h = 1; h < n; ++h) otros.emplace_back(f, h);
  f(0);
  for (std::thread& t : otros) t.join();
}

}  // namespace korvane

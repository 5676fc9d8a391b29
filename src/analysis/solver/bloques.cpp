// The heap blocks of the band solver.
#include "analysis/solver/bloques.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <utility>

namespace korvane::analisis {

namespace {
// A block's storage kept from an earlier step serves a block of n values when it holds them and
// is not much larger: a plan of smaller blocks must not keep the heap of an earlier larger one.
bool sirve(const VectorBloque& v, std::size_t n) {
  return v.capacity() >= n && v.capacity() - n <= n / 8;
}

// A helper thread, started with the stop signals blocked: they reach the thread that waits for
// the user's next command.
template <class F>
std::thread hiloSinParadas(F&& f) {
  sigset_t paradas, antes;
  sigemptyset(&paradas);
  sigaddset(&paradas, SIGINT);
  sigaddset(&paradas, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &paradas, &antes);
  std::thread t(std::forward<F>(f));
  pthread_sigmask(SIG_SETMASK, &antes, nullptr);
  return t;
}

// The pages of a block's new mapping taken on a thread of their own while the caller goes on (the
// assembly fills the block meanwhile, a read of the file fills it after): the system clears every
// page it gives, and that work then runs beside the caller's instead of inside the first writes
// of the factorisation, which meets the pages that the assembly left untouched (the codiagonals
// that no element reaches, filled in by the reduction). The pages are only made present, their
// contents left as they are, so the caller may write them at the same time.
class PaginasDeBloque {
 public:
  ~PaginasDeBloque() { espera(nullptr); }
  void pide(void* p, std::size_t bytes) {
    trabajos_.push_back({p, hiloSinParadas([p, bytes] {
                           constexpr std::size_t kTrozo = std::size_t{32} << 20;
                           char* c = static_cast<char*>(p);
                           for (std::size_t d = 0; d < bytes; d += kTrozo)
                             if (::madvise(c + d, std::min(kTrozo, bytes - d), MADV_POPULATE_WRITE) != 0) return;
                         })});
  }
  // Waits for the thread on the storage at p (every thread with p null).
  void espera(const void* p) {
    for (auto it = trabajos_.begin(); it != trabajos_.end();) {
      if (p == nullptr || it->datos == p) {
        it->hilo.join();
        it = trabajos_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  struct Trabajo {
    const void* datos;
    std::thread hilo;
  };
  std::vector<Trabajo> trabajos_;
};
PaginasDeBloque& paginasDeBloque() {
  static PaginasDeBloque p;
  return p;
}

// The block v made n values long on a new mapping (filled with zeros by the system), its pages
// taken ahead.
void mapeaNuevo(VectorBloque& v, std::size_t n) {
  VectorBloque().swap(v);
  v.resize(n);
  paginasDeBloque().pide(v.data(), n * sizeof(double));
}
}  // namespace

void esperaPaginasBloques() { paginasDeBloque().espera(nullptr); }

void bloqueCeros(VectorBloque& v, std::size_t n) {
  // Storage given back or reallocated is not touched while its pages are being taken.
  paginasDeBloque().espera(v.data());
  if (sirve(v, n)) {
    v.assign(n, 0.0);
    return;
  }
  if (n * sizeof(double) < kBytesGrande) {
    VectorBloque().swap(v);
    v.assign(n, 0.0);
  } else {
    mapeaNuevo(v, n);
  }
}

void bloqueParaLeer(VectorBloque& v, std::size_t n) {
  paginasDeBloque().espera(v.data());
  if (sirve(v, n)) {
    v.resize(n);
    return;
  }
  if (n * sizeof(double) < kBytesGrande) {
    VectorBloque().swap(v);
    v.resize(n);
  } else {
    mapeaNuevo(v, n);
  }
}

PaginasAnticipadas::PaginasAnticipadas(const std::string& archivo) {
  if (!archivo.empty()) fd_ = ::open(archivo.c_str(), O_WRONLY | O_CLOEXEC);
}

PaginasAnticipadas::~PaginasAnticipadas() {
  espera();
  if (fd_ >= 0) ::close(fd_);
}

void PaginasAnticipadas::espera() {
  if (hilo_.joinable()) hilo_.join();
}

void PaginasAnticipadas::pide(long long desde, long long hasta) {
  espera();
  if (fd_ < 0 || hasta <= desde) return;
  hilo_ = hiloSinParadas([fd = fd_, desde, hasta] {
    // Only what lies past the file's end takes new pages: storage the file has (written over
    // from an earlier one) is left as it is.
    struct stat st {};
    if (::fstat(fd, &st) != 0) return;
    constexpr long long kTrozo = 1 << 20;
    long long p = std::max<long long>(desde, st.st_size);
    static const std::vector<char> ceros(kTrozo, 0);
    while (p < hasta) {
      const long long n = std::min(kTrozo, hasta - p);
      const ssize_t escritos = ::pwrite(fd, ceros.data(), static_cast<std::size_t>(n), p);
      if (escritos <= 0) return;
      p += escritos;
    }
  });
}

BloquesSolver& bloques() {
  static BloquesSolver b;
  return b;
}

}  // namespace korvane::analisis

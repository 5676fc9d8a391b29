// The heap blocks of the band solver.
#include "analysis/solver/bloques.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>

namespace korvane::analisis {

namespace {
// A block's storage kept from an earlier step serves a block of n values when it holds them and
// is not much larger: a plan of smaller blocks must not keep the heap of an earlier larger one.
bool sirve(const VectorBloque& v, std::size_t n) {
  return v.capacity() >= n && v.capacity() - n <= n / 8;
}
}  // namespace

void bloqueCeros(VectorBloque& v, std::size_t n) {
  if (sirve(v, n)) {
    v.assign(n, 0.0);
    return;
  }
  VectorBloque().swap(v);
  // A new mapping of the system comes filled with zeros.
  if (n * sizeof(double) < kBytesGrande) v.assign(n, 0.0);
  else v.resize(n);
}

void bloqueParaLeer(VectorBloque& v, std::size_t n) {
  if (!sirve(v, n)) VectorBloque().swap(v);
  v.resize(n);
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
  hilo_ = std::thread([fd = fd_, desde, hasta] {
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

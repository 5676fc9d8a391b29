// The lock of a model's outputs: a file beside them that a run holds locked while it writes
// them, so that a second run on the same model is refused instead of writing the same files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "files/files.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

struct Bloqueo {
  std::string archivo;
  int fd = -1;
};

Bloqueo& bloqueo() {
  static Bloqueo b;
  return b;
}

// The process id written in the lock file, 0 when it holds none.
long pidEscrito(int fd) {
  char t[32] = {};
  const ssize_t n = ::pread(fd, t, sizeof t - 1, 0);
  if (n <= 0) return 0;
  char* fin = nullptr;
  const long pid = std::strtol(t, &fin, 10);
  return fin != t && pid > 0 ? pid : 0;
}

}  // namespace

std::string ArchivoBloqueo(std::string_view base) { return std::string(recortaAmbos(base)) + ".blq"; }

int TomaBloqueoModelo(std::string_view base, long& otro) {
  otro = 0;
  const std::string archivo = ArchivoBloqueo(base);
  Bloqueo& b = bloqueo();
  if (b.fd >= 0 && b.archivo == archivo) return 0;
  SueltaBloqueoModelo();
  // The system's record lock goes with the process that holds it, however that process ends:
  // a lock file that a killed run left is only a file, and is taken over.
  for (int intento = 0; intento < 100; ++intento) {
    const int fd = ::open(archivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder where no lock can be made (read only) is one where no output can be written
    // either: the outputs say so.
    if (fd < 0) return 0;
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &l) != 0) {
      if (errno != EACCES && errno != EAGAIN) {
        // A file system without record locks: no lock, as without a lock file.
        ::close(fd);
        return 0;
      }
      struct flock quien {};
      quien.l_type = F_WRLCK;
      quien.l_whence = SEEK_SET;
      const bool visto = ::fcntl(fd, F_GETLK, &quien) == 0;
      if (visto && quien.l_type == F_UNLCK) {
        // Let go between the two questions: ask again.
        ::close(fd);
        continue;
      }
      // The holder in another namespace of processes shows as 0: its own record says who.
      otro = visto && quien.l_pid > 0 ? static_cast<long>(quien.l_pid) : pidEscrito(fd);
      ::close(fd);
      return 1;
    }
    // A run that ends removes its lock file while it holds it: the file locked here must still
    // be the one of that name, else another run may lock a new one at the same time.
    struct stat a {}, n {};
    if (::fstat(fd, &a) != 0 || ::stat(archivo.c_str(), &n) != 0 || a.st_ino != n.st_ino || a.st_dev != n.st_dev) {
      ::close(fd);
      continue;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
      // The lock holds all the same: the record of its holder is a help to a reader only.
    }
    b.archivo = archivo;
    b.fd = fd;
    return 0;
  }
  return 0;
}

void SueltaBloqueoModelo() {
  Bloqueo& b = bloqueo();
  if (b.fd < 0) return;
  // Removed while it is held, so that a run waiting for it never locks a file that is gone.
  ::unlink(b.archivo.c_str());
  ::close(b.fd);
  b.fd = -1;
  b.archivo.clear();
}

}  // namespace korvane

// The huge-page allocator of the large work arrays.
#include "memory/asignador.h"

#include <sys/mman.h>

#include <new>

namespace korvane {

void* tomaMemoriaGrande(std::size_t bytes) {
  if (bytes < kBytesGrande) return ::operator new(bytes);
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  // Only advice: without huge pages the block works the same.
  ::madvise(p, bytes, MADV_HUGEPAGE);
  return p;
}

void devuelveMemoriaGrande(void* p, std::size_t bytes) {
  if (p == nullptr) return;
  if (bytes < kBytesGrande) ::operator delete(p);
  else ::munmap(p, bytes);
}

}  // namespace korvane

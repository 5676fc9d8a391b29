// The huge-page allocator of the large work arrays.
#include "memory/asignador.h"

#include <sys/mman.h>

#include <new>

namespace korvane {

template <class T>
T* AsignadorBloques<T>::allocate(std::size_t n) {
  const std::size_t bytes = n * sizeof(T);
  if (bytes < kBytesGrande) return static_cast<T*>(::operator new(bytes));
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  // Only advice: without huge pages the block works the same.
  ::madvise(p, bytes, MADV_HUGEPAGE);
  return static_cast<T*>(p);
}

template <class T>
void AsignadorBloques<T>::deallocate(T* p, std::size_t n) {
  const std::size_t bytes = n * sizeof(T);
  if (bytes < kBytesGrande) ::operator delete(p);
  else ::munmap(p, bytes);
}

template struct AsignadorBloques<double>;

}  // namespace korvane

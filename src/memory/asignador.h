// Allocators of the large work arrays on the heap (the band blocks, the element records): arrays
// grown without a value, and large ones mapped on huge pages.
#pragma once
#include <cstddef>
#include <new>
#include <utility>

namespace korvane {

// Base of the allocators of the band blocks and the element records: an array grown without a
// value is left as it lies, for what fills it next (the assembly on fresh pages, a read of the
// whole array) gives its values, and no pass writes zeros first.
struct ConstruccionSinValor {
  template <class U>
  void construct(U* p) { ::new (static_cast<void*>(p)) U; }
  template <class U, class... A>
  void construct(U* p, A&&... a) { ::new (static_cast<void*>(p)) U(std::forward<A>(a)...); }
};

// From this size on an array is mapped on its own (so that it comes filled with zeros), on huge
// pages when the system allows them.
inline constexpr std::size_t kBytesGrande = std::size_t{4} << 20;

// Storage of `bytes` by that rule (mapped from kBytesGrande on, from the heap below), and its
// return with the same size.
void* tomaMemoriaGrande(std::size_t bytes);
void devuelveMemoriaGrande(void* p, std::size_t bytes);

// The band blocks are hundreds of megabytes: they take huge pages where the system gives them
// on request, so that filling one costs a few hundred page faults instead of a hundred thousand.
template <class T>
struct AsignadorBloques : ConstruccionSinValor {
  using value_type = T;
  AsignadorBloques() = default;
  template <class U>
  AsignadorBloques(const AsignadorBloques<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(tomaMemoriaGrande(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { devuelveMemoriaGrande(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const AsignadorBloques<U>&) const { return true; }
};

}  // namespace korvane

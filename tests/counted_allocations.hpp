// Every heap allocation of the program that includes this header (in one file only) is counted,
// so a test or benchmark can tell how many a piece of work makes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace counted {
inline std::atomic<std::size_t> allocations{0};
}  // namespace counted

// GCC cannot tell that these replace the global pair, and warns that free() meets new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  counted::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc{};
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
// The library's nothrow form (std::stable_sort's buffer uses it) would otherwise come from the
// sanitizer or the runtime while its memory is freed above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  counted::allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

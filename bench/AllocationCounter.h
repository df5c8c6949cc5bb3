#pragma once
// Counts heap allocations of a benchmark program: include it in exactly one source file of the
// program (it replaces the global operator new). Counting only, never timing.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

inline std::size_t& allocationCount() {
  static std::size_t count = 0;
  return count;
}

}  // namespace bench

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++bench::allocationCount();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete[](void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

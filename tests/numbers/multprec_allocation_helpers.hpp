#pragma once
// A counting replacement of the global operator new for the tests that show
// an operation allocates nothing: every form (plain, array, nothrow, aligned)
// counts one allocation and takes its memory from malloc. Include this
// header in exactly one source file of a test program; the replacement then
// serves the whole program.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace quellix::test_multprec {

inline std::size_t& allocation_count() {
  static std::size_t count = 0;
  return count;
}

// The allocations that f makes.
template <class F>
std::size_t allocations_of(F&& f) {
  const std::size_t before = allocation_count();
  f();
  return allocation_count() - before;
}

inline void* counted_allocation(std::size_t n, std::size_t alignment = 0) {
  ++allocation_count();
  if (n == 0) n = 1;
  if (alignment > alignof(std::max_align_t))
    return std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
  return std::malloc(n);
}

}  // namespace quellix::test_multprec

// The pairs below are matched (every new takes malloc's memory, every delete
// gives it back with free), which the compiler cannot see through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  if (void* p = quellix::test_multprec::counted_allocation(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = quellix::test_multprec::counted_allocation(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return quellix::test_multprec::counted_allocation(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return quellix::test_multprec::counted_allocation(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
  if (void* p = quellix::test_multprec::counted_allocation(n, static_cast<std::size_t>(a)))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
  if (void* p = quellix::test_multprec::counted_allocation(n, static_cast<std::size_t>(a)))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

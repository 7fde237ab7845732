#include "memory_budget.hpp"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

std::size_t live = 0;
std::size_t high = 0;  // the most bytes alive since the innermost scope began
std::size_t refusals = 0;

void* allocate(std::size_t size) noexcept {
  if (size > quellix_test::memory_budget - std::min(live, quellix_test::memory_budget)) {
    ++refusals;
    return nullptr;
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p) {
    live += malloc_usable_size(p);
    high = std::max(high, live);
  }
  return p;
}

void* allocate_or_throw(std::size_t size) {
  void* p = allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void release(void* p) noexcept {
  if (!p) return;
  live -= malloc_usable_size(p);
  std::free(p);
}

// AddressSanitizer needs far more address space than the limit for its
// shadow memory; GCC says it is on by a macro, Clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define QUELLIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELLIX_ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(QUELLIX_ADDRESS_SANITIZER)
// The system's limit on the address space, set once before the tests run.
class address_space_limit : public testing::Environment {
 public:
  void SetUp() override {
    const rlim_t limit = rlim_t{2} << 30;
    rlimit r{limit, limit};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &r), 0);
  }
};
const auto* const environment = testing::AddGlobalTestEnvironment(new address_space_limit);
#endif

}  // namespace

void* operator new(std::size_t size) { return allocate_or_throw(size); }
void* operator new[](std::size_t size) { return allocate_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace quellix_test {

peak_scope::peak_scope() : start_(live), refused_start_(refusals) { high = live; }
peak_scope::~peak_scope() = default;
std::size_t peak_scope::peak() const { return high > start_ ? high - start_ : 0; }
std::size_t peak_scope::refused() const { return refusals - refused_start_; }

}  // namespace quellix_test

/*
 * Takes over global allocation to count requests and to make a chosen one fail. The operator new
 * forms share one function that updates plain counters, and a counting_scope notes those counters
 * when it begins and later answers with the difference. Memory comes from malloc, so the delete
 * forms hand it to std::free.
 */
#include "allocation_counting.hpp"

#include <cstdlib>
#include <new>

namespace {

std::size_t allocations = 0;
std::size_t allocated_bytes = 0;
int scopes = 0;
bool fail_next = false;

void* allocate(std::size_t size) noexcept {
  // Counting comes before the failure check, so a refused request still adds to both numbers.
  if (scopes > 0) {
    ++allocations;
    allocated_bytes += size;
  }
  if (fail_next) {
    fail_next = false;
    return nullptr;
  }
  // malloc(0) may return null, which allocate_or_throw would take for a failure.
  return std::malloc(size == 0 ? 1 : size);
}

void* allocate_or_throw(std::size_t size) {
  void* p = allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return allocate_or_throw(size); }
void* operator new[](std::size_t size) { return allocate_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace quellix_test {

// The counters are never set back, so nested scopes each keep their own start values.
counting_scope::counting_scope() : start_(allocations), start_bytes_(allocated_bytes) { ++scopes; }
counting_scope::~counting_scope() { --scopes; }
std::size_t counting_scope::count() const { return allocations - start_; }
std::size_t counting_scope::bytes() const { return allocated_bytes - start_bytes_; }

void fail_next_allocation() { fail_next = true; }
bool allocation_failure_pending() { return fail_next; }
void cancel_allocation_failure() { fail_next = false; }

}  // namespace quellix_test

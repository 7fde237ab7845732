#pragma once
// Counts the allocations of a test program, and makes one fail on request:
// the program replaces the global operator new (plain, array and nothrow
// forms) by forms that count each call while a counting_scope is alive, fail
// the one call that fail_next_allocation asks for, and otherwise allocate
// with malloc. A test program gets the replacement by one source file of its
// folder that includes allocation_counting.cpp; each program has its own
// copy.
#include <cstddef>

namespace quellix_test {

// The number of allocations made since the scope began, and the bytes they
// asked for in all (freed or not: a bound on the most held at once).
class counting_scope {
 public:
  counting_scope();
  ~counting_scope();
  counting_scope(const counting_scope&) = delete;
  counting_scope& operator=(const counting_scope&) = delete;
  std::size_t count() const;
  std::size_t bytes() const;

 private:
  std::size_t start_;
  std::size_t start_bytes_;
};

// The next allocation fails: the throwing forms raise std::bad_alloc, the
// nothrow forms return null. Only that one allocation fails.
void fail_next_allocation();
// Whether the failure asked for has not happened yet; cancel withdraws it.
bool allocation_failure_pending();
void cancel_allocation_failure();

}  // namespace quellix_test

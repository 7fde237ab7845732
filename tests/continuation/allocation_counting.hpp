#pragma once
// Counts the allocations of the test program: the program replaces the
// global operator new (plain, array and nothrow forms) by forms that count
// each call while a counting_scope is alive and then allocate with malloc.
#include <cstddef>

namespace quellix_test {

// The number of allocations made since the scope began.
class counting_scope {
 public:
  counting_scope();
  ~counting_scope();
  counting_scope(const counting_scope&) = delete;
  counting_scope& operator=(const counting_scope&) = delete;
  std::size_t count() const;

 private:
  std::size_t start_;
};

}  // namespace quellix_test

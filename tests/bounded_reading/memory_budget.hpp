#pragma once
// The memory limit of the bounded-reading tests. The program replaces the
// global operator new (plain, array and nothrow forms) by forms that keep
// the bytes alive within a budget of 1 GiB: a request beyond it fails as the
// heap would (std::bad_alloc, or null for the nothrow forms), so a reader
// that sizes storage from a number it read meets the limit at once instead
// of swapping the machine. The limit holds alike under AddressSanitizer,
// which reserves far more address space than any RLIMIT_AS would allow and
// does not count its heap in RLIMIT_DATA, and in the Release build, where
// the program also sets RLIMIT_AS to 2 GiB as the system's own backstop.
//
// A peak_scope measures the most bytes alive above its start while it
// lives: what an action allocated at its worst, including what it released
// again or lost to a caught std::bad_alloc.
#include <cstddef>

namespace quellix_test {

inline constexpr std::size_t memory_budget = std::size_t{1} << 30;

class peak_scope {
 public:
  peak_scope();
  ~peak_scope();
  peak_scope(const peak_scope&) = delete;
  peak_scope& operator=(const peak_scope&) = delete;
  // The most bytes alive above the start so far.
  std::size_t peak() const;
  // The number of requests refused for the budget so far.
  std::size_t refused() const;

 private:
  std::size_t start_;
  std::size_t refused_start_;
};

}  // namespace quellix_test

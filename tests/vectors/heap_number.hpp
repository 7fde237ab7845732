#pragma once
// A number type for the tests that owns heap storage, as the multiprecision
// numbers do: it meets the ring contract through functions found by
// argument-dependent lookup, counts its live heap blocks, and treats a null
// block as zero. The containers must copy, clear and destroy it without
// leaks, double frees or shared storage. A test can make the k-th copy from
// now on throw copy_failure (fail_copy(k)), to see that an operation that
// fails halfway leaks nothing.
#include <cstdint>
#include <exception>
#include <memory>

#include "numbers/abstract_ring.hpp"

namespace quellix_test {

struct copy_failure : std::exception {
  const char* what() const noexcept override { return "copy of a heap number failed"; }
};

class heap_number {
 public:
  heap_number() = default;
  explicit heap_number(std::int64_t v) : value_(make(v)) {}
  heap_number(const heap_number& other) : value_(other.value_ ? copied(*other.value_) : nullptr) {}
  heap_number(heap_number&& other) noexcept = default;
  heap_number& operator=(const heap_number& other) {
    if (this != &other) value_ = other.value_ ? copied(*other.value_) : nullptr;
    return *this;
  }
  heap_number& operator=(heap_number&& other) noexcept = default;
  ~heap_number() = default;

  std::int64_t value() const { return value_ ? *value_ : 0; }
  bool is_null() const { return !value_; }
  const std::int64_t* storage() const { return value_.get(); }
  static int live() { return live_blocks; }
  // The k-th copy from now throws (k >= 1); 0 lets every copy succeed.
  static void fail_copy(int k) { copies_to_failure = k; }

  friend bool equal(const heap_number& a, const heap_number& b) { return a.value() == b.value(); }
  friend void copy(const heap_number& a, heap_number& b) { b = a; }
  friend void clear(heap_number& a) { a.value_.reset(); }
  friend void add(heap_number& a, const heap_number& b) { a = heap_number(a.value() + b.value()); }
  friend void sub(heap_number& a, const heap_number& b) { a = heap_number(a.value() - b.value()); }
  friend void mul(heap_number& a, const heap_number& b) { a = heap_number(a.value() * b.value()); }
  friend void min(heap_number& a) { a = heap_number(-a.value()); }
  friend heap_number absval(const heap_number& a) {
    return heap_number(a.value() < 0 ? -a.value() : a.value());
  }
  friend heap_number operator+(const heap_number& a, const heap_number& b) {
    return heap_number(a.value() + b.value());
  }
  friend heap_number operator-(const heap_number& a, const heap_number& b) {
    return heap_number(a.value() - b.value());
  }
  friend heap_number operator*(const heap_number& a, const heap_number& b) {
    return heap_number(a.value() * b.value());
  }
  friend heap_number operator-(const heap_number& a) { return heap_number(-a.value()); }
  friend bool operator<(const heap_number& a, const heap_number& b) {
    return a.value() < b.value();
  }
  friend bool operator>(const heap_number& a, const heap_number& b) {
    return a.value() > b.value();
  }

 private:
  struct deleter {
    void operator()(std::int64_t* p) const {
      --live_blocks;
      delete p;
    }
  };
  static std::unique_ptr<std::int64_t, deleter> make(std::int64_t v) {
    ++live_blocks;
    return std::unique_ptr<std::int64_t, deleter>(new std::int64_t(v));
  }
  static std::unique_ptr<std::int64_t, deleter> copied(std::int64_t v) {
    if (copies_to_failure > 0 && --copies_to_failure == 0) throw copy_failure();
    return make(v);
  }
  static inline int live_blocks = 0;
  static inline int copies_to_failure = 0;
  std::unique_ptr<std::int64_t, deleter> value_;
};

}  // namespace quellix_test

namespace quellix::abstract_ring {
template <>
struct number_traits<quellix_test::heap_number> : real_traits<quellix_test::heap_number> {
  static constexpr bool field = false;
  static bool is_zero(const quellix_test::heap_number& x) noexcept { return x.value() == 0; }
  static quellix_test::heap_number zero() { return {}; }
  static quellix_test::heap_number one() { return quellix_test::heap_number(1); }
  static quellix_test::heap_number create(integer i) { return quellix_test::heap_number(i); }
};
}  // namespace quellix::abstract_ring

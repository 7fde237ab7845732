#pragma once
// The storage under vectors, vectors of vectors and vectors of matrices: a
// contiguous array of entries indexed by a range first..last of 32-bit
// integers. Any bounds are allowed; the range is empty when last < first.
// Lengths are computed in 64-bit arithmetic, so no bound overflows.
//
// v(i) checks the index and raises constraint_error outside the range;
// unchecked(i) and data() serve kernels that check their ranges once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>

#include "numbers/errors.hpp"
#include "numbers/standard_integer_numbers.hpp"

namespace quellix::ranged_arrays {

// The number of indices in first..last, 0 for an empty range.
inline std::int64_t range_length(integer first, integer last) {
  return last < first ? 0 : std::int64_t{last} - std::int64_t{first} + 1;
}

// Asks for entries that the caller assigns before reading them: numbers of
// class types are default-constructed (zero), hardware numbers are left
// unset.
struct for_overwrite_t {};
inline constexpr for_overwrite_t for_overwrite{};

// The storage of n entries (none for n = 0), value-initialised when asked,
// or storage_error: that of ranged arrays, and of the matrices of
// generic_matrices.
template <class T>
std::unique_ptr<T[]> allocate(std::int64_t n, bool initialise) {
  if (n == 0) return nullptr;
  if (static_cast<std::uint64_t>(n) > SIZE_MAX / sizeof(T)) throw storage_error();
  try {
    const auto size = static_cast<std::size_t>(n);
    return initialise ? std::make_unique<T[]>(size) : std::make_unique_for_overwrite<T[]>(size);
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
}

template <class T>
class ranged_array {
 public:
  using value_type = T;

  // The empty range 1..0.
  ranged_array() = default;
  // Entries value-initialised: zero for numbers, null for links.
  ranged_array(integer first, integer last)
      : first_(first), last_(last), entries_(allocate<T>(range_length(first, last), true)) {}
  ranged_array(integer first, integer last, for_overwrite_t)
      : first_(first), last_(last), entries_(allocate<T>(range_length(first, last), false)) {}
  // The entries in order, the first one at index first.
  ranged_array(integer first, std::initializer_list<T> entries) : first_(first) {
    const auto n = static_cast<std::int64_t>(entries.size());
    if (n > 0 && std::int64_t{first} + n - 1 > std::int64_t{INT32_MAX})
      throw constraint_error("index range beyond the 32-bit integers");
    last_ = static_cast<integer>(std::int64_t{first} + n - 1);
    entries_ = allocate<T>(n, false);
    std::copy(entries.begin(), entries.end(), entries_.get());
  }

  ranged_array(const ranged_array& other)
      : first_(other.first_), last_(other.last_), entries_(allocate<T>(other.length(), false)) {
    std::copy(other.begin(), other.end(), begin());
  }
  ranged_array(ranged_array&& other) noexcept
      : first_(std::exchange(other.first_, 1)),
        last_(std::exchange(other.last_, 0)),
        entries_(std::move(other.entries_)) {}
  // Takes the range and the entries of other; the storage is reused when
  // the lengths agree.
  ranged_array& operator=(const ranged_array& other) {
    if (this == &other) return *this;
    if (length() != other.length()) return *this = ranged_array(other);
    std::copy(other.begin(), other.end(), begin());
    first_ = other.first_;
    last_ = other.last_;
    return *this;
  }
  ranged_array& operator=(ranged_array&& other) noexcept {
    if (this == &other) return *this;
    first_ = std::exchange(other.first_, 1);
    last_ = std::exchange(other.last_, 0);
    entries_ = std::move(other.entries_);
    return *this;
  }
  ~ranged_array() = default;

  integer first() const { return first_; }
  integer last() const { return last_; }
  std::int64_t length() const { return range_length(first_, last_); }
  bool empty() const { return last_ < first_; }
  bool contains(integer i) const { return first_ <= i && i <= last_; }
  // Same first and same last index (1..3 and 0..2 differ).
  bool same_range(const ranged_array& other) const {
    return first_ == other.first_ && last_ == other.last_;
  }

  T& operator()(integer i) { return entries_[offset_checked(i)]; }
  const T& operator()(integer i) const { return entries_[offset_checked(i)]; }
  // Index i of the range without a check, in 64 bits, so that a kernel's
  // loop index needs no cast.
  T& unchecked(index i) { return entries_[offset(i)]; }
  const T& unchecked(index i) const { return entries_[offset(i)]; }

  T* data() { return entries_.get(); }
  const T* data() const { return entries_.get(); }
  T* begin() { return entries_.get(); }
  T* end() { return entries_.get() + length(); }
  const T* begin() const { return entries_.get(); }
  const T* end() const { return entries_.get() + length(); }

 private:
  std::size_t offset(index i) const { return static_cast<std::size_t>(i - first_); }
  std::size_t offset_checked(integer i) const {
    if (!contains(i)) throw constraint_error("index out of range");
    return offset(i);
  }

  integer first_ = 1;
  integer last_ = 0;
  std::unique_ptr<T[]> entries_;
};

}  // namespace quellix::ranged_arrays

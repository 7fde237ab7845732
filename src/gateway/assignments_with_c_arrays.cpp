/*
 * Moves numbers, vectors and character codes between C arrays and library types. The vector
 * conversions check the element count, the pointer and the range of the vector before they copy,
 * and the scalar forms use the same element check with a fixed count. Lengths of C arrays cannot
 * be verified here, so the caller's count is taken as the true one.
 */
#include "gateway/assignments_with_c_arrays.hpp"

#include <algorithm>
#include <cstdint>

#include "numbers/characters_and_numbers.hpp"
#include "numbers/reading_limits.hpp"

namespace quellix::assignments_with_c_arrays {

namespace {

// The count of elements a conversion touches: nonnegative, and an array
// behind it when there is any.
template <class T>
void require_elements(std::int64_t n, const T* p) {
  // The sign is tested first, so a negative count raises even when the pointer is good, and a null
  // pointer passes only with a count of 0.
  require(n >= 0, "a negative count of elements for a C array");
  if (n > 0) require_array(p, "a null C array where elements are read or written");
}

// A vector from C must be the one the caller made for n entries, 1..n.
template <class V>
void require_range(const V& v, integer n) {
  // An empty vector matches n = 0 only when its range is 1..0.
  require(v.first() == 1 && v.last() == n, "the vector for a C array is not indexed 1..n");
}

template <class V, class T>
void vector_out(const V& v, T* p) {
  // The count comes from the vector itself, so the C array must have room for v.length() elements.
  require_elements(v.length(), p);
  std::copy_n(v.data(), v.length(), p);
}

template <class V, class T>
void vector_in(integer n, const T* p, V& v) {
  // Both checks precede the copy, so v keeps its old entries when either raises.
  require_elements(n, p);
  require_range(v, n);
  std::copy_n(p, n, v.data());
}

}  // namespace

void assign(const int* a, integer& i) {
  require_elements(1, a);
  i = a[0];
}

void assign(const double* c, double& x) {
  require_elements(1, c);
  x = c[0];
}

void assign(const double* c, complex_number& z) {
  require_elements(2, c);
  z = standard_complex_numbers::create(c[0], c[1]);
}

void assign(const standard_integer_vectors::vector& v, int* a) { vector_out(v, a); }
void assign(const standard_natural_vectors::vector& v, int* a) { vector_out(v, a); }
void assign(const standard_floating_vectors::vector& v, double* c) { vector_out(v, c); }

void assign(const standard_complex_vectors::vector& v, double* c) {
  const std::int64_t n = v.length();
  // Each entry takes two doubles, so the count is doubled, in 64 bits to keep a long vector from
  // overflowing it.
  require_elements(2 * n, c);
  const complex_number* pv = v.data();
  for (std::int64_t k = 0; k < n; ++k) {
    c[2 * k] = standard_complex_numbers::real_part(pv[k]);
    c[2 * k + 1] = standard_complex_numbers::imag_part(pv[k]);
  }
}

void assign(integer n, const int* a, standard_integer_vectors::vector& v) { vector_in(n, a, v); }

void assign(integer n, const int* a, standard_natural_vectors::vector& v) {
  // Needed here although vector_in repeats it: the scan for negative entries below already reads
  // a[0..n-1].
  require_elements(n, a);
  require(std::all_of(a, a + n, [](int e) { return e >= 0; }),
          "a negative entry from C for a natural number");
  vector_in(n, a, v);
}

void assign(integer n, const double* c, standard_floating_vectors::vector& v) {
  vector_in(n, c, v);
}

void assign(integer n, const double* c, standard_complex_vectors::vector& v) {
  require_elements(n, c);
  // The division rounds down: n = 5 asks for a vector 1..2 and leaves c[4] unread, and n = 1 asks
  // for an empty one.
  require_range(v, n / 2);
  complex_number* pv = v.data();
  for (integer k = 0; k < n / 2; ++k)
    pv[k] = standard_complex_numbers::create(c[2 * k], c[2 * k + 1]);
}

void assign(integer i, int* a) {
  require_elements(1, a);
  a[0] = i;
}

void assign(double x, double* c) {
  require_elements(1, c);
  c[0] = x;
}

void assign(const complex_number& z, double* c) {
  require_elements(2, c);
  c[0] = standard_complex_numbers::real_part(z);
  c[1] = standard_complex_numbers::imag_part(z);
}

std::string c_integer_array_to_string(integer n, const int* a) {
  // Limits the count before the string is allocated; the next check covers the sign and the null
  // array.
  reading_limits::bounded<constraint_error>(n, reading_limits::max_count,
                                            "the number of characters from C");
  require_elements(n, a);
  std::string s(static_cast<std::size_t>(n), ' ');
  for (integer i = 0; i < n; ++i) s[i] = characters_and_numbers::integer_to_character(a[i] & 0xFF);
  return s;
}

std::vector<int> string_to_c_integer_array(integer n, std::string_view s) {
  // The sign test goes first because the cast would turn a negative n into a huge count.
  require(n >= 0 && static_cast<std::size_t>(n) <= s.size(),
          "more characters asked of a string than it holds");
  std::vector<int> a(static_cast<std::size_t>(n));
  for (integer i = 0; i < n; ++i) a[i] = characters_and_numbers::character_to_integer(s[i]);
  return a;
}

standard_integer_vectors::vector string_to_integer_vector(std::string_view s) {
  // An empty s gives the empty range 1..0; otherwise s[0] goes to v(1), one index higher.
  standard_integer_vectors::vector v(1, static_cast<integer>(s.size()));
  for (std::size_t i = 0; i < s.size(); ++i)
    v.unchecked(static_cast<index>(i) + 1) = characters_and_numbers::character_to_integer(s[i]);
  return v;
}

}  // namespace quellix::assignments_with_c_arrays

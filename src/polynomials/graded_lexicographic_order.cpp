/*
 * Ranks exponent vectors by one three-way comparison that natural and integer vectors share: the
 * entry sums decide first, and entries are compared one by one only on a tie. The operators on
 * vectors test the sign of its result, while those on links settle null operands before they
 * dereference.
 */
#include "polynomials/graded_lexicographic_order.hpp"

#include <cstdint>

namespace quellix::graded_lexicographic_order {

namespace {

// The entry sum in 64 bits, so that no sum of 32-bit entries wraps; an empty
// vector sums to 0.
template <class V>
std::int64_t total(const V& v) {
  std::int64_t s = 0;
  for (auto x : v) s += x;
  return s;
}

// -1 when v ranks below w, +1 when above, 0 when neither.
template <class V>
int compare(const V& v, const V& w) {
  const std::int64_t s1 = total(v), s2 = total(w);
  if (s1 != s2) return s1 < s2 ? -1 : 1;
  // Reached only on equal sums, so vectors of different ranges and different sums are ranked
  // without raising. Past this check an index of v is valid in w too, which the unchecked reads
  // rely on. For example (2,0,1) and (1,2,0) both sum to 3, and 2 > 1 at the first index gives 1.
  if (!v.same_range(w)) throw constraint_error("graded order: equal sums, different index ranges");
  for (integer i = v.first(); i <= v.last(); ++i) {
    if (v.unchecked(i) != w.unchecked(i)) return v.unchecked(i) < w.unchecked(i) ? -1 : 1;
  }
  return 0;
}

// Two nulls leave at the first test with false, here and in above, so neither ranks before the
// other.
template <class L>
bool below(const L& v, const L& w) {
  if (!w) return false;
  if (!v) return total(*w) > 0;
  return compare(*v, *w) < 0;
}

template <class L>
bool above(const L& v, const L& w) {
  if (!v) return false;
  if (!w) return total(*v) > 0;
  return compare(*v, *w) > 0;
}

}  // namespace

bool operator<(const standard_natural_vectors::vector& v,
               const standard_natural_vectors::vector& w) {
  return compare(v, w) < 0;
}
bool operator>(const standard_natural_vectors::vector& v,
               const standard_natural_vectors::vector& w) {
  return compare(v, w) > 0;
}
bool operator<(const standard_integer_vectors::vector& v,
               const standard_integer_vectors::vector& w) {
  return compare(v, w) < 0;
}
bool operator>(const standard_integer_vectors::vector& v,
               const standard_integer_vectors::vector& w) {
  return compare(v, w) > 0;
}

bool operator<(const standard_natural_vectors::link_to_vector& v,
               const standard_natural_vectors::link_to_vector& w) {
  return below(v, w);
}
bool operator>(const standard_natural_vectors::link_to_vector& v,
               const standard_natural_vectors::link_to_vector& w) {
  return above(v, w);
}
bool operator<(const standard_integer_vectors::link_to_vector& v,
               const standard_integer_vectors::link_to_vector& w) {
  return below(v, w);
}
bool operator>(const standard_integer_vectors::link_to_vector& v,
               const standard_integer_vectors::link_to_vector& w) {
  return above(v, w);
}

}  // namespace quellix::graded_lexicographic_order

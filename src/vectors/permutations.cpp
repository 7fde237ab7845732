#include "vectors/permutations.hpp"

#include <cstdint>

namespace quellix::permutations {

namespace {

using standard_integer_numbers::negated;

// Calls visit(i) for i = first, ..., last of v in increasing order; a range
// that ends at the largest integer does not overflow the index.
template <class Visit>
void for_each_index(const permutation& v, Visit visit) {
  for (std::int64_t i = v.first(); i <= v.last(); ++i) {
    if (!visit(static_cast<integer>(i))) return;
  }
}

}  // namespace

bool is_permutation(const permutation& p) {
  const std::int64_t last = p.last();
  bool valid = true;
  for_each_index(p, [&](integer i) {
    const std::int64_t k = p(i);
    valid = k != 0 && -last <= k && k <= last;
    for (integer j = p.first(); valid && j < i; ++j) valid = p(j) != k && p(j) != -k;
    return valid;
  });
  return valid;
}

bool equal(const permutation& p, const permutation& q) { return generic_vectors::equal(p, q); }

permutation operator*(const permutation& p, const permutation& q) {
  permutation r(p.first(), p.last());
  for_each_index(p, [&](integer i) {
    const integer k = q(i);
    r(i) = k > 0 ? p(k) : negated(p(negated(k)));
    return true;
  });
  return r;
}

permutation inv(const permutation& p) {
  permutation r(p.first(), p.last());
  for_each_index(p, [&](integer i) {
    const integer k = p(i);
    if (k > 0) {
      r(k) = i;
    } else {
      r(negated(k)) = negated(i);
    }
    return true;
  });
  return r;
}

}  // namespace quellix::permutations

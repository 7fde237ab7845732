#pragma once
// Signed permutations of 1..n, stored as vectors of machine integers: entry
// i holds the image of i, and a negative entry -k maps i to k with a change
// of sign. A permutation is a vector of its own type that keeps every
// operation of the integer vectors.
#include <utility>

#include "vectors/standard_integer_vectors.hpp"

namespace quellix::permutations {

class permutation : public standard_integer_vectors::vector {
 public:
  using standard_integer_vectors::vector::vector;
  permutation() = default;
  explicit permutation(standard_integer_vectors::vector v)
      : standard_integer_vectors::vector(std::move(v)) {}
};

// True when p is a signed permutation of its range first..last: no entry
// is zero, every entry k has -last <= k <= last, and no two entries have the
// same absolute value. True for an empty range.
bool is_permutation(const permutation& p);

// True when p and q have the same first and last index and equal entries.
bool equal(const permutation& p, const permutation& q);

// The composition of q followed by p: entry i is p(q(i)) when q(i) > 0 and
// -p(-q(i)) when q(i) < 0; the range is p's. An entry of q that is no index
// of p raises constraint_error.
permutation operator*(const permutation& p, const permutation& q);

// The inverse r, with p's range: r(p(i)) = i when p(i) > 0 and
// r(-p(i)) = -i when p(i) < 0. An entry of p whose absolute value is no
// index of p raises constraint_error.
permutation inv(const permutation& p);

}  // namespace quellix::permutations

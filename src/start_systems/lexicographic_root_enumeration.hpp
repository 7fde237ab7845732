#pragma once
// Numbering the index vectors a(1..n), 1 <= a(i) <= d(i), from 1 to
// d(1) * ... * d(n) in lexicographic order, the last index fastest, and one
// step of that order. The degrees d are indexed 1..n.
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::lexicographic_root_enumeration {

using standard_natural_vectors::vector;

// cp(i) = d(i+1) * ... * d(last) for i = first..last-1 (empty for one
// degree). A product beyond the 32-bit integers raises constraint_error.
vector consecutive_products(const vector& d);
// The index vector a(1..n) of number k (1 <= k <= the product of d), with
// the consecutive products cp of d; the second form computes cp itself.
vector root_map(natural n, natural k, const vector& d, const vector& cp);
vector root_map(natural n, natural k, const vector& d);
// The odometer step: the last a(i) below d(i) is raised by one, every later
// entry becomes 1, index = i and fail = false; when every entry is at its
// maximum, a stays, index = 0 and fail = true.
void add_one(const vector& d, vector& a, natural& index, bool& fail);

}  // namespace quellix::lexicographic_root_enumeration

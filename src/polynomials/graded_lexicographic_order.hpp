#pragma once
// The graded lexicographic order on exponent vectors of naturals and of
// integers, and on links to them. v ranks above w when its entry sum is
// larger, or when the sums are equal and v has the larger entry at the first
// index where the two differ. Equal sums with different index ranges raise
// constraint_error.
//
// On links a null operand stands for an exponent vector of total degree 0 and
// is judged by the sum alone: null < w holds exactly when w's sum is positive,
// v > null exactly when v's sum is positive, and nothing is below null or
// above it otherwise.
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::graded_lexicographic_order {

bool operator<(const standard_natural_vectors::vector& v,
               const standard_natural_vectors::vector& w);
bool operator>(const standard_natural_vectors::vector& v,
               const standard_natural_vectors::vector& w);
bool operator<(const standard_integer_vectors::vector& v,
               const standard_integer_vectors::vector& w);
bool operator>(const standard_integer_vectors::vector& v,
               const standard_integer_vectors::vector& w);

bool operator<(const standard_natural_vectors::link_to_vector& v,
               const standard_natural_vectors::link_to_vector& w);
bool operator>(const standard_natural_vectors::link_to_vector& v,
               const standard_natural_vectors::link_to_vector& w);
bool operator<(const standard_integer_vectors::link_to_vector& v,
               const standard_integer_vectors::link_to_vector& w);
bool operator>(const standard_integer_vectors::link_to_vector& v,
               const standard_integer_vectors::link_to_vector& w);

}  // namespace quellix::graded_lexicographic_order

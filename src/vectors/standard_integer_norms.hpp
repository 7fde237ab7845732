#pragma once
// The greatest common divisor of the entries of an integer vector, and the
// division of a vector by it.
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_integer_norms {

// The gcd of the absolute values of the entries, from the first on, stopping
// as soon as it is 1; 0 for a vector of zeros. An empty vector, or an entry
// -2147483648, raises constraint_error.
integer gcd(const standard_integer_vectors::vector& v);

// Divides every entry by the gcd of v when that is at least 2.
void normalize(standard_integer_vectors::vector& v);

}  // namespace quellix::standard_integer_norms

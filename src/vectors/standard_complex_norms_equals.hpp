#pragma once
// Norms and equality within a tolerance of complex numbers, vectors and
// matrices in double precision. Magnitudes are |re| + |im| and raise
// constraint_error for parts that are not finite; only norm2 is Euclidean,
// and it reads the parts unchecked.
#include "vectors/generic_norms_equals.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_complex_norms_equals {

using namespace generic_norms_equals::operations;

// The square root of the sum, from the first entry on, of re*re and then
// im*im of every entry; 0 for an empty vector.
double norm2(const standard_complex_vectors::vector& v);

// Whether every part of every entry of v is finite: the test a caller makes
// before it takes a magnitude, evaluates at or scales to a point.
bool is_finite(const standard_complex_vectors::vector& v);

}  // namespace quellix::standard_complex_norms_equals

#pragma once
// The numerical rank of a matrix from its singular values and a tolerance:
// the place of the first large relative drop between consecutive singular
// values.
#include "linear_algebra/standard_complex_singular_values.hpp"

namespace quellix::standard_numerical_rank {

using standard_complex_singular_values::matrix;
using standard_complex_singular_values::vector;

// s holds singular values in decreasing order from s(1) on (real parts
// read). 0 when tol > s(1); otherwise the first i with
// s(i+1) / s(i) < sqrt(tol); otherwise the last index of s. A negative tol
// raises argument_error (its square root is taken first).
integer numerical_rank(const vector& s, double tol);

// Decomposes x (overwritten) with job 11 into s, u and v (of the sizes svd
// needs, with n and p the last row and column indices of x), sets ratio to
// s(last) / s(first) and returns numerical_rank(s, tol).
integer numerical_rank(matrix& x, double tol, vector& s, matrix& u, matrix& v, double& ratio);

// The same on a copy of x, with its own s, u and v.
integer numerical_rank(const matrix& x, double tol);

}  // namespace quellix::standard_numerical_rank

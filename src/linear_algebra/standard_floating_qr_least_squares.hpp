#pragma once
// QR decomposition with optional column pivoting and least squares over
// doubles (generic_qr_least_squares), with the permutations that bring
// columns and vectors into the order of a pivot vector.
#include "linear_algebra/generic_qr_least_squares.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_floating_qr_least_squares {

using standard_floating_matrices::matrix;
using standard_floating_vectors::vector;

using generic_qr_least_squares::basis;
using generic_qr_least_squares::qrd;
using generic_qr_least_squares::qrls;

// Column k of x (all rows) becomes the old column pivots(k), for every k of
// the pivot vector's range; every k and every pivots(k) must be a column of
// x.
void permute_columns(matrix& x, const standard_integer_vectors::vector& pivots);

// v(k) becomes the old v(pivots(k)) for every k of the pivot vector's range;
// every k and every pivots(k) must be an index of v.
void permute(vector& v, const standard_integer_vectors::vector& pivots);

}  // namespace quellix::standard_floating_qr_least_squares

#pragma once
// QR decomposition with optional column pivoting and least squares over
// double complex numbers (generic_qr_least_squares): the deflation of
// singular roots factors without pivoting and solves with qrls under job
// 110; the random matrices orthonormalise with qrd and basis.
#include "linear_algebra/generic_qr_least_squares.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_complex_qr_least_squares {

using standard_complex_matrices::matrix;
using standard_complex_numbers::complex_number;
using standard_complex_vectors::vector;

void qrd(matrix& x, vector& aux, standard_integer_vectors::vector& pivots, bool pivoting);

integer qrls(const matrix& x, integer n, integer k, const vector& aux, const vector& y, vector& qy,
             vector& qhy, vector& sol, vector& res, vector& fit, integer job);

void basis(matrix& qr, const matrix& x);

}  // namespace quellix::standard_complex_qr_least_squares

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

using generic_qr_least_squares::basis;
using generic_qr_least_squares::qrd;
using generic_qr_least_squares::qrls;

}  // namespace quellix::standard_complex_qr_least_squares

/*
 * Passes qrd, qrls and basis over double complex matrices straight to generic_qr_least_squares,
 * with the arguments in the same order and the result of qrls handed back unchanged; no checks are
 * added here.
 */
#include "linear_algebra/standard_complex_qr_least_squares.hpp"

namespace quellix::standard_complex_qr_least_squares {

void qrd(matrix& x, vector& aux, standard_integer_vectors::vector& pivots, bool pivoting) {
  generic_qr_least_squares::qrd(x, aux, pivots, pivoting);
}

integer qrls(const matrix& x, integer n, integer k, const vector& aux, const vector& y, vector& qy,
             vector& qhy, vector& sol, vector& res, vector& fit, integer job) {
  return generic_qr_least_squares::qrls(x, n, k, aux, y, qy, qhy, sol, res, fit, job);
}

void basis(matrix& qr, const matrix& x) { generic_qr_least_squares::basis(qr, x); }

}  // namespace quellix::standard_complex_qr_least_squares

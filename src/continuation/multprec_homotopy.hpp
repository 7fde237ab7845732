#pragma once
// The one homotopy H(x, t) between polynomial systems with multiprecision
// complex coefficients, held as module-level state, and the three questions a
// path tracker asks of it: H(x, t), dH/dt and dH/dx. It is the
// generic_homotopy::homotopy of the multiprecision numbers; see there for the
// kinds, the factors and the failures. The twin of standard_homotopy with the
// same operations.
//
// The module chooses no precision: every number it stores or returns comes
// from the caller's coefficients, constants, point and t, and from the
// exact small integers 0, 1 and k. t = 0 and t = 1 are exact equality
// tests, so a t that differs from 0 or 1 in any digit takes the general
// path through the homotopy forms; the polynomial form eval(t) takes t as
// 0 when |t| equals 0.0.
//
// No homotopy at module initialisation (initialise) and after clear.
#include "continuation/generic_homotopy_operations.hpp"
#include "continuation/multprec_path_numbers.hpp"
#include "continuation/path_homotopy.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "polynomials/multprec_complex_poly_systems.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"
#include "vectors/multprec_complex_matrices.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace quellix::generic_homotopy {
template <>
homotopy<multprec_complex_numbers::complex_number>& held();
}  // namespace quellix::generic_homotopy

namespace quellix::multprec_homotopy {

using multprec_complex_matrices::matrix;
using multprec_complex_numbers::complex_number;
using multprec_complex_poly_systems::poly_sys;
using multprec_complex_polynomials::poly;
using multprec_complex_vectors::vector;

using homotopy_kind = generic_homotopy::homotopy_kind;

// create, eval, diff, diff_t, diff_x, diff_column, diff_without_column on the
// module's homotopy, and the factors create builds it with (mul,
// linear_start_factor, nonlinear_start_factor, nonlinear_target_factor,
// plus_one_unknown, linear_homotopy, nonlinear_homotopy): see
// generic_homotopy.
using namespace generic_homotopy::module_operations;

// Module initialisation: no homotopy.
void initialise();

// Whether a homotopy exists, and its kind.
bool exists();
homotopy_kind kind();

// The homotopy's own polynomials (not copies): the given system (natural)
// or the n homotopy polynomials in n+1 unknowns, t last (artificial).
// Valid until the homotopy is cleared or replaced.
const poly_sys& homotopy_system();

// Releases the homotopy; nothing happens without one.
void clear();

// t^k, and b t^k, in n+1 unknowns, t the unknown n+1.
[[nodiscard]] poly linear_target_factor(natural n, natural k);
[[nodiscard]] poly linear_target_factor(natural n, natural k, const complex_number& b);

// The module's homotopy as the three functions of a path tracker.
using functions = generic_homotopy::functions<complex_number>;
static_assert(path_homotopy::homotopy_over<const functions, complex_number>);

}  // namespace quellix::multprec_homotopy

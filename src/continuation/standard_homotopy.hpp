#pragma once
// The one homotopy H(x, t) between polynomial systems with complex
// coefficients in double precision, held as module-level state (the
// generic_homotopy::homotopy of the doubles), and the three questions a
// path tracker asks of it: H(x, t), dH/dt and dH/dx.
//
// Artificial parameter, for target p and start q (n equations in n
// unknowns), power k and constants gamma_i, beta_i:
//   linear:    H_i = gamma_i (1-t)^k q_i + beta_i t^k p_i
//   nonlinear: H_i = ((1-t)(1+gamma_i t))^k q_i + (t(1-beta_i+beta_i t))^k p_i
// Natural parameter: a system of n equations in n+1 unknowns, unknown i of
// which is t: H_r(x, t) = p_r(x_1, .., x_(i-1), t, x_i, .., x_n).
//
// Everything that does not depend on the point is prepared by create: the
// homotopy polynomials, their nested Horner forms, the Jacobians and their
// forms, and the storage of the full point (x, t). The point operations
// write into the caller's vector or matrix and allocate nothing. At t = 0
// and t = 1 (to working precision: 1 + |t| = 1, or 1 + |Re t - 1| = 1 and
// 1 + |Im t| = 1, magnitudes |re| + |im|) the artificial kind evaluates the
// smaller forms of the start or target system, times gamma_i or beta_i
// when linear.
//
// A create replaces (and releases) the current homotopy; the new one is
// installed only when it is complete, so a failed create leaves the old
// one. The evaluations without a homotopy, systems of another range than
// 1..n or polynomials in more unknowns than the kind allows, constants,
// points and results not indexed 1..n (1..n+1 for a column c) raise
// constraint_error before anything is written.
#include "continuation/generic_homotopy_operations.hpp"
#include "continuation/path_homotopy.hpp"
#include "continuation/standard_path_numbers.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "polynomials/standard_complex_polynomials.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::generic_homotopy {
template <>
homotopy<standard_complex_numbers::complex_number>& held();
}  // namespace quellix::generic_homotopy

namespace quellix::standard_homotopy {

using standard_complex_matrices::matrix;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_polynomials::poly;
using standard_complex_vectors::vector;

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

}  // namespace quellix::standard_homotopy

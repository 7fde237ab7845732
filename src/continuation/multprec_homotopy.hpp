#pragma once
// The one homotopy H(x, t) between polynomial systems with multiprecision
// complex coefficients, held as module-level state (the
// generic_homotopy::homotopy of the multiprecision numbers; see there for
// the kinds, the factors and the failures), and the three questions a path
// tracker asks of it: H(x, t), dH/dt and dH/dx. The twin of
// standard_homotopy with the same operations.
//
// The module chooses no precision: every number it stores or returns comes
// from the caller's coefficients, constants, point and t, and from the
// exact small integers 0, 1 and k. t = 0 and t = 1 are exact equality
// tests, so a t that differs from 0 or 1 in any digit takes the general
// path through the homotopy forms; the polynomial form eval(t) takes t as
// 0 when |t| equals 0.0.
//
// No homotopy at module initialisation (initialise) and after clear.
#include "continuation/generic_homotopy.hpp"
#include "continuation/multprec_path_numbers.hpp"
#include "continuation/path_homotopy.hpp"
#include "numbers/multprec_complex_numbers.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "polynomials/multprec_complex_poly_systems.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"
#include "vectors/multprec_complex_matrices.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace quellix::multprec_homotopy {

using multprec_complex_matrices::matrix;
using multprec_complex_numbers::complex_number;
using multprec_complex_poly_systems::poly_sys;
using multprec_complex_polynomials::poly;
using multprec_complex_vectors::vector;

using homotopy_kind = generic_homotopy::homotopy_kind;

// Module initialisation: no homotopy.
void initialise();

// Artificial kind, linear factors: gamma_i = a, beta_i = 1.
void create(const poly_sys& p, const poly_sys& q, natural k, const complex_number& a);
// Artificial kind, linear factors: gamma = a, beta_i = 1.
void create(const poly_sys& p, const poly_sys& q, natural k, const vector& a);
// Artificial kind: gamma = a, beta = b, linear or nonlinear factors.
void create(const poly_sys& p, const poly_sys& q, natural k, const vector& a, const vector& b,
            bool linear);
// Natural kind: p holds n equations in n+1 unknowns, t is unknown i.
void create(const poly_sys& p, integer i);

// Whether a homotopy exists, and its kind.
bool exists();
homotopy_kind kind();

// The homotopy's own polynomials (not copies): the given system (natural)
// or the n homotopy polynomials in n+1 unknowns, t last (artificial).
// Valid until the homotopy is cleared or replaced.
const poly_sys& homotopy_system();

// The homotopy as a system in x for this t, and dH/dt as a system (natural
// kind: in all n+1 unknowns). The nonlinear artificial kind gives n zero
// polynomials.
[[nodiscard]] poly_sys eval(const complex_number& t);
[[nodiscard]] poly_sys diff(const complex_number& t);

// Point operations into the caller's storage (x, y indexed 1..n, a 1..n by
// 1..n):
// y := H(x, t).
void eval(vector& y, const vector& x, const complex_number& t);
// y := dH/dt at (x, t); no special case at t = 0 or 1.
void diff(vector& y, const vector& x, const complex_number& t);
// a := dH/dx at (x, t).
void diff(matrix& a, const vector& x, const complex_number& t);
// y := column c (1..n+1) of the Jacobian in all n+1 unknowns at the full
// point; a := that Jacobian without column c.
void diff(vector& y, const vector& x, const complex_number& t, integer c);
void diff(matrix& a, const vector& x, const complex_number& t, integer c);

// The same as new values.
[[nodiscard]] vector eval(const vector& x, const complex_number& t);
[[nodiscard]] vector diff_t(const vector& x, const complex_number& t);
[[nodiscard]] matrix diff_x(const vector& x, const complex_number& t);
[[nodiscard]] vector diff_column(const vector& x, const complex_number& t, integer c);
[[nodiscard]] matrix diff_without_column(const vector& x, const complex_number& t, integer c);

// Releases the homotopy; nothing happens without one.
void clear();

// The module's homotopy as the three functions of a path tracker.
struct functions {
  void eval(vector& y, const vector& x, const complex_number& t) const {
    multprec_homotopy::eval(y, x, t);
  }
  void diff_t(vector& y, const vector& x, const complex_number& t) const {
    multprec_homotopy::diff(y, x, t);
  }
  void diff_x(matrix& a, const vector& x, const complex_number& t) const {
    multprec_homotopy::diff(a, x, t);
  }
};
static_assert(path_homotopy::homotopy_over<const functions, complex_number>);

// The operations create builds the homotopy with, each a new value; every
// factor is a polynomial in n+1 unknowns, t the unknown n+1.

// Entry i = a_i p_i.
[[nodiscard]] poly_sys mul(const vector& a, const poly_sys& p);
// Entry (i, j) = v_i A(i, j).
[[nodiscard]] matrix mul(const matrix& a, const vector& v);
// a (1-t)^k.
[[nodiscard]] poly linear_start_factor(natural n, natural k, const complex_number& a);
// t^k, and b t^k.
[[nodiscard]] poly linear_target_factor(natural n, natural k);
[[nodiscard]] poly linear_target_factor(natural n, natural k, const complex_number& b);
// ((1-t)(1+a t))^k and (t(1-b+b t))^k; k = 0 gives the same as k = 1.
[[nodiscard]] poly nonlinear_start_factor(natural n, natural k, const complex_number& a);
[[nodiscard]] poly nonlinear_target_factor(natural n, natural k, const complex_number& b);
// p read in one more unknown, which does not occur in it.
[[nodiscard]] poly plus_one_unknown(const poly& p);
// The n homotopy polynomials in n+1 unknowns.
[[nodiscard]] poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k,
                                       const complex_number& a);
[[nodiscard]] poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k,
                                       const vector& a);
[[nodiscard]] poly_sys linear_homotopy(const poly_sys& p, const poly_sys& q, natural k,
                                       const vector& a, const vector& b);
[[nodiscard]] poly_sys nonlinear_homotopy(const poly_sys& p, const poly_sys& q, natural k,
                                          const vector& a, const vector& b);

}  // namespace quellix::multprec_homotopy

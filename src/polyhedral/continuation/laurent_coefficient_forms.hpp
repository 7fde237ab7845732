#pragma once
// The coefficient form of a Laurent system of n polynomials, on which
// polyhedral continuation retargets one set of evaluators to other
// coefficients on the same supports. Per polynomial its coefficient-
// parametric evaluator, its coefficient vector and its exponent vectors in
// the evaluator's term order, and the coefficient-parametric Jacobian with
// its multiplication factors, rows 1..n by columns 1..n+1.
#include "polynomials/exponent_vectors.hpp"
#include "polynomials/standard_complex_laur_jacomats.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "vectors/standard_complex_vecvecs.hpp"

namespace quellix::laurent_coefficient_forms {

struct coefficient_form {
  standard_complex_laur_sysfun::eval_coeff_laur_sys hq;
  standard_complex_vecvecs::vecvec coeffv;
  exponent_vectors::exponent_vectors_array expvec;
  standard_complex_laur_jacomats::eval_coeff_jaco_mat jacmat;
  standard_complex_laur_jacomats::mult_factors mulfac;

  // The form of q with the exponent vectors of q.
  explicit coefficient_form(const standard_complex_laur_systems::laur_sys& q);
  // The form of q with exponent vectors made elsewhere (of the polynomial
  // system that q converts), in the same term order.
  coefficient_form(const standard_complex_laur_systems::laur_sys& q,
                   exponent_vectors::exponent_vectors_array e);
};

}  // namespace quellix::laurent_coefficient_forms

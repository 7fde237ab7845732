#pragma once
// The tracking road of an artificial-parameter homotopy with linear factors
// whose start system is a linear-product system in product form (handed to
// the homotopy's create by the caller that built the start system). There
//   H_i = gamma_i (1-t)^k q_i(x) + beta_i t^k p_i(x)
// is evaluated from the start system's product form (values and gradients by
// the product rule) and the target's nested Horner forms (as evaluation
// blocks: the bits of the forms one by one), in place of the
// expanded homotopy polynomials in (x, t). The two agree up to rounding,
// not to the bit; the homotopy module takes this road off t = 0 and 1 only,
// where it tracks, and keeps the expanded forms for everything else.
//
// The point operations write into the caller's storage and allocate
// nothing; the road carries its own workspace, one per worker of a loop of
// parallel_jobs once prepare_threads has made them, and each evaluation
// is told the worker w whose workspace it writes.
//
// Nothing is computed twice: a workspace keeps q(x) and p(x) with the
// point x they are of, and (1-t)^k and t^k with their t, so dH/dt after H
// at the same bits of x (as a tangent after a correction asks) and the
// steps of a corrector at one t read them again (the same operations on
// the same operands give the same bits). The products of the sums run four
// rows or four entries of a row at a time in vector lanes where the
// processor has AVX2, each lane the scalar steps of its entry, and the
// rest one at a time where a check of the lanes fails, so that the bits
// and the raises are those of the scalar steps.
#include <vector>

#include "numbers/standard_complex_numbers.hpp"
#include "numbers/standard_integer_numbers.hpp"
#include "polynomials/generic_evaluation_blocks.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "start_systems/standard_linear_product_forms.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::linear_product_homotopy {

using standard_complex_matrices::matrix;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_vectors::vector;

class road {
 public:
  // Target p, the product form of the start system, power k, constants
  // gamma and beta (all indexed 1..n, as the homotopy checked them).
  road(const poly_sys& p, standard_linear_product_forms::product_form q, natural k,
       const vector& gamma, const vector& beta);

  // y := H(x, t); y := dH/dt; a := dH/dx (x, y indexed 1..n, a 1..n by
  // 1..n, as the homotopy checked them), in the workspace of worker.
  void eval(vector& y, const vector& x, const complex_number& t, unsigned worker);
  void diff_t(vector& y, const vector& x, const complex_number& t, unsigned worker);
  void diff_x(matrix& a, const vector& x, const complex_number& t, unsigned worker);

  // A workspace for each of k workers 0..k-1.
  void prepare_threads(unsigned k);

 private:
  // What an evaluation writes: the start system's product form (which
  // carries its own workspace), the values of q and p at the point at
  // (held: they are), the target's Jacobian, the factors u and w of H at
  // the parameter t (scaled: they are).
  struct workspace {
    standard_linear_product_forms::product_form start;
    vector start_values, values;
    vector at;
    bool held = false;
    matrix jacobian;
    complex_number t, u, w;
    bool scaled = false;
  };

  integer n_;
  // The forms of p and of its Jacobian, built once and read by every
  // worker (an evaluation writes only into the worker's workspace).
  generic_evaluation_blocks::forms_block<complex_number> target_;
  generic_evaluation_blocks::forms_block<complex_number> target_jacobian_;
  natural power_;
  vector gamma_, beta_;
  std::vector<workspace> work_;  // of worker 0, 1, ...

  workspace& own(unsigned w);

  // u := the factor of q_i, w := that of p_i, for H (e = power) or for
  // dH/dt (derivative).
  void factors(const complex_number& t, bool derivative, complex_number& u,
               complex_number& w) const;
  // The factors of H at t, from ws when they are of t.
  void factors_of_h(workspace& ws, const complex_number& t) const;
  // y := q(x) and p(x) into ws, from ws when they are of x.
  void values_at(workspace& ws, vector& y, const vector& x);
  // y := u_i q_i(x) + w_i p_i(x), the factors of H or of dH/dt.
  void combine(vector& y, const vector& x, const complex_number& t, bool derivative,
               unsigned worker);
};

}  // namespace quellix::linear_product_homotopy

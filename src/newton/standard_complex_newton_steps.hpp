#pragma once
// One Newton step by singular value decomposition on n equations in p
// unknowns, given by the function f of the values and the function jmf of
// the n-by-p Jacobian matrix (newton_functions: value or storing
// functions). The correction is the minimum-norm least-squares solution of
// J dz = -f(z) over every singular value not negligible next to 1, so the
// step works on systems that are not square and at singular roots.
//
// One step at z (indexed 1..p):
//  1. y := f(z), A := jmf(z); A = U S V^H (all n left and p right singular
//     vectors); s (1..min(n + 1, p)) receives the singular values;
//  2. rco := Re s(last) / Re s(1) (0 when n < p, as s(last) is then 0; the
//     quotient 0/0, not a number, for a zero matrix, which does not trap);
//     rank := the numerical rank of s for tol;
//  3. dz := the solution through the pseudo-inverse, err := |dz|,
//     z := z + dz, res := |f(z)|; sizes are max norms (largest |re| + |im|).
// So err and res belong to the new point, rco, rank and s to the old one.
//
// Errors pass to the caller: one raised before z is updated leaves z as it
// was. A decomposition that does not converge raises constraint_error, z
// unchanged. z must be indexed from 1 and s must hold exactly
// 1..min(n + 1, p) (constraint_error before anything is evaluated).
//
// The reporting form writes "The singular values : " and then the singular
// values, one per line, after the decomposition; nothing else.
#include "linear_algebra/standard_complex_singular_values.hpp"
#include "linear_algebra/standard_numerical_rank.hpp"
#include "newton/newton_functions.hpp"
#include "numbers/text_files.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_complex_vectors_io.hpp"

namespace quellix::standard_complex_newton_steps {

using standard_complex_matrices::matrix;
using standard_complex_vectors::vector;
using text_files::file_type;

// The silent step.
template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void newton(F&& f, JF&& jmf, natural n, vector& z, double tol, vector& s, double& err, double& rco,
            double& res, natural& rank);

// The reporting step.
template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void newton(file_type& file, F&& f, JF&& jmf, natural n, vector& z, double tol, vector& s,
            double& err, double& rco, double& res, natural& rank);

// The values of f kept from one step of a loop to the next: a step leaves
// in y the values at its new point (those of its residual), and the next
// step, which starts there, reads them instead of evaluating f again: the
// same bits, one evaluation fewer a step. fresh: y holds f at the point;
// false at the start of the loop. y is indexed 1..n (constraint_error
// before anything is evaluated otherwise).
struct kept_values {
  explicit kept_values(natural n) : y(1, static_cast<integer>(n)) {}
  vector y;
  bool fresh = false;
};

// The steps of a loop, silent and reporting, with the values kept.
template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void newton(F&& f, JF&& jmf, natural n, vector& z, kept_values& kept, double tol, vector& s,
            double& err, double& rco, double& res, natural& rank);
template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void newton(file_type& file, F&& f, JF&& jmf, natural n, vector& z, kept_values& kept, double tol,
            vector& s, double& err, double& rco, double& res, natural& rank);

namespace detail {

// Raises constraint_error unless n >= 1, z is indexed 1..p with p >= 1, s
// holds exactly 1..min(n + 1, p) and y exactly 1..n.
void require_operands(natural n, const vector& z, const vector& s, const vector& y);

// The decomposition of the step: a is destroyed, s, v and the first
// min(n, p) columns of u filled; a nonzero convergence indicator raises
// constraint_error.
void decompose(matrix& a, natural n, integer p, vector& s, matrix& u, matrix& v);

// What a step gives back besides the new point and the singular values:
// the caller's err, rco, res and rank.
struct step_results {
  double& err;
  double& rco;
  double& res;
  natural& rank;
};

// When file is not null the singular values are written to it.
template <class F, class JF>
void step(file_type* file, F& f, JF& jmf, natural n, vector& z, kept_values& kept, double tol,
          vector& s, const step_results& out) {
  using standard_complex_norms_equals::max_norm;
  vector& y = kept.y;
  require_operands(n, z, s, y);
  const integer p = z.last();
  if (!kept.fresh) newton_functions::evaluate(f, y, z);
  kept.fresh = false;
  matrix a(1, n, 1, p);
  newton_functions::evaluate_jacobian(jmf, a, z);
  matrix u(1, n, 1, n), v(1, p, 1, p);
  decompose(a, n, p, s, u, v);
  if (file != nullptr) {
    text_files::put_line(*file, "The singular values : ");
    standard_complex_vectors_io::put_line(*file, s);
  }
  out.rco = s(s.last()).re / s(1).re;
  out.rank = standard_numerical_rank::numerical_rank(s, tol);
  standard_complex_vectors::min(y);
  const vector dz = standard_complex_singular_values::solve(u, v, s, y);
  out.err = max_norm(dz);
  standard_complex_vectors::add(z, dz);
  newton_functions::evaluate(f, y, z);
  kept.fresh = true;
  out.res = max_norm(y);
}

}  // namespace detail

template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void newton(F&& f, JF&& jmf, natural n, vector& z, double tol, vector& s, double& err, double& rco,
            double& res, natural& rank) {
  kept_values kept(n);
  detail::step(nullptr, f, jmf, n, z, kept, tol, s, {err, rco, res, rank});
}

template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void newton(file_type& file, F&& f, JF&& jmf, natural n, vector& z, double tol, vector& s,
            double& err, double& rco, double& res, natural& rank) {
  kept_values kept(n);
  detail::step(&file, f, jmf, n, z, kept, tol, s, {err, rco, res, rank});
}

template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void newton(F&& f, JF&& jmf, natural n, vector& z, kept_values& kept, double tol, vector& s,
            double& err, double& rco, double& res, natural& rank) {
  detail::step(nullptr, f, jmf, n, z, kept, tol, s, {err, rco, res, rank});
}

template <newton_functions::value_function F, newton_functions::jacobian_function JF>
void newton(file_type& file, F&& f, JF&& jmf, natural n, vector& z, kept_values& kept, double tol,
            vector& s, double& err, double& rco, double& res, natural& rank) {
  detail::step(&file, f, jmf, n, z, kept, tol, s, {err, rco, res, rank});
}

}  // namespace quellix::standard_complex_newton_steps

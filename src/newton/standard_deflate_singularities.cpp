/*
 * Builds deflated systems as explicit polynomials and recovers numerical multipliers from them at
 * a given point. The shorter overloads supply a Jacobian matrix or random coefficients and pass on
 * to fuller ones, which extend the Jacobian polynomials by new unknowns, multiply each column by
 * its multiplier and add up the rows. The way back splits such rows by multiplier, evaluates the
 * parts at the point and hands the linear system to least_squares. The strip_multipliers overloads
 * cut results back to their leading unknowns.
 */
#include "newton/standard_deflate_singularities.hpp"

#include <memory>
#include <utility>

#include "linear_algebra/standard_complex_qr_least_squares.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_embed_polynomials.hpp"
#include "vectors/standard_complex_norms_equals.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::standard_deflate_singularities {

namespace {

using standard_complex_numbers::complex_number;
using standard_complex_polynomials::degrees;

const complex_number zero{0.0, 0.0};

// The count comes from the first equation alone, so the others must have the same unknowns.
natural unknowns_of(const poly_sys& p) {
  if (p.empty()) throw constraint_error("deflation of a system without equations");
  return static_cast<natural>(standard_complex_polynomials::number_of_unknowns(p(p.first())));
}

// The term with coefficient 1 and n zero exponents, whose exponents the
// callers switch on and off.
term monomial(natural n) {
  term t;
  t.cf = standard_complex_numbers::create(1.0);
  t.dg = std::make_shared<standard_natural_vectors::vector>(1, n);
  for (natural& e : *t.dg) e = 0;
  return t;
}

// E(i, j) := E(i, j) x(shift + j) for the rows 1..rows and the columns
// 1..columns of E, by one monomial of n exponents whose exponent shift + j
// is switched on and off.
void multiply_by_unknowns(jaco_mat& E, natural rows, natural columns, natural shift, natural n) {
  // With shift = 3 and j = 2 the entry is multiplied by x5; the exponent must be off again before
  // the next column, or that one would get x5 too. shift + columns must not exceed n, the length
  // of the exponent vector.
  term t = monomial(n);
  for (natural i = 1; i <= rows; ++i)
    for (natural j = 1; j <= columns; ++j) {
      (*t.dg)(shift + j) = 1;
      standard_complex_polynomials::mul(E(i, j), t);
      (*t.dg)(shift + j) = 0;
    }
}

// The sum E(i, 1) + ... + E(i, columns), added in this order.
poly row_sum(const jaco_mat& E, natural i, natural columns) {
  poly r;
  for (natural j = 1; j <= columns; ++j) standard_complex_polynomials::add(r, E(i, j));
  return r;
}

}  // namespace

poly_sys deflate(const poly_sys& p, const jaco_mat& jm, natural m, const matrix& B,
                 const vector& h) {
  const natural nv = unknowns_of(p);
  const natural ne = static_cast<natural>(p.length());
  poly_sys res(1, 2 * ne + 1);
  // The product is formed in the old unknowns, while the columns of jm match the rows of B; then
  // the multipliers are added. For 3 equations in 2 unknowns and m = 1, E is 3 by 1 in 3 unknowns
  // and res has 7 equations.
  jaco_mat E = standard_embed_polynomials::add_variables(detail::multiply(jm, B), m);
  for (natural i = 1; i <= ne; ++i) res(i) = standard_embed_polynomials::add_variables(p(i), m);
  res(2 * ne + 1) = detail::random_sum_of_multipliers(nv, m, h);
  multiply_by_unknowns(E, ne, m, nv, nv + m);
  for (natural i = 1; i <= ne; ++i) res(ne + i) = row_sum(E, i, m);
  return res;
}

poly_sys deflate(const poly_sys& p, natural m, const matrix& B, const vector& h) {
  return deflate(p, standard_complex_jaco_matrices::create(p), m, B, h);
}

poly_sys deflate(const poly_sys& p, const jaco_mat& jm, natural m) {
  const vector h = standard_random_vectors::random_complex_vector(1, m);
  const matrix B = standard_random_matrices::random_complex_matrix(unknowns_of(p), m);
  return deflate(p, jm, m, B, h);
}

poly_sys deflate(const poly_sys& p, natural m) {
  return deflate(p, standard_complex_jaco_matrices::create(p), m);
}

poly_sys deflate_corank_one(const poly_sys& p, const jaco_mat& jm, const vector& c) {
  const natural nv = unknowns_of(p);
  const natural ne = static_cast<natural>(p.length());
  poly_sys res(1, 2 * ne + 1);
  // Without B each unknown has its own multiplier: column j is multiplied by x(nv + j), and c must
  // cover 1..nv.
  jaco_mat E = standard_embed_polynomials::add_variables(jm, nv);
  for (natural i = 1; i <= ne; ++i) res(i) = standard_embed_polynomials::add_variables(p(i), nv);
  multiply_by_unknowns(E, ne, nv, nv, 2 * nv);
  for (natural i = 1; i <= ne; ++i) res(ne + i) = row_sum(E, i, nv);
  res(2 * ne + 1) = detail::random_sum_of_multipliers(nv, nv, c);
  return res;
}

poly_sys deflate_corank_one(const poly_sys& p, const vector& c) {
  return deflate_corank_one(p, standard_complex_jaco_matrices::create(p), c);
}

poly_sys deflate_corank_one(const poly_sys& p, const jaco_mat& jm) {
  const vector c = standard_random_vectors::random_complex_vector(1, unknowns_of(p));
  return deflate_corank_one(p, jm, c);
}

poly_sys deflate_corank_one(const poly_sys& p) {
  return deflate_corank_one(p, standard_complex_jaco_matrices::create(p));
}

poly_sys deflate_corank_one(const poly_sys& p, natural k, natural nq, natural nv) {
  const natural n = unknowns_of(p);
  const natural N = p.last();
  // Past level 1 the last equation is the previous normalisation and is left out: N = 5 and nq = 2
  // select p(3) and p(4).
  const natural first = k == 1 ? 1 : N - nq;
  if (nq < 1 || first < 1 || first + nq - 1 > N)
    throw constraint_error("the source equations of the chain are not in the system");
  // Drawn after the range check, so a refused call uses up no random numbers.
  const vector h = standard_random_vectors::random_complex_vector(1, nv);
  jaco_mat J(1, nq, 1, n);
  for (natural i = 1; i <= nq; ++i)
    for (natural j = 1; j <= n; ++j)
      J(i, j) = standard_complex_polynomials::diff(std::as_const(p(first + i - 1)), j);
  poly_sys res(1, N + nq + 1);
  for (natural i = 1; i <= N; ++i) res(i) = standard_embed_polynomials::add_variables(p(i), nv);
  jaco_mat E = standard_embed_polynomials::add_variables(J, nv);
  // The shift is nv, not n: for n = 4 and nv = 2 the derivatives by x1..x4 are multiplied by
  // x3..x6. Of these only x5 and x6 are new, and h weights just those two.
  multiply_by_unknowns(E, nq, n, nv, n + nv);
  for (natural i = 1; i <= nq; ++i) res(N + i) = row_sum(E, i, n);
  res(N + nq + 1) = detail::random_sum_of_multipliers(n, nv, h);
  return res;
}

double multipliers(const poly_sys& p, const vector& z, natural ne, natural m, vector& lambda) {
  matrix A;
  vector b;
  // ne is both the first row and the number of rows: when 3 equations were deflated to 7, ne = 4
  // selects p(4) to p(7), the Jacobian rows and the normalisation.
  detail::multiplier_system(p, z, ne, ne, m, A, b);
  return least_squares(A, b, lambda);
}

double multipliers_of_last_rows(const poly_sys& p, const vector& z, natural ne, natural m,
                                vector& lambda) {
  if (ne < 1 || ne > static_cast<natural>(p.length()))
    throw constraint_error("the rows of the multipliers are not in the system");
  matrix A;
  vector b;
  // Counted back from the end: 8 equations and ne = 3 start at row 6.
  detail::multiplier_system(p, z, static_cast<natural>(p.last()) - ne + 1, ne, m, A, b);
  return least_squares(A, b, lambda);
}

double multipliers(const poly_sys& p, const vector& z, natural m, vector& lambda) {
  return multipliers(p, z, (p.last() - 1) / 2 + 1, m, lambda);
}

// The coefficient stays even when a dropped exponent is not zero: x1 x3 with nv = 2 becomes x1. A
// term with exponents needs at least nv of them.
term strip_multipliers(const term& t, natural nv) {
  term r;
  r.cf = t.cf;
  if (t.dg) {
    r.dg = std::make_shared<standard_natural_vectors::vector>(1, nv);
    for (natural i = 1; i <= nv; ++i) (*r.dg)(i) = (*t.dg)(i);
  }
  return r;
}

poly strip_multipliers(const poly& q, natural nv) {
  poly r;
  generic_polynomials::walk_terms(
      q, [&](const term& t) { standard_complex_polynomials::add(r, strip_multipliers(t, nv)); });
  return r;
}

poly_sys strip_multipliers(const poly_sys& p, natural ne, natural nv) {
  poly_sys r(1, ne);
  for (natural i = 1; i <= ne; ++i) r(i) = strip_multipliers(p(i), nv);
  return r;
}

// err, rco and res are copied, not computed anew, so they still describe the longer point.
solution strip_multipliers(const solution& s, natural nv) {
  solution r(nv);
  r.t = s.t;
  r.m = s.m;
  for (natural i = 1; i <= nv; ++i) r.v(i) = s.v(i);
  r.err = s.err;
  r.rco = s.rco;
  r.res = s.res;
  return r;
}

solution_list strip_multipliers(const solution_list& sols, natural nv) {
  solution_list first, last;
  try {
    for (const auto& s : standard_complex_solutions::records(sols))
      standard_complex_solutions::append(first, last, strip_multipliers(s, nv));
  } catch (...) {
    // Nothing else holds the copies made so far, so they are released before the error goes on.
    standard_complex_solutions::deep_clear(first);
    throw;
  }
  return first;
}

namespace detail {

poly random_sum_of_multipliers(natural nv, natural nm, const vector& c) {
  poly r;
  term t = monomial(nv + nm);
  for (natural i = 1; i <= nm; ++i) {
    (*t.dg)(nv + i) = 1;
    t.cf = c(i);
    // The exponent vector changes again right after this call, so r must not end up sharing it.
    standard_complex_polynomials::add(r, t);
    (*t.dg)(nv + i) = 0;
  }
  // The exponents are all off again here, so the same term serves as the constant -1.
  t.cf = standard_complex_numbers::create(-1.0);
  standard_complex_polynomials::add(r, t);
  return r;
}

jaco_mat multiply(const jaco_mat& A, const matrix& B) {
  jaco_mat r(A.first_row(), A.last_row(), B.first_column(), B.last_column());
  for (integer i = A.first_row(); i <= A.last_row(); ++i)
    for (integer j = B.first_column(); j <= B.last_column(); ++j)
      for (integer k = B.first_row(); k <= B.last_row(); ++k) {
        const complex_number& b = B(k, j);
        const poly& a = A(i, k);
        if ((b.re == 0.0 && b.im == 0.0) || a.is_null()) continue;
        // b A(i, k) added term by term: the product polynomial, made and
        // merged in one pass.
        generic_polynomials::walk_terms(a, [&](const term& t) {
          term bt;
          bt.cf = b * t.cf;
          bt.dg = t.dg;
          standard_complex_polynomials::add(r(i, j), bt);
        });
      }
  return r;
}

term remove_multipliers(const term& t, natural m) {
  // For a term without exponents L - m is no usable count, but strip_multipliers does not read it
  // then.
  const natural L = t.dg ? t.dg->last() : 0;
  return strip_multipliers(t, L - m);
}

poly_sys multiplier_polynomials(const poly& q, natural m) {
  poly_sys parts(0, m);
  generic_polynomials::walk_terms(q, [&](const term& t) {
    if (!t.dg) {
      standard_complex_polynomials::add(parts(0), t);
      return;
    }
    const natural L = t.dg->last();
    natural j = 0;
    // With L = 5 and m = 2 the term 3 x1 x5 matches at k = 2 and adds 3 x1 to parts(2). The parts
    // represent q only if q is at most linear in the multipliers, since a term goes to one part
    // and loses its other multiplier exponents.
    for (natural k = 1; k <= m && j == 0; ++k)
      if ((*t.dg)(L - m + k) == 1) j = k;
    standard_complex_polynomials::add(parts(j), remove_multipliers(t, m));
  });
  return parts;
}

void multiplier_system(const poly_sys& p, const vector& z, natural first, natural ne, natural m,
                       matrix& A, vector& b) {
  A = matrix(1, ne, 1, m);
  b = vector(1, ne);
  for (natural i = 1; i <= ne; ++i) {
    const vector v =
        standard_complex_poly_sysfun::eval(multiplier_polynomials(p(first + i - 1), m), z);
    // The row reads v(0) + v(1) lambda(1) + ... = 0, so the constant part changes sign on its way
    // to the right side. The normalisation has v(0) = -1 and gives b(i) = 1.
    b(i) = -v(0);
    for (natural j = 1; j <= m; ++j) A(i, j) = v(j);
  }
}

}  // namespace detail

double least_squares(const matrix& A, const vector& b, vector& lambda) {
  const integer rows = A.last_row(), m = A.last_column();
  if (lambda.first() != 1 || lambda.last() != m)
    throw constraint_error("the multipliers are not indexed 1..m");
  // The factorisation works on a copy because A itself is needed for the residual at the end.
  matrix W = A;
  vector qraux(1, m), qhy(1, rows), residual(1, rows), unused;
  for (auto& e : qraux) e = zero;
  for (auto& e : lambda) e = zero;
  standard_integer_vectors::vector jpvt(1, m);
  for (auto& e : jpvt) e = 0;
  standard_complex_qr_least_squares::qrd(W, qraux, jpvt, false);
  const integer info = standard_complex_qr_least_squares::qrls(W, rows, m, qraux, b, unused, qhy,
                                                               lambda, residual, unused, 110);
  if (info != 0)
    for (auto& e : lambda) e = zero;
  // Computed from A and the lambda actually returned, so it also holds after lambda was set to
  // zero: for finite A the result is then the max norm of b.
  vector fitted = standard_complex_matrices::operator*(A, lambda);
  for (integer i = 1; i <= rows; ++i) fitted(i) = b(i) - fitted(i);
  return standard_complex_norms_equals::max_norm(fitted);
}

}  // namespace quellix::standard_deflate_singularities

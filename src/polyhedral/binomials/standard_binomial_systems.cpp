/*
 * Converts between polynomial systems with two terms per equation and the pair of exponent matrix
 * A and constant vector c, and evaluates the monomials that A describes. One template body serves
 * both parsers and checks a whole system before it writes to A or c. The builders go the other
 * way: one splits each column by sign so that no exponent is negative, the other keeps the signs.
 * The residual and the solution-list image both rest on the plain evaluator, and range checks come
 * first because the loops index unchecked.
 */
#include "polyhedral/binomials/standard_binomial_systems.hpp"

#include <cstdint>
#include <memory>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_binomial_systems {

namespace {

using generic_lists::head_of;
using generic_lists::tail_of;

// The exponent vector d (null: no entries) lies inside the rows of a.
template <class D>
void require_inside_rows(const D& d, const matrix& a) {
  if (d && !d->empty() && (d->first() < a.first_row() || d->last() > a.last_row()))
    throw constraint_error("an exponent vector reaches outside the rows of the matrix");
}

template <class D>
std::int64_t entry(const D& d, integer k) {
  // A missing index counts as exponent 0. The 64-bit result keeps the subtraction in parse_system
  // exact: 2000000000 - (-2000000000) = 4000000000 is then seen to lie outside 32 bits.
  return d && d->contains(k) ? d->unchecked(k) : 0;
}

template <class System>
bool parse_system(const System& p, integer nq, matrix& a, vector& c) {
  for (integer i = 1; i <= nq; ++i)
    if (number_of_terms(p(i)) != 2) return true;
  // Testing columns 1 and nq covers those between, because a range has no gaps; the loops below
  // rely on this for unchecked access.
  if (nq > 0 && (!a.contains(a.first_row(), 1) || !a.contains(a.first_row(), nq) ||
                 !c.contains(1) || !c.contains(nq)))
    throw constraint_error("matrix or vector without the columns 1..nq");
  // Everything is checked before anything is written.
  for (integer i = 1; i <= nq; ++i) {
    const auto& t1 = head_of(p.unchecked(i).terms());
    const auto& t2 = head_of(tail_of(p.unchecked(i).terms()));
    require_inside_rows(t1.dg, a);
    require_inside_rows(t2.dg, a);
    for (integer k = a.first_row(); k <= a.last_row(); ++k) {
      const std::int64_t v = entry(t1.dg, k) - entry(t2.dg, k);
      if (v < INT32_MIN || v > INT32_MAX)
        throw constraint_error("an exponent difference overflows");
    }
  }
  for (integer i = 1; i <= nq; ++i) {
    const auto& t1 = head_of(p.unchecked(i).terms());
    const auto& t2 = head_of(tail_of(p.unchecked(i).terms()));
    if (t1.dg)
      for (integer k = t1.dg->first(); k <= t1.dg->last(); ++k)
        a.unchecked(k, i) = t1.dg->unchecked(k);
    c.unchecked(i) = t1.cf;
    if (t2.dg)
      for (integer k = t2.dg->first(); k <= t2.dg->last(); ++k)
        a.unchecked(k, i) = a.unchecked(k, i) - t2.dg->unchecked(k);
    // c(i) still holds c1 here, so this gives -c2/c1. For 2*x^3 - 6*y, with the x^3 term first,
    // the column becomes (3, -1) and c(i) = -(-6/2) = 3, that is x^3*y^-1 = 3.
    c.unchecked(i) = -(t2.cf / c.unchecked(i));
  }
  return false;
}

// The exponent vector over the rows of a with entries f(A(i, j)).
template <class V, class F>
std::shared_ptr<V> exponents(const matrix& a, integer j, F f) {
  auto d = std::make_shared<V>(a.first_row(), a.last_row());
  for (integer i = a.first_row(); i <= a.last_row(); ++i) d->unchecked(i) = f(a.unchecked(i, j));
  return d;
}

integer positive_part(integer e) { return e > 0 ? e : 0; }
integer negative_part(integer e) {
  // Negating -2^31 would overflow a signed 32-bit integer, so that value is refused before the
  // minus sign is applied.
  if (e == INT32_MIN) throw constraint_error("an exponent without a negative in 32 bits");
  return e < 0 ? -e : 0;
}

void require_columns(const matrix& a, const vector& v) {
  if (v.first() != a.first_column() || v.last() != a.last_column())
    throw constraint_error("vector and matrix columns differ in range");
}

}  // namespace

bool parse(const poly_sys& p, integer nq, matrix& a, vector& c) {
  return parse_system(p, nq, a, c);
}
bool parse(const laur_sys& p, integer nq, matrix& a, vector& c) {
  return parse_system(p, nq, a, c);
}

// The sign split turns a column (3, -2) into the exponents (3, 0) and (0, 2), hence the equation
// x^3 - c*y^2.
poly_sys create(const matrix& a, const vector& c) {
  namespace cp = standard_complex_polynomials;
  using nv = standard_natural_vectors::vector;
  require_columns(a, c);
  poly_sys p(a.first_column(), a.last_column());
  for (integer j = a.first_column(); j <= a.last_column(); ++j) {
    // Both exponent vectors are checked before the equation is formed.
    cp::term t1{standard_complex_ring::one, exponents<nv>(a, j, positive_part)};
    cp::term t2{-c.unchecked(j), exponents<nv>(a, j, negative_part)};
    p.unchecked(j) = cp::create(t1);
    cp::add(p.unchecked(j), t2);
    cp::clear(t1);
    cp::clear(t2);
  }
  return p;
}

laur_sys create_laurent(const matrix& a, const vector& c) {
  namespace cl = standard_complex_laurentials;
  using iv = standard_integer_vectors::vector;
  require_columns(a, c);
  laur_sys p(a.first_column(), a.last_column());
  for (integer j = a.first_column(); j <= a.last_column(); ++j) {
    cl::term t1{standard_complex_ring::one, exponents<iv>(a, j, [](integer e) { return e; })};
    // The constant term gets an explicit zero exponent for each row, so both terms span the same
    // unknowns.
    cl::term t2{-c.unchecked(j), exponents<iv>(a, j, [](integer) { return 0; })};
    p.unchecked(j) = cl::create(t1);
    cl::add(p.unchecked(j), t2);
    cl::clear(t1);
    cl::clear(t2);
  }
  return p;
}

vector eval(const matrix& a, const vector& x) {
  if (a.rows() > 0 && (!x.contains(a.first_row()) || !x.contains(a.last_row())))
    throw constraint_error("point without the unknowns of the matrix rows");
  vector y(a.first_column(), a.last_column());
  for (integer j = a.first_column(); j <= a.last_column(); ++j) {
    // An empty product is 1, so a matrix without rows gives ones. For x = (2, 3) and the column
    // (3, -1) the entry is 8 * 1/3.
    complex_number r = standard_complex_ring::one;
    for (integer i = a.first_row(); i <= a.last_row(); ++i)
      standard_complex_numbers::mul(
          r, standard_complex_numbers::power(x.unchecked(i), a.unchecked(i, j)));
    y.unchecked(j) = r;
  }
  return y;
}

vector eval(const matrix& a, const vector& c, const vector& x) {
  require_columns(a, c);
  vector y = eval(a, x);
  for (integer j = y.first(); j <= y.last(); ++j)
    standard_complex_numbers::sub(y.unchecked(j), c.unchecked(j));
  return y;
}

solution_list eval(const matrix& a, const solution_list& sols) {
  namespace cs = standard_complex_solutions;
  solution_list first, last;
  try {
    for (const cs::solution& s : cs::records(sols)) {
      // The image vector is indexed by the columns of A, so these must be 1..n for it to fit a
      // solution of n coordinates.
      if (a.first_column() != 1 || a.last_column() != s.n)
        throw constraint_error("matrix columns other than the coordinates of a solution");
      auto ls = std::make_shared<cs::solution>(s.n);
      ls->t = s.t;
      ls->m = s.m;
      ls->v = eval(a, s.v);
      // err, rco and res are carried over from the source solution, not recomputed at the image
      // point.
      ls->err = s.err;
      ls->rco = s.rco;
      ls->res = s.res;
      cs::append(first, last, ls);
    }
  } catch (...) {
    // A failure at a later solution would otherwise strand the copies already appended, as the
    // caller receives no list.
    cs::deep_clear(first);
    throw;
  }
  return first;
}

}  // namespace quellix::standard_binomial_systems

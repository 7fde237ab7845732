/*
 * Translates between a polynomial or Laurent system and the triple A, C, b, and evaluates C * x^A
 * - b. Parsing divides each equation by its last term and looks up the exponent differences with
 * is_in, adding a column to A for a new one, so the equations share one set of monomials. The
 * create functions go the other way through equation, and create first shifts the exponents by
 * row_minimum. Element access in the loops is unchecked, so the shape and range checks must stay
 * ahead of them.
 */
#include "polyhedral/binomials/standard_simplex_systems.hpp"

#include <climits>
#include <cstdint>
#include <memory>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "polyhedral/binomials/standard_binomial_systems.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::standard_simplex_systems {

namespace {

using generic_lists::head_of;
using generic_lists::is_null;
using generic_lists::tail_of;

template <class Poly>
auto last_term(const Poly& p) {
  // Comes before the walk, which would have no element to return for a zero polynomial.
  if (p.is_null()) throw constraint_error("the zero polynomial has no lowest term");
  auto t = p.terms();
  while (!is_null(tail_of(t))) t = tail_of(t);
  return head_of(t);
}

template <class D>
std::int64_t entry(const D& d, integer k) {
  // A missing vector or an index outside its range counts as exponent 0. The 64-bit result lets
  // callers subtract without overflow: 2000000000 - (-2000000000) = 4000000000 is representable
  // and is then refused by fit.
  return d && d->contains(k) ? d->unchecked(k) : 0;
}

template <class D>
void require_inside_rows(const D& d, const imatrix& a) {
  // Callers read only the rows of A, so without this check an exponent outside them would be
  // dropped and two different monomials could look equal. A null or empty vector passes and stands
  // for all zeros.
  if (d && !d->empty() && (d->first() < a.first_row() || d->last() > a.last_row()))
    throw constraint_error("an exponent vector reaches outside the rows of the matrix");
}

integer fit(std::int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) throw constraint_error("an exponent leaves 32 bits");
  return static_cast<integer>(v);
}

// With 2*x^2*y + 3*x*y - 5 and 4*x^3*y - x, whose last terms are -5 and -x, the differences are
// (2,1) and (1,1), then (2,1) again. A gets the columns (2,1) and (1,1), C the rows (2,3) and
// (4,0), and b is (5,1).
template <class System>
bool parse_system(const System& p, imatrix& a, cmatrix& c, cvector& b) {
  const integer nq = p.last();
  if (!p.empty() && p.first() != 1) throw constraint_error("system not indexed from 1");
  // The unchecked access below rests on these tests; the index ranges are contiguous, so the first
  // and last index are enough.
  if (nq > 0 && (a.rows() == 0 || !a.contains(a.first_row(), 1) || !a.contains(a.first_row(), nq) ||
                 !c.contains(1, 1) || !c.contains(nq, nq) || !b.contains(1) || !b.contains(nq)))
    throw constraint_error("matrices or vector without the indices 1..nq");
  integer k = 0;  // the monomial columns in use
  ivector v(a.first_row(), a.last_row());
  for (integer i = 1; i <= nq; ++i) {
    const auto& pi = p.unchecked(i);
    // Tested before last_term, which would throw; here a zero polynomial ends in a failed parse
    // instead.
    if (pi.is_null()) return true;
    const auto lt = last_term(pi);
    require_inside_rows(lt.dg, a);
    b.unchecked(i) = -lt.cf;
    // Clears the columns not yet in use too, so a monomial that first appears in a later equation
    // already has coefficient 0 in this row.
    for (integer j = 1; j <= nq; ++j) c.unchecked(i, j) = standard_complex_ring::zero;
    for (const auto& term : terms(pi)) {
      require_inside_rows(term.dg, a);
      bool same = true;
      // There is no early exit: v must be complete, because is_in compares it and a new column
      // copies it.
      for (integer r = a.first_row(); r <= a.last_row(); ++r) {
        v.unchecked(r) = fit(entry(term.dg, r) - entry(lt.dg, r));
        same = same && v.unchecked(r) == 0;
      }
      if (same) continue;  // the lowest term itself
      const integer col = is_in(a, k, v);
      if (col > 0) {
        c.unchecked(i, col) = term.cf;
      } else if (k < nq) {
        ++k;
        for (integer r = a.first_row(); r <= a.last_row(); ++r) a.unchecked(r, k) = v.unchecked(r);
        c.unchecked(i, k) = term.cf;
      } else {
        return true;
      }
    }
  }
  // With fewer than nq monomials the same columns of C hold only zeros, so C is then singular.
  for (integer j = k + 1; j <= nq; ++j)
    for (integer r = a.first_row(); r <= a.last_row(); ++r) a.unchecked(r, j) = 0;
  return false;
}

template <class V, class F>
std::shared_ptr<V> exponents(const imatrix& a, F f) {
  auto d = std::make_shared<V>(a.first_row(), a.last_row());
  for (integer r = a.first_row(); r <= a.last_row(); ++r) d->unchecked(r) = f(r);
  return d;
}

void require_shapes(const imatrix& a, const cmatrix& c, const cvector& b) {
  if (c.first_column() != a.first_column() || c.last_column() != a.last_column())
    throw constraint_error("coefficient columns other than the monomial columns");
  if (b.first() != c.first_row() || b.last() != c.last_row())
    throw constraint_error("right-hand side without the rows of the coefficients");
}

// Equation i: the term -b(i) * x^shift(r), then C(i, j) * x^(A(:, j) +
// shift) added for every column j.
template <class Poly, class V, class Shift>
Poly equation(const imatrix& a, const cmatrix& c, const cvector& b, integer i, Shift shift) {
  using term = typename Poly::terms_type::item_type;
  // parse stores minus the lowest coefficient in b(i), so the sign is turned back here. With shift
  // (1,0) this term gets exponent (1,0), and a column (-1,2) becomes (0,2).
  term t{-b.unchecked(i), exponents<V>(a, shift)};
  Poly p = generic_polynomials::create(t);
  for (integer j = a.first_column(); j <= a.last_column(); ++j) {
    term tj{c.unchecked(i, j), exponents<V>(a, [&](integer r) {
              return fit(std::int64_t{a.unchecked(r, j)} + shift(r));
            })};
    add(p, tj);
  }
  return p;
}

}  // namespace

integer row_minimum(const imatrix& a, integer i) {
  // Needs at least one column; create tests the column count before it calls this.
  integer m = a(i, a.first_column());
  for (integer j = a.first_column(); j <= a.last_column(); ++j)
    if (a.unchecked(i, j) < m) m = a.unchecked(i, j);
  return m;
}

integer is_in(const imatrix& a, integer k, const ivector& v) {
  if (k < 1) return 0;
  if (a.rows() > 0 && (!v.contains(a.first_row()) || !v.contains(a.last_row())))
    throw constraint_error("vector without the rows of the matrix");
  for (integer j = 1; j <= k; ++j) {
    // Tested column by column, so k may exceed the columns of A as long as a match comes earlier.
    if (!a.contains(a.first_row(), j)) throw constraint_error("column outside the matrix");
    bool same = true;
    for (integer r = a.first_row(); r <= a.last_row() && same; ++r)
      same = a.unchecked(r, j) == v.unchecked(r);
    if (same) return j;
  }
  return 0;
}

standard_complex_polynomials::term least(const standard_complex_polynomials::poly& p) {
  return last_term(p);
}
standard_complex_laurentials::term least(const standard_complex_laurentials::poly& p) {
  return last_term(p);
}

bool parse(const poly_sys& p, integer, imatrix& a, cmatrix& c, cvector& b) {
  return parse_system(p, a, c, b);
}
bool parse(const laur_sys& p, integer, imatrix& a, cmatrix& c, cvector& b) {
  return parse_system(p, a, c, b);
}

poly_sys create(const imatrix& a, const cmatrix& c, const cvector& b) {
  require_shapes(a, c, b);
  ivector s(a.first_row(), a.last_row());
  for (integer r = a.first_row(); r <= a.last_row(); ++r) {
    const integer m = a.columns() > 0 ? row_minimum(a, r) : 0;
    // Negated in 64 bits, since 2147483648 does not fit in 32; fit then raises constraint_error.
    // The same shift serves every equation, and multiplying by x^s keeps the solutions with
    // nonzero components.
    s.unchecked(r) = m < 0 ? fit(-std::int64_t{m}) : 0;
  }
  poly_sys p(c.first_row(), c.last_row());
  for (integer i = c.first_row(); i <= c.last_row(); ++i)
    p.unchecked(i) = equation<standard_complex_polynomials::poly, standard_natural_vectors::vector>(
        a, c, b, i, [&](integer r) { return s.unchecked(r); });
  return p;
}

laur_sys create_laurent(const imatrix& a, const cmatrix& c, const cvector& b) {
  require_shapes(a, c, b);
  laur_sys p(c.first_row(), c.last_row());
  for (integer i = c.first_row(); i <= c.last_row(); ++i)
    p.unchecked(i) = equation<standard_complex_laurentials::poly, standard_integer_vectors::vector>(
        a, c, b, i, [](integer) { return 0; });
  return p;
}

cvector eval(const imatrix& a, const cmatrix& c, const cvector& b, const cvector& x) {
  cvector y = c * standard_binomial_systems::eval(a, x);
  // Has to precede the loop, which indexes b unchecked with the range of y.
  require_shapes(a, c, b);
  for (integer i = y.first(); i <= y.last(); ++i)
    standard_complex_numbers::sub(y.unchecked(i), b.unchecked(i));
  return y;
}

}  // namespace quellix::standard_simplex_systems

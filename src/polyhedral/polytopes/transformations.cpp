/*
 * Builds integer matrices that change lattice coordinates, and inverts, multiplies and applies
 * them. rotate and build_transfo start from an identity and chain gcd steps on two rows, each step
 * of determinant 1, while a working copy w of the vector tracks what remains to be reduced. Matrix
 * products and row steps are summed in 128 bits and narrowed by fit, which raises an error instead
 * of wrapping. Products are new matrices, so mult1 and mult2 re-point just the link they are
 * given, and other links to the former matrix see no change.
 */
#include "polyhedral/polytopes/transformations.hpp"

#include <climits>
#include <utility>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_common_divisors.hpp"
#include "numbers/standard_complex_numbers.hpp"

namespace quellix::transformations {

namespace {

// Two products of 32-bit integers can add up to 2^63, one more than a signed 64-bit integer holds,
// hence the wider type for sums.
__extension__ using int128 = __int128;
namespace sils = standard_integer_linear_solvers;

integer fit(int128 v) {
  if (v < INT32_MIN || v > INT32_MAX) throw constraint_error("integer overflow");
  return static_cast<integer>(v);
}

// Writes the diagonal alone and so relies on a new matrix starting out as zero; a negative n is
// treated as 0.
matrix identity(integer n) {
  matrix m(1, n < 0 ? 0 : n, 1, n < 0 ? 0 : n);
  for (integer i = 1; i <= n; ++i) m(i, i) = 1;
  return m;
}

// a*b over the rows of a and the columns of b, every entry exact.
matrix product(const matrix& a, const matrix& b) {
  // The loops use unchecked access, so this test is what keeps k inside both matrices.
  require(a.first_column() == b.first_row() && a.last_column() == b.last_row(),
          "matrix ranges do not agree");
  matrix r(a.first_row(), a.last_row(), b.first_column(), b.last_column());
  for (index i = a.first_row(); i <= a.last_row(); ++i)
    for (index j = b.first_column(); j <= b.last_column(); ++j) {
      // Narrowed only once the sum is complete: partial sums may leave the 32-bit range as long as
      // the final entry fits.
      int128 s = 0;
      for (index k = a.first_column(); k <= a.last_column(); ++k)
        s += int128{a.unchecked(i, k)} * b.unchecked(k, j);
      r.unchecked(i, j) = fit(s);
    }
  return r;
}

vector product(const matrix& a, const vector& v) {
  require(a.first_column() == v.first() && a.last_column() == v.last(),
          "matrix and vector ranges do not agree");
  vector r(a.first_row(), a.last_row());
  for (index i = a.first_row(); i <= a.last_row(); ++i) {
    int128 s = 0;
    for (index k = v.first(); k <= v.last(); ++k) s += int128{a.unchecked(i, k)} * v.unchecked(k);
    r.unchecked(i) = fit(s);
  }
  return r;
}

// Rows p and q of r replaced by (a*row p + b*row q, c*row p + d*row q):
// the step matrix that is the identity but at those four entries, times r.
void combine_rows(matrix& r, integer p, integer q, integer a, integer b, integer c, integer d) {
  for (index j = r.first_column(); j <= r.last_column(); ++j) {
    const int128 x = r.unchecked(p, j), y = r.unchecked(q, j);
    // Both new entries are computed before either is stored, since each needs the old values of
    // both rows.
    const integer u = fit(a * x + b * y), w = fit(c * x + d * y);
    r.unchecked(p, j) = u;
    r.unchecked(q, j) = w;
  }
}

void require_from_one(const vector& v, integer i) {
  require(v.first() == 1 && v.contains(i), "vector not indexed 1..n or index outside it");
}

// The first index j /= i of v, from start on, with v(j) /= 0; 0 if none.
integer next_nonzero(const vector& v, integer i, integer start) {
  // The result 0 can stand for none because the callers' vectors are indexed from 1. For the same
  // reason i = 0 excludes no index.
  for (integer j = start; j <= v.last(); ++j)
    if (j != i && v(j) != 0) return j;
  return 0;
}

}  // namespace

const matrix& transformation::operator*() const {
  require(link_ != nullptr, "null transformation");
  return *link_;
}

transformation id(integer n) { return transformation(identity(n)); }

transformation create(const vector& v, integer i) {
  require_from_one(v, i);
  matrix t = identity(v.last());
  const integer j = next_nonzero(v, i, v.first());
  if (v(i) == 0 || j == 0) return transformation(std::move(t));
  integer k = 0, l = 0, d = 0;
  standard_common_divisors::gcd(v(i), v(j), k, l, d);
  // The determinant is (k*v(i) + l*v(j))/d = 1. For v = (4,6), i = 1 and d = 2, the factors k =
  // -1, l = 1 give the rows (-1,1) and (-3,2), which send v to (2,0).
  t(i, i) = k;
  t(i, j) = l;
  t(j, i) = -(v(j) / d);
  t(j, j) = v(i) / d;
  return transformation(std::move(t));
}

transformation create(const standard_integer_vecvecs::vecvec& v) {
  matrix t(v.first(), v.last(), v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i) {
    require(v(i) != nullptr && v(i)->first() == v.first() && v(i)->last() == v.last(),
            "columns of another range than the array");
    for (integer j = v.first(); j <= v.last(); ++j) t(j, i) = (*v(i))(j);
  }
  return transformation(std::move(t));
}

transformation create(const matrix& m) { return transformation(m); }

transformation rotate(const vector& v, integer i) {
  require_from_one(v, i);
  matrix r = identity(v.last());
  if (v(i) == 0) return transformation(std::move(r));
  vector w = v;
  // Throughout the loop w equals r*v. Each pass sets one more entry to 0 and leaves w(i) nonzero,
  // so the loop ends: (4,6,9) with i = 1 becomes (2,0,9), then (1,0,0).
  for (integer j = next_nonzero(w, i, w.first()); j != 0; j = next_nonzero(w, i, w.first())) {
    integer k = 0, l = 0, d = 0;
    standard_common_divisors::gcd(w(i), w(j), k, l, d);
    const integer a = -(w(j) / d), b = w(i) / d;
    w(i) = d;  // k*w(i) + l*w(j)
    w(j) = 0;  // a*w(i) + b*w(j)
    combine_rows(r, i, j, k, l, a, b);
  }
  return transformation(std::move(r));
}

transformation rotate(const link_to_vector& v, integer i) {
  return v ? rotate(*v, i) : transformation();
}

// Keeps v equal to the combination of the rows of r with coefficients from w, where entries
// already passed count as 0. Each step merges two coefficients into their gcd on the row nearer to
// i. At the end only row i carries a coefficient, the gcd, so that row is v divided by it.
transformation build_transfo(const vector& v, integer i) {
  require_from_one(v, i);
  const integer n = v.last();
  matrix r = identity(n);
  vector w = v;
  if (v(i) == 0) {
    const integer j = next_nonzero(v, 0, v.first());
    if (j == 0) return transformation(std::move(r));
    // Both chains need w(i) nonzero, so rows i and j are exchanged first. This exchange has
    // determinant -1, unlike the gcd steps.
    r(i, i) = r(j, j) = 0;
    r(i, j) = r(j, i) = 1;
    w(i) = v(j);
    w(j) = 0;
  }
  bool stepped = false;
  // Forward: the gcd of the entries up to i carried to i from the left.
  integer a = 1;
  while (w(a) == 0) ++a;
  // w(i) is nonzero, which stops the inner scan at i at the latest.
  while (a < i) {
    integer b = a + 1;
    while (w(b) == 0) ++b;
    integer k = 0, l = 0, d = 0;
    standard_common_divisors::gcd(w(a), w(b), k, l, d);
    combine_rows(r, a, b, l, -k, w(a) / d, w(b) / d);
    // w(a) keeps its old value; neither chain reads it again, as this one moves right and the
    // backward one stops at i.
    w(b) = d;
    a = b;
    stepped = true;
  }
  // Backward: the gcd of the entries from i on carried to i from the right.
  integer c = n;
  while (w(c) == 0) --c;
  while (c > i) {
    integer p = c - 1;
    while (w(p) == 0) --p;
    integer k = 0, l = 0, d = 0;
    standard_common_divisors::gcd(w(p), w(c), k, l, d);
    // Row p takes the merged combination. For v = (4,6) and i = 1, p = 1, c = 2 and d = 2, so row
    // 1 becomes (2,3), which is v/2.
    combine_rows(r, p, c, w(p) / d, w(c) / d, -l, k);
    w(p) = d;
    c = p;
    stepped = true;
  }
  // Without a step v has a single nonzero entry and w(i) still has its sign, while the divisor
  // must be positive. For v = (0,-3) and i = 2, row 2 turns from (0,1) into (0,-1).
  if (!stepped && w(i) < 0)
    for (index j = 1; j <= n; ++j) r.unchecked(i, j) = fit(-int128{r.unchecked(i, j)});
  return transformation(std::move(r));
}

transformation build_transfo(const link_to_vector& v, integer i) {
  return v ? build_transfo(*v, i) : transformation();
}

transformation transpose(const transformation& t) {
  const matrix& m = *t;
  matrix r(m.first_column(), m.last_column(), m.first_row(), m.last_row());
  for (integer i = m.first_row(); i <= m.last_row(); ++i)
    for (integer j = m.first_column(); j <= m.last_column(); ++j) r(j, i) = m(i, j);
  return transformation(std::move(r));
}

transformation invert(const transformation& t) {
  const matrix& m = *t;
  const auto n = static_cast<integer>(m.rows());
  require(m.columns() == n, "a transformation is square");
  matrix a(1, n, 1, n), l;
  // Copied to indices 1..n for the solver; the bounds of t are restored when the result is filled.
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= n; ++j) a(i, j) = m(m.first_row() + i - 1, m.first_column() + j - 1);
  // Afterwards l times the original matrix is the triangular a, so the inverse is the solution x
  // of a*x = l, found column by column below.
  sils::upper_triangulate(l, a);
  // The product of the diagonal is the determinant up to sign, and entries of +1 or -1 let the
  // triangular solve stay within the integers.
  for (integer i = 1; i <= n; ++i)
    require(a(i, i) == 1 || a(i, i) == -1, "not unimodular: no inverse in the integers");
  matrix r(m.first_row(), m.last_row(), m.first_column(), m.last_column());
  for (integer j = 1; j <= n; ++j) {
    vector b(1, n), x;
    for (integer i = 1; i <= n; ++i) b(i) = l(i, j);
    sils::solve1(a, x, b);
    for (integer i = 1; i <= n; ++i) r(m.first_row() + i - 1, m.first_column() + j - 1) = x(i);
  }
  return transformation(std::move(r));
}

transformation operator*(const transformation& t1, const transformation& t2) {
  return transformation(product(*t1, *t2));
}

vector operator*(const transformation& t, const vector& v) { return product(*t, v); }

link_to_vector operator*(const transformation& t, const link_to_vector& v) {
  return v ? std::make_shared<vector>(product(*t, *v)) : nullptr;
}

complex_vector operator*(const transformation& t, const complex_vector& x) {
  const matrix& m = *t;
  require(m.first_row() == x.first() && m.last_row() == x.last() && m.first_column() == x.first() &&
              m.last_column() == x.last(),
          "matrix and vector ranges do not agree");
  complex_vector y(x.first(), x.last());
  for (integer j = x.first(); j <= x.last(); ++j) {
    standard_complex_numbers::complex_number p = standard_complex_numbers::create(1.0);
    // The exponents for y(j) come from column j, not row j: a column (2,-1) gives x(1)^2 / x(2).
    for (integer i = x.first(); i <= x.last(); ++i) p = p * power(x(i), m(i, j));
    y(j) = p;
  }
  return y;
}

// The product is complete before v is overwritten, so no entry is read after it changed; v takes
// the row range of t.
void apply(const transformation& t, vector& v) { v = product(*t, v); }

// Writes into the linked vector, so its other holders see the image, whereas operator* on a link
// makes a new vector.
void apply(const transformation& t, link_to_vector& v) {
  if (v) apply(t, *v);
}

void apply(const transformation& t, complex_vector& x) { x = t * x; }

void mult1(transformation& t1, const transformation& t2) { t1 = t1 * t2; }

void mult2(const transformation& t1, transformation& t2) { t2 = t1 * t2; }

// A null link raises here through operator->, while sign tests for it and returns 0.
integer dimension(const transformation& t) { return static_cast<integer>(t->rows()); }

integer sign(const transformation& t) { return t ? sils::det(*t) : 0; }

void clear(transformation& t) { t.link_.reset(); }

}  // namespace quellix::transformations

/*
 * Converts affine planes between equations and a point with directions, and moves both between
 * vector lists and matrices. The general conversions, for lists and matrices alike, go through two
 * templates that read their input through callbacks, factor the leading k-by-k block once and then
 * solve for one column or row at a time. A single hyperplane and a line have their own routines,
 * which divide by a pivot entry instead of factoring a block. The orthogonalizing functions copy
 * the directions into a matrix, take an orthonormal basis of it and leave any point alone.
 */
#include "components/standard_plane_representations.hpp"

#include <memory>

#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_complex_ring.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace quellix::standard_plane_representations {

namespace {

namespace lin = standard_complex_linear_solvers;
using standard_complex_numbers::complex_number;

// The last index of 1..n whose entry has a larger modulus than entry 1,
// else 1.
integer pivot(const vector& v, integer n) {
  // Entries are compared with entry 1, not with the largest so far: moduli 1, 3, 2 give index 3.
  // The chosen entry is zero only if all of v(1..n) is zero, since an index other than 1 has a
  // modulus above that of entry 1. The callers divide by this entry.
  const double first = standard_complex_numbers_polar::radius(v(1));
  integer p = 1;
  for (integer i = 2; i <= n; ++i)
    if (standard_complex_numbers_polar::radius(v(i)) > first) p = i;
  return p;
}

// The k-by-k block a(i, j) = entry(i, j), factored.
template <class Entry>
matrix factored_block(integer k, Entry entry, standard_integer_vectors::vector& ipvt) {
  matrix a(1, k, 1, k);
  for (integer i = 1; i <= k; ++i)
    for (integer j = 1; j <= k; ++j) a(i, j) = entry(i, j);
  integer info = 0;
  // Replaces a by its factors and fills ipvt; lusolve needs the two together, so the caller keeps
  // both.
  lin::lufac(a, k, ipvt, info);
  require(info == 0, "the block of the first unknowns is singular");
  return a;
}

// Generators over (1..n, 0..n-k) of the k equations coef(i, j), i = 1..k,
// j = 0..n.
template <class Coef>
matrix generators_of(integer n, integer k, Coef coef) {
  require(k >= 0 && k <= n, "more equations than unknowns");
  matrix g(1, n, 0, n - k);
  // Unknowns k+1..n are the free parameters: each has its own direction with a 1 there.
  for (integer j = k + 1; j <= n; ++j) g(j, j - k) = standard_complex_ring::one;
  // Without equations the plane is the whole space, and the unit directions set above already span
  // it.
  if (k == 0) return g;
  standard_integer_vectors::vector ipvt(1, k);
  const matrix a = factored_block(k, coef, ipvt);
  vector rhs(1, k);
  // Column `column` of g from the right-hand side -coef(., j).
  const auto solve = [&](integer j, integer column) {
    for (integer i = 1; i <= k; ++i) rhs(i) = -coef(i, j);
    lin::lusolve(a, k, ipvt, rhs);
    for (integer i = 1; i <= k; ++i) g(i, column) = rhs(i);
  };
  // The point is solved from minus the constants, each direction from minus the column of its free
  // unknown. For -3 + x1 + 2 x2 = 0 the point is (3, 0) and the direction (-2, 1).
  solve(0, 0);
  for (integer j = k + 1; j <= n; ++j) solve(j, j - k);
  return g;
}

// Hyperplanes over (1..n-k, 0..n) of the point point(i) and the k
// directions dir(e, f) (coordinate f of direction e).
template <class Point, class Dir>
matrix equations_of(integer n, integer k, Point point, Dir dir) {
  require(k >= 0 && k <= n, "more directions than coordinates");
  matrix h(1, n - k, 0, n);
  standard_integer_vectors::vector ipvt(1, k);
  // With k = 0 there is nothing to factor and each row just says x(j) = point(j). With k = n no
  // row is produced, but the block is still factored, so a singular one raises.
  const matrix a = k == 0 ? matrix{} : factored_block(k, dir, ipvt);
  vector y(1, k);
  for (integer j = k + 1; j <= n; ++j) {
    // The row must vanish on every direction: with a 1 in coordinate j, the sum of dir(e, f) y(f)
    // over f has to equal -dir(e, j).
    for (integer e = 1; e <= k; ++e) y(e) = -dir(e, j);
    if (k > 0) lin::lusolve(a, k, ipvt, y);
    const integer row = j - k;
    // The constant is chosen so that the point satisfies the row. For point (3, 0) and direction
    // (-2, 1), y is 0.5 and c is 0 + 0.5 * 3 = 1.5, which gives -1.5 + 0.5 x1 + x2 = 0.
    complex_number c = point(j);
    for (integer f = 1; f <= k; ++f) {
      h(row, f) = y(f);
      c = c + y(f) * point(f);
    }
    h(row, j) = standard_complex_ring::one;
    h(row, 0) = -c;
  }
  return h;
}

}  // namespace

// ---------------------------------------------------------------------------
// Storage.

matrix equations_to_matrix(const vecvec& c, natural n) {
  matrix m(c.first(), c.last(), 0, n);
  for (integer i = c.first(); i <= c.last(); ++i)
    for (integer j = 0; j <= n; ++j) m(i, j) = (*c(i))(j);
  return m;
}

matrix equations_to_matrix(const vecvec& c) {
  // An empty list has no vector to take n from, so 0 stands in and the matrix has no rows.
  return equations_to_matrix(c, c.empty() ? 0 : c(c.first())->last());
}

vecvec equations_to_vecvec(const matrix& m) {
  vecvec r(m.first_row(), m.last_row());
  for (integer i = m.first_row(); i <= m.last_row(); ++i) {
    auto c = std::make_shared<vector>(0, m.last_column());
    for (integer j = m.first_column(); j <= m.last_column(); ++j) (*c)(j) = m(i, j);
    r(i) = std::move(c);
  }
  return r;
}

matrix generators_to_matrix(const vector& b, const vecvec& v) {
  matrix g(b.first(), b.last(), 0, v.last());
  for (integer i = b.first(); i <= b.last(); ++i) {
    g(i, 0) = b(i);
    for (integer j = v.first(); j <= v.last(); ++j) g(i, j) = (*v(j))(i);
  }
  return g;
}

void generators_to_vecvec(const matrix& g, vector& b, vecvec& v) {
  // The ranges of b and v decide what is filled, so the caller must size both beforehand, and the
  // rows of g must lie within the range of b.
  for (integer i = b.first(); i <= b.last(); ++i) b(i) = g(i, 0);
  for (integer j = v.first(); j <= v.last(); ++j) {
    auto d = std::make_shared<vector>(b.first(), b.last());
    for (integer i = g.first_row(); i <= g.last_row(); ++i) (*d)(i) = g(i, j);
    v(j) = std::move(d);
  }
}

// ---------------------------------------------------------------------------
// Conversions.

void generators1(const vector& c, vector& b, vecvec& v) {
  require(c.first() == 0, "a hyperplane not indexed from 0");
  const integer n = c.last();
  const integer p = n >= 1 ? pivot(c, n) : 0;
  require(n >= 1 && !standard_complex_numbers::equal(c(p), standard_complex_ring::zero),
          "a hyperplane without unknowns");
  vector point = standard_random_vectors::random_complex_vector(1, n);
  complex_number s = c(0);
  // The other coordinates stay random and the pivot coordinate absorbs the rest. For c = (-3, 1,
  // 2) the pivot is 2; if x1 were 1, s would be -2 and x2 = 1.
  for (integer i = 1; i <= n; ++i)
    if (i != p) s = s + c(i) * point(i);
  point(p) = -(s / c(p));
  vecvec dirs(1, n - 1);
  for (integer i = 1, j = 1; i <= n; ++i) {
    if (i == p) continue;
    // A step of 1 in unknown i is offset by -c(i)/c(p) in the pivot, so the left side of the
    // equation does not change. With c = (-3, 1, 2) the direction is (1, -0.5).
    auto d = std::make_shared<vector>(1, n);
    (*d)(i) = standard_complex_ring::one;
    (*d)(p) = -(c(i) / c(p));
    dirs(j++) = std::move(d);
  }
  // The outputs are assigned last, so an input rejected above leaves them as they were.
  b = std::move(point);
  v = std::move(dirs);
}

void generators(natural n, natural k, const vecvec& c, vector& b, vecvec& v) {
  const matrix g = generators_of(n, k, [&c](integer i, integer j) { return (*c(i))(j); });
  vector point(1, n);
  vecvec dirs(1, n - k);
  generators_to_vecvec(g, point, dirs);
  b = std::move(point);
  v = std::move(dirs);
}

matrix generators(const matrix& c) {
  return generators_of(c.last_column(), c.last_row(),
                       [&c](integer i, integer j) { return c(i, j); });
}

vecvec equations1(const vector& b, const vector& v) {
  const integer n = b.last();
  vecvec r(1, n - 1);
  if (n <= 1) return r;
  const integer p = pivot(v, n);
  for (integer i = 1, j = 1; i <= n; ++i) {
    if (i == p) continue;
    // Ties x(i) to the pivot coordinate, with the constant set so that b lies on the hyperplane.
    // For b = (3, 0) and v = (-2, 1) the pivot is 1 and the row is -1.5 + 0.5 x1 + x2 = 0.
    auto h = std::make_shared<vector>(0, n);
    (*h)(i) = standard_complex_ring::one;
    (*h)(p) = -(v(i) / v(p));
    (*h)(0) = -b(i) - b(p) * (*h)(p);
    r(j++) = std::move(h);
  }
  return r;
}

vecvec equations(const vector& b, const vecvec& v) {
  return equations_to_vecvec(equations_of(
      b.last(), static_cast<integer>(v.length()), [&b](integer i) { return b(i); },
      [&v](integer e, integer f) { return (*v(e))(f); }));
}

matrix equations(const matrix& g) {
  // Directions are columns of g, so the indices swap: coordinate f of direction e is g(f, e).
  return equations_of(
      g.last_row(), g.last_column(), [&g](integer i) { return g(i, 0); },
      [&g](integer e, integer f) { return g(f, e); });
}

matrix orthogonalize(const matrix& g) {
  const integer k = g.last_column();
  matrix a(g.first_row(), g.last_row(), 1, k);
  for (integer i = g.first_row(); i <= g.last_row(); ++i)
    for (integer j = 1; j <= k; ++j) a(i, j) = g(i, j);
  const matrix q = standard_random_matrices::orthogonalize(a);
  matrix r = g;
  // Rows of q are read from 1 whatever the first row of g is, hence the two offsets. Column 0
  // keeps the value copied from g.
  for (integer i = 0; i < q.last_row(); ++i)
    for (integer j = 1; j <= k; ++j) r(g.first_row() + i, j) = q(1 + i, j);
  return r;
}

vecvec orthogonalize(const vecvec& v) {
  const integer n = v.empty() ? 0 : (*v(v.first())).last();
  matrix a(1, n, 1, static_cast<integer>(v.length()));
  // v may start at any index; its vectors become columns 1, 2, ... and are shifted back when
  // stored.
  for (integer j = 1; j <= a.last_column(); ++j)
    for (integer i = 1; i <= n; ++i) a(i, j) = (*v(v.first() + j - 1))(i);
  const matrix q = standard_random_matrices::orthogonalize(a);
  vecvec r(v.first(), v.last());
  for (integer j = 1; j <= a.last_column(); ++j) {
    auto d = std::make_shared<vector>(1, n);
    for (integer i = 1; i <= n; ++i) (*d)(i) = q(i, j);
    r(v.first() + j - 1) = std::move(d);
  }
  return r;
}

}  // namespace quellix::standard_plane_representations

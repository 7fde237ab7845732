/*
 * Decides with integer arithmetic whether a point lies in a simplex whose corners are given by
 * their numbers in a point configuration. in_face handles a single point directly and a segment
 * through in_edge; from three points on it reads the coefficients of x from a kernel vector of the
 * difference matrix. The remaining functions are small tests and gcd helpers on vectors and
 * matrices.
 */
#include "polyhedral/polytopes/face_enumerators_utilities.hpp"

#include <cstdint>

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "vectors/standard_integer_norms.hpp"

namespace quellix::face_enumerators_utilities {

namespace {

const vector& point(const vecvec& pts, integer i) {
  const auto& p = pts(i);
  require(p != nullptr, "no point at this number");
  return *p;
}

}  // namespace

bool is_zero(const vector& v) {
  for (const integer e : v)
    if (e != 0) return false;
  return true;
}

integer gcd(const vector& v) { return standard_integer_norms::gcd(v); }

void scale(vector& v) { standard_integer_norms::normalize(v); }

bool is_in(integer k, const vector& v) {
  for (const integer e : v)
    if (e == k) return true;
  return false;
}

bool in_edge(const vector& x, const vector& a, const vector& b) {
  require(a.same_range(b) && x.same_range(a), "points with different index ranges");
  for (index i = a.first(); i <= a.last(); ++i) {
    const std::int64_t ai = a.unchecked(i), bi = b.unchecked(i), xi = x.unchecked(i);
    if (ai == bi) continue;
    // Differences of 32-bit coordinates can need more than 32 bits. For d < 0 the distance is
    // taken from b: a = 5, b = 2, x = 3 gives 1, within 0..3, so x is inside.
    const std::int64_t d = bi - ai;
    return d > 0 ? 0 <= xi - ai && xi - ai <= d : 0 <= xi - bi && xi - bi <= -d;
  }
  return standard_integer_vectors::equal(x, a);
}

bool last_rows_zero(const matrix& a, integer i) {
  for (index r = i < a.first_row() ? a.first_row() : i; r <= a.last_row(); ++r) {
    const integer* row = a.row(r);
    for (index j = 0; j < a.columns(); ++j)
      if (row[j] != 0) return false;
  }
  return true;
}

bool in_face(integer k, const vector& face, const vector& x, const vecvec& pts) {
  require(k >= 0 && face.contains(0) && face.contains(k), "face without the points 0..k");
  const vector& base = point(pts, face(0));
  if (k == 0) return standard_integer_vectors::equal(x, base);
  if (k == 1) return in_edge(x, base, point(pts, face(1)));
  require(x.same_range(base), "points with different index ranges");
  // Column c is the difference of face point c with the base, column k+1
  // the difference of x with it.
  matrix a(x.first(), x.last(), 1, k + 1);
  for (integer c = 1; c <= k + 1; ++c) {
    const vector& p = c <= k ? point(pts, face(c)) : x;
    require(p.same_range(base), "points with different index ranges");
    for (index i = x.first(); i <= x.last(); ++i)
      a.unchecked(i, c) =
          standard_integer_linear_solvers::arithmetic::minus(p.unchecked(i), base.unchecked(i));
  }
  standard_integer_linear_solvers::upper_triangulate(a);
  if (!last_rows_zero(a, a.first_row() + k + 1)) return false;
  // The leading k+1 rows, from row 1, hold the triangle whose kernel gives
  // the coefficients.
  const integer rows = a.rows() < k + 1 ? static_cast<integer>(a.rows()) : k + 1;
  // A triangle in the plane has k = 2 but only two rows for three columns, hence the smaller row
  // count.
  matrix b(1, rows, 1, k + 1);
  for (integer i = 1; i <= rows; ++i)
    for (integer j = 1; j <= k + 1; ++j) b(i, j) = a.unchecked(a.first_row() + i - 1, j);
  // Dividing a row by its gcd keeps the kernel and gives solve0 smaller numbers.
  standard_integer_linear_solvers::scale(b);
  vector s;
  standard_integer_linear_solvers::solve0(b, s);
  const std::int64_t w = s(k + 1);
  std::int64_t t = 0;
  bool all_zero = true;
  for (integer c = 1; c <= k; ++c) {
    const std::int64_t sc = s(c);
    // Equal signs of s(c) and w mean a negative lambda(c), which puts x outside.
    if (sc * w > 0) return false;
    t += sc;
    all_zero = all_zero && sc == 0;
  }
  // x = base + sum of lambda(c) (pts(face(c)) - base), lambda(c) = -s(c)/w;
  // with every s(c) zero, x is the base point when w is not 0.
  if (all_zero) return w != 0;
  // Asks whether the lambdas sum to at most 1, without dividing. For corners (0, 0), (2, 0), (0,
  // 2) and x = (1, 1), s can be (1, 1, -2) and 2 >= 2 holds; x = (2, 2) can give (1, 1, -1) and 1
  // >= 2 fails.
  return w < 0 ? -w >= t : w >= -t;
}

}  // namespace quellix::face_enumerators_utilities

/*
 * Repairs a point column by column: the outer solve finds the first violated column and hands it
 * to the single-column solve, which tries a projection and then an intersection. With more than
 * three rows that intersection calls the outer solve again on a system one row smaller, so the two
 * recurse until solve_intersect2d handles three rows. On the way back, back_substitute extends a
 * point and inconsistentnd extends multipliers. Both travel in the same vector x, so the returned
 * flag or index must be read before x is.
 */
#include "polyhedral/polytopes/floating_linear_inequality_solvers.hpp"

#include <cmath>

#include "numbers/errors.hpp"

namespace quellix::floating_linear_inequality_solvers {

namespace {

// The coordinate rows of a: first..last-1; the right-hand side: last.
integer rhs_row(const matrix& a) { return a.last_row(); }

bool is_zero(const vector& x) {
  for (const double e : x)
    if (e != 0.0) return false;
  return true;
}

void require_point(const matrix& a, const vector& x, const integer_vector& indices) {
  require(x.first() == a.first_row() && x.last() == a.last_row() - 1,
          "a point is indexed as the coordinate rows of its system");
  require(indices.first() == x.first() && indices.last() == x.last(),
          "certificate indices are indexed as the coordinate rows of their system");
}

}  // namespace

void copy(const matrix& a, matrix& b) {
  require(b.first_row() == a.first_row() && b.last_row() == a.last_row() &&
              b.first_column() == a.first_column() && b.last_column() == a.last_column(),
          "copy into a matrix of other bounds");
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer j = a.first_column(); j <= a.last_column(); ++j) b(i, j) = a(i, j);
}

double inner_product(const matrix& a, integer i, integer j) {
  double s = 0.0;
  for (integer r = a.first_row(); r < rhs_row(a); ++r) s = s + a(r, i) * a(r, j);
  return s;
}

integer pivot(const matrix& a, integer col) {
  integer best = a.first_row();
  double largest = std::abs(a(best, col));
  for (integer r = best + 1; r < rhs_row(a); ++r)
    if (std::abs(a(r, col)) > largest) {
      largest = std::abs(a(r, col));
      best = r;
    }
  return best;
}

void eliminate(const matrix& a, integer p, integer j, integer r, double tol, matrix& b) {
  const bool reduce = std::abs(a(r, j)) >= tol;
  const double f = reduce ? a(r, j) / a(r, p) : 0.0;
  for (integer i = a.first_row(); i <= a.last_row(); ++i) {
    if (i == r) continue;
    // Rows below r move up by one, so the right-hand side stays the last row. With p = (1, 1 | 1),
    // j = (2, 3 | 4) and r the first row, f is 2 and column j becomes (1 | 2).
    const integer t = i < r ? i : i - 1;
    b(t, j) = reduce ? a(i, j) - f * a(i, p) : a(i, j);
  }
}

matrix eliminate(const matrix& a, integer k, integer p, integer r, double tol) {
  matrix b(a.first_row(), a.last_row() - 1, a.first_column(), k);
  for (integer j = a.first_column(); j <= k; ++j) eliminate(a, p, j, r, tol, b);
  return b;
}

matrix eliminate(const matrix& a, integer k, integer p, double tol) {
  return eliminate(a, k, p, pivot(a, p), tol);
}

vector back_substitute(const matrix& a, integer k, integer r, const vector& y) {
  // Places y around the gap at r, the reverse of the row shift in eliminate, then solves the
  // equality of k for x(r). With k = (2, 1 | 5), r the first row and y = (1), x(r) is (5 - 1) / 2
  // = 2.
  vector x(y.first(), y.last() + 1);
  for (integer i = x.first(); i <= x.last(); ++i)
    if (i != r) x(i) = i < r ? y(i) : y(i - 1);
  double s = 0.0;
  for (integer i = a.first_row(); i < rhs_row(a); ++i)
    if (i != r) s = s + a(i, k) * x(i);
  x(r) = (a(rhs_row(a), k) - s) / a(r, k);
  return x;
}

double evaluate(const matrix& a, integer col, const vector& x) {
  double s = 0.0;
  for (integer i = x.first(); i <= x.last(); ++i) s = s + x(i) * a(i, col);
  return s;
}

bool satisfies(const matrix& a, integer col, const vector& x, double tol) {
  return evaluate(a, col, x) >= a(rhs_row(a), col) - tol;
}

bool satisfies(const matrix& a, integer first, integer last, const vector& x, double tol) {
  for (integer j = first; j <= last; ++j)
    if (!satisfies(a, j, x, tol)) return false;
  return true;
}

bool satisfies(const matrix& a, const vector& x, double tol) {
  return satisfies(a, a.first_column(), a.last_column(), x, tol);
}

integer first_violated(const matrix& a, integer first, integer last, const vector& x, double tol) {
  for (integer j = first; j <= last; ++j)
    if (!satisfies(a, j, x, tol)) return j;
  return last + 1;
}

integer first_violated(const matrix& a, const vector& x, double tol) {
  return first_violated(a, a.first_column(), a.last_column(), x, tol);
}

bool inconsistent(const matrix& a, integer col, double tol) {
  for (integer r = a.first_row(); r < rhs_row(a); ++r)
    if (std::abs(a(r, col)) > tol) return false;
  return a(rhs_row(a), col) > tol;
}

bool inconsistent(const matrix& a, const integer_vector& c, const vector& m, double tol) {
  require(c.first() == m.first() && c.last() == m.last(), "columns and multipliers of one range");
  for (const double e : m)
    if (e < 0.0) return false;
  const auto combination = [&](integer r) {
    double s = 0.0;
    for (integer i = c.first(); i <= c.last(); ++i) s = s + a(r, c(i)) * m(i);
    return s;
  };
  for (integer r = a.first_row(); r < rhs_row(a); ++r)
    if (std::abs(combination(r)) > tol) return false;
  return combination(rhs_row(a)) > tol;
}

bool inconsistent(const matrix& a, integer col, const integer_vector& c, const vector& m,
                  double tol) {
  integer_vector cc(c.first(), c.last() + 1);
  vector mm(m.first(), m.last() + 1);
  for (integer i = c.first(); i <= c.last(); ++i) cc(i) = c(i);
  for (integer i = m.first(); i <= m.last(); ++i) mm(i) = m(i);
  cc(cc.last()) = col;
  // c may already name col with its own multiplier in m, and a second entry of weight 1 would
  // count that column twice.
  mm(mm.last()) = is_in(c, col) ? 0.0 : 1.0;
  return inconsistent(a, cc, mm, tol);
}

vector inconsistent2d(const matrix& a, const integer_vector& c, double tol) {
  vector m(c.first(), c.last());
  const integer f = c.first();
  m(f) = 1.0;
  m(f + 1) = 1.0;
  for (integer i = a.first_row(); i < rhs_row(a); ++i) {
    const double a1 = std::abs(a(i, c(f)));
    if (!(a1 > tol)) continue;
    const double a2 = std::abs(a(i, c(f + 1)));
    // Dividing by the larger entry keeps the divisor above tol and the multiplier at most 1:
    // entries 2 and -4 give weights 1 and 0.5, and 2 - 2 = 0. Only magnitudes are used, so the
    // caller must have checked that the normals point opposite ways.
    if (a1 > a2)
      m(f) = a2 / a1;
    else
      m(f + 1) = a1 / a2;
    break;
  }
  return m;
}

vector inconsistent2d(const matrix& a, integer col, const integer_vector& c, double tol) {
  vector m(c.first(), c.last());
  const integer f = c.first(), r1 = a.first_row(), r2 = r1 + 1;
  const integer c1 = c(f), c2 = c(f + 1);
  m(f) = 1.0;
  m(f + 1) = 1.0;
  const double det = a(r1, c1) * a(r2, c2) - a(r2, c1) * a(r1, c2);
  // Solves m(f) c1 + m(f + 1) c2 = -col on the two coordinate rows. Normals (1, 0) and (0, 1)
  // against (-1, -1) give det 1 and multipliers 1 and 1.
  if (std::abs(det) > tol) {
    m(f) = (a(r1, c2) * a(r2, col) - a(r2, c2) * a(r1, col)) / det;
    m(f + 1) = (a(r2, c1) * a(r1, col) - a(r1, c1) * a(r2, col)) / det;
  }
  return m;
}

vector inconsistentnd(const matrix& a, integer k, integer r, const vector& m,
                      const integer_vector& c, integer col, double tol) {
  vector v(m.first(), m.last() + 1);
  const auto scaled_by_factor = [&](double s) {
    double sum = 0.0;
    for (integer i = m.first(); i <= m.last(); ++i) sum = sum + a(r, c(i)) * m(i);
    // The projected columns already have multiples of k mixed in; f is the total weight of k that
    // cancels row r. Dividing by it gives k the weight 1 that a certificate assumes.
    const double f = -(s + sum) / a(r, k);
    for (integer i = m.first(); i <= m.last(); ++i) v(i) = std::abs(f) > tol ? m(i) / f : m(i);
    return f;
  };
  // The parallel case of solve_intersect2d lists its own k with a multiplier, so col may already
  // be counted in the sum and then adds nothing more.
  if (!is_in(c, col)) {
    const double f = scaled_by_factor(a(r, col));
    v(v.last()) = std::abs(f) > tol ? 1.0 / f : 1.0;
  } else if (!is_all_in(c, col)) {
    scaled_by_factor(0.0);
  } else {
    // Indices that name nothing but col come from the zero-normal exit of solve, where m still
    // holds a point and no multipliers, so m is not read here.
    v(v.first()) = -a(r, k) / a(r, col);
  }
  return v;
}

void scale(matrix& a, integer col, double tol) {
  const double v = std::abs(a(pivot(a, col), col));
  if (!(v > tol)) return;
  for (integer i = a.first_row(); i <= a.last_row(); ++i) a(i, col) = a(i, col) / v;
}

void scale(matrix& a, double tol) {
  for (integer j = a.first_column(); j <= a.last_column(); ++j) scale(a, j, tol);
}

void center(matrix& a, const vector& x) {
  for (integer j = a.first_column(); j <= a.last_column(); ++j)
    a(rhs_row(a), j) = a(rhs_row(a), j) - evaluate(a, j, x);
}

matrix centered(const matrix& a, const vector& x) {
  matrix b = a;
  center(b, x);
  return b;
}

bool intersect2d(const matrix& a, integer i, integer j, double tol, vector& x) {
  const integer r1 = a.first_row(), r2 = r1 + 1, r3 = r1 + 2;
  const double det = a(r1, i) * a(r2, j) - a(r1, j) * a(r2, i);
  if (std::abs(det) <= tol) return true;
  x(x.first()) = (a(r3, i) * a(r2, j) - a(r3, j) * a(r2, i)) / det;
  x(x.first() + 1) = (a(r1, i) * a(r3, j) - a(r1, j) * a(r3, i)) / det;
  return false;
}

bool solve_intersect2d(const matrix& a, integer k, double tol, vector& x, integer_vector& indices) {
  for (integer& e : indices) e = 0;
  const integer f = indices.first(), first = a.first_column();
  bool found = false;
  integer j = first;
  while (!found && j < k) {
    if (!intersect2d(a, j, k, tol, x)) {
      const integer w = first_violated(a, first, k - 1, x, tol);
      // When j was reached by a violation, the previous intersection met everything before j, and
      // the part of line k that j allows starts here and leads away from it. An earlier w failing
      // here leaves no common part.
      if (w < j) {
        found = true;
        indices(f) = w;
        indices(f + 1) = j;
        x = inconsistent2d(a, k, indices, tol);
      } else if (w < k) {
        // The intersection lies on the line of j: it violates j only by a
        // rounding above tol, and taking j again would repeat this pass.
        require(w != j, "solve_intersect2d: an intersection violates its own line");
        j = w;
      } else {
        break;
      }
      continue;
    }
    // A parallel line facing the same way as k is skipped with x untouched; if every earlier line
    // is like that, the projection that solve passed in remains the answer.
    if (inner_product(a, k, j) >= -tol) {
      ++j;
      continue;
    }
    for (double& e : x) e = 0.0;
    for (integer i = a.first_row(); i < rhs_row(a); ++i) {
      const double aik = a(i, k);
      if (!(std::abs(aik) > tol)) continue;
      const integer xi = x.first() + (i - a.first_row());
      x(xi) = a(rhs_row(a), k) / aik;
      const double bk = a(rhs_row(a), k) / aik, bj = a(rhs_row(a), j) / a(i, j);
      // Here k and j bound one coordinate from opposite sides and d is the gap between the bounds:
      // k = (1, 0 | 3) and j = (-1, 0 | -1) ask for at least 3 and at most 1, so d = 2.
      const double d = aik > 0.0 ? bk - bj : bj - bk;
      if (d > tol) {
        found = true;
        indices(f) = j;
        indices(f + 1) = k;
        x = inconsistent2d(a, indices, tol);
      }
      break;
    }
    if (!found) ++j;
  }
  return found;
}

bool solve_intersectnd(const matrix& a, integer k, double tol, vector& x, integer_vector& indices) {
  const integer r = pivot(a, k);
  require(std::abs(a(r, k)) > tol,
          "solve_intersectnd: the normal of the inequality is zero at its pivot row");
  const matrix b = eliminate(a, k - 1, k, r, tol);
  vector y(x.first(), x.last() - 1);
  integer_vector sub(x.first(), x.last() - 1);
  // The projected columns keep their numbers up to k - 1, so a result of k means feasible and a
  // smaller one is the failing column, numbered as in a.
  const integer found = solve(b, tol, y, sub);
  if (found >= k) {
    x = back_substitute(a, k, r, y);
    return false;
  }
  for (integer i = sub.first(); i <= sub.last(); ++i) indices(i) = sub(i);
  indices(indices.last()) = found;
  x = inconsistentnd(a, k, r, y, sub, found, tol);
  return true;
}

bool solve_intersect(const matrix& a, integer k, double tol, vector& x, integer_vector& indices) {
  require(a.rows() >= 3, "solve_intersect: a system of one unknown has no intersection step");
  if (a.rows() == 3) return solve_intersect2d(a, k, tol, x, indices);
  return solve_intersectnd(a, k, tol, x, indices);
}

bool solve(const matrix& a, integer k, double tol, vector& x, integer_vector& indices) {
  require_point(a, x, indices);
  const double ip = inner_product(a, k, k);
  // ip is a squared length: with tol = 1e-8, a normal whose single nonzero entry is 1e-5 gives
  // 1e-10 and counts as zero. Such a column is passed over unless its right-hand side exceeds tol.
  if (std::abs(ip) <= tol) {
    if (!(a(rhs_row(a), k) > tol)) return false;
    for (integer& e : indices) e = k;
    return true;
  }
  if (k == a.first_column()) {
    // No earlier inequality needs keeping, so the old point is dropped for one on an axis: (2, 1 |
    // 6) gives (3, 0).
    for (double& e : x) e = 0.0;
    for (integer i = a.first_row(); i < rhs_row(a); ++i)
      if (std::abs(a(i, k)) > tol) {
        x(i) = a(rhs_row(a), k) / a(i, k);
        return false;
      }
    return true;
  }
  matrix c = a;
  if (!is_zero(x)) center(c, x);
  vector p(x.first(), x.last());
  const double factor = c(rhs_row(c), k) / inner_product(c, k, k);
  for (integer i = p.first(); i <= p.last(); ++i) p(i) = factor * c(i, k);
  if (first_violated(c, p, tol) > k) {
    vector q(x.first(), x.last());
    for (integer i = q.first(); i <= q.last(); ++i) q(i) = x(i) + p(i);
    // Adding x rounds again, so the moved point is tested on the uncentred system. The test covers
    // the columns after k too, and a failure there sends the step on to the intersection.
    if (satisfies(a, q, tol)) {
      x = q;
      return false;
    }
  }
  if (solve_intersect(c, k, tol, p, indices)) {
    // On failure p holds a certificate's multipliers, not a displacement, so it replaces x instead
    // of being added to it.
    x = p;
    return true;
  }
  for (integer i = x.first(); i <= x.last(); ++i) x(i) = x(i) + p(i);
  return false;
}

integer solve(const matrix& a, double tol, vector& x, integer_vector& indices) {
  require_point(a, x, indices);
  integer k = first_violated(a, x, tol);
  while (k <= a.last_column()) {
    if (solve(a, k, tol, x, indices)) return k;
    // A repair keeps the columns before k satisfied, so the search resumes after k and a column is
    // repaired at most once.
    k = first_violated(a, k + 1, a.last_column(), x, tol);
  }
  return a.last_column() + 1;
}

bool is_in(const integer_vector& v, integer a) {
  for (const integer e : v)
    if (e == a) return true;
  return false;
}

bool is_all_in(const integer_vector& v, integer a) {
  for (const integer e : v)
    if (e != a) return false;
  return true;
}

}  // namespace quellix::floating_linear_inequality_solvers

/*
 * Minimises a linear cost by moving between vertices, with leave_variable choosing an edge and
 * ratios finding the constraint that blocks it. The basis, the nonbasic list, x and the inverse
 * together describe one vertex, so an exchange has to change all four consistently. minimize
 * repeats the exchange with scratch storage, while pivoting does it once. feasible builds a
 * problem with one more variable through feasibility_model, runs minimize on it, then cuts the
 * result back to n dimensions.
 */
#include "polyhedral/polytopes/linear_minimization.hpp"

#include <cmath>
#include <utility>

#include "numbers/errors.hpp"

namespace quellix::linear_minimization {

namespace {

namespace bx = basis_exchanges;

// The shapes a step reads: A with rows 1..n and the constraints of the
// nonbasic list and basis, b over them, x and c 1..n, the inverse n by n.
void require_problem(integer n, const matrix& a, const vector& b, const matrix& inverse) {
  // The loops that follow index raw rows of the inverse from 0 and read a without checks, so these
  // ranges must be settled first.
  require(inverse.first_row() == 1 && inverse.last_row() == n && inverse.first_column() == 1 &&
              inverse.last_column() == n,
          "a basis inverse is indexed 1..n by 1..n");
  require(n == 0 || (a.first_row() <= 1 && n <= a.last_row()),
          "the constraint matrix lacks rows 1..n");
  (void)b;
}

void require_point(integer n, const vector& x) {
  require(n == 0 || (x.first() <= 1 && n <= x.last()), "a point lacks entries 1..n");
}

void require_constraint(const matrix& a, const vector& b, integer j) {
  require(a.first_column() <= j && j <= a.last_column() && b.contains(j), "no such constraint");
}

void require_labels(const integer_vector& labels, const matrix& a, const vector& b) {
  // Checking the labels once up front lets the inner loops use them as unchecked column numbers.
  for (const integer j : labels) require_constraint(a, b, j);
}

void shape(integer_vector& v, integer first, integer last) {
  // Storage is replaced when the range differs and otherwise kept with its old contents, so a
  // caller must write all entries afterwards. Keeping it is what lets a workspace be reused
  // without allocating.
  if (v.first() != first || v.last() != last) v = integer_vector(first, last);
}

void shape(vector& v, integer first, integer last) {
  if (v.first() != first || v.last() != last) v = vector(first, last);
}

// a_j . x over rows 1..n, without checks.
double dot(index n, const matrix& a, index j, const vector& x) {
  double s = 0.0;
  for (index i = 1; i <= n; ++i) s = s + a.unchecked(i, j) * x.unchecked(i);
  return s;
}

// The ratio test, with the position as the scan ended: p is valid, one past
// the last position (no block) or one before the first (stopped at a
// negative step); g is the fallback, or 0 when none was met.
struct ratio_test {
  integer p;
  double h;
  integer g;
  bool stopped;
};

// A step h along row k changes a_j . x by h times the rate d, so constraint j becomes tight at h =
// s / d, where s = b(j) - a_j . x. At a feasible point s <= 0, and a constraint with d < 0 then
// gives h >= 0. With b(j) = 2, a_j . x = 5 and d = -1.5, s is -3 and the edge is blocked at h = 2.
ratio_test ratios(const matrix& a, const matrix& inverse, const vector& b, const vector& x,
                  const integer_vector& nonbasic, integer k, double tol) {
  const integer n = inverse.last_row();
  require_problem(n, a, b, inverse);
  require_point(n, x);
  require(1 <= k && k <= n, "no such basis position");
  require_labels(nonbasic, a, b);
  // Starting one past the last position makes "nothing blocks" the result when no rate falls below
  // -tol.
  ratio_test r{nonbasic.last() + 1, 0.0, 0, false};
  bool have_p = false, have_g = false;
  const double* edge = inverse.row(k);
  for (integer i = nonbasic.first(); i <= nonbasic.last(); ++i) {
    const index j = nonbasic.unchecked(i);
    const double s = b.unchecked(j) - dot(n, a, j, x);
    double d = 0.0;
    for (index t = 1; t <= n; ++t) d = d + a.unchecked(t, j) * edge[t - 1];
    if (!have_g && std::abs(s) < tol && std::abs(d) < tol) {
      r.g = i;
      have_g = true;
    }
    if (d < -tol) {
      const double q = s / d;
      // The strict comparison keeps the earlier position on equal ratios; have_p lets the first
      // ratio in whatever its size, since h starts at 0.
      if (!have_p || q < r.h) {
        r.h = q;
        r.p = i;
        have_p = true;
      }
    }
    // A negative ratio needs s > 0, which means x already violates the constraint: s = 0.5 with d
    // = -1 gives -0.5. The scan then ends with p outside the list, and stopped tells this apart
    // from an unblocked edge.
    if (r.h < -tol) {
      r.p = nonbasic.first() - 1;
      r.stopped = true;
      break;
    }
  }
  // Puts g outside the list whatever its first index, so that valid rejects it in outcome.
  if (!have_g) r.g = nonbasic.first() - 1;
  return r;
}

bool valid(const integer_vector& nonbasic, integer p) {
  return nonbasic.first() <= p && p <= nonbasic.last();
}

// A blocking constraint takes precedence over a fallback. A stopped scan can still yield a
// fallback met earlier, which is why minimize looks at stopped separately.
entering outcome(const ratio_test& r, const integer_vector& nonbasic) {
  if (valid(nonbasic, r.p)) return {r.p, r.h, false};
  if (valid(nonbasic, r.g)) return {r.g, 0.0, true};
  return {r.p, 0.0, false};
}

// x + step times row k of the inverse into moved.
void move(integer n, const vector& x, double step, const matrix& inverse, integer k,
          vector& moved) {
  // The new point goes to a separate vector so that minimize can discard it if the inverse update
  // fails.
  shape(moved, 1, n);
  const double* edge = inverse.row(k);
  for (index i = 1; i <= n; ++i) moved.unchecked(i) = x.unchecked(i) + step * edge[i - 1];
}

}  // namespace

void complement(integer n, integer m, const integer_vector& basis, integer_vector& nonbasic) {
  require(n <= m, "more basis positions than constraints");
  shape(nonbasic, 1, m - n);
  integer p = 0;
  for (integer j = 1; j <= m; ++j) {
    if (is_in(n, basis, j)) continue;
    ++p;
    // This must precede the unchecked write below. With n = 2, m = 3 and basis (1, 1) there is
    // room for one number: 2 fills it, and 3 raises the error.
    require(p <= m - n, "a basis of repeated constraints");
    nonbasic.unchecked(p) = j;
  }
  require(p == m - n, "a basis of constraints outside 1..m");
}

integer_vector complement(integer n, integer m, const integer_vector& basis) {
  integer_vector nonbasic;
  complement(n, m, basis, nonbasic);
  return nonbasic;
}

integer leave_variable(const vector& c, const matrix& inverse, double tol) {
  const integer n = inverse.last_row();
  require(inverse.first_row() == 1 && inverse.first_column() == 1 && inverse.last_column() == n,
          "a basis inverse is indexed 1..n by 1..n");
  require_point(n, c);
  integer r = 0;
  double smallest = 0.0;
  for (index k = 1; k <= n; ++k) {
    const double* row = inverse.row(k);
    double s = 0.0;
    for (index t = 1; t <= n; ++t) s = s + row[t - 1] * c.unchecked(t);
    // The first multiplier is taken whatever its sign and later ones must be strictly smaller, so
    // (0.5, -2, -2) selects position 2. The sign is judged after the loop.
    if (r == 0 || s < smallest) {
      smallest = s;
      r = static_cast<integer>(k);
    }
  }
  // With n = 0 no position is selected, and the result is 0, optimal.
  return r != 0 && smallest < -tol ? r : 0;
}

entering enter_variable(const matrix& a, const matrix& inverse, const vector& b, const vector& x,
                        const integer_vector& nonbasic, integer k, double tol) {
  return outcome(ratios(a, inverse, b, x, nonbasic, k, tol), nonbasic);
}

pivot_outcome pivoting(integer n, integer m, const matrix& a, const vector& c, const vector& b,
                       matrix& inverse, vector& x, integer_vector& basis, integer_vector& nonbasic,
                       double tol) {
  require_problem(n, a, b, inverse);
  const integer k = leave_variable(c, inverse, tol);
  if (k == 0) return {true, false, false};
  const entering e = enter_variable(a, inverse, b, x, nonbasic, k, tol);
  // One past the end means an unblocked edge, hence unbounded; before the start means a stopped
  // scan, which ends the step without that claim.
  if (e.position > nonbasic.last()) return {true, true, false};
  if (e.position < nonbasic.first()) return {true, false, false};
  const integer j = nonbasic(e.position);
  nonbasic(e.position) = basis(k);
  basis(k) = j;
  // x moves along row k of the inverse as it stood before the exchange, so this has to run before
  // bx::update rewrites the inverse.
  for (integer i = 1; i <= n; ++i) x(i) = x(i) + e.step * inverse(k, i);
  const bool singular = bx::update(n, m, inverse, a, basis, k, j, tol);
  return {false, false, singular};
}

double eval(integer n, integer j, const matrix& a, const vector& x) {
  require(n == 0 || (a.first_row() <= 1 && n <= a.last_row() && a.first_column() <= j &&
                     j <= a.last_column()),
          "no such constraint");
  require_point(n, x);
  return dot(n, a, j, x);
}

double eval(integer n, const vector& c, const vector& x) {
  require_point(n, c);
  require_point(n, x);
  double s = 0.0;
  for (index i = 1; i <= n; ++i) s = s + c.unchecked(i) * x.unchecked(i);
  return s;
}

double eval(integer n, integer m, const matrix& a, const vector& b, const vector& c,
            const vector& x, vector& residuals) {
  shape(residuals, 1, m);
  // A negative residual marks a violated constraint; the sign is the reverse of the slack s in
  // ratios.
  for (integer j = 1; j <= m; ++j) residuals(j) = eval(n, j, a, x) - b(j);
  return eval(n, c, x);
}

bool valid_solution(integer n, const matrix& a, const vector& b, const vector& x, double tol) {
  // Negating >= makes a NaN activity count as a violation, which a plain < test would let through.
  for (integer j = b.first(); j <= b.last(); ++j)
    if (!(eval(n, j, a, x) >= b(j) - tol)) return false;
  return true;
}

bool is_in(integer n, const integer_vector& v, integer a) {
  // Reads positions 1..n even when v is longer. feasibility_model depends on this, because it
  // rewrites basis(n + 1) while still testing membership.
  for (integer i = 1; i <= n; ++i)
    if (v(i) == a) return true;
  return false;
}

bool minimum(const integer_vector& v, integer k, integer a) {
  // An entry equal to a also gives false; a vector with no position other than k gives true.
  for (integer i = v.first(); i <= v.last(); ++i)
    if (i != k && v(i) >= a) return false;
  return true;
}

void feasibility_model(integer n, integer m, const matrix& a, const vector& b,
                       integer_vector& basis, vector& x, matrix& a2, vector& b2, vector& c2) {
  a2 = matrix(1, n + 1, 1, m + 1);
  b2 = vector(1, m + 1);
  c2 = vector(1, n + 1);
  for (integer j = 1; j <= m; ++j) {
    b2(j) = b(j);
    for (integer i = 1; i <= n; ++i) a2(i, j) = a(i, j);
    // Basis constraints keep coefficient 0 for s, so they stay tight at x whatever value s takes.
    if (is_in(n, basis, j)) continue;
    a2(n + 1, j) = 1.0;
    const double v = b(j) - eval(n, j, a, x);
    // s grows to the largest shortfall: shortfalls 1, 3, 3 leave s = 3 with the second constraint
    // in the basis. That constraint is then exactly tight, since a_j . x + s = b(j). If nothing is
    // violated, s stays 0 and the caller's label m + 1 remains.
    if (v > x(n + 1)) {
      x(n + 1) = v;
      basis(n + 1) = j;
    }
  }
  a2(n + 1, m + 1) = 1.0;
  c2(n + 1) = 1.0;
}

void initialize(integer n, integer m, const matrix& a, const vector& b, const vector& x0,
                integer_vector& basis, matrix& extended, matrix& inverse, vector& rhs) {
  extended = matrix(1, n, 1, n + m);
  inverse = matrix(1, n, 1, n);
  rhs = vector(1, n + m);
  shape(basis, 1, n);
  // Label i is the bound on x(i), tight at x0, and constraint j of a gets label n + j. With n = 2
  // and x0(1) = 4, column 1 holds -1 in row 1 with right-hand side -4, and constraint 3 of a
  // becomes 5.
  for (integer i = 1; i <= n; ++i) {
    extended(i, i) = -1.0;
    inverse(i, i) = -1.0;
    rhs(i) = -x0(i);
    basis(i) = i;
  }
  for (integer j = 1; j <= m; ++j) {
    for (integer i = 1; i <= n; ++i) extended(i, n + j) = a(i, j);
    rhs(n + j) = b(j);
  }
}

bool minimize(integer n, integer m, const matrix& a, const vector& c, const vector& b, vector& x,
              matrix& inverse, integer_vector& basis, double tol, workspace& ws) {
  require_problem(n, a, b, inverse);
  require_point(n, x);
  require(basis.first() == 1 && basis.last() == n, "a basis is indexed 1..n");
  require_labels(basis, a, b);
  complement(n, m, basis, ws.nonbasic);
  integer_vector& nonbasic = ws.nonbasic;
  ws.visited.clear();
  // Recording the starting basis first lets a return to it be detected as well.
  ws.visited.revisits(basis, nonbasic);
  for (;;) {
    const integer k = leave_variable(c, inverse, tol);
    if (k == 0) return false;
    const ratio_test r = ratios(a, inverse, b, x, nonbasic, k, tol);
    const entering e = outcome(r, nonbasic);
    // With no position to exchange, the edge is unblocked unless the scan stopped on a negative
    // step.
    if (!valid(nonbasic, e.position)) return !r.stopped;
    const integer j = nonbasic.unchecked(e.position);
    // The move is computed while row k still holds the edge being followed; the update below
    // changes the inverse.
    move(n, x, e.step, inverse, k, ws.moved);
    // A failed update returns before the labels or x are touched. It counts as unbounded only for
    // a fallback from a full scan, where no constraint had a rate below -tol.
    if (bx::update(n, m, inverse, a, basis, k, j, tol, ws.update)) return e.fallback && !r.stopped;
    nonbasic.unchecked(e.position) = basis.unchecked(k);
    basis.unchecked(k) = j;
    for (index i = 1; i <= n; ++i) x.unchecked(i) = ws.moved.unchecked(i);
    // There are finitely many bases and a repeated one raises, so the loop cannot run forever.
    if (ws.visited.revisits(basis, nonbasic))
      throw constraint_error("minimize: an exchange came back to a basis visited before");
  }
}

bool minimize(integer n, integer m, const matrix& a, const vector& c, const vector& b, vector& x,
              matrix& inverse, integer_vector& basis, double tol) {
  workspace ws;
  return minimize(n, m, a, c, b, x, inverse, basis, tol, ws);
}

bool minimize(integer n, integer m, const matrix& a, const vector& c, const vector& b, vector& x,
              double tol) {
  integer_vector basis;
  matrix extended, inverse;
  vector rhs;
  // x serves both as the point that defines the added bounds and as the starting vertex, so it
  // must already satisfy the constraints of a.
  initialize(n, m, a, b, x, basis, extended, inverse, rhs);
  return minimize(n, n + m, extended, c, rhs, x, inverse, basis, tol);
}

bool feasible(integer n, integer m, const matrix& a, const vector& b, double tol, vector& x,
              matrix& inverse, integer_vector& basis) {
  matrix inv;
  integer_vector bas;
  if (bx::initial_basis(n, m, a, tol, inv, bas)) return true;
  vector x0(1, n + 1);
  const vector vertex = bx::solve(n, inv, b, bas);
  for (integer i = 1; i <= n; ++i) x0(i) = vertex(i);
  integer_vector eb(1, n + 1);
  for (integer i = 1; i <= n; ++i) eb(i) = bas(i);
  // Label m + 1 is the constraint s >= 0; feasibility_model replaces it here when some constraint
  // is violated at the vertex.
  eb(n + 1) = m + 1;
  matrix a2;
  vector b2, c2;
  feasibility_model(n, m, a, b, eb, x0, a2, b2, c2);
  matrix einv(1, n + 1, 1, n + 1);
  const integer q = eb(n + 1);
  // Extends the n by n inverse by one row and column instead of inverting again. The first n basis
  // columns have 0 in row n + 1, so the last entry of each row just has to cancel its product with
  // column q. For n = 1, inv = 0.5 and a_q = 3, the row is (0.5, -1.5), and its product with (3,
  // 1) is 0.
  for (integer r = 1; r <= n; ++r) {
    double s = 0.0;
    for (integer t = 1; t <= n; ++t) {
      einv(r, t) = inv(r, t);
      s = s + inv(r, t) * a2(t, q);
    }
    einv(r, n + 1) = -s;
  }
  einv(n + 1, n + 1) = 1.0;
  // The returned flag is not used: s >= 0 bounds the cost from below, and the s that remains
  // decides feasibility.
  if (x0(n + 1) > tol) minimize(n + 1, m + 1, a2, c2, b2, x0, einv, eb, tol);
  if (x0(n + 1) >= tol) return true;
  shape(x, 1, n);
  for (integer i = 1; i <= n; ++i) x(i) = x0(i);
  matrix cut(1, n, 1, n);
  shape(basis, 1, n);
  bool met = false;
  // Drops the position of s >= 0 and closes the gap: labels (2, m + 1, 5, 7) with n = 3 leave (2,
  // 5, 7), taken from positions 1, 3 and 4. Edges of the other positions keep s constant while
  // that constraint is in the basis, so their entry n + 1 is 0 and can be cut off.
  for (integer r = 1; r <= n; ++r) {
    met = met || eb(r) == m + 1;
    const integer from = met ? r + 1 : r;
    basis(r) = eb(from);
    for (integer t = 1; t <= n; ++t) cut(r, t) = einv(from, t);
  }
  inverse = std::move(cut);
  return false;
}

bool feasible(integer n, integer m, const matrix& a, const vector& b, double tol, vector& x) {
  matrix inverse;
  integer_vector basis;
  return feasible(n, m, a, b, tol, x, inverse, basis);
}

}  // namespace quellix::linear_minimization

#include "polyhedral/polytopes/floating_linear_inequalities.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "linear_algebra/givens_rotations.hpp"
#include "numbers/errors.hpp"

namespace quellix::floating_linear_inequalities {

namespace {

// The Euclidean norm of a sum of squares: 0 when the sum does not change 1.
double norm_of(double sum_of_squares) {
  return 1.0 + sum_of_squares == 1.0 ? 0.0 : std::sqrt(sum_of_squares);
}

double norm(const vector& v, index first, index last) {
  double sum = 0.0;
  for (index i = first; i <= last; ++i) sum += v.unchecked(i) * v.unchecked(i);
  return norm_of(sum);
}

// One call: the tableau t with rows 1..r and columns 1..l taking part, the
// right-hand side b, the column permutation and the coefficients x.
class search {
 public:
  search(matrix& t, integer lastcol, vector& b, double tol, workspace& w)
      : t_(t), b_(b), tol_(tol), r_(t.last_row()), l_(lastcol), w_(w) {}

  bool run(vector& solution, integer_vector& columns) {
    integer_vector& perm = w_.perm;
    for (index j = 1; j <= l_; ++j) perm.unchecked(j) = static_cast<integer>(j);
    if (initialize() && active_set(solution, columns) && reproduces(solution, columns)) return true;
    // The active-set search commits to its first pivot and judges a
    // candidate column by one row only, so it can miss a combination that
    // exists (or end on one with a negative coefficient): every answer but a
    // combination that reproduces b is decided again, by phase one of the
    // simplex method on the scaled data.
    if (!phase_one()) return false;
    basic_solution(solution, columns);
    return true;
  }

 private:
  double& t(index i, index j) { return t_.unchecked(i, j); }

  // The search after a successful first pivot: the pivots of the later
  // levels, the coefficients by back substitution and the final tests;
  // writes the outputs.
  bool active_set(vector& solution, integer_vector& columns) {
    bool result = true;
    if (norm(b_, 2, r_) > tol_) {
      index level = 0;
      result = 2 <= l_ && next(2, level);
      if (result) givens_rotations::solve(t_, b_, tol_, static_cast<integer>(level), w_.x, w_.work);
    }
    if (result && r_ > l_) result = norm(b_, l_ + 1, r_) < tol_;
    if (result && norm(w_.x, 1, r_) < tol_) result = norm(b_, 1, r_) < tol_;
    outputs(solution, columns);
    std::copy(w_.x.begin(), w_.x.end(), solution.begin());
    for (index j = 1; j <= l_ && j <= r_; ++j) columns.unchecked(j) = w_.perm.unchecked(j);
    return result;
  }

  // solution and columns over the rows 1..r.
  void outputs(vector& solution, integer_vector& columns) const {
    if (solution.first() != 1 || solution.last() != r_)
      solution = vector(1, static_cast<integer>(r_));
    if (columns.first() != 1 || columns.last() != r_)
      columns = integer_vector(1, static_cast<integer>(r_));
  }

  // Do the coefficients, all nonnegative up to tol, reproduce the scaled b
  // from the scaled columns within tol?
  bool reproduces(const vector& solution, const integer_vector& columns) const {
    const index pivots = std::min(l_, r_);
    for (index p = 1; p <= pivots; ++p)
      if (solution.unchecked(p) < -tol_) return false;
    double sum = 0.0;
    for (index i = 1; i <= r_; ++i) {
      double e = -w_.scaled_b.unchecked(i);
      for (index p = 1; p <= pivots; ++p)
        e += solution.unchecked(p) * w_.scaled.unchecked(i, columns.unchecked(p));
      sum += e * e;
    }
    return std::sqrt(sum) <= tol_;
  }

  // Phase one of the simplex method on the scaled columns S and b: the
  // rows of S x + s = b, signed so that their right-hand sides are
  // nonnegative, start on the artificial s, and the sum of the artificial
  // values is minimised, the entering and the leaving variable chosen by
  // the lowest index (Bland's rule, which cannot cycle). True when that sum
  // ends within tol: the residual of the combination found. Values at most
  // tol in magnitude count as zero, as everywhere in this module.
  bool phase_one() {
    matrix& d = w_.lp;  // rows 1..r, columns: x 1..l, s l+1..l+r, rhs
    const index n = l_ + r_, rhs = n + 1;
    vector& cost = w_.cost;  // the reduced costs, the negated sum at rhs
    for (index j = 1; j <= rhs; ++j) cost.unchecked(j) = 0.0;
    for (index i = 1; i <= r_; ++i) {
      const double sign = w_.scaled_b.unchecked(i) < 0.0 ? -1.0 : 1.0;
      for (index j = 1; j <= l_; ++j) d.unchecked(i, j) = sign * w_.scaled.unchecked(i, j);
      for (index j = l_ + 1; j <= n; ++j) d.unchecked(i, j) = j == l_ + i ? 1.0 : 0.0;
      d.unchecked(i, rhs) = sign * w_.scaled_b.unchecked(i);
      w_.basis.unchecked(i) = static_cast<integer>(l_ + i);
      for (index j = 1; j <= l_; ++j) cost.unchecked(j) -= d.unchecked(i, j);
      cost.unchecked(rhs) -= d.unchecked(i, rhs);
    }
    // Bland's rule ends after finitely many pivots; the bound only guards
    // against rounding, and the sum reached so far is then the answer.
    const index bound = 50 * (n + 1);
    for (index pivots = 0; pivots < bound; ++pivots) {
      index enter = 0;
      for (index j = 1; j <= n && enter == 0; ++j)
        if (cost.unchecked(j) < -tol_) enter = j;
      if (enter == 0) break;
      index leave = 0;
      double least = 0.0;
      for (index i = 1; i <= r_; ++i) {
        const double a = d.unchecked(i, enter);
        if (!(a > tol_)) continue;
        const double ratio = d.unchecked(i, rhs) / a;
        if (leave == 0 || ratio < least ||
            (ratio == least && w_.basis.unchecked(i) < w_.basis.unchecked(leave))) {
          leave = i;
          least = ratio;
        }
      }
      if (leave == 0) break;  // unbounded below, which the sum cannot be
      pivot(leave, enter);
    }
    return -cost.unchecked(l_ + r_ + 1) <= tol_;
  }

  // The pivot on d(row, column): column enters the basis in row.
  void pivot(index row, index column) {
    matrix& d = w_.lp;
    const index rhs = l_ + r_ + 1;
    const double a = d.unchecked(row, column);
    for (index j = 1; j <= rhs; ++j) d.unchecked(row, j) /= a;
    for (index i = 1; i <= r_; ++i) {
      const double f = d.unchecked(i, column);
      if (i == row || f == 0.0) continue;
      for (index j = 1; j <= rhs; ++j) d.unchecked(i, j) -= f * d.unchecked(row, j);
      d.unchecked(i, column) = 0.0;
    }
    const double f = w_.cost.unchecked(column);
    for (index j = 1; j <= rhs; ++j) w_.cost.unchecked(j) -= f * d.unchecked(row, j);
    w_.cost.unchecked(column) = 0.0;
    w_.basis.unchecked(row) = static_cast<integer>(column);
  }

  // The outputs of the basis that phase one ended on: the basic columns
  // with their values first, then the other columns with zero, as far as
  // there are positions.
  void basic_solution(vector& solution, integer_vector& columns) {
    outputs(solution, columns);
    for (double& e : solution) e = 0.0;
    const index positions = std::min(l_, r_);
    index p = 0;
    for (index i = 1; i <= r_; ++i) {
      const index j = w_.basis.unchecked(i);
      if (j > l_) continue;
      ++p;
      solution.unchecked(p) = w_.lp.unchecked(i, l_ + r_ + 1);
      columns.unchecked(p) = static_cast<integer>(j);
    }
    for (index j = 1; j <= l_ && p < positions; ++j) {
      bool basic = false;
      for (index i = 1; i <= r_ && !basic; ++i) basic = w_.basis.unchecked(i) == j;
      if (!basic) columns.unchecked(++p) = static_cast<integer>(j);
    }
  }

  // Every column divided by its norm, b by its own; norms that do not
  // change 1 leave their vector as it is.
  void scale() {
    for (index j = 1; j <= l_; ++j) {
      double sum = 0.0;
      for (index i = 1; i <= r_; ++i) sum += t(i, j) * t(i, j);
      const double n = norm_of(sum);
      if (n + 1.0 == 1.0) continue;
      for (index i = 1; i <= r_; ++i) t(i, j) /= n;
    }
    const double n = norm(b_, 1, r_);
    if (n + 1.0 == 1.0) return;
    for (index i = 1; i <= r_; ++i) b_.unchecked(i) /= n;
  }

  // The row i in s..r with the largest b(i)*t(i, j), the first on ties.
  index maximal_product(index j, index s) {
    index best = s;
    double largest = b_.unchecked(s) * t(s, j);
    for (index i = s + 1; i <= r_; ++i) {
      const double p = b_.unchecked(i) * t(i, j);
      if (p > largest) {
        largest = p;
        best = i;
      }
    }
    return best;
  }

  void interchange_columns(index a, index c) {
    for (index i = 1; i <= r_; ++i) std::swap(t(i, a), t(i, c));
  }

  void interchange_rows(index a, index c) {
    for (index j = 1; j <= l_; ++j) std::swap(t(a, j), t(c, j));
    std::swap(b_.unchecked(a), b_.unchecked(c));
  }

  // Zeroes the entries below t(k, k) that exceed tol by rotations of the
  // rows k..r over the columns k..l and of b.
  void rotate(index k) {
    const auto kk = static_cast<integer>(k);
    for (index i = k + 1; i <= r_; ++i) {
      if (!(std::fabs(t(i, k)) > tol_)) continue;
      const auto ii = static_cast<integer>(i);
      double c = 0.0, s = 0.0;
      givens_rotations::givens_factors(t_, kk, ii, c, s);
      givens_rotations::givens_rotation(t_, static_cast<integer>(l_), kk, ii, c, s);
      givens_rotations::givens_rotation(b_, kk, ii, c, s);
    }
  }

  // Would column j entering at position k with coefficient lambda keep the
  // coefficients of the triangle above it nonnegative?
  bool positive(index k, index j, double lambda) {
    vector& y = w_.y;
    y.unchecked(k) = lambda;
    for (index i = k - 1; i >= 1; --i) {
      double sum = 0.0;
      for (index l = i + 1; l <= k - 1; ++l) sum += t(i, l) * y.unchecked(l);
      y.unchecked(i) = (b_.unchecked(i) - sum - t(i, j) * lambda) / t(i, i);
      if (std::fabs(y.unchecked(i)) > tol_ && y.unchecked(i) < 0.0) return false;
    }
    return true;
  }

  // The first column j in start..l, with its row, that can enter at k.
  bool select_column(index k, index start, index& row, index& column) {
    for (index j = start; j <= l_; ++j) {
      const index p = maximal_product(j, k);
      if (b_.unchecked(p) * t(p, j) > tol_ && positive(k, j, b_.unchecked(p) / t(p, j))) {
        row = p;
        column = j;
        return true;
      }
    }
    return false;
  }

  // One pivot level from k on, with backtracking over the columns; level
  // becomes the last level pivoted when it succeeds. A failed deeper level
  // leaves its changes, and the search goes on after the column just tried.
  bool next(index k, index& level) {
    index start = k;
    for (;;) {
      index row = 0, column = 0;
      if (!select_column(k, start, row, column)) return false;
      if (column != k) {
        std::swap(w_.perm.unchecked(column), w_.perm.unchecked(k));
        interchange_columns(column, k);
      }
      if (row != k) interchange_rows(row, k);
      rotate(k);
      if (k == l_ || k == r_ || norm(b_, k + 1, r_) < tol_) {
        level = k;
        return true;
      }
      if (next(k + 1, level)) return true;
      start = column + 1;
    }
  }

  // The first pivot: the column with the largest inner product with b. The
  // scaled columns and b are kept for the checks after the search.
  bool initialize() {
    scale();
    for (index i = 1; i <= r_; ++i) {
      for (index j = 1; j <= l_; ++j) w_.scaled.unchecked(i, j) = t(i, j);
      w_.scaled_b.unchecked(i) = b_.unchecked(i);
    }
    vector& ip = w_.ip;
    for (index j = 1; j <= l_; ++j) {
      double sum = 0.0;
      for (index i = 1; i <= r_; ++i) sum += t(i, j) * b_.unchecked(i);
      ip.unchecked(j) = sum;
    }
    index ind = 1;
    for (index j = 2; j <= l_; ++j)
      if (ip.unchecked(j) > ip.unchecked(ind)) ind = j;
    for (double& e : w_.x) e = 0.0;
    if (!(ip.unchecked(ind) < 0.0) && std::fabs(ip.unchecked(ind)) >= tol_) {
      w_.perm.unchecked(1) = static_cast<integer>(ind);
      w_.perm.unchecked(ind) = 1;
      interchange_columns(1, ind);
      const index p = maximal_product(1, 1);
      if (p != 1) interchange_rows(1, p);
      rotate(1);
      // The coefficient of the pivot column; its diagonal entry has
      // magnitude 1 up to the entries at most tol left below it, and is
      // negative when none was rotated into a positive one.
      w_.x.unchecked(1) = b_.unchecked(1) / t(1, 1);
      return true;
    }
    return ind <= r_ && std::fabs(b_.unchecked(ind)) < tol_;
  }

  matrix& t_;
  vector& b_;
  const double tol_;
  const index r_, l_;
  workspace& w_;
};

}  // namespace

void workspace::shape(integer rows, integer columns) {
  if (perm.first() != 1 || perm.last() != columns) {
    perm = integer_vector(1, columns);
    ip = vector(1, columns);
  }
  if (x.first() != 1 || x.last() != rows) {
    x = vector(1, rows);
    y = vector(1, rows);
    scaled_b = vector(1, rows);
    basis = integer_vector(1, rows);
  }
  if (scaled.last_row() != rows || scaled.last_column() != columns)
    scaled = matrix(1, rows, 1, columns);
  if (lp.last_row() != rows || lp.last_column() != rows + columns + 1) {
    lp = matrix(1, rows, 1, rows + columns + 1);
    cost = vector(1, rows + columns + 1);
  }
}

bool complementary_slackness(matrix& tableau, integer lastcol, vector& b, double tol,
                             vector& solution, integer_vector& columns, workspace& w) {
  require(tableau.first_row() == 1 && tableau.first_column() == 1, "tableau not indexed from 1");
  require(tableau.last_row() >= 1 && 1 <= lastcol && lastcol <= tableau.last_column(),
          "tableau without a row or a column taking part");
  require(b.first() == 1 && b.last() == tableau.last_row(),
          "right-hand side not over the rows of the tableau");
  w.shape(tableau.last_row(), lastcol);
  return search(tableau, lastcol, b, tol, w).run(solution, columns);
}

bool complementary_slackness(matrix& tableau, integer lastcol, vector& b, double tol,
                             vector& solution, integer_vector& columns) {
  workspace w;
  return complementary_slackness(tableau, lastcol, b, tol, solution, columns, w);
}

bool complementary_slackness(matrix& tableau, vector& b, double tol, vector& solution,
                             integer_vector& columns) {
  return complementary_slackness(tableau, tableau.last_column(), b, tol, solution, columns);
}

}  // namespace quellix::floating_linear_inequalities

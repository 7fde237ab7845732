// Feasibility by complementary slackness: the cases of its design (zero
// right-hand side, an unreachable one without a pivot, one column, more
// rows than columns), and against Farkas certificates on random tableaux:
// b = T x with x >= 0 is found with a combination that reproduces b, and b
// separated from the columns by some y is never found.
#include <cmath>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "polyhedral_test_helpers.hpp"
#include "root_counts/polyhedral/floating_linear_inequalities.hpp"

namespace quellix_test {
namespace {

namespace fli = quellix::floating_linear_inequalities;
using fmatrix = quellix::standard_floating_matrices::matrix;
using fvector = quellix::standard_floating_vectors::vector;
using quellix::test_support::seeded_random;

constexpr double tol = 1.0E-8;

fmatrix tableau(integer rows, integer columns, const std::vector<double>& by_rows) {
  return matrix_by_rows<fmatrix>(rows, columns, by_rows);
}

fvector rhs(const std::vector<double>& b) {
  fvector v(1, static_cast<integer>(b.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = b[static_cast<std::size_t>(i - 1)];
  return v;
}

// The test on copies of t and b.
bool feasible(const fmatrix& t, const fvector& b, fvector& solution, ivector& columns) {
  fmatrix tc = t;
  fvector bc = b;
  return fli::complementary_slackness(tc, bc, tol, solution, columns);
}

// t with every column divided by its Euclidean norm, as the test scales it.
fmatrix scaled_columns(const fmatrix& t) {
  fmatrix s = t;
  for (integer j = 1; j <= t.last_column(); ++j) {
    double sum = 0.0;
    for (integer i = 1; i <= t.last_row(); ++i) sum += t(i, j) * t(i, j);
    for (integer i = 1; i <= t.last_row(); ++i) s(i, j) = t(i, j) / std::sqrt(sum);
  }
  return s;
}

TEST(floating_linear_inequalities, zero_right_hand_side_gives_true_with_zero_solution) {
  const fmatrix t = tableau(2, 2, {1, 2, 3, -4});
  fvector solution = rhs({7, 7});
  ivector columns;
  EXPECT_TRUE(feasible(t, rhs({0, 0}), solution, columns));
  EXPECT_EQ(solution(1), 0.0);
  EXPECT_EQ(solution(2), 0.0);
}

TEST(floating_linear_inequalities, unreachable_downward_side_is_false_without_a_pivot) {
  // Every column has a nonnegative last entry (one of them zero), so no
  // nonnegative combination reaches (0, 0, -1); the tableau comes back only
  // scaled: no interchange, no rotation.
  const fmatrix t = tableau(3, 3, {1, -2, 0, 3, 1, -1, 2, 0, 5});
  fmatrix tc = t;
  fvector b = rhs({0, 0, -1});
  fvector solution = rhs({9, 9, 9});
  ivector columns = vec({9, 9, 9});
  EXPECT_FALSE(fli::complementary_slackness(tc, b, tol, solution, columns));
  const fmatrix s = scaled_columns(t);
  for (integer i = 1; i <= 3; ++i)
    for (integer j = 1; j <= 3; ++j) EXPECT_EQ(tc(i, j), s(i, j)) << i << "," << j;
  EXPECT_EQ(b(3), -1.0);
}

TEST(floating_linear_inequalities, a_failed_first_step_writes_no_output) {
  // One column whose inner product with b is negative, and b(1) nonzero.
  const fmatrix t = tableau(2, 1, {-1, 0});
  fvector solution = rhs({9, 9});
  ivector columns = vec({9, 9});
  EXPECT_FALSE(feasible(t, rhs({1, 0}), solution, columns));
  EXPECT_EQ(solution(1), 9.0);
  EXPECT_EQ(columns(1), 9);
}

TEST(floating_linear_inequalities, single_column_must_reproduce_b) {
  fvector solution;
  ivector columns;
  const fmatrix t = tableau(2, 1, {1, 0});
  EXPECT_FALSE(feasible(t, rhs({1, 1}), solution, columns));
  EXPECT_FALSE(feasible(t, rhs({-1, 0}), solution, columns));
  EXPECT_TRUE(feasible(t, rhs({3, 0}), solution, columns));
  EXPECT_EQ(columns(1), 1);
  EXPECT_NEAR(solution(1), 1.0, 1e-12);  // of the scaled column and b
  // a column of negative entry: the coefficient is still positive
  EXPECT_TRUE(feasible(tableau(2, 1, {-1, 0}), rhs({-2, 0}), solution, columns));
  EXPECT_NEAR(solution(1), 1.0, 1e-12);
}

TEST(floating_linear_inequalities, more_rows_than_columns_need_b_zero_below_lastcol) {
  const fmatrix t = tableau(3, 2, {1, 0, 0, 1, 0, 0});
  fvector solution;
  ivector columns;
  EXPECT_TRUE(feasible(t, rhs({1, 1, 0}), solution, columns));
  EXPECT_FALSE(feasible(t, rhs({1, 1, 1}), solution, columns));
  EXPECT_FALSE(feasible(t, rhs({1, -1, 0}), solution, columns));
}

TEST(floating_linear_inequalities, columns_after_lastcol_are_ignored) {
  // Column 2 would reach b, but only column 1 takes part.
  fmatrix t = tableau(2, 2, {1, 0, 0, 1});
  fvector b = rhs({0, 1});
  fvector solution;
  ivector columns;
  EXPECT_FALSE(fli::complementary_slackness(t, 1, b, tol, solution, columns));
  fmatrix t2 = tableau(2, 2, {1, 0, 0, 1});
  fvector b2 = rhs({0, 1});
  EXPECT_TRUE(fli::complementary_slackness(t2, 2, b2, tol, solution, columns));
}

TEST(floating_linear_inequalities, bad_ranges_raise) {
  fmatrix t(0, 1, 1, 2);
  fvector b(0, 1), solution;
  ivector columns;
  EXPECT_THROW(fli::complementary_slackness(t, b, tol, solution, columns),
               quellix::constraint_error);
  fmatrix u(1, 2, 1, 2);
  fvector c(1, 3);
  EXPECT_THROW(fli::complementary_slackness(u, c, tol, solution, columns),
               quellix::constraint_error);
  fvector d(1, 2);
  EXPECT_THROW(fli::complementary_slackness(u, 0, d, tol, solution, columns),
               quellix::constraint_error);
}

// Random tableaux against Farkas: a b separated from the columns by some y
// (y.b < 0 <= y.column) is never reached; every true answer comes with
// nonnegative coefficients that reproduce b; and with at most two rows,
// where the search is complete, every b = T x with x >= 0 is reached. (With
// three rows and more the first pivot is never undone and the search may
// miss a combination that exists.)
TEST(floating_linear_inequalities, random_systems_against_farkas_certificates) {
  seeded_random rnd(20261215);
  fli::workspace w;
  int reached = 0;
  for (int trial = 0; trial < 600; ++trial) {
    const integer rows = 1 + rnd.below(5);
    const integer cols = 1 + rnd.below(6);
    fmatrix t(1, rows, 1, cols);
    for (integer i = 1; i <= rows; ++i)
      for (integer j = 1; j <= cols; ++j) t(i, j) = rnd.uniform();
    fvector b(1, rows);
    const bool separated = rnd.below(2) == 0;
    if (separated) {
      // columns reflected to the nonnegative side of y, b moved to the
      // negative side
      fvector y(1, rows);
      double yy = 0.0;
      for (integer i = 1; i <= rows; ++i) y(i) = rnd.uniform(), yy += y(i) * y(i);
      for (integer j = 1; j <= cols; ++j) {
        double yt = 0.0;
        for (integer i = 1; i <= rows; ++i) yt += y(i) * t(i, j);
        if (yt < 0.0)
          for (integer i = 1; i <= rows; ++i) t(i, j) -= 2.0 * yt / yy * y(i);
      }
      double yb = 0.0;
      for (integer i = 1; i <= rows; ++i) b(i) = rnd.uniform(), yb += y(i) * b(i);
      const double shift = yb + 0.25 * std::sqrt(yy);  // y.b becomes -|y|/4
      for (integer i = 1; i <= rows; ++i) b(i) -= shift / yy * y(i);
    } else {
      // some coefficients zero, the others in [0.5, 1.5), one of them 1
      std::vector<double> x(static_cast<std::size_t>(cols) + 1, 0.0);
      for (integer j = 1; j <= cols; ++j)
        x[static_cast<std::size_t>(j)] = rnd.below(3) == 0 ? 0.0 : rnd.uniform(0.5, 1.5);
      x[static_cast<std::size_t>(1 + rnd.below(cols))] = 1.0;
      for (integer i = 1; i <= rows; ++i)
        for (integer j = 1; j <= cols; ++j) b(i) += t(i, j) * x[static_cast<std::size_t>(j)];
    }
    fmatrix tc = t;
    fvector bc = b, solution;
    ivector columns;
    const bool found = fli::complementary_slackness(tc, cols, bc, tol, solution, columns, w);
    if (separated) {
      EXPECT_FALSE(found) << "trial " << trial;
      continue;
    }
    if (rows <= 2) {
      EXPECT_TRUE(found) << "trial " << trial;
    }
    if (!found) continue;
    ++reached;
    // The coefficients belong to the scaled columns and the scaled b.
    const fmatrix s = scaled_columns(t);
    double bnorm = 0.0;
    for (integer i = 1; i <= rows; ++i) bnorm += b(i) * b(i);
    bnorm = std::sqrt(bnorm);
    for (integer i = 1; i <= rows; ++i) {
      double sum = 0.0;
      for (integer p = 1; p <= cols && p <= rows; ++p) {
        if (solution(p) == 0.0) continue;
        EXPECT_GE(solution(p), -tol) << "trial " << trial;
        sum += solution(p) * s(i, columns(p));
      }
      EXPECT_NEAR(sum, b(i) / bnorm, 1e-7) << "trial " << trial << " row " << i;
    }
  }
  EXPECT_GT(reached, 200);
}

}  // namespace
}  // namespace quellix_test

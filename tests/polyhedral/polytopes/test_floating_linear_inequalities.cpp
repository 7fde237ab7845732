// Feasibility by complementary slackness: the cases of its design (zero
// right-hand side, an unreachable one without a pivot, one column, more
// rows than columns), against Farkas certificates on random tableaux (b =
// T x with x >= 0 is found with a combination that reproduces b, and b
// separated from the columns by some y is never found), and against an
// exact decision on small integer systems, degenerate ones included, for
// the floating test and its integer wrapper.
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/floating_linear_inequalities.hpp"
#include "polyhedral/polytopes/integer_linear_inequalities.hpp"

namespace quellix_test {
namespace test_floating_linear_inequalities {

namespace fli = quellix::floating_linear_inequalities;
using fmatrix = quellix::standard_floating_matrices::matrix;
using fvector = quellix::standard_floating_vectors::vector;
using imatrix = quellix::standard_integer_matrices::matrix;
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

// The coefficients of a true answer: nonnegative up to tol, of columns
// 1..lastcol, and reproducing the scaled b from the scaled columns of t.
void expect_combination(const fmatrix& t, integer lastcol, const fvector& b,
                        const fvector& solution, const ivector& columns, double accuracy,
                        const std::string& context) {
  const fmatrix s = scaled_columns(t);
  double bnorm = 0.0;
  for (integer i = 1; i <= b.last(); ++i) bnorm += b(i) * b(i);
  bnorm = std::sqrt(bnorm);
  for (integer i = 1; i <= b.last(); ++i) {
    double sum = 0.0;
    for (integer p = 1; p <= lastcol && p <= b.last(); ++p) {
      if (solution(p) == 0.0) continue;
      EXPECT_GE(solution(p), -tol) << context;
      if (columns(p) < 1 || columns(p) > lastcol) {
        ADD_FAILURE() << context << ": position " << p << " holds column " << columns(p);
        return;
      }
      sum += solution(p) * s(i, columns(p));
    }
    EXPECT_NEAR(sum, bnorm == 0.0 ? 0.0 : b(i) / bnorm, accuracy) << context << " row " << i;
  }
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

// Combinations that a search committed to its first pivots, judging a
// column by one row, misses: a square system whose one solution is
// positive, and columns opposite to each other.
TEST(floating_linear_inequalities, combinations_that_a_greedy_search_misses) {
  struct row {
    const char* name;
    integer rows, columns;
    std::vector<double> t, b;
  };
  const std::vector<row> rows = {
      {"x = (2, 1, 2) of a nonsingular matrix", 3, 3, {1, -1, -1, -1, 1, 2, 2, 0, -2}, {-1, 3, 0}},
      {"x = (1, 0, 1, 1) with columns 1 and 2 opposite",
       3,
       4,
       {0, 0, 1, -1, -1, 1, 0, 1, -1, 1, 1, 1},
       {0, 0, 1}},
  };
  for (const row& r : rows) {
    const fmatrix t = tableau(r.rows, r.columns, r.t);
    const fvector b = rhs(r.b);
    fvector solution;
    ivector columns;
    ASSERT_TRUE(feasible(t, b, solution, columns)) << r.name;
    expect_combination(t, r.columns, b, solution, columns, 1e-9, r.name);
  }
}

// Random tableaux against Farkas: a b separated from the columns by some y
// (y.b < 0 <= y.column) is never reached; every true answer comes with
// nonnegative coefficients that reproduce b; and every b = T x with x >= 0
// is reached.
TEST(floating_linear_inequalities, random_systems_against_farkas_certificates) {
  seeded_random rnd(20261215);
  fli::workspace w;
  int reached = 0;
  for (int trial = 0; trial < quellix::test_support::rounds(600); ++trial) {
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
    EXPECT_TRUE(found) << "trial " << trial;
    if (!found) continue;
    ++reached;
    expect_combination(t, cols, b, solution, columns, 1e-7, "trial " + std::to_string(trial));
  }
  EXPECT_GT(reached, 200);
}

// An exact decision of A x = b, x >= 0, for small integer data, independent
// of the search: by Caratheodory, b is a nonnegative combination of the
// columns exactly when it is one of some linearly independent columns, so
// every set of at most as many columns as rows is tried by exact rational
// elimination.
class exact_cone {
 public:
  using table = std::vector<std::vector<long long>>;  // by rows

  // Is b a nonnegative combination of the columns of a (rows by columns)?
  static bool contains(const table& a, const std::vector<long long>& b) {
    const std::size_t rows = a.size(), cols = a.empty() ? 0 : a[0].size();
    for (unsigned set = 0; set < (1u << cols); ++set) {
      std::vector<std::size_t> chosen;
      for (std::size_t j = 0; j < cols; ++j)
        if (set & (1u << j)) chosen.push_back(j);
      if (chosen.size() > rows) continue;
      if (combination_of(a, b, chosen)) return true;
    }
    return false;
  }

 private:
  __extension__ using int128 = __int128;

  // Fractions of 128-bit integers, denominator positive, in lowest terms.
  struct fraction {
    int128 n = 0, d = 1;
    static int128 gcd(int128 x, int128 y) {
      if (x < 0) x = -x;
      if (y < 0) y = -y;
      while (y != 0) x = std::exchange(y, x % y);
      return x;
    }
    static fraction make(int128 n, int128 d) {
      if (d < 0) n = -n, d = -d;
      const int128 g = gcd(n, d);
      return g > 1 ? fraction{n / g, d / g} : fraction{n, d};
    }
    fraction operator-(const fraction& o) const { return make(n * o.d - o.n * d, d * o.d); }
    fraction operator*(const fraction& o) const { return make(n * o.n, d * o.d); }
    fraction operator/(const fraction& o) const { return make(n * o.d, d * o.n); }
  };

  // Is b = sum of x_j a_j over the chosen columns, with independent
  // columns and every x_j >= 0?
  static bool combination_of(const table& a, const std::vector<long long>& b,
                             const std::vector<std::size_t>& chosen) {
    const std::size_t rows = a.size(), k = chosen.size();
    std::vector<std::vector<fraction>> m(rows, std::vector<fraction>(k + 1));
    for (std::size_t i = 0; i < rows; ++i) {
      for (std::size_t c = 0; c < k; ++c) m[i][c] = {a[i][chosen[c]], 1};
      m[i][k] = {b[i], 1};
    }
    // Gauss-Jordan elimination; every chosen column must get a pivot.
    for (std::size_t c = 0; c < k; ++c) {
      std::size_t p = c;
      while (p < rows && m[p][c].n == 0) ++p;
      if (p == rows) return false;  // dependent columns
      std::swap(m[p], m[c]);
      for (std::size_t i = 0; i < rows; ++i) {
        if (i == c || m[i][c].n == 0) continue;
        const fraction f = m[i][c] / m[c][c];
        for (std::size_t e = c; e <= k; ++e) m[i][e] = m[i][e] - f * m[c][e];
      }
    }
    for (std::size_t i = k; i < rows; ++i)
      if (m[i][k].n != 0) return false;  // b outside the span
    for (std::size_t c = 0; c < k; ++c)
      if ((m[c][k] / m[c][c]).n < 0) return false;
    return true;
  }
};

// Small integer systems of the kinds the callers make, degenerate ones
// among them: b the image of some x >= 0 with zeros in it, b at random, b
// zero, columns repeated or negated, a row that depends on the others, and
// the downward b = (0, ..., 0, -1) of the pruning.
enum class system_kind { image, random_rhs, zero_rhs, twin_columns, dependent_rows, downward };

struct integer_system {
  exact_cone::table a;
  std::vector<long long> b;
};

integer_system random_integer_system(seeded_random& rnd, system_kind kind) {
  const std::size_t rows = static_cast<std::size_t>(1 + rnd.below(5));
  const std::size_t cols = static_cast<std::size_t>(1 + rnd.below(8));
  integer_system s{exact_cone::table(rows, std::vector<long long>(cols)),
                   std::vector<long long>(rows, 0)};
  for (auto& row : s.a)
    for (auto& e : row) e = rnd.below(3) == 0 ? 0 : rnd.between(-2, 2);
  if (kind == system_kind::twin_columns)
    for (std::size_t j = 1; j < cols; ++j) {
      if (rnd.below(2) == 0) continue;
      const std::size_t from = static_cast<std::size_t>(rnd.below(static_cast<int>(j)));
      const long long sign = rnd.below(2) == 0 ? 1 : -1;
      for (auto& row : s.a) row[j] = sign * row[from];
    }
  if (kind == system_kind::dependent_rows && rows >= 2)
    for (std::size_t j = 0; j < cols; ++j)
      s.a[rows - 1][j] = s.a[0][j] + (rows >= 3 ? s.a[1][j] : 0);
  // twin columns and dependent rows take an image half of the time
  const bool either = kind == system_kind::twin_columns || kind == system_kind::dependent_rows;
  const bool image = kind == system_kind::image || (either && rnd.below(2) == 0);
  if (image) {
    for (std::size_t j = 0; j < cols; ++j) {
      const long long x = rnd.below(2) == 0 ? 0 : rnd.between(1, 3);
      for (std::size_t i = 0; i < rows; ++i) s.b[i] += s.a[i][j] * x;
    }
  } else if (kind == system_kind::downward) {
    s.b[rows - 1] = -1;
  } else if (kind != system_kind::zero_rhs) {
    for (auto& e : s.b) e = rnd.between(-3, 3);
    if (kind == system_kind::dependent_rows && rows >= 2 && rnd.below(2) == 0)
      s.b[rows - 1] = s.b[0] + (rows >= 3 ? s.b[1] : 0);
  }
  return s;
}

std::string text_of(const integer_system& s) {
  std::string t;
  for (std::size_t i = 0; i < s.a.size(); ++i) {
    for (const long long e : s.a[i]) t += std::to_string(e) + " ";
    t += "| " + std::to_string(s.b[i]) + "\n";
  }
  return t;
}

TEST(floating_linear_inequalities, small_integer_systems_against_an_exact_decision) {
  namespace ili = quellix::integer_linear_inequalities;
  seeded_random rnd(20261216);
  fli::workspace w;
  ili::workspace iw;
  const std::vector<system_kind> kinds = {system_kind::image,          system_kind::random_rhs,
                                          system_kind::zero_rhs,       system_kind::twin_columns,
                                          system_kind::dependent_rows, system_kind::downward};
  int feasible_count = 0, infeasible_count = 0;
  for (int trial = 0; trial < quellix::test_support::rounds(3000); ++trial) {
    const system_kind kind = kinds[static_cast<std::size_t>(trial) % kinds.size()];
    const integer_system s = random_integer_system(rnd, kind);
    const bool expected = exact_cone::contains(s.a, s.b);
    (expected ? feasible_count : infeasible_count) += 1;
    const integer rows = static_cast<integer>(s.a.size());
    const integer cols = static_cast<integer>(s.a[0].size());
    // One extra column after lastcol, equal to b, which must not be read.
    fmatrix t(1, rows, 1, cols + 1);
    fvector b(1, rows);
    imatrix it(1, rows, 1, cols + 2);
    for (integer i = 1; i <= rows; ++i) {
      const auto& row = s.a[static_cast<std::size_t>(i - 1)];
      const long long bi = s.b[static_cast<std::size_t>(i - 1)];
      for (integer j = 1; j <= cols; ++j) {
        t(i, j) = static_cast<double>(row[static_cast<std::size_t>(j - 1)]);
        it(i, j) = static_cast<integer>(row[static_cast<std::size_t>(j - 1)]);
      }
      t(i, cols + 1) = b(i) = static_cast<double>(bi);
      it(i, cols + 1) = it(i, cols + 2) = static_cast<integer>(bi);
    }
    const fmatrix original = t;
    const fvector b0 = b;
    fvector solution;
    ivector columns;
    const bool found = fli::complementary_slackness(t, cols, b, tol, solution, columns, w);
    EXPECT_EQ(found, expected) << "trial " << trial << "\n" << text_of(s);
    EXPECT_EQ(ili::integer_complementary_slackness(it, cols, iw), expected)
        << "trial " << trial << " (integer tableau)\n"
        << text_of(s);
    if (found && expected)
      expect_combination(original, cols, b0, solution, columns, 1e-7,
                         "trial " + std::to_string(trial) + "\n" + text_of(s));
  }
  EXPECT_GT(feasible_count, 600);
  EXPECT_GT(infeasible_count, 600);
}

}  // namespace test_floating_linear_inequalities
}  // namespace quellix_test

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../common/allocation_counting.hpp"
#include "linear_algebra/multprec_complex_linear_solvers.hpp"
#include "numbers/text_files.hpp"

namespace test_multprec_complex_linear_solvers {

using namespace quellix;
using namespace quellix::multprec_complex_linear_solvers;
namespace mc = multprec_complex_numbers;
namespace mf = multprec_floating_numbers;
using pivots_t = standard_integer_vectors::vector;

complex_number z(double re, double im = 0.0) { return mc::create(mf::create(re), mf::create(im)); }

matrix make(const std::vector<std::vector<double>>& rows) {
  const integer n = static_cast<integer>(rows.size()), m = static_cast<integer>(rows[0].size());
  matrix a(1, n, 1, m);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= m; ++j) a(i, j) = z(rows[i - 1][j - 1]);
  return a;
}
vector make_vector(const std::vector<double>& entries) {
  vector v(1, static_cast<integer>(entries.size()));
  for (integer i = 1; i <= v.last(); ++i) v(i) = z(entries[i - 1]);
  return v;
}
double re(const complex_number& c) { return mf::round(c.re); }
double im(const complex_number& c) { return mf::round(c.im); }

TEST(MultprecLinearSolvers, SolvesTheTwoByTwoSystem) {
  matrix a = make({{1, 2}, {3, 4}});
  pivots_t ipvt(1, 2);
  integer info = -1;
  lufac(a, 2, ipvt, info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(ipvt(1), 2);
  EXPECT_EQ(ipvt(2), 2);
  vector b = make_vector({5, 6});
  lusolve(a, 2, ipvt, b);
  EXPECT_NEAR(re(b(1)), -4.0, 1e-14);
  EXPECT_NEAR(re(b(2)), 4.5, 1e-14);
  EXPECT_EQ(im(b(1)), 0.0);
  matrix c = make({{1, 2}, {3, 4}});
  floating_number rcond;
  lufco(c, 2, ipvt, rcond);
  EXPECT_NEAR(mf::round(rcond), 5.0 / 87.0, 1e-14);
  EXPECT_EQ(ipvt(1), 2);
}

// norm1, lufac and estco in turn give lufco's estimate, number for number;
// the 1-norm is the largest column sum of sizes.
TEST(MultprecLinearSolvers, NormFactorAndEstimateAreLufco) {
  const std::vector<std::vector<std::vector<double>>> examples = {
      {{1, 2}, {3, 4}},
      {{2, -1, 0.5}, {0.25, 3, -2}, {1, 1, 1}},
      {{1, 1}, {1, 1}},
      {{0, 0}, {0, 0}},
  };
  for (const auto& rows : examples) {
    matrix a = make(rows), b = a;
    const integer n = a.last_row();
    double largest = 0.0;
    for (integer j = 1; j <= n; ++j) {
      double sum = 0.0;
      for (integer i = 1; i <= n; ++i) sum += std::fabs(rows[i - 1][j - 1]);
      largest = std::max(largest, sum);
    }
    const floating_number anorm = norm1(a);
    EXPECT_EQ(mf::round(anorm), largest);
    pivots_t p1(1, n), p2(1, n);
    floating_number expected, rcond;
    lufco(a, n, p1, expected);
    integer info = 0;
    lufac(b, n, p2, info);
    estco(b, n, p2, anorm, rcond);
    EXPECT_TRUE(mf::equal(rcond, expected)) << n;
  }
  matrix a = make({{1, 2}, {3, 4}});
  pivots_t bad(1, 2);
  bad(1) = 3;
  bad(2) = 2;
  floating_number rcond;
  EXPECT_THROW(estco(a, 2, bad, norm1(a), rcond), constraint_error);
}

TEST(MultprecLinearSolvers, ConditionEstimates) {
  struct example {
    std::vector<std::vector<double>> rows;
    double rcond;
  };
  const example examples[] = {
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1.0},
      {{{2, 0}, {0, 1}}, 0.6},
      {{{1, 1}, {1, 1}}, 0.0},  // through the zero pivot, scaled by |A(2, 2)| = 0
      {{{0, 0}, {0, 0}}, 0.0},
  };
  for (const auto& ex : examples) {
    matrix a = make(ex.rows);
    const integer n = a.last_row();
    pivots_t ipvt(1, n);
    floating_number rcond;
    lufco(a, n, ipvt, rcond);
    EXPECT_NEAR(mf::round(rcond), ex.rcond, 1e-14) << n;
  }
  // The ones: the factored form is lufac's, with its zero last pivot.
  matrix ones = make({{1, 1}, {1, 1}}), copy = ones;
  pivots_t p1(1, 2), p2(1, 2);
  floating_number rcond;
  integer info = 0;
  lufco(ones, 2, p1, rcond);
  lufac(copy, 2, p2, info);
  EXPECT_EQ(info, 2);
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_EQ(p1(i), p2(i));
    for (integer j = 1; j <= 2; ++j) EXPECT_TRUE(mc::equal(ones(i, j), copy(i, j)));
  }
}

TEST(MultprecLinearSolvers, TheNormReadsOnlyTheLeadingBlock) {
  matrix big = make({{1, 2, 1e6}, {3, 4, 0}, {1e6, 1e6, 1e6}});
  pivots_t ipvt(5, 6);  // written from its first index on
  floating_number rcond;
  lufco(big, 2, ipvt, rcond);
  EXPECT_NEAR(mf::round(rcond), 5.0 / 87.0, 1e-14);
  EXPECT_EQ(ipvt(5), 2);
  EXPECT_EQ(ipvt(6), 2);
  EXPECT_EQ(re(big(3, 3)), 1e6);
}

TEST(MultprecLinearSolvers, ZeroPivotsAreReportedAndSkipped) {
  matrix a = make({{0, 1, 2}, {0, 3, 1}, {0, 1, 1}});
  pivots_t ipvt(1, 3);
  integer info = 0;
  lufac(a, 3, ipvt, info);
  EXPECT_EQ(info, 1);
  EXPECT_EQ(ipvt(1), 1);
  EXPECT_EQ(ipvt(2), 2);  // |3| is the largest of column 2 below row 1
  EXPECT_EQ(ipvt(3), 3);
  EXPECT_EQ(re(a(1, 1)), 0.0);
  EXPECT_EQ(re(a(2, 1)), 0.0);
}

TEST(MultprecLinearSolvers, MoreDigitsThanDoublesHold) {
  // 3x = 1 and x + 7y = 0 with fractions of 5 words (48 digits): the
  // solution 1/3, -1/21 is good far beyond double precision.
  matrix a = make({{3, 0}, {1, 7}});
  vector b = make_vector({1, 0});
  for (std::int64_t k = 0; k < a.size(); ++k) {
    mf::set_size(a.data()[k].re, 5);
    mf::set_size(a.data()[k].im, 5);
  }
  for (complex_number& x : b) {
    mf::set_size(x.re, 5);
    mf::set_size(x.im, 5);
  }
  pivots_t ipvt(1, 2);
  integer info = 0;
  lufac(a, 2, ipvt, info);
  lusolve(a, 2, ipvt, b);
  // 3 * x1 - 1 and 21 * x2 + 1 vanish to about 40 digits.
  const floating_number r1 = mf::create(3) * b(1).re - mf::create(1);
  const floating_number r2 = mf::create(21) * b(2).re + mf::create(1);
  EXPECT_TRUE(mf::absval(r1) < 1e-40) << mf::round(r1);
  EXPECT_TRUE(mf::absval(r2) < 1e-40) << mf::round(r2);
  EXPECT_GE(mf::size_fraction(b(1).re), 4u);
}

TEST(MultprecLinearSolvers, SignsSumsAndScaling) {
  const complex_number s = csign(z(3, 4), z(0, -2));
  EXPECT_EQ(re(s), 0.0);
  EXPECT_EQ(im(s), -7.0);
  EXPECT_EQ(mf::round(inverse_abs_sum(vector(1, {z(1, -1), z(0, 2)}))), 0.25);
  matrix a = make({{1, -4, 2}, {0, 0, 0}, {3, 3, 1}});
  vector b = make_vector({8, 5, 6});
  scale(a, b);
  EXPECT_EQ(re(a(1, 2)), 1.0);
  EXPECT_EQ(re(a(1, 1)), -0.25);
  EXPECT_EQ(re(b(1)), -2.0);
  EXPECT_EQ(re(a(2, 1)), 0.0);  // a row of zeros stays
  EXPECT_EQ(re(b(2)), 5.0);
  EXPECT_EQ(re(a(3, 1)), 1.0);  // the first of equal sizes
  EXPECT_EQ(re(b(3)), 2.0);
}

TEST(MultprecLinearSolvers, EchelonForms) {
  matrix a = make({{0, 2, 4}, {1e-12, 1, 1}, {0, 3, 9}});
  triangulate(a, 1e-10, 3, 3, 3);  // column 1 is negligible
  EXPECT_EQ(re(a(1, 2)), 1.0);
  EXPECT_EQ(mf::size_fraction(a(1, 2).re), 3u);
  EXPECT_EQ(mf::size_fraction(a(2, 2).re), 3u);
  EXPECT_EQ(re(a(2, 2)), 0.0);
  EXPECT_EQ(re(a(3, 2)), 0.0);
  EXPECT_NEAR(re(a(1, 3)), 3.0, 1e-14);  // row 3 was the pivot row
  EXPECT_EQ(re(a(1, 1)), 0.0);
  matrix d = make({{2, 4, 6}, {1, 3, 5}});
  diagonalize(d, 2, 3);
  const double expected[2][3] = {{1, 0, -1}, {0, 1, 2}};
  for (integer i = 1; i <= 2; ++i)
    for (integer j = 1; j <= 3; ++j) EXPECT_NEAR(re(d(i, j)), expected[i - 1][j - 1], 1e-14);
}

TEST(MultprecLinearSolvers, TraceWithoutPivots) {
  matrix a = make({{1e-9, 0}, {0, -1e-9}});
  text_files::file_type f;
  text_files::create_string(f);
  triangulate(f, a, 1e-8, 2, 2, 2);
  EXPECT_EQ(f.text(),
            "Starting triangulate\n#rows : 2  #columns : 2\n"
            "pivot index : 0\npivot index : 0\nleaving triangulate\n");
}

// The trace of the reduction of a, which must leave a as the silent one does.
std::string trace_of(matrix a, double tol) {
  matrix silent = a;
  text_files::file_type f;
  text_files::create_string(f);
  triangulate(f, a, tol, 2, a.last_row(), a.last_column());
  triangulate(silent, tol, 2, a.last_row(), a.last_column());
  for (integer i = 1; i <= a.last_row(); ++i)
    for (integer j = 1; j <= a.last_column(); ++j) EXPECT_TRUE(mc::equal(a(i, j), silent(i, j)));
  return f.text();
}

TEST(MultprecLinearSolvers, TraceAgainstTheShadow) {
  // Rows exchanged, one division, one updated row; then the last pivot row.
  // In the second matrix the difference 1e-15 of the 16 digits made from
  // the double 1.000000000000001 is not the difference of the doubles.
  const std::string text = trace_of(make({{1, 2}, {4, 6}}), 1e-8) +
                           trace_of(make({{1, 1}, {1, 1.000000000000001}}), 1e-17);
  std::ifstream expected(std::string(QUELLIX_TEST_DATA) + "/multprec_triangulate_trace.expected");
  std::stringstream golden;
  golden << expected.rdbuf();
  EXPECT_EQ(text, golden.str());
}

TEST(MultprecLinearSolvers, SizesAreCheckedBeforeAnythingChanges) {
  matrix a = make({{1, 2}, {3, 4}});
  const matrix before = a;
  pivots_t ipvt(1, 2), short_pivots(1, 1);
  integer info = 0;
  floating_number rcond;
  vector b = make_vector({1, 2}), short_b = make_vector({1});
  EXPECT_THROW(lufac(a, 3, ipvt, info), constraint_error);
  EXPECT_THROW(lufac(a, 0, ipvt, info), constraint_error);
  EXPECT_THROW(lufac(a, 2, short_pivots, info), constraint_error);
  EXPECT_THROW(lufco(a, 2, short_pivots, rcond), constraint_error);
  EXPECT_THROW(lusolve(a, 2, ipvt, short_b), constraint_error);
  pivots_t bad(1, {3, 2});
  EXPECT_THROW(lusolve(a, 2, bad, b), constraint_error);
  EXPECT_THROW(triangulate(a, 0.0, 2, 2, 3), constraint_error);
  EXPECT_THROW(diagonalize(a, 3, 2), constraint_error);
  EXPECT_THROW(scale(a, short_b), constraint_error);
  for (integer i = 1; i <= 2; ++i)
    for (integer j = 1; j <= 2; ++j) EXPECT_TRUE(mc::equal(a(i, j), before(i, j)));
}

// ---------------------------------------------------------------------------
// lufac and lusolve work in place: against the factorisation and solve
// written with the value forms of the numbers (a new number for every size,
// product and quotient), the same numbers to the last word, and no
// allocation once their workspace has the words of the operands.

// The factorisation entry by entry in the value forms.
void value_lufac(matrix& a, integer n, pivots_t& ipvt, integer& info) {
  auto x = [&a](integer i, integer j) -> complex_number& { return a(i, j); };
  info = 0;
  for (integer k = 1; k < n; ++k) {
    integer l = k;
    floating_number smax = mc::absval(x(k, k));
    for (integer i = k + 1; i <= n; ++i) {
      floating_number s = mc::absval(x(i, k));
      if (s > smax) {
        l = i;
        smax = std::move(s);
      }
    }
    ipvt(k) = l;
    if (mf::equal(smax, 0.0)) {
      info = k;
      continue;
    }
    if (l != k) std::swap(x(l, k), x(k, k));
    const complex_number t = -(mc::create(1) / x(k, k));
    for (integer i = k + 1; i <= n; ++i) x(i, k) = x(i, k) * t;
    for (integer j = k + 1; j <= n; ++j) {
      const complex_number tj = x(l, j);
      if (l != k) {
        x(l, j) = x(k, j);
        x(k, j) = tj;
      }
      for (integer i = k + 1; i <= n; ++i) x(i, j) = x(i, j) + tj * x(i, k);
    }
  }
  ipvt(n) = n;
  if (mf::equal(mc::absval(x(n, n)), 0.0)) info = n;
}

void value_lusolve(const matrix& a, integer n, const pivots_t& ipvt, vector& b) {
  for (integer k = 1; k < n; ++k) {
    std::swap(b(ipvt(k)), b(k));
    for (integer j = k + 1; j <= n; ++j) b(j) = b(j) + b(k) * a(j, k);
  }
  for (integer k = n; k >= 1; --k) {
    b(k) = b(k) / a(k, k);
    const complex_number t = -b(k);
    for (integer j = 1; j < k; ++j) b(j) = b(j) + t * a(j, k);
  }
}

// The representation of a number: the signs and words of its fraction and
// exponent.
std::string words(const multprec_integer_numbers::integer_number& x) {
  if (x.is_null()) return "null";
  std::string s = x.plus() ? "+" : "-";
  for (natural w : x.magnitude().words()) s += " " + std::to_string(w);
  return s;
}
std::string words(const complex_number& z) {
  return words(z.re.frac) + " e " + words(z.re.expo) + " | " + words(z.im.frac) + " e " +
         words(z.im.expo);
}

// Random entries of the given size with the cases of the complex product
// and quotient: real, imaginary, parts of equal and opposite size, zeros,
// and general ones over a range of exponents.
class entries {
 public:
  explicit entries(std::uint64_t seed) : rng_(seed) {}
  complex_number next(natural size) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const double x = u(rng_), y = u(rng_);
    const integer e = static_cast<integer>(rng_() % 41) - 20;
    auto part = [&](double v) {
      floating_number f = mf::create(v) * mf::create(1, e);
      mf::set_size(f, size);
      return f;
    };
    switch (rng_() % 9) {
      case 0:
        return {part(x), zero(size)};
      case 1:
        return {zero(size), part(y)};
      case 2:
        return {part(x), part(x)};
      case 3:
        return {part(x), part(-x)};
      case 4:
        return {zero(size), zero(size)};
      case 5:
        return mc::create(0);
      default:
        return {part(x), part(y)};
    }
  }
  std::mt19937_64& rng() { return rng_; }
  // A zero of the given size, as sized storage holds it.
  static floating_number zero(natural size) {
    floating_number f = mf::create(0.0);
    mf::set_size(f, size);
    return f;
  }

 private:
  std::mt19937_64 rng_;
};

TEST(MultprecLUInPlace, GivesTheNumbersOfTheValueForms) {
  const std::uint64_t seed = 93;
  entries gen(seed);
  for (int trial = 0; trial < 120; ++trial) {
    const integer n = 1 + trial % 9;
    const natural size = static_cast<natural>(2 + trial % 6);
    SCOPED_TRACE("seed " + std::to_string(seed) + " trial " + std::to_string(trial));
    matrix a(1, n, 1, n);
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= n; ++j) a(i, j) = gen.next(size);
    if (trial % 5 == 4)  // a zero column
      for (integer i = 1, c = 1 + static_cast<integer>(gen.rng()() % n); i <= n; ++i)
        a(i, c) = mc::create(0);
    vector b(1, n);
    for (integer i = 1; i <= n; ++i) b(i) = gen.next(size);
    matrix r = a;
    pivots_t pa(1, n), pr(1, n);
    integer ia = -1, ir = -2;
    lufac(a, n, pa, ia);
    value_lufac(r, n, pr, ir);
    ASSERT_EQ(ia, ir);
    for (integer k = 1; k <= n; ++k) ASSERT_EQ(pa(k), pr(k));
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= n; ++j)
        ASSERT_EQ(words(a(i, j)), words(r(i, j))) << "entry " << i << "," << j;
    if (ia != 0) continue;  // no solve through a zero pivot
    vector x = b, y = b;
    lusolve(a, n, pa, x);
    value_lusolve(r, n, pr, y);
    for (integer i = 1; i <= n; ++i) ASSERT_EQ(words(x(i)), words(y(i))) << "entry " << i;
  }
}

// At 3 words (32 decimal places) on dense systems of 11 unknowns whose
// entries are copied into the storage of the matrix and the right-hand side
// (as an evaluation into sized storage writes them, zeros of that size
// included): after the first factorisation and solve, others allocate
// nothing.
TEST(MultprecLUInPlace, AllocatesNothingAfterTheFirstCall) {
  entries gen(70);
  const integer n = 11;
  auto sized_entry = [&] {
    complex_number z = gen.next(3);
    if (mf::is_zero(z.re)) z.re = entries::zero(3);
    if (mf::is_zero(z.im)) z.im = entries::zero(3);
    return z;
  };
  matrix a(1, n, 1, n);
  vector b(1, n);
  auto load = [&](const matrix& from_a, const vector& from_b) {
    for (integer i = 1; i <= n; ++i) {
      for (integer j = 1; j <= n; ++j) mc::copy(from_a(i, j), a(i, j));
      mc::copy(from_b(i), b(i));
    }
  };
  pivots_t ipvt(1, n);
  integer info = 0;
  for (int round = 0; round < 4; ++round) {
    matrix next_a(1, n, 1, n);
    vector next_b(1, n);
    for (integer i = 1; i <= n; ++i) {
      for (integer j = 1; j <= n; ++j) next_a(i, j) = sized_entry();
      next_b(i) = sized_entry();
    }
    load(next_a, next_b);
    std::size_t factor = 0, solve = 0;
    {
      const quellix_test::counting_scope scope;
      lufac(a, n, ipvt, info);
      factor = scope.count();
    }
    {
      const quellix_test::counting_scope scope;
      lusolve(a, n, ipvt, b);
      solve = scope.count();
    }
    if (round == 0) continue;  // the first call sizes the workspace
    EXPECT_EQ(factor, 0u) << "round " << round;
    EXPECT_EQ(solve, 0u) << "round " << round;
  }
}

}  // namespace test_multprec_complex_linear_solvers

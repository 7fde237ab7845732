/*
 * Checks a QR factorisation by Householder reflections and the least squares solver built on it,
 * for real and complex entries with the same test bodies. A typical test keeps a copy of its
 * matrix, lets qrd overwrite the other copy with the factored form and fill aux, then passes both
 * to qrls or basis. Results are judged by properties rather than stored numbers: Q times R must
 * give back the matrix with its columns in pivot order, and residuals must be orthogonal to the
 * columns. Since qrls needs what qrd left in the matrix and in aux, the two must come from the
 * same call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "linear_algebra/standard_complex_qr_least_squares.hpp"
#include "linear_algebra/standard_floating_qr_least_squares.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "qr_svd_test_helpers.hpp"

namespace test_qr_least_squares {

using namespace quellix;
using namespace qr_svd_test;
using pivots_t = standard_integer_vectors::vector;

// The two instances, told apart by their entry type; the operations are
// called through the instance modules' names.
struct floating_kind {
  using T = double;
  static matrix<T> random(integer n, integer m) {
    return standard_random_matrices::random_floating_matrix(n, m);
  }
  // Drops the imaginary part, so a shared test body can write number(3, 1) and get 3 here and 3 +
  // i in the complex instance.
  static T number(double re, double) { return re; }
};
struct complex_kind {
  using T = complex_number;
  static matrix<T> random(integer n, integer m) {
    return standard_random_matrices::random_complex_matrix(n, m);
  }
  static T number(double re, double im) { return {re, im}; }
};
using standard_complex_qr_least_squares::basis;
using standard_complex_qr_least_squares::qrd;
using standard_complex_qr_least_squares::qrls;
// Both modules must name the very same function template; otherwise the tests, which call through
// the complex module's names, would not exercise what the floating module offers.
static_assert(&standard_floating_qr_least_squares::qrd<double> == &qrd<double>);

template <class K>
class QRLeastSquares : public ::testing::Test {
 public:
  using T = typename K::T;
  using M = matrix<T>;
  using V = vector<T>;

  // Seeding again before each test makes its random matrices independent of which tests ran
  // earlier.
  void SetUp() override { standard_random_numbers::set_seed(20250401); }

  // Real entries row by row, with the imaginary part i/10 of entry i in the
  // complex instance, so the matrices are not real there.
  static M make(const std::vector<std::vector<double>>& rows) {
    const integer n = static_cast<integer>(rows.size());
    // The width comes from the first row, so rows must not be empty and the other rows need at
    // least as many entries.
    const integer p = static_cast<integer>(rows[0].size());
    M a(1, n, 1, p);
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= p; ++j) {
        const double re = rows[i - 1][j - 1];
        // A zero stays an exact zero in both instances, which the zero column test relies on.
        // Elsewhere the imaginary part cycles through 0 to 0.6: with p = 3, entry (1, 1) gets 0.1
        // * (4 % 7) = 0.4 and entry (2, 1) gets 0.1 * (7 % 7) = 0.
        a(i, j) = K::number(re, re == 0.0 ? 0.0 : 0.1 * ((i * p + j) % 7));
      }
    return a;
  }
  // Q y from the factored form, by qrls under job 10000.
  static V q_times(const M& qr, const V& aux, const V& y) {
    const integer n = qr.last_row();
    V qy(1, n), none;
    // Results the job does not ask for may be empty vectors. A nonzero return is recorded as a
    // failure, but the helper still returns qy.
    EXPECT_EQ(qrls(qr, n, qr.last_column(), aux, y, qy, none, none, none, none, 10000), 0);
    return qy;
  }
  // Q R with R the upper triangle of the factored form (columns 1..p).
  static M q_times_r(const M& qr, const V& aux) {
    const integer n = qr.last_row(), p = qr.last_column();
    M result(1, n, 1, p);
    for (integer j = 1; j <= p; ++j) {
      V r(1, n);
      // Below the diagonal the factored form holds data of the reflections, not of R, so copying
      // stops at row j. The bound n matters for wide matrices: with n = 3 and p = 5, column 5 of R
      // has three entries.
      for (integer i = 1; i <= std::min(j, n); ++i) r(i) = qr(i, j);
      const V col = q_times(qr, aux, r);
      for (integer i = 1; i <= n; ++i) result(i, j) = col(i);
    }
    return result;
  }
  // The columns of a in the order of the pivots.
  static M in_order(const M& a, const pivots_t& piv) {
    M result = a;
    // Position j receives the original column piv(j): pivots 2, 3, 1 put column 2 of a first and
    // column 1 last.
    for (integer j = 1; j <= a.last_column(); ++j)
      for (integer i = 1; i <= a.last_row(); ++i) result(i, j) = a(i, piv(j));
    return result;
  }
  static double norm(const M& a, integer j) {
    double s = 0.0;
    for (integer i = 1; i <= a.last_row(); ++i) s += std::pow(modulus(a(i, j)), 2);
    return std::sqrt(s);
  }
};

using kinds = ::testing::Types<floating_kind, complex_kind>;
TYPED_TEST_SUITE(QRLeastSquares, kinds);

TYPED_TEST(QRLeastSquares, FactorsWithoutPivotingIntoQTimesR) {
  using V = typename TestFixture::V;
  // Tall, square, wide, single row and single column shapes.
  for (const auto& [n, p] : {std::pair{5, 3}, {4, 4}, {3, 5}, {1, 3}, {6, 1}}) {
    const auto a = TypeParam::random(n, p);
    auto x = a;
    V aux(1, std::min(n, p));
    pivots_t piv(1, {-7, 9});  // too short, and never read without pivoting
    qrd(x, aux, piv, false);
    // The marker values must survive, showing that qrd without pivoting does not write to the
    // pivots either.
    EXPECT_EQ(piv(1), -7);
    EXPECT_EQ(piv(2), 9);
    EXPECT_LT(distance(this->q_times_r(x, aux), a), 1e-14) << n << " by " << p;
    // The step n, and the steps of a matrix with more columns than rows,
    // make no reflection.
    if (n <= p) {
      EXPECT_TRUE(same_bits(aux(n), typename TestFixture::T{}));
    }
    // R(1, 1) carries the norm of the first column.
    EXPECT_NEAR(modulus(x(1, 1)), this->norm(a, 1), 1e-14);
  }
}

TYPED_TEST(QRLeastSquares, InitialAndFinalColumnsAreKeptInPlace) {
  // Column 4 has the largest norm; columns 1 and 3 are fixed.
  auto a = this->make({{1, 1, 9, 2}, {0, 1, 9, 5}, {2, 0, 9, 4}, {1, 1, 9, 3}, {0, 1, 0, 1}});
  auto x = a;
  typename TestFixture::V aux(1, 4);
  // On entry a positive value fixes a column at the front, a negative one at the back, and 0
  // leaves it free to be exchanged.
  pivots_t piv(1, {1, 0, -1, 0});
  qrd(x, aux, piv, true);
  // Of the free columns 2 and 4, column 4 is the longer and goes first. Column 3, with four
  // entries of 9, still ends last because its mark was negative.
  EXPECT_EQ(std::vector<integer>(piv.begin(), piv.end()), (std::vector<integer>{1, 4, 2, 3}));
  EXPECT_LT(distance(this->q_times_r(x, aux), this->in_order(a, piv)), 1e-13);
  EXPECT_GE(modulus(x(2, 2)), modulus(x(3, 3)));  // over the free columns
}

TYPED_TEST(QRLeastSquares, FinalColumnsMoveToTheBackBeforeTheReduction) {
  // Without free columns there are no exchanges beyond the ordering.
  auto a = this->make({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}});
  auto x = a;
  typename TestFixture::V aux(1, 3);
  pivots_t piv(1, {-1, 1, 1});
  qrd(x, aux, piv, true);
  // Columns 2 and 3 move to the front in their old order and column 1 goes behind them. On return
  // the marks have been replaced by original column numbers.
  EXPECT_EQ(std::vector<integer>(piv.begin(), piv.end()), (std::vector<integer>{2, 3, 1}));
  EXPECT_LT(distance(this->q_times_r(x, aux), this->in_order(a, piv)), 1e-13);
}

TYPED_TEST(QRLeastSquares, PivotingChoosesTheLargestNormAndTheFirstOfEqualOnes) {
  // Columns 2 and 3 have the same largest norm 5.
  for (const bool complex_parts : {false, true}) {
    auto a = typename TestFixture::M(
        1, 1,
        {{TypeParam::number(1, 0), TypeParam::number(3, 0), TypeParam::number(0, 0)},
         {TypeParam::number(0, 0), TypeParam::number(4, 0), TypeParam::number(4, 0)},
         {TypeParam::number(1, 0), TypeParam::number(0, 0), TypeParam::number(3, 0)}});
    // Column 1 stays far shorter than 5 in either instance, so the choice is still between the two
    // equal columns.
    if (complex_parts) a(1, 1) = TypeParam::number(0.5, 0.5);
    auto x = a;
    typename TestFixture::V aux(1, 3);
    pivots_t piv(1, {0, 0, 0});
    qrd(x, aux, piv, true);
    EXPECT_EQ(piv(1), 2);
    EXPECT_NEAR(modulus(x(1, 1)), 5.0, 1e-15);
    EXPECT_LT(distance(this->q_times_r(x, aux), this->in_order(a, piv)), 1e-14);
  }
}

TYPED_TEST(QRLeastSquares, DowndatedNormsPickTheSameColumnsAsFreshNorms) {
  const auto a = TypeParam::random(8, 6);
  auto x = a;
  typename TestFixture::V aux(1, 6);
  pivots_t piv(1, 6);
  qrd(x, aux, piv, true);
  EXPECT_LT(distance(this->q_times_r(x, aux), this->in_order(a, piv)), 1e-13);
  // Taking the longest remaining column at each step makes the diagonal of R fall in size. The
  // factor 1 + 1e-12 allows for rounding when neighbours are nearly equal.
  for (integer j = 1; j < 6; ++j)
    EXPECT_GE(modulus(x(j, j)) * (1 + 1e-12), modulus(x(j + 1, j + 1)));
  // Sorted, the pivots must be exactly 1 to 6, so no column was lost or taken twice.
  std::vector<integer> seen(piv.begin(), piv.end());
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<integer>{1, 2, 3, 4, 5, 6}));
}

TYPED_TEST(QRLeastSquares, ANormThatLostItsAccuracyIsRecomputed) {
  // Column 2 is column 1 up to 1e-9, column 3 is small and orthogonal to
  // column 1: after the first step column 2 keeps about 1.4e-9 and column 3
  // about 1.4e-12, which the downdated norm of column 2 cannot tell.
  const double d = 1e-9, t = 1e-12;
  const std::vector<std::vector<double>> rows = {
      {1, 1 + d, 0}, {1, 1 - d, 0}, {1, 1, t}, {1, 1, -t}};
  // Filled directly rather than by make, whose imaginary parts of some tenths would swamp the
  // differences of 1e-9 and 1e-12.
  typename TestFixture::M a(1, 4, 1, 3);
  for (integer i = 1; i <= 4; ++i)
    for (integer j = 1; j <= 3; ++j) a(i, j) = TypeParam::number(rows[i - 1][j - 1], 0);
  auto x = a;
  typename TestFixture::V aux(1, 3);
  pivots_t piv(1, 3);
  qrd(x, aux, piv, true);
  // The projection of column 2 on column 1 is column 1 itself, leaving (d, -d, 0, 0) of norm
  // sqrt(2) * d. Relative to the squared norm 4 that is 5e-19, below double precision, so a
  // downdated value could come out as 0 and column 3 would wrongly be taken second.
  EXPECT_EQ(std::vector<integer>(piv.begin(), piv.end()), (std::vector<integer>{1, 2, 3}));
  EXPECT_NEAR(modulus(x(2, 2)), std::sqrt(2.0) * d, 1e-15);
  EXPECT_LT(distance(this->q_times_r(x, aux), a), 1e-14);
}

TYPED_TEST(QRLeastSquares, AZeroColumnMakesNoReflectionAndStopsTheSolution) {
  using V = typename TestFixture::V;
  auto a = this->make({{1, 0, 2}, {3, 0, 1}, {0, 0, 5}, {2, 0, 1}});
  auto x = a;
  V aux(1, 3);
  pivots_t none;
  qrd(x, aux, none, false);
  EXPECT_TRUE(same_bits(aux(2), typename TestFixture::T{}));
  EXPECT_EQ(modulus(x(2, 2)), 0.0);
  EXPECT_LT(distance(this->q_times_r(x, aux), a), 1e-14);
  const V y(1, {TypeParam::number(1, 0), TypeParam::number(2, 0), TypeParam::number(3, 0),
                TypeParam::number(4, 0)});
  V qhy(1, 4), sol(1, 3), res(1, 4), placeholder;
  // Job 110 asks for the solution (hundreds digit) and the residual (tens digit). The return value
  // is the index of the zero diagonal entry of R, here 2; the next call uses only column 1, does
  // not meet that entry and returns 0.
  EXPECT_EQ(qrls(x, 4, 3, aux, y, placeholder, qhy, sol, res, placeholder, 110), 2);
  EXPECT_EQ(qrls(x, 4, 1, aux, y, placeholder, qhy, sol, res, placeholder, 110), 0);
}

TYPED_TEST(QRLeastSquares, SquareSystemsHaveAnExactlyZeroResidual) {
  using V = typename TestFixture::V;
  for (integer n = 2; n <= 6; ++n) {
    const auto a = TypeParam::random(n, n);
    auto x = a;
    V aux(1, n), y(1, n);
    for (integer i = 1; i <= n; ++i) y(i) = TypeParam::number(i, -i);
    pivots_t none;
    qrd(x, aux, none, false);
    V qhy(1, n), sol(1, n), res(1, n), placeholder;
    EXPECT_EQ(qrls(x, n, n, aux, y, placeholder, qhy, sol, res, placeholder, 110), 0);
    // With as many columns as rows nothing of y lies outside their span, so the residual is set to
    // zero rather than computed, and even the bits must match.
    for (integer i = 1; i <= n; ++i) EXPECT_TRUE(same_bits(res(i), typename TestFixture::T{}));
    EXPECT_LT(distance(times(a, sol), y), 1e-12) << n;
  }
}

TYPED_TEST(QRLeastSquares, LeastSquaresResidualIsOrthogonalToTheColumns) {
  using V = typename TestFixture::V;
  const integer n = 7, k = 3;
  const auto a = TypeParam::random(n, k);
  auto x = a;
  V aux(1, k), y(1, n);
  for (integer i = 1; i <= n; ++i) y(i) = TypeParam::number(std::cos(i), std::sin(2 * i));
  pivots_t none;
  qrd(x, aux, none, false);
  V qy(1, n), qhy(1, n), sol(1, k), res(1, n), fit(1, n);
  // Every digit is set, so one call gives Q y, Q^H y, the solution, the residual and the fitted
  // vector.
  EXPECT_EQ(qrls(x, n, k, aux, y, qy, qhy, sol, res, fit, 11111), 0);
  EXPECT_LT(distance(times(a, sol), fit), 1e-14);
  V sum(1, n);
  for (integer i = 1; i <= n; ++i) sum(i) = fit(i) + res(i);
  EXPECT_LT(distance(sum, y), 1e-14);
  matrix<typename TestFixture::T> r(1, n, 1, 1);
  for (integer i = 1; i <= n; ++i) r(i, 1) = res(i);
  const auto ortho = adjoint_times(a, r);
  // The normal equations: at the least squares solution A^H times the residual vanishes.
  for (integer j = 1; j <= k; ++j) EXPECT_LT(modulus(ortho(j, 1)), 1e-14);
  // Q^H Q y = y.
  const V back = this->q_times(x, aux, qhy);
  EXPECT_LT(distance(back, y), 1e-14);
  // Exact equality, because asking for the other results in the same call must not alter how Q y
  // is formed.
  EXPECT_EQ(distance(qy, this->q_times(x, aux, y)), 0.0);
}

TYPED_TEST(QRLeastSquares, JobsSelectWhatIsComputed) {
  using V = typename TestFixture::V;
  const integer n = 4;
  auto x = TypeParam::random(n, 2);
  V aux(1, 2), y(1, n);
  for (integer i = 1; i <= n; ++i) y(i) = TypeParam::number(i, 0);
  pivots_t none;
  qrd(x, aux, none, false);
  // Kept to show at the end that qrls leaves the factored form as it was, so one factorisation can
  // serve several calls.
  const auto before = x;
  // Job 1: Q^H y and the fitted vector; sol and res are not touched.
  V qhy(1, n), fit(1, n), placeholder, sol(1, {TypeParam::number(7, 0), TypeParam::number(7, 0)});
  EXPECT_EQ(qrls(x, n, 2, aux, y, placeholder, qhy, sol, placeholder, fit, 1), 0);
  EXPECT_EQ(modulus(sol(1) - TypeParam::number(7, 0)), 0.0);
  // Guards against a job that leaves Q^H y unformed or merely copies y.
  EXPECT_GT(distance(qhy, y), 0.1);
  // The thousands digit on its own computes Q^H y as well.
  V qhy2(1, n);
  EXPECT_EQ(qrls(x, n, 2, aux, y, placeholder, qhy2, placeholder, placeholder, placeholder, 1000),
            0);
  EXPECT_EQ(distance(qhy, qhy2), 0.0);
  // Job 10000: Q y only.
  V qy(1, n);
  EXPECT_EQ(qrls(x, n, 2, aux, y, qy, placeholder, placeholder, placeholder, placeholder, 10000),
            0);
  EXPECT_EQ(distance(x, before), 0.0);
}

TYPED_TEST(QRLeastSquares, OneRowTakesTheShortPath) {
  using V = typename TestFixture::V;
  auto x = this->make({{2, 5}});
  const auto x11 = x(1, 1);
  V aux(1, 1);
  pivots_t none;
  qrd(x, aux, none, false);
  // A single row needs no reflection, so the entry keeps its bits and Q acts as the identity in
  // the checks below.
  EXPECT_TRUE(same_bits(x(1, 1), x11));
  const V y(1, {TypeParam::number(3, 1)});
  // The residual starts at a nonzero value, so the zero expected later must have been written by
  // qrls.
  V qhy(1, 1), sol(1, 1), res(1, {TypeParam::number(9, 9)}), placeholder;
  EXPECT_EQ(qrls(x, 1, 1, aux, y, placeholder, qhy, sol, res, placeholder, 110), 0);
  EXPECT_TRUE(same_bits(qhy(1), y(1)));
  EXPECT_TRUE(same_bits(sol(1), y(1) / x11));
  EXPECT_TRUE(same_bits(res(1), typename TestFixture::T{}));
  auto zero = this->make({{0, 5}});
  // The only diagonal entry is zero, so the solve stops and returns index 1.
  EXPECT_EQ(qrls(zero, 1, 1, aux, y, placeholder, qhy, sol, res, placeholder, 100), 1);
}

TYPED_TEST(QRLeastSquares, BasisGivesTheColumnsOfQ) {
  for (const integer n : {1, 3, 6}) {
    const auto a = TypeParam::random(n, n);
    auto qr = a;
    typename TestFixture::V aux(1, n);
    pivots_t none;
    qrd(qr, aux, none, false);
    // basis overwrites its first argument with Q, so the factored form must be copied first for
    // q_times to use below.
    const auto factored = qr;
    basis(qr, a);
    EXPECT_LT(distance(adjoint_times(qr, qr), identity<typename TestFixture::T>(n)), 1e-14);
    for (integer k = 1; k <= n; ++k) {
      typename TestFixture::V unit(1, n);
      unit(k) = TypeParam::number(1, 0);
      // Q times the k-th unit vector is column k of Q, an independent way to get what basis
      // produced.
      const auto qk = this->q_times(factored, aux, unit);
      for (integer i = 1; i <= n; ++i) EXPECT_LT(modulus(qk(i) - qr(i, k)), 1e-13);
    }
  }
}

TYPED_TEST(QRLeastSquares, SizesAreCheckedBeforeAnythingChanges) {
  using V = typename TestFixture::V;
  const auto a = TypeParam::random(4, 3);
  auto x = a;
  V short_aux(1, 2), aux(1, 3);
  pivots_t short_piv(1, 2), none;
  EXPECT_THROW(qrd(x, short_aux, none, false), constraint_error);
  EXPECT_THROW(qrd(x, aux, short_piv, true), constraint_error);
  // It has the four rows and three columns needed, but its rows count from 0, and qrd requires
  // ranges that start at 1.
  auto shifted = typename TestFixture::M(0, 3, 1, 3);
  EXPECT_THROW(qrd(shifted, aux, none, false), constraint_error);
  // The rejected calls must have left x untouched, so the same x can be factored properly next.
  EXPECT_EQ(distance(x, a), 0.0);
  qrd(x, aux, none, false);
  V y(1, 4), qy(1, 4), wrong(0, 3), sol(1, 2), placeholder;
  EXPECT_THROW(
      qrls(x, 4, 3, aux, y, wrong, placeholder, placeholder, placeholder, placeholder, 10000),
      constraint_error);
  EXPECT_THROW(qrls(x, 4, 3, aux, y, placeholder, qy, sol, placeholder, placeholder, 100),
               constraint_error);
  // Long enough for n = 5, so the error must come from x having only 4 rows.
  V y5(1, 5), qhy5(1, 5);
  EXPECT_THROW(
      qrls(x, 5, 3, aux, y5, placeholder, qhy5, placeholder, placeholder, placeholder, 1000),
      constraint_error);
  EXPECT_THROW(
      qrls(x, 4, 3, aux, y, qy, placeholder, placeholder, placeholder, placeholder, -10000),
      constraint_error);
  auto qr = x;
  // The factored form is 4 by 3: the first matrix has too few rows, the second one column too
  // many.
  EXPECT_THROW(basis(qr, TypeParam::random(3, 3)), constraint_error);
  EXPECT_THROW(basis(qr, TypeParam::random(4, 4)), constraint_error);
}

TEST(FloatingQRLeastSquares, PermuteColumnsAndVectors) {
  standard_floating_matrices::matrix x(1, 1, {{1, 2, 3}, {4, 5, 6}});
  // A cycle of three differs from its inverse, so the direction is tested: piv(j) names the source
  // of position j, turning 10, 20, 30 into 30, 10, 20, while the inverse would give 20, 30, 10.
  const pivots_t piv(1, {3, 1, 2});
  standard_floating_qr_least_squares::permute_columns(x, piv);
  EXPECT_TRUE(standard_floating_matrices::equal(
      x, standard_floating_matrices::matrix(1, 1, {{3, 1, 2}, {6, 4, 5}})));
  standard_floating_vectors::vector v(1, {10, 20, 30});
  standard_floating_qr_least_squares::permute(v, piv);
  EXPECT_EQ(std::vector<double>(v.begin(), v.end()), (std::vector<double>{30, 10, 20}));
  EXPECT_THROW(standard_floating_qr_least_squares::permute(v, pivots_t(1, {4, 1, 2})),
               constraint_error);
  EXPECT_THROW(standard_floating_qr_least_squares::permute_columns(x, pivots_t(1, {1, 2, 3, 4})),
               constraint_error);
  // The index 4 was refused before any entry moved, so v still holds the result of the first
  // permutation.
  EXPECT_EQ(std::vector<double>(v.begin(), v.end()), (std::vector<double>{30, 10, 20}));
}

}  // namespace test_qr_least_squares

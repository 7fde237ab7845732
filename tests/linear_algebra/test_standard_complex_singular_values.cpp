#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "linear_algebra/standard_complex_singular_values.hpp"
#include "linear_algebra/standard_numerical_rank.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "qr_svd_test_helpers.hpp"
#include "reference_singular_values.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace test_standard_complex_singular_values {

using namespace quellix;
using namespace quellix::standard_complex_singular_values;
using qr_svd_test::adjoint_times;
using qr_svd_test::distance;
using qr_svd_test::identity;
using qr_svd_test::modulus;
using qr_svd_test::same_bits;
using qr_svd_test::times;
using cx = complex_number;

// Fresh operands for a decomposition of a: x = a; s, e, u and v zero.
struct operands {
  explicit operands(const matrix& a)
      : n(a.last_row()),
        p(a.last_column()),
        x(a),
        s(1, std::min(n + 1, p)),
        e(1, p),
        u(1, n, 1, n),
        v(1, p, 1, p) {}
  integer n, p;
  matrix x;
  vector s, e;
  matrix u, v;
};

// A decomposition of x with job 11 (or the given job) into fresh operands.
struct decomposed : operands {
  explicit decomposed(const matrix& a, integer job = 11)
      : operands(a), info(svd(x, n, p, s, e, u, v, job)) {}
  // u diag(s) v^H over the first min(n, p) singular values.
  matrix product() const {
    matrix us(1, n, 1, p);
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= std::min(n, p); ++j) us(i, j) = u(i, j) * s(j);
    return times(us, conjugate_transpose(v));
  }
  integer info;
};

matrix random_matrix(integer n, integer p) {
  return standard_random_matrices::random_complex_matrix(n, p);
}

class SingularValues : public ::testing::Test {
 protected:
  void SetUp() override { standard_random_numbers::set_seed(7013); }
};

TEST_F(SingularValues, OneByOne) {
  const cx z{3, -4};
  const decomposed d(matrix(1, 1, {{z}}));
  EXPECT_EQ(d.info, 0);
  EXPECT_DOUBLE_EQ(d.s(1).re, 5.0);
  EXPECT_EQ(d.s(1).im, 0.0);
  EXPECT_NEAR(modulus(d.u(1, 1) - cx{0.6, -0.8}), 0.0, 1e-15);
  EXPECT_TRUE(same_bits(d.v(1, 1), cx{1, 0}));
  const decomposed zero(matrix(1, 1, {{cx{}}}));
  EXPECT_EQ(zero.info, 0);
  EXPECT_EQ(zero.s(1).re, 0.0);
  EXPECT_TRUE(same_bits(zero.u(1, 1), cx{1, 0}));
  EXPECT_TRUE(same_bits(zero.v(1, 1), cx{1, 0}));
}

TEST_F(SingularValues, DiagonalValuesAreSortedWithTheirVectors) {
  const matrix a(1, 1, {{cx{1, 0}, {}, {}}, {{}, cx{3, 0}, {}}, {{}, {}, cx{2, 0}}});
  const decomposed d(a);
  EXPECT_EQ(d.info, 0);
  const std::vector<double> expected = {3, 2, 1};
  for (integer i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(d.s(i).re, expected[i - 1]);
  // Singular value i belongs to the diagonal entry in row (and column) k.
  const integer from[] = {0, 2, 3, 1};
  for (integer i = 1; i <= 3; ++i) {
    EXPECT_NEAR(modulus(d.u(from[i], i)), 1.0, 1e-15);
    EXPECT_NEAR(modulus(d.v(from[i], i)), 1.0, 1e-15);
  }
  EXPECT_LT(distance(d.product(), a), 1e-15);
}

TEST_F(SingularValues, TheZeroMatrixNeedsNoSweep) {
  const decomposed d(matrix(1, 3, 1, 2));
  EXPECT_EQ(d.info, 0);
  for (integer i = 1; i <= 2; ++i) EXPECT_EQ(modulus(d.s(i)), 0.0);
  EXPECT_EQ(distance(d.u, identity<cx>(3)), 0.0);
  EXPECT_EQ(distance(d.v, identity<cx>(2)), 0.0);
}

TEST_F(SingularValues, RandomMatricesAreReproduced) {
  for (const auto& [n, p] : {std::pair{6, 4}, {4, 6}, {5, 5}, {1, 4}, {4, 1}, {10, 10}}) {
    const matrix a = random_matrix(n, p);
    const decomposed d(a);
    ASSERT_EQ(d.info, 0);
    EXPECT_LT(distance(d.product(), a), 1e-12) << n << " by " << p;
    EXPECT_LT(distance(adjoint_times(d.u, d.u), identity<cx>(n)), 1e-13);
    EXPECT_LT(distance(adjoint_times(d.v, d.v), identity<cx>(p)), 1e-13);
    for (integer i = 1; i <= d.s.last(); ++i) {
      EXPECT_EQ(d.s(i).im, 0.0);
      EXPECT_GE(d.s(i).re, 0.0);
      if (i > 1) {
        EXPECT_GE(d.s(i - 1).re, d.s(i).re);
      }
      if (i <= d.e.last()) {
        EXPECT_EQ(modulus(d.e(i)), 0.0);
      }
    }
    if (n < p) {
      EXPECT_EQ(d.s(n + 1).re, 0.0);  // m0 = n + 1 values, the last 0
    }
  }
}

TEST_F(SingularValues, TheJobSelectsTheVectorsButNotTheValues) {
  const matrix a = random_matrix(5, 3);
  const decomposed all(a, 11);
  for (const integer job : {0, 1, 10, 21, 111}) {
    const decomposed d(a, job);
    EXPECT_EQ(d.info, 0);
    for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(same_bits(d.s(i), all.s(i))) << job;
    const bool u = (job % 100) / 10 != 0, v = job % 10 != 0;
    EXPECT_EQ(distance(d.u, matrix(1, 5, 1, 5)) == 0.0, !u) << job;
    EXPECT_EQ(distance(d.v, matrix(1, 3, 1, 3)) == 0.0, !v) << job;
  }
  // Tens digit 2: only the first min(n, p) columns of u, which then fit in
  // a 5-by-3 matrix.
  matrix x = a, u(1, 5, 1, 3), v(1, 3, 1, 3);
  vector s(1, 3), e(1, 3);
  EXPECT_EQ(svd(x, 5, 3, s, e, u, v, 21), 0);
  for (integer i = 1; i <= 5; ++i)
    for (integer j = 1; j <= 3; ++j) EXPECT_TRUE(same_bits(u(i, j), all.u(i, j)));
}

// n/2 blocks [[0, 1], [0, 1]] on the diagonal: each block needs one split
// to rotate away the entry right of its zero diagonal entry.
matrix zero_topped_blocks(integer n) {
  matrix x(1, n, 1, n);
  for (integer i = 1; i < n; i += 2) {
    x(i, i + 1) = cx{1, 0};
    x(i + 1, i + 1) = cx{1, 0};
  }
  return x;
}

TEST_F(SingularValues, MoreThanAHundredSplitsAreReportedAsAFailure) {
  const decomposed hundred(zero_topped_blocks(200));  // 100 splits: finished
  EXPECT_EQ(hundred.info, 0);
  for (integer i = 1; i <= 200; ++i)
    EXPECT_NEAR(hundred.s(i).re, i <= 100 ? std::sqrt(2.0) : 0.0, 1e-15) << i;
  EXPECT_LT(distance(hundred.product(), zero_topped_blocks(200)), 1e-14);
  // The 101st split stops the iteration with the order of the block left.
  const decomposed more(zero_topped_blocks(202));
  EXPECT_EQ(more.info, 2);
  for (integer i = 3; i <= 202; ++i) EXPECT_GE(more.s(i).re, 0.0);
}

TEST_F(SingularValues, ValuesScaleWithTheMatrix) {
  const matrix a = random_matrix(4, 3);
  const decomposed unscaled(a);
  for (const double scale : {1e-15, 1e-20, 1e-100, 1e100}) {
    matrix b = a;
    for (integer i = 1; i <= 4; ++i)
      for (integer j = 1; j <= 3; ++j) b(i, j) = scale * b(i, j);
    const decomposed d(b);
    EXPECT_EQ(d.info, 0);
    for (integer i = 1; i <= 3; ++i)
      EXPECT_NEAR(d.s(i).re / scale, unscaled.s(i).re, 1e-14) << scale;
  }
}

TEST_F(SingularValues, SizesAreCheckedBeforeAnythingChanges) {
  const matrix a = random_matrix(4, 3);
  matrix x = a, u(1, 4, 1, 4), v(1, 3, 1, 3), small(1, 2, 1, 2);
  vector s(1, 3), e(1, 3), short_s(1, 2), short_e(1, 2);
  EXPECT_THROW(svd(x, 5, 3, s, e, u, v, 11), constraint_error);
  EXPECT_THROW(svd(x, 4, 3, short_s, e, u, v, 11), constraint_error);
  EXPECT_THROW(svd(x, 4, 3, s, short_e, u, v, 11), constraint_error);
  EXPECT_THROW(svd(x, 4, 3, s, e, small, v, 11), constraint_error);
  EXPECT_THROW(svd(x, 4, 3, s, e, u, small, 11), constraint_error);
  EXPECT_THROW(svd(x, 0, 3, s, e, u, v, 11), constraint_error);
  EXPECT_THROW(svd(x, 4, 3, s, e, u, v, -11), constraint_error);
  EXPECT_EQ(distance(x, a), 0.0);
  // A u too small for all columns is enough when none is asked for.
  EXPECT_EQ(svd(x, 4, 3, s, e, small, v, 1), 0);
}

// What a decomposition leaves in all its operands, and whether it raised.
struct outcome : operands {
  outcome(const matrix& a, integer job, bool reference) : operands(a) {
    // Entries the job leaves alone must stay as they were.
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= n; ++j) u(i, j) = cx{0.5 * i, -0.25 * j};
    for (integer i = 1; i <= p; ++i)
      for (integer j = 1; j <= p; ++j) v(i, j) = cx{-0.75 * j, 0.125 * i};
    try {
      info = reference ? reference_singular_values::svd(x, n, p, s, e, u, v, job)
                       : svd(x, n, p, s, e, u, v, job);
    } catch (const constraint_error&) {
      raised = true;
    }
  }
  integer info = -1;
  bool raised = false;
};

bool same_entries(const cx* a, const cx* b, std::int64_t count) {
  return std::memcmp(a, b, static_cast<std::size_t>(count) * sizeof(cx)) == 0;
}
bool same_entries(const vector& a, const vector& b) {
  return same_entries(a.data(), b.data(), a.length());
}
bool same_entries(const matrix& a, const matrix& b) {
  return same_entries(a.data(), b.data(), a.size());
}

// Every bit of the library's decomposition against the plain form's: the
// return value, s, e, u, v and what is left in x, with or without a raise.
// The same bits of two outcomes but in u.
void expect_same_but_u(const outcome& got, const outcome& want) {
  EXPECT_EQ(got.raised, want.raised);
  EXPECT_EQ(got.info, want.info);
  EXPECT_TRUE(same_entries(got.s, want.s));
  EXPECT_TRUE(same_entries(got.e, want.e));
  EXPECT_TRUE(same_entries(got.v, want.v));
  EXPECT_TRUE(same_entries(got.x, want.x));
}

void expect_same_as_reference(const matrix& a, integer job) {
  const outcome got(a, job, false), want(a, job, true);
  expect_same_but_u(got, want);
  EXPECT_TRUE(same_entries(got.u, want.u));
}

// Matrices whose decompositions take every branch: columns and
// reflections that vanish, ties and zeros in the parts of the entries (the
// special cases of the product and quotient), far scales, and scales at
// which the unscaled moduli, reciprocals and products underflow or overflow
// (there most decompositions raise, both forms at the same point).
enum class kind {
  plain,
  zero_columns,
  sparse,
  rank_deficient,
  real_parts,
  imaginary_parts,
  zero_parts,
  equal_parts,
  small,
  large,
  tiny,
  huge,
  subnormal
};
matrix made(kind k, integer n, integer p) {
  using standard_random_numbers::random;
  if (k == kind::rank_deficient) {
    const integer r = std::max(1, std::min(n, p) - 2);
    return times(random_matrix(n, r), random_matrix(r, p));
  }
  matrix a = random_matrix(n, p);
  const double scales[] = {1e-150, 1e150, 1e-300, 1e300, 3e-310};  // small .. subnormal
  const double scale =
      k < kind::small ? 1.0 : scales[static_cast<int>(k) - static_cast<int>(kind::small)];
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= p; ++j) {
      cx& z = a(i, j);
      switch (k) {
        case kind::zero_columns:
          z = j % 3 == 1 ? cx{} : z;
          break;
        case kind::sparse:
          z = random() < 0.4 ? cx{} : z;
          break;
        case kind::real_parts:
          z.im = 0.0;
          break;
        case kind::imaginary_parts:
          z.re = 0.0;
          break;
        case kind::zero_parts:
          (random() < 0.0 ? z.re : z.im) = 0.0;
          break;
        case kind::equal_parts:
          z.im = random() < 0.0 ? z.re : -z.re;
          break;
        case kind::plain:
          break;
        default:
          z = scale * z;
          break;
      }
    }
  return a;
}

TEST_F(SingularValues, EveryBitAsThePlainForm) {
  const integer jobs[] = {11, 0, 1, 10, 21};
  for (integer k = 0; k <= static_cast<integer>(kind::subnormal); ++k)
    for (integer n = 1; n <= 12; ++n)
      for (integer p = 1; p <= 12; ++p) {
        const integer seed = 100 * n + p + 10000 * k, job = jobs[(n + p + k) % 5];
        standard_random_numbers::set_seed(seed);
        SCOPED_TRACE(::testing::Message() << "kind " << k << ", " << n << " by " << p << ", job "
                                          << job << ", seed " << seed);
        expect_same_as_reference(made(static_cast<kind>(k), n, p), job);
      }
  // Larger shapes, whose inner products take several groups of four in
  // the lanes where the processor has them.
  const std::pair<integer, integer> shapes[] = {{23, 13}, {13, 23}, {30, 30}};
  for (integer k = 0; k <= static_cast<integer>(kind::subnormal); ++k)
    for (const auto& [n, p] : shapes) {
      const integer seed = 100 * n + p + 10000 * k;
      standard_random_numbers::set_seed(seed);
      SCOPED_TRACE(::testing::Message() << "kind " << k << ", " << n << " by " << p);
      expect_same_as_reference(made(static_cast<kind>(k), n, p), 11);
    }
  // Splits, and the iteration giving up after more than 100 of them.
  for (const integer n : {12, 202}) expect_same_as_reference(zero_topped_blocks(n), 11);
}

// Job 21 forms the first min(n, p) columns of u and nothing else: info,
// a raise, s, e, v and what is left in x are those of job 11, and so are
// those columns to the bit; the truncated solution, which reads no other
// column, is the same to the bit for every right-hand side (the Newton step
// of the deflation decomposes with job 21 for this).
TEST_F(SingularValues, JobTwentyOneFormsTheLeadingColumnsOfJobElevenToTheBit) {
  for (integer k = 0; k <= static_cast<integer>(kind::subnormal); ++k)
    for (integer n = 1; n <= 12; ++n)
      for (integer p = 1; p <= 12; ++p) {
        const integer seed = 100 * n + p + 10000 * k;
        standard_random_numbers::set_seed(seed);
        SCOPED_TRACE(::testing::Message() << "kind " << k << ", " << n << " by " << p);
        const matrix a = made(static_cast<kind>(k), n, p);
        const outcome all(a, 11, false), leading(a, 21, false);
        expect_same_but_u(leading, all);
        const integer m = std::min(n, p);
        for (integer i = 1; i <= n; ++i)
          for (integer j = 1; j <= n; ++j) {
            if (j <= m)
              EXPECT_TRUE(same_bits(leading.u(i, j), all.u(i, j))) << i << ", " << j;
            else
              EXPECT_TRUE(same_bits(leading.u(i, j), cx{0.5 * i, -0.25 * j})) << i << ", " << j;
          }
        if (all.raised || k >= static_cast<integer>(kind::small)) continue;
        // The solve with u as a Newton step has it: columns beyond min(n, p)
        // zero with job 21, formed with job 11.
        operands eleven(a), twenty_one(a);
        svd(eleven.x, n, p, eleven.s, eleven.e, eleven.u, eleven.v, 11);
        svd(twenty_one.x, n, p, twenty_one.s, twenty_one.e, twenty_one.u, twenty_one.v, 21);
        const vector b = standard_random_vectors::random_complex_vector(1, n);
        EXPECT_TRUE(same_entries(solve(twenty_one.u, twenty_one.v, twenty_one.s, b),
                                 solve(eleven.u, eleven.v, eleven.s, b)));
        EXPECT_TRUE(same_entries(solve(twenty_one.u, twenty_one.v, twenty_one.s, b, 1e-8),
                                 solve(eleven.u, eleven.v, eleven.s, b, 1e-8)));
      }
}

TEST_F(SingularValues, APartThatIsNotFiniteRaisesWhereThePlainFormRaises) {
  const double bad[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
  for (integer seed = 1; seed <= 120; ++seed) {
    standard_random_numbers::set_seed(seed);
    const integer n = standard_random_numbers::random(1, 12);
    const integer p = standard_random_numbers::random(1, 12);
    matrix a = made(seed % 2 == 0 ? kind::plain : kind::sparse, n, p);
    cx& z = a(standard_random_numbers::random(1, n), standard_random_numbers::random(1, p));
    (seed % 4 < 2 ? z.re : z.im) = bad[seed % 3];
    SCOPED_TRACE(::testing::Message() << n << " by " << p << ", seed " << seed);
    EXPECT_TRUE(outcome(a, 11, true).raised);
    expect_same_as_reference(a, seed % 3 == 0 ? 11 : 1);
  }
  // Finite entries whose sums overflow in rows 3 and 4 of the work column of
  // the first row reflection, not in row 2: the raise comes in the middle of
  // the update of column 2, after its row 2.
  matrix a(1, 4, 1, 4);
  for (integer j = 2; j <= 4; ++j) {
    a(1, j) = cx{1, 0};
    a(2, j) = cx{0.5 * j, -0.25};
    a(3, j) = a(4, j) = cx{1e308, 0};
  }
  EXPECT_TRUE(outcome(a, 11, true).raised);
  expect_same_as_reference(a, 11);
  // A part that is not finite in a later group of four of a long column.
  for (integer seed = 1; seed <= 12; ++seed) {
    standard_random_numbers::set_seed(seed);
    matrix b = made(kind::plain, 23, 13);
    cx& z = b(standard_random_numbers::random(9, 23), standard_random_numbers::random(1, 13));
    (seed % 2 == 0 ? z.re : z.im) = bad[seed % 3];
    SCOPED_TRACE(::testing::Message() << "23 by 13, seed " << seed);
    EXPECT_TRUE(outcome(b, 11, true).raised);
    expect_same_as_reference(b, 11);
  }
}

TEST(SingularValueRanks, LeadingRunsAndConditionNumbers) {
  const vector s(1, {cx{2, 0}, cx{1e-17, 0}, cx{1, 0}});
  EXPECT_EQ(rank(s), 1);
  EXPECT_EQ(rank(s, 1e-20), 3);
  EXPECT_EQ(rank(s, 0.5), 1);
  EXPECT_DOUBLE_EQ(inverse_condition_number(s), 1.0);
  EXPECT_DOUBLE_EQ(inverse_condition_number(s, 1e-20), 0.5);
  const vector s0(1, {cx{2, 0}, cx{1e-17, 0}, cx{0, 0}});
  EXPECT_DOUBLE_EQ(inverse_condition_number(s0, 1e-18), 1e-17 / 2);
  EXPECT_EQ(rank(s0, 1e-18), 2);
  const vector tiny(1, {cx{1e-17, 0}, cx{1e-18, 0}});
  EXPECT_EQ(rank(tiny), 0);
  EXPECT_EQ(inverse_condition_number(tiny), 0.0);
  EXPECT_EQ(inverse_condition_number(tiny, 1e-16), 0.0);
  EXPECT_DOUBLE_EQ(inverse_condition_number(tiny, 1e-18), 0.1);
  EXPECT_EQ(min0(3, -2), -2);
  EXPECT_EQ(dmax1(1, 5, -2, 5, 4), 5.0);
  EXPECT_EQ(dmax1(-1, -5, -2, -3, -4), -1.0);
}

TEST(NumericalRank, FirstLargeDropBetweenSingularValues) {
  using standard_numerical_rank::numerical_rank;
  EXPECT_EQ(numerical_rank(vector(1, {cx{1, 0}, cx{0.1, 0}, cx{1e-9, 0}}), 1e-8), 2);
  EXPECT_EQ(numerical_rank(vector(1, {cx{1e-9, 0}, cx{1e-10, 0}}), 1e-8), 0);
  EXPECT_EQ(numerical_rank(vector(1, {cx{1, 0}, cx{0.1, 0}, cx{0.01, 0}}), 1e-8), 3);
  EXPECT_EQ(numerical_rank(vector(1, {cx{1, 0}, cx{1e-3, 0}}), 1e-8), 2);  // not below sqrt(tol)
  EXPECT_EQ(numerical_rank(vector(1, {cx{1, 0}, cx{1e-5, 0}}), 1e-8), 1);
  EXPECT_THROW(numerical_rank(vector(1, {cx{1, 0}}), -1.0), argument_error);
}

TEST(NumericalRank, OfAMatrix) {
  using standard_numerical_rank::numerical_rank;
  standard_random_numbers::set_seed(99);
  // A 5-by-4 matrix of rank 2: the product of a 5-by-2 and a 2-by-4 one.
  const matrix a = times(random_matrix(5, 2), random_matrix(2, 4));
  EXPECT_EQ(numerical_rank(a, 1e-8), 2);
  matrix x = a, u(1, 5, 1, 5), v(1, 4, 1, 4);
  vector s(1, 4);
  double ratio = -1.0;
  EXPECT_EQ(numerical_rank(x, 1e-8, s, u, v, ratio), 2);
  EXPECT_DOUBLE_EQ(ratio, s(4).re / s(1).re);
  EXPECT_LT(ratio, 1e-14);
}

TEST(PseudoInverse, SolvesAndInvertsAlongTheLeadingRun) {
  standard_random_numbers::set_seed(5);
  const matrix a = random_matrix(4, 4);
  const decomposed d(a);
  const matrix inv = inverse(d.u, d.v, d.s);
  EXPECT_LT(distance(times(inv, a), identity<cx>(4)), 1e-12);
  vector b(1, 4);
  for (integer i = 1; i <= 4; ++i) b(i) = cx{1.0 * i, 0.5};
  const vector x = solve(d.u, d.v, d.s, b);
  EXPECT_LT(distance(times(a, x), b), 1e-12);
  // Dropping the last value gives the truncated solution: v y with y(4) = 0.
  const vector xt = solve(d.u, d.v, d.s, b, d.s(3).re);
  const vector y = conjugate_transpose(d.v) * xt;
  EXPECT_LT(modulus(y(4)), 1e-14);
  const vector c = conjugate_transpose(d.u) * b;
  for (integer j = 1; j <= 3; ++j) EXPECT_LT(modulus(y(j) - c(j) / d.s(j)), 1e-13);
  const matrix invt = inverse(d.u, d.v, d.s, d.s(3).re);
  EXPECT_LT(distance(invt * b, xt), 1e-13);
  const matrix z(0, 0, {{cx{1, 2}, cx{3, 4}}});
  const matrix zh = conjugate_transpose(z);
  EXPECT_EQ(zh.first_row(), 0);
  EXPECT_EQ(zh.last_row(), 1);
  EXPECT_TRUE(same_bits(zh(1, 0), cx{3, -4}));
}

}  // namespace test_standard_complex_singular_values

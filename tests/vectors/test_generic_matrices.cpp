/*
 * Checks dense matrices over arbitrary index ranges: products, in-place products, transposes,
 * entrywise operations, copies and equality. The typed fixture writes operands and expected
 * results in small integers and converts them to the entry type, so one test body runs for each
 * number type in the list. The plain tests that follow pin down what depends on one type: overflow
 * and NaN checks, wrapping integers, rounding order and the release of heap storage. Ranges matter
 * throughout, since operands are matched by index and not by position, and outside equal a
 * mismatch raises constraint_error. For several failures the tests also fix which entries may
 * already have changed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "heap_number.hpp"
#include "vectors/multprec_complex_matrices.hpp"
#include "vectors/multprec_floating_matrices.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_integer_matrices.hpp"
#include "vectors/standard_natural_matrices.hpp"

namespace test_generic_matrices {

using namespace quellix;
using quellix_test::heap_number;

template <class M>
class Matrices : public ::testing::Test {
 public:
  using T = typename M::number;
  using V = typename M::vector;
  static T num(integer i) { return abstract_ring::create<T>(i); }
  // The column count is taken from the first row, so the rows must have equal lengths. make(1, 0,
  // {{1, 0}, {0, 1}, {1, 1}}) has rows 1..3 and columns 0..1; no rows at all give the empty ranges
  // r1..r1-1 and c1..c1-1.
  static M make(integer r1, integer c1, const std::vector<std::vector<integer>>& rows) {
    const auto nc = rows.empty() ? 0 : static_cast<integer>(rows[0].size());
    M a(r1, r1 + static_cast<integer>(rows.size()) - 1, c1, c1 + nc - 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows[i].size(); ++j)
        a(r1 + static_cast<integer>(i), c1 + static_cast<integer>(j)) = num(rows[i][j]);
    return a;
  }
  static V vec(integer first, const std::vector<integer>& values) {
    V v(first, first + static_cast<integer>(values.size()) - 1);
    for (std::size_t k = 0; k < values.size(); ++k)
      v(first + static_cast<integer>(k)) = num(values[k]);
    return v;
  }
  static void expect(const M& a, integer r1, integer c1,
                     const std::vector<std::vector<integer>>& rows) {
    // The shape is asserted first because a failed ASSERT leaves this function, which keeps the
    // entry loop within the ranges. It does not leave the calling test, which goes on to its next
    // line.
    ASSERT_EQ(a.first_row(), r1);
    ASSERT_EQ(a.first_column(), c1);
    ASSERT_EQ(a.rows(), static_cast<std::int64_t>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ASSERT_EQ(a.columns(), static_cast<std::int64_t>(rows[i].size()));
      for (std::size_t j = 0; j < rows[i].size(); ++j) {
        const integer ii = r1 + static_cast<integer>(i), jj = c1 + static_cast<integer>(j);
        EXPECT_TRUE(abstract_ring::equal(a(ii, jj), num(rows[i][j])))
            << "(" << ii << ", " << jj << ") should be " << rows[i][j];
      }
    }
  }
  static void expect(const V& v, integer first, const std::vector<integer>& values) {
    ASSERT_EQ(v.first(), first);
    ASSERT_EQ(v.length(), static_cast<std::int64_t>(values.size()));
    for (std::size_t k = 0; k < values.size(); ++k)
      EXPECT_TRUE(abstract_ring::equal(v(first + static_cast<integer>(k)), num(values[k])))
          << "entry " << first + static_cast<integer>(k);
  }
};

using instances =
    ::testing::Types<standard_integer_matrices::matrix, standard_natural_matrices::matrix,
                     standard_floating_matrices::matrix, standard_complex_matrices::matrix,
                     generic_matrices::matrix<heap_number>, multprec_floating_matrices::matrix,
                     multprec_complex_matrices::matrix>;
TYPED_TEST_SUITE(Matrices, instances);

TYPED_TEST(Matrices, MatrixVectorProductsOnEitherSide) {
  const auto a = this->make(1, 1, {{1, 2}, {3, 4}});
  auto v = this->vec(1, {1, 2});
  this->expect(a * v, 1, {5, 11});
  // On the left v weights the rows: 1*1 + 2*3 = 7 and 1*2 + 2*4 = 10. The operands stay as they
  // were, while the mul forms below overwrite v, so it is set again in between.
  this->expect(v * a, 1, {7, 10});
  this->expect(v, 1, {1, 2});
  mul(a, v);
  this->expect(v, 1, {5, 11});
  v = this->vec(1, {1, 2});
  mul(v, a);
  this->expect(v, 1, {7, 10});
}

TYPED_TEST(Matrices, ProductRangesComeFromTheOperands) {
  const auto a = this->make(1, 1, {{1, 2, 3}, {4, 5, 6}});
  const auto b = this->make(1, 0, {{1, 0}, {0, 1}, {1, 1}});
  const auto p = a * b;
  // Rows come from a and columns from b: the first row is 1*1 + 2*0 + 3*1 = 4 and 1*0 + 2*1 + 3*1
  // = 5.
  this->expect(p, 1, 0, {{4, 5}, {10, 11}});
  // Rectangular products with shifted ranges on both sides.
  const auto r = this->make(-1, 5, {{2, 1}});
  const auto s = this->make(5, 3, {{1, 2, 3}, {4, 5, 6}});
  this->expect(r * s, -1, 3, {{6, 9, 12}});
  this->expect(this->vec(5, {1, 1}) * s, 3, {5, 7, 9});
  this->expect(s * this->vec(3, {1, 0, 1}), 5, {4, 10});
}

TYPED_TEST(Matrices, InPlaceProductsWithTheIdentityChangeNothing) {
  auto a = this->make(0, 2, {{1, 2, 3}, {4, 5, 6}});
  const auto id3 = this->make(2, 2, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  mul1(a, id3);
  this->expect(a, 0, 2, {{1, 2, 3}, {4, 5, 6}});
  const auto id2 = this->make(0, 0, {{1, 0}, {0, 1}});
  mul2(id2, a);
  this->expect(a, 0, 2, {{1, 2, 3}, {4, 5, 6}});
  const auto b = this->make(2, 2, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}});  // a permutation
  mul1(a, b);
  this->expect(a, 0, 2, {{3, 1, 2}, {6, 4, 5}});
  const auto swap = this->make(0, 0, {{0, 1}, {1, 1}});
  // Besides exchanging rows, swap adds them: the new second row is the old first plus the old
  // second, {3+6, 1+4, 2+5}. Overwriting the first row before it is read for the second would
  // spoil this.
  mul2(swap, a);
  this->expect(a, 0, 2, {{6, 4, 5}, {9, 5, 7}});
}

TYPED_TEST(Matrices, TransposeSwapsTheRanges) {
  const auto a = this->make(1, 0, {{1, 2, 3}, {4, 5, 6}});
  const auto t = transpose(a);
  EXPECT_EQ(t.first_row(), 0);
  EXPECT_EQ(t.last_row(), 2);
  EXPECT_EQ(t.first_column(), 1);
  EXPECT_EQ(t.last_column(), 2);
  EXPECT_TRUE(abstract_ring::equal(t(0, 1), a(1, 0)));
  this->expect(t, 0, 1, {{1, 4}, {2, 5}, {3, 6}});
}

TYPED_TEST(Matrices, EntrywiseOperationsAndCopy) {
  const auto a = this->make(1, 1, {{1, 2}, {3, 4}});
  const auto b = this->make(0, 0, {{9, 9, 9}, {9, 5, 6}, {9, 7, 8}});  // contains a's ranges
  this->expect(a + b, 1, 1, {{6, 8}, {10, 12}});
  // The natural instance runs this as well, so subtraction and negation must let negative entries
  // through there.
  this->expect(a - b, 1, 1, {{-4, -4}, {-4, -4}});
  this->expect(-a, 1, 1, {{-1, -2}, {-3, -4}});
  this->expect(+a, 1, 1, {{1, 2}, {3, 4}});
  auto c = b;
  copy(a, c);
  this->expect(c, 0, 0, {{9, 9, 9}, {9, 1, 2}, {9, 3, 4}});
  EXPECT_THROW((void)(b + a), constraint_error);  // a does not contain b's ranges
  auto small = a;
  EXPECT_THROW(copy(b, small), constraint_error);
  this->expect(small, 1, 1, {{1, 2}, {3, 4}});
}

TYPED_TEST(Matrices, EqualLooksOnlyAtTheFirstOperandsIndexPairs) {
  using M = TypeParam;
  const auto a = this->make(1, 1, {{1, 2}, {3, 4}});
  const auto b = this->make(1, 1, {{1, 2, 0}, {3, 4, 0}});
  EXPECT_TRUE(equal(a, b));
  // b's third column has no partner in a, and the missing index makes the result false instead of
  // raising.
  EXPECT_FALSE(equal(b, a));
  EXPECT_TRUE(equal(M(1, 0, 1, 3), a));  // an empty range equals anything
  EXPECT_TRUE(equal(M(1, 2, 1, 0), M()));
  EXPECT_FALSE(equal(a, this->make(1, 1, {{1, 2}, {3, 5}})));
  EXPECT_FALSE(equal(a, this->make(0, 1, {{1, 2}, {3, 4}})));
}

TYPED_TEST(Matrices, RangesThatDoNotAgreeRaiseBeforeAnythingChanges) {
  const auto sq = this->make(1, 1, {{1, 2}, {3, 4}});
  const auto wide = this->make(1, 1, {{1, 2, 3}, {4, 5, 6}});
  const auto shifted = this->vec(0, {1, 1});
  EXPECT_THROW((void)(wide * wide), constraint_error);
  EXPECT_THROW((void)(sq * shifted), constraint_error);
  EXPECT_THROW((void)(shifted * sq), constraint_error);
  auto a = wide;
  EXPECT_THROW(mul1(a, sq), constraint_error);
  this->expect(a, 1, 1, {{1, 2, 3}, {4, 5, 6}});
  auto b = sq;
  EXPECT_THROW(mul2(wide, b), constraint_error);
  this->expect(b, 1, 1, {{1, 2}, {3, 4}});
  auto v = this->vec(1, {1, 1});
  // v over 1..2 is too short for wide's columns 1..3 here. In the next line it does fit the rows,
  // but the product has three entries and could not replace v.
  EXPECT_THROW(mul(wide, v), constraint_error);
  EXPECT_THROW(mul(v, wide), constraint_error);
  this->expect(v, 1, {1, 1});
  auto w = shifted;
  EXPECT_THROW(mul(sq, w), constraint_error);
  EXPECT_THROW(mul(w, sq), constraint_error);
  this->expect(w, 0, {1, 1});
}

TYPED_TEST(Matrices, EmptySummationRangesGiveZero) {
  using M = TypeParam;
  using V = typename TestFixture::V;
  const M a(1, 2, 1, 0);  // two rows, no columns
  const M b(1, 0, 0, 2);  // no rows, three columns
  // The sum for each entry has no terms, so there is no first product to start from and zero has
  // to be supplied.
  const M p = a * b;
  this->expect(p, 1, 0, {{0, 0, 0}, {0, 0, 0}});
  const V r = a * V(1, 0);
  this->expect(r, 1, {0, 0});
}

TYPED_TEST(Matrices, ClearKeepsTheRangesAndLinksBecomeNull) {
  auto a = this->make(-1, 3, {{1, 2}, {3, 4}});
  clear(a);
  this->expect(a, -1, 3, {{0, 0}, {0, 0}});
  generic_matrices::link_to_matrix<typename TypeParam::number, typename TypeParam::checks> null;
  clear(null);
  EXPECT_EQ(null, nullptr);
  auto link = std::make_shared<TypeParam>(a);
  auto other = link;
  clear(link);
  EXPECT_EQ(link, nullptr);
  EXPECT_EQ(other->first_row(), -1);  // the other holder stays valid
}

// ---------------------------------------------------------------------------

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
using fmatrix = standard_floating_matrices::matrix;
using nmatrix = standard_natural_matrices::matrix;

TEST(FloatingMatrices, EveryTermAfterTheFirstIsChecked) {
  // 1.0 is the first term and 1e200 * 1e200 overflows to infinity as the second, which raises. The
  // product below has that overflow as its only term, and it passes unchecked.
  EXPECT_THROW((void)(fmatrix(1, 1, {{1.0, 1.0e200}}) * fmatrix(1, 1, {{1.0}, {1.0e200}})),
               constraint_error);
  const fmatrix p = fmatrix(1, 1, {{1.0e200}}) * fmatrix(1, 1, {{1.0e200}});
  EXPECT_EQ(p(1, 1), inf);
  const fmatrix a(1, 1, {{1.0, 1.0e200}});
  const standard_floating_vectors::vector v(1, {1.0, 1.0e200});
  EXPECT_THROW((void)(a * v), constraint_error);
  EXPECT_THROW((void)(v * transpose(a)), constraint_error);
  // Sums, differences and transposes check nothing.
  const fmatrix bad(1, 1, {{inf, nan}});
  EXPECT_NO_THROW((void)(bad + bad));
  EXPECT_NO_THROW((void)(bad - bad));
  EXPECT_NO_THROW((void)(-bad));
  EXPECT_NO_THROW((void)transpose(bad));
}

TEST(FloatingMatrices, EqualTurnsFailedChecksIntoFalse) {
  const fmatrix bad(1, 1, {{1.0, inf}});
  EXPECT_FALSE(equal(bad, bad));
  EXPECT_FALSE(equal(fmatrix(1, 1, {{nan}}), fmatrix(1, 1, {{nan}})));
  EXPECT_TRUE(equal(fmatrix(1, 1, {{0.0}}), fmatrix(1, 1, {{-0.0}})));
  EXPECT_FALSE(equal(standard_complex_matrices::matrix(1, 1, {{{1.0, inf}}}),
                     standard_complex_matrices::matrix(1, 1, {{{1.0, inf}}})));
}

TEST(FloatingMatrices, FailuresLeaveWhatWasDoneBefore) {
  fmatrix target(1, 1, {{7.0, 7.0, 7.0}});
  // The entries are written in index order: 1.0 is in place when the NaN raises, and the third
  // entry is not reached.
  EXPECT_THROW(copy(fmatrix(1, 1, {{1.0, nan, 3.0}}), target), constraint_error);
  EXPECT_EQ(target(1, 1), 1.0);
  EXPECT_EQ(target(1, 3), 7.0);

  // mul1 replaces the rows before the failing one.
  fmatrix a(1, 1, {{1.0, 2.0}, {1.0, 1.0e300}});
  const fmatrix b(1, 1, {{1.0, 0.0}, {0.0, 1.0e300}});
  // The first row is finished as {1.0, 2.0e300}. In the second, 1e300 * 1e300 is infinite as the
  // second term, so that row keeps its old entries.
  EXPECT_THROW(mul1(a, b), constraint_error);
  EXPECT_EQ(a(1, 2), 2.0e300);
  EXPECT_EQ(a(2, 2), 1.0e300);

  // The two mul forms leave v unchanged.
  standard_floating_vectors::vector v(1, {1.0, 1.0e300});
  EXPECT_THROW(mul(b, v), constraint_error);
  EXPECT_EQ(v(2), 1.0e300);
  EXPECT_THROW(mul(v, b), constraint_error);
  EXPECT_EQ(v(2), 1.0e300);
}

TEST(NaturalMatrices, TermsThatWrapNegativeRaise) {
  // 32768 * 65536 is 2^31, which wraps to INT_MIN, so the second term is negative.
  EXPECT_THROW((void)(nmatrix(1, 1, {{1, 32768}}) * nmatrix(1, 1, {{1}, {65536}})),
               constraint_error);
  // 65536 * 65536 is 2^32 and wraps to 0, which is not negative, so the check passes and the sum
  // is 1.
  const nmatrix p = nmatrix(1, 1, {{1, 65536}}) * nmatrix(1, 1, {{1}, {65536}});
  EXPECT_EQ(p.rows(), 1);
  EXPECT_EQ(p(1, 1), 1);
  EXPECT_FALSE(equal(nmatrix(1, 1, {{-1}}), nmatrix(1, 1, {{-1}})));
  // Integer matrices wrap the same way and check nothing.
  const standard_integer_matrices::matrix q =
      standard_integer_matrices::matrix(1, 1, {{1, 32768}}) *
      standard_integer_matrices::matrix(1, 1, {{1}, {65536}});
  EXPECT_EQ(q(1, 1), INT_MIN + 1);
}

// The row-oriented kernels against the product written out entry by entry.
TEST(ComplexMatrices, ProductsAgreeWithTheDefinitionBitForBit) {
  using standard_complex_numbers::complex_number;
  using cmatrix = standard_complex_matrices::matrix;
  const unsigned seed = 20261215;
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  cmatrix a(2, 5, -1, 2), b(-1, 2, 0, 6);
  for (integer i = 2; i <= 5; ++i)
    for (integer j = -1; j <= 2; ++j) a(i, j) = {u(gen), u(gen)};
  for (integer i = -1; i <= 2; ++i)
    for (integer j = 0; j <= 6; ++j) b(i, j) = {u(gen), u(gen)};
  const cmatrix p = a * b;
  for (integer i = 2; i <= 5; ++i)
    for (integer j = 0; j <= 6; ++j) {
      // The sum starts from the first product and goes on by increasing k. Floating addition
      // depends on the order, so the exact comparison below holds only while the kernels add in an
      // equivalent order.
      complex_number s = a(i, -1) * b(-1, j);
      for (integer k = 0; k <= 2; ++k) standard_complex_numbers::add(s, a(i, k) * b(k, j));
      EXPECT_EQ(p(i, j).re, s.re) << "seed " << seed;
      EXPECT_EQ(p(i, j).im, s.im) << "seed " << seed;
    }
  standard_complex_vectors::vector v(2, 5);
  for (auto& x : v) x = {u(gen), u(gen)};
  const auto w = v * a;
  for (integer j = -1; j <= 2; ++j) {
    complex_number s = v(2) * a(2, j);
    for (integer k = 3; k <= 5; ++k) standard_complex_numbers::add(s, v(k) * a(k, j));
    EXPECT_EQ(w(j).re, s.re) << "seed " << seed;
    EXPECT_EQ(w(j).im, s.im) << "seed " << seed;
  }
}

TEST(HeapNumberMatrices, ProductsAndCopiesLeakNothing) {
  using M = generic_matrices::matrix<heap_number>;
  const int before = heap_number::live();
  {
    M a(1, 2, 1, 2);
    EXPECT_TRUE(a(1, 1).is_null());
    a(1, 1) = heap_number(1);
    a(1, 2) = heap_number(2);
    a(2, 1) = heap_number(3);
    a(2, 2) = heap_number(4);
    M b = a;
    // b becomes a*a = {{7, 10}, {15, 22}} and then a*b, whose diagonal is 1*7 + 2*15 = 37 and 3*10
    // + 4*22 = 118.
    mul1(b, a);
    mul2(a, b);
    EXPECT_EQ(b(1, 1).value(), 37);  // a*a*a
    EXPECT_EQ(b(2, 2).value(), 118);
    M t = transpose(b);
    // Transposed entries have their own storage; sharing it would tie t to what clear(b) does
    // next.
    EXPECT_NE(t(1, 2).storage(), b(2, 1).storage());
    clear(b);
  }
  EXPECT_EQ(heap_number::live(), before);
}

TEST(MatrixStorage, RangesAtTheEndsOfTheIntegers) {
  // A loop that counts past INT_MAX, or a difference of far-apart indices taken in int, would
  // overflow on these ranges.
  standard_integer_matrices::matrix a(INT_MAX - 1, INT_MAX, INT_MIN, INT_MIN + 1);
  a(INT_MAX, INT_MIN + 1) = 5;
  // Row-major position: row offset 1 times 2 columns plus column offset 1 is 3.
  EXPECT_EQ(a.data()[3], 5);
  EXPECT_EQ(a.size(), 4);
  EXPECT_THROW(a(INT_MAX, INT_MIN + 2), constraint_error);
  EXPECT_THROW(a(INT_MIN, INT_MIN), constraint_error);
  // The row range is empty, yet the columns 0..5 are still counted. The difference INT_MIN -
  // INT_MAX of its bounds does not fit an int.
  const standard_integer_matrices::matrix none(INT_MAX, INT_MIN, 0, 5);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.columns(), 6);
}

}  // namespace test_generic_matrices

/*
 * Checks exact integer linear algebra: echelon forms, determinants, ranks, permanents, kernel
 * vectors, row scaling and row-by-row triangulation. Hand-worked examples sit beside random
 * matrices from fixed seeds, whose results are compared with slower references or with a defining
 * property such as a * x = 0. The references work in 64-bit or multiprecision integers, so they
 * stay exact where a 32-bit result may not fit. Much of the testing concerns that limit: a result
 * that does not fit must raise constraint_error, while large intermediate values alone must not.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "../common/seeded_random.hpp"
#include "linear_algebra/exact_integer_elimination.hpp"
#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/multprec_integer_numbers.hpp"
#include "numbers/standard_common_divisors.hpp"

namespace test_standard_integer_linear_solvers {

using namespace quellix;
using namespace quellix::standard_integer_linear_solvers;
using matrix = standard_integer_matrices::matrix;
using vector = standard_integer_vectors::vector;
using big = multprec_integer_numbers::integer_number;

matrix rows(std::initializer_list<std::initializer_list<integer>> r) { return matrix(1, 1, r); }
vector vec(std::initializer_list<integer> e) { return vector(1, e); }
std::vector<integer> entries(const vector& v) { return std::vector<integer>(v.begin(), v.end()); }

matrix random_matrix(std::mt19937& gen, integer n, integer m, integer bound) {
  std::uniform_int_distribution<integer> d(-bound, bound);
  matrix a(1, n, 1, m);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= m; ++j) a(i, j) = d(gen);
  return a;
}

// References computed in 64 bits by other means.
std::int64_t laplace(const matrix& a, std::vector<integer> cols, integer row) {
  // The determinant of an empty minor is 1, which ends the recursion once each row has used one
  // column.
  if (cols.empty()) return 1;
  std::int64_t sum = 0;
  for (std::size_t k = 0; k < cols.size(); ++k) {
    // The list is copied for each term because the next term needs the removed column back.
    std::vector<integer> rest = cols;
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(k));
    const std::int64_t term = a(row, cols[k]) * laplace(a, rest, row + 1);
    // The sign follows the position in the remaining list, not the column number: with columns {1,
    // 3} left, column 3 is at position 1 and gets the minus sign.
    sum += (k % 2 == 0) ? term : -term;
  }
  return sum;
}
std::int64_t reference_det(const matrix& a) {
  std::vector<integer> cols;
  for (integer j = a.first_column(); j <= a.last_column(); ++j) cols.push_back(j);
  return laplace(a, cols, a.first_row());
}
// Fraction-free elimination with row exchanges.
integer reference_rank(const matrix& a) {
  std::vector<std::vector<std::int64_t>> m;
  for (integer i = 1; i <= a.last_row(); ++i) {
    m.emplace_back();
    for (integer j = 1; j <= a.last_column(); ++j) m.back().push_back(a(i, j));
  }
  integer r = 0;
  // r counts the pivots found and is also the row where the next one goes, so the loop may stop as
  // soon as r reaches the number of rows.
  for (std::size_t c = 0; c < static_cast<std::size_t>(a.columns()) && r < a.last_row(); ++c) {
    std::size_t p = static_cast<std::size_t>(r);
    while (p < m.size() && m[p][c] == 0) ++p;
    // A column without a pivot leaves r as it is, and the next column is searched from the same
    // row.
    if (p == m.size()) continue;
    std::swap(m[p], m[static_cast<std::size_t>(r)]);
    const auto& top = m[static_cast<std::size_t>(r)];
    for (std::size_t i = static_cast<std::size_t>(r) + 1; i < m.size(); ++i) {
      // The factor is saved first, because the loop below overwrites m[i][c] on its way.
      // Multiplying row i by the nonzero pivot keeps the rank. Sizes at most go from M to 2 M^2
      // per step, so entries of size 2 in four rows reach at most 8, 128 and 32768.
      const std::int64_t f = m[i][c];
      for (std::size_t j = 0; j < top.size(); ++j) m[i][j] = top[c] * m[i][j] - f * top[j];
    }
    ++r;
  }
  return r;
}
// Sums, over all ways to give each row a column, the products of the chosen entries, where column
// j may be used k[j] times. With a 2-by-2 matrix of ones and capacities {2, 0} both rows must take
// column 1, so the sum is 1.
std::int64_t reference_per(const matrix& a, std::vector<integer> k, integer row) {
  if (row > a.last_row()) return 1;
  std::int64_t sum = 0;
  for (std::size_t j = 0; j < k.size(); ++j) {
    if (k[j] == 0) continue;
    // One use of the column is taken for the rows below and given back afterwards, so the next
    // choice in this row sees the full capacities again.
    --k[j];
    sum += a(row, static_cast<integer>(j) + 1) * reference_per(a, k, row + 1);
    ++k[j];
  }
  return sum;
}

bool is_row_echelon(const matrix& a) {
  integer previous = 0;  // the leading column of the row above
  for (integer i = a.first_row(); i <= a.last_row(); ++i) {
    integer lead = a.first_column();
    while (lead <= a.last_column() && a(i, lead) == 0) ++lead;
    // Leading columns must strictly increase. After a zero row, previous is the last column, so a
    // later nonzero row fails here. The start value 0 relies on column indices from 1.
    if (lead <= a.last_column() && lead <= previous) return false;
    if (lead > a.last_column())
      previous = a.last_column();  // zero rows only from here
    else
      previous = lead;
  }
  return true;
}

std::vector<std::int64_t> times(const matrix& a, const vector& x) {
  std::vector<std::int64_t> r;
  for (integer i = a.first_row(); i <= a.last_row(); ++i) {
    std::int64_t s = 0;
    // Widening the entry before the product keeps the sum exact even when a product passes 32
    // bits.
    for (integer j = a.first_column(); j <= a.last_column(); ++j) s += std::int64_t{a(i, j)} * x(j);
    r.push_back(s);
  }
  return r;
}

TEST(IntegerEchelon, UnimodularStepsOfTheExamples) {
  matrix a = rows({{2, 3}, {4, 5}});
  upper_triangulate(a);
  EXPECT_TRUE(standard_integer_matrices::equal(a, rows({{2, 3}, {0, -1}})));
  matrix b = rows({{3, 1}, {3, 2}});  // equal leading entries
  upper_triangulate(b);
  EXPECT_TRUE(standard_integer_matrices::equal(b, rows({{3, 1}, {0, 1}})));
  matrix c = rows({{3, 1}, {-3, 2}});  // opposite leading entries
  upper_triangulate(c);
  EXPECT_TRUE(standard_integer_matrices::equal(c, rows({{3, 1}, {0, 3}})));
  matrix d = rows({{0, 0, 2}, {0, 4, 1}, {0, 6, 0}});
  vector p = vec({1, 2, 3});
  upper_triangulate(d, p);
  // The vector follows the exchange of rows 1 and 2 that brings a nonzero entry to the top; the
  // gcd combination of 4 and 6 afterwards leaves it alone.
  EXPECT_EQ(entries(p), (std::vector<integer>{2, 1, 3}));
  EXPECT_TRUE(is_row_echelon(d));
  EXPECT_EQ(d(1, 2), 2);  // the gcd of 4 and 6
}

TEST(IntegerEchelon, TransformationMatricesAreUnimodular) {
  std::mt19937 gen(31);
  for (int trial = 0; trial < quellix::test_support::rounds(40); ++trial) {
    SCOPED_TRACE(trial);
    // Twenty consecutive trials run through each shape from 1-by-1 to 4-by-5 once.
    const integer n = 1 + trial % 4, m = 1 + (trial / 4) % 5;
    const matrix a0 = random_matrix(gen, n, m, 6);
    matrix a = a0, l;
    upper_triangulate(l, a);
    EXPECT_TRUE(is_row_echelon(a));
    // This product and the determinant of size 1 together show that the steps can be undone over
    // the integers. A product alone would also hold for a transformation that scales rows.
    EXPECT_TRUE(standard_integer_matrices::equal(l * a0, a));
    EXPECT_EQ(std::abs(det(l)), 1);
    matrix b = a0, u;
    lower_triangulate(b, u);
    // The lower form works on columns, so its transpose must be a row echelon form and the
    // transformation multiplies from the right.
    EXPECT_TRUE(is_row_echelon(standard_integer_matrices::transpose(b)));
    EXPECT_TRUE(standard_integer_matrices::equal(a0 * u, b));
    EXPECT_EQ(std::abs(det(u)), 1);
    matrix c = a0;
    vector cols(1, m);
    for (integer j = 1; j <= m; ++j) cols(j) = j;
    lower_triangulate(c, cols);
    EXPECT_TRUE(standard_integer_matrices::equal(c, b));
  }
}

TEST(IntegerDeterminant, ExamplesAndReference) {
  EXPECT_EQ(det(rows({{2, 3}, {4, 5}})), -2);
  EXPECT_EQ(det(rows({{0, 1}, {1, 0}})), -1);
  EXPECT_EQ(det(rows({{7}})), 7);
  // An empty matrix has determinant 1, like an empty product, whereas the next one is a 2-by-2
  // zero matrix with indices from 0.
  EXPECT_EQ(det(matrix()), 1);
  EXPECT_EQ(det(matrix(0, 1, 0, 1)), 0);
  std::mt19937 gen(5);
  for (int trial = 0; trial < quellix::test_support::rounds(60); ++trial) {
    const integer n = 1 + trial % 5;
    // Entries in -1..1 on each third trial make zero pivots and singular matrices frequent.
    const matrix a = random_matrix(gen, n, n, trial % 3 == 0 ? 1 : 9);
    EXPECT_EQ(det(a), reference_det(a)) << "trial " << trial;
  }
  const matrix shifted(0, 0, {{1, 2}, {3, 4}});
  EXPECT_EQ(det(shifted), -2);
  EXPECT_THROW(det(rows({{1, 2, 3}, {4, 5, 6}})), constraint_error);
  // The matrix is square, but its row index starts at 1 and its column index at 0; det requires
  // the two ranges to agree.
  EXPECT_THROW(det(matrix(1, 0, {{1}})), constraint_error);
}

TEST(IntegerDeterminant, ValuesBeyondThirtyTwoBitsRaise) {
  // 46340 is the largest integer whose square fits in 32 bits: 46341^2 = 2147488281 is already
  // past 2147483647.
  EXPECT_EQ(det(rows({{46340, 0}, {0, 46340}})), 2147395600);
  EXPECT_EQ(det(rows({{INT_MAX, 0}, {0, -1}})), -INT_MAX);
  EXPECT_THROW(det(rows({{65536, 0}, {0, 65536}})), constraint_error);
  EXPECT_THROW(det(rows({{50000, 1}, {1, 50000}})), constraint_error);
  // -2^31 is a valid result, while its negation 2^31 in the next line is one too large.
  EXPECT_EQ(det(rows({{INT_MIN, 0}, {0, 1}})), INT_MIN);
  EXPECT_THROW(det(rows({{INT_MIN, 0}, {0, -1}})), constraint_error);
  // a zero on the diagonal is found before the product could overflow
  EXPECT_EQ(det(rows({{65536, 0, 0}, {0, 65536, 0}, {0, 0, 0}})), 0);
}

TEST(IntegerDeterminant, RowCombinationsAreExactUntilTheirValue) {
  // the products of the unimodular steps pass 2^32, the entries stay small
  EXPECT_EQ(det(rows({{8, -1, 4, 3, 8},
                      {-5, 5, -9, -2, 1},
                      {7, -3, 1, 7, 6},
                      {-1, -8, -2, -7, 3},
                      {4, 1, -6, 9, -3}})),
            -30949);
  // here the entries of the elimination themselves pass 2^31, although the
  // determinant fits: the elimination goes on beyond 32 bits
  const matrix a = rows({{-2, 6, -1, -7, 8, 0},
                         {-9, 0, 9, 0, 7, -3},
                         {4, 4, 0, 4, 5, -4},
                         {-2, 0, -1, -8, -7, -8},
                         {5, -1, 7, 8, 6, 1},
                         {-5, -3, -7, 4, -3, 5}});
  // The reference cannot overflow: it sums 6! = 720 products of size at most 9^6 = 531441, so at
  // most 382637520 in total.
  EXPECT_EQ(det(a), reference_det(a));
}

// The exact determinant by fraction-free (Bareiss) elimination over the
// multiprecision integers, with row exchanges.
big exact_det(const matrix& a) {
  namespace mi = multprec_integer_numbers;
  const integer n = a.rows();
  std::vector<std::vector<big>> m(static_cast<std::size_t>(n));
  for (integer i = 0; i < n; ++i)
    for (integer j = 0; j < n; ++j)
      m[static_cast<std::size_t>(i)].push_back(mi::create(a(i + 1, j + 1)));
  // The divisor of each step is the pivot of the step before, and 1 for the first. For {{2, 3},
  // {4, 5}} the single step gives (5*2 - 4*3) / 1 = -2, the determinant.
  big previous = mi::create(1);
  bool negative = false;
  for (std::size_t k = 0; k < m.size(); ++k) {
    std::size_t p = k;
    while (p < m.size() && mi::sign(m[p][k]) == 0) ++p;
    // No pivot in this column means that the matrix is singular. Returning here also keeps a zero
    // from becoming the next divisor.
    if (p == m.size()) return mi::create(0);
    if (p != k) {
      std::swap(m[p], m[k]);
      // Each row exchange flips the sign of the determinant, which is put right at the end.
      negative = !negative;
    }
    // Each new entry is a minor of the matrix with its rows as exchanged, which is why the
    // division by the previous pivot leaves no remainder. Row k and column k are only read here,
    // so the order of the two loops does not matter.
    for (std::size_t i = k + 1; i < m.size(); ++i)
      for (std::size_t j = k + 1; j < m.size(); ++j)
        m[i][j] = (m[i][j] * m[k][k] - m[i][k] * m[k][j]) / previous;
    previous = m[k][k];
  }
  return negative ? -previous : previous;
}

// Random matrices of 6, 7 and 8 rows with entries in -9..9: the unimodular
// steps pass 32 bits for most and 64 bits for many of them, yet det raises
// exactly for those whose determinant does not fit in 32 bits.
TEST(IntegerDeterminant, DenseMatricesWhoseDeterminantFitsNeverRaise) {
  quellix::test_support::seeded_random r(3107);
  for (const integer n : {6, 7, 8}) {
    // The count starts anew for each size, so each n must itself show more than 500 determinants
    // in range, which takes more than 500 trials.
    int fits = 0;
    for (int trial = 0; trial < quellix::test_support::rounds(1000); ++trial) {
      matrix a(1, n, 1, n);
      for (integer i = 1; i <= n; ++i)
        for (integer j = 1; j <= n; ++j) a(i, j) = r.between(-9, 9);
      const big d = exact_det(a);
      const bool in_range = !(d > INT32_MAX) && !(d < -INT32_MAX);  // -2^31 never meets
      if (in_range) {
        ++fits;
        integer got = 0;
        // A throw ends the test here, so got is compared only after det has set it.
        ASSERT_NO_THROW(got = det(a)) << n << "-by-" << n << ", trial " << trial;
        EXPECT_TRUE(multprec_integer_numbers::equal(d, got))
            << n << "-by-" << n << ", trial " << trial << ": " << got;
      } else {
        EXPECT_THROW(det(a), constraint_error) << n << "-by-" << n << ", trial " << trial;
      }
    }
    EXPECT_GT(fits, 500) << n;  // the case the test is about is the common one
  }
}

TEST(IntegerDeterminant, PastThirtyTwoBitsRaises) {
  // 2^31 exactly, and a determinant past 2^63 that no step of 64 bits holds
  EXPECT_THROW(det(rows({{65536, 0}, {0, 32768}})), constraint_error);
  // 65535 * 32768 is 2^31 - 32768 and fits, whereas the product above is one past the largest
  // value.
  EXPECT_EQ(det(rows({{65535, 0}, {0, 32768}})), 2147450880);
  matrix big_diagonal(1, 3, 1, 3);
  for (integer i = 1; i <= 3; ++i) big_diagonal(i, i) = INT32_MAX;
  EXPECT_THROW(det(big_diagonal), constraint_error);
  // With a zero on the diagonal the result is 0, although the product of the other two entries is
  // close to 2^62.
  big_diagonal(3, 3) = 0;
  EXPECT_EQ(det(big_diagonal), 0);
}

TEST(IntegerRank, ExamplesAndReference) {
  EXPECT_EQ(rank(rows({{1, 2}, {2, 4}})), 1);
  EXPECT_EQ(rank(rows({{0, 0}, {0, 0}})), 0);
  EXPECT_EQ(rank(matrix()), 0);
  EXPECT_EQ(rank(rows({{0, 1, 2}, {0, 2, 4}, {1, 0, 0}})), 2);
  std::mt19937 gen(11);
  for (int trial = 0; trial < quellix::test_support::rounds(60); ++trial) {
    const integer n = 1 + trial % 4, m = 1 + (trial / 4) % 4;
    matrix a = random_matrix(gen, n, m, 2);
    // Among even trials n is 1 or 3, so this makes row 3 equal to row 1 minus row 2 and the rank
    // at most 2.
    if (n > 1 && trial % 2 == 0)  // a dependent row
      for (integer j = 1; j <= m; ++j) a(n, j) = a(1, j) - a(n - 1, j);
    EXPECT_EQ(rank(a), reference_rank(a)) << "trial " << trial;
  }
}

TEST(IntegerPermanent, ExamplesAndBound) {
  const matrix ones = rows({{1, 1}, {1, 1}});
  EXPECT_EQ(per(ones, vec({1, 1})), 2);
  EXPECT_EQ(per(ones, vec({2, 0})), 1);
  // Capacities of 2 let both rows choose freely, which gives 2 * 2 = 4 choices.
  EXPECT_EQ(per(ones, vec({2, 2})), 4);
  const matrix wide = rows({{1, 1, 1}, {1, 1, 1}});
  EXPECT_EQ(per(wide, vec({1, 1, 1})), 6);
  // The last argument stops the summation once the sum has reached it. A bound of 7 lies above the
  // full value 6 and so has no effect.
  EXPECT_EQ(per(wide, vec({1, 1, 1}), 2), 2);
  EXPECT_EQ(per(wide, vec({1, 1, 1}), 7), 6);
  EXPECT_EQ(per(matrix(1, 0, 1, 2), vec({1, 1})), 1);  // no rows
  EXPECT_THROW(per(ones, vec({1, 1, 1})), constraint_error);
  std::mt19937 gen(3);
  for (int trial = 0; trial < quellix::test_support::rounds(30); ++trial) {
    const integer n = 1 + trial % 4, m = 1 + trial % 3 + trial % 2;
    const matrix a = random_matrix(gen, n, m, 3);
    std::vector<integer> k;
    // Capacities run through 0, 1 and 2, so some columns are barred and others may be used twice.
    // Their sum can fall short of the number of rows: trial 3 has four rows and capacities {1, 2},
    // so both permanents are 0.
    for (integer j = 1; j <= m; ++j) k.push_back((trial + j) % 3);
    vector kv(1, m);
    for (integer j = 1; j <= m; ++j) kv(j) = k[static_cast<std::size_t>(j - 1)];
    EXPECT_EQ(per(a, kv), reference_per(a, k, 1)) << "trial " << trial;
    EXPECT_EQ(entries(kv), k);  // the capacities are not changed
  }
}

TEST(IntegerPermanent, OverflowRaises) {
  matrix a(1, 3, 1, 3);
  for (integer i = 1; i <= 3; ++i)
    for (integer j = 1; j <= 3; ++j) a(i, j) = 1000;
  EXPECT_THROW(per(a, vec({1, 1, 1})), constraint_error);  // 6 * 1000^3
  // the bound stops the sum after its first term, 1000^3
  EXPECT_EQ(per(a, vec({1, 1, 1}), 1), 1000000000);
}

// solve0 expects an echelon form and gives one kernel vector, not a basis. In the first example
// column 3 is free and set to 1, and back substitution yields -1 and then 1. When each column has
// a pivot, the result is the zero vector.
TEST(IntegerKernel, Solve0Examples) {
  vector x;
  solve0(rows({{1, 1, 0}, {0, 1, 1}}), x);
  EXPECT_EQ(entries(x), (std::vector<integer>{1, -1, 1}));
  solve0(rows({{2, 1, 3}, {0, 3, 1}, {0, 0, 5}}), x);
  EXPECT_EQ(entries(x), (std::vector<integer>{0, 0, 0}));
  solve0(rows({{1, 0}, {0, 0}}), x);
  EXPECT_EQ(entries(x), (std::vector<integer>{0, 1}));
  solve0(rows({{0, 2, 4}}), x);  // the first column is free
  EXPECT_EQ(entries(x), (std::vector<integer>{1, 0, 0}));
  solve0(rows({{1, 2}, {0, 3}, {0, 0}}), x);  // more rows than columns
  EXPECT_EQ(entries(x), (std::vector<integer>{0, 0}));
  // Index ranges that start at 0 are refused.
  EXPECT_THROW(solve0(matrix(0, 1, 0, 1), x), constraint_error);
}

TEST(IntegerKernel, Solve0OfEchelonForms) {
  std::mt19937 gen(17);
  for (int trial = 0; trial < quellix::test_support::rounds(60); ++trial) {
    SCOPED_TRACE(trial);
    const integer n = 1 + trial % 3, m = 2 + trial % 4;
    matrix a = random_matrix(gen, n, m, 3);
    if (trial % 3 == 0)
      for (integer j = 1; j <= m; ++j) a(n, j) = 2 * a(1, j);
    upper_triangulate(a);
    vector x;
    solve0(a, x);
    for (const std::int64_t e : times(a, x)) EXPECT_EQ(e, 0);
    bool nonzero = false;
    for (const integer e : x) nonzero = nonzero || e != 0;
    // A nonzero kernel vector exists exactly when the rank is below the number of columns, so a
    // zero answer is accepted just for full column rank.
    EXPECT_EQ(nonzero, rank(a) < m);
  }
}

TEST(IntegerKernel, Solve1BackSubstitution) {
  vector x;
  // The result true reports a failed division, not success. Here x(2) = 6 / 3 = 2, but then 5 - 2
  // = 3 is not divisible by 2. With 8 in place of 5 the division gives 3 and the result is false.
  EXPECT_TRUE(solve1(rows({{2, 1}, {0, 3}}), x, vec({5, 6})));
  EXPECT_EQ(x(2), 2);
  EXPECT_FALSE(solve1(rows({{2, 1}, {0, 3}}), x, vec({8, 6})));
  EXPECT_EQ(entries(x), (std::vector<integer>{3, 2}));
  vector y = vec({-4, 0, 6});
  // From the bottom up: 6 / -3 = -2, then 0 - 4 * -2 = 8, which stays undivided because its pivot
  // is 0, then (-4 + 2 - 40) / 2 = -21. The zero pivot does not count as a failed division.
  EXPECT_FALSE(solve1(rows({{2, 5, 1}, {0, 0, 4}, {0, 0, -3}}), y));
  EXPECT_EQ(entries(y), (std::vector<integer>{-21, 8, -2}));  // a zero pivot keeps its entry
  EXPECT_THROW(solve1(rows({{2, 1}, {0, 3}}), x, vec({1, 2, 3})), constraint_error);
}

TEST(IntegerScale, RowsDividedByTheirGcd) {
  const matrix a = rows({{0, 0}, {1, 5}, {4, -6}});
  // A zero row has divisor 0 and is left as it is by the scaling, which must not divide by it.
  EXPECT_EQ(entries(divisors(a)), (std::vector<integer>{0, 1, 2}));
  EXPECT_TRUE(standard_integer_matrices::equal(scaled(a), rows({{0, 0}, {1, 5}, {2, -3}})));
  matrix b = a;
  vector v;
  scale(b, v);
  EXPECT_TRUE(standard_integer_matrices::equal(b, rows({{0, 0}, {1, 5}, {2, -3}})));
  EXPECT_EQ(entries(v), (std::vector<integer>{0, 1, 2}));
  // With a single column the divisor is the entry itself, sign included.
  const matrix single = rows({{-6}, {1}, {0}});
  EXPECT_EQ(entries(divisors(single)), (std::vector<integer>{-6, 1, 0}));
  matrix c = rows({{6, 4, 8, 12}});
  // Scaling from column 2 on divides by gcd(4, 8, 12) = 4, while the 6 before it neither counts
  // nor changes.
  scale(c, 1, 2);
  EXPECT_TRUE(standard_integer_matrices::equal(c, rows({{6, 1, 2, 3}})));
  EXPECT_THROW(scale(c, 1, 5), constraint_error);
}

TEST(IntegerIncremental, TriangulateTheExampleRow) {
  matrix a = rows({{2, 1, 3}, {-3, 1, 0}});
  vector p = vec({1, 2, 3});
  // Row 2 becomes 2 * (-3, 1, 0) + 3 * (2, 1, 3), and the returned value is the column where its
  // pivot was found.
  EXPECT_EQ(triangulate(2, a, p), 2);
  EXPECT_TRUE(standard_integer_matrices::equal(a, rows({{2, 1, 3}, {0, 5, 9}})));
  EXPECT_EQ(entries(p), (std::vector<integer>{1, 2, 3}));
}

TEST(IntegerIncremental, TriangulateExchangesThePivotColumn) {
  matrix a = rows({{1, 2, 3, 4}, {2, 4, 7, 1}});
  vector p = vec({1, 2, 3, 4});
  EXPECT_EQ(triangulate(1, a, p), 1);
  // row 2 - 2 row 1 = (0, 0, 1, -7): the pivot is column 3, exchanged with 2
  EXPECT_EQ(triangulate(2, a, p), 3);
  // The exchange is applied to row 1 as well, so all rows share one column order, and p records
  // which original column stands where.
  EXPECT_TRUE(standard_integer_matrices::equal(a, rows({{1, 3, 2, 4}, {0, 1, 0, -7}})));
  EXPECT_EQ(entries(p), (std::vector<integer>{1, 3, 2, 4}));
  matrix b = rows({{1, 2, 5}, {2, 4, 3}});  // only the constant column is left
  vector q = vec({1, 2, 3});
  triangulate(1, b, q);
  // The last column holds constants and cannot supply a pivot, so the result is 0 although -7 is
  // left in the row.
  EXPECT_EQ(triangulate(2, b, q), 0);
  EXPECT_TRUE(standard_integer_matrices::equal(b, rows({{1, 2, 5}, {0, 0, -7}})));
}

// The rows of m added one at a time by triangulate; solve then gives a kernel
// vector of them in their own column order.
TEST(IntegerIncremental, SolveGivesAKernelOfTheAddedRows) {
  std::mt19937 gen(23);
  for (int trial = 0; trial < quellix::test_support::rounds(30); ++trial) {
    SCOPED_TRACE(trial);
    // There are n - 1 rows and at least n + 1 columns, so a nonzero kernel vector exists whatever
    // the draws are. The last row of a stays zero.
    const integer n = 2 + trial % 3, m = n + 1 + trial % 2;
    const matrix rows_in = random_matrix(gen, n - 1, m, 4);
    matrix a(1, n, 1, m);
    vector p(1, m);
    for (integer j = 1; j <= m; ++j) p(j) = j;
    for (integer l = 1; l < n; ++l) {
      // Each row is entered in its original column order, so triangulate has to apply the
      // exchanges already recorded in p before it reduces the row.
      for (integer j = 1; j <= m; ++j) a(l, j) = rows_in(l, j);
      triangulate(l, a, p);
    }
    const vector x = solve(a, p);
    for (const std::int64_t e : times(rows_in, x)) EXPECT_EQ(e, 0);
    bool nonzero = false;
    for (const integer e : x) nonzero = nonzero || e != 0;
    EXPECT_TRUE(nonzero);
    EXPECT_GE(x(m), 0);
  }
}

TEST(IntegerIncremental, Switches) {
  matrix a = rows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  // Position j receives the old entry at the index given by the vector: (4, 5, 6) with {3, 1, 2}
  // becomes (6, 4, 5). Row 1 lies outside the range 2..3 and stays.
  switch_(vec({3, 1, 2}), 2, 3, a);
  EXPECT_TRUE(standard_integer_matrices::equal(a, rows({{1, 2, 3}, {6, 4, 5}, {9, 7, 8}})));
  switch_(1, 3, 1, a);
  EXPECT_TRUE(standard_integer_matrices::equal(a, rows({{3, 2, 1}, {6, 4, 5}, {9, 7, 8}})));
  switch_(1, 2, 2, 3, a);
  EXPECT_TRUE(standard_integer_matrices::equal(a, rows({{3, 2, 1}, {4, 6, 5}, {7, 9, 8}})));
  switch_(vec({1, 2, 3}), 1, a);
  EXPECT_TRUE(standard_integer_matrices::equal(a, rows({{3, 2, 1}, {4, 6, 5}, {7, 9, 8}})));
  EXPECT_THROW(switch_(vec({1, 4, 2}), 1, a), constraint_error);
  EXPECT_THROW(switch_(1, 4, 1, a), constraint_error);
  EXPECT_THROW(switch_(1, 2, 0, 1, a), constraint_error);
  // The three refused calls must leave the matrix untouched, so indices have to be checked before
  // entries move.
  EXPECT_TRUE(standard_integer_matrices::equal(a, rows({{3, 2, 1}, {4, 6, 5}, {7, 9, 8}})));
}

TEST(IntegerOverflow, OnlyResultsThatDoNotFitRaise) {
  // the echelon form has the entry 2 - 3 * (2^31 - 1): it raises, and the
  // matrix is left as it was
  matrix a = rows({{2, INT_MAX}, {3, 1}});
  EXPECT_THROW(upper_triangulate(a), constraint_error);
  EXPECT_TRUE(standard_integer_matrices::equal(a, rows({{2, INT_MAX}, {3, 1}})));
  // the rank is a count: the same elimination gives it
  EXPECT_EQ(rank(rows({{2, INT_MAX}, {3, 1}})), 2);
  vector x = vec({7, 7, 7});
  // Row 1 needs x(3) to be a multiple of 2^31 - 1 and row 2 a multiple of 3, so the smallest
  // nonzero choice is 3 * (2^31 - 1), which does not fit. The preset sevens show that x is not
  // written on failure.
  EXPECT_THROW(solve0(rows({{INT_MAX, 0, 1}, {0, 3, INT_MAX}}), x), constraint_error);
  EXPECT_EQ(entries(x), (std::vector<integer>{7, 7, 7}));
}

// The elimination over 64 bits uses the cofactors of the extended gcd of the
// number modules: the same as the 32-bit gcd, and as the multiprecision one
// on values beyond 32 bits.
TEST(IntegerOverflow, WideGcdHasTheCofactorsOfTheNumberModules) {
  namespace ex = exact_integer_elimination;
  quellix::test_support::seeded_random r(57);
  for (int trial = 0; trial < quellix::test_support::rounds(2000); ++trial) {
    // Small operands are mixed in so that zeros, equal values and multiples can occur. Cofactors
    // are not unique, as 2 = -4 + 6 = 2*4 - 6 shows, so the comparison checks the same choice as
    // well as the same divisor.
    const integer a = trial % 3 == 0 ? r.between(-20, 20) : r.between(-2000000000, 2000000000);
    const integer b = trial % 5 == 0 ? r.between(-20, 20) : r.between(-2000000000, 2000000000);
    integer k = 0, l = 0, d = 0;
    standard_common_divisors::gcd(a, b, k, l, d);
    std::int64_t wk = 0, wl = 0, wd = 0;
    ex::wide_arithmetic::gcd(a, b, wk, wl, wd);
    EXPECT_EQ((std::vector<std::int64_t>{wk, wl, wd}), (std::vector<std::int64_t>{k, l, d}))
        << a << ", " << b;
    // The factors push the operands past 32 bits yet stay within 64: the larger one is at most
    // about 2.2 * 10^16.
    const std::int64_t a64 = std::int64_t{a} * (trial % 7 + 1) * 1000003;
    const std::int64_t b64 = std::int64_t{b} * (trial % 11 + 1) * 999983;
    ex::wide_arithmetic::gcd(a64, b64, wk, wl, wd);
    big bk, bl, bd;
    greatest_common_divisors::gcd(ex::to_big(a64), ex::to_big(b64), bk, bl, bd);
    EXPECT_TRUE(multprec_integer_numbers::equal(bk, ex::to_big(wk)) &&
                multprec_integer_numbers::equal(bl, ex::to_big(wl)) &&
                multprec_integer_numbers::equal(bd, ex::to_big(wd)))
        << a64 << ", " << b64;
  }
}

}  // namespace test_standard_integer_linear_solvers

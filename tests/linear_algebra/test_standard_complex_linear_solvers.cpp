#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "../common/reference_complex_arithmetic.hpp"
#include "../common/seeded_random.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"

namespace test_standard_complex_linear_solvers {

using namespace quellix;
using namespace quellix::standard_complex_linear_solvers;
using standard_complex_numbers::create;
using ivector = standard_integer_vectors::vector;

using rows_t = std::initializer_list<std::initializer_list<complex_number>>;

matrix from_rows(rows_t rows) { return matrix(1, 1, rows); }
complex_number re(double x) { return create(x); }

double size(const complex_number& z) { return std::fabs(z.re) + std::fabs(z.im); }

bool same_bits(const complex_number& x, const complex_number& y) {
  return std::memcmp(&x, &y, sizeof x) == 0;
}

// The factorisation as its steps read, one column at a time, with the
// reference complex product and quotient (the branches of the design written
// out): the reference for lufac.
void reference_lufac(matrix& a, integer n, ivector& ipvt, integer& info) {
  info = 0;
  for (integer k = 1; k < n; ++k) {
    integer l = k;
    double smax = size(a(k, k));
    for (integer i = k + 1; i <= n; ++i)
      if (size(a(i, k)) > smax) {
        l = i;
        smax = size(a(i, k));
      }
    ipvt(k) = l;
    if (smax == 0.0) {
      info = k;
      continue;
    }
    if (l != k) std::swap(a(l, k), a(k, k));
    const complex_number t = -quellix_test::ref_div(create(integer{1}), a(k, k));
    for (integer i = k + 1; i <= n; ++i) a(i, k) = quellix_test::ref_mul(t, a(i, k));
    for (integer j = k + 1; j <= n; ++j) {
      const complex_number s = a(l, j);
      if (l != k) {
        a(l, j) = a(k, j);
        a(k, j) = s;
      }
      for (integer i = k + 1; i <= n; ++i) a(i, j) = a(i, j) + quellix_test::ref_mul(s, a(i, k));
    }
  }
  ipvt(n) = n;
  if (standard_complex_numbers::absval(a(n, n)) == 0.0) info = n;
}

// The solve as its steps read, with the reference product and quotient.
void reference_lusolve(const matrix& a, integer n, const ivector& ipvt,
                       standard_complex_vectors::vector& b) {
  for (integer k = 1; k < n; ++k) {
    const integer l = ipvt(k);
    const complex_number t = b(l);
    if (l != k) {
      b(l) = b(k);
      b(k) = t;
    }
    for (integer j = k + 1; j <= n; ++j) b(j) = b(j) + quellix_test::ref_mul(t, a(j, k));
  }
  for (integer k = n; k >= 1; --k) {
    b(k) = quellix_test::ref_div(b(k), a(k, k));
    const complex_number t = -b(k);
    for (integer j = 1; j < k; ++j) b(j) = b(j) + quellix_test::ref_mul(t, a(j, k));
  }
}

// Whether f raises constraint_error.
template <class F>
bool raises(F f) {
  try {
    f();
  } catch (const constraint_error&) {
    return true;
  }
  return false;
}

// The same bits, a NaN matching any NaN.
bool same_bits_or_nan(const complex_number& x, const complex_number& y) {
  const auto same = [](double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
  };
  return same(x.re, y.re) && same(x.im, y.im);
}

// Entries that reach every case of the complex product: real, imaginary,
// parts of equal or opposite size, and general ones.
complex_number random_entry(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double x = u(rng), y = u(rng);
  switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
    case 0:
      return create(x);
    case 1:
      return create(0.0, y);
    case 2:
      return create(x, x);
    case 3:
      return create(x, -x);
    default:
      return create(x, y);
  }
}

matrix random_matrix(std::mt19937_64& rng, integer n) {
  matrix a(1, n, 1, n);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= n; ++j) a(i, j) = random_entry(rng);
  return a;
}

// The product and quotient by a prepared factor, which the row updates use,
// against the branches of the design written out.
TEST(ComplexLU, TheKernelProductAndQuotientAreTheComplexOnesToTheBit) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const complex_number specials[] = {re(0),
                                     create(-0.0, 0.0),
                                     re(2),
                                     create(0.0, -3.0),
                                     create(1.5, 1.5),
                                     create(1.5, -1.5),
                                     create(2.0, 0.5),
                                     create(0.25, -4.0),
                                     create(inf, 1.0),
                                     create(1.0, nan),
                                     create(1.0e300, 1.0e-300),
                                     create(-0.0, 7.0)};
  using operation = complex_number (*)(const complex_number&, const complex_number&);
  const struct {
    const char* name;
    operation kernel, reference;
  } operations[] = {
      {"product",
       [](const complex_number& a, const complex_number& b) {
         return standard_complex_numbers::complex_factor(b).times(a);
       },
       quellix_test::ref_mul},
      {"quotient",
       [](const complex_number& a, const complex_number& b) {
         return standard_complex_numbers::complex_factor(b).divides(a);
       },
       quellix_test::ref_div},
  };
  for (const auto& op : operations) {
    for (const complex_number& a : specials)
      for (const complex_number& b : specials) {
        complex_number expected{};
        try {
          expected = op.reference(a, b);
        } catch (const constraint_error&) {
          EXPECT_THROW(op.kernel(a, b), constraint_error) << op.name;
          continue;
        }
        EXPECT_TRUE(same_bits(op.kernel(a, b), expected))
            << op.name << " " << a.re << "," << a.im << " by " << b.re << "," << b.im;
      }
    const unsigned seed = 5;
    std::mt19937_64 rng(seed);
    for (int k = 0; k < 20000; ++k) {
      const complex_number a = random_entry(rng), b = random_entry(rng);
      ASSERT_TRUE(same_bits(op.kernel(a, b), op.reference(a, b)))
          << op.name << " seed " << seed << " draw " << k;
    }
  }
}

TEST(ComplexLU, TwoByTwoWithItsEstimateAndSolution) {
  matrix a = from_rows({{re(1), re(2)}, {re(3), re(4)}});
  ivector ipvt(1, 2);
  double rcond = -1;
  lufco(a, 2, ipvt, rcond);
  EXPECT_EQ(ipvt(1), 2);
  EXPECT_EQ(ipvt(2), 2);
  EXPECT_NEAR(rcond, 5.0 / 87.0, 1.0e-15);
  standard_complex_vectors::vector b(1, {re(5), re(6)});
  lusolve(a, 2, ipvt, b);
  EXPECT_NEAR(b(1).re, -4.0, 1.0e-14);
  EXPECT_NEAR(b(2).re, 4.5, 1.0e-14);
  EXPECT_EQ(b(1).im, 0.0);
  // The factored form: U on and above the diagonal, the negated multiplier
  // below it.
  EXPECT_EQ(a(1, 1).re, 3.0);
  EXPECT_EQ(a(1, 2).re, 4.0);
  EXPECT_NEAR(a(2, 1).re, -1.0 / 3.0, 1.0e-16);
  EXPECT_NEAR(a(2, 2).re, 2.0 / 3.0, 1.0e-15);
}

TEST(ComplexLU, EstimatesOfKnownMatrices) {
  struct row {
    const char* what;
    matrix a;
    double rcond;
    double tol;
  } rows[] = {
      {"identity", from_rows({{re(1), re(0), re(0)}, {re(0), re(1), re(0)}, {re(0), re(0), re(1)}}),
       1.0, 1.0e-15},
      {"diag(2, 1): the estimate, not 0.5", from_rows({{re(2), re(0)}, {re(0), re(1)}}), 0.6,
       1.0e-15},
      {"ones: a zero pivot", from_rows({{re(1), re(1)}, {re(1), re(1)}}), 0.0, 0.0},
      {"1 by 1", from_rows({{create(0.0, 3.0)}}), 1.0, 1.0e-15},
  };
  for (row& r : rows) {
    const integer n = static_cast<integer>(r.a.rows());
    ivector ipvt(1, n);
    double rcond = -1;
    lufco(r.a, n, ipvt, rcond);
    EXPECT_NEAR(rcond, r.rcond, r.tol) << r.what;
  }
  matrix ones = from_rows({{re(1), re(1)}, {re(1), re(1)}});
  ivector ipvt(1, 2);
  integer info = -1;
  lufac(ones, 2, ipvt, info);
  EXPECT_EQ(info, 2);
  // estco given a norm of 0 gives 0; with the norm it estimates.
  matrix id = from_rows({{re(1), re(0)}, {re(0), re(1)}});
  lufac(id, 2, ipvt, info);
  double rcond = -1;
  estco(id, 2, ipvt, 0.0, rcond);
  EXPECT_EQ(rcond, 0.0);
  standard_complex_vectors::vector work(1, 2);
  estco(id, 2, ipvt, 1.0, rcond, work);
  EXPECT_EQ(rcond, 1.0);
}

TEST(ComplexLU, PivotsBySumOfPartsAndKeepsTheEarlierRowOnTies) {
  struct row {
    complex_number first, second;
    integer pivot;
  } rows[] = {
      {create(3.0, 4.0), re(6), 1},  // 7 > 6 although |6| > |3 + 4i|
      {re(1), re(-1), 1},            // equal sizes: no interchange
      {re(1), create(0.0, -2.0), 2},
  };
  for (const row& r : rows) {
    matrix a = from_rows({{r.first, re(1)}, {r.second, re(2)}});
    ivector ipvt(1, 2);
    integer info = -1;
    lufac(a, 2, ipvt, info);
    EXPECT_EQ(ipvt(1), r.pivot) << r.first.re << " " << r.second.re;
    EXPECT_EQ(info, 0);
  }
}

TEST(ComplexLU, ZeroPivotsAreReportedAndTheEliminationGoesOn) {
  // Column 2 is zero: info 2, pivot entry 2 is 2, the column is unchanged
  // and column 3 is eliminated.
  matrix a = from_rows({{re(2), re(0), re(1)}, {re(4), re(0), re(3)}, {re(2), re(0), re(5)}});
  ivector ipvt(1, 3);
  integer info = -1;
  lufac(a, 3, ipvt, info);
  EXPECT_EQ(info, 2);
  EXPECT_EQ(ipvt(1), 2);
  EXPECT_EQ(ipvt(2), 2);
  EXPECT_EQ(ipvt(3), 3);
  EXPECT_EQ(a(2, 2).re, 0.0);
  EXPECT_EQ(a(3, 2).re, 0.0);
  EXPECT_EQ(a(3, 3).re, 3.5);  // 5 - 0.5 * 3
  // Two zero pivots give the later one; a zero last pivot gives n.
  matrix two = from_rows({{re(0), re(0), re(1)}, {re(0), re(0), re(1)}, {re(0), re(0), re(1)}});
  lufac(two, 3, ipvt, info);
  EXPECT_EQ(info, 2);
  matrix last = from_rows({{re(1), re(2)}, {re(2), re(4)}});
  lufac(last, 2, ipvt, info);
  EXPECT_EQ(info, 2);
  matrix first = from_rows({{re(0), re(1)}, {re(0), re(3)}});
  lufac(first, 2, ipvt, info);
  EXPECT_EQ(info, 1);
  // n = 1.
  matrix zero = from_rows({{re(0)}});
  lufac(zero, 1, ipvt, info);
  EXPECT_EQ(info, 1);
  EXPECT_EQ(ipvt(1), 1);
  matrix single = from_rows({{create(0.0, 2.0)}});
  lufac(single, 1, ipvt, info);
  EXPECT_EQ(info, 0);
  standard_complex_vectors::vector b(1, {create(4.0)});
  lusolve(single, 1, ipvt, b);
  EXPECT_EQ(b(1).re, 0.0);
  EXPECT_EQ(b(1).im, -2.0);
}

TEST(ComplexLU, AgreesToTheBitWithTheColumnByColumnFactorisation) {
  const unsigned seed = 20240607;
  std::mt19937_64 rng(seed);
  for (integer n : {1, 2, 3, 7, 16, 33}) {
    for (int trial = 0; trial < 4; ++trial) {
      matrix a = random_matrix(rng, n);
      if (trial == 3) {  // a zero column in the middle
        for (integer i = 1; i <= n; ++i) a(i, (n + 1) / 2) = complex_number{};
      }
      matrix r = a;
      ivector pa(1, n), pr(1, n);
      integer ia = -1, ir = -2;
      lufac(a, n, pa, ia);
      reference_lufac(r, n, pr, ir);
      EXPECT_EQ(ia, ir) << "seed " << seed << " n " << n;
      for (integer k = 1; k <= n; ++k) EXPECT_EQ(pa(k), pr(k)) << "seed " << seed;
      for (integer i = 1; i <= n; ++i)
        for (integer j = 1; j <= n; ++j)
          ASSERT_TRUE(same_bits(a(i, j), r(i, j)))
              << "seed " << seed << " n " << n << " entry " << i << "," << j;
    }
  }
}

// lufac and lusolve against the references on every size from 1 to 24, a
// zero column now and then. A zero pivot gives parts that are not finite,
// which the products of the solve may refuse: then both raise, else the
// bits agree.
TEST(ComplexLU, LufacAndLusolveAgreeToTheBitWithTheSteps) {
  const unsigned seed = 31415;
  std::mt19937_64 rng(seed);
  for (int trial = 0; trial < 600; ++trial) {
    const integer n = 1 + static_cast<integer>(trial % 24);
    matrix a = random_matrix(rng, n);
    if (trial % 7 == 3) {
      const integer c = 1 + static_cast<integer>(rng() % static_cast<unsigned>(n));
      for (integer i = 1; i <= n; ++i) a(i, c) = complex_number{};
    }
    standard_complex_vectors::vector b(1, n);
    for (integer i = 1; i <= n; ++i) b(i) = random_entry(rng);
    matrix r = a;
    ivector pa(1, n), pr(1, n);
    integer ia = -1, ir = -2;
    lufac(a, n, pa, ia);
    reference_lufac(r, n, pr, ir);
    ASSERT_EQ(ia, ir) << "seed " << seed << " trial " << trial;
    for (integer k = 1; k <= n; ++k) ASSERT_EQ(pa(k), pr(k)) << "seed " << seed;
    for (std::int64_t k = 0; k < a.size(); ++k)
      ASSERT_TRUE(same_bits(a.data()[k], r.data()[k])) << "seed " << seed << " trial " << trial;
    standard_complex_vectors::vector x = b, y = b;
    const bool raised = raises([&] { lusolve(a, n, pa, x); });
    ASSERT_EQ(raised, raises([&] { reference_lusolve(r, n, pr, y); }))
        << "seed " << seed << " trial " << trial;
    if (!raised) {
      for (integer i = 1; i <= n; ++i)
        ASSERT_TRUE(same_bits_or_nan(x(i), y(i))) << "seed " << seed << " trial " << trial;
    }
  }
}

// lufac with its row update entry by entry, the product by the multiplier
// prepared per row and its case chosen per entry (with the check of the
// entry where the case asks for it): the reference for the update that
// decides the case once per row, bits, exceptions and the entries a raise
// leaves behind included.
void entry_by_entry_lufac(matrix& a, integer n, ivector& ipvt, integer& info) {
  info = 0;
  for (integer k = 1; k < n; ++k) {
    integer l = k;
    for (integer i = k + 1; i <= n; ++i)
      if (size(a(i, k)) > size(a(l, k))) l = i;
    ipvt(k) = l;
    if (size(a(l, k)) == 0.0) {
      info = k;
      continue;
    }
    if (l != k) std::swap(a(l, k), a(k, k));
    const complex_number t = -create(integer{1}) / a(k, k);
    for (integer i = k + 1; i <= n; ++i) a(i, k) = t * a(i, k);
    if (l != k)
      for (integer j = k + 1; j <= n; ++j) std::swap(a(l, j), a(k, j));
    for (integer i = k + 1; i <= n; ++i) {
      const standard_complex_numbers::complex_factor m(a(i, k));
      for (integer j = k + 1; j <= n; ++j) a(i, j) = a(i, j) + m.times(a(k, j));
    }
  }
  ipvt(n) = n;
  if (standard_complex_numbers::absval(a(n, n)) == 0.0) info = n;
}

// Random matrices with special entries: rows and columns of zeros, single
// infinities and NaNs, and every entry scaled to tiny, huge or subnormal
// sizes, so that products overflow, underflow or meet parts that are not
// finite. lufac and the entry-by-entry form raise alike and leave the same
// bits, also in the entries a raise leaves half updated.
TEST(ComplexLU, TheRowUpdateAgreesWithTheEntryByEntryFormOnSpecialMatrices) {
  const unsigned seed = 27182;
  std::mt19937_64 rng(seed);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double scales[] = {1.0, 1e-300, 1e300, 1e-310, 1e154, 1e-160};
  int raised_count = 0;
  for (int trial = 0; trial < 900; ++trial) {
    const integer n = 1 + static_cast<integer>(trial % 17);
    matrix a = random_matrix(rng, n);
    const double scale = scales[trial % 6];
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= n; ++j) {
        const double s = (rng() % 3 == 0) ? scales[rng() % 6] : scale;
        a(i, j) = {a(i, j).re * s, a(i, j).im * s};
      }
    auto pick = [&] { return 1 + static_cast<integer>(rng() % static_cast<unsigned>(n)); };
    switch ((trial / 6) % 6) {
      case 1:  // a zero column
        for (integer i = 1, c = pick(); i <= n; ++i) a(i, c) = complex_number{};
        break;
      case 2:  // a zero row
        for (integer j = 1, r = pick(); j <= n; ++j) a(r, j) = complex_number{};
        break;
      case 3:
        a(pick(), pick()).re = (rng() % 2) ? inf : -inf;
        break;
      case 4:
        a(pick(), pick()).im = nan;
        break;
      case 5:
        a(pick(), pick()) = {inf, nan};
        break;
      default:
        break;
    }
    matrix r = a;
    ivector pa(1, n), pr(1, n);
    integer ia = -1, ir = -2;
    const bool raised = raises([&] { lufac(a, n, pa, ia); });
    ASSERT_EQ(raised, raises([&] { entry_by_entry_lufac(r, n, pr, ir); }))
        << "seed " << seed << " trial " << trial;
    raised_count += raised;
    if (!raised) {
      ASSERT_EQ(ia, ir) << "seed " << seed << " trial " << trial;
      for (integer k = 1; k <= n; ++k) ASSERT_EQ(pa(k), pr(k)) << "seed " << seed;
    }
    for (std::int64_t k = 0; k < a.size(); ++k)
      ASSERT_TRUE(same_bits_or_nan(a.data()[k], r.data()[k]))
          << "seed " << seed << " trial " << trial << " entry " << k;
  }
  // The special entries reach both outcomes.
  EXPECT_GT(raised_count, 20);
  EXPECT_LT(raised_count, 880);
}

// lufac on a and its scalar form on r, a copy of a: whether each raised,
// and the exception flags each set.
struct factor_outcome {
  bool raised, scalar_raised;
  int flags, scalar_flags;
};
factor_outcome factor_beside_scalar_form(matrix& a, matrix& r, integer n, ivector& pa, ivector& pr,
                                         integer& ia, integer& ir) {
  factor_outcome o{};
  std::feclearexcept(FE_ALL_EXCEPT);
  o.raised = raises([&] { lufac(a, n, pa, ia); });
  o.flags = std::fetestexcept(FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
  o.scalar_raised = raises([&] { scalar_forms::lufac(r, n, pr, ir); });
  o.scalar_flags = std::fetestexcept(FE_ALL_EXCEPT);
  return o;
}

// lufac and lusolve, which take vector lanes where the processor has them,
// against their forms one entry at a time on matrices and right-hand sides
// with special entries (zeros, equal and opposite parts, infinities, NaNs,
// tiny, huge and subnormal sizes): they raise alike, leave the same bits,
// also in the entries a raise leaves half updated, and, where nothing
// raises, the same exception flags (the check of a part that raises may set
// a flag of its own). A NaN meets
// another only where two special entries meet, and then either NaN is
// right (the choice of a sum of two NaNs).
TEST(ComplexLU, TheLanesAgreeWithTheScalarFormsOnSpecialEntries) {
  test_support::seeded_random random(16180);
  std::mt19937_64 rng(random.seed);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double specials[] = {0.0, -0.0, inf, -inf, nan, 1e-310, 1e300, -1e-300, 1.0};
  const auto special = [&] { return specials[rng() % std::size(specials)]; };
  const auto spoil = [&](complex_number& z) {
    switch (rng() % 4) {
      case 0:
        z.re = special();
        break;
      case 1:
        z.im = special();
        break;
      case 2:
        z = {special(), special()};
        break;
      default:
        z = {z.re, (rng() % 2) ? z.re : -z.re};
    }
  };
  int raised_factor = 0, raised_solve = 0;
  for (int trial = 0; trial < test_support::rounds(1200); ++trial) {
    const integer n = 1 + static_cast<integer>(trial % 19);
    matrix a = random_matrix(rng, n);
    standard_complex_vectors::vector b(1, n);
    for (integer i = 1; i <= n; ++i) b(i) = random_entry(rng);
    // Special entries in the matrix before or after the factorisation, and
    // in the right-hand side.
    const int spoiled = static_cast<int>(rng() % 4);
    const auto spoil_some = [&](complex_number* z, std::int64_t count) {
      for (int k = 0; k < spoiled; ++k) spoil(z[rng() % static_cast<std::uint64_t>(count)]);
    };
    const bool before = rng() % 2 == 0;
    if (before) spoil_some(a.data(), a.size());
    matrix r = a;
    ivector pa(1, n), pr(1, n);
    integer ia = -1, ir = -2;
    const factor_outcome o = factor_beside_scalar_form(a, r, n, pa, pr, ia, ir);
    const bool raised = o.raised;
    ASSERT_EQ(raised, o.scalar_raised) << "trial " << trial;
    if (!raised) {
      ASSERT_EQ(o.flags, o.scalar_flags) << "trial " << trial;
    }
    raised_factor += raised;
    for (std::int64_t k = 0; k < a.size(); ++k)
      ASSERT_TRUE(same_bits_or_nan(a.data()[k], r.data()[k])) << "trial " << trial;
    if (raised) continue;
    ASSERT_EQ(ia, ir) << "trial " << trial;
    for (integer k = 1; k <= n; ++k) ASSERT_EQ(pa(k), pr(k)) << "trial " << trial;
    if (!before) {
      spoil_some(a.data(), a.size());
      r = a;
    }
    spoil_some(b.data(), n);
    standard_complex_vectors::vector x = b, y = b;
    std::feclearexcept(FE_ALL_EXCEPT);
    const bool solve_raised = raises([&] { lusolve(a, n, pa, x); });
    const int solve_flags = std::fetestexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    ASSERT_EQ(solve_raised, raises([&] { scalar_forms::lusolve(r, n, pr, y); }))
        << "trial " << trial;
    if (!solve_raised) {
      ASSERT_EQ(solve_flags, std::fetestexcept(FE_ALL_EXCEPT)) << "trial " << trial;
    }
    raised_solve += solve_raised;
    for (integer i = 1; i <= n; ++i)
      ASSERT_TRUE(same_bits_or_nan(x(i), y(i))) << "trial " << trial << " entry " << i;
  }
  // The special entries reach both outcomes of both.
  EXPECT_GT(raised_factor, 20);
  EXPECT_GT(raised_solve, 20);
  EXPECT_LT(raised_factor + raised_solve, 1000);
}

// lufac against its scalar form where each step's pivot is a special
// number: subnormal (-1 / pivot overflows), tiny, huge, real, imaginary,
// with equal or opposite parts, with zero parts of either sign, infinite or
// NaN; the other entries of the column smaller, the pivot in every row
// (interchanges of rows of every length, odd and even) and the matrix of
// every size to 9. The same raises, bits, info and pivots, and where
// nothing raises the same exception flags.
TEST(ComplexLU, EveryPivotOfATableOfSpecialNumbersFactorsAsTheScalarForm) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const complex_number pivots[] = {{3e-310, 1e-312}, {-1e-300, 2e-301}, {1e300, -3e299},
                                   {4.0, 0.0},       {-0.0, 5.0},       {3.0, 3.0},
                                   {-2.5, 2.5},      {7.0, -0.0},       {0.0, -6.0},
                                   {inf, 1.0},       {2.0, nan},        {1e-200, -1e-200}};
  std::mt19937_64 rng(2718);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  int raised_count = 0, trials = 0;
  for (integer n = 1; n <= 9; ++n)
    for (const complex_number& pivot : pivots)
      for (integer row = 1; row <= n; ++row) {
        // Each column's largest entry is the special one, in row row of the
        // first column and on shifted rows in the later ones.
        matrix a(1, n, 1, n);
        for (integer i = 1; i <= n; ++i)
          for (integer j = 1; j <= n; ++j) {
            const double scale = std::fabs(pivot.re) + std::fabs(pivot.im);
            const double small = std::isfinite(scale) && scale > 0.0 ? 1e-3 * scale : 1e-3;
            a(i, j) = {small * u(rng), small * u(rng)};
          }
        for (integer j = 1; j <= n; ++j) a(1 + (row + j - 2) % n, j) = pivot;
        matrix r = a;
        ivector pa(1, n), pr(1, n);
        integer ia = -1, ir = -2;
        const factor_outcome o = factor_beside_scalar_form(a, r, n, pa, pr, ia, ir);
        SCOPED_TRACE(::testing::Message() << n << " by " << n << ", pivot (" << pivot.re << ", "
                                          << pivot.im << ") in row " << row);
        ASSERT_EQ(o.raised, o.scalar_raised);
        for (std::int64_t k = 0; k < a.size(); ++k)
          ASSERT_TRUE(same_bits_or_nan(a.data()[k], r.data()[k])) << "entry " << k;
        ++trials;
        if (o.raised) {
          ++raised_count;
          continue;
        }
        ASSERT_EQ(o.flags, o.scalar_flags);
        ASSERT_EQ(ia, ir);
        for (integer k = 1; k <= n; ++k) ASSERT_EQ(pa(k), pr(k));
      }
  // Both outcomes are met.
  EXPECT_GT(raised_count, 10);
  EXPECT_LT(raised_count, trials - 10);
}

// lusolve against its form one entry at a time with finite factors and
// right-hand sides of special entries (zeros, infinities, NaNs, tiny, huge
// and subnormal sizes, equal and opposite parts), factors scaled so that
// products overflow or underflow on the way (the diagonal kept), factors in
// a larger matrix, on every size from 1 to 70 and pivots from the
// factorisation or none: they raise alike, leave the same bits, also where
// a raise leaves the solution half made, and set the same exception flags
// where nothing raises.
TEST(ComplexLU, TheSolveAgreesWithItsScalarFormOnSpecialRightHandSides) {
  using limits = std::numeric_limits<double>;
  const double scales[] = {1.0, 1e-310, 1e300, 1e-300, 1e200};
  const double specials[] = {
      0.0,     -0.0, limits::infinity(), -limits::infinity(), limits::quiet_NaN(), 1e-310, 1e300,
      -1e-300, 1e308};
  test_support::seeded_random random(57721);
  std::mt19937_64 rng(random.seed);
  int raised_count = 0, flagged = 0;
  const int trials = test_support::rounds(700);
  for (int trial = 0; trial < trials; ++trial) {
    const integer n = 1 + static_cast<integer>(trial % 70);
    matrix a = random_matrix(rng, n);
    ivector ipvt(1, n);
    integer info = 0;
    lufac(a, n, ipvt, info);
    if (trial % 5 == 4)
      for (integer k = 1; k <= n; ++k) ipvt(k) = k;
    const double scale = scales[trial % 5];
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= n; ++j)
        if (i != j && rng() % 8 == 0) a(i, j) = {a(i, j).re * scale, a(i, j).im * scale};
    standard_complex_vectors::vector b(1, n);
    for (integer i = 1; i <= n; ++i) b(i) = random_entry(rng);
    for (int k = trial % 3 == 0 ? 1 + static_cast<int>(rng() % 3) : 0; k > 0; --k) {
      complex_number& z = b(1 + static_cast<integer>(rng() % static_cast<unsigned>(n)));
      const double x = specials[rng() % std::size(specials)];
      switch (rng() % 4) {
        case 0:
          z.re = x;
          break;
        case 1:
          z.im = x;
          break;
        case 2:
          z = {x, x};
          break;
        default:
          z = {x, -x};
      }
    }
    // Every third matrix in the leading block of a larger one whose other
    // entries are not finite (they must not be read), now and then with an
    // entry of the block not finite either.
    if (trial % 3 == 1) {
      matrix wide(1, n + 2, 1, n + 3);
      for (integer i = 1; i <= n + 2; ++i)
        for (integer j = 1; j <= n + 3; ++j)
          wide(i, j) = i <= n && j <= n ? a(i, j) : complex_number{limits::quiet_NaN(), 1.0};
      if (trial % 6 == 1)
        wide(1 + static_cast<integer>(rng() % static_cast<unsigned>(n)),
             1 + static_cast<integer>(rng() % static_cast<unsigned>(n)))
            .im = limits::infinity();
      a = wide;
    }
    standard_complex_vectors::vector x = b, y = b;
    std::feclearexcept(FE_ALL_EXCEPT);
    const bool raised = raises([&] { lusolve(a, n, ipvt, x); });
    const int flags = std::fetestexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    ASSERT_EQ(raised, raises([&] { scalar_forms::lusolve(a, n, ipvt, y); })) << "trial " << trial;
    if (!raised) {
      ASSERT_EQ(flags, std::fetestexcept(FE_ALL_EXCEPT)) << "trial " << trial;
      flagged += (flags & (FE_OVERFLOW | FE_UNDERFLOW | FE_INVALID)) != 0;
    }
    raised_count += raised;
    for (integer i = 1; i <= n; ++i)
      ASSERT_TRUE(same_bits_or_nan(x(i), y(i))) << "trial " << trial << " entry " << i;
  }
  // Both outcomes, and flags beyond the inexact one, are reached.
  EXPECT_GT(raised_count, trials / 20);
  EXPECT_LT(raised_count, trials - trials / 5);
  EXPECT_GT(flagged, trials / 20);
}

// Why lufac may leave out the update of a step whose multipliers are all
// zero: the product of a finite entry of the pivot row by a zero multiplier
// is a zero whose parts carry the signs of the entry's parts times the sign
// of the multiplier's real part, with no raise and no exception flag; every
// entry with finite parts, none -0, plus such a zero is itself, bit for bit.
// The other entries are why the update is made when they are present: -0
// plus +0 is +0, and an infinite entry of the pivot row times a zero is NaN.
TEST(ComplexLU, AZeroMultiplierAddsZerosThatLeaveEveryFiniteEntryWithoutMinusZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double parts[] = {0.0, -0.0, 1.0, -1.0, 0.75, -3.5, 1e-310, -1e-310, 1e300, -1e300};
  const complex_number zeros[] = {create(0.0, 0.0), create(-0.0, 0.0), create(0.0, -0.0),
                                  create(-0.0, -0.0)};
  const auto sign = [](double x) { return std::signbit(x); };
  for (const complex_number& m : zeros)
    for (double x : parts)
      for (double y : parts) {
        const complex_number a = create(x, y);
        std::feclearexcept(FE_ALL_EXCEPT);
        const complex_number p = a * m;
        const complex_number q = standard_complex_numbers::complex_factor(m).times(a);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << x << "," << y;
        EXPECT_TRUE(same_bits(p, q));
        EXPECT_TRUE(same_bits(p, quellix_test::ref_mul(a, m)));
        EXPECT_EQ(p.re, 0.0);
        EXPECT_EQ(p.im, 0.0);
        EXPECT_EQ(sign(p.re), sign(x) != sign(m.re)) << x << "," << y << " by " << m.re;
        EXPECT_EQ(sign(p.im), sign(y) != sign(m.re)) << x << "," << y << " by " << m.re;
        for (double u : parts)
          for (double v : parts) {
            const complex_number e = create(u, v);
            const bool minus_zero = (u == 0.0 && sign(u)) || (v == 0.0 && sign(v));
            if (!minus_zero) {
              EXPECT_TRUE(same_bits(e + p, e)) << u << "," << v << " + " << p.re << "," << p.im;
            }
          }
        // -0 takes the sign of the zero added to it.
        const complex_number s = create(-0.0, -0.0) + p;
        EXPECT_EQ(sign(s.re), sign(p.re));
        EXPECT_EQ(sign(s.im), sign(p.im));
      }
  // A part that is not finite in the pivot row: the product is NaN, raised
  // by nothing.
  for (const complex_number& m : zeros) {
    complex_number p{};
    EXPECT_NO_THROW(p = create(inf, 1.0) * m);
    EXPECT_TRUE(std::isnan(p.re));
    EXPECT_NO_THROW(p = create(1.0, nan) * m);
    EXPECT_TRUE(std::isnan(p.im));
  }
}

// Sparse matrices, whose steps may have no multiplier that is not zero,
// against the factorisation with every step made in full: the same raises,
// the same exception flags where nothing raises, the same info and pivots
// and the same bits of every entry (also of those a raise leaves). The kinds
// reach every reason to make a step in full: a -0 part, an infinity or a NaN
// below and right of the pivot (which the step changes or might change), an
// infinity in the pivot row, a multiplier that is not a zero, a tiny pivot
// whose reciprocal overflows, a zero column; and the steps after the ones
// made in full.
TEST(ComplexLU, SparseMatricesFactorToTheBitsOfEveryStepInFull) {
  test_support::seeded_random random(60221);
  std::mt19937_64 rng(random.seed);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto draw = [&](integer n) {
    return 1 + static_cast<integer>(rng() % static_cast<std::uint64_t>(n));
  };
  // A permutation of 1..n, the identity when shuffled is false.
  const auto permutation = [&](integer n, bool shuffled) {
    std::vector<integer> p(static_cast<std::size_t>(n));
    for (integer i = 0; i < n; ++i) p[static_cast<std::size_t>(i)] = i + 1;
    if (shuffled) std::shuffle(p.begin(), p.end(), rng);
    return p;
  };
  using maker = void (*)(matrix&, integer, std::mt19937_64&);
  const struct {
    const char* name;
    maker change;  // of the diagonal matrix with random entries, rows permuted after
  } kinds[] = {
      {"diagonal", [](matrix&, integer, std::mt19937_64&) {}},
      {"minus zeros off the diagonal",
       [](matrix& a, integer n, std::mt19937_64& g) {
         for (int k = 0; k < 3; ++k) {
           const integer i = 1 + static_cast<integer>(g() % static_cast<std::uint64_t>(n));
           const integer j = 1 + static_cast<integer>(g() % static_cast<std::uint64_t>(n));
           if (i != j) a(i, j) = (g() % 2) ? create(-0.0, 0.0) : create(0.0, -0.0);
         }
       }},
      {"upper triangle",
       [](matrix& a, integer n, std::mt19937_64& g) {
         for (integer i = 1; i <= n; ++i)
           for (integer j = i + 1; j <= n; ++j) a(i, j) = random_entry(g);
       }},
      {"upper triangle with minus zeros",
       [](matrix& a, integer n, std::mt19937_64& g) {
         for (integer i = 1; i <= n; ++i)
           for (integer j = i + 1; j <= n; ++j)
             a(i, j) = (g() % 3 == 0) ? create(-0.0, -0.0) : random_entry(g);
       }},
      {"a few entries",
       [](matrix& a, integer n, std::mt19937_64& g) {
         for (integer k = 0; k < n; ++k)
           a(1 + static_cast<integer>(g() % static_cast<std::uint64_t>(n)),
             1 + static_cast<integer>(g() % static_cast<std::uint64_t>(n))) = random_entry(g);
       }},
      {"a dense leading block",
       [](matrix& a, integer n, std::mt19937_64& g) {
         const integer m = (n + 2) / 3;
         for (integer i = 1; i <= m; ++i)
           for (integer j = 1; j <= m; ++j) a(i, j) = random_entry(g);
       }},
      {"an arrow",
       [](matrix& a, integer n, std::mt19937_64& g) {
         for (integer i = 1; i <= n; ++i) {
           a(i, n) = random_entry(g);
           a(n, i) = random_entry(g);
         }
       }},
      {"an infinity or NaN off the diagonal",
       [](matrix& a, integer n, std::mt19937_64& g) {
         const integer i = 1 + static_cast<integer>(g() % static_cast<std::uint64_t>(n));
         const integer j = 1 + static_cast<integer>(g() % static_cast<std::uint64_t>(n));
         const double inf = std::numeric_limits<double>::infinity();
         const double nan = std::numeric_limits<double>::quiet_NaN();
         // A signalling NaN plus a zero is a quiet one, with the flag of an
         // invalid operation.
         const double specials[] = {inf, -inf, nan, std::numeric_limits<double>::signaling_NaN()};
         if (i != j) a(i, j).re = specials[g() % 4];
       }},
      {"a tiny pivot",
       [](matrix& a, integer n, std::mt19937_64& g) {
         const integer i = 1 + static_cast<integer>(g() % static_cast<std::uint64_t>(n));
         a(i, i) = create(4.9e-324, 0.0);
       }},
      {"a zero column",
       [](matrix& a, integer n, std::mt19937_64& g) {
         const integer j = 1 + static_cast<integer>(g() % static_cast<std::uint64_t>(n));
         for (integer i = 1; i <= n; ++i) a(i, j) = complex_number{};
       }},
  };
  int raised_count = 0;
  for (int trial = 0; trial < test_support::rounds(1200); ++trial) {
    const auto& kind = kinds[static_cast<std::size_t>(trial) % std::size(kinds)];
    const integer n = 1 + static_cast<integer>((trial / std::size(kinds)) % 40);
    matrix d(1, n, 1, n);
    for (integer i = 1; i <= n; ++i) d(i, i) = random_entry(rng);
    kind.change(d, n, rng);
    // A zero of either sign in the entries left at zero now and then.
    if (trial % 5 == 4) {
      const integer i = draw(n), j = draw(n);
      if (d(i, j).re == 0.0 && d(i, j).im == 0.0) d(i, j) = create(-0.0, 0.0);
    }
    if (trial % 11 == 7) d(draw(n), draw(n)) = {inf, nan};
    const std::vector<integer> rows = permutation(n, trial % 2 == 1);
    matrix a(1, n, 1, n);
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= n; ++j) a(i, j) = d(rows[static_cast<std::size_t>(i - 1)], j);
    matrix r = a;
    ivector pa(1, n), pr(1, n);
    integer ia = -1, ir = -2;
    SCOPED_TRACE(testing::Message() << kind.name << ", n " << n << ", trial " << trial);
    const factor_outcome o = factor_beside_scalar_form(a, r, n, pa, pr, ia, ir);
    const bool raised = o.raised;
    ASSERT_EQ(raised, o.scalar_raised);
    raised_count += raised;
    if (!raised) {
      ASSERT_EQ(o.flags, o.scalar_flags);
      ASSERT_EQ(ia, ir);
      for (integer k = 1; k <= n; ++k) ASSERT_EQ(pa(k), pr(k));
    }
    // With one special entry no two NaNs meet, and every NaN has its bits.
    const bool one_special = trial % 11 != 7;
    for (std::int64_t k = 0; k < a.size(); ++k)
      ASSERT_TRUE(one_special ? same_bits(a.data()[k], r.data()[k])
                              : same_bits_or_nan(a.data()[k], r.data()[k]))
          << "entry " << k;
  }
  EXPECT_GT(raised_count, 0);
}

TEST(ComplexLU, SolvesRandomSystemsAndBoundsTheConditionFromAbove) {
  const unsigned seed = 77;
  std::mt19937_64 rng(seed);
  for (integer n : {1, 4, 10, 25}) {
    const matrix a = random_matrix(rng, n);
    standard_complex_vectors::vector x(1, n);
    for (integer i = 1; i <= n; ++i) x(i) = random_entry(rng);
    standard_complex_vectors::vector b = a * x;
    matrix lu = a;
    ivector ipvt(1, n);
    double rcond = 0;
    standard_complex_vectors::vector work(1, n);
    lufco(lu, n, ipvt, rcond, work);
    ASSERT_GT(rcond, 0.0) << "seed " << seed;
    lusolve(lu, n, ipvt, b);
    for (integer i = 1; i <= n; ++i)
      EXPECT_LT(size(b(i) - x(i)), 1.0e-10 / rcond) << "seed " << seed << " n " << n;
    // The exact inverse condition number, column by column of the inverse:
    // the estimate of the norm of the inverse never exceeds it, so rcond is
    // at least the exact value, and within a modest factor of it.
    double inverse_norm = 0.0;
    for (integer j = 1; j <= n; ++j) {
      standard_complex_vectors::vector e(1, n);
      e(j) = re(1);
      lusolve(lu, n, ipvt, e);
      double column = 0.0;
      for (integer i = 1; i <= n; ++i) column += size(e(i));
      inverse_norm = std::max(inverse_norm, column);
    }
    const double exact = 1.0 / (norm1(a) * inverse_norm);
    EXPECT_GE(rcond, exact * (1.0 - 1.0e-10)) << "seed " << seed << " n " << n;
    EXPECT_LE(rcond, exact * 50.0) << "seed " << seed << " n " << n;
  }
}

// norm1 against its steps one column at a time, on matrices of 1 to 21
// rows and columns over ranges not from 1, with entries of every size, zero
// parts of either sign, infinities and NaNs (a column whose sum is NaN is
// never the largest), so that every grouping of the columns is met.
TEST(ComplexLU, NormOfEveryShapeIsTheColumnByColumnOne) {
  std::mt19937_64 rng(271828);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double specials[] = {0.0, -0.0, 1.0e-310, 1.0e300, inf, -inf, nan};
  for (integer rows = 1; rows <= 21; rows += 4)
    for (integer columns = 1; columns <= 21; ++columns)
      for (const bool special : {false, true}) {
        matrix a(-1, rows - 2, 3, columns + 2);
        for (integer i = a.first_row(); i <= a.last_row(); ++i)
          for (integer j = a.first_column(); j <= a.last_column(); ++j) {
            complex_number z = random_entry(rng);
            if (special && std::uniform_int_distribution<int>(0, 5)(rng) == 0) {
              const auto pick = [&] {
                return specials[std::uniform_int_distribution<int>(0, 6)(rng)];
              };
              z = {pick(), pick()};
            }
            a(i, j) = z;
          }
        double expected = 0.0;
        for (integer j = a.first_column(); j <= a.last_column(); ++j) {
          double sum = 0.0;
          for (integer i = a.first_row(); i <= a.last_row(); ++i) sum = sum + size(a(i, j));
          expected = std::max(expected, sum);
        }
        const double got = norm1(a);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
            << rows << " by " << columns << (special ? ", special entries" : "");
      }
}

TEST(ComplexLU, NormAndScaling) {
  const matrix a(0, 2, {{create(1.0, -1.0), re(3)}, {re(-4), create(0.0, 0.5)}});
  EXPECT_EQ(norm1(a), 6.0);  // column 0: 2 + 4; column 1: 3 + 0.5
  EXPECT_EQ(norm1(matrix()), 0.0);
  matrix s = from_rows({{re(1), create(0.0, 4.0), re(-4)}, {re(0), re(0), re(0)}});
  standard_complex_vectors::vector b(1, {re(8), re(5)});
  scale(s, b);
  EXPECT_EQ(s(1, 2).re, 1.0);  // the first of the equal largest entries
  EXPECT_EQ(s(1, 2).im, 0.0);
  EXPECT_EQ(s(1, 3).im, 1.0);
  EXPECT_EQ(b(1).im, -2.0);
  EXPECT_EQ(b(2).re, 5.0) << "a zero row is left as it is";
  standard_complex_vectors::vector short_b(1, 1);
  EXPECT_THROW(scale(s, short_b), constraint_error);
}

TEST(ComplexLU, NothingOutsideTheMatrixIsReadOrWritten) {
  matrix a = from_rows({{re(1), re(2)}, {re(3), re(4)}});
  const matrix before = a;
  ivector ipvt(1, 2), short_ipvt(1, 1);
  integer info = 0;
  double rcond = 0;
  standard_complex_vectors::vector b(1, 2), short_b(1, 1);
  EXPECT_THROW(lufac(a, 3, ipvt, info), constraint_error);
  EXPECT_THROW(lufac(a, 0, ipvt, info), constraint_error);
  EXPECT_THROW(lufac(a, 2, short_ipvt, info), constraint_error);
  EXPECT_THROW(lufco(a, 2, short_ipvt, rcond), constraint_error);
  standard_complex_vectors::vector short_work(1, 1);
  EXPECT_THROW(lufco(a, 2, ipvt, rcond, short_work), constraint_error);
  matrix from_zero(0, 1, 0, 1);
  EXPECT_THROW(lufac(from_zero, 2, ipvt, info), constraint_error);
  EXPECT_TRUE(standard_complex_matrices::equal(a, before));
  lufac(a, 2, ipvt, info);
  EXPECT_THROW(lusolve(a, 2, ipvt, short_b), constraint_error);
  ivector wild(1, {5, 2});
  EXPECT_THROW(lusolve(a, 2, wild, b), constraint_error);
  EXPECT_THROW(estco(a, 2, wild, 1.0, rcond), constraint_error);
  EXPECT_THROW(triangulate(a, 0.0, 2, 3), constraint_error);
  EXPECT_THROW(diagonalize(a, 3, 2), constraint_error);
  // A part that is not finite raises the error of the complex arithmetic.
  matrix bad = from_rows({{re(1), re(std::numeric_limits<double>::infinity())}, {re(2), re(1)}});
  EXPECT_THROW(lufac(bad, 2, ipvt, info), constraint_error);
  matrix bad_row =
      from_rows({{re(2), re(std::numeric_limits<double>::infinity())}, {create(1.0, 0.5), re(1)}});
  EXPECT_THROW(lufac(bad_row, 2, ipvt, info), constraint_error);
}

TEST(RowEchelon, TriangulateWithATolerance) {
  matrix a = from_rows({{re(0), re(2), re(4)}, {re(2), re(2), re(2)}, {re(1), re(3), re(5)}});
  triangulate(a, 0.0, 3, 3);
  // Pivot row 2 (the largest of column 1), then rows eliminated.
  const double expected[3][3] = {{1, 1, 1}, {0, 1, 2}, {0, 0, 0}};
  for (integer i = 1; i <= 3; ++i)
    for (integer j = 1; j <= 3; ++j)
      EXPECT_NEAR(a(i, j).re, expected[i - 1][j - 1], 1.0e-15) << i << "," << j;
  // With a larger tolerance a column of small entries is skipped and r stays.
  matrix b = from_rows({{re(1.0e-9), re(2)}, {re(-1.0e-9), re(4)}});
  triangulate(b, 1.0e-8, 2, 2);
  EXPECT_EQ(b(1, 2).re, 1.0) << "row 2 (largest of column 2) became the first row";
  EXPECT_EQ(b(1, 1).re, -1.0e-9);
  EXPECT_EQ(b(2, 1).re, 1.0e-9) << "left of the pivot column nothing changes";
  EXPECT_EQ(b(2, 2).re, 0.0);
  matrix c = from_rows({{re(1.0e-9), re(2)}, {re(-1.0e-9), re(4)}});
  triangulate(c, 0.0, 2, 2);
  EXPECT_EQ(c(1, 1).re, 1.0);
}

TEST(RowEchelon, DiagonalizeGivesTheReducedForm) {
  matrix a = from_rows({{re(1), re(2), re(3)}, {re(2), re(4), re(7)}, {re(1), re(1), re(1)}});
  diagonalize(a, 3, 3);
  for (integer i = 1; i <= 3; ++i)
    for (integer j = 1; j <= 3; ++j)
      EXPECT_NEAR(size(a(i, j) - re(i == j ? 1.0 : 0.0)), 0.0, 1.0e-14) << i << "," << j;
  // A rank-deficient matrix with an augmented column.
  matrix b = from_rows({{re(1), re(2), re(5)}, {re(2), re(4), re(10)}});
  diagonalize(b, 2, 3);
  EXPECT_EQ(b(1, 1).re, 1.0);
  EXPECT_EQ(b(1, 2).re, 2.0);
  EXPECT_EQ(b(1, 3).re, 5.0);
  EXPECT_EQ(b(2, 2).re, 0.0);
  EXPECT_EQ(b(2, 3).re, 0.0);
}

}  // namespace test_standard_complex_linear_solvers

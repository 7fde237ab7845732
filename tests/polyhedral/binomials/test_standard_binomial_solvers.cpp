/*
 * Tests the solver of binomial systems x^A = c, where each row of A belongs to an unknown and each
 * column to an equation. A unimodular matrix M first brings A to the upper triangular U = M*A; the
 * roots of the triangular system are then enumerated one unknown after the other, and M leads back
 * to the solutions x. The tests check each stage by itself and the full solve, mostly through root
 * counts, residuals and exact integer identities. Others compare the written reports with stored
 * texts and check that oversized problems are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "../../common/seeded_random.hpp"
#include "../../common/text_capture.hpp"
#include "../simplex_test_helpers.hpp"
#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "polyhedral/binomials/standard_binomial_solvers.hpp"
#include "polyhedral/binomials/standard_binomial_systems.hpp"

namespace test_standard_binomial_solvers {

using namespace simplex_test;
namespace bsol = quellix::standard_binomial_solvers;
namespace bs = quellix::standard_binomial_systems;
namespace gl = quellix::generic_lists;

// The largest |x^A - c| over the solutions.
double worst_residual(const imatrix& a, const cvector& c, const solution_list& sols) {
  // Each difference is divided by 1 + |c(j)|, so the measure is relative for large constants and
  // absolute for small ones. An empty list gives 0, so a small result means something only
  // together with a check of the number of solutions.
  double worst = 0.0;
  for (const auto& x : coordinates(sols)) {
    std::vector<cplx> y(x);
    const cvector r = bs::eval(a, c, cvec(y));
    for (integer j = r.first(); j <= r.last(); ++j)
      worst = std::max(worst, std::abs(as_std(r(j))) / (1.0 + std::abs(as_std(c(j)))));
  }
  return worst;
}

// Runs the complete solve on construction and keeps all its results, so a test can look at the
// rank, both matrices and both lists of roots. The rank starts at -1, which no solve should leave
// there.
struct full_solve {
  integer r = -1;
  imatrix m, u;
  owned_list usols, xsols;
  full_solve(const imatrix& a, const cvector& c) {
    bsol::solve(a, c, r, m, u, usols.sols, xsols.sols);
  }
};

TEST(BinomialSolvers, SquaresAndInverseSquares) {
  struct one_case {
    integer exponent;
    std::vector<cplx> expected;
  };
  // The roots of x^2 = 4 are 2 and -2, those of x^-2 = 4 are 1/2 and -1/2. The comparison is by
  // position, so the order of the roots is tested as well.
  for (const one_case& k : {one_case{2, {2.0, -2.0}}, one_case{-2, {0.5, -0.5}}}) {
    SCOPED_TRACE(k.exponent);
    full_solve s(imat({{k.exponent}}), cvec({4.0}));
    EXPECT_EQ(s.r, 1);
    // A unimodular matrix of one entry is 1 or -1, and both signs are accepted.
    EXPECT_EQ(s.m(1, 1) * s.m(1, 1), 1);
    const auto xs = coordinates(s.xsols.sols);
    ASSERT_EQ(xs.size(), 2u);
    expect_near(xs[0], {k.expected[0]}, 1e-14);
    expect_near(xs[1], {k.expected[1]}, 1e-14);
    // The triangular roots are those of y^U = 1.
    EXPECT_EQ(gl::length_of(s.usols.sols), 2u);
    // The constant is 4, yet these roots have modulus 1: the full solve deals with the moduli of
    // the constants apart from the triangular roots.
    for (const auto& y : coordinates(s.usols.sols)) EXPECT_NEAR(std::abs(y[0]), 1.0, 1e-15);
  }
}

TEST(BinomialSolvers, UpperSquareEnumeratesInTheOrderOfTheRootIndices) {
  // Read by columns, the system is y1^2 = c1 and y1*y2^3 = c2. The first unknown has 2 values, and
  // each gives 3 values of the second, so there are 6 roots.
  const imatrix u = imat({{2, 1}, {0, 3}});
  const cplx c1(1.0, 2.0), c2(-3.0, 0.5);
  owned_list l;
  l.sols = bsol::solve_upper_square(u, cvec({c1, c2}));
  const auto ys = coordinates(l.sols);
  ASSERT_EQ(ys.size(), 6u);
  const double pi = std::numbers::pi;
  std::size_t k = 0;
  // The index of the last unknown runs fastest, so the root for (j1, j2) is at k = 3*j1 + j2. Each
  // value takes the real root of the modulus and divides the argument, raised by full turns, by
  // the exponent.
  for (int j1 = 0; j1 < 2; ++j1)
    for (int j2 = 0; j2 < 3; ++j2, ++k) {
      SCOPED_TRACE(testing::Message() << "(j1, j2) = (" << j1 << ", " << j2 << ")");
      const cplx y1 = std::polar(std::sqrt(std::abs(c1)), (std::arg(c1) + 2 * pi * j1) / 2);
      const cplx z = c2 / y1;
      const cplx y2 = std::polar(std::cbrt(std::abs(z)), (std::arg(z) + 2 * pi * j2) / 3);
      expect_near(ys[k], {y1, y2}, 1e-14);
    }
  // The records are made by create.
  const auto& s = *gl::head_of(l.sols);
  EXPECT_EQ(s.m, 1);
  EXPECT_EQ(s.rco, 1.0);
  EXPECT_EQ(s.err, 0.0);
  EXPECT_EQ(s.res, 0.0);
  EXPECT_EQ(as_std(s.t), cplx(0.0, 0.0));
  // The degree is the product of the diagonal with its sign, while the number of roots is its
  // absolute value.
  EXPECT_EQ(bsol::degree(u), 6);
  EXPECT_EQ(bsol::degree(imat({{2, 1}, {0, -3}})), -6);
}

TEST(BinomialSolvers, RankDeficiencyGivesNoSolutions) {
  struct one_case {
    const char* name;
    imatrix a;
    cvector c;
    integer rank;
  };
  // More equations than the rank always gives empty lists, without a look at the constants. The
  // last case shows it: x1 = 2, x2 = 3 and x1*x2 = 6 agree with each other, yet no solution is
  // returned.
  const one_case cases[] = {
      {"dependent columns", imat({{1, 2}, {2, 4}}), cvec({2.0, 3.0}), 1},
      {"two equations in one unknown", imat({{1, 1}}), cvec({2.0, 3.0}), 1},
      {"three equations in two unknowns", imat({{1, 0, 1}, {0, 1, 1}}), cvec({2.0, 3.0, 6.0}), 2},
  };
  for (const one_case& k : cases) {
    SCOPED_TRACE(k.name);
    full_solve s(k.a, k.c);
    EXPECT_EQ(s.r, k.rank);
    EXPECT_TRUE(gl::is_null(s.usols.sols));
    EXPECT_TRUE(gl::is_null(s.xsols.sols));
  }
  EXPECT_EQ(bsol::rank(imat({{2, 1}, {0, 0}})), 1);
  // This rank counts nonzero diagonal entries from the top and stops at the first zero. It gives 0
  // here in spite of the 3 below, although the matrix has rank 1 in the usual sense.
  EXPECT_EQ(bsol::rank(imat({{0, 1}, {0, 3}})), 0);
}

TEST(BinomialSolvers, FewerEquationsThanUnknownsPickOnePointPerComponent) {
  // x1 = 3 in two unknowns: y1 = 3 and y2 a random number of modulus 1.
  full_solve s(imat({{1}, {0}}), cvec({3.0}));
  EXPECT_EQ(s.r, 1);
  const auto xs = coordinates(s.xsols.sols);
  ASSERT_EQ(xs.size(), 1u);
  EXPECT_NEAR(std::abs(xs[0][0] - 3.0), 0.0, 1e-15);
  // The free coordinate is random, so only its modulus can be tested.
  EXPECT_NEAR(std::abs(xs[0][1]), 1.0, 1e-14);
  // x1^2*x2 = 2, x2*x3^-1 = i: a curve.
  const imatrix a = imat({{2, 0}, {1, 1}, {0, -1}});
  const cvector c = cvec({2.0, cplx(0.0, 1.0)});
  full_solve t(a, c);
  // The curve is irreducible: one point.
  EXPECT_EQ(gl::length_of(t.xsols.sols), 1u);
  EXPECT_LT(worst_residual(a, c, t.xsols.sols), 1e-14);
  // The extension with the caller's vector.
  imatrix eu;
  cvector ec;
  owned_list l;
  // The equation y1^2 = 4 is extended by y2 = i, taken from the third vector, and the extended
  // matrix and constants come back in eu and ec. The added diagonal entry is 1, so the number of
  // roots stays 2.
  l.sols = bsol::solve_upper_general(imat({{2}, {0}}), cvec({4.0}), cvec({cplx(0.0, 1.0)}), eu, ec);
  EXPECT_TRUE(quellix::standard_integer_matrices::equal(eu, imat({{2, 0}, {0, 1}})));
  EXPECT_EQ(as_std(ec(2)), cplx(0.0, 1.0));
  const auto ys = coordinates(l.sols);
  ASSERT_EQ(ys.size(), 2u);
  expect_near(ys[0], {2.0, cplx(0.0, 1.0)}, 1e-15);
  expect_near(ys[1], {-2.0, cplx(0.0, 1.0)}, 1e-15);
}

TEST(BinomialSolvers, DenseSixBySixWithDeterminantMinusSeven) {
  const imatrix a = imat({{1, 8, 4, 0, 9, 2},
                          {4, 1, 1, 5, 5, 2},
                          {0, 3, 9, 7, 6, 8},
                          {3, 0, 2, 1, 0, 0},
                          {3, 9, 6, 7, 0, 4},
                          {3, 3, 3, 9, 4, 5}});
  // The absolute value of the determinant is the number of solutions, so exactly 7 are expected
  // below.
  EXPECT_EQ(quellix::standard_integer_linear_solvers::det(a), -7);
  quellix::test_support::seeded_random rng(4202);
  std::vector<cplx> cv;
  for (int j = 0; j < 6; ++j) cv.push_back(std::polar(1.0, std::numbers::pi * rng.uniform()));
  const cvector c = cvec(cv);
  full_solve s(a, c);
  EXPECT_EQ(s.r, 6);
  const auto xs = coordinates(s.xsols.sols);
  ASSERT_EQ(xs.size(), 7u);
  EXPECT_LT(worst_residual(a, c, s.xsols.sols), 1e-10);
  // Small residuals alone would not show that one root was found twice in place of another, so
  // each pair must also differ clearly.
  for (std::size_t i = 0; i < xs.size(); ++i)
    for (std::size_t k = i + 1; k < xs.size(); ++k) {
      double d = 0.0;
      for (std::size_t j = 0; j < 6; ++j) d += std::abs(xs[i][j] - xs[k][j]);
      EXPECT_GT(d, 1e-3) << "solutions " << i + 1 << " and " << k + 1 << " coincide";
    }
  // A square system with moduli other than one.
  const imatrix b = imat({{2, 1, 0}, {1, 3, 1}, {0, 1, 2}});
  const cvector moduli = cvec({2.0, cplx(0.0, -8.0), 0.5});
  full_solve t(b, moduli);
  EXPECT_EQ(gl::length_of(t.xsols.sols), 8u);
  EXPECT_LT(worst_residual(b, moduli, t.xsols.sols), 1e-13);
}

// M*A in 64 bits.
std::vector<std::int64_t> product(const imatrix& m, const imatrix& a) {
  std::vector<std::int64_t> p;
  for (integer i = m.first_row(); i <= m.last_row(); ++i)
    for (integer j = a.first_column(); j <= a.last_column(); ++j) {
      std::int64_t s = 0;
      // One factor is widened before the multiplication; otherwise the product itself could
      // overflow in 32 bits before it is added.
      for (integer k = a.first_row(); k <= a.last_row(); ++k) s += std::int64_t{m(i, k)} * a(k, j);
      p.push_back(s);
    }
  return p;
}

TEST(BinomialSolvers, HermiteStepOfExponentDifferencesStaysInThirtyTwoBits) {
  quellix::test_support::seeded_random rng(4203);
  int regular = 0;
  for (int trial = 0; trial < quellix::test_support::rounds(60); ++trial) {
    SCOPED_TRACE(trial);
    // Columns: the differences of 10 random points with the first one.
    std::vector<std::vector<integer>> pts(11, std::vector<integer>(10));
    for (auto& p : pts)
      for (auto& x : p) x = rng.between(0, 4);
    // Column j holds point j minus point 0, so the entries lie between -4 and 4. The entries of M
    // can grow far larger on the way to the triangular form, and that growth is what this test
    // watches.
    imatrix a(1, 10, 1, 10);
    for (integer j = 1; j <= 10; ++j)
      for (integer i = 1; i <= 10; ++i)
        a(i, j) = pts[static_cast<std::size_t>(j)][static_cast<std::size_t>(i - 1)] -
                  pts[0][static_cast<std::size_t>(i - 1)];
    imatrix m, u;
    ASSERT_NO_THROW(bsol::hermite_normal_form(a, m, u));
    // M*A = U exactly.
    std::vector<std::int64_t> uv;
    for (integer i = 1; i <= 10; ++i)
      for (integer j = 1; j <= 10; ++j) uv.push_back(u(i, j));
    // The product is formed in 64 bits, so an overflow inside the reduction would show up as a
    // difference here.
    EXPECT_EQ(product(m, a), uv);
    // Determinant 1 or -1 means that M has an integer inverse, so the change of unknowns neither
    // loses nor adds solutions.
    EXPECT_EQ(std::abs(quellix::standard_integer_linear_solvers::det(m)), 1);
    // U is upper triangular and reduced above its pivots.
    for (integer i = 2; i <= 10; ++i)
      for (integer j = 1; j < i; ++j) EXPECT_EQ(u(i, j), 0);
    // Only with a full diagonal does every column have its pivot there, which the bounds need:
    // each entry above a pivot lies from 0 to the pivot's absolute value less one.
    if (bsol::rank(u) == 10) {
      ++regular;
      for (integer j = 1; j <= 10; ++j)
        for (integer k = 1; k < j; ++k) {
          EXPECT_GE(u(k, j), 0);
          EXPECT_LT(u(k, j), std::abs(u(j, j)));
        }
      // M does not change the absolute determinant, so the diagonal of U must give that of A. Both
      // are widened first, because the smallest 32-bit integer has no absolute value in 32 bits.
      EXPECT_EQ(std::abs(std::int64_t{bsol::degree(u)}),
                std::abs(std::int64_t{quellix::standard_integer_linear_solvers::det(a)}));
    }
  }
  // Makes sure that the checks inside the branch were reached often enough. It also means that 40
  // trials or fewer cannot pass.
  EXPECT_GT(regular, 40);
}

TEST(BinomialSolvers, ResidualsAndTheirLines) {
  const imatrix a = imat({{2, 1}, {0, 3}});
  const cvector c = cvec({4.0, 128.0});
  full_solve s(a, c);
  EXPECT_EQ(gl::length_of(s.xsols.sols), 6u);
  const double sum = bsol::sum_residuals(a, c, s.xsols.sols);
  EXPECT_LT(sum, 1e-11);
  const std::string lines = text_capture::written(
      [&](quellix::text_files::file_type& f) { bsol::write_residuals(f, a, c, s.xsols.sols); });
  // One line is written for each of the 6 solutions.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 6);
  EXPECT_EQ(bsol::sum_residuals(a, c, solution_list{}), 0.0);
  // A zero coefficient has no logarithm.
  integer r = 0;
  imatrix m, u;
  owned_list l;
  // The exception type is left open here; what counts is that the solve does not return with
  // meaningless roots.
  EXPECT_ANY_THROW(bsol::solve(a, cvec({0.0, 1.0}), r, m, u, l.sols));
}

TEST(BinomialSolvers, ExtensionsToSquare) {
  // Each missing column gets a 1 on the diagonal and zeros elsewhere, which leaves the number of
  // roots unchanged. A matrix with more columns than rows cannot be extended this way and is
  // refused.
  const imatrix e = bsol::extend_to_square(imat({{2, 1}, {0, 3}, {0, 0}}));
  EXPECT_TRUE(
      quellix::standard_integer_matrices::equal(e, imat({{2, 1, 0}, {0, 3, 0}, {0, 0, 1}})));
  const cvector v = bsol::extend_with_vector(cvec({1.0, 2.0}), cvec({3.0}));
  EXPECT_EQ(v.first(), 1);
  EXPECT_EQ(v.last(), 3);
  EXPECT_EQ(as_std(v(3)), cplx(3.0, 0.0));
  EXPECT_THROW(bsol::extend_to_square(imat({{1, 2}})), quellix::constraint_error);
}

TEST(BinomialSolvers, ReportOfASquareSolve) {
  const imatrix a = imat({{1, 2}, {1, -1}});
  const cvector c = cvec({4.0, cplx(0.0, 2.0)});
  integer r = 0;
  imatrix m, u;
  owned_list l, silent;
  const std::string text = text_capture::written(
      [&](quellix::text_files::file_type& f) { bsol::solve(f, a, c, r, m, u, l.sols); });
  EXPECT_EQ(text, text_capture::golden("binomial_solve_report.expected"));
  // The reporting solve finds what the silent one finds.
  bsol::solve(a, c, r, m, u, silent.sols);
  // The comparison is exact, without a tolerance, so both forms must carry out the same arithmetic
  // in the same order.
  EXPECT_EQ(coordinates(l.sols), coordinates(silent.sols));
}

TEST(BinomialSolvers, ReportOfAFailingEnumeration) {
  // The first stage takes a root of 0, which has no argument.
  const imatrix u = imat({{1, -1}, {0, 1}});
  const cvector c = cvec({0.0, 1.0});
  bool raised = false;
  // The exception is caught inside the function that writes, so the text written up to the failure
  // is still returned and can be compared.
  const std::string text = text_capture::written([&](quellix::text_files::file_type& f) {
    try {
      owned_list l;
      l.sols = bsol::solve_upper_square(f, u, c);
    } catch (const quellix::error&) {
      raised = true;
    }
  });
  EXPECT_TRUE(raised);
  EXPECT_EQ(text, text_capture::golden("binomial_enumeration_failure.expected"));
  // The silent form raises the same.
  EXPECT_THROW(bsol::solve_upper_square(u, c), quellix::error);
}

// A matrix of far more rows (unknowns) than columns (equations) would need
// a transform of rows^2 entries: refused, naming the limit, before it is
// made; one of 1024 rows and one column is not.
TEST(BinomialSolverDimensions, ATransformFarLargerThanItsMatrixIsRefused) {
  // The transform would be square in the number of rows, 2^20 by 2^20 or 2^40 entries against a
  // limit of 2^24. With 1024 rows it has only 2^20.
  imatrix tall(1, 1 << 20, 1, 2);
  for (integer i = 1; i <= tall.last_row(); ++i) tall(i, 1) = tall(i, 2) = 0;
  tall(1, 1) = tall(2, 2) = 1;
  imatrix m, u;
  try {
    bsol::hermite_normal_form(tall, m, u);
    ADD_FAILURE() << "a transform of 2^40 entries";
  } catch (const quellix::constraint_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "a matrix of 1048576 rows and 2 columns: its unimodular transform would have "
              "more entries than the limit 16777216");
  }
  // Both results are still empty, so the refusal came before either was assigned.
  EXPECT_TRUE(m.empty() && u.empty());
  imatrix below(1, 1024, 1, 1);
  for (integer i = 1; i <= 1024; ++i) below(i, 1) = i == 1 ? 1 : 0;
  EXPECT_NO_THROW(bsol::hermite_normal_form(below, m, u));
  EXPECT_EQ(m.last_row(), 1024);
}

// The roots are counted before one is made: a product of |U(k, k)| whose
// coordinates pass the limit is refused with the count, exact or, past 36
// digits, about its size; the full solve refuses as the enumeration does.
TEST(BinomialSolverDimensions, MoreRootsThanTheEnumerationKeepsAreRefusedWithTheirCount) {
  // Builds a diagonal matrix of size n whose first entries, as many as times says, are e and the
  // others 1. Its system has |e| to the power times roots.
  const auto diagonal = [](integer n, integer e, integer times) {
    imatrix u(1, n, 1, n);
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= n; ++j) u(i, j) = i == j ? (i <= times ? e : 1) : 0;
    return u;
  };
  // The limit is on coordinates, so the allowed number of roots falls with the size: 4194304 / 2 =
  // 2097152, and 4194304 / 400 gives 10485 after rounding down. The second case is one root above
  // its limit, the third has 2^64 roots, a count that no longer fits in 64 bits, and 2^400 has 121
  // digits, so it is given approximately.
  const struct {
    imatrix u;
    const char* message;
  } cases[] = {
      {diagonal(2, 2147483647, 1),
       "the binomial system has 2147483647 roots; at most 2097152 roots of 2 coordinates are "
       "enumerated (4194304 coordinates)"},
      {diagonal(2, -2097153, 1),
       "the binomial system has 2097153 roots; at most 2097152 roots of 2 coordinates are "
       "enumerated (4194304 coordinates)"},
      {diagonal(64, 2, 64),
       "the binomial system has 18446744073709551616 roots; at most 65536 roots of 64 "
       "coordinates are enumerated (4194304 coordinates)"},
      {diagonal(400, 2, 400),
       "the binomial system has about 2.6E+120 roots; at most 10485 roots of 400 coordinates "
       "are enumerated (4194304 coordinates)"},
  };
  for (const auto& k : cases) {
    const integer n = k.u.last_row();
    std::vector<cplx> ones(static_cast<std::size_t>(n), cplx(1.0, 0.0));
    const cvector c = cvec(ones);
    try {
      (void)bsol::solve_upper_square(k.u, c);
      ADD_FAILURE() << k.message;
    } catch (const quellix::constraint_error& e) {
      EXPECT_EQ(std::string(e.what()), k.message);
    }
    if (n > 64) continue;  // the Hermite step of a large matrix costs more than the test
    integer r = -1;
    imatrix m, u;
    owned_list sols;
    EXPECT_THROW(bsol::solve(k.u, c, r, m, u, sols.sols), quellix::constraint_error);
    // The refused solve leaves the caller's list empty, with no partial set of roots.
    EXPECT_TRUE(gl::is_null(sols.sols));
  }
  // Below the limit the roots are all there; a zero on the diagonal gives
  // none and is not counted.
  EXPECT_EQ(gl::length_of(
                owned_list{bsol::solve_upper_square(diagonal(2, 1000, 1), cvec({1.0, 1.0}))}.sols),
            1000u);
  // x^2147483647 = 1 above a zero exponent: no roots, and the silent form
  // makes none on its way; the reporting form, which would trace them, is
  // refused as their count is.
  imatrix zero = diagonal(2, 2147483647, 1);
  // The equation above still has 2147483647 roots, but this zero exponent rules out any root of
  // the whole system.
  zero(2, 2) = 0;
  EXPECT_TRUE(gl::is_null(owned_list{bsol::solve_upper_square(zero, cvec({1.0, 1.0}))}.sols));
  std::string message;
  (void)text_capture::written([&](auto& f) {
    try {
      (void)bsol::solve_upper_square(f, zero, cvec({1.0, 1.0}));
    } catch (const quellix::constraint_error& e) {
      message = e.what();
    }
  });
  EXPECT_EQ(message,
            "the binomial system has no roots, but its equations above the zero exponent of "
            "equation 2 have 2147483647 roots; at most 2097152 roots of 2 coordinates are "
            "enumerated (4194304 coordinates)");
}

// A constant whose square passes the largest double: x^2 = 1.0e300 has the
// roots 1.0e150 and -1.0e150, x^3 = 1.0e-300 roots of modulus 1.0e-100.
TEST(BinomialSolvers, ConstantsWhoseSquaresLeaveTheDoubles) {
  // The square 1.0E+600 overflows to infinity, and for the small constant below 1.0E-600 becomes
  // zero, so a modulus computed from plain squares would be lost. The results are divided by the
  // expected size before comparison: an absolute tolerance of 1E-12 could not be met at 1.0E+150
  // and would accept anything near 1.0E-100.
  full_solve big(imat({{2}}), cvec({1.0e300}));
  const auto xs = coordinates(big.xsols.sols);
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0][0].real() / 1.0e150, 1.0, 1e-12);
  EXPECT_NEAR(xs[1][0].real() / 1.0e150, -1.0, 1e-12);
  full_solve small(imat({{3}}), cvec({1.0e-300}));
  for (const auto& x : coordinates(small.xsols.sols))
    EXPECT_NEAR(std::abs(x[0]) / 1.0e-100, 1.0, 1e-12);
}

}  // namespace test_standard_binomial_solvers

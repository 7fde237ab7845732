// Deflated systems written out as polynomials: their sizes and equations,
// the order of the random draws, agreement with the algorithmic Jacobian
// matrix A(1), the corank-one chain, the multipliers by least squares and
// the stripping of multiplier unknowns.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "../common/seeded_random.hpp"
#include "deflation_test_data.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "newton/standard_deflate_singularities.hpp"
#include "newton/standard_evaluate_deflation.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_embed_polynomials.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace test_standard_deflate_singularities {

using namespace newton_test;
namespace sds = quellix::standard_deflate_singularities;
namespace sed = quellix::standard_evaluate_deflation;
using quellix::standard_complex_jaco_matrices::jaco_mat;
using quellix::standard_complex_matrices::matrix;
using quellix::standard_complex_poly_systems::poly_sys;
using quellix::standard_complex_polynomials::poly;
using quellix::standard_complex_vectors::vector;

bool same_poly(const poly& a, const poly& b) { return quellix::generic_polynomials::equal(a, b); }

bool same_system(const poly_sys& a, const poly_sys& b) {
  if (a.first() != b.first() || a.last() != b.last()) return false;
  for (integer i = a.first(); i <= a.last(); ++i)
    if (!same_poly(a(i), b(i))) return false;
  return true;
}

integer unknowns(const poly& p) {
  return quellix::standard_complex_polynomials::number_of_unknowns(p);
}

// h then B drawn from the library's generator with the given seed.
struct random_data {
  explicit random_data(integer seed, natural nv, natural m) {
    standard_random_numbers::set_seed(seed);
    h = standard_random_vectors::random_complex_vector(1, m);
    B = standard_random_matrices::random_complex_matrix(nv, m);
  }
  vector h;
  matrix B;
};

// The polynomial c x^e.
poly monomial(const complex_number& c, std::initializer_list<natural> e) {
  quellix::standard_complex_polynomials::term t;
  t.cf = c;
  t.dg = std::make_shared<quellix::standard_natural_vectors::vector>(
      1, static_cast<integer>(e.size()));
  integer i = 1;
  for (natural x : e) (*t.dg)(i++) = x;
  return quellix::standard_complex_polynomials::create(t);
}

const char* const two_by_two = "x^2 + y; y^2;";

TEST(DeflatedSystems, TwoEquationsWithOneMultiplierGiveFiveInThreeUnknowns) {
  const poly_sys p = system_of(2, 2, two_by_two);
  const random_data r(17, 2, 1);
  standard_random_numbers::set_seed(17);
  const poly_sys dp = sds::deflate(p, 1);
  ASSERT_EQ(dp.first(), 1);
  ASSERT_EQ(dp.last(), 5);
  for (integer i = 1; i <= 5; ++i) EXPECT_EQ(unknowns(dp(i)), 3) << "equation " << i;
  // Equation 5 is h1 x3 - 1 with h drawn first.
  EXPECT_TRUE(same_poly(dp(5), monomial(r.h(1), {0, 0, 1}) + monomial({-1.0, 0.0}, {0, 0, 0})));
  // The given equations come first, read in one more unknown.
  EXPECT_TRUE(same_poly(dp(1), quellix::standard_embed_polynomials::add_variables(p(1), 1)));
  EXPECT_TRUE(same_poly(dp(2), quellix::standard_embed_polynomials::add_variables(p(2), 1)));
  // The forms that draw agree with the form given the same data.
  EXPECT_TRUE(same_system(dp, sds::deflate(p, 1, r.B, r.h)));
}

TEST(DeflatedSystems, TheVectorIsDrawnBeforeTheMatrix) {
  const poly_sys p = system_of(2, 2, "x^3 + x*y; y^2 - x*y;");
  const natural m = 2;
  standard_random_numbers::set_seed(4242);
  const poly_sys drawn = sds::deflate(p, quellix::standard_complex_jaco_matrices::create(p), m);
  const random_data h_first(4242, 2, m);
  EXPECT_TRUE(same_system(drawn, sds::deflate(p, m, h_first.B, h_first.h)));
  standard_random_numbers::set_seed(4242);
  const matrix B = standard_random_matrices::random_complex_matrix(2, m);
  const vector h = standard_random_vectors::random_complex_vector(1, m);
  EXPECT_FALSE(same_system(drawn, sds::deflate(p, m, B, h)));
}

// The Jacobian matrix of the symbolic system at a point equals A(1) of the
// algorithmic deflation with the same B and h (up to rounding: the
// operations come in another order).
TEST(DeflatedSystems, TheJacobianMatrixIsTheAlgorithmicOneOfLevelOne) {
  quellix::test_support::seeded_random rng(20261215);
  struct system_case {
    natural q, n, m;
    const char* text;
  };
  const system_case cases[] = {{2, 2, 1, "x^2 + y; y^2;"},
                               {2, 2, 2, "x^3*y + y^2 - 2*x; x*y^3 + x^2*y - y;"},
                               {3, 3, 2, "x^2*y + z^3 - x; y^2*z + x*z^2 + y; x*y*z + x^3 - z^2;"}};
  for (const system_case& c : cases) {
    SCOPED_TRACE(c.text);
    deflation_data dd(c.q, c.n, c.text);
    dd.add_level(c.m);
    randomize(*dd.x(0), rng.gen);
    randomize(*dd.x(1), rng.gen);
    sed::link_to_eval_tree t = sed::create(1);
    const matrix A = sed::eval(t, dd.remember, dd.keys, 1, dd.nv, dd.nq, dd.nm, dd.B, dd.h, dd.x);
    sed::clear(t);
    const poly_sys dp = sds::deflate(dd.p, c.m, *dd.B(1), *dd.h(1));
    const jaco_mat jm = quellix::standard_complex_jaco_matrices::create(dp);
    const matrix S = quellix::standard_complex_jaco_matrices::eval(
        jm, quellix::standard_deflation_methods::stack(dd.nv(1), dd.x));
    ASSERT_EQ(S.last_row(), A.last_row());
    ASSERT_EQ(S.last_column(), A.last_column());
    for (integer i = 1; i <= A.last_row(); ++i)
      for (integer j = 1; j <= A.last_column(); ++j)
        EXPECT_LT(magnitude(S(i, j) - A(i, j)), 1.0E-12 * (1.0 + magnitude(A(i, j))))
            << "entry " << i << ", " << j;
  }
}

TEST(DeflatedSystems, ZeroEntriesOfTheMatrixAddNothingAndNotANumberIsNotSkipped) {
  const poly_sys p = system_of(2, 2, "x^2 + y; x*y;");
  const jaco_mat jm = quellix::standard_complex_jaco_matrices::create(p);
  matrix B(1, 2, 1, 1);
  B(1, 1) = {0.0, 0.0};
  B(2, 1) = {2.0, 0.0};
  const jaco_mat P = sds::detail::multiply(jm, B);
  // Column 1 of P is 2 times column 2 of jm alone.
  EXPECT_TRUE(same_poly(P(1, 1), jm(1, 2) * complex_number{2.0, 0.0}));
  EXPECT_TRUE(same_poly(P(2, 1), jm(2, 2) * complex_number{2.0, 0.0}));
  // A part that is not a number is no zero: the product is formed, and the
  // complex product of the library refuses it.
  B(1, 1) = {std::numeric_limits<double>::quiet_NaN(), 0.0};
  EXPECT_THROW((void)sds::detail::multiply(jm, B), quellix::error);
}

TEST(DeflatedSystems, TheNormalisationIsTheRandomSumOfTheMultipliersLessOne) {
  const vector c = real_vector({2.0, -3.0});
  const poly r = sds::detail::random_sum_of_multipliers(1, 2, c);
  EXPECT_EQ(quellix::standard_complex_polynomials::number_of_terms(r), 3);
  const complex_number v =
      quellix::standard_complex_poly_functions::eval(r, real_vector({7.0, 5.0, 1.0}));
  EXPECT_EQ(v.re, 2.0 * 5.0 - 3.0 * 1.0 - 1.0);
  EXPECT_EQ(v.im, 0.0);
}

TEST(CorankOneDeflation, OneLevelIsTheCorankOneSystemAndTheChainGrows) {
  const poly_sys p0 = system_of(2, 2, "x^2 + y^3; x*y^2;");
  // Level 1 of the chain is the corank-one system with c := h.
  standard_random_numbers::set_seed(99);
  const poly_sys level1 = sds::deflate_corank_one(p0, 1, 2, 2);
  standard_random_numbers::set_seed(99);
  const vector c = standard_random_vectors::random_complex_vector(1, 2);
  EXPECT_TRUE(same_system(level1, sds::deflate_corank_one(p0, c)));
  standard_random_numbers::set_seed(99);
  EXPECT_TRUE(same_system(level1, sds::deflate_corank_one(p0)));
  ASSERT_EQ(level1.last(), 5);
  EXPECT_EQ(unknowns(level1(1)), 4);
  // Level k: (k + 1) nq + k equations in (k + 1) nv unknowns; level 2
  // differentiates the derivative equations 3 and 4 of level 1.
  const poly_sys level2 = sds::deflate_corank_one(level1, 2, 2, 2);
  ASSERT_EQ(level2.last(), 3 * 2 + 2);
  EXPECT_EQ(unknowns(level2(1)), 6);
  for (integer i = 1; i <= 5; ++i)
    EXPECT_TRUE(
        same_poly(level2(i), quellix::standard_embed_polynomials::add_variables(level1(i), 2)));
  // Equation 6: the derivative of equation 3 (2 x l1 + 3 y^2 l2) in the
  // direction (l1, l2, m1, m2): 2 l1 m1 + 2 x m1 ... evaluated at a point.
  const vector z = real_vector({1.0, 2.0, 3.0, 5.0, 7.0, 11.0});
  const double x = 1.0, y = 2.0, l1 = 3.0, l2 = 5.0, m1 = 7.0, m2 = 11.0;
  // d/dx, d/dy, d/dl1, d/dl2 of 2 x l1 + 3 y^2 l2 times l1, l2, m1, m2.
  const double want = 2 * l1 * l1 + 6 * y * l2 * l2 + 2 * x * m1 + 3 * y * y * m2;
  EXPECT_EQ(quellix::standard_complex_poly_functions::eval(level2(6), z).re, want);
  // At k = 0 the chain takes the equations before the last, as at k >= 2.
  standard_random_numbers::set_seed(5);
  const poly_sys at0 = sds::deflate_corank_one(level1, 0, 2, 2);
  standard_random_numbers::set_seed(5);
  EXPECT_TRUE(same_system(at0, sds::deflate_corank_one(level1, 2, 2, 2)));
}

TEST(DeflationMultipliers, TheRowsAreTheEquationsFromNeOnWithNeFromTheLength) {
  // Equation i is l - i in one unknown and one multiplier: the rows from
  // p(ne) on give A = 1 and b = the equation numbers, so lambda is their
  // mean.
  struct length_case {
    natural length;
    double mean;  // of the rows ne .. 2 ne - 1
  };
  for (const length_case& c : {length_case{7, 5.5}, length_case{6, 4.0}, length_case{5, 4.0}}) {
    SCOPED_TRACE(c.length);
    std::string text;
    for (natural i = 1; i <= c.length; ++i) text += "x - x + y - " + std::to_string(i) + ";";
    const poly_sys p = system_of(c.length, 2, text);
    vector lambda(1, 1);
    const double res = sds::multipliers(p, real_vector({0.5}), 1, lambda);
    EXPECT_NEAR(lambda(1).re, c.mean, 1.0E-14);
    EXPECT_GT(res, 0.4);
  }
}

TEST(DeflationMultipliers, AtASingularRootTheyPutBLambdaIntoTheKernel) {
  const poly_sys p = system_of(2, 2, two_by_two);
  // The Jacobian matrix has rank 1 at the origin: two multipliers.
  const random_data r(7, 2, 2);
  const poly_sys dp = sds::deflate(p, 2, r.B, r.h);
  vector lambda(1, 2);
  const double res = sds::multipliers(dp, real_vector({0.0, 0.0}), 2, lambda);
  EXPECT_LT(res, 1.0E-14);
  // h lambda = 1 and B lambda has no second component (the kernel is x).
  EXPECT_LT(magnitude(r.h(1) * lambda(1) + r.h(2) * lambda(2) - complex_number{1.0, 0.0}), 1.0E-14);
  EXPECT_LT(magnitude(r.B(2, 1) * lambda(1) + r.B(2, 2) * lambda(2)), 1.0E-14);
}

TEST(DeflationMultipliers, ATermGoesToThePartOfItsFirstMultiplierOfExponentOne) {
  symbol_table::clear();
  symbol_table::init(4);
  const poly q = standard_complex_poly_strings::parse(4, "x^2 + 2*a + 3*x*b*c + 5*c^2;");
  symbol_table::clear();
  const poly_sys parts = sds::detail::multiplier_polynomials(q, 3);
  ASSERT_EQ(parts.first(), 0);
  ASSERT_EQ(parts.last(), 3);
  const vector at = real_vector({2.0});
  // 3 x b c: multiplier exponents (0, 1, 1), part 2; 2 a: part 1; x^2 and
  // 5 c^2 (exponent 2 is not 1): part 0, with the multipliers dropped.
  EXPECT_EQ(quellix::standard_complex_poly_functions::eval(parts(0), at).re, 4.0 + 5.0);
  EXPECT_EQ(quellix::standard_complex_poly_functions::eval(parts(1), at).re, 2.0);
  EXPECT_EQ(quellix::standard_complex_poly_functions::eval(parts(2), at).re, 6.0);
  EXPECT_TRUE(parts(3).is_null());
}

TEST(StrippingMultipliers, SolutionsKeepTheirOrderAndDiagnostics) {
  solution a = make_solution({{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}}, 2);
  a.t = {1.0, 0.5};
  a.err = 1.0E-3;
  a.rco = 0.25;
  a.res = 1.0E-9;
  const solution b = make_solution({{7.0, 0.0}, {8.0, 0.0}, {9.0, 0.0}}, -1);
  solution_list sols = list_of({a, b});
  list_guard keep{sols};
  solution_list stripped = sds::strip_multipliers(sols, 2);
  list_guard keep_stripped{stripped};
  const std::vector<solution> r = records(stripped);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].n, 2);
  EXPECT_EQ(r[0].v(2).re, 3.0);
  EXPECT_EQ(r[0].t.im, 0.5);
  EXPECT_EQ(r[0].m, 2);
  EXPECT_EQ(r[0].err, 1.0E-3);
  EXPECT_EQ(r[0].rco, 0.25);
  EXPECT_EQ(r[0].res, 1.0E-9);
  EXPECT_EQ(r[1].v(1).re, 7.0);
  EXPECT_EQ(r[1].m, -1);
  // A system keeps its first ne equations cut to nv unknowns.
  const poly_sys p = system_of(2, 2, two_by_two);
  const poly_sys dp = sds::deflate(p, 1);
  EXPECT_TRUE(same_system(sds::strip_multipliers(dp, 2, 2), p));
}

}  // namespace test_standard_deflate_singularities

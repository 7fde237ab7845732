// The module-level homotopy: its value, t-derivative and Jacobian against
// term-by-term evaluation of the formulas, the special values of t, the
// natural-parameter kind, the polynomial forms at a fixed t, the life cycle
// and the absence of allocations in the point operations.
#include <gtest/gtest.h>

#include <random>

#include "../common/allocation_counting.hpp"
#include "continuation/path_homotopy.hpp"
#include "continuation/standard_homotopy.hpp"
#include "continuation_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"

namespace test_standard_homotopy {

using namespace quellix;
using namespace quellix_test;
namespace hom = standard_homotopy;

// A fixed seed makes the random systems the same in each run; several tests add it to their trace
// so that a failure shows it.
const std::uint64_t seed = 20261215;

// The homotopy belongs to the module, not to an object, so what one test creates would be visible
// in the next. Clearing on both sides makes each test start without one and leave none behind.
class StandardHomotopy : public ::testing::Test {
 protected:
  void SetUp() override { hom::clear(); }
  void TearDown() override { hom::clear(); }
  // The framework builds a new fixture for each test, so each starts from the seed and its data do
  // not depend on which tests ran before.
  std::mt19937_64 rng{seed};
};

// Term-by-term values and Jacobians of a system.
cvector value(const poly_sys& p, const cvector& x) {
  // The reference values come straight from the polynomials and never pass through the homotopy
  // module, so that the comparisons are between independent computations.
  return standard_complex_poly_sysfun::eval(p, x);
}
cmatrix jacobian(const poly_sys& p, const cvector& x) {
  return standard_complex_jaco_matrices::eval(standard_complex_jaco_matrices::create(p), x);
}

// Plain repeated multiplication. An exponent of 0 gives 1, also for c = 0, which the derivative
// formulas need at the ends of t when k = 1.
complex_number power(complex_number c, natural k) {
  complex_number r{1.0, 0.0};
  for (natural i = 0; i < k; ++i) r = r * c;
  return r;
}

// The factors S_i, T_i and their t-derivatives for constants g, b.
struct factors {
  complex_number s, t, ds, dt;
};
// S = g (1-t)^k and T = b t^k. The minus sign in ds comes from the derivative of 1-t. For g = b =
// 1, k = 2 and t = 0.5 this gives s = t = 0.25, ds = -1 and dt = 1.
factors linear_factors(const complex_number& g, const complex_number& b, natural k,
                       const complex_number& t) {
  const complex_number one{1.0, 0.0}, kk{static_cast<double>(k), 0.0};
  const complex_number u = one - t;
  return {g * power(u, k), b * power(t, k), -(kk * g * power(u, k - 1)), kk * b * power(t, k - 1)};
}
// S = f^k with f = (1-t)(1+gt), and T = e^k with e = t(1-b+bt). At t = 0 f is 1 and e is 0, at t =
// 1 the reverse, whatever g and b are, so the constants vanish at both ends.
factors nonlinear_factors(const complex_number& g, const complex_number& b, natural k,
                          const complex_number& t) {
  const complex_number one{1.0, 0.0}, kk{static_cast<double>(k), 0.0};
  const complex_number f = (one - t) * (one + g * t);
  // The product rule: 1+gt has derivative g, and 1-t has derivative -1, hence the subtraction.
  const complex_number df = (one - t) * g - (one + g * t);
  const complex_number e = t * (one - b + b * t);
  const complex_number de = (one - b + b * t) + t * b;
  return {power(f, k), power(e, k), kk * power(f, k - 1) * df, kk * power(e, k - 1) * de};
}

// H, dH/dt and dH/dx of the artificial kind by the formulas.
template <class Factors>
void expect_formulas(const poly_sys& p, const poly_sys& q, const cvector& g, const cvector& b,
                     natural k, const complex_number& t, const cvector& x, Factors make) {
  // The module must already hold the homotopy made from the same p, q, constants and k, because
  // the checks at the end read it without being given any of these.
  const integer n = p.last();
  const cvector px = value(p, x), qx = value(q, x);
  const cmatrix jp = jacobian(p, x), jq = jacobian(q, x);
  cvector h(1, n), ht(1, n);
  cmatrix hx(1, n, 1, n);
  for (integer i = 1; i <= n; ++i) {
    // The factors are made anew in each row because every equation may have its own constants. x
    // enters only through q and p, so the same f.s and f.t serve the value and the whole row of
    // the Jacobian, and the derivatives in t use f.ds and f.dt.
    const factors f = make(g(i), b(i), k, t);
    h(i) = f.s * qx(i) + f.t * px(i);
    ht(i) = f.ds * qx(i) + f.dt * px(i);
    for (integer j = 1; j <= n; ++j) hx(i, j) = f.s * jq(i, j) + f.t * jp(i, j);
  }
  EXPECT_TRUE(near(hom::eval(x, t), h, 1.0E-12));
  EXPECT_TRUE(near(hom::diff_t(x, t), ht, 1.0E-12));
  EXPECT_TRUE(near(hom::diff_x(x, t), hx, 1.0E-12));
}

cvector constant_vector(integer n, const complex_number& c) {
  cvector v(1, n);
  for (complex_number& e : v) e = c;
  return v;
}

// Covers the three ways to give constants for the linear kind: one number for all equations, a
// vector for the start alone, and vectors for both start and target. Where no target constant is
// passed, the formulas are given 1.
TEST_F(StandardHomotopy, LinearKindAgreesWithTheFormulasAtAnyT) {
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  // One equation and several, with the exponents 1 to 3, so that both the scalar case and the
  // powers of the factors are covered.
  for (integer n : {1, 3}) {
    for (natural k : {1, 2, 3}) {
      const poly_sys p = random_quadrics(rng, n), q = random_quadrics(rng, n);
      const complex_number a = random_complex(rng);
      // Each create replaces the homotopy before it, so the points that follow are checked against
      // this one until the next create.
      hom::create(p, q, k, a);
      for (int trial = 0; trial < 3; ++trial) {
        const cvector x = random_point(rng, n);
        const complex_number t = random_complex(rng);
        expect_formulas(p, q, constant_vector(n, a), constant_vector(n, {1.0, 0.0}), k, t, x,
                        linear_factors);
      }
      const cvector g = random_point(rng, n), b = random_point(rng, n);
      // The last argument selects the linear kind; false selects the nonlinear one in the next
      // test.
      hom::create(p, q, k, g, b, true);
      const cvector x = random_point(rng, n);
      expect_formulas(p, q, g, b, k, {0.3, -0.2}, x, linear_factors);
      hom::create(p, q, k, g);
      expect_formulas(p, q, g, constant_vector(n, {1.0, 0.0}), k, {0.7, 0.1}, x, linear_factors);
    }
  }
}

TEST_F(StandardHomotopy, NonlinearKindAgreesWithTheFormulas) {
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  const integer n = 2;
  for (natural k : {1, 2}) {
    const poly_sys p = random_quadrics(rng, n), q = random_quadrics(rng, n);
    const cvector g = random_point(rng, n), b = random_point(rng, n);
    hom::create(p, q, k, g, b, false);
    const cvector x = random_point(rng, n);
    // A complex t away from both ends, where all four factors and both constants take part.
    expect_formulas(p, q, g, b, k, {0.4, 0.25}, x, nonlinear_factors);
    // At the ends no constant: q and p themselves.
    EXPECT_TRUE(near(hom::eval(x, {0.0, 0.0}), value(q, x), 1.0E-14));
    // Here the nonlinear kind differs from the linear one, which keeps its constants as
    // multipliers at the ends.
    EXPECT_TRUE(near(hom::eval(x, {1.0, 0.0}), value(p, x), 1.0E-14));
    EXPECT_TRUE(near(hom::diff_x(x, {0.0, 0.0}), jacobian(q, x), 1.0E-14));
  }
}

// With k = 1, H = a(1-t)q + tp. At t = 0 that is a q, at t = 1 it is p, and the derivative in t is
// p - a q. The constant a = 0.6 - 0.8i has modulus 1, so it turns the start system without scaling
// it.
TEST_F(StandardHomotopy, LinearKindWithOneConstantAtTheEnds) {
  const integer n = 3;
  const poly_sys p = random_quadrics(rng, n), q = random_quadrics(rng, n);
  const complex_number a{0.6, -0.8};
  hom::create(p, q, 1, a);
  const cvector x = random_point(rng, n);
  const cvector qx = value(q, x), px = value(p, x);
  const cvector h0 = hom::eval(x, {0.0, 0.0});
  const cvector h1 = hom::eval(x, {1.0, 0.0});
  // Unlike the value, the derivative in t needs both systems even at t = 0, so it cannot use the
  // start system alone.
  const cvector d0 = hom::diff_t(x, {0.0, 0.0});
  for (integer i = 1; i <= n; ++i) {
    EXPECT_TRUE(near(h0(i), a * qx(i), 1.0E-14));
    EXPECT_TRUE(near(h1(i), px(i), 1.0E-14));
    EXPECT_TRUE(near(d0(i), px(i) - a * qx(i), 1.0E-13));
  }
  // The Jacobian follows the value at the ends: a times that of q at 0, and that of p at 1.
  const cmatrix j0 = hom::diff_x(x, {0.0, 0.0}), jq = jacobian(q, x);
  const cmatrix j1 = hom::diff_x(x, {1.0, 0.0}), jp = jacobian(p, x);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= n; ++j) {
      EXPECT_TRUE(near(j0(i, j), a * jq(i, j), 1.0E-14));
      EXPECT_TRUE(near(j1(i, j), jp(i, j), 1.0E-14));
    }
}

// Declaring same_bits here hides the one that a using directive brings in, so the calls on single
// entries must name quellix_test in full. The range is taken from a, and b must cover it.
bool same_bits(const cvector& a, const cvector& b) {
  for (integer i = a.first(); i <= a.last(); ++i)
    if (!quellix_test::same_bits(a(i), b(i))) return false;
  return true;
}
bool same_bits(const cmatrix& a, const cmatrix& b) {
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer j = a.first_column(); j <= a.last_column(); ++j)
      if (!quellix_test::same_bits(a(i, j), b(i, j))) return false;
  return true;
}

// Two notions of a special t live side by side: the point operations compare with a tolerance,
// while the polynomial form asks for an exact 0. The start has only squares and constants, so an
// added target shows up as additional terms.
TEST_F(StandardHomotopy, TinyTCountsAsZeroOnlyForThePointOperations) {
  const integer n = 2;
  // The target has monomials that the start lacks.
  const poly_sys p = random_quadrics(rng, n), q = squares_minus_one(n);
  const complex_number a{0.6, -0.8};
  hom::create(p, q, 1, a);
  const cvector x = random_point(rng, n);
  const complex_number tiny{1.0E-20, 0.0}, zero{0.0, 0.0};
  // The start forms alone are used: the same bits as at t = 0.
  EXPECT_TRUE(same_bits(hom::eval(x, tiny), hom::eval(x, zero)));
  // Comparing bits and not distances is what gives this check its force: a target part scaled by
  // 1E-20 would pass a comparison with tolerance.
  EXPECT_TRUE(same_bits(hom::diff_x(x, tiny), hom::diff_x(x, zero)));
  // dH/dt has no special case, so it is the homotopy column at (x, tiny).
  EXPECT_TRUE(near(hom::diff_t(x, tiny), hom::diff_column(x, tiny, n + 1), 0.0));
  // The polynomial form needs t = 0 exactly: at 1E-20 the target enters.
  const poly_sys at_zero = hom::eval(zero);
  // The target's monomials enter with coefficients of about 1E-20, too small for a numerical
  // comparison but visible in the number of terms.
  const poly_sys at_tiny = hom::eval(tiny);
  for (integer i = 1; i <= n; ++i) {
    EXPECT_TRUE(
        near(standard_complex_poly_functions::eval(at_zero(i), x), a * value(q, x)(i), 1.0E-14));
    EXPECT_GT(standard_complex_polynomials::number_of_terms(at_tiny(i)),
              standard_complex_polynomials::number_of_terms(at_zero(i)));
  }
  // 1 + 1E-20 i counts as 1 for all four.
  const complex_number near_one{1.0, 1.0E-20}, one{1.0, 0.0};
  // The imaginary part is 1E-20, so this t is not exactly 1, but the target forms are used just as
  // for 1.
  EXPECT_TRUE(same_bits(hom::eval(x, near_one), hom::eval(x, one)));
  EXPECT_TRUE(same_bits(hom::diff_x(x, near_one), hom::diff_x(x, one)));
  const poly_sys p1 = hom::eval(near_one);
  // Equality of polynomials here, not nearness at a point: the target must come back without any
  // trace of the start.
  for (integer i = 1; i <= n; ++i) EXPECT_TRUE(standard_complex_polynomials::equal(p1(i), p(i)));
  // Off the ends the homotopy forms are used.
  EXPECT_FALSE(same_bits(hom::eval(x, {1.0E-10, 0.0}), hom::eval(x, zero)));
}

// From H = a(1-t)^k q + t^k p the derivative is -k(1-t)^(k-1) a q + k t^(k-1) p. For k = 2 one
// part drops out at each end; for k = 1 the powers are 1 and both stay.
TEST_F(StandardHomotopy, PolynomialFormOfTheTDerivative) {
  const integer n = 2;
  const poly_sys p = random_quadrics(rng, n), q = random_quadrics(rng, n);
  const complex_number a{0.6, -0.8};
  const cvector x = random_point(rng, n);
  const cvector px = value(p, x), qx = value(q, x);
  struct row {
    natural k;
    double t;
    double cq, cp;  // dH/dt = cq a q + cp p
  };
  // Each row gives k, t and the two multipliers. For k = 2 at t = 0 they are -2(1-0) = -2 and 2*0
  // = 0; at t = 1 they are 0 and 2.
  const row rows[] = {{1, 0.0, -1, 1}, {2, 0.0, -2, 0}, {1, 1.0, -1, 1}, {2, 1.0, 0, 2}};
  for (const row& r : rows) {
    hom::create(p, q, r.k, a);
    // Passing t alone, without a point, selects the form that returns polynomials in x.
    const poly_sys d = hom::diff(complex_number{r.t, 0.0});
    for (integer i = 1; i <= n; ++i) {
      const complex_number expected =
          complex_number{r.cq, 0.0} * a * qx(i) + complex_number{r.cp, 0.0} * px(i);
      EXPECT_TRUE(near(standard_complex_poly_functions::eval(d(i), x), expected, 1.0E-13))
          << "k = " << r.k << ", t = " << r.t;
    }
  }
  // At any t the polynomial form agrees with the point form.
  hom::create(p, q, 3, a);
  // Away from the ends, and with k = 3, both systems and nontrivial powers of both factors take
  // part.
  const complex_number t{0.3, 0.4};
  const poly_sys d = hom::diff(t);
  const poly_sys h = hom::eval(t);
  const cvector dt = hom::diff_t(x, t), ht = hom::eval(x, t);
  for (integer i = 1; i <= n; ++i) {
    EXPECT_TRUE(near(standard_complex_poly_functions::eval(d(i), x), dt(i), 1.0E-13));
    EXPECT_TRUE(near(standard_complex_poly_functions::eval(h(i), x), ht(i), 1.0E-13));
  }
}

// n equations in n+1 unknowns.
poly_sys random_natural_system(std::mt19937_64& rng, integer n) {
  // One unknown more than equations: whichever of them is chosen as the parameter, n are left for
  // x and the Jacobian in x is square.
  poly_sys p(1, n);
  for (integer i = 1; i <= n; ++i) p(i) = random_quadric(rng, n + 1);
  return p;
}

// The full point with t at place i.
cvector with_t(const cvector& x, const complex_number& t, integer i) {
  // The inverse of splitting a full point into x and t: entries before i stay, those from i on
  // move up by one. For n = 3 and i = 2 the result is (x1, t, x2, x3); for i = n+1, t is simply
  // appended.
  const integer n = x.last();
  cvector y(1, n + 1);
  for (integer j = 1; j <= n + 1; ++j) y(j) = j < i ? x(j) : j == i ? t : x(j - 1);
  return y;
}

// The parameter is tried as the first, an inner and the last unknown, since the shift of the
// columns is different in each case.
TEST_F(StandardHomotopy, NaturalKindPutsTAtTheParameterIndex) {
  const integer n = 3;
  const poly_sys p = random_natural_system(rng, n);
  const cvector x = random_point(rng, n);
  const complex_number t{0.2, 0.9};
  for (integer i : {1, 2, n + 1}) {
    SCOPED_TRACE(i);
    hom::create(p, i);
    EXPECT_EQ(hom::kind(), hom::homotopy_kind::natural_parameter);
    const cvector y = with_t(x, t, i);
    // The reference is the full n by n+1 Jacobian. Its column i is the derivative in t, and the
    // others in their order form the Jacobian in x.
    const cmatrix jy = jacobian(p, y);
    EXPECT_TRUE(near(hom::eval(x, t), value(p, y), 1.0E-14));
    const cvector dt = hom::diff_t(x, t);
    const cmatrix dx = hom::diff_x(x, t);
    for (integer r = 1; r <= n; ++r) {
      EXPECT_TRUE(near(dt(r), jy(r, i), 1.0E-14));
      // Column c of the smaller matrix comes from c or, from the parameter on, from c + 1. With i
      // = 2 and n = 3 the columns 1, 2, 3 come from 1, 3, 4.
      for (integer c = 1; c <= n; ++c)
        EXPECT_TRUE(near(dx(r, c), jy(r, c < i ? c : c + 1), 1.0E-14));
    }
    // No special case at t = 0 for this kind.
    EXPECT_TRUE(near(hom::eval(x, {0.0, 0.0}), value(p, with_t(x, {0.0, 0.0}, i)), 1.0E-14));
  }
}

// Column numbers count the unknowns of the homotopy, not the entries of x. With the parameter at 1
// the full point is (t, x1, x2), so column 1 is the derivative in t and column 2 the one in x1.
TEST_F(StandardHomotopy, ColumnOperationsLeaveOutTheirColumn) {
  const integer n = 2;
  const poly_sys p = random_natural_system(rng, n);
  hom::create(p, 1);
  const cvector x = random_point(rng, n);
  const complex_number t{0.5, 0.0};
  const cmatrix jy = jacobian(p, with_t(x, t, 1));
  // Leaving out column 3 keeps 1 and 2, the column of t among them; leaving out column 1 keeps 2
  // and 3, which is the Jacobian in x for this homotopy.
  const cmatrix first = hom::diff_without_column(x, t, n + 1);
  const cmatrix last = hom::diff_without_column(x, t, 1);
  for (integer r = 1; r <= n; ++r) {
    EXPECT_TRUE(near(hom::diff_column(x, t, 2)(r), jy(r, 2), 1.0E-14));
    for (integer c = 1; c <= n; ++c) {
      EXPECT_TRUE(near(first(r, c), jy(r, c), 1.0E-14));
      EXPECT_TRUE(near(last(r, c), jy(r, c + 1), 1.0E-14));
    }
  }
  // Valid columns are 1 to n+1 = 3, so 0 and 4 are the nearest numbers outside on either side.
  EXPECT_THROW((void)hom::diff_column(x, t, 0), constraint_error);
  EXPECT_THROW((void)hom::diff_column(x, t, n + 2), constraint_error);
}

// The columns of a sparse homotopy's Jacobian (x(i) - c(i) from x(i)^2 - 1,
// so each row holds its diagonal and the column of t), bit for bit the
// forms of the derivatives of its own polynomials evaluated alone, zero
// entries exactly zero, the Jacobian without a column c of x among them
// and in place without allocating.
TEST_F(StandardHomotopy, ColumnsOfASparseHomotopyBitForBitTheirForms) {
  const integer n = 6;
  const poly_sys q = squares_minus_one(n);
  poly_sys p(1, n);
  // Each target equation has one linear term in x(i) and a constant. Together with
  // squares_minus_one, row i depends only on x(i) and t, which leaves every other entry of the row
  // zero.
  for (integer i = 1; i <= n; ++i) {
    auto e = std::make_shared<standard_natural_vectors::vector>(1, n);
    (*e)(i) = 1;
    add(p(i), standard_complex_polynomials::term{random_complex(rng), std::move(e)});
    add(p(i), standard_complex_polynomials::term{
                  random_complex(rng), std::make_shared<standard_natural_vectors::vector>(1, n)});
  }
  hom::create(p, q, 2, random_complex(rng));
  const cvector x = random_point(rng, n);
  const complex_number t{0.375, 0.125};
  // The homotopy made from a start and a target has t as its last unknown, hence place n + 1.
  const cvector full = with_t(x, t, n + 1);
  // The form of entry (r, c) of the Jacobian of the homotopy polynomials.
  const auto alone = [&](integer r, integer c) {
    // Each entry is differentiated, turned into a form and evaluated by itself. The module may
    // share work between entries, but must not change a single bit of the result by doing so.
    const auto f = standard_complex_poly_functions::create(
        standard_complex_polynomials::diff(hom::homotopy_system()(r), c));
    return standard_complex_poly_functions::eval(f, full);
  };
  // The storage is made once before the counting, so that only the allocations of the operations
  // themselves are seen.
  cvector y(1, n);
  cmatrix a(1, n, 1, n);
  for (integer c = 1; c <= n + 1; ++c) {
    SCOPED_TRACE("column " + std::to_string(c));
    std::size_t count = 0;
    {
      // The count is read before the scope ends and checked outside it, because the checks and the
      // trace text may allocate.
      counting_scope scope;
      hom::diff(y, x, t, c);
      hom::diff(a, x, t, c);
      count = scope.count();
    }
    EXPECT_EQ(count, 0u);
    for (integer r = 1; r <= n; ++r) {
      EXPECT_TRUE(quellix_test::same_bits(y(r), alone(r, c))) << "row " << r;
      // The column of t, c = n+1, is left out of this check: every row depends on t. In the
      // columns of x only the diagonal may be nonzero.
      if (c <= n && r != c) {
        EXPECT_TRUE(quellix_test::same_bits(y(r), {0.0, 0.0})) << "row " << r;
      }
      for (integer k = 1; k <= n; ++k) {
        // The matrix without column c skips it: for c = 2 the places 1, 2, 3 come from 1, 3, 4.
        // For c = n+1 nothing moves and this is the Jacobian in x.
        const integer from = k < c ? k : k + 1;
        EXPECT_TRUE(quellix_test::same_bits(a(r, k), alone(r, from))) << "entry " << r << "," << k;
      }
    }
  }
}

// The two forms differ in their unknowns: eval substitutes t and leaves n, while diff keeps all
// n+1. That is why d is evaluated at the full point from with_t and e at x alone.
TEST_F(StandardHomotopy, NaturalPolynomialForms) {
  const integer n = 2;
  const poly_sys p = random_natural_system(rng, n);
  hom::create(p, 2);
  const poly_sys e = hom::eval(complex_number{0.5, 0.5});
  const poly_sys d = hom::diff(complex_number{0.5, 0.5});
  for (integer i = 1; i <= n; ++i) {
    EXPECT_EQ(standard_complex_polynomials::number_of_unknowns(e(i)), n);
    EXPECT_EQ(standard_complex_polynomials::number_of_unknowns(d(i)), n + 1);
  }
  const cvector x = random_point(rng, n);
  const complex_number t{0.5, 0.5};
  EXPECT_TRUE(near(standard_complex_poly_sysfun::eval(e, x), hom::eval(x, t), 1.0E-13));
  EXPECT_TRUE(
      near(standard_complex_poly_sysfun::eval(d, with_t(x, t, 2)), hom::diff_t(x, t), 1.0E-13));
}

// The result is a reference to the stored system, the same object for each call, and not the
// caller's p: the contents are equal but the polynomials lie elsewhere.
TEST_F(StandardHomotopy, HomotopySystemIsTheModulesOwn) {
  const integer n = 2;
  const poly_sys p = random_natural_system(rng, n);
  hom::create(p, 1);
  const poly_sys& s1 = hom::homotopy_system();
  const poly_sys& s2 = hom::homotopy_system();
  EXPECT_EQ(&s1, &s2);
  for (integer i = 1; i <= n; ++i) EXPECT_TRUE(standard_complex_polynomials::equal(s1(i), p(i)));
  EXPECT_NE(&s1(1), &p(1));

  const poly_sys tp = random_quadrics(rng, n), tq = random_quadrics(rng, n);
  hom::create(tp, tq, 2, complex_number{0.0, 1.0});
  // Fetched again after the second create, since the stored homotopy is now another one. Here t
  // counts as an unknown beside the n of x.
  const poly_sys& h = hom::homotopy_system();
  ASSERT_EQ(h.last(), n);
  for (integer i = 1; i <= n; ++i)
    EXPECT_EQ(standard_complex_polynomials::number_of_unknowns(h(i)), n + 1);
}

TEST_F(StandardHomotopy, FactorPolynomials) {
  const natural n = 1;
  const complex_number a{0.5, 0.25}, b{-0.3, 0.7};
  const complex_number t{0.35, -0.6}, one{1.0, 0.0};
  // With n = 1 the factors are polynomials in two unknowns, the second being t. The first
  // coordinate is arbitrary, since no factor may depend on it.
  const cvector y = vector_of({{0.9, 0.1}, t});
  auto at = [&](const poly& f) { return standard_complex_poly_functions::eval(f, y); };
  EXPECT_TRUE(near(at(hom::linear_start_factor(n, 3, a)), a * power(one - t, 3), 1.0E-14));
  // An exponent of 0 leaves just the constant in the linear factors: a for the start, and b for
  // the target.
  EXPECT_TRUE(near(at(hom::linear_start_factor(n, 0, a)), a, 0.0));
  EXPECT_TRUE(near(at(hom::linear_target_factor(n, 2)), power(t, 2), 1.0E-14));
  EXPECT_TRUE(near(at(hom::linear_target_factor(n, 0, b)), b, 0.0));
  EXPECT_TRUE(
      near(at(hom::nonlinear_start_factor(n, 2, a)), power((one - t) * (one + a * t), 2), 1.0E-14));
  // The nonlinear start factor treats 0 differently from the linear one: the result is the base
  // itself, the same as for an exponent of 1, and not the constant 1.
  EXPECT_TRUE(near(at(hom::nonlinear_start_factor(n, 0, a)), (one - t) * (one + a * t), 1.0E-14));
  EXPECT_TRUE(
      near(at(hom::nonlinear_target_factor(n, 3, b)), power(t * (one - b + b * t), 3), 1.0E-14));
  const poly q = polynomial({{{2.0, 0.0}, {2}}, {{-1.0, 0.0}, {0}}});
  // q is 2x^2 - 1. Adding an unknown must keep the value whatever t is, so at y it gives 2 y(1)^2
  // - 1.
  const poly q1 = hom::plus_one_unknown(q);
  EXPECT_EQ(standard_complex_polynomials::number_of_unknowns(q1), 2);
  EXPECT_TRUE(near(at(q1), complex_number{2.0, 0.0} * y(1) * y(1) - one, 1.0E-15));
}

TEST_F(StandardHomotopy, LifeCycle) {
  EXPECT_FALSE(hom::exists());
  // Clearing is allowed when there is nothing to clear, and repeatedly.
  hom::clear();
  hom::clear();
  EXPECT_FALSE(hom::exists());
  const cvector x = vector_of({{1.0, 0.0}});
  // Without a homotopy, the point form, the stored system and the polynomial form all throw
  // constraint_error instead of returning something empty.
  EXPECT_THROW((void)hom::eval(x, {0.5, 0.0}), constraint_error);
  EXPECT_THROW((void)hom::homotopy_system(), constraint_error);
  EXPECT_THROW((void)hom::eval(complex_number{0.5, 0.0}), constraint_error);

  const poly_sys p = squares_minus_one(1);
  const poly_sys q = system_of({polynomial({{{1.0, 0.0}, {1}}})});
  // H = 2(1-t)x + t(x^2-1), so at x = 1 and t = 0.5 the value is 1. It is kept to show that the
  // refused calls below change nothing.
  hom::create(p, q, 1, complex_number{2.0, 0.0});
  ASSERT_TRUE(hom::exists());
  const cvector before = hom::eval(x, {0.5, 0.0});
  // A failed create leaves the homotopy it found.
  EXPECT_THROW(hom::create(p, squares_minus_one(2), 1, complex_number{1.0, 0.0}), constraint_error);
  // The polynomial has one unknown, so the index 3 names none of them. The call after it gives one
  // constant for two equations.
  EXPECT_THROW(hom::create(p, 3), constraint_error);
  EXPECT_THROW(hom::create(squares_minus_one(2), squares_minus_one(2), 1, vector_of({{1.0, 0.0}})),
               constraint_error);
  // A comparison of bits: create must have checked its arguments before giving up the homotopy it
  // was to replace.
  EXPECT_TRUE(same_bits(hom::eval(x, {0.5, 0.0}), before));
  // A new create replaces it.
  hom::create(p, q, 1, complex_number{3.0, 0.0});
  // At t = 0 the value is the constant times q(1) = 1, so 3 instead of 2 shows that the new
  // constant is in use.
  EXPECT_TRUE(near(hom::eval(x, {0.0, 0.0})(1), {3.0, 0.0}, 0.0));
  // Wrong storage is refused.
  cvector y2(1, 2);
  cmatrix a2(1, 2, 1, 2);
  // The homotopy has one equation in one unknown. The operations in place do not resize what they
  // are given, so storage of size 2 is refused, and so is a point with two entries.
  EXPECT_THROW(hom::eval(y2, x, {0.5, 0.0}), constraint_error);
  EXPECT_THROW(hom::diff(a2, x, {0.5, 0.0}), constraint_error);
  EXPECT_THROW((void)hom::eval(vector_of({{1.0, 0.0}, {1.0, 0.0}}), {0.5, 0.0}), constraint_error);
  hom::clear();
  EXPECT_FALSE(hom::exists());
}

// The three functions through the tracker's concept.
template <path_homotopy::homotopy H>
void evaluate_all(H& h, cvector& y, cvector& dy, cmatrix& a, const cvector& x,
                  const complex_number& t) {
  // All three write into storage that the caller provides, which is what lets a tracker run
  // without allocating at each step.
  h.eval(y, x, t);
  h.diff_t(dy, x, t);
  h.diff_x(a, x, t);
}

TEST_F(StandardHomotopy, PointOperationsAllocateNothing) {
  const integer n = 4;
  const poly_sys p = random_quadrics(rng, n), q = squares_minus_one(n);
  const poly_sys natural_system = random_natural_system(rng, n);
  const cvector x = random_point(rng, n);
  cvector y(1, n), dy(1, n);
  cmatrix a(1, n, 1, n);
  // The object names no homotopy; it works on the one the module holds at the time of the call, so
  // it can be made before create and serve both kinds in turn.
  hom::functions h;
  for (int kind = 0; kind < 2; ++kind) {
    if (kind == 0)
      hom::create(p, q, 2, random_complex(rng));
    else
      hom::create(natural_system, 2);
    std::size_t count = 0;
    {
      counting_scope scope;
      // The values 0 and 1 take the special cases at the ends and 0.5 the general one. Since 1
      // comes last, y holds H(x, 1) after the loop, and that is what it is compared with below.
      for (int i = 0; i < 1000; ++i)
        for (double t : {0.0, 0.5, 1.0}) evaluate_all(h, y, dy, a, x, {t, 0.0});
      count = scope.count();
    }
    EXPECT_EQ(count, 0u) << (kind == 0 ? "artificial" : "natural");
    // And they computed what the value forms give.
    EXPECT_TRUE(same_bits(y, hom::eval(x, {1.0, 0.0})));
  }
}

// A counter that never counts would let the checks for zero allocations pass without meaning, so
// this one makes sure that it reacts.
TEST(AllocationCounting, SeesAnAllocation) {
  counting_scope scope;
  // The pointer is volatile so that the new and delete cannot be removed together as having no
  // effect.
  auto* volatile v = new std::vector<int>(3, 1);
  // Read before the delete and the check, so that only the allocations of the line above are in
  // the count.
  const std::size_t seen = scope.count();
  delete v;
  EXPECT_GE(seen, 2u);  // the vector object and its entries
}

}  // namespace test_standard_homotopy

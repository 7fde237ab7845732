// Every kind of homotopy the path trackers take, held to its own values: at
// random points x and real t, diff_t agrees with the central difference of
// eval in t, and diff_x, column by column, with the central differences of
// eval in x. The kinds: the module homotopies of both precisions, the cell
// homotopies of integer lifting (plain and coefficient form) and of
// floating lifting, and the homotopy of a face system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "../continuation/continuation_test_helpers.hpp"
#include "../polyhedral/laurent_test_helpers.hpp"
#include "../polyhedral/polyhedral_continuation_helpers.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/path_homotopy.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/integer_polyhedral_continuation.hpp"
#include "polyhedral/continuation/mixed_homotopy_continuation.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "vectors/multprec_complex_matrices.hpp"
#include "vectors/multprec_complex_vectors.hpp"

namespace {

namespace q = quellix;
using q::integer;
using q::test_support::seeded_random;
using complex_number = q::standard_complex_numbers::complex_number;
using cvector = q::standard_complex_vectors::vector;

// The numbers of a homotopy: made from and rounded to double precision.
complex_number from_double(const complex_number& c, const complex_number&) { return c; }
complex_number to_double(const complex_number& c) { return c; }
// The unnamed second parameter carries no data: its type alone picks the overload, so the template
// below can call from_double(c, C{}) and get the conversion for its own number type.
q::multprec_complex_numbers::complex_number from_double(
    const complex_number& c, const q::multprec_complex_numbers::complex_number&) {
  return q::multprec_complex_number_tools::create(c);
}
complex_number to_double(const q::multprec_complex_numbers::complex_number& c) {
  return q::multprec_complex_number_tools::round(c);
}

double magnitude(const complex_number& z) { return std::hypot(z.re, z.im); }

// The step of the differences, and the tolerance they are held to: the
// truncation (of order step^2) and the rounding (of order 1e-16 / step)
// both stay far below it.
constexpr double step = 1.0E-6;
constexpr double tolerance = 1.0E-6;

// Checks one homotopy H over numbers of type C. Points are drawn in double precision, lifted to C
// for each call of the homotopy, and the results rounded back, so one set of checks serves both
// precisions. The work vectors and the matrix are reused by every check.
template <class C, class H>
class conformance {
 public:
  using vector = q::generic_vectors::vector<C>;
  using matrix = q::generic_matrices::matrix<C>;

  // The homotopy is held by reference and must outlive this object. The ranges start at 1 and the
  // matrix is square, so n has to be both the number of equations and the number of unknowns.
  conformance(H& h, integer n) : h_(h), n_(n), y_(1, n), z_(1, n), a_(1, n, 1, n) {}

  // The checks at rounds(points) random points of moduli in [0.5, 1.5] and
  // real t in [0.2, 0.8].
  void run(seeded_random& rng, int points) {
    // A type that lacks the operations of a path homotopy over C is rejected here, at compile
    // time.
    static_assert(q::path_homotopy::homotopy_over<H, C>);
    for (int k = 0; k < q::test_support::rounds(points); ++k) {
      cvector x(1, n_);
      for (integer i = 1; i <= n_; ++i) {
        // With a modulus of at least 0.5 no coordinate comes near zero, where negative powers
        // would blow up and spoil the differences.
        const double r = rng.uniform(0.5, 1.5), angle = rng.uniform(-3.14, 3.14);
        x(i) = {r * std::cos(angle), r * std::sin(angle)};
      }
      // The range keeps t - step and t + step strictly between 0 and 1.
      const double t = rng.uniform(0.2, 0.8);
      SCOPED_TRACE("point " + std::to_string(k) + ", t = " + std::to_string(t));
      check_t(x, t);
      for (integer j = 1; j <= n_; ++j) check_x(x, t, j);
    }
  }

 private:
  H& h_;
  integer n_;
  vector y_, z_;
  matrix a_;

  vector lift(const cvector& x) const {
    vector v(1, n_);
    for (integer i = 1; i <= n_; ++i) v(i) = from_double(x(i), C{});
    return v;
  }
  C number(double t) const { return from_double(complex_number{t, 0.0}, C{}); }

  // The central difference of the values at (xp, tp) and (xm, tm), entry i.
  std::vector<complex_number> difference(const cvector& xp, double tp, const cvector& xm,
                                         double tm) {
    // Both work vectors are overwritten here, so a caller that still needs a derivative held in y_
    // must copy it out first.
    h_.eval(y_, lift(xp), number(tp));
    h_.eval(z_, lift(xm), number(tm));
    std::vector<complex_number> d;
    // The factor 0.5 / step is 500000. For a value t^2 at t = 0.5 the two evaluations differ by
    // 2E-6, which gives 1.0 = 2t. Values are rounded to double before they are subtracted, for
    // multiprecision homotopies too.
    for (integer i = 1; i <= n_; ++i)
      d.push_back((to_double(y_(i)) - to_double(z_(i))) * complex_number{0.5 / step, 0.0});
    return d;
  }

  void expect_near(const complex_number& derivative, const complex_number& central,
                   const std::string& what) {
    // The bound is absolute for small derivatives and relative for large ones: a derivative of
    // modulus 3 may be off by 4E-6, one of 0 by 1E-6.
    EXPECT_LE(magnitude(derivative - central), tolerance * (1.0 + magnitude(derivative)))
        << what << ": derivative " << derivative.re << "+" << derivative.im << "i, difference "
        << central.re << "+" << central.im << "i";
  }

  void check_t(const cvector& x, double t) {
    h_.diff_t(y_, lift(x), number(t));
    // Copied before the call of difference, whose first evaluation writes over y_.
    std::vector<complex_number> dt;
    for (integer i = 1; i <= n_; ++i) dt.push_back(to_double(y_(i)));
    const auto central = difference(x, t + step, x, t - step);
    for (integer i = 1; i <= n_; ++i)
      expect_near(dt[static_cast<std::size_t>(i - 1)], central[static_cast<std::size_t>(i - 1)],
                  "dH/dt of equation " + std::to_string(i));
  }

  void check_x(const cvector& x, double t, integer j) {
    // The matrix needs no copy, since difference writes only to y_ and z_.
    h_.diff_x(a_, lift(x), number(t));
    cvector xp = x, xm = x;
    // A step along the real axis is enough for a complex unknown: where the homotopy is
    // holomorphic in x(j), its derivative is the same in every direction.
    xp(j) = xp(j) + complex_number{step, 0.0};
    xm(j) = xm(j) - complex_number{step, 0.0};
    const auto central = difference(xp, t, xm, t);
    for (integer i = 1; i <= n_; ++i)
      expect_near(to_double(a_(i, j)), central[static_cast<std::size_t>(i - 1)],
                  "dH/dx(" + std::to_string(i) + ", " + std::to_string(j) + ")");
  }
};

// C comes first because it cannot be deduced and each caller names it, while H follows from the
// argument.
template <class C, class H>
void expect_conformance(H& h, integer n, seeded_random& rng, int points = 4) {
  conformance<C, H>(h, n).run(rng, points);
}

class HomotopyConformance : public ::testing::Test {
 protected:
  // The module homotopies outlive a single test, so both are cleared before and after each one,
  // and no test sees what another created.
  void SetUp() override {
    q::standard_homotopy::clear();
    q::multprec_homotopy::clear();
  }
  void TearDown() override { SetUp(); }
  // Members are initialised in order of declaration, so rng must stay above systems, which takes
  // its seed. The evaluation points are drawn from rng and the coefficients from systems; drawing
  // more of one does not shift the other.
  seeded_random rng{20261216};
  std::mt19937_64 systems{rng.seed};
};

TEST_F(HomotopyConformance, DoubleModuleHomotopyOfBothKindsOfFactors) {
  const integer n = 3;
  const auto p = quellix_test::random_quadrics(systems, n);
  const auto s = quellix_test::random_quadrics(systems, n);
  cvector a(1, n), b(1, n);
  for (integer i = 1; i <= n; ++i) {
    a(i) = quellix_test::random_complex(systems);
    b(i) = quellix_test::random_complex(systems);
  }
  for (const bool linear : {true, false}) {
    SCOPED_TRACE(linear ? "linear factors" : "nonlinear factors");
    // The functions object takes no arguments and works on what create stored in the module, so
    // create has to come first.
    q::standard_homotopy::create(p, s, 2, a, b, linear);
    q::standard_homotopy::functions h;
    expect_conformance<complex_number>(h, n, rng);
  }
}

TEST_F(HomotopyConformance, MultiprecisionModuleHomotopy) {
  const integer n = 2;
  // The coefficients are drawn in double precision and then converted; the checks round back to
  // double, so the tolerance stays that of the other kinds.
  const auto p =
      q::standard_to_multprec_convertors::convert(quellix_test::random_quadrics(systems, n));
  const auto s =
      q::standard_to_multprec_convertors::convert(quellix_test::random_quadrics(systems, n));
  q::multprec_homotopy::create(
      p, s, 2, q::multprec_complex_number_tools::create(quellix_test::random_complex(systems)));
  q::multprec_homotopy::functions h;
  expect_conformance<q::multprec_complex_numbers::complex_number>(h, n, rng);
}

// Two quadrics in two unknowns, the second without x1^2.
std::vector<std::vector<cell_test::point>> two_quadrics() {
  std::vector<cell_test::point> second = cell_test::dense(2, 2);
  // Without this point the two supports differ, which fits the mixture {1, 1} used below: two
  // types with one equation each.
  std::erase(second, cell_test::point{2, 0});
  return {cell_test::dense(2, 2), second};
}

TEST_F(HomotopyConformance, IntegerCellHomotopiesPlainAndCoefficient) {
  namespace ipc = q::integer_polyhedral_continuation;
  // Seeded before the lifted problem is built, so that draws from the library's generator repeat;
  // the remainder keeps the seed below 100000 and within the range of integer.
  q::standard_random_numbers::set_seed(static_cast<integer>(rng.seed % 100000));
  const cell_test::lifted_problem lp(two_quadrics(), {1, 1});
  // Built once and shared by all cells: from cell to cell only the inner normal passed to the
  // homotopies changes.
  const cell_test::coefficient_form f(lp.lq);
  for (integer k = 1; k <= static_cast<integer>(q::generic_lists::length_of(lp.mixsub)); ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    const auto& c = lp.cell(k);
    // Both forms are built for the same cell, so a failure in only one of them points at that form
    // and not at the cell.
    ipc::cell_homotopy plain(lp.llq, *c.nor);
    expect_conformance<complex_number>(plain, lp.n, rng);
    ipc::coefficient_cell_homotopy coefficient(lp.mix, lp.lifted, f.hq, f.coeffv, f.expvec,
                                               f.jacmat, f.mulfac, *c.nor);
    expect_conformance<complex_number>(coefficient, lp.n, rng);
  }
}

TEST_F(HomotopyConformance, FloatingCellHomotopy) {
  namespace pct = polyhedral_continuation_test;
  // A single support with mixture {2}: both equations share it, unlike in the integer test above.
  const pct::random_system sys(rng.seed, 2, quellix_test::vec({2}), {pct::quadric});
  const cell_test::coefficient_form f(sys.p);
  // Without a cell the loop would check nothing and the test would still pass.
  ASSERT_FALSE(q::generic_lists::is_null(sys.cells));
  for (auto t = sys.cells; !q::generic_lists::is_null(t); t = q::generic_lists::tail_of(t)) {
    const auto& c = q::generic_lists::head_of(t);
    q::floating_polyhedral_continuation::cell_homotopy h(sys.mix, sys.lifted, f.hq, f.coeffv,
                                                         f.expvec, f.jacmat, f.mulfac, *c.nor);
    expect_conformance<complex_number>(h, sys.n, rng);
  }
}

TEST_F(HomotopyConformance, FaceSystemHomotopy) {
  // p1 = 2*x1 + 4, p2 = 3*x1^2*x2 + 5*x2 - 1, unknown 1 inverted.
  const complex_number two{2.0, 0.0}, three{3.0, 0.0}, four{4.0, 0.0}, five{5.0, 0.0},
      minus_one{-1.0, 0.0};
  // Each term is a coefficient followed by its exponents, so {three, {2, 1}} stands for 3*x1^2*x2.
  const auto p = laurent_test::system<laurent_test::laur_sys>(
      {{{two, {1, 0}}, {four, {0, 0}}}, {{three, {2, 1}}, {five, {0, 1}}, {minus_one, {0, 0}}}});
  q::mixed_homotopy_continuation::face_continuation::homotopy h(p, 1, quellix_test::vec({1, 2}));
  // The points have moduli of at least 0.5, so the reciprocal of the inverted unknown has modulus
  // at most 2.
  expect_conformance<complex_number>(h, 2, rng);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <utility>
#include <vector>

#include "../common/relative_residuals.hpp"
#include "../common/seeded_random.hpp"
#include "../common/text_capture.hpp"
#include "../polynomials/benchmark_systems.hpp"
#include "black_box/black_box_poly_continuations.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "black_box/black_box_solvers.hpp"
#include "black_box/black_box_univariate_solvers.hpp"
#include "black_box_test_helpers.hpp"
#include "components/witness_sets_io.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/continuation_parameters_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_complex_poly_systems_io.hpp"
#include "polynomials/standard_scaling.hpp"

namespace {

using namespace black_box_test;
namespace bs = quellix::black_box_solvers;
namespace cp = quellix::continuation_parameters;
namespace rn = quellix::standard_random_numbers;
namespace scs = quellix::standard_complex_solutions;
namespace pl = quellix::standard_complex_polynomials;
using quellix::text_files::file_type;

// The system in the text of its writer, to see that solve leaves it alone.
std::string text_of(const poly_sys& p) {
  return text_capture::written(
      [&](file_type& f) { quellix::standard_complex_poly_systems_io::put(f, p); });
}

struct outcome {
  natural rc = 0;
  std::vector<std::vector<cplx>> points;
  std::vector<solution> records;
  bool drew = false;  // whether solve drew a random number
};

// solve on p from a fixed seed; p must come back unchanged.
outcome solved(const poly_sys& p, quellix::integer seed = 2026) {
  const std::string before = text_of(p);
  rn::set_seed(seed);
  const complex_number fresh = rn::random1();
  rn::set_seed(seed);
  outcome r;
  solution_list sols;
  bs::solve(p, r.rc, sols);
  const complex_number next = rn::random1();
  r.drew = next.re != fresh.re || next.im != fresh.im;
  r.points = coordinates(sols);
  r.records = records(sols);
  scs::deep_clear(sols);
  EXPECT_EQ(text_of(p), before) << "solve changed its system";
  return r;
}

class BlackBoxSolve : public ::testing::Test {
 protected:
  void SetUp() override {
    cp::initialise();
    quellix::standard_homotopy::clear();
  }
};

TEST_F(BlackBoxSolve, OnePolynomial) {
  struct one_case {
    const char* text;
    natural unknowns;
    natural rc;
    std::size_t solutions;
  };
  const one_case cases[] = {
      {"x1^5 - 3*x1^2 + 1;", 1, 5, 5},    // degree d in one unknown: d roots
      {"5;", 1, 0, 0},                    // a constant with one exponent
      {"x1^3*x2 + x2*x3 - 1;", 3, 4, 0},  // three unknowns, degree 4
      {"3*x1 + 6;", 1, 1, 1},             // a*x + b
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const poly_sys p = system_of(1, c.unknowns, c.text);
    const outcome r = solved(p);
    EXPECT_EQ(r.rc, c.rc);
    ASSERT_EQ(r.records.size(), c.solutions);
    for (const solution& s : r.records) EXPECT_EQ(s.n, 1);
  }
  // The root of a*x + b comes from the univariate road: exact, err = 0 and
  // rco = 1 (the linear road would give err = 2^-52).
  const outcome linear = solved(system_of(1, 1, "3*x1 + 6;"));
  ASSERT_EQ(linear.records.size(), 1u);
  EXPECT_EQ(linear.records[0].v(1).re, -2.0);
  EXPECT_EQ(linear.records[0].err, 0.0);
  EXPECT_EQ(linear.records[0].rco, 1.0);
  EXPECT_EQ(linear.records[0].t.re, 1.0);

  poly_sys zero(1, 1);
  const outcome none = solved(zero);
  EXPECT_EQ(none.rc, 0);
  EXPECT_TRUE(none.records.empty());
}

using relative_residuals::relative_residual;

// (x1 - 1)...(x1 - 30) expanded in doubles: the iteration on the rounded
// polynomial leaves, for some start values, approximations that are no
// roots of it. The one-polynomial road writes exactly the approximations
// of the iteration (same seed) that satisfy the polynomial, in their order.
TEST_F(BlackBoxSolve, OnePolynomialWritesOnlyRootsThatSatisfyIt) {
  std::string text;
  for (int k = 1; k <= 30; ++k) text += (k > 1 ? "*(x1 - " : "(x1 - ") + std::to_string(k) + ")";
  const poly_sys p = system_of(1, 1, text + ";");
  natural dropped = 0;
  for (quellix::integer seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    rn::set_seed(seed);
    solution_list all;
    quellix::black_box_univariate_solvers::black_box_durand_kerner(p(1), all);
    std::vector<cplx> expected;
    for (const solution& s : records(all)) {
      const long double r = relative_residual(p, {{s.v(1).re, s.v(1).im}});
      if (r > 0.5E-8L && r < 2.0E-8L) GTEST_SKIP() << "a residual at the tolerance";
      if (r <= 1.0E-8L) expected.push_back(cplx(s.v(1).re, s.v(1).im));
    }
    scs::deep_clear(all);
    const outcome r = solved(p, seed);
    EXPECT_EQ(r.rc, 30);
    ASSERT_EQ(r.points.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(r.points[k][0], expected[k]);
    dropped += static_cast<natural>(30 - expected.size());
  }
  EXPECT_GT(dropped, 0);  // the test was put to work
}

TEST_F(BlackBoxSolve, SquareLinearSystemsAreSolvedDirectly) {
  cp::tune(4);
  const std::string parameters = parameters_text();
  const outcome r = solved(system_of(2, 2, "x1 + x2 - 3; x1 - x2 - 1;"));
  EXPECT_EQ(r.rc, 1);
  ASSERT_EQ(r.points.size(), 1u);
  expect_near(r.points[0], {2.0, 1.0}, 1.0E-14);
  EXPECT_EQ(r.records[0].m, 1);
  EXPECT_FALSE(r.drew);  // nothing counted or tracked
  EXPECT_EQ(parameters_text(), parameters);
  EXPECT_FALSE(quellix::standard_homotopy::exists());
}

TEST_F(BlackBoxSolve, SingularLinearSystemsHaveNoIsolatedSolution) {
  for (const char* text : {"x1 + x2 - 1; 2*x1 + 2*x2 - 2;", "x1 + x2 - 1; 0;"}) {
    SCOPED_TRACE(text);
    const outcome r = solved(system_of(2, 2, text));
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(r.records.empty());
    EXPECT_FALSE(r.drew);
  }
}

TEST_F(BlackBoxSolve, FirstPolynomialInFewerUnknownsIsNoLinearSystem) {
  // Three linear polynomials in two unknowns, consistent at (1, 2): the
  // first polynomial has fewer unknowns than the system has polynomials.
  const poly_sys p = system_of(3, 2, "x1 - 1; x2 - 2; x1 + x2 - 3;");
  natural rc = 0;
  solution_list sols;
  bool raised = false;
  try {
    bs::solve(p, rc, sols);
  } catch (const quellix::error&) {
    raised = true;
  }
  for (const solution& s : records(sols)) EXPECT_NE(s.n, 3) << "the linear road's record";
  EXPECT_TRUE(raised || rc != 1) << rc;
  scs::deep_clear(sols);
}

TEST_F(BlackBoxSolve, SystemWithoutPolynomials) {
  const poly_sys p(1, 0);
  const outcome r = solved(p);
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(r.records.empty());
  EXPECT_TRUE(bs::are_constants_in(p));
}

TEST_F(BlackBoxSolve, ConstantTermsAreTestedExactly) {
  EXPECT_FALSE(bs::is_constant_in(pl::poly{}));
  EXPECT_TRUE(bs::is_constant_in(poly_of(2, "x1*x2 + 1;")));
  EXPECT_TRUE(bs::is_constant_in(poly_of(2, "x1*x2 + 1.0E-300*i;")));
  EXPECT_FALSE(bs::is_constant_in(poly_of(2, "x1*x2 + x1;")));
  // A constant term stored as 0 + 0i (or -0.0) is none; the test is exact.
  const struct {
    complex_number c;
    bool constant;
  } stored[] = {
      {{0.0, 0.0}, false}, {{-0.0, 0.0}, false}, {{0.0, 1.0E-300}, true}, {{-1.0E-300, 0.0}, true}};
  for (const auto& s : stored) {
    poly p = poly_of(2, "x1*x2;");
    store_constant(p, 2, s.c);
    EXPECT_EQ(bs::is_constant_in(p), s.constant) << s.c.re << " " << s.c.im;
  }
  EXPECT_FALSE(bs::are_constants_in(system_of(2, 2, "x1*x2 + 1; x1 - x2;")));
  EXPECT_TRUE(bs::are_constants_in(system_of(2, 2, "x1*x2 + 1; x1 - 2;")));
}

TEST_F(BlackBoxSolve, SimplexSystemsNeedNoRootCount) {
  const outcome r = solved(system_of(2, 2, "x1*x2 + 2*x1 - 3; 4*x1*x2 - x1 + 5;"));
  EXPECT_EQ(r.rc, 1);
  ASSERT_EQ(r.points.size(), 1u);
  expect_near(r.points[0], {17.0 / 9.0, -7.0 / 17.0}, 1.0E-12);
  EXPECT_FALSE(r.drew);
}

TEST_F(BlackBoxSolve, SimplexSystemBeyondThirtyTwoBitElimination) {
  // x^c_j - 1 for the rows c_j below: the exponent matrix has determinant
  // 7, and eliminating it in 32 bits would overflow.
  const std::vector<std::vector<int>> rows = {{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2},
                                              {0, 3, 9, 7, 6, 8}, {3, 0, 2, 1, 0, 0},
                                              {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};
  std::string text;
  for (const auto& row : rows) {
    // Every unknown written, x^0 too, so that the names come in order.
    std::string term;
    for (std::size_t j = 0; j < row.size(); ++j)
      term += (j == 0 ? "" : "*") + std::string("x") + std::to_string(j + 1) + "^" +
              std::to_string(row[j]);
    text += term + " - 1;";
  }
  const poly_sys p = system_of(6, 6, text);
  ASSERT_TRUE(bs::are_constants_in(p));
  const outcome r = solved(p);
  EXPECT_EQ(r.rc, 7);
  ASSERT_EQ(r.points.size(), 7u);
  EXPECT_FALSE(r.drew);
  // Every solution has coordinates on the unit circle and solves x^c_j = 1.
  for (const auto& x : r.points) {
    for (const cplx& c : x) EXPECT_NEAR(std::abs(c), 1.0, 1.0E-10);
    for (const auto& row : rows) {
      cplx v = 1.0;
      for (std::size_t j = 0; j < row.size(); ++j) v *= std::pow(x[j], row[j]);
      EXPECT_LT(std::abs(v - 1.0), 1.0E-8);
    }
  }
}

}  // namespace

namespace {

// The general road: root counting, start system, scaling, continuation and
// refinement.
class BlackBoxSolveGeneral : public BlackBoxSolve {};

bool has_zero_coordinate(const std::vector<cplx>& x) {
  for (const cplx& c : x)
    if (std::abs(c) < 1.0E-10) return true;
  return false;
}

TEST_F(BlackBoxSolveGeneral, ZeroCoordinateSolutionsComeFirst) {
  const outcome r = solved(system_of(2, 2, "x1^2 - x1; x2^2 - x2;"));
  EXPECT_EQ(r.rc, 4);
  ASSERT_EQ(r.points.size(), 4u);
  for (const std::vector<cplx>& x :
       {std::vector<cplx>{0.0, 0.0}, {0.0, 1.0}, {1.0, 0.0}, {1.0, 1.0}})
    EXPECT_TRUE(has_point(r.points, x, 1.0E-8)) << x[0] << ", " << x[1];
  for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(has_zero_coordinate(r.points[k])) << k;
  EXPECT_FALSE(has_zero_coordinate(r.points[3]));
  EXPECT_EQ(cp::current().max_steps, 1500);  // left tuned to level 2
}

// The embedding at dimension k of m equations in n unknowns.
poly_sys embedding(natural m, natural n, const char* text, natural k) {
  namespace st = quellix::symbol_table;
  st::clear();
  st::init(n);
  const poly_sys p = quellix::standard_complex_poly_strings::parse(m, n, text);
  poly_sys e = quellix::witness_sets_io::square_and_embed(p, k);
  st::clear();
  return e;
}

// The equations of an embedding that hold only slack unknowns share one
// support, and the slack unknowns are zero at every witness point: the
// stable cells give the witness points only when that support, collapsed
// to its artificial origin, counts once for each of its equations.
TEST_F(BlackBoxSolveGeneral, EmbeddedSystemsGiveEveryWitnessPoint) {
  struct embedded {
    const char* name;
    poly_sys p;
    natural points;
    std::vector<integer> zeros;  // the unknowns that are zero at every point
  };
  const embedded cases[] = {
      {"two slack unknowns",
       system_of(3, 3, "z1 + 2*z2; 3*z1 - z2; x^2 - 1 + z1 + z2;"),
       2,
       {1, 2}},
      {"adjacent minors of a 2x4 matrix at dimension 5",
       embedding(3, 8, "x1*y2 - x2*y1; x2*y3 - x3*y2; x3*y4 - x4*y3;", 5),
       8,
       {9, 10, 11, 12, 13}},
  };
  for (const embedded& c : cases)
    for (const quellix::integer seed : {1, 2, 3}) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      const outcome r = solved(c.p, seed);
      EXPECT_EQ(r.rc, c.points);
      ASSERT_EQ(r.records.size(), c.points);
      for (std::size_t a = 0; a < r.records.size(); ++a) {
        const solution& s = r.records[a];
        EXPECT_EQ(s.m, 1);
        EXPECT_GT(s.rco, 1.0E-8);
        EXPECT_LT(s.res, 1.0E-8);
        for (const integer i : c.zeros)
          EXPECT_LT(std::abs(r.points[a][std::size_t(i - 1)]), 1.0E-10);
        for (std::size_t b = 0; b < a; ++b) {
          double d = 0.0;
          for (std::size_t i = 0; i < r.points[a].size(); ++i)
            d = std::max(d, std::abs(r.points[a][i] - r.points[b][i]));
          EXPECT_GT(d, 1.0E-6) << a << " " << b;
        }
      }
    }
}

TEST_F(BlackBoxSolveGeneral, RandomDenseQuadrics) {
  quellix::test_support::seeded_random rng(4242);
  for (int trial = 0; trial < 3; ++trial) {
    poly_sys p(1, 2);
    for (integer i = 1; i <= 2; ++i)
      for (natural a = 0; a <= 2; ++a)
        for (natural b = 0; a + b <= 2; ++b) {
          auto dg = std::make_shared<quellix::standard_natural_vectors::vector>(1, 2);
          (*dg)(1) = a;
          (*dg)(2) = b;
          pl::add(p(i), pl::term{{rng.uniform(), rng.uniform()}, dg});
        }
    const outcome r = solved(p, 100 + trial);
    EXPECT_EQ(r.rc, 4);
    ASSERT_EQ(r.records.size(), 4u);
    for (const solution& s : r.records) {
      EXPECT_LT(s.res, 1.0E-8);
      EXPECT_EQ(s.t.re, 1.0);
    }
  }
}

TEST_F(BlackBoxSolveGeneral, StoredZeroConstantSkipsTheSimplexSolver) {
  // The simplex system of the simplex test with the constant 5 of its second
  // polynomial replaced by a stored 0 + 0i: not every polynomial has a
  // constant term, so the root counting decides.
  poly_sys p = system_of(2, 2, "x1*x2 + 2*x1 - 3; 4*x1*x2 - x1;");
  store_constant(p(2), 2, {0.0, 0.0});
  const outcome r = solved(p);
  EXPECT_TRUE(r.drew);
  ASSERT_EQ(r.points.size(), 1u);
  expect_near(r.points[0], {4.0 / 3.0, 0.25}, 1.0E-10);
}

TEST_F(BlackBoxSolveGeneral, SimplexSystemWithoutSolutionsGoesTheGeneralRoad) {
  // x1*x2 = 1 and x1*x2 = 2: a simplex system with no solution; the root
  // count is a Bezout number and every path diverges.
  const outcome r = solved(system_of(2, 2, "x1*x2 - 1; x1*x2 - 2;"));
  EXPECT_TRUE(r.drew);
  EXPECT_GE(r.rc, 1);
  EXPECT_TRUE(r.records.empty());
}

TEST_F(BlackBoxSolveGeneral, OverflowingBezoutCountRaises) {
  // The total degree 50000^2 is beyond the 32-bit naturals.
  const poly_sys p = system_of(2, 2, "x1^50000 - x2; x2^50000 - x1;");
  natural rc = 0;
  solution_list sols;
  EXPECT_THROW(bs::solve(p, rc, sols), quellix::constraint_error);
  EXPECT_TRUE(sl::is_null(sols));
}

// The roads that need a square system refuse one that is not, naming both
// numbers: by the longest exponent vector, or by the names of the symbol
// table when it names fewer (a file "4" whose polynomials name x, y, z).
TEST_F(BlackBoxSolveGeneral, NonSquareSystemsAreRefusedWithBothNumbers) {
  struct refused {
    const char* text;
    natural equations, unknowns, named;
    const char* message;
  };
  for (const refused& c :
       {refused{"x1*x2 - x3; x1 - x2;", 2, 3, 0, "the system has 2 equations in 3 unknowns"},
        refused{"x1^2 - 1; x2^2; x3; x1^3 - 1;", 4, 4, 3,
                "the system has 4 equations in 3 unknowns"},
        // As many named as equations, but declared in far more unknowns:
        // refused before a block as wide as the exponent vectors.
        refused{"x1 - 1; x2 - 2;", 2, 1 << 20, 2, "the system has 2 equations in 1048576 unknowns"},
        refused{"x1 - 1; x2 - 2;", 2, 3, 2, "the system has 2 equations in 3 unknowns"}}) {
    const poly_sys p = system_of(c.equations, c.unknowns, c.text);
    quellix::symbol_table::init(c.unknowns);
    for (natural k = 1; k <= c.named; ++k)
      quellix::symbol_table::add(quellix::symbol_table::create("x" + std::to_string(k)));
    natural rc = 7;
    solution_list sols;
    try {
      bs::solve(p, rc, sols);
      ADD_FAILURE() << c.text;
    } catch (const quellix::constraint_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
    quellix::symbol_table::clear();
    EXPECT_EQ(rc, 0u) << c.text;
    EXPECT_TRUE(sl::is_null(sols));
  }
  // Square: no refusal.
  EXPECT_NO_THROW(bs::require_square(system_of(2, 2, "x1^2 - 1; 0;")));
}

// Coefficients that span more than 1e6: the general road scales the
// unknowns. Every point it gives is a root of the system as given
// (relative residual in long double), distinct from the others, and every
// path either gives a root or counts as failed. With the scaling (and the
// end points that miss the system refined again on it) the four roots of
// 1e16 x^2 + y - 1 = x - y^2 = 0, near 1e-8 and 1e-4 times roots of unity,
// those of 1e8 x^2 + y - 1 = 1e8 x - y^2 = 0, at two scales at once, and
// the two near 1e-8 of x^2 + 1e16 y^2 = 1, x = y are found for these
// seeds; where they are not (roots at scales 1e154 apart), the lost paths
// are counted as failed.
TEST_F(BlackBoxSolveGeneral, BadlyScaledSystemsAreSolvedWithTheirUnknownsScaled) {
  struct one_case {
    const char* text;
    natural rc;
    bool all_found;
  };
  const one_case cases[] = {
      {"1e16*x1^2 + x2 - 1; x1 - x2^2;", 4, true},
      {"1e12*x1^2 + x2 - 1; x1 - x2^2;", 4, true},
      {"1e8*x1^2 + x2 - 1; 1e8*x1 - x2^2;", 4, true},
      {"1e10*x1^2 + x2 - 1; 1e10*x1 - x2^2;", 4, true},
      {"x1^2 + 1e16*x2^2 - 1; x1 - x2;", 2, true},
      {"1e308*x1^2 + x2 - 1; x1 - x2^2;", 4, false},
  };
  for (const one_case& c : cases) {
    for (quellix::integer seed : {2026, 7}) {
      SCOPED_TRACE(std::string(c.text) + " seed " + std::to_string(seed));
      const poly_sys p = system_of(2, 2, c.text);
      cp::initialise();
      rn::set_seed(seed);
      natural rc = 0;
      solution_list sols;
      bs::general_road_times times;
      natural missing = 0;
      const natural failed = bs::solve_by_continuation(nullptr, p, rc, sols, times, missing);
      const std::vector<std::vector<cplx>> pts = coordinates(sols);
      const std::vector<solution> found = records(sols);
      scs::deep_clear(sols);
      EXPECT_EQ(rc, c.rc);
      natural paths = failed + missing;
      for (std::size_t k = 0; k < pts.size(); ++k) {
        const std::vector<cplx>& x = pts[k];
        paths += static_cast<natural>(std::max(found[k].m, quellix::integer{1}));
        EXPECT_LT(relative_residual(p, {{x[0].real(), x[0].imag()}, {x[1].real(), x[1].imag()}}),
                  1.0E-8L);
        for (std::size_t j = 0; j < k; ++j)
          EXPECT_GT(std::abs(x[1] - pts[j][1]), 1.0E-3 * std::abs(x[1])) << k << " " << j;
      }
      EXPECT_EQ(paths, c.rc);
      if (c.all_found) {
        EXPECT_EQ(pts.size(), c.rc);
      }
    }
  }
}

// The units of the unknowns change neither the roots nor their classes:
// cyclic-5 with x replaced by 1e-3 x or by 1e3 x (coefficients spanning
// 1e15) is solved with its unknowns scaled back to the size of cyclic-5,
// and gives the 70 roots of cyclic-5 times 1e3 (1e-3), each regular, with
// an inverse condition number like that of the same root of cyclic-5 (on
// the Jacobian as given it would be near 1e-15 / 1e-13).
TEST_F(BlackBoxSolveGeneral, ScaledUnknownsKeepTheRootsAndTheirClasses) {
  struct found {
    natural rc = 0, failed = 0, missing = 0;
    std::vector<std::vector<cplx>> points;
    std::vector<solution> records;
  };
  const auto solved_by_continuation = [](const poly_sys& p) {
    cp::initialise();
    rn::set_seed(2026);
    found r;
    solution_list sols;
    bs::general_road_times times;
    r.failed = bs::solve_by_continuation(nullptr, p, r.rc, sols, times, r.missing);
    r.points = coordinates(sols);
    r.records = records(sols);
    scs::deep_clear(sols);
    return r;
  };
  const poly_sys cyclic5 = quellix_test::cyclic(5);
  const found plain = solved_by_continuation(cyclic5);
  ASSERT_EQ(plain.points.size(), 70u);
  for (const double decades : {-3.0, 3.0}) {
    SCOPED_TRACE(decades);
    poly_sys p = cyclic5;  // p(x) = cyclic-5(10^decades x)
    quellix::standard_complex_vectors::vector u(1, 10);
    for (integer j = 1; j <= 5; ++j) u(j) = quellix::standard_complex_numbers::create(decades);
    ASSERT_TRUE(quellix::standard_scaling::scale(p, 10, u));
    const found r = solved_by_continuation(p);
    EXPECT_EQ(r.rc, 70u);
    EXPECT_EQ(r.failed, 0u);
    EXPECT_EQ(r.missing, 0u);
    ASSERT_EQ(r.points.size(), 70u);
    const double unit = std::pow(10.0, decades);
    for (std::size_t k = 0; k < r.points.size(); ++k) {
      EXPECT_EQ(r.records[k].m, 1) << k;
      std::size_t match = plain.points.size();
      for (std::size_t i = 0; i < plain.points.size(); ++i) {
        double d = 0.0;
        for (std::size_t j = 0; j < 5; ++j)
          d = std::max(d, std::abs(r.points[k][j] * unit - plain.points[i][j]));
        if (d < 1.0E-8) match = i;
      }
      ASSERT_LT(match, plain.points.size()) << k;
      EXPECT_GT(r.records[k].rco, 0.1 * plain.records[match].rco) << k;
    }
  }
}

// Seed 9205 on 1e16 x^2 + y - 1 = x - y^2 = 0: all four paths fail near
// t = 1 in affine coordinates, even when tracked again from their start;
// on the affine chart of projective space they go on to the four roots.
// Every path is accounted for: a root, a failure or a missing root.
TEST_F(BlackBoxSolveGeneral, PathsThatFailNearTheirRootsReachThemOnTheChart) {
  const poly_sys p = system_of(2, 2, "1e16*x1^2 + x2 - 1; x1 - x2^2;");
  cp::initialise();
  rn::set_seed(9205);
  natural rc = 0;
  solution_list sols;
  bs::general_road_times times;
  natural missing = 0;
  const natural failed = bs::solve_by_continuation(nullptr, p, rc, sols, times, missing);
  natural paths = failed + missing;
  for (const solution& s : records(sols))
    paths += static_cast<natural>(std::max(s.m, quellix::integer{1}));
  const auto found = static_cast<natural>(sl::length_of(sols));
  scs::deep_clear(sols);
  EXPECT_EQ(rc, 4u);
  EXPECT_EQ(failed, 0u);
  EXPECT_EQ(found, 4u);
  EXPECT_EQ(paths, 4u);
}

// The test of the end points on the system as given: relative to the size
// of the terms at the point, floored by the smallest coefficient.
TEST_F(BlackBoxSolveGeneral, EndPointsAreTestedOnTheSystemAsGiven) {
  const poly_sys p = system_of(2, 2, "1e16*x1^2 + x2 - 1; x1 - x2^2;");
  auto point = [](double x, double y, integer m) {
    solution s(2);
    s.v(1) = {x, 0.0};
    s.v(2) = {y, 0.0};
    s.m = m;
    return s;
  };
  // The root near (1e-8, 1e-4): y^4 1e16 + y - 1 = 0 by bisection.
  double lo = 0.0, hi = 1.0E-3;
  for (int k = 0; k < 200; ++k) {
    const double mid = 0.5 * (lo + hi);
    (1.0E16 * mid * mid * mid * mid + mid - 1.0 < 0.0 ? lo : hi) = mid;
  }
  const solution root = point(lo * lo, lo, 1), wrong = point(3.9e-16, 6.5e-18, 4);
  EXPECT_LT(bs::relative_residual(p, root), 1.0E-12);
  EXPECT_GT(bs::relative_residual(p, wrong), 0.5);  // the first equation is -1 there
  // Near an axis of x y = 0 the single term is measured against its
  // coefficient.
  EXPECT_LT(bs::relative_residual(system_of(2, 2, "x1*x2; x1*x2;"), point(1.0e-5, 1.0e-6, 0)),
            1.0E-10);
  solution_list sols = list_of({wrong, root, point(1.0, 1.0, 1)});
  EXPECT_EQ(bs::keep_solutions_of(p, sols), 5u);  // 4 paths at the wrong point, 1 at (1, 1)
  const auto kept = records(sols);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].v(2).re, lo);
  scs::deep_clear(sols);
  EXPECT_EQ(text_capture::written([](file_type& f) { bs::write_failed_paths(f, 5); }),
            "\n5 paths failed: their end points do not satisfy the system.\n");
  EXPECT_EQ(text_capture::written([](file_type& f) { bs::write_failed_paths(f, 1); }),
            "\n1 path failed: its end point does not satisfy the system.\n");
  EXPECT_EQ(text_capture::written([](file_type& f) { bs::write_failed_paths(f, 0); }), "");
  EXPECT_EQ(text_capture::written([](file_type& f) { bs::write_missing_roots(f, 3); }),
            "\n3 roots may be missing: their paths ended at regular roots that other paths "
            "reached.\n");
  EXPECT_EQ(text_capture::written([](file_type& f) { bs::write_missing_roots(f, 1); }),
            "\n1 root may be missing: its path ended at a regular root that another path "
            "reached.\n");
  EXPECT_EQ(text_capture::written([](file_type& f) { bs::write_missing_roots(f, 0); }), "");
  // The account of the paths: nothing where every path gave a root of its
  // own; the paths of a multiple root count as paths, not as one.
  for (const auto& [a, text] : std::vector<std::pair<bs::path_account, const char*>>{
           {{4, 4, 4, 0, 0, 0}, ""},
           {{121, 4, 4, 0, 117, 0},
            "\nRoot count 121 : 4 paths ended at 4 finite roots written, 117 paths at infinity, "
            "0 paths failed.\n"},
           {{3, 1, 1, 0, 1, 1},
            "\nRoot count 3 : 1 path ended at 1 finite root written, 1 path at infinity, 1 path "
            "failed.\nAt most 1 root may be missing: its path failed.\n"},
           {{128, 112, 112, 0, 0, 16},
            "\nRoot count 128 : 112 paths ended at 112 finite roots written, 0 paths at "
            "infinity, 16 paths failed.\nAt most 16 roots may be missing: their paths failed.\n"},
           {{5, 1, 5, 0, 0, 0},
            "\nRoot count 5 : 5 paths ended at 1 finite root written, 0 paths at infinity, 0 "
            "paths failed.\n"},
           {{256, 254, 254, 2, 0, 0},
            "\nRoot count 256 : 254 paths ended at 254 finite roots written, 2 paths whose roots "
            "may be missing, 0 paths at infinity, 0 paths failed.\n"},
           {{3, 1, 1, 1, 1, 0},
            "\nRoot count 3 : 1 path ended at 1 finite root written, 1 path whose root may be "
            "missing, 1 path at infinity, 0 paths failed.\n"},
           {{9, 1, 1, 0, 0, 0, 8},
            "\nRoot count 9 : 1 path ended at 1 finite root written, 8 paths on solution sets of "
            "positive dimension, 0 paths at infinity, 0 paths failed.\n"},
           {{2, 0, 0, 0, 0, 1, 1},
            "\nRoot count 2 : 0 paths ended at 0 finite roots written, 1 path on solution sets of "
            "positive dimension, 0 paths at infinity, 1 path failed.\nAt most 1 root may be "
            "missing: its path failed.\n"},
       }) {
    EXPECT_EQ(text_capture::written([&](file_type& f) { bs::write_path_counts(f, a); }), text);
  }
}

// The account of a list: the paths of its roots are their multiplicities
// (at least 1 each), and what the paths at roots, at roots others reached
// and at infinity leave of the root count failed.
TEST(BlackBoxSolverReports, AccountCountsThePathsOfEveryRoot) {
  scs::solution_list sols, last;
  for (const int m : {1, 5, 0, 2}) {
    scs::solution s(2);
    s.m = m;
    scs::append(sols, last, s);
  }
  const bs::path_account a = bs::account_of(14, sols, 1, 2);
  EXPECT_EQ(a.roots, 4);
  EXPECT_EQ(a.paths, 9);
  EXPECT_EQ(a.failed, 2);
  EXPECT_EQ(bs::account_of(5, sols, 0, 0).failed, 0);  // never below 0
  // The record m : 0 on a set of positive dimension, two paths ended there:
  // no root written, its paths counted apart.
  const bs::path_account on = bs::account_of(14, sols, 1, 2, {1, 2});
  EXPECT_EQ(on.roots, 3);
  EXPECT_EQ(on.paths, 8);
  EXPECT_EQ(on.on_sets, 2);
  EXPECT_EQ(on.failed, 1);
  EXPECT_EQ(text_capture::written([](file_type& f) { bs::write_set_points(f, 3); }),
            "\n3 end points lie on a solution set of positive dimension.\n");
  EXPECT_EQ(text_capture::written([](file_type& f) { bs::write_set_points(f, 1); }),
            "\n1 end point lies on a solution set of positive dimension.\n");
  EXPECT_EQ(text_capture::written([](file_type& f) { bs::write_set_points(f, 0); }), "");
  scs::deep_clear(sols);
}

TEST_F(BlackBoxSolveGeneral, ZeroPolynomialGivesNoRoots) {
  const outcome r = solved(system_of(2, 2, "x1^2 - 1; 0;"));
  EXPECT_EQ(r.rc, 0);
  EXPECT_TRUE(r.records.empty());
}

}  // namespace

namespace {

namespace bpc = quellix::black_box_poly_continuations;
namespace brc = quellix::black_box_root_counters;

// Whether the points lie pairwise apart.
bool distinct(const std::vector<std::vector<cplx>>& pts) {
  for (std::size_t a = 0; a < pts.size(); ++a)
    for (std::size_t b = a + 1; b < pts.size(); ++b) {
      double d = 0.0;
      for (std::size_t i = 0; i < pts[a].size(); ++i) d += std::abs(pts[a][i] - pts[b][i]);
      if (d < 1.0E-6) return false;
    }
  return true;
}

struct end_to_end_case {
  const char* name;
  poly_sys (*system)();
  natural solutions;
  bool zero_starts;  // whether some start solutions have zero coordinates
};

class BlackBoxSolveEndToEnd : public BlackBoxSolve,
                              public ::testing::WithParamInterface<end_to_end_case> {};

TEST_P(BlackBoxSolveEndToEnd, EveryPathIsAccountedFor) {
  const end_to_end_case& c = GetParam();
  const poly_sys p = c.system();
  constexpr quellix::integer seed = 5;
  const outcome r = solved(p, seed);
  EXPECT_EQ(r.rc, c.solutions);
  ASSERT_EQ(r.records.size(), c.solutions);
  EXPECT_TRUE(distinct(r.points));
  for (const solution& s : r.records) EXPECT_LT(s.res, 1.0E-8);

  // The same road by hand from the same seed: the start solutions of both
  // lists are the returned solutions and the end points the refinements
  // reject.
  cp::initialise();
  rn::set_seed(seed);
  poly_sys pp(p);
  poly_sys q(p.first(), p.last());
  solution_list qsols, qsols0;
  natural rc = 0;
  quellix::timing_package::duration t0{}, t1{};
  brc::black_box_root_counting(pp, false, rc, q, qsols, qsols0, t0, t1);
  EXPECT_EQ(rc, r.rc);
  // Every system here has a mixed volume below its Bezout numbers or a
  // stable mixed volume above it: a random coefficient start system (a
  // total-degree one would have x_i^d_i - c_i in every equation).
  bool binomials = true;
  for (integer i = q.first(); i <= q.last(); ++i)
    binomials = binomials && pl::number_of_terms(q(i)) == 2;
  EXPECT_FALSE(binomials);
  EXPECT_EQ(!sl::is_null(qsols0), c.zero_starts);
  const auto starts = static_cast<natural>(sl::length_of(qsols) + sl::length_of(qsols0));
  EXPECT_EQ(starts, rc);
  quellix::standard_scaling::scale(pp);
  const complex_number gamma = rn::random1();
  // The zero-coordinate list path by path, then the main list, each refined.
  cp::tune(2);
  for (auto l = qsols0; !sl::is_null(l); l = sl::tail_of(l))
    bpc::black_box_stable_poly_continuation(pp, q, gamma, *sl::head_of(l));
  const auto ends0 = static_cast<natural>(sl::length_of(qsols0));
  bpc::silent_black_box_refine(pp, qsols0);
  quellix::standard_homotopy::create(pp, q, 2, gamma);
  cp::tune(2);
  bpc::cont(qsols, false, {1.0, 0.0});
  quellix::standard_homotopy::clear();
  const auto ends = static_cast<natural>(sl::length_of(qsols));
  bpc::silent_black_box_refine(pp, qsols);
  const auto kept0 = static_cast<natural>(sl::length_of(qsols0));
  const auto kept = static_cast<natural>(sl::length_of(qsols));
  const natural rejected = (ends0 - kept0) + (ends - kept);
  EXPECT_EQ(starts, ends0 + ends);  // one end point per start solution
  EXPECT_EQ(starts, static_cast<natural>(r.records.size()) + rejected);
  // solve returned these very solutions: the zero-coordinate ones first, in
  // reverse order, then the others.
  std::vector<solution> expected = records(qsols0);
  std::reverse(expected.begin(), expected.end());
  for (const solution& s : records(qsols)) expected.push_back(s);
  ASSERT_EQ(expected.size(), r.records.size());
  for (std::size_t k = 0; k < expected.size(); ++k)
    for (integer i = 1; i <= expected[k].n; ++i) {
      EXPECT_EQ(expected[k].v(i).re, r.records[k].v(i).re) << k;
      EXPECT_EQ(expected[k].v(i).im, r.records[k].v(i).im) << k;
    }
  scs::deep_clear(qsols);
  scs::deep_clear(qsols0);
}

INSTANTIATE_TEST_SUITE_P(
    KnownSystems, BlackBoxSolveEndToEnd,
    ::testing::Values(
        end_to_end_case{"cyclic5", [] { return quellix_test::cyclic(5); }, 70, false},
        end_to_end_case{"cyclic6", [] { return quellix_test::cyclic(6); }, 156, false},
        end_to_end_case{"katsura6", [] { return quellix_test::katsura(6); }, 64, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The measurements of an end point: the local dimension test at points of
// curves, lines and surfaces against isolated roots of multiplicity 1 to 8,
// the condition of a vanishing Jacobian matrix, and the direction of a path
// to infinity against one to a finite root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "black_box/black_box_solvers.hpp"
#include "black_box/end_point_measures.hpp"
#include "black_box_test_helpers.hpp"
#include "continuation/standard_homotopy.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"

namespace test_end_point_measures {

using namespace black_box_test;
namespace epm = quellix::end_point_measures;

struct point_case {
  const char* what;
  natural n;
  const char* system;
  std::vector<cplx> x;
  bool on_a_set;
};

TEST(EndPointVerdicts, LocalDimension) {
  const char* cubic =
      "-x1^3 + 2*x1^2 + x1*x2 - 2*x2; -x1^3*x2 + 3*x1^3 + x2*x3 - 3*x3;"
      "-x1^4 - x1^3*x2 + 5*x1^3 - x1^2*x3 + x1^2 + x1*x3 + 2*x2*x3 - x2 - 5*x3;";
  // (x1 + x3 - 1) times each of three quadrics, which vanish together at
  // (x1, x2, x3) = (5, 0, -4) on the plane, where the Jacobian matrix
  // vanishes; the unknowns in the order of the text: x3, x2, x1.
  const char* shared_plane =
      "x3^2 + x2*x3 + 2*x1*x3 + x1*x2 + x1^2 - 2*x3 - x2 - 2*x1 + 1;"
      "4*x3^2 - 4*x2*x3 + 6*x1*x3 - 4*x1*x2 + 2*x1^2 + 2*x3 + 4*x2 + 4*x1 - 6;"
      "4*x2*x3^2 - 4*x2^2*x3 + 4*x1*x3^2 - 4*x1*x2^2 + 4*x1^2*x3 - 4*x1^2*x2 - 44*x3^2 + 56*x2*x3"
      " + 4*x2^2 - 32*x1*x3 + 64*x1*x2 + 16*x1^2 - 132*x3 - 60*x2 - 192*x1 + 176;";
  const std::vector<point_case> cases = {
      {"a point of the twisted cubic", 3, cubic, {0.5, 0.25, 0.125}, true},
      {"the origin, on the twisted cubic", 3, cubic, {0.0, 0.0, 0.0}, true},
      {"a complex point of the cubic", 3, cubic, {{1.6, 0.3}, {2.47, 0.96}, {3.664, 2.277}}, true},
      {"the isolated root (2, 3, 1) beside it", 3, cubic, {2.0, 3.0, 1.0}, false},
      {"a point of the line x = 0", 2, "x1*x2 - x1; x1^2 + x1*x2 - 3*x1;", {0.0, 0.5}, true},
      {"the root (2, 1) off the line", 2, "x1*x2 - x1; x1^2 + x1*x2 - 3*x1;", {2.0, 1.0}, false},
      {"the double root (1, 2)",
       2,
       "-x1^2 - x1 + x2; -x1^3 + x1*x2 - 11*x1 + 3*x2 + 4;",
       {1.0, 2.0},
       false},
      {"a triple root away from the origin",
       2,
       "x1^3 - 6*x1^2 + 12*x1 - 8 + x2 - 1; x2 - 1;",
       {2.0, 1.0},
       false},
      {"an 8-fold root",
       2,
       "x1^8 - 8*x1^7 + 28*x1^6 - 56*x1^5 + 70*x1^4 - 56*x1^3 + 28*x1^2 - 8*x1 + 1 + x2 - 1; x2 - "
       "1;",
       {1.0, 1.0},
       false},
      {"a point of a surface in 3 unknowns",
       3,
       "-x1 + x2 + x1*x3 - x2*x3; 2*x1 - 2*x2 + x1*x3 - x2*x3; x1*x3^2 - x2*x3^2;",
       {1.5, 1.5, 0.3},
       true},
      {"a large point of a line", 2, "x1*x2 - x1; x1*x2 + 2*x1;", {0.0, 1.0E6}, true},
      {"a point of the plane x1 + x3 = 1 where the cofactors vanish too",
       3,
       shared_plane,
       {{-4.0, 6.4E-16}, {-1.9E-15, 4.3E-16}, {5.0, 5.9E-16}},
       true},
  };
  for (const point_case& c : cases) {
    const poly_sys p = system_of(c.n, c.n, c.system);
    epm::measures m(p);
    EXPECT_EQ(m.on_a_set(cvec(c.x)), c.on_a_set) << c.what;
  }
  // A vanishing Jacobian matrix is no well-conditioned one, however its
  // rows compare.
  const poly_sys p = system_of(3, 3, shared_plane);
  epm::measures m(p);
  const cvector near_the_point = cvec({{-4.0, 6.4E-16}, {-1.9E-15, 4.3E-16}, {5.0, 5.9E-16}});
  EXPECT_LT(m.rco(near_the_point), quellix::black_box_solvers::singular_tolerance);
  EXPECT_GT(m.rco(cvec({-10.0, -2.0, 13.0})), quellix::black_box_solvers::singular_tolerance);
}

// The point of the homotopy (1 - t)^2 gamma q + t^2 p at t that Newton's
// method brings x to.
solution on_the_homotopy(std::vector<cplx> x, double t) {
  namespace sh = quellix::standard_homotopy;
  const integer n = static_cast<integer>(x.size());
  solution s = start_point(x);
  s.t = {t, 0.0};
  cmatrix a(1, n, 1, n);
  cvector y(1, n);
  quellix::standard_integer_vectors::vector ipvt(1, n);
  const sh::functions h;
  for (int k = 0; k < 20; ++k) {
    h.eval(y, s.v, s.t);
    h.diff_x(a, s.v, s.t);
    double rcond = 0.0;
    quellix::standard_complex_linear_solvers::lufco(a, n, ipvt, rcond);
    for (integer i = 1; i <= n; ++i) y(i) = complex_number{-y(i).re, -y(i).im};
    quellix::standard_complex_linear_solvers::lusolve(a, n, ipvt, y);
    for (integer i = 1; i <= n; ++i) s.v(i) = s.v(i) + y(i);
  }
  return s;
}

// x^2 = 1 to x = 2 (y = 1 beside it): the degree drops, so of the two paths
// one goes to the root 2 and the other to infinity, x about
// -t^2 / (gamma (1 - t)^2) near t = 1. Only the second diverges, over the
// half decade before its stop, and only where it is large enough.
class EndPointDirections : public fresh_continuation_state {};

TEST_F(EndPointDirections, APathToInfinityDivergesAndOneToARootDoesNot) {
  namespace sh = quellix::standard_homotopy;
  // The second equation times 1e30 sets the rows of the Jacobian matrix
  // thirty decades apart, as equations of high degree do far out: no
  // singularity, the same paths.
  for (const char* second : {"x2 - 1;", "1.0E30*x2 - 1.0E30;"}) {
    const poly_sys p = system_of(2, 2, std::string("x1 - 2; ") + second);
    const poly_sys q = system_of(2, 2, std::string("x1^2 - 1; ") + second);
    const complex_number gamma{0.6, 0.8};
    sh::create(p, q, 2, gamma);
    const sh::functions f;
    const cplx g(0.6, 0.8);
    for (const double rest : {1.0E-3, 1.0E-5}) {
      const double t = 1.0 - rest;
      const cplx large = -t * t / (g * rest * rest);
      const solution away = on_the_homotopy({large, 1.0}, t);
      EXPECT_TRUE(epm::diverging(f, away, 10.0)) << second << rest;
      EXPECT_FALSE(epm::diverging(f, away, 10.0 * std::abs(large)))
          << second << rest << ": not large enough";
      const solution root = on_the_homotopy({2.0, 1.0}, t);
      EXPECT_FALSE(epm::diverging(f, root, 1.0)) << second << rest;
    }
    sh::clear();
  }
}

// (x1 - 100)^3 = 0 from x1^3 = 1: near t = 1 the three paths come in as
// x1 - 100 about 100 (gamma (1 - t))^(1/3) times the cube roots of -1, so
// at 1 - t = 1e-2 a fifth of the root's size from it, and the one whose
// first coordinate grows there, with an exponent of about -0.07 shrinking
// towards 0 as (1 - t)^(1/3), levels off at the root: none diverges.
TEST_F(EndPointDirections, PathsThatGrowIntoALargeTripleRootDoNotDiverge) {
  namespace sh = quellix::standard_homotopy;
  const poly_sys p = system_of(2, 2, "x1^3 - 300*x1^2 + 30000*x1 - 1000000; x2 - 1;");
  const poly_sys q = system_of(2, 2, "x1^3 - 1; x2 - 1;");
  const complex_number gamma{0.6, 0.8};
  sh::create(p, q, 1, gamma);
  const sh::functions f;
  const cplx g(0.6, 0.8);
  for (const double rest : {3.0E-2, 6.0E-2}) {
    for (int k = 0; k < 3; ++k) {
      const cplx branch = std::polar(1.0, M_PI * (2.0 * k + 1.0) / 3.0);
      const cplx x1 = 100.0 + 100.0 * std::pow(g * rest, 1.0 / 3.0) * branch;
      const solution s = on_the_homotopy({x1, 1.0}, 1.0 - rest);
      EXPECT_FALSE(epm::diverging(f, s, 1.0)) << rest << " " << k;
    }
  }
  sh::clear();
}

}  // namespace test_end_point_measures

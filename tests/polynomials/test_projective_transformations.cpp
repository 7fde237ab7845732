/*
 * Takes polynomials and solutions to homogeneous coordinates and solutions back again. A
 * polynomial gains one unknown whose exponent fills each term up to the degree of the whole; a
 * solution gains a last coordinate of one, and the way back divides by the last coordinate and
 * drops it. Overloads on a const argument return a new object, the others work in place, and for
 * lists the in-place form must not disturb records that another list holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "poly_test_helpers.hpp"
#include "polynomials/projective_transformations.hpp"

namespace test_projective_transformations {

using namespace quellix;
using namespace quellix_test;
namespace pt = quellix::projective_transformations;
namespace scp = quellix::standard_complex_polynomials;
namespace sls = quellix::standard_complex_solutions;
using E = std::vector<std::vector<natural>>;

// The diagnostics are nonzero and differ from each other, so that a field lost or swapped by a
// transformation shows up in expect_same_diagnostics.
sls::solution point(std::initializer_list<complex_number> v) {
  sls::solution s(static_cast<integer>(v.size()));
  integer i = 0;
  for (const complex_number& c : v) s.v(++i) = c;
  s.t = {0.75, -0.25};
  s.m = 3;
  s.err = 1e-9;
  s.rco = 0.125;
  s.res = 2e-12;
  return s;
}

// Compared exactly, since a transformation has to carry these fields over and not recompute them.
void expect_same_diagnostics(const sls::solution& a, const sls::solution& b) {
  EXPECT_EQ(a.t.re, b.t.re);
  EXPECT_EQ(a.t.im, b.t.im);
  EXPECT_EQ(a.m, b.m);
  EXPECT_EQ(a.err, b.err);
  EXPECT_EQ(a.rco, b.rco);
  EXPECT_EQ(a.res, b.res);
}

void expect_coordinates(const sls::solution& s, std::initializer_list<complex_number> v) {
  // Stops before the coordinates are indexed when the dimension is wrong. It leaves only this
  // helper; the calling test goes on.
  ASSERT_EQ(s.n, static_cast<integer>(v.size()));
  integer i = 0;
  for (const complex_number& c : v) {
    ++i;
    EXPECT_EQ(s.v(i).re, c.re) << i;
    EXPECT_EQ(s.v(i).im, c.im) << i;
  }
}

TEST(ProjectiveTransformations, Polynomials) {
  const auto p = cp({{1, {2, 0}}, {3, {0, 1}}, {-1, {0, 0}}});  // x1^2 + 3*x2 - 1
  const auto h = pt::projective_transformation(p);
  // The degree is 2, so the terms of degree 2, 1 and 0 get the exponents 0, 1 and 2 in the new
  // unknown.
  EXPECT_TRUE(scp::equal(h, cp({{1, {2, 0, 0}}, {3, {0, 1, 1}}, {-1, {0, 0, 2}}})));
  EXPECT_EQ(scp::number_of_terms(p), 3);  // the argument stays
  // Terms all of degree d: only the zero exponent is added.
  const auto q = cp({{2, {1, 1}}, {-1, {0, 2}}});
  EXPECT_EQ(exponents_of(pt::projective_transformation(q)), (E{{1, 1, 0}, {0, 2, 0}}));
  EXPECT_TRUE(pt::projective_transformation(scp::poly{}).is_null());
  // A constant without exponent vector counts as zeros.
  auto r = cp({{1, {1}}});
  scp::add(r, scp::term{{3.0, 0.0}, nullptr});
  // The constant becomes (0, 1): a zero for x1, then 1 to reach degree 1. Without as_const the
  // call would pick the form that works in place.
  EXPECT_EQ(exponents_of(pt::projective_transformation(std::as_const(r))), (E{{1, 0}, {0, 1}}));
  // An exponent vector of another length is refused.
  auto bad = cp({{1, {1, 0}}});
  // One exponent beside a polynomial in two unknowns.
  scp::add(bad, scp::term{{1.0, 0.0}, dv({0})});
  EXPECT_THROW((void)pt::projective_transformation(bad), constraint_error);
}

TEST(ProjectiveTransformations, SystemsInPlaceKeepTheirRange) {
  standard_complex_poly_systems::poly_sys p(0, 2);
  p(0) = cp({{1, {1, 1}}, {1, {0, 0}}});
  p(2) = cp({{1, {0, 3}}, {-2, {1, 0}}});
  const auto copy = pt::projective_transformation(std::as_const(p));
  pt::projective_transformation(p);
  ASSERT_EQ(p.first(), 0);
  ASSERT_EQ(p.last(), 2);
  EXPECT_TRUE(p(1).is_null());
  EXPECT_EQ(exponents_of(p(0)), (E{{1, 1, 0}, {0, 0, 2}}));
  // Before the change x2^3 led with degree 3 against 1. Now the degrees are equal and the first
  // exponent decides, so the terms trade places.
  EXPECT_EQ(exponents_of(p(2)), (E{{1, 0, 2}, {0, 3, 0}}));  // degree 3 both, x1 first
  for (integer i = 0; i <= 2; ++i) EXPECT_TRUE(scp::equal(copy(i), p(i)));
}

TEST(ProjectiveTransformations, SolutionsThereAndBack) {
  const sls::solution s = point({{2.0, 0.0}, {4.0, 0.0}});
  const sls::solution h = pt::projective_transformation(s);
  expect_coordinates(h, {{2.0, 0.0}, {4.0, 0.0}, {1.0, 0.0}});
  expect_same_diagnostics(h, s);
  const sls::solution a = pt::affine_transformation(h);
  expect_coordinates(a, {{2.0, 0.0}, {4.0, 0.0}});
  expect_same_diagnostics(a, s);
  // Division by 0.5 doubles the coordinates without rounding, so exact comparison works.
  const sls::solution half = pt::affine_transformation(point({{2.0, 0.0}, {4.0, 0.0}, {0.5, 0.0}}));
  expect_coordinates(half, {{4.0, 0.0}, {8.0, 0.0}});
  expect_same_diagnostics(half, s);
}

TEST(ProjectiveTransformations, PointsAtInfinity) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A negligible last coordinate, and a division that meets a NaN.
  const sls::solution cases[] = {point({{2.0, 0.0}, {4.0, 0.0}, {1.0e-20, 0.0}}),
                                 point({{nan, 0.0}, {4.0, 0.0}, {2.0, 1.0}})};
  for (const sls::solution& s : cases) {
    const sls::solution a = pt::affine_transformation(s);
    // Every coordinate becomes 1e10, also the second one of the NaN case, whose own quotient 4/(2
    // + i) is finite. The diagnostics are kept.
    expect_coordinates(a, {{1.0e10, 0.0}, {1.0e10, 0.0}});
    expect_same_diagnostics(a, s);
  }
  // A last coordinate that is not finite is an error.
  EXPECT_THROW((void)pt::affine_transformation(point({{1.0, 0.0}, {nan, 0.0}})), constraint_error);
}

TEST(ProjectiveTransformations, SolutionLists) {
  sls::solution_list sols, last;
  sls::append(sols, last, point({{2.0, 0.0}, {4.0, 0.0}}));
  sls::append(sols, last, point({{-1.0, 1.0}, {0.0, 3.0}}));
  // Another holder of the same records.
  sls::solution_list other;
  generic_lists::copy(sols, other);
  // Kept to tell whether a record was replaced or changed in place.
  const sls::link_to_solution before = sls::retrieve(sols, 1);

  sls::solution_list made = pt::projective_transformation(std::as_const(sols));
  ASSERT_EQ(sls::list_of_solutions::length_of(made), 2);
  expect_coordinates(*sls::retrieve(made, 2), {{-1.0, 1.0}, {0.0, 3.0}, {1.0, 0.0}});
  EXPECT_NE(sls::retrieve(made, 1), before);

  pt::projective_transformation(sols);
  // The list gets a new record, so the other list still sees the point with two coordinates.
  EXPECT_NE(sls::retrieve(sols, 1), before);
  expect_coordinates(*sls::retrieve(sols, 1), {{2.0, 0.0}, {4.0, 0.0}, {1.0, 0.0}});
  expect_coordinates(*sls::retrieve(other, 1), {{2.0, 0.0}, {4.0, 0.0}});
  pt::affine_transformation(sols);
  expect_coordinates(*sls::retrieve(sols, 2), {{-1.0, 1.0}, {0.0, 3.0}});
  // Clearing these two lists must leave the records of the other list alive, which is why that one
  // is read afterwards and cleared last.
  sls::deep_clear(sols);
  sls::deep_clear(made);
  expect_coordinates(*sls::retrieve(other, 2), {{-1.0, 1.0}, {0.0, 3.0}});
  sls::deep_clear(other);
}

}  // namespace test_projective_transformations

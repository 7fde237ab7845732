// Hypersurface sample grids: the samples of one line, the new lines and
// their rectangular grids, and the stacked and full grids, on the sphere
// x1^2 + ... + xn^2 - 1 whose witness points on a line are the roots of a
// quadratic, with a fixed seed.
#include <gtest/gtest.h>

#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/hypersurface_sample_grids.hpp"
#include "components/standard_plane_representations.hpp"
#include "hypersurface_test_helpers.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace test_hypersurface_sample_grids {

using namespace hypersurface_test;
namespace hsg = quellix::hypersurface_sample_grids;
namespace spl = quellix::sample_point_lists;
namespace sp = quellix::sample_points;
namespace srn = quellix::standard_random_numbers;
namespace tf = quellix::text_files;
using quellix::constraint_error;
using cd = std::complex<double>;

// The checks compute in std::complex, so an expected value does not depend on the library's own
// complex operators, and EXPECT_EQ on cd compares both parts exactly.
cd cx(const complex_number& c) { return {c.re, c.im}; }
complex_number qx(const cd& c) { return {c.real(), c.imag()}; }

// The coordinates are squared without conjugation, so complex points count as well: (2, i sqrt(3))
// gives 4 - 3 - 1 = 0. The result is an absolute residual, 0 on the sphere.
double on_sphere(const vector& x) {
  cd s = -1.0;
  for (integer i = x.first(); i <= x.last(); ++i) s += cx(x(i)) * cx(x(i));
  return std::abs(s);
}

// The value of a hyperplane c(0..n) at x.
cd value(const vector& c, const vector& x) {
  // The constant sits at index 0 and c(i) goes with x(i), so c must reach from 0 to at least
  // x.last().
  cd r = cx(c(0));
  for (integer i = x.first(); i <= x.last(); ++i) r += cx(c(i)) * cx(x(i));
  return r;
}

// The walk starts at the head, so entry k of the result, counted from 0, is list position k + 1.
std::vector<sp::standard_sample> samples_of(const spl::standard_sample_list& l) {
  std::vector<sp::standard_sample> r;
  for (auto t = l; !spl::is_null(t); t = spl::tail_of(t)) r.push_back(spl::head_of(t));
  return r;
}

// A line in n unknowns from the seed, and the sphere's points on it.
class SphereGrids : public ::testing::Test {
 protected:
  // Seeding first makes b and v the same on every call with the same n. The order of the two
  // drawing loops belongs to that, and t must come after both because its points lie on this very
  // line.
  void line(natural n) {
    srn::set_seed(4021);
    b = vector(1, static_cast<integer>(n));
    v = vector(1, static_cast<integer>(n));
    for (integer i = 1; i <= b.last(); ++i) b(i) = srn::random1() * complex_number{0.3, 0.0};
    for (integer i = 1; i <= v.last(); ++i) v(i) = srn::random1();
    t = sphere_points(b, v);
    // The sampling calls take only b, v and t and find the polynomial in the state set here.
    // Without it they throw constraint_error, as the test on missing polynomials shows.
    hsg::initialize(witness_test::poly_in(xs(n), sphere(n)));
  }
  // Both the polynomial and the random generator are shared state that would leak into the next
  // test. A test may have called clear() itself, so clearing twice has to be harmless.
  void TearDown() override {
    hsg::clear();
    srn::initialise();
  }
  // Every sample of l on the sphere and on the hyperplanes s, those in
  // moved(r) with constant moved(r) instead.
  static void expect_on(const spl::standard_sample_list& l, const hsg::vecvec& s,
                        const std::vector<std::pair<integer, complex_number>>& moved = {}) {
    for (const sp::standard_sample& x : samples_of(l)) {
      const vector p = sp::sample_point(x).v;
      EXPECT_LT(on_sphere(p), 1.0e-8);
      for (integer r = s.first(); r <= s.last(); ++r) {
        // A point on c(0) + c(1) x1 + ... = 0 has a linear part of -c(0). Comparing only the
        // linear part covers both cases: a hyperplane with constant 2 wants -2, and the same one
        // moved to constant 5 wants -5. The coefficients always come from s, so a moved hyperplane
        // must stay parallel to the given one.
        cd want = -cx((*s(r))(0));
        for (const auto& [mr, c] : moved)
          if (mr == r) want = -cx(c);
        EXPECT_LT(std::abs(value(*s(r), p) - cx((*s(r))(0)) - want), 1.0e-8) << r;
      }
    }
  }
  vector b, v, t;
};

TEST_F(SphereGrids, OffsetFindsThePointWithLastCoordinateZero) {
  line(3);
  const vector o = hsg::offset(hsg::create(b, v), b);
  // The point is b + t v with t = -ratio, whose third coordinate is b(3) - b(3) = 0. With b(3) = 2
  // and v(3) = 4 the ratio is 0.5. This needs a nonzero v(3).
  const cd ratio = cx(b(3)) / cx(v(3));
  for (integer i = 1; i <= 3; ++i)
    EXPECT_LT(std::abs(cx(o(i)) - (cx(b(i)) - ratio * cx(v(i)))), 1e-14);
  // Exact equality is meant: the last coordinate is set to zero, not computed with rounding.
  EXPECT_EQ(cx(o(3)), cd(0, 0));
  // Hyperplanes whose first two columns are dependent fix no point.
  hsg::vecvec s(1, 2);
  // Each list is the constant followed by the coefficients of x1, x2 and x3. With x3 = 0 the
  // system left for x1 and x2 has rows (1, 2) and (2, 4), whose determinant is 1 * 4 - 2 * 2 = 0.
  s(1) = std::make_shared<vector>(
      0, std::initializer_list<complex_number>{{1, 0}, {1, 0}, {2, 0}, {1, 0}});
  s(2) = std::make_shared<vector>(
      0, std::initializer_list<complex_number>{{3, 0}, {2, 0}, {4, 0}, {5, 0}});
  EXPECT_THROW((void)hsg::offset(s, b), constraint_error);
}

TEST_F(SphereGrids, ThePointsOfTheGivenLineArePackedAsTheyAre) {
  line(3);
  // The parameter 0 gives the point b itself, so the coordinates can be compared exactly. The
  // remaining fields are fixed fill values.
  const auto s = hsg::create_solution(b, v, {0.0, 0.0});
  ASSERT_EQ(s.n, 3);
  for (integer i = 1; i <= 3; ++i) EXPECT_EQ(cx(s.v(i)), cx(b(i)));
  EXPECT_EQ(cx(s.t), cd(1, 0));
  EXPECT_EQ(s.m, 1);
  EXPECT_EQ(s.err, 0.0);
  EXPECT_EQ(s.rco, 1.0);
  EXPECT_EQ(s.res, 0.0);
  const sp::standard_sample x = hsg::create(b, v, t(2));
  EXPECT_EQ(sp::number_of_slices(x), 2);
  EXPECT_LT(on_sphere(sp::sample_point(x).v), 1.0e-12);
  const spl::standard_sample_list l = hsg::create(b, v, t);
  ASSERT_EQ(spl::length_of(l), 2);
  // The C++ vector counts from 0 and t from 1, so all[1] belongs to t(2). Equality with x shows
  // that the list keeps the order of t.
  const auto all = samples_of(l);
  EXPECT_EQ(cx(sp::sample_point(all[1]).v(1)), cx(sp::sample_point(x).v(1)));
  expect_on(l, hsg::create(b, v));
  spl::standard_sample_list copy = l;
  spl::deep_clear(copy);
}

TEST_F(SphereGrids, TheParallelLineOfANewFirstConstantKeepsTheOtherHyperplanes) {
  line(4);
  const hsg::vecvec s = hsg::create(b, v);
  // The seed is set to 99 twice so that the constant drawn here is the one parallel_sample1 draws
  // for hyperplane 1. Another draw between seeding and use would break the match.
  srn::set_seed(99);
  // The hyperplanes are held through shared pointers, so a copy of s would share its vectors and
  // the new constant would change s too. A second create keeps s as the reference.
  hsg::vecvec moved = hsg::create(b, v);
  (*moved(1))(0) = srn::random1();
  const vector b1 = hsg::offset(moved, b);
  EXPECT_EQ(cx(b1(4)), cd(0, 0));
  srn::set_seed(99);
  spl::standard_sample_list l = hsg::parallel_sample1(b, v, t);
  ASSERT_EQ(spl::length_of(l), 2);
  expect_on(l, s, {{1, (*moved(1))(0)}});
  // Changing a constant leaves the direction v alone, so the new points have the form b1 + tau v.
  // Coordinate 4 yields tau, and the other coordinates must then agree with it.
  for (const sp::standard_sample& x : samples_of(l)) {
    const vector p = sp::sample_point(x).v;
    const cd tau = cx(p(4)) / cx(v(4));  // b1(4) = 0
    for (integer i = 1; i <= 4; ++i)
      EXPECT_LT(std::abs(cx(p(i)) - cx(b1(i)) - tau * cx(v(i))), 1e-8);
  }
  spl::deep_clear(l);
}

TEST_F(SphereGrids, NewLinesReachTheSphereFromTheGivenLineEachTime) {
  line(3);
  // Replaying the seed gives the test the first random point that parallel_sample is about to
  // draw.
  srn::set_seed(7);
  const vector b1 = quellix::standard_random_vectors::random_complex_vector(1, 3);
  srn::set_seed(7);
  // The result runs from 0 to m: index 0 holds the samples on the given line and each later index
  // those of one new line.
  spl::array_of_standard_sample_lists g = hsg::parallel_sample(b, v, t, 2);
  ASSERT_EQ(g.first(), 0);
  ASSERT_EQ(g.last(), 2);
  expect_on(g(0), hsg::create(b, v));
  for (integer i = 0; i <= 2; ++i) {
    ASSERT_EQ(spl::length_of(g(i)), 2);
    for (const sp::standard_sample& x : samples_of(g(i)))
      EXPECT_LT(on_sphere(sp::sample_point(x).v), 1e-8);
  }
  // List 1 lies on the parallel line through the first random point.
  for (const sp::standard_sample& x : samples_of(g(1))) {
    const vector p = sp::sample_point(x).v;
    // Coordinate 1 fixes tau, so it carries no information afterwards and only coordinates 2 and 3
    // are compared.
    const cd tau = (cx(p(1)) - cx(b1(1))) / cx(v(1));
    for (integer i = 2; i <= 3; ++i)
      EXPECT_LT(std::abs(cx(p(i)) - cx(b1(i)) - tau * cx(v(i))), 1e-8);
  }
  spl::deep_clear(g);
  // The reporting grid: the sampler's verdict for each path of each line.
  spl::array_of_standard_sample_lists w(0, 0);
  const std::string text = text_capture::written(
      [&](tf::file_type& f) { w = hsg::parallel_sample1(f, false, b, v, t, 2); });
  EXPECT_EQ(text.find("Path 1 reached end in "), 0U) << text;
  std::size_t verdicts = 0;
  for (std::size_t at = text.find("reached end"); at != std::string::npos;
       at = text.find("reached end", at + 1))
    ++verdicts;
  // Two new lines with two paths each make four verdicts; list 0 needs no path. A failed path
  // reads "failed to reach the end", which does not contain the searched text, so four hits also
  // mean four successes.
  EXPECT_EQ(verdicts, 4U);
  for (integer i = 0; i <= 2; ++i) EXPECT_EQ(spl::length_of(w(i)), 2);
  spl::deep_clear(w);
  spl::array_of_standard_sample_lists r = hsg::sample(b, v, t, 1);
  for (const sp::standard_sample& x : samples_of(r(1)))
    EXPECT_LT(on_sphere(sp::sample_point(x).v), 1e-8);
  spl::deep_clear(r);
}

TEST_F(SphereGrids, NoLinesNoPointsAndNoPolynomial) {
  line(3);
  // m = 0: the given line only, and no number drawn.
  srn::set_seed(31);
  spl::array_of_standard_sample_lists g = hsg::parallel_sample1(b, v, t, 0);
  // This is the first number of seed 31 only if the call drew nothing. It is kept for the same
  // check at the end of the test.
  const complex_number after = srn::random1();
  srn::set_seed(31);
  EXPECT_EQ(cx(after), cx(srn::random1()));
  ASSERT_EQ(g.last(), 0);
  EXPECT_EQ(spl::length_of(g(0)), 2);
  spl::deep_clear(g);
  // No points: empty lists on every line.
  const vector none(1, 0);
  spl::array_of_standard_sample_lists e = hsg::sample(b, v, none, 2);
  for (integer i = 0; i <= 2; ++i) EXPECT_TRUE(spl::is_null(e(i)));
  EXPECT_TRUE(spl::is_null(hsg::parallel_sample1(b, v, none)));
  // The zero polynomial keeps the forms in place.
  hsg::initialize(witness_test::poly_in(xs(3), "0;"));
  // Had the zero polynomial emptied the state, this call would throw as it does after clear().
  // Instead the samples still satisfy the sphere from line(3).
  spl::standard_sample_list l = hsg::parallel_sample(b, v, t);
  for (const sp::standard_sample& x : samples_of(l))
    EXPECT_LT(on_sphere(sp::sample_point(x).v), 1e-8);
  spl::deep_clear(l);
  // A line without hyperplanes to move, and sampling with no polynomial.
  const vector b1 = vec({{0.5, 0.0}}), v1 = vec({{1.0, 0.0}}), t1 = vec({{0.5, 0.0}});
  EXPECT_THROW((void)hsg::parallel_sample1(b1, v1, t1), constraint_error);
  EXPECT_THROW((void)hsg::full_sample(b1, v1, t1), constraint_error);
  EXPECT_THROW((void)hsg::stacked_sample(b1, v1, t1), constraint_error);
  // The missing polynomial must be noticed before any random draw, and also with m = 0, where no
  // path would be tracked.
  hsg::clear();
  srn::set_seed(31);
  EXPECT_THROW((void)hsg::sample(b, v, t), constraint_error);
  EXPECT_THROW((void)hsg::parallel_sample(b, v, t, 0), constraint_error);
  EXPECT_EQ(cx(srn::random1()), cx(after));  // nothing drawn
}

TEST_F(SphereGrids, TheFullGridOfAPlaneCurveIsOneRectangularGrid) {
  line(2);
  srn::set_seed(5);
  // Row r of the matrix belongs to hyperplane r and column j to its new position j. The same seed
  // before full_sample makes both matrices equal.
  const auto rcf = quellix::standard_random_matrices::random_complex_matrix(1, 2);
  srn::set_seed(5);
  hsg::stacked_sample_grid g = hsg::full_sample(b, v, t);
  const hsg::vecvec s = hsg::create(b, v);
  ASSERT_EQ(g.k, 1);
  ASSERT_EQ(g.d, 2);
  EXPECT_EQ(g.n, 2);
  ASSERT_TRUE(g.grid);
  ASSERT_EQ(g.grid->last(), 2);
  expect_on((*g.grid)(0), s);
  // An abscissa is the value of the linear part on the hyperplane, hence minus the constant.
  // Position 0 is the given hyperplane and the later ones use the random constants.
  EXPECT_EQ(cx(g.abscisses(0)), -cx((*s(1))(0)));
  for (integer j = 1; j <= 2; ++j) {
    EXPECT_EQ(cx(g.abscisses(j)), -cx(rcf(1, j)));
    expect_on((*g.grid)(j), s, {{1, rcf(1, j)}});
  }
  quellix::standard_stacked_sample_grids::clear(g);
  EXPECT_FALSE(g.grid);
}

TEST_F(SphereGrids, TheFullGridOfASurfaceMovesHyperplaneOneAtTheTop) {
  line(3);
  srn::set_seed(6);
  const auto rcf = quellix::standard_random_matrices::random_complex_matrix(2, 2);
  srn::set_seed(6);
  hsg::stacked_sample_grid g = hsg::full_sample(b, v, t);
  const hsg::vecvec s = hsg::create(b, v);
  ASSERT_EQ(g.k, 2);
  EXPECT_FALSE(g.last_sample);
  // Hyperplanes 1 and 2 each take 3 positions, and every line meets the sphere in 2 points: 3 * 3
  // * 2 = 18.
  EXPECT_EQ(quellix::standard_stacked_sample_grids::full_grid_size(3, 2), 18);
  integer count = 0;
  for (integer j = 0; j <= 2; ++j) {
    const hsg::stacked_sample_grid& sub = *g.sub_grids(j);
    ASSERT_EQ(sub.k, 1);
    std::vector<std::pair<integer, complex_number>> moved;
    // Position 0 leaves hyperplane 1 in place. For j = 2 and i = 1 the samples lie on constants
    // rcf(1, 2) and rcf(2, 1); the inner constants are the same for every j.
    if (j > 0) moved.push_back({1, rcf(1, j)});
    expect_on((*sub.grid)(0), s, moved);
    for (integer i = 1; i <= 2; ++i) {
      auto both = moved;
      both.push_back({2, rcf(2, i)});
      expect_on((*sub.grid)(i), s, both);
      EXPECT_EQ(cx(sub.abscisses(i)), -cx(rcf(2, i)));
    }
    for (integer i = 0; i <= 2; ++i) count += static_cast<integer>(spl::length_of((*sub.grid)(i)));
  }
  EXPECT_EQ(count, 18);
  for (integer j = 1; j <= 2; ++j) EXPECT_EQ(cx(g.abscisses(j)), -cx(rcf(1, j)));
  quellix::standard_stacked_sample_grids::clear(g);
}

TEST_F(SphereGrids, TheStackedGridOfASurfaceMovesTheLastHyperplaneAtTheTop) {
  line(3);
  srn::set_seed(8);
  const auto rcf = quellix::standard_random_matrices::random_complex_matrix(2, 2);
  srn::set_seed(8);
  // The nesting is the reverse of the full grid: hyperplane 2 moves at the top and hyperplane 1
  // inside the sub-grids. Position 2 at the top has no sub-grid, just the single last_sample.
  hsg::stacked_sample_grid g = hsg::stacked_sample(b, v, t);
  const hsg::vecvec s = hsg::create(b, v);
  ASSERT_EQ(g.k, 2);
  ASSERT_EQ(g.d, 2);
  EXPECT_FALSE(g.sub_grids(0));
  // sub_grids(2) on the given line, sub_grids(1) at position 1.
  expect_on((*g.sub_grids(2)->grid)(0), s);
  expect_on((*g.sub_grids(1)->grid)(0), s, {{2, rcf(2, 1)}});
  for (integer i = 1; i <= 2; ++i) expect_on((*g.sub_grids(2)->grid)(i), s, {{1, rcf(1, i)}});
  for (integer j = 1; j <= 2; ++j) EXPECT_EQ(cx(g.abscisses(j)), -cx(rcf(2, j)));
  ASSERT_TRUE(g.last_sample);
  // The lone sample is wrapped in a list so that expect_on can take it.
  spl::standard_sample_list last, last_end;
  spl::append(last, last_end, g.last_sample);
  expect_on(last, s, {{2, rcf(2, 2)}});
  // The sample still belongs to the grid, so only the list around it is released.
  spl::shallow_clear(last);
  quellix::standard_stacked_sample_grids::clear(g);
  EXPECT_TRUE(g.last_sample);
  // No points: null sub-grids and no last sample.
  hsg::stacked_sample_grid none = hsg::stacked_sample(b, v, vector(1, 0));
  EXPECT_FALSE(none.last_sample);
  for (integer i = 0; i <= 0; ++i) EXPECT_FALSE(none.sub_grids(i));
}

TEST_F(SphereGrids, TheReportingGridsWriteOnlyTheirConstants) {
  line(3);
  for (const bool full : {false, true}) {
    hsg::stacked_sample_grid g(1, 0);
    const std::string text = text_capture::written([&](tf::file_type& f) {
      g = full ? hsg::full_sample(f, b, v, t) : hsg::stacked_sample(f, b, v, t);
    });
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // One heading and one row for each of the two hyperplanes; any path report would add lines.
    ASSERT_EQ(lines.size(), 3U) << text;
    EXPECT_EQ(lines[0], "The matrix of random constant coefficients : ");
    for (std::size_t r = 1; r <= 2; ++r) {
      std::istringstream row(lines[r]);
      int numbers = 0;
      for (double x; row >> x;) ++numbers;
      EXPECT_EQ(numbers, 4);  // two complex entries
    }
    quellix::standard_stacked_sample_grids::clear(g);
  }
}

TEST(HypersurfaceSampleGrids, AFailedPathKeepsItsResidual) {
  // x1^2 - 1 from t = 0.3, not a root, on the line (0, 0) + t (1, 0):
  // every correction takes more Newton steps than allowed.
  hsg::initialize(witness_test::poly_in(xs(2), "x1^2 - 1;"));
  srn::set_seed(12);
  const vector b = vec({{0.0, 0.0}, {0.0, 0.0}}), v = vec({{1.0, 0.0}, {0.0, 0.0}});
  // On this line x1 equals t, so 0.3 gives 0.09 - 1 = -0.91 while 1.0 is a true root. One path
  // fails and the other succeeds in the same call.
  const vector t = vec({{0.3, 0.0}, {1.0, 0.0}});
  for (const bool report : {false, true}) {
    spl::standard_sample_list l;
    if (report) {
      const std::string text = text_capture::written(
          [&](tf::file_type& f) { l = hsg::parallel_sample(f, false, b, v, t); });
      EXPECT_NE(text.find("Path 1 failed to reach the end."), std::string::npos);
    } else {
      l = hsg::parallel_sample(b, v, t);
    }
    const auto x = samples_of(l);
    ASSERT_EQ(x.size(), 2U);
    const auto failed = sp::sample_point(x[0]);
    const cd x1 = cx(failed.v(1));
    // The residual is recomputed from the returned point, so the test does not assume where the
    // path stopped. The norm is |Re| + |Im|, not the modulus.
    const cd f = x1 * x1 - 1.0;
    EXPECT_GT(failed.res, 0.5);
    EXPECT_NEAR(failed.res, std::abs(f.real()) + std::abs(f.imag()), 1e-12);
    EXPECT_EQ(sp::sample_point(x[1]).res, 0.0);  // reached its end
    EXPECT_EQ(failed.err, 0.0);
    EXPECT_EQ(failed.rco, 1.0);
    spl::deep_clear(l);
  }
  hsg::clear();
}

}  // namespace test_hypersurface_sample_grids

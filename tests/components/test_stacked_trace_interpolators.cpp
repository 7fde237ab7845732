// Trace interpolators on full stacked grids: the plane x1 + x2 + x3 - 1 and
// a quadric in three unknowns sampled by the hypersurface sample grids with
// a fixed seed (k = 2), and the circle of the sample-list fixture on a full
// grid of the sampling machine (k = 1).
#include <gtest/gtest.h>

#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/hypersurface_sample_grids.hpp"
#include "components/standard_stacked_sample_grids.hpp"
#include "components/standard_trace_interpolators.hpp"
#include "hypersurface_test_helpers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "sample_list_fixture.hpp"

namespace test_stacked_trace_interpolators {

using namespace witness_sets_for_tests;
namespace sti = standard_trace_interpolators;
namespace sni = standard_nvariate_interpolators;
namespace ssg = standard_stacked_sample_grids;
namespace hsg = hypersurface_sample_grids;
namespace srn = standard_random_numbers;
namespace sp = sample_points;
namespace tf = text_files;
using cd = std::complex<double>;

using scn_nesvec = standard_complex_nesvecs::nesvec;

// Returns the value as a standard complex number, so that the tests can do plain arithmetic on it.
cd value(const scp::poly& p, const cvector& x) {
  return cx(standard_complex_poly_functions::eval(p, x));
}

// Visits the samples of a full grid only: sub_grids(0) to sub_grids(d) are followed without a null
// test, and a stacked grid leaves sub_grids(0) empty.
template <class Grid, class F>
void each_point(const Grid& g, const F& f) {
  if (g.k > 1) {
    for (integer j = 0; j <= g.d; ++j) each_point(*g.sub_grids(j), f);
    return;
  }
  for (integer i = g.grid->first(); i <= g.grid->last(); ++i)
    for (auto l = (*g.grid)(i); !spl::is_null(l); l = spl::tail_of(l)) f(spl::head_of(l));
}

// Draws n values in index order, so the point depends on the seed and on the earlier draws. Tests
// set a seed first to get the same points on each run.
cvector random_point(integer n) {
  cvector x(1, n);
  for (integer i = 1; i <= n; ++i) x(i) = srn::random1();
  return x;
}

// The full grid of one hypersurface in three unknowns through the witness
// points on a random line (seed 31).
class HypersurfaceTraces : public ::testing::Test {
 protected:
  // Handles degrees 1 and 2 only, since the points on the line come from closed formulas. For
  // degree 2 the line must give a nonzero A, which the fixed seed settles for the quadric used
  // here.
  void make(const std::string& equation, integer degree) {
    p = witness_test::poly_in(hypersurface_test::xs(3), equation);
    srn::set_seed(31);
    const cvector b = random_point(3), v = random_point(3);
    // p(b + t v) = A t^2 + B t + C from its values at t = 0, 1, -1.
    const cd c = value(p, b), plus = value(p, shifted(b, v, 1.0)),
             minus = value(p, shifted(b, v, -1.0));
    // With p(b + v) = A + B + C and p(b - v) = A - B + C, half the difference is B, and half the
    // sum less C is A.
    const cd bb = (plus - minus) / 2.0, a = (plus + minus) / 2.0 - c;
    cvector t(1, degree);
    if (degree == 1) {
      t(1) = qx(-c / bb);
    } else {
      const cd d = std::sqrt(bb * bb - 4.0 * a * c);
      t(1) = qx((-bb + d) / (2.0 * a));
      t(2) = qx((-bb - d) / (2.0 * a));
    }
    // The sampler takes its equation from module state, so it must be set before full_sample. The
    // grid then starts from the points b + t(i) v on the line.
    hsg::initialize(p);
    grid = hsg::full_sample(b, v, t);
  }
  static cvector shifted(const cvector& b, const cvector& v, double s) {
    cvector x(1, 3);
    for (integer i = 1; i <= 3; ++i) x(i) = qx(cx(b(i)) + s * cx(v(i)));
    return x;
  }
  // Runs after tests that have already cleared the grid themselves, so clearing a second time has
  // to work.
  void TearDown() override {
    ssg::clear(grid);
    hsg::clear();
    srn::initialise();
  }
  // The expansion is p up to one scale, its first coefficient above
  // 1e-10 is 1, and it has a single constant term.
  void expect_expansion(const scp::poly& e) const {
    // The leading coefficient is compared exactly, because dividing a number by itself gives 1.
    // Terms at or below 1e-10 are passed over as rounding noise.
    bool first = true;
    int constants = 0;
    scp::for_each_term(e, [&](const scp::term& t, bool&) {
      if (first && standard_complex_numbers::absval(t.cf) > 1e-10) {
        EXPECT_EQ(cx(t.cf), cd(1.0, 0.0));
        first = false;
      }
      // A constant term is one whose exponents are all zero. Two of them would mean that like
      // terms were left unmerged in the expansion.
      bool zero = true;
      for (const natural x : *t.dg) zero = zero && x == 0;
      if (zero) ++constants;
    });
    EXPECT_EQ(constants, 1);
    srn::set_seed(7);
    const cvector z0 = random_point(3);
    // The scale is measured at one point and tested at four others. The bound has a relative part
    // for large values and 1e-9 for values near zero.
    const cd ratio = value(e, z0) / value(p, z0);
    for (int s = 0; s < 4; ++s) {
      const cvector z = random_point(3);
      EXPECT_LT(std::abs(value(e, z) - ratio * value(p, z)), 1e-8 * std::abs(value(e, z)) + 1e-9);
    }
  }
  scp::poly p;
  // Gives TearDown something to clear if a test stops before make has built the real grid.
  ssg::stacked_sample_grid grid{1, 0};
};

TEST_F(HypersurfaceTraces, PlaneIsItsOwnTrace) {
  make("x1 + x2 + x3 - 1;", 1);
  ASSERT_EQ(grid.k, 2);
  sti::trace_interpolator t = sti::create(grid, 1);
  ASSERT_EQ(t->k, 2);
  EXPECT_EQ(t->n, 3);
  // The record holds the grid's own slices.
  EXPECT_EQ(t->slices(1), grid.slices(1));
  EXPECT_LT(sti::maximal_error(t, grid), 1e-8);
  expect_expansion(sti::expand(t));
  sti::clear(t);
  EXPECT_FALSE(t);
}

TEST_F(HypersurfaceTraces, QuadricIsInterpolatedOnItsGrid) {
  make("x1^2 + 2*x1*x2 - x2*x3 + 3*x3^2 - x1 + 0.5*x2 - 2;", 2);
  ASSERT_EQ(grid.k, 2);
  ASSERT_EQ(grid.d, 2);
  const sti::trace_interpolator t = sti::create(grid, 2);
  const double err = sti::maximal_error(t, grid);
  // A result of -1 stands for a grid without samples, so this lower bound shows that some sample
  // was really measured.
  EXPECT_GE(err, 0.0);
  EXPECT_LT(err, 1e-8);
  // Every sample satisfies the interpolated equation.
  each_point(grid, [&](const sp::standard_sample& s) {
    EXPECT_LT(std::abs(cx(sti::eval(t, s->point.v))), 1e-8);
  });
  // Each trace at the slice values of a list matches its samples' trace.
  const spl::standard_sample_list& list = (*grid.sub_grids(1)->grid)(2);
  for (integer i = 1; i <= 2; ++i) {
    complex_number val, ps;
    sti::eval_trace(t->trace_forms(i), i, list, val, ps);
    EXPECT_LT(std::abs(cx(val) - cx(ps)), 1e-8) << i;
    // Rules out agreement by accident: if both numbers were near zero, the comparison above would
    // pass without showing anything.
    EXPECT_GT(std::abs(cx(ps)), 1e-6) << i;
  }
  // Away from the quadric the equation does not vanish.
  srn::set_seed(3);
  const cvector far = random_point(3);
  // An interpolator that returned zero everywhere would pass the tests on the samples; this one
  // would catch it.
  EXPECT_GT(std::abs(cx(sti::eval(t, far))), 1e-3);
  // The value of the equation is its trace sum: y^2 + t1 y + t2.
  const cvector r = ssg::rotate(t->slices, far);
  const cd y = cx(far(3));
  const cd t1 = cx(sni::eval0(*t->trace_forms(1)->f, t->trace_forms(1)->x, r));
  const cd t2 = cx(sni::eval0(*t->trace_forms(2)->f, t->trace_forms(2)->x, r));
  EXPECT_LT(std::abs(cx(sti::eval(t, far)) - (y * y + t1 * y + t2)), 1e-12 * std::abs(y * y));
  expect_expansion(sti::expand(t));
  // The written form computes the same value and reports the traces.
  cd v;
  const std::string text =
      text_capture::written([&](tf::file_type& f) { v = cx(sti::eval(f, t, far)); });
  // Exact equality is meant: writing the steps must not alter the arithmetic.
  EXPECT_EQ(v, cx(sti::eval(t, far)));
  EXPECT_EQ(text.rfind("Eval at the rotated point : \n", 0), 0u);
  EXPECT_NE(text.find("x(3) : "), std::string::npos);
  EXPECT_NE(text.find("Trc 2 Val : "), std::string::npos);
  double written = 0.0;
  const std::string errors =
      text_capture::written([&](tf::file_type& f) { written = sti::write_errors(f, t, grid); });
  EXPECT_EQ(written, err);
  EXPECT_EQ(errors.rfind("Evaluating trace interpolation in stacked grid at level 2 :\n", 0), 0u);
  std::size_t headers = 0;
  // The step past each match keeps the search from finding the same heading again. Three headings
  // are expected, one for each of sub_grids(0), (1) and (2).
  for (std::size_t at = 0; (at = errors.find("at level 1 :", at)) != std::string::npos; ++at)
    ++headers;
  EXPECT_EQ(headers, 3u);
}

// Coordinate 3 of the samples at grid point (j1, j2).
std::vector<cd> values_at(const ssg::stacked_sample_grid& g, integer j1, integer j2) {
  // Gives the samples in list order. For the quadric there are two, the roots y1 and y2 that the
  // power sums below are built from.
  std::vector<cd> r;
  for (auto l = (*g.sub_grids(j1)->grid)(j2); !spl::is_null(l); l = spl::tail_of(l))
    r.push_back(cx(spl::head_of(l)->point.v(3)));
  return r;
}

// Compares bit for bit, without a tolerance, and goes down one level per call. A failed ASSERT
// leaves only the current call, so the outer loops go on with their other entries.
void expect_same(const scn_nesvec& a, const scn_nesvec& b) {
  ASSERT_EQ(a.n(), b.n());
  ASSERT_EQ(a.b(), b.b());
  for (integer i = a.a(); i <= a.b(); ++i) {
    if (a.n() == 1) {
      EXPECT_EQ(cx(a.v()(i)), cx(b.v()(i)));
    } else {
      expect_same(*a.w()(i), *b.w()(i));
    }
  }
}

// The trace of degree i reads only the positions 0..i of every direction.
TEST_F(HypersurfaceTraces, TraceOfDegreeOneReadsTwoPositionsPerDirection) {
  make("x1^2 + 2*x1*x2 - x2*x3 + 3*x3^2 - x1 + 0.5*x2 - 2;", 2);
  const auto samples = sti::samples_on_grid(grid, 2);
  ASSERT_EQ(samples->n(), 3u);
  // The first two indices are grid positions and the last one numbers the samples at that grid
  // point, from 1 to 2.
  EXPECT_EQ(samples->w()(2)->w()(1)->a(), 1);
  EXPECT_EQ(samples->w()(2)->w()(1)->b(), 2);
  // The second argument is the degree of the trace, and it also limits the positions kept: 0 to 1
  // for the first array and 0 to 2 for the second.
  const auto ps1 = sti::power_sums(*samples, 1);
  const auto ps2 = sti::power_sums(*samples, 2);
  ASSERT_EQ(ps1->n(), 2u);
  EXPECT_EQ(ps1->b(), 1);
  EXPECT_EQ(ps2->b(), 2);
  for (integer j1 = 0; j1 <= 2; ++j1)
    for (integer j2 = 0; j2 <= 2; ++j2) {
      const std::vector<cd> y = values_at(grid, j1, j2);
      ASSERT_EQ(y.size(), 2u);
      EXPECT_EQ(ps2->w()(j1)->b(), 2);
      // The equation in y is (y - y1)(y - y2), so the second trace is y1 * y2 and the first is
      // -(y1 + y2). The first is tested below by adding both roots back to it.
      EXPECT_LT(std::abs(cx(ps2->w()(j1)->v()(j2)) - y[0] * y[1]), 1e-14);
      if (j1 <= 1 && j2 <= 1) {
        EXPECT_EQ(ps1->w()(j1)->b(), 1);
        EXPECT_LT(std::abs(cx(ps1->w()(j1)->v()(j2)) + y[0] + y[1]), 1e-14);
      }
    }
  const sni::newton_form f1 = sti::create(grid, 2, 1);
  const sni::newton_form f2 = sti::create(grid, 2, 2);
  EXPECT_EQ(f1->n, 2);
  EXPECT_EQ(f1->d, 1);
  EXPECT_EQ(f1->f->b(), 1);
  // Moving every sample at position 2 of either direction leaves the trace
  // of degree 1 as it was, bit for bit, and changes the trace of degree 2.
  each_point(*grid.sub_grids(2), [](const sp::standard_sample& s) { s->point.v(3) = {9.0, 0.0}; });
  // The line above covers position 2 of the first direction, and this loop position 2 of the
  // second. Together they change 5 of the 9 grid points and leave the 2 by 2 block that degree 1
  // reads.
  for (integer j = 0; j <= 1; ++j)
    for (auto l = (*grid.sub_grids(j)->grid)(2); !spl::is_null(l); l = spl::tail_of(l))
      spl::head_of(l)->point.v(3) = {9.0, 0.0};
  expect_same(*sti::create(grid, 2, 1)->f, *f1->f);
  // At grid point (0, 2) both samples now have 9 as third coordinate, so their product there is 81
  // instead of the value the first form was built from.
  EXPECT_NE(cx(sti::create(grid, 2, 2)->f->w()(0)->v()(2)), cx(f2->f->w()(0)->v()(2)));
}

TEST_F(HypersurfaceTraces, SilentAndReportingCreationAgreeOnExactData) {
  make("x1^2 + 2*x1*x2 - x2*x3 + 3*x3^2 - x1 + 0.5*x2 - 2;", 2);
  srn::set_seed(11);
  std::vector<cvector> points;
  // These points have two coordinates, one value per slice, because they are handed to the trace
  // forms directly.
  for (int s = 0; s < 3; ++s) points.push_back(random_point(2));
  for (integer i = 1; i <= 2; ++i) {
    const sni::newton_form silent = sti::create(grid, 2, i);
    sni::newton_form written;
    const std::string text =
        text_capture::written([&](tf::file_type& f) { written = sti::create(f, grid, 2, i); });
    for (const char* label : {"The sampled points : \n", "The power sums : \n",
                              "The grid points : \n", "The divided differences : \n"})
      EXPECT_NE(text.find(label), std::string::npos) << label;
    // The two forms are compared by their values and with a tolerance, so their coefficients
    // needn't be identical.
    for (const cvector& r : points)
      EXPECT_LT(std::abs(cx(sni::eval0(*silent->f, silent->x, r)) -
                         cx(sni::eval0(*written->f, written->x, r))),
                1e-9);
    // Starts below zero so that the lower bound tested next fails if the call doesn't set it.
    double fit = -1.0;
    const std::string lines = text_capture::written(
        [&](tf::file_type& f) { fit = sti::maximal_error(f, silent, 2, i, grid); });
    EXPECT_GE(fit, 0.0);
    EXPECT_LT(fit, 1e-9);
    std::size_t count = 0;
    for (std::size_t at = 0; (at = lines.find("Power Sum at Samples : ", at)) != std::string::npos;
         ++at)
      ++count;
    // The trace of degree i is checked only at the grid points it was built on: 2 * 2 = 4 for i =
    // 1 and 3 * 3 = 9 for i = 2.
    EXPECT_EQ(count, static_cast<std::size_t>((i + 1) * (i + 1)));
  }
  const sti::trace_interpolator_rep a = sti::create_rep(grid, 2);
  // The copy only gives b a first value; the reporting creation replaces it.
  sti::trace_interpolator_rep b = a;
  const std::string text =
      text_capture::written([&](tf::file_type& f) { b = sti::create_rep(f, grid, 2); });
  for (const char* label :
       {"The vectors whose product defines the grid : \n",
        "The multi-dimensional matrix of extracted samples : \n", "Compute trace of degree 2 :\n",
        "The generalized divided differences : \n", "The maximal error on the grid : "})
    EXPECT_NE(text.find(label), std::string::npos) << label;
  srn::set_seed(12);
  const cvector x = random_point(3);
  EXPECT_LT(std::abs(cx(sti::eval(a, x)) - cx(sti::eval(b, x))), 1e-9);
  // Records are equal when they hold the same links.
  const sti::trace_interpolator_rep c = a;
  EXPECT_TRUE(a == c);
  // a and b give nearly the same values but were built separately, so their links differ. The
  // slices are the exception, as both records took them from the grid.
  EXPECT_FALSE(a == b);
  EXPECT_EQ(a.slices(2), b.slices(2));
}

TEST_F(HypersurfaceTraces, NullInterpolatorsEmptyGridsAndCopiedTraces) {
  make("x1 + x2 + x3 - 1;", 1);
  const sti::trace_interpolator none;
  const cvector x(1, {{1.0, 2.0}, {3.0, 0.0}, {0.5, 0.5}});
  // A null interpolator counts as the zero equation: value zero, an expansion without terms and
  // error zero.
  EXPECT_EQ(cx(sti::eval(none, x)), cd(0.0));
  EXPECT_EQ(scp::number_of_terms(sti::expand(none)), 0u);
  EXPECT_EQ(sti::maximal_error(none, grid), 0.0);
  ssg::stacked_sample_grid empty(1, 2);
  // The lists at positions 0 to 2 exist but are null, so there is no sample to measure and the
  // error stays at -1. The writer then prints the heading alone.
  empty.grid = std::make_shared<spl::array_of_standard_sample_lists>(0, 2);
  const sti::trace_interpolator t = sti::create(grid, 1);
  EXPECT_EQ(sti::maximal_error(t, empty), -1.0);
  EXPECT_EQ(text_capture::written(
                [&](tf::file_type& f) { EXPECT_EQ(sti::write_errors(f, t, empty), -1.0); }),
            "Evaluating trace interpolation in stacked grid at level 1 :\n");
  const sni::newton_form copy = sti::trace(*t, 1);
  // trace returns a deep copy: the form and its coefficient array are both new objects, and only
  // the numbers agree.
  EXPECT_NE(copy, t->trace_forms(1));
  EXPECT_NE(copy->f, t->trace_forms(1)->f);
  expect_same(*copy->f, *t->trace_forms(1)->f);
  EXPECT_THROW((void)sti::create_rep(empty, 2), constraint_error);
}

// The interpolator and the grid share vectors; either may go first.
TEST_F(HypersurfaceTraces, GridAndInterpolatorClearInEitherOrder) {
  make("x1^2 + 2*x1*x2 - x2*x3 + 3*x3^2 - x1 + 0.5*x2 - 2;", 2);
  sti::trace_interpolator first = sti::create(grid, 2);
  sti::trace_interpolator second = sti::create(grid, 2);
  // The point is taken before any clearing, because the sample it comes from goes with the grid.
  const cvector x = spl::head_of((*grid.sub_grids(1)->grid)(1))->point.v;
  const cd before = cx(sti::eval(first, x));
  // One interpolator is cleared while the grid still stands, and the grid is cleared while the
  // other still stands, so a single test covers both orders.
  sti::clear(second);
  ssg::clear(grid);
  // The value must be exactly the same, since the shared vectors have to outlive the grid
  // unchanged. It is near zero because the point lies on the quadric.
  EXPECT_EQ(cx(sti::eval(first, x)), before);
  EXPECT_LT(std::abs(before), 1e-8);
  sti::clear(first);
  EXPECT_FALSE(first);
}

// A curve: the record holds the curve interpolator of the bottom grid.
TEST_F(SampleLists, TheStackedTraceInterpolatorOfACurveIsTheCurveInterpolator) {
  tf::file_type file;
  tf::create_string(file);
  ssg::stacked_sample_grid g = ssg::create_full(file, witness);
  ASSERT_EQ(g.k, 1);
  const sti::trace_interpolator t = sti::create(g, 2);
  ASSERT_EQ(t->k, 1);
  EXPECT_EQ(t->n, 3);
  // Built straight from the bottom grid, this interpolator is the reference. The values below must
  // match it exactly, so the stacked record may not do any arithmetic of its own.
  const sti::trace_interpolator1 c = sti::create(*g.grid);
  for (integer j = 1; j <= 3; ++j) EXPECT_EQ(cx(t->curve.slice_normal(j)), cx(c->slice_normal(j)));
  srn::set_seed(19);
  for (int s = 0; s < 3; ++s) {
    const cvector x = random_point(3);
    EXPECT_EQ(cx(sti::eval(t, x)), cx(sti::eval(c, x)));
    EXPECT_EQ(value(sti::expand(t), x), value(sti::expand(c), x));
  }
  const sti::trace_interpolator w = sti::create(file, g, 2);
  const cvector y = random_point(3);
  EXPECT_EQ(cx(sti::eval(w, y)), cx(sti::eval(c, y)));
  EXPECT_LT(sti::maximal_error(t, g), 1e-8);
  // For a curve the record holds the curve interpolator in place of the trace forms, so asking for
  // a single trace is an error.
  EXPECT_THROW((void)sti::trace(*t, 1), constraint_error);
  ssg::clear(g);
  witness = {};  // its nodes went with the grid
}

}  // namespace test_stacked_trace_interpolators

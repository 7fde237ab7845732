// Rectangular sample grids: the builders on the circle's witness set (the
// machine's slices checked after each), and the diagnostics and geometry,
// written once over the sample type, on samples made directly.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

#include "components/monodromy_component_breakup.hpp"
#include "components/rectangular_sample_grids.hpp"
#include "grid_test_helpers.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "numbers/multprec_floating_numbers.hpp"
#include "sample_list_fixture.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace test_rectangular_sample_grids {

using namespace witness_sets_for_tests;
namespace rsg = rectangular_sample_grids;
namespace mfn = multprec_floating_numbers;
namespace mct = multprec_complex_number_tools;

// Checks sample grids, which are arrays of sample lists, by comparing slice constants, list
// lengths, residuals and sharing of samples with values worked out by hand. The builder tests
// start from a witness list and a sampling machine set up by a fixture, move the samples to slices
// with new constants, and then measure whether the machine is back on its given slices. The
// diagnostic tests skip the machine: they place samples by hand and run once per sample type,
// which is why the conversions below bring both number types to double before comparing. Grids
// hold pooled list nodes, so clearing order and ownership matter throughout.
double to_double(double x) { return x; }
double to_double(const mfn::floating_number& x) { return mfn::round(x); }
std::complex<double> to_complex(const complex_number& c) { return cx(c); }
std::complex<double> to_complex(const multprec_complex_numbers::complex_number& c) {
  return cx(mct::round(c));
}

using RectangularGrids = SampleLists;

// Every sample of l on the slices hyp and on the circle.
void expect_on(const spl::standard_sample_list& l, const standard_complex_vecvecs::vecvec& hyp) {
  // The callers pass the slices of the list's head, so a list whose samples lie on different
  // slices fails here even if each sample fits its own slice.
  for (const sp::standard_sample& s : items(l)) {
    const cvector x = sp::sample_point(s).v;
    EXPECT_LT(std::abs(slice_value(*hyp(1), x)), 1.0e-10);
    // The squares are plain complex squares, not squared moduli: x1^2 + x2^2 = 1 is the equation
    // of the complex circle, and the moved points are generally not real.
    EXPECT_LT(std::abs(cx(x(1)) * cx(x(1)) + cx(x(2)) * cx(x(2)) - 1.0), 1.0e-10);
  }
}

TEST_F(RectangularGrids, RootsOfUnityGoRoundTheCircleEndingAtOne) {
  // Root i is exp(2 pi sqrt(-1) i / n), counted from 1. For n = 4 the first is sqrt(-1) and the
  // fourth is 1, so the root 1 comes last, not first.
  const cvector r = rsg::standard_roots_of_unity(4);
  ASSERT_EQ(r.first(), 1);
  ASSERT_EQ(r.last(), 4);
  const std::complex<double> want[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
  for (integer i = 1; i <= 4; ++i) EXPECT_LT(std::abs(cx(r(i)) - want[i - 1]), 1.0e-15) << i;
  EXPECT_TRUE(rsg::standard_roots_of_unity(0).empty());
  const multprec_complex_vectors::vector mr = rsg::multprec_roots_of_unity(4, 3);
  // The multiprecision roots are rounded to double first, so this bounds the error only to double
  // precision.
  for (integer i = 1; i <= 4; ++i) EXPECT_LT(std::abs(to_complex(mr(i)) - want[i - 1]), 1.0e-15);
}

TEST_F(RectangularGrids, Create1MovesOnlyTheFirstConstantToTheRootsOfUnity) {
  // With 0 as the upper index there is no slice to move to: the grid consists of list 0 alone.
  spl::array_of_standard_sample_lists one = rsg::create1(witness, 0);
  ASSERT_EQ(one.first(), 0);
  ASSERT_EQ(one.last(), 0);
  // Nodes of its own holding the caller's samples.
  EXPECT_NE(one(0), witness);
  // Samples are shared pointers, so equal vectors mean the very same samples in the same order,
  // not copies with equal coordinates.
  EXPECT_EQ(items_of(one(0)), items_of(witness));

  spl::array_of_standard_sample_lists grid = rsg::create1(witness, 2);
  ASSERT_EQ(grid.last(), 2);
  EXPECT_EQ(items_of(grid(0)), items_of(witness));
  const cvector given = first_slice();
  // The second roots of unity in the order of the builder: i = 1 gives exp(pi sqrt(-1)) = -1 and i
  // = 2 gives 1.
  const double want[] = {-1.0, 1.0};
  for (integer i = 1; i <= 2; ++i) {
    ASSERT_EQ(spl::length_of(grid(i)), 2);
    for (const sp::standard_sample& s : items(grid(i))) {
      const cvector& c = *sp::hyperplane_sections(s)(1);
      EXPECT_EQ(c(0).re, want[i - 1]);
      // The sines of pi and 2 pi in double are about 1.2e-16 and -2.4e-16 rather than 0; the bound
      // 3.0e-16 admits both.
      EXPECT_LT(std::abs(c(0).im), 3.0e-16);
      // Starts at 1 to leave out the constant. The comparison is exact because these coefficients
      // are to be carried over, not computed again.
      for (integer j = 1; j <= c.last(); ++j) EXPECT_EQ(cx(c(j)), cx(given(j)));
    }
    expect_on(grid(i), sp::hyperplane_sections(spl::head_of(grid(i))));
  }
  // List 1 (constant -1) has the imaginary part sin(pi) of the root.
  EXPECT_NE((*sp::hyperplane_sections(spl::head_of(grid(1)))(1))(0).im, 0.0);
  // Sampling moves the machine to other slices. A builder has to bring it back, otherwise the next
  // one would start its paths from slices on which the witness points do not lie.
  EXPECT_LT(machine_slice_gap(slices_of(given)), 1.0e-14);
  spl::deep_clear(grid);
  spl::deep_clear(one);
}

// The grid and the caller's list are released apart: clearing both gives
// every node to the pool once, so lists made afterwards hold their own.
TEST_F(RectangularGrids, TheGridAndTheGivenListAreReleasedApart) {
  // This vector shares ownership of the samples, so they survive the deep clears of all the lists
  // below and can be put into new lists.
  const std::vector<sp::standard_sample> given = items_of(witness);
  spl::array_of_standard_sample_lists grid = rsg::create1(witness, 2);
  spl::array_of_standard_sample_lists tri = rsg::triangular_create1(witness, 1);
  spl::deep_clear(grid);
  spl::deep_clear(tri);
  EXPECT_EQ(items_of(witness), given);  // the caller's list is intact
  spl::deep_clear(witness);
  std::vector<spl::standard_sample_list> lists;
  // Four lists of two take eight nodes from the pool. Had a node been given back twice, two of
  // these lists could receive the same one, which would spoil a length or make two lists equal.
  for (int k = 0; k < 4; ++k) lists.push_back(list_of_items<spl::standard_sample_list>(given));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(spl::length_of(lists[k]), 2u) << k;
    for (int j = 0; j < k; ++j) EXPECT_NE(lists[j], lists[k]);
  }
  // A shallow clear fits here because all four lists hold the same two samples, which the vector
  // still owns.
  for (auto& l : lists) spl::shallow_clear(l);
}

TEST_F(RectangularGrids, TriangularGridsLeaveOutOneSampleMorePerList) {
  const std::vector<cvector> p = circle_points(first_slice());
  // A line meets the circle in two points, so a third sample has to repeat one. The order p0, p1,
  // p0 keeps samples 2 and 3 distinct, which the check on list 2 needs.
  standard_complex_solutions::solution_list three = list_of({p[0], p[1], p[0]});
  spl::standard_sample_list samples = spl::create(three, slices_of(first_slice()));
  spl::array_of_standard_sample_lists grid = rsg::triangular_create1(samples, 3);
  ASSERT_EQ(grid.last(), 3);
  // List i from 1 on leaves out the first i - 1 of the three samples: 3 - 0, 3 - 1 and 3 - 2
  // remain. List 0 is always the full given list.
  const natural want[] = {3, 3, 2, 1};
  for (integer i = 0; i <= 3; ++i) EXPECT_EQ(spl::length_of(grid(i)), want[i]) << i;
  // List i on the i-th root of unity; list 2, moved from the two points
  // of samples 2 and 3, holds both points of its slice.
  const cvector roots = rsg::standard_roots_of_unity(3);
  // No tolerance: the constant has to be the computed root itself, bit for bit.
  for (integer i = 1; i <= 3; ++i)
    EXPECT_EQ(cx((*sp::hyperplane_sections(spl::head_of(grid(i)))(1))(0)), cx(roots(i)));
  const std::vector<sp::standard_sample> tri2 = items_of(grid(2));
  // Both samples share one slice, so a path that ended in the other's point would satisfy every
  // residual check. Only their distance reveals that.
  EXPECT_GT(distance(sp::sample_point(tri2[0]).v, sp::sample_point(tri2[1]).v), 1.0e-3);
  for (integer i = 1; i <= 3; ++i)
    expect_on(grid(i), sp::hyperplane_sections(spl::head_of(grid(i))));
  EXPECT_LT(machine_slice_gap(slices_of(first_slice())), 1.0e-14);
  spl::deep_clear(grid);
  standard_complex_solutions::deep_clear(three);
}

TEST_F(RectangularGrids, MultiprecisionGridsRefineEveryList) {
  // The last argument is the size of the multiprecision numbers; the fractions checked below must
  // have at least this size.
  spl::array_of_multprec_sample_lists mpgrid = rsg::create1(witness, 2, 3);
  ASSERT_EQ(mpgrid.last(), 2);
  std::complex<double> constants[3];
  for (integer i = 0; i <= 2; ++i) {
    ASSERT_EQ(spl::length_of(mpgrid(i)), 2);
    const auto& c0 = (*sp::hyperplane_sections(spl::head_of(mpgrid(i)))(1))(0);
    constants[i] = to_complex(c0);
    EXPECT_GE(mfn::size_fraction(c0.re), 3);
    for (const sp::multprec_sample& s : items(mpgrid(i))) {
      // A multiprecision sample keeps a link to the standard sample it refines, and that one must
      // lie on its own standard slice.
      const cvector x = sp::sample_point(sp::original(s)).v;
      EXPECT_LT(std::abs(slice_value(*sp::hyperplane_sections(sp::original(s))(1), x)), 1e-10);
    }
  }
  // The slices of list 0 are those of the samples, exactly.
  const auto& c0 = (*sp::hyperplane_sections(spl::head_of(mpgrid(0)))(1))(0);
  // The double is converted without adding digits, so equality below means that the constant of
  // list 0 was extended by nothing but zeros.
  const multprec_complex_numbers::complex_number given = mct::create(first_slice()(0));
  EXPECT_TRUE(mfn::equal(c0.re, given.re) && mfn::equal(c0.im, given.im));
  for (integer i = 1; i <= 2; ++i) {
    const sp::standard_sample st = sp::original(spl::head_of(mpgrid(i)));
    EXPECT_NEAR(std::abs(cx((*sp::hyperplane_sections(st)(1))(0))), 1.0, 1.0e-14);
    // The multiprecision constants are compared by modulus and loosely, while the standard ones
    // above are held to 1.0e-14.
    EXPECT_LT(std::abs(std::abs(constants[i]) - 1.0), 1.0e-3);
  }
  // A modulus near 1 does not tell the roots apart, so this makes sure that lists 1 and 2 are on
  // different slices.
  EXPECT_NE(constants[1], constants[2]);
  // List 0 refines the caller's samples, which keep the link.
  EXPECT_EQ(sp::original(spl::head_of(mpgrid(0))), spl::head_of(witness));
  EXPECT_EQ(sp::refined(spl::head_of(witness)), spl::head_of(mpgrid(0)));
  EXPECT_LT(machine_slice_gap(slices_of(first_slice())), 1.0e-14);
  spl::deep_clear(mpgrid);

  spl::array_of_multprec_sample_lists tri = rsg::triangular_create1(witness, 3, 3);
  // Two samples on a grid up to index 3: list 2 leaves out one and list 3 leaves out both. A
  // triangular grid may thus end in empty lists, and that is not an error.
  const natural want[] = {2, 2, 1, 0};
  for (integer i = 0; i <= 3; ++i) EXPECT_EQ(spl::length_of(tri(i)), want[i]) << i;
  EXPECT_LT(machine_slice_gap(slices_of(first_slice())), 1.0e-14);
  spl::deep_clear(tri);
}

// A witness set of the circle on a slice of real coefficients: the
// multiprecision list 0 lies on that slice, its imaginary parts exactly 0,
// and its points are refined there to the working precision.
TEST_F(RectangularGrids, RealSlicesStayRealInMultiprecision) {
  // Index 0 is the constant, 1 and 2 belong to the unknowns of the circle, and 3 to the slack
  // variable of the embedding.
  const cvector real(0, {{0.2, 0.0}, {0.9, 0.0}, {-0.4, 0.0}, {0.5, 0.0}});
  // The machine must be set up for this slice before any sampling, since paths start from its
  // slices and the new points lie on the real one. The refiner is tuned after that, for the same
  // size 3.
  sm::initialize(embedded_circle(real), original(circle_equation), 1, 3);
  sm::default_tune_refiner(3);
  standard_complex_solutions::solution_list on_real = list_of(circle_points(real));
  spl::standard_sample_list samples = spl::create(on_real, slices_of(real));
  spl::array_of_multprec_sample_lists mpgrid = rsg::create1(samples, 2, 3);
  ASSERT_EQ(spl::length_of(mpgrid(0)), 2);
  for (const sp::multprec_sample& s : items(mpgrid(0))) {
    const auto& c = *sp::hyperplane_sections(s)(1);
    // Runs from the constant at index 0 through the slack coefficient. The given imaginary parts
    // are 0.0, so equality forces exact zeros in the extended ones.
    for (integer j = c.first(); j <= c.last(); ++j) {
      const multprec_complex_numbers::complex_number given = mct::create(real(j));
      EXPECT_TRUE(mfn::equal(c(j).re, given.re) && mfn::equal(c(j).im, given.im)) << j;
    }
    const auto& x = sp::sample_point(s);
    // A residual below 1.0e-20 is out of reach for double arithmetic at points of this size, so
    // passing shows that the refinement worked in multiprecision.
    EXPECT_LT(mfn::round(x.res), 1.0e-20);
    EXPECT_LT(mfn::round(x.err), 1.0e-10);
    // The point is rounded back to double for this test, hence the weaker bound.
    EXPECT_LT(std::abs(slice_value(real, multprec_complex_vector_tools::round(x.v))), 1.0e-14);
  }
  spl::deep_clear(mpgrid);
  spl::deep_clear(samples);
  standard_complex_solutions::deep_clear(on_real);
}

TEST_F(RectangularGrids, BothGridsPutTheRootsOfUnityInEveryConstant) {
  // This builder fills arrays supplied by the caller, whose index ranges must already run from 0
  // to the requested 2.
  spl::array_of_standard_sample_lists grid(0, 2);
  spl::array_of_multprec_sample_lists mpgrid(0, 2);
  rsg::create1(witness, 2, 3, grid, mpgrid);
  EXPECT_EQ(items_of(grid(0)), items_of(witness));
  for (integer i = 0; i <= 2; ++i) {
    ASSERT_EQ(spl::length_of(grid(i)), 2);
    ASSERT_EQ(spl::length_of(mpgrid(i)), 2);
    // The multiprecision list i refines the standard list i.
    EXPECT_EQ(sp::original(spl::head_of(mpgrid(i))), spl::head_of(grid(i)));
  }
  // List 2 sits on the last root of unity, which is 1. Its real part is exact because the cosine
  // of 2 pi rounds to 1.
  EXPECT_EQ((*sp::hyperplane_sections(spl::head_of(grid(2)))(1))(0).re, 1.0);
  EXPECT_NEAR(to_complex((*sp::hyperplane_sections(spl::head_of(mpgrid(1)))(1))(0)).real(), -1.0,
              1.0e-15);
  EXPECT_LT(machine_slice_gap(slices_of(first_slice())), 1.0e-14);
  spl::array_of_standard_sample_lists wrong(0, 1);
  // The standard array ends at 1 while lists up to 2 are asked for; the mismatch is refused with
  // an exception instead of a shorter grid.
  EXPECT_THROW(rsg::create1(witness, 2, 3, wrong, mpgrid), constraint_error);
  spl::deep_clear(mpgrid);
  for (integer i = 1; i <= 2; ++i) spl::deep_clear(grid(i));
}

TEST_F(RectangularGrids, ExtendedRandomLeavesTinyCoefficientsAsTheyAre) {
  // The entries straddle the bound 1.0e-12. The second has real and imaginary parts adding up to
  // 9.0e-13 and is kept; the third is exactly 1.0e-12 and is already extended. The zero must be
  // kept so that real or sparse slices do not pick up random digits.
  const cvector v(1, {{0.0, 0.0}, {5.0e-13, 4.0e-13}, {1.0e-12, 0.0}, {0.5, -0.25}});
  const multprec_complex_vectors::vector e = rsg::extended_random(v, 4);
  ASSERT_EQ(e.first(), 1);
  ASSERT_EQ(e.last(), 4);
  for (integer i = 1; i <= 2; ++i) {
    const multprec_complex_numbers::complex_number c = mct::create(v(i));
    EXPECT_TRUE(mfn::equal(e(i).re, c.re) && mfn::equal(e(i).im, c.im)) << i;
    // A kept entry is not lengthened either: its fraction has the size that plain conversion
    // gives, not the requested 4.
    EXPECT_EQ(mfn::size_fraction(e(i).re), mfn::size_fraction(c.re)) << i;
  }
  for (integer i = 3; i <= 4; ++i) {
    const multprec_complex_numbers::complex_number c = mct::create(v(i));
    EXPECT_EQ(mfn::size_fraction(e(i).re), 4) << i;
    EXPECT_FALSE(mfn::equal(e(i).re, c.re)) << i;  // random digits added
  }
  // Entry 1 is left null on purpose: a null vector has to come out null, not be read.
  standard_complex_vecvecs::vecvec vv(1, 2);
  vv(2) = std::make_shared<cvector>(v);
  const multprec_complex_vecvecs::vecvec ev = rsg::extended_random(vv, 4);
  EXPECT_FALSE(ev(1));
  ASSERT_TRUE(ev(2));
  EXPECT_EQ(mfn::size_fraction((*ev(2))(4).re), 4);
  // Without a sample there are no slices to start from, so an empty list raises an exception even
  // in the plain standard builder.
  EXPECT_THROW((void)rsg::create1(spl::standard_sample_list{}, 1),
               spl::lists_of_standard_samples::list_is_null);
}

// ---------------------------------------------------------------------------
// Diagnostics and geometry, for both kinds of samples.

template <class Sample>
class GridDiagnostics : public ::testing::Test {
 protected:
  using list = std::conditional_t<std::is_same_v<Sample, sp::standard_sample>,
                                  spl::standard_sample_list, spl::multprec_sample_list>;
  using grid_type = ranged_arrays::ranged_array<list>;

  // A sample at (x1, x2) with error err on a slice with constant c0.
  static Sample at(complex_number x1, complex_number x2, double err = 0.0,
                   complex_number c0 = {0.25, 0.0}) {
    // The sample is built in standard precision and then converted to the type under test, so both
    // types see the same coordinates.
    return as<Sample>(sample_at(cvector(1, {x1, x2}), err, one_slice(2, c0)));
  }
  static list of(std::vector<Sample> v) { return list_of_items<list>(v); }
  // Clears the lists of all grids handed out, so the tests leave clearing to the fixture. Lists
  // never filled are null and are passed here too.
  void TearDown() override {
    for (grid_type& g : grids)
      for (integer i = g.first(); i <= g.last(); ++i) spl::deep_clear(g(i));
  }
  // Hands out a grid of empty lists with indices 0 to m. A later call may make the vector grow and
  // move its elements, so a reference from an earlier call must not be used any more: the tests
  // finish with one grid before asking for the next.
  grid_type& grid(integer m) {
    grids.emplace_back(0, m);
    return grids.back();
  }
  std::vector<grid_type> grids;
};

using sample_types = ::testing::Types<sp::standard_sample, sp::multprec_sample>;
// Instantiates the whole suite once for standard and once for multiprecision samples.
TYPED_TEST_SUITE(GridDiagnostics, sample_types);

TYPED_TEST(GridDiagnostics, DistancesAreMaxNormsToTheNearestOtherSample) {
  auto& g = this->grid(1);
  // The size of a complex difference is the sum of the absolute real and imaginary parts: samples
  // 1 and 2 differ by 1 + sqrt(-1), which counts as 2, not as the square root of 2. Sample 3 is 3
  // away from both others, as the larger coordinate difference decides.
  g(0) = this->of({this->at({0, 0}, {0, 0}), this->at({1, 1}, {0, 0}), this->at({0, 0}, {3, 0})});
  g(1) = this->of({this->at({5, 0}, {0, 0}), this->at({5, 0}, {0, -1.5})});
  const auto d = rsg::distances(g);
  ASSERT_EQ(d.last_column(), 3);
  // Row 1 has just two samples, so its third place holds 1.0e50, a value so large that it never
  // wins the minimum.
  const double want[2][3] = {{2.0, 2.0, 3.0}, {1.5, 1.5, 1.0e50}};
  for (integer i = 0; i <= 1; ++i)
    for (integer j = 1; j <= 3; ++j) EXPECT_EQ(to_double(d(i, j)), want[i][j - 1]) << i << j;
  EXPECT_EQ(to_double(rsg::minimal_distance(g)), 1.5);
  // The position argument names the entry of the list to skip. Skipping 1, the head itself, leaves
  // distances 2 and 3; skipping 2 instead leaves the head in, at distance 0.
  EXPECT_EQ(to_double(rsg::distance(g(0), 1, spl::head_of(g(0)))), 2.0);
  EXPECT_EQ(to_double(rsg::distance(g(0), 2, spl::head_of(g(0)))), 0.0);  // itself
  // Alone in its list a sample is 1.0e50 away from anything.
  auto& single = this->grid(2);
  for (integer i = 0; i <= 2; ++i) single(i) = this->of({this->at({1.0 * i, 0}, {0, 0})});
  const auto ds = rsg::distances(single);
  for (integer i = 0; i <= 2; ++i) EXPECT_EQ(to_double(ds(i, 1)), 1.0e50);
  EXPECT_EQ(to_double(rsg::minimal_distance(single)), 1.0e50);
  // Position 1 is the list's sole entry, so nothing is left to measure. Position 2 skips nothing,
  // and the points (0, 0) and (1, 0) are 1 apart.
  EXPECT_EQ(to_double(rsg::distance(single(0), 1, spl::head_of(single(1)))), 1.0e50);
  EXPECT_EQ(to_double(rsg::distance(single(0), 2, spl::head_of(single(1)))), 1.0);
}

TYPED_TEST(GridDiagnostics, ErrorsPadShortListsWithZero) {
  auto& g = this->grid(2);
  g(0) = this->of({this->at({0, 0}, {1, 0}, 0.1), this->at({1, 0}, {0, 0}, 0.3)});
  g(1) = this->of({this->at({0, 0}, {1, 0}, 0.2)});
  g(2) = this->of({this->at({0, 0}, {1, 0}, 0.05), this->at({1, 0}, {0, 0}, 0.01),
                   this->at({2, 0}, {0, 0}, 9.0)});  // beyond len: not read
  // The first list fixes the number of columns, here 2. List 1 is padded with 0.0, and the third
  // sample of list 2 falls outside, which is why the maximum is 0.3 and not 9.0.
  const auto e = rsg::errors(g);
  ASSERT_EQ(e.first_row(), 0);
  ASSERT_EQ(e.last_row(), 2);
  ASSERT_EQ(e.last_column(), 2);
  EXPECT_EQ(to_double(e(1, 1)), 0.2);
  EXPECT_EQ(to_double(e(1, 2)), 0.0);
  EXPECT_EQ(to_double(e(2, 2)), 0.01);
  EXPECT_EQ(to_double(rsg::maximal_error(g)), 0.3);
  // An empty list after a non-empty first one is an error.
  auto& holed = this->grid(1);
  holed(0) = this->of({this->at({0, 0}, {1, 0})});
  // Padding applies to lists that are too short, not to null ones: a later empty list raises an
  // exception when the first list has samples.
  EXPECT_ANY_THROW((void)rsg::errors(holed));
  EXPECT_ANY_THROW((void)rsg::distances(holed));
}

TYPED_TEST(GridDiagnostics, AnEmptyFirstListHasNoErrorAndNoNearSamples) {
  auto& g = this->grid(1);
  // The samples here have error 0.7 and lie at distance 1, yet neither value may show up below:
  // the empty first list sets the number of columns to 0, so list 1 is not read.
  g(1) = this->of({this->at({0, 0}, {1, 0}, 0.7), this->at({1, 0}, {0, 0}, 0.7)});
  EXPECT_EQ(rsg::errors(g).last_column(), 0);
  EXPECT_EQ(to_double(rsg::maximal_error(g)), 0.0);
  EXPECT_EQ(to_double(rsg::minimal_distance(g)), 1.0e50);
}

TYPED_TEST(GridDiagnostics, ExtractionInterleavesTheLists) {
  auto& g = this->grid(2);
  for (integer i = 0; i <= 2; ++i)
    g(i) = this->of({this->at({10.0 * i + 1, 0}, {-10.0 * i - 1, 0}),
                     this->at({10.0 * i + 2, 0}, {-10.0 * i - 2, 0})});
  const auto v = rsg::extract_samples(g);
  ASSERT_EQ(v.first(), 1);
  ASSERT_EQ(v.last(), 6);
  // The samples are visited list by list as 1, 2, 11, 12, 21, 22. Placed on 1, 3, 5, 2, 4, 6 in
  // that order, 11 goes to position 5 and 12 to position 2.
  const double want[] = {1, 12, 2, 21, 11, 22};  // visits land on 1, 3, 5, 2, 4, 6
  for (integer k = 1; k <= 6; ++k) {
    ASSERT_TRUE(v(k)) << k;
    ASSERT_EQ(v(k)->last(), 2);
    EXPECT_EQ(to_complex((*v(k))(1)).real(), want[k - 1]) << k;
    EXPECT_EQ(to_complex((*v(k))(2)).real(), -want[k - 1]) << k;
  }
  // Fewer samples leave entries null.
  auto& few = this->grid(2);
  few(0) = this->of({this->at({1, 0}, {0, 0})});
  // One sample in the first of three lists fills position 1; the vector still has a place for the
  // other lists, and those stay null.
  const auto w = rsg::extract_samples(few);
  EXPECT_TRUE(w(1));
  EXPECT_FALSE(w(3));
}

TYPED_TEST(GridDiagnostics, AbscissaeReadTheFirstSlicesOfListsUpToI) {
  auto& g = this->grid(2);
  g(0) = this->of({this->at({0, 0}, {0, 0}, 0.0, {0.5, -1.0})});
  g(1) = this->of({this->at({0, 0}, {0, 0}, 0.0, {-2.0, 0.25})});
  const auto a = rsg::abscisses(g, 1);
  ASSERT_EQ(a.first(), 0);
  ASSERT_EQ(a.last(), 1);
  // The abscissa is the constant of the first slice with its sign reversed: 0.5 - sqrt(-1) becomes
  // -0.5 + sqrt(-1).
  EXPECT_EQ(to_complex(a(0)), std::complex<double>(-0.5, 1.0));
  EXPECT_EQ(to_complex(a(1)), std::complex<double>(2.0, -0.25));
  EXPECT_ANY_THROW((void)rsg::abscisses(g, 2));  // list 2 is empty
}

TYPED_TEST(GridDiagnostics, RotationsAreInvertedWithoutConjugation) {
  using vector = rsg::vector_t<TypeParam>;
  auto convert = [](const cvector& v) {
    if constexpr (std::is_same_v<vector, cvector>)
      return v;
    else
      return multprec_complex_vector_tools::create(v);
  };
  // The third entry is deliberately large: the expected values use v1 and v2 alone, so any use of
  // it would break them.
  const vector v = convert(cvector(1, {{0.3, -1.2}, {0.7, 0.4}, {5.0, 5.0}}));
  const vector x = convert(cvector(1, {{1.5, 0.25}, {-0.5, 2.0}}));
  const vector y = rsg::rotate_and_project(v, x);
  const std::complex<double> v1 = to_complex(v(1)), v2 = to_complex(v(2));
  const std::complex<double> x1 = to_complex(x(1)), x2 = to_complex(x(2));
  EXPECT_LT(std::abs(to_complex(y(1)) - (v1 * x1 + v2 * x2)), 1.0e-14);
  EXPECT_LT(std::abs(to_complex(y(2)) - (v2 * x1 - v1 * x2)), 1.0e-14);
  EXPECT_LT(std::abs(to_complex(rsg::rotate_and_project2(v, x)) - (v2 * x1 - v1 * x2)), 1e-14);
  // The map (x1, x2) to (v1 x1 + v2 x2, v2 x1 - v1 x2) applied twice multiplies by v1^2 + v2^2, so
  // undoing it means applying it again and dividing by that sum. Here the sum is -1.02 - 0.16
  // sqrt(-1); with conjugates it would be 2.18 and the inverse would be wrong. The sum must not
  // vanish.
  const vector back = rsg::inverse_rotate(v, y);
  EXPECT_LT(std::abs(to_complex(back(1)) - x1), 1.0e-14);
  EXPECT_LT(std::abs(to_complex(back(2)) - x2), 1.0e-14);

  auto& g = this->grid(1);
  g(0) = this->of({this->at({1.5, 0.25}, {-0.5, 2.0}), this->at({1, 0}, {1, 0})});
  g(1) = this->of({this->at({0, 1}, {2, 0})});
  // Rows run over the samples from 1 and columns over the lists from 0, the transpose of the
  // layout used for distances and errors. An entry is the second rotated coordinate, and places
  // without a sample hold 0.
  const auto r = rsg::rotate_samples(2, 1, v, g);
  ASSERT_EQ(r.first_row(), 1);
  ASSERT_EQ(r.last_row(), 2);
  ASSERT_EQ(r.first_column(), 0);
  ASSERT_EQ(r.last_column(), 1);
  EXPECT_LT(std::abs(to_complex(r(1, 0)) - (v2 * x1 - v1 * x2)), 1.0e-14);
  EXPECT_LT(std::abs(to_complex(r(1, 1)) - (v2 * std::complex<double>(0, 1) - v1 * 2.0)), 1e-14);
  EXPECT_EQ(to_complex(r(2, 1)), std::complex<double>(0, 0));  // list 1 is shorter
}

}  // namespace test_rectangular_sample_grids

namespace test_rectangular_sample_grids {

// A witness set of dimension k = 2 cut out by two quadrics: x3 = x1^2 and
// x4 = x2^2 in four unknowns (each twice, to make the system square),
// embedded with the slacks z1, z2 and the slices x3 = s1, x4 = s2 (with
// slack terms); its four witness points (+-sqrt(s1), +-sqrt(s2), s1, s2,
// 0, 0).
class TwoDimensionalSet : public ::testing::Test {
 protected:
  using cd = std::complex<double>;
  void SetUp() override {
    sm::initialise();
    continuation_parameters::initialise();
    // A fixed seed makes the random choices, and with them the paths, the same in each run.
    standard_random_numbers::set_seed(20);
    const complex_number g[4][2] = {{{0.3, -0.7}, {0.8, 0.1}},
                                    {{-0.5, 0.4}, {0.2, 0.9}},
                                    {{0.6, 0.6}, {-0.9, 0.2}},
                                    {{0.1, -0.8}, {0.7, 0.3}}};
    // Both constants have modulus 1 (0.36 + 0.64 and 0.0784 + 0.9216), so the square roots are
    // nonzero and the four points are well apart.
    const complex_number s1{0.6, 0.8}, s2{-0.28, 0.96};
    slices = standard_complex_vecvecs::vecvec(1, 2);
    // Index 0 holds the constant, 1 to 4 the unknowns, and 5 and 6 the slacks. At zero slacks this
    // reads x3 - s1 = 0.
    slices(1) = std::make_shared<cvector>(
        0, std::initializer_list<complex_number>{
               {-s1.re, -s1.im}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0.1, -0.2}, {-0.3, 0.4}});
    slices(2) = std::make_shared<cvector>(
        0, std::initializer_list<complex_number>{
               {-s2.re, -s2.im}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {0.4, 0.3}, {0.6, -0.5}});
    standard_complex_poly_systems::poly_sys p(1, 6), original(1, 4);
    for (int i = 0; i < 4; ++i) {
      // Equations 1 and 3 are x1^2 - x3, equations 2 and 4 are x2^2 - x4. The repeated ones differ
      // in their slack multipliers from g, without which the embedded system would be singular.
      const bool first = i % 2 == 0;
      const std::vector<natural> sq =
          first ? std::vector<natural>{2, 0, 0, 0, 0, 0} : std::vector<natural>{0, 2, 0, 0, 0, 0};
      const std::vector<natural> lin =
          first ? std::vector<natural>{0, 0, 1, 0, 0, 0} : std::vector<natural>{0, 0, 0, 1, 0, 0};
      p(i + 1) = poly_of({{{1, 0}, sq},
                          {{-1, 0}, lin},
                          {g[i][0], {0, 0, 0, 0, 1, 0}},
                          {g[i][1], {0, 0, 0, 0, 0, 1}}});
      original(i + 1) = poly_of(
          {{{1, 0}, {sq.begin(), sq.begin() + 4}}, {{-1, 0}, {lin.begin(), lin.begin() + 4}}});
    }
    for (integer j = 1; j <= 2; ++j) {
      const cvector& c = *slices(j);
      // Writes slice j as equation 4 + j. The terms for x1 and x2 are left out because both slices
      // have zeros there; a slice with such coefficients would need them, or system and slices
      // would disagree.
      p(4 + j) = poly_of({{c(3), {0, 0, 1, 0, 0, 0}},
                          {c(4), {0, 0, 0, 1, 0, 0}},
                          {c(5), {0, 0, 0, 0, 1, 0}},
                          {c(6), {0, 0, 0, 0, 0, 1}},
                          {c(0), {0, 0, 0, 0, 0, 0}}});
    }
    // Kept because the trace grid of the monodromy breakup takes the embedded system itself, not a
    // sample list.
    embedded = p;
    sm::initialize(p, standard_to_multprec_convertors::convert(original), 2, 2);
    sm::default_tune_sampler(2);
    sm::default_tune_refiner();
    sm::default_tune_refiner(2);
    const cd r1 = std::sqrt(cx(s1)), r2 = std::sqrt(cx(s2));
    std::vector<cvector> points;
    // The slacks are zero at a witness point, so each combination of signs solves the four
    // quadrics and both slices.
    for (const cd x1 : {r1, -r1})
      for (const cd x2 : {r2, -r2}) points.push_back(cvector(1, {qx(x1), qx(x2), s1, s2, {}, {}}));
    sols = list_of(points);
    witness = spl::create(sols, slices);
  }
  void TearDown() override {
    spl::deep_clear(witness);
    standard_complex_solutions::deep_clear(sols);
    // The machine, the continuation parameters and the random numbers are global state; resetting
    // them keeps this set from leaking into later tests.
    sm::initialise();
    continuation_parameters::initialise();
    standard_random_numbers::initialise();
  }
  standard_complex_vecvecs::vecvec slices;
  standard_complex_poly_systems::poly_sys embedded;
  standard_complex_solutions::solution_list sols;
  spl::standard_sample_list witness;
};

TEST_F(TwoDimensionalSet, EveryBuilderMovesTheFirstOfTwoSlices) {
  spl::array_of_standard_sample_lists grid = rsg::create1(witness, 2);
  ASSERT_EQ(grid.last(), 2);
  for (integer i = 1; i <= 2; ++i) {
    ASSERT_EQ(spl::length_of(grid(i)), 4);
    const sp::standard_sample s = spl::head_of(grid(i));
    const standard_complex_vecvecs::vecvec& hyp = sp::hyperplane_sections(s);
    ASSERT_EQ(hyp.last(), 2);
    // With two slices, only the first constant is replaced. The second must match the given one
    // exactly.
    EXPECT_EQ(cx((*hyp(2))(0)), cx((*slices(2))(0)));  // the second slice stays
    const cvector x = sp::sample_point(s).v;
    for (integer j = 1; j <= 2; ++j) EXPECT_LT(std::abs(slice_value(*hyp(j), x)), 1.0e-10);
  }
  EXPECT_LT(rsg::maximal_error(grid), 1.0e-10);
  // All residuals would still be small if two of the four paths had met in one point; a minimal
  // distance above 0.1 rules that out.
  EXPECT_GT(rsg::minimal_distance(grid), 0.1);
  spl::deep_clear(grid);
  // The trace grid of the monodromy breakup, silent and reporting.
  for (const bool report : {false, true}) {
    text_files::file_type f;
    text_files::create_string(f);
    // The reporting variant writes to a file held in a string. Both variants have to give the same
    // shape of grid: three lists of four samples.
    spl::array_of_standard_sample_lists tg =
        report ? monodromy_component_breakup::create(f, embedded, sols, 2)
               : monodromy_component_breakup::create(embedded, sols, 2);
    ASSERT_EQ(tg.last(), 2);
    for (integer i = 0; i <= 2; ++i) EXPECT_EQ(spl::length_of(tg(i)), 4) << i;
    spl::deep_clear(tg);
  }
  spl::array_of_standard_sample_lists tri = rsg::triangular_create1(witness, 2);
  // List 2 is the first to leave out a sample, so the lengths are 4, 4 and 4 - 1.
  const natural lengths[] = {4, 4, 3};
  for (integer i = 0; i <= 2; ++i) EXPECT_EQ(spl::length_of(tri(i)), lengths[i]) << i;
  spl::deep_clear(tri);
  spl::array_of_multprec_sample_lists mpgrid = rsg::create1(witness, 2, 2);
  for (integer i = 0; i <= 2; ++i) EXPECT_EQ(spl::length_of(mpgrid(i)), 4) << i;
  spl::deep_clear(mpgrid);
  spl::array_of_standard_sample_lists both(0, 2);
  spl::array_of_multprec_sample_lists mpboth(0, 2);
  rsg::create1(witness, 2, 2, both, mpboth);
  for (integer i = 0; i <= 2; ++i) EXPECT_EQ(spl::length_of(mpboth(i)), 4) << i;
  spl::deep_clear(both);
  spl::deep_clear(mpboth);
}

}  // namespace test_rectangular_sample_grids

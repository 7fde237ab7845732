// The monodromy breakup: the linear trace test of groups of points on hand
// made trace grids, one loop's bookkeeping on hand made lists, and the
// breakup of witness sets of plane curves moved by the sampling machine.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "components/monodromy_component_breakup.hpp"
#include "components/monodromy_partitions.hpp"
#include "components/sample_point_lists.hpp"
#include "components/sampling_machine.hpp"
#include "components/witness_sets.hpp"
#include "components/witness_sets_io.hpp"
#include "factor_test_helpers.hpp"
#include "witness_test_helpers.hpp"

namespace test_monodromy_component_breakup {

using namespace factor_test;
namespace mcb = monodromy_component_breakup;
using text_capture::written;
using labels_t = std::vector<natural>;

// A group passes only if its trace difference lies strictly below the tolerance. The one point
// grid gives a difference of exactly 1.0e-8, which is then passed back as the tolerance.
TEST(MonodromyCertification, TheToleranceItselfFails) {
  const grid_type g = one_point_grid(1.0e-8);
  const double diff = mcb::trace_sum_difference(labels({1}), g);
  // Exact equality is asserted because the checks below reuse diff as the tolerance and sit right
  // on the boundary.
  ASSERT_EQ(diff, 1.0e-8);
  EXPECT_FALSE(mcb::certify_factor(diff, labels({1}), g));
  // nextafter gives the smallest double above diff, so the least possible increase of the
  // tolerance turns the failure into a pass.
  EXPECT_TRUE(mcb::certify_factor(std::nextafter(diff, 1.0), labels({1}), g));
  EXPECT_EQ(written([&](text_files::file_type& f) {
              (void)mcb::certify_factor(f, diff, labels({1}), g);
            }),
            "calculated sum at samples :  1.00000000000000E-08  -0.00000000000000E+00\n"
            "value at the linear trace :  0.00000000000000E+00  -0.00000000000000E+00\n"
            "The witness points 1 do not define a factor.\n");
}

// Points 1 and 3 share one circle and points 2 and 4 the other, so {1, 3} passes while {2} alone
// fails.
TEST(MonodromyCertification, StopsAtTheFirstFailingGroup) {
  const grid_type g = trace_grid(
      {{circle(0.0, 0.0), 0}, {circle(3.0, 1.0), 0}, {circle(0.0, 0.0), 1}, {circle(3.0, 1.0), 1}});
  // Slot 2 is never filled, and the groups after it are still reached, so an empty slot is passed
  // over and does not count as a failure.
  mcb::vecvec deco(1, 4);
  deco(1) = std::make_shared<natural_vector>(labels({1, 3}));
  deco(3) = std::make_shared<natural_vector>(labels({2}));
  deco(4) = std::make_shared<natural_vector>(labels({4}));
  bool res = true;
  const std::string report =
      written([&](text_files::file_type& f) { res = mcb::is_factorization(f, 1.0e-8, deco, g); });
  EXPECT_FALSE(res);
  EXPECT_FALSE(mcb::is_factorization(1.0e-8, deco, g));
  EXPECT_NE(report.find("The witness points 1 3 define a factor.\n"), std::string::npos);
  EXPECT_NE(report.find("The witness points 2 do not define a factor.\n"
                        "The factorization cannot be certified.\n"),
            std::string::npos)
      << report;
  // The walk ends at the failing slot 3, so the group in slot 4 must leave no trace in the report.
  EXPECT_EQ(report.find("The witness points 4"), std::string::npos);
  // Joining 2 and 4 completes the second circle. Slot 4 is emptied so that point 4 does not appear
  // in two groups.
  deco(3) = std::make_shared<natural_vector>(labels({2, 4}));
  deco(4) = nullptr;
  EXPECT_TRUE(mcb::is_factorization(1.0e-8, deco, g));
  // The index range 1 to 0 holds no groups, so nothing can fail and the result is true.
  EXPECT_TRUE(mcb::is_factorization(1.0e-8, mcb::vecvec(1, 0), g));
}

// Samples at the points (x1, x2) on one slice.
spl::standard_sample_list list_at(const std::vector<std::pair<double, double>>& pts) {
  // All samples share this slice with coefficients 1, 1, 1. The points need not lie on it: (1, 2)
  // gives 1 + 1 + 2 = 4, not 0.
  standard_complex_vecvecs::vecvec hyp(1, 1);
  hyp(1) =
      std::make_shared<cvector>(0, std::initializer_list<complex_number>{{1, 0}, {1, 0}, {1, 0}});
  spl::standard_sample_list first, last;
  for (const auto& p : pts) {
    standard_complex_solutions::solution s(2);
    s.v(1) = {p.first, 0.0};
    s.v(2) = {p.second, 0.0};
    // Appending at the tail keeps the order of pts, so the position of a point in the braces is
    // its label in the tests.
    spl::append(first, last, sample_points::create(s, hyp));
  }
  return first;
}

// A key is the product of v with the point's coordinates. With v = (1, i), the point (3, -1) has
// key 3 - i, hence the parts 3 and -1 below.
TEST(MonodromyUpdate, KeysAndTheFirstOfTwoMatches) {
  const cvector v(1, {{1.0, 0.0}, {0.0, 1.0}});
  spl::standard_sample_list ref = list_at({{1.0, 2.0}, {3.0, -1.0}, {0.5, 0.5}});
  const cvector rk = mcb::keys(v, 3, ref);
  EXPECT_EQ(rk(2).re, 3.0);
  EXPECT_EQ(rk(2).im, -1.0);
  // Asking for more keys than the list has samples raises constraint_error.
  EXPECT_THROW((void)mcb::keys(v, 4, ref), constraint_error);
  // Points 1 and 2 both come back as point 2, point 3 as nothing known.
  spl::standard_sample_list back = list_at({{3.0, -1.0}, {3.0 + 1e-12, -1.0}, {9.0, 9.0}});
  // Starts with three groups of one point each, which is why nf starts at 3.
  mcb::link_to_vecvec deco = monodromy_partitions::init_factors(3);
  natural nf = 3, cnt = 0, loops = 0;
  const std::string report = written([&](text_files::file_type& f) {
    mcb::update(f, deco, nf, cnt, loops, 1.0e-8, rk, v, 3, back);
  });
  // Entry i of the permutation is the returned point whose key matches reference key i, or 0 if
  // there is none. Returned points 1 and 2 both match key 2 within 1.0e-8, and the first one wins,
  // giving 0 1 0. That links 1 with 2 and leaves 3 alone.
  EXPECT_EQ(report,
            "Monodromy Permutation #1 :  0 1 0\n"
            "Current factorization : \n2\n2 :  1 2\n1 :  3\n"
            "Drop in #factors : 3 -> 2  count : 0\n");
  EXPECT_EQ(nf, 2);
  EXPECT_EQ(loops, 1);
  // Handing back the reference points themselves gives the identity, which merges nothing: nf
  // stays 2 and cnt, the count of loops without a drop, goes to 1. This overload writes no report
  // but keeps the same books.
  mcb::update(deco, nf, cnt, loops, 1.0e-8, rk, v, 3, ref);
  EXPECT_EQ(nf, 2);
  EXPECT_EQ(cnt, 1);
  EXPECT_EQ(loops, 2);
  spl::deep_clear(ref);
  spl::deep_clear(back);
}

// Tests call load first, which fills ws, and then breakup, which builds the grid from ws, factors
// it and returns the groups. The report comes back through the argument and the verdict through
// certified.
class MonodromyBreakup : public WitnessSetOfACurve {
 protected:
  // The breakup of the loaded witness set, its report and its loops.
  std::vector<labels_t> breakup(std::string& report) {
    grid = mcb::create(*ws.lp, ws.sols, ws.k);
    mcb::link_to_vecvec deco;
    report =
        written([&](text_files::file_type& f) { deco = mcb::factor(f, ws.k, grid, certified); });
    return groups_of(*deco);
  }
  // The grid is released here, before the base class tears down its own part, so tests that assign
  // grid need not clear it.
  void TearDown() override {
    spl::deep_clear(grid);
    WitnessSetOfACurve::TearDown();
  }
  grid_type grid;
  // Starts as false, so a test that expects true shows that factor has set it.
  bool certified = false;
};

// A single point cannot be merged any further, yet one loop is still made and reported, and no
// second one.
TEST_F(MonodromyBreakup, OnePointMakesOneLoop) {
  load("x1 + x2 - 1;", 84);
  std::string report;
  EXPECT_EQ(breakup(report), (std::vector<labels_t>{{1}}));
  EXPECT_NE(report.find("Monodromy Permutation #1 :  1\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Number of monodromy loops : 1\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("Monodromy Permutation #2"), std::string::npos);
}

TEST_F(MonodromyBreakup, TheCircleIsOneFactor) {
  load("x1^2 + x2^2 - 1;", 84);
  std::string report;
  EXPECT_EQ(breakup(report), (std::vector<labels_t>{{1, 2}}));
  // rfind with start position 0 can match only at the beginning, so the result 0 means that the
  // report opens with this text.
  EXPECT_EQ(masked(report).rfind("\nMONODROMY GROUP BREAKS UP INTO IRREDUCIBLE COMPONENTS\n\n"
                                 "Monodromy Permutation #1 : ",
                                 0),
            0u)
      << report;
  const std::string tail = "\n\n" + timing_block("Monodromy Factorization") + "\n";
  EXPECT_EQ(masked(report).substr(masked(report).size() - tail.size()), tail);
}

// Each line meets the slice in one point, so no loop can join the two. The trace test accepts both
// single points after the first loop, which ends the search.
TEST_F(MonodromyBreakup, TwoLinesAreCertifiedAfterTheFirstLoop) {
  load("(x1 + x2 - 1)*(x1 - x2 + 2);", 84);
  std::string report;
  EXPECT_EQ(breakup(report), (std::vector<labels_t>{{1}, {2}}));
  EXPECT_NE(report.find("The witness points 1 define a factor.\n"
                        "calculated sum at samples : "),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("The witness points 2 define a factor.\nThe factorization is certified.\n"
                        "Number of monodromy loops : 1\n"),
            std::string::npos)
      << report;
}

TEST_F(MonodromyBreakup, SilentFormGivesTheSameGroups) {
  load("(x1 + x2 - 1)*(x1 - x2 + 2);", 84);
  grid = mcb::create(*ws.lp, ws.sols, ws.k);
  // A local flag, separate from the fixture's, receives the verdict of the overload that takes no
  // file.
  bool silent_certified = false;
  EXPECT_EQ(groups_of(*mcb::factor(ws.k, grid, silent_certified)),
            (std::vector<labels_t>{{1}, {2}}));
  EXPECT_TRUE(silent_certified);
}

TEST_F(MonodromyBreakup, TheCertifiedFlagFollowsTheTraceTest) {
  load("(x1 + x2 - 1)*(x1 - x2 + 2);", 84);
  std::string report;
  (void)breakup(report);
  EXPECT_TRUE(certified);
  EXPECT_NE(report.find("The factorization is certified."), std::string::npos);
}

// The sphere x^2 + y^2 + z^2 = 1 cut by the cylinder x^2 + y^2 = 1/2: the
// two circles z = +-1/sqrt(2), each of degree 2. Its witness set on one
// random slice, the points solved for by hand.
void load_sphere_and_cylinder(witness_set& ws, integer seed) {
  sampling_machine::initialise();
  continuation_parameters::initialise();
  // The seed is set before the embedding, so that each seed gives its own repeatable slice.
  standard_random_numbers::set_seed(seed);
  const auto p =
      witness_test::system_in({"x", "y", "z"}, 3, "x^2 + y^2 + z^2 - 1; x^2 + y^2 - 0.5; z;");
  ws.lp = std::make_shared<standard_complex_poly_systems::poly_sys>(
      witness_sets::embed_with_dummies(p, 1));
  ws.k = 1;
  witness_sets_io::add_embed_symbols(1);
  const auto hyp = witness_sets::slices(*ws.lp, 1);
  // Entry 0 is the constant and entries 1 to 3 belong to x, y and z, so the slice is h0 + h1 x +
  // h2 y + h3 z = 0.
  const cvector& h = *hyp(1);
  const cd h0(h(0).re, h(0).im), h1(h(1).re, h(1).im), h2(h(2).re, h(2).im), h3(h(3).re, h(3).im);
  standard_complex_solutions::solution_list last;
  for (const double z : {std::sqrt(0.5), -std::sqrt(0.5)}) {
    // h1 x + h2 y = r and x^2 + y^2 = 1/2.
    const cd r = -(h0 + h3 * z);
    // Putting x = (r - h2 y) / h1 into x^2 + y^2 = 1/2 gives a y^2 + b y + c = 0. For h1 = h2 = 1
    // and r = 0 this is a = 2, b = 0, c = -0.5, so s = 2, y = +-0.5 and x = -+0.5. The division
    // needs h1 to be nonzero.
    const cd a = h2 * h2 / (h1 * h1) + 1.0, b = -2.0 * r * h2 / (h1 * h1),
             c = r * r / (h1 * h1) - 0.5;
    // The root is taken in complex numbers, as the slice is complex. The other branch would only
    // swap the two points of a circle.
    const cd s = std::sqrt(b * b - 4.0 * a * c);
    for (const cd y : {(-b + s) / (2.0 * a), (-b - s) / (2.0 * a)}) {
      const cd x = (r - h2 * y) / h1;
      standard_complex_solutions::solution sol(4);
      sol.t = {0.0, 0.0};
      sol.m = 1;
      sol.v(1) = {x.real(), x.imag()};
      sol.v(2) = {y.real(), y.imag()};
      sol.v(3) = {z, 0.0};
      // The fourth coordinate belongs to the variable added by the embedding and is zero at a
      // witness point.
      sol.v(4) = {0.0, 0.0};
      standard_complex_solutions::append(ws.sols, last, sol);
    }
  }
  // The machine is set up with the system just built, so this has to be repeated for every seed,
  // after ws.lp is replaced.
  sampling_machine::initialize(*ws.lp);
  sampling_machine::default_tune_sampler(2);
  sampling_machine::default_tune_refiner();
}

TEST_F(MonodromyBreakup, SphereAndCylinderIsTwoCirclesOrFlaggedUncertified) {
  // Points 1, 2 lie on the upper circle, 3, 4 on the lower one.
  natural right = 0;
  for (integer seed = 1; seed <= 20; ++seed) {
    load_sphere_and_cylinder(ws, seed);
    grid = mcb::create(*ws.lp, ws.sols, ws.k);
    bool ok = false;
    const std::vector<labels_t> groups = groups_of(*mcb::factor(ws.k, grid, ok));
    // The groups are compared only when the breakup claims to be certified: a seed may end
    // uncertified, but never certified with wrong groups.
    if (ok) {
      EXPECT_EQ(groups, (std::vector<labels_t>{{1, 2}, {3, 4}})) << "seed " << seed;
      ++right;
    }
    spl::deep_clear(grid);
    // The loader appends to ws.sols with a fresh tail, so the list must be empty again before the
    // next seed.
    standard_complex_solutions::deep_clear(ws.sols);
  }
  // At least half of the seeds must be certified. Without this bound the test would pass even if
  // no seed ever reached the comparison above.
  EXPECT_GE(right, 10u);
  std::cout << "certified (and right): " << right << " of 20 seeds\n";
}

}  // namespace test_monodromy_component_breakup

// Roots of high multiplicity through the silent black-box solve: the
// paths that stop short of t = 1 at them, or split them into a singular
// and a regular end point, are wound around t = 1, and each root is one
// record at t = 1 with its multiplicity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "black_box/black_box_solvers.hpp"
#include "black_box/end_point_checks.hpp"
#include "black_box/winding_end_games.hpp"
#include "black_box_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"

namespace test_winding_end_games {

using namespace black_box_test;
namespace cp = quellix::continuation_parameters;
namespace scs = quellix::standard_complex_solutions;

class WindingEndGames : public fresh_continuation_state {};

// The roots of the silent solve of p from the seed.
std::vector<solution> solved(const poly_sys& p, int seed) {
  cp::initialise();
  quellix::standard_random_numbers::set_seed(seed);
  natural rc = 0;
  solution_list sols;
  quellix::black_box_solvers::solve(p, rc, sols);
  std::vector<solution> roots = records(sols);
  scs::deep_clear(sols);
  return roots;
}

// The coefficients, lowest degree first, of (x + a)^k (x + b)^l.
std::vector<double> product_of_powers(double a, int k, double b, int l) {
  std::vector<double> c{1.0};
  const auto times = [&](double r) {
    std::vector<double> n(c.size() + 1, 0.0);
    for (std::size_t i = 0; i < c.size(); ++i) {
      n[i] += r * c[i];
      n[i + 1] += c[i];
    }
    c = n;
  };
  for (int i = 0; i < k; ++i) times(a);
  for (int i = 0; i < l; ++i) times(b);
  return c;
}

// x1*x2 - 1 and the polynomial in x1 with the coefficients c, written out.
poly_sys with_hyperbola(const std::vector<double>& c) {
  std::string text = "x1*x2 - 1; ";
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] == 0.0) continue;
    text +=
        (c[i] < 0.0 ? " - " : " + ") + std::to_string(std::fabs(c[i])) + "*x1^" + std::to_string(i);
  }
  return system_of(2, 2, text + ";");
}

bool at(const solution& s, double x, double y, double tol) {
  return std::abs(cplx(s.v(1).re, s.v(1).im) - x) < tol &&
         std::abs(cplx(s.v(2).re, s.v(2).im) - y) < tol;
}

bool at_target(const solution& s) { return s.t.re == 1.0 && s.t.im == 0.0; }

// (x + 1)^k with x y = 1: one root (-1, -1) of multiplicity k, whose paths
// stop short of t = 1 without the winding end game; on seed 49 (k = 6) the
// deflation moved the root found by the circles 3e-3 off, on seed 33
// (k = 8) the average of one circle, 2e-8 off, left a residual above the
// refiner's tolerance. On the others a branch point near t = 1 splits the
// paths into cycles whose averages lie off the root (k = 5 on seed 43; six
// paths as cycles of five and one, then of three, on seed 187; eight as
// cycles of three, three, one and one on seed 63, no record at all on 93).
TEST_F(WindingEndGames, OneRootOfMultiplicityFiveSixOrEightIsOneRecordAtTheTarget) {
  const std::vector<std::pair<int, int>> cases{{5, 43}, {6, 11}, {6, 12}, {6, 49}, {6, 187},
                                               {8, 11}, {8, 12}, {8, 33}, {8, 63}, {8, 93}};
  for (const auto& [k, seed] : cases) {
    const std::vector<solution> roots =
        solved(with_hyperbola(product_of_powers(1.0, k, 0.0, 0)), seed);
    EXPECT_EQ(roots.size(), 1u) << "k " << k << " seed " << seed;
    if (roots.size() != 1) continue;
    EXPECT_EQ(roots[0].m, k) << "k " << k << " seed " << seed;
    EXPECT_TRUE(at_target(roots[0])) << "k " << k << " seed " << seed;
    EXPECT_TRUE(at(roots[0], -1.0, -1.0, 1.0E-6)) << "k " << k << " seed " << seed;
  }
}

// (x + 1)^4 (x - 2)^4 with x y = 1: two roots of multiplicity 4, each one
// record.
TEST_F(WindingEndGames, TwoRootsOfMultiplicityFourAreTwoRecords) {
  const std::vector<solution> roots =
      solved(with_hyperbola(product_of_powers(1.0, 4, -2.0, 4)), 1215);
  ASSERT_EQ(roots.size(), 2u);
  int near_minus_one = 0, near_two = 0;
  for (const solution& s : roots) {
    EXPECT_EQ(s.m, 4);
    EXPECT_TRUE(at_target(s));
    near_minus_one += at(s, -1.0, -1.0, 1.0E-6) ? 1 : 0;
    near_two += at(s, 2.0, 0.5, 1.0E-6) ? 1 : 0;
  }
  EXPECT_EQ(near_minus_one, 1);
  EXPECT_EQ(near_two, 1);
}

// (x + 1)^6 (x - 2)^6 with x y = 1: two roots of multiplicity 6, each one
// record at t = 1, on seeds where the circles found both roots and the
// refinement lost or moved one: the deflation and Newton's method stepped
// far off it (seeds 2 and 14), or its circles came apart into a cycle of
// five and a path that meets the root only at t = 1 (21 and 49), or
// closed early, after three turns of a cycle of six (109).
TEST_F(WindingEndGames, TwoRootsOfMultiplicitySixAreTwoRecordsAtTheTarget) {
  const poly_sys p = with_hyperbola(product_of_powers(1.0, 6, -2.0, 6));
  for (const int seed : {2, 14, 21, 49, 109}) {
    const std::vector<solution> roots = solved(p, seed);
    ASSERT_EQ(roots.size(), 2u) << "seed " << seed;
    int near_minus_one = 0, near_two = 0;
    for (const solution& s : roots) {
      EXPECT_EQ(s.m, 6) << "seed " << seed;
      EXPECT_TRUE(at_target(s)) << "seed " << seed;
      near_minus_one += at(s, -1.0, -1.0, 1.0E-6) ? 1 : 0;
      near_two += at(s, 2.0, 0.5, 1.0E-6) ? 1 : 0;
    }
    EXPECT_EQ(near_minus_one, 1) << "seed " << seed;
    EXPECT_EQ(near_two, 1) << "seed " << seed;
  }
}

// The seeds 1 to 200, and seeds where both paths of the double root ended
// at regular-looking points, one refined to the root and the other held
// a little off it as a simple root.
std::vector<int> tangent_seeds() {
  std::vector<int> seeds;
  for (int seed = 1; seed <= 200; ++seed) seeds.push_back(seed);
  for (const int seed : {251, 661, 807}) seeds.push_back(seed);
  return seeds;
}

// A parabola tangent to a circle at (1, 1) and meeting it at (0, 2) and
// (2, 2): over many gammas the double root is one record with m = 2.
TEST_F(WindingEndGames, TheTangentPointIsOneDoubleRootForEveryGamma) {
  const poly_sys p = system_of(2, 2, "x1^2 - 2*x1 - x2 + 2; x1^2 - 2*x1 + x2^2 - 4*x2 + 4;");
  for (const int seed : tangent_seeds()) {
    const std::vector<solution> roots = solved(p, seed);
    int double_roots = 0, others = 0;
    for (const solution& s : roots) {
      if (at(s, 1.0, 1.0, 1.0E-3)) {
        double_roots += s.m == 2 ? 1 : 0;
        others += s.m == 2 ? 0 : 1;
      }
    }
    EXPECT_EQ(double_roots, 1) << "seed " << seed;
    EXPECT_EQ(others, 0) << "seed " << seed;
    EXPECT_EQ(roots.size(), 3u) << "seed " << seed;
  }
}

// x1 (x1 + x2) = 0 and (x2 - 1)^6 + x1 = 0: the root (0, 1) of
// multiplicity 6, on the stable road (x1 = 0), whose paths it does not
// wind, and six simple roots with x1 = -x2. The six end points at the
// root, each alone at a singular point for the refiner, are one record.
TEST_F(WindingEndGames, ACrowdOfSingularEndPointsOnTheStableRoadIsOneRecord) {
  const poly_sys p =
      system_of(2, 2, "x1^2 + x1*x2; x2^6 - 6*x2^5 + 15*x2^4 - 20*x2^3 + 15*x2^2 - 6*x2 + 1 + x1;");
  for (const int seed : {1, 2, 3}) {
    const std::vector<solution> roots = solved(p, seed);
    ASSERT_EQ(roots.size(), 7u) << "seed " << seed;
    int multiple = 0, simple = 0;
    for (const solution& s : roots) {
      EXPECT_TRUE(at_target(s)) << "seed " << seed;
      if (at(s, 0.0, 1.0, 1.0E-3))
        multiple += s.m == 6 ? 1 : 100;
      else
        simple += s.m == 1 ? 1 : 100;
    }
    EXPECT_EQ(multiple, 1) << "seed " << seed;
    EXPECT_EQ(simple, 6) << "seed " << seed;
  }
}

namespace epc = quellix::end_point_checks;
namespace rp = quellix::road_paths;
using quellix::increment_and_fix_continuation::path_class;

// The paths of (x + 1)^6 with x y = 1 from the twelve start solutions of
// x1^2 - 1, x2^6 - 1, those that end near the 6-fold root a cluster of
// singular end points: the winding end game under budgets from far too
// small to ample takes no more steps than its budget (its circles, which
// may run for a hundred thousand iterations, and its tracks to each radius
// held to each path's share of what the budget has left), and with enough
// of it settles the root.
TEST_F(WindingEndGames, TheCirclesStayWithinTheBudget) {
  const poly_sys p = with_hyperbola(product_of_powers(1.0, 6, 0.0, 0));
  const poly_sys q = system_of(2, 2, "x1^2 - 1; x2^6 - 1;");
  const complex_number gamma{0.6, 0.8};
  const double pi = std::acos(-1.0);
  std::vector<solution> starts;
  for (const double a : {1.0, -1.0})
    for (int b = 0; b < 6; ++b) starts.push_back(start_point({a, std::polar(1.0, pi * b / 3.0)}));
  for (const std::uint64_t budget : {20, 200, 2000, 200000}) {
    SCOPED_TRACE("budget " + std::to_string(budget));
    cp::initialise();
    solution_list sols = list_of(starts);
    std::vector<path_class> classes;
    {
      const rp::homotopy_scope h(p, q, gamma);
      classes = rp::track_with_classes(nullptr, sols);
    }
    std::vector<solution> ends = records(sols);
    scs::deep_clear(sols);
    std::vector<rp::road_path> paths;
    for (std::size_t k = 0; k < ends.size(); ++k)
      if (at(ends[k], -1.0, -1.0, 0.1)) paths.push_back({starts[k], &ends[k], false, classes[k]});
    ASSERT_EQ(paths.size(), 6u);
    const std::uint64_t before = rp::tracked_steps();
    const rp::roads call{nullptr, p, q, rp::no_form, gamma, nullptr, budget, before};
    epc::end_point_check check;
    quellix::winding_end_games::wind_end_points(call, paths, 0, check);
    const std::uint64_t spent = rp::tracked_steps() - before;
    // A few steps over each path's share at most: the last corrector run
    // or track of a path may end a step past it.
    EXPECT_LE(spent, budget + 4 * paths.size()) << "spent " << spent;
    if (budget < 200000) continue;
    int at_root = 0;
    for (const rp::road_path& r : paths)
      if (r.paths > 0 && r.end->m == 6 && at(*r.end, -1.0, -1.0, 1.0E-6)) ++at_root;
    EXPECT_EQ(at_root, 1);
  }
}

}  // namespace test_winding_end_games

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../common/solution_text.hpp"
#include "../common/text_capture.hpp"
#include "../common/threads_setting.hpp"
#include "../polynomials/benchmark_systems.hpp"
#include "black_box/black_box_poly_continuations.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "black_box/black_box_solvers.hpp"
#include "black_box/end_point_checks.hpp"
#include "black_box/rescaled_rounds.hpp"
#include "black_box_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/increment_and_fix_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polyhedral/mixedvol/black_mixed_volume_computations.hpp"

namespace {

using namespace black_box_test;
namespace bb = quellix::black_box_poly_continuations;
namespace cp = quellix::continuation_parameters;
namespace scs = quellix::standard_complex_solutions;
using quellix::text_files::file_type;
using cvector = quellix::standard_complex_vectors::vector;
using groups = std::vector<std::vector<std::size_t>>;
using duration = quellix::timing_package::duration;

cvector point(const std::vector<cplx>& x) {
  cvector v(1, static_cast<integer>(x.size()));
  for (integer i = 1; i <= v.last(); ++i)
    v(i) = {x[static_cast<std::size_t>(i - 1)].real(), x[static_cast<std::size_t>(i - 1)].imag()};
  return v;
}

groups coincident(const std::vector<cvector>& pts, double tol) {
  std::vector<const cvector*> x;
  for (const cvector& v : pts) x.push_back(&v);
  return quellix::increment_and_fix_continuation::coincident_points(x, tol);
}

// The groups by comparing every pair: the reference of the one pass.
groups all_pairs(const std::vector<cvector>& pts, double tol) {
  const std::size_t n = pts.size();
  std::vector<std::size_t> root(n);
  std::iota(root.begin(), root.end(), std::size_t{0});
  const auto find = [&](std::size_t i) {
    while (root[i] != i) i = root[i];
    return i;
  };
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b) {
      bool same = true;
      for (integer k = 1; k <= pts[a].last(); ++k) {
        const auto d = pts[a](k) - pts[b](k);
        same = same && std::abs(d.re) + std::abs(d.im) <= tol;
      }
      if (same) root[std::max(find(a), find(b))] = std::min(find(a), find(b));
    }
  groups r;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t f = find(i);
    if (f == i) continue;
    auto g = std::find_if(r.begin(), r.end(), [&](const auto& x) { return x.front() == f; });
    if (g == r.end()) {
      r.push_back({f, i});
    } else {
      g->push_back(i);
    }
  }
  std::sort(r.begin(), r.end());
  return r;
}

// A round of the check keeps the tuning of its level, but for reduction
// factors of the step size that would be 0 or below (the end game's from
// level 5 on, the path's from 7 on): those become least_reduction.
TEST(CheckLevels, RoundsReduceTheirStepsAtEveryLevel) {
  namespace rp = quellix::road_paths;
  for (natural level = 0; level <= 8; ++level) {
    SCOPED_TRACE(level);
    cp::parameters tuned, round;
    cp::tune(tuned, level);
    rp::tune_round(round, level);
    EXPECT_EQ(round.condition, level);
    EXPECT_EQ(round.max_path_step_size, tuned.max_path_step_size);
    EXPECT_EQ(round.max_steps, tuned.max_steps);
    EXPECT_EQ(round.relative_endg_residual, tuned.relative_endg_residual);
    for (const auto factor :
         {&cp::parameters::reduction_path_factor, &cp::parameters::reduction_endg_factor}) {
      EXPECT_GT(round.*factor, 0.0);
      EXPECT_EQ(round.*factor,
                tuned.*factor >= rp::least_reduction ? tuned.*factor : rp::least_reduction);
    }
  }
}

TEST(CoincidentPoints, OnePassFindsTheGroupsOfAllPairs) {
  std::mt19937 gen(71);
  std::uniform_real_distribution<double> u(-2.0, 2.0), tiny(-0.2E-10, 0.2E-10);
  constexpr double tol = 1.0E-10;
  std::vector<cvector> pts;
  for (int i = 0; i < 300; ++i)
    pts.push_back(point({{u(gen), u(gen)}, {u(gen), u(gen)}, {0.0, 0.0}}));
  // The orbit of one point under the permutations and conjugation of its
  // coordinates: many points with equal coordinate sets.
  std::vector<cplx> orbit = {{0.5, 0.25}, {-1.0, 0.5}, {0.75, -0.125}};
  std::sort(orbit.begin(), orbit.end(), [](cplx a, cplx b) { return a.real() < b.real(); });
  do {
    pts.push_back(point(orbit));
    std::vector<cplx> c = orbit;
    for (cplx& z : c) z = std::conj(z);
    pts.push_back(point(c));
  } while (std::next_permutation(orbit.begin(), orbit.end(),
                                 [](cplx a, cplx b) { return a.real() < b.real(); }));
  // Near copies of some points (within the distance), far copies (beyond
  // it), a chain of three whose ends lie apart, a copy of an orbit point.
  for (std::size_t k = 0; k < 40; k += 4) {
    cvector near = pts[k];
    for (integer i = 1; i <= near.last(); ++i) near(i) = {near(i).re + tiny(gen), near(i).im};
    pts.push_back(near);
    cvector far = pts[k + 1];
    far(2) = {far(2).re + 3.0E-10, far(2).im};
    pts.push_back(far);
  }
  const cvector base = point({{0.3, 0.3}, {0.1, 0.0}, {0.0, 0.0}});
  for (double shift : {0.0, 0.9E-10, 1.8E-10}) {
    cvector c = base;
    c(1) = {c(1).re + shift, c(1).im};
    pts.push_back(c);
  }
  pts.push_back(pts[300]);
  std::shuffle(pts.begin(), pts.end(), gen);
  const groups found = coincident(pts, tol);
  EXPECT_EQ(found, all_pairs(pts, tol));
  // 10 near copies, the chain and the orbit copy.
  EXPECT_EQ(found.size(), 12u);
}

TEST(CoincidentPoints, EdgeCases) {
  // A distance and offsets that 1.0 plus them holds exactly.
  const double tol = std::ldexp(1.0, -33), half = std::ldexp(1.0, -34);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct edge_case {
    const char* name;
    std::vector<std::vector<cplx>> pts;
    groups expected;
  };
  const edge_case cases[] = {
      {"no point", {}, {}},
      {"one point", {{{1.0, 1.0}}}, {}},
      {"equal points", {{{1.0, 1.0}}, {{2.0, 0.0}}, {{1.0, 1.0}}}, {{0, 2}}},
      // |re| + |im| of the difference: half + half meets the distance,
      // half + tol does not.
      {"at the distance", {{{1.0, 1.0}}, {{1.0 + half, 1.0 + half}}}, {{0, 1}}},
      {"beyond the distance", {{{1.0, 1.0}}, {{1.0 + tol, 1.0 + half}}}, {}},
      {"a coordinate apart", {{{1.0, 0.0}, {0.0, 0.0}}, {{1.0, 0.0}, {4.0 * tol, 0.0}}}, {}},
      {"not a number", {{{nan, 0.0}}, {{nan, 0.0}}, {{0.0, 0.0}}}, {}},
      {"infinite", {{{inf, 0.0}}, {{inf, 0.0}}}, {}},
      {"two groups in the order of their first points",
       {{{3.0, 0.0}}, {{1.0, 0.0}}, {{1.0, 0.0}}, {{3.0, 0.0}}, {{1.0, 0.0}}},
       {{0, 3}, {1, 2, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<cvector> pts;
    for (const auto& x : c.pts) pts.push_back(point(x));
    EXPECT_EQ(coincident(pts, tol), c.expected);
  }
  const std::vector<cvector> mixed = {point({{1.0, 0.0}}), point({{1.0, 0.0}, {0.0, 0.0}})};
  EXPECT_THROW(coincident(mixed, tol), quellix::constraint_error);
}

class EndPointCheck : public fresh_continuation_state {
 protected:
  void SetUp() override {
    fresh_continuation_state::SetUp();
    quellix::standard_random_numbers::set_seed(1215);
  }
};

const complex_number gamma_constant{0.6, 0.8};

// The two-road continuation of sols and sols0 with its report (returned)
// when with_file, else silent (an empty text).
std::string continued(bool with_file, const poly_sys& p, const poly_sys& q,
                      const complex_number& gamma, solution_list& sols, solution_list& sols0,
                      bb::end_point_check& check) {
  duration elapsed{};
  if (!with_file) {
    bb::black_box_polynomial_continuation(p, q, gamma, sols, sols0, elapsed, check);
    return {};
  }
  return text_capture::written([&](file_type& f) {
    bb::black_box_polynomial_continuation(f, p, q, gamma, sols, sols0, elapsed, check);
  });
}

// The largest distance between two coordinates of two solutions.
double distance(const solution& a, const solution& b) {
  double d = 0.0;
  for (integer i = 1; i <= a.n; ++i) d = std::max(d, std::abs(as_std(a.v(i)) - as_std(b.v(i))));
  return d;
}

// The start system x1^2 - 1 + x2, x2^2 + x1*x2 keeps x2 = 0 along the
// paths to x1^2 - 4 + x2, x2^2 + x1*x2 (the derivative x1 of the second
// polynomial in x2 stays away from 0): the start solution (1, 0) on the
// stable road and on the torus ends twice at the regular root (2, 0),
// however often both paths are tracked again.
const char* const target = "x1^2 - 4 + x2; x2^2 + x1*x2;";
const char* const start = "x1^2 - 1 + x2; x2^2 + x1*x2;";

TEST_F(EndPointCheck, RegularRootOfTwoPathsIsWrittenOnceAndCountedMissing) {
  const poly_sys p = system_of(2, 2, target);
  const poly_sys q = system_of(2, 2, start);
  for (const bool with_file : {false, true}) {
    SCOPED_TRACE(with_file ? "file form" : "silent form");
    cp::initialise();
    solution_list sols = list_of({start_point({1.0, 0.0}), start_point({-1.0, 0.0})});
    solution_list sols0 = list_of({start_point({1.0, 0.0})});
    bb::end_point_check check;
    const std::string text = continued(with_file, p, q, gamma_constant, sols, sols0, check);
    EXPECT_EQ(check.clusters, 1);
    // Three rounds of the check's own, whatever re-runs the tuning allows
    // (one at condition level 0, with a file).
    EXPECT_EQ(check.reruns, 3);
    EXPECT_EQ(check.clustered, 2);
    EXPECT_EQ(check.missing, 1);
    // The parameters as the roads tuned them, not as the re-runs left them.
    EXPECT_EQ(cp::current().condition, with_file ? 0 : 2);
    EXPECT_EQ(cp::current().max_reruns, with_file ? 1 : 3);
    // (2, 0) once, with multiplicity 1: a regular root is no double root;
    // the second end point there is taken out.
    const auto zero = records(sols0), main = records(sols);
    ASSERT_EQ(zero.size(), 1u);
    ASSERT_EQ(main.size(), 1u);
    EXPECT_NEAR(std::abs(as_std(zero[0].v(1)) - 2.0), 0.0, 1.0E-10);
    EXPECT_EQ(zero[0].m, 1);
    EXPECT_GT(zero[0].rco, 1.0E-8);
    EXPECT_NEAR(std::abs(as_std(main[0].v(1)) + 2.0), 0.0, 1.0E-10);
    EXPECT_EQ(main[0].m, 1);
    if (with_file) {
      const auto head = text.find("COINCIDENT END POINTS OF THE PATHS OF BOTH ROADS :\n");
      ASSERT_NE(head, std::string::npos) << text;
      for (const char* round : {"round 1 :\n", "round 2 :\n", "round 3 :\n"})
        EXPECT_NE(text.find(std::string(round) + "cluster 1 : stable 1 torus 1\n", head),
                  std::string::npos)
            << round;
      EXPECT_EQ(text.find("round 4"), std::string::npos);
      EXPECT_NE(text.find("the end points after the check :\ncluster 1 : stable 1 torus 1\n"
                          "== #regu : 1 = #sing : 0 = #clus : 2 = #infi : 0 = #fail : 0 == \n",
                          head),
                std::string::npos)
          << text.substr(head);
      // The check comes before the refinements.
      EXPECT_LT(head, text.find("A list of "));
      EXPECT_LT(text.find("TIMING INFORMATION for continuation"), head);
    }
    scs::deep_clear(sols);
    scs::deep_clear(sols0);
  }
}

// Two paths on the torus from one start point to a target whose first
// equation is scaled by 1e13: both end at (2, 0), which stays simple, but
// the inverse condition number of their end points (5e-14) is below the
// end game's tolerance, as at a large root of an ill-conditioned system,
// where end points that coincide could be a multiple root. Relative
// Newton's method tells the simple root: the rounds track both paths again
// (on the chart, paths at one simple root), and the second is a root that
// may be missing before the refinement, not a copy after it.
TEST_F(EndPointCheck, IllConditionedEndPointsAtOneSimpleRootAreTrackedAgain) {
  const poly_sys p = system_of(2, 2, "1.0E13*x1^2 - 4.0E13 + x2; x2^2 + x1*x2;");
  const poly_sys q = system_of(2, 2, start);
  cp::initialise();
  solution_list sols = list_of({start_point({1.0, 0.0}), start_point({1.0, 0.0})});
  solution_list sols0;
  bb::end_point_check check;
  const std::string text = continued(true, p, q, gamma_constant, sols, sols0, check);
  EXPECT_EQ(check.clusters, 1);
  EXPECT_EQ(check.reruns, 3);
  EXPECT_EQ(check.missing, 1);
  EXPECT_NE(text.find("round 1 :\ncluster 1 : torus 1 torus 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("PATHS AT ONE ROOT TRACKED AGAIN ON AN AFFINE CHART :"), std::string::npos);
  const auto main = records(sols);
  ASSERT_EQ(main.size(), 1u);
  EXPECT_NEAR(std::abs(as_std(main[0].v(1)) - 2.0), 0.0, 1.0E-10);
  EXPECT_EQ(main[0].m, 1);
  scs::deep_clear(sols);
}

// The report (without its times) and the end points of the reporting
// solve of both roads from the start points torus and stable to the
// target of the regular root of two paths, on the threads given.
std::string checked_on(const char* threads, const std::vector<std::vector<cplx>>& torus,
                       const std::vector<std::vector<cplx>>& stable, bb::end_point_check& check) {
  const quellix_test::threads_setting setting(threads);
  cp::initialise();
  quellix::process_io::initialise();
  const poly_sys p = system_of(2, 2, target);
  const poly_sys q = system_of(2, 2, start);
  std::vector<solution> ts, ss;
  for (const std::vector<cplx>& x : torus) ts.push_back(start_point(x));
  for (const std::vector<cplx>& x : stable) ss.push_back(start_point(x));
  solution_list sols = list_of(ts), sols0 = list_of(ss);
  duration elapsed{};
  const std::string text = text_capture::written([&](file_type& f) {
    bb::black_box_polynomial_continuation(f, p, q, gamma_constant, sols, sols0, elapsed, check);
  });
  const std::string result =
      text_capture::timeless(text) + solution_text::written(sols) + solution_text::written(sols0);
  scs::deep_clear(sols);
  scs::deep_clear(sols0);
  return result;
}

// The rounds of the check track the stable paths, and the clusters, at
// once on the pool: the report and the end points are those of one thread.
TEST_F(EndPointCheck, RoundsOnSeveralClustersWriteTheBytesOfOneThread) {
  struct rounds_case {
    const char* name;
    std::vector<std::vector<cplx>> torus, stable;
    natural clusters;
    bool lock_step;  // whether a cluster has two torus paths
  };
  const rounds_case cases[] = {
      {"a stable and a torus path at each root",
       {{1.0, 0.0}, {-1.0, 0.0}},
       {{1.0, 0.0}, {-1.0, 0.0}},
       2,
       false},
      {"two torus paths in lock step",
       {{1.0, 0.0}, {1.0, 0.0}, {-1.0, 0.0}},
       {{1.0, 0.0}, {-1.0, 0.0}},
       2,
       true},
  };
  for (const rounds_case& c : cases) {
    SCOPED_TRACE(c.name);
    bb::end_point_check check;
    const std::string one = checked_on("1", c.torus, c.stable, check);
    EXPECT_EQ(check.clusters, c.clusters);
    EXPECT_EQ(check.reruns, 3);
    EXPECT_NE(one.find("round 3 :\ncluster 1 :"), std::string::npos) << one;
    EXPECT_NE(one.find("cluster " + std::to_string(c.clusters) + " :"), std::string::npos);
    EXPECT_EQ(one.find("The computed solutions :") != std::string::npos, c.lock_step);
    for (const char* k : {"3", "8"}) {
      bb::end_point_check on_k;
      EXPECT_EQ(checked_on(k, c.torus, c.stable, on_k), one) << k << " threads";
      EXPECT_EQ(on_k.missing, check.missing) << k << " threads";
    }
  }
}

// Two paths of one homotopy from x1^2 - 1, x2^2 - 1 to two quadrics, one
// on each road (the start solution without zeros on the stable road is
// tracked in all unknowns, on a homotopy of its own), so that no list
// continuation sees both: the largest step of the lower condition levels
// makes one of them jump onto the other, and they end together at a
// regular root; a smaller step keeps them apart.
struct jump_case {
  const char* name;
  const char* target;
  double angle;  // of gamma
  std::vector<cplx> torus, stable;
  bool with_file;
  natural reruns, missing;  // the rounds, the roots still lost
};

TEST_F(EndPointCheck, PathsThatJumpedAreTrackedAgainWithSmallerSteps) {
  const char* const a = "3*x1 - 3*x1^2 + 2 - x2 - x2^2; 2*x1 + 3*x1*x2 - 3 + 3*x2^2;";
  const char* const b =
      "x1 + x1*x2 - 2*x1^2 + 2 - x2 - 2*x2^2; -3*x1 - 3*x1*x2 + 2 + 2*x2 + 2*x2^2;";
  const jump_case cases[] = {
      // Together at levels 0 and 1, apart at 2: the second round.
      {"apart in round 2", a, 2.900603, {-1.0, 1.0}, {-1.0, -1.0}, true, 2, 0},
      // Together at levels 0 to 4, apart at 5: the silent rounds (levels 3
      // to 5) bring both roots; with a file (levels 1 to 3) one is missing.
      {"apart in round 3", b, 0.026091, {1.0, -1.0}, {-1.0, 1.0}, false, 3, 0},
      {"together after the rounds", b, 0.026091, {1.0, -1.0}, {-1.0, 1.0}, true, 3, 1},
  };
  const poly_sys q = system_of(2, 2, "x1^2 - 1; x2^2 - 1;");
  for (const jump_case& c : cases) {
    SCOPED_TRACE(c.name);
    const poly_sys p = system_of(2, 2, c.target);
    const complex_number gamma{std::cos(c.angle), std::sin(c.angle)};
    cp::initialise();
    solution_list sols = list_of({start_point(c.torus)});
    solution_list sols0 = list_of({start_point(c.stable)});
    bb::end_point_check check;
    const std::string text = continued(c.with_file, p, q, gamma, sols, sols0, check);
    EXPECT_EQ(check.clusters, 1);
    EXPECT_EQ(check.reruns, c.reruns);
    EXPECT_EQ(check.missing, c.missing);
    std::vector<solution> found = records(sols);
    for (const solution& s : records(sols0)) found.push_back(s);
    ASSERT_EQ(found.size(), 2 - c.missing) << text;
    for (const solution& s : found) {
      EXPECT_EQ(s.m, 1);
      EXPECT_GT(s.rco, 1.0E-8);
    }
    if (found.size() == 2) {
      EXPECT_GT(distance(found[0], found[1]), 0.1);
    }
    scs::deep_clear(sols);
    scs::deep_clear(sols0);
  }
}

TEST_F(EndPointCheck, DistinctEndPointsAreLeftAsTheyAre) {
  // As in the landed two-list test: one gamma, the stable road first; the
  // check finds nothing, tracks nothing again and writes nothing.
  const poly_sys p = system_of(2, 2, "x1^2 - 4*x1 + x2; x2^2 + x1*x2 - 3*x2;");
  const poly_sys q = system_of(2, 2, "x1^2 - 1; x2^2 - x2;");
  solution_list sols = list_of({start_point({1.0, 1.0}), start_point({-1.0, 1.0})});
  solution_list sols0 = list_of({start_point({1.0, 0.0})});
  duration elapsed{};
  bb::end_point_check check;
  const std::string text = text_capture::written([&](file_type& f) {
    bb::black_box_polynomial_continuation(f, p, q, gamma_constant, sols, sols0, elapsed, check);
  });
  EXPECT_EQ(check.clusters, 0);
  EXPECT_EQ(check.reruns, 0);
  EXPECT_EQ(check.clustered, 0);
  EXPECT_EQ(text.find("COINCIDENT"), std::string::npos);
  for (const auto* l : {&sols, &sols0})
    for (const solution& s : records(*l)) EXPECT_EQ(s.m, 1);
  scs::deep_clear(sols);
  scs::deep_clear(sols0);
}

TEST_F(EndPointCheck, TrueDoubleRootIsOnePointOfMultiplicityTwo) {
  // x^2 = 0, y = 1 from x^2 - 1 = 0, y = 1: both paths end near the double
  // root (0, 1), at about the square root of the end game's precision from
  // it, farther apart than the clustering distance, where the corrector
  // stopped short of convergence at a regular-looking rco: the check leaves
  // them alone, the winding end game takes both to the root, and the
  // refiner keeps it once with multiplicity 2, as a singular solution, not
  // as two regular ones.
  const poly_sys p = system_of(2, 2, "x1^2; x2 - 1;");
  const poly_sys q = system_of(2, 2, "x1^2 - 1; x2 - 1;");
  solution_list sols = list_of({start_point({1.0, 1.0}), start_point({-1.0, 1.0})});
  solution_list sols0;
  duration elapsed{};
  bb::end_point_check check;
  const std::string text = text_capture::written([&](file_type& f) {
    bb::black_box_polynomial_continuation(f, p, q, gamma_constant, sols, sols0, elapsed, check);
  });
  EXPECT_EQ(check.clusters, 0);
  const auto found = records(sols);
  ASSERT_EQ(found.size(), 1u) << text;
  EXPECT_EQ(found[0].m, 2);
  EXPECT_LT(std::abs(as_std(found[0].v(1))), 1.0E-6);
  EXPECT_LT(std::abs(as_std(found[0].v(2)) - 1.0), 1.0E-10);
  EXPECT_NE(text.find("Number of regular solutions     : 0.\n"
                      "Number of singular solutions    : 1."),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("= real multiple =="), std::string::npos) << text;
  scs::deep_clear(sols);
}

// The solve of katsura-n from seed gives its 2^n roots, distinct and
// regular.
void expect_every_root_of_katsura(integer n, int seed) {
  const poly_sys p = quellix_test::katsura(n);
  const natural roots = natural{1} << n;
  cp::initialise();
  quellix::standard_random_numbers::set_seed(seed);
  natural rc = 0;
  solution_list sols;
  quellix::black_box_solvers::solve(p, rc, sols);
  EXPECT_EQ(rc, roots);
  const auto found = records(sols);
  scs::deep_clear(sols);
  ASSERT_EQ(found.size(), roots);
  double closest = HUGE_VAL;
  for (std::size_t a = 0; a < found.size(); ++a) {
    EXPECT_EQ(found[a].m, 1) << a;
    EXPECT_GT(found[a].rco, 1.0E-8) << a;
    for (std::size_t b = a + 1; b < found.size(); ++b)
      closest = std::min(closest, distance(found[a], found[b]));
  }
  EXPECT_GT(closest, 1.0E-6);
}

TEST_F(EndPointCheck, KatsuraSixHasSixtyFourDistinctRegularSolutionsForEverySeed) {
  // Seeds 16, 37 and 96 gave two equal solutions, one from each road, and
  // lost a root before the end points of both roads were checked together;
  // seed 66 gave two equal start solutions from two cells of the start
  // system, which the refiner merged, before the cells were checked
  // together.
  for (const int seed : {1, 16, 37, 66, 96}) {
    SCOPED_TRACE(seed);
    expect_every_root_of_katsura(6, seed);
  }
}

// Whether the first random coefficient start system that the solve of
// katsura-n from seed draws is short of its roots: fewer than mv start
// solutions of the original cells, or two start solutions that coincide
// (at the clustering distance of the list continuation).
bool first_start_system_is_short(integer n, int seed) {
  namespace brc = quellix::black_box_root_counters;
  cp::initialise();
  quellix::standard_random_numbers::set_seed(seed);
  poly_sys p = quellix_test::katsura(n);
  brc::partition z(1, n);
  brc::root_counts c = brc::count_roots(p, false, z);
  EXPECT_EQ(c.smv, natural{1} << n);
  poly_sys q(p.first(), p.last());
  solution_list torus, zeros;
  quellix::black_mixed_volume_computations::black_box_polyhedral_continuation(
      p, *c.mix, c.perm, c.stlb, *c.lifsup, c.orgmcc, c.stbmcc, q, torus, zeros);
  std::vector<cvector> pts;
  for (const solution_list* l : {&torus, &zeros})
    for (const solution& s : records(*l)) pts.push_back(s.v);
  const bool short_of_roots = sl::length_of(torus) < c.mv || !coincident(pts, 1.0E-10).empty();
  scs::deep_clear(torus);
  scs::deep_clear(zeros);
  quellix::partitions_of_sets_of_unknowns::clear(z);
  quellix::arrays_of_floating_vector_lists::deep_clear(*c.lifsup);
  quellix::floating_mixed_subdivisions::deep_clear(c.orgmcc);
  quellix::floating_mixed_subdivisions::deep_clear(c.stbmcc);
  return short_of_roots;
}

TEST_F(EndPointCheck, StartSystemShortOfItsRootsLosesNoRoot) {
  // The first random coefficient system of each of these solves misses a
  // root, and the solve lost the root of katsura that its path would reach
  // before the root counter drew the start system again. Katsura-7 seed 14:
  // a path of a cell fails at t = 0.90, where its solution nears infinity
  // (|x| about 1E+5, rco about 1E-13) and no tighter tuning gets through
  // (125 of 126 start solutions). Katsura-6 seed 129: two start solutions
  // of the torus are equal, also after their cells are solved again.
  // Katsura-5 seed 197: a path of an original cell ends on the root of a
  // stable cell (its other coordinates about 1E-33). (Katsura-5 seed 124,
  // whose two stable cells gave one root twice, now has its cells solved
  // again where they are: test_black_box_root_counters.)
  struct run {
    integer n;
    int seed;
  };
  for (const run r : {run{7, 14}, run{6, 129}, run{5, 197}}) {
    SCOPED_TRACE("katsura-" + std::to_string(r.n) + " seed " + std::to_string(r.seed));
    EXPECT_TRUE(first_start_system_is_short(r.n, r.seed)) << "the fixture no longer shows it";
    expect_every_root_of_katsura(r.n, r.seed);
  }
  expect_every_root_of_katsura(5, 124);
}

TEST_F(EndPointCheck, FailedPathsAreTrackedAgain) {
  // From x^2 - 1 to x^2 - 4 with gamma = -4(1 + e i): for e = 0 the
  // homotopy has the double root x = 0 at t = 1/2, and its leading
  // coefficient -4 (1 - t)^2 + t^2 vanishes at t = 2/3, so both paths pass
  // near 0 and then near infinity. With e = 1E-7 both get past 0 and give
  // up near infinity, where they go on along the affine chart of
  // projective space from where they stopped, to their roots, and no
  // round runs. With e = 1E-10 they fail near 0, where the chart does not
  // get past either; the rounds track them again, no round gets past 0,
  // and both paths are left as failures.
  struct failed_case {
    double e;
    bool with_file;
    natural reruns, failed;
  };
  const poly_sys p = system_of(1, 1, "x1^2 - 4;");
  const poly_sys q = system_of(1, 1, "x1^2 - 1;");
  for (const failed_case& c : {failed_case{1.0E-7, false, 0, 0}, failed_case{1.0E-7, true, 0, 0},
                               failed_case{1.0E-10, true, 3, 2}}) {
    SCOPED_TRACE(std::string(c.with_file ? "file form" : "silent form") +
                 " e = " + std::to_string(c.e));
    const complex_number gamma{-4.0, -4.0 * c.e};
    cp::initialise();
    solution_list sols = list_of({start_point({1.0}), start_point({-1.0})});
    solution_list sols0;
    bb::end_point_check check;
    const std::string text = continued(c.with_file, p, q, gamma, sols, sols0, check);
    EXPECT_EQ(check.clusters, 0);
    EXPECT_EQ(check.failures, 2);
    EXPECT_EQ(check.clustered, 0);
    EXPECT_EQ(check.missing, 0);
    // The rounds go on while a path fails, three at most, whatever re-runs
    // the tuning allows (one at level 0).
    EXPECT_EQ(check.reruns, c.reruns);
    EXPECT_EQ(cp::current().condition, c.with_file ? 0 : 2);
    EXPECT_EQ(check.failed, c.failed);
    const auto found = records(sols);
    ASSERT_EQ(found.size(), 2 - c.failed);
    for (const solution& s : found) {
      EXPECT_NEAR(std::abs(as_std(s.v(1))), 2.0, 1.0E-10);
      EXPECT_EQ(s.m, 1);
      EXPECT_GT(s.rco, 1.0E-8);
    }
    if (found.size() == 2) {
      EXPECT_GT(distance(found[0], found[1]), 1.0);
    }
    scs::deep_clear(sols);
    if (c.with_file) {
      const auto chart =
          text.find("FAILED PATHS CONTINUED ON AN AFFINE CHART :\nat infinity :\n" +
                    std::string(c.failed == 0 ? "converged : torus 1 torus 2\nfailed :\n"
                                              : "converged :\nfailed : torus 1 torus 2\n"));
      EXPECT_NE(chart, std::string::npos) << text;
      if (c.reruns == 0) {
        EXPECT_EQ(text.find("FAILED PATHS OF BOTH ROADS :\n"), std::string::npos);
        continue;
      }
      const auto head = text.find("FAILED PATHS OF BOTH ROADS :\n");
      ASSERT_NE(head, std::string::npos) << text;
      for (natural r = 1; r <= c.reruns; ++r)
        EXPECT_NE(text.find("round " + std::to_string(r) + " :\nfailed : torus 1 torus 2\n", head),
                  std::string::npos)
            << r;
      const std::string after =
          c.failed == 0 ? "the end points after the check :\n"
                          "== #regu : 2 = #sing : 0 = #clus : 0 = #infi : 0 = #fail : 0 == \n"
                        : "the end points after the check :\nfailed : torus 1 torus 2\n"
                          "== #regu : 0 = #sing : 0 = #clus : 0 = #infi : 0 = #fail : 2 == \n";
      EXPECT_NE(text.find(after, head), std::string::npos) << text.substr(head);
      EXPECT_EQ(text.find("COINCIDENT"), std::string::npos);
    }
  }
}

namespace epc = quellix::end_point_checks;
namespace rp = quellix::road_paths;
using quellix::increment_and_fix_continuation::path_class;

// The stable path of a start solution with a positive coordinate raises;
// that of any other ends at (-2) as a regular root.
std::optional<path_class> raising_stable_path(file_type*, const poly_sys&, const poly_sys&,
                                              const complex_number&, solution& sol, unsigned,
                                              cp::parameters&) {
  if (sol.v(1).re > 0.0) throw quellix::constraint_error("number is not finite");
  sol.v(1) = {-2.0, 0.0};
  sol.t = {1.0, 0.0};
  sol.rco = 1.0;
  return path_class::regular;
}

// A path whose re-run raises fails alone, and a path that stopped at a
// point that is not finite is tracked again from its start (never
// continued from that point, where the chart's evaluation would raise):
// the check gives every path a verdict and raises nothing.
TEST_F(EndPointCheck, OnePathThatRaisesFailsAloneAndOneThatStoppedAtNoPointIsTrackedAgain) {
  const poly_sys p = system_of(1, 1, "x1^2 - 4;");
  const poly_sys q = system_of(1, 1, "x1^2 - 1;");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const char* threads : {"1", "3"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    const quellix_test::threads_setting setting(threads);
    cp::initialise();
    std::vector<solution> ends{start_point({1.0}), start_point({-1.0}), start_point({1.0})};
    ends[0].t = ends[1].t = ends[2].t = {0.5, 0.0};
    ends[2].v(1) = {nan, nan};
    std::vector<rp::road_path> paths;
    for (std::size_t k = 0; k < ends.size(); ++k)
      paths.push_back({start_point({k == 1 ? -1.0 : 1.0}), &ends[k], k < 2, path_class::failure});
    const rp::roads call{nullptr,
                         p,
                         q,
                         rp::no_form,
                         gamma_constant,
                         raising_stable_path,
                         100000,
                         rp::tracked_steps()};
    epc::end_point_check check;
    EXPECT_NO_THROW(epc::check_end_points(call, paths, 2, check));
    EXPECT_EQ(paths[0].class_of, path_class::failure);
    EXPECT_EQ(check.failed, 1);
    EXPECT_EQ(paths[1].class_of, path_class::regular);
    EXPECT_NEAR(ends[1].v(1).re, -2.0, 1.0E-12);
    ASSERT_TRUE(paths[2].class_of.has_value());
    EXPECT_NE(*paths[2].class_of, path_class::failure);
    EXPECT_NEAR(std::abs(as_std(ends[2].v(1))), 2.0, 1.0E-8);
  }
}

// A path at infinity is one only within the end game's distance of t = 1,
// and a path that blew up half-way only within late_stop of it: a later
// track of it that goes to infinity early in the end game (a size of 1e47
// at t = 0.915, on the way to a root of size 80) is a failed path, and is
// counted so rather than at infinity.
TEST(AtInfinity, APathThatBlewUpHalfWayGoesToInfinityOnlyNearTheTarget) {
  struct row {
    bool blew_up;
    double t;
    bool failed;
  };
  const row rows[] = {
      {false, 0.45, true}, {false, 0.915, false}, {false, 0.995, false},
      {true, 0.45, true},  {true, 0.915, true},   {true, 0.995, false},
  };
  cp::initialise();
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.blew_up ? "blew up, " : "") + "t = " + std::to_string(r.t));
    solution end = start_point({1.0E47});
    end.t = {r.t, 0.0};
    rp::road_path path{start_point({1.0}), &end, false, path_class::at_infinity};
    path.blew_up = r.blew_up;
    EXPECT_EQ(epc::failed_path(path), r.failed);
    EXPECT_EQ(epc::paths_at_infinity({path}), r.failed ? 0 : 1);
  }
}

// The batches of re-tracking under a budget, on items whose steps are
// given: every item once and in order, each batch begun within the budget
// and sized within least_batch..most_batch, items left over only where the
// budget has less left than least_batch of the costliest, and the budget
// passed by no more than least_batch of them, also where later items cost
// a hundred times the first (a winding path on a curve).
TEST(BudgetBatches, BatchesStayWithinTheBudgetAndTakeItemsInOrder) {
  struct row {
    const char* name;
    std::size_t count;
    std::uint64_t budget;
    std::size_t cheap;  // items of cost 10; the later ones cost 1000
  };
  const row table[] = {{"all within", 1000, 100000000, 1000},
                       {"one cost", 100000, 50000, 100000},
                       {"spent at once", 500, 1, 500},
                       {"costly later", 5000, 200000, 40},
                       {"none", 0, 1000, 0}};
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    const poly_sys p = system_of(1, 1, "x1^2 - 4;");
    const rp::roads call{nullptr,        p,       p,        rp::no_form,
                         gamma_constant, nullptr, r.budget, rp::tracked_steps()};
    const auto cost = [&](std::size_t i) -> quellix::natural { return i < r.cheap ? 10 : 1000; };
    std::size_t next = 0, largest = 0;
    std::uint64_t before_last = 0;
    const bool all = rp::in_batches(call, r.count, [&](std::size_t from, std::size_t to) {
      EXPECT_EQ(from, next);
      EXPECT_LT(from, to);
      EXPECT_LE(to - from, rp::most_batch);
      EXPECT_TRUE(to == r.count || to - from >= rp::least_batch);
      before_last = rp::tracked_steps() - call.budget_from;
      EXPECT_LT(before_last, r.budget);
      for (std::size_t i = from; i < to; ++i) {
        rp::add_tracked_steps(cost(i));
        largest = std::max<std::size_t>(largest, cost(i));
      }
      next = to;
    });
    const std::uint64_t spent = rp::tracked_steps() - call.budget_from;
    EXPECT_EQ(all, next == r.count);
    if (!all) {
      EXPECT_GT(spent + rp::least_batch * largest, r.budget);
    }
    if (spent > r.budget) {
      EXPECT_LE(spent - r.budget, rp::least_batch * largest);
    }
  }
}

// The halving legs: from where x is, each leg halves its distance to the
// target down to the floor (or to the distance of the end, where that is
// farther), then one leg goes to the end; they stop at the first leg that
// falls short of its end or leaves a point that is not finite, and say so.
TEST(HalvingLegs, EachHalvesTheDistanceToTheTargetUntilOneFallsShort) {
  struct row {
    double from, to;
    int short_at;  // the leg that stops where it began (0: none)
    bool not_finite;
    std::vector<double> distances;  // of the ends of the legs to the target
    bool reached;
  };
  const std::vector<row> rows{
      {1.0E-6, 0.0, 0, false, {5.0E-7, 2.5E-7, 1.25E-7, 6.25E-8, 3.125E-8, 1.5625E-8, 0.0}, true},
      {1.0E-3, 2.0E-4, 0, false, {5.0E-4, 2.5E-4, 2.0E-4}, true},
      {1.0E-6, 0.0, 2, false, {5.0E-7, 2.5E-7}, false},
      {1.0E-6, 0.0, 1, true, {5.0E-7}, false},
      {1.0E-8, 0.0, 0, false, {0.0}, true}};
  for (const row& r : rows) {
    SCOPED_TRACE("from " + std::to_string(r.from));
    solution x = start_point({1.0});
    x.t = rp::target - complex_number{r.from, 0.0};
    std::vector<double> ends;
    const auto leg = [&](solution& y, const complex_number& to) {
      ends.push_back(std::abs(as_std(rp::target - to)));
      const bool stops = static_cast<int>(ends.size()) == r.short_at;
      if (!stops || r.not_finite) y.t = to;
      if (stops && r.not_finite) y.v(1) = {std::numeric_limits<double>::infinity(), 0.0};
      return stops ? path_class::failure : path_class::regular;
    };
    const rp::halving_end e = rp::in_halving_legs(x, rp::target - complex_number{r.to, 0.0}, leg);
    ASSERT_EQ(ends.size(), r.distances.size());
    for (std::size_t i = 0; i < ends.size(); ++i)
      EXPECT_NEAR(ends[i], r.distances[i], 1.0E-15) << i;  // t rounds near 1
    EXPECT_EQ(e.reached, r.reached);
    EXPECT_EQ(e.class_of, r.reached ? path_class::regular : path_class::failure);
  }
}

// Two paths at one large simple root, as the rounds can leave them on
// chandra-11 (one of them jumped near t = 1): the last round tracks both
// again from their starts in unknowns scaled to their end points, and each
// ends at a root of its own, both roots found.
TEST_F(EndPointCheck, TwoPathsAtOneLargeRootReachTheirRootsInTheLastRound) {
  const poly_sys p = system_of(2, 2, "x1^2 - 4.0E10; x2 - 3*x1;");
  const poly_sys q = system_of(2, 2, "x1^2 - 1; x2 - 1;");
  const auto root = [](double x1) {
    solution s = start_point({x1, 3.0 * x1});
    s.t = rp::target;
    s.rco = 0.5;
    return s;
  };
  // Newton's method on p from x, the root it reaches where it converges.
  const quellix::simple_root_copies::refinement refine =
      [](const cvector& x) -> std::optional<cvector> {
    std::complex<double> x1 = as_std(x(1));
    for (int i = 0; i < 50; ++i) x1 -= (x1 * x1 - 4.0E10) / (2.0 * x1);
    if (!(std::abs(x1 * x1 - 4.0E10) < 1.0E-3 * 4.0E10)) return std::nullopt;
    cvector y = x;
    y(1) = {x1.real(), x1.imag()};
    y(2) = {3.0 * x1.real(), 3.0 * x1.imag()};
    return y;
  };
  for (const double at : {2.0E5, -2.0E5}) {
    SCOPED_TRACE("both at " + std::to_string(at));
    cp::initialise();
    std::vector<solution> ends{root(at), root(at)};
    std::vector<rp::road_path> paths;
    for (std::size_t k = 0; k < ends.size(); ++k)
      paths.push_back(
          {start_point({k == 0 ? 1.0 : -1.0, 1.0}), &ends[k], false, path_class::regular});
    const rp::roads call{nullptr,        p,       q,      rp::no_form,
                         gamma_constant, nullptr, 100000, rp::tracked_steps()};
    EXPECT_GT(quellix::rescaled_rounds::track_again(call, paths, {0, 1}, refine), 0);
    std::vector<double> found;
    for (const solution& e : ends) {
      EXPECT_NEAR(std::abs(as_std(e.v(1))), 2.0E5, 1.0E-3);
      EXPECT_NEAR(std::abs(as_std(e.v(2)) - 3.0 * as_std(e.v(1))), 0.0, 1.0E-3);
      found.push_back(e.v(1).re);
    }
    std::sort(found.begin(), found.end());
    EXPECT_NEAR(found[0], -2.0E5, 1.0E-3);
    EXPECT_NEAR(found[1], 2.0E5, 1.0E-3);
  }
}

}  // namespace

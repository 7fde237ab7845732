#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "../common/text_capture.hpp"
#include "black_box/black_box_poly_continuations.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "black_box/black_box_solvers.hpp"
#include "black_box_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_scaling.hpp"

namespace test_black_box_diverging_paths {

using namespace black_box_test;
namespace bb = quellix::black_box_poly_continuations;
namespace bs = quellix::black_box_solvers;
namespace cp = quellix::continuation_parameters;
namespace scs = quellix::standard_complex_solutions;
using quellix::text_files::file_type;
using quellix::timing_package::duration;

class DivergingPaths : public fresh_continuation_state {};

// Every root of p in roots has a residual below 1E-8 relative to the size
// of the terms, and no two coincide.
void expect_roots(const poly_sys& p, const std::vector<solution>& roots) {
  for (const solution& s : roots) EXPECT_LE(bs::relative_residual(p, s), 1.0E-8);
  for (std::size_t a = 0; a < roots.size(); ++a)
    for (std::size_t b = a + 1; b < roots.size(); ++b) {
      double d = 0.0;
      for (integer i = 1; i <= roots[a].n; ++i)
        d = std::max(d, std::abs(as_std(roots[a].v(i)) - as_std(roots[b].v(i))));
      EXPECT_GT(d, 1.0E-6) << a << " " << b;
    }
}

// What one solve of the general road left: the root count, the refined
// roots, the check of the end points and the report of the continuation.
struct solved {
  natural rc = 0;
  std::vector<solution> roots;
  bb::end_point_check check;
  std::string report;
};

// The general road on p, stage by stage, from the seed, reported on a file.
solved solve(const poly_sys& p, int seed) {
  quellix::standard_random_numbers::set_seed(seed);
  solved r;
  poly_sys sp(p);
  poly_sys q(p.first(), p.last());
  solution_list sols, sols0;
  duration roco{}, hoco{}, elapsed{};
  quellix::black_box_root_counters::black_box_root_counting(sp, false, r.rc, q, sols, sols0, roco,
                                                            hoco);
  quellix::standard_scaling::scale(sp);
  r.report = text_capture::written([&](file_type& f) {
    bb::black_box_polynomial_continuation(f, sp, q, std::nullopt, sols, sols0, elapsed, r.check);
  });
  r.roots = records(sols);
  for (const solution& s : records(sols0)) r.roots.push_back(s);
  scs::deep_clear(sols);
  scs::deep_clear(sols0);
  return r;
}

// Sums of powers with alternating signs: 2 x1^k - 2 x2^k + 2 x3^k ... - 1
// for k = 2..n+1, dense, so its root count is the total degree (n+1)!,
// while most paths go to a set at infinity where x1 = x2 (the leading
// forms cancel there): with n = 3, 12 of 24 paths diverge, and with n = 4,
// 84 of 120. The affine tracker gives up on them short of t = 1 (their
// Jacobian becomes singular), and the end-point check finds them at
// infinity on the affine chart: none is tracked again, none is refined
// into a solution, and every path is accounted for.
TEST_F(DivergingPaths, PathsToInfinityAreCountedAtInfinityAndNotTrackedAgain) {
  struct one_case {
    const char* text;
    integer n;
    natural roots;
    int seed;
  };
  const one_case cases[] = {
      {"2*x1^2 - 2*x2^2 + 2*x3^2 - 1; 2*x1^3 - 2*x2^3 + 2*x3^3 - 1;"
       " 2*x1^4 - 2*x2^4 + 2*x3^4 - 1;",
       3, 12, 1},
      {"2*x1^2 - 2*x2^2 + 2*x3^2 - 1; 2*x1^3 - 2*x2^3 + 2*x3^3 - 1;"
       " 2*x1^4 - 2*x2^4 + 2*x3^4 - 1;",
       3, 12, 2},
      {"2*x1^2 - 2*x2^2 + 2*x3^2 - 2*x4^2 - 1; 2*x1^3 - 2*x2^3 + 2*x3^3 - 2*x4^3 - 1;"
       " 2*x1^4 - 2*x2^4 + 2*x3^4 - 2*x4^4 - 1; 2*x1^5 - 2*x2^5 + 2*x3^5 - 2*x4^5 - 1;",
       4, 36, 3},
  };
  for (const one_case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " seed " + std::to_string(c.seed));
    const poly_sys p = system_of(c.n, c.n, c.text);
    const solved r = solve(p, c.seed);
    EXPECT_GT(r.check.failures, 0) << "the fixture no longer shows paths that fail";
    EXPECT_EQ(r.check.reruns, 0);
    EXPECT_EQ(r.check.failed, 0);
    EXPECT_EQ(r.check.refine_failed, 0);
    EXPECT_EQ(r.check.at_infinity, r.rc - c.roots);
    EXPECT_EQ(r.roots.size(), c.roots);
    for (const solution& s : r.roots) EXPECT_LE(bs::relative_residual(p, s), 1.0E-8);
    EXPECT_NE(r.report.find("FAILED PATHS CONTINUED ON AN AFFINE CHART :\nat infinity :"),
              std::string::npos);
    EXPECT_EQ(r.report.find("paths tracked again"), std::string::npos);
  }
}

// Systems whose roots all lie on the hyperplane x2 = 0, with paths to
// infinity: their paths go on the stable road, without x2, and some stop
// in the end game near 1e7, growing. Their direction is measured on the
// homotopy of the stable road's own systems: at infinity, none failed.
TEST_F(DivergingPaths, StablePathsToInfinityAreCountedThere) {
  struct one_case {
    const char* text;
    natural roots;
    int seed;
  };
  const one_case cases[] = {
      {"-x3^2 - 2*x2*x3 - x2^2 + 2*x1*x3 + 2*x1*x2 - x1^2 - 2*x3 - 2*x2 + 10002*x1 - 10001;"
       "8*x3^3 + 24*x2*x3^2 + 24*x2^2*x3 + 8*x2^3 - 24*x1*x3^2 - 48*x1*x2*x3 - 24*x1*x2^2"
       " + 24*x1^2*x3 + 24*x1^2*x2 - 8*x1^3 + 3*x3^2 + 6*x2*x3 + 3*x2^2 - 6*x1*x3 - 6*x1*x2"
       " + 3*x1^2 - 36*x3 - 36*x2 + 10036*x1 - 9986; -x2;",
       3, 115},
      {"8*x3^3 + 12*x2*x3^2 + 6*x2^2*x3 + x2^3 + 12*x1*x3^2 + 12*x1*x2*x3 + 3*x1*x2^2"
       " + 6*x1^2*x3 + 3*x1^2*x2 + x1^3 - 300*x3 - 100*x2 - 200*x1;"
       "16*x3^3 + 24*x2*x3^2 + 12*x2^2*x3 + 2*x2^3 + 24*x1*x3^2 + 24*x1*x2*x3 + 6*x1*x2^2"
       " + 12*x1^2*x3 + 6*x1^2*x2 + 2*x1^3 + 4*x3^2 + 4*x2*x3 + x2^2 + 4*x1*x3 + 2*x1*x2 + x1^2"
       " - 604*x3 - 202*x2 - 402*x1 - 3; -x2;",
       2, 232},
  };
  for (const one_case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    const poly_sys p = system_of(3, 3, c.text);
    const solved r = solve(p, c.seed);
    EXPECT_EQ(r.check.failed, 0);
    EXPECT_EQ(r.check.at_infinity, r.rc - c.roots);
    EXPECT_EQ(r.roots.size(), c.roots);
    for (const solution& s : r.roots) EXPECT_LE(bs::relative_residual(p, s), 1.0E-8);
  }
}

// The sums of powers in five unknowns (576 of 720 paths diverge), from
// seeds whose paths go to infinity in bundles: their Jacobian there is
// near singular, and on the fixed chart some of them pass near its
// hyperplane at infinity. With seed 2 the path to one of the 144 roots
// jumps onto a diverging path of a bundle near t = 1 and stops close to
// where another path of that bundle stopped: it is tracked again from its
// start, in one round, and reaches its root. Every path is accounted for:
// the 144 roots, distinct, and 576 paths at infinity, none failed.
TEST_F(DivergingPaths, PathsInBundlesAtInfinityAndAJumpedPath) {
  const poly_sys p = system_of(5, 5,
                               "2*x1^2 - 2*x2^2 + 2*x3^2 - 2*x4^2 + 2*x5^2 - 1;"
                               " 2*x1^3 - 2*x2^3 + 2*x3^3 - 2*x4^3 + 2*x5^3 - 1;"
                               " 2*x1^4 - 2*x2^4 + 2*x3^4 - 2*x4^4 + 2*x5^4 - 1;"
                               " 2*x1^5 - 2*x2^5 + 2*x3^5 - 2*x4^5 + 2*x5^5 - 1;"
                               " 2*x1^6 - 2*x2^6 + 2*x3^6 - 2*x4^6 + 2*x5^6 - 1;");
  struct one_case {
    int seed;
    natural reruns;
  };
  for (const one_case c : {one_case{1, 0}, one_case{2, 1}}) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    cp::initialise();
    const solved r = solve(p, c.seed);
    EXPECT_GE(r.check.failures, 576) << "the fixture no longer shows paths that fail";
    EXPECT_EQ(r.check.reruns, c.reruns);
    EXPECT_EQ(r.check.failed, 0);
    EXPECT_EQ(r.check.refine_failed, 0);
    EXPECT_EQ(r.check.at_infinity, 576);
    ASSERT_EQ(r.roots.size(), 144u);
    expect_roots(p, r.roots);
  }
}

// The Chandrasekhar H-equation in n unknowns, c = 0.51234: equation i is
// 2n x_i - c x_i (1 + sum_{j<n} i/(i+j) x_j) - 2n. Its 2^(n-1) roots are
// finite and simple, and the mixed volume is 2^(n-1), but some of them are
// large (coordinates of 1E4 and more): a path to one of them grows fast
// near t = 1, and the affine tracker may give up on it short of its root.
std::string chandra(int n) {
  std::string t;
  const double c = 0.51234;
  const std::string two_n = std::to_string(2 * n);
  for (int i = 1; i <= n; ++i) {
    const std::string xi = "*x" + std::to_string(i);
    char cf[40];
    std::snprintf(cf, sizeof cf, "%.17E", c);
    t += two_n + xi + " - " + cf + xi;
    for (int j = 1; j < n; ++j) {
      std::snprintf(cf, sizeof cf, "%.17E", c * i / (i + j));
      t += std::string(" - ") + cf + xi + "*x" + std::to_string(j);
    }
    t += " - " + two_n + ";";
  }
  return t;
}

// Chandra-n from seeds on which paths fail in the first tracking and go on
// along the affine chart. Chandra-6: one path, which goes on there to its
// root, kept; no round tracks it again. Chandra-9: paths to large roots,
// where the end game of some on the chart stops short of its tolerances,
// far above the refiners' gate in absolute terms (relative Newton's method
// brings it to its simple root), and one grows steadily over its last
// decades as a diverging path would, short of the threshold at infinity
// (taken on to the target, it ends at its simple root). Every path is
// accounted for: the 2^(n-1) roots, distinct, none at infinity, none
// dropped by the refiner.
TEST_F(DivergingPaths, LargeFiniteRootsAreReachedOnTheChart) {
  struct one_case {
    int n;
    int seed;
    std::optional<natural> failures, reruns;  // none: any
  };
  const one_case cases[] = {{6, 18, 1, 0}, {6, 32, 1, 0}, {9, 6, {}, {}}, {9, 14, {}, {}}};
  for (const one_case& c : cases) {
    SCOPED_TRACE("chandra-" + std::to_string(c.n) + " seed " + std::to_string(c.seed));
    const poly_sys p = system_of(c.n, c.n, chandra(c.n));
    const auto roots = static_cast<natural>(1 << (c.n - 1));
    cp::initialise();
    const solved r = solve(p, c.seed);
    EXPECT_EQ(r.rc, roots);
    EXPECT_GT(r.check.failures, 0) << "the fixture no longer shows a failed path";
    if (c.failures) {
      EXPECT_EQ(r.check.failures, *c.failures);
    }
    if (c.reruns) {
      EXPECT_EQ(r.check.reruns, *c.reruns);
    }
    EXPECT_EQ(r.check.failed, 0);
    EXPECT_EQ(r.check.missing, 0);
    EXPECT_EQ(r.check.at_infinity, 0);
    EXPECT_EQ(r.check.refine_failed, 0);
    ASSERT_EQ(r.roots.size(), roots);
    expect_roots(p, r.roots);
  }
}

// Every one of the roots of p found by the solve r, none failed nor at
// infinity.
void expect_every_root(const poly_sys& p, const solved& r, natural roots) {
  EXPECT_EQ(r.rc, roots);
  EXPECT_EQ(r.check.failed, 0);
  EXPECT_EQ(r.check.at_infinity, 0);
  EXPECT_EQ(r.check.refine_failed, 0);
  ASSERT_EQ(r.roots.size(), roots);
  expect_roots(p, r.roots);
}

// Cyclic-n in the unknowns x/a: equation k (k = 1..n-1) is the sum over i
// of the products of k cyclically consecutive a*x(i), the last the product
// of all of them less 1.
std::string scaled_cyclic(int n, const std::string& a) {
  std::string t;
  const auto x = [&](int i) { return a + "*x" + std::to_string(i % n + 1); };
  for (int k = 1; k < n; ++k) {
    for (int i = 0; i < n; ++i) {
      t += i == 0 ? " " : " + ";
      for (int j = 0; j < k; ++j) t += (j == 0 ? "" : "*") + x(i + j);
    }
    t += ";";
  }
  for (int i = 0; i < n; ++i) t += (i == 0 ? " " : "*") + x(i);
  return t + " - 1;";
}

// Cyclic-7 in units of 1/125 (the thousandths of its unknowns scaled by 8):
// its 924 roots are simple, of sizes up to some 500, and nearly every path
// fails in the first tracking. On the affine chart the paths to the
// largest roots grow as 1/(1 - t) over two legs before they level off,
// and with the seed below three of them were counted at infinity there,
// where they end at roots: every root is found, no path is at infinity.
TEST_F(DivergingPaths, RootsWhosePathsGrowSteadilyOnTheChartAreFound) {
  const poly_sys p = system_of(7, 7, scaled_cyclic(7, "8.0E-3"));
  const solved r = solve(p, 2);
  EXPECT_GT(r.check.failures, 0) << "the fixture no longer shows paths that fail";
  EXPECT_EQ(r.check.missing, 0);
  expect_every_root(p, r, 924);
}

}  // namespace test_black_box_diverging_paths

// The root refiners with deflation on: the deflation of one solution level
// by level, the polish on the given system, the multiplicity of every
// refined root and the merge of the list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "deflation_test_data.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace test_standard_root_refiners_deflation {

using namespace newton_test;
namespace srr = quellix::standard_root_refiners;

bool same(const complex_number& a, const complex_number& b) { return a.re == b.re && a.im == b.im; }

// What silent_deflate gives, with the level data it leaves.
struct deflated {
  solution ls;
  natural count = 0, levels = 0;
  bool fail = true;
  standard_natural_vectors::vector nv, nq, nm;
};

// silent_deflate as the refiners call it (order 3, 100 tolsing with
// tolsing 1e-8, max 5), the level data of levels 1..3 preset to 77.
deflated deflate(deflation_data& dd, const solution& start, natural max = 5) {
  deflated r{start, 0, 0, true, dd.nv, dd.nq, dd.nm};
  for (integer k = 1; k <= 3; ++k) r.nv(k) = r.nq(k) = r.nm(k) = 77;
  srr::silent_deflate(max, dd.fj.f, dd.fj.jf, r.ls, 3, 1.0e-6, dd.remember, dd.keys, r.nv, r.nq,
                      r.nm, r.count, r.levels, r.fail);
  return r;
}

const char* const singular_system = "x^2 + y; y^2;";  // rank 1 at (0, 0)

TEST(silent_deflate, a_regular_root_makes_no_deflation_data) {
  deflation_data dd(2, 2, "x^2 + y^2 - 5; x*y - 2;");
  standard_random_numbers::set_seed(1234);
  const deflated r = deflate(dd, make_solution({{2.01, 0.0}, {0.99, 0.0}}));
  EXPECT_FALSE(r.fail);
  EXPECT_EQ(r.levels, 0);
  EXPECT_EQ(r.count, 1);
  EXPECT_NEAR(r.ls.v(1).re, 2.0, 1.0e-14);
  for (integer k = 1; k <= 3; ++k) {
    EXPECT_EQ(r.nv(k), 77);
    EXPECT_EQ(r.nm(k), 77);
  }
  // Nothing was drawn from the generator.
  const complex_number next = standard_random_numbers::random1();
  standard_random_numbers::set_seed(1234);
  EXPECT_TRUE(same(next, standard_random_numbers::random1()));
}

TEST(silent_deflate, rank_one_at_level_zero_adds_two_multipliers) {
  deflation_data dd(2, 2, singular_system);
  standard_random_numbers::set_seed(2027);
  const deflated r = deflate(dd, make_solution({{1.0e-3, 0.0}, {1.0e-3, 0.0}}));
  ASSERT_GE(r.levels, 1);
  EXPECT_EQ(r.nm(1), 2);
  EXPECT_EQ(r.nv(1), 4);
  EXPECT_EQ(r.nq(1), 5);
  EXPECT_EQ(r.count, 1);
}

TEST(silent_deflate, isolated_singular_root_is_reached_and_reproducible) {
  deflation_data dd(2, 2, singular_system);
  const solution start = make_solution({{1.0e-3, 0.0}, {1.0e-3, 0.0}});
  standard_random_numbers::set_seed(4242);
  const deflated a = deflate(dd, start);
  standard_random_numbers::set_seed(4242);
  const deflated b = deflate(dd, start);
  EXPECT_GE(a.levels, 1);
  EXPECT_FALSE(a.fail);
  EXPECT_LT(magnitude(a.ls.v(1)), 1.0e-6);
  EXPECT_LT(magnitude(a.ls.v(2)), 1.0e-6);
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(same(a.ls.v(i), b.ls.v(i)));
  EXPECT_EQ(a.levels, b.levels);
  EXPECT_EQ(a.ls.err, b.ls.err);
  EXPECT_EQ(a.ls.res, b.ls.res);
}

TEST(silent_deflate, multipliers_that_do_not_fit_end_the_deflation_at_level_one) {
  // The Jacobian matrix diag(1e4, 1) has numerical rank 1 for 1e-6, but no
  // multipliers put B lambda into its kernel.
  deflation_data dd(2, 2, "10000*x; y;");
  standard_random_numbers::set_seed(31);
  const deflated r = deflate(dd, make_solution({{1.0e-2, 0.0}, {2.0e-2, 0.0}}));
  EXPECT_EQ(r.levels, 1);
  EXPECT_TRUE(r.fail);
  EXPECT_EQ(r.nm(1), 2);
  // The point and diagnostics of the level-0 loop: the root, exactly.
  EXPECT_EQ(magnitude(r.ls.v(1)), 0.0);
  EXPECT_EQ(magnitude(r.ls.v(2)), 0.0);
  EXPECT_EQ(r.ls.res, 0.0);
}

TEST(silent_deflate, a_root_still_deficient_at_the_last_level_fails) {
  deflation_data dd(2, 2, singular_system);
  standard_random_numbers::set_seed(2 * 7919);
  const deflated r = deflate(dd, make_solution({{1.0e-3, 0.0}, {1.0e-3, 0.0}}));
  EXPECT_EQ(r.levels, 3);
  EXPECT_TRUE(r.fail);
  EXPECT_EQ(r.nm(1), 2);
  EXPECT_EQ(r.nm(2), 4);
  EXPECT_EQ(r.nm(3), 8);
  EXPECT_EQ(r.nv(3), 16);
  EXPECT_EQ(r.nq(3), 23);
}

TEST(silent_deflate, an_error_is_a_failure_not_an_exception) {
  deflation_data dd(2, 2, singular_system);
  solution start = make_solution({{std::numeric_limits<double>::quiet_NaN(), 0.0}, {1e-20, 0.0}});
  bool raised = false;
  try {
    const deflated r = deflate(dd, start);
    EXPECT_TRUE(r.fail);
    EXPECT_EQ(r.levels, 0);
    EXPECT_EQ(r.ls.v(2).re, 0.0);  // flushed
  } catch (...) {
    raised = true;
  }
  EXPECT_FALSE(raised);
}

// The refiners with deflation on, as the black-box solver calls them.
struct refined {
  std::vector<solution> sols, refsols;
  natural numit = 0;
};

refined refine_deflated(const char* text, std::initializer_list<solution> starts) {
  const auto p = system_of(2, 2, text);
  solution_list sols = list_of(starts), refsols;
  list_guard g1{sols}, g2{refsols};
  refined r;
  srr::silent_root_refiner(p, sols, refsols, 1.0e-8, 1.0e-8, 1.0e-8, r.numit, 5, true);
  r.sols = records(sols);
  r.refsols = records(refsols);
  return r;
}

const char* const regular_system = "x^2 + y^2 - 5; x*y - 2;";

TEST(deflating_root_refiner, a_root_reached_twice_comes_out_once_with_multiplicity_two) {
  standard_random_numbers::set_seed(55);
  const refined r = refine_deflated(regular_system, {make_solution({{2.001, 0.0}, {1.0, 0.001}}),
                                                     make_solution({{1.999, 0.0}, {1.0, -0.001}}),
                                                     make_solution({{-1.0, 0.0}, {-2.0, 0.0}})});
  ASSERT_EQ(r.sols.size(), 2u);
  EXPECT_EQ(r.sols[0].m, 2);
  EXPECT_NEAR(r.sols[0].v(1).re, 2.0, 1.0e-12);
  EXPECT_EQ(r.sols[1].m, 1);
  ASSERT_EQ(r.refsols.size(), 2u);
  EXPECT_EQ(r.refsols[0].m, 2);
  EXPECT_EQ(r.numit, 3);  // one per refined solution
}

TEST(deflating_root_refiner, an_isolated_singular_root_is_refined_to_full_precision) {
  standard_random_numbers::set_seed(4242);
  const refined r =
      refine_deflated(singular_system, {make_solution({{1.0e-3, 0.0}, {1.0e-3, 0.0}})});
  ASSERT_EQ(r.sols.size(), 1u);
  // Singular (rco below tolsing at the polished point) and alone at its
  // point: multiplicity 0, as without deflation, never the 1 of a regular
  // root.
  EXPECT_LT(r.sols[0].rco, 1.0e-8);
  EXPECT_EQ(r.sols[0].m, 0);
  EXPECT_LT(magnitude(r.sols[0].v(1)), 1.0e-6);
  EXPECT_LT(magnitude(r.sols[0].v(2)), 1.0e-6);
  EXPECT_LT(r.sols[0].res, 1.0e-8);
  ASSERT_EQ(r.refsols.size(), 1u);
  EXPECT_EQ(r.numit, 1);
}

TEST(deflating_root_refiner, a_polish_worse_than_the_start_restores_the_solution) {
  // Deflation drifts away from (0, 0) here and the polish fails with a
  // larger residual: the solution is refined again from its start point,
  // with the one step that the count of the polish leaves.
  const char* const text = "x^4 + y; y^3;";
  const solution start = make_solution({{1.0e-2, 0.0}, {2.0e-2, 0.0}});
  standard_random_numbers::set_seed(31);
  const refined r = refine_deflated(text, {start});
  const auto p = system_of(2, 2, text);
  forms fj(p);
  solution plain = start;
  natural numit = 4;
  const bool fail = srr::silent_newton(fj.f, fj.jf, plain, 1.0e-8, 1.0e-8, numit, 5);
  EXPECT_TRUE(fail);
  ASSERT_EQ(r.sols.size(), 1u);
  EXPECT_EQ(r.sols[0].m, 0);
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(same(r.sols[0].v(i), plain.v(i)));
  EXPECT_EQ(r.sols[0].res, plain.res);
  EXPECT_TRUE(r.refsols.empty());
}

TEST(deflating_root_refiner, a_root_of_high_multiplicity_found_to_rounding_is_not_moved_off) {
  // (x + 1)^6 (x - 2)^6 with x y = 1, from a point 1e-10 off its root
  // (2, 1/2) of multiplicity 6 (as the circles of the end game find it):
  // the values there are rounding, and the deflation and Newton's method
  // step far off; the point keeps its start, as a success.
  const char* const text =
      "x*y - 1; x^12 - 6*x^11 + 3*x^10 + 40*x^9 - 45*x^8 - 126*x^7 + 141*x^6 + 252*x^5 "
      "- 180*x^4 - 320*x^3 + 48*x^2 + 192*x + 64;";
  const solution start = make_solution({{2.0 + 1.0e-10, 1.0e-10}, {0.5, -2.5e-11}});
  for (const int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    standard_random_numbers::set_seed(seed);
    const refined r = refine_deflated(text, {start});
    ASSERT_EQ(r.sols.size(), 1u) << "seed " << seed;
    EXPECT_LT(magnitude(r.sols[0].v(1) - start.v(1)), 1.0e-9) << "seed " << seed;
    EXPECT_LT(r.sols[0].res, 1.0e-8) << "seed " << seed;
    EXPECT_EQ(r.refsols.size(), 1u) << "seed " << seed;
  }
}

TEST(deflating_root_refiner, solutions_not_worth_refining_are_left_alone) {
  standard_random_numbers::set_seed(56);
  const refined r = refine_deflated(regular_system,
                                    {make_solution({{1.0e9, 0.0}, {1.0, 0.0}}, 3),  // at infinity
                                     make_solution({{5.0, 0.0}, {5.0, 0.0}}, 1),  // large residual
                                     make_solution({{2.0, 0.0}, {1.0, 0.0}}, 1)});
  ASSERT_EQ(r.sols.size(), 3u);
  EXPECT_EQ(r.sols[0].m, 3);
  EXPECT_EQ(r.sols[1].m, 0);
  EXPECT_EQ(r.sols[2].m, 1);
  ASSERT_EQ(r.refsols.size(), 1u);
  EXPECT_EQ(r.numit, 1);
}

TEST(deflating_root_refiner, an_empty_list_stays_empty) {
  const auto p = system_of(2, 2, regular_system);
  solution_list sols;
  natural numit = 4;
  srr::silent_root_refiner(p, sols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, true);
  EXPECT_TRUE(standard_complex_solutions::list_of_solutions::is_null(sols));
  EXPECT_EQ(numit, 4);
}

TEST(deflating_root_refiner, an_error_outside_newton_is_announced_and_passed_on) {
  const auto p = system_of(2, 2, regular_system);
  solution_list sols = list_of({make_solution({{2.0, 0.0}, {1.0, 0.0}, {0.0, 0.0}})});
  list_guard g{sols};
  natural numit = 0;
  const std::string text = messages([&] {
    EXPECT_THROW(srr::silent_root_refiner(p, sols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, true),
                 quellix::constraint_error);
  });
  EXPECT_EQ(text, "exception raised in silent root refiner 1\n");
  EXPECT_EQ(records(sols).size(), 1u);
}

}  // namespace test_standard_root_refiners_deflation

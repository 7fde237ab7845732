// The root refiners of solution lists: which solutions are refined, the
// classification in the multiplicity field, the output list, the function
// forms and the errors that end a call.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "newton/standard_root_refiners.hpp"
#include "newton_test_helpers.hpp"

namespace test_standard_root_refiners_lists {

using namespace newton_test;
namespace srr = quellix::standard_root_refiners;
using quellix::standard_complex_matrices::matrix;
using quellix::standard_complex_vectors::vector;

// Refinement parameters of the tests; tolsing 1E-3 makes the roots of
// x^2 = 0 reached from 2^-10 singular (rco about 1E-4 there).
struct parameters {
  // With tolsing 1e-3 the roots near x = 1 of x^2 - 1 count as regular, since the Jacobian matrix
  // diag(2, 1) has an inverse condition number of about 0.5, while diag(2x, 1) at x = 2^-14 gives
  // about 1.2e-4 and counts as singular.
  double epsxa = 1.0e-8, epsfa = 1.0e-8, tolsing = 1.0e-3;
  natural max = 5;
};

// The refined records and the count of steps of the first form with the
// system given in text.
struct refined {
  std::vector<solution> sols;
  // The sum over the solutions of a list. classification_table fills this struct by position, so
  // the order of the two fields matters.
  natural numit = 0;
};

// Takes square systems: n is both the number of equations and of unknowns. Deflation is off, and
// the records are read back after the call because the refiner changes sols in place.
refined refine_with_system(natural n, const char* text, std::initializer_list<solution> given,
                           const parameters& c = {}) {
  const auto p = system_of(n, n, text);
  solution_list sols = list_of(given);
  list_guard guard{sols};
  refined r;
  srr::silent_root_refiner(p, sols, c.epsxa, c.epsfa, c.tolsing, r.numit, c.max, false);
  r.sols = records(sols);
  return r;
}

std::vector<integer> multiplicities(const refined& r) {
  std::vector<integer> m;
  for (const solution& s : r.sols) m.push_back(s.m);
  return m;
}

// A power of two, so that the Newton step x - x^2/(2x) = x/2 is exact and two copies land on the
// same point. Four halvings give 2^-14, whose square of about 3.7e-9 is below 1e-8, within the
// five steps allowed.
const double singular_start = std::ldexp(1.0, -10);  // x^2 = 0 from here: a singular root

TEST(root_refiners, classification_table) {
  struct case_ {
    const char* name;
    const char* system;
    std::vector<solution> given;
    // The multiplicity field expected after the call, in list order. Of regular solutions at one
    // point the first gets minus their number and the later ones -1; of two singular ones the
    // first keeps 0 and the second gets 2.
    std::vector<integer> m;
  };
  // The last two rows are about solutions that are not refined. A start residual must lie strictly
  // below 0.1, so 0.1 itself sets m to 0, whereas a point at infinity keeps its m although its
  // residual, 2e-12, would pass.
  const std::vector<case_> cases = {
      {"two regular at one point",
       "x^2 - 1; y - 2;",
       {make_solution({{1.01, 0}, {2, 0}}), make_solution({{0.99, 0}, {2, 0}})},
       {-2, -1}},
      {"three regular at one point",
       "x^2 - 1; y - 2;",
       {make_solution({{1.01, 0}, {2, 0}}), make_solution({{0.99, 0}, {2, 0}}),
        make_solution({{1.02, 0}, {2, 0}})},
       {-3, -1, -1}},
      {"regular ones alone keep m",
       "x^2 - 1; y - 2;",
       {make_solution({{1.01, 0}, {2, 0}}, 4), make_solution({{-0.99, 0}, {2, 0}}, 1)},
       {4, 1}},
      {"a singular one alone", "x^2; y - 1;", {make_solution({{singular_start, 0}, {1, 0}})}, {0}},
      {"two singular at one point",
       "x^2; y - 1;",
       {make_solution({{singular_start, 0}, {1, 0}}), make_solution({{singular_start, 0}, {1, 0}})},
       {0, 2}},
      {"a singular one that came with m = 3",
       "x^2; y - 1;",
       {make_solution({{singular_start, 0}, {1, 0}}, 3)},
       {3}},
      {"a start residual of exactly 0.1", "x; y;", {make_solution({{0.1, 0}, {0, 0}}, 1)}, {0}},
      {"a coordinate above 1E8 keeps m",
       "x - 1; 1.0E-20*y;",
       {make_solution({{1, 0}, {2.0e8, 0}}, 5)},
       {5}},
  };
  for (const case_& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = system_of(2, 2, c.system);
    solution_list sols;
    for (const solution& s : c.given) standard_complex_solutions::add(sols, s);
    list_guard guard{sols};
    natural numit = 0;
    // A tolsing of 1e-8 would turn the x^2 rows regular, as their rco of about 1.2e-4 lies above
    // it.
    srr::silent_root_refiner(p, sols, 1.0e-8, 1.0e-8, 1.0e-3, numit, 5, false);
    refined r{records(sols), numit};
    EXPECT_EQ(multiplicities(r), c.m);
  }
}

// Both starts pass the gate of 0.1, with residuals of about 0.020 and 0.045. They go to different
// roots, 1 and -1, so neither affects the class of the other.
TEST(root_refiners, refined_coordinates_diagnostics_and_steps) {
  const refined r = refine_with_system(
      2, "x^2 - 1; y - 2;",
      {make_solution({{1.01, 0}, {2, 0}}), make_solution({{-1.02, 0.01}, {2, 0}})});
  ASSERT_EQ(r.sols.size(), 2u);
  EXPECT_NEAR(r.sols[0].v(1).re, 1.0, 1e-8);
  EXPECT_NEAR(r.sols[1].v(1).re, -1.0, 1e-8);
  EXPECT_NEAR(r.sols[1].v(1).im, 0.0, 1e-8);
  for (const solution& s : r.sols) {
    EXPECT_LT(s.res, 1.0e-8);
    EXPECT_GT(s.rco, 1.0e-3);
  }
  // Each solution takes a few steps; numit is their sum.
  EXPECT_GE(r.numit, 4);
  // Two solutions with at most five steps make 10. The lower bound is two steps for each: from
  // 1.01 the first gives about 1.00005, with a residual near 1e-4, and the second brings it to
  // about 2.4e-9.
  EXPECT_LE(r.numit, 10);
}

// The first solution is skipped for its coordinate of 2e8, the second for its residual 1.5 - 1 =
// 0.5. Skipping still writes res, which is 1e-20 * 2e8 = 2e-12 for the first, and adds no steps to
// numit.
TEST(root_refiners, solutions_not_refined_keep_coordinates_and_get_the_start_residual) {
  const refined r = refine_with_system(
      2, "x - 1; 1.0E-20*y;",
      {make_solution({{1, 0}, {2.0e8, 0}}, 5), make_solution({{1.5, 0}, {0, 0}}, 1)});
  ASSERT_EQ(r.sols.size(), 2u);
  EXPECT_EQ(r.numit, 0);
  EXPECT_EQ(r.sols[0].v(2).re, 2.0e8);
  EXPECT_EQ(r.sols[0].res, 2.0e-12);
  EXPECT_EQ(r.sols[0].m, 5);
  EXPECT_EQ(r.sols[1].v(1).re, 1.5);
  EXPECT_EQ(r.sols[1].res, 0.5);
  EXPECT_EQ(r.sols[1].m, 0);
}

// The start residual 1.04^2 - 1 = 0.0816 passes the gate, so Newton's method does run. Its single
// step reaches about 1.00077, where the residual of about 1.5e-3 is still above 1e-8. The improved
// point is kept in the list although the run failed.
TEST(root_refiners, a_failed_newton_run_gives_m_zero) {
  parameters c;
  c.max = 1;
  const refined r =
      refine_with_system(2, "x^2 - 1; y - 2;", {make_solution({{1.04, 0}, {2, 0}}, 1)}, c);
  ASSERT_EQ(r.sols.size(), 1u);
  EXPECT_EQ(r.sols[0].m, 0);
  EXPECT_EQ(r.numit, 1);
  EXPECT_NEAR(r.sols[0].v(1).re, 1.0, 1e-3);
}

TEST(root_refiners, an_empty_list_stays_empty) {
  const auto p = system_of(2, 2, "x^2 - 1; y - 2;");
  solution_list sols, refsols;
  // Starts at 3 rather than 0 to show that the refiner leaves the count alone when there is
  // nothing to refine, instead of resetting it.
  natural numit = 3;
  srr::silent_root_refiner(p, sols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, false);
  srr::silent_root_refiner(p, sols, refsols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, false);
  EXPECT_TRUE(standard_complex_solutions::list_of_solutions::is_null(sols));
  EXPECT_TRUE(standard_complex_solutions::list_of_solutions::is_null(refsols));
  EXPECT_EQ(numit, 3);
}

// Compares by value without a tolerance: zeros of either sign are equal, and a coordinate that is
// nan makes two solutions differ, even from an identical copy.
bool same_bits(const solution& a, const solution& b) {
  if (a.n != b.n || a.m != b.m) return false;
  for (integer k = 1; k <= a.n; ++k)
    if (a.v(k).re != b.v(k).re || a.v(k).im != b.v(k).im) return false;
  // The diagnostics may be nan on both sides and still agree; a plain == would reject that, since
  // nan never equals itself.
  auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  return same(a.err, b.err) && same(a.rco, b.rco) && same(a.res, b.res);
}

TEST(root_refiners, the_output_list_receives_copies_of_the_successes_after_its_records) {
  // Successes at positions 1 and 3; position 2 is not refined (residual
  // 1.25), position 4 is at infinity.
  const auto p = system_of(2, 2, "x^2 - 1; y - 2;");
  const std::vector<solution> given = {
      make_solution({{1.01, 0}, {2, 0}}), make_solution({{1.5, 0}, {2, 0}}),
      make_solution({{-0.98, 0.01}, {2, 0}}), make_solution({{3.0e8, 0}, {2, 0}}, 7)};
  solution_list sols;
  for (const solution& s : given) standard_complex_solutions::add(sols, s);
  // A record already in the output list, with m = 9 to recognize it. It must stay in front, which
  // shows that successes are appended and do not replace what the caller had.
  solution_list refsols = list_of({make_solution({{9, 0}, {9, 0}}, 9)});
  list_guard g1{sols}, g2{refsols};
  natural numit = 0;
  srr::silent_root_refiner(p, sols, refsols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, false);
  const std::vector<solution> out = records(sols), kept = records(refsols);
  ASSERT_EQ(out.size(), 4u);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].m, 9);
  EXPECT_TRUE(same_bits(kept[1], out[0]));
  EXPECT_TRUE(same_bits(kept[2], out[2]));
  EXPECT_EQ(out[1].m, 0);
  EXPECT_EQ(out[3].m, 7);
}

// Runs the same starts through the form that takes the system and the form that takes two
// functions, and demands identical results, steps included.
TEST(root_refiners, function_forms_give_the_same_list) {
  const char* text = "x^2 - 1; y^2 - 4 + x*y;";
  const auto p = system_of(2, 2, text);
  forms s(p);
  auto values = [&](const vector& x) { return standard_complex_poly_sysfun::eval(s.f, x); };
  auto jacobian = [&](const vector& x) { return standard_complex_jaco_matrices::eval(s.jf, x); };
  // Covers several paths of the classification: the first two starts head for one root (1,
  // 1.5616), the third has a residual of 2.61 and is not refined, the fourth goes to a root with x
  // = -1, and the last is at infinity with m = 7.
  const std::vector<solution> given = {
      make_solution({{1.01, 0}, {1.56, 0}}), make_solution({{0.99, 0.001}, {1.57, 0}}),
      make_solution({{1.9, 0}, {2, 0}}), make_solution({{-1.02, 0}, {-1.55, 0.01}}),
      make_solution({{3.0e8, 0}, {2, 0}}, 7)};
  for (bool with_output_list : {false, true}) {
    SCOPED_TRACE(with_output_list);
    solution_list a, b, ra, rb;
    for (const solution& g : given) {
      standard_complex_solutions::add(a, g);
      standard_complex_solutions::add(b, g);
    }
    list_guard ga{a}, gb{b}, gra{ra}, grb{rb};
    natural na = 0, nb = 0;
    if (with_output_list) {
      srr::silent_root_refiner(p, a, ra, 1.0e-10, 1.0e-10, 1.0e-8, na, 4, false);
      srr::silent_root_refiner(values, jacobian, b, rb, 1.0e-10, 1.0e-10, 1.0e-8, nb, 4);
    } else {
      srr::silent_root_refiner(p, a, 1.0e-10, 1.0e-10, 1.0e-8, na, 4, false);
      srr::silent_root_refiner(values, jacobian, b, 1.0e-10, 1.0e-10, 1.0e-8, nb, 4);
    }
    EXPECT_EQ(na, nb);
    const std::vector<solution> sa = records(a), sb = records(b);
    ASSERT_EQ(sa.size(), sb.size());
    for (std::size_t k = 0; k < sa.size(); ++k) EXPECT_TRUE(same_bits(sa[k], sb[k])) << k;
    // Without an output list both ra and rb are still empty, so the comparison matters in the
    // second round.
    const std::vector<solution> qa = records(ra), qb = records(rb);
    ASSERT_EQ(qa.size(), qb.size());
    for (std::size_t k = 0; k < qa.size(); ++k) EXPECT_TRUE(same_bits(qa[k], qb[k])) << k;
  }
}

TEST(root_refiners, an_error_outside_newton_ends_the_call_and_keeps_the_list) {
  const auto p = system_of(2, 2, "x^2 - 1; y - 2;");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The good solution comes first and could be refined on its own; the nan in the second raises
  // the error.
  const std::vector<solution> given = {make_solution({{1.01, 0}, {2, 0}}, 1),
                                       make_solution({{nan, 0}, {2, 0}}, 1)};
  // Form 1 has no output list and form 2 has one; the number also appears in the message that is
  // expected.
  for (int form : {1, 2}) {
    SCOPED_TRACE(form);
    solution_list sols, refsols;
    for (const solution& g : given) standard_complex_solutions::add(sols, g);
    list_guard g1{sols}, g2{refsols};
    natural numit = 0;
    const std::string out = messages([&] {
      // The macro takes one statement, so the form is chosen by a conditional expression between
      // two void calls.
      EXPECT_THROW(
          form == 1
              ? srr::silent_root_refiner(p, sols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, false)
              : srr::silent_root_refiner(p, sols, refsols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, false),
          quellix::constraint_error);
    });
    EXPECT_EQ(out, "exception raised in silent root refiner " + std::to_string(form) + "\n");
    const std::vector<solution> kept = records(sols);
    ASSERT_EQ(kept.size(), 2u);
    // Still the start 1.01 and not the root 1, and res is not even the start residual 0.0201: an
    // error must leave no partial result in the list.
    EXPECT_EQ(kept[0].v(1).re, 1.01);
    EXPECT_EQ(kept[0].res, 0.0);
    EXPECT_TRUE(standard_complex_solutions::list_of_solutions::is_null(refsols));
  }
  // The function forms pass the error on without a message.
  forms s(p);
  auto values = [&](const vector& x) { return standard_complex_poly_sysfun::eval(s.f, x); };
  auto jacobian = [&](const vector& x) { return standard_complex_jaco_matrices::eval(s.jf, x); };
  solution_list sols;
  for (const solution& g : given) standard_complex_solutions::add(sols, g);
  list_guard guard{sols};
  natural numit = 0;
  const std::string out = messages([&] {
    EXPECT_THROW(srr::silent_root_refiner(values, jacobian, sols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5),
                 quellix::constraint_error);
  });
  EXPECT_EQ(out, "");
  EXPECT_EQ(records(sols)[0].v(1).re, 1.01);
}

// The allocations of a refinement do not grow with the steps it makes.
TEST(root_refiners, steps_allocate_nothing) {
  const auto p = system_of(2, 2, "x^2 + y^2 - 5; x*y - 2;");
  auto run = [&](natural max) {
    solution_list sols =
        list_of({make_solution({{1.01, 0}, {1.99, 0}}), make_solution({{2.01, 0.001}, {0.99, 0}}),
                 make_solution({{-1.01, 0}, {-1.99, 0}})});
    list_guard guard{sols};
    natural numit = 0;
    // The list is built before the counting begins. Tolerances of 0 keep a solution from stopping
    // early, so the three of them take 3 * max steps, which the check on numit confirms.
    const std::size_t count = allocations_of(
        [&] { srr::silent_root_refiner(p, sols, 0.0, 0.0, 1.0e-8, numit, max, false); });
    EXPECT_EQ(numit, 3 * max);
    return count;
  };
  // The counts are 3 and 15 steps. Equality rather than zero is asked for, because the setup of a
  // call may allocate; one allocation per step would make the counts differ by 12.
  EXPECT_EQ(run(1), run(5));
}

}  // namespace test_standard_root_refiners_lists

// Multipliers of a deflation level and the Newton loops on deflated
// systems: the least-squares fit and its acceptance, the stopping rule, and
// the silent and reporting loops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "deflation_test_data.hpp"
#include "newton/standard_deflation_methods.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace test_standard_deflation_loops {

using namespace newton_test;
namespace sdm = quellix::standard_deflation_methods;
namespace sed = quellix::standard_evaluate_deflation;
using quellix::standard_complex_matrices::matrix;
using quellix::standard_complex_vectors::vector;

// Exact equality without a tolerance, for results that must come from the same operations on the
// same numbers. A NaN part makes the answer false, even against itself.
bool same(const complex_number& a, const complex_number& b) { return a.re == b.re && a.im == b.im; }

// Evaluates the Jacobian matrix of the system after k levels at the point held in dd.x; k = 0
// gives that of the original system. The evaluation tree lives for this one call and is cleared
// before the matrix is returned.
matrix jacobian_at_level(deflation_data& dd, natural k) {
  sed::link_to_eval_tree t = sed::create(k);
  matrix a = sed::eval(t, dd.remember, dd.keys, k, dd.nv, dd.nq, dd.nm, dd.B, dd.h, dd.x);
  sed::clear(t);
  return a;
}

TEST(deflation_multipliers, double_root_of_one_equation_gives_the_inverse_of_h) {
  deflation_data dd(1, 1, "x^2;");
  standard_random_numbers::set_seed(4711);
  dd.add_level(1);
  // The fit for level 1 evaluates the Jacobian matrix at level 0, so it does not need this entry
  // and has to fill it.
  dd.x(1).reset();  // the level's multipliers are made by the fit
  // The rows of A B(1) stand above the row h(1), with one column per multiplier: here 1 + 1 = 2
  // rows and 1 column.
  const matrix M = sdm::detail::least_squares_matrix(jacobian_at_level(dd, 0), *dd.B(1), *dd.h(1));
  ASSERT_EQ(M.last_row(), 2);
  ASSERT_EQ(M.last_column(), 1);
  // The derivative 2x vanishes at the double root, whatever B(1) was drawn.
  EXPECT_TRUE(same(M(1, 1), complex_number{0.0, 0.0}));
  EXPECT_TRUE(same(M(2, 1), (*dd.h(1))(1)));
  const double res =
      sdm::add_multipliers(dd.remember, dd.keys, 1, dd.nv, dd.nq, dd.nm, dd.B, dd.h, dd.x);
  // The two equations are 0 * lambda = 0 and h * lambda = 1, solved exactly by lambda = 1/h, so
  // the residual is rounding alone.
  EXPECT_LT(res, 1.0e-15);
  ASSERT_TRUE(dd.x(1));
  ASSERT_EQ(dd.x(1)->last(), 1);
  const complex_number h1 = (*dd.h(1))(1), lambda = (*dd.x(1))(1);
  const double d = h1.re * h1.re + h1.im * h1.im;
  // The inverse of a complex number is its conjugate over its squared modulus: 0.6 + 0.8i has d =
  // 1 and the inverse 0.6 - 0.8i.
  const complex_number inverse{h1.re / d, -h1.im / d};
  EXPECT_LT(magnitude(lambda - inverse), 1.0e-15);
}

TEST(deflation_multipliers, a_residual_of_exactly_one_tenth_gives_zeros) {
  const vector lambda = real_vector({0.25, -3.0});
  // The limit is strict: multipliers are kept for a residual below 0.1 and replaced by as many
  // zeros, with the same index range, from 0.1 on.
  const vector rejected = sdm::detail::kept_multipliers(lambda, 0.1);
  ASSERT_EQ(rejected.first(), 1);
  ASSERT_EQ(rejected.last(), 2);
  for (const complex_number& c : rejected) EXPECT_TRUE(same(c, complex_number{0.0, 0.0}));
  // The largest double below 0.1, so the two calls pin the limit down to neighbouring numbers.
  const vector kept = sdm::detail::kept_multipliers(lambda, std::nextafter(0.1, 0.0));
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(same(kept(i), lambda(i)));
}

TEST(deflation_multipliers, a_regular_root_has_no_multipliers_that_fit) {
  // x - 1 = 0: A B(1) lambda = 0 and h lambda = 1 cannot both hold.
  deflation_data dd(1, 1, "x - 1;");
  standard_random_numbers::set_seed(8);
  dd.add_level(1);
  (*dd.x(0))(1) = {1.0, 0.0};
  std::string text;
  double res = 0.0;
  text = written([&](auto& f) {
    res = sdm::add_multipliers(f, true, dd.remember, dd.keys, 1, dd.nv, dd.nq, dd.nm, dd.B, dd.h,
                               dd.x);
  });
  // With A = 1 the best fit leaves a residual of |B| / sqrt(|B|^2 + |h|^2) in the 2-norm, for
  // instance 0.71 when B and h have equal modulus.
  EXPECT_GE(res, 0.1);
  EXPECT_TRUE(same((*dd.x(1))(1), complex_number{0.0, 0.0}));
  // The computed values and their residual are written all the same.
  EXPECT_EQ(text.rfind("Values computed for the multipliers :\n", 0), 0u);
  EXPECT_NE(text.find("Residual of multiplier computation : "), std::string::npos);
  // One line each for the heading, the single multiplier and the residual.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST(deflation_multipliers, reporting_form_without_output_writes_nothing_and_computes_the_same) {
  deflation_data a(2, 2, "x^2 + y; y^2;"), b(2, 2, "x^2 + y; y^2;");
  standard_random_numbers::set_seed(12);
  a.add_level(2);
  // Seeding again gives b the same B and h as a; without it b would go on in the random sequence
  // and the exact comparisons below would fail.
  standard_random_numbers::set_seed(12);
  b.add_level(2);
  (*a.x(0))(1) = (*b.x(0))(1) = {1.0e-3, 0.0};
  (*a.x(0))(2) = (*b.x(0))(2) = {-1.0e-6, 0.0};
  const double ra = sdm::add_multipliers(a.remember, a.keys, 1, a.nv, a.nq, a.nm, a.B, a.h, a.x);
  double rb = 0.0;
  EXPECT_EQ(written([&](auto& f) {
              rb = sdm::add_multipliers(f, false, b.remember, b.keys, 1, b.nv, b.nq, b.nm, b.B, b.h,
                                        b.x);
            }),
            "");
  EXPECT_EQ(ra, rb);
  // A residual under the limit ensures that the loop below compares fitted multipliers and not two
  // vectors of zeros.
  EXPECT_LT(ra, 0.1);
  for (integer j = 1; j <= 2; ++j) EXPECT_TRUE(same((*a.x(1))(j), (*b.x(1))(j)));
}

// The steps run by the stopping rule for scripted residuals.
natural steps_run(natural max, const std::vector<double>& residuals) {
  // Stays 0 when the loop never calls the step; otherwise it holds the number of the last step
  // run.
  natural run = 0;
  sdm::detail::newton_loop(max, [&](natural i) {
    run = i;
    // Steps count from 1 and the list from 0, so residuals needs an entry for each step up to max.
    return residuals[i - 1];
  });
  return run;
}

TEST(deflation_loops, stopping_rule) {
  // The value is 2^-10 = 0.0009765625. Its multiples by 10 and 100 have no rounding, so the
  // tenfold comparison is tested at equality, and 100 * 2^-10 = 0.09765625 still lies below 0.1.
  const double eighth = std::ldexp(1.0, -10);  // exact tenfold products
  struct row {
    const char* what;
    natural max;
    std::vector<double> residuals;
    natural run;
  };
  // A step ends the loop when the first residual is above 0.1 or when a later one is more than ten
  // times the one before: after 1e-3 the bound is 1e-2, so 2e-2 stops and 5e-3 goes on. Small
  // residuals do not end it early.
  const row rows[] = {
      {"first residual above 0.1", 5, {0.2, 1e-3, 1e-4, 1e-5, 1e-6}, 1},
      {"a residual of exactly 0.1 goes on", 3, {0.1, 0.1, 0.1}, 3},
      {"1e-3 then 2e-2 stops after step 2", 5, {1e-3, 2e-2, 1e-4, 1e-5, 1e-6}, 2},
      {"1e-3 then 5e-3 goes on", 5, {1e-3, 5e-3, 1e-4, 1e-5, 1e-6}, 5},
      {"exactly tenfold goes on", 4, {eighth, 10.0 * eighth, 100.0 * eighth, 1e-9}, 4},
      {"tiny residuals run every step", 4, {1e-30, 1e-31, 0.0, 0.0}, 4},
      {"the first step is not compared", 2, {0.09, 0.05}, 2},
      {"no step for max 0", 0, {}, 0},
  };
  for (const row& r : rows) EXPECT_EQ(steps_run(r.max, r.residuals), r.run) << r.what;
}

TEST(deflation_loops, symbolic_loop_finds_the_full_rank_of_a_regular_root) {
  // The starts below are near the root (2, 1), where the Jacobian matrix has the rows (4, 2) and
  // (1, 2) and determinant 6, hence rank 2.
  const auto p = system_of(2, 2, "x^2 + y^2 - 5; x*y - 2;");
  forms fj(p);
  solution a = make_solution({{2.1, 0.0}, {0.9, 0.0}}), b = a;
  // Neither 7 is a possible rank for two unknowns, so a loop that left the argument alone would be
  // noticed.
  natural ra = 7, rb = 7;
  sdm::apply_newton(4, fj.f, fj.jf, a, 1.0e-8, ra);
  EXPECT_EQ(ra, 2);
  EXPECT_NEAR(a.v(1).re, 2.0, 1.0e-14);
  EXPECT_LT(a.res, 1.0e-14);
  EXPECT_EQ(written([&](auto& f) { sdm::apply_newton(f, false, 4, fj.f, fj.jf, b, 1.0e-8, rb); }),
            "");
  EXPECT_EQ(ra, rb);
  for (integer i = 1; i <= 2; ++i) EXPECT_TRUE(same(a.v(i), b.v(i)));
  EXPECT_EQ(a.err, b.err);
  EXPECT_EQ(a.rco, b.rco);
  // With output: the singular values and the display of every step.
  solution c = make_solution({{2.1, 0.0}, {0.9, 0.0}});
  natural rc = 0;
  const std::string text =
      written([&](auto& f) { sdm::apply_newton(f, true, 2, fj.f, fj.jf, c, 1.0e-8, rc); });
  EXPECT_NE(text.find("The new approximation at step 1 : \n"), std::string::npos);
  EXPECT_NE(text.find("The new approximation at step 2 : \n"), std::string::npos);
  EXPECT_EQ(text.rfind("The singular values : \n", 0), 0u);
  // max 0: nothing moves and the rank is 0.
  solution d = make_solution({{2.1, 0.0}, {0.9, 0.0}});
  // Starts at 9 to show that the loop sets the rank to 0 even when it runs no step.
  natural rd = 9;
  sdm::apply_newton(0, fj.f, fj.jf, d, 1.0e-8, rd);
  EXPECT_EQ(rd, 0);
  EXPECT_EQ(d.v(1).re, 2.1);
}

TEST(deflation_loops, algorithmic_loop_silent_and_reporting_agree) {
  deflation_data a(1, 1, "x^2;"), b(1, 1, "x^2;");
  standard_random_numbers::set_seed(31);
  a.add_level(1);
  // The same seed again, so that both records hold the same B and h.
  standard_random_numbers::set_seed(31);
  b.add_level(1);
  (*a.x(0))(1) = (*b.x(0))(1) = {0.01, 0.02};
  // Near the multiplier of the root, 1/h.
  const complex_number h1 = (*a.h(1))(1);
  // 1/h is the conjugate of h over d. Its parts are then moved by 2 and 1 percent, so the loop has
  // to correct the multiplier as well as x.
  const double d = h1.re * h1.re + h1.im * h1.im;
  (*a.x(1))(1) = (*b.x(1))(1) = {1.02 * h1.re / d, -1.01 * h1.im / d};
  double ea = 0, ca = 0, sa = 0, eb = 0, cb = 0, sb = 0;
  natural ra = 0, rb = 0;
  sdm::apply_newton(6, a.fj.f, a.fj.jf, a.remember, a.keys, 1, a.nv, a.nq, a.nm, a.B, a.h, a.x,
                    1.0e-8, ea, ca, sa, ra);
  EXPECT_EQ(written([&](auto& f) {
              sdm::apply_newton(f, false, 6, b.fj.f, b.fj.jf, b.remember, b.keys, 1, b.nv, b.nq,
                                b.nm, b.B, b.h, b.x, 1.0e-8, eb, cb, sb, rb);
            }),
            "");
  // The unknowns are x and one multiplier. At the root the equation 2x B lambda = 0 fixes x and h
  // lambda = 1 fixes lambda, so the deflated system has full rank 2.
  EXPECT_EQ(ra, 2);
  EXPECT_EQ(ra, rb);
  EXPECT_EQ(ea, eb);
  EXPECT_EQ(sa, sb);
  EXPECT_TRUE(same((*a.x(0))(1), (*b.x(0))(1)));
  EXPECT_TRUE(same((*a.x(1))(1), (*b.x(1))(1)));
  // On x^2 alone Newton's method only halves x: six steps would take the modulus 0.0224 to about
  // 3.5e-4. The deflated system restores the fast convergence that this bound asks for.
  EXPECT_LT(magnitude((*a.x(0))(1)), 1.0e-12);
  // One step with output: the singular values, then its display.
  const std::string text = written([&](auto& f) {
    // The 3 is the step number shown in the display; the step itself goes on from where the six
    // steps left b.
    sdm::apply_newton_step(f, true, 3, b.fj.f, b.fj.jf, b.remember, b.keys, 1, b.nv, b.nq, b.nm,
                           b.B, b.h, b.x, 1.0e-8, eb, cb, sb, rb);
  });
  EXPECT_EQ(text.rfind("The singular values : \n", 0), 0u);
  EXPECT_NE(text.find("The new approximation at step 3 : \n"), std::string::npos);
  EXPECT_NE(text.find("The numerical rank : 2 = 2  Corank is 0"), std::string::npos);
}

// The outcome of deflate_levels on one solution.
struct levels_outcome {
  solution ls;
  bool full_rank;
  natural count;
  integer levels;
};

levels_outcome deflate_on(sdm::deflation& d, const solution& start) {
  // Works on a copy of start, so one start can serve several runs.
  levels_outcome r{start, false, 0, 0};
  r.full_rank = sdm::deflate_levels(nullptr, false, 5, d, r.ls);
  // The counters are read at once, as the next run on the same record sets them anew.
  r.count = d.count;
  r.levels = d.levels;
  return r;
}

// Compares two runs exactly, the error fields included, since equal draws and equal starts have to
// give equal numbers. Both solutions must have the same length, as the loop follows a.
void expect_same(const levels_outcome& a, const levels_outcome& b) {
  EXPECT_EQ(a.full_rank, b.full_rank);
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.levels, b.levels);
  for (integer i = 1; i <= a.ls.n; ++i) EXPECT_TRUE(same(a.ls.v(i), b.ls.v(i)));
  EXPECT_EQ(a.ls.err, b.ls.err);
  EXPECT_EQ(a.ls.rco, b.ls.rco);
  EXPECT_EQ(a.ls.res, b.ls.res);
}

TEST(deflate_levels, one_record_serves_a_list_as_fresh_records_do) {
  // Roots in turn on one record, the first one deflated by levels of
  // multipliers: what a root left in the record must not reach the next.
  deflation_data dd(2, 2, "x^2 + y; y^2;");
  const solution singular = make_solution({{1.0e-3, 0.0}, {1.0e-3, 0.0}});
  const solution other = make_solution({{2.0e-2, 0.0}, {-1.0e-2, 0.0}});
  const auto record = [&] {
    return sdm::deflation(dd.fj.f, dd.fj.jf, dd.remember, dd.keys, 3, 1.0e-6, 2, 2);
  };
  standard_random_numbers::set_seed(77);
  sdm::deflation shared = record();
  // This run leaves levels and multipliers in the record. The next two show that neither another
  // root nor the same root again is affected by them.
  const levels_outcome a1 = deflate_on(shared, singular);
  const levels_outcome b1 = deflate_on(shared, other);
  const levels_outcome c1 = deflate_on(shared, singular);
  // Back to the first seed. The fresh runs must keep the order a, b, c, because each one takes its
  // random numbers from where the run before it stopped.
  standard_random_numbers::set_seed(77);
  sdm::deflation fresh_a = record(), fresh_b = record(), fresh_c = record();
  const levels_outcome a2 = deflate_on(fresh_a, singular);
  const levels_outcome b2 = deflate_on(fresh_b, other);
  const levels_outcome c2 = deflate_on(fresh_c, singular);
  // Without a level on the first root there would be nothing left in the shared record, and the
  // comparisons would show little.
  EXPECT_GE(a1.levels, 1);
  EXPECT_EQ(a1.count, 1);
  expect_same(a1, a2);
  expect_same(b1, b2);
  expect_same(c1, c2);
}

TEST(deflate_levels, levels_in_order_stops_before_the_first_draw) {
  // A record of a deflation run at once with others: the singular root
  // asks for a level and gets none (no number drawn). Run in order on the
  // same record, it deflates as on a fresh record, the wish cleared.
  deflation_data dd(2, 2, "x^2 + y; y^2;");
  const solution singular = make_solution({{1.0e-3, 0.0}, {1.0e-3, 0.0}});
  const auto record = [&] {
    return sdm::deflation(dd.fj.f, dd.fj.jf, dd.remember, dd.keys, 3, 1.0e-6, 2, 2);
  };
  sdm::deflation d = record();
  d.levels_in_order = true;
  standard_random_numbers::set_seed(78);
  // The first number after seed 78 is noted and the seed set again, so the generator is back in
  // the state before this draw.
  const double next = standard_random_numbers::random();
  standard_random_numbers::set_seed(78);
  const levels_outcome a = deflate_on(d, singular);
  EXPECT_TRUE(d.level_wanted);
  EXPECT_FALSE(a.full_rank);
  EXPECT_EQ(a.levels, 0);
  // Getting the noted number proves that the run took none from the generator.
  EXPECT_EQ(standard_random_numbers::random(), next);
  d.levels_in_order = false;
  standard_random_numbers::set_seed(78);
  // The same record is used on purpose: the refused run must leave nothing behind that changes
  // this one.
  const levels_outcome b = deflate_on(d, singular);
  EXPECT_FALSE(d.level_wanted);
  EXPECT_GE(b.levels, 1);
  sdm::deflation fresh = record();
  standard_random_numbers::set_seed(78);
  // The seed, the start and the forms are those of the run before, so a difference could only come
  // from what the record kept.
  expect_same(b, deflate_on(fresh, singular));
}

}  // namespace test_standard_deflation_loops

// The linear-product system: its access operations and polynomial form, the
// solvers of one, all and listed choices on the examples of their design,
// the counter and the enumerator against the one-choice solver on random
// structured systems, the refusals of the enumerator, and the traces.
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../common/seeded_random.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "product_test_helpers.hpp"
#include "start_systems/lexicographic_root_enumeration.hpp"
#include "start_systems/standard_linear_product_system.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_complex_norms_equals.hpp"

namespace quellix_test {
namespace {

namespace lps = quellix::standard_linear_product_system;
namespace scs = quellix::standard_complex_solutions;
namespace liv = quellix::lists_of_integer_vectors;
using cvector = quellix::standard_complex_vectors::vector;
using choice = lps::choice_vector;
using quellix::standard_complex_numbers::create;

std::vector<natural> entries(const choice& c) { return {c.begin(), c.end()}; }

// Equation 1: x1 - 1, x1 - 2; equation 2: x2 - 3, x1 - 4.
void system_e() {
  // The coefficients are listed with the constant first, so {-1, 1, 0} stands for -1 + x1. Choices
  // (1, 1) and (2, 1) meet in the points (1, 3) and (2, 3). Choices (1, 2) and (2, 2) involve x1
  // alone and are singular, so the last choice of this system is singular.
  lps::clear();
  lps::init(2);
  lps::add_hyperplane(1, hyperplane({-1, 1, 0}));
  lps::add_hyperplane(1, hyperplane({-2, 1, 0}));
  lps::add_hyperplane(2, hyperplane({-3, 0, 1}));
  lps::add_hyperplane(2, hyperplane({-4, 1, 0}));
}

// Equation 1: x2 - 1, x1 - 1; equation 2: x2 - 1, x1 + x2 - 3.
void system_f() {
  // Here the first choice is singular, as (1, 1) takes x2 - 1 twice, and the last is not. In
  // order, (1, 2) gives the point (2, 1), (2, 1) gives (1, 1) and (2, 2) gives (1, 2).
  lps::clear();
  lps::init(2);
  lps::add_hyperplane(1, hyperplane({-1, 0, 1}));
  lps::add_hyperplane(1, hyperplane({-1, 1, 0}));
  lps::add_hyperplane(2, hyperplane({-1, 0, 1}));
  lps::add_hyperplane(2, hyperplane({-3, 1, 1}));
}

std::vector<std::vector<double>> points(const scs::solution_list& sols) {
  std::vector<std::vector<double>> r;
  for (const auto& ls : items(sols)) {
    const scs::solution& s = *ls;
    std::vector<double> v;
    for (integer i = 1; i <= s.n; ++i) {
      // Rounding to twelve decimals lets the tests compare points exactly with whole numbers,
      // although elimination may leave errors in the last digits.
      v.push_back(std::round(s.v(i).re * 1e12) / 1e12);
      EXPECT_NEAR(s.v(i).im, 0.0, 1e-14);
    }
    r.push_back(v);
  }
  return r;
}

// The hyperplanes and the state of the enumerator belong to the module and outlive a test, so both
// are cleared on the way in and on the way out. The base is set up first and torn down last, so it
// is in place during both clearings.
class linear_product : public product_test {
 protected:
  void SetUp() override {
    product_test::SetUp();
    lps::clear();
    lps::get_clear();
  }
  void TearDown() override {
    lps::clear();
    lps::get_clear();
    product_test::TearDown();
  }
};

TEST_F(linear_product, nothing_before_init) {
  EXPECT_EQ(lps::dimension(), 0);
  EXPECT_EQ(lps::number_of_hyperplanes(1), 0);
  const cvector h = lps::get_hyperplane(1, 1);
  // An absent hyperplane is returned as a vector with range 0..0 and a zero entry, so a caller can
  // tell it from a stored one by its upper bound.
  ASSERT_EQ(h.first(), 0);
  ASSERT_EQ(h.last(), 0);
  EXPECT_EQ(h(0).re, 0.0);
  EXPECT_EQ(lps::get_hyperplane_link(1, 1), nullptr);
  EXPECT_EQ(lps::count_all_solutions(1e-8), 1) << "the single empty choice";
  EXPECT_THROW(lps::add_hyperplane(1, hyperplane({1, 1})), quellix::constraint_error);
  scs::solution_list sols;
  natural nl = 0;
  EXPECT_THROW(lps::solve(sols, nl), quellix::constraint_error);
  EXPECT_THROW(lps::polynomial_system(), quellix::constraint_error);
  cvector x;
  double rcond = 0.0;
  // Starting from false shows that the solver sets the flag itself. With nothing stored it reports
  // failure, while the solver of all choices raises.
  bool fail = false;
  lps::solve(choice(1, {1}), 1e-8, x, rcond, fail);
  EXPECT_TRUE(fail);
}

TEST_F(linear_product, access_to_the_hyperplanes) {
  system_e();
  EXPECT_EQ(lps::dimension(), 2);
  EXPECT_EQ(lps::number_of_hyperplanes(1), 2);
  const cvector h = lps::get_hyperplane(2, 2);
  EXPECT_EQ(h(0).re, -4.0);
  EXPECT_EQ(h(1).re, 1.0);
  // A hyperplane number outside the range gives the 0..0 vector, but an equation number outside
  // the range raises once a system exists, as the end of this test shows.
  EXPECT_EQ(lps::get_hyperplane(1, 3).last(), 0) << "a third hyperplane";
  EXPECT_EQ(lps::get_hyperplane(1, 0).last(), 0);
  const lps::link_to_vector kept = lps::get_hyperplane_link(2, 1);
  ASSERT_NE(kept, nullptr);
  lps::clear();
  EXPECT_EQ(lps::dimension(), 0);
  EXPECT_EQ((*kept)(0).re, -3.0) << "a link stays valid after clear";
  lps::init(1);
  EXPECT_THROW(lps::number_of_hyperplanes(2), quellix::constraint_error);
  EXPECT_THROW(lps::add_hyperplane(0, hyperplane({1, 1})), quellix::constraint_error);
}

TEST_F(linear_product, all_choices_of_system_e) {
  system_e();
  scs::solution_list sols;
  natural nl = 0;
  lps::solve(sols, nl);
  // All 2 * 2 choices are counted, including the two singular ones, so nl can exceed the number of
  // solutions.
  EXPECT_EQ(nl, 4);
  EXPECT_EQ(points(sols), (std::vector<std::vector<double>>{{1, 3}, {2, 3}}));
  // The nonsingular choices in the order in which their solutions are stored; k walks along with
  // the list.
  const natural positions[][2] = {{1, 1}, {2, 1}};
  integer k = 0;
  for (const auto& ls : items(sols)) {
    const scs::solution& s = *ls;
    EXPECT_EQ(s.t.re, 0.0);
    EXPECT_EQ(s.m, 1);
    EXPECT_EQ(s.err, 0.0);
    EXPECT_EQ(s.res, 0.0);
    cvector x;
    double rcond = 0.0;
    bool fail = true;
    // A tolerance of 0 turns no estimate down, and since both solvers work on the same linear
    // system the estimates can be compared for exact equality.
    lps::solve(choice(1, {positions[k][0], positions[k][1]}), 0.0, x, rcond, fail);
    EXPECT_EQ(s.rco, rcond) << "the estimate of its linear system";
    EXPECT_GT(s.rco, lps::bad_condition);
    ++k;
  }
  scs::deep_clear(sols);
}

TEST_F(linear_product, one_choice) {
  system_e();
  cvector x;
  double rcond = 0.0;
  bool fail = true;
  lps::solve(choice(1, {2, 1}), 1e-8, x, rcond, fail);
  EXPECT_FALSE(fail);
  EXPECT_NEAR(x(1).re, 2.0, 1e-15);
  EXPECT_NEAR(x(2).re, 3.0, 1e-15);
  // Equations x1 - 1 and x1 - 4 leave the column of x2 zero. This, a missing hyperplane and a
  // choice of the wrong length are all reported through fail, not raised.
  lps::solve(choice(1, {1, 2}), 1e-8, x, rcond, fail);
  EXPECT_TRUE(fail) << "singular";
  lps::solve(choice(1, {1, 3}), 1e-8, x, rcond, fail);
  EXPECT_TRUE(fail) << "no third hyperplane";
  lps::solve(choice(1, {1}), 1e-8, x, rcond, fail);
  EXPECT_TRUE(fail) << "bounds 1..1";
  quellix::standard_complex_matrices::matrix a;
  cvector b;
  // False means that the system could be set up. Row i holds the coefficients of the hyperplane
  // chosen in equation i, and the constant changes sign on its way to the right-hand side: -2 + x1
  // gives b(1) = 2.
  EXPECT_FALSE(lps::linear_system(choice(1, {2, 1}), a, b));
  EXPECT_EQ(a(1, 1).re, 1.0);
  EXPECT_EQ(a(2, 2).re, 1.0);
  EXPECT_EQ(a(2, 1).re, 0.0);
  EXPECT_EQ(b(1).re, 2.0);
  EXPECT_EQ(b(2).re, 3.0);
}

TEST_F(linear_product, an_estimate_equal_to_tol_is_accepted) {
  system_e();
  cvector x;
  double rcond = 0.0;
  bool fail = true;
  lps::solve(choice(1, {2, 1}), 0.0, x, rcond, fail);
  ASSERT_FALSE(fail);
  lps::solve(choice(1, {2, 1}), rcond, x, rcond, fail);
  EXPECT_FALSE(fail);
  // The next representable number above the estimate is the smallest tolerance that must reject
  // it, so the test fixes the comparison as strict: only an estimate below tol fails.
  const double above = std::nextafter(rcond, 2.0);
  lps::solve(choice(1, {2, 1}), above, x, rcond, fail);
  EXPECT_TRUE(fail);
}

TEST_F(linear_product, values_that_are_not_finite) {
  lps::init(1);
  lps::add_hyperplane(1, hyperplane({-1, 2}));
  cvector bad = hyperplane({1, 1});
  // The bad coefficient sits in the second of three hyperplanes, so the run has to go on past it
  // to reach the third, whose root is 3. The first, 2*x - 1, has the root 0.5.
  bad(1) = create(std::numeric_limits<double>::quiet_NaN());
  lps::add_hyperplane(1, bad);
  lps::add_hyperplane(1, hyperplane({-3, 1}));
  scs::solution_list sols;
  natural nl = 0;
  lps::solve(sols, nl);
  EXPECT_EQ(nl, 2) << "the factorisation with NaN did not complete";
  EXPECT_EQ(points(sols), (std::vector<std::vector<double>>{{0.5}, {3}}));
  scs::deep_clear(sols);
  cvector x;
  double rcond = 0.0;
  bool fail = false;
  // The solver of one choice does not skip such values or set fail; it raises.
  EXPECT_THROW(lps::solve(choice(1, {2}), 1e-8, x, rcond, fail), quellix::constraint_error);
}

TEST_F(linear_product, listed_choices) {
  system_e();
  liv::list pl, last;
  liv::append(pl, last, quellix::standard_integer_vectors::vector(1, {1, 1}));
  liv::append(pl, last, quellix::standard_integer_vectors::vector(1, {2, 1}));
  scs::solution_list sols;
  natural nl = 0;
  lps::solve(sols, pl, nl);
  EXPECT_EQ(nl, 2);
  EXPECT_EQ(points(sols), (std::vector<std::vector<double>>{{1, 3}, {2, 3}}));
  scs::deep_clear(sols);
  liv::deep_clear(pl);
  lps::solve(sols, pl, nl);
  EXPECT_EQ(nl, 0);
  EXPECT_TRUE(scs::list_of_solutions::is_null(sols));
  // The earlier last still refers to the list that was cleared, so it is set to the now null pl
  // before appending starts again.
  last = pl;
  liv::append(pl, last, quellix::standard_integer_vectors::vector(1, {2, 1}));
  liv::append(pl, last, quellix::standard_integer_vectors::vector(1, {1, 1}));
  // The solver moves forward through the choices in lexicographic order. Once it has matched (2,
  // 1) it does not come back for (1, 1), so a list must be in ascending order to be solved in
  // full.
  lps::solve(sols, pl, nl);
  EXPECT_EQ(nl, 1) << "a choice below its predecessor is never reached";
  EXPECT_EQ(points(sols), (std::vector<std::vector<double>>{{2, 3}}));
  scs::deep_clear(sols);
  liv::deep_clear(pl);
}

TEST_F(linear_product, polynomial_forms) {
  use_symbols({"x1", "x2"});
  // Zero coefficients give no terms, so a hyperplane of zeros becomes the null polynomial.
  EXPECT_TRUE(lps::polynomial(hyperplane({0, 0, 0})).is_null());
  EXPECT_TRUE(quellix::standard_complex_polynomials::equal(lps::polynomial(hyperplane({2, 0, 1})),
                                                           system_of(2, "2 + x2; 0;")(1)));
  system_e();
  // Each equation is the product of its hyperplanes, so two of them give a quadratic polynomial.
  const poly_sys p = lps::polynomial_system();
  const poly_sys expected = system_of(2, "(x1 - 1)*(x1 - 2); (x2 - 3)*(x1 - 4);");
  for (integer i = 1; i <= 2; ++i)
    EXPECT_TRUE(quellix::standard_complex_polynomials::equal(p(i), expected(i))) << i;
}

TEST_F(linear_product, an_equation_without_hyperplanes) {
  lps::init(2);
  lps::add_hyperplane(1, hyperplane({-1, 1, 0}));
  const poly_sys p = lps::polynomial_system();
  EXPECT_TRUE(p(2).is_null());
  scs::solution_list sols;
  // The odd start value shows that solve resets the counter even when there is nothing to solve.
  natural nl = 5;
  lps::solve(sols, nl);
  EXPECT_EQ(nl, 0);
  EXPECT_TRUE(scs::list_of_solutions::is_null(sols));
  EXPECT_EQ(lps::count_all_solutions(1e-8), 0);
  choice lpos(1, {7, 7});
  // One equation without hyperplanes leaves no choice at all. True means that no choice was found,
  // and lpos then keeps what the caller put in.
  EXPECT_TRUE(lps::get_first(1e-8, lpos));
  EXPECT_EQ(entries(lpos), (std::vector<natural>{7, 7})) << "not written";
}

TEST_F(linear_product, counter_and_enumerator_of_system_e) {
  system_e();
  EXPECT_EQ(lps::count_all_solutions(1e-8), 2);
  choice lpos;
  ASSERT_FALSE(lps::get_first(1e-8, lpos));
  EXPECT_EQ(entries(lpos), (std::vector<natural>{1, 1}));
  // The upper bounds of the choice: the number of hyperplanes in each equation.
  const choice d(1, {2, 2});
  // From (1, 1) the search passes over the singular (1, 2) and stops at (2, 1). The call after it
  // finds only the singular (2, 2) left and reports the end.
  EXPECT_FALSE(lps::get_next(1e-8, d, lpos));
  EXPECT_EQ(entries(lpos), (std::vector<natural>{2, 1}));
  EXPECT_TRUE(lps::get_next(1e-8, d, lpos));
}

TEST_F(linear_product, enumerator_skips_the_singular_choices) {
  lps::init(2);
  for (natural i = 1; i <= 2; ++i) {
    // Both equations hold the same two hyperplanes, so (1, 1) and (2, 2) take one of them twice
    // and are singular, which leaves (1, 2) and (2, 1).
    lps::add_hyperplane(i, hyperplane({-1, 1, 0}));
    lps::add_hyperplane(i, hyperplane({-1, 0, 1}));
  }
  EXPECT_EQ(lps::count_all_solutions(1e-8), 2);
  // The nonzero coefficients of the unknowns are all 1, so with a tolerance of 2 none of them can
  // serve in the elimination.
  EXPECT_EQ(lps::count_all_solutions(2.0), 0) << "every coefficient below tol";
  choice lpos;
  ASSERT_FALSE(lps::get_first(1e-8, lpos));
  EXPECT_EQ(entries(lpos), (std::vector<natural>{1, 2}));
  ASSERT_FALSE(lps::get_next(1e-8, lpos)) << "the module form";
  EXPECT_EQ(entries(lpos), (std::vector<natural>{2, 1}));
  EXPECT_TRUE(lps::get_next(1e-8, lpos));
}

TEST_F(linear_product, the_last_choice_ends_at_once) {
  system_f();
  choice lpos(1, {2, 2});
  const choice d(1, {2, 2});
  choice first;
  // This call only meets the condition that get_next follows a successful get_first. What counts
  // next is the lpos passed in, (2, 2), not the first choice found.
  ASSERT_FALSE(lps::get_first(1e-8, first));
  // Since lpos already equals the bounds there is no later choice, and the end is reported with
  // lpos as it was, although (2, 2) is itself nonsingular in this system.
  EXPECT_TRUE(lps::get_next(1e-8, d, lpos));
  EXPECT_EQ(entries(lpos), (std::vector<natural>{2, 2}));
}

TEST_F(linear_product, get_next_is_refused_without_a_found_first_choice) {
  system_e();
  choice lpos(1, {1, 1});
  const choice d(1, {2, 2});
  // Without an earlier get_first that found a choice, both forms report the end and leave lpos
  // alone, so a loop that starts wrongly stops at once.
  EXPECT_TRUE(lps::get_next(1e-8, d, lpos)) << "before any get_first";
  EXPECT_EQ(entries(lpos), (std::vector<natural>{1, 1}));
  EXPECT_TRUE(lps::get_next(1e-8, lpos));
  EXPECT_EQ(entries(lpos), (std::vector<natural>{1, 1}));
  lps::clear();
  lps::init(2);
  lps::add_hyperplane(1, hyperplane({-1, 1, 0}));
  // With x1 - 1 in both equations the only choice is singular. The failed get_first must leave
  // get_next refused, just as if it had never been called.
  lps::add_hyperplane(2, hyperplane({-1, 1, 0}));
  choice none;
  EXPECT_TRUE(lps::get_first(1e-8, none)) << "the only choice is singular";
  EXPECT_TRUE(lps::get_next(1e-8, choice(1, {1, 1}), lpos)) << "after a failed get_first";
  EXPECT_EQ(entries(lpos), (std::vector<natural>{1, 1}));
  EXPECT_TRUE(lps::get_next(1e-8, lpos));
  lps::get_clear();
  EXPECT_TRUE(lps::get_next(1e-8, lpos)) << "after get_clear";
}

// A random linear-product system: n equations, each with 1..3 hyperplanes
// whose unknowns are a random nonempty subset, random coefficients.
void store_random_system(std::mt19937& rng, natural n) {
  // The coin shows 0, 1 or 2 and an unknown is taken unless it shows 0, so about two in three
  // appear. The gaps make some choices singular by their structure.
  std::uniform_int_distribution<int> count(1, 3), coin(0, 2);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  lps::clear();
  lps::init(n);
  for (natural i = 1; i <= n; ++i) {
    const int m = count(rng);
    for (int j = 0; j < m; ++j) {
      cvector h(0, n);
      h(0) = create(value(rng), value(rng));
      bool any = false;
      for (natural k = 1; k <= n; ++k)
        if (coin(rng) != 0) {
          h(k) = create(value(rng), value(rng));
          any = true;
        }
      // A hyperplane needs at least one unknown, so if the coin left all of them out, one is
      // drawn. The remainder lies in 0..n-1 and the added 1 moves it to 1..n.
      if (!any) h(1 + static_cast<natural>(rng() % n)) = create(1.0);
      lps::add_hyperplane(i, h);
    }
  }
}

TEST_F(linear_product, enumeration_agrees_with_the_counter_and_the_solver) {
  quellix::test_support::seeded_random random;
  std::mt19937& rng = random.gen;
  for (int trial = 0; trial < quellix::test_support::rounds(60); ++trial) {
    // The dimension runs through 1, 2, 3, 4, 5 and starts again, so trial 7 has n = 3.
    const natural n = 1 + trial % 5;
    store_random_system(rng, n);
    choice d(1, n);
    for (natural i = 1; i <= n; ++i) d(i) = lps::number_of_hyperplanes(i);
    // Every choice in lexicographic order, judged by its condition.
    std::vector<std::vector<natural>> nonsingular;
    choice a(1, n);
    // Counting starts at all ones, and add_one raises the last position first. With d = (2, 3) it
    // passes (1, 1), (1, 2), (1, 3), (2, 1) and so on, six choices in all, before it sets end.
    for (auto& x : a) x = 1;
    for (bool end = false; !end;) {
      cvector x;
      double rcond = 0.0;
      bool fail = true;
      lps::solve(a, 1e-10, x, rcond, fail);
      if (!fail) nonsingular.push_back(entries(a));
      natural k = 0;
      quellix::lexicographic_root_enumeration::add_one(d, a, k, end);
    }
    EXPECT_EQ(lps::count_all_solutions(1e-8), static_cast<natural>(nonsingular.size()))
        << "trial " << trial;
    std::vector<std::vector<natural>> handed;
    choice lpos;
    for (bool end = lps::get_first(1e-8, lpos); !end; end = lps::get_next(1e-8, d, lpos))
      handed.push_back(entries(lpos));
    // Comparing the lists in order checks more than the count does: the enumerator must hand out
    // the same choices, none twice, and in lexicographic order.
    EXPECT_EQ(handed, nonsingular) << "trial " << trial;
  }
}

TEST_F(linear_product, traces_of_the_enumerator) {
  std::string trace;
  // The traces of both systems are joined in this order into one text, which is the order the
  // golden file has to follow.
  for (void (*make)() : {system_e, system_f}) {
    make();
    const choice d(1, {2, 2});
    choice lpos;
    trace += written([&](tf::file_type& f) {
      // The loop includes the call that reports the end, so its trace is part of the expected text
      // too.
      bool end = lps::get_first(f, 1e-8, lpos);
      while (!end) end = lps::get_next(f, 1e-8, d, lpos);
    });
  }
  EXPECT_EQ(trace, golden("linear_product_traces.expected"));
}

TEST_F(linear_product, the_traced_first_choice_keeps_the_module_choice) {
  system_f();
  choice lpos;
  ASSERT_FALSE(lps::get_first(1e-8, lpos));
  tf::file_type f;
  tf::create_string(f);
  choice traced;
  // The traced form finds a first choice for its own caller. It must not disturb the choice kept
  // by the call above, from which the module form then goes on.
  ASSERT_FALSE(lps::get_first(f, 1e-8, traced));
  EXPECT_EQ(entries(traced), (std::vector<natural>{1, 2}));
  ASSERT_FALSE(lps::get_next(1e-8, lpos)) << "the module form goes on from (1, 2)";
  EXPECT_EQ(entries(lpos), (std::vector<natural>{2, 1}));
}

}  // namespace
}  // namespace quellix_test

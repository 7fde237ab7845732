// Degrees in sets of unknowns and multi-homogeneous Bezout numbers: the
// greedy search on the examples of its design, the enumeration of evaluate
// against the permanent, the exhaustive searches against a search written
// here, and counts beyond 32 bits.
#include <cstdint>
#include <random>
#include <string>

#include "../common/seeded_random.hpp"
#include "product_test_helpers.hpp"
#include "start_systems/degrees_in_sets_of_unknowns.hpp"
#include "start_systems/m_homogeneous_bezout_numbers.hpp"

namespace quellix_test {
namespace {

namespace disu = quellix::degrees_in_sets_of_unknowns;
namespace mhb = quellix::m_homogeneous_bezout_numbers;
using sets_list = std::vector<std::vector<natural>>;

// Checks the degree tables, the total degree, the greedy search pb, the permanent and the
// exhaustive searches on small systems parsed from text. The helpers fill the shared symbol table
// with x1..xn before parsing, so that the numbers used in the sets match the names in the
// polynomials. Fixed cases compare with numbers that can be worked out by hand. Random systems tie
// evaluate to the permanent, and the permanent then serves as the reference for the exhaustive
// searches.
class bezout : public product_test {};

// Every monomial of degree at most 2 in n unknowns, ended by ";", with
// coefficients 1, 2, 3, ... in the unknowns x1..xn.
std::string dense_quadric(natural n, int shift) {
  // With n = 2 and shift = 1 the text is 2 + 3*x1 + 4*x1*x1 + 5*x1*x2 + 6*x2 + 7*x2*x2, so
  // equations with different shifts are not equal.
  std::string s = std::to_string(1 + shift);
  int c = 2 + shift;
  for (natural i = 1; i <= n; ++i) {
    s += " + " + std::to_string(c++) + "*x" + std::to_string(i);
    for (natural j = i; j <= n; ++j)
      s += " + " + std::to_string(c++) + "*x" + std::to_string(i) + "*x" + std::to_string(j);
  }
  return s + ";";
}

// The table is shared state: clearing comes first so that names of an earlier system do not stay,
// and adding in order gives xk the number k.
void use_unknowns(natural n) {
  st::clear();
  st::init(n);
  for (natural i = 1; i <= n; ++i) st::add(st::create("x" + std::to_string(i)));
}

// Every equation has degree 2 in any nonempty set of unknowns, so the expected values in the tests
// are counts of equation choices times powers of 2.
poly_sys dense_quadrics(natural n) {
  use_unknowns(n);
  std::string text;
  for (natural i = 1; i <= n; ++i) text += dense_quadric(n, static_cast<int>(i));
  return system_of(n, text);
}

TEST_F(bezout, degrees_in_sets) {
  use_symbols({"x", "y", "z"});
  const poly_sys p = system_of(3, "x^2*y + z^3 + 1; 0; y;");
  EXPECT_EQ(disu::degree(p(1), set_of(3, {1})), 2);
  EXPECT_EQ(disu::degree(p(1), set_of(3, {1, 2})), 3);
  EXPECT_EQ(disu::degree(p(1), set_of(3, {3})), 3);
  EXPECT_EQ(disu::degree(p(1), sou::create(3)), 0) << "empty set";
  EXPECT_EQ(disu::degree(p(1), sou::set{}), 0) << "null set";
  // The -1 tells the zero polynomial from a nonzero constant, and it takes precedence over the 0
  // of an empty set.
  EXPECT_EQ(disu::degree(p(2), set_of(3, {1})), -1) << "zero polynomial";
  EXPECT_EQ(disu::degree(p(2), sou::create(3)), -1);
  posu::partition z(1, 3);
  z(1) = set_of(3, {1, 2});
  z(2) = set_of(3, {3});
  // Rows are equations and columns are sets; z(3) is left null on purpose.
  const auto d = disu::degree_table(p, z);
  ASSERT_EQ(d.first_row(), 1);
  ASSERT_EQ(d.last_column(), 3);
  EXPECT_EQ(d(1, 1), 3);
  EXPECT_EQ(d(1, 2), 3);
  EXPECT_EQ(d(1, 3), 0) << "a null entry gives 0";
  EXPECT_EQ(d(2, 1), -1);
  EXPECT_EQ(d(2, 3), -1);
}

TEST_F(bezout, total_degree) {
  use_symbols({"x", "y"});
  // The degrees multiply, 3 * 3 = 9. The same rule gives 3 * 0 = 0 with a constant and 3 * -1 = -3
  // with the zero polynomial, so a result can be negative.
  EXPECT_EQ(mhb::total_degree(system_of(2, "x^2*y + 1; y^3 - x;")), 9);
  EXPECT_EQ(mhb::total_degree(system_of(2, "x^2*y + 1; 5;")), 0) << "a nonzero constant";
  EXPECT_EQ(mhb::total_degree(system_of(2, "x^2*y + 1; 0;")), -3) << "the zero polynomial";
  EXPECT_EQ(mhb::total_degree(poly_sys(1, 0)), 1) << "an empty system";
}

TEST_F(bezout, total_degree_beyond_32_bits_raises) {
  use_unknowns(32);
  std::string text;
  for (natural i = 1; i <= 32; ++i) text += "x" + std::to_string(i) + "^2 - 1;";
  const poly_sys p = system_of(32, text);
  EXPECT_THROW(mhb::total_degree(p), quellix::constraint_error) << "2^32";
  natural b = 0, m = 0;
  posu::partition z(1, 32);
  EXPECT_THROW(mhb::pb(p, b, m, z), quellix::constraint_error);
  poly_sys part(1, 31);
  for (integer i = 1; i <= 31; ++i) part(i) = p(i);
  // 2^31 is one more than the largest signed 32-bit value, so 31 quadrics are already too many.
  EXPECT_THROW(mhb::total_degree(part), quellix::constraint_error) << "2^31";
  part(31) = poly_sys(1, 1)(1);  // the zero polynomial
  EXPECT_EQ(mhb::total_degree(part), -(1 << 30)) << "2^30 times -1 fits";
}

TEST_F(bezout, greedy_search_on_a_bilinear_pair) {
  use_symbols({"x1", "x2"});
  const poly_sys p = system_of(2, "x1*x2 + x1 + 1; x1*x2 + x2 + 2;");
  EXPECT_EQ(mhb::total_degree(p), 4);
  natural b = 0, m = 0;
  posu::partition z(1, 2);
  mhb::pb(p, b, m, z);
  // Both equations have degree 1 in {x1} and in {x2}, so the permanent is 1*1 + 1*1 = 2, against
  // the total degree 2*2 = 4.
  EXPECT_EQ(b, 2);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(sets_of(z, 2), (sets_list{{1}, {2}}));
  EXPECT_EQ(mhb::bezout_number(p, z), 2);
}

TEST_F(bezout, greedy_search_leaves_out_what_is_not_below_the_total_degree) {
  const poly_sys p = dense_quadrics(2);
  natural b = 0, m = 0;
  posu::partition z(1, 2);
  mhb::pb(p, b, m, z);
  EXPECT_EQ(b, 4);
  // m = 0 reports that no partition was kept: b is then the total degree and the entries of z stay
  // null.
  EXPECT_EQ(m, 0);
  for (const auto& s : z) EXPECT_EQ(s, nullptr);
  posu::partition single(1, 2);
  single(1) = set_of(2, {1});
  EXPECT_EQ(mhb::evaluate(single, 1, p), 4) << "2 + 2, not below 4";
}

TEST_F(bezout, greedy_search_on_three_dense_quadrics) {
  const poly_sys p = dense_quadrics(3);
  EXPECT_EQ(mhb::total_degree(p), 8);
  posu::partition w(1, 3);
  w(1) = set_of(3, {1});
  // evaluate sums, over the ways to hand different equations to the sets, the products of degrees.
  // {x1} takes one of three equations, 2 + 2 + 2 = 6; {x1, x2} takes a pair, 3 * 4 = 12; {x1}{x2}
  // takes an ordered pair, 6 * 4 = 24.
  EXPECT_EQ(mhb::evaluate(w, 1, p), 6);
  w(1) = set_of(3, {1, 2});
  EXPECT_EQ(mhb::evaluate(w, 1, p), 12);
  w(1) = set_of(3, {1});
  w(2) = set_of(3, {2});
  EXPECT_EQ(mhb::evaluate(w, 2, p), 24);
  natural b = 0, m = 0;
  posu::partition z(1, 3);
  mhb::pb(p, b, m, z);
  // {x1} alone stays below 8, but adding x2 to it or giving x2 its own set leads to 12 or 24. One
  // set of three unknowns takes the three equations in a single way, 2*2*2 = 8.
  EXPECT_EQ(b, 8);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(sets_of(z, 1), (sets_list{{1, 2, 3}}));
}

TEST_F(bezout, evaluate_edge_cases) {
  const poly_sys p = dense_quadrics(2);
  posu::partition z(1, 3);
  z(1) = set_of(3, {1, 2, 3});
  EXPECT_EQ(mhb::evaluate(z, 1, p), 0) << "more unknowns than equations";
  z(1) = sou::create(3);
  z(2) = set_of(3, {1});
  EXPECT_EQ(mhb::evaluate(z, 2, p), 4) << "an empty set gives the factor 1";
  EXPECT_THROW(mhb::evaluate(z, 4, p), quellix::constraint_error);
}

// A random system of n equations in x1..xn whose degree in every unknown
// of every equation is drawn from 0..2, and whose terms mix the unknowns.
poly_sys random_system(std::mt19937& rng, natural n) {
  use_unknowns(n);
  std::uniform_int_distribution<int> deg(0, 2);
  std::string text;
  for (natural i = 1; i <= n; ++i) {
    // The leading 1 keeps an equation from being the zero polynomial; if all draws are 0 it is a
    // constant and the total degree becomes 0.
    std::string eq = "1";
    for (natural k = 1; k <= n; ++k) {
      const int e = deg(rng);
      if (e > 0) eq += " + x" + std::to_string(k) + "^" + std::to_string(e);
      // The mixed term makes the degree in a set differ from the degrees in its members: x1*x2^2
      // has degree 2 in {x2} but 3 in {x1, x2}.
      if (e > 0 && k > 1 && deg(rng) == 2)
        eq += " + x" + std::to_string(k - 1) + "*x" + std::to_string(k) + "^" + std::to_string(e);
    }
    text += eq + ";";
  }
  return system_of(n, text);
}

TEST_F(bezout, evaluate_equals_the_permanent_on_covering_partitions) {
  quellix::test_support::seeded_random random;
  std::mt19937& rng = random.gen;
  for (int trial = 0; trial < quellix::test_support::rounds(40); ++trial) {
    const natural n = 2 + trial % 4;
    const poly_sys p = random_system(rng, n);
    sou::set all = sou::create(n);
    for (natural k = 1; k <= n; ++k) sou::add(all, k);
    posu::enumerate_partitions(all, [&](const posu::partition& z, natural m) {
      // When the sets cover all unknowns they use up all n equations, which is why the partial sum
      // of evaluate must equal the permanent.
      EXPECT_EQ(mhb::evaluate(z, m, p), mhb::bezout_number(p, z)) << "n = " << n;
      return true;
    });
  }
}

TEST_F(bezout, exhaustive_searches_find_the_first_smallest_partition) {
  quellix::test_support::seeded_random random;
  std::mt19937& rng = random.gen;
  for (int trial = 0; trial < quellix::test_support::rounds(20); ++trial) {
    const natural n = 2 + trial % 3;
    const poly_sys p = random_system(rng, n);
    const natural total = mhb::total_degree(p);
    // The first partition with the smallest permanent, if below the total.
    natural best = total, best_m = 1, seen = 0, seen_at_best = 0;
    sets_list best_sets;
    sou::set all = sou::create(n);
    for (natural k = 1; k <= n; ++k) sou::add(all, k);
    posu::enumerate_partitions(all, [&](const posu::partition& z, natural m) {
      ++seen;
      const natural v = mhb::bezout_number(p, z);
      // The strict comparison keeps the first of several equal partitions. The searches under test
      // must visit partitions in this same order, since seen_at_best is passed to them as a limit.
      if (v < best) {
        best = v;
        best_m = m;
        best_sets = sets_of(z, m);
        seen_at_best = seen;
      }
      return true;
    });
    EXPECT_EQ(mhb::bezout_number(p), best);
    natural b = 0, m = 0;
    posu::partition z(1, n);
    mhb::bezout_number(p, b, m, z);
    EXPECT_EQ(b, best);
    EXPECT_EQ(m, best_m);
    // Zero means that no partition went below the total degree, as when that degree is 0.
    if (seen_at_best > 0) {
      EXPECT_EQ(sets_of(z, m), best_sets);
      // Stopping right after the best one was met keeps it.
      EXPECT_EQ(mhb::bezout_number(seen_at_best, p), best);
      // The argument order selects the limit: a number before p bounds the partitions tried, one
      // after p is the value at which the search may stop.
      EXPECT_EQ(mhb::bezout_number(p, best), best);
      posu::partition y(1, n);
      mhb::bezout_number(seen_at_best, p, best, b, m, y);
      EXPECT_EQ(b, best);
      EXPECT_EQ(sets_of(y, m), best_sets);
    } else {
      // Without an improvement the result falls back to one set with all unknowns, matching best_m
      // = 1.
      std::vector<natural> every;
      for (natural k = 1; k <= n; ++k) every.push_back(k);
      EXPECT_EQ(sets_of(z, 1), (sets_list{every}));
    }
  }
}

TEST_F(bezout, exhaustive_search_stops_after_max_partitions_or_at_min) {
  const poly_sys p = dense_quadrics(3);
  // The first partition is {x1}{x2}{x3} (48 against 8): one evaluation
  // finds nothing below the total degree.
  EXPECT_EQ(mhb::bezout_number(1, p), 8);
  natural b = 0, m = 0;
  posu::partition z(1, 3);
  mhb::bezout_number(1, p, b, m, z);
  EXPECT_EQ(b, 8);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(sets_of(z, 1), (sets_list{{1, 2, 3}}));
  EXPECT_EQ(mhb::bezout_number(p, 100), 8) << "the total degree is at most min already";
  use_symbols({"x1", "x2"});
  const poly_sys q = system_of(2, "x1*x2 + x1 + 1; x1*x2 + x2 + 2;");
  EXPECT_EQ(mhb::bezout_number(q), 2);
  // The total degree 4 is above the limit 3, so the search must run; {x1}{x2} gives 2 and ends it.
  mhb::bezout_number(q, 3, b, m, z);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(sets_of(z, m), (sets_list{{1}, {2}}));
}

TEST_F(bezout, cardinalities_and_the_bounded_permanent) {
  const poly_sys p = dense_quadrics(3);
  posu::partition z(1, 3);
  z(1) = set_of(3, {1, 3});
  z(2) = set_of(3, {2});
  const auto k = mhb::cardinalities(z);
  ASSERT_EQ(k.first(), 1);
  ASSERT_EQ(k.last(), 3);
  EXPECT_EQ(k(1), 2);
  EXPECT_EQ(k(2), 1);
  EXPECT_EQ(k(3), 0);
  EXPECT_EQ(mhb::bezout_number(p, z), 24) << "3 choices of the row of x2, each 2*2*2";
  EXPECT_EQ(mhb::evaluate(z, 2, p), 24);
  EXPECT_EQ(mhb::bezout_number(p, z, 100), 24) << "below the bound: exact";
  // Once the bound is reached the sum may be cut short, so the test asks for at least 5 and not
  // for 24.
  EXPECT_GE(mhb::bezout_number(p, z, 5), 5);
}

}  // namespace
}  // namespace quellix_test

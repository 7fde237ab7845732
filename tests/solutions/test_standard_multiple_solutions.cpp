/*
 * Checks how solutions that agree within a tolerance are counted, thinned out and merged, in lists
 * and in trees of lists, and then holds the indexed searches against plain walks over pairs. Two
 * solutions are equal when no compared coordinate is farther off than the tolerance, measured as
 * the size of the real difference plus that of the imaginary one. The first tests use short lists
 * whose results can be worked out by hand, often with a distinct t to show which record survived.
 * The indexed tests run both methods on one set of cases and compare the outcomes, errors
 * included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "numbers/errors.hpp"
#include "solution_makers.hpp"
#include "solutions/generic_solution_diagnostics.hpp"
#include "solutions/standard_multiple_solutions.hpp"

namespace test_standard_multiple_solutions {

using namespace quellix;
using namespace quellix::standard_multiple_solutions;
using standard_complex_numbers::complex_number;
using standard_complex_numbers::create;
using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::new_copy;
using standard_complex_solutions::list_of_solutions::head_of;
using standard_complex_solutions::list_of_solutions::is_null;
using standard_complex_solutions::list_of_solutions::length_of;
using standard_complex_solutions::list_of_solutions::tail_of;

// A record with the given coordinates, multiplicity and a t that tells it
// apart from the others.
link_to_solution record(std::initializer_list<complex_number> coordinates, integer m = 1,
                        double t = 0.0) {
  // The diagnostics derive from t: a record with t = 1 has err 1.5, rco 1.25 and res 1.125. A kept
  // record that took a diagnostic from another one would therefore be noticed, and the fractions
  // are exact in binary, so plain equality works.
  return new_copy(
      test_solutions::make_solution(coordinates, {create(t), m, t + 0.5, t + 0.25, t + 0.125}));
}

link_to_solution point(double x, integer m = 1, double t = 0.0) {
  return record({create(x)}, m, t);
}

solution_list list_of(std::initializer_list<link_to_solution> links) {
  solution_list first, last;
  for (const link_to_solution& ls : links) standard_complex_solutions::append(first, last, ls);
  return first;
}

// The list comes by value, so moving l along its tails leaves the caller's list where it was. The
// returned links are further owners of the records, which matters wherever sharing or use counts
// are tested.
std::vector<link_to_solution> links_of(solution_list l) {
  std::vector<link_to_solution> result;
  for (; !is_null(l); l = tail_of(l)) result.push_back(head_of(l));
  return result;
}

std::vector<integer> multiplicities(const solution_list& l) {
  std::vector<integer> result;
  for (const link_to_solution& ls : items(l)) result.push_back(ls->m);
  return result;
}

std::vector<double> firsts(const solution_list& l) {
  std::vector<double> result;
  for (const link_to_solution& ls : items(l)) result.push_back(ls->v(1).re);
  return result;
}

// The t that record() gave each solution of the list.
std::vector<double> ts(const solution_list& l) {
  std::vector<double> result;
  for (const link_to_solution& ls : items(l)) result.push_back(ls->t.re);
  return result;
}

class MultipleSolutions : public ::testing::Test {
 protected:
  // Releases whatever list the test leaves behind, also when a failed ASSERT ends the test early.
  void TearDown() override { standard_complex_solutions::deep_clear(sols); }
  solution_list sols;
};

TEST_F(MultipleSolutions, EqualityAllowsTheToleranceAndStopsAtTheFirstFarCoordinate) {
  // All parts of the first coordinates are exact in binary, so their distance is 0.25 to the last
  // bit and can test the edge of the tolerance.
  const link_to_solution a = record({create(0.5, 1.0), create(2.0)});
  const link_to_solution b = record({create(0.625, 1.125), create(9.0)});  // 0.125 + 0.125
  EXPECT_TRUE(equal(1, 0.25, a->v, b->v));                                 // exactly at tol
  EXPECT_FALSE(equal(1, 0.2499, a->v, b->v));
  EXPECT_FALSE(equal(2, 0.25, a->v, b->v));  // the second coordinate is far
  EXPECT_TRUE(equal(0, -1.0, a->v, b->v));   // no coordinate compared
  EXPECT_FALSE(equal(1, -1.0, a->v, a->v));  // a negative tol: not even itself
  // The huge tolerance rules out an early stop at a far coordinate, so the comparison has to deal
  // with a third coordinate that neither vector has.
  EXPECT_THROW((void)equal(3, 1.0E9, a->v, b->v), constraint_error);
  // A difference whose size is not a number does not separate.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const link_to_solution c = record({create(nan, 0.0), create(2.0)});
  // Every ordering comparison with not a number is false, so the result hangs on asking whether a
  // difference is greater than the tolerance, not whether it lies within it.
  EXPECT_TRUE(equal(2, 1.0E-8, a->v, c->v));
}

TEST_F(MultipleSolutions, AChainGivesThreeTwoTwoAndKeepsItsEnds) {
  // a ~ b and b ~ c within 0.1, but a and c are 0.16 apart.
  const link_to_solution a = point(0.0, 7, 1.0);
  const link_to_solution b = point(0.08, 7, 2.0);
  const link_to_solution c = point(0.16, 7, 3.0);
  sols = list_of({a, b, c});
  // The result is what counting and marking in list order gives: a has 2 near it and marks a and b
  // with 2, b has 3 and marks all with 3, c has 2 and marks b and c with 2. Only a keeps the 3, so
  // the outcome depends on the order of the list.
  compute_multiplicities(sols, 0.1, 1);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{3, 2, 2}));
  EXPECT_EQ(number_of_occurrences(sols, *b, 0.1, 1), 3);
  EXPECT_EQ(number_of_occurrences(sols, *a, 0.1, 1), 2);
  // b goes because it is near the kept a. c is near b only, which is gone, and 0.16 from a, so it
  // stays.
  remove_duplicates(sols, 0.1, 1);
  EXPECT_EQ(ts(sols), (std::vector<double>{1.0, 3.0}));
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{3, 2}));
  // The kept ones are copies: the originals are released by the list.
  EXPECT_NE(head_of(sols).get(), a.get());
  EXPECT_EQ(a.use_count(), 1);
  EXPECT_EQ(head_of(sols)->err, 1.5);
}

TEST_F(MultipleSolutions, OneSolution) {
  sols = list_of({point(3.0, 5)});
  compute_multiplicities(sols, 1.0E-8, 1);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{1}));
  const solution* before = head_of(sols).get();
  remove_duplicates(sols, 1.0E-8, 1);
  ASSERT_EQ(length_of(sols), 1);
  // Even with nothing to remove the list is rebuilt from copies, so a link taken before the call
  // no longer leads to the record in the list.
  EXPECT_NE(head_of(sols).get(), before);
  EXPECT_EQ(firsts(sols), (std::vector<double>{3.0}));
  merge_multiple_solutions(sols, 1.0E-8);
  EXPECT_EQ(length_of(sols), 1);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{1}));
}

TEST_F(MultipleSolutions, NoCoordinatesMakeOneGroup) {
  sols = list_of({point(1.0, 1, 1.0), point(2.0, 1, 2.0), point(3.0, 1, 3.0)});
  // With 0 coordinates to compare nothing can tell two solutions apart, so each has all three near
  // it and only the first survives the removal.
  compute_multiplicities(sols, 1.0E-8, 0);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{3, 3, 3}));
  remove_duplicates(sols, 1.0E-8, 0);
  EXPECT_EQ(ts(sols), (std::vector<double>{1.0}));
}

TEST_F(MultipleSolutions, ANegativeToleranceSeparatesEverything) {
  sols = list_of({point(1.0, 4), point(1.0, 5)});
  // No solution is near even itself, so the count is 0 and there is no record to mark with it: the
  // given 4 and 5 stay.
  compute_multiplicities(sols, -1.0, 1);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{4, 5}));
  EXPECT_EQ(number_of_occurrences(sols, *head_of(sols), -1.0, 1), 0);
  EXPECT_FALSE(is_in(sols, head_of(sols)->v, -1.0, 1));
  remove_duplicates(sols, -1.0, 1);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{4, 5}));
}

TEST_F(MultipleSolutions, EmptyListsStayEmpty) {
  // The searches need a solution to compare with even when the list has none.
  const link_to_solution a = point(1.0);
  compute_multiplicities(sols, 1.0, 1);
  remove_duplicates(sols, 1.0, 1);
  merge_multiple_solutions(sols, 1.0);
  set_multiplicity(sols, *a, 1.0, 1, 9);
  EXPECT_TRUE(is_null(sols));
  EXPECT_EQ(number_of_occurrences(sols, *a, 1.0, 1), 0);
  EXPECT_FALSE(is_in(sols, a->v, 1.0, 1));
}

TEST_F(MultipleSolutions, MergingKeepsTheFirstWithTheLargestMultiplicity) {
  // The records 1, 3 and 4 lie around 1.0 with multiplicities 1, 3 and 2, the records 2 and 5 at
  // 5.0 with 2 and 1. Each group keeps the record that comes first and gives it the largest
  // multiplicity, 3 and 2, not the sum. Everything else in the kept record stays its own.
  sols = list_of({point(1.0, 1, 1.0), point(5.0, 2, 2.0), point(1.0 + 1.0E-10, 3, 3.0),
                  point(1.0 - 1.0E-10, 2, 4.0), point(5.0, 1, 5.0)});
  merge_multiple_solutions(sols, 1.0E-8);
  EXPECT_EQ(ts(sols), (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{3, 2}));
  const link_to_solution first = head_of(sols);
  EXPECT_EQ(first->v(1).re, 1.0);
  EXPECT_EQ(first->err, 1.5);
  EXPECT_EQ(first->rco, 1.25);
  EXPECT_EQ(first->res, 1.125);
}

TEST_F(MultipleSolutions, MergingComparesAllCoordinatesAndNeverMixesDimensions) {
  // Record 4 agrees with record 1 in both coordinates and raises its multiplicity from 1 to 6.
  // Record 3 differs in the second coordinate, and record 2 has one coordinate only, which here
  // means a different solution and not an error.
  sols = list_of({record({create(1.0), create(2.0)}, 1, 1.0), record({create(1.0)}, 4, 2.0),
                  record({create(1.0), create(2.5)}, 1, 3.0),
                  record({create(1.0), create(2.0)}, 6, 4.0)});
  merge_multiple_solutions(sols, 1.0E-8);
  EXPECT_EQ(ts(sols), (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{6, 4, 1}));
}

TEST_F(MultipleSolutions, SettingAndFindingMultiplicities) {
  sols = list_of({point(1.0), point(2.0), point(1.0 + 1.0E-9)});
  // The solution passed in serves only for the comparison and need not belong to the list. Both
  // records near 1.0 get the 7, and the one at 2.0 keeps its 1.
  set_multiplicity(sols, *point(1.0), 1.0E-8, 1, 7);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{7, 1, 7}));
  EXPECT_TRUE(is_in(sols, point(2.0 - 1.0E-9)->v, 1.0E-8, 1));
  EXPECT_FALSE(is_in(sols, point(3.0)->v, 1.0E-8, 1));
  EXPECT_EQ(number_of_occurrences(sols, *point(4.0), 1.0E-8, 1), 0);
}

TEST_F(MultipleSolutions, TooFewCoordinatesRaiseBeforeAnythingChanges) {
  sols = list_of({record({create(1.0), create(2.0)}, 5), record({create(1.0)}, 6)});
  // Comparing these links afterwards shows that the records themselves are still in place, not
  // merely records with the same values.
  const std::vector<link_to_solution> before = links_of(sols);
  EXPECT_THROW(compute_multiplicities(sols, 1.0, 2), constraint_error);
  EXPECT_THROW(remove_duplicates(sols, 1.0, 2), constraint_error);
  // The first record has two coordinates and matches itself, so marking along the way would leave
  // it with 9 before the shorter second record raised. The 5 seen below shows that this does not
  // happen.
  EXPECT_THROW(set_multiplicity(sols, *before[0], 1.0, 2, 9), constraint_error);
  EXPECT_EQ(links_of(sols), before);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{5, 6}));
  // Compared on the first coordinate only, the extra one plays no part.
  compute_multiplicities(sols, 1.0E-8, 1);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{2, 2}));
}

// A small tree of lists with the shape the clustering walks.
struct node {
  solution_list sols;
  solution_list last;
  natural nv = 0;
  std::vector<std::unique_ptr<node>> kids;
  // Makes one place for each child, all null until a test puts a node there.
  explicit node(natural count) : nv(count), kids(static_cast<std::size_t>(count)) {}
  // Each node releases only its own list; the children follow through their pointers, which are
  // destroyed after this body.
  ~node() { standard_complex_solutions::deep_clear(sols); }
  // Children count from 1, and at raises for 0 or a number beyond nv. The reference lets a test
  // put a node into the place.
  std::unique_ptr<node>& children(natural i) { return kids.at(static_cast<std::size_t>(i - 1)); }
};
// A node that no longer has the required shape fails here at compile time, and not somewhere
// inside the clustering.
static_assert(tree_of_solution_lists<node>);

void fill(node& nd, std::initializer_list<link_to_solution> links) {
  for (const link_to_solution& ls : links) standard_complex_solutions::append(nd.sols, nd.last, ls);
}

TEST_F(MultipleSolutions, TreesAreClusteredNodeByNodeDepthFirst) {
  node root(3);
  fill(root, {point(1.0, 0, 1.0), point(1.0, 0, 2.0), point(2.0, 0, 3.0)});
  // Only places 1 and 3 of the root are filled, so the walk also meets a null child at place 2.
  root.children(1) = std::make_unique<node>(1);
  fill(*root.children(1), {point(4.0, 0, 4.0)});
  root.children(1)->children(1) = std::make_unique<node>(0);
  fill(*root.children(1)->children(1), {point(5.0, 0, 5.0), point(5.0, 0, 6.0)});
  root.children(3) = std::make_unique<node>(0);  // an empty list: left alone
  compute_multiplicities(root, 1.0E-8, 1);
  // The multiplicities start at 0, so 2 and 1 show that each node is counted before its duplicates
  // go: 1.0 occurs twice and its first record stays, and 2.0 occurs once.
  EXPECT_EQ(ts(root.sols), (std::vector<double>{1.0, 3.0}));
  EXPECT_EQ(multiplicities(root.sols), (std::vector<integer>{2, 1}));
  EXPECT_EQ(multiplicities(root.children(1)->sols), (std::vector<integer>{1}));
  EXPECT_EQ(ts(root.children(1)->children(1)->sols), (std::vector<double>{5.0}));
  EXPECT_EQ(multiplicities(root.children(1)->children(1)->sols), (std::vector<integer>{2}));
  EXPECT_TRUE(is_null(root.children(3)->sols));
  // The node's last pointer follows its new list, so appending still works.
  standard_complex_solutions::append(root.sols, root.last, point(9.0, 0, 9.0));
  EXPECT_EQ(ts(root.sols), (std::vector<double>{1.0, 3.0, 9.0}));
}

// The index against the walks over all pairs. A case is a tolerance and
// records (coordinates and multiplicity) in list order.
struct indexed_case {
  std::string name;
  double tol;
  std::vector<std::vector<complex_number>> points;
  // Runs parallel to points: list_of reads m[k] for every point k, so both need the same length.
  std::vector<integer> m;
};

// Every field of every record, the doubles to the bit.
std::string described(const solution_list& l) {
  std::string text;
  // The longest double in %a, such as -0x1.fffffffffffffp+1023, has 24 characters, so two of them
  // with their blanks and the closing null take 51.
  char buffer[64];
  for (const link_to_solution& ls : items(l)) {
    // The hexadecimal form rounds nothing away, so two doubles that differ in the last bit give
    // different text.
    std::snprintf(buffer, sizeof buffer, "t %a m %d :", ls->t.re, static_cast<int>(ls->m));
    text += buffer;
    for (const complex_number& c : ls->v) {
      std::snprintf(buffer, sizeof buffer, " %a %a", c.re, c.im);
      text += buffer;
    }
    text += "\n";
  }
  return text;
}

solution_list list_of(const indexed_case& c) {
  solution_list first, last;
  for (std::size_t k = 0; k < c.points.size(); ++k) {
    // Each record takes its dimension from its own point, so one list can mix dimensions.
    solution s(static_cast<integer>(c.points[k].size()));
    for (std::size_t j = 0; j < c.points[k].size(); ++j)
      s.v(static_cast<integer>(j + 1)) = c.points[k][j];
    s.m = c.m[k];
    // The position in the case serves as t, so the described text tells which record was kept even
    // among records with equal coordinates.
    s.t = create(static_cast<double>(k));
    standard_complex_solutions::append(first, last, s);
  }
  return first;
}

// Clusters about centres in dim coordinates: offsets of 0, half the
// tolerance, the tolerance itself, just beyond it and twice it, on random
// parts, so that groups chain and touch at the tolerance; random
// multiplicities, the records shuffled.
indexed_case clusters(const std::string& name, int centres, int per, int dim, double tol,
                      unsigned seed, double scale = 1.0) {
  // The seed is part of the case, so with the same library a failing case comes out the same on
  // the next run.
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // For a tolerance that is a power of two this is the next double above it, the smallest step
  // that is already too far.
  const double beyond = tol * (1.0 + std::numeric_limits<double>::epsilon());
  const double offsets[] = {0.0, tol / 2, tol, -tol, beyond, -beyond, 2 * tol, tol / 4};
  indexed_case c{name, tol, {}, {}};
  for (int k = 0; k < centres; ++k) {
    std::vector<complex_number> centre;
    for (int j = 0; j < dim; ++j) centre.push_back(create(scale * u(gen), scale * u(gen)));
    if (k % 3 == 0) centre[0].re = 0.5 * scale;  // many share a part exactly
    for (int p = 0; p < per; ++p) {
      std::vector<complex_number> x = centre;
      // Both moves may hit the same part, where tol and tol / 4 add up to 1.25 tol while tol and
      // -tol cancel. If one hits the real and the other the imaginary part of a coordinate, their
      // sizes are added in the comparison.
      for (int moved = 0; moved < 2; ++moved) {
        complex_number& z = x[gen() % static_cast<unsigned>(dim)];
        (gen() % 2 == 0 ? z.re : z.im) += offsets[gen() % std::size(offsets)];
      }
      c.points.push_back(x);
      // Only the values 0 to 3 occur, so the largest multiplicity of a group is often reached by
      // more than one record.
      c.m.push_back(static_cast<integer>(gen() % 4));
    }
  }
  // One permutation is applied to the points and the multiplicities alike, so each point keeps its
  // own m while the members of a cluster are scattered over the list.
  std::vector<std::size_t> order(c.points.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::shuffle(order.begin(), order.end(), gen);
  indexed_case shuffled{name, tol, {}, {}};
  for (const std::size_t k : order) {
    shuffled.points.push_back(c.points[k]);
    shuffled.m.push_back(c.m[k]);
  }
  return shuffled;
}

std::vector<indexed_case> indexed_cases() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto ones = [](std::initializer_list<double> xs) {
    std::vector<std::vector<complex_number>> points;
    for (const double x : xs) points.push_back({create(x)});
    return points;
  };
  // These cases sit on the edges of the comparison. In the one summed over both parts all six
  // pairs are exactly 0.25 apart, though their moduli are at most 0.25. In the one too large to
  // subtract, 1.0e308 and -1.0e308 differ by more than the largest double, so the difference
  // becomes infinite.
  std::vector<indexed_case> cases = {
      {"at the tolerance", 0.25, ones({0.0, 0.25, 0.5, 0.75, 0.5, 0.0}), {1, 2, 3, 1, 5, 0}},
      {"a chain and its reverse",
       0.1,
       ones({0.0, 0.08, 0.16, 0.16, 0.08, 0.0}),
       {7, 1, 2, 3, 4, 5}},
      {"the tolerance summed over both parts",
       0.25,
       {{create(0.0, 0.0)}, {create(0.125, 0.125)}, {create(0.125, -0.125)}, {create(0.25, 0.0)}},
       {1, 2, 3, 4}},
      {"no tolerance", 0.0, ones({1.0, 1.0, 2.0, 1.0}), {1, 2, 3, 4}},
      {"a negative tolerance", -1.0, ones({1.0, 1.0}), {1, 2}},
      {"a tolerance not a number", nan, ones({1.0, 2.0}), {1, 2}},
      {"a point not a number", 0.5, ones({1.0, nan, 1.0, 1.2}), {1, 2, 3, 4}},
      {"a point at infinity", 0.5, ones({1.0, inf, 1.0, -inf}), {1, 2, 3, 4}},
      {"points too large to subtract", 0.5, ones({1.0, 1.0e308, -1.0e308, 1.0}), {1, 2, 3, 4}},
      {"dimensions that differ",
       1.0e-8,
       {{create(1.0), create(2.0)}, {create(1.0)}, {create(1.0), create(2.0)}},
       {1, 4, 6}},
      {"one group", 1.0, ones({0.5, 0.5, 0.5, 0.5, 0.5}), {1, 3, 2, 5, 4}},
  };
  // The three calls make 200, 360 and 360 records. The first two tolerances are exact powers of
  // two, while 1.0e-8 has no exact binary form.
  cases.push_back(clusters("clusters in one coordinate", 40, 5, 1, 0x1p-20, 11));
  cases.push_back(clusters("clusters in three coordinates", 60, 6, 3, 0x1p-20, 12));
  cases.push_back(clusters("clusters at a decimal tolerance", 60, 6, 2, 1.0e-8, 13));
  // Parts of 1e7: the tolerance is a unit in the last place, and the
  // rounding of the keys is as large as the differences of the parts.
  cases.push_back(clusters("clusters far out", 40, 6, 4, 0x1p-29, 14, 1.0e7));
  const double big = 0x1p1022;
  // One coordinate with both parts of size 2^1022 has size 2^1023, and two together reach 2^1024,
  // beyond the largest double, though each part is finite. Records 1 and 3 are the same point, and
  // records 2 and 4 are 0.5 apart with a tolerance of 1.
  cases.push_back({"sizes past the range",
                   1.0,
                   {{create(big, big), create(big, -big), create(big, big)},
                    {create(1.0), create(2.0), create(3.0)},
                    {create(big, big), create(big, -big), create(big, big)},
                    {create(1.5), create(2.0), create(3.0)}},
                   {1, 2, 3, 4}});
  return cases;
}

// The count and the first partner of s = sa(i), or the error they raise.
template <class F>
std::string outcome(F f) {
  // A raised error becomes text like a count does, so one comparison also demands that both
  // methods raise with the same message.
  try {
    return std::to_string(f());
  } catch (const std::exception& e) {
    return std::string("raised ") + e.what();
  }
}

// The merges and the searches run on 1, 3 and 8 workers.
constexpr unsigned worker_counts[] = {1, 3, 8};

TEST(IndexedSolutions, MergeAsTheComparisonOfAllPairs) {
  for (const indexed_case& c : indexed_cases())
    for (const unsigned workers : worker_counts) {
      SCOPED_TRACE(c.name + ", " + std::to_string(workers) + " workers");
      // A merge changes the list it is given, so each method starts from its own list of the same
      // case.
      solution_list indexed = list_of(c), walked = list_of(c);
      merge_multiple_solutions(indexed, c.tol, workers);
      detail::merge_by_all_pairs(walked, c.tol);
      // Comparing text also works for not a number, which as a double is not equal even to itself.
      EXPECT_EQ(described(indexed), described(walked));
      standard_complex_solutions::deep_clear(indexed);
      standard_complex_solutions::deep_clear(walked);
    }
}

TEST(IndexedSolutions, MergingCopiesOnlyTheRecordsThatAreShared) {
  // Records 1 and 3 are equal; 3 raises 1's multiplicity.
  const indexed_case c{"", 1.0e-8, {{create(1.0)}, {create(2.0)}, {create(1.0)}}, {1, 4, 6}};
  for (const unsigned workers : worker_counts)
    for (const bool shared : {false, true}) {
      SCOPED_TRACE(std::to_string(workers) + (shared ? " workers, shared" : " workers"));
      solution_list l = list_of(c);
      std::vector<const solution*> before;
      // Plain addresses add no owner. Links kept here would make every record shared and spoil the
      // case that must not copy.
      for (const solution& s : standard_complex_solutions::records(l)) before.push_back(&s);
      // A second owner of record 1 in the shared case. Merging has to raise that record from 1 to
      // 6, so it must do so on a copy.
      const link_to_solution held = shared ? head_of(l) : nullptr;
      merge_multiple_solutions(l, c.tol, workers);
      // Taken only after the merge, because these links are owners as well.
      const std::vector<link_to_solution> after = links_of(l);
      ASSERT_EQ(after.size(), 2u);
      EXPECT_EQ(multiplicities(l), (std::vector<integer>{6, 4}));
      EXPECT_EQ(after[0].get() == before[0], !shared);
      // Record 2 has no partner and its multiplicity stays 4, so it is the same object in both
      // cases.
      EXPECT_EQ(after[1].get(), before[1]);
      if (shared) {
        EXPECT_EQ(held->m, 1);  // the other holder sees no change
      }
      standard_complex_solutions::deep_clear(l);
    }
}

// The records that near visits for every record of sa, in the order it
// visits them.
std::vector<std::vector<integer>> visits(const near_solutions& index, const solution_array& sa) {
  std::vector<std::vector<integer>> all;
  for (const auto& ls : sa) {
    // Added before the test for searchable, so that a record without a search still has its empty
    // entry and entry i - 1 belongs to record i.
    all.emplace_back();
    if (index.searchable(ls->v)) index.near(ls->v, [&](integer k) { all.back().push_back(k); });
  }
  return all;
}

TEST(IndexedSolutions, CountsAndPartnersAsTheWalksOverTheEarlierSolutions) {
  using generic_solution_diagnostics::equal;
  for (const indexed_case& c : indexed_cases()) {
    SCOPED_TRACE(c.name);
    solution_list l = list_of(c);
    solution_array sa = standard_complex_solutions::create(l);
    // The index covers the whole array although the searches below are limited to the records up
    // to i, so later records that lie near must not be counted.
    const near_solutions index(sa, c.tol);
    for (integer i = 1; i <= sa.last(); ++i) {
      const solution& s = *sa(i);
      const std::string count = outcome([&] {
        // Counts from 1 up to and including i, so s finds itself and the count is at least 1,
        // except where a tolerance makes a solution unequal to itself.
        natural n = 0;
        for (integer k = 1; k <= i; ++k)
          if (equal(s, *sa(k), c.tol)) ++n;
        return n;
      });
      const std::string partner = outcome([&] {
        // The partner is the first earlier record that is equal, and i itself when there is none.
        for (integer k = 1; k < i; ++k)
          if (equal(s, *sa(k), c.tol)) return k;
        return i;
      });
      EXPECT_EQ(outcome([&] { return multiplicity_among(index, s, i, sa, c.tol); }), count) << i;
      EXPECT_EQ(outcome([&] { return clustered_among(index, s, i, sa, c.tol); }), partner) << i;
    }
    standard_complex_solutions::clear(sa);
    standard_complex_solutions::deep_clear(l);
  }
}

// The 3^5 points whose coordinates are one of three values, in every order,
// as the roots of a system symmetric in its unknowns, each twice: a search
// from a point visits its own two records and no other, though every part
// of it is shared by a third of the points.
TEST(IndexedSolutions, PointsThatPermuteOneAnothersCoordinatesLieApart) {
  // The values are more than 0.1 apart in each part, so with a tolerance of 1.0e-8 two points are
  // equal only if they agree in every coordinate.
  const complex_number values[] = {create(-0.53626, 0.68315), create(1.17614, 0.05629),
                                   create(-0.63988, -0.73944)};
  const int dim = 5, count = 243;
  indexed_case c{"", 1.0e-8, {}, {}};
  for (int copy = 0; copy < 2; ++copy)
    for (int k = 0; k < count; ++k) {
      std::vector<complex_number> x;
      // The base 3 digits of k, lowest first, choose the values: k = 5 gives 2, 1, 0, 0, 0. Each k
      // from 0 to 242 thus makes a different point.
      for (int j = 0, r = k; j < dim; ++j, r /= 3) x.push_back(values[r % 3]);
      c.points.push_back(x);
      c.m.push_back(1);
    }
  solution_list l = list_of(c);
  solution_array sa = standard_complex_solutions::create(l);
  const near_solutions index(sa, c.tol);
  const std::vector<std::vector<integer>> seen = visits(index, sa);
  for (integer i = 1; i <= sa.last(); ++i) {
    std::vector<integer> v = seen[static_cast<std::size_t>(i - 1)];
    // The order in which near visits the records is left open, so the visits are sorted before the
    // comparison.
    std::sort(v.begin(), v.end());
    // The copies of a point stand 243 places apart. For i = 250 the remainder of 249 is 6, so
    // first is 7 and the search has to visit 7 and 250.
    const integer first = (i - 1) % count + 1;
    EXPECT_EQ(v, (std::vector<integer>{first, first + count})) << i;
  }
  standard_complex_solutions::clear(sa);
  standard_complex_solutions::deep_clear(l);
}

TEST(IndexedSolutions, TheIndexEndsBeforeTheFirstRecordItCannotCompare) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Pairs a list with the number of leading records that the index can compare. In the second row
  // the third record is an ordinary one, but it comes after not a number, so the answer stays 1;
  // in the third row the dimension changes at the second record.
  const std::vector<std::pair<std::vector<std::vector<complex_number>>, integer>> table = {
      {{{create(1.0)}, {create(2.0)}}, 2},
      {{{create(1.0)}, {create(nan)}, {create(2.0)}}, 1},
      {{{create(1.0), create(1.0)}, {create(1.0)}}, 1},
      {{{create(0x1p1022, -0x1p1022)}, {create(0x1p1023)}}, 1},
      {{}, 0},
  };
  for (const auto& [points, exact] : table) {
    const indexed_case c{"", 1.0e-8, points, std::vector<integer>(points.size(), 1)};
    solution_list l = list_of(c);
    EXPECT_EQ(near_solutions(l, 1.0e-8).exact_up_to(), exact);
    // With a negative tolerance the index covers no record at all, whatever the points are.
    EXPECT_EQ(near_solutions(l, -1.0).exact_up_to(), 0);
    standard_complex_solutions::deep_clear(l);
  }
}

}  // namespace test_standard_multiple_solutions

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "numbers/errors.hpp"
#include "solution_makers.hpp"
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
  void TearDown() override { standard_complex_solutions::deep_clear(sols); }
  solution_list sols;
};

TEST_F(MultipleSolutions, EqualityAllowsTheToleranceAndStopsAtTheFirstFarCoordinate) {
  const link_to_solution a = record({create(0.5, 1.0), create(2.0)});
  const link_to_solution b = record({create(0.625, 1.125), create(9.0)});  // 0.125 + 0.125
  EXPECT_TRUE(equal(1, 0.25, a->v, b->v));                                 // exactly at tol
  EXPECT_FALSE(equal(1, 0.2499, a->v, b->v));
  EXPECT_FALSE(equal(2, 0.25, a->v, b->v));  // the second coordinate is far
  EXPECT_TRUE(equal(0, -1.0, a->v, b->v));   // no coordinate compared
  EXPECT_FALSE(equal(1, -1.0, a->v, a->v));  // a negative tol: not even itself
  EXPECT_THROW((void)equal(3, 1.0E9, a->v, b->v), constraint_error);
  // A difference whose size is not a number does not separate.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const link_to_solution c = record({create(nan, 0.0), create(2.0)});
  EXPECT_TRUE(equal(2, 1.0E-8, a->v, c->v));
}

TEST_F(MultipleSolutions, AChainGivesThreeTwoTwoAndKeepsItsEnds) {
  // a ~ b and b ~ c within 0.1, but a and c are 0.16 apart.
  const link_to_solution a = point(0.0, 7, 1.0);
  const link_to_solution b = point(0.08, 7, 2.0);
  const link_to_solution c = point(0.16, 7, 3.0);
  sols = list_of({a, b, c});
  compute_multiplicities(sols, 0.1, 1);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{3, 2, 2}));
  EXPECT_EQ(number_of_occurrences(sols, *b, 0.1, 1), 3);
  EXPECT_EQ(number_of_occurrences(sols, *a, 0.1, 1), 2);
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
  EXPECT_NE(head_of(sols).get(), before);
  EXPECT_EQ(firsts(sols), (std::vector<double>{3.0}));
  merge_multiple_solutions(sols, 1.0E-8);
  EXPECT_EQ(length_of(sols), 1);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{1}));
}

TEST_F(MultipleSolutions, NoCoordinatesMakeOneGroup) {
  sols = list_of({point(1.0, 1, 1.0), point(2.0, 1, 2.0), point(3.0, 1, 3.0)});
  compute_multiplicities(sols, 1.0E-8, 0);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{3, 3, 3}));
  remove_duplicates(sols, 1.0E-8, 0);
  EXPECT_EQ(ts(sols), (std::vector<double>{1.0}));
}

TEST_F(MultipleSolutions, ANegativeToleranceSeparatesEverything) {
  sols = list_of({point(1.0, 4), point(1.0, 5)});
  compute_multiplicities(sols, -1.0, 1);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{4, 5}));
  EXPECT_EQ(number_of_occurrences(sols, *head_of(sols), -1.0, 1), 0);
  EXPECT_FALSE(is_in(sols, head_of(sols)->v, -1.0, 1));
  remove_duplicates(sols, -1.0, 1);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{4, 5}));
}

TEST_F(MultipleSolutions, EmptyListsStayEmpty) {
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
  sols = list_of({record({create(1.0), create(2.0)}, 1, 1.0), record({create(1.0)}, 4, 2.0),
                  record({create(1.0), create(2.5)}, 1, 3.0),
                  record({create(1.0), create(2.0)}, 6, 4.0)});
  merge_multiple_solutions(sols, 1.0E-8);
  EXPECT_EQ(ts(sols), (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{6, 4, 1}));
}

TEST_F(MultipleSolutions, SettingAndFindingMultiplicities) {
  sols = list_of({point(1.0), point(2.0), point(1.0 + 1.0E-9)});
  set_multiplicity(sols, *point(1.0), 1.0E-8, 1, 7);
  EXPECT_EQ(multiplicities(sols), (std::vector<integer>{7, 1, 7}));
  EXPECT_TRUE(is_in(sols, point(2.0 - 1.0E-9)->v, 1.0E-8, 1));
  EXPECT_FALSE(is_in(sols, point(3.0)->v, 1.0E-8, 1));
  EXPECT_EQ(number_of_occurrences(sols, *point(4.0), 1.0E-8, 1), 0);
}

TEST_F(MultipleSolutions, TooFewCoordinatesRaiseBeforeAnythingChanges) {
  sols = list_of({record({create(1.0), create(2.0)}, 5), record({create(1.0)}, 6)});
  const std::vector<link_to_solution> before = links_of(sols);
  EXPECT_THROW(compute_multiplicities(sols, 1.0, 2), constraint_error);
  EXPECT_THROW(remove_duplicates(sols, 1.0, 2), constraint_error);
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
  explicit node(natural count) : nv(count), kids(static_cast<std::size_t>(count)) {}
  ~node() { standard_complex_solutions::deep_clear(sols); }
  std::unique_ptr<node>& children(natural i) { return kids.at(static_cast<std::size_t>(i - 1)); }
};
static_assert(tree_of_solution_lists<node>);

void fill(node& nd, std::initializer_list<link_to_solution> links) {
  for (const link_to_solution& ls : links) standard_complex_solutions::append(nd.sols, nd.last, ls);
}

TEST_F(MultipleSolutions, TreesAreClusteredNodeByNodeDepthFirst) {
  node root(3);
  fill(root, {point(1.0, 0, 1.0), point(1.0, 0, 2.0), point(2.0, 0, 3.0)});
  root.children(1) = std::make_unique<node>(1);
  fill(*root.children(1), {point(4.0, 0, 4.0)});
  root.children(1)->children(1) = std::make_unique<node>(0);
  fill(*root.children(1)->children(1), {point(5.0, 0, 5.0), point(5.0, 0, 6.0)});
  root.children(3) = std::make_unique<node>(0);  // an empty list: left alone
  compute_multiplicities(root, 1.0E-8, 1);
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

}  // namespace test_standard_multiple_solutions

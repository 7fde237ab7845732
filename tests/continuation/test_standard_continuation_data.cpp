// Path records: conversions between solutions and path records, lists of
// arrays of path records, copies, statistics and clearing.
#include <gtest/gtest.h>

#include <memory>

#include "continuation/standard_continuation_data.hpp"
#include "numbers/errors.hpp"
#include "solutions/standard_complex_solutions.hpp"

namespace test_standard_continuation_data {

using namespace quellix;
using namespace quellix::standard_continuation_data;
namespace sl = standard_complex_solutions::list_of_solutions;
namespace al = lists_of_solu_info_arrays;

// A solution of dimension 2 told apart by k: t = k, m = k, v = (k, -k).
solution numbered_solution(integer k) {
  solution s(2);
  s.t = {static_cast<double>(k), 0.0};
  s.m = k;
  s.v(1) = {static_cast<double>(k), 0.5};
  s.v(2) = {-static_cast<double>(k), 0.0};
  // The value -1 is outside everything fill_diagnostics writes with the bases used here, so a
  // record that a conversion failed to update still shows it.
  s.err = s.rco = s.res = -1.0;
  return s;
}

// Appending through both first and last keeps the solutions in the order 1, 2, ..., len. With len
// = 0 the loop does not run and the null list comes back, which the empty cases rely on.
solution_list numbered_list(integer len) {
  solution_list first, last;
  for (integer k = 1; k <= len; ++k)
    standard_complex_solutions::append(first, last, numbered_solution(k));
  return first;
}

// Five different values, so that two swapped fields cannot pass unnoticed. With base 10 the fields
// become 11, 12, 13, 14 and 15; the first three are the ones that conversions write into err, rco
// and res of the linked solution.
void fill_diagnostics(solu_info& s, double base) {
  s.abs_correction = base + 1;
  s.rcond = base + 2;
  s.abs_residual = base + 3;
  s.rel_correction = base + 4;
  s.rel_residual = base + 5;
}

// Full arrays come first and the remainder last: 11 solutions in arrays of 3 give lengths 3, 3, 3,
// 2. The empty list still gives one array, of length 0, rather than a null list.
TEST(ContinuationData, CreateCutsIntoArraysOfAtMostSize) {
  struct cut {
    integer len, size;
    std::vector<integer> lengths;
  };
  const cut cases[] = {{0, 5, {0}},     {3, 5, {3}},           {5, 5, {5}},         {6, 5, {5, 1}},
                       {10, 5, {5, 5}}, {11, 3, {3, 3, 3, 2}}, {4, 1, {1, 1, 1, 1}}};
  for (const cut& c : cases) {
    SCOPED_TRACE(testing::Message() << c.len << " solutions in arrays of " << c.size);
    solution_list sols = numbered_list(c.len);
    solu_info_array_list l = create(sols, c.size);
    // A fatal check, because the loop below indexes c.lengths by the position of the array and
    // would run past its end if there were more arrays than expected.
    ASSERT_EQ(al::length_of(l), static_cast<natural>(c.lengths.size()));
    // k is not reset between arrays, so it checks that the order of the solutions carries over
    // each cut; a counts the arrays.
    integer k = 1, a = 0;
    for (const auto& item : items(l)) {
      const solu_info_array& sa = *item;
      EXPECT_EQ(sa.first(), 1);
      EXPECT_EQ(sa.length(), c.lengths[a]);
      for (const solu_info& e : sa) {
        EXPECT_EQ(e.solution->m, k++);
        EXPECT_EQ(e.step_count, 0);
        EXPECT_EQ(e.abs_correction, 0.0);
      }
      ++a;
    }
    deep_clear(l);
    EXPECT_TRUE(al::is_null(l));
    standard_complex_solutions::deep_clear(sols);
  }
}

// One solution more than a full array: 20001 = 20000 + 1, so the second array holds a single
// record, at index 1, with multiplicity 20001.
TEST(ContinuationData, TwentyThousandAndOneSolutionsGiveTwoArrays) {
  solution_list sols = numbered_list(20001);
  solu_info_array_list l = create(sols, 20000);
  ASSERT_EQ(al::length_of(l), 2);
  EXPECT_EQ(al::head_of(l)->length(), 20000);
  EXPECT_EQ(al::head_of(al::tail_of(l))->length(), 1);
  EXPECT_EQ(al::head_of(al::tail_of(l))->unchecked(1).solution->m, 20001);
  deep_clear(l);
  standard_complex_solutions::deep_clear(sols);
}

TEST(ContinuationData, CreateCopiesTheRecords) {
  solution_list sols = numbered_list(3);
  solu_info_array_list l = create(sols, 2);
  al::head_of(l)->unchecked(1).solution->v(1) = {99.0, 0.0};
  EXPECT_EQ(sl::head_of(sols)->v(1).re, 1.0);
  EXPECT_NE(al::head_of(l)->unchecked(1).solution, sl::head_of(sols));
  deep_clear(l);
  standard_complex_solutions::deep_clear(sols);
}

// A size of 0 is accepted only when there is nothing to cut; the result is then the usual single
// empty array. With two solutions no number of empty arrays could hold them, so create throws.
TEST(ContinuationData, SizeZeroCutsOnlyTheEmptyList) {
  solution_list none;
  solu_info_array_list l = create(none, 0);
  ASSERT_EQ(al::length_of(l), 1);
  EXPECT_EQ(al::head_of(l)->length(), 0);
  EXPECT_TRUE(sl::is_null(concat(l)));
  deep_clear(l);
  solution_list sols = numbered_list(2);
  EXPECT_THROW(create(sols, 0), constraint_error);
  standard_complex_solutions::deep_clear(sols);
  // A null list of arrays joins to a null list, just as a list with one empty array did above.
  EXPECT_TRUE(sl::is_null(concat(solu_info_array_list{})));
}

// Five solutions in arrays of 2 give three arrays, of lengths 2, 2 and 1. The k-th record gets
// base 10k, so the third must arrive with err 31, rco 32 and res 33, across the boundary between
// arrays.
TEST(ContinuationData, ConcatWritesTheDiagnosticsAndKeepsTheRest) {
  solution_list sols = numbered_list(5);
  solu_info_array_list l = create(sols, 2);
  integer k = 0;
  for (const auto& item : items(l))
    for (solu_info& e : *item) {
      fill_diagnostics(e, 10.0 * ++k);
      // t and v(2) are changed in the linked record itself, while m and v(1) keep their first
      // values. Both groups must come through concat, which may touch only the three diagnostics.
      e.solution->t = {1.0, 0.0};
      e.solution->v(2) = {static_cast<double>(k), 7.0};
    }
  solution_list joined = concat(l);
  ASSERT_EQ(sl::length_of(joined), 5);
  k = 0;
  for (const auto& item : items(joined)) {
    const solution& s = *item;
    ++k;
    EXPECT_EQ(s.err, 10.0 * k + 1);
    EXPECT_EQ(s.rco, 10.0 * k + 2);
    EXPECT_EQ(s.res, 10.0 * k + 3);
    EXPECT_EQ(s.t.re, 1.0);
    EXPECT_EQ(s.m, k);
    EXPECT_EQ(s.v(1).re, k);
    EXPECT_EQ(s.v(2).re, k);
    EXPECT_EQ(s.v(2).im, 7.0);
  }
  // The records are shared with the arrays, which stay.
  EXPECT_EQ(sl::head_of(joined), al::head_of(l)->unchecked(1).solution);
  EXPECT_EQ(al::length_of(l), 3);
  // joined and l link to the same records, so both lists are cleared in turn; sols has records of
  // its own, since create copied them.
  standard_complex_solutions::deep_clear(joined);
  deep_clear(l);
  standard_complex_solutions::deep_clear(sols);
}

// Shallow conversions pass the link on and deep ones make a new record. In the direction from path
// record to solution, both first write the diagnostics into the linked record, so even a deep copy
// changes its source.
TEST(ContinuationData, ShallowAndDeepConversions) {
  auto ls = std::make_shared<solution>(numbered_solution(4));
  solu_info s = shallow_create(ls);
  EXPECT_EQ(s.solution, ls);
  EXPECT_EQ(s.iteration_count, 0);
  solu_info d = deep_create(*ls);
  EXPECT_NE(d.solution, ls);
  EXPECT_EQ(d.solution->m, 4);

  fill_diagnostics(s, 0.0);
  // The five fields are set on s only; it is this call that carries 1, 2 and 3 into the record
  // behind ls, before the copy is taken.
  const solution copy = deep_create(s);
  EXPECT_EQ(copy.err, 1.0);
  EXPECT_EQ(ls->err, 1.0);  // the linked record too
  EXPECT_EQ(ls->rco, 2.0);
  EXPECT_EQ(ls->res, 3.0);
  fill_diagnostics(d, 10.0);
  const link_to_solution back = shallow_create(d);
  EXPECT_EQ(back, d.solution);
  EXPECT_EQ(back->res, 13.0);

  // The range starts at 0 so that a conversion that renumbers from 1 would show: the bounds of the
  // source array must be kept in both directions.
  solution_array sa(0, 1);
  sa(0) = ls;
  sa(1) = std::make_shared<solution>(numbered_solution(5));
  solu_info_array shallow = shallow_create(sa);
  solu_info_array deep = deep_create(sa);
  EXPECT_EQ(shallow.first(), 0);
  EXPECT_EQ(shallow(1).solution, sa(1));
  EXPECT_NE(deep(1).solution, sa(1));
  EXPECT_EQ(deep(1).solution->m, 5);
  fill_diagnostics(shallow(0), 20.0);
  // With base 20 the residual fields follow from 21 on; err = 21 must appear in the new record and
  // in ls, although out(0) and ls are different objects.
  const solution_array out = deep_create(shallow);
  EXPECT_EQ(out.first(), 0);
  EXPECT_NE(out(0), ls);
  EXPECT_EQ(out(0)->err, 21.0);
  EXPECT_EQ(ls->err, 21.0);
  const solution_array same = shallow_create(shallow);
  EXPECT_EQ(same(1), sa(1));

  // A list has no bounds of its own, so the array made from it runs from 1 to its length, here 3.
  solution_list sols = numbered_list(3);
  solu_info_array from_list = shallow_create(sols);
  ASSERT_EQ(from_list.first(), 1);
  ASSERT_EQ(from_list.last(), 3);
  EXPECT_EQ(from_list(2).solution, sl::head_of(sl::tail_of(sols)));
  solu_info_array copies = deep_create(sols);
  EXPECT_NE(copies(2).solution, from_list(2).solution);
  EXPECT_EQ(copies(3).solution->m, 3);
  for (solu_info& e : from_list) fill_diagnostics(e, 30.0);
  solution_list shared = shallow_create_list(from_list);
  solution_list fresh = deep_create_list(from_list);
  EXPECT_EQ(sl::head_of(shared), sl::head_of(sols));
  EXPECT_NE(sl::head_of(fresh), sl::head_of(sols));
  EXPECT_EQ(sl::head_of(fresh)->res, 33.0);
  EXPECT_EQ(sl::head_of(sols)->res, 33.0);
  // shared has the same records as sols, so only its nodes are given up here. fresh has its own
  // copies and is cleared in full, and the shared records go with sols.
  standard_complex_solutions::shallow_clear(shared);
  standard_complex_solutions::deep_clear(fresh);
  standard_complex_solutions::deep_clear(sols);
}

// A default path record has a null link, and there is then no solution to write to or copy from.
// Each conversion refuses this with constraint_error instead of passing the null on.
TEST(ContinuationData, NullRecordsAreRefused) {
  solu_info s;
  EXPECT_THROW(deep_create(s), constraint_error);
  EXPECT_THROW(shallow_create(link_to_solution{}), constraint_error);
  // Only sa(1) is filled; the null left at index 2 is enough for the whole array to be refused.
  solution_array sa(1, 2);
  sa(1) = std::make_shared<solution>(numbered_solution(1));
  EXPECT_THROW(shallow_create(sa), constraint_error);
}

// create from an array value makes a new node whose records are still those of sa, whereas create
// from a link stores that very link, so changes to the array behind it are seen through the list.
TEST(ContinuationData, OneNodeListsAndAppend) {
  solu_info_array sa = deep_create(numbered_list(2));
  solu_info_array_list one = create(sa);
  ASSERT_EQ(al::length_of(one), 1);
  EXPECT_EQ(al::head_of(one)->unchecked(2).solution, sa(2).solution);
  auto link = std::make_shared<solu_info_array>(sa);
  solu_info_array_list held = create(link);
  EXPECT_EQ(al::head_of(held), link);

  // Both start null. The first append has to set both, and later ones move last on, so that first
  // keeps the array of length 2 and last ends at the one of length 3.
  solu_info_array_list first, last;
  append(first, last, sa);
  append(first, last, deep_create(numbered_list(3)));
  ASSERT_EQ(al::length_of(first), 2);
  EXPECT_EQ(al::head_of(last)->length(), 3);
  EXPECT_EQ(al::head_of(first)->unchecked(1).solution, sa(1).solution);
  // Clearing the list shallowly nulls first but leaves the linked solutions, which sa still reads
  // afterwards.
  shallow_clear(first);
  EXPECT_TRUE(al::is_null(first));
  EXPECT_EQ(sa(1).solution->m, 1);  // the records stay
  shallow_clear(one);
  shallow_clear(held);
}

TEST(ContinuationData, CopiesBetweenArraysAndRecords) {
  solu_info_array s = deep_create(numbered_list(2));
  solution_array sa(1, 2);
  auto old = std::make_shared<solution>(numbered_solution(9));
  std::weak_ptr<solution> watch = old;
  // The move leaves sa(1) as the sole owner, so the weak pointer expires exactly when copy lets go
  // of the old record. With old still holding it, the check below would fail. sa(2) stays null and
  // shows that copy fills empty places too.
  sa(1) = std::move(old);
  copy(s, sa);
  EXPECT_TRUE(watch.expired());  // the old record was released first
  EXPECT_NE(sa(1), s(1).solution);
  EXPECT_EQ(sa(1)->m, 1);
  EXPECT_EQ(sa(2)->m, 2);

  // Copying solutions back into path records replaces the linked records only; the step count of 7
  // must outlast it.
  s(1).step_count = 7;
  sa(1)->m = 11;
  copy(sa, s);
  EXPECT_EQ(s(1).solution->m, 11);
  EXPECT_NE(s(1).solution, sa(1));
  EXPECT_EQ(s(1).step_count, 7);

  // Same length but range 0..1 against 1..2: copy compares the bounds, not just the number of
  // entries, and refuses in both directions.
  solution_array wrong(0, 1);
  EXPECT_THROW(copy(s, wrong), constraint_error);
  EXPECT_THROW(copy(wrong, s), constraint_error);

  // The copy splits in two: copy_info takes the diagnostics and counters and leaves the link,
  // copy_solu replaces the record with a fresh copy, and copy does both.
  solu_info a = deep_create(numbered_solution(1));
  solu_info b = deep_create(numbered_solution(2));
  fill_diagnostics(a, 40.0);
  a.failure_count = 3;
  const link_to_solution keep = b.solution;
  copy_info(a, b);
  EXPECT_EQ(b.solution, keep);
  EXPECT_EQ(b.abs_residual, 43.0);
  EXPECT_EQ(b.failure_count, 3);
  copy_solu(a, b);
  EXPECT_NE(b.solution, a.solution);
  EXPECT_EQ(b.solution->m, 1);
  solu_info c = deep_create(numbered_solution(3));
  copy(a, c);
  EXPECT_EQ(c.solution->m, 1);
  EXPECT_EQ(c.rcond, 42.0);
}

TEST(ContinuationData, Statistics) {
  solu_info a = deep_create(numbered_solution(1));
  a.path_length = 1.5;
  a.step_count = 2;
  a.failure_count = 3;
  a.iteration_count = 4;
  a.system_count = 5;
  fill_diagnostics(a, 0.0);
  // The same record as source and destination: every counter must double, for example 1.5 to 3.0
  // and 5 to 10, while the diagnostics are not summed.
  add_info(a, a);
  EXPECT_EQ(a.path_length, 3.0);
  EXPECT_EQ(a.step_count, 4);
  EXPECT_EQ(a.failure_count, 6);
  EXPECT_EQ(a.iteration_count, 8);
  EXPECT_EQ(a.system_count, 10);
  EXPECT_EQ(a.abs_correction, 1.0);

  solu_info b = deep_create(numbered_solution(2));
  init_info(b);
  fill_diagnostics(b, 50.0);
  b.step_count = 1;
  // update_info treats the two groups differently: the diagnostics are overwritten by those of b,
  // the counters are added, so the step count goes from 4 to 4 + 1 = 5.
  update_info(a, b);
  EXPECT_EQ(a.abs_correction, 51.0);
  EXPECT_EQ(a.rcond, 52.0);
  EXPECT_EQ(a.rel_residual, 55.0);
  EXPECT_EQ(a.step_count, 5);
  // Resetting the statistics must not drop the link to the solution.
  init_info(a);
  EXPECT_EQ(a.path_length, 0.0);
  EXPECT_EQ(a.system_count, 0);
  EXPECT_NE(a.solution, nullptr);
}

TEST(ContinuationData, Clearing) {
  solu_info s = deep_create(numbered_solution(1));
  clear(s);
  EXPECT_EQ(s.solution, nullptr);

  // Both forms of clearing accept a null link and leave it null.
  link_to_solu_info_array none;
  deep_clear(none);
  shallow_clear(none);
  EXPECT_EQ(none, nullptr);

  auto record = std::make_shared<solution>(numbered_solution(2));
  auto sa = std::make_shared<solu_info_array>(1, 1);
  sa->unchecked(1).solution = record;
  // A second owner of the array. It keeps the array alive when sa is cleared, which makes it
  // possible to see that the shallow form did not reach the records.
  link_to_solu_info_array other = sa;
  shallow_clear(sa);
  EXPECT_EQ(sa, nullptr);
  EXPECT_EQ(other->unchecked(1).solution, record);  // records stay
  deep_clear(other);
  EXPECT_EQ(other, nullptr);
  // The deep form also gave up the array's link to the solution, so this variable is the only
  // owner left.
  EXPECT_EQ(record.use_count(), 1);

  // Clearing an array nulls each link but keeps the range, so both places can still be read.
  solu_info_array arr = deep_create(numbered_list(2));
  clear(arr);
  EXPECT_EQ(arr(1).solution, nullptr);
  EXPECT_EQ(arr(2).solution, nullptr);
}

}  // namespace test_standard_continuation_data

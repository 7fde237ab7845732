/*
 * Tests solution records and the lists and arrays that hold them through shared links. Small
 * helpers build records that are told apart by the real part of their first coordinate, and turn a
 * list back into values or addresses. Comparing values shows what an operation did to the
 * contents, while comparing addresses and share counts shows whether it copied a record or shared
 * it. The tests cover equality with a tolerance, copying, insertion, removal and clearing, and
 * finally the direct walk over the records of a list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "solutions/standard_complex_solutions.hpp"

namespace test_standard_complex_solutions {

using namespace quellix;
using namespace quellix::standard_complex_solutions;
using list_of_solutions::head_of;
using list_of_solutions::is_null;
using list_of_solutions::length_of;
using list_of_solutions::tail_of;
using standard_complex_numbers::create;

// A record of dimension coordinates.size() at t with multiplicity m.
solution make(std::initializer_list<complex_number> coordinates, complex_number t = {},
              integer m = 1) {
  solution s(static_cast<integer>(coordinates.size()));
  // Coordinate vectors start at index 1, so the list position is counted separately from the range
  // loop.
  integer i = 1;
  for (const complex_number& c : coordinates) s.v(i++) = c;
  s.t = t;
  s.m = m;
  return s;
}

// One-dimensional records named by their coordinate's real part.
link_to_solution named(double x, integer m = 1) { return new_copy(make({create(x)}, {}, m)); }

// Appends the links themselves, so the list shares its records with the caller and a null link is
// stored as it is. Several tests depend on this to watch share counts or to plant a null.
solution_list list_of(std::initializer_list<link_to_solution> links) {
  solution_list first, last;
  for (const link_to_solution& ls : links) append(first, last, ls);
  return first;
}

// The list is taken by value, so moving l along leaves the caller's list variable at its head.
// Records need at least one coordinate and links must not be null.
std::vector<double> names(solution_list l) {
  std::vector<double> result;
  for (; !is_null(l); l = tail_of(l)) result.push_back(head_of(l)->v(1).re);
  return result;
}

// Plain addresses tell a shared record from an equal copy. They hold no share, so they are
// meaningful just as long as some list or link keeps the records alive.
std::vector<solution*> links(solution_list l) {
  std::vector<solution*> result;
  for (; !is_null(l); l = tail_of(l)) result.push_back(head_of(l).get());
  return result;
}

TEST(SolutionRecord, MadeWithItsDimensionAndCoordinatesFromOne) {
  solution s(3);
  EXPECT_EQ(s.n, 3);
  EXPECT_EQ(s.v.first(), 1);
  EXPECT_EQ(s.v.last(), 3);
  // Dimension 0 is valid and gives an empty vector; the first refused value is -1.
  EXPECT_EQ(solution(0).v.length(), 0);
  EXPECT_THROW(solution(-1), constraint_error);
  // A copy is independent of its source.
  link_to_solution c = new_copy(s);
  // Writing to the copy and looking at the source shows that the coordinates were duplicated and
  // not shared.
  c->v(1) = create(5.0);
  EXPECT_EQ(s.v(1).re, 0.0);
}

TEST(SolutionEquality, TimeExactlyThenDimensionThenCoordinatesStrictly) {
  const solution a = make({create(1.0), create(2.0, 1.0)}, create(1.0));
  // The comparison is strict: 1.0 against 1.5 differs by 0.5 and fails with tolerance 0.5. The
  // size of a complex difference is the sum of its parts: for 1.25 + 0.25i against 1 that is 0.5,
  // above 0.4, although the modulus of about 0.35 would pass.
  struct row {
    const char* what;
    solution other;
    double tol;
    bool equal;
  } rows[] = {
      {"itself", a, 1.0e-8, true},
      {"other t", make({create(1.0), create(2.0, 1.0)}, create(0.5)), 1.0e-8, false},
      {"other n", make({create(1.0)}, create(1.0)), 1.0e-8, false},
      {"within tol", make({create(1.0), create(2.0, 1.0 + 0.5e-8)}, create(1.0)), 1.0e-8, true},
      {"difference of exactly tol", make({create(1.5), create(2.0, 1.0)}, create(1.0)), 0.5, false},
      {"sum of both parts counts", make({create(1.25, 0.25), create(2.0, 1.0)}, create(1.0)), 0.4,
       false},
  };
  for (const row& r : rows) EXPECT_EQ(equal(a, r.other, r.tol), r.equal) << r.what;
  // m, err, rco and res are never compared.
  solution b = a;
  // Changes the remaining fields by large amounts; the equality below must still hold because it
  // looks at t, the dimension and the coordinates.
  b.m = 7;
  b.err = 1.0;
  b.rco = 2.0;
  b.res = 3.0;
  EXPECT_TRUE(equal(a, b, 1.0e-8));
  // A NaN t equals nothing, not even itself.
  solution nan = a;
  // A NaN compares unequal to itself, and since t is compared exactly, even the generous tolerance
  // of 1.0 does not help.
  nan.t = create(std::nan(""));
  EXPECT_FALSE(equal(nan, nan, 1.0));
}

TEST(SolutionEquality, ListsAndArrays) {
  solution_list empty;
  solution_list one = list_of({named(1.0)});
  solution_list two = list_of({named(1.0), named(2.0)});
  solution_list again = list_of({named(1.0), named(2.0)});
  EXPECT_TRUE(equal(empty, empty, 1.0e-8));
  EXPECT_FALSE(equal(empty, one, 1.0e-8));
  // One list is a prefix of the other. Both orders are tried because a walk that stopped at the
  // end of its first argument would call them equal in this order.
  EXPECT_FALSE(equal(one, two, 1.0e-8));
  EXPECT_FALSE(equal(two, one, 1.0e-8));
  EXPECT_TRUE(equal(two, again, 1.0e-8));

  solution_array a = create(two);
  // Holds copies of the same two records at indices 0 and 1, whereas create numbers them 1 and 2.
  solution_array b(0, 1);
  b(0) = new_copy(*a(1));
  b(1) = new_copy(*a(2));
  EXPECT_TRUE(equal(a, create(again), 1.0e-8));
  EXPECT_FALSE(equal(a, b, 1.0e-8)) << "same length, other first index";
  // A range from 1 to 0 is an empty array, and two of these are equal without any record being
  // looked at.
  EXPECT_TRUE(equal(solution_array(1, 0), solution_array(1, 0), 1.0));
  for (solution_list* l : {&one, &two, &again}) deep_clear(*l);
}

TEST(SolutionEquality, EqualsOnAListMarksEveryEqualPair) {
  // The multiplicities start at 0, so a 9 afterwards can only come from the marking. The last two
  // values differ by 1.0e-9, which is within the tolerance of 1.0e-8.
  solution_list sols =
      list_of({named(1.0, 0), named(2.0, 0), named(1.0, 0), named(3.0, 0), named(3.0 + 1.0e-9, 0)});
  bool same = false;
  equals(sols, 9, 1.0e-8, same);
  EXPECT_TRUE(same);
  std::vector<integer> m;
  for (const auto& ls : items(sols)) m.push_back(ls->m);
  // Both members of a pair are marked: positions 1 and 3 share the value 1, positions 4 and 5 are
  // within tolerance, and 2.0 has no partner.
  EXPECT_EQ(m, (std::vector<integer>{9, 0, 9, 9, 9}));
  solution_list distinct = list_of({named(1.0, 0), named(2.0, 0)});
  // same is still true from the call before, so this also shows that the flag is set to false when
  // no pair is found.
  equals(distinct, 9, 1.0e-8, same);
  EXPECT_FALSE(same);
  // number counts the records with the given multiplicity, which confirms that nothing was marked
  // here and four records were marked above.
  EXPECT_EQ(number(distinct, 9), 0);
  EXPECT_EQ(number(sols, 9), 4);
  deep_clear(sols);
  deep_clear(distinct);
}

TEST(SolutionEquality, EqualsOnAnArrayAcceptsADifferenceOfExactlyTol) {
  solution_array sa(1, 4);
  for (integer k = 1; k <= 4; ++k) sa(k) = named(static_cast<double>(k));
  standard_complex_vectors::vector x(1, {create(3.5)});
  // The search runs from j up to but not including i and leaves its result in j. With x = 3.5 and
  // tolerance 1.5 the value 2 is the first hit; with 0.25 nothing fits and j ends at i = 5, one
  // past the array. A result equal to i therefore means that no match was found.
  struct row {
    integer i, j, expected;
    double tol;
  } rows[] = {
      {5, 1, 3, 0.5},                   // |3 - 3.5| = tol is accepted, though equal would refuse it
      {5, 1, 2, 1.5},                   // the first from the given j on within tol
      {5, 4, 4, 0.5},                   // from j = 4 on
      {3, 1, 3, 0.5},                   // the search stops before i: j ends at i
      {5, 1, 5, 0.25}, {2, 4, 4, 0.5},  // j at or beyond i stays
  };
  for (const row& r : rows) {
    // j is both input and output, so it is copied to keep the table row unchanged.
    integer j = r.j;
    equals(sa, x, r.i, r.tol, j);
    EXPECT_EQ(j, r.expected) << r.i << " " << r.j << " " << r.tol;
  }
  // The same pair, 3 and 3.5 with tolerance 0.5, is refused by equal. The two functions treat the
  // boundary differently and cannot replace one another.
  EXPECT_FALSE(equal(*sa(3), make({create(3.5)}), 0.5));
}

TEST(SolutionLists, CreateArraysAndListsOfCopies) {
  solution_list sols = list_of({named(1.0), named(2.0), named(3.0)});
  solution_array sa = create(sols);
  EXPECT_EQ(sa.first(), 1);
  EXPECT_EQ(sa.last(), 3);
  EXPECT_NE(sa(1).get(), head_of(sols).get()) << "copies, not shares";
  solution_list back = create(sa);
  EXPECT_EQ(names(back), (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_TRUE(equal(back, sols, 1.0e-12));
  EXPECT_NE(head_of(back).get(), sa(1).get());

  // The empty list becomes an array with the range 1 to 0, and the way back gives an empty list
  // again.
  solution_array none = create(solution_list{});
  EXPECT_EQ(none.first(), 1);
  EXPECT_EQ(none.last(), 0);
  EXPECT_TRUE(is_null(create(none)));
  // Slot 2 is left null on purpose: a list of copies cannot be made from a missing record, so
  // create raises.
  solution_array with_null(1, 2);
  with_null(1) = named(1.0);
  EXPECT_THROW(create(with_null), constraint_error);
  deep_clear(sols);
  deep_clear(back);
}

TEST(SolutionLists, CopyMakesNewRecordsAndReleasesTheTarget) {
  solution_list from = list_of({named(1.0), named(2.0)});
  // The test keeps its own link to the target's record, so that the share count can still be read
  // after the list has let go of it.
  link_to_solution old = named(7.0);
  solution_list to = list_of({old});
  copy(from, to);
  EXPECT_EQ(names(to), (std::vector<double>{1.0, 2.0}));
  EXPECT_NE(head_of(to).get(), head_of(from).get());
  EXPECT_EQ(old.use_count(), 1) << "the target's former record is released";
  // Copying a list onto itself keeps its records' values.
  copy(from, from);
  // The copy releases its target, which is the source as well here. The values survive only if the
  // new records are complete before the old ones are let go.
  EXPECT_EQ(names(from), (std::vector<double>{1.0, 2.0}));
  deep_clear(from);
  deep_clear(to);
}

TEST(SolutionLists, CopyOfArrays) {
  solution_array from(2, 3);
  from(2) = named(2.0);
  from(3) = named(3.0);
  // The target range 1 to 4 is wider than the source range 2 to 3. Slots 1 and 4 hold a record
  // beforehand, so the test can see them being emptied.
  solution_array to(1, 4);
  link_to_solution old = named(9.0);
  to(1) = old;
  to(4) = old;
  copy(from, to);
  EXPECT_EQ(to(1), nullptr);
  EXPECT_EQ(to(4), nullptr);
  // The record was held by two slots and by old, three shares in total; a count of 1 means both
  // slots gave theirs up.
  EXPECT_EQ(old.use_count(), 1);
  EXPECT_EQ(to(2)->v(1).re, 2.0);
  EXPECT_NE(to(2).get(), from(2).get());
  // Index 3 of the source has no place in this array. The range must be checked before the first
  // slot is written, or slot 2 would already be replaced when the error is raised.
  solution_array small(2, 2);
  small(2) = old;
  EXPECT_THROW(copy(from, small), constraint_error);
  EXPECT_EQ(small(2), old) << "nothing changes before the error";
  clear(to);
  EXPECT_EQ(to(2), nullptr);
}

TEST(SolutionLists, IsInAndAddWithATolerance) {
  solution_list sols;
  // The start value 99 is no possible result here, so reading 0 proves that add has set it.
  natural position = 99;
  add(sols, *named(1.0), 1.0e-8, position);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(length_of(sols), 1);
  add(sols, *named(2.0), 1.0e-8, position);
  add(sols, *named(3.0), 1.0e-8, position);
  // Lies 1.0e-10 from the third record and counts as equal to it: nothing is appended and position
  // names the record found. After a real insertion position is 0.
  add(sols, *named(3.0 + 1.0e-10), 1.0e-8, position);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(names(sols), (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_TRUE(is_in(sols, *named(2.0), 1.0e-8));
  // 2.5 is exactly 0.5 away from both 2.0 and 3.0, and the strict comparison accepts neither.
  EXPECT_FALSE(is_in(sols, *named(2.5), 0.5));
  solution_array sa = create(sols);
  EXPECT_TRUE(is_in(sa, *named(2.0), 1.0e-8));
  EXPECT_FALSE(is_in(sa, *named(4.0), 1.0e-8));
  add(sols, *named(1.0));  // without tolerance: always appended
  EXPECT_EQ(names(sols), (std::vector<double>{1.0, 2.0, 3.0, 1.0}));
  deep_clear(sols);
}

TEST(SolutionLists, ChangeReplacesOnlyWhenNoEarlierRecordIsEqual) {
  solution_list sols = list_of({named(1.0), named(2.0), named(3.0)});
  natural other = 99;
  // The new value equals record 1, which comes before position 3, so the list stays as it is and
  // other gives the position of the equal record.
  change(sols, 3, *named(1.0), 1.0e-8, other);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(names(sols), (std::vector<double>{1.0, 2.0, 3.0}));
  change(sols, 1, *named(5.0), 1.0e-8, other);  // pos 1 is never compared
  EXPECT_EQ(other, 0);
  // Differs from the record at position 2 in t, multiplicity and err, to show which fields are
  // taken over by the replacement.
  solution s = make({create(1.0)}, create(0.5), 4);
  s.err = 8.0;
  // Just the record at position 1 is compared, now 5.0, so the value 1.0 is accepted although it
  // was in the list earlier.
  change(sols, 2, s, 1.0e-8, other);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(names(sols), (std::vector<double>{5.0, 1.0, 3.0}));
  const solution& changed = *retrieve(sols, 2);
  EXPECT_EQ(changed.t.re, 0.5);
  EXPECT_EQ(changed.m, 4);
  EXPECT_EQ(changed.err, 0.0) << "err, rco and res stay";
  // Position 4 lies beyond the three records: nothing is replaced and no error is raised.
  change(sols, 4, *named(7.0), 1.0e-8, other);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(names(sols), (std::vector<double>{5.0, 1.0, 3.0}));
  // The list's records have one coordinate and this one has two, so they cannot take over its
  // values.
  EXPECT_THROW(change(sols, 3, make({create(1.0), create(2.0)}), 1.0e-8, other), constraint_error);
  deep_clear(sols);
}

TEST(SolutionLists, RemoveAndRemoveAll) {
  solution_list sols = list_of({named(1.0), named(2.0), named(3.0)});
  // Positions count from 1, so 0 and 4 lie just outside the list on either side and are ignored.
  remove(sols, 0);
  remove(sols, 4);
  EXPECT_EQ(names(sols), (std::vector<double>{1.0, 2.0, 3.0}));
  // This link makes two shares of the record, one here and one in the list, so the drop to 1 after
  // the removal is visible.
  link_to_solution second = retrieve(sols, 2);
  remove(sols, 2);
  EXPECT_EQ(second.use_count(), 1) << "the list's share is released";
  EXPECT_EQ(names(sols), (std::vector<double>{1.0, 3.0}));
  // After the first removal 3.0 has moved up to position 2, so this takes the last node and the
  // next call takes the only node left.
  remove(sols, 2);
  remove(sols, 1);
  EXPECT_TRUE(is_null(sols));
  solution_list one = list_of({named(1.0)});
  remove(one, 1);
  EXPECT_TRUE(is_null(one));

  // Records are named by position, and those marked 5 must go. The rows cover removal of the whole
  // list, runs of marked records between kept ones, marks at both ends and a list without marks: 0
  // 5 5 0 5 5 5 0 keeps 1, 4 and 8.
  struct row {
    std::vector<integer> marks;
    std::vector<double> kept;
  } rows[] = {
      {{5, 5, 5}, {}},
      {{0, 5, 5, 0, 5, 5, 5, 0}, {1.0, 4.0, 8.0}},
      {{5, 0, 5}, {2.0}},
      {{0, 0}, {1.0, 2.0}},
  };
  for (const row& r : rows) {
    solution_list l;
    solution_list last;
    for (std::size_t k = 0; k < r.marks.size(); ++k)
      append(l, last, named(static_cast<double>(k + 1), r.marks[k]));
    remove_all(l, 5);
    EXPECT_EQ(names(l), r.kept);
    deep_clear(l);
  }
}

TEST(SolutionLists, RetrievePushAppendAndSettingFields) {
  link_to_solution a = named(1.0), b = named(2.0), c = named(3.0), d = named(4.0);
  solution_list from = list_of({a, b, c});
  solution_list to = list_of({d});
  push(from, to);
  // The records go to the front of the target one after the other, so a, b, c arrive as c, b, a
  // before d. Equal addresses show that the links are shared.
  EXPECT_EQ(links(to), (std::vector<solution*>{c.get(), b.get(), a.get(), d.get()}));
  // Position 0 gives the first record just as position 1 does. A position past the end, or any
  // asked of an empty list, gives a null link and no error.
  EXPECT_EQ(retrieve(from, 0), a);
  EXPECT_EQ(retrieve(from, 1), a);
  EXPECT_EQ(retrieve(from, 3), c);
  EXPECT_EQ(retrieve(from, 4), nullptr);
  EXPECT_EQ(retrieve(solution_list{}, 0), nullptr);

  // The value is written into the records themselves, which is why it can be read through the link
  // b outside the list.
  set_continuation_parameter(from, create(1.0, 2.0));
  EXPECT_EQ(b->t.im, 2.0);
  // Position 0 again means the first record, so a receives 6; position 4 below is past the end and
  // changes nothing.
  change_multiplicity(from, 0, 6);
  change_multiplicity(from, 3, 8);
  change_multiplicity(from, 4, 9);
  EXPECT_EQ(a->m, 6);
  EXPECT_EQ(c->m, 8);

  solution_list first, last;
  append(first, last, *a);  // a copy
  append(first, last, b);   // shared
  // Passing a record makes a new one, while passing a link stores that link; the two addresses
  // tell the overloads apart.
  EXPECT_NE(head_of(first).get(), a.get());
  EXPECT_EQ(head_of(last).get(), b.get());
  for (solution_list* l : {&from, &to, &first}) deep_clear(*l);
}

TEST(SolutionLists, SharedRecordsOutliveTheClearingOfOneHolder) {
  link_to_solution a = named(1.0);
  solution_list one = list_of({a});
  solution_list two;
  list_of_solutions::copy(one, two);  // new nodes, the same record
  // Gives up the test's own share, so that the two lists are the remaining holders.
  a.reset();
  // Even the deep clear gives up just this list's share, so the record must still be readable
  // through the other list.
  deep_clear(one);
  ASSERT_FALSE(is_null(two));
  EXPECT_EQ(head_of(two)->v(1).re, 1.0);
  // A weak link observes the record without holding a share; a normal link here would keep it
  // alive and spoil the check below.
  std::weak_ptr<solution> watch = head_of(two);
  shallow_clear(two);
  EXPECT_TRUE(watch.expired()) << "the last share went with the node";

  // Clearing an array of lists has to reach the records of the lists in it, which is watched
  // through one record of the second list.
  array_of_solution_lists arrays(1, 2);
  arrays(1) = list_of({named(1.0)});
  arrays(2) = list_of({named(2.0), named(3.0)});
  std::weak_ptr<solution> in_array = head_of(arrays(2));
  clear(arrays);
  EXPECT_TRUE(is_null(arrays(2)));
  EXPECT_TRUE(in_array.expired());
  auto held = std::make_shared<array_of_solution_lists>(0, 0);
  (*held)(0) = list_of({named(5.0)});
  // For a shared array the link itself is cleared too and is null afterwards, as is the link to a
  // single solution below.
  clear(held);
  EXPECT_EQ(held, nullptr);
  link_to_solution ls = named(1.0);
  clear(ls);
  EXPECT_EQ(ls, nullptr);
}

TEST(SolutionLists, NullLinksAreSkippedByClearingAndRefusedElsewhere) {
  solution_list l = list_of({nullptr, named(1.0)});
  // Counting has to read the multiplicity of each record, so the null link at the head raises at
  // once.
  EXPECT_THROW(number(l, 1), constraint_error);
  deep_clear(l);
  EXPECT_TRUE(is_null(l));
  // The list is empty by now, and asking for its head raises the list package's own exception, not
  // constraint_error.
  EXPECT_THROW(list_of_solutions::head_of(l), list_of_solutions::list_is_null);
}

// records(sols) walks what the hand-written walk reaches through record,
// for every length.
TEST(SolutionRecords, VisitTheRecordsInListOrderForEveryLength) {
  for (const std::vector<double>& expected :
       {std::vector<double>{}, std::vector<double>{2.5}, std::vector<double>{3, 1, 4, 1, 5}}) {
    solution_list l;
    solution_list last;
    for (double x : expected) append(l, last, named(x));
    std::vector<double> seen;
    std::vector<solution*> reached;
    for (solution& s : records(l)) {
      seen.push_back(s.v(1).re);
      // The address is taken from the loop reference; it matches the list's own record only if the
      // walk yields references and not copies.
      reached.push_back(&s);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(reached, links(l));
    deep_clear(l);
  }
}

// The records of a const list are const; through a list they change in
// place, and every holder of a shared record sees the change.
TEST(SolutionRecords, ConstGivesReadOnlyRecordsAndAListChangesThemInPlace) {
  link_to_solution shared = named(1.0, 1);
  solution_list l = list_of({shared, named(2.0, 1), named(3.0, 1)});
  const solution_list& read_only = l;
  // Checked while compiling: a const list yields const records and a plain list yields records
  // that may be changed. The third assertion demands that the iterator can be copied and the walk
  // repeated from a kept position.
  static_assert(std::is_same_v<decltype(*records(read_only).begin()), const solution&>);
  static_assert(std::is_same_v<decltype(*records(l).begin()), solution&>);
  static_assert(std::forward_iterator<decltype(records(l).begin())>);
  integer m = 0;
  // Numbers the records 1, 2, 3 in list order. The first one is also held by shared, through which
  // the change is seen below.
  for (solution& s : records(l)) s.m = ++m;
  EXPECT_EQ(shared->m, 1);
  EXPECT_EQ(retrieve(l, 3)->m, 3);
  double sum = 0.0;
  for (const solution& s : records(read_only)) sum += s.v(1).re * s.m;
  // The values 1, 2, 3 weighted by the multiplicities just set give 1 + 4 + 9 = 14.
  EXPECT_EQ(sum, 1.0 * 1 + 2.0 * 2 + 3.0 * 3);
  // The records of the same list through items and record.
  std::vector<solution*> through_items;
  // record turns a link into a reference to what it points at, so its address must be the one
  // stored in the list.
  for (const link_to_solution& ls : items(read_only)) through_items.push_back(&record(ls));
  EXPECT_EQ(through_items, links(l));
  deep_clear(l);
}

// A null link raises constraint_error when its record is reached, after the
// records before it were visited.
TEST(SolutionRecords, ANullLinkRaisesWhereItsRecordIsRead) {
  EXPECT_THROW(record(link_to_solution{}), constraint_error);
  // The null stands between two valid links: the error must come after 1.0 has been visited and
  // before 3.0 is reached, hence the single value in seen.
  solution_list l = list_of({named(1.0), nullptr, named(3.0)});
  std::vector<double> seen;
  EXPECT_THROW(
      {
        for (const solution& s : records(l)) seen.push_back(s.v(1).re);
      },
      constraint_error);
  EXPECT_EQ(seen, std::vector<double>{1.0});
  deep_clear(l);
}

}  // namespace test_standard_complex_solutions

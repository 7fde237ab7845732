/*
 * Checks that a list whose items are shared links to vectors copies or shares those vectors as
 * each operation promises, mainly on the integer instance and briefly on the floating and complex
 * ones. The small helpers build lists from links and flatten them back into entries, first indices
 * or links, so an expectation can tell equal contents from identical objects. Ownership is
 * observed through shared_ptr use counts, which makes the lifetime of each local link part of the
 * expected numbers. Two kinds of equality appear: one compares index ranges and entries, the other
 * entries alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_complex_veclists.hpp"

namespace test_generic_lists_of_vectors {

using namespace quellix;
namespace liv = lists_of_integer_vectors;
namespace siv = standard_integer_vectors;
using liv::list;
using link = siv::link_to_vector;
using vecvec = standard_integer_vecvecs::vecvec;

// The last index follows from the entry count: vec(-2, {5, 6}) has the range -2..-1. Each call
// makes a new vector, so two calls with the same arguments give equal vectors behind different
// links.
link vec(integer first, std::initializer_list<integer> entries) {
  return std::make_shared<siv::vector>(first, entries);
}

// The entries of every item in list order, and the first index of each.
std::vector<std::vector<integer>> entries_of(list l) {
  std::vector<std::vector<integer>> result;
  // l is the function's own copy of the handle, so stepping it leaves the caller's list alone.
  // Items are dereferenced unchecked, so a list with null items has to go through links_of
  // instead.
  for (; !liv::is_null(l); l = liv::tail_of(l)) {
    const link& lv = liv::head_of(l);
    result.emplace_back(lv->begin(), lv->end());
  }
  return result;
}
std::vector<integer> firsts_of(list l) {
  std::vector<integer> result;
  for (; !liv::is_null(l); l = liv::tail_of(l)) result.push_back(liv::head_of(l)->first());
  return result;
}
// The returned vector holds one more link to each item, which raises its use count by one for as
// long as the result lives. Null items are kept as null.
std::vector<link> links_of(list l) {
  std::vector<link> result;
  for (; !liv::is_null(l); l = liv::tail_of(l)) result.push_back(liv::head_of(l));
  return result;
}

list list_of(std::initializer_list<link> links) {
  // Both handles start null; append keeps first at the head and moves last on. After a call with
  // vec(...) temporaries, the list is the sole holder of the vectors.
  list first, last;
  for (const link& lv : links) liv::append(first, last, lv);  // the links themselves
  return first;
}

using entries = std::vector<std::vector<integer>>;

TEST(ListsOfVectors, NestedInstanceMessages) {
  list l;
  try {
    (void)liv::tail_of(l);
    FAIL() << "no list_is_null raised";
  } catch (const liv::vector_lists::list_is_null& e) {
    EXPECT_STREQ(e.what(),
                 "generic_lists:183 instantiated at generic_lists_of_vectors:21 instantiated at "
                 "lists_of_integer_vectors:6");
  }
  EXPECT_EQ(generic_lists::detail::message<liv::vector_lists::list::site_type>(63),
            "generic_lists:63 instantiated at generic_lists_of_vectors:21 instantiated at "
            "lists_of_integer_vectors:6");
  EXPECT_EQ(generic_lists::detail::message<lists_of_floating_vectors::list::site_type>(63),
            "generic_lists:63 instantiated at generic_lists_of_vectors:21 instantiated at "
            "lists_of_floating_vectors:6");
  EXPECT_EQ(generic_lists::detail::message<standard_complex_veclists::list::site_type>(63),
            "generic_lists:63 instantiated at generic_lists_of_vectors:21 instantiated at "
            "standard_complex_veclists:6");
}

TEST(ListsOfVectors, DeepCreateKeepsIndexOrderAndRanges) {
  // The outer range 3..5 is lost in the list, which knows only the order. Going back gives 1..3,
  // so v(4) returns as back(2).
  vecvec v(3, 5);
  v(3) = vec(0, {1, 2, 3});
  v(4) = vec(1, {4});
  v(5) = vec(-2, {5, 6});
  list l = liv::deep_create(v);
  EXPECT_EQ(entries_of(l), (entries{{1, 2, 3}, {4}, {5, 6}}));
  EXPECT_EQ(firsts_of(l), (std::vector<integer>{0, 1, -2}));
  EXPECT_NE(liv::head_of(l), v(3));  // copies
  vecvec back = liv::deep_create(l);
  ASSERT_EQ(back.first(), 1);
  ASSERT_EQ(back.last(), 3);
  EXPECT_EQ(back(1)->first(), 0);  // the vectors keep their own ranges
  EXPECT_EQ(back(3)->first(), -2);
  EXPECT_TRUE(siv::equal(back(2), v(4)));
  EXPECT_NE(back(2), liv::head_of(liv::tail_of(l)));
  liv::deep_clear(l);
}

TEST(ListsOfVectors, CreateOfEmptyListsAndArrays) {
  list l;
  // A null list turns into an array over 1..0, so first and last stay defined and a loop over them
  // runs zero times.
  for (const vecvec& v : {liv::deep_create(l), liv::shallow_create(l)}) {
    EXPECT_EQ(v.first(), 1);
    EXPECT_EQ(v.last(), 0);
  }
  EXPECT_TRUE(liv::is_null(liv::deep_create(vecvec(5, 4))));
  EXPECT_TRUE(liv::is_null(liv::shallow_create(vecvec(5, 4))));
}

TEST(ListsOfVectors, ShallowCreateSharesTheLinks) {
  vecvec v(1, 3);
  v(1) = vec(1, {1, 2});
  v(3) = vec(1, {3});  // v(2) stays null
  list l = liv::shallow_create(v);
  // The null at index 2 remains an item; dropping it would shift v(3) to the second place.
  EXPECT_EQ(links_of(l), (std::vector<link>{v(1), nullptr, v(3)}));
  vecvec w = liv::shallow_create(l);
  EXPECT_EQ(w(1), v(1));
  (*w(1))(2) = 20;  // a change through the array shows in the list
  EXPECT_EQ((*liv::head_of(l))(2), 20);
  liv::shallow_clear(l);
  EXPECT_EQ((*v(1))(2), 20);  // the vectors live on with the array
}

TEST(ListsOfVectors, DeepAndShallowConcat) {
  list l = list_of({vec(1, {1}), vec(1, {2})});
  // held adds a second link to each vector, which is the base of the counts below: one here, one
  // in l.
  const std::vector<link> held = links_of(l);
  list first, last;
  liv::deep_concat(first, last, l);
  EXPECT_EQ(entries_of(first), (entries{{1}, {2}}));
  EXPECT_NE(liv::head_of(first), held[0]);
  liv::deep_clear(first);
  EXPECT_EQ(entries_of(l), (entries{{1}, {2}}));
  EXPECT_EQ(held[0].use_count(), 2);  // held here and in l only

  liv::shallow_concat(first, last, l);
  EXPECT_EQ(links_of(first), held);
  // One link each in held, l and first.
  EXPECT_EQ(held[0].use_count(), 3);
  liv::deep_clear(first);
  // Releasing the shared vectors leaves l's items valid: the links are
  // shared, not dangling.
  EXPECT_EQ(held[0].use_count(), 2);
  EXPECT_EQ(entries_of(l), (entries{{1}, {2}}));
  liv::deep_clear(l);
  EXPECT_EQ(held[0].use_count(), 1);
}

TEST(ListsOfVectors, DeepConcatOfAListToItself) {
  list first = list_of({vec(1, {1}), vec(1, {2})});
  list last = liv::tail_of(first);
  // Source and target are one list, so the end of the source has to be fixed before appending. A
  // walk that followed the growing tail would meet its own copies and not stop at four items.
  liv::deep_concat(first, last, first);
  EXPECT_EQ(entries_of(first), (entries{{1}, {2}, {1}, {2}}));
  liv::deep_clear(first);
}

TEST(ListsOfVectors, AppendCopiesVectorsAndSharesLinks) {
  list first, last;
  siv::vector v(0, {7, 8});
  liv::append(first, last, v);
  v(0) = 70;
  EXPECT_EQ(entries_of(first), (entries{{7, 8}}));
  EXPECT_EQ(firsts_of(first), std::vector<integer>{0});
  link lv = vec(1, {9});
  liv::append(first, last, lv);
  EXPECT_EQ(liv::head_of(last), lv);
  liv::deep_clear(first);
}

TEST(ListsOfVectors, AppendDiffComparesRangesAndEntries) {
  list first, last;
  liv::append(first, last, siv::vector(1, {1, 2, 3}));
  const list last_before = last;
  liv::append_diff(first, last, siv::vector(1, {1, 2, 3}));
  EXPECT_EQ(liv::length_of(first), 1);
  EXPECT_EQ(last, last_before);
  // The same entries over 0..2 instead of 1..3 count as different here, unlike in remove and
  // swap_to_front.
  liv::append_diff(first, last, siv::vector(0, {1, 2, 3}));  // another range
  EXPECT_EQ(liv::length_of(first), 2);

  link same = vec(1, {1, 2, 3});
  liv::append_diff(first, last, same);
  liv::append_diff(first, last, link());
  EXPECT_EQ(liv::length_of(first), 2);
  link other = vec(1, {4});
  liv::append_diff(first, last, other);
  EXPECT_EQ(liv::head_of(last), other);  // the link itself
  liv::deep_clear(first);
}

TEST(ListsOfVectors, ConcatDiffAppendsEachVectorOnce) {
  list l = list_of({vec(1, {1}), vec(1, {2}), vec(1, {1}), link(), vec(1, {3})});
  list first = list_of({vec(1, {3})});
  list last = first;
  // Starting from {3}, the walk over l appends 1 and 2, finds the second 1 already present, skips
  // the null and finds 3 there, which gives 3, 1, 2.
  liv::deep_concat_diff(first, last, l);
  EXPECT_EQ(entries_of(first), (entries{{3}, {1}, {2}}));
  EXPECT_NE(liv::head_of(liv::tail_of(first)), liv::head_of(l));

  list shallow = list_of({vec(1, {2})});
  list shallow_last = shallow;
  liv::shallow_concat_diff(shallow, shallow_last, l);
  EXPECT_EQ(entries_of(shallow), (entries{{2}, {1}, {3}}));
  EXPECT_EQ(liv::head_of(liv::tail_of(shallow)), liv::head_of(l));
  liv::deep_clear(first);
  liv::shallow_clear(shallow);
  liv::deep_clear(l);
}

TEST(ListsOfVectors, RemoveUsesPlainEquality) {
  list l = list_of({vec(0, {1, 2, 3}), vec(1, {4})});
  siv::vector v(1, {1, 2, 3});
  // is_in compares ranges, so 1..3 is not found beside 0..2, while remove looks at the entries
  // alone and takes the item out.
  EXPECT_FALSE(liv::is_in(l, v));
  liv::remove(l, v);
  EXPECT_EQ(entries_of(l), (entries{{4}}));
  liv::deep_clear(l);

  l = list_of({vec(1, {5}), vec(1, {6}), vec(7, {6}), vec(1, {8})});
  // A copy of the link, so the vector outlives its removal and the count falls from 2 to 1.
  const link second = liv::head_of(liv::tail_of(l));
  liv::remove(l, siv::vector(1, {6}));  // only the first occurrence
  EXPECT_EQ(entries_of(l), (entries{{5}, {6}, {8}}));
  EXPECT_EQ(firsts_of(l), (std::vector<integer>{1, 7, 1}));
  EXPECT_EQ(second.use_count(), 1);  // the list released its link
  liv::remove(l, siv::vector(1, {9}));
  EXPECT_EQ(liv::length_of(l), 3);
  liv::remove(l, link());
  EXPECT_EQ(liv::length_of(l), 3);
  liv::remove(l, liv::head_of(l));  // a link that is the item itself
  EXPECT_EQ(entries_of(l), (entries{{6}, {8}}));
  liv::deep_clear(l);
}

// Two empty vectors are plainly equal whatever their ranges.
TEST(ListsOfVectors, RemoveOfAnEmptyVector) {
  // Two integers in parentheses are an index range, not entries, so 5..4 makes a vector without
  // entries.
  list l = list_of({vec(1, {1}), std::make_shared<siv::vector>(5, 4)});
  liv::remove(l, siv::vector(1, 0));
  EXPECT_EQ(entries_of(l), (entries{{1}}));
  liv::deep_clear(l);
}

TEST(ListsOfVectors, SwapToFrontExchangesTwoItems) {
  list l = list_of({vec(1, {1}), vec(1, {2}), vec(1, {3})});
  const std::vector<link> before = links_of(l);
  liv::swap_to_front(l, siv::vector(0, {3}));
  // The two links trade places and the middle item stays; moving the match forward would give
  // before[2], before[0], before[1].
  EXPECT_EQ(links_of(l), (std::vector<link>{before[2], before[1], before[0]}));
  liv::swap_to_front(l, siv::vector(1, {3}));  // already in front
  liv::swap_to_front(l, siv::vector(1, {4}));  // absent
  liv::swap_to_front(l, link());
  EXPECT_EQ(links_of(l), (std::vector<link>{before[2], before[1], before[0]}));
  liv::swap_to_front(l, before[1]);
  EXPECT_EQ(links_of(l), (std::vector<link>{before[1], before[2], before[0]}));
  list none;
  liv::swap_to_front(none, siv::vector(1, {1}));
  EXPECT_TRUE(liv::is_null(none));
  liv::deep_clear(l);
}

TEST(ListsOfVectors, SetEquality) {
  link a = vec(1, {1, 2}), b = vec(1, {3});
  list ab = list_of({a, b});
  list baa = list_of({vec(1, {3}), vec(1, {1, 2}), vec(1, {1, 2})});
  list with_null = list_of({a, link()});
  list empty1, empty2;
  // Equality here is that of sets: order and the repeated {1, 2} do not count, and the vectors in
  // baa are separate objects, so contents are compared.
  EXPECT_TRUE(liv::equal(ab, baa));
  EXPECT_TRUE(liv::equal(baa, ab));
  EXPECT_FALSE(liv::equal(with_null, ab));
  EXPECT_FALSE(liv::equal(ab, with_null));
  // A null item matches nothing, itself included, so a list holding one is not even equal to
  // itself.
  EXPECT_FALSE(liv::equal(with_null, with_null));
  EXPECT_TRUE(liv::equal(empty1, empty2));
  EXPECT_TRUE(liv::sub_list(empty1, ab));
  EXPECT_FALSE(liv::sub_list(ab, empty1));
  list a_only = list_of({a});
  EXPECT_TRUE(liv::sub_list(a_only, ab));
  EXPECT_FALSE(liv::sub_list(ab, a_only));
  EXPECT_FALSE(liv::is_in(ab, link()));
  EXPECT_TRUE(liv::is_in(ab, vec(1, {3})));
  EXPECT_FALSE(liv::is_in(ab, vec(0, {3})));
  // The list template's own equality compares the links, not the vectors.
  EXPECT_FALSE(liv::is_equal(list_of({vec(1, {3})}), list_of({vec(1, {3})})));
  for (list* l : {&ab, &baa, &with_null, &a_only}) liv::shallow_clear(*l);
}

TEST(ListsOfVectors, CopyIsDeep) {
  list l1 = list_of({vec(0, {1, 2}), vec(1, {3})});
  link held = vec(1, {9});
  list l2 = list_of({held});
  liv::copy(l1, l2);
  EXPECT_EQ(held.use_count(), 1);  // l2's vectors were released
  EXPECT_EQ(entries_of(l2), entries_of(l1));
  EXPECT_EQ(firsts_of(l2), (std::vector<integer>{0, 1}));
  EXPECT_NE(liv::head_of(l2), liv::head_of(l1));
  EXPECT_TRUE(liv::equal(l1, l2));

  // Clearing the target before reading the source would lose the items here, since both are the
  // same list.
  liv::copy(l1, l1);  // onto itself: unchanged
  EXPECT_EQ(entries_of(l1), (entries{{1, 2}, {3}}));

  liv::copy(liv::null_list, l2);
  EXPECT_TRUE(liv::is_null(l2));
  liv::deep_clear(l1);
}

TEST(ListsOfVectors, ShallowCreateOfAnArrayOfNulls) {
  vecvec v(1, 2);
  list l = liv::shallow_create(v);
  EXPECT_EQ(links_of(l), (std::vector<link>{nullptr, nullptr}));
  list d = liv::deep_create(v);  // nothing to copy: null items stay null
  EXPECT_EQ(liv::length_of(d), 2);
  EXPECT_EQ(liv::head_of(d), nullptr);
  liv::shallow_clear(l);
  liv::deep_clear(d);
}

// The other two instances run the same template; what differs is the
// entries' equality.
TEST(ListsOfVectors, FloatingAndComplexInstances) {
  namespace lfv = lists_of_floating_vectors;
  namespace sfv = standard_floating_vectors;
  lfv::list f, f_last;
  lfv::append(f, f_last, sfv::vector(1, {0.5, -0.0}));
  lfv::append(f, f_last, sfv::vector(1, {1.5}));
  lfv::remove(f, sfv::vector(3, {0.5, 0.0}));  // -0.0 == 0.0 as doubles
  EXPECT_EQ(lfv::length_of(f), 1);
  EXPECT_TRUE(lfv::is_in(f, sfv::vector(1, {1.5})));
  lfv::deep_clear(f);

  namespace scv = standard_complex_veclists;
  using complex = standard_complex_numbers::complex_number;
  scv::list c, c_last;
  scv::append(c, c_last, standard_complex_vectors::vector(1, {complex{1.0, 2.0}}));
  scv::append(c, c_last, standard_complex_vectors::vector(1, {complex{1.0, 3.0}}));
  scv::swap_to_front(c, standard_complex_vectors::vector(5, {complex{1.0, 3.0}}));
  // The front is the stored vector over 1..1, not the argument over 5..5 that was only used to
  // find it.
  EXPECT_EQ(scv::head_of(c)->first(), 1);
  EXPECT_EQ((*scv::head_of(c))(1).im, 3.0);
  standard_complex_vecvecs::vecvec back = scv::deep_create(c);
  EXPECT_EQ(back.last(), 2);
  scv::deep_clear(c);
}

}  // namespace test_generic_lists_of_vectors

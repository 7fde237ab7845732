/*
 * Tests for singly linked lists whose handles share nodes and whose nodes return to a pool when a
 * list is cleared. Copying a handle copies no nodes, so many cases compare handles to see whether
 * two lists share nodes or whether a cleared node was taken again. Lists are built with append or
 * construct, read back into vectors and then mostly cleared by hand, since dropping a handle
 * releases nothing. Operations that need a node raise list_is_null with a text that names the
 * place of instantiation. The last group covers the range view over the items.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "vectors/generic_lists.hpp"

namespace test_generic_lists {

using namespace quellix;
using namespace quellix::generic_lists;

// The text of where() ends up in the exception messages after "instantiated at". The tests compare
// those messages literally, so a change here must be repeated there.
struct int_site {
  static const char* where() { return "test_generic_lists:12"; }
};
// The item type is the same as for ints, so the site alone has to make the list and exception
// types differ.
struct other_site {
  static const char* where() { return "test_generic_lists:15"; }
};
using ints = instance<int, int_site>;
using int_list = ints::list;

// Each instance is a list type of its own, with its own exceptions.
static_assert(!std::is_same_v<ints::list, instance<int, other_site>::list>);
static_assert(!std::is_same_v<ints::overflow, instance<int, other_site>::overflow>);
static_assert(!std::is_same_v<ints::list_is_null, instance<int, other_site>::list_is_null>);
// A handle can be copied like a plain pointer and has no destructor work. That is why copies share
// nodes and why clear has to be called explicitly.
static_assert(std::is_trivially_copyable_v<int_list>);

// The handle comes in by value, so stepping along the list leaves the handle of the caller at the
// first node.
std::vector<int> items_of(int_list l) {
  std::vector<int> result;
  for (; !is_null(l); l = tail_of(l)) result.push_back(head_of(l));
  return result;
}

// Append moves last on to the new node, so last must persist between the calls. An empty vector
// gives the null list.
int_list built_by_append(const std::vector<int>& items) {
  int_list first, last;
  for (int i : items) append(first, last, i);
  return first;
}

// Returns the message of the exception, or a fixed sentence when nothing was raised, so a missing
// exception shows up as an ordinary string mismatch.
template <class F>
std::string list_is_null_message(F f) {
  try {
    f();
  } catch (const ints::list_is_null& e) {
    return e.what();
  }
  return "no list_is_null raised";
}

TEST(GenericLists, OperationsOnTheEmptyListRaiseWithTheirLine) {
  int_list l = ints::null_list;
  EXPECT_EQ(list_is_null_message([&] { (void)head_of(l); }),
            "generic_lists:176 instantiated at test_generic_lists:12");
  EXPECT_EQ(list_is_null_message([&] { (void)tail_of(l); }),
            "generic_lists:183 instantiated at test_generic_lists:12");
  EXPECT_EQ(list_is_null_message([&] { set_head(l, 1); }),
            "generic_lists:96 instantiated at test_generic_lists:12");
  int_list other = built_by_append({1});
  // The failed exchange must leave both arguments as they were: l stays null and other keeps its
  // 1.
  EXPECT_EQ(list_is_null_message([&] { swap_tail(l, other); }),
            "generic_lists:108 instantiated at test_generic_lists:12");
  EXPECT_TRUE(is_null(l));
  EXPECT_EQ(items_of(other), std::vector<int>{1});
  // The exceptions are quellix errors.
  EXPECT_THROW((void)head_of(l), error);
  clear(other);
}

TEST(GenericLists, NeverRaisingOperationsOnTheEmptyList) {
  int_list l;
  EXPECT_TRUE(is_null(l));
  EXPECT_EQ(length_of(l), 0);
  EXPECT_TRUE(is_equal(l, ints::null_list));
  clear(l);
  EXPECT_TRUE(is_null(l));
  int_list first = built_by_append({4, 5});
  int_list last = tail_of(first);
  // These copies remember the nodes, so the comparisons after concat check identity and not just
  // equal items.
  const int_list first_before = first, last_before = last;
  concat(first, last, l);
  EXPECT_EQ(first, first_before);
  EXPECT_EQ(last, last_before);
  int_list empty_last;
  concat(first, empty_last, l);  // nothing to append, so no raise
  EXPECT_EQ(items_of(first), (std::vector<int>{4, 5}));
  clear(first);
}

TEST(GenericLists, AppendKeepsOrderConstructReverses) {
  int_list appended = built_by_append({1, 2, 3});
  EXPECT_EQ(items_of(appended), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(length_of(appended), 3);
  int_list constructed;
  // Construct puts each item in front, so 1, 2, 3 ends up as 3, 2, 1, whereas append keeps the
  // order.
  for (int i : {1, 2, 3}) construct(i, constructed);
  EXPECT_EQ(items_of(constructed), (std::vector<int>{3, 2, 1}));
  clear(appended);
  clear(constructed);
}

TEST(GenericLists, AppendToAnEmptyListIgnoresLast) {
  int_list junk = built_by_append({7, 8});
  // Here last is a stale handle into another list. Since first is empty, append must not link
  // through it but set both handles to the new node.
  int_list first, last = junk;
  append(first, last, 9);
  EXPECT_EQ(first, last);
  EXPECT_EQ(items_of(first), std::vector<int>{9});
  EXPECT_EQ(items_of(junk), (std::vector<int>{7, 8}));  // not touched
  // The second append goes through the last handle that the first one corrected, so 10 lands
  // behind 9 and not in junk.
  append(first, last, 10);
  EXPECT_EQ(items_of(first), (std::vector<int>{9, 10}));
  EXPECT_EQ(head_of(last), 10);
  EXPECT_TRUE(is_null(tail_of(last)));
  clear(first);
  clear(junk);
}

TEST(GenericLists, AppendWithAnEmptyLastRaisesAndChangesNothing) {
  int_list first = built_by_append({1, 2});
  int_list last;
  // The exception comes before anything is linked, so first keeps its two items and last stays
  // null.
  EXPECT_EQ(list_is_null_message([&] { append(first, last, 3); }),
            "generic_lists:108 instantiated at test_generic_lists:12");
  EXPECT_EQ(items_of(first), (std::vector<int>{1, 2}));
  EXPECT_TRUE(is_null(last));
  clear(first);
}

TEST(GenericLists, ConcatSharesTheItemsAndLeavesTheArgument) {
  int_list first = built_by_append({1});
  // In a list of one node the first node is also the last, so the same handle serves for both.
  int_list last = first;
  int_list l = built_by_append({2, 3});
  concat(first, last, l);
  EXPECT_EQ(items_of(first), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(head_of(last), 3);
  EXPECT_TRUE(is_null(tail_of(last)));
  EXPECT_EQ(items_of(l), (std::vector<int>{2, 3}));
  // The appended nodes are new ones.
  EXPECT_NE(tail_of(first), l);
  // Changing the head of l after the concat must not show in first, because the items were copied
  // into nodes of their own.
  set_head(l, 20);
  EXPECT_EQ(items_of(first), (std::vector<int>{1, 2, 3}));

  int_list empty_first, empty_last;
  // With an empty first, both handles are set: first to the new node for 20 and last to the one
  // for 3.
  concat(empty_first, empty_last, l);
  EXPECT_EQ(items_of(empty_first), (std::vector<int>{20, 3}));
  EXPECT_EQ(head_of(empty_last), 3);
  clear(first);
  clear(l);
  clear(empty_first);
}

TEST(GenericLists, ConcatOfAListToItselfAppendsEachItemOnce) {
  int_list first = built_by_append({1, 2});
  int_list last = tail_of(first);
  // The source grows while it is being read. The walk has to end at the node that was last at the
  // start, or it would keep meeting the nodes it has just appended.
  concat(first, last, first);
  EXPECT_EQ(items_of(first), (std::vector<int>{1, 2, 1, 2}));
  int_list suffix = tail_of(tail_of(tail_of(first)));  // the final 2
  // The source is the very node behind which the new one is linked, so exactly one more 2 may
  // appear.
  concat(first, last, suffix);
  EXPECT_EQ(items_of(first), (std::vector<int>{1, 2, 1, 2, 2}));
  EXPECT_TRUE(is_null(tail_of(last)));
  clear(first);
}

TEST(GenericLists, HeadAndTailReadTheFirstNode) {
  int_list l = built_by_append({1, 2, 3});
  int_list t = tail_of(l);
  EXPECT_EQ(head_of(t), 2);
  // The handle t refers to the second node of l, so the new value is visible through both handles.
  set_head(t, 5);  // the same nodes: the change shows in l
  EXPECT_EQ(items_of(l), (std::vector<int>{1, 5, 3}));
  set_head(l, 4);
  EXPECT_EQ(items_of(l), (std::vector<int>{4, 5, 3}));
  clear(l);
}

TEST(GenericLists, SwapTailExchangesTheRestOfTheList) {
  int_list l1 = built_by_append({1, 2, 3});
  int_list l2 = built_by_append({7, 8});
  // The list l2 becomes the tail of l1, and the old tail of l1 becomes l2. From 1 2 3 and 7 8 come
  // 1 7 8 and 2 3.
  swap_tail(l1, l2);
  EXPECT_EQ(items_of(l1), (std::vector<int>{1, 7, 8}));
  EXPECT_EQ(items_of(l2), (std::vector<int>{2, 3}));
  int_list none;
  swap_tail(l1, none);  // cuts l1 after its first node
  EXPECT_EQ(items_of(l1), std::vector<int>{1});
  EXPECT_EQ(items_of(none), (std::vector<int>{7, 8}));
  // After the exchanges the three handles own disjoint nodes, so each is cleared once.
  clear(l1);
  clear(l2);
  clear(none);
}

TEST(GenericLists, ClearedNodesAreReusedLastNodeFirst) {
  int_list l = built_by_append({1, 2, 3});
  // The handles are saved beforehand because clear sets l to null. They are used only for
  // comparison until their nodes are taken again.
  const int_list n1 = l, n2 = tail_of(l), n3 = tail_of(n2);
  clear(l);
  EXPECT_TRUE(is_null(l));
  // Clearing puts the nodes into the pool from first to last, and the pool hands out the latest
  // one first. The next three nodes are therefore n3, n2 and n1.
  construct(10, l);
  EXPECT_EQ(l, n3);
  EXPECT_TRUE(is_null(tail_of(l)));  // a taken node's next link is null
  construct(20, l);
  EXPECT_EQ(l, n2);
  construct(30, l);
  EXPECT_EQ(l, n1);
  EXPECT_EQ(items_of(l), (std::vector<int>{30, 20, 10}));
  clear(l);
}

TEST(GenericLists, CopyMakesItsOwnNodes) {
  int_list l1 = built_by_append({1, 2, 3});
  int_list l2 = built_by_append({9});
  const int_list former = l2;
  // The target is cleared before the copy takes nodes, so its single old node is on top of the
  // pool and becomes the first node of the copy.
  copy(l1, l2);
  EXPECT_EQ(items_of(l2), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(is_equal(l1, l2));
  // l2's former node went to the pool and was taken again first.
  EXPECT_EQ(l2, former);
  int_list second = tail_of(l2);
  set_head(second, 7);
  EXPECT_EQ(items_of(l2), (std::vector<int>{1, 7, 3}));
  EXPECT_EQ(items_of(l1), (std::vector<int>{1, 2, 3}));

  // A copy into a list just cleared reuses that list's own nodes.
  const int_list a = l2, b = tail_of(a), c = tail_of(b);
  // Clearing a, b, c leaves c on top of the pool, so the items 1, 2, 3 are stored in the nodes c,
  // b, a.
  copy(l1, l2);
  std::vector<int_list> nodes;
  for (int_list t = l2; !is_null(t); t = tail_of(t)) nodes.push_back(t);
  // The assertion stops the test here if the count is wrong, before the indexing below could run
  // past the end.
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0], c);
  EXPECT_EQ(nodes[1], b);
  EXPECT_EQ(nodes[2], a);
  clear(l1);
  clear(l2);
}

TEST(GenericLists, CopyOfAListOntoItselfKeepsIt) {
  int_list l = built_by_append({1, 2, 3});
  int_list same = l;
  // Clearing the target first would destroy the source, as both handles refer to the same nodes.
  // The copy must notice this and change nothing.
  copy(l, same);
  EXPECT_EQ(same, l);
  EXPECT_EQ(items_of(l), (std::vector<int>{1, 2, 3}));
  clear(l);
}

TEST(GenericLists, CopyOfTheEmptyListEmptiesTheTarget) {
  int_list l2 = built_by_append({1, 2});
  const int_list former_last = tail_of(l2);
  // Copying nothing still clears the target: its nodes go back to the pool, and the probe below
  // finds the former last one on top.
  copy(ints::null_list, l2);
  EXPECT_TRUE(is_null(l2));
  int_list probe;
  construct(0, probe);  // the pool begins with l2's former last node
  EXPECT_EQ(probe, former_last);
  clear(probe);
}

TEST(GenericLists, IsEqualComparesLengthsAndItems) {
  // Each pair of unequal lengths where one list is a prefix of the other needs a full walk to tell
  // apart, so the prefix stands on either side in turn.
  struct {
    std::vector<int> a, b;
    bool equal;
  } cases[] = {
      {{}, {}, true},
      {{1, 2}, {1, 2, 3}, false},
      {{1, 2, 3}, {1, 2}, false},
      {{1, 2, 3}, {1, 2, 3}, true},
      {{1, 2, 3}, {1, 4, 3}, false},
      {{1}, {}, false},
  };
  for (const auto& c : cases) {
    int_list a = built_by_append(c.a), b = built_by_append(c.b);
    EXPECT_EQ(is_equal(a, b), c.equal) << c.a.size() << " vs " << c.b.size();
    clear(a);
    clear(b);
  }
}

struct link_site {
  // Here the site returns a std::string and not a const char*, so both kinds of result must work
  // in the message.
  static std::string where() { return "test_generic_lists:" + std::to_string(270); }
};
using links = instance<std::shared_ptr<std::vector<int>>, link_site>;

TEST(GenericLists, LinkItemsCompareByIdentity) {
  auto v = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  auto w = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  links::list a, b, c;
  construct(v, a);
  construct(w, b);
  construct(v, c);
  EXPECT_FALSE(is_equal(a, b));  // equal vectors, distinct blocks
  EXPECT_TRUE(is_equal(a, c));
  links::list nulls1, nulls2;
  // Null is a valid item: a list holding one null link is not empty, and two such lists are equal.
  construct(nullptr, nulls1);
  construct(nullptr, nulls2);
  EXPECT_TRUE(is_equal(nulls1, nulls2));
  EXPECT_EQ(head_of(nulls1), nullptr);
  for (auto* l : {&a, &b, &c, &nulls1, &nulls2}) clear(*l);
}

TEST(GenericLists, ListsShareLinksAndPooledNodesHoldNothing) {
  auto v = std::make_shared<std::vector<int>>(3, 1);
  links::list l1, last;
  append(l1, last, v);
  append(l1, last, v);
  links::list l2;
  copy(l1, l2);
  EXPECT_EQ(head_of(l2), v);  // the same link, not a copy of the vector
  // One reference is v itself, two are in the nodes of l1 and two in those of l2, which makes 5.
  EXPECT_EQ(v.use_count(), 5);
  clear(l1);
  clear(l2);
  EXPECT_EQ(v.use_count(), 1);  // the nodes in the pool keep no reference
  // The message is put together from a number and the text of the site, in the form the exceptions
  // above carry.
  EXPECT_EQ(detail::message<link_site>(63),
            "generic_lists:63 instantiated at test_generic_lists:270");
}

// A list dropped without clear loses its nodes to no one: they stay with
// their list type (this test fails under the leak checker otherwise).
TEST(GenericLists, ADroppedListIsNoLeak) {
  links::list l, last;
  for (int i = 0; i < 1000; ++i) append(l, last, std::make_shared<std::vector<int>>(4, i));
  EXPECT_EQ(length_of(l), 1000);
}

// Items that own storage of their own go through the pool intact.
struct string_site {
  static const char* where() { return "test_generic_lists:300"; }
};
using strings = instance<std::string, string_site>;

TEST(GenericLists, ItemsThatOwnStorage) {
  strings::list l, last;
  // Forty characters are more than common standard libraries keep inside the string object, so
  // each item holds heap memory. The letters repeat after 26 items, and the second item consists
  // of b.
  for (int i = 0; i < 100; ++i) append(l, last, std::string(40, static_cast<char>('a' + i % 26)));
  EXPECT_EQ(length_of(l), 100);
  EXPECT_EQ(head_of(tail_of(l)), std::string(40, 'b'));
  strings::list c;
  copy(l, c);
  EXPECT_TRUE(is_equal(l, c));
  // The copy has its own strings, so the change in c makes the lists differ while the head of l
  // keeps its 40 letters.
  set_head(c, "changed");
  EXPECT_FALSE(is_equal(l, c));
  EXPECT_EQ(head_of(l), std::string(40, 'a'));
  clear(l);
  copy(c, l);  // reuses the nodes just pooled
  EXPECT_EQ(head_of(l), "changed");
  EXPECT_EQ(length_of(l), 100);
  clear(l);
  clear(c);
}

// The range walk visits what the hand-written walk visits, in its order.
TEST(GenericListsItems, VisitTheItemsInOrderForEveryLength) {
  // The lengths 0, 1 and 8 cover a walk with no step, one whose first node is also its last, and
  // one with repeated items.
  for (const std::vector<int>& expected :
       {std::vector<int>{}, std::vector<int>{7}, std::vector<int>{3, 1, 4, 1, 5, 9, 2, 6}}) {
    int_list l = built_by_append(expected);
    std::vector<int> seen;
    for (int& i : items(l)) seen.push_back(i);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen, items_of(l));
    // Begin and end come from two separate views of the same list, so iterators have to compare
    // equal by position, whichever view made them.
    EXPECT_EQ(std::distance(items(l).begin(), items(l).end()),
              static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(items(l).begin() == items(l).end(), is_null(l));
    clear(l);
  }
}

// A const list gives const items; a list gives items changed in place, in
// the nodes the list shares with its tails.
TEST(GenericListsItems, ConstGivesReadOnlyItemsAndAListChangesInPlace) {
  int_list l = built_by_append({1, 2, 3});
  const int_list& read_only = l;
  // Constness of the handle decides the item type at compile time: a walk over read_only cannot
  // assign to the items.
  static_assert(std::is_same_v<decltype(*items(read_only).begin()), const int&>);
  static_assert(std::is_same_v<decltype(*items(l).begin()), int&>);
  static_assert(std::forward_iterator<decltype(items(l).begin())>);
  int sum = 0;
  for (const int& i : items(read_only)) sum += i;
  EXPECT_EQ(sum, 6);
  for (int& i : items(l)) i *= 10;
  EXPECT_EQ(items_of(l), (std::vector<int>{10, 20, 30}));
  int_list rest = tail_of(l);
  // The handle rest begins at the second node, so 20 and 30 become 21 and 31 and the 10 in front
  // stays as it is.
  for (int& i : items(rest)) ++i;
  EXPECT_EQ(items_of(l), (std::vector<int>{10, 21, 31}));
  // A view of a temporary handle holds the nodes, not the handle.
  std::vector<int> tail;
  for (int i : items(tail_of(l))) tail.push_back(i);
  EXPECT_EQ(tail, (std::vector<int>{21, 31}));
  clear(l);
}

// Past the last node the iterator raises where head_of and tail_of do.
TEST(GenericListsItems, ReadingOrSteppingPastTheEndRaisesLikeHeadAndTail) {
  int_list l = built_by_append({5});
  auto view = items(l);
  auto it = view.begin();
  EXPECT_EQ(*it, 5);
  // Stepping from the last node to the end is allowed. Reading at the end, or stepping on from
  // there, is what raises.
  ++it;
  EXPECT_TRUE(it == view.end());
  EXPECT_EQ(list_is_null_message([&] { (void)*it; }),
            "generic_lists:176 instantiated at test_generic_lists:12");
  EXPECT_EQ(list_is_null_message([&] { ++it; }),
            "generic_lists:183 instantiated at test_generic_lists:12");
  clear(l);
}

TEST(GenericLists, LongListsAcrossManyChunks) {
  int_list first, last;
  const int n = 20000;
  for (int i = 0; i < n; ++i) append(first, last, i);
  EXPECT_EQ(length_of(first), n);
  int expected = 0;
  bool in_order = true;
  // One flag is checked after the loop instead of 20000 single expectations. Once an item is out
  // of order the short circuit also stops expected from counting, and the flag stays false.
  for (const auto& item : items(first)) in_order = in_order && item == expected++;
  EXPECT_TRUE(in_order);
  int_list copied;
  copy(first, copied);
  EXPECT_TRUE(is_equal(first, copied));
  clear(first);
  clear(copied);
}

}  // namespace test_generic_lists

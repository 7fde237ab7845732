#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../index_tree_helpers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/mixedvol/zero_index_tree.hpp"

namespace test_zero_index_tree {

using namespace quellix;
using namespace quellix::zero_index_tree;
using index_tree_test::values;
using index_tree_test::written_by;
using V = std::vector<integer>;

// The first points, each with the points of its chain.
std::map<integer, V> contents(const l0_iml& list) {
  std::map<integer, V> firsts;
  for (const l0idxnode* f = list.head->next; f != nullptr; f = f->next) {
    V& chain = firsts[f->idx];
    for (const indexnode* s = f->inp; s != nullptr; s = s->next) chain.push_back(s->point_index);
  }
  return firsts;
}

// The order of the first points, which must increase.
V first_points(const l0_iml& list) {
  V points;
  for (const l0idxnode* f = list.head->next; f != nullptr; f = f->next) points.push_back(f->idx);
  return points;
}

std::vector<const lpdata*> listed(const l0_iml& list) {
  std::vector<const lpdata*> records;
  for (const lppl* e = list.lp->next; e != nullptr; e = e->next) records.push_back(e->data);
  return records;
}

const indexnode* second(const l0_iml& list, integer first, integer point) {
  for (const l0idxnode* f = list.head->next; f != nullptr; f = f->next)
    if (f->idx == first)
      for (const indexnode* s = f->inp; s != nullptr; s = s->next)
        if (s->point_index == point) return s;
  return nullptr;
}

// An LP state of dimension 2 told apart by its tag.
struct lp_state {
  ivector basis;
  fvector x;
  matrix binv;
  explicit lp_state(integer tag)
      : basis(0, {tag, tag + 1, 99}),
        x(0, {tag + 0.25, tag + 0.5, 99.0}),
        binv(0, 0, {{1.0 * tag, 2.0, 9.0}, {3.0, 4.0, 9.0}, {9.0, 9.0, 9.0}}) {}
};

void add2(l0_iml& list, integer j0, integer j1, const lp_state& s) {
  l0_add2(list, ivector(0, {j0, j1}), 2, s.basis, s.x, s.binv);
}

TEST(ZeroIndexTree, PairsGoIntoSortedChains) {
  l0_iml list;
  l0_iml_init(list);
  EXPECT_EQ(list.head->idx, -1);
  EXPECT_EQ(list.cur, list.head);
  EXPECT_EQ(list.pre, list.head);
  const lp_state s(1), t(2), u(3);
  add2(list, 3, 7, s);
  add2(list, 3, 5, t);
  add2(list, 3, 9, u);
  EXPECT_EQ(first_points(list), (V{3, 5, 7, 9}));
  EXPECT_EQ(contents(list), (std::map<integer, V>{{3, {5, 7, 9}}, {5, {}}, {7, {}}, {9, {}}}));
  // The records: one per node, newest first, each a copy of its state's
  // leading two entries.
  const auto records = listed(list);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], second(list, 3, 9)->lp_data);
  EXPECT_EQ(records[1], second(list, 3, 5)->lp_data);
  EXPECT_EQ(records[2], second(list, 3, 7)->lp_data);
  EXPECT_EQ(records[1]->dimension, 2);
  EXPECT_EQ(values(records[1]->basis_indices), (V{2, 3}));
  EXPECT_EQ(values(records[1]->point), (std::vector<double>{2.25, 2.5}));
  EXPECT_EQ(values(records[1]->basis_inverse), values(matrix(0, 0, {{2.0, 2.0}, {3.0, 4.0}})));
  // The same pair again, at the front, inside and at the end of a chain.
  for (integer j1 : {5, 7, 9}) add2(list, 3, j1, u);
  EXPECT_EQ(contents(list)[3], (V{5, 7, 9}));
  EXPECT_EQ(listed(list).size(), 3u);
  // A pair whose first point was a second point fills its empty chain; a
  // pair in front of a chain goes in front.
  add2(list, 5, 9, s);
  add2(list, 3, 4, s);
  EXPECT_EQ(contents(list),
            (std::map<integer, V>{{3, {4, 5, 7, 9}}, {4, {}}, {5, {9}}, {7, {}}, {9, {}}}));
  EXPECT_EQ(first_points(list), (V{3, 4, 5, 7, 9}));
  EXPECT_EQ(listed(list).size(), 5u);
  EXPECT_THROW(add2(list, 5, 5, s), constraint_error);
  EXPECT_THROW(add2(list, 8, 2, s), constraint_error);
  EXPECT_EQ(listed(list).size(), 5u);
}

TEST(ZeroIndexTree, AddOneSharesOneRecord) {
  l0_iml list;
  l0_iml_init(list);
  const lp_state s(1), t(2);
  l0_add1(list, 3, ivector(0, {2, 4, 6}), 2, s.basis, s.x, s.binv);
  EXPECT_EQ(contents(list), (std::map<integer, V>{{2, {4, 6}}, {4, {6}}, {6, {}}}));
  ASSERT_EQ(listed(list).size(), 1u);
  const lpdata* shared = listed(list)[0];
  EXPECT_EQ(second(list, 2, 4)->lp_data, shared);
  EXPECT_EQ(second(list, 4, 6)->lp_data, shared);
  // All pairs present: nothing made, the record released (the leak check
  // would see it otherwise).
  l0_add1(list, 2, ivector(0, {2, 6}), 2, t.basis, t.x, t.binv);
  EXPECT_EQ(listed(list).size(), 1u);
  EXPECT_EQ(list.pre->idx, 6);
  // One new pair among present ones: listed once.
  l0_add1(list, 3, ivector(0, {2, 3, 4}), 2, t.basis, t.x, t.binv);
  EXPECT_EQ(contents(list), (std::map<integer, V>{{2, {3, 4, 6}}, {3, {4}}, {4, {6}}, {6, {}}}));
  ASSERT_EQ(listed(list).size(), 2u);
  EXPECT_EQ(second(list, 2, 3)->lp_data, listed(list)[0]);
  EXPECT_EQ(second(list, 3, 4)->lp_data, listed(list)[0]);
  EXPECT_EQ(second(list, 2, 4)->lp_data, shared);
  // No points: nothing entered, previous at the head.
  l0_add1(list, 0, ivector(0, {0}), 2, t.basis, t.x, t.binv);
  EXPECT_EQ(list.pre, list.head);
  EXPECT_EQ(listed(list).size(), 2u);
  EXPECT_THROW(l0_add1(list, 2, ivector(0, {4, 4}), 2, t.basis, t.x, t.binv), constraint_error);
}

TEST(ZeroIndexTree, MigrateHandsFirstPointsToTheIndexTree) {
  {
    l0_iml fresh;
    l0_iml_init(fresh);
    indexnode dest;
    EXPECT_FALSE(l0_migrate(fresh, &dest));
    EXPECT_EQ(fresh.head, nullptr);
    EXPECT_THROW(l0_migrate(fresh, &dest), constraint_error);
  }
  l0_iml list;
  l0_iml_init(list);
  const lp_state s(1);
  add2(list, 3, 5, s);
  add2(list, 3, 8, s);
  index_tree_lp::it_lp tree;
  index_tree_lp::it_lp_init(tree, 1, ivector(0, {2}));
  bool moved = true;
  EXPECT_EQ(written_by([&] { moved = l0_migrate(list, nullptr); }), "Migrate: inp = null!\n");
  EXPECT_TRUE(moved);
  EXPECT_EQ(first_points(list), (V{3, 5, 8}));
  std::vector<V> seen;
  for (;;) {
    indexnode* head = index_tree_lp::it_resetcurlevelto1(tree);
    if (!l0_migrate(list, head)) break;
    index_tree_lp::it_renewnp1(tree);
    seen.push_back(index_tree_test::chain(tree, 1));
    EXPECT_EQ(list.pre, nullptr);
  }
  EXPECT_EQ(seen, (std::vector<V>{{3, 5, 8}, {5}, {8}}));
  EXPECT_EQ(list.head, nullptr);
  // The records stay listed after their nodes moved.
  EXPECT_EQ(listed(list).size(), 2u);
  indexnode dest;
  EXPECT_THROW(l0_migrate(list, &dest), constraint_error);
}

TEST(ZeroIndexTree, FindsFreeAndDelete) {
  l0_iml list;
  l0_iml_init(list);
  const lp_state s(1);
  for (integer j1 : {4, 6, 9}) add2(list, 2, j1, s);
  list.pre = list.head;
  EXPECT_TRUE(l0_findind(list, 4));
  EXPECT_EQ(list.cur->idx, 4);
  EXPECT_FALSE(l0_findind(list, 5));
  EXPECT_EQ(list.cur->idx, 6);
  EXPECT_EQ(list.pre->idx, 4);
  list.pre = list.head;
  ASSERT_TRUE(l0_findind(list, 2));
  list.prev_it = list.cur->inp;
  EXPECT_FALSE(l0_findinr(list, 5));
  EXPECT_EQ(list.curr_it->point_index, 6);
  EXPECT_TRUE(l0_findinr(list, 9));
  l0_free(list);
  EXPECT_NE(list.lp, nullptr);
  EXPECT_EQ(list.lp->next, nullptr);
  l0_iml_del(list);
  EXPECT_EQ(list.lp, nullptr);
  // The nodes still hold links to released records, which nothing reads;
  // the list's destructor releases the nodes.
  EXPECT_EQ(clear(static_cast<l0idxnode*>(nullptr)), nullptr);
  auto* other = new l0_iml;
  l0_iml_init(*other);
  add2(*other, 1, 2, s);
  EXPECT_EQ(clear(other), nullptr);
}

}  // namespace test_zero_index_tree

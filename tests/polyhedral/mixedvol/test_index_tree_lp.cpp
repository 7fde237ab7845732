#include <gtest/gtest.h>

#include <vector>

#include "../../common/allocation_counting.hpp"
#include "../index_tree_helpers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/mixedvol/index_tree_lp.hpp"

namespace test_index_tree_lp {

using namespace quellix;
using namespace quellix::index_tree_test;
using V = std::vector<integer>;

// An LP state of dimension d whose entries tell it apart by its tag.
struct lp_state {
  ivector basis;
  fvector point;
  matrix binv;
  lp_state(integer d, integer tag) : basis(0, d - 1), point(0, d - 1), binv(0, d - 1, 0, d - 1) {
    for (integer i = 0; i < d; ++i) {
      basis(i) = tag + i;
      point(i) = tag + 0.5 * i;
      for (integer j = 0; j < d; ++j) binv(i, j) = tag * 100.0 + i * d + j;
    }
  }
};

void add2(it_lp& tree, integer p, const lp_state& s) {
  it_add2(tree, p, s.basis.last() + 1, s.basis, s.point, s.binv);
}

TEST(IndexTreeLp, LevelsOfTheTypeOfMixtureTwoOne) {
  it_lp tree;
  it_lp_init(tree, 2, ivector(0, {2, 1}));
  EXPECT_EQ(tree.level_count, 6);
  EXPECT_EQ(values(tree.lp_dimensions), (V{3, 3, 2, 2, 1, 1}));
  EXPECT_EQ(values(tree.min_point_counts), (V{3, 2, 1, 2, 1, 0}));
  EXPECT_EQ(values(tree.support_of_level), (V{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(values(tree.point_counts), (V{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(it_level(tree), 1);
  EXPECT_EQ(tree.level_heads(1)->point_index, -1);
  EXPECT_EQ(tree.level_heads(1)->lp_data, nullptr);
  // Walk down to the full tree, each level holding just enough candidates.
  link_level1(tree, 5, {10, 11});
  const std::vector<V> adds = {{}, {}, {20}, {30, 31}, {40}};
  for (integer level = 1; level <= 4; ++level) {
    EXPECT_FALSE(it_isfull(tree)) << level;
    EXPECT_EQ(it_curlpdim(tree), tree.lp_dimensions(level));
    const lp_state s(it_curlpdim(tree), level);
    for (integer p : adds[level]) add2(tree, p, s);
    EXPECT_EQ(it_numpt(tree), it_minnumpt(tree) + 1) << level;
    ASSERT_TRUE(it_nextlevel(tree)) << level;
  }
  EXPECT_EQ(it_level(tree), 5);
  EXPECT_TRUE(it_isfull(tree));
  EXPECT_EQ(values(it_cell(tree)), (V{0, 5, 10, 20, 30, 40}));
  const snapshot before = take(tree);
  EXPECT_FALSE(it_nextlevel(tree));
  EXPECT_EQ(take(tree), before);
  // Stepping back past level 1 empties the tree.
  for (integer level = 5; level >= 1; --level) {
    EXPECT_FALSE(it_isempty(tree));
    it_stepback(tree);
    EXPECT_EQ(tree.point_counts(level), 0);
  }
  EXPECT_TRUE(it_isempty(tree));
  EXPECT_FALSE(it_nextlevel(tree));
  it_stepback(tree);
  EXPECT_EQ(it_fixedidxndptr(tree), nullptr);
}

TEST(IndexTreeLp, InitRefusesAnInvalidTypeOfMixture) {
  it_lp tree;
  EXPECT_THROW(it_lp_init(tree, 0, ivector(0, {1})), constraint_error);
  EXPECT_THROW(it_lp_init(tree, 2, ivector(0, {1})), constraint_error);
  EXPECT_THROW(it_lp_init(tree, 2, ivector(0, {1, 0})), constraint_error);
  it_lp_init(tree, 1, ivector(0, {1}));
  EXPECT_EQ(tree.level_count, 3);
  EXPECT_EQ(values(tree.lp_dimensions), (V{1, 1, 1}));
  EXPECT_EQ(values(tree.min_point_counts), (V{2, 1, 0}));
}

// Level 2 of type (2, 1) needs one candidate (min 1), level 3 two (min 2).
TEST(IndexTreeLp, NextLevelNeedsTheLeastNumberOfCandidates) {
  it_lp tree;
  it_lp_init(tree, 2, ivector(0, {2, 1}));
  link_level1(tree, 0, {1, 2});
  ASSERT_TRUE(it_nextlevel(tree));
  const lp_state s2(2, 2);
  snapshot before = take(tree);
  EXPECT_FALSE(it_nextlevel(tree));  // no candidate: point_counts 1 = min 1
  EXPECT_EQ(take(tree), before);
  add2(tree, 7, s2);
  ASSERT_TRUE(it_nextlevel(tree));  // one candidate: point_counts 2 > 1
  EXPECT_EQ(tree.level_lasts(2), tree.level_heads(2));
  EXPECT_EQ(tree.point_counts(2), 1);
  EXPECT_EQ(tree.point_counts(3), 1);
  EXPECT_EQ(chain(tree, 3), V{7});
  const lp_state s3(2, 3);
  add2(tree, 9, s3);
  before = take(tree);
  EXPECT_FALSE(it_nextlevel(tree));  // one candidate: point_counts 2 = min 2
  EXPECT_EQ(take(tree), before);
  add2(tree, 8, s3);
  ASSERT_TRUE(it_nextlevel(tree));  // two candidates
  EXPECT_EQ(chain(tree, 4), V{8});
  EXPECT_EQ(candidates(tree, 3), V{9});
  EXPECT_EQ(tree.level_lasts(3), node_of(tree, 3, 9));
}

TEST(IndexTreeLp, DescendingAgainRecyclesNodesAndRecords) {
  it_lp tree;
  it_lp_init(tree, 2, ivector(0, {2, 1}));
  link_level1(tree, 0, {1, 2});
  ASSERT_TRUE(it_nextlevel(tree));
  const lp_state s(2, 1);
  for (integer p : {30, 31, 32}) add2(tree, p, s);
  ASSERT_TRUE(it_nextlevel(tree));  // level 3's list is made from node 30
  EXPECT_EQ(chain(tree, 3), V{30});
  const indexnode* fixed30 = tree.level_heads(3);
  const lp_state t(2, 5), u(2, 6);
  add2(tree, 40, t);
  add2(tree, 41, u);
  EXPECT_EQ(records(tree, 3), 2);
  const lpdata* r40 = node_of(tree, 3, 40)->lp_data;
  const lpdata* r41 = node_of(tree, 3, 41)->lp_data;
  const double* arrays40 = r40->basis_inverse.data();
  it_stepback(tree);
  ASSERT_TRUE(it_nextlevel(tree));
  // The old fixed node of level 3 is a spare of level 2 behind its last;
  // the old candidates stay behind the new fixed node as spares.
  EXPECT_EQ(chain(tree, 2), (V{1, 32, 30}));
  EXPECT_EQ(candidates(tree, 2), V{32});
  EXPECT_EQ(tree.level_lasts(2)->next, fixed30);
  EXPECT_EQ(chain(tree, 3), (V{31, 40, 41}));
  EXPECT_TRUE(candidates(tree, 3).empty());
  // Refilling: 42 takes the first spare and the first record, 39 the next
  // spare, linked in front, and the second record.
  const lp_state w(2, 7);
  add2(tree, 42, w);
  add2(tree, 39, s);
  EXPECT_EQ(candidates(tree, 3), (V{39, 42}));
  EXPECT_EQ(tree.point_counts(3), 3);
  EXPECT_EQ(records(tree, 3), 2);
  const lpdata* r42 = node_of(tree, 3, 42)->lp_data;
  EXPECT_EQ(r42, r40);
  EXPECT_EQ(node_of(tree, 3, 39)->lp_data, r41);
  EXPECT_EQ(r42->basis_inverse.data(), arrays40);
  EXPECT_EQ(values(r42->basis_inverse), values(w.binv));
  EXPECT_EQ(values(r42->basis_indices), values(w.basis));
  EXPECT_EQ(values(r42->point), values(w.point));
  // A third new point needs a new record and a new node.
  add2(tree, 50, u);
  EXPECT_EQ(records(tree, 3), 3);
  EXPECT_EQ(candidates(tree, 3), (V{39, 42, 50}));
}

TEST(IndexTreeLp, AddOneMergesASortedBatchSharingOneRecord) {
  it_lp tree;
  it_lp_init(tree, 1, ivector(0, {3}));
  link_level1(tree, 0, {1, 2, 3});
  ASSERT_TRUE(it_nextlevel(tree));
  const integer d = it_curlpdim(tree);
  const lp_state s(d, 1), t(d, 2);
  it_add1(tree, 3, ivector(0, {4, 8, 9}), d, s.basis, s.point, s.binv);
  EXPECT_EQ(candidates(tree, 2), (V{4, 8, 9}));
  EXPECT_EQ(records(tree, 2), 1);
  const lpdata* shared = node_of(tree, 2, 4)->lp_data;
  EXPECT_EQ(node_of(tree, 2, 9)->lp_data, shared);
  // All present: no record, no count changed.
  snapshot before = take(tree);
  {
    const ivector present(0, {4, 9});
    quellix_test::counting_scope scope;
    it_add1(tree, 2, present, d, t.basis, t.point, t.binv);
    EXPECT_EQ(scope.count(), 0u);
  }
  snapshot after = take(tree);
  EXPECT_EQ(after.counts, before.counts);
  EXPECT_EQ(after.lp, before.lp);
  EXPECT_EQ(tree.lp_cursor, before.cursors[0]);
  EXPECT_EQ(values(shared->basis_inverse), values(s.binv));
  // A mix: only the new points, in order, with one new record.
  it_add1(tree, 5, ivector(0, {2, 4, 5, 9, 11}), d, t.basis, t.point, t.binv);
  EXPECT_EQ(candidates(tree, 2), (V{2, 4, 5, 8, 9, 11}));
  EXPECT_EQ(records(tree, 2), 2);
  const lpdata* second = node_of(tree, 2, 2)->lp_data;
  EXPECT_NE(second, shared);
  EXPECT_EQ(node_of(tree, 2, 5)->lp_data, second);
  EXPECT_EQ(node_of(tree, 2, 11)->lp_data, second);
  EXPECT_EQ(node_of(tree, 2, 8)->lp_data, shared);
  EXPECT_EQ(tree.point_counts(2), 7);
  EXPECT_EQ(tree.level_lasts(2), node_of(tree, 2, 11));
  // it_find searches on from where the last search stopped.
  tree.previous_node = tree.level_heads(2);
  EXPECT_TRUE(it_find(tree, 5));
  EXPECT_FALSE(it_find(tree, 6));
  EXPECT_TRUE(it_find(tree, 11));
  EXPECT_FALSE(it_find(tree, 12));
}

TEST(IndexTreeLp, AddTwoOnAnEmptyLevelWhateverTheFixedPoint) {
  for (integer fixed : {100, 5, 0, -1}) {
    for (const V& order : {V{7, 4}, V{4, 7}}) {
      it_lp tree;
      it_lp_init(tree, 1, ivector(0, {2}));
      link_level1(tree, 0, {fixed, fixed + 200});
      ASSERT_TRUE(it_nextlevel(tree));
      ASSERT_EQ(chain(tree, 2), V{fixed});
      const lp_state s(it_curlpdim(tree), 3);
      for (integer p : order) add2(tree, p, s);
      add2(tree, order[0], s);  // present: returns at once
      EXPECT_EQ(candidates(tree, 2), (V{4, 7})) << fixed;
      EXPECT_EQ(chain(tree, 2), (V{fixed, 4, 7})) << fixed;
      EXPECT_EQ(tree.point_counts(2), 3);
      EXPECT_EQ(tree.level_lasts(2), node_of(tree, 2, 7));
      EXPECT_EQ(records(tree, 2), 2);
      EXPECT_NE(node_of(tree, 2, 4)->lp_data, node_of(tree, 2, 7)->lp_data);
    }
  }
}

TEST(IndexTreeLp, ResetToLevelOneAndRenew) {
  it_lp tree;
  it_lp_init(tree, 1, ivector(0, {2}));
  indexnode* head = tree.level_heads(1);
  EXPECT_EQ(it_resetcurlevelto1(tree), head);
  it_renewnp1(tree);
  EXPECT_EQ(tree.point_counts(1), 1);
  EXPECT_EQ(tree.level_lasts(1), head);
  link_level1(tree, 3, {4, 6, 8});
  EXPECT_EQ(tree.level_heads(1), head);
  EXPECT_EQ(tree.point_counts(1), 4);
  EXPECT_EQ(tree.cell_points(1), 3);
  EXPECT_EQ(tree.level_lasts(1)->point_index, 8);
  EXPECT_EQ(tree.previous_node, tree.level_lasts(1));
  ASSERT_TRUE(it_nextlevel(tree));
  // Resetting releases the candidates (the leak check sees the rest go
  // with the tree) and stands on level 1 again.
  EXPECT_EQ(it_resetcurlevelto1(tree), head);
  EXPECT_EQ(it_level(tree), 1);
  EXPECT_EQ(tree.point_counts(1), 1);
  EXPECT_EQ(chain(tree, 1), V{3});
  EXPECT_EQ(tree.current_node, nullptr);
}

TEST(IndexTreeLp, RecordsAndNodes) {
  const lp_state s(3, 4);
  lpdata r;
  lpdata_init(r, 2, s.basis, s.point, s.binv);
  EXPECT_EQ(r.dimension, 2);
  EXPECT_EQ(values(r.basis_indices), (V{4, 5}));
  EXPECT_EQ(values(r.point), (std::vector<double>{4.0, 4.5}));
  EXPECT_EQ(values(r.basis_inverse), values(matrix(0, 0, {{400.0, 401.0}, {403.0, 404.0}})));
  EXPECT_THROW(lpdata_init(r, 4, s.basis, s.point, s.binv), constraint_error);
  indexnode n;
  n.next = &n;
  indexnode_init(n, 9, &r);
  EXPECT_EQ(n.point_index, 9);
  EXPECT_EQ(n.lp_data, &r);
  EXPECT_EQ(n.next, nullptr);
  lppl l;
  lppl_init(l, &r, &l);
  EXPECT_EQ(l.data, &r);
  EXPECT_EQ(l.next, &l);
  EXPECT_EQ(clear(new indexnode), nullptr);
  EXPECT_EQ(clear(new lpdata), nullptr);
  EXPECT_EQ(clear(new lppl), nullptr);
  array_of_lppl a(0, 2);
  a(1) = new lppl;
  clear(a);
  EXPECT_EQ(a(1), nullptr);
}

// Released nodes and records are handed out again, a record only for its
// own dimension and with the new contents; a tree built and filled again in
// the same way allocates no node and no record.
TEST(IndexTreeLp, ReleasedNodesAndRecordsAreTakenAgain) {
  const lp_state s(3, 1), t(3, 2), u(2, 3);
  lpdata* first = new_lpdata(3, s.basis, s.point, s.binv);
  const double* arrays = first->basis_inverse.data();
  clear(first);
  // A record of another dimension is not the one released.
  lpdata* other = new_lpdata(2, u.basis, u.point, u.binv);
  EXPECT_NE(other, first);
  EXPECT_EQ(other->dimension, 2);
  EXPECT_EQ(values(other->point), values(u.point));
  indexnode* node = new_indexnode(7, nullptr);
  lppl* list = new_lppl(nullptr, nullptr);
  clear(node);
  clear(list);
  {
    quellix_test::counting_scope scope;
    lpdata* again = new_lpdata(3, t.basis, t.point, t.binv);
    EXPECT_EQ(new_indexnode(8, again), node);
    EXPECT_EQ(new_lppl(again, nullptr), list);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->dimension, 3);
    EXPECT_EQ(again->basis_inverse.data(), arrays);
    EXPECT_EQ(values(again->basis_inverse), values(t.binv));
    EXPECT_EQ(values(again->basis_indices), values(t.basis));
    EXPECT_EQ(values(again->point), values(t.point));
    EXPECT_EQ(node->point_index, 8);
    EXPECT_EQ(node->lp_data, again);
    EXPECT_EQ(node->next, nullptr);
    EXPECT_EQ(list->data, again);
    EXPECT_EQ(list->next, nullptr);
    clear(node);
    clear(list);
    clear(again);
  }
  clear(other);
  // The candidates and records of two levels, counted apart from the
  // tree's vectors and the nodes that link_level1 makes with new.
  auto fill = [&](it_lp& tree) {
    it_lp_init(tree, 2, ivector(0, {2, 1}));
    link_level1(tree, 0, {1, 2});
    quellix_test::counting_scope scope;
    EXPECT_TRUE(it_nextlevel(tree));
    for (integer p : {30, 31, 32}) add2(tree, p, u);
    EXPECT_TRUE(it_nextlevel(tree));
    add2(tree, 40, u);
    add2(tree, 41, u);
    it_stepback(tree);
    EXPECT_TRUE(it_nextlevel(tree));
    add2(tree, 42, u);
    return scope.count();
  };
  {
    it_lp tree;
    fill(tree);
  }
  it_lp tree;
  EXPECT_EQ(fill(tree), 0u);
  EXPECT_EQ(candidates(tree, 3), V{42});
}

// Adding at a level whose dimension differs from its records is refused.
TEST(IndexTreeLp, ARecordOfAnotherDimensionIsRefused) {
  it_lp tree;
  it_lp_init(tree, 1, ivector(0, {2}));
  link_level1(tree, 0, {1, 2, 3});
  ASSERT_TRUE(it_nextlevel(tree));
  add2(tree, 5, lp_state(2, 1));
  it_stepback(tree);
  ASSERT_TRUE(it_nextlevel(tree));
  EXPECT_THROW(add2(tree, 6, lp_state(3, 1)), constraint_error);
}

}  // namespace test_index_tree_lp

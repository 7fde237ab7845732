// Trees of derivative operators: their shape with sharing, keys in
// depth-first pre-order, the searches and counts, the stack of derivative
// vectors and the release of trees.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "newton/standard_evaluate_deflation.hpp"

namespace test_standard_evaluate_deflation {

using namespace quellix;
namespace sed = quellix::standard_evaluate_deflation;
using natural_vector = standard_natural_vectors::vector;

// Checks how trees of derivative operators are built, numbered, searched and released, without
// evaluating a matrix. A node stands for an operator d applied to A(m), and a place among its
// children either owns a subtree, names by key a node that exists already, or is zero. The helpers
// turn nodes into text such as "d(1,0,0)A(1)" and walk the owned links, so that whole trees can be
// compared with short tables. The remaining tests cover the list of nodes and the bounded stack of
// derivative vectors.
std::string operator_text(const sed::eval_tree& t) {
  std::string s = "d(";
  for (integer i = 0; i <= t.k; ++i) s += (i > 0 ? "," : "") + std::to_string(t.d(i));
  return s + ")A(" + std::to_string(t.m) + ")";
}

// key -> "operator: places", a place written as its key, "shared k" or
// "zero".
std::map<integer, std::string> describe(const sed::eval_tree& root) {
  std::map<integer, std::string> r;
  // The lambda calls itself by its captured name, which is why it is a std::function and not auto.
  std::function<void(const sed::eval_tree&)> walk = [&](const sed::eval_tree& t) {
    std::string s = operator_text(t) + ":";
    // Leaves have m = 0 and are described without looking at their children.
    if (t.m > 0)
      for (integer i = 0; i <= t.m; ++i) {
        if (t.children(i)) {
          s += " " + std::to_string(t.child_keys(i));
          walk(*t.children(i));
        } else if (t.child_keys(i) >= 0) {
          // A null link with a key of at least 0 refers to a node owned elsewhere in the tree;
          // with a negative key the derivative is zero.
          s += " shared " + std::to_string(t.child_keys(i));
        } else {
          s += " zero";
        }
      }
    // Stored under its key, so two nodes with the same key would leave one entry too few and the
    // comparison would fail.
    r[t.key] = s;
  };
  walk(root);
  return r;
}

// Calls f on a node before its descendants. Shared places hold null links, so a shared node is
// visited just once, at its owner.
void for_each_node(const sed::eval_tree& t, const std::function<void(const sed::eval_tree&)>& f) {
  f(t);
  if (t.m > 0)
    for (const auto& c : t.children)
      if (c) for_each_node(*c, f);
}

TEST(evaluation_trees, level_zero_is_one_leaf) {
  const sed::link_to_eval_tree t = sed::create(0);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->key, 0);
  EXPECT_EQ(t->m, 0);
  EXPECT_TRUE(sed::is_leaf(*t));
  EXPECT_EQ(sed::node_count(*t), 1);
  EXPECT_THROW(sed::create(-1), constraint_error);
}

TEST(evaluation_trees, one_and_two_levels) {
  const sed::link_to_eval_tree t1 = sed::create(1);
  EXPECT_EQ(describe(*t1), (std::map<integer, std::string>{
                               {0, "d(0,0)A(1): 1 2"}, {1, "d(0,0)A(0):"}, {2, "d(1,0)A(0):"}}));
  const sed::link_to_eval_tree t2 = sed::create(2);
  // Node 4 reuses node 3 for its first place, since d(1,0,0)A(0) was already made under node 1.
  // Node 6 starts with a zero place because A(0) does not depend on the multipliers of level 1.
  EXPECT_EQ(describe(*t2), (std::map<integer, std::string>{{0, "d(0,0,0)A(2): 1 4 6"},
                                                           {1, "d(0,0,0)A(1): 2 3"},
                                                           {2, "d(0,0,0)A(0):"},
                                                           {3, "d(1,0,0)A(0):"},
                                                           {4, "d(1,0,0)A(1): shared 3 5"},
                                                           {5, "d(2,0,0)A(0):"},
                                                           {6, "d(0,1,0)A(1): zero shared 3"}}));
}

TEST(evaluation_trees, sizes_with_sharing) {
  const natural expected[] = {3, 7, 14, 26, 46, 79, 133};
  for (integer k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    sed::link_to_eval_tree t = sed::create(k);
    EXPECT_EQ(sed::node_count(*t), expected[k - 1]);
    // Equal counts mean that no operator occurs in two nodes: sharing has removed the repeats.
    EXPECT_EQ(sed::different_node_count(*t), expected[k - 1]);
    // Keys 0..count-1 in pre-order, leaves exactly at level 0, depth + m = k.
    std::vector<integer> keys;
    std::function<void(const sed::eval_tree&, integer)> walk = [&](const sed::eval_tree& n,
                                                                   integer depth) {
      keys.push_back(n.key);
      EXPECT_EQ(depth + n.m, k);
      EXPECT_EQ(sed::is_leaf(n), n.m == 0);
      for (integer i = 0; i <= n.m && n.m > 0; ++i) {
        if (n.children(i)) {
          walk(*n.children(i), depth + 1);
        } else if (n.child_keys(i) >= 0) {
          // A shared place points back to a node numbered earlier, so a walk in key order has met
          // that node already.
          EXPECT_LT(n.child_keys(i), n.key);
        }
      }
    };
    walk(*t, 0);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], static_cast<integer>(i));
    sed::clear(t);
    EXPECT_FALSE(t);
  }
}

TEST(evaluation_trees, searches_by_operator_and_key) {
  const sed::link_to_eval_tree t = sed::create(3);
  for_each_node(*t, [&](const sed::eval_tree& n) {
    SCOPED_TRACE(operator_text(n));
    EXPECT_EQ(sed::key_in(*t, n.d, n.m, n.key), n.key);
    // The last argument bounds the keys considered. With a generous bound the same key comes back,
    // so the operator has no second node; with a bound one below the key the search fails.
    EXPECT_EQ(sed::key_in(*t, n.d, n.m, 1000), n.key);
    EXPECT_EQ(sed::key_in(*t, n.d, n.m, n.key - 1), -1);
    EXPECT_TRUE(sed::is_in(*t, n.d, n.m));
    EXPECT_EQ(sed::look_up(t, n.key).get(), &n);
  });
  natural_vector absent(0, 3);
  // In the tree for k = 3, A(1) sits at depth 2, which leaves no room for three derivatives.
  absent(0) = 3;
  EXPECT_EQ(sed::key_in(*t, absent, 1, 1000), -1);
  EXPECT_FALSE(sed::is_in(*t, absent, 1));
  // The tree has 14 nodes with keys 0 to 13, so 14 is the first key that does not occur.
  EXPECT_FALSE(sed::look_up(t, 14));
  // All zeros at level 3 describe the root, but the range 0..2 differs from the root's 0..3, and
  // that alone prevents a match.
  natural_vector other_range(0, 2);
  EXPECT_EQ(sed::key_in(*t, other_range, 3, 1000), -1);
}

TEST(evaluation_trees, lookup_gives_the_value_link_and_a_copy_of_d) {
  const sed::link_to_eval_tree t = sed::create(2);
  const sed::link_to_eval_tree n5 = sed::look_up(t, 5);
  ASSERT_TRUE(n5);
  n5->value = std::make_shared<standard_complex_matrices::matrix>(1, 1, 1, 1);
  standard_complex_matrices::link_to_matrix value;
  standard_natural_vectors::link_to_vector dv;
  sed::lookup(t, 5, value, dv);
  EXPECT_EQ(value.get(), n5->value.get());
  ASSERT_TRUE(dv);
  // The vector is a copy at another address, while the matrix above is the very object held by the
  // node.
  EXPECT_NE(dv.get(), &n5->d);
  EXPECT_TRUE(standard_natural_vectors::equal(*dv, n5->d));
  EXPECT_EQ((*dv)(0), 2);
  // A failed search has to reset both results, which still hold those of key 5 here.
  sed::lookup(t, 99, value, dv);
  EXPECT_FALSE(value);
  EXPECT_FALSE(dv);
}

TEST(evaluation_trees, key_in_a_node_list_looks_at_count_nodes) {
  sed::node_list nodes, last;
  for (integer k = 0; k < 3; ++k) {
    auto n = std::make_shared<sed::eval_tree>(2, 0);
    n->key = k;
    n->d(0) = k;
    generic_lists::append(nodes, last, n);
  }
  natural_vector d(0, 2);
  d(0) = 2;
  EXPECT_EQ(sed::key_in(nodes, d, 0, 3), 2);
  // The node wanted is the third in the list, so looking at two nodes does not reach it.
  EXPECT_EQ(sed::key_in(nodes, d, 0, 2), -1);
  d(0) = 0;
  EXPECT_EQ(sed::key_in(nodes, d, 0, 0), 0) << "at least one node is examined";
  EXPECT_EQ(sed::key_in(nodes, d, 1, 3), -1);
  sed::clear(nodes);
  EXPECT_TRUE(sed::list_of_nodes::is_null(nodes));
}

TEST(evaluation_trees, stack_of_derivative_vectors_without_repeats) {
  standard_natural_vecvecs::vecvec stack(1, 2);
  standard_integer_vectors::vector orders(1, 2);
  integer top = 0;
  natural_vector a(0, 1), b(0, 1);
  b(1) = 1;
  // Starts as true, so the first check proves that the call sets it.
  bool found = true;
  sed::update_stack(stack, orders, top, a, 1, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(top, 1);
  sed::update_stack(stack, orders, top, a, 1, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(top, 1);
  // Entries are pairs of vector and order: the same vector with order 2 is new and takes the
  // second and last place.
  sed::update_stack(stack, orders, top, a, 2, found);  // another order
  EXPECT_FALSE(found);
  EXPECT_EQ(top, 2);
  EXPECT_EQ(orders(2), 2);
  // A new pair on a full stack is refused, and top keeps its value.
  EXPECT_THROW(sed::update_stack(stack, orders, top, b, 1, found), constraint_error);
  EXPECT_EQ(top, 2);
}

}  // namespace test_standard_evaluate_deflation

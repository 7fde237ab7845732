#include <gtest/gtest.h>

#include <memory>

#include "vectors/standard_complex_nesvecs.hpp"

namespace test_standard_complex_nesvecs {

using namespace quellix;
using namespace quellix::standard_complex_nesvecs;
using standard_complex_numbers::complex_number;

// A depth-1 nested vector indexed first..first+2 holding k, k+1, k+2 (+ i).
link_to_nesvec leaf(integer first, double k) {
  auto r = std::make_shared<nesvec>(1, first, first + 2);
  for (integer i = 0; i < 3; ++i) r->v()(first + i) = complex_number{k + i, 1.0};
  return r;
}

// Depth 2, indexed 1..2, with two leaves.
link_to_nesvec two_leaves() {
  auto r = std::make_shared<nesvec>(2, 1, 2);
  r->w()(1) = leaf(0, 1.0);
  r->w()(2) = leaf(0, 10.0);
  return r;
}

TEST(Nesvecs, MadeWithTheirDepthAndBounds) {
  nesvec empty(1, 1, 0);
  EXPECT_EQ(empty.n(), 1);
  EXPECT_EQ(empty.v().length(), 0);
  EXPECT_THROW(empty.w(), constraint_error);

  nesvec tree(3, -1, 1);
  EXPECT_EQ(tree.w().first(), -1);
  EXPECT_EQ(tree.w().last(), 1);
  for (const auto& entry : tree.w()) EXPECT_EQ(entry, nullptr);
  EXPECT_THROW(tree.v(), constraint_error);

  EXPECT_THROW(nesvec(0, 1, 2), constraint_error);
  EXPECT_THROW(nesvec(-1, 1, 2), constraint_error);
}

TEST(Nesvecs, CopyOfALinkCopiesEveryLevel) {
  const link_to_nesvec v = two_leaves();
  link_to_nesvec w;
  copy(v, w);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w, v);
  EXPECT_EQ(w->n(), 2);
  ASSERT_NE(w->w()(1), v->w()(1));  // new children, not shared ones
  EXPECT_EQ(w->w()(2)->v()(1).re, 11.0);
  v->w()(2)->v()(1) = complex_number{-5.0, 0.0};
  EXPECT_EQ(w->w()(2)->v()(1).re, 11.0);

  // a null source leaves the target as it was
  link_to_nesvec none;
  copy(none, w);
  EXPECT_EQ(w->w()(1)->v()(0).re, 1.0);

  // the former target stays valid for another holder
  const link_to_nesvec kept = w;
  copy(v, w);
  EXPECT_NE(kept, w);
  EXPECT_EQ(kept->w()(2)->v()(1).re, 11.0);

  copy(w, w);  // onto itself: a fresh copy of the same values
  EXPECT_EQ(w->w()(2)->v()(1).re, -5.0);
}

TEST(Nesvecs, CopyOfRecordsAndArrays) {
  const link_to_nesvec v = two_leaves();
  nesvec w(2, 1, 2);
  copy(*v, w);
  EXPECT_EQ(w.w()(1)->v()(2).re, 3.0);
  nesvec wrong(2, 1, 3);
  EXPECT_THROW(copy(*v, wrong), constraint_error);
  nesvec deeper(3, 1, 2);
  EXPECT_THROW(copy(*v, deeper), constraint_error);

  // depth 1: the entries of the vector
  nesvec single(1, 0, 2);
  copy(*leaf(0, 7.0), single);
  EXPECT_EQ(single.v()(2).re, 9.0);

  // arrays: a null entry of v leaves the entry of w
  array_of_nesvecs a(1, 2), b(1, 2);
  a(1) = leaf(0, 4.0);
  b(2) = leaf(5, 0.0);
  copy(a, b);
  EXPECT_EQ(b(1)->v()(0).re, 4.0);
  EXPECT_NE(b(1), a(1));
  EXPECT_EQ(b(2)->a(), 5);
  array_of_nesvecs c(2, 3);
  EXPECT_THROW(copy(a, c), constraint_error);
}

TEST(Nesvecs, ClearReleasesTheLevelsBelow) {
  link_to_nesvec v = two_leaves();
  const std::weak_ptr<nesvec> child = v->w()(1);
  const std::weak_ptr<nesvec> root = v;
  clear(v);
  EXPECT_EQ(v, nullptr);
  EXPECT_TRUE(child.expired());
  EXPECT_TRUE(root.expired());
  clear(v);  // null: nothing
  EXPECT_EQ(v, nullptr);

  // a record of depth 2 or more loses its children; depth 1 stays as it is
  nesvec tree(2, 1, 2);
  tree.w()(2) = leaf(0, 1.0);
  clear(tree);
  EXPECT_EQ(tree.w()(2), nullptr);
  nesvec single(1, 0, 2);
  copy(*leaf(0, 3.0), single);
  clear(single);
  EXPECT_EQ(single.v()(1).re, 4.0);

  // a child another holder points to stays valid
  link_to_nesvec w = two_leaves();
  const link_to_nesvec shared_child = w->w()(2);
  clear(w);
  EXPECT_EQ(shared_child->v()(0).re, 10.0);

  array_of_nesvecs a(0, 1);
  a(0) = leaf(0, 1.0);
  clear(a);
  EXPECT_EQ(a(0), nullptr);
  EXPECT_EQ(a.first(), 0);
}

}  // namespace test_standard_complex_nesvecs

/*
 * Checks reading, writing, searching and clearing of trees whose nodes hold an integer vector and
 * an optional link to a subtree of shorter vectors. Trees are built from text by read_tree or node
 * by node by push, and are mostly compared through the string that shape makes of them. Both ways
 * put a new node in front, so a level lists its nodes in the reverse of the order in which they
 * came. The reader can hold a line over from one call to the next, which is why the tests that
 * read call initialise before they open their text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../polyhedral_test_helpers.hpp"
#include "../tree_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "numbers/text_files.hpp"
#include "polyhedral/polytopes/trees_of_vectors.hpp"
#include "polyhedral/polytopes/trees_of_vectors_io.hpp"

namespace test_trees_of_vectors {

using namespace quellix_test;
namespace tv = quellix::trees_of_vectors;
namespace tio = quellix::trees_of_vectors_io;
namespace tl = quellix::trees_of_vectors::link_to_vector_trees;
namespace tf = quellix::text_files;
using tree = tv::tree_of_vectors;

// t is taken by value and serves as the starting tree: nodes read are put in front of it and the
// result is returned, so the caller's variable is not reassigned.
tree read_tree(const std::string& text, integer n, tree t = tree()) {
  tio::initialise();
  tf::file_type f;
  tf::open_string(f, text);
  tio::get(f, n, t);
  return t;
}

void push(tree& t, const point& d, tv::link_to_tree_of_vectors sub = nullptr) {
  tl::construct(tv::node{std::make_shared<ivector>(vec(d)), std::move(sub)}, t);
}

TEST(TreesOfVectors, ReadingPutsEveryNodeInFront) {
  EXPECT_EQ(shape(read_tree("1 0\n0 1\n\n", 2)), "([0,1] [1,0])");
  // The number of entries on a line decides its level. The two lines of length 2 go into the
  // subtree of (1, 0, 0) before them, and the next line of length 3 returns to the top level.
  const tree t = read_tree("1 0 0\n1 0\n0 1\n0 1 0\n\n", 3);
  EXPECT_EQ(shape(t), "([0,1,0] [1,0,0]([0,1] [1,0]))");
  EXPECT_EQ(tl::head_of(t).ltv, nullptr);  // no subtree: a null link
  EXPECT_EQ(tl::length_of(t), 2u);
}

TEST(TreesOfVectors, AnEmptyTextLeavesTheTreeAsGiven) {
  tree given;
  push(given, {7, 7});
  // A blank first line ends the reading at once, so the 1 0 after it is not taken; a line of
  // spaces counts as blank.
  for (const std::string text : {"", "\n1 0\n", "   \n"}) {
    SCOPED_TRACE("text \"" + text + "\"");
    const tree t = read_tree(text, 2, given);
    EXPECT_EQ(t, given);
    EXPECT_EQ(shape(t), "([7,7])");
  }
  // The nodes read go in front of the tree given.
  EXPECT_EQ(shape(read_tree("1 2\n", 2, given)), "([1,2] [7,7])");
}

TEST(TreesOfVectors, ALongLineIsReadWhole) {
  std::string line;
  point expected;
  for (integer i = 1; i <= 25; ++i) {
    // The values run from -29 to 595, which mixes signs and widths over 25 entries.
    line += ' ' + std::to_string(i * i - 30);
    expected.push_back(i * i - 30);
  }
  const tree t = read_tree(line + "\n\n", 25);
  ASSERT_EQ(tl::length_of(t), 1u);
  EXPECT_EQ(entries(*tl::head_of(t).d), expected);
}

TEST(TreesOfVectors, APendingLineIsSeenByTheNextCall) {
  tio::initialise();
  tf::file_type f;
  tf::open_string(f, "0 1\n1 0 0\n\n");
  tree two, three;
  tio::get(f, 2, two);
  tio::get(f, 3, three);
  EXPECT_EQ(shape(two), "([0,1])");
  EXPECT_EQ(shape(three), "([1,0,0])");
}

TEST(TreesOfVectors, BadTextRaisesAndLeavesNoLinePending) {
  tio::initialise();
  tf::file_type f;
  tf::open_string(f, "1 x\n");
  tree t;
  EXPECT_THROW(tio::get(f, 2, t), quellix::data_error);
  tf::file_type g;
  tf::open_string(g, "3 4\n");
  // There is no initialise between the two reads: after the error the reader itself must start
  // afresh with the line of g.
  tio::get(g, 2, t);
  EXPECT_EQ(shape(t), "([3,4])");
}

TEST(TreesOfVectors, WritingAndReadingBackReversesEveryLevel) {
  tree t;
  auto sub = std::make_shared<tree>();
  push(*sub, {1, 0});
  push(*sub, {0, 1});
  push(t, {1, 0, 0}, sub);
  push(t, {0, 1, 0});
  tf::file_type f;
  tf::create_string(f);
  tio::put(f, t);
  // Each node is written before its subtree, and one blank line closes the whole tree. Reading
  // this text back puts each later line in front, which reverses both levels.
  EXPECT_EQ(f.text(), " 0 1 0\n 1 0 0\n 0 1\n 1 0\n\n");
  EXPECT_EQ(shape(read_tree(f.text(), 3)), "([1,0,0]([1,0] [0,1]) [0,1,0])");
  tf::file_type out;
  tf::create_string(out);
  {
    // The redirection lasts for this block only, so it has ended before the text of out is
    // examined. The put without a file writes one line end more than the put to a file.
    tf::redirect_output to(out);
    tio::put(t);
  }
  EXPECT_EQ(out.text(), f.text() + "\n");
}

TEST(TreesOfVectors, IsInSearchesTheTopLevelOnly) {
  const tree t = read_tree("1 0 0\n1 0\n0 1\n0 1 0\n\n", 3);
  EXPECT_TRUE(tv::is_in(t, vec({1, 0, 0})));
  EXPECT_TRUE(tv::is_in(t, vec({0, 1, 0})));
  EXPECT_FALSE(tv::is_in(t, vec({0, 0, 1})));
  EXPECT_FALSE(tv::is_in(t, vec({1, 0})));  // only in a subtree
  // The entries agree but the range starts at 0 instead of 1, and vectors with different ranges do
  // not count as equal.
  EXPECT_FALSE(tv::is_in(t, vec_from(0, {1, 0, 0})));
  EXPECT_FALSE(tv::is_in(t, tv::link_to_vector()));
  EXPECT_TRUE(tv::is_in(t, std::make_shared<ivector>(vec({0, 1, 0}))));
}

TEST(TreesOfVectors, ClearReleasesEveryLevel) {
  auto t = std::make_shared<tree>(read_tree("1 0 0\n1 0\n1\n0 1\n0 1 0\n\n", 3));
  // top and deeper are copies of nodes that share the subtree links, so the subtrees can still be
  // examined after the tree is cleared. The tail is taken because (1, 0, 0), read first, stands
  // second.
  const tv::node top = tl::head_of(tl::tail_of(*t));
  ASSERT_NE(top.ltv, nullptr);
  const tv::node deeper = tl::head_of(tl::tail_of(*top.ltv));
  ASSERT_NE(deeper.ltv, nullptr);
  EXPECT_EQ(shape(*deeper.ltv), "([1])");
  tv::link_to_tree_of_vectors link = t;
  // Only the link passed in becomes null. t still holds the same tree object and must find it
  // emptied.
  tv::clear(link);
  EXPECT_EQ(link, nullptr);
  EXPECT_TRUE(tl::is_null(*t));
  EXPECT_TRUE(tl::is_null(*top.ltv));  // the subtree's holders see it empty
  EXPECT_TRUE(tl::is_null(*deeper.ltv));
  tv::link_to_tree_of_vectors none;
  tv::clear(none);
  EXPECT_EQ(none, nullptr);
  tv::node nd = top;
  tv::clear(nd);
  EXPECT_EQ(nd.d, nullptr);
  EXPECT_EQ(nd.ltv, nullptr);
  EXPECT_THROW(tl::head_of(tree()), tl::list_is_null);
}

}  // namespace test_trees_of_vectors

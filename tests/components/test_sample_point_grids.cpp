// Sample grids: grown at their end from arrays and by sampling, turned into
// arrays, compared by their lists, and cleared with or without their lists.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "components/sample_point_grids.hpp"
#include "sample_list_fixture.hpp"

namespace test_sample_point_grids {

using namespace witness_sets_for_tests;
namespace sp = sample_points;
namespace spg = sample_point_grids;

using SamplePointGrids = SampleLists;
using grid_site = spg::lists_of_standard_sample_lists::instance;

// The first free node of the standard grids' pool.
const void* pool_head() {
  // The tests merely compare this address before and after a call: a clear that gave a node back
  // would put it at the head and change the result.
  return generic_lists::detail::pool_of<grid_site::item, grid_site::list::site_type>.free_list;
}

TEST_F(SamplePointGrids, TheEmptyGridAndEmptyAdditions) {
  spg::standard_sample_grid grid, last;
  const spl::array_of_standard_sample_lists a = spg::create(grid);
  EXPECT_EQ(a.first(), 1);
  EXPECT_EQ(a.last(), 0);
  EXPECT_EQ(spg::length_of(grid), 0);
  // Clearing a null grid has no nodes to return, so the head of the pool has to be the same before
  // and after both clears.
  const void* pool = pool_head();
  spg::shallow_clear(grid);
  spg::deep_clear(grid);
  EXPECT_TRUE(spg::is_null(grid));
  EXPECT_EQ(pool_head(), pool);
  // An empty index range, or no samples to draw from, adds nothing.
  spg::append(grid, last, witness);
  const spg::standard_sample_grid first_last = last;
  // The index range 4 to 3 is empty. Neither this call nor the next may move the last pointer,
  // since later appends continue from it.
  spg::create(spl::array_of_standard_sample_lists(4, 3), grid, last);
  spg::sample(spl::standard_sample_list{}, 2, grid, last);
  EXPECT_EQ(spg::length_of(grid), 1);
  EXPECT_EQ(last, first_last);
  // Three samples with m = 0: three nodes, each with an empty list.
  spl::standard_sample_list three, three_last;
  // Copies the two witness samples into nodes of its own and then repeats the head, which makes
  // three samples without changing the witness list.
  spl::concat(three, three_last, witness);
  spl::append(three, three_last, spl::head_of(witness));
  spg::sample(three, 0, grid, last);
  ASSERT_EQ(spg::length_of(grid), 4);
  // The tail skips the first node, which holds the witness list appended above.
  for (const auto& samples : items(spg::tail_of(grid))) EXPECT_TRUE(spl::is_null(samples));
  // Shallow, because the first node refers to the witness list, which the fixture still uses.
  spg::shallow_clear(grid);
  spl::shallow_clear(three);
}

TEST_F(SamplePointGrids, GridsAndArraysShareTheirListsAndCompareThemByReference) {
  spl::standard_sample_list other = spl::create(sols, slices_of(second_slice()));
  // Built from the same solutions and slices as the other list but with its own nodes, so a
  // comparison by content could not tell them apart, while one by reference must.
  spl::standard_sample_list lookalike = spl::create(sols, slices_of(second_slice()));
  spg::standard_sample_grid grid, last;
  spg::append(grid, last, witness);
  // A null list in the middle must keep its place in the array instead of being dropped or ending
  // the copy.
  spg::append(grid, last, spl::standard_sample_list{});
  spg::append(grid, last, other);
  const spl::array_of_standard_sample_lists a = spg::create(grid);
  ASSERT_EQ(a.first(), 1);
  ASSERT_EQ(a.last(), 3);
  EXPECT_EQ(a(1), witness);
  EXPECT_TRUE(spl::is_null(a(2)));
  EXPECT_EQ(a(3), other);
  spg::standard_sample_grid back, back_last;
  spg::create(a, back, back_last);
  EXPECT_NE(back, grid);  // nodes of its own
  EXPECT_TRUE(spg::is_equal(back, grid));
  spg::standard_sample_grid look, look_last;
  spg::append(look, look_last, witness);
  spg::append(look, look_last, spl::standard_sample_list{});
  spg::append(look, look_last, lookalike);
  EXPECT_FALSE(spg::is_equal(look, grid));
  // After a shallow clear the lists are intact and fit into another grid.
  spg::shallow_clear(back);
  spg::shallow_clear(look);
  EXPECT_EQ(spl::length_of(other), 2);
  spg::standard_sample_grid again, again_last;
  spg::create(a, again, again_last);
  EXPECT_TRUE(spg::is_equal(again, grid));
  spg::shallow_clear(again);
  // A deep clear frees the samples no one else holds.
  const std::weak_ptr<sp::standard_sample_rep> watch = spl::head_of(other);
  spg::deep_clear(grid);
  EXPECT_TRUE(spg::is_null(grid));
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(spl::is_null(witness));  // the handle stays; its nodes are gone
  // The grid's deep clear also released the nodes of the witness list. The handle is emptied so
  // that nothing walks or clears them a second time.
  witness = {};
  spl::deep_clear(lookalike);
}

TEST_F(SamplePointGrids, ClearedNodesAreTakenAgainLastNodeFirst) {
  spg::standard_sample_grid grid, last;
  std::vector<const void*> nodes;
  for (int i = 0; i < 3; ++i) {
    spg::append(grid, last, witness);
    // The address of the item inside the node identifies the node, whatever list it holds.
    nodes.push_back(&spg::head_of(last));
  }
  spg::shallow_clear(grid);
  spg::standard_sample_grid next, next_last;
  // Clearing returns the nodes from first to last and the pool hands out the latest returned
  // first, so they come back in the order 2, 1, 0.
  for (int i = 2; i >= 0; --i) {
    spg::append(next, next_last, spl::standard_sample_list{});
    EXPECT_EQ(&spg::head_of(next_last), nodes[static_cast<std::size_t>(i)]);
  }
  spg::shallow_clear(next);
}

TEST_F(SamplePointGrids, AListHeldTwiceIsDeepClearedOnce) {
  spl::standard_sample_list l = spl::create(sols, slices_of(second_slice()));
  const std::weak_ptr<sp::standard_sample_rep> watch = spl::head_of(l);
  spg::standard_sample_grid grid, last;
  spg::append(grid, last, l);
  spg::append(grid, last, witness);
  // The repeat is not adjacent, so noticing it takes more than a comparison with the previous
  // node.
  spg::append(grid, last, l);
  spg::deep_clear(grid);
  EXPECT_TRUE(watch.expired());
  witness = {};
  spl::standard_sample_list a, a_last;
  std::vector<const void*> nodes;
  // The two cleared lists gave back four nodes. Six draws exceed that, so a node returned twice
  // would turn up here as a repeated address.
  for (int i = 0; i < 6; ++i) {
    spl::append(a, a_last, sp::standard_sample{});
    nodes.push_back(&spl::head_of(a_last));
  }
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (std::size_t j = i + 1; j < nodes.size(); ++j) EXPECT_NE(nodes[i], nodes[j]);
  spl::shallow_clear(a);
}

TEST_F(SamplePointGrids, SamplingGivesOneListOfMSamplesPerSample) {
  spg::standard_sample_grid grid, last;
  spg::sample(witness, 2, grid, last);
  ASSERT_EQ(spg::length_of(grid), 2);
  for (const auto& samples : items(grid)) {
    const std::vector<sp::standard_sample> row = items_of(samples);
    ASSERT_EQ(row.size(), 2U);
    // The slices are compared as pointers: the two samples drawn from one sample must not share a
    // slice.
    EXPECT_NE(sp::hyperplane_sections(row[0])(1), sp::hyperplane_sections(row[1])(1));
  }
  spg::deep_clear(grid);
  spg::multprec_sample_grid mgrid, mlast;
  spg::sample(witness, 1, mgrid, mlast);
  ASSERT_EQ(spg::length_of(mgrid), 2);
  EXPECT_EQ(spl::length_of(spg::head_of(mgrid)), 1);
  // Sampling into a multiprecision grid also yields standard samples, and each refined sample must
  // stay linked to its own.
  EXPECT_NE(sp::original(spl::head_of(spg::head_of(mgrid))), nullptr);
  const spl::array_of_multprec_sample_lists ma = spg::create(mgrid);
  EXPECT_EQ(ma.last(), 2);
  spg::deep_clear(mgrid);
}

}  // namespace test_sample_point_grids

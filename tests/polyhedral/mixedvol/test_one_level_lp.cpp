#include <gtest/gtest.h>

#include <vector>

#include "../../common/allocation_counting.hpp"
#include "../index_tree_helpers.hpp"
#include "polyhedral/mixedvol/one_level_lp.hpp"
#include "polyhedral/mixedvol/simplex_pivoting.hpp"

namespace test_one_level_lp {

using namespace quellix;
using namespace quellix::one_level_lp;
using namespace quellix::index_tree_test;
using V = std::vector<integer>;

// The state of a program: basis list, point and basis inverse.
struct state {
  ivector basis;
  fvector x;
  matrix binv;
};

// A tree standing on a fresh level 2, below a level 1 that can be left
// twice more.
void at_level2(it_lp& tree) {
  it_lp_init(tree, 1, ivector(0, {2}));
  link_level1(tree, 0, {1, 2, 3});
  ASSERT_TRUE(it_nextlevel(tree));
}

// The polygon x0 >= 0, x1 >= 0, x0 + x1 <= 1, x0 <= 3/4, cut by
// x1 - x0 <= 1/2 (row 5), with the rows 4 (x1 - x0 <= 2) and 6
// (-x0 <= 1/2) that never become active; the candidates are the rows 2..6.
// From the vertex (0, 0) with the rows 0 and 1 in the basis, the first
// program (maximise x0 + x1, ties to the first position) walks through
// (3/4, 0) to (3/4, 1/4) and ends with the rows 3 and 2 in the basis. The
// test of row 4 (maximise x1 - x0) walks along x0 + x1 = 1 until row 5
// enters at (1/4, 3/4); the test of row 6 (minimise x0) walks along row 5
// until row 0 enters at (0, 1/2).
const matrix polygon(0, 0,
                     {{-1.0, 0.0, 0.0},
                      {0.0, -1.0, 0.0},
                      {1.0, 1.0, 1.0},
                      {1.0, 0.0, 0.75},
                      {-1.0, 1.0, 2.0},
                      {-1.0, 1.0, 0.5},
                      {-1.0, 0.0, 0.5}});

state polygon_start() {
  return {ivector(0, {0, 1}), fvector(0, {0.0, 0.0}), matrix(0, 0, {{-1.0, 0.0}, {0.0, -1.0}})};
}

void expect_record(const lpdata* r, const V& basis, const fvector& x, const matrix& binv) {
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(values(r->basis_indices), basis);
  EXPECT_EQ(values(r->point), values(x));
  EXPECT_EQ(values(r->basis_inverse), values(binv));
}

TEST(OneLevelLp, FirstProgramThenTestsOfTheUnmarkedRows) {
  it_lp tree;
  at_level2(tree);
  state s = polygon_start();
  ivector marks(0, 6);
  workspace work(2);
  one_level_lp::one_level_lp(2, 6, marks, 2, polygon, 2, s.x, s.binv, s.basis, tree, work);
  // Rows 2 and 3, held at the end of the first program, are marked and go
  // in as one batch; row 5 enters while row 4 is tested and is added with
  // its own record; row 0 enters during the test of row 6 and is neither
  // marked nor added; rows 4 and 6 are not found.
  EXPECT_EQ(values(marks), (V{0, 0, 1, 1, 0, 1, 0}));
  EXPECT_EQ(candidates(tree, 2), (V{2, 3, 5}));
  EXPECT_EQ(records(tree, 2), 2);
  const lpdata* batch = node_of(tree, 2, 2)->lp_data;
  EXPECT_EQ(node_of(tree, 2, 3)->lp_data, batch);
  expect_record(batch, {3, 2}, fvector(0, {0.75, 0.25}), matrix(0, 0, {{1.0, -1.0}, {0.0, 1.0}}));
  expect_record(node_of(tree, 2, 5)->lp_data, {5, 2}, fvector(0, {0.25, 0.75}),
                matrix(0, 0, {{-0.5, 0.5}, {0.5, 0.5}}));
  EXPECT_EQ(values(s.basis), (V{5, 0}));
  EXPECT_EQ(values(s.x), (std::vector<double>{0.0, 0.5}));
  EXPECT_EQ(values(s.binv), values(matrix(0, 0, {{0.0, 1.0}, {-1.0, -1.0}})));
}

// The same level solved again after the walk came back to it reuses the
// level's spare nodes and LP records: nothing is allocated.
TEST(OneLevelLp, TheSteadyStateAllocatesNothing) {
  it_lp tree;
  at_level2(tree);
  workspace work(2);
  state s = polygon_start();
  ivector marks(0, 6);
  one_level_lp::one_level_lp(2, 6, marks, 2, polygon, 2, s.x, s.binv, s.basis, tree, work);
  it_stepback(tree);
  ASSERT_TRUE(it_nextlevel(tree));
  s = polygon_start();
  ivector again(0, 6);
  {
    quellix_test::counting_scope scope;
    one_level_lp::one_level_lp(2, 6, again, 2, polygon, 2, s.x, s.binv, s.basis, tree, work);
    EXPECT_EQ(scope.count(), 0u);
  }
  EXPECT_EQ(values(again), values(marks));
  EXPECT_EQ(candidates(tree, 2), (V{2, 3, 5}));
  EXPECT_EQ(records(tree, 2), 2);
}

// Two rows that block the move from (0, 0) along x0 at the same step, in
// either order: the first program takes the earlier row, the tests the
// later one.
TEST(OneLevelLp, TiesAlongADirection) {
  const std::vector<double> one = {1.0, 0.0, 1.0}, two = {2.0, 0.0, 2.0};
  for (bool swapped : {false, true}) {
    const auto& r2 = swapped ? two : one;
    const auto& r3 = swapped ? one : two;
    const matrix a(
        0, 0, {{-1.0, 0.0, 0.0}, {0.0, -1.0, 0.0}, {r2[0], r2[1], r2[2]}, {r3[0], r3[1], r3[2]}});
    const fvector c(0, {-1.0, 0.0});
    const state start = {ivector(0, {0, 1}), fvector(0, {0.0, 0.0}),
                         matrix(0, 0, {{-1.0, 0.0}, {0.0, -1.0}})};
    state s = start;
    EXPECT_EQ(dnulp2_a(4, 2, a, 2, c, s.basis, s.x, s.binv), 2);
    EXPECT_EQ(values(s.basis), (V{2, 1})) << swapped;
    EXPECT_EQ(values(s.x), (std::vector<double>{1.0, 0.0}));
    for (bool all : {false, true}) {
      it_lp tree;
      at_level2(tree);
      s = start;
      ivector marks(0, 3);
      if (all)
        dlp1_1pts(4, 2, a, 2, c, 2, s.basis, s.x, s.binv, marks, tree);
      else
        dlp2_1pts(4, 2, a, 2, c, 2, s.basis, s.x, s.binv, marks, tree);
      EXPECT_EQ(values(s.basis), (V{3, 1})) << swapped << all;
      EXPECT_EQ(values(marks), (V{0, 0, 0, 1}));
      EXPECT_EQ(candidates(tree, 2), V{3});
    }
  }
}

TEST(OneLevelLp, UnboundedFirstProgramReportsTheStatusOfItsBasis) {
  // x >= 0 held by the one position; minimise -x.
  {
    const matrix a(0, 0, {{-1.0, 0.0}});
    state s = {ivector(0, {0}), fvector(0, {0.0}), matrix(0, 0, {{-1.0}})};
    integer status = 0;
    const std::string out = written_by(
        [&] { status = dnulp2_a(1, 1, a, 1, fvector(0, {-1.0}), s.basis, s.x, s.binv); });
    EXPECT_EQ(out, "dnulp2_a : LP unbounded\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(values(s.x), std::vector<double>{0.0});
  }
  // x0 >= 0 held by position 0, position 1 free; minimise -x1.
  {
    const matrix a(0, 0, {{-1.0, 0.0, 0.0}});
    state s = {ivector(0, {0, -1}), fvector(0, {0.0, 0.0}),
               matrix(0, 0, {{-1.0, 0.0}, {0.0, 1.0}})};
    integer status = 0;
    const std::string out = written_by([&] {
      status = dnulp2_a(1, 2, a, 2, fvector(0, {0.0, -1.0}), s.basis, s.x, s.binv);
    });
    EXPECT_EQ(out, "dnulp2_a : LP unbounded\n");
    EXPECT_EQ(status, -1);
    EXPECT_EQ(values(s.basis), (V{0, -1}));
  }
}

// A warm start that does not fit the matrix (row 0 held at a point where
// it is not active) leaves the first program without a blocking row; with
// one position free its status is -1, so row 1 is tested with positions
// that hold a row only and is not found. The test over all positions, from
// the same state, finds it.
TEST(OneLevelLp, NegativeStatusTestsOverHeldPositions) {
  const matrix a(0, 0, {{1.0, 1.0, 1.0}, {0.0, -1.0, 1.0}});
  it_lp tree;
  at_level2(tree);
  state s = {ivector(0, {0, -1}), fvector(0, {0.0, 0.0}), matrix(0, 0, {{1.0, 0.0}, {0.0, 1.0}})};
  ivector marks(0, 1);
  workspace work(3);
  const std::string out = written_by(
      [&] { one_level_lp::one_level_lp(0, 1, marks, 2, a, 2, s.x, s.binv, s.basis, tree, work); });
  EXPECT_EQ(out, "dnulp2_a : LP unbounded\n");
  EXPECT_EQ(values(marks), (V{1, 0}));
  EXPECT_EQ(candidates(tree, 2), V{0});
  dlp1_1pts(2, 2, a, 2, fvector(0, {0.0, 1.0}), 1, s.basis, s.x, s.binv, marks, tree);
  EXPECT_EQ(values(marks), (V{1, 1}));
  EXPECT_EQ(candidates(tree, 2), (V{0, 1}));
}

// The first program ends with its one position free (status 0): the row f
// is too flat to block, and row 1 has a delta of exactly -1.0E-06, which
// blocks in the tests only. No batch is added; row 1 is found by the test
// over all positions, row f is not found.
TEST(OneLevelLp, StatusZeroTestsOverAllPositions) {
  const matrix a(0, 0, {{1.0E-07, 1.0}, {-1.0E-06, 1.0E-06}});
  const state start = {ivector(0, {-1}), fvector(0, {0.0}), matrix(0, 0, {{1.0}})};
  state s = start;
  EXPECT_EQ(dnulp2_a(2, 1, a, 1, fvector(0, {-1.0E-07}), s.basis, s.x, s.binv), 0);
  {
    it_lp tree;
    at_level2(tree);
    ivector marks(0, 1);
    s = start;
    dlp2_1pts(2, 1, a, 1, fvector(0, {1.0E-06}), 1, s.basis, s.x, s.binv, marks, tree);
    EXPECT_EQ(values(marks), (V{0, 0}));
  }
  it_lp tree;
  at_level2(tree);
  ivector marks(0, 1);
  workspace work(1);
  s = start;
  one_level_lp::one_level_lp(0, 1, marks, 1, a, 1, s.x, s.binv, s.basis, tree, work);
  EXPECT_EQ(values(marks), (V{0, 1}));
  EXPECT_EQ(candidates(tree, 2), V{1});
  EXPECT_EQ(records(tree, 2), 1);
  EXPECT_EQ(values(s.basis), V{1});
}

TEST(OneLevelLp, AnUnboundedTestRaises) {
  // Row 0 (x0 >= 0) is held; the test of row 1 (maximise x0) has nothing
  // that blocks.
  const matrix a(0, 0, {{-1.0, 0.0}, {1.0, 5.0}});
  it_lp tree;
  at_level2(tree);
  state s = {ivector(0, {0}), fvector(0, {0.0}), matrix(0, 0, {{-1.0}})};
  ivector marks(0, 1);
  EXPECT_THROW(dlp1_1pts(1, 1, a, 1, fvector(0, {-1.0}), 1, s.basis, s.x, s.binv, marks, tree),
               simplex_pivoting::unbounded_lp);
}

TEST(OneLevelLp, Sort) {
  const std::vector<V> cases = {{}, {5}, {3, 1, 2}, {2, 2, 1, 2, 0}, {9, 8, 7, 6}, {1, 2, 3}};
  for (const V& c : cases) {
    ivector list(0, static_cast<integer>(c.size()));
    for (std::size_t i = 0; i < c.size(); ++i) list(static_cast<integer>(i)) = c[i];
    list(static_cast<integer>(c.size())) = -7;  // beyond n: left alone
    sort(static_cast<integer>(c.size()), list);
    V sorted = c;
    std::sort(sorted.begin(), sorted.end());
    sorted.push_back(-7);
    EXPECT_EQ(values(list), sorted);
  }
}

}  // namespace test_one_level_lp

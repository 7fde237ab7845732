/*
 * Exercises a stack of label vectors through pushing, popping, cursor moves and indexing, then the
 * linked cells it is built from. The stack tests first call cs_init, which fixes how many entries
 * a push copies, and read labels back through entries_of. A push or a pop leaves the cursor on the
 * top, while csi and cs_next move it, so in a walk each expectation depends on the calls before
 * it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "numbers/errors.hpp"
#include "polyhedral/mixedvol/cell_stack.hpp"

namespace test_cell_stack {

using namespace quellix;
using namespace quellix::cell_stack;
using ivector = standard_integer_vectors::vector;

// A null link is reported as a failure and read as no entries, so the test goes on without
// dereferencing it. Labels must be indexed from 0, whatever range the pushed vector had.
std::vector<integer> entries_of(const link_to_vector& v) {
  EXPECT_NE(v, nullptr);
  if (v == nullptr) return {};
  EXPECT_EQ(v->first(), 0);
  return std::vector<integer>(v->begin(), v->end());
}

TEST(CellStack, PushTwicePopOnce) {
  cellstack cs;
  cs_init(cs, 3);
  EXPECT_TRUE(cs_isempty(cs));
  cs_push(cs, ivector(0, {1, 2, 3}));
  cs_push(cs, ivector(0, {4, 5, 6}));
  EXPECT_EQ(cs_count(cs), 2);
  EXPECT_FALSE(cs_isempty(cs));
  EXPECT_EQ(entries_of(cs_cur(cs)), (std::vector<integer>{4, 5, 6}));
  cs_pop(cs);
  EXPECT_EQ(cs_count(cs), 1);
  EXPECT_EQ(entries_of(cs_cur(cs)), (std::vector<integer>{1, 2, 3}));
  cs_pop(cs);
  EXPECT_TRUE(cs_isempty(cs));
  EXPECT_EQ(cs.cursor, nullptr);
}

TEST(CellStack, PushCopiesTheFirstCellSizeEntriesFromTheFirstIndex) {
  cellstack cs;
  cs_init(cs, 3);
  ivector j(1, {7, 8, 9, 10});
  // Indices 1 to 3 of j land at 0 to 2 and the 10 is left out. Overwriting j afterwards shows that
  // the stack holds its own copy.
  cs_push(cs, j);
  j(1) = -1;
  j(2) = -2;
  EXPECT_EQ(entries_of(cs_cur(cs)), (std::vector<integer>{7, 8, 9}));
  EXPECT_EQ(cs_cur(cs)->last(), 2);
  // A vector shorter than the cell size is refused, the stack unchanged.
  EXPECT_THROW(cs_push(cs, ivector(0, {1, 2})), constraint_error);
  EXPECT_EQ(cs_count(cs), 1);
}

TEST(CellStack, WalkWithoutConsuming) {
  cellstack cs;
  cs_init(cs, 1);
  for (integer k = 1; k <= 3; ++k) cs_push(cs, ivector(0, {k}));
  // csi counts from the top: after pushing 1, 2, 3, index 0 gives 3 and index 2 gives 1.
  EXPECT_EQ(entries_of(csi(cs, 0)), std::vector<integer>{3});
  EXPECT_EQ(entries_of(csi(cs, 2)), std::vector<integer>{1});
  // Out of range: null, the cursor stays at the bottom entry.
  EXPECT_EQ(csi(cs, 3), nullptr);
  EXPECT_EQ(csi(cs, -1), nullptr);
  EXPECT_EQ(entries_of(cs_cur(cs)), std::vector<integer>{1});
  EXPECT_FALSE(cs_next(cs));
  EXPECT_EQ(entries_of(cs_cur(cs)), std::vector<integer>{1});
  cs_top(cs);
  EXPECT_TRUE(cs_next(cs));
  EXPECT_EQ(entries_of(cs_cur(cs)), std::vector<integer>{2});
  // A label vector handed out stays valid for its holder after the pop.
  link_to_vector top = csi(cs, 0);
  cs_pop(cs);
  EXPECT_EQ(entries_of(top), std::vector<integer>{3});
  cs_del(cs);
  EXPECT_EQ(cs.top, nullptr);
  EXPECT_EQ(cs.cursor, nullptr);
  EXPECT_EQ(cs_count(cs), 0);
  cs_del(cs);
  EXPECT_EQ(cs_count(cs), 0);
}

TEST(CellStack, GuardsRaiseInsteadOfReadingANullLink) {
  cellstack cs;
  cs_init(cs, 2);
  EXPECT_THROW(cs_pop(cs), constraint_error);
  EXPECT_THROW(cs_cur(cs), constraint_error);
  EXPECT_THROW(cs_next(cs), constraint_error);
  EXPECT_EQ(cs_count(cs), 0);
  EXPECT_THROW(cs_init(cs, -1), constraint_error);
}

TEST(CellStack, EntryOperations) {
  auto* below = new cell;
  // With size 2, the entries at 5 and 6 are kept and the 2 at index 7 is dropped.
  cell_init2(*below, 2, ivector(5, {4, 3, 2}), nullptr);
  EXPECT_EQ(entries_of(below->labels), (std::vector<integer>{4, 3}));
  cell c;
  c.next = below;
  // Resetting c only unlinks below, which is still used afterwards and needs its own clear.
  cell_init1(c);
  EXPECT_EQ(c.next, nullptr);
  cell_init2(c, 1, ivector(0, {9}), below);
  EXPECT_EQ(c.next, below);
  EXPECT_EQ(clear(below), nullptr);
  EXPECT_EQ(clear(static_cast<cell*>(nullptr)), nullptr);
}

}  // namespace test_cell_stack

/*
 * Checks a row reduction that handles one row of a complex matrix per call. A call clears the row
 * with the rows above it, looks for a pivot over a tolerance, swaps that column into place and
 * scales the pivot to 1, or returns true when no pivot is left. The matrix and the pivot vector
 * carry the state between calls, so rows must be reduced in order from 1. The helper steps are
 * also tested alone, and a variant that logs to a text file is compared with the silent one.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "linear_algebra/standard_complex_row_reduction.hpp"

namespace test_standard_complex_row_reduction {

using namespace quellix;
using namespace quellix::standard_complex_row_reduction;
using standard_complex_numbers::complex_number;
using standard_complex_numbers::create;
using ivector = standard_integer_vectors::vector;

complex_number re(double x) { return create(x); }

std::vector<integer> entries(const ivector& v) { return {v.begin(), v.end()}; }

// Keeps the real parts only, so expected rows can be written as plain doubles; the bounds come
// from the matrix, not from an assumed start at 1.
std::vector<double> real_row(const matrix& a, integer i) {
  std::vector<double> row;
  for (integer j = a.first_column(); j <= a.last_column(); ++j) row.push_back(a(i, j).re);
  return row;
}

TEST(RowReduction, StartPivotsAreTheIdentity) {
  EXPECT_EQ(entries(start_pivots(3)), (std::vector<integer>{1, 2, 3}));
  const ivector none = start_pivots(0);
  EXPECT_EQ(none.length(), 0);
}

TEST(RowReduction, TheFirstRowTakesItsFirstEntryAboveTheTolerance) {
  // Input row, then the expected column order and row after the call. For (0, 2, 100) the pivot 2
  // in column 2 moves to column 1, giving (2, 0, 100), and dividing by 2 gives (1, 0, 50).
  struct row {
    std::vector<double> entries;
    std::vector<integer> pivots;
    std::vector<double> reduced;
  } rows[] = {
      {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
      {{0, 0, 5}, {3, 2, 1}, {1, 0, 0}},
      {{0, 2, 100}, {2, 1, 3}, {1, 0, 50}},  // the first, not the largest
  };
  for (const row& r : rows) {
    matrix a(1, 3, 1, 3);
    for (integer j = 1; j <= 3; ++j) a(1, j) = re(r.entries[j - 1]);
    ivector pivots = start_pivots(3);
    EXPECT_FALSE(reduce_row(a, 1, pivots, 1.0e-8));
    EXPECT_EQ(entries(pivots), r.pivots);
    EXPECT_EQ(real_row(a, 1), r.reduced);
  }
  // All three entries have size 1e-9, below the 1e-8 tolerance, including the negative and the
  // purely imaginary one, so the row counts as zero and the pivots stay as they were.
  matrix tiny(1, 1, {{re(1.0e-9), re(-1.0e-9), create(0.0, 1.0e-9)}});
  ivector pivots = start_pivots(3);
  EXPECT_TRUE(reduce_row(tiny, 1, pivots, 1.0e-8));
  EXPECT_EQ(entries(pivots), (std::vector<integer>{1, 2, 3}));
}

TEST(RowReduction, LaterRowsAreEliminatedThenPivotedAlongTheRow) {
  // Rows (1, 2, 3) and then (2, 4, 7): after elimination (0, 0, 1), so the
  // pivot is column 3, exchanged with column 2 in both rows.
  matrix a(1, 1, {{re(1), re(2), re(3)}, {re(2), re(4), re(7)}, {re(0), re(0), re(0)}});
  ivector pivots = start_pivots(3);
  ASSERT_FALSE(reduce_row(a, 1, pivots, 1.0e-8));
  ASSERT_FALSE(reduce_row(a, 2, pivots, 1.0e-8));
  EXPECT_EQ(entries(pivots), (std::vector<integer>{1, 3, 2}));
  EXPECT_EQ(real_row(a, 1), (std::vector<double>{1, 3, 2}));
  EXPECT_EQ(real_row(a, 2), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(real_row(a, 3), (std::vector<double>{0, 0, 0})) << "rows below i are not touched";
  // A third row in the new column order that depends on the first two.
  a(3, 1) = re(3);
  a(3, 2) = re(10);
  a(3, 3) = re(6);
  // Subtracting 3 times row 1, (3, 9, 6), leaves (0, 1, 0), which is exactly row 2, so nothing
  // remains to pivot on.
  EXPECT_TRUE(reduce_row(a, 3, pivots, 1.0e-8));
}

TEST(RowReduction, EliminateLeavesEntriesAtMostTheTolerance) {
  matrix a(1, 1, {{re(1), re(2), re(3)}, {re(1.0e-9), re(1), re(1)}});
  eliminate(a, 2, 1.0e-8);
  EXPECT_EQ(real_row(a, 2), (std::vector<double>{1.0e-9, 1, 1}));
  // With tolerance zero the same entry is now eliminated: 1e-9 times row 1 is subtracted, so
  // column 3 becomes 1 - 3e-9.
  eliminate(a, 2, 0.0);
  EXPECT_EQ(a(2, 1).re, 0.0);
  EXPECT_NEAR(a(2, 3).re, 1.0 - 3.0e-9, 1.0e-18);
}

TEST(RowReduction, ColumnsAreSwappedOnlyInTheRowsUpToI) {
  matrix a(1, 1, {{re(1), re(2)}, {re(3), re(4)}, {re(5), re(6)}});
  ivector pivots = start_pivots(2);
  swap_columns(a, 2, 1, pivots);
  EXPECT_EQ(entries(pivots), (std::vector<integer>{2, 1}));
  EXPECT_EQ(real_row(a, 1), (std::vector<double>{2, 1}));
  EXPECT_EQ(real_row(a, 2), (std::vector<double>{4, 3}));
  EXPECT_EQ(real_row(a, 3), (std::vector<double>{5, 6}));
  // The matrix has no column 3, so the swap must throw before it touches the pivots.
  EXPECT_THROW(swap_columns(a, 2, 3, pivots), constraint_error);
  EXPECT_EQ(entries(pivots), (std::vector<integer>{2, 1})) << "nothing changes before the error";
  // Row 3 is still (5, 6). The comparison is strict: 6 exceeds 5.5 and gives column 2, but does
  // not exceed 6.0, and 0 means no pivot. A start column past the last one also gives 0.
  EXPECT_EQ(pivot_in_row(a, 3, 1, 5.5), 2);
  EXPECT_EQ(pivot_in_row(a, 3, 1, 6.0), 0);
  EXPECT_EQ(pivot_in_row(a, 3, 3, 0.0), 0);
  EXPECT_THROW(pivot_in_row(a, 4, 1, 0.0), constraint_error);
}

TEST(RowReduction, TheTracedFormWritesItsProgress) {
  text_files::file_type out;
  struct row {
    std::vector<std::vector<double>> rows;
    integer i;
    bool singular;
    std::string text;
  } rows[] = {
      {{{0, 0, 5}}, 1, false, "The pivot is row 1 is 3\n"},
      {{{0, 0, 0}},
       1,
       true,
       "The pivot is row 1 is 0\nSince row 1 after column 1 is zero, singular matrix.\n"},
      {{{1, 2}, {2, 4}}, 2, true, "Zero row after elimination, singular matrix.\n"},
      {{{1, 2}, {2, 5}},
       2,
       false,
       "Row 2 after elimination :   0.000E+00    0.000E+00  1.000E+00    0.000E+00\n"},
  };
  for (const row& r : rows) {
    const auto n = static_cast<integer>(r.rows.size());
    const auto m = static_cast<integer>(r.rows[0].size());
    matrix a(1, n, 1, m);
    for (integer i = 1; i <= n; ++i)
      for (integer j = 1; j <= m; ++j) a(i, j) = re(r.rows[i - 1][j - 1]);
    ivector pivots = start_pivots(m);
    matrix silent = a;
    ivector silent_pivots = pivots;
    // Row 2 can only be eliminated against a reduced row 1. The silent form does this on both
    // matrices, so the expected text holds output from row 2 alone.
    if (r.i == 2) {
      ASSERT_FALSE(reduce_row(a, 1, pivots, 1.0e-8));
      ASSERT_FALSE(reduce_row(silent, 1, silent_pivots, 1.0e-8));
    }
    text_files::create_string(out);
    EXPECT_EQ(reduce_row(out, a, r.i, pivots, 1.0e-8), r.singular);
    EXPECT_EQ(out.text(), r.text);
    EXPECT_EQ(reduce_row(silent, r.i, silent_pivots, 1.0e-8), r.singular);
    EXPECT_TRUE(standard_complex_matrices::equal(a, silent)) << "one body, one result";
  }
}

}  // namespace test_standard_complex_row_reduction

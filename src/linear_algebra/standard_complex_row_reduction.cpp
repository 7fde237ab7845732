/*
 * Brings a matrix to unit upper triangular form row by row, with one shared body behind the silent
 * and the reporting reduce_row. A row is cleared against the rows above it, searched for a pivot
 * from the diagonal on, has that column swapped into place and is then divided. Rows must come in
 * increasing i, starting from start_pivots, because elimination relies on the 1 that each earlier
 * step left on its diagonal.
 */
#include "linear_algebra/standard_complex_row_reduction.hpp"

#include <cstdint>
#include <utility>

#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"

namespace quellix::standard_complex_row_reduction {

using standard_complex_numbers::absval;
using standard_complex_numbers::complex_number;
using ivector = standard_integer_vectors::vector;

namespace {

// The one body of both forms of reduce_row; file is null for the silent one.
bool reduce(text_files::file_type* file, matrix& a, integer i, ivector& pivots, double tol) {
  using standard_integer_numbers_io::put;
  using text_files::new_line;
  using text_files::put;
  if (i == 1) {
    const integer p = pivot_in_row(a, 1, 1, tol);
    if (file != nullptr) {
      put(*file, "The pivot is row ");
      put(*file, integer{1});
      put(*file, " is ");
      put(*file, p);
      new_line(*file);
    }
    if (p == 0) {
      if (file != nullptr) {
        put(*file, "Since row ");
        put(*file, integer{1});
        put(*file, " after column ");
        put(*file, integer{1});
        text_files::put_line(*file, " is zero, singular matrix.");
      }
      return true;
    }
    if (p != 1) swap_columns(a, 1, p, pivots);
    divide_row_by_pivot(a, 1);
    return false;
  }
  eliminate(a, i, tol);
  const integer p = pivot_in_row(a, i, i, tol);
  // Nothing has been swapped or divided yet, so pivots is unchanged, while row i keeps its
  // eliminated entries.
  if (p == 0) {
    if (file != nullptr)
      text_files::put_line(*file, "Zero row after elimination, singular matrix.");
    return true;
  }
  // Here p > i, so both columns lie right of the earlier diagonals and their ones stay in place.
  if (p != i) swap_columns(a, i, p, pivots);
  // The row is written after the column swap but before the division.
  if (file != nullptr) {
    put(*file, "Row ");
    put(*file, i);
    put(*file, " after elimination : ");
    for (std::int64_t j = a.first_column(); j <= a.last_column(); ++j)
      standard_complex_numbers_io::put(*file, a(i, static_cast<integer>(j)), 3);
    new_line(*file);
  }
  divide_row_by_pivot(a, i);
  return false;
}

}  // namespace

ivector start_pivots(integer n) {
  ivector pivots(1, n);
  for (integer j = 1; j <= n; ++j) pivots.unchecked(j) = j;
  return pivots;
}

integer pivot_in_row(const matrix& a, integer i, integer k, double tol) {
  // Takes the first entry above tol, not the largest: with tol 0.5 and sizes 0.3, 2, 7 from k = 1
  // the result is 2.
  for (std::int64_t j = k; j <= a.last_column(); ++j)
    if (absval(a(i, static_cast<integer>(j))) > tol) return static_cast<integer>(j);
  return 0;
}

void swap_columns(matrix& a, integer i, integer j, ivector& pivots) {
  // Checked before the first exchange, so a bad index leaves a and pivots in step.
  if (!(a.contains(i, i) && a.contains(i, j) && pivots.contains(i) && pivots.contains(j)))
    throw constraint_error("a column outside the matrix or the pivots");
  std::swap(pivots(i), pivots(j));
  for (std::int64_t k = a.first_row(); k <= i; ++k) {
    const auto r = static_cast<integer>(k);
    std::swap(a(r, i), a(r, j));
  }
}

void divide_row_by_pivot(matrix& a, integer i) {
  const complex_number pivot = a(i, i);
  for (std::int64_t j = std::int64_t{i} + 1; j <= a.last_column(); ++j) {
    complex_number& x = a(i, static_cast<integer>(j));
    x = x / pivot;
  }
  a(i, i) = standard_complex_numbers::create(integer{1});
}

void eliminate(matrix& a, integer i, double tol) {
  // Increasing t matters, as each step changes entries that later ones read: with rows (1, 2, 3)
  // and (0, 1, 4), the row (2, 5, 9) becomes (0, 1, 3), then (0, 0, -1).
  for (integer t = 1; t < i; ++t) {
    if (!(absval(a(i, t)) > tol)) continue;
    const complex_number factor = a(i, t);
    for (std::int64_t j = std::int64_t{t} + 1; j <= a.last_column(); ++j) {
      const auto c = static_cast<integer>(j);
      a(i, c) = a(i, c) - factor * a(t, c);
    }
    a(i, t) = complex_number{};
  }
}

bool reduce_row(matrix& a, integer i, ivector& pivots, double tol) {
  return reduce(nullptr, a, i, pivots, tol);
}

bool reduce_row(text_files::file_type& file, matrix& a, integer i, ivector& pivots, double tol) {
  return reduce(&file, a, i, pivots, tol);
}

}  // namespace quellix::standard_complex_row_reduction

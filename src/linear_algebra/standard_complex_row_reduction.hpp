#pragma once
// Row reduction to unit upper triangular form one row at a time, the pivot
// chosen along the row and brought to the diagonal by exchanging columns.
//
// The rows 1..i-1 of the matrix are reduced already (a 1 on the diagonal,
// entries of size at most tol left of it); row i holds a new row in the
// current column order, which the pivot vector records: pivots(j) is the
// column of the caller's data now standing at position j. An entry counts as
// nonzero when its size |re| + |im| (absval, which raises constraint_error
// for a part that is not finite) is strictly greater than tol.
//
// Rows and columns are addressed by their index values; an index that the
// matrix or the pivot vector does not hold raises constraint_error.
#include "numbers/text_files.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::standard_complex_row_reduction {

using standard_complex_matrices::matrix;

// The identity 1..n (empty for n <= 0).
standard_integer_vectors::vector start_pivots(integer n);
// The first column j from k to the last column of a with
// absval(a(i, j)) > tol; 0 when there is none.
integer pivot_in_row(const matrix& a, integer i, integer k, double tol);
// Exchanges pivots(i) and pivots(j), and the columns i and j of a in the
// rows from the first row of a to row i.
void swap_columns(matrix& a, integer i, integer j, standard_integer_vectors::vector& pivots);
// a(i, j) := a(i, j) / a(i, i) for the columns after i, then a(i, i) := 1.
void divide_row_by_pivot(matrix& a, integer i);
// Row i reduced against the rows 1..i-1: for each earlier row t whose entry
// a(i, t) exceeds tol, a(i, j) := a(i, j) - a(i, t) * a(t, j) for j > t and
// a(i, t) := 0; an entry of size at most tol stays as it is.
void eliminate(matrix& a, integer i, double tol);
// Row i reduced completely: eliminated (for i > 1), its pivot the first
// column at or after i whose entry exceeds tol, brought to column i and
// divided by. Returns true (singular) when the row has no pivot.
bool reduce_row(matrix& a, integer i, standard_integer_vectors::vector& pivots, double tol);
// The same, with its progress written to file.
bool reduce_row(text_files::file_type& file, matrix& a, integer i,
                standard_integer_vectors::vector& pivots, double tol);

}  // namespace quellix::standard_complex_row_reduction

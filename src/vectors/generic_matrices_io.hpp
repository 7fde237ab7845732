/*
 * Each put ends in detail::put_rows and each get in the form of get that takes a file and rows.
 * Whole-matrix forms pass first_row()..last_row() down to these, and forms without a file pass the
 * current input or output. Both loops check the rows before they touch the file. No dimensions are
 * written or read, so get needs a matrix that already has the right shape.
 */
#pragma once
// Text forms of matrices: only the numbers, row by row. put writes, for every
// row, one blank before every number and then a line end; the row forms
// write or read only the rows rw1..rw2, which must lie in the row range.
// Numbers and checks as for vectors (generic_vectors_io).
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors_io.hpp"

namespace quellix::generic_matrices_io {

using text_files::file_type;

namespace detail {

template <class T, class C>
void require_rows(const generic_matrices::matrix<T, C>& a, integer rw1, integer rw2) {
  // An empty range passes whatever its bounds. With rows 1..3, 2..4 throws because 4 > 3, but 5..4
  // is accepted.
  if (rw2 >= rw1 && (rw1 < a.first_row() || rw2 > a.last_row()))
    throw constraint_error("rows outside the matrix");
}

// dp is either empty or the single natural of the put forms below, handed on unchanged to
// put_entry.
template <class T, class C, class... Dp>
void put_rows(file_type& f, const generic_matrices::matrix<T, C>& a, integer rw1, integer rw2,
              const Dp&... dp) {
  require_rows(a, rw1, rw2);
  const std::int64_t nc = a.columns();
  for (std::int64_t k = 0, n = ranged_arrays::range_length(rw1, rw2); k < n; ++k) {
    // The sum is formed in 64 bits and k counts from 0, so a range ending at the largest integer
    // does not overflow the row index.
    const T* row = a.row(static_cast<integer>(std::int64_t{rw1} + k));
    for (std::int64_t j = 0; j < nc; ++j) generic_vectors_io::put_entry<C>(f, row[j], dp...);
    // Runs even when nc is 0, so a row without columns still gives a line end.
    text_files::new_line(f);
  }
}

}  // namespace detail

inline namespace operations {

// Entries are overwritten in place, so an exception midway leaves the earlier ones changed.
template <class T, class C>
void get(file_type& f, generic_matrices::matrix<T, C>& a, integer rw1, integer rw2) {
  detail::require_rows(a, rw1, rw2);
  const std::int64_t nc = a.columns();
  for (std::int64_t k = 0, n = ranged_arrays::range_length(rw1, rw2); k < n; ++k) {
    T* row = a.row(static_cast<integer>(std::int64_t{rw1} + k));
    for (std::int64_t j = 0; j < nc; ++j) generic_vectors_io::get_number(f, row[j]);
  }
}
template <class T, class C>
void get(file_type& f, generic_matrices::matrix<T, C>& a) {
  get(f, a, a.first_row(), a.last_row());
}

template <class T, class C>
void put(file_type& f, const generic_matrices::matrix<T, C>& a) {
  detail::put_rows(f, a, a.first_row(), a.last_row());
}
template <class T, class C>
void put(file_type& f, const generic_matrices::matrix<T, C>& a, integer rw1, integer rw2) {
  detail::put_rows(f, a, rw1, rw2);
}
template <class T, class C>
void put(file_type& f, const generic_matrices::matrix<T, C>& a, natural dp) {
  detail::put_rows(f, a, a.first_row(), a.last_row(), dp);
}
template <class T, class C>
void put(file_type& f, const generic_matrices::matrix<T, C>& a, integer rw1, integer rw2,
         natural dp) {
  detail::put_rows(f, a, rw1, rw2, dp);
}

// On the current input or output.
template <class T, class C>
void get(generic_matrices::matrix<T, C>& a) {
  get(text_files::current_input(), a);
}
template <class T, class C>
void get(generic_matrices::matrix<T, C>& a, integer rw1, integer rw2) {
  get(text_files::current_input(), a, rw1, rw2);
}
template <class T, class C>
void put(const generic_matrices::matrix<T, C>& a) {
  put(text_files::current_output(), a);
}
template <class T, class C>
void put(const generic_matrices::matrix<T, C>& a, integer rw1, integer rw2) {
  put(text_files::current_output(), a, rw1, rw2);
}
template <class T, class C>
void put(const generic_matrices::matrix<T, C>& a, natural dp) {
  put(text_files::current_output(), a, dp);
}
// The number of integers selects the form: put(a, 3) passes dp = 3, put(a, 2, 5) writes rows 2..5,
// and put(a, 2, 5, 3) does both.
template <class T, class C>
void put(const generic_matrices::matrix<T, C>& a, integer rw1, integer rw2, natural dp) {
  put(text_files::current_output(), a, rw1, rw2, dp);
}

}  // namespace operations
}  // namespace quellix::generic_matrices_io

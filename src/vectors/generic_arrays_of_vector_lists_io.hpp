#pragma once
// Text forms of arrays of lists of vectors, the layout of supports and
// lifted supports. Written: every list in index order, one line per vector,
// then one empty line. Read in full: an integer n (the number of lists and of
// numbers in every vector), then n naturals (the lengths of the lists), then
// the vectors of list 1, list 2, ..., in any arrangement of blanks and line
// ends.
#include <memory>
#include <new>

#include "numbers/reading_limits.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "vectors/generic_arrays_of_vector_lists.hpp"
#include "vectors/generic_lists_of_vectors_io.hpp"
#include "vectors/generic_vectors_io.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::generic_arrays_of_vector_lists_io {

using text_files::file_type;

namespace detail {
template <class V, class O>
using lists = generic_arrays_of_vector_lists::array_of_lists<generic_lists_of_vectors::list<V, O>>;
template <class V, class O>
using link = std::shared_ptr<lists<V, O>>;
}  // namespace detail

inline namespace operations {

// For every index i of l in increasing order, l(i) becomes the list of m(i)
// vectors of n numbers read (m is indexed like l). When reading fails, the
// lists read completely before stay in l.
template <class V, class O>
void get(file_type& f, natural n, const standard_natural_vectors::vector& m,
         detail::lists<V, O>& l) {
  for (std::int64_t i = l.first(); i <= l.last(); ++i) {
    const auto k = static_cast<integer>(i);
    generic_lists_of_vectors_io::get(f, n, m(k), l.unchecked(k));
  }
}
template <class V, class O>
void get(natural n, const standard_natural_vectors::vector& m, detail::lists<V, O>& l) {
  get(text_files::current_input(), n, m, l);
}

// Reads the whole layout into a new heap array indexed 1..n (empty for
// n <= 0). An n above reading_limits::max_dimension (2^20) raises
// data_error with the value before anything is sized. When reading fails,
// what was read is released and l is left as it was.
template <class V, class O>
void get(file_type& f, detail::link<V, O>& l) {
  integer n = 0;
  standard_integer_numbers_io::get(f, n);
  if (n > reading_limits::max_dimension)
    throw data_error(
        reading_limits::message("the number of lists", n, reading_limits::max_dimension));
  detail::link<V, O> r;
  try {
    r = std::make_shared<detail::lists<V, O>>(1, n);
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
  standard_natural_vectors::vector m(1, n);
  generic_vectors_io::get(f, m);
  try {
    get(f, n, m, *r);
  } catch (...) {
    generic_arrays_of_vector_lists::deep_clear(*r);
    throw;
  }
  l = std::move(r);
}
template <class V, class O>
void get(detail::link<V, O>& l) {
  get(text_files::current_input(), l);
}

// For every index in increasing order: the list, then one more line end.
template <class V, class O>
void put(file_type& f, const detail::lists<V, O>& l) {
  for (const auto& list : l) {
    generic_lists_of_vectors_io::put(f, list);
    text_files::new_line(f);
  }
}
template <class V, class O>
void put(const detail::lists<V, O>& l) {
  put(text_files::current_output(), l);
}

}  // namespace operations
}  // namespace quellix::generic_arrays_of_vector_lists_io

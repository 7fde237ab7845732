#pragma once
// Text forms of lists of vectors: one line per vector, each number after one
// blank, as the vector text forms write them; no counts. A reader is told how
// many vectors to read and how many numbers each has.
#include "numbers/text_files.hpp"
#include "vectors/generic_lists_of_vectors.hpp"
#include "vectors/generic_vectors_io.hpp"

namespace quellix::generic_lists_of_vectors_io {

using text_files::file_type;

inline namespace operations {

// l becomes a new list of m vectors of n numbers each (heap vectors indexed
// 1..n), in the order read; m <= 0 gives the empty list. What l held before
// is neither read nor released. When reading fails, the vectors read so far
// are released and l is left as it was.
template <class V, class O>
void get(file_type& f, natural n, natural m, generic_lists_of_vectors::list<V, O>& l) {
  generic_lists_of_vectors::list<V, O> first, last;
  try {
    for (natural k = 0; k < m; ++k) {
      std::shared_ptr<V> lv;
      generic_vectors_io::get(f, n, lv);
      generic_lists::append(first, last, std::move(lv));
    }
  } catch (...) {
    generic_lists_of_vectors::deep_clear(first);
    throw;
  }
  l = first;
}
template <class V, class O>
void get(natural n, natural m, generic_lists_of_vectors::list<V, O>& l) {
  get(text_files::current_input(), n, m, l);
}

// For each item in list order: the vector written after a blank per number
// (nothing for a null link), then a line end.
template <class V, class O>
void put(file_type& f, const generic_lists_of_vectors::list<V, O>& l) {
  for (const auto& item : items(l)) {
    generic_vectors_io::put(f, item);
    text_files::new_line(f);
  }
}
template <class V, class O>
void put(const generic_lists_of_vectors::list<V, O>& l) {
  put(text_files::current_output(), l);
}

}  // namespace operations
}  // namespace quellix::generic_lists_of_vectors_io

#pragma once
// Text forms of vectors of vectors. put writes every vector by the vector put
// followed by a line end (one vector per line, an empty line for a null
// entry); put_line writes every vector by the vector put_line followed by one
// more line end. The readers fill entries with new heap vectors of n numbers
// indexed 1..n. Numbers and checks as for vectors (generic_vectors_io).
#include <memory>
#include <new>

#include "vectors/generic_vectors_io.hpp"
#include "vectors/generic_vecvecs.hpp"

namespace quellix::generic_vecvecs_io {

using text_files::file_type;

inline namespace operations {

// Every entry of v, in index order, becomes a new heap vector of n numbers.
template <class V>
void get(file_type& f, natural n, generic_vecvecs::vecvec<V>& v) {
  for (auto& entry : v) generic_vectors_io::get(f, n, entry);
}
// v becomes a new heap vecvec indexed 1..m of m vectors of n numbers each.
template <class V>
void get(file_type& f, natural m, natural n, generic_vecvecs::link_to_vecvec<V>& v) {
  try {
    v = std::make_shared<generic_vecvecs::vecvec<V>>(1, m);
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
  get(f, n, *v);
}

namespace detail {

// Every entry by the vector form put_entry, each followed by a line end.
template <class V, class Put>
void put_entries(file_type& f, const generic_vecvecs::vecvec<V>& v, Put put_entry) {
  for (const auto& entry : v) {
    put_entry(f, entry);
    text_files::new_line(f);
  }
}

}  // namespace detail

template <class V>
void put(file_type& f, const generic_vecvecs::vecvec<V>& v) {
  detail::put_entries(f, v, [](file_type& g, const auto& e) { generic_vectors_io::put(g, e); });
}
template <class V>
void put(file_type& f, const generic_vecvecs::vecvec<V>& v, natural dp) {
  detail::put_entries(f, v,
                      [dp](file_type& g, const auto& e) { generic_vectors_io::put(g, e, dp); });
}
template <class V>
void put_line(file_type& f, const generic_vecvecs::vecvec<V>& v) {
  detail::put_entries(f, v,
                      [](file_type& g, const auto& e) { generic_vectors_io::put_line(g, e); });
}
template <class V>
void put_line(file_type& f, const generic_vecvecs::vecvec<V>& v, natural dp) {
  detail::put_entries(
      f, v, [dp](file_type& g, const auto& e) { generic_vectors_io::put_line(g, e, dp); });
}

// The link forms write nothing for a null link.
template <class V>
void put(file_type& f, const generic_vecvecs::link_to_vecvec<V>& v) {
  if (v) put(f, *v);
}
template <class V>
void put(file_type& f, const generic_vecvecs::link_to_vecvec<V>& v, natural dp) {
  if (v) put(f, *v, dp);
}
template <class V>
void put_line(file_type& f, const generic_vecvecs::link_to_vecvec<V>& v) {
  if (v) put_line(f, *v);
}
template <class V>
void put_line(file_type& f, const generic_vecvecs::link_to_vecvec<V>& v, natural dp) {
  if (v) put_line(f, *v, dp);
}

// On the current input or output.
template <class V>
void get(natural n, generic_vecvecs::vecvec<V>& v) {
  get(text_files::current_input(), n, v);
}
template <class V>
void get(natural m, natural n, generic_vecvecs::link_to_vecvec<V>& v) {
  get(text_files::current_input(), m, n, v);
}
template <class V>
void put(const generic_vecvecs::vecvec<V>& v) {
  put(text_files::current_output(), v);
}
template <class V>
void put(const generic_vecvecs::vecvec<V>& v, natural dp) {
  put(text_files::current_output(), v, dp);
}
template <class V>
void put_line(const generic_vecvecs::vecvec<V>& v) {
  put_line(text_files::current_output(), v);
}
template <class V>
void put_line(const generic_vecvecs::vecvec<V>& v, natural dp) {
  put_line(text_files::current_output(), v, dp);
}
template <class V>
void put(const generic_vecvecs::link_to_vecvec<V>& v) {
  put(text_files::current_output(), v);
}
template <class V>
void put(const generic_vecvecs::link_to_vecvec<V>& v, natural dp) {
  put(text_files::current_output(), v, dp);
}
template <class V>
void put_line(const generic_vecvecs::link_to_vecvec<V>& v) {
  put_line(text_files::current_output(), v);
}
template <class V>
void put_line(const generic_vecvecs::link_to_vecvec<V>& v, natural dp) {
  put_line(text_files::current_output(), v, dp);
}

}  // namespace operations
}  // namespace quellix::generic_vecvecs_io

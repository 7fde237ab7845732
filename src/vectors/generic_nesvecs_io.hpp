#pragma once
// Text form of nested vectors: a preorder walk of the tree. A node writes
// its header line "n a b" (decimal, one blank between), then, at depth 1,
// its vector one number per line, else its children in increasing index
// order. The integers of a header are read in free form, so get reads back
// what put wrote.
//
// put writes only trees that read back: a null entry anywhere below what is
// written, or a vector or array whose range is not the a..b of its record,
// raises constraint_error before anything is written. A null link alone
// writes nothing. Every operation also has the form on the current input or
// output.
#include <algorithm>
#include <cstdint>

#include "numbers/reading_limits.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "vectors/generic_nesvecs.hpp"
#include "vectors/generic_vectors_io.hpp"

namespace quellix::generic_nesvecs_io {

using generic_nesvecs::array_of_nesvecs;
using generic_nesvecs::link_to_nesvec;
using generic_nesvecs::nesvec;
using text_files::file_type;

namespace detail {

template <class V>
void require_writable(const nesvec<V>& v);

template <class V>
void require_writable(const array_of_nesvecs<V>& w) {
  for (const auto& entry : w) {
    if (!entry) throw constraint_error("a nested vector with a null entry has no text form");
    require_writable(*entry);
  }
}

template <class V>
void require_writable(const nesvec<V>& v) {
  const bool fits = v.n() == 1 ? v.v().first() == v.a() && v.v().last() == v.b()
                               : v.w().first() == v.a() && v.w().last() == v.b();
  if (!fits) throw constraint_error("a nested vector whose entries are not indexed a..b");
  if (v.n() >= 2) require_writable(v.w());
}

template <class V>
void write(file_type& f, const nesvec<V>& v);

template <class V>
void write(file_type& f, const array_of_nesvecs<V>& w) {
  for (const auto& entry : w) write(f, *entry);
}

template <class V>
void write(file_type& f, const nesvec<V>& v) {
  standard_integer_numbers_io::put(f, v.n());
  text_files::put(f, ' ');
  standard_integer_numbers_io::put(f, v.a());
  text_files::put(f, ' ');
  standard_integer_numbers_io::put(f, v.b());
  text_files::new_line(f);
  if (v.n() == 1) {
    generic_vectors_io::put_line(f, v.v());
  } else {
    write(f, v.w());
  }
}

}  // namespace detail

inline namespace operations {

template <class V>
void get(file_type& f, link_to_nesvec<V>& result);
template <class V>
void get(file_type& f, array_of_nesvecs<V>& w);

// At depth 1 reads b - a + 1 numbers into the vector; at greater depths
// reads the array.
template <class V>
void get(file_type& f, nesvec<V>& v) {
  if (v.n() == 1) {
    generic_vectors_io::get(f, v.v());
  } else {
    get(f, v.w());
  }
}

// For each index in increasing order, w(i) becomes a nested vector read
// from its header on.
template <class V>
void get(file_type& f, array_of_nesvecs<V>& w) {
  for (auto& entry : w) get(f, entry);
}

// Reads the header n a b, then the numbers or the children it announces;
// result becomes the new heap nesvec. A depth below 1, and more than
// reading_limits::max_count (10^7) entries a..b, raise data_error (the
// latter with the number of entries) before anything is sized.
// What was read before a failure stays linked in result.
template <class V>
void get(file_type& f, link_to_nesvec<V>& result) {
  integer n = 0, a = 0, b = 0;
  standard_integer_numbers_io::get(f, n);
  standard_integer_numbers_io::get(f, a);
  standard_integer_numbers_io::get(f, b);
  if (n < 1) throw data_error("a nested vector has depth 1 or more");
  const std::int64_t entries = std::max<std::int64_t>(std::int64_t{b} - a + 1, 0);
  if (entries > reading_limits::max_count)
    throw data_error(reading_limits::message("the number of entries of a nested vector", entries,
                                             reading_limits::max_count));
  result = generic_nesvecs::new_nesvec<V>(n, a, b);
  get(f, *result);
}

template <class V>
void put(file_type& f, const nesvec<V>& v) {
  detail::require_writable(v);
  detail::write(f, v);
}

template <class V>
void put(file_type& f, const link_to_nesvec<V>& v) {
  if (v) put(f, *v);
}

template <class V>
void put(file_type& f, const array_of_nesvecs<V>& w) {
  detail::require_writable(w);
  detail::write(f, w);
}

// On the current input and output.
template <class V>
void get(nesvec<V>& v) {
  get(text_files::current_input(), v);
}
template <class V>
void get(link_to_nesvec<V>& result) {
  get(text_files::current_input(), result);
}
template <class V>
void get(array_of_nesvecs<V>& w) {
  get(text_files::current_input(), w);
}
template <class V>
void put(const nesvec<V>& v) {
  put(text_files::current_output(), v);
}
template <class V>
void put(const link_to_nesvec<V>& v) {
  put(text_files::current_output(), v);
}
template <class V>
void put(const array_of_nesvecs<V>& w) {
  put(text_files::current_output(), w);
}

}  // namespace operations
}  // namespace quellix::generic_nesvecs_io

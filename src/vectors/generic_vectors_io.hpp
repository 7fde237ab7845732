#pragma once
// Text forms of vectors: only the numbers, never a size or a bracket, so a
// reader is always told how many numbers to read.
//
//  - put writes one blank before every number and no line end;
//  - put_line writes every number followed by a line end;
//  - with dp every number is written with the layout number dp (doubles and
//    complex numbers Fore = Aft = Exp = dp, integers a field of dp);
//  - get reads as many numbers as the vector has entries, in index order;
//    from n, it reads a new heap vector indexed 1..n.
//
// Numbers are read and written by the text forms of their number modules
// (found here for the hardware numbers, by argument-dependent lookup for
// class types). Before a number is written it passes the instance's check
// (finite doubles, nonnegative naturals): a failing value raises
// constraint_error after what comes before it, its blank included, has been
// written. Every operation also has the form on the current input or output.
#include <memory>
#include <new>
#include <utility>

#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_floating_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/text_files.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::generic_vectors_io {

using text_files::file_type;

namespace detail {
namespace text {

using standard_complex_numbers_io::get;
using standard_complex_numbers_io::put;
using standard_floating_numbers_io::get;
using standard_floating_numbers_io::put;
using standard_integer_numbers_io::get;
using standard_integer_numbers_io::put;

struct get_number_fn {
  template <class T>
  void operator()(file_type& f, T& x) const {
    get(f, x);
  }
};
struct put_number_fn {
  template <class T>
  void operator()(file_type& f, const T& x) const {
    put(f, x);
  }
  template <class T>
  void operator()(file_type& f, const T& x, natural dp) const {
    put(f, x, dp);
  }
};

}  // namespace text

inline constexpr text::put_number_fn put_number{};

}  // namespace detail

// The entries of vector and matrix texts (generic_matrices_io writes and
// reads its rows with them). get_number reads one number by the reader of
// its type; put_entry writes one blank, the check C::check, then the number
// (with dp when given); put_entry_line the check, the number, a line end.
inline constexpr detail::text::get_number_fn get_number{};
template <class C, class T, class... Dp>
void put_entry(file_type& f, const T& x, const Dp&... dp) {
  text_files::put(f, ' ');
  C::check(x);
  detail::put_number(f, x, dp...);
}
template <class C, class T, class... Dp>
void put_entry_line(file_type& f, const T& x, const Dp&... dp) {
  C::check(x);
  detail::put_number(f, x, dp...);
  text_files::new_line(f);
}

inline namespace operations {

template <class T, class C>
void get(file_type& f, generic_vectors::vector<T, C>& v) {
  for (T& x : v) get_number(f, x);
}
template <class T, class C>
void get(generic_vectors::vector<T, C>& v) {
  get(text_files::current_input(), v);
}

// v becomes a new heap vector indexed 1..n holding the n numbers read; the
// numbers read before a failure stay in it.
template <class T, class C>
void get(file_type& f, natural n, generic_vectors::link_to_vector<T, C>& v) {
  try {
    v = std::make_shared<generic_vectors::vector<T, C>>(1, n);
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
  get(f, *v);
}
template <class T, class C>
void get(natural n, generic_vectors::link_to_vector<T, C>& v) {
  get(text_files::current_input(), n, v);
}

template <class T, class C>
void put(file_type& f, const generic_vectors::vector<T, C>& v) {
  for (const T& x : v) put_entry<C>(f, x);
}
template <class T, class C>
void put(file_type& f, const generic_vectors::vector<T, C>& v, natural dp) {
  for (const T& x : v) put_entry<C>(f, x, dp);
}
template <class T, class C>
void put_line(file_type& f, const generic_vectors::vector<T, C>& v) {
  for (const T& x : v) put_entry_line<C>(f, x);
}
template <class T, class C>
void put_line(file_type& f, const generic_vectors::vector<T, C>& v, natural dp) {
  for (const T& x : v) put_entry_line<C>(f, x, dp);
}

// The link forms write nothing for a null link.
template <class T, class C>
void put(file_type& f, const generic_vectors::link_to_vector<T, C>& v) {
  if (v) put(f, *v);
}
template <class T, class C>
void put(file_type& f, const generic_vectors::link_to_vector<T, C>& v, natural dp) {
  if (v) put(f, *v, dp);
}
template <class T, class C>
void put_line(file_type& f, const generic_vectors::link_to_vector<T, C>& v) {
  if (v) put_line(f, *v);
}
template <class T, class C>
void put_line(file_type& f, const generic_vectors::link_to_vector<T, C>& v, natural dp) {
  if (v) put_line(f, *v, dp);
}

// On the current output.
template <class T, class C>
void put(const generic_vectors::vector<T, C>& v) {
  put(text_files::current_output(), v);
}
template <class T, class C>
void put(const generic_vectors::vector<T, C>& v, natural dp) {
  put(text_files::current_output(), v, dp);
}
template <class T, class C>
void put_line(const generic_vectors::vector<T, C>& v) {
  put_line(text_files::current_output(), v);
}
template <class T, class C>
void put_line(const generic_vectors::vector<T, C>& v, natural dp) {
  put_line(text_files::current_output(), v, dp);
}
template <class T, class C>
void put(const generic_vectors::link_to_vector<T, C>& v) {
  put(text_files::current_output(), v);
}
template <class T, class C>
void put(const generic_vectors::link_to_vector<T, C>& v, natural dp) {
  put(text_files::current_output(), v, dp);
}
template <class T, class C>
void put_line(const generic_vectors::link_to_vector<T, C>& v) {
  put_line(text_files::current_output(), v);
}
template <class T, class C>
void put_line(const generic_vectors::link_to_vector<T, C>& v, natural dp) {
  put_line(text_files::current_output(), v, dp);
}

}  // namespace operations
}  // namespace quellix::generic_vectors_io

/*
 * Converts vectors, lists, arrays, cells and subdivisions between integer and floating
 * coordinates. One set of templates serves both directions, each level calling convert on its
 * parts until the vectors are reached, where integers are widened and doubles go through round.
 * The results hold new vectors and keep index ranges, order and null links.
 */
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"

#include <climits>
#include <cmath>
#include <memory>
#include <type_traits>

#include "numbers/errors.hpp"

namespace quellix::floating_integer_convertors {

namespace {

namespace gl = generic_lists;

template <class To, class From>
To convert_vector(const From& v) {
  To r(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i) {
    // The number type of the target picks the branch at compile time. Only the way to integers can
    // change a value or throw.
    if constexpr (std::is_same_v<typename To::number, double>)
      r(i) = static_cast<double>(v(i));
    else
      r(i) = round(v(i));
  }
  return r;
}

template <class To, class From>
To convert_list(const From& l) {
  To first, last;
  try {
    for (const auto& p : items(l)) {
      using V = typename To::item_type::element_type;
      // A null link stays null, so positions in the two lists correspond.
      gl::append(first, last, p ? std::make_shared<V>(convert(*p)) : nullptr);
    }
  } catch (...) {
    gl::clear(first);
    throw;
  }
  return first;
}

template <class To, class From>
To convert_array(const From& a) {
  To r(a.first(), a.last());
  try {
    for (integer i = a.first(); i <= a.last(); ++i) r(i) = convert(a(i));
  } catch (...) {
    // Entries not reached yet are still empty lists, so the whole array can be cleared.
    for (auto& l : r) gl::clear(l);
    throw;
  }
  return r;
}

template <class To, class From>
To convert_cell(const From& c) {
  To r;
  // Absent parts stay absent. The refinement is converted through convert for subdivisions, which
  // comes back here for its cells, so the recursion goes as deep as the refinements are nested.
  if (c.nor) r.nor = std::make_shared<typename To::vector>(convert(*c.nor));
  if (c.pts) r.pts = std::make_shared<typename To::array_of_lists>(convert(*c.pts));
  if (c.sub) r.sub = std::make_shared<typename To::mixed_subdivision>(convert(*c.sub));
  return r;
}

template <class To, class From>
To convert_subdivision(const From& s) {
  To first, last;
  try {
    for (const auto& item : items(s)) gl::append(first, last, convert(item));
  } catch (...) {
    gl::clear(first);
    throw;
  }
  return first;
}

}  // namespace

// Rounds to the nearest integer with halves away from zero: 2.5 gives trunc(3.0) = 3, -2.5 gives
// -3 and 2.4 gives trunc(2.9) = 2.
integer round(double x) {
  require(!std::isnan(x), "no integer for a NaN");
  const double r = x >= 0.0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
  // Values outside the range, infinities included, are clamped before the cast, since casting a
  // double that does not fit an integer is undefined in C++.
  if (r >= 2147483647.0) return INT_MAX;
  if (r <= -2147483648.0) return INT_MIN;
  return static_cast<integer>(r);
}

// Every 32-bit integer has an exact double, so converting the result back gives the same vector.
standard_floating_vectors::vector convert(const standard_integer_vectors::vector& v) {
  return convert_vector<standard_floating_vectors::vector>(v);
}
standard_integer_vectors::vector convert(const standard_floating_vectors::vector& v) {
  return convert_vector<standard_integer_vectors::vector>(v);
}
lists_of_floating_vectors::list convert(const lists_of_integer_vectors::list& l) {
  return convert_list<lists_of_floating_vectors::list>(l);
}
lists_of_integer_vectors::list convert(const lists_of_floating_vectors::list& l) {
  return convert_list<lists_of_integer_vectors::list>(l);
}
arrays_of_floating_vector_lists::array_of_lists convert(
    const arrays_of_integer_vector_lists::array_of_lists& a) {
  return convert_array<arrays_of_floating_vector_lists::array_of_lists>(a);
}
arrays_of_integer_vector_lists::array_of_lists convert(
    const arrays_of_floating_vector_lists::array_of_lists& a) {
  return convert_array<arrays_of_integer_vector_lists::array_of_lists>(a);
}
floating_mixed_subdivisions::mixed_cell convert(const integer_mixed_subdivisions::mixed_cell& c) {
  return convert_cell<floating_mixed_subdivisions::mixed_cell>(c);
}
// Each coordinate of the normal is rounded on its own, without scaling: (0.3, 0.4, 1.0) becomes
// (0, 0, 1), which need not be normal to the rounded points.
integer_mixed_subdivisions::mixed_cell convert(const floating_mixed_subdivisions::mixed_cell& c) {
  return convert_cell<integer_mixed_subdivisions::mixed_cell>(c);
}
floating_mixed_subdivisions::mixed_subdivision convert(
    const integer_mixed_subdivisions::mixed_subdivision& s) {
  return convert_subdivision<floating_mixed_subdivisions::mixed_subdivision>(s);
}
integer_mixed_subdivisions::mixed_subdivision convert(
    const floating_mixed_subdivisions::mixed_subdivision& s) {
  return convert_subdivision<integer_mixed_subdivisions::mixed_subdivision>(s);
}

}  // namespace quellix::floating_integer_convertors

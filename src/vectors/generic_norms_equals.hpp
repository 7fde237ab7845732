#pragma once
// Norms of vectors and matrices and equality within a tolerance, over a ring
// with a magnitude (absval: the absolute value of a double, |re| + |im| for a
// complex number); results and tolerances have the type of the magnitude.
//
//  - sum_norm: the sum of the magnitudes, from the first entry on;
//  - max_norm of a vector: the largest magnitude, replaced only by a
//    strictly greater one; of a matrix the same from zero, row by row;
//  - equal of numbers: absval(x - y) < tol, strictly;
//  - equal of vectors: every pair with the same index, from the first on.
//
// Every entry read and every difference formed passes the instance's check
// (finite doubles); the complex magnitude checks its parts itself. A norm of
// an empty vector raises constraint_error, as does an equal whose second
// vector lacks an index of the first's range.
#include <utility>

#include "numbers/abstract_ring.hpp"
#include "vectors/generic_matrices.hpp"
#include "vectors/generic_vectors.hpp"

namespace quellix::generic_norms_equals {

namespace detail {

using abstract_ring::dispatch::absval;
// The type of absval(x) for a number x; no type for anything else.
template <class T>
using magnitude_t = decltype(absval(std::declval<const T&>()));

template <class C, class T>
magnitude_t<T> checked_magnitude(const T& x) {
  C::check(x);
  return abstract_ring::absval(x);
}

template <class T, class C>
void require_entries(const generic_vectors::vector<T, C>& v) {
  if (v.empty()) throw constraint_error("norm of an empty vector");
}

}  // namespace detail

using detail::magnitude_t;

inline namespace operations {

template <class T, class C>
magnitude_t<T> sum_norm(const generic_vectors::vector<T, C>& v) {
  detail::require_entries(v);
  const T* p = v.data();
  magnitude_t<T> result = detail::checked_magnitude<C>(p[0]);
  for (std::int64_t k = 1, n = v.length(); k < n; ++k)
    abstract_ring::add(result, detail::checked_magnitude<C>(p[k]));
  return result;
}

template <class T, class C>
magnitude_t<T> max_norm(const generic_vectors::vector<T, C>& v) {
  detail::require_entries(v);
  const T* p = v.data();
  magnitude_t<T> result = detail::checked_magnitude<C>(p[0]);
  for (std::int64_t k = 1, n = v.length(); k < n; ++k) {
    magnitude_t<T> m = detail::checked_magnitude<C>(p[k]);
    if (m > result) result = std::move(m);
  }
  return result;
}

// Zero for a matrix without entries.
template <class T, class C>
magnitude_t<T> max_norm(const generic_matrices::matrix<T, C>& a) {
  magnitude_t<T> result = abstract_ring::zero<magnitude_t<T>>();
  const T* p = a.data();
  for (std::int64_t k = 0, n = a.size(); k < n; ++k) {
    magnitude_t<T> m = detail::checked_magnitude<C>(p[k]);
    if (m > result) result = std::move(m);
  }
  return result;
}

template <class T, class C = generic_vectors::ring_checks>
bool equal(const T& x, const T& y, const magnitude_t<T>& tol) {
  const T difference = abstract_ring::minus(x, y);
  return detail::checked_magnitude<C>(difference) < tol;
}

template <class T, class C>
bool equal(const generic_vectors::vector<T, C>& x, const generic_vectors::vector<T, C>& y,
           const magnitude_t<T>& tol) {
  if (!x.empty() && (!y.contains(x.first()) || !y.contains(x.last())))
    throw constraint_error("second vector lacks indices of the first");
  for (std::int64_t k = 0, n = x.length(); k < n; ++k) {
    const integer i = static_cast<integer>(std::int64_t{x.first()} + k);
    if (!equal<T, C>(x.unchecked(i), y.unchecked(i), tol)) return false;
  }
  return true;
}

}  // namespace operations
}  // namespace quellix::generic_norms_equals

#pragma once
// Laurent polynomials over a coefficient ring T: the polynomial templates of
// generic_polynomials instantiated over exponent vectors of integers of
// either sign (links to standard_integer_vectors, null meaning no exponent
// vector). Every operation is the polynomial one; what differs lives here:
//
// - the term order is the graded lexicographic order on integer vectors
//   (graded_lexicographic_order): total degrees (which may be negative)
//   first, then the first differing entry; equal sums over different index
//   ranges raise constraint_error. A null vector counts as total degree 0
//   and is judged by the sum alone, so terms of negative total degree stand
//   after the constant term;
// - the degree sentinels: maximal_degree starts from -max_int (and gives it
//   for zero), minimal_degree from max_int;
// - diff takes any nonzero exponent e, negative ones included, to e*c and
//   e - 1 (the rule of the shared template).
//
// Each instance names its term list by deriving
// generic_polynomials::term_list_site<T, degrees> (degrees as below) from
// term_list_made_at<its own site>: the Laurent term lists are made here.
#include "polynomials/generic_polynomials.hpp"
#include "polynomials/graded_lexicographic_order.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::generic_laurent_polynomials {

// An integer exponent vector; null means the term has no exponent vector.
using degrees = standard_integer_vectors::link_to_vector;

// The site of a term list made here for the instance module that Outer names.
template <class Outer>
using term_list_made_at = generic_lists::made_at<"generic_laurent_polynomials", 18, Outer>;

// The operations, for the instances to take with a using-directive.
inline namespace operations {

// d1 ranks above (below) d2 in the Laurent term order.
inline bool ranks_above(const degrees& d1, const degrees& d2) {
  return graded_lexicographic_order::operator>(d1, d2);
}
inline bool ranks_below(const degrees& d1, const degrees& d2) {
  return graded_lexicographic_order::operator<(d1, d2);
}

// With this name in scope only; elsewhere < on two links compares pointers.
inline bool operator<(const degrees& d1, const degrees& d2) { return ranks_below(d1, d2); }
inline bool operator>(const degrees& d1, const degrees& d2) { return ranks_above(d1, d2); }

// Both null, or the same range and entries; a null vector differs from an
// all-zero one.
inline bool equal(const degrees& d1, const degrees& d2) {
  return standard_integer_vectors::equal(d1, d2);
}
inline void clear(degrees& d) { d.reset(); }

}  // namespace operations
}  // namespace quellix::generic_laurent_polynomials

namespace quellix::generic_polynomials {

template <>
struct exponent_traits<generic_laurent_polynomials::degrees> {
  using D = generic_laurent_polynomials::degrees;
  static bool above(const D& d1, const D& d2) {
    return generic_laurent_polynomials::ranks_above(d1, d2);
  }
  static bool below(const D& d1, const D& d2) {
    return generic_laurent_polynomials::ranks_below(d1, d2);
  }
  static constexpr integer lowest = -max_int;
  static constexpr integer highest_of_zero = -max_int;
  static constexpr bool signed_exponents = true;
  // Every leaf of a Laurent form stands at level n.
  static constexpr bool early_leaf = false;
};

}  // namespace quellix::generic_polynomials

namespace quellix::generic_laurent_polynomials {

template <class T>
using term = generic_polynomials::term<T, degrees>;
template <class T>
using term_list = generic_polynomials::term_list<T, degrees>;
template <class T>
using term_list_overflow = generic_polynomials::term_list_overflow<T, degrees>;
template <class T>
using term_list_is_null = generic_polynomials::term_list_is_null<T, degrees>;
template <class T>
using poly = generic_polynomials::poly<T, degrees>;

using generic_polynomials::max_int;

// The constants; T must be named: create<T>(n).
template <class T>
poly<T> create(integer n) {
  return generic_polynomials::create<T, degrees>(n);
}
template <class T>
poly<T> create(const T& a) {
  return generic_polynomials::create<T, degrees>(a);
}
template <class T>
poly<T> create(const term<T>& t) {
  return generic_polynomials::create(t);
}

// Every operation of the polynomial template.
inline namespace operations {
using namespace generic_polynomials::operations;
// The names this module also declares for its exponent vectors: declared
// here, a qualified call would not look past them into the directive.
using generic_polynomials::clear;
using generic_polynomials::equal;
}  // namespace operations

}  // namespace quellix::generic_laurent_polynomials

#pragma once
// The ring contract through which every container and algorithm template
// reaches its numbers. Templates call abstract_ring::add(a, b),
// abstract_ring::zero<T>(), ... ; each call dispatches to the number module's
// own overload: the hardware ones are named here, the class types (complex and
// multiprecision numbers) are found by argument-dependent lookup in their
// modules. Calling through these function objects keeps a template's own
// functions of the same name (vector add, matrix clear, ...) from hiding the
// number operations.
//
// A number type T also specialises number_traits<T> with zero(), one() and
// create(integer).
#include <cmath>
#include <utility>

#include "numbers/errors.hpp"
#include "numbers/standard_floating_numbers.hpp"
#include "numbers/standard_integer_numbers.hpp"

namespace quellix::abstract_ring {

template <class T>
struct number_traits;

template <>
struct number_traits<double> {
  static constexpr double zero() { return 0.0; }
  static constexpr double one() { return 1.0; }
  static double create(integer i) { return static_cast<double>(i); }
};

template <>
struct number_traits<integer> {
  static constexpr integer zero() { return 0; }
  static constexpr integer one() { return 1; }
  static constexpr integer create(integer i) { return i; }
};

template <class T>
T zero() {
  return number_traits<T>::zero();
}
template <class T>
T one() {
  return number_traits<T>::one();
}
template <class T>
T create(integer i) {
  return number_traits<T>::create(i);
}

namespace dispatch {

using standard_floating_numbers::absval;
using standard_floating_numbers::add;
using standard_floating_numbers::clear;
using standard_floating_numbers::copy;
using standard_floating_numbers::div;
using standard_floating_numbers::equal;
using standard_floating_numbers::min;
using standard_floating_numbers::mul;
using standard_floating_numbers::sub;
using standard_integer_numbers::add;
using standard_integer_numbers::clear;
using standard_integer_numbers::copy;
using standard_integer_numbers::div;
using standard_integer_numbers::equal;
using standard_integer_numbers::min;
using standard_integer_numbers::mul;
using standard_integer_numbers::rmd;
using standard_integer_numbers::sub;
inline integer absval(integer a) { return a < 0 ? standard_integer_numbers::negated(a) : a; }

// The values that the instances over doubles hand to their ring must be
// finite; the other number types have nothing to check.
inline void check_finite(double x) {
  if (!std::isfinite(x)) throw constraint_error("number is not finite");
}
template <class T>
void check_finite(const T&) {}

// The value forms of the ring: "+", "-", "*" and unary "-" return a new
// number. They are the number type's operators, except for the integers and
// naturals, whose sums, differences, products and negations wrap.
template <class T>
T plus(const T& a, const T& b) {
  return a + b;
}
template <class T>
T minus(const T& a, const T& b) {
  return a - b;
}
template <class T>
T times(const T& a, const T& b) {
  return a * b;
}
template <class T>
T negated(const T& a) {
  return -a;
}
using standard_integer_numbers::minus;
using standard_integer_numbers::negated;
using standard_integer_numbers::plus;
using standard_integer_numbers::times;

#define QUELLIX_RING_OPERATION(op)              \
  struct op##_fn {                              \
    template <class... A>                       \
    decltype(auto) operator()(A&&... a) const { \
      return op(std::forward<A>(a)...);         \
    }                                           \
  };

QUELLIX_RING_OPERATION(absval)
QUELLIX_RING_OPERATION(add)
QUELLIX_RING_OPERATION(sub)
QUELLIX_RING_OPERATION(mul)
QUELLIX_RING_OPERATION(div)
QUELLIX_RING_OPERATION(rmd)
QUELLIX_RING_OPERATION(min)
QUELLIX_RING_OPERATION(clear)
QUELLIX_RING_OPERATION(copy)
QUELLIX_RING_OPERATION(equal)
QUELLIX_RING_OPERATION(check_finite)
QUELLIX_RING_OPERATION(plus)
QUELLIX_RING_OPERATION(minus)
QUELLIX_RING_OPERATION(times)
QUELLIX_RING_OPERATION(negated)
#undef QUELLIX_RING_OPERATION

}  // namespace dispatch

inline constexpr dispatch::absval_fn absval{};
inline constexpr dispatch::add_fn add{};
inline constexpr dispatch::sub_fn sub{};
inline constexpr dispatch::mul_fn mul{};
inline constexpr dispatch::div_fn div{};
inline constexpr dispatch::rmd_fn rmd{};
inline constexpr dispatch::min_fn min{};
inline constexpr dispatch::clear_fn clear{};
inline constexpr dispatch::copy_fn copy{};
inline constexpr dispatch::equal_fn equal{};
inline constexpr dispatch::check_finite_fn check_finite{};
inline constexpr dispatch::plus_fn plus{};
inline constexpr dispatch::minus_fn minus{};
inline constexpr dispatch::times_fn times{};
inline constexpr dispatch::negated_fn negated{};

}  // namespace quellix::abstract_ring

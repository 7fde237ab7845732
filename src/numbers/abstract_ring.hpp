#pragma once
// The ring contract through which every container and algorithm template
// reaches its numbers, and the one extension point for number types.
//
// Templates call abstract_ring::add(a, b), abstract_ring::zero<T>(), ... ;
// each call dispatches to the number module's own overload: the hardware
// ones are named here, the class types (complex and multiprecision numbers)
// are found by argument-dependent lookup in their modules. Calling through
// these function objects keeps a template's own functions of the same name
// (vector add, matrix clear, ...) from hiding the number operations.
//
// A number type T specialises number_traits<T> once, in its instance
// header, with
//   using real;                   the type of its magnitude and real part
//                                 (T itself for a real type)
//   static constexpr bool field;  whether T has a division of a field
//   zero(), one(), create(integer)
//   is_zero(x)                    exact zero test that never raises (a NaN
//                                 or a part that is not finite is no zero)
//   is_finite(x)                  no part infinite or NaN (the types that
//                                 cannot overflow: always)
//   equals_zero(x)                the ring's equality with zero, raising
//                                 where the ring's equal raises
//   conj(x), real_part(x), absval(x)      value forms; the field types only
//   from_real(r)                  the number of a real value (r, or (r, 0))
//   conj(x, y), real_part(x, r), absval(x, r)
//                                 the same into a caller's y or r, which
//                                 reuses their storage
// and the generic modules name the concepts ring_number or field_number in
// their parameter lists. real_traits<T> gives the common forms of a real
// type, from which a real instance derives its traits.
#include <cmath>
#include <concepts>
#include <utility>

#include "numbers/errors.hpp"
#include "numbers/standard_floating_numbers.hpp"
#include "numbers/standard_integer_numbers.hpp"

namespace quellix::abstract_ring {

template <class T>
struct number_traits;

// Whether a copy assignment of T reuses the storage its target holds (the
// multiprecision numbers): then the evaluation engines keep their
// intermediates from call to call and allocate nothing once they are sized.
template <class T>
inline constexpr bool reuses_storage = false;

template <class T>
using real_of = typename number_traits<T>::real;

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
inline void check_finite(double x) { require(std::isfinite(x), "number is not finite"); }
template <class T>
void check_finite(const T&) {}

// The value forms of the ring: "+", "-", "*", "/" and unary "-" return a
// new number. They are the number type's operators, except for the integers
// and naturals, whose sums, differences, products and negations wrap.
template <class T>
auto plus(const T& a, const T& b) -> decltype(a + b) {
  return a + b;
}
template <class T>
auto minus(const T& a, const T& b) -> decltype(a - b) {
  return a - b;
}
template <class T>
auto times(const T& a, const T& b) -> decltype(a * b) {
  return a * b;
}
template <class T>
auto divided(const T& a, const T& b) -> decltype(a / b) {
  return a / b;
}
template <class T>
auto negated(const T& a) -> decltype(-a) {
  return -a;
}
using standard_integer_numbers::minus;
using standard_integer_numbers::negated;
using standard_integer_numbers::plus;
using standard_integer_numbers::times;

// Each function object calls its operation unqualified; the return type
// names the call, so that a type without the operation fails a requires
// expression instead of a compilation.
#define QUELLIX_RING_OPERATION(op)                                           \
  struct op##_fn {                                                           \
    template <class... A>                                                    \
    auto operator()(A&&... a) const -> decltype(op(std::forward<A>(a)...)) { \
      return op(std::forward<A>(a)...);                                      \
    }                                                                        \
  };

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
QUELLIX_RING_OPERATION(divided)
QUELLIX_RING_OPERATION(negated)
#undef QUELLIX_RING_OPERATION

// absval(a) is the number module's magnitude; absval(a, r) puts the
// magnitude into r through the traits.
struct absval_fn {
  template <class T>
  auto operator()(const T& a) const -> decltype(absval(a)) {
    return absval(a);
  }
  template <class T>
  auto operator()(const T& a, real_of<T>& r) const -> decltype(number_traits<T>::absval(a, r)) {
    return number_traits<T>::absval(a, r);
  }
};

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
inline constexpr dispatch::divided_fn divided{};
inline constexpr dispatch::negated_fn negated{};

// The common traits of a real number type R: its own real type; conj and the
// real part are copies, absval the module's magnitude. An instance derives
// from it and adds zero, one, create, is_zero and field.
template <class R>
struct real_traits {
  using real = R;
  static bool equals_zero(const R& x) { return abstract_ring::equal(x, number_traits<R>::zero()); }
  static R conj(const R& x) { return x; }
  static void conj(const R& x, R& y) { abstract_ring::copy(x, y); }
  static R real_part(const R& x) { return x; }
  static void real_part(const R& x, R& r) { abstract_ring::copy(x, r); }
  static R absval(const R& x) { return abstract_ring::absval(x); }
  static void absval(const R& x, R& r) { r = abstract_ring::absval(x); }
  static R from_real(const R& x) { return x; }
  static bool is_finite(const R&) noexcept { return true; }
};

template <>
struct number_traits<double> : real_traits<double> {
  static constexpr bool field = true;
  static constexpr double zero() { return 0.0; }
  static constexpr double one() { return 1.0; }
  static double create(integer i) { return static_cast<double>(i); }
  static bool is_zero(double x) noexcept { return x == 0.0; }
  static bool equals_zero(double x) noexcept { return x == 0.0; }
  static bool is_finite(double x) noexcept { return std::isfinite(x); }
  static double absval(double x) noexcept { return std::fabs(x); }
  static void absval(double x, double& r) noexcept { r = std::fabs(x); }
};

template <>
struct number_traits<integer> : real_traits<integer> {
  static constexpr bool field = false;
  static constexpr integer zero() { return 0; }
  static constexpr integer one() { return 1; }
  static constexpr integer create(integer i) { return i; }
  static bool is_zero(integer x) noexcept { return x == 0; }
  static bool equals_zero(integer x) noexcept { return x == 0; }
  static integer absval(integer x) noexcept { return dispatch::absval(x); }
  static void absval(integer x, integer& r) noexcept { r = dispatch::absval(x); }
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

// The trait operations, named once for every number type.
template <class T>
bool is_zero(const T& x) noexcept {
  return number_traits<T>::is_zero(x);
}
template <class T>
bool equals_zero(const T& x) {
  return number_traits<T>::equals_zero(x);
}
template <class T>
T conj(const T& x) {
  return number_traits<T>::conj(x);
}
template <class T>
void conj(const T& x, T& y) {
  number_traits<T>::conj(x, y);
}
template <class T>
real_of<T> real_part(const T& x) {
  return number_traits<T>::real_part(x);
}
template <class T>
T from_real(const real_of<T>& r) {
  return number_traits<T>::from_real(r);
}
template <class T>
void real_part(const T& x, real_of<T>& r) {
  number_traits<T>::real_part(x, r);
}

// A second operand of products prepared once: multiplier<T>(b).mul(a) is
// mul(a, b), with the same result and the same exceptions at the same
// point; a number type whose product can pay part of its work once per
// second operand specialises it (the complex numbers in double precision).
template <class T>
class multiplier {
 public:
  explicit multiplier(const T& b) : b_(&b) {}
  void mul(T& a) const { abstract_ring::mul(a, *b_); }

 private:
  const T* b_;
};

// A number of a ring: the ring contract (zero, one, create, equal, copy,
// the value and in-place sum, difference and product, negation, clear) and
// the two zero tests.
template <class T>
concept ring_number = std::default_initializable<T> && std::copy_constructible<T> &&
    requires(T& a, const T& b, integer i) {
  { number_traits<T>::zero() } -> std::convertible_to<T>;
  { number_traits<T>::one() } -> std::convertible_to<T>;
  { number_traits<T>::create(i) } -> std::convertible_to<T>;
  { number_traits<T>::is_zero(b) } -> std::same_as<bool>;
  { number_traits<T>::equals_zero(b) } -> std::same_as<bool>;
  { abstract_ring::equal(b, b) } -> std::convertible_to<bool>;
  abstract_ring::copy(b, a);
  abstract_ring::add(a, b);
  abstract_ring::sub(a, b);
  abstract_ring::mul(a, b);
  abstract_ring::min(a);
  abstract_ring::clear(a);
  { abstract_ring::plus(b, b) } -> std::convertible_to<T>;
  { abstract_ring::minus(b, b) } -> std::convertible_to<T>;
  { abstract_ring::times(b, b) } -> std::convertible_to<T>;
  { abstract_ring::negated(b) } -> std::convertible_to<T>;
};

// A number of a field over an ordered real type: division (value and in
// place), the conjugate, the real part and the magnitude in both forms, and
// the order of magnitudes.
template <class T>
concept field_number = ring_number<T> && number_traits<T>::field && ring_number<real_of<T>> &&
    requires(T& a, const T& b, real_of<T>& r) {
  abstract_ring::div(a, b);
  { abstract_ring::divided(b, b) } -> std::convertible_to<T>;
  { abstract_ring::conj(b) } -> std::convertible_to<T>;
  abstract_ring::conj(b, a);
  { abstract_ring::real_part(b) } -> std::convertible_to<real_of<T>>;
  abstract_ring::real_part(b, r);
  { abstract_ring::from_real<T>(r) } -> std::convertible_to<T>;
  { abstract_ring::absval(b) } -> std::convertible_to<real_of<T>>;
  abstract_ring::absval(b, r);
  { abstract_ring::absval(b) < abstract_ring::absval(b) } -> std::convertible_to<bool>;
};

}  // namespace quellix::abstract_ring

#pragma once
// Polynomial systems: arrays of polynomials over any index range, one
// polynomial per equation, with the polynomial operations applied equation by
// equation in increasing index order.
//
// A system owns its polynomials; results are new systems over the range of
// the first operand p. Where a second system q takes part, q(i) goes with
// p(i): q's range must contain p's, else constraint_error before anything is
// computed.
//
// A link_to_poly_sys is a shared pointer: clear and shallow_clear both drop
// this holder's share, so a system that another holder keeps stays valid.
#include <memory>
#include <utility>

#include "polynomials/generic_polynomials.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_polynomial_systems {

template <class T>
using poly = generic_polynomials::poly<T>;

template <class T>
class poly_sys : public ranged_arrays::ranged_array<poly<T>> {
 public:
  using number = T;
  using ranged_arrays::ranged_array<poly<T>>::ranged_array;
};

template <class T>
using link_to_poly_sys = std::shared_ptr<poly_sys<T>>;

template <class T>
class array_of_poly_sys : public ranged_arrays::ranged_array<link_to_poly_sys<T>> {
 public:
  using ranged_arrays::ranged_array<link_to_poly_sys<T>>::ranged_array;
};

namespace detail {

template <class T>
void require_cover(const poly_sys<T>& p, const poly_sys<T>& q) {
  if (!p.empty() && !(q.contains(p.first()) && q.contains(p.last())))
    throw constraint_error("second system does not cover the range of the first");
}

// A new system over p's range, entry i = f(p(i)).
template <class T, class F>
poly_sys<T> map(const poly_sys<T>& p, F f) {
  poly_sys<T> r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r.unchecked(i) = f(p.unchecked(i));
  return r;
}

template <class T, class F>
poly_sys<T> zip(const poly_sys<T>& p, const poly_sys<T>& q, F f) {
  require_cover(p, q);
  poly_sys<T> r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    r.unchecked(i) = f(p.unchecked(i), q.unchecked(i));
  return r;
}

template <class T, class F>
void update(poly_sys<T>& p, F f) {
  for (integer i = p.first(); i <= p.last(); ++i) f(p.unchecked(i), i);
}

}  // namespace detail

inline namespace operations {

// q(i) becomes a deep copy of p(i) for every index of p; q's other entries
// stay.
template <class T>
void copy(const poly_sys<T>& p, poly_sys<T>& q) {
  if (&p == &q) return;
  detail::require_cover(p, q);
  detail::update(q, [&p](poly<T>& qi, integer i) {
    if (p.contains(i)) qi = p.unchecked(i);
  });
}

template <class T>
[[nodiscard]] poly_sys<T> operator+(const poly_sys<T>& p, const poly_sys<T>& q) {
  return detail::zip(p, q, [](const poly<T>& a, const poly<T>& b) { return a + b; });
}
template <class T>
[[nodiscard]] poly_sys<T> operator-(const poly_sys<T>& p, const poly_sys<T>& q) {
  return detail::zip(p, q, [](const poly<T>& a, const poly<T>& b) { return a - b; });
}
template <class T>
[[nodiscard]] poly_sys<T> operator-(const poly_sys<T>& p) {
  return detail::map(p, [](const poly<T>& a) { return -a; });
}
template <class T>
[[nodiscard]] poly_sys<T> operator*(const std::type_identity_t<T>& a, const poly_sys<T>& p) {
  return detail::map(p, [&a](const poly<T>& pi) { return pi * a; });
}
template <class T>
[[nodiscard]] poly_sys<T> operator*(const poly_sys<T>& p, const std::type_identity_t<T>& a) {
  return a * p;
}

template <class T>
void add(poly_sys<T>& p, const poly_sys<T>& q) {
  detail::require_cover(p, q);
  detail::update(p, [&q](poly<T>& pi, integer i) { generic_polynomials::add(pi, q.unchecked(i)); });
}
template <class T>
void sub(poly_sys<T>& p, const poly_sys<T>& q) {
  detail::require_cover(p, q);
  detail::update(p, [&q](poly<T>& pi, integer i) { generic_polynomials::sub(pi, q.unchecked(i)); });
}
template <class T>
void min(poly_sys<T>& p) {
  detail::update(p, [](poly<T>& pi, integer) { generic_polynomials::min(pi); });
}
template <class T>
void mul(poly_sys<T>& p, const std::type_identity_t<T>& a) {
  detail::update(p, [&a](poly<T>& pi, integer) { generic_polynomials::mul(pi, a); });
}

// Entry j the partial derivative of p(j) with respect to unknown i; diff on
// a modifiable system works in place.
template <class T>
[[nodiscard]] poly_sys<T> diff(const poly_sys<T>& p, integer i) {
  return detail::map(p, [i](const poly<T>& pj) { return generic_polynomials::diff(pj, i); });
}
template <class T>
void diff(poly_sys<T>& p, integer i) {
  detail::update(p, [i](poly<T>& pj, integer) { generic_polynomials::diff(pj, i); });
}

// Every polynomial becomes zero; the range stays.
template <class T>
void clear(poly_sys<T>& p) {
  for (poly<T>& pi : p) generic_polynomials::clear(pi);
}
template <class T>
void clear(link_to_poly_sys<T>& p) {
  p.reset();
}
template <class T>
void shallow_clear(link_to_poly_sys<T>& p) {
  p.reset();
}

}  // namespace operations
}  // namespace quellix::generic_polynomial_systems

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

template <class T, class D = generic_polynomials::degrees>
using poly = generic_polynomials::poly<T, D>;

// D is the exponent-vector type of the polynomials (Laurent systems are
// those over integer vectors).
template <class T, class D = generic_polynomials::degrees>
class poly_sys : public ranged_arrays::ranged_array<poly<T, D>> {
 public:
  using number = T;
  using degrees_type = D;
  using ranged_arrays::ranged_array<poly<T, D>>::ranged_array;
};

template <class T, class D = generic_polynomials::degrees>
using link_to_poly_sys = std::shared_ptr<poly_sys<T, D>>;

template <class T>
class array_of_poly_sys : public ranged_arrays::ranged_array<link_to_poly_sys<T>> {
 public:
  using ranged_arrays::ranged_array<link_to_poly_sys<T>>::ranged_array;
};

namespace detail {

template <class T, class D>
void require_cover(const poly_sys<T, D>& p, const poly_sys<T, D>& q) {
  if (!p.empty() && !(q.contains(p.first()) && q.contains(p.last())))
    throw constraint_error("second system does not cover the range of the first");
}

// A new system over p's range, entry i = f(p(i)).
template <class T, class D, class F>
poly_sys<T, D> map(const poly_sys<T, D>& p, F f) {
  poly_sys<T, D> r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) r.unchecked(i) = f(p.unchecked(i));
  return r;
}

template <class T, class D, class F>
poly_sys<T, D> zip(const poly_sys<T, D>& p, const poly_sys<T, D>& q, F f) {
  require_cover(p, q);
  poly_sys<T, D> r(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i)
    r.unchecked(i) = f(p.unchecked(i), q.unchecked(i));
  return r;
}

template <class T, class D, class F>
void update(poly_sys<T, D>& p, F f) {
  for (integer i = p.first(); i <= p.last(); ++i) f(p.unchecked(i), i);
}

}  // namespace detail

inline namespace operations {

// q(i) becomes a deep copy of p(i) for every index of p; q's other entries
// stay.
template <class T, class D>
void copy(const poly_sys<T, D>& p, poly_sys<T, D>& q) {
  if (&p == &q) return;
  detail::require_cover(p, q);
  detail::update(q, [&p](poly<T, D>& qi, integer i) {
    if (p.contains(i)) qi = p.unchecked(i);
  });
}

template <class T, class D>
[[nodiscard]] poly_sys<T, D> operator+(const poly_sys<T, D>& p, const poly_sys<T, D>& q) {
  return detail::zip(p, q, [](const poly<T, D>& a, const poly<T, D>& b) { return a + b; });
}
template <class T, class D>
[[nodiscard]] poly_sys<T, D> operator-(const poly_sys<T, D>& p, const poly_sys<T, D>& q) {
  return detail::zip(p, q, [](const poly<T, D>& a, const poly<T, D>& b) { return a - b; });
}
template <class T, class D>
[[nodiscard]] poly_sys<T, D> operator-(const poly_sys<T, D>& p) {
  return detail::map(p, [](const poly<T, D>& a) { return -a; });
}
template <class T, class D>
[[nodiscard]] poly_sys<T, D> operator*(const std::type_identity_t<T>& a, const poly_sys<T, D>& p) {
  return detail::map(p, [&a](const poly<T, D>& pi) { return pi * a; });
}
template <class T, class D>
[[nodiscard]] poly_sys<T, D> operator*(const poly_sys<T, D>& p, const std::type_identity_t<T>& a) {
  return a * p;
}

template <class T, class D>
void add(poly_sys<T, D>& p, const poly_sys<T, D>& q) {
  detail::require_cover(p, q);
  detail::update(p,
                 [&q](poly<T, D>& pi, integer i) { generic_polynomials::add(pi, q.unchecked(i)); });
}
template <class T, class D>
void sub(poly_sys<T, D>& p, const poly_sys<T, D>& q) {
  detail::require_cover(p, q);
  detail::update(p,
                 [&q](poly<T, D>& pi, integer i) { generic_polynomials::sub(pi, q.unchecked(i)); });
}
template <class T, class D>
void min(poly_sys<T, D>& p) {
  detail::update(p, [](poly<T, D>& pi, integer) { generic_polynomials::min(pi); });
}
template <class T, class D>
void mul(poly_sys<T, D>& p, const std::type_identity_t<T>& a) {
  detail::update(p, [&a](poly<T, D>& pi, integer) { generic_polynomials::mul(pi, a); });
}

// Entry j the partial derivative of p(j) with respect to unknown i; diff on
// a modifiable system works in place.
template <class T, class D>
[[nodiscard]] poly_sys<T, D> diff(const poly_sys<T, D>& p, integer i) {
  return detail::map(p, [i](const poly<T, D>& pj) { return generic_polynomials::diff(pj, i); });
}
template <class T, class D>
void diff(poly_sys<T, D>& p, integer i) {
  detail::update(p, [i](poly<T, D>& pj, integer) { generic_polynomials::diff(pj, i); });
}

// Every polynomial becomes zero; the range stays.
template <class T, class D>
void clear(poly_sys<T, D>& p) {
  for (poly<T, D>& pi : p) generic_polynomials::clear(pi);
}
template <class T, class D>
void clear(link_to_poly_sys<T, D>& p) {
  p.reset();
}
template <class T, class D>
void shallow_clear(link_to_poly_sys<T, D>& p) {
  p.reset();
}

}  // namespace operations
}  // namespace quellix::generic_polynomial_systems

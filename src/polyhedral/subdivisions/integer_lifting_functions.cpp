/*
 * Appends a lifting value to integer points, where the value comes from an inner product, a
 * rounded polynomial value, a random draw or a given number. Each kind has a form for a point, a
 * list and an array of lists, and the wider forms pass a callback down to the narrower ones. The
 * generic lifting templates do the traversal; their callback gets the position in the list or the
 * index of the support as its second argument. Array forms check first that their per-support
 * arguments cover the supports. Values computed here are checked against 32 bits before they are
 * narrowed.
 */
#include "polyhedral/subdivisions/integer_lifting_functions.hpp"

#include <climits>
#include <cmath>

#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/subdivisions/generic_lifting_functions.hpp"
#include "polynomials/generic_polynomial_functions.hpp"

namespace quellix::integer_lifting_functions {

namespace {

namespace glf = generic_lifting_functions;

// The exact inner product, which must fit 32 bits.
integer inner_product(const vector& w, const vector& v) {
  require(w.same_range(v), "vectors with different index ranges");
  // Only the final sum has to fit. With w = (2000000000, -2000000000) and v = (2, 1) the running
  // sum reaches 4000000000, yet the result 2000000000 is accepted.
  __extension__ __int128 s = 0;
  for (integer i = v.first(); i <= v.last(); ++i) s += std::int64_t{w(i)} * v(i);
  require(INT32_MIN <= s && s <= INT32_MAX, "a lifting value beyond 32 bits");
  return static_cast<integer>(s);
}

// The real part of f at v, rounded halves away from zero; it must be a
// number within 32 bits.
template <class F>
integer rounded_value(const F& f, const vector& v) {
  const double x = generic_polynomial_functions::eval(f, convert(v)).re;
  require(!std::isnan(x), "a lifting value that is not a number");
  // Adding half towards the sign and cutting off the fraction gives 3 for 2.5, -3 for -2.5 and 2
  // for 2.4.
  const double r = x >= 0.0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
  // The test must come before the cast, because converting a double outside the integer range is
  // undefined. Infinities pass the NaN test and are stopped here. Since the rounded value is
  // tested, 2147483647.4 is accepted and 2147483647.5 is not.
  require(-2147483648.0 <= r && r <= 2147483647.0, "a lifting value beyond 32 bits");
  return static_cast<integer>(r);
}

// Takes any form that can be evaluated at a complex vector, so list and system liftings of
// ordinary and Laurent polynomials share this one path.
template <class F>
list lift_by(const F& f, const list& l) {
  return glf::lift_each(
      l, [&f](const vector& x, integer) { return glf::lifted(x, rounded_value(f, x)); });
}

// Support i is lifted by f(i), so f is indexed like the supports and not by position.
template <class S>
array_of_lists lift_system(const S& f, const array_of_lists& a) {
  glf::require_cover(f, a);
  return glf::lift_all(a, [&f](const list& l, integer i) { return lift_by(f(i), l); });
}

}  // namespace

standard_complex_vectors::vector convert(const vector& v) {
  standard_complex_vectors::vector r(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i) r(i) = {static_cast<double>(v(i)), 0.0};
  return r;
}

vector random_vector(integer n, integer lower, integer upper) {
  vector r(1, n);
  for (integer i = 1; i <= n; ++i) r(i) = standard_random_numbers::random(lower, upper);
  return r;
}

vector linear_lift(const vector& lf, const vector& v) {
  return glf::lifted(v, inner_product(lf, v));
}

list linear_lift(const vector& lf, const list& l) {
  return glf::lift_each(l, [&lf](const vector& x, integer) { return linear_lift(lf, x); });
}

array_of_lists linear_lift(const vecvec& lf, const array_of_lists& a) {
  glf::require_cover(lf, a);
  return glf::lift_all(a, [&lf](const list& l, integer i) {
    // The cover check looks at the index range only; an entry within the range can still be a null
    // link, which must be caught before it is dereferenced.
    require(lf(i) != nullptr, "no lifting vector for a support");
    return linear_lift(*lf(i), l);
  });
}

vector polynomial_lift(const poly& lf, const vector& v) {
  return glf::lifted(v, rounded_value(lf, v));
}
vector polynomial_lift(const laur& lf, const vector& v) {
  return glf::lifted(v, rounded_value(lf, v));
}
vector polynomial_lift(const eval_poly& lf, const vector& v) {
  return glf::lifted(v, rounded_value(lf, v));
}
vector polynomial_lift(const eval_laur& lf, const vector& v) {
  return glf::lifted(v, rounded_value(lf, v));
}
list polynomial_lift(const poly& lf, const list& l) {
  // The evaluation form is a temporary that lives until the whole list has been lifted, so lift_by
  // can hold it by reference.
  return lift_by(standard_complex_poly_functions::create(lf), l);
}
list polynomial_lift(const laur& lf, const list& l) {
  return lift_by(standard_complex_laur_functions::create(lf), l);
}
list polynomial_lift(const eval_poly& lf, const list& l) { return lift_by(lf, l); }
list polynomial_lift(const eval_laur& lf, const list& l) { return lift_by(lf, l); }
array_of_lists polynomial_lift(const poly_sys& lf, const array_of_lists& a) {
  return lift_system(standard_complex_poly_sysfun::create(lf), a);
}
array_of_lists polynomial_lift(const laur_sys& lf, const array_of_lists& a) {
  return lift_system(standard_complex_laur_sysfun::create(lf), a);
}
array_of_lists polynomial_lift(const eval_poly_sys& lf, const array_of_lists& a) {
  return lift_system(lf, a);
}
array_of_lists polynomial_lift(const eval_laur_sys& lf, const array_of_lists& a) {
  return lift_system(lf, a);
}

vector random_lift(integer lower, integer upper, const vector& v) {
  return glf::lifted(v, standard_random_numbers::random(lower, upper));
}

list random_lift(integer lower, integer upper, const list& l) {
  // Each point gets its own draw, so equal points in a list can receive different liftings.
  return glf::lift_each(l, [=](const vector& x, integer) { return random_lift(lower, upper, x); });
}

array_of_lists random_lift(const vector& lower, const vector& upper, const array_of_lists& a) {
  glf::require_cover(lower, a);
  glf::require_cover(upper, a);
  return glf::lift_all(
      a, [&](const list& l, integer i) { return random_lift(lower(i), upper(i), l); });
}

vector random_linear_lift(integer lower, integer upper, const vector& v) {
  // The random vector takes the index range of v, because the inner product refuses vectors of
  // different ranges.
  vector w(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i)
    w(i) = standard_random_numbers::random(lower, upper);
  return linear_lift(w, v);
}

list random_linear_lift(integer lower, integer upper, const list& l) {
  // An empty list has no first point to take a range from; it is returned as it is, and no random
  // numbers are drawn.
  if (generic_lists::is_null(l)) return l;
  const vector& first = glf::point_of(l);
  const vector drawn = random_vector(static_cast<integer>(first.length()), lower, upper);
  // The entries drawn as 1..length are moved to the range of the first point: for points indexed
  // 0..2, w(0) is drawn(1) and w(2) is drawn(3). One w serves the whole list, which keeps the
  // lifting linear, and a later point with another range raises an error in the inner product.
  vector w(first.first(), first.last());
  for (integer i = 0; i < static_cast<integer>(first.length()); ++i)
    w(first.first() + i) = drawn(1 + i);
  return linear_lift(w, l);
}

array_of_lists random_linear_lift(const vector& lower, const vector& upper,
                                  const array_of_lists& a) {
  glf::require_cover(lower, a);
  glf::require_cover(upper, a);
  return glf::lift_all(
      a, [&](const list& l, integer i) { return random_linear_lift(lower(i), upper(i), l); });
}

vector point_lift(integer lf, const vector& v) { return glf::lifted(v, lf); }

list point_lift(const vector& lf, const list& l) {
  // Checked before any point is lifted, as the callback below indexes lf by position. Surplus
  // values are allowed and stay unread.
  require(generic_lists::length_of(l) <= static_cast<natural>(lf.length()),
          "fewer lifting values than points");
  // Here k counts from 0, so the first point takes the first entry of lf whatever index lf starts
  // at.
  return glf::lift_each(
      l, [&lf](const vector& x, integer k) { return glf::lifted(x, lf(lf.first() + k)); });
}

array_of_lists point_lift(const vecvec& lf, const array_of_lists& a) {
  glf::require_cover(lf, a);
  return glf::lift_all(a, [&lf](const list& l, integer i) {
    require(lf(i) != nullptr, "no lifting values for a support");
    return point_lift(*lf(i), l);
  });
}

}  // namespace quellix::integer_lifting_functions

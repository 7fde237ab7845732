/*
 * Computes floating liftings by random draw, inner product, polynomial value or the stable scheme,
 * and has the generic_lifting_functions helpers attach them to the points. The work is layered: an
 * array of supports is lifted list by list and a list point by point, so the point overload fixes
 * the value. Where an argument is given per support, its range is checked against the supports
 * before any entry is read. The stable lifting builds on the random one, and lifting_bound
 * recovers its bound from supports that are already lifted.
 */
#include "polyhedral/subdivisions/floating_lifting_functions.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/subdivisions/generic_lifting_functions.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"
#include "polynomials/generic_polynomial_functions.hpp"

namespace quellix::floating_lifting_functions {

namespace {

namespace glf = generic_lifting_functions;
namespace gl = generic_lists;

// The point is evaluated as a complex vector with zero imaginary parts, and the imaginary part of
// the value is dropped: (2 + 3i)x at x = 1 lifts by 2.
template <class F>
vector lift_by_value(const F& f, const vector& v) {
  return glf::lifted(v, generic_polynomial_functions::eval(f, flt2cmplx(v)).re);
}

template <class F>
list lift_by(const F& f, const list& l) {
  return glf::lift_each(l, [&f](const vector& x, integer) { return lift_by_value(f, x); });
}

template <class S>
array_of_lists lift_system(const S& f, const array_of_lists& a) {
  // The check comes first because the lambda reads f(i) with the index of the support.
  glf::require_cover(f, a);
  return glf::lift_all(a, [&f](const list& l, integer i) { return lift_by(f(i), l); });
}

// For n = 2 and largest degree d = 3 this gives 2 * 3 * 3 * 3 = 54, or max when max is below 54.
template <class S>
double bound(const S& p, double max) {
  const integer n = p.last();
  // p(1) is read before the loop, so an empty system has to be refused here.
  require(p.first() == 1 && n >= 1, "system not indexed from 1");
  integer d = generic_polynomials::degree(p(1));
  for (integer i = 2; i <= n; ++i) d = std::max(d, generic_polynomials::degree(p(i)));
  // The product is taken in 64 bits, since n (n + 1) passes the 32-bit range from n = 46341 on.
  double b = static_cast<double>(std::int64_t{n} * (n + 1));
  // The power grows in floating point, so a huge system ends in infinity, which the comparison
  // below replaces by a finite max.
  for (integer k = 1; k <= n; ++k) b *= d;
  return b <= max ? b : max;
}

}  // namespace

standard_complex_vectors::vector flt2cmplx(const vector& v) {
  standard_complex_vectors::vector r(v.first(), v.last());
  for (integer i = v.first(); i <= v.last(); ++i) r(i) = {v(i), 0.0};
  return r;
}

// The weights add up to 1. A draw of -1 gives upper itself, while lower would need a draw of 1;
// with bounds 0 and 1, r = 0.5 gives 0.75 * 0 + 0.25 * 1 = 0.25.
double random_lift(double lower, double upper) {
  const double r = standard_random_numbers::random();
  return ((1.0 + r) * 0.5) * lower + ((1.0 - r) * 0.5) * upper;
}

vector random_lift(const vector& v, double lower, double upper) {
  return glf::lifted(v, random_lift(lower, upper));
}

list random_lift(const list& l, double lower, double upper) {
  // Each point gets a draw of its own, so equal points in a list can end up with different
  // liftings.
  return glf::lift_each(l, [=](const vector& x, integer) { return random_lift(x, lower, upper); });
}

array_of_lists random_lift(const array_of_lists& a, const vector& lower, const vector& upper) {
  glf::require_cover(lower, a);
  glf::require_cover(upper, a);
  return glf::lift_all(
      a, [&](const list& l, integer i) { return random_lift(l, lower(i), upper(i)); });
}

vector random(integer n, double lower, double upper) {
  vector r(1, n);
  for (integer i = 1; i <= n; ++i) r(i) = random_lift(lower, upper);
  return r;
}

// The point (1, 2) with lf = (0.5, 3) has inner product 6.5 and becomes (1, 2, 6.5).
vector linear_lift(const vector& v, const vector& lf) { return glf::lifted(v, v * lf); }

floating_faces_of_polytope::face linear_lift(const floating_faces_of_polytope::face& f,
                                             const vector& lf) {
  require(f != nullptr, "null face");
  // The new face keeps the index range of f and holds newly made points, so f is left unchanged.
  auto r = std::make_shared<standard_floating_vecvecs::vecvec>(f->first(), f->last());
  for (integer i = f->first(); i <= f->last(); ++i) {
    require((*f)(i) != nullptr, "null point in a face");
    (*r)(i) = std::make_shared<vector>(linear_lift(*(*f)(i), lf));
  }
  return r;
}

list linear_lift(const list& l, const vector& lf) {
  return glf::lift_each(l, [&lf](const vector& x, integer) { return linear_lift(x, lf); });
}

floating_faces_of_polytope::faces linear_lift(const floating_faces_of_polytope::faces& fs,
                                              const vector& lf) {
  // last marks the tail for append, which keeps the lifted faces in the order of fs.
  floating_faces_of_polytope::faces first, last;
  try {
    for (const auto& f : items(fs)) gl::append(first, last, linear_lift(f, lf));
  } catch (...) {
    // A null face or point can throw midway; the part of the list built so far is released before
    // the exception goes on.
    gl::clear(first);
    throw;
  }
  return first;
}

vector polynomial_lift(const poly& lf, const vector& v) { return lift_by_value(lf, v); }
vector polynomial_lift(const laur& lf, const vector& v) { return lift_by_value(lf, v); }
vector polynomial_lift(const eval_poly& lf, const vector& v) { return lift_by_value(lf, v); }
vector polynomial_lift(const eval_laur& lf, const vector& v) { return lift_by_value(lf, v); }
list polynomial_lift(const poly& lf, const list& l) { return lift_by(lf, l); }
list polynomial_lift(const laur& lf, const list& l) { return lift_by(lf, l); }
list polynomial_lift(const eval_poly& lf, const list& l) { return lift_by(lf, l); }
list polynomial_lift(const eval_laur& lf, const list& l) { return lift_by(lf, l); }
array_of_lists polynomial_lift(const poly_sys& lf, const array_of_lists& a) {
  return lift_system(lf, a);
}
array_of_lists polynomial_lift(const laur_sys& lf, const array_of_lists& a) {
  return lift_system(lf, a);
}
array_of_lists polynomial_lift(const eval_poly_sys& lf, const array_of_lists& a) {
  return lift_system(lf, a);
}
array_of_lists polynomial_lift(const eval_laur_sys& lf, const array_of_lists& a) {
  return lift_system(lf, a);
}

// With b = 50, the support (1,0), (0,1) becomes (0,0,50), (1,0,r1), (0,1,r2). A support that
// already has the origin keeps it with its random lifting.
list stable_lift(const list& l, double b) {
  list r = random_lift(l, 0.0, 1.0);
  const vector& first = glf::point_of(l);
  const vector origin(1, first.last());
  // The test looks in l and not in r, because the points of r carry a lifting entry and could not
  // equal the unlifted origin.
  if (lists_of_floating_vectors::is_in(l, origin)) return r;
  gl::construct(std::make_shared<vector>(glf::lifted(origin, b)), r);
  return r;
}

array_of_lists stable_lift(const array_of_lists& a, double b) {
  return glf::lift_all(a, [b](const list& l, integer) { return stable_lift(l, b); });
}

double lifting_bound(const poly_sys& p, double max) { return bound(p, max); }
double lifting_bound(const laur_sys& p, double max) { return bound(p, max); }

double lifting_bound(const array_of_lists& lifted) {
  // Starting from 0.0 means that an origin with a negative lifting does not count.
  double result = 0.0;
  for (const list& l : lifted)
    for (const auto& item : gl::items(l)) {
      const vector& p = glf::point_at(item);
      bool origin = true;
      // The loop stops before the last entry, which is the lifting. Among (0,0,50), (0,0,0.3) and
      // (1,0,0.9) the first two pass as origins and the result is 50.
      for (integer i = p.first(); i < p.last() && origin; ++i) origin = p(i) == 0.0;
      if (origin && p(p.last()) > result) result = p(p.last());
    }
  return result;
}

}  // namespace quellix::floating_lifting_functions

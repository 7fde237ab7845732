/*
 * Works with liftings that already exist, mostly by applying the generic lifting templates to
 * integer vectors. The templates get their arithmetic from raise_above, which supplies an exact
 * inner product and the rule for a new lifting value. Lower liftings build on the conservative
 * ones by starting from a copy of the point lifted at 0. The remaining functions carry liftings
 * over to constant-lifted lists, to Laurent polynomials and systems, and to points matched by
 * their coordinates.
 */
#include "polyhedral/subdivisions/integer_lifting_utilities.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "polyhedral/subdivisions/generic_lifting_utilities.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"

namespace quellix::integer_lifting_utilities {

namespace {

namespace glu = generic_lifting_utilities;
namespace gl = generic_lists;
__extension__ using int128 = __int128;

// Narrows an exact result and raises an error instead of wrapping around.
integer fit(int128 v) {
  require(INT32_MIN <= v && v <= INT32_MAX, "a lifting beyond 32 bits");
  return static_cast<integer>(v);
}

// The arithmetic handed to the generic cell routines. The operator divides by nl, which must not
// be zero. With sp = 7, ip = 3, l = 1 and nl = 2 it gives (7 - 3 + 2) / 2 + 1 = 4; raising a
// coordinate of weight 2 from 1 to 4 adds 6 to the inner product 3, and 9 lies above 7. The added
// 1 makes this strict: with sp equal to ip the result is l + 1.
struct raise_above {
  static integer inner(const vector& a, const vector& b) {
    require(a.same_range(b), "vectors with different index ranges");
    int128 s = 0;
    for (integer i = a.first(); i <= a.last(); ++i) s += std::int64_t{a(i)} * b(i);
    return fit(s);
  }
  integer operator()(integer sp, integer ip, integer l, integer nl) const {
    return fit((int128{sp} - ip + int128{l} * nl) / nl + 1);
  }
};

}  // namespace

vector adaptive_lifting(const array_of_lists& supports) {
  return glu::adaptive_lifting<vector>(supports);
}

integer search_lifting(const list& l, const vector& pt, bool& found) {
  return glu::search_lifting(l, pt, found);
}

vector search_and_lift(const list& l, const vector& pt) { return glu::search_and_lift(l, pt); }

vector induced_lifting(const mixed_subdivision& s, integer k, const vector& pt) {
  return glu::induced_lifting(s, k, pt, raise_above{});
}

array_of_lists induced_lifting(integer /*n*/, const mixture& mix, const array_of_lists& points,
                               const mixed_subdivision& s) {
  // The first callback lifts x with i as its component, through the overload for one point; the
  // second accepts whatever pair it is given.
  return glu::grouped(
      mix, points, [&s](const vector& x, integer i) { return induced_lifting(s, i, x); },
      [](const vector&, const vector&) { return true; });
}

integer conservative_lifting(const mixed_cell& c, integer k, const vector& q) {
  return glu::cell_lifting(c, k, q, raise_above{});
}

integer conservative_lifting(const mixed_subdivision& s, integer k, const vector& q) {
  return glu::conservative_lifting(s, k, q, raise_above{});
}

integer lower_lifting(const mixed_cell& c, integer k, const vector& q) {
  require(c.pts != nullptr && c.pts->contains(k), "cell without the component");
  // The comparison covers all coordinates of q, its lifting included, so a point of the cell that
  // carries another lifting value does not return here.
  if (lists_of_integer_vectors::is_in((*c.pts)(k), q)) return 0;
  // The conservative lifting starts from the last coordinate of its argument. A copy is set to 0
  // there, so that q's own lifting does not influence the result and q stays unchanged.
  vector w = q;
  w(w.last()) = 0;
  return conservative_lifting(c, k, w);
}

integer lower_lifting(const mixed_subdivision& s, integer k, const vector& q) {
  // Starting at 0 makes 0 the smallest possible result, which is also the answer for a subdivision
  // without cells.
  integer res = 0;
  for (const auto& c : items(s)) {
    const integer v = lower_lifting(c, k, q);
    if (v > res) res = v;
    if (res == q(q.last())) break;
  }
  return res;
}

// The pair first, last is passed on to append, so repeated calls extend the same list. The point
// (2, 5) with c = 7 becomes (2, 5, 7).
void constant_lifting(const list& s, integer c, list& first, list& last) {
  for (const auto& item : gl::items(s)) {
    const vector& x = glu::point_at(item);
    vector y(x.first(), x.last() + 1);
    for (integer i = x.first(); i <= x.last(); ++i) y(i) = x(i);
    y(y.last()) = c;
    lists_of_integer_vectors::append(first, last, y);
  }
}

void constant_lifting(const array_of_lists& a, integer c, array_of_lists& first,
                      array_of_lists& last) {
  // Index ranges have no gaps, so testing both ends of a is enough. An empty a is let through
  // first, because its end indices need not lie in the other arrays.
  require(a.empty() || (first.contains(a.first()) && first.contains(a.last()) &&
                        last.contains(a.first()) && last.contains(a.last())),
          "lists that do not cover the supports");
  for (integer i = a.first(); i <= a.last(); ++i) constant_lifting(a(i), c, first(i), last(i));
}

standard_complex_numbers::complex_number coefficient(const laur& p, const vector& v) {
  for (const auto& term : terms(p)) {
    // Terms without an exponent vector are passed over before the link is dereferenced.
    if (term.dg && glu::matches(*term.dg, v)) return term.cf;
  }
  return {0.0, 0.0};
}

// Runs over the points and not over the terms of p, so a term whose exponents match no point of l
// does not reach the result. For n = 2 the lifted point (2, 1, 5) looks up the coefficient at
// exponents (2, 1) and gives a term with exponents (2, 1, 5).
laur perform_lifting(integer n, const list& l, const laur& p) {
  laur result;
  for (const auto& item : gl::items(l)) {
    const vector& y = glu::point_at(item);
    require(y.first() == 1 && y.last() == n + 1, "lifted points not indexed 1..n+1");
    vector x(1, n);
    for (integer i = 1; i <= n; ++i) x(i) = y(i);
    standard_complex_laurentials::term term;
    term.cf = coefficient(p, x);
    term.dg = std::make_shared<vector>(y);
    generic_polynomials::add(result, term);
  }
  return result;
}

laur_sys perform_lifting(integer n, const mixture& mix, const array_of_lists& lifted,
                         const laur_sys& p) {
  require(lifted.contains(mix.first()) && lifted.contains(mix.last()),
          "lifted supports that do not cover the mixture");
  glu::require_groups(mix, p);
  laur_sys result(p.first(), p.last());
  integer c = 1;
  // The counter c runs on across the groups. With mix = (2, 1), polynomials 1 and 2 are lifted by
  // lifted(1) and polynomial 3 by lifted(2).
  for (integer j = mix.first(); j <= mix.last(); ++j)
    for (integer m = 0; m < mix(j); ++m, ++c) result(c) = perform_lifting(n, lifted(j), p(c));
  return result;
}

link_to_vector copy_lifting(const list& l, const link_to_vector& pt) {
  if (!pt) return pt;
  const auto* y = glu::find(l, *pt);
  // find returns a pointer to the link in the list, hence the double dereference. A match yields a
  // fresh vector, while a miss shares the vector of pt with the caller.
  return y != nullptr ? std::make_shared<vector>(**y) : pt;
}

list copy_lifting(const list& l, const list& points) {
  list r;
  // Each point is put in front of the result, which is why the order comes out reversed.
  for (const auto& v : items(points)) gl::construct(copy_lifting(l, v), r);
  return r;
}

}  // namespace quellix::integer_lifting_utilities

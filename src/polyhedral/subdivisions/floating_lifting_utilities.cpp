/*
 * Binds the generic lifting utilities to floating vectors by supplying the raising formula and,
 * for whole supports, a lifting function with a filter. A point is first looked up in the cells of
 * a subdivision; the induced lifting falls back on raising it where the lookup fails. The
 * overloads on arrays apply the point versions per group of the mixture.
 */
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"

#include "polyhedral/subdivisions/generic_lifting_utilities.hpp"

namespace quellix::floating_lifting_utilities {

namespace {

namespace glu = generic_lifting_utilities;

// Replacing l by (sp - ip + l*nl)/nl brings the inner product of the point to sp, and the added
// 1.0 moves it on by nl, so nl must not be zero. With sp = 5, ip = 3, l = 1 and nl = 2 the new
// lifting is 3 and the inner product 3 - 2 + 6 = 7.
struct raise_above {
  static double inner(const vector& a, const vector& b) { return a * b; }
  double operator()(double sp, double ip, double l, double nl) const {
    return (sp - ip + l * nl) / nl + 1.0;
  }
};

}  // namespace

vector adaptive_lifting(const array_of_lists& supports) {
  return glu::adaptive_lifting<vector>(supports);
}

double search_lifting(const list& l, const vector& pt, bool& found) {
  return glu::search_lifting(l, pt, found);
}

vector search_and_lift(const list& l, const vector& pt) { return glu::search_and_lift(l, pt); }

vector occurred_lifting(const mixed_subdivision& s, integer k, const vector& pt) {
  for (const mixed_cell& c : items(s)) {
    require(c.pts != nullptr && c.pts->contains(k), "cell without the component");
    vector y = search_and_lift((*c.pts)(k), pt);
    // A miss returns a copy of pt, so only a longer vector shows that this cell holds the point.
    // The first such cell decides, and later ones are not looked at.
    if (y.length() > pt.length()) return y;
  }
  return pt;
}

array_of_lists occurred_lifting(integer /*n*/, const mixture& mix, const array_of_lists& points,
                                const mixed_subdivision& s) {
  // The filter keeps only points that gained a lifting entry; a point found in no cell comes back
  // at its old length and is left out.
  return glu::grouped(
      mix, points, [&s](const vector& x, integer i) { return occurred_lifting(s, i, x); },
      [](const vector& x, const vector& y) { return y.length() > x.length(); });
}

vector induced_lifting(const mixed_subdivision& s, integer k, const vector& pt) {
  return glu::induced_lifting(s, k, pt, raise_above{});
}

array_of_lists induced_lifting(integer /*n*/, const mixture& mix, const array_of_lists& points,
                               const mixed_subdivision& s) {
  // Here the filter accepts every point, since one that no cell holds still gets a raised lifting.
  return glu::grouped(
      mix, points, [&s](const vector& x, integer i) { return induced_lifting(s, i, x); },
      [](const vector&, const vector&) { return true; });
}

double conservative_lifting(const mixed_cell& c, integer k, const vector& q) {
  return glu::cell_lifting(c, k, q, raise_above{});
}

double conservative_lifting(const mixed_subdivision& s, integer k, const vector& q) {
  return glu::conservative_lifting(s, k, q, raise_above{});
}

array_of_lists lifted_supports(integer r, const mixed_subdivision& s) {
  return glu::lifted_supports<array_of_lists>(r, s);
}

}  // namespace quellix::floating_lifting_utilities

/*
 * Builds, for each equation, sets of unknowns whose product covers its terms. Degrees are computed
 * first because they fix the number of sets; the terms are then placed in order, reusing sets
 * through divide before adding unknowns to free ones. The set structure is global state, so a new
 * build replaces the old one.
 */
#include "root_counts/product/random_product_start_systems.hpp"

#include "root_counts/product/set_structure.hpp"

namespace quellix::random_product_start_systems {

namespace {

natural exponent(const degrees& d, integer k) {
  return d && d->first() <= k && k <= d->last() ? d->unchecked(k) : 0;
}

}  // namespace

void build_set_structure(const poly_sys& p) {
  standard_natural_vectors::vector ns(1, static_cast<integer>(p.length()));
  for (integer i = 1; i <= ns.last(); ++i)
    ns.unchecked(i) = standard_complex_polynomials::degree(p(p.first() + i - 1));
  set_structure::clear();
  set_structure::init(ns);
  for (integer i = 1; i <= ns.last(); ++i)
    build_set_structure(i, ns.unchecked(i), p(p.first() + i - 1));
}

void build_set_structure(natural i, natural d, const poly& p) {
  poly q;
  standard_complex_polynomials::walk_terms(p, [&](const standard_complex_polynomials::term& t) {
    if (dominated(t.dg, q)) return;
    if (t.dg) {
      boolean_array used(1, d < 0 ? 0 : d);
      standard_natural_vectors::vector v = *t.dg;
      divide(v, i, d, used);
      // divide left the units that no existing set could take. With d = 2, x1^2 gives {1} {1};
      // then x1*x2 reuses set 1 for x1 and adds 2 to set 2, giving {1} {1, 2}.
      for (integer k = v.first(); k <= v.last(); ++k)
        for (natural unit = 1; unit <= v.unchecked(k); ++unit) {
          natural j = 1;
          while (j <= d && used(j)) ++j;
          // Each unit occupies one set, so this happens just when the exponents sum to more than
          // d.
          if (j > d) throw constraint_error("a term of higher degree than its equation");
          set_structure::add(i, j, k);
          used(j) = true;
        }
    }
    standard_complex_polynomials::add(q, t);
  });
}

bool dominated(const degrees& v, const poly& q) {
  // Stays false for an empty q, so a leading constant is still recorded.
  bool found = false;
  for (auto l = q.terms(); !found && !generic_lists::is_null(l); l = generic_lists::tail_of(l)) {
    const degrees& w = generic_lists::head_of(l).dg;
    found = true;
    if (v)
      for (integer k = v->first(); k <= v->last() && found; ++k)
        found = exponent(w, k) >= v->unchecked(k);
  }
  return found;
}

void divide(standard_natural_vectors::vector& v, natural i, natural d, boolean_array& used) {
  for (integer k = v.first(); k <= v.last(); ++k)
    for (natural j = 1; j <= d && v.unchecked(k) > 0; ++j)
      if (!used(j) && set_structure::is_in(i, j, k)) {
        used(j) = true;
        v.unchecked(k) -= 1;
      }
}

}  // namespace quellix::random_product_start_systems

/*
 * Turns a polynomial system into a start system together with its solutions. The terms of each
 * polynomial fill the set structure, one hyperplane per set then goes into the linear-product
 * system, and the polynomial form, the optional product form and the solutions are taken from
 * that. Both structures are module state and each stage reads what the stage before left there, so
 * the order of the calls matters.
 */
#include "start_systems/random_product_start_systems.hpp"

#include "numbers/standard_random_numbers.hpp"
#include "start_systems/set_structure.hpp"
#include "start_systems/standard_linear_product_system.hpp"

namespace quellix::random_product_start_systems {

namespace {

// A null vector or an index outside its range counts as exponent 0, so vectors with different
// bounds can be compared.
natural exponent(const degrees& d, integer k) {
  return d && d->first() <= k && k <= d->last() ? d->unchecked(k) : 0;
}

}  // namespace

// All degrees are collected before any set is filled, because init fixes the number of sets of
// every equation at once.
void build_set_structure(const poly_sys& p) {
  standard_natural_vectors::vector ns(1, static_cast<integer>(p.length()));
  for (integer i = 1; i <= ns.last(); ++i)
    ns.unchecked(i) = standard_complex_polynomials::degree(p(p.first() + i - 1));
  set_structure::clear();
  set_structure::init(ns);
  for (integer i = 1; i <= ns.last(); ++i)
    build_set_structure(i, ns.unchecked(i), p(p.first() + i - 1));
}

// Take d = 2 and terms met as x^2, xy, y^2, with x and y the unknowns 1 and 2. x^2 puts x into
// both sets; xy reuses set 1 for x and adds y to set 2; y^2 reuses set 2 and adds y to set 1,
// which ends in {x,y}{x,y}.
void build_set_structure(natural i, natural d, const poly& p) {
  poly q;
  standard_complex_polynomials::walk_terms(p, [&](const standard_complex_polynomials::term& t) {
    if (dominated(t.dg, q)) return;
    if (t.dg) {
      boolean_array used(1, d < 0 ? 0 : d);
      standard_natural_vectors::vector v = *t.dg;
      divide(v, i, d, used);
      for (integer k = v.first(); k <= v.last(); ++k)
        for (natural unit = 1; unit <= v.unchecked(k); ++unit) {
          natural j = 1;
          while (j <= d && used(j)) ++j;
          // Each unit of the term takes one set, so the sets run out just when its exponents sum
          // to more than d.
          if (j > d) throw constraint_error("a term of higher degree than its equation");
          set_structure::add(i, j, k);
          used(j) = true;
        }
    }
    // Skipped terms need not be kept: whatever they dominate is also dominated by the term in q
    // that covered them.
    standard_complex_polynomials::add(q, t);
  });
}

// Gives false for an empty q, so the first term met is never skipped.
bool dominated(const degrees& v, const poly& q) {
  bool found = false;
  for (const auto& t : terms(q)) {
    const degrees& w = t.dg;
    found = true;
    if (v)
      for (integer k = v->first(); k <= v->last() && found; ++k)
        found = exponent(w, k) >= v->unchecked(k);
    if (found) break;
  }
  return found;
}

// Unknowns choose in increasing order, each taking the lowest free sets that hold it. The units
// left in v are those for which the caller has to extend a set.
void divide(standard_natural_vectors::vector& v, natural i, natural d, boolean_array& used) {
  for (integer k = v.first(); k <= v.last(); ++k)
    for (natural j = 1; j <= d && v.unchecked(k) > 0; ++j)
      if (!used(j) && set_structure::is_in(i, j, k)) {
        used(j) = true;
        v.unchecked(k) -= 1;
      }
}

void build_random_product_system(natural n) {
  for (natural i = 1; i <= n; ++i)
    for (natural j = 1; j <= set_structure::number_of_sets(i); ++j) {
      standard_complex_vectors::vector h(0, n);
      bool first = true;
      for (natural k = 1; k <= n; ++k) {
        if (!set_structure::is_in(i, j, k)) continue;
        // The leading 1 fixes the scale of the hyperplane and uses no random number. For n = 3 and
        // the set {1, 3}, h(1) = 1, h(2) = 0 and h(3) is random.
        h(k) = first ? standard_complex_numbers::create(1.0) : standard_random_numbers::random1();
        first = false;
      }
      h(0) = standard_random_numbers::random1();
      standard_linear_product_system::add_hyperplane(i, h);
    }
}

namespace {

// construct, with the product form of q into form unless it is null.
void start_system(const poly_sys& p, poly_sys& q, standard_complex_solutions::solution_list& qsols,
                  standard_linear_product_forms::product_form* form) {
  const auto n = static_cast<natural>(p.length());
  build_set_structure(p);
  standard_linear_product_system::clear();
  standard_linear_product_system::init(n);
  build_random_product_system(n);
  const poly_sys lps = standard_linear_product_system::polynomial_system();
  q = poly_sys(p.first(), p.last());
  // lps counts from 1 while q keeps the range of p: for p over 0..2, lps(1) goes to q(0).
  for (natural i = 1; i <= n; ++i) q(p.first() + i - 1) = lps(i);
  // Reads the module's linear-product system, so it has to come before the clear below.
  if (form) *form = standard_linear_product_forms::product_form::of_linear_product_system();
  natural nl = 0;
  standard_linear_product_system::solve(qsols, nl);
  standard_linear_product_system::clear();
}

}  // namespace

void construct(const poly_sys& p, poly_sys& q, standard_complex_solutions::solution_list& qsols) {
  start_system(p, q, qsols, nullptr);
}

void construct(const poly_sys& p, poly_sys& q, standard_complex_solutions::solution_list& qsols,
               standard_linear_product_forms::product_form& form) {
  start_system(p, q, qsols, &form);
}

}  // namespace quellix::random_product_start_systems

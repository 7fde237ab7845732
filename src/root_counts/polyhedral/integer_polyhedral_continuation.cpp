/*
 * Builds the pieces needed to continue solutions over one mixed cell and filters the solutions
 * afterwards. Lifting values become powers of t through the inner product with the cell's normal,
 * and each nonzero polynomial is then shifted so that its lowest power is 0. determine_power reads
 * the powers of such a homotopy, and extract_regular edits a solution list in place by relinking
 * nodes.
 */
#include "root_counts/polyhedral/integer_polyhedral_continuation.hpp"

#include <memory>

#include "numbers/errors.hpp"
#include "numbers/standard_complex_numbers_io.hpp"
#include "numbers/standard_integer_numbers_io.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "root_counts/polyhedral/supports_of_polynomial_systems.hpp"

namespace quellix::integer_polyhedral_continuation {

namespace {

namespace gl = generic_lists;
namespace laurentials = standard_complex_laurentials;
using ivector = standard_integer_vectors::vector;

// h(i) of construct_homotopy: the terms of p with entry n+1 of their
// exponents replaced by their inner product with the normal.
laurentials::poly construct_polynomial(const laurentials::poly& p, integer n,
                                       const ivector& normal) {
  laurentials::poly h;
  laurentials::walk_terms(p, [&](const laurentials::term& t) {
    require(t.dg != nullptr, "a lifted term without exponents");
    // The exponents are copied because writing the power of t into the original vector would
    // destroy the lifting in p. Exponents (2, 1) with lifting 3 and normal (1, -1, 1) give the
    // power 2 - 1 + 3 = 4.
    laurentials::term e{t.cf, std::make_shared<ivector>(*t.dg)};
    (*e.dg)(n + 1) = *t.dg * normal;
    laurentials::add(h, e);
  });
  return h;
}

}  // namespace

laur_sys select_subsystem(const laur_sys& p, const mixture& mix, const mixed_cell& mic) {
  require(mic.pts != nullptr, "a cell without points");
  return supports_of_polynomial_systems::select_terms(p, mix, *mic.pts);
}

laur_sys construct_homotopy(const laur_sys& p, const ivector& normal) {
  const auto n = static_cast<integer>(p.length());
  laur_sys h(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) h(i) = construct_polynomial(p(i), n, normal);
  for (integer i = h.first(); i <= h.last(); ++i) {
    // A zero polynomial has no smallest power to shift by.
    if (laurentials::number_of_terms(h(i)) == 0) continue;
    const integer m = laurentials::minimal_degree(h(i), n + 1);
    // Multiplying by t^-m lowers all powers alike: 4, 1 and 1 become 3, 0 and 0.
    laurentials::term shift{standard_complex_ring::one, std::make_shared<ivector>(1, n + 1)};
    for (integer k = 1; k <= n; ++k) (*shift.dg)(k) = 0;
    (*shift.dg)(n + 1) = -m;
    laurentials::mul(h(i), shift);
  }
  return h;
}

integer determine_power(integer n, const laur_sys& h) {
  integer res = 1;
  bool first = true;
  for (integer i = h.first(); i <= h.last(); ++i) {
    // The largest power serves as the starting bound for the walk; if it is not positive, no term
    // qualifies. Powers 0, 3 and 2 bring d from 3 down to 2.
    integer d = laurentials::maximal_degree(h(i), n + 1);
    if (d > 0) {
      // search_positive_minimum: the smallest positive power of t.
      laurentials::walk_terms(h(i), [&](const laurentials::term& t) {
        if (!t.dg) return;
        const integer e = (*t.dg)(n + 1);
        if (0 < e && e < d) d = e;
      });
      if (first) {
        res = d;
        first = false;
      } else if (d < res) {
        res = d;
      }
    }
    // No positive integer lies below 1 and res is 1 by now, so later polynomials cannot change the
    // answer.
    if (d == 1) break;
  }
  return res == 1 ? 1 : 2;
}

namespace {

namespace sl = standard_complex_solutions::list_of_solutions;

bool to_be_removed(const standard_complex_solutions::link_to_solution& s) {
  require(s != nullptr, "a null solution in a list");
  return s->m != 1;
}

// The first node of sols goes back to the pool with its record's share.
void drop_first(solution_list& sols) {
  solution_list rest;
  // Swapping the tail with an empty list cuts the first node off, so clear does not reach the
  // rest.
  sl::swap_tail(sols, rest);
  sl::clear(sols);
  sols = rest;
}

// The node after prev goes back to the pool with its record's share.
void drop_after(solution_list prev) {
  // In a list A, B, C with prev at A, the first swap links A to C and leaves rest at B; the second
  // cuts B from C. Without that cut, clear would release C as well.
  solution_list rest = sl::tail_of(sl::tail_of(prev));
  sl::swap_tail(prev, rest);
  solution_list none;
  sl::swap_tail(rest, none);
  sl::clear(rest);
}

}  // namespace

// Leading nodes are handled separately because dropping them changes sols itself. Afterwards prev
// stands on a kept solution and advances only when its successor stays, so several dropped in a
// row are caught.
void extract_regular(solution_list& sols) {
  while (!sl::is_null(sols) && to_be_removed(sl::head_of(sols))) drop_first(sols);
  if (sl::is_null(sols)) return;
  solution_list prev = sols;
  while (!sl::is_null(sl::tail_of(prev))) {
    if (to_be_removed(sl::head_of(sl::tail_of(prev))))
      drop_after(prev);
    else
      prev = sl::tail_of(prev);
  }
}

void refine(file_type&, const laur_sys&, solution_list& sols) { extract_regular(sols); }

void write(file_type& file, const standard_complex_vecvecs::vecvec& c) {
  for (integer i = c.first(); i <= c.last(); ++i) {
    require(c(i) != nullptr, "a missing coefficient vector");
    standard_integer_numbers_io::put(file, i, 1);
    text_files::put(file, " : ");
    for (const auto& z : *c(i)) {
      if (z.re == 0.0)
        text_files::put(file, " 0");
      else
        standard_complex_numbers_io::put(file, z, 2, 3, 0);
    }
    text_files::new_line(file);
  }
}

}  // namespace quellix::integer_polyhedral_continuation

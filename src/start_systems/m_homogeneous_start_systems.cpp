/*
 * Builds a start system whose equations are products of random linear forms, as many for each set
 * as the equation's degree in it, and solves it. The linear-product system behind lps is shared
 * state: the form without outputs fills it, start_system derives the results while it is filled,
 * and the clearing object empties it last. The overloads with outputs differ only in which
 * optional results they request.
 */
#include "start_systems/m_homogeneous_start_systems.hpp"

#include "numbers/standard_random_numbers.hpp"
#include "start_systems/degrees_in_sets_of_unknowns.hpp"
#include "start_systems/standard_complex_prod_planes.hpp"
#include "start_systems/standard_linear_product_system.hpp"

namespace quellix::m_homogeneous_start_systems {

namespace {

namespace lps = standard_linear_product_system;

// Clears the linear-product system when the form it belongs to ends, also
// by an exception.
struct cleared_at_exit {
  cleared_at_exit() = default;
  cleared_at_exit(const cleared_at_exit&) = delete;
  cleared_at_exit& operator=(const cleared_at_exit&) = delete;
  ~cleared_at_exit() { lps::clear(); }
};

using standard_linear_product_forms::product_form;

// q := the polynomial form, over p's range, and form its product form
// unless it is null, then the solutions.
void polynomials_and_solutions(const poly_sys& p, poly_sys& q, solution_list& qsols,
                               product_form* form) {
  const poly_sys f = lps::polynomial_system();
  q = poly_sys(p.first(), p.last());
  // The polynomials of lps are indexed from 1 and are shifted to p's range: with p over 0..2, q(0)
  // takes f(1).
  for (integer i = p.first(); i <= p.last(); ++i) q(i) = f(i - p.first() + 1);
  if (form) *form = product_form::of_linear_product_system();
  natural nl = 0;
  lps::solve(qsols, nl);
}

}  // namespace

// Adds c hyperplanes to equation i, and none when the degree c is 0 or -1. For n = 3 and s = {1,
// 3}, entries 0, 1 and 3 of h are random and entry 2 is zero. The dimension of s must not exceed
// n, the last index of h.
void create_random_hyperplanes(natural i, natural n, integer c, const set& s) {
  for (integer r = 1; r <= c; ++r) {
    standard_complex_vectors::vector h(0, n);
    h(0) = standard_random_numbers::random1();
    for (natural k = 1; k <= sets_of_unknowns::dimension(s); ++k)
      h(k) = sets_of_unknowns::is_in(s, k) ? standard_random_numbers::random1()
                                           : standard_complex_numbers::create(0.0);
    lps::add_hyperplane(i, h);
  }
}

void create_random_system(natural n, natural m, const partition& z,
                          const standard_integer_matrices::matrix& d) {
  for (natural j = 1; j <= m; ++j)
    for (natural i = 1; i <= n; ++i)
      create_random_hyperplanes(i, n, d(d.first_row() + i - 1, d.first_column() + j - 1),
                                z(z.first() + j - 1));
}

// Leaves the linear-product system filled on return, which start_system relies on; clearing it is
// left to the caller.
void m_homogeneous_start_system(const poly_sys& p, const partition& z) {
  const standard_integer_matrices::matrix d = degrees_in_sets_of_unknowns::degree_table(p, z);
  const auto n = static_cast<natural>(p.length());
  lps::init(n);
  create_random_system(n, static_cast<natural>(z.length()), z, d);
}

namespace {

// The second form (rq null) or the third, with the product form into form
// unless it is null.
void start_system(const poly_sys& p, const partition& z, poly_sys& q, prod_sys* rq,
                  solution_list& qsols, product_form* form) {
  // Declared before the filling, so that an exception there also clears, and destroyed only after
  // the results have been derived.
  const cleared_at_exit clearing;
  m_homogeneous_start_system(p, z);
  if (rq) *rq = standard_complex_prod_planes::create();
  polynomials_and_solutions(p, q, qsols, form);
}

}  // namespace

void m_homogeneous_start_system(const poly_sys& p, const partition& z, poly_sys& q,
                                solution_list& qsols) {
  start_system(p, z, q, nullptr, qsols, nullptr);
}

void m_homogeneous_start_system(const poly_sys& p, const partition& z, poly_sys& q, prod_sys& rq,
                                solution_list& qsols) {
  start_system(p, z, q, &rq, qsols, nullptr);
}

void m_homogeneous_start_system(const poly_sys& p, const partition& z, poly_sys& q,
                                solution_list& qsols, product_form& form) {
  start_system(p, z, q, nullptr, qsols, &form);
}

// If solving throws, rq, q and form have already been replaced.
void m_homogeneous_start_system(const poly_sys& p, const partition& z, poly_sys& q, prod_sys& rq,
                                solution_list& qsols, product_form& form) {
  start_system(p, z, q, &rq, qsols, &form);
}

}  // namespace quellix::m_homogeneous_start_systems

#pragma once
// The evaluation blocks of a system and of its Jacobian matrix, made
// straight from the polynomials. The nested Horner form of each equation,
// and of each Jacobian entry from its derivative
// (generic_jacobian_matrices::derivative, so a zero entry copies nothing),
// is appended to a generic_evaluation_blocks::forms_block and dropped, one
// at a time. No matrix of polynomials or of forms is made: a sparse
// system's Jacobian costs its nonzero entries, where the jaco_mat and
// eval_jaco_mat of n equations hold n^2 handles and every entry's form at
// once.
//
// The values are those of the eval_poly_sys and eval_jaco_mat of the same
// system bit for bit (the same forms, evaluated as a block): a zero entry
// is the ring's zero, and a block of the Jacobian in m unknowns fills a
// matrix of the rows of p by 1..m, row after row.
#include "polynomials/generic_evaluation_blocks.hpp"
#include "polynomials/generic_jacobian_matrices.hpp"
#include "polynomials/generic_polynomial_functions.hpp"
#include "polynomials/generic_polynomial_systems.hpp"

namespace quellix::generic_system_blocks {

template <class C>
using poly_sys = generic_polynomial_systems::poly_sys<C>;
template <class C>
using forms_block = generic_evaluation_blocks::forms_block<C>;

// The nested Horner form of entry (r, j) of the Jacobian matrix of p.
template <class C>
generic_polynomial_functions::eval_poly<C> entry_form(const poly_sys<C>& p, integer r, integer j) {
  return generic_polynomial_functions::create(
      generic_jacobian_matrices::derivative(p.unchecked(r), j));
}

// The block of the forms of the equations of p, in their order.
template <class C>
forms_block<C> values_block(const poly_sys<C>& p) {
  forms_block<C> b;
  for (integer i = p.first(); i <= p.last(); ++i)
    b.append(generic_polynomial_functions::create(p.unchecked(i)));
  b.group_in_lanes();
  return b;
}

// The block of the Jacobian matrix of p in the unknowns 1..m, row after
// row.
template <class C>
forms_block<C> jacobian_block(const poly_sys<C>& p, integer m) {
  forms_block<C> b;
  for (integer r = p.first(); r <= p.last(); ++r)
    for (integer j = 1; j <= m; ++j) b.append(entry_form(p, r, j));
  b.group_in_lanes();
  return b;
}

}  // namespace quellix::generic_system_blocks

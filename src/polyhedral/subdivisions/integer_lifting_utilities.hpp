#pragma once
// Working with an integer lifting that is there. The lifting of a point in
// a lifted list, the induced lifting that raises the points of no cell
// conservatively above every cell, the lower lifting, the adaptive bounds,
// a constant lifting, Laurent polynomials and systems lifted by lifted
// supports (the lifting becoming the exponent of one more unknown), and the
// lifted points that match given ones. Supports that do not cover the type
// of mixture raise constraint_error; inner products and liftings are
// exact (constraint_error outside 32 bits).
#include "polyhedral/subdivisions/integer_mixed_subdivisions.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "polynomials/standard_complex_laurentials.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::integer_lifting_utilities {

using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;
using list = lists_of_integer_vectors::list;
using array_of_lists = arrays_of_integer_vector_lists::array_of_lists;
using integer_mixed_subdivisions::mixed_cell;
using integer_mixed_subdivisions::mixed_subdivision;
using mixture = standard_integer_vectors::vector;
using laur = standard_complex_laurentials::poly;
using laur_sys = standard_complex_laur_systems::laur_sys;

// min(3 * number of points, 23) per support.
vector adaptive_lifting(const array_of_lists& supports);

// The last coordinate of the first lifted point of l whose coordinates over
// pt's range equal pt; found tells whether there is one (0 when not).
integer search_lifting(const list& l, const vector& pt, bool& found);
vector search_and_lift(const list& l, const vector& pt);

vector induced_lifting(const mixed_subdivision& s, integer k, const vector& pt);
array_of_lists induced_lifting(integer n, const mixture& mix, const array_of_lists& points,
                               const mixed_subdivision& s);

// The lifting of q, raised to (sp - ip + l*nl)/nl (truncated) + 1 when q
// does not lie above the cell; with a subdivision, cell after cell.
integer conservative_lifting(const mixed_cell& c, integer k, const vector& q);
integer conservative_lifting(const mixed_subdivision& s, integer k, const vector& q);
// 0 when q is a point of component k, else the conservative lifting of q
// lifted at 0; with a subdivision the largest cell value, stopping once it
// reaches q's own lifting.
integer lower_lifting(const mixed_cell& c, integer k, const vector& q);
integer lower_lifting(const mixed_subdivision& s, integer k, const vector& q);

// (x, c) appended for every point x of s, to the list first, last; for
// every support of a, to first(i), last(i).
void constant_lifting(const list& s, integer c, list& first, list& last);
void constant_lifting(const array_of_lists& a, integer c, array_of_lists& first,
                      array_of_lists& last);

// The coefficient of the first term of p whose exponents equal v over v's
// range; zero when there is none.
standard_complex_numbers::complex_number coefficient(const laur& p, const vector& v);
// The terms cf * x^y for the lifted points y of l whose first n
// coordinates are exponents of p, cf their coefficient; per group j of
// mix, its polynomials lifted by lifted(j).
laur perform_lifting(integer n, const list& l, const laur& p);
laur_sys perform_lifting(integer n, const mixture& mix, const array_of_lists& lifted,
                         const laur_sys& p);

// A new copy of the first lifted point of l matching pt, or pt's link
// itself; of every point of a list, in reversed order.
link_to_vector copy_lifting(const list& l, const link_to_vector& pt);
list copy_lifting(const list& l, const list& points);

}  // namespace quellix::integer_lifting_utilities

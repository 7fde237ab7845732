#pragma once
// Working with a floating lifting that is there. The lifting of a point in
// a lifted list (found by its first coordinates), the lifting of the
// points that occur in the cells of a mixed subdivision, the induced
// lifting that raises the other points conservatively above every cell,
// the adaptive bounds of random liftings and the lifted supports of a
// subdivision. Supports are indexed from 1, one per polynomial, equal
// supports adjacent as the type of mixture mix groups them; supports that
// do not cover mix raise constraint_error.
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "vectors/arrays_of_floating_vector_lists.hpp"
#include "vectors/lists_of_floating_vectors.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::floating_lifting_utilities {

using vector = standard_floating_vectors::vector;
using list = lists_of_floating_vectors::list;
using array_of_lists = arrays_of_floating_vector_lists::array_of_lists;
using floating_mixed_subdivisions::mixed_cell;
using floating_mixed_subdivisions::mixed_subdivision;
using mixture = standard_integer_vectors::vector;

// min(3.0 * number of points, 23.0) per support.
vector adaptive_lifting(const array_of_lists& supports);

// The last coordinate of the first lifted point of l whose coordinates over
// pt's range equal pt; found tells whether there is one (0.0 when not).
double search_lifting(const list& l, const vector& pt, bool& found);
// A copy of that lifted point, or of pt when there is none.
vector search_and_lift(const list& l, const vector& pt);

// pt as it occurs in component k of the first cell that holds it, or a
// copy of pt; per group of mix, the points that occur in the cells.
vector occurred_lifting(const mixed_subdivision& s, integer k, const vector& pt);
array_of_lists occurred_lifting(integer n, const mixture& mix, const array_of_lists& points,
                                const mixed_subdivision& s);

// The lifting of the first cell that holds pt, else (pt, 1.0) raised by
// conservative_lifting; per group of mix, every point of its support.
vector induced_lifting(const mixed_subdivision& s, integer k, const vector& pt);
array_of_lists induced_lifting(integer n, const mixture& mix, const array_of_lists& points,
                               const mixed_subdivision& s);

// The lifting of q, raised to (sp - ip + l*nl)/nl + 1.0 when q does not
// lie above the cell (ip <= sp, nl the last entry of the normal, nonzero);
// with a subdivision, cell after cell.
double conservative_lifting(const mixed_cell& c, integer k, const vector& q);
double conservative_lifting(const mixed_subdivision& s, integer k, const vector& q);

// Components 1..r: the points of the cells, each once, by first appearance.
array_of_lists lifted_supports(integer r, const mixed_subdivision& s);

}  // namespace quellix::floating_lifting_utilities

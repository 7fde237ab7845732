#pragma once
// The one set structure of the program. For each equation i = 1..n a list
// of k_i sets of the unknowns 1..n, equation i standing, for root counting,
// for a product of k_i linear factors, each in the unknowns of its set.
//
// The structure is module-level state owned by this module: init makes it,
// clear releases it; equations, sets and unknowns are addressed by their
// numbers i, j and k. At module initialisation (and after clear) there is no
// structure and n = 0. Numbers outside their ranges, and use without a
// structure, raise constraint_error.
#include "vectors/lists_of_integer_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace quellix::set_structure {

// Module initialisation: no structure, n = 0.
void initialise();

// A new structure of n = ns'length equations, equation i with ns(i) empty
// sets of dimension n (none for ns(i) <= 0). A structure held before is
// released.
void init(const standard_natural_vectors::vector& ns);

void add(natural i, natural j, natural k);
void remove(natural i, natural j, natural k);
bool is_in(natural i, natural j, natural k);
natural number_of_sets(natural i);
natural dimension();
bool empty();
void clear();

// The generalized Bezout number: the number of tuples (j_1, ..., j_n), j_i a
// set of equation i, in which every set together with any k of the sets
// chosen before it holds at least k + 1 unknowns. The second form also
// appends every such tuple to l, in the order found.
natural b();
natural b(lists_of_integer_vectors::list& l);

}  // namespace quellix::set_structure

#pragma once
// The entry of the MixedVol algorithm. The mixed volume, the type of
// mixture, the permutation that puts equal supports next to each other,
// and the mixed cells of the supports of a square system as a floating
// mixed subdivision that polyhedral continuation can use.
#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/subdivisions/floating_mixed_subdivisions.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::drivers_for_mixedvol_algorithm {

// The mixed cells of the n supports (indexed 1..n, points of n entries)
// under a random lifting (mixedvol_algorithm), with the stable lifting
// bound stlb (0.0: none; otherwise every distinct support lacking the
// origin gets the origin lifted to stlb), appended to sub (given empty),
// the cell found last first. r is the number of distinct supports and mix
// (a new vector 1..r) their multiplicities; perm (a new vector 0..n-1)
// gives in entry q the input index of the polynomial at position q of the
// system regrouped by mix. A cell's normal ends in 1.0; its point lists
// (1..r) hold lifted points (coordinates, then lifting): in the order of
// the distinct supports when r < n, in the input order of the polynomials
// when r = n. mv is the mixed volume (the sum of the cells' volumes).
//
// Two equal points in a support raise data_error after their message; the
// exceptions of the search pass to the caller (an empty support raises
// constraint_error there); the cells appended before stay in sub.
void mixed_volume_computation(integer n,
                              const arrays_of_integer_vector_lists::array_of_lists& supports,
                              double stlb, integer& r,
                              standard_integer_vectors::link_to_vector& mix,
                              standard_integer_vectors::link_to_vector& perm,
                              floating_mixed_subdivisions::mixed_subdivision& sub, natural& mv);

}  // namespace quellix::drivers_for_mixedvol_algorithm

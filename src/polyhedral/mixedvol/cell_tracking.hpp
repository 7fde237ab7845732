#pragma once
// The mixed cells of fully mixed supports, tracked along a homotopy of the
// lifting instead of searched in a tree. Support i of degree d_i lies in
// the simplex d_i D (D the standard simplex), so adding the vertices of
// d_i D to it, as extra points lifted at mu + e (e generic, mu the
// homotopy parameter), leaves the mixed volume at the product B of the
// degrees. For mu low the added points alone are lowest, and their one
// mixed cell (every cell of n lifted simplices has volume B) is the point
// where n tropical hyperplanes meet, given by min-plus determinants. As mu
// rises, the normal of a cell moves on a line; when a point of support j
// comes down onto the cell's edge there, the edge gives way to the one or
// two edges of the triangle that hold beyond, the other cells unchanged. A
// cell of real points alone never moves again: when no added point is
// left in a cell, it is a mixed cell of the caller's supports. So the work
// follows the cells, not the dead ends of a tree, which pays where B is
// close to the mixed volume (katsura, noon); where B is far larger (cyclic)
// the tree search is cheaper.
//
// For a generic lifting of supports of vertices, the cells are those of
// mixed_volume::mixedvol. The tracking checks itself: the volumes of the
// cells it ends with must sum to B exactly, and every doubt (two events
// within tolerance of each other, a slope within tolerance of zero, a step
// with no cell beyond it, more cells than a bound) makes it give up.
//
// The cells are followed in rounds: round 0 holds the cell of the added
// points, round r + 1 the cells beyond the events of round r that were not
// made before. The cells of a round are followed at once on the threads of
// parallel_jobs (one worker inside a running loop of it, and small rounds
// on the calling thread), each into its own slot, and their outcomes are
// taken in on the calling thread in the round's order: the cells made,
// the order of the labels and every bit of the result are those of one
// thread, whatever the thread count. Even on one thread the tracking is far
// cheaper than the threaded tree search wherever it applies.
//
// The arrays are indexed from 0, as mixed_volume::mixedvol takes them:
// nsup = dim distinct supports, each of mixture 1, support i at the points
// sup_start(i) .. sup_start(i+1) - 1, their lifting in lifting.
#include <cstdint>
#include <vector>

#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/mixedvol/cell_stack.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::cell_tracking {

using fvector = standard_floating_vectors::vector;
using ivector = standard_integer_vectors::vector;
using standard_integer_vecvecs::vecvec;

// The product of the degrees of the supports (the largest sum of a point's
// coordinates in each), or 0 when the tracking does not apply: a mixture
// entry other than 1, nsup other than dim, a negative coordinate, a
// support of degree 0, or a product beyond 2^40.
std::int64_t bezout_bound(integer dim, integer nsup, const ivector& mixture,
                          const ivector& sup_start, const vecvec& points);

// The work of a tracking: the cells made (each normal line followed once),
// the cells it ended with, those among them of real points alone, the
// rounds and the most cells of one round.
struct tracking_counts {
  std::int64_t made = 0, ended = 0, mixed = 0, rounds = 0, widest = 0;
};

// The mixed cells, 2 nsup labels each (per support its two points, the
// smaller first, support after support), appended to labels in the order
// found (round after round, each in its order: the same on every thread
// count); false when the tracking gave up (labels then unchanged) or does
// not apply.
bool find_cells(integer dim, integer nsup, const ivector& mixture, const ivector& sup_start,
                const vecvec& points, const fvector& lifting, std::vector<integer>& labels,
                tracking_counts* counts = nullptr);

// The largest product of the degrees at which the solvers' route tracks
// the cells before it searches the tree: beyond it the cells to follow are
// too many (cyclic 9 has 362,880, its tree search is cheaper).
inline constexpr std::int64_t route_bound = std::int64_t{1} << 17;

// The route of mixed_volume::mixedvol through find_cells, where the
// product of the degrees is at most route_bound: when the tracking gives
// the cells, they go on cells in the order of mixedvol
// (support_order::push_in_search_order, which sums their volumes with
// cellvol), counts (when given) record the cells made, and the result is
// true; otherwise nothing is pushed and the result is false.
bool mixedvol(integer dim, integer nsup, integer cell_size, const ivector& mixture,
              const ivector& sup_start, const vecvec& points, const fvector& lifting,
              cell_stack::cellstack& cells, integer& cell_count, integer& volume,
              mixed_volume::search_counts* counts = nullptr);

}  // namespace quellix::cell_tracking

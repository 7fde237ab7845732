#pragma once
// The MixedVol search in another order of the distinct supports. The mixed
// cells of the regular subdivision that a generic lifting induces do not
// depend on the order in which the supports are searched, but the search's
// work does: on supports with one small (linear) support and large ones
// that share many points, searching the large ones first builds far fewer
// programs. The search on one thread walks its tree depth first, and at
// every level takes the candidates in increasing point order, so it pushes
// its cells in increasing lexicographic order of their labels (support
// after support, each group increasing). So the cells of a search in
// another order, with their labels put back into the caller's numbering,
// sorted that way, are the cells of the search in the caller's order, in
// its order. That holds when every point is a vertex of its support, as the
// preprocessing leaves them (a point inside its support can be lost by the
// search in one order and not in another), and for a generic lifting (under
// ties the programs' tolerances decide, differently in each order).
//
// Every array is indexed from 0, as mixed_volume::mixedvol takes it: nsup
// distinct supports of type of mixture mixture(0..nsup-1), support i at
// the points sup_start(i) .. sup_start(i+1) - 1.
#include <vector>

#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/mixedvol/cell_stack.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::support_order {

using fvector = standard_floating_vectors::vector;
using ivector = standard_integer_vectors::vector;
using standard_integer_vecvecs::vecvec;

// The supports in the order order(0..nsup-1) (entry k: the caller's support
// searched k-th): the type of mixture, the starts, the points (the caller's
// links, shared) and their lifting; caller_point(k) is the caller's index
// of point k.
struct permuted_supports {
  ivector mixture, sup_start;
  vecvec points;
  fvector lifting;
  std::vector<integer> caller_point;
};
permuted_supports permute(integer nsup, const ivector& mixture, const ivector& sup_start,
                          const vecvec& points, const fvector& lifting,
                          const std::vector<integer>& order);

// The order the search takes, from the sizes of the supports alone
// (sizes(i): the points of support i, not counting an artificial origin):
// the first support of two points, if any, first (its one edge begins
// every cell, so the search starts from a single pair), then the others by
// decreasing size, equal sizes in the caller's order. Small supports late
// keep the programs of the upper levels few: on katsura, whose one linear
// support has every pair of its points as an edge, it cuts the programs
// three to five times; supports of one size keep their order. An origin
// lifted to the stable bound seldom joins a cell, so counting it would put
// the supports without one too late (katsura 9, stable: 131,000 programs
// against 154,000).
std::vector<integer> search_order(const std::vector<integer>& sizes);

// Whether the order is the caller's own (the identity).
bool is_identity(const std::vector<integer>& order);

// The search of mixed_volume::mixedvol in the given order of the supports,
// its cells pushed on cells in the caller's labels and in the order of the
// search in the caller's order, their volumes summed in that order by
// cellvol. The search in the other order runs first, on workers threads
// (as mixedvol takes them), with the look ahead and counts; its messages
// and its exceptions are not passed on: when it writes a message or fails,
// the search in the caller's order runs instead (with look_ahead_on), and
// so does a search with a single support or in the identity order. The
// counts are those of the search that gave the cells.
void mixedvol_in_order(integer dim, integer nsup, integer cell_size, const ivector& mixture,
                       const ivector& sup_start, const vecvec& points, const fvector& lifting,
                       const std::vector<integer>& order, cell_stack::cellstack& cells,
                       integer& cell_count, integer& volume,
                       mixed_volume::search_counts* counts = nullptr, bool look_ahead_on = true,
                       unsigned workers = 0);

// Pushes the cells of all (cs labels each, in the caller's labels, in any
// order) on cells in increasing lexicographic order of their labels, which
// is the order of the search in the caller's order, and sums their volumes
// in that order by cellvol (its lines, its failure point).
void push_in_search_order(integer dim, integer nsup, integer cs, const ivector& mixture,
                          const vecvec& points, const std::vector<integer>& all,
                          cell_stack::cellstack& cells, integer& cell_count, integer& volume);

}  // namespace quellix::support_order

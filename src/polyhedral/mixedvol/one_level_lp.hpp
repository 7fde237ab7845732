#pragma once
// The linear programs of one level of the MixedVol search. The rows
// 0..l of the level's matrix A stand for points (coefficients in columns
// 0..d-1, the right-hand side in column h); the candidate rows f..l are the
// points of the support from which the next point of the cell is chosen.
// one_level_lp finds the candidate rows that can be active together with
// the points fixed so far and adds each to the current level of the index
// tree with the LP data of the program that found it.
//
// The first program minimises <-a_f, x> from the warm start that forming
// derived (dnulp2_a); the candidate rows it holds at its end are found. Then
// every later candidate row r still unmarked is tested by minimising
// <-a_r, x> from the state the previous program left (dlp2_1pts when the
// first program left positions free, dlp1_1pts otherwise); a row numbered r
// or more that enters the basis during that test is found too. A found row
// is marked (marks(row) = 1) and never tested or added again.
//
// The cost vector and the label list come from a workspace that the search
// makes once, so nothing here allocates but the index tree's new records.
// The pivoting exceptions (simplex_pivoting::unbounded_lp in the tests,
// singular_base anywhere) pass to the caller.
#include <cstdint>
#include <utility>
#include <vector>

#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/mixedvol/index_tree_lp.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::one_level_lp {

using fvector = standard_floating_vectors::vector;
using ivector = standard_integer_vectors::vector;
using standard_floating_matrices::matrix;

// The running counts of the work of one_level_lp: the programs solved
// (the first one of a call and one per candidate row tested), the
// candidate rows left untested because an earlier program of their call
// found them, and the simplex pivots.
struct tally {
  std::int64_t programs = 0, implied = 0, pivots = 0;
};

// The lines that the programs of a walk and their forming write on an
// inconsistency. By default each goes at once onto the current output. A
// walk of a parallel search keeps them instead (keeping), each with the
// position where it stands among the walk's other output (the number of
// cells it had found before it), so that the calling thread writes them
// where the search on one thread would; a walk that forms again nodes that
// another walk formed drops theirs (muted). The lines are literals.
struct message_log {
  bool keeping = false, muted = false;
  std::int64_t position = 0;
  std::vector<std::pair<std::int64_t, const char*>> lines;
  void put_line(const char* line);
};

// The work data of one_level_lp for programs of dimension at most dim: a
// cost vector and a label list, both 0..dim-1, the counts of its work and
// its messages.
struct workspace {
  fvector cost;
  ivector labels;
  tally done;
  message_log log;
  explicit workspace(integer dim) : cost(0, dim - 1), labels(0, dim - 1) {}
};

// The level's programs for the candidate rows f..l, from the warm start x,
// binv, basis; marks, x, binv, basis and the tree come back changed.
void one_level_lp(integer f, integer l, ivector& marks, integer d, const matrix& a, integer h,
                  fvector& x, matrix& binv, ivector& basis, index_tree_lp::it_lp& tree,
                  workspace& work);

// Minimises <c, x> over the rows 0..m-1, free positions leaving first, then
// fills free positions with rows that can become active without changing
// the cost. The status: d when every position holds a row, else minus the
// number of positions that hold one. Without a blocking row it writes
// "dnulp2_a : LP unbounded" on the current output and returns the state as
// it stands, with the status of that basis.
integer dnulp2_a(integer m, integer d, const matrix& a, integer h, const fvector& c, ivector& basis,
                 fvector& x, matrix& binv);

// The test of row r0 with the cost c = -a_r0 over the rows 0..m-1:
// dlp2_1pts lets only positions that hold a row leave, dlp1_1pts any
// position. A row k >= r0 that enters with marks(k) = 0 is marked and
// added to the tree with the LP data after the exchange.
void dlp2_1pts(integer m, integer d, const matrix& a, integer h, const fvector& c, integer r0,
               ivector& basis, fvector& x, matrix& binv, ivector& marks,
               index_tree_lp::it_lp& tree);
void dlp1_1pts(integer m, integer d, const matrix& a, integer h, const fvector& c, integer r0,
               ivector& basis, fvector& x, matrix& binv, ivector& marks,
               index_tree_lp::it_lp& tree);

// Insertion sort of list(0..n-1), increasing; equal entries keep their order.
void sort(integer n, ivector& list);

}  // namespace quellix::one_level_lp

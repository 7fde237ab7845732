#pragma once
// The MixedVol search on several threads, planned on the calling thread.
//
// A planner walks the top levels of the index tree on the calling thread
// and makes one job per node at its depth, the jobs walk their subtrees on
// the threads of parallel_jobs, and their cells, volumes, lines and work
// counts are put together in the order of the search on one thread.
//
// The planner's depth is the first level (2, 3, ... up to the level above
// the cells) with at least jobs_per_worker times k nodes, or the deepest.
// Each worker has its own walker (tables, tree and look ahead); a job keeps
// its own stack of cells and, per cell, the determinant and the zero
// columns that cellvol would add and report, so that the calling thread
// sums the volumes and writes the lines in the order of the search in turn.
// A failure, of the planner or of a job, passes on as there: after the
// cells that the search in turn pushes before it.
#include <cstddef>

#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/mixedvol/cell_stack.hpp"
#include "polyhedral/mixedvol/mixedvol_search.hpp"
#include "polyhedral/mixedvol/zero_index_tree.hpp"

namespace quellix::mixedvol_planner {

// The jobs per worker that the planner's depth asks for at least.
constexpr std::size_t jobs_per_worker = 16;

// The search of mixedvol_search::search_in_turn on k >= 2 threads: the same
// cells in the same order, count, volume, lines and work counts.
void search_on_threads(const mixedvol_search::search_data& in, zero_index_tree::l0_iml& level_zero,
                       unsigned k, cell_stack::cellstack& cells, integer& cell_count,
                       integer& volume, mixed_volume::search_counts* counts);

}  // namespace quellix::mixedvol_planner

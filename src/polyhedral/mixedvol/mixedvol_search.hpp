#pragma once
// The walk of the MixedVol search over the index tree of linear programs,
// and the search on the calling thread.
//
// The walker, with the working storage of one walk (the level tables, the
// tree, the look ahead and the work counts), walks the subtree of one first
// point in turn, as a planner of the search on threads or as one of its
// jobs (mixedvol_planner).
#include <array>
#include <cstdint>
#include <vector>

#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/mixedvol/cell_stack.hpp"
#include "polyhedral/mixedvol/form_lp.hpp"
#include "polyhedral/mixedvol/index_tree_lp.hpp"
#include "polyhedral/mixedvol/mixed_volume.hpp"
#include "polyhedral/mixedvol/mixedvol_look_ahead.hpp"
#include "polyhedral/mixedvol/one_level_lp.hpp"
#include "polyhedral/mixedvol/relation_table.hpp"
#include "polyhedral/mixedvol/zero_index_tree.hpp"

namespace quellix::mixedvol_search {

using mixed_volume::fvector;
using mixed_volume::ivector;
using mixed_volume::matrix;
using mixed_volume::search_counts;
using mixed_volume::vecvec;

// What every walk of one search reads and none writes: the supports, the
// lifting and the relation table. A quiet search (lines not null) sums no
// volumes and writes no lines: it counts them in *lines.
struct search_data {
  integer dim, nsup, cs;
  const ivector& mixture;
  const ivector& sup_start;
  const vecvec& points;
  const fvector& lifting;
  const relation_table::boolean_matrix& relation;
  integer rows;
  bool look_ahead_on, counting;
  std::int64_t* lines;
};

// How a walk runs. In turn (depth 0): the whole subtree of the first point
// at level 1, as the search on one thread walks it. As a planner: down to
// level depth only, every node there reported (with the candidate taken at
// each level 2..depth on its path, counted from 0 among the candidates that
// the walk takes there) instead of searched. As a job: only the path to one
// such node (path(l) the candidate to take at level l) and its subtree.
// A job searches the nodes on its path without the look ahead (the planner
// kept them), so that it sees the very candidates that the planner saw
// there, and counts only its work from depth down; the planner counts that
// above.
struct route {
  integer depth = 0;
  const std::vector<integer>* path = nullptr;
};

// The working storage of one walk over the index tree, made once per
// search and thread: the level tables with the matrix of level 0, the
// tree, the look ahead, the cell's labels, and the work counts with the
// state that counts the productive nodes.
class walker {
 public:
  explicit walker(const search_data& in);
  walker(const walker&) = delete;
  walker& operator=(const walker&) = delete;

  static std::array<std::vector<std::int64_t>*, 8> counted_vectors(search_counts& c) {
    return {&c.formed,
            &c.pruned,
            &c.programs,
            &c.implied,
            &c.pivots,
            &c.productive,
            &c.productive_programs,
            &c.skipped};
  }

  void reset_counts();

  // The walk below the first point that stands at level 1 of the tree, with
  // its candidates linked behind it, along route r: on_cell(cell_points)
  // for every cell and, for a planner, on_node(ordinals) for every node at
  // its depth (ordinals(l) the candidate taken at level l), in the order of
  // the search.
  template <class Cell, class Node>
  void walk(const route& r, Cell&& on_cell, Node&& on_node) {
    const bool planner = r.depth != 0 && r.path == nullptr;
    const bool job = r.path != nullptr;
    // (The walk in turn, the one of one thread, needs no path.)
    if (r.depth != 0) taken_.assign(static_cast<std::size_t>(in_.cs) + 1, 0);
    while (!index_tree_lp::it_isempty(tree)) {
      const integer l = index_tree_lp::it_level(tree);
      if (planner && l == r.depth) {
        on_node(static_cast<const std::vector<integer>&>(taken_));
        index_tree_lp::it_stepback(tree);
      } else if (!index_tree_lp::it_isfull(tree)) {
        const bool above = r.depth != 0 && l < r.depth;
        // A job forms the nodes of its path again: the planner wrote their lines.
        t.work.log.muted = job && above;
        form(l, !(job && above), !(job && above));
        t.work.log.muted = false;
      }
      for (;;) {
        const integer at = index_tree_lp::it_level(tree);
        if (job && at >= 1 && at < r.depth) {
          // The job's node at level at + 1: skip the candidates before it
          // as the search skips them (each taken and left again), take it,
          // and end where the search would take the next.
          if (taken_[static_cast<std::size_t>(at)] != 0) return;
          taken_[static_cast<std::size_t>(at)] = 1;
          for (integer s = 0; s < (*r.path)[static_cast<std::size_t>(at) + 1]; ++s) {
            if (!index_tree_lp::it_nextlevel(tree)) return;
            index_tree_lp::it_stepback(tree);
          }
          if (!index_tree_lp::it_nextlevel(tree)) return;
          break;
        }
        if (index_tree_lp::it_nextlevel(tree)) {
          if (planner) {
            // The ordinal of the candidate taken at level at + 1 (taken_
            // counts at level at + 1 the candidates taken below it so far).
            const auto below = static_cast<std::size_t>(at) + 1;
            taken_[below] = next_[static_cast<std::size_t>(at)]++;
            if (below < next_.size()) next_[below] = 0;
          }
          break;
        }
        if (index_tree_lp::it_isempty(tree)) break;
        if (index_tree_lp::it_isfull(tree)) {
          const ivector& cell = index_tree_lp::it_cell(tree);
          cell_points(0) = cell(1);
          cell_points(1) = cell(2);
          for (integer k = 2; k < in_.cs; ++k) cell_points(k) = (*t.row_point(k))(cell(k + 1));
          on_cell(static_cast<const ivector&>(cell_points));
          if (in_.counting) count_cell(r.depth != 0 ? static_cast<std::size_t>(r.depth) : 1);
        }
        index_tree_lp::it_stepback(tree);
      }
    }
  }

  // The walk in turn below the first point at level 1.
  template <class Cell>
  void walk(Cell&& on_cell) {
    walk(route{}, on_cell, [](const std::vector<integer>&) {});
  }

  // The planner's numbers of the nodes on the current path (levels 1 ..
  // depth - 1) and their programs, for the productive counts of a job.
  const std::vector<std::int64_t>& path_nodes() const { return on_path; }
  const std::vector<std::int64_t>& path_node_programs() const { return path_programs; }

  // Prepares a planner's walk: no candidate taken yet at level 1.
  void start_plan() { next_.assign(static_cast<std::size_t>(in_.cs) + 1, 0); }

 private:
  // Forms the program of the node at level l and, unless forming pruned
  // it or the look ahead (when asked) skips it, solves it for the
  // candidates of the level below; its work counted when asked.
  void form(integer l, bool look, bool counting);

  // The work of one node at level l, added to the counts.
  void count(integer l, bool pruned, const one_level_lp::tally& before);
  // A cell: the nodes on its path from first_level down not yet counted
  // become productive.
  void count_cell(std::size_t first_level);

  const search_data& in_;

 public:
  form_lp::level_tables t;
  index_tree_lp::it_lp tree;
  mixedvol_look_ahead::look_ahead ahead;
  ivector cell_points;
  search_counts counts;

 private:
  // Per level, the node on the current path (its number among the formed
  // nodes of the level) and its programs, and the last node counted
  // productive: a node is counted once, at the first cell below it.
  std::vector<std::int64_t> on_path, path_programs, counted;
  // Per level: for a planner, the ordinal of the candidate taken there
  // (entries 2 .. depth, what on_node gets); for a job, whether the path
  // has been taken from there.
  std::vector<integer> taken_;
  // The planner's count of the candidates taken below the node at each level.
  std::vector<integer> next_;
};

// to += from, entry by entry of every work count.
void add_counts(search_counts& to, search_counts& from);

// The search on the calling thread: the level-zero points one after the
// other, each migrated into the tree's level 1, the cells pushed at once.
void search_in_turn(const search_data& in, zero_index_tree::l0_iml& level_zero,
                    cell_stack::cellstack& cells, integer& cell_count, integer& volume,
                    search_counts* counts);

}  // namespace quellix::mixedvol_search

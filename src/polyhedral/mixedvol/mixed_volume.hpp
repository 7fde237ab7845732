#pragma once
// The MixedVol search and the routines that look at one of its mixed cells.
//
// mixedvol enumerates the mixed cells of the regular mixed subdivision that
// a lifting induces on preprocessed supports (dim unknowns, nsup distinct
// supports of type of mixture mixture(0..nsup-1), every entry at least 1
// and their sum dim; points flattened 0..N-1, support i holding
// sup_start(i) .. sup_start(i+1) - 1): a depth-first walk over the index
// tree of warm-started linear programs, seeded by the level-zero list and
// pruned by the relation table. Every cell is pushed on the cell stack as
// its labels, mixture(i) + 1 point indices per support, and its volume is
// added to the mixed volume. All working storage is made once before the
// walk; the walk allocates only the cell-stack pushes and the index tree's
// nodes and records beyond those it recycles. The pivoting exceptions pass
// to the caller; the cells pushed until then stay on the stack.
//
// Volumes are exact: cellvol eliminates with unimodular steps in 64-bit
// integers whose products and sums are checked, and finishes the cell in
// multiprecision integers when a step would leave 64 bits; a determinant or
// a running volume beyond the 32-bit integers raises constraint_error.
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/mixedvol/cell_stack.hpp"
#include "polyhedral/mixedvol/form_lp.hpp"
#include "polyhedral/mixedvol/relation_table.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_integer_vecvecs.hpp"

namespace quellix::mixed_volume {

using fvector = standard_floating_vectors::vector;
using ivector = standard_integer_vectors::vector;
using standard_floating_matrices::matrix;
using standard_integer_vecvecs::vecvec;

// nsup + mixture(0) + ... + mixture(nsup - 1), the labels of a cell.
integer cell_size(integer nsup, const ivector& mixture);

// volume + |det| of the cell's edge matrix: per support, the differences of
// the non-base points of its group with its base point. For every pivot
// column without a nonzero entry "Volume of a mixed cell is zero!" is
// written once on the current output.
integer cellvol(integer dim, integer nsup, const vecvec& points, const ivector& mixture,
                const ivector& cell_points, integer volume);

// |det| of the cell's edge matrix, and in zero_columns the pivot columns
// without a nonzero entry: cellvol without its messages and its sum, so
// that a worker of a parallel search can leave both to the calling thread.
integer cell_determinant(integer dim, integer nsup, const vecvec& points, const ivector& mixture,
                         const ivector& cell_points, integer& zero_columns);

// volume + det, after the message of every zero column (cellvol's sum).
integer add_cell_volume(integer volume, integer det, integer zero_columns);

// b := the solution of A x = b (A and b indexed from 0, A unchanged);
// true when the factorisation met no zero pivot.
bool solve_linear_system(integer n, const matrix& a, fvector& b);

// The normal a (0..dim-1) of the cell: every point x of a group has the
// same <x, a> + lifting(x). A dependent normal system (a zero pivot) or a
// solution that is not finite raises constraint_error.
fvector inner_normal(integer dim, integer nsup, const ivector& mixture, const ivector& cell_points,
                     const vecvec& points, const fvector& lifting);

// Writes cell_count cells of the stack to a new file (asking before an
// existing one is destroyed), popping all but the last one written.
void write_cells(const std::string& file_name, integer dim, integer nsup, const ivector& mixture,
                 const vecvec& points, const fvector& lifting, integer cell_count,
                 cell_stack::cellstack& cells);

// The rows of the table on the current output, " 1" or " 0" per entry.
void write_relation_table(const relation_table::boolean_matrix& relation);

// k a + l b = d, d = gcd(a, b) >= 0, by Euclid's algorithm; b must not be 0.
void gcd(integer a, integer b, integer& k, integer& l, integer& d);

// The level table of the search for cell size cs, levels 0..cs-1: the
// support of each level, the dimension of its programs, the number of
// equations in force, the least number of candidates it must keep, and
// whether its point is the first or the last of its support's group.
void level_table(integer dim, integer nsup, integer cs, const ivector& mixture,
                 form_lp::level_tables& t);

// The work of a search per level 0..cell size-1 (entry l of each vector):
// the nodes whose program was formed, those among them that forming pruned
// (too few related candidates, or an inconsistency), the linear programs
// solved, the candidate rows found by an earlier program of their node
// (tested by none of their own), and the simplex pivots; and, to show how
// much of that work leads anywhere, the formed nodes with at least one cell
// below them (productive) and the linear programs solved at those nodes
// (productive_programs). A search that skipped every node without a cell
// below it would find the same cells with only the productive work.
struct search_counts {
  std::vector<std::int64_t> formed, pruned, programs, implied, pivots;
  std::vector<std::int64_t> productive, productive_programs;
  // The formed nodes that the look ahead skipped: one later support has the
  // same lowest point all over the node's region, so no cell lies below.
  std::vector<std::int64_t> skipped;
  // The cells that cell_tracking made when it gave the cells instead of
  // the search (the vectors above then stay empty).
  std::int64_t tracked = 0;
};

// The search: pushes every mixed cell on cells (initialised with the cell
// size) and returns their number and their total volume; with counts, also
// the work it did (the vectors resized to the cell size). With look_ahead
// the search skips the nodes below which a later support has one lowest
// point all over the node's region: the same cells in the same order, with
// less work; without it every node is searched. The skip is sound for a
// generic lifting, which the solvers draw: under a tied one (all 0 or 1) it
// can skip a node below which the search, with its tolerances, would find a
// degenerate cell, and the cells then depend on the thread count too.
//
// The walk runs on `workers` threads of parallel_jobs (0: threads(), the
// count of QUELLIX_THREADS; 1, or a call inside a running parallel loop:
// on the calling thread alone). The calling thread walks the top levels
// of the tree, down to the first level with at least 16 nodes per worker,
// and the subtrees of those nodes are independent jobs, each worker with
// its own tables, tree and look ahead; the cells go on the stack in the
// order of the search on one thread: the same cells, order, count and
// volume, the same messages, and a failure passed on after the same cells.
// The work counts are the sums over the workers; as each look ahead
// measures only its own nodes, they differ from those of one thread (the
// same without the look ahead).
void mixedvol(integer dim, integer nsup, integer cell_size, const ivector& mixture,
              const ivector& sup_start, const vecvec& points, const fvector& lifting,
              cell_stack::cellstack& cells, integer& cell_count, integer& volume,
              search_counts* counts = nullptr, bool look_ahead = true, unsigned workers = 0);

// The search of mixedvol, its cells pushed on cells in the same order,
// without their volumes and without its lines: it returns the number of
// lines that mixedvol would write on an inconsistency of a program (the
// lines of cellvol aside). Its exceptions pass to the caller.
std::int64_t find_cells(integer dim, integer nsup, integer cell_size, const ivector& mixture,
                        const ivector& sup_start, const vecvec& points, const fvector& lifting,
                        cell_stack::cellstack& cells, integer& cell_count,
                        search_counts* counts = nullptr, bool look_ahead = true,
                        unsigned workers = 0);

}  // namespace quellix::mixed_volume

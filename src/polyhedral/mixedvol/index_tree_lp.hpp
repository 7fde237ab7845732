#pragma once
// The index tree of LP problems: the frontier of the depth-first MixedVol
// search. Level L (1 .. level_count - 1) fixes the L-th point of a cell,
// support after support; the list of level L holds the fixed node first,
// then the active candidates for level L + 1 in strictly increasing point
// order up to level_lasts(L), then spare nodes with stale contents. Every
// candidate carries the LP data of the program that found it, so the next
// level's program starts from that program's final basis.
//
// Nodes and LP data records are recycled: a candidate becomes the fixed
// node of the level below, a replaced fixed node a spare of the level
// above, spares and the records of a level's LP list (walked through
// lp_cursor) are refilled in place, so a level needs a new node or record
// only when it holds more than it ever held. Released nodes and records
// are kept per thread and handed out again, so a tree takes them from the
// ones an earlier tree or list released: a second search over the same
// supports allocates none during its walk. The LP data records also serve
// the level-zero list, which owns those of level 1.
//
// Ownership: the tree owns its nodes and the records of its LP lists, and
// releases them in it_lp_del, which its destructor runs. The release also
// frees the nodes still linked behind level 1 (their records belong to the
// level-zero list), so a walk ended by an exception leaks nothing.
//
// Every vector and array is indexed from 0.
#include "numbers/standard_integer_numbers.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_floating_matrices.hpp"
#include "vectors/standard_floating_vectors.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::index_tree_lp {

using fvector = standard_floating_vectors::vector;
using ivector = standard_integer_vectors::vector;
using standard_floating_matrices::matrix;

// The state of one linear program of dimension d, kept for a warm start:
// the vertex, the basis inverse (row p for basis position p) and, per
// basis position, the row that holds it or -1. The arrays are made with the
// record (0..d-1) and keep their size; a reused record gets new contents.
// Releasing a record releases its arrays with it.
struct lpdata {
  integer dimension = 0;
  fvector point;
  matrix basis_inverse;
  ivector basis_indices;
};

// A node of a list of LP data records.
struct lppl {
  lpdata* data = nullptr;
  lppl* next = nullptr;
};
using array_of_lppl = ranged_arrays::ranged_array<lppl*>;

// A node of a level: the point (numbered as the program that found it
// numbers its rows), the data of that program (shared by the candidates of
// one batch), the next node of the level.
struct indexnode {
  integer point_index = 0;
  lpdata* lp_data = nullptr;
  indexnode* next = nullptr;
};
using array_of_indexnodes = ranged_arrays::ranged_array<indexnode*>;

struct it_lp {
  integer level_count = 0;
  integer current_level = 0;        // 0 or less: the tree is empty
  ivector lp_dimensions;            // per level, the dimension of its programs
  ivector point_counts;             // per level on the path: fixed node + candidates
  ivector cell_points;              // entry L: the point of the fixed node of L
  ivector support_of_level;         // the support index at the first level of a block
  ivector min_point_counts;         // points still to take from level L + 1 on
  array_of_lppl lp_lists;           // per level the head of its LP list (no data)
  lppl* lp_cursor = nullptr;        // the LP list node of the current level used last
  array_of_indexnodes level_heads;  // per level the fixed node
  array_of_indexnodes level_lasts;  // per level the last active node
  indexnode* current_node = nullptr;
  indexnode* previous_node = nullptr;

  it_lp() = default;
  it_lp(const it_lp&) = delete;
  it_lp& operator=(const it_lp&) = delete;
  ~it_lp();
};

// The record with dimension d and new arrays 0..d-1 holding copies of
// entries 0..d-1 of the basis indices and the point and of rows and columns
// 0..d-1 of the basis inverse.
void lpdata_init(lpdata& record, integer d, const ivector& basis, const fvector& point,
                 const matrix& binv);
// A record as lpdata_init makes it, or a released record of dimension d
// refilled in its arrays; the new nodes likewise, set as indexnode_init and
// lppl_init set them. The clear overloads below hand what they release back
// for these to take, so a second run over the same data allocates none of
// them.
lpdata* new_lpdata(integer d, const ivector& basis, const fvector& point, const matrix& binv);
indexnode* new_indexnode(integer point_index, lpdata* data);
lppl* new_lppl(lpdata* data, lppl* next);
void indexnode_init(indexnode& node, integer point_index, lpdata* data);
void lppl_init(lppl& node, lpdata* data, lppl* next);

// The tree for r distinct supports of type of mixture type(0..r-1), every
// entry at least 1: r + sum(type) + 1 levels, standing on level 1, whose
// fixed node has point -1. What the tree held before is released.
void it_lp_init(it_lp& tree, integer r, const ivector& type);

bool it_isempty(const it_lp& tree);
bool it_isfull(const it_lp& tree);
integer it_level(const it_lp& tree);
integer it_curlpdim(const it_lp& tree);
integer it_cursptidx(const it_lp& tree);
integer it_minnumpt(const it_lp& tree);
integer it_numpt(const it_lp& tree);
// cell_points itself, the live vector.
ivector& it_cell(it_lp& tree);
// The fixed node of the current level; null when the level is negative.
indexnode* it_fixedidxndptr(const it_lp& tree);

// Descends one level, the first candidate becoming the fixed node below,
// and returns true; or returns false and changes nothing, when the level is
// the last or holds point_counts <= min_point_counts.
bool it_nextlevel(it_lp& tree);
// point_counts of the current level := 0, and one level up.
void it_stepback(it_lp& tree);

// Adds the points idx(0..count-1), in increasing order, that are not yet
// candidates of the current level; they share one LP data record, got only
// when some point is new.
void it_add1(it_lp& tree, integer count, const ivector& idx, integer d, const ivector& basis,
             const fvector& point, const matrix& binv);
// Adds one point, if not yet a candidate, with an LP data record of its own.
void it_add2(it_lp& tree, integer point_index, integer d, const ivector& basis,
             const fvector& point, const matrix& binv);
// Whether the point is an active candidate of the current level, searching
// on from previous_node.
bool it_find(it_lp& tree, integer point_index);

// Releases every node behind the fixed node of level 1, stands on level 1
// and returns that fixed node, for the caller to link the candidates of the
// next level-zero point behind it.
indexnode* it_resetcurlevelto1(it_lp& tree);
// Takes up the candidates linked behind the fixed node of level 1.
void it_renewnp1(it_lp& tree);

// Releases the nodes (it_freeit), the LP lists with their records
// (it_freelp), and then the vectors and arrays (it_lp_del).
void it_freeit(it_lp& tree);
void it_freelp(it_lp& tree);
void it_lp_del(it_lp& tree);
// it_lp_del for a tree that another thread filled (a worker of a parallel
// search): what it releases goes back to the heap, not to the pool of the
// calling thread, so that no pool grows by the nodes of other threads.
void it_lp_del_to_heap(it_lp& tree);

// Each releases what its argument links and returns null; null is left
// alone. An LP list node is released without its record; the arrays are
// released element by element, each element set to null. Released nodes and
// records (with their arrays) are kept for new_indexnode, new_lppl and
// new_lpdata of the same thread, and freed when the thread ends.
indexnode* clear(indexnode* node);
lpdata* clear(lpdata* record);
lppl* clear(lppl* node);
void clear(array_of_lppl& a);
void clear(array_of_indexnodes& a);

}  // namespace quellix::index_tree_lp

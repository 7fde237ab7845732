#pragma once
// The level-zero list of the MixedVol search: the pairs of points of the
// first support that can begin a mixed cell, each second point carrying the
// LP data of the program that proved the pair. A chain of first points in
// strictly increasing order behind a sentinel (point -1), each with its
// chain of second points: index nodes of the index tree, strictly
// increasing, whose LP data records the list keeps in its LP list (newest
// first). The search takes the first points one at a time with l0_migrate,
// which hands a first point and its chain of second points to the level-1
// node of the index tree without copying.
//
// Ownership: the list owns its first points, the chains still linked to
// them, and the records of its LP list; a migrated chain belongs to the
// index tree from then on, while its records stay with the list, which must
// outlive the tree's use of them. The destructor releases what the list
// still holds. l0_migrate after the call that returned false (there is no
// head then) raises constraint_error, as do pairs out of order.
#include "numbers/standard_integer_numbers.hpp"
#include "polyhedral/mixedvol/index_tree_lp.hpp"

namespace quellix::zero_index_tree {

using index_tree_lp::fvector;
using index_tree_lp::indexnode;
using index_tree_lp::ivector;
using index_tree_lp::lpdata;
using index_tree_lp::lppl;
using index_tree_lp::matrix;

// A first point: its index, its chain of second points, the next one.
struct l0idxnode {
  integer idx = 0;
  indexnode* inp = nullptr;
  l0idxnode* next = nullptr;
};

struct l0_iml {
  l0idxnode* head = nullptr;  // the sentinel; null once exhausted
  l0idxnode* cur = nullptr;   // cursors of the searches among first points
  l0idxnode* pre = nullptr;
  indexnode* curr_it = nullptr;  // cursors of the searches in a chain
  indexnode* prev_it = nullptr;
  lppl* lp = nullptr;  // the LP list: a head without record, then the records

  l0_iml() = default;
  l0_iml(const l0_iml&) = delete;
  l0_iml& operator=(const l0_iml&) = delete;
  ~l0_iml();
};

// The sentinel as head, current and previous, an empty LP list; what the
// list held before is released.
void l0_iml_init(l0_iml& list);
// Enters the pair j(0) < j(1) (j indexed from 0), with a new LP record made
// from the leading d entries of the state when the pair is new.
void l0_add2(l0_iml& list, const ivector& j, integer d, const ivector& basis, const fvector& x,
             const matrix& binv);
// Enters every pair j(a) < j(b) of j(0) < ... < j(n-1), all new index nodes
// sharing one LP record, which is listed when something was created and
// released otherwise.
void l0_add1(l0_iml& list, integer n, const ivector& j, integer d, const ivector& basis,
             const fvector& x, const matrix& binv);
void l0idxnode_init(l0idxnode& node, integer idx);
// Moves the smallest first point into dest (its index, and its chain as
// dest's successors) and returns true; false, releasing the sentinel, when
// no first point is left. A null dest writes "Migrate: inp = null!" and
// returns true, changing nothing.
bool l0_migrate(l0_iml& list, indexnode* dest);
// Moves the first-point cursors to v, searching on from pre; found or not.
bool l0_findind(l0_iml& list, integer v);
// Moves the chain cursors to v, searching on from prev_it; found or not.
bool l0_findinr(l0_iml& list, integer v);
// Releases the records of the LP list; its head stays.
void l0_free(l0_iml& list);
// l0_free, then the head of the LP list.
void l0_iml_del(l0_iml& list);
// Each releases its argument (a list with what it holds) and returns null.
l0idxnode* clear(l0idxnode* node);
l0_iml* clear(l0_iml* list);

}  // namespace quellix::zero_index_tree

#pragma once
// The derivative operators that the Jacobian matrix A(k) of a k-times
// deflated system needs, as a tree in which every operator is held once.
//
// An operator (m, d) is a level m (0 <= m <= k) and a vector d(0..k): the
// derivative of A(m) taken d(0) times by the unknowns x of the given system
// and d(j) times by the multipliers of level j. A node (m, d) with m >= 1
// has m + 1 places, operators of level m - 1:
//  - place 0: (m - 1, d), only when d(m) = 0;
//  - place 1: d with d(0) one higher and d(m) = 0;
//  - place i + 1, 1 <= i < m: d with d(i) = 1 and d(m) = 0, only when
//    d(i) = 0.
// A place is an own child (children(i) set, child_keys(i) its key), shared
// (children(i) null, child_keys(i) >= 0 the key of the node elsewhere in the
// tree that holds the operator) or zero (null and -1). A node of level 0
// has one place, zero. Keys are 0 for the root, then 1, 2, ... in
// depth-first pre-order (a node before its children, children in place
// order), so a shared place names a smaller key. Operators are written
// "d(1,0,0)A(1)".
//
// Nodes are held by shared links; a tree owns its nodes (own children) and
// the value matrices its evaluation gives them. The node list used while a
// tree is made is the list instance list_of_nodes, with its own pool.
#include <memory>

#include "numbers/standard_natural_numbers.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_integer_vectors.hpp"
#include "vectors/standard_natural_vectors.hpp"
#include "vectors/standard_natural_vecvecs.hpp"

namespace quellix::standard_evaluate_deflation {

struct eval_tree;
using link_to_eval_tree = std::shared_ptr<eval_tree>;

class array_of_eval_trees : public ranged_arrays::ranged_array<link_to_eval_tree> {
 public:
  using ranged_arrays::ranged_array<link_to_eval_tree>::ranged_array;
};

struct eval_tree {
  // A node of a tree of k levels at level m (0 <= m <= k, else
  // constraint_error): d all zero, every place zero, no value.
  eval_tree(integer k, integer m);

  integer k;
  integer m;
  integer key = 0;
  standard_natural_vectors::vector d;           // 0..k
  array_of_eval_trees children;                 // 0..m
  standard_integer_vectors::vector child_keys;  // 0..m
  standard_complex_matrices::link_to_matrix value;
};

using node_list_site = generic_lists::made_at<"standard_evaluate_deflation", 34>;

namespace list_of_nodes {
using instance = generic_lists::instance<link_to_eval_tree, node_list_site>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
using generic_lists::construct;
using generic_lists::head_of;
using generic_lists::is_null;
using generic_lists::swap_tail;
using generic_lists::tail_of;
}  // namespace list_of_nodes

using node_list = list_of_nodes::list;

// The tree of the operators of A(k), root (k, 0...0) with key 0; k >= 0
// (else constraint_error).
link_to_eval_tree create(integer k);

// The key of the first node of nodes (in list order) with operator (m, d),
// looking at no more than max(1, count) nodes; -1 if none.
integer key_in(const node_list& nodes, const standard_natural_vectors::vector& d, integer m,
               integer count);
// The key of a node of t with operator (m, d) and key <= bound; -1 if none.
integer key_in(const eval_tree& t, const standard_natural_vectors::vector& d, integer m,
               integer bound);
bool is_in(const eval_tree& t, const standard_natural_vectors::vector& d, integer m);

// The node of t (t itself or one reached through own children) with key;
// null if none. Through a link, so that the result shares the node.
link_to_eval_tree look_up(const link_to_eval_tree& t, integer key);
// value := the value link of the node with key (not a copy), dv := a new
// copy of its d; both null if there is no such node.
void lookup(const link_to_eval_tree& t, integer key,
            standard_complex_matrices::link_to_matrix& value,
            standard_natural_vectors::link_to_vector& dv);

// Every place of t is zero.
bool is_leaf(const eval_tree& t);
// The nodes reached from t through own children, t included.
natural node_count(const eval_tree& t);
// Those of them whose operator t holds under no smaller key.
natural different_node_count(const eval_tree& t);

// Searches stack(first..top) for an entry with orders(i) = order and
// stack(i) = d (order compared first); found: nothing changes; else top :=
// top + 1, stack(top) := a new copy of d and orders(top) := order. A stack
// without room raises constraint_error, nothing changed.
void update_stack(standard_natural_vecvecs::vecvec& stack, standard_integer_vectors::vector& orders,
                  integer& top, const standard_natural_vectors::vector& d, integer order,
                  bool& found);

// Releases the own children and the value of t (its places become zero).
void clear(eval_tree& t);
// Nothing for null; else as above, and t becomes null.
void clear(link_to_eval_tree& t);
// Every tree of the list as above, then the cells go back to the pool.
void clear(node_list& nodes);

}  // namespace quellix::standard_evaluate_deflation

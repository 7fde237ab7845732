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
//
// Evaluation at a point. The value of (m, d) is a matrix of nq(m) rows and
// number_of_columns(d, nv, nm, m) columns (standard_deflation_matrices),
// with one exception: a node of level 0 whose derivatives of order d(0) in
// the remember table have more than one place (a system in two or more
// unknowns, d(0) >= 1) gets the order value d(0) instead, which the
// assembly of its parent reads as "the derivatives of that order from the
// remember table". A system in one unknown thus gets genuine 1-by-1
// matrices. The Jacobian form gives every node its value, depth first with
// places in order 0..m, each node once (a shared place is one search by
// key), and returns a new copy of the root's value, A(k). The value form
// returns the k-times deflated system (F(k-1); A(k-1) B(k) x(k);
// h(k) x(k) - 1), built level by level with a tree per level below k. The
// arrays of the deflation data are read at the levels 0..k (nv, nq, x) and
// 1..k (nm, B, h) only; they may be longer. Errors of the evaluations and
// of the assembly pass unchanged; values made so far stay with the tree.
#include <memory>

#include "newton/monomial_hashing.hpp"
#include "newton/standard_deflation_matrices.hpp"
#include "newton/standard_jacobian_trees.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "numbers/text_files.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_matrices.hpp"
#include "vectors/standard_complex_vecmats.hpp"
#include "vectors/standard_complex_vecvecs.hpp"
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
  integer order = -1;  // >= 0: the node's value is this order value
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
const eval_tree* look_up(const eval_tree& t, integer key);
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

// Evaluation at a point (see above). Argument names as in the deflation
// data: nv, nq (levels 0..k), nm, B, h (levels 1..k), x (levels 0..k);
// remember is the remember tree of the Jacobian matrix of the given system,
// keys the monomial keys. The file forms write a report line per node and
// otherwise compute the same.
using keys_table = monomial_hashing::keys_table;
using naturals = standard_natural_vectors::vector;
using remember_tree = standard_jacobian_trees::link_to_eval_node;
using remember_table = standard_jacobian_trees::jacobian_remember_table;
using standard_complex_matrices::matrix;
using standard_complex_vecmats::vecmat;
using standard_complex_vecvecs::vecvec;
using text_files::file_type;

// A(k) at x, nq(k) by nv(k); t made by create(k), k >= 0.
matrix eval(const link_to_eval_tree& t, const remember_tree& remember, const keys_table& keys,
            integer k, const naturals& nv, const naturals& nq, const naturals& nm, const vecmat& B,
            const vecvec& h, const vecvec& x);
matrix eval(file_type& file, const link_to_eval_tree& t, const remember_tree& remember,
            const keys_table& keys, integer k, const naturals& nv, const naturals& nq,
            const naturals& nm, const vecmat& B, const vecvec& h, const vecvec& x);
// The nq(k) values (1..nq(k)) of the k-times deflated system at x, k >= 1
// (else constraint_error); f and jf are the evaluation forms of the given
// system and of its Jacobian matrix; t is not read.
standard_complex_vectors::vector eval(const standard_complex_poly_sysfun::eval_poly_sys& f,
                                      const standard_complex_jaco_matrices::eval_jaco_mat& jf,
                                      const link_to_eval_tree& t, const remember_tree& remember,
                                      const keys_table& keys, integer k, const naturals& nv,
                                      const naturals& nq, const naturals& nm, const vecmat& B,
                                      const vecvec& h, const vecvec& x);

// Gives t and every node below it its value, with jm the remember table at
// x(0), nm the group sizes 0..k (nm(0) = nv(0)) and Bl(i) = B(i) x(i);
// depth is 0 at the root.
void evaluate_nodes(const eval_tree& root, eval_tree& t, const remember_table& jm,
                    const keys_table& keys, integer k, const naturals& nv, const naturals& nq,
                    const naturals& nm, const vecmat& B, const vecvec& Bl, const vecvec& h,
                    const vecvec& x, integer depth);
void evaluate_nodes(file_type& file, const eval_tree& root, eval_tree& t, const remember_table& jm,
                    const keys_table& keys, integer k, const naturals& nv, const naturals& nq,
                    const naturals& nm, const vecmat& B, const vecvec& Bl, const vecvec& h,
                    const vecvec& x, integer depth);
// Evaluates the places of t and assembles t's value from them.
void recursive_evaluate_nodes(const eval_tree& root, eval_tree& t, const remember_table& jm,
                              const keys_table& keys, integer k, const naturals& nv,
                              const naturals& nq, const naturals& nm, const vecmat& B,
                              const vecvec& Bl, const vecvec& h, const vecvec& x, integer depth);
void recursive_evaluate_nodes(file_type& file, const eval_tree& root, eval_tree& t,
                              const remember_table& jm, const keys_table& keys, integer k,
                              const naturals& nv, const naturals& nq, const naturals& nm,
                              const vecmat& B, const vecvec& Bl, const vecvec& h, const vecvec& x,
                              integer depth);

// The silent lookup, writing the operator of the node found and a line
// end, or "  lookup failed!" and a line end.
void lookup(file_type& file, const link_to_eval_tree& t, integer key,
            standard_complex_matrices::link_to_matrix& value,
            standard_natural_vectors::link_to_vector& dv);
standard_complex_matrices::link_to_matrix lookup(file_type& file, const link_to_eval_tree& t,
                                                 integer key);

// "  ", then nq(m) "-by-" ncols " matrix" for d(0) = 0 or m > 0, else the
// number of derivatives of order d(0), a blank, nq(0) "-by-" nv(0)
// " matrices."; then a line end.
void display_dimensions(file_type& file, integer m, integer ncols, const naturals& d,
                        const naturals& nq, const naturals& nv);

// Releases the own children and the value of t (its places become zero).
void clear(eval_tree& t);
// Nothing for null; else as above, and t becomes null.
void clear(link_to_eval_tree& t);
// Every tree of the list as above, then the cells go back to the pool.
void clear(node_list& nodes);

}  // namespace quellix::standard_evaluate_deflation

#pragma once
// The partial derivatives of a Jacobian matrix of polynomials, made once
// symbolically and kept in a tree, and their values at a point.
//
// The root of a tree holds the Jacobian matrix; child i of a node holds the
// derivative of the node's matrix by unknown i (null: not made, or zero).
// A node holds the symbolic matrix, an eval_node also its evaluation form.
// Every matrix has the ranges of the root's; n is its last column index.
//
// The remember tree keeps one node per monomial a (numbered as
// monomial_hashing numbers them): a is reached by differentiating a(1) times by unknown 1, then
// a(2) times by unknown 2, ...; nodes are made on demand, and a derivative
// that is identically zero is never made (an unknown on which no entry of a
// matrix depends gives a null child). The full trees of create and of the
// derivative by order keep one node per ordered sequence of
// differentiations.
//
// A remember table holds the values at a point: entry i (0..k) is a vecmat
// with places 1..C(n+i-1, i), place j the value of the derivative of the
// j-th monomial of degree i (enumeration order of monomial_hashing), null
// where the derivative is zero. Entry 0 is the Jacobian matrix itself.
//
// Ownership: nodes, matrices and forms are held by shared links and a tree
// owns what it made. The root takes the Jacobian matrix by value: a caller
// hands its matrix over with std::move (or keeps it and passes a copy), so
// clearing the tree never touches a matrix the caller still holds. Links
// returned by derivative share the tree's matrices. Errors of the
// polynomial operations pass unchanged; nodes linked before stay.
#include <memory>

#include "newton/monomial_hashing.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "vectors/ranged_arrays.hpp"
#include "vectors/standard_complex_vecmats.hpp"
#include "vectors/standard_complex_vectors.hpp"

namespace quellix::standard_jacobian_trees {

using standard_complex_jaco_matrices::eval_jaco_mat;
using standard_complex_jaco_matrices::jaco_mat;
using standard_complex_jaco_matrices::link_to_eval_jaco_mat;
using standard_complex_jaco_matrices::link_to_jaco_mat;
using monomial = monomial_hashing::monomial;

struct node;
struct eval_node;
using link_to_node = std::shared_ptr<node>;
using link_to_eval_node = std::shared_ptr<eval_node>;

class array_of_nodes : public ranged_arrays::ranged_array<link_to_node> {
 public:
  using ranged_arrays::ranged_array<link_to_node>::ranged_array;
};
class array_of_eval_nodes : public ranged_arrays::ranged_array<link_to_eval_node> {
 public:
  using ranged_arrays::ranged_array<link_to_eval_node>::ranged_array;
};

// Children 1..n, all null; no matrix.
struct node {
  explicit node(integer unknowns) : n(unknowns), children(1, unknowns) {}
  integer n;
  link_to_jaco_mat jacobian;
  array_of_nodes children;
};

struct eval_node {
  explicit eval_node(integer unknowns) : n(unknowns), children(1, unknowns) {}
  integer n;
  link_to_jaco_mat jacobian;
  link_to_eval_jaco_mat evaluator;
  array_of_eval_nodes children;
};

// Entries 0..k, null when made.
class jacobian_remember_table
    : public ranged_arrays::ranged_array<standard_complex_vecmats::link_to_vecmat> {
 public:
  using ranged_arrays::ranged_array<standard_complex_vecmats::link_to_vecmat>::ranged_array;
};

// A node of jm (n its last column index), no children; the eval_node form
// also makes jm's evaluation form.
node initialize_node(jaco_mat jm);
eval_node initialize_eval_node(jaco_mat jm);

// The full tree below nd: for every unknown i on which some entry depends,
// child i := the derivative by i with its own full tree; other children
// null. Nothing for a node without matrix.
void create(node& nd);
void create(eval_node& nd);
// initialize followed by the full tree.
node create_node(jaco_mat jm);
eval_node create_eval_node(jaco_mat jm);

// The matrix of the derivatives of a's entries by unknown i, a's ranges.
jaco_mat diff(const jaco_mat& a, integer i);
// Null for null, else a new matrix of the derivatives.
link_to_jaco_mat diff(const link_to_jaco_mat& a, integer i);

// The largest degree in unknown i over a's entries, from -1: -1 for an
// empty matrix or one of zero entries only.
integer degree(const jaco_mat& a, integer i);

// The derivative of nd's matrix for the monomial v (indexed 1..n, else
// constraint_error), made on demand: nd's own matrix (and form) for the
// zero monomial, null when it is identically zero. nd must not be null.
void derivative(const link_to_node& nd, const monomial& v, link_to_jaco_mat& da);
void derivative(const link_to_eval_node& nd, const monomial& v, link_to_jaco_mat& a,
                link_to_eval_jaco_mat& f);

// Gives nd children of every order up to k, in every order of
// differentiation (nothing for k <= 0); a child it makes replaces what the
// place held, places of zero derivatives keep what they held.
void derivative(const link_to_node& nd, integer k);
void derivative(const link_to_eval_node& nd, integer k);

// A new remember tree of jm holding the derivatives of every monomial of
// degree <= k; with workers > 1 the nodes of each degree are made at once
// on at most workers threads of parallel_jobs: the same tree.
void create_remember_derivatives(jaco_mat jm, integer k, link_to_eval_node& nd,
                                 unsigned workers = 1);

// The values at x of the derivatives of all monomials of degree 0..k in n
// unknowns (the tree grows the nodes it lacks).
jacobian_remember_table evaluate_jacobian_remember_table(const link_to_eval_node& nd, integer k,
                                                         integer n,
                                                         const standard_complex_vectors::vector& x);

// The last row and column index of the first matrix of v; (0, 0) when v is
// null or holds no matrix.
void dimensions(const standard_complex_vecmats::link_to_vecmat& v, natural& rows, natural& cols);

// Releases matrix, form and children; the record stays, with its n.
void clear(node& nd);
void clear(eval_node& nd);
// Nothing for null; else as above, and the link becomes null.
void clear(link_to_node& nd);
void clear(link_to_eval_node& nd);
// The same, the subtrees of the children released at once on at most
// workers threads of parallel_jobs.
void clear(link_to_eval_node& nd, unsigned workers);
// Every child as above; the places become null.
void clear(array_of_nodes& a);
void clear(array_of_eval_nodes& a);
// Every entry released; the entries become null.
void clear(jacobian_remember_table& t);

}  // namespace quellix::standard_jacobian_trees

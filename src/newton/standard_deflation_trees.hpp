#pragma once
// Deflation trees. The root holds the given system, the child m of a node
// the deflation of the node's system with m multipliers (2 ne + 1
// equations in nv + m unknowns, one level deeper), so that every deflated
// system is made once however many solutions need it. Each node keeps the
// evaluation forms of its system and of its Jacobian matrix and the
// solutions refined on it.
//
// A node owns its system, its forms, its children and the shares of its
// solutions; the tree is held by a link to its root, owned by the caller.
// Nodes are not copied: the children are unique links, made by
// create_child only.
#include <memory>

#include "numbers/standard_natural_numbers.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"
#include "solutions/standard_complex_solutions.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::standard_deflation_trees {

struct node;
using link_to_node = std::unique_ptr<node>;

// Links to nodes, null when made.
class array_of_nodes : public ranged_arrays::ranged_array<link_to_node> {
 public:
  using ranged_arrays::ranged_array<link_to_node>::ranged_array;
};

struct node {
  // A node of ne equations and nv unknowns at level 0, without system,
  // children or solutions.
  node(natural equations, natural unknowns);
  node(const node&) = delete;
  node& operator=(const node&) = delete;
  ~node();

  natural ne;
  natural nv;
  natural d = 0;
  standard_complex_poly_systems::poly_sys s;
  standard_complex_poly_sysfun::eval_poly_sys f;
  standard_complex_jaco_matrices::jaco_mat jm;
  standard_complex_jaco_matrices::eval_jaco_mat jf;
  array_of_nodes children;  // 1..nv: children(m) deflated with m multipliers
  standard_complex_solutions::solution_list sols;
  standard_complex_solutions::solution_list last;  // the last cell of sols
};

// The root of a new tree: a deep copy of p (indexed from 1) with its forms;
// ne is the last index of p and nv the number of unknowns of p(ne).
link_to_node create_root(const standard_complex_poly_systems::poly_sys& p);
// children(m) := the deflation of nd's system with m multipliers
// (standard_deflate_singularities::deflate with nd's Jacobian matrix, which
// draws h and then B). m outside 1..nv, or a child m that is there already,
// raises constraint_error before anything is drawn.
void create_child(node& nd, natural m);

// Frees the system, the forms, the children in index order and the shares
// of the solutions of nd.
void clear(node& nd);
// Clears the node and frees it; a null link is left alone.
void clear(link_to_node& nd);
void clear(array_of_nodes& nodes);

}  // namespace quellix::standard_deflation_trees

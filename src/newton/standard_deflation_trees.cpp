/*
 * Grows a deflation tree node by node and takes it down again. A root or child gets its system,
 * forms and Jacobian matrices before it is handed out or linked into its parent, so a failure on
 * the way leaves no half-made node in the tree. Children stay null until create_child is called
 * for them.
 */
#include "newton/standard_deflation_trees.hpp"

#include <utility>

#include "newton/standard_deflate_singularities.hpp"

namespace quellix::standard_deflation_trees {

namespace {

// The system s of nd with its forms.
void take_system(node& nd, standard_complex_poly_systems::poly_sys&& s) {
  // The forms are made from nd.s, since s no longer holds the system after the move; jf needs jm
  // to be there first.
  nd.s = std::move(s);
  nd.f = standard_complex_poly_sysfun::create(nd.s);
  nd.jm = standard_complex_jaco_matrices::create(nd.s);
  nd.jf = standard_complex_jaco_matrices::create(nd.jm);
}

}  // namespace

node::node(natural equations, natural unknowns)
    : ne(equations), nv(unknowns), children(1, unknowns) {}

node::~node() { standard_complex_solutions::list_of_solutions::clear(sols); }

link_to_node create_root(const standard_complex_poly_systems::poly_sys& p) {
  if (p.empty()) throw constraint_error("a deflation tree of a system without equations");
  const natural ne = p.last();
  const natural nv = static_cast<natural>(standard_complex_polynomials::number_of_unknowns(p(ne)));
  auto root = std::make_unique<node>(ne, nv);
  standard_complex_poly_systems::poly_sys s(p.first(), p.last());
  standard_complex_poly_systems::copy(p, s);
  take_system(*root, std::move(s));
  return root;
}

void create_child(node& nd, natural m) {
  if (!nd.children.contains(m)) throw constraint_error("a child outside 1..nv multipliers");
  if (nd.children(m)) throw constraint_error("the node has this child already");
  // A node with 3 equations in 2 unknowns gets for m = 1 a child with 7 equations in 3 unknowns.
  auto child = std::make_unique<node>(2 * nd.ne + 1, nd.nv + m);
  child->d = nd.d + 1;
  take_system(*child, standard_deflate_singularities::deflate(nd.s, nd.jm, m));
  nd.children(m) = std::move(child);
}

void clear(node& nd) {
  standard_complex_poly_systems::clear(nd.s);
  standard_complex_poly_sysfun::clear(nd.f);
  standard_complex_jaco_matrices::clear(nd.jm);
  standard_complex_jaco_matrices::clear(nd.jf);
  clear(nd.children);
  standard_complex_solutions::list_of_solutions::clear(nd.sols);
  // last takes the cleared list, so that it does not keep referring to a cell of the old one.
  nd.last = nd.sols;
}

void clear(link_to_node& nd) {
  if (!nd) return;
  clear(*nd);
  nd.reset();
}

void clear(array_of_nodes& nodes) {
  for (link_to_node& nd : nodes) clear(nd);
}

}  // namespace quellix::standard_deflation_trees

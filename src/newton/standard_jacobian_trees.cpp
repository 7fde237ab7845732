/*
 * Builds trees of partial derivatives of a Jacobian matrix, where the child of a node by unknown i
 * holds the matrix of the node differentiated once more by i. A tree starts as a single root and
 * grows in full, up to a given order, or along the path of one monomial on demand. A derivative
 * found to be zero gets no child. The templates serve plain nodes and eval_nodes alike, the latter
 * also carrying an evaluation form of their matrix. The remember table is filled by walking such a
 * tree for every monomial of each order and evaluating the nodes found at a point.
 */
#include "newton/standard_jacobian_trees.hpp"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "numbers/parallel_jobs.hpp"

namespace quellix::standard_jacobian_trees {

namespace {

template <class N>
constexpr bool evaluated = std::is_same_v<N, eval_node>;

// A node of n unknowns holding a, with its evaluation form for eval_nodes.
template <class N>
N make(integer n, link_to_jaco_mat a) {
  N nd(n);
  // Must come before a is moved into the node, and needs a non-null a.
  if constexpr (evaluated<N>)
    nd.evaluator = std::make_shared<eval_jaco_mat>(standard_complex_jaco_matrices::create(*a));
  nd.jacobian = std::move(a);
  return nd;
}

template <class N>
N initialize(jaco_mat jm) {
  // Read before jm is moved away. The last column index serves as the number of unknowns.
  const integer n = jm.last_column();
  return make<N>(n, std::make_shared<jaco_mat>(std::move(jm)));
}

// False for a node without a matrix. Callers test this before child, which keeps a null matrix
// from reaching make.
template <class N>
bool depends_on(const N& nd, integer i) {
  return nd.jacobian && degree(*nd.jacobian, i) > 0;
}

// The child of nd by unknown i with no children of its own.
template <class N>
std::shared_ptr<N> child(const N& nd, integer i) {
  return std::make_shared<N>(make<N>(nd.n, diff(nd.jacobian, i)));
}

// Ends because each differentiation lowers the degree in one unknown. Both orders of a mixed
// derivative get nodes of their own: if x1*x2 is the only entry that is not constant, the tree has
// 5 nodes, and the derivative by both unknowns is held twice.
template <class N>
void full_tree(N& nd) {
  if (!nd.jacobian) return;
  for (integer i = 1; i <= nd.n; ++i) {
    if (!depends_on(nd, i)) {
      nd.children(i).reset();
      continue;
    }
    std::shared_ptr<N> c = child(nd, i);
    full_tree(*c);
    nd.children(i) = std::move(c);
  }
}

// The node of the monomial v below nd, made on demand; null when the
// derivative is zero.
template <class N>
N* node_of(N& root, const monomial& v) {
  if (v.first() != 1 || v.last() != root.n)
    throw constraint_error("a monomial of another number of unknowns");
  monomial w = v;
  N* nd = &root;
  // Walks the unknowns in increasing order, staying at i until its exponent is used up: v = (2,1)
  // goes by 1, 1, 2. A monomial of zeros gives the root itself.
  for (integer i = 1; i <= root.n;) {
    if (w(i) == 0) {
      ++i;
      continue;
    }
    if (!depends_on(*nd, i)) return nullptr;
    std::shared_ptr<N>& place = nd->children(i);
    // A child already made is reused, so repeated requests differentiate only once.
    if (!place) place = child(*nd, i);
    w(i) = w(i) - 1;
    nd = place.get();
  }
  return nd;
}

template <class N>
void by_order(N& nd, integer k) {
  if (k <= 0) return;
  for (integer i = 1; i <= nd.n; ++i) {
    if (!depends_on(nd, i)) continue;
    // Replaces a child already there, together with its subtree, unlike node_of.
    nd.children(i) = child(nd, i);
    if (k > 1) by_order(*nd.children(i), k - 1);
  }
}

// Recurses through the clear functions for arrays and links. The node itself is emptied, so any
// other link to it then sees a node without matrix and children.
template <class N>
void release(N& nd) {
  nd.jacobian.reset();
  if constexpr (evaluated<N>) nd.evaluator.reset();
  clear(nd.children);
}

template <class A>
void release_all(A& a) {
  for (auto& c : a) clear(c);
}

template <class L>
void release_link(L& nd) {
  if (!nd) return;
  clear(*nd);
  nd.reset();
}

}  // namespace

node initialize_node(jaco_mat jm) { return initialize<node>(std::move(jm)); }
eval_node initialize_eval_node(jaco_mat jm) { return initialize<eval_node>(std::move(jm)); }

void create(node& nd) { full_tree(nd); }
void create(eval_node& nd) { full_tree(nd); }

node create_node(jaco_mat jm) {
  node nd = initialize_node(std::move(jm));
  full_tree(nd);
  return nd;
}

eval_node create_eval_node(jaco_mat jm) {
  eval_node nd = initialize_eval_node(std::move(jm));
  full_tree(nd);
  return nd;
}

jaco_mat diff(const jaco_mat& a, integer i) {
  jaco_mat r(a.first_row(), a.last_row(), a.first_column(), a.last_column());
  for (integer row = a.first_row(); row <= a.last_row(); ++row)
    for (integer col = a.first_column(); col <= a.last_column(); ++col)
      r.unchecked(row, col) = standard_complex_polynomials::diff(a.unchecked(row, col), i);
  return r;
}

link_to_jaco_mat diff(const link_to_jaco_mat& a, integer i) {
  if (!a) return nullptr;
  return std::make_shared<jaco_mat>(diff(*a, i));
}

integer degree(const jaco_mat& a, integer i) {
  // Stays -1 for a matrix without entries.
  integer result = -1;
  for (integer row = a.first_row(); row <= a.last_row(); ++row)
    for (integer col = a.first_column(); col <= a.last_column(); ++col) {
      const integer d = standard_complex_polynomials::degree(a.unchecked(row, col), i);
      if (d > result) result = d;
    }
  return result;
}

// da shares the matrix of the node instead of copying it, and is null for a zero derivative. The
// call can add nodes to the tree.
void derivative(const link_to_node& nd, const monomial& v, link_to_jaco_mat& da) {
  if (!nd) throw constraint_error("the derivative of a null node");
  const node* found = node_of(*nd, v);
  da = found ? found->jacobian : nullptr;
}

void derivative(const link_to_eval_node& nd, const monomial& v, link_to_jaco_mat& a,
                link_to_eval_jaco_mat& f) {
  if (!nd) throw constraint_error("the derivative of a null node");
  const eval_node* found = node_of(*nd, v);
  a = found ? found->jacobian : nullptr;
  f = found ? found->evaluator : nullptr;
}

void derivative(const link_to_node& nd, integer k) {
  if (nd) by_order(*nd, k);
}

void derivative(const link_to_eval_node& nd, integer k) {
  if (nd) by_order(*nd, k);
}

void create_remember_derivatives(jaco_mat jm, integer k, link_to_eval_node& nd, unsigned workers) {
  link_to_eval_node root = std::make_shared<eval_node>(initialize_eval_node(std::move(jm)));
  if (workers <= 1) {
    // Degree k alone is enough: a monomial of lower degree, raised in the last unknown up to
    // degree k, has a path through the node of the lower one, so that node is made on the way.
    monomial_hashing::enumerate(k, root->n, [&](const monomial& v) { (void)node_of(*root, v); });
  } else {
    // The nodes of one degree at once, from those of the degree below: the
    // node of a monomial whose last unknown is j has children by j, j + 1,
    // ..., n, as the walk of node_of makes them.
    struct place {
      eval_node* parent;
      integer i;
    };
    // An entry with i = 0 stands for the root, which has no parent; the others name the child by i
    // of their parent.
    std::vector<place> made{{root.get(), 0}}, next;
    for (integer degree = 1; degree <= k && !made.empty(); ++degree) {
      std::vector<place> jobs;
      for (const place& p : made) {
        eval_node* nd = p.i == 0 ? p.parent : p.parent->children(p.i).get();
        // Starting at p.i reaches each monomial by one path only. For n = 2 the second degree gets
        // the jobs (1,1), (1,2) and (2,2), but not (2,1).
        for (integer i = std::max<integer>(p.i, 1); i <= nd->n; ++i) jobs.push_back({nd, i});
      }
      // Each job writes a place of its own and reads a parent finished in the round before, so the
      // jobs of one degree do not depend on each other.
      parallel_jobs::for_each(jobs.size(), workers, [&](std::size_t q, unsigned) {
        const place& p = jobs[q];
        if (depends_on(*p.parent, p.i)) p.parent->children(p.i) = child(*p.parent, p.i);
      });
      next.clear();
      // Places left null are zero derivatives with nothing below them; when none remain, the outer
      // loop ends before degree k.
      for (const place& p : jobs)
        if (p.parent->children(p.i)) next.push_back(p);
      made.swap(next);
    }
  }
  // Assigned last, so an exception while building leaves nd as it was.
  nd = std::move(root);
}

void clear(link_to_eval_node& nd, unsigned workers) {
  if (!nd) return;
  // The subtrees below the root are released in parallel, one child per job; the final clear then
  // finds these links null and releases the root.
  if (workers > 1)
    parallel_jobs::for_each(static_cast<std::size_t>(nd->children.length()), workers,
                            [&](std::size_t q, unsigned) {
                              clear(nd->children(nd->children.first() + static_cast<integer>(q)));
                            });
  clear(nd);
}

jacobian_remember_table evaluate_jacobian_remember_table(
    const link_to_eval_node& nd, integer k, integer n, const standard_complex_vectors::vector& x) {
  if (!nd) throw constraint_error("the remember table of a null tree");
  jacobian_remember_table table(0, k);
  for (integer i = 0; i <= k; ++i) {
    auto entry = std::make_shared<standard_complex_vecmats::vecmat>(
        1, monomial_hashing::monomial_count(i, n));
    natural place = 0;
    monomial_hashing::enumerate(i, n, [&](const monomial& v) {
      // Counts zero derivatives too, whose places stay null, so a place always matches the
      // position of its monomial in the enumeration.
      ++place;
      // Makes nodes the tree does not have yet. n must equal the number of unknowns of the root,
      // or node_of raises constraint_error.
      const eval_node* found = node_of(*nd, v);
      if (found && found->evaluator)
        (*entry)(place) = std::make_shared<standard_complex_matrices::matrix>(
            standard_complex_jaco_matrices::eval(*found->evaluator, x));
    });
    table(i) = std::move(entry);
  }
  return table;
}

// Taken from the first matrix present, since places of zero derivatives are null; both stay 0 when
// there is none.
void dimensions(const standard_complex_vecmats::link_to_vecmat& v, natural& rows, natural& cols) {
  rows = cols = 0;
  if (!v) return;
  for (const auto& a : *v)
    if (a) {
      rows = a->last_row();
      cols = a->last_column();
      return;
    }
}

void clear(node& nd) { release(nd); }
void clear(eval_node& nd) { release(nd); }
void clear(link_to_node& nd) { release_link(nd); }
void clear(link_to_eval_node& nd) { release_link(nd); }
void clear(array_of_nodes& a) { release_all(a); }
void clear(array_of_eval_nodes& a) { release_all(a); }

// Clears the entries only; the table keeps its range.
void clear(jacobian_remember_table& t) {
  for (auto& entry : t) standard_complex_vecmats::deep_clear(entry);
}

}  // namespace quellix::standard_jacobian_trees

/*
 * Looks up a direction among the top-level nodes by comparing entries, and releases trees
 * recursively, each subtree before the list of nodes that links to it.
 */
#include "polyhedral/polytopes/trees_of_vectors.hpp"

namespace quellix::trees_of_vectors {

namespace tl = link_to_vector_trees;

bool is_in(const tree_of_vectors& t, const vector& v) {
  for (const auto& nd : items(t)) {
    const link_to_vector& d = nd.d;
    if (d && generic_vectors::equal(*d, v)) return true;
  }
  return false;
}

bool is_in(const tree_of_vectors& t, const link_to_vector& v) { return v && is_in(t, *v); }

void clear(node& nd) {
  nd.d.reset();
  clear(nd.ltv);
}

void clear(tree_of_vectors& t) {
  // Subtrees go first, since resetting the nodes drops the links needed to reach them.
  for (const auto& nd : items(t))
    if (const link_to_tree_of_vectors& sub = nd.ltv) clear(*sub);
  tl::clear(t);  // the pool resets every node, which drops its links
}

void clear(link_to_tree_of_vectors& t) {
  if (!t) return;
  clear(*t);
  t.reset();
}

}  // namespace quellix::trees_of_vectors

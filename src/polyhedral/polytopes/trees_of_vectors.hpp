#pragma once
// Trees of integer direction vectors: every node carries one direction and
// the tree of the directions used below it, one dimension lower. The
// recursive volume and mixed-volume computations record their useful
// directions in such a tree and replay a computation along it.
//
// A tree is a list of nodes (the empty list is the empty tree); a link to
// a tree is a shared pointer to a heap tree, null for none. A tree owns
// its nodes' directions and subtrees: clear releases them all, and holders
// of a link to a subtree released so see the empty tree. head_of gives a
// copy of the node, whose links still designate the tree's vector and
// subtree.
#include <memory>

#include "vectors/generic_lists.hpp"
#include "vectors/standard_integer_vectors.hpp"

namespace quellix::trees_of_vectors {

using vector = standard_integer_vectors::vector;
using link_to_vector = standard_integer_vectors::link_to_vector;

struct node;
using site = generic_lists::made_at<"trees_of_vectors", 24>;
using tree_of_vectors = generic_lists::list<node, site>;
using link_to_tree_of_vectors = std::shared_ptr<tree_of_vectors>;

// A direction and the subtree below it; both null at first.
struct node {
  link_to_vector d;
  link_to_tree_of_vectors ltv;
};

// The list instance of the nodes, with its operations and exceptions.
namespace link_to_vector_trees {
using instance = generic_lists::instance<node, site>;
using list = instance::list;
using overflow = instance::overflow;
using list_is_null = instance::list_is_null;
using namespace generic_lists::operations;
}  // namespace link_to_vector_trees

// True when the direction of a top-level node equals v (same index range,
// equal entries); subtrees are not searched. False for a null link.
bool is_in(const tree_of_vectors& t, const vector& v);
bool is_in(const tree_of_vectors& t, const link_to_vector& v);

// The direction released and the subtree cleared deeply; both links null.
void clear(node& nd);
// Every node's direction and subtree released, the list nodes back to the
// pool; the tree becomes empty.
void clear(tree_of_vectors& t);
// The tree cleared deeply and the link null; nothing for a null link.
void clear(link_to_tree_of_vectors& t);

}  // namespace quellix::trees_of_vectors

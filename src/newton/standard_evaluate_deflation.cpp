#include "newton/standard_evaluate_deflation.hpp"

#include <algorithm>

namespace quellix::standard_evaluate_deflation {

namespace {

using natural_vector = standard_natural_vectors::vector;

bool same_operator(const eval_tree& t, const natural_vector& d, integer m) {
  return t.m == m && standard_natural_vectors::equal(t.d, d);
}

// The nodes of one creation: the list in creation order, its last cell and
// the count of nodes made besides the root.
struct creation {
  integer k;
  node_list nodes, last;
  integer made = 0;

  // The key of (m, d) and, when it was not made before, its new node.
  integer generate(integer m, natural_vector& d, link_to_eval_tree& node) {
    node.reset();
    integer key = 0;
    if (!list_of_nodes::is_null(nodes)) {
      const integer s = key_in(nodes, d, m, made);
      if (s >= 0) return s;
      key = ++made;
    }
    node = std::make_shared<eval_tree>(k, m);
    node->key = key;
    node->d = d;
    generic_lists::append(nodes, last, node);
    if (m >= 1) {
      eval_tree& t = *node;
      if (d(m) == 0) t.child_keys(0) = generate(m - 1, d, t.children(0));
      natural_vector e = d;
      e(0) = d(0) + 1;
      e(m) = 0;
      t.child_keys(1) = generate(m - 1, e, t.children(1));
      e(0) = d(0);
      for (integer i = 1; i <= m - 1; ++i) {
        if (d(i) > 0) continue;
        e(i) = 1;
        t.child_keys(i + 1) = generate(m - 1, e, t.children(i + 1));
        e(i) = 0;
      }
    }
    return key;
  }
};

template <class F>
void for_own_children(const eval_tree& t, F f) {
  if (t.m <= 0) return;
  for (const link_to_eval_tree& c : t.children)
    if (c) f(*c);
}

void count_different(const eval_tree& root, const eval_tree& t, natural& count) {
  if (key_in(root, t.d, t.m, t.key - 1) != -1) return;
  ++count;
  for_own_children(t, [&](const eval_tree& c) { count_different(root, c, count); });
}

}  // namespace

eval_tree::eval_tree(integer levels, integer level)
    : k(levels),
      m(level),
      d(0, levels),
      children(0, std::max(level, 0)),
      child_keys(0, std::max(level, 0)) {
  if (levels < 0 || level < 0 || level > levels)
    throw constraint_error("an operator level outside 0..k");
  for (integer& c : child_keys) c = -1;
}

link_to_eval_tree create(integer k) {
  if (k < 0) throw constraint_error("a deflation tree of a negative number of levels");
  creation c{k, {}, {}};
  natural_vector d(0, k);
  link_to_eval_tree root;
  try {
    c.generate(k, d, root);
  } catch (...) {
    generic_lists::clear(c.nodes);
    throw;
  }
  generic_lists::clear(c.nodes);  // the cells go back; the nodes stay in the tree
  return root;
}

integer key_in(const node_list& nodes, const natural_vector& d, integer m, integer count) {
  const integer limit = std::max<integer>(1, count);
  integer seen = 0;
  for (node_list t = nodes; !list_of_nodes::is_null(t) && seen < limit;
       t = list_of_nodes::tail_of(t), ++seen) {
    const link_to_eval_tree& node = list_of_nodes::head_of(t);
    if (node && same_operator(*node, d, m)) return node->key;
  }
  return -1;
}

integer key_in(const eval_tree& t, const natural_vector& d, integer m, integer bound) {
  if (t.m < m || t.key > bound) return -1;
  if (t.m == m) return standard_natural_vectors::equal(t.d, d) ? t.key : -1;
  for (const link_to_eval_tree& c : t.children)
    if (c) {
      const integer key = key_in(*c, d, m, bound);
      if (key >= 0) return key;
    }
  return -1;
}

bool is_in(const eval_tree& t, const natural_vector& d, integer m) {
  if (t.m < m) return false;
  if (t.m == m) return standard_natural_vectors::equal(t.d, d);
  for (const link_to_eval_tree& c : t.children)
    if (c && is_in(*c, d, m)) return true;
  return false;
}

link_to_eval_tree look_up(const link_to_eval_tree& t, integer key) {
  if (!t) return nullptr;
  if (t->key == key) return t;
  if (t->m <= 0) return nullptr;
  for (const link_to_eval_tree& c : t->children)
    if (link_to_eval_tree found = look_up(c, key)) return found;
  return nullptr;
}

void lookup(const link_to_eval_tree& t, integer key,
            standard_complex_matrices::link_to_matrix& value,
            standard_natural_vectors::link_to_vector& dv) {
  const link_to_eval_tree node = look_up(t, key);
  if (!node) {
    value.reset();
    dv.reset();
    return;
  }
  dv = std::make_shared<natural_vector>(node->d);
  value = node->value;
}

bool is_leaf(const eval_tree& t) {
  for (integer i = t.children.first(); i <= t.children.last(); ++i)
    if (t.children(i) || t.child_keys(i) != -1) return false;
  return true;
}

natural node_count(const eval_tree& t) {
  natural count = 1;
  for_own_children(t, [&](const eval_tree& c) { count += node_count(c); });
  return count;
}

natural different_node_count(const eval_tree& t) {
  natural count = 0;
  count_different(t, t, count);
  return count;
}

void update_stack(standard_natural_vecvecs::vecvec& stack, standard_integer_vectors::vector& orders,
                  integer& top, const natural_vector& d, integer order, bool& found) {
  for (integer i = stack.first(); i <= top; ++i)
    if (orders(i) == order && stack(i) && standard_natural_vectors::equal(*stack(i), d)) {
      found = true;
      return;
    }
  found = false;
  const integer next = top + 1;
  if (!(stack.contains(next) && orders.contains(next)))
    throw constraint_error("the stack of derivative vectors is full");
  stack(next) = std::make_shared<natural_vector>(d);
  orders(next) = order;
  top = next;
}

void clear(eval_tree& t) {
  for (integer i = t.children.first(); i <= t.children.last(); ++i) {
    clear(t.children(i));
    t.child_keys(i) = -1;
  }
  t.value.reset();
}

void clear(link_to_eval_tree& t) {
  if (!t) return;
  clear(*t);
  t.reset();
}

void clear(node_list& nodes) {
  for (node_list t = nodes; !list_of_nodes::is_null(t); t = list_of_nodes::tail_of(t)) {
    link_to_eval_tree node = list_of_nodes::head_of(t);
    clear(node);
  }
  generic_lists::clear(nodes);
}

}  // namespace quellix::standard_evaluate_deflation

/*
 * Builds the tree of derivative operators of a deflated system and evaluates it at a point, for
 * the Jacobian matrix or for the values of the system itself. create makes a node where an
 * operator first occurs and leaves just its key at later occurrences. The evaluation walks the
 * tree in the same order, so the value behind such a key is ready when it is needed. The products
 * of the random matrices with the multipliers and the table of Jacobian matrices at the point must
 * be there before the walk; the matrices then form from level 0 upwards.
 */
#include "newton/standard_evaluate_deflation.hpp"

#include <algorithm>
#include <string>

#include "newton/standard_evaluate_deflation_io.hpp"
#include "numbers/standard_complex_numbers.hpp"
#include "vectors/standard_natural_vectors_io.hpp"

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
    // Cleared first, since a repeated operator returns just its key and leaves the link null; the
    // caller stores that key in child_keys.
    node.reset();
    integer key = 0;
    if (!list_of_nodes::is_null(nodes)) {
      // Once made is positive, the scan stops one short of the newest node. That node cannot
      // match: it is the parent, an earlier sibling with other orders, or a node of a lower level
      // under such a sibling.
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
      // Place 0 keeps the orders d and goes one level down. With d(m) > 0 it is left out and its
      // key stays -1.
      if (d(m) == 0) t.child_keys(0) = generate(m - 1, d, t.children(0));
      natural_vector e = d;
      // Place 1 raises the order of level 0; the order of level m goes to 0 because the child lies
      // below that level. For k = 1 the root (0 0) has key 0, and its places 0 and 1 get (0 0) and
      // (1 0) with keys 1 and 2.
      e(0) = d(0) + 1;
      e(m) = 0;
      t.child_keys(1) = generate(m - 1, e, t.children(1));
      e(0) = d(0);
      for (integer i = 1; i <= m - 1; ++i) {
        // The orders of the levels from 1 on stay at 0 or 1, so a level that has its derivative
        // already gives no further child.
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
  // Only linked children are visited; an operator known by its key alone is passed over, so a
  // shared node is visited under one parent.
  if (t.m <= 0) return;
  for (const link_to_eval_tree& c : t.children)
    if (c) f(*c);
}

void count_different(const eval_tree& root, const eval_tree& t, natural& count) {
  // The bound key - 1 looks for the same operator among older nodes; when there is one, t and its
  // whole subtree are left out of the count. For the root, with key 0, the search ends at once.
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
  for (const link_to_eval_tree& node : items(nodes)) {
    if (seen++ >= limit) break;
    if (node && same_operator(*node, d, m)) return node->key;
  }
  return -1;
}

integer key_in(const eval_tree& t, const natural_vector& d, integer m, integer bound) {
  // Levels fall and keys rise on the way down a created tree, so either test rules out the whole
  // subtree.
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

const eval_tree* look_up(const eval_tree& t, integer key) {
  if (t.key == key) return &t;
  if (t.m <= 0) return nullptr;
  for (const link_to_eval_tree& c : t.children)
    if (c)
      if (const eval_tree* found = look_up(*c, key)) return found;
  return nullptr;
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
  // dv is a copy, while value shares the matrix of the node; it is null when the node holds an
  // order instead or has not been evaluated.
  dv = std::make_shared<natural_vector>(node->d);
  value = node->value;
}

// The keys count as well as the links: a node whose children all occur elsewhere has null links
// but is no leaf.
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
  // Both arrays are checked before either is written; on places 1..3 with top = 3 a new pair
  // raises constraint_error and leaves stack, orders and top as they were.
  const integer next = top + 1;
  if (!(stack.contains(next) && orders.contains(next)))
    throw constraint_error("the stack of derivative vectors is full");
  stack(next) = std::make_shared<natural_vector>(d);
  orders(next) = order;
  top = next;
}

// Takes the children down first and resets their keys to -1, so that the node counts as a leaf
// afterwards; its own key, level and orders stay.
void clear(eval_tree& t) {
  for (integer i = t.children.first(); i <= t.children.last(); ++i) {
    clear(t.children(i));
    t.child_keys(i) = -1;
  }
  t.value.reset();
  t.order = -1;
}

void clear(link_to_eval_tree& t) {
  if (!t) return;
  clear(*t);
  t.reset();
}

void clear(node_list& nodes) {
  for (link_to_eval_tree node : items(nodes)) {
    clear(node);
  }
  generic_lists::clear(nodes);
}

namespace {

namespace sdm = standard_deflation_matrices;
namespace io = standard_evaluate_deflation_io;
using sdm::derivative_value;
using standard_complex_vectors::vector;

derivative_value value_of(const eval_tree& t) { return {t.value, t.order}; }

template <class Links>
const auto& entry(const Links& links, integer i, const char* what) {
  if (!links.contains(i) || !links(i)) throw constraint_error(std::string("no ") + what);
  return *links(i);
}

// The operator of the node with key in the tree of root, or "  lookup
// failed!", then a line end; the node or null.
const eval_tree* written_lookup(file_type& file, const eval_tree& root, integer key) {
  const eval_tree* node = look_up(root, key);
  if (node != nullptr)
    io::write_derivative_operator(file, node->d, node->m);
  else
    text_files::put(file, "  lookup failed!");
  text_files::new_line(file);
  return node;
}

// One evaluation of a tree at a point; the report goes to file when it is
// set.
struct evaluation {
  file_type* file;
  const eval_tree& root;
  const remember_table& jm;
  const keys_table& keys;
  const naturals& nv;
  const naturals& nq;
  const naturals& nm;  // 0..k, nm(0) = nv(0)
  const vecmat& B;
  const vecvec& Bl;
  const vecvec& h;

  void put(const std::string& s) {
    if (file != nullptr) text_files::put(*file, s);
  }
  void line(const std::string& s) {
    if (file != nullptr) text_files::put_line(*file, s);
  }
  void put(const naturals& v) {
    if (file != nullptr) standard_natural_vectors_io::put(*file, v);
  }

  void nodes(eval_tree& t, integer depth);
  void places(eval_tree& t, integer depth);
};

void evaluation::nodes(eval_tree& t, integer depth) {
  const natural ncols = sdm::number_of_columns(t.d, nv, nm, t.m);
  if (file != nullptr) {
    io::write_derivative_operator(*file, t.d, t.m, depth);
    io::write_spaces(*file, t.m);
    text_files::put(*file, "  Node " + std::to_string(t.key));
    display_dimensions(*file, t.m, ncols, t.d, nq, nv);
  }
  // Results of an earlier point are dropped here, so the same tree can be evaluated again.
  t.value.reset();
  t.order = -1;
  if (t.m == 0) {
    const standard_complex_vecmats::link_to_vecmat& J = jm(t.d(0));
    // A list of one matrix is copied out. Otherwise the node keeps just its order, and places
    // passes jm and keys to assign_children along with it.
    if (J && J->length() == 1) {
      auto v = std::make_shared<matrix>(sdm::zero_matrix(nq(0), nv(0)));
      natural rows = 0, cols = 0;
      standard_jacobian_trees::dimensions(J, rows, cols);
      integer c = v->first_column();
      sdm::assign_from_jacobian_matrices(*v, c, *J, cols);
      t.value = std::move(v);
    } else {
      t.order = t.d(0);
    }
    return;
  }
  t.value = std::make_shared<matrix>(sdm::zero_matrix(nq(t.m), ncols));
  // The scaling coefficients are constants, so they appear only in the operator without
  // derivatives.
  if (standard_natural_vectors::sum(t.d) == 0)
    sdm::assign_scaling_coefficients(*t.value, entry(h, t.m, "scaling coefficients"));
  if (!is_leaf(t)) places(t, depth);
}

void evaluation::places(eval_tree& t, integer depth) {
  const integer m = t.m;
  sdm::derivative_values mats(0, m);
  standard_natural_vecvecs::vecvec ders(0, m);
  for (integer i = 0; i <= m; ++i) {
    if (const link_to_eval_tree& c = t.children(i)) {
      nodes(*c, depth + 1);
      mats(i) = value_of(*c);
      ders(i) = std::make_shared<naturals>(c->d);
    } else if (const integer s = t.child_keys(i); s >= 0) {
      // The operator was created before this place was reached, and the walk keeps that order, so
      // its value is complete. The search starts at root because the node hangs under another
      // parent. A walk started below the root therefore needs the earlier nodes evaluated already.
      const eval_tree* node = nullptr;
      if (file != nullptr) {
        io::write_spaces(*file, m);
        text_files::put(*file, "  occurs as node " + std::to_string(s) + " : ");
        node = written_lookup(*file, root, s);
      } else {
        node = look_up(root, s);
      }
      if (node != nullptr) {
        mats(i) = value_of(*node);
        ders(i) = std::make_shared<naturals>(node->d);
      }
    } else if (i == 0 && file != nullptr) {
      io::write_zero(*file, m + 1);
    }
  }
  const matrix& Bm = entry(B, m, "random matrix of the level");
  // Place 0 zero: the derivative by the multipliers of level m, whose
  // products are with B(m). At level 1 the place-1 child of such a node is
  // an order value, except in a system of one unknown, where it is a
  // matrix and is assembled as the children of higher levels are.
  if (!mats(0).present() &&
      (m > 1 || (mats.last() >= 1 && mats(1).present() && !mats(1).is_order()))) {
    line("Need to multiply with B(" + std::to_string(m) + "), calling Assign_Children 1.");
    if (file != nullptr)
      sdm::assign_children(*file, *t.value, m, nm, mats, Bm);
    else
      sdm::assign_children(*t.value, m, nm, mats, Bm);
    line("Done with the call to Assign_Children 1.");
    return;
  }
  integer order = 0;
  // Counts down because place 0 keeps the orders of t, while a higher place raises one of them by
  // 1. For m = 1 and t.d = (1 0) the children have (1 0) and (2 0), so order becomes 2.
  for (integer j = m; j >= 0; --j)
    if (ders(j)) {
      order = standard_natural_vectors::sum(*ders(j));
      break;
    }
  const vector& Blm = entry(Bl, m, "product of the level");
  if (file != nullptr) {
    put("Calling Assign_Children 2 with t.d = ");
    put(t.d);
    line(" and t.m = " + std::to_string(m));
    line("Derivative types of children : ");
    for (integer i = 0; i <= m; ++i)
      if (ders(i)) {
        put("child " + std::to_string(i) + " : ");
        put(*ders(i));
        line("");
      }
    line(" order = " + std::to_string(order));
    sdm::assign_children(*file, *t.value, nq(0), t.d(0), m, order, ders, nm, mats, keys, jm, Bm,
                         Blm);
    line("Done with the call to Assign_Children 2.");
  } else {
    sdm::assign_children(*t.value, nq(0), t.d(0), m, order, ders, nm, mats, keys, jm, Bm, Blm);
  }
}

// The group sizes 0..k: nv(0), then nm(1..k).
naturals group_sizes(integer k, const naturals& nv, const naturals& nm) {
  naturals groups(0, k);
  groups(0) = nv(0);
  for (integer i = 1; i <= k; ++i) groups(i) = nm(i);
  return groups;
}

// The deflation data of the levels 0..k at the point of x.
struct levels {
  integer k;
  const naturals &nv, &nq, &nm;
  const vecmat& B;
  const vecvec &h, &x;
};

matrix jacobian(file_type* file, const link_to_eval_tree& t, const remember_tree& remember,
                const keys_table& keys, const levels& data) {
  const auto& [k, nv, nq, nm, B, h, x] = data;
  if (!t) throw constraint_error("no tree of derivative operators to evaluate");
  if (file != nullptr)
    text_files::put_line(*file, "multiplying the B-matrices with the multipliers...");
  vecvec Bl(1, k);
  for (integer i = 1; i <= k; ++i)
    Bl(i) = std::make_shared<vector>(standard_complex_matrices::operator*(
        entry(B, i, "random matrix of a level"), entry(x, i, "multipliers of a level")));
  if (file != nullptr)
    text_files::put_line(*file, "evaluating the remember table of Jacobian matrices...");
  // Filled for the orders 0..k before the walk, because level-0 nodes read the table by d(0),
  // which reaches k when place 1 is taken at every level.
  const remember_table jm = standard_jacobian_trees::evaluate_jacobian_remember_table(
      remember, k, nv(0), entry(x, 0, "point"));
  if (file != nullptr) {
    text_files::put(*file, "#Jacobian matrices : ");
    for (integer i = 0; i <= k; ++i)
      text_files::put(*file, " " + std::to_string(jm(i) ? jm(i)->length() : 0));
    text_files::new_line(*file);
  }
  const naturals groups = group_sizes(k, nv, nm);
  // e keeps references to the locals jm, groups and Bl, so it must not outlive this call.
  evaluation e{file, *t, jm, keys, nv, nq, groups, B, Bl, h};
  e.nodes(*t, 0);
  // The result is a copy and the tree keeps its own matrix; a root that holds only an order gives
  // the zero matrix instead.
  if (t->value) return *t->value;
  return sdm::zero_matrix(nq(k), nv(k));
}

}  // namespace

matrix eval(const link_to_eval_tree& t, const remember_tree& remember, const keys_table& keys,
            integer k, const naturals& nv, const naturals& nq, const naturals& nm, const vecmat& B,
            const vecvec& h, const vecvec& x) {
  return jacobian(nullptr, t, remember, keys, {k, nv, nq, nm, B, h, x});
}

matrix eval(file_type& file, const link_to_eval_tree& t, const remember_tree& remember,
            const keys_table& keys, integer k, const naturals& nv, const naturals& nq,
            const naturals& nm, const vecmat& B, const vecvec& h, const vecvec& x) {
  return jacobian(&file, t, remember, keys, {k, nv, nq, nm, B, h, x});
}

// Computes the values of the level-k system by recursion on k. The tree argument is unused: a tree
// for level k - 1 is made here, since the Jacobian matrix needed is that of the level below. f and
// jf are evaluated at level 1 only, at the point x(0).
vector eval(const standard_complex_poly_sysfun::eval_poly_sys& f,
            const standard_complex_jaco_matrices::eval_jaco_mat& jf, const link_to_eval_tree&,
            const remember_tree& remember, const keys_table& keys, integer k, const naturals& nv,
            const naturals& nq, const naturals& nm, const vecmat& B, const vecvec& h,
            const vecvec& x) {
  if (k < 1) throw constraint_error("the deflated system of a level below 1");
  vector y;
  matrix A;
  if (k == 1) {
    const vector& x0 = entry(x, 0, "point");
    y = standard_complex_poly_sysfun::eval(f, x0);
    A = standard_complex_jaco_matrices::eval(jf, x0);
  } else {
    link_to_eval_tree below = create(k - 1);
    y = eval(f, jf, below, remember, keys, k - 1, nv, nq, nm, B, h, x);
    A = eval(below, remember, keys, k - 1, nv, nq, nm, B, h, x);
    clear(below);
  }
  const vector& lambda = entry(x, k, "multipliers of a level");
  const vector& hk = entry(h, k, "scaling coefficients");
  const vector ABl = standard_complex_matrices::operator*(
      A, standard_complex_matrices::operator*(entry(B, k, "random matrix of a level"), lambda));
  const integer q = nq(k - 1);
  // The result holds the q values of the level below, the q entries of ABl and the scaling
  // equation. With q = 3 they take the places 1..3, 4..6 and 7, so nq(k) must be 2 q + 1.
  vector r(1, nq(k));
  for (integer i = 1; i <= q; ++i) r(i) = y(i);
  for (integer i = 1; i <= q; ++i) r(q + i) = ABl(i);
  // Starts from -1, so s vanishes when the products of scaling coefficients and multipliers sum to
  // 1.
  standard_complex_numbers::complex_number s = standard_complex_numbers::create(-1.0);
  for (integer j = hk.first(); j <= hk.last(); ++j) s = s + hk(j) * lambda(j);
  r(nq(k)) = s;
  return r;
}

// The unnamed level and point are not used, as jm and Bl already belong to the point. nm must hold
// nv(0) at place 0 here, since it does not pass through group_sizes.
void evaluate_nodes(const eval_tree& root, eval_tree& t, const remember_table& jm,
                    const keys_table& keys, integer, const naturals& nv, const naturals& nq,
                    const naturals& nm, const vecmat& B, const vecvec& Bl, const vecvec& h,
                    const vecvec&, integer depth) {
  evaluation e{nullptr, root, jm, keys, nv, nq, nm, B, Bl, h};
  e.nodes(t, depth);
}

void evaluate_nodes(file_type& file, const eval_tree& root, eval_tree& t, const remember_table& jm,
                    const keys_table& keys, integer, const naturals& nv, const naturals& nq,
                    const naturals& nm, const vecmat& B, const vecvec& Bl, const vecvec& h,
                    const vecvec&, integer depth) {
  evaluation e{&file, root, jm, keys, nv, nq, nm, B, Bl, h};
  e.nodes(t, depth);
}

// Goes straight to places, so t.value must already be a matrix of the right size, such as nodes
// makes: it is dereferenced without a check.
void recursive_evaluate_nodes(const eval_tree& root, eval_tree& t, const remember_table& jm,
                              const keys_table& keys, integer, const naturals& nv,
                              const naturals& nq, const naturals& nm, const vecmat& B,
                              const vecvec& Bl, const vecvec& h, const vecvec&, integer depth) {
  evaluation e{nullptr, root, jm, keys, nv, nq, nm, B, Bl, h};
  e.places(t, depth);
}

void recursive_evaluate_nodes(file_type& file, const eval_tree& root, eval_tree& t,
                              const remember_table& jm, const keys_table& keys, integer,
                              const naturals& nv, const naturals& nq, const naturals& nm,
                              const vecmat& B, const vecvec& Bl, const vecvec& h, const vecvec&,
                              integer depth) {
  evaluation e{&file, root, jm, keys, nv, nq, nm, B, Bl, h};
  e.places(t, depth);
}

void lookup(file_type& file, const link_to_eval_tree& t, integer key,
            standard_complex_matrices::link_to_matrix& value,
            standard_natural_vectors::link_to_vector& dv) {
  // Both results are reset first, so a null tree or an unknown key leaves them null besides the
  // message in the file.
  value.reset();
  dv.reset();
  const eval_tree* node = nullptr;
  if (t) {
    node = written_lookup(file, *t, key);
  } else {
    text_files::put_line(file, "  lookup failed!");
  }
  if (node == nullptr) return;
  dv = std::make_shared<naturals>(node->d);
  value = node->value;
}

standard_complex_matrices::link_to_matrix lookup(file_type& file, const link_to_eval_tree& t,
                                                 integer key) {
  standard_complex_matrices::link_to_matrix value;
  standard_natural_vectors::link_to_vector dv;
  // A null result can mean an unknown key or a node without a matrix; the text written to the file
  // tells the two apart.
  lookup(file, t, key, value, dv);
  return value;
}

void display_dimensions(file_type& file, integer m, integer ncols, const naturals& d,
                        const naturals& nq, const naturals& nv) {
  text_files::put(file, "  ");
  // A level-0 node of positive order stands for a list of matrices, so their number is written in
  // front and ncols is not used.
  if (d(0) == 0 || m > 0) {
    text_files::put(file, std::to_string(nq(m)) + "-by-" + std::to_string(ncols) + " matrix");
  } else {
    text_files::put(file, std::to_string(monomial_hashing::monomial_count(d(0), nv(0))) + " " +
                              std::to_string(nq(0)) + "-by-" + std::to_string(nv(0)) +
                              " matrices.");
  }
  text_files::new_line(file);
}

}  // namespace quellix::standard_evaluate_deflation

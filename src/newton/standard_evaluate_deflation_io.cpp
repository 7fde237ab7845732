/*
 * Prints a tree of derivative operators as indented text in one depth-first walk. write_node emits
 * the operator and key of a node, searches the tree from its root for a smaller key with the same
 * operator, and then goes through the places, recursing only into own children. With a sizes
 * object the walk also prints the size of each value it meets for the first time and gathers two
 * running totals, which write prints after the walk. The forms without a file forward to the file
 * forms.
 */
#include "newton/standard_evaluate_deflation_io.hpp"

#include <cstdint>
#include <string>

#include "newton/monomial_hashing.hpp"
#include "newton/standard_deflation_matrices.hpp"

namespace quellix::standard_evaluate_deflation_io {

namespace {

namespace sed = standard_evaluate_deflation;

void put_integer(file_type& file, std::int64_t i) { text_files::put(file, std::to_string(i)); }

// The operator of the node with key in the tree of root, or
// "  lookup failed!"; then a line end.
void write_lookup(file_type& file, const eval_tree& root, integer key) {
  // The search starts at the root, since a shared operator can sit in a quite different branch
  // from the node that refers to it.
  if (const eval_tree* node = sed::look_up(root, key))
    write_derivative_operator(file, node->d, node->m);
  else
    text_files::put(file, "  lookup failed!");
  text_files::new_line(file);
}

// The sizes of the listing and their totals; null for the plain listing.
struct sizes {
  // References only: the object must not outlive the arrays given to write.
  const naturals& nv;
  const naturals& nq;
  const naturals& nm;
  // Both totals count an operator once, because write_node calls put_size only when no smaller key
  // holds it.
  std::int64_t deflation = 0;
  std::int64_t jacobian = 0;

  void put_size(file_type& file, const eval_tree& nd) {
    text_files::put(file, "  ");
    if (nd.d(0) == 0 || nd.m > 0) {
      // The factors are widened first, so that their product is formed in 64 bits.
      const std::int64_t c = standard_deflation_matrices::number_of_columns(nd.d, nv, nm, nd.m);
      const std::int64_t rows = nq(nd.m);
      put_integer(file, rows);
      text_files::put(file, "-by-");
      put_integer(file, c);
      text_files::put(file, " matrix + ");
      put_integer(file, rows * c);
      deflation += rows * c;
    } else {
      // A node of level 0 with d(0) >= 1 stands for all derivatives of that order. With nv(0) = 2,
      // nq(0) = 2 and d(0) = 2 there are p = 3 of them, written "3 2-by-2 matrices + 12".
      const std::int64_t p = monomial_hashing::monomial_count(nd.d(0), nv(0));
      const std::int64_t rows = nq(0), cols = nv(0);
      put_integer(file, p);
      text_files::put(file, " ");
      put_integer(file, rows);
      text_files::put(file, "-by-");
      put_integer(file, cols);
      text_files::put(file, " matrices + ");
      put_integer(file, p * rows * cols);
      jacobian += p * rows * cols;
    }
    text_files::new_line(file);
  }
};

// level is the depth in the tree, not the level m of the operator. For k = 1 the root line is
// d(0,0)A(1) with key 0, followed one unit deeper by d(0,0)A(0) with key 1 and d(1,0)A(0) with key
// 2.
void write_node(file_type& file, const eval_tree& root, const eval_tree& nd, integer level,
                sizes* with) {
  write_derivative_operator(file, nd.d, nd.m, level);
  write_spaces(file, nd.m);
  text_files::put(file, "  Node ");
  put_integer(file, nd.key);
  // The bound keeps the node from finding itself. For the root it is -1, below every key, so
  // nothing is found.
  const integer s = sed::key_in(root, nd.d, nd.m, nd.key - 1);
  if (s == -1) {
    if (with != nullptr)
      with->put_size(file, nd);
    else
      text_files::put_line(file, " does not occur yet.");
  } else {
    text_files::put(file, " occurs as node ");
    put_integer(file, s);
    text_files::put(file, " : ");
    write_lookup(file, root, s);
  }
  // Stops before the places of level 0 and of leaves, so their zero places give no 0 line.
  if (nd.m <= 0 || sed::is_leaf(nd)) return;
  for (integer i = 0; i <= nd.m; ++i) {
    if (const sed::link_to_eval_tree& child = nd.children(i)) {
      write_node(file, root, *child, level + 1, with);
    } else if (nd.child_keys(i) >= 0) {
      // Only level units here, as the text itself starts with two blanks; the line thus aligns
      // with the own children at level + 1.
      write_spaces(file, level);
      text_files::put(file, "  occurs as node ");
      put_integer(file, nd.child_keys(i));
      text_files::put(file, " : ");
      write_lookup(file, root, nd.child_keys(i));
    } else if (i == 0) {
      write_zero(file, level + 1);
    }
  }
}

}  // namespace

void write_derivative_operator(file_type& file, const naturals& d) {
  text_files::put(file, "d(");
  if (d.empty()) return;
  for (integer i = d.first(); i <= d.last(); ++i) {
    if (i > d.first()) text_files::put(file, ',');
    put_integer(file, d(i));
  }
  text_files::put(file, ')');
}
void write_derivative_operator(const naturals& d) {
  write_derivative_operator(text_files::current_output(), d);
}

void write_derivative_operator(file_type& file, const naturals& d, integer m) {
  write_derivative_operator(file, d);
  text_files::put(file, "A(");
  put_integer(file, m);
  text_files::put(file, ')');
}
void write_derivative_operator(const naturals& d, integer m) {
  write_derivative_operator(text_files::current_output(), d, m);
}

void write_derivative_operator(file_type& file, const naturals& d, integer m, integer n) {
  write_spaces(file, n);
  write_derivative_operator(file, d, m);
}
void write_derivative_operator(const naturals& d, integer m, integer n) {
  write_derivative_operator(text_files::current_output(), d, m, n);
}

void write_spaces(file_type& file, integer n) {
  for (integer i = 1; i <= n; ++i) text_files::put(file, "  ");
}
void write_spaces(integer n) { write_spaces(text_files::current_output(), n); }

void write_zero(file_type& file, integer n) {
  write_spaces(file, n);
  text_files::put_line(file, "0");
}
void write_zero(integer n) { write_zero(text_files::current_output(), n); }

void write(file_type& file, const eval_tree& t) { write_node(file, t, t, 0, nullptr); }
void write(const eval_tree& t) { write(text_files::current_output(), t); }

void write(file_type& file, const eval_tree& t, const naturals& nv, const naturals& nq,
           const naturals& nm) {
  sizes with{nv, nq, nm};
  // The totals are complete only when this walk returns, so they are printed after it.
  write_node(file, t, t, 0, &with);
  text_files::put(file, "#numbers in deflation matrices : ");
  put_integer(file, with.deflation);
  text_files::new_line(file);
  text_files::put(file, "#numbers in Jacobian matrices : ");
  put_integer(file, with.jacobian);
  text_files::new_line(file);
}
void write(const eval_tree& t, const naturals& nv, const naturals& nq, const naturals& nm) {
  write(text_files::current_output(), t, nv, nq, nm);
}

}  // namespace quellix::standard_evaluate_deflation_io

#pragma once
// Helpers of the tests of tuples of supports and trees of directions: an
// array of given lists, and a tree as nested text, so that expectations
// read as the trees they are.
#include <string>
#include <vector>

#include "polyhedral/polytopes/trees_of_vectors.hpp"
#include "polyhedral_test_helpers.hpp"
#include "vectors/arrays_of_integer_vector_lists.hpp"

namespace quellix_test {

// The array 1..r of the given lists (shared, not copied).
inline quellix::arrays_of_integer_vector_lists::array_of_lists array_of(
    const std::vector<ilist>& ls) {
  quellix::arrays_of_integer_vector_lists::array_of_lists a(1, static_cast<integer>(ls.size()));
  for (integer i = 1; i <= a.last(); ++i) a(i) = ls[static_cast<std::size_t>(i - 1)];
  return a;
}

// "([d1]sub1 [d2] ...)": the directions of the top level in order, each
// followed by its subtree when it has one.
inline std::string shape(const quellix::trees_of_vectors::tree_of_vectors& t) {
  std::string s = "(";
  for (const quellix::trees_of_vectors::node& nd : items(t)) {
    if (s.size() > 1) s += ' ';
    s += '[';
    for (integer i = nd.d->first(); i <= nd.d->last(); ++i)
      s += (i > nd.d->first() ? "," : "") + std::to_string((*nd.d)(i));
    s += ']';
    if (nd.ltv) s += shape(*nd.ltv);
  }
  return s + ")";
}

}  // namespace quellix_test

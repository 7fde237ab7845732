/*
 * Finds, removes and inserts single coordinates by building a fresh vector one entry shorter or
 * longer. The value forms reduce and insert do the index shifting; the link forms wrap them,
 * adding the handling of a null link, and the in-place forms store the wrapped result back in the
 * link. The transforming forms insert first, then apply t to the new vector.
 */
#include "polyhedral/polytopes/integer_vectors_utilities.hpp"

#include <memory>

#include "numbers/errors.hpp"

namespace quellix::integer_vectors_utilities {

integer pivot(const vector& v) {
  for (integer k = v.first(); k <= v.last(); ++k)
    if (v(k) != 0) return k;
  // One past the end marks a zero vector, so compare the result with v.last() before indexing with
  // it.
  return v.last() + 1;
}

integer pivot(const link_to_vector& v) { return v ? pivot(*v) : 0; }

vector reduce(const vector& v, integer i) {
  require(v.contains(i), "coordinate outside the vector");
  vector r(v.first(), v.last() - 1);
  // Entries from i on move down one place: (4, 5, 6) indexed 1..3 without coordinate 2 becomes (4,
  // 6).
  for (integer k = r.first(); k <= r.last(); ++k) r(k) = k < i ? v(k) : v(k + 1);
  return r;
}

link_to_vector reduced(const link_to_vector& v, integer i) {
  return v ? std::make_shared<vector>(reduce(*v, i)) : nullptr;
}

void reduce(link_to_vector& v, integer i) {
  if (v) v = reduced(v, i);
}

vector insert(const vector& v, integer i, integer a) {
  // i = v.last() + 1 is allowed and appends a.
  require(v.first() <= i && i <= v.last() + 1, "coordinate outside the vector and one past it");
  vector r(v.first(), v.last() + 1);
  // Entries from i on move up one place: (4, 6) with 5 inserted at 2 becomes (4, 5, 6).
  for (integer k = r.first(); k <= r.last(); ++k) r(k) = k < i ? v(k) : k == i ? a : v(k - 1);
  return r;
}

link_to_vector inserted(const link_to_vector& v, integer i, integer a) {
  if (!v) return std::make_shared<vector>(i, std::initializer_list<integer>{a});
  return std::make_shared<vector>(insert(*v, i, a));
}

void insert(link_to_vector& v, integer i, integer a) {
  // The null test is needed because inserted would turn a null link into a one-entry vector.
  if (v) v = inserted(v, i, a);
}

vector insert_and_transform(const vector& v, integer i, integer a, const transformation& t) {
  vector r = insert(v, i, a);
  transformations::apply(t, r);
  return r;
}

link_to_vector inserted_and_transformed(const link_to_vector& v, integer i, integer a,
                                        const transformation& t) {
  link_to_vector r = inserted(v, i, a);
  transformations::apply(t, *r);
  return r;
}

void insert_and_transform(link_to_vector& v, integer i, integer a, const transformation& t) {
  // Unlike the plain in-place insert, this fills a null link.
  v = inserted_and_transformed(v, i, a, t);
}

}  // namespace quellix::integer_vectors_utilities

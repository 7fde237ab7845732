/*
 * Applies one operation to each point of a list: a shift, a transformation, or the reduce and
 * insert operations of integer_vectors_utilities, also combined. The functions that return a list
 * mostly go through images, which keeps the order of the points. Their in-place partners, except
 * shift, compute the new list first and then let replace release the old one, so a failure during
 * the computation leaves the argument as it was. shift writes into the existing vectors instead.
 */
#include "polyhedral/polytopes/transforming_integer_vector_lists.hpp"

#include "linear_algebra/standard_integer_linear_solvers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/polytopes/integer_vectors_utilities.hpp"

namespace quellix::transforming_integer_vector_lists {

namespace {

namespace lv = lists_of_integer_vectors;
namespace ivu = integer_vectors_utilities;

// The point of an item of a list, never null.
const vector& point_at(const link_to_vector& p) {
  require(p != nullptr, "null point in a list");
  return *p;
}

// A new list of the images f(x) of the points, in order.
template <class F>
list images(const list& l, F f) {
  list first, last;
  try {
    for (const auto& item : items(l)) lv::append(first, last, f(point_at(item)));
  } catch (...) {
    // When f or point_at throws, no caller has the partial list yet, so it is released here before
    // the error goes on.
    lv::deep_clear(first);
    throw;
  }
  return first;
}

// l replaced by the new list r; its old vectors released.
void replace(list& l, list r) {
  // r must be complete and share no vectors with l, because those of l are released first.
  lv::deep_clear(l);
  l = r;
}

}  // namespace

void shift(list& l, const vector& v) {
  // The ranges of all points are tested before the first write, so a mismatch leaves the whole
  // list unshifted.
  for (const link_to_vector& p : items(l)) {
    require(p != nullptr && p->same_range(v), "points of another range than the shift");
  }
  for (const auto& item : items(l)) {
    vector& x = *item;
    for (integer k = x.first(); k <= x.last(); ++k)
      x(k) = standard_integer_linear_solvers::arithmetic::minus(x(k), v(k));
  }
}

void shift(list& l, const link_to_vector& v) {
  if (v) shift(l, *v);
}

list shifted(const list& l, const vector& v) {
  return images(l, [&v](const vector& x) {
    require(x.same_range(v), "points of another range than the shift");
    vector y(x.first(), x.last());
    for (integer k = x.first(); k <= x.last(); ++k)
      y(k) = standard_integer_linear_solvers::arithmetic::minus(x(k), v(k));
    return y;
  });
}

list shifted(const list& l, const link_to_vector& v) {
  // A null link counts as no shift, yet the caller still gets a separate list.
  if (v) return shifted(l, *v);
  list r;
  lv::copy(l, r);
  return r;
}

list operator*(const transformation& t, const list& l) {
  return images(l, [&t](const vector& x) { return t * x; });
}

// The order of the operands makes no difference: points are columns multiplied by t from the left
// in both forms.
list operator*(const list& l, const transformation& t) { return t * l; }

void apply(list& l, const transformation& t) { replace(l, t * l); }

list reduced(const list& l, integer i) {
  return images(l, [i](const vector& x) { return ivu::reduce(x, i); });
}

void reduce(list& l, integer i) { replace(l, reduced(l, i)); }

list inserted(const list& l, integer i, integer a) {
  return images(l, [i, a](const vector& x) { return ivu::insert(x, i, a); });
}

void insert(list& l, integer i, integer a) { replace(l, inserted(l, i, a)); }

list transformed_and_reduced(const transformation& t, integer i, const list& l) {
  // The transformation comes first, so i refers to the image t * x, whose range is the row range
  // of t, and not to x.
  return images(l, [&t, i](const vector& x) { return ivu::reduce(t * x, i); });
}

void transform_and_reduce(const transformation& t, integer i, list& l) {
  replace(l, transformed_and_reduced(t, i, l));
}

list inserted_and_transformed(const list& l, integer i, integer a, const transformation& t) {
  return images(l, [&t, i, a](const vector& x) { return ivu::insert_and_transform(x, i, a, t); });
}

void insert_and_transform(list& l, integer i, integer a, const transformation& t) {
  replace(l, inserted_and_transformed(l, i, a, t));
}

}  // namespace quellix::transforming_integer_vector_lists

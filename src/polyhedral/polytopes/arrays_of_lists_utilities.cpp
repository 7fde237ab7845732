/*
 * Rearranges, compares, shifts and projects arrays of point lists, one list per support. mixture
 * finds which lists are equal and yields a permutation that permute can apply, so that equal lists
 * stand next to each other. The shifts check the index range of their vectors before they touch a
 * list, and projection builds faces and maps them through a transformation, releasing its partial
 * results when one degenerates. Loops run from first() to last(), so the arrays may start at any
 * index.
 */
#include "polyhedral/polytopes/arrays_of_lists_utilities.hpp"

#include <utility>

#include "numbers/errors.hpp"
#include "polyhedral/polytopes/integer_support_functions.hpp"
#include "polyhedral/polytopes/lists_of_vectors_utilities.hpp"
#include "polyhedral/polytopes/transformations.hpp"
#include "polyhedral/polytopes/transforming_integer_vector_lists.hpp"

namespace quellix::arrays_of_lists_utilities {

namespace {

namespace lv = lists_of_integer_vectors;

void require_same_range(const array_of_lists& l, const vecvec& v) {
  // Testing the two ends covers every index between them; an empty array passes without a look at
  // v.
  if (!l.empty() && !(v.contains(l.first()) && v.contains(l.last())))
    throw constraint_error("shift vectors lack an index of the array");
}

const vector& shift_of(const vecvec& v, integer i) {
  if (!v(i)) throw constraint_error("null shift vector");
  return *v(i);
}

}  // namespace

// At most one exchange is made, with the earliest list of two points or fewer. Lengths (5, 4, 2,
// 2) become (2, 4, 5, 2), while an array that already begins with such a list comes back
// unchanged.
array_of_lists interchange2(const array_of_lists& l) {
  array_of_lists res = l;
  if (l.empty() || lv::length_of(l(l.first())) <= 2) return res;
  for (integer k = l.first() + 1; k <= l.last(); ++k) {
    if (lv::length_of(l(k)) <= 2) {
      std::swap(res(k), res(l.first()));
      break;
    }
  }
  return res;
}

// The first index is returned both when that list is short and when no list is, so a caller that
// must tell these apart has to check the length itself.
integer index2(const array_of_lists& l) {
  for (integer k = l.first(); k <= l.last(); ++k)
    if (lv::length_of(l(k)) <= 2) return k;
  return l.first();
}

void mixture(const array_of_lists& l, vector& perm, vector& mix) {
  perm = vector(l.first(), l.last());
  vector count(l.first(), l.last());
  for (integer j = l.first(); j <= l.last(); ++j) {
    perm(j) = j;
    count(j) = 1;
  }
  integer groups = 0;
  // The step reads the size of the group just completed, since groups was raised in the body;
  // start thus lands on the first list not yet grouped.
  for (integer start = l.first(); start <= l.last(); start += count(l.first() + groups - 1)) {
    integer& size = count(l.first() + groups);
    ++groups;
    for (integer j = start + 1; j <= l.last(); ++j) {
      if (!lv::is_equal(l(perm(start)), l(perm(j)))) continue;
      // Positions start to start + size - 1 of perm hold the group found so far, so an equal list
      // is swapped into the next position. For lists A, B, A numbered from 1, perm becomes (1, 3,
      // 2) with counts 2 and 1.
      const integer pos = start + size;
      if (pos != j) std::swap(perm(pos), perm(j));
      ++size;
    }
  }
  // The first smallest group to the front, the others in their order.
  integer smallest = l.first();
  for (integer g = l.first() + 1; g < l.first() + groups; ++g)
    if (count(g) < count(smallest)) smallest = g;
  mix = vector(l.first(), l.first() + groups - 1);
  // For an empty array no count exists to be read below; perm and mix are then both empty.
  if (groups == 0) return;
  vector order(l.first(), l.last());
  integer at = l.first();
  integer start = l.first();
  for (integer g = l.first(); g < smallest; ++g) start += count(g);
  // Lists A, A, B give counts 2 and 1, so the group of B is written first: the result is perm (3,
  // 1, 2) and mix (1, 2).
  for (integer j = 0; j < count(smallest); ++j) order(at++) = perm(start + j);
  mix(l.first()) = count(smallest);
  integer next = l.first() + 1;
  start = l.first();
  for (integer g = l.first(); g < l.first() + groups; ++g) {
    if (g != smallest) {
      for (integer j = 0; j < count(g); ++j) order(at++) = perm(start + j);
      mix(next++) = count(g);
    }
    start += count(g);
  }
  perm = std::move(order);
}

array_of_lists permute(const vector& perm, const array_of_lists& l) {
  array_of_lists res(l.first(), l.last());
  // Entry perm(j) says which list goes to position j, the convention in which mixture returns its
  // permutation.
  for (integer j = l.first(); j <= l.last(); ++j) res(j) = l(perm(j));
  return res;
}

// The list at l.first() is not read; the points come from the lists after it, and null items are
// skipped.
list different_points(const array_of_lists& l) {
  list first, last;
  for (integer k = l.first() + 1; k <= l.last(); ++k)
    for (const auto& item : items(l(k)))
      if (item) lv::append_diff(first, last, *item);
  return first;
}

array_of_lists different_points_of_each(const array_of_lists& l) {
  array_of_lists res(l.first(), l.last());
  if (l.empty()) return res;
  res(l.first()) = l(l.first());
  for (integer k = l.first() + 1; k <= l.last(); ++k)
    res(k) = lists_of_vectors_utilities::different_points(l(k));
  return res;
}

// The range is checked before anything is shifted, but a null vector is noticed at its own index,
// after the preceding lists have been handled.
void shift(array_of_lists& l, const vecvec& v) {
  require_same_range(l, v);
  for (integer i = l.first(); i <= l.last(); ++i)
    transforming_integer_vector_lists::shift(l(i), shift_of(v, i));
}

array_of_lists shifted(const array_of_lists& l, const vecvec& v) {
  require_same_range(l, v);
  array_of_lists res(l.first(), l.last());
  for (integer i = l.first(); i <= l.last(); ++i)
    res(i) = transforming_integer_vector_lists::shifted(l(i), shift_of(v, i));
  return res;
}

// Returns true when the projection degenerates, with the lists of res cleared. The list at
// p.first() does not take part: res(k) comes from p(k + 1), so res has one list fewer than p.
bool projection(const array_of_lists& p, const vector& v, integer i, array_of_lists& res) {
  res = array_of_lists(p.first(), p.last() - 1);
  transformations::transformation t = transformations::build_transfo(v, i);
  auto degenerate = [&](list& f) {
    lv::deep_clear(f);
    for (list& r : res) lv::deep_clear(r);
    transformations::clear(t);
    return true;
  };
  for (integer k = res.first(); k <= res.last(); ++k) {
    const list& pk = p(k + 1);
    list f =
        integer_support_functions::face(pk, v, integer_support_functions::maximal_support(pk, v));
    if (lv::length_of(f) < 2) return degenerate(f);
    res(k) = transforming_integer_vector_lists::transformed_and_reduced(t, i, f);
    lists_of_vectors_utilities::remove_duplicates(res(k));
    // Distinct points of a face can coincide once reduced, so the length is tested again after the
    // duplicates are gone.
    if (lv::length_of(res(k)) < 2) return degenerate(f);
    lv::deep_clear(f);
  }
  transformations::clear(t);
  return false;
}

// Comparing with the first list suffices; an array of one list or none counts as equal.
bool all_equal(const array_of_lists& l) {
  for (integer k = l.first() + 1; k <= l.last(); ++k)
    if (!lv::is_equal(l(l.first()), l(k))) return false;
  return true;
}

void remove_duplicates(array_of_lists& l) {
  for (list& entry : l) lists_of_vectors_utilities::remove_duplicates(entry);
}

}  // namespace quellix::arrays_of_lists_utilities

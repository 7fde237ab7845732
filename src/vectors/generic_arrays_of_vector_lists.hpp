#pragma once
// Arrays of lists of vectors: one list per polynomial of a system (its
// support), indexed by a range of its own. The array owns its lists as the
// lists own their vectors: the deep operations copy and release the vectors,
// the shallow ones the links and nodes only.
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

#include "numbers/errors.hpp"
#include "vectors/generic_lists_of_vectors.hpp"
#include "vectors/generic_vecvecs.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_arrays_of_vector_lists {

// Every entry of a new array is the empty list.
template <class L>
class array_of_lists : public ranged_arrays::ranged_array<L> {
 public:
  using list = L;
  using ranged_arrays::ranged_array<L>::ranged_array;
};

template <class L>
using link_to_array_of_lists = std::shared_ptr<array_of_lists<L>>;

namespace detail {
namespace glv = generic_lists_of_vectors;
template <class V, class O>
using lists = array_of_lists<glv::list<V, O>>;
}  // namespace detail

inline namespace operations {

// False unless both have the same first and the same last index; then true
// when the lists at every index hold the same vectors as sets.
template <class V, class O>
bool equal(const detail::lists<V, O>& l1, const detail::lists<V, O>& l2) {
  if (!l1.same_range(l2)) return false;
  const auto* p2 = l2.data();
  for (const auto& l : l1)
    if (!generic_lists_of_vectors::equal(l, *p2++)) return false;
  return true;
}

// Both null: true; exactly one null: false; otherwise equal of the arrays.
template <class V, class O>
bool equal(const link_to_array_of_lists<generic_lists_of_vectors::list<V, O>>& l1,
           const link_to_array_of_lists<generic_lists_of_vectors::list<V, O>>& l2) {
  if (!l1 || !l2) return !l1 && !l2;
  return equal(*l1, *l2);
}

// For every index of l1 in increasing order, the deep copy of l1(i) into
// l2(i). l2 must have every index of l1: otherwise constraint_error, before
// anything is copied.
template <class V, class O>
void copy(const detail::lists<V, O>& l1, detail::lists<V, O>& l2) {
  if (!l1.empty() && !(l2.contains(l1.first()) && l2.contains(l1.last())))
    throw constraint_error("array of lists lacks an index of the array copied");
  if (&l1 == &l2) return;
  for (std::int64_t i = l1.first(); i <= l1.last(); ++i) {
    const auto k = static_cast<integer>(i);
    generic_lists_of_vectors::copy(l1.unchecked(k), l2.unchecked(k));
  }
}

// The sum of the lengths of all lists.
template <class V, class O>
natural length_of(const detail::lists<V, O>& l) {
  std::int64_t sum = 0;
  for (const auto& list : l) sum += generic_lists::length_of(list);
  if (sum > std::numeric_limits<natural>::max())
    throw constraint_error("lists too long for their total length to be a natural");
  return static_cast<natural>(sum);
}

// deep_clear (shallow_clear) of every list; every entry becomes empty.
template <class V, class O>
void deep_clear(detail::lists<V, O>& l) {
  for (auto& list : l) generic_lists_of_vectors::deep_clear(list);
}
template <class V, class O>
void shallow_clear(detail::lists<V, O>& l) {
  for (auto& list : l) generic_lists_of_vectors::shallow_clear(list);
}

// Nothing for a null link; otherwise the clear of every list, the array
// freed and the link null.
template <class V, class O>
void deep_clear(link_to_array_of_lists<generic_lists_of_vectors::list<V, O>>& l) {
  if (!l) return;
  deep_clear(*l);
  l.reset();
}
template <class V, class O>
void shallow_clear(link_to_array_of_lists<generic_lists_of_vectors::list<V, O>>& l) {
  if (!l) return;
  shallow_clear(*l);
  l.reset();
}

}  // namespace operations

// Conversions between an array of lists of the list type L and the
// array_of_vecvecs of its vectors, both over the same index range. An
// instance module offers them as
//   inline constexpr create_fn<list, true> deep_create{};
//   inline constexpr create_fn<list, false> shallow_create{};
template <class L, bool deep>
struct create_fn {
  using vector = typename L::item_type::element_type;
  using array = array_of_lists<L>;
  using array_of_vecvecs = generic_vecvecs::array_of_vecvecs<vector>;
  static constexpr generic_lists_of_vectors::create_fn<L, deep> convert{};

  // Entry i is the empty list for a null v(i), else the list made from the
  // vecvec it points to.
  array operator()(const array_of_vecvecs& v) const {
    array r(v.first(), v.last());
    try {
      auto* entry = r.data();
      for (const auto& vv : v) {
        if (vv) *entry = convert(*vv);
        ++entry;
      }
    } catch (...) {
      shallow_clear(r);  // the lists made so far give their nodes back
      throw;
    }
    return r;
  }

  // Entry i points to a new heap vecvec made from l(i), indexed 1..length;
  // an empty list gives a vecvec indexed 1..0.
  array_of_vecvecs operator()(const array& l) const {
    array_of_vecvecs r(l.first(), l.last());
    auto* entry = r.data();
    for (const L& list : l) {
      try {
        *entry++ =
            std::make_shared<typename array_of_vecvecs::value_type::element_type>(convert(list));
      } catch (const std::bad_alloc&) {
        throw storage_error();
      }
    }
    return r;
  }
};

}  // namespace quellix::generic_arrays_of_vector_lists

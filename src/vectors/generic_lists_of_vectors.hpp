#pragma once
// Lists of vectors: lists (generic_lists) whose items are links to heap
// vectors (generic_vectors), each vector with an index range of its own.
//
// The operations that build, extend or release a list come in a deep form,
// which copies or releases the vectors, and a shallow form, which copies or
// drops the links only. append and append_diff copy a vector given by value
// and share a vector given as a link; copy copies the vectors. Links are
// shared pointers: a vector held by two lists (one built by the shallow
// operations) stays valid when one of them releases it.
//
// Two equalities of vectors are in use. is_in, and through it append_diff,
// the _diff concatenations, sub_list and equal, use the vector module's equal
// (same first and last index, equal entries). remove and swap_to_front use
// plain equality: the same number of entries, equal position by position,
// whatever the index ranges.
//
// A null item has no vector: it never matches in is_in, remove and
// swap_to_front, the deep operations copy it as a null item, the _diff
// operations skip it, and sub_list and equal take it as absent from the
// other list.
//
// The instance modules name the operations with using-directives and make
// the conversions with arrays of links (create_fn) for their types.
#include <memory>
#include <new>
#include <string>

#include "numbers/abstract_ring.hpp"
#include "numbers/generic_complex_numbers.hpp"
#include "vectors/generic_lists.hpp"
#include "vectors/generic_vectors.hpp"
#include "vectors/generic_vecvecs.hpp"

namespace quellix::generic_lists_of_vectors {

// Where the nested list instance is made, for the messages of its
// exceptions; Outer names the instance module.
template <class Outer>
using site = generic_lists::made_at<"generic_lists_of_vectors", 21, Outer>;

// The list instance of a vector type V, made in the module that Outer names.
template <class V, class Outer>
using vector_lists = generic_lists::instance<std::shared_ptr<V>, site<Outer>>;

template <class V, class Outer>
using list = generic_lists::list<std::shared_ptr<V>, site<Outer>>;

namespace detail {

namespace gl = generic_lists;

// Entries compared as numbers, without the checks of the ring: integers
// exactly, doubles by the hardware comparison, complex numbers by both parts.
inline bool same_number(integer a, integer b) { return a == b; }
inline bool same_number(double a, double b) { return a == b; }
template <class R>
bool same_number(const generic_complex_numbers::complex_number<R>& a,
                 const generic_complex_numbers::complex_number<R>& b) {
  return same_number(a.re, b.re) && same_number(a.im, b.im);
}

// Plain equality: the same number of entries and equal entries position by
// position, whatever the ranges.
template <class V>
bool plainly_equal(const V& v, const V& w) {
  if (v.length() != w.length()) return false;
  const auto* pv = v.data();
  const auto* pw = w.data();
  for (std::int64_t k = 0; k < v.length(); ++k)
    if (!same_number(pv[k], pw[k])) return false;
  return true;
}

// A new heap vector with the range of v and its entries as values.
template <class V>
std::shared_ptr<V> heap_copy(const V& v) {
  try {
    return std::make_shared<V>(v);
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
}

// A copy of what a link designates; a null link gives a null link.
template <class V>
std::shared_ptr<V> heap_copy(const std::shared_ptr<V>& lv) {
  return lv ? heap_copy(*lv) : nullptr;
}

// The node of l (a list) whose vector first satisfies match, and the node
// before it (the empty list when it is the first node); found is the empty
// list when no vector matches.
template <class L, class Match>
void find(const L& l, Match match, L& previous, L& found) {
  previous = L();
  for (found = l; !gl::is_null(found); found = gl::tail_of(found)) {
    const auto& lv = gl::head_of(found);
    if (lv && match(*lv)) return;
    previous = found;
  }
}

// Unlinks the node n that follows previous (or that is the first node of l
// when previous is empty) and gives it to the pool, which releases its link.
template <class L>
void unlink(L& l, L& previous, L n) {
  L rest = gl::tail_of(n);
  if (gl::is_null(previous)) {
    l = rest;
  } else {
    gl::swap_tail(previous, rest);  // rest now designates n again
  }
  L none;
  gl::swap_tail(n, none);
  gl::clear(n);
}

}  // namespace detail

inline namespace operations {

// ---------------------------------------------------------------------------
// Membership, inclusion and set equality.

// True when some item's vector is equal to v in the sense of the vector
// module (same range, equal entries).
template <class V, class O>
bool is_in(const list<V, O>& l, const V& v) {
  for (const auto& lv : items(l)) {
    if (lv && generic_vectors::equal(*lv, v)) return true;
  }
  return false;
}

// False for a null lv; otherwise is_in of lv's vector.
template <class V, class O>
bool is_in(const list<V, O>& l, const std::shared_ptr<V>& lv) {
  return lv && is_in(l, *lv);
}

// Every item of l1 is non-null and is_in l2.
template <class V, class O>
bool sub_list(const list<V, O>& l1, const list<V, O>& l2) {
  for (const auto& lv : items(l1)) {
    if (!lv || !is_in(l2, *lv)) return false;
  }
  return true;
}

// The same vectors as sets: order and repetition do not matter.
template <class V, class O>
bool equal(const list<V, O>& l1, const list<V, O>& l2) {
  return sub_list(l1, l2) && sub_list(l2, l1);
}

// ---------------------------------------------------------------------------
// Appending and concatenating.

// Appends a link to a new heap copy of v.
template <class V, class O>
void append(list<V, O>& first, list<V, O>& last, const V& v) {
  generic_lists::append(first, last, detail::heap_copy(v));
}

// As append, unless a vector equal to v is in first already.
template <class V, class O>
void append_diff(list<V, O>& first, list<V, O>& last, const V& v) {
  if (!is_in(first, v)) append(first, last, v);
}

// Appends lv itself unless it is null or its vector is in first already.
template <class V, class O>
void append_diff(list<V, O>& first, list<V, O>& last, const std::shared_ptr<V>& lv) {
  if (lv && !is_in(first, *lv)) generic_lists::append(first, last, lv);
}

// Appends new heap copies of the vectors of l in order.
template <class V, class O>
void deep_concat(list<V, O>& first, list<V, O>& last, const list<V, O>& l) {
  list<V, O> t = l;
  const natural n = generic_lists::length_of(l);  // l may share its end with first
  for (natural k = 0; k < n; ++k, t = generic_lists::tail_of(t))
    generic_lists::append(first, last, detail::heap_copy(generic_lists::head_of(t)));
}

// Appends the links of l in order.
template <class V, class O>
void shallow_concat(list<V, O>& first, list<V, O>& last, const list<V, O>& l) {
  generic_lists::concat(first, last, l);
}

// For each vector of l in order, appends a new copy unless it is in first
// already (first grows as it goes, so repeated vectors of l go in once).
template <class V, class O>
void deep_concat_diff(list<V, O>& first, list<V, O>& last, const list<V, O>& l) {
  for (const auto& lv : items(l)) {
    if (lv) append_diff(first, last, *lv);
  }
}

// For each link of l in order, appends it unless it is null or its vector is
// in first already.
template <class V, class O>
void shallow_concat_diff(list<V, O>& first, list<V, O>& last, const list<V, O>& l) {
  for (const auto& v : items(l)) append_diff(first, last, v);
}

// ---------------------------------------------------------------------------
// Removing and reordering.

// The first item whose vector is plainly equal to v is released and
// unlinked; its node goes to the pool. Nothing when no vector matches.
template <class V, class O>
void remove(list<V, O>& l, const V& v) {
  list<V, O> previous, found;
  detail::find(
      l, [&](const V& w) { return detail::plainly_equal(w, v); }, previous, found);
  if (!generic_lists::is_null(found)) detail::unlink(l, previous, found);
}

// Nothing for a null lv; otherwise remove of lv's vector.
template <class V, class O>
void remove(list<V, O>& l, const std::shared_ptr<V>& lv) {
  if (!lv) return;
  const std::shared_ptr<V> keep = lv;  // lv may be the item that goes
  remove(l, *keep);
}

// The first item whose vector is plainly equal to v changes places with the
// first item; the nodes stay where they are. Nothing when no vector matches.
template <class V, class O>
void swap_to_front(list<V, O>& l, const V& v) {
  if (generic_lists::is_null(l)) return;
  const auto& front = generic_lists::head_of(l);
  if (front && detail::plainly_equal(*front, v)) return;
  list<V, O> previous, found;
  detail::find(
      generic_lists::tail_of(l), [&](const V& w) { return detail::plainly_equal(w, v); }, previous,
      found);
  if (generic_lists::is_null(found)) return;
  std::shared_ptr<V> moved = generic_lists::head_of(found);
  generic_lists::set_head(found, generic_lists::head_of(l));
  generic_lists::set_head(l, std::move(moved));
}

// Nothing for a null lv; otherwise swap_to_front of lv's vector.
template <class V, class O>
void swap_to_front(list<V, O>& l, const std::shared_ptr<V>& lv) {
  if (!lv) return;
  const std::shared_ptr<V> keep = lv;
  swap_to_front(l, *keep);
}

// ---------------------------------------------------------------------------
// Clearing and copying.

// Every vector released, then every node to the pool; l becomes empty.
// Giving a node to the pool drops its link, which frees the vector unless
// another holder still links to it.
template <class V, class O>
void deep_clear(list<V, O>& l) {
  generic_lists::clear(l);
}

// Every node to the pool; the vectors live on with their other holders.
template <class V, class O>
void shallow_clear(list<V, O>& l) {
  generic_lists::clear(l);
}

// deep_clear of l2, then l2 receives new heap copies of the vectors of l1 in
// order. l1 and l2 must be different lists.
template <class V, class O>
void copy(const list<V, O>& l1, list<V, O>& l2) {
  if (l1 == l2) return;  // the same list: nothing to copy, nothing to lose
  deep_clear(l2);
  list<V, O> last;
  deep_concat(l2, last, l1);
}

}  // namespace operations

// ---------------------------------------------------------------------------
// Conversions between a list type L and the vecvec of its vectors (an array
// of links, null when not set). An instance module offers them as
//   inline constexpr create_fn<list, true> deep_create{};
//   inline constexpr create_fn<list, false> shallow_create{};
// The deep forms copy the vectors into new heap vectors with the same
// ranges; the shallow forms take the links themselves.

template <class L, bool deep>
struct create_fn {
  using link = typename L::item_type;
  using vecvec = generic_vecvecs::vecvec<typename link::element_type>;

  static link take(const link& lv) {
    if constexpr (deep) {
      return detail::heap_copy(lv);
    } else {
      return lv;
    }
  }

  // A list of the entries of vv, in index order.
  L operator()(const vecvec& vv) const {
    L first, last;
    try {
      for (const link& lv : vv) generic_lists::append(first, last, take(lv));
    } catch (...) {
      generic_lists::clear(first);
      throw;
    }
    return first;
  }

  // An array indexed 1..n, n the length of l, of the items of l in order.
  vecvec operator()(const L& l) const {
    vecvec vv(1, generic_lists::length_of(l));
    auto* entry = vv.data();
    for (const auto& item : items(l)) {
      *entry = take(item);
      ++entry;
    }
    return vv;
  }
};

}  // namespace quellix::generic_lists_of_vectors

#pragma once
// Nested vectors: a tree of vectors of a fixed depth. A nesvec of depth 1
// holds a vector indexed a..b; a nesvec of depth n >= 2 holds an array,
// indexed a..b, of links to nesvecs, by convention of depth n - 1 (nothing
// enforces it), all null when the nesvec is made. The depth and the bounds
// are fixed when the nesvec is made.
//
// A nesvec owns the tree below it. Links are shared pointers: clearing a link
// releases this holder's share, and the last holder frees the tree, so a
// nested vector that another holder still points to stays valid.
#include <memory>
#include <new>
#include <utility>

#include "numbers/errors.hpp"
#include "numbers/standard_natural_numbers.hpp"
#include "vectors/ranged_arrays.hpp"

namespace quellix::generic_nesvecs {

template <class V>
class nesvec;

template <class V>
using link_to_nesvec = std::shared_ptr<nesvec<V>>;

template <class V>
class array_of_nesvecs : public ranged_arrays::ranged_array<link_to_nesvec<V>> {
 public:
  using ranged_arrays::ranged_array<link_to_nesvec<V>>::ranged_array;
};

template <class V>
class nesvec {
 public:
  using vector = V;

  // Depth n (at least 1, else constraint_error), bounds a and b.
  nesvec(natural n, integer a, integer b) : n_(n), a_(a), b_(b) {
    if (n < 1) throw constraint_error("a nested vector has depth 1 or more");
    if (n == 1) {
      v_ = V(a, b);
    } else {
      w_ = array_of_nesvecs<V>(a, b);
    }
  }
  // A tree is copied only by copy; moving keeps the discriminants.
  nesvec(const nesvec&) = delete;
  nesvec& operator=(const nesvec&) = delete;
  nesvec(nesvec&&) = default;
  nesvec& operator=(nesvec&&) = delete;
  ~nesvec() = default;

  natural n() const { return n_; }
  integer a() const { return a_; }
  integer b() const { return b_; }

  // The vector of a nesvec of depth 1; constraint_error for other depths.
  V& v() { return n_ == 1 ? v_ : wrong_depth<V&>(); }
  const V& v() const { return n_ == 1 ? v_ : wrong_depth<const V&>(); }
  // The array of a nesvec of depth 2 or more; constraint_error at depth 1.
  array_of_nesvecs<V>& w() { return n_ >= 2 ? w_ : wrong_depth<array_of_nesvecs<V>&>(); }
  const array_of_nesvecs<V>& w() const {
    return n_ >= 2 ? w_ : wrong_depth<const array_of_nesvecs<V>&>();
  }

 private:
  template <class R>
  [[noreturn]] static R wrong_depth() {
    throw constraint_error("no such component at the depth of this nested vector");
  }

  natural n_;
  integer a_, b_;
  V v_;
  array_of_nesvecs<V> w_;
};

// A new nested vector of depth n over a..b on the heap, or storage_error
// (the readers of generic_nesvecs_io make their vectors with it).
template <class V>
link_to_nesvec<V> new_nesvec(natural n, integer a, integer b) {
  try {
    return std::make_shared<nesvec<V>>(n, a, b);
  } catch (const std::bad_alloc&) {
    throw storage_error();
  }
}

inline namespace operations {

template <class V>
void copy(const link_to_nesvec<V>& v, link_to_nesvec<V>& w);

// w, made with v's depth and bounds (else constraint_error), receives a copy
// of v: the entries of the vector at depth 1, a copy of every level below at
// greater depths.
template <class V>
void copy(const nesvec<V>& v, nesvec<V>& w) {
  if (v.n() != w.n() || v.a() != w.a() || v.b() != w.b())
    throw constraint_error("nested vectors of different shapes");
  if (&v == &w) return;
  if (v.n() == 1) {
    copy(v.v(), w.v());
  } else {
    copy(v.w(), w.w());
  }
}

// For each index of v's range in increasing order, the link v(i) copied into
// w(i); w is indexed by the same index values as v (else constraint_error).
template <class V>
void copy(const array_of_nesvecs<V>& v, array_of_nesvecs<V>& w) {
  for (std::int64_t i = v.first(); i <= v.last(); ++i) {
    copy(v(static_cast<integer>(i)), w(static_cast<integer>(i)));
  }
}

// A null v leaves w as it is; otherwise w becomes a new heap nesvec with v's
// depth and bounds holding a copy of every level of v. v may be w itself.
template <class V>
void copy(const link_to_nesvec<V>& v, link_to_nesvec<V>& w) {
  if (!v) return;
  const link_to_nesvec<V> source = v;
  link_to_nesvec<V> r = new_nesvec<V>(source->n(), source->a(), source->b());
  copy(*source, *r);
  w = std::move(r);
}

// Every entry released in index order and set to null.
template <class V>
void clear(array_of_nesvecs<V>& v) {
  for (auto& entry : v) entry.reset();
}

// At depth 2 or more the levels below are released; at depth 1 nothing
// changes (the vector is part of the record).
template <class V>
void clear(nesvec<V>& v) {
  if (v.n() >= 2) clear(v.w());
}

// Releases this holder's share of the tree and sets v to null.
template <class V>
void clear(link_to_nesvec<V>& v) {
  v.reset();
}

}  // namespace operations
}  // namespace quellix::generic_nesvecs
